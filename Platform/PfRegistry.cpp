/*
 * Looks up single named values in a text file of bracketed keys and name=value lines.
 * ReadRegistryValue finds the path, loads the whole file and passes the text to FindRegistryValue,
 * which walks it line by line up to the first usable match. Nothing is cached, so each read sees
 * the file as it is then. A file that cannot be opened or read, or is too large, answers NoKey,
 * just like a missing key.
 */
#include "Platform/PfRegistry.h"

#include "Platform/PfSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
const std::streamoff kMaxStoreSize = 1 << 20;

// Strips spaces and tabs only; a carriage return has to be removed beforehand.
std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Ignores case for the letters A to Z alone, whatever the locale; other bytes must be equal.
bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb)
            return false;
    }
    return true;
}

// Takes decimal or 0x digits without a sign, and leaves uOut untouched on failure. "0x10" gives
// 16; a bare "0x" is read as decimal and fails at the x.
bool ParseDword(const std::string& s, uint32_t& uOut)
{
    if (s.empty())
        return false;
    int iBase = 10;
    size_t i = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    {
        iBase = 16;
        i = 2;
    }
    uint64_t v = 0;
    for (; i < s.size(); ++i)
    {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (iBase == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (iBase == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * iBase + d;
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is;
        // 4294967296 is refused.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    uOut = static_cast<uint32_t>(v);
    return true;
}
} // namespace

namespace Pf
{
std::string GetRegistryPath()
{
    std::string sDefault;
    const char* pConfig = std::getenv("XDG_CONFIG_HOME");
    const char* pHome = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is passed over in favour of HOME.
    if (pConfig && *pConfig == '/')
        sDefault = std::string(pConfig) + "/qm/registry.txt";
    else if (pHome && *pHome)
        sDefault = std::string(pHome) + "/.config/qm/registry.txt";
    else
        sDefault = "registry.txt";
    return GetSetting("REGISTRY", sDefault);
}

RegistryResult ReadRegistryValue(const std::string& sSubKey, const std::string& sValueName,
                                 RegistryValue& out)
{
    out = RegistryValue();
    std::ifstream file(GetRegistryPath(), std::ios::binary);
    if (!file)
        return RegistryResult::NoKey;
    file.seekg(0, std::ios::end);
    std::streamoff iSize = file.tellg();
    // tellg answers -1 on failure, which must be caught before the size is used for the string.
    if (iSize < 0 || iSize > kMaxStoreSize)
        return RegistryResult::NoKey;
    file.seekg(0, std::ios::beg);
    std::string sStore(static_cast<size_t>(iSize), '\0');
    if (!file.read(sStore.data(), iSize))
        return RegistryResult::NoKey;
    return FindRegistryValue(sStore, sSubKey, sValueName, out);
}

RegistryResult FindRegistryValue(const std::string& sStore, const std::string& sSubKey,
                                 const std::string& sValueName, RegistryValue& out)
{
    out = RegistryValue();
    std::istringstream file(sStore);
    bool bKeyFound = false;
    bool bInKey = false;
    std::string sLine;
    while (std::getline(file, sLine))
    {
        if (!sLine.empty() && sLine.back() == '\r')
            sLine.pop_back();
        std::string sItem = Trim(sLine);
        if (sItem.empty() || sItem[0] == '#' || sItem[0] == ';')
            continue;
        if (sItem[0] == '[')
        {
            // A header without its closing bracket ends the current key and opens none, so the
            // lines below it are skipped. A key may appear more than once; the search goes on in
            // each.
            bInKey = sItem.back() == ']' && SameName(Trim(sItem.substr(1, sItem.size() - 2)), sSubKey);
            bKeyFound = bKeyFound || bInKey;
            continue;
        }
        if (!bInKey)
            continue;
        // Splits the untrimmed line, so blanks at the end of text survive. The first = separates,
        // so the data may contain more of them.
        size_t uEq = sLine.find('=');
        if (uEq == std::string::npos || !SameName(Trim(sLine.substr(0, uEq)), sValueName))
            continue;
        // Text data runs to the end of the line, blanks included; only those before the type are dropped.
        std::string sData = sLine.substr(uEq + 1);
        size_t uData = sData.find_first_not_of(" \t");
        sData.erase(0, uData == std::string::npos ? sData.size() : uData);
        if (sData.compare(0, 3, "sz:") == 0)
        {
            out.eType = RegistryType::String;
            out.sText = sData.substr(3);
            return RegistryResult::Ok;
        }
        // A malformed number or unknown type does not end the search; a later line of the same
        // name can still answer.
        if (sData.compare(0, 6, "dword:") == 0 && ParseDword(Trim(sData.substr(6)), out.uDword))
        {
            out.eType = RegistryType::Dword;
            return RegistryResult::Ok;
        }
    }
    return bKeyFound ? RegistryResult::NoValue : RegistryResult::NoKey;
}
} // namespace Pf
