#pragma once
// Helpers for scene-node tests: a space whose rooms are boxes, whose floor is one height and whose
// collision answer the test sets; and byte files through the C stream the records use.
#include "WLib/MSnUniverse.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace qmtest
{
class BoxRoomSpace : public MSnSpace
{
  public:
    explicit BoxRoomSpace(int iUniverseIdx = 0) : MSnSpace(iUniverseIdx) {}

    // Room boxes in space coordinates: min x, y, z, max x, y, z.
    std::vector<std::vector<float>> rooms;
    bool bHasFloor = false;
    float fFloor = 0.0f;
    bool bCollide = false;
    int iFloorQueries = 0;
    int iCollisionQueries = 0;

    int QueryRoom(const float* p) override
    {
        for (size_t i = 0; i < rooms.size(); ++i)
        {
            const std::vector<float>& b = rooms[i];
            if (p[0] >= b[0] && p[1] >= b[1] && p[2] >= b[2] && p[0] <= b[3] && p[1] <= b[4] && p[2] <= b[5])
                return static_cast<int>(i);
        }
        return -1;
    }
    int QueryFloor(const float*, float) override
    {
        ++iFloorQueries;
        if (!bHasFloor)
            return -2;
        if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(BelongUniverseIndex(), FALSE))
            pUniverse->TerrainData()->m_fFloorHeight = fFloor;
        return 0;
    }
    BOOL QueryCollision(const float*, MSnBound*, const float*, const float*) override
    {
        ++iCollisionQueries;
        return bCollide ? TRUE : FALSE;
    }
};

inline FILE* FileWithBytes(const std::vector<uint8_t>& bytes)
{
    FILE* pFile = std::tmpfile();
    if (pFile && !bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), pFile);
    if (pFile)
        std::rewind(pFile);
    return pFile;
}

inline std::vector<uint8_t> BytesOfFile(FILE* pFile)
{
    std::vector<uint8_t> bytes;
    std::fflush(pFile);
    std::rewind(pFile);
    int c;
    while ((c = std::fgetc(pFile)) != EOF)
        bytes.push_back(static_cast<uint8_t>(c));
    return bytes;
}
} // namespace qmtest
