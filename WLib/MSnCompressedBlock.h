#pragma once
// The compressed block of the scene files: u32 compressed length K, the K bytes, u32 inflated length U.
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <cstdio>
#include <vector>

enum : uint32_t
{
    // zlib never inflates one byte to more than 1032.
    MX_BLOCK_MAX_RATIO = 1032,
    MX_BLOCK_MAX_INFLATED = 256u * 1024u * 1024u,
};

// Level 1 into a buffer of 1.1 x the size + 20 bytes; FALSE when zlib fails (nothing is written).
BOOL MSnWriteCompressedBlock(FILE* pFile, const BYTE* pData, uint32_t uSize);
// The inflated bytes, exactly U of them. FALSE when K does not fit the bytes left in the file, U is
// 0 or past its caps, or zlib fails or gives another length; the caller logs.
BOOL MSnReadCompressedBlock(FILE* pFile, std::vector<BYTE>& rOut);
