// The scene load of a child space built from an object record.
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnSpace.h"

// Stands until the scene-file loader exists: the child keeps an empty scene.
int MSnSpace::_LoadChildScene(MSnSpace*, const char* pSceneName)
{
    debug_out.DisplayMsg(1, "MSnSpace::_LoadChildScene error !", "no scene loader for - %s",
                         pSceneName ? pSceneName : "");
    return 0;
}
