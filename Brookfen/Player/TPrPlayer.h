#pragma once
// The data model of one player: its two replicated objects, a few plain fields, the checked setters, the
// equipment-slot queries and the virtual notifications through which the avatars react to changes.
#include "Brookfen/Player/TPrAttrObj.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class TIsItemRecord;
class TIsItemTableEntry;

// One row of the skill table at one level, as the price rates and the limit-over lookup read it.
struct TPrSkillRow
{
    int iKind = 0; // 6 buy rate, 7 sell rate
    int iMaxLevel = 0;
    int iRate = 0; // the rate at the asked level, in percent
    int iLimitOverSkill = 0;
};

// The tables the player record reads but does not own. The skill system supplies the skill rows and the
// job-skill rows; without a row each lookup answers FALSE or null.
class TPrPlayerTables
{
  public:
    virtual ~TPrPlayerTables();
    virtual const TIsItemTableEntry* GetItemRow(int iItemNo);
    // The number of rows of the robot-form table.
    virtual int GetRobotFormCount();
    virtual BOOL GetSkillRow(int iSkillID, int iLevel, TPrSkillRow& out);
    // The first value column of the job's row in the job-skill table.
    virtual BOOL GetJobTableValue(int iJob, int& iValue);
};

class TPrPlayer
{
  public:
    enum
    {
        kEffectNameLength = 32,
        kStatNum = 6,
        // Combined slot indexes of each form: equipment, then extra slots, then fashion slots.
        kHumanExtraFirst = 8,
        kHumanFashionFirst = 12,
        kHumanSlotLast = 20,
        kRobotExtraFirst = 9,
        kRobotFashionFirst = 13,
        kRobotSlotLast = 21,
        kEventHPChanged = 10044,
        kEventDead = 10005,
    };

    // Equip-check codes.
    enum
    {
        kEquipOK = 0,
        kEquipNoSlot = 4,
        kEquipLevel = 6,
        kEquipRobotLevel = 7,
        kEquipSex = 8,
        kEquipJob = 9,
        kEquipOccupied = 10,
        kEquipRobotOccupied = 11,
        kEquipRobotPart = 14,
        kEquipDead = 15,
        kEquipAmmo = 16,
        kEquipFame = 17,
        kEquipFashionOccupied = 18,
        kEquipRobotFashionOccupied = 19,
    };

    TPrPlayer();
    virtual ~TPrPlayer();
    TPrPlayer(const TPrPlayer&) = delete;
    TPrPlayer& operator=(const TPrPlayer&) = delete;

    // The program-wide tables; null gives the common data's item and robot-form tables and no skill rows.
    static void SetTables(TPrPlayerTables* pTables);
    static TPrPlayerTables* GetTables();

    // Virtual slots 1 to 26; the avatars override some.
    virtual void OnReserved() {}
    virtual void PrPCOnlyAttr(int i, int iValue);
    virtual void PrBasicAttr(int i, int iValue);
    virtual void PrEffectBAttr(int i, int iValue);
    virtual void SetFame(int iValue);
    virtual void SetLocalValue(int iValue);
    virtual void SetModelName(const GUtString& sName);
    virtual int IsUsingSkill();
    virtual int IsEquipped(int iUniqueID);
    virtual void OnAppearanceActiveUpdate(int) {}
    virtual void OnAppearanceComplete() {}
    virtual void OnPersonalComplete() {}
    virtual void OnAppearanceElementChanged(int, GScElement*) {}
    virtual void OnPersonalElementChanged(int, GScElement*) {}
    virtual void OnAppearanceGroupChanged(int) {}
    virtual void OnPersonalGroupChanged(int) {}
    virtual void OnAppearanceConnected() {}
    virtual void OnAppearanceConnectFail() {}
    virtual void OnPersonalConnected() {}
    virtual void OnPersonalConnectFail() {}
    virtual void OnSyncState(int) {}
    virtual int CanAppearanceUpdateChanged(GScSyncStub* pStub);
    virtual int CanPersonalUpdateChanged(GScSyncStub* pStub);
    virtual void OnAppearanceChanged(int iFlag);
    // The client's derived values arrive in the replicated objects, so nothing is recomputed here.
    virtual void RecalcAttributes(int) {}
    virtual void OnMPEmpty() {}
    // Called by PrHP in robot form when the HP reaches 0.
    virtual void OnRobotHPZero() {}
    // True while a skill is in use; the avatars add their own busy states.
    virtual int IsBusy() { return IsUsingSkill(); }

    // Checked setters.
    void PrFightAttr(int i, int iValue);
    void PrFightBound(int i, int iValue);
    void PrExtFightAttr(int i, int iValue);
    void PrHPRecover(int iValue);
    void PrMPRecover(int iValue);
    void PrElmAtkModify(int i, float fValue);
    void PrElmDefModify(int i, float fValue);
    void PrSkill(int i, int iValue);
    void PrSkillLv(int i, int iValue);
    void PrQuestFlag(int i, int iValue);
    void PrAlwaysFlag(int i, int iValue);
    // The id form, or with bLevel the level form; the maximum itself is refused. TRUE when stored.
    BOOL PrRobotFormSkillID(int i, int iValue, BOOL bLevel = FALSE);
    void PrGroup(int iValue);
    void PrUsingSkill(int iValue);
    void PrDurativeSkill(int iValue);
    void PrInDurativeSkill(int iValue);
    void PrHouseManager(int iValue);
    void PrCurrentBuildAreaId(int iValue);
    void PrIsLimitOver(int iValue);
    void PrFormType(int iValue);
    void PrHP(int iValue);
    void PrMP(int iValue);
    void PrMaxHP(int iValue);
    void PrMaxMP(int iValue);

    void SetHPPercent(int iHP, int iMaxHP);
    void SetMPPercent(int iMP, int iMaxMP);
    void SetExpPercent(int iExp, int iLevelUpExp);

    // Plain setters.
    void SetMoveSpeed(float fSpeed);
    void SetMaInvincible(int iValue) { m_Appearance.m_bMaInvincible = iValue; }
    void SetEffectLook(int iValue) { m_Appearance.m_iEffectLook = iValue; }
    float SetDrainRatio(float fValue);
    void SetRobotHPRecover(int iValue) { PrPCOnlyAttr(18, iValue); }
    void SetRobotMPRecover(int iValue) { PrPCOnlyAttr(19, iValue); }
    void ClearOptEffects();
    void SetOptEffect(int i, int iSkill);
    void SetSex(int iValue) { m_Appearance.m_iSexType = iValue; }
    void SetHair(int iValue) { m_Appearance.m_iHair = iValue; }
    void SetFace(int iValue) { m_Appearance.m_iFace = iValue; }
    void SetRobot(int iValue, int bNotify);
    void SetFashionMode(int iValue, int bNotify);
    void SetHumanEquipItemNo(int iSlot, int iItemNo, int bNotify);
    void SetRobotEquipItemNo(int iSlot, int iItemNo, int bNotify);
    void SetRobotExtraEquipItemNo(int iSlot, int iItemNo, int bNotify, int iChangeArg);

    // Per-slot setters of the personal equipment arrays; they check nothing.
    void ClearEquipment();
    void SetEquipID(int iSlot, int iID) { m_Personal.m_iEquipID[iSlot] = iID; }
    void SetRobotEquipID(int iSlot, int iID) { m_Personal.m_iRobotEquipID[iSlot] = iID; }
    void SetEquipEnduring(int iSlot, int iValue) { m_Personal.m_iEquipEnduring[iSlot] = iValue; }
    void SetRobotEquipEnduring(int iSlot, int iValue) { m_Personal.m_iRobotEquipEnduring[iSlot] = iValue; }
    void SetEquipRefine(int iSlot, int iValue) { m_Appearance.m_iEquipRefine[iSlot] = iValue; }
    void SetRobotEquipRefine(int iSlot, int iValue) { m_Appearance.m_iRobotEquipRefine[iSlot] = iValue; }
    void SetRobotExtraEquipID(int iSlot, int iID) { m_Personal.m_iRobotExtraEquipID[iSlot] = iID; }
    void SetExtraSlotCount(int iForm, int iCount) { m_Personal.m_iExtraSlotCount[iForm] = iCount; }

    // Read accessors.
    int GetOID() const { return m_Appearance.m_iPlayerOID.GetValue(); }
    const GUtString& GetName() const { return m_Appearance.m_sCharName.GetValue(); }
    // The synchronised appearance texts after the name.
    const GUtString& GetSecondName() const { return m_Appearance.m_sAppText3.GetValue(); }
    GUtString GetThirdName() const { return m_Appearance.m_sAppText21.GetValue(); }
    int GetSex() const { return m_Appearance.m_iSexType.GetValue(); }
    int GetHair() const { return m_Appearance.m_iHair.GetValue(); }
    int GetFace() const { return m_Appearance.m_iFace.GetValue(); }
    int GetFame() const { return m_Appearance.m_iFameRank.GetValue(); }
    int GetFormType() const { return m_Appearance.m_iRobotFormType.GetValue(); }
    // The current robot form and its experience; the record keeps one value, 0 to 10000, for the
    // form in use.
    int GetFormIndex() const { return m_Appearance.m_iRobotFormType.GetValue(); }
    int GetFormExp() const { return m_Appearance.m_iLimitOverValue.GetValue(); }
    int IsRobot() const { return m_Appearance.m_iRobot.GetValue(); }
    int IsFashionMode() const { return m_Appearance.m_iFashionMode.GetValue(); }
    int IsLimitOver() const { return m_Appearance.m_iLimitOver.GetValue(); }
    int IsDead() const { return m_Appearance.m_iHPPercent.GetValue() <= 0 ? 1 : 0; }
    int GetHP() const;
    void GetPosition(float& fX, float& fY, float& fZ) const;
    const GUtString& GetPlayerMessage() const { return m_Appearance.m_sMessage.GetValue(); }
    int GetGroup() const { return m_Appearance.m_iGroup.GetValue(); }
    int GetDurativeSkill() const { return m_Appearance.m_iDurativeSkill.GetValue(); }
    int IsInDurativeSkill() const { return m_Appearance.m_iInDurativeSkill.GetValue(); }
    int GetExtraSkill() const { return m_Appearance.m_iExtraSkill.GetValue(); }
    int GetBValue() const { return m_Appearance.m_iBValue.GetValue(); }
    int GetAttr(int i) const { return m_Personal.m_iPCOnlyAttr[i].GetValue(); }
    int GetBasicAttr(int i) const { return m_Personal.m_iBasicAttr[i].GetValue(); }
    // Basic attribute i (0 to 6) with its effects, as the last recalculation left it for the human form and
    // for the robot form; 0 is the level, which has none; 0 outside the range.
    int GetEffectBAttr(int i) const;
    int GetRobotEffectBAttr(int i) const;
    // The attribute reset points, personal value 2.
    int GetResetPoint() const { return m_Personal.m_iPerValue2.GetValue(); }
    int GetFightAttr(int i) const;
    int GetSkill(int i) const { return m_Personal.m_iSkill[i].GetValue(); }
    int GetSkillLv(int i) const { return m_Personal.m_iSkillLv[i].GetValue(); }
    int GetRobotFormSkillID(int i) const { return m_Personal.m_iRobotFormSkillID[i].GetValue(); }
    int GetRobotFormSkillLv(int i) const { return m_Personal.m_iRobotFormSkillLv[i].GetValue(); }
    int GetStateFlags() const { return m_Personal.m_iStateFlags.GetValue(); }
    int GetMarkedEquipSlot() const { return m_Personal.m_iMarkedEquipSlot.GetValue(); }
    // Skill, time and value of entry i of the first effect array; the twin reads the second.
    void GetEffectSlot(int i, int& iSkill, int& iTime, int& iValue) const;
    void GetEffect2Slot(int i, int& iSkill, int& iTime, int& iValue) const;
    int GetHumanEquipItemNo(int i) const { return m_Appearance.m_iEquipItemNo[i].GetValue(); }
    int GetRobotEquipItemNo(int i) const { return m_Appearance.m_iRobotEquipItemNo[i].GetValue(); }
    int GetFashionItemNo(int i) const { return m_Appearance.m_iFashionItemNo[i].GetValue(); }
    int GetRobotFashionItemNo(int i) const { return m_Appearance.m_iRobotFashionItemNo[i].GetValue(); }
    int GetExtraEquipItemNo(int i) const { return m_Personal.m_iExtraEquipItemNo[i].GetValue(); }
    int GetRobotExtraEquipItemNo(int i) const { return m_Personal.m_iRobotExtraEquipItemNo[i].GetValue(); }
    int GetEquipID(int i) const { return m_Personal.m_iEquipID[i].GetValue(); }
    int GetRobotEquipID(int i) const { return m_Personal.m_iRobotEquipID[i].GetValue(); }
    int GetRobotExtraEquipID(int i) const { return m_Personal.m_iRobotExtraEquipID[i].GetValue(); }
    int GetExtraEquipID(int i) const { return m_Personal.m_iExtraEquipID[i].GetValue(); }
    int GetFashionID(int i) const { return m_Personal.m_iFashionID[i].GetValue(); }
    int GetRobotFashionID(int i) const { return m_Personal.m_iRobotFashionID[i].GetValue(); }
    int GetEquipExpire(int i) const { return m_Personal.m_iEquipExpire[i].GetValue(); }
    int GetExtraEquipExpire(int i) const { return m_Personal.m_iExtraEquipExpire[i].GetValue(); }
    int GetFashionExpire(int i) const { return m_Personal.m_iFashionExpire[i].GetValue(); }
    int GetRobotEquipExpire(int i) const { return m_Personal.m_iRobotEquipExpire[i].GetValue(); }
    int GetRobotExtraEquipExpire(int i) const { return m_Personal.m_iRobotExtraEquipExpire[i].GetValue(); }
    int GetRobotFashionExpire(int i) const { return m_Personal.m_iRobotFashionExpire[i].GetValue(); }
    int GetEquipOptionID(int i) const { return m_Personal.m_iEquipOptItemNo[i].GetValue(); }
    int GetEquipOptionValue(int i) const { return m_Personal.m_iEquipOptValue[i].GetValue(); }
    int GetRobotEquipOptionID(int i) const { return m_Personal.m_iRobotEquipOptItemNo[i].GetValue(); }
    int GetRobotEquipOptionValue(int i) const { return m_Personal.m_iRobotEquipOptValue[i].GetValue(); }
    // The key each worn option entry carries; 0 outside the arrays, since callers index by slot x 3.
    int GetEquipOptionUniqueID(int i) const
    {
        return i >= 0 && i < PR_HUMAN_OPTION_NUM ? m_Personal.m_iEquipOptKey[i].GetValue() : 0;
    }
    int GetRobotEquipOptionUniqueID(int i) const
    {
        return i >= 0 && i < PR_ROBOT_OPTION_NUM ? m_Personal.m_iRobotEquipOptKey[i].GetValue() : 0;
    }
    int GetExtraSlotCount(int iForm) const { return m_Personal.m_iExtraSlotCount[iForm].GetValue(); }
    int GetHouseState() const { return m_Appearance.m_iHouseManager.GetValue(); }
    // The attack target's object id, an integer of the personal data; setting it keeps the one before.
    int GetAttackTargetOID() const { return m_Personal.m_iPerValue972.GetValue(); }
    int GetPrevAttackTargetOID() const { return m_iPrevAttackTargetOID; }
    // A value outside the element's range is refused with a log line.
    void SetAttackTargetOID(int iOID);
    // Values no replicated element carries; they stay as set here.
    int64_t GetMarketTime() const { return m_llMarketTime; } // seconds, against the server time
    void SetMarketTime(int64_t llSeconds) { m_llMarketTime = llSeconds; }
    int GetBeanCount() const { return m_iBeanCount; }
    void SetBeanCount(int iCount) { m_iBeanCount = iCount; }
    int GetFactionID1() const { return m_iFactionID[0]; }
    int GetFactionID2() const { return m_iFactionID[1]; }
    // Set 1 or 2; another set changes nothing.
    void SetFactionID(int iSet, int iID)
    {
        if (iSet == 1 || iSet == 2)
            m_iFactionID[iSet - 1] = iID;
    }
    TPrAppearanceAttrObj* GetAppearanceAttrObj() { return &m_Appearance; }
    TPrPersonalAttrObj* GetPersonalAttrObj() { return &m_Personal; }
    const TPrAppearanceAttrObj* GetAppearanceAttrObj() const { return &m_Appearance; }
    const TPrPersonalAttrObj* GetPersonalAttrObj() const { return &m_Personal; }

    // Equipment queries over the combined slot index of a form; 0 outside the form's scheme.
    int GetEquipItemNo(int iSlot, int bRobot) const;
    int GetEquipItemID(int iSlot, int bRobot) const;
    int GetEquipExpireTime(int iSlot, int bRobot) const;
    int GetMarkedEquipItemNo() const;
    int GetMarkedEquipID() const;
    void GetEquipItemRecord(int bRobot, int iSlot, TIsItemRecord& record) const;
    void GetExtraEquipItemRecord(int bRobot, int iSlot, TIsItemRecord& record) const;
    void GetFashionItemRecord(int bRobot, int iSlot, TIsItemRecord& record) const;
    static BOOL GetHumanEquipSlot(int iPart, int& iSlot, int& bExtra);
    static BOOL GetRobotEquipSlot(int iPart, int& iSlot, int& bExtra);
    static BOOL GetHumanFashionSlot(int iPart, int& iSlot);
    static BOOL GetRobotFashionSlot(int iPart, int& iSlot);
    int HasPartGroup2Weapon() const;
    int HasMatchingAmmo() const;
    int GetBackpackPageNum() const;
    int GetJobTableValue() const;
    int GetJobTableValuePlus() const { return GetJobTableValue() + GetAttr(30); }
    int GetAttr29Plus5() const { return GetAttr(29) + 5; }
    int GetLimitOverSkill() const;
    float GetSellPriceRate() const;
    int ApplyBuyPriceRate(int iPrice) const;
    int ApplySellPriceRate(int iPrice) const;

    int CanEquipHumanItem(const TIsItemTableEntry* pRow, int& iSlotOut, int& bExtraOut) const;
    int CanEquipRobotItem(const TIsItemTableEntry* pRow, int& iSlotOut, int& bExtraOut) const;

    int m_iMissileNumber;
    char m_szEffectName[kEffectNameLength];
    int m_bRecalcPending;

  protected:
    TPrAppearanceAttrObj m_Appearance;
    TPrPersonalAttrObj m_Personal;

  public:
    int m_bAppearanceComplete;
    int m_bPersonalComplete;
    int m_bRemoveMark;
    int m_iHumanStat[kStatNum];
    int m_iRobotStat[kStatNum];
    int m_iExtFightAttr[2];
    int m_iAttackSkillValue[4];
    float m_fAttackSkillValue[4];

  private:
    int m_iPrevAttackTargetOID = 0;
    int64_t m_llMarketTime = 0;
    int m_iBeanCount = 0;
    int m_iFactionID[2] = {0, 0};

    void _FillOptions(int bRobot, int iFirst, TIsItemRecord& record) const;
    // 0, or the refusal code when the held item's row is missing (4) or its part does not pair (16).
    int _PairCode(int iHeldItemNo, int iPart, BOOL bHeldIsWeapon) const;
};

// True only for the weapon and ammunition part pairs that go together.
bool IsAmmoForWeapon(int iWeaponPart, int iAmmoPart);
int GetRepairCostFactor(int iPart);
