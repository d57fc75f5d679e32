// The scene files of a space: their scrambled header.
#include "KLib/Exporter/GXpFileHeader.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnSpace.h"

#include <cstring>

namespace
{
const char* const kReadHeaderTitle = "MSnSpace::_ReadHeader() error!";
const BYTE kSceneMajor = 3;
const BYTE kSceneMinor = 3;
const BYTE kOnlyCurrent[1][2] = {{kSceneMajor, kSceneMinor}};
} // namespace

void MSnSpace::_WriteHeader(FILE* pFile, const char* pMagic, const GUtString& sName)
{
    if (pMagic[3] != 0)
    {
        debug_out.DisplayMsg(1, "MSnSpace::_WriteHeader() error!", "magic word format error !");
        GUT_ASSERT(0);
        return;
    }
    GXpWriteFileHeader(pFile, pMagic, kSceneMajor, kSceneMinor, sName.c_str());
}

BOOL MSnSpace::_ReadHeader(FILE* pFile, const char* pMagic, const GUtString& sName, int iNumVersion,
                           const BYTE (*pVersions)[2], BYTE* pVersionOut, BYTE* pReservedOut)
{
    if (pMagic[3] != 0)
    {
        debug_out.DisplayMsg(1, kReadHeaderTitle, "check magic word format error !");
        return FALSE;
    }
    if (!pVersions || iNumVersion <= 0)
    {
        pVersions = kOnlyCurrent;
        iNumVersion = 1;
    }
    GXpFileHeader header;
    // A file that ends inside its header is not a scene file of any kind.
    if (!GXpReadFileHeader(pFile, header) || std::memcmp(header.magic, pMagic, 4) != 0)
    {
        debug_out.DisplayMsg(1, kReadHeaderTitle, "%s file format error !", pMagic);
        return FALSE;
    }
    BOOL bVersion = FALSE;
    for (int i = 0; i < iNumVersion && !bVersion; ++i)
        bVersion = header.version[0] == pVersions[i][0] && header.version[1] == pVersions[i][1];
    if (!bVersion)
    {
        debug_out.DisplayMsg(1, kReadHeaderTitle, "%s file version error !(sys:%d.%d)(file:%d.%d-%s)", pMagic,
                             pVersions[0][0], pVersions[0][1], header.version[0], header.version[1],
                             sName.c_str());
        return FALSE;
    }
    // The whole expected name counts, so a name past 21 characters never matches its cut copy.
    if (GUtString(header.name).ToUpper() != sName.ToUpper())
    {
        debug_out.DisplayMsg(1, kReadHeaderTitle, "%s file name error !", pMagic);
        return FALSE;
    }
    if (pVersionOut)
    {
        pVersionOut[0] = header.version[0];
        pVersionOut[1] = header.version[1];
    }
    if (pReservedOut)
        std::memcpy(pReservedOut, header.reserved, sizeof(header.reserved));
    return TRUE;
}
