// The house item edit panel's set-up on the real UI system: which rows an opening shows for the growth
// row, the item's sale values, the own player's grade and the usage right, and the option looks.
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/Ui/House/TCtUiHouseItemEdit.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CharacterScreenFixtures.h"

#include <gtest/gtest.h>

namespace
{
// The growth rows are members because the panel is handed a pointer to one of them. They differ
// only in the sell flag, so a different outcome between them comes from that flag.
class HouseItemEditTest : public qmtest::CharacterScreenTest
{
  protected:
    void SetUp() override
    {
        qmtest::CharacterScreenTest::SetUp();
        m_pPanel = Screen<TCtUiHouseItemEdit>(TCTGAMEUISYSTEM_HOUSEITEMEDIT);
        ASSERT_NE(nullptr, m_pPanel);
        m_pMe = AddMe(5002, {1, 1, 1, 1, 1, 1}, 0);
        m_Sells.m_bSellItem = 1;
        m_NoSale.m_bSellItem = 0;
    }
    // The set-up as the house manager runs it, then the opening.
    void Open(const THsHouseGrowthInfo* pGrowth, int bForSale, int iUseState, uint8_t uRight, bool bUsage)
    {
        // The name, the numbers 3 and 1, the use right level 2 and the price 40 are the same for
        // every opening. A test varies only what it passes in.
        m_pPanel->SetItemInfo("Lamp", "Hero", 3, 1, bForSale);
        m_pPanel->SetUseRightLevel(2);
        m_pPanel->SetUseState(iUseState, 40);
        m_pPanel->SetGrowthRow(pGrowth);
        m_pPanel->SetUsageRight(uRight);
        // The call is made only to turn the rows on, never with 0. A later opening without it
        // therefore shows whether the panel drops the earlier setting by itself.
        if (bUsage)
            m_pPanel->SetUsageRightShown(1);
        m_pPanel->Open();
    }
    // The row of the idle picture tells an option's look: 1 for the chosen option, 0 for the
    // other.
    static int Frame(GUiView* p) { return p->GetImageSequence(GUiObject_ST_IDLE).Row(); }

    TCtUiHouseItemEdit* m_pPanel = nullptr;
    TCtMe* m_pMe = nullptr;
    THsHouseGrowthInfo m_Sells;
    THsHouseGrowthInfo m_NoSale;
};
} // namespace

// The sell option needs both the growth row's flag and an item for sale, while the price row needs
// the flag and use state 1. The last case separates the two: not for sale in state 1, it hides the
// sell option but still shows the price.
TEST_F(HouseItemEditTest, TheSaleRowsFollowTheGrowthRowTheSaleFlagAndTheUseState)
{
    const struct
    {
        const char* pWhy;
        bool bSells, bNoRow;
        int bForSale, iUseState;
        bool bSell, bCharge;
    } kCases[] = {
        {"growth row without the sell flag", false, false, 1, 1, false, false},
        {"no growth row", false, true, 1, 1, false, false},
        {"sells, for sale, use state 0", true, false, 1, 0, true, false},
        {"sells, for sale, use state 1", true, false, 1, 1, true, true},
        {"sells, not for sale, use state 1", true, false, 0, 1, false, true},
    };
    for (const auto& c : kCases)
    {
        // A missing row is looked at first, so bSells has no effect when bNoRow is set.
        Open(c.bNoRow ? nullptr : c.bSells ? &m_Sells : &m_NoSale, c.bForSale, c.iUseState, 0, false);
        EXPECT_TRUE(m_pPanel->GetUseOption()->IsVisible()) << c.pWhy;
        EXPECT_TRUE(m_pPanel->GetUseCaption()->IsVisible()) << c.pWhy;
        EXPECT_EQ(c.bSell, (bool)m_pPanel->GetSellOption()->IsVisible()) << c.pWhy;
        EXPECT_EQ(c.bSell, (bool)m_pPanel->GetSellCaption()->IsVisible()) << c.pWhy;
        EXPECT_EQ(c.bCharge, (bool)m_pPanel->GetChargeCaption()->IsVisible()) << c.pWhy;
        EXPECT_EQ(c.bCharge, (bool)m_pPanel->GetPriceEdit()->IsVisible()) << c.pWhy;
        // The price is filled in even where its field is hidden.
        EXPECT_EQ("40", std::string(m_pPanel->GetPriceEdit()->Text().c_str())) << c.pWhy;
        // The looks follow the use state alone. In the first case the sell option is hidden, yet
        // it already has look 1 because the state is 1.
        EXPECT_EQ(c.iUseState == 0 ? 1 : 0, Frame(m_pPanel->GetUseOption())) << c.pWhy;
        EXPECT_EQ(c.iUseState == 0 ? 0 : 1, Frame(m_pPanel->GetSellOption())) << c.pWhy;
        m_pPanel->Close();
    }
}

TEST_F(HouseItemEditTest, TheOptionsChooseOnlyWhereSellingIsOfferedAndTheOpenPanelIsModal)
{
    Open(&m_NoSale, 1, 0, 0, false);
    EXPECT_EQ(1, m_pUi->IsLockMode());
    // The click is handed straight to the panel, so the hidden option gets it and the panel itself
    // has to refuse it.
    m_pPanel->OnLClick(m_pPanel->GetSellOption());
    EXPECT_EQ(0, m_pPanel->GetUseState()) << "the growth row does not sell";
    m_pPanel->Close();
    EXPECT_EQ(0, m_pUi->IsLockMode());

    Open(&m_Sells, 1, 0, 0, false);
    m_pPanel->OnLClick(m_pPanel->GetSellOption());
    EXPECT_EQ(1, m_pPanel->GetUseState());
    EXPECT_EQ(1, Frame(m_pPanel->GetSellOption()));
    EXPECT_EQ(0, Frame(m_pPanel->GetUseOption()));
    // The option already chosen keeps its look and shows its price row again.
    m_pPanel->GetPriceEdit()->Visible(FALSE, TRUE);
    // The price field was hidden by hand just before, so only this click can make it visible
    // again.
    m_pPanel->OnLClick(m_pPanel->GetSellOption());
    EXPECT_EQ(1, Frame(m_pPanel->GetSellOption()));
    EXPECT_TRUE(m_pPanel->GetPriceEdit()->IsVisible());
    m_pPanel->OnLClick(m_pPanel->GetUseOption());
    EXPECT_EQ(0, m_pPanel->GetUseState());
    EXPECT_FALSE(m_pPanel->GetPriceEdit()->IsVisible());
    EXPECT_FALSE(m_pPanel->GetChargeCaption()->IsVisible());
    // Switching between use and sale leaves the level given at the opening alone.
    EXPECT_EQ(2, m_pPanel->GetUseRightLevel());
    m_pPanel->GetPriceEdit()->Text(GUtString());
    EXPECT_EQ(0, m_pPanel->GetPrice()) << "an empty price reads 0";
    // The panel is still open here, so it is the reset that closes it.
    m_pPanel->ResetUI();
    EXPECT_FALSE(m_pPanel->IsOpened());
    EXPECT_FALSE(m_pPanel->IsVisible());
}

TEST_F(HouseItemEditTest, TheChangeOwnerButtonNeedsGradeSixAndTheUsageRowsAnItemWithAUsageRight)
{
    for (int iGrade : {5, 6})
    {
        // The grade is written before the opening, which decides on the button: 5 hides it and 6
        // shows it.
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[0] = iGrade;
        Open(&m_Sells, 1, 0, 0, false);
        EXPECT_EQ(iGrade >= 6, (bool)m_pPanel->GetChangeOwnerButton()->IsVisible()) << iGrade;
        m_pPanel->Close();
    }

    Open(&m_Sells, 1, 0, 1, true);
    EXPECT_TRUE(m_pPanel->GetUsageCaption()->IsVisible());
    EXPECT_TRUE(m_pPanel->GetUsageOption(0)->IsVisible());
    // An option's index is the usage right it stands for, so right 1 gives option 1 the chosen
    // look.
    EXPECT_EQ(0, Frame(m_pPanel->GetUsageOption(0)));
    EXPECT_EQ(1, Frame(m_pPanel->GetUsageOption(1)));
    m_pPanel->OnLClick(m_pPanel->GetUsageOption(0));
    EXPECT_EQ(0, m_pPanel->GetUsageRight());
    EXPECT_EQ(1, Frame(m_pPanel->GetUsageOption(0)));
    m_pPanel->OnLClick(m_pPanel->GetUsageOption(0));
    EXPECT_EQ(1, Frame(m_pPanel->GetUsageOption(0))) << "the chosen option again changes nothing";
    m_pPanel->Close();

    // The next item has no usage right: its rows stay hidden and its value is the one passed.
    Open(&m_Sells, 1, 0, 1, false);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(m_pPanel->GetUsageOption(i)->IsVisible()) << i;
        EXPECT_FALSE(m_pPanel->GetUsageOptionCaption(i)->IsVisible()) << i;
    }
    EXPECT_FALSE(m_pPanel->GetUsageCaption()->IsVisible());
    EXPECT_EQ(1, m_pPanel->GetUsageRight());
    // Option 0 would turn the right from 1 to 0 if the click counted, so a value still at 1 proves
    // it was ignored.
    m_pPanel->OnLClick(m_pPanel->GetUsageOption(0));
    EXPECT_EQ(1, m_pPanel->GetUsageRight()) << "hidden rows choose nothing";
}
