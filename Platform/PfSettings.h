#pragma once
// Machine-level settings that the game's own files cannot carry (code page, store locations, keys).
// Each is read from the environment variable "QM_<name>"; a test may override it in-process.
#include <string>

namespace Pf
{
// The setting's value, or sDefault when it is unset or empty.
std::string GetSetting(const char* pName, const std::string& sDefault);
// In-process override (tests, start-up options); an empty value removes the override.
void SetSetting(const char* pName, const std::string& sValue);
} // namespace Pf
