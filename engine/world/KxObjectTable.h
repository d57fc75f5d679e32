#pragma once
// The process-wide tables that map engine object ids to objects. An id is type << 24 | slot (slot 0 is
// valid); the value 0 names nothing. A table is made at the first registration with its first capacity,
// hands out the lowest free slot, grows by its step one slot before it is full, and is freed when its
// last object goes. Materials are named by the plain slot index instead, -1 naming none.
#include <cstdint>
#include <vector>

struct iL3DMaterial;
class iL3DNode;

class KxObjectTable
{
  public:
    KxObjectTable(uint32_t uType, int iFirstCapacity, int iGrowth)
        : m_uType(uType), m_iFirstCapacity(iFirstCapacity), m_iGrowth(iGrowth)
    {
    }

    // The slot the object was given.
    int Register(void* pObject);
    // Frees the object's slot (nothing when it has none); the table goes with its last object.
    void Unregister(const void* pObject);
    // Frees a slot as Unregister does; freeing the highest used slot also lowers the used count to one
    // past the highest slot still occupied.
    void UnregisterSlot(int iSlot);
    // The object in the slot, null for a free slot or one at or past the used count.
    void* FindBySlot(int iSlot) const;
    // The object of the id (type byte checked), or null.
    void* FindByID(uint32_t uID) const;
    // The object's slot, or -1.
    int GetSlot(const void* pObject) const;

    uint32_t GetType() const { return m_uType; }
    int GetUsedCount() const { return m_iUsed; }
    int GetCapacity() const { return m_iCapacity; }

  private:
    uint32_t m_uType;
    int m_iFirstCapacity;
    int m_iGrowth;
    int m_iUsed = 0;
    int m_iCapacity = 0; // 0: the table does not exist
    std::vector<void*> m_Slots;
};

// The material table (first capacity 1024, growth 256). Registration stores the index in the material.
int KxRegisterMaterial(iL3DMaterial* pMaterial);
void KxUnregisterMaterial(iL3DMaterial* pMaterial);
// Null for a negative index, one at or past the used count, or no table.
iL3DMaterial* KxFindMaterial(int iIndex);
int KxGetMaterialIndex(const iL3DMaterial* pMaterial);

// The node table (type 0x09, first capacity 2048, growth 1024). Nodes keep their id; registration
// writes it, release sets it to -1.
uint32_t KxRegisterNode(iL3DNode* pNode);
void KxUnregisterNode(iL3DNode* pNode);
// Null unless the type byte is 0x09 and the slot is below the used count.
iL3DNode* KxFindNode(uint32_t uID);
// 0 for null or an unregistered node.
uint32_t KxGetNodeID(const iL3DNode* pNode);
