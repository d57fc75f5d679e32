#include "Brookfen/Fight/TFsBoardInfo.h"

#include "Brookfen/Fight/TCtFightingSystem.h"

void TFsQueueBoardInfo(std::list<TFsBoardInfo*>& list, const TFsBoardInfo& info)
{
    list.push_back(new TFsBoardInfo(info));
}

void TFsShowBoardInfos(std::list<TFsBoardInfo*>& list, TCtCreature* pCreature)
{
    // Taken out first: showing a hit may queue or flush again on this creature.
    std::list<TFsBoardInfo*> taken;
    taken.swap(list);
    TCtFightingSystem* pFighting = TCtFightingSystem::ForCreatures();
    for (TFsBoardInfo* p : taken)
    {
        if (pFighting)
            pFighting->ShowHit(*p, pCreature);
        delete p;
    }
}

void TFsReleaseBoardInfos(std::list<TFsBoardInfo*>& list)
{
    for (TFsBoardInfo* p : list)
        delete p;
    list.clear();
}
