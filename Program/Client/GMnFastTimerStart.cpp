// Measures the fast counter (one second) before main, so the run slots and the processor description find
// a measured rate from the start. Only the game does this; libraries and tests measure when they need it.
#include "KLib/Utility/GUtFastTimer.h"

namespace
{
struct FastTimerStart
{
    FastTimerStart()
    {
        if (!GUtFastTimer::IsDetected())
            GUtFastTimer::Detect(1.0f, false, false);
    }
} s_FastTimerStart;
} // namespace
