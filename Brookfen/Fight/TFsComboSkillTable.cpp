/*
 * Fills a COMBO1 or COMBO2 row from its cells by position, so column order matters.
 */
#include "Brookfen/Fight/TFsComboSkillTable.h"

#include "Brookfen/Data/TCtTableCell.h"

void TFsComboSkillTable1Entry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    m_iStep1 = TCtCellInt(c, 0);
    m_iStep2 = TCtCellInt(c, 1);
    m_iStep3 = TCtCellInt(c, 2);
    m_iAtkElm = TCtCellInt(c, 3);
    TCT_ROW_CHECK(m_iAtkElm >= -1 && m_iAtkElm <= 7, "m_iAtkElm >= -1 && m_iAtkElm <= 7");
    m_fExtra4 = TCtCellFloat(c, 4);
    m_sComboSFX = TCtCellText(c, 5);
    m_sExtra6 = TCtCellText(c, 6);
}

void TFsComboSkillTable2Entry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    // VALUES also goes to the table's constructor, so array size, loop and table change together.
    for (int i = 0; i < VALUES; ++i)
        m_iValue[i] = TCtCellInt(c, i);
}
