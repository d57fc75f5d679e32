// The region's fighting side against the client's fighting system: each request the system sends is
// written as the link would write it and handed to the test server's recorder.
#include "TsFight.h"

#include "Brookfen/Fight/TFsFightingMsg.h"
#include "WLib/MSnDominator.h"
#include "support/FakeClock.h"
#include "support/FightingFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qmtest;

namespace
{
// Each request goes through _Send, which writes it with TsWriteMsg, keeps the payload and hands it
// to TsFightOnPayload, whose lines land in m_Lines. A test can therefore compare the bytes and the
// recorded text of one request.
class ServedFighting : public RecordingFighting
{
  public:
    using RecordingFighting::RecordingFighting;
    std::vector<std::string> m_Lines;
    std::vector<TsPayload> m_Payloads;

  protected:
    BOOL _Send(GUtMsg* pMsg) override
    {
        // The payload is stored before the recorder reads it, so it can still be inspected when
        // the expectation below fails.
        m_Payloads.push_back(TsWriteMsg(*pMsg));
        EXPECT_TRUE(
            TsFightOnPayload(m_Payloads.back(), [this](const std::string& s) { m_Lines.push_back(s); }));
        return TRUE;
    }
};

// Members are built in declaration order: m_Scene initialises the scene code before the world
// exists, and m_App comes before m_Fs, which takes its address.
class TsFightTest : public testing::Test
{
  protected:
    TsFightTest()
    {
        m_World.AddMe(100, GMhVector(0, 0, 0));
        m_World.AddMonster(0x1000010, GMhVector(40, 0, 0));
        m_Fs.m_iOwnOID = 100;
    }
    ~TsFightTest() override { TFsFightingSystem::ReleaseTables(); }

    struct SceneReady
    {
        SceneReady() { MSnDominator::Initialize(); }
    } m_Scene;
    FakeClock m_Clock;
    FakeItemRows m_Items;
    FakeFightWorld m_World;
    GDsApp m_App{FALSE, 30};
    ServedFighting m_Fs{&m_App};
};
} // namespace

TEST_F(TsFightTest, RequestsAreRecordedByField)
{
    m_Clock.Advance(5.1);
    m_Fs.AskAttack(0x1000010, 0, 0);
    m_Fs.AskAttack(0x1000010, 0, 0); // inside the attack interval: nothing
    m_Fs.AskSwitchAttackMode(1);
    m_Fs.AskCancel();
    SkillRowSpec area;
    area.iID = 9700, area.iTargetType = 6, area.fRadius = 100, area.iRange = 400;
    LoadSkillRows({area});
    m_World.FindCreature(100)->SetAimSkill(9700);
    m_Fs.AskAttackRange(GMhVector(100.5f, -50, 0), 1);
    // Five requests leave four lines, because the second attack falls in the interval while the
    // clock stands still. The target 0x1000010 is written in decimal, 16777232.
    const std::vector<std::string> expected = {
        "region recv 11260 attacker=100 target=16777232 skill=0",
        "region recv 11269 mode=1",
        "region recv 11261 attacker=100",
        "region recv 11274 attacker=100 skill=9700 x=100.5 y=-50",
    };
    EXPECT_EQ(m_Fs.m_Lines, expected);
    ASSERT_FALSE(m_Fs.m_Payloads.empty());
    // The same attack is packed by hand: attacker and target in 25 bits each, the skill in 15.
    const auto bits = BitPacker().PutTypeID(11260).Put(100, 25).Put(0x1000010, 25).Put(0, 15).LinkPayload();
    EXPECT_EQ(TsPayload(bits.begin(), bits.end()), m_Fs.m_Payloads[0]);
}

TEST_F(TsFightTest, OtherPayloadsAreLeftToTheNextRole)
{
    TFsMsgFightEnd end;
    std::string sLine;
    EXPECT_FALSE(TsFightDescribe(TsWriteMsg(end), sLine));
    EXPECT_FALSE(TsFightDescribe(TsPayload{0x01}, sLine));
}
