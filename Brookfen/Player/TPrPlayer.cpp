/*
 * Keeps a player's state in two sync objects, m_Appearance and m_Personal, and puts range checks
 * in front of many of the writes to them. IsRobot() decides which of two parallel sets of HP, MP
 * and weapon slots the form-dependent methods work on. Writing a vital also refreshes its share in
 * the appearance object, while changes to gear or form mark the derived stats for recalculation
 * through m_bRecalcPending. Item, robot-form, skill and job lookups go through one replaceable
 * table provider, which the equip checks, ammo pairing and price rates share.
 */
#include "Brookfen/Player/TPrPlayer.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtLog.h"

#include <cmath>
#include <cstring>

namespace
{
const char* const kError = "Error";

// Both bounds belong to the range, so with limits 0 and 255 the values 0 and 255 pass and 256
// fails. The limits come from the sync element itself, which keeps the setters free of their own
// constants.
bool InRange(const GScInteger& e, int iValue)
{
    return iValue >= e.MinValue() && iValue <= e.MaxValue();
}

// A NaN fails both comparisons and is therefore reported as out of range.
bool InRange(const GScFloat& e, float fValue)
{
    return fValue >= e.MinValue() && fValue <= e.MaxValue();
}

// The common data's item and robot-form tables; no skill rows.
TPrPlayerTables g_CommonDataTables;
// Override shared by every player in the process; null means that GetTables() falls back to
// g_CommonDataTables.
TPrPlayerTables* g_pPlayerTables = nullptr;
} // namespace

TPrPlayerTables::~TPrPlayerTables() = default;

// Returns null when the common data is not loaded, so callers must test the row before use. The
// static_cast relies on the item table holding TIsItemTableEntry rows.
const TIsItemTableEntry* TPrPlayerTables::GetItemRow(int iItemNo)
{
    if (!g_pCommonData)
        return nullptr;
    return static_cast<const TIsItemTableEntry*>(g_pCommonData->GetItemTable().FindEntry(iItemNo));
}

// With no common data or no form table the count is 0, which makes CanEquipRobotItem refuse every
// positive form type.
int TPrPlayerTables::GetRobotFormCount()
{
    if (!g_pCommonData || !g_pCommonData->GetRobotFormTable())
        return 0;
    return g_pCommonData->GetRobotFormTable()->Size();
}

// Looks up the skill, then copies the few columns the player code needs. On FALSE the caller's row
// is left as it was.
BOOL TPrPlayerTables::GetSkillRow(int iSkillID, int iLevel, TPrSkillRow& out)
{
    const TSsSkillTable* pTable = GetSkillTable();
    const TSsSkillTableEntry* pRow = pTable ? pTable->Find(iSkillID) : nullptr;
    if (!pRow)
        return FALSE;
    // Resetting first keeps a reused row from carrying over the rate of an earlier lookup when
    // iLevel lies outside 1 to LEVELS. GetLimitOverSkill passes level 0 on purpose, since it needs
    // no rate.
    out = TPrSkillRow();
    out.iKind = pRow->m_iSkillFun;
    out.iMaxLevel = pRow->m_iSkillCap;
    // Level L's rate is its parameter.
    if (iLevel >= 1 && iLevel <= TSsSkillTableEntry::LEVELS)
        out.iRate = pRow->m_iParam[iLevel - 1];
    out.iLimitOverSkill = pRow->m_iLimitOverSkill;
    return TRUE;
}

// iValue is written only on TRUE, so callers need their own default for an unknown job or a table
// that is not set.
BOOL TPrPlayerTables::GetJobTableValue(int iJob, int& iValue)
{
    const TSsSkillTableMaxSkill* pTable = TSsSkillSystem::ms_pSkillTableMaxSkill;
    const TSsSkillTableMaxSkillEntry* pRow = pTable ? pTable->Find(iJob) : nullptr;
    if (!pRow)
        return FALSE;
    iValue = pRow->m_iMaxSkillCount;
    return TRUE;
}

// Stores the bare pointer without taking ownership: the provider must outlive its use here, and
// nullptr brings back the common data tables. The setting affects every player, not one.
void TPrPlayer::SetTables(TPrPlayerTables* pTables)
{
    g_pPlayerTables = pTables;
}

TPrPlayerTables* TPrPlayer::GetTables()
{
    return g_pPlayerTables ? g_pPlayerTables : &g_CommonDataTables;
}

// ---------------------------------------------------------------------------------------------------------

TPrPlayer::TPrPlayer()
    : m_iMissileNumber(10), m_bRecalcPending(1), m_bAppearanceComplete(0), m_bPersonalComplete(0),
      m_bRemoveMark(0), m_iHumanStat{}, m_iRobotStat{}, m_iExtFightAttr{}, m_iAttackSkillValue{},
      m_fAttackSkillValue{}
{
    // The sizeof covers the whole buffer because m_szEffectName is an array member; turning it
    // into a pointer would clear just the pointer's own bytes.
    std::memset(m_szEffectName, 0, sizeof m_szEffectName);
    // The sync objects keep a pointer back to their player, so it has to be set before they can
    // reach it. The recalculation flag starts at 1 because the stat arrays above start out zeroed.
    m_Appearance.SetPlayer(this);
    m_Personal.SetPlayer(this);
}

TPrPlayer::~TPrPlayer()
{
    // The members are destroyed after this body has run, so the back pointers are cleared first.
    // Otherwise the sync objects would still point at a player that is being torn down.
    m_Personal.SetPlayer(nullptr);
    m_Appearance.SetPlayer(nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Checked setters

#define PR_CHECK_INDEX(i, n) GUT_ASSERT((i) >= 0 && (i) < (n))

// An out-of-range value is logged here but still assigned, as in the other setters that call
// InRange directly for an array element. The setters built on StoreInRange drop such a value
// instead, so moving a field from one style to the other changes what is kept.
void TPrPlayer::PrPCOnlyAttr(int i, int iValue)
{
    PR_CHECK_INDEX(i, PR_PCONLY_ATTR_NUM);
    if (!InRange(m_Personal.m_iPCOnlyAttr[i], iValue))
        debug_out.DisplayMsg(0, kError,
                             "TPrPlayer::PrPCOnlyAttr(), Overflow SyncObj Value. Oid=%d, Index=%d, Value=%d",
                             GetOID(), i, iValue);
    // Index 6 has a copy in the appearance object. Both are written here, so code that sets
    // element 6 directly would leave the mirror behind.
    m_Personal.m_iPCOnlyAttr[i] = iValue;
    if (i == 6)
        m_Appearance.m_iMirrorAttr6 = iValue;
}

void TPrPlayer::PrBasicAttr(int i, int iValue)
{
    PR_CHECK_INDEX(i, PR_BASIC_ATTR_NUM);
    if (!InRange(m_Personal.m_iBasicAttr[i], iValue))
        debug_out.DisplayMsg(0, kError,
                             "TPrPlayer::PrBasicAttr(), Overflow SyncObj Value. Oid=%d, Index=%d, Value=%d",
                             GetOID(), i, iValue);
    m_Personal.m_iBasicAttr[i] = iValue;
}

// Index 0 is taken from the basic attributes; 1 to kStatNum map to m_iHumanStat shifted down by
// one, so index 3 reads element 2. Other indexes give 0. The values PrEffectBAttr writes live in
// m_Personal.m_iEffectBAttr and are not what this returns.
int TPrPlayer::GetEffectBAttr(int i) const
{
    if (i == 0)
        return GetBasicAttr(0);
    return i > 0 && i <= kStatNum ? m_iHumanStat[i - 1] : 0;
}

// Same index mapping as GetEffectBAttr, but over m_iRobotStat. The caller chooses between the two;
// IsRobot() is not consulted.
int TPrPlayer::GetRobotEffectBAttr(int i) const
{
    if (i == 0)
        return GetBasicAttr(0);
    return i > 0 && i <= kStatNum ? m_iRobotStat[i - 1] : 0;
}

void TPrPlayer::PrEffectBAttr(int i, int iValue)
{
    PR_CHECK_INDEX(i, PR_BASIC_ATTR_NUM);
    if (!InRange(m_Personal.m_iEffectBAttr[i], iValue))
        debug_out.DisplayMsg(0, kError,
                             "TPrPlayer::PrEffectBAttr(), Overflow SyncObj Value. Oid=%d, Index=%d, Value=%d",
                             GetOID(), i, iValue);
    m_Personal.m_iEffectBAttr[i] = iValue;
}

void TPrPlayer::PrFightAttr(int i, int iValue)
{
    PR_CHECK_INDEX(i, PR_FIGHT_ATTR_NUM);
    if (!InRange(m_Personal.m_iFightAttr[i], iValue))
        debug_out.DisplayMsg(0, kError,
                             "TPrPlayer::PrFightAttr(), Overflow SyncObj Value. Oid=%d, Index=%d, Value=%d",
                             GetOID(), i, iValue);
    m_Personal.m_iFightAttr[i] = iValue;
}

void TPrPlayer::PrFightBound(int i, int iValue)
{
    PR_CHECK_INDEX(i, PR_FIGHT_BOUND_NUM);
    if (!InRange(m_Personal.m_iFightBound[i], iValue))
        debug_out.DisplayMsg(0, kError,
                             "TPrPlayer::PrFightBound(), Overflow SyncObj Value. Oid=%d, Index=%d, Value=%d",
                             GetOID(), i, iValue);
    m_Personal.m_iFightBound[i] = iValue;
}

// The value goes to the plain array m_iExtFightAttr, which carries no limits of its own, so the
// limits of fight attributes 4 and 5 are borrowed for indexes 0 and 1.
void TPrPlayer::PrExtFightAttr(int i, int iValue)
{
    PR_CHECK_INDEX(i, 2);
    if (!InRange(m_Personal.m_iFightAttr[i + 4], iValue))
        debug_out.DisplayMsg(
            0, kError, "TPrPlayer::PrExtFightAttr(), Overflow SyncObj Value. Oid=%d, Index=%d, Value=%d",
            GetOID(), i, iValue);
    m_iExtFightAttr[i] = iValue;
}

namespace
{
// Stores only a value inside the element's range.
template <class Element, class Value> void StoreInRange(Element& e, Value v, const char* pText)
{
    if (!InRange(e, v))
    {
        // The text goes in as an argument of "%s", so a percent sign in it would not be read as a
        // format.
        debug_out.DisplayMsg(0, kError, "%s", pText);
        return;
    }
    e = v;
}

// Here pText is itself the format string, so it must contain exactly one %d for the index.
bool IndexInRange(int i, int n, const char* pText)
{
    if (i >= 0 && i < n)
        return true;
    debug_out.DisplayMsg(0, kError, pText, i);
    return false;
}
} // namespace

void TPrPlayer::PrHPRecover(int iValue)
{
    StoreInRange(m_Personal.m_iHPRecover, iValue, "TPrPlayer::PrHPRecover(), Overflow SyncObj Value.");
}

void TPrPlayer::PrMPRecover(int iValue)
{
    StoreInRange(m_Personal.m_iMPRecover, iValue, "TPrPlayer::PrMPRecover(), Overflow SyncObj Value.");
}

void TPrPlayer::PrElmAtkModify(int i, float fValue)
{
    PR_CHECK_INDEX(i, PR_ELM_MODIFY_NUM);
    StoreInRange(m_Personal.m_fElmAtkModify[i], fValue,
                 "TPrPlayer::PrElmAtkModify(), Overflow SyncObj Value.");
}

void TPrPlayer::PrElmDefModify(int i, float fValue)
{
    PR_CHECK_INDEX(i, PR_ELM_MODIFY_NUM);
    StoreInRange(m_Personal.m_fElmDefModify[i], fValue,
                 "TPrPlayer::PrElmDefModify(), Overflow SyncObj Value.");
}

// The index is tested at run time, so a bad one is logged and ignored rather than asserted as in
// PrElmAtkModify. PrSkillLv uses the same index i, which is what pairs a skill with its level in
// ForEachRate.
void TPrPlayer::PrSkill(int i, int iValue)
{
    if (IndexInRange(i, PR_SKILL_NUM, "TPrPlayer::PrSkill(), Overflow SyncObj Array. Array index=%d"))
        StoreInRange(m_Personal.m_iSkill[i], iValue, "TPrPlayer::PrSkill(), Overflow SyncObj Value.");
}

void TPrPlayer::PrSkillLv(int i, int iValue)
{
    if (IndexInRange(i, PR_SKILL_NUM, "TPrPlayer::PrSkillLv(), Overflow SyncObj Array. Array index=%d"))
        StoreInRange(m_Personal.m_iSkillLv[i], iValue, "TPrPlayer::PrSkillLv(), Overflow SyncObj Value.");
}

void TPrPlayer::PrQuestFlag(int i, int iValue)
{
    if (IndexInRange(i, PR_QUEST_FLAG_NUM,
                     "TPrPlayer::PrQuestFlag(), Overflow SyncObj Array. Array index=%d"))
        StoreInRange(m_Personal.m_iQuestFlag[i], iValue, "TPrPlayer::PrQuestFlag(), Overflow SyncObj Value.");
}

void TPrPlayer::PrAlwaysFlag(int i, int iValue)
{
    if (i < 0 || i >= PR_ALWAYS_FLAG_NUM)
    {
        debug_out.DisplayMsg(0, kError,
                             "TPrPlayer::PrAlwaysFlag(), Overflow SyncObj Array. OID=%d; Array index=%d",
                             GetOID(), i);
        return;
    }
    StoreInRange(m_Personal.m_iAlwaysFlag[i], iValue, "TPrPlayer::PrAlwaysFlag(), Overflow SyncObj Value.");
}

// One method serves two parallel arrays: bLevel picks the level array, otherwise the skill id
// array is written. The BOOL result tells the caller whether the value was stored.
BOOL TPrPlayer::PrRobotFormSkillID(int i, int iValue, BOOL bLevel)
{
    if (!IndexInRange(i, PR_ROBOT_FORM_SKILL_NUM,
                      "TPrPlayer::PrRobotFormSkillID(), Overflow SyncObj Array. Array index=%d"))
        return FALSE;
    // With limits 0 to 255, for example, 254 is accepted and 255 is refused.
    GScInteger& e = bLevel ? m_Personal.m_iRobotFormSkillLv[i] : m_Personal.m_iRobotFormSkillID[i];
    // Unlike the other setters the maximum itself is refused.
    if (iValue < e.MinValue() || iValue >= e.MaxValue())
    {
        debug_out.DisplayMsg(0, kError, "%s", "TPrPlayer::PrRobotFormSkillID(), Overflow SyncObj Value");
        return FALSE;
    }
    e = iValue;
    return TRUE;
}

void TPrPlayer::PrGroup(int iValue)
{
    StoreInRange(m_Appearance.m_iGroup, iValue, "TPrPlayer::PrGroup(), Overflow SyncObj Value.");
}

void TPrPlayer::PrUsingSkill(int iValue)
{
    StoreInRange(m_Appearance.m_iUsingSkill, iValue, "TPrPlayer::PrUsingSkill(), Overflow SyncObj Value.");
}

void TPrPlayer::PrDurativeSkill(int iValue)
{
    StoreInRange(m_Appearance.m_iDurativeSkill, iValue,
                 "TPrPlayer::PrDurativeSkill(), Overflow SyncObj Value.");
}

void TPrPlayer::PrInDurativeSkill(int iValue)
{
    StoreInRange(m_Appearance.m_iInDurativeSkill, iValue,
                 "TPrPlayer::PrInDurativeSkill(), Overflow SyncObj Value.");
}

void TPrPlayer::PrHouseManager(int iValue)
{
    StoreInRange(m_Appearance.m_iHouseManager, iValue,
                 "TPrPlayer::PrHouseManager(), Overflow SyncObj Value.");
}

void TPrPlayer::PrCurrentBuildAreaId(int iValue)
{
    StoreInRange(m_Appearance.m_iCurrentBuildAreaId, iValue,
                 "TPrPlayer::PrCurrentBuildAreaId(), Overflow SyncObj Value.");
}

void TPrPlayer::PrIsLimitOver(int iValue)
{
    StoreInRange(m_Appearance.m_iLimitOver, iValue, "TPrPlayer::PrIsLimitOver(), Overflow SyncObj Value.");
}

void TPrPlayer::PrFormType(int iValue)
{
    StoreInRange(m_Appearance.m_iRobotFormType, iValue, "TPrPlayer::PrFormType(), Overflow SyncObj Value.");
}

// Clamps the value to 0 and the current form's maximum, stores it, then refreshes the MP share.
void TPrPlayer::PrMP(int iValue)
{
    if (iValue < 0)
    {
        debug_out.DisplayMsg(0, "Logical Error", "%s", "TPrPlayer::PrMP(), Set MP < 0 !!!.\n");
        iValue = 0;
    }
    // OnMPEmpty runs before the store, so during the call the MP field still holds its previous
    // value. The form is looked up afterwards, so the write goes to whichever form is current once
    // the callback returns.
    if (iValue == 0)
        OnMPEmpty();
    // Personal-only attributes 9 and 17 are the robot's MP and maximum MP, the counterparts of
    // m_iMP and m_iMaxMP.
    GScInteger& mp = IsRobot() ? m_Personal.m_iPCOnlyAttr[9] : m_Personal.m_iMP;
    const int iMax = IsRobot() ? m_Personal.m_iPCOnlyAttr[17].GetValue() : m_Personal.m_iMaxMP.GetValue();
    if (iValue > iMax)
        iValue = iMax;
    mp = iValue;
    SetMPPercent(iValue, iMax);
}

// Limits the new maximum to what the element can hold and stores it for the current form. Current
// HP is not lowered to match; if it exceeds the new maximum, SetHPPercent logs that and shows a
// full share.
void TPrPlayer::PrMaxHP(int iValue)
{
    if (iValue < 0)
    {
        debug_out.DisplayMsg(0, "Logical Error", "%s", "TPrPlayer::PrMaxHP(), Set MaxHP < 0 !!!.\n");
        iValue = 0;
    }
    const BOOL bRobot = IsRobot();
    GScInteger& e = bRobot ? m_Personal.m_iPCOnlyAttr[16] : m_Personal.m_iMaxHP;
    if (iValue > e.MaxValue())
    {
        debug_out.DisplayMsg(0, "Warning",
                             bRobot ? "TPrPlayer::PrMaxHP(), Value > RHP.MaxValue !!!. OID=%d, Value=%d\n"
                                    : "TPrPlayer::PrMaxHP(), Value > HP.MaxValue !!!. OID=%d, Value=%d\n",
                             GetOID(), iValue);
        iValue = e.MaxValue();
    }
    e = iValue;
    // The share depends on both numbers, so it has to be worked out again when the maximum alone
    // changes. GetHP() picks the pool by the same IsRobot() test as above.
    SetHPPercent(GetHP(), iValue);
}

void TPrPlayer::PrMaxMP(int iValue)
{
    if (iValue < 0)
    {
        debug_out.DisplayMsg(0, "Logical Error", "%s", "TPrPlayer::PrMaxMP(), Set MaxMP < 0 !!!.\n");
        iValue = 0;
    }
    const BOOL bRobot = IsRobot();
    GScInteger& e = bRobot ? m_Personal.m_iPCOnlyAttr[17] : m_Personal.m_iMaxMP;
    if (iValue > e.MaxValue())
    {
        debug_out.DisplayMsg(0, "Warning",
                             bRobot ? "TPrPlayer::PrMaxMP(), Value > RMP.MaxValue !!!. OID=%d, Value=%d\n"
                                    : "TPrPlayer::PrMaxMP(), Value > MP.MaxValue !!!. OID=%d, Value=%d\n",
                             GetOID(), iValue);
        iValue = e.MaxValue();
    }
    e = iValue;
    // Read from the same form as the maximum just stored; mixing the human pool with the robot
    // maximum would give a meaningless share.
    const int iMP = bRobot ? m_Personal.m_iPCOnlyAttr[9].GetValue() : m_Personal.m_iMP.GetValue();
    SetMPPercent(iMP, iValue);
}

// ---------------------------------------------------------------------------------------------------------
// Slots and plain setters

void TPrPlayer::SetFame(int iValue)
{
    m_Appearance.m_iFameRank = iValue;
    // Just marks the work as due; nothing is recalculated in this call.
    m_bRecalcPending = 1;
}

void TPrPlayer::SetLocalValue(int iValue)
{
    m_Appearance.m_iLocalValue = iValue;
}

void TPrPlayer::SetModelName(const GUtString& sName)
{
    m_Appearance.m_sModelName = sName;
}

// Two fields count: the using-skill value in the appearance object and m_iPerValue972, which
// SetAttackTargetOID writes. A nonzero attack target therefore makes this return 1 as well.
int TPrPlayer::IsUsingSkill()
{
    return (m_Appearance.m_iUsingSkill.GetValue() != 0 || m_Personal.m_iPerValue972.GetValue() != 0) ? 1 : 0;
}

// Searches main, extra and fashion slots of both forms, whichever form is active. Pass a real item
// id: ClearEquipment writes 0 into emptied slots, so a search for 0 would match one of those.
int TPrPlayer::IsEquipped(int iUniqueID)
{
    for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
        if (m_Personal.m_iEquipID[i].GetValue() == iUniqueID)
            return 1;
    for (int i = 0; i < PR_ROBOT_EQUIP_NUM; ++i)
        if (m_Personal.m_iRobotEquipID[i].GetValue() == iUniqueID)
            return 1;
    for (int i = 0; i < PR_EXTRA_EQUIP_NUM; ++i)
        if (m_Personal.m_iExtraEquipID[i].GetValue() == iUniqueID ||
            m_Personal.m_iRobotExtraEquipID[i].GetValue() == iUniqueID)
            return 1;
    for (int i = 0; i < PR_FASHION_NUM; ++i)
        if (m_Personal.m_iFashionID[i].GetValue() == iUniqueID ||
            m_Personal.m_iRobotFashionID[i].GetValue() == iUniqueID)
            return 1;
    return 0;
}

int TPrPlayer::CanAppearanceUpdateChanged(GScSyncStub* pStub)
{
    return m_Appearance.BaseCanUpdateChanged(pStub);
}

int TPrPlayer::CanPersonalUpdateChanged(GScSyncStub* pStub)
{
    return m_Personal.BaseCanUpdateChanged(pStub);
}

// Marks the stats as stale, and recalculates at once if iFlag is nonzero, handing the flag on.
// With 0 the work is left for later, which lets several changes in a row share one recalculation.
void TPrPlayer::OnAppearanceChanged(int iFlag)
{
    m_bRecalcPending = 1;
    if (iFlag)
        RecalcAttributes(iFlag);
}

void TPrPlayer::SetMoveSpeed(float fSpeed)
{
    // The minimum test is written as a negation so that NaN, which fails every comparison, ends up
    // at the minimum instead of being stored.
    const GScFloat& e = m_Appearance.m_fMoveSpeed;
    if (fSpeed > e.MaxValue())
        fSpeed = e.MaxValue();
    else if (!(fSpeed >= e.MinValue()))
        fSpeed = e.MinValue();
    m_Appearance.m_fMoveSpeed = fSpeed;
}

// Returns the value read back from the element, so the caller sees what is held rather than what
// was passed in.
float TPrPlayer::SetDrainRatio(float fValue)
{
    m_Appearance.m_fDrainRatio = fValue;
    return m_Appearance.m_fDrainRatio.GetValue();
}

void TPrPlayer::ClearOptEffects()
{
    for (int i = 0; i < PR_EFFECT_NUM; ++i)
    {
        m_Personal.m_iOptEffectSkill[i] = 0;
        m_Personal.m_iOptEffectTime[i] = 0;
    }
}

// The time is reset along with the skill, so a new entry does not inherit the time of the one it
// replaces.
void TPrPlayer::SetOptEffect(int i, int iSkill)
{
    PR_CHECK_INDEX(i, PR_EFFECT_NUM);
    m_Personal.m_iOptEffectSkill[i] = iSkill;
    m_Personal.m_iOptEffectTime[i] = 0;
}

// Pass bNotify as 0 to change the field without marking the stats stale, for instance when setting
// several fields before a single notification. The other setters with a bNotify argument follow
// the same rule.
void TPrPlayer::SetRobot(int iValue, int bNotify)
{
    m_Appearance.m_iRobot = iValue;
    if (bNotify)
        OnAppearanceChanged(0);
}

void TPrPlayer::SetFashionMode(int iValue, int bNotify)
{
    m_Appearance.m_iFashionMode = iValue;
    if (bNotify)
        OnAppearanceChanged(0);
}

void TPrPlayer::SetHumanEquipItemNo(int iSlot, int iItemNo, int bNotify)
{
    PR_CHECK_INDEX(iSlot, PR_HUMAN_EQUIP_NUM);
    m_Appearance.m_iEquipItemNo[iSlot] = iItemNo;
    if (bNotify)
        OnAppearanceChanged(0);
}

void TPrPlayer::SetRobotEquipItemNo(int iSlot, int iItemNo, int bNotify)
{
    PR_CHECK_INDEX(iSlot, PR_ROBOT_EQUIP_NUM);
    m_Appearance.m_iRobotEquipItemNo[iSlot] = iItemNo;
    if (bNotify)
        OnAppearanceChanged(0);
}

// The item numbers of the extra slots sit in the personal object, unlike those of the main slots.
// A nonzero iChangeArg together with bNotify recalculates immediately, while the other slot
// setters just mark it as due.
void TPrPlayer::SetRobotExtraEquipItemNo(int iSlot, int iItemNo, int bNotify, int iChangeArg)
{
    PR_CHECK_INDEX(iSlot, PR_EXTRA_EQUIP_NUM);
    m_Personal.m_iRobotExtraEquipItemNo[iSlot] = iItemNo;
    if (bNotify)
        OnAppearanceChanged(iChangeArg);
}

// ---------------------------------------------------------------------------------------------------------
// Accessors and equipment queries

int TPrPlayer::GetHP() const
{
    return IsRobot() ? m_Personal.m_iPCOnlyAttr[8].GetValue() : m_Personal.m_iHP.GetValue();
}

// Remembers the old target before overwriting it. A refused id changes neither the current nor the
// previous target, and setting the same target twice makes both equal.
void TPrPlayer::SetAttackTargetOID(int iOID)
{
    GScInteger& target = m_Personal.m_iPerValue972;
    if (!InRange(target, iOID))
    {
        debug_out.DisplayMsg(0, kError, "TPrPlayer::SetAttackTargetOID(), Overflow SyncObj Value. Oid=%d, Value=%d",
                             GetOID(), iOID);
        return;
    }
    m_iPrevAttackTargetOID = target.GetValue();
    target = iOID;
}

void TPrPlayer::GetPosition(float& fX, float& fY, float& fZ) const
{
    fX = m_Appearance.m_fPos[0].GetValue();
    fY = m_Appearance.m_fPos[1].GetValue();
    fZ = m_Appearance.m_fPos[2].GetValue();
}

// Index 3 is kept in the appearance object; the others come from the personal array. The index is
// not checked here, so the caller must keep it in range.
int TPrPlayer::GetFightAttr(int i) const
{
    if (i == 3)
        return m_Appearance.m_iFightAttr3.GetValue();
    return m_Personal.m_iFightAttr[i].GetValue();
}

// Skill, time and value are parallel arrays read at the same index. There is no range check on i;
// the caller has to supply a valid slot.
void TPrPlayer::GetEffectSlot(int i, int& iSkill, int& iTime, int& iValue) const
{
    iSkill = m_Personal.m_iEffectSkill[i].GetValue();
    iTime = m_Personal.m_iEffectTime[i].GetValue();
    iValue = m_Personal.m_iEffectValue[i].GetValue();
}

void TPrPlayer::GetEffect2Slot(int i, int& iSkill, int& iTime, int& iValue) const
{
    iSkill = m_Personal.m_iEffect2Skill[i].GetValue();
    iTime = m_Personal.m_iEffect2Time[i].GetValue();
    iValue = m_Personal.m_iEffect2Value[i].GetValue();
}

// Takes one flat slot number that runs through main, then extra, then fashion slots, and subtracts
// the start of the section to index its array. Main and fashion item numbers are in the appearance
// object, extra ones in the personal object. A slot outside the layout yields 0.
int TPrPlayer::GetEquipItemNo(int iSlot, int bRobot) const
{
    if (!bRobot)
    {
        if (iSlot >= 0 && iSlot < kHumanExtraFirst)
            return m_Appearance.m_iEquipItemNo[iSlot].GetValue();
        if (iSlot >= kHumanExtraFirst && iSlot < kHumanFashionFirst)
            return m_Personal.m_iExtraEquipItemNo[iSlot - kHumanExtraFirst].GetValue();
        if (iSlot >= kHumanFashionFirst && iSlot <= kHumanSlotLast)
            return m_Appearance.m_iFashionItemNo[iSlot - kHumanFashionFirst].GetValue();
        return 0;
    }
    if (iSlot >= 0 && iSlot < kRobotExtraFirst)
        return m_Appearance.m_iRobotEquipItemNo[iSlot].GetValue();
    if (iSlot >= kRobotExtraFirst && iSlot < kRobotFashionFirst)
        return m_Personal.m_iRobotExtraEquipItemNo[iSlot - kRobotExtraFirst].GetValue();
    if (iSlot >= kRobotFashionFirst && iSlot <= kRobotSlotLast)
        return m_Appearance.m_iRobotFashionItemNo[iSlot - kRobotFashionFirst].GetValue();
    return 0;
}

// Uses the same flat slot layout as GetEquipItemNo, so one slot number names the same item in
// both. The unique ids of all three sections are in the personal object.
int TPrPlayer::GetEquipItemID(int iSlot, int bRobot) const
{
    if (!bRobot)
    {
        if (iSlot >= 0 && iSlot < kHumanExtraFirst)
            return m_Personal.m_iEquipID[iSlot].GetValue();
        if (iSlot >= kHumanExtraFirst && iSlot < kHumanFashionFirst)
            return m_Personal.m_iExtraEquipID[iSlot - kHumanExtraFirst].GetValue();
        if (iSlot >= kHumanFashionFirst && iSlot <= kHumanSlotLast)
            return m_Personal.m_iFashionID[iSlot - kHumanFashionFirst].GetValue();
        return 0;
    }
    if (iSlot >= 0 && iSlot < kRobotExtraFirst)
        return m_Personal.m_iRobotEquipID[iSlot].GetValue();
    if (iSlot >= kRobotExtraFirst && iSlot < kRobotFashionFirst)
        return m_Personal.m_iRobotExtraEquipID[iSlot - kRobotExtraFirst].GetValue();
    if (iSlot >= kRobotFashionFirst && iSlot <= kRobotSlotLast)
        return m_Personal.m_iRobotFashionID[iSlot - kRobotFashionFirst].GetValue();
    return 0;
}

// Follows the flat layout of GetEquipItemNo too; a change to the section boundaries has to suit
// all three lookups. The 0 for an unknown slot comes from the fallthrough, not from a stored time.
int TPrPlayer::GetEquipExpireTime(int iSlot, int bRobot) const
{
    if (!bRobot)
    {
        if (iSlot >= 0 && iSlot < kHumanExtraFirst)
            return m_Personal.m_iEquipExpire[iSlot].GetValue();
        if (iSlot >= kHumanExtraFirst && iSlot < kHumanFashionFirst)
            return m_Personal.m_iExtraEquipExpire[iSlot - kHumanExtraFirst].GetValue();
        if (iSlot >= kHumanFashionFirst && iSlot <= kHumanSlotLast)
            return m_Personal.m_iFashionExpire[iSlot - kHumanFashionFirst].GetValue();
        return 0;
    }
    if (iSlot >= 0 && iSlot < kRobotExtraFirst)
        return m_Personal.m_iRobotEquipExpire[iSlot].GetValue();
    if (iSlot >= kRobotExtraFirst && iSlot < kRobotFashionFirst)
        return m_Personal.m_iRobotExtraEquipExpire[iSlot - kRobotExtraFirst].GetValue();
    if (iSlot >= kRobotFashionFirst && iSlot <= kRobotSlotLast)
        return m_Personal.m_iRobotFashionExpire[iSlot - kRobotFashionFirst].GetValue();
    return 0;
}

// The marked slot is looked up in the human layout even in robot form. A negative or too large
// slot number gives 0 before any lookup.
int TPrPlayer::GetMarkedEquipItemNo() const
{
    const int iSlot = GetMarkedEquipSlot();
    return (iSlot < 0 || iSlot > kHumanSlotLast) ? 0 : GetEquipItemNo(iSlot, 0);
}

int TPrPlayer::GetMarkedEquipID() const
{
    const int iSlot = GetMarkedEquipSlot();
    return (iSlot < 0 || iSlot > kHumanSlotLast) ? 0 : GetEquipItemID(iSlot, 0);
}

// Options lie in parallel arrays, three entries to an item, beginning at iFirst. Earlier entries
// of the record's option list are not cleared here, so callers should hand in a fresh record.
void TPrPlayer::_FillOptions(int bRobot, int iFirst, TIsItemRecord& record) const
{
    const int iCount = bRobot ? PR_ROBOT_OPTION_NUM : PR_HUMAN_OPTION_NUM;
    const GScInteger* pKey = bRobot ? m_Personal.m_iRobotEquipOptKey : m_Personal.m_iEquipOptKey;
    const GScInteger* pItemNo = bRobot ? m_Personal.m_iRobotEquipOptItemNo : m_Personal.m_iEquipOptItemNo;
    const GScInteger* pValue = bRobot ? m_Personal.m_iRobotEquipOptValue : m_Personal.m_iEquipOptValue;
    const GScInteger* pParam = bRobot ? m_Personal.m_iRobotEquipOptParam : m_Personal.m_iEquipOptParam;
    const GScInteger* pExpire = bRobot ? m_Personal.m_iRobotEquipOptExpire : m_Personal.m_iEquipOptExpire;
    int iUsed = 0;
    // The second bound stops the read at the end of the form's option arrays if the group of three
    // would run past it.
    for (int e = iFirst; e < iFirst + 3 && e < iCount; ++e)
    {
        // A negative item number marks an unused entry. It is skipped rather than ending the loop,
        // so a gap in the middle does not hide a later option.
        if (pItemNo[e].GetValue() < 0)
            continue;
        // One integer packs three numbers as level * 1000 + hundreds * 100 + rest. For example,
        // 12345 gives level 12, hundreds 3 and rest 45. The level is cast to BYTE, so it must not
        // exceed 255.
        const int v = pValue[e].GetValue();
        const int iLevel = v / 1000;
        const int iHundreds = (v - iLevel * 1000) / 100;
        const int iRest = v - iLevel * 1000 - iHundreds * 100;
        record.m_OptionList.Set(pKey[e].GetValue(), pItemNo[e].GetValue(), (BYTE)iLevel, pParam[e].GetValue(),
                                (BYTE)iHundreds, (BYTE)iRest, pExpire[e].GetValue());
        ++iUsed;
    }
    record.m_iOptionCount = iUsed;
}

// Rebuilds an item record for a main slot from fields spread over both sync objects. iSlot is the
// index within the main slots, not the flat number beyond them.
void TPrPlayer::GetEquipItemRecord(int bRobot, int iSlot, TIsItemRecord& record) const
{
    PR_CHECK_INDEX(iSlot, bRobot ? PR_ROBOT_EQUIP_NUM : PR_HUMAN_EQUIP_NUM);
    const GScInteger& id = bRobot ? m_Personal.m_iRobotEquipID[iSlot] : m_Personal.m_iEquipID[iSlot];
    const GScInteger& no =
        bRobot ? m_Appearance.m_iRobotEquipItemNo[iSlot] : m_Appearance.m_iEquipItemNo[iSlot];
    const GScInteger& end =
        bRobot ? m_Personal.m_iRobotEquipEnduring[iSlot] : m_Personal.m_iEquipEnduring[iSlot];
    const GScInteger& ref =
        bRobot ? m_Appearance.m_iRobotEquipRefine[iSlot] : m_Appearance.m_iEquipRefine[iSlot];
    const GScString& name = bRobot ? m_Personal.m_sRobotEquipName[iSlot] : m_Personal.m_sEquipName[iSlot];
    const int r1 =
        (bRobot ? m_Personal.m_iRobotEquipRand1[iSlot] : m_Personal.m_iEquipRand1[iSlot]).GetValue();
    const int r2 =
        (bRobot ? m_Personal.m_iRobotEquipRand2[iSlot] : m_Personal.m_iEquipRand2[iSlot]).GetValue();
    record.m_iOwnerOID = GetOID();
    record.m_iUniqueID = id.GetValue();
    record.m_iItemNo = no.GetValue();
    record.m_iLocation = TIsItemRecord::kLocationEquipped;
    record.m_iEnduring = end.GetValue();
    record.m_iCount = 1;
    record.m_iRefine = ref.GetValue();
    record.m_sName = name.GetValue();
    // Each random value packs number * 1000 + grade: 12005 becomes prefix number 12 with grade 5.
    // The numbers are stored as WORD, which limits them to 65535.
    record.m_RandValue.iPrefixNo = (WORD)(r1 / 1000);
    record.m_RandValue.iPrefixGrade = r1 - (r1 / 1000) * 1000;
    record.m_RandValue.iPostfixNo = (WORD)(r2 / 1000);
    record.m_RandValue.iPostfixGrade = r2 - (r2 / 1000) * 1000;
    // Main slot s owns options 3s to 3s + 2, so slot 2 reads entries 6, 7 and 8.
    _FillOptions(bRobot, iSlot * 3, record);
}

// Does not write m_RandValue, so the record keeps whatever the caller had there; start from a
// fresh one.
void TPrPlayer::GetExtraEquipItemRecord(int bRobot, int iSlot, TIsItemRecord& record) const
{
    PR_CHECK_INDEX(iSlot, PR_EXTRA_EQUIP_NUM);
    const int iForm = bRobot ? 1 : 0;
    record.m_iOwnerOID = GetOID();
    record.m_iUniqueID =
        (bRobot ? m_Personal.m_iRobotExtraEquipID[iSlot] : m_Personal.m_iExtraEquipID[iSlot]).GetValue();
    record.m_iItemNo =
        (bRobot ? m_Personal.m_iRobotExtraEquipItemNo[iSlot] : m_Personal.m_iExtraEquipItemNo[iSlot])
            .GetValue();
    record.m_iLocation = TIsItemRecord::kLocationEquipped;
    record.m_iEnduring = -1;
    record.m_iRefine = 0;
    record.m_sName = "";
    // Slot 0, where the ammunition goes, is the extra slot with a stored stack count, held once
    // for each form. The other extra slots count as a single item.
    record.m_iCount = iSlot == 0 ? m_Personal.m_iExtraSlotCount[iForm].GetValue() : 1;
    // Extra options follow those of the main slots: 24 is three for each of slots 0 to 7, and 27
    // the same for robot slots 0 to 8. Robot extra slot 2 thus starts at 27 + 6 = 33. Changing the
    // number of main slots would shift these bases.
    _FillOptions(bRobot, (bRobot ? 27 : 24) + 3 * iSlot, record);
}

// Neither options nor random values are written for fashion, so those parts of the record stay as
// the caller passed them.
void TPrPlayer::GetFashionItemRecord(int bRobot, int iSlot, TIsItemRecord& record) const
{
    PR_CHECK_INDEX(iSlot, PR_FASHION_NUM);
    record.m_iOwnerOID = GetOID();
    record.m_iUniqueID =
        (bRobot ? m_Personal.m_iRobotFashionID[iSlot] : m_Personal.m_iFashionID[iSlot]).GetValue();
    record.m_iItemNo =
        (bRobot ? m_Appearance.m_iRobotFashionItemNo[iSlot] : m_Appearance.m_iFashionItemNo[iSlot])
            .GetValue();
    record.m_iRefine =
        (bRobot ? m_Appearance.m_iRobotFashionRefine[iSlot] : m_Appearance.m_iFashionRefine[iSlot])
            .GetValue();
    record.m_iEnduring = -1;
    record.m_iCount = 1;
    record.m_iLocation = TIsItemRecord::kLocationEquipped;
    record.m_sName = "";
}

// Maps an item's part number to a slot index and to the main (bExtra 0) or extra (bExtra 1)
// section. Part 5 gives main slot 4, part 8 gives extra slot 2, and parts 52 to 68 share main slot
// 6. Part 1 has no main slot and returns FALSE, with both outputs unwritten.
BOOL TPrPlayer::GetHumanEquipSlot(int iPart, int& iSlot, int& bExtra)
{
    if (iPart == 0)
        iSlot = 0, bExtra = 0;
    else if (iPart >= 2 && iPart <= 6)
        iSlot = iPart - 1, bExtra = 0;
    else if (iPart >= 52 && iPart <= 68)
        iSlot = 6, bExtra = 0;
    else if (iPart == 71)
        iSlot = 7, bExtra = 0;
    else if (iPart >= 7 && iPart <= 9)
        iSlot = iPart - 6, bExtra = 1;
    else if (iPart >= 81 && iPart <= 84)
        iSlot = 0, bExtra = 1;
    else
        return FALSE;
    return TRUE;
}

// Robot counterpart with main slots 0 to 8. Part 167 shares slot 4 with part 104, and the weapon
// slot is 7 here against 6 for humans, a difference the ammo checks must respect.
BOOL TPrPlayer::GetRobotEquipSlot(int iPart, int& iSlot, int& bExtra)
{
    if (iPart >= 100 && iPart <= 106)
        iSlot = iPart - 100, bExtra = 0;
    else if (iPart == 167)
        iSlot = 4, bExtra = 0;
    else if (iPart >= 152 && iPart <= 166)
        iSlot = 7, bExtra = 0;
    else if (iPart == 171)
        iSlot = 8, bExtra = 0;
    else if (iPart >= 85 && iPart <= 88)
        iSlot = 0, bExtra = 1;
    else if (iPart >= 107 && iPart <= 109)
        iSlot = iPart - 106, bExtra = 1;
    else
        return FALSE;
    return TRUE;
}

// Fashion numbering differs from the human main slots: parts 0 to 6 map straight across, so part 5
// is fashion slot 5 but main slot 4, and the 52 to 68 group lands in 7 rather than 6.
BOOL TPrPlayer::GetHumanFashionSlot(int iPart, int& iSlot)
{
    if (iPart >= 0 && iPart <= 6)
        iSlot = iPart;
    else if (iPart >= 52 && iPart <= 68)
        iSlot = 7;
    else if (iPart == 71)
        iSlot = 8;
    else
        return FALSE;
    return TRUE;
}

// Gives the same slot numbers as the main section of GetRobotEquipSlot, but the extra parts, such
// as 85 or 107, return FALSE.
BOOL TPrPlayer::GetRobotFashionSlot(int iPart, int& iSlot)
{
    if (iPart >= 100 && iPart <= 106)
        iSlot = iPart - 100;
    else if (iPart == 167)
        iSlot = 4;
    else if (iPart >= 152 && iPart <= 166)
        iSlot = 7;
    else if (iPart == 171)
        iSlot = 8;
    else
        return FALSE;
    return TRUE;
}

int TPrPlayer::HasPartGroup2Weapon() const
{
    // The weapon sits in main slot 7 for robots and 6 for humans. With no row for the item number
    // the answer is 0.
    const int iItemNo = IsRobot() ? GetRobotEquipItemNo(7) : GetHumanEquipItemNo(6);
    const TIsItemTableEntry* pRow = GetTables()->GetItemRow(iItemNo);
    return (pRow && IsPartGroup2(pRow->m_iPart)) ? 1 : 0;
}

// Compares the weapon with extra slot 0 of the same form. It tells whether the types fit together,
// not how much ammunition is left.
int TPrPlayer::HasMatchingAmmo() const
{
    if (!HasPartGroup2Weapon())
        return 0;
    const BOOL bRobot = IsRobot();
    const TIsItemTableEntry* pWeapon =
        GetTables()->GetItemRow(bRobot ? GetRobotEquipItemNo(7) : GetHumanEquipItemNo(6));
    const TIsItemTableEntry* pAmmo =
        GetTables()->GetItemRow(bRobot ? GetRobotExtraEquipItemNo(0) : GetExtraEquipItemNo(0));
    if (!pWeapon || !pAmmo)
        return 0;
    return IsAmmoForWeapon(pWeapon->m_iPart, pAmmo->m_iPart) ? 1 : 0;
}

// The page count rests on the job, attribute 1, with attribute 26 added on top. Job 9 with
// attribute 26 at 1 gives 3 + 1 = 4 pages; a job not listed starts from 2.
int TPrPlayer::GetBackpackPageNum() const
{
    const int iJob = GetAttr(1);
    int iPages = 2;
    if (iJob == 9 || iJob == 10)
        iPages = 3;
    else if ((iJob >= 21 && iJob <= 24) || iJob == 35 || iJob == 36)
        iPages = 4;
    return iPages + GetAttr(26);
}

// A job without a table row yields 0, the same result as a row that holds 0.
int TPrPlayer::GetJobTableValue() const
{
    int iValue = 0;
    return GetTables()->GetJobTableValue(GetAttr(1), iValue) ? iValue : 0;
}

// Level 0 is enough because the column read here does not depend on the level.
int TPrPlayer::GetLimitOverSkill() const
{
    const int iSkill = GetExtraSkill();
    if (iSkill <= 0)
        return 0;
    TPrSkillRow row;
    return GetTables()->GetSkillRow(iSkill, 0, row) ? row.iLimitOverSkill : 0;
}

namespace
{
// Calls fn(rate) for every learnt skill of that kind whose level the row allows.
template <class Fn> void ForEachRate(const TPrPlayer& player, int iKind, Fn fn)
{
    for (int i = 0; i < PR_SKILL_NUM; ++i)
    {
        // Empty or foreign entries are filtered by id before the table lookup, so only ids 1 to
        // 1000 reach it.
        const int iSkill = player.GetSkill(i);
        const int iLevel = player.GetSkillLv(i);
        if (iSkill < 1 || iSkill > 1000)
            continue;
        TPrSkillRow row;
        if (!TPrPlayer::GetTables()->GetSkillRow(iSkill, iLevel, row))
            continue;
        if (row.iKind == iKind && iLevel <= row.iMaxLevel)
            fn((double)row.iRate);
    }
}
} // namespace

// The lowest rate under 100 wins; several price skills do not add up. Without one, the price is
// returned as it came in.
int TPrPlayer::ApplyBuyPriceRate(int iPrice) const
{
    double dBest = 1.0;
    int iResult = iPrice;
    ForEachRate(*this, 6,
                [&](double dRate)
                {
                    if (dRate / 100.0 < dBest)
                    {
                        dBest = dRate / 100.0;
                        // Rounds up, so a fraction is charged in full: price 101 at rate 90 is
                        // about 90.9 and becomes 91. The slightly larger divisor keeps an exact
                        // result from being pushed up by floating-point error: price 100 at rate
                        // 90 is just under 90 and still gives 90.
                        iResult = (int)std::ceil(dRate * iPrice / 100.0001);
                    }
                });
    return iResult;
}

// Counterpart to the buying rate: the highest rate wins, and the result is rounded down, so price
// 101 at rate 110 is 111.1 and pays 111. A rate of 100 passes the test below but leaves the price
// as it is.
int TPrPlayer::ApplySellPriceRate(int iPrice) const
{
    double dBest = 1.0;
    int iResult = iPrice;
    ForEachRate(*this, 7,
                [&](double dRate)
                {
                    if (dRate / 99.9998 > dBest)
                    {
                        dBest = dRate / 99.9998;
                        iResult = (int)std::floor(iPrice * dRate / 100.0);
                    }
                });
    return iResult;
}

// Returns the factor instead of a price, and 1.0 when no skill has a rate above 100. Rate 110
// gives about 1.1000022, a touch over 1.1 because of the divisor.
float TPrPlayer::GetSellPriceRate() const
{
    double dBest = 1.0;
    ForEachRate(*this, 7,
                [&](double dRate)
                {
                    if (dRate / 100.0 > dBest)
                        dBest = dRate / 99.9998;
                });
    return (float)dBest;
}

// ---------------------------------------------------------------------------------------------------------
// Vital percentages, the HP setter, equipment slots and equip checks

void TPrPlayer::SetHPPercent(int iHP, int iMaxHP)
{
    if (iHP < 0)
    {
        debug_out.DisplayMsg(0, "Logical Error", "%s", "TPrPlayer::SetHPPercent(), Set HP < 0 !!!.\n");
        iHP = 0;
    }
    if (iMaxHP < 0)
    {
        debug_out.DisplayMsg(0, "Logical Error", "%s", "TPrPlayer::SetHPPercent(), Set MaxHP < 0 !!!.\n");
        return;
    }
    // Avoids a division by zero: 0 HP out of 0 becomes 0 / 1 and shows an empty bar.
    if (iMaxHP == 0)
        iMaxHP = 1;
    // The product is formed in 64 bits because HP above 21,474,836 times 100 would no longer fit a
    // 32-bit int.
    int iPercent = (int)((int64_t)iHP * 100 / iMaxHP);
    if (iPercent > 100)
    {
        debug_out.DisplayMsg(0, kError, "TPrPlayer::SetHPPercent(), HP > MaxHP, Player OID = %d\n", GetOID());
        iPercent = 100;
    }
    GScInteger& e = m_Appearance.m_iHPPercent;
    // The division truncates, first to a percentage and then to the span: 50 of 200 HP is 25
    // percent, which on a span of 255 gives 6375 / 100 = 63. With 1 of 1000 HP the share comes out
    // as 0, which the next test raises to 1.
    int iShare = iPercent * (e.MaxValue() - e.MinValue()) / 100;
    // A living player never shows an empty bar.
    if (iShare == 0 && iHP > 0)
        iShare = 1;
    e = iShare;
}

void TPrPlayer::SetMPPercent(int iMP, int iMaxMP)
{
    if (iMP < 0)
    {
        debug_out.DisplayMsg(0, "Logical Error", "%s", "TPrPlayer::SetMPPercent(), Set MP < 0 !!!.\n");
        iMP = 0;
    }
    if (iMaxMP < 0)
    {
        debug_out.DisplayMsg(0, "Logical Error", "%s", "TPrPlayer::SetMPPercent(), Set MaxMP < 0 !!!.\n");
        return;
    }
    if (iMaxMP == 0)
        iMaxMP = 1;
    int iPercent = (int)((int64_t)iMP * 100 / iMaxMP);
    if (iPercent > 100)
    {
        debug_out.DisplayMsg(0, kError, "TPrPlayer::SetMPPercent(), MP > MaxMP, Player OID = %d\n", GetOID());
        iPercent = 100;
    }
    GScInteger& e = m_Appearance.m_iMPPercent;
    int iShare = iPercent * (e.MaxValue() - e.MinValue()) / 100;
    // As with HP, MP that is low but not gone keeps a share of at least 1, so 0 stands for an
    // empty pool.
    if (iShare == 0 && iMP > 0)
        iShare = 1;
    e = iShare;
}

// Writes the experience share to personal-only attribute 15, scaled to the number of values that
// element can take. With limits 0 to 999, 500 of 2000 experience is 25 percent of 1000 and stores
// 250.
void TPrPlayer::SetExpPercent(int iExp, int iLevelUpExp)
{
    GScInteger& e = m_Personal.m_iPCOnlyAttr[15];
    const float fSpan = (float)(e.MaxValue() - e.MinValue() + 1);
    // No level-up amount: a positive experience is a full bar, none an empty one (never 0 / 0).
    if (iLevelUpExp <= 0)
    {
        if (iExp > 0)
        {
            debug_out.DisplayMsg(0, kError, "TPrPlayer::SetExpPercent(), Exp > LvUPExp, Player OID = %d\n",
                                 GetOID());
            e = (int)fSpan;
        }
        else
            e = 0;
        return;
    }
    float fP = (float)iExp * 100.0f / (float)iLevelUpExp;
    if (fP > 100.0f)
    {
        debug_out.DisplayMsg(0, kError, "TPrPlayer::SetExpPercent(), Exp > LvUPExp, Player OID = %d\n",
                             GetOID());
        fP = 100.0f;
    }
    float fV = fSpan * fP / 100.0f;
    if (fV < 0.0001f && iExp > 0)
        fV = 100.0f;
    e = (int)std::trunc(fV);
}

// Caps HP at the current form's maximum, stores it and refreshes the share. The human branch also
// broadcasts events; the robot branch returns before them and reports an empty pool through
// OnRobotHPZero instead.
void TPrPlayer::PrHP(int iHP)
{
    if (IsRobot())
    {
        const int iMax = m_Personal.m_iPCOnlyAttr[16].GetValue();
        if (iHP > iMax)
            iHP = iMax;
        // Called before the store, so attribute 8 still holds the old robot HP while the callback
        // runs.
        if (iHP == 0)
            OnRobotHPZero();
        PrPCOnlyAttr(8, iHP);
        SetHPPercent(iHP, iMax);
        return;
    }
    const int iMax = m_Personal.m_iMaxHP.GetValue();
    if (iHP > iMax)
        iHP = iMax;
    GScInteger& e = m_Personal.m_iHP;
    // The old value must be read before the assignment; the change event carries it in argu2, next
    // to the player's id and the new value. Comparing what the element holds afterwards means an
    // unchanged value sends no change event.
    const int iBefore = e.GetValue();
    e = iHP;
    SetHPPercent(iHP, iMax);
    if (e.GetValue() != iBefore)
    {
        GUtEvent ev(kEventHPChanged, 1, GUtEvent::ID_BROADCAST);
        ev.argu0 = (DWORD)GetOID();
        ev.argu1 = (DWORD)e.GetValue();
        ev.argu2 = (DWORD)iBefore;
        GUtEventSystem::Inst()->SendEvent(&ev);
    }
    // Tested apart from the change check, so setting 0 on a player already at 0 sends the death
    // event again. It follows the change event, and by then HP and share are both up to date.
    if (e.GetValue() == 0)
    {
        GUtEvent ev(kEventDead, 1, GUtEvent::ID_BROADCAST);
        ev.argu0 = (DWORD)GetOID();
        GUtEventSystem::Inst()->SendEvent(&ev);
    }
}

// Empties slots by writing zeros and blank names. The item number setters are called with bNotify
// 0, so they do not mark the stats stale slot by slot.
void TPrPlayer::ClearEquipment()
{
    for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
    {
        SetEquipID(i, 0);
        SetHumanEquipItemNo(i, 0, 0);
        SetEquipEnduring(i, 0);
        m_Personal.m_sEquipName[i] = GUtString("");
        SetEquipRefine(i, 0);
    }
    for (int i = 0; i < PR_EXTRA_EQUIP_NUM; ++i)
    {
        SetRobotExtraEquipID(i, 0);
        SetRobotExtraEquipItemNo(i, 0, 0, 0);
    }
    for (int i = 0; i < PR_ROBOT_EQUIP_NUM; ++i)
    {
        SetRobotEquipID(i, 0);
        SetRobotEquipItemNo(i, 0, 0);
        SetRobotEquipEnduring(i, 0);
        m_Personal.m_sRobotEquipName[i] = GUtString("");
        SetRobotEquipRefine(i, 0);
    }
    SetExtraSlotCount(0, 0);
    SetExtraSlotCount(1, 0);
}

// Checks a new part against the item already held in the partner slot. bHeldIsWeapon says which
// side is the weapon, because IsAmmoForWeapon expects the weapon part first. A held item without a
// table row gives kEquipNoSlot, a mismatch kEquipAmmo.
int TPrPlayer::_PairCode(int iHeldItemNo, int iPart, BOOL bHeldIsWeapon) const
{
    const TIsItemTableEntry* pHeld = GetTables()->GetItemRow(iHeldItemNo);
    if (!pHeld)
        return kEquipNoSlot;
    const bool bPairs =
        bHeldIsWeapon ? IsAmmoForWeapon(pHeld->m_iPart, iPart) : IsAmmoForWeapon(iPart, pHeld->m_iPart);
    return bPairs ? kEquipOK : kEquipAmmo;
}

// Returns the code of the first check that fails, so the order decides which reason the player is
// given. iSlotOut may be filled in even when the result is a refusal, and bExtraOut is not written
// for avatar items; use them after kEquipOK and initialise bExtraOut beforehand.
int TPrPlayer::CanEquipHumanItem(const TIsItemTableEntry* pRow, int& iSlotOut, int& bExtraOut) const
{
    if (IsDead())
        return kEquipDead;
    if (!pRow)
        return kEquipNoSlot;
    const int iPart = pRow->m_iPart;
    if (iPart >= 85 && iPart <= 171)
        return kEquipRobotPart;
    if (GetBasicAttr(0) < pRow->m_iUseLV)
        return kEquipLevel;
    if (GetFame() < pRow->m_iFame)
        return kEquipFame;
    // The item's sex column is one higher than the player's value, with 0 meaning no restriction:
    // a row with 1 suits a player whose GetSex() is 0.
    if (pRow->m_iSex != 0 && GetSex() + 1 != pRow->m_iSex)
        return kEquipSex;
    const int iJob = GetAttr(1);
    // The bounds are tested first because the job is used directly as an index into the row's
    // flags; a flag has to be exactly 1 to allow the item.
    if (iJob < 0 || iJob >= IS_USE_LIMIT_NUM || pRow->m_baUseLimit[iJob] != 1)
        return kEquipJob;

    const TPrPersonalAttrObj& p = m_Personal;
    if (pRow->IsAvatarItem())
    {
        if (!GetHumanFashionSlot(iPart, iSlotOut))
            return kEquipNoSlot;
        // Weapon-like parts in group 1 compete for fashion slots 7 and 8 together, so an item in
        // either blocks a new one. Other parts look at their own slot alone.
        if (IsPartGroup1(iPart) ? (p.m_iFashionID[7].GetValue() > 0 || p.m_iFashionID[8].GetValue() > 0)
                                : p.m_iFashionID[iSlotOut].GetValue() > 0)
            return kEquipFashionOccupied;
        return kEquipOK;
    }
    if (!GetHumanEquipSlot(iPart, iSlotOut, bExtraOut))
        return kEquipNoSlot;
    if (bExtraOut)
    {
        // Ammunition must fit the weapon in hand: with a part 61 weapon, part 81 goes on to the
        // occupancy check while part 82 returns kEquipAmmo. With no weapon in slot 6 the
        // ammunition may go in by itself, and the check happens when a weapon is added.
        if (iSlotOut == 0 && GetHumanEquipItemNo(6) > 0)
        {
            const int iCode = _PairCode(GetHumanEquipItemNo(6), iPart, TRUE);
            if (iCode != kEquipOK)
                return iCode;
        }
        return p.m_iExtraEquipID[iSlotOut].GetValue() > 0 ? kEquipOccupied : kEquipOK;
    }
    if (IsPartGroup1(iPart))
    {
        // Main slots 6 and 7 exclude each other for group 1 parts, so both must be free even
        // though the item takes just one.
        if (p.m_iEquipID[6].GetValue() > 0 || p.m_iEquipID[7].GetValue() > 0)
            return kEquipOccupied;
        // The reverse of the ammunition check above: a group 2 weapon must fit what already lies
        // in extra slot 0. Without this, the order of equipping would let a mismatched pair
        // through.
        if (IsPartGroup2(iPart) && GetExtraEquipItemNo(0) > 0)
            return _PairCode(GetExtraEquipItemNo(0), iPart, FALSE);
        return kEquipOK;
    }
    return p.m_iEquipID[iSlotOut].GetValue() > 0 ? kEquipOccupied : kEquipOK;
}

// Runs in the same manner as CanEquipHumanItem, with the robot level in attribute 11 and the form
// type in place of level and job. Fame is not tested. bExtraOut is again left alone for avatar
// items.
int TPrPlayer::CanEquipRobotItem(const TIsItemTableEntry* pRow, int& iSlotOut, int& bExtraOut) const
{
    if (!pRow)
        return kEquipNoSlot;
    if (IsDead())
        return kEquipDead;
    if (GetAttr(11) < pRow->m_iUseLV)
        return kEquipRobotLevel;
    if (pRow->m_iSex != 0 && GetSex() + 1 != pRow->m_iSex)
        return kEquipSex;
    // Form types count from 1 up to and including the number of table rows; 0 means no form and is
    // refused with kEquipJob.
    const int iForm = GetFormType();
    // A form type past the flag array counts as not allowed.
    if (iForm == 0 || iForm > GetTables()->GetRobotFormCount() || iForm >= IS_USE_LIMIT_NUM ||
        pRow->m_baUseLimit[iForm] != 1)
        return kEquipJob;

    const int iPart = pRow->m_iPart;
    const TPrPersonalAttrObj& p = m_Personal;
    if (pRow->IsAvatarItem())
    {
        if (!GetRobotFashionSlot(iPart, iSlotOut))
            return kEquipNoSlot;
        // For group 1 parts, robot fashion slots 7 and 8 block each other, as on the human side.
        if (IsPartGroup1(iPart)
                ? (p.m_iRobotFashionID[7].GetValue() > 0 || p.m_iRobotFashionID[8].GetValue() > 0)
                : p.m_iRobotFashionID[iSlotOut].GetValue() > 0)
            return kEquipRobotFashionOccupied;
        return kEquipOK;
    }
    if (!GetRobotEquipSlot(iPart, iSlotOut, bExtraOut))
        return kEquipNoSlot;
    if (bExtraOut)
    {
        // The robot weapon is in main slot 7, so that is the item the ammunition is compared with.
        if (iSlotOut == 0 && GetRobotEquipItemNo(7) > 0)
        {
            const int iCode = _PairCode(GetRobotEquipItemNo(7), iPart, TRUE);
            if (iCode != kEquipOK)
                return iCode;
        }
        return p.m_iRobotExtraEquipID[iSlotOut].GetValue() > 0 ? kEquipRobotOccupied : kEquipOK;
    }
    if (IsPartGroup1(iPart))
    {
        // Here the mutually exclusive pair is 7 and 8, one higher than the human pair 6 and 7.
        if (p.m_iRobotEquipID[7].GetValue() > 0 || p.m_iRobotEquipID[8].GetValue() > 0)
            return kEquipRobotOccupied;
        if (IsPartGroup2(iPart) && GetRobotExtraEquipItemNo(0) > 0)
            return _PairCode(GetRobotExtraEquipItemNo(0), iPart, FALSE);
        return kEquipOK;
    }
    return p.m_iRobotEquipID[iSlotOut].GetValue() > 0 ? kEquipRobotOccupied : kEquipOK;
}

// The order of the arguments matters: (61, 81) matches, (81, 61) does not. A weapon part missing
// from the table accepts no ammunition.
bool IsAmmoForWeapon(int iWeaponPart, int iAmmoPart)
{
    // The pairs do not follow a fixed offset: 62 takes 82, but 63 takes 84 and 64 takes 83, and
    // the robot rows cross over in the same way. Hence a table instead of arithmetic.
    static const int kPairs[][2] = {{61, 81},  {62, 82},  {63, 84},  {64, 83},
                                    {161, 87}, {162, 88}, {163, 86}, {164, 85}};
    for (const auto& pair : kPairs)
        if (pair[0] == iWeaponPart && pair[1] == iAmmoPart)
            return true;
    return false;
}

// Parts in category 4 use factor 4; any other category, including that of an unknown part number,
// uses 13.
int GetRepairCostFactor(int iPart)
{
    return GetPartCategory(iPart) == 4 ? 4 : 13;
}
