/*
 * Holds a walkable map as axis-parallel boxes (sectors) joined by portals, reads and writes it in
 * a binary and a text form, and answers position and straight-line questions on it. Load clears
 * the old map, reads the sectors first and the portals second, because a portal names its two
 * sides by sector index, and then computes the bound. This object owns the sectors and portals;
 * the pointers they hold to each other are only links. Boxes store a minimum and a maximum per
 * axis in turn, x first and then y, and the queries look at x and y alone.
 */
#include "VLib/Pathfind/SPathFindBaseData.h"

#include "KLib/Math/GMhIntersect.h"
#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "VLib/Pathfind/SPathFindText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
int32_t GetInt(const unsigned char* p)
{
    return (int32_t)GUtGetLE32(p);
}

// All four borders count as inside, so a point on an edge shared by two sectors lies in both.
BOOL InRect(const float* pBox, float x, float y)
{
    return pBox[0] <= x && x <= pBox[1] && pBox[2] <= y && y <= pBox[3];
}

// The comparisons are exact, without tolerance. A point a rounding error away from the edge does
// not count as on it.
BOOL PointOnSegment(const float* p, const float* a, const float* b)
{
    // Axis-parallel edges only: the point lies on the edge's line and within its span.
    if (a[0] == b[0])
        return p[0] == a[0] && std::min(a[1], b[1]) <= p[1] && p[1] <= std::max(a[1], b[1]);
    return p[1] == a[1] && std::min(a[0], b[0]) <= p[0] && p[0] <= std::max(a[0], b[0]);
}
} // namespace

SPathPortal::~SPathPortal() = default;

SPathFindBaseData::SPathFindBaseData() : m_bLoaded(FALSE), m_fGridLen(0.0f), m_Bound{0, 0, 0, 0, 0, 0} {}

SPathFindBaseData::~SPathFindBaseData()
{
    Clear();
}

// The lists are emptied before UpdateBound so that it takes its empty branch and zeroes the bound.
// The grid length keeps its last value.
void SPathFindBaseData::Clear()
{
    for (SPathSector* p : m_Sectors)
        delete p;
    for (SPathPortal* p : m_Portals)
        delete p;
    m_Sectors.clear();
    m_Portals.clear();
    UpdateBound();
    m_bLoaded = FALSE;
}

// Whatever extension the path carries is replaced by "stb" or "st". Returns 0 on success and -1
// otherwise.
int SPathFindBaseData::Load(const GUtString& sPath, BOOL bBinary)
{
    Clear();
    GUtFilePath path(sPath);
    path.SetExt(bBinary ? "stb" : "st");
    int iResult = -1;
    if (FILE* pFile = Pf::OpenStream(path.GetFullPath().c_str(), bBinary ? "rb" : "r"))
    {
        iResult = bBinary ? ReadBinary(pFile) : ReadText(pFile);
        fclose(pFile);
    }
    // A file that did not open, a refused record and a 2D file all end here with no sectors, and
    // so does a well-formed file that lists none; each is logged and gives -1.
    if (m_Sectors.empty())
    {
        debug_out.DisplayMsg(0, "SPathFindBaseData::Load", "load file %s error, Sector num = 0", sPath.c_str());
        return -1;
    }
    return iResult;
}

int SPathFindBaseData::Save(const GUtString& sPath, BOOL bBinary)
{
    GUtFilePath path(sPath);
    path.SetExt(bBinary ? "stb" : "st");
    FILE* pFile = Pf::OpenStream(path.GetFullPath().c_str(), bBinary ? "w+b" : "w+");
    if (!pFile)
        return -1;
    int iResult = bBinary ? WriteBinary(pFile) : WriteText(pFile);
    // Buffered bytes may reach the disk only at the close, so a failing close turns the result
    // into -1.
    if (fclose(pFile) != 0)
        iResult = -1;
    return iResult;
}

// Drops everything read so far, so a refused file leaves no half-built map behind. The readers
// return its -1 directly; the check's name serves only the log.
int SPathFindBaseData::_Refuse(const char* pCheck)
{
    debug_out.DisplayMsg(0, "PATHFIND", "path-find record refused: %s", pCheck);
    Clear();
    return -1;
}

// A side of -1 means there is no sector there. With three sectors the accepted sides are -1 to 2.
// Both sides are checked before either is linked, so a refused portal is not left in any sector's
// list.
BOOL SPathFindBaseData::_LinkPortal(SPathPortal* pPortal, int iSide1, int iSide2)
{
    const int n = (int)m_Sectors.size();
    if (iSide1 < -1 || iSide1 >= n || iSide2 < -1 || iSide2 >= n)
        return FALSE;
    if (iSide1 != -1)
    {
        pPortal->m_pSector1 = m_Sectors[iSide1];
        m_Sectors[iSide1]->m_Portals.push_back(pPortal);
    }
    if (iSide2 != -1)
    {
        pPortal->m_pSector2 = m_Sectors[iSide2];
        m_Sectors[iSide2]->m_Portals.push_back(pPortal);
    }
    return TRUE;
}

int SPathFindBaseData::ReadBinary(FILE* pFile)
{
    Clear();
    // Taken before the header is read, which is why the size check below includes the header. That
    // sum is made in 64 bits, since a large portal count times the record size would overflow an
    // int. A negative value here refuses the file.
    const int64_t llLeft = Pf::GetStreamBytesLeft(pFile);
    unsigned char header[kBinaryHeaderSize];
    if (fread(header, 1, sizeof(header), pFile) != sizeof(header))
        return _Refuse("header");
    const int32_t n = GetInt(header + 64);
    const int32_t m = GetInt(header + 68);
    m_fGridLen = GUtGetLEFloat(header + 72);
    // Tested before the counts, so a 2D file gets its own message. Nothing has been allocated yet,
    // so there is nothing to clear.
    if (GetInt(header + 76) != 1)
    {
        debug_out.DisplayMsg(1, 1, "PATHFIND", "data is 2d format so can't load in this program!");
        return -1;
    }
    // Counts are checked against what the file still holds before anything is allocated.
    if (n < 0 || n > kMaxSectors || m < 0 || llLeft < 0 ||
        kBinaryHeaderSize + (int64_t)kBinarySectorSize * n + (int64_t)kBinaryPortalSize * m > llLeft)
        return _Refuse("size1==(sector_num)");

    if (n >= 1)
    {
        std::vector<unsigned char> records((size_t)n * kBinarySectorSize);
        if (fread(records.data(), 1, records.size(), pFile) != records.size())
            return _Refuse("size1==(sector_num)");
        m_Sectors.reserve(n);
        for (int i = 0; i < n; ++i)
        {
            const unsigned char* p = &records[(size_t)i * kBinarySectorSize];
            SPathSector* pSector = new SPathSector;
            pSector->id = (uint16_t)GetInt(p);
            for (int k = 0; k < 6; ++k)
                pSector->m_Box[k] = GUtGetLEFloat(p + 4 + 4 * k);
            // The sector joins the list before its id is checked, so that _Refuse frees it as
            // well.
            m_Sectors.push_back(pSector);
            // The id must equal the list position, because portals find their sectors by index.
            // The full 32-bit value is compared: 65536 in the first record is stored as 0 in the
            // 16-bit id and would otherwise pass.
            if (GetInt(p) != i)
                return _Refuse("box1->id==m_Sectors.size()-1");
        }
    }
    if (m >= 1)
    {
        std::vector<unsigned char> records((size_t)m * kBinaryPortalSize);
        if (fread(records.data(), 1, records.size(), pFile) != records.size())
            return _Refuse("portal records");
        // Filled with nulls first, so a refusal halfway through lets Clear delete the portals made
        // so far and pass over the rest.
        m_Portals.assign(m, nullptr);
        for (int i = 0; i < m; ++i)
        {
            const unsigned char* p = &records[(size_t)i * kBinaryPortalSize];
            SPathPortal* pPortal = new SPathPortal;
            m_Portals[i] = pPortal;
            for (int k = 0; k < 6; ++k)
                pPortal->m_Box[k] = GUtGetLEFloat(p + 4 * k);
            pPortal->m_cType = p[32];
            pPortal->m_cDir = p[33];
            if (!_LinkPortal(pPortal, GetInt(p + 24), GetInt(p + 28)))
                return _Refuse("portal side id");
        }
    }
    UpdateBound();
    m_bLoaded = TRUE;
    return 0;
}

// Reads the layout WriteText produces. The label in front of each header value must be present,
// but its spelling is not compared.
int SPathFindBaseData::ReadText(FILE* pFile)
{
    Clear();
    SPathFindTextReader in(pFile, kMaxTextWord);
    long long n = 0, m = 0, llIs3D = 0;
    float fGridLen = 0.0f;
    if (!in.Word() || !in.Int(n) || !in.Word() || !in.Int(m) || !in.Word() || !in.Float(fGridLen) ||
        !in.Word() || !in.Int(llIs3D))
        return _Refuse("text header");
    m_fGridLen = fGridLen;
    if (llIs3D != 1)
    {
        debug_out.DisplayMsg(1, 1, "PATHFIND", "data is 2d format so can't load in this program!");
        return -1;
    }
    if (n < 0 || n > kMaxSectors || m < 0)
        return _Refuse("size1==(sector_num)");
    for (long long i = 0; i < n; ++i)
    {
        // The whole line is parsed into locals before the sector is allocated, so a broken line
        // leaves nothing extra to free.
        long long llID = 0;
        float box[6];
        if (!in.Int(llID))
            return _Refuse("sector line");
        for (float& f : box)
            if (!in.Float(f))
                return _Refuse("sector line");
        SPathSector* pSector = new SPathSector;
        pSector->id = (uint16_t)llID;
        std::memcpy(pSector->m_Box, box, sizeof(box));
        m_Sectors.push_back(pSector);
        if (llID != i)
            return _Refuse("id1==m_Sectors.size()-1");
    }
    // Portals are made as their lines arrive, so a count the file cannot back allocates nothing.
    for (long long i = 0; i < m; ++i)
    {
        long long llType = 0, llDir = 0, llSide1 = 0, llSide2 = 0;
        float box[6];
        if (!in.Word() || !in.Int(llType) || !in.Int(llDir))
            return _Refuse("portal line");
        for (float& f : box)
            if (!in.Float(f))
                return _Refuse("portal line");
        if (!in.Int(llSide1) || !in.Int(llSide2))
            return _Refuse("portal line");
        SPathPortal* pPortal = new SPathPortal;
        m_Portals.push_back(pPortal);
        pPortal->m_cType = (uint8_t)llType;
        pPortal->m_cDir = (uint8_t)llDir;
        std::memcpy(pPortal->m_Box, box, sizeof(box));
        // The sides are checked as 64-bit values before the cast to int; 4294967296 would
        // otherwise shrink to 0 and link the first sector.
        if (llSide1 < -1 || llSide1 >= n || llSide2 < -1 || llSide2 >= n ||
            !_LinkPortal(pPortal, (int)llSide1, (int)llSide2))
            return _Refuse("portal side id");
    }
    UpdateBound();
    m_bLoaded = TRUE;
    return 0;
}

int SPathFindBaseData::WriteBinary(FILE* pFile)
{
    const int n = (int)m_Sectors.size();
    const int m = (int)m_Portals.size();
    // Zero-filled, so bytes of a record that no field covers are written as 0.
    std::vector<unsigned char> out(kBinaryHeaderSize + (size_t)kBinarySectorSize * n + (size_t)kBinaryPortalSize * m,
                                   0);
    char szHeader[64] = {};
    // A readable summary such as "sn=12,pn=30,gridlen=1.000000,Is3D=1", cut to 63 characters if
    // longer. ReadBinary ignores it and takes the values from the binary fields behind it.
    snprintf(szHeader, sizeof(szHeader), "sn=%d,pn=%d,gridlen=%f,Is3D=%d", n, m, m_fGridLen, 1);
    std::memcpy(out.data(), szHeader, sizeof(szHeader));
    GUtPutLE32(&out[64], (uint32_t)n);
    GUtPutLE32(&out[68], (uint32_t)m);
    GUtPutLEFloat(&out[72], m_fGridLen);
    GUtPutLE32(&out[76], 1);
    unsigned char* p = &out[kBinaryHeaderSize];
    for (const SPathSector* pSector : m_Sectors)
    {
        GUtPutLE32(p, pSector->id);
        for (int k = 0; k < 6; ++k)
            GUtPutLEFloat(p + 4 + 4 * k, pSector->m_Box[k]);
        p += kBinarySectorSize;
    }
    for (const SPathPortal* pPortal : m_Portals)
    {
        for (int k = 0; k < 6; ++k)
            GUtPutLEFloat(p + 4 * k, pPortal->m_Box[k]);
        // A missing side is stored with all bits set, which GetInt reads back as -1.
        GUtPutLE32(p + 24, pPortal->m_pSector1 ? pPortal->m_pSector1->id : (uint32_t)-1);
        GUtPutLE32(p + 28, pPortal->m_pSector2 ? pPortal->m_pSector2->id : (uint32_t)-1);
        p[32] = pPortal->m_cType;
        p[33] = pPortal->m_cDir;
        p += kBinaryPortalSize;
    }
    fwrite(out.data(), 1, out.size(), pFile);
    return 0;
}

// The order of the fields must match ReadText. "%f" keeps six decimals, so a value such as
// 0.0000001 comes back as 0; the binary form keeps the float itself.
int SPathFindBaseData::WriteText(FILE* pFile)
{
    fprintf(pFile, "Sector_Num= %d Portal_Num= %d GridLen= %f Is3D= %d\n", (int)m_Sectors.size(),
            (int)m_Portals.size(), m_fGridLen, 1);
    for (const SPathSector* s : m_Sectors)
        fprintf(pFile, "%d %f %f %f %f %f %f\n", s->id, s->m_Box[0], s->m_Box[1], s->m_Box[2], s->m_Box[3],
                s->m_Box[4], s->m_Box[5]);
    for (const SPathPortal* p : m_Portals)
        fprintf(pFile, "Portal= %d %d %f %f %f %f %f %f %d %d\n", p->m_cType, p->m_cDir, p->m_Box[0], p->m_Box[1],
                p->m_Box[2], p->m_Box[3], p->m_Box[4], p->m_Box[5], p->m_pSector1 ? (int)p->m_pSector1->id : -1,
                p->m_pSector2 ? (int)p->m_pSector2->id : -1);
    return 0;
}

void SPathFindBaseData::UpdateBound()
{
    if (m_Sectors.empty())
    {
        std::fill(m_Bound, m_Bound + 6, 0.0f);
        return;
    }
    // Starting from the first box rather than from zeros keeps the origin out of the bound. Two
    // sectors spanning x 5 to 10 and 8 to 20 give 5 to 20, not 0 to 20.
    std::memcpy(m_Bound, m_Sectors[0]->m_Box, sizeof(m_Bound));
    for (const SPathSector* s : m_Sectors)
    {
        for (int k = 0; k < 6; k += 2)
        {
            m_Bound[k] = std::min(m_Bound[k], s->m_Box[k]);
            m_Bound[k + 1] = std::max(m_Bound[k + 1], s->m_Box[k + 1]);
        }
    }
}

// Sectors are tried in list order, so on a shared edge or an overlap the lowest index wins.
// Returns null when the point lies in none.
SPathSector* SPathFindBaseData::FindSector(float x, float y) const
{
    for (SPathSector* s : m_Sectors)
        if (InRect(s->m_Box, x, y))
            return s;
    return nullptr;
}

// Compares the point with the box on each axis to find the nearest edge or corner. For a box from
// 0 to 10 on both axes, (13, 5) gives 3 with nearest point (10, 5), and (13, 14) gives 5 with the
// corner (10, 10). A point inside or on the border gives 0 and is its own nearest point.
float SPathFindBaseData::SectorDistance(const SPathSector* pSector, float x, float y, float* pNearest)
{
    const float* b = pSector->m_Box;
    const float p[2] = {x, y};
    float nx = x, ny = y, d = 0.0f;
    auto Corner = [&](float cx, float cy)
    {
        const float c[2] = {cx, cy};
        nx = cx, ny = cy;
        d = GMh2DDistance(p, c);
    };
    if (x < b[0] || x > b[1])
    {
        const float ex = x < b[0] ? b[0] : b[1];
        if (y > b[3])
            Corner(ex, b[3]);
        else if (y < b[2])
            Corner(ex, b[2]);
        else
            nx = ex, d = x < b[0] ? b[0] - x : x - b[1];
    }
    else if (y > b[3])
        ny = b[3], d = y - b[3];
    else if (y < b[2])
        ny = b[2], d = b[2] - y;
    if (pNearest)
        pNearest[0] = nx, pNearest[1] = ny;
    return d;
}

// The strict comparison keeps the earlier sector on a tie. With no sectors the result is null and
// pNearest is not written.
SPathSector* SPathFindBaseData::_FindNearest(float x, float y, float* pNearest, BOOL bQuick) const
{
    SPathSector* pBest = nullptr;
    float fBest = 0.0f;
    float best[2] = {x, y};
    for (SPathSector* s : m_Sectors)
    {
        float near[2];
        float d = SectorDistance(s, x, y, near);
        if (!pBest || d < fBest)
        {
            pBest = s, fBest = d;
            best[0] = near[0], best[1] = near[1];
        }
        // No later sector can beat a distance of 0, so stopping here saves time without changing
        // the answer.
        if (bQuick && d == 0.0f)
            break;
    }
    if (pBest && pNearest)
        pNearest[0] = best[0], pNearest[1] = best[1];
    return pBest;
}

SPathSector* SPathFindBaseData::FindNearestSector(float x, float y, float* pNearest) const
{
    return _FindNearest(x, y, pNearest, FALSE);
}

SPathSector* SPathFindBaseData::FindNearestSectorQuick(float x, float y, float* pNearest) const
{
    return _FindNearest(x, y, pNearest, TRUE);
}

// Follows the portals the segment crosses from the start sector until the end sector is reached,
// giving 1, or no usable portal is left, giving 0. It takes the first portal that fits and does
// not go back to try another. Equal start and end sectors give 1 without looking at any portal.
int SPathFindBaseData::CanGoStraight(const float* pStart, const float* pEnd, SPathSector* pStartSector,
                                     SPathSector* pEndSector) const
{
    if (!pStartSector || !pEndSector)
        return 0;
    std::vector<const SPathSector*> visited{pStartSector};
    // A missing sector counts as unvisited, so a crossed portal that opens onto nothing is chosen
    // with a null next sector, and the walk ends with 0.
    auto Unvisited = [&](const SPathSector* s)
    { return !s || std::find(visited.begin(), visited.end(), s) == visited.end(); };
    SPathSector* pCurrent = pStartSector;
    const SPathPortal* pLast = nullptr;
    // Each step visits a new sector, so the walk ends after at most as many steps as there are sectors.
    while (pCurrent != pEndSector)
    {
        const SPathPortal* pCross = nullptr;
        SPathSector* pNext = nullptr;
        for (const SPathPortal* p : pCurrent->m_Portals)
        {
            if (p == pLast || !p->IsCrossedBy(pStart, pEnd))
                continue;
            // The current sector is already in the visited list, so for its own portal the
            // unvisited side is the far one. With both sides visited the portal would only lead
            // back and is skipped.
            const BOOL b1 = Unvisited(p->m_pSector1), b2 = Unvisited(p->m_pSector2);
            if (!b1 && !b2)
                continue;
            if (b1 && !b2)
                pNext = p->m_pSector1;
            else if (b2 && !b1)
                pNext = p->m_pSector2;
            else
                pNext = (p->m_pSector1 && p->m_pSector1 != pCurrent) ? p->m_pSector1 : p->m_pSector2;
            pCross = p;
            break;
        }
        if (!pCross || !pNext)
            return 0;
        visited.push_back(pNext);
        pLast = pCross;
        pCurrent = pNext;
    }
    return 1;
}

// Returns 0 when the target is reached, 1 when the line stops at a sector edge, -1 when the start
// lies in no sector and -2 when no way on or exit point is found. pOut is written only for 0 and
// 1, and its height is the target's in both cases.
int SPathFindBaseData::TraceLine(const float* pStart, const float* pTarget, float* pOut) const
{
    const SPathSector* pCurrent = FindSector(pStart[0], pStart[1]);
    if (!pCurrent)
        return -1;
    const SPathPortal* pLast = nullptr;
    // Without a visited set a segment could cross back and forth between two sectors: one step per
    // sector at most.
    for (size_t uSteps = 0;; ++uSteps)
    {
        if (InRect(pCurrent->m_Box, pTarget[0], pTarget[1]))
        {
            pOut[0] = pTarget[0], pOut[1] = pTarget[1], pOut[2] = pTarget[2];
            return 0;
        }
        const SPathPortal* pCross = nullptr;
        for (const SPathPortal* p : pCurrent->m_Portals)
            if (p != pLast && p->IsCrossedBy(pStart, pTarget))
            {
                pCross = p;
                break;
            }
        // No portal lets the line out of this sector, so it ends at the border; the exit point is
        // worked out below the loop.
        if (!pCross)
            break;
        const SPathSector* pNext =
            (pCross->m_pSector1 && pCross->m_pSector1 != pCurrent) ? pCross->m_pSector1 : pCross->m_pSector2;
        // A portal with no sector on its far side leads nowhere.
        if (!pNext || pNext == pCurrent || uSteps >= m_Sectors.size())
            return -2;
        pLast = pCross;
        pCurrent = pNext;
    }

    // The exit point on the edge that faces the target: the vertical one first, then the horizontal one.
    const float* b = pCurrent->m_Box;
    // Each axis adds at most one edge, so no more than two entries are filled.
    float edges[4][2][2];
    int iEdges = 0;
    auto Edge = [&](float ax, float ay, float bx, float by)
    {
        edges[iEdges][0][0] = ax, edges[iEdges][0][1] = ay;
        edges[iEdges][1][0] = bx, edges[iEdges][1][1] = by;
        ++iEdges;
    };
    if (pTarget[0] < b[0])
        Edge(b[0], b[2], b[0], b[3]);
    else if (pTarget[0] > b[1])
        Edge(b[1], b[2], b[1], b[3]);
    if (pTarget[1] < b[2])
        Edge(b[0], b[2], b[1], b[2]);
    else if (pTarget[1] > b[3])
        Edge(b[0], b[3], b[1], b[3]);
    // For a box from 0 to 10 on both axes and a line from (5, 5) to (14, 20), the edge x = 10 is
    // tried first but the line passes it at y = 13.3, beyond its end; the edge y = 10 then gives
    // (8, 10).
    for (int i = 0; i < iEdges; ++i)
    {
        float exit[2];
        // A start already on the facing edge is its own exit point, so no intersection has to be
        // computed.
        if (PointOnSegment(pStart, edges[i][0], edges[i][1]))
            exit[0] = pStart[0], exit[1] = pStart[1];
        else if (!GMh2DGetCrossPointLineOnLine(pStart, pTarget, edges[i][0], edges[i][1], exit))
            continue;
        pOut[0] = exit[0], pOut[1] = exit[1], pOut[2] = pTarget[2];
        return 1;
    }
    return -2;
}
