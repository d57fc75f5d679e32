/*
 * Turns column names into positions and rows of texts into table input. A RowSchema hands out
 * column numbers as it is built, a RowWriter fills cells by those numbers, and the rows are then
 * joined into one rectangular cell list for a table or its text. Finish a schema before making a
 * writer from it, since the writer takes its size from the width at that moment, and keep the
 * schema alive as long as the writer, which holds a pointer to it.
 */
#include "RowWriter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "TableFixtures.h"

namespace qmtest
{
RowSchema& RowSchema::Col(const std::string& sName)
{
    // emplace leaves an existing entry alone and reports it, so a repeated name throws before the
    // width moves.
    if (!m_mapColumns.emplace(sName, m_iWidth).second)
        throw std::logic_error("column named twice: " + sName);
    ++m_iWidth;
    return *this;
}

RowSchema& RowSchema::Cols(const std::string& sName, int iCount)
{
    for (int i = 0; i < iCount; ++i)
        Col(sName + "[" + std::to_string(i) + "]");
    return *this;
}

RowSchema& RowSchema::Skip(int iCount)
{
    m_iWidth += iCount;
    return *this;
}

int RowSchema::Column(const std::string& sName) const
{
    auto it = m_mapColumns.find(sName);
    if (it == m_mapColumns.end())
        throw std::out_of_range("no column " + sName);
    return it->second;
}

int RowSchema::Column(const std::string& sName, int iIndex) const
{
    return Column(sName + "[" + std::to_string(iIndex) + "]");
}

RowWriter& RowWriter::Set(int iColumn, const std::string& sText)
{
    // at() throws std::out_of_range beyond the schema's width, so setting a cell can't lengthen
    // the row.
    m_vCells.at(iColumn) = sText;
    return *this;
}

RowWriter& RowWriter::SetRun(int iFirst, const std::vector<std::string>& vTexts)
{
    for (size_t i = 0; i < vTexts.size(); ++i)
        Set(iFirst + static_cast<int>(i), vTexts[i]);
    return *this;
}

const GUtString** RowWriter::Cells()
{
    m_vStrings.clear();
    m_vStrings.reserve(m_vCells.size());
    for (const std::string& s : m_vCells)
        m_vStrings.emplace_back(s.c_str());
    m_vPointers.assign(m_vStrings.size(), nullptr);
    // Addresses are taken only once m_vStrings is full, since growth could move its elements.
    for (size_t i = 0; i < m_vStrings.size(); ++i)
        m_vPointers[i] = &m_vStrings[i];
    if (m_pSchema->FirstColumn() > 0)
        m_vPointers[0] = nullptr;
    return m_vPointers.data();
}

std::string RowWriter::Number(double fValue)
{
    char szText[64];
    std::snprintf(szText, sizeof szText, "%.9g", fValue);
    return szText;
}

namespace
{
std::vector<std::string> JoinRows(const std::vector<RowWriter>& vRows, int& iWidth)
{
    iWidth = 0;
    for (const RowWriter& row : vRows)
        iWidth = std::max(iWidth, static_cast<int>(row.Texts().size()));
    std::vector<std::string> vCells;
    vCells.reserve(vRows.size() * iWidth);
    for (const RowWriter& row : vRows)
    {
        vCells.insert(vCells.end(), row.Texts().begin(), row.Texts().end());
        // Rows of 3 and 5 cells give iWidth 5, so the first gets 2 empty cells.
        vCells.resize(vCells.size() + iWidth - row.Texts().size());
    }
    return vCells;
}
} // namespace

GUtTableListData* MakeRowTable(int iTableID, const std::vector<RowWriter>& vRows)
{
    int iWidth = 0;
    std::vector<std::string> vCells = JoinRows(vRows, iWidth);
    return MakeTable(iTableID, {static_cast<int>(vRows.size()), iWidth}, vCells);
}

std::string TabRows(int iTableID, const std::vector<RowWriter>& vRows)
{
    int iWidth = 0;
    std::vector<std::string> vCells = JoinRows(vRows, iWidth);
    return TabTable(iTableID, {static_cast<int>(vRows.size()), iWidth}, vCells);
}

const RowSchema& Keyed(int iColumns)
{
    static std::map<int, RowSchema> s_Schemas;
    auto it = s_Schemas.find(iColumns);
    // Keyed(4) starts at width 1 and skips 3, giving width 4. Map nodes stay put when others are
    // added, so returned references remain valid.
    if (it == s_Schemas.end())
        it = s_Schemas.emplace(iColumns, RowSchema(1).Skip(iColumns - 1)).first;
    return it->second;
}
} // namespace qmtest
