// The region's shop, trade, market, pay-bank and fortune replies against the client's systems: every
// request the systems send goes to the region role, every payload it answers with goes back to them.
#include "TsRaw.h"
#include "TsTrade.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Item/TCtFortuneSystem.h"
#include "Brookfen/Item/TCtMarketSystem.h"
#include "Brookfen/Item/TCtPayBankSystem.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Trade/TCtUiFortune.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Trade/TCtUiMarket.h"
#include "Brookfen/Ui/Trade/TCtUiPayBank.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Ui/Trade/TCtUiTradePC.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "TsScenario.h"
#include "support/ChatFixtures.h"
#include "support/HexText.h"
#include "support/SyncFixtures.h"
#include "support/SystemPageText.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;
using Bytes = std::vector<unsigned char>;

const int kOwn = 777;
const int kPartner = 888;
const int kNpc = 555;

std::string Hex(const BitPacker& p)
{
    return HexText(p.LinkPayload());
}

// Starts a payload with its type number; callers chain the fields on in the order and bit widths
// the receiver reads. Head(12957) alone is a payload without fields.
BitPacker Head(int iID)
{
    BitPacker p;
    p.PutTypeID(iID);
    return p;
}

// What the four systems share: the board, the outbox, the screens and the item rows.
struct World
{
    Lines board;
    std::vector<Bytes> outbox;
    std::map<int, TCtUiBase*> screens;
    std::map<int, std::unique_ptr<TIsItemTableEntry>> rows;
    void Row(int iItemNo, const char* pName)
    {
        rows[iItemNo] = std::make_unique<TIsItemTableEntry>();
        rows[iItemNo]->m_sName = pName;
        rows[iItemNo]->m_iWidth = rows[iItemNo]->m_iHeight = 1;
    }
};

// Gives a client system its surroundings from the shared World: screens and item rows are looked
// up there, board lines and sent messages are stored there. It holds the World by reference, so
// the World has to outlive each system built on it.
template <class S> class Hooked : public S
{
  public:
    Hooked(GDsApp* pApp, World& w) : S(pApp), m_World(w) {}

  protected:
    TCtUiBase* _GetScreen(int i) override
    {
        auto it = m_World.screens.find(i);
        return it == m_World.screens.end() ? nullptr : it->second;
    }
    void _AddMessage(const GUtString& s, int k) override
    {
        m_World.board.push_back(std::string(s.c_str()) + " (" + std::to_string(k) + ")");
    }
    GUtString _GameString(int, const char* p) override { return p; }
    BOOL _Send(GUtMsg* p) override
    {
        // The message is serialised during the call, so the outbox holds bytes and no pointer to
        // p. Sending reports success in every case.
        m_World.outbox.push_back(WriteLinkPayload(*p));
        return TRUE;
    }
    const TIsItemTableEntry* _ItemRow(int i) override
    {
        auto it = m_World.rows.find(i);
        return it == m_World.rows.end() ? nullptr : it->second.get();
    }
    World& m_World;
};

class Trade : public Hooked<TCtTradeSystem>
{
  public:
    using Hooked::Hooked;
    // Served as sale list 9, the number in the 12938 payload. The test fills slot 0 and expects
    // one good, so the 59 zero slots must not count as goods.
    std::array<int32_t, 60> sale{};
    // The upper limit for the trade offer: with 1000 here, AddMoney(1001) is refused and
    // AddMoney(1000) goes through.
    int64_t llMoney = 1000;

  protected:
    BOOL _HasStub() override { return TRUE; }
    int _OwnOID() override { return kOwn; }
    void _Log(int, const char*, const GUtString&) override {}
    const int32_t* _SaleList(int i) override { return i == 9 ? sale.data() : nullptr; }
    const int32_t* _RecycleList(int) override { return nullptr; }
    const TIsItemList* _OwnInventory() override { return &m_Inventory; }
    // The name is written even for an unknown id; the return value alone tells whether 555 was
    // asked for. The creature stays null in both cases.
    BOOL _FindNPC(int i, TCtCreature*& c, GUtString& s) override
    {
        c = nullptr;
        s = "Smith";
        return i == kNpc;
    }
    BOOL _FindPlayer(int i, GUtString& s) override
    {
        s = "Bea";
        return i == kPartner;
    }
    int64_t _OwnMoney() override { return llMoney; }

  private:
    TIsItemList m_Inventory;
};

class Fortune : public Hooked<TCtFortuneSystem>
{
  public:
    using Hooked::Hooked;

  protected:
    int _CountOwnItems(int) override { return 5; }
};

class Dialog : public TCtUiCommonDialog
{
  public:
    Dialog() : TCtUiCommonDialog(nullptr) {}
    // Shows nothing and keeps the asker, so that the test can give the player's answer itself by
    // calling OnOK on it.
    void ShowDialog(const GUtString&, TCtUiCBInterFace* p, BOOL, BOOL, const GUiColor&) override { pAsker = p; }
    TCtUiCBInterFace* pAsker = nullptr;
};

class ItemScreen : public TCtUiItem
{
  public:
    ItemScreen() : TCtUiItem(nullptr) {}
    BOOL IsBackpackOpened() const override { return FALSE; }
    int BackpackOnOffSwitch() override { return 1; }
    void RefreshBackpack() override {}
};

class FortuneScreen : public TCtUiFortune
{
  public:
    FortuneScreen() : TCtUiFortune(1024, 768, GUiColor(255, 0, 255), TRUE, FALSE, nullptr) {}
    void ShowPrize(int, const GUtString& s) override { sShown = s.c_str(); }
    std::string sShown;
};

class BankScreen : public TCtUiPayBank
{
  public:
    BankScreen() : TCtUiPayBank(1024, 768, GUiColor(255, 0, 255), TRUE, FALSE, nullptr) {}
    void OnOverItemNum() override { bOver = true; }
    bool bOver = false;
};

class BankConfirm : public TCtUiPayBankConfirm
{
  public:
    BankConfirm() : TCtUiPayBankConfirm(1024, 768, GUiColor(255, 0, 255), TRUE, FALSE, nullptr) {}
    void ShowConfirm(int, int iEntryId) override { iShown = iEntryId; }
    int iShown = 0;
};

// Joins the client systems and the region role in one process without a socket: requests wait in
// world.outbox, Pump hands them to role and raw, and Deliver gives the answers to the matching
// system. A test parses its scenario first, then calls Ready, then makes requests and pumps.
class TsTradeTest : public testing::Test
{
  protected:
    TsTradeTest()
    {
        // Filled in the constructor body, where the screen members already exist, and before
        // OnInitialize, so a system that asks for a screen there finds it.
        world.screens = {{TCtTradeSystem::kTradeNPCScreen, &npcScreen}, {TCtTradeSystem::kTradePCScreen, &pcScreen},
                         {TCtTradeSystem::kItemScreen, &items},         {TCtTradeSystem::kCommonDialogScreen, &dialog},
                         {21, &market},                                 {100, &marketConfirm},
                         {97, &bank},                                   {98, &bankConfirm},
                         {101, &fortuneScreen}};
        trade.OnInitialize();
        shop.OnInitialize();
        payBank.OnInitialize();
        fortune.OnInitialize();
    }
    // Fills the scenario object that role and raw were constructed with. A failed assertion
    // returns from this helper, but the test that called it goes on.
    void Parse(const std::string& sText)
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(sText, scenario, sError)) << sError;
    }
    void Deliver(const std::vector<TsPayload>& out)
    {
        for (const TsPayload& p : out)
        {
            const Bytes bytes(p.begin(), p.end());
            const int iID = TsReadTypeID(p);
            // Picks the receiver by type number: 12941 is below 13063 and goes to trade, 13852 to
            // shop, 14616 to payBank and 14745 to fortune.
            GDsSystem& s = iID < 13063 ? (GDsSystem&)trade
                           : iID < 14000 ? (GDsSystem&)shop
                           : iID < 14700 ? (GDsSystem&)payBank
                                         : (GDsSystem&)fortune;
            EXPECT_EQ(DeliverLinkPayload(s, bytes), 1) << iID;
        }
    }
    void Ready()
    {
        MsgClientReady ready;
        const Bytes p = WriteLinkPayload(ready);
        std::vector<TsPayload> out;
        // role does not take the ready message, hence the false; raw handles it, and its Tick at
        // time 0 then releases the lines due at once, such as "tradesend 0".
        EXPECT_FALSE(role.OnPayload(TsPayload(p.begin(), p.end()), out, 0));
        raw.OnPayload(TsPayload(p.begin(), p.end()), out, 0);
        raw.Tick(0, out);
        Deliver(out);
    }
    // Every request sent so far goes to the region, and its replies come back, until nothing is left.
    void Pump()
    {
        // Deliver can make a system send again, so the outbox is tested anew on each round instead
        // of being walked once.
        while (!world.outbox.empty())
        {
            const Bytes p = world.outbox.front();
            world.outbox.erase(world.outbox.begin());
            std::vector<TsPayload> out;
            EXPECT_TRUE(role.OnPayload(TsPayload(p.begin(), p.end()), out, 0));
            // The trade lines are reply lines: the raw role answers after the request's record.
            raw.OnPayload(TsPayload(p.begin(), p.end()), out, 0);
            Deliver(out);
        }
    }
    Lines Received() const
    {
        Lines v;
        for (const std::string& s : records)
            if (s.rfind("region recv", 0) == 0)
                v.push_back(s);
        return v;
    }

    // Declared ahead of role and raw because members are built in declaration order; world and app
    // stand ahead of the four systems likewise.
    TsScenario scenario;
    Lines records;
    TsRegionTrade role{scenario, [this](const std::string& s) { records.push_back(s); }};
    TsRegionRaw raw{scenario, [this](const std::string& s) { records.push_back(s); }};
    World world;
    GDsApp app{FALSE, 30};
    Trade trade{&app, world};
    Hooked<TCtMarketSystem> shop{&app, world};
    Hooked<TCtPayBankSystem> payBank{&app, world};
    Fortune fortune{&app, world};
    TCtUiTradeNPC npcScreen;
    TCtUiTradePC pcScreen;
    ItemScreen items;
    Dialog dialog;
    TCtUiMarket market{1024, 768, GUiColor(255, 0, 255), TRUE, TRUE, nullptr};
    TCtUiMarketBuyConfirm marketConfirm{1024, 768, GUiColor(255, 0, 255), TRUE, TRUE, nullptr};
    BankScreen bank;
    BankConfirm bankConfirm;
    FortuneScreen fortuneScreen;
};
} // namespace

// Each scenario reply hangs on a request number, so the story moves when the client acts: 12939
// buys, 12945 closes the shop and brings the invitation, 12948 accepts it and brings the start,
// 12958 cancels.
TEST_F(TsTradeTest, TheRegionPlaysTheNpcShopAndTheTradePartner)
{
    world.Row(100, "Sword");
    trade.sale[0] = 100;
    // Trade number 12, list 9 and the NPC open the shop; the 12 comes back in the client's records
    // as trade=12. The later player trade runs under 31 in the same way.
    Parse("tradesend 0 " + Hex(Head(12938).Put(12, 12).Put(9, 16).Put(kNpc, 25).Put(1, 4)) + "\n" +
          "tradereply 12939 " + Hex(Head(12941).Put(100, 16).Put(2, 14).Put(300, 32)) + "\n" +
          // Once the shop is closed the partner invites; its start once accepted, its cancel after the own one.
          "tradereply 12945 " + Hex(Head(12947).Put(kPartner, 25).Put(31, 12)) + "\n" +
          "tradereply 12948 " + Hex(Head(12950).Put(kPartner, 25).Put(31, 12).Put(0, 1).PutString("").Put(0, 32)) +
          "\n" + "tradereply 12958 " + Hex(Head(12958).Put(kPartner, 25).Put(31, 12)) + "\n");
    Ready();
    EXPECT_EQ(trade.GetGoods().size(), 1u);
    world.board.clear();
    // Sends 12939 for two pieces of item 100. Reply 12941 carries 100, 2 and 300, and the row's
    // name turns that into "Buy Sword X 2 300Gen".
    trade.OnBuyOK(100, 2);
    Pump();
    EXPECT_EQ(world.board, Lines({"Buy Sword X 2 300Gen (3)"}));
    trade.OnTradeFinish();
    Pump();
    ASSERT_NE(dialog.pAsker, nullptr);

    dialog.pAsker->OnOK();
    Pump();
    EXPECT_TRUE(trade.IsTrading());
    // One above the own 1000 is refused and sends nothing: the records below hold a single 12953,
    // with amount=1000.
    EXPECT_EQ(trade.AddMoney(1001), 0);
    EXPECT_EQ(trade.AddMoney(1000), 1);
    trade.CancelTrade();
    Pump();
    EXPECT_FALSE(trade.IsTrading());
    EXPECT_EQ(Received(), Lines({"region recv 12939 trade=12 item=100 count=2", "region recv 12945 trade=12",
                                 "region recv 12948 player1=888 player2=777 trade=31",
                                 "region recv 12953 player=777 trade=31 amount=1000",
                                 "region recv 12958 player=777 trade=31"}));
    const size_t uCancel = Head(12958).Put(kPartner, 25).Put(31, 12).LinkPayload().size();
    EXPECT_EQ(records.back(), "region sent 12958 bytes=" + std::to_string(uCancel));
}

TEST_F(TsTradeTest, TheRegionPlaysTheMarketThePayBankAndTheFortuneBox)
{
    world.Row(10, "Hat");
    world.Row(60, "Ring");
    BitPacker goods = Head(13844);
    // The 2 is the number of entries that follow and has to match the loop below; each entry
    // carries item 10 and the price 100.
    goods.PutTypedInt(0, 32).PutTypedInt(2, 32);
    for (int i : {1, 2})
        goods.PutTypedInt(i, 32).PutTypedInt(10, 16).PutTypedInt(1, 4).PutTypedInt(0, 4).PutTypedInt(1, 11)
            .PutTypedInt(100, 15).PutTypedInt(0, 15).PutTypedInt(0, 1).PutTypedInt(0, 4);
    BitPacker bankList = Head(14614).Put(40, 32).Put(0, 32).Put(2, 32);
    for (int i : {1, 2})
        bankList.Put(10, 16).Put(500 + i, 32).Put(1, 11).Put(i, 32);
    Parse("tradereply 13839 " + Hex(Head(13842).PutTypedInt(0, 32).PutTypedInt(1000, 32)) + "\n" +
          "tradereply 13843 " + Hex(goods) + "\n" +
          "tradereply 13849 " +
          Hex(Head(13852).PutTypedInt(0, 32).PutTypedInt(1000, 32).PutTypedInt(2, 32).PutTypedInt(1, 32)
                  .PutTypedInt(2, 32)) + "\n" +
          "tradereply 14613 " + Hex(bankList) + "\n" +
          "tradereply 14615 " + Hex(Head(14616).Put(0, 32).Put(10, 16).Put(501, 32)) + "\n" +
          "tradereply 14742 " +
          Hex(Head(14745).PutTypedInt(0, 4).PutTypedInt(1, 3).PutTypedInt(1, 3).PutTypedString("Gold")
                  .PutTypedInt(50, 16).PutTypedInt(3, 11)) + "\n" +
          "tradereply 14746 " +
          Hex(Head(14749).PutTypedInt(0, 4).PutTypedInt(1, 3).PutTypedInt(7, 32).PutTypedInt(1, 8)
                  .PutTypedInt(1, 8).PutTypedInt(60, 16).PutTypedInt(1, 11)) + "\n" +
          "tradereply 14750 " +
          Hex(Head(14753).PutTypedInt(0, 4).PutTypedInt(1, 3).PutTypedInt(1, 8).PutTypedInt(60, 16)
                  .PutTypedInt(1, 11)) + "\n");
    Ready();
    shop.RequestGetGold();
    // Has to be sent before the purchase: reply 13852 names goods 1 and 2 without item or price,
    // so "Hat" and 100 come from this list.
    shop.RequestGetItemList();
    // Nothing is chosen, so the record says goods=-; the reply is fixed by the scenario and still
    // reports two purchases.
    shop.RequestBuyItem();
    payBank.RequestItemList();
    payBank.RequestGetItemConfirm(501);
    fortune.RequestGetFirst();
    Pump();
    // Comes after the first Pump because reply 14749 brings the version: the record of 14750 shows
    // that 7, while 14746 went out with 0.
    fortune.RequestChallenge(1, 3);
    Pump();
    EXPECT_EQ(shop.GetGold(), 1000);
    EXPECT_EQ(world.board, Lines({"buy success. Hat (1000BP->900BP) (3)", "buy success. Hat (900BP->800BP) (3)"}));
    EXPECT_TRUE(bank.bOver);
    EXPECT_EQ(bankConfirm.iShown, 501);
    EXPECT_EQ(fortuneScreen.sShown, qmtest::Sys("「Ring」 x 1 が 出てきた！"));
    EXPECT_EQ(Received(), Lines({"region recv 13839", "region recv 13843", "region recv 13849 goods=-",
                                 "region recv 14613", "region recv 14615 serial=501", "region recv 14742",
                                 "region recv 14746 box=1 version=0", "region recv 14750 box=1 version=7 button=3"}));
}

TEST(TsTradeScenario, BadLinesAreRefusedWithTheirUsage)
{
    const std::string sOk = Hex(Head(12957));
    // In turn: half a byte missing, a first number of 20000, letters that are not hex, a reply's
    // number where a request's belongs, a request's number in the reply payload, no payload, and a
    // word too many.
    for (const std::string& sLine :
         {"tradesend 0 " + sOk.substr(1), "tradesend 20000 " + sOk, "tradesend 0 zz" + sOk, "tradereply 12941 " + sOk,
          "tradereply 12939 " + Hex(Head(12939)), std::string("tradesend 0"), "tradesend 0 " + sOk + " 00"})
    {
        TsScenario scenario;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(sLine, scenario, sError)) << sLine;
        EXPECT_NE(sError.find("trade"), std::string::npos) << sLine;
    }
    TsScenario scenario;
    std::string sError;
    // The same payload passes in both line forms, which shows that the refusals above come from
    // the changed part of each line.
    EXPECT_TRUE(TsParseScenario("tradereply 12939 " + sOk + "\ntradesend 10 " + sOk, scenario, sError)) << sError;
    EXPECT_EQ(scenario.trade.vLines.size(), 2u);
}
