/*
 * Gives each check, check implementation and reward class a number, so that an integer key is
 * enough to create the right object. Each constructor fills its own factory when the singleton is
 * first asked for, and each destructor empties it again. ReleaseQuestFactories drops all three
 * singletons together.
 */
#include "Brookfen/Quest/CQuestFactories.h"

#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtCheck.h"
#include "Brookfen/Quest/CCtReward.h"

namespace Quest
{

// A taken key is refused by Register and the result is not looked at here, so a number used twice
// would silently keep the first class.
CCtCheckFactory::CCtCheckFactory()
{
    Register<CCtPlayerLevelCheck>(0);
    Register<CCtRobotLevelCheck>(1);
    Register<CCtGuildLevelCheck>(2);
    Register<CCtPlayerJobCheck>(3);
    Register<CCtQuestAchievementCheck>(4);
    Register<CCtMonsterKillCheck>(5);
    Register<CCtItemCountCheck>(6);
    Register<CCtPlayerActiveTriggerCheck>(7);
    Register<CCtPlayerTalkToNPCCheck>(8);
    Register<CCtCountDownCheck>(9);
    Register<CCtPlayerHPCheck>(10);
    Register<CCtPlayerOfflineCheck>(11);
    Register<CCtTimerCheck>(12);
    Register<CCtFormCheck>(13);
    Register<CCtAttrCheck>(14);
    Register<CCtSexCheck>(15);
    Register<CCtCountryCheck>(16);
    Register<CCtFameCheck>(17);
    Register<CCtExclusionItemCount>(18);
}

CCtCheckFactory::~CCtCheckFactory()
{
    // An absent key only makes Unregister return false, so a gap in the numbering does no harm
    // here.
    for (int iKey = 0; iKey < kKeyCount; ++iKey)
        Unregister(iKey);
}

// The numbers run parallel to CCtCheckFactory: key 5 gives CCtMonsterKillCheck there and
// CMonsterKillCheck here. Renumbering one list alone breaks that pairing.
CCheckImplFactory::CCheckImplFactory()
{
    Register<CPlayerLevelCheck>(0);
    Register<CRobotLevelCheck>(1);
    Register<CGuildLevelCheck>(2);
    Register<CPlayerJobCheck>(3);
    Register<CQuestAchievementCheck>(4);
    Register<CMonsterKillCheck>(5);
    Register<CItemCountCheck>(6);
    Register<CPlayerActiveTriggerCheck>(7);
    Register<CPlayerTalkToNPCCheck>(8);
    Register<CCountDownCheck>(9);
    Register<CPlayerHPCheck>(10);
    Register<CPlayerOfflineCheck>(11);
    Register<CTimerCheck>(12);
    Register<CFormCheck>(13);
    Register<CAttrCheck>(14);
    Register<CSexCheck>(15);
    Register<CCountryCheck>(16);
    Register<CFameCheck>(17);
    Register<CExclusiveItemCountCheck>(18);
}

CCheckImplFactory::~CCheckImplFactory()
{
    for (int iKey = 0; iKey < kKeyCount; ++iKey)
        Unregister(iKey);
}

// Rewards have their own numbering, unrelated to the checks: 0 is an item reward here but a player
// level check above.
CCtRewardFactory::CCtRewardFactory()
{
    Register<CCtItemReward>(0);
    Register<CCtPlayerExpReward>(1);
    Register<CCtRobotExpReward>(2);
    Register<CCtSkillReward>(3);
    Register<CCtMoneyReward>(4);
    Register<CCtJobReward>(5);
    Register<CCtApReward>(6);
    Register<CCtLvLimitBreakReward>(7);
}

CCtRewardFactory::~CCtRewardFactory()
{
    for (int iKey = 0; iKey < kKeyCount; ++iKey)
        Unregister(iKey);
}

// A factory that was never made is simply skipped, since deleting a null pointer does nothing.
void ReleaseQuestFactories()
{
    CCheckImplFactory::Release();
    CCtCheckFactory::Release();
    CCtRewardFactory::Release();
}

} // namespace Quest
