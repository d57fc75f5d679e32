#pragma once
// The tasks an announcement ticker holds, waiting ones first, each as "text|plays|interval in steps".
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"

#include <string>
#include <vector>

inline std::vector<std::string> TickerTasks(const TCtUiRunHorse& ticker)
{
    std::vector<std::string> v;
    for (const auto* pQueue : {&ticker.GetWaitTasks(), &ticker.GetReadyTasks()})
        for (const RHTask* p : *pQueue)
            v.push_back(std::string(p->GetContent().c_str()) + "|" + std::to_string(p->GetPlayerTimes()) +
                        "|" + std::to_string(p->GetInterval()));
    return v;
}
