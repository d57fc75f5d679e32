#include "Brookfen/Fight/TFsFightingMsg.h"

#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtSerializable.h"

#include <climits>
#include <cstdlib>

void TFsMsgAttack::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iTargetOID, 25);
    a.Int(m_iSkillID, 15);
}

BOOL TFsMsgAttack::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iTargetOID, 25);
    a.Int(m_iSkillID, 15);
    return a.Ok();
}

void TFsMsgCancel::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
}

BOOL TFsMsgCancel::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
    return a.Ok();
}

void TFsMsgFightBegin::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
    a.Flag(m_bAimPoint);
    if (m_bAimPoint)
    {
        a.Float(m_fAimX);
        a.Float(m_fAimY);
    }
    else
        a.Int(m_iTargetOID, 25);
    a.Int(m_iSkillID, 15);
    a.Int(m_iCastTime, 14);
    a.Int(m_iCastBarKind, 4);
}

BOOL TFsMsgFightBegin::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
    a.Flag(m_bAimPoint);
    if (m_bAimPoint)
    {
        a.Float(m_fAimX);
        a.Float(m_fAimY);
        m_iTargetOID = 0;
    }
    else
        a.Int(m_iTargetOID, 25);
    a.Int(m_iSkillID, 15);
    a.Int(m_iCastTime, 14);
    a.Int(m_iCastBarKind, 4);
    return a.Ok();
}

void TFsMsgFightEnd::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iEndReason, 8);
}

BOOL TFsMsgFightEnd::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iEndReason, 8);
    return a.Ok();
}

void TFsMsgComboEnd::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int((int)m_vOIDs.size(), 6);
    for (int iOID : m_vOIDs)
        a.Int(iOID, 25);
}

BOOL TFsMsgComboEnd::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    m_vOIDs.clear();
    int iCount = 0;
    if (a.Count(iCount, 6, 25, 63, "TFsMsgComboEnd"))
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            int iOID = 0;
            a.Int(iOID, 25);
            if (a.Good())
                m_vOIDs.push_back(iOID);
        }
    return a.Ok();
}

void TFsMsgSwitchAttackMode::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iAttackMode, 1);
}

BOOL TFsMsgSwitchAttackMode::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iAttackMode, 1);
    return a.Ok();
}

void TFsMsgUseItem::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iUserOID, 25);
    a.Int(m_iSkillID, 15);
    a.Float(m_fCoolDown);
}

BOOL TFsMsgUseItem::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iUserOID, 25);
    a.Int(m_iSkillID, 15);
    a.Float(m_fCoolDown);
    return a.Ok();
}

void TFsMsgComboInfo::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iComboValue, 4);
}

BOOL TFsMsgComboInfo::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iComboValue, 4);
    return a.Ok();
}

void TFsNormalHurtMsg::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iTargetOID, 25);
    a.Int((int)m_vHits.size(), 6);
    for (const TFsNormalHitRecord& h : m_vHits)
    {
        a.Int(h.iDelay, 20);
        a.Int(h.iDamage, 20);
        a.Int(h.iHitKind, 7);
        a.Flag(h.bMiss);
        a.Flag(h.bTargetDead);
    }
}

BOOL TFsNormalHurtMsg::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    m_vHits.clear();
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iTargetOID, 25);
    int iCount = 0;
    if (a.Good() && a.Count(iCount, 6, kRecordBits, kMaxHits, "TFsNormalHurtMsg"))
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            TFsNormalHitRecord h;
            a.Int(h.iDelay, 20);
            a.Int(h.iDamage, 20);
            a.Int(h.iHitKind, 7);
            a.Flag(h.bMiss);
            a.Flag(h.bTargetDead);
            if (a.Good())
                m_vHits.push_back(h);
        }
    return a.Ok();
}

void TFsSkillHurtMsg::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iSkillID, 15);
    a.Int(m_iExtra1, 20);
    a.Float(m_fCoolDown);
    a.Int(m_iExtra2, 4);
    a.Flag(m_bDirectHit);
    a.Flag(m_bAimPoint);
    if (m_bAimPoint)
    {
        a.Float(m_fAimX);
        a.Float(m_fAimY);
    }
    const int iCount = m_vTargets.size() > (size_t)kMaxTargets ? (int)kMaxTargets : (int)m_vTargets.size();
    a.Int(iCount, 8);
    for (int i = 0; i < iCount; ++i)
    {
        const TFsSkillHitRecord& t = m_vTargets[i];
        a.Int(t.iTargetOID, 25);
        a.Int(t.iComboDamage, 20);
        a.Int(t.iComboID, 15);
        a.Int(t.iHitKind, 7);
        a.Int(t.iHPChange >= 0 ? 1 : 0, 32);
        a.Int(t.iHPChange == INT_MIN ? INT_MAX : std::abs(t.iHPChange), 20);
        a.Flag(t.bMiss);
        a.Flag(t.bTargetDead);
        a.Flag(t.bMajorTarget);
    }
}

BOOL TFsSkillHurtMsg::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    m_vTargets.clear();
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iSkillID, 15);
    a.Int(m_iExtra1, 20);
    a.Float(m_fCoolDown);
    a.Int(m_iExtra2, 4);
    a.Flag(m_bDirectHit);
    a.Flag(m_bAimPoint);
    if (a.Good() && m_bAimPoint)
    {
        a.Float(m_fAimX);
        a.Float(m_fAimY);
    }
    int iCount = 0;
    if (a.Good() && a.Count(iCount, 8, kRecordBits, kMaxTargets, "TFsSkillHurtMsg"))
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            TFsSkillHitRecord t;
            int iSign = 0;
            a.Int(t.iTargetOID, 25);
            a.Int(t.iComboDamage, 20);
            a.Int(t.iComboID, 15);
            a.Int(t.iHitKind, 7);
            a.Int(iSign, 32);
            a.Int(t.iHPChange, 20);
            if (iSign == 0)
                t.iHPChange = -t.iHPChange;
            a.Flag(t.bMiss);
            a.Flag(t.bTargetDead);
            a.Flag(t.bMajorTarget);
            if (a.Good())
                m_vTargets.push_back(t);
        }
    return a.Ok();
}

void TFsMsgAttackRange::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iSkillID, 15);
    a.Float(m_fAimX);
    a.Float(m_fAimY);
}

BOOL TFsMsgAttackRange::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iSkillID, 15);
    a.Float(m_fAimX);
    a.Float(m_fAimY);
    return a.Ok();
}

void TFsMsgDelTrigger::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int((int)m_setTriggerIDs.size(), 32);
    for (int iID : m_setTriggerIDs)
        a.Int(iID, 20);
}

BOOL TFsMsgDelTrigger::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    m_setTriggerIDs.clear();
    int iCount = 0;
    if (a.Count(iCount, 32, 20, INT_MAX, "TFsMsgDelTrigger"))
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            int iID = 0;
            a.Int(iID, 20);
            if (a.Good())
                m_setTriggerIDs.insert(iID);
        }
    return a.Ok();
}

void TFsMsgCreateTrigger::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iTriggerID, 20);
    a.Int(m_iSkillID, 15);
    a.Float(m_fX);
    a.Float(m_fY);
}

BOOL TFsMsgCreateTrigger::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iTriggerID, 20);
    a.Int(m_iSkillID, 15);
    a.Float(m_fX);
    a.Float(m_fY);
    return a.Ok();
}

void TFsMsgSetFightingState::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iPlayerOID, 25);
    a.Int(m_iStateKind, 8);
    a.Flag(m_bValue);
}

BOOL TFsMsgSetFightingState::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iPlayerOID, 25);
    a.Int(m_iStateKind, 8);
    a.Flag(m_bValue);
    return a.Ok();
}

void TFsMsgChangeBean::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iBean, 2);
}

BOOL TFsMsgChangeBean::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, TRUE);
    a.Int(m_iOID, 25);
    a.Int(m_iBean, 2);
    return a.Ok();
}

void TFsMsgGMLoadTable::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Str(m_sFileName);
    a.Flag(m_bFullPath);
}

BOOL TFsMsgGMLoadTable::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Str(m_sFileName);
    a.Flag(m_bFullPath);
    return a.Ok();
}

void TFsRegisterFightingMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TFsMsgFightBegin>);
    factory.Register(new GUtSerialFactEntryT<TFsMsgFightEnd>);
    factory.Register(new GUtSerialFactEntryT<TFsMsgComboEnd>);
    factory.Register(new GUtSerialFactEntryT<TFsMsgUseItem>);
    factory.Register(new GUtSerialFactEntryT<TFsMsgComboInfo>);
    factory.Register(new GUtSerialFactEntryT<TFsNormalHurtMsg>);
    factory.Register(new GUtSerialFactEntryT<TFsSkillHurtMsg>);
    factory.Register(new GUtSerialFactEntryT<TFsMsgDelTrigger>);
    factory.Register(new GUtSerialFactEntryT<TFsMsgCreateTrigger>);
    factory.Register(new GUtSerialFactEntryT<TFsMsgSetFightingState>);
    factory.Register(new GUtSerialFactEntryT<TFsMsgChangeBean>);
    factory.Register(new GUtSerialFactEntryT<TFsMsgGMLoadTable>);
}
