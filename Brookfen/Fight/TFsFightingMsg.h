#pragma once
// The fighting system's messages with the region server (ids 11260-11279). All but TFsMsgGMLoadTable
// are bare bits; object ids take 25 bits, skill ids 15, trigger ids 20. Every list count is checked
// against the bits left before it is read, and a read stops at its first failed field.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <set>
#include <vector>

class GUtSerializableFactory;

// Client to server: attack a target with a skill or the plain attack (skill 0).
class TFsMsgAttack : public GUtMsgT<TFsMsgAttack, 11260>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iAttackerOID = 0;
    int m_iTargetOID = 0;
    int m_iSkillID = 0;
};

// Client to server: cancel the attack or the durative skill.
class TFsMsgCancel : public GUtMsgT<TFsMsgCancel, 11261>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iAttackerOID = 0;
};

// Server to client: a unit starts an attack or a cast, at a ground point or at a target unit.
class TFsMsgFightBegin : public GUtMsgT<TFsMsgFightBegin, 11262>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iAttackerOID = 0;
    BOOL m_bAimPoint = FALSE;
    float m_fAimX = 0;
    float m_fAimY = 0;
    int m_iTargetOID = 0; // 0 after reading a ground point
    int m_iSkillID = 0;
    int m_iCastTime = 0;  // update steps, 30 a second
    int m_iCastBarKind = 0;
};

// Server to client: a unit's attack or cast ends.
class TFsMsgFightEnd : public GUtMsgT<TFsMsgFightEnd, 11263>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iAttackerOID = 0;
    int m_iEndReason = 0;
};

// Server to client: combos end on these units (at most 63, a 6-bit count).
class TFsMsgComboEnd : public GUtMsgT<TFsMsgComboEnd, 11267>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    std::vector<int> m_vOIDs;
};

// Client to server: the attack mode asked for.
class TFsMsgSwitchAttackMode : public GUtMsgT<TFsMsgSwitchAttackMode, 11269>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iAttackMode = 0;
};

// Server to client: a unit used an item whose effect is a skill.
class TFsMsgUseItem : public GUtMsgT<TFsMsgUseItem, 11270>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iUserOID = 0;
    int m_iSkillID = 0;
    float m_fCoolDown = 0;
};

// Server to client: the combo gauge value.
class TFsMsgComboInfo : public GUtMsgT<TFsMsgComboInfo, 11271>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iComboValue = 0;
};

// One hit of a plain attack (49 bits).
struct TFsNormalHitRecord
{
    int iDelay = 0; // update steps before the hit plays
    int iDamage = 0;
    int iHitKind = 0;
    BOOL bMiss = TRUE;
    BOOL bTargetDead = FALSE;
};

// Server to client: the hits of a plain attack (at most 63, a 6-bit count).
class TFsNormalHurtMsg : public GUtMsgT<TFsNormalHurtMsg, 11272, 1024>
{
  public:
    enum
    {
        kRecordBits = 49,
        kMaxHits = 63,
    };
    TCT_MSG_FIELDS_DECLARED;

    int m_iAttackerOID = 0;
    int m_iTargetOID = 0;
    std::vector<TFsNormalHitRecord> m_vHits;
};

// One target of a skill use (122 bits): the HP change travels as a sign word and its magnitude.
struct TFsSkillHitRecord
{
    int iTargetOID = 0;
    int iComboDamage = 0;
    int iComboID = 0; // COMBO1 row id plus 1; 0 none
    int iHitKind = 0;
    int iHPChange = 0;
    BOOL bMiss = TRUE;
    BOOL bTargetDead = FALSE;
    BOOL bMajorTarget = FALSE;
};

// Server to client: a skill use with its targets; at most 20 travel.
class TFsSkillHurtMsg : public GUtMsgT<TFsSkillHurtMsg, 11273, 1024>
{
  public:
    enum
    {
        kRecordBits = 122,
        kMaxTargets = 20,
    };
    TCT_MSG_FIELDS_DECLARED;

    int m_iAttackerOID = 0;
    int m_iSkillID = 0;
    int m_iExtra1 = 0;
    float m_fCoolDown = 0;
    int m_iExtra2 = 0;
    BOOL m_bDirectHit = FALSE;
    BOOL m_bAimPoint = FALSE;
    float m_fAimX = 0;
    float m_fAimY = 0;
    std::vector<TFsSkillHitRecord> m_vTargets;
};

// Client to server: an area skill at a ground point.
class TFsMsgAttackRange : public GUtMsgT<TFsMsgAttackRange, 11274>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iAttackerOID = 0;
    int m_iSkillID = 0;
    float m_fAimX = 0;
    float m_fAimY = 0;
};

// Server to client: skill triggers to remove, each id once, ascending.
class TFsMsgDelTrigger : public GUtMsgT<TFsMsgDelTrigger, 11275, 1024>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    std::set<int> m_setTriggerIDs;
};

// Server to client: a skill trigger placed on the ground.
class TFsMsgCreateTrigger : public GUtMsgT<TFsMsgCreateTrigger, 11276>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iTriggerID = 0;
    int m_iSkillID = 0;
    float m_fX = 0;
    float m_fY = 0;
};

// Server to client: a player's fighting state (kind 0 is the one the client keeps).
class TFsMsgSetFightingState : public GUtMsgT<TFsMsgSetFightingState, 11277>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iPlayerOID = 0;
    int m_iStateKind = 0;
    BOOL m_bValue = FALSE;
};

// Server to client: 0 hides a unit's bean mark, 1-3 shows it.
class TFsMsgChangeBean : public GUtMsgT<TFsMsgChangeBean, 11278>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iOID = 0;
    int m_iBean = 0;
};

// Server to client: reload the skill tables from a file (typed framing).
class TFsMsgGMLoadTable : public GUtMsgT<TFsMsgGMLoadTable, 11279>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    GUtString m_sFileName;
    BOOL m_bFullPath = FALSE;
};

// Registers one factory entry for each of the twelve messages the client receives.
void TFsRegisterFightingMsgs(GUtSerializableFactory& factory);
