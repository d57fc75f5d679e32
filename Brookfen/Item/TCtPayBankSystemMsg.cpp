#include "Brookfen/Item/TCtPayBankSystemMsg.h"

#include <climits>

void TPBIsItemListFields::Write(TCtFieldWriter& w) const
{
    w.Int(m_iTotal, 32);
    w.Int(m_iResult, 32);
    w.Int((int)m_vItems.size(), 32);
    for (const TPBIsBankItem& i : m_vItems)
    {
        w.Int(i.m_iItemID, 16);
        w.Int(i.m_iSerial, 32);
        w.Int(i.m_iCount, 11);
        w.Int(i.m_iOrderKey, 32);
    }
}

void TPBIsItemListFields::Read(TCtFieldReader& r)
{
    m_vItems.clear();
    r.Int(m_iTotal, 32);
    r.Int(m_iResult, 32);
    int iCount = 0;
    if (!r.Count(iCount, 32, TPBIsBankItem::kBits, INT_MAX, "pay bank"))
        return;
    for (int n = 0; n < iCount && r.Good(); ++n)
    {
        TPBIsBankItem i;
        r.Int(i.m_iItemID, 16);
        r.Int(i.m_iSerial, 32);
        r.Int(i.m_iCount, 11);
        r.Int(i.m_iOrderKey, 32);
        if (r.Good())
            m_vItems.push_back(i);
    }
}

void TPBIsRegisterPayBankMessages(GUtSerializableFactory& f)
{
    f.Register(new GUtSerialFactEntryT<TPBIsMsgAskItemListReply>);
    f.Register(new GUtSerialFactEntryT<TPBIsMsgAskGetItemConfirmReply>);
    f.Register(new GUtSerialFactEntryT<TPBIsMsgAskGetItemReply>);
}
