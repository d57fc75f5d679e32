#pragma once
// The quest log (screen 77): one entry per accepted quest, in ascending quest id, which is also the order
// of its list; a detail board shows the selected quest. The quest side writes the entries; the log lays
// them out and follows the quest system as an observer.
#include "Brookfen/Quest/CCtQuestHandler.h"
#include "Brookfen/Quest/TCtQuestScreenContent.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <map>
#include <memory>
#include <vector>

class GUiMessageBoardEx;

class TCtUiQuestLog : public TCtUiBase, public Quest::CCtQuestHandler
{
  public:
    TCtUiQuestLog(int iX, int iY, GUiView* pParent, Quest::TCtQuestSystem* pQuestSystem);
    ~TCtUiQuestLog() override;

    TCtQuestLogEntry* FindQuestEntry(int iQuestID);
    // The empty entry of a quest, marked dirty when new; an entry the log holds stays as it is.
    TCtQuestLogEntry* AddQuestEntry(int iQuestID);
    bool RemoveQuestEntry(int iQuestID);
    void SetDirty() { m_bDirty = true; }
    bool IsDirty() const { return m_bDirty; }
    void ClearDirty() { m_bDirty = false; }
    const std::map<int, std::unique_ptr<TCtQuestLogEntry>>& GetEntries() const { return m_mapEntries; }
    int GetShownQuest() const { return m_iShownQuest; }

    void RefreshIfDirty();
    void RebuildQuestList();
    void RebuildQuestDetail(TCtQuestLogEntry* pEntry);
    void UpdateQuestCount();
    // The per-second rewrite of the timed lines of the quest list, in place.
    void RefreshTimedLines();
    // Page markup as one plain text: the pages' texts joined, images dropped.
    static GUtString MakePageText(const GUtString& sText);
    void SelectQuest(int iGroupID);

    void OnUiOpen() override;
    void OnUiClose() override;
    int OnLClick(GUiObject* pClicked) override;
    int OnMouseOut(const GUiObject* pChild) override;
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;

    void OnAcceptQuestResponse(Quest::CQsMsgAcceptQuestResponse* pMsg) override;
    void OnAbandonQuestResponse(Quest::CQsMsgAbandonQuestResponse* pMsg) override;
    void OnFinishQuestResponse(Quest::CQsMsgFinishQuestResponse* pMsg) override;
    void OnQuestCounterUpdated(Quest::CQsBkMsgUpdateQuestCounter* pMsg) override;
    void OnQuestProgressUpdated(Quest::CQsBkMsgUpdateQuestRecord* pMsg) override;
    void OnQuestProgressListUpdated(Quest::CQsBkMsgSetQuestRecord* pMsg) override;
    void OnQuestProgressRemoved(Quest::CQsBkMsgRemoveQuestRecord* pMsg) override;

    GUiMessageBoardEx* GetQuestList() const { return m_pQuestList; }
    GUiMessageBoardEx* GetDetailBoard() const { return m_pDetailBoard; }
    GUiTouch* GetAbandonButton() const { return m_pAbandonButton; }
    GUiTouch* GetProvider() const { return m_pProvider; }
    GUiTouch* GetReceiver() const { return m_pReceiver; }
    GUiText* GetCountText() const { return m_pCount; }

  protected:
    GUtString _Text(int iID, const char* pDefault) const;
    void _ShowRewardTip();
    void _CloseItemTip();
    GUtString _RequirementLine(int iQuestID);

    std::vector<std::unique_ptr<GUiObject>> m_vOwned;
    GUiTouch* m_pCloseButton = nullptr;
    GUiTouch* m_pAbandonButton = nullptr;
    GUiTouch* m_pExitButton = nullptr;
    GUiText* m_pCount = nullptr;
    GUiTouch* m_pProvider = nullptr;
    GUiTouch* m_pReceiver = nullptr;
    GUiMessageBoardEx* m_pDetailBoard = nullptr;
    GUiMessageBoardEx* m_pQuestList = nullptr;
    std::map<int, std::unique_ptr<TCtQuestLogEntry>> m_mapEntries;
    bool m_bDirty = false;
    int m_iShownQuest = 0;
};
