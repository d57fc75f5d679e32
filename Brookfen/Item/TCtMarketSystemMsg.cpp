#include "Brookfen/Item/TCtMarketSystemMsg.h"

#include <climits>

namespace
{
// A typed integer of n bits takes n + 12.
int Typed(int iBits)
{
    return iBits + 12;
}

void WriteIDs(TCtFieldWriter& w, const std::vector<int>& v, int iBits)
{
    w.Int((int)v.size(), 32);
    for (int i : v)
        w.Int(i, iBits);
}

void ReadIDs(TCtFieldReader& r, std::vector<int>& v, int iBits, const char* pName)
{
    v.clear();
    int iCount = 0;
    if (!r.Count(iCount, 32, Typed(iBits), INT_MAX, pName))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        int iID = 0;
        r.Int(iID, iBits);
        if (r.Good())
            v.push_back(iID);
    }
}
} // namespace

void TMsGoodsRecord::Write(TCtFieldWriter& w) const
{
    w.Int(m_iGoodsID, 32);
    w.Int(m_iItemID, 16);
    w.Int(m_iTab, 4);
    w.Int(m_iSubTab, 4);
    w.Int(m_iCount, 11);
    w.Int(m_iPrice, 15);
    w.Int(m_iValue2, 15);
    w.Int(m_iMark, 1);
    w.Int(m_iValue3, 4);
}

void TMsGoodsRecord::Read(TCtFieldReader& r)
{
    int iTab = 0, iSubTab = 0, iCount = 0;
    r.Int(m_iGoodsID, 32);
    r.Int(m_iItemID, 16);
    r.Int(iTab, 4);
    r.Int(iSubTab, 4);
    r.Int(iCount, 11);
    r.Int(m_iPrice, 15);
    r.Int(m_iValue2, 15);
    r.Int(m_iMark, 1);
    r.Int(m_iValue3, 4);
    m_iTab = (int16_t)iTab;
    m_iSubTab = (int16_t)iSubTab;
    m_iCount = (uint16_t)iCount;
}

void TMsGoldFields::Write(TCtFieldWriter& w) const
{
    w.Int(m_iResult, 32);
    w.Int(m_iGold, 32);
}

void TMsGoldFields::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 32);
    r.Int(m_iGold, 32);
}

void TMsItemListFields::Write(TCtFieldWriter& w) const
{
    w.Int(m_iResult, 32);
    w.Int((int)m_vGoods.size(), 32);
    for (const TMsGoodsRecord& g : m_vGoods)
        g.Write(w);
}

void TMsItemListFields::Read(TCtFieldReader& r)
{
    m_vGoods.clear();
    r.Int(m_iResult, 32);
    int iCount = 0;
    if (!r.Count(iCount, 32, TMsGoodsRecord::kMinBits, INT_MAX, "market goods"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        TMsGoodsRecord g;
        g.Read(r);
        if (r.Good())
            m_vGoods.push_back(g);
    }
}

void TMsGoodsIDsFields::Write(TCtFieldWriter& w) const
{
    WriteIDs(w, m_vGoodsIDs, 32);
}

void TMsGoodsIDsFields::Read(TCtFieldReader& r)
{
    ReadIDs(r, m_vGoodsIDs, 32, "market goods id");
}

void TMsBuyConfirmFields::Write(TCtFieldWriter& w) const
{
    w.Int(m_iResult, 32);
    WriteIDs(w, m_vGoodsIDs, 32);
    w.Int(m_iTotalPrice, 15);
}

void TMsBuyConfirmFields::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 32);
    ReadIDs(r, m_vGoodsIDs, 32, "market cart");
    r.Int(m_iTotalPrice, 15);
}

void TMsBuyItemFields::Write(TCtFieldWriter& w) const
{
    w.Int(m_iResult, 32);
    w.Int(m_iBalance, 32);
    WriteIDs(w, m_vGoodsIDs, 32);
}

void TMsBuyItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 32);
    r.Int(m_iBalance, 32);
    ReadIDs(r, m_vGoodsIDs, 32, "market purchase");
}

void TMsTryItemFields::Write(TCtFieldWriter& w) const
{
    w.Int(m_iItemID, 16);
}

void TMsTryItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iItemID, 16);
}

void TMsItemIDsFields::Write(TCtFieldWriter& w) const
{
    WriteIDs(w, m_vItemIDs, 16);
}

void TMsItemIDsFields::Read(TCtFieldReader& r)
{
    ReadIDs(r, m_vItemIDs, 16, "lucky bag");
}

void TMsRegisterMarketMessages(GUtSerializableFactory& f)
{
    f.Register(new GUtSerialFactEntryT<TMsMsgAskRCReplyGetGold>);
    f.Register(new GUtSerialFactEntryT<TMsMsgAskRCReplyGetItemList>);
    f.Register(new GUtSerialFactEntryT<TMsMsgAskRCReplyBuyItemConfirm>);
    f.Register(new GUtSerialFactEntryT<TMsMsgAskRCReplyBuyItem>);
    f.Register(new GUtSerialFactEntryT<TMsMsgAskRCReplyTryLuckybag>);
}
