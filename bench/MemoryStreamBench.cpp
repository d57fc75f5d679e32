// Writing and reading a typical message, and MD5 over 1 MiB, each beside a plain copy of the same bytes.
#include "KLib/Utility/GUtMD5.h"
#include "KLib/Utility/GUtStream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
const char kName[] = "Adventurer";
const char kText[] = "Meet me at the north gate after the rain stops.";

// Checked 16-bit type id, then plain fields: ids, counters, a position, two texts and a flag.
void WriteTypicalMessage(GUtMemoryStream& s)
{
    s.Reset();
    s.EnableTypeCheck();
    s.WriteInt(11042, 16);
    s.DisableTypeCheck();
    s.WriteInt(123456, 32);
    s.WriteInt(17, 8);
    s.WriteInt(3, 2);
    s.WriteFloat(1024.5f, 32);
    s.WriteFloat(-77.25f, 20);
    s.WriteFloat(0.5f, 16);
    s._WriteStringBytes(kName, (int)sizeof kName - 1, FALSE);
    s.WriteInt(900, 10);
    s._WriteStringBytes(kText, (int)sizeof kText - 1, FALSE);
    s.WriteInt(1, 1);
}

BOOL ReadTypicalMessage(GUtMemoryStream& s)
{
    s.Reset();
    s.EnableTypeCheck();
    int i = 0;
    float f = 0;
    const char* p = nullptr;
    int n = 0;
    BOOL bOk = s.ReadInt(i, 16);
    s.DisableTypeCheck();
    bOk = bOk && s.ReadInt(i, 32) && s.ReadInt(i, 8) && s.ReadInt(i, 2) && s.ReadFloat(f, 32) &&
          s.ReadFloat(f, 20) && s.ReadFloat(f, 16) && s._ReadStringBytes(p, n) && s.ReadInt(i, 10) &&
          s._ReadStringBytes(p, n) && s.ReadInt(i, 1);
    return bOk;
}

void BM_MessageWrite(benchmark::State& state)
{
    GUtMemoryStream s(1024, TRUE);
    for (auto _ : state)
    {
        WriteTypicalMessage(s);
        benchmark::DoNotOptimize(s.GetBuffer());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * s.GetByteSize());
}
BENCHMARK(BM_MessageWrite);

void BM_MessageRead(benchmark::State& state)
{
    GUtMemoryStream s(1024, TRUE);
    WriteTypicalMessage(s);
    const int n = s.GetByteSize();
    for (auto _ : state)
    {
        BOOL bOk = ReadTypicalMessage(s);
        benchmark::DoNotOptimize(bOk);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * n);
}
BENCHMARK(BM_MessageRead);

// The same number of payload bytes as the message, copied with memcpy. The copy lands half a page away
// from its source (counted within 4 KiB pages): when the heap put the destination just below the source
// in that count, each copy's loads waited on the stores of the copy before it (a false match of the low
// 12 address bits), and the copy measured 3-4 times slower, depending only on where the two buffers lay.
void BM_MessageMemcpy(benchmark::State& state)
{
    GUtMemoryStream s(1024, TRUE);
    WriteTypicalMessage(s);
    const int n = s.GetByteSize();
    std::vector<char> dst(4096 + 1024);
    const uintptr_t uFrom = reinterpret_cast<uintptr_t>(s.GetBuffer());
    const uintptr_t uBase = reinterpret_cast<uintptr_t>(dst.data());
    char* pTo = dst.data() + ((uFrom + 2048 - uBase) & 4095);
    for (auto _ : state)
    {
        std::memcpy(pTo, s.GetBuffer(), (size_t)n);
        benchmark::DoNotOptimize(pTo);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * n);
}
BENCHMARK(BM_MessageMemcpy);

const size_t kMiB = 1 << 20;

std::vector<unsigned char> MiBOfBytes()
{
    std::vector<unsigned char> v(kMiB);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = (unsigned char)(i * 131 + 7);
    return v;
}

void BM_MD5OneMiB(benchmark::State& state)
{
    std::vector<unsigned char> in = MiBOfBytes();
    unsigned char digest[16];
    for (auto _ : state)
    {
        MD5_CTX ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, in.data(), (uint32_t)in.size());
        MD5Final(digest, &ctx);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kMiB);
}
BENCHMARK(BM_MD5OneMiB);

void BM_MemcpyOneMiB(benchmark::State& state)
{
    std::vector<unsigned char> in = MiBOfBytes();
    std::vector<unsigned char> out(kMiB);
    for (auto _ : state)
    {
        std::memcpy(out.data(), in.data(), kMiB);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kMiB);
}
BENCHMARK(BM_MemcpyOneMiB);
} // namespace
