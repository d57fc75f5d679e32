// The restyle screen over the game stage's real screens and systems: which types open it, how the values
// step and wrap, the required item's icon, count and held test, the confirmation through the common dialog
// and the request it sends, checked bit by bit against a packing of our own.
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnCamera.h"
#include "support/EquipmentScreenFixtures.h"
#include "support/LogCapture.h"
#include "support/QuestUiFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
enum
{
    // Used for the table row, the costs and the held stacks alike, so the required item and the
    // inventory match by this number.
    kDye = 5010,
};

// Opens the restyle screen over a stage with one usable item, the dye. Costs says how many each
// type needs, Hold adds stacks to the inventory and String puts texts into the global string
// table; a test calls these before the Open that should see them. Hair is one number, style x 8 +
// colour, so 21 means style 2 and colour 5, and the tests take it apart again through the screen's
// getters.
class FormattingTest : public qmtest::EquipmentScreenTest
{
  protected:
    void BeforeScreens() override
    {
        EquipmentScreenTest::BeforeScreens();
        // The dye is one cell wide and two high, which is why its icon is expected at 28 by 56: 28
        // for each cell.
        std::vector<qmtest::RowWriter> rows = {
            qmtest::ValidItem(kDye).Set("m_iWidth", 1).Set("m_iHeight", 2).Set("m_sIconName", "dye").Set("m_sName", "Dye")};
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, rows));
        ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pRows.get()));
    }
    void SetUp() override
    {
        EquipmentScreenTest::SetUp();
        ASSERT_NE(nullptr, Screen<TCtUiFormatting>(TCtUiFormatting::kScreenID));
    }
    // The string table outlives the fixture, so the texts a test loaded are removed here, also
    // after a failed ASSERT. An id may come up more than once, or be gone already when the test
    // deleted it itself.
    ~FormattingTest() override
    {
        for (int i : m_vStrings)
            g_GameStringTable.DeleteEntry(i);
    }
    // Types 1 to 3 each need the counts given of the dye.
    void Costs(int iStyle, int iFace, int iColour)
    {
        // The new table is filled and checked before it replaces the stage's, so a failed load
        // leaves the old one in place.
        auto* pTable = new TIsFormattingTable;
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeTable(
            0, {3, 3},
            {"1", std::to_string(kDye), std::to_string(iStyle), "2", std::to_string(kDye), std::to_string(iFace),
             "3", std::to_string(kDye), std::to_string(iColour)}));
        ASSERT_TRUE(pTable->LoadTable(pRows.get()));
        delete m_pStage->Data().m_pFormattingTable;
        m_pStage->Data().m_pFormattingTable = pTable;
    }
    // Each call adds a separate stack and does not merge it with an earlier one, which the test of
    // two single dyes relies on. The unique id grows with the inventory's size, so it stays
    // distinct as long as nothing is removed.
    void Hold(int iCount)
    {
        TIsItemRecord r;
        r.m_iUniqueID = 9000 + static_cast<int>(m_Factory.m_pItems->GetInventory().size());
        r.m_iItemNo = kDye;
        r.m_iCount = iCount;
        m_Factory.m_pItems->GetInventory().push_back(r);
    }
    // The id is noted after the load succeeds, so that the destructor can take the text out again.
    void String(int iID, const char* pText)
    {
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeTable(0, {1, 2}, {std::to_string(iID), pText}));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
        m_vStrings.push_back(iID);
    }
    // Calls the screen's handler directly, without a mouse position or a hit test.
    int Click(GUiTouch* p) { return Formatting().OnLClick(p); }
    std::vector<int> m_vStrings;
};
} // namespace

TEST_F(FormattingTest, OnlyTypesOneToThreeOpenTheScreenCentredAndExclusive)
{
    TCtUiFormatting& s = Formatting();
    EXPECT_EQ("UiFormatting", std::string(s.UiName().c_str()));
    EXPECT_EQ((1024 - 262) / 2, s.LX());
    EXPECT_EQ((768 - 308) / 2, s.LY());
    EXPECT_EQ(262, s.Width());
    EXPECT_EQ(308, s.Height());
    ASSERT_NE(nullptr, s.GetPreviewPlayer());
    EXPECT_EQ(9, s.GetPreviewPlayer()->BelongUniverseIndex());
    EXPECT_FLOAT_EQ(430.0f / 260.0f, s.GetCamera()->AspectRatio());
    // Style 2, colour 5 and face 3 all differ, so a getter that returned the wrong part would show
    // below.
    Me(2 * 8 + 5, 3);
    Costs(1, 1, 1);
    for (int iType : {0, 4, -1})
    {
        s.Open(iType);
        EXPECT_FALSE(s.IsVisible()) << iType;
    }
    EXPECT_FALSE(m_pUi->IsLockMode());

    // The server's message opens it through the player system.
    TPrMsgOpenFormatting open;
    // The message's target is the type to open; 3 steps the colour.
    open.m_iTarget = 3;
    m_Factory.m_pPlayers->OnOpenFormatting(&open, nullptr);
    EXPECT_TRUE(s.IsVisible());
    EXPECT_EQ(3, s.GetFormattingType());
    EXPECT_EQ(static_cast<GUiView*>(&s), GUiSystem::Modal());
    EXPECT_TRUE(m_pUi->IsLockMode());
    EXPECT_EQ(2, s.GetHairStyle());
    EXPECT_EQ(5, s.GetHairColor());
    EXPECT_EQ(3, s.GetFace());
    // For the colour type the initial value is the whole hair number, 2 x 8 + 5 = 21, not the
    // colour alone.
    EXPECT_EQ(21, s.GetInitialValue());
    // The copy keeps the head uncovered.
    EXPECT_EQ(0, s.GetPreviewPlayer()->GetHumanEquipItemNo(0));
    EXPECT_TRUE(s.GetPreviewPlayer()->IsShow());
    // The close button releases the lock and the input.
    Click(s.GetCloseTouch());
    EXPECT_FALSE(s.IsVisible());
    EXPECT_FALSE(m_pUi->IsLockMode());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
}

TEST_F(FormattingTest, AReceivedTypeOutsideTheThreeKindsIsRefusedWithALogLine)
{
    TCtUiFormatting& s = Formatting();
    Me(2 * 8 + 5, 3);
    Costs(1, 1, 1);
    // Opening once with a valid type leaves 2 as the last type. The refused calls below must not
    // overwrite it, even though the screen is closed.
    s.Open(2);
    s.CloseUi();
    // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
    // in an int.
    for (int iType : {0, 4, -1, 2147483647, -2147483647 - 1})
    {
        // A fresh capture for each type, so a line logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        s.Open(iType);
        EXPECT_FALSE(s.IsVisible()) << iType;
        EXPECT_EQ(2, s.GetFormattingType()) << iType;
        EXPECT_TRUE(log.Saw(std::to_string(iType) + " is no formatting type, refused")) << iType;
    }
}

TEST_F(FormattingTest, TheArrowsStepAndWrapEachTypesValue)
{
    TCtUiFormatting& s = Formatting();
    Costs(1, 1, 1);
    struct Case
    {
        int iType, iHair, iFace;
        bool bForward;
        int iSteps;
        int iStyle, iFaceAfter, iColour;
    };
    // The ranges are 16 styles, 8 colours and 20 faces, each wrapping at both ends. Hair 8 x 4 =
    // 32 stepped back in colour becomes style 4, colour 7, so 39: the wrap must not borrow from
    // the style. Hair 121 stepped forward in style becomes 1, with the colour kept.
    const Case cases[] = {
        {2, 0, 0, false, 1, 0, 19, 0},   // face 0 back
        {2, 0, 19, true, 1, 0, 0, 0},    // face 19 forward
        {3, 7, 0, true, 1, 0, 0, 0},     // colour 7 forward
        {3, 8 * 4, 0, false, 1, 4, 0, 7}, // colour 0 back, the style kept
        {1, 3, 0, false, 1, 15, 0, 3},   // style 0 back, the colour kept
        {1, 15 * 8 + 1, 0, true, 1, 0, 0, 1},
    };
    Me();
    for (const Case& c : cases)
    {
        // The trace shows type x 100 + hair, such as 332 for type 3 with hair 32.
        SCOPED_TRACE(c.iType * 100 + c.iHair);
        // The player is added once and changed in place, so each Open has to read the appearance
        // again. CloseUi at the end of the loop lets the next case start from there and not from
        // stepped values.
        m_pMe->GetAppearanceAttrObj()->m_iHair = c.iHair;
        m_pMe->GetAppearanceAttrObj()->m_iFace = c.iFace;
        s.Open(c.iType);
        for (int i = 0; i < c.iSteps; ++i)
            Click(c.bForward ? s.GetNextTouch() : s.GetPrevTouch());
        EXPECT_EQ(c.iStyle, s.GetHairStyle());
        EXPECT_EQ(c.iFaceAfter, s.GetFace());
        EXPECT_EQ(c.iColour, s.GetHairColor());
        // The copy shows the values as they are stepped.
        EXPECT_EQ(s.GetHairValue(), s.GetPreviewPlayer()->GetHair());
        EXPECT_EQ(s.GetFace(), s.GetPreviewPlayer()->GetFace());
        s.CloseUi();
    }
}

TEST_F(FormattingTest, TheRequiredItemShowsItsIconCountAndWhetherOneStackHoldsIt)
{
    TCtUiFormatting& s = Formatting();
    Me();
    // Type 1 needs one dye and type 2 needs two, which covers the icon both without and with a
    // count.
    Costs(1, 2, 2);
    String(2088, "Style item");
    s.Open(1);
    ASSERT_NE(nullptr, s.GetItemIcon());
    EXPECT_EQ(37, s.GetItemIcon()->LX());
    EXPECT_EQ(271, s.GetItemIcon()->LY());
    EXPECT_EQ(28, s.GetItemIcon()->Width());
    EXPECT_EQ(56, s.GetItemIcon()->Height());
    EXPECT_EQ("dye", std::string(s.GetItemIcon()->GetImageName().c_str()));
    // A required count of one gets no number on the icon, so the pointer is null.
    EXPECT_EQ(nullptr, s.GetItemCount());
    EXPECT_EQ("Style item", std::string(s.GetItemLabel()->Text().c_str()));
    s.CloseUi();

    // Two stacks of one for a required two stay missing: the text in the red font.
    Hold(1);
    Hold(1);
    s.Open(2);
    ASSERT_NE(nullptr, s.GetItemCount());
    EXPECT_EQ("2", std::string(s.GetItemCount()->Text().c_str()));
    EXPECT_EQ(static_cast<GUiView*>(s.GetItemIcon()), s.GetItemCount()->Parent());
    // The inventory holds two dyes in all, but the test is made stack by stack: 1 is below 2 both
    // times.
    EXPECT_EQ(0, s.HasItem());
    const std::vector<BoardLine> lines = BoardLines(*s.GetItemBoard());
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0, lines[0].iFont);
    EXPECT_EQ(SystemText("必要アイテム").c_str(), lines[0].sText);
    s.CloseUi();

    // A stack of two, at the next opening: the white font.
    Hold(2);
    s.Open(2);
    EXPECT_EQ(1, s.HasItem());
    EXPECT_EQ(1, BoardLines(*s.GetItemBoard())[0].iFont);
    // Hovering the icon shows the required item's description; leaving closes it.
    auto& doc = *Screen<TCtUiItemDoc>(TCTGAMEUISYSTEM_ITEMDOCUMENT);
    EXPECT_EQ(1, s.OnMouseIn(s.GetItemIcon()));
    EXPECT_EQ(kDye, doc.GetItemNo());
    EXPECT_EQ(TCtUiFormatting::kScreenID, doc.GetOwnerId());
    // Shown by the test itself, so that leaving the icon has a visible description to close.
    doc.Visible(TRUE, TRUE);
    EXPECT_EQ(1, s.OnMouseOut(s.GetItemIcon()));
    EXPECT_FALSE(doc.IsVisible());
    s.CloseUi();
}

TEST_F(FormattingTest, OkAsksTheDialogAndItsAnswersSendOrGiveTheInputBack)
{
    TCtUiFormatting& s = Formatting();
    auto& dialog = *Screen<TCtUiCommonDialog>(TCTGAMEUISYSTEM_COMMONDIALOG);
    Me(2 * 8 + 5, 3);
    Costs(1, 1, 1);
    Hold(1);

    // Stepping away and back: the same setting, nothing asked or sent.
    s.Open(3);
    // The colour goes from 5 to 6 and back to 5. OK compares values, not clicks, so this counts as
    // unchanged.
    Click(s.GetNextTouch());
    Click(s.GetPrevTouch());
    Click(s.GetOKTouch());
    EXPECT_EQ((std::vector<std::string>{"3 Same Setting"}), m_pUi->m_Messages);
    EXPECT_FALSE(dialog.IsVisible());

    // Two steps from 5 give colour 7, the last one before the wrap.
    Click(s.GetNextTouch());
    Click(s.GetNextTouch());
    Click(s.GetOKTouch());
    EXPECT_TRUE(dialog.IsVisible());
    // The screen is compared as its callback base and, further down, as its view base; the casts
    // give the pointer of the right base, which may differ from the object's own address.
    EXPECT_EQ(static_cast<TCtUiCBInterFace*>(&s), dialog.GetCallBack());
    EXPECT_EQ(static_cast<GUiView*>(&dialog), GUiSystem::Modal());

    // Cancel: the restyle screen has the input again, with its values.
    dialog._OnCancel();
    EXPECT_TRUE(s.IsVisible());
    EXPECT_EQ(static_cast<GUiView*>(&s), GUiSystem::Modal());
    EXPECT_EQ(7, s.GetHairColor());
    EXPECT_TRUE(m_Factory.m_Sent.empty());

    // OK: one request with the own id, the type and style x 8 + colour; closing lets go.
    Click(s.GetOKTouch());
    dialog._OnConfirm();
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    // The hair goes out whole, 2 x 8 + 7 = 23, with the unchanged style in it.
    const std::vector<unsigned char> expected =
        BitPacker().PutTypeID(11456).PutTypedInt(kOwnID, 32).PutTypedInt(3, 32).PutTypedInt(2 * 8 + 7, 32).LinkPayload();
    EXPECT_EQ(expected, m_Factory.m_Sent[0]);
    EXPECT_FALSE(s.IsVisible());
    EXPECT_FALSE(m_pUi->IsLockMode());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
}

TEST_F(FormattingTest, TheConfirmationTakesATableFormatOnlyWhenItTakesNameThenCount)
{
    struct Case
    {
        const char* pTable;
        const char* pShown;
    };
    // The arguments are passed as name, then count. With "%d %s" the count would be read as a
    // string pointer, and %n would write to memory, so both fall back to the built-in text. A text
    // without conversions uses no argument and is shown as it stands.
    const Case cases[] = {
        {"%s x %d", "Dye x 2"},
        {"%d %s", "Are you Use Item and Formatting?"},
        {"%s%n", "Are you Use Item and Formatting?"},
        {"Use it?", "Use it?"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pTable);
        String(2084, c.pTable);
        EXPECT_EQ(c.pShown, std::string(TCtUiFormatting::ConfirmText(1, GUtString("Dye"), 2).c_str()));
        // Removed before the next case loads its own text under the same id.
        g_GameStringTable.DeleteEntry(2084);
    }
}

TEST_F(FormattingTest, TheCopyRocksTwoDegreesFromTheFirstShownUpdate)
{
    TCtUiFormatting& s = Formatting();
    Me();
    Costs(1, 1, 1);
    // An update while the screen is hidden neither turns the copy nor counts towards the next
    // turn.
    s.OnControl(1);
    EXPECT_EQ(0, s.GetSwingAngle());
    s.Open(1);
    s.OnControl(1);
    EXPECT_EQ(2, s.GetSwingAngle());
    // After the first shown update turns to 2, four more change nothing and the next one gives 4,
    // so the copy turns on updates 1 and 6, five apart.
    for (int i = 0; i < 4; ++i)
        s.OnControl(1);
    EXPECT_EQ(2, s.GetSwingAngle());
    s.OnControl(1);
    EXPECT_EQ(4, s.GetSwingAngle());
}
