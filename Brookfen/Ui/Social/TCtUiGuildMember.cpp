/*
 * Shows one page of guild members as a grid of text cells and sends the member actions the player
 * chooses. RefreshMembers fills the rows from the guild system, UpdateButtons shows the actions
 * the own position allows, and OnLClick handles paging, row selection, actions and tabs. The
 * selection is a row index on the current page and is given up after paging and after actions on a
 * member. Requests that wait for an outcome set m_bWaiting, which makes OnLClick ignore further
 * clicks. The chosen tab itself is kept by the guild information window.
 */
#include "Brookfen/Ui/Social/TCtUiGuildMember.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Social/TCtUiGuildAidRate.h"
#include "Brookfen/Ui/Social/TCtUiGuildInfo.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
enum
{
    kInfoScreen = 15,
    kBulletinScreen = 17,
    kAidRateScreen = 90,
};

// The page buttons' places and images: first, previous, next, last.
const int kPageX[TCtUiGuildMember::kPageButtons] = {15, 37, 394, 416};

// The left edge and width of a column; the index is the column number that Cell and RefreshMembers
// use.
struct ColumnPlace
{
    int x;
    int w;
};
// NAME_X, POSITION_X, AID_RATE_X, JOB_X, LV_X, RGNNAME_X with their widths.
const ColumnPlace kColumn[TCtUiGuildMember::kColumns] = {{17, 110}, {133, 90}, {196, 32},
                                                           {231, 42}, {278, 42}, {320, 111}};

struct Head
{
    int x;
    int iText;
    const char* pDefault;
};
// The x values repeat those of kColumn, so moving a column means changing both tables.
const Head kHeads[] = {{17, 235, "member name"}, {133, 895, "member position"}, {196, 1416, "aid"},
                       {231, 922, "member job"}, {278, 923, "member level"},    {320, 1298, "member region"}};

// The entries must stay in the order kAidRate to kExit: the constructor stores button a from entry
// a, and OnLClick and UpdateButtons look it up by those names.
const TCtGuildTabs::ActionButton kActionButtons[TCtUiGuildMember::kActions] = {
    {84, "uigubu22", 1422, "AidRate Setting"}, {148, "uigubu03", 346, "Change Leader"},
    {192, "uipibu01", 347, "Kick Member"},     {236, "uigubu20", 1305, "Common Member"},
    {280, "uigubu21", 1306, "Guild Cadres"},   {324, "uigubu04", 348, "Exit Guild"}};
} // namespace

TCtUiGuildMember::TCtUiGuildMember(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtGuildMemberPage(UI_GUILD_MEMBER_WIDTH, UI_GUILD_MEMBER_HEIGHT, "Guild member", true, colorKey, bUseColorKey,
                         bVisible, pParent)
{
    CanBeCloseByESC(true);

    const GUiFont headFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Yellow, GUiColor_Yellow, FALSE, FALSE);
    for (const Head& h : kHeads)
        _Text(h.x, 45, 100, 14, GameString(h.iText, h.pDefault), GUiText::ALIGN_LEFT, headFont, 2);

    _CreatePageButtons(kPageX);

    for (int i = 0; i < kRows; ++i)
        for (int c = 0; c < kColumns; ++c)
        {
            // Each row lies INTERVAL_Y below the one before, starting at 66. OnLClick later finds
            // the clicked row by comparing against these pointers.
            GUiText* p =
                _Text(kColumn[c].x, 66 + INTERVAL_Y * i, kColumn[c].w, 16, GUtString(), GUiText::ALIGN_LEFT, m_NormalFont, 1);
            p->Enable(TRUE, TRUE);
            m_apCell[i][c] = p;
        }

    for (int a = 0; a < kActions; ++a)
        m_apAction[a] = _ActionButton(kActionButtons[a], 44);
    // Hidden after building, whatever bVisible asked for; OnUiOpen shows it.
    Visible(FALSE, TRUE);
}

TCtUiGuildMember::~TCtUiGuildMember() = default;

GUiText* TCtUiGuildMember::Cell(int iRow, int iColumn) const
{
    if (iRow < 0 || iRow >= kRows || iColumn < 0 || iColumn >= kColumns)
        return nullptr;
    return m_apCell[iRow][iColumn];
}

TCtUiBase* TCtUiGuildMember::_Screen(int iID) const
{
    return TCtGuildTabs::Screen(*this, iID);
}

// Rounds up to whole pages and turns the count into an index. With 8 rows, 8 members give 15 / 8 -
// 1 = 0 and 17 give 24 / 8 - 1 = 2. With 249 members the result 31 is cut to 30.
int TCtUiGuildMember::LastPage(int iMemberCount)
{
    const int iLast = iMemberCount > 0 ? (iMemberCount + kRows - 1) / kRows - 1 : 0;
    return iLast > kLastSendablePage ? kLastSendablePage : iLast;
}

int TCtUiGuildMember::TurnPage(int iButton, int iPage, int iMemberCount)
{
    const int iLast = LastPage(iMemberCount);
    switch (iButton)
    {
    case 0:
        iPage = 0;
        break;
    case 1:
        iPage = iPage > 0 ? iPage - 1 : 0;
        break;
    case 2:
        iPage = iPage + 1 < iLast ? iPage + 1 : iLast;
        break;
    // Button 3, and any other value, leads to the last page.
    default:
        iPage = iLast;
        break;
    }
    // The start page may lie past the end if the guild has shrunk: from page 5 with 17 members,
    // "previous" gives 4, which is cut to 2.
    return iPage > iLast ? iLast : iPage;
}

// Empties texts and online flags but leaves the fonts as they are.
void TCtUiGuildMember::ClearRows()
{
    for (int i = 0; i < kRows; ++i)
    {
        m_abOnline[i] = false;
        for (GUiText* p : m_apCell[i])
            p->Text(GUtString());
    }
}

// Clears first, so rows after the last member stay empty. With bButtons false the caller must see
// to the buttons itself, as OnUiOpen does.
void TCtUiGuildMember::RefreshMembers(bool bButtons)
{
    ClearRows();
    TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem();
    for (int i = 0; pGuilds && i < kRows; ++i)
    {
        const TGdGuildMemberData* p = pGuilds->GetMember(i);
        // The first missing record or ID of 0 ends the page; records behind such a gap are not
        // shown.
        if (!p || p->m_iID == 0)
            break;
        m_abOnline[i] = p->m_iOnline != 0;
        // Only the name column tells online from offline; OnLClick restores the same fonts from
        // m_abOnline.
        m_apCell[i][0]->Font(m_abOnline[i] ? m_NormalFont : m_OfflineFont);
        m_apCell[i][0]->Text(p->m_sName);
        // The position names are consecutive game strings: position 0 reads string 56, position 1
        // string 57.
        m_apCell[i][1]->Text(GameString(56 + p->m_iPosition, ""));
        m_apCell[i][3]->Text(TCtGetJobName(p->m_iJob));
        GUtString sLevel;
        // A space fills in for the missing digit below 10: level 7 with sub-level 12 gives "
        // 7/12", 45 with 3 gives "45/ 3".
        sLevel.Printf("%s%d/%s%d", p->m_iLevel < 10 ? " " : "", p->m_iLevel, p->m_iSubLevel < 10 ? " " : "",
                      p->m_iSubLevel);
        m_apCell[i][4]->Text(sLevel);
        if (g_pCommonData)
            if (const TSnSceneFNTableEntry* pScene = g_pCommonData->GetSceneFNEntry(p->m_iRegion))
            {
                GUtString sName;
                pScene->GetSceneName(sName, p->m_iRegionNameIndex);
                // When the scene has no name under the member's index, its name 0 is used. An
                // unknown scene leaves the cell empty.
                if (sName.IsEmpty())
                    pScene->GetSceneName(sName, 0);
                m_apCell[i][5]->Text(sName);
            }
        GUtString sRate;
        sRate.Printf("%3u%%", (unsigned int)p->m_iAidRate);
        m_apCell[i][2]->Text(sRate);
    }
    if (bButtons)
        UpdateButtons();
}

void TCtUiGuildMember::UpdateButtons()
{
    TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem();
    const int p = pGuilds ? pGuilds->GetPosition() : -1;
    const int n = pGuilds ? pGuilds->GetMemberCount() : 0;
    // All actions start hidden, so a position that matches no branch below shows none.
    bool abShow[kActions] = {};
    if (p == TCtGuildTabs::kPosLeader)
    {
        abShow[kAidRate] = true;
        // A leader can leave only when no other member remains: alone, the aid rate and exit
        // buttons show; with 5 members, all but exit.
        abShow[kChangeLeader] = abShow[kCommon] = abShow[kCadre] = n > 1;
        abShow[kKick] = n != 1;
        abShow[kExit] = n <= 1;
    }
    else if (p == TCtGuildTabs::kPosCadre)
        abShow[kAidRate] = abShow[kKick] = abShow[kExit] = true;
    else if (p == TCtGuildTabs::kPosCommon)
        abShow[kAidRate] = abShow[kExit] = true;
    for (int a = 0; a < kActions; ++a)
        m_apAction[a]->Visible(abShow[a], TRUE);
}

void TCtUiGuildMember::_Deselect()
{
    m_iSelected = -1;
}

void TCtUiGuildMember::_CloseAidRate()
{
    if (auto* p = dynamic_cast<TCtUiGuildAidRate*>(_Screen(kAidRateScreen)))
        p->Close();
}

int TCtUiGuildMember::OnLClick(GUiObject* pChild)
{
    // While a request is pending every click is used up here, the close button's included.
    if (m_bWaiting)
        return 1;
    // The old selection loses its highlight before the click is handled, but m_iSelected keeps its
    // value, since the action branches still have to send it.
    if (m_iSelected >= 0 && m_iSelected < kRows)
    {
        m_apCell[m_iSelected][0]->Font(m_abOnline[m_iSelected] ? m_NormalFont : m_OfflineFont);
        for (int c = 1; c < kColumns; ++c)
            m_apCell[m_iSelected][c]->Font(m_NormalFont);
    }
    TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem();
    const int iPageButton = _PageButtonOf(pChild);
    const int iTab = m_Tabs.IndexOf(pChild);

    if (pChild == m_pClose)
        CloseUi();
    else if (iPageButton >= 0)
    {
        // The page index is kept from 0 and requested from 1: "next" on page 0 with 20 members
        // stores 1 and asks for 2.
        m_iPage = TurnPage(iPageButton, m_iPage, pGuilds ? pGuilds->GetMemberCount() : 0);
        if (pGuilds)
            pGuilds->AskMemberData(m_iPage + 1, 0);
        _Deselect();
    }
    else if (pChild == m_apAction[kAidRate])
    {
        auto* pDialog = dynamic_cast<TCtUiGuildAidRate*>(_Screen(kAidRateScreen));
        TPrPlayer* pMe = TCtGuildTabs::OwnPlayer();
        if (pDialog && pMe)
            pDialog->Open(pMe->GetOID());
        _Deselect();
    }
    else if (pChild == m_apAction[kChangeLeader])
    {
        // Clicks are blocked only if the guild system accepted the request. The row index is
        // passed, not a member ID, so deselecting has to come afterwards.
        if (pGuilds && pGuilds->RequestChangeLeader(m_iSelected))
            m_bWaiting = true;
        _Deselect();
    }
    else if (pChild == m_apAction[kKick])
    {
        if (pGuilds && pGuilds->RequestKickMember(m_iSelected))
            m_bWaiting = true;
        _Deselect();
    }
    else if (pChild == m_apAction[kExit])
    {
        if (pGuilds)
        {
            pGuilds->RequestExitGuild();
            // The exit question is open when the system holds it.
            if (pGuilds->GetConfirmKind() == TCtGuildSystem::kConfirmExit)
                m_bWaiting = true;
        }
    }
    else if (pChild == m_apAction[kCommon] || pChild == m_apAction[kCadre])
    {
        if (pGuilds)
            pGuilds->ChangePosition(m_iSelected, pChild == m_apAction[kCommon] ? TCtGuildTabs::kPosCommon : TCtGuildTabs::kPosCadre);
        _Deselect();
    }
    else if (iTab >= 0)
    {
        if (iTab != TCtGuildTabs::kMember)
            SwitchTab(iTab);
    }
    else
    {
        // A child that is no cell leaves iRow at -1, which clears the selection; any column of a
        // row selects the whole row.
        int iRow = -1;
        for (int i = 0; i < kRows && iRow < 0; ++i)
            for (GUiText* p : m_apCell[i])
                if (pChild == p)
                    iRow = i;
        m_iSelected = iRow;
        if (iRow >= 0)
            for (GUiText* p : m_apCell[iRow])
                p->Font(m_SelectedFont);
    }
    return 1;
}

void TCtUiGuildMember::SwitchTab(int iTab)
{
    // The information window reads this tab when it is toggled, opened or closed, so it is told
    // before the windows change.
    auto* pInfo = dynamic_cast<TCtUiGuildInfo*>(_Screen(kInfoScreen));
    if (pInfo)
        pInfo->SetCurrentTab(iTab);
    TCtUiBase* pTarget = nullptr;
    if (!_TabTarget(iTab, pInfo, kBulletinScreen, pTarget))
        return;
    Visible(FALSE, TRUE);
    _CloseAidRate();
    TCtGuildTabs::HandOver(this, pTarget);
}

void TCtUiGuildMember::OnUiOpen()
{
    // Rows are refilled only when marked dirty, and without the buttons, which are set at the end.
    if (m_bDirty)
        RefreshMembers(false);
    Visible(TRUE, TRUE);
    _CloseAidRate();
    m_Tabs.ShowCurrent(TCtGuildTabs::kMember);
    // Must come after the window is shown, because showing it also shows its children, including
    // actions the position does not allow.
    UpdateButtons();
}

void TCtUiGuildMember::OnUiClose()
{
    Visible(FALSE, TRUE);
    _CloseAidRate();
}
