#pragma once
// The client's one efficacy shader: a second texture layer with a special texture on the skins of
// players, monsters, pets and items, drawn on hardware that runs vertex shaders with one of the two
// shaders of the "efficacy" data folder. Switched on by the reflection option.
#include "KLib/Utility/GUtTypes.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnNode.h"

#include <cstdint>

class TCtEfficacyShader
{
  public:
    TCtEfficacyShader() = default;
    ~TCtEfficacyShader();
    TCtEfficacyShader(const TCtEfficacyShader&) = delete;
    TCtEfficacyShader& operator=(const TCtEfficacyShader&) = delete;

    // Stays unloaded on a device without multi-texturing or with software vertex processing.
    void Load(uint32_t uWorld, BOOL bModelEffects, int iValue);
    // The texture as the node's second layer (kind 5, or 6 with vertex shaders); an existing second
    // layer is only replaced with bUseExistingLayer. False when not loaded or model effects are off.
    bool Apply(NODEid uNode, const char* pTexture, uint32_t uUnused, BOOL bUseExistingLayer);
    // The texture "eftex%02d" of the number 1 to 10.
    bool ApplyEffectTexture(NODEid uNode, int iNumber);
    // Once per drawn frame: the camera direction, the scroll offsets and the phases move on.
    void Update();

    BOOL IsLoaded() const { return m_bLoaded; }
    BOOL UsesVertexShaders() const { return m_bVertexShaders; }
    int GetPath() const { return m_iPath; }
    // The drawing mode the skins' owners ask for: 0 unloaded, 1 without vertex shaders (the owner scrolls
    // the skin's texture coordinates itself), 2 with them (the shader scrolls).
    int GetMode() const { return m_bLoaded ? m_iPath : 0; }
    uint32_t GetShader(int i) const { return i == 0 ? m_uShader1 : m_uShader2; }
    NODEid GetHolder(int i) const { return i == 0 ? m_uHolder1 : m_uHolder2; }

    // The constants both shaders read, process-wide.
    static void GetCameraDirection(float* pOut);
    static void GetScroll(float* pOut);
    static void GetPhase(float* pOut);
    // Back to the start values: camera (0, 0, 1, 1), offsets and phases 0.
    static void ResetConstants();

  private:
    void LayerTexture(NODEid uNode, int iLayer, const char* pTexture, int iKind, BOOL bUseExistingLayer,
                      bool bHasSecondLayer);

    BYTE m_bLoaded = 0;
    BYTE m_bModelEffects = 0;
    BYTE m_byValue = 0;
    BYTE m_bHardwareVertexProcessing = 0;
    BYTE m_bMultiTexture = 0;
    BYTE m_bVertexShaders = 0;
    int m_iPath = 0;
    LFnGameWorld m_World;
    LFnNode m_Node;
    uint32_t m_uShader1 = 0, m_uShader2 = 0;
    NODEid m_uHolder1 = 0, m_uHolder2 = 0;
};

// Made at the first call; null only when it cannot be allocated.
TCtEfficacyShader* GetEfficacyManager();
// Deletes the one instance; the next GetEfficacyManager makes a fresh, unloaded one.
void ReleaseEfficacyManager();

// The vertex-shader constant callbacks of the two efficacy shaders.
void SetEfficacyShaderConstants0();
void SetEfficacyShaderConstants1();
