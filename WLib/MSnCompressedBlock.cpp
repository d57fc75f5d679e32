/*
 * Packs a buffer with zlib and writes it between its two lengths, or reads such a block back from
 * the file's current position. The reader checks both lengths before the buffers they size are
 * allocated, so a damaged block costs neither a huge allocation nor a long inflate.
 */
#include "WLib/MSnCompressedBlock.h"

#include <zlib.h>

BOOL MSnWriteCompressedBlock(FILE* pFile, const BYTE* pData, uint32_t uSize)
{
    // compress2 needs room for data that does not shrink; 1000 bytes get 1120. It then overwrites
    // ulDest with the length really used.
    uLongf ulDest = static_cast<uLongf>(static_cast<double>(uSize) * 1.1) + 20;
    std::vector<BYTE> packed(ulDest);
    if (compress2(packed.data(), &ulDest, pData, uSize, 1) != Z_OK)
        return FALSE;
    const uint32_t uPacked = static_cast<uint32_t>(ulDest);
    std::fwrite(&uPacked, 4, 1, pFile);
    std::fwrite(packed.data(), 1, ulDest, pFile);
    std::fwrite(&uSize, 4, 1, pFile);
    return TRUE;
}

BOOL MSnReadCompressedBlock(FILE* pFile, std::vector<BYTE>& rOut)
{
    rOut.clear();
    if (!pFile)
        return FALSE;
    const long lHere = std::ftell(pFile);
    if (lHere < 0 || std::fseek(pFile, 0, SEEK_END) != 0)
        return FALSE;
    const long lEnd = std::ftell(pFile);
    if (lEnd < lHere || std::fseek(pFile, lHere, SEEK_SET) != 0)
        return FALSE;
    const uint64_t ullLeft = static_cast<uint64_t>(lEnd - lHere);
    uint32_t uPacked = 0;
    if (ullLeft < 8 || std::fread(&uPacked, 4, 1, pFile) != 1)
        return FALSE;
    // The 8 bytes are the two length fields: with 100 bytes left, K may be 92 at most.
    if (uPacked == 0 || uPacked > ullLeft - 8)
        return FALSE;
    std::vector<BYTE> packed(uPacked);
    uint32_t uSize = 0;
    if (std::fread(packed.data(), 1, uPacked, pFile) != uPacked || std::fread(&uSize, 4, 1, pFile) != 1)
        return FALSE;
    if (uSize == 0 || uSize > MX_BLOCK_MAX_INFLATED ||
        static_cast<uint64_t>(uSize) > uint64_t(uPacked) * MX_BLOCK_MAX_RATIO)
        return FALSE;
    rOut.resize(static_cast<size_t>(uSize) + 20);
    uLongf ulDest = static_cast<uLongf>(rOut.size());
    if (uncompress(rOut.data(), &ulDest, packed.data(), uPacked) != Z_OK || ulDest != uSize)
    {
        rOut.clear();
        return FALSE;
    }
    rOut.resize(uSize);
    return TRUE;
}
