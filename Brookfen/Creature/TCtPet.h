#pragma once
// A pet's avatar in the world. Built hidden; when its data is complete it takes its model from the pet
// table and becomes ready. Other players' pets play back the server's positions; the own pet (TCtMyPet)
// follows its owner to a point beside it with the client's own path finding, and falls idle (the server
// drives it then) after 60 updates without a move, until the owner walks more than 200 away.
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Creature/TCtModel.h"
#include "Brookfen/Creature/TMbPet.h"
#include "Brookfen/Creature/TSimMoveObj.h"

#include <memory>

class MSnNode;
class SPathFindDataGroup;
class TCtPet;
class TCtPetSystem;
class TCtUiPet;

// The own pet's following of its owner.
class TCtPetFollow
{
  public:
    enum
    {
        kIdleLimit = 60,
    };

    TCtPetFollow(int iOwnerOID, TCtPet* pPet) : m_iOwnerOID(iOwnerOID), m_pPet(pPet) {}

    void Enable(BOOL bOn)
    {
        m_bEnable = bOn ? 1 : 0;
        if (bOn)
            m_iIdleCount = 0;
    }
    BOOL IsEnable() const { return m_bEnable; }
    int GetIdleCount() const { return m_iIdleCount; }
    int GetOwnerOID() const { return m_iOwnerOID; }
    // One step: follow the owner when it is found; past 60 steps without a move the pet goes idle.
    void Update();

  private:
    int m_iOwnerOID;
    int m_bEnable = 1;
    TCtPet* m_pPet;
    int m_iIdleCount = 0;
};

class TCtPet : public TMbPet, public TCtCreature, public TCtMeModel
{
  public:
    enum
    {
        kShowCheckPeriod = 15,
        kLearnedPoseState = 60,
        kLearnedPoseEnd = 61,
        kStateLearnedPose = 1,
        kStateIdleAgain = 3,
    };

    explicit TCtPet(int iOID = 0);
    ~TCtPet() override;

    using TMbPet::GetName;

    // Pet data.
    void SetSpeedRatio(float fRatio) override;
    void OnReceiveCompleteAppearanceData() override { OnReceiveCompleteData(); }
    void OnAppearanceAttrChanged(GScElement* pElement) override;
    void OnAppearanceAttrGroupChanged(int iGroup) override;
    void OnActiveUpdate(BOOL bActive) override;

    // Creature.
    int IsAttackable() override { return 0; }
    int GoAttack(unsigned int, int) override { return 0; }
    // Pets never attack, so there is nothing to drop.
    void CancelAttack() override {}
    unsigned int TargetOID() override { return 0; }
    unsigned int CreatureOID() override { return (unsigned int)MbOID(); }
    void EnterPetPoseState(int iPoseState, int iPoseID, BOOL bArgument) override;
    void LeavePetPoseState(int iPoseState) override;
    int GetPoseID(int iPoseState, int iWeaponType) override;
    int MoveForward(BOOL bCheck) override;
    void OnControl(int iSteps) override;
    void ShowEMBubble(int iEmotion) override;
    void OnPostParentSpaceChange(MSnSpace* pOldSpace) override;

    void OnReceiveCompleteData();
    BOOL IsReady() const { return m_bReady; }
    void EnableFollow(BOOL bOn);
    BOOL IsEnableFollow() const { return m_pFollow ? m_pFollow->IsEnable() : FALSE; }
    TCtPetFollow* GetFollow() const { return m_pFollow.get(); }
    void OnEnterIdle();
    TSimMoveObj<TCtCreature>* GetSimMoveObj() const { return m_pSimMoveObj.get(); }
    void ClearSimMove();
    void SetChangePoseArgu(int iPoseID, int iKind, int iParameter, const char* pSFXName);
    int GetChangePoseArgu() const { return m_iChangePoseID; }
    int GetChangePoseKind() const { return m_iChangePoseKind; }
    int GetChangePoseParameter() const { return m_iChangePoseParameter; }
    const GUtString& GetChangePoseSFX() const { return m_sChangePoseSFX; }
    void ShowEmotion(int iPoseState, int iIgnored, const GUtString& sText);
    void PlaySFXOnce(const GUtString& sName) { GetSFXManager().PlayOnce(sName); }
    void EnableAutoShowHide(BOOL bOn) { m_bAutoShowHide = bOn ? 1 : 0; }
    BOOL IsEnableAutoShowHide() const { return m_bAutoShowHide; }
    BOOL IsFadingIn() const { return m_bFadingIn; }

    // One follow step: TRUE when it sent the pet walking.
    BOOL FollowStep(TCtCreature* pOwner);

    // The last position report of the own pet (the player system's).
    float fLastPosition[3] = {0.0f, 0.0f, 0.0f};
    float LastFace[2] = {0.0f, 0.0f};
    int LastIFace = 0;
    void SetLastIFace(int i) { LastIFace = i; }

  protected:
    // Seams over the stage, the synchronisation and the pet system, so tests can drive the steps.
    virtual BOOL _IsActivelyUpdated() { return IsActiveUpdate(); }
    virtual BOOL _InVisibleRange() { return IsInVisibleRange(0.0f); }
    virtual BOOL _HasParentSpace() { return QueryAncestorSpace() != nullptr; }
    virtual BOOL _InVisibleRoom();
    virtual MSnNode* _SceneSpace();
    virtual int _OwnOID();
    virtual TCtCreature* _FindCreature(int iOID);
    virtual TCtPetSystem* _PetSystem();
    // The own player's no-path-find flag (the player system's, from the own position message); not set
    // without an own player.
    virtual BOOL _NoPathFind();
    // The stage's path-find data of the space the node stands in, for the pet's size; null without one.
    virtual SPathFindDataGroup* _SpacePathFindData();
    virtual BOOL _IsMoving(TCtCreature* p) { return p->CheckMove() ? TRUE : FALSE; }
    // The pet window, or null.
    virtual TCtUiPet* _PetWindow();
    // Turns an appearance position into world coordinates; FALSE for an unknown space.
    virtual BOOL _WorldPosition(int iSpaceID, const float* pfIn, float* pfOut);

  private:
    friend class TCtPetFollow;
    void _ShowHideStep(int iSteps);
    void _FollowStartCheck();
    void _PlayLearnPoseRecord(int iOrder, BOOL bAtSetUp);

    std::unique_ptr<TSimMoveObj<TCtCreature>> m_pSimMoveObj;
    int m_bReady = 0;
    int m_iShowCountdown = 0;
    float m_fFadeOpacity = 0.0f;
    int m_bFadingIn = 0;
    int m_iFadeCountdown = 15;
    std::unique_ptr<TCtPetFollow> m_pFollow;
    int m_iChangePoseID = 0;
    int m_iChangePoseParameter = 0;
    GUtString m_sChangePoseSFX;
    int m_iChangePoseSFX = -1;
    int m_iChangePoseKind = 0;
    int m_bAutoShowHide = 1;
};

// The own pet: it also receives the personal data and is set up once both objects are complete.
class TCtMyPet : public TCtPet
{
  public:
    explicit TCtMyPet(int iOID = 0) : TCtPet(iOID) {}

    void OnReceiveCompleteAppearanceData() override;
    void OnReceiveCompletePersonalData() override;
    void OnPersonalAttrChanged(GScElement* pElement) override;
    // The single attributes tell their changes; a group tells nothing more.
    void OnPersonalAttrGroupChanged(int) override {}
};
