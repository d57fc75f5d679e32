// The skill window's documents: the lines a hovered skill icon writes into the popup board, from the
// skill tables, the item table and the own player's skill slots. Every table text that is a format goes
// through the checked formatter, so a text taking other arguments than a line passes falls back to the
// default.
#include "Brookfen/Ui/Character/TCtUiSkill.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtUiNumbers.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/Utility/GUtCheckedFormat.h"

#include <initializer_list>
#include <string>

namespace
{
// Length limit handed to every checked format call in this file.
const size_t kMaxLine = 1023;

GUtString GS(int iID, const char* pDefault)
{
    return GameString(iID, pDefault);
}

// The default is used twice: as the lookup default for the text id and as the formatter's
// fallback. Arguments are taken by value, so a string goes in as a c_str() pointer; one from a
// temporary stays valid because the temporary lives until the end of the whole call expression.
template <class... Args> GUtString Fmt(int iID, const char* pDefault, Args... args)
{
    return GUtCheckedFormat(GameString(iID, pDefault).c_str(), pDefault, kMaxLine, args...);
}

GUtString Int(int i)
{
    return GUtString(i);
}

// Joins the pieces left to right. Percent signs are added as pieces here, after formatting, so
// they never reach the formatter as part of a format.
GUtString Cat(std::initializer_list<GUtString> parts)
{
    GUtString s;
    for (const GUtString& p : parts)
        s += p;
    return s;
}

// Table values past the int range give its nearest limit, NaN gives 0.
int Trunc(float f)
{
    return TCtUiNumbers::TruncClamped(f);
}

// A missing table and a missing id both give null, so callers need only one test before they read
// the row.
template <class Table> auto* Row(Table* pTable, int iID)
{
    return pTable ? pTable->Find(iID) : nullptr;
}

// Null as long as the stage, its player system or the own player does not exist.
TPrPlayer* Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}
} // namespace

// Every line of the document passes through here, which keeps the count in step with the board.
// Nothing in this call chain clears the board or resets the count, so a fresh document needs both
// done beforehand. The popup board must already exist.
void TCtUiSkill::AddTipLine(const GUtString& sText, int iFont)
{
    m_pPopUpBoard->AddMessage(sText, iFont, -1);
    ++m_iTipLineCount;
}

// Resolves the icon to a row of the fighting tables, then writes the sections in a fixed order:
// form and kind, damage and hit, target, effects, cost, synergy. Each return of false comes before
// the first AddTipLine, so a refused icon leaves the board untouched. The id is passed by
// reference but is not changed.
bool TCtUiSkill::BuildSkillTip(int& iSkillID, int iRow)
{
    const TSsSkillTableEntry* pJob = nullptr;
    const TFsSkillTable1Entry* pS1 = nullptr;
    int iID = iSkillID;
    bool bPassive = false;
    // On tabs 0 and 2 the id names a job skill, and the use level chosen in the row picks the
    // fighting id: row 2 with m_iCurrentLv[1] at 3 reads m_iParam[2]. On the other tabs the id is
    // already a fighting id and the row is ignored.
    if (m_iTab == 0 || m_iTab == 2)
    {
        pJob = GetJobSkillRow(iSkillID);
        if (!pJob)
            return false;
        // Rows count from 1. A row outside 1 to 5 gives level 0, which the next test refuses, so
        // neither the level array nor m_iParam is read out of bounds.
        const int L = iRow >= 1 && iRow <= kLeftRows ? m_iCurrentLv[iRow - 1] : 0;
        if (L < 1 || L > TSsSkillTableEntry::LEVELS)
            return false;
        iID = pJob->m_iParam[L - 1];
        pS1 = Row(GetSkillTable1(), iID);
        bPassive = IsPassiveSkill(pJob);
    }
    else
    {
        pS1 = Row(GetSkillTable1(), iID);
        // No job-skill row here: the fighting row's own kind tells passive from active.
        bPassive = pS1 && pS1->m_iActiveType == 0;
    }
    if (!pS1)
        return false;
    const TFsSkillTable1Entry& s1 = *pS1;

    // Use types other than 0 to 2 write no line about the form.
    switch (s1.m_iUseType)
    {
    case 0:
        AddTipLine(GS(1559, "Only Human"), 0);
        break;
    case 1:
        AddTipLine(GS(1560, "Only Robot"), 0);
        break;
    case 2:
        AddTipLine(GS(1561, "Witch also"), 0);
        break;
    default:
        break;
    }
    AddTipLine(Cat({GS(1632, "SkillType"), bPassive ? GS(1634, "Passive") : GS(1633, "Active")}), 0);
    AddTipLine(GUtString(), 0);

    // The multiplier follows m_fDefHurtSensitiveLow; the hit bonus and success ratio follow m_iHitType.
    GUtString sLast;
    // Tracks whether this block wrote a line, so that the blank separator below appears only after
    // real text.
    bool bWrote = false;
    const float fDamage = s1.m_fExtra14;
    if (s1.m_iDmgType != 0 && fDamage != 0.0f)
    {
        // The small addition keeps truncation from losing a percent when the value lies just under
        // a whole one: 1.1999 becomes 1.2009 and shows 120, where plain truncation would show 119.
        const float v = static_cast<float>(fDamage + 0.001);
        sLast = Cat({GUtCheckedFormat(GS(1573, "Damage\xEF\xBC\x9A").c_str(),
                                      SystemText("Damage\xEF\xBC\x9A").c_str(), kMaxLine, Trunc(v * 100)),
                     GUtString("%")});
        AddTipLine(sLast, 0);
        bWrote = true;
        // The element line depends on the damage line and is left out for a negative element.
        // Element names start at text 806, so element 4 reads text 810.
        if (s1.m_iAtkElm >= 0)
        {
            sLast = Cat({GS(1578, "Elm"), GS(806 + s1.m_iAtkElm, "ElmType")});
            AddTipLine(sLast, 0);
        }
    }
    // Only hit type 0 shows the bonus. The sign picks the text and also stays on the number: -15
    // gives text 1621 followed by -15.
    if (s1.m_iHitType == 0 && s1.m_iExtra22 != 0)
    {
        sLast = Cat({GS(s1.m_iExtra22 > 0 ? 1624 : 1621, "Hit rate"), Int(s1.m_iExtra22)});
        AddTipLine(sLast, 0);
        bWrote = true;
    }
    // A ratio of exactly 1.0 is the neutral value and is not mentioned; 0.75 shows as 75%. Passive
    // skills skip the line whatever their ratio.
    if (!bPassive && s1.m_fExtra23 != 1.0f)
    {
        sLast = Cat({GS(1605, "Success rate"), Int(Trunc(s1.m_fExtra23 * 100)), GUtString("%")});
        AddTipLine(sLast, 0);
        bWrote = true;
    }
    if (bWrote && sLast.Length())
        AddTipLine(GUtString(), 0);

    // From here on the resolved id is passed, not iSkillID: the fighting tables are keyed by it,
    // and on the learned tabs iSkillID is a job-skill id that would select the wrong rows.
    AppendTargetLine(iID);
    AppendEffectLines(iID);
    if (s1.m_iDmgType >= 5 && s1.m_iDmgType <= 7)
        AddTipLine(GS(1604, "lgnore defense"), 0);
    AppendCostLines(iID);
    AppendSynergyLines(iID);
    return true;
}

void TCtUiSkill::AppendTargetLine(int iSkillID)
{
    const TFsSkillTable1Entry* pS1 = Row(GetSkillTable1(), iSkillID);
    if (!pS1)
        return;
    GUtString s = GS(1626, "Target");
    // The types that add the enemy text here, 5 to 10 and 12 to 14, are the same set
    // IsEnemyTargetSkill accepts, so a new type has to be entered in both. An unknown type leaves
    // the label alone on its line.
    switch (pS1->m_iTargetType)
    {
    case 1:
        s += GS(1571, "Self");
        break;
    case 2:
        s += Cat({GS(1568, "Friend"), GS(1569, "Only")});
        break;
    case 3:
        s += Cat({GS(1570, "In Circle"), GS(1572, "PartyMember")});
        break;
    case 4:
        s += Cat({GS(1570, "In Circle"), GS(1568, "Friend")});
        break;
    case 5:
    case 7:
        s += Cat({GS(1567, "Enemy"), GS(1569, "Only")});
        break;
    case 6:
    case 8:
    case 12:
    case 13:
    case 14:
        s += Cat({GS(1570, "In Circle"), GS(1567, "Enemy")});
        break;
    case 9:
        s += Cat({GS(1567, "Enemy"), GS(448, "Robot"), GS(1569, "Only")});
        break;
    case 10:
        s += Cat({GS(1570, "In Circle"), GS(1567, "Enemy"), GS(448, "Robot")});
        break;
    case 11:
        s += Cat({GS(1572, "PartyMemnber"), GS(1569, "Only")});
        break;
    default:
        break;
    }
    AddTipLine(s, 0);
    AddTipLine(GUtString(), 0);
}

void TCtUiSkill::AppendCostLines(int iSkillID)
{
    const TFsSkillTable2Entry* pS2 = Row(GetSkillTable2(), iSkillID);
    if (!pS2)
        return;
    const TFsSkillTable2Entry& s2 = *pS2;
    // A fixed amount takes precedence, and the ratio is looked at only when the amount is 0.
    // Amounts are stored as changes, so -30 is shown as a cost of 30. A ratio is what remains:
    // 0.75 shows as 25%, and 1.0 means no cost.
    auto cost = [&](int iID, const char* pDefault, int iAmount, float fRatio) {
        if (iAmount != 0)
            AddTipLine(Fmt(iID, pDefault, -iAmount), 0);
        else if (fRatio != 1.0f)
            AddTipLine(Cat({Fmt(iID, pDefault, 100 - Trunc(fRatio * 100)), GUtString("%")}), 0);
    };
    // Both HP pools use the same text, so a skill that draws on both writes two HP lines.
    cost(1562, "HP Cost:", s2.m_iPHp, s2.m_fPHp_P);
    cost(1562, "HP Cost:", s2.m_iRHp, s2.m_fRHp_P);
    cost(1563, "MP Cost:", s2.m_iMp, s2.m_fMp_P);
    cost(1564, "EP Cost:", s2.m_iEp, s2.m_fEp_P);
    TIsItemTable* pItems = GetItemTable();
    for (int k = 0; k < TFsSkillTable2Entry::ITEM_REQUIREMENTS; ++k)
    {
        // An id of 0 or less marks an empty slot. It is skipped and does not end the list, so
        // later slots are still read.
        if (s2.m_iItem[k] <= 0)
            continue;
        if (k == 0)
            AddTipLine(GS(1565, "Item Cost"), 0);
        if (const TIsItemTableEntry* pItem = Row(pItems, s2.m_iItem[k]))
            AddTipLine(Fmt(1590, "Item Cost", pItem->m_sName.c_str(), s2.m_iItemCount[k]), 0);
    }
    // Only a negative count is a cost. Beans a skill creates come from another table and are
    // written by AppendSpecialEffectLines.
    if (s2.m_iBean < 0)
        AddTipLine(Cat({Fmt(1877, "Bearn:%d ", s2.m_iBean), Fmt(1878, "Lost")}), 0);
    if (s2.m_iWeaponType > 0)
    {
        // Types 71 and 171 borrow the name of the type three below them. The text id is then the
        // type plus 229, less 83 for each full hundred: 71 becomes 68 and reads text 297, 171
        // becomes 168 and reads text 314.
        const int w = s2.m_iWeaponType == 71 || s2.m_iWeaponType == 171 ? s2.m_iWeaponType - 3 : s2.m_iWeaponType;
        const int t = w + 229 - (w / 100) * 83;
        AddTipLine(Fmt(1606, "Wepon Only", GS(t, "WeponType").c_str()), 0);
    }
    AddTipLine(GUtString(), 0);
}

// True only when all attack cells hold the same value and it is not 0. An all-zero row is
// therefore not uniform and falls to the loop over single elements in AppendEffectLines, which
// then writes nothing.
bool TCtUiSkill::IsElementAttackUniform(int iSkillID)
{
    const TFsSkillTable4Entry* pS4 = Row(GetSkillTable4(), iSkillID);
    if (!pS4 || pS4->m_fElmAtk[0] == 0.0f)
        return false;
    for (float f : pS4->m_fElmAtk)
        if (f != pS4->m_fElmAtk[0])
            return false;
    return true;
}

// The same test on the defence cells, with all zeros again counting as not uniform.
bool TCtUiSkill::IsElementDefenceUniform(int iSkillID)
{
    const TFsSkillTable4Entry* pS4 = Row(GetSkillTable4(), iSkillID);
    if (!pS4 || pS4->m_fElmSecond[0] == 0.0f)
        return false;
    for (float f : pS4->m_fElmSecond)
        if (f != pS4->m_fElmSecond[0])
            return false;
    return true;
}

// Used to turn the sign of a synergy's attack speed bonus. Type 11, the party member, lies inside
// the range but is left out; an id without a row counts as not aimed at an enemy.
bool TCtUiSkill::IsEnemyTargetSkill(int iSkillID)
{
    const TFsSkillTable1Entry* pS1 = Row(GetSkillTable1(), iSkillID);
    if (!pS1)
        return false;
    const int t = pS1->m_iTargetType;
    return (t >= 5 && t <= 10) || (t >= 12 && t <= 14);
}

// Writes the heading, the special effects, then each modifier that differs from its neutral value.
// Both rows are needed, otherwise not even the heading appears.
void TCtUiSkill::AppendEffectLines(int iSkillID)
{
    const TFsSkillTable4Entry* pS4 = Row(GetSkillTable4(), iSkillID);
    const TFsSkillTable1Entry* pS1 = Row(GetSkillTable1(), iSkillID);
    if (!pS4 || !pS1)
        return;
    const TFsSkillTable4Entry& s4 = *pS4;
    const TFsSkillTable1Entry& s1 = *pS1;
    GUtString W;
    // W keeps the text of the last effect line. The heading goes straight to AddTipLine, so W
    // stays empty until a real effect is written, which the test for the \"Nothing\" line relies
    // on.
    auto line = [&](const GUtString& s) {
        AddTipLine(s, 0);
        W = s;
    };
    AddTipLine(GS(1582, "Effect:"), 0);
    const bool E = AppendSpecialEffectLines(iSkillID);
    const bool bRobotOnly = s1.m_iUseType == 1;
    const GUtString sPercent("%");
    // Turns a ratio into a percentage change: 1.25 gives 25 and 0.75 gives -25.
    auto d = [](float r) { return r * 100.0f - 100.0f; };
    // Modifier cells, in table order: max HP, max MP, the two attacks, the two magic attacks, hit, evasion,
    // attack speed, defence, magic defence, HP recovery, MP recovery, Str, Vit, Agi, Dex, Int, Wis.
    const int* m = s4.m_iMod;
    // Runs parallel to the integer cells: one index has an amount, neutral at 0, and a ratio,
    // neutral at 1.0. When both differ from neutral, each gets its own line.
    const float* r = s4.m_fMod_P;
    // For texts that are formats with a place for the number. The sign of the change picks the
    // text: a ratio of 1.25 uses iUp with 25, and only the percent sign is added behind it.
    auto bonusFmt = [&](int c, int iUp, int iDown, const char* pDefault) {
        if (m[c] != 0)
            line(Fmt(m[c] > 0 ? iUp : iDown, pDefault, m[c]));
        if (r[c] != 1.0f)
            line(Cat({Fmt(d(r[c]) > 0 ? iUp : iDown, pDefault, Trunc(r[c] * 100) - 100), sPercent}));
    };
    // For texts that are plain labels: the signed number is appended, so a ratio of 0.5 gives the
    // iDown label, then -50%.
    auto bonusText = [&](int c, int iUp, int iDown, const char* pDefault) {
        if (m[c] != 0)
            line(Cat({GS(m[c] > 0 ? iUp : iDown, pDefault), Int(m[c])}));
        if (r[c] != 1.0f)
            line(Cat({GS(d(r[c]) > 0 ? iUp : iDown, pDefault), Int(Trunc(d(r[c]))), sPercent}));
    };
    // Folds two neighbouring cells into one line with their average, even if only one of them is
    // set. Amounts 10 and 15 give 12, since integer division drops the fraction; ratios 1.25 and
    // 1.75 give changes of 25 and 75, shown as 50%.
    auto pair = [&](int c, int iUp, int iDown, const char* pDefault) {
        if (m[c] != 0 || m[c + 1] != 0)
        {
            const int v = (m[c] + m[c + 1]) / 2;
            line(Cat({GS(v > 0 ? iUp : iDown, pDefault), Int(v)}));
        }
        if (r[c] != 1.0f || r[c + 1] != 1.0f)
        {
            const int v = Trunc((d(r[c]) + d(r[c + 1])) / 2);
            line(Cat({GS(v > 0 ? iUp : iDown, pDefault), Int(v), sPercent}));
        }
    };
    bonusFmt(0, 1574, 1576, "MaxHp");
    // Skills only for the robot form read the same cells but take other texts, here and for the
    // recovery in cell 12.
    bonusFmt(1, bRobotOnly ? 1856 : 1575, bRobotOnly ? 1857 : 1577, "MaxMp");
    bonusFmt(11, 1593, 1594, "HP Recover");
    bonusFmt(12, bRobotOnly ? 1854 : 1595, bRobotOnly ? 1855 : 1596, "MP Recover");
    // Covers cells 2 and 3, and the next call 4 and 5. Cell 8, the attack speed, has its own
    // handling further down because its sign can turn.
    pair(2, 1619, 842, "Attack");
    pair(4, 1620, 845, "MagicAttack");
    bonusText(9, 843, 844, "Def");
    bonusText(10, 846, 847, "MagicDef");
    bonusText(13, 820, 821, "Str");
    bonusText(14, 822, 823, "Vit");
    bonusText(15, 824, 825, "Agi");
    bonusText(16, 826, 827, "Dex");
    bonusText(17, 828, 829, "Int");
    bonusText(18, 830, 831, "Wis");
    bonusText(6, 848, 849, "Hit");
    bonusText(7, 850, 851, "Ev");
    const struct
    {
        float f;
        int iUp, iDown;
        const char* pDefault;
    } kRates[] = {{s4.m_fExperienceBonus, 1599, 1600, "Exp"},
                  {s4.m_fItemDropChanceBonus, 1628, 1629, "ItemDropChanceBonus"},
                  {s4.m_fItemRandomAttrChanceBonus, 1630, 1631, "ItemRandomAttrChanceBonus"}};
    // These are added shares, so their neutral value is 0.0 and not 1.0: 0.25 shows as 25%.
    for (const auto& k : kRates)
        if (k.f != 0.0f)
            line(Cat({Fmt(k.f > 0 ? k.iUp : k.iDown, k.pDefault, Trunc(k.f * 100)), sPercent}));
    // The speed value is the integer cell kept as a float.
    if (s4.m_fExtra5 != 0.0f)
        line(Cat({GS(s4.m_fExtra5 > 0 ? 852 : 853, "Speed"), Int(Trunc(s4.m_fExtra5))}));
    if (m[8] != 0)
    {
        // For target types from 5 up the amount changes sign before the text is chosen: a cell of
        // 20 becomes -20 and takes text 1598. The ratio below keeps its direction.
        const int w = s1.m_iTargetType >= 5 ? -m[8] : m[8];
        line(Fmt(w > 0 ? 1597 : 1598, "Aspd", w));
    }
    if (r[8] != 1.0f)
        line(Cat({Fmt(d(r[8]) > 0 ? 1597 : 1598, "Aspd", Trunc(d(r[8]))), sPercent}));
    const float c = s4.m_fPrepareSpeed;
    // The direction lies in the text, so both amounts come out without a minus: 1.25 gives 25 with
    // text 1853, and 0.75 gives 25 with text 1852. A value of 0 or less writes no line.
    if (c > 0.0f)
        line(c > 1.0f ? Fmt(1853, "casttime", Trunc(c * 100) - 100) : Fmt(1852, "casttime", 100 - Trunc(c * 100)));

    // Defaults for texts 806 to 813, indexed by element; the order must follow those ids.
    static const char* const kElements[8] = {"Elm None", "Elm Gold",  "Elm Tree", "Elm Water",
                                             "Elm Fire", "Elm Earth", "Elm Dark", "Elm Light"};
    // A uniform row becomes a single line in which the first cell stands for all elements.
    // Otherwise each cell that is not 0 gets its own line, named through text 806 plus its index.
    auto elements = [&](const float* p, bool bUniform, int iUp, int iDown, const char* pAll, const char* pOne) {
        if (bUniform)
        {
            line(Cat({Fmt(p[0] * 100 > 0 ? iUp : iDown, pAll, GS(1613, "All Elm").c_str(), Trunc(p[0] * 100)),
                      sPercent}));
            return;
        }
        for (int e = 0; e < TFsSkillTable4Entry::ELEMENTS; ++e)
            if (p[e] != 0.0f)
                line(Cat({Fmt(p[e] * 100 > 0 ? iUp : iDown, pOne, GS(806 + e, kElements[e]).c_str(),
                              Trunc(p[e] * 100)),
                          sPercent}));
    };
    elements(s4.m_fElmAtk, IsElementAttackUniform(iSkillID), 1609, 1610, "All Elm Attack", "Elm Attack");
    elements(s4.m_fElmSecond, IsElementDefenceUniform(iSkillID), 1611, 1612, "All Elm Defense", "Elm Defense");

    // The duration is the first integer cell.
    const int t = s4.m_iExtra1;
    if (t > 0)
    {
        // Splits the seconds into units, each reduced by the next larger one: 93784 gives 1 day, 2
        // hours, 3 minutes and 4 seconds. Units at 0 are left out below, so 3600 shows only the
        // hour.
        const int days = t / 86400, hours = (t / 3600) % 24, minutes = (t / 60) % 60, seconds = t % 60;
        GUtString s = GS(1566, "Time");
        if (days > 0)
            s += Fmt(1230, "day", days);
        if (hours > 0)
            s += Fmt(1231, "hour", hours);
        if (minutes > 0)
            s += Fmt(1232, "minute", minutes);
        if (seconds > 0)
            s += Fmt(1233, "second", seconds);
        if (s.Length())
            line(s);
    }
    if (s1.m_iEffectType > 0)
        if (const TFsSkillTableEffectEntry* pEffect = Row(GetSkillTableEffect(), s1.m_iEffectType))
            line(Fmt(1851, "", Trunc(s1.m_fExtra52 * 100), pEffect->m_sName.c_str()));
    // Reached with both empty only if neither the special effects nor the modifiers wrote any
    // text.
    if (!E && !W.Length())
    {
        AddTipLine(GS(739, "Nothing"), 0);
        AddTipLine(GUtString(), 0);
    }
    // The charge time is the fourth float after the target type.
    const float fCharge = s1.m_fArea28;
    // Comes after the test above and bypasses W, so a charge time does not count as an effect: a
    // skill with nothing else shows both lines. Attack types other than 1 and 2 show no charge
    // time.
    if (fCharge > 0.0f)
    {
        if (s1.m_iAtkType == 1)
            AddTipLine(Fmt(1684, "charge : %f", static_cast<double>(fCharge)), 0);
        else if (s1.m_iAtkType == 2)
            AddTipLine(Fmt(1685, "spell charge : %f", static_cast<double>(fCharge)), 0);
    }
}

// Writes the effects that are not plain modifiers, under the heading the caller has already put
// up. The result tells AppendEffectLines whether there was text; a missing row counts as no
// effect.
bool TCtUiSkill::AppendSpecialEffectLines(int iSkillID)
{
    const TFsSkillTable3Entry* pS3 = Row(GetSkillTable3(), iSkillID);
    const TFsSkillTable4Entry* pS4 = Row(GetSkillTable4(), iSkillID);
    if (!pS3 || !pS4)
        return false;
    const TFsSkillTable3Entry& s3 = *pS3;
    GUtString sLast;
    bool bWrote = false;
    auto line = [&](const GUtString& s) {
        AddTipLine(s, 0);
        sLast = s;
        bWrote = true;
    };
    auto P = [](float x) { return Cat({GS(1625, "Probability"), Int(Trunc(x * 100)), GUtString("%")}); };
    // The back chance is the column before m_fTuntAccneed.
    const struct
    {
        float x;
        int iID;
        const char* pDefault;
    } kChances[] = {{s3.m_fStealProbability, 1616, "Steal"},
                    {s3.m_fExtra10, 1617, "BackAccneed Skill"},
                    {s3.m_fTuntAccneed, 1618, "Provocative"},
                    {s3.m_fForgetAccneed, 1622, "Provocative"}};
    // Each chance above 0 takes two lines, first the percentage and then the effect it belongs to:
    // 0.25 gives the probability line with 25%, followed by the name.
    for (const auto& k : kChances)
        if (k.x > 0.0f)
        {
            line(P(k.x));
            line(GS(k.iID, k.pDefault));
        }
    if (s3.m_fRezHp > 0.0f)
    {
        line(Cat({GS(189, "HP"), Int(Trunc(s3.m_fRezHp * 100)), GUtString("%"), GS(1581, "Healing")}));
        line(GS(1623, "Provocative"));
    }
    // Tells only the direction of the change, never the amount; 0 writes nothing.
    auto change = [&](int v, const GUtString& sWhat) {
        if (v > 0)
            line(Cat({sWhat, GS(1581, "recover")}));
        else if (v < 0)
            line(Cat({sWhat, GS(1580, "decrease")}));
    };
    change(s3.m_iTPHp, GS(189, "HP"));
    change(s3.m_iTMp, GS(888, "MP"));
    change(s3.m_iTRHp, Cat({GS(930, "Robot"), GS(189, "HP")}));
    change(s3.m_iTEp, GS(190, "EP"));
    // The bean count is the first of the four integers after the ten that follow the steal chance.
    const int iBeans = s3.m_iExtra18to32[10];
    if (iBeans > 0)
        line(Cat({Fmt(1877, "Bean:%d", iBeans), Fmt(1884, "Create")}));
    // Chance and power share one line: a probability of 0.25 with a factor of 1.5 reads 25% and
    // then 150%. The name follows on its own line.
    if (pS4->m_fBackstabProbability > 0.0f)
    {
        line(Cat({GS(1625, "Probability"), Int(Trunc(pS4->m_fBackstabProbability * 100)), GUtString("%, "),
                  Fmt(1573, "Power", Trunc(pS4->m_fBackstab * 100)), GUtString("%")}));
        line(GS(1615, "Backstab"));
    }
    return bWrote && sLast.Length();
}

// Lists the skills a synergy asks for, then its bonuses. If the stage, the player or the synergy
// row is missing, the section is left out without a trace, and the rest of the document stands.
void TCtUiSkill::AppendSynergyLines(int iSkillID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtFightingSystem* pFighting = pStage ? pStage->GetFightingSystem() : nullptr;
    TPrPlayer* pMe = Me();
    if (!pFighting || !pMe)
        return;
    // Goes back from the fighting id to the job skill of the own player, because the synergy table
    // is keyed by job skill. 0 means none was found.
    const int F = pFighting->FindJobSkillOf(pMe, iSkillID);
    if (F == 0 || !pStage->GetSkillSystem())
        return;
    const TSsSkillTableSynergyEntry* pY = Row(TSsSkillSystem::ms_pSkillTableSynergy, F);
    if (!pY)
        return;
    AddTipLine(GS(1692, "Synergy skill"), 0);
    for (int i = 0; i < TSsSkillTableSynergyEntry::NEED_SKILLS; ++i)
    {
        const int q = pY->m_iNeedSkill[i];
        const int l = pY->m_iNeedSkillLv[i];
        // A needed id without a job-skill row is passed over, and the remaining ones are still
        // listed.
        const TSsSkillTableEntry* pRow = GetJobSkillRow(q);
        if (!pRow)
            continue;
        bool bHeld = false;
        // Scans the player's skill slots and stops at the first that holds the skill at the needed
        // level or above: for a need of 3, level 2 fails and level 5 passes.
        for (int k = 0; k < PR_SKILL_NUM && !bHeld; ++k)
            bHeld = pMe->GetSkill(k) == q && pMe->GetSkillLv(k) >= l;
        // The font shows the state: 0 for a requirement that is met, 1 for one that is not. The
        // bonus lines follow either way.
        AddTipLine(GUtCheckedFormat("%s (%d)", "%s (%d)", kMaxLine, pRow->m_sSkillName.c_str(), l), bHeld ? 0 : 1);
    }
    AppendSynergyBonusLines(iSkillID, *pY);
    AddTipLine(GUtString(" "), 0);
}

// The leading space sets the bonus lines in from the rest of the document.
void TCtUiSkill::AddSynergyTipLine(const GUtString& sText)
{
    AddTipLine(Cat({GUtString(" "), sText}), 0);
}

// Writes a line for each bonus that differs from its neutral value, and that value varies: 0 for
// amounts and for most ratios, -1 for the two elements, 1.0 for the cast and recast ratios. The
// skill's own rows supply the attack type, form and chances that select the texts; without them
// nothing is written.
void TCtUiSkill::AppendSynergyBonusLines(int iSkillID, const TSsSkillTableSynergyEntry& y)
{
    const TFsSkillTable1Entry* pS1 = Row(GetSkillTable1(), iSkillID);
    const TFsSkillTable3Entry* pS3 = Row(GetSkillTable3(), iSkillID);
    if (!pS1 || !pS3)
        return;
    const TFsSkillTable1Entry& s1 = *pS1;
    auto U = [](float x) { return x > 0 ? GS(1579, "up") : GS(1580, "up"); };
    auto add = [&](const GUtString& s) { AddSynergyTipLine(s); };
    // "pow %f" takes a double: the truncated percentage goes as one.
    if (y.mAddAtk != 0.0f)
        add(Cat({Fmt(1573, "pow %f", static_cast<double>(Trunc(y.mAddAtk * 100))), GS(1694, "%up")}));
    if (y.mAddStateEffect != 0)
        if (const TFsSkillTableEffectEntry* pEffect = Row(GetSkillTableEffect(), y.mAddStateEffect))
            add(GUtCheckedFormat(GS(1851, "%d\xEF\xBC\x85 %s").c_str(),
                                 SystemText("%d\xEF\xBC\x85 %s").c_str(), kMaxLine,
                                 Trunc(y.mAddStateEffectRate * 100), pEffect->m_sName.c_str()));
    // The stored sign is turned for display, and a plus is added by hand because the number alone
    // would not show it: 5 reads -5, and -5 reads +5.
    if (y.mAddType3 != 0)
        add(Cat({GS(1979, "cost mp : "), GUtString(-y.mAddType3 > 0 ? "+" : ""), Int(-y.mAddType3)}));
    if (y.mAddCastTime != 0.0f)
        add(Cat({Fmt(s1.m_iAtkType == 2 ? 1685 : 1684, "cast time %f", static_cast<double>(y.mAddCastTime)),
                 U(y.mAddCastTime)}));
    if (y.mAddRecastTime != 0.0f)
        add(Cat({Fmt(1686, "cast time %f", static_cast<double>(y.mAddRecastTime)), U(y.mAddRecastTime)}));
    if (y.mAddHP != 0)
        add(Cat({Fmt(1696, "hp Healing %d", y.mAddHP), GS(1694, "%up")}));
    if (y.mAddMP != 0)
        add(Cat({Fmt(s1.m_iUseType == 1 ? 1975 : 1697, "mp Healing %d", y.mAddMP), GS(1694, "%up")}));
    // If the skill already has this chance, the line says it rises. If not, the synergy brings the
    // effect in, and its name stands alone. The forget chance below works the same way.
    if (y.mAddTurnRate != 0.0f)
        add(pS3->m_fTuntAccneed != 0.0f ? Cat({GS(1618, "tunt"), GS(1698, "up")}) : GS(1618, "tunt"));
    if (y.mAddForgetRate != 0.0f)
        add(pS3->m_fForgetAccneed != 0.0f ? Cat({GS(1622, "Forget"), GS(1698, "up")}) : GS(1622, "Forget"));
    if (y.mAddLimitGauge != 0)
        add(Cat({GS(1699, "limit over."), GS(1579, "up")}));
    if (y.mAddKeepTime != 0)
        add(Cat({GS(1700, "keep time"), Fmt(1233, "%d s", y.mAddKeepTime)}));
    // -1 stands for no element, since 0 is a valid one and reads text 806.
    if (y.mAddKeepAtkElm != -1)
        add(Cat({GS(1689, "atk elm"), GS(806 + y.mAddKeepAtkElm, "")}));
    if (y.mAddKeepDefElm != -1)
        add(Cat({GS(1701, "def elm"), GS(806 + y.mAddKeepDefElm, "")}));
    if (y.mAddKeepSpeed != 0)
        add(Cat({GS(853, "speed"), GS(1579, "up")}));
    if (y.mAddKeepMaxHP != 0)
        add(Cat({Fmt(1574, "max hp %d", y.mAddKeepMaxHP), GS(1579, "up")}));
    if (y.mAddKeepMaxMP != 0)
        add(Cat({Fmt(s1.m_iUseType == 1 ? 1976 : 1575, "max mp %d", y.mAddKeepMaxMP), GS(1579, "up")}));
    auto signedText = [&](int v, int iUp, int iDown, const char* pDefault) {
        if (v != 0)
            add(Cat({GS(v > 0 ? iUp : iDown, pDefault), Int(v)}));
    };
    signedText(y.mAddKeepAtk, 1619, 842, "normal atk");
    signedText(y.mAddKeepMAtk, 1620, 845, "magic atk");
    signedText(y.mAddKeepHit, 848, 849, "hit");
    signedText(y.mAddKeepEv, 850, 851, "ev");
    if (y.mAddKeepAspd != 0)
    {
        // A bonus on a skill aimed at enemies is shown from the target's side: 5 becomes -5 and
        // takes text 1598.
        const int w = IsEnemyTargetSkill(iSkillID) ? -y.mAddKeepAspd : y.mAddKeepAspd;
        add(Fmt(w >= 0 ? 1597 : 1598, "aspd %d", w));
    }
    signedText(y.mAddKeepDef, 843, 844, "normal def");
    signedText(y.mAddKeepMDef, 846, 847, "magic def");
    if (y.mAddKeepHP_Recobary != 0)
        add(Fmt(y.mAddKeepHP_Recobary >= 0 ? 1593 : 1594, "auto hp heal %d", y.mAddKeepHP_Recobary));
    if (y.mAddKeepMP_Recobary != 0)
    {
        // Use types 0 and 2 share the human texts, and any other type takes the second pair.
        // Within each pair the sign picks the id.
        const bool bHuman = s1.m_iUseType == 0 || s1.m_iUseType == 2;
        const int v = y.mAddKeepMP_Recobary;
        add(Fmt(bHuman ? (v >= 0 ? 1595 : 1596) : (v >= 0 ? 1977 : 1978), "auto mp heal %d", v));
    }
    const struct
    {
        int v;
        int iBase;
        const char* pName;
    } kStats[] = {{y.mAddKeepStr, 820, "str"}, {y.mAddKeepVit, 822, "vit"}, {y.mAddKeepAgi, 824, "agi"},
                  {y.mAddKeepDex, 826, "dex"}, {y.mAddKeepInt, 828, "int"}, {y.mAddKeepWis, 830, "wis"}};
    // The text for a loss directly follows the one for a gain, so one base id is enough: -3 on the
    // 822 entry reads text 823 and then -3.
    for (const auto& k : kStats)
        if (k.v != 0)
            add(Cat({GS(k.iBase + (k.v >= 0 ? 0 : 1), k.pName), Int(k.v)}));
    // Shown as a reduction: 0.75 gives 25, while 1.25 would give -25. Attack types 1 and 2 have
    // separate texts, and other types have none, so they are kept out.
    if (y.mAddCastTime_P != 1.0f && (s1.m_iAtkType == 1 || s1.m_iAtkType == 2))
        add(Fmt(s1.m_iAtkType == 1 ? 1702 : 1703, "xxx %d xxx", 100 - Trunc(y.mAddCastTime_P * 100)));
    if (y.mAddRecastTime_P != 1.0f)
        add(Fmt(1704, "xxx %d xxx", 100 - Trunc(y.mAddRecastTime_P * 100)));
    const bool bRobotOnly = s1.m_iUseType == 1;
    // Unlike the two time ratios above, these are shares added on top and are neutral at 0.0: 0.25
    // shows as 25 and -0.1 as a negative number in the same text. Two MP entries switch ids for
    // robot-only skills.
    const struct
    {
        float x;
        int iID;
    } kRates[] = {{y.mAddHP_P, 1705},
                  {y.mAddMP_P, 1706},
                  {y.mAddLimitGauge_P, 1707},
                  {y.mAddKeepTime_P, 1708},
                  {y.mAddKeepMaxHP_P, 1709},
                  {y.mAddKeepMaxMP_P, bRobotOnly ? 1974 : 1710},
                  {y.mAddKeepAtk_P, 1711},
                  {y.mAddKeepMAtk_P, 1712},
                  {y.mAddKeepHit_P, 1713},
                  {y.mAddKeepEv_P, 1714},
                  {y.mAddKeepAspd_P, 1715},
                  {y.mAddKeepDef_P, 1716},
                  {y.mAddKeepMDef_P, 1717},
                  {y.mAddKeepHP_Recobary_P, 1718},
                  {y.mAddKeepMP_Recobary_P, bRobotOnly ? 1973 : 1719},
                  {y.mAddKeepStr_P, 1720},
                  {y.mAddKeepVit_P, 1721},
                  {y.mAddKeepAgi_P, 1722},
                  {y.mAddKeepDex_P, 1723},
                  {y.mAddKeepInt_P, 1724},
                  {y.mAddKeepWis_P, 1725}};
    for (const auto& k : kRates)
        if (k.x != 0.0f)
            add(Fmt(k.iID, "xxx %d xxx", Trunc(k.x * 100)));
}
