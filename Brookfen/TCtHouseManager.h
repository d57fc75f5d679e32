#pragma once
// The houses of the region as the client shows them: which house the own player is in, the edit mode,
// and the matching of picked scene nodes to houses, build areas and house items. Node arguments are
// scene node ids.
#include "Brookfen/THsHouseManager.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtTypes.h"

#include <vector>

class TCtHouseManager : public THsHouseManager
{
  public:
    enum
    {
        kPlaceValid = 1,
        kPlaceInvalid = 2,
    };

    TCtHouseManager();
    ~TCtHouseManager() override;

    virtual BOOL IsInEditMode() { return FALSE; }
    virtual BOOL IsPlayerInHouse() { return FALSE; }
    // -1 when the own player is in no house.
    virtual int GetPlayerHouseID() { return -1; }
    // Appends the node ids of houses and house items whose squared distance from the position is below
    // the limit.
    virtual void CollectNearHouseItemNODEid(std::vector<int>&, const GMhVector&, float, BOOL, BOOL) {}
    // Each 1 when the node belongs to what is asked for, with its ids; 0 when not.
    virtual int FindHouseByNode(int, int&) { return 0; }
    virtual int FindBuildAreaByNode(int, int&) { return 0; }
    virtual int FindYardItemByNode(int, int&, int&) { return 0; }
    virtual int FindMatchInsideHouseItemNODEid(int, int, int&) { return 0; }
    virtual float GetFloorHeight() { return 0.0f; }
    // The game stage's per-frame step.
    virtual void OnHouseFrame(int) {}
    virtual void SetPlaceState(int iState) { m_iPlaceState = iState; }
    int GetPlaceState() const { return m_iPlaceState; }

  private:
    int m_iPlaceState;
};
