// The pay menu over the game stage's real screens: built at the first opening only, it closes the three
// paid-goods screens as it opens, and each button replaces the menu by its screen; the H key toggles it.
#include "Brookfen/Ui/Trade/TCtUiPayMenu.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CharacterScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Stands for a paid-goods screen not built yet: shows and hides as it is opened and closed.
class Target : public TCtUiBase
{
  public:
    explicit Target(GUiView* pParent)
        : TCtUiBase(0, 0, 40, 40, GUtString(""), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }
};

class PayMenuTest : public qmtest::CharacterScreenTest
{
  protected:
    void BeforeScreens() override
    {
        for (int i = 0; i < TCtUiPayMenu::kButtons; ++i)
            m_pUi->m_Makers[TCtUiPayMenu::Target(i)] = [](TCtGameUiSystem* p) { return new Target(p); };
    }
    TCtUiPayMenu& Menu() { return *Screen<TCtUiPayMenu>(TCtUiPayMenu::kScreenID); }
    TCtUiBase& Goal(int i) { return *m_pUi->Get(TCtUiPayMenu::Target(i)); }
};
} // namespace

TEST_F(PayMenuTest, TheFirstOpeningBuildsTheWidgetsOnceAndClosesThePaidScreens)
{
    ASSERT_NE(nullptr, Screen<TCtUiPayMenu>(TCtUiPayMenu::kScreenID));
    TCtUiPayMenu& m = Menu();
    EXPECT_EQ("UiPayMenu", std::string(m.UiName().c_str()));
    EXPECT_EQ((1024 - 148) / 2, m.LX());
    EXPECT_EQ((768 - 120) / 2, m.LY());
    EXPECT_TRUE(m.CanBeCloseByESC());
    EXPECT_EQ(nullptr, m.GetBackground());
    EXPECT_FALSE(m.IsCreated());

    for (int i = 0; i < TCtUiPayMenu::kButtons; ++i)
        Goal(i).ShowUi();
    m.ShowUi();
    EXPECT_TRUE(m.IsVisible());
    EXPECT_TRUE(m.IsCreated());
    for (int i = 0; i < TCtUiPayMenu::kButtons; ++i)
    {
        EXPECT_FALSE(Goal(i).IsVisible()) << i;
        ASSERT_NE(nullptr, m.GetButton(i));
        EXPECT_EQ(9, m.GetButton(i)->LX());
        EXPECT_EQ(30 + 24 * i, m.GetButton(i)->LY());
        EXPECT_EQ(130, m.GetButton(i)->Width());
        EXPECT_EQ(18, m.GetButton(i)->Height());
    }
    GUiView* pBackground = m.GetBackground();
    GUiTouch* pFirst = m.GetButton(0);
    const int iChildren = m.NumChildren();
    m.CloseUi();
    EXPECT_FALSE(m.IsVisible());
    m.ShowUi();
    EXPECT_EQ(pBackground, m.GetBackground());
    EXPECT_EQ(pFirst, m.GetButton(0));
    EXPECT_EQ(iChildren, m.NumChildren());
}

TEST_F(PayMenuTest, EachButtonOpensItsScreenUnlessOpenAndClosesTheMenu)
{
    TCtUiPayMenu& m = Menu();
    for (int i = 0; i < TCtUiPayMenu::kButtons; ++i)
    {
        SCOPED_TRACE(i);
        m.ShowUi();
        EXPECT_EQ(1, Click(m, m.GetButton(i)));
        EXPECT_TRUE(Goal(i).IsVisible());
        EXPECT_FALSE(m.IsVisible());
        Goal(i).CloseUi();
    }
    // A target made visible after the menu opened is left as it is.
    m.ShowUi();
    Goal(1).ShowUi();
    Click(m, m.GetButton(1));
    EXPECT_TRUE(Goal(1).IsVisible());
    EXPECT_FALSE(m.IsVisible());
    m.ShowUi();
    EXPECT_FALSE(Goal(1).IsVisible());
    Click(m, m.GetCloseTouch());
    EXPECT_FALSE(m.IsVisible());
}

// The H key's switch, as the stage's key handler calls it.
TEST_F(PayMenuTest, TheSwitchOpensAndClosesIt)
{
    TCtUiPayMenu& m = Menu();
    m.UIOnOffSwitch();
    EXPECT_TRUE(m.IsVisible());
    m.UIOnOffSwitch();
    EXPECT_FALSE(m.IsVisible());
}
