#pragma once
// Scene-file-name rows for the PK screens: per region the four area names, robot flags and fight rules,
// in a common data made current for the scope.
#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/Utility/GUtTable.h"
#include "support/TableFixtures.h"

#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
struct PKSceneRow
{
    int iRegion;
    const char* apScene[4];
    int aiRobot[4];
    int aiFightRule[4];
};

inline bool LoadPKScenes(TCtCommonData& data, const std::vector<PKSceneRow>& rows)
{
    std::vector<std::string> vCells;
    for (const PKSceneRow& r : rows)
    {
        std::vector<std::string> v(84, "0");
        v[0] = std::to_string(r.iRegion);
        for (int k = 0; k < 4; ++k)
        {
            v[2 + k] = r.apScene[k];
            v[6 + k] = std::to_string(r.aiRobot[k]);
            v[58 + k] = std::to_string(r.aiFightRule[k]);
        }
        vCells.insert(vCells.end(), v.begin(), v.end());
    }
    std::unique_ptr<GUtTableListData> pTable(MakeTable(0, {static_cast<int>(rows.size()), 84}, vCells));
    return data.m_SceneFNTable.LoadTable(pTable.get()) != FALSE;
}

// A common data with the rows, current for the scope.
class PKSceneData
{
  public:
    explicit PKSceneData(const std::vector<PKSceneRow>& rows) : m_pSaved(g_pCommonData)
    {
        m_bLoaded = LoadPKScenes(m_Data, rows);
        g_pCommonData = &m_Data;
    }
    ~PKSceneData() { g_pCommonData = m_pSaved; }
    PKSceneData(const PKSceneData&) = delete;
    PKSceneData& operator=(const PKSceneData&) = delete;
    bool Loaded() const { return m_bLoaded; }
    TCtCommonData& Data() { return m_Data; }

  private:
    TCtCommonData* m_pSaved;
    TCtCommonData m_Data;
    bool m_bLoaded = false;
};

// The board's lines in order.
inline std::vector<std::string> BoardLines(GUiMessageBoardEx& board)
{
    std::vector<std::string> v;
    for (int i = 0; i < board.CurMessageSize(); ++i)
        if (GUtString* p = board.GetMessageString(i))
            v.push_back(p->c_str());
    return v;
}
} // namespace qmtest
