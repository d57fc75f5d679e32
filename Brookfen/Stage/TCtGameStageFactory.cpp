#include "Brookfen/Stage/TCtGameStageFactory.h"

#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Client/TCtAutoTip.h"
#include "Brookfen/Social/TCtChatSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Event/TCtEventSystem.h"
#include "Brookfen/Social/TCtFactionSystem.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Item/TCtFortuneSystem.h"
#include "Brookfen/Client/TCtGMToolSystem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtGmCommandSystem.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TCtMarketSystem.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Social/TCtNGuildSystem.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"
#include "Brookfen/Fight/TCtPKSystem.h"
#include "Brookfen/Item/TCtPayBankSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Stage/TPathFindDataManager.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

#define QM_CHECK_NEW(expr, text) GUtCheckNewPtr(new expr, text, __FILE__, __LINE__)

// ---------------------------------------------------------------------------------------------------------

TCtGameStageFactory::~TCtGameStageFactory() = default;

TCtGameUiSystem* TCtGameStageFactory::CreateUiSystem(TCtGameStage* pStage, int iWidth, int iHeight)
{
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
    return QM_CHECK_NEW(TCtAutoTip(pPlayers, pStage), "TCtAutoTip");
}
TCtGameScene* TCtGameStageFactory::CreateScene()
{
    return QM_CHECK_NEW(TCtGameScene(), "MSnUniverse(0, 0, 0, 0, 10)");
}

namespace
{
TCtGameStageFactory s_DefaultFactory;
TCtGameStageFactory* s_pFactory = &s_DefaultFactory;
} // namespace

void SetGameStageFactory(TCtGameStageFactory* pFactory)
{
    s_pFactory = pFactory ? pFactory : &s_DefaultFactory;
}

TCtGameStageFactory& GetGameStageFactory()
{
    return *s_pFactory;
}
