/*
 * Lets a player advertise for party members: a count of wanted players and a comment of several
 * lines, next to the party's name, leader and location. m_uWanted is the count being edited and
 * m_uLastSent the count of the last request that went out, reduced as places are filled.
 * OpenRecruit picks the starting count from both, and the create button clamps the typed count,
 * joins the comment lines, sends them and closes the window. The comment outlives closing in the
 * kept text lines, from which the next opening refills the edit. The recruit board's caption
 * follows m_uLastSent: creating sets it one way, reaching 0 sets it back.
 */
#include "Brookfen/Ui/Social/TCtUiRecruit.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/Social/TCtUiGroupRecruit.h"
#include "Brookfen/Ui/Social/TCtUiRecruitLayout.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiUltraEdit.h"

#include <algorithm>
#include <cstring>

namespace
{
const GUiColor kColorKey(255, 0, 255);
enum
{
    kBoard = 93,
    kNoticeGroup = 3,
    kEnterEvent = 0x100000,
};

// Rows per view state 0 to 3, then for state 4 when given.
GUiTouch* Button(TCtUiRecruit* pEditor, int x, int y, int w, int h, const char* pImage, const int (&aiRows)[5],
                 BOOL bVisible)
{
    auto* p = new GUiTouch(x, y, w, h, pEditor);
    p->SetImage(pImage);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    // A row of -1 leaves that state without a sequence. The clear button skips state 1 this way,
    // the others state 4.
    for (int iState = 0; iState < 5; ++iState)
        if (aiRows[iState] >= 0)
            p->SetImageSequence(iState, 0, aiRows[iState], 0.0f);
    // Offset 2 puts the buttons above the window itself, and the two edits use 3.
    p->SetLayerOffset(pEditor->GetLayerOffset() + 2);
    p->Visible(bVisible, TRUE);
    p->Create();
    return p;
}

TCtGameStage* Stage()
{
    return TCtGameStage::GameStage();
}

TCtMe* OwnPlayer()
{
    // Null while there is no stage, player system or own player, so callers need just one test.
    TCtPlayerSystem* pPlayers = Stage() ? Stage()->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

// The own party's record; FALSE without a player, a party or its record.
BOOL OwnParty(TGpGroupInfo& info)
{
    // Group 0 means no party. The tests run left to right, so info is only filled once the player
    // and the group system are known to exist.
    TCtMe* pMe = OwnPlayer();
    TCtGroupSystem* pGroups = Stage() ? Stage()->GetGroupSystem() : nullptr;
    return pMe && pMe->GetGroup() != 0 && pGroups && pGroups->GetGroupInfo(pMe->GetGroup(), info) ? TRUE : FALSE;
}
} // namespace

TCtUiRecruit::TCtUiRecruit(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString("uihobg90"), kColorKey, TRUE, bVisible, pParent, TRUE)
{
    CanBeCloseByESC(true);
    // The layout creates the fonts, and the edits below use m_pNormalFont, so it has to come
    // first. The window keeps what the layout made and deletes it in the destructor.
    RecruitLayout layout(this, bVisible);
    m_pNormalFont = layout.pNormalFont;
    m_pBlackFont = layout.pBlackFont;
    m_pBG = layout.Background();
    layout.Labels(m_pLabel, SystemText("小隊長:"));
    layout.Values(m_pValue, 36);
    m_pClose = Button(this, 228, 2, 16, 16, "uicmcl00", {0, 1, 1, 2, -1}, bVisible);
    m_pCreate = Button(this, 118, 252, 44, 14, "uicmbu02b", {0, 0, 0, 0, -1}, bVisible);
    m_pCancel = Button(this, 162, 252, 44, 14, "uicmbu03b", {0, 0, 0, 0, -1}, bVisible);
    // States 0 idle, 2 mouse-in, 3 mouse-in checked, 4 pressed.
    m_pClear = Button(this, 206, 252, 44, 14, "UIGuBu04", {0, -1, 1, 1, 2}, bVisible);
    AddTip(m_pCreate, GameString(1470, "作成"));
    AddTip(m_pCancel, GameString(1471, "キャンセル"));
    AddTip(m_pClear, GameString(365, "クリアする"));
    m_pTitle = layout.Title(GameString(1459, "募集情報作成"));

    m_pCount = new GUiIMEEdit(48, 148, 80, 14, this, GUtString(), GUiText::ALIGN_LEFT, *m_pNormalFont, FALSE);
    m_pCount->TypeNumberOnly(TRUE);
    // One byte of digits only, so the typed count is 0 to 9 before clamping.
    m_pCount->MaxStringByte(1);
    m_pCount->BackgroundColor(GUiColor_Purple);
    m_pCount->BGFocusColor(GUiColor_Purple);
    m_pCount->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pCount->SetLayerOffset(GetLayerOffset() + 3);
    m_pCount->Enable(TRUE, FALSE);
    m_pCount->Visible(bVisible, TRUE);
    m_pCount->Create();

    // An apostrophe typed into the comment is replaced by a backtick. The comment edit is given
    // these two buffers, and the destructor frees them only after deleting that edit.
    m_pIllegal = new char[2]{'\'', 0};
    m_pReplace = new char[2]{'`', 0};
    m_pCommentEdit = new GUiUltraEdit(24, 184, 210, 70, 18, GUiUltraEdit::MSG_SCROLL_UP, kCommentLines, this,
                                      m_pNormalFont, FALSE);
    // Each line holds 30 bytes, whatever the font would allow.
    for (int i = 0; i < kCommentLines; ++i)
        if (GUiIMEEdit* p = m_pCommentEdit->Line(i))
            p->MaxStringByte(kCommentLineBytes);
    m_pCommentEdit->BackgroundColor(GUiColor_Purple);
    m_pCommentEdit->BGFocusColor(GUiColor_Purple);
    m_pCommentEdit->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pCommentEdit->SetLayerOffset(GetLayerOffset() + 3);
    m_pCommentEdit->CreateScrollBar(415, 0, 0, 0, TRUE, m_pCommentEdit);
    m_pCommentEdit->IndicatorColor(GUiColor_White);
    m_pCommentEdit->IllegalString(m_pIllegal);
    m_pCommentEdit->ReplaceString(m_pReplace);
    m_pCommentEdit->Visible(bVisible, TRUE);
    m_pCommentEdit->Create();
    // Made last, after both edits. Visible takes the last of these lines as the sign that the
    // widgets exist.
    layout.CommentLines(m_pKept);
    WindowMovable(TRUE);
    LayerSort();
}

TCtUiRecruit::~TCtUiRecruit()
{
    // The tips are tied to the buttons, so they are removed while the button pointers are still
    // valid.
    RemoveTip(m_pCreate);
    RemoveTip(m_pCancel);
    RemoveTip(m_pClear);
    for (GUiText*& p : m_pKept)
    {
        delete p;
        p = nullptr;
    }
    delete m_pCommentEdit;
    m_pCommentEdit = nullptr;
    delete m_pCount;
    m_pCount = nullptr;
    delete m_pTitle;
    m_pTitle = nullptr;
    for (GUiTouch** pp : {&m_pClear, &m_pCancel, &m_pCreate, &m_pClose})
    {
        delete *pp;
        *pp = nullptr;
    }
    for (GUiText*& p : m_pValue)
    {
        delete p;
        p = nullptr;
    }
    for (GUiText*& p : m_pLabel)
    {
        delete p;
        p = nullptr;
    }
    delete m_pBG;
    m_pBG = nullptr;
    delete[] m_pIllegal;
    delete[] m_pReplace;
    // The fonts go last, since the texts and edits deleted above were built with them.
    delete m_pBlackFont;
    delete m_pNormalFont;
}

int TCtUiRecruit::CountPartyMembers()
{
    TGpGroupInfo info;
    if (!OwnParty(info))
        return 0;
    // Member ids fill the list from the front, so the first 0 ends the count: 7, 9, 0 gives 2. The
    // bound covers a full party, which has no closing 0. The result 0 means there is no party or
    // no record of it.
    int n = 0;
    while (n < kMaxMembers && info.m_auMemberID[n] != 0)
        ++n;
    return n;
}

void TCtUiRecruit::ClampRecruitCount(unsigned int& uCount)
{
    // Keeps the count between 1 and the free places. With two places free, 5 becomes 2 and 0
    // becomes 1. A full party has none free, so any count becomes 0. Without a party the count is
    // left as it was.
    const int m = CountPartyMembers();
    if (m == 0)
        return;
    const unsigned int uFree = (unsigned int)(kMaxMembers - m);
    if (uCount >= uFree)
        uCount = uFree;
    else if (uCount <= 1)
        uCount = 1;
}

void TCtUiRecruit::_ShowCount()
{
    m_pCount->Text(GUtString((int)m_uWanted));
}

GUtString TCtUiRecruit::JoinComment(const GUtString* psLines, int iCount)
{
    GUtString sOut;
    // Line breaks owed since the last text written. They are only added once another non-empty
    // line follows, so blank lines in between survive and trailing ones vanish: "a", "", "b", ""
    // becomes "a", two breaks, "b". Leading blank lines are kept as breaks.
    int iPending = 0;
    for (int i = 0; i < iCount; ++i)
    {
        if (!psLines[i].IsEmpty())
        {
            for (; iPending > 0; --iPending)
                sOut += "\n";
            sOut += psLines[i];
        }
        ++iPending;
    }
    return sOut;
}

void TCtUiRecruit::OpenRecruit(unsigned int uWanted, unsigned int uFree)
{
    // Has to run first: showing the window calls ResetInput, which empties the count field and may
    // drop the focus, both set again below.
    Visible(TRUE, TRUE);
    // With nothing sent yet, or after the count has run out, the offer starts at all free places
    // and the player is told so.
    if (m_uWanted == 0 || m_uLastSent == 0)
    {
        if (Stage())
            Stage()->AddMessage(GameString(1489, "募集人数最大数にしています。"), kNoticeGroup);
        m_uWanted = uFree;
    }
    else
        m_uWanted = uWanted == 0 ? m_uLastSent : std::min(m_uLastSent, uWanted);
    _ShowCount();
    m_sComment = GUtString();
    for (int i = 0; i < kCommentLines; ++i)
    {
        // Brings back the comment of the last create click. The kept line is then hidden, as the
        // edit now shows its text.
        m_pCommentEdit->SetLineText(i, m_pKept[i]->Text());
        m_pKept[i]->Visible(FALSE, TRUE);
    }
    GUiSystem::Focus(m_pCount);
    m_pCount->EnableIME(1);
}

void TCtUiRecruit::ResetInput()
{
    m_pCount->Enable(TRUE, FALSE);
    m_pCommentEdit->Enable(TRUE, FALSE);
    for (GUiView* p : {(GUiView*)m_pClose, (GUiView*)m_pCreate, (GUiView*)m_pCancel, (GUiView*)m_pCount,
                       (GUiView*)m_pCommentEdit})
        p->Visible(TRUE, TRUE);
    // Clears only the visible text; m_uWanted keeps its value.
    m_pCount->Text(GUtString());
    if (GUiSystem::Focus() == m_pCount)
    {
        m_pCount->Enable(TRUE, FALSE);
        m_pCommentEdit->Enable(FALSE, FALSE);
        GUiSystem::Focus(nullptr);
    }
    else if (GUiSystem::Focus() == m_pCommentEdit)
    {
        m_pCount->Enable(FALSE, FALSE);
        m_pCommentEdit->Enable(TRUE, FALSE);
        GUiSystem::Focus(nullptr);
    }
    RefreshPartyInfo();
}

void TCtUiRecruit::RefreshPartyInfo()
{
    // Blanked before anything can return, so no values of an earlier party remain when a lookup
    // fails.
    for (GUiText* p : m_pValue)
        p->Text(GUtString());
    TCtMe* pMe = OwnPlayer();
    if (!pMe)
        return;
    TGpGroupInfo info;
    TCtGroupSystem* pGroups = Stage() ? Stage()->GetGroupSystem() : nullptr;
    // Stops only when there is a party whose record cannot be found. A player without a party goes
    // on with an info that was never filled from a record.
    if (pMe->GetGroup() != 0 && !(pGroups && pGroups->GetGroupInfo(pMe->GetGroup(), info)))
        return;
    TCtPlayerSystem* pPlayers = Stage() ? Stage()->GetPlayerSystem() : nullptr;
    // The first member slot is the leader's. The pointer is null when the slot is 0 or the player
    // system has no such player. Job, location and the leader's attribute then stay blank, while
    // the names still come from the record.
    TCtPlayer* pLeader = pPlayers && info.m_auMemberID[0] != 0 ? pPlayers->GetPlayer((int)info.m_auMemberID[0]) : nullptr;
    if (pLeader)
    {
        m_pValue[2]->Text(GUtString(pLeader->GetBasicAttr(0)));
        m_pValue[3]->Text(TCtGetJobName(pLeader->GetAttr(1)));
    }
    m_pValue[0]->Text(info.m_sName);
    m_pValue[1]->Text(info.m_asMemberName[0]);
    if (pLeader)
    {
        // The member value is the member's region id.
        const float* pos = pLeader->Position();
        m_pValue[4]->Text(TCtRecruitSceneName(info.m_aiMemberValue[0], TCtGetQuadrant(pos[0], pos[1])));
    }
}

void TCtUiRecruit::Visible(BOOL bVisible, BOOL bRecursive)
{
    TCtUiBase::Visible(bVisible, bRecursive);
    // Each showing, not only the one from OpenRecruit, resets the input and rereads the party
    // values.
    if (bVisible && m_pKept[kCommentLines - 1])
        ResetInput();
}

int TCtUiRecruit::OnLClick(GUiObject* pView)
{
    if (pView == m_pCreate)
    {
        GUtString asLines[kCommentLines];
        for (int i = 0; i < kCommentLines; ++i)
        {
            // The lines are kept before the request is sent, so the text is there at the next
            // opening even if the request fails.
            asLines[i] = m_pCommentEdit->GetLineText(i);
            m_pKept[i]->Text(asLines[i]);
        }
        m_sComment = JoinComment(asLines, kCommentLines);
        m_uWanted = (unsigned int)GUtString(m_pCount->Text()).ToInteger();
        // Needed again here, because a count may reach this point without the clamping done by the
        // key and edit events.
        ClampRecruitCount(m_uWanted);
        Qm::CGroupSystemCT* pRecruits = Stage() ? Stage()->GetRecruitGroupSystem() : nullptr;
        // A refused request leaves the window open and m_uLastSent as it was, so the player can
        // try again.
        if (!pRecruits || !pRecruits->RequestUpdateRecruit(m_uWanted, m_sComment))
            return 0;
        // Only a create that went out has an entry to count down.
        m_uLastSent = m_uWanted;
        CloseUi();
        TCtUiSystem* pUi = GetUISystem();
        if (auto* pBoard = dynamic_cast<TCtUiGroupRecruit*>(pUi ? pUi->Get(kBoard) : nullptr))
        {
            pBoard->Refresh(FALSE);
            pBoard->SetRecruitCaption(FALSE);
        }
    }
    else if (pView == m_pClear)
    {
        m_sComment = GUtString();
        // Without a party there is no maximum to offer, so the click ends before the fields are
        // changed. Otherwise the count returns to all free places.
        const int m = CountPartyMembers();
        if (m == 0)
            return 0;
        m_uWanted = (unsigned int)(kMaxMembers - m);
        _ShowCount();
        // Empties the edit only. The kept lines change at the next create click, so closing now
        // and reopening brings the former comment back.
        m_pCommentEdit->ClearText();
        RefreshPartyInfo();
        GUiSystem::Focus(m_pCount);
    }
    else if (pView == m_pCancel || pView == m_pClose)
        CloseUi();
    return 1;
}

int TCtUiRecruit::OnKeyDown(BYTE uKey)
{
    // Key 9 is Tab. It moves from the count to the first comment line, and from anywhere else to
    // the count.
    if (uKey == 9)
    {
        if (m_pCount->IsOnFocus())
            GUiSystem::Focus(m_pCommentEdit->Line(0));
        else
            GUiSystem::Focus(m_pCount);
    }
    else if (uKey >= '0' && uKey <= '9' && m_pCount->IsOnFocus())
    {
        // Takes the count from the key itself, clamps it and rewrites the field, so with two
        // places free a typed 7 shows as 2. The focus test keeps digits typed in the comment from
        // changing the count.
        m_uWanted = (unsigned int)(uKey - '0');
        ClampRecruitCount(m_uWanted);
        _ShowCount();
    }
    return 1;
}

int TCtUiRecruit::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    if (e.EventID() != kEnterEvent || e.Sender() != m_pCount)
        return TCtUiBase::OnEvent(pSource, e);
    // An empty field leaves m_uWanted as it was and is not read as 0.
    if (!GUtString(m_pCount->Text()).IsEmpty())
    {
        m_uWanted = (unsigned int)GUtString(m_pCount->Text()).ToInteger();
        ClampRecruitCount(m_uWanted);
        _ShowCount();
    }
    for (GUiObject* p : {(GUiObject*)m_pClose, (GUiObject*)m_pCreate, (GUiObject*)m_pCancel})
        p->Enable(TRUE, FALSE);
    m_pCount->Visible(TRUE, TRUE);
    return 1;
}

void TCtUiRecruit::DecreaseRecruitCount()
{
    // The count is unsigned, so going below 0 would wrap to a huge number.
    if (m_uLastSent == 0)
        return;
    // Only the step from 1 to 0 changes the board's caption, back to the state it had before a
    // create set it to FALSE.
    if (--m_uLastSent == 0)
    {
        TCtUiSystem* pUi = GetUISystem();
        if (auto* pBoard = dynamic_cast<TCtUiGroupRecruit*>(pUi ? pUi->Get(kBoard) : nullptr))
            pBoard->SetRecruitCaption(TRUE);
    }
}

void TCtUiRecruit::ClearRecruitCount()
{
    // With both at 0 the next OpenRecruit starts from all free places again.
    m_uWanted = 0;
    m_uLastSent = 0;
}

void TCtUiRecruit::ResetUI()
{
    // Hides the window only; the counts and the kept comment stay until ClearRecruitCount or
    // another create.
    Visible(FALSE, TRUE);
}

void TCtUiRecruit::OnUiClose()
{
    // Undoes the EnableIME call made in OpenRecruit.
    m_pCount->EnableIME(0);
    Visible(FALSE, TRUE);
    if (Stage())
        if (TCtGameUiSystem* pUi = Stage()->GetUISystem())
            pUi->SetCursorType(1);
}
