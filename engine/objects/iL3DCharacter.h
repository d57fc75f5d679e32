#pragma once
// The engine's animated character: a base node, a skeleton of part nodes driven by one long run of
// motion frames (cut into poses of a pose set, mixed by the trees of a blend tree set), skins whose
// vertices follow the skeleton and nodes attached to parts. Outside the engine it is a CHARACTERid
// (type 0x05).
#include <cstdint>
#include <string>
#include <vector>

class iL3DScene;
class iL3DNode;
class iLSyPoseSet;
class iLSyBlendTreeSet;
struct iL3DPose;
struct iL3DElement;
struct iL3DFrameWeightList;
class iL3DCharacter;

// What a character asks of its nodes beyond their transforms: their own moves and turns (terrain
// walking and their own guards are the node's business; the character always passes guard 0) and
// collisions with registered partners. The default moves in the node's own frame along its axes and
// knows no partners (nothing collides); the node movement layer installs its own.
struct KxCharacterNodeOps
{
    int (*pMoveForward)(iL3DNode* pNode, float fDistance, int f, float g, int h) = nullptr;
    int (*pMoveRight)(iL3DNode* pNode, float fDistance, int f, float g, int h) = nullptr;
    int (*pMoveUp)(iL3DNode* pNode, float fDistance) = nullptr;
    int (*pTurnRight)(iL3DNode* pNode, float fAngle) = nullptr;
    int (*pTiltUp)(iL3DNode* pNode, float fAngle) = nullptr;
    int (*pRoll)(iL3DNode* pNode, float fAngle) = nullptr;
    // 1 when moving the node by the vector (global) would collide with a partner.
    int (*pWouldCollide)(iL3DNode* pNode, const float* pMove) = nullptr;
    // 1 when the node collides with a partner where it is.
    int (*pIsColliding)(iL3DNode* pNode) = nullptr;
    // Register or drop a partner; 1 on success.
    int (*pSetCollisionWithNode)(iL3DNode* pNode, iL3DNode* pPartner, int a, int b, int c, int d) = nullptr;
    int (*pSetCollisionWithCharacter)(iL3DNode* pNode, iL3DCharacter* pPartner, int a, int b, int c,
                                      int d) = nullptr;
    int (*pReleaseCollisionWithNode)(iL3DNode* pNode, iL3DNode* pPartner) = nullptr;
    int (*pReleaseCollisionWithCharacter)(iL3DNode* pNode, iL3DCharacter* pPartner) = nullptr;
};
void KxSetCharacterNodeOps(const KxCharacterNodeOps& ops);

// The scene pass's skin step: the skins of every visible character of the scene are deformed for the
// current frame, those outside the view-projection's frustum (when one is given) left as they are.
void KxDeformSceneSkins(iL3DScene* pScene, const float* pViewProjection);
KxCharacterNodeOps KxDefaultCharacterNodeOps();

// Completion of an asynchronous motion read: the user data and whether the file was read (0 when the
// read failed; the load still counts as done).
typedef void (*KxMotionLoadCallback)(void* pUserData, int bRead);

// One attached segment: the part slot (-1 the base node) and how it hangs there.
struct iL3DAttachment
{
    int32_t m_iPart = -1;
    int32_t m_iMode = 0;
};

class iL3DCharacter
{
  public:
    explicit iL3DCharacter(iL3DScene* pScene);
    virtual ~iL3DCharacter();
    iL3DCharacter(const iL3DCharacter&) = delete;
    iL3DCharacter& operator=(const iL3DCharacter&) = delete;

    iL3DScene* GetHost() const { return m_pScene; }
    void SetName(const char* pName);
    const char* GetName() const { return m_pName; }
    float FPS() const { return m_fFrameRate; }
    uint32_t GetID() const { return static_cast<uint32_t>(m_iObjectID); }

    // --- parts and base node
    void SetBase(uint32_t uNode);
    uint32_t GetBase() const;
    iL3DNode* GetBaseNode() const { return m_pBase; }
    // The slot, -1 for 0 or an id that names no node.
    int AddPart(uint32_t uNode);
    void RemovePart(uint32_t uNode);
    void SetPartTranslation(int iSlot, int iFlag);
    void SetPartBone(int iSlot, int iFlag);
    uint32_t Find(const char* pName) const;
    int GetPartIndex(const char* pName) const;
    uint32_t GetPart(int iSlot) const;
    iL3DNode* GetPartNode(int iSlot) const;
    int GetPartNumber() const { return m_iPartCount; }
    const float* GetInverseBindMatrix(int iSlot) const;

    // --- skins
    int ApplySkin(uint32_t uNode);
    int TakeOffSkin(uint32_t uNode);
    uint32_t GetSkin(int iIndex) const;
    uint32_t GetSkin(const char* pName) const;
    int GetSkinNumber() const { return static_cast<int>(m_Skins.size()); }

    // --- attached segments
    int ApplySegment(uint32_t uNode, int iPart, int iMode);
    // The part by name; a name that matches no part hangs the node on the base node.
    int ApplySegment(uint32_t uNode, const char* pPart, int iMode);
    int TakeOffSegment(uint32_t uNode);
    uint32_t GetSegment(int iIndex) const;
    uint32_t GetSegment(const char* pName) const;
    int GetSegmentNumber() const { return static_cast<int>(m_Segments.size()); }
    int GetSegmentPart(int iSlot) const;
    int GetSegmentMode(int iSlot) const;

    // --- motion sets
    void SetPoseSet(uint32_t uPoseSet);
    void SetBlendTreeSet(uint32_t uSet);
    uint32_t GetPoseSet() const { return m_uPoseSet; }
    uint32_t GetBlendTreeSet() const { return m_uBlendTreeSet; }
    void UseNodeBlend(int bOn) { m_bNodeBlend = bOn ? 1 : 0; }
    void ClearMotion();

    // --- whole character
    void ShareMotionWith(iL3DCharacter* pOther);
    uint32_t Copy(int bSkins);
    uint32_t Clone(int bSkins);
    void ChangeScene(iL3DScene* pScene);
    // The scene is deleting the node: every slot that names it is emptied (counts stay).
    void ForgetNode(const iL3DNode* pNode);

    // --- pose sets and blend trees
    int SetPoseContinuous(int iPoseA, int iPoseB, float fTime, float fBlendStart, float fBlendEnd, int bMatch,
                          int bDeform);
    int SetPoseCrossBlendingNew(int iPoseA, int iPoseB, float fTime, int iFramesBeforeEnd, int bDeform);
    int SetPoseCrossBlending(int iPoseA, int iPoseB, float fTime, int bDeform);
    void DefineComposeMotion(int iIndex, const int32_t* pTrees);
    int GetComposeMotion(int iIndex, int32_t* pTrees) const;
    void DeleteComposeMotion(int iIndex);
    void SetComposeMotion(int iIndex);
    int GetComposeMotionNumber() const { return m_iComposeCount; }

    // --- playback
    void SetPose(int iPose, float fOffset, int bDeform);
    void SetPoseConnection(int iPose, int iNextPose, float fOffset, float fTurn, int bMovesBase, int bDeform);
    void ReplaceConnectPose(int iNextPose);
    // Mode 2 loops, any other plays once.
    float NextFrame(float fStep, int iMode, int bDeform, int bMove = 0, float fForwardScale = 1.0f,
                    float fUpScale = 1.0f, float fRightScale = 1.0f, int f = 0, float g = 0.0f, int h = 0,
                    int l = 0);
    float CheckNextFrame(float fStep, int iMode, int* pPose) const;
    void GotoFrame(float fFrame, int bDeform);
    void SetBlendTree(int iTree, float fTime, int bDeform);
    void CountMoveDistance(int iIndex, int iFirst, int iLast, float* pOut);
    void SetPoseState(int iCurrentPose, int iNextPose, int iBlending, int iConnectKind);
    void SetFrames(float fCurrentFrame, float fNextFrame, float fProgress);
    int GetCurrentPose() const { return m_iCurrentPose; }
    float GetCurrentFrame() const { return m_fCurrentFrame; }
    int GetTotalFrames() const { return m_iTotalFrames; }

    // --- skins following the skeleton
    void SetNaturalPose(int iFrame);
    void PrepareSkin(iL3DNode* pNode);
    void UpdateSkinBounds();
    void DeformSkins(int bCull, const float* pClip);

    // --- movement, collision and display
    int MoveForward(float fDistance, int f, float g, int h, int bGuard);
    int MoveRight(float fDistance, int f, float g, int h, int bGuard);
    int MoveUp(float fDistance, int bGuard);
    int TurnRight(float fAngle, int bGuard);
    int TiltUp(float fAngle, int bGuard);
    int Roll(float fAngle, int bGuard);
    int SetCollisionWithNode(uint32_t uNode, int a, int b, int c, int d);
    int SetCollisionWithCharacter(uint32_t uCharacter, int a, int b, int c, int d);
    int ReleaseCollisionWithNode(uint32_t uNode);
    int ReleaseCollisionWithCharacter(uint32_t uCharacter);
    int PerformCollision();
    void Probe(float a, float b);
    void SetVisible(int bVisible);
    void ShowBones(int bShow);
    int IsVisible() const;
    void SetOpaque(float fOpacity);
    void SetRenderMode(int iMode);
    void SetRenderOption(int iCode, int iValue);
    int QueryLastTFStatus() const { return m_iLastMoveStatus; }

    // --- motion files
    int LoadMotion(const char* pName, int bAppend);
    int BatchLoadMotion(const char* pName, int bAppend, void* pUserData, KxMotionLoadCallback pCallback);
    // Runs the completions of finished reads on this thread; the reads still pending.
    int CheckBatchLoadStatus();
    int ReadMotionText(const char* pData, int iSize, int bAppend);
    int ReadMotionBinary(const char* pData, int iSize, int bAppend);
    int SaveMotion(const char* pPath);
    int SaveMotionSkip(const char* pPath);

    // --- fields (the engine's order)
    char* m_pName = nullptr;
    float m_fFrameRate = 0.0f;
    int32_t m_iObjectID = 0;
    iL3DScene* m_pScene;
    iL3DNode* m_pBase = nullptr;
    iL3DNode* m_pConnection = nullptr;
    float m_fConnectionTurn = 0.0f;
    float m_fConnectionStartAngle = 0.0f;
    int32_t m_bConnectionMovesBase = 1;
    int32_t m_iPartCount = 0;
    int32_t m_iPartCapacity = 32;
    std::vector<iL3DNode*> m_Parts;
    std::vector<int32_t> m_PartTranslation;
    std::vector<int32_t> m_PartBone;
    std::vector<float> m_InverseBind; // 16 floats per part slot
    int32_t m_iNaturalPose = -1;
    int32_t m_iTotalFrames = 0;
    uint32_t m_uPoseSet = 0;
    uint32_t m_uBlendTreeSet = 0;
    int32_t m_iCurrentBlendTree = 0;
    int32_t m_bBlendTreeMode = 0;
    int32_t m_bNodeBlend = 0;
    int16_t m_sBlending = 0;
    int16_t m_sConnectKind = 0;
    int32_t m_iCurrentPose = -1;
    float m_fCurrentFrame = 0.0f;
    float m_fNextFrame = 0.0f;
    float m_fBlendProgress = 0.0f;
    int32_t m_iNextPose = -1;
    float m_afProbe[2] = {1.0f, 45.0f};
    std::vector<iL3DNode*> m_Skins;    // null: a slot whose skin was taken off
    std::vector<iL3DAttachment> m_Attachments;
    std::vector<iL3DNode*> m_Segments; // null: a slot whose segment was taken off
    float m_fOpacity = 1.0f;
    int32_t m_iLastMoveStatus = 0;
    int32_t m_iPendingLoads = 0;
    int32_t m_iComposeCount = 0;
    std::vector<std::vector<int32_t>> m_ComposeMotions; // capacity slots; an empty vector is an empty slot


  private:
    void GrowParts(int iCapacity);
    void ForEachNodeBelow(void (*pVisit)(iL3DNode*, void*), void* pContext) const;
    iLSyPoseSet* Poses() const;
    iLSyBlendTreeSet* Trees() const;
    const iL3DPose* PoseOf(int iPose) const;
    void Finish(int bDeform);
    void PartsGoto(float fFrame);
    void PartsBlend(float fWeight);
    void PartsApply(const iL3DFrameWeightList* pList, float fTime);
    void EndConnection(int iNext, float fFrame, int bMove, const float* pScales, int f, float g, int h, int l,
                       float fStepScale);
    void MoveByRootKey(float* pKey, float fScale, const float* pScales, int f, float g, int h, int l);
    int GuardedMove(int iAxis, float fValue, int f, float g, int h, int bGuard);
    uint32_t BuildBlendTree(int iPoseA, int iPoseB, float fTime, int iKind, float fA, float fB, int bMatch,
                            int bDeform, int* pOk);
    uint32_t MakeCopy(int bSkins, bool bDeep);
    int SkinFrame() const;
    void ComputeSkinMatrices();
    void DeformSkin(iL3DNode* pSkin, int iFrame, bool bMark);
};
