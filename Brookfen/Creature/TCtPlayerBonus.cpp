// Attribute values adjusted by a skill-synergy row: an amount added (or put in place of the value) and,
// for some attribute types, a rate applied after it.
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TSsSkillTable.h"

namespace
{
// Selects how the amount is applied: kAddInt and both replace kinds read iAmount, kAddReal reads
// fAmount.
enum Kind
{
    kNothing,
    kAddInt,
    kAddReal,
    kReplace,
    // Replaces the value unless the amount is -1.
    kReplaceSet,
};

// The defaults describe no change at all, so a type that BonusOf does not handle leaves the value
// as it was. Amount and rate are independent: type 9 has an amount only, type 5 has both.
struct Bonus
{
    Kind kind = kNothing;
    int iAmount = 0;
    float fAmount = 0.0f;
    bool bRate = false;
    // A fraction of the value to add, not a factor: 0.25 turns 100 into 125.
    float fRate = 0.0f;
};

// The row's bonus column of attribute type 0 to 32 (column order from mAddAtk to mAddKeepWis).
Bonus BonusOf(const TSsSkillTableSynergyEntry& r, unsigned int uType)
{
    Bonus b;
    auto addInt = [&b](int iAmount) {
        b.kind = kAddInt;
        b.iAmount = iAmount;
    };
    auto addReal = [&b](float fAmount) {
        b.kind = kAddReal;
        b.fAmount = fAmount;
    };
    auto rate = [&b](float fRate) {
        b.bRate = true;
        b.fRate = fRate;
    };
    switch (uType)
    {
    case 0: addReal(r.mAddAtk); break;
    // Unlike types 13 and 14, this one replaces the value with whatever the row holds, -1 and 0
    // included.
    case 1: b.kind = kReplace; b.iAmount = r.mAddStateEffect; break;
    case 2: addReal(r.mAddStateEffectRate); break;
    case 4: addInt(r.mAddType4); break;
    case 5: addReal(r.mAddCastTime); rate(r.mAddCastTime_P); break;
    case 6: addReal(r.mAddRecastTime); rate(r.mAddRecastTime_P); break;
    case 7: addInt(r.mAddHP); rate(r.mAddHP_P); break;
    case 8: addInt(r.mAddMP); rate(r.mAddMP_P); break;
    case 9: addReal(r.mAddTurnRate); break;
    case 10: addReal(r.mAddForgetRate); break;
    case 11: addInt(r.mAddLimitGauge); rate(r.mAddLimitGauge_P); break;
    case 12: addInt(r.mAddKeepTime); rate(r.mAddKeepTime_P); break;
    case 13: b.kind = kReplaceSet; b.iAmount = r.mAddKeepAtkElm; break;
    case 14: b.kind = kReplaceSet; b.iAmount = r.mAddKeepDefElm; break;
    case 15: addInt(r.mAddKeepSpeed); break;
    default:
        if (uType >= 16 && uType <= 32)
        {
            // Both arrays list the same 17 attributes in type order and are indexed by uType - 16,
            // so an entry must be moved or added in both together. Type 27, for example, takes
            // index 11: mAddKeepStr and mAddKeepStr_P.
            const int* const kAmounts[] = {
                &r.mAddKeepMaxHP, &r.mAddKeepMaxMP, &r.mAddKeepAtk, &r.mAddKeepMAtk, &r.mAddKeepHit,
                &r.mAddKeepEv, &r.mAddKeepAspd, &r.mAddKeepDef, &r.mAddKeepMDef, &r.mAddKeepHP_Recobary,
                &r.mAddKeepMP_Recobary, &r.mAddKeepStr, &r.mAddKeepVit, &r.mAddKeepAgi, &r.mAddKeepDex,
                &r.mAddKeepInt, &r.mAddKeepWis};
            const float* const kRates[] = {
                &r.mAddKeepMaxHP_P, &r.mAddKeepMaxMP_P, &r.mAddKeepAtk_P, &r.mAddKeepMAtk_P, &r.mAddKeepHit_P,
                &r.mAddKeepEv_P, &r.mAddKeepAspd_P, &r.mAddKeepDef_P, &r.mAddKeepMDef_P,
                &r.mAddKeepHP_Recobary_P, &r.mAddKeepMP_Recobary_P, &r.mAddKeepStr_P, &r.mAddKeepVit_P,
                &r.mAddKeepAgi_P, &r.mAddKeepDex_P, &r.mAddKeepInt_P, &r.mAddKeepWis_P};
            addInt(*kAmounts[uType - 16]);
            rate(*kRates[uType - 16]);
        }
        // Type 3 and types past 32 leave the value.
        break;
    }
    return b;
}

const TSsSkillTableSynergyEntry* SynergyRow(int iSynergyID)
{
    // A null table and an ID without a row both end as nullptr, which the callers treat as no
    // bonus.
    const TSsSkillTableSynergy* pTable = GetSkillTable11();
    return pTable ? pTable->Find(iSynergyID) : nullptr;
}
} // namespace

// The amount is applied first and the rate then works on the result: 100 with amount 10 and rate
// 0.5 gives 110, then 165. The two flags let a caller take either part alone.
int TCtPlayer::CalcAttrWithBonus(int iSynergyID, unsigned int uType, int iValue, BOOL bAddAmount, BOOL bApplyRate)
{
    const TSsSkillTableSynergyEntry* pRow = SynergyRow(iSynergyID);
    if (!pRow)
        return iValue;
    const Bonus b = BonusOf(*pRow, uType);
    if (bAddAmount)
    {
        if (b.kind == kAddInt)
            iValue += b.iAmount;
        else if (b.kind == kAddReal)
            iValue = static_cast<int>(static_cast<float>(iValue) + b.fAmount);
        else if (b.kind == kReplace || (b.kind == kReplaceSet && b.iAmount != -1))
            iValue = b.iAmount;
    }
    // This version drops the fraction after each step: 10 plus a real amount of 2.75 becomes 12,
    // and a rate of 0.5 then gives 18.
    if (bApplyRate && b.bRate)
        iValue = static_cast<int>(static_cast<float>(iValue) + static_cast<float>(iValue) * b.fRate);
    return iValue;
}

// Overload resolution on the value's type picks this version, which keeps fractions: the same 10,
// 2.75 and 0.5 give 19.125 here.
float TCtPlayer::CalcAttrWithBonus(int iSynergyID, unsigned int uType, float fValue, BOOL bAddAmount,
                                  BOOL bApplyRate)
{
    const TSsSkillTableSynergyEntry* pRow = SynergyRow(iSynergyID);
    if (!pRow)
        return fValue;
    const Bonus b = BonusOf(*pRow, uType);
    if (bAddAmount)
    {
        if (b.kind == kAddInt)
            fValue += static_cast<float>(b.iAmount);
        else if (b.kind == kAddReal)
            fValue += b.fAmount;
        else if (b.kind == kReplace || (b.kind == kReplaceSet && b.iAmount != -1))
            fValue = static_cast<float>(b.iAmount);
    }
    if (bApplyRate && b.bRate)
        fValue = fValue + fValue * b.fRate;
    return fValue;
}
