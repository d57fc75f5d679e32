/*
 * Checks motion tracks: how keys are laid out, sampled between whole times, shared between objects
 * and grown. Create fixes the format and stride, SetKey fills keys, and the Sample methods turn a
 * time into a rotation and translation. Share gives a second object the same counted storage but a
 * key count of its own, so writes show through both while growth does not. The last test drives
 * the same tracks through nodes.
 */
#include "engine/objects/iL3DMotionData.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DNode.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(iL3DMotionDataTest, CreateGivesTheStrideOfTheKind)
{
    // Stride is 4 floats for a quaternion key, 7 with translation, 12 for a matrix with or without
    // the POSITION and SPEED bits, and 3 for RZXY. An unknown kind stores format 0, while a zero
    // count keeps the format; both leave stride 0 and no storage.
    struct Case
    {
        uint32_t uFormat;
        int iCount;
        uint32_t uStoredFormat;
        int iStoredCount, iStride;
    } cases[] = {
        {QUATERNION, 10, QUATERNION, 10, 4},
        {QUATERNION | POSITION, 10, QUATERNION | POSITION, 10, 7},
        {MATRIX12, 3, MATRIX12, 3, 12},
        {MATRIX12 | POSITION | SPEED, 3, MATRIX12 | POSITION | SPEED, 3, 12},
        {RZXY, 4, RZXY, 4, 3},
        {5 | POSITION, 10, 0, 0, 0},
        {QUATERNION, 0, QUATERNION, 0, 0},
    };
    for (const Case& c : cases)
    {
        iL3DMotionData m;
        m.Create(c.uFormat, c.iCount, 1);
        EXPECT_EQ(m.GetFormat(), c.uStoredFormat) << c.uFormat;
        EXPECT_EQ(m.GetKeyCount(), c.iStoredCount) << c.uFormat;
        EXPECT_EQ(m.GetStride(), c.iStride) << c.uFormat;
        if (c.iStride)
        {
            ASSERT_NE(m.GetStorage(), nullptr);
            // New keys start as zeros, as do the elements of a vector built from a size alone.
            EXPECT_EQ(m.GetStorage()->m_Keys,
                      std::vector<float>(static_cast<std::size_t>(c.iCount * c.iStride)));
        }
        else
            EXPECT_EQ(m.GetStorage(), nullptr);
    }
}

TEST(iL3DMotionDataTest, KeysOutsideTheTrackAreNeitherWrittenNorRead)
{
    iL3DMotionData m;
    m.Create(QUATERNION, 2, 1);
    const float key[4] = {1, 2, 3, 4};
    m.SetKey(2, key);
    m.SetKey(-1, key);
    EXPECT_EQ(m.GetKey(2), nullptr);
    EXPECT_EQ(m.GetKey(-1), nullptr);
    m.SetKey(1, key);
    uint32_t uFormat = 0;
    int iStride = 0;
    const float* p = m.GetKey(1, &uFormat, &iStride);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(uFormat, static_cast<uint32_t>(QUATERNION));
    EXPECT_EQ(iStride, 4);
    EXPECT_FLOAT_EQ(p[3], 4.0f);
}

// Kind-1 track with translation: key k is the rotation by 90 k degrees about Z and translation (k, 0, 0).
struct iL3DMotionDataSampleTest : ::testing::Test
{
    iL3DMotionDataSampleTest()
    {
        m.Create(QUATERNION | POSITION, 4, 1);
        for (int k = 0; k < 4; ++k)
        {
            const float axis[3] = {0, 0, 1};
            float key[7];
            KxAxisAngleToQuaternion(90.0f * static_cast<float>(k), axis, key);
            key[4] = static_cast<float>(k);
            key[5] = key[6] = 0.0f;
            m.SetKey(k, key);
        }
    }
    iL3DMotionData m;
};

TEST_F(iL3DMotionDataSampleTest, NearlyWholeTimesUseOneKeyAndOthersBlendTwo)
{
    float q[4], t[3];
    // Close enough to 2 to take key 2 as it is, without blending in key 3.
    m.SampleQuaternion(q, t, 2.000001f);
    const float* k2 = m.GetKey(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(q[i], k2[i]);
    EXPECT_FLOAT_EQ(t[0], 2.0f);

    m.SampleQuaternion(q, t, 2.5f);
    float expected[4];
    KxSlerp(m.GetKey(2), m.GetKey(3), 0.5f, expected);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(q[i], expected[i], 1e-6f);
    EXPECT_FLOAT_EQ(t[0], 2.5f);

    float mat[12];
    m.SampleMatrix(1.5f, mat);
    // Float 9 is the x translation, halfway between 1 at key 1 and 2 at key 2.
    EXPECT_FLOAT_EQ(mat[9], 1.5f);
}

TEST_F(iL3DMotionDataSampleTest, SamplingAtTheLastKeyNeverReadsPastIt)
{
    float q[4], t[3];
    // Time 3.5 would blend key 3 with a key 4 that does not exist, so the result has to stay on
    // key 3, as it does for 400.
    m.SampleQuaternion(q, t, 3.5f);
    const float* k3 = m.GetKey(3);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(q[i], k3[i], 1e-6f);
    EXPECT_FLOAT_EQ(t[0], 3.0f);
    m.SampleQuaternion(q, t, 400.0f);
    EXPECT_FLOAT_EQ(t[0], 3.0f);
}

TEST(iL3DMotionDataTest, MatrixTrackWithoutTranslationBitKeepsTranslationOnlyAtExactKeys)
{
    iL3DMotionData m;
    m.Create(MATRIX12, 2, 1);
    float key[12];
    KxSetIdentity43(key);
    key[9] = 4.0f;
    m.SetKey(0, key);
    key[9] = 8.0f;
    m.SetKey(1, key);
    float out[12];
    m.SampleMatrix(0.0f, out);
    EXPECT_FLOAT_EQ(out[9], 4.0f);
    m.SampleMatrix(0.5f, out);
    EXPECT_FLOAT_EQ(out[9], 0.0f);
    EXPECT_NEAR(out[0], 1.0f, 1e-6f);
    // Filled with 9 so that the 0 expected below must have been written by the call.
    float q[4], t[3] = {9, 9, 9};
    m.SampleQuaternion(q, t, 0.0f);
    EXPECT_FLOAT_EQ(t[0], 0.0f);
    // q and -q are the same rotation, so the sign of the identity is left open.
    EXPECT_NEAR(std::fabs(q[0]), 1.0f, 1e-6f);
}

TEST(iL3DMotionDataTest, OtherKindsSampleAsNothing)
{
    iL3DMotionData m;
    m.Create(RYXZ, 2, 1);
    float q[4] = {1, 1, 1, 1}, mat[12] = {};
    // A RYXZ track gives a zero quaternion and an identity matrix; q and mat start with other
    // values, so both must be written. The null translation is accepted.
    m.SampleQuaternion(q, nullptr, 0.5f);
    EXPECT_EQ(std::vector<float>(q, q + 4), std::vector<float>(4, 0.0f));
    m.SampleMatrix(0.5f, mat);
    EXPECT_FLOAT_EQ(mat[0], 1.0f);
    EXPECT_FLOAT_EQ(mat[9], 0.0f);
}

TEST(iL3DMotionDataTest, SharedKeysStayReadableAfterTheFirstRelease)
{
    auto* pFirst = new iL3DMotionData;
    pFirst->Create(QUATERNION, 3, 1);
    const float key[4] = {1, 0, 0, 0};
    pFirst->SetKey(2, key);
    iL3DMotionData* pSecond = pFirst->Share();
    ASSERT_EQ(pSecond->GetStorage(), pFirst->GetStorage());
    EXPECT_EQ(pSecond->GetStorage()->m_iRefCount, 2);
    const float changed[4] = {0, 1, 0, 0};
    pSecond->SetKey(1, changed);
    EXPECT_FLOAT_EQ(pFirst->GetKey(1)[1], 1.0f);

    iL3DMotionData::Delete(pFirst);
    ASSERT_NE(pSecond->GetKey(2), nullptr);
    EXPECT_FLOAT_EQ(pSecond->GetKey(2)[0], 1.0f);
    EXPECT_EQ(pSecond->GetStorage()->m_iRefCount, 1);
    // Gives up the storage but not the object, which remains as an empty track until Delete.
    pSecond->Release();
    EXPECT_EQ(pSecond->GetStorage(), nullptr);
    EXPECT_EQ(pSecond->GetKeyCount(), 0);
    iL3DMotionData::Delete(pSecond);
}

TEST(iL3DMotionDataTest, GrowOnASharedTrackChangesOnlyItsOwnCount)
{
    iL3DMotionData a;
    a.Create(QUATERNION, 2, 1);
    iL3DMotionData* b = a.Share();
    // 2 + 3 = 5 keys of 4 floats make the shared storage 20 floats. Track a still counts 2 keys,
    // so key 2 stays out of its reach although the storage now holds it.
    EXPECT_EQ(b->Grow(3, 1), 5);
    EXPECT_EQ(a.GetKeyCount(), 2);
    EXPECT_EQ(b->GetStorage()->m_Keys.size(), 20u);
    EXPECT_EQ(a.GetKey(2), nullptr);
    EXPECT_NE(b->GetKey(4), nullptr);
    // The shorter sharer grows less; the longer one keeps its keys.
    EXPECT_EQ(a.Grow(1, 1), 3);
    EXPECT_EQ(b->GetStorage()->m_Keys.size(), 20u);
    EXPECT_NE(b->GetKey(4), nullptr);
    iL3DMotionData::Delete(b);
}

using iL3DNodeAnimationTest = qmtest::NodeScene;

TEST_F(iL3DNodeAnimationTest, NodesAllocateGrowAndShareTheirTrack)
{
    iL3DNode* n = NewNode();
    EXPECT_EQ(n->GetPivot(), nullptr);
    EXPECT_EQ(n->GetPoseSet(), 0u);
    n->AllocateMotion(QUATERNION, 2, 1);
    // The second call extends the existing track: its format is ignored and its 3 keys are added
    // to the first 2.
    n->AllocateMotion(MATRIX12, 3, 1);
    iL3DMotionData* pMotion = n->GetAnimation()->m_pMotionData;
    ASSERT_NE(pMotion, nullptr);
    EXPECT_EQ(pMotion->GetFormat(), static_cast<uint32_t>(QUATERNION));
    EXPECT_EQ(pMotion->GetKeyCount(), 5);
    const float key[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    n->ModifyMotionData(4, key);
    EXPECT_FLOAT_EQ(pMotion->GetKey(4)[0], 0.5f);
    const uint32_t uPoses = world.CreatePoseSet();
    n->SetPoseSet(uPoses);

    iL3DNode* other = NewNode();
    other->ShareAnimationFrom(n);
    EXPECT_EQ(other->GetAnimation()->m_pMotionData->GetStorage(), pMotion->GetStorage());
    EXPECT_EQ(other->GetPoseSet(), uPoses);
    // Deleting the source must leave the shared keys alive for the other node.
    scene.DeleteNode(KxGetNodeID(n), 1);
    EXPECT_FLOAT_EQ(other->GetAnimation()->m_pMotionData->GetKey(4)[0], 0.5f);

    // A source without a track leaves the node without one and with its own sets.
    iL3DNode* bare = NewNode();
    other->ShareAnimationFrom(bare);
    EXPECT_EQ(other->GetAnimation()->m_pMotionData, nullptr);
    EXPECT_EQ(other->GetPoseSet(), uPoses);
}
} // namespace
