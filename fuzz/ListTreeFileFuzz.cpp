// Arbitrary bytes as a list file, a list buffer or a partition-tree file; the first byte picks which.
// Nothing may read outside the input, recurse without bound or keep what a refused read made.
#include "KLib/Utility/GUtBTree.h"
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace
{
// A head byte picks the kind; the body is a 4-byte value.
class FuzzItem : public GUtListData
{
public:
    void Read(FILE* pFile) override { (void)!std::fread(m_ab, 1, 4, pFile); }
    int ReadFromBuffer(const BYTE* p, int iSize) override
    {
        if (iSize < 4)
            return -1;
        for (int i = 0; i < 4; ++i)
            m_ab[i] = p[i];
        return 4;
    }
    BYTE m_ab[4] = {};
};

class FuzzElement : public GUtBTreeElement
{
public:
    void Read(FILE* pFile) override { (void)!std::fread(m_ab, 1, 4, pFile); }
    BYTE m_ab[4] = {};
};

GUtListData* FileFactory(FILE* pFile)
{
    int c = std::fgetc(pFile);
    return c == 'V' ? new FuzzItem : nullptr;
}

GUtListData* BufferFactory(const BYTE* p, int iSize, int& riUsed)
{
    riUsed = iSize > 0 ? 1 : 0;
    return iSize > 0 && p[0] == 'V' ? new FuzzItem : nullptr;
}

GUtBTreeElement* TreeFactory(FILE* pFile)
{
    int c = std::fgetc(pFile);
    return c == 'E' ? new FuzzElement : nullptr;
}

FILE* FileWith(const uint8_t* pData, size_t nSize)
{
    FILE* pFile = std::tmpfile();
    if (pFile && nSize)
        std::fwrite(pData, 1, nSize, pFile);
    if (pFile)
        std::rewind(pFile);
    return pFile;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static bool s_bQuiet = [] {
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        debug_out.SetDisplayCallback([](int, const char*, const char*) {});
        return true;
    }();
    (void)s_bQuiet;
    if (nSize < 1)
        return 0;
    const uint8_t uPick = pData[0] % 3;
    ++pData;
    --nSize;
    if (uPick == 1)
    {
        GUtLList list;
        list.ReadFromBuffer(BufferFactory, pData, static_cast<int>(nSize));
        return 0;
    }
    FILE* pFile = FileWith(pData, nSize);
    if (!pFile)
        return 0;
    if (uPick == 0)
    {
        GUtLList list;
        list.Read(FileFactory, pFile);
    }
    else
    {
        GUtBTree tree;
        tree.Read(TreeFactory, pFile);
    }
    std::fclose(pFile);
    return 0;
}
