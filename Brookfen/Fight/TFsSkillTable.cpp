/*
 * Turns rows of skill text into typed fields, with one _UpdateByString for each of the six row
 * types. A row's ID must already be in m_iEntryID when its method starts, because the ID checks
 * read it before any cell is copied. The cells are then read by fixed position, and fields with
 * limits go through TCT_ROW_CHECK, which gets the condition both as code and as text. Cost cells
 * pass through TFsReadCostCell, which yields an integer and a rate together.
 */
#include "Brookfen/Fight/TFsSkillTable.h"

#include "Brookfen/Data/TCtTableCell.h"

#include <cstring>
#include <string>

namespace
{
bool InRange(float f, float fLow, float fHigh)
{
    return f >= fLow && f <= fHigh;
}

// The two integers of a "low-high" cell, split at '-' as strtok does; false when either is missing.
bool SplitRange(const GUtString& sCell, int& iLow, int& iHigh)
{
    const std::string s = sCell.c_str();
    // Leading dashes are skipped, so a minus sign never reaches the number: "-5-10" reads as 5 and
    // 10. The outputs are written only at the end, so a false return leaves both as they were.
    size_t a = s.find_first_not_of('-');
    if (a == std::string::npos)
        return false;
    size_t aEnd = s.find('-', a);
    if (aEnd == std::string::npos)
        return false;
    // Skips a whole run of dashes: "10--20" splits like "10-20", with a = 0, aEnd = 2 and b = 4
    // instead of 3. "10-" stops here, and "10" has already failed at the search for the first
    // dash.
    size_t b = s.find_first_not_of('-', aEnd);
    if (b == std::string::npos)
        return false;
    size_t bEnd = s.find('-', b);
    iLow = GUtString(s.substr(a, aEnd - a).c_str()).ToInteger();
    // The second number ends at the next dash or at the end of the text, so "1-2-3" gives 1 and 2
    // and drops the rest.
    iHigh = GUtString(s.substr(b, bEnd == std::string::npos ? std::string::npos : bEnd - b).c_str()).ToInteger();
    return true;
}
} // namespace

// Both blocks include their ends. The gap from 2501 to 7000 holds the effect row IDs 6501 to 7000,
// so no number can be both a skill and an effect.
bool TFsIsSkillID(int iID)
{
    return (iID >= 1001 && iID <= 2500) || (iID >= 7001 && iID <= 20000);
}

// Sets both outputs on either path, so nothing of an earlier row stays behind. "%50" gives the
// integer 0 and the rate 0.5, while "30" gives 30 and 1.0. "%100" and a plain "0" come out the
// same, as 0 and 1.0.
void TFsReadCostCell(const GUtString** ppCells, int iPos, int& iValue, float& fRate)
{
    const GUtString sCell = TCtCellText(ppCells, iPos);
    // The length is tested first so that an empty cell takes the plain-number path, which also
    // gives it the rate 1.0.
    if (sCell.Length() > 0 && sCell.c_str()[0] == '%')
    {
        iValue = 0;
        fRate = GUtString(sCell.c_str() + 1).ToFloat() / 100.0f;
        return;
    }
    iValue = sCell.ToInteger();
    fRate = 1.0f;
}

// Expands to code that reads m_iEntryID, so it works only inside a row's own methods. The text
// repeats the limits of TFsIsSkillID by hand; change both together, or the stated condition no
// longer matches the one tested.
#define TFS_ID_CHECK()                                                                                        \
    TCT_ROW_CHECK(TFsIsSkillID(m_iEntryID),                                                                   \
                  "(m_iEntryID >= 1001 && m_iEntryID <= 2500)||(m_iEntryID >= 7001 && m_iEntryID <= 20000)")

void TFsSkillTable1Entry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    TFS_ID_CHECK();
    m_sName = TCtCellText(c, 1);
    m_sAimText = TCtCellText(c, 2);
    m_iExtra3 = TCtCellInt(c, 3);
    m_iExtra4 = TCtCellInt(c, 4);
    m_iAtkType = TCtCellInt(c, 5);
    TCT_ROW_CHECK(m_iAtkType >= 1 && m_iAtkType <= 3, "m_iAtkType >= 1 && m_iAtkType <= 3");
    m_iUseType = TCtCellInt(c, 6);
    TCT_ROW_CHECK(m_iUseType >= 0 && m_iUseType <= 2, "m_iUseType >= 0 && m_iUseType <= 2");
    m_iTargetUseableType = TCtCellInt(c, 7);
    TCT_ROW_CHECK(m_iTargetUseableType >= 0 && m_iTargetUseableType <= 2,
                  "m_iTargetUseableType >= 0 && m_iTargetUseableType <= 2");
    m_iDmgType = TCtCellInt(c, 8);
    TCT_ROW_CHECK(m_iDmgType >= 0 && m_iDmgType <= 8, "m_iDmgType >= 0 && m_iDmgType <= 8");
    m_iCastType = TCtCellInt(c, 9);
    TCT_ROW_CHECK(m_iCastType >= 1 && m_iCastType <= 9, "m_iCastType >= 1 && m_iCastType <= 9");
    m_iActiveType = TCtCellInt(c, 10);
    TCT_ROW_CHECK(m_iActiveType >= 0 && m_iActiveType <= 1, "m_iActiveType >= 0 && m_iActiveType <= 1");
    m_iExtra11 = TCtCellInt(c, 11);
    m_iExtra12 = TCtCellInt(c, 12);
    m_fDefHurtSensitiveLow = TCtCellFloat(c, 13);
    TCT_ROW_CHECK(m_fDefHurtSensitiveLow >= 0, "m_fDefHurtSensitiveLow >= 0");
    m_fExtra14 = TCtCellFloat(c, 14);
    m_fHumanAtkAdd = TCtCellFloat(c, 15);
    TCT_ROW_CHECK(InRange(m_fHumanAtkAdd, 0, 10), "m_fHumanAtkAdd >= 0 && m_fHumanAtkAdd <= 10");
    m_fRobotAtkAdd = TCtCellFloat(c, 16);
    TCT_ROW_CHECK(InRange(m_fRobotAtkAdd, 0, 10), "m_fRobotAtkAdd >= 0 && m_fRobotAtkAdd <= 10");
    m_iAtkElm = TCtCellInt(c, 17);
    TCT_ROW_CHECK(m_iAtkElm >= 0 && m_iAtkElm <= 7, "m_iAtkElm >= 0 && m_iAtkElm <= 7");
    m_iExtra18 = TCtCellInt(c, 18);
    m_iExtra19 = TCtCellInt(c, 19);
    m_iExtra20 = TCtCellInt(c, 20);
    m_iHitType = TCtCellInt(c, 21);
    TCT_ROW_CHECK(m_iHitType >= 0 && m_iHitType <= 1, "m_iHitType >= 0 && m_iHitType <= 1");
    m_iExtra22 = TCtCellInt(c, 22);
    m_fExtra23 = TCtCellFloat(c, 23);
    m_iTargetType = TCtCellInt(c, 24);
    TCT_ROW_CHECK(m_iTargetType >= 1 && m_iTargetType <= 14, "m_iTargetType >= 1 && m_iTargetType <= 14");
    m_fRadius = TCtCellFloat(c, 25);
    m_fArea26 = TCtCellFloat(c, 26);
    m_fArea27 = TCtCellFloat(c, 27);
    m_fArea28 = TCtCellFloat(c, 28);
    m_fArea29 = TCtCellFloat(c, 29);
    m_fCoolDown = TCtCellFloat(c, 30);
    // The remainder takes the sign of the cell: 4 gives 0, 5 gives 1 and -5 gives -1, so a test
    // for an odd cell must compare with 0, not with 1.
    m_iExtra31 = TCtCellInt(c, 31) % 2;
    m_iCoolDownGroup = TCtCellInt(c, 32);
    m_sCastSFX = TCtCellText(c, 33);
    m_iFX2Type = TCtCellInt(c, 34);
    TCT_ROW_CHECK(m_iFX2Type >= 0 && m_iFX2Type <= 9, "m_iFX2Type >= 0 && m_iFX2Type <= 9");
    m_bCannon = TCtCellFlag(c, 35);
    m_sUseSFX = TCtCellText(c, 36);
    m_sExtra37 = TCtCellText(c, 37);
    m_fExtra38 = TCtCellFloat(c, 38);
    m_sHitSFX = TCtCellText(c, 39);
    m_sExtra40 = TCtCellText(c, 40);
    m_iSkillPose = TCtCellInt(c, 41);
    m_iExtra42 = TCtCellInt(c, 42);
    m_fExtra43 = TCtCellFloat(c, 43);
    m_iExtra44 = TCtCellInt(c, 44);
    m_iExtra45 = TCtCellInt(c, 45);
    // The cell is kept in a local because the check applies to the positive number while the field
    // holds its negative. A cell of 4 passes and is stored as -4; 0 stays 0, and 1 fails because
    // it lies between the two accepted cases.
    const int iTrigger = TCtCellInt(c, 46);
    TCT_ROW_CHECK(iTrigger == 0 || (iTrigger >= 2 && iTrigger <= 9),
                  "m_iTriggerType == 0 || (m_iTriggerType >= 2 && m_iTriggerType <= 9)");
    m_iTriggerType = -iTrigger;
    m_iExtra47 = TCtCellInt(c, 47);
    // This is a replacement and not a clamp to the nearest end: 0 and 2000 both become 1024, while
    // 1 and 500 stay.
    if (m_iExtra47 < 1 || m_iExtra47 > 1024)
        m_iExtra47 = 1024;
    m_fExtra48 = TCtCellFloat(c, 48);
    m_bExtra49 = TCtCellFlag(c, 49);
    m_iSkillType = TCtCellInt(c, 50);
    TCT_ROW_CHECK(m_iSkillType >= IMMEDIATE_SKILL && m_iSkillType <= DURATIVE_INTERRUPTABLE_SKILL,
                  "m_iSkillType >= IMMEDIATE_SKILL && m_iSkillType <= DURATIVE_INTERRUPTABLE_SKILL");
    m_iEffectType = TCtCellInt(c, 51);
    // The bounds are those TFsSkillTableEffectEntry demands of its row IDs, so the two must move
    // together. Only the number is tested here, not whether such a row exists.
    TCT_ROW_CHECK(m_iEffectType == NO_EFFECT || (m_iEffectType >= 6501 && m_iEffectType <= 7000),
                  "m_iEffectType == NO_EFFECT || (m_iEffectType >= 6501 && m_iEffectType <= 7000)");
    m_fExtra52 = TCtCellFloat(c, 52);
    m_iExtra53 = TCtCellInt(c, 53);
    m_iExtra54 = TCtCellInt(c, 54);
    m_fExtra55 = TCtCellFloat(c, 55);
    m_iExtra56 = TCtCellInt(c, 56);
    m_sTriggerSFX = TCtCellText(c, 57);
    m_sMotionEffect = TCtCellText(c, 58);
    m_sMotionEffectParam = TCtCellText(c, 59);
    m_iMotionEffectCount = TCtCellInt(c, 60);
    m_iExtra61 = TCtCellInt(c, 61);
    m_iExistDependence = TCtCellInt(c, 62);
    TCT_ROW_CHECK(m_iExistDependence >= 0 && m_iExistDependence <= 2,
                  "m_iExistDependence >= 0 && m_iExistDependence <= 2");
    m_iDispel = TCtCellInt(c, 63);
    TCT_ROW_CHECK(m_iDispel >= 0 && m_iDispel <= 1, "m_iDispel >= 0 && m_iDispel <= 1");
    m_sExtra64 = TCtCellText(c, 64);
    m_sDescription = TCtCellText(c, DESCRIPTION_CELL);
    m_sIconImage = TCtCellText(c, ICON_IMAGE_CELL);
    m_sInfluenceSFX = TCtCellText(c, INFLUENCE_SFX_CELL);
}

void TFsSkillTable2Entry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    TFS_ID_CHECK();
    m_iExtra1 = TCtCellInt(c, 1);
    m_iRange = TCtCellInt(c, 2);
    // Each requirement is a pair of neighbouring cells, item then count: i = 0 reads cells 3 and
    // 4, i = 4 reads 11 and 12. Raising ITEM_REQUIREMENTS would run into cell 13, the weapon type.
    for (int i = 0; i < ITEM_REQUIREMENTS; ++i)
    {
        m_iItem[i] = TCtCellInt(c, 3 + 2 * i);
        m_iItemCount[i] = TCtCellInt(c, 4 + 2 * i);
    }
    m_iWeaponType = TCtCellInt(c, 13);
    // The check that follows covers the rate only, so "%-10" fails with -0.1, while a plain "-10"
    // passes because its rate is 1.0.
    TFsReadCostCell(c, 14, m_iPHp, m_fPHp_P);
    TCT_ROW_CHECK(m_fPHp_P >= 0, "m_fPHp_P >= 0");
    TFsReadCostCell(c, 15, m_iMp, m_fMp_P);
    TCT_ROW_CHECK(m_fMp_P >= 0, "m_fMp_P >= 0");
    TFsReadCostCell(c, 16, m_iRHp, m_fRHp_P);
    TCT_ROW_CHECK(m_fRHp_P >= 0, "m_fRHp_P >= 0");
    TFsReadCostCell(c, 17, m_iEp, m_fEp_P);
    TCT_ROW_CHECK(m_fEp_P >= 0, "m_fEp_P >= 0");
    m_iBean = TCtCellInt(c, 18);
}

void TFsSkillTable3Entry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    TFS_ID_CHECK();
    // The three arrays are parallel and follow the cell order, so one index picks the value, the
    // rate and the check text of the same cell. For i = 4, cell 5 goes into m_iTPHp and m_fTPHp_P
    // and is checked as "m_fTPHp_P >= 0". A new pair has to go into the same place in all three.
    int* const apValue[8] = {&m_iPHp, &m_iMp, &m_iRHp, &m_iEp, &m_iTPHp, &m_iTMp, &m_iTRHp, &m_iTEp};
    float* const apRate[8] = {&m_fPHp_P, &m_fMp_P, &m_fRHp_P, &m_fEp_P, &m_fTPHp_P, &m_fTMp_P, &m_fTRHp_P, &m_fTEp_P};
    const char* const apCheck[8] = {"m_fPHp_P >= 0",  "m_fMp_P >= 0",  "m_fRHp_P >= 0",  "m_fEp_P >= 0",
                                    "m_fTPHp_P >= 0", "m_fTMp_P >= 0", "m_fTRHp_P >= 0", "m_fTEp_P >= 0"};
    for (int i = 0; i < 8; ++i)
    {
        TFsReadCostCell(c, 1 + i, *apValue[i], *apRate[i]);
        TCT_ROW_CHECK(*apRate[i] >= 0, apCheck[i]);
    }
    m_iExtra9 = TCtCellInt(c, 9);
    m_fExtra10 = TCtCellFloat(c, 10);
    m_fTuntAccneed = TCtCellFloat(c, 11);
    TCT_ROW_CHECK(InRange(m_fTuntAccneed, 0, 1), "m_fTuntAccneed >= 0 && m_fTuntAccneed <= 1");
    m_fForgetAccneed = TCtCellFloat(c, 12);
    TCT_ROW_CHECK(InRange(m_fForgetAccneed, 0, 1), "m_fForgetAccneed >= 0 && m_fForgetAccneed <= 1");
    // The condition does the parsing: SplitRange fills the two range fields while the check is
    // evaluated, so taking the check out would also leave them unread. "10-20" sets 10 and 20.
    TCT_ROW_CHECK(SplitRange(TCtCellText(c, 13), m_iRangeLow, m_iRangeHigh), "token");
    m_iHairColor = TCtCellInt(c, 14);
    TCT_ROW_CHECK(m_iHairColor >= 0 && m_iHairColor <= 8, "m_iHairColor >= 0 && m_iHairColor <= 8");
    m_fRezHp = TCtCellFloat(c, 15);
    TCT_ROW_CHECK(InRange(m_fRezHp, 0, 1), "m_fRezHp >= 0 && m_fRezHp <= 1");
    m_fCounterTime = TCtCellFloat(c, 16);
    TCT_ROW_CHECK(InRange(m_fCounterTime, 0, 10), "m_fCounterTime >= 0 && m_fCounterTime <= 10");
    m_fStealProbability = TCtCellFloat(c, 17);
    TCT_ROW_CHECK(InRange(m_fStealProbability, 0, 1), "m_fStealProbability >= 0 && m_fStealProbability <= 1");
    for (int i = 0; i < 15; ++i)
        m_iExtra18to32[i] = TCtCellInt(c, 18 + i);
}

void TFsSkillTable4Entry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    TFS_ID_CHECK();
    m_iExtra1 = TCtCellInt(c, 1);
    m_iExtra2 = TCtCellInt(c, 2);
    m_iExtra3 = TCtCellInt(c, 3);
    m_iExtra4 = TCtCellInt(c, 4);
    // Read as an integer and then converted, so the field never holds a fraction.
    m_fExtra5 = (float)TCtCellInt(c, 5);
    m_iEffectCastType = TCtCellInt(c, 6);
    TCT_ROW_CHECK(m_iEffectCastType >= 0 && m_iEffectCastType <= 9, "m_iEffectCastType >= 0 && m_iEffectCastType <= 9");
    m_fPrepareSpeed = TCtCellFloat(c, 7);
    TCT_ROW_CHECK(InRange(m_fPrepareSpeed, 0, 1), "m_fPrepareSpeed >= 0 && m_fPrepareSpeed <= 1");
    m_fRecastSpeed = TCtCellFloat(c, 8);
    TCT_ROW_CHECK(InRange(m_fRecastSpeed, 0, 1), "m_fRecastSpeed >= 0 && m_fRecastSpeed <= 1");
    // Index i comes from cell 9 + i, so the last of the 19 modifiers is cell 27. Unlike the cost
    // rates of SKILL2, these have no lower limit: "%-20" is stored as 0 and -0.2.
    for (int i = 0; i < MODIFIERS; ++i)
        TFsReadCostCell(c, 9 + i, m_iMod[i], m_fMod_P[i]);
    for (int i = 0; i < 5; ++i)
        m_iExtra28to32[i] = TCtCellInt(c, 28 + i);
    m_fNAtkSuccessRatio = TCtCellFloat(c, 33);
    TCT_ROW_CHECK(InRange(m_fNAtkSuccessRatio, 0, 1), "m_fNAtkSuccessRatio >= 0 && m_fNAtkSuccessRatio <= 1");
    m_iExtra34 = TCtCellInt(c, 34);
    m_fDAtkSuccessRatio = TCtCellFloat(c, 35);
    TCT_ROW_CHECK(InRange(m_fDAtkSuccessRatio, 0, 1), "m_fDAtkSuccessRatio >= 0 && m_fDAtkSuccessRatio <= 1");
    // The two element runs take 8 cells each, 36 to 43 and 44 to 51. Their range reaches down to
    // -1, unlike the success ratios above, which stop at 0.
    for (int i = 0; i < ELEMENTS; ++i)
    {
        m_fElmAtk[i] = TCtCellFloat(c, 36 + i);
        TCT_ROW_CHECK(InRange(m_fElmAtk[i], -1, 1), "m_fElmAtk[i] >= -1 && m_fElmAtk[i] <= 1");
    }
    for (int i = 0; i < ELEMENTS; ++i)
    {
        m_fElmSecond[i] = TCtCellFloat(c, 44 + i);
        TCT_ROW_CHECK(InRange(m_fElmSecond[i], -1, 1), "m_fElmSecond[i] >= -1 && m_fElmSecond[i] <= 1");
    }
    m_fBackstabProbability = TCtCellFloat(c, 52);
    TCT_ROW_CHECK(InRange(m_fBackstabProbability, 0, 1), "m_fBackstabProbability >= 0 && m_fBackstabProbability <= 1");
    m_fBackstab = TCtCellFloat(c, 53);
    TCT_ROW_CHECK(InRange(m_fBackstab, 0, 10), "m_fBackstab >= 0 && m_fBackstab <= 10");
    m_bExtra54 = TCtCellFlag(c, 54);
    m_iPretendTime = TCtCellInt(c, 55);
    TCT_ROW_CHECK(m_iPretendTime >= 0 && m_iPretendTime <= 100, "m_iPretendTime >= 0 && m_iPretendTime <= 100");
    m_sExtra56 = TCtCellText(c, 56);
    m_iDefectTime = TCtCellInt(c, 57);
    TCT_ROW_CHECK(m_iDefectTime >= 0 && m_iDefectTime <= 100, "m_iDefectTime >= 0 && m_iDefectTime <= 100");
    // The check runs on the fraction before the cast cuts it off. 2.9 is stored as 2, while 7.5
    // fails even though the cast would give 7.
    const float fSpeed = TCtCellFloat(c, 58);
    TCT_ROW_CHECK(InRange(fSpeed, -1, 7), "m_iSpeedM >= -1 && m_iSpeedM <= 7");
    m_iSpeedM = (int)fSpeed;
    m_fAssProbability = TCtCellFloat(c, 59);
    TCT_ROW_CHECK(InRange(m_fAssProbability, 0, 1), "m_fAssProbability >= 0 && m_fAssProbability <= 1");
    m_fAssassination = TCtCellFloat(c, 60);
    TCT_ROW_CHECK(InRange(m_fAssassination, 0, 21), "m_fAssassination >= 0 && m_fAssassination <= 21");
    m_fBDrain = TCtCellFloat(c, 61);
    TCT_ROW_CHECK(InRange(m_fBDrain, 0, 1), "m_fBDrain >= 0 && m_fBDrain <= 1");
    m_iRedirectTo = TCtCellInt(c, 62);
    TCT_ROW_CHECK(m_iRedirectTo >= 0 && m_iRedirectTo <= 2, "m_iRedirectTo >= 0 && m_iRedirectTo <= 2");
    m_fDamageRedirected = TCtCellFloat(c, 63);
    TCT_ROW_CHECK(m_fDamageRedirected >= 0, "m_fDamageRedirected >= 0");
    m_iDamageRedirectedType = TCtCellInt(c, 64);
    TCT_ROW_CHECK(m_iDamageRedirectedType >= 0 && m_iDamageRedirectedType <= 2,
                  "m_iDamageRedirectedType >= 0 && m_iDamageRedirectedType <= 2");
    m_fDamageRedirectedRatio = TCtCellFloat(c, 65);
    TCT_ROW_CHECK(m_fDamageRedirectedRatio >= 0, "m_fDamageRedirectedRatio >= 0");
    m_iMaInvincible = TCtCellInt(c, 66);
    TCT_ROW_CHECK(m_iMaInvincible >= 0 && m_iMaInvincible <= 1, "m_iMaInvincible >= 0 && m_iMaInvincible <= 1");
    m_nMissileNumber = TCtCellInt(c, 67);
    TCT_ROW_CHECK(m_nMissileNumber >= 0 && m_nMissileNumber <= 100, "m_nMissileNumber >= 0 && m_nMissileNumber <= 100");
    // A fixed 32-byte field: longer texts keep their first 31 bytes.
    const GUtString sText = TCtCellText(c, 68);
    // With a text of 40 characters uLength is 31 and the terminator lands on the last byte; with 5
    // it lands at index 5. Bytes after the terminator may remain from an earlier update, so
    // compare the field as a string and not as a block of memory.
    const size_t uLength = std::min((size_t)sText.Length(), sizeof(m_szExtra68) - 1);
    std::memcpy(m_szExtra68, sText.c_str(), uLength);
    m_szExtra68[uLength] = '\0';
    m_iDefenceToAtk = TCtCellInt(c, 69);
    TCT_ROW_CHECK(m_iDefenceToAtk >= 0 && m_iDefenceToAtk <= 1, "m_iDefenceToAtk >= 0 && m_iDefenceToAtk <= 1");
    // Cell 70 is passed over, so the position here does not simply follow the one before.
    m_fExperienceBonus = TCtCellFloat(c, 71);
    TCT_ROW_CHECK(InRange(m_fExperienceBonus, 0, 1), "m_fExperienceBonus >= 0 && m_fExperienceBonus <= 1");
    m_fItemDropChanceBonus = TCtCellFloat(c, 72);
    TCT_ROW_CHECK(InRange(m_fItemDropChanceBonus, 0, 1), "m_fItemDropChanceBonus >= 0 && m_fItemDropChanceBonus <= 1");
    m_fItemRandomAttrChanceBonus = TCtCellFloat(c, 73);
    TCT_ROW_CHECK(InRange(m_fItemRandomAttrChanceBonus, 0, 1),
                  "m_fItemRandomAttrChanceBonus >= 0 && m_fItemRandomAttrChanceBonus <= 1");
    m_fOptionExpBonus = TCtCellFloat(c, 74);
    TCT_ROW_CHECK(InRange(m_fOptionExpBonus, 0, 1), "m_fOptionExpBonus >= 0 && m_fOptionExpBonus <= 1");
}

void TFsSkillTableEffectEntry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    TCT_ROW_CHECK(m_iEntryID >= 6501 && m_iEntryID <= 7000, "m_iEntryID >= 6501 && m_iEntryID <= 7000");
    m_sName = TCtCellText(c, 1);
    m_sText = TCtCellText(c, 2);
    m_iValue = TCtCellInt(c, 3);
    m_fValue = TCtCellFloat(c, 4);
    m_sInfluenceSFX = TCtCellText(c, INFLUENCE_SFX_CELL);
}

void TFsSkillTableLimitOverEntry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    // Cell 0 is the row ID, so the first factor sits in cell 1 and index 0, the last in cell 19
    // and index 18. This row type sets no limits on its ID or its factors.
    for (int i = 0; i < FACTORS; ++i)
        m_fFactor[i] = TCtCellFloat(c, 1 + i);
}

#undef TFS_ID_CHECK
