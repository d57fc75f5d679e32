#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"

#include <vector>

std::map<int, TCtUiMsgBubble*> TCtUiMsgBubble::ms_MsgBubbleMap;
std::set<int> TCtUiMsgBubble::ms_MsgBubbleRemoveSet;

TCtUiMsgBubble::~TCtUiMsgBubble()
{
    for (auto it = ms_MsgBubbleMap.begin(); it != ms_MsgBubbleMap.end();)
        it = it->second == this ? ms_MsgBubbleMap.erase(it) : ++it;
}

void TCtUiMsgBubble::UpdateAllBubbles(int iSteps)
{
    // A bubble may end its own showing while it is timed: walk a copy.
    std::vector<TCtUiMsgBubble*> shown;
    for (auto& entry : ms_MsgBubbleMap)
        shown.push_back(entry.second);
    for (TCtUiMsgBubble* pBubble : shown)
        pBubble->UpdateTime(iSteps);
    for (int iID : ms_MsgBubbleRemoveSet)
        ms_MsgBubbleMap.erase(iID);
    ms_MsgBubbleRemoveSet.clear();
}

void TCtUiMsgBubble::HideAllBubbles()
{
    for (auto& entry : ms_MsgBubbleMap)
        entry.second->HideBubble();
    ClearAllBubbles();
}

void TCtUiMsgBubble::ClearAllBubbles()
{
    ms_MsgBubbleMap.clear();
    ms_MsgBubbleRemoveSet.clear();
}

namespace
{
// Creature id to its shown emotion bubble, and the ids whose bubble expired this update.
std::map<int, void*> g_EMBubbleMap;
std::set<int> g_EMBubbleHideSet;
} // namespace

void UpdateEMBubbles(int)
{
    for (int iID : g_EMBubbleHideSet)
        g_EMBubbleMap.erase(iID);
    g_EMBubbleHideSet.clear();
}

void HideAllEMBubbles()
{
    ClearEMBubbles();
}

void ClearEMBubbles()
{
    g_EMBubbleMap.clear();
    g_EMBubbleHideSet.clear();
}

int GetShownEMBubbleCount()
{
    return (int)g_EMBubbleMap.size();
}
