/*
 * Sorts 8-bit part codes into groups and turns rows of text cells into typed entries for the item
 * table and the smaller tables around it. Each table pairs a loader, which states how many cells a
 * row has, with an entry whose _UpdateByString copies cells into members by fixed position. The
 * item row also checks many values right after converting them, and one of those checks depends on
 * a part-code function. The smaller tables take their cells without range checks. A column that
 * moves must be changed in the entry, and in the loader's cell count if the row grows.
 */
#include "Brookfen/Item/TIsItemTable.h"

#include "Brookfen/Data/TCtTableCell.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"


// Both ends count, so 81 and 88 are ammo and 80 and 89 are not. The stack check in the item row
// rests on this range: widening it lets more parts have stacks above 1.
int IsAmmoPart(int iPart)
{
    return (iPart >= 81 && iPart <= 88) ? 1 : 0;
}

// Accepts the human codes and the same codes shifted by 100. For 160 the first test fails and the
// second looks up 60, which gives 1. A code below 100 makes the second argument negative, which
// matches nothing.
int IsPartGroup1(int iPart)
{
    return (IsHumanPartGroup1(iPart) || IsHumanPartGroup1(iPart - 100)) ? 1 : 0;
}

// Codes 57 and 58 lie in the gap between the single codes and the range, so they give 0.
// IsPartGroup1 builds on this list, so a code added here also brings in its counterpart 100
// higher.
int IsHumanPartGroup1(int iPart)
{
    return (iPart == 55 || iPart == 56 || (iPart >= 59 && iPart <= 66)) ? 1 : 0;
}

// The codes are spelled out instead of being derived by subtracting 100, because the single codes
// are not 100 apart: 68 belongs with 167, while 168 is outside. Codes 61 to 64 are in group 1 as
// well, so the groups do not exclude each other.
int IsPartGroup2(int iPart)
{
    return ((iPart >= 61 && iPart <= 64) || iPart == 68 || (iPart >= 161 && iPart <= 164) || iPart == 167)
               ? 1
               : 0;
}

int IsPartGroup3(int iPart)
{
    return (iPart == 60 || iPart == 160) ? 1 : 0;
}

// Each plain code shares its case with the code 100 above it, so the two must be changed together.
// Other weapon-range codes such as 62 end in the default and give 0.
int GetWeaponModelKind(int iPart)
{
    switch (iPart)
    {
    case 60:
    case 66:
    case 160:
    case 166:
        return 2;
    case 61:
    case 65:
    case 161:
    case 165:
        return 1;
    default:
        return 0;
    }
}

// Maps every int to a category from 1 to 7. The ranges do not overlap, so the order of the tests
// does not affect the result. Ammo is split: 81 to 84 give 5 and 85 to 88 give 6. Codes that match
// no range, such as 10, 240 or 255, give 7.
int GetPartCategory(int iPart)
{
    auto In = [iPart](int iLow, int iHigh) { return iPart >= iLow && iPart <= iHigh; };
    if (In(0, 6) || iPart == 71)
        return 2;
    if (In(7, 9) || In(81, 84))
        return 5;
    if (In(52, 68))
        return 1;
    if (In(85, 88) || In(107, 109))
        return 6;
    if (In(100, 106) || iPart == 167 || iPart == 171)
        return 4;
    if (In(152, 166))
        return 3;
    return 7;
}

// Zeroes every number and flag so that an entry has defined values before a row is read into it.
// Part 0 is also a valid input to GetPartCategory, which gives 2 for it, so a zero part does not
// show that an entry is still unread.
TIsItemTableEntry::TIsItemTableEntry()
    : m_iPart(0), m_iWidth(0), m_iHeight(0), m_sReflactValue(0), m_iMaxStacks(0), m_iItemLV(0), m_iCost(0),
      m_iMaxEnduring(0), m_iMinSlot(0), m_iMaxSlot(0), m_iSlotProbability(0), m_iMaxUsability(0),
      m_iQuestItem(0), m_iItemKeepTime(0), m_iMarket(0), m_iBinding(0), m_iUseAttackSkill(0),
      m_iUseJobSkill(0), m_iNAtkSkill(0), m_fNAtkSuccessRatio(0.0f), m_iDAtkSkill(0),
      m_fDAtkSuccessRatio(0.0f), m_iUseType(0), mItemElm(0), m_iElm(0), m_fElmAdd(0.0f), m_iHP(0), m_iEP(0),
      m_iHPRecovery(0), m_iEPRecovery(0), m_iSTR(0), m_iVIT(0), m_iDEX(0), m_iAGI(0), m_iINT(0), m_iWIS(0),
      m_iDistance(0), m_fHumanAtkAdd(0.0f), m_fRobotAtkAdd(0.0f), m_iMaxATK(0), m_iMinATK(0), m_iDEF(0),
      m_iHIT(0), m_iEV(0), m_iMaxMAtk(0), m_iMinMAtk(0), m_iMDef(0), m_iSpeed(0), m_baUseLimit{}, m_iUseLV(0),
      m_iFame(0), m_iSex(0), m_bFlag1(0), m_iRobotW(0), m_iAtkBound(0), m_iHitBound(0), m_iEvBound(0),
      m_iMAtkBound(0), m_iHsSpFunction(0), m_iHsX(0), m_iHsY(0), m_iHsZ(0), m_baHsFlag{},
      m_iHsEditPrivilegeLevel(0), m_iHsMinEditPrivilege(0), m_iHsUsePrivilegeBeEditable(0), m_iHsLockNum(0),
      m_iHsLocation(0), m_iValue1(0), m_iValue2(0), m_iValue3(0), m_iValue4(0), m_iRelatedItemNo(0),
      m_iRelatedItemCount(0), m_iLimitationID(0), m_iUseFunction(0), m_bRefineFlag1(0), m_bRefineFlag2(0),
      m_fRefineValue(0.0f), m_fValue(0.0f), m_iRecycleItemNo(0), m_iRecycleCount(0), m_iRecycleCostNo(0),
      m_iRecycleCostCount(0)
{
}

// Converts the cells in column order, with the checks placed after the members they use. A check
// sees the stored member, not the cell text, so the member's type is part of the rule: an unsigned
// 8-bit field needs no test against 255 or against negative numbers.
void TIsItemTableEntry::_UpdateByString(const GUtString** ppCells)
{
    // Has to come before the first check, since a reset further down would discard the results of
    // the checks above it.
    _ClearChecks();
    const GUtString** c = ppCells;

    m_sName = TCtCellText(c, 1);
    // Read early because the stack check and the quest item check further down both compare
    // against the part.
    m_iPart = TCtCellNarrow<uint8_t>(c, 2);
    m_sText1 = TCtCellText(c, 3);
    m_sText2 = TCtCellText(c, 4);
    m_iWidth = TCtCellNarrow<int8_t>(c, 5);
    TCT_ROW_CHECK(m_iWidth >= 1 && m_iWidth <= 9, "m_iWidth >= 1 && m_iWidth <= 9");
    m_iHeight = TCtCellNarrow<int8_t>(c, 6);
    TCT_ROW_CHECK(m_iHeight >= 1 && m_iHeight <= 9, "m_iHeight >= 1 && m_iHeight <= 9");
    m_sIconName = TCtCellText(c, 7);
    m_sModelName = TCtCellText(c, 8);
    m_sModelName2 = TCtCellText(c, 9);
    m_sText3 = TCtCellText(c, 10);
    m_sText4 = TCtCellText(c, 11);
    m_sText5 = TCtCellText(c, 12);
    // Holds a number despite its prefix; GetEfficacyLevel returns it, so callers see a level from
    // 0 to 5.
    m_sReflactValue = TCtCellNarrow<int8_t>(c, 13);
    TCT_ROW_CHECK(m_sReflactValue >= 0 && m_sReflactValue <= 5, "m_sReflactValue>=0 && m_sReflactValue<=5");
    m_sSFXName = TCtCellText(c, 14);
    m_sSFXName2 = TCtCellText(c, 15);
    m_iMaxStacks = TCtCellNarrow<uint16_t>(c, 16);
    TCT_ROW_CHECK(m_iMaxStacks >= 1 && m_iMaxStacks <= 2047, "m_iMaxStacks >= 1 && m_iMaxStacks <= 2047");
    // Ordinary parts must have a stack of exactly 1, while ammo and the parts 240, 250 and 255 may
    // use the whole range from 1 to 2047. A stack of 20 passes for part 85 but fails for part 60.
    TCT_ROW_CHECK((m_iPart == 255) || (IsAmmoPart(m_iPart) == 0 && m_iMaxStacks == 1) ||
                  (IsAmmoPart(m_iPart) == 1) || (m_iPart == 240) || (m_iPart == 250),
              "(m_iPart==255) || (IsAmmoPart(m_iPart)==0 && m_iMaxStacks==1) || (IsAmmoPart(m_iPart)==1) || "
              "(m_iPart == 240) || (m_iPart == 250)");

    m_iItemLV = TCtCellNarrow<int8_t>(c, 17);
    TCT_ROW_CHECK(m_iItemLV >= 1 && m_iItemLV <= 8, "m_iItemLV >= 1 && m_iItemLV <= 8");
    m_iCost = TCtCellInt(c, 18);
    TCT_ROW_CHECK(m_iCost >= 0 && m_iCost <= 1000000, "m_iCost >= 0 && m_iCost <= 1000000");
    // The checks of columns 19, 23 and 28 ("m_iMaxEnduring >= IS_ENDURING_MIN && m_iMaxEnduring <=
    // IS_ENDURING_MAX", "m_iMaxUsability <= 255", "m_iUseAttackSkill <= 65535") hold for every value of
    // their fields, so they are not written out.
    m_iMaxEnduring = TCtCellNarrow<uint16_t>(c, 19);
    // Valid pairs run from 0 and 0 up to 3 and 3. Minimum 1 with maximum 3 passes, 2 with 1 fails
    // on order, and a maximum of -1 becomes 4294967295 and fails against MAX_SLOT_NUM.
    m_iMinSlot = TCtCellInt(c, 20);
    m_iMaxSlot = TCtCellInt(c, 21);
    // Unsigned comparisons: a negative minimum fails.
    TCT_ROW_CHECK(static_cast<uint32_t>(m_iMinSlot) <= static_cast<uint32_t>(m_iMaxSlot) &&
                  static_cast<uint32_t>(m_iMaxSlot) <= static_cast<uint32_t>(MAX_SLOT_NUM),
              "m_iMinSlot <= m_iMaxSlot && m_iMaxSlot <= MAX_SLOT_NUM");
    // A whole number from 0 to 100, unlike the two success ratios below, which are fractions from
    // 0 to 1.
    m_iSlotProbability = TCtCellInt(c, 22);
    TCT_ROW_CHECK(m_iSlotProbability >= 0 && static_cast<uint32_t>(m_iSlotProbability) <= 100u,
              "m_iSlotProbability >= 0 && m_iSlotProbability <= 100");
    m_iMaxUsability = TCtCellNarrow<uint8_t>(c, 23);
    m_iQuestItem = TCtCellNarrow<uint8_t>(c, 24);
    // A quest item must have part 255. That part is also exempt from the single-stack rule, so
    // quest items can stack.
    TCT_ROW_CHECK(!(m_iQuestItem > 0 && m_iPart != 255), "!(m_iQuestItem>0 && m_iPart!=255)");
    m_iItemKeepTime = TCtCellNarrow<uint8_t>(c, 25);
    TCT_ROW_CHECK(m_iItemKeepTime <= 60, "m_iItemKeepTime <= 60 && m_iItemKeepTime >= 0");
    m_iMarket = TCtCellNarrow<uint8_t>(c, 26);
    TCT_ROW_CHECK(m_iMarket < 2, "m_iMarket<2");
    m_iBinding = TCtCellNarrow<uint8_t>(c, 27);
    TCT_ROW_CHECK(m_iBinding < 2, "m_iBinding<2");
    m_iUseAttackSkill = TCtCellNarrow<uint16_t>(c, 28);
    m_iUseJobSkill = TCtCellNarrow<uint16_t>(c, 29);
    TCT_ROW_CHECK(m_iUseJobSkill <= 1024, "m_iUseJobSkill <= 1024");
    m_iNAtkSkill = TCtCellInt(c, 30);
    // A fraction: 0.25 passes, while 25 written as a percentage fails.
    m_fNAtkSuccessRatio = TCtCellFloat(c, 31);
    TCT_ROW_CHECK(m_fNAtkSuccessRatio >= 0.0f && m_fNAtkSuccessRatio <= 1.0f,
              "m_fNAtkSuccessRatio >= 0.0f && m_fNAtkSuccessRatio <=1.0f");
    m_iDAtkSkill = TCtCellInt(c, 32);
    m_fDAtkSuccessRatio = TCtCellFloat(c, 33);
    TCT_ROW_CHECK(m_fDAtkSuccessRatio >= 0.0f && m_fDAtkSuccessRatio <= 1.0f,
              "m_fDAtkSuccessRatio >= 0.0f && m_fDAtkSuccessRatio <=1.0f");
    m_iUseType = TCtCellNarrow<uint8_t>(c, 34);
    // The enum value is a count, so the valid types are 0, 1 and 2. IsAvatarItem depends on type
    // 1.
    TCT_ROW_CHECK(m_iUseType < eItemUseType_Num, "m_iUseType < eItemUseType_Num");
    mItemElm = TCtCellNarrow<uint8_t>(c, 35);
    TCT_ROW_CHECK(mItemElm <= 7, "mItemElm <= 7");
    m_iElm = TCtCellNarrow<uint8_t>(c, 36);
    TCT_ROW_CHECK(m_iElm <= 7, "m_iElm <= 7");
    m_fElmAdd = TCtCellFloat(c, 37);
    TCT_ROW_CHECK(m_fElmAdd >= -1.0f && m_fElmAdd <= 1.0f, "m_fElmAdd >= -1.0f && m_fElmAdd <= 1.0f");

    // The attribute columns from here on are mostly signed, and their ranges reach below zero.
    // Switching such a member to an unsigned type would break rows that hold negative values.
    m_iHP = TCtCellNarrow<int16_t>(c, 38);
    TCT_ROW_CHECK(m_iHP >= -10000 && m_iHP <= 10000, "m_iHP >= -10000 && m_iHP <= 10000");
    m_iEP = TCtCellNarrow<int16_t>(c, 39);
    TCT_ROW_CHECK(m_iEP >= -10000 && m_iEP <= 10000, "m_iEP >= -10000 && m_iEP <= 10000");
    m_iHPRecovery = TCtCellNarrow<int8_t>(c, 40);
    TCT_ROW_CHECK(m_iHPRecovery >= -100 && m_iHPRecovery <= 100, "m_iHPRecovery >= -100 && m_iHPRecovery <= 100");
    m_iEPRecovery = TCtCellNarrow<int8_t>(c, 41);
    TCT_ROW_CHECK(m_iEPRecovery >= -100 && m_iEPRecovery <= 100, "m_iEPRecovery >= -100 && m_iEPRecovery <= 100");
    m_iSTR = TCtCellNarrow<int8_t>(c, 42);
    TCT_ROW_CHECK(m_iSTR >= -100 && m_iSTR <= 100, "m_iSTR >= -100 && m_iSTR <= 100");
    m_iVIT = TCtCellNarrow<int8_t>(c, 43);
    TCT_ROW_CHECK(m_iVIT >= -100 && m_iVIT <= 100, "m_iVIT >= -100 && m_iVIT <= 100");
    m_iDEX = TCtCellNarrow<int8_t>(c, 44);
    TCT_ROW_CHECK(m_iDEX >= -100 && m_iDEX <= 100, "m_iDEX >= -100 && m_iDEX <= 100");
    m_iAGI = TCtCellNarrow<int8_t>(c, 45);
    TCT_ROW_CHECK(m_iAGI >= -100 && m_iAGI <= 100, "m_iAGI >= -100 && m_iAGI <= 100");
    m_iINT = TCtCellNarrow<int8_t>(c, 46);
    TCT_ROW_CHECK(m_iINT >= -100 && m_iINT <= 100, "m_iINT >= -100 && m_iINT <= 100");
    m_iWIS = TCtCellNarrow<int8_t>(c, 47);
    TCT_ROW_CHECK(m_iWIS >= -100 && m_iWIS <= 100, "m_iWIS >= -100 && m_iWIS <= 100");
    m_iDistance = TCtCellNarrow<uint16_t>(c, 48);
    TCT_ROW_CHECK(m_iDistance <= 500, "m_iDistance <= 500");
    m_fHumanAtkAdd = TCtCellFloat(c, 49);
    TCT_ROW_CHECK(m_fHumanAtkAdd >= 0.f && m_fHumanAtkAdd <= 10.f,
              "m_fHumanAtkAdd >=0.f && m_fHumanAtkAdd<=10.f");
    m_fRobotAtkAdd = TCtCellFloat(c, 50);
    TCT_ROW_CHECK(m_fRobotAtkAdd >= 0.f && m_fRobotAtkAdd <= 10.f,
              "m_fRobotAtkAdd >=0.f && m_fRobotAtkAdd<=10.f");
    // The range is lopsided: 1024 is accepted but -1024 is not. The bound columns 105 and 108
    // differ, since they accept -1024 too.
    m_iMaxATK = TCtCellNarrow<int16_t>(c, 51);
    TCT_ROW_CHECK(m_iMaxATK >= -1023 && m_iMaxATK <= 1024, "m_iMaxATK >= -1023 && m_iMaxATK <= 1024");
    m_iMinATK = TCtCellNarrow<int16_t>(c, 52);
    TCT_ROW_CHECK(m_iMinATK >= -1023 && m_iMinATK <= 1024, "m_iMinATK >= -1023 && m_iMinATK <= 1024");
    m_iDEF = TCtCellNarrow<int16_t>(c, 53);
    TCT_ROW_CHECK(m_iDEF >= -511 && m_iDEF <= 512, "m_iDEF >= -511 && m_iDEF <= 512");
    m_iHIT = TCtCellNarrow<int16_t>(c, 54);
    TCT_ROW_CHECK(m_iHIT >= -255 && m_iHIT <= 255, "m_iHIT >= -255 && m_iHIT <= 255");
    m_iEV = TCtCellNarrow<int16_t>(c, 55);
    TCT_ROW_CHECK(m_iEV >= -255 && m_iEV <= 255, "m_iEV >= -255 && m_iEV <= 255");
    m_iMaxMAtk = TCtCellNarrow<int16_t>(c, 56);
    TCT_ROW_CHECK(m_iMaxMAtk >= -1023 && m_iMaxMAtk <= 1024, "m_iMaxMAtk >= -1023 && m_iMaxMAtk <= 1024");
    m_iMinMAtk = TCtCellNarrow<int16_t>(c, 57);
    TCT_ROW_CHECK(m_iMinMAtk >= -1023 && m_iMinMAtk <= 1024, "m_iMinMAtk >= -1023 && m_iMinMAtk <= 1024");
    m_iMDef = TCtCellNarrow<int16_t>(c, 58);
    TCT_ROW_CHECK(m_iMDef >= -511 && m_iMDef <= 512, "m_iMDef >= -511 && m_iMDef <= 512");
    m_iSpeed = TCtCellInt(c, 59);
    TCT_ROW_CHECK(m_iSpeed >= -7 && m_iSpeed <= 7, "m_iSpeed >= -7 && m_iSpeed <= 7");

    // The forty flags fill cells 60 to 99, so index 5 comes from cell 65. The next column is fixed
    // at 100; raising IS_USE_LIMIT_NUM without moving the later columns would read the level cell
    // as a flag.
    for (int i = 0; i < IS_USE_LIMIT_NUM; ++i)
        m_baUseLimit[i] = static_cast<BYTE>(TCtCellFlag(c, 60 + i));
    m_iUseLV = TCtCellNarrow<uint8_t>(c, 100);
    // Only the lower bound needs code, because the 8-bit type already ends at 255. A level of 0
    // fails.
    TCT_ROW_CHECK(m_iUseLV >= 1, "m_iUseLV >= 1 && m_iUseLV <= 255");
    m_iFame = TCtCellNarrow<uint8_t>(c, 101);
    TCT_ROW_CHECK(m_iFame <= 14, "m_iFame <= 14");
    m_iSex = TCtCellNarrow<uint8_t>(c, 102);
    TCT_ROW_CHECK(m_iSex <= 2, "m_iSex <= 2");
    m_bFlag1 = static_cast<BYTE>(TCtCellFlag(c, 103));
    m_iRobotW = TCtCellNarrow<uint8_t>(c, 104);
    TCT_ROW_CHECK(m_iRobotW <= 2, "m_iRobotW <= 2");
    m_iAtkBound = TCtCellNarrow<int16_t>(c, 105);
    TCT_ROW_CHECK(m_iAtkBound >= -1024 && m_iAtkBound <= 1024, "m_iAtkBound >= -1024 && m_iAtkBound <= 1024");
    m_iHitBound = TCtCellNarrow<int16_t>(c, 106);
    TCT_ROW_CHECK(m_iHitBound >= -255 && m_iHitBound <= 255, "m_iHitBound >= -255 && m_iHitBound <= 255");
    m_iEvBound = TCtCellNarrow<int16_t>(c, 107);
    TCT_ROW_CHECK(m_iEvBound >= -255 && m_iEvBound <= 255, "m_iEvBound >= -255 && m_iEvBound <= 255");
    m_iMAtkBound = TCtCellNarrow<int16_t>(c, 108);
    TCT_ROW_CHECK(m_iMAtkBound >= -1024 && m_iMAtkBound <= 1024, "m_iMAtkBound >= -1024 && m_iMAtkBound <= 1024");

    m_sHsModelName = TCtCellText(c, 109);
    m_iHsSpFunction = TCtCellNarrow<uint8_t>(c, 110);
    TCT_ROW_CHECK(m_iHsSpFunction < SPFUN_MAXNUM, "m_iHsSpFunction < SPFUN_MAXNUM");
    // The house columns are checked on every item row, whether or not the item is meant to be
    // placed. A row needs sizes of at least 1 here, and the privilege and lock columns below have
    // nonzero minimums too.
    m_iHsX = TCtCellNarrow<uint8_t>(c, 111);
    TCT_ROW_CHECK(m_iHsX >= 1 && m_iHsX <= 10, "m_iHsX >= 1 && m_iHsX <= 10");
    m_iHsY = TCtCellNarrow<uint8_t>(c, 112);
    TCT_ROW_CHECK(m_iHsY >= 1 && m_iHsY <= 10, "m_iHsY >= 1 && m_iHsY <= 10");
    m_iHsZ = TCtCellNarrow<uint8_t>(c, 113);
    TCT_ROW_CHECK(m_iHsZ >= 1 && m_iHsZ <= 40, "m_iHsZ >= 1 && m_iHsZ <= 40");
    // Fills cells 114 to 117, directly ahead of the privilege level in 118.
    for (int i = 0; i < IS_HS_FLAG_NUM; ++i)
        m_baHsFlag[i] = static_cast<BYTE>(TCtCellFlag(c, 114 + i));
    m_iHsEditPrivilegeLevel = TCtCellNarrow<uint8_t>(c, 118);
    TCT_ROW_CHECK(m_iHsEditPrivilegeLevel >= 3 && m_iHsEditPrivilegeLevel <= 5,
              "m_iHsEditPrivilegeLevel >= 3 && m_iHsEditPrivilegeLevel <= 5");
    m_iHsMinEditPrivilege = TCtCellNarrow<uint8_t>(c, 119);
    TCT_ROW_CHECK(m_iHsMinEditPrivilege >= 1 && m_iHsMinEditPrivilege <= 5,
              "m_iHsMinEditPrivilege >= 1 && m_iHsMinEditPrivilege <= 5");
    m_iHsUsePrivilegeBeEditable = TCtCellNarrow<uint8_t>(c, 120);
    TCT_ROW_CHECK(m_iHsUsePrivilegeBeEditable <= 1, "m_iHsUsePrivilegeBeEditable <= 1");
    m_iHsLockNum = TCtCellNarrow<uint8_t>(c, 121);
    TCT_ROW_CHECK(m_iHsLockNum >= 1, "m_iHsLockNum >= 1 && m_iHsLockNum <= 255");
    m_iHsLocation = TCtCellNarrow<uint8_t>(c, 122);
    TCT_ROW_CHECK(m_iHsLocation <= 2, "m_iHsLocation <= 2");

    // No range checks follow from here to the end of the row, so readers of these members have to
    // cope with zero and negative numbers themselves. GetOptionLifeSpan, for one, returns this
    // value as it stands.
    m_iValue1 = TCtCellInt(c, 123);
    m_iValue2 = TCtCellInt(c, 124);
    m_iValue3 = TCtCellInt(c, 125);
    m_iValue4 = TCtCellInt(c, 126);
    m_iRelatedItemNo = TCtCellInt(c, 127);
    m_iRelatedItemCount = TCtCellInt(c, 128);
    m_iLimitationID = TCtCellInt(c, 129);
    m_iUseFunction = TCtCellInt(c, 130);
    m_bRefineFlag1 = static_cast<BYTE>(TCtCellFlag(c, 131));
    m_bRefineFlag2 = static_cast<BYTE>(TCtCellFlag(c, 132));
    m_fRefineValue = TCtCellFloat(c, 133);
    m_fValue = TCtCellFloat(c, 134);
    // These four positions are named constants and end at 138, one below CELL_COUNT. A column
    // added after them has to raise that count as well.
    m_iRecycleItemNo = TCtCellInt(c, RECYCLE_PRODUCT_CELL);
    m_iRecycleCount = TCtCellInt(c, RECYCLE_PRODUCT_COUNT_CELL);
    m_iRecycleCostNo = TCtCellInt(c, RECYCLE_COST_CELL);
    m_iRecycleCostCount = TCtCellInt(c, RECYCLE_COST_COUNT_CELL);
}

// Passes the full row width of 139 cells, index 0 to 138. Unlike the loaders below, this class
// defines no CreateEntry; the entry type is given to the base template instead.
TIsItemTable::TIsItemTable() : TCtCheckedTable(FALSE, TIsItemTableEntry::CELL_COUNT)
{
}

// Starts at cell 0, so the first cell is taken as an item number too. List position and cell
// position are the same: m_iaItemNo[29] comes from cell 29.
void TIsSaleListTableEntry::_UpdateByString(const GUtString** ppCells)
{
    for (int i = 0; i < ITEM_NUM; ++i)
        m_iaItemNo[i] = TCtCellInt(ppCells, i);
}

TIsSaleListTable::TIsSaleListTable() : GUtTableLoader(FALSE)
{
    // Uses the same constant as the read loop, so the row width and the array size stay in step.
    SetCellCount(TIsSaleListTableEntry::ITEM_NUM);
}

GUtTableEntry* TIsSaleListTable::CreateEntry()
{
    // The item numbers have no defined values until _UpdateByString has filled them.
    return new TIsSaleListTableEntry;
}

// Works like the sale list but with 60 cells, again counting from cell 0.
void TIsRecycleListTableEntry::_UpdateByString(const GUtString** ppCells)
{
    for (int i = 0; i < ITEM_NUM; ++i)
        m_iaItemNo[i] = TCtCellInt(ppCells, i);
}

TIsRecycleListTable::TIsRecycleListTable() : GUtTableLoader(FALSE)
{
    SetCellCount(TIsRecycleListTableEntry::ITEM_NUM);
}

GUtTableEntry* TIsRecycleListTable::CreateEntry()
{
    return new TIsRecycleListTableEntry;
}

void TIsLimitationItemTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_bFlag1 = TCtCellFlag(ppCells, 1);
    m_bExpireEffect = TCtCellFlag(ppCells, 2);
    // The four floats come from cells 3 to 6, which is why the next value is read from cell 7.
    for (int i = 0; i < 4; ++i)
        m_faValue[i] = TCtCellFloat(ppCells, 3 + i);
    m_iValue = TCtCellNarrow<int16_t>(ppCells, 7);
    m_sText1 = TCtCellText(ppCells, 8);
    m_sText2 = TCtCellText(ppCells, 9);
    m_sText3 = TCtCellText(ppCells, 10);
}

TIsLimitationItemTable::TIsLimitationItemTable() : GUtTableLoader(FALSE)
{
    // The highest cell read is 10, and counting from 0 that makes 11.
    SetCellCount(11);
}

GUtTableEntry* TIsLimitationItemTable::CreateEntry()
{
    return new TIsLimitationItemTableEntry;
}

// Skips cell 0 and takes the item number from cell 1 and its value from cell 2, hence the three
// cells set below.
void TIsLoginBonusTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iItemNo = TCtCellInt(ppCells, 1);
    m_iValue = TCtCellInt(ppCells, 2);
}

TIsLoginBonusTable::TIsLoginBonusTable() : GUtTableLoader(FALSE)
{
    SetCellCount(3);
}

GUtTableEntry* TIsLoginBonusTable::CreateEntry()
{
    return new TIsLoginBonusTableEntry;
}

// GetItemNo and GetCount return these two members, so swapping the cells would exchange the
// required item and its quantity.
void TIsFormattingTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iValue1 = TCtCellInt(ppCells, 1);
    m_iValue2 = TCtCellInt(ppCells, 2);
}

TIsFormattingTable::TIsFormattingTable() : GUtTableLoader(FALSE)
{
    SetCellCount(3);
}

GUtTableEntry* TIsFormattingTable::CreateEntry()
{
    return new TIsFormattingTableEntry;
}

void TCtItemNoteTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sNote = TCtCellText(ppCells, 1);
}

TCtItemNoteTable::TCtItemNoteTable() : GUtTableLoader(FALSE)
{
    // The note is in cell 1, so a row needs two cells although one is read.
    SetCellCount(2);
}

GUtTableEntry* TCtItemNoteTable::CreateEntry()
{
    return new TCtItemNoteTableEntry;
}
