// The on-screen keyboard over real edit boxes with the focus set through the UI system: typing into the
// focused box, the clear key, full boxes, the shuffled key order, and its place in the login flow.
#include "Brookfen/Ui/Hud/SoftwareKeyBorad.h"

#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Two edit boxes of 12 bytes each stand beside a keyboard at (100, 200). The boxes are not
// registered with the keyboard here, so a test that types has to call AddTargetEdit and then set
// the focus itself.
class KeyBoradTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pKeys = std::make_unique<TCtUiSoftwareKeyBorad>(100, 200, 0, GUiColor(255, 0, 255), TRUE, TRUE, nullptr);
        m_pAccount = Edit(12);
        m_pPassword = Edit(12);
    }
    void TearDown() override
    {
        // The focus goes first, because the focused box may be one of m_Edits and the next step
        // destroys them.
        GUiSystem::Focus(nullptr);
        m_Edits.clear();
        m_pKeys.reset();
        UiFixture::TearDown();
    }
    // m_Edits owns the box and the caller gets a plain pointer. That pointer stays good when the
    // vector grows, since only the unique_ptr moves. The y position follows the number of boxes
    // made so far: 10 for the first, 30 for the second.
    GUiEdit* Edit(int iMax)
    {
        auto p = std::make_unique<GUiEdit>(10, 10 + 20 * static_cast<int>(m_Edits.size()), 100, 16, nullptr);
        p->MaxStringByte(iMax);
        p->Create();
        m_Edits.push_back(std::move(p));
        return m_Edits.back().get();
    }
    static std::string Text(const GUiEdit* p) { return p->Text().c_str(); }
    // The letter key that types c.
    GUiTouch* KeyOf(char c)
    {
        // The order holds the character of each key by key index, so the place where c is found is
        // the index to ask for: with an order starting "qa", 'a' is key 1. A character that is not
        // dealt gives nullptr, not a wrong key.
        const auto& order = m_pKeys->GetLetterOrder();
        auto it = std::find(order.begin(), order.end(), c);
        return it == order.end() ? nullptr : m_pKeys->GetLetterKey(static_cast<int>(it - order.begin()));
    }
    GUiTouch* DigitKeyOf(int i)
    {
        // The digit order holds numbers, not characters, so the search is for 7 and not for '7'.
        const auto& order = m_pKeys->GetNumberOrder();
        auto it = std::find(order.begin(), order.end(), i);
        return it == order.end() ? nullptr : m_pKeys->GetNumberKey(static_cast<int>(it - order.begin()));
    }

    std::unique_ptr<TCtUiSoftwareKeyBorad> m_pKeys;
    std::vector<std::unique_ptr<GUiEdit>> m_Edits;
    GUiEdit* m_pAccount = nullptr;
    GUiEdit* m_pPassword = nullptr;
};

// Joins the captions in key order. It reads what the keys show and not the order tables, so a
// caption that was not updated after a shuffle would be seen.
std::string Captions(const TCtUiSoftwareKeyBorad& keys, bool bLetters)
{
    std::string s;
    for (int i = 0; i < (bLetters ? 26 : 10); ++i)
        s += (bLetters ? keys.GetLetterKey(i) : keys.GetNumberKey(i))->Caption().c_str();
    return s;
}
} // namespace

TEST_F(KeyBoradTest, TheKeysStandInTheirRowsOnTheFrame)
{
    EXPECT_EQ(300, m_pKeys->Width());
    EXPECT_EQ(86, m_pKeys->Height());
    // Keys are 26 wide and stand 27 apart: key 9 is at 16 + 9 * 27 = 259, and letter 25, the sixth
    // of the third letter row, at 16 + 5 * 27 = 151. The cases take the ends of the four rows.
    const struct
    {
        bool bLetter;
        int i, iX, iY;
    } cases[] = {{false, 0, 16, 10}, {false, 9, 259, 10}, {true, 0, 16, 30},  {true, 9, 259, 30},
                 {true, 10, 16, 46}, {true, 19, 259, 46}, {true, 20, 16, 62}, {true, 25, 151, 62}};
    for (const auto& c : cases)
    {
        const GUiTouch* p = c.bLetter ? m_pKeys->GetLetterKey(c.i) : m_pKeys->GetNumberKey(c.i);
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(c.iX, p->LX()) << c.bLetter << " " << c.i;
        EXPECT_EQ(c.iY, p->LY()) << c.bLetter << " " << c.i;
        EXPECT_EQ(26, p->Width());
        EXPECT_EQ(15, p->Height());
    }
    EXPECT_EQ(245, m_pKeys->GetClearKey()->LX());
    EXPECT_EQ(68, m_pKeys->GetClearKey()->LY());
    // Letter indices run from 0 to 25, so 26 is the first one outside.
    EXPECT_EQ(nullptr, m_pKeys->GetLetterKey(26));
    EXPECT_EQ(0, m_pKeys->OnMouseIn(m_pKeys->GetClearKey()));
}

TEST_F(KeyBoradTest, AKeyTypesIntoTheFocusedBoxUntilItIsFull)
{
    // The result is the index of the box in the target list, or -1 for a null box, which takes no
    // index: the next box still gets 0.
    EXPECT_EQ(-1, m_pKeys->AddTargetEdit(nullptr));
    EXPECT_EQ(0, m_pKeys->AddTargetEdit(m_pAccount));
    EXPECT_EQ(1, m_pKeys->AddTargetEdit(m_pPassword));
    // No focused box: nothing typed.
    EXPECT_EQ(0, m_pKeys->OnLClick(KeyOf('a')));
    EXPECT_EQ("", Text(m_pAccount));

    GUiSystem::Focus(m_pPassword);
    // Even clicks type 7 and odd ones q, so the twelve clicks exactly reach the box's limit of 12
    // bytes.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(1, m_pKeys->OnLClick(i % 2 ? KeyOf('q') : DigitKeyOf(7))) << i;
    EXPECT_EQ("7q7q7q7q7q7q", Text(m_pPassword));
    // Full: taken, and nothing added.
    EXPECT_EQ(1, m_pKeys->OnLClick(KeyOf('z')));
    EXPECT_EQ(12u, Text(m_pPassword).size());
    EXPECT_EQ("", Text(m_pAccount));
    EXPECT_EQ(0, m_pKeys->OnLClick(m_pKeys->GetFrame()));
}

TEST_F(KeyBoradTest, TheClearKeyEmptiesEveryBoxAndATwiceRegisteredBoxGetsOneCharacterAClick)
{
    m_pKeys->AddTargetEdit(m_pAccount);
    // The second registration of the same box must not double the typing: one click on b gives
    // "aliceb", not "alicebb".
    m_pKeys->AddTargetEdit(m_pAccount);
    m_pKeys->AddTargetEdit(m_pPassword);
    m_pAccount->Text(GUtString("alice"));
    m_pPassword->Text(GUtString("secret"));
    GUiSystem::Focus(m_pAccount);
    m_pKeys->OnLClick(KeyOf('b'));
    EXPECT_EQ("aliceb", Text(m_pAccount));
    // The clear key does not look at the focus: the password box is emptied too, although the
    // account box is the focused one.
    EXPECT_EQ(1, m_pKeys->OnLClick(m_pKeys->GetClearKey()));
    EXPECT_EQ("", Text(m_pAccount));
    EXPECT_EQ("", Text(m_pPassword));
}

TEST_F(KeyBoradTest, EveryShuffleDealsAllLettersAndDigitsToTheKeys)
{
    // Sorting removes the order and keeps the content, so a letter dealt twice or left out still
    // shows as a difference.
    auto Sorted = [](std::string s)
    {
        std::sort(s.begin(), s.end());
        return s;
    };
    std::vector<std::string> orders;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ("abcdefghijklmnopqrstuvwxyz", Sorted(Captions(*m_pKeys, true)));
        EXPECT_EQ("0123456789", Sorted(Captions(*m_pKeys, false)));
        // Taken before the shuffle, so orders[0] is the order the constructor dealt.
        orders.push_back(Captions(*m_pKeys, true));
        m_pKeys->ShuffleKeys();
    }
    // Four orders of 26 letters out of 26! are the same only by a fault.
    EXPECT_FALSE(orders[0] == orders[1] && orders[1] == orders[2] && orders[2] == orders[3]);
    // A second keyboard made at once has an order of its own.
    TCtUiSoftwareKeyBorad other(0, 0, 0, GUiColor(255, 0, 255), TRUE, FALSE, nullptr);
    // With three keyboards the check fails only if all of them share one order; one chance match
    // between two is let through.
    TCtUiSoftwareKeyBorad third(0, 0, 0, GUiColor(255, 0, 255), TRUE, FALSE, nullptr);
    EXPECT_FALSE(Captions(other, true) == Captions(*m_pKeys, true) && Captions(third, true) == Captions(other, true));
}
