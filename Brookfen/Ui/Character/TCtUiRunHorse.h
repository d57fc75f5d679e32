#pragma once
// An announcement ticker (screens 66 and 67), moved on by the steps of every update.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiRunHorse : public TCtUiBase
{
  public:
    explicit TCtUiRunHorse(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void UpdateTicker(int /*iSteps*/) {}
    // Queues a text played iPlayCount times, iInterval apart; ClearTasks drops every queued one.
    virtual void AddTask(const GUtString& /*sContent*/, int /*iPlayCount*/, int /*iInterval*/) {}
    virtual void ClearTasks() {}
};
