// The game stage's scene: the universe of slot 0 with its scene file, the dominator's per-frame steps,
// the effect runtime's listener, the audio centre, and the frame that the game world presents.
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "KLib/3D/G3DSFXSystem.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnEnvStamp.h"
#include "WLib/MSnUniverse.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/world/LFnGameWorld.h"

namespace
{
// The universe of the scene that created one last, kept outside the class so that Universe() and
// ActiveCamera() work without a scene object.
MSnUniverse* s_pUniverse = nullptr;

const char kScenePath[] = ".\\Data\\Scene\\";
const float kRenderDistance = 520.0f;
const float kNoon = 12.0f;

// Display switches of the common data that the audio centre follows.
enum
{
    SE_SWITCH = 0,
    BGM_SWITCH = 1,
};

// Gives null once the universe is gone, so the callers below never ask for a camera of a deleted
// universe.
MSnCamera* ActiveCamera()
{
    return s_pUniverse ? MSnCamera::ActiveCamera(0, 0) : nullptr;
}
} // namespace

TCtGameScene::~TCtGameScene()
{
    DeleteUniverse();
}

MSnUniverse* TCtGameScene::Universe()
{
    return s_pUniverse;
}

void TCtGameScene::GetMaxTextureSize(int& iWidth, int& iHeight)
{
    // Zeroed first, so the caller gets 0 by 0 if the call below fills nothing in.
    iWidth = 0;
    iHeight = 0;
    GUiSystem::GetGameWorld().GetMaxTextureSize(&iHeight, &iWidth);
}

// The effect runtime keeps no particle factor of its own: effects are built at their files' sizes.
void TCtGameScene::SetParticleFactor(float) {}

void TCtGameScene::CreateUniverse(int iShadowWidth, int iShadowHeight)
{
    // A scene holds one universe at a time, and slot 0 has to be free before the new one is made.
    DeleteUniverse();
    if (!MSnDominator::IsInitialized())
        MSnDominator::Initialize();
    // A universe an earlier stage parked in the common data gives its slot to this one.
    if (MSnDominator::HasUniverse(0) && g_pCommonData && g_pCommonData->m_pUniverse == MSnDominator::GetUniverse(0))
        delete g_pCommonData->TakeUniverse();
    m_pUniverse = new MSnUniverse(0, 0, 0, 0, 10);
    // Published at once, since ActiveCamera() gives null until this pointer is set.
    s_pUniverse = m_pUniverse;
    m_pUniverse->EnableControlProcess(FALSE);
    m_pUniverse->GxICreateShadowMap(iShadowWidth, iShadowHeight);
    m_pUniverse->SetSPSPath(kScenePath);
    // The 3D sounds start muted; the stage raises the volume to 1 when its loading is finished.
    m_pUniverse->Set3DMasterVolume(0.0f);
    // A new universe has no previous viewpoint, so the next BSPSwitch must not use the last point
    // of the old one.
    m_bSwitched = FALSE;
}

BOOL TCtGameScene::LoadSPS(const GUtString& sScene, int iOption, const GUtString& sSecondary)
{
    if (!m_pUniverse)
        return FALSE;
    return m_pUniverse->LoadSPS(sScene.c_str(), iOption, iOption, TRUE, TRUE, sSecondary.c_str()) ? TRUE : FALSE;
}

void TCtGameScene::ApplySceneSettings(int iShadow, int iPerfType)
{
    if (!m_pUniverse)
        return;
    m_pUniverse->MaxDistanceRender(kRenderDistance);
    m_pUniverse->RealTimeShadowMode(iShadow);
    m_pUniverse->SetSceneEnvironmentLighting(MSnEnvStamp(kNoon, -1));
    if (iPerfType > 0)
        m_pUniverse->SetChangeWeatherPeriod(1);
    m_pUniverse->Set3DAudioParams(2, 2, 16, 1.0f, 1.0f);
}

int TCtGameScene::AddShadowImage(float fX0, float fX1, float fY0, float fY1, const GUtString& sName, int iWidth,
                                 int iHeight)
{
    // The same -1 that the stage reads as "no such shadow image", so a missing universe is
    // reported the same way.
    if (!m_pUniverse)
        return -1;
    return m_pUniverse->ShadowMap().AddShadowImage(fX0, fX1, fY0, fY1, m_pUniverse->BottomHeight(),
                                                   m_pUniverse->TopHeight(), sName.c_str(), iWidth, iHeight, 0);
}

void TCtGameScene::AttachSoundListener()
{
    MSnCamera* pCamera = ActiveCamera();
    // The listener is the active camera's node, so this has an effect only after the universe and
    // its camera exist.
    if (pCamera && pCamera->CameraNode())
        SetEffectListener(static_cast<int>(pCamera->CameraNode()));
}

void TCtGameScene::ClearSoundListener()
{
    SetEffectListener(0);
}

void TCtGameScene::GetSPSBound(float* pBound)
{
    // Four values in the order minimum x, maximum x, minimum y, maximum y, as the stage reads
    // them; all are 0 without a universe.
    for (int i = 0; i < 4; ++i)
        pBound[i] = m_pUniverse ? m_pUniverse->GetBoundingBox()[i] : 0.0f;
}

void TCtGameScene::InitialSwitch(const GMhVector& position, float fFacing)
{
    if (!m_pUniverse)
        return;
    // The stage's facing is an angle the switch has no use for outside first-person mode.
    (void)fFacing;
    const float faPoint[3] = {position.x, position.y, position.z};
    m_pUniverse->InitialSwitch(faPoint, nullptr);
    // Remembered as the starting point of the next BSPSwitch, which works on the move from the
    // last point to the new one.
    for (int i = 0; i < 3; ++i)
        m_faLastPoint[i] = faPoint[i];
    m_bSwitched = TRUE;
}

void TCtGameScene::BSPSwitch(const GMhVector& position, const GMhVector* pFacing)
{
    if (!m_pUniverse)
        return;
    const float faPoint[3] = {position.x, position.y, position.z};
    float faFacing[3] = {0.0f, 0.0f, 0.0f};
    if (pFacing)
    {
        faFacing[0] = pFacing->x;
        faFacing[1] = pFacing->y;
        faFacing[2] = pFacing->z;
    }
    // Without an earlier switch the new point also serves as the last one, a move of zero length,
    // so a stale point is not used. A null facing is passed on as null, not as a zero vector.
    m_pUniverse->BSPSwitch(faPoint, m_bSwitched ? m_faLastPoint : faPoint, pFacing ? faFacing : nullptr);
    for (int i = 0; i < 3; ++i)
        m_faLastPoint[i] = faPoint[i];
    m_bSwitched = TRUE;
}

BOOL TCtGameScene::GetCameraFacing(GMhVector& facing)
{
    MSnCamera* pCamera = ActiveCamera();
    // On FALSE the facing is left untouched, and the stage then switches without a direction.
    if (!pCamera || !pCamera->MxCameraNode())
        return FALSE;
    const float* pfFace = pCamera->Face();
    facing = GMhVector(pfFace[0], pfFace[1], pfFace[2]);
    return TRUE;
}

void TCtGameScene::ControlProcess(int iSteps)
{
    if (m_pUniverse)
        MSnDominator::ControlProcess(iSteps);
}

void TCtGameScene::RenderPreProcess()
{
    if (m_pUniverse)
        MSnDominator::RenderPreProcess(0);
}

void TCtGameScene::AnimationProcess(int iSteps)
{
    if (!m_pUniverse)
        return;
    // The universe is animated before the effects, so the effects are updated with the camera node
    // as this frame leaves it.
    MSnDominator::AnimationProcess(iSteps);
    MSnCamera* pCamera = ActiveCamera();
    if (pCamera && pCamera->CameraNode())
        G3DSFXSystem::UpdateFrame(pCamera->CameraNode());
}

void TCtGameScene::Set3DMasterVolume(float fVolume)
{
    if (m_pUniverse)
        m_pUniverse->Set3DMasterVolume(fVolume);
}

void TCtGameScene::Render3DGameWorld()
{
    if (m_pUniverse)
        m_pUniverse->Render3DGameWorld(0, TRUE, TRUE);
}

void TCtGameScene::DeleteUniverse()
{
    if (!m_pUniverse)
        return;
    // Only the scene that published the pointer withdraws it; deleting an older scene's universe
    // leaves a newer one's pointer in place.
    if (s_pUniverse == m_pUniverse)
        s_pUniverse = nullptr;
    delete m_pUniverse;
    m_pUniverse = nullptr;
    // Makes the next BSPSwitch start from its own point again.
    m_bSwitched = FALSE;
}

BOOL TCtGameScene::IsUniverseShown()
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(0, FALSE);
    return pUniverse && pUniverse->IsShow() ? TRUE : FALSE;
}

void TCtGameScene::HideUniverse()
{
    // Works on whatever universe the dominator holds in slot 0, which need not be one this class
    // created.
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(0, FALSE);
    if (!pUniverse)
        return;
    pUniverse->Show(FALSE);
    // The spaces have their own show state, so they are hidden one by one besides the universe, up
    // to the first 1024; empty places are skipped.
    for (int i = 0; i < MSnDominator::TotalSpace(0) && i < 1024; ++i)
        if (MSnSpace* pSpace = MSnDominator::GetSpace(0, i))
            pSpace->Show(FALSE);
}

void TCtGameScene::ReInitialSwitch(TCtCreature* pCreature)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(0, FALSE);
    if (pUniverse && pCreature)
        pUniverse->ReInitialSwitch(pCreature->Position(), pCreature->Face());
}

BOOL TCtGameScene::GetCreatureSpace(TCtCreature* pCreature, GUtString& sSceneName, float* pfMatrix12)
{
    // A creature that stands in no space gives FALSE and leaves both results untouched.
    MSnSpace* pSpace = pCreature ? pCreature->QueryAncestorSpace() : nullptr;
    if (!pSpace)
        return FALSE;
    sSceneName = pSpace->GetSceneName();
    const float* pM = pSpace->GM();
    // Copies twelve floats, so pfMatrix12 must have room for that many.
    for (int i = 0; i < 12; ++i)
        pfMatrix12[i] = pM[i];
    return TRUE;
}

uint32_t TCtGameScene::GetSceneID()
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    G3DScene* pScene = pWorld ? pWorld->FindScene(0) : nullptr;
    return pScene ? pScene->GetSceneID() : 0;
}

int TCtGameScene::SaveFrameToFile(const GUtString& sFile)
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    // A world without an id has no handle to use, so 0 is returned before GetHandle() is called.
    if (!pWorld || !pWorld->GetGameWorldID())
        return 0;
    return pWorld->GetHandle().SaveFrameBufferToFile(sFile.c_str());
}
void TCtGameScene::SetMP3(int iMusicID)
{
    // Only selects the music; it starts when ApplySoundSwitches turns the selection on.
    if (TCtAudioCenter* pAudio = GetAudioCenter())
        pAudio->SetMP3(iMusicID);
}

void TCtGameScene::ApplySoundSwitches()
{
    TCtAudioCenter* pAudio = GetAudioCenter();
    if (!pAudio || !g_pCommonData)
        return;
    // Starts the selected music or pauses it. PlayMP3 reads the same display switch again, so the
    // common data must hold the new setting before this call.
    pAudio->SwitchMP3(g_pCommonData->m_iaDisplaySwitch[BGM_SWITCH] != 0);
    // Reduced to exactly 1 or 0, because the audio centre compares its effect switch with 1 and
    // would take another non-zero value for off.
    pAudio->SetEffectSound(g_pCommonData->m_iaDisplaySwitch[SE_SWITCH] != 0 ? 1 : 0);
}

void TCtGameScene::ClearSounds()
{
    if (TCtAudioCenter* pAudio = GetAudioCenter())
        pAudio->ClearSounds(0);
}

void TCtGameScene::Render2DGameWorld(BOOL bClear)
{
    GUiSystem::Render2DGameWorld(bClear);
}

void TCtGameScene::SwapBuffers()
{
    GUiSystem::GetGameWorld().SwapBuffers();
}
