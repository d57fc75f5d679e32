#pragma once
// A paged text box that types a message out at a set number of characters per second, wrapping at the
// box's inner width. When a page is full a small page button shows and the box waits for the player to
// advance it. Tags in "<" and ">" change the colour and style of the characters after them; they take
// no time and draw nothing. Optional sounds play per typed character and per page advance.
#include "KLib/UI/GUiAudio.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTimer.h"

class GUiMessageBox;

// Left down and key down advance the box; a touch down from the page button starts the next page.
class GUiMsgBoxEventHandler : public GUiViewEventHandler
{
  public:
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;
    static GUiMsgBoxEventHandler& Shared();
};

class GUiMessageBox : public GUiView, public GUiAudio
{
  public:
    GUiMessageBox(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr);
    GUiMessageBox(const GUiMessageBox&) = delete;
    GUiMessageBox& operator=(const GUiMessageBox&) = delete;
    ~GUiMessageBox() override;

    uint32_t ClassID() const override { return 0x2000010; }
    GUiObject* Clone() const override { return nullptr; }
    BOOL Create() override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void Layer(int iDelta) override;
    using GUiView::Layer;
    // Types what the timer allows; always 0.
    int OnTick(int iTicks) override;

    void ShowMessage(const GUtString& sText, BOOL bShowFullPage = FALSE);
    void ShowFullPage() { m_bShowFullPage = TRUE; }
    // The player's advance: FALSE at the end of the message.
    BOOL Skip();
    void ClearPage();
    BOOL IsPageFull();
    BOOL IsEndOfMsg() const { return m_iCharsRead > m_iCharTotal ? TRUE : FALSE; }
    void CPS(float f) { m_fCPS = f; }
    float CPS() const { return m_fCPS; }
    void TypeSound(const char* pName);
    void PageSound(const char* pName);

    int CharacterTotal() const { return m_iCharTotal; }
    int CharactersRead() const { return m_iCharsRead; }
    int TypedOnPage() const { return m_iTypedOnPage; }
    const GUiPoint& Pen() const { return m_Pen; }
    GUiTouch* PageButton() const { return m_pPageButton; }
    SPRITEid TextSprite() const { return m_uTextSprite; }
    int TypeSoundID() const { return m_sTypeSound; }
    int PageSoundID() const { return m_sPageSound; }

  protected:
    // The next character into the current one, applying the tags before it; FALSE at the end.
    BOOL _ReadNext();
    void _ApplyTag(const GUtString& sTag);
    void _DrawCurrent();
    BOOL _CurrentIsDouble() const { return (static_cast<uint8_t>(m_acCurrent[0]) & 0x80) && m_acCurrent[1]; }

    SPRITEid m_uTextSprite = 0;
    GUtString m_sMessage;
    char m_acCurrent[3] = {0, 0, 0};
    BOOL m_bShowFullPage = FALSE;
    int m_iReadPos = 0;
    int m_iLength = 0;
    int m_iCharsRead = 0;
    int m_iCharTotal = 0;
    int m_iTypedOnPage = 0;
    float m_fCPS = 5.5f;
    GUiPoint m_Pen;
    GUiTouch* m_pPageButton = nullptr;
    int16_t m_sTypeSound = 0;
    int16_t m_sPageSound = 0;
    GUtTimer m_TypeTimer{-1.0f};
};
