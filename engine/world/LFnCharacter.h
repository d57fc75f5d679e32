#pragma once
// The handle of a character (type 0x05): parts, skins and attached segments, motion, compose motions,
// and the moves and collisions of the whole body. A stale id does nothing and gives the result each call
// names (0 or null unless said).
#include "engine/objects/LFnFunction.h"

class LFnCharacter : public LFnFunction
{
  public:
    using Completion = void (*)(void*);

    NODEid GetBase();
    // Ignoring case; 0 when none.
    NODEid Find(const char* pName);
    // 0 outside 0 .. part number - 1.
    NODEid Find(int iIndex);
    // -1 for a stale id.
    int GetPartNumber();
    int GetSkinNumber();
    NODEid GetSkin(int iIndex);
    NODEid GetSkin(const char* pName);
    int GetSegmentNumber();
    NODEid GetSegment(int iIndex);
    NODEid GetSegment(const char* pName);
    // The slot; -1 for a stale id or a node of another scene.
    int ApplySkin(NODEid uNode);
    // The bone by name (-1 when no part has it).
    int ApplySegment(NODEid uNode, const char* pBone, int iMode);
    int TakeOffSkin(NODEid uNode);
    int TakeOffSegment(NODEid uNode);
    // Nothing for an unknown scene.
    void ChangeScene(SCENEid uScene);
    CHARACTERid Copy(int bSkins = 1);
    CHARACTERid Clone(int bSkins = 1);
    void DeformSkins();

    int LoadMotion(const char* pFile, int bAppend);
    // The completion runs with the user data once the read has finished, a failed read too.
    int BatchLoadMotion(const char* pFile, int bAppend, void* pUserData, Completion pCompletion);
    int CheckBatchLoadStatus();
    // Only ".lmt" names inside the working folder (no absolute path, drive or "..").
    int SaveMotion(const char* pFile);
    int SaveMotionSkip(const char* pFile);
    void ShareMotionWith(CHARACTERid uOther);
    void SetPoseSet(POSESETid uSet);
    POSESETid GetPoseSet();
    void SetBlendTreeSet(BLENDTREESETid uSet);
    BLENDTREESETid GetBlendTreeSet();
    void SetPose(int iPose, float fFrame, int bDeform);
    void SetPoseConnection(int iPose, int iNextPose, float fFrame, float fTurn, int bMovesBase, int bDeform);
    void ReplaceConnectPose(int iPose);
    void SetBlendTree(int iTree, float fTime, int bDeform);
    int SetPoseContinuous(int iPoseA, int iPoseB, float fTime, float fBlendStart, float fBlendEnd, int bMatch,
                          int bDeform);
    int SetPoseCrossBlending(int iPoseA, int iPoseB, float fTime, int bDeform);
    int SetPoseCrossBlendingNew(int iPoseA, int iPoseB, float fTime, float fFramesBeforeEnd, int bDeform);
    void GotoFrame(float fFrame, int bDeform);
    // The new frame without moving the body; -1.0 for a stale id.
    float NextFrame(float fStep, int iMode, int bDeform);
    float NextFrameWithMove(float fStep, int iMode, int bDeform, float fForward, float fUp, float fRight,
                            int bTerrain, float fHeight, int bAlign, int bCollide);
    // -1.0 for a stale id or without a current pose.
    float CheckNextFrame(float fStep, int iMode, int* pPose);
    int GetTotalFrames();
    int GetCurrentPose();
    float GetCurrentFrame();
    float FPS();
    void UseNodeBlend(int bOn);
    int UseNodeBlend();
    void CountMoveDistance(int iPose, int iFirst, int iLast, float* pOut);
    // Part number + 1 values.
    void DefineComposeMotion(int iIndex, int* pValues);
    int GetComposeMotionNumber();
    int GetComposeMotion(int iIndex, int* pOut);
    void DeleteComposeMotion(int iIndex);
    void SetComposeMotion(int iIndex);

    void SetVisible(int bVisible);
    int IsVisible();
    void ShowBones(int bShow);
    void SetOpaque(float fOpacity);
    void SetRenderMode(int iMode);
    void SetRenderOption(uint32_t uCode, uint32_t uValue);
    void GetPosition(float* pPosition, float* pFacing, float* pUp);
    void SetPosition(float* pPosition, float* pFacing, float* pUp);
    // -3 for a stale id or without a base node; -2 for a move undone by a collision.
    int MoveForward(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide);
    int MoveRight(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide);
    int MoveUp(float fDistance, int bCollide);
    int TurnRight(float fAngle, int bCollide);
    int TiltUp(float fAngle, int bCollide);
    int Roll(float fAngle, int bCollide);
    void Probe(float fDistance, float fAngle);
    int PutOnTerrain(NODEid uTerrain, float fHeight);
    int GetSuggestDirection(float* pDirection, int bForward);
    int QueryLastTFStatus();
    void SetCollisionWithNode(NODEid uPartner, int iOwnMode, int iPartnerMode, int bOwnFlag, int bPartnerFlag);
    void SetCollisionWithCharacter(CHARACTERid uPartner, int iOwnMode, int iPartnerMode, int bOwnFlag,
                                   int bPartnerFlag);
    void ReleaseCollisionWithNode(NODEid uPartner);
    void ReleaseCollisionWithCharacter(CHARACTERid uPartner);
    int PerformCollision();
};
