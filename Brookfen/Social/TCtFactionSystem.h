#pragma once
// How guilds and unions stand toward the NPC factions, and whether two parties meet as friends (2) or
// enemies (1). Relation values are 0 none, 1 hostile, 2 allied. A faction that does not count in the
// acting party's quadrant makes everybody hostile toward it.
//
// The relation tables are synchronised objects that the server fills; the client only creates them.
#include "Brookfen/Client/TNwSubSystem.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtTypes.h"

// The relation tables of guilds and unions: destinations of the server's source objects.
class TFactionRelationTableBase : public TScSyncObj
{
  protected:
    // Adds the element in list order with its index and range.
    void _AddElement(GScInteger& element, int iIndex, int iMin, int iMax, BOOL bClamp);
};

class TNGUnionRelationTableUnit : public TFactionRelationTableBase
{
  public:
    enum
    {
        kFactionCount = 20,
        kElementCount = 21,
    };

    explicit TNGUnionRelationTableUnit(int iUnionID);
    ~TNGUnionRelationTableUnit() override;

    static unsigned int SyncIDFor(int iUnionID) { return ((unsigned int)iUnionID << 16) ^ 0x0B000000u; }

    int GetUnionID() const { return m_aElements[kFactionCount].GetValue(); }
    // Factions 0-19; 0 outside.
    int GetRelation(int iFaction) const;
    // Values out of 0-2 are clamped; FALSE for a faction outside 0-19.
    BOOL SetRelation(int iFaction, int iValue);
    // bToTable: all 20 from the array, then OnChanged(0) once; else all 20 into the array.
    void CopyRelations(int* piRelations, BOOL bToTable);

    void OnFirstTimeReceiveCompleteData() override;
    void OnChanged(int iIndex, GScElement* pElement) override;

  private:
    GScInteger m_aElements[kElementCount];
};

class TNGGuildRelationTableUnit : public TFactionRelationTableBase
{
  public:
    enum
    {
        kPairCount = 5,
        kElementCount = 11,
    };

    explicit TNGGuildRelationTableUnit(int iGuildID);
    ~TNGGuildRelationTableUnit() override;

    static unsigned int SyncIDFor(int iGuildID) { return ((unsigned int)iGuildID << 16) ^ 0x0A000000u; }

    int GetGuildID() const { return m_aElements[kElementCount - 1].GetValue(); }
    int GetPairFaction(int iPair) const;
    int GetPairRelation(int iPair) const;
    // The relation of the first pair holding the faction id, 0 when none does.
    int FindRelation(int iFactionID) const;
    // The pair index written, or -1 (nothing changed) for a faction id outside 0-65535 or a relation
    // outside 0-2.
    int SetRelationById(int iFactionID, int iRelation);
    // FALSE (nothing changed) for a pair outside 0-4 or a value outside the element's range.
    BOOL SetPair(int iPair, int iFactionID, int iRelation);
    // piPairs holds five (faction id, relation) pairs, ten ints.
    void CopyPairs(int* piPairs, BOOL bToTable);

    void OnFirstTimeReceiveCompleteData() override;
    void OnChanged(int iIndex, GScElement* pElement) override;

  private:
    GScInteger m_aElements[kElementCount];
};

// The shared base's pair and faction units; the client keeps their maps empty.
class TFactionRelationUnit
{
  public:
    virtual ~TFactionRelationUnit() = default;
};

class TFactionUnit
{
  public:
    virtual ~TFactionUnit() = default;
};

class TFactionSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 13580,
        kLastMsgID = 13708,
    };

    explicit TFactionSystem(GDsApp* pApp);
    ~TFactionSystem() override;
    TFactionSystem(const TFactionSystem&) = delete;
    TFactionSystem& operator=(const TFactionSystem&) = delete;

    virtual void AddMemberRelationTables(int iObjectID, int iGuildID, int iUnionID);
    virtual void OnMemberEvent(int, int, int) {}
    virtual int IsFactionInQuadrant(int iQuadrant, int iFaction);
    virtual void OnFactionEvent(int) {}
    virtual void OnRelationChanged(int, int, int) {}
    virtual void OnRelationRemoved(int, int) {}
    virtual int GetUnionFactionRelation(int iQuadrant, int iUnionID, int iFaction);
    virtual int GetGuildFactionRelation(int iQuadrant, int iGuildID, int iFaction);
    virtual int SetUnionFactionRelation(int iUnionID, int iFaction, int iRelation);
    virtual int SetGuildRelation(int iGuildID, int iPair, int iFactionID, int iRelation);
    virtual int SetGuildFactionRelation(int iGuildID, int iFactionID, int iRelation);
    virtual int GetGuildGuildRelation(int iQuadrant, int iGuildA, int iGuildB);
    virtual int GetUnionUnionRelation(int iQuadrant, int iUnionA, int iUnionB);
    virtual TNGGuildRelationTableUnit* FindGuildRelationTable(int iGuildID);
    virtual TNGUnionRelationTableUnit* FindUnionRelationTable(int iUnionID);
    // piRelations: 20 relations, or null for all 0.
    virtual int AddUnionRelationTable(int iUnionID, const int* piRelations);
    // piPairs: five (faction id, relation) pairs, or null for all 0.
    virtual int AddGuildRelationTable(int iGuildID, int iSecondID, const int* piPairs);
    virtual int RemoveUnionRelationTable(int iUnionID);
    virtual int RemoveGuildRelationTable(int iGuildID);

  protected:
    GUtSafePtrMap<int, TFactionRelationUnit> m_RelationUnits;
    GUtSafePtrMap<int, TFactionUnit> m_FactionUnits;
    GUtSafePtrMap<int, TNGUnionRelationTableUnit> m_UnionTables;
    GUtSafePtrMap<int, TNGGuildRelationTableUnit> m_GuildTables;
};

// The factions of the current region's row of the scene table, five slots per quadrant 0-3: the first
// from the quadrant's column, the other four -1.
struct TFactionQuadrantRow
{
    int aiSlots[4][5];

    explicit TFactionQuadrantRow(const int aiFirst[4]);
    // 1 when the faction is one of the quadrant's slots; 0 for a quadrant outside 0-3.
    int HasQuadrantFaction(int iQuadrant, int iFaction) const;
};

class TCtFactionSystem : public TFactionSystem
{
  public:
    // The current region's row, or null when the scene table has none.
    typedef const TFactionQuadrantRow* (*CurrentRowFn)();

    explicit TCtFactionSystem(GDsApp* pApp);
    ~TCtFactionSystem() override;

    void OnInitialize() override;
    int IsFactionInQuadrant(int iQuadrant, int iFaction) override;

    // A row source set here (tests) takes the place of the current region's row of the common data's
    // scene table, which is read while none is set.
    static void SetCurrentRowSource(CurrentRowFn pfn) { ms_pfnCurrentRow = pfn; }

  private:
    static CurrentRowFn ms_pfnCurrentRow;
};
