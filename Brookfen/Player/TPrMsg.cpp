/*
 * Converts the player messages to and from the bit stream. Each message lists its fields once, in
 * a Fields template that runs over a writing or a reading archive A, so both directions share one
 * order and one set of widths; steps for one direction alone depend on A::kReading.
 * TCT_MSG_FIELDS_SERIALIZE, or a hand-written pair for the recast messages, connects Fields to the
 * stream. Containers go through CountedList and its wrappers, and TPrGainLossRecord collects the
 * gains and losses that TPrMsgNotifyItemRecord carries. TPrRegisterPlayerMsgs makes the listed
 * messages known to the factory.
 */
#include "Brookfen/Player/TPrMsg.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace
{
// Bits of one integer or float item in typed framing: tag, width, value, end mark.
constexpr int TypedBits(int iBits)
{
    // A 32-bit item takes 3 + 6 + 32 + 3 = 44 bits, so the entries of three such items further
    // down need 3 * 44 = 132.
    return 3 + 6 + iBits + 3;
}

// The sum is formed in 64 bits, where two ints cannot overflow, and then held to the int range:
// 2000000000 + 2000000000 gives 2147483647 instead of wrapping to a negative amount.
int AddSaturated(int a, int b)
{
    const int64_t ll = (int64_t)a + b;
    return ll > INT_MAX ? INT_MAX : ll < INT_MIN ? INT_MIN : (int)ll;
}

// A coordinate as it travels: cut toward zero, plus the offset, in the field's width (a value outside
// it is written as its low bits, with the stream's write-error log).
int PackCoordinate(float f, int iOffset)
{
    // The fraction is lost for good: -123.7 becomes -123 and travels with offset 9000 as 8877, and
    // the reader gets back 8877 - 9000 = -123.
    double d = std::trunc((double)f);
    // Written as a negated test so that NaN, which fails both comparisons, also becomes 0. Casting
    // a NaN or an out-of-range double to an integer would be undefined.
    if (!(d > -2147483648.0 && d < 2147483647.0))
        d = 0.0;
    // The offset is added in 64 bits because a coordinate just under the int limit would overflow
    // an int. The step through uint32_t then keeps the low 32 bits.
    return (int)(uint32_t)((int64_t)d + iOffset);
}

// A counted list with a 32-bit count: the writer sends the container's first iCount entries in key
// order; the reader checks the count, then keeps through `add` each entry whose fields were all read.
// `entry` lists one entry's fields, on a copy of an element (writing) or a fresh E (reading). Not TCtList:
// these maps' entries are written from a copy (their keys are const in place), the item maps add a repeated
// number up, and the counts sent are capped by each message before the list.
template <class E, class A, class C, class EntryFn, class AddFn>
void CountedList(A& a, C& c, int iCount, int iMinEntryBits, int iMax, const char* pName, EntryFn entry,
                 AddFn add)
{
    // The parameter iCount is a local copy. A writer sends the value passed in; a reader gets the
    // count of the message in it. When Count refuses, no entry is handled, so a container that was
    // cleared beforehand stays empty.
    if (!a.Count(iCount, 32, iMinEntryBits, iMax, pName))
        return;
    if constexpr (A::kReading)
    {
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            // A fresh, zeroed entry on each pass, so no field of the previous entry can show
            // through. The Good test after `entry` keeps an entry that was cut off midway from
            // being added.
            E e{};
            entry(e);
            if (a.Good())
                add(e);
        }
    }
    else
    {
        (void)add;
        // The bound is the count already written, so entries and count agree. When a caller passes
        // less than the container's size, the entries with the highest keys are the ones left out.
        auto it = c.begin();
        for (int i = 0; i < iCount && it != c.end(); ++i, ++it)
        {
            E e(*it);
            entry(e);
        }
    }
}

// The same where a repeated key keeps its first entry.
template <class E, class A, class C, class EntryFn>
void CountedList(A& a, C& c, int iCount, int iMinEntryBits, int iMax, const char* pName, EntryFn entry)
{
    CountedList<E>(a, c, iCount, iMinEntryBits, iMax, pName, entry, [&c](const E& e) { c.insert(e); });
}

template <class A>
void IdSet(A& a, std::set<int>& ids, const char* pName)
{
    // The 25 stands for the same thing twice, the width of an id and the least size of an entry,
    // so the two must change together. INT_MAX means that this list sets no cap of its own.
    CountedList<int>(a, ids, (int)ids.size(), 25, INT_MAX, pName, [&a](int& iID) { a.Int(iID, 25); });
}

// Item number to count; a read repeated number adds up through `add`.
template <class A, class AddFn>
void ItemMap(A& a, std::map<uint32_t, int>& items, const char* pName, AddFn add)
{
    // The 64 is the two 32-bit fields of an entry. The unsigned item number passes through an int
    // on the way and the cast in the lambda restores it: 3000000000 is held as -1294967296 and
    // comes back as 3000000000.
    CountedList<std::pair<int, int>>(
        a, items, (int)items.size(), 64, INT_MAX, pName,
        [&a](std::pair<int, int>& e)
        {
            a.Int(e.first, 32);
            a.Int(e.second, 32);
        },
        [&add](const std::pair<int, int>& e) { add((uint32_t)e.first, e.second); });
}

// A reader empties its containers before the first field, so that an entry of an earlier message never
// stays.
template <class A, class... C>
void ClearOnRead(A&, C&... c)
{
    // For a writer the body is empty, so the containers about to be sent are left alone.
    if constexpr (A::kReading)
        (c.clear(), ...);
}

// A place behind its flag: x, y, z as whole units with offsets, and the facing.
template <class A>
void Place(A& a, BOOL& bHas, float (&v)[3], int& iDir)
{
    // Without a place the flag is the only thing sent, and a reader leaves v and iDir as they
    // were. Callers must therefore look at bHas before they use either.
    a.Flag(bHas);
    if (!a.Good() || !bHas)
        return;
    // When reading, these values come from the old contents of v and are only placeholders until
    // a.Int replaces them.
    int x = PackCoordinate(v[0], 9000), y = PackCoordinate(v[1], 9000), z = PackCoordinate(v[2], 3000);
    a.Int(x, 16);
    a.Int(y, 16);
    a.Int(z, 14);
    a.Int(iDir, 4);
    if constexpr (A::kReading)
        if (a.Good())
        {
            // All three coordinates are replaced together, and only once the facing has been read
            // too, so a message cut short does not leave v half old and half new.
            v[0] = (float)TCtShifted(x, -9000);
            v[1] = (float)TCtShifted(y, -9000);
            v[2] = (float)TCtShifted(z, -3000);
        }
}
} // namespace

template <class A>
void TPrMsgSystemErrorMsg::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iErrorCode, 5);
}

// The last argument is the switch that TPrMsgRecastTimeT passes by hand to TCtWriteFields and
// TCtReadFields. Counted lists in messages with TRUE reckon their entries in bare field widths,
// those with FALSE in TypedBits. It belongs to the wire format of the message, so both ends must
// use the same value.
TCT_MSG_FIELDS_SERIALIZE(TPrMsgSystemErrorMsg, TRUE)

template <class A>
void TPrMsgCreatePlayer::Fields(A& a)
{
    a.Int(m_iOID, 25);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgCreatePlayer, TRUE)

template <class A>
void TPrMsgDeletePlayer::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iCode, 3);
    a.Int(m_iValue, 14);
    a.Str(m_sText);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgDeletePlayer, TRUE)

template <class A>
void TPrMsgChoiceRevive::Fields(A& a)
{
    a.Int(m_iOID, 25);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgChoiceRevive, TRUE)

template <class A>
void TPrMsgReviveResult::Fields(A& a)
{
    a.Int(m_iOID, 25);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgReviveResult, TRUE)

template <class A>
void TPrMsgBecomeRobot::Fields(A& a)
{
    a.Int(m_iOID, 25);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgBecomeRobot, TRUE)

template <class A>
void TPrMsgBecomeHuman::Fields(A& a)
{
    a.Int(m_iOID, 25);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgBecomeHuman, TRUE)

template <class A>
void TPrMsgSendLoginCodeInfo::Fields(A& a)
{
    a.Int(m_iExtra, 32);
    a.Int(m_iOID, 25);
    a.Int(m_iLoginCode, 16);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgSendLoginCodeInfo, TRUE)

template <class A>
void TPrMsgSendLoginCodeRslt::Fields(A& a)
{
    a.Int(m_iResult, 2);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgSendLoginCodeRslt, TRUE)

template <class A>
void TPrMsgChangeRgn::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iRegionID, 8);
    a.Int(m_iPortalID, 13);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgChangeRgn, TRUE)

template <class A>
void TPrMsgChangeRgnRsltStep1::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iResult, 3);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgChangeRgnRsltStep1, TRUE)

template <class A>
void TPrMsgChangeRgnRsltStep2::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iResult, 3);
    // The same 16 bits in which TPrMsgSendLoginCodeInfo carries its m_iLoginCode. If the code ever
    // needs more room, both widths have to grow, or one of the messages would cut it.
    a.Int(m_iLoginCode, 16);
    a.Int(m_iRegionID, 8);
    a.Int(m_iPort, 16);
    a.Str(m_sAddress);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgChangeRgnRsltStep2, TRUE)

template <class A>
void TPrMsgWearEquipmentResult::Fields(A& a)
{
    a.Int(m_iResult, 4);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgWearEquipmentResult, TRUE)

template <class A>
void TPrMsgTakeOffEquipment::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iItemID, 32);
    a.Int(m_iRow, 3);
    a.Int(m_iColumn, 4);
    a.Int(m_iPage, 3);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgTakeOffEquipment, TRUE)

template <class A>
void TPrMsgTakeOffEquipmentResult::Fields(A& a)
{
    a.Int(m_iResult, 4);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgTakeOffEquipmentResult, TRUE)

template <class A>
void TPrMsgActiveEquipment::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iSlot, 5);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgActiveEquipment, TRUE)

template <class A>
void TPrMsgAskAddPoint::Fields(A& a)
{
    a.Int(m_iAttrIndex, 3);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskAddPoint, TRUE)

template <class A>
void TPrMsgShowEffect::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Str(m_sEffectName);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgShowEffect, TRUE)

template <class A>
void TPrMsgOpenRobotRoomUi::Fields(A&)
{
}

// There are no fields, so the arrival of the message is all it says. The empty Fields is still
// defined, as for the other messages without content.
TCT_MSG_FIELDS_SERIALIZE(TPrMsgOpenRobotRoomUi, TRUE)

template <class A>
void TPrMsgCallClientMediaPlayer::Fields(A& a)
{
    a.Str(m_sMediaName);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgCallClientMediaPlayer, TRUE)

template <class A>
void TPrMsgCloseRobotRoomUi::Fields(A&)
{
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgCloseRobotRoomUi, TRUE)

template <class A>
void TPrMsgChangeNickname::Fields(A& a)
{
    a.Str(m_sNickname);
    a.Int(m_iFlag, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgChangeNickname, FALSE)

template <class A>
void TPrMsgAskGotoReborn::Fields(A&)
{
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskGotoReborn, TRUE)

template <class A>
void TPrMsgAskFixRobotEquipment::Fields(A& a)
{
    a.Int(m_iPart, 4);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskFixRobotEquipment, TRUE)

template <class A>
void TPrMsgFixRobotResult::Fields(A& a)
{
    a.Int(m_iResult, 4);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgFixRobotResult, TRUE)

template <class A>
void TPrMsgBanPlayerInfo::Fields(A& a)
{
    a.Int(m_iMinutes, 14);
    a.Str(m_sReason);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgBanPlayerInfo, TRUE)

template <class A>
void TPrMsgSendItemCardSN::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Str(m_sCardSN);
    a.Str(m_sCardExtra);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgSendItemCardSN, TRUE)

template <class A>
void TPrMsgSetCommend::Fields(A& a)
{
    a.Int(m_iCommend, 1);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgSetCommend, TRUE)

template <class A>
void TPrMsgFindOldPlayerCondition::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iSearchKind, 2);
    a.Int(m_iMinLevel, 8);
    a.Int(m_iMaxLevel, 8);
    a.Int(m_iSearchOption, 3);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgFindOldPlayerCondition, TRUE)

template <class A>
void TPrMsgChannelSetting::Fields(A& a)
{
    a.Int(m_iOID, 25);
    // The loop variable has to be a reference: a reader stores through it into the array, and a
    // copy would lose each value. The array's length decides how many bits are sent, so resizing
    // it changes the message.
    for (int& v : m_aiChannelSwitch)
        a.Int(v, 1);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgChannelSetting, TRUE)

template <class A>
void TPrMsgResetAttrValue::Fields(A& a)
{
    for (int& v : m_aiValue)
        a.Int(v, 8);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgResetAttrValue, FALSE)

template <class A>
void TPrMsgOpenResetAttrUi::Fields(A&)
{
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgOpenResetAttrUi, TRUE)

template <class A>
void TPrMsgSetFightingParams::Fields(A& a)
{
    for (int& v : m_aiPKMode)
        a.Int(v, 2);
    a.Float(m_fBarValue1);
    a.Float(m_fBarValue2);
    a.Int(m_iBarFlag, 32);
    // Row by row, each row from its first column. The dimensions are not sent, so both ends must
    // have declared the same ones.
    for (auto& row : m_aaiFightParam)
        for (int& v : row)
            a.Int(v, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgSetFightingParams, TRUE)

template <class A>
void TPrMsgAddEffect::Fields(A& a)
{
    a.Int(m_iEffectMask, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAddEffect, TRUE)

template <class A>
void TPrMsgDelEffect::Fields(A& a)
{
    a.Int(m_iEffectMask, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgDelEffect, TRUE)

// The word keeps its wire form (UTF-8): TCtChatFilter::AddWordUTF8 converts it and drops a lossy one.
template <class A>
void TPrMsgChatFilterData::Fields(A& a)
{
    a.Int(m_iKey, 32);
    if constexpr (A::kReading)
    {
        // This call goes to the stream directly, past the archive, so the archive has to be kept
        // informed by hand: Good stops a read after a failed key, and Fail records a failed
        // string. The limit of 32 must be the same in the write below.
        if (a.Good() && !a.Stream()->ReadStringRaw(m_sText, 32))
            a.Fail();
    }
    else
        a.Stream()->WriteStringRaw(m_sText, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgChatFilterData, FALSE)

template <class A>
void TPrMsgChatFilterDataRequest::Fields(A& a)
{
    a.Int(m_iOID, 25);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgChatFilterDataRequest, FALSE)

template <class A>
void TPrMsgAskChangeForm::Fields(A& a)
{
    // The field has 32 bits here, while many other messages send an m_iOID in 25. The width
    // belongs to each message's own layout, so evening them out would break the exchange with the
    // server.
    a.Int(m_iOID, 32);
    a.Int(m_iFormType, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskChangeForm, FALSE)

template <class A>
void TPrMsgResultChangeForm::Fields(A& a)
{
    a.Int(m_iResult, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgResultChangeForm, FALSE)

template <class A>
void TPrMsgOpenOptionUI::Fields(A&)
{
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgOpenOptionUI, TRUE)

template <class A>
void TPrMsgAskSetLimitOverSkill::Fields(A& a)
{
    a.Int(m_iOID, 32);
    a.Int(m_iChoice, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskSetLimitOverSkill, FALSE)

template <class A>
void TPrMsgResultSetLimitOverSkill::Fields(A& a)
{
    a.Int(m_iResult, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgResultSetLimitOverSkill, FALSE)

template <class A>
void TPrMsgOpenFormatting::Fields(A& a)
{
    a.Int(m_iTarget, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgOpenFormatting, FALSE)

template <class A>
void TPrMsgAskFormatting::Fields(A& a)
{
    a.Int(m_iOID, 32);
    a.Int(m_iTarget, 32);
    a.Int(m_iFormattingType, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskFormatting, FALSE)

template <class A>
void TPrMsgResultFormatting::Fields(A& a)
{
    a.Int(m_iResult, 32);
    a.Int(m_iFormattingType, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgResultFormatting, FALSE)

template <class A>
void TPrMsgOpenMoneyBank::Fields(A& a)
{
    a.Str(m_sText);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgOpenMoneyBank, FALSE)

template <class A>
void TPrMsgAskDeposit::Fields(A& a)
{
    a.Int(m_iOID, 32);
    a.Int(m_iAmount, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskDeposit, FALSE)

template <class A>
void TPrMsgDepositResult::Fields(A& a)
{
    a.Str(m_sText);
    a.Int(m_iAmount, 32);
    a.Int(m_iFrom, 32);
    a.Int(m_iTo, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgDepositResult, FALSE)

template <class A>
void TPrMsgAskWithdraw::Fields(A& a)
{
    a.Int(m_iOID, 32);
    a.Int(m_iAmount, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskWithdraw, FALSE)

template <class A>
void TPrMsgWithdrawResult::Fields(A& a)
{
    // Field for field the layout of TPrMsgDepositResult, so nothing but the message type tells the
    // two results apart.
    a.Str(m_sText);
    a.Int(m_iAmount, 32);
    a.Int(m_iFrom, 32);
    a.Int(m_iTo, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgWithdrawResult, FALSE)

template <class A>
void TPrMsgRefleshLoginBonus::Fields(A& a)
{
    a.Int(m_iOID, 32);
    a.Int(m_iAccountID, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgRefleshLoginBonus, FALSE)

template <class A>
void TPrMsgRefleshLoginBonusResult::Fields(A& a)
{
    a.Int(m_iValue, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgRefleshLoginBonusResult, FALSE)

template <class A>
void TPrMsgAskLoginBonus::Fields(A& a)
{
    a.Int(m_iOID, 32);
    a.Int(m_iAppearanceValue, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskLoginBonus, FALSE)

template <class A>
void TPrMsgAskLoginBonusResult::Fields(A& a)
{
    a.Int(m_iValue1, 32);
    a.Int(m_iValue2, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskLoginBonusResult, FALSE)

template <class A>
void TPrMsgReceiveLoginBonus::Fields(A& a)
{
    a.Int(m_iOID, 32);
    a.Int(m_iAppearanceValue, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgReceiveLoginBonus, FALSE)

template <class A>
void TPrMsgReceiveLoginBonusResult::Fields(A& a)
{
    a.Int(m_iValue1, 32);
    a.Int(m_iValue2, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgReceiveLoginBonusResult, FALSE)

template <class A>
void TPrMsgOpenSynthesis::Fields(A& a)
{
    a.Int(m_iValue, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgOpenSynthesis, FALSE)

template <class A>
void TPrMsgAskSynthesis::Fields(A& a)
{
    a.Int(m_iParam1, 32);
    a.Int(m_iParam2, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskSynthesis, FALSE)

template <class A>
void TPrMsgResultSynthesis::Fields(A& a)
{
    a.Int(m_iResult, 32);
    a.Int(m_iAttr7, 32);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgResultSynthesis, FALSE)

template <class A>
void TPrMsgAskRobotSwitch::Fields(A&)
{
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskRobotSwitch, TRUE)

template <class A>
void TPrMsgWearEquipment::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iEquipKind, 1);
    a.Int(m_iItemID, 32);
    // An item number gets 16 bits here but 32 in ItemMap, so a number such as 70000 would fit
    // there and not in this message.
    a.Int(m_iItemNo, 16);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgWearEquipment, TRUE)

template <class A>
void TPrMsgChangePoseState::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iPoseState, 8);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgChangePoseState, TRUE)

template <class A>
void TPrMsgAskGotoHouseRgn::Fields(A& a)
{
    a.Int(m_iHouseRgnID, 8);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskGotoHouseRgn, TRUE)

template <class A>
void TPrMsgAskFashionSwitch::Fields(A&)
{
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgAskFashionSwitch, TRUE)

template <class A>
void TMegGetData::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iBasicAttr0, 4);
}

TCT_MSG_FIELDS_SERIALIZE(TMegGetData, FALSE)

template <class A>
void TPrMsgBatchCreateCreature::Fields(A& a)
{
    ClearOnRead(a, m_setPlayer, m_setMonster, m_setNPC, m_mapPet);
    IdSet(a, m_setPlayer, "TPrMsgBatchCreateCreature");
    IdSet(a, m_setMonster, "TPrMsgBatchCreateCreature");
    IdSet(a, m_setNPC, "TPrMsgBatchCreateCreature");
    using E = std::pair<int, int>;
    // Pets travel as pairs of two 25-bit values, hence 50 bits for an entry. When a key occurs
    // twice in a message, the first pair stays, since insert does not replace.
    CountedList<E>(a, m_mapPet, (int)m_mapPet.size(), 50, INT_MAX, "TPrMsgBatchCreateCreature",
                   [&a](E& e)
                   {
                       a.Int(e.first, 25);
                       a.Int(e.second, 25);
                   });
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgBatchCreateCreature, TRUE)

template <class A>
void TPrMsgBatchDeleteCreature::Fields(A& a)
{
    // Pets are a plain set of ids here, unlike the pairs of TPrMsgBatchCreateCreature, so all four
    // lists have the same form. Their order on the wire is fixed, and no list carries a mark that
    // says which one it is.
    ClearOnRead(a, m_setPlayer, m_setMonster, m_setNPC, m_setPet);
    IdSet(a, m_setPlayer, "TPrMsgBatchDeleteCreature");
    IdSet(a, m_setMonster, "TPrMsgBatchDeleteCreature");
    IdSet(a, m_setNPC, "TPrMsgBatchDeleteCreature");
    IdSet(a, m_setPet, "TPrMsgBatchDeleteCreature");
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgBatchDeleteCreature, TRUE)

namespace
{
// Adding 5 and then 3 of one item leaves a single entry of 8. An entry is not removed when its sum
// comes to 0, so a reader of the map can meet zero counts.
void AddItemCount(std::map<uint32_t, int>& items, uint32_t uItemNo, int iCount)
{
    auto it = items.find(uItemNo);
    if (it == items.end())
        items.emplace(uItemNo, iCount);
    else
        it->second = AddSaturated(it->second, iCount);
}
} // namespace

void TPrGainLossRecord::AddLostItem(uint32_t uItemNo, int iCount)
{
    AddItemCount(m_mapLostItems, uItemNo, iCount);
}

void TPrGainLossRecord::AddGotItem(uint32_t uItemNo, int iCount)
{
    AddItemCount(m_mapGotItems, uItemNo, iCount);
}

void TPrGainLossRecord::AddLostMoney(int iAmount)
{
    m_iLostMoney = AddSaturated(m_iLostMoney, iAmount);
}

void TPrGainLossRecord::AddGotMoney(int iAmount)
{
    m_iGotMoney = AddSaturated(m_iGotMoney, iAmount);
}

// Replaces the stored value, while the money and item methods add to theirs. The conditional
// expression yields the member itself, so the assignment goes to one of the two and leaves the
// other as it was.
void TPrGainLossRecord::SetExp(bool bRobot, int iExp)
{
    (bRobot ? m_iRobotExp : m_iExp) = iExp;
}

// The texts stay on this side: TPrMsgNotifyItemRecord::Fields neither sends them nor clears them
// on reading. They pile up until ClearTexts is called.
void TPrGainLossRecord::AddText(const GUtString& sText)
{
    m_lstTexts.push_back(sText);
}

void TPrGainLossRecord::ClearTexts()
{
    m_lstTexts.clear();
}

template <class A>
void TPrMsgNotifyItemRecord::Fields(A& a)
{
    TPrGainLossRecord& r = m_Record;
    // Needed because the two lambdas below add to the maps: if an item stood at 5 and the new
    // message brought 3, a map that was not emptied would show 8. The money and experience fields
    // are simply overwritten.
    ClearOnRead(a, r.m_mapLostItems, r.m_mapGotItems);
    a.Int(r.m_iLostMoney, 32);
    ItemMap(a, r.m_mapLostItems, "TPrMsgNotifyItemRecord",
            [&r](uint32_t uItemNo, int iCount) { r.AddLostItem(uItemNo, iCount); });
    a.Int(r.m_iGotMoney, 32);
    a.Int(r.m_iExp, 32);
    a.Int(r.m_iRobotExp, 32);
    ItemMap(a, r.m_mapGotItems, "TPrMsgNotifyItemRecord",
            [&r](uint32_t uItemNo, int iCount) { r.AddGotItem(uItemNo, iCount); });
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgNotifyItemRecord, TRUE)

template <class A>
void TPrMsgOldPlayerDataList::Fields(A& a)
{
    a.Int(m_iOID, 25);
    // A reader starts from 0 so that the count of an earlier message cannot drive the loop.
    // Writing starts from the stored count.
    int iCount = A::kReading ? 0 : m_iCount;
    a.Int(iCount, kCountBits);
    // Entries past the tenth are read into spares and dropped.
    const int iEntries = (A::kReading || iCount < kMaxEntries) ? iCount : (int)kMaxEntries;
    for (int i = 0; i < iEntries && a.Good(); ++i)
    {
        const bool bKept = i < kMaxEntries;
        // The arrays are touched only for kept indexes; past them the locals start from empty
        // values. A writer sends from these locals, and a reader receives into them first.
        int iOID = bKept ? m_aiOID[i] : 0, iLevel = bKept ? m_aiLevel[i] : 0, iJob = bKept ? m_aiJob[i] : 0;
        GUtString sName = bKept ? m_asName[i] : GUtString();
        a.Int(iOID, 25);
        a.Str(sName);
        a.Int(iLevel, 8);
        a.Int(iJob, kJobBits);
        // A cut entry leaves the kept one as it was.
        if (a.Good() && bKept)
        {
            // A writer passes through here as well and just stores back the values it has sent.
            m_aiOID[i] = iOID;
            m_asName[i] = sName;
            m_aiLevel[i] = iLevel;
            m_aiJob[i] = iJob;
        }
    }
    if constexpr (A::kReading)
    {
        if (iCount > kMaxEntries)
            debug_out << "TPrMsgOldPlayerDataList: " << iCount << " entries, the first " << (int)kMaxEntries
                      << " kept\n";
        // With 12 entries in the message and room for 10, the loop reads all 12, so that the
        // stream ends up behind the last one, the arrays take the first 10, and m_iCount becomes
        // 10. It is therefore always a valid bound for the arrays after a read.
        m_iCount = iCount < kMaxEntries ? iCount : (int)kMaxEntries;
    }
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgOldPlayerDataList, TRUE)

template <class T, int ID>
template <class A>
void TPrMsgRecastTimeT<T, ID>::Fields(A& a)
{
    ClearOnRead(a, m_mapRecast);
    // The sizes are compared as size_t before the cast, so a very large map cannot turn into a
    // negative count. A reader has just emptied the map and passes 0, which Count then replaces.
    const int iCount = m_mapRecast.size() < (size_t)kMaxEntries ? (int)m_mapRecast.size() : (int)kMaxEntries;
    using E = std::pair<int, std::pair<float, float>>;
    // An entry is one integer and two floats. The cap passed on is the one that limits the writer
    // above, so a list this code has written stays within what it accepts when reading.
    CountedList<E>(a, m_mapRecast, iCount, 3 * TypedBits(32), kMaxEntries, "TPrMsgRecastTime",
                   [&a](E& e)
                   {
                       a.Int(e.first, 32);
                       a.Float(e.second.first);
                       a.Float(e.second.second);
                   });
}

template <class T, int ID> void TPrMsgRecastTimeT<T, ID>::SerializeTo(GUtStream* p)
{
    // FALSE here and in SerializeFrom must stay the same, and it goes with the TypedBits sizes
    // used in Fields.
    TCtWriteFields(*this, p, FALSE);
}

template <class T, int ID> BOOL TPrMsgRecastTimeT<T, ID>::SerializeFrom(GUtStream* p)
{
    return TCtReadFields(*this, p, FALSE);
}

// The member templates are defined in this source file, so other files cannot instantiate them.
// These two lines generate the code for both messages; another message built on TPrMsgRecastTimeT
// needs its own line, or it will not link.
template class TPrMsgRecastTimeT<TPrMsgSubLoadSkillRecastTime, 11445>;
template class TPrMsgRecastTimeT<TPrMsgSubLoadItemRecastTime, 11446>;

// The number of robot forms in the common data serves as the cap of TPrMsgOpenChangeFormUI, for
// writing and reading alike. Without that data the cap is 0, so the table has to be loaded before
// such a message is handled.
int TPrMsgOpenChangeFormUI::MaxForms()
{
    if (!g_pCommonData || !g_pCommonData->GetRobotFormTable())
        return 0;
    return g_pCommonData->GetRobotFormTable()->Size();
}

template <class A>
void TPrMsgOpenChangeFormUI::Fields(A& a)
{
    ClearOnRead(a, m_mapForm);
    const int iMax = MaxForms();
    // With 5 forms in the table and 7 entries in the map, the 5 lowest keys are sent. When
    // MaxForms gives 0 the list goes out empty.
    const int iCount = m_mapForm.size() < (size_t)iMax ? (int)m_mapForm.size() : iMax;
    using E = std::pair<int, std::pair<int, float>>;
    CountedList<E>(a, m_mapForm, iCount, 3 * TypedBits(32), iMax, "TPrMsgOpenChangeFormUI",
                   [&a](E& e)
                   {
                       a.Int(e.first, 32);
                       a.Int(e.second.first, 32);
                       a.Float(e.second.second);
                   });
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgOpenChangeFormUI, FALSE)

template <class A>
void TPrMsgPlayerPosFace::Fields(A& a)
{
    a.Int(m_iOID, 25);
    a.Int(m_iSpaceID, 8);
    a.Flag(m_bStateFlag);
    // The two places are optional independently of each other. One that is absent costs only its
    // flag; one that is present adds 16 + 16 + 14 + 4 = 50 bits of values besides the framing. The
    // position of the second flag thus depends on the first.
    Place(a, m_bHasPos, m_vPos, m_iDir);
    Place(a, m_bHasPetPos, m_vPetPos, m_iPetDir);
}

TCT_MSG_FIELDS_SERIALIZE(TPrMsgPlayerPosFace, FALSE)

void TPrRegisterPlayerMsgs(GUtSerializableFactory& factory)
{
    // Each entry is allocated here and handed over, and no pointer to it is kept. Requests such as
    // TPrMsgAskDeposit have no entry, while the matching TPrMsgDepositResult does. A new message
    // that is to be created from incoming data needs a line in this list besides its Fields.
    factory.Register(new GUtSerialFactEntryT<TPrMsgSystemErrorMsg>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgCreatePlayer>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgBatchCreateCreature>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgBatchDeleteCreature>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgDeletePlayer>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgReviveResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgBecomeRobot>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgBecomeHuman>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgSendLoginCodeRslt>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgChangeRgnRsltStep1>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgChangeRgnRsltStep2>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgWearEquipmentResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgTakeOffEquipmentResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgShowEffect>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenRobotRoomUi>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgCallClientMediaPlayer>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgFixRobotResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgNotifyItemRecord>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgBanPlayerInfo>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOldPlayerDataList>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenResetAttrUi>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgSetFightingParams>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgAddEffect>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgDelEffect>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgChatFilterData>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgSubLoadSkillRecastTime>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgSubLoadItemRecastTime>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenChangeFormUI>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgResultChangeForm>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenOptionUI>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgResultSetLimitOverSkill>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenFormatting>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgResultFormatting>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenMoneyBank>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgDepositResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgWithdrawResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgRefleshLoginBonusResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgAskLoginBonusResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgReceiveLoginBonusResult>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgOpenSynthesis>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgResultSynthesis>);
    factory.Register(new GUtSerialFactEntryT<TPrMsgPlayerPosFace>);
}
