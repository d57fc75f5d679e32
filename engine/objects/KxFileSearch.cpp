#include "engine/objects/KxFileSearch.h"

#include "engine/world/iLSyOmniFile.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"

#include <cstring>
#include <vector>

namespace
{
// The packed-file searches lower-case the caller's name and extension in place; loaders rely on the
// lower-cased name afterwards.
constexpr bool kLowerCaseCallerStrings = true;

const char* const kExtensionCodes[] = {"bmp", "jpg", "tga", "kxi", "kx3", "lb3", "kxc",
                                       "lbc", "kxp", "lsk", "lss", "lmt", "lxx"};

bool IsEmpty(const char* p)
{
    return !p || !*p;
}

char ToUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void ToLowerInPlace(char* p)
{
    if (!p)
        return;
    for (; *p; ++p)
        if (*p >= 'A' && *p <= 'Z')
            *p = static_cast<char>(*p - 'A' + 'a');
}

bool IsListExtension(const char* pExt)
{
    return KxCompareName(pExt, "lst", 1) || KxCompareName(pExt, "lsi", 1);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One candidate extension against one place. With "lst" or "lsi" the list file named without the two
// last digits is tested and the path reported keeps them; a name without such digits fails untried.
template <class Test>
bool TryCandidate(std::string& sOut, const char* pFolder, const char* pName, const char* pExt, Test test)
{
    if (IsListExtension(pExt))
    {
        size_t uLen = std::strlen(pName);
        if (uLen <= 2 || !IsDigit(pName[uLen - 1]) || !IsDigit(pName[uLen - 2]))
            return false;
        std::string sShort(pName, uLen - 2);
        KxMakePath(sOut, pFolder, sShort.c_str(), pExt);
        if (!test(sOut))
            return false;
        KxMakePath(sOut, pFolder, pName, pExt);
        return true;
    }
    KxMakePath(sOut, pFolder, pName, pExt);
    return test(sOut);
}

// The packed-file search over one pair of archives; Holds(archive, path) is the test in one archive.
template <class Archive, class Holds>
Archive* FindInArchives(std::string& sOutPath, const char* pFolder, char* pName, char* pExt, Archive* pFirst,
                        Archive* pSecond, const char* pExt1, const char* pExt2, const char* pExt3,
                        Holds holds)
{
    if (!pName)
        return nullptr;
    if (kLowerCaseCallerStrings)
    {
        ToLowerInPlace(pName);
        ToLowerInPlace(pExt);
    }
    const char* pUseFolder = IsEmpty(pFolder) ? nullptr : pFolder;
    Archive* archives[2] = {pFirst, pSecond};
    if (!IsEmpty(pExt))
    {
        KxMakePath(sOutPath, pUseFolder, pName, pExt);
        for (Archive* pArchive : archives)
            if (pArchive && holds(pArchive, sOutPath))
                return pArchive;
        return nullptr;
    }
    const char* candidates[3] = {pExt1, pExt2, pExt3};
    for (Archive* pArchive : archives)
    {
        if (!pArchive)
            continue;
        for (const char* pCandidate : candidates)
        {
            if (IsEmpty(pCandidate))
                continue;
            auto test = [&](const std::string& sPath) { return holds(pArchive, sPath); };
            if (TryCandidate(sOutPath, pUseFolder, pName, pCandidate, test))
                return pArchive;
        }
    }
    return nullptr;
}

// Appends one character of a logical line; tab is a blank, and in memory a carriage return too.
void StoreChar(std::string& sLine, int c, bool bCarriageReturnToBlank)
{
    if (c == '\t' || (bCarriageReturnToBlank && c == '\r'))
        c = ' ';
    sLine.push_back(static_cast<char>(c));
}
} // namespace

void KxMakePath(std::string& sOut, const char* pFolder, const char* pName, const char* pExt)
{
    sOut.clear();
    if (!IsEmpty(pFolder))
    {
        sOut = pFolder;
        sOut += '\\';
    }
    sOut += pName ? pName : "";
    sOut += '.';
    sOut += pExt ? pExt : "";
}

int KxSplitPath(const char* pPath, std::string* pFolder, std::string* pName, std::string* pExt)
{
    if (!pPath || (!pFolder && !pName && !pExt))
        return KX_EXT_NONE;
    const char* pSlash = std::strrchr(pPath, '\\');
    const char* pStart = pSlash ? pSlash + 1 : pPath;
    if (pFolder)
        pFolder->assign(pPath, pSlash ? static_cast<size_t>(pSlash - pPath) : 0);
    const char* pDot = std::strchr(pStart, '.');
    if (pName)
        pName->assign(pStart, pDot ? static_cast<size_t>(pDot - pStart) : std::strlen(pStart));
    if (!pExt)
        return KX_EXT_NONE;
    pExt->assign(pDot ? pDot + 1 : "");
    for (size_t i = 0; i < sizeof(kExtensionCodes) / sizeof(kExtensionCodes[0]); ++i)
        if (KxCompareName(pExt->c_str(), kExtensionCodes[i], 1))
            return static_cast<int>(i) + KX_EXT_BMP;
    return KX_EXT_NONE;
}

int KxCompareName(const char* a, const char* b, int iIgnoreCase)
{
    if (!a || !b)
        return 0;
    if (!iIgnoreCase)
        return std::strcmp(a, b) == 0 ? 1 : 0;
    for (; *a && *b; ++a, ++b)
        if (ToUpper(*a) != ToUpper(*b))
            return 0;
    return *a == *b ? 1 : 0;
}

iLSyOmniFile* KxFindFileInOmniFiles(std::string& sOutPath, const char* pFolder, char* pName, char* pExt,
                                    iLSyOmniFile* pFirst, iLSyOmniFile* pSecond, const char* pExt1,
                                    const char* pExt2, const char* pExt3)
{
    return FindInArchives(sOutPath, pFolder, pName, pExt, pFirst, pSecond, pExt1, pExt2, pExt3,
                          [](iLSyOmniFile* p, const std::string& s) { return p->OpenFile(s.c_str()) != 0; });
}

iLSyBatchOmniFile* KxFindFileInBatchOmniFiles(std::string& sOutPath, const char* pFolder, char* pName,
                                              char* pExt, iLSyBatchOmniFile* pFirst,
                                              iLSyBatchOmniFile* pSecond, const char* pExt1,
                                              const char* pExt2, const char* pExt3)
{
    return FindInArchives(sOutPath, pFolder, pName, pExt, pFirst, pSecond, pExt1, pExt2, pExt3,
                          [](iLSyBatchOmniFile* p, const std::string& s)
                          { return p->HasFile(s.c_str()) != 0; });
}

int KxFindFile(std::string& sOut, const char* pFolder, const char* pName, const char* pExt,
               const char* pFolderA, const char* pFolderB, const char* pExt1, const char* pExt2,
               const char* pExt3)
{
    sOut.clear();
    if (IsEmpty(pName))
        return 0;
    if (!Pf::IsNameInsideFolder(pName))
    {
        debug_out.DisplayMsg(1, "ERROR", "KxFindFile() refused the name %s", pName);
        return 0;
    }
    std::vector<const char*> folders;
    if (!IsEmpty(pFolder))
        folders.push_back(pFolder);
    else
    {
        folders.push_back(pFolderA);
        folders.push_back(pFolderB);
    }
    auto exists = [](const std::string& sPath) { return KxFileExists(sPath.c_str()) != 0; };
    if (!IsEmpty(pExt))
    {
        for (const char* pPlace : folders)
        {
            KxMakePath(sOut, pPlace, pName, pExt);
            if (exists(sOut))
                return 1;
        }
        return 0;
    }
    const char* candidates[3] = {pExt1, pExt2, pExt3};
    for (const char* pCandidate : candidates)
    {
        if (IsEmpty(pCandidate))
            continue;
        for (const char* pPlace : folders)
            if (TryCandidate(sOut, pPlace, pName, pCandidate, exists))
                return 1;
    }
    return 0;
}

int KxFileExists(const char* pPath)
{
    if (IsEmpty(pPath))
        return 0;
    std::vector<Pf::FolderEntry> entries;
    return Pf::FindEntries(pPath, entries) ? 1 : 0;
}

int KxReadLine(FILE* pFile, std::string& sLine)
{
    sLine.clear();
    if (!pFile)
        return -1;
    bool bPending = false;
    int c;
    while ((c = std::fgetc(pFile)) != EOF)
    {
        if (c == '\n')
        {
            if (!bPending)
                return static_cast<int>(sLine.size());
            bPending = false;
            continue;
        }
        if (c == '\\')
        {
            bPending = true;
            continue;
        }
        StoreChar(sLine, c, false);
    }
    return sLine.empty() ? -1 : static_cast<int>(sLine.size());
}

int KxReadLineFromMemory(const unsigned char* pSrc, int iLen, std::string& sLine, int* pConsumed)
{
    sLine.clear();
    bool bPending = false;
    bool bLastNewline = false;
    int i = 0;
    for (; pSrc && i < iLen; ++i)
    {
        int c = pSrc[i];
        bLastNewline = c == '\n';
        if (c == '\n')
        {
            if (!bPending)
            {
                if (pConsumed)
                    *pConsumed = i + 1;
                return static_cast<int>(sLine.size());
            }
            bPending = false;
            continue;
        }
        if (c == '\\')
        {
            bPending = true;
            continue;
        }
        StoreChar(sLine, c, true);
    }
    if (pConsumed)
        *pConsumed = i;
    if (!sLine.empty())
        return static_cast<int>(sLine.size());
    return bLastNewline ? 0 : -1;
}

void KxTrimString(std::string& s)
{
    for (char& c : s)
        if (c == '\t')
            c = ' ';
    size_t uFirst = s.find_first_not_of(' ');
    if (uFirst == std::string::npos)
    {
        s.clear();
        return;
    }
    size_t uLast = s.find_last_not_of(' ');
    s = s.substr(uFirst, uLast - uFirst + 1);
}

void KxTrimString(char* s)
{
    if (!s)
        return;
    std::string sWork(s);
    KxTrimString(sWork);
    // Never longer than the original, so it fits where it came from.
    std::memcpy(s, sWork.c_str(), sWork.size() + 1);
}
