#include "engine/world/LFnScene.h"

#include "engine/objects/iL2DScene.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyViewport.h"

namespace
{
// Calls f with the object the find function gives for the id, or gives the stale result.
template <typename T, typename R, typename F> R With(T* (*find)(uint32_t), uint32_t uID, R stale, F f)
{
    T* p = find(uID);
    return p ? f(p) : stale;
}

template <typename T, typename F> void With(T* (*find)(uint32_t), uint32_t uID, F f)
{
    if (T* p = find(uID))
        f(p);
}
} // namespace

// ---------------------------------------------------------------- LFnScene

uint32_t LFnScene::GetHost()
{
    return With(&KxFindScene, m_uObjectID, 0u, [](iL3DScene* p) { return KxGetGameWorldID(p->GetHost()); });
}

void LFnScene::SetCurrentRenderGroup(int iGroup)
{
    With(&KxFindScene, m_uObjectID, [&](iL3DScene* p) { p->SetCurrentRenderGroup(iGroup); });
}

#define LFN_SCENE_CREATE(Name)                                                                               \
    NODEid LFnScene::Name(NODEid uParent)                                                                    \
    {                                                                                                        \
        return With(&KxFindScene, m_uObjectID, 0u, [&](iL3DScene* p) { return p->Name(uParent); });          \
    }
#define LFN_SCENE_DELETE(Name)                                                                               \
    void LFnScene::Name(NODEid uNode)                                                                        \
    {                                                                                                        \
        With(&KxFindScene, m_uObjectID, [&](iL3DScene* p) { p->Name(uNode); });                              \
    }

LFN_SCENE_CREATE(CreateNode)
LFN_SCENE_CREATE(CreateCamera)
LFN_SCENE_CREATE(CreateLight)
LFN_SCENE_CREATE(CreateEmitter2)
LFN_SCENE_CREATE(CreateForceField)
LFN_SCENE_CREATE(CreateForceField2)
LFN_SCENE_DELETE(DeleteCamera)
LFN_SCENE_DELETE(DeleteLight)
LFN_SCENE_DELETE(DeleteEmitter2)
LFN_SCENE_DELETE(DeleteForceField)
LFN_SCENE_DELETE(DeleteForceField2)
LFN_SCENE_CREATE(CreateAudio)
LFN_SCENE_DELETE(DeleteAudio)
#undef LFN_SCENE_CREATE
#undef LFN_SCENE_DELETE

void LFnScene::Set3DAudioDistanceFactor(float f)
{
    With(&KxFindScene, m_uObjectID, [&](iL3DScene* p) { p->Set3DAudioDistanceFactor(f); });
}

void LFnScene::Set3DAudioDopplerFactor(float f)
{
    With(&KxFindScene, m_uObjectID, [&](iL3DScene* p) { p->Set3DAudioDopplerFactor(f); });
}

void LFnScene::Set3DAudioRolloffFactor(float f)
{
    With(&KxFindScene, m_uObjectID, [&](iL3DScene* p) { p->Set3DAudioRolloffFactor(f); });
}

void LFnScene::Perform3DAudio()
{
    With(&KxFindScene, m_uObjectID, [](iL3DScene* p) { p->Perform3DAudio(); });
}

void LFnScene::DeleteNode(NODEid uNode)
{
    With(&KxFindScene, m_uObjectID, [&](iL3DScene* p) { p->DeleteNode(uNode, 1); });
}

// ---------------------------------------------------------------- LFnScene2D

SPRITEid LFnScene2D::CreateSprite(SPRITEid uParent)
{
    return With(&KxFindScene2D, m_uObjectID, 0u, [&](iL2DScene* p) { return p->CreateSprite(uParent); });
}

void LFnScene2D::DeleteSprite(SPRITEid uSprite)
{
    With(&KxFindScene2D, m_uObjectID, [&](iL2DScene* p) { p->DeleteSprite(uSprite); });
}

int LFnScene2D::HitTestSprite(SPRITEid* pCandidates, int iCount, int iX, int iY, SPRITEid* pHit,
                              int bPixelTest, int bBothLists)
{
    return With(&KxFindScene2D, m_uObjectID, 0,
                [&](iL2DScene* p)
                { return p->HitTestSprite(pCandidates, iCount, iX, iY, pHit, bPixelTest, bBothLists); });
}

SPRITEid LFnScene2D::FindSprite(const char* pName)
{
    return With(&KxFindScene2D, m_uObjectID, 0u, [&](iL2DScene* p) { return p->FindSprite(pName); });
}

int LFnScene2D::DefaultFontSet(const char* pFont)
{
    return With(&KxFindScene2D, m_uObjectID, 0, [&](iL2DScene* p) { return p->DefaultFontSet(pFont); });
}

int LFnScene2D::GetMessagePixelLength(const char* pText, int iHeight, int iUnused, const char* pFont)
{
    return With(&KxFindScene2D, m_uObjectID, 0,
                [&](iL2DScene* p) { return p->GetMessagePixelLength(pText, iHeight, iUnused, pFont); });
}

void LFnScene2D::GetFontSpace(int* pX, int* pY)
{
    With(&KxFindScene2D, m_uObjectID, [&](iL2DScene* p) { p->GetFontSpace(pX, pY); });
}

void LFnScene2D::SetFontSpace(int iX, int iY)
{
    With(&KxFindScene2D, m_uObjectID, [&](iL2DScene* p) { p->SetFontSpace(iX, iY); });
}

void LFnScene2D::RenderOrderDirty(bool bDirty)
{
    With(&KxFindScene2D, m_uObjectID, [&](iL2DScene* p) { p->RenderOrderDirty(bDirty); });
}

// ---------------------------------------------------------------- LFnViewport

void LFnViewport::SetSize(int iWidth, int iHeight)
{
    With(&KxFindViewport, m_uObjectID, [&](iLSyViewport* p) { p->SetSize(iWidth, iHeight); });
}

void LFnViewport::SetPosition(int iX, int iY)
{
    With(&KxFindViewport, m_uObjectID, [&](iLSyViewport* p) { p->SetPosition(iX, iY); });
}

void LFnViewport::GetPositionSize(int* pX, int* pY, int* pWidth, int* pHeight)
{
    With(&KxFindViewport, m_uObjectID, [&](iLSyViewport* p) { p->GetPositionSize(pX, pY, pWidth, pHeight); });
}

uint32_t LFnViewport::GetHost()
{
    return With(&KxFindViewport, m_uObjectID, 0u,
                [](iLSyViewport* p) { return KxGetGameWorldID(p->GetHost()); });
}

void LFnViewport::Render(NODEid uCamera, int bClearTarget, int bClearDepth)
{
    With(&KxFindViewport, m_uObjectID,
         [&](iLSyViewport* p) { p->Render(uCamera, bClearTarget, bClearDepth); });
}

void LFnViewport::Render(SCENE2Did uScene2D, int bClear)
{
    With(&KxFindViewport, m_uObjectID, [&](iLSyViewport* p) { p->Render2D(uScene2D, bClear); });
}

void LFnViewport::SetBackground(float fRed, float fGreen, float fBlue)
{
    With(&KxFindViewport, m_uObjectID, [&](iLSyViewport* p) { p->SetBackground(fRed, fGreen, fBlue); });
}

void LFnViewport::SetBackdrop(int iSlot, IMAGEid uImage, int iX, int iY, int iMode)
{
    With(&KxFindViewport, m_uObjectID,
         [&](iLSyViewport* p) { p->SetBackdrop(iSlot, uImage, iX, iY, iMode); });
}

IMAGEid LFnViewport::GetBackdrop(int iSlot)
{
    return With(&KxFindViewport, m_uObjectID, 0u, [&](iLSyViewport* p) { return p->GetBackdrop(iSlot); });
}

void LFnViewport::SetBackdropPosition(int iSlot, int iX, int iY)
{
    With(&KxFindViewport, m_uObjectID, [&](iLSyViewport* p) { p->SetBackdropPosition(iSlot, iX, iY); });
}

void LFnViewport::GetBackdropPosition(int iSlot, int* pX, int* pY)
{
    With(&KxFindViewport, m_uObjectID, [&](iLSyViewport* p) { p->GetBackdropPosition(iSlot, pX, pY); });
}
