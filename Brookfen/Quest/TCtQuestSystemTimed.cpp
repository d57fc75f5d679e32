// The quest system's once-a-second pass over the count-down lines of the quest log and the quest dialog.
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CQuestScreens.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "Brookfen/Quest/TCtUiQuestLog.h"

#include <vector>

namespace Quest
{

void TCtQuestSystem::_RefreshTimedScreens()
{
    TCtUiQuestLog* pLog = FindQuestLog(this);
    if (!pLog)
        return;
    TCtUiQuestDialog* pDialog = FindQuestDialog(this);
    // A snapshot of the ids: a refill must not walk a map that changes under it.
    std::vector<int> ids;
    for (const auto& kv : pLog->GetEntries())
        ids.push_back(kv.first);
    bool bTimed = false;
    for (int iQuestID : ids)
    {
        const CCtQuestDefinition* pQuest = FindQuest(iQuestID);
        if (!pQuest || !pQuest->m_bHasCountDown)
            continue;
        bTimed = true;
        if (!RefreshQuestCountDowns(iQuestID, kQuestLogScreen))
            return;
        if (pDialog && pDialog->IsVisible() && pDialog->GetContent().m_iQuestID == iQuestID)
        {
            RefreshQuestCountDowns(iQuestID, kQuestDialogScreen);
            pDialog->RefreshTimedLines(iQuestID);
        }
    }
    if (bTimed)
        pLog->RefreshTimedLines();
}

} // namespace Quest
