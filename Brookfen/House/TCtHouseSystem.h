#pragma once
// The client's housing system: the house list from the server, entering and leaving houses, the house
// events, the houses' visibility by distance, and the house manager that the 3D control asks about
// picked nodes. It enables itself once the house list is complete; when housing cannot start (no spaces,
// no script module or no region link to ask) it enables at once with housing off.
#include "Brookfen/House/TCtHouseManager.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <vector>

class GDsStub;
class MSnSpace;
class TCtHouseELightSystem;
class THsHouseContainer;
class TCtUiBase;
struct THsHouseGrowthInfo;
class TIsItemRecord;
struct THsItemLogFields;
struct THsBroadCastLine;
struct THsHouseUpdateInfo;
class CHouseBackgroundItem;

class TCtHouseSystem : public TNwSubSystem, public TCtHouseManager, public TCtUiCBInterFace
{
    GUT_DECLARE_MSG_MAP(TCtHouseSystem)

  public:
    enum
    {
        kFirstMsgID = 11516,
        kLastMsgID = 11644,
        kInitNone = 0,
        kInitAsked = 1,
        kInitDone = 2,
        kConfirmNone = 0,
        kConfirmUseItem = 3,
        kMainScreen = 37,
        kCommonDialogScreen = 4,
        kItemScreen = 49,
    };
    // 600 units.
    static constexpr float kShowDistanceSqr = 360000.0f;

    explicit TCtHouseSystem(GDsApp* pApp);
    ~TCtHouseSystem() override;

    void OnInitialize() override;
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override;
    void OnHelpCommand(std::deque<GUtString>& help) override;
    int GetInitState() const { return m_iInitState; }
    BOOL IsHousingOff() const { return m_bHousingOff; }

    // The stage's animation pass.
    virtual void Animate(int iSteps) { LateUpdateHouses(iSteps); }
    void LateUpdateHouses(int iValue);
    // The stage's frame step: the houses, the light system, the edit mark.
    void OnHouseFrame(int iSteps) override;
    // Shows the houses within 600 units of the position and hides the others.
    virtual void UpdateVisibleHouses(const GMhVector& pos);
    // Deletes the build-area signs hidden since the last call.
    void ClearBuildAreaUpdates();

    TCtHouse* GetCurrentHouse() const { return m_pCurrentHouse; }
    TCtHouseELightSystem* GetELightSystem() const { return m_pELightSys.get(); }
    int GetConfirmKind() const { return m_iConfirmKind; }
    const std::set<int>& GetFriendHouses() const { return m_setFriendHouse; }
    BOOL IsFriendHouse(int iHouseID) const { return m_setFriendHouse.count(iHouseID) ? TRUE : FALSE; }
    void AddFriendHouse(int iHouseID) { m_setFriendHouse.insert(iHouseID); }

    // Requests.
    BOOL AskHouseInit();
    // 0 usable, -1 no such item, -2 no right, -3 the price rose.
    int CheckItemNextState(int iHouse, int bInside, int iItem, int iState, int iPrice);
    int AskHouseItemNextState(int iHouse, int bInside, int iItem, int iState, int iPrice);
    void AskUseHouseItem(int iHouse, int bInside, int iItem, int iState, int iPrice);
    // 0 when the item is no special furniture (the caller uses it as any item).
    virtual int AskUseSpecialFurniture(int iHouse, int bInside, int iItem);
    void AskItemUseFinish();
    void AskBuyHouse(int iStyle);
    void AskBuyHouseUnlock();
    void AskChangeHouseStyle(int iHouse, int iStyle, int iColor);
    // The edit state back to none: the item under control released, the edit mode left.
    virtual void ResetEditState();
    // The priced use question's answers.
    void OnOK() override;
    void OnCancel() override;

    BOOL IsKickOutMode() const { return m_bKickOutMode; }
    // The 3D control picks the player to kick while the mode is on.
    virtual void SetKickOutMode(BOOL bOn);

    // ---- plots, members and owner services ----
    enum
    {
        kConfirmGiveupHouse = 1,
        kConfirmRebornPoint = 4,
        kBuyQuestionScreen = 42,
        kTextDialogScreen = 60,
    };
    void AskBuyHouseLock(int iBuildArea, int bConfirmed);
    void ShowBuyHouseQuestion(int iBuildArea);
    void OpenStyleSelectForBuildArea(int iBuildArea);
    void AskGiveupHouse(int iHouse);
    void AskGiveupViceOwner(int iHouse);
    void AskSetRebornPoint(int iHouse);
    int GetPurchaseBuildArea() const { return m_iPurchaseArea; }
    int GetGiveupHouse() const { return m_iGiveupHouse; }
    int GetRebornHouse() const { return m_iRebornHouse; }
    void OpenMemberWindow();
    void FillViceOwnerList();
    void RefreshMemberWindow();
    void AskDelViceOwner(int iPlayerID);
    void AskAddFriend(const GUtString& sName);
    void AskDelFriend(int iPlayerID);
    void AskEditHouseName(int iHouse, int, int);
    void OnTextOK(const GUtString& sText) override;
    // 0, or -1 for an unknown house (the out text untouched).
    int GetHouseName(int iHouse, GUtString& sOut);
    int GetHouseOwnerName(int iHouse, GUtString& sOut);
    void ShowHouseInfo(int iHouse, int iX, int iY);
    int GetHouseKeepFee(int iHouse);
    int IsHouseKeepFeeDue(int iHouse);
    void AskPayforHouseKeep(int iHouse);
    virtual void ShowHouseTip(BOOL bShow, int iX, int iY, int iHouse);
    // The time limit in unsigned seconds of the server clock: 1 when a notice was shown.
    int ShowHouseLimitTime(uint32_t uLimit);
    void OpenHouseLockUi(int iHouse);
    void AskLockGet(int iHouse);
    void AskLockSet(int iHouse, int iLevel);
    void OpenItemLog(int iHouse);
    void AskItemLog(int iHouse, int iKind);
    void AskGetMoney(int iHouse);
    int IsHouseNameEditPending() const { return m_bHouseNameEdit; }

  protected:
    // -1 when the screen does not exist, else 1 open or 0 closed.
    virtual int _ScreenState(int iID);
    virtual void _OpenBuyQuestion(int iBuildArea);
    // The member manager (screen 39): its current tab (0 vice owners, 1 friends) while open, else -1.
    virtual int _MemberPage();
    enum
    {
        kMemberOpen,
        kMemberClearViceOwners,
        kMemberAddViceOwner,
        kMemberDelViceOwner,
        kMemberDelFriend,
        kMemberRefresh,
        kMemberMarkRefresh,
    };
    virtual void _MemberWindow(int iOp, const GUtString& sName, int iPlayerID);
    virtual BOOL _IsMainScreenShown();
    // Local and server clocks, seconds.
    virtual int64_t _LocalTime();
    virtual int64_t _ServerTime();
    virtual void _ShowTextDialog(const GUtString& sLabel, const GUtString& sDefault, int iMaxBytes);
    // The house information panel (screen 44).
    virtual void _ShowHouseInfoPanel(TCtHouse* pHouse, int iFee, int iRemain, int iX, int iY);
    virtual BOOL _IsHouseInfoShown();
    virtual void _UpdateHouseInfoPanel(int iState, int iRemain);
    // The desk view's house tip; a null house deletes it.
    virtual void _HouseTip(TCtHouse* pHouse, int iX, int iY, const GUtString& sLocation);
    // The house lock window (screen 105): -2 when it does not exist, else its level (-1 unknown). A house
    // index of -1 keeps the window's house.
    virtual int _LockWindowLevel();
    virtual void _SetLockWindow(int iHouse, int iLevel);
    virtual void _ShowLockWindow();
    // The house item log window (screen 47): FALSE when it does not exist.
    virtual BOOL _HasItemLogWindow();
    virtual void _OpenItemLogWindow(int iHouse);
    virtual void _FillItemLogWindow(const THsItemLogFields& log);
    virtual void _SetItemLogMoney(int iMoney);
    // The own player is in a house and its owner or passes the vice-owner test there: that house.
    TCtHouse* _MemberHouse();

  private:
    int m_iPurchaseArea = -1;
    int m_iGiveupHouse = -1;
    int m_iRebornHouse = -1;
    int m_iHouseNameEdit = -1;
    BOOL m_bHouseNameEdit = FALSE;

  public:
    // ---- item editing and placement ----
    enum
    {
        kControlNone = 0,
        kControlEdit = 1,
        kControlMove = 2,
        kControlNew = 3,
        kLeaveEditScreen = 45,
    };
    void AskEnterItemEditMode(int iBuildArea);
    void AskLeaveItemEditMode();
    void AskLockItem(int iHouse, int bInside, int iItem);
    virtual void AskSelectHouseItem(int iHouse, BOOL bInside, int iItem);
    void AskUnLockItem();
    // Operations 0 to 8: turn, raise, lower, confirm, cancel, turn while dragging, delete, to backpack,
    // switch owner; others do nothing.
    virtual void EditControlItem(int iOp);
    // 0 the direction-height message went, 1 only the others, -1 nothing to confirm.
    int ConfirmControlItem(int iDir, int iHeight, int iRightLevel, int iChosenRightLevel, int iUseState,
                           int iChosenUseState, int iPrice, int iChosenPrice, int iRights, int iChosenRights);
    void AskDelItem();
    void AskPutItemToBackpack();
    void AskSwitchOwnerGM();
    void CancelControlItem();
    virtual void DropControlItem();
    // A backpack item dragged into the world at the screen point becomes the new item under control.
    virtual void AskPutItemToHouseFromBackpack(int iItemID, float fScreenX, float fScreenY, int iCount);
    // 0 allowed; -1 house not normal, -2 unknown item, -3 no points, -5 placement limit, -1012 safebox quota.
    int CheckCanPutItem(TCtHouse* pHouse, int bInside, int iItemNo);
    // 0 sent; -1 no house, -2 refused, -4 place not free.
    int AskAddControlItem(TCtHouseItem* pItem, int iCount, int iX, int iY, int iZ);
    void AskAddItem(int iItemID, int iCount, int iX, int iY, int iZ, int iDir);
    // 0 with the world height; -1 no item under control or no node, -2 no free place there.
    virtual int GetControlItemGroundHeight(float fX, float fY, float& fZ);
    virtual float GetControlItemSpaceZ();
    int GetControlKind() const { return m_iControlKind; }
    BOOL IsEditModeAsked() const { return m_bEditModeAsked; }

  protected:
    // The edit screen's chosen use-right level, use state, price and usage-rights flag.
    virtual void _EditChoices(const TCtHouseItem& item, int aiChosen[4]);
    virtual void _CloseItemEdit();
    virtual void _CloseMemberWindow();
    virtual void _ShowLeaveEditPoints(int iUsed, int iCapacity);
    // The background item list, then the edit-mode window with the points of the own space.
    void _FillEditScreens(TCtHouse* pHouse, int iSpace) override;
    void _ClearEditScreens() override;
    // The points the growth row allows in the space (1 inside); 0 without a row.
    int _SpaceCapacity(TCtHouse* pHouse, int iSpace);
    virtual void _StartDrag(TCtHouseItem* pItem);
    void _EndDrag() override;
    // The growth row of the house's size and level: points capacities and safebox quota; null when none.
    virtual const THsHouseGrowthInfo* _GrowthInfo(TCtHouse* pHouse);
    // 0 and the own backpack's record of the item id, else -1.
    virtual int _FindBackpackItem(int iItemID, TIsItemRecord& out);
    virtual TCtHouseItem* _NewPlacedItem(int iItemNo, int iRefine);
    // The node at the world point under the screen point, at the height z.
    virtual void _PutNodeUnder(TCtHouseItem* pItem, float fScreenX, float fScreenY, float fZ);
    // Sound 3 without setting the volume.
    virtual void _Play2DSoundPlain(int iSound);
    // A new item of the record under control, following the pointer from the screen point; negative when
    // it cannot start (nothing is left behind).
    int _BeginNewItem(TCtHouse* pHouse, const TIsItemRecord& record, int iItemID, int iCount, BOOL bBackground,
                      float fScreenX, float fScreenY);
    // The pointer's last screen position in the 3D view; unchanged without one.
    virtual void _PointerPosition(float& fX, float& fY);
    // The container of the own player's space: the interior while inside a house, else the yard.
    int _OwnSpace() { return IsPlayerInHouse() ? 1 : 0; }

  private:
    void _RestoreAndRelease();
    int m_iControlKind = kControlNone;
    int m_aiPendingItem[3] = {0, 0, 0}; // house, inside flag, item
    BOOL m_bEditModeAsked = FALSE;
    int m_iEditModeArea = -1;
    TCtHouseItem* m_pNewHouseItemTmp = nullptr;
    int m_iNewItemID = 0;
    int m_iNewItemCount = 0;
    BOOL m_bNewBackgroundItem = FALSE;

  protected:
    // The handlers of the inbound house messages.
    virtual void OnAskEnterHouseRes_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnExitHouse_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnInitHouse_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnInitHouseCount_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnSystemInfo_(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnInitHouseInside_(GUtMsg* pMsg, GUtMsgSource pSource);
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

    // Seams: the link, texts, screens, players, music and the 3D control.
    virtual BOOL _SendRequest(GUtMsg& msg);
    virtual GUtString _GameString(int iID, const char* pDefault);
    virtual void _AddMessage(const GUtString& sText, int iKind);
    virtual TCtUiBase* _GetScreen(int iID);
    virtual void _ShowMainScreen(BOOL bShow);
    virtual void _AskConfirm(const GUtString& sText);
    virtual void _OpenContainer(int iContainer);
    virtual TPrPlayer* _GetPlayer(int iOID);
    virtual void _PlayMusic(int iMusic, int iMode);
    virtual void _SwitchMusic(BOOL bOn);
    virtual void _UnlockControl(const char* pReason);
    virtual MSnSpace* _RegionSpace();
    virtual SPySystem* _ScriptHost();
    virtual TCtHouseELightSystem* _NewELightSystem();
    // Moves the player's grid object into the container (null: out of any).
    virtual void _MovePlayerGrid(TPrPlayer* pPlayer, THsHouseContainer* pContainer);

    // ---- style, upgrade and growth; items for sale and use; visitors and confirmations; background items
  public:
    enum
    {
        kScreenDeskView = 0,
        kScreenItemDoc = 13,
        kScreenRgnList = 34,
        kScreenMember = 39,
        kScreenBroadCast = 40,
        kScreenStyleSelect = 41,
        kScreenUpdate = 43,
        kScreenInfo = 44,
        kScreenBackgroundList = 46,
        kScreenItemLog = 47,
        kScreenNumberDialog = 59,
        kScreenPopupMenu = 62,
        kPopupUseItem = 8,
        kPopupSellItem = 9,
        kConfirmInvite = 2,
        kConfirmSpecialFurniture = 6,
        // House indexes the item key holds.
        kMaxKeyHouse = 1024,
    };
    void AskChangeHouseStyleUI(int iHouse);
    // 1 while the house's time limit is within the region's renewal window.
    int IsHouseUpdateOpen(int iHouse);
    void AskUpdateHouseUI(int iHouse);
    void AskUpdateHouse(int iHouse, int iFlag);
    // 1 when the request went out.
    int AskHouseGrowthLvUp(int iHouse);

    // (house << 13) | (inside << 12) | item; -1 for a house index the key cannot hold.
    static int MakeHouseItemKey(int iHouse, int bInside, int iItem);
    virtual void ShowHouseItemTip(BOOL bShow, int iX, int iY, int iHouse, BOOL bInside, int iItem);
    virtual void ShowHouseItemMenu(int iHouse, BOOL bInside, int iItem, int iX, int iY);
    // 0, or -1 for an unknown item.
    int GetHouseItemName(int iHouse, int bInside, int iItem, GUtString& sOut);
    int GetHouseItemPrice(int iHouse, int bInside, int iItem);
    int CanUseHouseItem(int iHouse, int bInside, int iItem);
    void ShowHouseItemInfo(int iHouse, int bInside, int iItem, int bAsk);
    void ShowLocalHouseItemDoc(int iHouse, int bInside, int iItem);
    void AskBuyHouseItem(int iHouse, int bInside, int iItem);
    void AskBuyItem(int iHouse, int bInside, int iItem, int iCount);
    // The count dialog of a purchase.
    void OnNumOK(int iCount, GUiDragInfo* pInfo) override;
    void OnNumFail() override;
    // The board editor's OK with the lines that differ from their starting texts, and its cancel.
    void AskCloseBroadCastEditor(const std::vector<THsBroadCastLine>& vChanged);
    void CancelBroadCastEditor();

    virtual void AskKickPlayer(int iOID);
    // The player-created event (10002) places avatars inside the own player's house; others are left (2).
    int OnPlayerCreateEvent(GUtEvent* pEvent);
    // 0 placed, -1 not in the own player's house, -2 the house is unknown.
    int OnPlayerCreate_(TPrPlayer* pPlayer);
    int CanInviteViceOwner(TPrPlayer* pPlayer);
    void InviteViceOwner(int iOID);
    // The background item list's pick in the edit mode: the item's key, low and high half.
    void AskLockBackgroundItem(int iKeyLow, int iKeyHigh);
    void AskAddBackgroundItem(int iKeyLow, int iKeyHigh, int iX, int iY, int iHeight, int iDir);
    int64_t GetBackgroundLockRequest() const { return m_llBackgroundLock; }

  protected:
    // The current region's house update class; FALSE without a region row.
    virtual BOOL _RegionUpdateClass(int& iClass);
    virtual void _ShowStyleSelect(int iSize, int iMode, int iIndex, int iLevel);
    virtual void _OpenUpdateWindow(int iHouse, int iSize);
    // The house's time-limit notice.
    virtual void _ShowHouseLimitTime(TCtHouse* pHouse);
    // The own player owns the house; else the format (player id, house index) is logged unless null.
    BOOL _CheckOwner(TCtHouse* pHouse, const char* pFailFormat);
    const THsHouseUpdateInfo* _RegionUpdateInfo(const TCtHouse* pHouse);
    GUtString _NotNormalText();
    virtual void _ShowItemTip(TCtHouseItem* pItem, BOOL bShow, int iX, int iY);
    virtual void _DeleteHouseItemTip();
    virtual void _ShowPopupMenu(int iKey, int iKind, int iX, int iY);
    virtual void _ShowItemDoc(const TIsItemRecord& record);
    virtual void _ShowNumberDialog();
    virtual void _SetNumberRange(int iMin, int iMax);
    virtual void _OpenBroadCastEditor(const std::vector<GUtString>& vLines);
    TCtHouseItem* _FindItem(int iHouse, int bInside, int iItem);
    static TIsItemRecord _LocalItemRecord(const TCtHouseItem& item);
    virtual void _SetKickOutButton(BOOL bPressed);
    virtual void _EnablePick(BOOL bOn);
    virtual int _CursorType();
    virtual void _SetCursorType(int iType);
    virtual void _LockControl(const char* pReason);
    // The member window, when open on its vice-owner list, hears of the new owner.
    virtual void _SetMemberOwner(int iOID);
    // Locks the 3D control and fills and shows the region list unless it is shown; FALSE without it.
    virtual BOOL _ShowRegionList(const std::vector<int>& vRegions);
    // The house the own player is in and owns, or null.
    TCtHouse* _OwnedHouseIn();
    void _ReplyInvitation(int iFlag);
    // Starts placing the granted item as a backpack item is placed; negative when it cannot start.
    virtual int _StartBackgroundPlacement(TCtHouse* pHouse, const CHouseBackgroundItem& item);
    virtual void _CancelBackgroundPlacement();
    virtual void _RefreshBackgroundList();

  private:
    int m_aiBuyItem[3] = {0, 0, 0}; // house, inside flag, item
    int m_iBuyPrice = 0;
    BOOL m_bBuyCountDialog = FALSE;
    int64_t m_llBackgroundLock = 0; // the key asked to be locked; 0 none
    class PlayerCreateHandler : public GUtEventHandler
    {
      public:
        explicit PlayerCreateHandler(TCtHouseSystem* pSystem) : m_pSystem(pSystem) {}
        int HandleEvent(GUtEvent* pEvent) override { return m_pSystem->OnPlayerCreateEvent(pEvent); }

      private:
        TCtHouseSystem* m_pSystem;
    };
    PlayerCreateHandler m_PlayerCreateHandler{this};

  protected:
  private:
    int m_iInitState = kInitNone;
    BOOL m_bHousingOff = FALSE;
    BOOL m_bKickOutMode = FALSE;
    std::unique_ptr<TCtHouseELightSystem> m_pELightSys;
    std::set<int> m_setFriendHouse;
    float m_afLastOwnPos[3] = {0.0f, 0.0f, 0.0f};
    int m_iConfirmKind = kConfirmNone;
    TCtHouse* m_pCurrentHouse = nullptr;
    int m_aiItemUse[5] = {0, 0, 0, 0, 0}; // house, inside flag, item, next state, price
};

// The region's name, the house index and the number suffix, without blanks ("R12NO.").
GUtString& GetHouseLocationText(GUtString& sOut, int iRegionID, int iHouse);
// The same text as a value: the region's scene name, the house number and GameString 230.
GUtString TCtHouseAddressText(int iRegionID, int iHouse);
