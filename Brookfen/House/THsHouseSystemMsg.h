/*
 * Describes each message as a plain struct of fields plus an empty class that ties the struct to
 * an id, a size limit and a body form. The struct's Fields template names each wire field once, in
 * order, with its bit width, and the same code runs for writing and for reading. Short bodies
 * stand here, the longer ones in the source file, instantiated there for both archives. Inbound
 * classes reach the client through the factory they are registered with; requests are filled by
 * the caller and go through THsSendRequest. Several structs serve more than one message, so
 * changing one can change several ids.
 */
#pragma once
// The housing system's messages with the region server (ids 11519-11634): the replies and notices the
// client reads, with the house, house item and light point records they carry, and the requests it sends.
// Bodies are bare bits unless a class says otherwise. House indexes take 10 bits in the older messages
// and 32 in the newer ones, player ids 25; a house item key is house index 10, inside flag 1, item
// index 12. Signed result codes travel as value + 2048 in 16 bits.
//
// A read fills a fresh copy of the fields and hands it over only when every field was read, so a cut or
// lying message leaves the prototype as it was and the factory drops it with its log line. List counts
// are checked against the bits left before any loop and never reserve room.
#include "Brookfen/Client/TCtFieldsMsg.h"
#include "Brookfen/Client/TCtMsgFields.h"
#include "Brookfen/House/CHouseBackgroundItem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <list>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

class GDsStub;
class GUtSerializableFactory;

// The form is part of the wire format of an id. Read in the wrong form, tags and end marks would
// be taken for field bits.
enum THsBodyForm
{
    kHsPlain,   // the stream's kind tags switched off first
    kHsTyped,   // every integer framed by tag, width and end mark
    kHsNothing, // the operations touch the stream not at all
};

// F lists its fields once in Fields; a read fills a fresh F.
template <class T, class F, int ID, int MAXSIZE = 128, THsBodyForm FORM = kHsPlain>
using THsMsgT = std::conditional_t<FORM == kHsNothing, TCtEmptyMsgT<T, ID, MAXSIZE>,
                                   TCtFieldsMsgT<T, F, ID, MAXSIZE, FORM == kHsPlain>>;

// An empty text still costs its 11-bit length, so each minimum record size below counts that much
// per text.
enum
{
    kHsTextMinBits = 11, // a text's length field
    kHsBiasedResultOffset = 2048,
};

// A biased result: the 16 bits minus 2048. Out of -2048..63487 the sum does not fit and the stream
// reports it.
template <class A> void THsBiased(A& a, int& iValue)
{
    // -1002 goes out as 1046, and 1046 read back gives -1002. When reading, this first sum is only
    // a start value that the stream replaces.
    int iRaw = TCtShifted(iValue, kHsBiasedResultOffset);
    a.Int(iRaw, 16);
    if constexpr (A::kReading)
        if (a.Good())
            iValue = TCtShifted(iRaw, -kHsBiasedResultOffset);
}

// For messages whose id says everything. In the plain form they still go through TCtFieldsMsgT;
// with kHsNothing this struct is not used at all.
struct THsNoFields
{
    template <class A> void Fields(A&) {}
};

// A house item named by house index, inside flag and item index.
struct THsItemKey
{
    int m_iHouseIndex = 0;
    int m_iInside = 0; // 1 interior, 0 yard
    int m_iItemIndex = 0;
    // 23 bits in this order: house up to 1023, one flag bit, item up to 4095. THsAskLockItemFields
    // sends the same three values in another order and so does not call this.
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Int(m_iInside, 1);
        a.Int(m_iItemIndex, 12);
    }
};

// One placed item.
struct THsHouseItemRecord
{
    // The integers before the name take 182 bits, the empty name 11, the four integers at the end
    // 42: 235. The other 4 are the random values and options when both are empty. A new field in
    // Fields must be added to the sum.
    enum
    {
        kMinBits = 239, // an empty maker name, no random values, no options
    };
    int iItemTypeID = 0;
    int iRefine = 0;
    int iPosX = 0; // kept as read: the container checks places
    int iPosY = 0;
    int iPosZ = 0;
    // Two bits, so 0 to 3.
    int iDirection = 0;
    int m_iItemIndex = 0;
    int m_iPlacerID = 0;
    int m_iPlacerAccount = 0;
    int m_iUseRightLevel = 0;
    int m_iState = 0;
    int m_iUseState = 0;
    int m_iPrice = 0;
    int m_iEnduring = 0;
    // A single bit on the wire; a value other than 0 or 1 does not fit when written.
    int m_iUsageRights = 0; // 1: friends may use it
    GUtString m_sMakerName;
    TIsRandValue m_RandValue;
    TIsItemOptionList m_OptionList;
    int SlotNum = 0;
    int OptionLv = 0;
    int m_iOptionExp = 0;
    int m_iLimitBreakCount = 0;
    template <class A> void Fields(A& a);
};

// One house of the house list.
struct THsHouseRecord
{
    // kMinBits is 74 bits up to the account, 22 for two empty texts, 82 for state, space, time,
    // growth and colour, and 12 for the item count. kMaxItems is the most those 12 bits can say.
    enum
    {
        kMinBits = 190, // two empty texts, no items
        kMaxItems = 4095,
    };
    int StyleType = 0;
    int m_iHouseIndex = 0;
    int m_iOwnerID = 0;
    int m_iOwnerAccount = 0;
    GUtString m_sOwnerName;
    GUtString m_sHouseName;
    int m_iHouseState = 0;
    int OutSpace = 0;
    int LimitTime = 0; // server seconds; 0 none
    int m_iGrowthLevel = 0;
    int m_ColorType = 0;
    std::vector<THsHouseItemRecord> m_vItems; // the yard
    template <class A> void Fields(A& a);
};

// One step of the interior's light sequence: colour, fade flag, fade time and hold time.
struct THsELightPoint
{
    // Six fields of 32 bits each. The fade flag takes a full 32 as well, so no field is shorter.
    enum
    {
        kBits = 192,
    };
    float m_vColor[3] = {0.0f, 0.0f, 0.0f};
    int m_iFade = 1;          // 1: fades into the next step
    float m_fFadeTime = 3.0f; // seconds
    float m_fPlayTime = 5.0f; // seconds the colour is held
    template <class A> void Fields(A& a)
    {
        a.Float(m_vColor[0]);
        a.Float(m_vColor[1]);
        a.Float(m_vColor[2]);
        a.Int(m_iFade, 32);
        a.Float(m_fFadeTime);
        a.Float(m_fPlayTime);
    }
};

// ---- replies and notices ---------------------------------------------------------------------------

struct THsAskEnterHouseResFields
{
    int m_iResult = 0; // 1 enters
    int m_iHouseIndex = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 32);
        a.Int(m_iHouseIndex, 32);
    }
};

// Up to 1023 houses, the most a 10-bit count can say. The house check covers only houses without
// items; each yard list is then checked on its own.
struct THsHouseInitFields
{
    std::vector<THsHouseRecord> m_vHouses;
    template <class A> void Fields(A& a);
};

struct THsHouseCountRecord
{
    // 10 + 14 + 16 bits. Each record has this fixed size, so the list check is exact. The three
    // numbered counts are not sent and stay 0 after a read.
    enum
    {
        kBits = 40,
    };
    int m_iHouseIndex = 0;
    int m_iDayCount = 0;
    int m_iWeekCount = 0;
    int m_iCount3 = 0; // not on the wire
    int m_iCount4 = 0;
    int m_iCount5 = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Int(m_iDayCount, 14);
        a.Int(m_iWeekCount, 16);
    }
};

struct THsHouseCountInitFields
{
    std::vector<THsHouseCountRecord> m_vRecords;
    template <class A> void Fields(A& a);
};

// Two lists whose counts travel together ahead of the entries, so Fields checks them jointly
// instead of using the usual list helper.
struct THsHouseInsideInitFields
{
    enum
    {
        kMaxCount = 4095,
    };
    int m_iHouseIndex = 0;
    int m_iInsideSpace = 0;
    int m_iMusic = -1; // -1 none; the wire carries it plus 1
    std::vector<THsHouseItemRecord> m_vItems;
    // Wider than the 25 bits a player id takes in the other messages, so THsPlayerIDFields cannot
    // stand in for an entry.
    std::vector<int> m_vMembers; // player ids, 32 bits each
    template <class A> void Fields(A& a);
};

// Shared by the enter and leave notices and by the kick request. 25 bits hold ids up to 33554431.
struct THsPlayerIDFields
{
    int m_iPlayerID = 0;
    template <class A> void Fields(A& a) { a.Int(m_iPlayerID, 25); }
};

// Like THsHouseRecord but without house name, state and item list; those keep whatever the
// receiver sets for a new house.
struct THsNewHouseFields
{
    int StyleType = 0;
    int m_iHouseIndex = 0;
    int m_iOwnerID = 0;
    int m_iOwnerAccount = 0;
    GUtString m_sOwnerName;
    int OutSpace = 0;
    int LimitTime = 0;
    int m_iGrowthLevel = 0;
    int m_ColorType = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(StyleType, 7);
        a.Int(m_iHouseIndex, 10);
        a.Int(m_iOwnerID, 25);
        a.Int(m_iOwnerAccount, 32);
        a.Str(m_sOwnerName);
        a.Int(OutSpace, 32);
        a.Int(LimitTime, 32);
        a.Int(m_iGrowthLevel, 8);
        a.Int(m_ColorType, 8);
    }
};

// The 10-bit form, for indexes up to 1023, used by replies and requests alike.
// THsHouseIndex32Fields is the wide one; the two cannot be swapped for the same id.
struct THsHouseIndexFields
{
    int m_iHouseIndex = 0;
    template <class A> void Fields(A& a) { a.Int(m_iHouseIndex, 10); }
};

struct THsHouseStateChangeFields
{
    int m_iHouseIndex = 0;
    int m_iHouseState = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Int(m_iHouseState, 2);
    }
};

// One bit, so a sender must pass exactly 0 or 1. Another nonzero value, fine as a BOOL, would not
// fit and the request would be refused.
struct THsFlagFields
{
    int m_iFlag = 0;
    template <class A> void Fields(A& a) { a.Int(m_iFlag, 1); }
};

struct THsELightSysFields
{
    int m_iHouseIndex = 0; // not used by the client
    std::vector<THsELightPoint> m_vPoints;
    template <class A> void Fields(A& a);
};

struct THsItemStateChangeFields
{
    THsItemKey m_Key;
    // Five bits, so state numbers from 0 to 31.
    int m_iState = 0;
    template <class A> void Fields(A& a)
    {
        m_Key.Fields(a);
        a.Int(m_iState, 5);
    }
};

// Travels biased because refusals are negative: -1013 goes out as 1035 and a plain 0 as 2048.
struct THsBiasedResultFields
{
    int m_iResult = 0; // 0 or more granted; -1002 no privilege, -1013 in use
    template <class A> void Fields(A& a) { THsBiased(a, m_iResult); }
};

struct THsItemPosUpdateFields
{
    THsItemKey m_Key;
    int m_iPosX = 0;
    int m_iPosY = 0;
    // Five bits here, 0 to 31, while the request THsConfirmPosFields sends its height in ten.
    int m_iHeight = 0;
    int m_iDirection = 0;
    template <class A> void Fields(A& a)
    {
        m_Key.Fields(a);
        a.Int(m_iPosX, 10);
        a.Int(m_iPosY, 10);
        a.Int(m_iHeight, 5);
        a.Int(m_iDirection, 2);
    }
};

// Direction comes before height, the reverse of THsConfirmDirHeightFields. Both take the same
// widths for them, so a mix-up would still read without an error.
struct THsItemDirHeightUpdateFields
{
    THsItemKey m_Key;
    int m_iDirection = 0;
    int m_iHeight = 0;
    int m_iUseRightLevel = 0;
    template <class A> void Fields(A& a)
    {
        m_Key.Fields(a);
        a.Int(m_iDirection, 2);
        a.Int(m_iHeight, 5);
        a.Int(m_iUseRightLevel, 4);
    }
};

// The record already holds the item index, so only house index and inside flag follow it, and no
// THsItemKey is used.
struct THsAddItemFields
{
    THsHouseItemRecord m_Record;
    int m_iHouseIndex = 0;
    int m_iInside = 0;
    template <class A> void Fields(A& a)
    {
        m_Record.Fields(a);
        a.Int(m_iHouseIndex, 10);
        a.Int(m_iInside, 1);
    }
};

// Just the key, for the delete notice and for the item info and stack queries.
struct THsItemKeyFields
{
    THsItemKey m_Key;
    template <class A> void Fields(A& a) { m_Key.Fields(a); }
};

struct THsSystemInfoFields
{
    float m_fKeepFeeRate = 0.0f;
    template <class A> void Fields(A& a) { a.Float(m_fKeepFeeRate); }
};

struct THsBuyHouseLockResFields
{
    // Four bits without a bias, so 0 to 15 and no negative codes.
    int m_iResult = 0;
    template <class A> void Fields(A& a) { a.Int(m_iResult, 4); }
};

// The owner's id, account and name have the same order and widths as in THsHouseRecord.
struct THsOwnerChangeFields
{
    int m_iHouseIndex = 0;
    int m_iOwnerID = 0;
    int m_iOwnerAccount = 0;
    GUtString m_sOwnerName;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Int(m_iOwnerID, 25);
        a.Int(m_iOwnerAccount, 32);
        a.Str(m_sOwnerName);
    }
};

struct THsViceOwnerEntry
{
    // 68 bits for an entry with an empty name.
    enum
    {
        kMinBits = 25 + 32 + kHsTextMinBits,
    };
    int m_iPlayerID = 0;
    int m_iAccount = 0;
    GUtString m_sName;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iPlayerID, 25);
        a.Int(m_iAccount, 32);
        a.Str(m_sName);
    }
};

// Reuses the list entry, so one added vice owner reads exactly like a line of the full list. No
// house index comes with it.
struct THsInsertViceOwnerFields
{
    THsViceOwnerEntry m_Entry;
    template <class A> void Fields(A& a) { m_Entry.Fields(a); }
};

// A 5-bit count allows at most 31 vice owners.
struct THsViceOwnerListFields
{
    int m_iHouseIndex = 0;
    std::vector<THsViceOwnerEntry> m_vViceOwners;
    template <class A> void Fields(A& a);
};

// Used by five messages in both directions: the vice owner and friend removal requests, their
// notices, and the vice owner invitation. A changed width would change them all.
struct THsHousePlayerFields
{
    int m_iHouseIndex = 0;
    int m_iPlayerID = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Int(m_iPlayerID, 25);
    }
};

// The notice carries id and name, while the request THsAskAddFriendFields can give only a name.
struct THsAddFriendFields
{
    int m_iHouseIndex = 0;
    int m_iPlayerID = 0;
    GUtString m_sName;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Int(m_iPlayerID, 25);
        a.Str(m_sName);
    }
};

// At most 63 friends by the 6-bit count. The map keeps them in id order, and that is the order
// they are written in.
struct THsFriendListFields
{
    int m_iHouseIndex = 0;
    int m_iValue = 0;                      // the server's; only kept
    std::map<int, GUtString> m_mapFriends; // by player id
    template <class A> void Fields(A& a);
};

struct THsSelfFriendInfoFields
{
    std::list<int> m_lHouses; // houses where the own player is a friend
    template <class A> void Fields(A& a);
};

// Same order and widths as the request THsAskChangeStyleFields: 10, 7 and 8 bits, so styles up to
// 127 and colours up to 255.
struct THsChangeHouseStyleFields
{
    int m_iHouseIndex = 0;
    int StyleType = 0;
    int m_ColorType = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Int(StyleType, 7);
        a.Int(m_ColorType, 8);
    }
};

// Names the house, unlike the rename request, which carries only the text.
struct THsChangeHouseNameFields
{
    int m_iHouseIndex = 0;
    GUtString m_sHouseName;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Str(m_sHouseName);
    }
};

// A wire value of 6 is music 6 here but music 5 in THsHouseInsideInitFields, which sends the
// number plus one.
struct THsMusicChangeFields
{
    int m_iMusic = 0; // no bias here
    template <class A> void Fields(A& a) { a.Int(m_iMusic, 10); }
};

struct THsOpenContainerFields
{
    int m_iContainerID = 0;
    template <class A> void Fields(A& a) { a.Int(m_iContainerID, 32); }
};

// After a complete read there are exactly five lines, empty ones included, so a line's position is
// its number. The reply from the editor numbers its lines instead.
struct THsBroadCastBoardFields
{
    enum
    {
        kLines = 5,
    };
    std::vector<GUtString> m_vLines;
    template <class A> void Fields(A& a);
};

struct THsMessageStrFields
{
    int m_iStringID = 0;
    // Five bits, so at most 31.
    int m_iValue = 0; // shown after the text when above 0
    template <class A> void Fields(A& a)
    {
        a.Int(m_iStringID, 16);
        a.Int(m_iValue, 5);
    }
};

// The pattern of all message classes: the class passes itself, its fields and its id to the
// template and adds nothing. The size limit is 128 unless a fourth argument raises it. A new
// inbound class must also be added to one of the registration functions.
class THsMsgAskEnterHouseRes : public THsMsgT<THsMsgAskEnterHouseRes, THsAskEnterHouseResFields, 11519>
{
};
class THsMsgExitHouse : public THsMsgT<THsMsgExitHouse, THsNoFields, 11520>
{
};
// Carries all houses with their yard items, hence a size limit far above the default 128. The
// count and inside lists get the same limit.
class THsMsgHouseInit : public THsMsgT<THsMsgHouseInit, THsHouseInitFields, 11522, 32768>
{
};
class THsMsgHouseCountInit : public THsMsgT<THsMsgHouseCountInit, THsHouseCountInitFields, 11523, 32768>
{
};
class THsMsgHouseInsideInit : public THsMsgT<THsMsgHouseInsideInit, THsHouseInsideInitFields, 11528, 32768>
{
};
class THsMsgNotifyPlayerEnter : public THsMsgT<THsMsgNotifyPlayerEnter, THsPlayerIDFields, 11541>
{
};
class THsMsgNotifyPlayerLeave : public THsMsgT<THsMsgNotifyPlayerLeave, THsPlayerIDFields, 11542>
{
};
class THsMsgNewHouse : public THsMsgT<THsMsgNewHouse, THsNewHouseFields, 11553>
{
};
class THsMsgDeleteHouse : public THsMsgT<THsMsgDeleteHouse, THsHouseIndexFields, 11551>
{
};
class THsMsgHouseStateChange : public THsMsgT<THsMsgHouseStateChange, THsHouseStateChangeFields, 11552>
{
};
class THsMsgHouseDoorLock : public THsMsgT<THsMsgHouseDoorLock, THsFlagFields, 11545>
{
};
class THsMsgHouseELightSys : public THsMsgT<THsMsgHouseELightSys, THsELightSysFields, 11546, 512>
{
};
class THsMsgNotifyHouseItemStateChange
    : public THsMsgT<THsMsgNotifyHouseItemStateChange, THsItemStateChangeFields, 11543>
{
};
class THsMsgReplyEnterItemEditMode : public THsMsgT<THsMsgReplyEnterItemEditMode, THsFlagFields, 11530>
{
};
class THsMsgReplyLockItem : public THsMsgT<THsMsgReplyLockItem, THsBiasedResultFields, 11533>
{
};
class THsMsgReplyConfirmItemDirHeight : public THsMsgT<THsMsgReplyConfirmItemDirHeight, THsFlagFields, 11536>
{
};
class THsMsgReplyConfirmItemPos : public THsMsgT<THsMsgReplyConfirmItemPos, THsFlagFields, 11539>
{
};
class THsMsgItemPosUpdate : public THsMsgT<THsMsgItemPosUpdate, THsItemPosUpdateFields, 11540>
{
};
class THsMsgItemDirHeightUpdate
    : public THsMsgT<THsMsgItemDirHeightUpdate, THsItemDirHeightUpdateFields, 11525>
{
};
// Shares id 11554 with the request THsMsgAskAddItem, whose fields are different. Only this one is
// registered with the factory.
class THsMsgAddItem : public THsMsgT<THsMsgAddItem, THsAddItemFields, 11554>
{
};
// Unlike THsMsgExitHouse, which has no fields but uses the plain form, this one leaves the stream
// untouched.
class THsMsgNotifyLeaveHouseEditMode
    : public THsMsgT<THsMsgNotifyLeaveHouseEditMode, THsNoFields, 11556, 128, kHsNothing>
{
};
class THsMsgDelItem : public THsMsgT<THsMsgDelItem, THsItemKeyFields, 11558>
{
};

// The one typed message among those THsRegisterHouseReplies registers.
class THsMsgSystemInfo : public THsMsgT<THsMsgSystemInfo, THsSystemInfoFields, 11524, 128, kHsTyped>
{
};
class THsMsgAskBuyHouseLockRes : public THsMsgT<THsMsgAskBuyHouseLockRes, THsBuyHouseLockResFields, 11548>
{
};
class THsMsgNotifyOwnerLoseHouse
    : public THsMsgT<THsMsgNotifyOwnerLoseHouse, THsNoFields, 11562, 128, kHsNothing>
{
};
class THsMsgNotifyHouseOwnerChange : public THsMsgT<THsMsgNotifyHouseOwnerChange, THsOwnerChangeFields, 11563>
{
};
class THsMsgNotifyInsertViceOwner
    : public THsMsgT<THsMsgNotifyInsertViceOwner, THsInsertViceOwnerFields, 11566>
{
};
class THsMsgSendViceOwnerList : public THsMsgT<THsMsgSendViceOwnerList, THsViceOwnerListFields, 11567, 1024>
{
};
class THsMsgNotifyDelViceOwner : public THsMsgT<THsMsgNotifyDelViceOwner, THsHousePlayerFields, 11569>
{
};
class THsMsgNotifyAddFriend : public THsMsgT<THsMsgNotifyAddFriend, THsAddFriendFields, 11571>
{
};
class THsMsgNotifyDelFriend : public THsMsgT<THsMsgNotifyDelFriend, THsHousePlayerFields, 11573>
{
};
class THsMsgSendFriendList : public THsMsgT<THsMsgSendFriendList, THsFriendListFields, 11574, 4500>
{
};
class THsMsgSelfFriendInfo : public THsMsgT<THsMsgSelfFriendInfo, THsSelfFriendInfoFields, 11587>
{
};
class THsMsgNotifyChangeHouseStyle
    : public THsMsgT<THsMsgNotifyChangeHouseStyle, THsChangeHouseStyleFields, 11580>
{
};
class THsMsgNotifyChangeHouseName
    : public THsMsgT<THsMsgNotifyChangeHouseName, THsChangeHouseNameFields, 11582>
{
};
class THsMsgBackGroundMusicChange : public THsMsgT<THsMsgBackGroundMusicChange, THsMusicChangeFields, 11585>
{
};
class THsMsgNotifyOpenHouseContainer
    : public THsMsgT<THsMsgNotifyOpenHouseContainer, THsOpenContainerFields, 11575>
{
};
class THsMsgOpenBroadCastEditor
    : public THsMsgT<THsMsgOpenBroadCastEditor, THsBroadCastBoardFields, 11577, 800>
{
};
class THsMsgMessageStr : public THsMsgT<THsMsgMessageStr, THsMessageStrFields, 11555>
{
};

// Registers one entry for each of the replies and notices above.
void THsRegisterHouseReplies(GUtSerializableFactory& factory);

// A single number whose width is part of the type: THsIntFields<11> holds 0 to 2047 and
// THsIntFields<7> holds 0 to 127.
template <int BITS> struct THsIntFields
{
    int m_iValue = 0;
    template <class A> void Fields(A& a) { a.Int(m_iValue, BITS); }
};

// A background item key: high 32 bits first, then low.
struct THsBackgroundKey
{
    int64_t m_llKey = 0;
    template <class A> void Fields(A& a);
};

// ---- item use, prices, sale log, background items, time limit, lock, growth -----------------------

struct THsItemUseStateFields
{
    THsItemKey m_Key;
    int m_iUseState = 0; // 3 bits
    int m_iPrice = 0;
    int m_iUsageRights = 0;
    // The key takes 23 bits and the rest 36. THsConfirmUseStateFields sends the same last three
    // fields without the key.
    template <class A> void Fields(A& a)
    {
        m_Key.Fields(a);
        a.Int(m_iUseState, 3);
        a.Int(m_iPrice, 32);
        a.Int(m_iUsageRights, 1);
    }
};

struct THsRemainChargeTimeFields
{
    int m_iHouseIndex = 0;
    int m_iRemainTime = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Int(m_iRemainTime, 32);
    }
};

// The widths cap what can be shown: 255 uses and a stack of 2047.
struct THsHouseItemInfoFields
{
    THsItemKey m_Key;
    int m_iEnduring = 0; // 16 bits
    int m_iUseTimes = 0; // 8 bits
    int m_iStackNum = 0; // 11 bits
    template <class A> void Fields(A& a)
    {
        m_Key.Fields(a);
        a.Int(m_iEnduring, 16);
        a.Int(m_iUseTimes, 8);
        a.Int(m_iStackNum, 11);
    }
};

struct THsNotifyBuyItemFields
{
    int m_iItemNo = 0;
    // 11 bits, as for the stack sizes, so at most 2047.
    int m_iCount = 0;
    int m_iMoney = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemNo, 16);
        a.Int(m_iCount, 11);
        a.Int(m_iMoney, 32);
    }
};

struct THsUseItemChargeFields
{
    THsItemKey m_Key;
    int m_iCharge = 0;
    template <class A> void Fields(A& a)
    {
        m_Key.Fields(a);
        a.Int(m_iCharge, 32);
    }
};

struct THsItemLogEntry
{
    // 25 + 16 + 32 + 32 + 11 bits of integers make 116, and the empty target's length field adds
    // 11.
    enum
    {
        kMinBits = 127, // an empty target counted by its length field only
    };
    int m_iKey = 0; // 25 bits, not used by the client
    int m_iItemNo = 0;
    int m_iTime = 0; // seconds since 1970 UTC
    int m_iPrice = 0;
    GUtString m_sTarget;
    int m_iAmount = 0; // 0 and 255 show as dashes
    template <class A> void Fields(A& a)
    {
        a.Int(m_iKey, 25);
        a.Int(m_iItemNo, 16);
        a.Int(m_iTime, 32);
        a.Int(m_iPrice, 32);
        a.Str(m_sTarget);
        a.Int(m_iAmount, 11);
    }
};

// Up to 127 entries, the most a 7-bit count can say; that kMinBits of an entry is also 127 is a
// coincidence. The page is a single bit, 0 or 1.
struct THsItemLogFields
{
    enum
    {
        kMaxEntries = 127,
    };
    int m_iHouseIndex = 0;
    int m_iHouseMoney = 0;
    int m_iPage = 0;
    std::vector<THsItemLogEntry> m_vEntries;
    template <class A> void Fields(A& a);
};

// Only the result is biased: -1016 travels as 1032. The two amounts follow as plain 32-bit values.
struct THsGetMoneyFields
{
    int m_iResult = 0; // biased 16 bits; -1016 refused
    int m_iAmount = 0;
    int m_iHouseMoney = 0;
    template <class A> void Fields(A& a)
    {
        THsBiased(a, m_iResult);
        a.Int(m_iAmount, 32);
        a.Int(m_iHouseMoney, 32);
    }
};

struct THsRgnListFields
{
    enum
    {
        // All a 4-bit count can name.
        kMaxRegions = 15,
    };
    // Says how many entries of m_aRegion are filled from the front. Entries past it are not sent
    // and read back as 0.
    int m_iCount = 0;
    int m_aRegion[kMaxRegions] = {};
    template <class A> void Fields(A& a);
};

// The start list, the add notice and the remove notice all use this form, so even a single item
// arrives as a list with a 32-bit count.
struct THsBackgroundItemsFields
{
    int m_iHouseIndex = 0;
    std::vector<CHouseBackgroundItem> mBackgroundItems;
    template <class A> void Fields(A& a);
};

// Answers both the lock and the unlock request. 128 bits: house index, the 64-bit key, then the
// result.
struct THsBackgroundLockResFields
{
    int m_iHouseIndex = 0;
    THsBackgroundKey m_Key;
    int m_iResult = 0; // 0 granted
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 32);
        m_Key.Fields(a);
        a.Int(m_iResult, 32);
    }
};

struct THsLimitTimeFields
{
    int LimitTime = 0; // server seconds
    template <class A> void Fields(A& a) { a.Int(LimitTime, 32); }
};

// The result comes before the house index, as in the growth reply.
struct THsUpdateHouseResFields
{
    int m_iResult = 0;
    int m_iHouseIndex = 0;
    int LimitTime = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 32);
        a.Int(m_iHouseIndex, 32);
        a.Int(LimitTime, 32);
    }
};

// Shared by the lock's get and set replies, both typed. It has no house index, so the receiver
// must know which house it asked about.
struct THsLockResFields
{
    int m_iResult = 0;
    int m_iLockValue = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 32);
        a.Int(m_iLockValue, 32);
    }
};

struct THsGrowthLvUpResFields
{
    int m_iResult = 0; // before the house index on the wire
    int m_iHouseIndex = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 32);
        a.Int(m_iHouseIndex, 32);
    }
};

struct THsSpecialFurnitureResFields
{
    int m_iSpare = 0; // not used by the client
    // Signed, while its 16 wire bits are not; Fields converts in both directions.
    int16_t m_sEnduring = 0;
    int m_iResult = 0;
    int m_iHouseIndex = 0;
    int m_iItemIndex = 0;
    int m_iInside = 0;
    template <class A> void Fields(A& a);
};

// Names the item, while the request THsMsgAskChangeUsageRights sends only the flag.
struct THsUsageRightsFields
{
    THsItemKey m_Key;
    int m_iUsageRights = 0;
    template <class A> void Fields(A& a)
    {
        m_Key.Fields(a);
        a.Int(m_iUsageRights, 1);
    }
};

class THsMsgItemUseStateUpdate : public THsMsgT<THsMsgItemUseStateUpdate, THsItemUseStateFields, 11526>
{
};
// Carries only the biased result and no item key, so it cannot tell which item was refused.
class THsMsgItemUseStateUpdateFail
    : public THsMsgT<THsMsgItemUseStateUpdateFail, THsBiasedResultFields, 11527>
{
};
class THsMsgQueryRemainChargeTimeRes
    : public THsMsgT<THsMsgQueryRemainChargeTimeRes, THsRemainChargeTimeFields, 11589>
{
};
class THsMsgHouseItemInfo : public THsMsgT<THsMsgHouseItemInfo, THsHouseItemInfoFields, 11591, 256>
{
};
class THsMsgNotifyBuyItem : public THsMsgT<THsMsgNotifyBuyItem, THsNotifyBuyItemFields, 11593>
{
};
class THsMsgNotifyUseItemCharge : public THsMsgT<THsMsgNotifyUseItemCharge, THsUseItemChargeFields, 11594>
{
};
class THsMsgItemLogRes : public THsMsgT<THsMsgItemLogRes, THsItemLogFields, 11597, 7000>
{
};
class THsMsgGetMoneyNotify : public THsMsgT<THsMsgGetMoneyNotify, THsGetMoneyFields, 11599>
{
};
class THsMsgNotifyInviteViceOwner : public THsMsgT<THsMsgNotifyInviteViceOwner, THsHouseIndexFields, 11601>
{
};
// The answer to THsMsgQueryItemStack is the bare number; the item is named only in the query.
class THsMsgQueryItemStackRes : public THsMsgT<THsMsgQueryItemStackRes, THsIntFields<11>, 11604>
{
};
class THsMsgOpenHouseRgnListUi : public THsMsgT<THsMsgOpenHouseRgnListUi, THsRgnListFields, 11606>
{
};
class THsMsgInitializeBackgroundItems
    : public THsMsgT<THsMsgInitializeBackgroundItems, THsBackgroundItemsFields, 11612, 512>
{
};
class THsMsgLockBackgroundItem : public THsMsgT<THsMsgLockBackgroundItem, THsBackgroundLockResFields, 11614>
{
};
class THsMsgUnlockBackgroundItem
    : public THsMsgT<THsMsgUnlockBackgroundItem, THsBackgroundLockResFields, 11616>
{
};
class THsMsgAddBackgroundItem : public THsMsgT<THsMsgAddBackgroundItem, THsBackgroundItemsFields, 11618, 512>
{
};
class THsMsgRemoveBackgroundItem
    : public THsMsgT<THsMsgRemoveBackgroundItem, THsBackgroundItemsFields, 11619, 512>
{
};
class THsMsgHouseLimitTimeNotice : public THsMsgT<THsMsgHouseLimitTimeNotice, THsLimitTimeFields, 11622>
{
};
class THsMsgAskUpdateHouseResult : public THsMsgT<THsMsgAskUpdateHouseResult, THsUpdateHouseResFields, 11624>
{
};
class THsMsgLockGetResult : public THsMsgT<THsMsgLockGetResult, THsLockResFields, 11626, 128, kHsTyped>
{
};
class THsMsgLockSetResult : public THsMsgT<THsMsgLockSetResult, THsLockResFields, 11628, 128, kHsTyped>
{
};
class THsMsgResultHouseGrowthLvUp
    : public THsMsgT<THsMsgResultHouseGrowthLvUp, THsGrowthLvUpResFields, 11630, 128, kHsTyped>
{
};
class THsMsgResultUseSpecialFurniture
    : public THsMsgT<THsMsgResultUseSpecialFurniture, THsSpecialFurnitureResFields, 11632, 128, kHsTyped>
{
};
// Plain, although its request THsMsgAskChangeUsageRights is typed. The form belongs to each id and
// not to a pair of request and reply.
class THsMsgResultChangeUsageRights
    : public THsMsgT<THsMsgResultChangeUsageRights, THsUsageRightsFields, 11634>
{
};

// Registers the 23 messages above.
void THsRegisterHouseNotices(GUtSerializableFactory& factory);
// Registers all 62 inbound house messages.
void THsRegisterHouseMessages(GUtSerializableFactory& factory);

// ---- requests ---------------------------------------------------------------------------------------

// Writes the request to a scratch stream first: one whose field does not fit its width (a house index
// of 1024 or more in 10 bits, a negative value) or that overruns its size is refused with a log line.
BOOL THsRequestFits(GUtMsg& msg);
// Sends through the stub, guaranteed and ordered, when the request fits and there is a stub.
BOOL THsSendRequest(GDsStub* pStub, GUtMsg& msg);

// For the newer messages with a 32-bit index; both users, the lock query and the growth request,
// are typed.
struct THsHouseIndex32Fields
{
    int m_iHouseIndex = 0;
    template <class A> void Fields(A& a) { a.Int(m_iHouseIndex, 32); }
};

struct THsAskLockItemFields
{
    THsItemKey m_Key; // written house index, item index, inside flag
    // Written field by field because THsItemKey puts the flag before the item index. Both orders
    // take 23 bits, so using the key's own Fields would pass the width checks and still name the
    // wrong item.
    template <class A> void Fields(A& a)
    {
        a.Int(m_Key.m_iHouseIndex, 10);
        a.Int(m_Key.m_iItemIndex, 12);
        a.Int(m_Key.m_iInside, 1);
    }
};

// 12 bits in all, with no item named: height up to 31, direction up to 3, right level up to 15 and
// one flag.
struct THsConfirmDirHeightFields
{
    int m_iHeight = 0;
    int m_iDirection = 0;
    int m_iUseRightLevel = 0;
    int m_iLastConfirm = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHeight, 5);
        a.Int(m_iDirection, 2);
        a.Int(m_iUseRightLevel, 4);
        a.Int(m_iLastConfirm, 1);
    }
};

// The tail of THsItemUseStateFields without its key, so widths changed in one place must be
// changed in both.
struct THsConfirmUseStateFields
{
    int m_iUseState = 0;
    int m_iPrice = 0;
    int m_iUsageRights = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iUseState, 3);
        a.Int(m_iPrice, 32);
        a.Int(m_iUsageRights, 1);
    }
};

struct THsConfirmPosFields
{
    int m_iPosX = 0;
    int m_iPosY = 0;
    // Ten bits in this message; the add requests and the position notice use five, so heights
    // above 31 fit only here.
    int m_iHeight = 0;
    int m_iDirection = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iPosX, 10);
        a.Int(m_iPosY, 10);
        a.Int(m_iHeight, 10);
        a.Int(m_iDirection, 2);
    }
};

// The state takes the same 5 bits as in THsItemStateChangeFields, and the value a full 32.
struct THsAskNextStateFields
{
    THsItemKey m_Key;
    int m_iState = 0;
    int m_iValue = 0;
    template <class A> void Fields(A& a)
    {
        m_Key.Fields(a);
        a.Int(m_iState, 5);
        a.Int(m_iValue, 32);
    }
};

struct THsAskBuyHouseLockFields
{
    int m_iBuildAreaIndex = 0;
    // One bit, so exactly 0 or 1.
    int m_iConfirmed = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iBuildAreaIndex, 10);
        a.Int(m_iConfirmed, 1);
    }
};

// 70 bits: the backpack item in 32, then place, height and direction in 27, then a count of up to
// 2047 in 11.
struct THsAskAddItemFields
{
    int m_iBackpackItem = 0;
    int m_iPosX = 0;
    int m_iPosY = 0;
    int m_iHeight = 0;
    int m_iDirection = 0;
    int m_iCount = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iBackpackItem, 32);
        a.Int(m_iPosX, 10);
        a.Int(m_iPosY, 10);
        a.Int(m_iHeight, 5);
        a.Int(m_iDirection, 2);
        a.Int(m_iCount, 11);
    }
};

struct THsAskAddFriendFields
{
    int m_iHouseIndex = 0;
    GUtString m_sName;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Str(m_sName);
    }
};

// At least 14 bits with an empty text. The 3-bit line number could say 5 to 7, but the board has
// only five lines.
struct THsBroadCastLine
{
    int m_iLine = 0; // 0-4
    GUtString m_sText;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iLine, 3);
        a.Str(m_sText);
    }
};

// Lines carry their own numbers, so only some of them need to be sent, in any order. kMaxLines is
// the most a 3-bit count can say, not the size of the board.
struct THsCloseBroadCastFields
{
    enum
    {
        kMaxLines = 7,
    };
    std::vector<THsBroadCastLine> m_vLines;
    template <class A> void Fields(A& a);
};

struct THsAskChangeStyleFields
{
    int m_iHouseIndex = 0;
    int m_iStyle = 0;
    int m_iColor = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Int(m_iStyle, 7);
        a.Int(m_iColor, 8);
    }
};

struct THsTextFields
{
    GUtString m_sText;
    template <class A> void Fields(A& a) { a.Str(m_sText); }
};

// Count and price follow the key, with the same widths as the count and money in
// THsNotifyBuyItemFields.
struct THsAskBuyItemFields
{
    THsItemKey m_Key;
    int m_iCount = 0;
    int m_iPrice = 0;
    template <class A> void Fields(A& a)
    {
        m_Key.Fields(a);
        a.Int(m_iCount, 11);
        a.Int(m_iPrice, 32);
    }
};

struct THsAskItemLogFields
{
    int m_iHouseIndex = 0;
    int m_iKind = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 10);
        a.Int(m_iKind, 1);
    }
};

// 96 bits: a wide house index and the two halves of the key. The reply repeats both and adds the
// result.
struct THsAskBackgroundLockFields
{
    int m_iHouseIndex = 0;
    THsBackgroundKey m_Key;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 32);
        m_Key.Fields(a);
    }
};

// The item is named by its 64-bit key and no house index is sent. The 27 bits of place, height and
// direction match those in THsAskAddItemFields.
struct THsAskAddBackgroundFields
{
    THsBackgroundKey m_Key;
    int m_iPosX = 0;
    int m_iPosY = 0;
    int m_iHeight = 0;
    int m_iDirection = 0;
    template <class A> void Fields(A& a)
    {
        m_Key.Fields(a);
        a.Int(m_iPosX, 10);
        a.Int(m_iPosY, 10);
        a.Int(m_iHeight, 5);
        a.Int(m_iDirection, 2);
    }
};

struct THsAskUpdateHouseFields
{
    int m_iHouseIndex = 0;
    int m_iUpgrade = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 32);
        a.Int(m_iUpgrade, 32);
    }
};

struct THsLockSetFields
{
    int m_iHouseIndex = 0;
    // The 32-bit field would take larger values, so the caller has to keep to the range.
    int m_iLockLevel = 0; // 0-3
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 32);
        a.Int(m_iLockLevel, 32);
    }
};

// The same order of house index, item index and inside flag as at the end of
// THsSpecialFurnitureResFields, each in 32 bits.
struct THsAskSpecialFurnitureFields
{
    int m_iHouseIndex = 0;
    int m_iItemIndex = 0; // before the inside flag
    int m_iInside = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iHouseIndex, 32);
        a.Int(m_iItemIndex, 32);
        a.Int(m_iInside, 32);
    }
};

// From here on the classes are requests: the client fills and sends them, and none is registered
// with the factory.
class THsMsgAskHouseInit : public THsMsgT<THsMsgAskHouseInit, THsNoFields, 11521>
{
};
class THsMsgAskEnterItemEditMode : public THsMsgT<THsMsgAskEnterItemEditMode, THsHouseIndexFields, 11529>
{
};
class THsMsgAskLeaveItemEditMode : public THsMsgT<THsMsgAskLeaveItemEditMode, THsNoFields, 11531>
{
};
class THsMsgAskLockItem : public THsMsgT<THsMsgAskLockItem, THsAskLockItemFields, 11532>
{
};
class THsMsgAskUnLockItem : public THsMsgT<THsMsgAskUnLockItem, THsNoFields, 11534>
{
};
class THsMsgConfirmItemDirHeight
    : public THsMsgT<THsMsgConfirmItemDirHeight, THsConfirmDirHeightFields, 11535>
{
};
class THsMsgConfirmItemUseState : public THsMsgT<THsMsgConfirmItemUseState, THsConfirmUseStateFields, 11537>
{
};
class THsMsgConfirmItemPos : public THsMsgT<THsMsgConfirmItemPos, THsConfirmPosFields, 11538>
{
};
class THsMsgAskHouseItemNextState : public THsMsgT<THsMsgAskHouseItemNextState, THsAskNextStateFields, 11544>
{
};
class THsMsgAskBuyHouseLock : public THsMsgT<THsMsgAskBuyHouseLock, THsAskBuyHouseLockFields, 11547>
{
};
// The number is limited to 0 to 127, the same 7 bits a house style takes elsewhere.
class THsMsgBuyHouse : public THsMsgT<THsMsgBuyHouse, THsIntFields<7>, 11549>
{
};
class THsMsgAskBuyHouseUnlock : public THsMsgT<THsMsgAskBuyHouseUnlock, THsNoFields, 11550>
{
};
// Has the id of the inbound THsMsgAddItem but other fields; the direction of travel tells them
// apart.
class THsMsgAskAddItem : public THsMsgT<THsMsgAskAddItem, THsAskAddItemFields, 11554>
{
};
class THsMsgAskDelItem : public THsMsgT<THsMsgAskDelItem, THsNoFields, 11557>
{
};
class THsMsgAskPutItemToBackpack : public THsMsgT<THsMsgAskPutItemToBackpack, THsNoFields, 11559>
{
};
// Typed, though THsMsgAskEnterItemEditMode sends the same fields plain. Sharing a field struct
// does not mean sharing the body form.
class THsMsgAskGiveupHouse : public THsMsgT<THsMsgAskGiveupHouse, THsHouseIndexFields, 11560, 128, kHsTyped>
{
};
class THsMsgAskGiveupViceOwner
    : public THsMsgT<THsMsgAskGiveupViceOwner, THsHouseIndexFields, 11561, 128, kHsTyped>
{
};
class THsMsgAskDelViceOwner : public THsMsgT<THsMsgAskDelViceOwner, THsHousePlayerFields, 11568>
{
};
class THsMsgAskAddFriend : public THsMsgT<THsMsgAskAddFriend, THsAskAddFriendFields, 11570>
{
};
class THsMsgAskDelFriend : public THsMsgT<THsMsgAskDelFriend, THsHousePlayerFields, 11572>
{
};
class THsMsgAskItemUseFinish : public THsMsgT<THsMsgAskItemUseFinish, THsNoFields, 11576>
{
};
// Given the same size limit of 800 as THsMsgOpenBroadCastEditor, which brings the lines in.
class THsMsgAskCloseBroadCastEditor
    : public THsMsgT<THsMsgAskCloseBroadCastEditor, THsCloseBroadCastFields, 11578, 800>
{
};
class THsMsgAskChangeHouseStyle : public THsMsgT<THsMsgAskChangeHouseStyle, THsAskChangeStyleFields, 11579>
{
};
class THsMsgAskChangeHouseName : public THsMsgT<THsMsgAskChangeHouseName, THsTextFields, 11581>
{
};
class THsMsgAskPayforHouseKeep : public THsMsgT<THsMsgAskPayforHouseKeep, THsHouseIndexFields, 11583>
{
};
class THsMsgAskKickPlayer : public THsMsgT<THsMsgAskKickPlayer, THsPlayerIDFields, 11584>
{
};
class THsMsgQueryRemainChargeTime : public THsMsgT<THsMsgQueryRemainChargeTime, THsHouseIndexFields, 11588>
{
};
class THsMsgQueryHouseItemInfo : public THsMsgT<THsMsgQueryHouseItemInfo, THsItemKeyFields, 11590>
{
};
class THsMsgAskBuyItem : public THsMsgT<THsMsgAskBuyItem, THsAskBuyItemFields, 11592>
{
};
class THsMsgAskItemLog : public THsMsgT<THsMsgAskItemLog, THsAskItemLogFields, 11596>
{
};
class THsMsgAskGetMoney : public THsMsgT<THsMsgAskGetMoney, THsHouseIndexFields, 11598>
{
};
class THsMsgInviteViceOwner : public THsMsgT<THsMsgInviteViceOwner, THsHousePlayerFields, 11600>
{
};
// Sends only the answer flag; the house of the invitation is not repeated.
class THsMsgReplyInviteViceOwner : public THsMsgT<THsMsgReplyInviteViceOwner, THsFlagFields, 11602>
{
};
class THsMsgQueryItemStack : public THsMsgT<THsMsgQueryItemStack, THsItemKeyFields, 11603>
{
};
class THsMsgAskSetRebornPoint
    : public THsMsgT<THsMsgAskSetRebornPoint, THsHouseIndexFields, 11610, 128, kHsTyped>
{
};
class THsMsgAskSwitchOwnerGM : public THsMsgT<THsMsgAskSwitchOwnerGM, THsNoFields, 11611>
{
};
class THsMsgAskLockBackgroundItem
    : public THsMsgT<THsMsgAskLockBackgroundItem, THsAskBackgroundLockFields, 11613>
{
};
class THsMsgAskUnlockBackgroundItem
    : public THsMsgT<THsMsgAskUnlockBackgroundItem, THsAskBackgroundLockFields, 11615>
{
};
class THsMsgAskAddBackgroundItem
    : public THsMsgT<THsMsgAskAddBackgroundItem, THsAskAddBackgroundFields, 11617>
{
};
class THsMsgAskUpdateHouse : public THsMsgT<THsMsgAskUpdateHouse, THsAskUpdateHouseFields, 11623>
{
};
class THsMsgLockGet : public THsMsgT<THsMsgLockGet, THsHouseIndex32Fields, 11625, 128, kHsTyped>
{
};
class THsMsgLockSet : public THsMsgT<THsMsgLockSet, THsLockSetFields, 11627, 128, kHsTyped>
{
};
class THsMsgAskHouseGrowthLvUp
    : public THsMsgT<THsMsgAskHouseGrowthLvUp, THsHouseIndex32Fields, 11629, 128, kHsTyped>
{
};
class THsMsgAskUseSpecialFurniture
    : public THsMsgT<THsMsgAskUseSpecialFurniture, THsAskSpecialFurnitureFields, 11631, 128, kHsTyped>
{
};
// The flag must be 0 or 1, and no item is named; the plain reply brings the key.
class THsMsgAskChangeUsageRights
    : public THsMsgT<THsMsgAskChangeUsageRights, THsFlagFields, 11633, 128, kHsTyped>
{
};
