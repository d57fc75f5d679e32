#pragma once
// A 3D sound held like a model: the node interface plus the sound operations. Showing a sound node plays
// it (1 once, 2 looped); any other show value stops it.
#include "KLib/3D/G3DNode.h"

class G3DAudioNode : public G3DNode
{
  public:
    virtual BOOL IIsPlaying() = 0;
    virtual BOOL IIsLoop() = 0;
    // Volume class 1: the 3D-sound volume applies, 0: the effect-sound volume.
    virtual void ISetVolume(float fVolume, BOOL bVolumeClass) = 0;
    virtual void ISetVolume(float fVolume) = 0;
    // Angles in degrees.
    virtual void ISetSoundCone(float fInside, float fOutside, float fOutsideVolume) = 0;
    virtual void ISetRange(float fMin, float fMax) = 0;
};
