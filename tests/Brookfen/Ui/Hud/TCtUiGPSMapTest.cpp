// The mini-map, its caption and the note name editor inside the real game UI system over a stage with
// a real own player: the quarters, the zoom windows, the own and party marks, the pointer coordinates,
// the notes in their two files, and the caption's buttons.
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"

#include "Brookfen/Ui/Hud/TCtUiGPSCaption.h"
#include "Brookfen/Ui/Hud/TCtUiGPSEdit.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/world/LFnGameWorld.h"
#include "support/CharacterScreenFixtures.h"
#include "support/GlUiWorld.h"
#include "support/GroupFixtures.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Also the prefix of the note labels: quarter 3 of this region gives labels that begin with "123".
constexpr int kRegion = 12;

// A scene row of region 12 with a 256 x 256 map image "gps12" and the given quarter rectangles.
void LoadSceneRow(TCtCommonData& data, const std::vector<int>& rects, int iMapW = 256, int iMapH = 256,
                  int iRegion = kRegion)
{
    // Cells not filled below stay "0". The ones used are the region in 0, the quarter names in 2
    // to 5, the image name and size in 14 to 16, and the rectangles from 42 on, four cells a
    // quarter, so quarter 2 starts at cell 50.
    std::vector<std::string> cells(84, "0");
    cells[0] = std::to_string(iRegion);
    const char* const kNames[4] = {"North East", "North West", "South West", "South East"};
    for (int i = 0; i < 4; ++i)
        cells[2 + i] = kNames[i];
    cells[14] = "gps12";
    cells[15] = std::to_string(iMapW);
    cells[16] = std::to_string(iMapH);
    for (size_t i = 0; i < rects.size() && i < 16; ++i)
        cells[42 + i] = std::to_string(rects[i]);
    std::unique_ptr<GUtTableListData> p(qmtest::MakeTable(0, {1, 84}, cells));
    ASSERT_TRUE(data.m_SceneFNTable.LoadTable(p.get()));
}

// Quarter q's rectangle (left, top, width, height) in world units.
std::vector<int> Rects(int iSize)
{
    // World y grows to the north, so top is the larger y of a quarter. With size 256, quarter 0
    // runs from y 256 down to 0, and quarter 2 from 0 down to -256.
    return {0, iSize, iSize, iSize, -iSize, iSize, iSize, iSize, -iSize, 0, iSize, iSize, 0, 0, iSize, iSize};
}

class GPSMapTest : public qmtest::CharacterScreenTest
{
  protected:
    void SetUp() override
    {
        // The base class builds the stage and its screens, so it has to run before they can be
        // fetched. No scene row is loaded here: each test loads the one it needs, or none, before
        // it calls Init.
        qmtest::CharacterScreenTest::SetUp();
        m_pMap = Screen<TCtUiGPSMap>(TCTGAMEUISYSTEM_GPSMAP);
        m_pCaption = Screen<TCtUiGPSCaption>(TCTGAMEUISYSTEM_GPSCAPTION);
        m_pEdit = Screen<TCtUiGPSEdit>(TCTGAMEUISYSTEM_GPSEdit);
        m_pDialog = Screen<TCtUiTextDialog>(TCTGAMEUISYSTEM_COMMON_TEXT);
        ASSERT_NE(nullptr, m_pMap);
        ASSERT_NE(nullptr, m_pCaption);
        ASSERT_NE(nullptr, m_pEdit);
        ASSERT_NE(nullptr, m_pDialog);
        Data().m_iRegionID = kRegion;
    }
    TCtCommonData& Data() { return m_pStage->Data(); }
    TCtMe* Me(float fX, float fY)
    {
        TCtMe* p = AddMe(1, {}, 0);
        p->MoveTo(GMhVector(fX, fY, 0));
        return p;
    }
    // Holds or releases key code 17 in the driver. A test that presses it must release it again,
    // or the next right click still counts as a Ctrl click.
    void Ctrl(bool bDown) { m_Driver.m_abKeys[17] = bDown; }
    std::vector<std::string> Messages() const { return m_pUi->m_Messages; }
    // The file's four values of a label, joined by commas; empty when the label is missing.
    static std::string Values(GUtConfiguration& file, const char* pLabel)
    {
        GUtString sLabel;
        // Both sides are compared in upper case, so the letter case of a label does not matter.
        // The first matching label wins.
        for (GUtConfiguration::ValueList* p = file.GetFirstLabel(sLabel); p; p = file.GetNextLabel(sLabel))
            if (GUtString(pLabel).ToUpper() == GUtString(sLabel).ToUpper())
            {
                std::string s;
                for (const GUtString& v : *p)
                    s += (s.empty() ? "" : ",") + std::string(v.c_str());
                return s;
            }
        return std::string();
    }

    TCtUiGPSMap* m_pMap = nullptr;
    TCtUiGPSCaption* m_pCaption = nullptr;
    TCtUiGPSEdit* m_pEdit = nullptr;
    TCtUiTextDialog* m_pDialog = nullptr;
};
} // namespace

TEST(GPSQuadrant, AWorldPositionFallsInTheQuarterAroundTheOrigin)
{
    struct Case
    {
        float fX, fY;
        int iQuarter;
    };
    // Off the axes the quarters run counterclockwise from the north-east: 0, 1, 2, 3. A point on
    // an axis belongs to quarter 0, even (-3, 0), which lies west of the origin.
    const Case kCases[] = {{0, 5, 0}, {-3, 0, 0}, {1, 1, 0}, {-1, 1, 1}, {-1, -1, 2}, {1, -1, 3}};
    for (const Case& c : kCases)
        EXPECT_EQ(c.iQuarter, TCtGetQuadrant(c.fX, c.fY)) << c.fX << "," << c.fY;
}

TEST(GPSMeMark, TheFacingPicksOneOfEightFrames)
{
    struct Case
    {
        float fAngle;
        int iFrame;
    };
    // Each frame covers 45 degrees. The angle divided by 45 is rounded with halves away from zero
    // and then wrapped into 0 to 7: 22.5 gives 0.5, so 1; -22.5 gives -0.5, so -1, which is frame
    // 7; -157.5 gives -3.5, so -4, which is frame 4.
    const Case kCases[] = {{22.4f, 0}, {22.5f, 1}, {-22.5f, 7}, {180.0f, 4}, {-157.5f, 4}, {0.0f, 0}, {-90.0f, 6}};
    for (const Case& c : kCases)
        EXPECT_EQ(c.iFrame, TCtUiGPSMap::MeMarkFrame(c.fAngle)) << c.fAngle;
}

TEST_F(GPSMapTest, TheScreensStandInTheTopRightCorner)
{
    // The 128 wide screens end at the right edge, 896 + 128 = 1024. The map starts below the
    // caption's 18 rows and is 143 high: 128 for the image and 15 for the aspect bar under it.
    EXPECT_EQ(896, m_pMap->LX());
    EXPECT_EQ(18, m_pMap->LY());
    EXPECT_EQ(128, m_pMap->Width());
    EXPECT_EQ(143, m_pMap->Height());
    EXPECT_EQ(0, m_pMap->GetAspectBar()->LX());
    EXPECT_EQ(128, m_pMap->GetAspectBar()->LY());
    EXPECT_EQ(896, m_pCaption->LX());
    EXPECT_EQ(0, m_pCaption->LY());
    EXPECT_EQ(18, m_pCaption->Height());
    EXPECT_EQ(101, m_pCaption->GetFunction(0)->LX());
    EXPECT_EQ(82, m_pCaption->GetFunction(1)->LX());
    EXPECT_EQ(2, m_pCaption->GetFunction(1)->LY());
    EXPECT_EQ(896, m_pEdit->LX());
    // The editor covers the lowest 32 rows of the map image: 114 + 32 = 146, which is where the
    // aspect bar begins (18 + 128).
    EXPECT_EQ(114, m_pEdit->LY());
    EXPECT_EQ(32, m_pEdit->Height());
    EXPECT_FALSE(m_pEdit->IsVisible());
}

TEST_F(GPSMapTest, ARegionWithoutSceneRowLeavesTheMapUninitialisedWithALogLine)
{
    // The capture has to stand before Init, whose log line it is to catch. The region ID is set,
    // but no scene row was loaded for it.
    LogCapture log;
    Me(10, 10);
    m_pMap->Init();
    EXPECT_FALSE(m_pMap->IsInit());
    EXPECT_TRUE(log.Saw("Init() Can't find Region Data from SceneFNTable!! RgnID = 12"));

    // Alt and M before Init leave the map as it is.
    const BOOL bVisible = m_pMap->IsVisible();
    m_pCaption->GPSMapOnOffSwitch();
    EXPECT_EQ(bVisible, m_pMap->IsVisible());

    // The caption keeps its text.
    m_pCaption->GetRegionName()->Text(GUtString("Old"));
    m_pCaption->UpdateRegionName(m_Factory.m_pPlayers->GetMe());
    EXPECT_STREQ("Old", m_pCaption->GetRegionName()->Text().c_str());
    EXPECT_TRUE(log.Saw("Can't find Region Data from SceneFNTable!! RgnID = 12"));
}

TEST_F(GPSMapTest, AMapOrQuarterSizeOfZeroLeavesTheMapUninitialised)
{
    struct Case
    {
        int iMapW, iMapH, iQuarterW;
    };
    // The cases are a map width of zero, a negative map height and a quarter width of zero. Each
    // would otherwise end up as a divisor or a scale of the map, so Init has to refuse it.
    const Case kCases[] = {{0, 256, 256}, {256, -1, 256}, {256, 256, 0}};
    Me(10, 10);
    int iRegion = 20;
    for (const Case& c : kCases)
    {
        // Every case gets a region of its own, 21 to 23, so Init cannot pick up the row of an
        // earlier case. The log capture is new for each case as well, so each has to log its own
        // line.
        Data().m_iRegionID = ++iRegion;
        LoadSceneRow(Data(), Rects(c.iQuarterW), c.iMapW, c.iMapH, iRegion);
        LogCapture log;
        m_pMap->Init();
        EXPECT_FALSE(m_pMap->IsInit()) << c.iMapW << " " << c.iMapH << " " << c.iQuarterW;
        EXPECT_TRUE(log.Saw("size of 0 or less"));
    }
}

TEST_F(GPSMapTest, TheZoomLevelsPlaceTheImageAndTheOwnMark)
{
    LoadSceneRow(Data(), Rects(256));
    TCtMe* pMe = Me(250, 128);
    // Init needs the scene row and the own player in place, since the player's position picks the
    // quarter. In quarter 0 the image name "gps12" becomes "gps12_00".
    m_pMap->Init();
    ASSERT_TRUE(m_pMap->IsInit());
    EXPECT_STREQ("gps12_00", m_pMap->GetMapImageName().c_str());

    struct Case
    {
        float fX;
        int iZoom, iOffsetX, iMarkX;
    };
    // One world unit is one image pixel here. Zoom 0 draws the image at half size, so x 250 gives
    // 125 less half the 8 wide mark, 121. Zoom 2 draws it at full size and centres the 128 wide
    // view on the player, but holds it inside the image: x 10 leaves the offset at 0 and the mark
    // at 6, while x 250 stops at -128 and puts the mark at 250 - 128 - 4 = 118.
    const Case kCases[] = {
        {250, 0, 0, 121}, {10, 0, 0, 1}, {10, 2, 0, 6}, {250, 2, -128, 118}, {250, 1, -86, 119},
    };
    for (const Case& c : kCases)
    {
        pMe->MoveTo(GMhVector(c.fX, 128, 0));
        m_pMap->SetZoom(c.iZoom);
        EXPECT_EQ(c.iOffsetX, m_pMap->GetOffsetX()) << c.fX << " zoom " << c.iZoom;
        EXPECT_EQ(c.iMarkX, m_pMap->GetMeMark()->LX()) << c.fX << " zoom " << c.iZoom;
        EXPECT_EQ(c.iOffsetX, m_pMap->GetMapView()->LX()) << c.fX << " zoom " << c.iZoom;
    }

    LogCapture log;
    // The zoom levels end at 2; a higher one is reported in the log.
    m_pMap->SetZoom(3);
    EXPECT_TRUE(log.Saw("ChangeGPSMarkPosition_() Error GPS Map Size"));
}

TEST_F(GPSMapTest, ThePointerShowsWorldCoordinatesOutsideHouses)
{
    LoadSceneRow(Data(), Rects(1000));
    TCtMe* pMe = Me(100, 200);
    m_pMap->Init();
    ASSERT_TRUE(m_pMap->IsInit());
    EXPECT_STREQ("(100,200)", m_pMap->GetCoordText()->Text().c_str());

    // Pointer positions are screen positions. 960 is 64 pixels into the 128 wide map, half of 1000
    // units, so x 500. 50 is 32 rows below its top, a quarter of the way down from y 1000, so y
    // 750.
    m_pMap->OnEvent(m_pMap, GUiEvent(GUIEVENT_MOUSE_MOVE, 960, 50));
    EXPECT_STREQ("(500,750)", m_pMap->GetCoordText()->Text().c_str());
    // While the pointer is shown an own-mark update keeps it; a mouse-out gives the own position back.
    m_pMap->SetZoom(0);
    EXPECT_STREQ("(500,750)", m_pMap->GetCoordText()->Text().c_str());
    // The mouse-out only ends the pointer display; the text changes with the next own-mark update,
    // which SetZoom(0) triggers here.
    m_pMap->OnEvent(m_pMap, GUiEvent(GUIEVENT_MOUSE_OUT, 0, 0));
    m_pMap->SetZoom(0);
    EXPECT_STREQ("(100,200)", m_pMap->GetCoordText()->Text().c_str());

    // A move over a mark reaches the map through the mark's handler.
    GPSNoteEventHandler::Shared().OnEvent(m_pMap->GetMeMark(), GUiEvent(GUIEVENT_MOUSE_MOVE, 960, 50));
    EXPECT_STREQ("(500,750)", m_pMap->GetCoordText()->Text().c_str());
    m_pMap->OnEvent(m_pMap, GUiEvent(GUIEVENT_MOUSE_OUT, 0, 0));

    // A space ID other than 0 puts the player in a house, where pointer moves are ignored. The
    // text keeps its last value; a move that counted would have shown an x of about 812.
    pMe->GetAppearanceAttrObj()->m_iSpaceId = 7;
    m_pMap->OnEvent(m_pMap, GUiEvent(GUIEVENT_MOUSE_MOVE, 1000, 100));
    EXPECT_STREQ("(500,750)", m_pMap->GetCoordText()->Text().c_str());
    EXPECT_FALSE(m_pMap->IsShowingPointer());
}

TEST_F(GPSMapTest, TheCaptionStepsTheZoomOnlyWhileTheMapShows)
{
    LoadSceneRow(Data(), Rects(256));
    Me(10, -10);
    m_pMap->Init();
    ASSERT_TRUE(m_pMap->IsVisible());
    std::vector<int> levels;
    // Starting from zoom 0, the button steps to 1 and 2 and then wraps to 0.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(1, m_pCaption->OnLClick(m_pCaption->GetFunction(1)));
        levels.push_back(m_pMap->GetZoom());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 0}), levels);

    EXPECT_EQ(1, m_pCaption->OnLClick(m_pCaption->GetFunction(0)));
    EXPECT_FALSE(m_pMap->IsVisible());
    // With the map hidden the click is still taken, as the return value of 1 shows, but the zoom
    // stays at 0. A click on the caption itself returns 0.
    EXPECT_EQ(1, m_pCaption->OnLClick(m_pCaption->GetFunction(1)));
    EXPECT_EQ(0, m_pMap->GetZoom());
    m_pCaption->GPSMapOnOffSwitch();
    EXPECT_TRUE(m_pMap->IsVisible());
    EXPECT_EQ(0, m_pCaption->OnLClick(m_pCaption));

    // The own player stands at (10, -10), which is quarter 3, so the fourth name of the scene row
    // appears.
    m_pCaption->UpdateRegionName(m_Factory.m_pPlayers->GetMe());
    EXPECT_STREQ("South East", m_pCaption->GetRegionName()->Text().c_str());
}

namespace
{
// Adds the scene row with quarters of 1000 units and a temporary folder for the two note files, so
// the tests can compare the notes on the map with what was saved.
class GPSNoteTest : public GPSMapTest
{
  protected:
    void SetUp() override
    {
        GPSMapTest::SetUp();
        LoadSceneRow(Data(), Rects(1000));
    }
    // Writes both note files with the given lines and loads them as the common data does at start-up.
    void WriteNotes(const std::string& sUser, const std::string& sDefault)
    {
        // The files are written with the ending .cfg but loaded by a path without it. The same
        // holds for the names given to LabelsOnDisc.
        m_Folder.Write("gpsnote.cfg", sUser);
        m_Folder.Write("default_gpsnote.cfg", sDefault);
        Data()._LoadGPSNoteConfig(GUtString((m_Folder / "gpsnote").c_str()));
        ASSERT_TRUE(Data()._LoadGPSDefaultNoteConfig(GUtString((m_Folder / "default_gpsnote").c_str())));
    }
    static std::string Note(int iRegion, int iQuarter, const std::string& sName, int iX, int iY)
    {
        // The label is region, quarter and name run together, followed by four quoted values:
        // region 12, quarter 0, name N3 at (3, 3) gives 120N3 = "12","0","3","3"; on a line of its
        // own.
        return std::to_string(iRegion) + std::to_string(iQuarter) + sName + " = \"" + std::to_string(iRegion) +
               "\",\"" + std::to_string(iQuarter) + "\",\"" + std::to_string(iX) + "\",\"" + std::to_string(iY) +
               "\";\n";
    }
    // The note file as the disc holds it, read again.
    int LabelsOnDisc(const char* pName)
    {
        // A separate configuration object parses the file, so the count shows what was really
        // saved and not what the common data holds in memory.
        GUtConfiguration file(TRUE);
        file._Parse(GUtString((m_Folder / pName).c_str()));
        return file.GetLabelCount();
    }
    void RightClickAt(int iX, int iY)
    {
        // OnRClick receives only the view that was hit. The place comes from the last mouse
        // position, so that has to be set first.
        GUiSystem::LastMousePosition(GUiPoint(iX, iY));
        m_pMap->OnRClick(m_pMap);
    }
    void Name(const char* pName)
    {
        // Types the name into the shared text dialog and confirms it. RightClickAt has to come
        // first, because it is what asks the dialog for a note's name.
        m_pDialog->GetEdit()->Text(GUtString(pName));
        m_pDialog->_OnConfirm();
    }

    TempFolder m_Folder;
};
} // namespace

TEST_F(GPSNoteTest, LoadingARegionWithTwentyFiveNotesKeepsTwenty)
{
    std::string sUser;
    for (int i = 0; i < 25; ++i)
        sUser += Note(kRegion, 0, "N" + std::to_string(i), i, i);
    sUser += Note(13, 0, "Other", 1, 1);
    // These two lines are faulty on purpose: a quarter outside 0 to 3, and two values where four
    // are needed. They give no note and are logged under their upper-case labels, but they stay in
    // the file.
    sUser += Note(kRegion, 7, "BadQuarter", 1, 1);
    sUser += "12Short = \"12\",\"0\";\n";
    WriteNotes(sUser, Note(kRegion, 0, "Gate", 5, 5));
    Me(10, 10);
    LogCapture log;
    m_pMap->Init();
    // The file started with 28 labels. The five notes above the limit of 20 are gone from the map
    // and from the disc, which leaves 23. The default note is held in a list of its own and does
    // not count towards the 20.
    EXPECT_EQ(20, m_pMap->GetUserNoteCount());
    EXPECT_EQ(1u, m_pMap->GetDefaultNotes().size());
    // 20 of region 12, the other region's note and the two skipped lines.
    EXPECT_EQ(23, LabelsOnDisc("gpsnote"));
    EXPECT_TRUE(log.Saw("BADQUARTER"));
    EXPECT_TRUE(log.Saw("12SHORT"));
}

TEST_F(GPSNoteTest, ARightClickNamesANoteThatIsSavedAtOnce)
{
    WriteNotes("", "");
    Me(10, -10);
    m_pMap->Init();
    RightClickAt(960, 50);
    ASSERT_TRUE(m_pDialog->IsVisible());
    EXPECT_STREQ("Please enter Tag name : ", m_pDialog->GetLabel()->Text().c_str());
    // A note's place is kept in pixels of the full-size image. The click is 64 pixels into the
    // half-size map, so 128 in the image, less 3 for half the 6 wide mark: 125. In y it is 32, so
    // 64 less 3: 61.
    EXPECT_EQ(125, m_pMap->GetEditX());
    EXPECT_EQ(61, m_pMap->GetEditY());
    Name("Inn");
    ASSERT_EQ(1, m_pMap->GetUserNoteCount());
    EXPECT_EQ(3, m_pMap->GetNotes()[0]->m_iQuadrant);
    // The label joins region 12, quarter 3 and the name. The quarter is that of the own player at
    // (10, -10).
    EXPECT_EQ("12,3,125,61", Values(Data().m_GPSNote, "123Inn"));
    EXPECT_EQ(1, LabelsOnDisc("gpsnote"));
    // At zoom 0 the note stands at the scaled image place.
    EXPECT_EQ(62, m_pMap->GetNotes()[0]->m_pMark->LX());
    EXPECT_EQ(30, m_pMap->GetNotes()[0]->m_pMark->LY());

    RightClickAt(960, 50);
    Name("Inn");
    EXPECT_EQ(1, m_pMap->GetUserNoteCount());
    // The list has to be checked before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ("0 The same name note used!!!", Messages().back());

    RightClickAt(960, 50);
    // This is not the name of the first note but its whole label in the file. It is refused too,
    // with a message of its own.
    Name("123Inn");
    EXPECT_EQ("0 The name is used, please change to another name", Messages().back());

    // A name the saved line could not hold is refused.
    RightClickAt(960, 50);
    Name("a=b");
    EXPECT_EQ(1, m_pMap->GetUserNoteCount());

    // Ctrl with a right click on a mark deletes that note, on the map and in the file at once. The
    // mark belongs to the deleted note and must not be used afterwards.
    Ctrl(true);
    m_pMap->OnRClick(m_pMap->GetNotes()[0]->m_pMark);
    Ctrl(false);
    EXPECT_EQ(0, m_pMap->GetUserNoteCount());
    EXPECT_EQ(0, LabelsOnDisc("gpsnote"));
}

TEST_F(GPSNoteTest, TheTwentyFirstNoteIsRefused)
{
    std::string sUser;
    for (int i = 0; i < 20; ++i)
        sUser += Note(kRegion, 0, "N" + std::to_string(i), i, i);
    WriteNotes(sUser, "");
    Me(10, 10);
    m_pMap->Init();
    // The limit is checked before the dialog opens, so the player is not asked for a name that
    // could not be used. The direct call to AddUserNote below is refused as well and returns 0.
    RightClickAt(960, 50);
    EXPECT_FALSE(m_pDialog->IsVisible());
    EXPECT_EQ("0 Note buffer is full, Can't build new Note!!", Messages().back());
    EXPECT_EQ(0, m_pMap->AddUserNote(GUtString("More"), 0, 1, 1, FALSE));

    // The editor keeps its text and stays open.
    m_pEdit->OnShow(TRUE, TRUE);
    GUiSystem::Focus(m_pEdit->GetEdit());
    m_pEdit->GetEdit()->Text(GUtString("More"));
    // The Enter key is taken, hence the 1, but as no note could be added the editor does not close
    // and the typed name is not lost.
    EXPECT_EQ(1, m_pEdit->OnKeyDown(13));
    EXPECT_TRUE(m_pEdit->IsVisible());
    EXPECT_STREQ("More", m_pEdit->GetEdit()->Text().c_str());
}

TEST_F(GPSNoteTest, TheDefaultNoteModeWritesTheDefaultFile)
{
    WriteNotes("", "");
    Me(10, 10);
    m_pMap->Init();
    // The mode sends the same right click and naming to the default notes and their file. The user
    // notes stay empty, and the Ctrl click deletes from the default file in the same way.
    m_pMap->SetEditDefaultNote(TRUE);
    RightClickAt(960, 50);
    Name("Gate");
    EXPECT_EQ(0, m_pMap->GetUserNoteCount());
    ASSERT_EQ(1u, m_pMap->GetDefaultNotes().size());
    EXPECT_EQ(1, LabelsOnDisc("default_gpsnote"));
    Ctrl(true);
    m_pMap->OnRClick(m_pMap->GetDefaultNotes()[0]->m_pMark);
    Ctrl(false);
    EXPECT_TRUE(m_pMap->GetDefaultNotes().empty());
    EXPECT_EQ(0, LabelsOnDisc("default_gpsnote"));
}

TEST_F(GPSNoteTest, ANoteMadeAtZoomTwoShowsScaledAtZoomZero)
{
    WriteNotes(Note(kRegion, 0, "Well", 125, 61), "");
    Me(10, 10);
    m_pMap->Init();
    // Each zoom change places the mark anew from the stored image point (125, 61), not from its
    // last place. Back at zoom 0 the halves are cut to whole pixels, 62 and 30.
    m_pMap->SetZoom(2);
    m_pMap->SetZoom(0);
    ASSERT_EQ(1, m_pMap->GetUserNoteCount());
    EXPECT_EQ(62, m_pMap->GetNotes()[0]->m_pMark->LX());
    EXPECT_EQ(30, m_pMap->GetNotes()[0]->m_pMark->LY());
    EXPECT_TRUE(m_pMap->GetNotes()[0]->m_pMark->IsVisible());
}

TEST_F(GPSNoteTest, TheEditorsEnterOnAnEmptyFieldOnlyClosesIt)
{
    WriteNotes("", "");
    Me(10, 10);
    m_pMap->Init();
    m_pEdit->OnShow(TRUE, TRUE);
    // The field gets the focus before Enter is sent, as it would have when a player types in it.
    GUiSystem::Focus(m_pEdit->GetEdit());
    EXPECT_EQ(1, m_pEdit->OnKeyDown(13));
    EXPECT_FALSE(m_pEdit->IsVisible());
    EXPECT_EQ(0, m_pMap->GetUserNoteCount());

    m_pEdit->OnShow(TRUE, TRUE);
    GUiSystem::Focus(m_pEdit->GetEdit());
    // The counterpart with a text: Enter adds the note and then closes the editor.
    m_pEdit->GetEdit()->Text(GUtString("Inn"));
    EXPECT_EQ(1, m_pEdit->OnKeyDown(13));
    EXPECT_FALSE(m_pEdit->IsVisible());
    EXPECT_EQ(1, m_pMap->GetUserNoteCount());
}

TEST_F(GPSMapTest, AQuestMarkShowsAtItsPlaceInTheOwnQuarter)
{
    LoadSceneRow(Data(), Rects(256));
    Me(10, 10);
    m_pMap->Init();
    // Setting the type creates the mark under quest 5 with its image, but it has no place yet and
    // so stays hidden.
    m_pMap->SetQuestMarkType(5, 2);
    ASSERT_EQ(1u, m_pMap->GetQuestMarks().size());
    GUiView* pMark = m_pMap->GetQuestMarks().at(5).pView;
    EXPECT_STREQ("quest2", pMark->GetImageName().c_str());
    EXPECT_FALSE(pMark->IsVisible());

    // The point (100, 156) lies in the own quarter, at image point (100, 256 - 156 = 100). At zoom
    // 0 that is 50, less 4 for half the mark: 46 both ways.
    m_pMap->SetQuestMark(5, 100, 156, 2);
    EXPECT_TRUE(pMark->IsVisible());
    EXPECT_EQ(46, pMark->LX());
    EXPECT_EQ(46, pMark->LY());
    // Another quarter hides it.
    m_pMap->SetQuestMark(5, -100, 156, 3);
    EXPECT_FALSE(pMark->IsVisible());
    // The image follows the new type even while the mark is hidden. The view is kept and reused,
    // so pMark is still valid here; RemoveQuestMark ends that.
    EXPECT_STREQ("quest3", pMark->GetImageName().c_str());
    m_pMap->RemoveQuestMark(5);
    EXPECT_TRUE(m_pMap->GetQuestMarks().empty());
}

TEST_F(GPSMapTest, TheOwnPlayersMarkCallReachesTheMapThroughTheDefaultHost)
{
    LoadSceneRow(Data(), Rects(256));
    TCtMe* pMe = Me(10, 128);
    m_pMap->Init();
    // Moving the player does not move the mark by itself in this test; the call below carries the
    // new place to the map: 250 / 2 - 4 = 121.
    pMe->MoveTo(GMhVector(250, 128, 0));
    pMe->ChangeGPSMarkPosition_(-1, TRUE);
    EXPECT_EQ(121, m_pMap->GetMeMark()->LX());
    EXPECT_STREQ("(250,128)", m_pMap->GetCoordText()->Text().c_str());
    pMe->SetGPSMapName();
    EXPECT_STREQ("North East", m_pCaption->GetRegionName()->Text().c_str());
}

namespace
{
// The map over a stage with a real party system, fed the party as the server announces it.
class GPSPartyTest : public GPSMapTest
{
  protected:
    void SetUp() override
    {
        // The flag must be set before the base SetUp, which builds the stage and creates the party
        // system only when it is asked for.
        m_Factory.m_bGroups = true;
        GPSMapTest::SetUp();
        ASSERT_NE(nullptr, m_Factory.m_pGroups);
        LoadSceneRow(Data(), Rects(256));
    }
    TCtPlayer* Member(int iOID, const char* pName, float fX, float fY)
    {
        // The player is handed over to the player system and is not deleted here. The returned
        // pointer only serves to move the member later.
        auto* p = new TCtPlayer;
        p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        p->GetAppearanceAttrObj()->m_sCharName = GUtString(pName);
        Place(p, fX, fY);
        EXPECT_TRUE(m_Factory.m_pPlayers->AddPlayer(p));
        return p;
    }
    // The party marks take the quarter from the synchronised position and the mark's place from the node.
    static void Place(TCtPlayer* p, float fX, float fY)
    {
        p->MoveTo(GMhVector(fX, fY, 0));
        p->GetAppearanceAttrObj()->m_fPos[0] = fX;
        p->GetAppearanceAttrObj()->m_fPos[1] = fY;
    }
    static std::string Tip(TCtUiGPSMap& map, int i)
    {
        // A missing tip reads as "(none)", which keeps it apart from a tip that is set but empty.
        const GUtString* p = map.GetTip(map.GetGroupMark(i));
        return p ? p->c_str() : "(none)";
    }
};
} // namespace

TEST_F(GPSPartyTest, PartyMarksShowTheMembersInTheOwnQuarterAndTakeTheirNamesAsTips)
{
    TCtMe* pMe = Me(10, 10);
    // Me moves only the node. Place sets the synchronised position too, which the party marks need
    // to tell the own quarter.
    Place(pMe, 10, 10);
    // The group ID has to match the one in the update below, or the map finds no party to draw.
    pMe->PrGroup(5);
    m_pMap->Init();
    ASSERT_TRUE(m_pMap->IsInit());
    TCtPlayer* pAnn = Member(2, "Ann", 100, 100);
    Member(3, "Bob", -100, 100);
    // Slot 0 is the own player, slot 3 a member this client has no avatar of, slot 4 empty.
    TGpMsgG2CUpdate update = MakeGroupUpdate(5, {{1, "Hero"}, {2, "Ann"}, {3, "Bob"}, {4, "Cid"}});
    ASSERT_EQ(1, m_Factory.m_pGroups->HandleMsg(&update, nullptr));

    struct Case
    {
        int iSlot;
        bool bShown;
        const char* pTip;
    };
    // A tip does not depend on the mark being shown: Bob is in quarter 1 and Cid has no avatar,
    // yet both names are set. The own slot has no tip at all, and the empty slots have an empty
    // one.
    const Case kCases[] = {
        {0, false, "(none)"}, {1, true, "Ann"}, {2, false, "Bob"}, {3, false, "Cid"}, {4, false, ""}, {5, false, ""},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(c.bShown, bool(m_pMap->GetGroupMark(c.iSlot)->IsVisible())) << c.iSlot;
        EXPECT_EQ(c.pTip, Tip(*m_pMap, c.iSlot)) << c.iSlot;
    }
    // Ann stands at image point (100, 156) of the 256 x 256 image, drawn at half size at zoom 0.
    EXPECT_EQ(47, m_pMap->GetGroupMark(1)->LX());
    // World y 100 is image row 256 - 100 = 156. Half of that is 78, less 3 for half the 6 high
    // mark: 75. In x it is 50 - 3 = 47.
    EXPECT_EQ(75, m_pMap->GetGroupMark(1)->LY());

    // At zoom 2 the view follows the own player: Ann stands at her image point less the view's corner.
    m_pMap->SetZoom(2);
    EXPECT_TRUE(m_pMap->GetGroupMark(1)->IsVisible());
    EXPECT_EQ(100 - TCtUiGPSMap::s_iViewLeft, m_pMap->GetGroupMark(1)->LX());
    EXPECT_EQ(156 - TCtUiGPSMap::s_iViewTop, m_pMap->GetGroupMark(1)->LY());
    m_pMap->SetZoom(0);

    // A member who walked into another quarter loses his mark at the next update; the tips stay.
    Place(pAnn, 100, -100);
    // The member's move alone changes nothing on the map; the marks are compared with the own
    // quarter when this is called.
    m_pMap->UpdateGroupMarks(pMe, FALSE);
    EXPECT_FALSE(m_pMap->GetGroupMark(1)->IsVisible());
    EXPECT_EQ("Ann", Tip(*m_pMap, 1));
    // The own player entering her quarter shows her again.
    Place(pMe, 10, -10);
    m_pMap->UpdateGroupMarks(pMe, FALSE);
    EXPECT_TRUE(m_pMap->GetGroupMark(1)->IsVisible());

    // Outside a party, or for a party the system does not know, nothing changes.
    pMe->PrGroup(9);
    m_pMap->UpdateGroupMarks(pMe, TRUE);
    EXPECT_TRUE(m_pMap->GetGroupMark(1)->IsVisible());
    // Unlike an update for an unknown party, this clears both the mark and its tip.
    m_pMap->HideGroupMark(1);
    EXPECT_FALSE(m_pMap->GetGroupMark(1)->IsVisible());
    EXPECT_EQ("(none)", Tip(*m_pMap, 1));
}

namespace
{
// Colours as 0xRRGGBB.
constexpr uint32_t kMapColour = 0x40A060u;
// The three colours differ clearly from each other and from the blue of a note, so a single pixel
// tells which picture was drawn there.
constexpr uint32_t kMeColour = 0xE0C020u;
constexpr uint32_t kZoomColour = 0xC03080u;

} // namespace

TEST(GPSMapUnderX, TheQuarterImageTheOwnMarkAndANoteLandWhereTheyBelong)
{
    std::string sWhy;
    if (!Pf::IsGlRenderAvailable(&sWhy))
        GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
    FakeClock clock;
    qmtest::GlUiWorld gl;
    ASSERT_TRUE(gl.Start(1024, 768));
    // The resolution is global state shared by the whole test program, so the old values are kept
    // and put back at the end.
    const int iSavedX = g_iResolutionX;
    const int iSavedY = g_iResolutionY;
    g_iResolutionX = 1024;
    g_iResolutionY = 768;
    {
        // The inner block destroys the stage, the UI system and the world before gl.Stop() ends
        // the OpenGL world they draw with.
        TempFolder folder;
        // The own mark's eight facing frames side by side; the caption's zoom button's three states.
        qmtest::WriteSolidPictures(folder, {{"gps12_00", 256, 256, kMapColour},
                                            {"uibf04", 64, 8, kMeColour},
                                            {"uictrl03", 16, 48, kZoomColour}});
        LFnGameWorld world;
        world.SetObjectID(gl.GetWorld());
        // The images are looked up in the temporary folder, so the names the screens ask for lead
        // to the solid pictures written above.
        world.SetImagePath(folder.Path().c_str());
        qmtest::ScreenStageFactory factory;
        qmtest::MessageUiSystem ui(1024, 768);
        qmtest::StageOverUi stage(ui, &factory);
        ui.CreateAllUI(0);
        ui.CreateAllUI(1);
        auto* pMap = dynamic_cast<TCtUiGPSMap*>(ui.Get(TCTGAMEUISYSTEM_GPSMAP));
        ASSERT_NE(nullptr, pMap);
        stage.Data().m_iRegionID = kRegion;
        stage.Data().m_iOID = 1;
        LoadSceneRow(stage.Data(), Rects(256));
        // This test has no fixture and sets up the own player by hand. Its OID is the one given to
        // the common data, and the player is handed over by SetMe.
        auto* pMe = new TCtMe();
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = 1;
        ASSERT_TRUE(factory.m_pPlayers->SetMe(pMe));
        pMe->MoveTo(GMhVector(100, 200, 0));
        pMap->Init();
        ASSERT_TRUE(pMap->IsInit());
        ASSERT_EQ(1, pMap->AddUserNote(GUtString("Inn"), 0, 125, 61, TRUE));
        // The own player at image point (100, 56), drawn at half size less half the mark.
        ASSERT_EQ(46, pMap->GetMeMark()->LX());
        // World y 200 is image row 256 - 200 = 56; half of it is 28, less 4 for half the mark: 24.
        ASSERT_EQ(24, pMap->GetMeMark()->LY());
        ASSERT_EQ(62, pMap->GetNotes()[0]->m_pMark->LX());
        ASSERT_EQ(30, pMap->GetNotes()[0]->m_pMark->LY());

        GUiSystem::Render2DGameWorld(TRUE);
        // The picture is taken before SwapBuffers, since a swap leaves the content of the back
        // buffer undefined.
        qmtest::PngImage shot = gl.Screenshot(folder / "map.png");
        world.SwapBuffers();
        ASSERT_EQ(1024, shot.iWidth) << shot.sError;

        // The quarter image at opacity 0.8 fills (896, 18)-(1023, 145).
        const uint32_t uUnder = shot.Pixel(500, 400);
        // The sample at (500, 400) lies well outside the map and gives the background. Blending
        // the map colour over it at 0.8 gives the colour to expect wherever the bare map shows.
        const uint32_t uMap = qmtest::BlendRgb(kMapColour, uUnder, 0.8f);
        for (auto [x, y] : {std::pair{896, 18}, {1023, 18}, {896, 145}, {1023, 145}, {990, 100}})
            EXPECT_TRUE(qmtest::NearRgb(uMap, shot.Pixel(x, y))) << x << "," << y << std::hex << " "
                                                                  << shot.Pixel(x, y);
        // One point is just left of the map, the other below its last row 145, in the aspect bar.
        // Neither may show the map colour, so the image is not larger than 128 x 128.
        for (auto [x, y] : {std::pair{895, 80}, {900, 150}})
            EXPECT_FALSE(qmtest::NearRgb(uMap, shot.Pixel(x, y))) << x << "," << y;
        // The own mark's 8 x 8 at (942, 42) and the note's blue 6 x 6 at (958, 48), each with the map
        // around it.
        const struct
        {
            // Screen places are the map's corner plus the places checked above: 896 + 46 = 942 and
            // 18 + 24 = 42 for the own mark, 896 + 62 = 958 and 18 + 30 = 48 for the note.
            int iX, iY, iSize;
            uint32_t uColour;
        } marks[] = {{942, 42, 8, kMeColour}, {958, 48, 6, 0x0000FFu}};
        for (const auto& m : marks)
        {
            // The four corner pixels must have the exact colour, so the marks are opaque. The
            // neighbours to the left, right and below must show the map again, which fixes the
            // size of each mark.
            for (auto [dx, dy] : {std::pair{0, 0}, {m.iSize - 1, 0}, {0, m.iSize - 1}, {m.iSize - 1, m.iSize - 1}})
                EXPECT_EQ(m.uColour, shot.Pixel(m.iX + dx, m.iY + dy))
                    << m.iX + dx << "," << m.iY + dy << std::hex << " " << shot.Pixel(m.iX + dx, m.iY + dy);
            for (auto [dx, dy] : {std::pair{-1, 0}, {m.iSize, 0}, {0, m.iSize}})
                EXPECT_TRUE(qmtest::NearRgb(uMap, shot.Pixel(m.iX + dx, m.iY + dy)))
                    << m.iX + dx << "," << m.iY + dy;
        }
        // The caption's zoom button hangs on the caption at (82, 2).
        EXPECT_EQ(kZoomColour, shot.Pixel(896 + 82, 2)) << std::hex << shot.Pixel(896 + 82, 2);
        // The picture is 48 high for three states, so one state is 16 x 16 and its last pixel is
        // at (82 + 15, 2 + 15) in the caption.
        EXPECT_EQ(kZoomColour, shot.Pixel(896 + 97, 17)) << std::hex << shot.Pixel(896 + 97, 17);
        // At (82, 2) of the screen there must be no button: its place counts from the caption's
        // corner, not from the screen's.
        EXPECT_NE(kZoomColour, shot.Pixel(82, 2));
    }
    g_iResolutionX = iSavedX;
    g_iResolutionY = iSavedY;
    gl.Stop();
}
