// The synthesis kiln over the game stage's real screens, player and item systems: the server's open
// message shows it modal, the lists follow the inventory and the synthesis steps, the check refuses with
// its lines, and a confirmed choice goes out as the player system's request, checked against our own
// packing; the result frees the screen.
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/DrawnTexts.h"
#include "support/SynthesisScreenFixtures.h"
#include "support/SyncFixtures.h"
#include "support/SystemPageText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qmtest::Craft;

namespace
{
class SynthesisTest : public qmtest::SynthesisScreenTest
{
  protected:
    TCtUiSynthesis& Kiln() { return *Screen<TCtUiSynthesis>(TCtUiSynthesis::kScreenID); }
    TCtUiCommonDialog& Dialog() { return *Screen<TCtUiCommonDialog>(TCtUiSynthesis::kCommonDialogScreen); }
    void Open()
    {
        TPrMsgOpenSynthesis open;
        m_Factory.m_pPlayers->OnOpenSynthesis(&open, nullptr);
    }
    void Result(int iResult, int iMoney)
    {
        TPrMsgResultSynthesis r;
        r.m_iResult = iResult;
        r.m_iAttr7 = iMoney;
        m_Factory.m_pPlayers->OnResultSynthesis(&r, nullptr);
    }
    static std::string Text(const GUiText* p) { return p->Text().c_str(); }
    static std::string Sys(const char* pUtf8) { return qmtest::Sys(pUtf8); }
    std::vector<std::string> Products()
    {
        std::vector<std::string> v;
        for (int i = 0; i < TCtUiSynthesis::kProductRows; ++i)
            v.push_back(Text(Kiln().GetProductEntry(i)));
        return v;
    }
    std::vector<std::string> Materials()
    {
        std::vector<std::string> v;
        for (int i = 0; i < TCtUiSynthesis::kMaterialRows; ++i)
            v.push_back(Text(Kiln().GetMaterialEntry(i)));
        return v;
    }
    bool Chosen(const GUiText* p) { return p->Font().Color() == Kiln().GetSelectFont().Color(); }
    static std::vector<unsigned char> Request(int iProduct, int iMaterial)
    {
        return BitPacker()
            .PutTypeID(11470)
            .PutTypedInt((uint32_t)iProduct, 32)
            .PutTypedInt((uint32_t)iMaterial, 32)
            .LinkPayload();
    }
};
} // namespace

// The money lines' built-in labels reach the canvas as their own characters, none as "?".
TEST_F(SynthesisTest, ItsBuiltInLabelsAreDrawnWithTheirOwnCharacters)
{
    qmtest::DrawnTexts drawn;
    Me(150);
    Open();
    for (const char* p : {"所持金額: 150", "取引金額: 0"})
        EXPECT_TRUE(drawn.Has(p)) << p;
    ASSERT_FALSE(drawn.All().empty());
    for (const std::string& s : drawn.All())
        EXPECT_EQ(std::string::npos, s.find('?')) << s;
}

TEST_F(SynthesisTest, TheServerOpensItModalListingAvatarItemsWithAStepLeft)
{
    Me(150);
    // +2 is the last step of part 10; the plain hat is no avatar item.
    Put({Held(1, kHat), Held(2, kHat), Held(3, kPlainHat), Held(4, kCloth, 3)});
    Inventory()[1].m_iRefine = 1;
    Put({Held(5, kHat)});
    Inventory()[4].m_iRefine = 2;
    TCtUiSynthesis& k = Kiln();
    EXPECT_EQ("UiSynthesis", std::string(k.UiName().c_str()));
    EXPECT_EQ((1024 - 314) / 2, k.LX());
    EXPECT_EQ((768 - 272) / 2, k.LY());
    Open();
    EXPECT_TRUE(k.IsVisible());
    EXPECT_EQ(static_cast<GUiView*>(&k), GUiSystem::Modal());
    EXPECT_TRUE(m_pUi->IsLockMode());
    EXPECT_EQ((std::vector<std::string>{"Hat", "Hat+1", "", "", "", ""}), Products());
    EXPECT_EQ(Sys("所持金額: 150"), Text(k.GetMoneyText()));
    EXPECT_EQ(Sys("取引金額: 0"), Text(k.GetCostText()));
    EXPECT_EQ("1/1", Text(k.GetProductCounter()));
    EXPECT_EQ("1/0", Text(k.GetMaterialCounter()));
    EXPECT_FALSE(k.GetProductForward()->IsVisible());

    // The chosen +1 shows as +2, costs its step, and lists the other hats and the cloth in inventory order.
    EXPECT_EQ(1, Click(k, k.GetProductEntry(1)));
    EXPECT_EQ(2, k.GetSelectedProductId());
    EXPECT_EQ("Hat+2", Text(k.GetResultName()));
    EXPECT_EQ(Sys("取引金額: ") + std::to_string(kCost1), Text(k.GetCostText()));
    EXPECT_EQ((std::vector<std::string>{"Hat", "Cloth", "Hat+2"}), Materials());
    EXPECT_TRUE(Chosen(k.GetProductEntry(1)));
    EXPECT_FALSE(Chosen(k.GetProductEntry(0)));
    Click(k, k.GetMaterialEntry(1));
    EXPECT_EQ(4, k.GetSelectedMaterialId());
    EXPECT_TRUE(Chosen(k.GetMaterialEntry(1)));
    EXPECT_FALSE(Chosen(k.GetMaterialEntry(0)));

    // The chosen product raised to its last step leaves the list and the choice.
    Inventory()[1].m_iRefine = 2;
    k.RefreshList();
    EXPECT_EQ(0, k.GetSelectedProductId());
    EXPECT_EQ((std::vector<std::string>{"Hat", "", "", "", "", ""}), Products());

    Click(k, k.GetCloseButton());
    EXPECT_FALSE(k.IsVisible());
    EXPECT_FALSE(m_pUi->IsLockMode());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
}

TEST_F(SynthesisTest, TheCheckRefusesWithItsLinesAndOnlyAPassingChoiceAsks)
{
    struct Case
    {
        const char* pName;
        int iMoney;
        int iProduct;                        // list entry, -1 none
        std::vector<TIsItemRecord> material; // the material's records; the first is chosen
        const char* pLine;                   // nullptr: asked, "": refused silently
    };
    const Case cases[] = {
        {"no product", 500, -1, {}, "3 合成するアイテムを選択してください"},
        {"money one short", kCost0 - 1, 0, {Held(20, kCloth, 3)}, "3 所持金不足"},
        {"money equal to the cost", kCost0, 0, {Held(20, kCloth, 3)}, nullptr},
        {"no material", 500, 0, {}, "3 素材を選択してください"},
        {"a second hat in the backpack", 500, 0, {Held(20, kHat)}, nullptr},
        {"a second hat in a container", 500, 0, {Held(20, kHat, 1, 1)}, ""},
        {"two cloths of three", 500, 0, {Held(20, kCloth, 2)}, "3 合成素材が不足しています"},
        {"stacks of two and one", 500, 0, {Held(20, kCloth, 2), Held(21, kCloth, 1)}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        if (!m_Factory.m_pPlayers->GetMe())
            Me(c.iMoney);
        Money(c.iMoney);
        Inventory().clear();
        Put({Held(10, kHat)});
        Put(c.material);
        Open();
        TCtUiSynthesis& k = Kiln();
        if (c.iProduct >= 0)
            Click(k, k.GetProductEntry(c.iProduct));
        if (!c.material.empty())
            Click(k, k.GetMaterialEntry(0));
        m_pUi->m_Messages.clear();
        Click(k, k.GetOKTouch());
        EXPECT_EQ(c.pLine == nullptr, Dialog().IsVisible() != FALSE);
        if (c.pLine == nullptr)
        {
            EXPECT_TRUE(m_pUi->m_Messages.empty());
            EXPECT_EQ(static_cast<GUiView*>(&Dialog()), GUiSystem::Modal());
            Dialog()._OnCancel();
            // The cancel forgets the choice and gives the input back.
            EXPECT_EQ(0, k.GetSelectedProductId());
            EXPECT_EQ(0, k.GetSelectedMaterialId());
            EXPECT_EQ(static_cast<GUiView*>(&k), GUiSystem::Modal());
        }
        else if (*c.pLine == '\0')
            EXPECT_TRUE(m_pUi->m_Messages.empty());
        else
        {
            EXPECT_EQ(std::vector<std::string>{Sys(c.pLine)}, m_pUi->m_Messages);
            EXPECT_EQ(static_cast<GUiView*>(&k), GUiSystem::Modal());
        }
        EXPECT_TRUE(m_Factory.m_Sent.empty());
        k.CloseUi();
    }
}

TEST_F(SynthesisTest, SevenProductsMakeTwoPagesThatWrapAndAnEmptyListKeepsPageZero)
{
    Me(500);
    TCtUiSynthesis& k = Kiln();
    Open();
    EXPECT_EQ("1/0", Text(k.GetProductCounter()));
    // No page to step to: the page stays, nothing divides by the count.
    Click(k, k.GetProductForward());
    Click(k, k.GetProductBack());
    EXPECT_EQ(0, k.GetProductPage());
    for (int i = 0; i < 7; ++i)
        Put({Held(30 + i, kHat)});
    k.RefreshList();
    EXPECT_EQ("1/2", Text(k.GetProductCounter()));
    EXPECT_TRUE(k.GetProductForward()->IsVisible());
    EXPECT_TRUE(k.GetProductBack()->IsVisible());
    Click(k, k.GetProductForward());
    EXPECT_EQ("2/2", Text(k.GetProductCounter()));
    EXPECT_EQ((std::vector<std::string>{"Hat", "", "", "", "", ""}), Products());
    Click(k, k.GetProductForward());
    EXPECT_EQ(0, k.GetProductPage());
    Click(k, k.GetProductBack());
    EXPECT_EQ(1, k.GetProductPage());
    // The list shrinking under the page brings it back to the last one.
    Inventory().resize(3);
    Click(k, k.GetProductEntry(0));
    EXPECT_EQ(0, k.GetProductPage());
    EXPECT_EQ("1/1", Text(k.GetProductCounter()));
}

TEST_F(SynthesisTest, AConfirmedChoiceIsSentAndTheResultFreesTheScreen)
{
    Me(500);
    Put({Held(10, kHat), Held(11, kCloth, 3)});
    TCtUiSynthesis& k = Kiln();
    Open();
    Click(k, k.GetProductEntry(0));
    Click(k, k.GetMaterialEntry(0));
    Click(k, k.GetOKTouch());
    ASSERT_TRUE(Dialog().IsVisible());
    EXPECT_EQ(static_cast<TCtUiCBInterFace*>(&k), Dialog().GetCallBack());
    Dialog()._OnConfirm();
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(Request(10, 11), m_Factory.m_Sent[0]);
    EXPECT_EQ(0, k.GetSelectedProductId());
    EXPECT_EQ(static_cast<GUiView*>(&k), GUiSystem::Modal());
    EXPECT_TRUE(k.IsBusy());
    EXPECT_EQ(0, Click(k, k.GetProductEntry(0)));
    EXPECT_EQ(0, k.GetSelectedProductId());

    // A failure frees the clicks at once.
    Result(0, 480);
    EXPECT_EQ(std::vector<std::string>{Sys("3 合成に失敗しました")}, m_pUi->m_Messages);
    EXPECT_FALSE(k.IsBusy());
    EXPECT_EQ(Sys("所持金額: 480"), Text(k.GetMoneyText()));
    EXPECT_EQ(1, Click(k, k.GetProductEntry(0)));
    EXPECT_EQ(10, k.GetSelectedProductId());

    // A success refreshes at once too, whether or not item updates follow.
    Click(k, k.GetMaterialEntry(0));
    Click(k, k.GetOKTouch());
    Dialog()._OnConfirm();
    EXPECT_TRUE(k.IsBusy());
    Result(1, 380);
    EXPECT_EQ(Sys("3 合成に成功しました"), m_pUi->m_Messages.back());
    EXPECT_FALSE(k.IsBusy());
    EXPECT_EQ(static_cast<GUiView*>(&k), GUiSystem::Modal());
}

TEST_F(SynthesisTest, TheCloseButtonWorksWhileARequestIsPending)
{
    Me(500);
    Put({Held(10, kHat), Held(11, kCloth, 3)});
    TCtUiSynthesis& k = Kiln();
    Open();
    Click(k, k.GetProductEntry(0));
    Click(k, k.GetMaterialEntry(0));
    Click(k, k.GetOKTouch());
    Dialog()._OnConfirm();
    ASSERT_TRUE(k.IsBusy());
    EXPECT_EQ(0, Click(k, k.GetOKTouch()));
    EXPECT_EQ(1, Click(k, k.GetCloseButton()));
    EXPECT_FALSE(k.IsVisible());
    EXPECT_FALSE(m_pUi->IsLockMode());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    // A late answer leaves the input alone.
    Result(1, 400);
    EXPECT_EQ(nullptr, GUiSystem::Modal());
}
