/*
 * Checks how quest definitions, quest records and the state of the connection combine into the
 * marks over NPCs and the quest list an NPC opens. The tests put definitions into the current
 * region, feed records in as messages, connect, and then run an update with enough steps to
 * recompute offers and marks. After that they read the marks or open the list. The order matters:
 * without a connection an update yields no offers, and a connection yields none until its first
 * update.
 */
#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "KLib/GDS/GDsApp.h"
#include "support/LogCapture.h"
#include "support/QuestUiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quest;

namespace
{
enum
{
    kRegion = 3,
    kElder = 15,   // NPC number (global NPC id)
    kSmith = 16,
    // Definitions name an NPC by region and number together, so the elder is 3 * 100000 + 15 =
    // 300015, while marks and lists use the plain 15.
    kElderData = kRegion * 100000 + kElder,
    kSmithData = kRegion * 100000 + kSmith,
};

// An NPC whose quest-mark calls are recorded instead of loading effects.
class MarkedNPC : public TCtNPC
{
  public:
    MarkedNPC(int iOID, int iGlobal) : TCtNPC(iOID, iGlobal, FALSE) {}
    std::vector<std::string> m_vMarks;

  protected:
    int _LoadQuestMark(int iSlot, const GUtString& sFile) override
    {
        m_vMarks.push_back(std::string("load ") + sFile.c_str());
        // A slot of -1 yields slot 1 and any other slot is handed back, so the caller gets a
        // usable slot without an effect being loaded.
        return iSlot == -1 ? 1 : iSlot;
    }
    void _ShowQuestMark(int, BOOL bShow) override { m_vMarks.push_back(bShow ? "show" : "hide"); }
};

// The NPC system walks the test's NPCs.
class ListedNPCs : public TCtNPCSystem
{
  public:
    using TCtNPCSystem::TCtNPCSystem;
    TCtNPC* GetFirstNPC(int& riSlot) override
    {
        // The overrides keep their place in m_iAt and ignore the slot, so its value has no effect
        // on the walk.
        riSlot = 7;
        m_iAt = 0;
        return At();
    }
    TCtNPC* GetNextNPC(int) override
    {
        ++m_iAt;
        return At();
    }
    // Counted so that a test can check that a walk over the NPCs is also ended.
    void EndNPCIteration(int) override { ++m_iEnds; }
    TCtNPC* At() { return m_iAt < (int)m_vNPCs.size() ? m_vNPCs[(size_t)m_iAt] : nullptr; }
    std::vector<TCtNPC*> m_vNPCs;
    int m_iAt = 0;
    int m_iEnds = 0;
};

class TCtQuestNpcOffersTest : public QuestScreenFixture
{
  protected:
    void SetUp() override
    {
        QuestScreenFixture::SetUp();
        m_System.OnInitialize();
        m_System.m_iCurrentRegion = kRegion;
    }
    // Adds a quest that the region scan will find. AddQuest alone leaves it out of the region's
    // set, which some tests use for a quest that is known but not offered here. The set holds the
    // definition's address, and the returned reference lets a test adjust it afterwards.
    CCtQuestDefinition& Offer(int iQuestID, int iProviderData, int iTakerData, int iLevel = 1)
    {
        CCtQuestDefinition& q = m_System.AddQuest(iQuestID, iProviderData, iTakerData);
        q.m_iProviderType = 1;
        q.m_iTakerType = 1;
        q.m_iLevel = iLevel;
        q.m_iInitialRegion = kRegion;
        m_System.m_RegionQuests[kRegion].insert(&q);
        return q;
    }
    // In these tests check 1 is a running quest, 2 one that is ready to finish and 3 a failed one.
    void Record(int iQuest, int iCheck)
    {
        CQsBkMsgUpdateQuestRecord m;
        m.m_iQuestID = iQuest;
        m.m_iCheck = iCheck;
        m_System.HandleMsg(&m, nullptr);
    }
    void Connect() { m_System.OnStubConnected(nullptr); }
    // One update with enough steps for the marks.
    void Update() { m_System.OnFrameUpdate(15); }
    std::vector<int> ListedQuests()
    {
        std::vector<int> v;
        for (const TCtQuestListEntry& e : List()->GetEntries())
            v.push_back(e.m_iQuestID);
        return v;
    }
    unsigned MarkOf(int iNpc)
    {
        auto it = m_System.GetNpcMarks().find(iNpc);
        // 99 stands for no entry at all. It must differ from 0, because mark 0 is a real mark.
        return it == m_System.GetNpcMarks().end() ? 99u : it->second.uMark;
    }
    int SpecialOf(int iNpc)
    {
        auto it = m_System.GetNpcMarks().find(iNpc);
        // -1 means no entry, as opposed to 0, which is an entry without a special offer.
        return it == m_System.GetNpcMarks().end() ? -1 : it->second.iSpecial;
    }
};
} // namespace

struct MarkCase
{
    const char* pName;
    std::vector<std::pair<int, int>> records; // quest id, check
    unsigned uElderMark;
    int iElderSpecial;
};

// Names the case in the test list (its bytes hold addresses, which change from run to run).
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.pName; }

class TCtQuestNpcMarksTest : public TCtQuestNpcOffersTest, public testing::WithParamInterface<MarkCase>
{
};

// 1001 and 18000001 are offered by the elder; 2001 is given by the smith and taken back by the elder.
INSTANTIATE_TEST_SUITE_P(
    Cases, TCtQuestNpcMarksTest,
    testing::Values(MarkCase{"OnlyOffersSpecialAtMarkZero", {}, 0, 1},
                    MarkCase{"ReadyToFinishWhereAlsoOfferedKeepsTwo", {{2001, 2}}, 2, 0},
                    MarkCase{"RunningQuestWhoseTakerOffersShowsZero", {{2001, 1}}, 0, 1},
                    MarkCase{"SpecialQuestTakenLeavesNoSpecial", {{18000001, 1}}, 0, 0}),
    [](const testing::TestParamInfo<MarkCase>& i) { return std::string(i.param.pName); });

TEST_P(TCtQuestNpcMarksTest, MarksFollowRecordsAndOffers)
{
    const MarkCase& c = GetParam();
    Offer(1001, kElderData, kElderData);
    Offer(18000001, kElderData, kSmithData);
    // Left out of the region's set, so it can affect the elder's mark only through its record, as
    // a quest he takes back.
    CCtQuestDefinition& q = m_System.AddQuest(2001, kSmithData, kElderData);
    q.m_iProviderType = q.m_iTakerType = 1;
    for (const auto& r : c.records)
        Record(r.first, r.second);
    Connect();
    Update();
    // With 2001 at check 2 the elder shows 2 although he still offers quests. At check 1 his
    // offers win and he shows 0. With 18000001 at check 1 only 1001 is left to offer, so the mark
    // stays 0 but special drops to 0.
    EXPECT_EQ(c.uElderMark, MarkOf(kElder));
    EXPECT_EQ(c.iElderSpecial, SpecialOf(kElder));
}

TEST_F(TCtQuestNpcOffersTest, AFailedQuestGivesNoMarkButBusinessAndAFailedLine)
{
    Offer(1001, kElderData, kSmithData);
    Record(1001, 3);
    Connect();
    Update();
    EXPECT_EQ(99u, MarkOf(kElder));
    EXPECT_EQ(99u, MarkOf(kSmith));
    EXPECT_TRUE(m_System.GetNpcQuests().empty());
    // The failed quest belongs to its provider: the elder has business with the player while the
    // smith, who would have taken it back, has none.
    EXPECT_TRUE(m_System.HasQuestBusiness(kElder));
    EXPECT_FALSE(m_System.HasQuestBusiness(kSmith));
    ASSERT_TRUE(m_System.OpenNpcQuestList(kElder, 0x1800001, true));
    ASSERT_EQ(1u, List()->GetEntries().size());
    EXPECT_STREQ("Quest1001Failed", List()->GetEntries()[0].m_sTitle.c_str());
    EXPECT_EQ(3, List()->GetEntries()[0].m_iState);
    EXPECT_TRUE(List()->IsVisible());
}

TEST_F(TCtQuestNpcOffersTest, TheListHoldsRecordLinesThenOffersEachOnce)
{
    Offer(1001, kElderData, kElderData, 5);
    Offer(1002, kElderData, kElderData, 3);
    CCtQuestDefinition& evt = Offer(1003, kElderData, kElderData);
    evt.m_iType = 1;
    CCtQuestDefinition& other = m_System.AddQuest(1004, kSmithData, kElderData);
    other.m_iProviderType = other.m_iTakerType = 1;
    Connect();
    Update();
    // Only the elder appears: 1004 is not in the region's set, so its provider, the smith, has
    // nothing to offer.
    EXPECT_EQ((std::vector<int>{kElder}), [&] {
        std::vector<int> v;
        for (const auto& kv : m_System.GetNpcQuests())
            v.push_back(kv.first);
        return v;
    }());
    // No update follows, so the last scan still counts 1002 as an offer. The list itself has to
    // keep it down to one line.
    Record(1002, 1); // running now: its record line, not an offer line
    Record(1004, 2); // taken back here
    m_System.m_NpcNames[kElder] = "Elder";
    ASSERT_TRUE(m_System.OpenNpcQuestList(kElder, 44, false));
    // Opened, the list sorts: complete, running, then the offers by level.
    EXPECT_EQ((std::vector<int>{1004, 1002, 1003, 1001}), ListedQuests());
    EXPECT_EQ("Quest1004Finish", std::string(List()->GetEntries()[0].m_sTitle.c_str()));
    EXPECT_EQ("Quest1002Doing", std::string(List()->GetEntries()[1].m_sTitle.c_str()));
    EXPECT_EQ(kElder, List()->GetGlobalNPCID());
    EXPECT_EQ(44, List()->GetTalkNPC());
    EXPECT_FALSE(List()->CanTalk());
    EXPECT_STREQ("Elder", List()->GetTitle().c_str());
    bool bEventLine = false;
    for (const TCtQuestListEntry& e : List()->GetEntries())
        if (e.m_iQuestID == 1003)
            bEventLine = std::string(e.m_sTitle.c_str()) == "Event:Quest1003";
    EXPECT_TRUE(bEventLine);
}

TEST_F(TCtQuestNpcOffersTest, ARecordCheckOutsideTheStagesGivesNoLine)
{
    CCtQuestDefinition& q = Offer(1001, kElderData, kElderData);
    (void)q;
    Record(1001, 5);
    LogCapture log;
    // Opening still succeeds. The record outside the known stages is logged and left out.
    ASSERT_TRUE(m_System.OpenNpcQuestList(kElder, 1, false));
    EXPECT_TRUE(List()->GetEntries().empty());
    EXPECT_TRUE(log.Saw("record check 5 not listed"));
}

TEST_F(TCtQuestNpcOffersTest, AnAcceptInFlightOpensNothing)
{
    Offer(1001, kElderData, kElderData);
    Connect();
    Update();
    ASSERT_TRUE(m_System.AcceptQuest(1001));
    List()->ClearEntries();
    // The call reports success, yet the list stays empty and hidden while the accept waits for its
    // answer, so the same quest cannot be picked twice.
    EXPECT_TRUE(m_System.OpenNpcQuestList(kElder, 1, false));
    EXPECT_TRUE(List()->GetEntries().empty());
    EXPECT_FALSE(List()->IsVisible());
}

TEST_F(TCtQuestNpcOffersTest, AfterADisconnectNoNpcOffersUntilTheNextConnectionsFirstUpdate)
{
    Offer(1001, kElderData, kElderData);
    Connect();
    Update();
    ASSERT_TRUE(m_System.HasQuestBusiness(kElder));
    ASSERT_TRUE(m_System.AcceptQuest(1001));
    m_System.OnStubDisconnected(nullptr);
    EXPECT_FALSE(m_System.HasQuestBusiness(kElder));
    EXPECT_TRUE(m_System.GetNpcMarks().empty());
    // The accept of the old link never gets its answer: the list opens again.
    EXPECT_TRUE(m_System.GetPendingAccepts().empty());
    // An update without a connection must not bring the offers back.
    Update();
    EXPECT_FALSE(m_System.HasQuestBusiness(kElder));
    Connect();
    // Connecting alone is not enough: the offers return with the first update after it.
    EXPECT_FALSE(m_System.HasQuestBusiness(kElder));
    Update();
    EXPECT_TRUE(m_System.HasQuestBusiness(kElder));
    ASSERT_TRUE(m_System.OpenNpcQuestList(kElder, 1, false));
    EXPECT_EQ((std::vector<int>{1001}), ListedQuests());
}

TEST_F(TCtQuestNpcOffersTest, ATakenQuestLeavesTheOffersAtTheNextScan)
{
    Offer(1001, kElderData, kElderData);
    Connect();
    Update();
    ASSERT_EQ(1u, m_System.GetNpcQuests().count(kElder));
    Record(1001, 1);
    Update();
    EXPECT_EQ(0u, m_System.GetNpcQuests().count(kElder));
    // The elder is also the taker and has nothing left to offer, so the running quest now shows as
    // mark 1.
    EXPECT_EQ(1u, MarkOf(kElder));
}

TEST_F(TCtQuestNpcOffersTest, TheNpcsShowTheirMarksOrHideThem)
{
    GDsApp app(FALSE, 30);
    ListedNPCs npcs(&app);
    MarkedNPC elder(0x1800001, kElder);
    MarkedNPC smith(0x1800002, kSmith);
    npcs.m_vNPCs = {&elder, &smith};
    m_System.m_pNPCs = &npcs;
    Offer(18000001, kElderData, kElderData);
    Connect();
    // 14 steps fall one short of the 15 the marks wait for; the single step after them completes
    // the count.
    m_System.OnFrameUpdate(14);
    EXPECT_TRUE(elder.m_vMarks.empty());
    m_System.OnFrameUpdate(1);
    // Mark 0 with special 1 names its effect; the smith has no mark.
    EXPECT_EQ((std::vector<std::string>{"load qm_quest02_r.ef", "show"}), elder.m_vMarks);
    EXPECT_EQ((std::vector<std::string>{"hide"}), smith.m_vMarks);
    EXPECT_EQ(1, npcs.m_iEnds);
}
