#pragma once
// The client's build areas: a sign model stands on every empty plot that is for sale, and the 3D
// control asks here which plot a picked node belongs to and which sign parts lie near a point. A sign
// that goes is hidden at once and deleted at the next flush, so a node picked in the same tick stays
// valid.
#include "Brookfen/Item/TCtItem.h"
#include "Brookfen/House/THsBuildAreaSystem.h"
#include "KLib/Utility/GUtString.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class MSnNodeEx;
class MSnSpace;

// A sign model; it behaves as any item model.
class TCtBuildArea : public TCtItem
{
  public:
    TCtBuildArea(int iIndex, MSnCreature* pModel) : TCtItem(iIndex, pModel) {}
};

class TCtBuildAreaSystem : public THsBuildAreaSystem
{
  public:
    TCtBuildAreaSystem() = default;
    ~TCtBuildAreaSystem() override;

    // Drops the shown and pending signs, then reads the plots of the region, whose space the signs go
    // into.
    void Init(int iUnused, MSnSpace* pRegion) override;
    // -1 unknown index, 1 unchanged, 0 changed: state 1 shows the sign, any other hides it.
    int SetState(int iIndex, int iState) override;

    // Puts a sign on every plot in state 1; 0.
    int ShowEmptyAreas();
    // 1 and the plot's index when one of the signs holds the node; 0 otherwise.
    int FindBuildAreaByNode(const MSnNodeEx* pNode, int& iIndex) const;
    // The same for a picked node id among the signs' model parts.
    int FindBuildAreaByNodeID(int iNodeID, int& iIndex) const;
    // Appends the parts of every sign whose node lies nearer than the squared distance.
    void CollectBuildAreaParts(std::vector<int>& parts, const float* pfPos, float fLimitSqr) const;
    // Deletes the signs hidden since the last flush.
    void FlushDeletedModels();

    TCtBuildArea* GetSign(int iIndex) const;
    int GetPendingCount() const { return static_cast<int>(m_lPending.size()); }

  protected:
    // 0 shown, 1 the index has a sign already (logged, kept), -1 no model information or no model.
    int CreateSignModel(int iIndex);
    // 1 when the index has no sign, else 0 (hidden and queued for the flush).
    int DeleteSignModel(int iIndex);
    // The model of a sign: a plain model or a creature model, by file name, at the position.
    virtual MSnCreature* LoadSignModel(const char* pFile, BOOL bCreature, MSnSpace* pSpace,
                                       const float* pfPos);
    virtual TCtBuildArea* NewSign(int iIndex, MSnCreature* pModel);

    std::map<int, std::unique_ptr<TCtBuildArea>> m_ModelList;

  private:
    void _DropAllSigns();

    std::list<std::unique_ptr<TCtBuildArea>> m_lPending;
    MSnSpace* m_pSpace = nullptr;
};
