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
struct iL3DElementData;
struct iL3DNodeAnimation;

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
    iL3DElement* IndexedTriangles(const float* pVertices, int iVertexCount, int iFrames, const int32_t* pTriangles,
                                  int iTriangleCount, int bSmooth, int bUpdateBounds, int iFormat);
    // Adds vertices (per frame, numbered from 0 by the caller) and triangles to the current mesh element
    // when it is an unskinned triangle mesh; the new triangles' indices are shifted past the old vertices.
    void AppendTriangles(const float* pVertices, int iVertexCount, const int32_t* pTriangles, int iTriangleCount,
                         int bSmooth, int bUpdateBounds);
    // Direct access to the current mesh element's storage by item; null for another kind or item.
    void* GetTriangleData(int iItem);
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
    void CopyElementsTo(iL3DNode* pTarget, bool bDuplicate);
    void CopyAnimationTo(iL3DNode* pTarget);
    // A move or turn along an axis code, undone when it ends in a collision.
    int Step(int iAxis, float fDistance, int bCollide, bool bTurn);
    int WalkTerrain(const float* pDirection, float fDistance, float fHeight, int bAlign, int bCollide);
    iL3DCollisionEntry* FindCollisionEntry(const iL3DNode* pPartner);
    void PutCollisionEntry(iL3DNode* pPartner, int iOwnMode, int iPartnerMode, int iFlag);
    bool DropCollisionEntry(const iL3DNode* pPartner);
};
