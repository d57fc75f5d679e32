#pragma once
// A 2D sprite: a rectangle on the screen showing one cell of one page of images, with position, crop,
// scale, rotation, opacity, colour key and draw-order key. Its pages are slots of the sprite image
// store; its scene owns it and the list node that holds it.
#include "Platform/PfRenderDevice.h"

#include <cstdint>
#include <vector>

class iL2DScene;
struct iL2DSpriteNode;
using SPRITEid = uint32_t;
using SCENE2Did = uint32_t;

// Sprite flags.
constexpr uint32_t kL2DVisible = 0x10;
constexpr uint32_t kL2DColorKey = 0x20;
constexpr uint32_t kL2DMirrorLR = 0x40;
constexpr uint32_t kL2DMirrorUD = 0x80;
constexpr uint32_t kL2DLoadFlag = 0x100;
constexpr uint32_t kL2DPositionStale = 0x200;
constexpr uint32_t kL2DRebuildTiles = 0x800;
constexpr uint32_t kL2DContentDirty = 0x4000;
constexpr uint32_t kL2DCreationFlags = 0x0A10;

class iL2DSprite
{
  public:
    explicit iL2DSprite(iL2DScene* pScene);
    ~iL2DSprite();
    iL2DSprite(const iL2DSprite&) = delete;
    iL2DSprite& operator=(const iL2DSprite&) = delete;

    void GetPosition(int* pX, int* pY) const;
    void SetPosition(int iX, int iY);
    void GetScreenPosition(int* pX, int* pY) const;
    void SetHotSpot(int iX, int iY, int iZ);
    void GetHotSpot(int* pX, int* pY, int* pZ) const;
    void SetSize(int iWidth, int iHeight);
    void GetSize(int* pWidth, int* pHeight) const;
    void SetScale(float fX, float fY);
    void GetScale(float* pX, float* pY) const;
    void SetRotate(float fCentreX, float fCentreY, float fAngle);
    void GetRotate(float* pCentreX, float* pCentreY, float* pAngle) const;
    void SetCrop(int iX, int iY, int iW, int iH);
    // A parent that would close a cycle is refused (the sprite keeps no parent).
    void SetParent(SPRITEid uParent);
    // Leaves the parent and leaves its children without one: before the sprite is deleted.
    void Detach();
    const std::vector<iL2DSprite*>& Children() const { return m_Children; }
    SPRITEid GetParent() const;
    // Only into a scene of the same world; no dirty flag of the new scene is set.
    void ChangeScene(SCENE2Did uScene);
    void SetVisible(int bVisible);
    int GetVisible() const { return static_cast<int>(m_uFlags & kL2DVisible); }
    void GetClip(int* pPage, int* pColumn, int* pRow) const;
    void GetClipAmount(int* pPages, int* pColumns, int* pRows) const;
    void SetClip(int iPage, int iColumn, int iRow);
    int NextPage(int iStep, int bWrap);
    int NextColumn(int iStep, int bWrap);
    int NextRow(int iStep, int bWrap);
    void SetColorKey(uint8_t r, uint8_t g, uint8_t b, int bOn);
    int Load(const char* pFile, int iCount, int iWidth, int iHeight, int bFlag);
    // pPixels: blue, green, red per pixel, rows of iWidth x 3 bytes.
    int LoadFromMemory(const uint8_t* pPixels, int iCount, int iWidth, int iHeight, int bFlag);
    int CreateAsRenderTarget(int iWidth, int iHeight);
    void Clear(int iPage, uint8_t r, uint8_t g, uint8_t b);
    void DrawText(int iPage, int iX, int iY, const char* pText, uint8_t r, uint8_t g, uint8_t b,
                  const char* pFace, int iHeight, int iYOffset);
    void DrawTextW(int iPage, int iX, int iY, const char16_t* pText, uint8_t r, uint8_t g, uint8_t b,
                   const char* pFace, int iHeight, int iYOffset);
    void DrawImage(int iPage, int iX, int iY, const char* pFile, int iSourceX, int iSourceY, int iWidth,
                   int iHeight);
    void* LockImage(int iPage, int* pWidth, int* pHeight, int* pPitch, uint32_t* pFormat);
    void UnlockImage(int iPage);
    SPRITEid Copy();
    SPRITEid Clone();
    void Compose(SPRITEid uTarget);
    void Draw();

    void SetName(const char* pName); // at most 31 characters are kept
    const char* GetName() const { return m_acName; }
    void EnableScale() { m_uFlags |= kL2DRebuildTiles; }
    void SetContentDirty() { m_uFlags |= kL2DContentDirty; }

    void UpdateGeometry(int bSource, int bScreen);
    void UpdateAbsolutePosition();
    // Negative, zero or positive as a draws before, with or after b.
    static int CompareDrawOrder(const iL2DSprite* a, const iL2DSprite* b);
    // Replaces the page array by iCount pages (-1 each); 0 frees it.
    void ResizePages(int iCount);
    // Drops one reference of every page's slot, releasing those at 0; the array stays.
    void DropPages();

    iL2DScene* m_pScene = nullptr;
    iL2DSprite* m_pParent = nullptr;
    char m_acName[32] = {};
    int m_iX = 0, m_iY = 0;
    int m_iWidth = 0, m_iHeight = 0;
    int m_iCropX = 0, m_iCropY = 0, m_iCropWidth = 0, m_iCropHeight = 0;
    float m_fScaleX = 1.0f, m_fScaleY = 1.0f;
    float m_fRotateX = 0.0f, m_fRotateY = 0.0f, m_fAngle = 0.0f;
    float m_fOpaque = 1.0f;
    uint32_t m_uFlags = kL2DCreationFlags;
    SPRITEid m_uID = 0;
    uint32_t m_uColorKey = 0;
    int m_iHotX = 0, m_iHotY = 0, m_iHotZ = 0;
    int m_iPage = 0, m_iColumn = 0, m_iRow = 0;
    int m_iPages = 0, m_iColumns = 0, m_iRows = 0;
    int* m_pImages = nullptr; // one store slot per page; null before the first content
    int m_iAbsX = 0, m_iAbsY = 0;
    Pf::RenderRect m_rcSource;
    Pf::RenderRect m_rcScreen;
    iL2DSprite* m_pComposeTarget = nullptr;
    int m_bRenderTargetReady = 0;

  private:
    // Every sprite whose parent this is, so a leaving parent reaches its children without a search of
    // every sprite; a parent pointer never outlives its sprite.
    std::vector<iL2DSprite*> m_Children;

  public:

    // The scene's list node that holds the sprite (null outside a scene's lists).
    iL2DSpriteNode* m_pNode = nullptr;

  private:
    void SetParentSprite(iL2DSprite* p);
    int Step(int& iValue, int iCount, int iStep, int bWrap);
    uint32_t Device() const;
};

// The sprite id table (type 0x0a, 2048 slots, growing by 1024).
SPRITEid KxRegisterSprite(iL2DSprite* pSprite);
void KxUnregisterSprite(iL2DSprite* pSprite);
iL2DSprite* KxFindSprite(SPRITEid uID);
SPRITEid KxGetSpriteID(const iL2DSprite* pSprite);
int KxGetSpriteNumber();
