/*
 * Checks the image decoder with a JPEG fixture and with DDS files built in memory, and the PNG
 * encoder by taking its output apart byte by byte. Decoded pictures are four bytes per pixel in
 * the order blue, green, red, alpha, and the expected values rely on that order. Damaged or
 * oversized input has to make the decoder return false, while the encoder reports a refusal with
 * an empty result.
 */
#include "Platform/PfImageCodec.h"

#include "support/ImageFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace
{
std::vector<uint8_t> Bytes(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Drops the error text, since these tests only ask whether decoding worked.
bool Decode(const std::vector<uint8_t>& v, Pf::DecodedImage& image)
{
    std::string sError;
    return Pf::DecodeImageFile(v.data(), v.size(), image, sError);
}

TEST(ImageCodec, DecodesTheJpegFixture)
{
    Pf::DecodedImage image;
    ASSERT_TRUE(Decode(qmtest::SmallJpeg(), image));
    EXPECT_EQ(16u, image.uWidth);
    EXPECT_EQ(8u, image.uHeight);
    ASSERT_EQ(16u * 8u * 4u, image.bgra.size());
    // Row 3, columns 2 and 13, lie on either side of the middle of the 16 pixel wide picture. The
    // first starts at byte (3 * 16 + 2) * 4 = 200. JPEG is lossy, so the colours are checked
    // against limits and not exact values.
    const uint8_t* pLeft = &image.bgra[(3 * 16 + 2) * 4];
    const uint8_t* pRight = &image.bgra[(3 * 16 + 13) * 4];
    EXPECT_GT(pLeft[2], 230); // red
    EXPECT_LT(pLeft[0], 25);
    EXPECT_GT(pRight[0], 230); // blue
    EXPECT_LT(pRight[2], 25);
    // JPEG stores no alpha, so the decoder has to fill in opaque.
    EXPECT_EQ(255, pLeft[3]);
    Pf::ImageFileType type;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(Pf::ProbeImageFile(qmtest::SmallJpeg().data(), qmtest::SmallJpeg().size(), type, w, h));
    EXPECT_EQ(Pf::ImageFileType::Jpeg, type);
    EXPECT_EQ(16u, w);
    EXPECT_EQ(8u, h);
}

TEST(ImageCodec, RefusesTruncatedCorruptAndOversizedJpegs)
{
    Pf::DecodedImage image;
    std::vector<uint8_t> v = qmtest::SmallJpeg();
    // Losing just the last two bytes must already be a failure, not a partly decoded picture, and
    // no pixels may be left in the output.
    for (size_t uCut : {v.size() - 2, v.size() / 2, size_t(20), size_t(4)})
    {
        std::vector<uint8_t> cut(v.begin(), v.begin() + static_cast<long>(uCut));
        EXPECT_FALSE(Decode(cut, image)) << uCut;
        EXPECT_TRUE(image.bgra.empty());
    }
    // The frame header's height and width made 20000 x 20000.
    std::vector<uint8_t> big = v;
    // FF C0 starts a baseline frame header. After the marker come two length bytes and one
    // precision byte, so height is at 5 and width at 7; 0x4E20 is 20000. The loop bound keeps
    // these writes inside the data.
    for (size_t i = 2; i + 9 < big.size(); ++i)
        if (big[i] == 0xFF && big[i + 1] == 0xC0)
        {
            big[i + 5] = 0x4E;
            big[i + 6] = 0x20;
            big[i + 7] = 0x4E;
            big[i + 8] = 0x20;
            break;
        }
    EXPECT_FALSE(Decode(big, image));
}

TEST(ImageCodec, DecodesDxtBlocks)
{
    // One DXT1 block: colour 0 pure red, colour 1 pure blue; texels 0 to 2 take colours 0, 1 and 2 (two
    // thirds red, one third blue).
    std::vector<uint8_t> block = {0x00, 0xF8, 0x1F, 0x00, 0x24, 0xFF, 0xFF, 0xFF};
    Pf::DecodedImage image;
    // Selectors are two bits each, lowest first: 0x24 is 00 10 01 00, which gives texels 0 to 3
    // the colours 0, 1, 2 and 0.
    ASSERT_TRUE(Decode(Bytes(qmtest::DdsFile(4, 4, "DXT1", block)), image));
    ASSERT_EQ(64u, image.bgra.size());
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 255, 255}),
              std::vector<uint8_t>(image.bgra.begin(), image.bgra.begin() + 4));
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 255}),
              std::vector<uint8_t>(image.bgra.begin() + 4, image.bgra.begin() + 8));
    // Two thirds of 255 is 170 for red, one third is 85 for blue.
    EXPECT_EQ((std::vector<uint8_t>{85, 0, 170, 255}),
              std::vector<uint8_t>(image.bgra.begin() + 8, image.bgra.begin() + 12));
    // Colour 0 (0xF800) is greater than colour 1 (0x001F), which selects the DXT1 mode with four
    // opaque colours. Selector 3 in the lower rows is therefore a blend and not transparent.
    EXPECT_FALSE(image.bHasAlpha);

    // DXT5: alpha 0 = 255, alpha 1 = 0, every texel index 1 (0 alpha); colours all colour 0.
    std::vector<uint8_t> block5 = {255,  0,    0x49, 0x92, 0x24, 0x49, 0x92, 0x24,
                                   0x00, 0xF8, 0x1F, 0x00, 0,    0,    0,    0};
    // A 2 x 2 picture still takes a whole 16-byte block, of which only four texels reach the
    // output.
    ASSERT_TRUE(Decode(Bytes(qmtest::DdsFile(2, 2, "DXT5", block5)), image));
    ASSERT_EQ(16u, image.bgra.size());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, image.bgra[static_cast<size_t>(i) * 4 + 3]);
    // Red stays 255 under zero alpha: colour is not multiplied by alpha.
    EXPECT_EQ(255, image.bgra[2]);
}

TEST(ImageCodec, RefusesDdsFilesThatDoNotFit)
{
    Pf::DecodedImage image;
    EXPECT_FALSE(
        Decode(Bytes(qmtest::DdsFile(8, 8, "DXT1", std::vector<uint8_t>(31, 0))), image)); // needs 32
    EXPECT_TRUE(Decode(Bytes(qmtest::DdsFile(8, 8, "DXT1", std::vector<uint8_t>(32, 0))), image));
    // Without a FourCC the pixels are uncompressed: 2 x 2 x 4 needs 16 bytes, one more than given.
    EXPECT_FALSE(Decode(Bytes(qmtest::DdsFile(2, 2, nullptr, std::vector<uint8_t>(15, 0))), image));
    EXPECT_FALSE(Decode(Bytes(qmtest::DdsFile(20000, 1, nullptr, std::vector<uint8_t>(16, 0))), image));
    EXPECT_FALSE(Decode(Bytes(qmtest::DdsFile(0, 4, "DXT1", std::vector<uint8_t>(8, 0))), image));
    // The 16 bytes would be a full DXT2 block, so the format alone is the reason for the refusal.
    EXPECT_FALSE(Decode(Bytes(qmtest::DdsFile(4, 4, "DXT2", std::vector<uint8_t>(16, 0))), image));
    std::vector<uint8_t> header = Bytes(qmtest::DdsFile(4, 4, "DXT1", {}));
    // Signature and header of a DDS file take 128 bytes together.
    header.resize(100);
    EXPECT_FALSE(Decode(header, image));
}
} // namespace

namespace
{
TEST(ImageCodecPng, RgbRowsAreUnfilteredAndDeflated)
{
    Pf::DecodedImage image;
    image.uWidth = 2;
    image.uHeight = 2;
    // blue, green, red, alpha per pixel; alpha is not written
    image.bgra = {0x30, 0x20, 0x10, 0xFF, 0x01, 0x02, 0x03, 0x00, 0xAA, 0xBB, 0xCC, 0x80, 0, 0, 0, 0};
    const std::vector<uint8_t> png = Pf::EncodePng24(image);
    const std::vector<uint8_t> head = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0,    0,   0,   2,   0,    0,    0,    2,    8, 2, 0, 0,  0};
    // The signature (8), length (4), type (4) and IHDR data (13) end at byte 29; the 4 more are
    // the CRC read below.
    ASSERT_GT(png.size(), head.size() + 4);
    EXPECT_EQ(head, std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(head.size())));
    // IHDR's CRC covers its type and data; the file ends with the empty IEND chunk.
    const uint32_t uCrc = static_cast<uint32_t>(crc32(0, &png[12], 17));
    EXPECT_EQ(uCrc, static_cast<uint32_t>(png[29]) << 24 | png[30] << 16 | png[31] << 8 | png[32]);
    const std::vector<uint8_t> tail = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_EQ(tail, std::vector<uint8_t>(png.end() - 12, png.end()));
    // The next chunk starts at 33 with its length; its type is at 37 to 40 and its data at 41.
    ASSERT_EQ('I', png[37]);
    ASSERT_EQ('T', png[40]);
    const uint32_t uLength = static_cast<uint32_t>(png[33]) << 24 | png[34] << 16 | png[35] << 8 | png[36];
    // Two rows, each one filter byte and two pixels of three bytes: 2 * 7 = 14.
    std::vector<uint8_t> raw(14);
    uLongf uRaw = raw.size();
    ASSERT_EQ(Z_OK, uncompress(raw.data(), &uRaw, &png[41], uLength));
    EXPECT_EQ(14u, uRaw);
    EXPECT_EQ((std::vector<uint8_t>{0, 0x10, 0x20, 0x30, 0x03, 0x02, 0x01, 0, 0xCC, 0xBB, 0xAA, 0, 0, 0}), raw);
}

TEST(ImageCodecPng, EmptyOrShortPicturesAreRefused)
{
    Pf::DecodedImage image;
    EXPECT_TRUE(Pf::EncodePng24(image).empty());
    image.uWidth = 3;
    image.uHeight = 3;
    // 3 x 3 pixels need 36 bytes. The encoder must compare the size with the buffer, or it would
    // read past these 8.
    image.bgra.assign(8, 0);
    EXPECT_TRUE(Pf::EncodePng24(image).empty());
}
} // namespace
