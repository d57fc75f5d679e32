/*
 * Puts WAVE files together from nested strings: a format block goes into a chunk, and the chunks
 * go into the RIFF body.
 */
#include "WaveFixtures.h"

namespace qmtest
{
namespace
{
void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>(v >> (8 * i) & 0xFF);
}
void Put16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
} // namespace

std::string WaveChunk(const char* pId, const std::string& sPayload, int64_t iSize)
{
    std::string s(pId, 4);
    // A given iSize changes only the number written, so a test can state a size that differs from
    // the payload; the padding still follows the real length.
    Put32(s, iSize < 0 ? static_cast<uint32_t>(sPayload.size()) : static_cast<uint32_t>(iSize));
    s += sPayload;
    if (sPayload.size() & 1)
        s += '\0';
    return s;
}

std::string RiffFile(const char* pForm, const std::string& sBody, int64_t iSize)
{
    std::string s("RIFF");
    // The 4 counts the form type, which is part of the RIFF size.
    Put32(s, iSize < 0 ? static_cast<uint32_t>(sBody.size() + 4) : static_cast<uint32_t>(iSize));
    s.append(pForm, 4);
    return s + sBody;
}

std::string PcmFormat(uint16_t uTag, uint16_t uChannels, uint32_t uRate, uint16_t uBits)
{
    std::string s;
    // Bytes for one sample of all channels: 2 channels of 16 bits give 4.
    uint16_t uAlign = static_cast<uint16_t>(uChannels * uBits / 8);
    Put16(s, uTag);
    Put16(s, uChannels);
    Put32(s, uRate);
    Put32(s, uRate * uAlign);
    Put16(s, uAlign);
    Put16(s, uBits);
    return s;
}

std::string PcmWave(const std::string& sData, uint16_t uChannels, uint32_t uRate)
{
    return RiffFile("WAVE", WaveChunk("fmt ", PcmFormat(1, uChannels, uRate, 16)) + WaveChunk("data", sData));
}
} // namespace qmtest
