#pragma once
// The PK ranking window (76).
// Until the screen is built it keeps what its callers hand it, so they can be followed.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>
class TCtUiPKRanking : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 76,
    };
    explicit TCtUiPKRanking(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    struct Line
    {
        int iRank;
        GUtString sName;
        int iJob, iFame;
    };
    virtual void ClearLines() { m_Lines.clear(); }
    // Shown with the job's name and the fame title of the value.
    virtual void AddLine(int iRank, const GUtString& sName, int iJob, int iFame)
    {
        m_Lines.push_back({iRank, sName, iJob, iFame});
    }

    std::vector<Line> m_Lines;
};
