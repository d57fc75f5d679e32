// Loading a generated table of 50,000 rows in its text and binary forms, each beside its reference in the
// same run: reading the text file's bytes into memory, and reading plus inflating the binary file. The
// 500,000-row forms show that a load grows with its rows (compare the items per second).
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
const int kRows = 50000;
const int kLargeRows = 500000;
const int kColumns = 6;

// Keeps the table code's log lines off the screen while loads are timed.
void Quiet(int, const char*, const char*) {}

// Each row has six cells of mixed kinds. Row 20 reads 20,"Item 20",140,0x14,"a note, with a
// comma",2. The quoted comma makes the text loader respect quotes instead of splitting at each
// comma.
void WriteText(const std::string& sPath, int iRows)
{
    std::ofstream out(sPath, std::ios::binary);
    out << "TABLE: 1\nDIMENSION: 2," << iRows << "," << kColumns << "\nRAWDATA: ";
    for (int r = 0; r < iRows; ++r)
    {
        // The separator goes before each row but the first, so none trails the last. std::dec
        // undoes std::hex, which would otherwise stay set and write the next row's number in
        // hexadecimal.
        out << (r ? ",\n" : "") << r << ",\"Item " << r << "\"," << (r * 7) % 1000 << ",0x" << std::hex << r
            << std::dec << ",\"a note, with a comma\"," << r % 3;
    }
    out << "\n";
}

// The files, made once per run in a fresh temporary folder.
struct TableFiles
{
    // The binary files are saved from the loaded text files, so both forms hold the same cells and
    // their load times can be compared.
    TableFiles()
    {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetFileOutput(FALSE, TRUE);
        // The random suffix keeps two runs at the same time from sharing a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("qm_table_bench_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        sText = (folder / "items.tab").string();
        sBinary = (folder / "items.btb").string();
        sLargeText = (folder / "large.tab").string();
        sLargeBinary = (folder / "large.btb").string();
        WriteText(sText, kRows);
        WriteText(sLargeText, kLargeRows);
        GUtTable table;
        // Save runs only after a successful load. A failure is just printed here; Load then
        // reports it for its own benchmark through its cell count check.
        if (!table.Load(sText.c_str()) || !table.Save(sBinary.c_str(), TRUE))
            std::fprintf(stderr, "table bench: fixture not made\n");
        GUtTable large;
        if (!large.Load(sLargeText.c_str()) || !large.Save(sLargeBinary.c_str(), TRUE))
            std::fprintf(stderr, "table bench: large fixture not made\n");
    }
    // Runs at program exit, as the object is a function static. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    ~TableFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::string sText;
    std::string sBinary;
    std::string sLargeText;
    std::string sLargeBinary;
};

// The first caller pays for making the files; the benchmarks call this before their timed loops
// start.
const TableFiles& Files()
{
    static TableFiles s_Files;
    return s_Files;
}

// Returns an empty vector when the file cannot be opened, which ReadAndInflate catches with its
// size check.
std::vector<char> ReadWhole(const std::string& sPath)
{
    FILE* pFile = std::fopen(sPath.c_str(), "rb");
    std::vector<char> v;
    char buf[65536];
    size_t n;
    while (pFile && (n = std::fread(buf, 1, sizeof buf, pFile)) > 0)
        v.insert(v.end(), buf, buf + n);
    if (pFile)
        std::fclose(pFile);
    return v;
}

// Puts the number together byte by byte, so neither the host's byte order nor the alignment of p
// matters: 10 27 00 00 gives 0x2710, or 10,000. The top byte is widened first because shifting it
// as an int could reach the sign bit.
uint32_t LE32(const char* p)
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}

void ReadIntoMemory(benchmark::State& state, const std::string& sPath)
{
    for (auto _ : state)
    {
        FILE* pFile = std::fopen(sPath.c_str(), "rb");
        std::vector<char> v;
        char buf[65536];
        size_t n;
        while (pFile && (n = std::fread(buf, 1, sizeof buf, pFile)) > 0)
            v.insert(v.end(), buf, buf + n);
        if (pFile)
            std::fclose(pFile);
        benchmark::DoNotOptimize(v.data());
        // The byte total grows with each pass because the size is known only after reading.
        state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(v.size()));
    }
}

// The table is constructed, loaded and destroyed inside the timed loop, so freeing its cells
// counts as well. The check on the cell count, 300,000 for 50,000 rows, keeps a partial load from
// passing as a fast one.
void Load(benchmark::State& state, const std::string& sPath, int iRows = kRows)
{
    for (auto _ : state)
    {
        GUtTable table;
        if (!table.Load(sPath.c_str()) || !table.GetFirstTable() ||
            table.GetFirstTable()->GetCellCount() != iRows * kColumns)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(table.GetFirstTable());
    }
    state.SetItemsProcessed(state.iterations() * iRows);
}

// The binary form's floor: its bytes read and its compressed block (4-byte size, zlib stream, 4-byte
// plain size) inflated.
void ReadAndInflate(benchmark::State& state, const std::string& sPath)
{
    for (auto _ : state)
    {
        std::vector<char> v = ReadWhole(sPath);
        // The two size fields alone take 8 bytes, so anything shorter holds no block.
        if (v.size() < 8)
        {
            state.SkipWithError("no block");
            break;
        }
        const uint32_t uSrc = LE32(v.data());
        // The plain size follows the stream: with 1,000 compressed bytes it starts at offset
        // 1,004.
        const uint32_t uDest = LE32(v.data() + 4 + uSrc);
        std::vector<unsigned char> out(uDest);
        // uncompress reads the room in out from uOut and writes the length it produced back into
        // it.
        uLongf uOut = uDest;
        if (uncompress(out.data(), &uOut, reinterpret_cast<const Bytef*>(v.data() + 4), uSrc) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_TableTextReadIntoMemory(benchmark::State& state)
{
    ReadIntoMemory(state, Files().sText);
}
void BM_TableTextLoad(benchmark::State& state)
{
    Load(state, Files().sText);
}
void BM_TableBinaryReadIntoMemory(benchmark::State& state)
{
    ReadIntoMemory(state, Files().sBinary);
}
void BM_TableBinaryLoad(benchmark::State& state)
{
    Load(state, Files().sBinary);
}
void BM_TableBinaryReadAndInflate(benchmark::State& state)
{
    ReadAndInflate(state, Files().sBinary);
}
void BM_TableTextLoadLarge(benchmark::State& state)
{
    Load(state, Files().sLargeText, kLargeRows);
}
void BM_TableBinaryLoadLarge(benchmark::State& state)
{
    Load(state, Files().sLargeBinary, kLargeRows);
}
} // namespace

// Benchmarks run in the order they are registered, so each form's references are reported next to
// its load.
BENCHMARK(BM_TableTextReadIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableTextLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableBinaryReadIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableBinaryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableBinaryReadAndInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableTextLoadLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableBinaryLoadLarge)->Unit(benchmark::kMillisecond);
