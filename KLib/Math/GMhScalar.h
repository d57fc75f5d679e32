#pragma once
// Constants, degree-based trigonometry and random ranges of the math library. All angles are degrees.

const double GMH_PI = 3.1415926;
const double GMH_DPI = 6.2831852;
// Zero tolerance of the whole library.
const float GMH_ERROR = 0.00001f;

float GMhDegreeToRadian(float fDegrees);
float GMhRadianToDegree(float fRadians);

float GMhSin(float fDegrees);
float GMhCos(float fDegrees);
float GMhTan(float fDegrees);
// Not clamped: outside [-1, 1] the result is not a number.
float GMhASin(float fX);
// x is clamped to [-1, 1]; 0..180.
float GMhACos(float fX);
float GMhATan(float fX);
// -180..180.
float GMhATan2(float fY, float fX);
float GMhSqrt(float fX);

// x when x > 0, else -x (so 0 gives -0 and -0 gives +0).
inline float GMhAbs(float fX)
{
    return fX > 0 ? fX : -fX;
}
// The second only when it is smaller: equal values give the first.
inline int GMhMin(int a, int b)
{
    return b < a ? b : a;
}
inline float GMhMin(float a, float b)
{
    return b < a ? b : a;
}
// The first only when the second is smaller: equal values give the second.
inline int GMhMax(int a, int b)
{
    return b < a ? a : b;
}
inline float GMhMax(float a, float b)
{
    return b < a ? a : b;
}

// Uniform in [min, max]; max < min gives min without a draw.
int GMhRand(int iMin, int iMax);
// With probability percent/100 a value in a window of n/divisor around center, else uniform; always in
// [min, max].
int GMhRand(int iMin, int iMax, int iCenter, int mRangePercent = 60, int mRangeDivisor = 5);
// As above on steps of 1/precision; min >= max gives min.
float GMhRandFloat(float fMin, float fMax, float fCenter, int iPrecision = 1000, int mRangePercent = 60,
                   int mRangeDivisor = 5);

// Radian forms used inside the library.
float GMhSinR(float fRadians);
float GMhCosR(float fRadians);
float GMhACosR(float fX);
float GMhATan2R(float fY, float fX);
