/*
 * Keeps one shared, reference-counted list of sounds and plays them through an installed device.
 * Load looks a name up or has the device create an audio object, and the index it returns is what
 * AddRef, Play and Release take. The list and the device pointer are shared statics, so SetDevice
 * has to come before the first Load of a new name.
 */
#include "KLib/UI/GUiAudio.h"

namespace
{
// Ignores the case of ASCII letters, so "Click" equals "CLICK"; other bytes must match exactly.
bool SameName(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
    {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return false;
    }
    return i == a.size() && !b[i];
}
} // namespace

std::vector<GUiAudio::Entry>& GUiAudio::Table()
{
    static std::vector<Entry> s_Table;
    return s_Table;
}

GUiAudioDevice*& GUiAudio::Device()
{
    static GUiAudioDevice* s_pDevice = nullptr;
    return s_pDevice;
}

void GUiAudio::SetDevice(GUiAudioDevice* pDevice)
{
    Device() = pDevice;
}

int GUiAudio::Count()
{
    return static_cast<int>(Table().size());
}

GUiAudio::~GUiAudio()
{
    std::vector<Entry>& t = Table();
    if (t.empty())
        return;
    for (const Entry& e : t)
        if (e.uAudio)
            return;
    // Swapping with a temporary also frees the capacity; the next Load starts again at index 1.
    std::vector<Entry>().swap(t);
}

// The pointer goes stale once Load grows the vector, so it must not be kept.
GUiAudio::Entry* GUiAudio::At(int iIndex)
{
    std::vector<Entry>& t = Table();
    if (iIndex < 1 || static_cast<size_t>(iIndex) > t.size())
        return nullptr;
    return &t[static_cast<size_t>(iIndex) - 1];
}

int GUiAudio::Load(const char* pName)
{
    if (!pName)
        return 0;
    std::vector<Entry>& t = Table();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].uAudio && SameName(t[i].sName, pName))
        {
            // Counts holders beyond the first: two Loads of one name give 1 here and need two
            // Releases.
            ++t[i].iExtraRefs;
            return static_cast<int>(i) + 1;
        }
    GUiAudioDevice* pDevice = Device();
    if (!pDevice)
        return 0;
    const uint32_t uAudio = pDevice->CreateAudio();
    if (!uAudio)
        return 0;
    t.push_back(Entry{uAudio, pName, 0});
    pDevice->Load(uAudio, pName);
    return static_cast<int>(t.size());
}

int GUiAudio::AddRef(int iIndex)
{
    Entry* e = At(iIndex);
    if (!e)
        return 0;
    ++e->iExtraRefs;
    return iIndex;
}

void GUiAudio::Release(int iIndex)
{
    Entry* e = At(iIndex);
    if (!e || !e->uAudio)
        return;
    if (e->iExtraRefs > 0)
    {
        --e->iExtraRefs;
        return;
    }
    if (GUiAudioDevice* pDevice = Device())
        pDevice->DeleteAudio(e->uAudio);
    // Zero marks the entry empty; erasing it would shift the indices other controls hold.
    e->uAudio = 0;
    e->iExtraRefs = 0;
}

void GUiAudio::Play(int iIndex)
{
    Entry* e = At(iIndex);
    GUiAudioDevice* pDevice = Device();
    if (!e || !e->uAudio || !pDevice)
        return;
    if (pDevice->IsPlaying(e->uAudio))
        pDevice->Stop(e->uAudio);
    pDevice->Play(e->uAudio, 1);
}
