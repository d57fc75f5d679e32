// The NPC avatar and the NPC system over a stage without a scene: NPCs dressed from a global NPC row and
// the item table, run through their presence and fade-in steps, created and deleted from the lists, and
// announced to the quest system through the event system.
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "KLib/UI/GUiText.h"
#include "Brookfen/Creature/TCtNPCSystem.h"

#include "KLib/GDS/GDsApp.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtStream.h"
#include "KLib/Utility/GUtTable.h"
#include "support/ItemRows.h"
#include "support/LogCapture.h"
#include "support/MonsterRows.h"
#include "support/StageFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Ids with fixed roles: rows 40 and 41 are loaded into the global NPC table while 99 is not, so 99
// drives the failed lookup. Item 5001 gets an item row and 5002 gets none, so one NPC can wear
// both a dressable and an undressable item. kSmith is an object id, apart from the row id that
// supplies name, model and clothes.
enum
{
    kSmithGlobal = 40,
    kOddBodyGlobal = 41,
    kUnknownGlobal = 99,
    kSmith = 0x1800010,
    kCoat = 5001,
    kBoots = 5002,
};

// An NPC whose synchronisation is live, whose range and room answers the test sets and whose quest-mark
// loads are recorded instead of read from files.
class TestNPC : public TCtNPC
{
  public:
    using TCtNPC::TCtNPC;
    // Null from either accessor means the NPC made no such bubble.
    TCtUiMsgBubble* Speech() const { return m_pMsgBubble; }
    TCtUiEMBubble* Emotion() const { return m_pEMBubble; }
    // The four answers start as TRUE, so a plain TestNPC passes these gates and shows after enough
    // updates; a test turns one off to see that gate alone.
    BOOL m_bActive = TRUE;
    BOOL m_bInRange = TRUE;
    BOOL m_bInRoom = TRUE;
    BOOL m_bHasSpace = TRUE;
    // Loads are kept as slot and file name, shows as slot and visibility, both in call order.
    std::vector<std::pair<int, std::string>> m_vLoads;
    std::vector<std::pair<int, BOOL>> m_vShows;

  protected:
    BOOL _IsActivelyUpdated() override { return m_bActive; }
    BOOL _InVisibleRange() override { return m_bInRange; }
    BOOL _InVisibleRoom() override { return m_bInRoom; }
    BOOL _HasParentSpace() override { return m_bHasSpace; }
    MSnNode* _SceneSpace() override { return nullptr; }
    // Slot -1 asks for a new slot and gets 7, while an existing slot comes back unchanged. A first
    // load thus turns -1 into 7, and a reload that passes 7 keeps 7.
    int _LoadQuestMark(int iSlot, const GUtString& sFile) override
    {
        m_vLoads.push_back({iSlot, sFile.c_str()});
        return iSlot == -1 ? 7 : iSlot;
    }
    void _ShowQuestMark(int iSlot, BOOL bShow) override { m_vShows.push_back({iSlot, bShow}); }
};

class TCtNPCTest : public testing::Test
{
  protected:
    // The members m_Ui and m_Stage are built before this body runs, so the tables are loaded with
    // the stage already standing.
    TCtNPCTest()
    {
        qmtest::RowWriter smith(qmtest::GlobalNPCSchema());
        smith.Id(kSmithGlobal).Set("name", "Smith").Set("model", "npc01").Set("body", 2);
        smith.Set("appearance", 0, kCoat).Set("appearance", 1, kBoots).Set("appearance", 8, 77);
        smith.Set("questmark", 42.5);
        qmtest::RowWriter odd(qmtest::GlobalNPCSchema());
        // Body 7 lies outside 0..3 while the coat has an item row, so this NPC takes the skin
        // lookup past its range with an otherwise good item.
        odd.Id(kOddBodyGlobal).Set("name", "Odd").Set("model", "npc02").Set("body", 7).Set("appearance", 0, kCoat);
        // The list data is destroyed when the constructor returns, and the tests read the table
        // only after that.
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {smith, odd}));
        g_pCommonData->m_GlobalNPCTable.LoadTable(pRows.get());
        std::vector<qmtest::RowWriter> items = {
            qmtest::ValidItem(kCoat)
                .Set("m_sModelName", "coat_b0")
                .Set("m_sModelName2", "coat_b1")
                .Set("m_sText3", "coat_b2")
                .Set("m_sText4", "coat_b3"),
        };
        std::unique_ptr<GUtTableListData> pItems(qmtest::MakeRowTable(0, items));
        g_pCommonData->m_ItemTable.LoadTable(pItems.get());
        // NPC pose table: row r (the pose state) plays pose 200 + r whatever the weapon.
        std::vector<std::string> vCells;
        // Cells are written row by row, 17 equal ones for each pose state: state 3 gives 203 in
        // every weapon column. The last state is 61, so a lookup of 70 falls outside the table.
        for (int r = 0; r < 62; ++r)
            for (int w = 0; w < 17; ++w)
                vCells.push_back(std::to_string(200 + r));
        std::unique_ptr<GUtTableListData> pPoses(qmtest::MakeTable(0, {62, 17}, vCells));
        // The cells hold pose numbers alone and no row ids, so automatic ids are switched on
        // before the load.
        g_pCommonData->m_PoseStateInfo.m_NPCPoseTable.AutoAssignID(TRUE);
        g_pCommonData->m_PoseStateInfo.m_NPCPoseTable.LoadTable(pPoses.get());
    }

    // Takes an NPC through its first complete synchronisation. The global row id has to be set
    // before OnFirstTimeReceiveCompleteData, because that call looks up the row, dresses the NPC
    // and makes it ready.
    std::unique_ptr<TestNPC> Complete(int iGlobal)
    {
        auto p = std::make_unique<TestNPC>(0);
        p->SetOID(kSmith);
        p->GetAppearanceAttrObj()->m_iGlobalNPCID = iGlobal;
        p->GetAppearanceAttrObj()->OnFirstTimeReceiveCompleteData();
        return p;
    }
    // Each step is one OnControl(1). The tests count these steps to get past the delay before
    // showing and then through the fade.
    static void Run(TCtNPC& n, int iSteps)
    {
        for (int i = 0; i < iSteps; ++i)
            n.OnControl(1);
    }

    // m_Stage is built from m_Ui, so m_Ui must stay declared first; it is then also destroyed
    // last.
    TCtGameUiSystem m_Ui{nullptr, 800, 600};
    qmtest::StageOverUi m_Stage{m_Ui};
};
} // namespace

TEST_F(TCtNPCTest, CompleteDataTakesTheGlobalRowAndDressesByBodyType)
{
    auto p = Complete(kSmithGlobal);
    // Complete data makes the NPC ready but leaves it hidden: showing takes OnControl steps, and
    // none have run yet.
    EXPECT_TRUE(p->IsReady());
    EXPECT_FALSE(p->IsShow());
    EXPECT_STREQ("Smith", p->GetName().c_str());
    EXPECT_STREQ("npc01", p->GetModelName().c_str());
    EXPECT_EQ(2, p->GetBodyType());
    EXPECT_EQ(kCoat, p->GetWornItem(0));
    EXPECT_EQ(77, p->GetAppearanceValue(8));
    EXPECT_FLOAT_EQ(42.5f, p->GetQuestMarkHeight());
    EXPECT_STREQ("NPC", p->Name().c_str());
    EXPECT_NE(nullptr, p->GetSimMoveObj());
    EXPECT_EQ(0, p->IsAttackable());
    EXPECT_EQ(0, p->GoAttack(1, 0));
    EXPECT_EQ((unsigned int)kSmith, p->CreatureOID());
    EXPECT_EQ(0u, p->TargetOID());

    // Coat with body 4 or -1 tests the body range alone, boots with the valid body 2 test the
    // missing row alone, and item 0 stands for an empty slot.
    struct Case
    {
        int iItem;
        int iBody;
        const char* pFile;
    };
    // Outside body types 0..3 and without an item row the skin is empty.
    const Case kCases[] = {{kCoat, 0, "coat_b0"}, {kCoat, 1, "coat_b1"}, {kCoat, 2, "coat_b2"},
                           {kCoat, 3, "coat_b3"}, {kCoat, 4, ""},        {kCoat, -1, ""},
                           {kBoots, 2, ""},       {0, 0, ""}};
    for (const Case& c : kCases)
        EXPECT_STREQ(c.pFile, TCtNPC::WornSkinFile(c.iItem, c.iBody).c_str()) << c.iItem << " " << c.iBody;
}

TEST_F(TCtNPCTest, UnknownRowIsLoggedAndStillBecomesReady)
{
    // The capture has to exist before Complete, since the failed lookup is logged during set-up.
    LogCapture log;
    auto p = Complete(kUnknownGlobal);
    EXPECT_TRUE(log.Saw("Can't find global NPC id:99"));
    EXPECT_TRUE(p->IsReady());
    // The missing row costs the NPC its model name but does not hold back readiness.
    EXPECT_TRUE(p->GetModelName().IsEmpty());
    // A body type past 3 in the table is clamped by the data; the skins stay in bounds either way.
    auto q = Complete(kOddBodyGlobal);
    EXPECT_TRUE(q->IsReady());
}

TEST_F(TCtNPCTest, FieldChangesAfterTheQueueExists)
{
    // This NPC has had no complete data and so has no move object. Changes arriving this early
    // must be tolerated, and they must not create the object either.
    auto early = std::make_unique<TestNPC>(0);
    TMbNPCAppearanceAttrObj& e = *early->GetAppearanceAttrObj();
    e.m_fMoveSpeed = 6.0f;
    early->OnAppearanceAttrChanged(&e, &e.m_fMoveSpeed);
    early->OnAppearanceAttrGroupChanged(TMbNPCAppearanceAttrObj::kPosGroup);
    EXPECT_EQ(nullptr, early->GetSimMoveObj());

    auto p = Complete(kSmithGlobal);
    TMbNPCAppearanceAttrObj& obj = *p->GetAppearanceAttrObj();
    obj.m_fMoveSpeed = 6.0f;
    // The callback recognises the changed field by its address, so the pointer must be to the
    // member of this NPC's own attribute object, not to a copy of the value.
    p->OnAppearanceAttrChanged(&obj, &obj.m_fMoveSpeed);
    // The synchronised 6.0 comes out as 8.0, so the raw field and GetMoveSpeed must not be
    // compared directly.
    EXPECT_FLOAT_EQ(8.0f, p->GetMoveSpeed());
    obj.m_iDirection = 3;
    p->OnAppearanceAttrChanged(&obj, &obj.m_iDirection);
    EXPECT_EQ(3, p->GetSimMoveObj()->GetPendingDirection());
    obj.m_fPos[0] = 50.0f;
    // Position is reported as a group rather than by field, and one report adds one point to the
    // path even though a single coordinate changed.
    p->OnAppearanceAttrGroupChanged(TMbNPCAppearanceAttrObj::kPosGroup);
    EXPECT_EQ(1u, p->GetSimMoveObj()->GetPath().size());
}

TEST_F(TCtNPCTest, ShowsOnlyInAVisibleRoomWithAFadeIn)
{
    // Without a parent space the NPC never shows.
    auto p = Complete(kSmithGlobal);
    p->m_bHasSpace = FALSE;
    // Twenty steps are more than the 15 that suffice further down, so staying hidden is due to the
    // missing space and not to too short a run.
    Run(*p, 20);
    EXPECT_FALSE(p->IsShow());
    p->m_bHasSpace = TRUE;
    p->m_bInRoom = FALSE;
    Run(*p, 20);
    EXPECT_FALSE(p->IsShow());
    p->m_bInRoom = TRUE;
    // Fifteen steps are enough to show the NPC but not to finish its fade; 30 more bring the
    // opacity to exactly 1.
    Run(*p, 15);
    EXPECT_TRUE(p->IsShow());
    EXPECT_TRUE(p->IsFadingIn());
    Run(*p, 30);
    EXPECT_FALSE(p->IsFadingIn());
    EXPECT_FLOAT_EQ(1.0f, p->GetFadeInOpacity());
    // Room and parent space stay available, so leaving the range is by itself what hides the NPC
    // again.
    p->m_bInRange = FALSE;
    Run(*p, 16);
    EXPECT_FALSE(p->IsShow());
}

TEST_F(TCtNPCTest, QuestMarkLoadsOnlyForANewKindOrFlag)
{
    auto p = Complete(kSmithGlobal);
    p->SetQuestMark(TRUE, 0, TRUE);
    // The repeated call has the same kind and flag, so it shows slot 7 again without loading: one
    // load but two shows.
    p->SetQuestMark(TRUE, 0, TRUE);
    ASSERT_EQ(1u, p->m_vLoads.size());
    EXPECT_EQ(-1, p->m_vLoads[0].first);
    EXPECT_EQ("qm_quest02_r.ef", p->m_vLoads[0].second);
    EXPECT_EQ(7, p->GetQuestMarkSFX());
    EXPECT_EQ((std::vector<std::pair<int, BOOL>>{{7, TRUE}, {7, TRUE}}), p->m_vShows);
    // Hiding goes to the remembered slot and loads nothing, which the total of two loads below
    // confirms.
    p->SetQuestMark(FALSE, 0, TRUE);
    EXPECT_EQ((std::pair<int, BOOL>{7, FALSE}), p->m_vShows.back());
    // Another flag reloads into the same slot.
    p->SetQuestMark(TRUE, 0, FALSE);
    ASSERT_EQ(2u, p->m_vLoads.size());
    EXPECT_EQ(7, p->m_vLoads[1].first);
}

TEST_F(TCtNPCTest, BubblesFollowTheGameOptionsAndSpeakOnlyWhileShown)
{
    int* piSwitch = g_pCommonData->m_iaDisplaySwitch;
    // The switches are global and outlive this test, so their old values are kept for putting
    // back.
    const int iMsg = piSwitch[TCtCommonData::DISPLAY_MSG_BUBBLE], iEM = piSwitch[TCtCommonData::DISPLAY_EM_BUBBLE];
    piSwitch[TCtCommonData::DISPLAY_MSG_BUBBLE] = 1;
    piSwitch[TCtCommonData::DISPLAY_EM_BUBBLE] = 0;
    auto p = Complete(kSmithGlobal);
    // Whether a bubble exists is decided inside Complete, so the switches can be restored right
    // after it, before a failing ASSERT could leave the test early.
    piSwitch[TCtCommonData::DISPLAY_MSG_BUBBLE] = iMsg;
    piSwitch[TCtCommonData::DISPLAY_EM_BUBBLE] = iEM;
    ASSERT_NE(nullptr, p->Speech());
    EXPECT_EQ(nullptr, p->Emotion()) << "EM_BUBBLE is off";
    p->Act(255, 2, GUtString("hello"));
    EXPECT_FALSE(p->Speech()->IsVisible());
    Run(*p, 20);
    ASSERT_TRUE(p->IsShow());
    p->Act(255, 2, GUtString("hello"));
    ASSERT_NE(nullptr, p->Speech()->GetLine(0));
    EXPECT_STREQ("hello", p->Speech()->GetLine(0)->Text().c_str());
}

TEST_F(TCtNPCTest, ActWaitsForReady)
{
    auto p = std::make_unique<TestNPC>(0);
    // A pose asked for before the complete data arrives is dropped and the state stays 0.
    p->Act(3, 255, GUtString());
    EXPECT_EQ(0, p->GetPoseState());
    p = Complete(kSmithGlobal);
    // A first argument of 255 leaves the pose alone, even on a ready NPC.
    p->Act(255, 255, GUtString("hello"));
    EXPECT_EQ(0, p->GetPoseState());
    p->Act(3, 255, GUtString());
    EXPECT_EQ(3, p->GetPoseState());
    // Row 3 of the table gives 203 although the weapon is -1, while state 70 is past the 62 rows
    // and gives -1.
    EXPECT_EQ(203, p->GetPoseID(3, -1));
    EXPECT_EQ(-1, p->GetPoseID(70, 0));
}

// ---------------------------------------------------------------------------------------------------------
// The system

namespace
{
// Records every event the quest system would get.
class RecordingHandler : public GUtEventHandler
{
  public:
    // The first argument is narrowed to int so that a record compares directly with an object id.
    int HandleEvent(GUtEvent* pEvent) override
    {
        m_vEvents.push_back({pEvent->EventID, (int)pEvent->argu0});
        return GUT_EVENT_DONE;
    }
    std::vector<std::pair<DWORD, int>> m_vEvents;
};

class TestNPCSystem : public TCtNPCSystem
{
  public:
    using TCtNPCSystem::TCtNPCSystem;
    // The test sets this to its recorder's handler id; with 0 no event is sent.
    DWORD m_uQuestID = 0;

  protected:
    TCtNPC* _NewNPC() override { return new TestNPC(0); }
    DWORD _QuestHandlerID() override { return m_uQuestID; }
};

class TCtNPCSystemTest : public TCtNPCTest
{
  protected:
    // The body runs after all members are built, so m_Quest already has its handler id although it
    // is declared last. m_App comes before m_System because the system takes its address.
    TCtNPCSystemTest() { m_System.m_uQuestID = m_Quest.EventHandlerID(); }
    GDsApp m_App{FALSE, 30};
    TestNPCSystem m_System{&m_App};
    RecordingHandler m_Quest;
};
} // namespace

TEST_F(TCtNPCSystemTest, FiveAnnouncedReachTheQuestSystemAtOnceAndAppearOneAnUpdate)
{
    // The ids are announced out of order to tell two orders apart: events follow the
    // announcements, creation follows the ids.
    const int aOIDs[5] = {0x1800105, 0x1800101, 0x1800104, 0x1800102, 0x1800103};
    for (int iOID : aOIDs)
        m_System.AddToCreateList(iOID);
    ASSERT_EQ(5u, m_Quest.m_vEvents.size());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ((std::pair<DWORD, int>{10024, aOIDs[i]}), m_Quest.m_vEvents[i]);
    EXPECT_EQ(0, m_System.GetNPCCount());
    for (int i = 0; i < 5; ++i)
    {
        // One NPC is built for each update, lowest id first because the create list is an ordered
        // set: 0x1800101 comes first although 0x1800105 was announced first.
        m_System.Update(1);
        EXPECT_EQ(i + 1, m_System.GetNPCCount());
        TCtNPC* p = m_System.GetNPC(0x1800101 + i);
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(0x1800101 + i, p->GetOID());
    }
    // The event goes out inside this call, but the NPC itself stays until the next update.
    m_System.AddToDeleteList(0x1800103);
    EXPECT_EQ((std::pair<DWORD, int>{10025, 0x1800103}), m_Quest.m_vEvents.back());
    m_System.Update(1);
    EXPECT_EQ(nullptr, m_System.GetNPC(0x1800103));
    EXPECT_EQ(4, m_System.GetNPCCount());
}

TEST_F(TCtNPCSystemTest, TwiceAnnouncedSendsTwiceAndCreatesOnce)
{
    m_System.AddToCreateList(kSmith);
    m_System.Update(1);
    m_System.AddToCreateList(kSmith);
    m_System.Update(1);
    EXPECT_EQ(2u, m_Quest.m_vEvents.size());
    EXPECT_EQ(1, m_System.GetNPCCount());
    // Without a quest system the lists fill all the same.
    m_System.m_uQuestID = 0;
    m_System.AddToCreateList(kSmith + 1);
    EXPECT_EQ(2u, m_Quest.m_vEvents.size());
    // A size of 1 also shows that the repeated kSmith left the list when the update found it
    // already built.
    EXPECT_EQ(1u, m_System.GetCreateList().size());
}

TEST_F(TCtNPCSystemTest, ADeletionCancelsAQueuedCreationAndStillTellsTheQuests)
{
    m_System.AddToCreateList(kSmith);
    m_System.AddToDeleteList(kSmith);
    EXPECT_TRUE(m_System.GetCreateList().empty());
    // Two updates give a leftover creation or deletion the chance to act; neither list holds one.
    m_System.Update(1);
    m_System.Update(1);
    EXPECT_EQ(0, m_System.GetNPCCount());
    ASSERT_EQ(2u, m_Quest.m_vEvents.size());
    EXPECT_EQ((std::pair<DWORD, int>{10025, kSmith}), m_Quest.m_vEvents.back());
}

TEST_F(TCtNPCSystemTest, HostileInputIsLoggedAndChangesNothing)
{
    LogCapture log;
    // These ids lie below and above the NPC ids used here. A refused id enters no list and sends
    // no event.
    m_System.AddToCreateList(0x1000001);
    m_System.AddToCreateList(0x1A00000);
    m_System.AddToDeleteList(5);
    EXPECT_TRUE(m_System.GetCreateList().empty());
    EXPECT_TRUE(m_System.GetDeleteList().empty());
    EXPECT_TRUE(m_Quest.m_vEvents.empty());
    // The log prints ids in decimal: 0x1000001 is 16777217.
    EXPECT_TRUE(log.Saw("TCtNPCSystem::AddToCreateList(), 16777217 is no NPC id, refused"));
    EXPECT_TRUE(log.Saw("TCtNPCSystem::AddToDeleteList(), 5 is no NPC id, refused"));

    m_System.AddToCreateList(kSmith);
    m_System.Update(1);
    TCtNPC* pSmith = m_System.GetNPC(kSmith);
    ASSERT_NE(nullptr, pSmith);
    TMbNPCPose pose;
    pose.m_iOID = kSmith;
    pose.m_iPoseState = 3;
    m_System.OnNPCPose(&pose, nullptr);
    EXPECT_EQ(3, pSmith->GetPoseState());
    // No NPC has this id, so the pose must be dropped; Smith keeping state 3 shows it did not land
    // on him.
    pose.m_iOID = kSmith + 1;
    pose.m_iPoseState = 4;
    m_System.OnNPCPose(&pose, nullptr);
    EXPECT_EQ(3, pSmith->GetPoseState());

    TMbMsgNPCEffect effect;
    effect.m_iOID = kSmith;
    effect.m_sEffect = "../../x";
    // A name with path parts is refused before an effect slot is taken, so the slot stays -1.
    m_System.OnNPCEffect(&effect, nullptr);
    EXPECT_TRUE(log.Saw("effect name ../../x refused"));
    EXPECT_EQ(-1, pSmith->GetSFXSlot());
}

TEST_F(TCtNPCSystemTest, MoveModeCommandIsHandledAndChangesNothing)
{
    m_System.AddToCreateList(kSmith);
    m_System.Update(1);
    GUtString sOut;
    const GUtString aArgs[1] = {GUtString("1")};
    // A result of 1 means the command name was recognised, even with no arguments and a null
    // array; 0 means it is not this system's command.
    EXPECT_EQ(1, m_System.OnParseCommand(0, GUtString("MOVEMODENPC"), 0, nullptr, sOut));
    EXPECT_EQ(1, m_System.OnParseCommand(0, GUtString("MOVEMODENPC"), 1, aArgs, sOut));
    EXPECT_EQ(0, m_System.OnParseCommand(0, GUtString("MOVEMODEMONSTER"), 1, aArgs, sOut));
    EXPECT_EQ(1, m_System.GetNPCCount());
}

TEST(TMbNPCMsgTest, MessagesTravelAsBareBitsInFieldOrder)
{
    TMbNPCPose pose;
    pose.m_iOID = 0x1800042;
    pose.m_iPoseState = 12;
    GUtMemoryStream out(128, TRUE);
    pose.SerializeTo(&out);
    BitPacker expected;
    // The message is its two 32-bit fields and nothing else, so 64 bits in all, with no header.
    expected.Put(0x1800042, 32).Put(12, 32);
    // The sizes must match before the memcmp, which reads as many bytes as the expected data has.
    ASSERT_EQ(expected.Bits(), out.GetBitSize());
    EXPECT_EQ(0, std::memcmp(expected.Bytes().data(), out.GetBuffer(), expected.Bytes().size()));

    TMbMsgNPCEffect effect;
    effect.m_iOID = 0x1800043;
    effect.m_sEffect = "npc_glow";
    GUtMemoryStream eout(128, TRUE);
    effect.SerializeTo(&eout);
    BitPacker e;
    e.Put(0x1800043, 32).PutString("npc_glow");
    ASSERT_EQ(e.Bits(), eout.GetBitSize());
    EXPECT_EQ(0, std::memcmp(e.Bytes().data(), eout.GetBuffer(), e.Bytes().size()));
    // Writing left the position at the end, so the stream is rewound to bit 0 before it is read
    // back.
    eout.SetBitPosition(0, FALSE);
    TMbMsgNPCEffect back;
    ASSERT_TRUE(back.SerializeFrom(&eout));
    EXPECT_EQ(0x1800043, back.m_iOID);
    EXPECT_STREQ("npc_glow", back.m_sEffect.c_str());
    EXPECT_EQ(12038, pose.GetTypeID());
    EXPECT_EQ(128, effect.GetMaxSize());
}

TEST_F(TCtNPCSystemTest, BatchIdsGoToTheLists)
{
    TCtNPCSystem::OnBatch(&m_System, {0x1800001, 0x1800002}, TRUE);
    TCtNPCSystem::OnBatch(&m_System, {0x1800003}, FALSE);
    // A null system makes the call do nothing: this id reaches neither list and sends no fourth
    // event.
    TCtNPCSystem::OnBatch(nullptr, {0x1800004}, TRUE);
    EXPECT_EQ((std::set<int>{0x1800001, 0x1800002}), m_System.GetCreateList());
    EXPECT_EQ((std::set<int>{0x1800003}), m_System.GetDeleteList());
    EXPECT_EQ(3u, m_Quest.m_vEvents.size());
}
