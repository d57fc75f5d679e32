// Writing and reading a typical message and a list message, and MD5 over 1 MiB, each beside a plain copy
// of the same bytes.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtFieldPass.h"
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

// After a checked 16-bit type id, plain fields: ids, counters, a position, two texts and a flag.
struct TypicalMessage
{
    int iId = 123456;
    int iLevel = 17;
    int iKind = 3;
    float fX = 1024.5f;
    float fY = -77.25f;
    float fScale = 0.5f;
    GUtString sName = kName;
    int iGold = 900;
    GUtString sText = kText;
    int iFlag = 1;
    template <class A> void Fields(A& a)
    {
        a.Int(iId, 32);
        a.Int(iLevel, 8);
        a.Int(iKind, 2);
        a.Float(fX, 32);
        a.Float(fY, 20);
        a.Float(fScale, 16);
        a.Str(sName);
        a.Int(iGold, 10);
        a.Str(sText);
        a.Int(iFlag, 1);
    }
};

// The type id goes first through the stream, as a link writes it; the body is one pass.
void WriteTypicalMessage(GUtMemoryStream& s, TypicalMessage& m)
{
    s.Reset();
    s.EnableTypeCheck();
    s.WriteInt(11042, 16);
    GUtWriteFields(m, &s, TRUE);
}

BOOL ReadTypicalMessage(GUtMemoryStream& s, TypicalMessage& m)
{
    s.Reset();
    s.EnableTypeCheck();
    int i = 0;
    return s.ReadInt(i, 16) && GUtReadFields(m, &s, TRUE);
}

// The same message field by field through the stream's own calls, as messages were written before the
// pass: the pass's gain in the same run.
void WriteTypicalMessageByField(GUtMemoryStream& s, const TypicalMessage& m)
{
    s.Reset();
    s.EnableTypeCheck();
    s.WriteInt(11042, 16);
    s.DisableTypeCheck();
    s.WriteInt(m.iId, 32);
    s.WriteInt(m.iLevel, 8);
    s.WriteInt(m.iKind, 2);
    s.WriteFloat(m.fX, 32);
    s.WriteFloat(m.fY, 20);
    s.WriteFloat(m.fScale, 16);
    s.WriteString(m.sName);
    s.WriteInt(m.iGold, 10);
    s.WriteString(m.sText);
    s.WriteInt(m.iFlag, 1);
}

BOOL ReadTypicalMessageByField(GUtMemoryStream& s, TypicalMessage& m)
{
    s.Reset();
    s.EnableTypeCheck();
    int i = 0;
    BOOL bOk = s.ReadInt(i, 16);
    s.DisableTypeCheck();
    return bOk && s.ReadInt(m.iId, 32) && s.ReadInt(m.iLevel, 8) && s.ReadInt(m.iKind, 2) &&
           s.ReadFloat(m.fX, 32) && s.ReadFloat(m.fY, 20) && s.ReadFloat(m.fScale, 16) && s.ReadString(m.sName) &&
           s.ReadInt(m.iGold, 10) && s.ReadString(m.sText) && s.ReadInt(m.iFlag, 1);
}

void BM_MessageWrite(benchmark::State& state)
{
    GUtMemoryStream s(1024, TRUE);
    TypicalMessage m;
    for (auto _ : state)
    {
        WriteTypicalMessage(s, m);
        benchmark::DoNotOptimize(s.GetBuffer());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * s.GetByteSize());
}
BENCHMARK(BM_MessageWrite);

void BM_MessageRead(benchmark::State& state)
{
    GUtMemoryStream s(1024, TRUE);
    TypicalMessage m;
    WriteTypicalMessage(s, m);
    const int n = s.GetByteSize();
    for (auto _ : state)
    {
        BOOL bOk = ReadTypicalMessage(s, m);
        benchmark::DoNotOptimize(bOk);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * n);
}
BENCHMARK(BM_MessageRead);

void BM_MessageWriteByField(benchmark::State& state)
{
    GUtMemoryStream s(1024, TRUE);
    TypicalMessage m;
    for (auto _ : state)
    {
        WriteTypicalMessageByField(s, m);
        benchmark::DoNotOptimize(s.GetBuffer());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * s.GetByteSize());
}
BENCHMARK(BM_MessageWriteByField);

void BM_MessageReadByField(benchmark::State& state)
{
    GUtMemoryStream s(1024, TRUE);
    TypicalMessage m;
    WriteTypicalMessage(s, m);
    const int n = s.GetByteSize();
    for (auto _ : state)
    {
        BOOL bOk = ReadTypicalMessageByField(s, m);
        benchmark::DoNotOptimize(bOk);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * n);
}
BENCHMARK(BM_MessageReadByField);

// A copy of n bytes of the stream's buffer, from and to places of their own that do not depend on where
// the heap put anything: a page-aligned area, the bytes at its start, the copy half a page after them.
// Copies from the stream's own buffer (or to a heap block) measured 3.5 to 11 ns for the same 82 bytes,
// depending only on which benchmarks had run before (a false match of the low 12 address bits between
// the copy's loads and the stores of the copy before it, or lines split across pages).
void CopyBench(benchmark::State& state, const GUtMemoryStream& s, int n)
{
    alignas(4096) static char s_aArea[8192];
    std::memcpy(s_aArea, s.GetBuffer(), (size_t)n);
    char* const pFrom = s_aArea;
    char* const pTo = s_aArea + 2048;
    for (auto _ : state)
    {
        std::memcpy(pTo, pFrom, (size_t)n);
        benchmark::DoNotOptimize(pTo);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * n);
}

// The same number of payload bytes as the message, copied with memcpy.
void BM_MessageMemcpy(benchmark::State& state)
{
    GUtMemoryStream s(1024, TRUE);
    TypicalMessage m;
    WriteTypicalMessage(s, m);
    CopyBench(state, s, s.GetByteSize());
}
BENCHMARK(BM_MessageMemcpy);

// A list message: an owner, three texts (the seller's name, a title and a note), then a counted list of
// twelve entries (an id, an amount, a price and a flag each).
struct ListedEntry
{
    int iId = 0;
    int iAmount = 0;
    int iPrice = 0;
    BOOL bBound = FALSE;
    template <class A> void Fields(A& a)
    {
        a.Int(iId, 32);
        a.Int(iAmount, 10);
        a.Int(iPrice, 24);
        a.Flag(bBound);
    }
};

struct ListMessage
{
    int iOwner = 7005001;
    GUtString sSeller = "Adventurer";
    GUtString sTitle = "Stall of the north gate";
    GUtString sNote = "Fair prices, ask for more.";
    std::vector<ListedEntry> entries;
    ListMessage()
    {
        for (int i = 0; i < 12; ++i)
            entries.push_back({40100 + i * 37, 5 + i * 11, 1200 + i * 650, i % 3 == 0});
    }
    template <class A> void Fields(A& a)
    {
        a.Int(iOwner, 32);
        a.Str(sSeller);
        a.Str(sTitle);
        a.Str(sNote);
        TCtList(a, entries, 8, 32 + 10 + 24 + 1, 255, "entry", [](auto& a, ListedEntry& e) { e.Fields(a); });
    }
};

void WriteListMessage(GUtMemoryStream& s, ListMessage& m)
{
    s.Reset();
    s.EnableTypeCheck();
    s.WriteInt(11043, 16);
    TCtWriteFields(m, &s, TRUE);
}

BOOL ReadListMessage(GUtMemoryStream& s, ListMessage& m)
{
    s.Reset();
    s.EnableTypeCheck();
    int i = 0;
    return s.ReadInt(i, 16) && TCtReadFields(m, &s, TRUE);
}

void BM_ListMessageWrite(benchmark::State& state)
{
    GUtMemoryStream s(1024, TRUE);
    ListMessage m;
    for (auto _ : state)
    {
        WriteListMessage(s, m);
        benchmark::DoNotOptimize(s.GetBuffer());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * s.GetByteSize());
}
BENCHMARK(BM_ListMessageWrite);

void BM_ListMessageRead(benchmark::State& state)
{
    GUtMemoryStream s(1024, TRUE);
    ListMessage m;
    WriteListMessage(s, m);
    const int n = s.GetByteSize();
    for (auto _ : state)
    {
        BOOL bOk = ReadListMessage(s, m);
        benchmark::DoNotOptimize(bOk);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * n);
}
BENCHMARK(BM_ListMessageRead);

void BM_ListMessageMemcpy(benchmark::State& state)
{
    GUtMemoryStream s(1024, TRUE);
    ListMessage m;
    WriteListMessage(s, m);
    CopyBench(state, s, s.GetByteSize());
}
BENCHMARK(BM_ListMessageMemcpy);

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
