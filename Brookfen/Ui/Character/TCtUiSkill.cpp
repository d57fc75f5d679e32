/*
 * Lets the player look through, learn, forget, use and drag skills on four tabs: learned skills
 * and worn-item skills, for the human (tabs 0 and 1) and the robot (tabs 2 and 3). SelectTab sets
 * the tab and the skill kind that the rest of the code reads, then fills the page through Refresh
 * or ShowEquipSkillPage. One number, m_iSelected, holds the selection for both lists: 1 to
 * kLeftRows for the left rows, 6 and up for the learnable rows on the right, 0 for none. Most
 * clicks only change that number, a page or a level and redraw. Learning and forgetting are
 * requests that make the window busy until RefreshSkillPage reports back.
 */
#include "Brookfen/Ui/Character/TCtUiSkill.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Character/TCtUiCharacterWidgets.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtCheckedFormat.h"

#include <algorithm>

namespace
{
using CharacterUi::kColorKey;
const size_t kMaxLine = 1023;

TCtSkillSystem* Skills()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetSkillSystem() : nullptr;
}

TPrPlayer* Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

// Takes the first string by value, so the caller's string is left as it was.
GUtString Joined(GUtString s, const GUtString& sTail)
{
    s += sTail;
    return s;
}

void Show(GUiView* p, bool bShow)
{
    if (p)
        p->Visible(bShow ? TRUE : FALSE, TRUE);
}

// Gives 0 when there is no player, which makes skills that cost AP look out of reach.
int PlayerAP()
{
    TPrPlayer* pMe = Me();
    return pMe ? pMe->GetAttr(4) : 0;
}

// Walks the length of a only, so b must be at least as long; the callers compare the sizes first.
bool SameSkills(const TSsSkillInfoList& a, const TSsSkillInfoList& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].iSkillID != b[i].iSkillID || a[i].iCurrentLv != b[i].iCurrentLv)
            return false;
    return true;
}
} // namespace

// Hands the widget to m_vOwned and returns the plain pointer for the member that uses it. The
// members therefore must not be deleted by themselves.
template <class T> T* TCtUiSkill::Own(T* p)
{
    m_vOwned.emplace_back(p);
    return p;
}

// Builds all widgets once, with blank rows; the refresh methods later change only texts, pictures
// and visibility. The order of creation matters for the destructor, which deletes in reverse, so a
// parent has to be made before its child.
TCtUiSkill::TCtUiSkill(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, UI_SKILL_WIDTH, UI_SKILL_HEIGHT, GUtString("uiskbg90"), kColorKey, TRUE, bVisible, pParent,
                TRUE),
      m_NormalFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE),
      m_HighLightFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor(250, 100, 0), GUiColor(250, 100, 0), FALSE, TRUE),
      m_SmallFont(g_sStandardFont1, 11, 11, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE)
{
    const GUiFont captionFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor(15, 15, 15), GUiColor_White, FALSE, FALSE);
    const GUiFont boardHighLight(g_sStandardFont1, 12, 12, 0, 0, GUiColor_Gray, GUiColor(250, 100, 0), FALSE, TRUE);
    const int L = GetLayerOffset();
    WindowMovable(TRUE);
    // Only the top strip, 20 high, drags the window, so a drag that starts on a skill icon can
    // carry the skill instead.
    SetDragArea(GUiRect(0, 0, UI_SKILL_WIDTH, 20));
    CanBeCloseByESC(true);

    // This helper takes a finished layer number, while text and touch below add L themselves.
    auto view = [&](int x, int y, int w, int h, GUiView* pParent, const char* pImage, int iLayer) {
        return Own(CharacterUi::KeyedView(x, y, w, h, pParent, pImage, iLayer));
    };
    auto text = [&](int x, int y, int w, int h, const GUtString& s, int iAlign, const GUiFont& font) {
        return Own(CharacterUi::KeyedText(x, y, w, h, this, s, iAlign, font, L + 1));
    };
    auto touch = [&](int x, int y, int w, int h, const char* pImage, int iLayer) {
        return Own(CharacterUi::KeyedTouch(x, y, w, h, this, pImage, L + iLayer));
    };
    auto board = [&](int x, int y, int w, int h, GUiView* pParent) {
        auto* p = Own(new GUiMessageBoardEx(x, y, w, h, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, pParent, &m_NormalFont));
        p->BackgroundColor(kColorKey);
        p->SetImageColorKey(kColorKey, TRUE);
        p->LockBoardAtEnd(FALSE);
        p->AddFont(m_NormalFont);
        p->AddFont(boardHighLight);
        return p;
    };

    m_pBackView = view(0, 0, UI_SKILL_WIDTH, UI_SKILL_HEIGHT, this, "uiskbg00", L);
    m_pBackView->SetOpaque(0.8f);
    m_pCaption = text(20, 3, 100, 11, GameString(409, "Learned Skill"), GUiText::ALIGN_LEFT, captionFont);
    // The order is the tab number used throughout: human learned, human equipment, robot learned,
    // robot equipment.
    static const char* const kTabImages[kTabs] = {"lernablemark00", "equipskillmark00", "lernablemark01",
                                                  "equipskillmark01"};
    for (int i = 0; i < kTabs; ++i)
    {
        // The tabs stand side by side: x is 13, 39, 65 and 91.
        m_pTabButton[i] = Own(new GUiButton(13 + 26 * i, 18, 26, 22, this));
        m_pTabButton[i]->SetImage(kTabImages[i]);
        m_pTabButton[i]->BackgroundColor(kColorKey);
        m_pTabButton[i]->SetImageColorKey(kColorKey, TRUE);
        m_pTabButton[i]->SetLayerOffset(L + 2);
        m_pTabButton[i]->Create();
    }
    AddTip(m_pTabButton[0], GameString(409, ""));
    AddTip(m_pTabButton[1], GameString(1215, ""));
    AddTip(m_pTabButton[2], Joined(GameString(409, ""), GameString(1739, "Robot")));
    AddTip(m_pTabButton[3], Joined(GameString(1215, ""), GameString(1739, "Robot")));
    m_pUsableListTitle = text(50, 42, 110, 12, GameString(407, "usable skill list"), GUiText::ALIGN_CENTER, m_NormalFont);
    m_pUsableLevelTitle =
        text(160, 42, 60, 12, GameString(408, "usable skill level"), GUiText::ALIGN_CENTER, m_NormalFont);
    m_pLearnableListTitle =
        text(252, 42, 140, 12, GameString(409, "learnable skill list"), GUiText::ALIGN_CENTER, m_NormalFont);
    m_pCloseButton = touch(UI_SKILL_WIDTH - 36, 2, 16, 16, "UiCtrl00", 1);
    m_pLearnButton = touch(308, 303, 44, 14, "uiskbu06b", 1);
    AddTip(m_pLearnButton, GameString(343, "Learn/Lv UP"));
    m_pForgetButton = touch(10, UI_SKILL_HEIGHT - 17, 44, 14, "uiskbu00b", 1);
    AddTip(m_pForgetButton, GameString(344, "Forget"));
    m_pUseButton = touch(350, 303, 44, 14, "uiskbu01b", 1);
    AddTip(m_pUseButton, GameString(449, "Use"));
    m_pCancelButton = touch(UI_SKILL_WIDTH - 54, UI_SKILL_HEIGHT - 17, 44, 14, "uicmbu03b", 1);
    AddTip(m_pCancelButton, GameString(450, "Cancel"));
    m_pAPText = text(16, 215, 121, 13, GUtString(), GUiText::ALIGN_CENTER, m_NormalFont);
    m_pNextPageButton = touch(204, 216, 16, 12, "uifls04", 1);
    m_pPrevPageButton = touch(141, 216, 16, 12, "uifls03", 1);
    m_pPageText = text(161, 216, 40, 19, GUtString(), GUiText::ALIGN_CENTER, m_NormalFont);
    for (int r = 0; r < kLeftRows; ++r)
    {
        // Rows lie 30 apart, so row 0 has its icon at y 60 and row 1 at y 90. The icon has no
        // picture until a refresh finds a skill for the row.
        m_pSkillIcon[r] = touch(16, 60 + 30 * r, 28, 28, "", 1);
        m_pSkillName[r] = text(45, 68 + 30 * r, 168, 13, GUtString(), GUiText::ALIGN_CENTER, m_NormalFont);
        m_pLevelUpButton[r] = touch(205, 68 + 30 * r, 16, 12, "uifls04", 2);
        m_pLevelDownButton[r] = touch(151, 68 + 30 * r, 16, 12, "uifls03", 2);
        m_pLevelText[r] = text(169, 68 + 30 * r, 36, 12, GUtString(), GUiText::ALIGN_CENTER, m_SmallFont);
        m_pLevelText[r]->BorderHeight(2);
    }
    for (int r = 0; r < kRightRows; ++r)
    {
        m_pLearnableIcon[r] = touch(232, 60 + 30 * r, 28, 28, "", 1);
        m_pLearnableName[r] = text(261, 68 + 30 * r, 110, 13, GUtString(), GUiText::ALIGN_CENTER, m_NormalFont);
        m_pLearnableAP[r] = text(377, 68 + 30 * r, 41, 13, GUtString(), GUiText::ALIGN_CENTER, m_NormalFont);
    }
    m_pScrollUpButton = touch(422, 59, 12, 16, "uifls01", 1);
    m_pScrollDownButton = touch(422, 283, 12, 16, "uifls02", 1);

    m_pDescBoard = board(15, 236, 206, 65, this);
    m_pDescBoard->SetLayerOffset(L + 1);
    m_pDescBoard->ScrollBar(217, 230, 12, 70, TRUE, this);
    if (GUiScrollBar* pBar = m_pDescBoard->ScrollBar())
    {
        pBar->BarImage(12, 20, "UiItSc01", 1, FALSE, kColorKey);
        pBar->ButtonImage(12, 16, "Uifls01", 1, FALSE, 12, 16, "Uifls02", 1, FALSE, kColorKey);
    }
    m_pDescBoard->Create();

    // The popup is made at the corner and moved next to the icon under the mouse by OnMouseIn. Its
    // board is a child of this view, with a layer one higher.
    m_pPopUpSkillCationView = view(0, 0, 250, kMaxTipHeight, this, "bufftip", L + 4);
    m_pPopUpSkillCationView->SetOpaque(0.8f);
    m_pPopUpBoard = board(10, 10, 250, kMaxTipHeight, m_pPopUpSkillCationView);
    m_pPopUpBoard->SetLayerOffset(L + 5);
    m_pPopUpBoard->Create();
    for (int i = 0; i < kLeftRows; ++i)
    {
        m_pShadow[i] = view(15, 59 + 30 * i, 206, 30, this, "uiskill_shadow", L + 5);
        m_pShadow[i]->SetOpaque(0.8f);
    }
    // Comes after the last widget, because showing the window runs SelectTab, which uses nearly
    // all of them.
    Visible(bVisible, TRUE);
    HidePopup();
    for (GUiView* p : m_pShadow)
        Show(p, false);
}

TCtUiSkill::~TCtUiSkill()
{
    // The same eight buttons that were given a tip in the constructor; the tips go while the
    // buttons still exist.
    for (GUiView* p : {static_cast<GUiView*>(m_pTabButton[0]), static_cast<GUiView*>(m_pTabButton[1]),
                       static_cast<GUiView*>(m_pTabButton[2]), static_cast<GUiView*>(m_pTabButton[3]),
                       static_cast<GUiView*>(m_pLearnButton), static_cast<GUiView*>(m_pForgetButton),
                       static_cast<GUiView*>(m_pUseButton), static_cast<GUiView*>(m_pCancelButton)})
        RemoveTip(p);
    SetBusy(FALSE);
    // Taken from the back, so the newest goes first and the popup's board is deleted before the
    // view that is its parent.
    while (!m_vOwned.empty())
        m_vOwned.pop_back();
}

// ---------------------------------------------------------------------------------------------------------
// Calls from the systems.

void TCtUiSkill::RefreshSkillPage(BOOL bResetSelection)
{
    // A hidden window needs no redraw here, since Visible rebuilds the current tab when the window
    // is shown.
    if (!IsVisible())
        return;
    // After a change of the list the same row number may stand for another skill.
    if (bResetSelection)
        m_iSelected = 0;
    // The awaited change has arrived, so clicks on the lists and buttons count again.
    SetBusy(FALSE);
    // An equipment tab redraws its own page from the worn items: learned skills never overwrite it.
    if (m_iTab == 1 || m_iTab == 3)
    {
        FetchEquipSkills();
        ShowEquipSkillPage();
        return;
    }
    // A reset also forces the redraw; without one, Refresh may find nothing changed and leave the
    // page alone.
    Refresh(bResetSelection != FALSE, 0);
}

void TCtUiSkill::SetAP(int iAP)
{
    m_pAPText->Text(Joined(GameString(1016, "AP\xEF\xBC\x9A"), GUtString(iAP)));
    // Refresh compares the player's AP with this value to see whether the page is out of date.
    m_iShownAP = iAP;
}

// While busy, OnLClick still lets the player change tabs or close the window but ignores the rest,
// so a second request cannot follow from a click before the first is answered.
void TCtUiSkill::SetBusy(BOOL bBusy)
{
    m_bBusy = bBusy ? TRUE : FALSE;
    if (m_bBusy)
        AddCursor(this, CURSOR_IDLE);
    else
        RemoveCursor(this);
}

void TCtUiSkill::RefreshIfLearnedTab()
{
    if (IsVisible() && (m_iTab == 0 || m_iTab == 2))
        Refresh(true, 0);
}

void TCtUiSkill::OnUiOpen()
{
    Visible(TRUE, TRUE);
    HidePopup();
}

void TCtUiSkill::OnUiClose()
{
    Visible(FALSE, TRUE);
    HidePopup();
}

// Showing is refused while the player shop screen is visible; hiding is not. Once shown, the
// window starts from a fresh page of the tab last used.
void TCtUiSkill::Visible(BOOL bShow, BOOL bRecursive)
{
    if (bShow)
    {
        TCtUiSystem* pUI = GetUISystem();
        TCtUiBase* pShop = pUI ? pUI->Get(kPlayerShopScreen) : nullptr;
        if (pShop && pShop->IsVisible())
            return;
    }
    GUiWindow::Visible(bShow, bRecursive);
    // The last shadow is the last view the constructor makes, so a pointer here means that all
    // widgets exist and SelectTab can use them.
    if (bShow && m_pShadow[kLeftRows - 1])
    {
        HidePopup();
        m_iLearnableOffset = 0;
        // Passed as not clicked; otherwise SelectTab would return at once, because the tab is
        // already the current one.
        SelectTab(m_iTab, false);
    }
}

// The answer to the question asked by the Forget button. It uses the skill id stored at that
// click, so a selection changed in the meantime does not alter which skill is forgotten.
void TCtUiSkill::OnOK()
{
    SetBusy(TRUE);
    Show(m_pLearnButton, false);
    Show(m_pLearnableListTitle, false);
    if (TCtSkillSystem* pSkills = Skills())
        pSkills->AskForget(m_iForgetSkillID);
}

// ---------------------------------------------------------------------------------------------------------
// Lists.

int TCtUiSkill::LeftPageIndex() const
{
    // Pages count from 1 and list indexes from 0: with five rows a page, page 3 starts at index
    // 10.
    return (m_aPage[m_iTab].m_iPage - 1) * kLeftRows;
}

TSsSkillTableEntry* TCtUiSkill::GetJobSkillRow(int iSkillID)
{
    return TSsSkillSystem::ms_pSkillTable ? TSsSkillSystem::ms_pSkillTable->Find(iSkillID) : nullptr;
}

// Turns the selected row into a skill id, or 0 when nothing is selected or the row lies past the
// end of its list. For a left row it reads the page of the learned tab of the current kind. On the
// right, row 6 is the first visible one: with an offset of 8, selection 7 means index 9.
int TCtUiSkill::GetSelectedSkillID()
{
    if (m_iSelected >= 1 && m_iSelected <= kLeftRows)
    {
        const int iPage = m_aPage[m_iSkillKind ? 2 : 0].m_iPage;
        const size_t i = static_cast<size_t>((iPage - 1) * kLeftRows + m_iSelected - 1);
        return i < m_LearnedList.size() ? m_LearnedList[i].iSkillID : 0;
    }
    if (m_iSelected >= 6 && m_iSelected < 6 + kRightRows)
    {
        const size_t i = static_cast<size_t>(m_iSelected - 6 + m_iLearnableOffset);
        return i < m_LearnableList.size() ? m_LearnableList[i].iSkillID : 0;
    }
    return 0;
}

// Without a row it judges the selected skill, so a caller that means a certain skill must check
// its row for null first. The listed kinds are the active ones; a kind not listed counts as
// passive, and a skill without a table row does not.
bool TCtUiSkill::IsPassiveSkill(const TSsSkillTableEntry* pRow)
{
    if (!pRow)
        pRow = GetJobSkillRow(GetSelectedSkillID());
    if (!pRow)
        return false;
    switch (pRow->m_iSkillFun)
    {
    case 0:
    case 3:
    case 5:
    case 8:
    case 9:
    case 11:
        return false;
    default:
        return true;
    }
}

// Kind 3 is not passive, yet its level is fixed like that of a passive skill, which is why callers
// test both. A null row means the selected skill here too.
bool TCtUiSkill::IsMakeSkill(const TSsSkillTableEntry* pRow)
{
    if (!pRow)
        pRow = GetJobSkillRow(GetSelectedSkillID());
    return pRow && pRow->m_iSkillFun == 3;
}

// Finds the name a skill has at one level. For kinds 0, 1, 2 and 5 the level's parameter is the
// key into another table, so the name can differ from level to level; five other kinds use the one
// name in the row. An empty result means no name was found, and the learned list then falls back
// on the name in the skill info.
GUtString TCtUiSkill::GetSkillDisplayName(int iSkillID, int iLevel)
{
    const TSsSkillTableEntry* pRow = GetJobSkillRow(iSkillID);
    // The level is used as index iLevel - 1 below, so it must lie between 1 and LEVELS as well as
    // within the skill's own cap.
    if (!pRow || pRow->m_iSkillCap < iLevel || iLevel < 1 || iLevel > TSsSkillTableEntry::LEVELS)
        return GUtString();
    const int iParam = pRow->m_iParam[iLevel - 1];
    switch (pRow->m_iSkillFun)
    {
    case 0:
    case 1:
        if (TFsSkillTable1* p = GetSkillTable1())
            if (const TFsSkillTable1Entry* pSkill = p->Find(iParam))
                return pSkill->m_sName;
        return GUtString();
    case 2:
        if (TSsSkillTable5* p = GetSkillTable5())
            if (const TSsSkillTable5Entry* pSkill = p->Find(iParam))
                return pSkill->m_sSkillName;
        return GUtString();
    case 5:
        if (TSsSkillTable6* p = GetSkillTable6())
            if (const TSsSkillTable6Entry* pSkill = p->Find(iParam))
                return pSkill->m_sSkillName;
        return GUtString();
    case 3:
    case 6:
    case 7:
    case 8:
    case 9:
        return pRow->m_sSkillName;
    default:
        return GUtString();
    }
}

// Redraws the lists: iWhich 0 means both, 1 the learnable list, 2 the learned list. Without bForce
// it first checks whether AP and learned skills are still those last shown, and if so keeps the
// page as it is.
void TCtUiSkill::Refresh(bool bForce, int iWhich)
{
    TCtSkillSystem* pSkills = Skills();
    if (!TCtGameStage::GameStage() || !Me() || !pSkills)
        return;
    const int iAP = PlayerAP();
    if (!bForce && iAP == m_iShownAP)
    {
        // The snapshot may come from either kind, so it is held against the human list first and
        // against the robot list when the sizes differ.
        const TSsSkillInfoList human = pSkills->GetSkillList(0);
        if (human.size() == m_LearnedSnapshot.size())
        {
            if (SameSkills(human, m_LearnedSnapshot))
                return;
        }
        else
        {
            const TSsSkillInfoList robot = pSkills->GetSkillList(1);
            if (robot.size() == m_LearnedSnapshot.size() && SameSkills(robot, m_LearnedSnapshot))
                return;
        }
    }
    SetAP(iAP);
    // Buttons and description start out cleared; the list methods below bring back what fits the
    // selection.
    Show(m_pLearnButton, false);
    Show(m_pForgetButton, false);
    Show(m_pUseButton, false);
    m_pDescBoard->CleanMessage();
    m_pDescBoard->Refresh();
    // The learned list goes first because it may drop a selection that no longer fits, and the
    // learnable list reads the selection to mark its rows and choose its title.
    if (iWhich == 0 || iWhich == 2)
        RefreshLearnedList();
    if (iWhich == 0 || iWhich == 1)
        RefreshLearnableList();
    m_pDescBoard->Refresh();
}

void TCtUiSkill::ReloadLearnedList()
{
    if (TCtSkillSystem* pSkills = Skills())
        m_LearnedList = pSkills->GetSkillList(m_iSkillKind);
    else
        m_LearnedList.clear();
    // Kept so that a later Refresh can tell whether the skills have changed.
    m_LearnedSnapshot = m_LearnedList;
}

void TCtUiSkill::RefreshLearnedList()
{
    ReloadLearnedList();
    TCtSkillSystem* pSkills = Skills();
    // N is the number of skills that may be held, not the number learned, so the pages also cover
    // slots that are still empty.
    const int N = pSkills ? pSkills->GetMaxSkillCount(m_iSkillKind) : 0;
    Page& page = m_aPage[m_iTab];
    // With no slots at all the page still has to be a valid number, since LeftPageIndex subtracts
    // 1 from it.
    if (N <= 0)
    {
        page.m_iPage = 1;
        m_iSelected = 0;
    }
    else if ((page.m_iPage - 1) * kLeftRows >= N)
    {
        // Moved to the last page: the old selection names a row of another page.
        page.m_iPage = (N - 1) / kLeftRows + 1;
        m_iSelected = 0;
    }
    else if (m_iSelected >= 1 && m_iSelected <= kLeftRows && (page.m_iPage - 1) * kLeftRows + m_iSelected > N)
        m_iSelected = 0;

    for (int r = 0; r < kLeftRows; ++r)
    {
        m_pSkillIcon[r]->SetImage("");
        m_pSkillName[r]->Text(GUtString());
        m_pSkillName[r]->Font(m_iSelected == r + 1 ? m_HighLightFont : m_NormalFont);
        Show(m_pLevelUpButton[r], false);
        Show(m_pLevelDownButton[r], false);
        m_pLevelText[r]->Text(GUtString());
        // Zero levels make the arrows of an empty row do nothing: 0 is neither above 1 nor below
        // 0.
        m_iCurrentLv[r] = m_iLearnedLv[r] = 0;
    }
    // Rounds up: with five rows a page, 10 slots give (10 - 1) / 5 + 1 = 2 pages and 11 give 3.
    page.m_iPageCount = N > 0 ? (N - 1) / kLeftRows + 1 : 1;
    m_pPageText->Text(Joined(Joined(GUtString(page.m_iPage), GUtString("/")), GUtString(page.m_iPageCount)));
    Show(m_pAPText, true);
    for (GUiView* p : m_pShadow)
        Show(p, false);

    const size_t uStart = static_cast<size_t>(LeftPageIndex());
    for (int r = 0; r < kLeftRows && uStart + r < m_LearnedList.size(); ++r)
    {
        const TSsSkillInfo& info = m_LearnedList[uStart + r];
        const TSsSkillTableEntry* pRow = GetJobSkillRow(info.iSkillID);
        // Such a skill is always used at its learned level, so the player has no level to choose.
        const bool bFixed = pRow && (IsPassiveSkill(pRow) || IsMakeSkill(pRow));
        m_pSkillIcon[r]->SetImage(info.sFileName);
        // Must be set before GetNextLevelCostAP runs for this row further down, as that reads the
        // learned level from here.
        m_iLearnedLv[r] = info.iCurrentLv;
        // The map remembers the level chosen for use by skill id, across pages and tabs. A skill
        // seen for the first time starts at 1, or at its learned level when that is fixed.
        auto it = m_CurrentLvMap.find(info.iSkillID);
        int iUse = 0;
        if (it == m_CurrentLvMap.end())
        {
            iUse = bFixed ? info.iCurrentLv : 1;
            m_CurrentLvMap[info.iSkillID] = iUse;
        }
        else if (bFixed)
        {
            it->second = info.iCurrentLv;
            iUse = info.iCurrentLv;
        }
        else
            iUse = std::min(it->second, info.iCurrentLv);
        // The level shown does not exceed the learned one: a stored 4 with 3 learned is shown as
        // 3/3.
        m_iCurrentLv[r] = iUse;
        // Passive skills use clip 0 and others clip 1. The test of pRow matters: with a null row
        // IsPassiveSkill would answer for the selected skill instead of this one.
        m_pSkillIcon[r]->ImageClip(0, pRow && IsPassiveSkill(pRow) ? 0 : 1, 0);
        m_pLevelText[r]->Text(Joined(Joined(GUtString(iUse), GUtString("/")), GUtString(info.iCurrentLv)));
        Show(m_pLevelUpButton[r], true);
        Show(m_pLevelDownButton[r], true);
        GUtString sName = GetSkillDisplayName(info.iSkillID, iUse);
        m_pSkillName[r]->Text(sName.Length() ? sName : info.sSkillName);

        // The selected row also fills the description and borrows the title over the right list to
        // show what the next level costs. Without a cost above 0 the title and the learn button
        // are hidden.
        if (m_iSelected == r + 1)
        {
            const GUtString sDesc = GetSkillLevelDoc(info.iSkillID, iUse);
            if (sDesc.Length())
                m_pDescBoard->AddMessage(sDesc, 0);
            const int iCost = GetNextLevelCostAP();
            if (iCost > 0)
            {
                m_pLearnableListTitle->Text(GUtCheckedFormat(GameString(1614, "NextLevelCostAP").c_str(),
                                                             "NextLevelCostAP", kMaxLine, iCost));
                Show(m_pLearnableListTitle, true);
                Show(m_pLearnButton, true);
            }
            else
            {
                m_pLearnableListTitle->Text(GameString(409, "learnable skill list"));
                Show(m_pLearnableListTitle, false);
                Show(m_pLearnButton, false);
            }
        }
    }
    // An empty slot can lie on the page, so the selection must also fall within the skills really
    // learned before they can be used or forgotten.
    if (m_iSelected >= 1 && m_iSelected <= kLeftRows &&
        static_cast<size_t>(LeftPageIndex() + m_iSelected) <= m_LearnedList.size())
    {
        Show(m_pUseButton, true);
        Show(m_pForgetButton, true);
    }
    if (m_iTab == 0 && pSkills)
    {
        const int B = pSkills->GetBaseMaxSkillCount(FALSE);
        if (B < N && B / kLeftRows < page.m_iPage)
            for (int r = N - B; r >= 0 && r < kLeftRows; ++r)
                Show(m_pShadow[r], true);
    }
}

// Gives the AP price of raising the selected learned skill by one level, or -1 when there is none
// to offer. It answers only on tab 0, for a left row, and only if the skill is in the learnable
// list too.
int TCtUiSkill::GetNextLevelCostAP()
{
    if (m_iTab != 0 || m_iSelected < 1 || m_iSelected > kLeftRows)
        return -1;
    const int iID = GetSelectedSkillID();
    const int L = m_iLearnedLv[m_iSelected - 1];
    for (const TSsSkillInfo& info : m_LearnableList)
        if (info.iSkillID == iID)
        {
            const TSsSkillTableEntry* pRow = GetJobSkillRow(iID);
            // The cost array counts from 0, so the learned level is itself the index of the next
            // one: at level 3, entry 3 holds the price of level 4. The cap and LEVELS keep the
            // index inside the array.
            if (pRow && pRow->m_iSkillCap > L && L >= 0 && L < TSsSkillTableEntry::LEVELS)
                return pRow->m_iCostAP[L];
            return -1;
        }
    return -1;
}

// Fills the right list and judges each visible skill by level, required skills and AP. Only the
// selected row writes to the description board: what is missing, how much AP is short, or what the
// skill does.
void TCtUiSkill::RefreshLearnableList()
{
    if (m_iTab == 1 || m_iTab == 3)
        return;
    // A chosen learned skill has just written its next-level cost there.
    if (m_iSelected < 1 || m_iSelected > kLeftRows)
        m_pLearnableListTitle->Text(GameString(409, "learnable skill list"));
    TCtSkillSystem* pSkills = Skills();
    m_LearnableList = pSkills ? TSsSkillSystem::GetLearnableSkillList(pSkills->GetPlayer(), m_iSkillKind)
                              : TSsSkillInfoList();
    for (int r = 0; r < kRightRows; ++r)
    {
        m_pLearnableIcon[r]->SetImage("");
        m_pLearnableName[r]->Text(GUtString());
        m_pLearnableName[r]->Font(m_iSelected == r + 6 ? m_HighLightFont : m_NormalFont);
        m_pLearnableAP[r]->Text(GUtString());
    }
    TPrPlayer* pMe = Me();
    const int iAP = PlayerAP();
    for (int r = 0; r < kRightRows; ++r)
    {
        // The offset counts list entries, so the first visible row shows the entry at
        // m_iLearnableOffset.
        const size_t i = static_cast<size_t>(m_iLearnableOffset + r);
        if (i >= m_LearnableList.size())
            break;
        const TSsSkillInfo& info = m_LearnableList[i];
        const int iCost = info.iNextCostAP;
        const TSsSkillTableEntry* pRow = GetJobSkillRow(info.iSkillID);
        const bool bSelected = m_iSelected == r + 6;
        bool bAllowed = true;
        // A skill without a table row gets level 1 and no required skills, which leaves AP as its
        // only condition.
        const int iNeedLevel = pRow ? pRow->m_iStartLevel : 1;
        const int aPre[3][2] = {{pRow ? pRow->m_iPreSkill1 : 0, pRow ? pRow->m_iPreSkillLv1 : 0},
                                {pRow ? pRow->m_iPreSkill2 : 0, pRow ? pRow->m_iPreSkillLv2 : 0},
                                {pRow ? pRow->m_iPreSkill3 : 0, pRow ? pRow->m_iPreSkillLv3 : 0}};
        if (pRow && pMe)
        {
            // The required level is held against a different value for each kind: attribute 11 for
            // the robot, basic attribute 0 for the human.
            const int iLevel = m_iSkillKind ? pMe->GetAttr(11) : pMe->GetBasicAttr(0);
            bAllowed = iLevel >= iNeedLevel;
            // The loop ends at the first requirement that is not met. A pair with an id or a level
            // of 0 asks for nothing.
            for (int k = 0; k < 3 && bAllowed; ++k)
                if (aPre[k][0] > 0 && aPre[k][1] > 0 && !TSsSkillSystem::HoldsSkill(pMe, aPre[k][0], aPre[k][1]))
                    bAllowed = false;
        }
        if (!bAllowed && bSelected)
        {
            m_pDescBoard->AddMessage(GameString(1584, "Prereq"), 0);
            m_pDescBoard->AddMessage(
                Joined(Joined(GameString(1585, "lv"), GUtString(iNeedLevel)), GameString(1586, "more")), 0);
            // Lists the required skills whether or not the player holds them. With the built-in
            // texts two of them read like "A(Grade2),B(Grade1)"; bNamed puts the comma only
            // between names and tells afterwards whether any name was found.
            GUtString sNeed = GameString(1587, "Necessary skill");
            bool bNamed = false;
            for (int k = 0; k < 3; ++k)
            {
                if (aPre[k][0] <= 0)
                    continue;
                const GUtString sName = ::GetSkillName(aPre[k][0]);
                if (!sName.Length())
                    continue;
                if (bNamed)
                    sNeed += ",";
                sNeed += sName;
                sNeed += "(";
                sNeed += GameString(1588, "Grade");
                sNeed += GUtString(aPre[k][1]);
                sNeed += ")";
                bNamed = true;
            }
            if (!bNamed)
                sNeed += GameString(197, "NULL");
            m_pDescBoard->AddMessage(sNeed, 0);
        }
        // AP equal to the cost is enough. Clip 1 marks a skill that can be learned now, clip 0 one
        // that cannot.
        if (iAP >= iCost && bAllowed)
        {
            m_pLearnableIcon[r]->ImageClip(0, 1, 0);
            if (bSelected)
            {
                Show(m_pLearnButton, true);
                const GUtString sDesc = GetSkillLevelDoc(info.iSkillID, 0);
                if (sDesc.Length())
                    m_pDescBoard->AddMessage(sDesc, 0);
            }
        }
        else
        {
            m_pLearnableIcon[r]->ImageClip(0, 0, 0);
            // A shortage of AP is reported only if the other conditions hold, since their message
            // is already on the board otherwise. With a cost of 30 and 12 AP the text gets 18.
            if (bAllowed && bSelected)
            {
                m_pDescBoard->CleanMessage();
                m_pDescBoard->AddMessage(GUtCheckedFormat(GameString(1589, "AP is not enough").c_str(),
                                                          "AP is not enough", kMaxLine, iCost - iAP),
                                         0);
            }
        }
        m_pLearnableIcon[r]->SetImage(info.sFileName);
        m_pLearnableName[r]->Text(info.sSkillName);
        m_pLearnableAP[r]->Text(GUtString(iCost));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Tabs and clicks.

void TCtUiSkill::SelectTab(int iTab, bool bClicked)
{
    // A click on the current tab changes nothing, but a call from Visible goes on and rebuilds it.
    if (iTab < 0 || iTab >= kTabs || (bClicked && iTab == m_iTab))
        return;
    for (int i = 0; i < kTabs; ++i)
    {
        GUiTouch* p = m_pTabButton[i];
        // The chosen tab shows frame 2 in all these states, so it does not react to the mouse; the
        // others show 0 when idle and 1 otherwise.
        const int iOther = i == iTab ? 2 : 1;
        p->SetImageSequence(GUiObject_ST_IDLE, 0, i == iTab ? 2 : 0, 0.0f);
        for (int s : {GUiObject_ST_IDLE_CHECK, GUiObject_ST_MOUSE_IN, GUiObject_ST_MOUSE_IN_CHECK,
                      GUiObject_ST_L_MOUSE_DOWN})
            p->SetImageSequence(s, 0, iOther, 0.0f);
        p->SetState(GUiObject_ST_IDLE);
    }
    for (GUiView* p : m_pShadow)
        Show(p, false);
    // Both values must be set before the lists are read: EquipList and the page numbers go by the
    // tab, the learned and learnable lists by the kind.
    m_iTab = iTab;
    m_iSkillKind = iTab >= 2 ? 1 : 0;
    if (iTab == 0 || iTab == 2)
    {
        // An offset from another visit could point past the end of this kind's list.
        m_iLearnableOffset = 0;
        m_pCaption->Text(GameString(409, "All Skill"));
        m_pUsableListTitle->Text(GameString(407, "All Skill"));
        ShowListColumns(true);
        // Names are narrower here to make room for the level arrows; the equipment tabs have none
        // and use 168.
        for (GUiText* p : m_pSkillName)
            p->SetSize(110, 13);
        Refresh(true, 0);
        return;
    }
    m_pCaption->Text(GameString(1603, "Equipment Skill"));
    m_pUsableListTitle->Text(GameString(1603, "Equipment Skill"));
    // Hides the columns of both lists first; the lines below then bring back the few an equipment
    // tab needs. In the other order they would be hidden again.
    ShowListColumns(false);
    for (int r = 0; r < kLeftRows; ++r)
    {
        Show(m_pSkillIcon[r], true);
        Show(m_pSkillName[r], true);
        m_pSkillName[r]->SetSize(168, 13);
    }
    Show(m_pNextPageButton, true);
    Show(m_pPrevPageButton, true);
    Show(m_pUsableListTitle, true);
    Show(m_pPageText, true);
    FetchEquipSkills();
    ShowEquipSkillPage();
}

// Reads the worn items' skills into the list of the current tab. The list is emptied first, so
// without an item system the page shows no old entries.
void TCtUiSkill::FetchEquipSkills()
{
    EquipList().clear();
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr)
        pItems->GetItemSkillList(EquipList(), m_iTab == 3 ? 1 : 0);
}

void TCtUiSkill::ShowListColumns(bool bShow)
{
    for (int r = 0; r < kLeftRows; ++r)
        for (GUiView* p : {static_cast<GUiView*>(m_pSkillIcon[r]), static_cast<GUiView*>(m_pSkillName[r]),
                           static_cast<GUiView*>(m_pLevelDownButton[r]), static_cast<GUiView*>(m_pLevelText[r]),
                           static_cast<GUiView*>(m_pLevelUpButton[r])})
            Show(p, bShow);
    for (GUiView* p : {static_cast<GUiView*>(m_pNextPageButton), static_cast<GUiView*>(m_pPrevPageButton),
                       static_cast<GUiView*>(m_pUsableListTitle), static_cast<GUiView*>(m_pUsableLevelTitle)})
        Show(p, bShow);
    // Both sorts of tab have pages, so the page number stays visible whatever bShow says.
    Show(m_pPageText, true);
    for (int r = 0; r < kRightRows; ++r)
        for (GUiView* p : {static_cast<GUiView*>(m_pLearnableIcon[r]), static_cast<GUiView*>(m_pLearnableName[r]),
                           static_cast<GUiView*>(m_pLearnableAP[r])})
            Show(p, bShow);
    for (GUiView* p : {static_cast<GUiView*>(m_pScrollUpButton), static_cast<GUiView*>(m_pScrollDownButton),
                       static_cast<GUiView*>(m_pAPText), static_cast<GUiView*>(m_pLearnableListTitle)})
        Show(p, bShow);
}

void TCtUiSkill::HidePopup()
{
    Show(m_pPopUpBoard, false);
    Show(m_pPopUpSkillCationView, false);
}

// Gives the row of the clicked or hovered widget, or -1 when it is not in this column. A null
// pointer matches no row.
int TCtUiSkill::FindRow(GUiTouch* const* ppRows, int iCount, const GUiObject* p) const
{
    for (int i = 0; i < iCount; ++i)
        if (p && ppRows[i] == p)
            return i;
    return -1;
}

int TCtUiSkill::FindRow(GUiText* const* ppRows, int iCount, const GUiObject* p) const
{
    for (int i = 0; i < iCount; ++i)
        if (p && ppRows[i] == p)
            return i;
    return -1;
}

// Each click closes an open popup and is reported as handled. Tabs and closing come first because
// they work while a request is pending; what follows the busy test does not.
int TCtUiSkill::OnLClick(GUiObject* pChild)
{
    if (m_pPopUpSkillCationView->IsVisible())
        HidePopup();
    for (int i = 0; i < kTabs; ++i)
        if (pChild == m_pTabButton[i])
        {
            SelectTab(i, true);
            return 1;
        }
    if (pChild == m_pCloseButton || pChild == m_pCancelButton)
    {
        CloseUi();
        return 1;
    }
    if (m_bBusy)
        return 1;
    const bool bLearnedTab = m_iTab == 0 || m_iTab == 2;
    Page& page = m_aPage[m_iTab];
    if (pChild == m_pUseButton)
        UseSelectedSkill();
    else if (pChild == m_pLearnButton)
        LearnSelectedSkill();
    else if (pChild == m_pForgetButton)
    {
        const int iID = GetSelectedSkillID();
        TCtUiSystem* pUI = GetUISystem();
        // Without the dialog nothing is asked and nothing is forgotten.
        auto* pDialog = pUI ? dynamic_cast<TCtUiCommonDialog*>(pUI->Get(kCommonDialogScreen)) : nullptr;
        if (iID != 0 && pDialog)
        {
            // Kept for OnOK, which runs later, when the selection may be a different one.
            m_iForgetSkillID = iID;
            pDialog->ShowDialog(GameString(708, "Are you forget this skill?"), this, TRUE, FALSE, GUiColor_White);
        }
    }
    else if (pChild == m_pScrollUpButton)
    {
        // The list moves by whole pages, and this test keeps the offset from going below 0.
        if (m_iLearnableOffset >= kRightRows)
        {
            m_iSelected = 0;
            m_iLearnableOffset -= kRightRows;
            Refresh(true, 0);
        }
    }
    else if (pChild == m_pScrollDownButton)
    {
        // Moves on only if entries remain below the visible ones. With eight rows, 17 entries and
        // offset 8, 9 are left, so the offset becomes 16.
        if (static_cast<int>(m_LearnableList.size()) - m_iLearnableOffset > kRightRows)
        {
            m_iSelected = 0;
            m_iLearnableOffset += kRightRows;
            Refresh(true, 0);
        }
    }
    else if (pChild == m_pPrevPageButton || pChild == m_pNextPageButton)
    {
        const bool bNext = pChild == m_pNextPageButton;
        if (bNext ? page.m_iPage < page.m_iPageCount : page.m_iPage > 1)
        {
            page.m_iPage += bNext ? 1 : -1;
            // The row number belonged to the page just left and would mark an unrelated skill on
            // the new one.
            m_iSelected = 0;
            if (bLearnedTab)
                Refresh(true, 0);
            else
                ShowEquipSkillPage();
        }
    }
    else if (int r = FindRow(m_pLevelDownButton, kLeftRows, pChild); r >= 0)
    {
        // Level 1 is the lowest that can be chosen.
        if (m_iCurrentLv[r] > 1)
        {
            // The row is selected first because the two tests and GetSelectedSkillID below work on
            // the selection.
            m_iSelected = r + 1;
            if (!IsPassiveSkill() && !IsMakeSkill())
            {
                // RefreshLearnedList made this entry when it drew the row. The new level has to go
                // into the map, since the following Refresh takes the shown level from there.
                auto it = m_CurrentLvMap.find(GetSelectedSkillID());
                GUT_ASSERT(it != m_CurrentLvMap.end());
                if (it != m_CurrentLvMap.end())
                {
                    it->second = m_iCurrentLv[r] - 1;
                    m_iCurrentLv[r] = it->second;
                }
                Refresh(true, 0);
            }
        }
    }
    else if (int r2 = FindRow(m_pLevelUpButton, kLeftRows, pChild); r2 >= 0)
    {
        // The learned level is the upper end: at 5/5 the arrow does nothing.
        if (m_iCurrentLv[r2] < m_iLearnedLv[r2])
        {
            m_iSelected = r2 + 1;
            if (!IsPassiveSkill() && !IsMakeSkill())
            {
                auto it = m_CurrentLvMap.find(GetSelectedSkillID());
                GUT_ASSERT(it != m_CurrentLvMap.end());
                if (it != m_CurrentLvMap.end())
                {
                    it->second = m_iCurrentLv[r2] + 1;
                    m_iCurrentLv[r2] = it->second;
                }
                Refresh(true, 0);
            }
        }
    }
    else if (int r3 = std::max(FindRow(m_pSkillIcon, kLeftRows, pChild), FindRow(m_pSkillName, kLeftRows, pChild));
             r3 >= 0)
    {
        // A search that finds nothing gives -1, so the larger of the two results is the row,
        // whether icon or name was hit. A row without a name is empty and cannot be selected.
        if (m_pSkillName[r3]->Text().Length())
        {
            if (bLearnedTab)
            {
                m_iSelected = r3 + 1;
                Refresh(true, 0);
            }
            else
                SelectEquipSkillRow(r3 + 1);
        }
    }
    else if (int r4 = std::max(FindRow(m_pLearnableIcon, kRightRows, pChild),
                               FindRow(m_pLearnableName, kRightRows, pChild));
             r4 >= 0)
    {
        if (m_pLearnableName[r4]->Text().Length())
        {
            m_iSelected = r4 + 6;
            Refresh(true, 0);
        }
    }
    return 1;
}

// Serves both learning a new skill and raising a held one, whichever is selected.
void TCtUiSkill::LearnSelectedSkill()
{
    const int iID = GetSelectedSkillID();
    TCtSkillSystem* pSkills = Skills();
    if (iID == 0 || !pSkills)
        return;
    // The count below must be current, so the list is read again from the skill system.
    ReloadLearnedList();
    bool bAllowed = static_cast<int>(m_LearnedList.size()) < pSkills->GetMaxSkillCount(m_iSkillKind);
    // A skill already held needs no new slot: with 10 of 10 slots taken it can still be raised,
    // while a new skill brings the message below.
    for (const TSsSkillInfo& info : m_LearnedList)
        bAllowed = bAllowed || info.iSkillID == iID;
    if (bAllowed)
    {
        SetBusy(TRUE);
        Show(m_pLearnButton, false);
        pSkills->AskLearn(iID, m_iSkillKind);
    }
    else if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(GameString(1191, "Reach to cap of the leanable skill "), 3);
}

// Uses the selected skill and closes the window. An item skill is named by the item's slot and id,
// a learned one by its id and the level chosen in the left list.
void TCtUiSkill::UseSelectedSkill()
{
    if (m_iTab == 1 || m_iTab == 3)
    {
        const std::vector<TCtItemSkillEntry>& list = EquipList();
        const size_t i = static_cast<size_t>(LeftPageIndex() + m_iSelected - 1);
        TCtGameStage* pStage = TCtGameStage::GameStage();
        TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
        // The selection needs its own test: with five rows a page, selection 0 on page 2 would
        // give index 4, a valid entry of page 1.
        if (m_iSelected < 1 || i >= list.size() || !pItems)
            return;
        pItems->UseItemSkill(m_iTab == 1 ? 0 : 1, list[i].m_iSlot, list[i].m_iItemID);
        CloseUi();
        return;
    }
    const int iID = GetSelectedSkillID();
    TCtSkillSystem* pSkills = Skills();
    if (iID == 0 || !pSkills)
        return;
    auto it = m_CurrentLvMap.find(iID);
    GUT_ASSERT(it != m_CurrentLvMap.end());
    if (it == m_CurrentLvMap.end())
        return;
    pSkills->UseSkill(iID, it->second);
    CloseUi();
}

// Starts a drag from a left icon: 0 means nothing to drag, 1 that info is filled. The first user
// value tells the two layouts apart: 3 is followed by form, slot and item id, 2 by skill id and
// level.
int TCtUiSkill::OnDragBegin(GUiView* pView, GUiDragInfo& info)
{
    if (m_pPopUpSkillCationView->IsVisible())
        HidePopup();
    const int r = FindRow(m_pSkillIcon, kLeftRows, pView);
    if (r < 0)
        return 0;
    const size_t i = static_cast<size_t>(LeftPageIndex() + r);
    if (m_iTab == 1 || m_iTab == 3)
    {
        // The same list as EquipList gives on these tabs, because tab 1 has kind 0 and tab 3 has
        // kind 1.
        const std::vector<TCtItemSkillEntry>& list = m_iSkillKind ? m_RobotEquipSkillList : m_HumanEquipSkillList;
        if (i >= list.size())
            return 0;
        TFsSkillTable1* pTable = GetSkillTable1();
        const TFsSkillTable1Entry* pSkill = pTable ? pTable->Find(list[i].m_iSkillID) : nullptr;
        // Of the item skills, only those found in table 1 with an active type other than 0 can be
        // dragged.
        if (!pSkill || pSkill->m_iActiveType == 0)
            return 0;
        info.m_aiUser[0] = 3;
        info.m_aiUser[1] = list[i].m_iForm;
        info.m_aiUser[2] = list[i].m_iSlot;
        info.m_aiUser[3] = list[i].m_iItemID;
        return 1;
    }
    if (i >= m_LearnedList.size())
        return 0;
    const TSsSkillTableEntry* pRow = GetJobSkillRow(m_LearnedList[i].iSkillID);
    // Null is tested first, since IsPassiveSkill would take it to mean the selected skill.
    if (!pRow || IsPassiveSkill(pRow))
        return 0;
    info.m_aiUser[0] = 2;
    info.m_aiUser[1] = m_LearnedList[i].iSkillID;
    // The level goes along as the row shows it.
    info.m_aiUser[2] = m_iCurrentLv[r];
    return 1;
}

int TCtUiSkill::OnMouseIn(const GUiObject* pChild)
{
    // The background lies behind the other widgets, so reaching it means the mouse has left the
    // icons and the popup can go.
    if (pChild == m_pBackView)
    {
        HidePopup();
        return 1;
    }
    const int r = FindRow(m_pSkillIcon, kLeftRows, pChild);
    if (r < 0)
        return 0;
    // Hidden before the new content is known, so an empty row leaves no popup from the icon before
    // it.
    HidePopup();
    m_pPopUpBoard->CleanMessage();
    m_pPopUpBoard->Refresh();
    m_pPopUpSkillCationView->MoveTo(m_pSkillIcon[r]->LX() + 45, m_pSkillIcon[r]->LY() - 10);
    const size_t i = static_cast<size_t>(LeftPageIndex() + r);
    int iSkillID = 0;
    int iRow = 0;
    if (m_iTab == 0 || m_iTab == 2)
    {
        if (i >= m_LearnedList.size())
            return 0;
        iSkillID = m_LearnedList[i].iSkillID;
        // Learned skills pass their row, counted from 1, to the tip; for item skills it stays 0.
        iRow = r + 1;
    }
    else
    {
        const std::vector<TCtItemSkillEntry>& list = m_iSkillKind ? m_RobotEquipSkillList : m_HumanEquipSkillList;
        if (i >= list.size())
            return 0;
        iSkillID = list[i].m_iSkillID;
    }
    // Reset before the tip is built and read afterwards for the height: 5 lines give (5 + 3) * 12
    // = 96, up to the limit of kMaxTipHeight.
    m_iTipLineCount = 0;
    const bool bTip = BuildSkillTip(iSkillID, iRow);
    m_pPopUpSkillCationView->SetSize(250, std::min((m_iTipLineCount + 3) * 12, static_cast<int>(kMaxTipHeight)));
    m_pPopUpBoard->Refresh();
    if (bTip)
    {
        Show(m_pPopUpSkillCationView, true);
        Show(m_pPopUpBoard, true);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// The equipment-skill tabs.

std::vector<TCtItemSkillEntry>& TCtUiSkill::EquipList()
{
    // Goes by the tab alone and gives the human list for any tab but 3, so it has a meaning only
    // on the equipment tabs.
    return m_iTab == 3 ? m_RobotEquipSkillList : m_HumanEquipSkillList;
}

// Clears the left rows and the selection, then draws the current page of the list that
// FetchEquipSkills has filled. On a learned tab it stops after the clearing.
void TCtUiSkill::ShowEquipSkillPage()
{
    for (int r = 0; r < kLeftRows; ++r)
    {
        m_pSkillIcon[r]->SetImage("");
        m_pSkillName[r]->Text(GUtString());
        m_pSkillName[r]->Font(m_NormalFont);
        m_pLevelText[r]->Text(GUtString());
        m_iCurrentLv[r] = m_iLearnedLv[r] = 0;
    }
    Show(m_pForgetButton, false);
    Show(m_pUseButton, false);
    Show(m_pLearnButton, false);
    m_iSelected = 0;
    m_pDescBoard->CleanMessage();
    m_pDescBoard->Refresh();
    if (m_iTab != 1 && m_iTab != 3)
        return;
    const std::vector<TCtItemSkillEntry>& list = EquipList();
    Page& page = m_aPage[m_iTab];
    // The empty case is split off because size() is unsigned and size() - 1 would wrap round. With
    // five rows a page, 11 entries give 3 pages.
    page.m_iPageCount = list.empty() ? 1 : static_cast<int>((list.size() - 1) / kLeftRows) + 1;
    // Fewer worn items than when the page was chosen: the page comes back within the list.
    page.m_iPage = std::clamp(page.m_iPage, 1, page.m_iPageCount);
    TFsSkillTable1* pTable1 = GetSkillTable1();
    TSsSkillTable5* pTable5 = GetSkillTable5();
    TSsSkillTable6* pTable6 = GetSkillTable6();
    const size_t uStart = static_cast<size_t>(LeftPageIndex());
    for (int r = 0; r < kLeftRows && uStart + r < list.size(); ++r)
    {
        const TCtItemSkillEntry& e = list[uStart + r];
        const TFsSkillTable1Entry* pSkill = pTable1 ? pTable1->Find(e.m_iSkillID) : nullptr;
        // An id that none of the three tables knows leaves its row blank, and a row without a name
        // ignores clicks.
        if (!pSkill && !(pTable5 && pTable5->Find(e.m_iSkillID)) && !(pTable6 && pTable6->Find(e.m_iSkillID)))
            continue;
        m_pSkillIcon[r]->SetImage(e.m_sSkillText);
        m_pSkillIcon[r]->ImageClip(0, pSkill && pSkill->m_iActiveType == 1 ? 1 : 0, 0);
        m_pSkillName[r]->Text(e.m_sSkillName);
    }
    m_pPageText->Text(GUtCheckedFormat("%d/%d", "%d/%d", kMaxLine, page.m_iPage, page.m_iPageCount));
}

// Moves the highlight by hand from the old row to the new one, because redrawing through
// ShowEquipSkillPage would set the selection back to 0. iRow counts from 1 and must be a left row.
void TCtUiSkill::SelectEquipSkillRow(int iRow)
{
    if (iRow == m_iSelected)
        return;
    if (m_iSelected >= 1 && m_iSelected <= kLeftRows)
        m_pSkillName[m_iSelected - 1]->Font(m_NormalFont);
    m_pSkillName[iRow - 1]->Font(m_HighLightFont);
    m_pDescBoard->CleanMessage();
    const std::vector<TCtItemSkillEntry>& list = EquipList();
    const size_t i = static_cast<size_t>(LeftPageIndex() + iRow - 1);
    if (i < list.size())
    {
        TFsSkillTable1* pTable = GetSkillTable1();
        const TFsSkillTable1Entry* pSkill = pTable ? pTable->Find(list[i].m_iSkillID) : nullptr;
        // The description comes from table 1 alone; a skill from the other tables leaves the board
        // empty but can still be selected and used.
        if (pSkill && pSkill->m_sAimText.Length())
            m_pDescBoard->AddMessage(pSkill->m_sAimText, 0);
        Show(m_pUseButton, true);
        m_iSelected = iRow;
    }
    m_pDescBoard->Refresh();
}
