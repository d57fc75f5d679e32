#pragma once
// A small "itemext" table file for tests: the twelve tables with one or two rows each. Option 500 has max
// level 5 and column c of its growth row holds 100 + c from column 8 on; its rank, experience, material
// and job-limit rows hold 200 + c, 300 + c, ... so a query shows which column it read. Option 501 has max
// level 7; 502 is a robot option; 503 has neither an effect nor a job-limit row.
#include <string>
#include <vector>

namespace qmtest
{
// The file text, without the tables whose ids are listed.
std::string ItemExtTables(const std::vector<int>& vLeaveOut = {});
} // namespace qmtest
