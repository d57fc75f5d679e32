#pragma once
// The root window of a stage's UI: the registry of its screens by id, the common hover tip, the mouse
// cursors and lock mode with its exclusive screen. One root lives at a time.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiSystemTypes.h"
#include "KLib/UI/GUiWindow.h"
#include "KLib/Utility/GUtManager.h"
#include "KLib/Utility/GUtString.h"

#include <bitset>

class GUiCursor;
class TCtUiCommonTip;

class TCtUiSystem : public GUiWindow, public GUtManager<TCtUiBase, 128>
{
  public:
    enum
    {
        CURSOR_COUNT = 9,
    };

    TCtUiSystem(int iWidth, int iHeight);
    ~TCtUiSystem() override;

    virtual void OnControl(int iSteps);
    virtual BOOL OnKeyUp(int /*iKey*/) { return FALSE; }
    virtual BOOL OnKeyDown(int /*iKey*/) { return FALSE; }
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;
    int WidgetChanged(GUiWindow* pWindow) override { return GUiWindow::WidgetChanged(pWindow); }
    BOOL IsNeedBypassMouseMove() const override { return TRUE; }

    int AddUI(TCtUiBase* pScreen);
    BOOL IsUI(int iId, TCtUiBase* pScreen);

    void ShowTip(const GUtString& sText, GUiView* pOwnerView, TCtUiBase* pOwnerUI);
    void SetTipVisible(BOOL bVisible);
    void UpdateTipPosition();
    void HideTip();
    GUiView* GetTipOwnerView() const { return m_pTipOwnerView; }
    TCtUiBase* GetTipOwnerUI() const { return m_pTipOwnerUI; }
    TCtUiCommonTip* GetTip() const { return m_pTip; }

    void SetCursorType(int iType);
    int GetCursorType() const { return m_iCursorType; }
    GUiCursor* GetCursorOf(int iType) const;
    void SetExclusiveUI(int iId);
    void SetLockMode(BOOL bOn);
    BOOL IsLockMode() const { return m_bLockMode; }

    static int LiveCount();
    // The window-message hook for WM_SETCURSOR (32): the system pointer goes, the device's cursor follows
    // the UI's switch; 0 for every message.
    static int OnSetCursor(void* hWnd, uint32_t uMessage, uintptr_t wParam, intptr_t lParam);
    // The image each cursor state is built from.
    static const char* CursorImage(int iType);

  protected:
    // Loading progress of the stage being built; the game root reports it to its stage.
    virtual void ReportProgress(int /*iAmount*/) {}

  private:
    void _CreateTip();
    void _DrawTipBorder();

    BOOL m_bLockMode = FALSE;
    int m_iCursorType = CURSOR_NORMAL;
    TCtUiCommonTip* m_pTip = nullptr;
    GUiView* m_pTipOwnerView = nullptr;
    TCtUiBase* m_pTipOwnerUI = nullptr;
    int m_iTipWidth = 0;
    GUtString m_sTip;
    GUiCursor* m_pCursors[CURSOR_COUNT] = {};
    BOOL m_bExclusiveUI = FALSE;
    std::bitset<128> m_Shown; // the screens the step trace last saw visible
};
