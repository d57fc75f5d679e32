/*
 * Builds path-find records, group files and index files as byte strings, and makes grid records to
 * fill them with. A PathRecord is turned into a binary or a text record, and the group functions
 * put their own header before such strings and join them unchanged. Nothing checks that the
 * records suit the group, so a test can mix forms or give a false count.
 */
#include "PathFindFixtures.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace qmtest
{
namespace
{
// Lowest byte first, whatever the host's byte order: 0x01020304 is written as 04 03 02 01.
void Put32(std::string& s, uint32_t u)
{
    for (int i = 0; i < 4; ++i)
        s.push_back((char)((u >> (8 * i)) & 0xFF));
}
void PutF(std::string& s, float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Put32(s, u);
}
// The result has exactly uSize bytes: longer text is cut, without a terminator, and shorter text
// is filled with zeros.
std::string Padded(const std::string& sText, size_t uSize)
{
    std::string s = sText.substr(0, uSize);
    s.resize(uSize, '\0');
    return s;
}
} // namespace

// Two sectors and one portal give 80 + 2 * 28 + 36 = 172 bytes.
std::string PathBinaryRecord(const PathRecord& r, const std::string& sHeaderText)
{
    std::string s = Padded(sHeaderText, 64);
    Put32(s, (uint32_t)r.SectorCount());
    Put32(s, (uint32_t)r.PortalCount());
    PutF(s, r.fGridLen);
    Put32(s, (uint32_t)r.iIs3D);
    for (const PathSectorRec& sec : r.sectors)
    {
        Put32(s, (uint32_t)sec.iID);
        for (float f : sec.box)
            PutF(s, f);
    }
    for (const PathPortalRec& p : r.portals)
    {
        for (float f : p.box)
            PutF(s, f);
        Put32(s, (uint32_t)p.iSide1);
        Put32(s, (uint32_t)p.iSide2);
        s.push_back((char)p.iType);
        s.push_back((char)p.iDir);
        // Two zero bytes after the type and direction bytes bring the portal to its 36 bytes.
        s.push_back('\0');
        s.push_back('\0');
    }
    return s;
}

std::string PathTextRecord(const PathRecord& r)
{
    char line[512];
    snprintf(line, sizeof(line), "Sector_Num= %d Portal_Num= %d GridLen= %f Is3D= %d\n", r.SectorCount(),
             r.PortalCount(), r.fGridLen, r.iIs3D);
    std::string s = line;
    for (const PathSectorRec& sec : r.sectors)
    {
        snprintf(line, sizeof(line), "%d %f %f %f %f %f %f\n", sec.iID, sec.box[0], sec.box[1], sec.box[2],
                 sec.box[3], sec.box[4], sec.box[5]);
        s += line;
    }
    for (const PathPortalRec& p : r.portals)
    {
        // The text form puts type and direction first and the sides last, whereas the binary form
        // starts with the box and has the sides before type and direction.
        snprintf(line, sizeof(line), "Portal= %d %d %f %f %f %f %f %f %d %d\n", p.iType, p.iDir, p.box[0], p.box[1],
                 p.box[2], p.box[3], p.box[4], p.box[5], p.iSide1, p.iSide2);
        s += line;
    }
    return s;
}

std::string PathBinaryGroup(const std::vector<std::string>& records, float fGridLen, int32_t iCount)
{
    std::string s;
    // INT32_MIN marks "no count given", so 0 and -1 remain usable as deliberately wrong counts.
    // The chosen count goes into both the leading word and the version text.
    const int32_t n = iCount != kRecordCount ? iCount : (int32_t)records.size();
    Put32(s, (uint32_t)n);
    s += Padded("version= 1.3 size= " + std::to_string(n), 128);
    PutF(s, fGridLen);
    for (const std::string& r : records)
        s += r;
    return s;
}

std::string PathTextGroup(const std::vector<std::string>& records, float fGridLen, int32_t iCount)
{
    char line[128];
    snprintf(line, sizeof(line), "VERSION= %s GROUPSIZE= %d GRIDLEN= %f\n", "1.3",
             iCount != kRecordCount ? iCount : (int)records.size(), fGridLen);
    std::string s = line;
    for (const std::string& r : records)
        s += r;
    return s;
}

std::string PathIndexFile(const std::vector<std::vector<float>>& boxes, float fGridLen, const std::string& sWord)
{
    char line[256];
    snprintf(line, sizeof(line), "VERSION= %s GROUPSIZE= %d GRIDLEN= %f\n", "1.3", (int)boxes.size(), fGridLen);
    std::string s = line;
    for (const std::vector<float>& b : boxes)
    {
        // Each box must hold at least six floats, as they are read without a size check.
        snprintf(line, sizeof(line), "NAME= %s %f %f %f %f %f %f\n", sWord.c_str(), b[0], b[1], b[2], b[3], b[4],
                 b[5]);
        s += line;
    }
    return s;
}

void WriteFileBytes(const std::string& sPath, const std::string& sBytes)
{
    // Binary mode keeps line ends and zero bytes as they are on every platform. The temporary
    // stream closes at the end of the statement, so the file can be read straight afterwards.
    std::ofstream(sPath, std::ios::binary) << sBytes;
}

// Works in two passes, because a portal needs the sector id of a neighbour that comes later in row
// order. In a 2 x 2 grid with cell (1, 0) blocked, the cells map to 0, -1, 1, 2, and the portals
// join 0 with 1 across y = 1 and 1 with 2 across x = 1.
PathRecord PathGrid(int w, int h, const std::vector<bool>& blocked, std::vector<int>* pCellToSector)
{
    PathRecord r;
    std::vector<int> cell(w * h, -1);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
        {
            // An empty blocked list means every cell is free; otherwise it needs w * h entries in
            // row order.
            if (!blocked.empty() && blocked[j * w + i])
                continue;
            cell[j * w + i] = (int)r.sectors.size();
            r.sectors.push_back({(int32_t)r.sectors.size(), {(float)i, (float)i + 1, (float)j, (float)j + 1, 0, 1}});
        }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
        {
            // Looking only east and north gives one portal per shared edge, with the lower sector
            // id as side 1.
            const int a = cell[j * w + i];
            if (a < 0)
                continue;
            // East neighbour: a vertical crossing line x = i + 1 (direction 1).
            if (i + 1 < w && cell[j * w + i + 1] >= 0)
                r.portals.push_back({{(float)i + 1, (float)i + 1, (float)j, (float)j + 1, 0, 1}, a,
                                     cell[j * w + i + 1], 0, 1});
            // North neighbour: a horizontal crossing line y = j + 1.
            if (j + 1 < h && cell[(j + 1) * w + i] >= 0)
                r.portals.push_back({{(float)i, (float)i + 1, (float)j + 1, (float)j + 1, 0, 1}, a,
                                     cell[(j + 1) * w + i], 0, 0});
        }
    if (pCellToSector)
        *pCellToSector = cell;
    return r;
}
} // namespace qmtest
