/*
 * Exercises image objects in three ways: pages created blank, pages loaded from files found in the
 * world's folders, and ids given out by the image registry. The fixture puts the paths of two
 * temporary folders into the world, and an image reaches them through its world pointer, which has
 * to be set before a load.
 */
#include "engine/objects/iL2DImage.h"

#include "support/ImageFixtures.h"
#include "support/SpriteFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
class iL2DImageTest : public SpriteFixture
{
  protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        m_World.m_sExtra = m_Extra.Path();
        m_World.m_sImage = m_Image.Path();
    }
    static std::string Bmp(int w, int h)
    {
        return qmtest::BmpFile(w, h, 24, {}, std::vector<uint8_t>(static_cast<size_t>(w * h * 3), 7), 0, true);
    }
    TempFolder m_Extra, m_Image;
};

TEST_F(iL2DImageTest, BlankPagesAndPageRange)
{
    iL2DImage image;
    image.m_pWorld = &m_World;
    image.CreateBlank(8, 4, 2, 0);
    EXPECT_EQ(image.m_iPages, 2);
    EXPECT_NE(image.GetPageTexture(0), 0u);
    EXPECT_NE(image.GetPageTexture(1), 0u);
    // Two pages make 0 and 1 the valid indexes; -1 and 2 lie just outside and give texture 0.
    EXPECT_EQ(image.GetPageTexture(-1), 0u);
    EXPECT_EQ(image.GetPageTexture(2), 0u);
}

TEST_F(iL2DImageTest, LoadsTheFoundFileButRefusesJpeg)
{
    m_Image.Write("back.bmp", Bmp(6, 3));
    m_Extra.Write("pic.jpg", std::string(qmtest::SmallJpeg().begin(), qmtest::SmallJpeg().end()));
    iL2DImage image;
    image.m_pWorld = &m_World;
    // The name has no extension: the search finds back.bmp, and the size comes from the file
    // itself.
    EXPECT_EQ(image.LoadFile("back", 0), 1);
    EXPECT_EQ(image.m_iWidth, 6);
    EXPECT_EQ(image.m_iHeight, 3);
    EXPECT_NE(image.GetPageTexture(0), 0u);
    iL2DImage jpeg;
    jpeg.m_pWorld = &m_World;
    EXPECT_EQ(jpeg.LoadFile("pic", 0), 0) << "the search accepts it, the load does not";
    EXPECT_EQ(jpeg.LoadFile("missing", 0), 0);
}

TEST_F(iL2DImageTest, IdsCarryType8)
{
    iL2DImage image;
    const IMAGEid uID = KxRegisterImage(&image);
    EXPECT_EQ(uID >> 24, 0x08u);
    EXPECT_EQ(KxFindImage(uID), &image);
    EXPECT_EQ(KxGetImageID(&image), uID);
    KxUnregisterImage(&image);
    EXPECT_EQ(KxGetImageID(&image), 0u);
}
} // namespace
