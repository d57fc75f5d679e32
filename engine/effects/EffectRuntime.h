#pragma once
// The state every effect shares: the effect scene and its world, the listener and the effect-sound
// volume, the camera matrix, the per-frame drive, the cache that keeps one master copy of every loaded
// effect file and the list of effects fading out. Program-wide, main thread only, not locked.
#include <cstdint>

class CChannelManager;

void SetEffectEnvironment(int iGameWorld, int iEffectScene, int iCreationGroup, int iRestoreGroup);
void SetEffectDefaultScene(int iScene);
void SetEffectListener(int iListener);
// Cut to 0..1 and kept for audio channels; (volume, enabled) also goes to the node layer.
void SetEffectSoundVolume(float fVolume, bool bEnabled);
// The node layer's second sound level: the volume cut to 0..1 when enabled, else 0.
void SetEffectSoundLevel(float fVolume, bool bEnabled);
// Null: nothing.
void SetEffectCameraMatrix(const float* pMatrix16);
// After the node layer advanced the runtime clock by the same seconds.
void UpdateEffects(float fElapsed);

int GetEffectGameWorld();
int GetEffectScene();
int GetEffectCreationGroup();
int GetEffectRestoreGroup();
int GetEffectDefaultScene();
int GetEffectListener();
void SetEffectSoundSwitch(bool bOn);
bool GetEffectSoundSwitch();
float GetEffectSoundVolume();
void SetEffect3DAudioPending();
const float* GetEffectCameraMatrix();

// The suffix of default channel names, one for all effects.
int GetEffectNamingCounter();
void SetEffectNamingCounter(int iValue);

CChannelManager* FindLoadedEffect(const char* pPath);
bool RegisterLoadedEffect(const char* pPath, const CChannelManager& effect);
bool ReleaseLoadedEffect(const char* pPath);
// The entry's user count; 0 when the path has none.
int GetLoadedEffectUsers(const char* pPath);
int GetLoadedEffectCount();

void AddFadingEffect(CChannelManager* pEffect);
void RemoveFadingEffect(CChannelManager* pEffect);
bool IsFadingEffect(const CChannelManager* pEffect);
