// The word-spirit screen over the game stage's real screens, player and item systems: drops from a
// backpack page place equipment and word-spirits, the panels show rows, costs and refusals on the
// boards, confirmed operations go out through the item system (read back by their message class), and
// the description board lists an option's lines.
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Ui/Trade/TCtUiTradePC.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/SynthesisScreenFixtures.h"
#include "support/FakeClock.h"
#include "support/QuestUiFixtures.h"
#include "support/SyncFixtures.h"
#include "support/SystemPageText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qmtest::Craft;

namespace
{
// Works the screen through its real buttons and reads the results back from its boards, so a test
// sees what a player would see. The board helpers return plain texts; tests that also check the
// font use BoardLines directly.
class LyricTest : public qmtest::SynthesisScreenTest
{
  protected:
    TCtUiLyric& Lyric() { return *Screen<TCtUiLyric>(TCtUiLyric::kScreenID); }
    TCtUiCommonDialog& Dialog() { return *Screen<TCtUiCommonDialog>(TCtUiLyric::kCommonDialogScreen); }
    // Mode 0 mounts a word-spirit, 1 removes an option and 2 breaks a word-spirit's limit.
    void Mode(int i) { Click(Lyric(), Lyric().GetModeButton(i)); }
    std::vector<std::string> Cost() { return BoardTexts(*Lyric().GetCostBoard()); }
    std::vector<std::string> Hint() { return BoardTexts(*Lyric().GetHintBoard()); }
    std::vector<std::string> Desc() { return BoardTexts(*Lyric().GetDescBoard()); }
    static std::string Sys(const char* pUtf8) { return qmtest::Sys(pUtf8); }
    // The states of the three option rows, in order: 0 is normal, 1 unavailable and 2 selected.
    std::vector<int> States()
    {
        std::vector<int> v;
        for (int i = 0; i < 3; ++i)
            v.push_back(Lyric().GetOptionRow(i).GetSlotState());
        return v;
    }
    // The board's lines run together: long lines wrap at its width.
    static std::string Joined(GUiMessageBoardEx& b)
    {
        std::string s;
        // An empty line becomes "|", so a search cannot match across the gap between two
        // paragraphs.
        for (const BoardLine& l : BoardLines(b))
            s += l.sText + (l.sText.empty() ? "|" : "");
        return s;
    }
    static int Occurrences(const std::string& s, const std::string& sPart)
    {
        int n = 0;
        // The search moves on by one character, so overlapping matches count too. A word inside a
        // longer one also counts, which matters for "cast time:" within "recast time:".
        for (size_t i = s.find(sPart); i != std::string::npos; i = s.find(sPart, i + 1))
            ++n;
        return n;
    }
    void Execute() { Click(Lyric(), Lyric().GetExecuteButton()); }
    FakeClock m_Clock;
};
} // namespace

TEST_F(LyricTest, OnlyEquipmentAndWordSpiritsFromABackpackPageArePlacedAndOnlyInTheirModes)
{
    Me(5000);
    Put({Equipment(1, kSword, 2), Held(2, kAmmo), Held(3, kOddPart), Spirit(4, kSpirit, 1)});
    TCtUiLyric& l = Lyric();
    l.ShowUi();
    // The bank has to be opened before its page can be found; the check below makes sure the
    // source window is real.
    ItemScreen().OpenBank(1);
    GUiWindow* pBank = ItemScreen().FindPage(kOwnID, TCtUiItem::kBank);
    ASSERT_NE(nullptr, pBank);
    // One drop and what the two slots hold afterwards, 0 meaning empty. A null source means an
    // ordinary drop from the backpack page.
    struct Case
    {
        const char* pName;
        int iMode;
        int iItemID;
        int iItemNo;
        GUiWindow* pFrom;
        uint32_t uEquip;
        uint32_t uSpirit;
    };
    const Case cases[] = {
        {"from the bank", 0, 1, kSword, pBank, 0, 0},
        {"from the screen itself", 0, 1, kSword, &l, 0, 0},
        {"ammunition", 0, 2, kAmmo, nullptr, 0, 0},
        {"category 7", 0, 3, kOddPart, nullptr, 0, 0},
        {"not in the inventory", 0, 9, kSword, nullptr, 0, 0},
        {"the number does not match", 0, 1, kArmour, nullptr, 0, 0},
        {"equipment in limit-break mode", 2, 1, kSword, nullptr, 0, 0},
        {"a word-spirit in removal mode", 1, 4, kSpirit, nullptr, 0, 0},
        {"equipment", 0, 1, kSword, nullptr, 1, 0},
        {"a word-spirit", 0, 4, kSpirit, nullptr, 0, 4},
        {"a word-spirit to break", 2, 4, kSpirit, nullptr, 0, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // Changing the mode empties the slots, so each case goes through another mode first and
        // starts clean. That is why the word-spirit case expects no equipment although the case
        // before it placed some.
        Mode(c.iMode == 0 ? 1 : 0);
        Mode(c.iMode);
        // The drop returns 0 whether or not it was accepted, so only the slots can tell the
        // outcome.
        EXPECT_EQ(0, Drop(l, c.iItemID, c.iItemNo, c.pFrom));
        EXPECT_EQ(c.uEquip, l.GetEquipItemID());
        EXPECT_EQ(c.uSpirit, l.GetSpiritSlot().GetItemID());
    }
    // A placed word-spirit is the selection.
    EXPECT_EQ(TCtUiLyric::kSpiritSlot, l.GetSelectSlot());
    EXPECT_EQ(TCtSlotIcon::kSelected, l.GetSpiritSlot().GetSlotState());
}

TEST_F(LyricTest, RowsBeyondTheSlotCountAreUnavailableAndARecordClaimingSevenShowsThree)
{
    Me(5000);
    Put({Equipment(1, kSword, 1), Equipment(2, kArmour, 7, {{11, kSpirit, 1}, {12, kSpirit, 2}, {13, kSpirit, 3},
                                                             {14, kSpirit, 1}, {15, kSpirit, 1}})});
    TCtUiLyric& l = Lyric();
    l.ShowUi();
    Drop(l, 1, kSword);
    // One option slot: the first row is normal and the two beyond it are unavailable.
    EXPECT_EQ((std::vector<int>{0, 1, 1}), States());
    EXPECT_EQ(28, l.GetEquipIcon()->Width());
    EXPECT_EQ(84, l.GetEquipIcon()->Height());
    // An unavailable row ignores the click, and -1 means that nothing is selected.
    Click(l, l.GetOptionRow(1).GetIconView());
    EXPECT_EQ(-1, l.GetSelectSlot());
    Click(l, l.GetOptionRow(0).GetIconView());
    EXPECT_EQ(0, l.GetSelectSlot());
    EXPECT_EQ((std::vector<int>{2, 1, 1}), States());
    // The empty row selected: its line only.
    EXPECT_EQ((std::vector<std::string>{Sys("空のスロット")}), Desc());

    Mode(1);
    Drop(l, 2, kArmour);
    EXPECT_EQ((std::vector<int>{0, 0, 0}), States());
    // The record carries five options, but there are only three rows. The last one shows the third
    // option, 13; 14 and 15 have no row.
    EXPECT_EQ(13u, l.GetOptionRow(2).GetItemID());
    EXPECT_EQ("Spirit7010", std::string(l.GetOptionRow(2).GetNameText()->Text().c_str()));
    // With options and none selected the cost board asks for one.
    EXPECT_EQ(1u, Cost().size());
}

TEST_F(LyricTest, MountingFitsByKindAndPartAndNeedsAFreeSlotAndTheMoney)
{
    // A pair to mount and whether it fits. Only whether pRefusal is null is used; the text that
    // must appear is compared separately.
    struct Case
    {
        int iEquip;
        int iSpirit;
        const char* pRefusal; // nullptr: the question is asked
    };
    const Case cases[] = {
        {kSword, kSpirit, nullptr},         {kSword, kSpiritAny, nullptr},     {kSword, kSpiritWeapon, nullptr},
        {kRobotArm, kSpiritRobot, nullptr}, {kSword, kSpiritRobot, "1761"},    {kRobotArm, kSpiritWeapon, "1761"},
        {kArmour, kSpiritShield, "1761"},   {kArmour, kSpiritWeapon, "1761"},
    };
    // Gives the refusals readable texts of their own, so the last cost line tells exactly which
    // check failed.
    Strings({"1761", "does not fit", "1762", "no free slot"});
    TCtUiLyric& l = Lyric();
    // The money is exactly the cost and is set only once. A confirmed request takes nothing from
    // it on this side, so the execute button still shows in every later case.
    Me(kMountCost);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iEquip) + " " + std::to_string(c.iSpirit));
        // Each case reuses the item IDs 1 and 2, so the items of the case before have to go first.
        Inventory().clear();
        Put({Equipment(1, c.iEquip, 2), Spirit(2, c.iSpirit, 1)});
        l.ShowUi();
        Drop(l, 1, c.iEquip);
        Drop(l, 2, c.iSpirit);
        // Money equal to the cost: the execute button shows.
        EXPECT_TRUE(l.GetExecuteButton()->IsVisible());
        Execute();
        EXPECT_EQ(c.pRefusal == nullptr, Dialog().IsVisible() != FALSE);
        if (c.pRefusal)
            EXPECT_EQ("does not fit", Cost().back());
        // Confirming also closes the question, so the next case starts with it hidden and a
        // refusal cannot be mistaken for a question left open.
        if (Dialog().IsVisible())
            Dialog()._OnConfirm();
        // A confirmed request leaves the screen waiting, and a waiting screen takes no drops.
        // Closing it and showing it again in the next case ends the wait.
        l.CloseUi();
    }

    Money(kMountCost - 1);
    Inventory().clear();
    Put({Equipment(1, kSword, 2, {{11, kSpirit, 1}}), Spirit(2, kSpirit, 1),
         Equipment(3, kSword, 3, {{12, kSpirit, 1}, {13, kSpirit, 1}, {14, kSpirit, 1}})});
    l.ShowUi();
    Drop(l, 1, kSword);
    Drop(l, 2, kSpirit);
    EXPECT_FALSE(l.GetExecuteButton()->IsVisible());
    // The cost in the warning font, then the money.
    const std::vector<BoardLine> lines = BoardLines(*l.GetCostBoard());
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(BoardLine({std::to_string(kMountCost) + Sys("元"), 0, -1}), lines[0]);
    EXPECT_EQ(BoardLine({"Money: " + std::to_string(kMountCost - 1) + Sys("元"), 1, -1}), lines[1]);
    // The execute button is hidden without enough money, so the check is called directly.
    EXPECT_FALSE(l._CheckMounting());
    EXPECT_EQ("No Money", Cost().back());
    // All three slots of this sword are taken and the money is still one short. The refusal shown
    // is the one about the slot, which therefore comes before the money.
    Drop(l, 3, kSword);
    EXPECT_FALSE(l._CheckMounting());
    EXPECT_EQ("no free slot", Cost().back());
}

TEST_F(LyricTest, RemovalShowsItsChanceAndNeedsRoomInTheBackpack)
{
    Me(5000);
    Put({Equipment(1, kSword, 2, {{11, kSpirit, 1, 2}})});
    TCtUiLyric& l = Lyric();
    l.ShowUi();
    Mode(1);
    Drop(l, 1, kSword);
    // Removal works on the selected row: the chance and the cost appear once an option is chosen.
    Click(l, l.GetOptionRow(0).GetIconView());
    EXPECT_EQ((std::vector<std::string>{"Prob70%", std::to_string(kRemovalCost) + Sys("元"), Sys("Money: 5000元")}),
              Cost());
    EXPECT_TRUE(l.GetExecuteButton()->IsVisible());
    EXPECT_TRUE(l._CheckRemoval());

    // Both backpack pages full: no cell takes the option item.
    for (int iPage = 0; iPage < 2; ++iPage)
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 10; ++y)
            {
                // Fills the 6 by 10 cells of a page without overlap. Armour starts at columns 0, 2
                // and 4 and rows 0, 3 and 6, so nine pieces of 2 by 3 cover the first nine rows.
                // Single cells of ore fill row 9.
                const bool bBlock = x % 2 == 0 && y % 3 == 0 && y < 9;
                if (!bBlock && (y < 9))
                    continue;
                // The page, column and row make each ID unique: 100 to 159 on the first page and
                // 200 to 259 on the second, clear of items 1 and 11.
                TIsItemRecord r = Held(100 + iPage * 100 + x * 10 + y, bBlock ? kArmour : kOre);
                r.m_iColumn = x;
                r.m_iRow = y;
                r.m_iPage = iPage;
                Put({r});
            }
    EXPECT_FALSE(l._CheckRemoval());
    EXPECT_EQ("No Money", Cost().back());
}

TEST_F(LyricTest, LimitBreakListsItsMaterialsAndRefusesWhenOneIsShort)
{
    Strings({"1760", "materials short", "1754", "below the cap"});
    Me(kBreakCost);
    // The word-spirit is at level 3, its cap, which limit break requires. One ore is held where
    // two are needed, and the one gem is enough.
    Put({Spirit(1, kSpirit, 3), Held(2, kOre, 1), Held(3, kGem, 1)});
    TCtUiLyric& l = Lyric();
    l.ShowUi();
    Mode(2);
    Drop(l, 1, kSpirit);
    const std::vector<BoardLine> hint = BoardLines(*l.GetHintBoard());
    ASSERT_EQ(2u, hint.size());
    // A material that is short appears in font 0, the same one that marks a cost too high for the
    // money. One that is covered appears in font 1.
    EXPECT_EQ(BoardLine({Sys("Ore        × 2"), 0, -1}), hint[0]);
    EXPECT_EQ(BoardLine({Sys("Gem        × 1"), 1, -1}), hint[1]);
    // While a material is missing the chance stays open as "-%", and the refusal stands above it.
    EXPECT_EQ((std::vector<std::string>{"materials short", "Probability: -%", Sys("Cost: 1000元"),
                                        Sys("Money: 1000元")}),
              Cost());
    // The button depends on the money, which is just enough here. The missing material is refused
    // only when the button is pressed.
    EXPECT_TRUE(l.GetExecuteButton()->IsVisible());
    Execute();
    EXPECT_FALSE(Dialog().IsVisible());
    EXPECT_EQ("materials short", Cost().back());

    // The second ore is a separate item, so the count must add up all items of that number. The
    // inventory changes without telling the screen, hence the refresh.
    Put({Held(4, kOre, 1)});
    l.RefreshUI();
    EXPECT_EQ((std::vector<std::string>{"Probability: 60%", Sys("Cost: 1000元"), Sys("Money: 1000元")}), Cost());
    Execute();
    EXPECT_TRUE(Dialog().IsVisible());
    Dialog()._OnConfirm();
    ASSERT_EQ(1u, m_Factory.m_ItemSent.size());
    // The request holds its type number, the player's ID in 25 bits and the word-spirit's item ID
    // in 32.
    EXPECT_EQ(BitPacker().PutTypeID(12189).PutTypedInt(kOwnID, 25).PutTypedInt(1, 32).LinkPayload(),
              m_Factory.m_ItemSent[0]);
    // Sending starts the wait and empties the slot at once, before any answer has come.
    EXPECT_EQ(1, l.GetWaitResult());
    EXPECT_EQ(0u, l.GetSpiritSlot().GetItemID());

    // A material name longer than any line is cut, not overrun.
    l.SetWaitResult(0);
    // The wait was just ended by hand, because a waiting screen would refuse this drop.
    Put({Spirit(5, kSpiritLong, 3)});
    Drop(l, 5, kSpiritLong);
    std::string sLong;
    for (const std::string& s : Hint())
        sLong += s;
    // The name wraps over several lines, so they are joined before measuring. At least 200
    // characters of it must survive, within a total of 256.
    EXPECT_EQ(0u, sLong.find(std::string(200, 'N')));
    EXPECT_LE(sLong.size(), 256u);

    // Below its cap a word-spirit only gets the hint.
    l.SetWaitResult(0);
    // Entry 0 is the first word-spirit put in. Level 2 is below its cap of 3.
    Inventory()[0].m_iOptionLv = 2;
    Drop(l, 1, kSpirit);
    EXPECT_EQ((std::vector<std::string>{"below the cap"}), Hint());
    EXPECT_FALSE(l.GetExecuteButton()->IsVisible());
}

TEST_F(LyricTest, TheConfirmationSendsOnlyWhatWasAskedAndTheWaitEndsWithTheResult)
{
    // Text 1757 is the cost line, and its placeholders do not suit a single number. Text 1751
    // takes two names, the equipment first and then the word-spirit.
    Strings({"1757", "%s%s%n", "1751", "%s gets %s"});
    Me(5000);
    Put({Equipment(1, kSword, 2, {{11, kSpirit, 1, 2}}), Spirit(2, kSpirit, 1), Spirit(3, kSpirit, 1)});
    TCtUiLyric& l = Lyric();
    l.ShowUi();
    Drop(l, 1, kSword);
    Drop(l, 2, kSpirit);
    // A table text that does not take the cost shows the built-in form.
    EXPECT_EQ(std::to_string(kMountCost) + Sys("元"), Cost()[0]);
    Execute();
    ASSERT_TRUE(Dialog().IsVisible());
    EXPECT_EQ("Sword gets Spirit7010", std::string(Dialog().GetLine(0)->Text().c_str()));
    // The question is not modal: a new word-spirit before the answer sends nothing.
    Drop(l, 3, kSpirit);
    // The question was about word-spirit 2, but 3 lies in the slot now. The answer no longer
    // matches what was asked, so nothing is sent and no wait begins.
    Dialog()._OnConfirm();
    EXPECT_TRUE(m_Factory.m_ItemSent.empty());
    EXPECT_EQ(0, l.GetWaitResult());
    // Nor does a mode change and back.
    Execute();
    // Going to another mode and back empties the slots, so the old question has nothing left to
    // act on. Both items have to be placed again afterwards.
    Mode(1);
    Mode(0);
    Dialog()._OnConfirm();
    EXPECT_TRUE(m_Factory.m_ItemSent.empty());

    Drop(l, 1, kSword);
    Drop(l, 3, kSpirit);
    Execute();
    Dialog()._OnConfirm();
    ASSERT_EQ(1u, m_Factory.m_ItemSent.size());
    TIsMsgAskMountingOption mount;
    // The payload is read back into the message class, so the checks name its fields: equipment 1
    // is the target, and word-spirit 3 goes in as the first option.
    ASSERT_TRUE(ReadLinkPayload(mount, m_Factory.m_ItemSent[0]));
    EXPECT_EQ(kOwnID, mount.m_iOID);
    EXPECT_EQ(1, mount.m_iTargetItemID);
    EXPECT_EQ(3, mount.m_OptionList.GetOptionID(0));
    EXPECT_EQ(kSpirit, mount.m_OptionList.GetOptionItemNo(0));
    EXPECT_EQ(1, l.GetWaitResult());
    EXPECT_EQ(0u, l.GetEquipItemID());
    // While waiting nothing is taken, the close button neither.
    EXPECT_EQ(0, Drop(l, 1, kSword));
    EXPECT_EQ(0u, l.GetEquipItemID());
    // The close button is refused during the wait, while OnCancel below still closes the screen.
    Click(l, l.GetCloseButton());
    EXPECT_TRUE(l.IsVisible());

    // The result ends the wait also while closed, and posts the mode's line.
    l.OnCancel();
    EXPECT_FALSE(l.IsVisible());
    TIsMsgResultOption result;
    result.m_iResult = 1;
    // The answer arrives through the item system as a real one would, and it must reach the screen
    // even though that is hidden.
    ASSERT_EQ(1, m_Factory.m_pItems->HandleMsg(&result, nullptr));
    EXPECT_EQ(0, l.GetWaitResult());
    EXPECT_EQ(Sys("0 成功"), m_pUi->m_Messages.back());
    l.ShowUi();
    Mode(1);
    // A result of 0 is a failure, 1 a success.
    result.m_iResult = 0;
    m_Factory.m_pItems->HandleMsg(&result, nullptr);
    EXPECT_EQ(Sys("0 失敗"), m_pUi->m_Messages.back());

    // Removal sends the selected row's option.
    Drop(l, 1, kSword);
    Click(l, l.GetOptionRow(0).GetIconView());
    Execute();
    Dialog()._OnConfirm();
    ASSERT_EQ(2u, m_Factory.m_ItemSent.size());
    // After the player's ID come the equipment's item ID, 1, and the ID of the option in the
    // selected row, 11.
    EXPECT_EQ(
        BitPacker().PutTypeID(12188).PutTypedInt(kOwnID, 25).PutTypedInt(1, 32).PutTypedInt(11, 32).LinkPayload(),
        m_Factory.m_ItemSent[1]);
    EXPECT_EQ(0u, l.GetOptionRow(0).GetItemID());
}

TEST_F(LyricTest, WithoutAConnectionNoRequestCountsAsSentAndReopeningEndsAWait)
{
    Me(5000);
    // Leaves the item system without a connection to send through. The confirmation then fails: no
    // wait begins and the equipment stays in its slot.
    m_Factory.m_bItemStub = false;
    Put({Equipment(1, kSword, 2), Spirit(2, kSpirit, 1)});
    TCtUiLyric& l = Lyric();
    l.ShowUi();
    Drop(l, 1, kSword);
    Drop(l, 2, kSpirit);
    Execute();
    Dialog()._OnConfirm();
    EXPECT_EQ(0, l.GetWaitResult());
    EXPECT_EQ(1u, l.GetEquipItemID());
    // Sets the wait by hand to show that closing and reopening alone ends it, so a lost answer
    // cannot block the screen for good.
    l.SetWaitResult(1);
    l.CloseUi();
    l.ShowUi();
    EXPECT_EQ(0, l.GetWaitResult());
}

// Trade screens of our own in slots 50 and 51 that count how often they are closed.
class ClosingScreen : public TCtUiBase
{
  public:
    explicit ClosingScreen(GUiView* pParent)
        : TCtUiBase(0, 0, 10, 10, GUtString(""), GUiColor_Purple, TRUE, FALSE, pParent)
    {
    }
    // Only counts and does not hide the screen. It therefore stays visible, and each further frame
    // closes it again.
    void OnUiClose() override { ++m_iCloses; }
    int m_iCloses = 0;
};

// Runs the word-spirit screen beside two counting screens that stand in the trade slots.
class LyricTradeTest : public LyricTest
{
  protected:
    // The makers must be replaced before the screens are built, since each slot is filled by
    // whatever its maker returns.
    void BeforeScreens() override
    {
        LyricTest::BeforeScreens();
        for (int iScreen : {static_cast<int>(TCtUiLyric::kNpcTradeScreen), static_cast<int>(TCtUiLyric::kPcTradeScreen)})
            m_pUi->m_Makers[iScreen] = [](TCtGameUiSystem* p) { return new ClosingScreen(p); };
    }
    int Closes(int iScreen) { return Screen<ClosingScreen>(iScreen)->m_iCloses; }
};

// The lock reason and the closing at the opening need a stage with a scene: the test over the test
// server checks them.
TEST_F(LyricTradeTest, EveryFrameClosesTheTradeScreensAndClosingForgetsTheItems)
{
    Me(5000);
    Put({Equipment(1, kSword, 2), Spirit(2, kSpirit, 1)});
    // Shown, and they stay shown: each close counts.
    for (int iScreen : {static_cast<int>(TCtUiLyric::kNpcTradeScreen), static_cast<int>(TCtUiLyric::kPcTradeScreen)})
        Screen<ClosingScreen>(iScreen)->Visible(TRUE, TRUE);
    TCtUiLyric& l = Lyric();
    // A frame while the screen is closed must not touch the trade screens.
    l.OnControl(1);
    EXPECT_EQ(0, Closes(TCtUiLyric::kNpcTradeScreen));
    l.ShowUi();
    EXPECT_EQ(1, l.IsOpened());
    // Two frames give two closes of each screen, so the closing happens every frame and not just
    // once at the opening.
    l.OnControl(1);
    l.OnControl(1);
    EXPECT_EQ(2, Closes(TCtUiLyric::kNpcTradeScreen));
    EXPECT_EQ(2, Closes(TCtUiLyric::kPcTradeScreen));

    Drop(l, 1, kSword);
    Drop(l, 2, kSpirit);
    Mode(1);
    Click(l, l.GetCloseTouch());
    EXPECT_EQ(0, l.IsOpened());
    EXPECT_EQ(0u, l.GetEquipItemID());
    EXPECT_EQ(0u, l.GetSpiritSlot().GetItemID());
    // The mode stays; closed, the frame leaves the trade screens alone.
    EXPECT_EQ(1, l.GetMode());
    l.OnControl(1);
    EXPECT_EQ(2, Closes(TCtUiLyric::kNpcTradeScreen));
}

TEST_F(LyricTest, TheDescriptionListsTheScaledAttributesAndLeavesOutWhatIsZero)
{
    Me(5000);
    // The first word-spirit is at level 1 and has a life of 7, the number expected once text 1832
    // is loaded.
    Put({Spirit(1, kSpirit, 1, 0, 7), Spirit(2, kLifeItem, 1), Spirit(3, kTimed, 2)});
    TCtUiLyric& l = Lyric();
    l.ShowUi();
    // Nothing placed in mounting mode: the mode's hint.
    EXPECT_EQ(1u, Desc().size());
    Drop(l, 1, kSpirit);
    // Level 1 grows by half: Str 10 -> 5, Vit -10 -> -5 (its loss text), Dex 1 -> 0 (no line); the HP
    // text takes no number.
    const std::vector<std::string> desc = Desc();
    // Stops the test here if lines are missing, because the fixed indices below would otherwise
    // read past the end.
    ASSERT_GE(desc.size(), 9u);
    // The level and its cap: level 1 of 3.
    EXPECT_EQ("Spirit7010 1/3", desc[0]);
    EXPECT_EQ("RemainderLife", desc[1]);
    EXPECT_EQ("Fit Part", desc[3]);
    EXPECT_EQ("", desc[4]);
    EXPECT_EQ("Str5", desc[5]);
    EXPECT_EQ("Vit-5", desc[6]);
    EXPECT_EQ("HP", desc[7]);
    for (const std::string& s : desc)
        EXPECT_EQ(std::string::npos, s.find("Dex")) << s;

    // The first pass ran without these texts and showed the built-in ones. Now the loss text for
    // Vit and the life text come from the table, and only the refresh brings them onto the board.
    Strings({"823", "Vit down ", "1832", "life %d"});
    l.RefreshUI();
    EXPECT_EQ("life 7", Desc()[1]);
    // Searched in the joined text, because the board may wrap the line.
    EXPECT_EQ(1, Occurrences(Joined(*l.GetDescBoard()), "Vit down -5"));

    // An option-life item writes nothing.
    Drop(l, 2, kLifeItem);
    EXPECT_TRUE(Desc().empty());

    // Options whose life has run out by the server time: the header lines only.
    Inventory()[2].m_llExpireTime = 1800000000;
    // The clock stands exactly at the expiry time, which already counts as run out. One second
    // earlier, below, the attributes are listed again.
    m_Clock.SetCalendarTime(1800000000);
    Drop(l, 3, kTimed);
    EXPECT_EQ(5u, Desc().size());
    m_Clock.SetCalendarTime(1799999999);
    l.RefreshUI();
    EXPECT_EQ(1, Occurrences(Joined(*l.GetDescBoard()), "Str10"));
}

TEST_F(LyricTest, RateLinesShowTheirPercentagesCutTowardZero)
{
    Me(5000);
    // Three word-spirits at the same level, so the differences between their rate lines come from
    // the items alone.
    Put({Spirit(1, kSpirit, 2), Spirit(2, kSpiritSlow, 2), Spirit(3, kSpiritPlain, 2)});
    TCtUiLyric& l = Lyric();
    l.ShowUi();
    Drop(l, 1, kSpirit);
    const std::string sRates = Joined(*l.GetDescBoard());
    // "recast time:25% minus" contains "cast time:25% minus" but not this text, so the two rates
    // can be told apart by their endings.
    EXPECT_EQ(1, Occurrences(sRates, "cast time:25% plus")) << sRates;
    EXPECT_EQ(1, Occurrences(sRates, "recast time:25% minus")) << sRates;
    Drop(l, 2, kSpiritSlow);
    const std::string sSlow = Joined(*l.GetDescBoard());
    EXPECT_EQ(1, Occurrences(sSlow, "cast time:19% minus")) << sSlow;
    // "recast time:" would match here as well, so a count of one also shows that there is no
    // recast line.
    EXPECT_EQ(1, Occurrences(sSlow, "cast time:"));
    Drop(l, 3, kSpiritPlain);
    // No match at all means that neither a cast nor a recast line was written for an item without
    // such rates.
    EXPECT_EQ(0, Occurrences(Joined(*l.GetDescBoard()), "cast time:"));
}
