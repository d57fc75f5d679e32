#pragma once
// The handles of a pose set (type 0x07), a blend tree set (0x10) and a blend node (0x11). The pose and
// tree handles work on the records themselves after the look-up; a stale id does nothing and gives the
// result each call names.
#include "engine/objects/LFnFunction.h"

class LFnPose : public LFnFunction
{
  public:
    // 0 for a stale id.
    int GetPoseNumber();
    // The slot; -1 for a stale id. Negative start or end: the motion's.
    int NewPose(int iMotionStart, int iMotionEnd, int iStart, int iEnd, int iExtendedLength, int iCutFrame,
                float fSpeed, int iMode);
    // A negative slot, or one beyond the highest a set may hold, is ignored.
    void DefinePose(int iSlot, int iMotionStart, int iMotionEnd, int iStart, int iEnd, int iExtendedLength,
                    int iCutFrame, float fSpeed, int iMode);
    void DeletePose(int iSlot);
    // Each non-null output gets its field; 1, or 0 for a slot outside the poses or an empty one.
    int QueryPose(int iSlot, int* pMotionStart, int* pMotionEnd, int* pMotionLength, int* pStart, int* pEnd,
                  int* pLength, int* pExtendedLength, int* pCutFrame, float* pSpeed, int* pMode);
    // START_FRAME ... ABSOLUTE_CUT_FRAME; a cut frame is never left beyond the end.
    void SetFrameData(int iSlot, int iField, int iValue);
    void UseRawData(int iSlot, int bRaw);
    void SetPlaySpeed(int iSlot, float fSpeed);
    // 1.0 for an empty or unknown slot and for a stale id.
    float GetPlaySpeed(int iSlot);
    // A registered copy with every pose; 0 for a stale id.
    POSESETid Clone();
};

class LFnBlendTree : public LFnFunction
{
  public:
    // -1 for a stale id.
    int GetBlendTreeNum();
    // The slot; -1 when the set or the root does not resolve.
    int NewTree(BLENDNODEid uRoot);
    int DefineTree(int iSlot, BLENDNODEid uRoot);
    void DeleteTree(int iSlot);
    // 0 for an empty or unknown slot.
    BLENDNODEid QueryTree(int iSlot);
};

class LFnBlendNode : public LFnFunction
{
  public:
    void SetAnimation(int iPose, float fStart, float fEnd, float fTimeScale = 1.0f);
    void SetWeight(float fStart, float fEnd);
    // 0 when a node does not resolve or the blend is refused.
    int SetCrossFadeBlend(BLENDNODEid uFirst, BLENDNODEid uSecond, float fTime);
    int SetContinuousBlend(BLENDNODEid uFirst, BLENDNODEid uSecond, float fStart, float fEnd);
    // Null is ignored.
    void SetName(const char* pName);
    const char* GetName();
    // Child 0 or 1; 0 for another index or no child.
    BLENDNODEid GetChild(int i);
    // -1 for a stale id.
    int GetType();
    // The pose of an animation leaf; -1 for other kinds and a stale id.
    int GetAnimation();
    void GetWieght(float* pStart, float* pEnd);
    void GetBlendTime(float* pStart, float* pEnd);
    void GetRange(float* pStart, float* pEnd);
};
