#pragma once
// Reading a string's number without the wrap-around of GUtString::ToLong, for inputs whose range matters.
#include "KLib/Utility/GUtString.h"

// The number GUtString::ToLong reads, clamped to 32 signed bits; FALSE when it had to be clamped.
BOOL GUtToLongClamped(const GUtString& s, LONG& lOut);
