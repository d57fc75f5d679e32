#pragma once
// The handles of a 2D sprite (type 0x0a) and of a 2D image (0x08). Each call looks its object up first;
// a stale id does nothing and gives 0 or null.
#include "engine/objects/LFnFunction.h"

class LFnSprite : public LFnFunction
{
  public:
    SCENE2Did GetHost();
    // Only into a 2D scene of the same world; nothing for an unknown scene.
    void ChangeScene(SCENE2Did uScene);
    // An unknown id: no parent.
    void SetParent(SPRITEid uParent);
    SPRITEid GetParent();
    // At most 31 characters are kept.
    void SetName(const char* pName);
    const char* GetName();
    // Relative to the parent.
    void SetPosition(int iX, int iY);
    void GetPosition(int* pX, int* pY);
    // The sum of the positions up the parent chain; nothing unless both outputs are given.
    void GetScreenPosition(int* pX, int* pY);
    void SetHotSpot(int iX, int iY, int iDepth);
    // Screen position plus hot spot, and the depth.
    void GetHotSpot(int* pX, int* pY, int* pDepth);
    // Also resets the crop to the whole sprite.
    void SetSize(int iWidth, int iHeight);
    void GetSize(int* pWidth, int* pHeight);
    // Cut to the sprite; a crop equal to the current one changes nothing.
    void SetCrop(int iX, int iY, int iWidth, int iHeight);
    // The sprite is then drawn through the scaling path.
    void SetScale(float fX, float fY);
    void GetScale(float* pX, float* pY);
    void SetRotate(float fFirst, float fSecond, float fThird);
    void GetRotate(float* pFirst, float* pSecond, float* pThird);
    void SetOpaque(float fOpacity);
    void SetMirrorLR(int bMirror);
    void SetMirrorUD(int bMirror);
    void SetVisible(int bVisible);
    // The visible flag itself: 0x10 when visible.
    int GetVisible();
    void SetColorKey(uint8_t red, uint8_t green, uint8_t blue, int bOn);
    void SetContentDirty(bool bDirty);

    // Pages: -1 and empty pages for an empty or null file name.
    int Load(const char* pFile, int iPages, int iWidth, int iHeight, int bFlag);
    // One image of width x height from pixels held in memory, 3 bytes a pixel (blue, green, red), top row
    // first: 1, -1 with empty pages when it cannot be made (or no pixels are given), 0 for a zero size.
    int LoadFromMemory(const uint8_t* pPixels, int iPages, int iWidth, int iHeight, int bFlag);
    // The render target's index, -1 on failure.
    int CreateAsRenderTarget(int iWidth, int iHeight);
    // Pages outside 0 to the page count - 1 are ignored.
    void Clear(int iPage, uint8_t red, uint8_t green, uint8_t blue);
    void GetClip(int* pPage, int* pColumn, int* pRow);
    // Each value is taken only when it names a page, column or row of the sprite.
    void SetClip(int iPage, int iColumn, int iRow);
    void GetClipAmount(int* pPages, int* pColumns, int* pRows);
    // Past the last: back to 0 with wrap (1), else stays on the last (0).
    int NextPage(int iStep, int bWrap);
    int NextColumn(int iStep, int bWrap);
    int NextRow(int iStep, int bWrap);
    // The last four arguments are taken and not used.
    void DrawText(int iPage, int iX, int iY, const char* pText, uint8_t red, uint8_t green, uint8_t blue,
                  const char* pFont, int iHeight, int iOffset, int bUnused = 0, uint8_t unused1 = 0,
                  uint8_t unused2 = 0, uint8_t unused3 = 0);
    void DrawTextW(int iPage, int iX, int iY, const char16_t* pText, uint8_t red, uint8_t green, uint8_t blue,
                   const char* pFont, int iHeight, int iOffset);
    // Copies the rectangle (source x, y, width, height) of an image file to (x, y) of a page, with the
    // sprite's colour key; the fourth and fifth arguments are not used.
    void DrawImage(int iPage, int iX, int iY, int iUnused1, int iUnused2, const char* pFile, int iSourceX,
                   int iSourceY, int iWidth, int iHeight);
    // This sprite is drawn into the target's image (the 2D layer's composition).
    void Compose(SPRITEid uTarget);
    void* LockImage(int iPage, int* pWidth, int* pHeight, int* pPitch, uint32_t* pFormat);
    void UnlockImage(int iPage);
    SPRITEid Copy();
    SPRITEid Clone();
};

class LFnImage : public LFnFunction
{
  public:
    void QuerySize(int* pWidth, int* pHeight);
};
