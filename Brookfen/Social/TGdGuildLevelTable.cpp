/*
 * Turns the text cells of a guild level row into numbers and factors, and scales experience
 * against the level's need. A missing cell counts as 0 or as empty text.
 */
#include "Brookfen/Social/TGdGuildLevelTable.h"

#include <cstdint>

namespace
{
int Cell(const GUtString** ppCells, int i)
{
    return ppCells && ppCells[i] ? ppCells[i]->ToInteger() : 0;
}
} // namespace

void TGdGuildLevelTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iNeedExp = Cell(ppCells, 1);
    for (int i = 0; i < kRates; ++i)
    {
        m_aRate[i] = Cell(ppCells, 2 + i);
        // A rate of 150 gives a factor of 1.5.
        m_aFactor[i] = (float)(uint32_t)m_aRate[i] / 100.0f;
    }
    m_sLevelUpText = ppCells && ppCells[10] ? *ppCells[10] : GUtString();
}

float TGdGuildExpPercent(const TGdGuildLevelTableEntry* pRow, int iExp)
{
    if (!pRow || pRow->m_iNeedExp == 0)
        return 0.0f;
    // Both travel as unsigned 32-bit values: a huge experience is not a negative one.
    const float fPercent = (float)(unsigned int)iExp / (float)(unsigned int)pRow->m_iNeedExp * 100.0f;
    // With a need of 200, 50 experience gives 25, while 200 gives 99.99 and not 100.
    return fPercent > 99.99f ? 99.99f : fPercent;
}
