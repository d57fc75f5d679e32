// Arbitrary bytes as a stored room or block room: the first byte picks the cell kind and the form
// (buffer or compressed file), the next three give the space's room, block-room and triangle counts, the
// rest is the record. Nothing may crash, hang or read outside the bytes; a cell that is read holds only
// indices below the space's counts and writes back to the bytes it was read from.
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnSpace.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
void Quiet(int, const char*, const char*) {}

void Check(bool b)
{
    if (!b)
        std::abort();
}

// Counts of 0 or less read as none and write back as 0, so a cell never writes more than it read.
template <class Cell> void CheckWritesBack(Cell& cell, int iUsed)
{
    std::vector<uint8_t> out(static_cast<size_t>(cell.WriteToBuffer(nullptr)));
    Check(cell.WriteToBuffer(out.data()) == static_cast<int>(out.size()));
    Check(static_cast<int>(out.size()) <= iUsed);
}

void CheckNeighbours(const uint16_t* pIndices, int iCount)
{
    if (!pIndices)
        return;
    for (int i = 1; i <= pIndices[0]; ++i)
        Check(pIndices[i] < iCount);
}

void CheckFaces(const int* p, int n, int iCount)
{
    for (int i = 0; i < n; ++i)
        Check(p[i] >= 0 && p[i] < iCount);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const bool s_bQuiet = []
    {
        MSnDominator::Initialize();
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        return true;
    }();
    (void)s_bQuiet;
    if (uSize < 4 || uSize > 200000)
        return 0;
    static MSnSpace* s_pSpace = new MSnSpace(0);
    const int iRooms = pData[1] % 16;
    const int iBlockRooms = pData[2] % 16;
    const int iTriangles = pData[3] % 32;
    s_pSpace->_AllocateRooms(iRooms > 0 ? iRooms : 1);
    s_pSpace->_AllocateBlockRooms(iBlockRooms > 0 ? iBlockRooms : 1);
    std::vector<GGxVertex> vertices(1);
    std::vector<GGxTriangle> triangles(static_cast<size_t>(iTriangles));
    s_pSpace->_SetCollisionGeometry(1, vertices.data(), iTriangles, triangles.data());
    const uint8_t* pRecord = pData + 4;
    const int iSize = static_cast<int>(uSize - 4);
    MSnRoom& room = *s_pSpace->GetRoom(0);
    MSnBlockRoom& cell = *s_pSpace->GetBlockRoom(0);
    const bool bRoom = (pData[0] & 1) == 0;
    const bool bFile = (pData[0] & 2) != 0;
    int iRead = 0;
    if (bFile)
    {
        FILE* pFile = std::tmpfile();
        if (!pFile)
            return 0;
        std::fwrite(pRecord, 1, static_cast<size_t>(iSize), pFile);
        std::rewind(pFile);
        iRead = bRoom ? room._LoadSpaceData(pFile) : cell.Load(pFile);
        std::fclose(pFile);
        iRead = iRead ? 1 : -1;
    }
    else
    {
        // A copy of exactly the record's bytes, so that an over-read shows under the sanitizers.
        std::vector<uint8_t> exact(pRecord, pRecord + iSize);
        iRead = bRoom ? room.ReadFromBuffer(exact.data(), iSize) : cell.ReadFromBuffer(exact.data(), iSize);
        Check(iRead == -1 || (iRead >= 4 && iRead <= iSize));
        if (iRead > 0)
        {
            if (bRoom)
                CheckWritesBack(room, iRead);
            else
                CheckWritesBack(cell, iRead);
        }
    }
    if (bRoom)
        CheckNeighbours(room.GetLevelTable(), s_pSpace->GetNumRoom());
    else
    {
        CheckNeighbours(cell.GetLevelTable(), s_pSpace->GetNumBlockRoom());
        CheckFaces(cell.GetFloorFaces(), cell.GetNumFloorFace(), iTriangles);
        CheckFaces(cell.GetSlopeFaces(), cell.GetNumSlopeFace(), iTriangles);
        CheckFaces(cell.GetWaterFaces(), cell.GetNumWaterFace(), iTriangles);
    }
    if (iRead < 0)
        Check(bRoom ? room.GetLevelTable() == nullptr : cell.GetLevelTable() == nullptr);
    return 0;
}
