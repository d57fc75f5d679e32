/*
 * Drives game worlds on a recording device and checks them by id: a test makes a world, looks up
 * its objects with the KxFind functions, acts on them, and compares results, slot counts or the
 * logged device calls with expected values. The fixture remembers the worlds it made and ends them
 * after the test, so that shared tables and device slots do not carry over into the next one.
 * Tests that compare calls clear the log just before the step they examine, since setting up
 * worlds and viewports logs calls too. Sound and input hooks have to be installed before the
 * object they serve is created.
 */
#include "engine/world/iLSyGameWorld.h"

#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KSoundDevice.h"

#include "engine/device/Kx2KViewport.h"
#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL3DCamera.h"
#include "engine/objects/iL3DLight.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyInput.h"
#include "engine/world/iLSyViewport.h"
#include "support/DeviceFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class GameWorldTest : public DeviceFixture
{
  protected:
    // The order matters: worlds end while the sound hooks that made their devices are still
    // installed, then the default hooks return, and the base teardown runs last because ending a
    // world still releases its device.
    void TearDown() override
    {
        for (uint32_t uWorld : m_Worlds)
            KxEndGameWorld(uWorld);
        KxSetSoundDeviceHooks(KxDefaultSoundDeviceHooks());
        DeviceFixture::TearDown();
    }
    // Makes a world whose scenes get iGroups render groups. A failed creation returns 0 and is not
    // recorded, so TearDown has no dead entry to end.
    uint32_t NewWorld(int iGroups = 2, int iWidth = 800, int iHeight = 600)
    {
        uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, iWidth, iHeight, 16, 0, 0, iGroups);
        if (uWorld)
            m_Worlds.push_back(uWorld);
        return uWorld;
    }
    // The calls of the device since the log was last cleared, as "name args" without the serial.
    std::vector<std::string> CallsSinceClear() const
    {
        std::vector<std::string> out;
        for (const Pf::RecordedCall& c : System()->Calls())
        {
            std::string sArgs = c.sArgs;
            size_t uSpace = sArgs.find(' ');
            // A first word starting with '#' is the serial and is dropped: "#3 0 1" becomes "0 1",
            // and "#3" alone becomes empty. For a call without arguments, index 0 reads the
            // string's terminator, so the empty text passes through unchanged.
            sArgs = sArgs[0] == '#' ? (uSpace == std::string::npos ? "" : sArgs.substr(uSpace + 1)) : sArgs;
            out.push_back(c.sName + (sArgs.empty() ? "" : " " + sArgs));
        }
        return out;
    }

    // Ids that TearDown still has to end. A test that ends its worlds itself clears this list
    // afterwards.
    std::vector<uint32_t> m_Worlds;
};

// The sound hooks are lambdas without captures, so they report through these variables. The test
// that installs them sets both to 0 first, as they outlive a single test.
int s_iSoundCreated = 0;
int32_t s_iSoundDestroyed = 0;
} // namespace

TEST_F(GameWorldTest, CreatedWorldHasItsDefaultViewportScenesAndFolders)
{
    uint32_t uWorld = NewWorld(2);
    // The top byte of an id tells the type of object, here 0x01 for a world; the lower bytes tell
    // objects of one type apart.
    ASSERT_EQ(0x01u, uWorld >> 24);
    iLSyGameWorld* pWorld = KxFindGameWorld(uWorld);
    ASSERT_NE(nullptr, pWorld);
    EXPECT_EQ(1, pWorld->IsInitialized());
    EXPECT_NE(0u, pWorld->GetGraphicDevice());
    // The device layer's sound device, on its recording backend.
    EXPECT_EQ(0x01000000, pWorld->GetSoundDevice());
    EXPECT_NE(nullptr, Kx2KFindSoundDevice(pWorld->GetSoundDevice()));

    iLSyViewport* pViewport = KxFindViewport(pWorld->GetDefaultViewport());
    ASSERT_NE(nullptr, pViewport);
    int x = -1, y = -1, w = 0, h = 0;
    pViewport->GetPositionSize(&x, &y, &w, &h);
    // The default viewport covers the whole window, so its size is the width and height that
    // NewWorld passes by default.
    EXPECT_EQ((std::vector<int>{0, 0, 800, 600}), (std::vector<int>{x, y, w, h}));
    EXPECT_NE(nullptr, Kx2KFindViewport(pViewport->GetDeviceViewport()));

    iL3DScene* pScene = KxFindScene(pWorld->GetDefaultScene());
    ASSERT_NE(nullptr, pScene);
    EXPECT_EQ(pWorld, pScene->GetHost());
    // Groups are numbered from 0, so a world made with two groups has group 1 but no group 2.
    EXPECT_NE(nullptr, pScene->FindRenderGroup(1));
    EXPECT_EQ(nullptr, pScene->FindRenderGroup(2));
    iL2DScene* pScene2D = KxFindScene2D(pWorld->GetDefaultScene2D());
    ASSERT_NE(nullptr, pScene2D);
    EXPECT_EQ(pWorld, pScene2D->GetHost());

    for (int f = 0; f < KX_FOLDER_COUNT; ++f)
        EXPECT_STREQ(".", pWorld->GetFolder(static_cast<KxWorldFolder>(f))) << f;
    EXPECT_EQ(FONT_BIG5, pWorld->GetFontCharSet());

    float r = 0, g = 0, b = 0;
    pWorld->GetEnvironmentLighting(&r, &g, &b);
    EXPECT_EQ((std::vector<float>{0.3f, 0.3f, 0.3f}), (std::vector<float>{r, g, b}));
    // The lighting reaches the device as a packed colour: 0.3 * 255 = 76.5, cut down to 76, which
    // is 0x4C in each channel.
    EXPECT_EQ(0x4C4C4Cu, Device()->RenderStateValue(Pf::kRsAmbient));

    EXPECT_EQ(Device(), KxGetGraphicDevice(uWorld));
    EXPECT_EQ(Device()->GetAvailableTextureMem(), KxGetFreeVideoMemory(uWorld));
    // Lookups by an id that belongs to no world give null or 0 instead of failing.
    EXPECT_EQ(nullptr, KxGetGraphicDevice(uWorld + 1));
    EXPECT_EQ(0u, KxGetFreeVideoMemory(0x02000000u));
}

// CreateScene(0) falls back on the count the world was made with, while a positive argument both
// sizes the new scene and becomes the world's count, as the final 3 shows.
TEST_F(GameWorldTest, ScenesTakeTheStoredRenderGroupCountUnlessGivenOne)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld(2));
    ASSERT_NE(nullptr, pWorld);
    iL3DScene* pSecond = KxFindScene(pWorld->CreateScene(0));
    ASSERT_NE(nullptr, pSecond);
    EXPECT_NE(nullptr, pSecond->FindRenderGroup(1));
    EXPECT_EQ(nullptr, pSecond->FindRenderGroup(2));
    iL3DScene* pThird = KxFindScene(pWorld->CreateScene(3));
    ASSERT_NE(nullptr, pThird);
    EXPECT_NE(nullptr, pThird->FindRenderGroup(2));
    EXPECT_EQ(3, pWorld->GetRenderGroupCount());

    uint32_t uFirst = pWorld->GetDefaultScene();
    // Deleting the default scene must not leave its id behind as the default; the next scene in
    // the world, the second one made, takes its place.
    pWorld->DeleteScene(uFirst);
    EXPECT_EQ(nullptr, KxFindScene(uFirst));
    EXPECT_EQ(pSecond, KxFindScene(pWorld->GetDefaultScene()));
}

// A world that fails halfway has to give back what it had already taken. The tables and device
// slots are global, so anything left in them would show up here as a count above 0.
TEST_F(GameWorldTest, DeviceFailureLeavesNothingBehind)
{
    Machine().bCreateDeviceFails = true;
    EXPECT_EQ(0u, NewWorld());
    EXPECT_EQ(nullptr, KxFindGameWorld(0x01000000u));
    EXPECT_EQ(0, KxGetObjectTable(KX_OBJECT_VIEWPORT)->GetCapacity());
    EXPECT_EQ(0, KxGetObjectTable(KX_OBJECT_SCENE)->GetCapacity());
    EXPECT_EQ(0, Kx2KDevices().UsedSlots());

    // This world is built directly, without KxCreateGameWorld, so it has no device. Its creating
    // and presenting calls must return 0 rather than reach for one.
    iLSyGameWorld loose;
    EXPECT_EQ(0u, loose.CreateViewport(0, 0, 10, 10));
    EXPECT_EQ(0u, loose.CreateScene(1));
    EXPECT_EQ(0u, loose.CreateScene2D());
    EXPECT_EQ(0, loose.SwapBuffers());
    EXPECT_EQ(0, loose.Shutdown());
}

TEST_F(GameWorldTest, EndingAWorldReleasesEverythingItMadeAndAStaleIdDoesNothing)
{
    // The node count is global, so the test compares against the count at its start instead of
    // assuming 0.
    int iLive = KxGetNodeNumber();
    uint32_t uWorld = NewWorld();
    iLSyGameWorld* pWorld = KxFindGameWorld(uWorld);
    ASSERT_NE(nullptr, pWorld);
    uint32_t uViewport = pWorld->CreateViewport(10, 10, 100, 100);
    uint32_t uScene = pWorld->GetDefaultScene();
    // This node is never deleted by the test. It has to go with its scene when the world ends,
    // which brings the count back to iLive.
    KxFindScene(uScene)->CreateNode(0);
    EXPECT_EQ(iLive + 1, KxGetNodeNumber());

    KxEndGameWorld(uWorld);
    // The world is already ended, so its id is taken off the fixture's list before TearDown runs.
    m_Worlds.clear();
    EXPECT_EQ(nullptr, KxFindGameWorld(uWorld));
    EXPECT_EQ(nullptr, KxFindViewport(uViewport));
    EXPECT_EQ(nullptr, KxFindScene(uScene));
    EXPECT_EQ(iLive, KxGetNodeNumber());
    EXPECT_EQ(0, KxGetObjectTable(KX_OBJECT_VIEWPORT)->GetCapacity());
    EXPECT_EQ(0, KxGetObjectTable(KX_OBJECT_SCENE2D)->GetCapacity());
    EXPECT_EQ(0, Kx2KViewports().UsedSlots());
    EXPECT_EQ(0, Kx2KDevices().UsedSlots());
    KxEndGameWorld(uWorld); // stale: nothing
}

// Sprite pages need the image store: it opens with the first world and closes with the last.
TEST_F(GameWorldTest, TheSpriteImageStoreLastsFromTheFirstWorldToTheLast)
{
    // The store is shared by all worlds and counts them, so the test needs to begin with no world
    // open.
    ASSERT_EQ(0, Kx2KGetImageStoreWorldCount());
    uint32_t uFirst = NewWorld(1, 64, 48), uSecond = NewWorld(1, 64, 48);
    ASSERT_NE(0u, uFirst);
    ASSERT_NE(0u, uSecond);
    EXPECT_EQ(2, Kx2KGetImageStoreWorldCount());
    // The device id is copied out now because the world it comes from is gone by the time of the
    // last check.
    const uint32_t uDevice = KxFindGameWorld(uFirst)->GetGraphicDevice();
    const int iSlot = Kx2KCreateImage(uDevice, 16, 8);
    EXPECT_GE(iSlot, 0);

    KxEndGameWorld(uFirst);
    EXPECT_EQ(1, Kx2KGetImageStoreWorldCount());
    // The store must still work for the second world after the first has ended, so closing depends
    // on the count and not on which world opened it.
    EXPECT_GE(Kx2KCreateImage(KxFindGameWorld(uSecond)->GetGraphicDevice(), 16, 8), 0);
    KxEndGameWorld(uSecond);
    m_Worlds.clear();
    EXPECT_EQ(0, Kx2KGetImageStoreWorldCount());
    // The images were not deleted one by one; the used count drops to 0 because closing the store
    // releases them.
    EXPECT_EQ(0, Kx2KGetImageStoreUsedCount());
    EXPECT_EQ(-1, Kx2KCreateImage(uDevice, 16, 8));
}

// Seven worlds can exist together. The eighth creation returns 0, and an unchanged number of
// device slots shows that the refused world kept no device.
TEST_F(GameWorldTest, SevenWorldsAtOnceAndTheEighthIsRefusedWithoutLeaks)
{
    for (int i = 0; i < 7; ++i)
        ASSERT_NE(0u, NewWorld(1, 64, 48)) << i;
    int iDevices = Kx2KDevices().UsedSlots();
    EXPECT_EQ(0u, NewWorld(1, 64, 48));
    EXPECT_EQ(iDevices, Kx2KDevices().UsedSlots());
}

// HitViewport writes the ids of the viewports around a point and returns how many it wrote. A
// point on an edge is outside: the inner viewport spans 100 to 100 + 50 = 150, so x = 100 and x =
// 150 both miss it while 120 hits.
TEST_F(GameWorldTest, HitViewportCountsOnlyPointsStrictlyInside)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld());
    ASSERT_NE(nullptr, pWorld);
    uint32_t uInner = pWorld->CreateViewport(100, 100, 50, 50);
    struct Case
    {
        int x, y;
        std::vector<uint32_t> hits;
    } cases[] = {
        {120, 120, {pWorld->GetDefaultViewport(), uInner}},
        {100, 120, {pWorld->GetDefaultViewport()}}, // on the inner left edge
        {150, 120, {pWorld->GetDefaultViewport()}}, // on the inner right edge
        {0, 10, {}},                                // on the window's left edge
        {800, 10, {}},
    };
    for (const Case& c : cases)
    {
        uint32_t out[4] = {};
        int n = pWorld->HitViewport(out, 4, c.x, c.y);
        // Only the first n entries are compared, since the rest of the buffer is not written. The
        // order counts as well: the default viewport comes before the one made later.
        EXPECT_EQ(c.hits, std::vector<uint32_t>(out, out + n)) << c.x << "," << c.y;
    }
    uint32_t one[1] = {};
    // Two viewports lie under this point, but the result stops at the buffer's size of 1, so the
    // return value can be used directly as the number of valid entries.
    EXPECT_EQ(1, pWorld->HitViewport(one, 1, 120, 120));
    EXPECT_EQ(0, pWorld->HitViewport(nullptr, 4, 120, 120));
}

// Viewport ids are looked up globally, so a world has to check that a viewport is its own before
// deleting it. After the default one is deleted, the next viewport of the same world becomes the
// default.
TEST_F(GameWorldTest, DeletingTheDefaultViewportMakesTheNextOneDefault)
{
    iLSyGameWorld* pFirst = KxFindGameWorld(NewWorld());
    iLSyGameWorld* pSecond = KxFindGameWorld(NewWorld());
    ASSERT_TRUE(pFirst && pSecond);
    uint32_t uDefault = pFirst->GetDefaultViewport();
    uint32_t uNext = pFirst->CreateViewport(1, 1, 10, 10);
    pSecond->DeleteViewport(uDefault); // another world's viewport: nothing
    EXPECT_NE(nullptr, KxFindViewport(uDefault));
    pFirst->DeleteViewport(uDefault);
    EXPECT_EQ(nullptr, KxFindViewport(uDefault));
    EXPECT_EQ(uNext, pFirst->GetDefaultViewport());
}

TEST_F(GameWorldTest, FontCharSetAndFolderSetters)
{
    iLSyGameWorld world; // no device needed
    for (int iSet : {int(FONT_GB), int(FONT_END), 0, -1, int(FONT_JIS)})
        world.SetFontCharSet(iSet);
    EXPECT_EQ(FONT_JIS, world.GetFontCharSet());

    world.SetTexturePath(".\\data\\texture");
    world.SetCharacterPath(".\\data\\creature");
    world.SetExtraPath(nullptr);
    EXPECT_STREQ(".\\data\\texture", world.GetTexturePath());
    EXPECT_STREQ(".\\data\\creature", world.GetCharacterPath());
    EXPECT_STREQ(".", world.GetExtraPath());
    // Folder names have a fixed limit: of these 200 characters the first 127 are kept, and the
    // rest is cut off without an error.
    std::string sLong(200, 'a');
    world.SetModelPath(sLong.c_str());
    EXPECT_EQ(std::string(127, 'a'), world.GetModelPath());
    // Setting the other folders leaves this one at its default, so the folders are stored
    // separately.
    EXPECT_STREQ(".", world.GetImagePath());
}

TEST_F(GameWorldTest, SoundDeviceComesFromTheInstalledLayerAndGoesAtTheEnd)
{
    s_iSoundCreated = 0;
    s_iSoundDestroyed = 0;
    KxSoundDeviceHooks hooks;
    // The comma counts the call first and then returns a fixed id, so the test can recognise that
    // id in the world and again in pDestroy.
    hooks.pCreate = [](void*) -> int32_t { return ++s_iSoundCreated, 0x01000000; };
    hooks.pDestroy = [](int32_t iId) { s_iSoundDestroyed = iId; };
    // The hooks have to be in place before NewWorld, because the world creates its sound device
    // while it is being made.
    KxSetSoundDeviceHooks(hooks);
    uint32_t uWorld = NewWorld();
    ASSERT_NE(0u, uWorld);
    EXPECT_EQ(1, s_iSoundCreated);
    EXPECT_EQ(0x01000000, KxFindGameWorld(uWorld)->GetSoundDevice());
    KxEndGameWorld(uWorld);
    m_Worlds.clear();
    EXPECT_EQ(0x01000000, s_iSoundDestroyed);
}

// The device's count of presents tells whether a swap really got through: a world without a device
// leaves it as it was, and a created world raises it by one.
TEST_F(GameWorldTest, SwapBuffersPresentsOnlyAnInitialisedWorld)
{
    iLSyGameWorld loose;
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld());
    ASSERT_NE(nullptr, pWorld);
    int iBefore = Device()->PresentCount();
    EXPECT_EQ(0, loose.SwapBuffers());
    EXPECT_EQ(iBefore, Device()->PresentCount());
    pWorld->SwapBuffers();
    EXPECT_EQ(iBefore + 1, Device()->PresentCount());
}

TEST_F(GameWorldTest, NewViewportIsBlackWithEmptyBackdrops)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld());
    ASSERT_NE(nullptr, pWorld);
    iLSyViewport* pViewport = KxFindViewport(pWorld->CreateViewport(5, 6, 70, 80));
    ASSERT_NE(nullptr, pViewport);
    float rgb[3] = {1, 1, 1};
    pViewport->GetBackground(&rgb[0], &rgb[1], &rgb[2]);
    EXPECT_EQ((std::vector<float>{0, 0, 0}), std::vector<float>(rgb, rgb + 3));
    Kx2KViewport* pDevice = Kx2KFindViewport(pViewport->GetDeviceViewport());
    ASSERT_NE(nullptr, pDevice);
    EXPECT_EQ(0xFF000000u, pDevice->uClearColor);
    pViewport->SetBackground(1.0f, 0.5f, 0.25f);
    // Each channel is scaled by 255 and cut down, with full alpha in front: 1.0 gives FF, 0.5
    // gives 127.5 and so 7F, 0.25 gives 63.75 and so 3F.
    EXPECT_EQ(0xFFFF7F3Fu, pDevice->uClearColor);

    // Valid backdrop slots are 0 to 3. An index on either side of that range is ignored when
    // setting and reads back as 0.
    pViewport->SetBackdrop(4, 0x08000001u, 1, 2, 3);
    pViewport->SetBackdrop(-1, 0x08000001u, 1, 2, 3);
    EXPECT_EQ(0u, pViewport->GetBackdrop(4));
    pViewport->SetBackdrop(3, 0x08000002u, 7, 8, 2);
    EXPECT_EQ(0x08000002u, pViewport->GetBackdrop(3));
    EXPECT_EQ(2, pViewport->GetBackdropMode(3));
    int bx = 0, by = 0;
    pViewport->GetBackdropPosition(3, &bx, &by);
    EXPECT_EQ(7, bx);
    EXPECT_EQ(8, by);
    // The slots below 3 are still empty, so neither the refused indexes nor the valid call wrote
    // into a neighbour.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0u, pViewport->GetBackdrop(i));
    // A caller may pass null for values it does not want.
    pViewport->GetPositionSize(nullptr, nullptr, nullptr, nullptr);

    pViewport->SetPosition(10, 20);
    pViewport->SetSize(30, 40);
    int x = 0, y = 0, w = 0, h = 0;
    pViewport->GetPositionSize(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{10, 20, 30, 40}), (std::vector<int>{x, y, w, h}));
    // The device viewport holds edges instead of a size, so both setters have to keep them in
    // step: right is 10 + 30 = 40 and bottom is 20 + 40 = 60.
    EXPECT_EQ((std::vector<int>{10, 20, 40, 60}),
              (std::vector<int>{pDevice->iLeft, pDevice->iTop, pDevice->iRight, pDevice->iBottom}));
}

TEST_F(GameWorldTest, FrameWithAStaleCameraClearsAndRecordsNoCamera)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld());
    ASSERT_NE(nullptr, pWorld);
    iLSyViewport* pViewport = KxFindViewport(pWorld->GetDefaultViewport());
    iL3DScene* pScene = KxFindScene(pWorld->GetDefaultScene());
    ASSERT_TRUE(pViewport && pScene);
    uint32_t uCamera = pScene->CreateNode(0);
    pScene->DeleteNode(uCamera, 1); // the camera's id is now stale

    System()->ClearLog();
    pViewport->Render(uCamera, 1, 1);
    // The viewport is set and cleared even though the camera is gone, but no BeginScene follows,
    // so nothing is drawn.
    EXPECT_EQ((std::vector<std::string>{"SetViewport 0 0 800 600 0 1", "Clear 0 null 0x3 0xFF000000 1 0"}),
              CallsSinceClear());
    EXPECT_EQ(nullptr, pScene->GetCurrentCamera());

    // The viewport is current now: the next frame sets no viewport, and a live camera sets its
    // projection (a plain node looks through the identity) and makes a scene.
    System()->ClearLog();
    uint32_t uLive = pScene->CreateNode(0);
    // With both flags 0 there is no Clear in the expected calls, unlike the frame before.
    pViewport->Render(uLive, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"SetTransform 3 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1", "BeginScene",
                                        "EndScene"}),
              CallsSinceClear());
    EXPECT_EQ(KxFindNode(uLive), pScene->GetCurrentCamera());
    pScene->DeleteNode(uLive, 1);
    // The scene holds a pointer to its current camera. Deleting that node has to reset the
    // pointer, or the scene would go on referring to freed memory.
    EXPECT_EQ(nullptr, pScene->GetCurrentCamera());
}

TEST_F(GameWorldTest, Render2DWithAStaleSceneDrawsNothing)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld());
    ASSERT_NE(nullptr, pWorld);
    iLSyViewport* pViewport = KxFindViewport(pWorld->CreateViewport(10, 20, 100, 50));
    ASSERT_NE(nullptr, pViewport);
    pViewport->SetBackground(0.0f, 0.0f, 1.0f);
    System()->ClearLog();
    // The first id belongs to no scene and the second to a live scene of the wrong type. Both must
    // be turned away before the viewport is set or cleared, so the log stays empty.
    pViewport->Render2D(0x04000005u, 1);
    pViewport->Render2D(pWorld->GetDefaultScene(), 1); // a 3D scene's id
    EXPECT_TRUE(CallsSinceClear().empty());
    pViewport->Render2D(pWorld->GetDefaultScene2D(), 1);
    // The clear is limited to the viewport's rectangle, given as edges: 10 + 100 = 110 and 20 + 50
    // = 70. The colour 0xFF0000FF is the blue background set above with full alpha.
    EXPECT_EQ(
        (std::vector<std::string>{"SetViewport 10 20 100 50 0 1", "Clear 1 (10,20,110,70) 0x1 0xFF0000FF 1 0",
                                  "SetRenderState 28 0", "BeginScene", "EndScene"}),
        CallsSinceClear());
}

TEST_F(GameWorldTest, FrameGrabRefusesNamesThatLeaveTheFolder)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld(1, 64, 48));
    ASSERT_NE(nullptr, pWorld);
    LogCapture log;
    // A grab must stay in its folder, so a parent step, a rooted path and a drive letter are each
    // refused. Every refusal logs one message, which makes three.
    for (const char* pName : {"..\\grab.bmp", "/tmp/grab.bmp", "c:\\grab.bmp"})
        EXPECT_EQ(0, pWorld->SaveFrameBufferToFile(pName)) << pName;
    EXPECT_EQ(3u, log.Messages().size());
    EXPECT_EQ(0, pWorld->SaveFrameBufferToFile(nullptr));
}

TEST_F(GameWorldTest, CursorCallsReachTheDevice)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld(1, 64, 48));
    ASSERT_NE(nullptr, pWorld);
    System()->ClearLog();
    pWorld->ShowCursor(1);
    pWorld->UpdateCursorPosition(12, 34);
    std::vector<std::string> calls = CallsSinceClear();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("ShowCursor", calls[0].substr(0, 10));
    // The position call carries both coordinates unchanged, followed by a 1.
    EXPECT_NE(std::string::npos, calls[1].find("12 34 1")) << calls[1];
    iLSyGameWorld loose;
    loose.ShowCursor(1);
    // The count is still 2, so a world without a device passes no cursor call on.
    EXPECT_EQ(2u, CallsSinceClear().size());
}

// After a camera frame the nodes marked late stand behind the others, sorted by rising view depth.
// The camera is at z = 2, so A at -5 has depth -7, and B and C at -3 have depth -5. D has the
// lowest depth, -12, but is not late and keeps its place instead of being sorted.
TEST_F(GameWorldTest, ACameraFrameSortsTheLateNodesByViewDepth)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld(1));
    ASSERT_NE(nullptr, pWorld);
    iL3DScene* pScene = KxFindScene(pWorld->GetDefaultScene());
    iLSyViewport* pViewport = KxFindViewport(pWorld->GetDefaultViewport());
    ASSERT_TRUE(pScene && pViewport);
    // New nodes join the front of the list, so the late ones made first sit at the tail: D C B A.
    auto make = [&](float z, int iLate)
    {
        iL3DNode* p = KxFindNode(pScene->CreateNode(0));
        p->Translate(0, 0, z, 0);
        p->m_iLate = iLate;
        return p;
    };
    iL3DNode* a = make(-5, 1);
    iL3DNode* b = make(-3, 1);
    iL3DNode* c = make(-3, 1);
    iL3DNode* d = make(-10, 0);
    iL3DNode* pCamera = make(2, 0); // at the head, before D
    pViewport->Render(KxGetNodeID(pCamera), 0, 0);

    std::vector<iL3DNode*> order;
    for (iLSyListNode* e = pScene->GetNodeList(0)->GetHead(); e; e = e->GetNext())
        order.push_back(static_cast<iL3DNode*>(e->GetItem()));
    EXPECT_EQ((std::vector<iL3DNode*>{pCamera, d, a, c, b}), order); // C before B: equal depths keep order
    EXPECT_FLOAT_EQ(-7.0f, a->m_fViewDepth);
    EXPECT_FLOAT_EQ(-12.0f, d->m_fViewDepth);
    EXPECT_FLOAT_EQ(-7.0f, a->m_afWork[14]); // world-view translation: -5 seen from +2
}

// The device's viewport is set only when a different one was current. Both creating pSmall and
// drawing with it make pSmall current, so the next frame of pMain sets its rectangle again, while
// two frames of pMain in a row log nothing the second time.
TEST_F(GameWorldTest, ASceneFrameSetsItsViewportAgainAfterAnotherOneWasSet)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld(1));
    ASSERT_NE(nullptr, pWorld);
    iLSyViewport* pMain = KxFindViewport(pWorld->GetDefaultViewport());
    ASSERT_NE(nullptr, pMain);
    pMain->Render(0, 0, 0);
    iLSyViewport* pSmall = KxFindViewport(pWorld->CreateViewport(10, 10, 20, 20)); // sets its rectangle
    ASSERT_NE(nullptr, pSmall);
    System()->ClearLog();
    pMain->Render(0, 0, 0);
    EXPECT_EQ(std::vector<std::string>{"SetViewport 0 0 800 600 0 1"}, CallsSinceClear());

    pSmall->Render2D(pWorld->GetDefaultScene2D(), 0);
    System()->ClearLog();
    pMain->Render(0, 0, 0);
    EXPECT_EQ(std::vector<std::string>{"SetViewport 0 0 800 600 0 1"}, CallsSinceClear());
    System()->ClearLog();
    pMain->Render(0, 0, 0);
    EXPECT_TRUE(CallsSinceClear().empty());
}

namespace
{
int s_iDevicesMade = 0, s_iImesMade = 0, s_iDevicesDeleted = 0, s_iImesDeleted = 0;
bool s_bDevicesFail = false;
// Their contents do not matter. Their addresses serve as two distinct non-null handles for the
// hooks to return.
int s_aDevices[1], s_aIme[1];

// Builds hooks that count creations and deletions, and resets the counters and the failure switch.
// A test that wants failing devices therefore has to set s_bDevicesFail after this call.
KxInputHooks CountingInputHooks()
{
    s_iDevicesMade = s_iImesMade = s_iDevicesDeleted = s_iImesDeleted = 0;
    s_bDevicesFail = false;
    KxInputHooks h;
    h.pCreateDevices = [](void*, void*) -> void*
    { return ++s_iDevicesMade, s_bDevicesFail ? nullptr : s_aDevices; };
    h.pCreateIme = [](void*) -> void* { return ++s_iImesMade, s_aIme; };
    // Succeeds only for the handle that pCreateDevices returned, so passing on some other pointer
    // would make the input object fail.
    h.pCreateDirectInput = [](void* p) { return p == s_aDevices ? 1 : 0; };
    h.pDeleteDevices = [](void*) { ++s_iDevicesDeleted; };
    h.pDeleteIme = [](void*) { ++s_iImesDeleted; };
    return h;
}
} // namespace

TEST_F(GameWorldTest, TheWorldHasOneInputObjectAndDeletesOnlyItsOwn)
{
    KxSetInputHooks(CountingInputHooks());
    uint32_t uWorld = NewWorld(1);
    iLSyGameWorld* pWorld = KxFindGameWorld(uWorld);
    ASSERT_NE(nullptr, pWorld);
    uint32_t uInput = pWorld->CreateInput(nullptr);
    EXPECT_EQ(0x0bu, uInput >> 24);
    // A second call returns the existing object, and the device count of 1 confirms that nothing
    // new was made.
    EXPECT_EQ(uInput, pWorld->CreateInput(nullptr));
    EXPECT_EQ(1, s_iDevicesMade);
    // Neither the id of another type nor an id next to the right one may delete the world's input
    // object.
    pWorld->DeleteInput(pWorld->GetDefaultViewport());
    pWorld->DeleteInput(uInput + 1);
    EXPECT_NE(nullptr, KxFindInput(uInput));
    pWorld->DeleteInput(uInput);
    EXPECT_EQ(nullptr, KxFindInput(uInput));
    EXPECT_EQ(1, s_iDevicesDeleted);
    EXPECT_EQ(1, s_iImesDeleted);

    pWorld->CreateInput(nullptr); // the world's end deletes it
    // The world ends before the default hooks return, so its second input object is deleted
    // through the counting hooks and raises the total to 2.
    KxEndGameWorld(uWorld);
    m_Worlds.clear();
    EXPECT_EQ(2, s_iDevicesDeleted);
    EXPECT_EQ(0, KxGetObjectTable(KX_OBJECT_INPUT)->GetCapacity());
    KxSetInputHooks(KxDefaultInputHooks());
}

TEST_F(GameWorldTest, InputThatCannotBeMadeLeavesNothing)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld(1));
    ASSERT_NE(nullptr, pWorld);
    // The device layer's input object by default.
    const uint32_t uInput = pWorld->CreateInput(nullptr);
    EXPECT_EQ(0x0Bu, uInput >> 24);
    // The world keeps a single input object, so this one must go first; otherwise the next
    // CreateInput would return it and never try the failing hooks.
    pWorld->DeleteInput(uInput);
    KxSetInputHooks(CountingInputHooks());
    s_bDevicesFail = true;
    EXPECT_EQ(0u, pWorld->CreateInput(nullptr));
    // The IME is created even though the devices failed, so the failed object has to delete it
    // again.
    EXPECT_EQ(1, s_iImesMade);
    EXPECT_EQ(1, s_iImesDeleted);
    EXPECT_EQ(0, KxGetObjectTable(KX_OBJECT_INPUT)->GetCapacity());
    KxSetInputHooks(KxDefaultInputHooks());
}

// Nine lit lights compete for eight slots, so one is left out. The light turned off was made first
// and would take slot 0 if it counted; instead slot 0 goes to lights[0], recognisable by its
// parallel type.
TEST_F(GameWorldTest, ACameraFrameGivesTheFirstEightLitLightsTheDeviceSlots)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld(1));
    ASSERT_NE(nullptr, pWorld);
    iL3DScene* pScene = KxFindScene(pWorld->GetDefaultScene());
    iLSyViewport* pViewport = KxFindViewport(pWorld->GetDefaultViewport());
    ASSERT_TRUE(pScene && pViewport);
    auto* pOff = static_cast<iL3DLight*>(KxFindNode(pScene->CreateLight(0)));
    pOff->TurnLight(0); // takes no slot
    std::vector<iL3DLight*> lights;
    for (int i = 0; i < 9; ++i)
        lights.push_back(static_cast<iL3DLight*>(KxFindNode(pScene->CreateLight(0))));
    lights[0]->SetType(PARALLEL_LIGHT);
    auto* pCamera = static_cast<iL3DCamera*>(KxFindNode(pScene->CreateCamera(0)));
    System()->ClearLog();
    pCamera->Render(pViewport, 0, 0);
    EXPECT_EQ(pCamera, pScene->GetCurrentCamera());

    std::vector<std::string> sets, enables;
    for (const std::string& c : CallsSinceClear())
        if (c.rfind("SetLight ", 0) == 0)
            sets.push_back(c);
        else if (c.rfind("LightEnable ", 0) == 0)
            enables.push_back(c);
    ASSERT_EQ(8u, sets.size());
    EXPECT_NE(std::string::npos, sets[0].find("0 type 3")); // a parallel light is directional
    EXPECT_NE(std::string::npos, sets[7].find("7 type 1"));
    // Eight switched on during the frame, the same eight switched off after it.
    EXPECT_EQ(16u, enables.size());
    EXPECT_EQ("LightEnable 7 1", enables[7]);
    EXPECT_EQ("LightEnable 7 0", enables[15]);
}

TEST_F(GameWorldTest, ACameraDrawsNothingIntoAViewportWithoutADeviceViewport)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld(1));
    ASSERT_NE(nullptr, pWorld);
    iL3DScene* pScene = KxFindScene(pWorld->GetDefaultScene());
    auto* pCamera = static_cast<iL3DCamera*>(KxFindNode(pScene->CreateCamera(0)));
    // With no viewport the camera returns before it records itself, so the scene's current camera
    // stays null.
    pCamera->Render(nullptr, 1, 1);
    EXPECT_EQ(nullptr, pScene->GetCurrentCamera());
}

TEST_F(GameWorldTest, DrawingIntoASpriteRecordsOnlyALiveCameraAndNeedsALiveSprite)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(NewWorld());
    ASSERT_NE(nullptr, pWorld);
    iLSyViewport* pViewport = KxFindViewport(pWorld->GetDefaultViewport());
    iL3DScene* pScene = KxFindScene(pWorld->GetDefaultScene());
    iL2DScene* pScene2D = KxFindScene2D(pWorld->GetDefaultScene2D());
    ASSERT_TRUE(pViewport && pScene && pScene2D);
    const uint32_t uCamera = pScene->CreateCamera(0);
    const uint32_t uSprite = pScene2D->CreateSprite(0);
    const uint32_t uGoneSprite = pScene2D->CreateSprite(0);
    pScene2D->DeleteSprite(uGoneSprite);

    // A stale sprite (or another type's id): nothing drawn, no camera recorded.
    System()->ClearLog();
    pViewport->RenderToSurface(uGoneSprite, uCamera, 1, 1);
    // The camera is live, but its id is passed where a sprite is expected, so the type has to be
    // checked as well as the slot.
    pViewport->RenderToSurface(uCamera, uCamera, 1, 1);
    EXPECT_TRUE(CallsSinceClear().empty());
    EXPECT_EQ(nullptr, pScene->GetCurrentCamera());

    // A stale camera is recorded as nothing; a live one becomes the scene's current camera.
    const uint32_t uGoneCamera = pScene->CreateCamera(0);
    pScene->DeleteCamera(uGoneCamera);
    pViewport->RenderToSurface(uSprite, uGoneCamera, 1, 1);
    EXPECT_EQ(nullptr, pScene->GetCurrentCamera());
    pViewport->RenderToSurface(uSprite, uCamera, 1, 1);
    EXPECT_EQ(KxFindNode(uCamera), pScene->GetCurrentCamera());

    // Shadows and screen positions need a live node.
    const float point[3] = {0, 0, 10};
    // The -1 values are markers: if they are still there afterwards, the failed call wrote nothing
    // to its output.
    float out[3] = {-1, -1, -1};
    EXPECT_EQ(0, pViewport->RenderShadow(uGoneCamera, -1, nullptr, 0, 1));
    EXPECT_EQ(0, pViewport->GetScreenPosition(uGoneCamera, point, out, 0, 0));
    EXPECT_EQ((std::vector<float>{-1, -1, -1}), std::vector<float>(out, out + 3));
}
