#pragma once
// What an effect asks of the character it follows: its bones and their nodes, its weapon points and
// the node that carries it as a whole. Creatures, combat objects, items and effect nodes implement it;
// the effect runtime never deletes one.
#include "engine/effects/EffectUtil.h"

// A bone name's buffer, with its terminator.
const int R1_BONE_NAME_SIZE = 64;

class R1Character
{
  public:
    R1Character() = default;
    virtual ~R1Character() = default;

    virtual int GetNumBones() = 0;
    // At most 63 characters and the terminator; "" for an unknown index.
    virtual void GetBoneName(int iIndex, char* pName) = 0;
    // Engine node id of the bone, 0 when none.
    virtual int GetBoneNode(int iIndex) = 0;
    // Seconds.
    virtual float GetPoseTime() = 0;
    virtual int GetNumPoses() = 0;
    virtual int UsePose(int iPose) = 0;
    virtual void Play(float fTime) = 0;
    // 0, 1 or 2: right, then left.
    virtual int GetNumWeapon() = 0;
    // Node id carrying the character as a whole, 0 when none.
    virtual int GetSkeletonBaseNode() = 0;
    // The node of a weapon point; the effect runtime passes the point (0 start, 1 end).
    virtual int GetWeaponID(int iPoint) = 0;
    virtual EffectVector QueryWeaponStartPos(int iWeapon) = 0;
    virtual EffectVector QueryWeaponEndPos(int iWeapon) = 0;
    virtual int Load(const char* pFile) = 0;
};
