/*
 * Checks which RIFF wave files the reader accepts, what format it reports and how it hands out the
 * sample bytes. Files are put together from chunks, and the format cases go through both the disk
 * and the memory route, which must behave alike. The order of use is open, SeekToData, then Read;
 * a refused open leaves no format and nothing to seek to.
 */
#include "engine/device/Kx2KWaveFile.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/WaveFixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace qmtest;

namespace
{
// The bytes run 1, 8, 15 and so on. Neighbours always differ, so a read that starts at the wrong
// place shows up in the comparison.
std::string Samples(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += static_cast<char>(i * 7 + 1);
    return s;
}

// Opening and having data are separate results, since a file with a good format may still lack a
// usable data chunk. uFormatBytes is 18 plus the extra bytes, or 0 when the open is refused.
struct FormatCase
{
    const char* pName;
    std::string sFile;
    bool bOpens;
    bool bHasData;
    uint32_t uFormatBytes;
};
} // namespace

TEST(Kx2KWaveFileTest, FormatCases)
{
    const std::string sData = Samples(6);
    const std::string sFmt = WaveChunk("fmt ", PcmFormat(1, 2, 22050, 16));
    // Only the 16 basic bytes, without the size word that a non-PCM format needs after them; the
    // cases below add it or leave it out.
    const std::string sAdpcm = PcmFormat(2, 1, 22050, 4);
    // A size word of 2 followed by two bytes gives 18 + 2 = 20, while a size word of 8 with only
    // two bytes behind it is refused. Adding a chunk offset of 16 or more to the data size
    // 0xFFFFFFF0 passes the 32-bit range, so a sum in 32 bits would look small enough.
    const FormatCase cases[] = {
        {"pcm", PcmWave(sData), true, true, 18},
        {"pcm fmt of 18 bytes",
         RiffFile("WAVE", WaveChunk("fmt ", PcmFormat(1, 1, 8000, 8) + std::string(2, '\0')) +
                              WaveChunk("data", sData)),
         true, true, 18},
        {"non-pcm with 2 extra bytes",
         RiffFile("WAVE",
                  WaveChunk("fmt ", sAdpcm + std::string("\x02\x00\xF4\x01", 4)) + WaveChunk("data", sData)),
         true, true, 20},
        {"chunks before fmt, odd size padded",
         RiffFile("WAVE",
                  WaveChunk("LIST", "abc") + sFmt + WaveChunk("fact", "wxyz") + WaveChunk("data", sData)),
         true, true, 18},
        {"no data chunk", RiffFile("WAVE", sFmt), true, false, 18},
        {"not RIFF", "RIFX" + PcmWave(sData).substr(4), false, false, 0},
        {"not WAVE", RiffFile("AVI ", sFmt + WaveChunk("data", sData)), false, false, 0},
        {"fmt shorter than 16",
         RiffFile("WAVE",
                  WaveChunk("fmt ", PcmFormat(1, 1, 8000, 8).substr(0, 14)) + WaveChunk("data", sData)),
         false, false, 0},
        {"non-pcm without extra size", RiffFile("WAVE", WaveChunk("fmt ", sAdpcm) + WaveChunk("data", sData)),
         false, false, 0},
        {"extra bytes past fmt",
         RiffFile("WAVE",
                  WaveChunk("fmt ", sAdpcm + std::string("\x08\x00\x01\x02", 4)) + WaveChunk("data", sData)),
         false, false, 0},
        {"RIFF larger than the file", RiffFile("WAVE", sFmt + WaveChunk("data", sData), 1000), false, false,
         0},
        {"fmt larger than RIFF", RiffFile("WAVE", WaveChunk("fmt ", PcmFormat(1, 1, 8000, 8), 0x7FFFFFF0)),
         false, false, 0},
        {"data larger than the file", RiffFile("WAVE", sFmt + WaveChunk("data", sData, 0xFFFFFFF0u)), true,
         false, 18},
        {"empty", "", false, false, 0},
        {"header only", "RIFF", false, false, 0},
    };
    LogCapture log;
    TempFolder temp;
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.pName);
        std::string sPath = temp.Write("case.wav", c.sFile);
        for (bool bMemory : {false, true})
        {
            Kx2KWaveFile reader;
            bool bOpened =
                bMemory ? reader.OpenMemory(c.sFile.data(), c.sFile.size()) : reader.Open(sPath.c_str());
            ASSERT_EQ(c.bOpens, bOpened);
            EXPECT_EQ(c.uFormatBytes, reader.FormatBytes());
            EXPECT_EQ(c.bOpens, reader.Format() != nullptr);
            EXPECT_EQ(c.bHasData, reader.SeekToData());
            if (!c.bOpens || !c.bHasData)
            {
                // Asked after SeekToData, because files with a good format and no usable data are
                // refused only at that step.
                EXPECT_TRUE(log.Saw("wave file refused"));
            }
            // Otherwise a line from this route could satisfy the check for the next one.
            log.Clear();
        }
    }
}

TEST(Kx2KWaveFileTest, FormatFieldsAndExtraBytesAreRead)
{
    std::string sFile = RiffFile(
        "WAVE", WaveChunk("fmt ", PcmFormat(0x11, 2, 44100, 4) + std::string("\x02\x00\xF9\x07", 4)) +
                    WaveChunk("data", "ab"));
    Kx2KWaveFile reader;
    ASSERT_TRUE(reader.OpenMemory(sFile.data(), sFile.size()));
    const Pf::SoundFormat& f = *reader.Format();
    EXPECT_EQ(0x11, f.uFormatTag);
    EXPECT_EQ(2, f.uChannels);
    EXPECT_EQ(44100u, f.uSamplesPerSec);
    // Two channels of 4 bits make one byte per block, so the byte rate equals the sample rate.
    EXPECT_EQ(44100u * 1, f.uAvgBytesPerSec);
    EXPECT_EQ(1, f.uBlockAlign);
    EXPECT_EQ(4, f.uBitsPerSample);
    // Only the two bytes after the size word are kept; the size word itself is not part of them.
    EXPECT_EQ((std::vector<uint8_t>{0xF9, 0x07}), f.extra);
}

TEST(Kx2KWaveFileTest, ReadTakesAtMostWhatIsLeftAndRewindsOnSeek)
{
    std::string sData = Samples(10);
    std::string sFile = PcmWave(sData);
    Kx2KWaveFile reader;
    ASSERT_TRUE(reader.OpenMemory(sFile.data(), sFile.size()));
    ASSERT_TRUE(reader.SeekToData());
    EXPECT_EQ(10u, reader.DataSize());
    char buf[16] = {};
    uint32_t uRead = 0;
    ASSERT_TRUE(reader.Read(buf, 6, uRead));
    EXPECT_EQ(6u, uRead);
    // Six of the ten bytes are gone, so a request for 16 yields the last four.
    ASSERT_TRUE(reader.Read(buf + 6, 16, uRead));
    EXPECT_EQ(4u, uRead);
    EXPECT_EQ(sData, std::string(buf, 10));
    // Reading at the end succeeds with a count of 0; callers tell the end by the count and not by
    // the return value.
    ASSERT_TRUE(reader.Read(buf, 16, uRead));
    EXPECT_EQ(0u, uRead);
    ASSERT_TRUE(reader.SeekToData());
    ASSERT_TRUE(reader.Read(buf, 3, uRead));
    EXPECT_EQ(sData.substr(0, 3), std::string(buf, 3));
}

TEST(Kx2KWaveFileTest, MissingFileIsRefused)
{
    LogCapture log;
    TempFolder temp;
    Kx2KWaveFile reader;
    EXPECT_FALSE(reader.Open((temp / "none.wav").c_str()));
    EXPECT_FALSE(reader.Open(nullptr));
    // After a failed open the reader can still be asked; it answers with false and null.
    EXPECT_FALSE(reader.SeekToData());
    EXPECT_EQ(nullptr, reader.Format());
}
