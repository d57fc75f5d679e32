#pragma once
// The PK arena entry screen (75): one row per open arena area.
// Until the screen is built it keeps what its callers hand it, so they can be followed.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>
class TCtUiEnterPKScene : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 75,
    };
    explicit TCtUiEnterPKScene(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    struct Row
    {
        int iRegionID, iArea, iPlayers;
    };
    virtual void ClearRows() { m_Rows.clear(); }
    // Shown as the area's name and kind and "%d/%d" of the players and 100.
    virtual void AddRow(int iRegionID, int iArea, int iPlayers)
    {
        m_Rows.push_back({iRegionID, iArea, iPlayers});
    }

    std::vector<Row> m_Rows;
};
