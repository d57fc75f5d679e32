#pragma once
// The fighting side's skill file ("skill"): SKILL1 to SKILL4 (one row per fighting skill, each a group
// of columns), the skill effects and the limit-over factors. Cell 0 is the row id. A cost cell is an
// integer, or "%N" for the rate N / 100 (integer part 0); a plain integer has the rate 1.0.
#include "Brookfen/Data/TCtCheckedTable.h"
#include "KLib/Utility/GUtString.h"

// The skill ids of SKILL1 to SKILL4: 1001-2500 or 7001-20000.
bool TFsIsSkillID(int iID);

// A cost cell read into its integer and its rate.
void TFsReadCostCell(const GUtString** ppCells, int iPos, int& iValue, float& fRate);

class TFsSkillTable1Entry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        IMMEDIATE_SKILL = 0,
        DURATIVE_SKILL = 1,
        DURATIVE_INTERRUPTABLE_SKILL = 2,
        NO_EFFECT = 0,
        // Our own columns after the 65 placed cells (docs/architecture.md, checked data tables); a row
        // without them reads them empty.
        DESCRIPTION_CELL = 65,
        ICON_IMAGE_CELL = 66,
        INFLUENCE_SFX_CELL = 67,
        CELL_COUNT = 68,
    };
    void _UpdateByString(const GUtString** ppCells) override;
    // Usable in robot form: robot only or both forms.
    bool IsRobotSkill() const { return m_iUseType == 1 || m_iUseType == 2; }

    GUtString m_sName;
    GUtString m_sAimText;
    int m_iExtra3 = 0, m_iExtra4 = 0;
    int m_iAtkType = 0;
    int m_iUseType = 0;            // 0 human only, 1 robot only, 2 both
    int m_iTargetUseableType = 0;  // 0 non-robot targets, 1 robot targets, 2 any
    int m_iDmgType = 0;
    int m_iCastType = 0;
    int m_iActiveType = 0;
    int m_iExtra11 = 0, m_iExtra12 = 0;
    float m_fDefHurtSensitiveLow = 0;
    float m_fExtra14 = 0;
    float m_fHumanAtkAdd = 0;
    float m_fRobotAtkAdd = 0;
    int m_iAtkElm = 0;
    int m_iExtra18 = 0, m_iExtra19 = 0, m_iExtra20 = 0;
    int m_iHitType = 0;
    int m_iExtra22 = 0;
    float m_fExtra23 = 0;
    int m_iTargetType = 0;
    float m_fRadius = 0;
    float m_fArea26 = 0, m_fArea27 = 0, m_fArea28 = 0, m_fArea29 = 0;
    float m_fCoolDown = 0;
    int m_iExtra31 = 0; // the cell modulo 2, keeping its sign
    int m_iCoolDownGroup = 0;
    GUtString m_sCastSFX;
    int m_iFX2Type = 0;
    int m_bCannon = 0;
    GUtString m_sUseSFX;
    GUtString m_sExtra37;
    float m_fExtra38 = 0;
    GUtString m_sHitSFX;
    GUtString m_sExtra40;
    int m_iSkillPose = 0;
    int m_iExtra42 = 0;
    float m_fExtra43 = 0;
    int m_iExtra44 = 0, m_iExtra45 = 0;
    int m_iTriggerType = 0; // 0, or the cell 2-9 negated
    int m_iExtra47 = 0;     // 1-1024; a cell outside becomes 1024
    float m_fExtra48 = 0;
    int m_bExtra49 = 0;
    int m_iSkillType = 0;
    int m_iEffectType = 0;  // NO_EFFECT or a SKILLEFFECT row 6501-7000
    float m_fExtra52 = 0;
    int m_iExtra53 = 0, m_iExtra54 = 0;
    float m_fExtra55 = 0;
    int m_iExtra56 = 0;
    GUtString m_sTriggerSFX;
    GUtString m_sMotionEffect;
    GUtString m_sMotionEffectParam;
    int m_iMotionEffectCount = 0;
    int m_iExtra61 = 0;
    int m_iExistDependence = 0;
    int m_iDispel = 0;
    GUtString m_sExtra64;
    GUtString m_sDescription;
    GUtString m_sIconImage;
    // The effect file a creature shows while the skill's lasting influence is on it; empty for none.
    GUtString m_sInfluenceSFX;

  protected:
    const char* _TableName() const override { return "SKILL1"; }
};

class TFsSkillTable2Entry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        ITEM_REQUIREMENTS = 5,
        CELL_COUNT = 19,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    int m_iExtra1 = 0;
    int m_iRange = 0;
    int m_iItem[ITEM_REQUIREMENTS] = {};
    int m_iItemCount[ITEM_REQUIREMENTS] = {};
    int m_iWeaponType = 0;
    int m_iPHp = 0;
    float m_fPHp_P = 0;
    int m_iMp = 0;
    float m_fMp_P = 0;
    int m_iRHp = 0;
    float m_fRHp_P = 0;
    int m_iEp = 0;
    float m_fEp_P = 0;
    int m_iBean = 0;

  protected:
    const char* _TableName() const override { return "SKILL2"; }
};

class TFsSkillTable3Entry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        CELL_COUNT = 33,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    int m_iPHp = 0, m_iMp = 0, m_iRHp = 0, m_iEp = 0;
    float m_fPHp_P = 0, m_fMp_P = 0, m_fRHp_P = 0, m_fEp_P = 0;
    int m_iTPHp = 0, m_iTMp = 0, m_iTRHp = 0, m_iTEp = 0;
    float m_fTPHp_P = 0, m_fTMp_P = 0, m_fTRHp_P = 0, m_fTEp_P = 0;
    int m_iExtra9 = 0;
    float m_fExtra10 = 0;
    float m_fTuntAccneed = 0;
    float m_fForgetAccneed = 0;
    int m_iRangeLow = 0, m_iRangeHigh = 0;
    int m_iHairColor = 0;
    float m_fRezHp = 0; // above 0: a resurrection skill
    float m_fCounterTime = 0;
    float m_fStealProbability = 0;
    int m_iExtra18to32[15] = {};

  protected:
    const char* _TableName() const override { return "SKILL3"; }
};

class TFsSkillTable4Entry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        MODIFIERS = 19,  // cells 9 to 27
        ELEMENTS = 8,
        TEXT_FIELD = 32, // cell 68 keeps at most 31 characters
        CELL_COUNT = 75,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    int m_iExtra1 = 0, m_iExtra2 = 0, m_iExtra3 = 0, m_iExtra4 = 0;
    float m_fExtra5 = 0;
    int m_iEffectCastType = 0;
    float m_fPrepareSpeed = 0;
    float m_fRecastSpeed = 0;
    int m_iMod[MODIFIERS] = {};
    float m_fMod_P[MODIFIERS] = {};
    int m_iExtra28to32[5] = {};
    float m_fNAtkSuccessRatio = 0;
    int m_iExtra34 = 0;
    float m_fDAtkSuccessRatio = 0;
    float m_fElmAtk[ELEMENTS] = {};
    float m_fElmSecond[ELEMENTS] = {};
    float m_fBackstabProbability = 0;
    float m_fBackstab = 0;
    int m_bExtra54 = 0;
    int m_iPretendTime = 0;
    GUtString m_sExtra56;
    int m_iDefectTime = 0;
    int m_iSpeedM = 0;
    float m_fAssProbability = 0;
    float m_fAssassination = 0;
    float m_fBDrain = 0;
    int m_iRedirectTo = 0;
    float m_fDamageRedirected = 0;
    int m_iDamageRedirectedType = 0;
    float m_fDamageRedirectedRatio = 0;
    int m_iMaInvincible = 0;
    int m_nMissileNumber = 0;
    char m_szExtra68[TEXT_FIELD] = {};
    int m_iDefenceToAtk = 0;
    float m_fExperienceBonus = 0;
    float m_fItemDropChanceBonus = 0;
    float m_fItemRandomAttrChanceBonus = 0;
    float m_fOptionExpBonus = 0;

  protected:
    const char* _TableName() const override { return "SKILL4"; }
};

class TFsSkillTableEffectEntry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        // Our own column after the 5 placed cells, as SKILL1's influence effect.
        INFLUENCE_SFX_CELL = 5,
        CELL_COUNT = 6,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_sName;
    GUtString m_sText;
    int m_iValue = 0;
    float m_fValue = 0;
    GUtString m_sInfluenceSFX;

  protected:
    const char* _TableName() const override { return "SKILLEFFECT"; }
};

class TFsSkillTableLimitOverEntry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        FACTORS = 19,
        CELL_COUNT = 20,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    // m_fFactor[k] is factor k + 1.
    float m_fFactor[FACTORS] = {};

  protected:
    const char* _TableName() const override { return "SKILLLIMITOVER"; }
};

class TFsSkillTable1 : public TCtCheckedTable<TFsSkillTable1Entry>
{
  public:
    TFsSkillTable1() : TCtCheckedTable(FALSE, TFsSkillTable1Entry::CELL_COUNT) {}
};
class TFsSkillTable2 : public TCtCheckedTable<TFsSkillTable2Entry>
{
  public:
    TFsSkillTable2() : TCtCheckedTable(FALSE, TFsSkillTable2Entry::CELL_COUNT) {}
};
class TFsSkillTable3 : public TCtCheckedTable<TFsSkillTable3Entry>
{
  public:
    TFsSkillTable3() : TCtCheckedTable(FALSE, TFsSkillTable3Entry::CELL_COUNT) {}
};
class TFsSkillTable4 : public TCtCheckedTable<TFsSkillTable4Entry>
{
  public:
    TFsSkillTable4() : TCtCheckedTable(FALSE, TFsSkillTable4Entry::CELL_COUNT) {}
};
class TFsSkillTableEffect : public TCtCheckedTable<TFsSkillTableEffectEntry>
{
  public:
    TFsSkillTableEffect() : TCtCheckedTable(FALSE, TFsSkillTableEffectEntry::CELL_COUNT) {}
};
class TFsSkillTableLimitOver : public TCtCheckedTable<TFsSkillTableLimitOverEntry>
{
  public:
    TFsSkillTableLimitOver() : TCtCheckedTable(FALSE, TFsSkillTableLimitOverEntry::CELL_COUNT) {}
};
