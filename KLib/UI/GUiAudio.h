#pragma once
// The process-wide table of named UI sounds shared by every control that makes one: a sound used by many
// controls is loaded once. Indices are 1-based, 0 means failure; emptied entries keep their place and
// are not reused. Any index outside 1 .. count does nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "KLib/Utility/GUtTypes.h"

// What the table needs of the UI system's game world and its audio objects; installed by the UI system.
class GUiAudioDevice
{
public:
    virtual ~GUiAudioDevice() = default;
    // A new audio object, 0 when none can be made.
    virtual uint32_t CreateAudio() = 0;
    virtual void DeleteAudio(uint32_t uAudio) = 0;
    virtual void Load(uint32_t uAudio, const char* pName) = 0;
    virtual BOOL IsPlaying(uint32_t uAudio) = 0;
    virtual void Stop(uint32_t uAudio) = 0;
    virtual void Play(uint32_t uAudio, int iTimes) = 0;
};

class GUiAudio
{
public:
    GUiAudio() = default;
    // Frees the table once every entry in it is empty.
    ~GUiAudio();

    static int Load(const char* pName);
    static int AddRef(int iIndex);
    static void Release(int iIndex);
    static void Play(int iIndex);

    // Not owned; null leaves the table unable to load.
    static void SetDevice(GUiAudioDevice* pDevice);
    static int Count();

private:
    struct Entry
    {
        uint32_t uAudio = 0;
        std::string sName;
        int iExtraRefs = 0;
    };
    static Entry* At(int iIndex);
    static std::vector<Entry>& Table();
    static GUiAudioDevice*& Device();
};
