/*
 * Runs the quest log window. Messages from the quest system add, clear or remove entries in a map
 * keyed by quest id, and a dirty flag holds back drawing until RefreshIfDirty lays the map out on
 * two boards, a quest list and a detail board. Both layouts number their lines with consecutive
 * group ids, and clicks and hovers are turned back into a quest or a reward from those numbers.
 * The layout code and the lookup code therefore have to agree on the order of the lines.
 */
#include "Brookfen/Quest/TCtUiQuestLog.h"

#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Quest/TCtQuestScreenWidgets.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "KLib/Utility/GUtCheckedFormat.h"

#include <string>

using namespace QuestUi;

namespace
{
constexpr int kWidth = 586;
constexpr int kHeight = 436;
// Used for the count text alone; adding an entry does not check it.
constexpr int kMaxQuests = 20;

// Hands the object to the owning vector and gives back the plain pointer, so the members set from
// it borrow and must not be deleted.
template <class T> T* Own(std::vector<std::unique_ptr<GUiObject>>& owned, T* p)
{
    owned.emplace_back(p);
    return p;
}

// The button is not owned yet on return; the caller passes it to Own.
GUiTouch* LogButton(int x, int y, int w, int h, GUiView* pParent, const char* pImage, int iLayer)
{
    auto* p = new GUiTouch(x, y, w, h, pParent);
    p->SetImage(pImage);
    p->SetImageColorKey(kPurple, TRUE);
    p->BackgroundColor(kPurple);
    p->BorderHeight(3);
    Sequences(p, false);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

// Numbers the lines of one board layout from 0 upwards. A fresh writer goes with a board that was
// just Reset, or its ids would collide with lines still there.
class GroupWriter
{
  public:
    explicit GroupWriter(GUiMessageBoardEx* pBoard) : m_pBoard(pBoard) {}
    int Add(const GUtString& s, int iFont)
    {
        m_pBoard->AddMessage(s, iFont, m_iNext);
        return m_iNext++;
    }
    // The id the next Add will use, read before a run of lines to remember where the run starts.
    int Next() const { return m_iNext; }

  private:
    GUiMessageBoardEx* m_pBoard;
    int m_iNext = 0;
};
} // namespace

// Builds the controls as children of the window, with m_vOwned owning them. Layers rise from the
// frame at L through the background at L + 1 and the controls at L + 2 to the boards at L + 3. The
// window starts hidden until OnUiOpen.
TCtUiQuestLog::TCtUiQuestLog(int iX, int iY, GUiView* pParent, Quest::TCtQuestSystem* pQuestSystem)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString(), kPurple, TRUE, FALSE, pParent),
      Quest::CCtQuestHandler(pQuestSystem)
{
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, kWidth, 20));
    const int L = Layer();
    GUiView* pFrame = Own(m_vOwned, QuestUi::View(0, 0, kWidth, kHeight, this, "ui_quest_00", L));
    pFrame->SetImageOpaque(0.8f);
    pFrame->Create();
    GUiView* pBack = Own(m_vOwned, QuestUi::View(0, 0, kWidth, kHeight, this, "ui_quest_01", L + 1));
    pBack->BackgroundColor(kPurple);
    pBack->Create();
    m_pCloseButton = Own(m_vOwned, new GUiTouch(kWidth - 40, 2, 16, 16, this));
    m_pCloseButton->SetImage("uicmcl00");
    m_pCloseButton->SetImageColorKey(kPurple, TRUE);
    QuestUi::Sequences(m_pCloseButton, true);
    m_pCloseButton->SetLayerOffset(L + 2);
    m_pCloseButton->Create();
    m_pAbandonButton = Own(m_vOwned, LogButton(249, 420, 44, 14, this, "uiquestforget", L + 2));
    AddTip(m_pAbandonButton, _Text(1130, "Abandon Quest"));
    m_pExitButton = Own(m_vOwned, LogButton(528, 420, 44, 14, this, "uicmbu03b", L + 2));
    AddTip(m_pExitButton, _Text(1131, "Exit"));
    Own(m_vOwned,
        QuestUi::Text(25, 3, 100, 16, this, _Text(1132, "QuestLog"), GUiText::ALIGN_LEFT, kBlack, kWhite, L + 2));
    // Shows the raw format until UpdateQuestCount fills it in, which OnUiOpen brings about before
    // the window becomes visible.
    m_pCount = Own(m_vOwned, QuestUi::Text(137, 26, 200, 16, this, _Text(1133, "QuestCount:%d/%d"), GUiText::ALIGN_LEFT,
                                  kWhite, kWhite, L + 2));
    Own(m_vOwned, QuestUi::Text(260, 350, 72, 16, this, _Text(1135, "Provider : "), GUiText::ALIGN_LEFT, kWhite, kWhite,
                       L + 2));
    Own(m_vOwned, QuestUi::Text(260, 370, 72, 16, this, _Text(1136, "Receiver : "), GUiText::ALIGN_LEFT, kWhite, kWhite,
                       L + 2));
    m_pProvider = Own(m_vOwned, QuestUi::Button(320, 347, 250, 18, this, nullptr, GUtString(""), L + 2, false,
                                       GUiText::ALIGN_LEFT));
    m_pReceiver = Own(m_vOwned, QuestUi::Button(320, 367, 250, 18, this, nullptr, GUtString(""), L + 2, false,
                                       GUiText::ALIGN_LEFT));
    // The colour pairs line up with the font numbers RebuildQuestDetail uses: 0 for headings, 1
    // for body text, 2 for item rewards, 3 for the loop and requirement lines.
    m_pDetailBoard = Own(m_vOwned, QuestUi::Board(258, 31, 292, 292, 18, this,
                                         {{kLightYellow, kLightYellow}, {kWhite, kWhite}, {kWhite, kPurple},
                                          {kRed, kWhite}},
                                         557, 22, 12, 313, L + 3));
    m_pDetailBoard->EnableGroupIDInRMouseUp(true);
    // Fonts here are 0 for a quest title, 1 for an open line and 2 for a done one.
    m_pQuestList = Own(m_vOwned, QuestUi::Board(20, 60, 209, 352, 16, this,
                                       {{kWhite, kPurple}, {kWhite, kWhite}, {kLightYellow, kLightYellow}}, 229, 44,
                                       12, 375, L + 3));
    LayerSort();
    Visible(FALSE, TRUE);
}

TCtUiQuestLog::~TCtUiQuestLog()
{
    // Popping from the back destroys the controls in reverse order of creation, while this window,
    // their parent, still exists. Leaving it to the vector's destructor would not fix that order.
    while (!m_vOwned.empty())
        m_vOwned.pop_back();
}

// The pointer is borrowed and stays valid until the entry is removed or replaced; adding other
// quests does not move it.
TCtQuestLogEntry* TCtUiQuestLog::FindQuestEntry(int iQuestID)
{
    auto it = m_mapEntries.find(iQuestID);
    return it == m_mapEntries.end() ? nullptr : it->second.get();
}

TCtQuestLogEntry* TCtUiQuestLog::AddQuestEntry(int iQuestID)
{
    // The index operator creates a null slot for an unknown id, so a null pointer here means the
    // quest is new.
    std::unique_ptr<TCtQuestLogEntry>& p = m_mapEntries[iQuestID];
    if (!p)
    {
        p = std::make_unique<TCtQuestLogEntry>();
        m_bDirty = true;
    }
    return p.get();
}

bool TCtUiQuestLog::RemoveQuestEntry(int iQuestID)
{
    auto it = m_mapEntries.find(iQuestID);
    if (it == m_mapEntries.end())
        return false;
    // Forgetting the shown quest makes the next refresh find no entry and empty the detail board.
    if (iQuestID == m_iShownQuest)
        m_iShownQuest = 0;
    m_mapEntries.erase(it);
    m_bDirty = true;
    // A hidden log just stays dirty and is laid out when it is next opened.
    if (IsVisible())
        RefreshIfDirty();
    return true;
}

// Rebuilds both boards when the flag is set, the detail from whatever m_iShownQuest still names.
// The count is renewed even when nothing is dirty, because an accepted quest enters the map
// without setting the flag.
void TCtUiQuestLog::RefreshIfDirty()
{
    if (m_bDirty)
    {
        RebuildQuestList();
        RebuildQuestDetail(FindQuestEntry(m_iShownQuest));
        m_bDirty = false;
    }
    UpdateQuestCount();
}

void TCtUiQuestLog::UpdateQuestCount()
{
    if (!m_pCount)
        return;
    const GUtString sFormat = _Text(1133, "QuestCount:%d/%d");
    // With the default text, three entries read "QuestCount:3/20".
    m_pCount->Text(GUtCheckedFormat(sFormat.c_str(), "QuestCount:%d/%d", 1023, (int)m_mapEntries.size(), kMaxQuests));
}

// Writes a title and then its lines for each entry in map order, storing the title's group id in
// the entry. A first quest with two lines takes groups 0 to 2, so the second title gets group 3.
// SelectQuest and RefreshTimedLines depend on this numbering.
void TCtUiQuestLog::RebuildQuestList()
{
    if (!m_pQuestList)
        return;
    m_pQuestList->Reset();
    GroupWriter w(m_pQuestList);
    for (auto& kv : m_mapEntries)
    {
        TCtQuestLogEntry& e = *kv.second;
        e.m_iListGroup = w.Add(e.m_sTitle, 0);
        for (const auto& line : e.m_mapLines)
            w.Add(GUtString("  ") + line.second.m_sText, line.second.m_bDone ? 2 : 1);
    }
    m_pQuestList->Refresh();
}

// Finds the groups by counting titles and lines again in the order of RebuildQuestList, so the
// numbers match only while the map and its line counts are as they were at that rebuild.
void TCtUiQuestLog::RefreshTimedLines()
{
    if (!m_pQuestList)
        return;
    int g = 0;
    bool bRefreshed = false;
    for (auto& kv : m_mapEntries)
    {
        ++g; // the title
        for (const auto& line : kv.second->m_mapLines)
        {
            if (line.second.m_bTimed)
            {
                // A pending refresh is carried out at most once per call, ahead of the first line
                // update.
                if (!bRefreshed && m_pQuestList->IsNeedRefresh())
                {
                    m_pQuestList->Refresh();
                    m_pQuestList->ClearRefreshDirty();
                    bRefreshed = true;
                }
                m_pQuestList->UpdateMessageByGroupID(GUtString("  ") + line.second.m_sText,
                                                     line.second.m_bDone ? 2 : 1, g);
            }
            // Untimed lines are counted too, or the ids after them would be off.
            ++g;
        }
    }
    m_pQuestList->ForceRefreshAll();
}

// Finds the quest whose group range holds the clicked line, so a click on a title or on a line
// below it selects the same quest. A title at group 3 with two lines covers groups 3 to 5.
void TCtUiQuestLog::SelectQuest(int iGroupID)
{
    if (iGroupID < 0)
        return;
    for (auto& kv : m_mapEntries)
    {
        TCtQuestLogEntry& e = *kv.second;
        const int iLast = e.m_iListGroup + (int)e.m_mapLines.size();
        if (e.m_iListGroup < 0 || iGroupID < e.m_iListGroup || iGroupID > iLast)
            continue;
        // The quest is on display already, so its detail is not built again.
        if (kv.first == m_iShownQuest)
            return;
        // Set before the rebuild, which reads m_iShownQuest for the loop and requirement lines.
        m_iShownQuest = kv.first;
        RebuildQuestDetail(&e);
        return;
    }
}

// Joins the quest's requirements into one line, where -1 means that there is no such requirement.
// An unknown quest or one without requirements gives an empty string, and RebuildQuestDetail then
// leaves the line out.
GUtString TCtUiQuestLog::_RequirementLine(int iQuestID)
{
    Quest::CCtQuestDefinition* pQuest = m_pQuestSystem ? m_pQuestSystem->FindQuest(iQuestID) : nullptr;
    if (!pQuest)
        return GUtString("");
    GUtString sLine;
    // The comma goes in only when something precedes it, so any subset of the requirements joins
    // properly. No spaces are added around the middle text; they have to come from the texts
    // themselves.
    auto add = [&](const GUtString& sLabel, const GUtString& sValue)
    {
        if (!sLine.IsEmpty())
            sLine += GUtString(", ");
        sLine += sLabel + _Text(1932, "Is") + sValue;
    };
    if (int iForm = pQuest->GetRequiredForm(); iForm != -1)
    {
        // A form without a row keeps its label with an empty name instead of being dropped.
        const TRobotFormEntry* pRow = g_pCommonData ? g_pCommonData->GetRobotFormEntry(iForm) : nullptr;
        add(_Text(1931, "Now Form "), pRow ? pRow->m_sName : GUtString(""));
    }
    if (int iCountry = pQuest->GetRequiredCountry(); iCountry != -1)
        add(_Text(921, "Country "), _Text(739 + iCountry, ""));
    if (int iSex = pQuest->GetRequiredSex(); iSex != -1)
        add(_Text(931, "Sex "), _Text(736 + iSex, ""));
    if (int iFame = pQuest->GetRequiredFame(); iFame != -1)
        add(_Text(727, "Fame "), _Text(650 + iFame, ""));
    return sLine;
}

// Lays out one entry, or empties the board and both captions when pEntry is null. The definition
// is looked up through m_iShownQuest and not through pEntry, so the two must name the same quest.
void TCtUiQuestLog::RebuildQuestDetail(TCtQuestLogEntry* pEntry)
{
    if (m_pDetailBoard)
    {
        m_pDetailBoard->Reset();
        if (pEntry)
        {
            GroupWriter w(m_pDetailBoard);
            w.Add(pEntry->m_sTitle, 0);
            w.Add(MakePageText(pEntry->m_sDescription), 1);
            w.Add(GUtString(""), 1);
            w.Add(_Text(1137, "Target"), 0);
            w.Add(pEntry->m_sTarget, 1);
            w.Add(GUtString(""), 1);
            w.Add(_Text(1138, "Reward"), 0);
            // The seven lines above took groups 0 to 6, so this is 7. With two fixed rewards at 7
            // and 8, the blank line and heading below take 9 and 10, and the selectable ones start
            // at 11.
            pEntry->m_iRewardGroup = w.Next();
            // An item number below 1 is a reward without an item; it gets the plain font here and
            // no tip in _ShowRewardTip.
            for (const TCtQuestLogReward& r : pEntry->m_vRewards)
                w.Add(r.m_sText, r.m_iItemNo < 1 ? 1 : 2);
            // Without selectable rewards m_iSelectRewardGroup keeps its former value, which is why
            // _ShowRewardTip checks their number first.
            if (!pEntry->m_vSelectableRewards.empty())
            {
                w.Add(GUtString(""), 1);
                w.Add(_Text(1139, "Selectable Reward"), 0);
                pEntry->m_iSelectRewardGroup = w.Next();
                for (const TCtQuestLogReward& r : pEntry->m_vSelectableRewards)
                    w.Add(r.m_sText, r.m_iItemNo < 1 ? 1 : 2);
            }
            Quest::CCtQuestDefinition* pQuest = m_pQuestSystem ? m_pQuestSystem->FindQuest(m_iShownQuest) : nullptr;
            if (pQuest)
            {
                if (pQuest->IsLoopQuest())
                {
                    w.Add(GUtString(""), 1);
                    w.Add(_Text(1691, "loop quest msg."), 3);
                }
                const GUtString sLine = _RequirementLine(m_iShownQuest);
                if (!sLine.IsEmpty())
                {
                    const GUtString sFormat = _Text(1930, "%s");
                    // The line goes in as an argument and not as the format, so a percent sign in
                    // a name is not taken for a placeholder.
                    w.Add(GUtCheckedFormat(sFormat.c_str(), "%s", 1023, sLine.c_str()), 3);
                }
            }
        }
        m_pDetailBoard->Refresh();
    }
    if (m_pProvider)
        m_pProvider->Caption(pEntry ? pEntry->m_sProvider : GUtString(""));
    if (m_pReceiver)
        m_pReceiver->Caption(pEntry ? pEntry->m_sReceiver : GUtString(""));
}

// Collects the text between each opening page tag and the next tag.
// "<Page>Hi</Page><Page>Yo</Page>" becomes "HiYo", with nothing put between the pages. Text whose
// first tag does not start with "Page" comes back unchanged.
GUtString TCtUiQuestLog::MakePageText(const GUtString& sText)
{
    const std::string s = sText.c_str();
    const size_t npos = std::string::npos;
    const size_t uFirst = s.find('<');
    if (uFirst == npos || s.compare(uFirst + 1, 4, "Page") != 0)
        return sText;
    std::string sOut;
    // Still inside the opening tag, so the search for '>' passes over whatever else the tag holds.
    size_t uCursor = uFirst + 4;
    for (;;)
    {
        const size_t uClose = s.find('>', uCursor);
        if (uClose == npos)
            break;
        const size_t uOpen = s.find('<', uClose + 1);
        if (uOpen == npos)
            break;
        sOut += s.substr(uClose + 1, uOpen - uClose - 1);
        // A tag that does not close something ends the conversion, keeping the text gathered so
        // far.
        if (uOpen + 1 >= s.size() || s[uOpen + 1] != '/')
            break;
        // Steps from the g of the closing tag to the P, a and g of the next opening one. In the
        // example above the cursor lands on 18, inside the second opening tag, and the next '>' is
        // at 20. No further '<' means that this was the last page.
        const size_t g = s.find('g', uOpen + 1);
        if (g == npos || s.find('<', g) == npos)
            break;
        const size_t p = s.find('P', g);
        const size_t a = p == npos ? npos : s.find('a', p);
        const size_t g2 = a == npos ? npos : s.find('g', a);
        if (g2 == npos)
            break;
        uCursor = g2;
    }
    return GUtString(sOut.c_str());
}

void TCtUiQuestLog::OnUiOpen()
{
    // A visible log is closed and shown again, so opening does not act as a toggle.
    if (IsVisible())
        CloseUi();
    // Runs before the window is shown, so changes made while it was hidden are laid out first.
    RefreshIfDirty();
    Visible(TRUE, TRUE);
    LayerTop();
}

void TCtUiQuestLog::OnUiClose()
{
    if (!IsVisible())
        return;
    Visible(FALSE, TRUE);
    // The item tip is a separate screen of the UI system and has to be closed as well.
    _CloseItemTip();
}

void TCtUiQuestLog::_CloseItemTip()
{
    TCtUiSystem* pUI = GetUISystem();
    if (TCtUiBase* pTip = pUI ? pUI->Get(TCTGAMEUISYSTEM_ITEMDOCUMENT) : nullptr)
        pTip->CloseUi();
}

// Returns 0 for a null object and 1 otherwise, even when the click matched no control.
int TCtUiQuestLog::OnLClick(GUiObject* pClicked)
{
    if (!pClicked)
        return 0;
    if (pClicked == m_pCloseButton || pClicked == m_pExitButton)
        CloseUi();
    else if (pClicked == m_pAbandonButton)
    {
        // Only asks for the abandon; the entry stays until OnAbandonQuestResponse reports result
        // 0.
        if (m_pQuestSystem)
            m_pQuestSystem->AbandonQuest(m_iShownQuest, 0);
    }
    else if (m_pQuestList && (pClicked == m_pQuestList || pClicked->Parent() == m_pQuestList))
        SelectQuest(m_pQuestList->GetCurrentGroupID());
    return 1;
}

int TCtUiQuestLog::OnMouseOut(const GUiObject* pChild)
{
    _CloseItemTip();
    return TCtUiBase::OnMouseOut(pChild);
}

// Shows or closes the reward tip according to the board under the mouse, then passes the event on
// to the base class in either case. The source may be a board or a direct child of it, hence the
// test of the parent.
int TCtUiQuestLog::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    const int iID = (int)e.EventID();
    if (pSource && (iID == GUIEVENT_MOUSE_MOVE || iID == GUIEVENT_MOUSE_IN || iID == GUIEVENT_MOUSE_OUT))
    {
        if (m_pDetailBoard && (pSource == m_pDetailBoard || pSource->Parent() == m_pDetailBoard))
            _ShowRewardTip();
        else if (m_pQuestList && (pSource == m_pQuestList || pSource->Parent() == m_pQuestList))
            _CloseItemTip();
    }
    return TCtUiBase::OnEvent(pSource, e);
}

// Turns the hovered group id into a reward index using the start groups stored by
// RebuildQuestDetail. With fixed rewards starting at 7, group 8 is m_vRewards[1]. The caller has
// checked that the detail board exists.
void TCtUiQuestLog::_ShowRewardTip()
{
    const int g = m_pDetailBoard->GetHoverGroupID();
    TCtQuestLogEntry* pEntry = m_iShownQuest ? FindQuestEntry(m_iShownQuest) : nullptr;
    if (g < 0 || !pEntry)
        return;
    const TCtQuestLogReward* pReward = nullptr;
    const int nFixed = (int)pEntry->m_vRewards.size();
    const int nSelect = (int)pEntry->m_vSelectableRewards.size();
    if (g >= pEntry->m_iRewardGroup && g < pEntry->m_iRewardGroup + nFixed)
        pReward = &pEntry->m_vRewards[(size_t)(g - pEntry->m_iRewardGroup)];
    else if (nSelect > 0 && g >= pEntry->m_iSelectRewardGroup && g < pEntry->m_iSelectRewardGroup + nSelect)
        pReward = &pEntry->m_vSelectableRewards[(size_t)(g - pEntry->m_iSelectRewardGroup)];
    if (!pReward)
        return;
    TCtUiSystem* pUI = GetUISystem();
    auto* pTip = dynamic_cast<TCtUiItemDoc*>(pUI ? pUI->Get(TCTGAMEUISYSTEM_ITEMDOCUMENT) : nullptr);
    if (!pTip)
        return;
    // There is no item to describe, so a tip left from another reward is closed.
    if (pReward->m_iItemNo < 1)
    {
        pTip->CloseUi();
        return;
    }
    GUiObject* pAnchor = m_pDetailBoard->GetHoverObject();
    // Stays as constructed when the hovered object is not a view.
    GUiRect rect;
    if (auto* pView = dynamic_cast<GUiView*>(pAnchor))
    {
        const GUiPoint p = pView->GPosition();
        rect = GUiRect(p.X(), p.Y(), p.X() + pView->Width(), p.Y() + pView->Height());
    }
    pTip->ShowItemTip(pReward->m_iItemNo, pAnchor, rect, TCTGAMEUISYSTEM_QUESTLOG);
}

// ---------------------------------------------------------------------------------------------------------
// Observer notifications.

void TCtUiQuestLog::OnAcceptQuestResponse(Quest::CQsMsgAcceptQuestResponse* pMsg)
{
    // Result 0 counts as success; a repeated answer must not replace an entry that may be filled
    // already.
    if (!pMsg || pMsg->m_iResult != 0 || FindQuestEntry(pMsg->m_iQuestID))
        return;
    // No fill and no dirty mark: the entry is listed from the next rebuild on.
    m_mapEntries[pMsg->m_iQuestID] = std::make_unique<TCtQuestLogEntry>();
}

void TCtUiQuestLog::OnAbandonQuestResponse(Quest::CQsMsgAbandonQuestResponse* pMsg)
{
    if (pMsg && pMsg->m_iResult == 0)
        RemoveQuestEntry(pMsg->m_iQuestID);
}

void TCtUiQuestLog::OnFinishQuestResponse(Quest::CQsMsgFinishQuestResponse* pMsg)
{
    if (pMsg && pMsg->m_iResult == 0)
        RemoveQuestEntry(pMsg->m_iQuestID);
}

// Empties the entry and has FillQuestScreen supply it again. The handler does not set the dirty
// flag itself, so the boards are rebuilt only if the flag was set elsewhere, as through SetDirty.
void TCtUiQuestLog::OnQuestCounterUpdated(Quest::CQsBkMsgUpdateQuestCounter* pMsg)
{
    if (!pMsg || !m_pQuestSystem)
        return;
    TCtQuestLogEntry* pEntry = FindQuestEntry(pMsg->m_iQuestID);
    if (!pEntry)
        return;
    pEntry->Clear();
    if (m_pQuestSystem->FillQuestScreen(pMsg->m_iQuestID, TCTGAMEUISYSTEM_QUESTLOG))
        RefreshIfDirty();
}

void TCtUiQuestLog::OnQuestProgressUpdated(Quest::CQsBkMsgUpdateQuestRecord* pMsg)
{
    if (!pMsg || !m_pQuestSystem)
        return;
    if (TCtQuestLogEntry* pEntry = FindQuestEntry(pMsg->m_iQuestID))
        pEntry->Clear();
    // Unlike the counter update, this asks for the fill even when the log holds no entry for the
    // quest.
    if (m_pQuestSystem->FillQuestScreen(pMsg->m_iQuestID, TCTGAMEUISYSTEM_QUESTLOG))
        RefreshIfDirty();
}

void TCtUiQuestLog::OnQuestProgressListUpdated(Quest::CQsBkMsgSetQuestRecord* pMsg)
{
    if (!pMsg || !m_pQuestSystem)
        return;
    // Adds the quests the log lacks and leaves held ones untouched. The entry is in the map before
    // the fill is asked for, and one refresh after the loop serves the whole list.
    for (const Quest::SQsRecordEntry& record : pMsg->m_vRecords)
        if (!FindQuestEntry(record.m_iQuestID))
        {
            m_mapEntries[record.m_iQuestID] = std::make_unique<TCtQuestLogEntry>();
            m_pQuestSystem->FillQuestScreen(record.m_iQuestID, TCTGAMEUISYSTEM_QUESTLOG);
        }
    RefreshIfDirty();
}

// There is no result to check here. If a finish or abandon response has removed the entry already,
// RemoveQuestEntry finds nothing and returns false.
void TCtUiQuestLog::OnQuestProgressRemoved(Quest::CQsBkMsgRemoveQuestRecord* pMsg)
{
    if (pMsg && m_pQuestSystem)
        RemoveQuestEntry(pMsg->m_iQuestID);
}

GUtString TCtUiQuestLog::_Text(int iID, const char* pDefault) const
{
    return QuestUi::GameText(m_pQuestSystem, iID, pDefault);
}
