#pragma once
// The on-demand model node: one engine node in the scene of a G3DUniverse slot pair, made from a model file
// at the first show (or at construction when asked) and deleted again by IViolentShow(FALSE). A file is
// loaded from disk once per scene into a master that the model-node cache keeps; later nodes of the file
// clone (share flag 1) or copy (0) it, and a node with share flag 1 that loaded the master uses it itself.
// Derived nodes (exported model, effect) replace the creation and release steps.
#include "KLib/3D/G3DNode.h"
#include "KLib/Utility/GUtString.h"
#include "engine/world/LFnMaterial.h"
#include "engine/world/LFnNode.h"

class G3DDfNode : public G3DNode
{
  public:
    // Without load now a named node waits for its first show; otherwise (and always for a null name) it
    // is created at once: from the file, an empty engine node (create empty) or none.
    G3DDfNode(const char* pFile, BOOL bLoadNow, int iUniverseIdx, int iSceneIdx, BOOL bCreateEmpty = FALSE,
              BOOL bShare = TRUE);
    // Over an engine node the caller made, which the node then owns. A named one becomes the cache's
    // master of the name (hidden) and the node shows a clone of it.
    G3DDfNode(NODEid idNode, int iUniverseIdx, int iSceneIdx, BOOL bCreateEmpty, const char* pFile);
    ~G3DDfNode() override;

    // The cached master of the name in that scene; 0 when the name is empty or nothing is cached.
    static NODEid IFindSharedNode(const GUtString& sFile, int iUniverseIdx, int iSceneIdx);

    G3DNode* IClone() override;
    BOOL IIsEmpty() override { return m_idINode == 0; }
    BOOL IXOPose(int, int) override { return 0; }
    void IXOFrame(int) override {}
    BOOL IXONextFrame(int, BOOL) override { return 0; }
    BOOL IXOGetMatrix(float*) override { return 0; }
    BOOL IXOGetPosition(float*) override { return 0; }
    void ISetOpaque(float fOpaque) override;
    float IGetOpaque() override { return m_fOpaque; }
    void ISetUVMove(float fUSpeed, float fVSpeed) override;
    BOOL IMoveUV(float fSteps) override;
    BOOL IMoveUVTo(float fTime) override;
    BOOL INextTexture(int iSteps, DWORD uMode) override;
    int INextVertexArray(int iSteps, DWORD uMode) override;
    BOOL IIsNodeID(NODEid idNode) override { return idNode == m_idINode; }
    void ITransform(const float* pM12, DWORD uMode) override;
    void ITranslate(const float* pV3, DWORD uMode) override;
    // Without an engine node: the identity.
    void IGetGlobalMatrix(float* pM16) override;
    void IShow(int iShow) override;
    void ISetLODFactor(float fFactor, BOOL bMode) override;
    void IViolentShow(int iShow, int iLoadMode) override;
    void IShowBoundingBox(BOOL bShow) override;
    void ISetRenderMode(DWORD uMode) override;
    void IQueryLocalBoundCorners(float* pCorners24) override;
    void IQueryLocalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                             float* pMaxZ) override;
    void IQueryGlobalBoundCorners(float* pCorners24) override;
    // The box around all 8 corners of the local box carried by the global matrix.
    void IQueryGlobalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                              float* pMaxZ) override;
    void IComputeUVW(float* pHalfX, float* pHalfY, float* pHalfZ, float* pCentre) override;
    void ISetViewingCheck(BOOL bCheck) override;
    void ISetRenderOption(DWORD uOption, DWORD uValue) override;
    void ISetMaterialBasicData(const float* pC1, const float* pC2, const float* pC3, const float* pC4,
                               const float* pC5, int iMaterial) override;
    void IGetMaterialBasicData(float* pC1, float* pC2, float* pC3, float* pC4, float* pC5, int iMaterial) override;

    NODEid GetNodeID() const { return m_idINode; }
    const GUtString& GetFileName() const { return m_sFileName; }
    int GetUniverseIdx() const { return m_iUniverseIdx; }
    int GetSceneIdx() const { return m_iSceneIdx; }
    // 0 while the engine node is the cached master, which only the cache deletes.
    BOOL GetDeleteOnRelease() const { return m_bDeleteOnRelease; }

  protected:
    // Show and load mode are for derived nodes; a non-zero id is adopted as the engine node.
    virtual void _CreateTheNode(int iShow, NODEid idNode, int iLoadMode);
    // The flag is for derived nodes.
    virtual void _ReleaseTheNode(int iFlag);

    NODEid _IFindSharedNode();
    void _IAddSharedNode();
    void _IReleaseSharedNode();
    void _ICreateEmptyNode();
    // Builds the engine node from an exported scene-model file (defined with the exported-model node).
    void _ILoadModel(const char* pFile);
    // View check, material list and the several-vertex-arrays flag of a new engine node.
    void _IReadNodeData();
    // The engine node's material list, read again.
    void _IReadMaterials();
    void _IBindNode(NODEid idNode);

    GUtString m_sFileName;
    int m_iUniverseIdx;
    int m_iSceneIdx;
    NODEid m_idINode = 0;
    float m_fUSpeed = 0.0f;
    float m_fVSpeed = 0.0f;
    float m_fOpaque = 1.0f;
    int m_iMaterialNum = 0;
    MATERIALid* m_piMaterials = nullptr;
    float m_fUVTime = 0.0f;
    LFnNode m_fcNode;
    LFnMaterial m_fcMaterial;
    BYTE m_bViewCheck = 1;
    BYTE m_bCreateEmpty = 0;
    BYTE m_bMultiVertexArray = 0;
    BYTE m_bDeleteOnRelease = 1;
};
