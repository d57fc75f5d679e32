// The region's fight results against the client's fighting system, payload by payload: the attack rule's
// begin, hit and end reach a monster over the own player's attack motion; timed lines and raw bytes.
#include "TsFightResults.h"
#include "TsRaw.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Fight/TFsBoardInfo.h"
#include "TsScenario.h"
#include "WLib/MSnDominator.h"
#include "support/ChatFixtures.h"
#include "support/FakeClock.h"
#include "support/FightingFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qmtest;

namespace
{
// The records print ids in decimal: 0x1000010 appears there as 16777232.
enum
{
    kMe = 100,
    kWolf = 0x1000010,
};

// The own avatar's board queue as the avatar keeps it: released by its attack motion.
class BoardMe : public TCtMe
{
  public:
    // With bFlush, boards still waiting are shown before the new one joins the queue; without it
    // the new one waits along with them. Either way the new board stays hidden until the next
    // flush.
    void SetBoardInfo(TFsBoardInfo& info, BOOL bFlush) override
    {
        if (m_bPending && bFlush)
            FlushBoardInfo();
        TFsQueueBoardInfo(m_BoardInfoList, info);
        m_bPending = 1;
    }
    // Does nothing unless a board was queued since the last release, so a second call in a row
    // shows nothing.
    void FlushBoardInfo() override
    {
        if (!m_bPending || m_BoardInfoList.empty())
            return;
        m_bPending = 0;
        TFsShowBoardInfos(m_BoardInfoList, this);
    }
    ~BoardMe() override { TFsReleaseBoardInfos(m_BoardInfoList); }
    int m_bPending = 0;
};

// Joins the two ends without a socket: Send passes a client message to the region's fight role and
// returns its answers, and Deliver feeds such answers to the client's fighting system. The fake
// world holds the own player and one wolf with 100 HP for the results to act on.
class TsFightResultsTest : public testing::Test
{
  protected:
    TsFightResultsTest()
    {
        MSnDominator::Initialize();
        m_pMe = new BoardMe;
        m_World.AddMe(kMe, GMhVector(0, 0, 0), m_pMe);
        m_pWolf = m_World.AddMonster(kWolf, GMhVector(40, 0, 0));
        m_pWolf->SetMaxHP(100);
        m_pWolf->StoreHP(100);
        m_Fs.m_iOwnOID = kMe;
        m_Fs.OnInitialize();
        TCtFightingSystem::InstallForCreatures(&m_Fs);
    }
    // The creatures' pointer to m_Fs is cleared here because the members are destroyed only after
    // this body has run.
    ~TsFightResultsTest() override { TCtFightingSystem::InstallForCreatures(nullptr); }

    void Parse(const std::string& sText)
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(sText, m_Scenario, sError)) << sError;
    }
    // The return value of OnPayload is kept in m_bAnswered, for tests that check whether the role
    // took the message.
    std::vector<TsPayload> Send(GUtMsg& msg, int iNowMs = 0)
    {
        std::vector<unsigned char> p = WriteLinkPayload(msg);
        std::vector<TsPayload> out;
        m_bAnswered = m_Role.OnPayload(TsPayload(p.begin(), p.end()), out, iNowMs);
        return out;
    }
    void Deliver(const std::vector<TsPayload>& out)
    {
        for (const TsPayload& p : out)
            EXPECT_GE(DeliverLinkPayload(m_Fs, std::vector<unsigned char>(p.begin(), p.end())), 0);
    }

    // The order of the members matters: m_Fs is given the address of m_App, and m_Role uses the
    // scenario, the records and the session id. The id is read through a callback, so the role
    // sees its value at the time of the call.
    FakeClock m_Clock;
    FakeItemRows m_Items;
    FakeFightWorld m_World;
    GDsApp m_App{FALSE, 30};
    RecordingFighting m_Fs{&m_App};
    BoardMe* m_pMe = nullptr;
    TCtMonster* m_pWolf = nullptr;
    TsScenario m_Scenario;
    std::vector<std::string> m_Records;
    int m_iSession = kMe;
    TsRegionFight m_Role{m_Scenario, [this](const std::string& s) { m_Records.push_back(s); },
                         [this] { return m_iSession; }};
    bool m_bAnswered = false;
};
} // namespace

TEST_F(TsFightResultsTest, TheRuleAnswersAnAttackAndTheOwnMotionReleasesTheServersDamage)
{
    // 42 is the damage and the 1 after it the dead flag, as the record of the hit shows.
    Parse("fightrule 0 42 1 0\n");
    TFsMsgAttack attack;
    // The claimed attacker is not trusted: the answers name the session's player.
    attack.m_iAttackerOID = 555, attack.m_iTargetOID = kWolf;
    // One attack brings three answers in a fixed order: begin, hit, end.
    std::vector<TsPayload> out = Send(attack);
    EXPECT_TRUE(m_bAnswered);
    ASSERT_EQ(3u, out.size());
    EXPECT_EQ(11262, TsReadTypeID(out[0]));
    EXPECT_EQ(11272, TsReadTypeID(out[1]));
    EXPECT_EQ(11263, TsReadTypeID(out[2]));
    EXPECT_EQ(
        (std::vector<std::string>{"region recv 11260 attacker=555 target=16777232 skill=0",
                                  "region sent 11262 attacker=100 target=16777232 skill=0",
                                  "region sent 11272 attacker=100 target=16777232 delay=0 damage=42 dead=1",
                                  "region sent 11263 attacker=100 reason=0"}),
        m_Records);

    // Both values are set to the opposite of what the answers should leave, so the checks below
    // can't pass by accident.
    m_pMe->FirstAttack(0);
    m_Fs.m_bAttacking = 1;
    // The end is held back until the hit has been followed through to its board.
    Deliver({out[0], out[1]});
    EXPECT_EQ(1, m_pMe->FirstAttack());
    ASSERT_EQ(1u, m_Fs.GetPendingHits().size());
    // The update takes the hit off the pending list, but its board now waits in the avatar's
    // queue, so none is active yet.
    m_Fs.Update(1);
    EXPECT_TRUE(m_Fs.GetPendingHits().empty());
    EXPECT_EQ(0, m_Fs.GetBoardPool().CountActive(0));
    // The attack motion's release.
    m_pMe->FlushBoardInfo();
    ASSERT_EQ(1, m_Fs.GetBoardPool().CountActive(0));
    _DamageBoard& board = m_Fs.GetBoardPool().GetDamageBoard(0, 0);
    // The damage 42 stands as 4 and 2 in the first two frames. The wolf's HP falls by the same
    // amount, 100 - 42 = 58, even though the hit carries dead=1.
    EXPECT_EQ(4, board.GetFrame(0));
    EXPECT_EQ(2, board.GetFrame(1));
    EXPECT_EQ(12, board.GetFrame(2));
    EXPECT_EQ(58, m_pWolf->GetHP());

    Deliver({out[2]});
    EXPECT_EQ("castbar 0 0 0", m_Fs.m_Calls.back());
    EXPECT_EQ(0, m_Fs.IsAttacking());
}

TEST_F(TsFightResultsTest, WithoutTheRuleAttacksAreLeftToTheRecorder)
{
    // Nothing was parsed, so there is no fightrule: the role sends no answer and returns false.
    TFsMsgAttack attack;
    EXPECT_TRUE(Send(attack).empty());
    EXPECT_FALSE(m_bAnswered);
}

TEST_F(TsFightResultsTest, TimedLinesGoOutInTimeOrderAfterTheReadyNotice)
{
    // The lines stand out of time order on purpose: 200 comes before 100.
    Parse("fightbean 200 16777232 3\n"
          "fightbegin 100 16777232 100 0 30\n"
          "fightgmload 300 1 skill\n"
          "fightraw 300 8010580a04\n");
    // fightraw is a send line: the raw role plays it.
    ASSERT_EQ(1u, m_Scenario.raw.vLines.size());
    // The raw role keeps its own clock, so it has to be handed the ready notice separately below.
    TsRegionRaw raw(m_Scenario, [this](const std::string& s) { m_Records.push_back(s); });
    std::vector<TsPayload> out;
    // 500 ms is past each line's time, but without the notice the times have no start to count
    // from.
    m_Role.Tick(500, out);
    raw.Tick(500, out);
    EXPECT_TRUE(out.empty());
    MsgClientReady ready;
    Send(ready, 1000);
    const std::vector<unsigned char> p = WriteLinkPayload(ready);
    std::vector<TsPayload> none;
    raw.OnPayload(TsPayload(p.begin(), p.end()), none, 1000);
    // Only the line due at 1100 is out by 1150. The next tick adds those for 1200 and 1300 to the
    // same vector, which is never cleared, hence three.
    m_Role.Tick(1150, out);
    ASSERT_EQ(1u, out.size());
    m_Role.Tick(1400, out);
    ASSERT_EQ(3u, out.size());
    EXPECT_EQ(11262, TsReadTypeID(out[0]));
    EXPECT_EQ(11278, TsReadTypeID(out[1]));
    EXPECT_EQ(11279, TsReadTypeID(out[2]));
    std::vector<TsPayload> sent;
    // 1299 is one millisecond short of 1000 + 300; at exactly 1300 the line goes out.
    raw.Tick(1299, sent);
    EXPECT_TRUE(sent.empty());
    raw.Tick(1300, sent);
    ASSERT_EQ(1u, sent.size());
    // The bytes as written: a plain-hit list cut after its first bytes.
    EXPECT_EQ((TsPayload{0x80, 0x10, 0x58, 0x0a, 0x04}), sent[0]);
    // The ten hex digits make five bytes. A raw line is recorded by type and length, not by
    // fields.
    EXPECT_EQ("region sent 11272 bytes=5", m_Records.back());
    // A broken hit list from the wire is dropped by the client, nothing queued.
    EXPECT_LT(DeliverLinkPayload(m_Fs, std::vector<unsigned char>(sent[0].begin(), sent[0].end())), 1);
    EXPECT_TRUE(m_Fs.GetPendingHits().empty());
}

TEST_F(TsFightResultsTest, BadLinesAreRefused)
{
    // Among the faults are missing values, a hex string of five digits that leaves half a byte
    // over, and letters that are not hex digits.
    for (const char* pLine :
         {"fightrule 0 42\n", "fightrule 0 42 2\n", "fightbean 0 1 4\n", "fightraw 0 80105\n",
          "fightraw 0 80fc57zz\n", "fightraw 0 802c01\n", "fightdeltrigger 0\n", "fightgmload 0 1\n"})
    {
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(pLine, s, sError)) << pLine;
        EXPECT_FALSE(sError.empty()) << pLine;
    }
}
