#pragma once
// A player's avatar in the world: the player data model on a creature. The own player is a TCtMe.
#include "Brookfen/TCtCreature.h"
#include "Brookfen/TPrPlayer.h"

class TCtPlayerSystem;

class TCtPlayer : public TPrPlayer, public TCtCreature
{
  public:
    TCtPlayer();
    ~TCtPlayer() override;

    int IsAttackable() override { return 1; }

    // The player system that gets this avatar's notices; null outside one.
    void SetPlayerSystem(TCtPlayerSystem* pSystem) { m_pPlayerSystem = pSystem; }
    TCtPlayerSystem* GetPlayerSystem() const { return m_pPlayerSystem; }

    // Per frame and per half second, called by the player system for avatars it has not marked.
    virtual void OnControl(int /*iSteps*/) {}
    virtual void OnAnimate(int /*iSteps*/) {}
    virtual void OnHalfSecond(int /*iSteps*/) {}
    // Deletes the message and emotion bubbles.
    virtual void ReleaseBubbles() {}
    virtual void StopSimMove() {}
    virtual void SetComboSFX(const GUtString& /*sName*/, int /*iSlot*/, int /*bShow*/) {}
    virtual void SetSkillCoolDown(int /*iSkill*/, float /*fValue1*/, float /*fValue2*/) {}
    virtual void UpdateSkillCoolDown() {}
    virtual void SetGroupCoolDown(int /*iGroup*/, float /*fValue1*/, float /*fValue2*/) {}
    virtual void UpdateGroupCoolDown() {}

    // Its two objects failed to connect, or its appearance came complete: told to the player system.
    void OnAppearanceConnectFail() override;
    void OnPersonalConnectFail() override;
    void OnAppearanceComplete() override;

    // Steps spent marked for removal.
    int m_iHiddenSteps;
    int m_bShopSign;

  private:
    TCtPlayerSystem* m_pPlayerSystem;
};

class TCtMe : public TCtPlayer
{
  public:
    TCtMe();
    ~TCtMe() override;

    // Sets up the own path finding for the space the avatar stands in.
    virtual void InitSpacePathFind(MSnSpace* /*pSpace*/) {}

    // 1 after the second step of a region change: the lost region link is then expected.
    int m_bChangingRegion;
    int m_bWaitReborn;
};
