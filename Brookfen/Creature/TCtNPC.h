#pragma once
// An NPC's avatar in the world. Built hidden; when the server's appearance data is complete it takes its
// model and worn items from the global NPC table and the item table and becomes ready. The server moves
// it through the simulated-move queue; it never fights or dies. The quest system sets the mark above it.
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Creature/TMbNPC.h"
#include "Brookfen/Creature/TSimMoveObj.h"

#include <memory>

class G3DMSData;
class MSnNode;

class TCtNPC : public TMbNPC, public TCtCreature
{
  public:
    enum
    {
        kShowCheckPeriod = 15,
        kFadeInPeriod = 5,
    };

    explicit TCtNPC(int iUniverse = 0);
    // Tools and tests: the data set at once, universe 0.
    TCtNPC(int iOID, int iGlobalNPCID, BOOL bTalkNPC);
    ~TCtNPC() override;

    using TMbNPC::GetBoundSizeID;
    using TMbNPC::GetName;

    // NPC data.
    void OnReceiveCompleteData() override;
    void OnAppearanceAttrChanged(GScSyncObj* pObj, GScElement* pElement) override;
    void OnAppearanceAttrGroupChanged(int iGroup) override;
    void OnActiveUpdate(BOOL bActive) override;

    // Creature.
    int IsAttackable() override { return 0; }
    int GoAttack(unsigned int, int) override { return 0; }
    // NPCs never attack, so there is nothing to drop.
    void CancelAttack() override {}
    unsigned int TargetOID() override { return 0; }
    unsigned int CreatureOID() override { return (unsigned int)GetOID(); }
    int GetPoseID(int iPoseState, int iWeaponType) override;
    int MoveForward(BOOL bCheck) override;
    void OnControl(int iSteps) override;
    void ShowMsgBubble(GUtString& sText) override;
    void ShowEMBubble(int iEmotion) override;

    // The chat system's NPC speech and gesture; 255 means no pose or no emotion.
    void Act(int iPose, int iEmotion, const GUtString& sText);
    // The quest system's mark: hidden, or the effect of that kind and flag shown at the row's height.
    void SetQuestMark(BOOL bShow, int iKind, BOOL bFlag);
    // The MOVEMODENPC console command's flag changes nothing.
    void SetMoveMode(BOOL) {}

    // The skin file of a worn item for a body type; empty without a row or outside body types 0..3.
    static GUtString WornSkinFile(int iItemNo, int iBodyType);

    BOOL IsReady() const { return m_bReady; }
    BOOL IsFadingIn() const { return m_bFadingIn; }
    float GetFadeInOpacity() const { return m_fFadeInOpacity; }
    int GetQuestMarkSFX() const { return m_iQuestMarkSFX; }
    float GetQuestMarkHeight() const { return m_fQuestMarkHeight; }
    TSimMoveObj<TCtCreature>* GetSimMoveObj() const { return m_pSimMoveObj.get(); }

  protected:
    // Seams over the synchronisation, the stage and the effect files, so tests can drive the steps.
    virtual BOOL _IsActivelyUpdated() { return m_Appearance.GetReceivedActive(); }
    virtual BOOL _InVisibleRange() { return IsInVisibleRange(0.0f); }
    virtual BOOL _InVisibleRoom();
    virtual BOOL _HasParentSpace() { return QueryAncestorSpace() != nullptr; }
    virtual MSnNode* _SceneSpace();
    // Loads the mark's effect into the slot (-1 for a new one); the effect's id or -1.
    virtual int _LoadQuestMark(int iSlot, const GUtString& sFile);
    virtual void _ShowQuestMark(int iSlot, BOOL bShow) { GetSFXManager().ShowSFx(iSlot, bShow, TRUE); }

  private:
    void _PresenceStep(int iSteps);

    std::unique_ptr<TSimMoveObj<TCtCreature>> m_pSimMoveObj;
    int m_bReady = 0;
    int m_iShowCountdown = 0;
    float m_fFadeInOpacity = 0.0f;
    int m_bFadingIn = 0;
    int m_iFadeInCountdown = 15;
    int m_iQuestMarkSFX = -1;
    short m_sQuestMarkKind = -1;
    int m_bQuestMarkFlag = 0;
    float m_fQuestMarkHeight = 0.0f;
};
