// The own player's screen figures: displayed stats, maximum HP and MP and the fight values of both forms,
// from the synchronised attributes, the worn items, the running skill effects, the guild level and the
// job, form and robot-form tables.
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Social/TGdGuildLevelTable.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <cmath>

namespace
{
TCtPlayerHost& Host()
{
    return TCtPlayerHost::Get();
}

enum
{
    kKinds = 23,
    kCells = TFsSkillTable4Entry::MODIFIERS,
    kFirstCell = 9,
};

// The attribute kinds the worn items add up.
const int kSummed[] = {0, 1, 2, 3, 4, 5, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 22};

// Per SKILL4 modifier cell 9 to 27: the attribute kind its amount joins (-1 none) and its bonus type.
const int kCellKind[kCells] = {7, 8, 11, 12, 16, 17, 14, 15, 22, 13, 18, -1, -1, 0, 1, 2, 3, 4, 5};
// Index c stands for cell c + 9 in both arrays. Index 13 is cell 22: its amount joins kind 0 and
// its synergy bonus is type 27. Cells 11 and 12 share type 18, so one synergy column raises both
// kinds 11 and 12.
const int kCellType[kCells] = {16, 17, 18, 18, 19, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// Multiplier slots: the cell's own, less the first cell.
enum
{
    // These values index Form::m and must stay in step with kCellKind, since the effect loop fills
    // m by cell index while the formulas read it by these names.
    mHP = 0,
    mMP = 1,
    mA = 2,
    mA2 = 3,
    m6v = 4,
    m7v = 5,
    mV0 = 6,
    mV2 = 7,
    mV3 = 8,
    mV1 = 9,
    mV8 = 10,
    // The six stats occupy slots 13 to 18, reached as mStat1 + i - 1.
    mStat1 = 13,
};

// One form's sums, multipliers and caps.
struct Form
{
    // Indexed by attribute kind. Items and skill effects both add here, so a sum is complete only
    // after step 6.
    int s[kKinds] = {};
    float m[kCells];
    // Sums of the attack bounds; step 10 subtracts them from 9000 or 13500, so a positive bound
    // lowers the ceiling.
    int iCapA = 0;
    int iCapB = 0;
    // The multipliers start at 1 because effects multiply into them; zero would wipe out every
    // figure.
    Form()
    {
        for (float& f : m)
            f = 1.0f;
    }
};

int Stat(int v)
{
    // Limits a stat to 1 to 300, so 0 and negative sums show as 1.
    return v < 2 ? 1 : (v >= 300 ? 300 : v);
}

int Floor(float f)
{
    return static_cast<int>(std::floor(f));
}

// One group of worn slots.
struct Group
{
    int bRobot;
    int iSlots;
    int iKind; // 0 equipment, 1 fashion, 2 extra
    // In this slot an item of part group 1 is not counted; -1 matches no slot and turns the rule
    // off.
    int iSkipSlot;
};

const Group kGroups[] = {{0, PR_HUMAN_EQUIP_NUM, 0, 7}, {0, PR_FASHION_NUM, 1, 8}, {0, PR_EXTRA_EQUIP_NUM, 2, -1},
                         {1, PR_ROBOT_EQUIP_NUM, 0, 8}, {1, PR_FASHION_NUM, 1, 8}, {1, PR_EXTRA_EQUIP_NUM, 2, -1}};
} // namespace

int TCtPlayer::GetMeUiData(int i) const
{
    const auto* pMe = dynamic_cast<const TCtMe*>(this);
    // Another player, or an index outside 0 to 8, reads as 0. Entries 12 and 13, which the
    // calculation also fills, cannot be read through here.
    return pMe && i >= 0 && i <= 8 ? pMe->m_iaHumanUiValue[i] : 0;
}

int TCtPlayer::GetRobotUiValue(int i) const
{
    const auto* pMe = dynamic_cast<const TCtMe*>(this);
    return pMe && i >= 0 && i <= 8 ? pMe->m_iaRobotUiValue[i] : 0;
}

// Collects item and skill sums for both forms, turns them into stats, and derives HP, MP and fight
// values from those stats. The robot side must be ready before limit over, which adds shares of it
// to the human side. Missing coefficient or form rows end the call before any figure is stored, so
// the previous ones remain.
void TCtPlayer::CalculateMeUiData()
{
    TCtMe* pMe = dynamic_cast<TCtMe*>(this);
    if (!pMe)
        return;
    TCtPlayerHost& host = Host();

    // 1. Rows.
    float c0[10], c1[10], f[6];
    int iFallback = 0;
    const int iJob = GetAttr(1);
    const int iForm = GetFormType();
    if (!host.JobCoefs(0, iJob, c0, iFallback))
        return;
    // The first row then stands in and the calculation goes on; only a table that yields no row
    // stops it.
    if (iFallback)
        debug_out.DisplayMsg(2, 1, "TCtPlayer::CalculateMeUiData() error !",
                             "Can't find JobcEntry - %d in JobCTable0, use first JobCEntry instead.", iJob);
    iFallback = 0;
    // The robot table is keyed from 0 while forms count from 1, so form 1 reads key 0.
    if (!host.JobCoefs(1, iForm - 1, c1, iFallback))
        return;
    if (iFallback)
        debug_out.DisplayMsg(2, 1, "TCtPlayer::CalculateMeUiData() error !",
                             "Can't find JobcEntry - %d in JobCTable1, use first JobCEntry instead.", iForm - 1);
    if (!host.RobotFormRates(iForm, f))
        return;

    const int L = GetBasicAttr(0);
    const int R = GetAttr(11);
    const int iFame = GetFame();
    const long long llNow = host.ServerTime();
    Form h, b;

    // 2 to 4. Worn items.
    for (const Group& g : kGroups)
    {
        Form& form = g.bRobot ? b : h;
        for (int iSlot = 0; iSlot < g.iSlots; ++iSlot)
        {
            int iItemNo = 0, iExpire = 0;
            TIsItemRecord record;
            if (g.iKind == 0)
            {
                iItemNo = g.bRobot ? GetRobotEquipItemNo(iSlot) : GetHumanEquipItemNo(iSlot);
                iExpire = g.bRobot ? GetRobotEquipExpire(iSlot) : GetEquipExpire(iSlot);
                if (iItemNo)
                    GetEquipItemRecord(g.bRobot, iSlot, record);
            }
            else if (g.iKind == 1)
            {
                iItemNo = g.bRobot ? GetRobotFashionItemNo(iSlot) : GetFashionItemNo(iSlot);
                iExpire = g.bRobot ? GetRobotFashionExpire(iSlot) : GetFashionExpire(iSlot);
                if (iItemNo)
                    GetFashionItemRecord(g.bRobot, iSlot, record);
            }
            else
            {
                iItemNo = g.bRobot ? GetRobotExtraEquipItemNo(iSlot) : GetExtraEquipItemNo(iSlot);
                iExpire = g.bRobot ? GetRobotExtraEquipExpire(iSlot) : GetExtraEquipExpire(iSlot);
                if (iItemNo)
                    GetExtraEquipItemRecord(g.bRobot, iSlot, record);
            }
            if (!iItemNo)
                continue;
            const TIsItemTableEntry* pRow = host.ItemRow(iItemNo);
            // An item whose required fame the player has not reached gives nothing at all.
            if (!pRow || iFame < pRow->m_iFame)
                continue;
            // Worn-out equipment gives nothing; fashion and extra items are not tested for it.
            if (g.iKind == 0 && record.m_iEnduring <= 0)
                continue;
            if (iSlot == g.iSkipSlot && IsPartGroup1(pRow->m_iPart))
                continue;
            const int iLimit = host.LimitationFlag(pRow->m_iLimitationID);
            // The expiry time matters only when the limitation flag is positive. An item without a
            // limitation row gets -1 and therefore counts as in time.
            const bool bInTime = llNow < static_cast<long long>(iExpire) || iLimit <= 0;
            float a[kKinds] = {}, p[kKinds] = {};
            host.ItemValues(record, a, p);
            const float fScale = g.bRobot ? pRow->m_fRobotAtkAdd : pRow->m_fHumanAtkAdd;
            for (int k : kSummed)
            {
                // Fashion adds its second value set even after expiry, except for kind 22. The
                // first set needs the item to be in time.
                if (g.iKind == 1 && k != 22)
                    form.s[k] += static_cast<int>(p[k]);
                // Kinds 11 and 12 are scaled by the row's factor for this form and truncated per
                // item: 25 at 1.5 adds 37.
                if (bInTime)
                    form.s[k] += static_cast<int>(k == 11 || k == 12 ? a[k] * fScale : a[k]);
            }
            if (!bInTime)
                continue;
            if (g.iKind == 0)
            {
                const int iCategory = GetPartCategory(pRow->m_iPart);
                const int iLevel = g.bRobot ? m_Appearance.m_iRobotEquipRefine[iSlot].GetValue()
                                            : m_Appearance.m_iEquipRefine[iSlot].GetValue();
                // Categories 1 and 2 are human attack and defence, 3 and 4 the robot ones. A piece
                // of the other form's category gets no refine bonus.
                const bool bAttack = iCategory == (g.bRobot ? 3 : 1);
                const bool bDefence = iCategory == (g.bRobot ? 4 : 2);
                if (bAttack || bDefence)
                {
                    // The one refine amount goes in full to each listed kind: four for attack, two
                    // for defence.
                    const int v = host.RefineValue(iCategory - 1, pRow->m_bRefineFlag1, iLevel);
                    if (bAttack)
                        for (int k : {11, 12, 16, 17})
                            form.s[k] += v;
                    else
                        for (int k : {13, 18})
                            form.s[k] += v;
                }
            }
            form.iCapA += pRow->m_iAtkBound;
            form.iCapB += pRow->m_iMAtkBound;
        }
    }
    // The items' share must be saved before skill effects join the sums, because the robot
    // formulas treat the two shares differently: for kinds 7 and 8 the coefficient scales only
    // this part.
    const int b0_7 = b.s[7], b0_8 = b.s[8], b0_14 = b.s[14], b0_15 = b.s[15];

    // 5. Attack-speed base.
    const TIsItemTableEntry* pHumanWeapon = host.ItemRow(GetHumanEquipItemNo(6));
    const TIsItemTableEntry* pRobotWeapon = host.ItemRow(GetRobotEquipItemNo(7));
    // The part number becomes a zero-based weapon kind: human part 53 gives 2. Without a weapon
    // row, kind 0 is used.
    const int iAspd = host.AttackSpeed(0, iJob, pHumanWeapon ? pHumanWeapon->m_iPart - 51 : 0);
    const int iAspdR = host.AttackSpeed(1, iForm, pRobotWeapon ? pRobotWeapon->m_iPart - 151 : 0);

    // 6. Skill effects.
    auto partOf = [&host](int iItemNo) {
        const TIsItemTableEntry* p = host.ItemRow(iItemNo);
        // -1 can never equal a required part, since that check runs only for values of 1 or more.
        return p ? static_cast<int>(p->m_iPart) : -1;
    };
    // The first and third arrays supply a synergy ID with each skill; for the second it stays 0.
    for (int iArray = 0; iArray < 3; ++iArray)
        for (int i = 0; i < PR_EFFECT_NUM; ++i)
        {
            int iSkill = 0, iTime = 0, iSynergy = 0;
            if (iArray == 0)
                GetEffect2Slot(i, iSkill, iTime, iSynergy);
            else if (iArray == 1)
                iSkill = m_Personal.m_iOptEffectSkill[i].GetValue();
            else
                GetEffectSlot(i, iSkill, iTime, iSynergy);
            const TFsSkillTable4Entry* pRow4 = iSkill ? host.Skill4Row(iSkill) : nullptr;
            if (!pRow4)
                continue;
            const TFsSkillTable1Entry* pRow1 = host.Skill1Row(iSkill);
            bool bHuman = true, bRobot = true;
            // A positive value demands that part in one of the form's two hand slots, tested
            // separately for each form. Zero or less sets no demand.
            if (pRow4->m_iExtra2 >= 1)
            {
                bHuman = partOf(GetHumanEquipItemNo(6)) == pRow4->m_iExtra2 ||
                         partOf(GetHumanEquipItemNo(7)) == pRow4->m_iExtra2;
                bRobot = partOf(GetRobotEquipItemNo(7)) == pRow4->m_iExtra2 ||
                         partOf(GetRobotEquipItemNo(8)) == pRow4->m_iExtra2;
            }
            // Type 0 serves the human form, 1 and 4 the robot, and 2 both. A skill without a
            // first-table row gets -1 and serves neither.
            const int t = pRow1 ? pRow1->m_iTargetUseableType : -1;
            bHuman = bHuman && (t == 0 || t == 2);
            bRobot = bRobot && (t == 1 || t == 2 || t == 4);
            for (int bForm = 0; bForm < 2; ++bForm)
            {
                if (!(bForm ? bRobot : bHuman))
                    continue;
                Form& form = bForm ? b : h;
                for (int c = 0; c < kCells; ++c)
                {
                    const unsigned int uType = static_cast<unsigned int>(kCellType[c]);
                    // The amount takes the synergy's addition and its rate, whereas the multiplier
                    // below takes the rate alone, as the addition is already in the sum. With
                    // addition 20 and rate 0.5, an amount of 100 becomes 180 and a multiplier of
                    // 1.25 becomes 1.875.
                    const int iAmount = CalcAttrWithBonus(iSynergy, uType, pRow4->m_iMod[c], TRUE, TRUE);
                    if (kCellKind[c] >= 0)
                        form.s[kCellKind[c]] += iAmount;
                    // Cells 20 and 21 feed recoveries no figure shows.
                    if (c != 11 && c != 12)
                        form.m[c] *= CalcAttrWithBonus(iSynergy, uType, pRow4->m_fMod_P[c], FALSE, TRUE);
                }
                form.iCapA += pRow4->m_iExtra28to32[0];
                form.iCapB += pRow4->m_iExtra28to32[3];
            }
        }

    // 7. Guild level.
    float r[4];
    if (GetAttr(27) != 0 && host.GuildRates(GetAttr(27), r))
    {
        // The guild rate is added as its excess over 1, not multiplied in: a multiplier of 1.5
        // with a rate of 1.25 gives 1.75, not 1.875. Only the human form gains from it.
        h.m[mA] += r[0] - 1.0f;
        h.m[mA2] += r[0] - 1.0f;
        h.m[m6v] += r[1] - 1.0f;
        h.m[m7v] += r[1] - 1.0f;
        h.m[mV0] += r[2] - 1.0f;
        h.m[mV2] += r[3] - 1.0f;
    }

    // 8. Displayed stats.
    int S[7], T[7];
    for (int i = 1; i <= 6; ++i)
    {
        // Stats run from 1 to 6 while sums run from kind 0, hence i - 1. The sum is added before
        // the multiplier, and the limit is applied last.
        const int iEB = m_Personal.m_iEffectBAttr[i].GetValue();
        S[i] = Stat(static_cast<int>(static_cast<float>(iEB + h.s[i - 1]) * h.m[mStat1 + i - 1]));
        // The robot's base comes from its form rate and R, not from the human stat: rate 2 and R =
        // 30 give 61.
        const int bi = static_cast<int>(f[i - 1] * static_cast<float>(R) + 1.0f);
        T[i] = Stat(static_cast<int>(static_cast<float>(bi + b.s[i - 1]) * b.m[mStat1 + i - 1]));
        m_iRobotStat[i - 1] = T[i];
    }

    // 9. Limit over adds a share of the robot stats.
    const TFsSkillTableLimitOverEntry* pLimit =
        !IsRobot() && IsLimitOver() == 1 && GetExtraSkill() >= 1 ? host.LimitOverRow(GetLimitOverSkill()) : nullptr;
    // Takes a factor number counted from 1. It dereferences pLimit, so it may be called only when
    // that is set.
    auto factor = [pLimit](int n) { return pLimit->m_fFactor[n - 1]; };
    // The share is added after Stat has limited the value and is not limited again, so a stat may
    // exceed 300 here. The human stats are stored only afterwards, so that they include it.
    if (pLimit)
        for (int i = 1; i <= 6; ++i)
            S[i] += static_cast<int>(static_cast<float>(T[i]) * factor(13 + i));
    for (int i = 1; i <= 6; ++i)
        m_iHumanStat[i - 1] = S[i];

    // 10. HP and MP.
    const int iCapA = 9000 - h.iCapA, iCapB = 9000 - h.iCapB;
    // These ceilings apply to the attack values before limit over is added; step 14 then applies
    // the fixed ones.
    const int iCapAR = 13500 - b.iCapA, iCapBR = 13500 - b.iCapB;
    // With coefficient 1, L = 10 and S[2] = 20 the base is 320; 80 from items and skills and a
    // multiplier of 1.5 give 600. The result is never below 1.
    const int iHP = std::max(
        1, static_cast<int>(static_cast<float>(static_cast<int>(c0[0] * static_cast<float>(L * 5 + S[2] * 12 + 30)) +
                                               h.s[7]) *
                            h.m[mHP]));
    // Each full ten of S[6] adds 25 before the multiplier: 27 gives 50.
    const int iMP = static_cast<int>(
        static_cast<float>(static_cast<int>(c0[1] * static_cast<float>(S[5] * 2 + L * 2 + S[6] * 4)) + h.s[8] +
                           Floor(static_cast<float>(S[6]) * 0.1f) * 25) *
        h.m[mMP]);
    // The coefficient scales the items' share only, and the terms from R, T[2] and 500 stay
    // outside the multiplier. Items 100 at 1.5, skills 50, multiplier 2, R = 20 and T[2] = 10 give
    // 400 + 100 + 120 + 500 = 1120.
    const int iHPR = std::max(1, static_cast<int>((c1[0] * static_cast<float>(b0_7) + static_cast<float>(b.s[7] - b0_7)) *
                                                  b.m[mHP]) +
                                     R * 5 + T[2] * 12 + 500);
    const int iMPR = static_cast<int>((c1[1] * static_cast<float>(b0_8) + static_cast<float>(b.s[8] - b0_8)) * b.m[mMP]) +
                     Floor(static_cast<float>(T[6]) * 0.1f) * 25 + 50;
    m_Personal.m_iMaxHP = iHP;
    m_Personal.m_iMaxMP = iMP;
    // The robot maxima go to attributes 16 and 17, while the human ones have their own fields.
    PrPCOnlyAttr(16, iHPR);
    PrPCOnlyAttr(17, iMPR);

    auto fl = [](int v) { return static_cast<float>(v); };
    auto trunc = [](float v) { return static_cast<int>(v); };

    // 11. Human fight values.
    int U[14] = {};
    U[1] = trunc((c0[6] * fl(S[2]) * 1.8f + fl(h.s[13])) * h.m[mV1]);
    U[8] = trunc((c0[7] * (fl(S[5]) * 0.5f + fl(S[6]) * 1.5f) + fl(h.s[18]) + fl(Floor(fl(S[6]) * 0.1f) * 15)) * h.m[mV8]);
    // S[3] / 10 is an integer division, so 39 adds 3. The inner sum is truncated before the
    // multiplier and the product again after it.
    U[0] = trunc(fl(trunc(c0[8] * fl(S[4] + S[3] / 10) + fl(L + h.s[14]))) * h.m[mV0]);
    U[2] = trunc(fl(trunc(c0[9] * fl(S[3] + S[4] / 10) + fl(L + h.s[15]))) * h.m[mV2]);
    // The weapon's base speed is added outside the multiplier, so effects scale only the stat and
    // item part. The result is kept within 1 to 511.
    U[3] = trunc(fl(iAspd) + (fl(S[3]) + fl(S[4]) * 0.2f + fl(h.s[22])) * h.m[mV3]);
    U[3] = U[3] < 1 ? 1 : (U[3] >= 512 ? 511 : U[3]);
    const TIsItemTableEntry* pExtra = host.ItemRow(GetExtraEquipItemNo(0));
    const bool bHumanMelee = pHumanWeapon && IsPartGroup2(pHumanWeapon->m_iPart);
    int a1, a2;
    // The branch decides which stat leads: S[4] for part group 2, S[1] otherwise. Each full ten of
    // S[1] adds 10 in the first case and 25 in the second, so 47 gives 40 or 100.
    if (bHumanMelee)
    {
        const float fBase = fl(L) * 0.15f + fl(S[4]) * 1.1f + fl(S[1]) * 0.2f;
        const float fBonus = fl(Floor(fl(S[1]) * 0.1f) * 10);
        a1 = std::min(trunc((fBase + fBonus + fl(h.s[11])) * h.m[mA]), iCapA);
        a2 = std::min(trunc((fBase + fBonus + fl(h.s[12])) * h.m[mA2]), iCapA);
    }
    else
    {
        if (pExtra)
        {
            h.s[11] -= pExtra->m_iMaxATK;
            h.s[12] -= pExtra->m_iMinATK;
        }
        const float fBase = fl(L) * 0.15f + fl(S[1]) * 1.1f + fl(S[4]) * 0.2f;
        const float fBonus = fl(Floor(fl(S[1]) * 0.1f) * 25);
        a1 = std::min(trunc((c0[2] * fBase + fBonus + fl(h.s[11])) * h.m[mA]), iCapA);
        a2 = std::min(trunc((c0[3] * fBase + fl(S[4] / 4) + fBonus + fl(h.s[12])) * h.m[mA2]), iCapA);
    }
    // The two results come from separate sums and multipliers and can cross, so they are sorted:
    // entry 4 holds the larger and entry 5 the smaller.
    U[4] = std::max(a1, a2);
    U[5] = std::min(a1, a2);
    const float w = fl(S[5]) * 2.0f + fl(S[6]) * 0.8f;
    U[6] = std::min(trunc((c0[4] * w + fl(h.s[16])) * h.m[m6v]), iCapB);
    U[7] = std::min(trunc((c0[5] * w + fl(h.s[17])) * h.m[m7v]), iCapB);

    // 12. Robot fight values.
    int V[14] = {};
    // Integer arithmetic, multiplied first to keep precision: R = 20 gives 66.
    const int r3 = R * 10 / 3;
    V[1] = trunc(fl(r3 + trunc(c1[6] * fl(b.s[13]) + fl(T[2]) * 1.8f)) * b.m[mV1]);
    V[8] = trunc(fl(r3 + trunc(c1[7] * fl(b.s[18]) + fl(T[5]) * 0.5f + fl(T[6]) * 2.5f)) * b.m[mV8]);
    // The coefficient covers the stats and the items' share; what skills added since the saved sum
    // joins unscaled.
    V[0] = trunc(fl(trunc(c1[8] * (fl(T[4]) + fl(T[3]) * 0.1f + fl(b0_14)) + fl(R) * 1.5f + fl(b.s[14] - b0_14))) *
                 b.m[mV0]);
    V[2] = trunc(fl(trunc(c1[9] * (fl(T[3]) + fl(T[4]) * 0.1f + fl(b0_15)) + fl(R) * 1.5f + fl(b.s[15] - b0_15))) *
                 b.m[mV2]);
    V[3] = trunc(fl(iAspdR) + (fl(T[3]) + fl(T[4]) * 0.2f + fl(b.s[22])) * b.m[mV3]);
    V[3] = V[3] < 1 ? 1 : (V[3] >= 512 ? 511 : V[3]);
    const TIsItemTableEntry* pExtraR = host.ItemRow(GetRobotExtraEquipItemNo(0));
    const bool bRobotMelee = pRobotWeapon && IsPartGroup2(pRobotWeapon->m_iPart);
    float x;
    // As for the human form, the weapon's part group swaps the leading stat, but x then serves
    // both attack values.
    if (bRobotMelee)
        x = fl(T[4]) * 1.1f + fl(T[1]) * 0.2f;
    else
    {
        x = fl(T[1]) * 1.1f + fl(T[4]) * 0.2f;
        if (pExtraR)
        {
            b.s[11] -= pExtraR->m_iMaxATK;
            b.s[12] -= pExtraR->m_iMinATK;
        }
    }
    // Here the fixed parts are multiplied too: R = 20, coefficient 1, x = 50 and a sum of 84 give
    // 66 + 134 + 100 = 300 before the multiplier and the ceiling.
    V[4] = std::min(trunc(fl(r3 + trunc(c1[2] * (x + fl(b.s[11]))) + 100) * b.m[mA]), iCapAR);
    V[5] = std::min(trunc(fl(r3 + trunc(c1[3] * (x + fl(b.s[12]))) + 100) * b.m[mA2]), iCapAR);
    const float wR = fl(T[5]) * 2.0f + fl(T[6]) * 0.8f;
    V[6] = std::min(trunc(fl(r3 + trunc(c1[4] * (wR + fl(b.s[16]))) + 100) * b.m[m6v]), iCapBR);
    V[7] = std::min(trunc(fl(r3 + trunc(c1[5] * (wR + fl(b.s[17]))) + 100) * b.m[m7v]), iCapBR);

    // 13. Limit over adds a share of the robot values.
    if (pLimit)
    {
        // Maps factors 3 to 11 to value indices: factor 3 scales value 4 and factor 7 scales value
        // 0. The robot values used already have their step 12 ceilings.
        const int kTo[] = {4, 5, 6, 7, 0, 2, 3, 1, 8};
        for (int i = 0; i < 9; ++i)
            U[kTo[i]] += trunc(fl(V[kTo[i]]) * factor(3 + i));
    }

    // 14. Clamps and stores.
    for (int i = 0; i <= 8; ++i)
    {
        // A value below 1 becomes 0, so negative results never reach the screen.
        U[i] = U[i] < 1 ? 0 : U[i];
        V[i] = V[i] < 1 ? 0 : V[i];
    }
    // Needed even after the earlier ceilings, since limit over may have lifted the human values
    // past them.
    for (int i : {4, 5, 6, 7, 1, 8})
    {
        U[i] = std::min(U[i], 9000);
        V[i] = std::min(V[i], 13500);
    }
    for (int i : {0, 2})
    {
        U[i] = std::min(U[i], 1000);
        V[i] = std::min(V[i], 1000);
    }
    U[3] = std::min(U[3], 511);
    V[3] = std::min(V[3], 511);
    for (int i = 0; i <= 8; ++i)
    {
        pMe->m_iaHumanUiValue[i] = U[i];
        pMe->m_iaRobotUiValue[i] = V[i];
    }
    // Entries 12 and 13 repeat the final attack values 4 and 5, so they must be written after the
    // clamps.
    pMe->m_iaHumanUiValue[12] = U[4];
    pMe->m_iaHumanUiValue[13] = U[5];
    pMe->m_iaRobotUiValue[12] = V[4];
    pMe->m_iaRobotUiValue[13] = V[5];

    // 15. Attack element: a later non-zero value replaces an earlier one.
    int e = 0;
    auto take = [&e](const TIsItemTableEntry* p) {
        if (p && p->m_iElm)
            e = p->m_iElm;
    };
    if (!IsRobot())
    {
        // The extra item is taken before the weapon, so its element lasts only if the weapon has
        // none.
        if (!bHumanMelee)
            take(pExtra);
        take(pHumanWeapon);
    }
    else
    {
        if (!bRobotMelee)
            take(pExtraR);
        // As the table of the human slot 7 is read in robot form.
        take(host.ItemRow(GetHumanEquipItemNo(7)));
    }
    // Written even when e is 0, which removes an element left from earlier equipment. The loop
    // below runs afterwards so that an option item can override it.
    PrFightAttr(9, e);
    TIsItemRecord weapon;
    if (IsRobot())
        GetEquipItemRecord(1, 7, weapon);
    else
        GetEquipItemRecord(0, 6, weapon);
    // The last of the three option items with an element wins.
    for (int i = 0; i < 3; ++i)
    {
        const TIsItemTableEntry* p = host.ItemRow(weapon.m_OptionList.GetOptionItemNo(i));
        if (p && p->m_iElm)
            PrFightAttr(9, p->m_iElm);
    }
}

// The tables' answers.

BOOL TCtPlayerHost::JobCoefs(int iTable, int iKey, float* pfOut, int& riFallback)
{
    TJcJobCTable* pTable = GetJobCTable(iTable);
    if (!pTable || pTable->Size() == 0)
        return FALSE;
    auto* pRow = static_cast<TJcJobCTableEntry*>(pTable->FindEntry(iKey));
    // The flag tells the caller that the first row replaced the requested one; the return value
    // says only whether the output was filled. The caller's array must hold VALUE_COUNT floats.
    riFallback = pRow ? 0 : 1;
    if (!pRow)
        pRow = static_cast<TJcJobCTableEntry*>(pTable->GetFirstEntry());
    if (!pRow)
        return FALSE;
    for (int i = 0; i < TJcJobCTableEntry::VALUE_COUNT; ++i)
        pfOut[i] = pRow->m_faValue[i];
    return TRUE;
}

BOOL TCtPlayerHost::RobotFormRates(int iForm, float* pfOut)
{
    const TRobotFormEntry* pRow = RobotFormRow(iForm);
    if (!pRow)
        return FALSE;
    for (int i = 0; i < TRobotFormEntry::FLOAT_COUNT; ++i)
        pfOut[i] = pRow->m_faValue[i];
    return TRUE;
}

void TCtPlayerHost::ItemValues(const TIsItemRecord& record, float* pfA, float* pfP)
{
    TIsItemRecordEx ex(record);
    // Fills kKinds entries in each array, so both must have at least that size.
    for (int k = 0; k < kKinds; ++k)
    {
        pfA[k] = ex.GetAttrValue(3, k);
        pfP[k] = ex.GetAttrValue(2, k);
    }
}

int TCtPlayerHost::LimitationFlag(int iID)
{
    TIsLimitationItemTable* pTable = GetLimitationItemTable();
    auto* pRow = pTable && iID > 0 ? static_cast<TIsLimitationItemTableEntry*>(pTable->FindEntry(iID)) : nullptr;
    // -1 covers a missing table, a missing row and IDs of 0 or less; the caller reads them all as
    // no time limit.
    return pRow ? pRow->m_bExpireEffect : -1;
}

int TCtPlayerHost::AttackSpeed(int bRobot, int iRow, int iKind)
{
    return GetJobWeaponAttackSpeed(bRobot, iRow, iKind);
}

const TFsSkillTable1Entry* TCtPlayerHost::Skill1Row(int iSkill)
{
    TFsSkillTable1* p = GetSkillTable1();
    return p ? p->Find(iSkill) : nullptr;
}

const TFsSkillTable4Entry* TCtPlayerHost::Skill4Row(int iSkill)
{
    TFsSkillTable4* p = GetSkillTable4();
    return p ? p->Find(iSkill) : nullptr;
}

const TFsSkillTableLimitOverEntry* TCtPlayerHost::LimitOverRow(int iSkill)
{
    TFsSkillTableLimitOver* p = GetSkillLimitOverTable();
    return p ? p->Find(iSkill) : nullptr;
}

BOOL TCtPlayerHost::GuildRates(int iLevel, float* pfOut)
{
    const TGdGuildLevelTableEntry* pRow = g_pCommonData ? g_pCommonData->GetGuildLevelEntry(iLevel) : nullptr;
    if (!pRow)
        return FALSE;
    // This order is what step 7 relies on: 0 attack, 1 magic attack, 2 hit, 3 evasion.
    const int kRates[] = {TGdGuildLevelTableEntry::kAttackRate, TGdGuildLevelTableEntry::kMagicAttackRate,
                          TGdGuildLevelTableEntry::kHitRate, TGdGuildLevelTableEntry::kEvasionRate};
    for (int i = 0; i < 4; ++i)
        pfOut[i] = pRow->m_aFactor[kRates[i]];
    return TRUE;
}
