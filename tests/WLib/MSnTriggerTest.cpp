/*
 * Moves a walker node through trigger boxes and checks which triggers fire, when, and what is left
 * behind. A test places the walker, calls CheckTriggers and reads the firings that RecordingSystem
 * logged. Because trigger and node remember each other between calls, the result depends on the
 * whole sequence of checks and not on the last position alone. The fixture owns the triggers,
 * while the lists of the universe and its rooms only refer to them. The last tests delete or move
 * objects from within the firing call.
 */
#include "WLib/MSnTrigger.h"

#include "WLib/MSnBound.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnRoom.h"
#include "WLib/MSnUniverse.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const float kCentre[3] = {0, 0, 0};

// A node that stands in a space and room without the membership lists.
class WalkerNode : public MSnNodeEx
{
  public:
    // With a half size of 0.5 against the trigger's 1, the boxes touch while the centres are at
    // most 1.5 apart on each axis. At y = -1.2 the walker touches the box with its centre still
    // outside, and at y = 5 it is clear.
    WalkerNode() { SetBound(MCLSID_BOUND_AA, 0.5f, 0.5f, 0.5f, kCentre); }
    // Writes the membership fields directly. A room of -1 means in the space but in no room.
    void InSpace(int iSpaceID, int iRoom)
    {
        m_iBelongSpaceID = iSpaceID;
        m_iCurBelongRoom = iRoom;
    }
};

class RecordingSystem : public MSnTriggerSystem
{
  public:
    void OnTrigger(MSnTrigger* pTrigger, MSnNodeEx* pNode) override
    {
        // Logged before the hook runs, because the hook may delete the trigger. After such a test
        // only the number of entries is meaningful, since the pointers may be stale.
        fired.push_back(pTrigger);
        if (onTrigger)
            onTrigger(pTrigger, pNode);
    }
    std::vector<MSnTrigger*> fired;
    std::function<void(MSnTrigger*, MSnNodeEx*)> onTrigger;
};

class MSnTriggerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_pUniverse = std::make_unique<MSnUniverse>(0);
        m_pUniverse->_AllocateRooms(3);
        const uint16_t auNeighbours[] = {0, 2};
        const uint8_t auBands[] = {0, 0, 0};
        // Room 0 gets rooms 0 and 2 as neighbours. Leaving out room 1 matters to the test that
        // checks which lists a spent trigger disappears from.
        m_pUniverse->GetRoom(0)->SetNeighbours(2, auNeighbours, auBands);
        m_Walker.InSpace(m_pUniverse->GetSpaceID(), -1);
    }
    void TearDown() override
    {
        // The triggers go first, while the universe whose lists refer to them still exists.
        m_Triggers.clear();
        m_pUniverse.reset();
    }
    // A trigger box of half size 1 at y = 0 facing +y, in the no-room list or a room's list.
    MSnTrigger* Trigger(int iType, int iRoom = -1, float fCone1 = 0.0f, float fCone2 = 0.0f)
    {
        // Held by pointer, so the address returned stays valid when the vector grows. Cone angles
        // left at 0 are derived from the half sizes for the directional types, and with equal
        // sizes both become 45 degrees.
        auto p = std::make_unique<MSnTrigger>(0);
        p->SetBound(MCLSID_BOUND_AA, 1.0f, 1.0f, 1.0f, kCentre);
        MSnTriggerListData record;
        record.m_iTriggerType = iType;
        record.m_fConeAngle1 = fCone1;
        record.m_fConeAngle2 = fCone2;
        record.m_fBoundSizeX = record.m_fBoundSizeY = record.m_fBoundSizeZ = 1.0f;
        p->SetTriggerData(&record);
        GUtLList* pList = iRoom < 0 ? m_pUniverse->TriggerList() : m_pUniverse->GetRoom(iRoom)->Triggers();
        pList->Add(new MSnObjPtrListData(p.get(), FALSE));
        m_Triggers.push_back(std::move(p));
        return m_Triggers.back().get();
    }
    // A fresh space, walker state and record.
    void Reset()
    {
        // Rebuilds the universe and drops the triggers. The walker and the system are plain
        // members that survive this, so they are put back by hand.
        TearDown();
        SetUp();
        m_Walker.MoveTo(0.0f, 0.0f, 0.0f);
        m_System.fired.clear();
        m_System.onTrigger = nullptr;
    }
    void At(float fX, float fY, float fZ = 0.0f) { m_Walker.MoveTo(fX, fY, fZ); }
    int Fired() const { return static_cast<int>(m_System.fired.size()); }
    static bool Listed(GUtLList* pList, MSnTrigger* pTrigger)
    {
        // Uses the list's own position for the walk, so it must not be called in the middle of
        // another walk over the same list.
        for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
            if (static_cast<MSnObjPtrListData*>(p)->m_pObject == pTrigger)
                return true;
        return false;
    }

    std::unique_ptr<MSnUniverse> m_pUniverse;
    std::vector<std::unique_ptr<MSnTrigger>> m_Triggers;
    WalkerNode m_Walker;
    RecordingSystem m_System;
};

struct Walk
{
    const char* pName;
    int iType;
    std::vector<std::vector<float>> path; // positions, a check at each
    // Needs as many entries as path, because the test reads both with the same index.
    std::vector<int> fired;               // firings so far after each check
};
} // namespace

TEST_F(MSnTriggerTest, FiringByTypeAlongAWalk)
{
    // The directional types judge the way in where the node first touches the box (an edge), the way out
    // where it has left it.
    const std::vector<float> out{0, -5, 0}, in{0, 0, 0}, ahead{0, 5, 0}, behind{0, -5, 0};
    const std::vector<float> edgeBehind{0, -1.2f, 0}, edgeAhead{0, 1.2f, 0};
    // Each row reads position by position. Type -2 fires once per entry: nothing outside, 1 on
    // entering, still 1 while staying or leaving, 2 on the next entry. Type -5 fires at each check
    // inside, and -6 once and no more. The directional types fire on the way out, provided the
    // node came in from behind and left on the face side.
    const Walk walks[] = {
        {"entry type -2", -2, {out, in, in, out, in}, {0, 1, 1, 1, 2}},
        {"entry type -3", -3, {in, in, out, in}, {1, 1, 1, 2}},
        {"inside type -5", -5, {in, in, in, out}, {1, 2, 3, 3}},
        {"leaving type -9", -9, {in, in, out, out}, {0, 0, 1, 1}},
        {"once type -6", -6, {in, out, in, out, in}, {1, 1, 1, 1, 1}},
        {"-4 from behind out the face side", -4, {behind, edgeBehind, in, ahead}, {0, 0, 0, 1}},
        {"-4 from the face side", -4, {ahead, edgeAhead, in, ahead, edgeAhead, behind}, {0, 0, 0, 0, 0, 0}},
        {"-4 from behind back out behind", -4, {behind, edgeBehind, behind}, {0, 0, 0}},
        {"-7 from behind out the face side", -7, {behind, edgeBehind, ahead}, {0, 0, 1}},
        {"-8 from behind out the face side, then gone",
         -8,
         {behind, edgeBehind, ahead, edgeBehind, ahead},
         {0, 0, 1, 1, 1}},
        {"unknown type -1", -1, {in, out, in}, {0, 0, 0}},
    };
    for (const Walk& w : walks)
    {
        SCOPED_TRACE(w.pName);
        Reset();
        Trigger(w.iType);
        for (size_t i = 0; i < w.path.size(); ++i)
        {
            At(w.path[i][0], w.path[i][1], w.path[i][2]);
            m_System.CheckTriggers(&m_Walker);
            EXPECT_EQ(Fired(), w.fired[i]) << "check " << i;
        }
        // The walk ends inside the box, so a count of 0 shows that an unknown type is not even
        // remembered by the node.
        if (w.iType == -1)
            EXPECT_EQ(m_Walker.CountTriggerStatus(), 0);
    }
}

TEST_F(MSnTriggerTest, LeavingSidewaysFiresTheExitConeButNotTheFrontExitCone)
{
    for (int iType : {-4, -7})
    {
        SCOPED_TRACE(iType);
        Reset();
        // Both cones are at 180 degrees, so the angles exclude nothing and only the extra front
        // condition of -7 can hold back the firing.
        Trigger(iType, -1, 180.0f, 180.0f);
        At(0, -5);
        m_System.CheckTriggers(&m_Walker);
        At(0, -1.2f);
        m_System.CheckTriggers(&m_Walker);
        // Left at a right angle to the face: the dot product is 0.
        At(5, 0, 0.5f);
        m_System.CheckTriggers(&m_Walker);
        EXPECT_EQ(Fired(), iType == -4 ? 1 : 0);
    }
}

TEST_F(MSnTriggerTest, ADirectionalTriggerThatFiredLeavesTheNoRoomListAndTheNeighbourRooms)
{
    MSnTrigger* p = Trigger(-8);
    for (int iRoom : {0, 1, 2})
        m_pUniverse->GetRoom(iRoom)->Triggers()->Add(new MSnObjPtrListData(p, FALSE));
    // The walker comes from behind while in no room and moves to room 0 just before the check that
    // fires, so the neighbours of room 0 decide which room lists are cleared.
    At(0, -5);
    m_System.CheckTriggers(&m_Walker);
    At(0, -1.2f);
    m_System.CheckTriggers(&m_Walker);
    m_Walker.InSpace(m_pUniverse->GetSpaceID(), 0);
    At(0, 5);
    m_System.CheckTriggers(&m_Walker);
    EXPECT_EQ(Fired(), 1);
    EXPECT_FALSE(Listed(m_pUniverse->TriggerList(), p));
    // Room 0 lists rooms 0 and 2 as its neighbours; room 1 is not one.
    EXPECT_FALSE(Listed(m_pUniverse->GetRoom(0)->Triggers(), p));
    EXPECT_TRUE(Listed(m_pUniverse->GetRoom(1)->Triggers(), p));
    EXPECT_FALSE(Listed(m_pUniverse->GetRoom(2)->Triggers(), p));
}

TEST_F(MSnTriggerTest, AOnceTriggerFiresForTheFirstNodeOnly)
{
    MSnTrigger* p = Trigger(-6);
    At(0, 0);
    m_System.CheckTriggers(&m_Walker);
    WalkerNode second;
    second.InSpace(m_pUniverse->GetSpaceID(), -1);
    // The first firing took the trigger off the list, so the second node finds nothing to enter
    // and gets no status.
    m_System.CheckTriggers(&second);
    EXPECT_EQ(Fired(), 1);
    EXPECT_EQ(second.CountTriggerStatus(), 0);
    EXPECT_FALSE(Listed(m_pUniverse->TriggerList(), p));
}

TEST_F(MSnTriggerTest, RoomTriggersAreCheckedAfterAHeldNoRoomTrigger)
{
    MSnTrigger* pOpen = Trigger(-2);
    MSnTrigger* pRoom = Trigger(-2, 1);
    m_Walker.InSpace(m_pUniverse->GetSpaceID(), 1);
    At(0, 0);
    m_System.CheckTriggers(&m_Walker);
    // By now the walker holds the no-room trigger, which must not stop the check from reaching the
    // room's list. Over both checks each trigger fires once, the no-room one first.
    m_System.CheckTriggers(&m_Walker);
    EXPECT_EQ(m_System.fired, (std::vector<MSnTrigger*>{pOpen, pRoom}));
    EXPECT_NE(m_Walker.FindTriggerStatus(pOpen), nullptr);
    EXPECT_NE(m_Walker.FindTriggerStatus(pRoom), nullptr);
    EXPECT_TRUE(pOpen->HasNode(&m_Walker));
}

TEST_F(MSnTriggerTest, ConeAnglesComeFromTheRecordOrTheHalfSizes)
{
    struct Case
    {
        int iType;
        float fCone1, fCone2, fX, fY, fZ;
        float fWant1, fWant2;
    } cases[] = {
        {-4, 0, 0, 1, 1, 2, 45.0f, 63.43495f},
        {-7, 0, 0, 2, 2, 2, 45.0f, 45.0f},
        {-8, 10, 0, 1, 1, 1, 10.0f, 0.0f},
        {-2, 0, 0, 1, 1, 1, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iType);
        MSnTrigger t(0);
        MSnTriggerListData record;
        record.m_iTriggerType = c.iType;
        record.m_fConeAngle1 = c.fCone1;
        record.m_fConeAngle2 = c.fCone2;
        record.m_fBoundSizeX = c.fX;
        record.m_fBoundSizeY = c.fY;
        record.m_fBoundSizeZ = c.fZ;
        record.m_iParam5 = 77;
        t.SetTriggerData(&record);
        EXPECT_EQ(t.ClassID(), 0x4010002u);
        EXPECT_EQ(t.m_iTriggerType, c.iType);
        EXPECT_EQ(t.m_iParam5, 77);
        EXPECT_NEAR(t.m_fConeAngle1, c.fWant1, 1e-3);
        EXPECT_NEAR(t.m_fConeAngle2, c.fWant2, 1e-3);
    }
}

TEST_F(MSnTriggerTest, DeletingATriggerOrANodeUndoesTheRelation)
{
    MSnTrigger* p = Trigger(-2);
    At(0, 0);
    {
        // Lives in an inner scope so that its destructor runs before the next count, which then
        // falls from 2 to 1.
        WalkerNode other;
        other.InSpace(m_pUniverse->GetSpaceID(), -1);
        m_System.CheckTriggers(&other);
        m_System.CheckTriggers(&m_Walker);
        EXPECT_EQ(p->CountNode(), 2);
    }
    EXPECT_EQ(p->CountNode(), 1);
    m_Triggers.clear();
    EXPECT_EQ(m_Walker.CountTriggerStatus(), 0);
}

TEST_F(MSnTriggerTest, AGameCallMayDeleteTheNodeTheTriggerOrMoveTheNodeAway)
{
    // The node deleted inside the call: the check ends.
    {
        auto pNode = std::make_unique<WalkerNode>();
        pNode->InSpace(m_pUniverse->GetSpaceID(), -1);
        Trigger(-5);
        Trigger(-5);
        // Destroys the node while CheckTriggers is still working on it. The second trigger would
        // fire too if the check went on, so one firing shows that it stopped.
        m_System.onTrigger = [&](MSnTrigger*, MSnNodeEx*) { pNode.reset(); };
        m_System.CheckTriggers(pNode.get());
        EXPECT_EQ(Fired(), 1);
        EXPECT_EQ(m_Triggers[0]->CountNode(), 0);
        EXPECT_EQ(m_Triggers[1]->CountNode(), 0);
    }
    // Also drops the hook, which holds a reference to the local pNode of the block that has just
    // ended.
    Reset();
    // Each call deletes the trigger that fired and the next one: the walk goes on with what is left.
    {
        Trigger(-5);
        Trigger(-5);
        Trigger(-5);
        m_System.fired.clear();
        m_System.onTrigger = [&](MSnTrigger* pTrigger, MSnNodeEx*)
        {
            for (auto& p : m_Triggers)
                if (p.get() == pTrigger)
                {
                    // The list is emptied before the triggers are deleted, so that no record
                    // points to a dead one. The third trigger stays alive but is no longer listed,
                    // so only one firing is counted.
                    m_pUniverse->TriggerList()->Clear();
                    p.reset();
                    m_Triggers[1].reset();
                }
        };
        At(0, 0);
        m_System.CheckTriggers(&m_Walker);
        EXPECT_EQ(Fired(), 1);
        EXPECT_EQ(m_Walker.CountTriggerStatus(), 0);
        m_System.onTrigger = nullptr;
    }
    Reset();
    // Leaving with the node inside two -5 triggers; the first call teleports it out of the space.
    {
        Trigger(-5);
        Trigger(-5);
        At(0, 0);
        m_System.fired.clear();
        // Runs without a hook to bring the walker inside both triggers, each of which fires once.
        m_System.CheckTriggers(&m_Walker);
        EXPECT_EQ(Fired(), 2);
        m_System.fired.clear();
        m_System.onTrigger = [&](MSnTrigger*, MSnNodeEx* pNode)
        {
            // Changing the space is not enough: the statuses must be released as well. The second
            // trigger then no longer applies to the node, and the count stays at 1.
            static_cast<WalkerNode*>(pNode)->InSpace(-1, -1);
            static_cast<WalkerNode*>(pNode)->ReleaseTriggers();
        };
        m_System.CheckTriggers(&m_Walker);
        EXPECT_EQ(Fired(), 1);
        EXPECT_EQ(m_Walker.CountTriggerStatus(), 0);
        m_System.onTrigger = nullptr;
    }
}
