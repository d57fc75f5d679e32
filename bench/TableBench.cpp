// Loading a generated table of 50,000 rows in its text and binary forms, each beside reading the same
// file's bytes into memory.
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{
const int kRows = 50000;
const int kColumns = 6;

void Quiet(int, const char*, const char*) {}

// The two files, made once per run in a fresh temporary folder.
struct TableFiles
{
    TableFiles()
    {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetFileOutput(FALSE, TRUE);
        folder = std::filesystem::temp_directory_path() /
                 ("qm_table_bench_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        sText = (folder / "items.tab").string();
        sBinary = (folder / "items.btb").string();
        std::ofstream out(sText, std::ios::binary);
        out << "TABLE: 1\nDIMENSION: 2," << kRows << "," << kColumns << "\nRAWDATA: ";
        for (int r = 0; r < kRows; ++r)
        {
            out << (r ? ",\n" : "") << r << ",\"Item " << r << "\"," << (r * 7) % 1000 << ",0x" << std::hex << r
                << std::dec << ",\"a note, with a comma\"," << r % 3;
        }
        out << "\n";
        out.close();
        GUtTable table;
        if (!table.Load(sText.c_str()) || !table.Save(sBinary.c_str(), TRUE))
            std::fprintf(stderr, "table bench: fixture not made\n");
    }
    ~TableFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::string sText;
    std::string sBinary;
};

const TableFiles& Files()
{
    static TableFiles s_Files;
    return s_Files;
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
        state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(v.size()));
    }
}

void Load(benchmark::State& state, const std::string& sPath)
{
    for (auto _ : state)
    {
        GUtTable table;
        if (!table.Load(sPath.c_str()) || !table.GetFirstTable() ||
            table.GetFirstTable()->GetCellCount() != kRows * kColumns)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(table.GetFirstTable());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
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
} // namespace

BENCHMARK(BM_TableTextReadIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableTextLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableBinaryReadIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableBinaryLoad)->Unit(benchmark::kMillisecond);
