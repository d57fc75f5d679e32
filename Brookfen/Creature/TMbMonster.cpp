/*
 * Sets up the two field blocks of a monster and keeps values held in both of them in step. The
 * constructors give fields their ranges, indices and start values, and the appearance block also
 * registers its wire fields through AddElement. Sync events arrive at the appearance block, which
 * passes them to virtual hooks of the owning TMbMonster through a back pointer. MbHP and MbMP
 * derive a 0..31 share from the maxima, so a maximum has to be set before the current value.
 */
#include "Brookfen/Creature/TMbMonster.h"

#include "KLib/Utility/GUtLog.h"

#include <cmath>
#include <cstdint>

const TMbAttrRange g_MonsterAttrRange[MB_MONSTER_ATTR_NUM] = {
    {0, 7}, {0, 1}, {0, 2047}, {0, 2047}, {0, 2047}, {0, 2047}, {0, 0}, {0, 0},
    {0, 0}, {0, 0}, {0, 0},    {0, 0},    {0, 0},    {0, 0},    {0, 0}, {0, 0},
};

// Row 3 (30..300) has to equal the range of m_iAttackInterval: SetFightAttribute writes one value
// to both fields, and differing ranges would clamp it to two different numbers.
const TMbAttrRange g_MonsterFightAttrRange[MB_MONSTER_FIGHT_ATTR_NUM] = {
    {0, 1000}, {0, 8000}, {-255, 1000}, {30, 300}, {0, 8000}, {0, 8000},
    {0, 8000}, {0, 8000}, {0, 8000},    {0, 5},    {0, 7},    {1, 3},
};

void MbSetChecked(GScInteger& rField, int iValue, const char* pName)
{
    if (iValue < rField.MinValue() || iValue > rField.MaxValue())
    {
        debug_out.DisplayMsg(1, "Error", "monster data: %s %d outside %d..%d, clamped\n", pName, iValue,
                             rField.MinValue(), rField.MaxValue());
        // The value is known to be outside here, so failing the lower test means it was too high:
        // 70000 for 0..65535 becomes 65535.
        iValue = iValue < rField.MinValue() ? rField.MinValue() : rField.MaxValue();
    }
    rField = iValue;
}

void MbSetChecked(GScFloat& rField, float fValue, const char* pName)
{
    if (std::isnan(fValue) || fValue < rField.MinValue() || fValue > rField.MaxValue())
    {
        debug_out.DisplayMsg(1, "Error", "monster data: %s %f outside %f..%f, clamped\n", pName,
                             (double)fValue, (double)rField.MinValue(), (double)rField.MaxValue());
        // NaN fails every ordered comparison, so the negated >= catches it along with low values
        // and it becomes the minimum; a plain < would send it to the maximum.
        fValue = !(fValue >= rField.MinValue()) ? rField.MinValue() : rField.MaxValue();
    }
    rField = fValue;
}

namespace
{
enum
{
    // Without this bit a field is set up unclamped, and its setter in TMbMonster, where it has
    // one, goes through MbSetChecked to bring the value into range first.
    kClamp = 1,
    kInterval4 = 2,
};

void Int(GScInteger& e, int iIndex, int iMin, int iMax, int iFlags = 0, int iInitial = 0)
{
    e = iInitial;
    e.SetClamp((iFlags & kClamp) ? TRUE : FALSE);
    e.SetRange(iMin, iMax, (iFlags & kClamp) ? TRUE : FALSE);
    e.SetIndex(iIndex);
    if (iFlags & kInterval4)
        e.SetUpdatePeriod(4);
}

void Float(GScFloat& e, int iIndex, float fMin, float fMax, int iFlags = 0, float fInitial = 0.0f,
           int iGroup = -1)
{
    e = fInitial;
    e.SetClamp((iFlags & kClamp) ? TRUE : FALSE);
    e.SetRange(fMin, fMax, (iFlags & kClamp) ? TRUE : FALSE);
    e.SetIndex(iIndex);
    if (iGroup >= 0)
        e.SetGroup((WORD)iGroup);
    if (iFlags & kInterval4)
        e.SetUpdatePeriod(4);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// TMbMobAppearanceAttrObj

TMbMobAppearanceAttrObj::TMbMobAppearanceAttrObj()
    : m_sName("", MB_MONSTER_NAME_LENGTH), m_sModelName("", MB_MONSTER_NAME_LENGTH)
{
    Int(m_iOID, 0, 0, 0x1FFFFFF);
    Int(m_iTypeID, 1, 0, 0xFFFF);
    Int(m_iValue2, 2, 0, 2047);
    m_iFaction.SetIndex(3);
    Int(m_iBoundSizeID, 4, 0, 2);
    // The range 0..31 is both the wire width (five bits) and the scale SetHPPercent reads back
    // through MaxValue, so widening it changes the protocol and the percent together.
    Int(m_iHPPercent, 11, 0, 31, kClamp);
    Int(m_iEPPercent, 12, 0, 31, kClamp);
    Int(m_iTarget, 22, 0, 0x1FFFFFF);
    Int(m_iSkillInUse, 13, 0, 0xFFFF);
    Int(m_iDurativeSkill, 14, 0, 0xFFFF);
    Int(m_iVisible, 15, 0, 1, 0, 1);
    Float(m_fMoveSpeed, 16, 0.0f, 20.0f, kClamp, 3.0f);
    Int(m_iAttackInterval, 17, 30, 300, kClamp, 200);
    Int(m_iAttr11Value, 18, 0, 15);
    Int(m_iAttr12Value, 19, 0, 500, kClamp, 50);
    Int(m_iInfluenceSFX, 20, 0, 0xFFFF);
    Int(m_iValue38, 38, 0, 0xFFFF);
    Int(m_iDirection, 6, 0, 15, kInterval4);
    Float(m_fPos[0], 0, -9000.0f, 9000.0f, kInterval4, 0.0f, kPosGroup);
    Float(m_fPos[1], 0, -9000.0f, 9000.0f, kInterval4, 0.0f, kPosGroup);
    Float(m_fPos[2], 0, -2500.0f, 2500.0f, kInterval4, 0.0f, kPosGroup);
    Int(m_iValue35, 35, 0, 3000);
    Int(m_iFlag36, 36, 0, 1);

    // The element index is no position on the wire: m_iTarget has index 22 but goes eighth. The
    // array size is fixed at kElementCount, so a dropped entry would hand AddElement a null
    // pointer, and an extra one fails to compile.
    GScElement* aWire[kElementCount] = {
        &m_iOID,          &m_iTypeID,    &m_iValue2,         &m_iFaction,     &m_iBoundSizeID,
        &m_iHPPercent,    &m_iEPPercent, &m_iTarget,         &m_iSkillInUse,  &m_iDurativeSkill,
        &m_iVisible,      &m_fMoveSpeed, &m_iAttackInterval, &m_iAttr11Value, &m_iAttr12Value,
        &m_iInfluenceSFX, &m_iValue38,   &m_iDirection,      &m_fPos[0],      &m_fPos[1],
        &m_fPos[2],       &m_iValue35,   &m_iFlag36,
    };
    for (GScElement* p : aWire)
        AddElement(p);

    // From here on fields get an index but no AddElement, which keeps them off the wire. The ninth
    // appearance value ends at index 35, shared with m_iValue35, so an index alone does not
    // identify a field.
    m_sName.SetIndex(23);
    m_sModelName.SetIndex(24);
    Int(m_iValue25, 25, 0, 3);
    Int(m_iRobot, 26, 0, 1);
    for (int i = 0; i < MB_MONSTER_APPEARANCE_VALUE_NUM; ++i)
        Int(m_iAppearanceValue[i], 27 + i, 0, 0xFFFF);
    Int(m_iValue21, 21, 0, 0xFFFFF, kClamp);
}

TMbMobAppearanceAttrObj::~TMbMobAppearanceAttrObj() = default;

void TMbMobAppearanceAttrObj::OnFirstTimeReceiveCompleteData()
{
    // The back pointer is null until SetMonster runs; events before that are dropped.
    if (m_pMonster)
        m_pMonster->OnReceiveCompleteData();
}

void TMbMobAppearanceAttrObj::OnGroupChanged(int iGroup)
{
    if (m_pMonster)
        m_pMonster->OnAppearanceAttrGroupChanged(iGroup);
}

void TMbMobAppearanceAttrObj::OnChanged(int, GScElement* pElement)
{
    if (m_pMonster && pElement)
        m_pMonster->OnAppearanceAttrChanged(this, pElement);
}

void TMbMobAppearanceAttrObj::OnActiveUpdate(BOOL bActive)
{
    if (m_pMonster)
        m_pMonster->OnActiveUpdate(bActive);
}

int TMbMobAppearanceAttrObj::CanUpdateChanged(GScSyncStub* pStub)
{
    // The monster's default answer ends in BaseCanUpdateChanged and not in this override, since
    // calling back here would recurse without end.
    return m_pMonster ? m_pMonster->CanUpdateAppearanceChanged(pStub) : BaseCanUpdateChanged(pStub);
}

// ---------------------------------------------------------------------------------------------------------
// TMbMonsterAttrObj

TMbMonsterAttrObj::TMbMonsterAttrObj()
    : m_sText63("", 16), m_sText73{{"", 16}, {"", 16}, {"", 16}, {"", 16},
                                   {"", 16}, {"", 16}, {"", 16}, {"", 16}},
      m_sText72("", 16), m_sText73b{{"", 16}, {"", 16}, {"", 16}, {"", 16},
                                    {"", 16}, {"", 16}, {"", 16}, {"", 16}}
{
    Int(m_iMaxHP, 0, 0, 0xFFFFFF, kClamp);
    Int(m_iMaxMP, 1, 0, 0xFFFFFF, kClamp);
    Int(m_iValue2[0], 2, -127, 128, kClamp);
    Int(m_iValue2[1], 3, -127, 128, kClamp);
    Int(m_iLevel, -1, 0, 255, kClamp);
    Int(m_iValue26, -1, 0, 255, kClamp);
    // The start value 31 sets bits 0..4, so MoveForward is allowed until the flags are changed.
    Int(m_iAbilityFlags, 4, 0, 255, kClamp, 31);
    for (int i = 0; i < MB_MONSTER_ATTR_NUM; ++i)
        Int(m_iAttr[i], 5 + i, g_MonsterAttrRange[i].iMin, g_MonsterAttrRange[i].iMax, kClamp);
    for (int i = 0; i < MB_MONSTER_FIGHT_ATTR_NUM; ++i)
    {
        Int(m_iFightAttr[i], 28 + i, g_MonsterFightAttrRange[i].iMin, g_MonsterFightAttrRange[i].iMax,
            kClamp);
        Int(m_iFightAttr2[i], -1, g_MonsterFightAttrRange[i].iMin, g_MonsterFightAttrRange[i].iMax, kClamp);
    }
    for (int i = 0; i < 3; ++i)
        Int(m_iValue60[i], 60 + i, 0, 0xFFFF, kClamp);
    for (auto& t : m_iTriple)
    {
        Int(t[0], -1, 0, 0xFFFF, kClamp);
        Int(t[1], -1, 0, 0xFFFFF, kClamp);
        Int(t[2], -1, 0, 0xFFFF, kClamp);
    }
    m_sText63.SetIndex(63);
    m_sText72.SetIndex(72);
    for (int i = 0; i < 8; ++i)
    {
        m_sText73[i].SetIndex(73 + i);
        m_sText73b[i].SetIndex(73 + i);
    }
    for (int i = 0; i < 12; ++i)
    {
        m_iValue81[i].SetIndex(81 + i);
        m_iValue81[i].SetClamp(TRUE);
        m_fValue93[i].SetIndex(93 + i);
        m_iValue105[i].SetIndex(105 + i);
        m_iValue105[i].SetClamp(TRUE);
        m_fValue117[i].SetIndex(117 + i);
    }
}

TMbMonsterAttrObj::~TMbMonsterAttrObj() = default;

// ---------------------------------------------------------------------------------------------------------
// TMbMonster

TMbMonster::TMbMonster(int iOID)
{
    // Both blocks need their owner before events can reach it. An id of 0 is not written and
    // leaves the start value 0.
    m_Appearance.SetMonster(this);
    m_Attr.SetMonster(this);
    if (iOID)
        SetOID(iOID);
}

TMbMonster::~TMbMonster() = default;

void TMbMonster::SetSpeedRatio(float fRatio)
{
    // Source speed 5 plus modifier 1 at ratio 1.5 gives 9. At ratio 4 the product 24 is clamped to
    // 20, while the ratio is still kept as 4.
    MbSetChecked(m_Appearance.m_fMoveSpeed, (m_Attr.m_fSourceSpeed + m_Appearance.m_fSpeedModifier) * fRatio,
                 "move speed");
    m_Appearance.m_fSpeedRatio = fRatio;
}

int TMbMonster::GetHPPercent()
{
    return m_Appearance.m_iHPPercent.GetValue();
}

int TMbMonster::HasTarget()
{
    return m_Appearance.m_iTarget.GetValue() != 0 ? 1 : 0;
}

int TMbMonster::CanUpdateAppearanceChanged(GScSyncStub* pStub)
{
    return m_Appearance.BaseCanUpdateChanged(pStub);
}

void TMbMonster::MbHP(int iHP)
{
    if (iHP < 0)
    {
        debug_out.DisplayMsg(1, "Logical Error", "%s", "TMbMonster::MbHP(), Set HP < 0 !!!.\n");
        iHP = 0;
    }
    m_Appearance.m_iHP = iHP;
    // The percent uses the maximum as it stands now. SetMaxHP does not recompute it, so a later
    // change of the maximum shows only at the next MbHP or SetHPPercent.
    SetHPPercent(iHP, GetMaxHP());
}

void TMbMonster::MbMP(int iMP)
{
    if (iMP < 0)
    {
        debug_out.DisplayMsg(1, "Logical Error", "%s", "TMbMonster::MbMP(), Set MP < 0 !!!.\n");
        iMP = 0;
    }
    m_Appearance.m_iMP = iMP;
    SetEPPercent(iMP, GetMaxMP());
}

void TMbMonster::SetHPPercent(int iHP, int iMax)
{
    GScInteger& e = m_Appearance.m_iHPPercent;
    const int iSpan = e.MaxValue() - e.MinValue();
    int64_t llValue = 0;
    // No division by an empty maximum: a living monster shows full.
    if (iMax <= 0)
        llValue = iHP <= 0 ? 0 : iSpan;
    else
    {
        // With a span of 31, 500 of 1000 gives 15500 / 1000 = 15. The product is 64-bit because
        // iHP has no upper bound here: in 32 bits it would overflow above about 69 million.
        llValue = (int64_t)iHP * iSpan / iMax;
        // 1 of 1000 rounds down to 0, which would look dead, so it is lifted to 1.
        if (llValue == 0 && iHP > 0)
            llValue = 1;
        if (iHP < 0)
            llValue = 0;
    }
    // Rounding down hides a small excess: 1010 of 1000 still gives 31, while 1033 gives 32 and is
    // logged.
    if (llValue > iSpan)
    {
        debug_out.DisplayMsg(1, "Error", "TMbMonster::SetHPPercent(), HP > MaxHP, Player OID = %d\n",
                             GetOID());
        llValue = iSpan;
    }
    e = (int)llValue;
}

// Works like SetHPPercent but without the lift to 1, so 1 of 1000 shows 0. A negative iMP is
// brought to 0 only at the final assignment.
void TMbMonster::SetEPPercent(int iMP, int iMax)
{
    GScInteger& e = m_Appearance.m_iEPPercent;
    const int iSpan = e.MaxValue() - e.MinValue();
    int64_t llValue = 0;
    if (iMax <= 0)
        llValue = iMP <= 0 ? 0 : iSpan;
    else
        llValue = (int64_t)iMP * iSpan / iMax;
    if (llValue > iSpan)
    {
        debug_out.DisplayMsg(1, "Error", "TMbMonster::SetEPPercent(), EP > MaxEP, Player OID = %d\n",
                             GetOID());
        llValue = iSpan;
    }
    e = llValue < 0 ? 0 : (int)llValue;
}

void TMbMonster::CopyAppearanceToAttributes()
{
    m_Attr.m_iFightAttr[3] = m_Appearance.m_iAttackInterval.GetValue();
    m_Attr.m_iAttr[11] = m_Appearance.m_iAttr11Value.GetValue();
    m_Attr.m_iAttr[12] = m_Appearance.m_iAttr12Value.GetValue();
}

int TMbMonster::GetFightAttribute(int k) const
{
    return k >= 0 && k < MB_MONSTER_FIGHT_ATTR_NUM ? m_Attr.m_iFightAttr[k].GetValue() : 0;
}

int TMbMonster::GetAttribute(int k) const
{
    return k >= 0 && k < MB_MONSTER_ATTR_NUM ? m_Attr.m_iAttr[k].GetValue() : 0;
}

int TMbMonster::GetAppearanceValue(int i) const
{
    return i >= 0 && i < MB_MONSTER_APPEARANCE_VALUE_NUM ? m_Appearance.m_iAppearanceValue[i].GetValue() : 0;
}

void TMbMonster::SetAppearanceValue(int i, int iValue)
{
    if (i >= 0 && i < MB_MONSTER_APPEARANCE_VALUE_NUM)
        MbSetChecked(m_Appearance.m_iAppearanceValue[i], iValue, "appearance value");
}

void TMbMonster::SetAttribute(int iEntry, int iValue)
{
    if (iEntry < 0 || iEntry >= MB_MONSTER_ATTR_NUM)
        return;
    // Entries past 5 hold 0..0 and clamp whatever arrives.
    m_Attr.m_iAttr[iEntry] = iValue;
    // The appearance copies get iValue itself, not what the clamped entry kept: 12 for entry 11 is
    // stored as 12 in the 0..15 field.
    if (iEntry == 11)
        MbSetChecked(m_Appearance.m_iAttr11Value, iValue, "attribute 11");
    else if (iEntry == 12)
        MbSetChecked(m_Appearance.m_iAttr12Value, iValue, "attribute 12");
}

void TMbMonster::SetFightAttribute(int iEntry, int iValue)
{
    if (iEntry < 0 || iEntry >= MB_MONSTER_FIGHT_ATTR_NUM)
        return;
    MbSetChecked(m_Attr.m_iFightAttr[iEntry], iValue, "fighting attribute");
    // An interval of 20 becomes 30 in both fields and is logged twice, once under each name.
    if (iEntry == 3)
        MbSetChecked(m_Appearance.m_iAttackInterval, iValue, "attack interval");
}
