/*
 * Shows two lists of names in one window and turns clicks into requests to the house system. Both
 * boards lie on the same rectangle, and _ShowTab decides which one is seen, along with the
 * captions, the hint, the name box and the Add button. Every list line carries its member's id as
 * the group id; a click reads that id back from the board and a delete request passes it on.
 * m_iTab picks the board and the remembered selection that a click works on.
 */
#include "Brookfen/Ui/House/TCtUiHouseManagerMember.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/Ui/House/TCtUiHouseMain.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiMsgBoardRefined.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

#include <iterator>

namespace
{
const char kSourcePath[] = "TCtUiHouseManagerMember";

// The shared helper may return null, so the look is set only on a button that exists. The result
// can still be null, and users of the button members have to allow for that.
GUiTouch* Button(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iLayer)
{
    GUiTouch* p = TCtUiHouse::Button(pParent, x, y, w, h, pImage, iLayer);
    if (p)
        TCtUiHouse::NormalLook(p);
    return p;
}

// Names come from the server: their colour tags must not restyle the board.
GUtString PlainName(const GUtString& sName)
{
    return GUiMessageBoardRefined::RemoveColorTags(sName);
}
} // namespace

TCtUiHouseManagerMember::TCtUiHouseManagerMember(GUiView* pParent, int iScreenID)
    : TCtUiBase(400, 300, kWidth, kHeight, GUtString("uihpbg00"), GUiColor_Purple, TRUE, TRUE, pParent,
                FALSE),
      m_iScreenID(iScreenID)
{
    CanBeCloseByESC(true);
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, 314, 20));

    const GUiFont white = TCtUiHouse::Font(GUiColor_White, GUiColor_Red);
    const GUiFont yellow = TCtUiHouse::Font(GUiColor_Yellow, GUiColor_Yellow);
    const GUiFont black = TCtUiHouse::Font(GUiColor_Black, GUiColor_White);
    const int iLayer = GetLayerOffset() + 2;
    auto text = [&](int x, int y, int w, const GUtString& s, int iAlign, const GUiFont& font)
    {
        return GUtCheckNewPtr(TCtUiHouse::Text(this, x, y, w, 12, s, iAlign, font, iLayer), "GUiText",
                              kSourcePath, __LINE__);
    };
    // Both boards get the same position and size, so no more than one may be visible at a time.
    // OnLClick later picks fonts by number, 0 for an ordinary line and 1 for the chosen one, so
    // the order of the AddFont calls matters.
    auto board = [&](BOOL bScrollBar)
    {
        auto* p = GUtCheckNewPtr(
            new GUiMessageBoardEx(20, 94, 210, 75, 15, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, this, &white,
                                  FALSE),
            "GUiMessageBoardEx(20, 94, 210, 75, 15, MSG_BEGIN_AT_TOP, this)", kSourcePath, __LINE__);
        if (!p)
            return p;
        p->AddFont(white);
        p->AddFont(yellow);
        p->BackgroundColor(GUiColor(255, 0, 0));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iLayer);
        // Only the vice-owner board scrolls. The friend board is filled one page at a time by
        // RefreshFriendPage and is moved with the page buttons instead.
        if (bScrollBar)
        {
            p->ScrollBar(239, 94, 10, 72, TRUE, this);
            if (GUiScrollBar* pBar = p->ScrollBar())
            {
                pBar->BarImage(12, 20, GUtString("uiitsc01"), 0, FALSE, GUiColor_Purple);
                pBar->ButtonImage(12, 16, GUtString("uifls01"), 0, FALSE, 12, 16, GUtString("uifls02"), 0,
                                  FALSE, GUiColor_Purple);
            }
        }
        return p;
    };

    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 262, 188, this)",
                             kSourcePath, __LINE__);
    if (m_pFace)
    {
        m_pFace->SetImage(GUtString("uihpbg90"));
        m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
        // The face sits one layer below the controls, which use offset 2, so that its picture does
        // not cover them.
        m_pFace->SetLayerOffset(GetLayerOffset() + 1);
    }
    m_pTitle = text(20, 3, 230, GameString(1225, "ViceOwner list"), GUiText::ALIGN_LEFT, black);
    m_pViceTab = Button(this, 14, 19, 26, 22, "uihhbu01", iLayer);
    m_pHint = text(15, 58, 230, GUtString("AddViceOwnerHint"), GUiText::ALIGN_LEFT, white);
    if (m_pHint)
        m_pHint->Text(GameString(1254, "right click player in the house to add vice owner"));
    m_pViceBoard = board(TRUE);
    m_pFriendTab = Button(this, 42, 19, 26, 22, "uihhbu00", iLayer);
    m_pFriendBoard = board(FALSE);
    m_pPageUp = Button(this, 239, 94, 12, 16, "uifls01", iLayer);
    m_pPageDown = Button(this, 239, 152, 12, 16, "uifls02", iLayer);
    m_pPageText = text(15, 170, 100, GUtString(), GUiText::ALIGN_RIGHT, white);
    m_pNewCaption = text(15, 41, 230, GUtString("new xxxx"), GUiText::ALIGN_LEFT, white);
    m_pNameEdit =
        GUtCheckNewPtr(new GUiIMEEdit(15, 58, 230, 12, this, GUtString(), GUiText::ALIGN_LEFT, white, FALSE),
                       "GUiIMEEdit(15, 58, 230, 12, this)", kSourcePath, __LINE__);
    if (m_pNameEdit)
    {
        m_pNameEdit->BackgroundColor(GUiColor_Purple);
        m_pNameEdit->BGFocusColor(GUiColor_Purple);
        m_pNameEdit->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pNameEdit->SetLayerOffset(iLayer);
        m_pNameEdit->IndicatorColor(GUiColor_White);
        m_pNameEdit->ClearTextWhenFirstChar(TRUE);
        // The limit is given in bytes, so a name written with multibyte characters reaches it
        // after fewer than 80 characters.
        m_pNameEdit->MaxStringByte(kNameBytes);
        // The box starts disabled because the window opens on the vice-owner tab, where no name is
        // typed; _ShowTab enables it for the friends tab.
        m_pNameEdit->Enable(FALSE, TRUE);
    }
    m_pListCaption = text(15, 77, 230, GUtString("list xxxx"), GUiText::ALIGN_LEFT, white);
    m_pClose = Button(this, 235, 2, 16, 16, "uicmcl00", iLayer);
    m_pAdd = Button(this, 204, 172, 44, 12, "uihpbu00b", iLayer);
    m_pDelete = Button(this, 160, 172, 44, 12, "uihpbu01b", iLayer);
    // A tip is added only for a button that was made. The destructor removes tips from these same
    // four buttons, so a tip added for another one needs a matching entry there.
    if (m_pViceTab)
        AddTip(m_pViceTab, GameString(1225, "ownser list"));
    if (m_pFriendTab)
        AddTip(m_pFriendTab, GameString(1226, "friend list"));
    if (m_pAdd)
        AddTip(m_pAdd, GameString(1223, "Add to List"));
    if (m_pDelete)
        AddTip(m_pDelete, GameString(1224, "Delete from List"));
    Create();
    // This runs the class's own Visible, which touches the boards, the Add button and the caption,
    // so it comes after they have been created.
    Visible(FALSE, TRUE);
}

TCtUiHouseManagerMember::~TCtUiHouseManagerMember()
{
    // The tips go first, while the button pointers are still valid; the DeleteAndClear calls below
    // free the controls and null the members.
    for (GUiTouch* p : {m_pViceTab, m_pFriendTab, m_pAdd, m_pDelete})
        if (p)
            RemoveTip(p);
    TCtUiHouse::DeleteAndClear(m_pFace);
    TCtUiHouse::DeleteAndClear(m_pTitle);
    TCtUiHouse::DeleteAndClear(m_pViceTab);
    TCtUiHouse::DeleteAndClear(m_pHint);
    TCtUiHouse::DeleteAndClear(m_pViceBoard);
    TCtUiHouse::DeleteAndClear(m_pFriendTab);
    TCtUiHouse::DeleteAndClear(m_pFriendBoard);
    TCtUiHouse::DeleteAndClear(m_pPageUp);
    TCtUiHouse::DeleteAndClear(m_pPageDown);
    TCtUiHouse::DeleteAndClear(m_pPageText);
    TCtUiHouse::DeleteAndClear(m_pNewCaption);
    TCtUiHouse::DeleteAndClear(m_pNameEdit);
    TCtUiHouse::DeleteAndClear(m_pListCaption);
    TCtUiHouse::DeleteAndClear(m_pClose);
    TCtUiHouse::DeleteAndClear(m_pAdd);
    TCtUiHouse::DeleteAndClear(m_pDelete);
}

// The house system is resolved at each call and not stored, so a system that becomes available
// later is still found. The result may be null, and the callers here check for that.
TCtHouseSystem* TCtUiHouseManagerMember::_System() const
{
    return TCtUiHouse::HouseSystem(m_pSystem);
}

void TCtUiHouseManagerMember::_SetBarButton(int bDown)
{
    TCtHouseSystem* pSystem = _System();
    // The main screen is cast at run time, so with no house system, no main screen or a screen of
    // another type the call simply does nothing.
    if (auto* pBar = pSystem ? dynamic_cast<TCtUiHouseMain*>(pSystem->GetMainScreen()) : nullptr)
        pBar->SetMemberEditButton(bDown);
}

// The hint depends on the house the player is in, not on the one he owns. Without a house system
// the owner-only text is given, as it is in another player's house.
GUtString TCtUiHouseManagerMember::_OwnershipHint() const
{
    TCtHouseSystem* pSystem = _System();
    if (pSystem && pSystem->IsMyHouse(pSystem->GetCurrentHouse()))
        return GameString(1254, "right click player in the house to add vice owner");
    return GameString(1326, "only house owner can add vice owner");
}

void TCtUiHouseManagerMember::Open()
{
    if (m_bOpen)
        return;
    m_bOpen = 1;
    _SetBarButton(1);
    // The vice owners are filled in before _ShowTab runs, because that tab only clears its dirty
    // flag and does not ask for the list itself. The friends flag set below makes the first click
    // on the friends tab after opening ask for a refresh.
    if (TCtHouseSystem* pSystem = _System())
        pSystem->FillViceOwnerList();
    m_abDirty[kTabViceOwners] = 1;
    m_abDirty[kTabFriends] = 1;
    m_iTab = kTabViceOwners;
    // Visible turns both boards on and hides the Add button and its caption, so _ShowTab must
    // follow to leave just one board showing.
    Visible(TRUE, TRUE);
    if (m_pNameEdit)
        m_pNameEdit->Text(GUtString());
    // The tab sets the ownership hint.
    _ShowTab(kTabViceOwners);
    // After _ShowTab the vice-owner tab has the held-down look, which gives frame 2 in this state,
    // and the friends tab has the normal look, which gives frame 0 when idle.
    if (m_pViceTab)
        m_pViceTab->SetState(GUiObject_ST_MOUSE_IN_CHECK);
    if (m_pFriendTab)
        m_pFriendTab->SetState(GUiObject_ST_IDLE);
}

void TCtUiHouseManagerMember::Close()
{
    // Closing a window that is not open must not touch the bar's button or the friend page.
    if (!m_bOpen)
        return;
    _SetBarButton(0);
    // The page goes back to the first one, but the board is not redrawn here; the new value counts
    // at the next RefreshFriendPage.
    m_iFriendPage = 0;
    m_bOpen = 0;
    Visible(FALSE, TRUE);
}

void TCtUiHouseManagerMember::OnUiClose()
{
    Close();
}

void TCtUiHouseManagerMember::ResetUI()
{
    CloseUi();
}

void TCtUiHouseManagerMember::Visible(BOOL bVisible, BOOL bRecursive)
{
    GUiWindow::Visible(bVisible, bRecursive);
    // Both boards get the same flag whichever tab is current. Code that shows the window therefore
    // has to call _ShowTab afterwards, as Open does.
    for (GUiMessageBoardEx* p : {m_pViceBoard, m_pFriendBoard})
        if (p)
            p->Visible(bVisible, bRecursive);
    // The friends tab shows them.
    if (m_pAdd)
        m_pAdd->Visible(FALSE, TRUE);
    if (m_pNewCaption)
        m_pNewCaption->Visible(FALSE, TRUE);
}

void TCtUiHouseManagerMember::_ShowTab(int iTab)
{
    const bool bFriends = iTab == kTabFriends;
    // Any value other than kTabFriends is treated as the vice-owner tab. This keeps m_iTab at 0 or
    // 1, which OnLClick relies on when it uses it as an array index.
    m_iTab = bFriends ? kTabFriends : kTabViceOwners;
    if (!bFriends)
    {
        // Filled at the opening and kept current by the house system.
        m_abDirty[kTabViceOwners] = 0;
    }
    else if (m_abDirty[kTabFriends])
    {
        // The refresh is asked for only when the friends list was marked dirty, so switching back
        // and forth between the tabs does not repeat it.
        if (TCtHouseSystem* pSystem = _System())
            pSystem->RefreshMemberWindow();
        m_abDirty[kTabFriends] = 0;
    }
    if (m_pTitle)
        m_pTitle->Text(bFriends ? GameString(1917, "Friend List") : GameString(1225, "ViceOwner List"));
    GUiTouch* pShownTab = bFriends ? m_pFriendTab : m_pViceTab;
    GUiTouch* pOtherTab = bFriends ? m_pViceTab : m_pFriendTab;
    if (pShownTab)
        TCtUiHouse::HeldDownLook(pShownTab);
    if (pOtherTab)
    {
        TCtUiHouse::NormalLook(pOtherTab);
        pOtherTab->ImageClip(0, 0, 0);
    }
    if (GUiMessageBoardEx* p = bFriends ? m_pFriendBoard : m_pViceBoard)
        p->Visible(TRUE, TRUE);
    if (GUiMessageBoardEx* p = bFriends ? m_pViceBoard : m_pFriendBoard)
        p->Visible(FALSE, TRUE);
    // The hint and the name box share the same place at 15, 58, so the hint is hidden on the
    // friends tab, where the box is in use. Its text is worked out again at each switch to the
    // vice owners, since the player may be in a different house by then.
    if (m_pHint)
    {
        if (!bFriends)
            m_pHint->Text(_OwnershipHint());
        m_pHint->Visible(bFriends ? FALSE : TRUE, TRUE);
    }
    if (m_pNewCaption)
    {
        if (bFriends)
            m_pNewCaption->Text(GameString(1918, "new friend"));
        m_pNewCaption->Visible(bFriends ? TRUE : FALSE, TRUE);
    }
    if (m_pListCaption)
        m_pListCaption->Text(bFriends ? GameString(1917, "friend list") : GameString(105, "vice owner list"));
    if (m_pNameEdit)
        m_pNameEdit->Enable(bFriends ? TRUE : FALSE, TRUE);
    // Names are typed in for friends only, so Add goes with that tab. Delete is left alone because
    // it serves both lists.
    if (m_pAdd)
        m_pAdd->Visible(bFriends ? TRUE : FALSE, TRUE);
}

void TCtUiHouseManagerMember::ClearViceOwnerList()
{
    if (m_pViceBoard)
        m_pViceBoard->Reset();
    // The reset leaves no line highlighted, so none counts as chosen.
    m_aiSelected[kTabViceOwners] = -1;
}

void TCtUiHouseManagerMember::AddViceOwner(const GUtString& sName, int iOID)
{
    // The 0 is the ordinary font. The id becomes the line's group id, which RemoveViceOwner and
    // the Delete button use to find the member again.
    if (m_pViceBoard)
        m_pViceBoard->AddMessage(PlainName(sName), 0, iOID);
}

void TCtUiHouseManagerMember::RemoveViceOwner(int iOID)
{
    if (m_pViceBoard)
        m_pViceBoard->DeleteGroup(iOID);
}

// Empties the friend board and fills it with one page from the player's own house, whichever house
// he stands in. Without such a house the board stays empty.
void TCtUiHouseManagerMember::RefreshFriendPage()
{
    if (m_pFriendBoard)
        m_pFriendBoard->Reset();
    // As with the vice owners: after the reset no line is highlighted.
    m_aiSelected[kTabFriends] = -1;
    TCtHouseSystem* pSystem = _System();
    TCtHouse* pHouse = pSystem ? pSystem->GetMyHouse() : nullptr;
    if (!pHouse)
        return;
    const std::map<int, GUtString>& friends = pHouse->GetFriends();
    const int n = static_cast<int>(friends.size());
    // Rounds up to whole pages, with at least one: 0 friends give 1 page, 10 give (10 - 1) / 5 + 1
    // = 2, and 11 give 3.
    m_iFriendPages = n >= 1 ? (n - 1) / kFriendsPerPage + 1 : 1;
    // The list may have shrunk since the page was chosen. On page index 2 with 10 friends left
    // there are 2 pages, so the index drops to 1 and the page starts at friend 5.
    if (m_iFriendPage >= m_iFriendPages)
        m_iFriendPage = m_iFriendPages - 1;
    const int iFirst = m_iFriendPage * kFriendsPerPage;
    // After the clamp this is true only for an empty list, so std::next never steps past the end
    // of the map.
    if (iFirst >= n)
        return;
    // The map is ordered by id, so the friends appear in id order and not by name.
    auto it = std::next(friends.begin(), iFirst);
    for (int i = 0; i < kFriendsPerPage && it != friends.end(); ++i, ++it)
        if (m_pFriendBoard)
            m_pFriendBoard->AddMessage(PlainName(it->second), 0, it->first);
    if (m_pPageText)
    {
        GUtString s;
        // The page index counts from 0 but is shown from 1: index 1 of 3 pages reads "2/3".
        s.Printf("%d/%d", m_iFriendPage + 1, m_iFriendPages);
        m_pPageText->Text(s);
    }
}

void TCtUiHouseManagerMember::RemoveFriend(int iOID)
{
    if (m_pFriendBoard)
        m_pFriendBoard->DeleteGroup(iOID);
    // The rebuild moves later friends up into the gap and corrects the page count. It reads the
    // house's own list, so the friend must already be gone from there, or his line comes back.
    RefreshFriendPage();
}

void TCtUiHouseManagerMember::SetListDirty(int iTab)
{
    // Other values are ignored because the flag array has just two entries. Nothing is redrawn
    // here.
    if (iTab == kTabViceOwners || iTab == kTabFriends)
        m_abDirty[iTab] = 1;
}

int TCtUiHouseManagerMember::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 1;
    TCtHouseSystem* pSystem = _System();
    if (pChild == m_pViceTab || pChild == m_pFriendTab)
        _ShowTab(pChild == m_pFriendTab ? kTabFriends : kTabViceOwners);
    else if (pChild == m_pAdd)
    {
        // An empty name sends no request.
        if (!m_pNameEdit || m_pNameEdit->Text().Length() == 0)
            return 1;
        if (m_iTab == kTabFriends && pSystem)
            pSystem->AskAddFriend(m_pNameEdit->Text());
        m_pNameEdit->Text(GUtString());
    }
    else if (pChild == m_pDelete)
    {
        GUiMessageBoardEx* pBoard = m_iTab == kTabViceOwners ? m_pViceBoard : m_pFriendBoard;
        // The member to delete is whatever line the board has as current, and -1 means there is
        // none, in which case nothing is sent.
        const int iGroup = pBoard ? pBoard->GetCurrentGroupID() : -1;
        if (iGroup == -1 || !pSystem)
            return 1;
        if (m_iTab == kTabViceOwners)
            pSystem->AskDelViceOwner(iGroup);
        else
            pSystem->AskDelFriend(iGroup);
    }
    else if (pChild == m_pClose)
        CloseUi();
    else if (pChild == m_pPageUp)
    {
        if (m_iFriendPage > 0)
        {
            --m_iFriendPage;
            RefreshFriendPage();
        }
    }
    else if (pChild == m_pPageDown)
    {
        // The next page is held to the last one: on index 2 of 3 pages, 3 becomes 2, equals the
        // present page, and nothing is rebuilt. Before the first refresh the page count is 0, and
        // the inner test then gives 0 instead of -1.
        int n = m_iFriendPage + 1;
        if (n >= m_iFriendPages)
            n = m_iFriendPages - 1 < 0 ? 0 : m_iFriendPages - 1;
        if (n != m_iFriendPage)
        {
            m_iFriendPage = n;
            RefreshFriendPage();
        }
    }
    else
    {
        GUiMessageBoardEx* pBoard = m_iTab == kTabViceOwners ? m_pViceBoard : m_pFriendBoard;
        // This is a reference, so the assignment at the end updates the entry of the current tab
        // and leaves the other tab's choice alone.
        int& iSelected = m_aiSelected[m_iTab];
        const int iGroup = pBoard ? pBoard->GetCurrentGroupID() : -1;
        if (!pBoard || iGroup == iSelected)
            return 1;
        if (iSelected != -1)
            pBoard->ChangeGroupFont(iSelected, 0);
        if (iGroup != -1)
            pBoard->ChangeGroupFont(iGroup, 1);
        iSelected = iGroup;
    }
    return 1;
}
