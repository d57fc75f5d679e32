/*
 * Holds the program-wide state of the effects and drives it once per update. The setters store
 * scene handles, sound settings and the camera, passing sound levels on to the engine and the
 * camera on to the view axes. UpdateEffects first runs a requested 3D audio pass and then steps
 * the effects on the fading list. Next to that, a cache keyed by path holds one master copy per
 * loaded effect with a user count, so registrations and releases of a path have to balance.
 */
#include "engine/effects/EffectRuntime.h"

#include "engine/effects/CChannelManager.h"
#include "engine/effects/CEffectEngine.h"
#include "engine/effects/EffectUtil.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The cache owns the master; the count says how many registrations have not been released yet.
struct LoadedEffect
{
    std::unique_ptr<CChannelManager> pMaster;
    int32_t iUsers = 0;
};

int s_iGameWorld = 0;
int s_iEffectScene = 0;
int s_iCreationGroup = 0;
int s_iRestoreGroup = 0;
int s_iDefaultScene = 0;
int s_iListener = 0;
bool s_bSoundSwitch = true;
float s_fSoundVolume = 1.0f;
bool s_b3DAudioPending = false;
float s_afCamera[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
int s_iNamingCounter = 0;
// Made on first use and never destroyed: effects that outlive static destruction still find both.
std::map<std::string, LoadedEffect>& Cache()
{
    static auto* s_pCache = new std::map<std::string, LoadedEffect>;
    return *s_pCache;
}
std::vector<CChannelManager*>& Fading()
{
    static auto* s_pFading = new std::vector<CChannelManager*>;
    return *s_pFading;
}

float Clamp01(float f) { return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f; }
} // namespace

void SetEffectEnvironment(int iGameWorld, int iEffectScene, int iCreationGroup, int iRestoreGroup)
{
    s_iGameWorld = iGameWorld;
    s_iEffectScene = iEffectScene;
    s_iCreationGroup = iCreationGroup;
    s_iRestoreGroup = iRestoreGroup;
}
void SetEffectDefaultScene(int iScene) { s_iDefaultScene = iScene; }
void SetEffectListener(int iListener) { s_iListener = iListener; }
void SetEffectSoundVolume(float fVolume, bool bEnabled)
{
    // The clamped volume is stored even when bEnabled is false; the flag itself only travels to
    // the engine.
    s_fSoundVolume = Clamp01(fVolume);
    GetEffectEngine().SetNodeLayerEffectSoundLevel(s_fSoundVolume, bEnabled);
}
void SetEffectSoundLevel(float fVolume, bool bEnabled)
{
    GetEffectEngine().SetNodeLayerSecondSoundLevel(bEnabled ? Clamp01(fVolume) : 0.0f);
}
void SetEffectCameraMatrix(const float* pMatrix16)
{
    if (!pMatrix16)
        return;
    // The camera is kept here exactly as given, while SetEffectViewMatrix normalizes the rows of
    // its own copy.
    std::memcpy(s_afCamera, pMatrix16, sizeof s_afCamera);
    EffectMatrix m;
    std::memcpy(m.m, s_afCamera, sizeof m.m);
    SetEffectViewMatrix(m);
}

void UpdateEffects(float)
{
    // Requests made since the last update collapse into one pass. One raised by a fade step below
    // waits for the next update.
    if (s_b3DAudioPending)
    {
        GetEffectEngine().Perform3DAudio(s_iEffectScene);
        s_b3DAudioPending = false;
    }
    // A fade step may take other effects off the list (a hidden effect deleting another); walk by index
    // over what is still there.
    for (size_t i = 0; i < Fading().size();)
    {
        CChannelManager* pEffect = Fading()[i];
        if (!pEffect->FadeStep())
        {
            // The step may have moved or removed this entry, so it is looked up again by address;
            // pEffect is not dereferenced after the step. With A, B, C, D at i = 2, if C's step
            // removes A and returns false, C is found at 1 and erased, and i drops to 1, where D
            // now stands.
            auto it = std::find(Fading().begin(), Fading().end(), pEffect);
            if (it != Fading().end())
            {
                size_t uAt = static_cast<size_t>(it - Fading().begin());
                Fading().erase(it);
                if (uAt < i)
                    --i;
            }
            continue;
        }
        ++i;
    }
}

int GetEffectGameWorld() { return s_iGameWorld; }
int GetEffectScene() { return s_iEffectScene; }
int GetEffectCreationGroup() { return s_iCreationGroup; }
int GetEffectRestoreGroup() { return s_iRestoreGroup; }
int GetEffectDefaultScene() { return s_iDefaultScene; }
int GetEffectListener() { return s_iListener; }
void SetEffectSoundSwitch(bool bOn) { s_bSoundSwitch = bOn; }
bool GetEffectSoundSwitch() { return s_bSoundSwitch; }
float GetEffectSoundVolume() { return s_fSoundVolume; }
void SetEffect3DAudioPending() { s_b3DAudioPending = true; }
const float* GetEffectCameraMatrix() { return s_afCamera; }
int GetEffectNamingCounter() { return s_iNamingCounter; }
void SetEffectNamingCounter(int iValue) { s_iNamingCounter = iValue; }

// Adds no user: the cache keeps ownership, and the pointer holds only until the last release of
// that path.
CChannelManager* FindLoadedEffect(const char* pPath)
{
    auto it = Cache().find(pPath ? pPath : "");
    return it == Cache().end() ? nullptr : it->second.pMaster.get();
}

bool RegisterLoadedEffect(const char* pPath, const CChannelManager& effect)
{
    std::string sPath = pPath ? pPath : "";
    auto it = Cache().find(sPath);
    if (it != Cache().end())
    {
        // A known path only gains a user; the effect passed in is not looked at, so the first
        // registered copy stays the master.
        ++it->second.iUsers;
        return true;
    }
    auto pMaster = std::make_unique<CChannelManager>();
    // The copy is complete before the map gets its entry, so an exception while copying leaves no
    // entry without a master.
    pMaster->CopyFrom(effect, false, false, true);
    LoadedEffect& entry = Cache()[sPath];
    entry.pMaster = std::move(pMaster);
    entry.iUsers = 1;
    return true;
}

// An unknown path counts as released. Two registrations need two calls: the count goes 2, 1, 0,
// and the master is destroyed at 0.
bool ReleaseLoadedEffect(const char* pPath)
{
    auto it = Cache().find(pPath ? pPath : "");
    if (it == Cache().end())
        return true;
    if (--it->second.iUsers <= 0)
    {
        // The entry goes first: the master's own clear-up then finds nothing to release.
        std::unique_ptr<CChannelManager> pMaster = std::move(it->second.pMaster);
        Cache().erase(it);
        pMaster.reset();
    }
    return true;
}

int GetLoadedEffectUsers(const char* pPath)
{
    auto it = Cache().find(pPath ? pPath : "");
    return it == Cache().end() ? 0 : it->second.iUsers;
}
int GetLoadedEffectCount() { return static_cast<int>(Cache().size()); }

// Adding an effect that is already fading changes nothing, so its fade time is not restarted. The
// list does not own its effects: one that is destroyed must be taken off first.
void AddFadingEffect(CChannelManager* pEffect)
{
    if (!pEffect || IsFadingEffect(pEffect))
        return;
    pEffect->SetFadeTime(0.0f);
    Fading().push_back(pEffect);
}
void RemoveFadingEffect(CChannelManager* pEffect)
{
    auto it = std::find(Fading().begin(), Fading().end(), pEffect);
    if (it != Fading().end())
        Fading().erase(it);
}
bool IsFadingEffect(const CChannelManager* pEffect)
{
    return std::find(Fading().begin(), Fading().end(), pEffect) != Fading().end();
}
