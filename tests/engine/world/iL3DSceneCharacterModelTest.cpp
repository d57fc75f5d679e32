// Segmented character models: the text and chunked forms build segments, the tree, motion and poses;
// hostile files are refused or cut short without reading outside the file.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnPose.h"
#include "support/CharacterFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using qmtest::CharacterScene;

// Adds short ways to parse a text model and to reach the motion, keys, mesh and poses of its
// nodes. The pointer helpers return null when a link is absent, so a test can check for that
// before it reads further.
struct iL3DSceneCharacterModelTest : CharacterScene
{
    // Parses the text into a newly created character and checks the return value against iExpect.
    // The character is returned even when that check fails. The length comes from the string, not
    // from a terminator.
    iL3DCharacter* Text(const std::string& s, int iExpect = 1)
    {
        iL3DCharacter* c = KxFindCharacter(scene.CreateCharacter());
        EXPECT_EQ(scene.ParseCharacterModelText(c, s.data(), static_cast<int>(s.size())), iExpect);
        return c;
    }
    // A node without an animation has no motion data either, so both links are tested before they
    // are followed.
    static iL3DMotionData* MotionOf(const iL3DNode* p)
    {
        return p && p->m_pAnimation ? p->m_pAnimation->m_pMotionData : nullptr;
    }
    static const float* KeyOf(const iL3DNode* p, int i)
    {
        iL3DMotionData* m = MotionOf(p);
        return m ? m->GetKey(i) : nullptr;
    }
    // Takes the data of the node's first element as a mesh without checking its type, so it suits
    // only nodes whose first element is one.
    static iL3DMesh* Mesh(const iL3DNode* p)
    {
        return p && p->GetFirstElement() ? static_cast<iL3DMesh*>(p->GetFirstElement()->m_pData) : nullptr;
    }
    // Reads one pose slot through a temporary handle. The seven integers land in v in argument
    // order, with the first and last frame in v[0] and v[1], so v needs room for seven. The two
    // null arguments are outputs that no test here looks at.
    int QueryPose(iL3DCharacter* c, int iSlot, int* v, float* pSpeed)
    {
        LFnPose pose;
        pose.SetObjectID(c->GetPoseSet());
        return pose.QueryPose(iSlot, &v[0], &v[1], nullptr, &v[2], &v[3], nullptr, &v[4], &v[5], pSpeed, &v[6]);
    }
};

// Three objects: a plain one, one with two morph frames, and one that has vertices and a face but
// no EndObject. The last one shows that it is EndObject that turns collected lines into a mesh.
const char* const kTwoSegments = "# two rigid parts\n"
                                 "BeginObject obj upper\n"
                                 "v 0 0 0\n v 1 0 0\n v 0 1 0\n"
                                 "f 3 7 0 1 2\n"
                                 "EndObject\n"
                                 "BeginObject obj lower\n"
                                 "Morph 2\n"
                                 "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
                                 "f 3 0 0 1 2\n"
                                 "EndObject\n"
                                 "BeginObject obj lost\n"
                                 "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 3 0 0 1 2\n";

TEST_F(iL3DSceneCharacterModelTest, TextObjectsBecomeNamedSegmentsWithMeshes)
{
    iL3DCharacter* c = Text(kTwoSegments);
    // The unfinished third object still counts as a part, because its BeginObject line has already
    // made the segment.
    ASSERT_EQ(c->GetPartNumber(), 3);
    EXPECT_STREQ(c->GetPartNode(0)->GetName(), "upper");
    EXPECT_STREQ(c->GetPartNode(1)->GetName(), "lower");
    ASSERT_NE(Mesh(c->GetPartNode(0)), nullptr);
    EXPECT_EQ(Mesh(c->GetPartNode(0))->m_iVertexCount, 3);
    // A material number nobody defined gives no material.
    EXPECT_EQ(Mesh(c->GetPartNode(0))->m_Faces.at(0).m_iMaterial, -1);
    // The second object's morph frames do not carry over to the third, which is never built.
    ASSERT_NE(Mesh(c->GetPartNode(1)), nullptr);
    // The four vertex lines are shared between the two morph frames, which leaves two vertices in
    // each.
    EXPECT_EQ(Mesh(c->GetPartNode(1))->m_iVertexCount, 2);
    EXPECT_EQ(Mesh(c->GetPartNode(1))->m_iFrameCount, 2);
    // Without EndObject the node exists but has no mesh.
    EXPECT_EQ(Mesh(c->GetPartNode(2)), nullptr);
}

TEST_F(iL3DSceneCharacterModelTest, TextTreeMotionAndKeys)
{
    // Objects are numbered from 1 in the "o" lines and 0 stands for the base, so "o 1 0" hangs a
    // under the base and "o 2 1" hangs b under a. The three lines after BeginMove fill the three
    // base keys. A "k" line gives the frame, an angle in degrees and an axis, and for a also a
    // position.
    const std::string s = std::string("BeginObject obj a\nEndObject\nBeginObject obj b\nEndObject\n") +
                          "BeginBase\nBeginRelationship\no 1 0\no 2 1\nNumFrame 3\n"
                          "BeginMove\n"
                          "m 0 1 2 3\n"
                          "# not a comment here\n"
                          "m 2 7 8 9\n"
                          "BeginFrame 1 5 6 7\n"
                          "k 0 90 1 0 0 10 20 30\nk 1 0 1 0 0 0 0 0\nk 2 0 1 0 0 0 0 0\n"
                          "BeginFrame 2 0 0 0\n"
                          "k 0 180 0 0 1\nk 1 0 0 0 1\nk 2 0 0 0 1\n"
                          "Left_hand\n"
                          "BeginFrame 2 0 0 0\n"
                          "k 0 0 0 0 1\nk 1 180 0 0 1\nk 2 0 0 0 1\n"
                          "probe 2.5 30\n";
    iL3DCharacter* c = Text(s);
    iL3DNode* pBase = c->GetBaseNode();
    ASSERT_NE(pBase, nullptr);
    iL3DNode* a = c->GetPartNode(0);
    iL3DNode* b = c->GetPartNode(1);
    EXPECT_EQ(a->GetParent(), c->GetBase());
    EXPECT_EQ(b->GetParent(), c->GetPart(0));
    // The key lines of a go on with a position after the axis and those of b stop at the axis. So
    // a is marked as having translation and b is not, and the key formats below differ in the same
    // way.
    EXPECT_EQ(c->m_PartTranslation.at(0), 1);
    EXPECT_EQ(c->m_PartTranslation.at(1), 0);
    ASSERT_NE(MotionOf(a), nullptr);
    ASSERT_NE(MotionOf(b), nullptr);
    EXPECT_EQ(MotionOf(a)->GetFormat(), static_cast<uint32_t>(POSITION | QUATERNION));
    EXPECT_EQ(MotionOf(b)->GetFormat(), static_cast<uint32_t>(QUATERNION));
    EXPECT_EQ(MotionOf(pBase)->GetKeyCount(), 3);

    // Base keys: rotation all zero, the movement after it; the comment-like line is a key line.
    const float* k0 = KeyOf(pBase, 0);
    ASSERT_NE(k0, nullptr);
    EXPECT_FLOAT_EQ(k0[0], 0.0f);
    // A key holds four rotation values and then the position, so index 4 is the x of the "m" line
    // and index 6 its z.
    EXPECT_FLOAT_EQ(k0[4], 1.0f);
    EXPECT_FLOAT_EQ(k0[6], 3.0f);
    // The line in the middle used up key 1, and "m 2 7 8 9" fills key 2.
    EXPECT_FLOAT_EQ(KeyOf(pBase, 2)[4], 7.0f);

    // The three numbers after the object number in "BeginFrame 1 5 6 7" are the pivot of a.
    EXPECT_FLOAT_EQ(a->GetPivot()[0], 5.0f);
    // Dividing by 360 rather than 180 gives half the angle in radians, as a quaternion needs: 90
    // degrees becomes about 0.785. The scalar part is stored first, so a turn about x shows up at
    // index 1.
    const float h90 = 90.0f * 3.14159f / 360.0f;
    EXPECT_NEAR(KeyOf(a, 0)[0], std::cos(h90), 1e-5);
    EXPECT_NEAR(KeyOf(a, 0)[1], std::sin(h90), 1e-5);
    EXPECT_FLOAT_EQ(KeyOf(a, 0)[4], 10.0f);
    EXPECT_FLOAT_EQ(KeyOf(a, 0)[6], 30.0f);

    // The second block on b ran after "Left_hand": its 180 on frame 1 turns the other way.
    const float h180 = 180.0f * 3.14159f / 360.0f;
    EXPECT_NEAR(KeyOf(b, 1)[0], std::cos(h180), 1e-5);
    EXPECT_NEAR(KeyOf(b, 1)[3], -std::sin(h180), 1e-5);
    // The first block gave frame 0 of b a turn of 180 degrees, which has a scalar part near 0. A
    // value of 1 shows that the later block replaced that key.
    EXPECT_NEAR(KeyOf(b, 0)[0], 1.0f, 1e-5);

    EXPECT_FLOAT_EQ(c->m_afProbe[0], 2.5f);
    EXPECT_FLOAT_EQ(c->m_afProbe[1], 30.0f);
    // A pose set is made even though the text has no DefinePose line.
    EXPECT_NE(c->GetPoseSet(), 0u);
    EXPECT_EQ(pBase->GetParent(), 0u);
}

TEST_F(iL3DSceneCharacterModelTest, EndObjectBuildsOnTheLastNodeAddressed)
{
    // The "m" line after BeginMove addresses the base, so the vertices and the face that follow
    // belong to it when EndObject builds the mesh. Object a was closed earlier without vertices
    // and stays empty.
    iL3DCharacter* c = Text("BeginObject obj a\nEndObject\nBeginRelationship\no 1 0\nNumFrame 1\nBeginMove\n"
                            "m 0 0 0 0\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 3 0 0 1 2\nEndObject\n");
    EXPECT_EQ(Mesh(c->GetPartNode(0)), nullptr);
    ASSERT_NE(Mesh(c->GetBaseNode()), nullptr);
    EXPECT_EQ(Mesh(c->GetBaseNode())->m_iVertexCount, 3);
}

TEST_F(iL3DSceneCharacterModelTest, TextPosesDefaultOrAsWritten)
{
    int v[7];
    float fSpeed = 0;
    iL3DCharacter* c = Text("BeginObject obj a\nEndObject\nBeginRelationship\no 1 0\nNumFrame 10\n");
    ASSERT_EQ(QueryPose(c, 0, v, &fSpeed), 1);
    EXPECT_EQ(v[0], 0);
    // With no DefinePose line, slot 0 covers the whole motion: ten frames run from 0 to 9 at speed
    // 1.
    EXPECT_EQ(v[1], 9);
    EXPECT_FLOAT_EQ(fSpeed, 1.0f);

    // A pose line starts with the slot and its first and last frame. The short one leaves the
    // speed at 1, while the long one goes on to a speed of 2.5.
    c = Text("BeginBase\nNumFrame 10\nDefinePose 1 2 5\nDefinePose 2 1 8 3 4 0 0 2.5 0\n");
    EXPECT_EQ(QueryPose(c, 0, v, &fSpeed), 0); // no default pose once one is written
    ASSERT_EQ(QueryPose(c, 1, v, &fSpeed), 1);
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(v[1], 5);
    EXPECT_FLOAT_EQ(fSpeed, 1.0f);
    ASSERT_EQ(QueryPose(c, 2, v, &fSpeed), 1);
    EXPECT_FLOAT_EQ(fSpeed, 2.5f);
}

TEST_F(iL3DSceneCharacterModelTest, HostileTextStaysInsideItsTables)
{
    // Null text is refused with 0, even though the length passed is 5.
    EXPECT_EQ(scene.ParseCharacterModelText(KxFindCharacter(scene.CreateCharacter()), nullptr, 5), 0);
    // Each text breaks one or more rules of order or range: lines before the relationship, links
    // to unknown objects or to the object itself, frame counts that are huge or negative, keys
    // without numbers, and vertex and pose numbers far out of range.
    const char* const cases[] = {
        "o 1 0\nBeginFrame 1 0 0 0\nNumFrame 2\n",                     // before the relationship
        "BeginObject obj a\nEndObject\nBeginRelationship\no 9 0\no 1 7\no 1 1\no -3 0\n",
        "BeginObject obj a\nEndObject\nBeginRelationship\nNumFrame 2147483647\nBeginMove\n",
        "BeginObject obj a\nEndObject\nBeginRelationship\nNumFrame -4\nBeginMove\n",
        "BeginObject obj a\nEndObject\nBeginRelationship\no 1 0\nNumFrame 5\nBeginFrame 1 0 0 0\nk 0 1 0 0 1\n",
        "BeginObject obj a\nEndObject\nBeginRelationship\nNumFrame 2\nBeginFrame 4 0 0 0\nk\nk\no 1 0\n",
        "BeginObject\nv 1\nf 3 99 0 1 5000\nEndObject\nDefinePose 2147483647 0 1\n",
    };
    for (const char* s : cases)
    {
        SCOPED_TRACE(s);
        LogCapture log;
        // The parse still has to return 1: bad lines are passed over and do not make the whole
        // text fail.
        iL3DCharacter* c = Text(s);
        // Whatever was skipped, a part that is counted must have its node, so code that walks the
        // parts does not meet a null.
        for (int i = 0; i < c->GetPartNumber(); ++i)
            EXPECT_NE(c->GetPartNode(i), nullptr);
    }
}

// The chunked counterpart of Text(): parses the bytes into a new character, checks the result and
// returns the character.
iL3DCharacter* Binary(CharacterScene& t, const std::vector<uint8_t>& b, int iExpect = 1)
{
    iL3DCharacter* c = KxFindCharacter(t.scene.CreateCharacter());
    EXPECT_EQ(t.scene.ParseCharacterModelBinary(c, b.data(), static_cast<int>(b.size())), iExpect);
    return c;
}

// Makes n vertex records of eight floats each. The first float counts up from 0 and the sixth is
// 1, so the records differ from one another.
std::vector<float> Vertices(int n)
{
    std::vector<float> v;
    for (int i = 0; i < n; ++i)
        v.insert(v.end(), {static_cast<float>(i), 0, 0, 0, 0, 1, 0, 0});
    return v;
}

TEST_F(iL3DSceneCharacterModelTest, ChunkedFormBuildsSegmentsLinksMotionAndPoses)
{
    using qmtest::DbcFrames;
    using qmtest::DbcObject;
    using qmtest::LssFloats;
    using qmtest::LssWords;
    // The arm has 20 vertices, one face and two morph frames. Its FRM chunk has two frames of
    // seven values: an angle, an axis and a position.
    const std::vector<uint8_t> a =
        DbcObject("arm", 20, 1, 2,
                  {{"VTX ", LssFloats(Vertices(20))},
                   {"FACE", LssWords({5, 0, 0, 1, 2})},
                   {"CLP ", LssWords({1, 2, 3})},
                   {"FRM ", DbcFrames(2, 7, 1, 2, 3, {180, 0, 0, 1, 4, 5, 6, 0, 0, 0, 1, 0, 0, 0})}});
    // The hand has no vertices, and its frames have only four values, an angle and an axis, so it
    // gets no position.
    const std::vector<uint8_t> b = DbcObject("hand", 0, 0, 1, {{"FRM ", DbcFrames(2, 4, 0, 0, 0, {0, 1, 0, 0, 90, 1, 0, 0})}});
    std::vector<uint8_t> pose = LssWords({3, 0, 1, 0, 1, 0, 0, 0});
    // The speed is a float among integers, so its bytes are built separately and appended behind
    // the eight words of the pose.
    const std::vector<uint8_t> speed = LssFloats({2.0f});
    pose.insert(pose.end(), speed.begin(), speed.end());
    // RLT holds pairs of child and parent, with 0 for the base: 1 under 0 and 2 under 1. The pairs
    // come before the objects they name, so the links have to be kept until those objects exist.
    const std::vector<uint8_t> file = qmtest::BuildLssChunks(
        {{"RLT ", LssWords({1, 0, 2, 1})}, // links before the objects
         {"ZZZZ", LssWords({7, 7, 7})},     // unknown: skipped by its length
         {"OBJ ", a},
         {"OBJ ", b},
         {"POSE", pose},
         {"MOV ", LssFloats({1, 2, 3, 4, 5, 6})}},
        "DBC ");
    iL3DCharacter* c = Binary(*this, file);
    ASSERT_EQ(c->GetPartNumber(), 2);
    iL3DNode* pArm = c->GetPartNode(0);
    iL3DNode* pHand = c->GetPartNode(1);
    EXPECT_STREQ(pArm->GetName(), "arm");
    ASSERT_NE(c->GetBaseNode(), nullptr);
    EXPECT_EQ(pArm->GetParent(), c->GetBase());
    EXPECT_EQ(pHand->GetParent(), c->GetPart(0));
    EXPECT_EQ(c->m_PartTranslation.at(0), 1);
    // 20 vertices in 2 morph frames: one frame of 10.
    ASSERT_NE(Mesh(pArm), nullptr);
    EXPECT_EQ(Mesh(pArm)->m_iVertexCount, 10);
    // Here the morph vertices give a single frame, unlike the text form, where two morph frames
    // stay two.
    EXPECT_EQ(Mesh(pArm)->m_iFrameCount, 1);
    EXPECT_EQ(Mesh(pArm)->m_Faces.at(0).m_iMaterial, -1);

    EXPECT_EQ(MotionOf(pArm)->GetFormat(), static_cast<uint32_t>(POSITION | QUATERNION));
    EXPECT_EQ(MotionOf(pHand)->GetFormat(), static_cast<uint32_t>(QUATERNION));
    EXPECT_FLOAT_EQ(pArm->GetPivot()[2], 3.0f);
    const float h = 180.0f * 3.14159f / 360.0f;
    EXPECT_NEAR(KeyOf(pArm, 0)[0], std::cos(h), 1e-5);
    // The turn of 180 degrees about z keeps its positive sign here.
    EXPECT_NEAR(KeyOf(pArm, 0)[3], std::sin(h), 1e-5);
    EXPECT_FLOAT_EQ(KeyOf(pArm, 0)[5], 5.0f);
    EXPECT_NEAR(KeyOf(pHand, 1)[1], std::sin(90.0f * 3.14159f / 360.0f), 1e-5);

    iL3DNode* pBase = c->GetBaseNode();
    ASSERT_NE(MotionOf(pBase), nullptr);
    // MOV has three floats per key, so its six values make two keys. The second starts with 4, and
    // the rotation part stays 0.
    EXPECT_EQ(MotionOf(pBase)->GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(KeyOf(pBase, 1)[4], 4.0f);
    EXPECT_FLOAT_EQ(KeyOf(pBase, 1)[0], 0.0f);

    int v[7];
    float fSpeed = 0;
    // The file writes slot 3 only, so the default pose in slot 0 is not made.
    EXPECT_EQ(QueryPose(c, 0, v, &fSpeed), 0);
    ASSERT_EQ(QueryPose(c, 3, v, &fSpeed), 1);
    EXPECT_FLOAT_EQ(fSpeed, 2.0f);
}

TEST_F(iL3DSceneCharacterModelTest, BadChunkedFilesAreRefusedOrCutShort)
{
    using qmtest::BuildLssChunks;
    using qmtest::DbcFrames;
    using qmtest::DbcObject;
    using qmtest::LssWords;
    LogCapture log;
    EXPECT_EQ(scene.ParseCharacterModelBinary(KxFindCharacter(scene.CreateCharacter()), nullptr, 40), 0);
    // Another leading tag is refused outright with 0, and so is a file that ends right after the
    // correct tag, as on the next line.
    Binary(*this, BuildLssChunks({{"BASE", {}}}, "DB3 "), 0);
    Binary(*this, {'D', 'B', 'C', ' '}, 0);

    std::vector<uint8_t> past = BuildLssChunks({{"BASE", {}}}, "DBC ");
    past[12] = 200; // the area runs past the file
    std::vector<uint8_t> longChunk = BuildLssChunks({{"OBJ ", DbcObject("a", 0, 0, 1, {})}}, "DBC ");
    // The first chunk starts at byte 24 with its four-letter name, so its length field begins four
    // bytes later.
    longChunk[24 + 4] = 0xF0; // a chunk longer than the area
    // These files have the right tag but lie about their contents: lengths and counts beyond the
    // data, negative numbers, faces and links that point at nothing. One declares 1000 vertices
    // and two billion faces but brings a single word of vertex data.
    const std::vector<std::vector<uint8_t>> cases = {
        past,
        longChunk,
        BuildLssChunks({{"OBJ ", LssWords({1, 2})}}, "DBC "), // header cut
        BuildLssChunks({{"OBJ ", DbcObject("a", 1000, 2000000000, 1, {{"VTX ", LssWords({1})}, {"FACE", {}}})}},
                       "DBC "),
        BuildLssChunks({{"OBJ ", DbcObject("a", -1, 0, 1, {})}}, "DBC "),
        BuildLssChunks({{"OBJ ", DbcObject("a", 3, 1, 0, {{"VTX ", qmtest::LssFloats(Vertices(3))}, {"FACE", LssWords({0, 0, 0, 1, 9})}})}},
                       "DBC "),
        BuildLssChunks({{"OBJ ", DbcObject("a", 0, 0, 1, {{"FRM ", DbcFrames(2147483647, 7, 0, 0, 0, {1})}})}},
                       "DBC "),
        BuildLssChunks({{"OBJ ", DbcObject("a", 0, 0, 1, {{"FRM ", DbcFrames(3, -5, 0, 0, 0, {1})}})}}, "DBC "),
        BuildLssChunks({{"OBJ ", DbcObject("a", 2, 0, 1, {{"EXTC", LssWords({1, 2, 3})}})}, {"MOV ", LssWords({1})}}, "DBC "),
        BuildLssChunks({{"RLT ", LssWords({5, 0, 1, 9, 1, 1, -7, 2})}, {"OBJ ", DbcObject("a", 0, 0, 1, {})}}, "DBC "),
        BuildLssChunks({{"OBJ ", DbcObject("a", 0, 0, 1, {{"FRM ", DbcFrames(2, 4, 0, 0, 0, {1, 0, 0, 1, 1, 0, 0, 1})}})}},
                       "DBC "), // motion but no base node
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The default expected result is 1, so a bad chunk only cuts the model short, unlike the
        // refused files at the top of this test.
        iL3DCharacter* c = Binary(*this, cases[i]);
        // As in the text form, a part that is counted has to have a node, however early the
        // reading stopped.
        for (int k = 0; k < c->GetPartNumber(); ++k)
            EXPECT_NE(c->GetPartNode(k), nullptr);
    }
}
} // namespace
