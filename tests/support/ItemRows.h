#pragma once
// Rows of the item table (135 columns) for tests: the columns by field name, and the smallest row that
// passes every check of the item row.
#include "RowWriter.h"

namespace qmtest
{
const RowSchema& ItemSchema();
// The columns whose range excludes 0 hold their minimum; every other column is empty.
RowWriter ValidItem(int iID = 1000);
} // namespace qmtest
