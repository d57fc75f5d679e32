/*
 * Keeps the logging in one compiled function, outside the map template's header.
 */
#include "KLib/Utility/GUtSafeMap.h"

#include "KLib/Utility/GUtLog.h"

void GUtSafePtrMapWarnDuplicate()
{
    debug_out << "Warning: GUtSafePtrMap<Index,Type>::Insert() inserting an obj with duplicated key, the old "
                 "one has been deleted\n";
}
