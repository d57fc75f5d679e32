// The registry store's reader on arbitrary text: the first line names the key, the second the value.
#include "Platform/PfRegistry.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    std::string sInput(reinterpret_cast<const char*>(pData), uSize);
    size_t uKeyEnd = sInput.find('\n');
    if (uKeyEnd == std::string::npos)
        return 0;
    size_t uNameEnd = sInput.find('\n', uKeyEnd + 1);
    if (uNameEnd == std::string::npos)
        return 0;
    std::string sKey = sInput.substr(0, uKeyEnd);
    std::string sName = sInput.substr(uKeyEnd + 1, uNameEnd - uKeyEnd - 1);
    Pf::RegistryValue value;
    Pf::FindRegistryValue(sInput.substr(uNameEnd + 1), sKey, sName, value);
    return 0;
}
