#pragma once
// The quest log (screen 77): one entry per accepted quest, in ascending quest id, which is also the order
// of its list. Its boards are not built yet; the content part is what the quest side writes into.
#include "Brookfen/TCtQuestScreenContent.h"
#include "Brookfen/TCtUiBase.h"

#include <map>
#include <memory>

class TCtUiQuestLog : public TCtUiBase
{
  public:
    explicit TCtUiQuestLog(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }

    TCtQuestLogEntry* FindQuestEntry(int iQuestID);
    // The empty entry of a quest; an entry the log holds stays as it is.
    TCtQuestLogEntry* AddQuestEntry(int iQuestID);
    bool RemoveQuestEntry(int iQuestID);
    void SetDirty() { m_bDirty = true; }
    bool IsDirty() const { return m_bDirty; }
    void ClearDirty() { m_bDirty = false; }
    const std::map<int, std::unique_ptr<TCtQuestLogEntry>>& GetEntries() const { return m_mapEntries; }

  protected:
    std::map<int, std::unique_ptr<TCtQuestLogEntry>> m_mapEntries;
    bool m_bDirty = false;
};
