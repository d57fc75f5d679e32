/*
 * Drives the engine's free functions against a game world created on the fixture's device: node
 * and sprite counters, the buffer flip switch, material deletion, shader constants and adapter
 * text. Functions taking an id find their object first and do nothing when it is stale. Worlds and
 * the flip switch outlive a single test, so TearDown resets them.
 */
#include "engine/world/KxEngine.h"

#include "engine/device/Kx2KPresent.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class EngineTest : public DeviceFixture
{
  protected:
    void TearDown() override
    {
        // The world ends before the base class takes down the device that it uses. Tests that
        // create no world pass 0 here.
        KxEndGameWorld(m_uWorld);
        // The switch is global, so leaving it at 0 would break the test that expects it to start
        // at 1.
        Kx2KBufferFlip() = 1;
        DeviceFixture::TearDown();
    }
    uint32_t m_uWorld = 0;
};
} // namespace

TEST_F(EngineTest, NodeCountersAgree)
{
    m_uWorld = KxCreateGameWorld(nullptr, 0, 0, 320, 240, 16, 0, 0, 1);
    iL3DScene* pScene = KxFindScene(KxFindGameWorld(m_uWorld)->GetDefaultScene());
    pScene->CreateNode(0);
    int iCount = -1;
    KxGetNodeNumber(&iCount);
    EXPECT_EQ(KxGetNumberOfNodes(0), iCount);
    EXPECT_EQ(1, KxGetNumberOfNodes(1));
    EXPECT_EQ(0, KxGetNumberOfNodes(11));
    KxGetNodeNumber(nullptr);

    // The accessors return references to the live counters. The counts are read first and the
    // changes undone before the checks, so a failed check can't leave them shifted.
    ++KxLiveSpriteCount();
    KxLiveCharacterCount() += 2;
    int iSprites = -1, iCharacters = -1;
    KxGetSpriteNumber(&iSprites);
    KxGetCharacterNumber(&iCharacters);
    --KxLiveSpriteCount();
    KxLiveCharacterCount() -= 2;
    EXPECT_EQ(1, iSprites);
    EXPECT_EQ(2, iCharacters);
    KxGetSpriteNumber(nullptr);
    KxGetCharacterNumber(nullptr);
}

TEST_F(EngineTest, BufferFlipSwitchIsEngineWide)
{
    EXPECT_EQ(1, Kx2KBufferFlip());
    KxEnableBufferFlip(0);
    EXPECT_EQ(0, Kx2KBufferFlip());
}

TEST_F(EngineTest, DeleteMaterialGoesThroughItsOwnWorld)
{
    m_uWorld = KxCreateGameWorld(nullptr, 0, 0, 320, 240, 16, 0, 0, 1);
    iLSyGameWorld* pWorld = KxFindGameWorld(m_uWorld);
    int iMaterial =
        pWorld->CreateMaterial("m", 0, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0, nullptr, 0, 0);
    ASSERT_GE(iMaterial, 0);
    // With two references the first delete only lowers the count to 1; the second removes the
    // material.
    KxFindMaterial(iMaterial)->m_iRefCount = 2;
    KxDeleteMaterial(iMaterial);
    ASSERT_NE(nullptr, KxFindMaterial(iMaterial));
    KxDeleteMaterial(iMaterial);
    EXPECT_EQ(nullptr, KxFindMaterial(iMaterial));
    KxDeleteMaterial(iMaterial); // gone: nothing
    KxDeleteMaterial(-1);
}

TEST_F(EngineTest, ShaderConstantsReachTheWorldsDeviceOnly)
{
    m_uWorld = KxCreateGameWorld(nullptr, 0, 0, 320, 240, 16, 0, 0, 1);
    KxSetVertexShaderConstant(m_uWorld, 2, 1, 2, 3, 4);
    KxSetPixelShaderConstant(m_uWorld, 1, 5, 6, 7, 8);
    KxSetVertexShaderConstant(m_uWorld + 1, 3, 9, 9, 9, 9); // stale: nothing
    ASSERT_NE(nullptr, Device()->VertexConstant(2));
    // Constants keep their order: register 2 received 1, 2, 3, 4, so component 2 is 3.
    EXPECT_EQ(3.0f, Device()->VertexConstant(2)[2]);
    EXPECT_EQ(8.0f, Device()->PixelConstant(1)[3]);
    EXPECT_NE(9.0f, Device()->VertexConstant(3)[0]);
}

TEST_F(EngineTest, DeviceCensusAndAdapterText)
{
    m_uWorld = KxCreateGameWorld(nullptr, 0, 0, 320, 240, 16, 0, 0, 1);
    EXPECT_EQ(1, KxCheckDDKMemory(0)); // the default viewport's device viewport
    EXPECT_EQ(0, KxCheckDDKMemory(7));
    EXPECT_EQ(0, KxCheckDDKMemory(-1));
    char sz[64] = "x";
    KxGetAdapterDesc(sz, sizeof sz, 9);
    // An adapter index without an adapter empties the buffer instead of leaving the old "x".
    EXPECT_STREQ("", sz);
    KxGetAdapterDesc(sz, sizeof sz, 1);
    // The text is cut at 50 characters even though the buffer has room for 63.
    EXPECT_STREQ(Machine().adapters[0].identifier.sDescription.substr(0, 50).c_str(), sz);
}
