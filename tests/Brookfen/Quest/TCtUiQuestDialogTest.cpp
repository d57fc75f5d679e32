/*
 * Drives the quest dialog from quest data to screen and back. Most tests store a definition and
 * its sentences in the test quest system, let FillQuestScreen turn them into dialog content and
 * then show it; others write the content directly and must mark it dirty before ShowUi. Presses,
 * clicks and hovers act on the drawn board, and the results are read from its lines, the page
 * label, the messages sent and the preview of the talking NPC. The action button turns pages until
 * the last one, where it acts on the quest according to its stage.
 */
#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/Quest/CCtCheck.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "Platform/PfCodePage.h"
#include "WLib/MSnCamera.h"
#include "support/ItemRows.h"
#include "support/MonsterRows.h"
#include "support/PreviewFixtures.h"
#include "support/QuestUiFixtures.h"
#include "support/RowWriter.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quest;

namespace
{
enum
{
    kQuest = 1001,
    kGuardGlobal = 40,
};

// Needed for the one caption that is not ASCII; when the conversion fails the UTF-8 bytes are
// compared as they are.
std::string Sys(const char* pUtf8)
{
    std::string s;
    if (!Pf::ConvertCodePage(s, pUtf8, Pf::CODEPAGE_SYSTEM, Pf::CODEPAGE_UTF8))
        s = pUtf8;
    return s;
}

// The parameters go to the implementation object, and the check the phase stores only wraps it.
// iIndex sets the conditions of one quest apart: the requirements test uses 0 and 1 in the preface
// and 2 in the running phase.
template <class TCheck, class TImpl> CCtCheck* MakeCheck(int iQuest, std::vector<int> vParams, int iIndex)
{
    auto* pImpl = new TImpl;
    pImpl->Init(iQuest, 0, 0, iIndex, vParams, nullptr);
    auto* p = new TCheck;
    p->Init(pImpl, 0, 0, 0);
    return p;
}

class TCtUiQuestDialogTest : public QuestScreenFixture
{
  protected:
    void SetUp() override
    {
        QuestScreenFixture::SetUp();
        m_System.OnInitialize();
        ASSERT_NE(nullptr, Dialog());
    }
    // A quest whose four phases describe themselves with the texts given; 0 and 1 are also the targets.
    CCtQuestDefinition& Quest(const std::vector<std::string>& descriptions)
    {
        CCtQuestDefinition& q = m_System.AddQuest(kQuest);
        q.m_pPrefacePhase = new CCtPrefacePhase(kQuest);
        q.m_pNormalPhase = new CCtNormalPhase(kQuest);
        q.m_pSuccessfulPhase = new CCtSuccessfulPhase(kQuest);
        q.m_pFailedPhase = new CCtFailedPhase(kQuest);
        CCtPhase* apPhases[4] = {q.m_pPrefacePhase, q.m_pNormalPhase, q.m_pSuccessfulPhase, q.m_pFailedPhase};
        // Phase i gets sentence 500 + i as description and 600 + i as target, so the running phase
        // (1) uses 501 and 601. With fewer than four texts the remaining phases keep their default
        // IDs.
        for (size_t i = 0; i < 4 && i < descriptions.size(); ++i)
        {
            apPhases[i]->m_iDescription = 500 + (int)i;
            apPhases[i]->m_iTarget = 600 + (int)i;
            m_System.m_Sentences[500 + (int)i] = descriptions[i];
            m_System.m_Sentences[600 + (int)i] = "Target" + std::to_string(i);
        }
        return q;
    }
    // Moves the quest to a stage the way an incoming record does, through the message handler: 1
    // is running and 2 is ready to finish.
    void Record(int iCheck)
    {
        CQsBkMsgUpdateQuestRecord m;
        m.m_iQuestID = kQuest;
        m.m_iCheck = iCheck;
        m_System.HandleMsg(&m, nullptr);
    }
    // The content has to be filled before it is drawn. A failed assertion here returns from Open
    // only, so the calling test still runs on.
    void Open()
    {
        ASSERT_TRUE(m_System.FillQuestScreen(kQuest, 81));
        Dialog()->ShowUi();
    }
    // Calls the click handler directly, without mouse coordinates, so it does not depend on the
    // layout of the button.
    void Press() { Dialog()->OnLClick(Dialog()->GetActionButton()); }
    std::string Caption() { return Dialog()->GetActionButton()->Caption().c_str(); }
    // The total is padded to two places, hence the blank in "1/ 3".
    std::string Label() { return Dialog()->GetPageLabel()->Text().c_str(); }
    GUiMessageBoardEx& Board() { return *Dialog()->GetContentBoard(); }
};
} // namespace

// With three pages the first two presses only turn the page and the third one sends. Text without
// a complete page counts as a single page, so its first press already sends.
TEST_F(TCtUiQuestDialogTest, PagesTurnWithTheActionButtonAndTheLastOneSends)
{
    struct Case
    {
        const char* pName;
        std::string sDescription;
        std::vector<std::string> vCaptions; // before each press
        std::vector<std::string> vLabels;
    };
    const std::string sNext = Sys("次へ");
    const Case cases[] = {
        {"no markup: one page", "Bring me ten pelts", {"Accept"}, {"1/ 1"}},
        {"a '<' without the keyword: one page", "take <5> ears", {"Accept"}, {"1/ 1"}},
        {"three pages",
         "<Page>One</Page><Page>Two</Page><Page>Three</Page>",
         {sNext, sNext, "Accept"},
         {"1/ 3", "2/ 3", "3/ 3"}},
        {"no complete page: the whole text", "<Page>Unclosed", {"Accept"}, {"1/ 1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        Quest({c.sDescription});
        // The previous case ended by sending a message, which would break the checks for an empty
        // list below.
        m_System.m_Sent.clear();
        Open();
        for (size_t i = 0; i < c.vCaptions.size(); ++i)
        {
            EXPECT_EQ(c.vCaptions[i], Caption()) << i;
            EXPECT_EQ(c.vLabels[i], Label()) << i;
            const bool bLast = i + 1 == c.vCaptions.size();
            // Target and the rest show on the last page only.
            EXPECT_EQ(bLast, GroupLine(Board(), 3).sText == "Target") << i;
            // Checked before each press, so a page turn that sent something would fail on the next
            // round.
            EXPECT_TRUE(m_System.m_Sent.empty());
            Press();
        }
        EXPECT_EQ(1u, m_System.m_Sent.size());
        // The page index is static and must be back at 0 after the send, or the next case would
        // open on a later page.
        EXPECT_EQ(0, TCtUiQuestDialog::GetPage());
        Dialog()->CloseUi();
    }
}

// SplitPages needs no window, so these cases run without the fixture.
TEST(TCtUiQuestDialogPagesTest, PageMarkupSplitsIntoPagesWhoseImagesCarryOver)
{
    struct Case
    {
        const char* pText;
        std::vector<std::pair<std::string, std::string>> pages; // text, image
    };
    // An image carries forward but never back: 3 on the first page also serves the second, while 9
    // on the second leaves the first empty. Once one page is complete, text outside the tags and a
    // page left open are dropped; without any markup the whole text is the page.
    const Case cases[] = {
        {"<Page Image=3>Hello</Page><Page>World</Page>", {{"Hello", "3"}, {"World", "3"}}},
        {"<Page>A</Page><Page Image=9>B</Page>", {{"A", ""}, {"B", "9"}}},
        {"<Page>A</Page><Page>B", {{"A", ""}}},
        {"intro <Page>A</Page> outro", {{"A", ""}}},
        {"plain", {{"plain", ""}}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::pair<std::string, std::string>> got;
        for (const TCtQuestDialogPage& p : TCtUiQuestDialog::SplitPages(GUtString(c.pText)))
            got.push_back({p.m_sText.c_str(), p.m_sImage.c_str()});
        EXPECT_EQ(c.pages, got) << c.pText;
    }
}

TEST_F(TCtUiQuestDialogTest, ATalkingNpcWithATalkNameShowsItsNumberedPictures)
{
    qmtest::RowWriter guard(qmtest::GlobalNPCSchema());
    guard.Id(kGuardGlobal).Set("name", "Guard").Set("model", "npc01").Set("talk", "guard");
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {guard}));
    m_Data.m_GlobalNPCTable.LoadTable(pRows.get());
    TCtNPC npc(0x1800001, kGuardGlobal, TRUE);
    npc.SetName(GUtString("Guard"));
    Dialog()->SetTalkingNPC(&npc);
    struct Case
    {
        const char* pDescription;
        const char* pPicture;
    };
    // The picture name is the talk name, an underscore and the image number padded to three
    // digits: 7 gives guard_007. A page without an image falls back to number 0.
    const Case cases[] = {
        {"<Page Image=7>Halt</Page>", "guard_007"},
        {"Halt", "guard_000"},
    };
    for (const Case& c : cases)
    {
        Quest({c.pDescription});
        Open();
        EXPECT_STREQ(c.pPicture, Dialog()->GetPictureName().c_str()) << c.pDescription;
        EXPECT_TRUE(Dialog()->GetPicture()->IsVisible());
        EXPECT_EQ((std::vector<std::string>{"Guard"}), BoardTexts(*Dialog()->GetNameBoard()));
        Dialog()->CloseUi();
    }
}

TEST_F(TCtUiQuestDialogTest, APictureNameThatLeavesTheImageFolderShowsNoPicture)
{
    // One case each for a parent folder, a slash and a colon; any of these in the image name
    // leaves the picture name empty.
    for (const char* pDescription : {"<Page Image=../x>A</Page>", "<Page Image=a/b>A</Page>", "<Page Image=c:x>A</Page>"})
    {
        Quest({pDescription});
        Open();
        EXPECT_STREQ("", Dialog()->GetPictureName().c_str()) << pDescription;
        Dialog()->CloseUi();
    }
    // An ordinary name must still pass. No NPC was set in this test, so it is used without a talk
    // name in front.
    Quest({"<Page Image=map01>A</Page>"});
    Open();
    EXPECT_STREQ("map01", Dialog()->GetPictureName().c_str());
}

TEST_F(TCtUiQuestDialogTest, TheChosenRewardMovesAndTheFinishCarriesIt)
{
    CCtQuestDefinition& q = Quest({"offer", "run", "done"});
    // The taker's data is the last field of the finish message checked below.
    q.m_iTakerData = 300016;
    TestQuestSystem::AddSelectableRewards(q);
    Record(2);
    TCtUiQuestDialog& d = *Dialog();
    d.ClearContent();
    // A reference to the dialog's own content, so values worked out while drawing can be read
    // through it later.
    TCtQuestDialogContent& c = d.GetContent();
    c.m_iQuestID = kQuest;
    c.m_iStage = 2;
    c.m_sTitle = GUtString("T");
    c.m_sDescription = GUtString("D");
    c.m_vRewards.push_back({GUtString("Gold"), 0});
    c.m_vSelectableRewards.push_back({GUtString("Sword"), 5001});
    c.m_vSelectableRewards.push_back({GUtString("Shield"), 5002});
    c.m_vSelectableRewards.push_back({GUtString("Nothing"), 0});
    d.SetContentDirty();
    d.ShowUi();
    EXPECT_EQ("Finish", Caption());
    // The test never sets this group; it is read after ShowUi, once the lines have been laid out.
    // Choice n then sits at group g + n.
    const int g = c.m_iSelectRewardGroup;
    ASSERT_EQ(7, g); // title, page, blank, heading, gold, blank, heading
    EXPECT_EQ(2, GroupLine(Board(), g).iFont);
    // Font 2 marks a reward that is not chosen and font 3 the chosen one. Choosing Shield and then
    // Sword must put Shield back to 2, since one reward at most is selected.
    ASSERT_TRUE(ClickGroup(d, Board(), g + 1));
    EXPECT_EQ(1, d.GetSelectedReward());
    EXPECT_EQ(3, GroupLine(Board(), g + 1).iFont);
    ASSERT_TRUE(ClickGroup(d, Board(), g));
    EXPECT_EQ(0, d.GetSelectedReward());
    EXPECT_EQ(3, GroupLine(Board(), g).iFont);
    EXPECT_EQ(2, GroupLine(Board(), g + 1).iFont);
    // A reward without an item cannot be chosen.
    ASSERT_TRUE(ClickGroup(d, Board(), g + 2));
    EXPECT_EQ(0, d.GetSelectedReward());
    m_System.m_Sent.clear();
    Press();
    ASSERT_EQ(1u, m_System.m_Sent.size());
    // With the reward at index 0 selected, the field after the quest ID carries 1.
    EXPECT_EQ(BitPacker()
                  .PutTypeID(14101)
                  .PutTypedInt(kQuest, 32)
                  .PutTypedInt(1, 4)
                  .PutTypedInt(300016, 32)
                  .LinkPayload(),
              m_System.m_Sent[0]);
    // Closing drops the choice and redraws the line as not chosen, so it cannot leak into the next
    // time the dialog is shown.
    d.CloseUi();
    EXPECT_EQ(-1, d.GetSelectedReward());
    EXPECT_EQ(2, GroupLine(Board(), g).iFont);
}

// Choosing a reward redraws the board. If that went back to page 0, the second press would turn
// the page again and nothing would be sent.
TEST_F(TCtUiQuestDialogTest, AChoiceOnTheLastPageKeepsThePageSoTheNextPressFinishes)
{
    CCtQuestDefinition& q = Quest({"offer", "run", "done"});
    q.m_iTakerData = 300016;
    TestQuestSystem::AddSelectableRewards(q);
    Record(2);
    TCtUiQuestDialog& d = *Dialog();
    d.ClearContent();
    TCtQuestDialogContent& c = d.GetContent();
    c.m_iQuestID = kQuest;
    c.m_iStage = 2;
    c.m_sDescription = GUtString("<Page>A</Page><Page>B</Page>");
    c.m_vSelectableRewards.push_back({GUtString("Sword"), 5001});
    d.SetContentDirty();
    d.ShowUi();
    m_System.m_Sent.clear();
    Press();
    ASSERT_EQ(1, TCtUiQuestDialog::GetPage());
    EXPECT_EQ("Finish", Caption());
    // The group is read after the page turn because the reward lines belong to the last page.
    ASSERT_TRUE(ClickGroup(d, Board(), c.m_iSelectRewardGroup));
    EXPECT_EQ(0, d.GetSelectedReward());
    EXPECT_EQ(1, TCtUiQuestDialog::GetPage());
    EXPECT_EQ("2/ 2", Label());
    Press();
    EXPECT_EQ(1u, m_System.m_Sent.size());
}

TEST_F(TCtUiQuestDialogTest, RequirementsJoinWithACommaAndABlankOfferedAndACommaRunning)
{
    CCtQuestDefinition& q = Quest({"offer", "run"});
    q.m_pPrefacePhase->m_vChecks.push_back(MakeCheck<CCtCountryCheck, CCountryCheck>(kQuest, {2}, 0));
    q.m_pPrefacePhase->m_vChecks.push_back(MakeCheck<CCtFameCheck, CFameCheck>(kQuest, {1}, 1));
    // These strings supply the names that follow "Country Is" for parameter 2 and "Fame Is" for
    // parameter 1.
    m_System.m_GameStrings[741] = "North";
    m_System.m_GameStrings[651] = "Known";
    Open();
    EXPECT_EQ("Country IsNorth, Fame IsKnown", BoardTexts(Board()).back());
    EXPECT_EQ(4, BoardLines(Board()).back().iFont);
    Dialog()->CloseUi();
    Record(1);
    // The kill condition belongs to the running phase. The last line must still hold the preface
    // requirements alone, now joined without a blank.
    auto* pLine = MakeCheck<CCtMonsterKillCheck, CMonsterKillCheck>(kQuest, {1200042, 5}, 2);
    q.m_pNormalPhase->m_vChecks.push_back(pLine);
    m_System.m_Patterns[0] = "Kill";
    Open();
    EXPECT_EQ("Country IsNorth,Fame IsKnown", BoardTexts(Board()).back());
    EXPECT_EQ("Abandon", Caption());
}

// Both responses name quest 77 while the dialog shows quest 1001. Result 3 leaves it open, and
// result 0 closes it even though the quest differs.
TEST_F(TCtUiQuestDialogTest, AnySuccessfulResponseClosesTheDialogAndAFailedOneDoesNot)
{
    Quest({"offer"});
    Open();
    CQsMsgFinishQuestResponse failed;
    failed.m_iQuestID = 77;
    failed.m_iResult = 3;
    m_System.HandleMsg(&failed, nullptr);
    EXPECT_TRUE(Dialog()->IsVisible());
    CQsMsgAbandonQuestResponse other;
    other.m_iQuestID = 77;
    other.m_iResult = 0;
    m_System.HandleMsg(&other, nullptr);
    EXPECT_FALSE(Dialog()->IsVisible());
}

TEST_F(TCtUiQuestDialogTest, HoveringAnItemRewardOnTheLastPageShowsItsTip)
{
    auto* pTip = dynamic_cast<TCtUiItemDoc*>(m_pUI->Get(TCTGAMEUISYSTEM_ITEMDOCUMENT));
    ASSERT_NE(nullptr, pTip);
    TCtUiQuestDialog& d = *Dialog();
    d.ClearContent();
    TCtQuestDialogContent& c = d.GetContent();
    c.m_iQuestID = kQuest;
    // The first reward has an item number and the second has 0, so moving from one to the next
    // must clear the tip and hide it, not leave the sword's tip on screen.
    c.m_vRewards.push_back({GUtString("Sword"), 5001});
    c.m_vRewards.push_back({GUtString("Gold"), 0});
    d.SetContentDirty();
    d.ShowUi();
    ASSERT_TRUE(HoverGroup(d, Board(), c.m_iRewardGroup));
    EXPECT_EQ(5001, pTip->GetItemNo());
    EXPECT_EQ(77, pTip->GetOwnerId());
    ASSERT_TRUE(HoverGroup(d, Board(), c.m_iRewardGroup + 1));
    EXPECT_EQ(0, pTip->GetItemNo());
    EXPECT_FALSE(pTip->IsVisible());
}

namespace
{
// A null skin becomes "?", which keeps it apart from a slot that exists but has an empty name.
std::vector<std::string> Skins(G3DMSData& data)
{
    std::vector<std::string> v;
    for (int i = 0; i < data.SkinSize(); ++i)
        v.push_back(data.GetSkin(i) ? data.GetSkin(i)->c_str() : "?");
    return v;
}
} // namespace

// Walks one avatar through three NPCs and then a picture page. The order matters, because each
// step checks what is kept or replaced from the step before.
TEST_F(TCtUiQuestDialogTest, TheViewShowsTheTalkingNpcDressedAndGreetingUnderItsCameraAndLight)
{
    TCtUiQuestDialog& d = *Dialog();
    TCtNPC* pAvatar = d.GetAvatar();
    MSnCamera* pCamera = d.GetCamera();
    ASSERT_NE(nullptr, pAvatar);
    ASSERT_NE(nullptr, pCamera);
    EXPECT_FLOAT_EQ(170.0f / 412.0f, pCamera->AspectRatio());
    EXPECT_FLOAT_EQ(26.0f, pCamera->LengthOfFocus());
    EXPECT_FLOAT_EQ(0.86f, pCamera->Aperture());
    EXPECT_FLOAT_EQ(10.0f, pCamera->NearPlane());
    EXPECT_FLOAT_EQ(10000.0f, pCamera->FarPlane());
    // The camera must aim at the avatar node itself; the cast only brings both pointers to the
    // same base type for the comparison.
    EXPECT_EQ(static_cast<MSnNodeEx*>(pAvatar), pCamera->MxSrcTargetNode());
    // A fatal failure inside the helper would only leave the helper, so the wrapper is what stops
    // this test as well.
    ASSERT_NO_FATAL_FAILURE(qmtest::ExpectPreviewLight(*d.GetViewer()));

    enum
    {
        kCoat = 5001,
        kBoots = 5002,
    };
    // Each item has a model name per body type. The NPCs below have body type 1, so the second
    // name is expected, in upper case: coat_b1 becomes COAT_B1.
    std::vector<qmtest::RowWriter> items = {
        qmtest::ValidItem(kCoat).Set("m_sModelName", "coat_b0").Set("m_sModelName2", "coat_b1"),
        qmtest::ValidItem(kBoots).Set("m_sModelName", "boots_b0").Set("m_sModelName2", "boots_b1"),
    };
    std::unique_ptr<GUtTableListData> pItems(qmtest::MakeRowTable(0, items));
    m_Data.m_ItemTable.LoadTable(pItems.get());
    // Pose state r plays pose 200 + r with any weapon.
    std::vector<std::string> vCells;
    // Cells are filled row by row, so all 17 columns of row 3 hold 203.
    for (int r = 0; r < 62; ++r)
        for (int w = 0; w < 17; ++w)
            vCells.push_back(std::to_string(200 + r));
    std::unique_ptr<GUtTableListData> pPoses(qmtest::MakeTable(0, {62, 17}, vCells));
    // The cells hold poses only and no ID column, so automatic IDs are switched on before the rows
    // are loaded.
    m_Data.m_PoseStateInfo.m_NPCPoseTable.AutoAssignID(TRUE);
    m_Data.m_PoseStateInfo.m_NPCPoseTable.LoadTable(pPoses.get());

    // The NPCs all wear the coat in slot 0 and differ in model and in slot 1, where 0 leaves the
    // slot empty.
    auto npc = [](int iOID, const char* pModel, int iSlot1)
    {
        auto p = std::make_unique<TCtNPC>(iOID, kGuardGlobal, TRUE);
        p->SetModelName(GUtString(pModel));
        p->SetBodyType(1);
        p->SetAppearanceValue(0, kCoat);
        p->SetAppearanceValue(1, iSlot1);
        return p;
    };
    auto first = npc(0x1800001, "npc01", 0);
    auto sameSkeleton = npc(0x1800002, "npc01", kBoots);
    auto other = npc(0x1800003, "npc02", 0);
    Quest({"Halt"});

    // The NPC is set before opening, as showing the dialog dresses the avatar after it.
    d.SetTalkingNPC(first.get());
    Open();
    // Kept so that the next step can tell whether the object was reused or built anew.
    auto* pObject = dynamic_cast<G3DMSCreature*>(pAvatar->Object());
    ASSERT_NE(nullptr, pObject);
    EXPECT_STREQ("NPC01", pObject->IMSData().SkeletonFile().c_str());
    EXPECT_EQ((std::vector<std::string>{"COAT_B1", "", "", "", "", "", ""}), Skins(pObject->IMSData()));
    // The greeting plays at once and the standing pose follows it.
    EXPECT_EQ(10, pAvatar->CurrentPose());
    EXPECT_EQ(1, pAvatar->NumNextPoses());
    EXPECT_TRUE(pAvatar->IsShow());
    d.CloseUi();
    EXPECT_FALSE(pAvatar->IsShow());

    // The same skeleton keeps its object and only changes the skin that differs.
    d.SetTalkingNPC(sameSkeleton.get());
    Open();
    // The same pointer shows that the object was not rebuilt; only slot 1 gains a skin, and the
    // coat stays.
    EXPECT_EQ(static_cast<G3DCreature*>(pObject), pAvatar->Object());
    EXPECT_EQ((std::vector<std::string>{"COAT_B1", "BOOTS_B1", "", "", "", "", ""}), Skins(pObject->IMSData()));
    d.CloseUi();

    // A different model means another skeleton, so the object is fetched again instead of going on
    // with pObject.
    d.SetTalkingNPC(other.get());
    Open();
    auto* pRebuilt = dynamic_cast<G3DMSCreature*>(pAvatar->Object());
    ASSERT_NE(nullptr, pRebuilt);
    EXPECT_STREQ("NPC02", pRebuilt->IMSData().SkeletonFile().c_str());
    d.CloseUi();

    // A page with a picture shows it in place of the NPC.
    Quest({"<Page Image=map01>A</Page>"});
    Open();
    EXPECT_FALSE(pAvatar->IsShow());
    EXPECT_TRUE(d.GetPicture()->IsVisible());
}
