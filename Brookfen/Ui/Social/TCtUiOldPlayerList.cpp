/*
 * Builds and drives three small windows for finding experienced players: a form that sends the
 * query, a list that shows the answer, and a notice with two ways to search again. The form's
 * Search limits how often queries go out and hands the conditions to the player system.
 * ShowOldPlayers fills the list, and picking a row sends a friend request and turns the same
 * window into a result view with chat and friend list buttons. The notice calls back into the
 * form, so both draw on one search allowance.
 */
#include "Brookfen/Ui/Social/TCtUiOldPlayerList.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Ui/Social/TCtUiFriendParts.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/Utility/GUtCheckedFormat.h"

#include <algorithm>
#include <string>

using FriendUi::kColorKey;

namespace
{
const int kWidth = UI_OLDPLAYERLIST_WIDTH;
const int kHeight = UI_OLDPLAYERLIST_HEIGHT;
const size_t kMaxNotice = 256;

GUiFont TitleFont()
{
    return FriendUi::Font(GUiColor_Black, GUiColor_Red);
}
GUiFont TipFont()
{
    return FriendUi::Font(GUiColor_White, GUiColor_Red);
}

// Frames by touch state: idle 0, under the mouse and pressed 1, pressed under the mouse 2.
void NormalFrames(GUiTouch* p)
{
    // Choose calls this too, to undo the fixed frame of a radio that has lost the choice.
    p->SetImageSequence(0, 0, 0, 0);
    p->SetImageSequence(2, 0, 1, 0);
    p->SetImageSequence(1, 0, 1, 0);
    p->SetImageSequence(3, 0, 2, 0);
}

// Returns null when the allocation fails. Callers store the result unchecked, because deleting
// null is harmless and the click handlers reject a null sender before comparing pointers.
GUiTouch* Touch(GUiView* pParent, int x, int y, int w, int h, const GUtString& sImage, int iLayer)
{
    GUiTouch* p = FRIENDUI_NEW(GUiTouch(x, y, w, h, pParent));
    if (!p)
        return p;
    p->SetImage(sImage);
    p->SetImageColorKey(kColorKey, TRUE);
    NormalFrames(p);
    p->SetLayerOffset(iLayer);
    return p;
}

// The frame the three screens share: the keyed window picture, the background view and the close touch.
void BuildFrame(TCtUiBase& w, const char* pImage, int iCloseX, GUiView*& rpBg, GUiTouch*& rpClose, int iLayer)
{
    const int L = w.GetLayerOffset();
    w.SetImage(GUtString(pImage));
    w.SetImageColorKey(kColorKey, TRUE);
    w.SetImageOpaque(0.8f);
    // The background takes the list's 284 by 194 for all three screens, which works because their
    // size macros hold equal values. Resizing one screen means passing its size in here.
    rpBg = FRIENDUI_NEW(GUiView(0, 0, kWidth, kHeight, &w));
    if (rpBg)
    {
        rpBg->SetImage(GUtString("uinhbg90"));
        rpBg->BackgroundColor(kColorKey);
        rpBg->SetImageColorKey(kColorKey, TRUE);
        rpBg->SetLayerOffset(L + 1);
    }
    rpClose = Touch(&w, iCloseX, 2, 16, 16, GUtString("uicmcl00"), L + iLayer);
}

// Has to run last in each constructor: the recursive hide reaches only children that already
// exist. The windows start hidden, and the drag area covers the strip along the top where the
// title sits.
void FinishFrame(TCtUiBase& w)
{
    w.Create();
    w.WindowMovable(TRUE);
    w.SetDragArea(GUiRect(0, 0, 250, 20));
    w.Visible(FALSE, TRUE);
}

// Show and SetText skip null controls, so a control that could not be allocated needs no test at
// the call sites.
void Show(GUiView* p, BOOL bShow)
{
    if (p)
        p->Visible(bShow, TRUE);
}

void SetText(GUiText* p, const GUtString& s)
{
    if (p)
        p->Text(s);
}

TCtIMSystem* Friends()
{
    TCtGameStage* pStage = FriendUi::Stage();
    return pStage ? pStage->GetIMSystem() : nullptr;
}

// A missing or empty edit counts as 0, so a blank lower level means no lower limit above zero.
int Number(const GUiEdit* p)
{
    return p && !p->Text().IsEmpty() ? p->Text().ToInteger() : 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The result list.

TCtUiOldPlayerList::TCtUiOldPlayerList(GUiView* pParent)
    : TCtUiBase((g_iResolutionX - kWidth) / 2, (g_iResolutionY - kHeight) / 2, kWidth, kHeight, GUtString(),
                kColorKey, TRUE, TRUE, pParent, FALSE)
{
    // The base constructor has centred the window: at a screen width of 1024 its left edge is
    // (1024 - 284) / 2 = 370.
    const int L = GetLayerOffset() + 1;
    BuildFrame(*this, "uinhbg00", UI_OLDPLAYERLIST_WIDTH - 38, m_pBg, m_pClose, 1);
    const GUiFont headerFont = FriendUi::Font(GUiColor_Red, GUiColor_Red);
    const GUiFont rowFont = FriendUi::Font(GUiColor_Yellow, GUiColor_Red);
    const int C = GUiText::ALIGN_CENTER;
    m_pTitle = FriendUi::Label(this, 15, 3, 140, 16, GameString(540, "Older Player List"), C, TitleFont(), L);
    // Pairs of x and width. The first three columns are repeated as literals for the rows below,
    // so a moved header needs the same change there.
    static const int iLabelPosition[kHeaders][2] = {{15, 110}, {132, 26}, {165, 40}, {212, 54}};
    for (int i = 0; i < kHeaders; ++i)
        m_apHeader[i] = FriendUi::Label(this, iLabelPosition[i][0], 21, iLabelPosition[i][1], 12,
                                        GameString(541 + i, ""), C, headerFont, L);
    for (int i = 0; i < kRows; ++i)
    {
        // Row 0 starts at 39 and row 9 at 39 + 15 * 9 = 174, ending at 186 inside the window's
        // 194. An eleventh row would not fit.
        const int y = 39 + 15 * i;
        m_apName[i] = FriendUi::Label(this, 15, y, 110, 12, GUtString(), C, rowFont, L);
        m_apLevel[i] = FriendUi::Label(this, 132, y, 26, 12, GUtString(), C, rowFont, L);
        m_apJob[i] = FriendUi::Label(this, 165, y, 40, 12, GUtString(), C, rowFont, L);
        m_apPick[i] = Touch(this, 212, y - 1, 56, 14, GUtString("uinhbu01"), L);
    }
    // The result view is one line at y 57: a label from x 30, the picked name from 57 and a second
    // label from 156. It lies over the area of the rows, so rows and result must not be shown
    // together.
    static const int iFTPosition[kResultLabels][2] = {{30, 26}, {156, 80}};
    for (int i = 0; i < kResultLabels; ++i)
        m_apResultLabel[i] = FriendUi::Label(this, iFTPosition[i][0], 57, iFTPosition[i][1], 12,
                                             GameString(550 + i, ""), C, rowFont, L);
    m_pResultName = FriendUi::Label(this, 57, 57, 80, 12, GUtString(), C, rowFont, L);
    m_pChat = Touch(this, 92, 97, 100, 14, GUtString("uinhbu02"), L);
    m_pFriendList = Touch(this, 92, 127, 100, 14, GUtString("uinhbu03"), L);
    // The hide inside this call is virtual and already reaches this class's Visible, which writes
    // to the rows and the picked OID. The member initialisers in the header make that valid.
    FinishFrame(*this);
}

// The window deletes its own controls, the background last. A control added to the constructor
// needs its delete here as well.
TCtUiOldPlayerList::~TCtUiOldPlayerList()
{
    delete m_pFriendList;
    delete m_pChat;
    delete m_pResultName;
    for (GUiText* p : m_apResultLabel)
        delete p;
    for (int i = kRows - 1; i >= 0; --i)
    {
        delete m_apPick[i];
        delete m_apJob[i];
        delete m_apLevel[i];
        delete m_apName[i];
    }
    for (GUiText* p : m_apHeader)
        delete p;
    delete m_pTitle;
    delete m_pClose;
    delete m_pBg;
}

// Hiding is also the reset: it drops the picked OID, the row OIDs and the texts, so anything still
// needed from them has to be read before the window is hidden. Showing changes no data.
void TCtUiOldPlayerList::Visible(BOOL bShow, BOOL bRecursive)
{
    TCtUiBase::Visible(bShow, bRecursive);
    if (bShow)
        return;
    m_iPickedOID = 0;
    for (int i = 0; i < kRows; ++i)
    {
        m_aiRowOID[i] = 0;
        SetText(m_apName[i], GUtString());
        SetText(m_apLevel[i], GUtString());
        SetText(m_apJob[i], GUtString());
    }
    SetText(m_pResultName, GUtString());
}

void TCtUiOldPlayerList::_HideResult()
{
    for (GUiText* p : m_apResultLabel)
        Show(p, FALSE);
    Show(m_pResultName, FALSE);
    Show(m_pChat, FALSE);
    Show(m_pFriendList, FALSE);
}

void TCtUiOldPlayerList::ShowOldPlayers(int iCount, const int* piOID, const GUtString* psName, const int* piLevel,
                                        const int* piJob)
{
    // The arrays hold ten; a larger count would read past them.
    const int n = (piOID && psName && piLevel && piJob) ? std::clamp(iCount, 0, (int)kRows) : 0;
    // The recursive show brings up the child controls, including unused rows and the result view.
    // That is why it comes first and the unwanted parts are hidden afterwards; the other order
    // would undo the hiding.
    Visible(TRUE, TRUE);
    for (int i = 0; i < n; ++i)
    {
        m_aiRowOID[i] = piOID[i];
        SetText(m_apName[i], psName[i]);
        SetText(m_apLevel[i], GUtString(std::to_string(piLevel[i]).c_str()));
        SetText(m_apJob[i], TCtGetJobName(piJob[i]));
    }
    // With three players, rows 3 to 9 vanish together with their pick touches, so an empty row
    // cannot be clicked. With a null array n is 0 and the whole table is hidden.
    for (int i = n; i < kRows; ++i)
    {
        Show(m_apName[i], FALSE);
        Show(m_apLevel[i], FALSE);
        Show(m_apJob[i], FALSE);
        Show(m_apPick[i], FALSE);
    }
    _HideResult();
}

// Switches the window from the table to the result view. The request is sent by name, while the
// OID is kept for the chat button. The answer of AskAddFriend is not used, so the view changes
// either way.
void TCtUiOldPlayerList::_Pick(int i)
{
    const GUtString sName = m_apName[i] ? m_apName[i]->Text() : GUtString();
    if (TCtIMSystem* pIM = Friends())
        pIM->AskAddFriend(FriendUi::OwnOID(), 1, sName);
    m_iPickedOID = m_aiRowOID[i];
    // Shows everything, the result controls included, and then takes the headers and rows away
    // again; what stays visible is the result view.
    Visible(TRUE, TRUE);
    for (GUiText* p : m_apHeader)
        Show(p, FALSE);
    for (int r = 0; r < kRows; ++r)
    {
        Show(m_apName[r], FALSE);
        Show(m_apLevel[r], FALSE);
        Show(m_apJob[r], FALSE);
        Show(m_apPick[r], FALSE);
    }
    SetText(m_pResultName, sName);
}

int TCtUiOldPlayerList::OnLClick(GUiObject* pChild)
{
    // This test must stay first: a control whose allocation failed is null as well, and a null
    // sender would match it.
    if (!pChild)
        return 0;
    for (int i = 0; i < kRows; ++i)
        if (pChild == m_apPick[i])
        {
            _Pick(i);
            return 1;
        }
    if (pChild == m_pClose)
        Visible(FALSE, TRUE);
    else if (pChild == m_pChat)
    {
        // The picked OID is passed on before the window hides, since hiding sets it to 0. If no
        // chat window opens, this one stays up and the player can try again.
        TCtIMSystem* pIM = Friends();
        if (pIM && pIM->OpenIMWindow(m_iPickedOID))
            Visible(FALSE, TRUE);
    }
    else if (pChild == m_pFriendList)
    {
        // Opens the friend list beside this window, which stays open.
        if (TCtUiBase* p = FriendUi::Screen(*this, kScreenFriendList))
            p->Visible(TRUE, TRUE);
    }
    else
        return 0;
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// The search conditions.

TCtUiSearchOldPlayer::TCtUiSearchOldPlayer(GUiView* pParent)
    : TCtUiBase((g_iResolutionX - UI_SEARCHOLDPLAYER_WIDTH) / 2, (g_iResolutionY - UI_SEARCHOLDPLAYER_HEIGHT) / 2,
                UI_SEARCHOLDPLAYER_WIDTH, UI_SEARCHOLDPLAYER_HEIGHT, GUtString(), kColorKey, TRUE, TRUE, pParent,
                FALSE)
{
    const int L = GetLayerOffset() + 2;
    BuildFrame(*this, "uisfbg00", UI_SEARCHOLDPLAYER_WIDTH - 38, m_pBg, m_pClose, 2);
    const int A = GUiText::ALIGN_LEFT;
    const GUiFont tip = TipFont();
    m_pTitle = FriendUi::Label(this, 20, 3, 140, 16, GameString(564, "Search Older Player"), A, TitleFont(), L);
    m_pHeading = FriendUi::Label(this, 21, 21, 140, 16, GameString(566, "Set Condition"), A, tip, L);
    static const int iPosY[kConditionLabels] = {40, 72, 121};
    for (int i = 0; i < kConditionLabels; ++i)
        m_apConditionLabel[i] = FriendUi::Label(this, 18, iPosY[i], 180, 16, GameString(567 + i, ""), A, tip, L);
    const GUtString sRadio("uigubu10");
    for (int i = 0; i < kFirstChoices; ++i)
    {
        m_apFirstText[i] = FriendUi::Label(this, 49 + 118 * i, 55, 90, 16, GameString(570 + i, ""), A, tip, L);
        m_apFirstRadio[i] = Touch(this, 30 + 118 * i, 55, 20, 14, sRadio, L);
    }
    for (int i = 0; i < kSecondChoices; ++i)
    {
        // The four choices form two columns and two rows: choice 3 gets x = 1 * 118 and y = 86 + 1
        // * 16 = 102.
        const int x = (i % 2) * 118, y = 86 + (i / 2) * 16;
        m_apSecondText[i] = FriendUi::Label(this, 49 + x, y, 60, 16, GameString(572 + i, ""), A, tip, L);
        m_apSecondRadio[i] = Touch(this, 30 + x, y, 20, 14, sRadio, L);
    }
    static const char* const kLevels[kLevelEdits] = {"50", "99"};
    for (int i = 0; i < kLevelEdits; ++i)
    {
        GUiEdit* p = FRIENDUI_NEW(GUiEdit(112 + 72 * i, 121, 30, 14, this, GUtString(kLevels[i]), GUiText::ALIGN_RIGHT));
        m_apLevel[i] = p;
        if (!p)
            continue;
        p->Font(tip);
        p->BackgroundColor(kColorKey);
        p->SetImageColorKey(kColorKey, TRUE);
        // Digits only and two bytes at most, so the edits yield 0 to 99 and Search needs no range
        // check beyond the order of the two values.
        p->TypeNumberOnly(TRUE);
        p->MaxStringByte(2);
        p->SetIndicatorWidth(2);
        p->SetLayerOffset(L);
    }
    m_pHint = FriendUi::Label(this, 16, 142, 250, 16, GUtString(), GUiText::ALIGN_CENTER, tip, L);
    // The index doubles as the search kind in OnLClick: touch 0 searches with the chosen
    // conditions and uses picture uinhbu04, touch 1 with the defaults and uinhbu05.
    for (int i = 0; i < 2; ++i)
        m_apSearch[i] = Touch(this, 47 + 110 * i, 160, 78, 16,
                              GUtString(("uinhbu0" + std::to_string(4 + i)).c_str()), L);
    FinishFrame(*this);
}

TCtUiSearchOldPlayer::~TCtUiSearchOldPlayer()
{
    for (GUiTouch* p : m_apSearch)
        delete p;
    delete m_pHint;
    for (GUiEdit* p : m_apLevel)
        delete p;
    for (int i = kSecondChoices - 1; i >= 0; --i)
    {
        delete m_apSecondRadio[i];
        delete m_apSecondText[i];
    }
    for (int i = kFirstChoices - 1; i >= 0; --i)
    {
        delete m_apFirstRadio[i];
        delete m_apFirstText[i];
    }
    for (GUiText* p : m_apConditionLabel)
        delete p;
    delete m_pHeading;
    delete m_pTitle;
    delete m_pClose;
    delete m_pBg;
}

namespace
{
// Option k shows its chosen frame in every state; the others their normal frames.
void Choose(GUiTouch* const* apRadio, int iCount, int k)
{
    for (int i = 0; i < iCount; ++i)
    {
        GUiTouch* p = apRadio[i];
        if (!p)
            continue;
        if (i == k)
        {
            // All four touch states get frame 2, so moving the mouse over the chosen radio or
            // pressing it does not change its look.
            for (int s = 0; s < 4; ++s)
                p->SetImageSequence(s, 0, 2, 0);
            p->ImageClip(0, 0, 2);
        }
        else
        {
            NormalFrames(p);
            p->ImageClip(0, 0, 0);
        }
    }
}
} // namespace

// An index out of range is ignored and the former choice stays, so the stored value can always be
// sent as it is.
void TCtUiSearchOldPlayer::SelectFirstChoice(int k)
{
    if (k < 0 || k >= kFirstChoices)
        return;
    Choose(m_apFirstRadio, kFirstChoices, k);
    m_iFirstChoice = k;
}

void TCtUiSearchOldPlayer::SelectSecondChoice(int k)
{
    if (k < 0 || k >= kSecondChoices)
        return;
    Choose(m_apSecondRadio, kSecondChoices, k);
    m_iSecondChoice = k;
}

// Counts the steps since the last accepted search. Search compares the sum with kCoolDownSteps and
// sets it back to 0.
void TCtUiSearchOldPlayer::OnControl(int iSteps)
{
    TCtUiBase::OnControl(iSteps);
    m_iCoolDownSteps += iSteps;
}

// Two searches are allowed before a full pause is needed. The first finds the counter expired and
// leaves the count at 1; a second soon after makes it 2; a third within 3600 steps is refused.
// Each accepted search restarts the wait, while a refused one changes neither counter and leaves
// the window open.
void TCtUiSearchOldPlayer::Search(int iKind)
{
    if (m_iCoolDownSteps >= kCoolDownSteps)
        m_iSearchCount = 0;
    else if (m_iSearchCount >= kSearchesPerCoolDown)
    {
        // Whole seconds, rounded down: 900 steps after the last search this gives (3600 - 900) /
        // 30 = 90.
        const int iSeconds = (kCoolDownSteps - m_iCoolDownSteps) / kStepsPerSecond;
        const char* pDefault = "Please search %d seconds later.";
        FriendUi::StageMessage(GUtCheckedFormat(GameString(579, pDefault).c_str(), pDefault, kMaxNotice, iSeconds),
                               3);
        return;
    }
    m_iCoolDownSteps = 0;
    ++m_iSearchCount;
    TCtPlayerSystem* pPlayers = FriendUi::Players();
    if (iKind == 0)
    {
        int iFrom = Number(m_apLevel[0]), iTo = Number(m_apLevel[1]);
        // Accepts the levels in either order: 60 and 20 are sent as 20 to 60. The default search
        // below ignores the radios and edits and uses fixed conditions, whose upper level of 100
        // cannot be typed into a two-digit edit.
        if (iTo < iFrom)
            std::swap(iFrom, iTo);
        if (pPlayers)
            pPlayers->FindOldPlayer(m_iFirstChoice, m_iSecondChoice, iFrom, iTo);
    }
    else if (pPlayers)
        pPlayers->FindOldPlayer(1, 0, 50, 100);
    Visible(FALSE, TRUE);
}

// Both search touches share one hint label, so the text is replaced before the label is shown.
// Returning 1 reports the event as handled.
int TCtUiSearchOldPlayer::OnMouseIn(const GUiObject* pChild)
{
    for (int i = 0; i < 2; ++i)
        if (pChild && pChild == m_apSearch[i])
        {
            SetText(m_pHint, GameString(576 + i, ""));
            Show(m_pHint, TRUE);
            return 1;
        }
    return 0;
}

int TCtUiSearchOldPlayer::OnMouseOut(const GUiObject* pChild)
{
    if (!pChild || (pChild != m_apSearch[0] && pChild != m_apSearch[1]))
        return 0;
    Show(m_pHint, FALSE);
    return 1;
}

int TCtUiSearchOldPlayer::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 0;
    if (pChild == m_pClose)
    {
        Visible(FALSE, TRUE);
        return 1;
    }
    for (int i = 0; i < 2; ++i)
        if (pChild == m_apSearch[i])
        {
            Search(i);
            return 1;
        }
    for (int i = 0; i < kFirstChoices; ++i)
        if (pChild == m_apFirstRadio[i])
        {
            SelectFirstChoice(i);
            return 1;
        }
    for (int i = 0; i < kSecondChoices; ++i)
        if (pChild == m_apSecondRadio[i])
        {
            SelectSecondChoice(i);
            return 1;
        }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// The notice that nobody was found.

TCtUiSearchOldPlayerFail::TCtUiSearchOldPlayerFail(GUiView* pParent)
    : TCtUiBase((g_iResolutionX - UI_SEARCHOLDPLAYER_FAIL_WIDTH) / 2,
                (g_iResolutionY - UI_SEARCHOLDPLAYER_FAIL_HEIGHT) / 2, UI_SEARCHOLDPLAYER_FAIL_WIDTH,
                UI_SEARCHOLDPLAYER_FAIL_HEIGHT, GUtString(), kColorKey, TRUE, TRUE, pParent, FALSE)
{
    const int L = GetLayerOffset() + 2;
    BuildFrame(*this, "uinhbg00", UI_SEARCHOLDPLAYER_FAIL_WIDTH - 30, m_pBg, m_pClose, 2);
    m_pTitle = FriendUi::Label(this, 20, 3, 140, 16, GameString(564, "Search Older Player"), GUiText::ALIGN_LEFT,
                               TitleFont(), L);
    m_pNotice = FriendUi::Label(this, 16, 90, 265, 16, GameString(548, "Search Fail"), GUiText::ALIGN_CENTER,
                                TipFont(), L);
    m_pChange = Touch(this, 47, 160, 78, 16, GUtString("uinhbu06"), L);
    m_pDefault = Touch(this, 157, 160, 78, 16, GUtString("uinhbu05"), L);
    FinishFrame(*this);
}

TCtUiSearchOldPlayerFail::~TCtUiSearchOldPlayerFail()
{
    delete m_pDefault;
    delete m_pChange;
    delete m_pNotice;
    delete m_pTitle;
    delete m_pClose;
    delete m_pBg;
}

int TCtUiSearchOldPlayerFail::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 0;
    // The form is looked up at each click and may be null, so both branches below test it.
    TCtUiBase* pSearch = FriendUi::Screen(*this, kScreenSearchOldPlayer);
    if (pChild == m_pClose)
        Visible(FALSE, TRUE);
    else if (pChild == m_pChange)
    {
        Visible(FALSE, TRUE);
        if (pSearch)
            pSearch->Visible(TRUE, TRUE);
    }
    else if (pChild == m_pDefault)
    {
        // Searches through the form without showing it. The form's own counters apply, so this
        // button cannot get round the pause between searches. The cast also yields null when there
        // is no form.
        Visible(FALSE, TRUE);
        if (auto* p = dynamic_cast<TCtUiSearchOldPlayer*>(pSearch))
            p->Search(1);
    }
    else
        return 0;
    return 1;
}
