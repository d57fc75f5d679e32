#pragma once
// The second guild kind's shared system: its message block, a registry of guilds and unions (owned by
// their maps), and their stances toward the factions as the faction system's replicated tables hold
// them. The client keeps its own guild elsewhere; the registry is filled only by whoever uses it.
#include "Brookfen/Social/TNGdGuildMemberData.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtSafeMap.h"

class TFactionSystem;

class TNGdGuild
{
  public:
    enum
    {
        kRelationPairs = 5,
    };
    struct RelationPair
    {
        int iFactionID = 0;
        int iCode = 0;
    };

    explicit TNGdGuild(int iGuildID) : m_iGuildID(iGuildID) {}
    virtual ~TNGdGuild() = default;
    TNGdGuild(const TNGdGuild&) = delete;
    TNGdGuild& operator=(const TNGdGuild&) = delete;

    TNGdGuildMemberData* FindMember(unsigned int uID) const { return m_Members.Find(uID); }
    void SetMemberOnline(unsigned int uID);
    void SetMemberOffline(unsigned int uID);
    void UpdateMemberStatistics();
    TNGdGuildMemberData* GetFirstMember(int& riCursor) { return m_Members.BeginIterate(riCursor); }
    TNGdGuildMemberData* GetNextMember(int iCursor) { return m_Members.IterateNext(iCursor); }
    BOOL EndMemberIteration(int iCursor) { return m_Members.EndIterate(iCursor); }
    void DeleteMember(unsigned int uID);
    // -1 for a member not in the guild.
    int GetMemberPosition(unsigned int uID) const;
    // Refusals: 0 no such member, 1 the leader, 2 ten cadres already. iResult is untouched on success.
    BOOL ChangeMemberPosition(unsigned int uID, int iPosition, int& iResult);
    // The pair index written, -1 when all five hold other factions.
    int SetRelation(int iFactionID, int iCode);
    // -1 (logged, nothing written) for an index outside 0-4.
    int SetRelationAt(int iIndex, int iFactionID, int iCode);
    int GetRelation(int iFactionID) const;

    // Owning: a record inserted here is deleted with the guild.
    GUtSafePtrMap<unsigned int, TNGdGuildMemberData>& GetMembers() { return m_Members; }
    int GetGuildID() const { return m_iGuildID; }
    int GetOnlineCount() const { return m_iOnlineCount; }
    int GetAverageLevel() const { return m_iAverageLevel; }
    int GetChanged() const { return m_iChanged; }
    void SetChanged(int i) { m_iChanged = i; }
    const RelationPair& GetPair(int i) const { return m_aPairs[i]; }

    int m_iGuildID;
    GUtString m_sText1;
    int m_iLeaderID = 0;
    GUtString m_sText2;
    GUtString m_sText3;
    GUtString m_sText4;
    int m_iOnlineCount = 0;
    int m_iAverageLevel = 0;
    int m_iChanged = 0;

  private:
    BOOL _RemoveMember(unsigned int uID);

    GUtSafePtrMap<unsigned int, TNGdGuildMemberData> m_Members{TRUE};

  public:
    int m_aiValues1[3] = {};
    GUtString m_sText5;
    int m_aiValues2[3] = {};
    RelationPair m_aPairs[kRelationPairs];
};

class TNGdGuildUnion
{
  public:
    enum
    {
        kFactions = 20,
    };
    explicit TNGdGuildUnion(int iUnionID) : m_iUnionID(iUnionID) {}
    ~TNGdGuildUnion() {}

    int m_iFirst;
    int m_iUnionID;
    int m_iThird = 0;
    int m_aiCodes[kFactions] = {};
};

class TNGdGuildSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 13709,
        kLastMsgID = 13837,
    };

    explicit TNGdGuildSystem(GDsApp* pApp);
    ~TNGdGuildSystem() override;

    virtual int GetGuildRelation(int iGuildID, int iFactionID);
    virtual int GetUnionRelation(int iUnionID, int iFactionID);
    virtual int GatherGuildRelation(int iGuildID);
    virtual int GatherUnionRelation(int iUnionID);
    virtual TNGdGuild* GetFirstGuild(int& riCursor);
    virtual TNGdGuild* GetNextGuild(int iCursor);
    virtual int EndGuildIteration(int iCursor);
    // None here; the client's system answers with the stage's.
    virtual TFactionSystem* GetFactionSystem();
    virtual TNGdGuildUnion* GetFirstUnion(int& riCursor);
    virtual TNGdGuildUnion* GetNextUnion(int iCursor);
    virtual int EndUnionIteration(int iCursor);
    // 0 (the caller keeps the object) when the id is taken.
    virtual int AddGuild(int iGuildID, TNGdGuild* pGuild);
    virtual int AddUnion(int iUnionID, TNGdGuildUnion* pUnion);
    virtual int RemoveGuild(int iGuildID);
    virtual int RemoveUnion(int iUnionID);

    TNGdGuild* FindGuild(int iGuildID) const { return m_Guilds.Find(iGuildID); }
    TNGdGuildUnion* FindUnion(int iUnionID) const { return m_Unions.Find(iUnionID); }

  private:
    GUtSafePtrMap<int, TNGdGuild> m_Guilds{TRUE};
    GUtSafePtrMap<int, TNGdGuildUnion> m_Unions{TRUE};
};
