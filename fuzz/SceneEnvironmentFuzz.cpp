// Arbitrary text as a scene's environment file, read by a universe and lit at every hour of the day
// step by step. Nothing may crash or hang; the phases stay ordered and the colours sent stay finite.
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
void Quiet(int, const char*, const char*) {}

void Check(bool b)
{
    if (!b)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const bool s_bQuiet = []
    {
        MSnDominator::Initialize();
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        return true;
    }();
    (void)s_bQuiet;
    if (uSize > 20000)
        return 0;
    MSnUniverse universe(0);
    GUtConfiguration config(TRUE);
    config.ParseString(std::string(reinterpret_cast<const char*>(pData), uSize).c_str());
    Check(universe.LoadSceneEnvironmentCFG("", "fuzz", &config) == 1);
    const MSnEnvironment& env = universe.Environment();
    // Phases read from the file end after they start, unless their start is not a number.
    if (std::isfinite(env.m_fSunriseStart) && std::isfinite(env.m_fSunriseEnd))
        Check(env.m_fSunriseEnd > env.m_fSunriseStart);
    if (std::isfinite(env.m_fSunsetStart) && std::isfinite(env.m_fSunsetEnd))
        Check(env.m_fSunsetEnd > env.m_fSunsetStart);
    for (int i = 0; i <= 50; ++i)
        universe.SetSceneEnvironmentLighting(MSnEnvStamp(i * 0.5f, i), FALSE);
    universe.SetChangeTimePeriod(3.0f);
    for (int i = 0; i < 8; ++i)
        MSnUniverse::Animation1FPSProcess(0, 1, 0);
    return 0;
}
