#pragma once
// The cash market's messages (ids 13839-13854). Every body keeps the stream's typed framing. Lists are a
// 32-bit count and their elements; a count is taken only when the bits left can hold that many elements,
// and every read starts from an empty list, so a reused prototype never carries an earlier reply's goods.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtSerializable.h"

#include <climits>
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
    template <class A> void Fields(A& a)
    {
        a.Int(m_iGoodsID, 32);
        a.Int(m_iItemID, 16);
        a.IntAs(m_iTab, 4);
        a.IntAs(m_iSubTab, 4);
        a.IntAs(m_iCount, 11);
        a.Int(m_iPrice, 15);
        a.Int(m_iValue2, 15);
        a.Int(m_iMark, 1);
        a.Int(m_iValue3, 4);
    }
};

// Lists of ids: a 32-bit count, then the ids of iBits each (typed framing adds 12 to each).
template <class A> void TMsIDs(A& a, std::vector<int>& v, int iBits, const char* pName)
{
    TCtList(a, v, 32, iBits + 12, INT_MAX, pName, [iBits](auto& a, int& iID) { a.Int(iID, iBits); });
}

template <class T, class F, int ID, int MAXSIZE = 128> class TMsMsgT : public GUtMsgT<T, ID, MAXSIZE>, public F
{
  public:
    void SerializeTo(GUtStream* pStream) override { TCtWriteFields<F>(*this, pStream, FALSE); }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        static_cast<F&>(*this) = F();
        return TCtReadFieldsFresh<F>(*this, pStream, FALSE);
    }
};

struct TMsNoFields
{
    template <class A> void Fields(A&) {}
};

struct TMsGoldFields
{
    int m_iResult = 0;
    int m_iGold = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 32);
        a.Int(m_iGold, 32);
    }
};

struct TMsItemListFields
{
    int m_iResult = 0;
    std::vector<TMsGoodsRecord> m_vGoods;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 32);
        TCtList(a, m_vGoods, 32, TMsGoodsRecord::kMinBits, INT_MAX, "market goods", [](A& a, TMsGoodsRecord& g) { g.Fields(a); });
    }
};

struct TMsGoodsIDsFields
{
    std::vector<int> m_vGoodsIDs;
    template <class A> void Fields(A& a) { TMsIDs(a, m_vGoodsIDs, 32, "market goods id"); }
};

struct TMsBuyConfirmFields
{
    int m_iResult = 0;
    std::vector<int> m_vGoodsIDs;
    int m_iTotalPrice = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 32);
        TMsIDs(a, m_vGoodsIDs, 32, "market cart");
        a.Int(m_iTotalPrice, 15);
    }
};

struct TMsBuyItemFields
{
    int m_iResult = 0;
    int m_iBalance = 0;
    std::vector<int> m_vGoodsIDs;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 32);
        a.Int(m_iBalance, 32);
        TMsIDs(a, m_vGoodsIDs, 32, "market purchase");
    }
};

struct TMsTryItemFields
{
    int m_iItemID = 0;
    template <class A> void Fields(A& a) { a.Int(m_iItemID, 16); }
};

struct TMsItemIDsFields
{
    std::vector<int> m_vItemIDs;
    template <class A> void Fields(A& a) { TMsIDs(a, m_vItemIDs, 16, "lucky bag"); }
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
