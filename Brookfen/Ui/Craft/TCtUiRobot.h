#pragma once
// The robot room (screen 12): a swaying 3D preview of the robot in its equipment, the robot's attribute
// values, one button per robot equipment part with a durability marker, the four extra slots, and fixing
// the selected part for money. The server opens it; closing tells the server and releases the 3D control.
#include "Brookfen/Ui/TCtUiBase.h"

class G3DMSCreature;
class G3DMSData;
class GUi3DView;
class GUiText;
class GUiTouch;
class TCt3DControl;
class TCtMe;

class TCtUiRobotRoom : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 12,
        kParts = 13,
        kEquipParts = 9,
        kNoPartSlot = 6,
        kAttrRows = 8,
        UI_ROBOTROOM_WIDTH = 406,
        UI_ROBOTROOM_HEIGHT = 318,
    };
    static const int m_iRobotPartPos[kParts][2];
    static const int m_iRobotPartSize[kParts][2];
    static const int m_iAttrPos[kAttrRows][2];

    TCtUiRobotRoom(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtUiRobotRoom() override;

    int OnLClick(GUiObject* pView) override;
    int OnRClick(GUiObject*) override { return 1; }
    int OnDragBegin(GUiView*, GUiDragInfo&) override { return 0; }
    int OnDragReceive(GUiView*, GUiDragInfo&) override { return 0; }
    // No drag begins in the robot room, so none of its own ends here.
    void OnDragAccept(GUiDragInfo&) override {}
    void OnDragReject(GUiDragInfo&) override {}
    GUtString UiName() override { return GUtString("UiRobotRoom"); }
    int OnLDBClick(const GUiObject*) override { return 1; }
    int OnMouseIn(const GUiObject* pView) override;
    int OnMouseOut(const GUiObject* pView) override;
    void ResetUI() override;
    void OnUiOpen() override;
    void OnUiClose() override;
    // Any press first closes the item document.
    int OnLMouseDown(const GUiEvent& e) override;
    int OnRMouseDown(const GUiEvent& e) override;
    // The preview's viewport follows the window.
    void MoveTo(const GUiPoint& p) override;
    using TCtUiBase::MoveTo;
    // The model's animation and the camera's sway.
    void OnControl(int iSteps) override;

    virtual void RefreshAll();
    // Row 0 (HP) and row 1 (EP); while hidden they only mark the window for a rebuild.
    virtual void UpdateHP();
    virtual void UpdateEP();
    virtual void UpdateAmmoCount();
    virtual void UpdateFixCost();
    // The extra slots' counts after the own player's synchronised data changed.
    void RefreshExtraCount() { UpdateAmmoCount(); }
    // A change while hidden waits for the next opening.
    void SetNeedRefresh() { m_bNeedRefresh = 1; }
    int NeedRefresh() const { return m_bNeedRefresh; }

    int GetSelectedPart() const { return m_iSelPart; }
    GUiView* GetPart(int i) const { return i >= 0 && i < kParts ? m_pRobotPart[i] : nullptr; }
    GUiView* GetPartMask(int i) const { return i >= 0 && i < kParts ? m_pPartMask[i] : nullptr; }
    int GetMarkerFrame(int i) const { return i >= 0 && i < kEquipParts ? m_aiMarkerFrame[i] : -1; }
    GUiText* GetAttrValue(int iRow) const { return iRow >= 0 && iRow < kAttrRows ? m_pAttrValue[iRow] : nullptr; }
    GUiText* GetFixCost() const { return m_pFixCost; }
    GUiText* GetAmmoCount() const { return m_pAmmoCount; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    GUiTouch* GetFixButton() const { return m_pFix; }
    GUiView* GetSelectFrame() const { return m_pSelectFrame; }
    // Null when the preview could not be made.
    GUi3DView* GetRobotView() const { return m_pRobotView; }
    G3DMSCreature* GetRobotModel() const { return m_pRobotModel; }
    int GetSwayAngle() const { return m_iSwayAngle; }
    int GetSwayStep() const { return m_iSwayStep; }
    int GetSwayCountdown() const { return m_iSwayCountdown; }

  protected:
    // The stage's 3D control by default.
    virtual TCt3DControl* _3DControl();

  private:
    void _PreparePreview();
    void _BuildRobotModel(const TCtMe& me);
    void _DescribeRobot(const TCtMe& me, G3DMSData& data) const;
    void _ShowModel(BOOL bShow);
    void _CloseItemDoc();
    static int _SlotOf(const TCtMe& me, int iPart);
    void _SelectPart(int iPart);
    void _AskFix();
    void _SetPartMask(int iPart, int iEnduring);
    void _SetMarker(int iPart, int iFrame);
    void _SetCost(int iCost);
    int _PartOf(const GUiObject* pView) const;

    GUiView* m_pBackground = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiText* m_pTitle = nullptr;
    GUi3DView* m_pRobotView = nullptr;
    G3DMSCreature* m_pRobotModel = nullptr;
    GUiText* m_pAttrLabel[kAttrRows] = {};
    GUiText* m_pAttrValue[kAttrRows] = {};
    GUiView* m_pSelectFrame = nullptr;
    GUiView* m_pRobotPart[kParts] = {};
    GUiView* m_pPartMask[kParts] = {};
    GUiView* m_pMarker[kEquipParts] = {};
    int m_aiMarkerFrame[kEquipParts] = {};
    GUiText* m_pAmmoCount = nullptr;
    GUiText* m_pCostLabel = nullptr;
    GUiText* m_pFixCost = nullptr;
    GUiTouch* m_pFix = nullptr;
    int m_bNeedRefresh = 1;
    int m_iSelPart = -1;
    int m_iSwayCountdown = 10;
    int m_iSwayAngle = 0;
    int m_iSwayStep = 3;
};
