#pragma once
// A sound placed in a scene (node kind 8): the node's global frame gives the position and facing of a
// 3D sound object of the game world, which the node owns. The node keeps the range, volume and cone it
// was given so that clones can repeat them; the sound follows the node only through Update3D.
#include "engine/objects/iL3DNode.h"

#include <cstdint>

class iLSyAudio;

class iL3DAudio : public iL3DNode
{
  public:
    static constexpr int kNameBytes = 64;

    // Makes the node's 3D sound object through the scene's game world (none without one).
    explicit iL3DAudio(iL3DScene* pScene);
    ~iL3DAudio() override;

    // A new sound node of the scene (no parent) with this one's content and a duplicate of its sound;
    // range, the scene's distance factor and volume are applied, the cone is not. Its id.
    uint32_t Clone() override;

    // At most 63 characters of the name are kept. 1 when the sound was loaded; then the range, the
    // scene's distance factor and the volume are applied to it.
    int LoadAudio(const char* pFileName);
    // Mode 2 loops.
    void Play(int iMode);
    void Stop();
    void Pause();
    int IsPlaying();
    int IsLoop() const { return m_bLooping; }
    // Stored as given; the sound plays it clamped to 0..1.
    void SetVolume(float fVolume);
    void SetRange(float fMin, float fMax);
    void SetSoundCone(uint32_t uInside, uint32_t uOutside, const float* pOrientation, float fOutsideVolume);
    // The cone as the sound device has it (outputs untouched without one).
    void GetSoundCone(uint32_t* pInside, uint32_t* pOutside, float* pOrientation,
                      float* pOutsideVolume) const;
    void SetDistanceFactor(float f);
    void SetDopplerFactor(float f);
    void SetRolloffFactor(float f);
    // Places the sound in the frame of the listener node (any kind); an id that names no node uses the
    // camera that last drew the scene; without one nothing happens.
    void Update3D(uint32_t uListener);

    iLSyAudio* GetSound() const;
    const char* GetFileName() const { return m_acFileName; }
    float GetVolume() const { return m_fVolume; }
    void GetRange(float* pMin, float* pMax) const;

  private:
    void ApplySettings();
    void DropSound();

    char m_acFileName[kNameBytes] = {};
    int32_t m_bPlaying = 0;
    int32_t m_bLooping = 0;
    float m_fMinDistance = 1.0f;
    float m_fMaxDistance = 1.0e10f;
    float m_fVolume = 1.0f;
    uint32_t m_uSound = 0; // the game world's sound object, 0 none
    int32_t m_iConeInside = 360;
    int32_t m_iConeOutside = 360;
    float m_afConeOrientation[3] = {0.0f, 0.0f, 0.0f};
    float m_fConeOutsideVolume = 0.0f;
};
