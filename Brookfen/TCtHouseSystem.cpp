/*
 * Connects the inbound house messages to the methods that handle them. The constructor gives
 * TNwSubSystem the id range kFirstMsgID to kLastMsgID and has THsRegisterHouseMessages fill
 * m_Factory, while the message map pairs each message type with one member function. An inbound
 * message therefore depends on two lists that must agree: the registration and the map.
 * OnInitialize only enables the system, so registration is already complete by then. The handler
 * bodies below are empty: a message that reaches one of them changes no state.
 */
#include "Brookfen/TCtHouseSystem.h"

#include "Brookfen/THsHouseSystemMsg.h"

// Each entry pairs a message type with the handler that receives it as a plain GUtMsg pointer. The
// handlers rely on this pairing when they cast the pointer back without a check, so an entry with
// the wrong type would make them read foreign memory. The handlers are virtual, and a call through
// a member pointer to a virtual function still picks the override, so a derived class can change a
// reaction without a map of its own. A new message needs an entry here, a declaration in the
// class, a handler body and its registration with the factory.
GUT_BEGIN_MSG_MAP(TCtHouseSystem)
GUT_MSG_MAP_ENTRY(THsMsgAskEnterHouseRes, &TCtHouseSystem::OnAskEnterHouseRes_)
GUT_MSG_MAP_ENTRY(THsMsgExitHouse, &TCtHouseSystem::OnExitHouse_)
GUT_MSG_MAP_ENTRY(THsMsgHouseInit, &TCtHouseSystem::OnInitHouse_)
GUT_MSG_MAP_ENTRY(THsMsgHouseCountInit, &TCtHouseSystem::OnInitHouseCount_)
GUT_MSG_MAP_ENTRY(THsMsgSystemInfo, &TCtHouseSystem::OnSystemInfo_)
GUT_MSG_MAP_ENTRY(THsMsgHouseInsideInit, &TCtHouseSystem::OnHouseInsideInit_)
GUT_MSG_MAP_ENTRY(THsMsgReplyLockItem, &TCtHouseSystem::OnReplyLockItem_)
GUT_MSG_MAP_ENTRY(THsMsgReplyConfirmItemDirHeight, &TCtHouseSystem::OnReplyConfirmItemDirHeight_)
GUT_MSG_MAP_ENTRY(THsMsgItemPosUpdate, &TCtHouseSystem::OnItemPosUpdate_)
GUT_MSG_MAP_ENTRY(THsMsgReplyConfirmItemPos, &TCtHouseSystem::OnReplyConfirmItemPos_)
GUT_MSG_MAP_ENTRY(THsMsgItemDirHeightUpdate, &TCtHouseSystem::OnItemDirHeightUpdate_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyPlayerEnter, &TCtHouseSystem::OnNotifyPlayerEnter_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyPlayerLeave, &TCtHouseSystem::OnNotifyPlayerLeave_)
GUT_MSG_MAP_ENTRY(THsMsgHouseDoorLock, &TCtHouseSystem::OnHouseDoorLock_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyHouseItemStateChange, &TCtHouseSystem::OnNotifyHouseItemStateChange_)
GUT_MSG_MAP_ENTRY(THsMsgHouseELightSys, &TCtHouseSystem::OnHouseELightSys_)
GUT_MSG_MAP_ENTRY(THsMsgAskBuyHouseLockRes, &TCtHouseSystem::OnAskBuyHouseLockRes_)
GUT_MSG_MAP_ENTRY(THsMsgDeleteHouse, &TCtHouseSystem::OnDeleteHouse_)
GUT_MSG_MAP_ENTRY(THsMsgHouseStateChange, &TCtHouseSystem::OnHouseStateChange_)
GUT_MSG_MAP_ENTRY(THsMsgNewHouse, &TCtHouseSystem::OnNewHouse_)
GUT_MSG_MAP_ENTRY(THsMsgReplyEnterItemEditMode, &TCtHouseSystem::OnReplyEnterItemEditMode_)
GUT_MSG_MAP_ENTRY(THsMsgAddItem, &TCtHouseSystem::OnAddItem_)
GUT_MSG_MAP_ENTRY(THsMsgMessageStr, &TCtHouseSystem::OnMessageStr_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyLeaveHouseEditMode, &TCtHouseSystem::OnNotifyLeaveHouseEditMode_)
GUT_MSG_MAP_ENTRY(THsMsgDelItem, &TCtHouseSystem::OnDelItem_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyInsertViceOwner, &TCtHouseSystem::OnNotifyInsertViceOwner_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyDelViceOwner, &TCtHouseSystem::OnNotifyDelViceOwner_)
GUT_MSG_MAP_ENTRY(THsMsgSendViceOwnerList, &TCtHouseSystem::OnSendViceOwnerList_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyAddFriend, &TCtHouseSystem::OnNotifyAddFriend_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyDelFriend, &TCtHouseSystem::OnNotifyDelFriend_)
GUT_MSG_MAP_ENTRY(THsMsgSendFriendList, &TCtHouseSystem::OnSendFriendList_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyOpenHouseContainer, &TCtHouseSystem::OnNotifyOpenHouseContainer_)
GUT_MSG_MAP_ENTRY(THsMsgOpenBroadCastEditor, &TCtHouseSystem::OnOpenBroadCastEditor_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyChangeHouseStyle, &TCtHouseSystem::OnNotifyChangeHouseStyle_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyOwnerLoseHouse, &TCtHouseSystem::OnNotifyOwnerLoseHouse_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyChangeHouseName, &TCtHouseSystem::OnNotifyChangeHouseName_)
GUT_MSG_MAP_ENTRY(THsMsgBackGroundMusicChange, &TCtHouseSystem::OnBackGroundMusicChange_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyHouseOwnerChange, &TCtHouseSystem::OnNotifyHouseOwnerChange_)
GUT_MSG_MAP_ENTRY(THsMsgSelfFriendInfo, &TCtHouseSystem::OnSelfFriendInfo_)
GUT_MSG_MAP_ENTRY(THsMsgQueryRemainChargeTimeRes, &TCtHouseSystem::OnQueryRemainChargeTimeRes_)
GUT_MSG_MAP_ENTRY(THsMsgItemUseStateUpdate, &TCtHouseSystem::OnItemUseStateUpdate_)
GUT_MSG_MAP_ENTRY(THsMsgHouseItemInfo, &TCtHouseSystem::OnHouseItemInfo_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyBuyItem, &TCtHouseSystem::OnNotifyBuyItem_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyUseItemCharge, &TCtHouseSystem::OnNotifyUseItemCharge_)
GUT_MSG_MAP_ENTRY(THsMsgItemLogRes, &TCtHouseSystem::OnItemLogRes_)
GUT_MSG_MAP_ENTRY(THsMsgGetMoneyNotify, &TCtHouseSystem::OnGetMoneyNotify_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyInviteViceOwner, &TCtHouseSystem::OnNotifyInviteViceOwner_)
GUT_MSG_MAP_ENTRY(THsMsgQueryItemStackRes, &TCtHouseSystem::OnQueryItemStackRes_)
GUT_MSG_MAP_ENTRY(THsMsgOpenHouseRgnListUi, &TCtHouseSystem::OnOpenHouseRgnListUi_)
GUT_MSG_MAP_ENTRY(THsMsgHouseLimitTimeNotice, &TCtHouseSystem::OnHouseLimitTimeNotice_)
GUT_MSG_MAP_ENTRY(THsMsgAskUpdateHouseResult, &TCtHouseSystem::OnAskUpdateHouseResult_)
GUT_MSG_MAP_ENTRY(THsMsgLockGetResult, &TCtHouseSystem::OnLockGetResult_)
GUT_MSG_MAP_ENTRY(THsMsgLockSetResult, &TCtHouseSystem::OnLockSetResult_)
GUT_MSG_MAP_ENTRY(THsMsgInitializeBackgroundItems, &TCtHouseSystem::OnInitializeBackgroundItems_)
GUT_MSG_MAP_ENTRY(THsMsgLockBackgroundItem, &TCtHouseSystem::OnLockBackgroundItem_)
GUT_MSG_MAP_ENTRY(THsMsgUnlockBackgroundItem, &TCtHouseSystem::OnUnlockBackgroundItem_)
GUT_MSG_MAP_ENTRY(THsMsgAddBackgroundItem, &TCtHouseSystem::OnAddBackgroundItem_)
GUT_MSG_MAP_ENTRY(THsMsgRemoveBackgroundItem, &TCtHouseSystem::OnRemoveBackgroundItem_)
GUT_MSG_MAP_ENTRY(THsMsgItemUseStateUpdateFail, &TCtHouseSystem::OnItemUseStateUpdateFail_)
GUT_MSG_MAP_ENTRY(THsMsgResultHouseGrowthLvUp, &TCtHouseSystem::OnResultHouseGrowthLvUp_)
GUT_MSG_MAP_ENTRY(THsMsgResultUseSpecialFurniture, &TCtHouseSystem::OnResultUseSpecialFurniture_)
GUT_MSG_MAP_ENTRY(THsMsgResultChangeUsageRights, &TCtHouseSystem::OnResultChangeUsageRights_)
GUT_END_MSG_MAP()

TCtHouseSystem::TCtHouseSystem(GDsApp* pApp)
    : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID), m_bKickOutMode(FALSE)
{
    // Exactly the inbound types of the map: a request id from the server finds no entry.
    THsRegisterHouseMessages(m_Factory);
}

// Nothing is released by hand: the registrations live in m_Factory, and the only field this class
// adds is a plain flag.
TCtHouseSystem::~TCtHouseSystem() = default;

// Separate from the constructor, so the object can exist with its messages registered before it is
// enabled.
void TCtHouseSystem::OnInitialize()
{
    // There is no guard here for a second call: Enable runs each time OnInitialize does.
    Enable();
}

// The parameters of these handlers are unnamed because the bodies read neither the message nor its
// source. A body that needs the data must name pMsg and cast it to exactly the type that the map
// pairs with the handler, here THsMsgAskEnterHouseRes.
void TCtHouseSystem::OnAskEnterHouseRes_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnExitHouse_(GUtMsg*, GUtMsgSource) {}
// The message type is THsMsgHouseInit, with the words in the other order than in the handler's
// name, so look for the pair in the map rather than deriving one name from the other.
void TCtHouseSystem::OnInitHouse_(GUtMsg*, GUtMsgSource) {}
// Here too the words are turned round: the map pairs this handler with THsMsgHouseCountInit.
void TCtHouseSystem::OnInitHouseCount_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnSystemInfo_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnHouseInsideInit_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnReplyLockItem_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnReplyConfirmItemDirHeight_(GUtMsg*, GUtMsgSource) {}
// Paired with THsMsgItemPosUpdate, a different type from the THsMsgReplyConfirmItemPos of the next
// handler, so a cast copied from one to the other would be wrong.
void TCtHouseSystem::OnItemPosUpdate_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnReplyConfirmItemPos_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnItemDirHeightUpdate_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyPlayerEnter_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyPlayerLeave_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnHouseDoorLock_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyHouseItemStateChange_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnHouseELightSys_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnAskBuyHouseLockRes_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnDeleteHouse_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnHouseStateChange_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNewHouse_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnReplyEnterItemEditMode_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnAddItem_(GUtMsg*, GUtMsgSource) {}
// Takes THsMsgMessageStr; the base name of the handler is that of the type without its THsMsg
// prefix, as for most of these pairs.
void TCtHouseSystem::OnMessageStr_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyLeaveHouseEditMode_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnDelItem_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyInsertViceOwner_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyDelViceOwner_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnSendViceOwnerList_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyAddFriend_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyDelFriend_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnSendFriendList_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyOpenHouseContainer_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnOpenBroadCastEditor_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyChangeHouseStyle_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyOwnerLoseHouse_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyChangeHouseName_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnBackGroundMusicChange_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyHouseOwnerChange_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnSelfFriendInfo_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnQueryRemainChargeTimeRes_(GUtMsg*, GUtMsgSource) {}
// The failure case has its own message type and its own handler, OnItemUseStateUpdateFail_, so
// this one is not called for it.
void TCtHouseSystem::OnItemUseStateUpdate_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnHouseItemInfo_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyBuyItem_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyUseItemCharge_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnItemLogRes_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnGetMoneyNotify_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnNotifyInviteViceOwner_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnQueryItemStackRes_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnOpenHouseRgnListUi_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnHouseLimitTimeNotice_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnAskUpdateHouseResult_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnLockGetResult_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnLockSetResult_(GUtMsg*, GUtMsgSource) {}
// The five background item handlers from here on have message types of their own, apart from
// THsMsgAddItem and THsMsgDelItem, which go to OnAddItem_ and OnDelItem_.
void TCtHouseSystem::OnInitializeBackgroundItems_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnLockBackgroundItem_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnUnlockBackgroundItem_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnAddBackgroundItem_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnRemoveBackgroundItem_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnItemUseStateUpdateFail_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnResultHouseGrowthLvUp_(GUtMsg*, GUtMsgSource) {}
void TCtHouseSystem::OnResultUseSpecialFurniture_(GUtMsg*, GUtMsgSource) {}
// These definitions keep the order of the map entries and of the declarations in the class, from
// OnAskEnterHouseRes_ to this one. Keeping a new handler at the same place in all three lists
// makes a missing one easy to see.
void TCtHouseSystem::OnResultChangeUsageRights_(GUtMsg*, GUtMsgSource) {}
