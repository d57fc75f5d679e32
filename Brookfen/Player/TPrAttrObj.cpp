/*
 * Lays out a player's synchronised attributes in two objects, one for the appearance and one for
 * the personal values, and passes their sync events on to that player. Each constructor runs its
 * elements through an ElementAdder, which configures them and adds them to the object unless they
 * are marked kLocal, so the order of the calls is the order of the elements. The range tables at
 * the top feed these calls. Both objects start with a null m_pPlayer; until it is set, events are
 * dropped and CanUpdateChanged gives the base class's answer.
 */
#include "Brookfen/Player/TPrAttrObj.h"

#include "Brookfen/Player/TPrPlayer.h"

#include <climits>

// Indexed by attribute number, two rows to a line, so the entry {1, 255, 8} is number 11. The
// personal constructor reads only iMin and iMax. An entry left out at the end would become {0, 0,
// 0} and, with clamping on, hold its attribute at 0.
const TPrAttrRange g_PCOnlyAttrRange[PR_PCONLY_ATTR_NUM] = {
    {0, 7, 3},           {0, 255, 8},
    {0, 1999999999, 32}, {0, 8191, 13},
    {0, 9999999, 20},    {0, 15, 4},
    {0, 65535, 17},      {0, 999999999, 30},
    {0, 32767, 15},      {0, 32767, 15},
    {0, 10080, 14},      {1, 255, 8},
    {0, 1999999999, 32}, {0, 99999999, 27},
    {0, 9999, 14},       {0, 9999, 14},
    {0, 32767, 15},      {0, 32767, 15},
    {-128, 127, 8},      {-128, 127, 8},
    {0, 255, 8},         {0, 65535, 16},
    {0, 9999, 14},       {0, 65536, 16},
    {0, 65536, 16},      {INT_MIN, INT_MAX, 32},
    {0, 2, 2},           {0, 255, 8},
    {0, 50, 8},          {0, 2, 2},
    {0, 5, 5},           {0, 1, 2},
};

// Entry 3 is used twice: for m_iFightAttr[3] in the personal object and for m_iFightAttr3 in the
// appearance object. Changing it moves both ranges.
const TPrAttrRange g_FightAttrRange[PR_FIGHT_ATTR_NUM] = {
    {0, 1000, 9},   {0, 13500, 11}, {0, 1000, 9},   {0, 511, 9}, {0, 13500, 11}, {0, 13500, 11},
    {0, 13500, 11}, {0, 13500, 11}, {0, 13500, 11}, {0, 7, 3},   {0, 7, 3},      {1, 3, 2},
};

const TPrAttrRange g_FightBoundRange[PR_FIGHT_BOUND_NUM] = {
    {0, 9000, 0},
    {0, 1000, 0},
    {0, 1000, 0},
    {0, 9000, 0},
};

namespace
{
// Bits that are combined with |. kClamp governs later assignments and kRangeClamp the moment the
// range is set, so an element that needs both has to name both.
enum
{
    kClamp = 1,      // an assignment outside the range stores the nearer bound
    kRangeClamp = 2, // the range is set with clamping, which also moves the current value into it
    kInterval4 = 4,
    kLocal = 8, // configured but never added: never sent or received
};

// Tells _Common to leave the element's group as the framework made it. It is not 0, so that group
// 0 could still be asked for.
const int kNoGroup = -1;

// Configures elements and adds them to the object in call order.
class ElementAdder
{
  public:
    // Holds a reference to the object under construction, so an adder must not outlive it. The
    // constructors below use one as a local variable.
    explicit ElementAdder(GScSyncObj& obj) : m_Obj(obj) {}

    // With kRangeClamp iInitial is ignored, because setting the range then settles the value.
    // Without it the caller must pass an iInitial that lies inside the range, as m_iRobotFormType
    // does with 1 for its range of 1 to 100.
    void Int(GScInteger& e, int iID, int iMin, int iMax, int iFlags = 0, int iInitial = 0,
             int iGroup = kNoGroup)
    {
        // The initial value goes in before the range, so that a range without 0 never sees 0.
        if (!(iFlags & kRangeClamp))
            e = iInitial;
        e.SetRange(iMin, iMax, (iFlags & kRangeClamp) ? TRUE : FALSE);
        _Common(e, iID, iFlags, iGroup);
    }
    // The framework's default range.
    void FullInt(GScInteger& e, int iID, int iFlags = 0, int iGroup = kNoGroup)
    {
        _Common(e, iID, iFlags, iGroup);
    }
    // There is no initial value to pass here. A range without 0 therefore needs kRangeClamp, as
    // m_fAttackRate has it.
    void Float(GScFloat& e, int iID, float fMin, float fMax, int iFlags = 0, int iGroup = kNoGroup)
    {
        e.SetRange(fMin, fMax, (iFlags & kRangeClamp) ? TRUE : FALSE);
        _Common(e, iID, iFlags, iGroup);
    }
    void Text(GScString& e, int iID, int iFlags = 0, int iGroup = kNoGroup)
    {
        _Common(e, iID, iFlags, iGroup);
    }

  private:
    // Does what the element kinds have in common. Index, group, clamping and period are all set
    // before AddElement, so the object receives a finished element.
    void _Common(GScElement& e, int iID, int iFlags, int iGroup)
    {
        e.SetIndex(iID);
        if (iGroup != kNoGroup)
            e.SetGroup((WORD)iGroup);
        e.SetClamp((iFlags & kClamp) ? TRUE : FALSE);
        if (iFlags & kInterval4)
            e.SetUpdatePeriod(4);
        // The object is given the element's address, so the element has to live as long as the
        // object does; here they are members of the same object. A call inserted among the others
        // shifts the position of those added after it.
        if (!(iFlags & kLocal))
            m_Obj.AddElement(&e);
    }

    GScSyncObj& m_Obj;
};
} // namespace

// ---------------------------------------------------------------------------------------------------------
// TPrAppearanceAttrObj

TPrAppearanceAttrObj::TPrAppearanceAttrObj() : m_pPlayer(nullptr)
{
    ElementAdder a(*this);
    a.Int(m_iPlayerOID, 1, 0, 33554431);
    a.Text(m_sCharName, 2);
    a.Text(m_sAppText3, 3);
    a.Int(m_iSexType, 4, 0, 1, kClamp);
    a.Int(m_iSpaceId, 6, 0, 255, kInterval4);
    // The three coordinates carry index 0 and are tied together by kPosGroup. The first two span
    // 9000 to either side, the third only 3000.
    a.Float(m_fPos[0], 0, -9000.0f, 9000.0f, kInterval4, kPosGroup);
    a.Float(m_fPos[1], 0, -9000.0f, 9000.0f, kInterval4, kPosGroup);
    a.Float(m_fPos[2], 0, -3000.0f, 3000.0f, kInterval4, kPosGroup);
    a.Int(m_iAppValue58, 58, 0, 86400, kClamp);
    a.Int(m_iAppValue59, 59, -4, 86400, kClamp);
    a.Int(m_bMaInvincible, 60, 0, 1, kClamp);
    a.Int(m_iRobot, 7, 0, 1);
    a.Int(m_iFashionMode, 8, 0, 1);
    a.Int(m_iHair, 9, 0, 127, kClamp);
    a.Int(m_iFace, 10, 0, 19, kClamp);
    // Item number and refinement of one slot share a group: slot 2 uses group 5. The robot slots
    // begin at group 11, so more than eight human slots would run into them, and more than nine
    // robot slots would reach group 20 used below.
    for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
    {
        a.Int(m_iEquipItemNo[i], 0, 0, 65535, 0, 0, 3 + i);
        a.Int(m_iEquipRefine[i], 0, 0, 20, 0, 0, 3 + i);
    }
    for (int i = 0; i < PR_ROBOT_EQUIP_NUM; ++i)
    {
        a.Int(m_iRobotEquipItemNo[i], 0, 0, 65535, 0, 0, 11 + i);
        a.Int(m_iRobotEquipRefine[i], 0, 0, 20, 0, 0, 11 + i);
    }
    // Here a slot's two elements share an index instead of a group: slot 2 uses 13 for both. The
    // robot set begins at 20 and m_iAppValue29 sits at 29, which leaves nine indices for each set.
    for (int i = 0; i < PR_FASHION_NUM; ++i)
    {
        a.Int(m_iFashionItemNo[i], 11 + i, 0, 65535);
        a.Int(m_iFashionRefine[i], 11 + i, 0, 20);
    }
    for (int i = 0; i < PR_FASHION_NUM; ++i)
    {
        a.Int(m_iRobotFashionItemNo[i], 20 + i, 0, 65535);
        a.Int(m_iRobotFashionRefine[i], 20 + i, 0, 20);
    }
    a.Int(m_iAppValue29, 29, 0, 20, kInterval4);
    a.Int(m_iPose, 30, 0, 255);
    a.Float(m_fMoveSpeed, 32, 0.0f, 6.0f);
    // These four run from 0 to 31 and not to 100, so their values must not be read as plain per
    // cent.
    a.Int(m_iHPPercent, 33, 0, 31);
    a.Int(m_iMPPercent, 34, 0, 31);
    a.Int(m_iRobotHPPercent, 35, 0, 31);
    a.Int(m_iRobotMPPercent, 36, 0, 31);
    a.Int(m_iUsingSkill, 37, 0, 65535);
    a.Int(m_iDurativeSkill, 38, 0, 65535);
    a.Int(m_iInDurativeSkill, 39, 0, 65535);
    // The number and name of the player's group travel together in sync group 20, as the shop's
    // name and number do in sync group 2 below.
    a.Int(m_iGroup, 0, 0, 65535, 0, 0, 20);
    a.Text(m_sGroupName, 0, 0, 20);
    a.Text(m_sAppText21, 0, 0, 21);
    a.FullInt(m_iMirrorAttr6, 0, 0, 22);
    a.Text(m_sShopName, 0, 0, 2);
    a.FullInt(m_iShop, 0, 0, 2);
    a.Text(m_sMessage, 42);
    // Starts at 1, so a player counts as visible until another value arrives.
    a.Int(m_iVisible, 43, 0, 1, kClamp, 1);
    a.Int(m_iEffectLook, 55, 0, 6, kClamp);
    a.Int(m_iBValue, 56, 0, 5, kClamp);
    a.Float(m_fDrainRatio, 57, 0.0f, 1.0f, kClamp);
    a.Int(m_iHouseManager, 44, 0, 2);
    // The start value -1 keeps "nothing set" apart from a real id of 0. m_iLimitOver starts at -1
    // in the same way.
    a.Int(m_iCurrentBuildAreaId, 45, -1, 65535, 0, -1);
    a.Int(m_iAppValue46, 46, 0, 65535);
    a.Int(m_iAppValue66, 66, 0, 65535);
    a.Int(m_iAppValue48, 48, 0, 65535);
    a.Int(m_iAppValue67, 67, 0, 65535);
    a.Int(m_iAppValue50, 50, 0, 65535);
    // kRangeClamp without kClamp: the present value is moved into the range once, while later
    // assignments are not clamped.
    a.Int(m_iFightAttr3, 52, g_FightAttrRange[3].iMin, g_FightAttrRange[3].iMax, kRangeClamp);
    a.Int(m_iAppValue53, 53, 0, 1);
    a.Int(m_iFameRank, 54, 0, 14, kClamp);
    a.Int(m_iLimitOverValue, 64, 0, 10000);
    a.Int(m_iLimitOver, 65, -1, 1, 0, -1);
    a.Int(m_iRobotFormType, 63, 1, 100, 0, 1);
    a.Int(m_iExtraSkill, 68, 0, 20000);
    a.Int(m_iAppValue69, 69, 0, INT_MAX);
    a.FullInt(m_iAppValue0, 0);

    // The last five elements are configured but not added, so they take no position among the
    // synchronised ones.
    a.Int(m_iAppValue47, 47, 0, 1048575, kLocal);
    a.Int(m_iAppValue49, 49, 0, 1048575, kLocal);
    a.Int(m_iAppValue51, 51, 0, 1048575, kLocal);
    a.FullInt(m_iLocalValue, 0, kLocal);
    a.Text(m_sModelName, 0, kLocal);
}

TPrAppearanceAttrObj::~TPrAppearanceAttrObj() = default;

void TPrAppearanceAttrObj::OnFirstTimeReceiveCompleteData()
{
    if (!m_pPlayer)
        return;
    // The flag is set before the call, so that OnAppearanceComplete and whatever it calls already
    // find the appearance marked complete.
    m_pPlayer->m_bAppearanceComplete = 1;
    m_pPlayer->OnAppearanceComplete();
}

void TPrAppearanceAttrObj::OnGroupChanged(int iGroup)
{
    if (m_pPlayer)
        m_pPlayer->OnAppearanceGroupChanged(iGroup);
}

void TPrAppearanceAttrObj::OnChanged(int iPosition, GScElement* pElement)
{
    if (m_pPlayer)
        m_pPlayer->OnAppearanceElementChanged(iPosition, pElement);
}

void TPrAppearanceAttrObj::OnSwitchSyncModeDone()
{
    if (m_pPlayer)
        m_pPlayer->OnAppearanceConnected();
}

void TPrAppearanceAttrObj::OnConnectFail()
{
    if (m_pPlayer)
        m_pPlayer->OnAppearanceConnectFail();
}

void TPrAppearanceAttrObj::OnDisconnected(int iID)
{
    // Both attribute objects report a disconnect to the same OnSyncState, so the player receives
    // only the id and not which object it came from.
    if (m_pPlayer)
        m_pPlayer->OnSyncState(iID);
}

void TPrAppearanceAttrObj::OnActiveUpdate(BOOL bActive)
{
    if (m_pPlayer)
        m_pPlayer->OnAppearanceActiveUpdate(bActive);
}

int TPrAppearanceAttrObj::CanUpdateChanged(GScSyncStub* pStub)
{
    return m_pPlayer ? m_pPlayer->CanAppearanceUpdateChanged(pStub) : BaseCanUpdateChanged(pStub);
}

// ---------------------------------------------------------------------------------------------------------
// TPrPersonalAttrObj

TPrPersonalAttrObj::TPrPersonalAttrObj() : m_pPlayer(nullptr)
{
    ElementAdder a(*this);
    a.Int(m_iStateFlags, 11, 0, 255, kClamp);
    a.Int(m_iHP, 5, 0, 32767, kClamp);
    a.Int(m_iMP, 6, 0, 32767, kClamp);
    a.Int(m_iMaxHP, 7, 0, 32767, kClamp);
    a.Int(m_iMaxMP, 8, 0, 32767, kClamp);
    a.Int(m_iHPRecover, 9, -127, 128, kClamp);
    a.Int(m_iMPRecover, 10, -127, 128, kClamp);
    for (int i = 0; i < PR_PCONLY_ATTR_NUM; ++i)
    {
        // 16 to 19 belong to the robot form and stay on this side.
        const int iLocal = (i >= 16 && i <= 19) ? kLocal : 0;
        // Attribute 11 gets index 23 and a range that starts at 1, so a start value of 0 is raised
        // to 1. Attributes 16 to 19 keep their indices 28 to 31 although they are not added, and
        // the later ones do not move up.
        a.Int(m_iPCOnlyAttr[i], 12 + i, g_PCOnlyAttrRange[i].iMin, g_PCOnlyAttrRange[i].iMax,
              kClamp | kRangeClamp | iLocal);
    }
    // Both sets start at 1 because the clamping range has no 0. The basic values begin at index 44
    // and the effect values at 51, which leaves room for seven.
    for (int i = 0; i < PR_BASIC_ATTR_NUM; ++i)
    {
        a.Int(m_iBasicAttr[i], 44 + i, 1, 511, kClamp | kRangeClamp);
        a.Int(m_iEffectBAttr[i], 51 + i, 1, 511, kClamp | kRangeClamp);
    }
    for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
    {
        // The human ids begin at 83 and the robot ids at 91, so this field has room for eight
        // human slots.
        a.Int(m_iEquipID[i], 83 + i, 0, INT_MAX, kClamp);
        a.Int(m_iEquipEnduring[i], 100 + i, 0, 65535, kClamp);
        a.Int(m_iEquipRand1[i], 134 + i, 0, 65535, kClamp);
        a.Int(m_iEquipRand2[i], 151 + i, 0, 65535, kClamp);
        a.Int(m_iEquipExpire[i], 660 + i, 0, INT_MAX, kClamp);
        a.Text(m_sEquipName[i], 117 + i);
    }
    for (int i = 0; i < PR_ROBOT_EQUIP_NUM; ++i)
    {
        a.Int(m_iRobotEquipID[i], 91 + i, 0, INT_MAX, kClamp);
        a.Int(m_iRobotEquipEnduring[i], 108 + i, 0, 65535, kClamp);
        a.Int(m_iRobotEquipRand1[i], 142 + i, 0, 65535, kClamp);
        a.Int(m_iRobotEquipRand2[i], 159 + i, 0, 65535, kClamp);
        a.Int(m_iRobotEquipExpire[i], 681 + i, 0, INT_MAX, kClamp);
        a.Text(m_sRobotEquipName[i], 125 + i);
    }
    for (int i = 0; i < PR_FASHION_NUM; ++i)
    {
        a.Int(m_iFashionID[i], 100 + i, 0, INT_MAX);
        a.Int(m_iFashionExpire[i], 672 + i, 0, INT_MAX, kClamp);
    }
    for (int i = 0; i < PR_FASHION_NUM; ++i)
    {
        a.Int(m_iRobotFashionID[i], 109 + i, 0, INT_MAX);
        a.Int(m_iRobotFashionExpire[i], 694 + i, 0, INT_MAX, kClamp);
    }
    for (int i = 0; i < PR_EXTRA_EQUIP_NUM; ++i)
    {
        a.Int(m_iExtraEquipID[i], 703 + i, 0, INT_MAX, kRangeClamp);
        a.Int(m_iExtraEquipExpire[i], 668 + i, 0, INT_MAX, kClamp);
    }
    for (int i = 0; i < PR_EXTRA_EQUIP_NUM; ++i)
    {
        a.Int(m_iRobotExtraEquipID[i], 707 + i, 0, INT_MAX, kRangeClamp);
        a.Int(m_iRobotExtraEquipExpire[i], 690 + i, 0, INT_MAX, kClamp);
    }
    for (int i = 0; i < PR_EXTRA_EQUIP_NUM; ++i)
        a.Int(m_iExtraEquipItemNo[i], 711 + i, 0, 65535, kRangeClamp);
    for (int i = 0; i < PR_EXTRA_EQUIP_NUM; ++i)
        a.Int(m_iRobotExtraEquipItemNo[i], 715 + i, 0, 65535, kRangeClamp);
    // The two counts take indices 970 and 971, directly before m_iPerValue972.
    for (int f = 0; f < 2; ++f)
        a.Int(m_iExtraSlotCount[f], 970 + f, 0, 2047, kClamp);
    a.Int(m_iPerValue972, 972, 0, 33554431);
    // Skill slot 5 has its id at 724 and its level at 764. The blocks begin at 719, 759 and, for
    // the quest flags, 799, so there is room for forty slots.
    for (int i = 0; i < PR_SKILL_NUM; ++i)
    {
        a.Int(m_iSkill[i], 719 + i, 0, 4095);
        a.Int(m_iSkillLv[i], 759 + i, 0, 81);
    }
    // Each element carries 24 bits, as 16777215 is 2 to the power of 24 less 1; a flag word must
    // not use a higher bit.
    for (int i = 0; i < PR_QUEST_FLAG_NUM; ++i)
        a.Int(m_iQuestFlag[i], 799 + i, 0, 16777215);
    // The effect fields from 819 to 944 start 25 indices apart, which limits PR_EFFECT_NUM to 25.
    // The times of the second and the option effects, at 894 and 944, are configured at the end of
    // this constructor as local elements.
    for (int i = 0; i < PR_EFFECT_NUM; ++i)
    {
        a.Int(m_iEffectSkill[i], 819 + i, 0, 65535);
        a.Int(m_iEffectTime[i], 844 + i, 0, 1048575);
        a.Int(m_iEffectValue[i], 975 + i, 0, 65535);
    }
    for (int i = 0; i < PR_EFFECT_NUM; ++i)
    {
        a.Int(m_iEffect2Skill[i], 869 + i, 0, 65535);
        a.Int(m_iEffect2Value[i], 1000 + i, 0, 65535);
    }
    for (int i = 0; i < PR_EFFECT_NUM; ++i)
        a.Int(m_iOptEffectSkill[i], 919 + i, 0, 65535);
    a.Int(m_iPerRegionID, 1, 0, 255);
    a.Int(m_iPerValue2, 2, 0, 8191);
    a.Int(m_iPerValue3, 3, 0, 255);
    a.Int(m_iPerValue4, 4, 0, 8191);
    a.Int(m_iPerValue0b, 0, 0, 5);
    for (int i = 0; i < PR_ALWAYS_FLAG_NUM; ++i)
        a.Int(m_iAlwaysFlag[i], 0, 0, 255, kClamp | kRangeClamp);
    for (int i = 0; i < PR_FLAG_WORD_NUM; ++i)
        a.FullInt(m_iFlagBits[i], 973 + i);
    a.Int(m_iMarkedEquipSlot, 982, 0, 20);
    a.Int(m_iPerValue973, 973, 0, 1, kClamp);
    // The clamping range moves the start value to its minimum, 1/60.
    a.Float(m_fAttackRate, 974, 0.0166667f, 10.0f, kClamp | kRangeClamp);
    a.Int(m_iPerValue975, 975, 0, 255);
    for (int i = 0; i < PR_ROBOT_FORM_SKILL_NUM; ++i)
    {
        a.Int(m_iRobotFormSkillID[i], 1025 + i, 0, 65535);
        a.Int(m_iRobotFormSkillLv[i], 1032 + i, 0, 20);
    }
    // The first four human fields start 60 indices apart, from 168 to 348, and the first four
    // robot fields 63 apart, from 408 to 597. These steps are the upper limits for the two option
    // counts.
    for (int i = 0; i < PR_HUMAN_OPTION_NUM; ++i)
    {
        a.Int(m_iEquipOptKey[i], 168 + i, 0, INT_MAX);
        // Starts at -1, the minimum of its range, so an unused option differs from item number 0.
        a.Int(m_iEquipOptItemNo[i], 228 + i, -1, 65535, 0, -1);
        a.Int(m_iEquipOptValue[i], 288 + i, 0, 255510);
        a.Int(m_iEquipOptParam[i], 348 + i, 0, INT_MAX);
        a.Int(m_iEquipOptExpire[i], 660 + i, 0, INT_MAX);
    }
    for (int i = 0; i < PR_ROBOT_OPTION_NUM; ++i)
    {
        a.Int(m_iRobotEquipOptKey[i], 408 + i, 0, INT_MAX);
        a.Int(m_iRobotEquipOptItemNo[i], 471 + i, -1, 65535, 0, -1);
        a.Int(m_iRobotEquipOptValue[i], 534 + i, 0, 255510);
        a.Int(m_iRobotEquipOptParam[i], 597 + i, 0, INT_MAX);
        a.Int(m_iRobotEquipOptExpire[i], 720 + i, 0, INT_MAX);
    }

    a.FullInt(m_iPersonalValue, 0, kLocal);
    // The length limit is set directly on the element, because Text has no parameter for it.
    m_sPersonalText.SetMaxLength(32);
    a.Text(m_sPersonalText, 0, kLocal);
    // Indices from 51 on also belong to m_iEffectBAttr. The two do not meet in the object because
    // kLocal keeps the fight attributes out of it.
    for (int i = 0; i < PR_FIGHT_ATTR_NUM; ++i)
        a.Int(m_iFightAttr[i], 51 + i, g_FightAttrRange[i].iMin, g_FightAttrRange[i].iMax,
              kClamp | kRangeClamp | kLocal);
    for (int i = 0; i < PR_FIGHT_BOUND_NUM; ++i)
        a.Int(m_iFightBound[i], 63 + i, g_FightBoundRange[i].iMin, g_FightBoundRange[i].iMax,
              kClamp | kRangeClamp | kLocal);
    // Eight indices lie between the attack set at 67 and the defence set at 75. Only the range
    // setting clamps here; later assignments are not clamped.
    for (int i = 0; i < PR_ELM_MODIFY_NUM; ++i)
    {
        a.Float(m_fElmAtkModify[i], 67 + i, 0.0f, 10.0f, kRangeClamp | kLocal);
        a.Float(m_fElmDefModify[i], 75 + i, 0.0f, 10.0f, kRangeClamp | kLocal);
    }
    for (int i = 0; i < PR_EFFECT_NUM; ++i)
    {
        a.Int(m_iEffect2Time[i], 894 + i, 0, 1048575, kLocal);
        a.Int(m_iOptEffectTime[i], 944 + i, 0, 1048575, kLocal);
    }
}

TPrPersonalAttrObj::~TPrPersonalAttrObj() = default;

void TPrPersonalAttrObj::OnFirstTimeReceiveCompleteData()
{
    if (!m_pPlayer)
        return;
    // As with the appearance, the flag comes first so that OnPersonalComplete sees it set. The two
    // objects complete separately, so code that needs both has to test both flags.
    m_pPlayer->m_bPersonalComplete = 1;
    m_pPlayer->OnPersonalComplete();
}

void TPrPersonalAttrObj::OnGroupChanged(int iGroup)
{
    if (m_pPlayer)
        m_pPlayer->OnPersonalGroupChanged(iGroup);
}

void TPrPersonalAttrObj::OnChanged(int iPosition, GScElement* pElement)
{
    if (m_pPlayer)
        m_pPlayer->OnPersonalElementChanged(iPosition, pElement);
}

void TPrPersonalAttrObj::OnSwitchSyncModeDone()
{
    if (m_pPlayer)
        m_pPlayer->OnPersonalConnected();
}

void TPrPersonalAttrObj::OnConnectFail()
{
    if (m_pPlayer)
        m_pPlayer->OnPersonalConnectFail();
}

void TPrPersonalAttrObj::OnDisconnected(int iID)
{
    if (m_pPlayer)
        m_pPlayer->OnSyncState(iID);
}

int TPrPersonalAttrObj::CanUpdateChanged(GScSyncStub* pStub)
{
    // The player decides for its personal data separately from its appearance, so the two objects
    // can give different answers for the same stub.
    return m_pPlayer ? m_pPlayer->CanPersonalUpdateChanged(pStub) : BaseCanUpdateChanged(pStub);
}
