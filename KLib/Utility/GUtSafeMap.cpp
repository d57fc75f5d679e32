#include "KLib/Utility/GUtSafeMap.h"

void GUtSafePtrMapWarnDuplicate() {}
