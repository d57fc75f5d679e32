/*
 * Fills, sizes and places the window that describes one item, with up to three side windows for
 * the options set in it. ShowItemDoc copies the record into m_HeldItem, works out a position and
 * marks the document; RefreshItemDoc then decides whether a rebuild is due, either because of that
 * mark or because the remaining time reached another minute. _Rebuild empties the boards and
 * writes the lines from the held record, the item row, the skill, limitation and refine tables and
 * the local player. _Layout has to come last, because the height follows from the number of lines
 * written and the position depends on that height. m_iBonusTagCount links the two: the bonus lines
 * raise it and _Layout takes it off the line count.
 */
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiMsgBoardRefined.h"
#include "KLib/UI/GUiNineGridView.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtTimer.h"
#include "Platform/PfCodePage.h"

#include <algorithm>
#include <string>

namespace
{
const GUiColor kLightBlue(0, 150, 255);

const char kYellowSpan[] = "<tag color=yellow>";
const char kSpanEnd[] = "</color>";

GUtString Num(int64_t v)
{
    return GUtString(std::to_string(v).c_str());
}

GUiFont DocFont(const GUiColor& color)
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, color, GUiColor_Red, FALSE, FALSE);
}

// A line no longer than a board is given, cut at a whole character of the code page.
GUtString Cut(const GUtString& s)
{
    const size_t uLength = static_cast<size_t>(s.Length());
    if (uLength <= TCtUiItemDoc::MAX_LINE_BYTES)
        return s;
    const size_t uKeep = Pf::WholeCharacterLength(std::string_view(s.c_str(), uLength),
                                                  TCtUiItemDoc::MAX_LINE_BYTES, Pf::CODEPAGE_SYSTEM);
    // The source text runs on past uKeep, so a temporary string of exactly uKeep bytes supplies
    // the end of the copy.
    return GUtString(std::string(s.c_str(), uKeep).c_str());
}

// A game string used as a format with one whole number.
GUtString FormatInt(int iID, const char* pDefault, int iValue)
{
    return GUtCheckedFormat(GameString(iID, pDefault).c_str(), pDefault, TCtUiItemDoc::MAX_LINE_BYTES, iValue);
}

GUtString FormatText(int iID, const char* pDefault, const GUtString& sValue)
{
    return GUtCheckedFormat(GameString(iID, pDefault).c_str(), pDefault, TCtUiItemDoc::MAX_LINE_BYTES,
                            sValue.c_str());
}

// "1 day0 hour5 minit", or the soon-ending text when no part is written.
GUtString RemainingText(int64_t llRemaining)
{
    // The input is in seconds. 93784 gives d = 1, h = 7384 / 3600 = 2 and m = 184 / 60 = 3, with
    // the last 4 seconds dropped.
    const int64_t d = llRemaining / 86400;
    const int64_t h = llRemaining % 86400 / 3600;
    const int64_t m = llRemaining % 3600 / 60;
    GUtString s;
    bool bAny = false;
    if (d > 0)
    {
        s += FormatInt(1370, "%d day", static_cast<int>(d));
        bAny = true;
    }
    // Once a larger part is written the smaller ones follow even at 0, so exactly one day reads as
    // 1 day, 0 hour, 0 minit. With less than a day left, a zero hour part is left out.
    if (bAny || h > 0)
    {
        s += FormatInt(1371, "%d hour", static_cast<int>(h));
        bAny = true;
    }
    if (bAny || m > 0)
    {
        s += FormatInt(1372, "%d minit", static_cast<int>(m));
        bAny = true;
    }
    // Reached with less than 60 seconds left, where all three parts are 0.
    if (!bAny)
        s += GameString(1373, "It will end soon.");
    return s;
}

// The name of an option kind, and whether the kind is worn in robot form.
GUtString OptionKindName(int iKind, bool& rbRobot)
{
    // Set before the switch so that the caller gets a defined flag on each path, also for a kind
    // that matches nothing and returns an empty name.
    rbRobot = false;
    switch (iKind)
    {
    case 50:
        return GameString(1774, "Weapon");
    case 71:
        return GameString(1775, "Shield");
    case 150:
        rbRobot = true;
        return GameString(1786, "Robot Weapon");
    case 171:
        rbRobot = true;
        return GameString(1787, "Robot Shield");
    case 68:
        rbRobot = true;
        return GameString(1788, "Robot Launcher");
    default:
        break;
    }
    // The ids lie in one run: kind 0 is string 1764 and kind 9 is 1773, directly before the weapon
    // and shield names at 1774 and 1775.
    if (iKind >= 0 && iKind <= 9)
        return GameString(1764 + iKind, "Human Armar");
    // The run goes on after the shield: kind 100 gives 1676 + 100 = 1776 and kind 109 gives 1785,
    // just before the robot weapon at 1786.
    if (iKind >= 100 && iKind <= 109)
    {
        rbRobot = true;
        return GameString(1676 + iKind, "Robot Armar");
    }
    return GUtString();
}

// The result belongs to the table and may be null, so callers test it before use.
TIsItemTableEntry* ItemRow(int iItemNo)
{
    TIsItemTable* pTable = GetItemTable();
    return pTable ? static_cast<TIsItemTableEntry*>(pTable->FindEntry(iItemNo)) : nullptr;
}

// An id of 0 or less stands for an item without a limitation and gives null without a lookup.
// _FillOptionWindows relies on this to tell "no limitation" from "id set but no row".
TIsLimitationItemTableEntry* LimitationRow(int iID)
{
    TIsLimitationItemTable* pTable = iID > 0 ? GetLimitationItemTable() : nullptr;
    return pTable ? static_cast<TIsLimitationItemTableEntry*>(pTable->FindEntry(iID)) : nullptr;
}

// Like LimitationRow, an id of 0 or less means there is no skill, so the 0 that IncludedSkill
// returns for an item without one ends as a null row here.
TFsSkillTable1Entry* SkillRow(int iSkill)
{
    TFsSkillTable1* pTable = iSkill > 0 ? GetSkillTable1() : nullptr;
    return pTable ? static_cast<TFsSkillTable1Entry*>(pTable->FindEntry(iSkill)) : nullptr;
}

// The skill an item includes: the attack skill to use, else the first of the two skills before the
// success ratios that is set.
int IncludedSkill(const TIsItemTableEntry& row)
{
    if (row.m_iUseAttackSkill != 0)
        return row.m_iUseAttackSkill;
    // Gives 0 when none of the three fields is set.
    return row.m_iNAtkSkill != 0 ? row.m_iNAtkSkill : row.m_iDAtkSkill;
}

// The clock that expiry times are compared with, in seconds. GUtGetTime stands in when there is no
// client object.
int64_t ServerTime()
{
    TCtClient* pClient = GetClient();
    return pClient ? pClient->GetServerTime() : GUtGetTime();
}

// Null until the stage, its player system and the own player all exist; RefreshItemDoc then leaves
// the rebuild for a later call.
const TPrPlayer* LocalPlayer()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

// A board's line views stand one above the board, else the frame under the board covers its text.
void LiftLines(GUiMessageBoardEx* pBoard)
{
    for (int i = 0; i < pBoard->VisibleLines(); ++i)
        if (GUiTextEx* pLine = pBoard->LineView(i))
            pLine->SetLayerOffset(pBoard->GetLayerOffset() + 1);
}

bool IsDragging()
{
    return GUiSystem::IsDraggingView() || GUiSystem::IsDraggingWindow();
}

// Categories 1, 2 and 5 take the human labels and limits, 3, 4 and 6 the robot ones. Category 7 is
// in neither group and is tested by itself, since it gets no requirement lines.
bool IsHumanCategory(int iCategory)
{
    return iCategory == 1 || iCategory == 2 || iCategory == 5;
}

bool IsRobotCategory(int iCategory)
{
    return iCategory == 3 || iCategory == 4 || iCategory == 6;
}

// Label of a signed value: the "+" form for 1 and more.
GUtString SignedLabel(int iValue, int iPlus, const char* pPlus, int iOther, const char* pOther)
{
    // A value of 0 takes the other label too, but callers that go on to AddNumberLine drop a zero
    // line anyway.
    return iValue >= 1 ? GameString(iPlus, pPlus) : GameString(iOther, pOther);
}

// The result is a font index: the document board and the option boards both add white, green and
// red first, so 1 is green and 2 is red. Zero counts as red here.
int SignColor(int iValue)
{
    return iValue > 0 ? 1 : 2;
}
} // namespace

TCtUiItemDoc::TCtUiItemDoc(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, int _cornerTL_X,
                           int _cornerTL_Y, int _corner_BR_X, int _corner_BR_Y, const GUtString& sImageSet,
                           GUiView* pParent)
    : TCtUiBase(0, 0, UI_ITEMDOC_WIDTH, UI_ITEMDOC_HEIGHT, GUtString(), colorKey, bUseColorKey, bVisible,
                _cornerTL_X, _cornerTL_Y, _corner_BR_X, _corner_BR_Y, sImageSet, pParent)
{
    SetTopWindowLayer(2);
    CanBeCloseByESC(true);
    // The fonts come before the controls, because _BuildControls hands them to the name board.
    _BuildFonts();
    WindowMovable(TRUE);
    SetOpaque(0.8f);
    SetDragArea(GUiRect(0, 0, 232, 20));
    _BuildControls(colorKey, _cornerTL_X, _cornerTL_Y, _corner_BR_X, _corner_BR_Y);
    Create();
    LayerSort();
    // Hides the window with the children made so far. The option controls that follow hide
    // themselves one by one as they are built.
    Visible(FALSE, TRUE);
    _BuildOptionControls();
}

TCtUiItemDoc::TCtUiItemDoc(GUiView* pParent)
    : TCtUiItemDoc(GUiColor_Purple, TRUE, TRUE, 50, 70, 212, 350, GUtString("UIItemDoc"), pParent)
{
}

TCtUiItemDoc::~TCtUiItemDoc()
{
    // Emptied from the back so that the entries added last go first. Children such as an option
    // board are made after the window they stand on, and the order in which a vector destroys its
    // own elements is not fixed by the standard.
    while (!m_vOwned.empty())
        m_vOwned.pop_back();
}

void TCtUiItemDoc::_BuildFonts()
{
    for (int i = 0; i < 4; ++i)
    {
        // The fallback colours when there is no common data: white for index 0 and red for 1 to 3.
        // Otherwise GetItemNameColor is handed all three parts to fill in.
        int r = i == 0 ? 255 : 255, g = i == 0 ? 255 : 0, b = i == 0 ? 255 : 0;
        if (g_pCommonData)
            g_pCommonData->GetItemNameColor(i, r, g, b, 1);
        m_apNameFont[i] = std::make_unique<GUiFont>(DocFont(GUiColor(r, g, b)));
    }
}

void TCtUiItemDoc::_BuildControls(const GUiColor& colorKey, int iTLX, int iTLY, int iBRX, int iBRY)
{
    const int L = Layer();
    // Gives a view the colour key of the window and a layer counted from the window's own: the
    // background at 1, boards and icons at 2, and texts and the skill frame that must lie over
    // them at 3.
    auto keyed = [&](GUiView* p, int iLayer) {
        p->BackgroundColor(colorKey);
        p->SetImageColorKey(colorKey, TRUE);
        p->SetLayerOffset(L + iLayer);
    };
    m_pBackground = _Own(new GUiNineGridView(0, 0, UI_ITEMDOC_WIDTH, UI_ITEMDOC_HEIGHT, this, iTLX, iTLY, iBRX,
                                             iBRY, "uiitbg90"));
    keyed(m_pBackground, 1);
    m_pBackground->SetAllLayerOffset(L + 1);
    m_pBackground->Create();

    m_pTitle = _Own(new GUiText(20, 3, 100, 16, this, GameString(255, "Item Document"), GUiText::ALIGN_LEFT,
                                DocFont(GUiColor_Black), FALSE));
    keyed(m_pTitle, 3);
    m_pTitle->Create();

    m_pCloseButton = _Own(new GUiTouch(UI_ITEMDOC_WIDTH - 28, 2, 16, 16, this));
    m_pCloseButton->SetImage("UICtrl00");
    keyed(m_pCloseButton, 2);
    m_pCloseButton->SetImageSequence(0, 0, 0, 0.0f);
    m_pCloseButton->SetImageSequence(2, 0, 1, 0.0f);
    m_pCloseButton->SetImageSequence(3, 0, 1, 0.0f);
    m_pCloseButton->SetImageSequence(4, 0, 2, 0.0f);
    m_pCloseButton->Create();

    m_pNameBoard = _Own(new GUiMessageBoardEx(15, 21, 230, 65, LINE_HEIGHT, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, this));
    // The order of AddFont is the colour index used later, so these must come first: the name rank
    // is passed directly as the index.
    for (const auto& pFont : m_apNameFont)
        m_pNameBoard->AddFont(*pFont);
    // These follow the four name fonts and so become indexes 4, 5 and 6, which _Rebuild uses for
    // the quest, avatar and binding lines.
    for (const GUiColor& c : {kLightBlue, GUiColor_Yellow, GUiColor_Purple})
        m_pNameBoard->AddFont(DocFont(c));
    m_pNameBoard->LockBoardAtEnd(FALSE);
    keyed(m_pNameBoard, 2);
    LiftLines(m_pNameBoard);
    m_pNameBoard->Create();

    m_pSkillIcon = _Own(new GUiView(15, 87, 28, 28, this));
    keyed(m_pSkillIcon, 2);
    m_pSkillIcon->Create();
    m_pSkillFrame = _Own(new GUiView(15, 87, 30, 30, this));
    m_pSkillFrame->SetImage("uiitbt90");
    keyed(m_pSkillFrame, 3);
    m_pSkillFrame->Create();

    m_pSkillBoard = _Own(new GUiMessageBoardEx(46, 87, 170, 53, LINE_HEIGHT, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, this));
    m_pSkillBoard->AddFont(DocFont(GUiColor_White));
    m_pSkillBoard->LockBoardAtEnd(FALSE);
    keyed(m_pSkillBoard, 2);
    LiftLines(m_pSkillBoard);
    m_pSkillBoard->Create();

    // The y of 67 is only a start value; each rebuild moves the board to 72 without a skill or to
    // 158 below the skill area.
    m_pDocBoard = _Own(new GUiMessageBoardRefined(15, 67, 216, 529, LINE_HEIGHT, GUiMessageBoardEx::MSG_BEGIN_AT_TOP,
                                                  529 / LINE_HEIGHT + 2, this));
    // Index 0 is white, 1 green, 2 red and 3 yellow. The line methods pass these numbers, so the
    // order may not change without them.
    for (const GUiColor& c : {GUiColor_White, GUiColor_Green, GUiColor_Red, GUiColor_Yellow})
        m_pDocBoard->AddFont(DocFont(c));
    m_pDocBoard->MaxMessageSize(198);
    m_pDocBoard->LockBoardAtEnd(FALSE);
    keyed(m_pDocBoard, 2);
    LiftLines(m_pDocBoard);
    m_pDocBoard->Create();

    m_pSkillCaption = _Own(new GUiText(15, 71, 230, 14, this, GUtString(), GUiText::ALIGN_LEFT, DocFont(GUiColor_White), FALSE));
    keyed(m_pSkillCaption, 3);
    m_pSkillCaption->Create();
}

void TCtUiItemDoc::_BuildOptionControls()
{
    const int L = Layer();
    // Builds a view that is hidden from the start, so an optional part appears only when a rebuild
    // turns it on. The colour key is fixed to purple here and does not come from the constructor's
    // argument.
    auto view = [&](int x, int y, int w, int h, GUiView* pParent, const char* pImage, int iLayer) {
        auto* p = _Own(new GUiView(x, y, w, h, pParent));
        if (pImage)
            p->SetImage(pImage);
        p->BackgroundColor(GUiColor_Purple);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(L + iLayer);
        p->Create();
        p->Visible(FALSE, TRUE);
        return p;
    };
    // The range of 0 to 100 fits the percentage that GetExpPercent supplies. The foreground lies
    // one layer above the bar so that the filled part is not covered.
    auto bar = [&](GUiView* pParent) {
        auto* p = _Own(new GUiBar(0, 0, OPTION_EXP_GAUGE_WIDTH, OPTION_EXP_GAUGE_HEIGHT, pParent));
        p->SetFgImage("gauge06", 0);
        p->SetFgImageColorKey(GUiColor_Purple, TRUE);
        p->MinValue(0);
        p->MaxValue(100);
        p->CurValue(0);
        p->SetLayerOffset(L + 2);
        if (p->Foreground())
            p->Foreground()->SetLayerOffset(L + 3);
        p->Create();
        p->Visible(FALSE, TRUE);
        return p;
    };
    m_pExpBarBG = view(10, 40, OPTION_EXP_GAUGE_WIDTH, OPTION_EXP_GAUGE_HEIGHT, this, "gauge05", 2);
    m_pExpBar = bar(m_pExpBarBG);
    // The marks are 14 wide and 15 apart, so they start at x 141, 156, 171 and so on.
    for (int i = 0; i < MARK_COUNT; ++i)
        m_apMark[i] = view(141 + 15 * i, 45, 14, 14, this, nullptr, 2);
    for (int i = 0; i < OPTION_WINDOW_COUNT; ++i)
    {
        // The windows are children of the document and start at minus their own width, which puts
        // them against its left edge. Their y and height here are provisional; _FillOptionWindows
        // stacks them by content and _Layout picks the side.
        GUiView* pWindow = view(-OPTION_WINDOW_WIDTH, (OPTION_WINDOW_HEIGHT + 5) * i, OPTION_WINDOW_WIDTH,
                                OPTION_WINDOW_HEIGHT, this, "uilyric03", 2);
        pWindow->SetOpaque(0.8f);
        m_pOptionWindow[i] = pWindow;
        auto* pBoard = _Own(new GUiMessageBoardEx(15, 12, 194, 300, LINE_HEIGHT, GUiMessageBoardEx::MSG_BEGIN_AT_TOP,
                                                  pWindow));
        // Same first three colours as the document board, so one colour number works for both in
        // _AddLineTo.
        for (const GUiColor& c : {GUiColor_White, GUiColor_Green, GUiColor_Red})
            pBoard->AddFont(DocFont(c));
        pBoard->LockBoardAtEnd(FALSE);
        pBoard->BackgroundColor(GUiColor_Purple);
        pBoard->SetImageColorKey(GUiColor_Purple, TRUE);
        pBoard->SetLayerOffset(L + 2);
        LiftLines(pBoard);
        pBoard->Create();
        pBoard->Visible(FALSE, TRUE);
        m_pOptionBoard[i] = pBoard;
        m_pOptionSkillIcon[i] = view(OPTION_SKILL_ICON_POS_X, OPTION_SKILL_ICON_POS_Y, 28, 28, pWindow, nullptr, 2);
        m_pOptionExpBarBG[i] =
            view(10, 0, OPTION_EXP_GAUGE_WIDTH, OPTION_EXP_GAUGE_HEIGHT, pWindow, "gauge05", 2);
        m_pOptionExpBar[i] = bar(m_pOptionExpBarBG[i]);
        // Placed at 0, 0 because their row depends on the height of the window, which
        // _FillOptionWindows works out per option.
        for (int j = 0; j < MARK_COUNT; ++j)
            m_apOptionMark[i][j] = view(0, 0, 14, 14, pWindow, nullptr, 3);
        m_pOptionCashBorder[i] = view(0, 0, 28, 28, pWindow, "uiitemcashborder", 4);
    }
}

// Showing the window turns on its children as well, so this must run after that call and before
// the content is written. It also empties the option boards, which ClearDoc does not touch.
void TCtUiItemDoc::_HideOptionalParts()
{
    for (int i = 0; i < OPTION_WINDOW_COUNT; ++i)
    {
        m_pOptionBoard[i]->Reset();
        for (GUiView* p : {m_pOptionWindow[i], m_pOptionSkillIcon[i], m_pOptionExpBarBG[i],
                           static_cast<GUiView*>(m_pOptionExpBar[i]), m_pOptionCashBorder[i]})
            p->Visible(FALSE, TRUE);
        for (GUiView* p : m_apOptionMark[i])
            p->Visible(FALSE, TRUE);
    }
    for (GUiView* p : m_apMark)
        p->Visible(FALSE, TRUE);
    m_pExpBarBG->Visible(FALSE, TRUE);
    m_pExpBar->Visible(FALSE, TRUE);
}

void TCtUiItemDoc::ShowItemDoc(const TIsItemRecord& record, int iItemNo, int iItemID, GUiView* pAnchor,
                               GUiRect rect, int iOwner, int iToggle, int iClose)
{
    // While something is dragged no document opens, and the one shown before keeps its item.
    if (IsDragging())
        return;
    // A second request for the same item closes the document. Clearing both ids makes the request
    // after that open it again.
    if (iToggle && iItemNo == m_iItemNo && iItemID == m_iItemID)
    {
        m_iItemNo = 0;
        m_iItemID = 0;
        Visible(FALSE, TRUE);
        return;
    }
    m_iItemNo = iItemNo;
    m_iItemID = iItemID;
    // A copy is held, so later rebuilds do not depend on the caller's record staying alive. The
    // two ids passed in win over those in the record.
    m_HeldItem = record;
    m_HeldItem.m_iUniqueID = iItemID;
    m_HeldItem.m_iItemNo = iItemNo;
    // The mark forces the next refresh through, whatever the countdown says. The countdown state
    // is reset along with it, so the former item's time cannot hold back the new one.
    m_bMarked = TRUE;
    m_bCountdown = FALSE;
    m_llLastRemaining = 0;

    // A rectangle of all zeros means that the caller gives no place: the window then stays where
    // it is and _Layout skips the move.
    m_bPlaced = rect.X() != 0 || rect.Y() != 0 || rect.Width() != 0 || rect.Height() != 0;
    if (m_bPlaced)
    {
        m_iLeft = rect.X();
        m_iRight = m_iLeft + rect.Width();
        // The first choice is directly right of the rectangle, at the height of the mouse unless
        // an anchor gives a better y.
        m_iX = m_iRight;
        m_iY = GUiSystem::LastMousePosition().Y();
        int ax = 0, aw = 0;
        if (pAnchor)
        {
            const GUiPoint a = pAnchor->GPosition();
            ax = a.X();
            aw = pAnchor->Width();
            // An anchor whose centre lies left of the rectangle's centre sends the window to the
            // left side. With a rectangle from 500 to 694 the centre is 597; an icon at 520 of
            // width 28 has its centre at 534, and 500 - 466 is above 0, so the window ends at x
            // 500.
            if ((double)aw * 0.5 + ax < (double)(m_iLeft + m_iRight) * 0.5 && m_iLeft - 466 > 0)
                m_iX = m_iLeft - UI_ITEMDOC_WIDTH;
            m_iY = a.Y();
        }
        // Too far right for the screen: the left side of the rectangle is tried, and only if that
        // starts below 0 is the rectangle given up as the thing to stand beside.
        if (m_iX + UI_ITEMDOC_WIDTH >= g_iResolutionX)
        {
            m_iX = m_iLeft - UI_ITEMDOC_WIDTH;
            if (m_iX < 0)
            {
                if (pAnchor)
                {
                    // Neither side of the rectangle has room, so the window stands beside the
                    // anchor itself and may cover the rest of the rectangle: 6 to its right, or,
                    // if that leaves the screen, 268 to the left of it.
                    m_iLeft = ax;
                    m_iRight = ax + aw;
                    m_iX = m_iRight + 6;
                    if (m_iX + UI_ITEMDOC_WIDTH > g_iResolutionX)
                        m_iX = m_iLeft - 268;
                }
                else
                {
                    // Nothing to stand beside: the left edge of the screen.
                    m_iX = 0;
                }
            }
        }
    }

    // The recursive call shows all children, so the optional parts and the close button are hidden
    // after it and not before.
    Visible(TRUE, TRUE);
    m_iOwnerId = iOwner;
    _HideOptionalParts();
    if (!iClose)
        m_pCloseButton->Visible(FALSE, TRUE);
    RefreshItemDoc();
}

// Describes a kind of item rather than one somebody holds. The id of 0 carries that meaning
// through the rebuild: level 1, full durability, the table's slot count and no expiry line. It
// neither toggles nor shows a close button.
void TCtUiItemDoc::ShowItemTip(int iItemNo, GUiObject* pAnchor, const GUiRect& rect, int iOwner)
{
    TIsItemRecord record;
    record.m_iItemNo = iItemNo;
    // The cast gives null for an anchor that is null or not a view, and ShowItemDoc then places
    // the window by the rectangle and the mouse alone.
    ShowItemDoc(record, iItemNo, 0, dynamic_cast<GUiView*>(pAnchor), rect, iOwner, 0, 0);
}

int TCtUiItemDoc::IsShowing(int iItemID, int iItemNo) const
{
    return m_iItemID == iItemID && m_iItemNo == iItemNo ? 1 : 0;
}

// Returns 1 only when the document was written anew. A hidden document is left alone unless
// ShowItemDoc has just marked it.
int TCtUiItemDoc::RefreshItemDoc()
{
    if (!m_bMarked && !IsVisible())
        return 0;
    if (IsDragging())
        return 0;
    const TPrPlayer* pMe = LocalPlayer();
    const TIsItemTableEntry* pRow = ItemRow(m_HeldItem.m_iItemNo);
    // Leaving here keeps m_bMarked set, so a document asked for before the player or the item row
    // is available is built by a later refresh.
    if (!pMe || !pRow)
        return 0;
    const int64_t llNow = ServerTime();
    // Held at 0 for an item that has ended and for one without an expiry time, so both count as
    // "nothing left to count down".
    const int64_t llRemaining = m_HeldItem.m_llExpireTime > llNow ? m_HeldItem.m_llExpireTime - llNow : 0;
    // Without the mark only a new minute leads to a rebuild. From 125 to 121 seconds left the
    // minute stays 2 and nothing happens; at 119 it becomes 1 and the text is written again.
    if (!m_bMarked)
    {
        // The step to 0 goes through too, so an ended item says so.
        if (m_bCountdown && llRemaining > 0 && m_llLastRemaining / 60 == llRemaining / 60)
            return 0;
        if (!m_bCountdown && llRemaining == 0)
            return 0;
    }
    // The mark is cleared only now that a rebuild is certain, and the time is stored for the next
    // comparison.
    m_bMarked = FALSE;
    m_bCountdown = llRemaining > 0;
    m_llLastRemaining = llRemaining;
    return _Rebuild(*pMe, *pRow, llNow) ? 1 : 0;
}

bool TCtUiItemDoc::_Rebuild(const TPrPlayer& me, const TIsItemTableEntry& row, int64_t llNow)
{
    const TIsItemRecord& held = m_HeldItem;
    const TIsLimitationItemTableEntry* pLimit = LimitationRow(row.m_iLimitationID);
    bool bValueExpiry = pLimit && pLimit->m_bExpireEffect;
    const bool bSkillEnds = pLimit && pLimit->m_bFlag1;
    // An expiry time of 0 also makes this true, so it does not by itself say that the item had a
    // time limit. The tests below combine it with the limitation's flags or with other conditions.
    const bool bExpired = held.m_llExpireTime <= llNow;
    const int iCategory = GetPartCategory(row.m_iPart);
    TIsItemExtInfo* pExt = GetItemExtInfo();

    const int iSkill = IncludedSkill(row);
    GUtString sSkillLabel = GameString(1348, "Include Skill: ");
    if (row.m_iUseAttackSkill != 0)
        sSkillLabel = row.m_iPart == 250 ? GameString(1903, "Include Skill: ") : GameString(814, "Include Skill: ");
    // Items of category 7 show a skill only for parts 240 and 250; all other categories may show
    // one.
    const bool bSkillKind = iCategory != 7 || row.m_iPart == 240 || row.m_iPart == 250;
    const TFsSkillTable1Entry* pSkill = bSkillKind ? SkillRow(iSkill) : nullptr;
    m_iIncludedSkillID = iSkill;

    // Every rebuild starts without option lines, else each minute would add them again.
    _HideOptionalParts();
    ClearDoc();

    // The extended record supplies the display name, the name rank and the attribute values. It is
    // made from the held copy and lives only for this rebuild.
    TIsItemRecordEx item(held);
    int iDurability = 0, iUses = 0, iCount = 0;
    if (held.m_iUniqueID != 0)
    {
        GUtString sName;
        item.GetDisplayName(sName);
        // A maker name comes from the server: it may not restyle the board.
        sName = m_pDocBoard->RemoveColorTags(sName);
        // Appends the level and the highest level, as in 3/10 for level 3 of 10.
        if (held.m_iOptionLv > 0 && pExt)
            sName += GUtString(" ") + Num(held.m_iOptionLv) + "/" +
                     Num(pExt->GetMaxOptionLevel(held.m_iItemNo, held.m_iOptionLv, held.m_iLimitBreakCount));
        // The rank is used as a font index, so it is held within the seven fonts of the name
        // board. Without the extended item data the name takes index 0.
        const int iRank = pExt ? std::clamp(item.GetNameRank(), 0, 6) : 0;
        m_pNameBoard->AddMessage(Cut(sName), iRank, -1);
        iDurability = held.m_iEnduring;
        iUses = held.m_iUsableCount;
        iCount = held.m_iCount;
    }
    else
    {
        m_pNameBoard->AddMessage(Cut(row.m_sName), 0, -1);
    }

    // Only the first case that fits is shown: a quest item that is also bound says "Quest Item"
    // and nothing of the binding.
    if (row.IsQuestItem())
        m_pNameBoard->AddMessage(GameString(1194, "Quest Item"), 4, -1);
    else if (row.IsAvatarItem())
        m_pNameBoard->AddMessage(GameString(1308, "Avatar"), 5, -1);
    else if (row.m_iBinding)
        m_pNameBoard->AddMessage(GameString(1196, "Binding Item"), 6, -1);
    else if (held.m_iOptionLv > 0 && pExt && pExt->GetLimitBreakStageCount(held.m_iItemNo) == 0)
    {
        // The empty line and the 26 spaces move the note down and to the right, away from the
        // item's name. It appears for an item with an option level whose kind has no limit break
        // stages.
        m_pNameBoard->AddMessage(GUtString(), -1, -1);
        m_pNameBoard->AddMessage(GUtString(std::string(26, ' ').c_str()) + GameString(1848, "限界突破:不可"), 2,
                                 -1);
    }

    bool bSkillShown = false;
    // Without a skill, or when the limitation ends the skill and the time is over, the document
    // board moves up into the skill area. With one it starts at 158, below the icon and the skill
    // board, which reaches from 87 to 140.
    if (!pSkill || (bSkillEnds && bExpired))
    {
        m_pDocBoard->MoveTo(m_pDocBoard->LX(), 72);
    }
    else
    {
        m_pSkillCaption->Text(sSkillLabel + pSkill->m_sName);
        m_pSkillIcon->SetImage(pSkill->m_sIconImage);
        m_pSkillBoard->AddMessage(Cut(pSkill->m_sDescription), -1, -1);
        m_pSkillFrame->Visible(TRUE, TRUE);
        m_pDocBoard->MoveTo(m_pDocBoard->LX(), 158);
        bSkillShown = true;
    }

    bool bSection = false;
    if (iCategory != 7)
    {
        _AddRequirementLines(me, row, iCategory);
        bSection = true;
    }
    // Writes an empty line only if a section was written since the last call, so sections that add
    // nothing do not leave a double gap. The sections report themselves through bSection; the
    // distance and size lines alone do not set it.
    auto separator = [&]() {
        if (bSection)
            AddLine(GUtString(), 0);
        bSection = false;
    };
    separator();
    _AddFactLines(row, iCategory, iDurability, bSection);
    separator();
    if (iCategory == 7)
    {
        // Part 250 counts its remaining uses in the durability field, so that value is set against
        // the table's highest durability and not against the usability.
        if (row.m_iPart == 250)
            AddLine(GameString(869, "left use times: ") + Num(iDurability) + " / " + Num(row.m_iMaxEnduring), 0);
        else if (iUses != 0)
            AddLine(GameString(869, "left use times: ") + Num(iUses) + " / " + Num(row.m_iMaxUsability), 0);
        if (iCount != 0)
            AddLine(GameString(870, "Stack: ") + Num(iCount), 0);
        bSection = true;
    }
    separator();

    bool bRobot = false;
    if (row.m_iPart == 240)
    {
        // The block reports whether the option is for the robot form, which switches the labels of
        // the attribute lines written further down.
        bRobot = _AddOptionItemBlock(me, row, bExpired);
        // For part 240 the expiry counts even if the limitation row does not say so. The value
        // block is skipped for this part anyway, so the effect is on the test before the option
        // windows.
        bValueExpiry = true;
    }
    // Reset before the first line that can carry a bonus, since _Layout reads the sum of this
    // rebuild only.
    m_iBonusTagCount = 0;
    bool bParamsDone = false;
    if (row.m_iPart != 240 && !(bValueExpiry && bExpired))
    {
        _AddValueBlock(item, row, iCategory, bRobot);
        bParamsDone = row.IsAvatarItem();
    }
    // The table values have been written already or are left out on purpose, so the last argument
    // suppresses them and only bonuses appear. An avatar item wrote values and bonuses together
    // inside _AddValueBlock and must not list them twice.
    if (!bParamsDone)
        AddParamLines(&item, bRobot, 1);

    const bool bSlots = iCategory != 7 && held.m_iOptionCount > 0;
    const bool bRandom = held.m_RandValue.iPrefixNo > 0 || held.m_RandValue.iPostfixNo > 0;
    if (!pExt)
        return false;
    // A described kind of item, with id 0, always passes so that its empty slots can be shown. A
    // held item needs slots or random values, and its values must not have ended.
    if ((bSlots || bRandom || held.m_iUniqueID == 0) && !(held.m_iUniqueID != 0 && bValueExpiry && bExpired))
    {
        _FillOptionWindows(me, row, llNow);
        _AddRandomValueLines(iCategory);
    }

    const auto* pNote = g_pCommonData
                            ? static_cast<TCtItemNoteTableEntry*>(g_pCommonData->m_ItemNoteTable.FindEntry(held.m_iItemNo))
                            : nullptr;
    if (pNote && !pNote->m_sNote.IsEmpty())
    {
        AddLine(GUtString(), 0);
        AddLine(pNote->m_sNote, 0);
    }
    // Only a held item has a time of its own. One with a limitation row gets the line even when
    // its expiry time is 0.
    if (held.m_iUniqueID != 0 && (pLimit || held.m_llExpireTime > 0))
    {
        AddLine(GUtString(), 0);
        GUtString s = GameString(1368, "expiration date:");
        if (bExpired)
            s += GameString(1369, "It has already ended.");
        else
            s += RemainingText(held.m_llExpireTime - llNow);
        AddLine(s, 2);
    }
    AddLine(GUtString(), 0);
    _Layout(bSkillShown);
    return true;
}

// Writes who may use the item. Lines the player does not meet take colour 2, red, and the others
// colour 0, white.
void TCtUiItemDoc::_AddRequirementLines(const TPrPlayer& me, const TIsItemTableEntry& row, int iCategory)
{
    const bool bRobotItem = IsRobotCategory(iCategory);
    if (IsHumanCategory(iCategory) || bRobotItem)
    {
        // A robot item is measured against attribute 11 of the player, a human one against basic
        // attribute 0. A limit of 0 writes no line, because AddNumberLine drops zeros.
        const int iLevel = bRobotItem ? me.GetAttr(11) : me.GetBasicAttr(0);
        const GUtString sLabel =
            bRobotItem ? GameString(1257, "Robot LV limit: ") : GameString(864, "LV limit: ");
        AddNumberLine(sLabel, row.m_iUseLV, iLevel < row.m_iUseLV ? 2 : 0);
    }
    // The name of the fame level follows from the number: level 3 is string 653. Level 0 means no
    // limit and no line.
    if (row.m_iFame)
        AddLine(GameString(705, "FameLv limit: ") + GameString(650 + row.m_iFame, ""),
                me.GetFame() < row.m_iFame ? 2 : 0);
    // The table counts from 1 and the player from 0, so a player value of 0 meets a row value of
    // 1. Row value 0 is open to both and does not use this colour.
    const int iSexColor = row.m_iSex == me.GetSex() + 1 ? 0 : 2;
    switch (row.m_iSex)
    {
    case 0:
        AddLine(GameString(865, "Sex limit: ") + GameString(866, "No limit"), 0);
        break;
    case 1:
        AddLine(GameString(865, "Sex limit: ") + GameString(867, "woman"), iSexColor);
        break;
    case 2:
        AddLine(GameString(865, "Sex limit: ") + GameString(868, "man"), iSexColor);
        break;
    default:
        break;
    }
    // The number of allowed entries picks the form of the line: all of them give one short text,
    // some give a list of names, and none gives no line.
    int n = 0;
    for (BYTE b : row.m_baUseLimit)
        n += b ? 1 : 0;
    const GUtString sLabel = bRobotItem ? GameString(1742, "Form limit: ") : GameString(315, "Job limit: ");
    if (n == IS_USE_LIMIT_NUM)
    {
        AddLine(sLabel + (bRobotItem ? GameString(1741, "All Form") : GameString(316, "All Job")), 0);
    }
    else if (n > 0)
    {
        GUtString sList;
        if (bRobotItem)
        {
            TRobotFormTable* pForms = GetRobotFormTable();
            // Form names are looked up from 1 on, and the last index is held within both the form
            // table and the use limit array, whichever is shorter.
            const int iLast = std::min(pForms ? pForms->Size() : 0, IS_USE_LIMIT_NUM - 1);
            for (int f = 1; f <= iLast; ++f)
                if (row.m_baUseLimit[f])
                    if (TRobotFormEntry* pForm = GetRobotFormEntry(f))
                        sList += pForm->m_sName + " ";
        }
        else
        {
            for (int j = 0; j < IS_USE_LIMIT_NUM; ++j)
                if (row.m_baUseLimit[j])
                    sList += TCtGetJobName(j) + " ";
        }
        const int iOwn = bRobotItem ? me.GetFormType() : me.GetAttr(1);
        // The job or form number comes from the player, so it is checked against the array before
        // it is used as an index.
        const bool bMet = iOwn >= 0 && iOwn < IS_USE_LIMIT_NUM && row.m_baUseLimit[iOwn];
        AddLine(Cut(sLabel + sList), bMet ? 0 : 2);
    }
}

void TCtUiItemDoc::_AddFactLines(const TIsItemTableEntry& row, int iCategory, int iDurability, bool& rbSection)
{
    const int iPart = row.m_iPart;
    if (iCategory == 1 || iCategory == 3)
    {
        AddTextLine(GameString(815, "Weapon Type: "), GetWeaponTypeName(iCategory, iPart), 0);
        rbSection = true;
    }
    if (iCategory != 7)
    {
        // The part name ids follow from the part number: part 3 gives 1984, part 104 gives 2017 +
        // 4 = 2021. Parts outside the listed ranges keep 0 and get no line.
        int iPartName = 0;
        if (iPart <= 9)
            iPartName = 1981 + iPart;
        else if (iPart == 71)
            iPartName = 2008;
        else if (iPart >= 100 && iPart <= 109)
            iPartName = 2017 + iPart - 100;
        else if (iPart == 171)
            iPartName = 2041;
        if (iPartName)
        {
            AddLine(GameString(1980, "Weapon Parts: ") + GameString(iPartName, ""), 0);
            rbSection = true;
        }
        AddNumberLine(GameString(816, "Equipment LV: "), row.m_iItemLV, 0);
        rbSection = true;
        if (iCategory == 1 || iCategory == 3 || (iPart >= 81 && iPart <= 88))
            AddLine(GameString(1689, "atkelm: ") + GameString(806 + row.mItemElm, ""), 0);
        if (row.m_iElm >= 1 && row.m_iElm <= 7)
            AddLine(GameString(817, "Attribute: ") + GameString(806 + row.m_iElm, ""), 0);
        // Categories 5 and 6 get no durability line. For the others a held item reads as current /
        // highest, while a described kind shows the highest value only.
        if (iCategory != 5 && iCategory != 6)
        {
            GUtString s = GameString(818, "Enduring: ");
            if (!row.HasEnduring())
                s += GameString(679, "Unpossible broken");
            else if (m_HeldItem.m_iUniqueID != 0)
                s += Num(iDurability) + " / " + Num(row.m_iMaxEnduring);
            else
                s += Num(row.m_iMaxEnduring);
            AddLine(s, 0);
        }
    }
    if (row.m_iDistance != 0)
        AddLine(GameString(863, "Attack distance: ") + Num(row.m_iDistance), 0);
    AddLine(GameString(871, "long: ") + Num(row.m_iHsY) + GameString(872, "width: ") + Num(row.m_iHsX) +
                GameString(873, "height: ") + Num(row.m_iHsZ),
            0);
}

bool TCtUiItemDoc::_AddOptionItemBlock(const TPrPlayer& me, const TIsItemTableEntry& row, bool bExpired)
{
    const TIsItemRecord& held = m_HeldItem;
    TIsItemExtInfo* pExt = GetItemExtInfo();
    const int iItemNo = held.m_iItemNo;
    // A described kind has no level or durability of its own, so it is shown as new: level 1 and
    // the table's full durability.
    const int iLevel = held.m_iUniqueID != 0 ? held.m_iOptionLv : 1;
    const int iBase = held.m_iUniqueID != 0 ? held.m_iEnduring : row.m_iMaxEnduring;
    AddDocLine(m_pDocBoard, FormatInt(1832, "", iBase), 0, -1);
    const int iRank = pExt ? pExt->GetOptionRank(iItemNo) : 1;
    // The rank names follow the label in the string table: rank 1 is string 1797.
    AddDocLine(m_pDocBoard, GameString(1796, "OptionRank:") + GameString(1796 + iRank, "Rank"), 0, -1);
    bool bRobot = false;
    const GUtString sKind = OptionKindName(pExt ? pExt->GetOptionKind(iItemNo) : -1, bRobot);
    AddDocLine(m_pDocBoard, GameString(1763, "Fit Part") + sKind, 0, -1);
    const GUtString sJob = pExt ? pExt->GetOptionText(iItemNo) : GUtString();
    if (!sJob.IsEmpty())
    {
        // pExt needs no test here, because the text can only be filled when it was there.
        const bool bUsable = pExt->IsOptionUsable(iItemNo, me.GetAttr(1), me.GetFormType());
        AddDocLine(m_pDocBoard, Cut(GameString(1922, "Job") + sJob), bUsable ? 0 : 2, -1);
    }
    m_pExpBarBG->Visible(TRUE, TRUE);
    if (pExt)
    {
        _ShowMarks(m_apMark, held.m_iLimitBreakCount, pExt->GetLimitBreakStageCount(iItemNo));
        m_pExpBar->CurValue(pExt->GetExpPercent(iItemNo, iLevel, held.m_iOptionExp, held.m_iLimitBreakCount));
    }
    if (row.mItemElm != 0)
        AddDocLine(m_pDocBoard, FormatText(1750, "", GameString(806 + row.mItemElm, "")), 1, -1);
    // The growth and rate lines are left out only for a held item with a limitation whose time is
    // over. A described kind and an item without a limitation show them regardless of bExpired.
    if (held.m_iUniqueID == 0 || row.m_iLimitationID <= 0 || !bExpired)
    {
        _AddGrowthLines(-1, iItemNo, iLevel, row, bRobot);
        _AddRateLines(-1, iItemNo, iLevel);
    }
    return bRobot;
}

void TCtUiItemDoc::_ShowMarks(GUiView* const* apMarks, int iBreaks, int iSteps)
{
    // Five marks: counts from the wire or a table beyond that are cut.
    const int b = std::clamp(iBreaks, 0, static_cast<int>(MARK_COUNT));
    const int s = std::clamp(iSteps, 0, static_cast<int>(MARK_COUNT));
    // With 2 breaks and 4 steps four marks appear, the first two with the reached image. Marks
    // beyond that are not touched, which is why the optional parts must have been hidden before.
    for (int i = 0; i < std::max(b, s); ++i)
    {
        apMarks[i]->SetImage(i < b ? "proficiency02" : "proficiency00");
        apMarks[i]->Visible(TRUE, TRUE);
    }
}

// A negative option number means the document board; 0 and above is an option window. This lets
// the growth and rate lines be written by the same code for both.
void TCtUiItemDoc::_AddLineTo(int iOption, const GUtString& sText, int iColor)
{
    if (iOption < 0)
        AddLine(sText, iColor);
    else
        AddOptionBoardLine(sText, iOption, iColor);
}

// Returns the number of lines written, because _FillOptionWindows adds it to its line count to
// find the height of the window.
int TCtUiItemDoc::_AddGrowthLines(int iOption, int iItemNo, int iLevel, const TIsItemTableEntry& row, bool bRobot)
{
    TIsItemExtInfo* pExt = GetItemExtInfo();
    if (!pExt)
        return 0;
    int iLines = 0;
    auto emit = [&](const GUtString& s, int iColor) {
        _AddLineTo(iOption, s, iColor);
        ++iLines;
    };
    // One line of the list: the growth column, the string for 1 and more, the string for other
    // values, and whether that string is a format that takes the number in its middle or a label
    // that the number is added to.
    struct Row
    {
        int iValue;
        int iPlus;
        int iOther;
        const char* pDefault;
        bool bFormat;
    };
    const Row rows[] = {
        {row.m_iSTR, 820, 821, "Str", false},
        {row.m_iVIT, 822, 823, "Vit", false},
        {row.m_iAGI, 824, 825, "Agi", false},
        {row.m_iDEX, 826, 827, "Dex", false},
        {row.m_iINT, 828, 829, "Int", false},
        {row.m_iWIS, 830, 831, "Wis", false},
        {row.m_iHP, 1574, 1576, "HP", true},
        {row.m_iEP, bRobot ? 1856 : 1575, bRobot ? 1857 : 1577, "MP", true},
        {row.m_iHPRecovery, 1593, 1594, "HPRecover", true},
        {row.m_iEPRecovery, bRobot ? 1854 : 1595, bRobot ? 1855 : 1596, "EPRecover", true},
        {row.m_iMaxATK, 857, 858, "MaxAtk", false},
        {row.m_iMinATK, 855, 856, "MinAtk", false},
        {row.m_iDEF, 843, 844, "DEF", false},
        {row.m_iHIT, 848, 849, "HIT", false},
        {row.m_iEV, 850, 851, "ENV", false},
        {row.m_iMaxMAtk, 861, 862, "MaxMAtk", false},
        {row.m_iMinMAtk, 859, 860, "MinMAtk", false},
        {row.m_iMDef, 846, 847, "MDEF", false},
        {row.m_iSpeed, 852, 853, "Speed", false},
    };
    for (const Row& r : rows)
    {
        // The value is made whole before the test, so the zero check applies to the same number
        // that would be shown.
        const int v = static_cast<int>(pExt->GetGrowthValue(iItemNo, iLevel, r.iValue));
        if (v == 0)
            continue;
        const int iID = v >= 1 ? r.iPlus : r.iOther;
        if (r.bFormat)
            emit(FormatInt(iID, r.pDefault, v), SignColor(v));
        else
            emit(GameString(iID, r.pDefault) + Num(v), SignColor(v));
    }
    return iLines;
}

int TCtUiItemDoc::_AddRateLines(int iOption, int iItemNo, int iLevel)
{
    TIsItemExtInfo* pExt = GetItemExtInfo();
    if (!pExt)
        return 0;
    int iLines = 0;
    auto emit = [&](const GUtString& s, int iColor) {
        _AddLineTo(iOption, s, iColor);
        ++iLines;
    };
    const struct
    {
        int iKind;
        int iLabel;
        const char* pLabel;
    } rates[] = {{20, 1924, "cast time:"}, {21, 1925, "recast time:"}};
    for (const auto& k : rates)
    {
        // A rate of 1 means no change and writes no line. 1.25 reads as 25 % plus in red, since a
        // longer time is a drawback, and 0.75 reads as 25 % minus in green.
        const float r = pExt->GetOptionRate(iItemNo, iLevel, k.iKind);
        if (r == 1.0f)
            continue;
        const GUtString sLabel = GameString(k.iLabel, k.pLabel);
        // Single precision, as the rates are stored: 0.9 reads as 10 % less.
        if (r > 1.0f)
            emit(sLabel + Num(static_cast<int>(r * 100.0f - 100.0f)) + GameString(1928, "% plus"), 2);
        else
            emit(sLabel + Num(static_cast<int>(100.0f - r * 100.0f)) + GameString(1927, "% minus"), 1);
    }
    // Kind 22 is used as a whole number with 0 as neutral, unlike the two rates above, where 1 is
    // neutral.
    const int s = static_cast<int>(pExt->GetOptionRate(iItemNo, iLevel, 22));
    if (s != 0)
        emit(GameString(1926, "Speed") + Num(s), s < 0 ? 2 : 1);
    return iLines;
}

void TCtUiItemDoc::_AddValueBlock(TIsItemRecordEx& item, const TIsItemTableEntry& row, int iCategory, bool bRobot)
{
    const bool bAvatar = row.IsAvatarItem();
    // Both helpers choose the label by sign and leave zero values to AddNumberLine, which drops
    // them. The second takes its labels as they stand and does not look them up in the game
    // strings.
    auto number = [&](int v, int iPlus, const char* pPlus, int iOther, const char* pOther) {
        AddNumberLine(SignedLabel(v, iPlus, pPlus, iOther, pOther), v, SignColor(v));
    };
    auto plain = [&](int v, const char* pPlus, const char* pOther) {
        AddNumberLine(GUtString(v >= 1 ? pPlus : pOther), v, SignColor(v));
    };
    if (bAvatar)
    {
        // An avatar item lists its own attribute values with their bonuses instead of the row's
        // figures. _Rebuild therefore skips its later bonus lines.
        AddParamLines(&item, bRobot, 0);
        return;
    }
    number(row.m_iSTR, 820, "STR: +", 821, "STR: ");
    number(row.m_iVIT, 822, "VIT: +", 823, "VIT: ");
    number(row.m_iAGI, 824, "AGI: +", 825, "AGI: ");
    number(row.m_iDEX, 826, "DEX: +", 827, "DEX: ");
    number(row.m_iINT, 828, "INT: +", 829, "INT: ");
    number(row.m_iWIS, 830, "WIS: +", 831, "WIS: ");
    if (IsHumanCategory(iCategory))
    {
        plain(row.m_iHP, "HP: +", "HP: ");
        number(row.m_iHPRecovery, 832, "HP Recovery: +", 833, "HP Recovery: ");
        plain(row.m_iEP, "MP: +", "MP: ");
        number(row.m_iEPRecovery, 834, "MP Recovery: +", 835, "MP Recovery: ");
    }
    else if (IsRobotCategory(iCategory))
    {
        number(row.m_iHP, 836, "Robot HP: +", 837, "Robot HP: ");
        number(row.m_iHPRecovery, 838, "Robot HP Recovery: +", 839, "Robot HP Recovery: ");
        plain(row.m_iEP, "EP: +", "EP: ");
        number(row.m_iEPRecovery, 840, "EP Recovery: +", 841, "EP Recovery: ");
    }
    if (iCategory >= 1 && iCategory <= 4)
    {
        // The refine tables come in pairs of attack and defence: 0 and 1 for the human categories,
        // 2 and 3 for the robot ones.
        const int iFirst = iCategory <= 2 ? 0 : 2;
        const int iWeapon = iCategory <= 2 ? 1 : 3;
        auto refineRow = [&](int iTable) -> const TRfRefineTableEntry* {
            TRfRefineTable* pTable = GetRefineTable(iTable);
            return pTable ? static_cast<TRfRefineTableEntry*>(pTable->FindEntry(row.m_iItemLV)) : nullptr;
        };
        const TRfRefineTableEntry* pAttack = refineRow(iFirst);
        const TRfRefineTableEntry* pDefence = refineRow(iFirst + 1);
        const int iRefine = m_HeldItem.m_iRefine;
        // Only a weapon gets the attack bonus and only the other category of its pair the defence
        // bonus. For category 4, iFirst is 2 and iWeapon is 3, so the attack bonus is 0 and the
        // defence bonus comes from table 3 at the item's refine level.
        const int iAttackBonus = pAttack && iCategory == iWeapon ? pAttack->GetLevelValue(iRefine) : 0;
        const int iDefenceBonus = pDefence && iCategory == iWeapon + 1 ? pDefence->GetLevelValue(iRefine) : 0;
        if (pAttack)
            AddAttackLine(&row, iAttackBonus);
        if (pDefence)
            AddDefenseLine(&row, iDefenceBonus);
        if (pAttack)
            AddMagicAttackLine(&row, iAttackBonus);
        if (pDefence)
            AddMagicDefenseLine(&row, iDefenceBonus);
    }
    else
    {
        // Categories outside 1 to 4 have no refine bonus, so their figures are written directly
        // from the row.
        if (row.m_iMaxATK > 0 || row.m_iMinATK > 0)
            AddLine(GameString(842, "ATK: ") + Num(row.m_iMinATK) + " ~ " + Num(row.m_iMaxATK),
                    row.m_iMinATK < 0 ? 2 : 1);
        number(row.m_iDEF, 843, "DEF: +", 844, "DEF: ");
        if (row.m_iMaxMAtk != 0 || row.m_iMinMAtk != 0)
            AddLine(GameString(845, "Magic ATK: ") + Num(row.m_iMinMAtk) + " ~ " + Num(row.m_iMaxMAtk),
                    row.m_iMinMAtk < 0 ? 2 : 1);
        number(row.m_iMDef, 846, "Magic DEF: +", 847, "Magic DEF: ");
    }
    number(row.m_iHIT, 848, "HIT: +", 849, "HIT: ");
    number(row.m_iEV, 850, "EV: +", 851, "EV: ");
    number(row.m_iSpeed, 852, "Move Speed: +", 853, "Move Speed: ");
}

void TCtUiItemDoc::_AddRandomValueLines(int iCategory)
{
    TIsItemExtInfo* pExt = GetItemExtInfo();
    if (!pExt)
        return;
    const TIsRandValue& rv = m_HeldItem.m_RandValue;
    static const struct
    {
        int iPlus;
        const char* pPlus;
        int iOther;
        const char* pOther;
    } prefix[] = {{820, "STR: +", 821, "STR: "}, {822, "VIT: +", 823, "VIT: "}, {824, "AGI: +", 825, "AGI: "},
                  {826, "DEX: +", 827, "DEX: "}, {828, "INT: +", 829, "INT: "}, {830, "WIS: +", 831, "WIS: "}};
    // The index k is the attribute asked for, so the order of the labels above must stay STR, VIT,
    // AGI, DEX, INT, WIS.
    for (int k = 0; k < 6; ++k)
    {
        const int v = static_cast<int>(pExt->GetPrefixBonus(rv.iPrefixNo, rv.iPrefixGrade, k));
        AddNumberLine(SignedLabel(v, prefix[k].iPlus, prefix[k].pPlus, prefix[k].iOther, prefix[k].pOther), v,
                      SignColor(v));
    }
    struct Line
    {
        int iAttr;
        int iPlus; // 0: the plain labels
        const char* pPlus;
        int iOther;
        const char* pOther;
    };
    // The health and energy lines differ between human and robot items and come first; any other
    // category starts with the common lines. iAttr is the postfix attribute, which does not follow
    // the order of display.
    std::vector<Line> lines;
    if (IsHumanCategory(iCategory))
        lines = {{0, 0, "HP: +", 0, "HP: "},
                 {2, 832, "HP Recovery: +", 833, "HP Recovery: "},
                 {1, 0, "MP: +", 0, "MP: "},
                 {3, 834, "MP Recovery: +", 835, "MP Recovery: "}};
    else if (IsRobotCategory(iCategory))
        lines = {{0, 836, "Robot HP: +", 837, "Robot HP: "},
                 {2, 838, "Robot HP Recovery: +", 839, "Robot HP Recovery: "},
                 {1, 0, "EP: +", 0, "EP: "},
                 {3, 840, "EP Recovery: +", 841, "EP Recovery: "}};
    const Line common[] = {{5, 855, "Min ATK: +", 856, "Min ATK: +"},
                           {4, 857, "Max ATK: +", 858, "Max ATK: +"},
                           {6, 843, "DEF: +", 844, "DEF: "},
                           {10, 859, "Min Magic ATK: +", 860, "Min Magic ATK: : "},
                           {9, 861, "Max Magic ATK: +", 862, "Max Magic ATK: : "},
                           {11, 846, "Magic DEF: +", 847, "Magic DEF: "},
                           {7, 848, "HIT: +", 849, "HIT: "},
                           {8, 850, "EV: +", 851, "EV: "},
                           {12, 852, "Move Speed: +", 853, "Move Speed: "}};
    lines.insert(lines.end(), std::begin(common), std::end(common));
    for (const Line& l : lines)
    {
        // Bonuses that come to 0 are dropped by AddNumberLine, so the whole list can be run
        // through without testing which ones the postfix has.
        const int v = static_cast<int>(pExt->GetPostfixBonus(rv.iPostfixNo, rv.iPostfixGrade, l.iAttr));
        const GUtString sLabel = l.iPlus == 0 ? GUtString(v >= 1 ? l.pPlus : l.pOther)
                                              : SignedLabel(v, l.iPlus, l.pPlus, l.iOther, l.pOther);
        AddNumberLine(sLabel, v, SignColor(v));
    }
}

void TCtUiItemDoc::_FillOptionWindows(const TPrPlayer& me, const TIsItemTableEntry& row, int64_t llNow)
{
    // Used without a null test: _Rebuild returns before this call when there is no extended item
    // data.
    TIsItemExtInfo* pExt = GetItemExtInfo();
    const TIsItemRecord& held = m_HeldItem;
    // Three option windows: a slot count from the wire or a table beyond that is cut.
    const int iSlots =
        std::clamp(held.m_iUniqueID != 0 ? held.m_iOptionCount : row.m_iMinSlot, 0, (int)OPTION_WINDOW_COUNT);
    // The options store their expiry in 32 bits, so the current time is cut to the same width
    // before the two are compared.
    const int32_t iNow32 = static_cast<int32_t>(static_cast<uint32_t>(llNow));
    const TIsItemOptionList& options = held.m_OptionList;
    int y = 0;
    for (int i = 0; i < iSlots; ++i)
    {
        GUiView* pWindow = m_pOptionWindow[i];
        // Not recursive, so the icon, gauge, border and marks stay hidden until the option turns
        // out to need them; the board is then shown by itself.
        pWindow->Visible(TRUE, FALSE);
        m_pOptionBoard[i]->Visible(TRUE, TRUE);
        const int iNo = options.GetOptionItemNo(i);
        const int iLevel = options.GetOptionLevel(i);
        const int iBreaks = options.GetOptionValue(i);
        // The count sets the height of the window and is kept by hand beside the lines: 7 for the
        // usual text with the gauge, 2 for an empty slot, and more as further parts are added.
        int iLines = 7;
        if (iNo == 0)
        {
            AddOptionBoardLine(GameString(1758, "Empty Slot"), i, -1);
            iLines = 2;
        }
        else if (iNo > 0)
        {
            const TIsItemTableEntry* pRow = ItemRow(iNo);
            const TIsLimitationItemTableEntry* pLimit = pRow ? LimitationRow(pRow->m_iLimitationID) : nullptr;
            if (!pRow || (pRow->m_iLimitationID > 0 && !pLimit))
                continue;
            m_pOptionExpBarBG[i]->Visible(TRUE, TRUE);
            m_pOptionCashBorder[i]->Visible(pRow->IsMarketItem() ? TRUE : FALSE, TRUE);
            AddOptionBoardLine(Cut(pRow->m_sName + " " + Num(iLevel) + "/" +
                                   Num(pExt->GetMaxOptionLevel(iNo, iLevel, iBreaks))),
                               i, 0);
            if (pExt->GetOptionFlag(iNo))
            {
                const int iRemain = options.GetOptionValue2(i);
                GUtString s = FormatInt(1832, "", iRemain);
                // With nothing remaining the line gets a second text and turns red.
                if (iRemain == 0)
                    s += GameString(1882, "");
                AddOptionBoardLine(s, i, iRemain == 0 ? 2 : 0);
            }
            else
            {
                AddOptionBoardLine(GameString(1883, ""), i, 2);
            }
            AddOptionBoardLine(GameString(1796, "OptionRank:") + GameString(1796 + pExt->GetOptionRank(iNo), "Rank"),
                               i, 0);
            bool bRobot = false;
            const GUtString sKind = OptionKindName(pExt->GetOptionKind(iNo), bRobot);
            AddOptionBoardLine(GameString(1763, "Fit Part") + sKind, i, 0);
            const GUtString sJob = pExt->GetOptionText(iNo);
            if (!sJob.IsEmpty())
                AddOptionBoardLine(Cut(GameString(1922, "Job") + sJob), i,
                                   pExt->IsOptionUsable(iNo, me.GetAttr(1), me.GetFormType()) ? 0 : 2);
            if (pRow->mItemElm != 0)
            {
                AddOptionBoardLine(FormatText(1750, "", GameString(806 + pRow->mItemElm, "")), i, 1);
                ++iLines;
            }
            const int iSkill = pRow->m_iUseAttackSkill != 0 ? pRow->m_iUseAttackSkill
                               : pRow->m_iNAtkSkill > 0     ? pRow->m_iNAtkSkill
                                                            : pRow->m_iDAtkSkill;
            if (iSkill > 0)
            {
                const TFsSkillTable1Entry* pSkill = SkillRow(iSkill);
                if (!pSkill)
                    continue;
                m_pOptionSkillIcon[i]->SetImage(pSkill->m_sIconImage);
                m_pOptionSkillIcon[i]->Visible(TRUE, TRUE);
                // Four empty lines leave room in the text for the skill icon, with the description
                // below it.
                for (int k = 0; k < 4; ++k)
                    AddOptionBoardLine(GUtString(), i, -1);
                AddOptionBoardLine(Cut(pSkill->m_sDescription), i, -1);
                m_pOptionExpBarBG[i]->Visible(FALSE, TRUE);
                // Estimates the space for the wrapped description from its length in bytes: 45
                // bytes give 45 / 10 + 9 = 13 lines. The gauge is hidden for an option with a
                // skill.
                iLines = pSkill->m_sDescription.Length() / 10 + 9;
            }
            const int32_t iExpire = options.GetOptionExpireTime(i);
            // An option without a limitation shows its values outright. One with a limitation
            // needs both the expiry flag and time left.
            if (!pLimit || (pLimit->m_bExpireEffect && iExpire > iNow32))
            {
                iLines += _AddGrowthLines(i, iNo, iLevel, *pRow, bRobot);
                iLines += _AddRateLines(i, iNo, iLevel);
            }
            if (pLimit && pLimit->m_bExpireEffect)
            {
                GUtString s = GameString(1368, "expiration date:");
                if (iExpire > iNow32)
                    s += RemainingText((int64_t)iExpire - iNow32);
                else
                    s += GameString(1369, "It has already ended.");
                AddOptionBoardLine(s, i, 2);
                iLines += 2;
            }
        }
        // The height comes from the estimated lines plus 24 for the edges. Each window then starts
        // 3 below the one before it, so y carries on from option to option.
        const int iHeight = iLines * LINE_HEIGHT + 24;
        pWindow->SetSize(OPTION_WINDOW_WIDTH, iHeight);
        pWindow->MoveTo(-OPTION_WINDOW_WIDTH, y);
        y += iHeight + 3;
        // The gauge stands 6 above the lower edge and the marks 16 above the gauge, so both follow
        // the height of the window.
        const int iGaugeY = iHeight - OPTION_EXP_GAUGE_HEIGHT - 6;
        m_pOptionExpBar[i]->CurValue(pExt->GetExpPercent(iNo, iLevel, options.GetOptionExp(i), iBreaks));
        m_pOptionExpBarBG[i]->MoveTo(10, iGaugeY);
        const int iSteps = std::clamp(pExt->GetLimitBreakStageCount(iNo), 0, (int)MARK_COUNT);
        // Without limit break stages there are no marks to show; a filled slot gets the note in
        // their place and an empty one gets nothing.
        if (iSteps < 1)
        {
            if (iNo > 0)
            {
                AddOptionBoardLine(GUtString(), i, -1);
                AddOptionBoardLine(GameString(1848, "限界突破:不可"), i, 2);
            }
            continue;
        }
        _ShowMarks(m_apOptionMark[i], iBreaks, iSteps);
        // Relative to the window the marks stand at x 10, 25, 40 and so on.
        for (int j = 0; j < MARK_COUNT; ++j)
            m_apOptionMark[i][j]->MoveTo(j * 15 + 10, iGaugeY - 16);
    }
}

void TCtUiItemDoc::_Layout(bool bSkillShown)
{
    // Must run after the last line is written, since the number of lines on the board decides the
    // height. Lines with bonuses are counted down by the sum that _BonusSpan and AddParamLine
    // kept, plus 2.
    int iLines = m_pDocBoard->CurMessageSize();
    if (m_iBonusTagCount > 0)
        iLines -= m_iBonusTagCount + 2;
    // Each line adds 0.035 to a base of 0.21, or 0.43 when the skill area is shown. Twenty lines
    // give 0.91 without a skill and 1.13 with one.
    const float fFactor =
        static_cast<float>((double)iLines * (double)0.035f + (double)(bSkillShown ? 0.43f : 0.21f));
    ResizeY(fFactor);
    if (m_bPlaced)
    {
        // Tested after the resize because it needs the final height. At a screen height of 768, a
        // window of 400 at y 500 would end at 900 and is moved up to 368.
        if (Height() + m_iY >= g_iResolutionY)
            m_iY = g_iResolutionY - Height();
        MoveTo(m_iX, m_iY);
    }
    const TIsItemRecord& held = m_HeldItem;
    if (held.m_iOptionCount > 0 || held.m_iUniqueID == 0)
    {
        // n is the index of the last option window in use, which is the lowest one. A described
        // kind takes the table's slot count, and the clamp keeps the index valid for counts beyond
        // the windows.
        int n = held.m_iOptionCount - 1;
        if (held.m_iUniqueID == 0)
        {
            const TIsItemTableEntry* pRow = ItemRow(held.m_iItemNo);
            n = std::max((pRow ? pRow->m_iMinSlot : 0) - 1, 0);
        }
        n = std::clamp(n, 0, OPTION_WINDOW_COUNT - 1);
        // With the mouse at or left of the document's left edge the option windows go to its right
        // side, otherwise to its left, so they open away from a mouse that stands on the left.
        const int iSide = GUiSystem::LastMousePosition().X() <= LX() ? UI_ITEMDOC_WIDTH : -OPTION_WINDOW_WIDTH;
        const int iBottom = LY() + m_pOptionWindow[n]->LY() + m_pOptionWindow[n]->Height();
        // If the lowest window would leave the screen, all of them move up by the same amount and
        // keep their gaps. A document at y 300 with a window at 200 of height 300 ends at 800; on
        // a screen of 768 the shift is -32.
        const int dy = iBottom >= g_iResolutionY ? g_iResolutionY - iBottom : 0;
        for (GUiView* pWindow : m_pOptionWindow)
            pWindow->MoveTo(iSide, pWindow->LY() + dy);
    }
    // The skill frame is not among the parts that _HideOptionalParts turns off, so without a skill
    // it has to be hidden here after the window was shown with its children.
    if (!bSkillShown)
        m_pSkillFrame->Visible(FALSE, TRUE);
}

// Inserts at the current size, which is the end of the board. The document board is called through
// its own type, so the InsertMessage found is that of GUiMessageBoardRefined.
void TCtUiItemDoc::AddDocLine(GUiMessageBoardEx* pBoard, const GUtString& sText, int iColor, int iTag)
{
    if (!pBoard)
        return;
    if (pBoard == m_pDocBoard)
        m_pDocBoard->InsertMessage(m_pDocBoard->CurMessageSize(), Cut(sText), iColor, iTag);
    else
        pBoard->InsertMessage(pBoard->CurMessageSize(), Cut(sText), iColor, iTag);
}

void TCtUiItemDoc::AddLine(const GUtString& sText, int iColor)
{
    AddDocLine(m_pDocBoard, sText, iColor, -1);
}

// The value only decides whether the line is written; the text must already contain it.
// AddNumberLine, in contrast, adds the number itself.
void TCtUiItemDoc::AddLineIf(const GUtString& sText, int iValue, int iColor)
{
    if (iValue != 0)
        AddLine(sText, iColor);
}

void TCtUiItemDoc::AddNumberLine(GUtString sText, int iValue, int iColor)
{
    if (iValue == 0)
        return;
    sText += Num(iValue);
    AddLine(sText, iColor);
}

void TCtUiItemDoc::AddTextLine(GUtString sText, const GUtString& sSecond, int iColor)
{
    if (!sSecond.IsEmpty())
        sText += sSecond;
    AddLine(sText, iColor);
}

// A number outside the option windows is ignored.
void TCtUiItemDoc::AddOptionBoardLine(const GUtString& sText, int iOption, int iColor)
{
    if (!_InOptions(iOption))
        return;
    m_pOptionBoard[iOption]->AddMessage(Cut(sText), iColor, -1);
}

void TCtUiItemDoc::ClearDoc()
{
    m_pNameBoard->Reset();
    m_pSkillIcon->SetImage(GUtString());
    m_pSkillCaption->Text(GUtString());
    m_pSkillBoard->Reset();
    m_pDocBoard->Reset();
}

// Gives the yellow addition for a refine bonus, as in (+12) for 12, or nothing for 0 and less.
// Each call with a bonus also raises the count that _Layout uses, so it should be called once per
// line written.
GUtString TCtUiItemDoc::_BonusSpan(int iBonus)
{
    if (iBonus <= 0)
        return GUtString();
    ++m_iBonusTagCount;
    return GUtString(kYellowSpan) + " (+" + Num(iBonus) + ")" + kSpanEnd;
}

void TCtUiItemDoc::_AddRangeLine(const GUtString& sLabel, int iMin, int iMax, int iBonus, bool bZeroIsGreen)
{
    const GUtString s = sLabel + Num(iMin) + " ~ " + Num(iMax) + _BonusSpan(iBonus);
    // The colour follows the minimum with the bonus, while the text shows the range without it: 10
    // to 20 with a bonus of 5 reads as 10 ~ 20 (+5) in green. A total of 0 is green for magic
    // attack and red for attack.
    const int16_t iTotal = static_cast<int16_t>(iMin + iBonus);
    AddTextLine(s, GUtString(), iTotal > 0 || (bZeroIsGreen && iTotal == 0) ? 1 : 2);
}

void TCtUiItemDoc::_AddDefenceLine(int iValue, int iBonus, int iPlus, const char* pPlus, int iOther,
                                   const char* pOther)
{
    // The total picks label and colour and decides whether there is a line at all, but the printed
    // number is the bare value. A value of 0 with a bonus of 8 is therefore still shown, as +0
    // (+8).
    const int16_t iTotal = static_cast<int16_t>(iValue + iBonus);
    const GUtString s =
        (iTotal > 0 ? GameString(iPlus, pPlus) : GameString(iOther, pOther)) + Num(iValue) + _BonusSpan(iBonus);
    AddLineIf(s, iTotal, iTotal > 0 ? 1 : 2);
}

void TCtUiItemDoc::AddAttackLine(const TIsItemTableEntry* pRow, int iBonus)
{
    if (pRow && (pRow->m_iMaxATK > 0 || pRow->m_iMinATK > 0))
        _AddRangeLine(GameString(842, "ATK: "), pRow->m_iMinATK, pRow->m_iMaxATK, iBonus, false);
}

void TCtUiItemDoc::AddMagicAttackLine(const TIsItemTableEntry* pRow, int iBonus)
{
    if (pRow && (pRow->m_iMaxMAtk != 0 || pRow->m_iMinMAtk != 0))
        _AddRangeLine(GameString(845, "Magic ATK: "), pRow->m_iMinMAtk, pRow->m_iMaxMAtk, iBonus, true);
}

void TCtUiItemDoc::AddDefenseLine(const TIsItemTableEntry* pRow, int iBonus)
{
    if (pRow)
        _AddDefenceLine(pRow->m_iDEF, iBonus, 843, "DEF: +", 844, "DEF: ");
}

void TCtUiItemDoc::AddMagicDefenseLine(const TIsItemTableEntry* pRow, int iBonus)
{
    if (pRow)
        _AddDefenceLine(pRow->m_iMDef, iBonus, 846, "Magic DEF: +", 847, "Magic DEF: ");
}

void TCtUiItemDoc::AddParamLines(TIsItemRecordEx* pItem, int bRobot, int bValuesOff)
{
    if (!pItem)
        return;
    const TIsItemTableEntry* pRow = ItemRow(pItem->m_iItemNo);
    if (!pRow)
        return;
    for (int iKind = 0; iKind < 24; ++iKind)
    {
        // Kinds 11 and 16 already write the full range from minimum to maximum, so 12 and 17,
        // which AddParamLine treats alike, would repeat the same line.
        if (iKind == 12 || iKind == 17)
            continue;
        int iValue = static_cast<int>(pItem->GetAttrValue(0, iKind));
        const int iBonus = static_cast<int>(pItem->GetAttrValue(2, iKind));
        // The label is chosen before the value is suppressed, so it still follows the sign of the
        // real value.
        const int iLabel = GetParamNameId(iValue > 0, bRobot, iKind);
        if (bValuesOff)
            iValue = 0;
        AddParamLine(iLabel, iValue, iBonus, pRow, iKind);
    }
}

void TCtUiItemDoc::AddParamLine(int iLabelID, int iValue, int iBonus, const TIsItemTableEntry* pRow, int iKind)
{
    if (iValue == 0 && iBonus == 0)
        return;
    GUtString s;
    // The attack kinds print the range from the item's row; iValue and iBonus only decide whether
    // the line appears. Only these kinds need the row.
    if (iKind == 11 || iKind == 12 || iKind == 16 || iKind == 17)
    {
        if (!pRow)
            return;
        const bool bMagic = iKind >= 16;
        s = GameString(iLabelID, "atk") + Num(bMagic ? pRow->m_iMinMAtk : pRow->m_iMinATK) + " ~ " +
            Num(bMagic ? pRow->m_iMaxMAtk : pRow->m_iMaxATK);
    }
    else
    {
        s = GameString(iLabelID, "param");
        if (iValue != 0)
            s += Num(iValue);
    }
    if (iBonus != 0)
    {
        // A negative bonus brings its own minus sign, so only a positive one gets a plus: 5 gives
        // (+5) and -3 gives (-3). Kind 23 is a percentage.
        s += GUtString(" ") + kYellowSpan + "(" + (iBonus > 0 ? "+" : "") + Num(iBonus) + (iKind == 23 ? "%" : "") +
             ")" + kSpanEnd;
        // Grows a little faster than the number of lines, with the fraction cut each time: five
        // bonuses in a row give 1, 2, 3, 4 and 6. _Layout then takes off 6 + 2 = 8 lines.
        m_iBonusTagCount = static_cast<int>((double)(m_iBonusTagCount + 1) * (double)1.2f);
    }
    AddTextLine(s, GUtString(), iValue < 0 ? 2 : 1);
}

// Gives the string id of an attribute's label, or 0 for a kind out of range or without a name. The
// first column is for positive values, the second for the rest.
int TCtUiItemDoc::GetParamNameId(int bPositive, int bRobot, int iKind)
{
    static const int s_aiIDs[24][2] = {
        {820, 821}, {822, 823}, {824, 825}, {826, 827}, {828, 829}, {830, 831}, {0, 0},     {2136, 2137},
        {2138, 2139}, {832, 833}, {834, 835}, {842, 842}, {842, 842}, {843, 844}, {848, 849}, {850, 851},
        {845, 845}, {845, 845}, {846, 847}, {852, 853}, {0, 0},     {0, 0},     {0, 0},     {2135, 2135},
    };
    static const int s_aiRobotIDs[4][2] = {{836, 837}, {2140, 2141}, {838, 839}, {840, 841}};
    if (iKind < 0 || iKind >= 24)
        return 0;
    const int iPick = bPositive ? 0 : 1;
    // Only kinds 7 to 10 read differently for a robot. Kind 9 with a positive value gives index 2
    // and string 838 there, and 832 otherwise.
    if (bRobot && iKind >= 7 && iKind <= 10)
        return s_aiRobotIDs[iKind - 7][iPick];
    return s_aiIDs[iKind][iPick];
}

// The id is an offset plus the part: part 2 gives 231 for category 1 and 148 for category 3. Other
// categories have no weapon type and give an empty text.
GUtString TCtUiItemDoc::GetWeaponTypeName(int iCategory, int iPart)
{
    if (iCategory == 1)
        return GameString(229 + iPart, "Player weapon");
    if (iCategory == 3)
        return GameString(146 + iPart, "Robot weapon");
    return GUtString();
}

int TCtUiItemDoc::OnLClick(GUiObject* pView)
{
    if (pView && pView == m_pCloseButton)
    {
        CloseUi();
        return 1;
    }
    return 0;
}

// Clearing the ids makes IsShowing fail for the closed item and lets a later toggle request open
// the same item again instead of hiding it.
void TCtUiItemDoc::OnUiClose()
{
    m_iIncludedSkillID = 0;
    m_iItemID = 0;
    m_iItemNo = 0;
    Visible(FALSE, TRUE);
}

// The background is a child with its own size, so it is scaled by the same factor as the window to
// keep covering it. ResizeY follows the same rule.
void TCtUiItemDoc::ResizeX(float fFactor)
{
    GUiNineGridView::ResizeX(fFactor);
    m_pBackground->ResizeX(fFactor);
}

void TCtUiItemDoc::ResizeY(float fFactor)
{
    GUiNineGridView::ResizeY(fFactor);
    m_pBackground->ResizeY(fFactor);
}

void TCtUiItemDoc::Resize(float fX, float fY)
{
    ResizeX(fX);
    ResizeY(fY);
}
