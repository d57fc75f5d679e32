// Arbitrary bytes as a stored file: read as compressed GUtFile content, as a key-scrambled file and as a
// zlib memory block. Every size field is untrusted: nothing may read past the input, allocate what the
// input does not hold, or hand back more bytes than were asked for.
#include "KLib/Utility/GUtCompress.h"
#include "KLib/Utility/GUtCryptFile.h"
#include "KLib/Utility/GUtFile.h"
#include "KLib/Utility/GUtLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace
{
void Quiet(int, const char*, const char*)
{
}

FILE* StreamOf(const uint8_t* pData, size_t uSize)
{
    FILE* pFile = std::tmpfile();
    if (!pFile)
        return nullptr;
    std::fwrite(pData, 1, uSize, pFile);
    std::rewind(pFile);
    return pFile;
}

// Reads values until the file refuses; each string must fit what the input holds.
void ReadValues(GUtFile& file, size_t uInput)
{
    for (int i = 0; i < 64; ++i)
    {
        GUtString s;
        file >> s;
        if (static_cast<size_t>(s.Length()) > uInput)
            __builtin_trap();
        int iValue = 0;
        file >> iValue;
        if (s.IsEmpty() && file.IsEOF())
            break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    debug_out.SetDisplayCallback(Quiet);
    debug_out.SetErrorFileOutput(FALSE);
    if (FILE* pFile = StreamOf(pData, uSize))
    {
        GUtFile file(pFile, GUtFile::MODE_READ | GUtFile::MODE_BINARY | GUtFile::MODE_COMPRESS, TRUE);
        // Inflated content can be larger than the input; the string bound is the zlib ratio then.
        ReadValues(file, uSize * 1032 + 64);
    }
    if (FILE* pFile = StreamOf(pData, uSize))
    {
        GUtCryptFile file("fuzz\nkey", pFile, GUtFile::MODE_READ, TRUE);
        ReadValues(file, uSize);
    }
    BYTE out[4096];
    DWORD uOut = sizeof(out);
    if (GUtCompress::UnCompress(out, &uOut, pData, static_cast<DWORD>(uSize)) && uOut > sizeof(out))
        __builtin_trap();
    return 0;
}
