#pragma once
// Fixture writers for data table files (".tab" text, ".btb" compressed binary).
// The binary writer frames zlib blocks itself, so tests pin the layout independently of the readers.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GUtTableListData;

namespace qmtest
{
// The uncompressed content of a ".btb" file, built item by item: little-endian 4-byte integers and
// length-prefixed strings.
class BtbContent
{
public:
    BtbContent& Int(int32_t iValue);
    BtbContent& Str(const std::string& s);
    // A whole table: id, dimension count and sizes, then the cells.
    BtbContent& Table(int32_t iID, const std::vector<int32_t>& vSizes, const std::vector<std::string>& vCells);
    const std::string& Bytes() const { return m_sBytes; }

private:
    std::string m_sBytes;
};

// One compressed block: 4-byte compressed size, the zlib stream, 4-byte uncompressed size.
std::string CompressedBlock(const std::string& sContent);

// The content of the first compressed block of a file's bytes; false when the framing or zlib fails.
bool UncompressFirstBlock(const std::string& sFile, std::string& sContent);

// Text of one table as people write it: "TABLE: id", "DIMENSION: n,sizes", "RAWDATA: cells" with every
// cell quoted.
std::string TabTable(int iID, const std::vector<int>& vSizes, const std::vector<std::string>& vCells);

// A rows x columns table of generated cells "r<row>c<col>", first column the row number.
std::vector<std::string> GeneratedCells(int iRows, int iColumns);
// A table in memory with the given id, sizes and cells (cells past the list stay empty).
GUtTableListData* MakeTable(int iID, const std::vector<int>& vSizes, const std::vector<std::string>& vCells);

// Text of a configuration file: one "LABEL = value;" line per pair, the value written as given (quote it
// in the pair when the test needs quotes).
std::string ConfigText(const std::vector<std::pair<std::string, std::string>>& vLines);
// Writes an enciphered configuration file under the default configuration key, one value per label (given
// without quotes). Content: every piece a little-endian 4-byte length and its bytes: label, " = ", then
// "\"", value, "\"", ";\n"; the whole XOR the key repeated.
bool WriteEncipheredConfig(const std::string& sPath, const std::vector<std::pair<std::string, std::string>>& vLines);
} // namespace qmtest
