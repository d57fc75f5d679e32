#pragma once
// The engine's scene-graph node. Every drawable or placeable object of a scene is an iL3DNode or derived
// from it; outside the engine it is named only by its object id (type 0x09). A node has a local 4x3
// matrix and a cached global 4x4 matrix (valid while its dirty word is 0), a parent/child hierarchy,
// a chain of display elements, a bounding volume and, once used, an animation block.
#include "engine/objects/iL3DBoundingVolume.h"

#include <cstdint>

class iL3DScene;
class iLSyList;
class iLSyListNode;
class iL3DMotionData;
class iL3DLight;
struct iL3DElement;
struct iL3DInfluence;
class iLSyShader;
struct iL3DElementData;
struct iL3DNodeAnimation;
struct iL3DFrameWeightList;

// One collision partner of a node: the partner, how each side counts (NODE_COLLISION its oriented box,
// POLYGON_COLLISION its triangles) and whether moves are probed against it.
struct iL3DCollisionEntry
{
    iL3DNode* m_pNode = nullptr;
    int32_t m_iOwnMode = 0;
    int32_t m_iPartnerMode = 0;
    int32_t m_iFlag = 0;
};

// Node kinds, fixed by the constructor of the concrete class.
const int32_t KX_NODE_PLAIN = 1;
const int32_t KX_NODE_CAMERA = 2;
const int32_t KX_NODE_LIGHT = 3;
const int32_t KX_NODE_TERRAIN = 4;
const int32_t KX_NODE_FORCEFIELD = 5;
const int32_t KX_NODE_EMITTER = 6;
const int32_t KX_NODE_PARTICLE = 7;
const int32_t KX_NODE_AUDIO = 8;
const int32_t KX_NODE_FORCEFIELD2 = 21;
const int32_t KX_NODE_EMITTER2 = 22;

const int KX_RENDER_OPTIONS = 11;

// A node's use of a vertex or pixel shader: the device shader id and a callback the renderer calls
// (without arguments) before drawing the node. Shared by the nodes that apply it, reference counted.
struct iL3DShaderBinding
{
    int32_t m_iRefCount = 1;
    uint32_t m_uShader = 0;
    void (*m_pCallBack)() = nullptr;
};

// The number of live nodes.
int KxGetNodeNumber();

class iL3DNode
{
  public:
    explicit iL3DNode(iL3DScene* pScene);
    virtual ~iL3DNode();
    iL3DNode(const iL3DNode&) = delete;
    iL3DNode& operator=(const iL3DNode&) = delete;

    // A new plain node of the same scene and render group with this node's content (payloads shared
    // except billboards), render options and transparency; no transform, no parent. Its id.
    virtual uint32_t Clone();

    // --- hierarchy and scene
    iL3DScene* GetHost() const { return m_pScene; }
    // 0 or a stale id: no parent. The node itself: ignored. A node never becomes its own ancestor.
    void SetParent(uint32_t uParent);
    uint32_t GetParent() const;
    void Unlink(int iFromParent, int iFromChildren);
    void SetVisible(int iVisible);
    // Refused across game worlds.
    void ChangeScene(iL3DScene* pScene, int iDetach);
    void ResortInScene();

    // --- transform
    void Translate(float x, float y, float z, int iMode);
    void Rotate(int iAxis, float fAngle, int iMode);
    void Quaternion(float w, float x, float y, float z, int iMode);
    void Scale(float x, float y, float z, int iMode);
    void SetMatrix(const float* pMatrix, int iMode);
    const float* GetLocalMatrix() const { return m_afLocal; }
    const float* GetGlobalMatrix();
    // Global position and unit front and up directions (each output optional).
    void GetGlobalFrame(float* pPosition, float* pFront, float* pUp);
    // Sets the dirty word of this node and every node below it.
    void MarkMatrixDirty();

    // --- appearance
    void SetOpaque(float fOpacity);
    float GetOpaque() const { return m_fOpacity; }
    void SetRenderMode(int iMode);
    int GetRenderMode() const { return m_iRenderMode; }
    void SetRenderOption(int iCode, int iValue);
    // The word of an option code (0 for a code without a word).
    int GetRenderOption(int iCode) const;
    void SetName(const char* pName);
    const char* GetName() const { return m_pName; }

    // --- display elements
    void AppendElement(iL3DElement* pElement);
    void SetLabel(int iLabel);
    int GotoLabel(int iLabel, int iSteps);
    void ShowElement(int iVisible);
    int GetElementType() const;
    void MakeDisplayElementDirty();
    void Update(int iRequest, int iRecomputeBounds);
    void DeleteCurrentElement();
    void DeleteAllElements();
    int GetMaterials(iL3DElement* pElement);
    void ListMaterials(int* pMaterials);
    // Writes at most iCapacity materials.
    void ListMaterials(int* pMaterials, int iCapacity);
    int ReplaceMaterial(int iOld, int iNew, int iRelease);
    int CheckTransparency(int iApply);
    int Board(const float* pPosition, float fWidth, float fHeight, const char* pTexture, int iTextureWord,
              int iAlpha, int iKeyRed, int iKeyGreen, int iKeyBlue, int iRecomputeBounds);
    void ApplyTransformToVertex();
    // A triangle mesh element of iFrames frames (vertices frame after frame, triangles five integers:
    // material, two-sided flag, three vertex indices), made current; null for counts below 1 or a null
    // array. Each triangle takes a reference on its material.
    // Extra coordinates, when given, are added as by AddElementTextureCoordinates.
    iL3DElement* IndexedTriangles(const float* pVertices, int iVertexCount, int iFrames, const int32_t* pTriangles,
                                  int iTriangleCount, int bSmooth, int bUpdateBounds, int iFormat,
                                  const float* pExtra = nullptr, const int32_t* pExtraSizes = nullptr,
                                  int iExtraSets = 0);
    // Adds vertices (per frame, numbered from 0 by the caller) and triangles to the current mesh element
    // when it is an unskinned triangle mesh; the new triangles' indices are shifted past the old vertices.
    // A mesh with extra coordinate sets takes the new vertices' ones from pExtra (zeros without).
    void AppendTriangles(const float* pVertices, int iVertexCount, const int32_t* pTriangles, int iTriangleCount,
                         int bSmooth, int bUpdateBounds, const float* pExtra = nullptr);
    // Direct access to the current mesh element's storage by item; null for another kind or item.
    void* GetTriangleData(int iItem);
    // Extra coordinate sets for the current triangle or progressive mesh element (iL3DNodeGeometry.cpp).
    void AppendExtraTextureCoordinates(const float* pExtra, const int32_t* pSizes, int iSets);
    // A line set (LINE_SEGMENTS, OPEN_POLYLINE or CLOSE_POLYLINE) of iCount three-float points, made
    // current; nothing for no points. Appending extends the current line set and its box.
    void Lines(int iType, int iMaterial, const float* pPoints, int iCount, int bUpdateBounds);
    void AppendLines(const float* pPoints, int iCount, int bUpdateBounds);
    // A particle's board: no material (-2), the node's opacity, a box about the node's origin of half
    // size half the board's diagonal. Offset and colour may be null.
    iL3DElement* ParticleBoard(const float* pOffset, float fWidth, float fHeight, const float* pColour);
    // Direct access to the current line set's or board's fields by item; null for another kind or item.
    void* GetLineData(int iItem);
    void* GetBoardData(int iItem);
    // Steps the morph frame of the current mesh element, or of every mesh element with several frames:
    // LOOP wraps, ONCE clamps and gives 0 when it had to. 0 when nothing could be stepped.
    int NextVertexArray(int iStep, int iMode, int bAllElements);
    // Model building and loading (iL3DNodeModel.cpp). The skinned builder takes one influence record
    // per vertex of every frame and refuses the transformed format (null). Extra coordinates: per vertex
    // the floats of every set, iExtraSizes[i] floats for set i.
    iL3DElement* IndexedWeightedTriangles(const float* pVertices, const iL3DInfluence* pInfluences, int iVertexCount,
                                          int iFrames, const int32_t* pTriangles, int iTriangleCount, int bSmooth,
                                          int bUpdateBounds, int iFormat, const float* pExtra = nullptr,
                                          const int32_t* pExtraSizes = nullptr, int iExtraSets = 0);
    void AddElementTextureCoordinates(iL3DElement* pElement, const float* pExtra, const int32_t* pSizes, int iSets);
    // Progressive meshes: iVertexCount vertices (of every frame), the collapse entry of each; null when
    // the data does not hold together (faces or collapses outside the vertices, a collapse that does not
    // go down).
    iL3DElement* ProgressiveMesh(const float* pVertices, int iVertexCount, int iFrames, const int32_t* pTriangles,
                                 int iTriangleCount, const int32_t* pCollapse, int iMinimum, int bSmooth,
                                 int bUpdateBounds, int iFormat, const float* pExtra, const int32_t* pExtraSizes,
                                 int iExtraSets);
    iL3DElement* ProgressiveWeightedMesh(const float* pVertices, const iL3DInfluence* pInfluences, int iVertexCount,
                                         int iFrames, const int32_t* pTriangles, int iTriangleCount,
                                         const int32_t* pCollapse, int iMinimum, int bSmooth, int bUpdateBounds,
                                         int iFormat, const float* pExtra, const int32_t* pExtraSizes, int iExtraSets);
    // The model text ("kx3") of iLength bytes: 0 for null text, else 1.
    int ParseModelText(const char* pText, int iLength);
    // A chunked model image ("DB3 ") of iSize bytes: 0 for null, another magic, or chunks that do not fit.
    int ParseModelBinary(const unsigned char* pImage, int iSize);
    // A progressive-mesh model ("kxp") from a file, or from an image held in memory.
    int ReadProgressiveModel(const char* pPath);
    int ParseProgressiveModel(const unsigned char* pImage, int iSize);
    // Finds the model (archives of kinds 5 and 1, then the folders; "lb3", "kxp", "kx3") and parses it.
    int Load(const char* pName);
    // The same read in the background: 1 when started. The callback runs (with the user data) once the
    // read has completed and the model has been parsed, and also when the read failed.
    int BatchLoad(const char* pName, void* pUserData, void (*pCallback)(void*));
    // Runs the completions of finished reads; the loads still pending.
    int CheckBatchLoadStatus();
    void FinishBatchLoad();
    // Attachments (iL3DNodeAttach.cpp). A node wears at most one vertex and one pixel shader (in
    // m_pVertexShader, m_pPixelShader), each holding one reference; taking off the last one deletes
    // the shader. Local forces: force fields acting on this node alone (a scene-wide one is ignored).
    void ApplyVertexShader(iLSyShader* pShader);
    void TakeOffVertexShader();
    void ApplyPixelShader(iLSyShader* pShader);
    void TakeOffPixelShader();
    void ApplyLocalForce(iL3DNode* pForceField);
    void RemoveLocalForce(iL3DNode* pForceField);
    void NextStep(float, int) {}
    // Curves and surfaces from control points (three floats each; surfaces count in v rows of count in
    // u points). Uniform cubic ones also get their segment or patch coefficients. Counts too small for
    // the degree, missing arrays and degrees outside 1 .. 12 are refused with a log line.
    void CubicUBSpline(const float* pPoints, int iCount, int iMaterial, int bOpen, int bUpdateBounds,
                       int iSteps);
    void BSpline(int iDegree, const float* pPoints, int iCount, const float* pKnots, int iMaterial,
                 int bUpdateBounds, int iSteps);
    void NURBSpline(int iDegree, const float* pPoints, int iCount, const float* pKnots, const float* pWeights,
                    int iMaterial, int bUpdateBounds, int iSteps);
    // Changes of the current curve element (nothing for another kind or rational flag).
    void ModifyCubicUBSpline(const float* pPoints, int iCount);
    void ModifyBSpline(const float* pPoints, const float* pKnots, int iCount);
    void ModifyNURBSpline(const float* pPoints, const float* pKnots, const float* pWeights, int iCount);
    void CubicUBSplineSurface(const float* pPoints, int iCountU, int iCountV, int iMaterial, int bTwoSided,
                              int bUpdateBounds, int iStepsU, int iStepsV);
    void BSplineSurface(int iDegreeU, int iDegreeV, const float* pPoints, int iCountU, int iCountV,
                        const float* pKnotsU, const float* pKnotsV, int iMaterial, int bTwoSided,
                        int bUpdateBounds, int iStepsU, int iStepsV);
    void NURBSplineSurface(int iDegreeU, int iDegreeV, const float* pPoints, int iCountU, int iCountV,
                           const float* pKnotsU, const float* pKnotsV, const float* pWeights, int iMaterial,
                           int bTwoSided, int bUpdateBounds, int iStepsU, int iStepsV);
    uint32_t Copy();
    // Before drawing: a node whose geometry changed refreshes its render slot set (a node without
    // elements drops it); whether the node has a set now.
    int PrepareRender();
    // Level of detail from the view depth: nothing nearer than 50; a factor that moves by 0.05 or
    // more is taken and applied.
    void UpdateAutoLOD(float fViewDepth);
    // The minimum flag keeps progressive meshes at their model's minimum vertex count (else 3).
    void SetAutoLOD(int iAuto, int iUseMinimum);
    void SetLODFactor(float fFactor, int iUseMinimum);
    // Sets every progressive mesh to the factor; elements whose count changed are rebuilt.
    void ApplyLODFactor(float fFactor);
    void CopyContentTo(iL3DNode* pTarget);
    // The local matrix and the content, as cameras and lights copy themselves onto their clones.
    void CopyNodeTo(iL3DNode* pTarget);
    // Drops one reference of the element's payload; at 0 frees it and gives its materials' references
    // back to the game world of the scene.
    static void ReleaseElementGeometry(iL3DScene* pScene, iL3DElement* pElement);
    iL3DElement* GetFirstElement() const { return m_pFirstElement; }
    iL3DElement* GetLastElement() const { return m_pLastElement; }
    iL3DElement* GetCurrentElement() const { return m_pCurrentElement; }

    // --- bounds
    void GetBoundingBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                        float* pMaxZ) const;
    void GetBoundingSphere(float* pCentre, float* pRadius) const;
    void SetBoundingBox(float fMinX, float fMaxX, float fMinY, float fMaxY, float fMinZ, float fMaxZ);
    void SetBoundingSphere(float x, float y, float z, float fRadius);

    // --- local lights: lights that light this node only. Scene-wide lights are ignored; a light is
    // listed once.
    void ApplyLocalLight(iL3DLight* pLight);
    void RemoveLocalLight(iL3DLight* pLight);

    // --- movement, terrain walking and collision (results WALK, BOUNDARY, BLOCK)
    // Global position and unit facing and up directions; each output may be null.
    void GetPosition(float* pPosition, float* pFacing, float* pUp);
    // Moves the node to the position, then turns its facing and its up direction onto the given ones.
    void SetPosition(const float* pPosition, const float* pFacing, const float* pUp);
    int MoveForward(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide);
    int MoveRight(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide);
    int MoveUp(float fDistance, int bCollide);
    int TurnRight(float fAngle, int bCollide);
    int TiltUp(float fAngle, int bCollide);
    int Roll(float fAngle, int bCollide);
    // The shortest turn of a direction onto another (both unit), then a move to the position (null: no
    // move, for the facing only). Opposite directions turn right (facing) or roll (up) by 180 degrees.
    void TurnFacingTo(const float* pPosition, const float* pCurrent, const float* pNew);
    void TurnUpTo(const float* pPosition, const float* pCurrent, const float* pNew);
    // 1 when a ray down the node's up axis hits a triangle of the terrain node (same scene).
    int PutOnTerrain(uint32_t uTerrain, float fHeight);
    // The direction towards the triangle around the node's one that is nearest its facing (its back
    // without the forward flag) but more than about 25.8 degrees off it; 0 off a terrain.
    int GetSuggestDirection(float* pDirection, int bForward);
    void SetProbe(float fDistance, float fAngle);
    int SetCollisionWithNode(uint32_t uPartner, int iOwnMode, int iPartnerMode, int bOwnFlag, int bPartnerFlag);
    int ReleaseCollisionWithNode(uint32_t uPartner);
    // Registers or drops this node with every node of the character; 0 for an unknown character.
    int SetCollisionWithCharacter(uint32_t uCharacter, int iOwnMode, int iCharacterMode, int bOwnFlag,
                                  int bCharacterFlag);
    int ReleaseCollisionWithCharacter(uint32_t uCharacter);
    // 1 when the node touches one of its partners where it is now.
    int PerformCollision();
    // 1 when moving the node by the offset would bring one of its nine box points through a flagged
    // partner's box.
    int TestMoveCollision(const float* pOffset);
    // Half the world lengths of the local box's x, y and z edges under the matrix.
    static void GetBoxHalfExtents(float* pOut, const float* pCorner1, const float* pCorner2, const float* pMatrix);
    // The node's oriented box in world space: centre, half extents, axes facing x up, facing, up.
    void GetOrientedBox(float* pCentre, float* pHalf, float* pAxes);
    // The last contact that involved triangles: a corner's world position and the three values after
    // its position in the vertex, taken as a point through the partner's matrix.
    static void QueryLastCollision(float* pFirst, float* pSecond);
    int GetCollisionCount() const { return m_iCollisionCount; }
    const iL3DCollisionEntry* GetCollisionEntries() const { return m_pCollisionPartners; }

    // --- animation block
    iL3DNodeAnimation* GetAnimation();
    void SetMotionData(iL3DMotionData* pMotion);
    void ShareAnimationFrom(iL3DNode* pSource);
    uint32_t GetPoseSet() const;
    uint32_t GetBlendTreeSet() const;
    // 0 gives the node's reference back; an id that names no set, or the set already held, changes
    // nothing; otherwise the old set's reference is given back and the new one taken.
    void SetPoseSet(uint32_t uPoseSet);
    void UseBlendTreeSet(uint32_t uBlendTreeSet);
    void SetPivot(float x, float y, float z);
    const float* GetPivot() const;
    // Motion data of the format with iCount keys, or iCount more keys on the existing track.
    void AllocateMotion(uint32_t uFormat, int iCount, int iZeroFill);
    void ModifyMotionData(int iIndex, const float* pValues);
    // Releases the node's track (shared keys go with their last user).
    void FreeMotion();

    // --- playing the track (nothing without one)
    // Current frame = f; the local matrix becomes the track at f with the pivot added.
    void ApplyMotionFrame(float fFrame);
    // The local matrix becomes the blend of the track at a and at b by the weight.
    void ApplyBlendedFrames(float fFrameA, float fFrameB, float fWeight);
    // Current frame = t; the samples at the list's frames blended in list order.
    void ApplyBlendPose(const iL3DFrameWeightList* pList, float fTime);
    // Key values (rotation w x y z, then the translation when the track has one; twelve values for
    // matrix keys) at a frame, between keys a blend; the track's format, 0 without a track.
    uint32_t SampleMotion(float fFrame, float* pOut, int* pSize = nullptr) const;
    // The blend of two frames' keys by the weight, as values; the format, 0 without a track.
    uint32_t InterpolateKeys(int iFrameA, int iFrameB, float fWeight, float* pOut, int* pSize = nullptr) const;
    // The list's blend as values; 0 without a track or for an empty list.
    uint32_t SampleBlendPose(const iL3DFrameWeightList* pList, float* pOut, int* pSize = nullptr) const;
    // Stores each value not below -1 (so -2 keeps a field).
    void SetPoseState(int iCurrentPose, int iNextPose, int iBlending, int iConnectKind);
    void SetPoseFrames(float fCurrentFrame, float fNextFrame, float fProgress);
    // --- playing through the pose set (play results FAILED_PLAYING, BETWEEN_FRAMES, PLAYING_TO_THE_END)
    // Pose p from an offset clamped into its length.
    void SetPose(int iPose, float fOffset);
    // Plays pose a from the offset towards pose b, which takes over at a's connect frame.
    void SetPoseConnection(int iPose, int iNextPose, float fOffset);
    // Tree i of the blend tree set at the time (the cached evaluation when i and t are unchanged).
    void SetBlendTree(int iTree, float fTime);
    // A tree made on the fly that blends pose a into pose b (continuously, or fading b in over its
    // extended length before a ends), shown at the time; its index, -1 without motion, sets or poses.
    // The node's previous tree made this way is given up.
    int SetPoseContinuous(int iPoseA, int iPoseB, float fTime, float fBlendStart, float fBlendEnd, int bMatch);
    int SetPoseCrossBlending(int iPoseA, int iPoseB, float fTime);
    // Steps the pose, connection or tree by the step (mode LOOP wraps): the offset within the pose,
    // the tree time, or a play result.
    float NextFrame(float fStep, int iMode);
    // An offset within the current pose (the tree time while a tree plays).
    void GotoFrame(float fOffset);
    // The offset within the current pose, the tree time, or -1 without a pose.
    float GetFrame() const;
    // The node's own blend tree (needs a track, a pose set and a blend tree set holding the tree).
    void SelectBlendTree(int iTree);
    // Selects the tree and shows it at the time.
    void PlayOwnTree(int iTree, float fTime);
    void SetOwnTreeTime(float fTime);
    // Moves the own tree on by the step and shows it; above 0 while the tree has time left.
    float AdvanceOwnTree(float fStep);

    // --- fields (declaration order as the engine keeps them)
    int32_t m_iObjectID = -1;
    int32_t m_iKind = KX_NODE_PLAIN;
    iL3DScene* m_pScene;
    iL3DNode* m_pParent = nullptr;
    iL3DNode* m_pNextSibling = nullptr;
    iL3DNode* m_pFirstChild = nullptr;
    int32_t m_iRenderGroup = 0;
    int32_t m_iVisible = 1;
    int32_t m_iRenderMode = 1;
    float m_fOpacity = 1.0f;
    int32_t m_iLate = 0;
    int32_t m_iAlphaBlend = 0;
    int32_t m_iViewCheck = 1;
    int32_t m_iShowBoundingBox = 0; // whether the bounding box is to be drawn
    int32_t m_iAutoLOD = 0;
    int32_t m_iLODMode = 0;
    float m_fLODFactor = 1.0f;
    int32_t m_iMatrixDirty = 1;
    float m_afLocal[12];
    float m_afGlobal[16];
    iL3DBoundingVolume m_Bounds;
    iL3DNodeAnimation* m_pAnimation = nullptr;
    iL3DElement* m_pFirstElement = nullptr;
    iL3DElement* m_pLastElement = nullptr;
    iL3DElement* m_pCurrentElement = nullptr;
    int32_t m_iGeometryChanged = 0;
    uint32_t m_uDeviceRecord = 0; // render slot set id, 0 none
    float m_afWork[16] = {};      // skin matrix or world-view matrix, written by others
    float m_fViewDepth = 0.0f;
    // Words of codes 1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13.
    int32_t m_aiRenderOption[KX_RENDER_OPTIONS] = {1, 1, 1, 1, 0, 0, 1, 1, 12, 12, 1};
    char* m_pName = nullptr;
    int32_t m_iFrontAxis = 4;
    int32_t m_iUpAxis = 2;
    iL3DNode* m_pTerrain = nullptr;
    iL3DElement* m_pTerrainElement = nullptr;
    int32_t m_iTerrainTriangle = -1;
    float m_afProbe[2] = {1.0f, 45.0f};
    iL3DCollisionEntry* m_pCollisionPartners = nullptr; // grows in blocks of 16
    int32_t m_iCollisionCount = 0;
    iLSyList* m_pLocalLights;
    int32_t m_iWord = 0;
    int32_t m_iForceEnabled = 0;
    iLSyList* m_pLocalForceFields;
    float m_fMass = 1.0f;
    float m_afMotionState[6] = {};
    int32_t m_iPendingLoads = 0;
    void* m_pCharacter = nullptr;
    iLSyListNode* m_pSceneEntry = nullptr;
    iL3DShaderBinding* m_pVertexShader = nullptr; // not owned
    iL3DShaderBinding* m_pPixelShader = nullptr;  // not owned

  private:
    // Index of an option code's word, -1 for codes without one.
    static int RenderOptionSlot(int iCode);
    // new = change x old (mode 1), old x change (mode 2), change (mode 0); then marks dirty.
    void ApplyTransform(const float* pChange, int iMode);
    // The list (visible or hidden) of the node's render group that holds its entry; null without.
    iLSyList* OwnList() const;
    iL3DElement* NewElement(int iKind, iL3DElementData* pData);
    // The common end of the curve and surface builders: box, material reference, bounds, flags.
    void FinishSplineElement(iL3DElement* pElement, const float* pPoints, long long iCount, int iMaterial,
                             int bUpdateBounds);
    void CopyElementsTo(iL3DNode* pTarget, bool bDuplicate);
    void CopyAnimationTo(iL3DNode* pTarget);
    // A move or turn along an axis code, undone when it ends in a collision.
    int Step(int iAxis, float fDistance, int bCollide, bool bTurn);
    int WalkTerrain(const float* pDirection, float fDistance, float fHeight, int bAlign, int bCollide);
    iL3DCollisionEntry* FindCollisionEntry(const iL3DNode* pPartner);
    void PutCollisionEntry(iL3DNode* pPartner, int iOwnMode, int iPartnerMode, int iFlag);
    bool DropCollisionEntry(const iL3DNode* pPartner);
};
