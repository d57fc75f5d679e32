#pragma once
// One hit waiting to be shown: the fighting system fills it from the server's hit results and hands it
// to the attacker's creature (released at the right moment of its attack motion) or to a projectile.
#include <list>

class TCtCreature;

struct TFsBoardInfo
{
    enum
    {
        kMiss = 0,
        kCombo = 1,
        kDamage = 2,
    };
    int m_iBoardType = 0;      // kMiss, kCombo or kDamage
    int m_iBoardDamage = 0;    // HP change; a negative one shows its magnitude
    int m_iBoardTargetOID = 0;
    int m_iSkillID = 0;        // 0 for a plain attack
    int m_bSkill = 0;
    int m_bCombo = 0;          // the hit finished a combo
    int m_bMajorTarget = 0;    // the user turns to it
    int m_bTargetDead = 0;

    void Clear() { *this = TFsBoardInfo(); }
};

// A creature's board queue (TCtCreature::m_BoardInfoList) owns copies of the records it is given.
void TFsQueueBoardInfo(std::list<TFsBoardInfo*>& list, const TFsBoardInfo& info);
// Hands every queued record with the creature to the stage's fighting system (when there is one) and
// empties the queue.
void TFsShowBoardInfos(std::list<TFsBoardInfo*>& list, TCtCreature* pCreature);
void TFsReleaseBoardInfos(std::list<TFsBoardInfo*>& list);
