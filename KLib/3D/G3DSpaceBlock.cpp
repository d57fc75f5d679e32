#include "KLib/3D/G3DSpaceBlock.h"

#include <climits>
#include <cstdint>

namespace
{
// The truncated quotient plus h, or false when it is no block index. Far, infinite and NaN quotients
// (a block size of 0) are refused before they are turned into integers.
bool BlockOf(float fValue, float fSize, int iHalf, int iCount, int64_t& riOut)
{
    const float fQuotient = fValue / fSize;
    if (!(fQuotient > -1.0e12f && fQuotient < 1.0e12f))
        return false;
    riOut = static_cast<int64_t>(fQuotient) + iHalf;
    return riOut >= 0 && riOut < iCount;
}
} // namespace

int G3DSpaceBlock::GetBlockIndex(const float* pPoint) const
{
    if (!pPoint)
        return -1;
    const int n = m_iBlocksPerSide;
    const int h = n / 2;
    int64_t ix = 0, iy = 0, iz = 0;
    if (!BlockOf(pPoint[0], m_fBlockSize, h, n, ix) || !BlockOf(pPoint[1], m_fBlockSize, h, n, iy) ||
        !BlockOf(pPoint[2], m_fBlockSize, h, n, iz))
        return -1;
    const int64_t iIndex = (ix * n + iy) * n + iz;
    return iIndex <= INT_MAX ? static_cast<int>(iIndex) : -1;
}
