/*
 * Lists ranked players in three message boards side by side, where one player is one line in each.
 * AddRanking appends to all three with the same row count, and ClearRanking empties them and
 * starts the count again. The rank board is handed to the other two at creation so that they share
 * its scroll bar, which is why it is made first and deleted last. Job and fame titles are looked
 * up here from the numbers passed in.
 */
#include "Brookfen/Ui/Character/TCtUiPKRanking.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Character/TCtUiPKWidgets.h"

namespace
{
// The level of the first fame row whose threshold reaches the points, in table order; 0 when none does.
int FameLevel(int iFame)
{
    if (!g_pCommonData)
        return 0;
    TFmFameTable& table = g_pCommonData->m_FameTable;
    // Relies on the table being in rising order. With thresholds 100, 200 and 300, for instance,
    // 150 points stop at the 200 row, and 301 points find no row and give 0.
    for (GUtTableEntry* p = table.GetFirstEntry(); p; p = table.GetNextEntry())
        if (static_cast<TFmFameTableEntry*>(p)->m_iFamePoint >= iFame)
            return p->m_iEntryID;
    return 0;
}
} // namespace

TCtUiPKRanking::TCtUiPKRanking(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, UI_PK_RANKING_WIDTH, UI_PK_RANKING_HEIGHT, GUtString("uipkbg92"), PKUi::kColorKey,
                TRUE, bVisible, pParent, TRUE),
      m_Fonts{PKUi::Font(GUiColor_White), PKUi::Font(GUiColor_White), PKUi::Font(GUiColor_Yellow)}
{
    SetDragArea(GUiRect(0, 0, UI_PK_RANKING_WIDTH, 20));
    WindowMovable(TRUE);
    m_pBG = PKUi::Background(this, UI_PK_RANKING_WIDTH, UI_PK_RANKING_HEIGHT, "uipkbg02");

    m_pCancel = PKUi::Button(this, 310, 196, 44, 14, "uicmbu03b");
    AddTip(m_pCancel, GameString(240, "cancel"));
    m_pClose = PKUi::Button(this, 334, 2, 16, 16, "uicmcl00");

    const struct
    {
        int x, y, w;
        int iString;
        const char* pDefault;
    } headings[6] = {
        {18, 4, 240, 725, "PK Ranking"}, {16, 24, 32, 726, "Rank"},       {48, 24, 64, 721, "Name"},
        {164, 24, 64, 543, "Career"},    {224, 24, 64, 727, "Fame name"}, {284, 24, 32, 728, "Fame"},
    };
    // Entry 0 is the window title, in black on the title bar; the others are the column headings.
    for (int i = 0; i < 6; ++i)
        m_pHeadings[i] = PKUi::Heading(this, headings[i].x, headings[i].y, headings[i].w, 16,
                                       GameString(headings[i].iString, headings[i].pDefault),
                                       GUiText::ALIGN_LEFT, i == 0 ? PKUi::Font(GUiColor_Black) : m_Fonts[0]);

    m_pRankBoard = PKUi::Board(this, 16, 42, 178, 160, m_Fonts[NORMAL_FONT], 342, 40, 14, 152);
    m_pRankBoard->Create();
    // Takes m_pRankBoard as its last argument and zeros where the rank board has its own scroll
    // bar values.
    m_pCareerBoard = PKUi::Board(this, 164, 40, 160, 146, m_Fonts[NORMAL_FONT], 0, 0, 0, 0, m_pRankBoard);
    m_pCareerBoard->Create();
    m_pFameBoard = PKUi::Board(this, 284, 40, 62, 146, m_Fonts[NORMAL_FONT], 0, 0, 0, 0, m_pRankBoard);
    m_pFameBoard->Create();
    Visible(FALSE, TRUE);
}

TCtUiPKRanking::~TCtUiPKRanking()
{
    // Undoes the constructor's AddTip while the button still exists.
    RemoveTip(m_pCancel);
    // The shared scroll bar belongs to the rank column, which goes last.
    delete m_pFameBoard;
    delete m_pCareerBoard;
    delete m_pRankBoard;
    for (GUiText* p : m_pHeadings)
        delete p;
    delete m_pClose;
    delete m_pCancel;
    delete m_pBG;
}

GUiMessageBoardEx* TCtUiPKRanking::GetColumn(int i) const
{
    return i == 0 ? m_pRankBoard : i == 1 ? m_pCareerBoard : i == 2 ? m_pFameBoard : nullptr;
}

void TCtUiPKRanking::Visible(BOOL bShow, BOOL bRecursive)
{
    TCtUiBase::Visible(bShow, bRecursive);
    // The boards are touched only once all three exist, so the columns appear and vanish together.
    if (m_pRankBoard && m_pCareerBoard && m_pFameBoard)
        for (GUiMessageBoardEx* p : {m_pRankBoard, m_pCareerBoard, m_pFameBoard})
            p->Visible(bShow, TRUE);
}

void TCtUiPKRanking::AddRanking(int iRank, const GUtString& sName, int iCareer, int iFame)
{
    if (!m_pRankBoard || !m_pCareerBoard || !m_pFameBoard)
        return;
    const GUtString sCareer = TCtGetJobName(iCareer);
    // Fame titles start at string 650: level 3 reads string 653, and level 0, also used when no
    // row matches, reads 650.
    const GUtString sTitle = GameString(650 + FameLevel(iFame), "Fame");
    // Built by appending: names and titles from the server or the tables only widen the row.
    GUtString sRank(" ");
    sRank += PKUi::Column(GUtString(iRank), 4);
    sRank += PKUi::Column(sName, 18);
    GUtString sCareerLine = PKUi::Column(sCareer, 9);
    sCareerLine += PKUi::Column(sTitle, 9);
    // All three calls must see the same m_iRankCount, so it is raised only after the last one.
    m_pRankBoard->AddMessage(sRank, 0, m_iRankCount);
    m_pCareerBoard->AddMessage(sCareerLine, 0, m_iRankCount);
    m_pFameBoard->AddMessage(PKUi::Column(GUtString(iFame), 8), 0, m_iRankCount);
    ++m_iRankCount;
}

// Call it before filling in a new ranking, as AddRanking only appends.
void TCtUiPKRanking::ClearRanking()
{
    for (GUiMessageBoardEx* p : {m_pRankBoard, m_pCareerBoard, m_pFameBoard})
        if (p)
            p->Reset();
    m_iRankCount = 0;
}

int TCtUiPKRanking::OnLClick(GUiObject* pChild)
{
    // Both keys do the same. Closing hides the window but keeps the rows until ClearRanking.
    if (pChild == m_pCancel || pChild == m_pClose)
        CloseUi();
    return 1;
}
