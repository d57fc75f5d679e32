/*
 * Tests the pay bank system from request bytes to the list screen and the confirm window. The
 * system's outside links are replaced by maps and logs; its list screen logs each showing and then
 * still runs the real paging, so page changes can be checked. Replies go straight into the message
 * handler, and a list has to be delivered before an item can be taken from it.
 */
#include "Brookfen/Item/TCtPayBankSystem.h"
#include "Brookfen/Ui/Trade/TCtUiPayBank.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/UI/GUiTouch.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

class RecordingBank : public TCtUiPayBank
{
  public:
    explicit RecordingBank(Lines& c) : TCtUiPayBank(1024, 768, GUiColor(255, 0, 255), TRUE, FALSE, nullptr), m_Calls(c)
    {
    }
    // The row count is logged before the base call, which must still run because the page tests
    // rely on the real paging.
    void ShowPage() override
    {
        m_Calls.push_back("rows " + std::to_string(GetItemList().size()));
        TCtUiPayBank::ShowPage();
    }
    void OnOverItemNum() override { m_Calls.push_back("over item num"); }

  private:
    Lines& m_Calls;
};

class RecordingConfirm : public TCtUiPayBankConfirm
{
  public:
    RecordingConfirm() : TCtUiPayBankConfirm(1024, 768, GUiColor(255, 0, 255), TRUE, FALSE, nullptr) {}
    void ShowConfirm(int iItemNo, int iEntryId) override
    {
        sShown = std::to_string(iItemNo) + " " + std::to_string(iEntryId);
    }
    // Keeps the last request only, as item number and entry id.
    std::string sShown;
};

class RecordingPayBank : public TCtPayBankSystem
{
  public:
    explicit RecordingPayBank(GDsApp* p) : TCtPayBankSystem(p) {}
    Lines calls;
    std::vector<std::vector<unsigned char>> sent;
    std::map<int, TCtUiBase*> screens;
    std::map<int, std::unique_ptr<TIsItemTableEntry>> rows;
    std::map<int, std::string> strings;
    void Handle(GUtMsg& m) { ASSERT_EQ(_M__HandleMsg(&m, nullptr), 1); }

  protected:
    TCtUiBase* _GetScreen(int i) override
    {
        auto it = screens.find(i);
        return it == screens.end() ? nullptr : it->second;
    }
    void _AddMessage(const GUtString& s, int k) override
    {
        calls.push_back("say " + std::string(s.c_str()) + " " + std::to_string(k));
    }
    GUtString _GameString(int i, const char* p) override
    {
        auto it = strings.find(i);
        return it == strings.end() ? GUtString(p) : GUtString(it->second.c_str());
    }
    BOOL _Send(GUtMsg* p) override
    {
        sent.push_back(WriteLinkPayload(*p));
        return TRUE;
    }
    const TIsItemTableEntry* _ItemRow(int i) override
    {
        auto it = rows.find(i);
        return it == rows.end() ? nullptr : it->second.get();
    }
};

// Builds one list entry; the serial identifies it and the order key decides its place in the list.
TPBIsBankItem Item(int iItemID, int iSerial, int iCount, int iKey)
{
    TPBIsBankItem i;
    i.m_iItemID = iItemID;
    i.m_iSerial = iSerial;
    i.m_iCount = iCount;
    i.m_iOrderKey = iKey;
    return i;
}

class PayBankTest : public ::testing::Test
{
  protected:
    PayBankTest() : app(FALSE, 30), bank(&app), screen(bank.calls)
    {
        bank.screens = {{97, &screen}, {98, &confirm}};
        bank.OnInitialize();
    }
    // Sends a list reply whose total may differ from the records it carries. Record i gets serial
    // 100 + i and order key i, all for item 10, so the last record has the largest key.
    void List(int iTotal, int iResult, int iRecords)
    {
        TPBIsMsgAskItemListReply m;
        m.m_iTotal = iTotal;
        m.m_iResult = iResult;
        for (int i = 0; i < iRecords; ++i)
            m.m_vItems.push_back(Item(10, 100 + i, 1, i));
        bank.Handle(m);
    }
    GDsApp app;
    RecordingPayBank bank;
    RecordingBank screen;
    RecordingConfirm confirm;
};
} // namespace

TEST_F(PayBankTest, RequestsAreBareBits)
{
    EXPECT_TRUE(bank.IsEnabled());
    bank.RequestItemList();
    // The value has its top bit set and is negative as an int, so this shows that all 32 bits are
    // sent unchanged. Unlike the market requests, these are packed with plain Put.
    bank.RequestGetItemConfirm((int)0x89ABCDEF);
    bank.RequestGetItem(5);
    ASSERT_EQ(bank.sent.size(), 3u);
    EXPECT_EQ(bank.sent[0], BitPacker().PutTypeID(14613).LinkPayload());
    EXPECT_EQ(bank.sent[1], BitPacker().PutTypeID(14615).Put(0x89ABCDEF, 32).LinkPayload());
    EXPECT_EQ(bank.sent[2], BitPacker().PutTypeID(14617).Put(5, 32).LinkPayload());
}

TEST_F(PayBankTest, AListFillsTheScreenAndAShortOneOpensTheNotice)
{
    // The total of 40 exceeds the 30 records delivered, so the notice opens; with 30 of 30 below
    // it does not.
    List(40, 0, 30);
    EXPECT_EQ(bank.calls, Lines({"rows 30", "over item num"}));
    EXPECT_TRUE(screen.IsListReady());
    EXPECT_EQ(screen.GetItemList().front().m_iOrderKey, 29); // largest key first
    bank.calls.clear();
    List(30, 0, 30);
    EXPECT_EQ(bank.calls, Lines({"rows 30"}));
    bank.calls.clear();
    // An error reply shows its text and leaves the 30 rows in place, although it carries two
    // records itself.
    List(30, 4, 2);
    EXPECT_EQ(bank.calls, Lines({"say inventory max. 3"}));
    EXPECT_EQ(screen.GetItemList().size(), 30u);
    // Without the bank screen nothing happens, not even the text.
    bank.screens.erase(97);
    bank.calls.clear();
    List(30, 4, 2);
    EXPECT_TRUE(bank.calls.empty());
}

TEST_F(PayBankTest, ResultCodesGiveTheirTexts)
{
    const struct
    {
        int iCode;
        const char* pText;
    } cases[] = {{0, ""}, {1, "load error item."}, {5, "Special bank. short access time"},
                 {7, "Special bank. now maintenance."}, {8, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(bank.GetResultText(c.iCode).c_str(), c.pText) << c.iCode;
    // This replacement asks for a number the code does not supply, so the default text is kept.
    bank.strings[1643] = "%d seconds";
    EXPECT_STREQ(bank.GetResultText(5).c_str(), "Special bank. short access time");
}

TEST_F(PayBankTest, ATakenItemLeavesTheListOnlyWhenItIsKnown)
{
    bank.rows[10] = std::make_unique<TIsItemTableEntry>();
    bank.rows[10]->m_sName = "Cape";
    // Sixteen entries are one more than a page of 15 holds, so there is a second page to turn to.
    List(16, 0, 16);
    screen.OnLClick(screen.GetNextPage());
    EXPECT_EQ(screen.GetPage(), 1u);
    bank.calls.clear();
    TPBIsMsgAskGetItemReply r;
    // Serial 100 is in the list, but item 11 has no row, so the reply is ignored and nothing is
    // removed.
    r.m_iItemID = 11;
    r.m_iSerial = 100;
    bank.Handle(r);
    EXPECT_TRUE(bank.calls.empty());
    EXPECT_EQ(screen.GetItemList().size(), 16u);
    // With a known item the entry goes, 15 entries fit on one page, and the screen has to fall
    // back from page 1 to page 0.
    r.m_iItemID = 10;
    bank.Handle(r);
    // Back to the new last page, then the reply's own showing.
    EXPECT_EQ(bank.calls, Lines({"say Cape Has received. 3", "rows 15", "rows 15"}));
    // A serial that is no longer listed gives an entry with serial 0.
    EXPECT_EQ(screen.FindEntry(100).m_iSerial, 0);
    EXPECT_EQ(screen.GetPage(), 0u);

    TPBIsMsgAskGetItemConfirmReply c;
    c.m_iItemID = 10;
    c.m_iSerial = 101;
    bank.Handle(c);
    EXPECT_EQ(confirm.sShown, "10 101");
}

TEST_F(PayBankTest, AListCountBeyondThePayloadIsRefused)
{
    TPBIsMsgAskItemListReply back;
    BitPacker p;
    // The header announces two records, but only one follows. A record takes 16 + 32 + 11 + 32 =
    // 91 bits, far more than any padding to a full byte could supply.
    p.PutTypeID(14614).Put(40, 32).Put(0, 32).Put(2, 32).Put(10, 16).Put(1, 32).Put(1, 11).Put(1, 32);
    EXPECT_FALSE(ReadLinkPayload(back, p.LinkPayload()));
    // Appending the second record completes the same payload. The reply object is reused after the
    // refusal and must end with two items, not three.
    p.Put(11, 16).Put(2, 32).Put(3, 11).Put(4, 32);
    ASSERT_TRUE(ReadLinkPayload(back, p.LinkPayload()));
    ASSERT_EQ(back.m_vItems.size(), 2u);
    EXPECT_EQ(back.m_vItems[1].m_iCount, 3);
    EXPECT_EQ(back.m_iTotal, 40);
}
