#pragma once
// The housing region list window (screen 34).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class TCtUiHouseRgnList : public TCtUiBase
{
  public:
    explicit TCtUiHouseRgnList(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // The stand-in keeps the regions it was given.
    virtual void AddRegion(int iRegion) { m_vRegions.push_back(iRegion); }
    const std::vector<int>& GetRegions() const { return m_vRegions; }

  protected:
    std::vector<int> m_vRegions;
};
