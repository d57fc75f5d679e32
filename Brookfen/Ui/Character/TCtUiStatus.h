#pragma once
// The status window (screen 2) of the own character: the player page and the robot page, each in a small
// layout (three rows a column) or the full one (all rows, the six basic attributes and, on the player
// page, the add-point keys). Screen 3 beside it is a screen without behaviour.
#include "Brookfen/Ui/TCtUiBase.h"

#include <cstdint>

class TPrPlayer;

class TCtUiStatus : public TCtUiBase
{
  public:
    enum
    {
        RIGHT_ATTR_HP = 0,
        RIGHT_ATTR_MP = 1,
        RIGHT_ATTR_EXP = 2,
        UI_STATUSMAX_CAPTION_WIDTH = 314,
        UI_STATUSMAX_CAPTION_HEIGHT = 20,
        UI_STATUSMAX_FRAME_WIDTH = 300,
        UI_STATUSMAX_FRAME_HEIGHT = 272,
        UI_STATUSMAX_BASICNAME_WIDTH = 28,
        UI_STATUSMAX_BASICATTR_WIDTH = 30,
        UI_STATUSMAX_ADDPOINT_WIDTH = 13,
        kSmallHeight = 80,
        kLeftRows = 11,
        kRightRows = 10,
        kBasicRows = 6,
        kBars = 3,
    };
    static const int m_iLeftAttrNamePos[kLeftRows][2];
    static const int m_iLeftAttrValPos[kLeftRows][2];
    static const int m_iRightAttrNamePos[kRightRows][2];
    static const int m_iRightAttrValPos[kRightRows][2];
    static const int iBasicNamePos[kBasicRows][2];

    TCtUiStatus(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtUiStatus() override;

    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override { return GUtString("UiStatusMax"); }
    // The player page's cycle: hidden, small, full, hidden.
    int UIOnOffSwitch() override;
    void OnUiOpen() override;
    void OnUiClose() override;

    // The cycle on the given page, as the stage's 'T' (player) and 'R' (robot) keys run it.
    void SwitchOnPage(bool bPlayer);
    void SelectPage(bool bPlayer);
    bool IsPlayerPage() const { return m_bPlayerPage != 0; }
    bool IsSmallMode() const { return m_bSmallMode != 0; }
    void SwitchSmallMode();
    void Refresh();
    virtual void SetNeedRefresh(BOOL b) { m_bNeedRefresh = b; }
    int GetNeedRefresh() const { return m_bNeedRefresh; }
    virtual void UpdateGuildInfo(TPrPlayer* pPlayer);
    void SetPlayerHP(int iCur, int iMax);
    void SetPlayerMP(int iCur, int iMax);
    void SetRobotHP(int iCur, int iMax);
    void SetRobotEP(int iCur, int iMax);
    void SetPlayerExp(float fPercent);
    void SetRobotExp(float fPercent);
    void SetPlayerLevel(int iLevel);
    void SetRobotLevel(int iLevel);
    void SetMoney(int iMoney);
    void SetBValue(int iValue);

    // Children, for the callers that look at them.
    GUiText* GetLeftAttrVal(int i) const { return i >= 0 && i < kLeftRows ? m_pLeftAttrVal[i] : nullptr; }
    GUiText* GetLeftAttrName(int i) const { return i >= 0 && i < kLeftRows ? m_pLeftAttrName[i] : nullptr; }
    GUiText* GetRightAttrVal(int i) const { return i >= 0 && i < kRightRows ? m_pRightAttrVal[i] : nullptr; }
    GUiText* GetRightAttrName(int i) const { return i >= 0 && i < kRightRows ? m_pRightAttrName[i] : nullptr; }
    GUiText* GetBasicVal(int i) const { return i >= 0 && i < kBasicRows ? m_pBasicVal[i] : nullptr; }
    GUiText* GetBasicDiff(int i) const { return i >= 0 && i < kBasicRows ? m_pBasicDiff[i] : nullptr; }
    GUiTouch* GetAddPoint(int i) const { return i >= 0 && i < kBasicRows ? m_pAddPoint[i] : nullptr; }
    GUiText* GetPointCost(int i) const { return i >= 0 && i < kBasicRows ? m_pPointCost[i] : nullptr; }
    GUiBar* GetBar(int i) const { return i >= 0 && i < kBars ? m_pBar[i] : nullptr; }
    GUiText* GetBValueText() const { return m_pBValueText; }
    GUiText* GetTitle() const { return m_pTitle; }
    GUiText* GetLeftPointVal() const { return m_pLeftPointVal; }
    GUiTouch* GetPlayerButton() const { return m_pPlayerButton; }
    GUiTouch* GetRobotButton() const { return m_pRobotButton; }
    GUiTouch* GetSmallButton() const { return m_pSmallButton; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiView* GetFrame() const { return m_pFrame; }
    GUiView* GetFrameShade() const { return m_pFrameShade; }

    // The remaining house time text for an end time and the server clock (seconds, unsigned 32-bit).
    static GUtString HouseTimeText(uint32_t uEnd, uint32_t uNow);
    static bool HasBValue(int iJob) { return iJob == 30 || iJob == 20 || iJob == 23; }

  protected:
    // The own player, or null while the stage has no player system or no own player.
    virtual TPrPlayer* _Me();
    virtual int64_t _ServerTime();

  private:
    void ShowPlayerPage();
    void ShowRobotPage();
    void ApplyFullLayout();
    void ApplySmallLayout();
    void RefreshPlayer();
    void RefreshRobot();
    void AskAddPoint(int iAttr);
    void SetJobRow(bool bPlayer, int iValue);
    void _ApplyLayout(int iHeight, const char* pShade, const char* pFrame);
    void _SetPair(int iRow, int iCur, int iMax);
    void _SetPercent(float fPercent);
    void _SetBars(int iHP, int iMaxHP, int iMP, int iMaxMP, int iExp);
    void _HouseRows(TPrPlayer& me);
    void _UiDataRows(const int* piValues);
    void _ShowBasicBlock(bool bShow, bool bWithKeys);
    void _ShowDiff(int i, int iDiff, bool bSigned);
    void _SetPageButtons(bool bPlayer);

    int m_bSmallMode = 1;
    int m_bPlayerPage = 1;
    int m_bNeedRefresh = 1;

    GUiView* m_pCaption = nullptr;
    GUiView* m_pFrameShade = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pBValueText = nullptr;
    GUiTouch* m_pPlayerButton = nullptr;
    GUiTouch* m_pRobotButton = nullptr;
    GUiTouch* m_pSmallButton = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiBar* m_pBar[kBars] = {};
    GUiView* m_pBarBase[kBars] = {};
    GUiText* m_pLeftAttrName[kLeftRows] = {};
    GUiText* m_pLeftAttrVal[kLeftRows] = {};
    GUiText* m_pRightAttrName[kRightRows] = {};
    GUiText* m_pRightAttrVal[kRightRows] = {};
    GUiText* m_pBasicName[kBasicRows] = {};
    GUiText* m_pBasicVal[kBasicRows] = {};
    GUiText* m_pBasicDiff[kBasicRows] = {};
    GUiTouch* m_pAddPoint[kBasicRows] = {};
    GUiText* m_pPointCost[kBasicRows] = {};
    GUiText* m_pLeftPointName = nullptr;
    GUiText* m_pLeftPointVal = nullptr;
};

// Screen 3: a 0 x 0 screen with the base's behaviour only.
class TCtUiStatusMin : public TCtUiBase
{
  public:
    TCtUiStatusMin(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), colorKey, bUseColorKey, bVisible, pParent)
    {
    }
};
