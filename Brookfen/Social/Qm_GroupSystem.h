#pragma once
// The recruitment board's shared system: its message block, the board in server order and the cache of
// entries by recruitment id. The client's system adds the requests and the answers' handling.
#include "Brookfen/Social/Qm_GroupMsg.h"
#include "Brookfen/Client/TNwSubSystem.h"

#include <map>
#include <vector>

namespace Qm
{

class CGroupSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 14483,
        kLastMsgID = 14611,
        kEntriesPerPage = 5,
    };

    explicit CGroupSystem(GDsApp* pApp);
    ~CGroupSystem() override;
    CGroupSystem(const CGroupSystem&) = delete;
    CGroupSystem& operator=(const CGroupSystem&) = delete;

    // The board's slots refer to entries the map owns (or to the client's placeholder).
    int RecruitVec_GetCount() const { return (int)m_vRecruit.size(); }
    int RecruitVec_GetPageCount() const { return (RecruitVec_GetCount() + 4) / kEntriesPerPage; }
    SGroupRecruit* RecruitVec_Get(int iIndex) const;
    void RecruitVec_Set(int iIndex, SGroupRecruit* pRecruit);
    void RecruitVec_Add(SGroupRecruit* pRecruit) { m_vRecruit.push_back(pRecruit); }
    void RecruitVec_Remove(int iIndex);
    void RecruitVec_Clear() { m_vRecruit.clear(); }

    // Takes the entry: 1 inserted, 0 when its id is present (the caller keeps it then).
    int RecruitMap_Add(SGroupRecruit* pRecruit);
    void RecruitMap_Remove(int iRecruitID);
    SGroupRecruit* RecruitMap_Find(int iRecruitID) const;
    int RecruitMap_GetCount() const { return (int)m_mapRecruit.size(); }
    int RecruitMap_GetPageCount() const { return (RecruitMap_GetCount() + 4) / kEntriesPerPage; }
    void RecruitMap_Clear();

    void AddRecruit(SGroupRecruit* pRecruit);
    // Every slot of the id, then the cached entry once.
    void RemoveRecruit(int iRecruitID);

  protected:
    std::vector<SGroupRecruit*> m_vRecruit;
    std::map<int, SGroupRecruit*> m_mapRecruit;
};

} // namespace Qm
