/*
 * Lists fight regions on a board and asks the PK system to enter the one the player confirms.
 * AddRegion appends a line and stores its region ID and area index in two vectors, with the line's
 * position as the board's group ID, so the group under a click leads straight back to both
 * numbers. OnLClick colours the chosen line and sends the request on confirm. A new list has to
 * start with ClearRegions, because AddRegion continues from the current count.
 */
#include "Brookfen/Ui/Character/TCtUiEnterPKScene.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Fight/TCtPKSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Character/TCtUiPKWidgets.h"

TCtUiEnterPKScene::TCtUiEnterPKScene(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, UI_PK_ENTERSCENE_WIDTH, UI_PK_ENTERSCENE_HEIGHT, GUtString("uipkbg91"),
                PKUi::kColorKey, TRUE, bVisible, pParent, TRUE),
      m_Fonts{PKUi::Font(GUiColor_White), PKUi::Font(GUiColor_Yellow), PKUi::Font(GUiColor_Green)}
{
    // Room for 20 lines ahead of time, not a limit; the vectors grow past it.
    m_vRegionIDs.reserve(20);
    m_vAreaIndexes.reserve(20);
    SetDragArea(GUiRect(0, 0, UI_PK_ENTERSCENE_WIDTH, 20));
    WindowMovable(TRUE);
    m_pBG = PKUi::Background(this, UI_PK_ENTERSCENE_WIDTH, UI_PK_ENTERSCENE_HEIGHT, "uipkbg01");

    m_pConfirm = PKUi::Button(this, 175, 184, 44, 14, "uicmbu02b");
    AddTip(m_pConfirm, GameString(239, "confirm"));
    m_pCancel = PKUi::Button(this, 219, 184, 44, 14, "uicmbu03b");
    AddTip(m_pCancel, GameString(240, "cancel"));
    m_pClose = PKUi::Button(this, 239, 2, 16, 16, "uicmcl00");

    m_pTitle = PKUi::Heading(this, 13, 4, 80, 16, GameString(718, "PK Regions"), GUiText::ALIGN_CENTER,
                             PKUi::Font(GUiColor_Black));
    m_pPrompt = PKUi::Heading(this, 17, 21, 160, 16, GameString(719, "Please select"), GUiText::ALIGN_LEFT,
                              m_Fonts[0]);
    m_pNumberHeading =
        PKUi::Heading(this, 17, 41, 32, 16, GameString(720, "number"), GUiText::ALIGN_LEFT, m_Fonts[0]);
    m_pNameHeading =
        PKUi::Heading(this, 49, 41, 80, 16, GameString(721, "name"), GUiText::ALIGN_LEFT, m_Fonts[0]);
    m_pPlayersHeading =
        PKUi::Heading(this, 193, 41, 80, 16, GameString(722, "players"), GUiText::ALIGN_LEFT, m_Fonts[0]);

    m_pRegionBoard = PKUi::Board(this, 17, 60, 280, 116, m_Fonts[NORMAL_FONT], 251, 58, 12, 122);
    // The order of the fonts gives their numbers on the board: 0 is the white base font, 1 yellow
    // and 2 green. OnLClick relies on 0 for a plain line and 1 for the selected one.
    m_pRegionBoard->AddFont(m_Fonts[1]);
    m_pRegionBoard->AddFont(m_Fonts[2]);
    m_pRegionBoard->Create();
    Visible(FALSE, TRUE);
}

TCtUiEnterPKScene::~TCtUiEnterPKScene()
{
    RemoveTip(m_pConfirm);
    RemoveTip(m_pCancel);
    delete m_pRegionBoard;
    delete m_pPlayersHeading;
    delete m_pNameHeading;
    delete m_pNumberHeading;
    delete m_pPrompt;
    delete m_pTitle;
    delete m_pClose;
    delete m_pCancel;
    delete m_pConfirm;
    delete m_pBG;
}

void TCtUiEnterPKScene::Visible(BOOL bShow, BOOL bRecursive)
{
    TCtUiBase::Visible(bShow, bRecursive);
    if (m_pRegionBoard)
        m_pRegionBoard->Visible(bShow, TRUE);
}

// A line outside the list gives -1, as in GetAreaIndex, so callers can pass a board group
// unchecked.
int TCtUiEnterPKScene::GetRegionID(int iLine) const
{
    return iLine >= 0 && iLine < static_cast<int>(m_vRegionIDs.size()) ? m_vRegionIDs[iLine] : -1;
}

int TCtUiEnterPKScene::GetAreaIndex(int iLine) const
{
    return iLine >= 0 && iLine < static_cast<int>(m_vAreaIndexes.size()) ? m_vAreaIndexes[iLine] : -1;
}

// Adds one line, or nothing when the scene row is not found or the index is out of range. A
// refused region does not raise the count, so the numbers shown stay without gaps.
void TCtUiEnterPKScene::AddRegion(int iRegionID, int iAreaIndex, int iPlayers)
{
    const TSnSceneFNTableEntry* pRow = g_pCommonData ? g_pCommonData->GetSceneFNEntry(iRegionID) : nullptr;
    // The row holds four areas; any other index from the server is not a line.
    if (!pRow || iAreaIndex < 0 || iAreaIndex >= TSnSceneFNTableEntry::AREA_COUNT || !m_pRegionBoard)
        return;
    GUtString sScene;
    pRow->GetSceneName(sScene, iAreaIndex);
    GUtString sKind;
    // An area whose fight rule is 0 gets no kind text.
    if (pRow->GetAreaFightRule(iAreaIndex) != 0)
        sKind = pRow->IsRobotArea(iAreaIndex) ? SystemText("神甲兵用") : GameString(723, "Human fight");
    // Built by appending, so a long name widens the line instead of overrunning it.
    GUtString sName(sScene);
    sName += " (";
    sName += sKind;
    sName += ")";
    GUtString sPlayers(iPlayers);
    sPlayers += "/100";
    GUtString sLine("  ");
    sLine += PKUi::Column(GUtString(m_iRegionCount + 1), 4);
    sLine += " ";
    sLine += PKUi::Column(sName, 24);
    sLine += PKUi::Column(sPlayers, 8);
    // The number shown counts from 1 and the group from 0: with two lines present, the next one
    // reads 3 and is group 2.
    m_pRegionBoard->AddMessage(sLine, 0, m_iRegionCount);
    // The count and both vectors must grow together, since OnLClick checks a line against the
    // count and then indexes the vectors.
    ++m_iRegionCount;
    m_vRegionIDs.push_back(iRegionID);
    m_vAreaIndexes.push_back(iAreaIndex);
}

void TCtUiEnterPKScene::ClearRegions()
{
    if (m_pRegionBoard)
        m_pRegionBoard->Reset();
    m_vRegionIDs.clear();
    m_vAreaIndexes.clear();
    m_iRegionCount = 0;
    // The old selection must go too, or the next click would recolour a line of the list that was
    // just removed.
    m_iSelectedLine = -1;
}

int TCtUiEnterPKScene::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pConfirm)
    {
        const int iLine = m_pRegionBoard ? m_pRegionBoard->GetCurrentGroupID() : -1;
        // With no line chosen the click is used up and the window stays open.
        if (iLine < 0 || iLine >= m_iRegionCount)
            return 1;
        TCtGameStage* pStage = TCtGameStage::GameStage();
        if (TCtPKSystem* pPK = pStage ? pStage->GetPKSystem() : nullptr)
            pPK->AskEnterRegion(m_vRegionIDs[iLine], m_vAreaIndexes[iLine]);
        // Hides at once without waiting for an answer, also when there is no PK system to ask.
        Visible(FALSE, TRUE);
    }
    else if (pChild == m_pCancel || pChild == m_pClose)
        CloseUi();
    else if (m_pRegionBoard && m_pRegionBoard->GetCurrentGroupID() != m_iSelectedLine)
    {
        // The earlier choice gets its plain font back before the new group is stored, so one line
        // at a time is yellow. -1 means nothing was chosen yet.
        if (m_iSelectedLine != -1)
            m_pRegionBoard->ChangeGroupFont(m_iSelectedLine, 0);
        m_iSelectedLine = m_pRegionBoard->GetCurrentGroupID();
        m_pRegionBoard->ChangeGroupFont(m_iSelectedLine, 1);
    }
    return 1;
}
