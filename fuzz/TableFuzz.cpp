// Arbitrary bytes as a data table file. The first byte picks the form: 0 the text reader, 1 the binary
// reader over the bytes as they are on disk, 2 the binary reader over the bytes as the uncompressed
// content (the harness frames and compresses them, so the table parser itself is reached). Nothing may
// crash, read outside the input or allocate without bound.
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
void Quiet(int, const char*, const char*) {}

void PutInt(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string Framed(const uint8_t* pData, size_t uSize)
{
    uLongf uPacked = compressBound(static_cast<uLong>(uSize));
    std::string sPacked(uPacked, '\0');
    if (compress2(reinterpret_cast<Bytef*>(sPacked.data()), &uPacked, pData, static_cast<uLong>(uSize), 1) != Z_OK)
        return std::string();
    sPacked.resize(uPacked);
    std::string s;
    PutInt(s, static_cast<uint32_t>(uPacked));
    s += sPacked;
    PutInt(s, static_cast<uint32_t>(uSize));
    return s;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const bool s_bQuiet = [] {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        return true;
    }();
    (void)s_bQuiet;
    if (uSize < 1 || uSize > 100000)
        return 0;
    const int iForm = pData[0] % 3;
    std::string sFile = iForm == 2 ? Framed(pData + 1, uSize - 1)
                                   : std::string(reinterpret_cast<const char*>(pData + 1), uSize - 1);
    FILE* pFile = std::tmpfile();
    if (!pFile)
        return 0;
    std::fwrite(sFile.data(), 1, sFile.size(), pFile);
    std::rewind(pFile);
    GUtTable table;
    if (iForm == 0)
        table._ReadText(pFile);
    else
        table._ReadBinary(pFile);
    std::fclose(pFile);
    for (const GUtTableListData* p = table.GetFirstTable(); p; p = table.GetNextTable())
        for (int k = 0; k < p->GetCellCount(); ++k)
            (void)p->GetCell(k)->Length();
    return 0;
}
