/*
 * Maths helpers for random draws, the standard normal distribution, size classes and sixteen-step
 * headings. NormalCDF and InverseNormalCDF read the same table in opposite directions, and
 * GaussianRandom chains them: bounds to probabilities, a uniform draw between these, then back to
 * a z. The table has 300 entries in steps of 0.01 from z 0, then ten in steps of 0.1 from 3.0 to
 * 3.9, and covers only positive z; negative values use symmetry. TBoundCount maps a box to one of
 * a few fixed bounds, while DirToVector and VectorToDir convert between a direction index and a
 * vector.
 */
#include "Brookfen/Stage/TBase.h"

#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtRand.h"

#include <cmath>
#include <cstdint>
#include <memory>

// Seven entries differ from rounding in their fourth decimal (0.74, 1.46, 1.58, 1.81, 1.88, 1.98, 2.24);
// the lookup and the inverse search both use these values.
const double NormalCDFTable[310] = {
    0.5000, 0.5040, 0.5080, 0.5120, 0.5160, 0.5199, 0.5239, 0.5279, 0.5319, 0.5359,
    0.5398, 0.5438, 0.5478, 0.5517, 0.5557, 0.5596, 0.5636, 0.5675, 0.5714, 0.5753,
    0.5793, 0.5832, 0.5871, 0.5910, 0.5948, 0.5987, 0.6026, 0.6064, 0.6103, 0.6141,
    0.6179, 0.6217, 0.6255, 0.6293, 0.6331, 0.6368, 0.6406, 0.6443, 0.6480, 0.6517,
    0.6554, 0.6591, 0.6628, 0.6664, 0.6700, 0.6736, 0.6772, 0.6808, 0.6844, 0.6879,
    0.6915, 0.6950, 0.6985, 0.7019, 0.7054, 0.7088, 0.7123, 0.7157, 0.7190, 0.7224,
    0.7257, 0.7291, 0.7324, 0.7357, 0.7389, 0.7422, 0.7454, 0.7486, 0.7517, 0.7549,
    0.7580, 0.7611, 0.7642, 0.7673, 0.7703, 0.7734, 0.7764, 0.7794, 0.7823, 0.7852,
    0.7881, 0.7910, 0.7939, 0.7967, 0.7995, 0.8023, 0.8051, 0.8078, 0.8106, 0.8133,
    0.8159, 0.8186, 0.8212, 0.8238, 0.8264, 0.8289, 0.8315, 0.8340, 0.8365, 0.8389,
    0.8413, 0.8438, 0.8461, 0.8485, 0.8508, 0.8531, 0.8554, 0.8577, 0.8599, 0.8621,
    0.8643, 0.8665, 0.8686, 0.8708, 0.8729, 0.8749, 0.8770, 0.8790, 0.8810, 0.8830,
    0.8849, 0.8869, 0.8888, 0.8907, 0.8925, 0.8944, 0.8962, 0.8980, 0.8997, 0.9015,
    0.9032, 0.9049, 0.9066, 0.9082, 0.9099, 0.9115, 0.9131, 0.9147, 0.9162, 0.9177,
    0.9192, 0.9207, 0.9222, 0.9236, 0.9251, 0.9265, 0.9278, 0.9292, 0.9306, 0.9319,
    0.9332, 0.9345, 0.9357, 0.9370, 0.9382, 0.9394, 0.9406, 0.9418, 0.9430, 0.9441,
    0.9452, 0.9463, 0.9474, 0.9484, 0.9495, 0.9505, 0.9515, 0.9525, 0.9535, 0.9545,
    0.9554, 0.9564, 0.9573, 0.9582, 0.9591, 0.9599, 0.9608, 0.9616, 0.9625, 0.9633,
    0.9641, 0.9648, 0.9656, 0.9664, 0.9671, 0.9678, 0.9686, 0.9693, 0.9700, 0.9706,
    0.9713, 0.9719, 0.9726, 0.9732, 0.9738, 0.9744, 0.9750, 0.9756, 0.9762, 0.9767,
    0.9772, 0.9778, 0.9783, 0.9788, 0.9793, 0.9798, 0.9803, 0.9808, 0.9812, 0.9817,
    0.9821, 0.9826, 0.9830, 0.9834, 0.9838, 0.9842, 0.9846, 0.9850, 0.9854, 0.9857,
    0.9861, 0.9864, 0.9868, 0.9871, 0.9874, 0.9878, 0.9881, 0.9884, 0.9887, 0.9890,
    0.9893, 0.9896, 0.9898, 0.9901, 0.9904, 0.9906, 0.9909, 0.9911, 0.9913, 0.9916,
    0.9918, 0.9920, 0.9922, 0.9925, 0.9927, 0.9929, 0.9931, 0.9932, 0.9934, 0.9936,
    0.9938, 0.9940, 0.9941, 0.9943, 0.9945, 0.9946, 0.9948, 0.9949, 0.9951, 0.9952,
    0.9953, 0.9955, 0.9956, 0.9957, 0.9959, 0.9960, 0.9961, 0.9962, 0.9963, 0.9964,
    0.9965, 0.9966, 0.9967, 0.9968, 0.9969, 0.9970, 0.9971, 0.9972, 0.9973, 0.9974,
    0.9974, 0.9975, 0.9976, 0.9977, 0.9977, 0.9978, 0.9979, 0.9979, 0.9980, 0.9981,
    0.9981, 0.9982, 0.9982, 0.9983, 0.9984, 0.9984, 0.9985, 0.9985, 0.9986, 0.9986,
    0.9987, 0.9990, 0.9993, 0.9995, 0.9997, 0.9998, 0.9998, 0.9999, 0.9999, 1.0000,
};

namespace
{
// One entry per 22.5 degrees, starting on the positive x axis; kSin below uses the same index, so
// index 4 is (0, 1). Values are rounded to five decimals, so diagonal vectors are only very nearly
// of unit length.
const float kCos[16] = {1.0f,  0.92388f,  0.70711f,  0.38268f,  0.0f, -0.38268f, -0.70711f, -0.92388f,
                        -1.0f, -0.92388f, -0.70711f, -0.38268f, 0.0f, 0.38268f,  0.70711f,  0.92388f};
const float kSin[16] = {0.0f,  0.38268f,  0.70711f,  0.92388f,  1.0f,  0.92388f,  0.70711f,  0.38268f,
                        0.0f, -0.38268f, -0.70711f, -0.92388f, -1.0f, -0.92388f, -0.70711f, -0.38268f};

// The z of table entry i.
double GridZ(int i)
{
    // Entry 196 gives 1.9 + 0.06 = 1.96, and entry 304 gives 3.0 + 0.4 = 3.4.
    return i < 300 ? (i / 10) / 10.0 + (i % 10) / 100.0 : 3.0 + (i - 300) / 10.0;
}

// The positive half of the inverse search.
double SearchPositive(double p)
{
    if (p == 1.0)
        return 3.9;
    // Skips rows of ten until the next row starts above p, then takes the first entry not below p,
    // which rounds z up to the grid. For p = 0.975 that is row 19, entry 6, z 1.96. If p lies
    // between two rows, as 0.5370 does between 0.5359 and 0.5398, the inner loop finds nothing and
    // the next row answers with its first entry, z 0.10.
    for (int r = 0; r <= 30; ++r)
    {
        const double dNextFirst = r < 30 ? NormalCDFTable[(r + 1) * 10] : 1.0;
        if (!(p < dNextFirst))
            continue;
        for (int k = 0; k < 10; ++k)
            if (NormalCDFTable[r * 10 + k] >= p)
                return GridZ(r * 10 + k);
    }
    return 3.9;
}
} // namespace

float UniformRandom(float fLow, float fHigh)
{
    // A raw value of 0 gives fLow and 32767 gives fHigh, so both ends belong to the range.
    return (float)((double)fLow + (double)GUtRand() * ((double)fHigh - (double)fLow) / 32767.0);
}

// Scales a raw value the caller supplies, so the same iRand gives the same result. The division
// truncates: for 1 to 6, a raw 16384 gives 1 + 81920 / 32767 = 3, and iHigh is reached only at
// 32767.
int UniformRandomIntFrom(int iRand, int iLow, int iHigh)
{
    // The product is taken in 64 bits, so wide ranges do not overflow.
    return (int)(iLow + ((int64_t)iRand * ((int64_t)iHigh - iLow)) / 32767);
}

int UniformRandomInt(int iLow, int iHigh)
{
    return UniformRandomIntFrom(GUtRand(), iLow, iHigh);
}

double NormalCDF(double dX)
{
    const double a = std::fabs(dX);
    int i;
    // Digits past the table's step are cut off, not rounded: 1.234 reads entry 12 * 10 + 3 = 123,
    // and 3.47 reads entry 304.
    if (a < 3.0)
        i = (int)(a * 10) * 10 + ((int)(a * 100) % 10);
    else
        i = 300 + ((int)(a * 10) - 30);
    if (i < 0)
        i = 0;
    // The table ends at z 3.9, so larger values share its last entry, 1.0000.
    if (i > 309)
        i = 309;
    // The table holds only the upper half, so -1.234 gives 1 - 0.8907 = 0.1093. Zero takes the
    // second branch, with the same result, 0.5.
    return dX > 0 ? NormalCDFTable[i] : 1.0 - NormalCDFTable[i];
}

double InverseNormalCDF(double dP)
{
    if (dP > 0.5)
        return SearchPositive(dP);
    // Mirrors the lower half: 0.1 is searched as 0.9, found at z 1.29 and returned as -1.29.
    // Rounding is therefore away from zero on both sides.
    return -SearchPositive(1.0 - dP);
}

float GaussianRandom(float fMean, float fSigma, float fLow, float fHigh)
{
    float a = fLow - fMean;
    float b = fHigh - fMean;
    // Offsets are pinned to 3.9 either way, where the table ends.
    if (a > 3.9)
        a = 3.9f;
    if (a < -3.9)
        a = -3.9f;
    if (b > 3.9)
        b = 3.9f;
    if (b < -3.9)
        b = -3.9f;
    // Drawing uniformly between two CDF values and inverting the result gives normally distributed
    // z values, which land on the table's grid.
    const float u = UniformRandom((float)NormalCDF(a), (float)NormalCDF(b));
    const float z = (float)InverseNormalCDF(u);
    return fMean + z * fSigma;
}

float FloatAbs(float f)
{
    return std::fabs(f);
}

// The order matters: GetBoundSize compares neighbours and needs them to run from small to large.
// It also indexes by kClasses, so that constant must match the number of entries added here.
TBoundCount::TBoundCount()
{
    m_Bounds.emplace_back(7.5f, 7.5f, 16.25f, 12.0f);
    m_Bounds.emplace_back(15.0f, 15.0f, 26.0f, 16.0f);
    m_Bounds.emplace_back(15.0f, 15.0f, 32.5f, 24.0f);
}

// Built on the first call and owned by the static pointer, so callers must not delete it.
TBoundCount* TBoundCount::Inst()
{
    static std::unique_ptr<TBoundCount> s_pInstance(new TBoundCount);
    return s_pInstance.get();
}

int TBoundCount::GetBoundSize(float fX, float fY, float fZ) const
{
    for (int i = 1; i < kClasses; ++i)
    {
        const TBound& a = m_Bounds[i - 1];
        const TBound& b = m_Bounds[i];
        // The limits are midpoints between neighbouring classes, and all three sizes must be under
        // them. The first limits are 11.25, 11.25 and 21.125, so 10 x 10 x 20 is class 0; at 10 x
        // 10 x 25 the height fails here but passes the next limit, 29.25, giving class 1.
        if (fX < (a.m_fX + b.m_fX) / 2 && fY < (a.m_fY + b.m_fY) / 2 && fZ < (a.m_fZ + b.m_fZ) / 2)
            return i - 1;
    }
    return kClasses - 1;
}

// The outputs are the chosen class's fixed bound, not the size passed in: 10 x 10 x 20 returns 0
// with the first bound's values.
int TBoundCount::TransferBoundSize(float fX, float fY, float fZ, float& fOutX, float& fOutY, float& fOutZ,
                                   float& fOutW) const
{
    const int i = GetBoundSize(fX, fY, fZ);
    GetBound(i, fOutX, fOutY, fOutZ, fOutW);
    return i;
}

void TBoundCount::GetBound(int i, float& fOutX, float& fOutY, float& fOutZ, float& fOutW) const
{
    GUT_ASSERT(i>=0 && i<3);
    const TBound& b = m_Bounds[i];
    fOutX = b.m_fX;
    fOutY = b.m_fY;
    fOutZ = b.m_fZ;
    fOutW = b.m_fW;
}

// pOut needs room for three floats; the third is set to zero.
void DirToVector(int iDir, float* pOut)
{
    GUT_ASSERT((iDir>=0 && iDir <16));
    pOut[0] = kCos[iDir];
    pOut[1] = kSin[iDir];
    pOut[2] = 0.0f;
}

int VectorToDir(const float* pVector)
{
    const float kAxis[2] = {1.0f, 0.0f};
    const float v[2] = {pVector[0], pVector[1]};
    float h = GVt2DSAngle(kAxis, v);
    // Brings a negative angle into 0 to 360 so that the sectors below can be numbered upward.
    if (h < 0)
        h += 360.0f;
    // Direction 0 straddles the wrap from 360 to 0, so it is tested apart from the others.
    if (h <= 11.25f || h >= 348.75f)
        return 0;
    // Each sector is 22.5 degrees wide and centred on its direction, hence the half-width of
    // 11.25: an h of 90 gives 78.75 / 22.5 + 1 = 4.5, direction 4.
    const int d = (int)((h - 11.25f) / 22.5f + 1);
    return (d < 0 || d > 15) ? 0 : d;
}
