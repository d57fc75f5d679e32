/*
 * Builds the rows table by table in memory, then turns them into one text, skipping the tables the
 * caller leaves out. The row helpers share one schema and fill columns from 1 upwards, so a text's
 * place in its list decides its column.
 */
#include "ItemExtRows.h"

#include "RowWriter.h"

#include <algorithm>

namespace qmtest
{
namespace
{
const RowSchema& Schema()
{
    static const RowSchema s_Schema = RowSchema(1).Cols("c", 38);
    return s_Schema;
}

// A row of the given id whose columns 1, 2, ... hold the texts.
RowWriter Row(int iID, const std::vector<std::string>& vTexts)
{
    RowWriter row(Schema());
    row.Id(iID).SetRun(1, vTexts);
    return row;
}

// Columns 1 to iLast holding iBase + column.
RowWriter Numbered(int iID, int iBase, int iLast)
{
    // Numbered(2, 200, 10) fills columns 1 to 10 with 201 to 210.
    std::vector<std::string> v;
    for (int c = 1; c <= iLast; ++c)
        v.push_back(std::to_string(iBase + c));
    return Row(iID, v);
}

RowWriter Growth(int iID, int iMaxLevel, int iKind, int iJobGroup)
{
    // These seven texts take columns 1 to 7, which is why the loop below starts at column 8 with
    // 108 and ends at 117.
    std::vector<std::string> v = {"2", std::to_string(iMaxLevel), "1", std::to_string(iKind), "3",
                                  "4", std::to_string(iJobGroup)};
    for (int c = 8; c <= 17; ++c)
        v.push_back(std::to_string(100 + c));
    return Row(iID, v);
}
} // namespace

std::string ItemExtTables(const std::vector<int>& vLeaveOut)
{
    std::vector<std::pair<int, std::vector<RowWriter>>> tables;
    // Rows 501, 502 and 503 each differ from 500 in one value: maximum level 7, kind 150 and job
    // group 99. Table 11 has a row for group 6 but none for 99.
    tables.push_back(
        {0, {Growth(500, 5, 50, 6), Growth(501, 7, 50, 6), Growth(502, 5, 150, 6), Growth(503, 5, 50, 99)}});
    tables.push_back({1, {Numbered(2, 200, 10)}});
    tables.push_back({2, {Numbered(2, 300, 5)}});
    tables.push_back({3, {Numbered(3, 400, 9)}});
    tables.push_back({4, {Numbered(2, 500, 25)}});
    tables.push_back({5, {Numbered(4, 600, 30)}});
    tables.push_back({6,
                      {Row(1, {"Sharp", "1", "2", "3", "4", "5", "6", "10"}),
                       Row(2, {"Heavy", "0", "0", "0", "0", "0", "0", "5"})}});
    tables.push_back({7, {Row(5, {"of Might", "3", "1.5", "4"}), Row(6, {"of Speed", "9", "2", "6"})}});
    tables.push_back({8, {Row(0, {"0", "0", "7", "1", "1", "1", "1", "1"})}});
    tables.push_back({10, {Row(500, {"0.5", "0.8", "40"}), Row(501, {"0.5", "0.8", "40"})}});
    std::vector<std::string> job = {"Fire option"};
    // The name takes column 1, so flag i lands in column i + 2: the ones are in columns 4 and 6,
    // and 37 flags fill the schema's 38 columns.
    for (int i = 0; i < 37; ++i)
        job.push_back(i == 2 || i == 4 ? "1" : "0");
    tables.push_back({11, {Row(6, job)}});
    tables.push_back({12, {Row(1, {"1.75"})}});
    std::string sText;
    for (const auto& t : tables)
        if (std::find(vLeaveOut.begin(), vLeaveOut.end(), t.first) == vLeaveOut.end())
            sText += TabRows(t.first, t.second);
    return sText;
}
} // namespace qmtest
