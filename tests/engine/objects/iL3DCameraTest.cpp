/*
 * Checks that a camera's lens settings, projection matrix and six view planes stay in step. The
 * setters for field of view, focal length, film width, screen range and projection refresh what
 * depends on them, so the tests read results straight after a call. The camera looks down -z,
 * lengths in millimetres are turned into inches by 25.4, and a plane holds the points p with n * p
 * = d, its normal pointing into the view.
 */
#include "engine/objects/iL3DCamera.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/world/KxEngineTypes.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using qmtest::NodeScene;

struct iL3DCameraTest : NodeScene
{
    iL3DCameraTest() : NodeScene(2) {}
    iL3DCamera* NewCamera() { return Find<iL3DCamera>(scene.CreateCamera(0)); }
};

// Five decimals are enough, since the values worked out with it are compared within 1e-3 or wider.
const double kPi = 3.14159;

TEST_F(iL3DCameraTest, NewCameraHasTheLensDefaultsAndItsPerspectiveMatrix)
{
    iL3DCamera* c = NewCamera();
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(KX_NODE_CAMERA, c->m_iKind);
    EXPECT_EQ(NEG_Z_AXIS, c->m_iFrontAxis);
    EXPECT_EQ(Y_AXIS, c->m_iUpAxis);
    EXPECT_EQ(0, c->m_iVisible); // hidden list
    EXPECT_EQ(PERSPECTIVE, c->GetProjection());
    EXPECT_FLOAT_EQ(1.33f, c->GetAspect());
    EXPECT_FLOAT_EQ(50.0f, c->GetLof());
    EXPECT_FLOAT_EQ(0.86f, c->GetAperture());
    // The film is 0.86 inches wide and the lens 50 / 25.4 = 1.9685 inches long, so the angle is 2
    // * atan(0.43 / 1.9685) = 24.644 degrees.
    EXPECT_NEAR(24.644, c->GetFov(), 1e-3);
    EXPECT_FLOAT_EQ(2.0f, c->GetNear());
    EXPECT_FLOAT_EQ(1000.0f, c->GetFar());
    EXPECT_FLOAT_EQ(1.0f, c->GetScaleFactor());

    const float* m = c->GetProjectionMatrix();
    const double m0 = 1.0 / std::tan(12.322 * kPi / 180.0);
    EXPECT_NEAR(4.5779, m[0], 1e-3);
    EXPECT_NEAR(m0, m[0], 1e-3);
    // The field of view is the horizontal one; the vertical scale follows from it by the aspect.
    EXPECT_NEAR(m[0] * 1.33, m[5], 1e-3);
    // With these terms the near plane at z = -2 lands at depth 0 and the far plane at z = -1000 at
    // depth 1.
    EXPECT_FLOAT_EQ(1000.0f / (2.0f - 1000.0f), m[10]);
    EXPECT_FLOAT_EQ(-1.0f, m[11]);
    EXPECT_FLOAT_EQ(2000.0f / (2.0f - 1000.0f), m[14]);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15})
        EXPECT_EQ(0.0f, m[i]) << i;
}

TEST_F(iL3DCameraTest, FovAndLofFollowEachOther)
{
    iL3DCamera* c = NewCamera();
    c->SetFov(90.0f);
    // Half of 90 degrees has tangent 1, so the length equals half the film: 0.43 * 25.4 = 10.922.
    EXPECT_NEAR(10.922, c->GetLof(), 1e-3);
    c->SetLof(10.922f);
    EXPECT_NEAR(90.0, c->GetFov(), 1e-2);
    c->SetAperture(1.72f); // doubling the film widens the view
    EXPECT_NEAR(2.0 * std::atan(0.86 / (10.922 / 25.4)) * 180.0 / kPi, c->GetFov(), 1e-2);
}

TEST_F(iL3DCameraTest, PlanesOfTheDefaultLensAndAScreenRange)
{
    iL3DCamera* c = NewCamera();
    // Half the width and half the height of the view at the near distance 2.
    const float w = 0.86f * 2.0f / ((50.0f / 25.4f) * 2.0f), h = w / 1.33f;
    EXPECT_FLOAT_EQ(2.0f, c->GetPlane(iL3DCamera::kNear).d);
    EXPECT_FLOAT_EQ(-1.0f, c->GetPlane(iL3DCamera::kNear).n[2]);
    EXPECT_FLOAT_EQ(-1000.0f, c->GetPlane(iL3DCamera::kFar).d);
    EXPECT_FLOAT_EQ(1.0f, c->GetPlane(iL3DCamera::kFar).n[2]);
    const float fTopLength = std::sqrt(4.0f + h * h);
    // The top plane runs through the eye and the edge (y = h, z = -2), so its normal is (0, -2,
    // -h) scaled to length 1.
    EXPECT_NEAR(-2.0f / fTopLength, c->GetPlane(iL3DCamera::kTop).n[1], 1e-5);
    EXPECT_NEAR(-h / fTopLength, c->GetPlane(iL3DCamera::kTop).n[2], 1e-5);
    const float fSideLength = std::sqrt(4.0f + w * w);
    EXPECT_NEAR(2.0f / fSideLength, c->GetPlane(iL3DCamera::kLeft).n[0], 1e-5);
    EXPECT_NEAR(-w / fSideLength, c->GetPlane(iL3DCamera::kLeft).n[2], 1e-5);

    const iL3DPlane top = c->GetPlane(iL3DCamera::kTop), bottom = c->GetPlane(iL3DCamera::kBottom);
    // The window starts at the middle and is 1 wide, so the left plane now contains the view axis
    // and its normal is plain +x. The other three side planes keep their place.
    c->SetScreenRange(0.0f, -1.0f, 1.0f, 2.0f);                   // the right half
    EXPECT_NEAR(1.0f, c->GetPlane(iL3DCamera::kLeft).n[0], 1e-6); // left = 0
    EXPECT_NEAR(0.0f, c->GetPlane(iL3DCamera::kLeft).n[2], 1e-6);
    EXPECT_NEAR(-w / fSideLength, c->GetPlane(iL3DCamera::kRight).n[2], 1e-5);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_FLOAT_EQ(top.n[k], c->GetPlane(iL3DCamera::kTop).n[k]);
        EXPECT_FLOAT_EQ(bottom.n[k], c->GetPlane(iL3DCamera::kBottom).n[k]);
    }
    // The off-centre window shows in the matrix: left 0, right w.
    EXPECT_NEAR(2.0f * 2.0f / w, c->GetProjectionMatrix()[0], 1e-3);
    EXPECT_NEAR(1.0f, c->GetProjectionMatrix()[8], 1e-6);
}

TEST_F(iL3DCameraTest, OrthogonalMatrixLeavesThePlanesOfTheLens)
{
    iL3DCamera* c = NewCamera();
    const iL3DPlane left = c->GetPlane(iL3DCamera::kLeft);
    c->SetProjection(ORTHOGONAL);
    const float* m = c->GetProjectionMatrix();
    // The x scale is 2 divided by the scale factor, and y is that times the aspect, 2 * 1.33 =
    // 2.66. A factor of 4 gives 0.5 below.
    EXPECT_FLOAT_EQ(2.0f, m[0]);
    EXPECT_FLOAT_EQ(2.66f, m[5]);
    EXPECT_FLOAT_EQ(1.0f / (2.0f - 1000.0f), m[10]);
    EXPECT_FLOAT_EQ(2.0f / (2.0f - 1000.0f), m[14]);
    EXPECT_FLOAT_EQ(1.0f, m[15]);
    EXPECT_EQ(0.0f, m[11]);
    EXPECT_FLOAT_EQ(left.n[0], c->GetPlane(iL3DCamera::kLeft).n[0]);
    c->SetScaleFactor(4.0f);
    // The pointer taken earlier still shows the camera's own matrix, which is rebuilt in place.
    EXPECT_FLOAT_EQ(0.5f, m[0]);
    c->SetProjection(7); // anything but 1 is perspective
    EXPECT_FLOAT_EQ(-1.0f, m[11]);
}

TEST_F(iL3DCameraTest, ScreenRangeGetterWritesOnlyGivenOutputs)
{
    iL3DCamera* c = NewCamera();
    c->SetScreenRange(0.1f, 0.2f, 0.3f, 0.4f);
    float x = 9, h = 9;
    c->GetScreenRange(&x, nullptr, nullptr, &h);
    EXPECT_FLOAT_EQ(0.1f, x);
    EXPECT_FLOAT_EQ(0.4f, h);
}

TEST_F(iL3DCameraTest, PlaneEquationsInCameraAndWorldSpace)
{
    iL3DCamera* c = NewCamera();
    float local[6][4], global[6][4];
    // Both 0 and LOCAL ask for camera space.
    for (int iSpace : {0, int(LOCAL)})
    {
        c->GetPlaneEquation(local, iSpace);
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_FLOAT_EQ(c->GetPlane(i).n[0], local[i][0]);
            EXPECT_FLOAT_EQ(c->GetPlane(i).n[2], local[i][2]);
            EXPECT_FLOAT_EQ(c->GetPlane(i).d, local[i][3]);
        }
    }
    c->GetPlaneEquation(global, GLOBAL); // identity global matrix: the same planes
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(local[i][k], global[i][k], 1e-4) << i << " " << k;

    c->Translate(0.0f, 0.0f, 10.0f, 0);
    c->GetPlaneEquation(global, GLOBAL);
    // The near plane moved with the eye: z = 10 - 2, normal still (0, 0, -1).
    EXPECT_NEAR(-1.0f, global[iL3DCamera::kNear][2], 1e-5);
    // The plane is z = 8 with normal -z, so d is -8. The far plane lies at 10 - 1000 = -990 with
    // normal +z, so d is -990.
    EXPECT_NEAR(-8.0f, global[iL3DCamera::kNear][3], 1e-4);
    EXPECT_NEAR(-990.0f, global[iL3DCamera::kFar][3], 1e-3);
}

TEST_F(iL3DCameraTest, CloneCopiesTheSettingsButNotTheScaleIntoTheCamerasGroup)
{
    iL3DCamera* c = NewCamera();
    scene.SetCurrentRenderGroup(1);
    iL3DCamera* d = NewCamera();
    d->SetProjection(ORTHOGONAL);
    d->SetAspect(2.0f);
    d->SetLof(35.0f);
    d->SetAperture(1.0f);
    d->SetNear(1.0f);
    d->SetFar(50.0f);
    d->SetScreenRange(0.0f, 0.0f, 1.0f, 1.0f);
    d->SetScaleFactor(3.0f);
    d->Translate(1.0f, 2.0f, 3.0f, 0);
    // The current group is moved away from the source's group, so a clone landing in group 1 shows
    // that the group came from the source. Clone must also leave the current group as it found it.
    scene.SetCurrentRenderGroup(0);

    auto* e = Find<iL3DCamera>(d->Clone());
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(0, scene.GetCurrentRenderGroup());
    EXPECT_EQ(1, e->m_iRenderGroup);
    EXPECT_EQ(ORTHOGONAL, e->GetProjection());
    EXPECT_FLOAT_EQ(2.0f, e->GetAspect());
    EXPECT_FLOAT_EQ(35.0f, e->GetLof());
    EXPECT_FLOAT_EQ(1.0f, e->GetAperture());
    EXPECT_FLOAT_EQ(d->GetFov(), e->GetFov());
    EXPECT_FLOAT_EQ(50.0f, e->GetFar());
    // The source has 3; the clone keeps the default.
    EXPECT_FLOAT_EQ(1.0f, e->GetScaleFactor());
    float x = 0;
    e->GetScreenRange(&x, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(0.0f, x);
    EXPECT_FLOAT_EQ(3.0f, e->GetGlobalMatrix()[14]);
    EXPECT_NE(c, e);
}
} // namespace
