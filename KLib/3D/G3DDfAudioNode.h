#pragma once
// The on-demand 3D sound: keeps a sound file name and makes its engine 3D-audio node at the first show or
// play. A file is loaded once per scene into a master that the audio-node cache keeps; later nodes clone
// (share 1) or copy it, and the node that loaded the master plays it itself. Two process-wide volumes
// apply: the 3D-sound volume (given at creation, volume class 1) and the effect-sound volume (class 0).
#include "KLib/3D/G3DAudioNode.h"
#include "KLib/Utility/GUtString.h"
#include "engine/world/LFnAudio3D.h"

class G3DDfAudioNode : public G3DAudioNode
{
  public:
    G3DDfAudioNode(const char* pFile, BOOL bCreateNow, int iUniverseIdx, int iSceneIdx, BOOL bCreateEmpty,
                   BOOL bShare);
    ~G3DDfAudioNode() override;

    // For the effect runtime's sounds: a new engine audio node of the file (the cached master itself when
    // the file was not cached yet), 0 for an empty name. The release deletes it unless it is the master.
    static NODEid ICreate3DAudioNode(const GUtString& sFile, int iUniverseIdx, int iSceneIdx, BOOL bShare);
    static void IRelease3DAudioNode(NODEid idNode, const GUtString& sFile, int iUniverseIdx, int iSceneIdx);
    static NODEid IFindSharedAudio(const GUtString& sFile, int iUniverseIdx, int iSceneIdx);
    static void IAddSharedAudio(NODEid idNode, const GUtString& sFile, int iUniverseIdx, int iSceneIdx);
    static void IReleaseSharedAudio(const GUtString& sFile, int iUniverseIdx, int iSceneIdx);
    // Both cut to 0..1; the effect-sound volume is 0 while its switch is off. Engine nodes take the new
    // value the next time they set their volume.
    static void ISet3DSoundVolume(float fVolume);
    static void ISetEffectSoundVolume(float fVolume, BOOL bOn);
    static float IGet3DSoundVolume();
    static float IGetEffectSoundVolume();

    G3DNode* IClone() override;
    BOOL IIsEmpty() override { return m_idINode == 0; }
    BOOL IXOPose(int, int) override { return 0; }
    void IXOFrame(int) override {}
    BOOL IXONextFrame(int, BOOL) override { return 0; }
    BOOL IXOGetMatrix(float*) override { return 0; }
    BOOL IXOGetPosition(float*) override { return 0; }
    void ISetOpaque(float) override {}
    float IGetOpaque() override { return 1.0f; }
    void ISetUVMove(float, float) override {}
    // A sound has no texture coordinates: calling these is a program fault.
    BOOL IMoveUV(float fSteps) override;
    BOOL IMoveUVTo(float fTime) override;
    BOOL INextTexture(int, DWORD) override { return 1; }
    int INextVertexArray(int, DWORD) override { return 1; }
    BOOL IIsNodeID(NODEid idNode) override { return idNode == m_idINode; }
    void ITransform(const float* pM12, DWORD uMode) override;
    void ITranslate(const float* pV3, DWORD uMode) override;
    // Without an engine node: the identity.
    void IGetGlobalMatrix(float* pM16) override;
    void IShow(int iMode) override;
    void ISetLODFactor(float, BOOL) override {}
    // Mode -1 makes the engine node without playing.
    void IViolentShow(int iMode, int iLoadMode) override;
    void IShowBoundingBox(BOOL) override {}
    void ISetRenderMode(DWORD) override {}
    void IQueryLocalBoundCorners(float* pCorners24) override;
    void IQueryLocalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                             float* pMaxZ) override;
    void IQueryGlobalBoundCorners(float* pCorners24) override;
    void IQueryGlobalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                              float* pMaxZ) override;
    void IComputeUVW(float* pHalfX, float* pHalfY, float* pHalfZ, float* pCentre) override;
    void ISetViewingCheck(BOOL) override {}
    void ISetRenderOption(DWORD, DWORD) override {}
    void ISetMaterialBasicData(const float*, const float*, const float*, const float*, const float*, int) override {}
    void IGetMaterialBasicData(float*, float*, float*, float*, float*, int) override {}

    BOOL IIsPlaying() override;
    BOOL IIsLoop() override;
    void ISetVolume(float fVolume, BOOL bVolumeClass) override;
    void ISetVolume(float fVolume) override;
    void ISetSoundCone(float fInside, float fOutside, float fOutsideVolume) override;
    void ISetRange(float fMin, float fMax) override;

    NODEid GetNodeID() const { return m_idINode; }
    const GUtString& GetFileName() const { return m_sFileName; }
    // 0 while the node plays the cached master itself.
    BOOL GetDeleteOnRelease() const { return m_bDeleteOnRelease; }
    int GetVolumeClass() const { return m_iVolumeClass; }

  protected:
    virtual void _CreateTheNode(int iFlag);
    virtual void _ReleaseTheNode(int iFlag);

    NODEid _IFindSharedAudio();
    void _IAddSharedAudio();
    void _IReleaseSharedAudio();
    void _ICreateEmptyAudio();
    void _IBindNode(NODEid idNode);

    GUtString m_sFileName;
    int m_iUniverseIdx;
    int m_iSceneIdx;
    NODEid m_idINode = 0;
    LFnAudio3D m_fcAudio;
    BYTE m_bCreateEmpty = 0;
    BYTE m_bDeleteOnRelease = 1;
    int m_iVolumeClass = 1;
};
