#pragma once
// The NPC quest list (screen 80): the quests an NPC offers or takes back, one line each, and the NPC the
// list talks for. Its board is not built yet; the content part is what the quest side writes into.
#include "Brookfen/TCtQuestScreenContent.h"
#include "Brookfen/TCtUiBase.h"

#include <vector>

class TCtUiQuestDialogList : public TCtUiBase
{
  public:
    explicit TCtUiQuestDialogList(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }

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
    void SetTitle(const GUtString& sTitle) { m_sTitle = sTitle; }

    const std::vector<TCtQuestListEntry>& GetEntries() const { return m_vEntries; }
    const GUtString& GetTitle() const { return m_sTitle; }
    int GetGlobalNPCID() const { return m_iGlobalNPCID; }
    int GetTalkNPC() const { return m_iTalkNPC; }
    bool CanTalk() const { return m_bCanTalk; }

  protected:
    std::vector<TCtQuestListEntry> m_vEntries;
    int m_iGlobalNPCID = 0;
    int m_iTalkNPC = 0;
    bool m_bCanTalk = false;
    GUtString m_sTitle;
};
