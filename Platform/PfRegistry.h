#pragma once
// The machine's registry of installed programs, kept in a text file of our own (docs/registry-store.md).
// Keys are the sub-key paths below the local-machine hive, as the installer writes them.
#include <cstdint>
#include <string>

namespace Pf
{
// Location of the store: the setting "REGISTRY", default "$XDG_CONFIG_HOME/qm/registry.txt" (or
// "~/.config/qm/registry.txt").
std::string GetRegistryPath();

enum class RegistryType
{
    None,
    Dword,
    String,
};

struct RegistryValue
{
    RegistryType eType = RegistryType::None;
    uint32_t uDword = 0;
    std::string sText;
};

enum class RegistryResult
{
    Ok,
    NoKey,   // the store or the key is missing (or the store cannot be read)
    NoValue, // the key is there without that value
};

// Reads one value; key and value names are matched without regard to case, as the system's registry does.
RegistryResult ReadRegistryValue(const std::string& sSubKey, const std::string& sValueName,
                                 RegistryValue& out);
// The same lookup in the text of a store.
RegistryResult FindRegistryValue(const std::string& sStore, const std::string& sSubKey,
                                 const std::string& sValueName, RegistryValue& out);
} // namespace Pf
