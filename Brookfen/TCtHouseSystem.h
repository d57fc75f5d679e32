/*
 * Joins the network side of housing and the house manager in one object. Messages enter through
 * the TNwSubSystem base and the message map, which calls the protected handlers, while other code
 * uses the public methods and the inherited manager queries. Most public actions have empty or
 * fixed default bodies, so a call is valid on this class and takes effect only where a derived
 * class overrides it. The system's own state is the kick-out flag; the place state lives in the
 * manager base. OnInitialize must run before the system counts as enabled.
 */
#pragma once
// The client's housing system: the houses of the region, their items and the own player's edits, with
// the house manager that the 3D control asks about picked nodes.
#include "Brookfen/TCtHouseManager.h"
#include "Brookfen/TNwSubSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

// With two bases, a TCtHouseManager pointer to this object can hold another address than a
// TNwSubSystem pointer to it. Convert between them with static_cast or dynamic_cast, never with a
// reinterpreting cast. Both the queries and the place state come from the second base.
class TCtHouseSystem : public TNwSubSystem, public TCtHouseManager
{
    // The class name given here must be the one used in GUT_BEGIN_MSG_MAP in the source file.
    GUT_DECLARE_MSG_MAP(TCtHouseSystem)

  public:
    // Enumerators take no storage in the object and are constants, so the constructor can pass
    // them to the base before any member exists.
    enum
    {
        // The range handed to TNwSubSystem; counting both ends it spans 11644 - 11516 + 1 = 129
        // ids, more than the map has entries. It does not overlap the friends system's 651 to 750.
        kFirstMsgID = 11516,
        kLastMsgID = 11644,
    };

    // Explicit, so an application pointer is never turned silently into a new house system.
    explicit TCtHouseSystem(GDsApp* pApp);
    // Virtual through the bases, so deleting the object through a TCtHouseManager pointer also
    // runs this destructor.
    ~TCtHouseSystem() override;

    void OnInitialize() override;
    // Called with one int that the default ignores; a derived class that needs a step of its own
    // overrides it.
    virtual void Animate(int) {}

    BOOL IsKickOutMode() const { return m_bKickOutMode; }
    // Any nonzero value is stored as TRUE, so a caller passing 4 reads back 1 and a comparison
    // with TRUE holds. An override must call this version to change the flag, because the field is
    // private.
    virtual void SetKickOutMode(BOOL bOn) { m_bKickOutMode = bOn ? TRUE : FALSE; }
    virtual void EditControlItem(int) {}
    virtual void AskPutItemToHouseFromBackpack(int, float, float, int) {}
    virtual void AskSelectHouseItem(int, BOOL, int) {}
    virtual void PlaceControlItem() {}
    virtual void AskKickOut(int) {}
    virtual void OnRClickHouseItem(int, BOOL, int, int, int) {}
    virtual void ShowHouseTip(BOOL, int, int, int) {}
    virtual void ShowHouseItemTip(BOOL, int, int, int, BOOL, int) {}
    // Negative when the place is not valid; else the height in fZ.
    virtual int GetSurfaceHeight(float, float, float&) { return -1; }
    // The default 0.0f is also a possible real height, so the result alone does not tell whether
    // an item is being controlled.
    virtual float GetControlItemHeight() { return 0.0f; }
    virtual void UpdateVisibleHouses(const GMhVector&) {}

  protected:
    // The handlers of the inbound house messages; those not yet given a behaviour do nothing.
    virtual void OnAskEnterHouseRes_(GUtMsg* pMsg, GUtMsgSource pSource);
    // The handlers are protected because they are meant to be reached through the message map, not
    // called from outside; derived classes may still override them.
    virtual void OnExitHouse_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnInitHouse_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnInitHouseCount_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnSystemInfo_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnHouseInsideInit_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnReplyLockItem_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnReplyConfirmItemDirHeight_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnItemPosUpdate_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnReplyConfirmItemPos_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnItemDirHeightUpdate_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyPlayerEnter_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyPlayerLeave_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnHouseDoorLock_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyHouseItemStateChange_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnHouseELightSys_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnAskBuyHouseLockRes_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnDeleteHouse_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnHouseStateChange_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNewHouse_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnReplyEnterItemEditMode_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnAddItem_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnMessageStr_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyLeaveHouseEditMode_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnDelItem_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyInsertViceOwner_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyDelViceOwner_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnSendViceOwnerList_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyAddFriend_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyDelFriend_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnSendFriendList_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyOpenHouseContainer_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnOpenBroadCastEditor_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyChangeHouseStyle_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyOwnerLoseHouse_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyChangeHouseName_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnBackGroundMusicChange_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyHouseOwnerChange_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnSelfFriendInfo_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnQueryRemainChargeTimeRes_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnItemUseStateUpdate_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnHouseItemInfo_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyBuyItem_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyUseItemCharge_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnItemLogRes_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnGetMoneyNotify_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnNotifyInviteViceOwner_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnQueryItemStackRes_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnOpenHouseRgnListUi_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnHouseLimitTimeNotice_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnAskUpdateHouseResult_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnLockGetResult_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnLockSetResult_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnInitializeBackgroundItems_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnLockBackgroundItem_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnUnlockBackgroundItem_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnAddBackgroundItem_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnRemoveBackgroundItem_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnItemUseStateUpdateFail_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnResultHouseGrowthLvUp_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnResultUseSpecialFurniture_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnResultChangeUsageRights_(GUtMsg* pMsg, GUtMsgSource pSource);

  private:
    // Set to FALSE by the constructor and afterwards written only by SetKickOutMode.
    BOOL m_bKickOutMode;
};
