#pragma once
// Row writer for data table tests: a row's cells set by the field names of its columns, so tests of wide
// rows (a hundred columns and more) say which field they change instead of counting positions.
#include <map>
#include <string>
#include <vector>

#include "KLib/Utility/GUtString.h"

class GUtTableListData;

namespace qmtest
{
// Column names of one row kind in column order. Rows with ids from the first column start at column 1
// (column 0 is the id); rows with auto-assigned ids start at column 0.
class RowSchema
{
  public:
    explicit RowSchema(int iFirstColumn) : m_iFirstColumn(iFirstColumn), m_iWidth(iFirstColumn) {}
    // The next column.
    RowSchema& Col(const std::string& sName);
    // The next iCount columns, named "name[0]" .. "name[iCount - 1]".
    RowSchema& Cols(const std::string& sName, int iCount);
    // Skips a column no field reads.
    RowSchema& Skip(int iCount = 1);

    // Throws std::out_of_range for a name the schema lacks, so a typo fails the test.
    int Column(const std::string& sName) const;
    int Column(const std::string& sName, int iIndex) const;
    int FirstColumn() const { return m_iFirstColumn; }
    // Columns of a whole row, the id column included.
    int Width() const { return m_iWidth; }

  private:
    int m_iFirstColumn;
    int m_iWidth;
    std::map<std::string, int> m_mapColumns;
};

class RowWriter
{
  public:
    explicit RowWriter(const RowSchema& schema) : m_pSchema(&schema), m_vCells(schema.Width()) {}

    // Column 0 of a row whose ids come from the first column.
    RowWriter& Id(int iID) { return Set(0, std::to_string(iID)); }
    RowWriter& Set(const std::string& sName, const std::string& sText)
    {
        return Set(m_pSchema->Column(sName), sText);
    }
    RowWriter& Set(const std::string& sName, const char* pText) { return Set(sName, std::string(pText)); }
    RowWriter& Set(const std::string& sName, int iValue) { return Set(sName, std::to_string(iValue)); }
    RowWriter& Set(const std::string& sName, double fValue) { return Set(sName, Number(fValue)); }
    RowWriter& Set(const std::string& sName, int iIndex, const std::string& sText)
    {
        return Set(m_pSchema->Column(sName, iIndex), sText);
    }
    RowWriter& Set(const std::string& sName, int iIndex, int iValue)
    {
        return Set(sName, iIndex, std::to_string(iValue));
    }
    RowWriter& Set(const std::string& sName, int iIndex, double fValue)
    {
        return Set(sName, iIndex, Number(fValue));
    }
    // By position, for columns no field reads.
    RowWriter& Set(int iColumn, const std::string& sText);
    RowWriter& Set(int iColumn, const char* pText) { return Set(iColumn, std::string(pText)); }
    // Cells iFirst, iFirst + 1 ... from the list.
    RowWriter& SetRun(int iFirst, const std::vector<std::string>& vTexts);

    const std::string& Cell(int iColumn) const { return m_vCells.at(iColumn); }
    const std::vector<std::string>& Texts() const { return m_vCells; }

    // The cell array a table hands to a row parser: position 0 is null when the schema starts at
    // column 1. Valid until the writer changes or dies.
    const GUtString** Cells();

    static std::string Number(double fValue);

  private:
    const RowSchema* m_pSchema;
    std::vector<std::string> m_vCells;
    std::vector<GUtString> m_vStrings;
    std::vector<const GUtString*> m_vPointers;
};

// One table of the rows (rows x widest row; shorter rows are padded with empty cells), in memory or as
// the text of a ".tab" file.
GUtTableListData* MakeRowTable(int iTableID, const std::vector<RowWriter>& vRows);
std::string TabRows(int iTableID, const std::vector<RowWriter>& vRows);
// Rows keyed by their first column with iColumns - 1 more cells, set by position.
const RowSchema& Keyed(int iColumns);
} // namespace qmtest
