/*
 * Turns object records into bytes, reads them back through the object-list reader and lets
 * MSnSpace::_CreateObjectsFromList build nodes from them, then checks which nodes exist, where
 * they are filed and what was logged. The free helpers lay out record words and model files, and
 * the fixture supplies files in a temporary folder and a universe with three rooms. A test fills
 * ObjRecord values, passes them to Create and looks at the class, room and space lists afterwards.
 * Node pointers belong to the current universe, so tests that loop over cases fetch them again
 * after calling NewUniverse.
 */
#include "WLib/MSnSpace.h"

#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DXoNode.h"
#include "KLib/Utility/GUtRand.h"
#include "WLib/MSn3DAudio.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnGate.h"
#include "WLib/MSnGhost.h"
#include "WLib/MSnLight.h"
#include "WLib/MSnModel.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnSFX.h"
#include "WLib/MSnSkyListData.h"
#include "WLib/MSnSpaceObjects.h"
#include "WLib/MSnTrigger.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/KxObjectTable.h"
#include "support/CharacterFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/ObjectRecordFixtures.h"
#include "support/SceneNodeFixtures.h"
#include "support/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

using qmtest::ObjField;
using qmtest::ObjRecord;
using qmtest::RecFloat;
using qmtest::RecInt;
using qmtest::RecName;

namespace
{
// Records the child scenes it is asked to load instead of loading them.
class RecordingUniverse : public MSnUniverse
{
  public:
    explicit RecordingUniverse(int iUniverseIdx) : MSnUniverse(iUniverseIdx) {}
    int _LoadChildScene(MSnSpace* pChild, const char* pSceneName) override
    {
        // A null scene name is stored as an empty string, because building a std::string from a
        // null pointer is undefined.
        loads.push_back({pChild, pSceneName ? pSceneName : ""});
        // Reports success, so that creation carries on with the child as if its scene had been
        // loaded.
        return 1;
    }
    // Child and scene name in call order. The child pointer is compared with the node in the class
    // list to show that both are the same space.
    std::vector<std::pair<MSnSpace*, std::string>> loads;
};

// Four words that open a model record, and that light and sound records start with too. The first
// is the model type; the kind test reads the second back as the UV animation flag and the third as
// the texture animation flag.
std::vector<ObjField> ModelWords(int iModelType = 0)
{
    return {RecInt(iModelType), RecInt(1), RecInt(0), RecInt(0)};
}

// Words of a light record, in the order the reader consumes them. Nothing in the sequence labels a
// word, so one that is added, dropped or moved shifts the meaning of those after it.
std::vector<ObjField> LightWords(bool bSpot)
{
    std::vector<ObjField> v = ModelWords();
    // Three colour parts, then intensity 2 and range 300, as the light checks read them back.
    for (float f : {0.25f, 0.5f, 0.75f, 2.0f, 300.0f})
        v.push_back(RecFloat(f));
    // A spot light carries three more floats here, before the common tail. Left in for another
    // light kind, they would be read as that tail.
    if (bSpot)
        for (float f : {30.0f, 90.0f, 0.25f})
            v.push_back(RecFloat(f));
    v.push_back(RecInt(12));
    v.push_back(RecFloat(0.1f));
    v.push_back(RecFloat(0.9f));
    return v;
}

// A ghost type followed by exactly ten parameters. Short lists are padded with zeros and longer
// ones are cut, so the record keeps its eleven words whatever the caller passes.
std::vector<ObjField> GhostWords(int iGhostType, std::vector<int> params = {})
{
    std::vector<ObjField> v{RecInt(iGhostType)};
    params.resize(10, 0);
    for (int i : params)
        v.push_back(RecInt(i));
    return v;
}

// Thirteen zero words: three integers, two floats, three integers, five floats. The trigger tests
// care about filing, not about what the trigger does.
std::vector<ObjField> TriggerWords()
{
    return {RecInt(0),      RecInt(0),      RecInt(0),      RecFloat(0.0f), RecFloat(0.0f),
            RecInt(0),      RecInt(0),      RecInt(0),      RecFloat(0.0f), RecFloat(0.0f),
            RecFloat(0.0f), RecFloat(0.0f), RecFloat(0.0f)};
}

// A record at a point of room 0, filed in that room alone.
ObjRecord PlacedRecord(int iKind, const std::string& sNodeName, std::vector<ObjField> extra)
{
    ObjRecord r;
    r.iKind = iKind;
    r.sNodeName = sNodeName;
    // Elements 9 to 11 of the twelve are the position, after three rows of three. Room 0 runs from
    // 0 to 10 on each axis, so (5, 5, 5) is its centre.
    r.afMatrix[9] = 5.0f;
    r.afMatrix[10] = 5.0f;
    r.afMatrix[11] = 5.0f;
    // Tests that want filing by position must clear this list, since a listed room is used before
    // the position is looked at.
    r.rooms = {0};
    r.iSpanRooms = 0;
    r.extra = std::move(extra);
    return r;
}

// One triangle with one material: a scene-model record.
qmtest::XoModel Triangle(const std::string& sName = "tree")
{
    qmtest::XoModel m;
    m.name = sName;
    // Eight floats to a vertex, so 24 make three. The first three are the position, giving corners
    // (0,0,0), (1,0,0) and (1,1,0).
    m.vertices = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1};
    // The last three numbers index the vertices above.
    m.faces = {0, 0, 0, 1, 2};
    qmtest::XoMaterial material;
    material.id = 0;
    material.name = "bark";
    m.materials = {material};
    return m;
}

// A missing list gives -1, so a check for an empty list fails on it instead of passing by
// accident.
int Count(GUtLList* pList)
{
    return pList ? pList->GetCount() : -1;
}

// Looks for the node by address, not by name. The walk uses the list's own cursor through GetFirst
// and GetNext, so it must not run inside another walk of the same list. Unlike Count, it needs a
// list that exists.
bool Holds(GUtLList* pList, const MSnNodeEx* pNode)
{
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        if (static_cast<MSnObjPtrListData*>(p)->m_pObject == pNode)
            return true;
    return false;
}

// Keeps one universe for the running test and rebuilds it on demand. The model, skeleton and
// motion files written in SetUp stay for the whole test, so a rebuilt universe finds the same
// files.
class MSnSpaceObjectsTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        G3DSceneFixture::SetUp();
        m_World.SetCharacterPath(m_Temp.Path().c_str());
        // Fatal, because most model checks below would otherwise fail for want of tree.xo and hide
        // the real cause.
        ASSERT_TRUE(qmtest::WriteXoFile(m_Temp / "tree.xo", Triangle().Bytes()));
        m_Temp.Write("hero.lsk", "Segment hip\nParent NULL\nUseMotion walk\n");
        // Pose 7 covers motion frames 0 to 19, so it has 20 frames. Pose 8 starts and ends at
        // frame 5, so it has one. The creature tests depend on both lengths.
        m_Temp.Write("walk.lmt", qmtest::BuildLmt({"Frames 20", "DefinePose 7 0 19 0 19 0 0 1.000000 0",
                                                   "DefinePose 8 5 5 5 5 0 0 1.000000 0"}));
        NewUniverse();
    }
    void TearDown() override
    {
        // The universe goes first, while the world that the base fixture set up is still there for
        // its nodes to be released from.
        m_pUniverse.reset();
        G3DSceneFixture::TearDown();
    }
    // Three rooms side by side along x, ten units each.
    void NewUniverse()
    {
        // Without this reset the new universe would be constructed before the assignment destroyed
        // the old one, and two with index 0 would exist at the same time.
        m_pUniverse.reset();
        m_pUniverse = std::make_unique<RecordingUniverse>(0);
        qmtest::SpaceBuilder()
            .SceneName("town")
            .Room({0, 10, 0, 10, 0, 10})
            .Room({10, 20, 0, 10, 0, 10})
            .Room({20, 30, 0, 10, 0, 10})
            .WithTrees()
            .Into(*m_pUniverse);
        // The trailing separator matters: the folder, the scene name and a file number are joined
        // as they stand, so file 3 of this scene becomes town3.xo in the temporary folder.
        m_pUniverse->SetSPSPath((m_Temp.Path() + "\\").c_str());
    }
    // The records through the object-list reader, then built into the space.
    static BOOL Create(MSnSpace& space, const std::vector<ObjRecord>& records)
    {
        // Going through bytes and the reader, not straight to list entries, means the record
        // layout is tested along with the creation.
        FILE* pFile = qmtest::FileWithBytes(qmtest::ObjectListFile(records));
        const BOOL bRead = MSnObjectListData::ReadObjectList(space.ObjectLinkList(), pFile);
        std::fclose(pFile);
        // Must be an EXPECT: the fatal ASSERT macros return without a value and do not compile in
        // a function that returns BOOL.
        EXPECT_TRUE(bRead);
        // Handed back unchecked, because some tests expect FALSE. The records stay in the space's
        // list afterwards, and the control parameter test reads them there.
        return space._CreateObjectsFromList(space.ObjectLinkList());
    }
    BOOL Create(const std::vector<ObjRecord>& records) { return Create(*m_pUniverse, records); }
    GUtLList* OwnOf(int iRoom) { return m_pUniverse->GetRoom(iRoom)->OwnObjects(); }
    GUtLList* SharedOf(int iRoom) { return m_pUniverse->GetRoom(iRoom)->SharedObjects(); }
    GUtLList* TriggersOf(int iRoom) { return m_pUniverse->GetRoom(iRoom)->Triggers(); }

    // Replacing it invalidates the nodes, rooms and lists taken from the old one.
    std::unique_ptr<RecordingUniverse> m_pUniverse;
};

// One record kind with what it needs and the class it should produce. The class number is not the
// kind number: kinds 6, 7 and 8 all give MCLSNUM_LIGHT.
struct KindRow
{
    int iKind;
    std::vector<ObjField> extra;
    // Left empty for kinds that are built from their words alone.
    std::string sFileName;
    int iClass;
    // Further checks on the finished node. The cast inside relies on the class number having been
    // checked first; nullptr means there is nothing more to check.
    std::function<void(MSnNodeEx*)> check;
};
} // namespace

// Runs one record of each listed kind through creation and checks class, position, name and
// filing. Exactly one class list may hold the node, so a record filed under two classes fails as
// surely as one filed under the wrong class.
TEST_F(MSnSpaceObjectsTest, EveryKindBuildsItsNodeNamedAndFiledInItsRoom)
{
    const std::vector<KindRow> rows = {
        {0, GhostWords(1), "", MCLSNUM_GHOST,
         [](MSnNodeEx* p) { EXPECT_EQ(static_cast<MSnGhost*>(p)->GhostWords()[0], 1); }},
        {1, TriggerWords(), "", MCLSNUM_TRIGGER, nullptr},
        {2, ModelWords(-5), "tree", MCLSNUM_MODEL,
         [](MSnNodeEx* p)
         {
             // Model types -5 and -6 turn into FaceToCamera values 2 and 3. The animation flags
             // follow words two and three of ModelWords, which are 1 and 0.
             auto* m = static_cast<MSnModel*>(p);
             EXPECT_EQ(m->ModelType(), -5);
             EXPECT_EQ(m->FaceToCamera(), 2);
             EXPECT_EQ(m->IsUVAnimation(), 1);
             EXPECT_EQ(m->IsTextureAnimation(), 0);
         }},
        {2, ModelWords(-6), "tree", MCLSNUM_MODEL,
         [](MSnNodeEx* p) { EXPECT_EQ(static_cast<MSnModel*>(p)->FaceToCamera(), 3); }},
        {3, {RecInt(7), RecInt(0)}, "hero", MCLSNUM_CREATURE,
         [](MSnNodeEx* p) { EXPECT_EQ(static_cast<MSnCreature*>(p)->CurrentPose(), 7); }},
        {6, LightWords(false), "", MCLSNUM_LIGHT,
         [](MSnNodeEx* p)
         {
             auto* l = static_cast<MSnLight*>(p);
             // Record kinds and light types are numbered differently: kind 6 gives type 2, kind 7
             // gives type 3 and kind 8 gives type 1.
             EXPECT_EQ(l->LightType(), 2);
             EXPECT_FLOAT_EQ(l->Intensity(), 2.0f);
             // A direction light has no range.
             EXPECT_FLOAT_EQ(l->Range(), 0.0f);
             EXPECT_FLOAT_EQ(l->Colour()[2], 0.75f);
             EXPECT_EQ(l->FlickerDuration(), -1);
         }},
        {7, LightWords(true), "", MCLSNUM_LIGHT,
         [](MSnNodeEx* p)
         {
             auto* l = static_cast<MSnLight*>(p);
             EXPECT_EQ(l->LightType(), 3);
             EXPECT_FLOAT_EQ(l->Range(), 300.0f);
         }},
        {8, LightWords(false), "", MCLSNUM_LIGHT,
         [](MSnNodeEx* p)
         {
             auto* l = static_cast<MSnLight*>(p);
             EXPECT_EQ(l->LightType(), 1);
             EXPECT_FLOAT_EQ(l->Range(), 300.0f);
         }},
        {9,
         [] {
             // A sound record is the four model words, five floats and then the name of the sound
             // file.
             std::vector<ObjField> v = ModelWords();
             for (float f : {90.0f, 180.0f, 50.0f, 500.0f, 0.25f})
                 v.push_back(RecFloat(f));
             v.push_back(RecName("birds.wav"));
             return v;
         }(),
         "", MCLSNUM_3DAUDIO,
         [](MSnNodeEx* p) { EXPECT_EQ(static_cast<MSn3DAudio*>(p)->EnableViolentShow(), 1); }},
        {11, {RecName("smoke.ef")}, "", MCLSNUM_SFX, nullptr},
    };
    for (const KindRow& row : rows)
    {
        SCOPED_TRACE(row.iKind);
        // A fresh universe for each row keeps the counts exact; a node left from the previous row
        // would break both the count of one and the zero checks.
        NewUniverse();
        ObjRecord r = PlacedRecord(row.iKind, "thing", row.extra);
        r.sFileName = row.sFileName;
        EXPECT_TRUE(Create({r}));
        // Stops the test before the node is used, since the checks below dereference it.
        ASSERT_EQ(Count(m_pUniverse->ClassList(row.iClass)), 1);
        MSnNodeEx* pNode = m_pUniverse->GetFirstObject(row.iClass);
        ASSERT_NE(pNode, nullptr);
        EXPECT_EQ(pNode->NodeExNumber(), row.iClass);
        EXPECT_FLOAT_EQ(pNode->LPosition()[0], 5.0f);
        // Effects keep no name.
        EXPECT_EQ(std::string(pNode->Name().c_str()), row.iKind == 11 ? "" : "thing");
        // Triggers go to a list of their own in the room, with list type 2 where other nodes have
        // 1. The other list of the room must stay empty.
        const bool bTrigger = row.iKind == 1;
        EXPECT_TRUE(Holds(bTrigger ? TriggersOf(0) : OwnOf(0), pNode));
        EXPECT_EQ(Count(bTrigger ? OwnOf(0) : TriggersOf(0)), 0);
        EXPECT_EQ(pNode->BelongRoomNumber(), 0);
        EXPECT_EQ(pNode->BelongListType(), bTrigger ? 2 : 1);
        EXPECT_EQ(pNode->BelongSpaceID(), m_pUniverse->GetSpaceID());
        for (int iClass = 0; iClass < MCLSTP_NODEEX_NUM; ++iClass)
        {
            if (iClass != row.iClass)
            {
                EXPECT_EQ(Count(m_pUniverse->ClassList(iClass)), 0) << iClass;
            }
        }
        if (row.check)
            row.check(pNode);
    }
}

namespace
{
// One combination of room flags, listed rooms and position, with the filing and the log lines it
// should lead to.
struct FilingCase
{
    const char* pName;
    int iKind;
    // With iRoomBound 0 the node belongs to the space itself and not to a room. iSpanRooms 1 lets
    // it be shared between rooms or, for an unbound object, puts it in the spanning list.
    int iRoomBound, iSpanRooms;
    std::vector<int32_t> rooms;
    // Position along x, the axis the rooms are lined up on: 5 lies in room 0, 15 in room 1 and 50
    // in none.
    float fX;
    // Zero and up is the room it is filed in. The negative values are -1 for filed nowhere, -2 for
    // the space's own list, -3 for shared between rooms and -4 for the spanning list.
    int iRoomNumber;
    // True where the node sits in one list that it can point back to. Nodes shared between rooms
    // (-3) and unfiled ones (-1) have no such entry.
    bool bHasBelongItem;
    // Own (or trigger) lists of rooms 0..2, shared lists of rooms 0..2, the space's own (or trigger) list,
    // the spanning list.
    std::vector<int> counts;
    std::vector<std::pair<std::string, std::string>> logs; // title, text
    // Parallel to logs: 1 for the error lines and 2 for the warnings.
    std::vector<int> logTypes;
};
} // namespace

// A single-room node uses the first listed room and is warned about when more follow: {2, 7} files
// in room 2 and never reports 7. If the first is out of range it is not filed, even when a later
// one is valid, as with the trigger in {3, 1}. A spanning node skips bad rooms and keeps the rest,
// so {0, 5, -2, 2} ends in rooms 0 and 2. Outside every room an object stays unfiled, while a
// trigger falls back to the space's own list. Creation succeeds in all cases.
TEST_F(MSnSpaceObjectsTest, RoomFilingFollowsTheBoundAndSpanFlagsAndReportsBadRooms)
{
    const std::string kBeyond = " rooms in this room.";
    const std::vector<FilingCase> cases = {
        {"free", 0, 0, 0, {}, 5, -2, true, {0, 0, 0, 0, 0, 0, 1, 0}, {}, {}},
        {"free spanning", 0, 0, 1, {}, 5, -4, true, {0, 0, 0, 0, 0, 0, 0, 1}, {}, {}},
        {"by position", 0, 1, 0, {}, 15, 1, true, {0, 1, 0, 0, 0, 0, 0, 0}, {}, {}},
        {"by position spanning", 0, 1, 1, {}, 15, -3, false, {0, 0, 0, 0, 1, 0, 0, 0}, {}, {}},
        {"outside every room", 0, 1, 0, {}, 50, -1, false, {0, 0, 0, 0, 0, 0, 0, 0}, {}, {}},
        {"rooms 2 and 7", 0, 1, 0, {2, 7}, 5, 2, true, {0, 0, 1, 0, 0, 0, 0, 0},
         {{"MSnSpace::_CloneObjectToObjectList warning!",
           "obj:g belong more than 1 room, but MSnSpace only assign it to 1 room"}},
         {2}},
        {"room past the count", 0, 1, 0, {5}, 5, -1, false, {0, 0, 0, 0, 0, 0, 0, 0},
         {{"Load scene file error!", "obj:g in room 5, but there are only 3" + kBeyond}}, {1}},
        {"negative room", 0, 1, 0, {-1}, 5, -1, false, {0, 0, 0, 0, 0, 0, 0, 0},
         {{"Load scene file error!", "obj:g in room -1, but there are only 3" + kBeyond}}, {1}},
        {"spanning listed rooms", 0, 1, 1, {0, 5, -2, 2}, 5, -3, false, {0, 0, 0, 1, 0, 1, 0, 0},
         {{"Scene file error!", "obj:g in room 5, but there are only 3" + kBeyond},
          {"Scene file error!", "obj:g in room -2, but there are only 3" + kBeyond}},
         {1, 1}},
        {"free trigger", 1, 0, 1, {}, 5, -2, true, {0, 0, 0, 0, 0, 0, 1, 0}, {}, {}},
        {"trigger outside every room", 1, 1, 0, {}, 50, -2, true, {0, 0, 0, 0, 0, 0, 1, 0}, {}, {}},
        {"trigger in room 2", 1, 1, 0, {2}, 5, 2, true, {0, 0, 1, 0, 0, 0, 0, 0}, {}, {}},
        {"trigger spanning", 1, 1, 1, {1, 2}, 5, -3, false, {0, 1, 1, 0, 0, 0, 0, 0}, {}, {}},
        {"trigger past the count", 1, 1, 0, {3, 1}, 5, -1, false, {0, 0, 0, 0, 0, 0, 0, 0},
         {{"Scene file error!", "obj:g in room 3, but there are only 3" + kBeyond},
          {"MSnSpace::_CloneObjectToTriggerList warning!",
           "obj:g belong more than 1 room, but MSnSpace only assign it to 1 room"}},
         {1, 2}},
    };
    // Only messages with these titles are compared, so unrelated lines logged during creation do
    // not upset the expected lists.
    const std::set<std::string> filingTitles = {"Scene file error!", "Load scene file error!",
                                                "MSnSpace::_CloneObjectToObjectList warning!",
                                                "MSnSpace::_CloneObjectToTriggerList warning!"};
    for (const FilingCase& c : cases)
    {
        SCOPED_TRACE(c.pName);
        NewUniverse();
        ObjRecord r = PlacedRecord(c.iKind, "g", c.iKind == 0 ? GhostWords(1) : TriggerWords());
        r.iRoomBound = c.iRoomBound;
        r.iSpanRooms = c.iSpanRooms;
        // Replaces the room 0 that PlacedRecord filled in. An empty list makes a room-bound record
        // fall back on its position.
        r.rooms = c.rooms;
        r.afMatrix[9] = c.fX;
        // Has to exist before Create runs, or the filing messages would be missed.
        LogCapture log;
        EXPECT_TRUE(Create({r}));
        const int iClass = c.iKind == 0 ? MCLSNUM_GHOST : MCLSNUM_TRIGGER;
        // The class list is separate from the room lists, so even a node that no room took is
        // found here.
        MSnNodeEx* pNode = m_pUniverse->GetFirstObject(iClass);
        ASSERT_NE(pNode, nullptr);
        const bool bTrigger = c.iKind == 1;
        // Filled in the order FilingCase::counts describes, so the eight numbers can be compared
        // in one go. For triggers the shared and spanning lists are counted as well and must stay
        // empty.
        std::vector<int> counts;
        for (int i = 0; i < 3; ++i)
            counts.push_back(Count(bTrigger ? TriggersOf(i) : OwnOf(i)));
        for (int i = 0; i < 3; ++i)
            counts.push_back(Count(SharedOf(i)));
        counts.push_back(Count(bTrigger ? m_pUniverse->TriggerList() : m_pUniverse->OwnObjectList()));
        counts.push_back(Count(m_pUniverse->SpanningObjectList()));
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(pNode->BelongRoomNumber(), c.iRoomNumber);
        EXPECT_EQ(pNode->BelongRoomList() != nullptr, c.bHasBelongItem);
        // An unfiled node is in no list, so its list type is not checked.
        if (c.iRoomNumber != -1)
        {
            EXPECT_EQ(pNode->BelongListType(), bTrigger ? 2 : 1);
        }
        std::vector<std::pair<std::string, std::string>> logs;
        std::vector<int> types;
        for (const LogCapture::Message& m : log.Messages())
            if (filingTitles.count(m.sTitle))
            {
                logs.push_back({m.sTitle, m.sText});
                types.push_back(m.iType);
            }
        EXPECT_EQ(logs, c.logs);
        EXPECT_EQ(types, c.logTypes);
    }
}

// With only A given, B is derived from it: 5 gives 2053, which is 2048 higher. With only B given,
// A stays -1. When both are -1 the node gets no parameters at all.
TEST_F(MSnSpaceObjectsTest, ControlParametersAreCopiedAndAMissingIdentifierBFollowsA)
{
    struct Case
    {
        int iA, iB;
        bool bAttached;
        // Not read when bAttached is false, as the loop moves on before comparing them.
        int iExpectA, iExpectB;
    };
    for (const Case& c : {Case{5, -1, true, 5, 2053}, Case{-1, -1, false, 0, 0}, Case{-1, 7, true, -1, 7},
                          Case{3, 9, true, 3, 9}})
    {
        SCOPED_TRACE(c.iA);
        NewUniverse();
        ObjRecord r = PlacedRecord(0, "g", GhostWords(1));
        r.ctl.iA = c.iA;
        r.ctl.iB = c.iB;
        // A value away from the two identifiers, to show that the rest of the block is copied too.
        r.ctl.iV11 = 42;
        EXPECT_TRUE(Create({r}));
        MSnNodeEx* pNode = m_pUniverse->GetFirstObject(MCLSNUM_GHOST);
        ASSERT_NE(pNode, nullptr);
        if (!c.bAttached)
        {
            EXPECT_EQ(pNode->CtlParam(), nullptr);
            continue;
        }
        ASSERT_NE(pNode->CtlParam(), nullptr);
        EXPECT_EQ(pNode->CtlParam()->m_iIdentifierA, c.iExpectA);
        EXPECT_EQ(pNode->CtlParam()->m_iIdentifierB, c.iExpectB);
        EXPECT_EQ(pNode->CtlParam()->m_iValue11, 42);
        // A copy: the record keeps its own.
        auto* pRecord = static_cast<MSnObjectListData*>(m_pUniverse->ObjectLinkList()->GetFirst());
        EXPECT_NE(&pRecord->m_CtlParam, pNode->CtlParam());
        // The derived B goes into the node's copy alone, so for {5, -1} the record still says -1.
        EXPECT_EQ(pRecord->m_CtlParam.m_iIdentifierB, c.iB);
        // Lookup by number goes by identifier B, the derived one included: the first case is found
        // under 2053.
        EXPECT_EQ(m_pUniverse->FindObject(MCLSNUM_GHOST, c.iExpectB, FALSE), pNode);
    }
}

// Follows a model through creation, first show, hide and second show, counting world nodes to see
// when something is really loaded. The creature beside it must already have its pose although its
// own loading is put off as well.
TEST_F(MSnSpaceObjectsTest, AModelLoadsNothingUntilShownAndOnceAfterAndTheCreatureStartsInItsPose)
{
    // Streamed second parts: a model that is not dynamic waits for its first show.
    m_pUniverse->SetStreamSwitches(0, 1);
    ObjRecord model = PlacedRecord(2, "oak", ModelWords());
    model.sFileName = "tree";
    ObjRecord creature = PlacedRecord(3, "hero", {RecInt(7), RecInt(0)});
    creature.sFileName = "hero";
    // A starting count, since the world may already hold nodes of this kind. The later checks
    // compare against it and not against fixed numbers.
    const int iNodesBefore = KxCountNodesByKind(0);
    EXPECT_TRUE(Create({model, creature}));
    ASSERT_EQ(Count(m_pUniverse->ClassList(MCLSNUM_MODEL)), 1);
    auto* pModel = static_cast<MSnModel*>(m_pUniverse->GetFirstObject(MCLSNUM_MODEL));
    EXPECT_TRUE(Holds(OwnOf(0), pModel));
    EXPECT_EQ(Count(OwnOf(0)), 2);
    EXPECT_EQ(pModel->EnableViolentShow(), 1);
    EXPECT_FALSE(pModel->IsShow());
    // The wrapper object and its file name exist from the start. Node ID 0 is what tells that
    // nothing has been loaded behind it.
    auto* pNode = dynamic_cast<G3DDfNode*>(pModel->Object());
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(std::string(pNode->GetFileName().c_str()), "tree");
    EXPECT_EQ(pNode->GetNodeID(), 0u);
    EXPECT_EQ(KxCountNodesByKind(0), iNodesBefore);
    pModel->Show(TRUE);
    EXPECT_TRUE(pModel->IsShow());
    // Kept to show that later shows reuse the node; a reload would give another ID or raise the
    // count.
    const NODEid idLoaded = pNode->GetNodeID();
    EXPECT_NE(idLoaded, 0u);
    EXPECT_EQ(KxCountNodesByKind(0), iNodesBefore + 1);
    // A plain hide keeps what was loaded.
    pModel->Show(FALSE);
    pModel->Show(TRUE);
    EXPECT_EQ(pNode->GetNodeID(), idLoaded);
    EXPECT_EQ(KxCountNodesByKind(0), iNodesBefore + 1);

    auto* pCreature = static_cast<MSnCreature*>(m_pUniverse->GetFirstObject(MCLSNUM_CREATURE));
    ASSERT_NE(pCreature, nullptr);
    EXPECT_TRUE(Holds(OwnOf(0), pCreature));
    EXPECT_EQ(pCreature->EnableViolentShow(), 1);
    EXPECT_EQ(pCreature->CurrentPose(), 7);
    const float fFrames = pCreature->CurrentPoseNumFrames();
    EXPECT_GE(pCreature->CurrentFrame(), 0.0f);
    // The largest frame index is one less than the frame count. The clamp to 0 covers a count of
    // 0, where the limit would otherwise be -1 and no valid frame could pass.
    EXPECT_LE(pCreature->CurrentFrame(), std::fmax(fFrames - 1.0f, 0.0f));
}

// Repeats the creation with different seeds, because a single random start frame proves little. No
// stream switches are set here, so the creature is loaded at once and the real length of its pose
// is known when the frame is drawn.
TEST_F(MSnSpaceObjectsTest, ACreatureStartsAtAUniformlyRandomWholeFrameOfItsPose)
{
    std::set<float> seen;
    for (unsigned int uSeed = 1; uSeed <= 40; ++uSeed)
    {
        NewUniverse();
        // Seeded after the universe is built and right before creation, so the seed governs the
        // draws that creation makes.
        GUtSRand(uSeed);
        ObjRecord r = PlacedRecord(3, "hero", {RecInt(7), RecInt(0)});
        r.sFileName = "hero";
        EXPECT_TRUE(Create({r}));
        auto* pCreature = static_cast<MSnCreature*>(m_pUniverse->GetFirstObject(MCLSNUM_CREATURE));
        ASSERT_NE(pCreature, nullptr);
        // Loaded now: the pose's 20 frames are known.
        EXPECT_EQ(pCreature->EnableViolentShow(), 0);
        ASSERT_FLOAT_EQ(pCreature->CurrentPoseNumFrames(), 20.0f);
        const float f = pCreature->CurrentFrame();
        EXPECT_GE(f, 0.0f);
        // Frame 19 is the last of 20; a draw that could return the frame count itself would fail
        // here.
        EXPECT_LE(f, 19.0f);
        EXPECT_EQ(f, std::floor(f));
        seen.insert(f);
    }
    // Forty seeds over 20 frames should give many different starts. More than five is a loose
    // limit that still catches a constant or nearly constant start.
    EXPECT_GT(seen.size(), 5u);
    // A pose of one frame always starts at frame 0.
    for (unsigned int uSeed = 1; uSeed <= 5; ++uSeed)
    {
        NewUniverse();
        GUtSRand(uSeed);
        ObjRecord r = PlacedRecord(3, "hero", {RecInt(8), RecInt(0)});
        r.sFileName = "hero";
        EXPECT_TRUE(Create({r}));
        auto* pCreature = static_cast<MSnCreature*>(m_pUniverse->GetFirstObject(MCLSNUM_CREATURE));
        ASSERT_NE(pCreature, nullptr);
        ASSERT_FLOAT_EQ(pCreature->CurrentPoseNumFrames(), 1.0f);
        // Frames count from the start of the pose: this one sits at frame 5 of the motion, yet its
        // only frame is number 0.
        EXPECT_EQ(pCreature->CurrentFrame(), 0.0f);
    }
}

// Builds four models from the same tree file that differ in how the record asks for it: plain,
// streamed from a numbered file, dynamic, and named with a folder. Plain and streamed ones wait
// for their first show, while the dynamic one is ready at once.
TEST_F(MSnSpaceObjectsTest, ModelsLoadByNameStreamedOrOnShowAsTheirRecordSays)
{
    m_pUniverse->SetStreamSwitches(0, 1);
    ObjRecord plain = PlacedRecord(2, "plain", ModelWords());
    plain.sFileName = "tree";
    ObjRecord streamed = PlacedRecord(2, "streamed", ModelWords());
    streamed.sFileName = "tree";
    // These three fields make the model a streamed G3DXoNode where the others are a G3DDfNode.
    // File 4 is not written by this test, which checks that a stream is attached and does not show
    // the model.
    streamed.iFile2Enabled = 1;
    streamed.iSolidOffset2 = 64;
    streamed.iSolidFile2 = 4;
    ObjRecord dynamic = PlacedRecord(2, "dynamic", ModelWords());
    dynamic.sFileName = "tree";
    dynamic.iDynamic = 1;
    // A half size stored negative: no bound, but the absolute sizes still bound the render show.
    dynamic.afBound[0] = -5.0f;
    // A name written with a folder part opens only in the model folder, by its base name.
    ObjRecord folder = PlacedRecord(2, "folder", ModelWords());
    // Both the folder and the extension are dropped, which leaves "tree" as the file name.
    folder.sFileName = "..\\data\\tree.xo";
    EXPECT_TRUE(Create({plain, streamed, dynamic, folder}));
    auto* pFolder = static_cast<MSnModel*>(m_pUniverse->FindObject(MCLSNUM_MODEL, "folder", FALSE, TRUE));
    ASSERT_NE(pFolder, nullptr);
    auto* pFolderNode = dynamic_cast<G3DDfNode*>(pFolder->Object());
    ASSERT_NE(pFolderNode, nullptr);
    EXPECT_EQ(std::string(pFolderNode->GetFileName().c_str()), "tree");
    pFolder->Show(TRUE);
    // A node ID shows that the shortened name really opened the file in the model folder.
    EXPECT_NE(pFolderNode->GetNodeID(), 0u);
    auto* pPlain = static_cast<MSnModel*>(m_pUniverse->FindObject(MCLSNUM_MODEL, "plain", FALSE, TRUE));
    auto* pStreamed = static_cast<MSnModel*>(m_pUniverse->FindObject(MCLSNUM_MODEL, "streamed", FALSE, TRUE));
    auto* pDynamic = static_cast<MSnModel*>(m_pUniverse->FindObject(MCLSNUM_MODEL, "dynamic", FALSE, TRUE));
    // Checked together and fatally, since the casts below dereference all three.
    ASSERT_TRUE(pPlain && pStreamed && pDynamic);
    auto* pPlainNode = dynamic_cast<G3DDfNode*>(pPlain->Object());
    auto* pStreamedNode = dynamic_cast<G3DXoNode*>(pStreamed->Object());
    ASSERT_TRUE(pPlainNode && pStreamedNode);
    // The streamed node is named after its scene and reads from the numbered file.
    EXPECT_EQ(std::string(pPlainNode->GetFileName().c_str()), "tree");
    EXPECT_EQ(std::string(pStreamedNode->GetFileName().c_str()), "tree@town");
    ASSERT_NE(pStreamedNode->GetStream(), nullptr);
    EXPECT_EQ(pPlain->EnableViolentShow(), 1);
    EXPECT_EQ(pStreamed->EnableViolentShow(), 1);
    EXPECT_EQ(pDynamic->EnableViolentShow(), 0);
    EXPECT_NE(pPlain->Bound(), nullptr);
    EXPECT_EQ(pDynamic->Bound(), nullptr);
    float fX = 0, fY = 0, fZ = 0, afShift[3];
    pDynamic->QueryRenderShowBound(fX, fY, fZ, afShift);
    // The size of the stored -5 without its sign. The other two come from bound entries this test
    // leaves as they were.
    EXPECT_FLOAT_EQ(fX, 5.0f);
    EXPECT_FLOAT_EQ(fY, 20.0f);
    EXPECT_FLOAT_EQ(fZ, 20.0f);
}

// Numbered files are opened on first use and then kept, so the test follows one slot from missing
// to opened, reused, closed and opened again.
TEST_F(MSnSpaceObjectsTest, SolidObjectSlotsNameTheirFileBySceneFolderSceneAndNumber)
{
    const std::string sFolder = m_Temp.Path() + "\\data\\scene\\";
    m_pUniverse->SetSPSPath(sFolder.c_str());
    m_pUniverse->SetSceneName("harbor");
    // An empty list is no failure. Folder and scene name are set before this call, so the prefix
    // checked next is made of the new values and not of "town".
    EXPECT_TRUE(m_pUniverse->_CreateObjectsFromList(m_pUniverse->ObjectLinkList()));
    EXPECT_EQ(std::string(m_pUniverse->SolidObjectPrefix()), sFolder + "harbor");
    {
        LogCapture log;
        EXPECT_EQ(m_pUniverse->_CreateSolidObjectFile(12), nullptr);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].sTitle, "MSnSpace::_CreateSolidObjectFile error !");
        EXPECT_EQ(log.Messages()[0].sText, "\n can't load file - " + sFolder + "harbor12.xo");
    }
    // The length 4 is needed because the text holds zero bytes; without it the string would end
    // after "XO".
    std::vector<uint8_t> bytes = qmtest::XoHeader(std::string("XO\0\0", 4), 1, 1, "harbor12");
    bytes.insert(bytes.end(), {1, 2, 3, 4});
    // Carries the name harbor although the file will be harbor13.xo, where the good file's header
    // matches its file name. This header is refused.
    const std::vector<uint8_t> bad = qmtest::XoHeader(std::string("XO\0\0", 4), 1, 1, "harbor");
    m_Temp.Write("data/scene/harbor12.xo", std::string(bytes.begin(), bytes.end()));
    m_Temp.Write("data/scene/harbor13.xo", std::string(bad.begin(), bad.end()));
    FILE* pFile = m_pUniverse->_CreateSolidObjectFile(12);
    ASSERT_NE(pFile, nullptr);
    // The file is returned just past its 60-byte header, so the first byte read is the 1 appended
    // above.
    EXPECT_EQ(std::ftell(pFile), 60);
    EXPECT_EQ(std::fgetc(pFile), 1);
    // The open file is handed out again as it was left.
    EXPECT_EQ(m_pUniverse->_CreateSolidObjectFile(12), pFile);
    EXPECT_EQ(std::ftell(pFile), 61);
    {
        LogCapture log;
        EXPECT_EQ(m_pUniverse->_CreateSolidObjectFile(13), nullptr);
        ASSERT_FALSE(log.Messages().empty());
        EXPECT_EQ(log.Messages().back().sTitle, "Load xo file error!");
        EXPECT_EQ(log.Messages().back().sText, "error header of XO file -- " + sFolder + "harbor13.xo");
    }
    {
        LogCapture log;
        // Numbers outside the slot range give null without a log line. 999 is the last slot, so it
        // does try a file and reports that it is missing.
        for (int iSlot : {-1, 1000, 5000})
            EXPECT_EQ(m_pUniverse->_CreateSolidObjectFile(iSlot), nullptr) << iSlot;
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(m_pUniverse->_CreateSolidObjectFile(999), nullptr);
        EXPECT_TRUE(log.Saw(sFolder + "harbor999.xo"));
    }
    // Ends the life of the handle in pFile, which must be fetched again. The reopened file is back
    // at 60, which shows it was not the old one handed out again.
    m_pUniverse->_CloseSolidObjectFiles();
    pFile = m_pUniverse->_CreateSolidObjectFile(12);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(std::ftell(pFile), 60);
}

// File 3 of scene town does not exist. The failure is logged, but light and sound are still
// created and creation returns TRUE, because their records hold all that is needed.
TEST_F(MSnSpaceObjectsTest, ALightOrSoundWhoseFileDoesNotOpenIsBuiltFromItsRecord)
{
    ObjRecord light = PlacedRecord(8, "lamp", LightWords(false));
    light.iSolidOffset = 100;
    light.iSolidFile = 3;
    ObjRecord sound = PlacedRecord(9, "birds",
                             [] {
                                 std::vector<ObjField> v = ModelWords();
                                 for (float f : {90.0f, 180.0f, 50.0f, 500.0f, 0.25f})
                                     v.push_back(RecFloat(f));
                                 v.push_back(RecName("birds.wav"));
                                 return v;
                             }());
    sound.iSolidOffset = 100;
    sound.iSolidFile = 3;
    LogCapture log;
    EXPECT_TRUE(Create({light, sound}));
    EXPECT_EQ(Count(m_pUniverse->ClassList(MCLSNUM_LIGHT)), 1);
    EXPECT_EQ(Count(m_pUniverse->ClassList(MCLSNUM_3DAUDIO)), 1);
    EXPECT_TRUE(log.Saw("can't load file - " + m_Temp.Path() + "\\town3.xo"));
    auto* pLight = static_cast<MSnLight*>(m_pUniverse->GetFirstObject(MCLSNUM_LIGHT));
    // The 300 can only come from the record's own words, as no file was read.
    EXPECT_FLOAT_EQ(pLight->Range(), 300.0f);
}

// Ghosts of type -3 become sky models. They still count in the ghost class list, but no room or
// space list takes them, even though the first record names rooms 0 and 1.
TEST_F(MSnSpaceObjectsTest, SkyGhostsGoToTheSkyListAndNoRoom)
{
    // Without stored geometry: the model file the ghost is named after, folder dropped.
    ObjRecord byName = PlacedRecord(0, "data\\tree", GhostWords(-3, {1, 0, 0, 0, 1}));
    byName.rooms = {0, 1};
    // The header takes 60 bytes and the model follows directly, which is why iSolidOffset below is
    // 60. The name in the header matches the file name town5.
    std::vector<uint8_t> xo = qmtest::XoHeader(std::string("XO\0\0", 4), 1, 1, "town5");
    qmtest::XoModel stored = Triangle("dome");
    stored.scrollU = 0.5f;
    const std::vector<uint8_t> model = stored.Bytes();
    xo.insert(xo.end(), model.begin(), model.end());
    ASSERT_TRUE(qmtest::WriteXoFile(m_Temp / "town5.xo", xo));
    ObjRecord fromFile = PlacedRecord(0, "dome", GhostWords(-3, {0, 1, 0, 0, 0}));
    fromFile.sFileName = "dome";
    fromFile.iSolidOffset = 60;
    fromFile.iSolidFile = 5;
    EXPECT_TRUE(Create({byName, fromFile}));
    EXPECT_EQ(Count(m_pUniverse->ClassList(MCLSNUM_GHOST)), 2);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Count(OwnOf(i)), 0);
        EXPECT_EQ(Count(SharedOf(i)), 0);
    }
    EXPECT_EQ(Count(m_pUniverse->OwnObjectList()), 0);
    EXPECT_EQ(Count(m_pUniverse->SpanningObjectList()), 0);
    ASSERT_EQ(Count(m_pUniverse->SkyList()), 2);
    // Leaves the list cursor on the first entry, and the GetNext further down depends on it.
    // Nothing in between may walk the sky list.
    auto* pFirst = static_cast<MSnModel*>(static_cast<_SkyListData*>(m_pUniverse->SkyList()->GetFirst())->m_pSky);
    EXPECT_EQ(std::string(pFirst->Filename().c_str()), "tree");
    // The first, second and fifth ghost parameters become the UV, texture and XO animation flags:
    // {1, 0, 0, 0, 1} gives 1, 0 and 1.
    EXPECT_EQ(pFirst->IsUVAnimation(), 1);
    EXPECT_EQ(pFirst->IsTextureAnimation(), 0);
    EXPECT_EQ(pFirst->IsXOAnimation(), 1);
    EXPECT_EQ(pFirst->ParentNode(), nullptr);
    auto* pSecond = static_cast<MSnModel*>(static_cast<_SkyListData*>(m_pUniverse->SkyList()->GetNext())->m_pSky);
    EXPECT_NE(dynamic_cast<G3DXoNode*>(pSecond->Object()), nullptr);
    // Zero although the stored model has a scrollU of 0.5: the flag follows the ghost's
    // parameters, not the geometry.
    EXPECT_EQ(pSecond->IsUVAnimation(), 0);
    EXPECT_EQ(pSecond->IsTextureAnimation(), 1);
    EXPECT_TRUE(pSecond->GetAutoDeleteFlag());
}

// A gate is recorded in the inner space but built as a node of its parent, with the inner space
// keeping it in its gate list. The first part shows that without a parent the record is passed
// over without an error.
TEST_F(MSnSpaceObjectsTest, AGateLivesInTheSpaceAroundAndLeadsIntoThisOne)
{
    ObjRecord gate = PlacedRecord(4, "door", {RecInt(1)});
    gate.rooms = {1};
    // A top-level space has no space around it: nothing is built.
    EXPECT_TRUE(Create({gate}));
    EXPECT_EQ(Count(m_pUniverse->ClassList(MCLSNUM_GATE)), 0);
    EXPECT_EQ(Count(m_pUniverse->GateList()), 0);

    MSnSpace cellar(0);
    qmtest::SpaceBuilder()
        .SceneName("cellar")
        .Room({0, 10, 0, 10, 0, 10})
        .Room({10, 20, 0, 10, 0, 10})
        .WithTrees()
        .Into(cellar);
    cellar.ParentNode(m_pUniverse.get());
    GMhM12 placed;
    // Moves the cellar 10 units along x inside the universe, so its coordinates and the outer ones
    // differ and a missed conversion shows.
    placed[9] = 10.0f;
    cellar.SetLM(placed);
    // Both just outside the cellar's rooms (a node placed in a room of the cellar would go into it).
    gate.afMatrix[9] = -5.0f;
    ObjRecord byPosition = PlacedRecord(4, "hatch", {RecInt(0)});
    // Empties the room 0 set by PlacedRecord, so the inner room has to be found from the position.
    byPosition.rooms = {};
    byPosition.afMatrix[9] = -5.0f;
    byPosition.afMatrix[10] = 6.0f;
    EXPECT_TRUE(Create(cellar, {gate, byPosition}));
    EXPECT_EQ(Count(cellar.ClassList(MCLSNUM_GATE)), 0);
    ASSERT_EQ(Count(m_pUniverse->ClassList(MCLSNUM_GATE)), 2);
    ASSERT_EQ(Count(cellar.GateList()), 2);
    auto* pDoor = static_cast<MSnGate*>(m_pUniverse->FindObject(MCLSNUM_GATE, "door", FALSE, TRUE));
    auto* pHatch = static_cast<MSnGate*>(m_pUniverse->FindObject(MCLSNUM_GATE, "hatch", FALSE, TRUE));
    ASSERT_TRUE(pDoor && pHatch);
    // Placed in the outer space's coordinates: -5 in the cellar is 5 outside.
    EXPECT_FLOAT_EQ(pDoor->LPosition()[0], 5.0f);
    EXPECT_FLOAT_EQ(pHatch->LPosition()[1], 6.0f);
    EXPECT_EQ(pDoor->ParentNode(), m_pUniverse.get());
    EXPECT_EQ(pDoor->m_pInnerSpace, &cellar);
    EXPECT_EQ(pHatch->m_pInnerSpace, &cellar);
    // The record's first room, else the cellar's room at the record's position (none here).
    EXPECT_EQ(pDoor->m_iInnerRoom, 1);
    EXPECT_EQ(pHatch->m_iInnerRoom, -1);
    // The gate's single word is its show flag: 1 for the door and 0 for the hatch.
    EXPECT_TRUE(pDoor->ShowFlag());
    EXPECT_FALSE(pHatch->ShowFlag());
    // Filed in the outer space's rooms by its position there; the record's membership is the cellar's.
    EXPECT_TRUE(Holds(OwnOf(0), pDoor));
    EXPECT_TRUE(Holds(OwnOf(0), pHatch));
    EXPECT_TRUE(Holds(cellar.GateList(), pDoor));
    // The cellar is a local and is destroyed before TearDown, while the gates that point to it
    // live in the universe. It is reset here while both still exist.
    cellar.Reset(0);
}

// The folder is cut from the scene name but the extension stays, so the loader is asked for
// boat.sps. An empty scene name is passed over without failing the creation, and that child never
// reaches the loader or the class list.
TEST_F(MSnSpaceObjectsTest, AChildSpaceLoadsItsSceneByBaseNameAndIsPlacedBoundAndFiled)
{
    ObjRecord child = PlacedRecord(5, "boat", {RecName("..\\..\\ships\\boat.sps")});
    child.afMatrix[9] = 15.0f;
    child.afBound[0] = 4.0f;
    child.iDynamic = 1;
    ObjRecord empty = PlacedRecord(5, "nothing", {RecName("")});
    EXPECT_TRUE(Create({child, empty}));
    ASSERT_EQ(m_pUniverse->loads.size(), 1u);
    EXPECT_EQ(m_pUniverse->loads[0].second, "boat.sps");
    ASSERT_EQ(Count(m_pUniverse->ClassList(MCLSNUM_SPACE)), 1);
    auto* pChild = static_cast<MSnSpace*>(m_pUniverse->GetFirstObject(MCLSNUM_SPACE));
    // The loader receives the very node that ends up in the class list.
    EXPECT_EQ(pChild, m_pUniverse->loads[0].first);
    EXPECT_EQ(pChild->ParentNode(), m_pUniverse.get());
    EXPECT_EQ(m_pUniverse->CountChildSpace(), 1);
    EXPECT_EQ(std::string(pChild->Name().c_str()), "boat");
    EXPECT_FLOAT_EQ(pChild->LPosition()[0], 15.0f);
    EXPECT_NE(pChild->Bound(), nullptr);
    EXPECT_NE(pChild->Get3DModel(), nullptr);
    EXPECT_TRUE(pChild->IsModelAnimationPlaying());
    // Room 0 by the record, then by its position into room 1.
    EXPECT_EQ(pChild->BelongRoomNumber(), 1);
    EXPECT_TRUE(Holds(OwnOf(1), pChild));
}

// Scene names are compared without folder, extension or case, so data\TOWN.sps counts as town.
// Names that shrink to nothing, such as "..", are refused too, unlike a name that was empty to
// begin with. A refusal makes Create return FALSE but does not stop the records after it.
TEST_F(MSnSpaceObjectsTest, AChildSpaceNamingThisSceneAnAncestorsOrNoFileIsRefused)
{
    struct Case
    {
        const char* pScene;
        const char* pLog;
    };
    for (const Case& c : {Case{"town", "is the scene of this space or one around it"},
                          Case{"data\\TOWN.sps", "is the scene of this space or one around it"},
                          Case{"..", "child space has no scene name"}, Case{"x\\", "child space has no scene name"}})
    {
        SCOPED_TRACE(c.pScene);
        NewUniverse();
        ObjRecord self = PlacedRecord(5, "self", {RecName(c.pScene)});
        ObjRecord after = PlacedRecord(0, "after", GhostWords(1));
        LogCapture log;
        EXPECT_FALSE(Create({self, after}));
        EXPECT_TRUE(log.Saw(c.pLog));
        EXPECT_TRUE(m_pUniverse->loads.empty());
        EXPECT_EQ(Count(m_pUniverse->ClassList(MCLSNUM_SPACE)), 0);
        // The records after it are still built.
        EXPECT_EQ(Count(m_pUniverse->ClassList(MCLSNUM_GHOST)), 1);
    }
    // An ancestor's scene named from a child, and a chain as deep as allowed.
    NewUniverse();
    std::vector<std::unique_ptr<MSnSpace>> chain;
    MSnSpace* pParent = m_pUniverse.get();
    // Adds one space fewer than the limit, because the universe is the first level. With the limit
    // of 16 the last one, level15, is the sixteenth space.
    for (int i = 1; i < MX_SPACE_NESTING; ++i)
    {
        chain.push_back(std::make_unique<MSnSpace>(0));
        chain.back()->SetSceneName(("level" + std::to_string(i)).c_str());
        chain.back()->ParentNode(pParent);
        pParent = chain.back().get();
    }
    {
        LogCapture log;
        // chain[5] is level6 and level2 lies four levels above it, so the check must climb the
        // whole parent chain and not stop at the direct parent.
        EXPECT_FALSE(Create(*chain[5], {PlacedRecord(5, "up", {RecName("level2")})}));
        EXPECT_TRUE(log.Saw("child space - level2 is the scene of this space or one around it"));
    }
    {
        LogCapture log;
        // A child of the last space would be the seventeenth level.
        EXPECT_FALSE(Create(*chain.back(), {PlacedRecord(5, "deep", {RecName("bottom")})}));
        EXPECT_TRUE(log.Saw("child space - bottom nests deeper than 16 spaces"));
        EXPECT_EQ(Count(chain.back()->ClassList(MCLSNUM_SPACE)), 0);
    }
    {
        LogCapture log;
        // One level higher the new child is the sixteenth, which is still allowed.
        EXPECT_TRUE(Create(*chain[chain.size() - 2], {PlacedRecord(5, "last", {RecName("bottom")})}));
    }
    // Linking with ParentNode alone does not enter the class list, so the one counted here is the
    // child just created.
    EXPECT_EQ(Count(chain[chain.size() - 2]->ClassList(MCLSNUM_SPACE)), 1);
    // Reset from the deepest space outwards, so that no space is cleared before the ones inside
    // it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Reset(0);
    // A vector does not promise the order in which it destroys its elements. Popping from the back
    // makes sure children go before their parents.
    while (!chain.empty())
        chain.pop_back();
}

// A child's placement must be invertible, since the space keeps an inverse of it. Bad matrices
// cover a zero row, two equal rows, a NaN and an infinite position; each makes Create return FALSE
// while the good record after it is still built.
TEST_F(MSnSpaceObjectsTest, AChildSpaceWithASingularOrNonFinitePlacementIsSkipped)
{
    struct Case
    {
        const char* pName;
        int iAt;
        float fValue;
    };
    // NaN compares false with everything, so a simple limit on the determinant may let it through.
    // That makes it a case of its own.
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{"zero row", 4, 0.0f}, Case{"nan", 0, fNaN}, Case{"inf position", 10, fInf},
                          Case{"same rows", 3, 1.0f}})
    {
        SCOPED_TRACE(c.pName);
        NewUniverse();
        ObjRecord bad = PlacedRecord(5, "bad", {RecName("boat")});
        bad.afMatrix[c.iAt] = c.fValue;
        // Element 3 is already 1; clearing element 4 turns the second row into (1, 0, 0), the same
        // as the first.
        if (std::string(c.pName) == "same rows")
            bad.afMatrix[4] = 0.0f;
        ObjRecord good = PlacedRecord(5, "good", {RecName("ship")});
        LogCapture log;
        EXPECT_FALSE(Create({bad, good}));
        // Exactly one line is expected, so the message must come once for the bad record and not
        // for the good one.
        int iLines = 0;
        for (const LogCapture::Message& m : log.Messages())
            iLines += m.sText.find("has a singular placement matrix") != std::string::npos ? 1 : 0;
        EXPECT_EQ(iLines, 1);
        ASSERT_EQ(Count(m_pUniverse->ClassList(MCLSNUM_SPACE)), 1);
        auto* pChild = static_cast<MSnSpace*>(m_pUniverse->GetFirstObject(MCLSNUM_SPACE));
        EXPECT_EQ(std::string(pChild->Name().c_str()), "good");
        // The kept one inverts.
        EXPECT_TRUE(std::isfinite(pChild->GIM()[0]));
    }
}

// The cut comes after the last backslash, slash or drive colon, and the extension is kept. A
// remaining "." or ".." names a folder and gives an empty string, as does a null pointer.
TEST_F(MSnSpaceObjectsTest, NamesFromFilesLoseTheirFolder)
{
    EXPECT_EQ(std::string(MSnNameWithoutFolder("data\\tree.xo").c_str()), "tree.xo");
    EXPECT_EQ(std::string(MSnNameWithoutFolder("..\\..\\x").c_str()), "x");
    EXPECT_EQ(std::string(MSnNameWithoutFolder("C:smoke.ef").c_str()), "smoke.ef");
    EXPECT_EQ(std::string(MSnNameWithoutFolder("/abs/sky").c_str()), "sky");
    EXPECT_EQ(std::string(MSnNameWithoutFolder("..").c_str()), "");
    EXPECT_EQ(std::string(MSnNameWithoutFolder("a\\.").c_str()), "");
    EXPECT_EQ(std::string(MSnNameWithoutFolder(nullptr).c_str()), "");
}

TEST_F(MSnSpaceObjectsTest, ARecordWhoseOwnKindDisagreesWithItsKindWordBuildsNothing)
{
    std::vector<uint8_t> bytes = qmtest::ObjectListFile({PlacedRecord(0, "odd", GhostWords(1))});
    // Count, one kind word, then the record: 56 bytes of control parameters before its own kind word.
    const size_t uKind = 4 + 4 + 56;
    ASSERT_GT(bytes.size(), uKind + 4);
    // Changes just the low byte, which is enough because the ghost kind was 0 and the word is
    // little-endian. The kind word in front of the record still says 0, so the two disagree while
    // the length stays right and reading succeeds.
    bytes[uKind] = MX_OBJTYPE_MODEL;
    FILE* pFile = qmtest::FileWithBytes(bytes);
    ASSERT_TRUE(MSnObjectListData::ReadObjectList(m_pUniverse->ObjectLinkList(), pFile));
    std::fclose(pFile);
    LogCapture log;
    // The mismatch is logged and the record skipped, but creation still returns TRUE, unlike with
    // a refused child space.
    EXPECT_TRUE(m_pUniverse->_CreateObjectsFromList(m_pUniverse->ObjectLinkList()));
    EXPECT_TRUE(log.Saw("obj:odd of kind 2 is stored as another kind"));
    for (int iClass = 0; iClass < MCLSTP_NODEEX_NUM; ++iClass)
    {
        EXPECT_EQ(Count(m_pUniverse->ClassList(iClass)), 0) << iClass;
    }
}
