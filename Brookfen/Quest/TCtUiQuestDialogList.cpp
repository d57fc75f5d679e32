/*
 * Shows the quests of an NPC as a sorted, coloured list and opens the quest dialog for the one the
 * player clicks. Entries gather through AddEntry, and opening the window sorts them and writes
 * them to the board, each row carrying its quest id as group id. A click reads that id back, has
 * the quest system fill the dialog's record, and swaps this window for the dialog. While the list
 * is open the world behind it is locked. Server answers about abandoned or changed quests refresh
 * a visible list.
 */
#include "Brookfen/Quest/TCtUiQuestDialogList.h"

#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Quest/TCtQuestScreenWidgets.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfCodePage.h"

#include <algorithm>
#include <string>

using namespace QuestUi;

namespace
{
constexpr int kWidth = 280;
constexpr int kHeight = 220;

// Sort rank of a state, lowest first: the list runs 2, 1, 0, then 3, which falls to the default
// since AddEntry admits nothing above it.
int StateRank(int iState)
{
    switch (iState)
    {
    case 2:
        return 1;
    case 1:
        return 2;
    case 0:
        return 3;
    default:
        return 4;
    }
}

// Hands the widget to the owning vector and returns the same pointer for the member, which
// therefore must not be deleted separately.
template <class T> T* Own(std::vector<std::unique_ptr<GUiObject>>& owned, T* p)
{
    owned.emplace_back(p);
    return p;
}
} // namespace

// The two int parameters are ignored, as the window centres itself: at a resolution width of 1024
// its left edge is (1024 - 280) / 2 = 372.
TCtUiQuestDialogList::TCtUiQuestDialogList(int, int, GUiView* pParent, Quest::TCtQuestSystem* pQuestSystem)
    : TCtUiBase((g_iResolutionX - kWidth) / 2, (g_iResolutionY - kHeight) / 2, kWidth, kHeight, GUtString(),
                kPurple, FALSE, FALSE, pParent),
      Quest::CCtQuestHandler(pQuestSystem)
{
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, kWidth, 20));
    const int L = Layer();
    // Layers stack upward from the window's own: frame at L, back at L + 1, title and buttons at L
    // + 2, the board at L + 3.
    m_pFrame = Own(m_vOwned, QuestUi::View(0, 0, kWidth, kHeight, this, "ui_quest_02", L));
    m_pFrame->SetImageOpaque(0.8f);
    m_pFrame->Create();
    m_pBack = Own(m_vOwned, QuestUi::View(0, 0, kWidth, kHeight, this, "ui_quest_03", L + 1));
    m_pBack->BackgroundColor(kPurple);
    m_pBack->Create();
    m_pTitle = Own(m_vOwned, QuestUi::Text(25, 3, 200, 16, this, _Text(1162, "QuestList"), GUiText::ALIGN_LEFT, kBlack,
                                  kWhite, L + 2));
    m_pCloseBox = Own(m_vOwned, new GUiTouch(kWidth - 38, 2, 16, 16, this));
    m_pCloseBox->SetImage("uicmcl00");
    m_pCloseBox->SetImageColorKey(kPurple, TRUE);
    QuestUi::Sequences(m_pCloseBox, true);
    m_pCloseBox->SetLayerOffset(L + 2);
    m_pCloseBox->Create();
    m_pTalkButton = Own(m_vOwned, QuestUi::Button(39, 23, 80, 18, this, "uicashbucl00", _Text(1212, "Talk to NPC"),
                                         L + 2, true));
    m_pQuestBoard = Own(m_vOwned, QuestUi::Board(18, 75, 223, 138, 16, this,
                                        {{kWhite, kPurple}, {kGreen, kPurple}, {kLightYellow, kPurple},
                                         {kRed, kPurple}},
                                        252, 67, 12, 147, L + 3));
    // The line shares the title's text id; its own default names it.
    m_pMessage = Own(m_vOwned, QuestUi::Text(17, 50, 200, 16, this, _Text(1162, "QuestListMsg"), GUiText::ALIGN_LEFT,
                                    kWhite, kWhite, L + 2));
    m_pCloseButton =
        Own(m_vOwned, QuestUi::Button(160, 23, 80, 18, this, "uicashbucl00", _Text(1084, "close"), L + 2, true));
    LayerSort();
    Visible(FALSE, TRUE);
}

TCtUiQuestDialogList::~TCtUiQuestDialogList()
{
    // Widgets go in reverse order of creation; the vector's own destructor would not guarantee an
    // order.
    while (!m_vOwned.empty())
        m_vOwned.pop_back();
}

bool TCtUiQuestDialogList::AddEntry(const TCtQuestListEntry& entry)
{
    if (entry.m_iState < 0 || entry.m_iState > 3)
    {
        debug_out.DisplayMsg(0, "TCtUiQuestDialogList::AddEntry", "quest %d: state %d is no list state",
                             entry.m_iQuestID, entry.m_iState);
        return false;
    }
    // A quest appears once. The first entry stands, and a later one with the same id is refused
    // even if its state or level differs.
    for (const TCtQuestListEntry& e : m_vEntries)
        if (e.m_iQuestID == entry.m_iQuestID)
            return false;
    m_vEntries.push_back(entry);
    return true;
}

void TCtUiQuestDialogList::SetTitle(const GUtString& sTitle)
{
    if (m_pTitle)
        m_pTitle->Text(sTitle);
}

const GUtString& TCtUiQuestDialogList::GetTitle() const
{
    // Static because the function returns a reference, which has to outlive the call.
    static const GUtString kEmpty;
    return m_pTitle ? m_pTitle->Text() : kEmpty;
}

// Orders by state rank, then by rising level within one state. A level 40 quest in state 2 comes
// before a level 5 quest in state 1, since rank 1 is below rank 2.
bool TCtUiQuestDialogList::CompareEntries(const TCtQuestListEntry& a, const TCtQuestListEntry& b)
{
    if (a.m_iState == b.m_iState)
        return a.m_iLevel < b.m_iLevel;
    return StateRank(a.m_iState) < StateRank(b.m_iState);
}

void TCtUiQuestDialogList::RebuildList()
{
    if (!m_pQuestBoard)
        return;
    m_pQuestBoard->Reset();
    // The stable sort leaves entries with equal state and level in their present order, so
    // rebuilding does not shuffle them.
    std::stable_sort(m_vEntries.begin(), m_vEntries.end(), &CompareEntries);
    for (const TCtQuestListEntry& entry : m_vEntries)
    {
        GUtString sText;
        // The definitions live in the common data: found without a quest system too.
        Quest::CCtQuestDefinition* pQuest = nullptr;
        if (m_pQuestSystem)
            pQuest = m_pQuestSystem->FindQuest(entry.m_iQuestID);
        else if (g_pCommonData)
            pQuest = g_pCommonData->GetQuestDrama(entry.m_iQuestID);
        if (pQuest)
        {
            // The level shown comes from the definition, while sorting uses the entry's own.
            // Values outside 1 to 254 show as 1, so both 0 and 255 read as level 1. Without a
            // definition the row has the title alone.
            int iLevel = pQuest->GetRequiredLevel();
            if (iLevel < 1 || iLevel > 254)
                iLevel = 1;
            sText = GUtCheckedFormat(SystemText("[%d段] ").c_str(), SystemText("[%d段] ").c_str(), 1023, iLevel);
        }
        sText += entry.m_sTitle;
        // The state is the font index; AddEntry let only 0 to 3 in.
        m_pQuestBoard->AddMessage(sText, std::clamp(entry.m_iState, 0, 3), entry.m_iQuestID);
    }
    m_pQuestBoard->Refresh();
}

void TCtUiQuestDialogList::OnUiOpen()
{
    // A list that is already up is closed first, so that opening again starts from the closed
    // state.
    if (IsVisible())
        CloseUi();
    RebuildList();
    Visible(TRUE, TRUE);
    if (TCtUiSystem* pUI = GetUISystem())
        pUI->SetExclusiveUI(TCTGAMEUISYSTEM_QUEST_DIALOG_LIST);
    _SetWorldLocked(TRUE);
}

void TCtUiQuestDialogList::OnUiClose()
{
    // A hidden list must not unlock the world, because another window may be holding the lock.
    if (!IsVisible())
        return;
    _SetWorldLocked(FALSE);
    Visible(FALSE, TRUE);
}

// Sets the interface lock and switches picking in the 3D world the opposite way. Each link to the
// 3D control may be null, in which case only the steps that can be reached take effect.
void TCtUiQuestDialogList::_SetWorldLocked(BOOL bLocked)
{
    TCtUiSystem* pUI = GetUISystem();
    if (pUI)
        pUI->SetLockMode(bLocked);
    auto* pGameUI = dynamic_cast<TCtGameUiSystem*>(pUI);
    TCtGameStage* pStage = pGameUI ? pGameUI->GetGameStage() : nullptr;
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->EnablePick(bLocked ? FALSE : TRUE);
}

int TCtUiQuestDialogList::OnLClick(GUiObject* pClicked)
{
    if (!pClicked)
        return 0;
    if (pClicked == m_pCloseBox || pClicked == m_pCloseButton)
    {
        CloseUi();
        return 1;
    }
    // The click may land on the board itself or on a direct child of it, so both count as choosing
    // the current row.
    if (m_pQuestBoard && (pClicked == m_pQuestBoard || pClicked->Parent() == m_pQuestBoard))
        SelectQuest(m_pQuestBoard->GetCurrentGroupID());
    else if (pClicked == m_pTalkButton)
    {
        // The window closes whether or not talking is allowed; TalkToNPC checks that itself.
        CloseUi();
        TalkToNPC();
    }
    return TCtUiBase::OnLClick(pClicked);
}

int TCtUiQuestDialogList::OnKeyDown(BYTE uKey)
{
    // 27 is the Escape key code. Other keys return 0, as not handled here.
    if (uKey == 27 && CanBeCloseByESC())
    {
        CloseUi();
        return 1;
    }
    return 0;
}

void TCtUiQuestDialogList::ResetUI()
{
    m_bCanTalk = false;
    if (IsVisible())
        Visible(FALSE, TRUE);
}

void TCtUiQuestDialogList::SelectQuest(int iQuestID)
{
    debug_out.DisplayMsg(0, SystemText("任務清單").c_str(), SystemText("選擇%u").c_str(), (unsigned)iQuestID);
    // The dialog's record is filled before anything closes, so if that fails the list stays open
    // for another choice.
    if (!m_pQuestSystem || !m_pQuestSystem->FillQuestScreen(iQuestID, TCTGAMEUISYSTEM_QUEST_DIALOG))
        return;
    TCtUiSystem* pUI = GetUISystem();
    TCtUiBase* pDialog = pUI ? pUI->Get(TCTGAMEUISYSTEM_QUEST_DIALOG) : nullptr;
    if (!pDialog)
        return;
    // The list goes first, so its release of the world lock cannot come after the dialog has
    // opened.
    CloseUi();
    pDialog->ShowUi();
}

void TCtUiQuestDialogList::TalkToNPC()
{
    if (!m_bCanTalk)
        return;
    auto* pGameUI = dynamic_cast<TCtGameUiSystem*>(GetUISystem());
    TCtGameStage* pStage = pGameUI ? pGameUI->GetGameStage() : nullptr;
    if (TCtAiTalkSystem* pTalk = pStage ? pStage->GetAiTalkSystem() : nullptr)
        pTalk->AskTalk(m_iTalkNPC);
}

void TCtUiQuestDialogList::OnAbandonQuestResponse(Quest::CQsMsgAbandonQuestResponse* pMsg)
{
    // Only result 0 removes the entry; with any other result the quest stays listed.
    if (!pMsg || pMsg->m_iResult != 0)
        return;
    auto it = std::find_if(m_vEntries.begin(), m_vEntries.end(),
                           [&](const TCtQuestListEntry& e) { return e.m_iQuestID == pMsg->m_iQuestID; });
    if (it == m_vEntries.end())
        return;
    m_vEntries.erase(it);
    if (IsVisible())
        ShowUi();
}

void TCtUiQuestDialogList::OnQuestProgressUpdated(Quest::CQsBkMsgUpdateQuestRecord* pMsg)
{
    if (!pMsg || !IsVisible() || !m_pQuestSystem)
        return;
    // Asks for the NPC's list anew only when a listed quest's state really differs: an entry at 1
    // with a record check of 2 does, one already at 2 does not.
    for (const TCtQuestListEntry& e : m_vEntries)
        if (e.m_iQuestID == pMsg->m_iQuestID && e.m_iState != pMsg->m_iCheck)
        {
            m_pQuestSystem->OpenNpcQuestList(m_iGlobalNPCID, m_iTalkNPC, m_bCanTalk);
            // Leaves at once, since the call may change the entries this loop walks over, and one
            // request covers the whole list.
            return;
        }
}

GUtString TCtUiQuestDialogList::_Text(int iID, const char* pDefault) const
{
    return QuestUi::GameText(m_pQuestSystem, iID, pDefault);
}
