#pragma once
// WAVE files built byte by byte from the RIFF layout (little-endian sizes, chunks padded to even
// length), for the sound device's tests and the fuzz seeds.
#include <cstdint>
#include <string>

namespace qmtest
{
// A chunk: four-character id, 32-bit size (uSize when not -1, else the payload's), payload, pad byte.
std::string WaveChunk(const char* pId, const std::string& sPayload, int64_t iSize = -1);
// "RIFF", the size (the body's + 4 when -1), the form type and the body.
std::string RiffFile(const char* pForm, const std::string& sBody, int64_t iSize = -1);
// The 16 bytes of a PCM format.
std::string PcmFormat(uint16_t uTag, uint16_t uChannels, uint32_t uRate, uint16_t uBits);
// A whole 16-bit PCM file: "fmt " then "data" with the bytes given.
std::string PcmWave(const std::string& sData, uint16_t uChannels = 1, uint32_t uRate = 22050);
} // namespace qmtest
