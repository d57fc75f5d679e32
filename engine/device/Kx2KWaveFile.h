#pragma once
// The sound device's WAVE reader: a RIFF "WAVE" file with a "fmt " chunk and a "data" chunk, read from
// a game path (Platform/PfFile through Kx2KFile) or from memory. Every chunk must lie inside its parent
// and the file; a chunk that does not fit is refused before anything is allocated for it.
#include "Platform/PfSoundDevice.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Kx2KFile;

class Kx2KWaveFile
{
  public:
    Kx2KWaveFile() = default;
    ~Kx2KWaveFile();
    Kx2KWaveFile(const Kx2KWaveFile&) = delete;
    Kx2KWaveFile& operator=(const Kx2KWaveFile&) = delete;

    // Opens the file and reads its format; false (with a log line) when it is no usable WAVE file.
    bool Open(const char* pPath);
    // The same over bytes the caller keeps alive while the reader lives.
    bool OpenMemory(const void* pData, size_t uSize);
    void Close();

    // Finds the "data" chunk and rewinds to its start; false when there is none that fits.
    bool SeekToData();
    uint32_t DataSize() const { return m_uDataSize; }
    // Reads min(uCount, bytes left in the data chunk); false when the file gives fewer.
    bool Read(void* pBuffer, uint32_t uCount, uint32_t& uRead);

    // Null until the format is read.
    const Pf::SoundFormat* Format() const { return m_bHasFormat ? &m_Format : nullptr; }
    // Size of the format as a WAVEFORMATEX: 18 bytes and the extra bytes.
    uint32_t FormatBytes() const
    {
        return m_bHasFormat ? 18u + static_cast<uint32_t>(m_Format.extra.size()) : 0u;
    }

    static constexpr uint32_t kPcmFormatBytes = 16;

  private:
    struct Chunk
    {
        uint32_t uId = 0;
        uint64_t uDataOffset = 0;
        uint32_t uSize = 0;
    };
    bool ReadAt(uint64_t uOffset, void* pBuffer, uint32_t uCount);
    bool FindChunk(uint32_t uId, uint64_t uStart, uint64_t uEnd, Chunk& chunk);
    bool ReadFormat();
    void Refuse(const char* pWhat, uint64_t a = 0, uint64_t b = 0);

    Kx2KFile* m_pFile = nullptr;
    const uint8_t* m_pMemory = nullptr;
    uint64_t m_uFileSize = 0;
    uint64_t m_uRiffEnd = 0;
    bool m_bHasFormat = false;
    Pf::SoundFormat m_Format;
    uint64_t m_uDataOffset = 0;
    uint32_t m_uDataSize = 0;
    uint32_t m_uDataLeft = 0;
};
