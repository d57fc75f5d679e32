#pragma once
// Code-page converter tables for the UI's Big5/GB converter: ".btb" byte-pair maps written from the table
// format, everything "??" except the given pairs. Big5 A4A4 A4E5 is GB D6D0 CEC4.
#include "KLib/Utility/GUtString.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <string>
#include <utility>
#include <vector>

namespace qmtest
{
inline std::string CodePageMapFile(const std::vector<std::pair<std::string, std::string>>& vPairs)
{
    std::vector<std::string> vCells(131072, "63");
    for (const auto& p : vPairs)
    {
        const int iOffset =
            2 * (static_cast<unsigned char>(p.first[0]) * 256 + static_cast<unsigned char>(p.first[1]));
        vCells[iOffset] = std::to_string(static_cast<unsigned char>(p.second[0]));
        vCells[iOffset + 1] = std::to_string(static_cast<unsigned char>(p.second[1]));
    }
    return CompressedBlock(BtbContent().Int(1).Table(1, {131072}, vCells).Bytes());
}

// "cbig52gb" and "cgb2big5" in a folder of their own.
struct ConverterFiles
{
    ConverterFiles()
    {
        folder.Write("cbig52gb.btb", CodePageMapFile({{"\xA4\xA4", "\xD6\xD0"}, {"\xA4\xE5", "\xCE\xC4"}}));
        folder.Write("cgb2big5.btb", CodePageMapFile({{"\xD6\xD0", "\xA4\xA4"}, {"\xCE\xC4", "\xA4\xE5"}}));
    }
    GUtString Path(const char* p) const { return GUtString((folder / p).c_str()); }
    TempFolder folder;
};
} // namespace qmtest
