#include "KLib/Math/GMhScalar.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtRand.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace
{
const float kDegToRad = 0.017453292f;
const float kRadToDeg = 57.29578f;

// One draw, non-negative; r mod n below is the remainder of such a draw.
int64_t Draw()
{
    return GUtRand();
}

int ClampToRange(int64_t iValue, int iMin, int iMax)
{
    if (iValue < iMin)
        return iMin;
    if (iValue > iMax)
        return iMax;
    return static_cast<int>(iValue);
}

float ClampToRange(float fValue, float fMin, float fMax)
{
    if (fValue < fMin)
        return fMin;
    if (fValue > fMax)
        return fMax;
    return fValue;
}
} // namespace

float GMhDegreeToRadian(float fDegrees)
{
    return static_cast<float>(static_cast<double>(fDegrees) * static_cast<double>(kDegToRad));
}

float GMhRadianToDegree(float fRadians)
{
    return static_cast<float>(static_cast<double>(fRadians) * static_cast<double>(kRadToDeg));
}

float GMhSinR(float fRadians)
{
    return static_cast<float>(std::sin(static_cast<double>(fRadians)));
}

float GMhCosR(float fRadians)
{
    return static_cast<float>(std::cos(static_cast<double>(fRadians)));
}

float GMhACosR(float fX)
{
    return static_cast<float>(std::acos(static_cast<double>(fX)));
}

float GMhATan2R(float fY, float fX)
{
    return static_cast<float>(std::atan2(static_cast<double>(fY), static_cast<double>(fX)));
}

float GMhSin(float fDegrees)
{
    return GMhSinR(GMhDegreeToRadian(fDegrees));
}

float GMhCos(float fDegrees)
{
    return GMhCosR(GMhDegreeToRadian(fDegrees));
}

float GMhTan(float fDegrees)
{
    return static_cast<float>(std::tan(static_cast<double>(GMhDegreeToRadian(fDegrees))));
}

float GMhASin(float fX)
{
    return GMhRadianToDegree(static_cast<float>(std::asin(static_cast<double>(fX))));
}

float GMhACos(float fX)
{
    if (fX > 1.0f)
        fX = 1.0f;
    else if (fX < -1.0f)
        fX = -1.0f;
    return GMhRadianToDegree(GMhACosR(fX));
}

float GMhATan(float fX)
{
    return GMhRadianToDegree(static_cast<float>(std::atan(static_cast<double>(fX))));
}

float GMhATan2(float fY, float fX)
{
    return GMhRadianToDegree(GMhATan2R(fY, fX));
}

float GMhSqrt(float fX)
{
    return static_cast<float>(std::sqrt(static_cast<double>(fX)));
}

int GMhRand(int iMin, int iMax)
{
    if (iMax < iMin)
        return iMin;
    // 64-bit so that the widest int range does not overflow.
    int64_t n = static_cast<int64_t>(iMax) - iMin + 1;
    return static_cast<int>(iMin + Draw() % n);
}

int GMhRand(int iMin, int iMax, int iCenter, int mRangePercent, int mRangeDivisor)
{
    if (iMax < iMin)
        return iMin;
    int64_t n = static_cast<int64_t>(iMax) - iMin + 1;
    if (iCenter < iMin || iCenter > iMax)
        return static_cast<int>(iMin + Draw() % n);
    if (Draw() % 100 >= mRangePercent)
        return static_cast<int>(iMin + Draw() % n);
    GUT_ASSERT(mRangeDivisor!=0);
    int64_t w = n / mRangeDivisor;
    if (w == 0)
        return static_cast<int>(iMin + Draw() % n);
    // The window can reach past either end of the range; the result is held inside it.
    return ClampToRange(iCenter + Draw() % w - w / 2, iMin, iMax);
}

float GMhRandFloat(float fMin, float fMax, float fCenter, int iPrecision, int mRangePercent, int mRangeDivisor)
{
    if (!(fMin < fMax))
        return fMin;
    double dSpan = (static_cast<double>(fMax) - fMin) * iPrecision;
    // A span beyond the int range (or a negative precision) would make the truncation undefined.
    if (!(dSpan > -static_cast<double>(INT_MAX) && dSpan < static_cast<double>(INT_MAX)))
        return fMin;
    int n = static_cast<int>(dSpan);
    if (n == 0)
        return fMin;
    const double dPrecision = iPrecision;
    // A NaN center counts as outside the range.
    if (!(fCenter >= fMin && fCenter <= fMax))
        return ClampToRange(static_cast<float>(fMin + (Draw() % n) / dPrecision), fMin, fMax);
    if (Draw() % 100 >= mRangePercent)
        return ClampToRange(static_cast<float>(fMin + (Draw() % n) / dPrecision), fMin, fMax);
    GUT_ASSERT(mRangeDivisor!=0);
    int w = n / mRangeDivisor;
    if (w == 0)
        return ClampToRange(static_cast<float>(fMin + (Draw() % n) / dPrecision), fMin, fMax);
    // The window can reach past either end of the range; the result is held inside it.
    return ClampToRange(static_cast<float>(fCenter + (Draw() % w - w / 2) / dPrecision), fMin, fMax);
}
