/*
 * Keeps the recruitment entries in two containers: a map by recruit id that owns them and a vector
 * of the same pointers for access by index. AddRecruit and RemoveRecruit keep the two in step,
 * while the single-container methods change one side and leave the other to the caller.
 */
#include "Brookfen/Social/Qm_GroupSystem.h"

#include "KLib/Utility/GUtAssert.h"

namespace Qm
{

CGroupSystem::CGroupSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID)
{
    m_vRecruit.reserve(512);
}

CGroupSystem::~CGroupSystem()
{
    // The vector lets go of its pointers before the map deletes the entries.
    RecruitVec_Clear();
    RecruitMap_Clear();
}

SGroupRecruit* CGroupSystem::RecruitVec_Get(int iIndex) const
{
    if (!(iIndex >= 0 && iIndex < RecruitVec_GetCount()))
        GUtAssertFailed("iIndex < RecruitVec_GetCount()", "Qm_GroupSystem", __LINE__);
    return m_vRecruit[(size_t)iIndex];
}

void CGroupSystem::RecruitVec_Set(int iIndex, SGroupRecruit* pRecruit)
{
    if (!(iIndex >= 0 && iIndex < RecruitVec_GetCount()))
        GUtAssertFailed("iIndex < RecruitVec_GetCount()", "Qm_GroupSystem", __LINE__);
    m_vRecruit[(size_t)iIndex] = pRecruit;
}

void CGroupSystem::RecruitVec_Remove(int iIndex)
{
    if (!(iIndex >= 0 && iIndex < RecruitVec_GetCount()))
        GUtAssertFailed("iIndex < RecruitVec_GetCount()", "Qm_GroupSystem", __LINE__);
    m_vRecruit.erase(m_vRecruit.begin() + iIndex);
}

// Returns 1 when stored and 0 when the id is taken; the entry held before then stays.
int CGroupSystem::RecruitMap_Add(SGroupRecruit* pRecruit)
{
    return m_mapRecruit.emplace(pRecruit->m_Key.m_iRecruitID, pRecruit).second ? 1 : 0;
}

void CGroupSystem::RecruitMap_Remove(int iRecruitID)
{
    auto it = m_mapRecruit.find(iRecruitID);
    if (it == m_mapRecruit.end())
        return;
    delete it->second;
    m_mapRecruit.erase(it);
}

SGroupRecruit* CGroupSystem::RecruitMap_Find(int iRecruitID) const
{
    auto it = m_mapRecruit.find(iRecruitID);
    return it == m_mapRecruit.end() ? nullptr : it->second;
}

void CGroupSystem::RecruitMap_Clear()
{
    for (auto& entry : m_mapRecruit)
        delete entry.second;
    m_mapRecruit.clear();
}

void CGroupSystem::AddRecruit(SGroupRecruit* pRecruit)
{
    // A duplicate id reaches neither container.
    if (RecruitMap_Add(pRecruit))
        RecruitVec_Add(pRecruit);
}

void CGroupSystem::RemoveRecruit(int iRecruitID)
{
    // Runs backwards so that an erase does not shift elements still to be visited. It must come
    // before the map removal, which deletes the entry whose key is read here.
    for (size_t i = m_vRecruit.size(); i-- > 0;)
        if (m_vRecruit[i] && m_vRecruit[i]->m_Key.m_iRecruitID == iRecruitID)
            m_vRecruit.erase(m_vRecruit.begin() + (long)i);
    RecruitMap_Remove(iRecruitID);
}

} // namespace Qm
