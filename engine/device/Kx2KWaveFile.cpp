/*
 * Reads a RIFF WAVE file from disk or from memory through one bounds-checked primitive, ReadAt, so
 * the parsing code does not care which source is behind it. Opening parses the header and the
 * format; SeekToData then locates the samples, and Read hands them out in pieces. That order
 * matters, because SeekToData fails without a format and Read has nothing to give until SeekToData
 * has set the data range. Reopening drops all earlier state first.
 */
#include "engine/device/Kx2KWaveFile.h"

#include "KLib/Utility/GUtLog.h"
#include "engine/device/Kx2KFile.h"

#include <cstring>

namespace
{
// Packs the characters in file order, first one lowest, so the result compares directly with Le32:
// "RIFF" becomes 0x46464952. The array size 5 admits exactly four characters and the terminator.
constexpr uint32_t FourCc(const char (&s)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}
constexpr uint32_t kRiff = FourCc("RIFF");
constexpr uint32_t kWave = FourCc("WAVE");
constexpr uint32_t kFmt = FourCc("fmt ");
constexpr uint32_t kData = FourCc("data");

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
} // namespace

Kx2KWaveFile::~Kx2KWaveFile()
{
    Close();
}

// Returns every field to its initial state and may be called repeatedly. Memory passed to
// OpenMemory is only forgotten, never freed.
void Kx2KWaveFile::Close()
{
    if (m_pFile)
        Kx2KFile::Close(m_pFile);
    m_pFile = nullptr;
    m_pMemory = nullptr;
    m_uFileSize = m_uRiffEnd = 0;
    m_bHasFormat = false;
    m_Format = Pf::SoundFormat();
    m_uDataOffset = 0;
    m_uDataSize = m_uDataLeft = 0;
}

bool Kx2KWaveFile::Open(const char* pPath)
{
    Close();
    if (!pPath)
        return false;
    m_pFile =
        Kx2KFile::Open(pPath, Kx2KFile::kGenericRead, Kx2KFile::kFileShareRead, Kx2KFile::kOpenExisting, 0);
    if (!m_pFile)
    {
        Refuse("cannot open the file");
        return false;
    }
    uint32_t uSize = Kx2KFile::GetSize(m_pFile);
    if (uSize == Kx2KFile::kInvalidFileSize)
    {
        Refuse("cannot size the file");
        return false;
    }
    m_uFileSize = uSize;
    return ReadFormat();
}

// A null pointer of size 0 passes the first test but is refused in ReadFormat, where the 12-byte
// header read fails.
bool Kx2KWaveFile::OpenMemory(const void* pData, size_t uSize)
{
    Close();
    if (!pData && uSize)
        return false;
    m_pMemory = static_cast<const uint8_t*>(pData);
    m_uFileSize = uSize;
    return ReadFormat();
}

void Kx2KWaveFile::Refuse(const char* pWhat, uint64_t a, uint64_t b)
{
    debug_out.DisplayMsg(1, "ERROR", "wave file refused: %s (%llu, %llu)", pWhat,
                         static_cast<unsigned long long>(a), static_cast<unsigned long long>(b));
}

bool Kx2KWaveFile::ReadAt(uint64_t uOffset, void* pBuffer, uint32_t uCount)
{
    // Subtracting rather than adding keeps the test free of wrap-around: in a 100-byte file, 8
    // bytes at offset 96 fail because 8 > 4.
    if (uOffset > m_uFileSize || uCount > m_uFileSize - uOffset)
        return false;
    if (m_pMemory)
    {
        if (uCount)
            std::memcpy(pBuffer, m_pMemory + uOffset, uCount);
        return true;
    }
    // Seek takes a signed 32-bit offset, so larger ones fail here instead of turning negative.
    if (!m_pFile || uOffset > 0x7FFFFFFFu)
        return false;
    if (Kx2KFile::Seek(m_pFile, static_cast<int32_t>(uOffset), Kx2KFile::kFileBegin) != uOffset)
        return false;
    return uCount == 0 || Kx2KFile::Read(m_pFile, pBuffer, uCount) == uCount;
}

// Walks sibling chunks from uStart and returns the first with the id; chunk.uDataOffset points
// past its 8-byte header.
bool Kx2KWaveFile::FindChunk(uint32_t uId, uint64_t uStart, uint64_t uEnd, Chunk& chunk)
{
    uint64_t uAt = uStart;
    while (uAt + 8 <= uEnd)
    {
        uint8_t head[8];
        if (!ReadAt(uAt, head, 8))
            return false;
        uint32_t uSize = Le32(head + 4);
        if (uSize > uEnd - uAt - 8)
        {
            Refuse("chunk runs past its parent", uAt, uSize);
            return false;
        }
        if (Le32(head) == uId)
        {
            chunk = Chunk{uId, uAt + 8, uSize};
            return true;
        }
        // Chunks are padded to even length: a 7-byte chunk at 12 puts the next one at 12 + 8 + 7 +
        // 1 = 28.
        uAt += 8 + static_cast<uint64_t>(uSize) + (uSize & 1u);
    }
    return false;
}

bool Kx2KWaveFile::ReadFormat()
{
    uint8_t head[12];
    if (!ReadAt(0, head, 12) || Le32(head) != kRiff || Le32(head + 8) != kWave)
    {
        Refuse("not a RIFF WAVE file", m_uFileSize);
        return false;
    }
    uint32_t uRiffSize = Le32(head + 4);
    // The header read above proved at least 12 bytes, so m_uFileSize - 8 cannot wrap. The size
    // must cover at least the "WAVE" tag.
    if (uRiffSize < 4 || uRiffSize > m_uFileSize - 8)
    {
        Refuse("RIFF chunk does not fit the file", uRiffSize, m_uFileSize);
        return false;
    }
    m_uRiffEnd = 8 + static_cast<uint64_t>(uRiffSize);

    Chunk fmt;
    if (!FindChunk(kFmt, 12, m_uRiffEnd, fmt))
    {
        Refuse("no fmt chunk");
        return false;
    }
    if (fmt.uSize < kPcmFormatBytes)
    {
        Refuse("fmt chunk shorter than 16 bytes", fmt.uSize);
        return false;
    }
    uint8_t pcm[kPcmFormatBytes];
    if (!ReadAt(fmt.uDataOffset, pcm, kPcmFormatBytes))
        return false;
    Pf::SoundFormat format;
    format.uFormatTag = Le16(pcm);
    format.uChannels = Le16(pcm + 2);
    format.uSamplesPerSec = Le32(pcm + 4);
    format.uAvgBytesPerSec = Le32(pcm + 8);
    format.uBlockAlign = Le16(pcm + 12);
    format.uBitsPerSample = Le16(pcm + 14);
    // Other formats carry a 16-bit count and that many extra bytes after the first 16: a 40-byte
    // chunk leaves room for at most 22.
    if (format.uFormatTag != Pf::kWaveFormatPcm)
    {
        uint8_t extra[2];
        if (fmt.uSize < kPcmFormatBytes + 2 || !ReadAt(fmt.uDataOffset + kPcmFormatBytes, extra, 2))
        {
            Refuse("fmt chunk has no extra size", fmt.uSize);
            return false;
        }
        uint16_t uExtra = Le16(extra);
        if (uExtra > fmt.uSize - kPcmFormatBytes - 2)
        {
            Refuse("format extra bytes run past the fmt chunk", uExtra, fmt.uSize);
            return false;
        }
        format.extra.resize(uExtra);
        if (!ReadAt(fmt.uDataOffset + kPcmFormatBytes + 2, format.extra.data(), uExtra))
            return false;
    }
    // Published only after every check passed, so Format() stays null after a refusal.
    m_Format = std::move(format);
    m_bHasFormat = true;
    return true;
}

// Searches from byte 12 again, so the data chunk may precede the fmt chunk, and calling again
// rewinds.
bool Kx2KWaveFile::SeekToData()
{
    if (!m_bHasFormat)
        return false;
    Chunk data;
    if (!FindChunk(kData, 12, m_uRiffEnd, data))
    {
        Refuse("no data chunk that fits");
        return false;
    }
    m_uDataOffset = data.uDataOffset;
    m_uDataSize = m_uDataLeft = data.uSize;
    return true;
}

bool Kx2KWaveFile::Read(void* pBuffer, uint32_t uCount, uint32_t& uRead)
{
    uRead = 0;
    uint32_t uTake = uCount < m_uDataLeft ? uCount : m_uDataLeft;
    // The position follows from what is left: data at 44, size 1000 and 600 left gives 444. At the
    // end uTake is 0, which succeeds with uRead 0; a failed read leaves the position alone.
    uint64_t uAt = m_uDataOffset + (m_uDataSize - m_uDataLeft);
    if (!ReadAt(uAt, pBuffer, uTake))
        return false;
    m_uDataLeft -= uTake;
    uRead = uTake;
    return true;
}
