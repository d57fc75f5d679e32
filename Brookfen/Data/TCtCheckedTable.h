#pragma once
// Tables whose rows check their cells as they read them. A row that fails a check is refused with a log
// line naming the table, the row and the check, and the rest of the table loads: a hand-edited data file
// never ends the client.
#include "KLib/Utility/GUtTableLoader.h"
#include "KLib/Utility/GUtTypes.h"

#include <vector>

class TCtCheckedTableEntry : public GUtTableEntry
{
  public:
    // The text of the first check the row failed, or null.
    const char* GetFailedCheck() const { return m_pFailedCheck; }

  protected:
    // The table's name in the refusal line.
    virtual const char* _TableName() const = 0;
    // What the refusal line calls a row.
    virtual const char* _RowWord() const { return "row"; }
    // TRUE when bPassed; otherwise the row is marked refused (the first failure is kept and logged).
    BOOL _Check(bool bPassed, const char* pText);
    void _ClearChecks() { m_pFailedCheck = nullptr; }

  private:
    const char* m_pFailedCheck = nullptr;
};

// Stops reading a row at its first failed check.
#define TCT_ROW_CHECK(passed, text)                                                                           \
    if (!_Check((passed), (text)))                                                                           \
        return;

// Loads its rows of entry class E and drops every refused row.
template <class E> class TCtCheckedTable : public GUtTableLoader
{
  public:
    TCtCheckedTable(BOOL bAutoAssignID, int iCellCount) : GUtTableLoader(bAutoAssignID) { SetCellCount(iCellCount); }
    using GUtTableLoader::LoadTable;
    BOOL LoadTable(GUtTableListData* pTable) override
    {
        const BOOL bResult = GUtTableLoader::LoadTable(pTable);
        std::vector<int> vRefused;
        for (const auto& entry : m_mapEntries)
            if (static_cast<const E*>(entry.second)->GetFailedCheck())
                vRefused.push_back(entry.first);
        for (int iID : vRefused)
            DeleteEntry(iID);
        m_iRefused = (int)vRefused.size();
        return bResult;
    }
    // Rows the last load refused.
    int GetRefusedCount() const { return m_iRefused; }
    GUtTableEntry* CreateEntry() override { return new E; }
    E* Find(int iID) const { return static_cast<E*>(FindEntry(iID)); }

  private:
    int m_iRefused = 0;
};
