#pragma once
// A monster's avatar in the world. Built hidden; when the server's appearance data is complete it takes
// its model and values from the global monster table and comes alive. From then on the server drives
// it: positions through the simulated-move queue, poses and effects through the monster messages. At
// HP 0 (or the fighting system's report) it plays its death, releases its loot, shows the knock-out
// effect and fades out; the monster system deletes it when the server takes it away.
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Creature/TCtModel.h"
#include "Brookfen/Creature/TMbMonster.h"
#include "Brookfen/Creature/TSimMoveObj.h"

#include <functional>
#include <memory>

class MSnNode;

class TCtMonster : public TMbMonster, public TCtCreature, public TCtMeModel
{
  public:
    enum
    {
        kDeathDelay = 60,
        kHPRefreshDelay = 90,
        kShowCheckPeriod = 15,
        kDeathPose = 49,
        kIdlePose = 0,
        kIdleVariationPose = 1,
    };

    // The item system's release of the ground items held back for a monster (object id, local position).
    using DropRelease = std::function<void(int, const float*)>;
    static void SetDropRelease(DropRelease fn);

    explicit TCtMonster(int iOID = 0);
    ~TCtMonster() override;

    // Ambiguous between the data and the creature: the data's answers.
    using TMbMonster::GetBoundSizeID;

    // Monster data.
    int GetHPPercent() override { return m_iHPDisplay; }
    void OnReceiveCompleteData() override;
    void OnAppearanceAttrChanged(GScSyncObj* pObj, GScElement* pElement) override;
    void OnAppearanceAttrGroupChanged(int iGroup) override;
    void OnActiveUpdate(BOOL bActive) override;

    // Creature.
    int IsAttackable() override { return 1; }
    int GoAttack(unsigned int, int) override { return 0; }
    // A monster's attacks are the server's; the client has none to drop.
    void CancelAttack() override {}
    unsigned int TargetOID() override { return (unsigned int)GetTarget(); }
    unsigned int CreatureOID() override { return (unsigned int)GetOID(); }
    int GetPoseID(int iPoseState, int iWeaponType) override;
    int MoveForward(BOOL bCheck) override;
    void PlayFightingSound() override;
    void PlayHurtSound() override;
    void OnControl(int iSteps) override;
    void ShowMsgBubble(GUtString& sText) override;
    void ShowEMBubble(int iEmotion) override;
    void SetBoardInfo(TFsBoardInfo& info, BOOL bFlush) override;
    void FlushBoardInfo() override;
    void NotifyDead(unsigned int) override { m_bNotifyDead = 1; }
    void DoFightingPose(BOOL bCritical, BOOL bSkill, int, int iSkillPose) override;
    void HpDamage(int iDamage) override;

    // Scene creature.
    void OnObjectLoaded() override;
    void OnPoseChanged() override;
    void OnMajorFrame(int iFrame) override;

    // Motion model: the node's global matrix rows without their fourth column.
    int GetTransform(float afM[12]) override;

    // The chat system's monster speech and gesture; 255 means no pose or no emotion.
    void Act(int iPose, int iEmotion, const GUtString& sText);
    // The MOVEMODEMONSTER console command's flag changes nothing.
    void SetMoveMode(BOOL) {}

    BOOL IsAlive() const { return m_bAlive; }
    BOOL IsDying() const { return m_bDying; }
    BOOL IsRemoved() const { return m_bRemoved; }
    BOOL IsFadingIn() const { return m_bFadingIn; }
    BOOL IsKOEffectShown() const { return m_bKOEffectShown; }
    int GetTicksSinceDeath() const { return m_iTicksSinceDeath; }
    float GetFadeOutOpacity() const { return m_fFadeOutOpacity; }
    float GetFadeInOpacity() const { return m_fFadeInOpacity; }
    BOOL ModelNameEndsWithA() const { return m_bModelNameEndsWithA; }
    TSimMoveObj<TCtCreature>* GetSimMoveObj() const { return m_pSimMoveObj.get(); }
    const GUtString& GetEfficacyTexture() const { return m_sEfficacyTexture; }
    int GetEfficacyValue() const { return m_iEfficacyValue; }

  protected:
    // Seams over the synchronisation and the stage, so tests can drive the presence step.
    virtual BOOL _IsActivelyUpdated() { return m_Appearance.GetReceivedActive(); }
    virtual BOOL _InVisibleRange() { return IsInVisibleRange(0.0f); }
    // The space the monster stands in; null leaves the node unparented.
    virtual MSnNode* _SceneSpace();
    // Where the knock-out effect goes: the mean x and y of every third skeletal part, the node's z.
    // FALSE without parts.
    virtual BOOL _KOEffectPoint(float* pfOut);
    // The one-shot knock-out effect in the node's space.
    virtual void _CreateKOEffect(const char* pName, const float* pfPoint) { CreateMsnSFX(pName, pfPoint, 1); }
    // The engine character's skins; selecting one gives the creature its own copy of it.
    virtual int _SkinCount();
    virtual NODEid _SelectSkin(int iSkin);
    // The efficacy manager: 0 while it is not ready, else its path (1 scrolls the treated skins itself).
    virtual int _EfficacyPath();
    // A table number (pTexture null) or a texture as the skin's efficacy; FALSE when refused.
    virtual BOOL _ApplyEfficacy(NODEid uSkin, int iValue, const char* pTexture);

  private:
    void _PresenceStep(int iSteps);
    void _PlayDeath();
    void _RefreshHPFromPercent();
    void _SetHPDisplayFromHP(int iHP);
    void _Play3DSoundAtNode(int iIndex);
    void _ApplyEfficacySteps();

    std::unique_ptr<TSimMoveObj<TCtCreature>> m_pSimMoveObj;
    int m_bModelNameEndsWithA = 0;
    float m_fFadeOutOpacity = 1.0f;
    float m_fFadeInOpacity = 0.0f;
    int m_bFadingIn = 0;
    int m_iFadeInCountdown = 15;
    int m_bAlive = 0;
    int m_bRemoved = 0;
    int m_bDying = 0;
    int m_bKOEffectShown = 0;
    int m_iIdleTicks = 0;
    int m_iKOEffectDelay = 15;
    int m_iFadeOutDelay = 30;
    int m_iTicksSinceDeath = 0;
    int m_iShowCountdown = 0;
    int m_iDeathCountdown = 0;
    int m_bNotifyDead = 0;
    int m_bBoardInfoPending = 0;
    int m_iHPDisplay = 31;
    int m_bHPRefresh = 1;
    int m_iHPRefreshCountdown = kHPRefreshDelay;
    GUtString m_sEfficacyTexture;
    int m_iEfficacyValue = 0;
};
