#include "engine/device/Kx2KRenderSlot.h"

namespace
{
Kx2KRenderSlotSink* s_pSink = nullptr;
}

void Kx2KSetRenderSlotSink(Kx2KRenderSlotSink* pSink)
{
    s_pSink = pSink;
}

void Kx2KShowElementSlots(uint32_t uSet, const iL3DElement* pElement, int iVisible)
{
    if (s_pSink)
        s_pSink->ShowElementSlots(uSet, pElement, iVisible);
}

void Kx2KDropElementSlots(uint32_t uSet, const iL3DElement* pElement)
{
    if (s_pSink)
        s_pSink->DropElementSlots(uSet, pElement);
}

void Kx2KDeleteRenderSlotSet(uint32_t uSet)
{
    if (s_pSink)
        s_pSink->DeleteRenderSlotSet(uSet);
}

int Kx2KSetRenderSlotAlpha(uint32_t uSet, int iAlpha)
{
    return s_pSink ? s_pSink->SetRenderSlotAlpha(uSet, iAlpha) : 0;
}
