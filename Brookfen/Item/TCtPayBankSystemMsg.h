#pragma once
// The pay bank's messages (ids 14613-14618), all bare bits. The list's 32-bit count is taken only when
// the bits left can hold that many records, and every read starts from an empty list.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtSerializable.h"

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
};

template <class T, class F, int ID, int MAXSIZE = 128> class TPBIsMsgT : public GUtMsgT<T, ID, MAXSIZE>, public F
{
  public:
    void SerializeTo(GUtStream* pStream) override
    {
        TCtFieldWriter w(pStream, TRUE);
        F::Write(w);
    }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        TCtFieldReader r(pStream, TRUE);
        static_cast<F&>(*this) = F();
        F fresh;
        fresh.Read(r);
        if (!r.Good())
            return FALSE;
        static_cast<F&>(*this) = std::move(fresh);
        return TRUE;
    }
};

struct TPBIsNoFields
{
    void Write(TCtFieldWriter&) const {}
    void Read(TCtFieldReader&) {}
};

struct TPBIsItemListFields
{
    int m_iTotal = 0;
    int m_iResult = 0;
    std::vector<TPBIsBankItem> m_vItems;
    void Write(TCtFieldWriter& w) const;
    void Read(TCtFieldReader& r);
};

struct TPBIsSerialFields
{
    int m_iSerial = 0;
    void Write(TCtFieldWriter& w) const { w.Int(m_iSerial, 32); }
    void Read(TCtFieldReader& r) { r.Int(m_iSerial, 32); }
};

struct TPBIsItemReplyFields
{
    int m_iResult = 0;
    int m_iItemID = 0;
    int m_iSerial = 0;
    void Write(TCtFieldWriter& w) const
    {
        w.Int(m_iResult, 32);
        w.Int(m_iItemID, 16);
        w.Int(m_iSerial, 32);
    }
    void Read(TCtFieldReader& r)
    {
        r.Int(m_iResult, 32);
        r.Int(m_iItemID, 16);
        r.Int(m_iSerial, 32);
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
