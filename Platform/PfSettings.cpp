/*
 * Looks a setting up by name: an in-process override wins, then a non-empty environment variable,
 * then the caller's default. One mutex guards the override map.
 */
#include "Platform/PfSettings.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace
{
std::mutex& SettingsLock()
{
    static std::mutex s_Lock;
    return s_Lock;
}
std::map<std::string, std::string>& Overrides()
{
    static std::map<std::string, std::string> s_Map;
    return s_Map;
}
} // namespace

namespace Pf
{
std::string GetSetting(const char* pName, const std::string& sDefault)
{
    {
        // The string is copied out before the lock goes, so a SetSetting on another thread cannot
        // change it midway.
        std::lock_guard<std::mutex> lock(SettingsLock());
        auto it = Overrides().find(pName);
        if (it != Overrides().end())
            return it->second;
    }
    std::string sVar = std::string("QM_") + pName;
    const char* pValue = std::getenv(sVar.c_str());
    if (pValue && *pValue)
        return pValue;
    return sDefault;
}

void SetSetting(const char* pName, const std::string& sValue)
{
    std::lock_guard<std::mutex> lock(SettingsLock());
    if (sValue.empty())
        Overrides().erase(pName);
    else
        Overrides()[pName] = sValue;
}
} // namespace Pf
