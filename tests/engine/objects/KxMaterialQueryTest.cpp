/*
 * Checks the lookups that go from a registered material's index to its current texture and on to
 * that texture's layers. The fixture wires up the material and registers it before each test, and
 * the tests then change the material directly and query it through the index. Wrong indices,
 * layers or current textures are expected to give 0 or null.
 */
#include "engine/objects/KxMaterialQuery.h"

#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"

#include <gtest/gtest.h>

namespace
{
// One material with two textures: texture 0 has one layer, texture 1 two layers (the second slot empty
// in texture 0's spare layer).
struct KxMaterialQueryTest : ::testing::Test
{
    KxMaterialQueryTest()
    {
        layers[0].m_iTextureID = 11;
        layers[0].m_iKind = 1;
        layers[1].m_iTextureID = 21;
        layers[1].m_iKind = 1;
        layers[2].m_iTextureID = 22;
        layers[2].m_iKind = 2;
        textures[0].m_iLayerCount = 2;
        // The count says 2 while one slot is filled, which makes a null layer within the valid
        // range testable.
        textures[0].m_apLayer[0] = &layers[0]; // slot 1 stays empty
        textures[1].m_iLayerCount = 2;
        textures[1].m_apLayer[0] = &layers[1];
        textures[1].m_apLayer[1] = &layers[2];
        table[0] = &textures[0];
        table[1] = &textures[1];
        material.m_iTextureCount = 2;
        material.m_ppTexture = table;
        material.m_iCurrentTexture = 1;
        material.m_iDeviceMaterialID = 0x05000007;
        // Comes after the wiring, and the returned index is the handle for the queries below.
        iIndex = KxRegisterMaterial(&material);
    }
    // The table must not keep a pointer to a material that is destroyed together with the fixture.
    ~KxMaterialQueryTest() override { KxUnregisterMaterial(&material); }

    iL3DTextureLayer layers[3];
    iL3DMaterialTexture textures[2];
    iL3DMaterialTexture* table[2] = {};
    iL3DMaterial material;
    int iIndex = -1;
};
} // namespace

TEST_F(KxMaterialQueryTest, LayersOfTheCurrentTexture)
{
    EXPECT_EQ(2, KxGetMaterialLayerCount(iIndex));
    EXPECT_EQ(21, KxGetMaterialLayerTexture(iIndex));
    EXPECT_EQ(22, KxGetMaterialLayerTexture(iIndex, 1));
    EXPECT_EQ(2, KxGetMaterialLayerBlend(iIndex, 1));
    EXPECT_EQ(0x05000007, KxGetMaterialDeviceID(iIndex));

    struct Case
    {
        int iCurrent;
        int iLayer;
        int iTexture;
        const char* pWhat;
    };
    const Case cases[] = {
        {1, 3, 0, "layer past the count"},
        {1, 2, 0, "layer at the count"},
        {1, -1, 0, "negative layer"},
        {0, 1, 0, "empty layer slot"},
        {0, 0, 11, "first texture"},
        {-1, 0, 0, "no current texture"},
        {2, 0, 0, "current past the texture count"},
    };
    for (const Case& c : cases)
    {
        material.m_iCurrentTexture = c.iCurrent;
        EXPECT_EQ(c.iTexture, KxGetMaterialLayerTexture(iIndex, c.iLayer)) << c.pWhat;
        // The one row that finds a texture uses layers[0], whose kind is 1; failed lookups give 0.
        EXPECT_EQ(c.iTexture ? 1 : 0, KxGetMaterialLayerBlend(iIndex, c.iLayer)) << c.pWhat;
    }
    material.m_iCurrentTexture = -1;
    EXPECT_EQ(0, KxGetMaterialLayerCount(iIndex));
}

TEST_F(KxMaterialQueryTest, ReferencesAndUnknownIndices)
{
    EXPECT_EQ(&material, KxAddMaterialReference(iIndex, 1));
    EXPECT_EQ(&material, KxAddMaterialReference(iIndex, 2));
    // The second argument is added to the count: 1 + 2 = 3.
    EXPECT_EQ(3, material.m_iRefCount);
    for (int iBad : {-1, iIndex + 1, 5000})
    {
        EXPECT_EQ(nullptr, KxAddMaterialReference(iBad, 1)) << iBad;
        EXPECT_EQ(0, KxGetMaterialDeviceID(iBad)) << iBad;
        EXPECT_EQ(0, KxGetMaterialLayerCount(iBad)) << iBad;
        EXPECT_EQ(0, KxGetMaterialLayerTexture(iBad, 0)) << iBad;
        EXPECT_EQ(0, KxGetMaterialLayerBlend(iBad, 0)) << iBad;
    }
    // The failed calls must leave the existing material's count alone.
    EXPECT_EQ(3, material.m_iRefCount);
}
