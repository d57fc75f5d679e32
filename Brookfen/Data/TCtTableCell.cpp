/*
 * Reads typed values from a row's cell pointers, with one helper turning a null row, a negative
 * position or a null cell into null, so that each reader falls back to zero or empty text.
 */
#include "Brookfen/Data/TCtTableCell.h"

#include "KLib/Utility/GUtLog.h"

namespace
{
// There is no upper bound check: iPos must lie within the row's cells.
const GUtString* Cell(const GUtString** ppCells, int iPos)
{
    return (ppCells && iPos >= 0) ? ppCells[iPos] : nullptr;
}
} // namespace

int TCtCellInt(const GUtString** ppCells, int iPos)
{
    const GUtString* p = Cell(ppCells, iPos);
    return p ? p->ToInteger() : 0;
}

float TCtCellFloat(const GUtString** ppCells, int iPos)
{
    const GUtString* p = Cell(ppCells, iPos);
    return p ? p->ToFloat() : 0.0f;
}

GUtString TCtCellText(const GUtString** ppCells, int iPos)
{
    const GUtString* p = Cell(ppCells, iPos);
    return p ? *p : GUtString();
}

int TCtCellFlag(const GUtString** ppCells, int iPos)
{
    return TCtCellInt(ppCells, iPos) != 0 ? 1 : 0;
}

void TCtReportNarrowedCell(int iPos, int iValue, int iStored)
{
    debug_out << "Warning: table cell " << iPos << " value " << iValue << " stored as " << iStored << "\n";
}
