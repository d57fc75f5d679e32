/*
 * Feeds box lists, prize lists and draw answers to a fortune system and checks what it sends, says
 * and shows. Requests are caught at the send hook and compared byte for byte with payloads packed
 * by hand. The recording screen and the recording system append to one shared list of calls, so
 * the order between a spoken message and a screen update is checked too. The tests follow the
 * order a draw needs: the box list first, then the prize list with its version, then the draw
 * itself.
 */
#include "Brookfen/Item/TCtFortuneSystem.h"
#include "Brookfen/Ui/Trade/TCtUiFortune.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Client/TCtMain.h"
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

// Writes a line for an overridden call instead of drawing. It keeps only a reference to the
// caller's list, so that list must outlive the screen.
class RecordingFortuneScreen : public TCtUiFortune
{
  public:
    explicit RecordingFortuneScreen(Lines& c)
        : TCtUiFortune(1024, 768, GUiColor(255, 0, 255), TRUE, FALSE, nullptr), m_Calls(c)
    {
    }
    void RefreshKindTabs() override { m_Calls.push_back("boxes"); }
    void SetScroll(int i) override { m_Calls.push_back("scroll " + std::to_string(i)); }
    void RefreshPrizeList() override { m_Calls.push_back("prizes"); }
    // BOOL is an integer type, so the text reads "waiting 0" or "waiting 1", not true or false.
    void SetWaiting(BOOL b) override { m_Calls.push_back("waiting " + std::to_string(b)); }
    void ShowPrize(int i, const GUtString& s) override
    {
        m_Calls.push_back("prize " + std::to_string(i) + " " + s.c_str());
    }

  private:
    Lines& m_Calls;
};

// Replaces the system's contacts with maps the tests fill. A number missing from a map gives null
// for a screen or row, and the built-in text for a string.
class RecordingFortune : public TCtFortuneSystem
{
  public:
    explicit RecordingFortune(GDsApp* p) : TCtFortuneSystem(p) {}
    Lines calls;
    std::vector<std::vector<unsigned char>> sent;
    std::map<int, TCtUiBase*> screens;
    std::map<int, std::unique_ptr<TIsItemTableEntry>> rows;
    std::map<int, std::string> strings;
    std::map<int, int> held;
    bool bItemSystem = true;
    bool bLink = true;
    // The handler has to return 1, meaning it took the message. ASSERT_EQ ends only this helper on
    // failure; the calling test runs on.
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
        // A dead link refuses before anything is recorded, so sent holds just the payloads that
        // went out.
        if (!bLink)
            return FALSE;
        sent.push_back(WriteLinkPayload(*p));
        return TRUE;
    }
    const TIsItemTableEntry* _ItemRow(int i) override
    {
        auto it = rows.find(i);
        return it == rows.end() ? nullptr : it->second.get();
    }
    // An item not yet in held counts as 0, since operator[] inserts it. The -1 for a missing item
    // system is lower than any need, so even a box that needs 0 pieces is refused.
    int _CountOwnItems(int i) override { return bItemSystem ? held[i] : -1; }
};

TFortuneBoxInfo Box(const char* pTitle, int iNeed, int iCount)
{
    TFortuneBoxInfo b;
    b.m_sTitle = pTitle;
    b.m_iNeedItemID = iNeed;
    b.m_iNeedCount = (uint16_t)iCount;
    return b;
}

TFortunePrize Prize(int iNo, int iItem, int iCount)
{
    TFortunePrize p;
    p.m_iPrizeNo = iNo;
    p.m_iItemID = iItem;
    p.m_iCount = iCount;
    return p;
}

// Builds the expected request: type, box in 3 bits, then the cached version in 32 bits. Version 0
// is what goes out while no prize list has arrived.
std::vector<unsigned char> ListRequest(int iBox, uint32_t uVersion)
{
    return BitPacker().PutTypeID(14746).PutTypedInt(iBox, 3).PutTypedInt(uVersion, 32).LinkPayload();
}

// Declaration order matters: fortune takes the address of app, and screen binds to fortune.calls,
// so the members must be built in this order and torn down in reverse.
class FortuneTest : public ::testing::Test
{
  protected:
    FortuneTest() : app(FALSE, 30), fortune(&app), screen(fortune.calls)
    {
        fortune.screens = {{101, &screen}};
        fortune.OnInitialize();
    }
    void Boxes(std::map<int, TFortuneBoxInfo> m, int iResult = 0)
    {
        TFortuneMsgAskRepRCGetFirst r;
        r.m_iResult = iResult;
        r.m_Boxes = m;
        fortune.Handle(r);
    }
    void Prizes(int iBox, int iVersion, std::vector<TFortunePrize> v, int iResult = 0)
    {
        TFortuneMsgAskRepRCGetItemList r;
        r.m_iResult = iResult;
        r.m_iBoxID = iBox;
        r.m_iVersion = iVersion;
        r.m_vPrizes = v;
        fortune.Handle(r);
    }
    GDsApp app;
    RecordingFortune fortune;
    RecordingFortuneScreen screen;
};
} // namespace

TEST_F(FortuneTest, TheBoxListIsFetchedOnceAndItsFirstBoxsPrizesAskedFor)
{
    EXPECT_TRUE(fortune.IsEnabled());
    fortune.RequestGetItemList(2); // unknown box
    fortune.RequestGetFirst();
    ASSERT_EQ(fortune.sent.size(), 1u);
    EXPECT_EQ(fortune.sent[0], BitPacker().PutTypeID(14742).LinkPayload());
    // Box 3 is given first, but the map sorts by id, so the first box is 1 and its prizes are the
    // ones asked for.
    Boxes({{3, Box("Gold", 50, 3)}, {1, Box("Silver", 51, 1)}});
    EXPECT_EQ(fortune.calls, Lines({"boxes"}));
    ASSERT_EQ(fortune.sent.size(), 2u);
    EXPECT_EQ(fortune.sent[1], ListRequest(1, 0));
    // The box list is already held, so a second request sends nothing and the count stays at 2.
    fortune.RequestGetFirst();
    EXPECT_EQ(fortune.sent.size(), 2u);
    std::map<int, TFortuneBoxInfo> copy;
    fortune.GetBoxList(copy);
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_STREQ(fortune.GetBoxInfo(3).m_sTitle.c_str(), "Gold");
    EXPECT_TRUE(fortune.GetBoxInfo(6).m_sTitle.IsEmpty());
}

TEST_F(FortuneTest, VersionsFollowThePrizeListsAndASecondBoxListResetsThem)
{
    Boxes({{1, Box("A", 50, 1)}, {2, Box("B", 50, 1)}});
    Prizes(1, 9, {Prize(1, 60, 1), Prize(2, 61, 4)});
    Prizes(2, 4, {Prize(1, 62, 1)});
    EXPECT_EQ(fortune.GetBoxInfo(1).m_iVersion, 9);
    // An empty list keeps the cache and takes the version.
    Prizes(1, 10, {});
    std::vector<TFortunePrize> v;
    fortune.GetPrizeList(1, v);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(fortune.GetBoxInfo(1).m_iVersion, 10);
    // The second list names box 1 only. Its entry is replaced and its version falls from 10 to 0,
    // while box 2 is kept with version 4: lists are merged, not swapped whole. The requests below
    // carry those two versions.
    Boxes({{1, Box("A2", 50, 1)}});
    EXPECT_EQ(fortune.GetBoxInfo(1).m_iVersion, 0);
    EXPECT_STREQ(fortune.GetBoxInfo(1).m_sTitle.c_str(), "A2");
    EXPECT_EQ(fortune.GetBoxInfo(2).m_iVersion, 4);
    fortune.sent.clear();
    fortune.RequestGetItemList(1);
    fortune.RequestGetItemList(2);
    EXPECT_EQ(fortune.sent, std::vector<std::vector<unsigned char>>({ListRequest(1, 0), ListRequest(2, 4)}));
    // A list for a box not in the map makes an empty one with that version.
    Prizes(5, 77, {});
    EXPECT_EQ(fortune.GetBoxInfo(5).m_iVersion, 77);
    EXPECT_EQ(fortune.GetBoxInfo(5).m_iNeedCount, 0);
    // The dummy prize tells an untouched vector from a cleared one; with no cached prizes the
    // caller's content stays.
    std::vector<TFortunePrize> none{Prize(9, 9, 9)};
    fortune.GetPrizeList(5, none);
    EXPECT_EQ(none.size(), 1u); // left as it was
}

TEST_F(FortuneTest, ADrawNeedsTheBoxItsCachedListAndEnoughPieces)
{
    // Box 1 needs 3 pieces of item 50, so holding 2 fails and 3 passes. Box 2 needs 0 of item 51
    // and passes with none held.
    Boxes({{1, Box("A", 50, 3)}, {2, Box("B", 51, 0)}});
    fortune.held[50] = 2;
    EXPECT_FALSE(fortune.CanChallenge(1));
    fortune.held[50] = 3;
    EXPECT_TRUE(fortune.CanChallenge(1));
    EXPECT_TRUE(fortune.CanChallenge(2));
    EXPECT_FALSE(fortune.CanChallenge(4));
    fortune.bItemSystem = false;
    EXPECT_FALSE(fortune.CanChallenge(2));
    fortune.sent.clear();
    EXPECT_FALSE(fortune.RequestChallenge(1, 2)); // no cached list yet
    EXPECT_TRUE(fortune.sent.empty());
    // The version has its top bit set, so it is negative as an int. It must still go out with the
    // same 32 bits.
    Prizes(1, 0x80000001, {Prize(1, 60, 1)});
    fortune.bLink = false;
    EXPECT_FALSE(fortune.RequestChallenge(1, 2));
    fortune.bLink = true;
    // The item system is still switched off here and the draw goes out all the same:
    // RequestChallenge wants the cached list and the link, while the pieces are counted by
    // CanChallenge.
    EXPECT_TRUE(fortune.RequestChallenge(1, 2));
    ASSERT_EQ(fortune.sent.size(), 1u);
    EXPECT_EQ(fortune.sent[0], BitPacker()
                                   .PutTypeID(14750)
                                   .PutTypedInt(1, 3)
                                   .PutTypedInt(0x80000001, 32)
                                   .PutTypedInt(2, 32)
                                   .LinkPayload());
}

TEST_F(FortuneTest, EveryChallengeAnswerShowsThePrizeOrEndsTheWait)
{
    fortune.rows[60] = std::make_unique<TIsItemTableEntry>();
    fortune.rows[60]->m_sName = "Ring";
    // Four answers in turn: a known item is shown, an item without a row and item 0 each just end
    // the wait, and result 4 says its text before ending the wait, even though the prize in it is
    // valid.
    TFortuneMsgAskRepRCChallenge r;
    r.m_Prize = Prize(1, 60, 1);
    fortune.Handle(r);
    r.m_Prize = Prize(1, 61, 1); // no row
    fortune.Handle(r);
    r.m_Prize = Prize(1, 0, 1); // no prize
    fortune.Handle(r);
    r.m_Prize = Prize(1, 60, 1);
    r.m_iResult = 4;
    fortune.Handle(r);
    // The prize line's built-in pieces are shown in the system code page.
    const std::string sPrize = std::string("prize 60 ") + SystemText("「Ring」 x 1 が 出てきた！").c_str();
    EXPECT_EQ(fortune.calls, Lines({sPrize.c_str(), "waiting 0", "waiting 0",
                                    "say fortune box need item not found. 3", "waiting 0"}));
    fortune.calls.clear();
    // Result 1 has a text, yet without a screen neither the text nor the end of the wait is
    // issued.
    fortune.screens.clear();
    r.m_iResult = 1;
    fortune.Handle(r);
    EXPECT_TRUE(fortune.calls.empty());
}

TEST_F(FortuneTest, ResultCodesGiveTheirTexts)
{
    const struct
    {
        int iCode;
        const char* pText;
    } cases[] = {{0, ""}, {1, "lucky fortune box. is maintenance."}, {4, "fortune box need item not found."},
                 {7, "fortune box update."}, {8, ""}, {15, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(fortune.GetResultText(c.iCode).c_str(), c.pText) << c.iCode;
    // A game string made of placeholders is not taken over; result 1 still gives its built-in
    // text.
    fortune.strings[1657] = "%s %s";
    EXPECT_STREQ(fortune.GetResultText(1).c_str(), "lucky fortune box. is maintenance.");
    Boxes({{1, Box("A", 50, 3)}});
    fortune.calls.clear();
    // A failed answer is reported and its boxes are dropped: no "boxes" refresh follows and box 2
    // stays unknown.
    Boxes({{2, Box("B", 50, 3)}}, 2);
    EXPECT_EQ(fortune.calls, Lines({"say fortune box info load error. 3"}));
    EXPECT_TRUE(fortune.GetBoxInfo(2).m_sTitle.IsEmpty());
}

TEST_F(FortuneTest, BoxListsReadKeepTheFirstOfARepeatedIdAndRefuseShortCounts)
{
    BitPacker p;
    // Result 0 in 4 bits, then a count of 2 in 3 bits. Both entries carry id 4, so one box
    // remains, with the title and need of the first.
    p.PutTypeID(14745).PutTypedInt(0, 4).PutTypedInt(2, 3);
    p.PutTypedInt(4, 3).PutTypedString("First").PutTypedInt(50, 16).PutTypedInt(3, 11);
    p.PutTypedInt(4, 3).PutTypedString("Second").PutTypedInt(51, 16).PutTypedInt(1, 11);
    TFortuneMsgAskRepRCGetFirst back;
    ASSERT_TRUE(ReadLinkPayload(back, p.LinkPayload()));
    ASSERT_EQ(back.m_Boxes.size(), 1u);
    EXPECT_STREQ(back.m_Boxes[4].m_sTitle.c_str(), "First");
    EXPECT_EQ(back.m_Boxes[4].m_iNeedCount, 3);
    BitPacker lie;
    // The count promises 255 prizes but no prize data follows. The read must fail and leave the
    // list empty, not filled with blanks.
    lie.PutTypeID(14749).PutTypedInt(0, 4).PutTypedInt(1, 3).PutTypedInt(0, 32).PutTypedInt(255, 8);
    TFortuneMsgAskRepRCGetItemList list;
    EXPECT_FALSE(ReadLinkPayload(list, lie.LinkPayload()));
    EXPECT_TRUE(list.m_vPrizes.empty());
}
