/*
 * Checks object list records byte for byte: each kind is read from bytes built by the fixtures,
 * compared field by field and written back, first alone and then as part of a whole list.
 * KindCases is the shared table, where a case holds the words that follow the common part and a
 * check for the fields they fill. BusyRecord supplies the common part and ExpectBase compares it.
 * Further tests cover defaults, name reduction, damaged lists that must leave nothing behind, and
 * the partition tree that leads a point to its room.
 */
#include "WLib/MSnObjectListData.h"

#include "support/LogCapture.h"
#include "support/ObjectRecordFixtures.h"
#include "support/SceneNodeFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using qmtest::ObjRecord;
using qmtest::RecFloat;
using qmtest::RecInt;
using qmtest::RecName;

namespace
{
// Uses the fixture's own writer, so the class's Read and Write are both measured against bytes
// that neither of them produced.
std::vector<uint8_t> RecordBytes(const ObjRecord& r)
{
    qmtest::XoBytes out;
    r.Write(out);
    return out.m_Bytes;
}

// A record with every base field away from its default.
ObjRecord BusyRecord(int iKind)
{
    ObjRecord r;
    r.iKind = iKind;
    r.ctl.iA = 7;
    r.ctl.iB = 8;
    r.ctl.iV11 = 99;
    r.ctl.fV10 = 2.5f;
    // Gives 0.5, 1.0 and so on up to 6.0, all different, so an entry read into the wrong place
    // shows up.
    for (int i = 0; i < 12; ++i)
        r.afMatrix[i] = 0.5f * static_cast<float>(i + 1);
    r.sFileName = "tree";
    r.iSolidOffset = 1234;
    r.sNodeName = "oak tree";
    // Not in ascending order, so a reader or writer that sorted the rooms would fail.
    r.rooms = {3, 1, 4};
    r.afBound[0] = 1.5f;
    r.afBound[2] = 3.5f;
    r.afBoundOffset[1] = -2.0f;
    r.iSpanRooms = 0;
    r.iRoomBound = 0;
    r.iDynamic = 1;
    r.iSolidOffset2 = 88;
    r.iFile2Enabled = 1;
    r.iSolidFile = 5;
    r.iSolidFile2 = 6;
    return r;
}

void ExpectBase(const MSnObjectListData& d, const ObjRecord& r)
{
    EXPECT_EQ(d.m_iObjectType, r.iKind);
    EXPECT_EQ(d.m_CtlParam.m_iIdentifierA, r.ctl.iA);
    EXPECT_EQ(d.m_CtlParam.m_iIdentifierB, r.ctl.iB);
    EXPECT_EQ(d.m_CtlParam.m_iValue11, r.ctl.iV11);
    EXPECT_FLOAT_EQ(d.m_CtlParam.m_fValue10, r.ctl.fV10);
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(d.m_fMatrix[i], r.afMatrix[i]);
    EXPECT_STREQ(d.m_szFileName, r.sFileName.c_str());
    EXPECT_EQ(d.m_iSolidObjOffset, r.iSolidOffset);
    EXPECT_STREQ(d.m_szNodeName, r.sNodeName.c_str());
    // A failed ASSERT leaves only this helper, which is enough to keep the loop below from running
    // over an array of another length.
    ASSERT_EQ(d.BelongRoomCount(), static_cast<int>(r.rooms.size()));
    // Room ids begin at element 1 of piBelongRoom, so {3, 1, 4} is found in elements 1 to 3.
    for (size_t i = 0; i < r.rooms.size(); ++i)
        EXPECT_EQ(d.piBelongRoom[i + 1], r.rooms[i]);
    EXPECT_FLOAT_EQ(d.m_fBoundSizeX, r.afBound[0]);
    EXPECT_FLOAT_EQ(d.m_fBoundSizeZ, r.afBound[2]);
    EXPECT_FLOAT_EQ(d.m_fBoundOffset[1], r.afBoundOffset[1]);
    EXPECT_EQ(d.m_bSpanRooms, r.iSpanRooms);
    EXPECT_EQ(d.m_bRoomBound, r.iRoomBound);
    EXPECT_EQ(d.m_bDynamic, r.iDynamic);
    EXPECT_EQ(d.m_iSolidObjOffset2, r.iSolidOffset2);
    EXPECT_EQ(d.m_bSolidObjFile2Enabled, r.iFile2Enabled);
    EXPECT_EQ(d.m_iSolidObjFileNumber, r.iSolidFile);
    EXPECT_EQ(d.m_iSolidObjFileNumber2, r.iSolidFile2);
}

// Four words, 16 bytes, in file order: the model type, then the UV, texture and XO animation
// flags. The flags alternate so that two swapped neighbours are noticed.
std::vector<qmtest::ObjField> ModelWords()
{
    return {RecInt(-5), RecInt(1), RecInt(0), RecInt(1)};
}

// The light words come after the model's: colour, intensity and range, then the cone for a spot
// light, then the flicker values. That makes 4 + 5 + 3 = 12 words or 48 bytes, and 15 words or 60
// bytes with the cone in between.
std::vector<qmtest::ObjField> LightWords(bool bSpot)
{
    std::vector<qmtest::ObjField> v = ModelWords();
    for (auto f : {RecFloat(0.25f), RecFloat(0.5f), RecFloat(0.75f), RecFloat(2.0f), RecFloat(300.0f)})
        v.push_back(f);
    if (bSpot)
        for (auto f : {RecFloat(30.0f), RecFloat(90.0f), RecFloat(0.25f)})
            v.push_back(f);
    for (auto f : {RecInt(12), RecFloat(0.1f), RecFloat(0.9f)})
        v.push_back(f);
    return v;
}

void ExpectModel(const MSnModelListData& m)
{
    EXPECT_EQ(m.m_iModelType, -5);
    EXPECT_EQ(m.m_bUVAnimation, 1);
    EXPECT_EQ(m.m_bTextureAnimation, 0);
    EXPECT_EQ(m.m_bXOAnimation, 1);
}

// Takes just the light part, which the directional, spot and point records each hold as m_Light,
// so one check serves three kinds.
void ExpectLight(const MSnLightRecordValues& l)
{
    EXPECT_FLOAT_EQ(l.m_fColor[0], 0.25f);
    EXPECT_FLOAT_EQ(l.m_fColor[2], 0.75f);
    EXPECT_FLOAT_EQ(l.m_fIntensity, 2.0f);
    EXPECT_FLOAT_EQ(l.m_fRange, 300.0f);
    EXPECT_EQ(l.m_iFlickerPeriod, 12);
    EXPECT_FLOAT_EQ(l.m_fFlickerMin, 0.1f);
    EXPECT_FLOAT_EQ(l.m_fFlickerMax, 0.9f);
}

struct KindCase
{
    int iKind;
    // Written out by hand instead of being computed from extra, so a missing or surplus word in
    // the table is caught before the reader runs.
    size_t nExtraBytes;
    std::vector<qmtest::ObjField> extra;
    std::function<void(MSnObjectListData*)> check;
    // What GetFileName should return; kinds with a name of their own answer with that instead of
    // the record's file name.
    std::string sContentName;
};

std::vector<KindCase> KindCases()
{
    std::vector<KindCase> cases;
    {
        // A type and ten parameters, eleven words or 44 bytes. The parameters run from 11 to 110,
        // so checking the first and the last reveals a shifted array.
        std::vector<qmtest::ObjField> v{RecInt(-3)};
        for (int i = 1; i <= 10; ++i)
            v.push_back(RecInt(i * 11));
        cases.push_back({0, 44, v,
                         [](MSnObjectListData* p) {
                             auto* g = static_cast<MSnGhostListData*>(p);
                             EXPECT_EQ(g->m_iGhostType, -3);
                             EXPECT_EQ(g->m_iParam[0], 11);
                             EXPECT_EQ(g->m_iParam[9], 110);
                         },
                         "tree"});
    }
    // Integers and floats are mixed in this layout. Many values echo the number of their
    // parameter, such as 4.5 for m_fParam4 and 7 for m_iParam7, which makes a misplaced field easy
    // to spot.
    cases.push_back({1, 52,
                     {RecInt(-4), RecInt(2), RecInt(-1), RecFloat(3.5f), RecFloat(4.5f), RecInt(5), RecInt(6), RecInt(7),
                      RecFloat(8.5f), RecFloat(9.5f), RecFloat(10.5f), RecFloat(45.0f), RecFloat(30.0f)},
                     [](MSnObjectListData* p) {
                         auto* t = static_cast<MSnTriggerListData*>(p);
                         EXPECT_EQ(t->m_iTriggerType, -4);
                         EXPECT_EQ(t->m_iParam2, -1);
                         EXPECT_FLOAT_EQ(t->m_fParam4, 4.5f);
                         EXPECT_EQ(t->m_iParam7, 7);
                         EXPECT_FLOAT_EQ(t->m_fParam10, 10.5f);
                         EXPECT_FLOAT_EQ(t->m_fConeAngle1, 45.0f);
                         EXPECT_FLOAT_EQ(t->m_fConeAngle2, 30.0f);
                     },
                     "tree"});
    cases.push_back(
        {2, 16, ModelWords(), [](MSnObjectListData* p) { ExpectModel(*static_cast<MSnModelListData*>(p)); }, "tree"});
    cases.push_back({3, 8, {RecInt(17), RecInt(-9)},
                     [](MSnObjectListData* p) {
                         auto* c = static_cast<MSnCreatureListData*>(p);
                         EXPECT_EQ(c->m_iStartPose, 17);
                         EXPECT_EQ(c->m_iReserved, -9);
                     },
                     "tree"});
    cases.push_back({4, 4, {RecInt(1)},
                     [](MSnObjectListData* p) { EXPECT_EQ(static_cast<MSnGateListData*>(p)->m_bGateShow, 1); },
                     "tree"});
    // The scene name fills a fixed 100 bytes however short it is, and GetFileName returns it in
    // place of "tree".
    cases.push_back({5, 100, {RecName("cellar")},
                     [](MSnObjectListData* p) {
                         EXPECT_STREQ(static_cast<MSnSpaceListData*>(p)->m_szSceneName, "cellar");
                     },
                     "cellar"});
    // iKind is captured by value because the check runs after this loop variable is gone. Both
    // kinds have the same words but separate classes, so each needs its own cast to reach m_Light.
    for (int iKind : {6, 8})
        cases.push_back({iKind, 48, LightWords(false),
                         [iKind](MSnObjectListData* p) {
                             ExpectModel(*static_cast<MSnModelListData*>(p));
                             if (iKind == 6)
                                 ExpectLight(static_cast<MSnDirectionLightListData*>(p)->m_Light);
                             else
                                 ExpectLight(static_cast<MSnPointLightListData*>(p)->m_Light);
                         },
                         "tree"});
    cases.push_back({7, 60, LightWords(true),
                     [](MSnObjectListData* p) {
                         auto* s = static_cast<MSnSpotLightListData*>(p);
                         ExpectModel(*s);
                         ExpectLight(s->m_Light);
                         EXPECT_FLOAT_EQ(s->m_fSpotCone[0], 30.0f);
                         EXPECT_FLOAT_EQ(s->m_fSpotCone[2], 0.25f);
                     },
                     "tree"});
    {
        std::vector<qmtest::ObjField> v = ModelWords();
        for (auto f : {RecFloat(90.0f), RecFloat(180.0f), RecFloat(50.0f), RecFloat(500.0f), RecFloat(0.25f),
                       RecName("birds.wav")})
            v.push_back(f);
        // Four model words, five floats and a name: 16 + 20 + 100 = 136 bytes. The sound name
        // keeps its extension, unlike the common file name, which is cut to its base.
        cases.push_back({9, 136, v,
                         [](MSnObjectListData* p) {
                             auto* a = static_cast<MSn3DAudioListData*>(p);
                             ExpectModel(*a);
                             EXPECT_FLOAT_EQ(a->m_fConeInnerAngle, 90.0f);
                             EXPECT_FLOAT_EQ(a->m_fConeOuterAngle, 180.0f);
                             EXPECT_FLOAT_EQ(a->m_fMinDistance, 50.0f);
                             EXPECT_FLOAT_EQ(a->m_fMaxDistance, 500.0f);
                             EXPECT_FLOAT_EQ(a->m_fConeOutsideVolume, 0.25f);
                         },
                         "birds.wav"});
    }
    cases.push_back({11, 100, {RecName("smoke.ef")},
                     [](MSnObjectListData* p) {
                         EXPECT_STREQ(static_cast<MSnSFXListData*>(p)->m_szEffectFile, "smoke.ef");
                     },
                     "smoke.ef"});
    return cases;
}
} // namespace

TEST(MSnObjectListDataTest, EveryKindReadsFieldEqualAndWritesTheSameBytes)
{
    for (const KindCase& c : KindCases())
    {
        SCOPED_TRACE(c.iKind);
        ObjRecord r = BusyRecord(c.iKind);
        r.extra = c.extra;
        const std::vector<uint8_t> bytes = RecordBytes(r);
        // The common part takes 368 bytes plus 4 for each room id, so kind 0 with three rooms
        // comes to 368 + 12 + 44 = 424.
        ASSERT_EQ(bytes.size(), 368u + 4u * r.rooms.size() + c.nExtraBytes);
        std::unique_ptr<MSnObjectListData> p(MSnDominator::NewObjectListData(c.iKind));
        ASSERT_NE(p, nullptr);
        FILE* pIn = qmtest::FileWithBytes(bytes);
        p->Read(pIn);
        // Nothing may be left over, since a record that read too little would put the next one in
        // a list out of step.
        EXPECT_EQ(std::fgetc(pIn), EOF);
        std::fclose(pIn);
        ExpectBase(*p, r);
        c.check(p.get());
        EXPECT_STREQ(p->GetFileName(), c.sContentName.c_str());
        FILE* pOut = std::tmpfile();
        p->Write(pOut);
        EXPECT_EQ(qmtest::BytesOfFile(pOut), bytes);
        std::fclose(pOut);
        FILE* pKey = std::tmpfile();
        p->WriteKey(pKey);
        // The key is the kind alone, a four-byte integer with the low byte first. The kinds here
        // fit in one byte, so the other three are zero.
        EXPECT_EQ(qmtest::BytesOfFile(pKey), (std::vector<uint8_t>{static_cast<uint8_t>(c.iKind), 0, 0, 0}));
        std::fclose(pKey);
    }
}

TEST(MSnObjectListDataTest, DefaultsMatchTheFieldTable)
{
    // A spot light is used because its record holds model, light and cone values at once.
    std::unique_ptr<MSnObjectListData> p(MSnDominator::NewObjectListData(7));
    ObjRecord r;
    r.iKind = 7;
    // In file order: four zero model words, colour 1, 1, 1 with intensity 1 and range 500, the
    // cone's 60, 120 and 0.5, then flicker 0, 0 and 1. The base fields come from an untouched
    // ObjRecord, so its defaults and those of the class have to change together.
    r.extra = {RecInt(0), RecInt(0), RecInt(0),      RecInt(0),       RecFloat(1),    RecFloat(1),
               RecFloat(1), RecFloat(1), RecFloat(500), RecFloat(60), RecFloat(120), RecFloat(0.5f),
               RecInt(0), RecFloat(0), RecFloat(1)};
    FILE* pOut = std::tmpfile();
    p->Write(pOut);
    EXPECT_EQ(qmtest::BytesOfFile(pOut), RecordBytes(r));
    std::fclose(pOut);
}

TEST(MSnObjectListDataTest, RoomMembershipOfNoneOrZeroReadsBackWithoutAnArray)
{
    // A negative count is taken as no rooms and not as damage: IsReadOK stays true for -5.
    for (int iCount : {0, -5})
    {
        ObjRecord r = BusyRecord(4);
        r.rooms.clear();
        r.iRoomCount = iCount;
        r.extra = {RecInt(0)};
        FILE* pIn = qmtest::FileWithBytes(RecordBytes(r));
        MSnGateListData gate;
        // Filled first, so the null pointer afterwards shows that Read drops an old membership.
        gate.SetBelongRoom(std::vector<int>{1, 2}.data(), 2);
        gate.Read(pIn);
        std::fclose(pIn);
        EXPECT_EQ(gate.piBelongRoom, nullptr);
        EXPECT_TRUE(gate.IsReadOK());
    }
}

TEST(MSnObjectListDataTest, FileNamesAreKeptAsBareBaseNames)
{
    struct Case
    {
        const char* pIn;
        const char* pFolder;
        const char* pBase;
        const char* pExt;
    };
    // The folder keeps its last separator, whichever slash it is. The base stops at the first dot
    // after that and the extension is all that follows, so tree.big.xo gives tree and big.xo,
    // while the dot in b.c stays with the folder. A part that is absent comes back as an empty
    // string.
    const Case cases[] = {{"data\\model\\tree.xo", "data\\model\\", "tree", "xo"},
                          {"tree", "", "tree", ""},
                          {"a/b.c/tree.big.xo", "a/b.c/", "tree", "big.xo"},
                          {"dir\\", "dir\\", "", ""},
                          {"", "", "", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pIn);
        char folder[100], base[100], ext[100];
        MSnObjectListData::SplitPath(c.pIn, folder, base, ext);
        EXPECT_STREQ(folder, c.pFolder);
        EXPECT_STREQ(base, c.pBase);
        EXPECT_STREQ(ext, c.pExt);
    }
    // Writing reduces the record's own name.
    MSnModelListData model;
    std::strcpy(model.m_szFileName, "data\\model\\tree.xo");
    FILE* pOut = std::tmpfile();
    // Write shortens the name in the record itself, so folder and extension are gone for the
    // caller afterwards.
    model.Write(pOut);
    std::fclose(pOut);
    EXPECT_STREQ(model.m_szFileName, "tree");
    // Reading reduces what the file holds.
    ObjRecord r;
    r.iKind = 2;
    r.sFileName = "x\\y.tree.xo";
    r.extra = ModelWords();
    FILE* pIn = qmtest::FileWithBytes(RecordBytes(r));
    MSnModelListData back;
    back.Read(pIn);
    std::fclose(pIn);
    EXPECT_STREQ(back.m_szFileName, "y");
}

TEST(MSnObjectListDataTest, NamesEndAtTheLastByteWhateverTheFileHolds)
{
    ObjRecord r = BusyRecord(5);
    // The name fields hold 100 bytes, so strings this long leave no room for a terminator. Read
    // has to end each one at its last byte, or strlen would run on past the field. The letters
    // contain no slash or dot, so reducing the file name does not shorten it further.
    r.sFileName = std::string(120, 'f');
    r.sNodeName = std::string(100, 'n');
    r.extra = {RecName(std::string(100, 's'))};
    FILE* pIn = qmtest::FileWithBytes(RecordBytes(r));
    MSnSpaceListData space;
    space.Read(pIn);
    std::fclose(pIn);
    EXPECT_EQ(std::strlen(space.m_szFileName), 99u);
    EXPECT_EQ(std::strlen(space.m_szNodeName), 99u);
    EXPECT_EQ(std::strlen(space.m_szSceneName), 99u);
}

TEST(MSnObjectListDataTest, ListFileRoundTripsThroughTheLoader)
{
    std::vector<ObjRecord> records;
    for (const KindCase& c : KindCases())
    {
        ObjRecord r = BusyRecord(c.iKind);
        r.extra = c.extra;
        records.push_back(r);
    }
    const std::vector<uint8_t> bytes = qmtest::ObjectListFile(records);
    FILE* pIn = qmtest::FileWithBytes(bytes);
    GUtLList list;
    ASSERT_TRUE(MSnObjectListData::ReadObjectList(&list, pIn));
    std::fclose(pIn);
    ASSERT_EQ(list.GetCount(), 11);
    // Position and kind differ: the table has no kind 10 and lists 8 before 7, so the last of the
    // eleven records, at index 10, has kind 11.
    EXPECT_EQ(static_cast<MSnObjectListData*>(list.GetAt(10))->m_iObjectType, 11);
    FILE* pOut = std::tmpfile();
    list.Write(pOut);
    // Comparing the whole file covers the list's own count and the order of the records as well as
    // their contents.
    EXPECT_EQ(qmtest::BytesOfFile(pOut), bytes);
    std::fclose(pOut);
}

TEST(MSnObjectListDataTest, HostileListsFailWholeAndLeaveNoRecord)
{
    struct Case
    {
        const char* pName;
        std::function<std::vector<uint8_t>()> make;
        const char* pLog;
    };
    // Every case starts from the same two good model records and spoils one thing.
    auto twoModels = [] {
        std::vector<ObjRecord> v(2, BusyRecord(2));
        for (ObjRecord& r : v)
            r.extra = ModelWords();
        return v;
    };
    const Case cases[] = {
        {"refused kind",
         [&] {
             auto v = twoModels();
             // The first record is still good here, and it must not stay in the list once the
             // second one fails.
             v[1].iKind = 10;
             return qmtest::ObjectListFile(v);
         },
         "Illeagle ObjectType - 10"},
        {"negative kind",
         [&] {
             auto v = twoModels();
             v[0].iKind = -1;
             return qmtest::ObjectListFile(v);
         },
         "Illeagle ObjectType - -1"},
        {"room count past the end",
         [&] {
             auto v = twoModels();
             v[0].rooms.clear();
             // At four bytes a room this count asks for more than 32 bits can express, so it has
             // to be refused before an array is made for it.
             v[0].iRoomCount = 0x7FFFFFFF;
             return qmtest::ObjectListFile(v);
         },
         "bad room count"},
        {"cut short",
         [&] {
             auto bytes = qmtest::ObjectListFile(twoModels());
             // Three bytes are less than one word, so a word that is only partly there has to
             // count as a failure.
             bytes.resize(bytes.size() - 3);
             return bytes;
         },
         "file ends inside the items"},
        {"count too large", [&] { return qmtest::ObjectListFile(twoModels(), 1000); }, "GUtLList"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // A new capture for each case keeps the message of an earlier case from satisfying a later
        // one.
        LogCapture log;
        FILE* pIn = qmtest::FileWithBytes(c.make());
        GUtLList list;
        EXPECT_FALSE(MSnObjectListData::ReadObjectList(&list, pIn));
        std::fclose(pIn);
        EXPECT_EQ(list.GetCount(), 0);
        // The expected text counts whether Saw finds it or a message title contains it. It has to
        // follow the logged spelling letter for letter.
        bool bSaw = log.Saw(c.pLog);
        for (const auto& m : log.Messages())
            bSaw = bSaw || m.sTitle.find(c.pLog) != std::string::npos;
        EXPECT_TRUE(bSaw);
    }
}

TEST(MSnObjectListDataTest, PartitionElementStoresKindAndValue)
{
    MSnPartitionElement split;
    split.SetSplit(2, 1.5f);
    FILE* pOut = std::tmpfile();
    split.Write(pOut);
    qmtest::XoBytes expected;
    expected.I32(2).F32(1.5f);
    EXPECT_EQ(qmtest::BytesOfFile(pOut), expected.m_Bytes);
    // The stream was written up to here and now serves as input, so it has to go back to the
    // start.
    std::rewind(pOut);
    std::unique_ptr<GUtBTreeElement> p(MSnPartitionElement::CreateFromFile(pOut));
    auto* pBack = static_cast<MSnPartitionElement*>(p.get());
    // CreateFromFile merely makes the element: its kind is still 0, and the Read below finds the
    // data at the start of the file, so nothing was consumed.
    EXPECT_EQ(pBack->m_iSplitKind, 0);
    pBack->Read(pOut);
    std::fclose(pOut);
    EXPECT_EQ(pBack->m_iSplitKind, 2);
    EXPECT_FLOAT_EQ(pBack->SplitValue(), 1.5f);
    MSnPartitionElement leaf;
    leaf.SetLeaf(7);
    EXPECT_EQ(leaf.LeafIndex(), 7);
    // The key points at the element's own value bytes, so it is valid only as long as the element
    // lives.
    EXPECT_EQ(leaf.m_pKey, static_cast<void*>(leaf.m_abValue));
}

TEST(MSnObjectListDataTest, PartitionDescentFindsTheLeafBoxOfAPoint)
{
    // Split at x = 0: room 0 below, room 1 above.
    const std::vector<std::vector<float>> boxes = {{-10, -10, -10, 0, 10, 10}, {0, -10, -10, 10, 10, 10}};
    // Fills in the low corner and then the high corner of room i. An index outside the table gives
    // FALSE, which Descend has to turn into -1.
    auto boxOf = [&](int i, float* pfBox) -> BOOL {
        if (i < 0 || i >= static_cast<int>(boxes.size()))
            return FALSE;
        std::copy(boxes[i].begin(), boxes[i].end(), pfBox);
        return TRUE;
    };
    GUtBTree tree;
    auto* pRoot = new MSnPartitionElement;
    pRoot->SetSplit(1, 0.0f);
    tree.SetRoot(pRoot);
    auto* pLow = new MSnPartitionElement;
    pLow->SetLeaf(0);
    auto* pHigh = new MSnPartitionElement;
    pHigh->SetLeaf(1);
    tree.AddLeft(pRoot, pLow);
    tree.AddRight(pRoot, pHigh);
    struct Case
    {
        float p[3];
        int iRoom;
    };
    // Descend follows the splits to a leaf and then checks the point against that leaf's box. x =
    // 0 lies on the split and goes to the low side; (10, 10, 10) is a corner of room 1 and counts
    // as inside; x = 11 reaches leaf 1 but lies outside its box, hence -1.
    const Case cases[] = {{{-5, 0, 0}, 0}, {{5, 0, 0}, 1}, {{0, 0, 0}, 0}, {{10, 10, 10}, 1}, {{11, 0, 0}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(MSnPartitionElement::Descend(tree, c.p, boxOf), c.iRoom);
    // A leaf that names no room finds nothing.
    pHigh->SetLeaf(5);
    const float p[3] = {5, 0, 0};
    EXPECT_EQ(MSnPartitionElement::Descend(tree, p, boxOf), -1);
    GUtBTree empty;
    EXPECT_EQ(MSnPartitionElement::Descend(empty, p, boxOf), -1);
    GUtBTree single;
    auto* pOnly = new MSnPartitionElement;
    pOnly->SetLeaf(1);
    single.SetRoot(pOnly);
    // A root that is itself a leaf has no split to follow, yet its box is still checked: x = 5
    // lies in room 1, while x = -5 below does not.
    EXPECT_EQ(MSnPartitionElement::Descend(single, p, boxOf), 1);
    const float out[3] = {-5, 0, 0};
    EXPECT_EQ(MSnPartitionElement::Descend(single, out, boxOf), -1);
}
