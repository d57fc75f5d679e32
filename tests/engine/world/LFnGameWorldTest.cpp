/*
 * Calls the world handle LFnGameWorld and checks the outcome behind it. The fixture binds the
 * handle to a world by id before each test; most tests then create, load or set something through
 * the handle and look the object up by its id with functions such as KxFindScene or KxFindAudio,
 * where null means that it is gone. What reaches the platform is read from the fake machine and
 * its call log. The tests about ownership make a second world with NewWorld, because an object may
 * be deleted through the world that owns it and not through another.
 */
#include "engine/world/LFnGameWorld.h"

#include "engine/objects/iL3DBlendTree.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnScene.h"
#include "engine/world/LFnSprite.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "support/ContentFixtures.h"
#include "support/HandleFixtures.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class GameWorldHandleTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the handle is bound to the base fixture's
        // m_uWorld on the next line.
        HandleWorldFixture::SetUp();
        m_World.SetObjectID(m_uWorld);
    }
    int GroupCount(SCENEid uScene) const
    {
        // Walks the chain of groups from index 0 along m_pNext, so the result is the length of
        // that list. uScene must name a live scene, because the found pointer is used at once.
        int n = 0;
        for (iL3DRenderGroup* g = KxFindScene(uScene)->FindRenderGroup(0); g; g = g->m_pNext)
            ++n;
        return n;
    }

    LFnGameWorld m_World;
};
} // namespace

TEST_F(GameWorldHandleTest, FoldersAreSetAndReadThroughTheHandle)
{
    // Pairs of member function pointers let one loop run over the eight folders.
    struct Folder
    {
        void (LFnGameWorld::*set)(const char*);
        const char* (LFnGameWorld::*get)();
    };
    const Folder folders[] = {
        {&LFnGameWorld::SetTexturePath, &LFnGameWorld::GetTexturePath},
        {&LFnGameWorld::SetAudioPath, &LFnGameWorld::GetAudioPath},
        {&LFnGameWorld::SetModelPath, &LFnGameWorld::GetModelPath},
        {&LFnGameWorld::SetImagePath, &LFnGameWorld::GetImagePath},
        {&LFnGameWorld::SetCharacterPath, &LFnGameWorld::GetCharacterPath},
        {&LFnGameWorld::SetMediaPath, &LFnGameWorld::GetMediaPath},
        {&LFnGameWorld::SetShaderPath, &LFnGameWorld::GetShaderPath},
        {&LFnGameWorld::SetExtraPath, &LFnGameWorld::GetExtraPath},
    };
    // All eight folders are set before the first one is read. If two setters shared a buffer, the
    // later text would show up in the earlier getter: audio written over texture would read
    // Data\folder1 where Data\folder0 is expected.
    int i = 0;
    for (const Folder& f : folders)
        (m_World.*f.set)(("Data\\folder" + std::to_string(i++)).c_str());
    i = 0;
    for (const Folder& f : folders)
        EXPECT_EQ("Data\\folder" + std::to_string(i++), (m_World.*f.get)());
    // A text longer than the folder is cut at 127 characters.
    m_World.SetExtraPath(std::string(200, 'x').c_str());
    EXPECT_EQ(std::string(127, 'x'), m_World.GetExtraPath());
}

TEST_F(GameWorldHandleTest, ScenesTakeTheLastUsedGroupCount)
{
    // The explicit 4 must come first: a count of 0 and a call without an argument both fall back
    // to the last count used, so all three scenes end up with four groups.
    const SCENEid uFour = m_World.CreateScene(4);
    const SCENEid uAgain = m_World.CreateScene(0);
    const SCENEid uDefault = m_World.CreateScene();
    EXPECT_EQ(4, GroupCount(uFour));
    EXPECT_EQ(4, GroupCount(uAgain));
    EXPECT_EQ(4, GroupCount(uDefault));
    m_World.DeleteScene(uAgain);
    EXPECT_EQ(nullptr, KxFindScene(uAgain));
    // This test creates neither default scene; the world has both of its own accord, and an id of
    // 0 would mean that there is none.
    EXPECT_NE(0u, m_World.GetDefaultScene());
    EXPECT_NE(0u, m_World.GetDefaultScene2D());
    const SCENE2Did u2D = m_World.CreateScene2D();
    m_World.DeleteScene2D(u2D);
    EXPECT_EQ(nullptr, KxFindScene2D(u2D));
}

TEST_F(GameWorldHandleTest, HitViewportWritesEveryViewportThatStrictlyContainsThePoint)
{
    // The viewport starts at 100, 100 and is 50 on each side, so 120, 120 lies well inside it. The
    // 7 in the third slot is a marker: with two hits the call must leave that slot as it was.
    const VIEWPORTid uSmall = m_World.CreateViewport(100, 100, 50, 50);
    VIEWPORTid out[3] = {0, 0, 7};
    EXPECT_EQ(2, m_World.HitViewport(out, 120, 120));
    // The hits are listed with the default viewport ahead of the one created later.
    EXPECT_EQ(m_World.GetDefaultViewport(), out[0]);
    EXPECT_EQ(uSmall, out[1]);
    EXPECT_EQ(7u, out[2]);
    // On the small viewport's edge only the default one holds the point.
    EXPECT_EQ(1, m_World.HitViewport(out, 100, 120));
    m_World.DeleteViewport(uSmall);
    EXPECT_EQ(1, m_World.HitViewport(out, 120, 120));
}

TEST_F(GameWorldHandleTest, FontCharSetTakesOnlyTheThreeSets)
{
    iLSyGameWorld* p = KxFindGameWorld(m_uWorld);
    // A known valid set goes in first, so that an ignored value can be told from one that was
    // taken: after each bad call FONT_GB must still be there. The value is read from the world
    // object itself, not through the handle.
    m_World.SetFontCharSet(FONT_GB);
    for (int iIgnored : {0, 4, -1})
    {
        m_World.SetFontCharSet(iIgnored);
        EXPECT_EQ(FONT_GB, p->GetFontCharSet()) << iIgnored;
    }
    m_World.SetFontCharSet(FONT_JIS);
    EXPECT_EQ(FONT_JIS, p->GetFontCharSet());
}

TEST_F(GameWorldHandleTest, DeviceQueriesAndTheThreeArgumentLoadImage)
{
    EXPECT_EQ(0u, m_World.LoadImage("title.bmp", 1, 0));
    // The -1 marks show that a call with either pointer null writes nothing at all, not even the
    // value whose pointer was given.
    int iHeight = -1, iWidth = -1;
    m_World.GetMaxTextureSize(&iHeight, nullptr);
    m_World.GetMaxTextureSize(nullptr, &iWidth);
    EXPECT_EQ(-1, iHeight);
    EXPECT_EQ(-1, iWidth);
    // Height first, then width.
    Machine().adapters[0].hal.caps.uMaxTextureHeight = 1024;
    // The two limits differ so that swapped outputs would show. They are set before NewWorld, so
    // the world queried below is made on an adapter that already has them.
    Machine().adapters[0].hal.caps.uMaxTextureWidth = 512;
    LFnGameWorld narrow;
    narrow.SetObjectID(NewWorld());
    narrow.GetMaxTextureSize(&iHeight, &iWidth);
    EXPECT_EQ(1024, iHeight);
    EXPECT_EQ(512, iWidth);
    EXPECT_EQ(32, m_World.GetColorDepth()); // windowed on the X8R8G8B8 desktop
    EXPECT_EQ(nullptr, m_World.GetWindowHandle());
    // The fake adapter's modes from 800 x 600 up, each size once.
    const std::vector<std::pair<int, int>> modes = m_World.GetSystemDisplayMode();
    // This one must be fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(std::make_pair(800, 600), modes.front());
    EXPECT_EQ(1, m_World.UpdateCursorPosition(3, 4));
    // A name outside the current folder is refused before anything is written.
    EXPECT_EQ(0, m_World.SaveFrameBufferToFile("../frame.bmp"));
}

TEST_F(GameWorldHandleTest, MaterialsAudioAndInputComeFromTheWorld)
{
    // Material ids are signed and 0 is a valid one, so success is tested as not negative. Other
    // ids in these tests use 0 for failure.
    const MATERIALid iMaterial =
        m_World.CreateMaterial("stone", 0, nullptr, nullptr, nullptr, 1, nullptr, 0, 0, 0, 0);
    EXPECT_GE(iMaterial, 0);
    m_World.DeleteMaterial(iMaterial);
    EXPECT_EQ(nullptr, KxFindMaterial(iMaterial));
    const AUDIOid uAudio = m_World.CreateAudio();
    // The top byte of such an id holds the object's type: 0x0c for a sound here, 0x08 for an image
    // in the next test.
    EXPECT_EQ(0x0cu, uAudio >> 24);
    m_World.DeleteAudio(uAudio);
    EXPECT_EQ(nullptr, KxFindAudio(uAudio));
}

TEST_F(GameWorldHandleTest, ImagesAreMadeOrLoadedAndGoWithTheWorld)
{
    TempFolder dir;
    // Six by two pixels of three bytes, 36 bytes in all. The size differs from the blank image's
    // 16 x 8, so each handle must report its own.
    std::vector<uint8_t> px(6 * 2 * 3, 0x40);
    dir.Write("title.bmp", qmtest::BmpFile(6, 2, 24, {}, px, 0, true));
    m_World.SetImagePath(dir.Path().c_str());
    LFnImage blank, loaded;
    blank.SetObjectID(m_World.CreateImage(16, 8, 2, 0));
    // The name goes in without its extension; title.bmp is found in the image folder set above.
    loaded.SetObjectID(m_World.LoadImage("title", 0));
    EXPECT_EQ(0x08u, blank.GetObjectID() >> 24);
    int w = 0, h = 0;
    blank.QuerySize(&w, &h);
    EXPECT_EQ((std::vector<int>{16, 8}), (std::vector<int>{w, h}));
    loaded.QuerySize(&w, &h);
    EXPECT_EQ((std::vector<int>{6, 2}), (std::vector<int>{w, h}));
    EXPECT_EQ(0u, m_World.LoadImage("missing", 0));
    // The same picture that the two-argument form has just loaded gives 0 through the
    // three-argument form, so the 0 does not come from a missing file.
    EXPECT_EQ(0u, m_World.LoadImage("title", 1, 0));

    KxFindGameWorld(m_uWorld)->DeleteImage(blank.GetObjectID());
    EXPECT_EQ(nullptr, KxFindImage(blank.GetObjectID()));
    // Another world's image is not this world's to delete; its own end deletes it.
    LFnGameWorld second;
    second.SetObjectID(NewWorld());
    KxFindGameWorld(second.GetObjectID())->DeleteImage(loaded.GetObjectID());
    EXPECT_NE(nullptr, KxFindImage(loaded.GetObjectID()));
    // From here on the image is looked up by its id alone, as the world behind m_World has ended.
    KxEndGameWorld(m_uWorld);
    EXPECT_EQ(nullptr, KxFindImage(loaded.GetObjectID()));
}

TEST_F(GameWorldHandleTest, ACursorComesFromASpritesFirstPage)
{
    LFnScene2D scene2D;
    scene2D.SetObjectID(m_World.GetDefaultScene2D());
    LFnSprite empty, sprite;
    empty.SetObjectID(scene2D.CreateSprite(0));
    sprite.SetObjectID(scene2D.CreateSprite(0));
    // One sprite gets a 20 x 20 page and the other is left without, which is the difference
    // between the accepted call and the first refusal.
    sprite.Load("", 1, 20, 20, 0);
    // Three refusals: a sprite with no page, an id that names nothing made here, and the id of a
    // live object that is no sprite.
    EXPECT_EQ(0, m_World.SetCursorProperty(1, 1, empty.GetObjectID()));
    EXPECT_EQ(0, m_World.SetCursorProperty(1, 1, 0x0a00ffffu));
    EXPECT_EQ(0, m_World.SetCursorProperty(1, 1, m_World.GetDefaultScene2D()));
    // Clearing the log here means that a SetCursorProperties entry found below can come from the
    // successful call alone.
    System()->ClearLog();
    EXPECT_EQ(1, m_World.SetCursorProperty(3, 4, sprite.GetObjectID()));
    bool bCursorSet = false;
    for (const Pf::RecordedCall& c : System()->Calls())
        bCursorSet |= c.sName == "SetCursorProperties";
    EXPECT_TRUE(bCursorSet);
}

TEST_F(GameWorldHandleTest, ArchivesOpenPerKindAndAreNamedUntilClosed)
{
    TempFolder temp;
    qmtest::OmniArchiveWriter w;
    w.Add("a.kx3", "x");
    const std::string sPath = temp.Write("p.pak", w.Build());
    // A path shorter than 63 characters comes out of substr whole, so the check holds however long
    // the temporary folder's name is.
    const std::string sName = sPath.substr(0, 63); // the archive keeps 63 characters of its path

    ASSERT_EQ(1, m_World.LoadOmniFile(sPath.c_str(), OMNIFILE_MODEL));
    EXPECT_EQ(sName, m_World.QueryOmniFileName(OMNIFILE_MODEL));
    EXPECT_EQ(nullptr, m_World.QueryOmniFileName(OMNIFILE_TEXTURE));
    EXPECT_EQ(nullptr, m_World.QueryBatchOmniFileName(OMNIFILE_MODEL)); // the batch archives are apart
    EXPECT_EQ(0, m_World.LoadOmniFile(sPath.c_str(), 4));                // no such kind
    EXPECT_EQ(nullptr, m_World.QueryOmniFileName(4));
    m_World.CloseOmniFile(OMNIFILE_MODEL);
    EXPECT_EQ(nullptr, m_World.QueryOmniFileName(OMNIFILE_MODEL));

    // The same file is now opened as a batch archive, and the ordinary slot of that kind must stay
    // empty: the reverse of the check made for models above.
    ASSERT_EQ(1, m_World.LoadBatchOmniFile(sPath.c_str(), OMNIFILE_EXTRA));
    EXPECT_EQ(sName, m_World.QueryBatchOmniFileName(OMNIFILE_EXTRA));
    EXPECT_EQ(nullptr, m_World.QueryOmniFileName(OMNIFILE_EXTRA));
    m_World.CloseBatchOmniFile(OMNIFILE_EXTRA);
    EXPECT_EQ(nullptr, m_World.QueryBatchOmniFileName(OMNIFILE_EXTRA));
    EXPECT_EQ(0, m_World.LoadOmniFile((temp / "missing.pak").c_str(), OMNIFILE_IMAGE));
}

TEST_F(GameWorldHandleTest, ShadowMapsAndShadersAreMadeThroughTheWorld)
{
    const float afAmbient[3] = {0.5f, 0.25f, 0}, afEmissive[3] = {0, 0, 1};
    const int iFirst = m_World.CreateShadowMap(32, 32, afAmbient, afEmissive);
    EXPECT_GE(iFirst, 0);
    // Equal arguments still give a second map with its own id; maps are not shared.
    EXPECT_NE(iFirst, m_World.CreateShadowMap(32, 32, afAmbient, afEmissive));

    TempFolder temp;
    // The extension follows the kind of shader: "glow" is looked for as glow.vsh and "tint" as
    // tint.psh. That is why asking for a pixel shader named "glow" gives 0 further down.
    temp.Write("glow.vsh", "VertexType position\nShaderVersion VS 1.1\nShaderAssemblyBegin\ndcl_position v0\n"
                           "mov oPos, v0\nShaderAssemblyEnd\n");
    temp.Write("tint.psh", "ShaderVersion PS 1.4\nShaderAssemblyBegin\ntexld r0, t0\nShaderAssemblyEnd\n");
    m_World.SetShaderPath(temp.Path().c_str());
    const VERTEXSHADERid uVertex = m_World.CreateVertexShader("glow");
    const PIXELSHADERid uPixel = m_World.CreatePixelShader("tint");
    ASSERT_NE(nullptr, KxFindVertexShader(uVertex));
    ASSERT_NE(nullptr, KxFindPixelShader(uPixel));
    EXPECT_EQ(0u, m_World.CreatePixelShader("glow"));
    m_World.DeleteVertexShader(uPixel); // the wrong kind of id
    EXPECT_NE(nullptr, KxFindPixelShader(uPixel));
    m_World.DeletePixelShader(uPixel);
    m_World.DeleteVertexShader(uVertex);
    EXPECT_EQ(nullptr, KxFindPixelShader(uPixel));
    EXPECT_EQ(nullptr, KxFindVertexShader(uVertex));
}

TEST_F(GameWorldHandleTest, MotionObjectsAreDeletedOnlyByTheirOwnWorld)
{
    LFnGameWorld other;
    other.SetObjectID(NewWorld());
    const POSESETid uPoses = m_World.CreatePoseSet();
    const BLENDNODEid uBlend = m_World.CreateBlendNode();
    const BLENDTREESETid uTrees = m_World.CreateBlendTreeSet();
    ASSERT_NE(nullptr, KxFindPoseSet(uPoses));
    ASSERT_NE(nullptr, KxFindBlendNode(uBlend));
    ASSERT_NE(nullptr, KxFindBlendTreeSet(uTrees));
    EXPECT_EQ(m_World.GetObjectID(), KxGetGameWorldID(KxFindPoseSet(uPoses)->m_pOwner));

    // Five calls that must change nothing: three from a world that does not own the objects, then
    // two from the owner with the id of a live object of the wrong type.
    other.DeletePoseSet(uPoses);
    other.DeleteBlendNode(uBlend);
    other.DeleteBlendTreeSet(uTrees);
    m_World.DeletePoseSet(uBlend); // ids of another type
    m_World.DeleteBlendTreeSet(uPoses);
    EXPECT_NE(nullptr, KxFindPoseSet(uPoses));
    EXPECT_NE(nullptr, KxFindBlendNode(uBlend));
    EXPECT_NE(nullptr, KxFindBlendTreeSet(uTrees));

    // A delete drops one reference: a set two nodes hold outlives the first.
    KxFindPoseSet(uPoses)->m_iRefCount = 2;
    // The count goes from 2 to 1 here and the set stays; the second delete takes it to 0 and the
    // id no longer finds anything.
    m_World.DeletePoseSet(uPoses);
    EXPECT_NE(nullptr, KxFindPoseSet(uPoses));
    m_World.DeletePoseSet(uPoses);
    m_World.DeleteBlendNode(uBlend);
    m_World.DeleteBlendTreeSet(uTrees);
    EXPECT_EQ(nullptr, KxFindPoseSet(uPoses));
    EXPECT_EQ(nullptr, KxFindBlendNode(uBlend));
    EXPECT_EQ(nullptr, KxFindBlendTreeSet(uTrees));
}
