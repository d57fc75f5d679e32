/*
 * Builds and runs the friend list window. Rows from the friends system enter through
 * RefreshFriendList, which fills the board and m_Entries together; OnControl then notices a
 * changed line count, refits the chat icons and blinks those with unread messages. Clicks arrive
 * in OnLClick: a picked row puts its name in the edit, and add and remove take their name from
 * there. Requests go to the friends system, so m_pIMSystem must be set before rows are accepted or
 * requests sent.
 */
#include "Brookfen/Ui/Social/TCtUiFriendList.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Social/TCtUiFriendParts.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "KLib/GSY/GSyIMSystem.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSlider.h"

using FriendUi::kColorKey;

// Allocation here does not throw, so a widget pointer may stay null and is tested before use.
// Visible comes last because it works on the board and the icons.
TCtUiFriendList::TCtUiFriendList(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString("uimabg90"), kColorKey, TRUE, bVisible, pParent, FALSE)
{
    const int L = GetLayerOffset();
    m_apFont[NAMEEDIT_FONT] = FRIENDUI_NEW(GUiFont(FriendUi::Font(GUiColor_Yellow, GUiColor_Green)));
    m_apFont[ONLINEPLAYER_FONT] = FRIENDUI_NEW(GUiFont(FriendUi::Font(GUiColor_Yellow, GUiColor_Yellow)));
    m_apFont[OFFLINEPLAYER_FONT] = FRIENDUI_NEW(GUiFont(FriendUi::Font(GUiColor_Blue, GUiColor_Blue)));
    m_apFont[TITLE_FONT] = FRIENDUI_NEW(GUiFont(FriendUi::Font(GUiColor_Black, GUiColor_Black)));
    const GUiFont plain = FriendUi::Font(GUiColor_Yellow, GUiColor_Yellow);
    // Falls back to the local font when one could not be allocated, so the widgets below get a
    // valid reference either way.
    auto font = [&](int i) -> const GUiFont& { return m_apFont[i] ? *m_apFont[i] : plain; };

    m_pBg = FRIENDUI_NEW(GUiView(0, 0, kWidth, kHeight, this));
    if (m_pBg)
    {
        m_pBg->SetImage(GUtString("uimabg00"));
        m_pBg->SetImageColorKey(kColorKey, TRUE);
        m_pBg->SetImageOpaque(0.8f);
        m_pBg->SetLayerOffset(L);
    }
    m_pTitle = FriendUi::Label(this, 5, 3, 80, 16, GameString(710, "Friend list"), GUiText::ALIGN_CENTER,
                               font(TITLE_FONT), L + 4);
    m_pBoard = FRIENDUI_NEW(GUiMessageBoardEx(31, 24, 144, 148, kRowHeight, GUiMessageBoardEx::MSG_BEGIN_AT_TOP,
                                              this, &font(ONLINEPLAYER_FONT)));
    if (m_pBoard)
    {
        // AddFriendEntry tells online from offline names by 0 and 1, the order in which the two
        // fonts are added here.
        m_pBoard->AddFont(font(ONLINEPLAYER_FONT));
        m_pBoard->AddFont(font(OFFLINEPLAYER_FONT));
        m_pBoard->SetImageColorKey(kColorKey, TRUE);
        m_pBoard->BackgroundColor(GUiColor(255, 0, 0));
        m_pBoard->MaxMessageSize(1000);
        m_pBoard->SetLayerOffset(L + 4);
        m_pBoard->ScrollBar(147, 22, 10, 148, TRUE, this);
        if ((m_pScrollBar = m_pBoard->ScrollBar()) != nullptr)
        {
            m_pScrollBar->BarImage(12, 20, GUtString("uiitsc01"), 0, FALSE, kColorKey);
            m_pScrollBar->ButtonImage(12, 16, GUtString("uifls01"), 0, FALSE, 12, 16, GUtString("uifls02"), 0,
                                      FALSE, kColorKey);
        }
    }
    const GUtString sChatTip = GameString(1192, "Open chat window");
    // Icons step by the board's row height to stay beside its lines: icon 0 at y 23, icon 9 at 23
    // + 15 * 9 = 158.
    for (int i = 0; i < kIconCount; ++i)
    {
        m_apIcon[i] = FRIENDUI_NEW(GUiTouch(TUI_FRIENDLIST_IM_OFFSET_X, TUI_FRIENDLIST_IM_OFFSET_Y + kRowHeight * i,
                                            TUI_FRIENDLIST_IM_WIDTH, TUI_FRIENDLIST_IM_HEIGHT, this));
        if (!m_apIcon[i])
            continue;
        m_apIcon[i]->SetImage(GUtString("uipigp00"));
        m_apIcon[i]->SetImageColorKey(kColorKey, TRUE);
        m_apIcon[i]->SetLayerOffset(L + 2);
        AddTip(m_apIcon[i], sChatTip);
    }
    m_pNameEdit = FRIENDUI_NEW(GUiIMEEdit(17, 176, 126, 14, this, GUtString(), GUiText::ALIGN_LEFT));
    if (m_pNameEdit)
    {
        m_pNameEdit->Font(font(NAMEEDIT_FONT));
        m_pNameEdit->BackgroundColor(kColorKey);
        m_pNameEdit->BGFocusColor(kColorKey);
        m_pNameEdit->SetImageColorKey(kColorKey, TRUE);
        m_pNameEdit->IndicatorColor(GUiColor_White);
        m_pNameEdit->ClearTextWhenFirstChar(TRUE);
        m_pNameEdit->MaxStringByte(15);
        m_pNameEdit->SetLayerOffset(L + 2);
    }
    m_pCommend = FRIENDUI_NEW(GUiView(8, 193, 20, 14, this));
    if (m_pCommend)
    {
        m_pCommend->SetImage(GUtString("uigubu10"));
        m_pCommend->SetImageColorKey(kColorKey, TRUE);
        m_pCommend->SetLayerOffset(L + 2);
        AddTip(m_pCommend, GameString(537, "To be advicer"));
    }
    // Each row holds the address of the member it fills. The buttons adjoin, so a changed width
    // moves the next x: 26 + 44 = 70, 70 + 44 = 114.
    struct ButtonRow
    {
        GUiTouch** ppButton;
        int x, w;
        const char* pImage;
        int iTip;
        const char* pTip;
    } rows[] = {
        {&m_pAdd, 26, 44, "uimabu02b", 106, "Add friend"},
        {&m_pRemove, 70, 44, "uimabu01b", 709, "Remove friend"},
        {&m_pSearch, 114, 44, "uimabu05b", 564, "Search advisors"},
        {&m_pSMS, 158, 22, "uimabu04", 713, "SMS"},
    };
    for (const ButtonRow& r : rows)
    {
        *r.ppButton = FriendUi::Button(this, r.x, 193, r.w, 14, r.pImage, L + 2);
        if (*r.ppButton)
            AddTip(*r.ppButton, GameString(r.iTip, r.pTip));
    }
    m_pClose = FriendUi::Button(this, 144, 2, 16, 16, "uicmcl00", L + 2);

    Create();
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, kWidth, 20));
    for (GUiTouch* p : m_apIcon)
        if (p)
            p->ImageClip(2, 0, 0);
    if (m_pCommend)
        m_pCommend->ImageClip(0, 0, 0);
    Visible(bVisible, TRUE);
}

// Widgets go before the fonts they were given. The scroll bar came from the board and is not
// deleted here.
TCtUiFriendList::~TCtUiFriendList()
{
    delete m_pClose;
    delete m_pSMS;
    delete m_pSearch;
    delete m_pRemove;
    delete m_pAdd;
    delete m_pCommend;
    delete m_pNameEdit;
    for (GUiTouch* p : m_apIcon)
        delete p;
    delete m_pBoard;
    delete m_pTitle;
    delete m_pBg;
    for (GUiFont* p : m_apFont)
        delete p;
}

// A recursive base call reaches the children too, so the SMS button is hidden again and the icons
// are cut back to the board's lines after it; done earlier, both steps would be undone.
void TCtUiFriendList::Visible(BOOL bShow, BOOL bRecursive)
{
    TCtUiBase::Visible(bShow, bRecursive);
    if (m_pSMS)
        m_pSMS->Visible(FALSE, TRUE);
    if (m_pBoard)
        m_pBoard->Visible(bShow, TRUE);
    if (bShow)
        _RefreshIcons();
}

void TCtUiFriendList::OnUiOpen()
{
    TCtIMSystem* pIM = m_pIMSystem;
    if (!pIM)
        if (TCtGameStage* pStage = FriendUi::Stage())
            pIM = pStage->GetIMSystem();
    // A system found through the stage serves this call only and is not stored. If the line count
    // changes after the window is shown, OnControl still refits the icons.
    if (pIM)
        pIM->RefreshFriendList();
    Visible(TRUE, TRUE);
    if (m_pSMS)
        m_pSMS->Visible(FALSE, TRUE);
}

void TCtUiFriendList::RefreshFriendList(const std::list<FriendInfo*>& rows)
{
    if (!m_pIMSystem)
        return;
    m_Entries.clear();
    if (m_pBoard)
        m_pBoard->Reset();
    int i = 0;
    for (const FriendInfo* p : rows)
    {
        if (p)
            AddFriendEntry(i, p->m_iFriendID, p->m_sFriendName, p->m_iOnline, p->m_iUnread);
        // Null rows are counted too, so the index is the position in the system's list: rows A,
        // null, C give entries with index 0 and 2 that stand at 0 and 1 in m_Entries.
        ++i;
    }
}

// iIndex goes to the board with the name and comes back from GetCurrentGroupID when the name is
// picked; _EntryOfGroup then finds the entry by it.
void TCtUiFriendList::AddFriendEntry(int iIndex, int iFriendOID, const GUtString& sName, int bOnline,
                                     int bHasMessage)
{
    if (m_pBoard)
        m_pBoard->AddMessage(sName, bOnline ? 0 : 1, iIndex);
    TFriendListEntry e;
    e.m_iIndex = iIndex;
    e.m_sFriendName = sName;
    e.m_iFriendOID = iFriendOID;
    e.m_bOnline = bOnline;
    e.m_bHasMessage = bHasMessage;
    m_Entries.push_back(e);
}

// Sets only the flag and the picture, row 2 for on and row 0 for off; ToggleCommend also passes
// the new value to the player system.
void TCtUiFriendList::SetCommend(int bCommend)
{
    m_bCommend = bCommend;
    if (m_pCommend)
        m_pCommend->ImageClip(0, 0, bCommend ? 2 : 0);
}

void TCtUiFriendList::ToggleCommend()
{
    SetCommend(!m_bCommend);
    if (TCtPlayerSystem* pPlayers = FriendUi::Players())
        pPlayers->SetCommend(m_bCommend);
}

// Shows one icon per board line, up to ten: 3 lines show icons 0 to 2, 25 lines show them all. The
// stored count keeps OnControl from repeating this until the board's count changes.
void TCtUiFriendList::_RefreshIcons()
{
    for (GUiTouch* p : m_apIcon)
        if (p)
            p->Visible(FALSE, TRUE);
    const int n = m_pBoard ? m_pBoard->GetCurIndex() : 0;
    for (int i = 0; i < kIconCount && i < n; ++i)
        if (m_apIcon[i])
            m_apIcon[i]->Visible(TRUE, TRUE);
    m_iCurIndex = n;
}

void TCtUiFriendList::OnControl(int iSteps)
{
    TCtUiBase::OnControl(iSteps);
    if (!IsVisible())
        return;
    if (m_pBoard && m_pBoard->GetCurIndex() != m_iCurIndex)
        _RefreshIcons();
    // With one step a call, a timer at 30 reaches -1 on the 31st call; then the blink pass runs
    // and sets it back to 30.
    m_iBlinkTimer -= iSteps;
    if (m_iBlinkTimer >= 0)
        return;
    const int iStart = _FirstInView();
    for (int e = iStart; e < m_iCurIndex; ++e)
    {
        GUiTouch* pIcon = GetIcon(e - iStart);
        if (!pIcon)
            continue;
        // A wrapped name takes two lines, so the line count can exceed the entries and the index
        // must be checked first.
        if (e < (int)m_Entries.size() && m_Entries[e].m_bHasMessage)
        {
            int iPage = 0, iColumn = 0, iRow = 0;
            pIcon->GetClip(&iPage, &iColumn, &iRow);
            // Unread entries swap between rows 2 and 1 on each pass, starting with 2 when the icon
            // comes from row 0, the resting picture.
            pIcon->ImageClip(0, 0, iRow == 2 ? 1 : 2);
        }
        else
            pIcon->ImageClip(0, 0, 0);
    }
    m_iBlinkTimer = kBlinkSteps;
}

// Searches by the stored index because skipped null rows make it differ from the position. The
// pointer lasts until m_Entries is next cleared.
const TFriendListEntry* TCtUiFriendList::_EntryOfGroup(int iGroupID) const
{
    for (const TFriendListEntry& e : m_Entries)
        if (e.m_iIndex == iGroupID)
            return &e;
    return nullptr;
}

// Group -1 means nothing is picked, and the edit then keeps its text.
void TCtUiFriendList::_CopyPickedName()
{
    if (!m_pBoard || m_pBoard->GetCurrentGroupID() == -1)
        return;
    // The entry of the picked group, not the board line at that position: a long name wraps into two
    // lines and moves every later line down.
    const TFriendListEntry* pEntry = _EntryOfGroup(m_pBoard->GetCurrentGroupID());
    if (!pEntry)
        return;
    if (m_pNameEdit)
        m_pNameEdit->Text(pEntry->m_sFriendName);
    // A GM's name still reaches the edit but does not become the message target. Without a friends
    // system the name cannot be checked, so the target is left alone.
    if (!m_pIMSystem || m_pIMSystem->IsGMName(pEntry->m_sFriendName))
        return;
    auto* pUi = dynamic_cast<TCtGameUiSystem*>(GetUISystem());
    if (TCtUiMsgBoard* pBoard = pUi ? pUi->GetMessageBoard() : nullptr)
        pBoard->SetTargetName(pEntry->m_sFriendName);
}

// A name already on the display list raises a dialog; any other goes out as a request, with a
// notice that does not wait for the answer. The edit is cleared in both cases.
void TCtUiFriendList::_AddFriend()
{
    if (!m_pIMSystem || !m_pNameEdit || m_pNameEdit->Text().IsEmpty())
        return;
    const GUtString sName = m_pNameEdit->Text();
    if (m_pIMSystem->IsInFriendDisplayList(sName))
    {
        if (auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(FriendUi::Screen(*this, kScreenCommonDialog)))
            pDialog->ShowDialog(GameString(1102, "the person is already in the list !"), nullptr, FALSE, TRUE,
                                GUiColor_White);
    }
    else
    {
        m_pIMSystem->AskAddFriend(FriendUi::OwnOID(), 1, sName);
        GUtString sText = GameString(46, "邀請 ");
        sText += sName;
        sText += GameString(1229, " 成為?的好友中，請等候對方的回應。");
        FriendUi::StageMessage(sText, 0);
    }
    m_pNameEdit->Text(GUtString());
}

// The name is sent without looking it up in the list, and the notice follows at once.
void TCtUiFriendList::_RemoveFriend()
{
    if (!m_pIMSystem || !m_pNameEdit || m_pNameEdit->Text().IsEmpty())
        return;
    const GUtString sName = m_pNameEdit->Text();
    m_pIMSystem->RemoveFriend(FriendUi::OwnOID(), 1, sName);
    GUtString sText = GameString(524, "Remove friend :");
    sText += sName;
    FriendUi::StageMessage(sText, 0);
    m_pNameEdit->Text(GUtString());
}

// pChild is tested for null because a widget that was not allocated is null as well, and a bare
// comparison would match the two. Close and the icons return early, while the advisor switch runs
// on into the steps below.
int TCtUiFriendList::OnLClick(GUiObject* pChild)
{
    if (pChild && pChild == m_pClose)
    {
        Visible(FALSE, TRUE);
        return 1;
    }
    if (pChild && pChild == m_pCommend)
        ToggleCommend();
    for (int i = 0; i < kIconCount; ++i)
    {
        if (!pChild || pChild != m_apIcon[i])
            continue;
        // Same mapping as in the blink pass: with 25 lines the first in view is 15, so icon 3
        // opens the chat of entry 18.
        const int e = _FirstInView() + i;
        if (e < m_iCurIndex && e < (int)m_Entries.size() && m_pIMSystem)
            m_pIMSystem->OpenIMWindow(m_Entries[e].m_iFriendOID);
        return 1;
    }
    // Runs before the buttons are compared, so while a row is picked, add and remove find its name
    // in the edit.
    _CopyPickedName();
    if (!pChild)
        return 1;
    if (pChild == m_pAdd)
        _AddFriend();
    else if (pChild == m_pRemove)
        _RemoveFriend();
    else if (pChild == m_pSearch)
        FriendUi::Toggle(FriendUi::Screen(*this, kScreenSearchOldPlayer));
    else if (pChild == m_pSMS)
        FriendUi::Toggle(FriendUi::Screen(*this, kScreenSMS));
    return 1;
}

int TCtUiFriendList::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    // The switch shows its on frame from the moment the pointer enters it.
    if (pSource && pSource == m_pCommend && e.EventID() == GUIEVENT_MOUSE_IN)
    {
        // Only the picture changes here; m_bCommend is written by SetCommend alone.
        m_pCommend->ImageClip(0, 0, 2);
        return 1;
    }
    return TCtUiBase::OnEvent(pSource, e);
}
