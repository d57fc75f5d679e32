/*
 * Keeps the class-wide list of live controls: construction appends and destruction removes, while
 * StepAll walks it, so Step must never create or destroy controls.
 */
#include "Brookfen/Item/TCtBlinkControl.h"

#include <algorithm>

std::vector<TCtBlinkControlBase*> TCtBlinkControlBase::ms_List;

TCtBlinkControlBase::TCtBlinkControlBase()
{
    ms_List.push_back(this);
}

TCtBlinkControlBase::~TCtBlinkControlBase()
{
    auto it = std::find(ms_List.begin(), ms_List.end(), this);
    if (it != ms_List.end())
        ms_List.erase(it);
}

void TCtBlinkControlBase::StepAll(int iSteps)
{
    for (TCtBlinkControlBase* pControl : ms_List)
        pControl->Step(iSteps);
}
