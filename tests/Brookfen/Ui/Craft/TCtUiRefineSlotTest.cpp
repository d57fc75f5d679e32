/*
 * Exercises one support slot on a bare parent window, with a two-row item table and no refining
 * screen. SetUp points the global common data at the fixture's own and loads the rows before the
 * slot exists, because SetItem finds an item's icon, flags and rate through that table. The tests
 * then change the slot and read back two things that can differ: the values GetItem returns and
 * what the icon and count views show.
 */
#include "Brookfen/Ui/Craft/TCtUiRefineSlot.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "KLib/UI/GUiObject.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiWindow.h"
#include "KLib/Utility/GUtTable.h"
#include "support/ItemRows.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qmtest;

namespace
{
class RefineSlotTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The old global is kept so TearDown can put it back; m_Data dies with the test and must
        // not stay reachable.
        m_pOld = g_pCommonData;
        g_pCommonData = &m_Data;
        std::unique_ptr<GUtTableListData> pItems(MakeRowTable(
            0, {ValidItem(1001)
                    .Set("m_sIconName", "icon1001")
                    .Set("m_bRefineFlag1", 1)
                    .Set("m_bRefineFlag2", 0)
                    .Set("m_fRefineValue", 0.05),
                ValidItem(1002).Set("m_sIconName", "icon1002")}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pItems.get()));
        m_pParent = new GUiWindow(100, 100, 300, 200);
        m_pParent->Create();
        m_pSlot = new TCtUiRefineSlot(40, 50, 2, m_pParent, GUiFont());
    }
    void TearDown() override
    {
        // The release test deletes the slot itself and leaves null here, hence the check. The slot
        // goes before its parent, on which its views stand.
        if (m_pSlot)
            m_pSlot->Release();
        delete m_pSlot;
        delete m_pParent;
        g_pCommonData = m_pOld;
        UiFixture::TearDown();
    }
    static TIsItemRecord Stack(int iItemNo, int iCount)
    {
        TIsItemRecord r;
        r.m_iItemNo = iItemNo;
        r.m_iCount = iCount;
        return r;
    }
    GUtString Text() const { return m_pSlot->GetCountView()->Text(); }
    GUtString Icon() const { return m_pSlot->GetIconView()->GetImageName(); }

    TCtCommonData m_Data;
    TCtCommonData* m_pOld = nullptr;
    GUiWindow* m_pParent = nullptr;
    TCtUiRefineSlot* m_pSlot = nullptr;
};
} // namespace

TEST_F(RefineSlotTest, TheViewsStandUnderEachOtherOnTheParentAndStartHidden)
{
    GUiView* pIcon = m_pSlot->GetIconView();
    GUiText* pText = m_pSlot->GetCountView();
    ASSERT_TRUE(pIcon && pText);
    EXPECT_EQ(m_pParent, pIcon->Parent());
    EXPECT_EQ(m_pParent, pText->Parent());
    // From the origin (40, 50) the icon's corners lie 27 apart; the text starts one below it, at
    // 77 + 1.
    EXPECT_EQ(GUiRect(40, 50, 67, 77), pIcon->Rect());
    EXPECT_EQ(GUiRect(38, 78, 72, 89), pText->Rect());
    EXPECT_FALSE(pIcon->IsVisible());
    EXPECT_FALSE(pText->IsVisible());
    m_pSlot->Visible(TRUE);
    EXPECT_TRUE(pIcon->IsVisible());
    EXPECT_TRUE(pText->IsVisible());
}

TEST_F(RefineSlotTest, AnItemFillsTheSlotWithItsRowsSupportValues)
{
    m_pSlot->SetItem(7, 1001, 3);
    int iFirst = 0, iItemNo = 0, iCount = 0;
    m_pSlot->GetItem(&iFirst, &iItemNo, &iCount);
    EXPECT_EQ(7, iFirst);
    EXPECT_EQ(1001, iItemNo);
    EXPECT_EQ(3, iCount);
    EXPECT_EQ(1, m_pSlot->GetSupportFlag1());
    EXPECT_EQ(0, m_pSlot->GetSupportFlag2());
    EXPECT_FLOAT_EQ(0.05f, m_pSlot->GetRateBonus());
    EXPECT_STREQ("icon1001", Icon().c_str());
    EXPECT_STREQ("1/3", Text().c_str());
}

TEST_F(RefineSlotTest, AnItemTheTableLacksEmptiesIconAndTextButKeepsTheValues)
{
    m_pSlot->SetItem(7, 1001, 3);
    // A failed lookup blanks the views but stores nothing, so GetItem still gives 7, 1001, 3 from
    // the first call.
    m_pSlot->SetItem(8, 9999, 4);
    int iFirst = 0, iItemNo = 0, iCount = 0;
    m_pSlot->GetItem(&iFirst, &iItemNo, &iCount);
    EXPECT_EQ(7, iFirst);
    EXPECT_EQ(1001, iItemNo);
    EXPECT_EQ(3, iCount);
    EXPECT_EQ(1, m_pSlot->GetSupportFlag1());
    EXPECT_STREQ("", Icon().c_str());
    EXPECT_STREQ("", Text().c_str());
}

TEST_F(RefineSlotTest, ClearZeroesEveryValue)
{
    m_pSlot->SetItem(7, 1001, 3);
    m_pSlot->Clear();
    // Starting at -1 makes a GetItem that writes nothing sum to -3 instead of 0.
    int iFirst = -1, iItemNo = -1, iCount = -1;
    m_pSlot->GetItem(&iFirst, &iItemNo, &iCount);
    EXPECT_EQ(0, iFirst + iItemNo + iCount);
    EXPECT_EQ(0, m_pSlot->GetSupportFlag1() + m_pSlot->GetSupportFlag2());
    EXPECT_EQ(0.0f, m_pSlot->GetRateBonus());
    EXPECT_STREQ("", Icon().c_str());
    EXPECT_STREQ("", Text().c_str());
}

TEST_F(RefineSlotTest, UpdateCountShowsTheStacksThePlayerHolds)
{
    m_pSlot->SetItem(7, 1001, 3);
    m_pSlot->SetIconImage("other");
    // The held stacks of the slot's item add up, 2 + 5 = 7, and the nine of 1002 are skipped. The
    // stored count stays 3, even when none are left.
    m_pSlot->UpdateCount(TIsItemList{Stack(1001, 2), Stack(1002, 9), Stack(1001, 5)});
    EXPECT_STREQ("1/7", Text().c_str());
    EXPECT_STREQ("icon1001", Icon().c_str());
    m_pSlot->UpdateCount(TIsItemList{Stack(1002, 9)});
    EXPECT_STREQ("1/0", Text().c_str());
    int iCount = 0;
    m_pSlot->GetItem(nullptr, nullptr, &iCount);
    EXPECT_EQ(3, iCount);
}

TEST_F(RefineSlotTest, UpdateCountClearsAnEmptySlotWithItsSupportValues)
{
    // The unknown number leaves the slot without an item, so the text set by hand is what
    // UpdateCount has to remove.
    m_pSlot->SetItem(7, 9999, 3);
    m_pSlot->SetCountText("1/3");
    m_pSlot->UpdateCount(TIsItemList{Stack(1001, 2)});
    EXPECT_STREQ("", Text().c_str());
    EXPECT_EQ(0, m_pSlot->GetSupportFlag1());
}

TEST_F(RefineSlotTest, ReleaseTwiceAndDestructionAfterReleaseDeleteTheViewsOnce)
{
    // Release takes away two objects, the icon and the text. Later calls must cope with the
    // missing views and create no new ones.
    const size_t uBefore = GUiObject::LiveObjects().size();
    m_pSlot->Release();
    EXPECT_EQ(uBefore - 2, GUiObject::LiveObjects().size());
    m_pSlot->Release();
    m_pSlot->Visible(TRUE);
    m_pSlot->SetItem(7, 1001, 3);
    delete m_pSlot;
    // Null keeps TearDown from releasing the slot again.
    m_pSlot = nullptr;
    EXPECT_EQ(uBefore - 2, GUiObject::LiveObjects().size());
}

TEST_F(RefineSlotTest, TheSlotOutlivingItsParentStillReleasesCleanly)
{
    delete m_pParent;
    m_pParent = nullptr;
    m_pSlot->Release();
    EXPECT_EQ(nullptr, m_pSlot->GetIconView());
}
