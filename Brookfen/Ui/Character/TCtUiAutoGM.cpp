/*
 * Runs one window in two modes over widgets that are built once and then shown, hidden or
 * refilled. A question goes from the edit box through SendPetition to the GM tool system, and its
 * answer returns through OnPetitionResult, which puts the text on the list board. The same board
 * lists the topics in FAQ mode, and the document board takes its place while a topic is read.
 * m_sPetition outlives mode changes and closing, so the Bug Report button can put the question
 * back on the board.
 */
#include "Brookfen/Ui/Character/TCtUiAutoGM.h"

#include "Brookfen/Client/TCtGMToolSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kStageColorKey(255, 0, 255);

// Without a game stage the text is dropped.
void StageMessage(const GUtString& sText)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, 0);
}

// Builds and creates a button one layer above its parent. bPressedFrame is false for Send and
// Cancel, which get no frame of their own for the pressed state.
GUiTouch* Key(GUiView* pParent, int x, int y, int w, int h, const char* pImage, bool bPressedFrame)
{
    auto* p = new GUiTouch(x, y, w, h, pParent, GUtString(), GUiText::ALIGN_CENTER);
    p->SetImage(pImage);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(pParent->Layer() + 1);
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 1, 0.0f);
    if (bPressedFrame)
        p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
    p->Create();
    return p;
}

GUiText* Line(GUiView* pParent, int x, int y, const GUtString& sText, const GUiFont& font)
{
    auto* p = new GUiText(x, y, 200, 16, pParent, sText, GUiText::ALIGN_LEFT);
    p->Font(font);
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(pParent->Layer() + 2);
    p->Create();
    return p;
}

// Builds a message board with its scroll bar. The two boards lie nearly on the same spot, at x 17
// and x 15, so the callers show one and hide the other.
GUiMessageBoardEx* Board(GUiView* pParent, int x, const GUiFont& font, const GUiFont& added)
{
    auto* p = new GUiMessageBoardEx(x, 45, 400, 250, 16, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, pParent,
                                    nullptr, FALSE);
    p->Font(font);
    p->AddFont(added);
    p->LockBoardAtEnd(FALSE);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(pParent->Layer() + 3);
    p->BackgroundColor(GUiColor(255, 0, 0));
    p->ScrollBar(425, 45, 10, 255, 1, pParent);
    if (GUiScrollBar* pBar = p->ScrollBar())
    {
        pBar->BarImage(12, 20, GUtString("uiitsc01"), 1, 0, GUiColor_Purple);
        pBar->ButtonImage(12, 16, GUtString("uifls01"), 1, 0, 12, 16, GUtString("uifls02"), 1, 0,
                          GUiColor_Purple);
    }
    p->Create();
    // The bar is created separately, after the board it belongs to.
    if (GUiScrollBar* pBar = p->ScrollBar())
        pBar->Create();
    return p;
}

// Gives null both when the common data is not loaded and when no document has this ID, so callers
// have one case to test.
const TCtFAQDocTableEntry* FindDoc(int iID)
{
    if (!g_pCommonData)
        return nullptr;
    return static_cast<const TCtFAQDocTableEntry*>(g_pCommonData->m_FAQDocTable.FindEntry(iID));
}
} // namespace

// bVisible goes to the base class, but the last line of the constructor hides the window, so it
// starts hidden whatever the caller passes.
TCtUiAutoGM::TCtUiAutoGM(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(0, 0, UI_AUTOGM_WIDTH, UI_AUTOGM_HEIGHT, GUtString(), colorKey, bUseColorKey, bVisible,
                pParent, TRUE)
{
    CanBeCloseByESC(TRUE);
    WindowMovable(1);
    SetDragArea(GUiRect(0, 0, Width(), 20));
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_White, FALSE, FALSE);
    const GUiFont textFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    const GUiFont topicFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Yellow, FALSE, FALSE);
    const int L = Layer();

    m_pBG = new GUiView(0, 0, UI_AUTOGM_WIDTH, UI_AUTOGM_HEIGHT, this);
    m_pBG->SetImage("uigmbg00");
    m_pBG->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pBG->SetLayerOffset(L);
    m_pBG->SetOpaque(0.8f);
    m_pBG->Create();

    m_pFrame = new GUiView(0, 0, UI_AUTOGM_WIDTH, UI_AUTOGM_HEIGHT, this);
    m_pFrame->SetImage("uigmbg90");
    m_pFrame->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pFrame->BackgroundColor(GUiColor_Purple);
    m_pFrame->SetLayerOffset(L + 1);
    m_pFrame->Create();

    m_pClose = Key(this, Width() - 30, 2, 16, 16, "uicmcl00", true);
    auto* pTitle = new GUiText(12, 3, 200, 16, this, GameString(413, "help"), GUiText::ALIGN_LEFT);
    pTitle->Font(titleFont);
    pTitle->BackgroundColor(GUiColor_Purple);
    pTitle->SetImageColorKey(GUiColor_Purple, TRUE);
    pTitle->SetLayerOffset(L + 2);
    pTitle->Create();
    m_pTitle = pTitle;
    m_pHint = Line(this, 19, 312, GameString(1182, "need Help from GM"), textFont);

    m_pBugReport = Key(this, 13, 18, 26, 22, "UiGmBu00", true);
    AddTip(m_pBugReport, GameString(400, "Bug Report"));
    m_pFAQ = Key(this, 45, 18, 26, 22, "uigubu02", true);
    AddTip(m_pFAQ, GUtString("FAQ"));
    m_pSend = Key(this, 282, 328, 44, 14, "uicmbu02b", false);
    AddTip(m_pSend, GameString(792, "Send"));
    m_pCancel = Key(this, 326, 328, 44, 14, "uicmbu03b", false);
    AddTip(m_pCancel, GameString(793, "Cancel"));

    m_pEdit = new GUiIMEEdit(20, 328, 258, 16, this, GUtString(), GUiText::ALIGN_RIGHT);
    m_pEdit->Align(GUiText::ALIGN_LEFT);
    m_pEdit->BackgroundColor(GUiColor_Purple);
    m_pEdit->BGFocusColor(GUiColor_Purple);
    m_pEdit->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pEdit->Font(textFont);
    m_pEdit->MaxStringByte(200);
    m_pEdit->Text(GUtString());
    m_pEdit->SetAutoScroll(1);
    m_pEdit->SetLayerOffset(L + 2);
    m_pEdit->Create();
    m_pEdit->Visible(FALSE, TRUE);

    // The boards swap the two fonts: the list has textFont as its base and topicFont added, the
    // document board the reverse.
    m_pListBoard = Board(this, 17, textFont, topicFont);
    m_pDocBoard = Board(this, 15, topicFont, textFont);
    Visible(FALSE, TRUE);
}

TCtUiAutoGM::TCtUiAutoGM(GUiView* pParent) : TCtUiAutoGM(kStageColorKey, TRUE, TRUE, pParent) {}

TCtUiAutoGM::~TCtUiAutoGM()
{
    delete m_pListBoard;
    delete m_pDocBoard;
    delete m_pEdit;
    delete m_pHint;
    delete m_pSend;
    delete m_pCancel;
    delete m_pFAQ;
    delete m_pBugReport;
    delete m_pTitle;
    delete m_pClose;
    delete m_pFrame;
    delete m_pBG;
}

BOOL TCtUiAutoGM::IsInputFocused() const
{
    return m_pEdit && m_pEdit->IsOnFocus() ? TRUE : FALSE;
}

// Key 13 is Enter. It sends just while the question box has the focus; other keys return 0. The
// result is 1 even if SendPetition then refuses, for example on an empty box.
int TCtUiAutoGM::OnKeyDown(BYTE uKey)
{
    if (uKey != 13 || !GUiSystem::Focus() || !IsInputFocused())
        return 0;
    SendPetition();
    return 1;
}

// Marks the open mode by its idle picture: frame 2, the one Key uses for the pressed state, for
// the chosen button and frame 0 for the other. Callers pass (2, 0) for Bug Report and (0, 2) for
// FAQ.
void TCtUiAutoGM::_SetTabs(int iBugFrame, int iFAQFrame)
{
    m_pBugReport->SetImageSequence(GUiObject_ST_IDLE, 0, iBugFrame, 0.0f);
    m_pBugReport->SetState(0);
    m_pFAQ->SetImageSequence(GUiObject_ST_IDLE, 0, iFAQFrame, 0.0f);
    m_pFAQ->SetState(0);
}

void TCtUiAutoGM::_ShowSendRow(BOOL bShow)
{
    m_pCancel->Visible(bShow, TRUE);
    m_pSend->Visible(bShow, TRUE);
    m_pEdit->Visible(bShow, TRUE);
    m_pHint->Visible(bShow, TRUE);
}

void TCtUiAutoGM::_ShowBugReport()
{
    _SetTabs(2, 0);
    m_pListBoard->Reset();
    m_pDocBoard->Reset();
    m_pListBoard->Visible(TRUE, TRUE);
    m_pDocBoard->Visible(FALSE, TRUE);
    // The boards were just emptied, so a question accepted earlier is put back from m_sPetition.
    // Its group is -1, which _OpenTopic ignores, so a click on it opens nothing.
    if (!m_sPetition.IsEmpty())
        m_pListBoard->AddMessage(m_sPetition, 0, -1);
    _ShowSendRow(TRUE);
    m_pBG->SetImage("uigmbg00");
}

void TCtUiAutoGM::_ShowFAQ()
{
    _SetTabs(0, 2);
    _ShowSendRow(FALSE);
    m_pBG->SetImage("uigmbg01");
    m_pListBoard->Reset();
    if (g_pCommonData)
    {
        TCtFAQTopicTable& topics = g_pCommonData->m_FAQTopicTable;
        int i = 0;
        // The group of each line is the topic's position counted from 0, and _OpenTopic uses it as
        // the document ID: a click on the third topic looks up document 2. The order of the topic
        // table therefore has to match the document IDs. The table keeps the position of the walk
        // itself, so the loop body must not start another walk over it.
        for (GUtTableEntry* p = topics.GetFirstEntry(); p; p = topics.GetNextEntry(), ++i)
            m_pListBoard->NewAddMessage(static_cast<TCtFAQTopicTableEntry*>(p)->m_sText, 0, i, '#', TRUE);
    }
    m_pListBoard->Visible(TRUE, TRUE);
    m_pDocBoard->Visible(FALSE, TRUE);
    m_pDocBoard->Reset();
}

void TCtUiAutoGM::_OpenTopic()
{
    const int iGroup = m_pListBoard->GetCurrentGroupID();
    // -1 means that no topic line is current.
    if (iGroup == -1)
        return;
    m_pListBoard->Visible(FALSE, TRUE);
    const TCtFAQDocTableEntry* pDoc = FindDoc(iGroup);
    if (!pDoc)
        return;
    m_pDocBoard->Reset();
    // The text is group 0 and the back line below is group 1, which lets OnLClick tell a click on
    // the back line from one on the text.
    m_pDocBoard->NewAddMessage(pDoc->m_sText, 0, 0, '#', FALSE);
    GUtString sBack("#<");
    sBack += GameString(919, "PrePage");
    sBack += GUtString(">");
    m_pDocBoard->NewAddMessage(sBack, 1, 1, '#', FALSE);
    m_pDocBoard->Visible(TRUE, TRUE);
}

int TCtUiAutoGM::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pClose)
        CloseUi();
    else if (pChild == m_pBugReport)
        _ShowBugReport();
    else if (pChild == m_pFAQ)
        _ShowFAQ();
    else if (pChild == m_pCancel)
        ClearPetition();
    else if (pChild == m_pSend)
        SendPetition();
    else if (pChild == m_pListBoard)
        _OpenTopic();
    else if (pChild == m_pDocBoard && m_pDocBoard->GetCurrentGroupID() == 1)
    {
        // _OpenTopic hid the list without resetting it, so showing it again brings back the same
        // topics without another walk over the table.
        m_pDocBoard->Visible(FALSE, TRUE);
        m_pDocBoard->Reset();
        m_pListBoard->Visible(TRUE, TRUE);
    }
    return 1;
}

// Hands the question over but leaves it in the edit box, because OnPetitionResult takes the text
// from there when the answer comes. The check for an online GM comes first, so an empty box also
// gets that message while no GM is on.
void TCtUiAutoGM::SendPetition()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    if (!pPlayers || pPlayers->GetGMOnline() == 0)
    {
        StageMessage(GameString(1019, "GM is not Online"));
        return;
    }
    if (m_pEdit->Text().IsEmpty())
        return;
    // Set by ClearPetition; the first send after a clear empties both boards and returns to the
    // list, and later sends leave them alone.
    if (m_bResetBoard)
    {
        m_pListBoard->Reset();
        m_pListBoard->Visible(TRUE, TRUE);
        m_pDocBoard->Reset();
        m_pDocBoard->Visible(FALSE, TRUE);
        m_bResetBoard = FALSE;
    }
    const GUtString sQuestion(m_pEdit->Text());
    // pStage needs no test of its own here: pPlayers came from it and was found not null above.
    if (TCtGMToolSystem* pTool = pStage->GetGMToolSystem())
        pTool->AddPetition(sQuestion);
}

// Withdraws the question at the GM tool system and empties the board, the box and m_sPetition. It
// does not ask whether a GM is online.
void TCtUiAutoGM::ClearPetition()
{
    m_bResetBoard = TRUE;
    StageMessage(GameString(1236, "Clear Message"));
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        if (TCtGMToolSystem* pTool = pStage->GetGMToolSystem())
            pTool->CancelPetition();
    m_pListBoard->Reset();
    m_pEdit->Text(GUtString());
    m_sPetition = GUtString();
}

void TCtUiAutoGM::OnPetitionResult(BOOL bAccepted)
{
    if (bAccepted)
    {
        // m_sPetition is filled just while empty, so it keeps the first accepted question until a
        // clear or a refusal empties it. The text has to be copied before the box is emptied
        // below.
        if (m_sPetition.IsEmpty())
            m_sPetition = m_pEdit->Text();
        m_pListBoard->Reset();
        m_pListBoard->AddMessage(m_pEdit->Text());
        m_pListBoard->Visible(TRUE, TRUE);
        m_pEdit->Text(GUtString());
        return;
    }
    m_sPetition = GUtString();
    m_pEdit->Text(GUtString());
}

void TCtUiAutoGM::OnUiOpen()
{
    // The whole window is shown first and the two boards are hidden after it, so it opens with
    // neither board in view. Text left in the box from the last time is dropped.
    Visible(TRUE, TRUE);
    m_pListBoard->Visible(FALSE, TRUE);
    m_pEdit->Visible(TRUE, TRUE);
    m_pEdit->Text(GUtString());
    GUiSystem::Focus(m_pEdit);
    _SetTabs(2, 0);
    m_pDocBoard->Visible(FALSE, TRUE);
}

void TCtUiAutoGM::OnUiClose()
{
    m_pListBoard->Reset();
    // Closing from FAQ mode would leave that mode's background; this puts back the picture that
    // fits the Bug Report button OnUiOpen marks.
    m_pBG->SetImage("uigmbg00");
    Visible(FALSE, TRUE);
}
