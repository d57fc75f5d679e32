/*
 * Lays out the fighting messages field by field in wire order. One Fields template serves both
 * directions: a reading archive fills the members and a writing one sends them, through the same
 * calls. The order and the bit widths are therefore the protocol, and changing either breaks the
 * exchange with the server. Flags and counts go ahead of the fields that depend on them. The
 * function at the end makes the incoming messages known to the factory.
 */
#include "Brookfen/Fight/TFsFightingMsg.h"

#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtSerializable.h"

#include <climits>
#include <cstdlib>

template <class A>
void TFsMsgAttack::Fields(A& a)
{
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iTargetOID, 25);
    a.Int(m_iSkillID, 15);
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgAttack, TRUE)

template <class A>
void TFsMsgCancel::Fields(A& a)
{
    a.Int(m_iAttackerOID, 25);
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgCancel, TRUE)

template <class A>
void TFsMsgFightBegin::Fields(A& a)
{
    a.Int(m_iAttackerOID, 25);
    // Goes ahead of the point and the target because it decides which of the two follows; a reader
    // must know it by then.
    a.Flag(m_bAimPoint);
    if (m_bAimPoint)
    {
        a.Float(m_fAimX);
        a.Float(m_fAimY);
        // A message object read into twice would otherwise keep the target of its earlier read.
        // The other branch leaves the aim point as it was, so test m_bAimPoint before using it.
        if constexpr (A::kReading)
            m_iTargetOID = 0;
    }
    else
        a.Int(m_iTargetOID, 25);
    a.Int(m_iSkillID, 15);
    // 14 bits reach 16383 steps, about 546 seconds at 30 a second.
    a.Int(m_iCastTime, 14);
    a.Int(m_iCastBarKind, 4);
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgFightBegin, TRUE)

template <class A>
void TFsMsgFightEnd::Fields(A& a)
{
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iEndReason, 8);
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgFightEnd, TRUE)

template <class A>
void TFsMsgComboEnd::Fields(A& a)
{
    // The numbers are the count's width, the bits of one entry and the largest count: 6 bits hold
    // at most 63.
    TCtList(a, m_vOIDs, 6, 25, 63, "TFsMsgComboEnd", [](auto& a, auto& iOID) { a.Int(iOID, 25); });
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgComboEnd, TRUE)

template <class A>
void TFsMsgSwitchAttackMode::Fields(A& a)
{
    // One bit, so just modes 0 and 1 can travel.
    a.Int(m_iAttackMode, 1);
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgSwitchAttackMode, TRUE)

template <class A>
void TFsMsgUseItem::Fields(A& a)
{
    a.Int(m_iUserOID, 25);
    a.Int(m_iSkillID, 15);
    a.Float(m_fCoolDown);
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgUseItem, TRUE)

template <class A>
void TFsMsgComboInfo::Fields(A& a)
{
    a.Int(m_iComboValue, 4);
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgComboInfo, TRUE)

template <class A>
void TFsNormalHurtMsg::Fields(A& a)
{
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iTargetOID, 25);
    // kRecordBits must equal the sum of the widths below, 20 + 20 + 7 + 1 + 1 = 49, since the
    // count is checked against the bits left with it.
    TCtList(a, m_vHits, 6, kRecordBits, kMaxHits, "TFsNormalHurtMsg",
            [](auto& a, auto& h)
            {
                a.Int(h.iDelay, 20);
                a.Int(h.iDamage, 20);
                a.Int(h.iHitKind, 7);
                a.Flag(h.bMiss);
                a.Flag(h.bTargetDead);
            });
}
TCT_MSG_FIELDS_SERIALIZE(TFsNormalHurtMsg, TRUE)

template <class A>
void TFsSkillHurtMsg::Fields(A& a)
{
    // Cleared before anything is read, because a refused count returns early and would leave the
    // targets of an earlier read in place.
    if constexpr (A::kReading)
        m_vTargets.clear();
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
    // At most kMaxTargets travel.
    int iCount = m_vTargets.size() > (size_t)kMaxTargets ? (int)kMaxTargets : (int)m_vTargets.size();
    // A record takes 25 + 20 + 15 + 7 + 32 + 20 + 3 = 122 bits, so a count of 3 needs 366 bits
    // left. When writing 25 targets, 20 go out and the last five are dropped.
    if (!a.Count(iCount, 8, kRecordBits, kMaxTargets, "TFsSkillHurtMsg"))
        return;
    TCtEntries(a, m_vTargets, iCount,
               [](auto& a, auto& t)
               {
                   a.Int(t.iTargetOID, 25);
                   a.Int(t.iComboDamage, 20);
                   a.Int(t.iComboID, 15);
                   a.Int(t.iHitKind, 7);
                   // The HP change travels as a sign word (1: not negative) and its magnitude.
                   int iSign = t.iHPChange >= 0 ? 1 : 0;
                   // INT_MIN has no positive counterpart in an int, so std::abs on it would be
                   // undefined; INT_MAX stands in.
                   int iMagnitude = t.iHPChange == INT_MIN ? INT_MAX : std::abs(t.iHPChange);
                   a.Int(iSign, 32);
                   a.Int(iMagnitude, 20);
                   // Sign word 0 with magnitude 350 gives -350. The decay is needed because a is a
                   // reference here, and a reference type has no kReading to name.
                   if constexpr (std::decay_t<decltype(a)>::kReading)
                       t.iHPChange = iSign == 0 ? -iMagnitude : iMagnitude;
                   a.Flag(t.bMiss);
                   a.Flag(t.bTargetDead);
                   a.Flag(t.bMajorTarget);
               });
}
TCT_MSG_FIELDS_SERIALIZE(TFsSkillHurtMsg, TRUE)

template <class A>
void TFsMsgAttackRange::Fields(A& a)
{
    a.Int(m_iAttackerOID, 25);
    a.Int(m_iSkillID, 15);
    a.Float(m_fAimX);
    a.Float(m_fAimY);
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgAttackRange, TRUE)

template <class A>
void TFsMsgDelTrigger::Fields(A& a)
{
    // With INT_MAX as the largest count, the check against the bits left is the bound that
    // matters, at 20 bits an id.
    TCtList(a, m_setTriggerIDs, 32, 20, INT_MAX, "TFsMsgDelTrigger", [](auto& a, auto& iID) { a.Int(iID, 20); });
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgDelTrigger, TRUE)

template <class A>
void TFsMsgCreateTrigger::Fields(A& a)
{
    a.Int(m_iTriggerID, 20);
    a.Int(m_iSkillID, 15);
    a.Float(m_fX);
    a.Float(m_fY);
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgCreateTrigger, TRUE)

template <class A>
void TFsMsgSetFightingState::Fields(A& a)
{
    a.Int(m_iPlayerOID, 25);
    a.Int(m_iStateKind, 8);
    a.Flag(m_bValue);
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgSetFightingState, TRUE)

template <class A>
void TFsMsgChangeBean::Fields(A& a)
{
    a.Int(m_iOID, 25);
    // Two bits cover exactly the values 0 to 3.
    a.Int(m_iBean, 2);
}
TCT_MSG_FIELDS_SERIALIZE(TFsMsgChangeBean, TRUE)

template <class A>
void TFsMsgGMLoadTable::Fields(A& a)
{
    a.Str(m_sFileName);
    a.Flag(m_bFullPath);
}
// FALSE here, unlike the other messages, selects typed framing instead of bare bits.
TCT_MSG_FIELDS_SERIALIZE(TFsMsgGMLoadTable, FALSE)

void TFsRegisterFightingMsgs(GUtSerializableFactory& factory)
{
    // The four messages the client only sends (attack, cancel, attack mode and attack range) have
    // no entry. A new incoming message needs one here.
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
