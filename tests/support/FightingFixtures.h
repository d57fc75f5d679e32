#pragma once
// A fighting system with its outside reached through recorded calls, over a world of hand-placed
// players, monsters and NPCs, with small skill tables and item rows written for each test.
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TFsFightingMsg.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/Utility/GUtMsg.h"

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
// Players, monsters and NPCs by object id, with the monster values the world answers for.
class FakeFightWorld : public TFsWorld
{
  public:
    FakeFightWorld() { TFsWorld::Install(this); }
    // Leaves no world installed instead of restoring an earlier one, so two of these must not
    // overlap in lifetime.
    ~FakeFightWorld() override { TFsWorld::Install(nullptr); }

    TCtPlayer* AddPlayer(int iOID, const GMhVector& at, bool bCreature = true);
    TCtMe* AddMe(int iOID, const GMhVector& at, TCtMe* pMe = nullptr);
    TCtMonster* AddMonster(int iOID, const GMhVector& at);
    TCtNPC* AddNPC(int iOID, const GMhVector& at);
    // Hides the id from FindCreature only; the lookups by kind still return the object, which
    // stays alive.
    void DropCreature(int iOID) { m_NoCreature[iOID] = true; }

    TPrPlayer* FindPlayer(int iOID) override;
    TMbMonster* FindMonster(int iOID) override;
    TMbNPC* FindNPC(int iOID) override;
    TCtCreature* FindCreature(int iOID) override;
    // Asks count first so that a missing entry means 31, the value the added players also get,
    // while a stored 0 is still returned as 0.
    int GetMonsterHPPercent(TMbMonster* p) override
    {
        return m_MonsterHP.count(p->GetOID()) ? m_MonsterHP[p->GetOID()] : 31;
    }
    int GetMonsterFightAttr(TMbMonster* p, int i) override
    {
        // Only attribute 3 can be set. Reading a monster without an entry inserts a 0, which is
        // also the answer.
        return i == 3 ? m_MonsterAttr3[p->GetOID()] : 0;
    }
    int IsMonsterRobot(TMbMonster* p) override { return m_MonsterRobot[p->GetOID()]; }
    float GetPlayerAttackInterval(TPrPlayer*) override { return m_fAttackInterval; }
    int GetPlayerBeans(TPrPlayer*) override { return m_iBeans; }

    std::map<int, int> m_MonsterHP, m_MonsterAttr3, m_MonsterRobot;
    float m_fAttackInterval = 1.0f;
    int m_iBeans = 0;

  private:
    // These maps own the creatures, so pointers from the add and find calls are valid until the id
    // is replaced or the world is destroyed.
    std::map<int, std::unique_ptr<TCtPlayer>> m_Players;
    std::map<int, std::unique_ptr<TCtMonster>> m_Monsters;
    std::map<int, std::unique_ptr<TCtNPC>> m_NPCs;
    std::map<int, bool> m_NoCreature;
};

// Item rows by item number for the player record's lookups.
class FakeItemRows : public TPrPlayerTables
{
  public:
    FakeItemRows();
    ~FakeItemRows() override;
    TIsItemTableEntry& Add(int iItemNo);
    const TIsItemTableEntry* GetItemRow(int iItemNo) override;

  private:
    std::map<int, std::unique_ptr<TIsItemTableEntry>> m_Rows;
    // Borrowed, not owned: the tables that were installed before, put back by the destructor.
    // Nested objects must therefore be destroyed in reverse order.
    TPrPlayerTables* m_pOld;
};

// A flat copy of a sent message, so nothing points into the message after the call. The meaning of
// iA depends on iID: the attacker for attacks and cancels, the mode for a mode switch.
struct SentMsg
{
    int iID = 0;
    int iA = 0, iB = 0, iC = 0;
    float fX = 0, fY = 0;
};

class RecordingFighting : public TCtFightingSystem
{
  public:
    explicit RecordingFighting(GDsApp* pApp) : TCtFightingSystem(pApp) {}

    // Must be the id of a creature in the installed world, or every visible range check answers
    // FALSE.
    int m_iOwnOID = 0;
    TSnSceneFNTableEntry* m_pRow = nullptr;
    BOOL m_bControl = FALSE;
    // FALSE plays a missing HUD: the cast bar and the aim caption then report failure.
    BOOL m_bHud = TRUE;
    BOOL m_bTimedBar = FALSE;
    int m_iRoomNodes = 0;
    BOOL m_bHit = FALSE;
    GMhVector m_Hit;
    std::vector<SentMsg> m_Sent;
    std::vector<std::pair<std::string, int>> m_Board, m_GameMessages;
    std::vector<std::string> m_Calls;
    std::map<int, GMhVector> m_NodeAt;

    void SetRow(TSnSceneFNTableEntry* p) { m_pRow = p; }
    using TCtFightingSystem::m_bAttacking;

  protected:
    int _OwnOID() override { return m_iOwnOID; }
    int _RegionID() override { return 7; }
    // Ignores the id asked for, so one row serves every scene.
    TSnSceneFNTableEntry* _FindSceneFNEntry(int) override { return m_pRow; }
    // Control is the only key that can be held; any other key reads as up.
    BOOL _IsKeyDown(int iKey) override { return iKey == kKeyControl && m_bControl; }
    BOOL _Send(GUtMsg* pMsg) override;
    void _ShowOnBoard(const GUtString& s, int iColour) override { m_Board.emplace_back(s.c_str(), iColour); }
    void _AddGameMessage(const GUtString& s, int iKind) override
    {
        m_GameMessages.emplace_back(s.c_str(), iKind);
    }
    // Hands back the caller's default text, so expected strings do not depend on a string table.
    GUtString _GameString(int, const char* pDefault) override { return GUtString(pDefault); }
    BOOL _ShowCastBar(int a, float b, int c) override;
    BOOL _IsTimedBarShowing() override { return m_bTimedBar; }
    BOOL _ShowAimCaption(int bShow, const GUtString& s) override;
    void _SetCursor(int i) override { m_Calls.push_back("cursor " + std::to_string(i)); }
    int _MakeMarkerNode(const GMhVector& at, float) override
    {
        // The counter is raised before use, so the first node is 1 and 0 is never handed out. Ring
        // nodes draw from the same counter.
        m_NodeAt[++m_iNextNode] = at;
        return m_iNextNode;
    }
    void _MoveNode(int iNode, const GMhVector& at) override { m_NodeAt[iNode] = at; }
    int _MakeRingNode(TCtCreature*) override { return _MakeMarkerNode(GMhVector(), 0); }
    void _UpdateRingNode(int iNode, const GMhVector* pAt) override
    {
        // A null place leaves the node where it was.
        if (pAt)
            m_NodeAt[iNode] = *pAt;
    }
    void _DeleteNode(int iNode) override { m_NodeAt.erase(iNode); }
    int _CollectRoomNodes(float, int* p, int iMax) override
    {
        // With m_iRoomNodes at 3 the ids are 500, 501 and 502. iMax limits what is written, not
        // the returned count.
        for (int i = 0; i < m_iRoomNodes && i < iMax; ++i)
            p[i] = 500 + i;
        return m_iRoomNodes;
    }
    BOOL _IsInVisibleRange(TCtCreature* pCreature, float fRange) override;
    BOOL _HitTestNodes(const int*, int, GMhVector& hit) override
    {
        // The point is written even when the test reports no hit.
        hit = m_Hit;
        return m_bHit;
    }

  private:
    int m_iNextNode = 0;
};

// Writes SKILL1, SKILL2 and SKILL3 rows into the fighting system's tables (replacing what was there).
struct SkillRowSpec
{
    // The defaults form a usable row, so a test sets only the fields it is about.
    int iID = 0;
    int iUseType = 2, iTargetUseable = 2, iTargetType = 5, iTrigger = 0;
    float fRadius = 0;
    int iRange = 100;
    std::string sPHp, sMp, sRHp, sEp;
    int iBean = 0, iWeapon = 0;
    // Parallel arrays: aCount[i] belongs to aItem[i].
    int aItem[5] = {}, aCount[5] = {};
    float fRezHp = 0;
};
void LoadSkillRows(const std::vector<SkillRowSpec>& rows);
// Received ground points: off the world (or not a number) or on it, at and past the edges.
struct GroundPointCase
{
    float fX, fY;
    bool bRefused;
};
// The accepted range is pinned from both sides: -9000 and 56535 pass, -9001 and 56536 are refused.
// -2147483904 is the first float below the smallest 32-bit int, and NaN makes every ordered
// comparison false, so a check that only looks for too small or too large would miss it.
inline std::vector<GroundPointCase> GroundPointCases()
{
    const float fInf = std::numeric_limits<float>::infinity(), fNaN = std::numeric_limits<float>::quiet_NaN();
    return {{1e30f, -2147483904.0f, true}, {fNaN, 0.0f, true},     {0.0f, -fInf, true},
            {56536.0f, 0.0f, true},        {0.0f, -9001.0f, true}, {-9000.0f, 56535.0f, false},
            {20.0f, 0.0f, false}};
}

} // namespace qmtest
