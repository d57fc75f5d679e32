#pragma once
// Navigation data of one walkable area: axis-aligned sector boxes joined by portals, in a text and a
// binary file form. Boxes are six floats: x0, x1, y0, y1, z0, z1; every test here uses x and y only.
#include "KLib/Math/GMhIntersect.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class SPathPortal;

class SPathSector
{
  public:
    float m_Box[6] = {0, 0, 0, 0, 0, 0};
    std::vector<SPathPortal*> m_Portals; // not owned; a portal with both sides here is listed twice
    uint16_t id = 9999;
};

class SPathPortal
{
  public:
    SPathPortal() = default;
    virtual ~SPathPortal();

    // The two ends of the crossing line: x = (x0 + x1) / 2 from y0 to y1 when m_cDir is 1, else
    // y = (y0 + y1) / 2 from x0 to x1.
    void GetLine(float* pA, float* pB) const
    {
        if (m_cDir == 1)
        {
            const float xm = (m_Box[0] + m_Box[1]) / 2;
            pA[0] = xm, pA[1] = m_Box[2];
            pB[0] = xm, pB[1] = m_Box[3];
        }
        else
        {
            const float ym = (m_Box[2] + m_Box[3]) / 2;
            pA[0] = m_Box[0], pA[1] = ym;
            pB[0] = m_Box[1], pB[1] = ym;
        }
    }
    // Whether the segment a-b crosses the crossing line (the line is not lengthened). Inline: the path
    // smoothing asks it in its inner loop.
    BOOL IsCrossedBy(const float* a, const float* b) const
    {
        float c[2], d[2];
        GetLine(c, d);
        return GMh2DIsLineIntersectLine(a, b, c, d) ? TRUE : FALSE;
    }

    uint8_t m_cType = 0;
    uint8_t m_cDir = 0;
    float m_Box[6] = {0, 0, 0, 0, 0, 0};
    SPathSector* m_pSector1 = nullptr;
    SPathSector* m_pSector2 = nullptr;
};

class SPathFindBaseData
{
  public:
    enum
    {
        kMaxSectors = 65536,
        kBinaryHeaderSize = 80,
        kBinarySectorSize = 28,
        kBinaryPortalSize = 36,
        // Longest blank-free word the text reader accepts.
        kMaxTextWord = 255,
    };

    SPathFindBaseData();
    ~SPathFindBaseData();
    SPathFindBaseData(const SPathFindBaseData&) = delete;
    SPathFindBaseData& operator=(const SPathFindBaseData&) = delete;

    void Clear();
    // 0 on success; -1 for a missing file, a 2D record or a refused record.
    int Load(const GUtString& sPath, BOOL bBinary);
    int Save(const GUtString& sPath, BOOL bBinary);
    // One record at the file's current position. 0 on success; -1 on a dimension mismatch or a record
    // that cannot be used (the data is then left cleared).
    int ReadBinary(FILE* pFile);
    int ReadText(FILE* pFile);
    int WriteBinary(FILE* pFile);
    int WriteText(FILE* pFile);
    void UpdateBound();

    SPathSector* FindSector(float x, float y) const;
    SPathSector* FindNearestSector(float x, float y, float* pNearest) const;
    SPathSector* FindNearestSectorQuick(float x, float y, float* pNearest) const;
    int CanGoStraight(const float* pStart, const float* pEnd, SPathSector* pStartSector, SPathSector* pEndSector) const;
    // 0: the target is reached (out = target); 1: stopped at the edge of the last sector (out = the exit
    // point with the target's z); -1: the start is in no sector; -2: no way on.
    int TraceLine(const float* pStart, const float* pTarget, float* pOut) const;

    // Distance in x and y from the point to the sector's rectangle, with the nearest point of it.
    static float SectorDistance(const SPathSector* pSector, float x, float y, float* pNearest);

    BOOL m_bLoaded;
    float m_fGridLen;
    std::vector<SPathSector*> m_Sectors;
    std::vector<SPathPortal*> m_Portals;
    float m_Bound[6];

  private:
    SPathSector* _FindNearest(float x, float y, float* pNearest, BOOL bQuick) const;
    // Builds the portals from their records once the sectors are in; FALSE for a side id out of range.
    BOOL _LinkPortal(SPathPortal* pPortal, int iSide1, int iSide2);
    int _Refuse(const char* pCheck);
};
