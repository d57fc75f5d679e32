#pragma once
// SDL's subsystems for every part of this layer that needs them (audio, input, video): each user takes
// the subsystems it needs and gives them back; SDL keeps the count, the last user's release stops them.
#include <cstdint>

namespace Pf
{
// uSubsystems are SDL_INIT_* bits. False (with a line on the debugger channel) when SDL is missing or a
// subsystem cannot start; only a true result is given back with ReleaseSdlSubsystems.
bool AcquireSdlSubsystems(uint32_t uSubsystems);
void ReleaseSdlSubsystems(uint32_t uSubsystems);
} // namespace Pf
