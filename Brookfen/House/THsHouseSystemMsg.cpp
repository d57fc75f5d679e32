#include "Brookfen/House/THsHouseSystemMsg.h"

#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtMsgFits.h"
#include "KLib/Utility/GUtSerializable.h"

namespace
{
// A list of records: emptied first, the count checked against the bits left, each entry read into a
// fresh record and kept only when it was read whole.
template <class R>
void ReadRecords(TCtFieldReader& r, std::vector<R>& v, int iCountBits, int iMax, const char* pName)
{
    v.clear();
    int iCount = 0;
    if (!r.Good() || !r.Count(iCount, iCountBits, R::kMinBits, iMax, pName))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        R record;
        record.Read(r);
        if (r.Good())
            v.push_back(std::move(record));
    }
}

template <class R> void WriteRecords(TCtFieldWriter& w, const std::vector<R>& v, int iCountBits)
{
    w.Int((int)v.size(), iCountBits);
    for (const R& record : v)
        record.Write(w);
}

int MaxOfBits(int iBits)
{
    return iBits >= 31 ? 0x7FFFFFFF : (1 << iBits) - 1;
}
} // namespace

void THsWriteBiased(TCtFieldWriter& w, int iValue)
{
    // Out of -2048..63487 the sum does not fit and the stream reports it.
    w.Int(iValue + kHsBiasedResultOffset, 16);
}

void THsReadBiased(TCtFieldReader& r, int& iValue)
{
    int iRaw = 0;
    r.Int(iRaw, 16);
    if (r.Good())
        iValue = iRaw - kHsBiasedResultOffset;
}

void THsItemKey::Write(TCtFieldWriter& w) const
{
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iInside, 1);
    w.Int(m_iItemIndex, 12);
}

void THsItemKey::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iInside, 1);
    r.Int(m_iItemIndex, 12);
}

void THsHouseItemRecord::Write(TCtFieldWriter& w) const
{
    w.Int(iItemTypeID, 16);
    w.Int(iRefine, 4);
    w.Int(iPosX, 10);
    w.Int(iPosY, 10);
    w.Int(iPosZ, 10);
    w.Int(iDirection, 2);
    w.Int(m_iItemIndex, 12);
    w.Int(m_iPlacerID, 25);
    w.Int(m_iPlacerAccount, 32);
    w.Int(m_iUseRightLevel, 4);
    w.Int(m_iState, 5);
    w.Int(m_iUseState, 3);
    w.Int(m_iPrice, 32);
    w.Int(m_iEnduring, 16);
    w.Int(m_iUsageRights, 1);
    w.Str(m_sMakerName);
    m_RandValue.Write(w);
    m_OptionList.Write(w);
    w.Int(SlotNum, 2);
    w.Int(OptionLv, 4);
    w.Int(m_iOptionExp, 32);
    w.Int(m_iLimitBreakCount, 4);
}

void THsHouseItemRecord::Read(TCtFieldReader& r)
{
    r.Int(iItemTypeID, 16);
    r.Int(iRefine, 4);
    r.Int(iPosX, 10);
    r.Int(iPosY, 10);
    r.Int(iPosZ, 10);
    r.Int(iDirection, 2);
    r.Int(m_iItemIndex, 12);
    r.Int(m_iPlacerID, 25);
    r.Int(m_iPlacerAccount, 32);
    r.Int(m_iUseRightLevel, 4);
    r.Int(m_iState, 5);
    r.Int(m_iUseState, 3);
    r.Int(m_iPrice, 32);
    r.Int(m_iEnduring, 16);
    r.Int(m_iUsageRights, 1);
    r.Str(m_sMakerName);
    if (r.Good())
        m_RandValue.Read(r);
    if (r.Good())
        m_OptionList.Read(r);
    r.Int(SlotNum, 2);
    r.Int(OptionLv, 4);
    r.Int(m_iOptionExp, 32);
    r.Int(m_iLimitBreakCount, 4);
}

void THsHouseRecord::Write(TCtFieldWriter& w) const
{
    w.Int(StyleType, 7);
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iOwnerID, 25);
    w.Int(m_iOwnerAccount, 32);
    w.Str(m_sOwnerName);
    w.Str(m_sHouseName);
    w.Int(m_iHouseState, 2);
    w.Int(OutSpace, 32);
    w.Int(LimitTime, 32);
    w.Int(m_iGrowthLevel, 8);
    w.Int(m_ColorType, 8);
    WriteRecords(w, m_vItems, 12);
}

void THsHouseRecord::Read(TCtFieldReader& r)
{
    r.Int(StyleType, 7);
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iOwnerID, 25);
    r.Int(m_iOwnerAccount, 32);
    r.Str(m_sOwnerName);
    r.Str(m_sHouseName);
    r.Int(m_iHouseState, 2);
    r.Int(OutSpace, 32);
    r.Int(LimitTime, 32);
    r.Int(m_iGrowthLevel, 8);
    r.Int(m_ColorType, 8);
    ReadRecords(r, m_vItems, 12, kMaxItems, "THsHouseRecord items");
}

void THsELightPoint::Write(TCtFieldWriter& w) const
{
    w.Float(m_vColor[0]);
    w.Float(m_vColor[1]);
    w.Float(m_vColor[2]);
    w.Int(m_iFade, 32);
    w.Float(m_fFadeTime);
    w.Float(m_fPlayTime);
}

void THsELightPoint::Read(TCtFieldReader& r)
{
    r.Float(m_vColor[0]);
    r.Float(m_vColor[1]);
    r.Float(m_vColor[2]);
    r.Int(m_iFade, 32);
    r.Float(m_fFadeTime);
    r.Float(m_fPlayTime);
}

// ---- replies and notices ---------------------------------------------------------------------------

void THsAskEnterHouseResFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iResult, 32);
    w.Int(m_iHouseIndex, 32);
}

void THsAskEnterHouseResFields::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 32);
    r.Int(m_iHouseIndex, 32);
}

void THsHouseInitFields::Write(TCtFieldWriter& w)
{
    WriteRecords(w, m_vHouses, 10);
}

void THsHouseInitFields::Read(TCtFieldReader& r)
{
    ReadRecords(r, m_vHouses, 10, MaxOfBits(10), "THsMsgHouseInit");
}

void THsHouseCountInitFields::Write(TCtFieldWriter& w)
{
    w.Int((int)m_vRecords.size(), 10);
    for (const THsHouseCountRecord& c : m_vRecords)
    {
        w.Int(c.m_iHouseIndex, 10);
        w.Int(c.m_iDayCount, 14);
        w.Int(c.m_iWeekCount, 16);
    }
}

void THsHouseCountInitFields::Read(TCtFieldReader& r)
{
    m_vRecords.clear();
    int iCount = 0;
    if (!r.Count(iCount, 10, THsHouseCountRecord::kBits, MaxOfBits(10), "THsMsgHouseCountInit"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        THsHouseCountRecord c;
        r.Int(c.m_iHouseIndex, 10);
        r.Int(c.m_iDayCount, 14);
        r.Int(c.m_iWeekCount, 16);
        if (r.Good())
            m_vRecords.push_back(c);
    }
}

void THsHouseInsideInitFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iInsideSpace, 32);
    w.Int(m_iMusic + 1, 10);
    w.Int((int)m_vItems.size(), 12);
    w.Int((int)m_vMembers.size(), 12);
    for (const THsHouseItemRecord& item : m_vItems)
        item.Write(w);
    for (int i : m_vMembers)
        w.Int(i, 32);
}

void THsHouseInsideInitFields::Read(TCtFieldReader& r)
{
    m_vItems.clear();
    m_vMembers.clear();
    int iMusic = 0;
    int iItems = 0;
    int iMembers = 0;
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iInsideSpace, 32);
    r.Int(iMusic, 10);
    r.Int(iItems, 12);
    r.Int(iMembers, 12);
    if (!r.Good())
        return;
    m_iMusic = iMusic - 1;
    // Both lists must fit what is left together.
    const int iLeft = r.BitsLeft();
    if (iLeft >= 0 &&
        (int64_t)iItems * THsHouseItemRecord::kMinBits + (int64_t)iMembers * 32 > (int64_t)iLeft)
    {
        debug_out << "Error, THsMsgHouseInsideInit list counts " << iItems << " and " << iMembers
                  << " exceed their data\n";
        r.Fail();
        return;
    }
    for (int i = 0; i < iItems && r.Good(); ++i)
    {
        THsHouseItemRecord item;
        item.Read(r);
        if (r.Good())
            m_vItems.push_back(std::move(item));
    }
    for (int i = 0; i < iMembers && r.Good(); ++i)
    {
        int iID = 0;
        r.Int(iID, 32);
        if (r.Good())
            m_vMembers.push_back(iID);
    }
}

void THsPlayerIDFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iPlayerID, 25);
}

void THsPlayerIDFields::Read(TCtFieldReader& r)
{
    r.Int(m_iPlayerID, 25);
}

void THsNewHouseFields::Write(TCtFieldWriter& w)
{
    w.Int(StyleType, 7);
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iOwnerID, 25);
    w.Int(m_iOwnerAccount, 32);
    w.Str(m_sOwnerName);
    w.Int(OutSpace, 32);
    w.Int(LimitTime, 32);
    w.Int(m_iGrowthLevel, 8);
    w.Int(m_ColorType, 8);
}

void THsNewHouseFields::Read(TCtFieldReader& r)
{
    r.Int(StyleType, 7);
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iOwnerID, 25);
    r.Int(m_iOwnerAccount, 32);
    r.Str(m_sOwnerName);
    r.Int(OutSpace, 32);
    r.Int(LimitTime, 32);
    r.Int(m_iGrowthLevel, 8);
    r.Int(m_ColorType, 8);
}

void THsHouseIndexFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
}

void THsHouseIndexFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
}

void THsHouseStateChangeFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iHouseState, 2);
}

void THsHouseStateChangeFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iHouseState, 2);
}

void THsFlagFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iFlag, 1);
}

void THsFlagFields::Read(TCtFieldReader& r)
{
    r.Int(m_iFlag, 1);
}

void THsELightSysFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int((int)m_vPoints.size(), 32);
    for (const THsELightPoint& p : m_vPoints)
        p.Write(w);
}

void THsELightSysFields::Read(TCtFieldReader& r)
{
    m_vPoints.clear();
    r.Int(m_iHouseIndex, 10);
    int iCount = 0;
    if (!r.Good() || !r.Count(iCount, 32, THsELightPoint::kBits, 0x7FFFFFFF, "THsMsgHouseELightSys"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        THsELightPoint p;
        p.Read(r);
        if (r.Good())
            m_vPoints.push_back(p);
    }
}

void THsItemStateChangeFields::Write(TCtFieldWriter& w)
{
    m_Key.Write(w);
    w.Int(m_iState, 5);
}

void THsItemStateChangeFields::Read(TCtFieldReader& r)
{
    m_Key.Read(r);
    r.Int(m_iState, 5);
}

void THsBiasedResultFields::Write(TCtFieldWriter& w)
{
    THsWriteBiased(w, m_iResult);
}

void THsBiasedResultFields::Read(TCtFieldReader& r)
{
    THsReadBiased(r, m_iResult);
}

void THsItemPosUpdateFields::Write(TCtFieldWriter& w)
{
    m_Key.Write(w);
    w.Int(m_iPosX, 10);
    w.Int(m_iPosY, 10);
    w.Int(m_iHeight, 5);
    w.Int(m_iDirection, 2);
}

void THsItemPosUpdateFields::Read(TCtFieldReader& r)
{
    m_Key.Read(r);
    r.Int(m_iPosX, 10);
    r.Int(m_iPosY, 10);
    r.Int(m_iHeight, 5);
    r.Int(m_iDirection, 2);
}

void THsItemDirHeightUpdateFields::Write(TCtFieldWriter& w)
{
    m_Key.Write(w);
    w.Int(m_iDirection, 2);
    w.Int(m_iHeight, 5);
    w.Int(m_iUseRightLevel, 4);
}

void THsItemDirHeightUpdateFields::Read(TCtFieldReader& r)
{
    m_Key.Read(r);
    r.Int(m_iDirection, 2);
    r.Int(m_iHeight, 5);
    r.Int(m_iUseRightLevel, 4);
}

void THsAddItemFields::Write(TCtFieldWriter& w)
{
    m_Record.Write(w);
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iInside, 1);
}

void THsAddItemFields::Read(TCtFieldReader& r)
{
    m_Record.Read(r);
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iInside, 1);
}

void THsItemKeyFields::Write(TCtFieldWriter& w)
{
    m_Key.Write(w);
}

void THsItemKeyFields::Read(TCtFieldReader& r)
{
    m_Key.Read(r);
}

void THsSystemInfoFields::Write(TCtFieldWriter& w)
{
    w.Float(m_fKeepFeeRate);
}

void THsSystemInfoFields::Read(TCtFieldReader& r)
{
    r.Float(m_fKeepFeeRate);
}

void THsBuyHouseLockResFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iResult, 4);
}

void THsBuyHouseLockResFields::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 4);
}

void THsOwnerChangeFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iOwnerID, 25);
    w.Int(m_iOwnerAccount, 32);
    w.Str(m_sOwnerName);
}

void THsOwnerChangeFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iOwnerID, 25);
    r.Int(m_iOwnerAccount, 32);
    r.Str(m_sOwnerName);
}

namespace
{
void WriteViceOwner(TCtFieldWriter& w, const THsViceOwnerEntry& e)
{
    w.Int(e.m_iPlayerID, 25);
    w.Int(e.m_iAccount, 32);
    w.Str(e.m_sName);
}

void ReadViceOwner(TCtFieldReader& r, THsViceOwnerEntry& e)
{
    r.Int(e.m_iPlayerID, 25);
    r.Int(e.m_iAccount, 32);
    r.Str(e.m_sName);
}
} // namespace

void THsInsertViceOwnerFields::Write(TCtFieldWriter& w)
{
    WriteViceOwner(w, m_Entry);
}

void THsInsertViceOwnerFields::Read(TCtFieldReader& r)
{
    ReadViceOwner(r, m_Entry);
}

void THsViceOwnerListFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int((int)m_vViceOwners.size(), 5);
    for (const THsViceOwnerEntry& e : m_vViceOwners)
        WriteViceOwner(w, e);
}

void THsViceOwnerListFields::Read(TCtFieldReader& r)
{
    m_vViceOwners.clear();
    r.Int(m_iHouseIndex, 10);
    int iCount = 0;
    if (!r.Good() ||
        !r.Count(iCount, 5, THsViceOwnerEntry::kMinBits, MaxOfBits(5), "THsMsgSendViceOwnerList"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        THsViceOwnerEntry e;
        ReadViceOwner(r, e);
        if (r.Good())
            m_vViceOwners.push_back(e);
    }
}

void THsHousePlayerFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iPlayerID, 25);
}

void THsHousePlayerFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iPlayerID, 25);
}

void THsAddFriendFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iPlayerID, 25);
    w.Str(m_sName);
}

void THsAddFriendFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iPlayerID, 25);
    r.Str(m_sName);
}

void THsFriendListFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iValue, 4);
    w.Int((int)m_mapFriends.size(), 6);
    for (const auto& kv : m_mapFriends)
    {
        w.Int(kv.first, 25);
        w.Str(kv.second);
    }
}

void THsFriendListFields::Read(TCtFieldReader& r)
{
    m_mapFriends.clear();
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iValue, 4);
    int iCount = 0;
    if (!r.Good() || !r.Count(iCount, 6, 25 + kHsTextMinBits, MaxOfBits(6), "THsMsgSendFriendList"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        int iID = 0;
        GUtString sName;
        r.Int(iID, 25);
        r.Str(sName);
        if (r.Good())
            m_mapFriends[iID] = sName; // a repeated id keeps the later name
    }
}

void THsSelfFriendInfoFields::Write(TCtFieldWriter& w)
{
    w.Int((int)m_lHouses.size(), 11);
    for (int i : m_lHouses)
        w.Int(i, 10);
}

void THsSelfFriendInfoFields::Read(TCtFieldReader& r)
{
    m_lHouses.clear();
    int iCount = 0;
    if (!r.Count(iCount, 11, 10, MaxOfBits(11), "THsMsgSelfFriendInfo"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        int iHouse = 0;
        r.Int(iHouse, 10);
        if (r.Good())
            m_lHouses.push_back(iHouse);
    }
}

void THsChangeHouseStyleFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int(StyleType, 7);
    w.Int(m_ColorType, 8);
}

void THsChangeHouseStyleFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Int(StyleType, 7);
    r.Int(m_ColorType, 8);
}

void THsChangeHouseNameFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Str(m_sHouseName);
}

void THsChangeHouseNameFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Str(m_sHouseName);
}

void THsMusicChangeFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iMusic, 10);
}

void THsMusicChangeFields::Read(TCtFieldReader& r)
{
    r.Int(m_iMusic, 10);
}

void THsOpenContainerFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iContainerID, 32);
}

void THsOpenContainerFields::Read(TCtFieldReader& r)
{
    r.Int(m_iContainerID, 32);
}

void THsBroadCastBoardFields::Write(TCtFieldWriter& w)
{
    // Exactly five lines go out; missing ones are empty.
    for (int i = 0; i < kLines; ++i)
        w.Str(i < (int)m_vLines.size() ? m_vLines[i] : GUtString());
}

void THsBroadCastBoardFields::Read(TCtFieldReader& r)
{
    m_vLines.clear();
    for (int i = 0; i < kLines && r.Good(); ++i)
    {
        GUtString s;
        r.Str(s);
        if (r.Good())
            m_vLines.push_back(s);
    }
}

void THsMessageStrFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iStringID, 16);
    w.Int(m_iValue, 5);
}

void THsMessageStrFields::Read(TCtFieldReader& r)
{
    r.Int(m_iStringID, 16);
    r.Int(m_iValue, 5);
}

namespace
{
template <class M> void Add(GUtSerializableFactory& f)
{
    f.Register(new GUtSerialFactEntryT<M>);
}
} // namespace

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
    if (!THsRequestFits(msg) || !pStub)
        return FALSE;
    return pStub->SendMsg(&msg, TRUE);
}

void THsHouseIndex32Fields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 32);
}

void THsHouseIndex32Fields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 32);
}

void THsAskLockItemFields::Write(TCtFieldWriter& w)
{
    w.Int(m_Key.m_iHouseIndex, 10);
    w.Int(m_Key.m_iItemIndex, 12);
    w.Int(m_Key.m_iInside, 1);
}

void THsAskLockItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_Key.m_iHouseIndex, 10);
    r.Int(m_Key.m_iItemIndex, 12);
    r.Int(m_Key.m_iInside, 1);
}

void THsConfirmDirHeightFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHeight, 5);
    w.Int(m_iDirection, 2);
    w.Int(m_iUseRightLevel, 4);
    w.Int(m_iLastConfirm, 1);
}

void THsConfirmDirHeightFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHeight, 5);
    r.Int(m_iDirection, 2);
    r.Int(m_iUseRightLevel, 4);
    r.Int(m_iLastConfirm, 1);
}

void THsConfirmUseStateFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iUseState, 3);
    w.Int(m_iPrice, 32);
    w.Int(m_iUsageRights, 1);
}

void THsConfirmUseStateFields::Read(TCtFieldReader& r)
{
    r.Int(m_iUseState, 3);
    r.Int(m_iPrice, 32);
    r.Int(m_iUsageRights, 1);
}

void THsConfirmPosFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iPosX, 10);
    w.Int(m_iPosY, 10);
    w.Int(m_iHeight, 10);
    w.Int(m_iDirection, 2);
}

void THsConfirmPosFields::Read(TCtFieldReader& r)
{
    r.Int(m_iPosX, 10);
    r.Int(m_iPosY, 10);
    r.Int(m_iHeight, 10);
    r.Int(m_iDirection, 2);
}

void THsAskNextStateFields::Write(TCtFieldWriter& w)
{
    m_Key.Write(w);
    w.Int(m_iState, 5);
    w.Int(m_iValue, 32);
}

void THsAskNextStateFields::Read(TCtFieldReader& r)
{
    m_Key.Read(r);
    r.Int(m_iState, 5);
    r.Int(m_iValue, 32);
}

void THsAskBuyHouseLockFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iBuildAreaIndex, 10);
    w.Int(m_iConfirmed, 1);
}

void THsAskBuyHouseLockFields::Read(TCtFieldReader& r)
{
    r.Int(m_iBuildAreaIndex, 10);
    r.Int(m_iConfirmed, 1);
}

void THsAskAddItemFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iBackpackItem, 32);
    w.Int(m_iPosX, 10);
    w.Int(m_iPosY, 10);
    w.Int(m_iHeight, 5);
    w.Int(m_iDirection, 2);
    w.Int(m_iCount, 11);
}

void THsAskAddItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iBackpackItem, 32);
    r.Int(m_iPosX, 10);
    r.Int(m_iPosY, 10);
    r.Int(m_iHeight, 5);
    r.Int(m_iDirection, 2);
    r.Int(m_iCount, 11);
}

void THsAskAddFriendFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Str(m_sName);
}

void THsAskAddFriendFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Str(m_sName);
}

void THsCloseBroadCastFields::Write(TCtFieldWriter& w)
{
    w.Int((int)m_vLines.size(), 3);
    for (const THsBroadCastLine& l : m_vLines)
    {
        w.Int(l.m_iLine, 3);
        w.Str(l.m_sText);
    }
}

void THsCloseBroadCastFields::Read(TCtFieldReader& r)
{
    m_vLines.clear();
    int iCount = 0;
    if (!r.Count(iCount, 3, 3 + kHsTextMinBits, kMaxLines, "THsMsgAskCloseBroadCastEditor"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        THsBroadCastLine l;
        r.Int(l.m_iLine, 3);
        r.Str(l.m_sText);
        if (r.Good())
            m_vLines.push_back(l);
    }
}

void THsAskChangeStyleFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iStyle, 7);
    w.Int(m_iColor, 8);
}

void THsAskChangeStyleFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iStyle, 7);
    r.Int(m_iColor, 8);
}

void THsTextFields::Write(TCtFieldWriter& w)
{
    w.Str(m_sText);
}

void THsTextFields::Read(TCtFieldReader& r)
{
    r.Str(m_sText);
}

void THsAskBuyItemFields::Write(TCtFieldWriter& w)
{
    m_Key.Write(w);
    w.Int(m_iCount, 11);
    w.Int(m_iPrice, 32);
}

void THsAskBuyItemFields::Read(TCtFieldReader& r)
{
    m_Key.Read(r);
    r.Int(m_iCount, 11);
    r.Int(m_iPrice, 32);
}

void THsAskItemLogFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iKind, 1);
}

void THsAskItemLogFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iKind, 1);
}

void THsBackgroundKey::Write(TCtFieldWriter& w) const
{
    const uint64_t u = (uint64_t)m_llKey;
    w.Int((int)(uint32_t)(u >> 32), 32);
    w.Int((int)(uint32_t)u, 32);
}

void THsBackgroundKey::Read(TCtFieldReader& r)
{
    int iHigh = 0;
    int iLow = 0;
    r.Int(iHigh, 32);
    r.Int(iLow, 32);
    if (r.Good())
        m_llKey = (int64_t)(((uint64_t)(uint32_t)iHigh << 32) | (uint32_t)iLow);
}

void THsAskBackgroundLockFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 32);
    m_Key.Write(w);
}

void THsAskBackgroundLockFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 32);
    m_Key.Read(r);
}

void THsAskAddBackgroundFields::Write(TCtFieldWriter& w)
{
    m_Key.Write(w);
    w.Int(m_iPosX, 10);
    w.Int(m_iPosY, 10);
    w.Int(m_iHeight, 5);
    w.Int(m_iDirection, 2);
}

void THsAskAddBackgroundFields::Read(TCtFieldReader& r)
{
    m_Key.Read(r);
    r.Int(m_iPosX, 10);
    r.Int(m_iPosY, 10);
    r.Int(m_iHeight, 5);
    r.Int(m_iDirection, 2);
}

void THsAskUpdateHouseFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 32);
    w.Int(m_iUpgrade, 32);
}

void THsAskUpdateHouseFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 32);
    r.Int(m_iUpgrade, 32);
}

void THsLockSetFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 32);
    w.Int(m_iLockLevel, 32);
}

void THsLockSetFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 32);
    r.Int(m_iLockLevel, 32);
}

void THsAskSpecialFurnitureFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 32);
    w.Int(m_iItemIndex, 32);
    w.Int(m_iInside, 32);
}

void THsAskSpecialFurnitureFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 32);
    r.Int(m_iItemIndex, 32);
    r.Int(m_iInside, 32);
}

// ---- item use, prices, sale log, background items, time limit, lock, growth -----------------------

void THsItemUseStateFields::Write(TCtFieldWriter& w)
{
    m_Key.Write(w);
    w.Int(m_iUseState, 3);
    w.Int(m_iPrice, 32);
    w.Int(m_iUsageRights, 1);
}

void THsItemUseStateFields::Read(TCtFieldReader& r)
{
    m_Key.Read(r);
    r.Int(m_iUseState, 3);
    r.Int(m_iPrice, 32);
    r.Int(m_iUsageRights, 1);
}

void THsRemainChargeTimeFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iRemainTime, 32);
}

void THsRemainChargeTimeFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iRemainTime, 32);
}

void THsHouseItemInfoFields::Write(TCtFieldWriter& w)
{
    m_Key.Write(w);
    w.Int(m_iEnduring, 16);
    w.Int(m_iUseTimes, 8);
    w.Int(m_iStackNum, 11);
}

void THsHouseItemInfoFields::Read(TCtFieldReader& r)
{
    m_Key.Read(r);
    r.Int(m_iEnduring, 16);
    r.Int(m_iUseTimes, 8);
    r.Int(m_iStackNum, 11);
}

void THsNotifyBuyItemFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iItemNo, 16);
    w.Int(m_iCount, 11);
    w.Int(m_iMoney, 32);
}

void THsNotifyBuyItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iItemNo, 16);
    r.Int(m_iCount, 11);
    r.Int(m_iMoney, 32);
}

void THsUseItemChargeFields::Write(TCtFieldWriter& w)
{
    m_Key.Write(w);
    w.Int(m_iCharge, 32);
}

void THsUseItemChargeFields::Read(TCtFieldReader& r)
{
    m_Key.Read(r);
    r.Int(m_iCharge, 32);
}

void THsItemLogFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 10);
    w.Int(m_iHouseMoney, 32);
    w.Int(m_iPage, 1);
    w.Int((int)m_vEntries.size(), 7);
    for (const THsItemLogEntry& e : m_vEntries)
    {
        w.Int(e.m_iKey, 25);
        w.Int(e.m_iItemNo, 16);
        w.Int(e.m_iTime, 32);
        w.Int(e.m_iPrice, 32);
        w.Str(e.m_sTarget);
        w.Int(e.m_iAmount, 11);
    }
}

void THsItemLogFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 10);
    r.Int(m_iHouseMoney, 32);
    r.Int(m_iPage, 1);
    m_vEntries.clear();
    int iCount = 0;
    if (!r.Count(iCount, 7, THsItemLogEntry::kMinBits, kMaxEntries, "THsMsgItemLogRes"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        THsItemLogEntry e;
        r.Int(e.m_iKey, 25);
        r.Int(e.m_iItemNo, 16);
        r.Int(e.m_iTime, 32);
        r.Int(e.m_iPrice, 32);
        r.Str(e.m_sTarget);
        r.Int(e.m_iAmount, 11);
        m_vEntries.push_back(std::move(e));
    }
}

void THsGetMoneyFields::Write(TCtFieldWriter& w)
{
    THsWriteBiased(w, m_iResult);
    w.Int(m_iAmount, 32);
    w.Int(m_iHouseMoney, 32);
}

void THsGetMoneyFields::Read(TCtFieldReader& r)
{
    THsReadBiased(r, m_iResult);
    r.Int(m_iAmount, 32);
    r.Int(m_iHouseMoney, 32);
}

void THsRgnListFields::Write(TCtFieldWriter& w)
{
    const int n = m_iCount < 0 ? 0 : (m_iCount > kMaxRegions ? kMaxRegions : m_iCount);
    w.Int(n, 4);
    for (int i = 0; i < n; ++i)
        w.Int(m_aRegion[i], 8);
}

void THsRgnListFields::Read(TCtFieldReader& r)
{
    int iCount = 0;
    r.Int(iCount, 4);
    if (!r.Good())
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
        r.Int(m_aRegion[i], 8);
    m_iCount = iCount;
}

void THsBackgroundItemsFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 32);
    w.Int((int)mBackgroundItems.size(), 32);
    for (const CHouseBackgroundItem& item : mBackgroundItems)
        item.WriteTo(w.Stream());
}

void THsBackgroundItemsFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 32);
    mBackgroundItems.clear();
    int iCount = 0;
    // No room is reserved for the announced count: it is checked against the bits first.
    if (!r.Count(iCount, 32, TIsItemRecord::kMinBits, 0x7FFFFFFF, "THsMsgBackgroundItems"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        mBackgroundItems.emplace_back();
        mBackgroundItems.back().GetRecord().Read(r, FALSE); // the short form
    }
}

void THsBackgroundLockResFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iHouseIndex, 32);
    m_Key.Write(w);
    w.Int(m_iResult, 32);
}

void THsBackgroundLockResFields::Read(TCtFieldReader& r)
{
    r.Int(m_iHouseIndex, 32);
    m_Key.Read(r);
    r.Int(m_iResult, 32);
}

void THsLimitTimeFields::Write(TCtFieldWriter& w)
{
    w.Int(LimitTime, 32);
}

void THsLimitTimeFields::Read(TCtFieldReader& r)
{
    r.Int(LimitTime, 32);
}

void THsUpdateHouseResFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iResult, 32);
    w.Int(m_iHouseIndex, 32);
    w.Int(LimitTime, 32);
}

void THsUpdateHouseResFields::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 32);
    r.Int(m_iHouseIndex, 32);
    r.Int(LimitTime, 32);
}

void THsLockResFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iResult, 32);
    w.Int(m_iLockValue, 32);
}

void THsLockResFields::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 32);
    r.Int(m_iLockValue, 32);
}

void THsGrowthLvUpResFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iResult, 32);
    w.Int(m_iHouseIndex, 32);
}

void THsGrowthLvUpResFields::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 32);
    r.Int(m_iHouseIndex, 32);
}

void THsSpecialFurnitureResFields::Write(TCtFieldWriter& w)
{
    w.Int((int)(uint16_t)m_iSpare, 16);
    w.Int((int)(uint16_t)m_sEnduring, 16);
    w.Int(m_iResult, 32);
    w.Int(m_iHouseIndex, 32);
    w.Int(m_iItemIndex, 32);
    w.Int(m_iInside, 32);
}

void THsSpecialFurnitureResFields::Read(TCtFieldReader& r)
{
    int iEnduring = 0;
    r.Int(m_iSpare, 16);
    r.Int(iEnduring, 16);
    if (r.Good())
        m_sEnduring = (int16_t)(uint16_t)iEnduring;
    r.Int(m_iResult, 32);
    r.Int(m_iHouseIndex, 32);
    r.Int(m_iItemIndex, 32);
    r.Int(m_iInside, 32);
}

void THsUsageRightsFields::Write(TCtFieldWriter& w)
{
    m_Key.Write(w);
    w.Int(m_iUsageRights, 1);
}

void THsUsageRightsFields::Read(TCtFieldReader& r)
{
    m_Key.Read(r);
    r.Int(m_iUsageRights, 1);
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
