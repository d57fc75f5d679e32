// The making screen among the stage's real screens with a real skill system: which products and variants
// the learned levels list, the maximum count against materials, tools, AP and money, the make request
// checked bit by bit against a packing of our own, the wait for the reply, the count field and scrolling.
#include "Brookfen/Ui/Craft/TCtUiMake.h"

#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CraftScreenFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qmtest::Input;
using qmtest::Output;
using qmtest::RecipeRow;
using qmtest::RowWriter;

// Tests also count on from these numbers: kBlade + 1 is kPotion, and kSkill + 1 serves as a second
// skill.
enum
{
    kSkill = 40,
    kOre = 101,  // general item, a material
    kHammer = 102, // a tool
    kBlade = 201,
    kPotion = 202, // general item
    kGem = 301,
    kGem2 = 302,
};

// Fixture whose tests fill the tables, the learned levels and the inventory first and then call
// Open, which builds the lists from them. A change made after opening shows only once the screen
// refreshes, as through OnMakeResult.
class MakeScreenTest : public qmtest::CraftScreenTest
{
  protected:
    void SetUp() override
    {
        CraftScreenTest::SetUp();
        m_pMake = Screen<TCtUiMake>(TCtUiMake::kScreenID);
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_pMake
        // without checking it.
        ASSERT_NE(nullptr, m_pMake);
        // The third value is the item's part; 255 makes it a general item, which may be made many
        // at a time.
        Items({Item(kOre, "Ore", 255), Item(kHammer, "Hammer"), Item(kBlade, "Blade"), Item(kPotion, "Potion", 255),
               Item(kGem, "Gem"), Item(kGem2, "Gem2")});
    }
    // Blade from 3 ore with the hammer, AP 10 and money 100.
    static RowWriter BladeRecipe(int iID = 3001)
    {
        // An input with amount 0 is a tool: it must be held, but one is enough for any count. Cell
        // 30 is the money and cell 31 the AP for one piece.
        RowWriter r = RecipeRow(iID);
        Output(r, 0, kBlade, 1, 0.5);
        Input(r, 0, kOre, 3);
        Input(r, 1, kHammer, 0);
        r.Set(30, "100").Set(31, "10");
        return r;
    }
    static RowWriter PotionRecipe(int iID = 3002)
    {
        RowWriter r = RecipeRow(iID);
        Output(r, 0, kPotion, 1);
        Input(r, 0, kOre, 1);
        return r;
    }
    void Open(int iRecipe, int iLevel = 1)
    {
        m_pMake->Visible(TRUE, TRUE);
        m_pMake->OpenBySkill(iRecipe, kSkill, iLevel);
    }
    std::vector<std::string> ProductRows() const
    {
        // Blank rows are returned too, so a comparison also catches text left over from an earlier
        // list.
        std::vector<std::string> v;
        for (int i = 0; i < TCtUiMake::kProductRows; ++i)
            v.push_back(Text(m_pMake->GetProductRow(i)));
        return v;
    }
    std::string Count() const { return Text(m_pMake->GetCountField()); }
    // Calls the handler directly, without a hit test, so even a hidden row can be pressed.
    void Press(GUiObject* p) { m_pMake->OnLClick(p); }

    TCtUiMake* m_pMake = nullptr;
};
} // namespace

TEST_F(MakeScreenTest, TheMaximumCountFollowsMaterialsToolsAPAndMoney)
{
    Skills({{kSkill, {3001}}}, 3);
    Recipes({BladeRecipe()});
    Learn(0, kSkill, 1);
    struct Case
    {
        const char* pName;
        int iOre;
        bool bHammer;
        int iAP, iMoney;
        int iMax;
        bool bOreShort;
    };
    // The maximum is the smallest of the separate limits. In the first case 7 ore at 3 each allow
    // 2, 25 AP at 10 allow 2 and 500 money at 100 allow 5, so 2. With 15 AP the AP allows 1, and 2
    // ore allow none.
    const Case cases[] = {
        {"enough for two", 7, true, 25, 500, 2, false},
        {"ore short", 2, true, 25, 500, 0, true},
        {"no hammer", 7, false, 25, 500, 0, false},
        {"AP for one", 7, true, 15, 500, 1, false},
    };
    for (const Case& c : cases)
    {
        // Hold adds records, so the ore of the case before has to go first.
        Inventory().clear();
        Hold(1, kOre, c.iOre);
        if (c.bHammer)
            Hold(2, kHammer, 1);
        SetAPAndMoney(c.iAP, c.iMoney);
        Open(3001);
        EXPECT_EQ(c.iMax, m_pMake->GetMaxMakeCount()) << c.pName;
        // Opening sets the count to 1 when anything can be made; else the refresh's maximum stays.
        EXPECT_EQ(c.iMax > 0 ? "1" : "0", Count()) << c.pName;
        EXPECT_EQ(c.iMax > 0, (bool)m_pMake->GetMakeButton()->IsVisible()) << c.pName;
        EXPECT_EQ(c.iMax > 0, (bool)m_pMake->GetCountField()->IsEnable()) << c.pName;
        EXPECT_EQ("Ore", Text(m_pMake->GetMaterialName(0))) << c.pName;
        EXPECT_EQ("3", Text(m_pMake->GetMaterialAmount(0))) << c.pName;
        EXPECT_EQ(c.bOreShort, Orange(m_pMake->GetMaterialName(0))) << c.pName;
        EXPECT_EQ(!c.bHammer, Orange(m_pMake->GetToolName(0))) << c.pName;
        EXPECT_TRUE(m_pMake->GetToolName(0)->IsVisible()) << c.pName;
        // The hammer is the recipe's second input, yet it goes to the tool lines and leaves the
        // second material line hidden.
        EXPECT_FALSE(m_pMake->GetMaterialName(1)->IsVisible()) << c.pName;
    }
    EXPECT_EQ(Sys("必要AP: ") + "10", Text(m_pMake->GetAPLine()));
    EXPECT_EQ(Sys("必要金額: ") + "100", Text(m_pMake->GetMoneyLine()));
    EXPECT_FALSE(Orange(m_pMake->GetAPLine())) << "15 AP is enough for 10";
}

TEST_F(MakeScreenTest, LearnedLevelsDecideTheProductsAndSharedProductsGetVariants)
{
    std::vector<RowWriter> recipes;
    // Recipes 3001 to 3004 make items 201 to 204, so the second one makes the potion.
    for (int i = 0; i < 4; ++i)
    {
        RowWriter r = RecipeRow(3001 + i);
        Output(r, 0, kBlade + i, 1);
        Input(r, 0, kOre, 1);
        recipes.push_back(r);
    }
    // Two more that make the blade, each granting a gem; the second lists the blade twice.
    RowWriter a = RecipeRow(3010);
    Output(a, 0, kBlade, 1);
    Input(a, 0, kOre, 1);
    // Cell 35 is the gem the recipe grants, and the variant row shows that gem's name.
    a.Set(35, std::to_string(kGem));
    RowWriter b = RecipeRow(3011);
    Output(b, 0, kBlade, 2);
    Output(b, 1, kBlade, 1);
    Input(b, 0, kOre, 1);
    b.Set(35, std::to_string(kGem2));
    recipes.push_back(a);
    recipes.push_back(b);
    Recipes(recipes);
    Items({Item(kBlade + 2, "Axe"), Item(kBlade + 3, "Bow")});
    Hold(1, kOre, 10);

    // A skill's recipes stand in level order: learning level n opens the first n of them.
    Skills({{kSkill, {3001, 3002, 3003, 3004}}, {kSkill + 1, {3010, 3011}}}, 3);
    Open(3001);
    EXPECT_TRUE(m_pMake->GetMakeList().empty()) << "not learned";
    EXPECT_EQ(std::vector<std::string>(9, ""), ProductRows());
    EXPECT_FALSE(m_pMake->GetMakeButton()->IsVisible());
    EXPECT_EQ(-1, m_pMake->GetSelRow());

    // Level 3 of 4 opens Blade, Potion and Axe; the Bow belongs to level 4 and stays out.
    Learn(0, kSkill, 3);
    Open(3001);
    EXPECT_EQ((std::vector<std::string>{"Blade", "Potion", "Axe", "", "", "", "", "", ""}), ProductRows());
    EXPECT_EQ(0, m_pMake->GetSelRow());

    Learn(0, kSkill + 1, 2);
    m_pMake->OpenBySkill(3010, kSkill + 1, 1);
    ASSERT_EQ(1u, m_pMake->GetMakeList().size());
    // The list is keyed by product, with one entry for each output slot that makes it. Recipe 3011
    // names the blade in two slots and so appears twice, which also gives it a third variant row.
    EXPECT_EQ((std::list<int>{3010, 3011, 3011}), m_pMake->GetMakeList().at(kBlade));
    EXPECT_EQ("Gem", Text(m_pMake->GetVariantRow(0)));
    EXPECT_EQ("Gem2", Text(m_pMake->GetVariantRow(1)));
    EXPECT_TRUE(m_pMake->GetVariantRow(2)->IsVisible());
    EXPECT_TRUE(Orange(m_pMake->GetVariantRow(0)));
    // Choosing a variant changes the recipe and the level with it: 3011 is the second recipe of
    // its skill, so the level becomes 2, and its output amount of 2 adds \"x 2\" to the product's
    // name.
    Press(m_pMake->GetVariantRow(1));
    EXPECT_EQ(3011, m_pMake->GetRecipeID());
    EXPECT_EQ(2, m_pMake->GetSkillLevel());
    EXPECT_EQ("Blade x 2", Text(m_pMake->GetProductRow(0)));
    EXPECT_TRUE(Orange(m_pMake->GetVariantRow(1)));
    EXPECT_FALSE(Orange(m_pMake->GetVariantRow(0)));
}

TEST_F(MakeScreenTest, ARefiningRecipeOffersTheOptionItemsAndAlwaysMakesOne)
{
    RowWriter r = RecipeRow(3005);
    Output(r, 0, kBlade, 1, 0.75);
    Input(r, 0, kOre, 1);
    // Cell 32 picks the kind of recipe, here 2 for refining, and cell 33 the part of the items it
    // works on.
    r.Set(32, "2").Set(33, "3");
    Recipes({r});
    Skills({{kSkill, {3005}}}, 3);
    Learn(0, kSkill, 1);
    Items({Item(210, "Sword", 3), Item(211, "Plain", 3)});
    Hold(1, kOre, 10);
    Hold(2, 211, 1);
    Hold(3, 210, 1);
    // back() is the sword held just before, so the order of the Hold calls matters. Both items are
    // of part 3, but only the one with a prefix is listed.
    Inventory().back().m_RandValue.iPrefixNo = 4;
    Open(3005);
    EXPECT_EQ((std::vector<std::string>{"Sword", "", "", "", "", "", "", "", ""}), ProductRows());
    // The 10 ore would be enough for ten; refining still stops at one.
    EXPECT_EQ(1, m_pMake->GetMaxMakeCount());
    EXPECT_EQ(Sys("成功率 ") + "75", Text(m_pMake->GetSuccessRate()));
}

TEST_F(MakeScreenTest, TheMakeRequestCarriesTheCountCutToTheItemsLimit)
{
    Skills({{kSkill, {3001, 3002}}}, 3);
    Recipes({BladeRecipe(), PotionRecipe()});
    Learn(0, kSkill, 2);
    Hold(1, kOre, 20);
    Hold(2, kHammer, 1);
    SetAPAndMoney(100, 1000);
    Open(3001);
    // 20 ore at 3 each allow 6, while AP and money would each allow 10.
    EXPECT_EQ(6, m_pMake->GetMaxMakeCount());
    // The typed 9 is above the maximum of 6, and the blade, not being a general item, is cut
    // further to 1. That 1 is both sent and written back to the field.
    m_pMake->GetCountField()->Text("9");
    Press(m_pMake->GetMakeButton());
    ASSERT_EQ(1u, m_Host.m_Sent.size());
    // The whole payload is compared, so a field that is missing, moved or packed differently fails
    // here.
    EXPECT_EQ(BitPacker()
                  .PutTypeID(12811)
                  .PutTypedInt(kSkill, 15)
                  .PutTypedInt(1, 7)
                  .PutTypedInt(kBlade, 16)
                  .PutTypedInt(1, 19)
                  .PutTypedInt(0, 32)
                  .PutTypedInt(1, 19)
                  .LinkPayload(),
              m_Host.m_Sent[0].payload);
    EXPECT_TRUE(m_pMake->IsWaitReply());
    EXPECT_EQ("1", Count());

    // Waiting: a message and nothing sent, also after closing and opening again.
    Press(m_pMake->GetCloseButton());
    // The wait belongs to the screen and not to one showing of it, so closing and reopening must
    // not let a second request out.
    Open(3001);
    Press(m_pMake->GetMakeButton());
    EXPECT_EQ(1u, m_Host.m_Sent.size());
    EXPECT_EQ(std::vector<std::string>{"3 wait reply."}, m_pUi->m_Messages);

    // Every reply ends the wait.
    TSsMsgMakeItem reply;
    reply.m_iSkillID = kSkill;
    reply.m_iLevel = 1;
    // The reply names an item this test never made, and the wait must end all the same.
    reply.m_iItemNo = 9999;
    m_pSkills->OnMakeItem(&reply, GUtMsgSource());
    EXPECT_FALSE(m_pMake->IsWaitReply());

    // The potion is a general item: up to 50 at once, here min(9, 20).
    Press(m_pMake->GetProductRow(1));
    EXPECT_EQ(kPotion, m_pMake->GetSelectItemNo());
    EXPECT_EQ(20, m_pMake->GetMaxMakeCount());
    m_pMake->GetCountField()->Text("9");
    Press(m_pMake->GetMakeButton());
    ASSERT_EQ(2u, m_Host.m_Sent.size());
    TSsMsgMakeItem sent;
    ASSERT_TRUE(ReadLinkPayload(sent, m_Host.m_Sent[1].payload));
    // The potion's recipe is second in the skill's list, so the request carries level 2, although
    // the screen was opened at level 1.
    EXPECT_EQ(2, sent.m_iLevel);
    EXPECT_EQ(kPotion, sent.m_iItemNo);
    EXPECT_EQ(9, sent.m_iCount);
    // Ends the wait by hand in place of a reply; otherwise the next press would only show the
    // message.
    m_pMake->SetWaitReply(false);

    // Without a stub nothing goes out and nothing waits; the next press sends.
    Hold(3, kOre, 40);
    // Refreshes the open screen after the new ore: the records of 20 and 40 add up to 60. Nothing
    // was used up by the requests, as they only reach the test host.
    m_pMake->OnMakeResult();
    EXPECT_EQ(60, m_pMake->GetMaxMakeCount());
    m_Host.m_bNoStub = TRUE;
    m_pMake->GetCountField()->Text("-3");
    Press(m_pMake->GetMakeButton());
    EXPECT_FALSE(m_pMake->IsWaitReply());
    EXPECT_EQ(2u, m_Host.m_Sent.size());
    m_Host.m_bNoStub = FALSE;
    // The count is typed again so that both presses start from the same text, whatever the failed
    // one left in the field.
    m_pMake->GetCountField()->Text("-3");
    Press(m_pMake->GetMakeButton());
    ASSERT_EQ(3u, m_Host.m_Sent.size());
    ASSERT_TRUE(ReadLinkPayload(sent, m_Host.m_Sent[2].payload));
    EXPECT_EQ(50, sent.m_iCount) << "a negative count is the maximum, cut to the limit";
    EXPECT_TRUE(m_pMake->IsWaitReply());

    // A field that reads 0 sends nothing.
    m_pMake->SetWaitReply(false);
    // Text that is no number reads as 0.
    m_pMake->GetCountField()->Text("x");
    Press(m_pMake->GetMakeButton());
    EXPECT_EQ(3u, m_Host.m_Sent.size());
}

TEST_F(MakeScreenTest, TheCountFieldKeepsToTheMaximumAndTheLimit)
{
    Skills({{kSkill, {3002}}}, 3);
    Recipes({PotionRecipe()});
    Learn(0, kSkill, 1);
    Hold(1, kOre, 20);
    Open(3002);
    struct Case
    {
        const char* pTyped;
        const char* pAfterEnter;
    };
    // Enter brings the count into the range from 1 to the maximum, here 20 from 20 ore: text and
    // negatives become 1, and 99 becomes 20. The Make button treats a negative differently and
    // takes it as the maximum.
    for (const Case& c : {Case{"abc", "1"}, Case{"-3", "1"}, Case{"99", "20"}, Case{"5", "5"}})
    {
        m_pMake->GetCountField()->Text(c.pTyped);
        // Enter counts only while the field has the focus, and it also gives the focus up, so each
        // case has to set it again.
        GUiSystem::Focus(m_pMake->GetCountField());
        EXPECT_EQ(1, m_pMake->OnKeyDown(13)) << c.pTyped;
        EXPECT_EQ(c.pAfterEnter, Count()) << c.pTyped;
        EXPECT_EQ(nullptr, GUiSystem::Focus()) << c.pTyped;
    }
    EXPECT_EQ(0, m_pMake->OnKeyDown(13)) << "without the focus";

    m_pMake->GetCountField()->Text("60");
    // OnControl cuts only to the general item's limit of 50, not to the maximum of 20; Enter does
    // the latter.
    m_pMake->OnControl(1);
    EXPECT_EQ("50", Count());
    Press(m_pMake->GetAllButton());
    EXPECT_EQ("20", Count());
    Press(m_pMake->GetOneButton());
    EXPECT_EQ("1", Count());

    // Hidden, nothing of it runs.
    m_pMake->GetCountField()->Text("60");
    // ResetUI hides the screen, so the OnControl after it must leave the 60 alone, where it became
    // 50 before.
    m_pMake->ResetUI();
    m_pMake->OnControl(1);
    EXPECT_EQ("60", Count());
}

TEST_F(MakeScreenTest, TheGemRateIsTheSelectedVariantsAndOtherProductsMayHaveFewerVariants)
{
    RowWriter gem = BladeRecipe(3001);
    // Cell 36 is the chance of the gem as a fraction.
    gem.Set(35, std::to_string(kGem)).Set(36, "0.29");
    RowWriter plain = BladeRecipe(3003);
    RowWriter second = BladeRecipe(3004);
    second.Set(35, std::to_string(kGem2));
    Recipes({gem, plain, second, PotionRecipe()});
    // The rate as a float holds it, just under 0.29; the table's parser may round its text otherwise.
    const_cast<TSsSkillTable6Entry*>(TSsSkillSystem::ms_pSkillTable6->Find(3001))->mAddOptionRate = 0.29f;
    // All three blade recipes come before the potion, so the blade has variants 0 to 2 and the
    // potion, learned at level 4, has only variant 0.
    Skills({{kSkill, {3001, 3003, 3004, 3002}}}, 3);
    Learn(0, kSkill, 4);
    Hold(1, kOre, 20);
    Hold(2, kHammer, 1);
    SetAPAndMoney(100, 1000);
    Open(3001);
    // The float is about 0.28999999, so the percentage is about 28.999999 and loses its fraction
    // to show 28. Rounding, or multiplying in single precision, would give 29.
    EXPECT_EQ("28%", Text(m_pMake->GetRateValue()));
    EXPECT_TRUE(m_pMake->GetRateValue()->IsVisible()) << "a later variant without a gem leaves it";
    EXPECT_FALSE(m_pMake->GetVariantRow(1)->IsVisible()) << "no gem, no row";
    // Pressing the hidden row must leave the first variant selected.
    Press(m_pMake->GetVariantRow(1));
    EXPECT_EQ(0, m_pMake->GetSelRecipe());

    Press(m_pMake->GetVariantRow(2));
    // Rows are not closed up over the variant without a gem: row 2 is still recipe index 2.
    EXPECT_EQ(2, m_pMake->GetSelRecipe());
    EXPECT_EQ("0%", Text(m_pMake->GetRateValue()));
    EXPECT_TRUE(m_pMake->GetMaterialName(0)->IsVisible());
    Press(m_pMake->GetProductRow(1));
    EXPECT_EQ(kPotion, m_pMake->GetSelectItemNo());
    // The variant index outlives the change of product. The potion has no variant 2, so there is
    // no recipe to show and the material and tool lines are hidden; the lookup must not run past
    // its list.
    EXPECT_EQ(2, m_pMake->GetSelRecipe());
    EXPECT_FALSE(m_pMake->GetMaterialName(0)->IsVisible());
    EXPECT_FALSE(m_pMake->GetToolName(0)->IsVisible());
}

TEST_F(MakeScreenTest, TenProductsScrollAndTheHighlightKeepsItsRow)
{
    std::vector<RowWriter> items;
    RowWriter a = RecipeRow(3001), b = RecipeRow(3002);
    for (int i = 0; i < 5; ++i)
    {
        // Each recipe fills five output slots, 401 to 405 and 406 to 410, so two recipes give ten
        // products.
        Output(a, i, 401 + i, 1);
        Output(b, i, 406 + i, 1);
    }
    for (int i = 0; i < 10; ++i)
        items.push_back(Item(401 + i, "P" + std::to_string(i)));
    Input(a, 0, kOre, 1);
    Input(b, 0, kOre, 1);
    Items(items);
    Recipes({a, b});
    Skills({{kSkill, {3001, 3002}}}, 3);
    Learn(0, kSkill, 2);
    Hold(1, kOre, 5);
    Open(3001);
    EXPECT_TRUE(m_pMake->GetScrollBar()->IsVisible());
    // Ten products in nine rows leave one step to scroll.
    EXPECT_EQ(1, m_pMake->GetScrollBar()->MaxValue());
    EXPECT_EQ(401, m_pMake->GetSelectItemNo());
    m_pMake->GetScrollBar()->CurValue(1);
    // Setting the slider does not move the list in this test; OnControl takes the new value over.
    // The highlight stays on row 0, which now stands for the second product, 402.
    m_pMake->OnControl(1);
    EXPECT_EQ(0, m_pMake->GetSelRow());
    EXPECT_EQ(402, m_pMake->GetSelectItemNo());
    EXPECT_EQ("P9", Text(m_pMake->GetProductRow(8)));
}

TEST_F(MakeScreenTest, TheProductIconSitsOneCellInForNarrowOrShortItems)
{
    struct Case
    {
        int iWidth, iHeight;
        int iX, iY, iW, iH;
    };
    // A cell is 28 pixels and the area starts at (159, 56). Width 1 moves the icon 28 right and
    // height 2 moves it 28 down, so 1 x 2 lands at (187, 84), while 2 x 3 fills the area from its
    // corner.
    const Case cases[] = {{1, 2, 187, 84, 28, 56}, {2, 3, 159, 56, 56, 84}, {2, 2, 159, 84, 56, 56}};
    Skills({{kSkill, {3001}}}, 3);
    RowWriter r = RecipeRow(3001);
    Output(r, 0, 501, 1);
    Input(r, 0, kOre, 1);
    Recipes({r});
    Learn(0, kSkill, 1);
    for (const Case& c : cases)
    {
        // The cases share number 501, so the old row is removed before the next one is loaded.
        m_pStage->Data().m_ItemTable.DeleteEntry(501);
        Items({Item(501, "Shield").Set("m_iWidth", c.iWidth).Set("m_iHeight", c.iHeight).Set("m_sIconName", "shield")});
        Open(3001);
        GUiView* pIcon = m_pMake->GetOutputIcon();
        ASSERT_NE(nullptr, pIcon);
        EXPECT_TRUE(pIcon->IsVisible());
        EXPECT_EQ((std::vector<int>{c.iX, c.iY, c.iW, c.iH}),
                  (std::vector<int>{pIcon->LX(), pIcon->LY(), pIcon->Width(), pIcon->Height()}))
            << c.iWidth << "x" << c.iHeight;
    }
    auto* pDoc = Screen<TCtUiItemDoc>(TCtUiMake::kItemDocScreen);
    ASSERT_NE(nullptr, pDoc);
    // Pointing at the icon shows the product in the item description screen.
    m_pMake->OnMouseIn(m_pMake->GetOutputIcon());
    EXPECT_EQ(1, pDoc->IsShowing(0, 501));

    // An empty icon name hides the icon.
    m_pStage->Data().m_ItemTable.DeleteEntry(501);
    Items({Item(501, "Shield")});
    Open(3001);
    EXPECT_FALSE(m_pMake->GetOutputIcon()->IsVisible());
}

TEST_F(MakeScreenTest, AProcessingRecipePagesThroughTheItemsOfItsPartAndLevelByNine)
{
    RowWriter r = RecipeRow(3006);
    Output(r, 0, kBlade, 1, 0.5);
    Input(r, 0, kOre, 2);
    // Kind 1 is processing; cell 33 asks for part 3 and cell 34 for level 2.
    r.Set(32, "1").Set(33, "3").Set(34, "2");
    Recipes({r});
    Skills({{kSkill, {3006}}}, 3);
    Learn(0, kSkill, 1);
    std::vector<RowWriter> items;
    for (int i = 0; i < 10; ++i)
        items.push_back(Item(601 + i, "Arm" + std::to_string(i), 3, 2));
    // Two held items that must not be listed: the first has the right part but level 1, the second
    // a high level but part 4.
    items.push_back(Item(620, "Low", 3, 1));
    items.push_back(Item(621, "Ring", 4, 5));
    Items(items);
    Hold(1, kOre, 9);
    Hold(2, 620, 1);
    Hold(3, 621, 1);
    for (int i = 0; i < 10; ++i)
        Hold(10 + i, 601 + i, 1);
    Hold(30, 601, 1); // a second record of the first number
    Open(3006);
    EXPECT_EQ((std::vector<std::string>{"Arm0", "Arm1", "Arm2", "Arm3", "Arm4", "Arm5", "Arm6", "Arm7", "Arm8"}),
              ProductRows());
    // The ore allows 4, two usable records of the first arm 2.
    EXPECT_EQ(2, m_pMake->GetMaxMakeCount());
    Press(m_pMake->GetScrollDown());
    // The list moves by a whole page of nine, not by one row as the product list does, so the
    // tenth arm stands alone.
    EXPECT_EQ((std::vector<std::string>{"Arm9", "", "", "", "", "", "", "", ""}), ProductRows());
    // Turning the page drops the selection, since the rows now stand for other items.
    EXPECT_EQ(-1, m_pMake->GetSelRow());
    Press(m_pMake->GetScrollDown());
    EXPECT_EQ("Arm9", Text(m_pMake->GetProductRow(0))) << "no page past the last";
    Press(m_pMake->GetScrollUp());
    EXPECT_EQ("Arm0", Text(m_pMake->GetProductRow(0)));
    Press(m_pMake->GetProductRow(1));
    // Arm1 has a single record, and that limits the count to 1 although the ore allows 4.
    EXPECT_EQ(1, m_pMake->GetMaxMakeCount());
}
