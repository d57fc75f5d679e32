/*
 * Writes and checks the fixed header in front of exported files, so that a loader can turn away a
 * wrong or renamed file before it parses the body. On writing, the plain header is filled in,
 * scrambled in memory and put out field by field; reading runs the same path backwards and leaves
 * plain fields for the checks. CutName shapes both the stored and the expected name, so the two
 * compare under the same length limit.
 */
#include "KLib/Exporter/GXpFileHeader.h"

#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"

#include <cstring>

namespace
{
const char kXoMagic[4] = {'X', 'O', 0, 0};
const BYTE kXoMajor = 1;
const BYTE kXoMinor = 1;
const char* const kReadXoTitle = "GXpSceneLoader::ReadXoHeader() error!";

// A null name gives an all-zero field. strncpy leaves no NUL after a source of 22 characters or
// more, hence the forced one in the last byte.
void CutName(char* pOut, const char* pName)
{
    std::memset(pOut, 0, kGXpHeaderNameSize);
    if (pName)
        std::strncpy(pOut, pName, kGXpHeaderNameSize);
    pOut[kGXpHeaderNameSize - 1] = 0;
}
} // namespace

void GXpScrambleField(BYTE* pField, int iSize, BYTE btBase, BYTE btStep)
{
    // The sum is formed as int and cut to a byte, so it wraps in long fields. With base 0x5A and
    // step 0x1D, 'X' (0x58) at index 0 is stored as 0x02, and 'O' (0x4F) at index 1, under 0x77,
    // as 0x38.
    for (int i = 0; i < iSize; ++i)
        pField[i] ^= static_cast<BYTE>(btBase + btStep * i);
}

void GXpScrambleHeader(GXpFileHeader& header)
{
    GXpScrambleField(reinterpret_cast<BYTE*>(header.magic), 4, kGXpHeaderBaseA, kGXpHeaderStep1);
    GXpScrambleField(header.version, 2, kGXpHeaderBaseA, kGXpHeaderStep2);
    GXpScrambleField(reinterpret_cast<BYTE*>(header.name), kGXpHeaderNameSize, kGXpHeaderBaseA,
                     kGXpHeaderStep1);
    GXpScrambleField(header.reserved, 32, kGXpHeaderBaseB, kGXpHeaderStep2);
}

void GXpWriteFileHeader(FILE* pFile, const char* pMagic, BYTE btMajor, BYTE btMinor, const char* pName)
{
    GXpFileHeader header;
    std::memcpy(header.magic, pMagic, 4);
    header.version[0] = btMajor;
    header.version[1] = btMinor;
    CutName(header.name, pName);
    std::memset(header.reserved, 0, sizeof(header.reserved));
    GXpScrambleHeader(header);
    std::fwrite(header.magic, 1, 4, pFile);
    std::fwrite(header.version, 1, 2, pFile);
    std::fwrite(header.name, 1, kGXpHeaderNameSize, pFile);
    std::fwrite(header.reserved, 1, 32, pFile);
}

BOOL GXpReadFileHeader(FILE* pFile, GXpFileHeader& header)
{
    std::memset(&header, 0, sizeof(header));
    size_t uRead = 0;
    if (pFile)
    {
        uRead += std::fread(header.magic, 1, 4, pFile);
        uRead += std::fread(header.version, 1, 2, pFile);
        uRead += std::fread(header.name, 1, kGXpHeaderNameSize, pFile);
        uRead += std::fread(header.reserved, 1, 32, pFile);
    }
    if (uRead != static_cast<size_t>(kGXpHeaderSize))
    {
        // Bytes read so far are still scrambled; clearing them keeps callers from seeing half a
        // header. A null pFile ends here too, with uRead at 0.
        std::memset(&header, 0, sizeof(header));
        return FALSE;
    }
    GXpScrambleHeader(header);
    header.name[kGXpHeaderNameSize - 1] = 0;
    return TRUE;
}

BOOL GXpFileHeaderNameMatches(const GXpFileHeader& header, const GUtString& sExpected)
{
    // Names longer than 21 characters are stored cut; the expected one is cut the same way.
    char acExpected[kGXpHeaderNameSize];
    CutName(acExpected, sExpected.c_str());
    return GUtString(header.name).ToUpper() == GUtString(acExpected).ToUpper();
}

void GXpSceneLoader::WriteXoHeader(FILE* pFile, const GUtString& sPath)
{
    GUtFilePath path(sPath);
    GXpWriteFileHeader(pFile, kXoMagic, kXoMajor, kXoMinor, path.GetName().c_str());
}

BOOL GXpSceneLoader::ReadXoHeader(FILE* pFile, const GUtString& sPath)
{
    GXpFileHeader header;
    // A header cut short is a file of another kind.
    if (!GXpReadFileHeader(pFile, header) || std::memcmp(header.magic, kXoMagic, 4) != 0)
    {
        debug_out.DisplayMsg(1, kReadXoTitle, "Xo file format error !");
        return FALSE;
    }
    if (header.version[0] != kXoMajor || header.version[1] != kXoMinor)
    {
        debug_out.DisplayMsg(1, kReadXoTitle, "Xo file version error !");
        return FALSE;
    }
    // The stored name ties the file to its path: a file renamed after writing fails here unless
    // the new name differs only in case or beyond character 21.
    GUtFilePath path(sPath);
    if (!GXpFileHeaderNameMatches(header, path.GetName()))
    {
        debug_out.DisplayMsg(1, kReadXoTitle, "Xo file name error !");
        return FALSE;
    }
    return TRUE;
}
