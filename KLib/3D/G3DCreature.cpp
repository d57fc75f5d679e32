/*
 * Tells a creature file's kind from its extension or, for a bare name, by trying to open candidate
 * files. Nothing is read from them.
 */
#include "KLib/3D/G3DCreature.h"

#include "KLib/Utility/GUtFilePath.h"
#include "Platform/PfFile.h"

#include <cstdio>
#include <string>

namespace
{
bool Opens(const GUtString& sBase, const char* pExtension, const char* pMode)
{
    // Only success or failure of the open matters; the stream is closed at once.
    std::string sPath(sBase.c_str(), sBase.Length());
    sPath += pExtension;
    FILE* pFile = Pf::OpenStream(sPath, pMode);
    if (!pFile)
        return false;
    std::fclose(pFile);
    return true;
}
} // namespace

int G3DCreature::ICheckFileType(const char* pFileName, const char* pFolder)
{
    if (!pFileName)
        return G3D_CREATURE_TYPE_UNKNOWN;
    GUtFilePath path{GUtString(pFileName)};
    GUtString sExtension = path.GetExtension().ToUpper();
    if (sExtension == "LSS" || sExtension == "LSK")
        return G3D_CREATURE_TYPE_BONESKIN;
    if (sExtension == "LBC" || sExtension == "KXC")
        return G3D_CREATURE_TYPE_KXCREATURE;
    // An unrecognised extension is final: the disk is not searched for it.
    if (!sExtension.IsEmpty())
        return G3D_CREATURE_TYPE_UNKNOWN;

    GUtString sBase;
    if (pFileName[0] != '.' && pFolder)
    {
        // Folder "data" and name "wolf" give "data\wolf"; a folder already ending in a backslash
        // gets no second one.
        sBase = pFolder;
        if (sBase.IsEmpty() || sBase.GetAt(sBase.Length() - 1) != '\\')
            sBase += '\\';
        sBase += pFileName;
    }
    else
        sBase = pFileName;

    // Tested first, so a bone-skin file wins when both kinds share the name.
    if (Opens(sBase, ".lss", "rb") || Opens(sBase, ".lsk", "r"))
        return G3D_CREATURE_TYPE_BONESKIN;
    if (Opens(sBase, ".lbc", "rb") || Opens(sBase, ".kxc", "r"))
        return G3D_CREATURE_TYPE_KXCREATURE;
    return G3D_CREATURE_TYPE_UNKNOWN;
}
