/*
 * Checks when a creature takes its material colour from the shadow image of the space it stands
 * in. The fixture writes a small bitmap into a temporary folder and adds it to a space, and a fake
 * engine object records the material calls. The tests then change the shade flag, visibility,
 * parent or position and count the calls. The count matters as much as the colour, because an
 * unchanged colour must not be sent again.
 */
#include "WLib/MSnCreature.h"

#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"
#include "support/G3DNodeFixtures.h"
#include "support/ImageFixtures.h"
#include "support/PlacedNodeFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
// Keeps the ambient and diffuse colours of every material call.
class ShadeProbe : public qmtest::FakeG3DCreature
{
  public:
    // A fatal assertion leaves this function at once, so a null colour array is reported without
    // being read. The six stored floats are red, green and blue of the ambient colour, then the
    // same of the diffuse one.
    void ISetMaterialBasicData(const float* pAmbient, const float* pDiffuse, const float* pSpecular,
                               const float* p4, const float* p5, int iIndex) override
    {
        ASSERT_NE(pAmbient, nullptr);
        ASSERT_NE(pDiffuse, nullptr);
        EXPECT_EQ(pSpecular, nullptr);
        EXPECT_EQ(p4, nullptr);
        EXPECT_EQ(p5, nullptr);
        EXPECT_EQ(iIndex, -1);
        calls.push_back({pAmbient[0], pAmbient[1], pAmbient[2], pDiffuse[0], pDiffuse[1], pDiffuse[2]});
    }
    std::vector<std::array<float, 6>> calls;
};

class MSnCreatureShadeTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        G3DSceneFixture::SetUp();
        m_pUniverse = std::make_unique<MSnUniverse>(0);
        // A 10 x 2 image over x 0..100, y 0..20: blue 0..9 by column, green 40, red 100 and 200 by row.
        std::vector<uint8_t> pixels;
        // Twenty pixels of three bytes each, in the order blue, green, red. A column is 10 units
        // wide, so a point at x 55 falls into column 5 and its blue is 5.
        for (int iRed : {100, 200})
            for (int c = 0; c < 10; ++c)
                pixels.insert(pixels.end(), {static_cast<uint8_t>(c), 40, static_cast<uint8_t>(iRed)});
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before AddShadowImage below needs it.
        std::ofstream(m_Current / "shade.bmp", std::ios::binary)
            << qmtest::BmpFile(10, 2, 24, {}, pixels, 0, true);
        m_Shaded = std::make_unique<MSnSpace>(0);
        ASSERT_EQ(m_Shaded->ShadowMap().AddShadowImage(0, 100, 0, 20, -5, 5, "shade.bmp", 10, 2, 0), 0);
    }
    void TearDown() override
    {
        // The space goes before its universe, and both go before the base fixture is torn down.
        m_Shaded.reset();
        m_pUniverse.reset();
        G3DSceneFixture::TearDown();
    }

    // The engine finds images by name in its folders, the current one among them.
    TempFolder m_Current{true};
    std::unique_ptr<MSnUniverse> m_pUniverse;
    std::unique_ptr<MSnSpace> m_Shaded;
};
} // namespace

TEST_F(MSnCreatureShadeTest, TheShadowMapColoursTheMaterialOnlyWhenTheColourChanges)
{
    ShadeProbe object;
    const float afPos[3] = {55.0f, 5.0f, 0.0f};
    MSnCreature creature(&object, m_Shaded.get(), afPos, nullptr, nullptr, FALSE);
    creature.EnableShadeByShadowMap(true);
    // Hiding first makes the next Show(TRUE) a real change from hidden to shown, and that change
    // applies the shade.
    creature.Show(FALSE);
    EXPECT_TRUE(object.calls.empty());
    creature.Show(TRUE);
    G2DColor expected;
    ASSERT_EQ(m_Shaded->ShadowMap().GetShadow(55.0f, 5.0f, 0.0f, expected), 1);
    ASSERT_EQ(object.calls.size(), 1u);
    // Red is compared with what GetShadow returns, while green 40 and blue 5 come straight from
    // the image; a byte becomes a material value by division by 255.
    EXPECT_FLOAT_EQ(object.calls[0][0], expected.m_btRed / 255.0f);
    EXPECT_FLOAT_EQ(object.calls[0][1], 40 / 255.0f);
    EXPECT_FLOAT_EQ(object.calls[0][2], 5 / 255.0f);
    EXPECT_EQ(object.calls[0][3], object.calls[0][0]);
    creature.OnMovedOK();
    EXPECT_EQ(object.calls.size(), 1u) << "the same colour again";

    // Outside any space: white once, then nothing more.
    creature.ParentNode(nullptr);
    creature.OnMovedOK();
    ASSERT_EQ(object.calls.size(), 2u);
    for (float f : object.calls[1])
        EXPECT_EQ(f, 1.0f);
    creature.OnMovedOK();
    creature.Show(FALSE);
    creature.Show(TRUE);
    EXPECT_EQ(object.calls.size(), 2u);
    EXPECT_EQ(creature.LastShade().m_btAlpha, 0);
}

TEST_F(MSnCreatureShadeTest, NoShadeWithoutTheFlagOrWhileHiddenOrInASpaceWithoutImages)
{
    ShadeProbe object;
    const float afPos[3] = {55.0f, 5.0f, 0.0f};
    MSnCreature creature(&object, m_Shaded.get(), afPos, nullptr, nullptr, FALSE);
    creature.Show(TRUE);
    creature.OnMovedOK();
    EXPECT_TRUE(object.calls.empty());
    creature.EnableShadeByShadowMap(true);
    // The flag is on from here, so being hidden is what holds the shade back.
    creature.Show(FALSE);
    creature.OnMovedOK();
    EXPECT_TRUE(object.calls.empty());

    MSnSpace plain(0);
    ShadeProbe other;
    MSnCreature outside(&other, &plain, afPos, nullptr, nullptr, FALSE);
    outside.EnableShadeByShadowMap(true);
    outside.Show(TRUE);
    outside.OnMovedOK();
    EXPECT_TRUE(other.calls.empty()) << "a creature that was never shaded is white already";
}

TEST_F(MSnCreatureShadeTest, AShadedCreatureLeavingForAnyUnshadedPlaceTurnsWhiteOnce)
{
    MSnSpace plain(0);
    for (MSnSpace* pTarget : {static_cast<MSnSpace*>(nullptr), &plain})
    {
        ShadeProbe object;
        const float afPos[3] = {55.0f, 5.0f, 0.0f};
        MSnCreature creature(&object, m_Shaded.get(), afPos, nullptr, nullptr, FALSE);
        creature.EnableShadeByShadowMap(true);
        creature.Show(FALSE);
        creature.Show(TRUE);
        ASSERT_EQ(object.calls.size(), 1u);
        creature.ParentNode(pTarget);
        // Three moves give one white call: the first whitens the material and the other two find
        // it white already.
        for (int i = 0; i < 3; ++i)
            creature.OnMovedOK();
        ASSERT_EQ(object.calls.size(), 2u) << (pTarget ? "space without images" : "no space");
        for (float f : object.calls[1])
            EXPECT_EQ(f, 1.0f);
        // Back under the image the colour comes again.
        creature.ParentNode(m_Shaded.get());
        creature.OnMovedOK();
        EXPECT_EQ(object.calls.size(), 3u);
    }
}
