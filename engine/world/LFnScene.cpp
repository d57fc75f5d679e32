/*
 * Forwards handle calls to 3D scenes, 2D scenes and viewports. The With helpers carry the shared
 * path: find the object for the handle's id, run a small lambda on it, or give a fixed result when
 * there is none. Ids go in and come out, and the object pointers stay inside the lambdas. The fog
 * setters add a step of their own, since the viewport stores its fog as a whole: they read it,
 * change one part and write it all back.
 */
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
    // T comes from the type of the find function, so the lambda must take a pointer to the very
    // kind looked up. R comes from the stale value: 0u makes the result an unsigned id, plain 0 an
    // int. Since f runs only on a found object, the lambdas need no null test of their own.
    T* p = find(uID);
    return p ? f(p) : stale;
}

// For calls without a result; the missing stale argument is what selects this overload. f runs
// before With returns, so the lambdas may capture the caller's parameters by reference.
template <typename T, typename F> void With(T* (*find)(uint32_t), uint32_t uID, F f)
{
    if (T* p = find(uID))
        f(p);
}
} // namespace

// ---------------------------------------------------------------- LFnScene

uint32_t LFnScene::GetHost()
{
    // The scene knows its host as a pointer, and KxGetGameWorldID turns that into the id a handle
    // can carry.
    return With(&KxFindScene, m_uObjectID, 0u, [](iL3DScene* p) { return KxGetGameWorldID(p->GetHost()); });
}

void LFnScene::SetCurrentRenderGroup(int iGroup)
{
    With(&KxFindScene, m_uObjectID, [&](iL3DScene* p) { p->SetCurrentRenderGroup(iGroup); });
}

// Defines one whole method, for calls that take a parent id and return the new node's id. Name is
// used twice, for the handle's method and for the scene's, so both must be spelled alike.
#define LFN_SCENE_CREATE(Name)                                                                               \
    NODEid LFnScene::Name(NODEid uParent)                                                                    \
    {                                                                                                        \
        return With(&KxFindScene, m_uObjectID, 0u, [&](iL3DScene* p) { return p->Name(uParent); });          \
    }
// The counterpart for deletion: one node id in, no result, so it uses the With overload without a
// stale value.
#define LFN_SCENE_DELETE(Name)                                                                               \
    void LFnScene::Name(NODEid uNode)                                                                        \
    {                                                                                                        \
        With(&KxFindScene, m_uObjectID, [&](iL3DScene* p) { p->Name(uNode); });                              \
    }

// Each line expands to a complete function definition, so no semicolon follows. A kind whose
// create call takes other parameters, such as CreateTerrain, has to be written out by hand.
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

// The factors set above and this call reach the scene separately; setting a factor does not call
// this.
void LFnScene::Perform3DAudio()
{
    With(&KxFindScene, m_uObjectID, [](iL3DScene* p) { p->Perform3DAudio(); });
}

// Returns 0 for a stale scene, the same value type as a character id, so callers should test it
// before use.
CHARACTERid LFnScene::LoadCharacter(const char* pFile)
{
    return With(&KxFindScene, m_uObjectID, 0u, [&](iL3DScene* p) { return p->LoadCharacter(pFile); });
}

CHARACTERid LFnScene::LoadCharacterAll(const char* pFile)
{
    return With(&KxFindScene, m_uObjectID, 0u, [&](iL3DScene* p) { return p->LoadCharacterAll(pFile); });
}

// pUser and pDone are only passed along. With a stale scene nothing is started and pDone is not
// called from here, so a caller must not wait for it after that 0.
CHARACTERid LFnScene::BatchLoadCharacter(const char* pFile, void* pUser, void (*pDone)(void*))
{
    return With(&KxFindScene, m_uObjectID, 0u,
                [&](iL3DScene* p) { return p->BatchLoadCharacter(pFile, pUser, pDone); });
}

// 0 is also the answer for a stale scene, so it does not prove that the scene still exists.
int LFnScene::CheckBatchLoadStatus()
{
    return With(&KxFindScene, m_uObjectID, 0, [](iL3DScene* p) { return p->CheckBatchLoadStatus(); });
}

void LFnScene::DeleteCharacter(CHARACTERid uCharacter)
{
    With(&KxFindScene, m_uObjectID, [&](iL3DScene* p) { p->DeleteCharacter(uCharacter); });
}

void LFnScene::DeleteNode(NODEid uNode)
{
    // The scene's second argument is fixed at 1; users of the handle cannot choose it.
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

// With a stale scene the result is 0 and pHit is not written, so read pHit only after a non-zero
// result.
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

// A stale scene gives 0, as an int and not as an id.
int LFnScene2D::DefaultFontSet(const char* pFont)
{
    return With(&KxFindScene2D, m_uObjectID, 0, [&](iL2DScene* p) { return p->DefaultFontSet(pFont); });
}

// iUnused is still handed to the scene in its place, so the argument order has to stay as it is.
int LFnScene2D::GetMessagePixelLength(const char* pText, int iHeight, int iUnused, const char* pFont)
{
    return With(&KxFindScene2D, m_uObjectID, 0,
                [&](iL2DScene* p) { return p->GetMessagePixelLength(pText, iHeight, iUnused, pFont); });
}

// A stale scene leaves both outputs as they were; set them beforehand if that case matters.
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

// As with GetFontSpace, nothing is written for a stale viewport.
void LFnViewport::GetPositionSize(int* pX, int* pY, int* pWidth, int* pHeight)
{
    With(&KxFindViewport, m_uObjectID, [&](iLSyViewport* p) { p->GetPositionSize(pX, pY, pWidth, pHeight); });
}

uint32_t LFnViewport::GetHost()
{
    return With(&KxFindViewport, m_uObjectID, 0u,
                [](iLSyViewport* p) { return KxGetGameWorldID(p->GetHost()); });
}

// The camera is passed on as an id, so this handle resolves only the viewport and leaves the
// camera to it.
void LFnViewport::Render(NODEid uCamera, int bClearTarget, int bClearDepth)
{
    With(&KxFindViewport, m_uObjectID,
         [&](iLSyViewport* p) { p->Render(uCamera, bClearTarget, bClearDepth); });
}

// The overload for a 2D scene goes to a method of another name, Render2D, and has a single clear
// switch, with none for depth.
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

// 0 is given for a stale viewport, so the result alone does not say why there is no image.
IMAGEid LFnViewport::GetBackdrop(int iSlot)
{
    return With(&KxFindViewport, m_uObjectID, 0u, [&](iLSyViewport* p) { return p->GetBackdrop(iSlot); });
}

void LFnViewport::SetBackdropPosition(int iSlot, int iX, int iY)
{
    With(&KxFindViewport, m_uObjectID, [&](iLSyViewport* p) { p->SetBackdropPosition(iSlot, iX, iY); });
}

// pX and pY stay unwritten when the viewport is not found.
void LFnViewport::GetBackdropPosition(int iSlot, int* pX, int* pY)
{
    With(&KxFindViewport, m_uObjectID, [&](iLSyViewport* p) { p->GetBackdropPosition(iSlot, pX, pY); });
}

// ---------------------------------------------------------------- LFnScene: more kinds, picking

NODEid LFnScene::CreateEmitter(NODEid uParent)
{
    return With(&KxFindScene, m_uObjectID, 0u, [&](iL3DScene* p) { return p->CreateEmitter(uParent); });
}

// Builds from a file and takes no parent id, unlike the other create calls of this class.
NODEid LFnScene::CreateTerrain(const char* pFile, int iDepth)
{
    return With(&KxFindScene, m_uObjectID, 0u, [&](iL3DScene* p) { return p->CreateTerrain(pFile, iDepth); });
}

void LFnScene::DeleteTerrain(NODEid uNode)
{
    With(&KxFindScene, m_uObjectID, [&](iL3DScene* p) { p->DeleteTerrain(uNode); });
}

void LFnScene::DeleteEmitter(NODEid uNode)
{
    With(&KxFindScene, m_uObjectID, [&](iL3DScene* p) { p->DeleteEmitter(uNode); });
}

// x and y are integers tied to the given viewport, and the camera is named separately, so the same
// point can be tried with another camera. pOut is not written here when the scene is stale.
int LFnScene::RayCast(VIEWPORTid uViewport, NODEid uCamera, float fDepth, int x, int y, float* pOut)
{
    return With(&KxFindScene, m_uObjectID, 0,
                [&](iL3DScene* p) { return p->RayCast(uViewport, uCamera, fDepth, x, y, pOut); });
}

// pNodes and iCount describe the candidates and belong together; neither is checked before the
// scene gets them.
int LFnScene::HitTestNode(VIEWPORTid uViewport, NODEid uCamera, const NODEid* pNodes, int iCount, int x, int y,
                          NODEid* pHit)
{
    return With(&KxFindScene, m_uObjectID, 0,
                [&](iL3DScene* p) { return p->HitTestNode(uViewport, uCamera, pNodes, iCount, x, y, pHit); });
}

// Adds pPoint to the parameters of HitTestNode; the other arguments keep the same order.
int LFnScene::HitTestNodePrimitive(VIEWPORTid uViewport, NODEid uCamera, const NODEid* pNodes, int iCount, int x,
                                   int y, NODEid* pHit, float* pPoint)
{
    return With(&KxFindScene, m_uObjectID, 0,
                [&](iL3DScene* p)
                { return p->HitTestNodePrimitive(uViewport, uCamera, pNodes, iCount, x, y, pHit, pPoint); });
}

// iTolerance stands between the position and the outputs, so the argument list is not simply that
// of HitTestNodePrimitive with one more at the end.
int LFnScene::HitTestNodeVertex(VIEWPORTid uViewport, NODEid uCamera, const NODEid* pNodes, int iCount, int x,
                                int y, int iTolerance, NODEid* pHit, float* pVertex)
{
    return With(&KxFindScene, m_uObjectID, 0,
                [&](iL3DScene* p)
                { return p->HitTestNodeVertex(uViewport, uCamera, pNodes, iCount, x, y, iTolerance, pHit, pVertex); });
}

int LFnScene::RayIntersectNode(const NODEid* pNodes, int iCount, const float* pOrigin, const float* pDirection,
                               NODEid* pHit)
{
    // The ray is needed for any answer, so a null origin or direction ends the call before the
    // look-up. pHit is not tested here and goes on as given.
    if (!pOrigin || !pDirection)
        return 0;
    return With(&KxFindScene, m_uObjectID, 0,
                [&](iL3DScene* p) { return p->RayIntersectNode(pNodes, iCount, pOrigin, pDirection, pHit); });
}

int LFnScene::RayIntersectNodePrimitive(const NODEid* pNodes, int iCount, const float* pOrigin,
                                        const float* pDirection, NODEid* pHit, float* pPoint)
{
    // Same test as in RayIntersectNode; pHit and pPoint remain unwritten when it fails.
    if (!pOrigin || !pDirection)
        return 0;
    return With(&KxFindScene, m_uObjectID, 0,
                [&](iL3DScene* p)
                { return p->RayIntersectNodePrimitive(pNodes, iCount, pOrigin, pDirection, pHit, pPoint); });
}

// ---------------------------------------------------------------- LFnViewport: targets, shadow, fog

void LFnViewport::RenderToSurface(SPRITEid uTarget, NODEid uCamera, int bClearTarget, int bClearDepth)
{
    // Takes the target as a sprite id, ahead of the camera; the rest matches the camera form of
    // Render.
    With(&KxFindViewport, m_uObjectID,
         [&](iLSyViewport* p) { p->RenderToSurface(uTarget, uCamera, bClearTarget, bClearDepth); });
}

int LFnViewport::RenderShadow(NODEid uCamera, MATERIALid iMaterial, const NODEid* pNodes, int iCount, int bClear)
{
    return With(&KxFindViewport, m_uObjectID, 0,
                [&](iLSyViewport* p) { return p->RenderShadow(uCamera, iMaterial, pNodes, iCount, bClear); });
}

int LFnViewport::GetScreenPosition(NODEid uCamera, const float* pPoint, float* pOut, uint32_t uType,
                                   int bWantDepth)
{
    // Both the point to convert and the place for the result are required; on 0 from here pOut
    // holds nothing new.
    if (!pPoint || !pOut)
        return 0;
    return With(&KxFindViewport, m_uObjectID, 0,
                [&](iLSyViewport* p)
                { return p->GetScreenPosition(uCamera, pPoint, pOut, static_cast<int>(uType), bWantDepth); });
}

namespace
{
// The fog setters each change one part of the stored fog.
template <typename F> void ChangeFog(uint32_t uViewport, F change)
{
    // Sits in a reopened unnamed namespace, which is the same one as above within this source, so
    // With is visible here.
    With(&KxFindViewport, uViewport,
         [&](iLSyViewport* p)
         {
             // A copy, so the change does not reach the viewport until SetFog is called.
             Kx2KViewportFog fog = p->GetFog();
             change(fog);
             // SetFog takes all eight values at once, which is why the old ones are read first.
             // With a range of 10 to 100 stored, a new density of 0.5 is sent together with 10 and
             // 100, so the range survives. A field added to the fog must be added to this call
             // too, or its change is lost.
             p->SetFog(fog.bOn, fog.afColor[0], fog.afColor[1], fog.afColor[2], fog.fStart, fog.fEnd, fog.fDensity,
                       fog.iMode);
         });
}
} // namespace

// Only the switch changes; colour, range, density and mode are kept, so fog can be turned off and
// on again without setting them anew.
void LFnViewport::SetFog(int bOn)
{
    ChangeFog(m_uObjectID, [&](Kx2KViewportFog& f) { f.bOn = bOn; });
}

// The handle takes the mode unsigned while the stored field is an int, hence the cast. No check of
// the value is made here.
void LFnViewport::SetFogMode(uint32_t uMode)
{
    ChangeFog(m_uObjectID, [&](Kx2KViewportFog& f) { f.iMode = static_cast<int>(uMode); });
}

// All three components go in with one change, so the viewport is not given a mixture of the old
// and new colours.
void LFnViewport::SetFogColor(float fRed, float fGreen, float fBlue)
{
    ChangeFog(m_uObjectID,
              [&](Kx2KViewportFog& f)
              {
                  f.afColor[0] = fRed;
                  f.afColor[1] = fGreen;
                  f.afColor[2] = fBlue;
              });
}

// Stored whatever the current mode is, so density and mode can be set in either order.
void LFnViewport::SetFogDensity(float fDensity)
{
    ChangeFog(m_uObjectID, [&](Kx2KViewportFog& f) { f.fDensity = fDensity; });
}

// Start and end are sent together. Moving from 10 to 50 up to 60 to 90 one value at a time would
// pass through 60 to 50, a range that runs backwards.
void LFnViewport::SetFogRange(float fStart, float fEnd)
{
    ChangeFog(m_uObjectID,
              [&](Kx2KViewportFog& f)
              {
                  f.fStart = fStart;
                  f.fEnd = fEnd;
              });
}
