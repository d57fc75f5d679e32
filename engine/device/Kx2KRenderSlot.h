#pragma once
// What the nodes ask of their render slot sets (a set id of 0 names none). The render slots themselves
// come with the device layer; until then these calls go to an installed sink, and with none installed
// they do nothing (Kx2KSetRenderSlotAlpha then reports 0 slots).
#include <cstdint>

struct iL3DElement;

class Kx2KRenderSlotSink
{
  public:
    virtual ~Kx2KRenderSlotSink() = default;
    virtual void ShowElementSlots(uint32_t uSet, const iL3DElement* pElement, int iVisible) = 0;
    virtual void DropElementSlots(uint32_t uSet, const iL3DElement* pElement) = 0;
    virtual void DeleteRenderSlotSet(uint32_t uSet) = 0;
    virtual int SetRenderSlotAlpha(uint32_t uSet, int iAlpha) = 0;
};

// Null uninstalls. The sink is not owned.
void Kx2KSetRenderSlotSink(Kx2KRenderSlotSink* pSink);

// With an element every slot of that element gets the visible value; with null every slot of the set.
void Kx2KShowElementSlots(uint32_t uSet, const iL3DElement* pElement, int iVisible);
void Kx2KDropElementSlots(uint32_t uSet, const iL3DElement* pElement);
void Kx2KDeleteRenderSlotSet(uint32_t uSet);
// iAlpha 0..255 into the vertex colours of every slot; the number of slots visited.
int Kx2KSetRenderSlotAlpha(uint32_t uSet, int iAlpha);
