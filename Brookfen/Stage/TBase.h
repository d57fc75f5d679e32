#pragma once
// The shared base of the game logic: random numbers over the program's generator (uniform, and normal
// through a four-decimal table of the standard normal distribution), the three size classes of creature
// bounds, and the 16 compass directions (direction d points d x 22.5 degrees from +x towards +y).
#include "KLib/Utility/GUtTypes.h"

#include <vector>

// lo + rand() x (hi - lo) / 32767: both ends can come out.
float UniformRandom(float fLow, float fHigh);
// lo + (rand() x (hi - lo)) / 32767, the division cutting toward zero: hi comes out only for 32767.
int UniformRandomInt(int iLow, int iHigh);
// The same value for a given rand() result.
int UniformRandomIntFrom(int iRand, int iLow, int iHigh);
// A normally distributed value between mean + a x sigma and mean + b x sigma (a, b the limits less the
// mean, each within 3.9), on the table's grid.
float GaussianRandom(float fMean, float fSigma, float fLow, float fHigh);
// The z of p from the table; 0.5 gives 0, 1 gives 3.9 and 0 gives -3.9.
double InverseNormalCDF(double dP);
// The table's value for a standard score within 3.9 (1 minus it for scores of 0 or below).
double NormalCDF(double dX);
float FloatAbs(float f);

// The table: 30 rows of ten for 0.00 to 2.99, then 3.0 to 3.9 by tenths.
extern const double NormalCDFTable[310];

// One size class of creature bounds: x, y and z extents, a fourth value, and their product.
struct TBound
{
    TBound(float fX, float fY, float fZ, float fW) : m_fX(fX), m_fY(fY), m_fZ(fZ), m_fW(fW), m_fSize(fX * fY * fZ * fW)
    {
    }
    float m_fX;
    float m_fY;
    float m_fZ;
    float m_fW;
    float m_fSize;
};

class TBoundCount
{
  public:
    enum
    {
        kClasses = 3,
    };
    static TBoundCount* Inst();

    // The class (0 to 2) of a creature of these extents.
    int GetBoundSize(float fX, float fY, float fZ) const;
    int TransferBoundSize(float fX, float fY, float fZ, float& fOutX, float& fOutY, float& fOutZ, float& fOutW) const;
    // iClass must be 0 to 2.
    void GetBound(int iClass, float& fOutX, float& fOutY, float& fOutZ, float& fOutW) const;
    const std::vector<TBound>& GetBounds() const { return m_Bounds; }

  private:
    TBoundCount();
    std::vector<TBound> m_Bounds;
};

// The unit vector of direction 0 to 15 (z = 0).
void DirToVector(int iDir, float* pOut);
// The direction nearest the vector's heading in the x-y plane; a heading on a boundary goes to the higher
// direction, except 11.25 degrees itself.
int VectorToDir(const float* pVector);
