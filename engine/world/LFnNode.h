#pragma once
// The handle of a scene-graph node of any kind (type 0x09). Each call looks the node up first; a stale
// id does nothing and gives 0 or null, -1 from Board. The handles of the node kinds derive from it and
// check the kind as well.
#include "engine/objects/LFnFunction.h"

class iL3DNode;

class LFnNode : public LFnFunction
{
  public:
    // --- hierarchy, visibility, rendering
    SCENEid GetHost();
    NODEid GetParent();
    // 0 or an unknown id: no parent.
    void SetParent(NODEid uParent);
    // Nothing unless both the node and the scene are known.
    void ChangeScene(SCENEid uScene);
    void SetVisible(int bVisible);
    int IsVisible();
    // Opacity 0 to 1; below 255 / 255 the node is drawn late, with blending.
    void SetOpaque(float fOpacity);
    void SetRenderMode(int iMode);
    // ENABLE_Z_BUFFER also sets ENABLE_Z_BUFFER_WRITE; PERSPECTIVE_CORRECTION, DITHERING and unknown
    // options are ignored.
    void SetRenderOption(uint32_t uOption, uint32_t uValue);
    void SetViewCheck(int bCheck);
    void ShowBoundingBox(int bShow);
    // Any output may be null; the centre takes 3 floats.
    void GetBoundingBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ, float* pMaxZ,
                        float* pCentre, float* pRadius);
    void SetName(const char* pName);
    const char* GetName();
    // A light (scoped LOCAL) that lights this node only; nothing unless both nodes are known.
    void ApplyLocalLight(NODEid uLight);
    void RemoveLocalLight(NODEid uLight);
    // Level of detail of the node's progressive meshes; the switch keeps them at their model's minimum
    // vertex count. 1, or 0 for a stale id.
    int SetLODFactor(float fFactor, int bUseMinimum);
    void SetAutoLOD(int bAuto, int bUseMinimum);
    // One shader of each kind per node: applying releases the one worn before (an unknown id only
    // releases); a shader left without wearers is deleted by its world.
    void ApplyVertexShader(VERTEXSHADERid uShader);
    void TakeOffVertexShader();
    void ApplyPixelShader(PIXELSHADERid uShader);
    void TakeOffPixelShader();

    // --- transform; modes REPLACE, LOCAL (in the node's own frame), GLOBAL (in the parent's frame)
    void Translate(float x, float y, float z, uint32_t uMode);
    // Degrees about X_AXIS, Y_AXIS or Z_AXIS; the NEG_ axes turn the other way.
    void Rotate(uint32_t uAxis, float fDegrees, uint32_t uMode);
    void Quaternion(float w, float x, float y, float z, uint32_t uMode);
    void Scale(float x, float y, float z, uint32_t uMode);
    // 12 floats: the 3 x 3 block by rows, then the translation.
    void SetMatrix(const float* pMatrix, uint32_t uMode);
    const float* GetMatrix();
    const float* GetGlobalMatrix();
    void ApplyTransformToVertex();
    // World position, facing and up (3 floats each, unit directions); null outputs are skipped.
    void GetPosition(float* pPosition, float* pFacing, float* pUp);
    void SetProbe(float fFirst, float fSecond);
    // Null vectors are skipped.
    void SetPosition(const float* pPosition, const float* pFacing, const float* pUp);
    // WALK, BOUNDARY or BLOCK; DO_NOTHING for a stale id.
    int MoveForward(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide);
    int MoveRight(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide);
    int MoveUp(float fDistance, int bCollide);
    int TurnRight(float fDegrees, int bCollide);
    int TiltUp(float fDegrees, int bCollide);
    int Roll(float fDegrees, int bCollide);
    int PutOnTerrain(NODEid uTerrain, float fHeight);
    int GetSuggestDirection(float* pDirection, int bForward);
    // The terrain the node stands on (0 none) and its triangle there.
    NODEid GetTerrainID();
    int GetTerrainTriangleIndex();

    // --- display elements, under the node's element cursor
    NODEid Clone();
    NODEid Copy();
    void Update(int iFlags, int bRecomputeBounds = 1);
    void SetLabel(uint32_t uLabel);
    // NODE_HEAD, NODE_TAIL or a label value, then iSteps elements on: 1 when the cursor ends on one.
    int GotoLabel(uint32_t uLabel, int iSteps);
    void DeleteCurrentElement();
    void ShowElement(int bShow);
    uint32_t GetElementType();
    void MakeDisplayElementDirty();
    // The number of distinct materials of the current element.
    int GetMaterials();
    // Writes them; pOut has room for their number.
    void GetMaterials(MATERIALid* pOut);
    int ReplaceMaterial(MATERIALid iOld, MATERIALid iNew, int bRelease = 1);
    int Board(const float* pPosition, float fWidth, float fHeight, const char* pTexture, int iTextureWord,
              int bAlpha, uint8_t keyRed, uint8_t keyGreen, uint8_t keyBlue, int bRecomputeBounds);
    // A mesh of iFrames frames of iVertexCount vertices (iFormat floats each, 1 lit), triangles of
    // five ints (material, two-sided, three corners); the node's translucency follows its materials.
    void IndexedTriangles(const float* pVertices, int iVertexCount, int iFrames, const int32_t* pTriangles,
                          int iTriangleCount, int bSmooth, int bRecomputeBounds, uint32_t uFormat,
                          const float* pExtra = nullptr, const int32_t* pExtraSizes = nullptr,
                          int iExtraSets = 0);
    // bUpdate also has the translucency taken again from the materials.
    void AppendTriangles(const float* pVertices, int iVertexCount, const int32_t* pTriangles,
                         int iTriangleCount, int bSmooth, int bUpdate, const float* pExtra = nullptr);
    void* GetTriangleData(int iField);
    void* GetBoardData(int iField);
    void Lines(int iType, MATERIALid iMaterial, const float* pPoints, int iCount, int bUpdateBounds);
    void AppendLines(const float* pPoints, int iCount, int bUpdateBounds);
    void* GetLineData(int iField);
    void AppendExtraTextureCoordinates(const float* pExtra, const int32_t* pSizes, int iSets);
    int NextVertexArray(int iStep, int iMode, int bAllElements);

    // --- model files (the world's model archive and folders), at once or in the background; the
    // loads still pending
    int Load(const char* pFile);
    int BatchLoad(const char* pFile, void* pUser, void (*pDone)(void*));
    int CheckBatchLoadStatus();

    // --- curves and surfaces (control points three floats each; see iL3DNode)
    void CubicUBSpline(const float* pPoints, int iCount, MATERIALid iMaterial, int bOpen, int bUpdateBounds,
                       int iSteps);
    void BSpline(int iDegree, const float* pPoints, int iCount, const float* pKnots, MATERIALid iMaterial,
                 int bUpdateBounds, int iSteps);
    void NURBSpline(int iDegree, const float* pPoints, int iCount, const float* pKnots, const float* pWeights,
                    MATERIALid iMaterial, int bUpdateBounds, int iSteps);
    void ModifyCubicUBSpline(const float* pPoints, int iCount);
    void ModifyBSpline(const float* pPoints, const float* pKnots, int iCount);
    void ModifyNURBSpline(const float* pPoints, const float* pKnots, const float* pWeights, int iCount);
    void CubicUBSplineSurface(const float* pPoints, int iCountU, int iCountV, MATERIALid iMaterial,
                              int bTwoSided, int bUpdateBounds, int iStepsU, int iStepsV);
    void BSplineSurface(int iDegreeU, int iDegreeV, const float* pPoints, int iCountU, int iCountV,
                        const float* pKnotsU, const float* pKnotsV, MATERIALid iMaterial, int bTwoSided,
                        int bUpdateBounds, int iStepsU, int iStepsV);
    void NURBSplineSurface(int iDegreeU, int iDegreeV, const float* pPoints, int iCountU, int iCountV,
                           const float* pKnotsU, const float* pKnotsV, const float* pWeights,
                           MATERIALid iMaterial, int bTwoSided, int bUpdateBounds, int iStepsU, int iStepsV);

    // --- motion
    void SetPoseSet(POSESETid uPoseSet);
    void SetPose(int iPose, float fFrame);
    void SetPoseConnection(int iPose, int iNextPose, float fFrame);
    int SetPoseContinuous(int iPoseA, int iPoseB, float fTime, float fBlendStart, float fBlendEnd, int bMatch);
    int SetPoseCrossBlending(int iPoseA, int iPoseB, float fTime);
    void SetBlendTree(int iTree, float fTime);
    // The new frame; -1 for a stale id, like GetFrame.
    float NextFrame(float fStep, int iMode);
    void GotoFrame(float fFrame);
    float GetFrame();
    void AllocateMotion(uint32_t uKind, int iFrames, int bZeroFill);
    void ModifyMotionData(int iFrame, const float* pValues);
    void UseBlendTreeSet(BLENDTREESETid uSet);
    BLENDTREESETid GetBlendTreeSet();

    // --- collision
    void SetCollisionWithNode(NODEid uPartner, int iOwnMode, int iPartnerMode, int bOwnFlag, int bPartnerFlag);
    void ReleaseCollisionWithNode(NODEid uPartner);
    void SetCollisionWithCharacter(CHARACTERid uCharacter, int iOwnMode, int iCharacterMode, int bOwnFlag,
                                   int bCharacterFlag);
    void ReleaseCollisionWithCharacter(CHARACTERid uCharacter);
    int PerformCollision();
    // The two vectors of the engine's last contact test, whichever node made it; null outputs skipped.
    void QueryLastCollision(float* pPoint, float* pSecond);

    // --- forces
    // Force fields (kind 5) that act on this node only; other ids are ignored.
    void ApplyLocalForce(NODEid uField);
    void RemoveLocalForce(NODEid uField);
    void SetForce(int bForce);
    void SetMass(float fMass);
    void NextStep(float fStep, int iMode);

  protected:
    // The node of the id, null when stale; with a kind (not 0) also null for a node of another kind.
    static iL3DNode* FindNodeOfKind(uint32_t uID, int iKind);
};
