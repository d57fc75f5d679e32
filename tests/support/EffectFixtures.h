#pragma once
// Effect files written byte by byte from the format's tables (never through the effect's own saver),
// stand-in channel kinds that read only the common channel body, and an effect engine that records
// what channels ask of their nodes and materials.
#include "engine/effects/CBaseChannel.h"
#include "engine/effects/CEffectEngine.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qmtest
{
// Little-endian bytes of an effect file.
class EffectFileBytes
{
  public:
    EffectFileBytes& Magic();
    EffectFileBytes& Int(int32_t i);
    EffectFileBytes& Float(float f);
    EffectFileBytes& Byte(uint8_t u);
    EffectFileBytes& Raw(const std::string& s);
    EffectFileBytes& Raw(const std::vector<uint8_t>& v);
    // int32 length, then the bytes.
    EffectFileBytes& Str(const std::string& s);
    // Exactly 16 bytes, zero-padded (a 16-byte name has no zero).
    EffectFileBytes& TypeName(const std::string& s);
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }
    size_t Size() const { return m_Bytes.size(); }

  private:
    std::vector<uint8_t> m_Bytes;
};

struct EffectKeySpec
{
    float fTime = 0.0f;
    float afPosition[3] = {0, 0, 0};
    float afRotation[4] = {0, 0, 0, 1};
    float afScale[3] = {1, 1, 1};
    float afColour[3] = {1, 1, 1};
    int32_t iHidden = 0;
    float fAlpha = 1.0f;
    float fFourth = 1.0f;
    float fFrequency = 5.0f;
    float fAmplitude = 5.0f;
    bool bSpareAsColour = false; // spare triples as copies of the colour (as a saver writes them)
};

struct EffectChannelSpec
{
    std::string sType = "BOX";
    std::string sName = "Box_1";
    int32_t iAnchor = 0, iInterpolation = 0, iMotion = 0, iLocal = 0;
    std::string sPositionLink, sOrientationLink;
    std::string sTexture;
    int32_t iBlendMode = 0, iSourceBlend = 0, iDestinationBlend = 1;
    int32_t iMaterialHidden = 0;
    std::vector<EffectKeySpec> keys;
    std::vector<uint8_t> extra;
    std::vector<uint8_t> ownFields; // the kind's own fields after the common body
};

// The particle kind's own fields, with the kind's defaults.
struct EffectParticleSpec
{
    int32_t iMaxCount = 50;
    float fWidthMin = 2, fWidthMax = 2, fHeightMin = 2, fHeightMax = 2;
    float fHoming = 3;
    float fLifeMin = 1, fLifeMax = 2;
    float fSpeedMin = 10, fSpeedMax = 20;
    float fWanderMin = 0.2f, fWanderMax = 0.4f;
    float afDirectionMin[3] = {-1, -1, -1};
    float afDirectionMax[3] = {1, 1, 1};
    int32_t iRemoveAtEnd = 0, iDecelerate = 0, iFadeIn = 0;
    float fFadeInEnd = 0.5f;
    int32_t iFadeOut = 0;
    float fFadeOutStart = 0.5f;
    std::string sSource, sTarget, sPath;
};
std::vector<uint8_t> ParticleFields(const EffectParticleSpec& p);
// The particle's 28-byte extra block.
std::vector<uint8_t> ParticleExtra(int32_t iOwnOrientation, int32_t iBillboardMode, float fAngularMin,
                                   float fAngularMax, float fJitterX, float fJitterY, float fJitterZ);
// Trail length and the two point names.
std::vector<uint8_t> DragFields(float fTrailLength, const std::string& sFirst, const std::string& sSecond);
std::vector<uint8_t> ModelFields(const std::string& sModelFile);

// The 112-byte key record; the three spare colour triples are 9 x 7.0 unless asked otherwise.
void AppendKey(EffectFileBytes& b, const EffectKeySpec& k);
// Type name, common body, own fields.
void AppendChannel(EffectFileBytes& b, const EffectChannelSpec& c);
std::vector<uint8_t> EffectFile(const std::vector<EffectChannelSpec>& channels);
// Two keys at t0 and t1.
std::vector<EffectKeySpec> KeysAt(float t0, float t1);
// The bytes of an effect file of one channel keyed at 0 and 1, for tests that need any effect that loads.
std::string OneChannelEffectFile();
bool WriteFile(const std::string& sPath, const std::vector<uint8_t>& bytes);

// A channel of any code reading only the common body; it gives itself a new node id on Create (a clone
// of the source's node when it has one).
class TestChannel : public CBaseChannel
{
  public:
    TestChannel(CChannelManager* pOwner, CChannelData* pShared, int iCode);
    void Create(const CBaseChannel* pSource, bool bCreateMaterial) override;
    // As a name read from a file would (at most 15 characters).
    void Rename(const char* pName);
    const CBaseChannel* m_pClonedFrom = nullptr;
};

// Registers stand-in kinds for every code (PARTICLE as the particle channel) while it lives.
class EffectKinds
{
  public:
    EffectKinds();
    ~EffectKinds();
    EffectKinds(const EffectKinds&) = delete;
    EffectKinds& operator=(const EffectKinds&) = delete;
};

class RecordingEffectEngine : public CEffectEngine
{
  public:
    RecordingEffectEngine() { SetEffectEngine(this); }
    ~RecordingEffectEngine() override { SetEffectEngine(nullptr); }
    void SetNodeMatrix(int iNode, const float afRows[12]) override;
    void SetNodeVisible(int iNode, bool bVisible) override;
    void SetNodeOpaque(int iNode, float fOpacity) override;
    void SetNodeRenderOption(int iNode, int iOption, int iValue) override;
    void DeleteNode(int iScene, int iNode) override;
    void Perform3DAudio(int iScene) override;
    int CreateMaterial(int iScene, const char* pTexture, bool bColourKey, const uint8_t aKey[3]) override;
    void DeleteMaterial(int iScene, int iMaterial) override;
    void NextTexture(int iMaterial, int iFrames, int iMode) override;
    void SetNodeLayerEffectSoundLevel(float fVolume, bool bEnabled) override;
    void SetNodeLayerSecondSoundLevel(float fVolume) override;
    int CreateNode(int iScene, int iCreationGroup, int iRestoreGroup) override;
    void SetNodeTriangles(int iNode, const float* pVertices, int iVertexCount, const int32_t* pRecords,
                          int iTriangleCount) override;
    int SetNodeBoard(int iNode, float fWidth, float fHeight, const char* pTexture, bool bColourKey,
                     const uint8_t aKey[3]) override;
    void SetNodeViewCheck(int iNode, int iValue) override;
    int CloneNode(int iNode) override;
    int CreateAudioNode(const char* pSound, bool bClone) override;
    void ReleaseAudioNode(int iNode, const char* pSound) override;
    void SetAudioVolume(int iNode, float fVolume) override;
    void PlayAudio(int iNode, bool bLoop) override;
    void StopAudio(int iNode) override;
    void SetNodePosition(int iNode, float x, float y, float z) override;
    void SetNodeBoardSize(int iNode, float fWidth, float fHeight) override;
    void UpdateNodeVertices(int iNode, int iParts, const float* pVertices, int iVertexCount) override;
    bool GetNodeGlobalMatrix(int iNode, float afRows[12]) override;

    // Vertex rewrites are kept apart from calls: "node parts count", and the last vertices sent.
    std::vector<std::string> vertexUpdates;
    std::vector<float> updatedVertices;
    // Global matrices by node (rows as SetNodeMatrix takes them); a node without one has none.
    std::vector<std::pair<int, std::vector<float>>> globalMatrices;
    void SetGlobalTranslation(int iNode, float x, float y, float z);

    std::vector<std::string> calls;
    // Node 0 stands for a scene that makes none.
    int iNextNode = 500;
    int iBoardMaterial = 77;
    std::vector<float> nodeVertices;
    std::vector<int32_t> nodeRecords;
    std::vector<float> opacities;
    float fEffectLevel = -1.0f, fSecondLevel = -1.0f;
    int iNextMaterial = 100;
    bool Saw(const std::string& s) const;
};
} // namespace qmtest
