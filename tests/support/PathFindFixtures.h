#pragma once
// Path-find records written straight from their byte and line layouts (never through the readers'
// own writers), and small grids of square sectors for the solver's tests.
#include <cstdint>
#include <string>
#include <vector>

namespace qmtest
{
struct PathSectorRec
{
    int32_t iID;
    float box[6]; // x0 x1 y0 y1 z0 z1
};

struct PathPortalRec
{
    float box[6];
    int32_t iSide1;
    int32_t iSide2;
    int iType;
    int iDir;
};

struct PathRecord
{
    std::vector<PathSectorRec> sectors;
    std::vector<PathPortalRec> portals;
    float fGridLen = 0.5f;
    int32_t iIs3D = 1;
    // Counts written into the header in place of the vectors' sizes.
    bool bOwnCounts = false;
    int32_t iSectorCount = 0;
    int32_t iPortalCount = 0;
    int32_t SectorCount() const { return bOwnCounts ? iSectorCount : (int32_t)sectors.size(); }
    int32_t PortalCount() const { return bOwnCounts ? iPortalCount : (int32_t)portals.size(); }
};

// The 80-byte header with the given header text, then the 28-byte sector and 36-byte portal records.
std::string PathBinaryRecord(const PathRecord& r, const std::string& sHeaderText = "sn=?");
// The text record's lines, the numbers in the given printf formats.
std::string PathTextRecord(const PathRecord& r);
// A group file: the 136-byte binary header or the text first line, then the records as given. The count
// written is the number of records unless one is given.
constexpr int32_t kRecordCount = INT32_MIN;
std::string PathBinaryGroup(const std::vector<std::string>& records, float fGridLen, int32_t iCount = kRecordCount);
std::string PathTextGroup(const std::vector<std::string>& records, float fGridLen, int32_t iCount = kRecordCount);
// An index file with one "NAME= <word> ..." line per box.
std::string PathIndexFile(const std::vector<std::vector<float>>& boxes, float fGridLen,
                          const std::string& sWord = "default");
void WriteFileBytes(const std::string& sPath, const std::string& sBytes);

// A w x h grid of unit cells (cell (i, j) spans x i..i+1, y j..j+1, z 0..1); a cell whose entry in
// blocked is true has no sector. Free cells become sectors in row order, neighbours are joined by
// portals along their shared edge. cellToSector gives each cell's sector id or -1.
PathRecord PathGrid(int w, int h, const std::vector<bool>& blocked, std::vector<int>* pCellToSector = nullptr);
} // namespace qmtest
