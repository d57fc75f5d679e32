#pragma once
// Loads and caches the path-find data group of each scene space and creature size; when the stage ends
// the garbage collector takes the cached data apart in small time slices.
#include "Brookfen/Client/TGarbageCollector.h"
#include "KLib/Utility/GUtString.h"
#include "VLib/Pathfind/SPathFindDataGroup.h"

#include <map>
#include <string>

class TPathFindDataManager : public TGarbageCollectorObj
{
  public:
    TPathFindDataManager();
    ~TPathFindDataManager() override;
    TPathFindDataManager(const TPathFindDataManager&) = delete;
    TPathFindDataManager& operator=(const TPathFindDataManager&) = delete;

    void SetDeleteBeforeLoadNew(BOOL bOn) { m_bDeleteBeforeLoadNew = bOn; }
    // The cached or newly loaded group of the space for a creature size (0, 1 or 2); null when neither
    // file form loads or the name cannot be a file inside the folder.
    SPathFindDataGroupEx* GetPathFindData(const GUtString& sFolder, const GUtString& sName, int iSize);
    void DeleteAllData();
    int Collect(GUtTimer* pBudget) override;

    // The cache key: the name, then "1" or "2" for those sizes.
    static std::string MakeKey(const GUtString& sName, int iSize);
    const std::map<std::string, SPathFindDataGroupEx*>& GetDataMap() const { return m_DataMap; }
    int GetCollectStage() const { return m_iCollectStage; }

  private:
    int _CollectPart(GUtTimer* pBudget, SPathFindBaseData* pPart);

    std::map<std::string, SPathFindDataGroupEx*> m_DataMap;
    std::map<std::string, SPathFindDataGroupEx*>::iterator m_itCollect;
    BOOL m_bCollecting;
    int m_iCollectStage;
    BOOL m_bDeleteBeforeLoadNew;
    size_t m_itSector;
    size_t m_itPortal;
};
