#pragma once
// A sound source in the scene: a model node whose 3D node is an on-demand 3D audio node, heard relative to
// the active camera of its universe. Looped sounds hold one of the universe's 3D-sound slots of the
// dominator; when they are all taken the sound in the first slot is hidden to make room.
#include "WLib/GxInterface/GxIMSn3DAudio.h"
#include "WLib/MSnModel.h"

class G3DAudioNode;

enum : uint32_t
{
    MCLSID_3DAUDIO = 0x04010006,
};

class MSn3DAudio : public MSnModel, public GxIMSn3DAudio
{
  public:
    enum
    {
        MODE_STOP = 0,
        MODE_ONCE = 1,
        MODE_LOOP = 2,
    };

    MSn3DAudio(const char* pFile, int iPlayMode, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
               const float* pfUp, BOOL bSwitch, BOOL bCreateNow, int iUniverseIdx = 0,
               int iRegNumber = MCLSNUM_3DAUDIO);
    // Over an existing audio node, which the node does not own (the audio centre gives its clones back).
    MSn3DAudio(G3DNode* pAudio, int iPlayMode, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
               const float* pfUp, BOOL bSwitch, int iUniverseIdx = 0, int iRegNumber = MCLSNUM_3DAUDIO);
    ~MSn3DAudio() override;

    uint32_t ClassID() const override { return MCLSID_3DAUDIO; }
    void Show(BOOL bShow, int iUnused = -1, int iPlayMode = MODE_LOOP) override;
    void RPPTransform() override;
    int ApplyBSPShow() override { return MSnNodeEx::ApplyBSPShow(); }
    void OnObjectLoaded() override;
    // Places the sound relative to the active camera of the universe's viewport and marks the
    // universe's 3D audio for its commit; the camera runs it for every playing sound when it moves.
    void UpdateListener();

    void SetSoundParams(float fInnerAngle, float fOuterAngle, float fOutsideVolume, float fMinDistance,
                        float fMaxDistance);
    void SetVolume(float fVolume);
    void SetVolume(float fVolume, int iExtra);
    float GetVolume() const { return m_fVolume; }
    int PlayMode() const { return m_iPlayMode; }
    BOOL IsPlaying();
    G3DAudioNode* AudioNode() const;
    int HiddenCounter() const { return m_iReleaseCount; }

    static void SetDefault3DAudioVolume(float fVolume);
    static float Default3DAudioVolume();
    // The once-per-second release of idle engine audio of class 6.
    static void Animation1FPSProcess(int iFrames, int iUniverseIdx);
    // The render preparation of class 6: the model steps on the universe's 3D sounds.
    static void RenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber);

  protected:
    G3DNode* _GxIAudioNode() const override { return Object(); }

  private:
    void _Start(int iPlayMode);
    void _TakeSlot();
    float _MasterVolume() const;

    int m_iPlayMode;
    float m_fInnerAngle;
    float m_fOuterAngle;
    float m_fOutsideVolume;
    float m_fMinDistance;
    float m_fMaxDistance;
    float m_fVolume;
};
