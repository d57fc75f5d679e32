#pragma once
// The on-demand model node for exported scene models (".xo"): it builds its engine node from the file when
// the engine's own loader left it without one, plays the model's exported node animation through its own
// controller, can read its model from a shared scene file in two rounds through a raw-data stream (model,
// then the motion model whose controller it takes), and keeps a copy of its vertex colours to re-tint them
// (day and night lighting of scene geometry).
#include "KLib/3D/G3DDfNode.h"
#include "KLib/Utility/GUtRawDataStream.h"

#include <cstdio>

class GXpController;
class GXpModel;
class G3DXoNode;

class G3DXoNodeRawDataStream : public GUtRawDataStream
{
  public:
    explicit G3DXoNodeRawDataStream(G3DXoNode* pBelongXoNode);
    // File ids, offsets and round count of the source.
    G3DXoNodeRawDataStream(G3DXoNode* pBelongXoNode, const GUtRawDataStream& source);
    ~G3DXoNodeRawDataStream() override;

    // At most 2 rounds.
    void SetLoadRound(int iRound);
    // The round's file (an id of GUtRawDataStreamManager::GetFileID) and the byte offset of its record.
    void SetRound(int iRound, int iFileID, int iOffset);
    int GetLoadRound() const { return _m_iLoadRound; }
    int GetRoundFileID(int iRound) const;
    int GetRoundOffset(int iRound) const;

    // Round 0 reads the model, round 1 a second model whose controller the first one takes.
    void* LoadRound(int iRound, FILE* pFile) override;
    // Builds the node's engine node from the round-0 model.
    void OnLoadResult(void** ppResults) override;

    GXpModel* m_pModel; // owned; null between loads
    G3DXoNode* pBelongXoNode;
};

class G3DXoNode : public G3DDfNode
{
    friend class G3DXoNodeRawDataStream;
    // Its scene-model loader hands the model's controller to the node.
    friend class G3DDfNode;

  public:
    // A copy of pController (when given) is put at the start of its play range.
    G3DXoNode(const char* pFile, BOOL bLoadNow, int iUniverseIdx, int iSceneIdx,
              const GXpController* pController = nullptr, BOOL bCreateEmpty = FALSE, BOOL bShare = TRUE);
    G3DXoNode(NODEid idNode, int iUniverseIdx, int iSceneIdx, const GXpController* pController,
              BOOL bCreateEmpty, const char* pFile);
    ~G3DXoNode() override;

    // A new two-round stream for this node, with the files and offsets of pSource when given.
    void SetStream(const GUtRawDataStream* pSource);
    G3DXoNodeRawDataStream* GetStream() const { return m_pStream; }
    GXpController* GetController() const { return m_pController; }
    int GetXOPose() const { return m_iXOPose; }

    // Takes the engine node's vertex colours (3 bytes per vertex), or up to that many bytes of pSource.
    void CaptureVertexColours(const BYTE* pSource = nullptr, int iSourceBytes = 0);
    // Per channel: captured / 255 - sub, plus add when add > 0, kept within 0.125 .. 1.
    void ApplyColour(float fSubR, float fSubG, float fSubB, float fAddR, float fAddG, float fAddB);
    const BYTE* GetVertexColours() const { return m_pVertexColours; }
    int GetVertexColourBytes() const { return m_iVertexColourBytes; }
    BOOL HasVertexColourFlag() const { return m_bVertexColour; }

    G3DNode* IClone() override;
    BOOL IXOPose(int iPose, int iMode) override;
    void IXOFrame(int iFrame) override;
    BOOL IXONextFrame(int iSteps, BOOL bLoop) override;
    BOOL IXOGetMatrix(float* pM12) override;
    BOOL IXOGetPosition(float* pV3) override;
    void IViolentShow(int iShow, int iLoadMode) override;
    void ISetMaterialBasicData(const float*, const float*, const float*, const float*, const float*,
                               int) override
    {
    }
    void IGetMaterialBasicData(float*, float*, float*, float*, float*, int) override {}

  protected:
    void _CreateTheNode(int iShow, NODEid idNode, int iLoadMode) override;
    void _ReleaseTheNode(int iFlag) override;

    // A copy of pController at the start of its play range replaces the node's; null removes it.
    void _ISetController(const GXpController* pController);
    // The engine node's vertex floats and count when they are 8 floats per vertex; null otherwise.
    float* _IVertexData(int& riCount);

    G3DXoNodeRawDataStream* m_pStream = nullptr;
    GXpController* m_pController = nullptr;
    int m_iXOPose = 0;
    int m_iReserved = 0;
    BYTE* m_pVertexColours = nullptr;
    // Bytes of m_pVertexColours, so a copy from another node's array never reads past it.
    int m_iVertexColourBytes = 0;
    BYTE m_bVertexColour = 0;
};
