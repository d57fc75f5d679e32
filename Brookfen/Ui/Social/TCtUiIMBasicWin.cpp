/*
 * Runs a chat window with one partner: a message board, an input line, a title and a close button.
 * SetPartner names the partner; Enter in the input line passes the text through the mute check and
 * the word filter, then to the IM system and onto the board. Incoming and own lines both enter the
 * board through AddMessage. Closing reports to the IM system and resets the window, so the same
 * object can serve another partner afterwards.
 */
#include "Brookfen/Ui/Social/TCtUiIMBasicWin.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoard.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

#include <new>

// Allocates without throwing and passes the result, with the expression's text and line, to the
// check. The pointers are tested before use, so a failed child leaves the window working without
// it.
#define IMWIN_NEW(expr) GUtCheckNewPtr(new (std::nothrow) expr, #expr, "Brookfen/TCtUiFriendList", __LINE__)

namespace
{
const GUiColor kColorKey(255, 0, 255);
// A value above 0 in this attribute of the own player blocks sending.
const int kMuteAttr = 10;
const BYTE kKeyEnter = 13;
const int kKeyPageUp = 0x21;
const int kKeyPageDown = 0x22;
} // namespace

TCtUiIMBasicWin::TCtUiIMBasicWin(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString(), kColorKey, TRUE, bVisible, pParent, FALSE)
{
    const int L = GetLayerOffset();
    // The fonts have to exist before _NewBoard runs, because the board is built with one and has
    // both added.
    m_pOwnFont = IMWIN_NEW(GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, FALSE));
    m_pOtherFont = IMWIN_NEW(GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Green, GUiColor_Green, FALSE, FALSE));
    const GUiFont inputFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Black, FALSE, FALSE);

    m_pBg = IMWIN_NEW(GUiView(0, 0, kWidth, kHeight, this));
    if (m_pBg)
    {
        m_pBg->SetImage(GUtString("uimsbg90"));
        m_pBg->SetImageColorKey(kColorKey, TRUE);
        m_pBg->SetLayerOffset(L + 1);
    }
    m_pBoard = _NewBoard(kFirstLines);
    m_pClose = IMWIN_NEW(GUiTouch(278, 2, 16, 16, this));
    if (m_pClose)
    {
        m_pClose->SetImage(GUtString("uicmcl00"));
        m_pClose->SetImageColorKey(kColorKey, TRUE);
        m_pClose->SetImageSequence(0, 0, 0, 0);
        m_pClose->SetImageSequence(2, 0, 1, 0);
        m_pClose->SetImageSequence(4, 0, 2, 0);
        m_pClose->SetLayerOffset(L + 2);
    }
    m_pEdit = IMWIN_NEW(GUiIMEEdit(13, 172, 286, 12, this, GUtString(), GUiText::ALIGN_LEFT));
    if (m_pEdit)
    {
        m_pEdit->Font(inputFont);
        m_pEdit->BackgroundColor(kColorKey);
        m_pEdit->BGFocusColor(kColorKey);
        m_pEdit->SetImageColorKey(kColorKey, TRUE);
        m_pEdit->IndicatorColor(GUiColor_White);
        m_pEdit->ClearTextWhenFirstChar(TRUE);
        // The limit counts bytes: 80 hold 80 single-byte characters but only 40 of two bytes.
        m_pEdit->MaxStringByte(80);
        m_pEdit->SetLayerOffset(L + 2);
    }
    m_pTitle = IMWIN_NEW(GUiText(20, 3, 160, 12, this, GUtString(), GUiText::ALIGN_LEFT));
    if (m_pTitle)
    {
        m_pTitle->Font(titleFont);
        m_pTitle->SetLayerOffset(L + 2);
    }
    Create();
    WindowMovable(TRUE);
    SetImage(GUtString("uimsbg00"));
    SetImageColorKey(kColorKey, TRUE);
    SetImageOpaque(0.8f);
    // Only the top 16 pixels, the height of the title strip, drag the window.
    SetDragArea(GUiRect(0, 0, kWidth, 16));
    Visible(bVisible, TRUE);
}

// Used by the constructor and by ResetChat, which differ only in the number of lines kept. Returns
// null when the allocation fails, and the caller must allow for that.
GUiMessageBoard* TCtUiIMBasicWin::_NewBoard(int iMaxLines)
{
    GUiMessageBoard* p = IMWIN_NEW(GUiMessageBoard(15, 44, 270, 118, 16, FALSE, this, m_pOtherFont));
    if (!p)
        return p;
    p->MaxMessageSize(iMaxLines);
    p->LockBoardAtEnd(1);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetLayerOffset(GetLayerOffset() + 2);
    p->ScrollBar(273, 0, 12, 118, TRUE, p);
    if (GUiScrollBar* pBar = p->ScrollBar())
    {
        pBar->BarImage(12, 20, GUtString("uiitsc01"), 0, FALSE, kColorKey);
        pBar->ButtonImage(12, 16, GUtString("uifls01"), 0, FALSE, 12, 16, GUtString("uifls02"), 0, FALSE,
                          kColorKey);
    }
    if (m_pOwnFont)
        p->AddFont(*m_pOwnFont);
    if (m_pOtherFont)
        p->AddFont(*m_pOtherFont);
    return p;
}

TCtUiIMBasicWin::~TCtUiIMBasicWin()
{
    // The views go before the fonts, as the board was built with m_pOtherFont.
    delete m_pTitle;
    delete m_pEdit;
    delete m_pClose;
    delete m_pBoard;
    delete m_pBg;
    delete m_pOtherFont;
    delete m_pOwnFont;
}

BOOL TCtUiIMBasicWin::IsInputView(const GUiView* pView) const
{
    return pView && pView == m_pEdit;
}

// The ID decides in OnKeyDown which way a message is sent; iGMValue is used only on the petition
// way. ResetChat sets the ID back to 0.
void TCtUiIMBasicWin::SetPartner(int iPartnerID, const GUtString& sName, int iGMValue)
{
    m_iPartnerOID = iPartnerID;
    m_sPartnerName = sName;
    if (m_pTitle)
        m_pTitle->Text(sName);
    m_iGMValue = iGMValue;
}

// Adds one board line for each non-empty piece between line breaks: "a\n\nb" adds "a" and "b".
void TCtUiIMBasicWin::AddMessage(const GUtString& sText, int iFont)
{
    if (!m_pBoard)
        return;
    const char* p = sText.c_str();
    const int n = sText.Length();
    int iStart = 0;
    // The loop runs one step past the last character, so the end of the text closes the final
    // piece as a line break would.
    for (int i = 0; i <= n; ++i)
    {
        if (i < n && p[i] != '\n')
            continue;
        if (i > iStart)
        {
            GUtString sPiece = sText.SubString(iStart, i - iStart);
            m_pBoard->AddMessage(sPiece, iFont);
        }
        iStart = i + 1;
    }
}

void TCtUiIMBasicWin::ResetChat()
{
    // The new board is made before the old one is deleted. If that fails, the old board stays in
    // use with its lines.
    GUiMessageBoard* pNew = _NewBoard(kLinesAfterReset);
    if (pNew)
    {
        // The window may already be created, and a board added later then needs its own Create;
        // its visibility is matched to the window for the same reason.
        if (IsCreated())
            pNew->Create();
        pNew->Visible(IsVisible(), TRUE);
        delete m_pBoard;
        m_pBoard = pNew;
    }
    if (m_pTitle)
        m_pTitle->Text(GUtString());
    if (m_pEdit)
        m_pEdit->Text(GUtString());
    m_iPartnerOID = 0;
    m_sPartnerName = GUtString();
}

// Returns 0 unless Enter is pressed with the focus in the input line. An empty line uses up the
// key without sending.
int TCtUiIMBasicWin::OnKeyDown(BYTE uKey)
{
    if (uKey != kKeyEnter || !m_pEdit || GUiSystem::Focus() != m_pEdit)
        return 0;
    GUtString sText = m_pEdit->Text();
    if (sText.IsEmpty())
        return 1;
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    // A muted player sees a notice on the board, and the typed text is dropped, not kept for
    // later.
    if (pMe && pMe->GetAttr(kMuteAttr) > 0)
    {
        AddMessage(GameString(517, TCtUiMsgBoard::MutedText()), kFontNotice);
        m_pEdit->Text(GUtString());
        return 1;
    }
    if (m_pIMSystem)
    {
        // The filter runs before both sending and showing, so the own board shows the same text
        // that was sent.
        if (g_pCommonData)
            sText = g_pCommonData->m_BadWordFilter.Filter(sText);
        const GUtString sOwnName = g_pCommonData ? g_pCommonData->m_sName : GUtString();
        // The id only picks the path; the server decides who is a game master.
        if (m_iPartnerOID > kLastPlayerID)
            m_pIMSystem->SendPetitionText(m_iGMValue, m_iPartnerOID, sText);
        else
            m_pIMSystem->SendIMMessage(sOwnName, m_iPartnerOID, sText);
        // The own line is added here without waiting for an answer: name "A" and text "hi" give
        // "A: hi".
        AddMessage(sOwnName + ": " + sText, kFontOwn);
    }
    m_pEdit->Text(GUtString());
    return 1;
}

int TCtUiIMBasicWin::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    // Page keys scroll the board on release, and only while the input line has the focus. The base
    // class still gets the event, but its result is replaced by 1.
    if (e.EventID() == GUIEVENT_KEY_UP && m_pEdit && GUiSystem::Focus() == m_pEdit && m_pBoard)
    {
        if (e.Argu2() == kKeyPageUp)
            m_pBoard->PrePage();
        else if (e.Argu2() == kKeyPageDown)
            m_pBoard->NextPage();
        TCtUiBase::OnEvent(pSource, e);
        return 1;
    }
    return TCtUiBase::OnEvent(pSource, e);
}

// The IM system must be told first, because ResetChat clears the partner ID it is given.
void TCtUiIMBasicWin::_Close()
{
    if (m_pIMSystem)
        m_pIMSystem->CloseIMWindow(m_iPartnerOID);
    ResetChat();
    Visible(FALSE, TRUE);
}

int TCtUiIMBasicWin::OnLClick(GUiObject* pChild)
{
    if (!pChild || pChild != m_pClose)
        return 0;
    _Close();
    return 1;
}

// Takes the same steps as the close button, so the IM system hears of the closing either way.
void TCtUiIMBasicWin::OnUiClose()
{
    _Close();
}
