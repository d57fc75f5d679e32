/*
 * Owns the path-find groups in a map by key and hands out plain pointers to them. GetPathFindData
 * loads a group on its first request and later answers from the map. The groups go either all at
 * once, in DeleteAllData, or over many calls of Collect, which frees the sectors, the portals and
 * then the part itself, part after part, before it deletes the group.
 */
#include "Brookfen/Stage/TPathFindDataManager.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"

TPathFindDataManager::TPathFindDataManager()
    : m_bCollecting(FALSE), m_iCollectStage(0), m_bDeleteBeforeLoadNew(FALSE), m_itSector(0), m_itPortal(0)
{
    m_itCollect = m_DataMap.end();
}

TPathFindDataManager::~TPathFindDataManager()
{
    for (auto& entry : m_DataMap)
        delete entry.second;
}

std::string TPathFindDataManager::MakeKey(const GUtString& sName, int iSize)
{
    std::string sKey = sName.c_str();
    // Any other size leaves the bare name: "cave" gives "cave" for size 0 and "cave2" for size 2.
    if (iSize == 1)
        sKey += "1";
    else if (iSize == 2)
        sKey += "2";
    return sKey;
}

SPathFindDataGroupEx* TPathFindDataManager::GetPathFindData(const GUtString& sFolder, const GUtString& sName,
                                                            int iSize)
{
    const std::string sKey = MakeKey(sName, iSize);
    auto it = m_DataMap.find(sKey);
    if (it != m_DataMap.end())
        return it->second;

    // The space name comes from scene files: it must name a file inside the scene folder.
    std::string sFolderText = sFolder.c_str();
    while (!sFolderText.empty() && (sFolderText.back() == '\\' || sFolderText.back() == '/'))
        sFolderText.pop_back();
    std::string sPath;
    if (!Pf::JoinInsideFolder(sFolderText, sKey, sPath))
    {
        debug_out.DisplayMsg(0, "", "path-find data name %s refused", sKey.c_str());
        return nullptr;
    }

    SPathFindDataGroupEx* pGroup = new SPathFindDataGroupEx(m_bDeleteBeforeLoadNew, TRUE);
    GUtTimer timer;
    timer.Reset();
    // Load gives 0 on success, so the second form is tried only after the first has failed. A
    // failure is not cached, and the next request tries the files again.
    if (pGroup->Load(sPath.c_str(), TRUE) != 0 && pGroup->Load(sPath.c_str(), FALSE) != 0)
    {
        delete pGroup;
        return nullptr;
    }
    // The old groups go only after the new one has loaded, so a failed load keeps the cache, and
    // before the insert, which would otherwise lose the new group too. Pointers handed out earlier
    // are invalid from here on.
    if (m_bDeleteBeforeLoadNew)
        DeleteAllData();
    m_DataMap[sKey] = pGroup;
    debug_out.DisplayMsg(0, "", "PathFindData used time: %.5f seconds", timer.GetElapsedTime());
    return pGroup;
}

void TPathFindDataManager::DeleteAllData()
{
    for (auto& entry : m_DataMap)
    {
        GUtTimer timer;
        timer.Reset();
        delete entry.second;
        entry.second = nullptr;
        debug_out.DisplayMsg(0, "", "delete pathdata %s %f seconds", entry.first.c_str(), timer.GetElapsedTime());
    }
    m_DataMap.clear();
    // clear() invalidates an iterator that stood on an entry, so it is put back to the end.
    m_itCollect = m_DataMap.end();
}

int TPathFindDataManager::Collect(GUtTimer* pBudget)
{
    if (!m_bCollecting)
    {
        m_bCollecting = TRUE;
        m_itCollect = m_DataMap.begin();
    }
    if (m_itCollect == m_DataMap.end())
    {
        m_DataMap.clear();
        return 1;
    }
    SPathFindDataGroupEx* pGroup = m_itCollect->second;
    // A call that works on a part ends there; the emptied group goes on the next call.
    if (pGroup && !pGroup->m_Data.empty())
    {
        SPathFindBaseData* pPart = pGroup->m_Data.back();
        // A null part reports 1 at once and is simply popped. Parts are taken from the back, where
        // removal moves no others.
        if (_CollectPart(pBudget, pPart) == 1)
        {
            pGroup->m_Data.pop_back();
            delete pPart;
            m_iCollectStage = 0;
        }
        return 0;
    }
    m_iCollectStage = 0;
    delete pGroup;
    // The entry stays in the map with a null pointer, which keeps the iterator valid and makes a
    // later delete of it harmless.
    m_itCollect->second = nullptr;
    ++m_itCollect;
    return 0;
}

namespace
{
// Deletes entries from uNext on, one at a time, until the list ends (TRUE) or the budget is used up
// (FALSE); at least one entry goes per call, so that a tiny budget still makes progress.
template <class T> BOOL DeleteSome(std::vector<T*>& list, size_t& uNext, GUtTimer* pBudget)
{
    while (uNext < list.size())
    {
        delete list[uNext];
        list[uNext++] = nullptr;
        // Tested after the delete, so the result is TRUE if that entry was the last one.
        if (pBudget && pBudget->IsTimeUp())
            return uNext >= list.size();
    }
    return TRUE;
}
} // namespace

int TPathFindDataManager::_CollectPart(GUtTimer* pBudget, SPathFindBaseData* pPart)
{
    if (!pPart)
        return 1;
    switch (m_iCollectStage)
    {
    case 0:
        m_iCollectStage = 1;
        m_itSector = 0;
        // The result can be ignored: stage 1 calls again from m_itSector and finds out whether all
        // are gone. Even an empty part therefore takes three calls, one each for stages 0, 1 and
        // 2.
        DeleteSome(pPart->m_Sectors, m_itSector, pBudget);
        return 0;
    case 1:
        if (!DeleteSome(pPart->m_Sectors, m_itSector, pBudget))
            return 0;
        pPart->m_Sectors.clear();
        m_iCollectStage = 2;
        m_itPortal = 0;
        return 0;
    case 2:
        if (!DeleteSome(pPart->m_Portals, m_itPortal, pBudget))
            return 0;
        pPart->m_Portals.clear();
        m_iCollectStage = 3;
        return 1;
    default:
        return 1;
    }
}
