#include "engine/world/KxObjectTable.h"

#include "engine/objects/iL3DNode.h"
#include "engine/world/iL3DMaterial.h"

#include <cstddef>

int KxObjectTable::Register(void* pObject)
{
    if (m_iCapacity == 0)
    {
        m_Slots.assign(static_cast<std::size_t>(m_iFirstCapacity), nullptr);
        m_iCapacity = m_iFirstCapacity;
        m_iUsed = 0;
    }
    for (int i = 0; i < m_iUsed; ++i)
        if (!m_Slots[static_cast<std::size_t>(i)])
        {
            m_Slots[static_cast<std::size_t>(i)] = pObject;
            return i;
        }
    if (m_iUsed + 1 >= m_iCapacity)
    {
        m_iCapacity += m_iGrowth;
        m_Slots.resize(static_cast<std::size_t>(m_iCapacity), nullptr);
    }
    int iSlot = m_iUsed++;
    m_Slots[static_cast<std::size_t>(iSlot)] = pObject;
    return iSlot;
}

void KxObjectTable::Unregister(const void* pObject)
{
    int iSlot = GetSlot(pObject);
    if (iSlot < 0)
        return;
    m_Slots[static_cast<std::size_t>(iSlot)] = nullptr;
    for (int i = 0; i < m_iUsed; ++i)
        if (m_Slots[static_cast<std::size_t>(i)])
            return;
    m_Slots.clear();
    m_Slots.shrink_to_fit();
    m_iUsed = 0;
    m_iCapacity = 0;
}

void KxObjectTable::UnregisterSlot(int iSlot)
{
    if (m_iCapacity == 0 || iSlot < 0 || iSlot >= m_iUsed)
        return;
    m_Slots[static_cast<std::size_t>(iSlot)] = nullptr;
    if (iSlot == m_iUsed - 1)
        while (m_iUsed > 0 && !m_Slots[static_cast<std::size_t>(m_iUsed - 1)])
            --m_iUsed;
    if (m_iUsed == 0)
    {
        m_Slots.clear();
        m_Slots.shrink_to_fit();
        m_iCapacity = 0;
    }
}

void* KxObjectTable::FindBySlot(int iSlot) const
{
    if (m_iCapacity == 0 || iSlot < 0 || iSlot >= m_iUsed)
        return nullptr;
    return m_Slots[static_cast<std::size_t>(iSlot)];
}

void* KxObjectTable::FindByID(uint32_t uID) const
{
    if ((uID >> 24) != m_uType)
        return nullptr;
    return FindBySlot(static_cast<int>(uID & 0xFFFFFFu));
}

int KxObjectTable::GetSlot(const void* pObject) const
{
    if (!pObject)
        return -1;
    for (int i = 0; i < m_iUsed; ++i)
        if (m_Slots[static_cast<std::size_t>(i)] == pObject)
            return i;
    return -1;
}

namespace
{
KxObjectTable& MaterialTable()
{
    static KxObjectTable s_Table(0, 1024, 256);
    return s_Table;
}
} // namespace

int KxRegisterMaterial(iL3DMaterial* pMaterial)
{
    if (!pMaterial)
        return -1;
    pMaterial->m_iIndex = MaterialTable().Register(pMaterial);
    return pMaterial->m_iIndex;
}

void KxUnregisterMaterial(iL3DMaterial* pMaterial)
{
    MaterialTable().Unregister(pMaterial);
}

iL3DMaterial* KxFindMaterial(int iIndex)
{
    return static_cast<iL3DMaterial*>(MaterialTable().FindBySlot(iIndex));
}

int KxGetMaterialIndex(const iL3DMaterial* pMaterial)
{
    return MaterialTable().GetSlot(pMaterial);
}

namespace
{
KxObjectTable& NodeTable()
{
    static KxObjectTable s_Table(0x09, 2048, 1024);
    return s_Table;
}
} // namespace

uint32_t KxRegisterNode(iL3DNode* pNode)
{
    if (!pNode)
        return 0;
    uint32_t uID = 0x09000000u | static_cast<uint32_t>(NodeTable().Register(pNode));
    pNode->m_iObjectID = static_cast<int32_t>(uID);
    return uID;
}

void KxUnregisterNode(iL3DNode* pNode)
{
    if (!pNode || pNode->m_iObjectID == -1)
        return;
    int iSlot = static_cast<int>(static_cast<uint32_t>(pNode->m_iObjectID) & 0xFFFFFFu);
    if (NodeTable().FindBySlot(iSlot) == pNode)
        NodeTable().UnregisterSlot(iSlot);
    pNode->m_iObjectID = -1;
}

iL3DNode* KxFindNode(uint32_t uID)
{
    return static_cast<iL3DNode*>(NodeTable().FindByID(uID));
}

uint32_t KxGetNodeID(const iL3DNode* pNode)
{
    if (!pNode || pNode->m_iObjectID == -1 || NodeTable().GetCapacity() == 0)
        return 0;
    return static_cast<uint32_t>(pNode->m_iObjectID);
}
