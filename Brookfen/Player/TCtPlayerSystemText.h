#pragma once
// Small helpers shared by the player system's files: its built-in texts in the system code page, the map
// quarter of a position and the check of names that open files.
#include "KLib/Utility/GUtString.h"

namespace TCtPlayerText
{
// The limit-over skill was learned, or not.
GUtString Learned();
GUtString NotLearned();
// The defaults of a failed deposit and a failed withdrawal.
GUtString DepositFailed();
GUtString WithdrawFailed();

// The map quarter 0 to 3 of a position; a point on an axis gives 0.
int Area(float x, float y);

// A bare file name: not empty, no folder separator, no "..", no drive or scheme prefix.
bool IsPlainFileName(const GUtString& sName);
} // namespace TCtPlayerText
