/*
 * Resets a quest log entry's texts, lists and group numbers to their starting values but leaves
 * m_bCompleteShown alone.
 */
#include "Brookfen/Quest/TCtQuestScreenContent.h"

void TCtQuestLogEntry::Clear()
{
    m_sTitle = GUtString("");
    m_sDescription = GUtString("");
    m_sTarget = GUtString("");
    m_sProvider = GUtString("");
    m_sReceiver = GUtString("");
    m_vRewards.clear();
    m_vSelectableRewards.clear();
    m_mapLines.clear();
    m_iListGroup = -1;
    m_iRewardGroup = -1;
    m_iSelectRewardGroup = -1;
}
