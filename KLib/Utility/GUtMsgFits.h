#pragma once
// Whether a message, its type id first, fits its largest size: a check made before sending, so that a
// request too long for its message is refused by its sender instead of by the link.
#include "KLib/Utility/GUtMsg.h"

BOOL GUtMsgFitsMaxSize(GUtMsg& msg);
