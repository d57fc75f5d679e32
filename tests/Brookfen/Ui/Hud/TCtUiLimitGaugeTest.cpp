// The limit gauge as the game UI system's table builds it, over a stage with the real player system's
// own player, the skill tables, the region's scene row, the real audio centre and the real common
// dialog: the compact and expanded forms, the form experience and the limit-over time, the skill slots,
// the set request and its confirmation, the limit skill's music and the skill popup.
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"

#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/world/LFnGameWorld.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ImageFixtures.h"
#include "support/RowWriter.h"
#include "support/SkillFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
// The same number keys the scene row and is set as the stage's region, and the two must agree for
// the gauge to find kRegionMusic.
constexpr int kRegion = 17;
constexpr int kRegionMusic = 12;
constexpr int kExtra = 40;     // the extra skill, a job-skill row of group 2
constexpr int kLimitOver = 1500; // its limit-over skill, a SKILL1 and SKILL4 row
constexpr int kOID = 5002;

// Builds a table on the heap from hand-written rows and passes ownership to the caller. The row
// data is freed on return, and the result of LoadTable is not checked here, so a bad row shows up
// only in later expectations.
template <class Table> Table* Load(const std::vector<RowWriter>& rows)
{
    auto* pTable = new Table;
    std::unique_ptr<GUtTableListData> pData(MakeRowTable(0, rows));
    pTable->LoadTable(pData.get());
    return pTable;
}

// A job-skill row: icon "<name>icon", requirement (robot level) and learning cost.
RowWriter JobSkill(int iID, int iGroup, int iRequirement, int iCost)
{
    // Cell 2 holds the picture name, so id 40 gives "sk40", the name BeforeScreens writes to disk
    // and the icon checks expect. Cell 3 is the robot level needed and cell 133 the price in AP.
    RowWriter r = SkillListRow(iID, 1, 0, iGroup, 0);
    r.Set(2, "sk" + std::to_string(iID)).Set(3, std::to_string(iRequirement)).Set(133, std::to_string(iCost));
    return r;
}

// Each test changes the player's attributes with Set or Attrs, drives the gauge by a redraw, click
// or mouse call, and reads the result from the gauge's own views, the audio centre, the dialog or
// the messages in m_Factory.m_Sent. The skill tables are static, so the fixture replaces them
// before the test and puts them back or releases them after it.
class LimitGaugeTest : public CharacterScreenTest
{
  protected:
    void BeforeScreens() override
    {
        // Icons are two cells high: frame 0 greyed, frame 1 normal.
        WriteSolidPictures(m_Folder, {{"gauge00", 196, 16, 0x2040E0u},
                                      {"gauge01", 235, 32, 0x102030u},
                                      {"gauge02", 235, 32, 0x203040u},
                                      {"gauge03", 235, 252, 0x102030u},
                                      {"gauge04", 235, 252, 0x203040u},
                                      {"sk40", 28, 56, 0x40A040u},
                                      {"sk41", 28, 56, 0x40A041u},
                                      {"sk42", 28, 56, 0x40A042u},
                                      {"overicon", 28, 56, 0xA04040u},
                                      {"bufftip", 150, 256, 0x303030u}});
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        world.SetImagePath(m_Folder.Path().c_str());

        // The static table pointers are overwritten just below, so whatever they still hold has to
        // be released first.
        TSsSkillSystem::ReleaseTables();
        // Skill 40 needs robot level 3 and 50 AP, 41 needs level 9 and 20 AP, 42 needs level 1 and
        // 500 AP. Only 40 names a limit-over skill, which is where the "overicon" picture comes
        // from.
        TSsSkillSystem::ms_pSkillTable =
            Load<TSsSkillTable>({JobSkill(kExtra, 2, 3, 50).Set(TSsSkillTableEntry::LIMIT_OVER_SKILL_CELL,
                                                                std::to_string(kLimitOver)),
                                 JobSkill(41, 2, 9, 20), JobSkill(42, 2, 1, 500)});
        // The fighting system's tables are shared with other tests, so the old pointers are kept
        // here and restored in TearDown.
        m_pOld1 = TFsFightingSystem::ms_pSkillTable1;
        m_pOld4 = TFsFightingSystem::ms_pSkillTable4;
        RowWriter one(Keyed(TFsSkillTable1Entry::CELL_COUNT));
        one.Id(kLimitOver).Set(1, "Over").Set(5, "1").Set(9, "1").Set(24, "1");
        one.Set(TFsSkillTable1Entry::ICON_IMAGE_CELL, "overicon");
        TFsFightingSystem::ms_pSkillTable1 = Load<TFsSkillTable1>({one});
        RowWriter four(Keyed(TFsSkillTable4Entry::CELL_COUNT));
        // Cell 1 is the full length of the limit-over state in seconds, the total against which
        // the time left is measured.
        four.Id(kLimitOver).Set(1, "60");
        TFsFightingSystem::ms_pSkillTable4 = Load<TFsSkillTable4>({four});
        // Two rows of three cells: skill 40 gets a text of 60 characters and 41 one of 200. The
        // popup test relies on the first being short enough to fit and the second long enough to
        // reach the height limit.
        std::unique_ptr<GUtTableListData> pTexts(
            MakeTable(0, {2, 3}, {"40", "0", std::string(60, 'd'), "41", "0", std::string(200, 'e')}));
        TSsSkillSystem::ms_pSkillTable8 = new TSsSkillTable8;
        ASSERT_TRUE(TSsSkillSystem::ms_pSkillTable8->LoadTable(pTexts.get()));

        // One row of 84 cells, all "0" but the region key in cell 0 and the music number in cell
        // 10.
        std::vector<std::string> vCells(84, "0");
        vCells[0] = std::to_string(kRegion);
        vCells[10] = std::to_string(kRegionMusic);
        std::unique_ptr<GUtTableListData> pScene(MakeTable(0, {1, 84}, vCells));
        ASSERT_TRUE(m_pStage->Data().m_SceneFNTable.LoadTable(pScene.get()));
        m_pStage->Data().m_iRegionID = kRegion;
        // The common data owns the audio centre and deletes it with itself.
        g_pAudioCenter = m_pAudio = new TCtAudioCenter;
    }
    // The base class runs first because the screens are fetched from what it sets up. The player
    // tables are set before the player is added. Every test then starts with a player in human
    // form who holds skill 40, has no form experience and is not in limit-over.
    void SetUp() override
    {
        CharacterScreenTest::SetUp();
        m_pGauge = Screen<TCtUiLimitGauge>(TCtUiLimitGauge::kScreenID);
        m_pDialog = Screen<TCtUiCommonDialog>(4);
        ASSERT_NE(nullptr, m_pGauge);
        ASSERT_NE(nullptr, m_pDialog);
        TPrPlayer::SetTables(&m_Tables);
        m_pMe = AddMe(kOID, {}, 0);
        Set(0, 0, kExtra, 0);
    }
    // The base class is torn down while the skill tables still exist, so anything it closes can
    // still look up a skill. The player tables pointer is cleared because m_Tables is a member and
    // dies with the fixture.
    void TearDown() override
    {
        TPrPlayer::SetTables(nullptr);
        CharacterScreenTest::TearDown();
        TSsSkillSystem::ReleaseTables();
        // Our own tables are deleted before the old pointers go back, since the static pointers
        // are the only hold on them.
        delete TFsFightingSystem::ms_pSkillTable1;
        delete TFsFightingSystem::ms_pSkillTable4;
        TFsFightingSystem::ms_pSkillTable1 = m_pOld1;
        TFsFightingSystem::ms_pSkillTable4 = m_pOld4;
    }
    // Writes the attributes straight into the player, and the gauge shows them only after its next
    // redraw. In these tests iLimitOver is -1 outside the system, 0 normally and 1 during
    // limit-over. iFormExp counts hundredths of a percent, so 1234 reads as 12.34%, and iRobot 0
    // is the human form.
    void Set(int iLimitOver, int iFormExp, int iExtra, int iRobot)
    {
        TPrAppearanceAttrObj* a = m_pMe->GetAppearanceAttrObj();
        a->m_iLimitOver = iLimitOver;
        a->m_iLimitOverValue = iFormExp;
        a->m_iExtraSkill = iExtra;
        a->m_iRobot = iRobot;
    }
    // Element 11 is compared with a skill's requirement and element 4 with its cost. A slot filled
    // earlier has to be filled again before it is judged by the new values.
    void Attrs(int iRobotLevel, int iAP)
    {
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[11] = iRobotLevel;
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = iAP;
    }
    // The frames of an icon are stacked vertically, so the clip's row is the frame number: 0
    // greyed, 1 normal.
    static int Frame(GUiView* p)
    {
        int iPage = -1, iColumn = -1, iRow = -1;
        p->GetClip(&iPage, &iColumn, &iRow);
        return iRow;
    }
    static std::string Text(const GUiText* p) { return p->Text().c_str(); }
    std::string Percent() const { return Text(m_pGauge->GetPercentText()); }
    // The expanded form, shown.
    void Expand()
    {
        m_pGauge->ShowUi();
        if (m_pGauge->IsFolded())
            m_pGauge->ToggleExpanded();
    }
    // Tries to read every payload sent so far as a set request and keeps those that parse, so
    // other messages do not disturb the count. Nothing is removed from m_Sent, and a test that
    // wants a fresh count must clear it.
    std::vector<TPrMsgAskSetLimitOverSkill> Requests()
    {
        std::vector<TPrMsgAskSetLimitOverSkill> out;
        for (const auto& payload : m_Factory.m_Sent)
        {
            TPrMsgAskSetLimitOverSkill m;
            if (ReadLinkPayload(m, payload))
                out.push_back(m);
        }
        return out;
    }

    TempFolder m_Folder{true};
    TPrPlayerTables m_Tables;
    TCtAudioCenter* m_pAudio = nullptr;
    TFsSkillTable1* m_pOld1 = nullptr;
    TFsSkillTable4* m_pOld4 = nullptr;
    TCtUiLimitGauge* m_pGauge = nullptr;
    TCtUiCommonDialog* m_pDialog = nullptr;
    // Tests that remove the player from the player system set this to null as well, because Set
    // and Attrs write through it without a check.
    TCtMe* m_pMe = nullptr;
};
} // namespace

TEST_F(LimitGaugeTest, TheCompactAndExpandedFormsStandWhereTheyBelong)
{
    EXPECT_EQ(307, m_pGauge->LX());
    EXPECT_EQ(3, m_pGauge->LY());
    EXPECT_TRUE(m_pGauge->IsFolded());
    m_pGauge->ShowUi();
    EXPECT_TRUE(m_pGauge->IsVisible());
    EXPECT_EQ(235, m_pGauge->Width());
    EXPECT_EQ(32, m_pGauge->Height());
    EXPECT_EQ(GUtString("gauge01"), m_pGauge->GetOverlay(0)->GetImageName());
    EXPECT_EQ(GUtString("gauge02"), m_pGauge->GetOverlay(1)->GetImageName());
    const GUiBar* pBar = m_pGauge->GetBar();
    EXPECT_EQ((std::vector<int>{36, 13, 196, 16}),
              (std::vector<int>{pBar->LX(), pBar->LY(), pBar->Width(), pBar->Height()}));
    // The full bar is 10000, one unit for each hundredth of a percent.
    EXPECT_EQ(10000, pBar->MaxValue());
    const GUiTouch* pIcon = m_pGauge->GetFormIcon();
    EXPECT_EQ((std::vector<int>{3, 2, 28, 28}),
              (std::vector<int>{pIcon->LX(), pIcon->LY(), pIcon->Width(), pIcon->Height()}));
    EXPECT_EQ(90, m_pGauge->GetPercentText()->LX());
    EXPECT_EQ(15, m_pGauge->GetPercentText()->LY());
    EXPECT_EQ(220, m_pGauge->GetPopup()->LX());
    EXPECT_EQ(25, m_pGauge->GetPopup()->LY());
    EXPECT_FALSE(m_pGauge->GetSlot(0)->GetIcon()->IsVisible());
    EXPECT_TRUE(m_pGauge->GetExpandButton()->IsVisible());
    EXPECT_TRUE(m_pGauge->GetCloseButton()->IsVisible());
    EXPECT_FALSE(m_pGauge->GetSetButton()->IsVisible());

    // The switch goes through the click handler, as it would for a user. Both overlays change
    // picture and the height grows from 32 to 252.
    m_pGauge->OnLClick(m_pGauge->GetExpandButton());
    EXPECT_FALSE(m_pGauge->IsFolded());
    EXPECT_EQ(252, m_pGauge->Height());
    EXPECT_EQ(252, m_pGauge->GetOverlay(0)->Height());
    EXPECT_EQ(GUtString("gauge03"), m_pGauge->GetOverlay(0)->GetImageName());
    EXPECT_EQ(GUtString("gauge04"), m_pGauge->GetOverlay(1)->GetImageName());
    for (int i = 0; i < TCtUiLimitGauge::kSlots; ++i)
    {
        const CSkillIcon* p = m_pGauge->GetSlot(i);
        EXPECT_EQ(10, p->GetIcon()->LX());
        // Slots are 40 rows apart from y 60, so slot 1 stands at 100 and slot 3 at 180.
        EXPECT_EQ(60 + 40 * i, p->GetIcon()->LY());
        EXPECT_EQ(35, p->GetNameText()->LX());
        EXPECT_EQ(95, p->GetCostText()->LX());
        EXPECT_TRUE(p->GetIcon()->IsVisible());
    }
    EXPECT_TRUE(m_pGauge->GetHeader(0)->IsVisible());
    EXPECT_EQ("LearnableList", Text(m_pGauge->GetHeader(0)));
    EXPECT_EQ("Cost AP", Text(m_pGauge->GetHeader(1)));

    // Closing folds it again.
    m_pGauge->CloseUi();
    EXPECT_FALSE(m_pGauge->IsVisible());
    EXPECT_TRUE(m_pGauge->IsFolded());
    EXPECT_FALSE(m_pGauge->GetExpandButton()->IsVisible());
}

TEST_F(LimitGaugeTest, TheGaugeFollowsTheFormExperienceAndIsReadyOnlyFullInHumanForm)
{
    // Ready needs three things together: the full 10000, an extra skill and the human form. The
    // third row fails on the robot form alone. The fourth lacks the extra skill, and then even
    // 10000 points show as an empty gauge.
    const struct
    {
        int iValue, iExtra, iRobot;
        int iGauge;
        const char* pText;
        BOOL bReady;
    } cases[] = {
        {5000, kExtra, 0, 5000, "50.00%", FALSE},    {10000, kExtra, 0, 10000, "100.00%", TRUE},
        {10000, kExtra, 1, 10000, "100.00%", FALSE}, {10000, 0, 0, 0, "0.00%", FALSE},
        {1234, kExtra, 0, 1234, "12.34%", FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iValue * 10 + c.iRobot);
        Set(0, c.iValue, c.iExtra, c.iRobot);
        m_pGauge->UpdateGauge();
        EXPECT_EQ(m_pGauge->GetPlayer(), m_pMe);
        EXPECT_TRUE(m_pGauge->IsShown());
        EXPECT_EQ(c.iGauge, m_pGauge->GetGaugeValue());
        EXPECT_EQ(c.pText, Percent());
        EXPECT_EQ(c.bReady, m_pGauge->IsReady());
        // The icon picture comes from the extra skill's row, so there is nothing to compare when
        // no such skill is held.
        if (c.iExtra)
        {
            EXPECT_EQ(GUtString("sk40"), m_pGauge->GetFormIcon()->GetImageName());
            EXPECT_EQ(c.bReady ? 1 : 0, Frame(m_pGauge->GetFormIcon()));
        }
    }
}

TEST_F(LimitGaugeTest, WithoutAPlayerOrOutsideTheLimitOverSystemNothingChanges)
{
    m_Factory.m_pPlayers->RemovePlayer(kOID);
    m_pMe = nullptr;
    m_pGauge->UpdateGauge();
    EXPECT_FALSE(m_pGauge->IsShown());
    m_pMe = AddMe(kOID, {}, 0);
    // With -1 the 5000 points are ignored: the gauge stays unshown at 0 and does not start the
    // region's music, which is why the music number is still -1 below.
    Set(-1, 5000, kExtra, 0);
    m_pGauge->UpdateGauge();
    EXPECT_FALSE(m_pGauge->IsShown());
    EXPECT_EQ(0, m_pGauge->GetGaugeValue());
    EXPECT_EQ(-1, m_pGauge->GetCurrentMusic());
}

TEST_F(LimitGaugeTest, DuringLimitOverTheGaugeShowsTheTimeLeft)
{
    Set(1, 5000, kExtra, 0);
    // 1350 thirtieths are 45 of the row's 60 seconds.
    m_pMe->GetPersonalAttrObj()->m_iEffectSkill[3] = kLimitOver;
    // Time is kept in thirtieths of a second: 1350 / 30 = 45 seconds left, and 45 * 10000 / 60 =
    // 7500. The redraw alone leaves the value at 0, and it is OnControl that works out the time.
    m_pMe->GetPersonalAttrObj()->m_iEffectTime[3] = 1350;
    m_pGauge->UpdateGauge();
    EXPECT_TRUE(m_pGauge->IsShown());
    EXPECT_EQ(GUtString("overicon"), m_pGauge->GetFormIcon()->GetImageName());
    EXPECT_EQ(0, m_pGauge->GetGaugeValue());
    m_pGauge->OnControl(1);
    EXPECT_EQ(7500, m_pGauge->GetGaugeValue());
    EXPECT_EQ("75%", Percent());
    // The region's music waits until the state ends.
    EXPECT_EQ(-1, m_pGauge->GetCurrentMusic());

    // Nothing for a total of 0; the expand button does nothing in this state.
    m_pGauge->ShowLimitTime(0, 10);
    EXPECT_EQ(7500, m_pGauge->GetGaugeValue());
    // 20 * 10000 / 60 is 3333.3, cut to 3333. During limit-over the text is a whole percentage,
    // "33%", unlike the two decimals used for form experience.
    m_pGauge->ShowLimitTime(60, 20);
    EXPECT_EQ(3333, m_pGauge->GetGaugeValue());
    EXPECT_EQ("33%", Percent());
    // The click is still reported as handled with 1, though the form does not change.
    EXPECT_EQ(1, m_pGauge->OnLClick(m_pGauge->GetExpandButton()));
    EXPECT_TRUE(m_pGauge->IsFolded());
}

TEST_F(LimitGaugeTest, TheSlotsTakeOneToFourSkillsOfTheListAndMarkTheSelectedOneInRed)
{
    Attrs(10, 100);
    Expand();
    // The built list of kind 2 holds the extra skill the player has.
    EXPECT_EQ(kExtra, m_pGauge->GetSlot(0)->GetSkillId());
    EXPECT_EQ(0, m_pGauge->GetSlot(1)->GetSkillId());
    EXPECT_EQ("Current AP100", Text(m_pGauge->GetAPText()));
    EXPECT_TRUE(m_pGauge->GetSetButton()->IsVisible());

    // Builds the list by hand so that the number of entries can be chosen, including repeated ids.
    auto List = [](std::vector<int> ids)
    {
        TSsSkillInfoList list;
        for (int id : ids)
            list.push_back(TSsSkillSystem::GetSkillInfo(id, 0));
        return list;
    };
    m_pGauge->FillSkillSlots(List({40, 41, 42}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(40 + i, m_pGauge->GetSlot(i)->GetSkillId()) << i;
    EXPECT_EQ(0, m_pGauge->GetSlot(3)->GetSkillId());
    // Red is 255, 0 for the selected slot. The green part tells the two apart, since slot 1 has it
    // at 255.
    EXPECT_EQ(255, m_pGauge->GetSlot(0)->GetNameText()->Font().Color().R());
    EXPECT_EQ(0, m_pGauge->GetSlot(0)->GetNameText()->Font().Color().G());
    EXPECT_EQ(255, m_pGauge->GetSlot(1)->GetNameText()->Font().Color().G());
    EXPECT_EQ("Skill41", Text(m_pGauge->GetSlot(1)->GetNameText()));
    EXPECT_EQ("20", Text(m_pGauge->GetSlot(1)->GetCostText()));

    // Five entries are more than the slots can hold. The gauge then empties every slot instead of
    // showing the first four.
    m_pGauge->FillSkillSlots(List({40, 41, 42, 40, 41}));
    for (int i = 0; i < TCtUiLimitGauge::kSlots; ++i)
    {
        EXPECT_EQ(0, m_pGauge->GetSlot(i)->GetSkillId()) << i;
        EXPECT_EQ("", Text(m_pGauge->GetSlot(i)->GetNameText())) << i;
    }

    // A click on a filled slot's name selects it; an empty slot is not selected.
    m_pGauge->FillSkillSlots(List({40, 41}));
    // Slot 3 is empty after a list of two, so the selection stays on slot 0.
    m_pGauge->OnLClick(m_pGauge->GetSlot(3)->GetIcon());
    EXPECT_EQ(0, m_pGauge->GetSelectedSlot());
}

TEST_F(LimitGaugeTest, ASlotIsUsableOnlyWithTheRobotLevelAndTheCost)
{
    GUiView* pParent = m_pGauge;
    GUiFont font;
    // A slot of its own, with the gauge only as parent view. Being declared after the font it is
    // destroyed before it, and both are gone before TearDown closes the gauge.
    CSkillIcon slot(10, 60, 3, pParent, &font);
    const struct
    {
        int iSkill, iRobotLevel, iAP;
        BOOL bUsable;
    } cases[] = {
        {40, 3, 50, TRUE},  // the cost equal to the points
        {40, 3, 49, FALSE}, // a point short
        {41, 8, 99, FALSE}, // robot level below 9
        {41, 9, 20, TRUE},
    };
    // Both limits are inclusive: level 3 with 50 AP is just enough for skill 40. With 99 AP but
    // level 8, skill 41 fails on the level alone.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iSkill * 1000 + c.iAP);
        Attrs(c.iRobotLevel, c.iAP);
        slot.SetSkill(c.iSkill, m_pMe);
        EXPECT_EQ(c.bUsable, slot.IsUsable());
        EXPECT_EQ(c.bUsable ? 1 : 0, Frame(slot.GetIcon()));
    }
    EXPECT_EQ(9, slot.GetRequirement());
    // An id the table lacks keeps the look and takes the id.
    slot.SetSkill(77, m_pMe);
    EXPECT_EQ(77, slot.GetSkillId());
    EXPECT_EQ(GUtString("sk41"), slot.GetIcon()->GetImageName());
    EXPECT_EQ("Skill41", Text(slot.GetNameText()));
    EXPECT_EQ(0, slot.GetRequirement());
    slot.SetSkill(0, nullptr);
    EXPECT_EQ(0, slot.GetSkillId());
    EXPECT_FALSE(slot.IsUsable());
    EXPECT_EQ("", Text(slot.GetNameText()));
    EXPECT_EQ("", Text(slot.GetCostText()));
    EXPECT_TRUE(slot.GetIcon()->GetImageName().IsEmpty());
    // A known skill without a player is not taken either, because level and cost cannot be judged.
    slot.SetSkill(40, nullptr);
    EXPECT_EQ(0, slot.GetSkillId());
}

TEST_F(LimitGaugeTest, TheSetButtonAsksFirstWhenAnExtraSkillIsHeldAndOKSendsTheChoice)
{
    Attrs(10, 100);
    Expand();
    ASSERT_TRUE(m_pGauge->GetSetButton()->IsVisible());
    EXPECT_EQ(1, m_pGauge->OnLClick(m_pGauge->GetSetButton()));
    EXPECT_TRUE(m_pDialog->IsVisible());
    // The cast turns the gauge into the callback interface type that the dialog stores, so that
    // both sides of the comparison are the same kind of pointer.
    EXPECT_EQ(static_cast<TCtUiCBInterFace*>(m_pGauge), m_pDialog->GetCallBack());
    EXPECT_TRUE(m_pDialog->GetCancel()->IsVisible());
    EXPECT_TRUE(Requests().empty());
    m_pDialog->OnLClick(m_pDialog->GetCancel());
    EXPECT_TRUE(Requests().empty());

    m_pGauge->OnLClick(m_pGauge->GetSetButton());
    // The request leaves only now, through the callback, and carries the skill of the selected
    // slot, which is slot 0 with skill 40.
    m_pDialog->OnLClick(m_pDialog->GetOK());
    const auto sent = Requests();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(kOID, sent[0].m_iOID);
    EXPECT_EQ(kExtra, sent[0].m_iChoice);

    // Without an extra skill the request goes at once, and only for a usable slot.
    m_Factory.m_Sent.clear();
    Set(0, 0, 0, 0);
    // Level 10 and 100 AP cover the 9 and 20 that skill 41 asks for, so the slot is usable.
    m_pGauge->FillSkillSlots({TSsSkillSystem::GetSkillInfo(41, 0)});
    m_pGauge->OnLClick(m_pGauge->GetSetButton());
    ASSERT_EQ(1u, Requests().size());
    EXPECT_EQ(41, Requests()[0].m_iChoice);
    EXPECT_FALSE(m_pDialog->IsVisible());
    Attrs(1, 100);
    // Filled again so that the slot is judged by level 1, below the 9 required. The click is still
    // handled, but the count of requests stays at 1.
    m_pGauge->FillSkillSlots({TSsSkillSystem::GetSkillInfo(41, 0)});
    EXPECT_EQ(1, m_pGauge->OnLClick(m_pGauge->GetSetButton()));
    EXPECT_EQ(1u, Requests().size());
}

TEST_F(LimitGaugeTest, UsingTheLimitSkillFoldsTheGaugeAndPlaysItsMusicUntilTheStateEnds)
{
    Set(0, 10000, kExtra, 0);
    m_pGauge->ShowUi();
    EXPECT_EQ(kRegionMusic, m_pAudio->GetSelectedMP3());
    EXPECT_EQ(kRegionMusic, m_pGauge->GetCurrentMusic());
    ASSERT_TRUE(m_pGauge->IsReady());
    EXPECT_EQ(1, Frame(m_pGauge->GetFormIcon()));
    // Using the skill clears the ready state at once, without waiting for the player's attributes
    // to change.
    EXPECT_EQ(1, m_pGauge->OnLClick(m_pGauge->GetFormIcon()));
    EXPECT_FALSE(m_pGauge->IsReady());
    EXPECT_EQ(0, Frame(m_pGauge->GetFormIcon()));
    EXPECT_FALSE(m_pGauge->GetExpandButton()->IsVisible());
    EXPECT_EQ(TCtUiLimitGauge::kLimitMusic, m_pAudio->GetSelectedMP3());
    // No longer ready: a second click does nothing.
    m_pGauge->SetMusic(5);
    m_pGauge->OnLClick(m_pGauge->GetFormIcon());
    EXPECT_EQ(5, m_pAudio->GetSelectedMP3());

    // From the expanded form it folds back.
    m_pGauge->SetMusic(kRegionMusic);
    // The player's experience is still 10000, as the click changes no attribute here, so a redraw
    // makes the gauge ready again.
    m_pGauge->UpdateGauge();
    Expand();
    ASSERT_FALSE(m_pGauge->IsFolded());
    ASSERT_TRUE(m_pGauge->IsReady());
    m_pGauge->OnLClick(m_pGauge->GetFormIcon());
    EXPECT_TRUE(m_pGauge->IsFolded());
    EXPECT_EQ(32, m_pGauge->Height());
    EXPECT_FALSE(m_pGauge->GetSlot(0)->GetIcon()->IsVisible());
    EXPECT_EQ(TCtUiLimitGauge::kLimitMusic, m_pAudio->GetSelectedMP3());

    // Outside the limit-over state the region's music comes back.
    Set(0, 0, kExtra, 0);
    m_pGauge->UpdateGauge();
    EXPECT_EQ(kRegionMusic, m_pAudio->GetSelectedMP3());
    // Selected by this screen already: the audio centre is not asked again.
    m_pAudio->SetMP3(3);
    m_pGauge->UpdateGauge();
    EXPECT_EQ(3, m_pAudio->GetSelectedMP3());
}

TEST_F(LimitGaugeTest, ResettingEmptiesTheGaugeAndShowsIt)
{
    Set(0, 5000, kExtra, 0);
    m_pGauge->UpdateGauge();
    ASSERT_EQ(5000, m_pGauge->GetGaugeValue());
    // The reset writes "0%" where a redraw at zero gives "0.00%". It also shows the limit-over
    // skill's icon, greyed, although the player is not in that state, and makes a gauge visible
    // that was never opened.
    m_pGauge->ResetGauge();
    EXPECT_EQ(0, m_pGauge->GetGaugeValue());
    EXPECT_EQ("0%", Percent());
    EXPECT_TRUE(m_pGauge->IsVisible());
    EXPECT_FALSE(m_pGauge->IsReady());
    EXPECT_EQ(GUtString("overicon"), m_pGauge->GetFormIcon()->GetImageName());
    EXPECT_EQ(0, Frame(m_pGauge->GetFormIcon()));
}

TEST_F(LimitGaugeTest, ThePopupGrowsWithTheDescriptionUpToItsHeight)
{
    // The redraw gives the gauge its player, without whom the popup stays hidden, as the end of
    // this test shows.
    m_pGauge->UpdateGauge();
    const struct
    {
        int iSkill;
        int iHeight;
    } cases[] = {{40, 168}, {41, 256}};
    for (const auto& c : cases)
    {
        m_pGauge->ShowSkillTip(c.iSkill, TRUE);
        EXPECT_TRUE(m_pGauge->GetPopup()->IsVisible()) << c.iSkill;
        EXPECT_EQ(c.iHeight, m_pGauge->GetPopup()->Height()) << c.iSkill;
        EXPECT_EQ(150, m_pGauge->GetPopup()->Width());
        EXPECT_GE(m_pGauge->GetPopupBoard()->CurMessageSize(), 5);
    }
    m_pGauge->ShowSkillTip(0, TRUE);
    EXPECT_FALSE(m_pGauge->GetPopup()->IsVisible());
    m_pGauge->ShowSkillTip(40, TRUE);
    m_pGauge->OnMouseOut(m_pGauge->GetFormIcon());
    EXPECT_FALSE(m_pGauge->GetPopup()->IsVisible());

    // Over the form icon the popup stands beside it.
    EXPECT_EQ(1, m_pGauge->OnMouseIn(m_pGauge->GetFormIcon()));
    EXPECT_TRUE(m_pGauge->GetPopup()->IsVisible());
    // The popup moves from its resting place at 220, 25 to a point 40 to the right of and 5 below
    // the icon's own 3, 2.
    EXPECT_EQ(43, m_pGauge->GetPopup()->LX());
    EXPECT_EQ(7, m_pGauge->GetPopup()->LY());

    m_Factory.m_pPlayers->RemovePlayer(kOID);
    m_pMe = nullptr;
    m_pGauge->UpdateGauge();
    m_pGauge->ShowSkillTip(40, TRUE);
    EXPECT_FALSE(m_pGauge->GetPopup()->IsVisible());
}

TEST_F(LimitGaugeTest, ThePlayerCodeRedrawsTheGaugeThroughItsTypedCalls)
{
    Set(0, 2500, kExtra, 0);
    // No gauge is passed here, so the host has to find the screen by itself.
    TCtPlayerHost::Get().UpdateLimitGauge();
    EXPECT_EQ(2500, m_pGauge->GetGaugeValue());
    Set(0, 7500, kExtra, 0);
    // The local struct makes the player system's redraw call and its constructors reachable from
    // the test, so that a gauge can be handed in directly.
    struct Players : public TCtPlayerSystem
    {
        using TCtPlayerSystem::_UpdateLimitGauge;
        using TCtPlayerSystem::TCtPlayerSystem;
    } players(nullptr);
    players._UpdateLimitGauge(m_pGauge);
    EXPECT_EQ(7500, m_pGauge->GetGaugeValue());
    // A null gauge must be accepted. There is nothing to compare, and the test passes by returning
    // from the call.
    players._UpdateLimitGauge(nullptr);
}
