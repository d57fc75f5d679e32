/*
 * Creates and owns the parts of a game world: viewports, 3D and 2D scenes, images, sounds, media,
 * sockets and one input object. Create methods append the new object to a world list, register it
 * and return its id; delete methods turn the id back into an object, take it off the list,
 * unregister it and delete it. Display and cursor calls go to the device layer while HasDevice()
 * holds. Initialize makes the devices and the default viewport and scenes, and Shutdown tears
 * everything down in a fixed order, ending with the devices.
 */
#include "engine/world/iLSyGameWorld.h"

#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KMaterial.h"
#include "engine/device/Kx2KPresent.h"
#include "engine/device/Kx2KRenderState.h"
#include "engine/device/Kx2KSoundDevice.h"
#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/device/Kx2KViewport.h"
#include "engine/objects/iL2DImage.h"
#include "engine/objects/KxFileSearch.h"
#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyAudio.h"
#include "engine/world/iLSyInput.h"
#include "engine/world/iLSyMedia.h"
#include "engine/world/iLSyNetSocket.h"
#include "engine/world/iLSyViewport.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"

#include <algorithm>
#include <cstring>

namespace
{
// The device layer's sound device; 0 from it (no sound system) is a world without sound.
int32_t CreateLayerSoundDevice(void* pWindow)
{
    return (int32_t)Kx2KCreateSoundDevice(pWindow);
}

void DestroyLayerSoundDevice(int32_t iSoundDevice)
{
    Kx2KReleaseSoundDevice((uint32_t)iSoundDevice);
}

// One set of hooks serves every world in the process. Being a function-local static, it is built
// on first use and is ready even for a call made during static initialisation.
KxSoundDeviceHooks& SoundHooks()
{
    static KxSoundDeviceHooks s_Hooks = KxDefaultSoundDeviceHooks();
    return s_Hooks;
}
} // namespace

KxSoundDeviceHooks KxDefaultSoundDeviceHooks()
{
    KxSoundDeviceHooks hooks;
    hooks.pCreate = &CreateLayerSoundDevice;
    hooks.pDestroy = &DestroyLayerSoundDevice;
    return hooks;
}

// Initialize reads the create hook and Shutdown the destroy hook at the time they run. Changing
// hooks while a world is up would hand its sound device to a destroy function that didn't pair
// with its creator.
void KxSetSoundDeviceHooks(const KxSoundDeviceHooks& hooks)
{
    SoundHooks() = hooks;
}

iLSyGameWorld::iLSyGameWorld()
{
    // Every folder starts as the current directory until SetFolder replaces it.
    for (char* pFolder : m_aszFolders)
        std::strcpy(pFolder, ".");
}

iLSyGameWorld::~iLSyGameWorld()
{
    // Returns at once for a world that isn't initialised, so the lines below release the motion
    // objects, materials and content such a world may still hold.
    Shutdown();
    KxReleaseWorldMotionObjects(this);
    // Walks a copy of the list, so entries may leave m_Materials while their materials are being
    // freed.
    for (iL3DMaterial* pMaterial : std::vector<iL3DMaterial*>(m_Materials))
        FreeMaterial(pMaterial);
    ReleaseContent();
}

void iLSyGameWorld::Append(iLSyList& list, void* pObject)
{
    list.Append(new iLSyListNode(pObject));
}

// Frees the list entry but not the object, which the caller still has to delete. False means the
// object isn't in this world's list; that is how the delete methods refuse an id belonging to
// another world.
bool iLSyGameWorld::TakeOut(iLSyList& list, void* pObject)
{
    iLSyListNode* pEntry = pObject ? list.Find(pObject) : nullptr;
    if (!pEntry)
        return false;
    list.Remove(pEntry);
    delete pEntry;
    return true;
}

int iLSyGameWorld::Initialize(void* pWindow, int iX, int iY, int iWidth, int iHeight, int iColorDepth,
                              int bFullScreen, int iRenderGroups)
{
    // A second call changes nothing and returns 0; Shutdown has to come first.
    if (m_bInitialized)
        return 0;
    m_pWindow = pWindow;
    m_bFullScreen = bFullScreen;
    m_uDevice = Kx2KCreateGraphicDevice(pWindow, iX, iY, iWidth, iHeight, iColorDepth, bFullScreen);
    // The initialised flag is still 0 here, so a failed call can be repeated.
    if (!m_uDevice)
        return 0;
    m_bInitialized = 1;
    // Scenes drawn through a camera skin their characters first.
    Kx2KSetSkinPass(&KxDeformSceneSkins);
    // This viewport and the two scenes below are the first in their lists, which makes them the
    // ones the GetDefault methods return.
    CreateViewport(0, 0, iWidth, iHeight);
    // Has to be stored before CreateScene(0), where 0 means "use the world's number of render
    // groups".
    m_iRenderGroups = iRenderGroups;
    CreateScene(0);
    CreateScene2D();
    // Sprite pages live in the process-wide store, which lasts from the first world to the last.
    Kx2KInitImageStore();
    // A missing hook or a result of 0 doesn't fail the call: Initialize still returns 1.
    m_iSoundDevice = SoundHooks().pCreate ? SoundHooks().pCreate(pWindow) : 0;
    SetEnvironmentLighting(0.3f, 0.3f, 0.3f);
    return 1;
}

int iLSyGameWorld::Shutdown()
{
    if (!m_bInitialized)
        return 0;
    // DeleteMaterial is called for each material in turn, over a copy so that the loop doesn't
    // depend on what happens to m_Materials meanwhile.
    for (iL3DMaterial* pMaterial : std::vector<iL3DMaterial*>(m_Materials))
        DeleteMaterial(pMaterial->m_iIndex);
    // The loops below share this pattern: take the object out of the list entry before deleting
    // the entry, then unregister the object before deleting it, so that its id can't lead to freed
    // memory.
    while (iLSyListNode* pEntry = m_Images.RemoveTail())
    {
        auto* pImage = static_cast<iL2DImage*>(pEntry->GetItem());
        delete pEntry;
        KxUnregisterImage(pImage);
        delete pImage;
    }
    ReleaseContent();
    while (iLSyListNode* pEntry = m_Viewports.RemoveTail())
    {
        auto* pViewport = static_cast<iLSyViewport*>(pEntry->GetItem());
        delete pEntry;
        KxUnregisterViewport(pViewport);
        delete pViewport;
    }
    while (iLSyListNode* pEntry = m_Scenes.RemoveTail())
    {
        auto* pScene = static_cast<iL3DScene*>(pEntry->GetItem());
        delete pEntry;
        KxUnregisterScene(pScene);
        delete pScene;
    }
    while (iLSyListNode* pEntry = m_Scenes2D.RemoveTail())
    {
        auto* pScene = static_cast<iL2DScene*>(pEntry->GetItem());
        delete pEntry;
        KxUnregisterScene2D(pScene);
        delete pScene;
    }
    // Comes after the images and 2D scenes are gone and while m_uDevice is still valid, since the
    // call takes the device.
    Kx2KEndImageStore(m_uDevice);
    while (iLSyListNode* pEntry = m_Audio.RemoveTail())
    {
        auto* pAudio = static_cast<iLSyAudio*>(pEntry->GetItem());
        delete pEntry;
        // Deleting the sound wouldn't free its slot, and the sound device needed for that is
        // destroyed further down.
        pAudio->Release();
        KxUnregisterAudio(pAudio);
        delete pAudio;
    }
    KxReleaseWorldMotionObjects(this);
    while (iLSyListNode* pEntry = m_Media.RemoveTail())
    {
        auto* pMedia = static_cast<iLSyMedia*>(pEntry->GetItem());
        delete pEntry;
        KxUnregisterMedia(pMedia);
        delete pMedia;
    }
    // Sockets hold system handles and ids; none outlives its world.
    while (iLSyListNode* pEntry = m_Sockets.RemoveTail())
    {
        auto* pSocket = static_cast<iLSyNetSocket*>(pEntry->GetItem());
        delete pEntry;
        KxUnregisterNetSocket(pSocket);
        delete pSocket;
    }
    // With no input object DeleteInput returns straight away.
    DeleteInput(KxGetInputID(m_pInput));
    if (m_iSoundDevice > 0 && SoundHooks().pDestroy)
        SoundHooks().pDestroy(m_iSoundDevice);
    m_iSoundDevice = 0;
    // The graphic device goes after all the lists are empty; clearing the id then marks it as
    // gone.
    Kx2KReleaseGraphicDevice(m_uDevice);
    m_uDevice = 0;
    KxUnregisterGameWorld(this);
    // Lets the destructor's own call to Shutdown return without doing the work twice.
    m_bInitialized = 0;
    return 1;
}

int iLSyGameWorld::GetColorDepth() const
{
    return HasDevice() ? Kx2KGetColorDepth(m_uDevice) : 0;
}

int iLSyGameWorld::SwapBuffers()
{
    return HasDevice() ? Kx2KPresent(m_uDevice) : 0;
}

void iLSyGameWorld::MessageOnScreen(int iX, int iY, const char* pText, uint8_t red, uint8_t green,
                                    uint8_t blue)
{
    if (HasDevice())
        Kx2KMessageOnScreen(m_uDevice, iX, iY, pText, red, green, blue);
}

void iLSyGameWorld::UpdateWindowPosition(int iX, int iY)
{
    if (HasDevice())
        Kx2KUpdateWindowPosition(m_uDevice, iX, iY);
}

// Without a device the colour isn't even remembered, so GetEnvironmentLighting keeps giving the
// earlier values.
void iLSyGameWorld::SetEnvironmentLighting(float fRed, float fGreen, float fBlue)
{
    if (!HasDevice())
        return;
    m_afAmbient[0] = fRed;
    m_afAmbient[1] = fGreen;
    m_afAmbient[2] = fBlue;
    Kx2KSetAmbient(m_uDevice, fRed, fGreen, fBlue);
}

void iLSyGameWorld::GetEnvironmentLighting(float* pRed, float* pGreen, float* pBlue) const
{
    if (pRed)
        *pRed = m_afAmbient[0];
    if (pGreen)
        *pGreen = m_afAmbient[1];
    if (pBlue)
        *pBlue = m_afAmbient[2];
}

void iLSyGameWorld::RestoreVideoMemory()
{
    if (!HasDevice())
        return;
    Kx2KRestoreDeviceById(m_uDevice);
    // Follows the restore because render state remembered from before it can no longer be relied
    // on to match the device.
    Kx2KInvalidateRenderState(m_uDevice);
}

void iLSyGameWorld::GetBenchMark(int* pFirst, int* pSecond)
{
    if (HasDevice())
        Kx2KGetBenchMark(m_uDevice, pFirst, pSecond);
}

int iLSyGameWorld::SetGammaRamp(const uint16_t* pRed, const uint16_t* pGreen, const uint16_t* pBlue,
                                int bCalibrate)
{
    return HasDevice() ? Kx2KSetGammaRamp(m_uDevice, pRed, pGreen, pBlue, bCalibrate) : 0;
}

int iLSyGameWorld::GetGammaRamp(uint16_t* pRed, uint16_t* pGreen, uint16_t* pBlue)
{
    return HasDevice() ? Kx2KGetGammaRamp(m_uDevice, pRed, pGreen, pBlue) : 0;
}

int iLSyGameWorld::ResetGammaRamp(int bCalibrate)
{
    return HasDevice() ? Kx2KResetGammaRamp(m_uDevice, bCalibrate) : 0;
}

int iLSyGameWorld::SaveFrameBufferToFile(const char* pFileName)
{
    if (!HasDevice() || !pFileName)
        return 0;
    // A name that leads outside the folder is logged and refused before anything is written.
    if (!Pf::IsNameInsideFolder(pFileName))
    {
        debug_out.DisplayMsg(1, "ERROR", "SaveFrameBufferToFile() refused the name %s", pFileName);
        return 0;
    }
    return Kx2KSaveFrameBufferToFile(m_uDevice, pFileName);
}

int iLSyGameWorld::ShowCursor(int bShow)
{
    return HasDevice() ? Kx2KShowCursor(m_uDevice, bShow) : 0;
}

int iLSyGameWorld::UpdateCursorPosition(int iX, int iY)
{
    return HasDevice() ? Kx2KSetCursorPosition(m_uDevice, iX, iY) : 0;
}

int iLSyGameWorld::SetCursorProperty(int iHotX, int iHotY, uint32_t uSprite)
{
    iL2DSprite* pSprite = KxFindSprite(uSprite);
    // An id that finds no sprite gives 0 and leaves the cursor as it is.
    return HasDevice() && pSprite ? Kx2KSetCursor(m_uDevice, iHotX, iHotY, pSprite) : 0;
}

void iLSyGameWorld::SetMipmapFilter(int iFilter)
{
    if (HasDevice())
        Kx2KSetMipmapFilter(m_uDevice, iFilter);
}

void iLSyGameWorld::SetMipmapLODBias(float fBias)
{
    if (HasDevice())
        Kx2KSetMipmapLODBias(m_uDevice, fBias);
}

void iLSyGameWorld::SetFontCharSet(int iCharSet)
{
    // Any other value is ignored and the previous character set stays.
    if (iCharSet == FONT_BIG5 || iCharSet == FONT_GB || iCharSet == FONT_JIS)
        m_iFontCharSet = iCharSet;
}

uint32_t iLSyGameWorld::CreateViewport(int iX, int iY, int iWidth, int iHeight)
{
    if (!HasDevice())
        return 0;
    auto* pViewport = new iLSyViewport(this, iX, iY, iWidth, iHeight);
    Append(m_Viewports, pViewport);
    return KxRegisterViewport(pViewport);
}

void iLSyGameWorld::DeleteViewport(uint32_t uViewport)
{
    iLSyViewport* pViewport = KxFindViewport(uViewport);
    // Both tests are needed: the id may be unknown, or it may name a viewport of another world,
    // which TakeOut doesn't find here.
    if (!pViewport || !TakeOut(m_Viewports, pViewport))
        return;
    KxUnregisterViewport(pViewport);
    delete pViewport;
}

uint32_t iLSyGameWorld::GetDefaultViewport() const
{
    iLSyListNode* pHead = m_Viewports.GetHead();
    return pHead ? KxGetViewportID(static_cast<iLSyViewport*>(pHead->GetItem())) : 0;
}

// Fills pOut in list order, so overlapping viewports are all reported until iCapacity is reached;
// a null pOut gives 0.
int iLSyGameWorld::HitViewport(uint32_t* pOut, int iCapacity, int iX, int iY) const
{
    int iCount = 0;
    for (iLSyListNode* e = m_Viewports.GetHead(); e && pOut && iCount < iCapacity; e = e->GetNext())
    {
        auto* pViewport = static_cast<iLSyViewport*>(e->GetItem());
        int x = 0, y = 0, w = 0, h = 0;
        pViewport->GetPositionSize(&x, &y, &w, &h);
        // The borders count as outside: with x = 0 and w = 640, positions 1 to 639 hit while 0 and
        // 640 don't.
        if (iX > x && iX < x + w && iY > y && iY < y + h)
            pOut[iCount++] = KxGetViewportID(pViewport);
    }
    return iCount;
}

uint32_t iLSyGameWorld::CreateScene(int iRenderGroups)
{
    if (!HasDevice())
        return 0;
    // A value of 1 or more also becomes the world's setting, so CreateScene(4) followed by
    // CreateScene(0) gives both scenes 4 groups.
    if (iRenderGroups >= 1)
        m_iRenderGroups = iRenderGroups;
    auto* pScene = new iL3DScene(this, m_iRenderGroups);
    Append(m_Scenes, pScene);
    return KxRegisterScene(pScene);
}

void iLSyGameWorld::DeleteScene(uint32_t uScene)
{
    iL3DScene* pScene = KxFindScene(uScene);
    if (!pScene || !TakeOut(m_Scenes, pScene))
        return;
    KxUnregisterScene(pScene);
    delete pScene;
}

uint32_t iLSyGameWorld::GetDefaultScene() const
{
    iLSyListNode* pHead = m_Scenes.GetHead();
    return pHead ? KxGetSceneID(static_cast<iL3DScene*>(pHead->GetItem())) : 0;
}

uint32_t iLSyGameWorld::CreateScene2D()
{
    if (!HasDevice())
        return 0;
    auto* pScene = new iL2DScene(this);
    Append(m_Scenes2D, pScene);
    return KxRegisterScene2D(pScene);
}

void iLSyGameWorld::DeleteScene2D(uint32_t uScene2D)
{
    iL2DScene* pScene = KxFindScene2D(uScene2D);
    if (!pScene || !TakeOut(m_Scenes2D, pScene))
        return;
    KxUnregisterScene2D(pScene);
    delete pScene;
}

uint32_t iLSyGameWorld::GetDefaultScene2D() const
{
    iLSyListNode* pHead = m_Scenes2D.GetHead();
    return pHead ? KxGetScene2DID(static_cast<iL2DScene*>(pHead->GetItem())) : 0;
}

uint32_t iLSyGameWorld::CreateImage(int iWidth, int iHeight, int iPages, int bKeepVideo)
{
    auto* pImage = new iL2DImage;
    pImage->m_pWorld = this;
    pImage->CreateBlank(iWidth, iHeight, iPages, bKeepVideo);
    Append(m_Images, pImage);
    return KxRegisterImage(pImage);
}

uint32_t iLSyGameWorld::LoadImage(const char* pFile, int bKeepVideo)
{
    auto* pImage = new iL2DImage;
    pImage->m_pWorld = this;
    // The image isn't listed or registered yet, so a failed load needs nothing more than the
    // delete.
    if (!pImage->LoadFile(pFile, bKeepVideo))
    {
        delete pImage;
        return 0;
    }
    Append(m_Images, pImage);
    return KxRegisterImage(pImage);
}

void iLSyGameWorld::DeleteImage(uint32_t uImage)
{
    iL2DImage* pImage = KxFindImage(uImage);
    if (!pImage || !TakeOut(m_Images, pImage))
        return;
    KxUnregisterImage(pImage);
    delete pImage;
}

uint32_t iLSyGameWorld::CreateInput(void* pInstance)
{
    if (!HasDevice())
        return 0;
    // A world has one input object; a further call returns the existing id and ignores pInstance.
    if (m_pInput)
        return KxGetInputID(m_pInput);
    auto* pInput = new iLSyInput;
    // An id of 0 stands for a failed start as well as a failed registration, and both end in the
    // same clean-up.
    uint32_t uID = pInput->Initialize(m_pWindow, pInstance) ? KxRegisterInput(pInput) : 0;
    if (!uID)
    {
        delete pInput;
        return 0;
    }
    m_pInput = pInput;
    return uID;
}

void iLSyGameWorld::DeleteInput(uint32_t uInput)
{
    // The id has to lead to this world's own input object, so 0, stale ids and those of other
    // worlds do nothing.
    if (!m_pInput || KxFindInput(uInput) != m_pInput)
        return;
    KxUnregisterInput(m_pInput);
    delete m_pInput;
    m_pInput = nullptr;
}

void iLSyGameWorld::SetFolder(KxWorldFolder folder, const char* pPath)
{
    if (folder < 0 || folder >= KX_FOLDER_COUNT || !pPath)
        return;
    // A text longer than the field is cut at 127 characters, never written past it.
    std::strncpy(m_aszFolders[folder], pPath, kFolderSize - 1);
    // strncpy writes no terminator when the text fills all the places it was given, so the last
    // byte is set here.
    m_aszFolders[folder][kFolderSize - 1] = '\0';
}

// An index out of range gives an empty string rather than null, so the result can go straight to
// code expecting text.
const char* iLSyGameWorld::GetFolder(KxWorldFolder folder) const
{
    return folder >= 0 && folder < KX_FOLDER_COUNT ? m_aszFolders[folder] : "";
}


uint32_t iLSyGameWorld::CreateAudio(int iKind)
{
    // Tests the initialised flag and not the sound device, so sounds can be created in a world
    // without sound.
    if (!m_bInitialized)
        return 0;
    auto* pAudio = new iLSyAudio(this);
    // Any non-zero kind is stored as 1. The new sound has no slot until Load or Clone gives it
    // one.
    pAudio->Set3D(iKind != 0 ? 1 : 0);
    Append(m_Audio, pAudio);
    return KxRegisterAudio(pAudio);
}

void iLSyGameWorld::DeleteAudio(uint32_t uAudio)
{
    iLSyAudio* pAudio = KxFindAudio(uAudio);
    if (!pAudio || !TakeOut(m_Audio, pAudio))
        return;
    // Has to precede the delete, as the sound's destructor leaves its device slot alone.
    pAudio->Release();
    KxUnregisterAudio(pAudio);
    delete pAudio;
}

uint32_t iLSyGameWorld::OpenMedia(const char* pFileName, int iX, int iY, int iWidth, int iHeight)
{
    if (!HasDevice() || !pFileName)
        return 0;
    std::string sFolder, sName, sExt, sFound;
    KxSplitPath(pFileName, &sFolder, &sName, &sExt);
    // The search comes before the object is made, so a missing file returns 0 with nothing to
    // undo.
    if (!KxFindFile(sFound, sFolder.c_str(), sName.c_str(), sExt.c_str(), GetExtraPath(), GetMediaPath(), "mpg",
                    "avi", "mp3"))
        return 0;
    auto* pMedia = new iLSyMedia(m_pWindow);
    pMedia->Open(sFound.c_str());
    pMedia->SetDrawRectangle(iX, iY, iWidth, iHeight);
    Append(m_Media, pMedia);
    return KxRegisterMedia(pMedia);
}

void iLSyGameWorld::CloseMedia(uint32_t uMedia)
{
    iLSyMedia* pMedia = KxFindMedia(uMedia);
    if (!pMedia || !TakeOut(m_Media, pMedia))
        return;
    KxUnregisterMedia(pMedia);
    delete pMedia;
}

uint32_t iLSyGameWorld::CreateNetSocket()
{
    auto* pSocket = new iLSyNetSocket;
    Append(m_Sockets, pSocket);
    return KxRegisterNetSocket(pSocket);
}

// For a socket missing from this world's list TakeOut fails and IsAccepted decides, so one that
// another world created stays unless it was accepted.
void iLSyGameWorld::DeleteNetSocket(uint32_t uSocket)
{
    iLSyNetSocket* pSocket = KxFindNetSocket(uSocket);
    // An accepted socket belongs to no world; any world may delete it, else it could never go.
    if (!pSocket || (!TakeOut(m_Sockets, pSocket) && !pSocket->IsAccepted()))
        return;
    KxUnregisterNetSocket(pSocket);
    delete pSocket;
}
