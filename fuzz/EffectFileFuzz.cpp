// Arbitrary bytes as an effect file: loaded from memory with every channel kind known, played for a
// few frames (looping and fading), saved, and the saved bytes loaded again, also into a copy. Nothing
// may crash, hang or read outside the input; whatever loads must save and load again.
#include "KLib/Utility/GUtLog.h"
#include "engine/effects/CChannelManager.h"
#include "engine/effects/CAudioChannel.h"
#include "engine/effects/CParticleChannel.h"
#include "engine/effects/CShapeChannel.h"
#include "engine/effects/EffectRuntime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
void Quiet(int, const char*, const char*) {}

int s_iNode = 1;

// Reads the common body only; gives itself a node so that node calls are made.
template <int CODE> class FuzzChannel : public CBaseChannel
{
  public:
    FuzzChannel(CChannelManager* pOwner, CChannelData* pShared) : CBaseChannel(pOwner, pShared)
    {
        SetKind(CODE);
        SetName("Fuzz");
    }
    void Create(const CBaseChannel* pSource, bool bCreateMaterial) override
    {
        CBaseChannel::Create(pSource, bCreateMaterial);
        m_iNode = s_iNode++;
        ApplyBlendMode(-1);
    }
};
template <int CODE> CBaseChannel* Make(CChannelManager* pOwner, CChannelData* pShared)
{
    return new FuzzChannel<CODE>(pOwner, pShared);
}
template <class T> CBaseChannel* MakeKind(CChannelManager* pOwner, CChannelData* pShared)
{
    return new T(pOwner, pShared);
}
CBaseChannel* MakeParticle(CChannelManager* pOwner, CChannelData* pShared)
{
    return new CParticleChannel(pOwner, pShared);
}

void Play(CChannelManager& e)
{
    e.m_uLoop = 1;
    const float afSteps[] = {0.02f, 0.5f, 3.0f, 1.0e6f, -1.0f};
    for (float f : afSteps)
    {
        AdvanceEffectClock(f);
        e.Update(true, false);
    }
    e.m_uLoop = 0;
    AdvanceEffectClock(1.0e6f);
    e.Update(true, false);
    for (int i = 0; i < 40; ++i)
        UpdateEffects(0.03f);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const bool s_bReady = [] {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        SetEffectChannelFactory(2, MakeKind<CAudioChannel>);
        SetEffectChannelFactory(3, MakeKind<CBoxChannel>);
        SetEffectChannelFactory(4, MakeKind<CBoardChannel>);
        SetEffectChannelFactory(5, MakeKind<CCylinderChannel>);
        SetEffectChannelFactory(6, Make<6>);
        SetEffectChannelFactory(7, MakeKind<CDonutChannel>);
        SetEffectChannelFactory(8, Make<8>);
        SetEffectChannelFactory(9, MakeParticle);
        SetEffectChannelFactory(10, Make<10>);
        SetEffectChannelFactory(11, MakeKind<CPlaneChannel>);
        SetEffectChannelFactory(12, MakeKind<CSphereChannel>);
        return true;
    }();
    (void)s_bReady;
    if (uSize > 1 << 20)
        return 0;
    {
        CChannelManager e;
        if (e.LoadFromMemory("fuzz.ef", pData, uSize, true, true))
        {
            Play(e);
            std::vector<uint8_t> saved = e.SaveToMemory();
            CChannelManager again;
            if (!again.LoadFromMemory("saved.ef", saved.data(), saved.size(), true, true))
                std::abort(); // what loaded must load again once saved
            CChannelManager copy;
            copy.CopyFrom(again, true, true, false);
            Play(copy);
            e.RemoveChannelAt(0);
        }
    }
    if (GetLoadedEffectCount() != 0)
        std::abort(); // every effect gave up its cache entry
    return 0;
}
