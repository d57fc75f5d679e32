// Skeleton files: bones, pivots and bone lines from both forms, then motion and skins.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "support/CharacterFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Helpers feed a fresh character to the text or binary parser and hand it back for inspection, so
// no case sees parts left by an earlier one.
struct iL3DSceneSkeletonTest : qmtest::CharacterScene
{
    iL3DCharacter* Empty() { return KxFindCharacter(scene.CreateCharacter()); }
    // Checks the return value with EXPECT, so the character comes back even after a failed parse.
    // The folder matters only to skeletons that name motion or skin files.
    iL3DCharacter* Text(const std::string& s, const char* pFolder = "")
    {
        iL3DCharacter* c = Empty();
        EXPECT_EQ(scene.ParseSkeletonText(c, pFolder, s.data(), static_cast<int>(s.size())), 1);
        return c;
    }
    // iExpected lets a test state that the file is refused. A file that is cut short still returns
    // 1, so such cases look at the part count instead.
    iL3DCharacter* Binary(const std::vector<uint8_t>& b, int iExpected = 1)
    {
        iL3DCharacter* c = Empty();
        EXPECT_EQ(scene.ParseSkeletonBinary(c, "", b.data(), static_cast<int>(b.size())), iExpected);
        return c;
    }
    // The points of a node's only line element.
    static std::vector<float> Line(const iL3DNode* n)
    {
        // Gives an empty list unless the node has exactly one element and it is of kind LINES. The
        // kind must be checked before the cast, and an extra element makes the comparison fail.
        const iL3DElement* e = n->GetFirstElement();
        if (!e || e->m_pNext || e->m_iKind != LINES)
            return {};
        return static_cast<const iL3DLines*>(e->m_pData)->m_Points;
    }
    static std::vector<float> Pivot(const iL3DNode* n)
    {
        // A node may have no pivot at all. That becomes an empty list, which differs from a pivot
        // at 0, 0, 0.
        const float* p = n->GetPivot();
        return p ? std::vector<float>{p[0], p[1], p[2]} : std::vector<float>{};
    }
};

TEST_F(iL3DSceneSkeletonTest, BonesHangUnderTheirParentsWithLinesAndStubs)
{
    // The text also covers a CRLF ending, an indented line, a keyword in lower case and a parent
    // "A" that must match the bone "a".
    iL3DCharacter* c = Text("# two bones\r\n"
                            "Segment a\n"
                            "\tParent NULL\n"
                            "Segment b\n"
                            "parent A\n"
                            "Pivot 3 0 4\n");
    ASSERT_EQ(c->GetPartNumber(), 2);
    iL3DNode* a = c->GetPartNode(0);
    iL3DNode* b = c->GetPartNode(1);
    ASSERT_NE(c->GetBaseNode(), nullptr);
    EXPECT_EQ(a->m_pParent, c->GetBaseNode());
    EXPECT_EQ(b->m_pParent, a);
    EXPECT_STREQ(b->GetName(), "b");
    EXPECT_EQ(a->m_iVisible, 0);
    EXPECT_EQ(c->m_PartBone[0], 1);
    EXPECT_EQ(c->m_PartBone[1], 1);
    EXPECT_EQ(c->m_PartTranslation[1], 0);
    // A bone's line runs from its child's pivot back to its own origin, so the line on a comes
    // from b's pivot. Its length is 5, and a fifth of that gives b the stub of 1 along x.
    EXPECT_EQ(Line(a), (std::vector<float>{3, 0, 4, 0, 0, 0}));
    EXPECT_EQ(Line(b), (std::vector<float>{1, 0, 0, 0, 0, 0})); // a leaf: 0.2 of the longest bone
    EXPECT_EQ(c->GetBaseNode()->GetFirstElement(), nullptr);
}

TEST_F(iL3DSceneSkeletonTest, PivotsFollowTheUpDirectionInForce)
{
    // With Y up, a pivot (x, y, z) is stored as (x, -z, y), so 1 2 3 becomes 1 -3 2. The turn is
    // made when the Pivot line is read: an UpDirection after it changes nothing, and the unknown
    // direction Q ends the effect of Y. The last column is 1 for bones opened by Root and 0 for
    // those opened by Segment.
    struct Case
    {
        const char* pText;
        std::vector<float> pivot;
        int iTranslation;
    } cases[] = {
        {"UpDirection Y\nSegment s\nPivot 1 2 3\n", {1, -3, 2}, 0},
        {"Segment s\nPivot 1 2 3\nUpDirection Y\n", {1, 2, 3}, 0},
        {"updirection y\nROOT s\npivot 1 2 3\n", {1, -3, 2}, 1},
        {"UpDirection Y\nUpDirection Q\nRoot s\nPivot 1 2 3\n", {1, 2, 3}, 1},
    };
    for (const Case& k : cases)
    {
        iL3DCharacter* c = Text(k.pText);
        ASSERT_EQ(c->GetPartNumber(), 1) << k.pText;
        EXPECT_EQ(Pivot(c->GetPartNode(0)), k.pivot) << k.pText;
        EXPECT_EQ(c->m_PartTranslation[0], k.iTranslation) << k.pText;
    }
}

TEST_F(iL3DSceneSkeletonTest, OddTextStillBuildsSafely)
{
    // Comments only: a base node and nothing else.
    iL3DCharacter* c = Text("# nothing\n#\n\n");
    EXPECT_NE(c->GetBaseNode(), nullptr);
    EXPECT_EQ(c->GetPartNumber(), 0);

    // Lines before any segment, a parent nobody has, no pivot at all: no bone lines, stubs of 1.
    c = Text("Parent x\nPivot 1 1 1\nfps 24\nSegment s\nParent nobody\nSegment t\nBogus 1 2\nSegment\n");
    // Three bones, because the last "Segment" without a name still makes one.
    ASSERT_EQ(c->GetPartNumber(), 3);
    EXPECT_FLOAT_EQ(c->FPS(), 24.0f);
    // A parent name that no bone has leaves the bone unattached; it is not moved under the base
    // node.
    EXPECT_EQ(c->GetPartNode(0)->m_pParent, nullptr);
    EXPECT_EQ(Line(c->GetPartNode(0)), (std::vector<float>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Line(c->GetPartNode(2)), (std::vector<float>{1, 0, 0, 0, 0, 0}));

    // A null text is refused even with a positive length.
    EXPECT_EQ(scene.ParseSkeletonText(Empty(), "", nullptr, 4), 0);
}

TEST_F(iL3DSceneSkeletonTest, BinaryChunksBuildSegmentsAndSkipTheUnknown)
{
    using qmtest::LssSegmentRecord;
    // One record is 76 bytes. Growing the chunk to 80 leaves 4 bytes that cannot form a second
    // record, so it must yield one bone.
    std::vector<uint8_t> seg = LssSegmentRecord("hip", "NULL", 0, 0, 1);
    seg.resize(80, 7); // a remainder is ignored
    // Two records in one ROOT chunk: a chunk holds as many bones as whole records fit in it. "HIP"
    // also has to match "hip" from the earlier chunk.
    std::vector<uint8_t> roots = LssSegmentRecord("knee", "HIP", 0, 3, 4);
    const std::vector<uint8_t> more = LssSegmentRecord("foot", "knee", 0, 0, 2);
    roots.insert(roots.end(), more.begin(), more.end());
    // The unknown chunk comes first and has an odd length of 5, so the bones are found only if the
    // walk steps over exactly its stated size.
    iL3DCharacter* c = Binary(qmtest::BuildLssChunks({{"WHAT", {1, 2, 3, 4, 5}}, {"SEG ", seg}, {"ROOT", roots}}));
    ASSERT_EQ(c->GetPartNumber(), 3);
    EXPECT_STREQ(c->GetPartNode(0)->GetName(), "hip");
    EXPECT_EQ(c->GetPartNode(0)->m_pParent, c->GetBaseNode());
    EXPECT_EQ(c->GetPartNode(1)->m_pParent, c->GetPartNode(0));
    EXPECT_EQ(c->m_PartTranslation[1], 1);
    EXPECT_EQ(Pivot(c->GetPartNode(1)), (std::vector<float>{0, 3, 4})); // stored as it is
    EXPECT_EQ(Line(c->GetPartNode(0)), (std::vector<float>{0, 3, 4, 0, 0, 0}));
    // The longest bone is the one from hip to knee, (0, 3, 4) with length 5, so the leaf's stub is
    // again 5 * 0.2 = 1.
    EXPECT_EQ(Line(c->GetPartNode(2)), (std::vector<float>{1, 0, 0, 0, 0, 0}));

    // A name filling its whole field ends at the field.
    const std::vector<uint8_t> full = LssSegmentRecord(std::string(32, 'n'), "NULL", 0, 0, 0);
    c = Binary(qmtest::BuildLssChunks({{"SEG ", full}}));
    ASSERT_EQ(c->GetPartNumber(), 1);
    // The name has 32 characters and no terminating zero in the record. Reading on past the field
    // would add bytes of the next one to the name.
    EXPECT_EQ(std::string(c->GetPartNode(0)->GetName()), std::string(32, 'n'));
}

TEST_F(iL3DSceneSkeletonTest, BadBinaryIsRefusedOrCutShort)
{
    const std::vector<uint8_t> seg = qmtest::LssSegmentRecord("a", "NULL", 0, 0, 0);
    // A wrong magic is the one fault here that refuses non-empty data outright; the damaged
    // lengths below still parse with result 1.
    Binary(qmtest::BuildLssChunks({{"SEG ", seg}}, "LSX "), 0);
    EXPECT_EQ(scene.ParseSkeletonBinary(Empty(), "", nullptr, 0), 0);
    LogCapture log;
    // A chunk claiming more than the area holds ends the walk before it.
    std::vector<uint8_t> b = qmtest::BuildLssChunks({{"SEG ", seg}, {"SEG ", seg}});
    // The file header takes 24 bytes, a chunk header 8 and the record 76, so byte 108 starts the
    // second chunk and byte 112 is the low byte of its length. That length goes from 76 to 255
    // with just 76 bytes left, so the first bone alone is kept.
    b[24 + 8 + 76 + 4] = 0xFF;
    iL3DCharacter* c = Binary(b);
    EXPECT_EQ(c->GetPartNumber(), 1);
    // A chunk area beyond the file: the base node only.
    b = qmtest::BuildLssChunks({{"SEG ", seg}});
    // These bytes belong to the 24-byte header. They make the chunk area at least 65535 bytes long
    // in a file of 108, so not even the intact first chunk is read.
    b[12] = 0xFF;
    b[13] = 0xFF;
    c = Binary(b);
    EXPECT_NE(c->GetBaseNode(), nullptr);
    EXPECT_EQ(c->GetPartNumber(), 0);
    // Lengths that would wrap 32 bits.
    b = qmtest::BuildLssChunks({{"SEG ", seg}});
    // The length becomes 0xFFFFFFFF. Adding the 8-byte chunk header in 32 bits would wrap to 7,
    // which would seem to fit, so the bounds check must not add in that width.
    b[24 + 4] = b[24 + 5] = b[24 + 6] = b[24 + 7] = 0xFF;
    EXPECT_EQ(Binary(b)->GetPartNumber(), 0);
}

TEST_F(iL3DSceneSkeletonTest, MotionAndSkinsComeAfterTheBones)
{
    TempFolder folder;
    folder.Write("walk.lmt", qmtest::BuildLmt({"Frames 4"}));
    folder.Write("run.lmt", qmtest::BuildLmt({"Frames 7"}));
    folder.Write("body.kx3", "Material 0 NULL DIFFUSE 1 0 0\nv 0 0 0\nv 1 0 0\nv 1 1 0\nf 3 0 0 1 2\n");
    world.SetCharacterPath(folder.Path().c_str());
    // Two motions are named, and the later one replaces the earlier, which is why 7 frames are
    // expected and not 4.
    iL3DCharacter* c = Text("Segment a\nParent NULL\nUseMotion walk\nUSEMOTION run\nApplySkin body.kx3\n"
                            "ApplySkin missing.kx3\n",
                            folder.Path().c_str());
    EXPECT_EQ(c->GetTotalFrames(), 7);
    // The skin without a file still counts here, unlike a Skin line in a description file, which
    // leaves no entry when its file is not found.
    ASSERT_EQ(c->GetSkinNumber(), 2);
    EXPECT_NE(KxFindNode(c->GetSkin(0))->GetFirstElement(), nullptr);
    EXPECT_EQ(KxFindNode(c->GetSkin(1))->GetFirstElement(), nullptr); // stays, empty

    // A binary file's skins and its own motion chunk.
    const std::vector<uint8_t> lss = qmtest::BuildLss(2, 5, QUATERNION, {});
    std::vector<uint8_t> skins = qmtest::LssSkinRecord("body.kx3");
    std::vector<uint8_t> b = qmtest::BuildLssChunks(
        {{"SEG ", qmtest::LssSegmentRecord("a", "NULL", 0, 0, 0)}, {"SKIN", skins}});
    // The skin is looked up in the folder passed to the parser. The character after it gets an
    // empty folder, because its motion of 5 frames is in the file itself.
    iL3DCharacter* d = Empty();
    ASSERT_EQ(scene.ParseSkeletonBinary(d, folder.Path().c_str(), b.data(), static_cast<int>(b.size())), 1);
    EXPECT_EQ(d->GetSkinNumber(), 1);
    iL3DCharacter* e = Empty();
    ASSERT_EQ(scene.ParseSkeletonBinary(e, "", lss.data(), static_cast<int>(lss.size())), 1);
    EXPECT_EQ(e->GetTotalFrames(), 5);
}
} // namespace
