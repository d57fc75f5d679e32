#pragma once
// Cell reading shared by every row parser of the data tables. A row's _UpdateByString gets the cells of
// one row by position (position 0 is null when the first column was the id); these turn a position
// into a field the same way in every table.
#include <cstdint>
#include <type_traits>

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

// The cell's integer value; an empty or missing cell gives 0.
int TCtCellInt(const GUtString** ppCells, int iPos);
// The cell's value as a 32-bit float; an empty or missing cell gives 0.
float TCtCellFloat(const GUtString** ppCells, int iPos);
// The cell's whole text; a missing cell gives the empty text.
GUtString TCtCellText(const GUtString** ppCells, int iPos);
// 1 when the cell's integer value is non-zero, else 0.
int TCtCellFlag(const GUtString** ppCells, int iPos);

// Logs a value that did not fit its narrow field.
void TCtReportNarrowedCell(int iPos, int iValue, int iStored);

// The low 8 or 16 bits of the cell's integer value, read back with the field's signedness. Range checks
// test this stored value, so a value that wraps into range passes; the wrap itself is logged.
template <typename T>
T TCtCellNarrow(const GUtString** ppCells, int iPos)
{
    static_assert(std::is_integral_v<T> && sizeof(T) < sizeof(int), "narrow fields only");
    const int iValue = TCtCellInt(ppCells, iPos);
    const T value = static_cast<T>(iValue);
    if (static_cast<int>(value) != iValue)
        TCtReportNarrowedCell(iPos, iValue, static_cast<int>(value));
    return value;
}
// A load-time range check on a stored field. The text is the one the assertion report shows; for most
// checks it is the expression itself (TCT_CELL_CHECK), otherwise the caller spells it out.
#define TCT_CELL_CHECK(expr) GUT_ASSERT(expr)
#define TCT_CELL_CHECK_TEXT(expr, text) ((expr) ? (void)0 : GUtAssertFailed(text, __FILE__, __LINE__))
