/*
 * Implements the row check: a failed one returns FALSE, but just the first failure of a row is
 * stored and logged.
 */
#include "Brookfen/Data/TCtCheckedTable.h"

#include "KLib/Utility/GUtLog.h"

BOOL TCtCheckedTableEntry::_Check(bool bPassed, const char* pText)
{
    if (bPassed)
        return TRUE;
    if (!m_pFailedCheck)
    {
        m_pFailedCheck = pText;
        debug_out.DisplayMsg(1, "ERROR", "%s %s %d refused, check failed: %s", _TableName(), _RowWord(), m_iEntryID,
                             pText);
    }
    return FALSE;
}
