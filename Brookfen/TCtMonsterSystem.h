#pragma once
// The client's monster system: every monster avatar in the world, kept by object id.
#include "Brookfen/TCtMonster.h"
#include "Brookfen/TCtObjectMap.h"
#include "Brookfen/TMbMonsterSystem.h"

class TCtMonsterSystem : public TMbMonsterSystem
{
  public:
    explicit TCtMonsterSystem(GDsApp* pApp);
    ~TCtMonsterSystem() override;

    void OnInitialize() override;

    // Null for an unknown id.
    virtual TCtMonster* GetMonster(int iOID) { return m_Monsters.Find(iOID); }
    virtual TCtCreature* GetCreature(int iOID) { return GetMonster(iOID); }
    virtual TCtMonster* GetFirstMonster(int& riSlot) { return m_Monsters.First(riSlot); }
    virtual TCtMonster* GetNextMonster(int iSlot) { return m_Monsters.Next(iSlot); }
    virtual void EndMonsterIteration(int iSlot) { m_Monsters.End(iSlot); }
    virtual void AnimateMonsters(int) {}

    // Takes the monster; FALSE for a null monster or an id already known.
    BOOL AddMonster(TCtMonster* pMonster);
    BOOL RemoveMonster(int iOID) { return m_Monsters.Remove(iOID); }

    int GetMonsterCount() const { return m_Monsters.GetCount(); }
    // "MonsterSize:%d  Created:%d Deleted:%d CreateError:%d".
    GUtString GetStatisticsText() const;

  private:
    TCtObjectMap<TCtMonster> m_Monsters;
};
