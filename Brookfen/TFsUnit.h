#pragma once
// A short-lived handle through which the fighting code asks about one combatant: a player, a monster
// or an NPC. The unit does not own what it points to; its maker deletes it.
class TPrPlayer;
class TMbMonster;
class TMbNPC;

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

    int GetKind() const { return m_iKind; }
    int IsPlayer() const { return m_iKind == kKindPlayer; }
    int IsMonster() const { return m_iKind == kKindMonster; }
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

  private:
    int m_iKind;
    void* m_pData;
};
