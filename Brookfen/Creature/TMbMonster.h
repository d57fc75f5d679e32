#pragma once
// The data of a monster that the client and the server share: its synchronised appearance and its combat
// attributes. The order in which the appearance object adds its fields and their ranges (which fix their
// bit widths) are the wire contract with the server; the attribute object is filled on the client only.
#include "Brookfen/Player/TScSyncObj.h"
#include "KLib/Sync/GScElement.h"
#include "KLib/Utility/GUtString.h"

class TMbMonster;
class GScSyncStub;

enum
{
    MB_MONSTER_APPEARANCE_VALUE_NUM = 9,
    MB_MONSTER_ATTR_NUM = 16,
    MB_MONSTER_FIGHT_ATTR_NUM = 12,
    MB_MONSTER_NAME_LENGTH = 16,
    // Sync id of a monster's appearance: the object id with this bit flipped.
    MB_MONSTER_APPEARANCE_SYNC_BIT = 0x4000000,
};

// {minimum, maximum} of an attribute entry.
struct TMbAttrRange
{
    int iMin;
    int iMax;
};
extern const TMbAttrRange g_MonsterAttrRange[MB_MONSTER_ATTR_NUM];
extern const TMbAttrRange g_MonsterFightAttrRange[MB_MONSTER_FIGHT_ATTR_NUM];

// Assigns a value from a table or a caller to a field: a value outside the field's range is clamped with
// a log line naming the field, never the field's own assertion.
void MbSetChecked(GScInteger& rField, int iValue, const char* pName);
void MbSetChecked(GScFloat& rField, float fValue, const char* pName);

class TMbMobAppearanceAttrObj : public TScSyncObj
{
  public:
    enum
    {
        kElementCount = 23,
        kPosGroup = 5,
    };

    TMbMobAppearanceAttrObj();
    ~TMbMobAppearanceAttrObj() override;

    void SetMonster(TMbMonster* pMonster) { m_pMonster = pMonster; }
    TMbMonster* GetMonster() const { return m_pMonster; }

    void OnFirstTimeReceiveCompleteData() override;
    void OnGroupChanged(int iGroup) override;
    void OnChanged(int iPosition, GScElement* pElement) override;
    void OnActiveUpdate(BOOL bActive) override;
    int CanUpdateChanged(GScSyncStub* pStub) override;
    int BaseCanUpdateChanged(GScSyncStub* pStub) { return TScSyncObj::CanUpdateChanged(pStub); }

    // Synchronised, in wire order.
    GScInteger m_iOID;            // [0]
    GScInteger m_iTypeID;         // [1] key of the global monster table
    GScInteger m_iValue2;         // [2]
    GScInteger m_iFaction;        // [3] full 32 bits
    GScInteger m_iBoundSizeID;    // [4]
    GScInteger m_iHPPercent;      // [11] 31 = full
    GScInteger m_iEPPercent;      // [12]
    GScInteger m_iTarget;         // [22]
    GScInteger m_iSkillInUse;     // [13]
    GScInteger m_iDurativeSkill;  // [14]
    GScInteger m_iVisible;        // [15]
    GScFloat m_fMoveSpeed;        // [16]
    GScInteger m_iAttackInterval; // [17] in 1/100 s
    GScInteger m_iAttr11Value;    // [18]
    GScInteger m_iAttr12Value;    // [19]
    GScInteger m_iInfluenceSFX;   // [20] 0 = none
    GScInteger m_iValue38;        // [38]
    GScInteger m_iDirection;      // [6] 16 steps of 22.5 degrees
    GScFloat m_fPos[3];           // [0] group 5
    GScInteger m_iValue35;        // [35]
    GScInteger m_iFlag36;         // [36]

    // Local to the client, filled from the global monster table.
    GScString m_sName;                                              // [23]
    GScString m_sModelName;                                         // [24]
    GScInteger m_iValue25;                                          // [25]
    GScInteger m_iRobot;                                            // [26]
    GScInteger m_iAppearanceValue[MB_MONSTER_APPEARANCE_VALUE_NUM]; // [27..35]
    GScInteger m_iValue21;                                          // [21]
    GScInteger m_iHP;
    GScInteger m_iMP;
    GScInteger m_iExtra[2];
    GScInteger m_iInfluenceExtra[2];
    float m_fSpeedRatio = 1.0f;
    float m_fSpeedModifier = 0.0f;

  private:
    TMbMonster* m_pMonster = nullptr;
};

// Nothing of it travels on the client: the avatar fills what it needs.
class TMbMonsterAttrObj : public TScSyncObj
{
  public:
    TMbMonsterAttrObj();
    ~TMbMonsterAttrObj() override;

    void SetMonster(TMbMonster* pMonster) { m_pMonster = pMonster; }

    GScInteger m_iMaxHP;     // [0]
    GScInteger m_iMaxMP;     // [1]
    GScInteger m_iValue2[2]; // [2], [3]
    GScInteger m_iLevel;     // 255 shows as "???"
    GScInteger m_iValue26;
    GScInteger m_iAbilityFlags;                          // [4] bit 0 allows MoveForward
    GScInteger m_iAttr[MB_MONSTER_ATTR_NUM];             // [5..20]
    GScInteger m_iFightAttr[MB_MONSTER_FIGHT_ATTR_NUM];  // [28..39]; entry 3 the attack interval
    GScInteger m_iFightAttr2[MB_MONSTER_FIGHT_ATTR_NUM]; // same ranges, no index
    GScInteger m_iValue60[3];                            // [60..62]
    GScInteger m_iTriple[25][3];
    GScString m_sText63;
    GScString m_sText73[8];
    GScString m_sText72;
    GScString m_sText73b[8];
    GScInteger m_iValue81[12];
    GScFloat m_fValue93[12];
    GScInteger m_iValue105[12];
    GScFloat m_fValue117[12];
    float m_fSourceSpeed = 0.0f;
    int m_iLast = 0;

  private:
    TMbMonster* m_pMonster = nullptr;
};

class TMbMonster
{
  public:
    explicit TMbMonster(int iOID = 0);
    virtual ~TMbMonster();
    TMbMonster(const TMbMonster&) = delete;
    TMbMonster& operator=(const TMbMonster&) = delete;

    virtual void SetSpeedRatio(float fRatio);
    virtual int GetHPPercent();
    virtual int HasTarget();
    virtual void OnReceiveCompleteData() {}
    virtual void OnAppearanceAttrChanged(GScSyncObj* /*pObj*/, GScElement* /*pElement*/) {}
    virtual void OnAppearanceAttrGroupChanged(int /*iGroup*/) {}
    virtual int CanUpdateAppearanceChanged(GScSyncStub* pStub);
    virtual void OnActiveUpdate(BOOL /*bActive*/) {}

    // A negative value is logged and taken as 0; the percent follows.
    void MbHP(int iHP);
    void MbMP(int iMP);
    // 0..31 of hp / max; a positive hp never shows 0. A maximum of 0 or less gives 0 for hp <= 0, else 31.
    void SetHPPercent(int iHP, int iMax);
    void SetEPPercent(int iMP, int iMax);

    int GetOID() const { return m_Appearance.m_iOID.GetValue(); }
    int GetTypeID() const { return m_Appearance.m_iTypeID.GetValue(); }
    const GUtString& GetName() const { return m_Appearance.m_sName.GetValue(); }
    const GUtString& GetModelName() const { return m_Appearance.m_sModelName.GetValue(); }
    int GetLevel() const { return m_Attr.m_iLevel.GetValue(); }
    int GetValue2() const { return m_Appearance.m_iValue2.GetValue(); }
    // The value the target frame shows in debug mode.
    int GetDebugValue() const { return m_Appearance.m_iValue2.GetValue(); }
    int GetFaction() const { return m_Appearance.m_iFaction.GetValue(); }
    int GetBoundSizeID() const { return m_Appearance.m_iBoundSizeID.GetValue(); }
    int GetTarget() const { return m_Appearance.m_iTarget.GetValue(); }
    int GetSkillInUse() const { return m_Appearance.m_iSkillInUse.GetValue(); }
    int GetDurativeSkill() const { return m_Appearance.m_iDurativeSkill.GetValue(); }
    int GetVisible() const { return m_Appearance.m_iVisible.GetValue(); }
    int IsRobot() const { return m_Appearance.m_iRobot.GetValue(); }
    int GetHP() const { return m_Appearance.m_iHP.GetValue(); }
    int GetMP() const { return m_Appearance.m_iMP.GetValue(); }
    int GetRawHPPercent() const { return m_Appearance.m_iHPPercent.GetValue(); }
    int GetEPPercent() const { return m_Appearance.m_iEPPercent.GetValue(); }
    int GetAbilityFlags() const { return m_Attr.m_iAbilityFlags.GetValue(); }
    // 0 for an entry outside 0..11.
    int GetFightAttribute(int k) const;
    int GetAttribute(int k) const;
    int GetMaxHP() const { return m_Attr.m_iMaxHP.GetValue(); }
    int GetMaxMP() const { return m_Attr.m_iMaxMP.GetValue(); }
    int GetMonsterFlag() const { return m_bMonsterFlag; }
    float GetSpeedRatio() const { return m_Appearance.m_fSpeedRatio; }
    int GetAppearanceValue(int i) const;

    void SetOID(int iOID) { MbSetChecked(m_Appearance.m_iOID, iOID, "object id"); }
    void SetName(const GUtString& sName) { m_Appearance.m_sName = sName; }
    void SetModelName(const GUtString& sName) { m_Appearance.m_sModelName = sName; }
    void SetValue25(int iValue) { MbSetChecked(m_Appearance.m_iValue25, iValue, "value 25"); }
    void SetRobot(int iValue) { MbSetChecked(m_Appearance.m_iRobot, iValue, "robot flag"); }
    // i 0..8; others are ignored.
    void SetAppearanceValue(int i, int iValue);
    void SetMaxHP(int iValue) { MbSetChecked(m_Attr.m_iMaxHP, iValue, "maximum HP"); }
    void SetMaxMP(int iValue) { MbSetChecked(m_Attr.m_iMaxMP, iValue, "maximum MP"); }
    void SetLevel(int iValue) { MbSetChecked(m_Attr.m_iLevel, iValue, "level"); }
    void SetValue26(int iValue) { MbSetChecked(m_Attr.m_iValue26, iValue, "value 26"); }
    void SetTarget(int iOID) { MbSetChecked(m_Appearance.m_iTarget, iOID, "target"); }
    void SetSkillInUse(int iSkill) { MbSetChecked(m_Appearance.m_iSkillInUse, iSkill, "skill in use"); }
    void SetAbilityFlags(int iFlags) { MbSetChecked(m_Attr.m_iAbilityFlags, iFlags, "ability flags"); }
    void SetMonsterFlag(int iFlag) { m_bMonsterFlag = iFlag ? 1 : 0; }
    // Entries 11 and 12 also write appearance fields 18 and 19.
    void SetAttribute(int iEntry, int iValue);
    // Entry 3 also writes the attack interval of the appearance.
    void SetFightAttribute(int iEntry, int iValue);
    // Attack interval, fields 18 and 19 into fighting attribute 3 and attribute entries 11 and 12.
    void CopyAppearanceToAttributes();
    // Stores the HP without touching the percent.
    void StoreHP(int iHP) { MbSetChecked(m_Appearance.m_iHP, iHP, "HP"); }

    TMbMobAppearanceAttrObj* GetAppearanceAttrObj() { return &m_Appearance; }
    TMbMonsterAttrObj* GetAttrObj() { return &m_Attr; }
    // The block that holds the EP fraction.
    TMbMobAppearanceAttrObj* GetEPAttr() { return &m_Appearance; }

  protected:
    int m_bMonsterFlag = 0;
    TMbMobAppearanceAttrObj m_Appearance;
    TMbMonsterAttrObj m_Attr;
};
