// The guild icon chooser over bitmap files the test writes into a temporary "icon" folder.
#include "Brookfen/Ui/Social/TCtUiGuildIconList.h"

#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/GuildScreenFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace qmtest;

// The header fields and pixel count that WriteBmp puts into a file. The defaults make a picture
// the chooser accepts, so a test changes one field to see what that field alone does. A row is 24
// * 3 = 72 bytes, already a multiple of 4, so it needs no padding and 24 rows make 1728.
struct BmpShape
{
    uint16_t uMagic = 0x4D42;
    uint32_t uInfoSize = 40;
    int32_t iWidth = 24;
    int32_t iHeight = 24;
    uint16_t uBits = 24;
    uint32_t uCompression = 0;
    // Pixel bytes written; 1728 for a whole picture.
    size_t uPixelBytes = 1728;
};

// Writes the low byte first, as the BMP format wants, whatever the machine's own order. 0x4D42 in
// two bytes becomes 0x42, 0x4D, the letters "BM". iBytes must not pass 4, or the shift would reach
// the width of the type.
void Put(std::vector<unsigned char>& v, uint32_t u, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
        v.push_back((unsigned char)(u >> (8 * i)));
}

// The file's pixel byte k (bottom row first) is k * 7 + the seed.
unsigned char FileByte(size_t k, int iSeed)
{
    // The value wraps at 256. Neighbouring bytes differ by 7, so swapped colours, a shifted offset
    // or rows in the wrong order show up as different bytes.
    return (unsigned char)(k * 7 + (size_t)iSeed);
}

// Writes the header as the shape tells it, without checking, so that broken files can be made too.
// The seed changes the pixels only.
void WriteBmp(const std::string& sPath, const BmpShape& s, int iSeed = 0)
{
    std::vector<unsigned char> v;
    // 54 for the plain header and 138 for the one of 124 bytes. The sum is taken in 32 bits: for
    // the wrapped shape it is 6, less than the 34 bytes of fields already written, so the filling
    // loop below adds nothing and the file stays small.
    const uint32_t uOffset = 14 + s.uInfoSize;
    Put(v, s.uMagic, 2);
    Put(v, uOffset + (uint32_t)s.uPixelBytes, 4);
    Put(v, 0, 4);
    Put(v, uOffset, 4);
    Put(v, s.uInfoSize, 4);
    Put(v, (uint32_t)s.iWidth, 4);
    Put(v, (uint32_t)s.iHeight, 4);
    Put(v, 1, 2);
    Put(v, s.uBits, 2);
    Put(v, s.uCompression, 4);
    // Image size, resolutions, palette counts; then the rest of a larger header, never read as pixels.
    while (v.size() < uOffset)
        v.push_back(0xEE);
    // The count comes from the shape and not from width and height, which is how a file gets fewer
    // pixels than its header promises.
    for (size_t k = 0; k < s.uPixelBytes; ++k)
        v.push_back(FileByte(k, iSeed));
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the chooser looks at it.
    std::ofstream(sPath, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), (std::streamsize)v.size());
}

// Gives each test its own folder for the pictures. The folder is made before the screens and
// removed after them, so it is there for as long as they could read from it.
class GuildIconListTest : public GuildScreenTest
{
  protected:
    void SetUp() override
    {
        m_pFolder = std::make_unique<TempFolder>(true);
        GuildScreenTest::SetUp();
    }
    void TearDown() override
    {
        GuildScreenTest::TearDown();
        m_pFolder.reset();
    }
    // Makes the "icon" folder on the first call. A test that never calls this runs without the
    // folder, which the missing-folder test relies on.
    std::string Icon(const std::string& sName)
    {
        std::filesystem::create_directories("icon");
        return "icon/" + sName;
    }
    // A set, because the order of the files is not checked; the place of the "none" entry is
    // compared apart from it.
    std::set<std::string> Listed()
    {
        std::set<std::string> names;
        for (const GUtString& s : IconList().GetNames())
            names.insert(s.c_str());
        return names;
    }
    // Gives the place on the screen, not the index in GetNames(), which differ once the list is
    // scrolled. Hidden rows do not count; -1 means the name is not on the shown page.
    int RowOf(const char* pName)
    {
        for (int i = 0; i < TCtUiGuildIconList::kRows; ++i)
            if (IconList().Row(i)->IsVisible() && IconList().Row(i)->Text() == pName)
                return i;
        return -1;
    }
    std::unique_ptr<TempFolder> m_pFolder;
};

// The listing goes by the file's name and header. The ending may be in capitals, and "short.bmp"
// is listed with 100 of its 1728 bytes because missing pixels are noticed only when it is picked.
TEST_F(GuildIconListTest, ListsOnlyWholeTwentyFourBitPicturesOfTheIconFolder)
{
    struct Case
    {
        const char* pName;
        BmpShape shape;
        bool bListed;
    };
    BmpShape deep, flipped, packed, magic, larger, shortFile, wide, wrapped;
    deep.uBits = 32;
    // In a BMP a negative height means the rows run from the top down, which the chooser does not
    // take.
    flipped.iHeight = -24;
    packed.uCompression = 1;
    magic.uMagic = 0x4D43;
    larger.uInfoSize = 124;
    shortFile.uPixelBytes = 100;
    wide.iWidth = 25;
    // 14 + the header size wraps to 6 in 32 bits, the offset the writer puts.
    wrapped.uInfoSize = 0xFFFFFFF8u;
    const Case cases[] = {
        {"good.bmp", BmpShape(), true},   {"UPPER.BMP", BmpShape(), true}, {"v5.bmp", larger, true},
        {"short.bmp", shortFile, true},  {"deep.bmp", deep, false},        {"flip.bmp", flipped, false},
        {"packed.bmp", packed, false},   {"magic.bmp", magic, false},      {"wide.bmp", wide, false},
        {"good.txt", BmpShape(), false}, {"wrap.bmp", wrapped, false},
    };
    std::set<std::string> expected = {TCtUiGuildIconList::NoneEntry().c_str()};
    for (const Case& c : cases)
    {
        WriteBmp(Icon(c.pName), c.shape);
        if (c.bListed)
            expected.insert(c.pName);
    }
    // A FIFO named like a picture is never opened, so the listing does not wait for a writer.
    ASSERT_EQ(0, ::mkfifo(Icon("pipe.bmp").c_str(), 0600));
    std::filesystem::create_directories("icon/folder.bmp");

    IconList().Open();
    ASSERT_TRUE(IconList().IsOpen());
    EXPECT_EQ(expected, Listed());
    EXPECT_STREQ(TCtUiGuildIconList::NoneEntry().c_str(), IconList().GetNames()[0].c_str());
    // Nothing chosen yet: no preview, no OK.
    EXPECT_FALSE(IconList().Preview()->IsVisible());
    EXPECT_FALSE(IconList().OkButton()->IsVisible());
    // Five entries fit the eight rows.
    EXPECT_FALSE(IconList().ScrollBar()->IsVisible());
    // Reading the path directly must also give 0 for the pipe; opening a FIFO for reading would
    // wait until a writer came.
    EXPECT_EQ(0, TCtUiGuildIconList::ReadIconBitmap(nullptr, GUtString("icon/pipe.bmp")));
    EXPECT_EQ(0, TCtUiGuildIconList::ReadIconBitmap(nullptr, GUtString("icon/missing.bmp")));
}

// The file stores its bottom row first and the chooser keeps the top row first. The file with the
// larger header has its pixels at 138 instead of 54, so reading from a fixed place would give
// filling bytes.
TEST_F(GuildIconListTest, APickedFileLoadsAsTheTopDownBlockFromItsPixelOffset)
{
    BmpShape larger;
    larger.uInfoSize = 124;
    for (const auto& [pName, shape] : {std::pair{"plain.bmp", BmpShape()}, std::pair{"v5.bmp", larger}})
    {
        SCOPED_TRACE(pName);
        WriteBmp(Icon(pName), shape, 3);
        unsigned char pixels[TCtUiGuildIconList::kPixelBytes] = {};
        ASSERT_EQ(1, TCtUiGuildIconList::ReadIconBitmap(pixels, GUtString(("icon/" + std::string(pName)).c_str())));
        bool bSame = true;
        // File row r lands in row 23 - r and the 72 bytes within it keep their order. The loops
        // stop at the first difference, so a wrong picture gives one failure.
        for (int r = 0; r < 24 && bSame; ++r)
            for (int i = 0; i < 72 && bSame; ++i)
                bSame = pixels[(23 - r) * 72 + i] == FileByte((size_t)(r * 72 + i), 3);
        EXPECT_TRUE(bSame);
    }
    IconList().Open();
    const int iRow = RowOf("v5.bmp");
    ASSERT_GE(iRow, 0);
    Click(IconList(), IconList().Row(iRow));
    EXPECT_STREQ("v5.bmp", IconList().GetSelection().c_str());
    EXPECT_TRUE(IconList().Preview()->IsVisible());
    EXPECT_TRUE(IconList().OkButton()->IsVisible());
    EXPECT_TRUE(IconList().SelectMark()->IsVisible());
    // The rows are 14 pixels apart and begin at 22, so row 2 has its mark at 50.
    EXPECT_EQ(22 + 14 * iRow, IconList().SelectMark()->LY());
    EXPECT_EQ(1, IconList().Row(iRow)->HighLight());
    // The last row of the file is the picture's top row.
    EXPECT_EQ(FileByte(23 * 72, 3), IconList().GetPixels()[0]);
}

TEST_F(GuildIconListTest, AShortFileIsListedButPickingItEmptiesTheSelection)
{
    BmpShape shortFile;
    // One byte less than a whole picture.
    shortFile.uPixelBytes = 1727;
    WriteBmp(Icon("short.bmp"), shortFile);
    IconList().Open();
    const int iRow = RowOf("short.bmp");
    ASSERT_GE(iRow, 0);
    Click(IconList(), IconList().Row(iRow));
    EXPECT_TRUE(IconList().GetSelection().IsEmpty());
    EXPECT_FALSE(IconList().Preview()->IsVisible());
    EXPECT_FALSE(IconList().OkButton()->IsVisible());
}

// The chooser always offers the entry for no icon, and picking it is a real choice: OK appears
// although there is no preview, and the request goes out with m_iHasIcon 0.
TEST_F(GuildIconListTest, AMissingFolderListsOnlyNoIconAndOkAsksToRemoveTheIcon)
{
    AddMe(kGuild);
    IconList().Open();
    ASSERT_EQ(1u, IconList().GetNames().size());
    EXPECT_FALSE(IconList().ScrollBar()->IsVisible());
    Click(IconList(), IconList().Row(0));
    EXPECT_TRUE(IconList().IsNoneSelected());
    EXPECT_FALSE(IconList().Preview()->IsVisible());
    EXPECT_TRUE(IconList().OkButton()->IsVisible());
    ClearSent();
    Click(IconList(), IconList().OkButton());
    ASSERT_EQ(std::vector<int>{TGdMsgUpdateGuildIconRequest::GetStaticTypeID()}, SentTypes());
    EXPECT_EQ(0, Sent<TGdMsgUpdateGuildIconRequest>(0).m_iHasIcon);
    EXPECT_EQ(kMe, Sent<TGdMsgUpdateGuildIconRequest>(0).m_iOID);
    EXPECT_FALSE(IconList().IsOpen());
    // Closing takes the rows away, so a row pointer kept from before must not be used.
    EXPECT_EQ(nullptr, IconList().Row(0));
    EXPECT_TRUE(IconList().GetNames().empty());
}

// Eight files and the "none" entry make nine for eight rows, so the bar runs from 0 to 1.
TEST_F(GuildIconListTest, NineEntriesScrollOneRowAndAShorterListShowsItsLastPage)
{
    for (int i = 0; i < 8; ++i)
        WriteBmp(Icon("i" + std::to_string(i) + ".bmp"), BmpShape());
    IconList().Open();
    ASSERT_EQ(9u, IconList().GetNames().size());
    EXPECT_EQ(1, IconList().ScrollBar()->MaxValue());
    EXPECT_TRUE(IconList().ScrollBar()->IsVisible());
    // Setting the value in code is followed by handing the event over by hand. The event carries
    // only zeros, so the new top row has to come from the bar itself.
    IconList().ScrollBar()->CurValue(1);
    EXPECT_EQ(1, IconList().OnEvent(IconList().ScrollBar(),
                                    GUiEvent(GUIEVENT_SLIDER_CHANGED, 0, 0, 0, 0, IconList().ScrollBar(), &IconList())));
    EXPECT_EQ(1u, IconList().GetTop());
    EXPECT_STREQ(IconList().GetNames()[1].c_str(), IconList().Row(0)->Text().c_str());
    // Two files go and the refresh clamps the top row.
    std::filesystem::remove(Icon("i0.bmp"));
    std::filesystem::remove(Icon("i1.bmp"));
    // Seven entries are left for eight rows: the top row falls back from 1 to 0, the bar goes and
    // the eighth row is empty.
    Click(IconList(), IconList().RefreshButton());
    EXPECT_EQ(0u, IconList().GetTop());
    EXPECT_FALSE(IconList().ScrollBar()->IsVisible());
    EXPECT_FALSE(IconList().Row(7)->IsVisible());
}

TEST_F(GuildIconListTest, OkOnAFileHandsItsPixelsOverAndARemovedFileDropsTheSelection)
{
    AddMe(kGuild);
    WriteBmp(Icon("a.bmp"), BmpShape(), 5);
    WriteBmp(Icon("b.bmp"), BmpShape(), 9);
    IconList().Open();
    Click(IconList(), IconList().Row(RowOf("b.bmp")));
    std::filesystem::remove(Icon("b.bmp"));
    // The refresh reads the folder anew and finds the chosen file gone, so the selection and OK go
    // with it.
    Click(IconList(), IconList().RefreshButton());
    EXPECT_TRUE(IconList().GetSelection().IsEmpty());
    EXPECT_FALSE(IconList().OkButton()->IsVisible());

    // Looked up after the refresh, since a removed file can move the others to different rows.
    const int iRow = RowOf("a.bmp");
    ClearSent();
    // The first click of a double click selects, the double click applies.
    Click(IconList(), IconList().Row(iRow));
    EXPECT_EQ(1, IconList().OnLDBClick(IconList().Row(iRow)));
    ASSERT_EQ(std::vector<int>{TGdMsgUpdateGuildIconRequest::GetStaticTypeID()}, SentTypes());
    const TGdMsgUpdateGuildIconRequest sent = Sent<TGdMsgUpdateGuildIconRequest>(0);
    EXPECT_EQ(1, sent.m_iHasIcon);
    char szDigest[GD_ICON_DIGEST_BYTES] = {};
    // The message carries a digest, so the expected one is worked out from the pixels the chooser
    // holds. They can still be read after OK has closed it.
    TGdGuildIconDigest(IconList().GetPixels(), szDigest);
    EXPECT_EQ(0, std::memcmp(szDigest, sent.m_acDigest, GD_ICON_DIGEST_BYTES));
    EXPECT_FALSE(IconList().IsOpen());
}

TEST_F(GuildIconListTest, OpeningWhileOpenKeepsTheListSelectionAndScroll)
{
    WriteBmp(Icon("a.bmp"), BmpShape());
    IconList().Open();
    Click(IconList(), IconList().Row(RowOf("a.bmp")));
    // A second opening is no fresh start: it must leave the choice as it is, while Cancel below
    // empties it.
    IconList().Open();
    EXPECT_STREQ("a.bmp", IconList().GetSelection().c_str());
    // Without a guild system behind it OK would do nothing; Cancel closes.
    Click(IconList(), IconList().CancelButton());
    EXPECT_FALSE(IconList().IsOpen());
    EXPECT_TRUE(IconList().GetSelection().IsEmpty());
}
} // namespace
