/*
 * Tests a camera's lens arithmetic, view checks, shaking and active slots, and then its effect on
 * the screen and on what the listener hears. The first fixture needs only a universe; the second
 * runs in an engine scene, and its tests create their own universe. View points are written in the
 * view node's frame, where ahead is negative z, and turned into scene coordinates by FromView.
 * Sound positions are read back from the sound device, after the camera has passed its new place
 * on.
 */
#include "WLib/MSnCamera.h"

#include "KLib/3D/G3DDfAudioNode.h"
#include "KLib/Math/GMhMatrix.h"
#include "WLib/MSn3DAudio.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnUniverse.h"
#include "engine/device/Kx2KSoundDevice.h"
#include "engine/objects/iL3DAudio.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyAudio.h"
#include "engine/world/iLSyGameWorld.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/PlacedNodeFixtures.h"
#include "support/WaveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
class MSnCameraTest : public ::testing::Test
{
  protected:
    // As a fixture member the universe exists before a test's local cameras and outlives them.
    MSnUniverse m_Universe{0};
};

// A point given in the view node's frame, in scene coordinates.
GMhVector FromView(MSnCamera& camera, float fX, float fY, float fZ)
{
    // Create must have succeeded first, because without it there is no view node to take the
    // matrix from.
    const GMhVector local(fX, fY, fZ);
    GMhVector p;
    GMtV3MultiplyM12(p, local, camera.ViewNode()->GM());
    return p;
}
} // namespace

TEST_F(MSnCameraTest, TheDefaultLensGivesItsFieldOfViewAndASymmetricProjection)
{
    MSnCamera camera(0);
    camera.Create();
    // Half the aperture of 0.86 over the focal length, 50 mm / 25.4 = 1.9685 inches, gives
    // atan(0.2184), or 24.64 degrees for the full angle.
    EXPECT_NEAR(2.0 * std::atan2(0.43, 50.0 / 25.4) * 180.0 / 3.14159265358979, camera.ComputeCurrentFOV(),
                1e-4);
    EXPECT_NEAR(24.64f, camera.ComputeCurrentFOV(), 0.01f);
    float m[16];
    camera.CalculateProjectionMatrix(m);
    EXPECT_FLOAT_EQ(0.0f, m[8]);
    EXPECT_FLOAT_EQ(0.0f, m[9]);
    EXPECT_FLOAT_EQ(-1.0f, m[11]);
    // Far over near minus far, with the near plane at 10 and the far plane at 10000.
    EXPECT_FLOAT_EQ(10000.0f / (10.0f - 10000.0f), m[10]);
    EXPECT_FLOAT_EQ(1.0f, m[15]);
    // The near plane's half width is aperture * near / focus / 2.
    const float o = 0.86f * 10.0f / (50.0f / 25.4f) / 2.0f;
    // The half width o is 0.86 * 10 / 1.9685 / 2 = 2.184, so the expected scale is 20 / 4.369,
    // about 4.578.
    EXPECT_NEAR(2.0f * 10.0f / (2.0f * o), m[0], 1e-3f);
    // Its own field of view leaves the aperture as it is.
    camera.SetFOV(camera.ComputeCurrentFOV());
    // SetFOV works through the aperture, so feeding back the computed angle is a round trip that
    // must end at 0.86 again.
    EXPECT_NEAR(0.86f, camera.Aperture(), 1e-5f);
}

TEST_F(MSnCameraTest, AnOffCentreScreenRangeShiftsTheProjection)
{
    MSnCamera camera(0);
    camera.Create();
    // The values act as x, y, width and height. Horizontally the range runs from 0 to 1, giving a
    // shift of (1 + 0) / (1 - 0) = 1; vertically it runs from -1 to 1, which is centred and gives
    // 0.
    camera.ScreenRange(0.0f, -1.0f, 1.0f, 2.0f);
    float m[16];
    camera.CalculateProjectionMatrix(m);
    EXPECT_FLOAT_EQ(1.0f, m[8]);
    EXPECT_FLOAT_EQ(0.0f, m[9]);
}

TEST_F(MSnCameraTest, TheNearPlaneIsInViewAndBehindTheFarPlaneIsNot)
{
    MSnCamera camera(0);
    camera.Create();
    float x = 0, y = 0, d = 0;
    // A point exactly on the near plane still counts as in view, at depth 0. Depth passes 1 beyond
    // the far plane and is negative behind the camera.
    EXPECT_EQ(1, camera.IsVertexInViewRange(FromView(camera, 0.0f, 0.0f, -10.0f), &x, &y, &d));
    EXPECT_FLOAT_EQ(0.0f, d);
    EXPECT_EQ(0, camera.IsVertexInViewRange(FromView(camera, 0.0f, 0.0f, -10001.0f), &x, &y, &d));
    EXPECT_GT(d, 1.0f);
    // Behind the camera, and off to the side.
    EXPECT_EQ(0, camera.IsVertexInViewRange(FromView(camera, 0.0f, 0.0f, 50.0f), &x, &y, &d));
    EXPECT_LT(d, 0.0f);
    // At a depth of 100 the view is only about 21.8 wide to each side, so 500 is well outside.
    EXPECT_EQ(0, camera.IsVertexInViewRange(FromView(camera, 500.0f, 0.0f, -100.0f), &x, &y, &d));
    // The viewing axis is the camera's front.
    GMhVector p = FromView(camera, 0.0f, 0.0f, -100.0f);
    const float* pfFace = camera.Face();
    // The point is 100 long, so its product with the unit front vector reaches 100 only if the two
    // are parallel. The absolute value leaves the sign open.
    EXPECT_NEAR(100.0f, std::fabs(GVtDot(p, pfFace)), 1e-3f);
}

TEST_F(MSnCameraTest, ABoxWithAllCornersOnOneSideIsOutOfView)
{
    MSnCamera camera(0);
    camera.Create();
    float inside[8][3], behind[8][3];
    for (int i = 0; i < 8; ++i)
    {
        // The three low bits of i choose the signs, which gives all eight corners.
        const float fx = (i & 1) ? 1.0f : -1.0f, fy = (i & 2) ? 1.0f : -1.0f, fz = (i & 4) ? 1.0f : -1.0f;
        // Corners 2000 off the axis at a depth of about 100 are all outside, but on different
        // sides, so the box surrounds the view and must not be rejected.
        GMhVector a = FromView(camera, fx * 2000.0f, fy * 2000.0f, -100.0f + fz);
        GMhVector b = FromView(camera, fx, fy, 200.0f + fz);
        for (int k = 0; k < 3; ++k)
        {
            inside[i][k] = a[k];
            behind[i][k] = b[k];
        }
    }
    // No corner is in view, but the box straddles the view.
    EXPECT_TRUE(camera.IsGlobalOBBInViewRange(inside));
    EXPECT_FALSE(camera.IsGlobalOBBInViewRange(behind));
    // A bound is tested by its corners.
    MSnBoundCube front(1.0f, 1.0f, 1.0f, 0);
    // MoveTo takes scene coordinates, so the spot ahead of the camera is converted first.
    front.MoveTo(FromView(camera, 0.0f, 0.0f, -100.0f));
    EXPECT_TRUE(camera.IsBoundInViewRange(&front));
    front.MoveTo(FromView(camera, 0.0f, 0.0f, 300.0f));
    EXPECT_FALSE(camera.IsBoundInViewRange(&front));
}

TEST_F(MSnCameraTest, AShakeWalksTheTableWithAFallingAmplitude)
{
    MSnCamera camera(0);
    // Only cameras in an active slot are stepped, so without this the shake would stand still.
    camera.SetActive(0);
    camera.Shake(10, 1.0f);
    for (int i = 1; i <= 10; ++i)
    {
        MSnCamera::AnimationProcess(1, 0);
        EXPECT_EQ(i, camera.ShakeIndex());
        // Each of the ten steps takes off a tenth of the starting amplitude: after step 3 the
        // index is 3 and the amplitude 0.7.
        EXPECT_NEAR(1.0f - 0.1f * static_cast<float>(i), camera.ShakeAmplitude(), 1e-5f);
    }
    EXPECT_EQ(0, camera.ShakeCount());
    // The count has run out, so a further step leaves the index at 10.
    MSnCamera::AnimationProcess(1, 0);
    EXPECT_EQ(10, camera.ShakeIndex());
    // The next shake goes on from where the last one stopped.
    camera.Shake(5, 1.0f);
    MSnCamera::AnimationProcess(1, 0);
    EXPECT_EQ(11, camera.ShakeIndex());
}

TEST_F(MSnCameraTest, ACameraInTwoActiveSlotsStepsTwiceAndAnInactiveOneNotAtAll)
{
    MSnCamera active(0), idle(0);
    active.SetActive(0);
    // The camera now holds slots 0 and 2, and the dominator steps it once for each, so a single
    // call brings the index to 2.
    active.SetActive(2);
    active.Shake(10, 1.0f);
    idle.Shake(10, 1.0f);
    MSnDominator::AnimationProcess(1);
    EXPECT_EQ(2, active.ShakeIndex());
    EXPECT_EQ(0, idle.ShakeIndex());
}

TEST_F(MSnCameraTest, WhileShakingEveryRenderPreparationTranslatesTheObject)
{
    MSnCamera camera(0);
    camera.SetActive(0);
    qmtest::FakeG3DNode node;
    camera.Object(&node, false, false);
    camera.Shake(2, 1.0f);
    // The shake still has both steps left, so this preparation translates the object.
    MSnDominator::RenderPreProcess(0);
    MSnCamera::AnimationProcess(1, 0);
    MSnCamera::AnimationProcess(1, 0);
    // The two animation steps have used up the shake, so this one adds no translation and the
    // total stays at one.
    MSnDominator::RenderPreProcess(0);
    EXPECT_EQ(1u, node.translateCalls.size());
    EXPECT_EQ(2, node.translateCalls[0]);
}

TEST_F(MSnCameraTest, DestroyingACameraFreesItsActiveSlots)
{
    {
        MSnCamera camera(0);
        camera.SetActive(1);
        EXPECT_EQ(&camera, MSnCamera::ActiveCamera(1, 0));
    }
    // The slot must be empty again, or ActiveCamera would hand out a pointer to a destroyed
    // camera. Slot 3 was never filled and gives null as well.
    EXPECT_EQ(nullptr, MSnCamera::ActiveCamera(1, 0));
    EXPECT_EQ(nullptr, MSnCamera::ActiveCamera(0, 3));
}

TEST_F(MSnCameraTest, ABadAspectIsRefused)
{
    MSnCamera camera(0);
    // Capturing starts after construction, so the single message counted comes from Create.
    LogCapture log;
    camera.Create(0.0f);
    EXPECT_EQ(1u, log.Messages().size());
    EXPECT_FLOAT_EQ(0.0f, camera.AspectRatio());
    // The refusal leaves no view node behind, so view calculations cannot be used on this camera.
    EXPECT_EQ(nullptr, camera.ViewNode());
}

namespace
{
class MSnCameraScreenTest : public qmtest::G3DSceneFixture
{
  protected:
    // Where the sound device places the sound, in the listener's frame.
    Pf::Sound3DParameters Heard(MSn3DAudio& sound)
    {
        // Returned with its default values if the node, its sound or the device is missing, so a
        // caller cannot tell that from a real reading.
        Pf::Sound3DParameters params;
        auto* pNode = static_cast<iL3DAudio*>(KxFindNode(sound.AudioNodeID()));
        Kx2KSoundDevice* pDevice =
            Kx2KFindSoundDevice(static_cast<uint32_t>(KxFindGameWorld(m_uWorld)->GetSoundDevice()));
        if (pNode && pNode->GetSound() && pDevice)
            pDevice->slots[static_cast<size_t>(pNode->GetSound()->GetSlot())]->p3DBuffer->GetAllParameters(
                params);
        return params;
    }
};

float Length(const Pf::Sound3DParameters& p)
{
    return std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y + p.position.z * p.position.z);
}
} // namespace

TEST_F(MSnCameraScreenTest, APointInTheCameraPlaneHasNoScreenPositionAndOneInFrontProjects)
{
    MSnUniverse universe(0);
    MSnCamera camera(0);
    camera.Create();
    // The -7 marks the output as untouched: a failed projection must not write to it.
    int out[2] = {-7, -7};
    // The camera sits at the origin and looks along negative y, so this point has no depth to
    // divide by.
    const GMhVector side(5.0f, 0.0f, 0.0f);
    EXPECT_EQ(0, camera.ScenePositionToScreen(side, out));
    EXPECT_EQ(-7, out[0]);
    int x = 0, y = 0, w = 0, h = 0;
    G3DGetViewport(0, 0).GetRect(&x, &y, &w, &h);
    ASSERT_GT(w, 0);
    const GMhVector ahead(0.0f, -100.0f, 0.0f);
    EXPECT_EQ(1, camera.ScenePositionToScreen(ahead, out));
    // A point straight ahead lands in the middle of the viewport, and the viewport's own offset is
    // added.
    EXPECT_EQ(w / 2 + x, out[0]);
    EXPECT_EQ(h / 2 + y, out[1]);
    // The screen centre's ray points along the same axis.
    float v[3];
    EXPECT_EQ(1, camera.ScreenToSceneVector(w / 2, h / 2, v, TRUE));
    EXPECT_NEAR(-1.0f, v[1], 1e-5f);
}

TEST_F(MSnCameraScreenTest, TheBoardCoversTheViewportOnlyWhileTheCameraIsHidden)
{
    MSnUniverse universe(0);
    MSnCamera camera(0);
    camera.Create();
    ASSERT_NE(0u, camera.CameraNode());
    // Kept so that the later replacement can be told apart from this board, which exists from
    // Create on and is merely hidden.
    const NODEid idBoard = camera.CameraBoardNode();
    ASSERT_TRUE(Exists(idBoard));
    EXPECT_EQ(0, Visible(idBoard));
    // The board's visibility is the reverse of the camera's: hiding the camera shows the board,
    // and showing the camera hides it.
    camera.Show(FALSE);
    EXPECT_EQ(1, Visible(idBoard));
    EXPECT_FLOAT_EQ(1.0f, camera.CameraBoardOpacity());
    camera.Show(TRUE);
    EXPECT_EQ(0, Visible(idBoard));
    // A new board replaces the old one.
    const float fValues[3] = {1.0f, 1.0f, 1.0f};
    const BYTE key[3] = {0, 0, 0};
    camera.SetCameraBoard("", 1, fValues, 0, key);
    // The engine may hand the freed id out again.
    if (camera.CameraBoardNode() != idBoard)
        EXPECT_FALSE(Exists(idBoard));
    EXPECT_TRUE(Exists(camera.CameraBoardNode()));
    EXPECT_EQ(-1, camera.CameraMaterial());
}

TEST_F(MSnCameraScreenTest, MovingTheActiveCameraMovesTheListenerOfPlayingSoundsOnly)
{
    G3DDfAudioNode::ISet3DSoundVolume(1.0f);
    m_Temp.Write("bell.wav", qmtest::PcmWave(std::string(400, '\x22')));
    MSnUniverse universe(0);
    MSnCamera camera(0);
    camera.Create();
    camera.SetActive(0);
    // Looping keeps this sound playing throughout the test, however short the wave is.
    MSn3DAudio playing("bell", MSn3DAudio::MODE_LOOP, nullptr, nullptr, nullptr, nullptr, FALSE, TRUE, 0);
    MSn3DAudio stopped("bell", MSn3DAudio::MODE_STOP, nullptr, nullptr, nullptr, nullptr, FALSE, TRUE, 0);
    ASSERT_TRUE(playing.IsPlaying());
    ASSERT_FALSE(stopped.IsPlaying());
    // Taken before the camera moves; the stopped sound must still report these values afterwards,
    // because only playing sounds are updated.
    const Pf::Sound3DParameters before = Heard(stopped);

    // Both sounds sit at the origin: the listener's distance is the camera's.
    camera.MoveTo(100.0f, 0.0f, 0.0f);
    // Each move is followed by RPPTransform before the device is read, since that call carries the
    // camera's new place to the listener.
    camera.RPPTransform();
    const Pf::Sound3DParameters moved = Heard(playing);
    EXPECT_NEAR(100.0f, Length(moved), 1e-2f);
    EXPECT_FLOAT_EQ(before.position.x, Heard(stopped).position.x);
    EXPECT_FLOAT_EQ(before.position.y, Heard(stopped).position.y);
    EXPECT_FLOAT_EQ(before.position.z, Heard(stopped).position.z);

    // A quarter turn of the camera turns the sound's direction in its frame by as much.
    camera.Yaw(90.0f);
    camera.RPPTransform();
    const Pf::Sound3DParameters turned = Heard(playing);
    EXPECT_NEAR(100.0f, Length(turned), 1e-2f);
    // Both vectors are 100 long, so the product would be 10000 if nothing had turned; near 0 means
    // they are at right angles.
    const float fDot = moved.position.x * turned.position.x + moved.position.y * turned.position.y +
                       moved.position.z * turned.position.z;
    EXPECT_NEAR(0.0f, fDot, 1e-1f);

    // Without an active camera nothing is heard anew.
    universe.SetActiveCamera(nullptr, 0);
    camera.MoveTo(300.0f, 0.0f, 0.0f);
    camera.RPPTransform();
    EXPECT_NEAR(100.0f, Length(Heard(playing)), 1e-2f);
}
