/*
 * Forwards calls made on sprite and image handles to the engine objects behind them. Each
 * LFnSprite method passes m_uObjectID to WithSprite, which looks the sprite up anew and runs a
 * small lambda on it, so no sprite pointer is kept between calls. For a stale id, methods with a
 * result return the fallback named in the call, and methods with output pointers leave the
 * caller's variables as they were. LFnImage does the same kind of lookup by hand in the image
 * table.
 */
#include "engine/world/LFnSprite.h"

#include "engine/objects/iL2DImage.h"
#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL2DSprite.h"

namespace
{
// For calls with a result. R is deduced from the fallback and not from the lambda, so the fallback
// must have the method's return type: 0u for ids, 0 for int, a cast nullptr for pointers, since a
// bare one would make R std::nullptr_t. The lambda runs inside this call, so its captures by
// reference are still valid.
template <typename R, typename F> R WithSprite(uint32_t uID, R stale, F f)
{
    iL2DSprite* p = KxFindSprite(uID);
    return p ? f(p) : stale;
}

// For calls without a result; the number of arguments selects between the two templates.
template <typename F> void WithSprite(uint32_t uID, F f)
{
    if (iL2DSprite* p = KxFindSprite(uID))
        f(p);
}

// Changes only the bits of uFlag: with m_uFlags 0x11 and uFlag 0x10, off gives 0x01, and on gives
// 0x11 again.
void SetFlag(iL2DSprite* p, uint32_t uFlag, bool bOn)
{
    if (bOn)
        p->m_uFlags |= uFlag;
    else
        p->m_uFlags &= ~uFlag;
}
} // namespace

// ---------------------------------------------------------------- LFnSprite

SCENE2Did LFnSprite::GetHost()
{
    return WithSprite(m_uObjectID, 0u, [](iL2DSprite* p) { return KxGetScene2DID(p->m_pScene); });
}

void LFnSprite::ChangeScene(SCENE2Did uScene)
{
    // Checked before the sprite is touched, so an unknown scene leaves it where it is. The sprite
    // is given the id, not the pointer found here.
    if (!KxFindScene2D(uScene))
        return;
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->ChangeScene(uScene); });
}

void LFnSprite::SetParent(SPRITEid uParent)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->SetParent(uParent); });
}

SPRITEid LFnSprite::GetParent()
{
    return WithSprite(m_uObjectID, 0u, [](iL2DSprite* p) { return p->GetParent(); });
}

void LFnSprite::SetName(const char* pName)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->SetName(pName); });
}

const char* LFnSprite::GetName()
{
    return WithSprite(m_uObjectID, static_cast<const char*>(nullptr),
                      [](iL2DSprite* p) { return p->GetName(); });
}

void LFnSprite::SetPosition(int iX, int iY)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->SetPosition(iX, iY); });
}

void LFnSprite::GetPosition(int* pX, int* pY)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->GetPosition(pX, pY); });
}

void LFnSprite::GetScreenPosition(int* pX, int* pY)
{
    // With one null pointer the other output stays unwritten too. QuerySize below differs: it
    // fills whichever output it is given.
    if (!pX || !pY)
        return;
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->GetScreenPosition(pX, pY); });
}

void LFnSprite::SetHotSpot(int iX, int iY, int iDepth)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->SetHotSpot(iX, iY, iDepth); });
}

void LFnSprite::GetHotSpot(int* pX, int* pY, int* pDepth)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->GetHotSpot(pX, pY, pDepth); });
}

void LFnSprite::SetSize(int iWidth, int iHeight)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->SetSize(iWidth, iHeight); });
}

void LFnSprite::GetSize(int* pWidth, int* pHeight)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->GetSize(pWidth, pHeight); });
}

void LFnSprite::SetCrop(int iX, int iY, int iWidth, int iHeight)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->SetCrop(iX, iY, iWidth, iHeight); });
}

void LFnSprite::SetScale(float fX, float fY)
{
    WithSprite(m_uObjectID,
               [&](iL2DSprite* p)
               {
                   p->SetScale(fX, fY);
                   // Called for any factors, 1 and 1 included; this class has no call that turns
                   // it off again.
                   p->EnableScale();
               });
}

void LFnSprite::GetScale(float* pX, float* pY)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->GetScale(pX, pY); });
}

void LFnSprite::SetRotate(float fFirst, float fSecond, float fThird)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->SetRotate(fFirst, fSecond, fThird); });
}

void LFnSprite::GetRotate(float* pFirst, float* pSecond, float* pThird)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->GetRotate(pFirst, pSecond, pThird); });
}

void LFnSprite::SetOpaque(float fOpacity)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->m_fOpaque = fOpacity; });
}

void LFnSprite::SetMirrorLR(int bMirror)
{
    // The comparison makes any non-zero value count as on, so 2 or -1 works like 1.
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { SetFlag(p, kL2DMirrorLR, bMirror != 0); });
}

void LFnSprite::SetMirrorUD(int bMirror)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { SetFlag(p, kL2DMirrorUD, bMirror != 0); });
}

void LFnSprite::SetVisible(int bVisible)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->SetVisible(bVisible); });
}

int LFnSprite::GetVisible()
{
    // Test the result against 0, not against 1, because the sprite hands back a flag bit. A stale
    // id reads as hidden.
    return WithSprite(m_uObjectID, 0, [](iL2DSprite* p) { return p->GetVisible(); });
}

void LFnSprite::SetColorKey(uint8_t red, uint8_t green, uint8_t blue, int bOn)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->SetColorKey(red, green, blue, bOn); });
}

void LFnSprite::SetContentDirty(bool bDirty)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { SetFlag(p, kL2DContentDirty, bDirty); });
}

int LFnSprite::Load(const char* pFile, int iPages, int iWidth, int iHeight, int bFlag)
{
    return WithSprite(m_uObjectID, 0,
                      [&](iL2DSprite* p) { return p->Load(pFile, iPages, iWidth, iHeight, bFlag); });
}

int LFnSprite::LoadFromMemory(const uint8_t* pPixels, int iPages, int iWidth, int iHeight, int bFlag)
{
    return WithSprite(m_uObjectID, 0,
                      [&](iL2DSprite* p) { return p->LoadFromMemory(pPixels, iPages, iWidth, iHeight, bFlag); });
}

int LFnSprite::CreateAsRenderTarget(int iWidth, int iHeight)
{
    return WithSprite(m_uObjectID, 0,
                      [&](iL2DSprite* p) { return p->CreateAsRenderTarget(iWidth, iHeight); });
}

void LFnSprite::Clear(int iPage, uint8_t red, uint8_t green, uint8_t blue)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->Clear(iPage, red, green, blue); });
}

void LFnSprite::GetClip(int* pPage, int* pColumn, int* pRow)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->GetClip(pPage, pColumn, pRow); });
}

void LFnSprite::SetClip(int iPage, int iColumn, int iRow)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->SetClip(iPage, iColumn, iRow); });
}

void LFnSprite::GetClipAmount(int* pPages, int* pColumns, int* pRows)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->GetClipAmount(pPages, pColumns, pRows); });
}

int LFnSprite::NextPage(int iStep, int bWrap)
{
    // The sprite works out the step. A 0 also stands for a stale id, so by itself it does not show
    // that the page stayed on the last one.
    return WithSprite(m_uObjectID, 0, [&](iL2DSprite* p) { return p->NextPage(iStep, bWrap); });
}

int LFnSprite::NextColumn(int iStep, int bWrap)
{
    return WithSprite(m_uObjectID, 0, [&](iL2DSprite* p) { return p->NextColumn(iStep, bWrap); });
}

int LFnSprite::NextRow(int iStep, int bWrap)
{
    return WithSprite(m_uObjectID, 0, [&](iL2DSprite* p) { return p->NextRow(iStep, bWrap); });
}

void LFnSprite::DrawText(int iPage, int iX, int iY, const char* pText, uint8_t red, uint8_t green,
                         uint8_t blue, const char* pFont, int iHeight, int iOffset, int, uint8_t, uint8_t,
                         uint8_t)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p)
               { p->DrawText(iPage, iX, iY, pText, red, green, blue, pFont, iHeight, iOffset); });
}

void LFnSprite::DrawTextW(int iPage, int iX, int iY, const char16_t* pText, uint8_t red, uint8_t green,
                          uint8_t blue, const char* pFont, int iHeight, int iOffset)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p)
               { p->DrawTextW(iPage, iX, iY, pText, red, green, blue, pFont, iHeight, iOffset); });
}

void LFnSprite::DrawImage(int iPage, int iX, int iY, int, int, const char* pFile, int iSourceX, int iSourceY,
                          int iWidth, int iHeight)
{
    // The arguments shift here: pFile is the sixth argument of this method but the fourth of the
    // sprite's, as the two unnamed ones drop out.
    WithSprite(m_uObjectID, [&](iL2DSprite* p)
               { p->DrawImage(iPage, iX, iY, pFile, iSourceX, iSourceY, iWidth, iHeight); });
}

void LFnSprite::Compose(SPRITEid uTarget)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->Compose(uTarget); });
}

void* LFnSprite::LockImage(int iPage, int* pWidth, int* pHeight, int* pPitch, uint32_t* pFormat)
{
    // Null comes back for a stale id, and then width, height, pitch and format hold whatever the
    // caller had in them; test the pointer before using them.
    return WithSprite(m_uObjectID, static_cast<void*>(nullptr),
                      [&](iL2DSprite* p) { return p->LockImage(iPage, pWidth, pHeight, pPitch, pFormat); });
}

void LFnSprite::UnlockImage(int iPage)
{
    WithSprite(m_uObjectID, [&](iL2DSprite* p) { p->UnlockImage(iPage); });
}

SPRITEid LFnSprite::Copy()
{
    return WithSprite(m_uObjectID, 0u, [](iL2DSprite* p) { return p->Copy(); });
}

SPRITEid LFnSprite::Clone()
{
    return WithSprite(m_uObjectID, 0u, [](iL2DSprite* p) { return p->Clone(); });
}

// ---------------------------------------------------------------- LFnImage

void LFnImage::QuerySize(int* pWidth, int* pHeight)
{
    // Images are found through their own lookup, so WithSprite does not fit. For an unknown image
    // neither output is written; preset them when the values matter.
    iL2DImage* p = KxFindImage(m_uObjectID);
    if (!p)
        return;
    if (pWidth)
        *pWidth = p->m_iWidth;
    if (pHeight)
        *pHeight = p->m_iHeight;
}
