#pragma once
// A private chat window (screens 53 to 56): the partner's name as the title, the conversation and a
// one-line input. The friends system decides which window serves which partner and fills it; the window
// shows the lines and sends what the player types.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiFont;
class GUiIMEEdit;
class GUiMessageBoard;
class GUiText;
class GUiTouch;
class TCtIMSystem;

class TCtUiIMBasicWin : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 314,
        kHeight = 192,
        kFirstLines = 50,
        kLinesAfterReset = 100,
        // Partner ids above this one are game masters.
        kLastPlayerID = 33544432,
        kFontOwn = 0,
        kFontOther = 1,
        kFontNotice = 3,
    };

    TCtUiIMBasicWin(int iX, int iY, BOOL bVisible, GUiView* pParent);
    explicit TCtUiIMBasicWin(GUiView* pParent) : TCtUiIMBasicWin(0, 0, FALSE, pParent) {}
    ~TCtUiIMBasicWin() override;
    TCtUiIMBasicWin(const TCtUiIMBasicWin&) = delete;
    TCtUiIMBasicWin& operator=(const TCtUiIMBasicWin&) = delete;

    int OnLClick(GUiObject* pChild) override;
    int OnKeyDown(BYTE uKey) override;
    // The friends system's link stays: it binds the windows once per stage.
    void ResetUI() override {}
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override;
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;

    // Whether the view is its input field.
    virtual BOOL IsInputView(const GUiView* pView) const;
    virtual void SetIMSystem(TCtIMSystem* pSystem) { m_pIMSystem = pSystem; }
    TCtIMSystem* GetIMSystem() const { return m_pIMSystem; }
    // The window keeps its own copy of the name: the friends system rebuilds its rows.
    virtual void SetPartner(int iPartnerID, const GUtString& sName, int iGMValue);
    int GetPartnerID() const { return m_iPartnerOID; }
    const GUtString& GetPartnerName() const { return m_sPartnerName; }
    int GetGMValue() const { return m_iGMValue; }
    // One board line per piece between line feeds; empty pieces are not shown.
    virtual void AddMessage(const GUtString& sText, int iFont);
    // A fresh board of 100 lines; title, input and partner cleared.
    virtual void ResetChat();

    GUiMessageBoard* GetBoard() const { return m_pBoard; }
    GUiIMEEdit* GetInput() const { return m_pEdit; }
    GUiText* GetTitle() const { return m_pTitle; }
    GUiTouch* GetCloseButton() const { return m_pClose; }

  protected:
    TCtIMSystem* m_pIMSystem = nullptr;
    int m_iPartnerOID = 0;
    int m_iGMValue = 0;
    GUtString m_sPartnerName;

  private:
    GUiMessageBoard* _NewBoard(int iMaxLines);
    void _Close();

    GUiFont* m_pOwnFont = nullptr;
    GUiFont* m_pOtherFont = nullptr;
    GUiView* m_pBg = nullptr;
    GUiMessageBoard* m_pBoard = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiIMEEdit* m_pEdit = nullptr;
    GUiText* m_pTitle = nullptr;
};
