// The death dialog and its angel: their places, the item button's caption from the inventory and where
// it leads, continue and the angel handing over to each other, and the revive request.
#include "Brookfen/Ui/Character/TCtUiRevive.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Trade/TCtUiMarket.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// These count the openings of screens 49 and 21.
class OpenedBackpack : public TCtUiItem
{
  public:
    using TCtUiItem::TCtUiItem;
    // Counts in place of switching: the base is not called, so no backpack opens and the test sees
    // just that it was asked for.
    int BackpackOnOffSwitch() override
    {
        ++m_iSwitches;
        return 1;
    }
    int m_iSwitches = 0;
};

class OpenedMarket : public TCtUiMarket
{
  public:
    using TCtUiMarket::TCtUiMarket;
    // The base is not called here either, so the market's own opening work does not run.
    void OnUiOpen() override { ++m_iOpens; }
    int m_iOpens = 0;
};

// Plays death and revival on the real dialog and angel, with counting screens in place of the
// backpack and the market. BeforeScreens registers the makers of those two, SetUp fetches the
// windows and loads three item rows, and Hold puts items into the inventory. The tests then follow
// a click from the dialog to whichever screen it leads to, and check which of the two windows is
// left visible.
class ReviveTest : public qmtest::CharacterScreenTest
{
  protected:
    void SetUp() override
    {
        CharacterScreenTest::SetUp();
        m_pDialog = Screen<TCtUiRevive>(TCTGAMEUISYSTEM_REVIVE);
        m_pAngel = Screen<TCtUiReviveAngel>(TCTGAMEUISYSTEM_REVIVEANGEL);
        ASSERT_NE(nullptr, m_pDialog);
        ASSERT_NE(nullptr, m_pAngel);
        // Items 7001 and 7003 may be used while dead (use-effect kinds 4 and 3), 7002 may not.
        std::unique_ptr<GUtTableListData> pItems(
            qmtest::MakeRowTable(0, {qmtest::ValidItem(7001).Set("m_iUseFunction", "4"),
                                     qmtest::ValidItem(7002).Set("m_iUseFunction", "1"),
                                     qmtest::ValidItem(7003).Set("m_iUseFunction", "3")}));
        ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pItems.get()));
        // The counters mean something only if the UI hands out these very objects, so that is
        // checked before any test relies on them.
        ASSERT_EQ(static_cast<TCtUiBase*>(m_pBackpack), m_pUi->Get(TCTGAMEUISYSTEM_ITEM));
        ASSERT_EQ(static_cast<TCtUiBase*>(m_pMarket), m_pUi->Get(TCTGAMEUISYSTEM_MARKET));
    }
    // The makers have to be in place before the screens are built. The pointers are set when a
    // maker runs; the fixture does not delete the screens.
    void BeforeScreens() override
    {
        m_pUi->m_Makers[TCTGAMEUISYSTEM_ITEM] = [this](TCtGameUiSystem* p)
        { return m_pBackpack = new OpenedBackpack(p); };
        m_pUi->m_Makers[TCTGAMEUISYSTEM_MARKET] = [this](TCtGameUiSystem* p)
        { return m_pMarket = new OpenedMarket(1024, 768, GUiColor(255, 0, 255), TRUE, TRUE, p); };
    }
    // Puts a record with nothing but its number straight into the inventory, without a server
    // message.
    void Hold(int iItemNo)
    {
        TIsItemRecord r;
        r.m_iItemNo = iItemNo;
        m_Factory.m_pItems->GetInventory().push_back(r);
    }
    std::string ItemCaption() const { return m_pDialog->GetItemButton()->Caption().c_str(); }

    TCtUiRevive* m_pDialog = nullptr;
    TCtUiReviveAngel* m_pAngel = nullptr;
    OpenedBackpack* m_pBackpack = nullptr;
    OpenedMarket* m_pMarket = nullptr;
};
} // namespace

TEST_F(ReviveTest, TheDialogIsCentredWithItsButtonsAndTheAngelSitsTopRight)
{
    // On the 1024 x 768 screen this is (418, 316).
    EXPECT_EQ((1024 - 188) / 2, m_pDialog->LX());
    EXPECT_EQ((768 - 136) / 2, m_pDialog->LY());
    EXPECT_EQ(188, m_pDialog->Width());
    EXPECT_EQ(136, m_pDialog->Height());
    EXPECT_FALSE(m_pDialog->IsVisible());
    EXPECT_TRUE(m_pDialog->CanBeCloseByESC());
    const struct
    {
        GUiTouch* p;
        // The buttons are placed relative to the dialog, 32 apart and 18 high, which leaves 14
        // free between them.
        int y;
    } buttons[] = {{m_pDialog->GetContinueButton(), 33},
                   {m_pDialog->GetReviveButton(), 65},
                   {m_pDialog->GetItemButton(), 97}};
    for (const auto& b : buttons)
    {
        EXPECT_EQ(48, b.p->LX());
        EXPECT_EQ(b.y, b.p->LY());
        EXPECT_EQ(94, b.p->Width());
        EXPECT_EQ(18, b.p->Height());
    }
    EXPECT_EQ(1024 - 220, m_pAngel->LX());
    EXPECT_EQ(10, m_pAngel->LY());
    EXPECT_FALSE(m_pAngel->IsVisible());
    EXPECT_FALSE(m_pAngel->CanBeCloseByESC());
}

TEST_F(ReviveTest, ARevivalItemLeadsToTheBackpackElseToTheMarket)
{
    struct Case
    {
        std::vector<int> items;
        int bHas;
    } cases[] = {{{}, 0}, {{7002}, 0}, {{7002, 7001}, 1}, {{7003}, 1}, {{9999, 7001}, 1}};
    // In {7002, 7001} the usable item comes second, so the search must not stop at the first one.
    // 9999 has no row in the item table and must be passed over.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.items.size());
        m_Factory.m_pItems->GetInventory().clear();
        for (int i : c.items)
            Hold(i);
        // Both counters and the inventory carry over from the last case and have to be reset.
        m_pBackpack->m_iSwitches = m_pMarket->m_iOpens = 0;
        // The items must be held before this call, since the caption and HasReviveItem are read
        // right after it.
        m_pDialog->ShowUi();
        EXPECT_TRUE(m_pDialog->IsVisible());
        EXPECT_EQ(c.bHas, m_pDialog->HasReviveItem());
        const GUtString sCaption = c.bHas ? GameString(1683, SystemText("アイテムで復活").c_str())
                                          : GameString(1682, SystemText("アイテムを購入").c_str());
        EXPECT_EQ(sCaption.c_str(), ItemCaption());
        EXPECT_EQ(1, Click(*m_pDialog, m_pDialog->GetItemButton()));
        // bHas doubles as the expected count: with a usable item the backpack is asked once and
        // the market not at all, without one it is the other way round.
        EXPECT_EQ(c.bHas, m_pBackpack->m_iSwitches);
        EXPECT_EQ(1 - c.bHas, m_pMarket->m_iOpens);
        // The dialog closes, which brings the angel.
        EXPECT_FALSE(m_pDialog->IsVisible());
        EXPECT_TRUE(m_pAngel->IsVisible());
        // Closes the angel so that the next case cannot pass on the one left over from this case.
        m_pAngel->CloseUi();
    }
}

TEST_F(ReviveTest, AnOpenMarketKeepsTheDialog)
{
    // The inventory is empty, so the button would lead to the market. As that is already showing,
    // it is not opened again and the dialog stays.
    m_pMarket->Visible(TRUE, TRUE);
    m_pDialog->ShowUi();
    Click(*m_pDialog, m_pDialog->GetItemButton());
    EXPECT_EQ(0, m_pMarket->m_iOpens);
    EXPECT_TRUE(m_pDialog->IsVisible());
}

TEST_F(ReviveTest, ContinueShowsTheAngelAndTheAngelBringsTheDialogBack)
{
    // The own player's death shows the dialog.
    TCtMe* pMe = AddMe(9, {5, 5, 5, 5, 5, 5}, 0);
    GScInteger& hp = pMe->GetAppearanceAttrObj()->m_iHPPercent;
    // The character is given life first, so that the 0 below is a fall from 20 and counts as
    // dying.
    hp = 20;
    pMe->OnAppearanceElementChanged(33, &hp);
    hp = 0;
    pMe->OnAppearanceElementChanged(33, &hp);
    ASSERT_TRUE(m_pDialog->IsVisible());
    EXPECT_EQ(1, Click(*m_pDialog, m_pDialog->GetContinueButton()));
    EXPECT_FALSE(m_pDialog->IsVisible());
    EXPECT_TRUE(m_pAngel->IsVisible());
    // The icon swaps the two windows back, so just one of them is visible after either click.
    EXPECT_EQ(1, Click(*m_pAngel, m_pAngel->GetIcon()));
    EXPECT_TRUE(m_pDialog->IsVisible());
    EXPECT_FALSE(m_pAngel->IsVisible());
    // The background is no button: its click returns 0, where the buttons return 1.
    EXPECT_EQ(0, Click(*m_pDialog, m_pDialog->GetBackground()));
}

TEST_F(ReviveTest, ReviveHidesWithoutTheAngelSendsTheOwnIdAndLifeClosesTheAngel)
{
    // This id needs all 25 bits of its field in the request; a field one bit shorter would lose
    // the top bit.
    TCtMe* pMe = AddMe(0x1ABCDEF, {5, 5, 5, 5, 5, 5}, 0);
    m_pDialog->ShowUi();
    EXPECT_EQ(1, Click(*m_pDialog, m_pDialog->GetReviveButton()));
    EXPECT_FALSE(m_pDialog->IsVisible());
    // Closing through the item button or continue brings the angel; reviving must not.
    EXPECT_FALSE(m_pAngel->IsVisible());
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(BitPacker().PutTypeID(11393).Put(0x1ABCDEF, 25).LinkPayload(), m_Factory.m_Sent[0]);

    // Alive again: the character hides the dialog and closes an angel left open.
    m_pAngel->ShowUi();
    GScInteger& hp = pMe->GetAppearanceAttrObj()->m_iHPPercent;
    hp = 20;
    pMe->OnAppearanceElementChanged(33, &hp);
    EXPECT_FALSE(m_pAngel->IsVisible());
    EXPECT_FALSE(m_pDialog->IsVisible());
}
