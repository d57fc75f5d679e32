#pragma once
// A short-lived handle through which the fighting code asks about one combatant: a player, a monster
// or an NPC. The unit does not own what it points to; its maker deletes it.
//
// What a unit reads beyond the player record goes through TFsWorld: the creatures of the stage, the
// monster and NPC data, and the player values the record does not carry. The installed world answers
// from the game stage; tests put in their own.
#include "KLib/Utility/GUtString.h"

class TPrPlayer;
class TMbMonster;
class TMbNPC;
class TCtCreature;
class TFsUnit;
class TFactionSystem;

// Set 1 asks the guild relations, set 2 the union relations; 0 for another set or no system.
int FsFactionRelation(TFactionSystem* pSystem, int iSet, int iQuarter, int iFaction, int iOther,
                      int bMonster);

class TFsWorld
{
  public:
    virtual ~TFsWorld() = default;

    // The world every unit reads; never null (the game stage's world until one is installed).
    static TFsWorld& Get();
    // Installs a world (not owned); null puts the game stage's back.
    static void Install(TFsWorld* pWorld);

    // The data of an object id: the player record, the monster or the NPC; null when unknown.
    virtual TPrPlayer* FindPlayer(int iOID);
    virtual TMbMonster* FindMonster(int iOID);
    virtual TMbNPC* FindNPC(int iOID);
    virtual TCtCreature* FindCreature(int iOID);

    // Monster values; the defaults read the monster's own data.
    virtual int GetMonsterTarget(TMbMonster* pMonster);
    virtual void SetMonsterTarget(TMbMonster* pMonster, int iOID);
    virtual int GetMonsterSkill(TMbMonster* pMonster);
    virtual void SetMonsterSkill(TMbMonster* pMonster, int iSkillID);
    virtual int GetMonsterDurativeSkill(TMbMonster* pMonster);
    virtual int GetMonsterHPPercent(TMbMonster* pMonster);
    virtual int GetMonsterHP(TMbMonster* pMonster);
    virtual int IsMonsterRobot(TMbMonster* pMonster);
    virtual int GetMonsterVisible(TMbMonster* pMonster);
    virtual int GetMonsterFightAttr(TMbMonster* pMonster, int i);
    virtual int GetMonsterFactionIndex(TMbMonster* pMonster);
    virtual int GetNPCTarget(TMbNPC* pNPC);
    virtual void SetNPCTarget(TMbNPC* pNPC, int iOID);

    // Player values; the defaults read the player record.
    virtual int GetPlayerTarget(TPrPlayer* pPlayer);
    virtual int GetPlayerPreviousTarget(TPrPlayer* pPlayer);
    virtual void SetPlayerTarget(TPrPlayer* pPlayer, int iOID);
    // The synchronised attack interval of the personal data, in seconds.
    virtual float GetPlayerAttackInterval(TPrPlayer* pPlayer);
    // The robot form's MP.
    virtual int GetPlayerEP(TPrPlayer* pPlayer);
    virtual int GetPlayerBeans(TPrPlayer* pPlayer);
    // Set 1 or 2; 0 for another set.
    virtual int GetPlayerFactionID(TPrPlayer* pPlayer, int iSet);
    // Nothing in the record holds these yet.
    virtual void GetPlayerRobotValues(TPrPlayer*, int& iFirst, int& iSecond) { iFirst = iSecond = 0; }

    // The faction system's relation (0 none, 1 hostile, 2 friendly) for set 1 (guild relations) or
    // set 2 (union relations); bMonster 0 asks a player-to-player relation. 0 without a faction system.
    virtual int GetFactionRelation(int iSet, int iQuarter, int iFaction, int iOther, int bMonster);
    // 0 without a faction system.
    virtual int HasFactionSystem();
};

class TFsUnit
{
  public:
    enum
    {
        kKindPlayer = 1,
        kKindMonster = 2,
        kKindNPC = 3,
    };

    explicit TFsUnit(TPrPlayer* pPlayer) : m_iKind(kKindPlayer), m_pData(pPlayer) {}
    explicit TFsUnit(TMbMonster* pMonster) : m_iKind(kKindMonster), m_pData(pMonster) {}
    explicit TFsUnit(TMbNPC* pNPC) : m_iKind(kKindNPC), m_pData(pNPC) {}

    // The unit of an object id, null for 0, an unknown id or one outside the three ranges.
    static TFsUnit* Create(int iOID);
    static TFsUnit* Clone(const TFsUnit* pSrc);

    int GetKind() const { return m_iKind; }
    int IsPlayer() const { return m_iKind == kKindPlayer; }
    int IsMonster() const { return m_iKind == kKindMonster; }
    int IsNPC() const { return m_iKind == kKindNPC; }
    TPrPlayer* GetPlayer() const
    {
        return m_iKind == kKindPlayer ? static_cast<TPrPlayer*>(m_pData) : nullptr;
    }
    TMbMonster* GetMonster() const
    {
        return m_iKind == kKindMonster ? static_cast<TMbMonster*>(m_pData) : nullptr;
    }
    TMbNPC* GetNPC() const { return m_iKind == kKindNPC ? static_cast<TMbNPC*>(m_pData) : nullptr; }
    // 0 when the unit points to nothing.
    int GetOID() const;
    // Whether the object id lies in the range of the unit's kind.
    int IsValid() const;

    TCtCreature* GetCreature() const;
    // The creature's scene position; FALSE (and the origin) without a creature.
    int GetPosition(float& fX, float& fY, float& fZ) const;
    // y >= 0: x >= 0 gives 0, else 1; y < 0: x < 0 gives 2, else 3. Quarter 0 without a creature.
    int GetQuadrant() const;

    int GetTargetOID() const;
    void SetTargetOID(int iOID);
    int GetUsingSkill() const;
    void SetUsingSkill(int iSkillID);
    int IsUsingSkill() const { return GetUsingSkill() > 0; }
    int GetDurativeSkill() const;
    int HasDurativeSkill() const { return GetDurativeSkill() > 0; }
    int IsDead() const;
    int IsRobot() const;
    int IsVisible() const;
    int GetEquipItem(int iSlot) const;
    int GetAttr(int i) const;
    float GetAttackInterval() const;
    int NeedsAmmo() const;
    int GetHP() const;
    int GetMP() const;
    int GetBeans() const;
    void GetAttrPair(int& iFirst, int& iSecond) const;

    // What the target frame shows. A player's level is the robot level (attribute 11) in robot form,
    // else basic attribute 0; an NPC has none.
    int GetLevel() const;
    // Empty without a record or a name.
    GUtString GetName() const;
    // 0 for a player.
    int GetDebugId() const;
    // 0 for a player; a monster's type id, an NPC's global NPC id.
    int GetTypeId() const;
    // The synchronised fractions (0 to 31): a player's HP and MP, a monster's HP and EP; 0 for an NPC.
    int GetHPValue() const;
    int GetMPValue() const;

  private:
    int m_iKind;
    void* m_pData;
};

// The attack interval when there is no unit, and the shortest a monster gets.
constexpr float kFsMinAttackInterval = 1.0f / 6.0f;
