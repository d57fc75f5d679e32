#pragma once
// The fortune box's messages (ids 14742-14753). Every body keeps the stream's typed framing. The box
// list (3-bit count) is a map by box id in which a repeated id keeps its first entry; prize lists have an
// 8-bit count. Every read starts from an empty map or list and takes a count only when the bits left
// can hold it.
#include "Brookfen/Client/TCtFieldsMsg.h"
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtString.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct TFortuneBoxInfo
{
    int32_t m_iVersion = 0; // of the cached prize list; not carried by the box list
    GUtString m_sTitle;
    int32_t m_iNeedItemID = 0;
    uint16_t m_iNeedCount = 0;
};

struct TFortunePrize
{
    enum
    {
        kTypedBits = 8 + 16 + 11 + 3 * 12,
    };
    int32_t m_iPrizeNo = 0;
    int32_t m_iItemID = 0;
    int32_t m_iCount = 0; // 11 bits on the wire
    template <class A> void Fields(A& a)
    {
        a.Int(m_iPrizeNo, 8);
        a.Int(m_iItemID, 16);
        a.Int(m_iCount, 11);
    }
};

template <class T, class F, int ID, int MAXSIZE = 128>
using TFortuneMsgT = TCtResetFieldsMsgT<T, F, ID, MAXSIZE, FALSE>;

using TFortuneNoFields = TCtNoFields;

struct TFortuneBoxListFields
{
    int m_iResult = 0;
    std::map<int, TFortuneBoxInfo> m_Boxes;
    template <class A> void Fields(A& a);
};

struct TFortuneListRequestFields
{
    int m_iBoxID = 0;
    int m_iVersion = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iBoxID, 3);
        a.Int(m_iVersion, 32);
    }
};

struct TFortunePrizeListFields
{
    int m_iResult = 0;
    int m_iBoxID = 0;
    int m_iVersion = 0;
    std::vector<TFortunePrize> m_vPrizes;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 4);
        a.Int(m_iBoxID, 3);
        a.Int(m_iVersion, 32);
        TCtList(a, m_vPrizes, 8, TFortunePrize::kTypedBits, 255, "fortune prize",
                [](auto& a, TFortunePrize& p) { p.Fields(a); });
    }
};

struct TFortuneChallengeFields
{
    int m_iBoxID = 0;
    int m_iVersion = 0;
    int m_iButton = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iBoxID, 3);
        a.Int(m_iVersion, 32);
        a.Int(m_iButton, 32);
    }
};

struct TFortuneChallengeReplyFields
{
    int m_iResult = 0;
    int m_iBoxID = 0;
    TFortunePrize m_Prize;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 4);
        a.Int(m_iBoxID, 3);
        m_Prize.Fields(a);
    }
};

class TFortuneMsgAskReqCRGetFirst : public TFortuneMsgT<TFortuneMsgAskReqCRGetFirst, TFortuneNoFields, 14742>
{
};
class TFortuneMsgAskRepRCGetFirst
    : public TFortuneMsgT<TFortuneMsgAskRepRCGetFirst, TFortuneBoxListFields, 14745, 2048>
{
};
class TFortuneMsgAskReqCRGetItemList
    : public TFortuneMsgT<TFortuneMsgAskReqCRGetItemList, TFortuneListRequestFields, 14746>
{
};
class TFortuneMsgAskRepRCGetItemList
    : public TFortuneMsgT<TFortuneMsgAskRepRCGetItemList, TFortunePrizeListFields, 14749, 32768>
{
};
class TFortuneMsgAskReqCRChallenge
    : public TFortuneMsgT<TFortuneMsgAskReqCRChallenge, TFortuneChallengeFields, 14750>
{
};
class TFortuneMsgAskRepRCChallenge
    : public TFortuneMsgT<TFortuneMsgAskRepRCChallenge, TFortuneChallengeReplyFields, 14753>
{
};

// The three received types, in the fortune system's order.
void TFortuneRegisterMessages(GUtSerializableFactory& f);
