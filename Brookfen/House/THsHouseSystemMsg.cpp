/*
 * Holds the longer field lists of the house messages, the registration of the inbound ones and the
 * check before a request is sent. One Fields body serves both directions: a writer sends the
 * members out, a reader fills them, and kReading marks the steps that only one side takes. The
 * order and width of the calls are therefore the wire format. Lists go through TCtList with a
 * count width, a minimum size per entry and a maximum; the inside message checks its two counts
 * itself. The bodies are templates, so they are instantiated here for both archives.
 */
#include "Brookfen/House/THsHouseSystemMsg.h"

#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtMsgFits.h"
#include "KLib/Utility/GUtSerializable.h"

namespace
{
// The largest count a field of that width can carry: 5 bits give 31, 10 bits give 1023. From 31
// bits on the answer is the largest int, because shifting 1 that far would overflow.
int MaxOfBits(int iBits)
{
    return iBits >= 31 ? 0x7FFFFFFF : (1 << iBits) - 1;
}

// A list of records, each read into a fresh record.
template <class A, class R>
void Records(A& a, std::vector<R>& v, int iCountBits, int iMinBits, int iMax, const char* pName)
{
    // iMinBits must be a true lower bound for one record: the count is checked against it, and too
    // high a value would refuse good lists.
    TCtList(a, v, iCountBits, iMinBits, iMax, pName, [](A& a, R& record) { record.Fields(a); });
}
} // namespace

template <class A> void THsHouseItemRecord::Fields(A& a)
{
    // Both sides walk these calls in step, so a moved or resized field shifts everything read
    // after it. Adding one also changes kMinBits, and with it the list checks in the house and
    // inside messages.
    a.Int(iItemTypeID, 16);
    a.Int(iRefine, 4);
    a.Int(iPosX, 10);
    a.Int(iPosY, 10);
    a.Int(iPosZ, 10);
    a.Int(iDirection, 2);
    a.Int(m_iItemIndex, 12);
    a.Int(m_iPlacerID, 25);
    a.Int(m_iPlacerAccount, 32);
    a.Int(m_iUseRightLevel, 4);
    a.Int(m_iState, 5);
    a.Int(m_iUseState, 3);
    a.Int(m_iPrice, 32);
    a.Int(m_iEnduring, 16);
    a.Int(m_iUsageRights, 1);
    a.Str(m_sMakerName);
    // Random values and options vary in length and sit before the last four fields, so those have
    // no fixed position in the record.
    if (a.Good())
        m_RandValue.Fields(a);
    m_OptionList.Fields(a);
    a.Int(SlotNum, 2);
    a.Int(OptionLv, 4);
    a.Int(m_iOptionExp, 32);
    a.Int(m_iLimitBreakCount, 4);
}

template <class A> void THsHouseRecord::Fields(A& a)
{
    a.Int(StyleType, 7);
    a.Int(m_iHouseIndex, 10);
    a.Int(m_iOwnerID, 25);
    a.Int(m_iOwnerAccount, 32);
    a.Str(m_sOwnerName);
    a.Str(m_sHouseName);
    a.Int(m_iHouseState, 2);
    a.Int(OutSpace, 32);
    a.Int(LimitTime, 32);
    a.Int(m_iGrowthLevel, 8);
    a.Int(m_ColorType, 8);
    // A list inside a list: each house brings its own 12-bit item count, and that count is checked
    // again here, because the outer check only assumed houses without items.
    Records(a, m_vItems, 12, THsHouseItemRecord::kMinBits, kMaxItems, "THsHouseRecord items");
}

// ---- replies and notices ---------------------------------------------------------------------------

template <class A> void THsHouseInitFields::Fields(A& a)
{
    Records(a, m_vHouses, 10, THsHouseRecord::kMinBits, MaxOfBits(10), "THsMsgHouseInit");
}

template <class A> void THsHouseCountInitFields::Fields(A& a)
{
    Records(a, m_vRecords, 10, THsHouseCountRecord::kBits, MaxOfBits(10), "THsMsgHouseCountInit");
}

template <class A> void THsHouseInsideInitFields::Fields(A& a)
{
    a.Int(m_iHouseIndex, 10);
    a.Int(m_iInsideSpace, 32);
    // Sent one higher so that -1, no music, fits an unsigned field: -1 goes out as 0 and 5 as 6.
    // When reading, these three locals are overwritten by the stream.
    int iMusic = m_iMusic + 1;
    int iItems = (int)m_vItems.size();
    int iMembers = (int)m_vMembers.size();
    a.Int(iMusic, 10);
    // Both counts come before both lists.
    a.Int(iItems, 12);
    a.Int(iMembers, 12);
    if constexpr (A::kReading)
    {
        if (!a.Good())
            return;
        // The bias is taken off only after the counts were read too, so a cut message never turns
        // a leftover value into a music number.
        m_iMusic = iMusic - 1;
        // Both lists must fit what is left together.
        const int iLeft = a.BitsLeft();
        // Ten items and three members need at least 10 * 239 + 3 * 32 = 2486 bits; with 2485 left
        // the message fails before any entry is read. Checking each list alone would let two lists
        // pass that do not fit together.
        if (iLeft >= 0 &&
            (int64_t)iItems * THsHouseItemRecord::kMinBits + (int64_t)iMembers * 32 > (int64_t)iLeft)
        {
            debug_out << "Error, THsMsgHouseInsideInit list counts " << iItems << " and " << iMembers
                      << " exceed their data\n";
            a.Fail();
            return;
        }
    }
    // The entries follow in the same order as their counts, items first, with the counts already
    // checked above.
    TCtEntries(a, m_vItems, iItems, [](A& a, THsHouseItemRecord& item) { item.Fields(a); });
    TCtEntries(a, m_vMembers, iMembers, [](auto& a, int& iID) { a.Int(iID, 32); });
}

template <class A> void THsELightSysFields::Fields(A& a)
{
    a.Int(m_iHouseIndex, 10);
    // The count takes 32 bits, so the field width sets no useful limit; the 192 bits each point
    // needs do.
    Records(a, m_vPoints, 32, THsELightPoint::kBits, 0x7FFFFFFF, "THsMsgHouseELightSys");
}

template <class A> void THsViceOwnerListFields::Fields(A& a)
{
    a.Int(m_iHouseIndex, 10);
    Records(a, m_vViceOwners, 5, THsViceOwnerEntry::kMinBits, MaxOfBits(5), "THsMsgSendViceOwnerList");
}

template <class A> void THsFriendListFields::Fields(A& a)
{
    a.Int(m_iHouseIndex, 10);
    a.Int(m_iValue, 4);
    // The friends as (player id, name) pairs in id order.
    std::vector<std::pair<int, GUtString>> v;
    // A map's keys are const and cannot be read into, so the pairs travel through a vector.
    // Writing fills it from the map here; reading starts with it empty.
    if constexpr (!A::kReading)
        v.assign(m_mapFriends.begin(), m_mapFriends.end());
    TCtList(a, v, 6, 25 + kHsTextMinBits, MaxOfBits(6), "THsMsgSendFriendList",
            [](A& a, std::pair<int, GUtString>& f)
            {
                a.Int(f.first, 25);
                a.Str(f.second);
            });
    if constexpr (A::kReading)
        for (const auto& f : v)
            m_mapFriends[f.first] = f.second; // a repeated id keeps the later name
}

template <class A> void THsSelfFriendInfoFields::Fields(A& a)
{
    // Each house is a bare 10-bit index, so the smallest entry is also the only size.
    TCtList(a, m_lHouses, 11, 10, MaxOfBits(11), "THsMsgSelfFriendInfo",
            [](auto& a, int& iHouse) { a.Int(iHouse, 10); });
}

template <class A> void THsBroadCastBoardFields::Fields(A& a)
{
    // Exactly five lines travel; missing ones go out empty.
    for (int i = 0; i < kLines && a.Good(); ++i)
    {
        // No count is sent, so the reader depends on the fixed number. With two lines set, the
        // writer sends those two and three empty ones; a sixth line would not be sent.
        GUtString sLine;
        if constexpr (!A::kReading)
            if (i < (int)m_vLines.size())
                sLine = m_vLines[i];
        a.Str(sLine);
        if constexpr (A::kReading)
            if (a.Good())
                m_vLines.push_back(sLine);
    }
}

// ---- requests ---------------------------------------------------------------------------------------

template <class A> void THsCloseBroadCastFields::Fields(A& a)
{
    Records(a, m_vLines, 3, 3 + kHsTextMinBits, kMaxLines, "THsMsgAskCloseBroadCastEditor");
}

template <class A> void THsBackgroundKey::Fields(A& a)
{
    // Split through unsigned values so that a negative key keeps its bits: -1 becomes two halves
    // of 0xFFFFFFFF.
    const uint64_t u = (uint64_t)m_llKey;
    int iHigh = (int)(uint32_t)(u >> 32);
    int iLow = (int)(uint32_t)u;
    a.Int(iHigh, 32);
    a.Int(iLow, 32);
    if constexpr (A::kReading)
        if (a.Good())
            m_llKey = (int64_t)(((uint64_t)(uint32_t)iHigh << 32) | (uint32_t)iLow);
}

// ---- item use, prices, sale log, background items, time limit, lock, growth -----------------------

template <class A> void THsItemLogFields::Fields(A& a)
{
    a.Int(m_iHouseIndex, 10);
    a.Int(m_iHouseMoney, 32);
    a.Int(m_iPage, 1);
    Records(a, m_vEntries, 7, THsItemLogEntry::kMinBits, kMaxEntries, "THsMsgItemLogRes");
}

template <class A> void THsRgnListFields::Fields(A& a)
{
    // A 4-bit count names at most the fifteen regions there is room for.
    int iCount = m_iCount < 0 ? 0 : (m_iCount > kMaxRegions ? kMaxRegions : m_iCount);
    // On writing, a count of 20 goes out as 15 and -3 as 0, so the loop below stays inside the
    // array. On reading, four bits cannot exceed 15 either.
    a.Int(iCount, 4);
    if (!a.Good())
        return;
    for (int i = 0; i < iCount && a.Good(); ++i)
        a.Int(m_aRegion[i], 8);
    // The reader works on the local count, so the member is set only here.
    if constexpr (A::kReading)
        m_iCount = iCount;
}

template <class A> void THsBackgroundItemsFields::Fields(A& a)
{
    a.Int(m_iHouseIndex, 32);
    // No room is reserved for the announced count: it is checked against the bits first.
    TCtList(a, mBackgroundItems, 32, TIsItemRecord::kMinBits, 0x7FFFFFFF, "THsMsgBackgroundItems",
            [](A& a, CHouseBackgroundItem& item) { item.GetRecord().Fields(a, FALSE); }); // the short form
}

template <class A> void THsSpecialFurnitureResFields::Fields(A& a)
{
    // The two 16-bit fields go out as their low 16 bits; the durability comes back signed.
    int iSpare = (int)(uint16_t)m_iSpare;
    int iEnduring = (int)(uint16_t)m_sEnduring;
    a.Int(iSpare, 16);
    a.Int(iEnduring, 16);
    if constexpr (A::kReading)
        if (a.Good())
        {
            m_iSpare = iSpare;
            m_sEnduring = (int16_t)(uint16_t)iEnduring;
        }
    a.Int(m_iResult, 32);
    a.Int(m_iHouseIndex, 32);
    a.Int(m_iItemIndex, 32);
    a.Int(m_iInside, 32);
}

// The message classes in the header use these Fields from other source files, so both versions
// must exist here. A new struct whose Fields body stands in this file needs a line below, or its
// users fail to link.
#define THS_BOTH_ARCHIVES(T)                                                                                 \
    template void T::Fields(TCtFieldWriter&);                                                                \
    template void T::Fields(TCtFieldReader&);
THS_BOTH_ARCHIVES(THsHouseItemRecord)
THS_BOTH_ARCHIVES(THsHouseRecord)
THS_BOTH_ARCHIVES(THsHouseInitFields)
THS_BOTH_ARCHIVES(THsHouseCountInitFields)
THS_BOTH_ARCHIVES(THsHouseInsideInitFields)
THS_BOTH_ARCHIVES(THsELightSysFields)
THS_BOTH_ARCHIVES(THsViceOwnerListFields)
THS_BOTH_ARCHIVES(THsFriendListFields)
THS_BOTH_ARCHIVES(THsSelfFriendInfoFields)
THS_BOTH_ARCHIVES(THsBroadCastBoardFields)
THS_BOTH_ARCHIVES(THsCloseBroadCastFields)
THS_BOTH_ARCHIVES(THsBackgroundKey)
THS_BOTH_ARCHIVES(THsItemLogFields)
THS_BOTH_ARCHIVES(THsRgnListFields)
THS_BOTH_ARCHIVES(THsBackgroundItemsFields)
THS_BOTH_ARCHIVES(THsSpecialFurnitureResFields)
#undef THS_BOTH_ARCHIVES

namespace
{
template <class M> void Add(GUtSerializableFactory& f)
{
    // One prototype entry per message type. The entry is passed on as a raw pointer and not kept
    // here.
    f.Register(new GUtSerialFactEntryT<M>);
}
} // namespace

// Only what the client receives belongs here. THsMsgAskAddItem shares id 11554 with THsMsgAddItem
// and is a request, so it is not registered.
void THsRegisterHouseReplies(GUtSerializableFactory& f)
{
    Add<THsMsgAskEnterHouseRes>(f);
    Add<THsMsgExitHouse>(f);
    Add<THsMsgHouseInit>(f);
    Add<THsMsgHouseCountInit>(f);
    Add<THsMsgHouseInsideInit>(f);
    Add<THsMsgNotifyPlayerEnter>(f);
    Add<THsMsgNotifyPlayerLeave>(f);
    Add<THsMsgNewHouse>(f);
    Add<THsMsgDeleteHouse>(f);
    Add<THsMsgHouseStateChange>(f);
    Add<THsMsgHouseDoorLock>(f);
    Add<THsMsgHouseELightSys>(f);
    Add<THsMsgNotifyHouseItemStateChange>(f);
    Add<THsMsgReplyEnterItemEditMode>(f);
    Add<THsMsgReplyLockItem>(f);
    Add<THsMsgReplyConfirmItemDirHeight>(f);
    Add<THsMsgReplyConfirmItemPos>(f);
    Add<THsMsgItemPosUpdate>(f);
    Add<THsMsgItemDirHeightUpdate>(f);
    Add<THsMsgAddItem>(f);
    Add<THsMsgNotifyLeaveHouseEditMode>(f);
    Add<THsMsgDelItem>(f);
    Add<THsMsgSystemInfo>(f);
    Add<THsMsgAskBuyHouseLockRes>(f);
    Add<THsMsgNotifyOwnerLoseHouse>(f);
    Add<THsMsgNotifyHouseOwnerChange>(f);
    Add<THsMsgNotifyInsertViceOwner>(f);
    Add<THsMsgSendViceOwnerList>(f);
    Add<THsMsgNotifyDelViceOwner>(f);
    Add<THsMsgNotifyAddFriend>(f);
    Add<THsMsgNotifyDelFriend>(f);
    Add<THsMsgSendFriendList>(f);
    Add<THsMsgSelfFriendInfo>(f);
    Add<THsMsgNotifyChangeHouseStyle>(f);
    Add<THsMsgNotifyChangeHouseName>(f);
    Add<THsMsgBackGroundMusicChange>(f);
    Add<THsMsgNotifyOpenHouseContainer>(f);
    Add<THsMsgOpenBroadCastEditor>(f);
    Add<THsMsgMessageStr>(f);
}

// ---- requests ---------------------------------------------------------------------------------------

BOOL THsRequestFits(GUtMsg& msg)
{
    // The test works on the whole message, so the log names the message id and not the field that
    // was too large.
    if (!GUtMsgFitsMaxSize(msg))
    {
        debug_out.DisplayMsg(1, 2, "HOUSE", "THsSendRequest msg %d refused, a field does not fit",
                             msg.GetTypeID());
        return FALSE;
    }
    return TRUE;
}

BOOL THsSendRequest(GDsStub* pStub, GUtMsg& msg)
{
    // The fit test comes first, so an oversized request is logged even when there is no stub.
    // FALSE can mean a bad field, no stub or a failed send.
    if (!THsRequestFits(msg) || !pStub)
        return FALSE;
    return pStub->SendMsg(&msg, TRUE);
}

void THsRegisterHouseNotices(GUtSerializableFactory& f)
{
    Add<THsMsgItemUseStateUpdate>(f);
    Add<THsMsgItemUseStateUpdateFail>(f);
    Add<THsMsgQueryRemainChargeTimeRes>(f);
    Add<THsMsgHouseItemInfo>(f);
    Add<THsMsgNotifyBuyItem>(f);
    Add<THsMsgNotifyUseItemCharge>(f);
    Add<THsMsgItemLogRes>(f);
    Add<THsMsgGetMoneyNotify>(f);
    Add<THsMsgNotifyInviteViceOwner>(f);
    Add<THsMsgQueryItemStackRes>(f);
    Add<THsMsgOpenHouseRgnListUi>(f);
    Add<THsMsgInitializeBackgroundItems>(f);
    Add<THsMsgLockBackgroundItem>(f);
    Add<THsMsgUnlockBackgroundItem>(f);
    Add<THsMsgAddBackgroundItem>(f);
    Add<THsMsgRemoveBackgroundItem>(f);
    Add<THsMsgHouseLimitTimeNotice>(f);
    Add<THsMsgAskUpdateHouseResult>(f);
    Add<THsMsgLockGetResult>(f);
    Add<THsMsgLockSetResult>(f);
    Add<THsMsgResultHouseGrowthLvUp>(f);
    Add<THsMsgResultUseSpecialFurniture>(f);
    Add<THsMsgResultChangeUsageRights>(f);
}

void THsRegisterHouseMessages(GUtSerializableFactory& f)
{
    THsRegisterHouseReplies(f);
    THsRegisterHouseNotices(f);
}
