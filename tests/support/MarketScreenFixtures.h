#pragma once
// The item mall and its confirmation among the game stage's real screens, over a real market system whose
// requests are kept as link payloads and whose replies the test hand-packs; item rows of the test's own,
// the mall's category and sub-category names as game strings, and the confirmation over a 3D control.
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Item/TCtMarketSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Trade/TCtUiMarket.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtTable.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ChatFixtures.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"

#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
class MarketStageFactory : public ScreenStageFactory
{
  public:
    TCtMarketSystem* CreateMarketSystem(TCtClient* p) override
    {
        m_pMarket = new SentSystem<TCtMarketSystem>(p, m_Sent);
        m_pMarket->OnInitialize();
        return m_pMarket;
    }
    TCtMarketSystem* m_pMarket = nullptr;
};

// The confirmation over a 3D control of its own (the stage makes none without a scene).
class PickingBuyConfirm : public TCtUiMarketBuyConfirm
{
  public:
    explicit PickingBuyConfirm(GUiView* pParent)
        : TCtUiMarketBuyConfirm(1024, 768, GUiColor(255, 0, 255), TRUE, TRUE, pParent)
    {
    }
    TCt3DControl m_Control{1024, 768};

  protected:
    TCt3DControl* _Get3DControl() override { return &m_Control; }
};

// One catalogue entry as the 13844 reply carries it.
struct MallGoods
{
    int iID, iItem, iCount, iPrice, iTab = 0, iSubTab = 0, iMark = 0;
};

// The 13844 reply with the entries.
inline BitPacker MallCatalogueReply(const std::vector<MallGoods>& v)
{
    BitPacker b;
    b.PutTypeID(13844).PutTypedInt(0, 32).PutTypedInt(static_cast<uint32_t>(v.size()), 32);
    for (const MallGoods& g : v)
        b.PutTypedInt(g.iID, 32)
            .PutTypedInt(g.iItem, 16)
            .PutTypedInt(g.iTab, 4)
            .PutTypedInt(g.iSubTab, 4)
            .PutTypedInt(g.iCount, 11)
            .PutTypedInt(g.iPrice, 15)
            .PutTypedInt(0, 15)
            .PutTypedInt(g.iMark, 1)
            .PutTypedInt(0, 4);
    return b;
}

class MarketScreenTest : public ScreenStageTest<MarketStageFactory>
{
  protected:
    enum
    {
        kSmall = 7001,   // 1 x 1, any sex
        kWide = 7002,    // 2 x 2
        kTall = 7003,    // 2 x 4
        kBig = 7004,     // 3 x 4
        kMan = 7005,     // 1 x 1, sex 1 only
        kWoman = 7006,   // 1 x 1, sex 2 only
        kHuge = 7007,    // 5 x 1: wider than the grid
        kLong = 7008,    // 1 x 6: taller than the grid
        kNoRow = 7999,   // no item row
    };
    void BeforeScreens() override
    {
        m_pUi->m_Makers[TCtUiMarketBuyConfirm::kScreenID] = [this](TCtGameUiSystem* p)
        { return m_pConfirm = new PickingBuyConfirm(p); };
        std::vector<std::string> cells;
        for (int i = 0; i < 7; ++i)
            cells.insert(cells.end(), {std::to_string(1086 + i), "Tab" + std::to_string(i)});
        // Category 1 has two sub-categories.
        cells.insert(cells.end(), {"1521", "SubA", "1522", "SubB"});
        std::unique_ptr<GUtTableListData> pStrings(MakeTable(0, {static_cast<int>(cells.size()) / 2, 2}, cells));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pStrings.get()));
        for (size_t i = 0; i < cells.size(); i += 2)
            m_Strings.push_back(std::stoi(cells[i]));
        auto item = [](int iID, int w, int h, int iSex, const char* pIcon)
        {
            return ValidItem(iID)
                .Set("m_iWidth", w)
                .Set("m_iHeight", h)
                .Set("m_iSex", iSex)
                .Set("m_sIconName", pIcon)
                .Set("m_sName", ("Item" + std::to_string(iID)).c_str());
        };
        std::vector<RowWriter> rows = {item(kSmall, 1, 1, 0, "small"), item(kWide, 2, 2, 0, "wide"),
                                       item(kTall, 2, 4, 0, "tall"),   item(kBig, 3, 4, 0, "big"),
                                       item(kMan, 1, 1, 1, "man"),     item(kWoman, 1, 1, 2, "woman"),
                                       item(kHuge, 5, 1, 0, "huge"),   item(kLong, 1, 6, 0, "long")};
        std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, rows));
        ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pRows.get()));
    }
    void TearDown() override
    {
        ScreenStageTest::TearDown();
        for (int i : m_Strings)
            g_GameStringTable.DeleteEntry(i);
    }
    TCtMarketSystem& Market() { return *m_Factory.m_pMarket; }
    TCtUiMarket& Mall() { return *Screen<TCtUiMarket>(TCtUiMarket::kScreenID); }
    TCtUiMarketBuyConfirm& Confirm() { return *Screen<TCtUiMarketBuyConfirm>(TCtUiMarketBuyConfirm::kScreenID); }
    void Deliver(const BitPacker& reply) { ASSERT_EQ(1, DeliverLinkPayload(Market(), reply.LinkPayload())); }
    void Catalogue(const std::vector<MallGoods>& v) { Deliver(MallCatalogueReply(v)); }
    void Gold(int iGold) { Deliver(BitPacker().PutTypeID(13842).PutTypedInt(0, 32).PutTypedInt(iGold, 32)); }
    // The 13848 reply: success, the confirmed ids and the total.
    void Confirmed(const std::vector<int>& vIDs, int iTotal)
    {
        BitPacker b;
        b.PutTypeID(13848).PutTypedInt(0, 32).PutTypedInt(static_cast<uint32_t>(vIDs.size()), 32);
        for (int i : vIDs)
            b.PutTypedInt(i, 32);
        Deliver(b.PutTypedInt(iTotal, 15));
    }
    // The request bytes of a goods-id list message, packed by hand.
    static std::vector<unsigned char> GoodsRequest(int iType, const std::vector<int>& vIDs)
    {
        BitPacker b;
        b.PutTypeID(iType).PutTypedInt(static_cast<uint32_t>(vIDs.size()), 32);
        for (int i : vIDs)
            b.PutTypedInt(i, 32);
        return b.LinkPayload();
    }
    std::string Text(const GUiText* p) const { return p ? p->Text().c_str() : "<none>"; }

    std::vector<int> m_Strings;
    PickingBuyConfirm* m_pConfirm = nullptr;
};
} // namespace qmtest
