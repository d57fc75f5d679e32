#pragma once
// The login bonus screen (screen 113): ten days of rewards from the "loginbonus" table, the current day
// in yellow with its reward's icon, the next day's reward and the button that collects today's. The
// server keeps the state; the screen asks for it (kept for a minute) and collects by itself.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <cstdint>

class TIsItemTableEntry;
class TIsLoginBonusTableEntry;

class TCtUiLoginBonus : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        UI_LOGINBONUS_WIDTH = 520,
        UI_LOGINBONUS_HEIGHT = 334,
        kScreenID = 113,
        kItemDocScreen = 13,
        kRobotFunctionBarScreen = 27,
        kRows = 10,
        // Seconds the shown data serves a reopening.
        kReuseSeconds = 60,
    };

    TCtUiLoginBonus(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey,
                    BOOL bVisible, GUiView* pParent);
    ~TCtUiLoginBonus() override;

    void SetLoginBonus(int iDay, int iReceivable);
    void OnReceiveResult(int iSuccess, int iDay);
    void AskLoginBonus();
    void ReceiveLoginBonus();
    void SetReceivable(int iReceivable);
    // A name of 12 bytes or more: its first 10 bytes cut at a whole character, then "...".
    static GUtString ShortName(const GUtString& sName);

    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override { return GUtString("UiMoneyBank"); }
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;
    void Visible(BOOL bShow, BOOL bSecond) override;
    using TCtUiBase::Visible;

    int GetDay() const { return m_iDay; }
    int IsBusy() const { return m_bBusy; }
    int IsReceivable() const { return m_bReceivable; }
    int64_t GetDataTime() const { return m_llDataTime; }
    GUiTouch* GetCloseTouch() const { return m_pCloseTouch; }
    GUiTouch* GetReceiveTouch() const { return m_pReceiveTouch; }
    GUiText* GetNoReceiveText() const { return m_pNoReceiveText; }
    GUiText* GetDayText() const { return m_pDayText; }
    GUiText* GetNextText() const { return m_pNextText; }
    GUiView* GetItemGrid() const { return m_pItemGrid; }
    GUiView* GetRewardIcon() const { return m_pRewardIcon; }
    GUiText* GetRow(int i) const { return i >= 0 && i < kRows ? m_pRowText[i] : nullptr; }
    GUiView* GetRowHover(int i) const { return i >= 0 && i < kRows ? m_pRowHover[i] : nullptr; }

  private:
    void _Send(bool bReceive);
    static const TIsLoginBonusTableEntry* _Day(int iDay);

    GUiView* m_pBackground = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiTouch* m_pCloseTouch = nullptr;
    GUiTouch* m_pReceiveTouch = nullptr;
    GUiText* m_pNoReceiveText = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pDayText = nullptr;
    GUiText* m_pNextText = nullptr;
    GUiText* m_pHeading = nullptr;
    GUiText* m_pNote = nullptr;
    GUiView* m_pItemGrid = nullptr;
    GUiView* m_pRewardIcon = nullptr;
    GUiText* m_pRowText[kRows] = {};
    GUiView* m_pRowHover[kRows] = {};
    int64_t m_llDataTime = 0;
    int m_bBusy = 0;
    int m_bReceivable = 0;
    int m_iDay = 0;
};
