/*
 * Shows one page of guild members in fixed rows and turns clicks into requests to the guild
 * system. RefreshMembers copies the members into the rows, UpdateButtons fits the action buttons
 * to the player's own position and the member count, and OnLClick handles paging, selection,
 * position changes and tabs. m_iSelected carries the chosen row from one click to the next, and
 * m_bWaiting blocks further clicks once a leader change, kick or exit is waiting for its
 * confirmation.
 */
#include "Brookfen/Ui/Social/TCtUiNGuild.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Social/TCtNGuildSystem.h"
#include "Brookfen/Ui/Social/TCtUiGuildMember.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <string>

namespace
{
enum
{
    kInfoScreen = 18,
    kBulletinScreen = 20,
};

// First and previous at the left, next and last just beside them.
const int kPageX[TCtUiNGuildMember::kPageButtons] = {15, 37, 130, 152};

struct TextColumn
{
    int x;
    int w;
    int iAlign;
};
// The order must match kName, kJob, kLevel and kRegion, which index both this table and m_apText.
// The gap from 127 to 231 holds the position button (133 to 190) and the change button (200 to
// 220).
const TextColumn kColumns[TCtUiNGuildMember::kTexts] = {
    {17, 110, GUiText::ALIGN_LEFT}, {231, 42, GUiText::ALIGN_LEFT},
    {273, 31, GUiText::ALIGN_RIGHT}, {320, 111, GUiText::ALIGN_LEFT}};

const TCtGuildTabs::ActionButton kActionButtons[TCtUiNGuildMember::kActions] = {
    {368, "uigubu03", 346, "Change Leader"}, {390, "uipibu01", 347, "Kick Member"}, {412, "uigubu04", 348, "Exit NGuild"}};

// Position names are consecutive game strings, so position 2 reads string 58.
GUtString PositionName(int iPosition)
{
    return GameString(56 + iPosition, "");
}
} // namespace

TCtUiNGuildMember::TCtUiNGuildMember(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtGuildMemberPage(UI_NGUILD_MEMBER_WIDTH, UI_NGUILD_MEMBER_HEIGHT, "NGuild member", false, colorKey,
                         bUseColorKey, bVisible, pParent)
{
    _CreatePageButtons(kPageX);

    for (int i = 0; i < kRows; ++i)
    {
        const int y = 66 + INTERVAL_Y * i;
        for (int c = 0; c < kTexts; ++c)
        {
            GUiText* p = _Text(kColumns[c].x, y, kColumns[c].w, 16, GUtString(), kColumns[c].iAlign, m_NormalFont, 1);
            m_apText[i][c] = p;
        }
        // Only the name selects.
        m_apText[i][kName]->Enable(TRUE, TRUE);

        auto* pPosition = new GUiTouch(133, y, 57, 16, this);
        pPosition->SetImage(GUtString());
        // Background and colour key are the same purple, which leaves just the caption to be seen.
        pPosition->BackgroundColor(GUiColor_Purple);
        pPosition->SetImageColorKey(GUiColor_Purple, TRUE);
        pPosition->Caption(GUtString());
        pPosition->Font(m_NormalFont);
        if (GUiText* pCaption = pPosition->TextPtr())
        {
            pCaption->Font(m_NormalFont);
            pCaption->Align(GUiText::ALIGN_LEFT);
        }
        pPosition->SetLayerOffset(GetLayerOffset() + 1);
        pPosition->Create();
        m_Owned.push_back(pPosition);
        m_apPosition[i] = pPosition;

        m_apChange[i] = _TippedButton(CHANGE_POSITION_X, y, 20, 14, "UiGuBu10", GameString(587, "Change position button"));
    }

    for (int a = 0; a < kActions; ++a)
        m_apAction[a] = _ActionButton(kActionButtons[a], 22);
    Visible(FALSE, TRUE);
}

TCtUiNGuildMember::~TCtUiNGuildMember() = default;

GUiText* TCtUiNGuildMember::Cell(int iRow, int iText) const
{
    if (iRow < 0 || iRow >= kRows || iText < 0 || iText >= kTexts)
        return nullptr;
    return m_apText[iRow][iText];
}

// Rows beyond the last member stay blank after a refresh because everything is emptied here first.
void TCtUiNGuildMember::ClearRows()
{
    for (int i = 0; i < kRows; ++i)
    {
        m_abOnline[i] = false;
        for (GUiText* p : m_apText[i])
            p->Text(GUtString());
        m_apPosition[i]->Caption(GUtString());
    }
}

// Members must stand without gaps: the first missing entry or zero id ends the loop, so three
// members fill rows 0 to 2. Position choices not yet sent are replaced by the guild system's
// values. The region stays blank if its scene is not in the table.
void TCtUiNGuildMember::RefreshMembers(bool bButtons)
{
    ClearRows();
    TCtNGuildSystem* pGuilds = TCtGuildTabs::NGuildSystem();
    for (int i = 0; pGuilds && i < kRows; ++i)
    {
        const TNGdGuildMemberData* p = pGuilds->GetMember(i);
        if (!p || p->m_uID == 0)
            break;
        m_abOnline[i] = p->m_iOnline != 0;
        m_apText[i][kName]->Font(m_abOnline[i] ? m_NormalFont : m_OfflineFont);
        m_apText[i][kName]->Text(p->m_sName);
        m_aiPosition[i] = p->m_iPosition;
        m_apPosition[i]->Caption(PositionName(p->m_iPosition));
        m_apText[i][kJob]->Text(TCtGetJobName(p->m_iJob));
        m_apText[i][kLevel]->Text(GUtString(std::to_string(p->m_iLevel).c_str()));
        if (g_pCommonData)
            if (const TSnSceneFNTableEntry* pScene = g_pCommonData->GetSceneFNEntry(p->m_iRegion))
            {
                GUtString sName;
                pScene->GetSceneName(sName, 0);
                m_apText[i][kRegion]->Text(sName);
            }
    }
    // OnUiOpen passes false, as it calls UpdateButtons itself once the window is shown.
    if (bButtons)
        UpdateButtons();
}

// Leader change and exit exclude each other: a leader of five sees leader change and kick but no
// exit, while a leader left alone sees exit but neither of the others. A cadre sees exit and kick.
// Without a guild system the position is -1, which gives exit and no leader change.
void TCtUiNGuildMember::UpdateButtons()
{
    TCtNGuildSystem* pGuilds = TCtGuildTabs::NGuildSystem();
    const int p = pGuilds ? pGuilds->GetPosition() : -1;
    const int n = pGuilds ? pGuilds->GetMemberCount() : 0;
    const bool bLeaderOfMany = p == TCtGuildTabs::kPosLeader && n > 1;
    m_apAction[kChangeLeader]->Visible(bLeaderOfMany, TRUE);
    m_apAction[kExit]->Visible(!bLeaderOfMany, TRUE);
    if (p == TCtGuildTabs::kPosLeader || p == TCtGuildTabs::kPosCadre)
        m_apAction[kKick]->Visible(!(p == TCtGuildTabs::kPosLeader && n == 1), TRUE);
}

int TCtUiNGuildMember::OnLClick(GUiObject* pChild)
{
    // Even the close button is ignored while a confirmation is open.
    if (m_bWaiting)
        return 1;
    // Takes the highlight off the selected name whatever was clicked. The index itself stays,
    // because the leader change and kick branches below still need it.
    if (m_iSelected >= 0 && m_iSelected < kRows)
        m_apText[m_iSelected][kName]->Font(m_abOnline[m_iSelected] ? m_NormalFont : m_OfflineFont);
    TCtNGuildSystem* pGuilds = TCtGuildTabs::NGuildSystem();
    const int iPageButton = _PageButtonOf(pChild);
    const int iTab = m_Tabs.IndexOf(pChild);
    const int iPositionRow = TCtGuildTabs::IndexIn(m_apPosition, pChild);
    const int iChangeRow = TCtGuildTabs::IndexIn(m_apChange, pChild);

    if (pChild == m_pClose)
        CloseUi();
    else if (iPageButton >= 0)
    {
        m_iPage = TCtUiGuildMember::TurnPage(iPageButton, m_iPage, pGuilds ? pGuilds->GetMemberCount() : 0);
        // m_iPage counts from 0, the request from 1.
        if (pGuilds)
            pGuilds->AskMemberData(m_iPage + 1, 0);
        // The new page's row at that place is not the member the player chose.
        m_iSelected = -1;
    }
    else if (pChild == m_apAction[kChangeLeader])
    {
        // A refused request opens no confirmation, so the screen must not start waiting.
        if (pGuilds && pGuilds->RequestChangeLeader(m_iSelected))
            m_bWaiting = true;
    }
    else if (pChild == m_apAction[kKick])
    {
        if (pGuilds && pGuilds->RequestKickMember(m_iSelected))
            m_bWaiting = true;
    }
    else if (pChild == m_apAction[kExit])
    {
        if (pGuilds)
        {
            pGuilds->RequestExitGuild();
            // The confirmation kind tells whether the exit question was really opened; without
            // this test a refused exit would block all later clicks.
            if (pGuilds->GetConfirmKind() == TCtNGuildSystem::kConfirmExit)
                m_bWaiting = true;
        }
    }
    else if (iTab >= 0)
    {
        if (iTab != TCtGuildTabs::kMember)
            SwitchTab(iTab);
    }
    else if (iPositionRow >= 0)
    {
        // Switches the row between cadre and common on screen without sending anything; another
        // position, such as the leader's, stays unchanged. The row's change button sends the
        // choice.
        if (pGuilds && pGuilds->CanChangePosition(iPositionRow))
        {
            int& iPosition = m_aiPosition[iPositionRow];
            if (iPosition == TCtGuildTabs::kPosCadre)
                iPosition = TCtGuildTabs::kPosCommon;
            else if (iPosition == TCtGuildTabs::kPosCommon)
                iPosition = TCtGuildTabs::kPosCadre;
            m_apPosition[iPositionRow]->Caption(PositionName(iPosition));
        }
    }
    else if (iChangeRow >= 0)
    {
        if (pGuilds)
            pGuilds->ChangePosition(iChangeRow, m_aiPosition[iChangeRow]);
    }
    else
    {
        // A click on anything but a name leaves iRow at -1, which clears the selection.
        int iRow = -1;
        for (int i = 0; i < kRows; ++i)
            if (pChild == m_apText[i][kName])
                iRow = i;
        m_iSelected = iRow;
        if (iRow >= 0)
            m_apText[iRow][kName]->Font(m_SelectedFont);
    }
    return 1;
}

// The information screen learns the tab before the target is looked up. If _TabTarget finds none,
// this screen stays open.
void TCtUiNGuildMember::SwitchTab(int iTab)
{
    auto* pInfo = dynamic_cast<TCtUiNGuildInfo*>(_Screen(kInfoScreen));
    if (pInfo)
        pInfo->SetCurrentTab(iTab);
    TCtUiBase* pTarget = nullptr;
    if (!_TabTarget(iTab, pInfo, kBulletinScreen, pTarget))
        return;
    TCtGuildTabs::HandOver(this, pTarget);
}

void TCtUiNGuildMember::OnUiOpen()
{
    if (m_bDirty)
        RefreshMembers(false);
    Visible(TRUE, TRUE);
    m_Tabs.ShowCurrent(TCtGuildTabs::kMember);
    // Comes after the window is shown, so that the choice of visible action buttons has the last
    // word.
    UpdateButtons();
}

void TCtUiNGuildMember::OnUiClose()
{
    Visible(FALSE, TRUE);
}
