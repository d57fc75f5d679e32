/*
 * Builds and runs the views of a guild bulletin: topic and text exist both as read-only views and
 * as editors over the same area, and one flag decides which set is seen. Create fills a list of
 * owned views and must come before the methods that use them; Release takes the screen's tips away
 * and deletes those views. Pieces cuts a text at its line feeds for the editor or the board, while
 * EditorLines gives the typed lines back. Clicks are first sorted by _Classify, and the header's
 * template hands them to the screen.
 */
#include "Brookfen/Ui/Social/TCtGuildBulletinViews.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiUltraEdit.h"

#include <string>

namespace
{
enum
{
    kLineHeight = 16,
};

// Idle row 0, mouse-in and idle-checked row 1, mouse-in-checked row 2.
void CheckRows(GUiView* p)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
}
} // namespace

// The lambdas put their views in m_Owned, and views made directly are pushed by hand, so each is
// there once for Release. The tab bar is the exception, as m_Tabs releases its own.
void TCtGuildBulletinViews::Create(TCtUiBase* pScreen, const Look& look)
{
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Black, FALSE, FALSE);
    const GUiFont font(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Black, FALSE, FALSE);
    const int iLayer = pScreen->GetLayerOffset();
    auto text = [&](int x, int y, int w, int h, const GUtString& s, const GUiFont& f) {
        GUiText* p = TCtGuildTabs::Text(pScreen, x, y, w, h, s, GUiText::ALIGN_LEFT, f, 2);
        m_Owned.push_back(p);
        return p;
    };
    auto button = [&](int x, int y, int w, int h, const char* pImage, int iLayerAdd) {
        GUiTouch* p = TCtGuildTabs::Button(pScreen, x, y, w, h, pImage, iLayerAdd);
        m_Owned.push_back(p);
        return p;
    };

    m_Owned.push_back(TCtGuildTabs::Background(pScreen, WIDTH, HEIGHT, "uigpbg90"));
    m_pClose = button(WIDTH - 38, 2, 16, 16, "uicmcl00", 2);
    CheckRows(m_pClose);
    text(20, 3, 100, 14, GameString(260, look.pTitleDefault), titleFont);
    text(14, 45, 100, 16, GameString(262, "Topic:"), font);
    text(14, 84, 100, 16, GameString(263, "Bulletin:"), font);
    m_Tabs.Create(pScreen, 2, look.bTabTips);
    for (int i = 0; i < TCtGuildTabs::kTabs; ++i)
        CheckRows(m_Tabs.Tab(i));

    m_pTopicView = text(15, 66, 415, 16, GUtString(), font);

    m_pBoard = new GUiMessageBoardEx(15, 105, 415, 160, kLineHeight, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, pScreen,
                                     &font);
    m_pBoard->BackgroundColor(GUiColor_Blue);
    m_pBoard->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pBoard->MaxMessageSize(kMaxBulletinBytes);
    m_pBoard->LockBoardAtEnd(FALSE);
    m_pBoard->SetLayerOffset(iLayer + 2);
    m_pBoard->Create();
    // A view paints no colour of its own: the blue is a surface of the board's size.
    m_pBoard->LFnSprite::Load(nullptr, 1, m_pBoard->Width(), m_pBoard->Height(), 0);
    m_pBoard->Clear(0, 0, 0, 255);
    m_Owned.push_back(m_pBoard);

    // Same rectangle as m_pTopicView, so ShowLook must hide one of the two.
    m_pTopicEdit = new GUiIMEEdit(15, 66, 415, 16, pScreen, GUtString(), GUiText::ALIGN_LEFT, font, FALSE);
    m_pTopicEdit->BackgroundColor(GUiColor_Purple);
    m_pTopicEdit->BGFocusColor(GUiColor_Purple);
    m_pTopicEdit->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pTopicEdit->SetLayerOffset(iLayer + 1);
    m_pTopicEdit->IndicatorColor(GUiColor_White);
    m_pTopicEdit->ClearTextWhenFirstChar(TRUE);
    m_pTopicEdit->MaxStringByte(kTopicBytes);
    m_pTopicEdit->Create();
    m_Owned.push_back(m_pTopicEdit);

    // Ten lines of 16 pixels fill the height of 160 exactly, so a change to one of these numbers
    // calls for the others.
    m_pEditor = new GUiUltraEdit(15, 104, 415, 160, kLineHeight, GUiUltraEdit::MSG_SCROLL_UP, BULLETIN_EDIT_LINE,
                                 pScreen, &font, FALSE);
    m_pEditor->BackgroundColor(GUiColor_Purple);
    m_pEditor->BGFocusColor(GUiColor_Purple);
    m_pEditor->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pEditor->IndicatorColor(GUiColor_White);
    m_pEditor->SetLayerOffset(iLayer + 1);
    m_pEditor->CreateScrollBar(415, 0, 0, 0, TRUE, m_pEditor);
    m_pEditor->IllegalString("'");
    m_pEditor->ReplaceString("`");
    // Half the font's width plus its spacing per byte: 59 bytes a line.
    m_pEditor->Font(font);
    m_pEditor->Create();
    m_Owned.push_back(m_pEditor);

    m_pSend = button(look.iSendX, 268, look.iButtonWidth, 14, "UIGuBu03", 1);
    pScreen->AddTip(m_pSend, GameString(364, "Send"));
    m_pClear = button(look.iClearX, 268, look.iButtonWidth, 14, "UIGuBu04", 1);
    pScreen->AddTip(m_pClear, GameString(365, "Clear"));
}

// Tips go before the buttons they belong to, and views go in reverse order of creation. The named
// pointers are not reset, so no method that uses them may run until the next Create.
void TCtGuildBulletinViews::Release(TCtUiBase* pScreen)
{
    pScreen->RemoveTip(m_pSend);
    pScreen->RemoveTip(m_pClear);
    for (auto it = m_Owned.rbegin(); it != m_Owned.rend(); ++it)
        delete *it;
    m_Owned.clear();
    m_Tabs.Release(pScreen);
}

// Texts are not carried over between the two sets; each keeps what it was filled with.
void TCtGuildBulletinViews::ShowLook(bool bLeader)
{
    m_pTopicView->Visible(!bLeader, TRUE);
    m_pBoard->Visible(!bLeader, TRUE);
    m_pTopicEdit->Visible(bLeader, TRUE);
    m_pEditor->Visible(bLeader, TRUE);
    m_pSend->Visible(bLeader, TRUE);
    m_pClear->Visible(bLeader, TRUE);
}

// The check rows are set after ShowCurrent, so they are what the two other tabs end up with.
void TCtGuildBulletinViews::ShowTabs()
{
    m_Tabs.ShowCurrent(TCtGuildTabs::kBulletin);
    for (int i : {TCtGuildTabs::kInfo, TCtGuildTabs::kMember})
        CheckRows(m_Tabs.Tab(i));
}

// Null is sorted out first because the buttons are null before the first Create and would match
// it. The bulletin's own tab ends as kNoClick.
TCtGuildBulletinViews::Click TCtGuildBulletinViews::_Classify(const GUiObject* pChild) const
{
    if (!pChild)
        return kNoClick;
    if (pChild == m_pClose)
        return kCloseClick;
    if (pChild == m_pSend)
        return kSendClick;
    if (pChild == m_pClear)
        return kClearClick;
    switch (m_Tabs.IndexOf(pChild))
    {
    case TCtGuildTabs::kInfo:
        return kInfoTabClick;
    case TCtGuildTabs::kMember:
        return kMemberTabClick;
    default:
        return kNoClick;
    }
}

// The bulletin editor itself gives false; only its line views are compared.
bool TCtGuildBulletinViews::IsInputView(const GUiView* pView) const
{
    if (!pView)
        return false;
    if (pView == m_pTopicEdit)
        return true;
    for (int i = 0; i < BULLETIN_EDIT_LINE; ++i)
        if (pView == m_pEditor->Line(i))
            return true;
    return false;
}

// Gives ten entries in every case, so an entry's index is its line number.
std::vector<GUtString> TCtGuildBulletinViews::EditorLines() const
{
    std::vector<GUtString> lines;
    for (int i = 0; i < BULLETIN_EDIT_LINE; ++i)
        lines.push_back(m_pEditor->GetLineText(i));
    return lines;
}

// The count is not checked against the editor, so callers keep to ten pieces at most.
void TCtGuildBulletinViews::FillEditor(const std::vector<GUtString>& pieces)
{
    for (size_t i = 0; i < pieces.size(); ++i)
        m_pEditor->SetLineText((int)i, pieces[i]);
}

// Adds to what the board already shows; nothing is cleared first.
void TCtGuildBulletinViews::FillBoard(const std::vector<GUtString>& pieces)
{
    for (const GUtString& s : pieces)
        m_pBoard->AddMessage(s);
}

// For a, line feed, b, the pieces are a, and b too with bKeepRest. Two line feeds in a row give an
// empty piece, and a text ending in a line feed has no rest.
std::vector<GUtString> TCtGuildBulletinViews::Pieces(const GUtString& sText, bool bKeepRest)
{
    std::vector<GUtString> pieces;
    const std::string s = sText.c_str();
    size_t uStart = 0;
    for (size_t u = s.find('\n'); u != std::string::npos; u = s.find('\n', uStart))
    {
        pieces.emplace_back(s.substr(uStart, u - uStart).c_str());
        uStart = u + 1;
    }
    if (bKeepRest && uStart < s.size())
        pieces.emplace_back(s.substr(uStart).c_str());
    return pieces;
}
