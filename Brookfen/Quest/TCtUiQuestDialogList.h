#pragma once
// The NPC quest list (screen 80): the quests an NPC offers or takes back, one line each with its state as
// font, sorted with quests ready to finish first. A line opens the quest dialog; a button starts the talk.
#include "Brookfen/Quest/CCtQuestHandler.h"
#include "Brookfen/Quest/TCtQuestScreenContent.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <memory>
#include <vector>

class GUiMessageBoardEx;

class TCtUiQuestDialogList : public TCtUiBase, public Quest::CCtQuestHandler
{
  public:
    // The position is not used: the list centres itself.
    TCtUiQuestDialogList(int iX, int iY, GUiView* pParent, Quest::TCtQuestSystem* pQuestSystem);
    ~TCtUiQuestDialogList() override;

    void ClearEntries() { m_vEntries.clear(); }
    void SetNPC(int iGlobalNPCID) { m_iGlobalNPCID = iGlobalNPCID; }
    void SetTalkTarget(int iTalkNPC, bool bCanTalk)
    {
        m_iTalkNPC = iTalkNPC;
        m_bCanTalk = bCanTalk;
    }
    // A copy of the entry, unless its quest is listed already. The state doubles as the line's font
    // index, so a state outside 0 to 3 is refused.
    bool AddEntry(const TCtQuestListEntry& entry);
    void SetTitle(const GUtString& sTitle);

    const std::vector<TCtQuestListEntry>& GetEntries() const { return m_vEntries; }
    const GUtString& GetTitle() const;
    int GetGlobalNPCID() const { return m_iGlobalNPCID; }
    int GetTalkNPC() const { return m_iTalkNPC; }
    bool CanTalk() const { return m_bCanTalk; }

    void OnUiOpen() override;
    void OnUiClose() override;
    int OnLClick(GUiObject* pClicked) override;
    int OnKeyDown(BYTE uKey) override;
    void ResetUI() override;

    void OnAbandonQuestResponse(Quest::CQsMsgAbandonQuestResponse* pMsg) override;
    void OnQuestProgressUpdated(Quest::CQsBkMsgUpdateQuestRecord* pMsg) override;

    void RebuildList();
    // a before b: by the rank of the state (complete, running, offered, failed), then by level.
    static bool CompareEntries(const TCtQuestListEntry& a, const TCtQuestListEntry& b);
    void SelectQuest(int iQuestID);
    void TalkToNPC();

    GUiMessageBoardEx* GetQuestBoard() const { return m_pQuestBoard; }
    GUiTouch* GetTalkButton() const { return m_pTalkButton; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiTouch* GetCloseBox() const { return m_pCloseBox; }
    GUiText* GetMessageText() const { return m_pMessage; }

  protected:
    GUtString _Text(int iID, const char* pDefault) const;
    void _SetWorldLocked(BOOL bLocked);

    std::vector<std::unique_ptr<GUiObject>> m_vOwned;
    GUiView* m_pFrame = nullptr;
    GUiView* m_pBack = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pMessage = nullptr;
    GUiTouch* m_pCloseBox = nullptr;
    GUiTouch* m_pTalkButton = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiMessageBoardEx* m_pQuestBoard = nullptr;
    std::vector<TCtQuestListEntry> m_vEntries;
    int m_iGlobalNPCID = 0;
    int m_iTalkNPC = 0;
    bool m_bCanTalk = false;
};
