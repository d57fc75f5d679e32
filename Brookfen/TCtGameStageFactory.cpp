/*
 * Creates the objects a game stage is made of and supplies the scene object through which the
 * stage reaches the 3D world. Callers fetch the current factory with GetGameStageFactory, and
 * SetGameStageFactory can put another one in its place. The create methods return newly allocated
 * objects and keep no pointer to them, so ownership passes to the caller. The scene methods either
 * do nothing, return a fixed answer, or look up universe, world or scene 0 afresh on each call and
 * cope with its absence.
 */
#include "Brookfen/TCtGameStageFactory.h"

#include "Brookfen/Qm_GroupSystemCT.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/TCt3DControl.h"
#include "Brookfen/TCtAiTalkSystem.h"
#include "Brookfen/TCtAutoTip.h"
#include "Brookfen/TCtChatSystem.h"
#include "Brookfen/TCtClient.h"
#include "Brookfen/TCtEventSystem.h"
#include "Brookfen/TCtFactionSystem.h"
#include "Brookfen/TCtFightingSystem.h"
#include "Brookfen/TCtFortuneSystem.h"
#include "Brookfen/TCtGMToolSystem.h"
#include "Brookfen/TCtGameUiSystem.h"
#include "Brookfen/TCtGmCommandSystem.h"
#include "Brookfen/TCtGroupSystem.h"
#include "Brookfen/TCtGuildSystem.h"
#include "Brookfen/TCtHouseSystem.h"
#include "Brookfen/TCtIMSystem.h"
#include "Brookfen/TCtItemSystem.h"
#include "Brookfen/TCtMarketSystem.h"
#include "Brookfen/TCtMonsterSystem.h"
#include "Brookfen/TCtNGuildSystem.h"
#include "Brookfen/TCtNPCSystem.h"
#include "Brookfen/TCtNewPlayerTipSystem.h"
#include "Brookfen/TCtPKSystem.h"
#include "Brookfen/TCtPayBankSystem.h"
#include "Brookfen/TCtPetSystem.h"
#include "Brookfen/TCtPlayerSystem.h"
#include "Brookfen/TCtSkillSystem.h"
#include "Brookfen/TCtTradeSystem.h"
#include "Brookfen/TPathFindDataManager.h"
#include "Brookfen/TScSyncObj.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "Brookfen/TCtCreature.h"
#include "KLib/3D/G3DUniverse.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnGameWorld.h"

// Puts new in front of expr, so expr has to be written as a constructor call. This is a macro
// because __FILE__ and __LINE__ must expand where the object is created; in a function they would
// name the same place for every object. The text is only a label and has no effect on what is
// built.
#define QM_CHECK_NEW(expr, text) GUtCheckNewPtr(new expr, text, __FILE__, __LINE__)

// ---------------------------------------------------------------------------------------------------------
// Until the scene layer's universe, dominator and audio centre are in, the stage's scene draws only
// the UI and loads every scene.

TCtGameScene::~TCtGameScene() = default;

void TCtGameScene::GetMaxTextureSize(int& iWidth, int& iHeight)
{
    // Zeroed first, so the caller has defined values even if the engine call writes nothing.
    iWidth = 0;
    iHeight = 0;
    GUiSystem::GetGameWorld().GetMaxTextureSize(&iHeight, &iWidth);
}

void TCtGameScene::SetParticleFactor(float) {}
void TCtGameScene::CreateUniverse(int, int) {}
BOOL TCtGameScene::LoadSPS(const GUtString&, int, const GUtString&)
{
    // Reports success without loading anything, so a caller that checks the result carries on as
    // if the scene were there.
    return TRUE;
}
void TCtGameScene::ApplySceneSettings(int, int) {}
int TCtGameScene::AddShadowImage(float, float, float, float, const GUtString&, int, int)
{
    // No image is added, so there is no valid index to return.
    return -1;
}
void TCtGameScene::AttachSoundListener() {}
void TCtGameScene::ClearSoundListener() {}
void TCtGameScene::GetSPSBound(float* pBound)
{
    // The caller's array must hold at least four floats. All are set to zero, which describes an
    // empty bound rather than leaving stale values.
    for (int i = 0; i < 4; ++i)
        pBound[i] = 0.0f;
}
void TCtGameScene::InitialSwitch(const GMhVector&, float) {}
void TCtGameScene::BSPSwitch(const GMhVector&, const GMhVector*) {}
BOOL TCtGameScene::GetCameraFacing(GMhVector&)
{
    // The vector is left as it was, so the caller may use it only after a TRUE result.
    return FALSE;
}
void TCtGameScene::ControlProcess(int) {}
void TCtGameScene::RenderPreProcess() {}
void TCtGameScene::AnimationProcess(int) {}
void TCtGameScene::Set3DMasterVolume(float) {}
void TCtGameScene::Render3DGameWorld() {}
void TCtGameScene::DeleteUniverse() {}

BOOL TCtGameScene::IsUniverseShown()
{
    // The universe is looked up on each call instead of being cached, so the answer stays right
    // after it is deleted or replaced. A missing universe counts as not shown.
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(0, FALSE);
    return pUniverse && pUniverse->IsShow() ? TRUE : FALSE;
}

void TCtGameScene::HideUniverse()
{
    // Hides the universe first and then its spaces one by one. Without a universe nothing is
    // changed, the spaces included.
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(0, FALSE);
    if (!pUniverse)
        return;
    pUniverse->Show(FALSE);
    // The total is read again on every pass, and the loop stops at 1024 whatever the total is.
    // With 3 spaces it visits indexes 0 to 2. An index that yields no space is skipped.
    for (int i = 0; i < MSnDominator::TotalSpace(0) && i < 1024; ++i)
        if (MSnSpace* pSpace = MSnDominator::GetSpace(0, i))
            pSpace->Show(FALSE);
}

void TCtGameScene::ReInitialSwitch(TCtCreature* pCreature)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(0, FALSE);
    // Both are needed: the creature provides the position and facing, the universe does the
    // switching. If either is missing the call has no effect.
    if (pUniverse && pCreature)
        pUniverse->ReInitialSwitch(pCreature->Position(), pCreature->Face());
}

BOOL TCtGameScene::GetCreatureSpace(TCtCreature* pCreature, GUtString& sSceneName, float* pfMatrix12)
{
    // A null creature and a creature outside any space end the same way, with FALSE and both
    // outputs untouched.
    MSnSpace* pSpace = pCreature ? pCreature->QueryAncestorSpace() : nullptr;
    if (!pSpace)
        return FALSE;
    sSceneName = pSpace->GetSceneName();
    const float* pM = pSpace->GM();
    // Copies the first 12 floats of the space's matrix, so pfMatrix12 must have room for 12. The
    // caller gets its own copy and does not depend on the space staying alive.
    for (int i = 0; i < 12; ++i)
        pfMatrix12[i] = pM[i];
    return TRUE;
}

uint32_t TCtGameScene::GetSceneID()
{
    // Goes from world slot 0 to its scene 0, checking each step. A result of 0 means that one of
    // them does not exist.
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    G3DScene* pScene = pWorld ? pWorld->FindScene(0) : nullptr;
    return pScene ? pScene->GetSceneID() : 0;
}

int TCtGameScene::SaveFrameToFile(const GUtString& sFile)
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    // A world object can exist while its engine ID is still 0, so both are checked before its
    // handle is used. In either case 0 is returned and no file is written.
    if (!pWorld || !pWorld->GetGameWorldID())
        return 0;
    return pWorld->GetHandle().SaveFrameBufferToFile(sFile.c_str());
}
void TCtGameScene::SetMP3(int) {}
void TCtGameScene::ApplySoundSwitches() {}
void TCtGameScene::ClearSounds() {}

void TCtGameScene::Render2DGameWorld(BOOL bClear)
{
    // Drawing goes through the static UI system, so it works without a universe.
    GUiSystem::Render2DGameWorld(bClear);
}

void TCtGameScene::SwapBuffers()
{
    GUiSystem::GetGameWorld().SwapBuffers();
}

// ---------------------------------------------------------------------------------------------------------

TCtGameStageFactory::~TCtGameStageFactory() = default;

TCtGameUiSystem* TCtGameStageFactory::CreateUiSystem(TCtGameStage* pStage, int iWidth, int iHeight)
{
    // The stage passes itself in, so the UI system is tied to the stage that asked for it.
    return QM_CHECK_NEW(TCtGameUiSystem(pStage, iWidth, iHeight), "TCtGameUiSystem(this, width, height)");
}

TScSyncObjUpdater* TCtGameStageFactory::CreateSyncUpdater(TCtClient* p)
{
    return QM_CHECK_NEW(TScSyncObjUpdater(p, 15, 2), "TScSyncObjUpdater(GetClient(), 15, 2)");
}

TCtItemSystem* TCtGameStageFactory::CreateItemSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtItemSystem(p), "TCtItemSystem(GetClient())");
}
TCtFightingSystem* TCtGameStageFactory::CreateFightingSystem(TCtClient* p)
{
    // TCtFightingSystem calls Enable in OnInitialize and not in its constructor, so the caller
    // still has to initialize the returned object. The event and fortune systems below work the
    // same way.
    return QM_CHECK_NEW(TCtFightingSystem(p), "TCtFightingSystem(GetClient())");
}
TCtPlayerSystem* TCtGameStageFactory::CreatePlayerSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtPlayerSystem(p), "TCtPlayerSystem(GetClient())");
}
TCtMonsterSystem* TCtGameStageFactory::CreateMonsterSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtMonsterSystem(p), "TCtMonsterSystem(GetClient())");
}
TCtNPCSystem* TCtGameStageFactory::CreateNPCSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtNPCSystem(p), "TCtNPCSystem(GetClient())");
}
TCtPetSystem* TCtGameStageFactory::CreatePetSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtPetSystem(p), "TCtPetSystem(GetClient())");
}
TCtChatSystem* TCtGameStageFactory::CreateChatSystem(TCtClient* p, TCtChatHost* pHost)
{
    // Besides the client this system gets a host, an interface through which it is given access to
    // its surroundings. The caller must supply both.
    return QM_CHECK_NEW(TCtChatSystem(p, pHost), "TCtChatSystem(GetClient())");
}
TCtIMSystem* TCtGameStageFactory::CreateIMSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtIMSystem(p), "TCtIMSystem(GetClient())");
}
TCtAiTalkSystem* TCtGameStageFactory::CreateAiTalkSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtAiTalkSystem(p), "TCtAiTalkSystem(GetClient())");
}
TCtGmCommandSystem* TCtGameStageFactory::CreateGmCommandSystem(TCtClient* p, TCtGmHost* pHost)
{
    return QM_CHECK_NEW(TCtGmCommandSystem(p, pHost), "TCtGmCommandSystem(GetClient())");
}
TCtGuildSystem* TCtGameStageFactory::CreateGuildSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtGuildSystem(p), "TCtGuildSystem(GetClient())");
}
TCtNGuildSystem* TCtGameStageFactory::CreateNGuildSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtNGuildSystem(p), "TCtNGuildSystem(GetClient())");
}
TCtFactionSystem* TCtGameStageFactory::CreateFactionSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtFactionSystem(p), "TCtFactionSystem(GetClient())");
}
TCtSkillSystem* TCtGameStageFactory::CreateSkillSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtSkillSystem(p), "TCtSkillSystem(GetClient())");
}
TCtTradeSystem* TCtGameStageFactory::CreateTradeSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtTradeSystem(p), "TCtTradeSystem(GetClient())");
}
TCtGroupSystem* TCtGameStageFactory::CreateGroupSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtGroupSystem(p), "TCtGroupSystem(GetClient())");
}
TCtGMToolSystem* TCtGameStageFactory::CreateGMToolSystem(TCtClient* p, TCtGMToolHost* pHost)
{
    return QM_CHECK_NEW(TCtGMToolSystem(p, pHost), "TCtGMToolSystem(GetClient())");
}
TCtPKSystem* TCtGameStageFactory::CreatePKSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtPKSystem(p), "TCtPKSystem(GetClient())");
}
TCtMarketSystem* TCtGameStageFactory::CreateMarketSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtMarketSystem(p), "TCtMarketSystem(GetClient())");
}
Quest::TCtQuestSystem* TCtGameStageFactory::CreateQuestSystem(TCtClient* p)
{
    return QM_CHECK_NEW(Quest::TCtQuestSystem(p), "Quest::TCtQuestSystem(GetClient())");
}
TCtEventSystem* TCtGameStageFactory::CreateEventSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtEventSystem(p), "TCtEventSystem(GetClient())");
}
TCtNewPlayerTipSystem* TCtGameStageFactory::CreateNewPlayerTipSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtNewPlayerTipSystem(p), "TCtNewPlayerTipSystem(GetClient())");
}
Qm::CGroupSystemCT* TCtGameStageFactory::CreateRecruitGroupSystem(TCtClient* p)
{
    return QM_CHECK_NEW(Qm::CGroupSystemCT(p), "Qm::CGroupSystemCT(GetClient())");
}
TCtPayBankSystem* TCtGameStageFactory::CreatePayBankSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtPayBankSystem(p), "TCtPayBankSystem(GetClient())");
}
TCtFortuneSystem* TCtGameStageFactory::CreateFortuneSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtFortuneSystem(p), "TCtFortuneSystem(GetClient())");
}
TPathFindDataManager* TCtGameStageFactory::CreatePathFindDataManager()
{
    // Takes no client, so it can be created independently of the network systems.
    return QM_CHECK_NEW(TPathFindDataManager(), "TPathFindDataManager");
}
TCt3DControl* TCtGameStageFactory::Create3DControl(int iWidth, int iHeight)
{
    return QM_CHECK_NEW(TCt3DControl(iWidth, iHeight), "TCt3DControl(g_iResolutionX, g_iResolutionY)");
}
TCtHouseSystem* TCtGameStageFactory::CreateHouseSystem(TCtClient* p)
{
    return QM_CHECK_NEW(TCtHouseSystem(p), "TCtHouseSystem(GetClient())");
}
TCtAutoTip* TCtGameStageFactory::CreateAutoTip(TCtPlayerSystem* pPlayers, TCtClientStageHooks* pStage)
{
    // The player system is an argument here, so a caller that wants the tips to use the stage's
    // own one must create that first.
    return QM_CHECK_NEW(TCtAutoTip(pPlayers, pStage), "TCtAutoTip");
}
TCtGameScene* TCtGameStageFactory::CreateScene()
{
    // The object built is a TCtGameScene; the label names a universe, but none is created here.
    return QM_CHECK_NEW(TCtGameScene(), "MSnUniverse(0, 0, 0, 0, 10)");
}

namespace
{
// Both objects have static storage, and the pointer starts with the address of the default
// factory, so GetGameStageFactory has something to return even if nobody ever sets a factory.
TCtGameStageFactory s_DefaultFactory;
TCtGameStageFactory* s_pFactory = &s_DefaultFactory;
} // namespace

void SetGameStageFactory(TCtGameStageFactory* pFactory)
{
    // Null restores the default, which keeps s_pFactory from ever being null. Only the pointer is
    // stored and nothing is deleted, so the caller keeps ownership and must keep its factory alive
    // until another one is set.
    s_pFactory = pFactory ? pFactory : &s_DefaultFactory;
}

TCtGameStageFactory& GetGameStageFactory()
{
    // The dereference needs no check because of the rule kept in SetGameStageFactory. A reference
    // obtained earlier keeps naming the old factory after a change.
    return *s_pFactory;
}
