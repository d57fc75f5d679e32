#pragma once
// The cash market's messages (ids 13839-13854). Every body keeps the stream's typed framing. Lists are a
// 32-bit count and their elements; a count is taken only when the bits left can hold that many elements,
// and every read starts from an empty list, so a reused prototype never carries an earlier reply's goods.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtSerializable.h"

#include <cstdint>
#include <utility>
#include <vector>

// One goods entry of the catalogue; all zero stands for none.
struct TMsGoodsRecord
{
    enum
    {
        // Typed framing adds 12 bits to each of the nine fields.
        kMinBits = 32 + 16 + 4 + 4 + 11 + 15 + 15 + 1 + 4 + 9 * 12,
    };
    int32_t m_iGoodsID = 0;
    int32_t m_iItemID = 0;
    int16_t m_iTab = 0;
    int16_t m_iSubTab = 0;
    uint16_t m_iCount = 0;
    int32_t m_iPrice = 0;
    int32_t m_iValue2 = 0;
    int32_t m_iMark = 0;
    int32_t m_iValue3 = 0;
    bool IsZero() const
    {
        return !m_iGoodsID && !m_iItemID && !m_iTab && !m_iSubTab && !m_iCount && !m_iPrice && !m_iValue2 &&
               !m_iMark && !m_iValue3;
    }
    void Write(TCtFieldWriter& w) const;
    void Read(TCtFieldReader& r);
};

template <class T, class F, int ID, int MAXSIZE = 128> class TMsMsgT : public GUtMsgT<T, ID, MAXSIZE>, public F
{
  public:
    void SerializeTo(GUtStream* pStream) override
    {
        TCtFieldWriter w(pStream, FALSE);
        F::Write(w);
    }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        TCtFieldReader r(pStream, FALSE);
        static_cast<F&>(*this) = F();
        F fresh;
        fresh.Read(r);
        if (!r.Good())
            return FALSE;
        static_cast<F&>(*this) = std::move(fresh);
        return TRUE;
    }
};

struct TMsNoFields
{
    void Write(TCtFieldWriter&) const {}
    void Read(TCtFieldReader&) {}
};

struct TMsGoldFields
{
    int m_iResult = 0;
    int m_iGold = 0;
    void Write(TCtFieldWriter& w) const;
    void Read(TCtFieldReader& r);
};

struct TMsItemListFields
{
    int m_iResult = 0;
    std::vector<TMsGoodsRecord> m_vGoods;
    void Write(TCtFieldWriter& w) const;
    void Read(TCtFieldReader& r);
};

struct TMsGoodsIDsFields
{
    std::vector<int> m_vGoodsIDs;
    void Write(TCtFieldWriter& w) const;
    void Read(TCtFieldReader& r);
};

struct TMsBuyConfirmFields
{
    int m_iResult = 0;
    std::vector<int> m_vGoodsIDs;
    int m_iTotalPrice = 0;
    void Write(TCtFieldWriter& w) const;
    void Read(TCtFieldReader& r);
};

struct TMsBuyItemFields
{
    int m_iResult = 0;
    int m_iBalance = 0;
    std::vector<int> m_vGoodsIDs;
    void Write(TCtFieldWriter& w) const;
    void Read(TCtFieldReader& r);
};

struct TMsTryItemFields
{
    int m_iItemID = 0;
    void Write(TCtFieldWriter& w) const;
    void Read(TCtFieldReader& r);
};

struct TMsItemIDsFields
{
    std::vector<int> m_vItemIDs;
    void Write(TCtFieldWriter& w) const;
    void Read(TCtFieldReader& r);
};

class TMsMsgAskCRRequestGetGold : public TMsMsgT<TMsMsgAskCRRequestGetGold, TMsNoFields, 13839>
{
};
class TMsMsgAskRCReplyGetGold : public TMsMsgT<TMsMsgAskRCReplyGetGold, TMsGoldFields, 13842>
{
};
class TMsMsgAskCRRequestGetItemList : public TMsMsgT<TMsMsgAskCRRequestGetItemList, TMsNoFields, 13843>
{
};
class TMsMsgAskRCReplyGetItemList : public TMsMsgT<TMsMsgAskRCReplyGetItemList, TMsItemListFields, 13844, 32768>
{
};
class TMsMsgAskCRRequestBuyItemConfirm
    : public TMsMsgT<TMsMsgAskCRRequestBuyItemConfirm, TMsGoodsIDsFields, 13845>
{
};
class TMsMsgAskRCReplyBuyItemConfirm : public TMsMsgT<TMsMsgAskRCReplyBuyItemConfirm, TMsBuyConfirmFields, 13848>
{
};
class TMsMsgAskCRRequestBuyItem : public TMsMsgT<TMsMsgAskCRRequestBuyItem, TMsGoodsIDsFields, 13849>
{
};
class TMsMsgAskRCReplyBuyItem : public TMsMsgT<TMsMsgAskRCReplyBuyItem, TMsBuyItemFields, 13852, 32768>
{
};
class TMsMsgAskCRRequestTryLuckybag : public TMsMsgT<TMsMsgAskCRRequestTryLuckybag, TMsTryItemFields, 13853>
{
};
class TMsMsgAskRCReplyTryLuckybag : public TMsMsgT<TMsMsgAskRCReplyTryLuckybag, TMsItemIDsFields, 13854>
{
};

// The five received types, in the market system's order.
void TMsRegisterMarketMessages(GUtSerializableFactory& f);
