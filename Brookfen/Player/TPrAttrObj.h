/*
 * Declares two TScSyncObj classes made almost wholly of public GSc elements, which other code can
 * read and assign directly. The framework reports to them through the virtual overrides: the first
 * complete data, a changed group or element, a mode switch, a lost connection. Each object keeps a
 * plain pointer to its TPrPlayer, set after construction through SetPlayer. The PR_ constants size
 * the arrays of both classes, and kElementCount states how many elements of each are replicated;
 * members marked local only are outside that count.
 */
#pragma once
// A player's two replicated objects: the appearance every client watches and the personal data only the
// player's own client receives. The order in which the elements are added, their ranges (which fix their
// bit widths) and their clamp flags are the wire contract with the server.
#include "Brookfen/Player/TScSyncObj.h"
#include "KLib/Sync/GScElement.h"

class TPrPlayer;

// A text element of at most 16 bytes, which every text of both objects starts as.
class TPrSyncText : public GScString
{
  public:
    // Gives each entry of an array such as m_sEquipName its limit, since array members are
    // default-constructed. The using line brings in the base class's assignments, which the
    // implicit operator= of this class would otherwise hide.
    TPrSyncText() : GScString("", 16) {}
    using GScString::operator=;
};

// {minimum, maximum, bit width in the messages that carry the attribute}. Synchronised elements use the
// width of their range; the third column is only for messages.
struct TPrAttrRange
{
    int iMin;
    int iMax;
    int iMsgBits;
};

// These sizes run through both objects, so one step changes several arrays and the element counts.
// Raising PR_FASHION_NUM by one adds four elements to the appearance and four to the personal
// data; raising PR_EFFECT_NUM by one adds six replicated elements and two local ones.
enum
{
    PR_PCONLY_ATTR_NUM = 32,
    PR_FIGHT_ATTR_NUM = 12,
    PR_FIGHT_BOUND_NUM = 4,
    PR_BASIC_ATTR_NUM = 7,
    PR_HUMAN_EQUIP_NUM = 8,
    // One more than the human count, so the last robot slot index, 8, lies past the end of the
    // human arrays.
    PR_ROBOT_EQUIP_NUM = 9,
    PR_FASHION_NUM = 9,
    PR_EXTRA_EQUIP_NUM = 4,
    PR_SKILL_NUM = 40,
    PR_QUEST_FLAG_NUM = 20,
    PR_EFFECT_NUM = 25,
    PR_ALWAYS_FLAG_NUM = 4,
    PR_FLAG_WORD_NUM = 8,
    PR_ROBOT_FORM_SKILL_NUM = 7,
    PR_ELM_MODIFY_NUM = 8,
    PR_HUMAN_OPTION_NUM = 60,
    PR_ROBOT_OPTION_NUM = 63,
    PR_NAME_LENGTH = 16,
};

// The three tables are sized like m_iPCOnlyAttr, m_iFightAttr and m_iFightBound, so an index into
// one of those arrays is also valid in its table.
extern const TPrAttrRange g_PCOnlyAttrRange[PR_PCONLY_ATTR_NUM];
extern const TPrAttrRange g_FightAttrRange[PR_FIGHT_ATTR_NUM];
extern const TPrAttrRange g_FightBoundRange[PR_FIGHT_BOUND_NUM];

class TPrAppearanceAttrObj : public TScSyncObj
{
  public:
    enum
    {
        // The members from m_iPlayerOID to m_iAppValue0 come to 125 elements, with arrays counted
        // in full. Taking off the local m_iAppValue47, m_iAppValue49 and m_iAppValue51 leaves 122.
        kElementCount = 122,
        // Position group of the three coordinates.
        kPosGroup = 1,
    };

    TPrAppearanceAttrObj();
    ~TPrAppearanceAttrObj() override;

    void SetPlayer(TPrPlayer* pPlayer) { m_pPlayer = pPlayer; }
    TPrPlayer* GetPlayer() const { return m_pPlayer; }

    void OnFirstTimeReceiveCompleteData() override;
    void OnGroupChanged(int iGroup) override;
    void OnChanged(int iPosition, GScElement* pElement) override;
    void OnSwitchSyncModeDone() override;
    void OnConnectFail() override;
    void OnDisconnected(int iID) override;
    void OnActiveUpdate(BOOL bActive) override;
    // BaseCanUpdateChanged below names TScSyncObj explicitly, which bypasses virtual dispatch.
    // Code that this override calls can therefore ask for the inherited answer without coming back
    // here in a loop.
    int CanUpdateChanged(GScSyncStub* pStub) override;
    // The framework's own answer, for the player record's hook.
    int BaseCanUpdateChanged(GScSyncStub* pStub) { return TScSyncObj::CanUpdateChanged(pStub); }

    GScInteger m_iPlayerOID;
    TPrSyncText m_sCharName;
    TPrSyncText m_sAppText3;
    GScInteger m_iSexType;
    GScInteger m_iSpaceId;
    // The three coordinates share kPosGroup, so OnGroupChanged can treat a move as a whole instead
    // of one coordinate at a time.
    GScFloat m_fPos[3];
    GScInteger m_iAppValue58;
    GScInteger m_iAppValue59;
    GScInteger m_bMaInvincible;
    GScInteger m_iRobot;
    GScInteger m_iFashionMode;
    GScInteger m_iHair;
    GScInteger m_iFace;
    // Item number and refinement share a slot index. Further data of the slot, such as m_iEquipID
    // and m_iEquipEnduring, is in TPrPersonalAttrObj, so other clients learn which item is worn
    // but not those details.
    GScInteger m_iEquipItemNo[PR_HUMAN_EQUIP_NUM];
    GScInteger m_iEquipRefine[PR_HUMAN_EQUIP_NUM];
    GScInteger m_iRobotEquipItemNo[PR_ROBOT_EQUIP_NUM];
    GScInteger m_iRobotEquipRefine[PR_ROBOT_EQUIP_NUM];
    GScInteger m_iFashionItemNo[PR_FASHION_NUM];
    GScInteger m_iFashionRefine[PR_FASHION_NUM];
    GScInteger m_iRobotFashionItemNo[PR_FASHION_NUM];
    GScInteger m_iRobotFashionRefine[PR_FASHION_NUM];
    GScInteger m_iAppValue29;
    GScInteger m_iPose;
    GScFloat m_fMoveSpeed;
    // Watchers get percentages only; the amounts, m_iHP and m_iMaxHP, are in TPrPersonalAttrObj.
    GScInteger m_iHPPercent;
    GScInteger m_iMPPercent;
    GScInteger m_iRobotHPPercent;
    GScInteger m_iRobotMPPercent;
    GScInteger m_iUsingSkill;
    GScInteger m_iDurativeSkill;
    GScInteger m_iInDurativeSkill;
    GScInteger m_iGroup;
    TPrSyncText m_sGroupName;
    TPrSyncText m_sAppText21;
    GScInteger m_iMirrorAttr6;
    TPrSyncText m_sShopName;
    GScInteger m_iShop;
    TPrSyncText m_sMessage;
    GScInteger m_iVisible;
    GScInteger m_iEffectLook;
    GScInteger m_iBValue;
    GScFloat m_fDrainRatio;
    GScInteger m_iHouseManager;
    GScInteger m_iCurrentBuildAreaId;
    // {46, 47, 66}, {48, 49, 67} and {50, 51}: the middle members are local only.
    GScInteger m_iAppValue46;
    GScInteger m_iAppValue47;
    GScInteger m_iAppValue66;
    GScInteger m_iAppValue48;
    GScInteger m_iAppValue49;
    GScInteger m_iAppValue67;
    GScInteger m_iAppValue50;
    GScInteger m_iAppValue51;
    GScInteger m_iFightAttr3;
    GScInteger m_iAppValue53;
    GScInteger m_iFameRank;
    GScInteger m_iLimitOverValue;
    GScInteger m_iLimitOver;
    GScInteger m_iRobotFormType;
    GScInteger m_iExtraSkill;
    GScInteger m_iAppValue69;
    GScInteger m_iAppValue0;
    // Local only.
    GScInteger m_iLocalValue;
    TPrSyncText m_sModelName;

  private:
    TPrPlayer* m_pPlayer;
};

class TPrPersonalAttrObj : public TScSyncObj
{
  public:
    enum
    {
        // The members from m_iStateFlags to m_iRobotEquipOptExpire come to 1168 elements. Taking
        // off the 54 local ones among them, four in m_iPCOnlyAttr and 25 each in m_iEffect2Time
        // and m_iOptEffectTime, leaves 1114.
        kElementCount = 1114,
    };

    TPrPersonalAttrObj();
    ~TPrPersonalAttrObj() override;

    void SetPlayer(TPrPlayer* pPlayer) { m_pPlayer = pPlayer; }
    TPrPlayer* GetPlayer() const { return m_pPlayer; }

    void OnFirstTimeReceiveCompleteData() override;
    void OnGroupChanged(int iGroup) override;
    void OnChanged(int iPosition, GScElement* pElement) override;
    void OnSwitchSyncModeDone() override;
    void OnConnectFail() override;
    void OnDisconnected(int iID) override;
    int CanUpdateChanged(GScSyncStub* pStub) override;
    int BaseCanUpdateChanged(GScSyncStub* pStub) { return TScSyncObj::CanUpdateChanged(pStub); }

    GScInteger m_iStateFlags;
    GScInteger m_iHP;
    GScInteger m_iMP;
    GScInteger m_iMaxHP;
    GScInteger m_iMaxMP;
    GScInteger m_iHPRecover;
    GScInteger m_iMPRecover;
    // 16 to 19 (the robot form's maximum HP and MP and their recovery) are local only.
    GScInteger m_iPCOnlyAttr[PR_PCONLY_ATTR_NUM];
    GScInteger m_iBasicAttr[PR_BASIC_ATTR_NUM];
    GScInteger m_iEffectBAttr[PR_BASIC_ATTR_NUM];
    GScInteger m_iEquipID[PR_HUMAN_EQUIP_NUM];
    GScInteger m_iEquipEnduring[PR_HUMAN_EQUIP_NUM];
    GScInteger m_iEquipRand1[PR_HUMAN_EQUIP_NUM];
    GScInteger m_iEquipRand2[PR_HUMAN_EQUIP_NUM];
    GScInteger m_iEquipExpire[PR_HUMAN_EQUIP_NUM];
    TPrSyncText m_sEquipName[PR_HUMAN_EQUIP_NUM];
    GScInteger m_iRobotEquipID[PR_ROBOT_EQUIP_NUM];
    GScInteger m_iRobotEquipEnduring[PR_ROBOT_EQUIP_NUM];
    GScInteger m_iRobotEquipRand1[PR_ROBOT_EQUIP_NUM];
    GScInteger m_iRobotEquipRand2[PR_ROBOT_EQUIP_NUM];
    GScInteger m_iRobotEquipExpire[PR_ROBOT_EQUIP_NUM];
    TPrSyncText m_sRobotEquipName[PR_ROBOT_EQUIP_NUM];
    GScInteger m_iFashionID[PR_FASHION_NUM];
    GScInteger m_iFashionExpire[PR_FASHION_NUM];
    GScInteger m_iRobotFashionID[PR_FASHION_NUM];
    GScInteger m_iRobotFashionExpire[PR_FASHION_NUM];
    GScInteger m_iExtraEquipID[PR_EXTRA_EQUIP_NUM];
    GScInteger m_iExtraEquipExpire[PR_EXTRA_EQUIP_NUM];
    GScInteger m_iRobotExtraEquipID[PR_EXTRA_EQUIP_NUM];
    GScInteger m_iRobotExtraEquipExpire[PR_EXTRA_EQUIP_NUM];
    // Unlike m_iEquipItemNo, these item numbers are in the personal object, so other clients do
    // not receive them.
    GScInteger m_iExtraEquipItemNo[PR_EXTRA_EQUIP_NUM];
    GScInteger m_iRobotExtraEquipItemNo[PR_EXTRA_EQUIP_NUM];
    GScInteger m_iExtraSlotCount[2];
    GScInteger m_iPerValue972;
    GScInteger m_iSkill[PR_SKILL_NUM];
    GScInteger m_iSkillLv[PR_SKILL_NUM];
    GScInteger m_iQuestFlag[PR_QUEST_FLAG_NUM];
    GScInteger m_iEffectSkill[PR_EFFECT_NUM];
    GScInteger m_iEffectTime[PR_EFFECT_NUM];
    GScInteger m_iEffectValue[PR_EFFECT_NUM];
    GScInteger m_iEffect2Skill[PR_EFFECT_NUM];
    GScInteger m_iEffect2Time[PR_EFFECT_NUM]; // local only
    GScInteger m_iEffect2Value[PR_EFFECT_NUM];
    GScInteger m_iOptEffectSkill[PR_EFFECT_NUM];
    GScInteger m_iOptEffectTime[PR_EFFECT_NUM]; // local only
    GScInteger m_iPerRegionID;
    GScInteger m_iPerValue2;
    GScInteger m_iPerValue3;
    GScInteger m_iPerValue4;
    GScInteger m_iPerValue0b;
    GScInteger m_iAlwaysFlag[PR_ALWAYS_FLAG_NUM];
    GScInteger m_iFlagBits[PR_FLAG_WORD_NUM];
    GScInteger m_iMarkedEquipSlot;
    GScInteger m_iPerValue973;
    GScFloat m_fAttackRate;
    GScInteger m_iPerValue975;
    GScInteger m_iRobotFormSkillID[PR_ROBOT_FORM_SKILL_NUM];
    GScInteger m_iRobotFormSkillLv[PR_ROBOT_FORM_SKILL_NUM];
    // Five parallel arrays, one index per option, and the same again for the robot. With 5 * 60
    // and 5 * 63 elements the options make up 615 of the 1114.
    GScInteger m_iEquipOptKey[PR_HUMAN_OPTION_NUM];
    GScInteger m_iEquipOptItemNo[PR_HUMAN_OPTION_NUM];
    GScInteger m_iEquipOptValue[PR_HUMAN_OPTION_NUM];
    GScInteger m_iEquipOptParam[PR_HUMAN_OPTION_NUM];
    GScInteger m_iEquipOptExpire[PR_HUMAN_OPTION_NUM];
    GScInteger m_iRobotEquipOptKey[PR_ROBOT_OPTION_NUM];
    GScInteger m_iRobotEquipOptItemNo[PR_ROBOT_OPTION_NUM];
    GScInteger m_iRobotEquipOptValue[PR_ROBOT_OPTION_NUM];
    GScInteger m_iRobotEquipOptParam[PR_ROBOT_OPTION_NUM];
    GScInteger m_iRobotEquipOptExpire[PR_ROBOT_OPTION_NUM];
    // Local only.
    GScInteger m_iPersonalValue;
    // Local only as well, like the arrays after it: the 1114 replicated elements are used up at
    // m_iRobotEquipOptExpire. The server's updates do not fill these 33 elements, so client code
    // has to.
    TPrSyncText m_sPersonalText;
    GScInteger m_iFightAttr[PR_FIGHT_ATTR_NUM];
    GScInteger m_iFightBound[PR_FIGHT_BOUND_NUM];
    GScFloat m_fElmAtkModify[PR_ELM_MODIFY_NUM];
    GScFloat m_fElmDefModify[PR_ELM_MODIFY_NUM];

  private:
    TPrPlayer* m_pPlayer;
};
