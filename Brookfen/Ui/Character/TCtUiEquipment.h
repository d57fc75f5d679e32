#pragma once
// The equipment and fashion screen (screen 11): what the own character wears in each form, human and
// robot, as item icons at fixed places beside a turning 3D copy of the character. Double clicks take an
// item off or make a slot the active one, backpack items dropped on the screen are worn, and hovering a
// slot shows the item's description. The screen keeps no item data: every value comes from the own player.
#include "Brookfen/Ui/TCtUiBase.h"

class GUi3DView;
class MSnCamera;
class MSnUniverse;
class TCtPlayer;
class TIsItemTableEntry;
class TPrPlayer;

class TCtUiFashion : public TCtUiBase
{
  public:
    enum
    {
        UI_FASHION_WIDTH = 424,
        UI_FASHION_HEIGHT = 472,
        TPR_EQUIPMENT_NUM = 8,
        TPR_R_EQUIPMENT_NUM = 9,
        TPR_EXT_EQUIPMENT_AMMO = 0,
        kGridSize = 28,
        kHumanViews = 12,
        kRobotViews = 13,
        kFashionViews = 9,
        // The placeholder view of the robot equipment and robot fashion rows.
        kRobotPlaceholder = 6,
        kScreenID = 11,
        kItemDocScreen = 13,
        kItemScreen = 49,
    };

    TCtUiFashion(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtUiFashion() override;

    // Everything again from the own player.
    void RefreshAll();
    void SetRefreshPending(int iValue) { m_bNeedRefresh = iValue; }
    void SetWaitReply(int iValue) { m_bWaitReply = iValue; }
    // The two ammunition counts; while hidden the next opening rebuilds instead.
    void RefreshAmmoCount();
    // The extra slots' counts after the player's synchronised item data changed.
    void RefreshExtraCount() { RefreshAmmoCount(); }
    // The active slot changed: the human slots again while shown, else at the next opening.
    void SetMarkedSlot();
    void RefreshHumanSlots();
    void RefreshRobotSlots();
    void ApplyLayout();
    void ShowHumanLayout();
    void ShowRobotLayout();
    // The 3D copy takes the player's look and worn items again.
    void RebuildPreview();
    // Closes the item description when it shows this item, or with bForce whatever it shows.
    void HideItemDoc(int iItemID, int iItemNo, BOOL bForce);

    int OnLClick(GUiObject* pChild) override;
    int OnDragBegin(GUiView* pView, GUiDragInfo& info) override;
    int OnDragReceive(GUiView* pView, GUiDragInfo& info) override;
    void OnDragAccept(GUiDragInfo& info) override;
    // A refused drop leaves the worn item where it was.
    void OnDragReject(GUiDragInfo&) override {}
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiFashion"); }
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    int OnLDBClick(const GUiObject* pChild) override;
    int OnRDBClick(const GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;
    void Visible(BOOL bShow, BOOL bSecond) override;
    using TCtUiBase::Visible;
    int OnLMouseDown(const GUiEvent& e) override;
    int OnRMouseDown(const GUiEvent& e) override;
    void MoveTo(const GUiPoint& p) override;
    using TCtUiBase::MoveTo;

    int IsWaitReply() const { return m_bWaitReply; }
    int IsRefreshPending() const { return m_bNeedRefresh; }
    int IsHumanLayout() const { return m_bHumanLayout; }
    int GetActiveSlot() const { return m_iActiveSlot; }
    int GetSwingCount() const { return m_iSwingCount; }
    int GetSwingAngle() const { return m_iSwingAngle; }
    int GetSwingStep() const { return m_iSwingStep; }
    GUiView* GetEquipment(int i) const { return i >= 0 && i < kHumanViews ? m_pEquipment[i] : nullptr; }
    GUiView* GetEquipMask(int i) const { return i >= 0 && i < kHumanViews ? m_pEquipMask[i] : nullptr; }
    GUiView* GetRobotEquipment(int i) const { return i >= 0 && i < kRobotViews ? m_pR_Equipment[i] : nullptr; }
    GUiView* GetRobotEquipMask(int i) const { return i >= 0 && i < kRobotViews ? m_pR_EquipMask[i] : nullptr; }
    GUiView* GetFashion(int i) const { return i >= 0 && i < kFashionViews ? m_pFashionEquipment[i] : nullptr; }
    GUiView* GetFashionMask(int i) const { return i >= 0 && i < kFashionViews ? m_pFashionMask[i] : nullptr; }
    GUiView* GetRobotFashion(int i) const
    {
        return i >= 0 && i < kFashionViews ? m_pR_FashionEquipment[i] : nullptr;
    }
    GUiView* GetRobotFashionMask(int i) const { return i >= 0 && i < kFashionViews ? m_pR_FashionMask[i] : nullptr; }
    GUiText* GetAmmoText() const { return m_pAmmoText; }
    GUiText* GetRobotAmmoText() const { return m_pR_AmmoText; }
    GUiText* GetTitle() const { return m_pTitle; }
    GUiTouch* GetCloseTouch() const { return m_pCloseTouch; }
    GUiTouch* GetPlayerTouch() const { return m_pPlayerTouch; }
    GUiTouch* GetRobotTouch() const { return m_pRobotTouch; }
    GUiTouch* GetSwitchTouch() const { return m_pSwitchTouch; }
    GUiView* GetBackView() const { return m_pBackView; }
    GUi3DView* Get3DView() const { return m_p3DView; }
    TCtPlayer* GetPreviewPlayer() const { return m_pPreviewPlayer; }
    MSnCamera* GetCamera() const { return m_pCamera; }
    MSnUniverse* GetUniverse() const { return m_pUniverse; }

    // Each slot view's place relative to the screen and its size while empty.
    static const int m_iEquipmentTouchPos[kHumanViews][2];
    static const int m_iEquipmentTouchSize[kHumanViews][2];
    static const int m_iR_EquipmentTouchPos[kRobotViews][2];
    static const int m_iR_EquipmentTouchSize[kRobotViews][2];
    static const int m_iFashionEquipmentTouchPos[kFashionViews][2];
    static const int m_iFashionEquipmentTouchSize[kFashionViews][2];
    static const int m_iR_FashionEquipmentTouchPos[kFashionViews][2];
    static const int m_iR_FashionEquipmentTouchSize[kFashionViews][2];

  private:
    void _BuildPreviewScene();
    // Deletes the slot's mask and view and makes the view again: the item's icon at the item's size, or
    // hidden at the table size. The item's row, or null for an empty slot.
    const TIsItemTableEntry* _RebuildSlot(GUiView*& rpView, GUiView*& rpMask, const int* piPos, const int* piSize,
                                          int iItemNo, const GUiColor& background, int iLayer);
    // An extra slot keeps its view: its mask goes, its image follows the item. TRUE when filled.
    BOOL _SetExtraImage(GUiView* pView, GUiView*& rpMask, int iItemNo);
    void _DurabilityMask(GUiView* pView, GUiView*& rpMask, int iDurability);
    void _ActiveMask(GUiView* pView, GUiView*& rpMask, BOOL bActive);
    void _MakeMask(GUiView* pView, GUiView*& rpMask, const char* pImage, float fOpacity);
    void _MoveCameraFor(BOOL bHuman);
    void _HideSlots(BOOL bRobot);
    // The slot index of the view in the human (0 to 20) or robot (0 to 21) scheme, -1 for none.
    int _HumanSlotOf(const GUiObject* pView) const;
    int _RobotSlotOf(const GUiObject* pView) const;

    int m_bWaitReply = 0;
    int m_bNeedRefresh = 1;
    int m_bHumanLayout = 1;
    int m_iSwingCount = 10;
    int m_iSwingAngle = 0;
    int m_iSwingStep = 3;
    int m_iActiveSlot = 0;
    GUiTouch* m_pCloseTouch = nullptr;
    GUiView* m_pBackView = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiTouch* m_pRobotTouch = nullptr;
    GUiTouch* m_pPlayerTouch = nullptr;
    GUiTouch* m_pSwitchTouch = nullptr;
    GUiText* m_pFashionLabel = nullptr;
    GUiText* m_pEquipLabel = nullptr;
    MSnUniverse* m_pUniverse = nullptr;
    MSnCamera* m_pCamera = nullptr;
    GUiView* m_pEquipment[kHumanViews] = {};
    GUiView* m_pEquipMask[kHumanViews] = {};
    GUi3DView* m_p3DView = nullptr;
    TCtPlayer* m_pPreviewPlayer = nullptr;
    GUiText* m_pAmmoText = nullptr;
    GUiView* m_pR_Equipment[kRobotViews] = {};
    GUiView* m_pR_EquipMask[kRobotViews] = {};
    GUiText* m_pR_AmmoText = nullptr;
    GUiView* m_pFashionEquipment[kFashionViews] = {};
    GUiView* m_pFashionMask[kFashionViews] = {};
    GUiView* m_pR_FashionEquipment[kFashionViews] = {};
    GUiView* m_pR_FashionMask[kFashionViews] = {};
};
