/*
 * Builds the real objects a game stage is made of and keeps track of which factory is currently
 * installed. Each maker returns the raw pointer of a checked new, and the factory keeps no record
 * of it, so releasing the object is up to the caller. Systems that need only the client get their
 * maker from a macro; those that also need a host, a size or another system are written out. All
 * makers are virtual, so a derived factory can replace single ones and inherit the rest. Callers
 * reach the makers through GetGameStageFactory, which gives the default factory until
 * SetGameStageFactory installs another.
 */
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

// The file and line are those of the place where the macro is used. The text is a separate
// argument that is only reported, so it has to be changed by hand when the expression changes.
#define QM_CHECK_NEW(expr, text) GUtCheckNewPtr(new expr, text, __FILE__, __LINE__)
// A maker of a system that takes the client alone; a failed allocation is reported with the expression.
#define TCT_CLIENT_SYSTEM_MAKER(Type, Name)                                                                     \
    Type* TCtGameStageFactory::Create##Name(TCtClient* p)                                                       \
    {                                                                                                           \
        return QM_CHECK_NEW(Type(p), #Type "(GetClient())");                                                    \
    }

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

// The second argument is pasted behind "Create" and must match a declaration in the header. This
// line defines CreateItemSystem, which returns a TCtItemSystem and reports
// "TCtItemSystem(GetClient())" on failure.
TCT_CLIENT_SYSTEM_MAKER(TCtItemSystem, ItemSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtFightingSystem, FightingSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtPlayerSystem, PlayerSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtMonsterSystem, MonsterSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtNPCSystem, NPCSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtPetSystem, PetSystem)
TCtChatSystem* TCtGameStageFactory::CreateChatSystem(TCtClient* p, TCtChatHost* pHost)
{
    return QM_CHECK_NEW(TCtChatSystem(p, pHost), "TCtChatSystem(GetClient())");
}
TCT_CLIENT_SYSTEM_MAKER(TCtIMSystem, IMSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtAiTalkSystem, AiTalkSystem)
TCtGmCommandSystem* TCtGameStageFactory::CreateGmCommandSystem(TCtClient* p, TCtGmHost* pHost)
{
    return QM_CHECK_NEW(TCtGmCommandSystem(p, pHost), "TCtGmCommandSystem(GetClient())");
}
TCT_CLIENT_SYSTEM_MAKER(TCtGuildSystem, GuildSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtNGuildSystem, NGuildSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtFactionSystem, FactionSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtSkillSystem, SkillSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtTradeSystem, TradeSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtGroupSystem, GroupSystem)
TCtGMToolSystem* TCtGameStageFactory::CreateGMToolSystem(TCtClient* p, TCtGMToolHost* pHost)
{
    return QM_CHECK_NEW(TCtGMToolSystem(p, pHost), "TCtGMToolSystem(GetClient())");
}
TCT_CLIENT_SYSTEM_MAKER(TCtPKSystem, PKSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtMarketSystem, MarketSystem)
TCT_CLIENT_SYSTEM_MAKER(Quest::TCtQuestSystem, QuestSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtEventSystem, EventSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtNewPlayerTipSystem, NewPlayerTipSystem)
TCT_CLIENT_SYSTEM_MAKER(Qm::CGroupSystemCT, RecruitGroupSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtPayBankSystem, PayBankSystem)
TCT_CLIENT_SYSTEM_MAKER(TCtFortuneSystem, FortuneSystem)
TPathFindDataManager* TCtGameStageFactory::CreatePathFindDataManager()
{
    return QM_CHECK_NEW(TPathFindDataManager(), "TPathFindDataManager");
}
TCt3DControl* TCtGameStageFactory::Create3DControl(int iWidth, int iHeight)
{
    // The size comes from the two arguments; the global names in the quotes are report text and
    // are not read here.
    return QM_CHECK_NEW(TCt3DControl(iWidth, iHeight), "TCt3DControl(g_iResolutionX, g_iResolutionY)");
}
TCT_CLIENT_SYSTEM_MAKER(TCtHouseSystem, HouseSystem)
TCtAutoTip* TCtGameStageFactory::CreateAutoTip(TCtPlayerSystem* pPlayers, TCtClientStageHooks* pStage)
{
    return QM_CHECK_NEW(TCtAutoTip(pPlayers, pStage), "TCtAutoTip");
}
TCtGameScene* TCtGameStageFactory::CreateScene()
{
    // The new scene has no universe yet: its pointer stays null until the scene is told to create
    // one.
    return QM_CHECK_NEW(TCtGameScene(), "MSnUniverse(0, 0, 0, 0, 10)");
}

namespace
{
// The default factory has static storage, so it can be put back at any time and is not deleted by
// anyone.
TCtGameStageFactory s_DefaultFactory;
TCtGameStageFactory* s_pFactory = &s_DefaultFactory;
} // namespace

// Only the pointer is stored. The caller still owns the factory and must keep it alive while it is
// installed and while a stage built with it exists; the factory it replaces is not deleted.
void SetGameStageFactory(TCtGameStageFactory* pFactory)
{
    s_pFactory = pFactory ? pFactory : &s_DefaultFactory;
}

// The reference is valid even before the first SetGameStageFactory call, because the pointer
// starts at the default and a null is swapped for the default when it is set.
TCtGameStageFactory& GetGameStageFactory()
{
    return *s_pFactory;
}
