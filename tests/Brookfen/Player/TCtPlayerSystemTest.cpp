// The player system without a stage: its screens, talk board and sends are recorded.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiView.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/SkillFixtures.h"
#include "Brookfen/Player/TPrMsg.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnTrigger.h"
#include "support/DebugLogFile.h"
#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "support/TickerFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Lines = std::vector<std::pair<std::string, int>>;

// Replaces the own player where a test must see what the system tells it. Each call is written
// down as text in the order it comes, so one comparison checks both the calls and their sequence.
// The two cool-down times are not recorded, only the skill id.
class RecMe : public TCtMe
{
  public:
    void SetSkillCoolDown(int iSkill, float, float) override { calls.push_back("skill " + std::to_string(iSkill)); }
    void UpdateSkillCoolDown() override { calls.push_back("update skills"); }
    void ChangePoseState(int iState, int, BOOL, BOOL) override { calls.push_back("pose " + std::to_string(iState)); }
    std::vector<std::string> calls;
};

// Cuts the player system off at its virtual hooks: talk lines and sends are stored, while screens,
// universe and monster system come from plain members that a test may fill. Left unset, these
// hooks answer null, so the tests also run the system's paths for a missing screen, space or
// monster system.
class TestPlayers : public TCtPlayerSystem
{
  public:
    TestPlayers() : TCtPlayerSystem(nullptr) {}
    void _AddMessage(const GUtString& s, int iType) override { lines.push_back({s.c_str(), iType}); }
    // Each send becomes one string that starts with the message's type id. A login code adds its
    // extra value, player id and code, as in "11400 0 100 4321", and a data request adds its
    // object id, as in "14226 100". TRUE tells the caller that the send worked.
    BOOL _Send(GUtMsg* p, GDsStub*) override
    {
        std::string s = std::to_string(p->GetTypeID());
        if (auto* pInfo = dynamic_cast<TPrMsgSendLoginCodeInfo*>(p))
            s += " " + std::to_string(pInfo->m_iExtra) + " " + std::to_string(pInfo->m_iOID) + " " +
                 std::to_string(pInfo->m_iLoginCode);
        if (auto* pData = dynamic_cast<TMegGetData*>(p))
            s += " " + std::to_string(pData->m_iOID);
        sent.push_back(s);
        return TRUE;
    }
    TCtGameStage* _GameStage() override { return nullptr; }
    TCtUiBase* _GetScreen(int iID) override
    {
        auto it = screens.find(iID);
        return it == screens.end() ? nullptr : it->second;
    }
    MSnSpace* _Universe() override { return pUniverse; }
    TCtMonsterSystem* _MonsterSystem() override { return pMonsters; }
    using TCtPlayerSystem::_IsAllPlayerDataReady;

    // Compares only the front of each recorded send, so a bare type id finds the message whatever
    // values follow it.
    int Count(const std::string& sPrefix) const
    {
        int n = 0;
        for (const std::string& s : sent)
            n += s.compare(0, sPrefix.size(), sPrefix) == 0 ? 1 : 0;
        return n;
    }

    Lines lines;
    std::vector<std::string> sent;
    std::map<int, TCtUiBase*> screens;
    TCtMonsterSystem* pMonsters = nullptr;
    MSnSpace* pUniverse = nullptr;
};

class PlayerSystemTest : public testing::Test
{
  protected:
    // All three ids lie well below 0x1000000, the bit that marks an appearance object's id. That
    // leaves the tests free to add the bit to them and get the other form of the same player.
    enum
    {
        kOwn = 100,
        kAnn = 200,
        kBob = 300,
    };

    // The common data pointer and the quit flag are globals, so their old values are kept here and
    // put back by the destructor. m_Players is a member and is therefore built before this body
    // runs and destroyed after the destructor's body: its own constructor and destructor see the
    // saved pointer, not m_Data.
    PlayerSystemTest() : m_pSaved(g_pCommonData), m_bQuit(g_bQuitRequested)
    {
        m_Data.m_iOID = kOwn;
        m_Data.m_iSessionKey = 4321;
        g_pCommonData = &m_Data;
        g_bQuitRequested = FALSE;
    }
    ~PlayerSystemTest() override
    {
        g_pCommonData = m_pSaved;
        g_bQuitRequested = m_bQuit;
    }

    // A result of 1 means that the system had a handler for the message. The message is passed by
    // plain reference because a handler may change it; the recast list, for one, comes back empty.
    template <class M> void Deliver(M& msg) { EXPECT_EQ(m_Players.HandleMsg(&msg, nullptr), 1); }
    void Create(int iOID)
    {
        TPrMsgCreatePlayer msg;
        msg.m_iOID = iOID;
        Deliver(msg);
    }
    // Only queues the ids. The avatars are built by a later Update, so a test needs Passes()
    // before GetPlayer() can find them, unlike Create(), which has its player ready on return.
    void BatchCreate(std::set<int> ids)
    {
        TPrMsgBatchCreateCreature msg;
        msg.m_setPlayer = std::move(ids);
        Deliver(msg);
    }
    // A plain id of another player is not destroyed here. The player is hidden and kept in a
    // cache, from which a new creation can bring it back.
    void BatchDelete(std::set<int> ids)
    {
        TPrMsgBatchDeleteCreature msg;
        msg.m_setPlayer = std::move(ids);
        Deliver(msg);
    }
    void LoginResult(int iResult)
    {
        TPrMsgSendLoginCodeRslt msg;
        msg.m_iResult = iResult;
        Deliver(msg);
    }
    // Steps in half-second passes.
    void Passes(int n)
    {
        // One Update(15) per pass, not a single Update(15 * n), because the tests depend on how
        // much work one pass does, such as letting a single stale player go.
        for (int i = 0; i < n; ++i)
            m_Players.Update(15);
    }

    TCtCommonData m_Data;
    TCtCommonData* m_pSaved;
    BOOL m_bQuit;
    TestPlayers m_Players;
};
} // namespace

TEST_F(PlayerSystemTest, TheFactoryHoldsTheReceivedMessagesAndTheRangeIsTheBlock)
{
    EXPECT_EQ(m_Players.GetMsgFactory().GetEntryCount(), 42);
    EXPECT_EQ(m_Players.GetFirstID(), 11387);
    EXPECT_EQ(m_Players.GetLastID(), 11515);
    // The delete-effect message reaches its own handler, and an id outside the map is not taken.
    Create(kOwn);
    // Bits 0110 without the mask 0100 leave 0010, which shows that the message got to the
    // delete-effect handler and not to its adding counterpart.
    m_Players.GetMe()->GetPersonalAttrObj()->m_iStateFlags = 0b0110;
    TPrMsgDelEffect del;
    del.m_iEffectMask = 0b0100;
    Deliver(del);
    EXPECT_EQ(m_Players.GetMe()->GetStateFlags(), 0b0010);
    TPrMsgChoiceRevive notMapped;
    EXPECT_EQ(m_Players.HandleMsg(&notMapped, nullptr), 0);
}

// Result 2 arms a resend that waits one step, goes out on the second and is then spent, so the
// third step adds nothing. Every round uses up one retry; when none is left, the next negative
// reply starts the countdown to quitting instead of another send.
TEST_F(PlayerSystemTest, ANegativeLoginCodeReplyResendsOnTheSecondStepFiveTimesThenQuits)
{
    for (int i = 0; i < 5; ++i)
    {
        m_Players.sent.clear();
        LoginResult(2);
        m_Players.ResendLoginCodeStep();
        EXPECT_TRUE(m_Players.sent.empty()) << i;
        m_Players.ResendLoginCodeStep();
        EXPECT_EQ(m_Players.sent, std::vector<std::string>({"11400 0 100 4321"})) << i;
        m_Players.ResendLoginCodeStep();
        EXPECT_EQ(m_Players.sent.size(), 1u);
    }
    EXPECT_EQ(m_Players.GetLoginCodeRetries(), 0);
    LoginResult(3);
    m_Players.ResendLoginCodeStep();
    m_Players.ResendLoginCodeStep();
    // The list was last cleared at the start of the fifth round, so the one entry found here is
    // that round's send. A sixth send would make the count 2.
    EXPECT_EQ(m_Players.Count("11400"), 1);
    EXPECT_EQ(m_Players.GetBackCountdown(), 5);
    // Four of the five steps leave one, so the flag must still be down; the next step brings the
    // countdown to zero and raises it.
    m_Players.Update(4);
    EXPECT_FALSE(g_bQuitRequested);
    m_Players.Update(1);
    EXPECT_TRUE(g_bQuitRequested);
}

TEST_F(PlayerSystemTest, ALoginCodeOutsideItsSixteenBitsIsNotSentAndTheEntryFailsWithItsMessage)
{
    // One value below zero and one just above 65535, the largest that sixteen bits can hold. Both
    // must be stopped before the send, each with a single talk line and a countdown of 5.
    for (int iCode : {-99, 65536})
    {
        m_Players.sent.clear();
        m_Players.lines.clear();
        m_Data.m_iSessionKey = iCode;
        // The retry after a "no code held" answer sends the code again.
        LoginResult(2);
        m_Players.ResendLoginCodeStep();
        m_Players.ResendLoginCodeStep();
        EXPECT_TRUE(m_Players.sent.empty()) << iCode;
        ASSERT_EQ(m_Players.lines.size(), 1u) << iCode;
        EXPECT_EQ(m_Players.lines[0].first, "Data Error, Please login again");
        EXPECT_EQ(m_Players.GetBackCountdown(), 5);
    }
    // The upper edge is still a valid code. The countdown armed by the refused codes does not get
    // in the way, since it runs only in Update and nothing calls that here.
    m_Data.m_iSessionKey = 65535;
    LoginResult(2);
    m_Players.ResendLoginCodeStep();
    m_Players.ResendLoginCodeStep();
    EXPECT_EQ(m_Players.sent, std::vector<std::string>({"11400 0 100 65535"}));
}

// The shorter wait wins: 5 less 2 steps leaves 3, and neither login result puts it back up to 5.
// Otherwise repeated replies could put off the quit again and again.
TEST_F(PlayerSystemTest, ArmingTheBackCountdownNeverLengthensIt)
{
    m_Players.ArmBackCountdown(5);
    m_Players.Update(2);
    EXPECT_EQ(m_Players.GetBackCountdown(), 3);
    LoginResult(1);
    EXPECT_EQ(m_Players.GetBackCountdown(), 3);
    LoginResult(0);
    EXPECT_EQ(m_Players.GetBackCountdown(), 3);
}

// The id equal to the common data's m_iOID makes the own player. It asks for its personal data
// with its id (14226) and for the login bonus (11463), in that order.
TEST_F(PlayerSystemTest, TheOwnPlayerAsksItsDataAndTheLoginBonusOncePerRun)
{
    Create(kOwn);
    ASSERT_NE(m_Players.GetMe(), nullptr);
    EXPECT_EQ(m_Players.GetMe()->GetOID(), kOwn);
    EXPECT_EQ(m_Players.GetPlayer(kOwn), m_Players.GetMe());
    EXPECT_EQ(m_Players.sent, std::vector<std::string>({"14226 100", "11463"}));
    // A second own player in the same run (the next region) asks its data only.
    TestPlayers next;
    // Deliver() speaks only to m_Players, so the message goes to the second system directly. That
    // system is new but works over the same common data, and it leaves out 11463: the note that
    // the bonus was asked for must outlast a single player system.
    TPrMsgCreatePlayer msg;
    msg.m_iOID = kOwn;
    next.HandleMsg(&msg, nullptr);
    EXPECT_EQ(next.sent, std::vector<std::string>({"14226 100"}));
    // Another player gets no personal data and sends nothing.
    m_Players.sent.clear();
    Create(kAnn);
    ASSERT_NE(m_Players.GetPlayer(kAnn), nullptr);
    EXPECT_EQ(dynamic_cast<TCtMe*>(m_Players.GetPlayer(kAnn)), nullptr);
    EXPECT_TRUE(m_Players.sent.empty());
}

// Walks through the conditions one at a time: no player at all, players with incomplete
// appearances, complete appearances without the own personal data, and last everything complete.
// Only the last one counts as ready.
TEST_F(PlayerSystemTest, ReadinessNeedsEveryAppearanceAndTheOwnPersonalDataComplete)
{
    EXPECT_FALSE(m_Players._IsAllPlayerDataReady());
    Create(kOwn);
    Create(kAnn);
    TCtMe* pMe = m_Players.GetMe();
    EXPECT_FALSE(m_Players._IsAllPlayerDataReady());
    pMe->GetAppearanceAttrObj()->_SetConnectionMode(GSC_CONNECTION_MODE_COMPLETE);
    m_Players.GetPlayer(kAnn)->GetAppearanceAttrObj()->_SetConnectionMode(GSC_CONNECTION_MODE_COMPLETE);
    EXPECT_FALSE(m_Players._IsAllPlayerDataReady());
    pMe->GetPersonalAttrObj()->_SetConnectionMode(GSC_CONNECTION_MODE_COMPLETE);
    EXPECT_TRUE(m_Players._IsAllPlayerDataReady());

    // Complete but standing in no space: polled again (every 31st call) until it stands in one.
    DebugLogFile log;
    // The data is complete, so the poll on the 31st call gets as far as looking for the player's
    // space, finds none and logs it. The wait then starts afresh: 30 more calls do nothing, and
    // the one after them enables the system.
    for (int i = 0; i < 31; ++i)
        m_Players.OnInitialize();
    EXPECT_FALSE(m_Players.IsEnabled());
    EXPECT_NE(log.Text().find("player(100) can't get AcentorSpace!!!"), std::string::npos);
    MSnSpace space;
    pMe->ParentNode(&space);
    for (int i = 0; i < 30; ++i)
        m_Players.OnInitialize();
    EXPECT_FALSE(m_Players.IsEnabled());
    m_Players.OnInitialize();
    EXPECT_TRUE(m_Players.IsEnabled());
    // The empty chat filter is asked for.
    EXPECT_EQ(m_Players.Count("11444"), 1);
    // The space is a local and ends before the fixture's player does, so the player is taken out
    // of it first.
    pMe->ParentNode(nullptr);
}

TEST_F(PlayerSystemTest, TheVisibilityListNamesTheObjectsThatShowTriggersControl)
{
    Create(kOwn);
    TCtMe* pMe = m_Players.GetMe();
    pMe->GetAppearanceAttrObj()->_SetConnectionMode(GSC_CONNECTION_MODE_COMPLETE);
    pMe->GetPersonalAttrObj()->_SetConnectionMode(GSC_CONNECTION_MODE_COMPLETE);
    MSnSpace space;
    pMe->ParentNode(&space);
    MSnSpace universe;
    m_Players.pUniverse = &universe;
    // Action 8 shows or hides the object of its fifth parameter; the fourth is a portal id.
    const int kParams[][3] = {{8, 11, 22}, {1, 33, 44}, {8, 55, 66}};
    // The columns go to m_iParam1, m_iParam5 and m_iParam6. The comment above counts parameters
    // from zero, so its fifth is m_iParam6, the object id, and its fourth is m_iParam5. Taking the
    // wrong one would list 11 and 55 in place of 22 and 66.
    for (const auto& c : kParams)
    {
        auto* pTrigger = new MSnTrigger(0);
        pTrigger->m_iTriggerType = -3;
        pTrigger->m_iParam1 = c[0];
        pTrigger->m_iParam5 = c[1];
        pTrigger->m_iParam6 = c[2];
        universe.AddToClassList(new MSnObjPtrListData(pTrigger, TRUE)); // the space deletes it
    }
    // Readiness is polled every 31st call.
    for (int i = 0; i < 31 && !m_Players.IsEnabled(); ++i)
        m_Players.OnInitialize();
    ASSERT_TRUE(m_Players.IsEnabled());
    const TPrOtherSyncObj& obj = m_Players.GetOtherSyncObj();
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(obj.m_aiObjectID[i]);
    // The trigger with action 1 is passed over without leaving a gap, so 22 and 66 stand side by
    // side, and the entry after them keeps 0, which means no object.
    EXPECT_EQ(std::vector<int>({22, 66, 0}), ids);
    pMe->ParentNode(nullptr);
    m_Players.pUniverse = nullptr;
}

TEST_F(PlayerSystemTest, TheTickerIsRefreshedOnlyAtTheNextPeriodBoundary)
{
    TCtUiRunHorse ticker(nullptr, 400, 30, GUiColor(255, 255, 0));
    m_Players.screens[TCtPlayerSystem::kRunHorseScreen] = &ticker;
    TPrRunHorseObj& obj = m_Players.GetRunHorseObj();
    obj.m_sContent = GUtString("sale");
    obj.m_iPlayCount = 3;
    obj.m_iInterval = 70000;
    // The interval is held to its sixteen-bit maximum, so 70000 becomes 65535. The ticker task
    // below carries it in steps, thirty to the second: 65535 * 30 = 1966050.
    EXPECT_EQ(obj.m_iInterval.GetValue(), 65535);
    obj.OnFirstTimeReceiveCompleteData();
    // The period must be exceeded, not just reached: 150 steps leave the ticker empty and the
    // 151st fills it. The count then starts again, which is why 100 and 51 steps are needed for
    // the next refresh.
    m_Players.Update(150);
    EXPECT_TRUE(TickerTasks(ticker).empty());
    m_Players.Update(1);
    EXPECT_EQ(TickerTasks(ticker), std::vector<std::string>({"sale|3|1966050"}));
    // A play count of 0 makes the next refresh empty the ticker. OnChanged is called by hand
    // because a plain assignment in the test does not come through the sync stream that would
    // report it.
    obj.m_iPlayCount = 0;
    obj.OnChanged(1, &obj.m_iPlayCount);
    m_Players.Update(100);
    EXPECT_EQ(TickerTasks(ticker).size(), 1u);
    m_Players.Update(51);
    EXPECT_TRUE(TickerTasks(ticker).empty());
    // Nothing changed: nothing refreshed, so a task added since stays.
    ticker.AddTask("kept", 1, 1);
    m_Players.Update(151);
    EXPECT_EQ(TickerTasks(ticker), std::vector<std::string>({"kept|1|30"}));
}

// Until a list arrives, every flag must read 1 and every id 0. A flag starting at 0 would hide
// things nobody asked to hide.
TEST_F(PlayerSystemTest, ANewVisibilityListShowsEverythingAndNamesNoObject)
{
    TPrOtherSyncObj& obj = m_Players.GetOtherSyncObj();
    EXPECT_EQ(obj.GetElementCount(), 41);
    for (int i = 0; i < TPrOtherSyncObj::kObjectCount; ++i)
    {
        EXPECT_EQ(obj.m_iShowFlag[i].GetValue(), 1);
        EXPECT_EQ(obj.m_aiObjectID[i], 0);
    }
    EXPECT_EQ(obj.m_iShowAll.GetValue(), 1);
    EXPECT_EQ(m_Players.GetRunHorseObj().GetElementCount(), 3);
}

// One batch message carries two sets. The player system keeps the player ids for its own queues
// and passes the monster ids on, both for creation and for deletion.
TEST_F(PlayerSystemTest, BatchesHandTheirMonstersToTheMonsterSystem)
{
    TCtMonsterSystem monsters(nullptr);
    m_Players.pMonsters = &monsters;
    TPrMsgBatchCreateCreature create;
    create.m_setPlayer = {kAnn};
    create.m_setMonster = {0x1000001, 0x1000002};
    Deliver(create);
    EXPECT_EQ(monsters.GetCreateList(), (std::set<int>{0x1000001, 0x1000002}));
    monsters.Update(1);
    TPrMsgBatchDeleteCreature remove;
    remove.m_setMonster = {0x1000001};
    Deliver(remove);
    EXPECT_EQ(monsters.GetDeleteList(), (std::set<int>{0x1000001}));
    // Without a monster system the monsters are dropped and the players still queue.
    m_Players.pMonsters = nullptr;
    create.m_setMonster = {0x1000003};
    Deliver(create);
    EXPECT_EQ(monsters.GetCreateList().count(0x1000003), 0u);
}

TEST_F(PlayerSystemTest, ACachedPlayerComesBackWithinThreeMinutesWithoutARebuild)
{
    Create(kOwn);
    BatchCreate({kAnn});
    Passes(1);
    ASSERT_NE(m_Players.GetPlayer(kAnn), nullptr);
    // Counts only avatars built from the creation queue. The own player came through the single
    // message and is not in it.
    EXPECT_EQ(m_Players.GetCreatedCount(), 1);
    TCtPlayer* pAnn = m_Players.GetPlayer(kAnn);

    BatchDelete({kAnn});
    EXPECT_EQ(m_Players.GetPlayer(kAnn), nullptr);
    // The cached player cannot be found by id, yet its object still lives, so pAnn stays usable
    // through the following passes. Each pass adds 15 to its hidden steps, giving 1500 after 100.
    EXPECT_EQ(m_Players.GetCacheCount(), 1);
    EXPECT_FALSE(pAnn->ShowFlag());
    Passes(100);
    EXPECT_EQ(pAnn->m_iHiddenSteps, 1500);

    // Batch again: revived, shown, ageing from the start; no second avatar.
    BatchCreate({kAnn});
    Passes(1);
    EXPECT_EQ(m_Players.GetPlayer(kAnn), pAnn);
    EXPECT_EQ(m_Players.GetCacheCount(), 0);
    EXPECT_EQ(m_Players.GetCreatedCount(), 1);
    EXPECT_EQ(pAnn->m_iHiddenSteps, 0);
    EXPECT_TRUE(pAnn->ShowFlag());

    // The single create message revives the same way.
    BatchDelete({kAnn});
    // No pass is run after this: the single message revives the cached player at once, while the
    // batch above had to wait for Update.
    Create(kAnn);
    EXPECT_EQ(m_Players.GetPlayer(kAnn), pAnn);
    EXPECT_EQ(m_Players.GetCacheCount(), 0);
    EXPECT_TRUE(pAnn->ShowFlag());
}

TEST_F(PlayerSystemTest, StaleCachedPlayersLeaveOnePerHalfSecond)
{
    Create(kOwn);
    Create(kAnn);
    Create(kBob);
    BatchDelete({kAnn, kBob});
    EXPECT_EQ(m_Players.GetCacheCount(), 2);
    // 5400 steps are 360 passes; the count must pass 5400 before one goes.
    Passes(361);
    EXPECT_EQ(m_Players.GetPlayerCount(), 3);
    Passes(1);
    EXPECT_EQ(m_Players.GetPlayerCount(), 2);
    EXPECT_EQ(m_Players.GetCacheCount(), 1);
    Passes(1);
    EXPECT_EQ(m_Players.GetPlayerCount(), 1);
    EXPECT_EQ(m_Players.GetCacheCount(), 0);
    EXPECT_EQ(m_Players.GetDeletedCount(), 2);
}

// A batch that names the own player has no effect, neither hiding nor caching it. The single
// message is taken as a lost connection: one talk line and a countdown of five steps to the quit
// flag.
TEST_F(PlayerSystemTest, DeletingTheOwnPlayerIgnoresABatchAndQuitsOnTheSingleMessage)
{
    Create(kOwn);
    BatchDelete({kOwn});
    EXPECT_EQ(m_Players.GetPlayer(kOwn), m_Players.GetMe());
    EXPECT_TRUE(m_Players.lines.empty());
    TPrMsgDeletePlayer msg;
    msg.m_iOID = kOwn;
    Deliver(msg);
    EXPECT_EQ(m_Players.lines, Lines({{"UnConnected", 0}}));
    m_Players.Update(4);
    EXPECT_FALSE(g_bQuitRequested);
    m_Players.Update(1);
    EXPECT_TRUE(g_bQuitRequested);
}

TEST_F(PlayerSystemTest, AnImmediateDeleteLeavesAtTheNextPassAndAQueuedCreationOnlyCounts)
{
    Create(kOwn);
    Create(kAnn);
    Create(kBob);
    // An id at or above the appearance bit is taken without it, and at once.
    BatchDelete({kAnn + 0x1000000, kBob + 0x1000000});
    EXPECT_EQ(m_Players.GetPlayer(kAnn), nullptr);
    EXPECT_EQ(m_Players.GetRemoveQueue(), (std::set<int>{kAnn, kBob}));
    EXPECT_NE(std::string(m_Players.GetStatisticsText().c_str()).find("Cache:2"), std::string::npos);
    // Bob is asked for again before his turn to go: counted, never built, and still removed.
    BatchCreate({kBob});
    // Bob's object still exists when his queued creation comes up, so it raises the reuse count
    // and builds nothing. It does not take him off the remove queue either, so after the second
    // pass only the own player is left.
    Passes(1);
    EXPECT_EQ(m_Players.GetReuseCount(), 1);
    EXPECT_EQ(m_Players.GetCreatedCount(), 0);
    Passes(1);
    EXPECT_EQ(m_Players.GetPlayerCount(), 1);
    EXPECT_EQ(m_Players.GetDeletedCount(), 2);
}

// A deletion must also cancel a creation still in the queue. Otherwise the next pass would build
// an avatar for a player who has already gone, and no further message would take it away.
TEST_F(PlayerSystemTest, APlayerLeavingBeforeItsQueuedCreationIsNeverBuilt)
{
    Create(kOwn);
    BatchCreate({kAnn, kBob});
    BatchDelete({kAnn});
    EXPECT_EQ(m_Players.GetCreateQueue(), (std::set<int>{kBob}));
    // The single message and the appearance-id form cancel the same way.
    BatchCreate({kAnn});
    TPrMsgDeletePlayer msg;
    msg.m_iOID = kAnn;
    Deliver(msg);
    BatchCreate({kAnn});
    BatchDelete({kAnn + 0x1000000});
    // More passes than the queue needs, so a creation that was not cancelled would have shown up
    // by now. Bob is the only one built.
    Passes(3);
    EXPECT_EQ(m_Players.GetPlayer(kAnn), nullptr);
    EXPECT_NE(m_Players.GetPlayer(kBob), nullptr);
    EXPECT_EQ(m_Players.GetCreatedCount(), 1);
    EXPECT_EQ(m_Players.GetPlayerCount(), 2);
}

TEST_F(PlayerSystemTest, PlayerIdsWithTheAppearanceBitAreRefusedWithALogLine)
{
    LogCapture log;
    Create(kOwn);
    // 0x1000000 would give the appearance object id 0; the others another object's id.
    for (int iOID : {0x1000000, 0x1000000 + kAnn, 0x1FFFFFF, -5})
        Create(iOID);
    // The batch path accepts these ids into its queue, so two passes are run to let it try them.
    // They end in the same refusal as the single message, and neither count moves.
    BatchCreate({0x1000000, 0x1000001});
    Passes(2);
    EXPECT_EQ(m_Players.GetPlayerCount(), 1);
    EXPECT_EQ(m_Players.GetCreatedCount(), 0);
    EXPECT_TRUE(log.Saw("TCtPlayerSystem::_NewPlayer(), 16777216 is no player id, refused"));
    EXPECT_TRUE(log.Saw("TCtPlayerSystem::_NewPlayer(), -5 is no player id, refused"));
    // Deletions above the appearance ids name no player.
    Create(kAnn);
    // Ids from 0x1000000 to 0x1FFFFFF are read as appearance ids, but this one is above them. If
    // only its low bits were used it would come out as 200 and delete Ann; instead it is refused
    // and logged in decimal as 33554632.
    BatchDelete({0x2000000 + kAnn});
    EXPECT_NE(m_Players.GetPlayer(kAnn), nullptr);
    EXPECT_TRUE(m_Players.GetRemoveQueue().empty());
    EXPECT_TRUE(log.Saw("TCtPlayerSystem::DeletePlayer(), 33554632 is no player id, refused"));
}

TEST_F(PlayerSystemTest, SystemErrorCodesGiveTheirLinesOrNone)
{
    // An empty list means that no line was added at all, while code 15 does add a line, with empty
    // text. The texts are compared letter for letter, spelling included.
    const struct
    {
        int iCode;
        Lines lines;
    } rows[] = {
        {15, {{"", 0}}},
        {26, {}},
        {3, {}},
        {31, {}},
        {1, {{"Unknow Error!", 0}}},
        {24, {{"Please takeoff your robot.", 0}}},
        {30, {{"CHANGE_HOUSE_MONEY", 0}}},
    };
    for (const auto& r : rows)
    {
        m_Players.lines.clear();
        TPrMsgSystemErrorMsg msg;
        msg.m_iErrorCode = r.iCode;
        Deliver(msg);
        EXPECT_EQ(m_Players.lines, r.lines) << r.iCode;
    }
    EXPECT_EQ(m_Players.GetBackCountdown(), 0);
    TPrMsgSystemErrorMsg fatal;
    // Code 2 prints nothing but starts the countdown, which the codes in the table leave at 0.
    // Five steps then raise the quit flag.
    fatal.m_iErrorCode = 2;
    m_Players.lines.clear();
    Deliver(fatal);
    EXPECT_TRUE(m_Players.lines.empty());
    m_Players.Update(5);
    EXPECT_TRUE(g_bQuitRequested);
}

// Adding joins the bits, 0110 with 0011 giving 0111, so one already set stays set. Removing clears
// only those in the mask: 0111 without 0010 is 0101.
TEST_F(PlayerSystemTest, EffectsAddAndRemoveTheirBitsOfTheOwnFlags)
{
    TPrMsgAddEffect add;
    add.m_iEffectMask = 0b0011;
    Deliver(add); // no own player: nothing
    Create(kOwn);
    m_Players.GetMe()->GetPersonalAttrObj()->m_iStateFlags = 0b0110;
    Deliver(add);
    EXPECT_EQ(m_Players.GetMe()->GetStateFlags(), 0b0111);
    TPrMsgDelEffect del;
    del.m_iEffectMask = 0b0010;
    Deliver(del);
    EXPECT_EQ(m_Players.GetMe()->GetStateFlags(), 0b0101);
}

// A record prints a line for each amount that is not zero, lost money first, all with talk type 3.
// The ban notice uses type 0.
TEST_F(PlayerSystemTest, GainLossAndBanLinesUseTheDefaultsAndACheckedTableFormat)
{
    TPrMsgNotifyItemRecord record;
    record.m_Record.m_iLostMoney = 500;
    record.m_Record.m_iExp = 12;
    Deliver(record);
    EXPECT_EQ(m_Players.lines, Lines({{"u lost500dollars", 3}, {"u get exp 12", 3}}));

    // A table text whose conversions differ from the default's prints the default.
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeTable(0, {2, 2}, {"1184", "%s%s", "1185", "robot %d!"}));
    ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
    m_Players.lines.clear();
    // The experience of 12 is still in the record. Its table text "%s%s" does not fit a single
    // number, so the default is printed; using it would make the formatter read numbers as string
    // pointers. "robot %d!" does fit and is used.
    record.m_Record.m_iLostMoney = 0;
    record.m_Record.m_iRobotExp = 7;
    Deliver(record);
    EXPECT_EQ(m_Players.lines, Lines({{"u get exp 12", 3}, {"robot 7!", 3}}));
    // The string table is global, so the two rows are removed again to let later tests get the
    // default texts.
    g_GameStringTable.DeleteEntry(1184);
    g_GameStringTable.DeleteEntry(1185);

    m_Players.lines.clear();
    TPrMsgBanPlayerInfo ban;
    ban.m_sReason = GUtString("spam");
    ban.m_iMinutes = 30;
    Deliver(ban);
    EXPECT_EQ(m_Players.lines, Lines({{"Because spam, GM ban you 30minutes.", 0}}));
}

TEST_F(PlayerSystemTest, ARevivalSwitchesThePoseAndAnUnknownIdOnlyLogs)
{
    auto* pMe = new RecMe;
    // The id is written before the player is handed over, and the revive message then finds him
    // under it.
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwn;
    ASSERT_TRUE(m_Players.SetMe(pMe));
    TPrMsgReviveResult msg;
    msg.m_iOID = kOwn;
    Deliver(msg);
    EXPECT_EQ(pMe->calls, std::vector<std::string>({"pose 0"}));
    DebugLogFile log;
    msg.m_iOID = kBob;
    Deliver(msg);
    EXPECT_NE(log.Text().find("no player 300"), std::string::npos);
}

// The real shortcut bar over a stage: its slots read the stage's own player and inventory.
class RecastBarTest : public qmtest::CharacterScreenTest
{
  protected:
    enum
    {
        kOwn = 100,
        kSkill = 7,
        kPotion = 501,
        kSword = 601,
        kSwordID = 701,
        kSlash = 9101,
    };
    void SetUp() override
    {
        qmtest::CharacterScreenTest::SetUp();
        // The sword's row names kSlash as its attack skill. Together with the skill row loaded
        // below, this lets an equipment-skill slot lead from the worn item to a skill.
        std::unique_ptr<GUtTableListData> pItems(qmtest::MakeRowTable(
            0, {qmtest::ValidItem(kPotion), qmtest::ValidItem(kSword).Set("m_iUseAttackSkill", std::to_string(kSlash))}));
        ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pItems.get()));
        // The sword's skill, for an equipment-skill slot.
        static const qmtest::RowSchema schema = qmtest::RowSchema(1).Skip(TFsSkillTable1Entry::CELL_COUNT - 1);
        qmtest::RowWriter slash(schema);
        slash.Id(kSlash).Set(1, "Slash").Set(2, "slash").Set(5, "1").Set(9, "1").Set(24, "1");
        // This table pointer is static and shared, so the old one is kept and TearDown puts it
        // back after deleting the test's table. The skill list below is handled differently: it is
        // released before the new one is set and released again at the end.
        m_pSavedSkill1 = TFsFightingSystem::ms_pSkillTable1;
        TFsFightingSystem::ms_pSkillTable1 = new TFsSkillTable1;
        std::unique_ptr<GUtTableListData> pSkill1(qmtest::MakeRowTable(0, {slash}));
        ASSERT_TRUE(TFsFightingSystem::ms_pSkillTable1->LoadTable(pSkill1.get()));
        TSsSkillSystem::ReleaseTables();
        TSsSkillSystem::ms_pSkillTable = new TSsSkillTable;
        std::unique_ptr<GUtTableListData> pSkills(
            qmtest::MakeRowTable(0, {qmtest::SkillListRow(kSkill, 3, 0, 0, 2).Set(53, "1001")}));
        ASSERT_TRUE(TSsSkillSystem::ms_pSkillTable->LoadTable(pSkills.get()));
        m_pBar = Screen<TCtUiShortcut>(TCTGAMEUISYSTEM_SHORTCUT);
        ASSERT_NE(nullptr, m_pBar);
    }
    void TearDown() override
    {
        TSsSkillSystem::ReleaseTables();
        delete TFsFightingSystem::ms_pSkillTable1;
        TFsFightingSystem::ms_pSkillTable1 = m_pSavedSkill1;
        qmtest::CharacterScreenTest::TearDown();
    }
    BOOL Covered(int i) const { return m_pBar->GetSlot(i)->m_pCoolDown->IsVisible(); }

    TCtUiShortcut* m_pBar = nullptr;
    TFsSkillTable1* m_pSavedSkill1 = nullptr;
};

TEST_F(RecastBarTest, ARecastListBeforeTheOwnPlayerOnlyUncoversTheSkillSlots)
{
    // A skill slot, an item slot, an empty one and an equipment-skill slot, all covered; then the own
    // player leaves.
    TCtMe* pMe = AddMe(kOwn, {}, 0);
    pMe->PrSkill(0, kSkill);
    pMe->PrSkillLv(0, 1);
    // The item number sits in the appearance object and the unique id in the personal object, both
    // at index 0. They have to describe the same piece, since slot 3 is bound through kSwordID.
    pMe->GetAppearanceAttrObj()->m_iEquipItemNo[0] = kSword;
    pMe->GetPersonalAttrObj()->m_iEquipID[0] = kSwordID;
    TIsItemRecord potion;
    potion.m_iUniqueID = 11;
    potion.m_iItemNo = kPotion;
    potion.m_iCount = 3;
    m_Factory.m_pItems->GetInventory().push_back(potion);
    m_pBar->SetShortcut(0, TCtUiShortcut::kKindSkill, kSkill, 1, 0);
    m_pBar->SetShortcut(1, TCtUiShortcut::kKindItem, kPotion, 0, 0);
    ASSERT_EQ(TCtUiShortcut::kKindSkill, m_pBar->GetSlot(0)->m_iKind);
    m_pBar->SetShortcut(3, TCtUiShortcut::kKindEquipSkill, 0, 0, kSwordID);
    ASSERT_EQ(TCtUiShortcut::kKindItem, m_pBar->GetSlot(1)->m_iKind);
    ASSERT_EQ(TCtUiShortcut::kKindEquipSkill, m_pBar->GetSlot(3)->m_iKind);
    // All four slots get a cover, the empty one too, so that whatever changes later can only come
    // from the recast message.
    for (int i = 0; i < 4; ++i)
    {
        m_pBar->SetCoolDownMask(i, 0.0f, 1.0f);
        ASSERT_TRUE(Covered(i));
    }
    ASSERT_TRUE(m_Factory.m_pPlayers->RemovePlayer(kOwn));
    ASSERT_EQ(nullptr, m_Factory.m_pPlayers->GetMe());

    TPrMsgSubLoadSkillRecastTime msg;
    // Skill 9 is in none of the slots, so slots 0 and 3 are uncovered because of their kind and
    // not because the list names them. The item slot and the empty slot keep their covers, and the
    // list is used up even without a player.
    msg.m_mapRecast[9] = {1.0f, 2.0f};
    EXPECT_EQ(m_Factory.m_pPlayers->HandleMsg(&msg, nullptr), 1);
    EXPECT_FALSE(Covered(0));
    EXPECT_TRUE(Covered(1));
    EXPECT_TRUE(Covered(2));
    EXPECT_FALSE(Covered(3));
    EXPECT_TRUE(msg.m_mapRecast.empty());
}

TEST_F(PlayerSystemTest, ARecastListAfterTheOwnPlayerSetsItsCoolDowns)
{
    TPrMsgSubLoadSkillRecastTime msg;
    auto* pMe = new RecMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwn;
    ASSERT_TRUE(m_Players.SetMe(pMe));
    msg.m_mapRecast[9] = {1.0f, 2.0f};
    msg.m_mapRecast[4] = {1.0f, 2.0f};
    Deliver(msg);
    // One call per entry in rising skill order, though 9 was put in first, and a single update
    // after the last. Updating earlier would show a half-loaded list.
    EXPECT_EQ(pMe->calls, std::vector<std::string>({"skill 4", "skill 9", "update skills"}));
}

// The name is walked by characters of code page 932, not by bytes. In "\x88\x40" the second byte
// equals an ASCII '@', which is illegal alone, as "x@y" shows, but here it is half of a legal
// pair. The last row checks that the walk goes on correctly after such a pair and still finds the
// dot.
TEST(PlayerNames, IllegalNamesAreFoundCharacterByCharacter)
{
    const struct
    {
        const char* pName;
        int iIllegal;
    } rows[] = {
        {"a.b", 1},      {"a_b", 0},      {"\x81\x40", 1}, {"", 0},  {"ab cd", 1},
        {"x@y", 1},      {"\x88\x40", 0}, {"\x88\x7E", 0}, {"\x88\x40.", 1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(TPrPlayerSystem::IsIllegalName(GUtString(r.pName), 932), r.iIllegal) << r.pName;
}

// The second word comes under key 3 again and is dropped, so the count stays 1. The filter masks
// "spam" with one star per letter and lets "eggs" through.
TEST_F(PlayerSystemTest, ChatFilterWordsKeepTheFirstTextOfAKey)
{
    EXPECT_TRUE(m_Data.m_BadWordFilter.IsEmpty());
    TPrMsgChatFilterData word;
    word.m_iKey = 3;
    word.m_sText = GUtString("spam");
    Deliver(word);
    word.m_sText = GUtString("eggs");
    Deliver(word);
    EXPECT_EQ(m_Data.m_BadWordFilter.GetWordCount(), 1);
    EXPECT_STREQ(m_Data.m_BadWordFilter.Filter(GUtString("spam eggs")).c_str(), "**** eggs");
}

// The items' option checks follow the own player: from its creation to its removal and the system's end.
TEST_F(PlayerSystemTest, TheOwnPlayerIsTheOneTheItemOptionsAreCheckedFor)
{
    // The pointer is static and may still hold a value from an earlier test, so it is cleared
    // before the check that another player does not set it.
    TIsItemRecordEx::SetOwnPlayer(nullptr);
    Create(kAnn);
    EXPECT_EQ(nullptr, TIsItemRecordEx::GetOwnPlayer());
    Create(kOwn);
    ASSERT_NE(nullptr, m_Players.GetMe());
    EXPECT_EQ(static_cast<const TPrPlayer*>(m_Players.GetMe()), TIsItemRecordEx::GetOwnPlayer());
    m_Players.RemovePlayer(kOwn);
    EXPECT_EQ(nullptr, TIsItemRecordEx::GetOwnPlayer());
    {
        // Here the player is not removed first: the system is destroyed while it still holds him.
        // Its end must clear the static pointer, or the item checks would go on using a deleted
        // player.
        TestPlayers other;
        auto* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = kBob;
        ASSERT_TRUE(other.SetMe(pMe));
        EXPECT_EQ(static_cast<const TPrPlayer*>(pMe), TIsItemRecordEx::GetOwnPlayer());
    }
    EXPECT_EQ(nullptr, TIsItemRecordEx::GetOwnPlayer());
}

// The player system's hand-overs to the common text dialog and the item screen.
class PlayerScreensTest : public qmtest::CharacterScreenTest
{
};

TEST_F(PlayerScreensTest, TheItemCardPromptOpensTheTextDialogForThePlayerSystem)
{
    auto* pDialog = Screen<TCtUiTextDialog>(TCTGAMEUISYSTEM_COMMON_TEXT);
    ASSERT_NE(nullptr, pDialog);
    ASSERT_FALSE(pDialog->IsVisible());
    m_Factory.m_pPlayers->AskItemCardSN();
    EXPECT_TRUE(pDialog->IsVisible());
    EXPECT_STRNE("", pDialog->GetLabel()->Text().c_str());
    // The cast turns the system's pointer into the interface type that the dialog stores, so both
    // sides of the comparison point at the same base part of the object.
    EXPECT_EQ(static_cast<TCtUiCBInterFace*>(m_Factory.m_pPlayers), pDialog->GetCallBack());
}

namespace
{
// Keeps every flag it receives, so the test can check the values and their order, not just that a
// call came.
class CountingItems : public TCtUiItem
{
  public:
    using TCtUiItem::TCtUiItem;
    void NotifyBackpackChanged(int bChanged) override { m_vFlags.push_back(bChanged); }
    std::vector<int> m_vFlags;
};

class HandingPlayers : public TCtPlayerSystem
{
  public:
    using TCtPlayerSystem::TCtPlayerSystem;
    using TCtPlayerSystem::_NotifyBackpackChanged;
};
} // namespace

TEST_F(PlayerScreensTest, TheBackpackNoticeReachesTheItemScreenWithItsFlag)
{
    CountingItems items(nullptr);
    HandingPlayers players(nullptr);
    players._NotifyBackpackChanged(&items, 1);
    players._NotifyBackpackChanged(&items, 0);
    EXPECT_EQ((std::vector<int>{1, 0}), items.m_vFlags);
}
