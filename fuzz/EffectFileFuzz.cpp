// Arbitrary bytes as an effect file: loaded from memory with every channel kind known, played for a
// few frames (looping and fading), saved, and the saved bytes loaded again, also into a copy. Nothing
// may crash, hang or read outside the input; whatever loads must save and load again.
#include "KLib/Utility/GUtLog.h"
#include "engine/effects/CChannelManager.h"
#include "engine/effects/CEffectEngine.h"
#include "engine/effects/CParticleChannel.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/effects/R1Character.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void Quiet(int, const char*, const char*) {}

// A character with one weapon whose nodes all have a matrix, so that bone and weapon links resolve.
class FuzzCharacter : public R1Character
{
  public:
    int GetNumBones() override { return 2; }
    void GetBoneName(int iIndex, char* pName) override { std::strcpy(pName, iIndex == 0 ? "ROOT" : "Bip01"); }
    int GetBoneNode(int iIndex) override { return 0x09000100 + iIndex; }
    float GetPoseTime() override { return 0.0f; }
    int GetNumPoses() override { return 0; }
    int UsePose(int) override { return 1; }
    void Play(float) override {}
    int GetNumWeapon() override { return 1; }
    int GetSkeletonBaseNode() override { return 0x09000200; }
    int GetWeaponID(int iPoint) override { return 0x09000300 + iPoint; }
    EffectVector QueryWeaponStartPos(int) override { return {}; }
    EffectVector QueryWeaponEndPos(int) override { return {}; }
    int Load(const char*) override { return 1; }
};

class FuzzEngine : public CEffectEngine
{
  public:
    int CreateNode(int, int, int) override { return ++m_iNode; }
    bool GetNodeGlobalMatrix(int iNode, float afRows[12]) override
    {
        for (int i = 0; i < 12; ++i)
            afRows[i] = i % 4 == 0 ? 1.0f : 0.0f;
        afRows[9] = static_cast<float>(iNode & 0xFF);
        return true;
    }

  private:
    int m_iNode = 0x09000000;
};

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
        static FuzzEngine s_Engine;
        SetEffectEngine(&s_Engine);
        SetEffectEnvironment(0x01000001, 0x03000001, 0, 0);
        return true;
    }();
    (void)s_bReady;
    if (uSize > 1 << 20)
        return 0;
    {
        FuzzCharacter character;
        CChannelManager e;
        // Every other input plays bound to a character.
        if (uSize % 2)
            e.SetCharacter(&character);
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
