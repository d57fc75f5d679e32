/*
 * Forwards calls on a world handle to the engine world behind its id. They go through WithWorld,
 * which looks the world up and runs a small lambda on it, or gives the stale result when there is
 * none. For a stale world the calls that create something return 0, except those for materials and
 * shadow maps, which return -1. No world pointer is kept between calls. Pose sets, blend nodes and
 * blend tree sets get an owner check here before they are deleted; other deletes hand the id to
 * the world as it is.
 */
#include "engine/world/LFnGameWorld.h"

#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/objects/iL3DBlendTree.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyOmniFile.h"

namespace
{
// Calls f with the world of the id, or gives the stale result.
template <typename R, typename F> R WithWorld(uint32_t uID, R stale, F f)
{
    // R is deduced from stale alone, and the result of f is converted to it. That is why callers
    // write static_cast<const char*>(nullptr): a bare nullptr would make R std::nullptr_t, to
    // which a const char* does not convert. f runs before this returns, so the lambdas may capture
    // the caller's arguments by reference.
    iLSyGameWorld* p = KxFindGameWorld(uID);
    return p ? f(p) : stale;
}

// The overloads differ in their number of arguments: a lambda passed without a stale value lands
// here, and anything it returns is dropped. A caller that needs to know whether the world was
// found must use the other one.
template <typename F> void WithWorld(uint32_t uID, F f)
{
    if (iLSyGameWorld* p = KxFindGameWorld(uID))
        f(p);
}
} // namespace

// Defines the setter and getter of one folder slot. LFN_WORLD_FOLDER(Audio, KX_FOLDER_AUDIO)
// becomes SetAudioPath and GetAudioPath, both working on slot KX_FOLDER_AUDIO. The getter hands on
// the pointer from GetFolder without copying the text, so copy it if it must outlast a later
// change of the folder.
#define LFN_WORLD_FOLDER(Name, Folder)                                                                       \
    void LFnGameWorld::Set##Name##Path(const char* pPath)                                                    \
    {                                                                                                        \
        WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->SetFolder(Folder, pPath); });                      \
    }                                                                                                        \
    const char* LFnGameWorld::Get##Name##Path()                                                              \
    {                                                                                                        \
        return WithWorld(m_uObjectID, static_cast<const char*>(nullptr),                                     \
                         [&](iLSyGameWorld* p) { return p->GetFolder(Folder); });                            \
    }

// Nothing checks that name and slot belong together: a wrong constant would still compile and make
// two names share one slot. A new line also needs its two declarations in the class.
LFN_WORLD_FOLDER(Texture, KX_FOLDER_TEXTURE)
LFN_WORLD_FOLDER(Audio, KX_FOLDER_AUDIO)
LFN_WORLD_FOLDER(Model, KX_FOLDER_MODEL)
LFN_WORLD_FOLDER(Image, KX_FOLDER_IMAGE)
LFN_WORLD_FOLDER(Character, KX_FOLDER_CHARACTER)
LFN_WORLD_FOLDER(Media, KX_FOLDER_MEDIA)
LFN_WORLD_FOLDER(Shader, KX_FOLDER_SHADER)
LFN_WORLD_FOLDER(Extra, KX_FOLDER_EXTRA)
#undef LFN_WORLD_FOLDER

int LFnGameWorld::LoadOmniFile(const char* pFile, int iKind)
{
    // Plain and batch files are asked for separately in the world, so a file opened here is
    // queried and closed by the calls without Batch in their name, even when a batch file uses the
    // same iKind.
    return WithWorld(m_uObjectID, 0, [&](iLSyGameWorld* p) { return p->LoadOmniFile(pFile, iKind); });
}

int LFnGameWorld::CloseOmniFile(int iKind)
{
    return WithWorld(m_uObjectID, 0, [&](iLSyGameWorld* p) { return p->CloseOmniFile(iKind); });
}

const char* LFnGameWorld::QueryOmniFileName(int iKind)
{
    return WithWorld(m_uObjectID, static_cast<const char*>(nullptr), [&](iLSyGameWorld* p) {
        // Two lookups can fail, the one for the world and the one for a file of this kind, and
        // both end in null for the caller.
        const iLSyOmniFile* pOmni = p->GetOmniFile(iKind);
        // The test keeps GetName from running on a null object. The name is not copied here, so do
        // not hold on to the pointer past CloseOmniFile.
        return pOmni ? pOmni->GetName() : nullptr;
    });
}

int LFnGameWorld::LoadBatchOmniFile(const char* pFile, int iKind)
{
    return WithWorld(m_uObjectID, 0, [&](iLSyGameWorld* p) { return p->LoadBatchOmniFile(pFile, iKind); });
}

int LFnGameWorld::CloseBatchOmniFile(int iKind)
{
    return WithWorld(m_uObjectID, 0, [&](iLSyGameWorld* p) { return p->CloseBatchOmniFile(iKind); });
}

const char* LFnGameWorld::QueryBatchOmniFileName(int iKind)
{
    return WithWorld(m_uObjectID, static_cast<const char*>(nullptr), [&](iLSyGameWorld* p) {
        // The same two-step test as in QueryOmniFileName, on a different class, so the two lookups
        // cannot be merged by changing iKind.
        const iLSyBatchOmniFile* pOmni = p->GetBatchOmniFile(iKind);
        return pOmni ? pOmni->GetName() : nullptr;
    });
}

int LFnGameWorld::GetColorDepth()
{
    return WithWorld(m_uObjectID, 0, [](iLSyGameWorld* p) { return p->GetColorDepth(); });
}

void LFnGameWorld::SwapBuffers()
{
    WithWorld(m_uObjectID, [](iLSyGameWorld* p) { p->SwapBuffers(); });
}

void LFnGameWorld::UpdateWindowPosition(int iX, int iY)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->UpdateWindowPosition(iX, iY); });
}

void LFnGameWorld::RestoreVideoMemory()
{
    WithWorld(m_uObjectID, [](iLSyGameWorld* p) { p->RestoreVideoMemory(); });
}

void LFnGameWorld::MessageOnScreen(int iX, int iY, const char* pText, uint8_t red, uint8_t green,
                                   uint8_t blue)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->MessageOnScreen(iX, iY, pText, red, green, blue); });
}

void LFnGameWorld::GetBenchMark(int* pFirst, int* pSecond)
{
    // With a stale id neither int is written and no result shows it, so set both before the call.
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->GetBenchMark(pFirst, pSecond); });
}

int LFnGameWorld::SetGammaRamp(const uint16_t* pRed, const uint16_t* pGreen, const uint16_t* pBlue,
                               int bCalibrate)
{
    return WithWorld(m_uObjectID, 0,
                     [&](iLSyGameWorld* p) { return p->SetGammaRamp(pRed, pGreen, pBlue, bCalibrate); });
}

int LFnGameWorld::GetGammaRamp(uint16_t* pRed, uint16_t* pGreen, uint16_t* pBlue)
{
    // On the stale 0 the three arrays are left as they were.
    return WithWorld(m_uObjectID, 0, [&](iLSyGameWorld* p) { return p->GetGammaRamp(pRed, pGreen, pBlue); });
}

int LFnGameWorld::ResetGammaRamp(int bCalibrate)
{
    return WithWorld(m_uObjectID, 0, [&](iLSyGameWorld* p) { return p->ResetGammaRamp(bCalibrate); });
}

void LFnGameWorld::SetEnvironmentLighting(float fRed, float fGreen, float fBlue)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->SetEnvironmentLighting(fRed, fGreen, fBlue); });
}

void LFnGameWorld::SetMipmapFilter(uint32_t uFilter)
{
    // The world's method takes an int. A filter of 2 stays 2 in the cast, but a value above
    // 0x7FFFFFFF would not keep its number.
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->SetMipmapFilter(static_cast<int>(uFilter)); });
}

void LFnGameWorld::SetMipmapLODBias(float fBias)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->SetMipmapLODBias(fBias); });
}

void LFnGameWorld::GetMaxTextureSize(int* pHeight, int* pWidth)
{
    // Both outputs are needed, so a single null cancels the call and the other one is not written
    // either.
    if (!pHeight || !pWidth)
        return;
    // The limit is asked of the graphic device, and the world only leads to it. Height comes
    // before width in both parameter lists; two int pointers swapped by mistake would still
    // compile. A stale id leaves both values untouched.
    WithWorld(m_uObjectID,
              [&](iLSyGameWorld* p) { Kx2KGetMaxTextureSize(p->GetGraphicDevice(), pHeight, pWidth); });
}

int LFnGameWorld::SaveFrameBufferToFile(const char* pFileName)
{
    return WithWorld(m_uObjectID, 0, [&](iLSyGameWorld* p) { return p->SaveFrameBufferToFile(pFileName); });
}

void* LFnGameWorld::GetWindowHandle()
{
    // The typed null makes R void*, so the window comes back as an untyped pointer that the caller
    // has to cast.
    return WithWorld(m_uObjectID, static_cast<void*>(nullptr),
                     [](iLSyGameWorld* p) { return p->GetWindow(); });
}

void LFnGameWorld::SetFontCharSet(int iCharSet)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->SetFontCharSet(iCharSet); });
}

std::vector<std::pair<int, int>> LFnGameWorld::GetSystemDisplayMode()
{
    std::vector<std::pair<int, int>> modes;
    // The world parameter has no name because the mode query does not use it. The lookup serves
    // only as a gate: with a stale id Kx2KGetDisplayModes is not called and the list returned is
    // empty.
    WithWorld(m_uObjectID, [&](iLSyGameWorld*) { Kx2KGetDisplayModes(modes); });
    return modes;
}

VIEWPORTid LFnGameWorld::CreateViewport(int iX, int iY, int iWidth, int iHeight)
{
    // Written 0u so that R becomes unsigned int; with a plain 0, R would be int and the new id
    // would pass through a signed type on its way out. The same holds for the other calls here
    // that return such ids.
    return WithWorld(m_uObjectID, 0u,
                     [&](iLSyGameWorld* p) { return p->CreateViewport(iX, iY, iWidth, iHeight); });
}

VIEWPORTid LFnGameWorld::GetDefaultViewport()
{
    return WithWorld(m_uObjectID, 0u, [](iLSyGameWorld* p) { return p->GetDefaultViewport(); });
}

int LFnGameWorld::HitViewport(VIEWPORTid* pOut, int iX, int iY)
{
    return WithWorld(m_uObjectID, 0,
                     [&](iLSyGameWorld* p)
                     {
                         // The caller gives no array size, so the number of viewports in this
                         // world is passed along with pOut instead. With three viewports in the
                         // list iCount is 3, and pOut should have room for three ids; an empty
                         // list gives 0.
                         int iCount = 0;
                         // Counting afresh on each call keeps the number in step with viewports
                         // created or deleted since the last one.
                         for (iLSyListNode* e = p->GetViewportList().GetHead(); e; e = e->GetNext())
                             ++iCount;
                         return p->HitViewport(pOut, iCount, iX, iY);
                     });
}

void LFnGameWorld::DeleteViewport(VIEWPORTid uViewport)
{
    // The id is not looked up or compared with an owner at this level, so leaving alone a viewport
    // of another world is up to the world's own DeleteViewport.
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->DeleteViewport(uViewport); });
}

SCENEid LFnGameWorld::CreateScene(int iRenderGroups)
{
    return WithWorld(m_uObjectID, 0u, [&](iLSyGameWorld* p) { return p->CreateScene(iRenderGroups); });
}

SCENEid LFnGameWorld::GetDefaultScene()
{
    return WithWorld(m_uObjectID, 0u, [](iLSyGameWorld* p) { return p->GetDefaultScene(); });
}

void LFnGameWorld::DeleteScene(SCENEid uScene)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->DeleteScene(uScene); });
}

SCENE2Did LFnGameWorld::CreateScene2D()
{
    return WithWorld(m_uObjectID, 0u, [](iLSyGameWorld* p) { return p->CreateScene2D(); });
}

SCENE2Did LFnGameWorld::GetDefaultScene2D()
{
    return WithWorld(m_uObjectID, 0u, [](iLSyGameWorld* p) { return p->GetDefaultScene2D(); });
}

void LFnGameWorld::DeleteScene2D(SCENE2Did uScene2D)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->DeleteScene2D(uScene2D); });
}

IMAGEid LFnGameWorld::CreateImage(int iWidth, int iHeight, int iPages, int bKeepVideo)
{
    return WithWorld(m_uObjectID, 0u,
                     [&](iLSyGameWorld* p) { return p->CreateImage(iWidth, iHeight, iPages, bKeepVideo); });
}

IMAGEid LFnGameWorld::LoadImage(const char* pFile, int bKeepVideo)
{
    return WithWorld(m_uObjectID, 0u, [&](iLSyGameWorld* p) { return p->LoadImage(pFile, bKeepVideo); });
}

IMAGEid LFnGameWorld::LoadImage(const char*, int, int)
{
    return 0;
}

MATERIALid LFnGameWorld::CreateMaterial(const char* pName, int iTextures, const float* pAmbient,
                                        const float* pDiffuse, const float* pSpecular, float fShininess,
                                        const float* pEmissive, int bAlpha, uint8_t keyRed, uint8_t keyGreen,
                                        uint8_t keyBlue, const char* pTexture, int iFirst, int iSecond)
{
    // The stale result is -1 where most other Create calls give 0, so a check of the new material
    // against 0 would miss it.
    return WithWorld(m_uObjectID, -1,
                     [&](iLSyGameWorld* p)
                     {
                         // Arguments are matched by position alone. Neighbours of the same type,
                         // such as the colour arrays or iFirst and iSecond, could change places
                         // without a compiler error.
                         return p->CreateMaterial(pName, iTextures, pAmbient, pDiffuse, pSpecular, fShininess,
                                                  pEmissive, bAlpha, keyRed, keyGreen, keyBlue, pTexture,
                                                  iFirst, iSecond);
                     });
}

void LFnGameWorld::DeleteMaterial(MATERIALid iMaterial)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->DeleteMaterial(iMaterial); });
}

MATERIALid LFnGameWorld::CreateWritableMaterial(const char* pName, int iWidth, int iHeight, const float* pAmbient,
                                                const float* pDiffuse, const float* pSpecular, float fShininess,
                                                const float* pEmissive, int iFirst, int iSecond)
{
    // Takes a width and height where CreateMaterial takes a texture count, a texture name and a
    // colour key, and gives the same -1 for a stale world.
    return WithWorld(m_uObjectID, -1,
                     [&](iLSyGameWorld* p)
                     {
                         return p->CreateWritableMaterial(pName, iWidth, iHeight, pAmbient, pDiffuse, pSpecular,
                                                          fShininess, pEmissive, iFirst, iSecond);
                     });
}

int LFnGameWorld::AddTextureLayer(MATERIALid iMaterial, const char* pTexture, int iTextures, uint32_t uKind,
                                  int bColorKey, uint8_t keyRed, uint8_t keyGreen, uint8_t keyBlue,
                                  const char* pAlphaMap, int iFirst, int iSecond)
{
    // The stale result is 0 here although the call works on a material; the -1 is kept for calls
    // that create one. Do not share one failure test between the two.
    return WithWorld(m_uObjectID, 0,
                     [&](iLSyGameWorld* p)
                     {
                         // uKind is unsigned in the handle and int in the world, and the cast
                         // makes that change explicit. Values up to 0x7FFFFFFF keep their number.
                         return p->AddTextureLayer(iMaterial, pTexture, iTextures, static_cast<int>(uKind),
                                                   bColorKey, keyRed, keyGreen, keyBlue, pAlphaMap, iFirst,
                                                   iSecond);
                     });
}

int LFnGameWorld::ReplaceTextureLayer(MATERIALid iMaterial, int iTexture, int iLayer, const char* pTexture,
                                      uint32_t uKind, int bColorKey, uint8_t keyRed, uint8_t keyGreen,
                                      uint8_t keyBlue, const char* pAlphaMap, int iFirst, int iSecond)
{
    return WithWorld(m_uObjectID, 0,
                     [&](iLSyGameWorld* p)
                     {
                         // iTexture and iLayer stand side by side as ints, texture first, and the
                         // compiler would accept them the wrong way round.
                         return p->ReplaceTextureLayer(iMaterial, iTexture, iLayer, pTexture,
                                                       static_cast<int>(uKind), bColorKey, keyRed, keyGreen,
                                                       keyBlue, pAlphaMap, iFirst, iSecond);
                     });
}

int LFnGameWorld::CreateShadowMap(int iWidth, int iHeight, const float* pFirst, const float* pSecond)
{
    // Returns a plain int with -1 for a stale world, as for materials, so 0 from this call does
    // not mean that the world was missing.
    return WithWorld(m_uObjectID, -1,
                     [&](iLSyGameWorld* p) { return p->CreateShadowMap(iWidth, iHeight, pFirst, pSecond); });
}

VERTEXSHADERid LFnGameWorld::CreateVertexShader(const char* pFile)
{
    return WithWorld(m_uObjectID, 0u, [&](iLSyGameWorld* p) { return p->CreateVertexShader(pFile); });
}

void LFnGameWorld::DeleteVertexShader(VERTEXSHADERid uShader)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->DeleteVertexShader(uShader); });
}

PIXELSHADERid LFnGameWorld::CreatePixelShader(const char* pFile)
{
    return WithWorld(m_uObjectID, 0u, [&](iLSyGameWorld* p) { return p->CreatePixelShader(pFile); });
}

void LFnGameWorld::DeletePixelShader(PIXELSHADERid uShader)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->DeletePixelShader(uShader); });
}

MEDIAid LFnGameWorld::OpenMedia(const char* pFile, int iX, int iY, int iWidth, int iHeight)
{
    return WithWorld(m_uObjectID, 0u,
                     [&](iLSyGameWorld* p) { return p->OpenMedia(pFile, iX, iY, iWidth, iHeight); });
}

void LFnGameWorld::CloseMedia(MEDIAid uMedia)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->CloseMedia(uMedia); });
}

POSESETid LFnGameWorld::CreatePoseSet()
{
    return WithWorld(m_uObjectID, 0u, [](iLSyGameWorld* p) { return p->CreatePoseSet(); });
}

// The motion objects' deletes leave another world's objects alone, like every other delete here.
void LFnGameWorld::DeletePoseSet(POSESETid uPoseSet)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) {
        // KxFindPoseSet searches by id alone, with no world given, so it can find a set that
        // belongs to another world.
        const iLSyPoseSet* pSet = KxFindPoseSet(uPoseSet);
        // The pointer test covers a stale set id, the owner test a foreign one. With a handle to
        // world A and a set whose m_pOwner is world B, the set is found, the pointers differ and
        // nothing is deleted.
        if (pSet && pSet->m_pOwner == p)
            p->DeletePoseSet(uPoseSet);
    });
}

BLENDNODEid LFnGameWorld::CreateBlendNode()
{
    return WithWorld(m_uObjectID, 0u, [](iLSyGameWorld* p) { return p->CreateBlendNode(); });
}

void LFnGameWorld::DeleteBlendNode(BLENDNODEid uBlendNode)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) {
        // The same rule as in DeletePoseSet, but a blend node names its world in m_pWorld, not
        // m_pOwner, and the world's method is ReleaseBlendNode, not a delete.
        const iL3DBlendNode* pNode = KxFindBlendNode(uBlendNode);
        if (pNode && pNode->m_pWorld == p)
            p->ReleaseBlendNode(uBlendNode);
    });
}

BLENDTREESETid LFnGameWorld::CreateBlendTreeSet()
{
    return WithWorld(m_uObjectID, 0u, [](iLSyGameWorld* p) { return p->CreateBlendTreeSet(); });
}

void LFnGameWorld::DeleteBlendTreeSet(BLENDTREESETid uSet)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) {
        const iLSyBlendTreeSet* pSet = KxFindBlendTreeSet(uSet);
        // Without the owner comparison a handle to one world could remove a tree set that another
        // world still uses. The && order matters too, since m_pOwner may be read only once pSet is
        // known not to be null.
        if (pSet && pSet->m_pOwner == p)
            p->DeleteBlendTreeSet(uSet);
    });
}

NETSOCKETid LFnGameWorld::CreateNetSocket()
{
    return WithWorld(m_uObjectID, 0u, [](iLSyGameWorld* p) { return p->CreateNetSocket(); });
}

void LFnGameWorld::DeleteNetSocket(NETSOCKETid uSocket)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->DeleteNetSocket(uSocket); });
}

AUDIOid LFnGameWorld::CreateAudio()
{
    // The argument is fixed at 0, so callers of this handle cannot choose it.
    return WithWorld(m_uObjectID, 0u, [](iLSyGameWorld* p) { return p->CreateAudio(0); });
}

void LFnGameWorld::DeleteAudio(AUDIOid uAudio)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->DeleteAudio(uAudio); });
}

INPUTid LFnGameWorld::CreateInput(void* pInstance)
{
    // pInstance is handed on untyped and unchecked, null included.
    return WithWorld(m_uObjectID, 0u, [&](iLSyGameWorld* p) { return p->CreateInput(pInstance); });
}

void LFnGameWorld::DeleteInput(INPUTid uInput)
{
    WithWorld(m_uObjectID, [&](iLSyGameWorld* p) { p->DeleteInput(uInput); });
}

int LFnGameWorld::ShowCursor(int bShow)
{
    // 0 is also the stale result, so it does not prove that the world handled the call.
    return WithWorld(m_uObjectID, 0, [&](iLSyGameWorld* p) { return p->ShowCursor(bShow); });
}

int LFnGameWorld::UpdateCursorPosition(int iX, int iY)
{
    return WithWorld(m_uObjectID, 0, [&](iLSyGameWorld* p) { return p->UpdateCursorPosition(iX, iY); });
}

int LFnGameWorld::SetCursorProperty(int iHotX, int iHotY, SPRITEid uSprite)
{
    // The sprite goes on as an id and is not resolved here. The hot spot comes first, x before y.
    return WithWorld(m_uObjectID, 0,
                     [&](iLSyGameWorld* p) { return p->SetCursorProperty(iHotX, iHotY, uSprite); });
}
