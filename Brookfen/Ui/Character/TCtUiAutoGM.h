#pragma once
// The help request screen (screen 28): in Bug Report mode the player writes a question that the GM tool
// system sends as a petition, and an accepted question stays on the list board; in FAQ mode the list
// board numbers the FAQ topics and a click shows the topic's text with a back line.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiIMEEdit;
class GUiMessageBoardEx;
class GUiText;
class GUiTouch;

class TCtUiAutoGM : public TCtUiBase
{
  public:
    enum
    {
        UI_AUTOGM_WIDTH = 450,
        UI_AUTOGM_HEIGHT = 350,
    };
    TCtUiAutoGM(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    // As the game stage builds it.
    explicit TCtUiAutoGM(GUiView* pParent);
    ~TCtUiAutoGM() override;

    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override { return GUtString("UiAutoGM"); }
    int OnKeyDown(BYTE uKey) override;
    void OnUiOpen() override;
    void OnUiClose() override;

    // Whether the question box has the keyboard focus.
    BOOL IsInputFocused() const;
    // From the GM tool system when the server answers a petition.
    void OnPetitionResult(BOOL bAccepted);
    void SendPetition();
    void ClearPetition();

    GUiIMEEdit* GetEdit() const { return m_pEdit; }
    GUiMessageBoardEx* GetListBoard() const { return m_pListBoard; }
    GUiMessageBoardEx* GetDocBoard() const { return m_pDocBoard; }
    GUiView* GetBackground() const { return m_pBG; }
    GUiTouch* GetClose() const { return m_pClose; }
    GUiTouch* GetBugReport() const { return m_pBugReport; }
    GUiTouch* GetFAQ() const { return m_pFAQ; }
    GUiTouch* GetCancel() const { return m_pCancel; }
    GUiTouch* GetSend() const { return m_pSend; }
    GUiText* GetHint() const { return m_pHint; }
    const GUtString& GetPetition() const { return m_sPetition; }
    BOOL IsResetBoard() const { return m_bResetBoard; }

  private:
    void _ShowBugReport();
    void _ShowFAQ();
    void _OpenTopic();
    void _SetTabs(int iBugFrame, int iFAQFrame);
    void _ShowSendRow(BOOL bShow);

    BOOL m_bResetBoard = FALSE;
    GUtString m_sPetition;
    GUiView* m_pBG = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiTouch* m_pBugReport = nullptr;
    GUiTouch* m_pFAQ = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pSend = nullptr;
    GUiText* m_pHint = nullptr;
    GUiIMEEdit* m_pEdit = nullptr;
    GUiMessageBoardEx* m_pListBoard = nullptr;
    GUiMessageBoardEx* m_pDocBoard = nullptr;
};
