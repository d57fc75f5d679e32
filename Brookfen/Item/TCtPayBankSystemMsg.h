#pragma once
// The pay bank's messages (ids 14613-14618), all bare bits. The list's 32-bit count is taken only when
// the bits left can hold that many records, and every read starts from an empty list.
#include "Brookfen/Client/TCtFieldsMsg.h"
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtSerializable.h"

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

// One record of the bank.
struct TPBIsBankItem
{
    enum
    {
        kBits = 16 + 32 + 11 + 32,
    };
    int32_t m_iItemID = 0;
    int32_t m_iSerial = 0;
    int32_t m_iCount = 0; // 11 bits on the wire
    int32_t m_iOrderKey = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemID, 16);
        a.Int(m_iSerial, 32);
        a.Int(m_iCount, 11);
        a.Int(m_iOrderKey, 32);
    }
};

template <class T, class F, int ID, int MAXSIZE = 128>
using TPBIsMsgT = TCtResetFieldsMsgT<T, F, ID, MAXSIZE, TRUE>;

using TPBIsNoFields = TCtNoFields;

struct TPBIsItemListFields
{
    int m_iTotal = 0;
    int m_iResult = 0;
    std::vector<TPBIsBankItem> m_vItems;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iTotal, 32);
        a.Int(m_iResult, 32);
        TCtList(a, m_vItems, 32, TPBIsBankItem::kBits, INT_MAX, "pay bank",
                [](auto& a, TPBIsBankItem& i) { i.Fields(a); });
    }
};

struct TPBIsSerialFields
{
    int m_iSerial = 0;
    template <class A> void Fields(A& a) { a.Int(m_iSerial, 32); }
};

struct TPBIsItemReplyFields
{
    int m_iResult = 0;
    int m_iItemID = 0;
    int m_iSerial = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 32);
        a.Int(m_iItemID, 16);
        a.Int(m_iSerial, 32);
    }
};

class TPBIsMsgAskItemListRequest : public TPBIsMsgT<TPBIsMsgAskItemListRequest, TPBIsNoFields, 14613>
{
};
class TPBIsMsgAskItemListReply : public TPBIsMsgT<TPBIsMsgAskItemListReply, TPBIsItemListFields, 14614, 32768>
{
};
class TPBIsMsgAskGetItemConfirmRequest
    : public TPBIsMsgT<TPBIsMsgAskGetItemConfirmRequest, TPBIsSerialFields, 14615>
{
};
class TPBIsMsgAskGetItemConfirmReply
    : public TPBIsMsgT<TPBIsMsgAskGetItemConfirmReply, TPBIsItemReplyFields, 14616>
{
};
class TPBIsMsgAskGetItemRequest : public TPBIsMsgT<TPBIsMsgAskGetItemRequest, TPBIsSerialFields, 14617>
{
};
class TPBIsMsgAskGetItemReply : public TPBIsMsgT<TPBIsMsgAskGetItemReply, TPBIsItemReplyFields, 14618>
{
};

// The three received types, in the pay bank's order.
void TPBIsRegisterPayBankMessages(GUtSerializableFactory& f);
