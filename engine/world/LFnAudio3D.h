#pragma once
// The handle of a 3D sound node (node kind 8). Its own methods take only a node of that kind; any other
// id is stale and gives nothing or 0. The node methods come from LFnNode.
#include "engine/world/LFnNode.h"

class LFnAudio3D : public LFnNode
{
  public:
    int LoadAudio(const char* pFile);
    void Play(int iMode);
    void Stop();
    void Pause();
    void SetVolume(float fVolume);
    void SetRange(float fMin, float fMax);
    // 0 or an id that names no node: the camera that last drew the scene.
    void Update3D(NODEid uListener);
    int IsPlaying();
    int IsLoop();
    // The cone points where the node faces now.
    void SetSoundCone(int iInside, int iOutside, float fOutsideVolume);
    void GetSoundCone(int* pInside, int* pOutside, float* pOrientation, float* pOutsideVolume);
};
