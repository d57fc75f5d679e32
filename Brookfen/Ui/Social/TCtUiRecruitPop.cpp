/*
 * Shows the details of one recruitment entry and finds a free place for them next to the board.
 * ShowAt works out the position, shows and moves the window, and leaves the texts to ShowEntry,
 * which looks the entry up by index on each call. Showing the window by any route also refreshes
 * it from m_iIndex. The controls are laid out by RecruitLayout but belong to this class.
 */
#include "Brookfen/Ui/Social/TCtUiRecruitPop.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Social/TCtUiGroupRecruit.h"
#include "Brookfen/Ui/Social/TCtUiRecruitLayout.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"

#include <string>

namespace
{
const GUiColor kColorKey(255, 0, 255);
}

TCtUiRecruitPop::TCtUiRecruitPop(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString("uihobg90"), kColorKey, TRUE, bVisible, pParent, TRUE)
{
    CanBeCloseByESC(true);
    RecruitLayout layout(this, bVisible);
    m_pNormalFont = layout.pNormalFont;
    m_pBlackFont = layout.pBlackFont;
    m_pBG = layout.Background();
    layout.Labels(m_pLabel, SystemText("小隊長名:"));
    layout.Values(m_pValue, 38);
    m_pTitle = layout.Title(GameString(1486, "募集情報"));
    layout.CommentLines(m_pComment);
    WindowMovable(TRUE);
    LayerSort();
}

// The texts go before the two fonts they were built with.
TCtUiRecruitPop::~TCtUiRecruitPop()
{
    for (GUiText*& p : m_pComment)
        delete p;
    delete m_pTitle;
    for (GUiText*& p : m_pValue)
        delete p;
    for (GUiText*& p : m_pLabel)
        delete p;
    delete m_pBG;
    delete m_pBlackFont;
    delete m_pNormalFont;
}

void TCtUiRecruitPop::ResetUI()
{
    Visible(FALSE, TRUE);
}

void TCtUiRecruitPop::OnUiClose()
{
    Visible(FALSE, TRUE);
    // Closing also sets the cursor type, which ResetUI does not; without a stage or its UI system
    // that step is skipped.
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        if (TCtGameUiSystem* pUi = pStage->GetUISystem())
            pUi->SetCursorType(1);
}

void TCtUiRecruitPop::Visible(BOOL bVisible, BOOL bRecursive)
{
    TCtUiBase::Visible(bVisible, bRecursive);
    // The comment lines are the last controls the constructor creates, so a last line that is set
    // means ShowEntry finds all its texts in place.
    if (bVisible && m_pComment[kCommentLines - 1])
        Refresh();
}

void TCtUiRecruitPop::Refresh()
{
    ShowEntry(m_iIndex);
}

void TCtUiRecruitPop::ShowAt(int iIndex, GUiView* pAnchor, int iLeft, int iTop, int iWidth, int iHeight)
{
    if (GUiSystem::IsDraggingView() || GUiSystem::IsDraggingWindow())
        return;
    const int iScreenWidth = GUiSystem::IsInit() ? GUiSystem::ScreenWidth() : 0;
    int x = iLeft + iWidth;
    int y = GUiSystem::LastMousePosition().Y();
    // With all four board values zero there is no board to avoid: x stays 0, y stays at the
    // pointer and the edge checks are skipped.
    if (iLeft != 0 || iTop != 0 || iWidth != 0 || iHeight != 0)
    {
        GUiPoint anchorAt;
        int iAnchorWidth = 0;
        if (pAnchor)
        {
            anchorAt = pAnchor->GPosition();
            iAnchorWidth = pAnchor->Width();
            const double dBoardCentre = (iLeft + (iLeft + iWidth)) / 2.0;
            const double dAnchorCentre = anchorAt.X() + iAnchorWidth / 2.0;
            // Goes left of the board when the row's centre lies left of the board's and there is
            // room. A board at 400, 300 wide, has its centre at 550; a row centred on 520 gives x
            // = 400 - 262 = 138 instead of 700.
            if (dBoardCentre > dAnchorCentre && iLeft - kWidth > 0)
                x = iLeft - kWidth;
            y = anchorAt.Y();
        }
        // Too far right, so the left side is tried, then the row itself. On a 1024 screen a board
        // from 100 to 900 gives 900 + 262 = 1162, then 100 - 262 = -162; a row at 120, 600 wide,
        // finally gives 120 + 600 + 6 = 726.
        if (x + kWidth >= iScreenWidth)
        {
            x = iLeft - kWidth;
            if (x < 0)
            {
                x = anchorAt.X() + iAnchorWidth + 6;
                // 268 as the window's height, kept as it always stood.
                if (x + kWidth > iScreenWidth)
                    x = anchorAt.X() - kHeight;
            }
        }
    }
    // Visible refreshes from the previous index first. ShowEntry runs last, so the new index
    // decides the texts and whether the window stays up.
    Visible(TRUE, TRUE);
    MoveTo(x, y);
    ShowEntry(iIndex);
}

void TCtUiRecruitPop::ShowEntry(int iIndex)
{
    // Stored before the lookup, so a later Refresh tries the same index even if it holds no entry
    // now.
    m_iIndex = iIndex;
    // All lines are blanked first, since a shorter comment would leave the previous entry's text
    // in the rest.
    for (GUiText* p : m_pComment)
        p->Text(GUtString());
    for (GUiText* p : m_pValue)
    {
        p->Text(GUtString());
        p->Visible(TRUE, TRUE);
    }
    TCtGameStage* pStage = TCtGameStage::GameStage();
    Qm::CGroupSystemCT* pRecruits = pStage ? pStage->GetRecruitGroupSystem() : nullptr;
    const Qm::SGroupRecruit* pEntry = pRecruits ? pRecruits->GetRecruit(iIndex) : nullptr;
    if (!pEntry)
    {
        TCtUiBase::Visible(FALSE, TRUE);
        return;
    }
    m_pValue[0]->Text(pEntry->m_sGroupName);
    m_pValue[1]->Text(pEntry->m_sLeaderName);
    m_pValue[2]->Text(GUtString((std::to_string(pEntry->m_iRank1) + "/" + std::to_string(pEntry->m_iRank2)).c_str()));
    m_pValue[3]->Text(TCtGetJobName(pEntry->m_iJob));
    m_pValue[4]->Text(TCtRecruitSceneName(pEntry->m_iRegion, pEntry->m_iSceneIndex));
    m_pValue[5]->Text(GUtString(pEntry->m_iWantedCount));
    // Another player's text: the last line takes whatever follows the second line feed.
    const GUtString& sComment = pEntry->m_sComment;
    // For "a\nb\nc\nd" the loop puts "a" and "b" in the first two lines with iStart at 2 and then
    // 4, and the last line gets "c\nd". Without a line feed the whole comment goes into the first
    // line.
    int iStart = 0;
    int iLine = 0;
    while (iLine < kCommentLines - 1)
    {
        const int iFeed = sComment.Find('\n', iStart);
        if (iFeed < 0)
            break;
        m_pComment[iLine]->Text(sComment.SubString(iStart, iFeed - iStart, FALSE));
        iStart = iFeed + 1;
        ++iLine;
    }
    m_pComment[iLine]->Text(sComment.SubString(iStart, sComment.Length() - iStart, FALSE));
}
