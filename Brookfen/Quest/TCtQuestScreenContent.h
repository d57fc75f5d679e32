#pragma once
// What the quest side writes into the quest screens: reward and check lines, the quest log's entry of one
// accepted quest, the quest dialog's record of the quest it shows and one line of the NPC quest list.
// The screens only lay these out.
#include "KLib/Utility/GUtString.h"

#include <map>
#include <vector>

struct TCtQuestLogReward
{
    GUtString m_sText;
    int m_iItemNo = 0; // below 1: no item
};

struct TCtQuestLogLine
{
    GUtString m_sText;
    bool m_bDone = false;
    bool m_bTimed = false; // rewritten every second (count-downs)
};

struct TCtQuestLogEntry
{
    // Empties texts, lists and lines before a refill; the completion mark stays so that the message is
    // given once per entry.
    void Clear();

    GUtString m_sTitle;
    GUtString m_sDescription;
    GUtString m_sTarget;
    GUtString m_sProvider;
    GUtString m_sReceiver;
    std::vector<TCtQuestLogReward> m_vRewards;
    std::vector<TCtQuestLogReward> m_vSelectableRewards;
    std::map<int, TCtQuestLogLine> m_mapLines; // check index -> line
    int m_iListGroup = -1;
    int m_iRewardGroup = -1;
    int m_iSelectRewardGroup = -1;
    bool m_bCompleteShown = false;
};

struct TCtQuestDialogContent
{
    GUtString m_sTitle;
    GUtString m_sDescription;
    GUtString m_sTarget;
    std::vector<TCtQuestLogReward> m_vRewards;
    std::vector<TCtQuestLogReward> m_vSelectableRewards;
    std::map<int, TCtQuestLogLine> m_mapLines;
    int m_iQuestID = 0;
    int m_iRewardGroup = -1;
    int m_iSelectRewardGroup = -1;
    int m_iStage = 0; // 0 offered, 1 running, 2 complete, 3 failed
};

struct TCtQuestListEntry
{
    int m_iQuestID = 0;
    GUtString m_sTitle;
    int m_iState = 0; // 0 offered, 1 running, 2 complete, 3 failed; also the line's font index
    int m_iLevel = 0;
};
