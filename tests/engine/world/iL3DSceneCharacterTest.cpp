// Loading characters: the search order, the builders by kind, background reads that always finish, and
// description files.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "support/CharacterFixtures.h"
#include "support/ContentFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Both search paths point at one temporary folder, so a file written by a test is found whether it
// is looked up as a character or as a model. The folder outlives the constructor body that uses it
// because members are built before that body runs.
struct iL3DSceneCharacterTest : qmtest::CharacterScene
{
    iL3DSceneCharacterTest()
    {
        world.SetCharacterPath(folder.Path().c_str());
        world.SetModelPath(folder.Path().c_str());
    }
    // Counts by walking the scene's own list. Tests take the count before and after a failed load,
    // which shows that no half-built character was left in it.
    int Characters()
    {
        int n = 0;
        for (iLSyListNode* e = scene.GetCharacterList()->GetHead(); e; e = e->GetNext())
            ++n;
        return n;
    }
    // The smallest text skeleton: one bone under the base. Tests give each file a different bone
    // name, so the bone that turns up tells which file was read.
    static std::string Skeleton(const std::string& sBone) { return "Segment " + sBone + "\nParent NULL\n"; }
    // Gives "" for an unknown id and for a character without parts, so a failed load shows up as a
    // wrong name in the comparison and not as a null dereference.
    static std::string FirstPart(uint32_t uCharacter)
    {
        iL3DCharacter* c = KxFindCharacter(uCharacter);
        return c && c->GetPartNumber() > 0 ? c->GetPartNode(0)->GetName() : "";
    }
    // The same one-bone skeleton in binary form. The string is built from iterators so that zero
    // bytes inside the data are kept.
    static std::string Lss(const std::string& sBone)
    {
        const std::vector<uint8_t> b = qmtest::BuildLssChunks({{"SEG ", qmtest::LssSegmentRecord(sBone, "NULL", 0, 0, 0)}});
        return std::string(b.begin(), b.end());
    }

    TempFolder folder;
};

TEST_F(iL3DSceneCharacterTest, LoadsFindTheFileAndNameTheCharacter)
{
    // The request is in capitals while the file is in lower case. The name expected below is
    // "hero", so a character does not take over the caller's spelling.
    folder.Write("hero.lsk", Skeleton("text"));
    const uint32_t u = scene.LoadCharacter("HERO");
    ASSERT_NE(u, 0u);
    EXPECT_STREQ(KxFindCharacter(u)->GetName(), "hero");
    EXPECT_EQ(FirstPart(u), "text");
    EXPECT_EQ(KxFindCharacter(u)->GetHost(), &scene);

    // hero.lsk is still in the folder, so "binary" coming back means that "lss" is tried before
    // "lsk".
    folder.Write("hero.lss", Lss("binary"));
    EXPECT_EQ(FirstPart(scene.LoadCharacter("hero")), "binary");

    // Nothing found, or a kind without a builder: nothing stays behind.
    const int n = Characters();
    EXPECT_EQ(scene.LoadCharacter("nobody"), 0u);
    // The file exists and holds a valid skeleton, so the 0 below comes from the extension and not
    // from the search.
    folder.Write("hero.txt", Skeleton("x"));
    LogCapture log;
    EXPECT_EQ(scene.LoadCharacter("hero.txt"), 0u);
    EXPECT_EQ(Characters(), n);
}

TEST_F(iL3DSceneCharacterTest, CharacterModelFilesHaveTheirBuilders)
{
    // Object 1 is "blade". The relationship "o 1 0" hangs it under 0, which the parent check below
    // shows to be the character's base.
    folder.Write("knight.kxc", "BeginObject obj blade\nEndObject\nBeginRelationship\no 1 0\n");
    const uint32_t uText = scene.LoadCharacter("knight");
    ASSERT_NE(uText, 0u);
    EXPECT_EQ(FirstPart(uText), "blade");
    EXPECT_EQ(KxFindCharacter(uText)->GetPartNode(0)->GetParent(), KxFindCharacter(uText)->GetBase());

    // The chunk container is the one used for skeletons, but with the magic "DBC " in place of the
    // default.
    const std::vector<uint8_t> b =
        qmtest::BuildLssChunks({{"BASE", {}}, {"OBJ ", qmtest::DbcObject("shield", 0, 0, 1, {})}}, "DBC ");
    folder.Write("squire.lbc", std::string(b.begin(), b.end()));
    EXPECT_EQ(FirstPart(scene.LoadCharacter("squire")), "shield");

    // A wrong magic fails the build: nothing stays behind.
    const int n = Characters();
    // The file is found by its name, but its first four bytes are "LSS " and not "DBC ", so the
    // failure comes after the search, inside the build.
    folder.Write("page.lbc", "LSS garbage bytes");
    LogCapture log;
    EXPECT_EQ(scene.LoadCharacter("page"), 0u);
    EXPECT_EQ(Characters(), n);
}

TEST_F(iL3DSceneCharacterTest, PackedEntriesComeBeforeTheFolders)
{
    // Both files have the same name and differ in their bone, so the result depends on the order
    // of the search alone.
    folder.Write("hero.lsk", Skeleton("loose"));
    qmtest::OmniArchiveWriter w;
    w.Add("hero.lsk", Skeleton("packed"));
    ASSERT_EQ(world.LoadOmniFile(folder.Write("c.pak", w.Build()).c_str(), 1), 1);
    EXPECT_EQ(FirstPart(scene.LoadCharacter("hero")), "packed");
}

TEST_F(iL3DSceneCharacterTest, BackgroundLoadsCountDownAlsoWhenTheReadFails)
{
    // The text is padded with comment lines, which add no bones, until it has at least 5000 bytes,
    // and is then cut to exactly 5000. The size is fixed so that the length of the read can be
    // checked below.
    std::string sText = Skeleton("big");
    while (sText.size() < 5000)
        sText += "# ........................................\n";
    sText.resize(5000, ' ');
    folder.Write("big.lsk", sText);
    folder.Write("only.lbc", "x");
    // Reads are held until the test completes them, which makes the state between request and
    // completion observable.
    qmtest::HeldAsyncReads reads;
    // The callback gets just a void pointer, so this struct carries both the scene to ask and the
    // record of what was seen. Noting the pending count inside the callback fixes the order of
    // callback and countdown.
    struct Calls
    {
        std::vector<std::string> seen;
        iL3DScene* pScene = nullptr;
        static void Note(void* p)
        {
            auto* c = static_cast<Calls*>(p);
            c->seen.push_back("done at " + std::to_string(c->pScene->GetPendingLoads()));
        }
    } calls;
    calls.pScene = &scene;
    const uint32_t u = scene.BatchLoadCharacter("big", &calls, &Calls::Note);
    ASSERT_NE(u, 0u);
    EXPECT_EQ(scene.BatchLoadCharacter("only", &calls, &Calls::Note), 0u); // "lbc" only when named
    // One request, not two: the refused load of "only" started no read.
    ASSERT_EQ(reads.m_Asked.size(), 1u);
    // 6144 is 3 x 2048, the first multiple of 2048 that holds 5000 bytes. The request is therefore
    // longer than the file, and the parser must cope with the real size.
    EXPECT_EQ(reads.m_Asked[0].uLength, 6144u);
    EXPECT_EQ(KxFindCharacter(u)->GetPartNumber(), 0); // empty until the read completes
    EXPECT_EQ(scene.CheckBatchLoadStatus(), 1);
    ASSERT_TRUE(reads.CompleteNext());
    EXPECT_EQ(scene.CheckBatchLoadStatus(), 0);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"done at 1"})); // before the count drops
    EXPECT_EQ(FirstPart(u), "big");
    EXPECT_STREQ(KxFindCharacter(u)->GetName(), "big");

    LogCapture log;
    const uint32_t v = scene.BatchLoadCharacter("big", &calls, &Calls::Note);
    ASSERT_NE(v, 0u);
    // This completion stands for a failed read. The callback still runs, making two calls in
    // total, so a caller waiting for it is not left hanging.
    ASSERT_TRUE(reads.CompleteNext(5));
    EXPECT_EQ(scene.CheckBatchLoadStatus(), 0);
    EXPECT_EQ(calls.seen.size(), 2u);
    EXPECT_EQ(KxFindCharacter(v)->GetPartNumber(), 0); // stays, empty

    // A character deleted before its read completes is not touched; the count still drops.
    const uint32_t gone = scene.BatchLoadCharacter("big", nullptr, nullptr);
    // The character goes while its read is still held, so the completion below has nothing to
    // fill. If the count did not drop, a caller polling for 0 would wait forever.
    scene.DeleteCharacter(gone);
    ASSERT_TRUE(reads.CompleteNext());
    EXPECT_EQ(scene.CheckBatchLoadStatus(), 0);
}

TEST_F(iL3DSceneCharacterTest, BackgroundLoadsFromThePackedFiles)
{
    qmtest::HeldAsyncReads reads;
    // With this set, the status poll itself lets the held read finish, which is why no
    // CompleteNext is needed before the first check.
    reads.m_bReleaseOnPoll = true;
    qmtest::OmniArchiveWriter w;
    w.Add("hero.lss", Lss("packed"));
    ASSERT_EQ(world.LoadBatchOmniFile(folder.Write("b.pak", w.Build()).c_str(), 5), 1);
    const uint32_t u = scene.BatchLoadCharacter("hero", nullptr, nullptr);
    ASSERT_NE(u, 0u);
    EXPECT_EQ(scene.CheckBatchLoadStatus(), 0);
    EXPECT_EQ(FirstPart(u), "packed");

    // An archive closed before its read completes: nothing read, the count still drops.
    reads.m_bReleaseOnPoll = false;
    const uint32_t v = scene.BatchLoadCharacter("hero", nullptr, nullptr);
    ASSERT_NE(v, 0u);
    // 5 is the number the archive was loaded under above. It is closed between request and
    // completion, so the read ends without data and the character stays empty.
    ASSERT_EQ(world.CloseBatchOmniFile(5), 1);
    ASSERT_TRUE(reads.CompleteNext());
    EXPECT_EQ(scene.CheckBatchLoadStatus(), 0);
    EXPECT_EQ(KxFindCharacter(v)->GetPartNumber(), 0);
}

TEST_F(iL3DSceneCharacterTest, DescriptionFilesPutTheCharacterTogether)
{
    const std::string sModel = "Material 0 NULL DIFFUSE 1 0 0\nv 0 0 0\nv 1 0 0\nv 1 1 0\nf 3 0 0 1 2\n";
    folder.Write("hero.lsk", "Segment hand\nParent NULL\n");
    folder.Write("walk.lmt", qmtest::BuildLmt({"Frames 5"}));
    folder.Write("body.kx3", sModel);
    folder.Write("sword.kx3", sModel);
    // The lines mix CRLF endings, letter case, a skin file that does not exist, an attachment
    // without arguments and an unknown keyword. None of these may stop the good lines from being
    // applied.
    folder.Write("all.lxx", "# hero\r\nskeleton hero\r\nMotion walk\r\nSkin body.kx3\r\nSkin none.kx3\r\n"
                            "Attachment sword.kx3 global HAND\r\nAttachment\r\nUnknown a b\r\n");
    const uint32_t u = scene.LoadCharacterAll("all");
    ASSERT_NE(u, 0u);
    iL3DCharacter* c = KxFindCharacter(u);
    EXPECT_EQ(c->GetTotalFrames(), 5);
    // Two skins are named but one is counted: a skin whose file is not found leaves no entry here.
    ASSERT_EQ(c->GetSkinNumber(), 1);
    EXPECT_STREQ(KxFindNode(c->GetSkin(0))->GetName(), "body");
    ASSERT_EQ(c->GetSegmentNumber(), 1);
    // "HAND" was matched to the bone "hand", which is part 0.
    EXPECT_EQ(c->GetSegmentPart(0), 0);
    EXPECT_EQ(c->GetSegmentMode(0), GLOBAL);

    // A missing skeleton: 0, and the other lines put nothing on any character.
    folder.Write("lost.lxx", "Skeleton nobody\nMotion walk\nSkin body.kx3\n");
    EXPECT_EQ(scene.LoadCharacterAll("lost"), 0u);
    // The earlier character serves as a witness. A second skin on it would mean that the lines
    // after the failed skeleton went to the wrong character.
    EXPECT_EQ(c->GetSkinNumber(), 1);

    // An "lbx" of the name shadows the "lxx".
    folder.Write("all.lbx", "x");
    // The content "x" is no usable description. The result is 0 because the search settles on the
    // first file found and does not fall back to the good "lxx".
    EXPECT_EQ(scene.LoadCharacterAll("all"), 0u);
}
} // namespace
