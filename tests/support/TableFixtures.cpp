/*
 * Builds data table and configuration content for tests, as byte strings, in-memory tables or a
 * file on disk. Binary content is gathered piece by piece in a BtbContent, whose calls chain and
 * append in call order; its bytes can then be framed by CompressedBlock, and UncompressFirstBlock
 * undoes that framing. The enciphered configuration writer reuses the same length-prefixed strings
 * but XORs them instead of compressing them.
 */
#include "TableFixtures.h"

#include <zlib.h>

#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qmtest
{
namespace
{
// Shifting byte by byte fixes the order whatever the host's own: 0x0102 becomes 02 01 00 00.
void AppendInt(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
} // namespace

BtbContent& BtbContent::Int(int32_t iValue)
{
    AppendInt(m_sBytes, static_cast<uint32_t>(iValue));
    return *this;
}

BtbContent& BtbContent::Str(const std::string& s)
{
    AppendInt(m_sBytes, static_cast<uint32_t>(s.size()));
    m_sBytes += s;
    return *this;
}

// The cell count is neither written nor checked against the sizes, so a test can also lay out a
// table whose cells don't match its dimensions.
BtbContent& BtbContent::Table(int32_t iID, const std::vector<int32_t>& vSizes, const std::vector<std::string>& vCells)
{
    Int(iID).Int(static_cast<int32_t>(vSizes.size()));
    for (int32_t iSize : vSizes)
        Int(iSize);
    for (const std::string& s : vCells)
        Str(s);
    return *this;
}

std::string CompressedBlock(const std::string& sContent)
{
    // uSize goes in as the buffer's capacity and comes back as the stream's real length, hence the
    // resize before the size is written.
    uLongf uSize = compressBound(static_cast<uLong>(sContent.size()));
    std::string sPacked(uSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(sPacked.data()), &uSize, reinterpret_cast<const Bytef*>(sContent.data()),
                  static_cast<uLong>(sContent.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("compress2 failed");
    sPacked.resize(uSize);
    std::string s;
    AppendInt(s, static_cast<uint32_t>(uSize));
    s += sPacked;
    AppendInt(s, static_cast<uint32_t>(sContent.size()));
    return s;
}

bool UncompressFirstBlock(const std::string& sFile, std::string& sContent)
{
    auto ReadInt = [&](size_t uAt) {
        uint32_t v = 0;
        // The cast through unsigned char keeps bytes of 0x80 and above from sign-extending into
        // the higher bits.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(sFile[uAt + i])) << (8 * i);
        return v;
    };
    if (sFile.size() < 8)
        return false;
    const uint32_t uPacked = ReadInt(0);
    // The 8 covers both size fields, and the 64-bit sum can't wrap for a huge stored size. With 20
    // packed bytes the file needs at least 28, and the plain size sits at offset 24.
    if (sFile.size() < 8ull + uPacked)
        return false;
    const uint32_t uPlain = ReadInt(4 + uPacked);
    sContent.assign(uPlain, '\0');
    uLongf uOut = uPlain;
    if (uncompress(reinterpret_cast<Bytef*>(sContent.data()), &uOut,
                   reinterpret_cast<const Bytef*>(sFile.data() + 4), uPacked) != Z_OK)
        return false;
    // A stream that unpacks to less than the stated size still gives Z_OK, so the lengths are
    // compared too.
    return uOut == uPlain;
}

std::string TabTable(int iID, const std::vector<int>& vSizes, const std::vector<std::string>& vCells)
{
    std::ostringstream s;
    s << "TABLE: " << iID << "\nDIMENSION: " << vSizes.size();
    for (int iSize : vSizes)
        s << "," << iSize;
    s << "\nRAWDATA: ";
    const int iColumns = vSizes.empty() ? 1 : vSizes.back();
    for (size_t i = 0; i < vCells.size(); ++i)
    {
        if (i > 0)
            s << ",";
        // A row break follows the comma: sizes {2,2} give "a","b", then "c","d" on the next line.
        // Testing iColumns first avoids a modulo by zero.
        if (i > 0 && iColumns > 0 && i % iColumns == 0)
            s << "\n";
        s << '"' << vCells[i] << '"';
    }
    s << "\n\n";
    return s.str();
}

std::vector<std::string> GeneratedCells(int iRows, int iColumns)
{
    std::vector<std::string> v;
    v.reserve(static_cast<size_t>(iRows) * iColumns);
    for (int r = 0; r < iRows; ++r)
        for (int c = 0; c < iColumns; ++c)
            v.push_back(c == 0 ? std::to_string(r) : "r" + std::to_string(r) + "c" + std::to_string(c));
    return v;
}
// The caller owns the returned table. Cells beyond the table's size are ignored, and a cell's text
// ends at its first NUL.
GUtTableListData* MakeTable(int iID, const std::vector<int>& vSizes, const std::vector<std::string>& vCells)
{
    GUtTableListData* pTable = new GUtTableListData;
    if (!pTable->_Create(iID, static_cast<int>(vSizes.size()), vSizes.data()))
        throw std::runtime_error("bad table sizes");
    for (size_t k = 0; k < vCells.size() && static_cast<int>(k) < pTable->GetCellCount(); ++k)
        *pTable->GetCell(static_cast<int>(k)) = GUtString(vCells[k].c_str());
    return pTable;
}

std::string ConfigText(const std::vector<std::pair<std::string, std::string>>& vLines)
{
    std::string s;
    for (const auto& line : vLines)
        s += line.first + " = " + line.second + ";\n";
    return s;
}

bool WriteEncipheredConfig(const std::string& sPath, const std::vector<std::pair<std::string, std::string>>& vLines)
{
    const std::string sKey = GUtConfiguration::GetDefaultKey().c_str();
    // An empty key would make the modulo below divide by zero.
    if (sKey.empty())
        return false;
    BtbContent content;
    for (const auto& line : vLines)
        content.Str(line.first).Str(" = ").Str("\"").Str(line.second).Str("\"").Str(";\n");
    std::string sBytes = content.Bytes();
    // The key position runs on across the whole content, length prefixes included, and doesn't
    // restart at each piece.
    for (size_t i = 0; i < sBytes.size(); ++i)
        sBytes[i] = static_cast<char>(sBytes[i] ^ sKey[i % sKey.size()]);
    std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
    out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
    return static_cast<bool>(out);
}
} // namespace qmtest
