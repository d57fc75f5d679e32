// The scene load of a child space built from an object record.
#include "WLib/MSnSpace.h"

int MSnSpace::_LoadChildScene(MSnSpace* pChild, const char* pSceneName)
{
    if (!pChild)
        return 0;
    // The child's own load keeps the name inside the universe's scene folder and refuses this scene or
    // an ancestor's.
    return pChild->LoadSPS(pSceneName ? pSceneName : "", m_iRoomStream, m_iSecondStream, TRUE, TRUE, "");
}
