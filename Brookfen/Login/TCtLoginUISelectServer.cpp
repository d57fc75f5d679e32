// The server list window of the login stage: ten servers a page, "(New)" marks, the account's characters
// on the selected server, and the choice handed back to the stage.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "Brookfen/Login/TCtLoginUISystem.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

// Passes the new pointer through GUtCheckNewPtr together with a text and the line where the macro
// is used.
#define LOGIN_NEW(expr, text) GUtCheckNewPtr(new expr, text, "Brookfen/TCtLoginUI", __LINE__)

namespace
{
const int kKeyEnter = 0x0D;
const int kKeyLeft = 0x25;
const int kKeyUp = 0x26;
const int kKeyRight = 0x27;
const int kKeyDown = 0x28;

GUiFont ListFont(int iSize, const GUiColor& color, const GUiColor& highLight)
{
    return GUiFont(g_sStandardFont1, iSize, iSize, 0, 0, color, highLight, FALSE, FALSE);
}

void Transparent(GUiView* p)
{
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
}
} // namespace

// Builds the controls under m_pBaseView; only the captions of OK and back are children of their
// buttons. The title parameter is ignored and the base gets an empty one. The four buttons have no
// list to act on yet: the stage calls SetServerList, ShowPage and ShowButtons when the servers
// arrive.
TCtUiSelectServer::TCtUiSelectServer(TCtLoginStage* pStage_, int iX, int iY, int iW, int iH, const GUtString&,
                                     const GUiColor& colorKey, BOOL bUseColorKey, BOOL bMovable, GUiView* pParent,
                                     BOOL bCreateNow)
    : TCtLoginUIBase(pStage_, iX, iY, iW, iH, GUtString(), colorKey, bUseColorKey, bMovable, pParent, bCreateNow)
{
    SetImage("mw01_b040");
    SetImageColorKey(GUiColor_Purple, TRUE);
    SetMaxImageOpaque(0.8f);

    const GUiFont font16 = ListFont(16, GUiColor_White, GUiColor_White);
    const GUiFont font12 = ListFont(12, GUiColor_White, GUiColor_White);
    const GUiFont font12Green = ListFont(12, GUiColor_White, GUiColor_Green);
    const GUiFont font12Yellow = ListFont(12, GUiColor_White, GUiColor_Yellow);
    const BOOL bSite = pStage->IsSiteLogin();

    m_pBaseView = LOGIN_NEW(GUiView(0, 0, iW, iH, this), "GUiView( 0, 0, width, height, this )");
    m_pBaseView->SetImage("uicibg041");
    GUiView* pBase = m_pBaseView;
    auto Text = [&](int x, int y, int w, int h, GUiView* pParentView, const GUtString& s, int iAlign,
                    const GUiFont& f, const char* pText)
    {
        // All texts made here share one __LINE__, so pText is what tells them apart in the pointer
        // check.
        GUiText* p = LOGIN_NEW(GUiText(x, y, w, h, pParentView, s, iAlign), pText);
        Transparent(p);
        p->BGFocusColor(GUiColor_Purple);
        p->Font(f);
        p->Layer(1);
        return p;
    };
    m_pMessageText = Text(140, 226, 174, 16, pBase, GUtString(), GUiText::ALIGN_LEFT, font16,
                          "GUiText( 140, 226, 174, 16, m_pBaseView )");
    m_pTitleText = Text(15, 21, 140, 16, pBase, pStage->GameString(264, "Select Server"), GUiText::ALIGN_LEFT, font16,
                        "GUiText( 15, 21, 140, 16, m_pBaseView, GameString( 264 ) )");
    m_pCharacterText = Text(131, 39, 174, 16, pBase, pStage->GameString(265, "Character"), GUiText::ALIGN_LEFT,
                            font16, "GUiText( 131, 39, 174, 16, m_pBaseView, GameString( 265 ) )");
    for (int k = 0; k < kNames; ++k)
        m_pCharNameText[k] = Text(131, 60 + 15 * k, 174, 16, pBase, GUtString(), GUiText::ALIGN_LEFT, font12,
                                  "GUiText( 131, 60 + 15 * k, 174, 16, m_pBaseView )");
    m_pPageText = Text(45, 225, 14, 12, pBase, "1", GUiText::ALIGN_RIGHT, font12,
                       "GUiText( 45, 225, 14, 12, m_pBaseView, \"1\" )");
    m_pPageCountText = Text(58, 225, 22, 12, pBase, "/1", GUiText::ALIGN_LEFT, font12,
                            "GUiText( 58, 225, 22, 12, m_pBaseView, \"/1\" )");

    auto Touch = [&](int x, int y, int w, int h, const char* pImage, int iCheckLast, const char* pText)
    {
        GUiTouch* p = LOGIN_NEW(GUiTouch(x, y, w, h, pBase), pText);
        p->SetImage(pImage);
        Transparent(p);
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, iCheckLast, 0);
        p->Layer(1);
        return p;
    };
    m_pBackward = Touch(130, 260, 80, 18, "uicashbucl00", 1, "GUiTouch( 130, 260, 80, 18, m_pBaseView )");
    m_pOk = Touch(40, 260, 80, 18, "uicashbucl00", 1, "GUiTouch( 40, 260, 80, 18, m_pBaseView )");
    m_pOkText = Text(0, 3, 80, 18, m_pOk, pStage->GameString(239, "OK"), GUiText::ALIGN_CENTER, font12Green,
                     "GUiText( 0, 3, 80, 18, m_pOk, GameString( 239 ) )");
    // The caption has to agree with OnLClick, where this button ends the stage for a site login
    // and otherwise returns to the account window.
    m_pBackwardText = Text(0, 3, 80, 18, m_pBackward,
                           bSite ? pStage->GameString(1084, "Quit") : pStage->GameString(414, "return login"),
                           GUiText::ALIGN_CENTER, font12Green, "GUiText( 0, 3, 80, 18, m_pBackward )");
    for (GUiText* p : {m_pOkText, m_pBackwardText})
    {
        p->Layer(1);
        p->Visible(FALSE, TRUE);
    }
    m_pPrevPage = Touch(13, 226, 16, 12, "uifls03", 2, "GUiTouch( 13, 226, 16, 12, m_pBaseView )");
    m_pNextPage = Touch(98, 226, 16, 12, "uifls04", 2, "GUiTouch( 98, 226, 16, 12, m_pBaseView )");
    // Button, icon and mark of a row share one height, 18 pixels a row: row 0 is at 42, row 3 at
    // 42 + 54 = 96.
    for (int i = 0; i < kRows; ++i)
    {
        m_pServerButton[i] = LOGIN_NEW(GUiTouch(54, 42 + 18 * i, 84, 16, pBase, GUtString(), GUiText::ALIGN_CENTER),
                                       "GUiTouch( 54, 42 + 18 * i, 84, 16, m_pBaseView )");
        Transparent(m_pServerButton[i]);
        m_pServerButton[i]->Font(font12);
        m_pServerButton[i]->Layer(1);
        m_pServerButton[i]->Visible(FALSE, TRUE);
        m_pServerIcon[i] = LOGIN_NEW(GUiView(15, 42 + 18 * i, 12, 12, pBase),
                                     "GUiView( 15, 42 + 18 * i, 12, 12, m_pBaseView )");
        m_pServerIcon[i]->SetImage("uilibu05");
        Transparent(m_pServerIcon[i]);
        m_pServerIcon[i]->Layer(1);
        m_pServerIcon[i]->Visible(FALSE, TRUE);
        m_pServerMark[i] = Text(28, 42 + 18 * i, 80, 16, pBase, GUtString(), GUiText::ALIGN_LEFT, font12Yellow,
                                "GUiText( 28, 42 + 18 * i, 80, 16, m_pBaseView )");
    }
    LayerSort();
    Create();
    // Centres the window horizontally, whatever iX was: a width of 320 on a 1024 screen gives 512
    // - 160 = 352. It also ends 30 pixels above iY.
    MoveTo((int)(g_iResolutionX / 2.0 - iW / 2.0), iY - 30);
}

// The window deletes its controls itself, children before parents: the captions before their
// buttons, and m_pBaseView last.
TCtUiSelectServer::~TCtUiSelectServer()
{
    for (int i = 0; i < kRows; ++i)
    {
        delete m_pServerMark[i];
        delete m_pServerIcon[i];
        delete m_pServerButton[i];
    }
    delete m_pNextPage;
    delete m_pPrevPage;
    delete m_pBackwardText;
    delete m_pOkText;
    delete m_pOk;
    delete m_pBackward;
    delete m_pPageCountText;
    delete m_pPageText;
    for (GUiText* p : m_pCharNameText)
        delete p;
    delete m_pCharacterText;
    delete m_pTitleText;
    delete m_pMessageText;
    delete m_pBaseView;
}

// A missing list counts as empty, so callers can test a range without a null check.
int TCtUiSelectServer::_Count() const
{
    return m_pqServerList ? (int)m_pqServerList->size() : 0;
}

// The list is borrowed: the deque must outlive its use here. The page count is worked out in this
// place alone, so a list that changes its size has to be set again. Current page and selection are
// left as they are.
void TCtUiSelectServer::SetServerList(const std::deque<SServerInfo>* pList)
{
    m_pqServerList = pList;
    const int n = _Count();
    // A started page counts as a whole one: with 10 rows, 23 servers give 2 + 1 = 3 pages, 20 give
    // 2, and an empty list gives 0.
    m_iPageCount = n / kRows + (n % kRows ? 1 : 0);
    GUtString s;
    s.Printf("/%d", m_iPageCount);
    m_pPageCountText->Text(s);
}

// Fills the rows from the zero-based page and leaves the selection alone. The page itself is not
// checked, so callers keep it in range; rows without an entry are blanked and disabled. With 10
// rows and 23 servers, page 2 shows entries 20 to 22 in rows 0 to 2.
void TCtUiSelectServer::ShowPage(int iPage)
{
    if (!m_pqServerList)
    {
        debug_out << "TCtUiSelectServer::ShowPage(), no server list\n";
        return;
    }
    m_iCurPage = iPage;
    const int n = _Count();
    for (int i = 0; i < kRows; ++i)
    {
        const int iEntry = iPage * kRows + i;
        if (iEntry >= 0 && iEntry < n)
        {
            const SServerInfo& info = (*m_pqServerList)[(size_t)iEntry];
            m_pServerButton[i]->Caption(info.m_sName);
            m_pServerButton[i]->Enable(TRUE, TRUE);
            m_pServerIcon[i]->SetImage("uilibu05");
            if (info.m_iNewMark)
            {
                m_pServerMark[i]->Font(ListFont(12, GUiColor_Yellow, GUiColor_Yellow));
                m_pServerMark[i]->Text("(New)");
            }
            else
            {
                m_pServerMark[i]->Font(ListFont(12, GUiColor_Red, GUiColor_Red));
                m_pServerMark[i]->Text(GUtString());
            }
        }
        else
        {
            m_pServerButton[i]->Caption(GUtString());
            m_pServerButton[i]->Enable(FALSE, TRUE);
            m_pServerIcon[i]->SetImage(GUtString());
            m_pServerMark[i]->Text(" ");
        }
    }
    GUtString s;
    // Pages are shown counted from 1, but an empty list shows 0 to go with the "/0" of
    // SetServerList.
    s.Printf("%d", n == 0 ? 0 : iPage + 1);
    m_pPageText->Text(s);
}

// Selects a row of the current page and returns 1 if it holds a server. m_iHighLight and m_iSelect
// are separate: the highlight moves before the entry is checked, while m_iSelect changes only for
// an existing entry. Both are indexes into the whole list, not rows.
int TCtUiSelectServer::SelectRow(int iRow)
{
    if (!m_pqServerList || iRow < 0 || iRow >= kRows)
        return 0;
    // The lines are cleared first, so a server with fewer characters does not keep names of the
    // one before.
    for (GUiText* p : m_pCharNameText)
        p->Text(GUtString());
    const int iIndex = m_iCurPage * kRows + iRow;
    if (iIndex != m_iHighLight)
    {
        // The same buttons serve all pages, hence the remainder: with 10 rows, entry 23 is button
        // 3. The old font goes back before the new one is set, because entries 3 and 13 share a
        // button and the other order would wipe the new colour. -1 means no highlight yet and must
        // not be used as an index.
        if (m_iHighLight != -1)
            m_pServerButton[m_iHighLight % kRows]->Font(ListFont(12, GUiColor_White, GUiColor_White));
        m_pServerButton[iRow]->Font(ListFont(12, GUiColor_White, GUiColor_Cyan));
        m_iHighLight = iIndex;
    }
    if (iIndex >= _Count())
        return 0;
    m_iSelect = iIndex;
    const SServerInfo& info = (*m_pqServerList)[(size_t)iIndex];
    // Names beyond kNames are not shown, and a server whose names have not come yet leaves the
    // lines blank.
    for (size_t k = 0; k < info.m_vCharacterNames.size() && k < (size_t)kNames; ++k)
        m_pCharNameText[k]->Text(GUtString(" ") + info.m_vCharacterNames[k]);
    for (int k = 0; k < kRows; ++k)
        m_pServerButton[k]->CaptionHighLight(k == iRow, TRUE);
    return 1;
}

// Undoes what the Enter key does to these four buttons. The stage calls it for a new list and
// after a refused choice.
void TCtUiSelectServer::ShowButtons()
{
    for (GUiTouch* p : {m_pOk, m_pBackward, m_pPrevPage, m_pNextPage})
    {
        p->Enable(TRUE, TRUE);
        p->Visible(TRUE, TRUE);
    }
}

// Returns 1 for a control that belongs to the window even when the click has no effect, such as
// the previous arrow on page 0.
int TCtUiSelectServer::OnLClick(GUiObject* pControl)
{
    if (!pControl)
        return 0;
    if (pControl == m_pBackward)
    {
        if (pStage->IsSiteLogin())
            pStage->SetBack();
        else
            pStage->ReturnToLogin();
        return 1;
    }
    if (pControl == m_pPrevPage)
    {
        if (m_pqServerList && m_iCurPage > 0)
            ShowPage(m_iCurPage - 1);
        return 1;
    }
    if (pControl == m_pNextPage)
    {
        // m_iCurPage counts from 0: of 3 pages, page 2 is the last, and 2 + 1 < 3 fails.
        if (m_pqServerList && m_iCurPage + 1 < m_iPageCount)
            ShowPage(m_iCurPage + 1);
        return 1;
    }
    if (pControl == m_pOk)
    {
        // The selection is checked against the list again, since the stage can refill the shared
        // deque after a row was picked. The page arrows do not move the selection, so the server
        // sent may be on a page that is not in view. Before kConfirmTicks the click is swallowed.
        if (m_pqServerList && m_iSelect >= 0 && m_iSelect < _Count() && m_iTick >= kConfirmTicks)
            pStage->SelectServer(m_iSelect);
        return 1;
    }
    for (int i = 0; i < kRows; ++i)
        if (pControl == m_pServerButton[i])
            return m_pqServerList ? SelectRow(i) : 0;
    return 0;
}

// Takes the index of the target entry, not a step. Past either end nothing happens, so the
// selection does not wrap. With 10 rows, moving down from entry 9 gives 10, which shows page 1 and
// selects row 0.
void TCtUiSelectServer::_Move(int iNext)
{
    if (_Count() == 0 || iNext < 0 || iNext >= _Count() || iNext / kRows >= m_iPageCount)
        return;
    // The page that holds the entry, wherever the page buttons left the view.
    if (iNext / kRows != m_iCurPage)
        ShowPage(iNext / kRows);
    SelectRow(iNext % kRows);
}

// Until kConfirmTicks is reached the keys go to the base class, so neither the selection nor the
// choice can be made from the keyboard before then.
int TCtUiSelectServer::OnKeyDown(BYTE uKey)
{
    if (m_iTick < kConfirmTicks)
        return TCtLoginUIBase::OnKeyDown(uKey);
    switch (uKey)
    {
    case kKeyUp:
        _Move(m_iSelect - 1);
        return 1;
    case kKeyDown:
        _Move(m_iSelect + 1);
        return 1;
    case kKeyLeft:
        // Unlike the page arrows, the left and right keys also select the first row of the new
        // page, so the selection stays in view.
        if (m_pqServerList && m_iCurPage > 0)
        {
            ShowPage(m_iCurPage - 1);
            SelectRow(0);
        }
        return 1;
    case kKeyRight:
        if (m_pqServerList && m_iCurPage + 1 < m_iPageCount)
        {
            ShowPage(m_iCurPage + 1);
            SelectRow(0);
        }
        return 1;
    case kKeyEnter:
        // The buttons go before the choice is sent, so that no click follows it. The stage brings
        // them back through ShowButtons when the answer is 2 or 4.
        for (GUiTouch* p : {m_pOk, m_pBackward, m_pPrevPage, m_pNextPage})
        {
            p->Enable(FALSE, TRUE);
            p->Visible(FALSE, TRUE);
        }
        // The tick was checked at the top, so only the range is left to test, as for OK.
        if (m_pqServerList && m_iSelect >= 0 && m_iSelect < _Count())
            pStage->SelectServer(m_iSelect);
        return 1;
    default:
        return TCtLoginUIBase::OnKeyDown(uKey);
    }
}

// A hidden window drops the message, so the window has to be shown first, as OnChoseGWResult does
// with ShowUI before ShowMessage.
void TCtUiSelectServer::ShowMessage(const GUtString& sText)
{
    if (!IsVisible())
        return;
    // An earlier message ended in a fade-out, so the text is made visible again before the new
    // fade starts.
    m_pMessageText->Visible(TRUE, TRUE);
    m_pMessageText->Text(sText);
    m_pMessageText->FadeOut(1.0f, 2.0f, TRUE);
}

// Hiding clears the message and the names, so they do not reappear with the window. The selection
// and the highlight are kept.
void TCtUiSelectServer::Visible(BOOL bVisible, BOOL bRecursive)
{
    TCtLoginUIBase::Visible(bVisible, bRecursive);
    if (bVisible)
        return;
    m_pMessageText->Text(GUtString());
    for (GUiText* p : m_pCharNameText)
        p->Text(GUtString());
}

// Selects the first row when nothing was highlighted before, so that Enter has a server to send. A
// later fade-in keeps the user's earlier row.
void TCtUiSelectServer::OnFadeInFinished()
{
    if (m_iHighLight == -1)
        SelectRow(0);
}
