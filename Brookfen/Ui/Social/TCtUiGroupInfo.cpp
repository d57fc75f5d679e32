/*
 * Draws the own party as rows of name, HP bar and MP bar, and turns mouse events on the names into
 * AskAttack calls for those members. OnControl counts steps and calls RefreshGroupInfo, which
 * fetches the party from the group system, decides whether the panel shows and lets RefreshMembers
 * fill the rows. m_Info holds the party last fetched and m_Shown the one last drawn; comparing
 * them tells which names need new text. The row index ties widget, member id and screen position
 * together, so _NameSlot can lead from an event's sender back to a member.
 */
#include "Brookfen/Ui/Social/TCtUiGroupInfo.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiText.h"

#include <algorithm>

int TCtUiGroupInfo::s_iSteps = 0;

namespace
{
const GUiColor kColorKey(255, 0, 255);
const char* const kLiveHP = "uim03100";
const char* const kLiveMP = "uim03200";
const char* const kGreyHP = "uim03300";
const char* const kGreyMP = "uim03201";

GUiBar* NewBar(GUiView* pParent, GUiView* pLayerOf, int x, int y, int w, int h, const char* pImage, int iMax)
{
    auto* p = new GUiBar(x, y, w, h, pParent);
    p->SetFgImage(pImage, 0);
    p->MaxValue(iMax);
    p->MinValue(0);
    p->CurValue(0);
    // Layers count from pLayerOf, which is given apart from the parent, so a bar can be stacked
    // relative to another view than the one it lies in.
    p->SetLayerOffset(pLayerOf->GetLayerOffset() + 2);
    p->Create();
    return p;
}

GUiText* NewText(GUiView* pParent, int x, int y, int w, int h, const GUiFont& font, int iLayer)
{
    auto* p = new GUiText(x, y, w, h, pParent, GUtString(), GUiText::ALIGN_CENTER, font, FALSE);
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->BorderHeight(0);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

TCtPlayerSystem* StagePlayers()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetPlayerSystem() : nullptr;
}

// Gives 0 when there is no stage or UI system, the same value that lets WidgetChanged and _Click
// act on the names.
int CursorType()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUi = pStage ? pStage->GetUISystem() : nullptr;
    return pUi ? pUi->GetCursorType() : 0;
}

// Gives 0 when the common data or the current region's row is missing; RefreshMembers then decides
// by position alone.
int PartyViewFlag()
{
    const TSnSceneFNTableEntry* pRow =
        g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr;
    return pRow ? pRow->GetPartyViewFlag() : 0;
}
} // namespace

TCtUiGroupInfo::TCtUiGroupInfo(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, UI_GROUPINFO_WIDTH, UI_GROUPINFO_HEIGHT, GUtString("uim93000"), kColorKey, TRUE, bVisible,
                pParent)
{
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, UI_GROUPINFO_WIDTH, 20));
    const GUiFont nameFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    const GUiFont partyFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_Black, GUiColor_Black, FALSE, FALSE);

    m_pBG = new GUiView(0, 0, UI_GROUPINFO_WIDTH, UI_GROUPINFO_HEIGHT, this);
    m_pBG->SetImage("uim03000");
    m_pBG->SetImageColorKey(kColorKey, TRUE);
    m_pBG->SetLayerOffset(GetLayerOffset() - 1);
    m_pBG->SetOpaque(0.8f);
    m_pBG->Create();
    m_pPartyName = NewText(this, 16, 3, 98, 12, partyFont, GetLayerOffset() + 2);
    m_pPartyName->BGFocusColor(GUiColor_Purple);
    for (int i = 0; i < kMembers; ++i)
    {
        // Rows are 19 pixels apart. Row 2 has its HP bar at y 24 + 38 = 62 and its MP bar at 36 +
        // 38 = 74, directly under the 12 pixel high HP bar. WidgetChanged places the highlight
        // with the same step, so the two must change together.
        m_pMemberHP[i] = NewBar(this, this, 16, 24 + 19 * i, 98, 12, kLiveHP, kBarMax);
        m_pMemberMP[i] = NewBar(this, this, 16, 36 + 19 * i, 98, 4, kLiveMP, kBarMax);
        // The name is a child of the HP bar, so its position 0, 0 is the bar's corner and it needs
        // no row offset of its own.
        m_pMemberName[i] = NewText(m_pMemberHP[i], 0, 0, 98, 12, nameFont, m_pMemberHP[i]->GetLayerOffset() + 3);
        m_pMemberName[i]->Enable(TRUE, FALSE);
        // The names report to the panel, not to the bar they lie in.
        m_pMemberName[i]->Mediator(this);
    }
    m_pHighlight = new GUiView(0, 0, 100, 18, this);
    m_pHighlight->SetImage("uim03b01");
    m_pHighlight->SetImageColorKey(kColorKey, TRUE);
    m_pHighlight->SetLayerOffset(GetLayerOffset() + 2);
    m_pHighlight->Enable(FALSE, FALSE);
    m_pHighlight->Create();
    m_pCombo = new GUiBar(52, -14, 70, 12, this);
    m_pCombo->SetFgImage("uitmbu00", 0);
    m_pCombo->SetFgImageColorKey(GUiColor_Purple, TRUE);
    m_pCombo->MaxValue(kComboMax);
    m_pCombo->MinValue(0);
    m_pCombo->CurValue(0);
    m_pCombo->SetLayerOffset(GetLayerOffset() + 2);
    m_pCombo->Create();
    Visible(FALSE, TRUE);
    // The highlight starts hidden and appears when the mouse enters a name.
    m_pHighlight->Visible(FALSE, TRUE);
}

TCtUiGroupInfo::~TCtUiGroupInfo()
{
    delete m_pCombo;
    delete m_pHighlight;
    for (int i = 0; i < kMembers; ++i)
    {
        // The name lies in the HP bar, so it is deleted before that bar.
        delete m_pMemberName[i];
        delete m_pMemberMP[i];
        delete m_pMemberHP[i];
    }
    delete m_pPartyName;
    delete m_pBG;
}

// Both arguments are ignored. Code in this class that really wants to show the panel has to call
// GUiWindow::Visible directly, as RefreshGroupInfo does.
void TCtUiGroupInfo::Visible(BOOL, BOOL)
{
    GUiWindow::Visible(FALSE, TRUE);
}

TCtGroupSystem* TCtUiGroupInfo::_GroupSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetGroupSystem() : nullptr;
}

// The one place that shows the panel. OnControl does nothing while the panel is hidden, so after a
// party is joined this must be called directly once; from then on the step count keeps it going.
void TCtUiGroupInfo::RefreshGroupInfo()
{
    TCtPlayerSystem* pPlayers = StagePlayers();
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    TCtGroupSystem* pGroups = _GroupSystem();
    if (!pMe || !pGroups)
    {
        GUiWindow::Visible(FALSE, TRUE);
        return;
    }
    if (!pGroups->GetGroupByMember((unsigned int)pMe->GetOID(), m_Info))
    {
        // Group id 0 means no party, both to RefreshMembers and to readers of GetGroupInfo.
        m_Info.m_iGroupID = 0;
        GUiWindow::Visible(FALSE, TRUE);
        return;
    }
    if (!IsVisible())
    {
        // The recursive show reaches the highlight too, so its state is read first and put back
        // afterwards. Without this a row would light up with no mouse on it.
        const BOOL bHighlight = m_pHighlight->IsVisible();
        GUiWindow::Visible(TRUE, TRUE);
        m_pHighlight->Visible(bHighlight, TRUE);
    }
    RefreshMembers();
    // Copied after the rows are drawn. Done earlier, the name comparison in RefreshMembers would
    // find no difference and new names would not reach the screen.
    m_Shown = m_Info;
}

void TCtUiGroupInfo::RefreshMembers()
{
    if (m_Info.m_iGroupID == 0)
    {
        m_pPartyName->Text(GUtString());
        for (int i = 0; i < kMembers; ++i)
        {
            m_pMemberName[i]->Text(GUtString());
            m_pMemberHP[i]->CurValue(0);
            m_pMemberMP[i]->CurValue(0);
        }
        return;
    }
    m_pPartyName->Text(m_Info.m_sName);
    TCtPlayerSystem* pPlayers = StagePlayers();
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    // With no own player both stay 0, so the products below are 0 and each member the client knows
    // counts as near.
    float fOwnX = 0.0f, fOwnY = 0.0f;
    if (pMe)
    {
        const float* pos = pMe->Position();
        fOwnX = pos[0];
        fOwnY = pos[1];
    }
    const int bPartyView = PartyViewFlag();
    for (int i = 0; i < kMembers; ++i)
    {
        GUiText* pName = m_pMemberName[i];
        GUiBar* pHP = m_pMemberHP[i];
        GUiBar* pMP = m_pMemberMP[i];
        const unsigned int uMember = m_Info.m_auMemberID[i];
        // An empty slot hides its row but does not end the loop, so a member in a later slot is
        // still drawn in that slot's row.
        if (uMember == 0)
        {
            pName->Enable(FALSE, FALSE);
            pName->Visible(FALSE, TRUE);
            pHP->Visible(FALSE, TRUE);
            pMP->Visible(FALSE, TRUE);
            continue;
        }
        if (m_Info.m_asMemberName[i] != m_Shown.m_asMemberName[i])
            pName->Text(m_Info.m_asMemberName[i]);
        TCtPlayer* pMember = pPlayers ? pPlayers->GetPlayer((int)uMember) : nullptr;
        BOOL bNear = FALSE;
        if (pMember)
        {
            float fX = 0.0f, fY = 0.0f, fZ = 0.0f;
            // Near means equal signs on both axes, not a short distance. With the own player at
            // (120, -40), a member at (30, -900) gives 3600 and 36000 and is near, while one at
            // (-5, -40) gives -600 and is not. A party view flag other than 0 makes any known
            // member near.
            pMember->TPrPlayer::GetPosition(fX, fY, fZ);
            // The same quarter around the map's origin; 0 matches either side.
            bNear = (fX * fOwnX >= 0.0f && fY * fOwnY >= 0.0f) || bPartyView;
        }
        // bNear is set only where pMember was found, so the pointer can be used here without
        // another test.
        if (bNear)
        {
            pName->Enable(TRUE, FALSE);
            pHP->SetFgImage(kLiveHP, 0);
            // The value goes in unscaled, against a bar maximum of kBarMax, so 31 fills the bar.
            pHP->CurValue(pMember->GetAppearanceAttrObj()->m_iHPPercent.GetValue());
            pMP->SetFgImage(kLiveMP, 0);
            pMP->CurValue(pMember->GetAppearanceAttrObj()->m_iMPPercent.GetValue());
        }
        else
        {
            pName->Enable(FALSE, FALSE);
            // The HP image name tells whether the row is grey already. Both bars change image
            // together, so one test serves for the two, and the full values are set once per
            // change to grey.
            if (pHP->Foreground()->GetImageName() != kGreyHP)
            {
                pHP->SetFgImage(kGreyHP, 0);
                pMP->SetFgImage(kGreyMP, 0);
                pHP->CurValue(pHP->MaxValue());
                pMP->CurValue(pMP->MaxValue());
            }
        }
        pName->Visible(TRUE, TRUE);
        pHP->Visible(TRUE, TRUE);
        pMP->Visible(TRUE, TRUE);
    }
}

// The count stands still while the panel is hidden. Steps beyond the limit are dropped: 28 plus 5
// gives 33, which refreshes and restarts at 0, not 3.
void TCtUiGroupInfo::OnControl(int iSteps)
{
    if (!IsVisible())
        return;
    s_iSteps += iSteps;
    if (s_iSteps >= kRefreshSteps)
    {
        RefreshGroupInfo();
        s_iSteps = 0;
    }
}

void TCtUiGroupInfo::SetComboGauge(int iValue)
{
    // The limits come from the bar itself: 7 becomes 5 and -2 becomes 0.
    m_pCombo->CurValue(std::clamp(iValue, (int)m_pCombo->MinValue(), (int)m_pCombo->MaxValue()));
}

// Gives -1 for a view that is not one of the names; callers test for that before using the slot as
// an index.
int TCtUiGroupInfo::_NameSlot(const GUiObject* pView) const
{
    for (int i = 0; i < kMembers; ++i)
        if (m_pMemberName[i] == pView)
            return i;
    return -1;
}

BOOL TCtUiGroupInfo::_KnownMember(int iSlot) const
{
    TCtPlayerSystem* pPlayers = StagePlayers();
    // The slot is checked against -1 only, so it must come from _NameSlot, which stays below
    // kMembers.
    const unsigned int uMember = iSlot >= 0 ? m_Info.m_auMemberID[iSlot] : 0;
    return uMember != 0 && pPlayers && pPlayers->GetPlayer((int)uMember) ? TRUE : FALSE;
}

int TCtUiGroupInfo::WidgetChanged(GUiWidget* pWidget)
{
    const GUiEvent* pEvent = pWidget ? pWidget->ChangedEvent() : nullptr;
    if (!pEvent)
        return GUiWindow::WidgetChanged(pWidget);
    const int iSlot = _NameSlot(dynamic_cast<GUiObject*>(pWidget));
    const int iID = pEvent->EventID();
    // Handled ahead of the cursor test, so the highlight goes away even if the cursor type changed
    // while the mouse was over a name.
    if (iID == GUIEVENT_MOUSE_OUT)
    {
        if (iSlot >= 0 && m_pHighlight->IsVisible())
            m_pHighlight->Visible(FALSE, TRUE);
        return 1;
    }
    const bool bHandled = iID == GUIEVENT_MOUSE_IN || iID == GUIEVENT_L_MOUSE_DOWN || iID == GUIEVENT_R_MOUSE_DOWN ||
                          iID == GUIEVENT_L_MOUSE_UP || iID == GUIEVENT_R_MOUSE_UP;
    if (!bHandled || CursorType() != 0)
        return GUiWindow::WidgetChanged(pWidget);
    TCtPlayerSystem* pPlayers = StagePlayers();
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    switch (iID)
    {
    case GUIEVENT_MOUSE_IN:
        if (iSlot >= 0)
        {
            // One pixel left of and above the row's HP bar: slot 2 gives y 23 + 38 = 61, with the
            // bar at 62.
            m_pHighlight->MoveTo(15, 23 + 19 * iSlot);
            if (!m_pHighlight->IsVisible())
                m_pHighlight->Visible(TRUE, TRUE);
        }
        return 1;
    case GUIEVENT_L_MOUSE_DOWN:
    case GUIEVENT_R_MOUSE_DOWN:
        if (iSlot >= 0 && _KnownMember(iSlot) && pMe)
            pMe->AskAttack((int)m_Info.m_auMemberID[iSlot], 0, 1);
        return 1;
    // Only the two button-up events get here. They reset the aim skill to 0 whatever widget sent
    // them, since no slot is tested.
    default:
    {
        TCtGameStage* pStage = TCtGameStage::GameStage();
        if (TCtFightingSystem* pFight = pStage ? pStage->GetFightingSystem() : nullptr)
            pFight->SetAimSkill(pMe, 0);
        return 1;
    }
    }
}

// Shared by both buttons and returns 0 on each path. Unlike the button-down handling in
// WidgetChanged, it also needs the 3D control to be present and enabled.
int TCtUiGroupInfo::_Click(GUiObject* pView)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr;
    if (CursorType() != 0 || !pControl || !pControl->IsControlEnabled())
        return 0;
    const int iSlot = _NameSlot(pView);
    TCtPlayerSystem* pPlayers = StagePlayers();
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    // The button-down event of the same click has asked already, with flag 1.
    if (iSlot >= 0 && _KnownMember(iSlot) && pMe)
        pMe->AskAttack((int)m_Info.m_auMemberID[iSlot], 0, 0);
    return 0;
}

int TCtUiGroupInfo::OnLClick(GUiObject* pView)
{
    return _Click(pView);
}

int TCtUiGroupInfo::OnRClick(GUiObject* pView)
{
    return _Click(pView);
}
