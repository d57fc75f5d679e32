#pragma once
// The client's monster system: every monster avatar in the world, kept by object id. Announced ids wait
// in a create list and leaving ones in a delete list; each update deletes at most one and creates at
// most one, so a burst of announcements is spread over as many updates.
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Stage/TCtObjectMap.h"
#include "Brookfen/Creature/TMbMonsterSystem.h"

#include <set>

class TCtMonsterSystem : public TMbMonsterSystem
{
    GUT_DECLARE_MSG_MAP(TCtMonsterSystem)

  public:
    enum
    {
        kFirstMonsterOID = 0x1000000,
        kLastMonsterOID = 0x17FFFFF,
        kConnectedMode = 152,
    };

    explicit TCtMonsterSystem(GDsApp* pApp);
    ~TCtMonsterSystem() override;

    void OnInitialize() override;
    void OnFrameUpdate(int iSteps) override { Update(iSteps); }
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override;

    // Ids outside the monster range are refused with a log line.
    void AddToCreateList(int iOID);
    void AddToDeleteList(int iOID);
    void Update(int iSteps);

    // Null for an unknown id.
    virtual TCtMonster* GetMonster(int iOID) { return m_Monsters.Find(iOID); }
    virtual TCtCreature* GetCreature(int iOID) { return GetMonster(iOID); }
    virtual TCtMonster* GetFirstMonster(int& riSlot) { return m_Monsters.First(riSlot); }
    virtual TCtMonster* GetNextMonster(int iSlot) { return m_Monsters.Next(iSlot); }
    virtual void EndMonsterIteration(int iSlot) { m_Monsters.End(iSlot); }
    // OnAnimate of every connected monster whose node is shown.
    virtual void AnimateMonsters(int iSteps);
    void ShowMonsterHitBounds(BOOL bShow);
    void SetMonsterHitBoundRatio(float fRatio);
    void SetMonsterHitBoundOffset(float fOffset);

    // Takes the monster; FALSE for a null monster or an id already known.
    BOOL AddMonster(TCtMonster* pMonster);
    BOOL RemoveMonster(int iOID);

    int GetMonsterCount() const { return m_Monsters.GetCount(); }
    int GetCreatedCount() const { return m_iCreatedCount; }
    int GetDeletedCount() const { return m_iDeletedCount; }
    int GetCreateErrorCount() const { return m_iCreateErrorCount; }
    const std::set<int>& GetCreateList() const { return m_CreateList; }
    const std::set<int>& GetDeleteList() const { return m_DeleteList; }
    // "MonsterSize:%d  Created:%d Deleted:%d CreateError:%d".
    GUtString GetStatisticsText() const;
    // The statistics line on the screen while the system is enabled.
    void ShowStatistics();

    void OnMonsterPose(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnMonsterEffect(GUtMsg* pMsg, GUtMsgSource pSource);

  protected:
    // A new, empty monster; tests give their own kind.
    virtual TCtMonster* _NewMonster() { return new TCtMonster(); }

  private:
    static BOOL _IsMonsterOID(int iOID) { return iOID >= kFirstMonsterOID && iOID <= kLastMonsterOID; }
    static BOOL _IsConnected(TCtMonster* p);
    void _CreateMonster(int iOID);

    int m_iCreatedCount = 0;
    int m_iDeletedCount = 0;
    int m_iCreateErrorCount = 0;
    int m_iaUnused[5] = {};
    std::set<int> m_CreateList;
    std::set<int> m_DeleteList;
    TCtObjectMap<TCtMonster> m_Monsters;
};
