#pragma once
// A scene as its nodes see it: render groups, each with a list of visible node entries and a list of
// hidden ones, the current group that new nodes join, the scene-wide lists of lights, force fields,
// second-generation emitters and force fields and 3D sounds, and the create and delete operations of
// those node kinds. A least form that the game world completes; the scene owns its nodes.
#include "engine/objects/iLSyList.h"

#include <cstdint>
#include <functional>

class iLSyGameWorld;
class iL3DNode;
class iL3DCharacter;

// The engine's list of node entries (an entry's item is the node). Deleting the list deletes its entries,
// never the nodes.
class iL3DNodeList : public iLSyList
{
  public:
    void PushFront(iLSyListNode* pEntry) { Prepend(pEntry); }
    void PushBack(iLSyListNode* pEntry) { Append(pEntry); }
    iLSyListNode* PopBack() { return RemoveTail(); }
};

struct iL3DRenderGroup
{
    int32_t m_iID = 0;
    iL3DNodeList m_NodeList;   // visible nodes
    iL3DNodeList m_ObjectList; // hidden nodes
    iL3DRenderGroup* m_pNext = nullptr;
};

class iL3DScene
{
  public:
    // max(iGroupCount, 1) render groups numbered from 0.
    iL3DScene(iLSyGameWorld* pHost, int iGroupCount);
    ~iL3DScene();
    iL3DScene(const iL3DScene&) = delete;
    iL3DScene& operator=(const iL3DScene&) = delete;

    iLSyGameWorld* GetHost() const { return m_pHost; }
    // An id no group has makes group 0 current.
    iL3DRenderGroup* SetCurrentRenderGroup(int iID);
    int GetCurrentRenderGroup() const { return m_iCurrentGroup; }
    iL3DRenderGroup* FindRenderGroup(int iID) const;
    iL3DNodeList* GetNodeList(int iID) const;
    iL3DNodeList* GetObjectList(int iID) const;

    // Each builds the node, parents it (0, a stale id or a node of another scene: none), files its entry
    // at the front of the current group's visible or hidden list, appends it to its kind list and
    // registers it. The new node's id.
    uint32_t CreateNode(uint32_t uParent);
    uint32_t CreateCamera(uint32_t uParent);
    uint32_t CreateLight(uint32_t uParent);
    uint32_t CreateEmitter2(uint32_t uParent);
    uint32_t CreateForceField(uint32_t uParent);
    uint32_t CreateForceField2(uint32_t uParent);
    // A 3D sound node (hidden), given the scene's distance factor at once.
    uint32_t CreateAudio(uint32_t uParent);
    // An emitter and its particle node (no parent, so particles live in world space); the emitter's id.
    uint32_t CreateEmitter(uint32_t uParent);
    // A terrain with no parent; with a depth of 0 or more its triangle adjacency is built.
    uint32_t CreateTerrain(const char* pModelFile, int iDepth);
    // Any node of this scene (other ids: nothing). With detach the node is unlinked from parent and
    // children first; every kind delete detaches.
    void DeleteNode(uint32_t uNode, int iDetach);
    // A camera or light of this scene (other ids and other kinds: nothing).
    void DeleteCamera(uint32_t uCamera);
    void DeleteLight(uint32_t uLight);
    void DeleteEmitter2(uint32_t uEmitter);
    // The emitter and its particle node.
    void DeleteEmitter(uint32_t uEmitter);
    void DeleteForceField(uint32_t uField);
    void DeleteForceField2(uint32_t uField);
    void DeleteAudio(uint32_t uAudio);
    void DeleteTerrain(uint32_t uTerrain);
    // Takes the node out of its kind list and its group list (its entry freed) without destroying it.
    void UnlinkNode(iL3DNode* pNode, int iDetach);
    // Appends the node to the scene-wide list of its kind (lights, force fields, emitters 2, force
    // fields 2, sounds); other kinds join none.
    void AddToKindList(iL3DNode* pNode);
    // Files a new entry of the node in the group's visible list (front, or tail when iTail) or hidden
    // list (front).
    void InsertEntry(iL3DNode* pNode, iL3DRenderGroup* pGroup, int iTail);
    // The next entry of the visible (or hidden) lists over all groups in id order, from the front of
    // each; restart begins at the first group. Null once past the last group. Both share one cursor.
    iLSyListNode* TraverseNodes(int iRestart);
    iLSyListNode* TraverseObjectNodes(int iRestart);
    // Every node of every group's two lists.
    void ForEachNode(const std::function<void(iL3DNode*)>& visit) const;
    // Sets the dirty word of every node below the node, not of the node itself.
    void MarkSubtreeDirty(iL3DNode* pNode);

    iL3DNodeList* GetGlobalLightList() { return &m_Lights; }
    iL3DNodeList* GetForceFieldList() { return &m_ForceFields; }
    iL3DNodeList* GetEmitter2List() { return &m_Emitters2; }
    iL3DNodeList* GetForceField2List() { return &m_ForceFields2; }
    iL3DNodeList* GetAudioList() { return &m_Audio; }
    // The scene-wide list of a node kind, null for kinds that have none.
    iL3DNodeList* GetKindList(int iKind);

    // --- picking. Candidates are the ids (up to the count or the first that names no node) or, with
    // null, the visible entries in traversal order. Outputs may be null; 1 when something was hit.
    // The point at camera depth under the pixel; always 0.
    int RayCast(uint32_t uViewport, uint32_t uCamera, float fDepth, int x, int y, float* pOut);
    // The node whose box faces are hit nearest under the pixel.
    int HitTestNode(uint32_t uViewport, uint32_t uCamera, const uint32_t* pNodes, int iCount, int x, int y,
                    uint32_t* pHit);
    // The nearest front-facing triangle, board or line segment under the pixel, and its point.
    int HitTestNodePrimitive(uint32_t uViewport, uint32_t uCamera, const uint32_t* pNodes, int iCount, int x,
                             int y, uint32_t* pHit, float* pPoint);
    // The nearest vertex within the pixel tolerance.
    int HitTestNodeVertex(uint32_t uViewport, uint32_t uCamera, const uint32_t* pNodes, int iCount, int x,
                          int y, int iTolerance, uint32_t* pHit, float* pVertex);
    // A world-space ray against the nodes' boxes (nearest centre), then against their triangles.
    int RayIntersectNode(const uint32_t* pNodes, int iCount, const float* pOrigin, const float* pDirection,
                         uint32_t* pHit);
    int RayIntersectNodePrimitive(const uint32_t* pNodes, int iCount, const float* pOrigin,
                                  const float* pDirection, uint32_t* pHit, float* pPoint);
    // Characters: made, listed and registered (the id); deleting unregisters, unlists and destroys one
    // of this scene (other ids: nothing). The list's items are the characters.
    uint32_t CreateCharacter();
    void DeleteCharacter(uint32_t uCharacter);
    iLSyList* GetCharacterList() { return &m_Characters; }

    // The 3D-sound factors: stored (1.0 at first) and passed to every sound node of the scene; new
    // nodes get the distance factor. Perform3DAudio commits the sound device's deferred 3D settings.
    void Set3DAudioDistanceFactor(float f);
    void Set3DAudioDopplerFactor(float f);
    void Set3DAudioRolloffFactor(float f);
    float Get3DAudioDistanceFactor() const { return m_fDistanceFactor; }
    float Get3DAudioDopplerFactor() const { return m_fDopplerFactor; }
    float Get3DAudioRolloffFactor() const { return m_fRolloffFactor; }
    void Perform3DAudio();
    // Skeleton files of a character made on this scene: the text form ("lsk", iLength bytes) and the
    // chunked form ("LSS ", iSize bytes). The folder is where the file was found; skins load from it.
    // 1 after building (whatever the lines hold), 0 for null input or a wrong magic (nothing built).
    int ParseSkeletonText(iL3DCharacter* pCharacter, const char* pFolder, const char* pText, int iLength);
    int ParseSkeletonBinary(iL3DCharacter* pCharacter, const char* pFolder, const unsigned char* pData, int iSize);
    // Segmented character models: "kxc" text and the chunked "DBC " form. 0 for null input or a wrong
    // magic (nothing made), else 1.
    int ParseCharacterModelText(iL3DCharacter* pCharacter, const char* pText, int iLength);
    int ParseCharacterModelBinary(iL3DCharacter* pCharacter, const unsigned char* pData, int iSize);

    // Character files by name: archives of kinds 5 and 1, then the extra and character folders, for
    // "lss", "lsk", "kxc" and then "lbc". The character's id, 0 when nothing was found or built.
    uint32_t LoadCharacter(const char* pName);
    // A description file ("lxx", folders only): skeleton, motions, skins and attachments. The id of the
    // character its last "Skeleton" line loaded, 0 without.
    uint32_t LoadCharacterAll(const char* pName);
    // The same search in the background ("lbc" only when named): the new, still empty character's id
    // at once, 0 when the read does not start. The completion runs (with the user data) once the read
    // has finished, a failed read too, before the pending count drops.
    uint32_t BatchLoadCharacter(const char* pName, void* pUserData, void (*pCompletion)(void*));
    // Runs the completions of finished reads; the character loads still pending.
    int CheckBatchLoadStatus();
    void FinishPendingLoad();
    int GetPendingLoads() const { return m_iPendingLoads; }
    // Whether the scene still exists: a background read that outlives its scene must not touch it.
    static bool IsLive(const iL3DScene* pScene);

    // The camera this scene was last drawn through (null before the first draw).
    void SetCurrentCamera(iL3DNode* pCamera) { m_pCurrentCamera = pCamera; }
    iL3DNode* GetCurrentCamera() const { return m_pCurrentCamera; }

  private:
    uint32_t Adopt(iL3DNode* pNode, uint32_t uParent, int iHidden);
    iLSyListNode* Traverse(int iRestart, bool bObjects);
    void DeleteOfKind(uint32_t uNode, int iKind);
    // Calls visit for each candidate node of a picking operation.
    void ForEachCandidate(const uint32_t* pNodes, int iCount, const std::function<void(iL3DNode*)>& visit);

    iLSyGameWorld* m_pHost;
    int32_t m_iCurrentGroup = 0;
    iL3DRenderGroup* m_pGroups = nullptr;
    iL3DNodeList m_Lights;
    iL3DNodeList m_ForceFields;
    iL3DNodeList m_Emitters2;
    iL3DNodeList m_ForceFields2;
    iL3DNodeList m_Audio;
    iLSyList m_Characters;
    iL3DNode* m_pCurrentCamera = nullptr;
    float m_fDistanceFactor = 1.0f;
    float m_fDopplerFactor = 1.0f;
    float m_fRolloffFactor = 1.0f;
    int32_t m_iPendingLoads = 0;
    iL3DRenderGroup* m_pCursorGroup = nullptr;
    iLSyListNode* m_pCursorEntry = nullptr;
};
