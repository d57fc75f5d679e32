// Arbitrary bytes as a WAVE file: the format is read, the data chunk found and read whole. Nothing may
// crash, read outside the input, or claim more data than the input holds.
#include "KLib/Utility/GUtLog.h"
#include "engine/device/Kx2KWaveFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
void Quiet(int, const char*, const char*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const bool s_bQuiet = []
    {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        return true;
    }();
    (void)s_bQuiet;
    if (uSize > 200000)
        return 0;
    Kx2KWaveFile reader;
    if (!reader.OpenMemory(pData, uSize))
        return 0;
    if (reader.FormatBytes() < 18 || reader.FormatBytes() - 18 > uSize)
        __builtin_trap();
    if (!reader.SeekToData())
        return 0;
    if (reader.DataSize() > uSize)
        __builtin_trap();
    std::vector<uint8_t> data(reader.DataSize());
    uint32_t uRead = 0;
    if (reader.Read(data.data(), reader.DataSize(), uRead) && uRead != reader.DataSize())
        __builtin_trap();
    return 0;
}
