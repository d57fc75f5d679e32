/*
 * Drives an emotion and motion editor window through clicks, keys, slider events and time steps,
 * and checks its cells, the user data and the file on disk. The fixture writes and loads a user
 * file, fills the emotion rows and opens an editor whose player and chat lines belong to the test.
 * Clicks change the data in memory, while the save button and a confirmed default load also write
 * the file. The global data pointer is shared state, so the editor goes before the UI, and the UI
 * before the pointer is put back.
 */
#include "Brookfen/Ui/Social/TCtUiEmotion.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "WLib/MSnCamera.h"
#include "support/EmotionRows.h"
#include "support/LogCapture.h"
#include "support/PreviewFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The path is relative and has no extension; the tests write and read the same file as
// config/acct_hero.cfg through the temp folder.
const char* const kUserPath = ".\\config\\acct_hero";

// The editor over a player of the test's own in place of the stage's, with its chat lines kept.
class Editor : public TCtUiEMEditor
{
  public:
    // The base constructor runs before m_pMe is set, and a virtual call made inside it would not
    // reach the overrides below. The player is borrowed and may be null, which one test uses for
    // the case of no own player.
    Editor(GUiView* pParent, TCtPlayer* pMe) : TCtUiEMEditor(pParent), m_pMe(pMe) {}
    std::vector<std::string> m_vLines;

  protected:
    TCtPlayer* _LocalPlayer() override { return m_pMe; }
    void _Notify(const GUtString& s) override { m_vLines.push_back(s.c_str()); }

  private:
    TCtPlayer* m_pMe;
};

// The game UI with a plain screen in the editor's slot: one preview universe at a time, the test's own.
class UiWithoutEditor : public TCtGameUiSystem
{
  public:
    UiWithoutEditor(int w, int h) : TCtGameUiSystem(nullptr, w, h) {}

  protected:
    // CreateAllUI is called after construction, so this override decides what fills the slot.
    // Other ids go to the real screens, which is why the default-loading test finds a working
    // common dialog.
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        if (iId == TCTGAMEUISYSTEM_EMEDITOR)
            return new TCtUiBase(0, 0, 10, 10, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, this);
        return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
    }
};

class TCtUiEMEditorTest : public UiFixture
{
  protected:
    TCtUiEMEditorTest() : m_Folder(true) { std::filesystem::create_directories(m_Folder / "config"); }
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pSaved = g_pCommonData;
        // Set before the UI is built, so that a screen reading the global while it is created
        // finds the test's data.
        g_pCommonData = &m_Data;
        m_pUi = std::make_unique<UiWithoutEditor>(m_iWidth, m_iHeight);
        m_pUi->CreateAllUI(0);
        m_pUi->CreateAllUI(1);
    }
    void TearDown() override
    {
        // The editor has the UI as its parent, so it goes first; the global is restored after both
        // are gone.
        m_pEditor.reset();
        m_pUi.reset();
        g_pCommonData = m_pSaved;
        UiFixture::TearDown();
    }
    // A user file with the lines given, loaded, then the editor opened over iMotions pose rows.
    Editor& Open(const std::vector<std::pair<std::string, std::string>>& vLines, int iMotions = 45,
                 int iEmotions = 45)
    {
        // The file has to be on disk before LoadUserConfig, and the rows loaded before ShowUi,
        // because the cells show values from both.
        m_Folder.Write("config/acct_hero.cfg", qmtest::ConfigText(vLines));
        EXPECT_TRUE(m_Data.LoadUserConfig(kUserPath));
        qmtest::LoadEmotionRows(m_Data, iMotions, iEmotions);
        // Without this reset, make_unique would build the new editor while the old one still
        // lives, and two previews would exist at once.
        m_pEditor.reset();
        m_pEditor = std::make_unique<Editor>(m_pUi.get(), &m_Me);
        m_pEditor->SetUISystem(m_pUi.get());
        m_pEditor->ShowUi();
        return *m_pEditor;
    }
    std::string UserFile() const { return m_Folder.Read("config/acct_hero.cfg"); }
    // A null cell reads as "?", so it cannot pass for a cell that exists and is empty.
    static std::string Text(GUiText* p) { return p ? p->Text().c_str() : "?"; }

    TempFolder m_Folder;
    TCtCommonData m_Data;
    TCtCommonData* m_pSaved = nullptr;
    std::unique_ptr<UiWithoutEditor> m_pUi;
    TCtPlayer m_Me;
    std::unique_ptr<Editor> m_pEditor;
};

TEST_F(TCtUiEMEditorTest, TheWindowSitsCentredAboveTheMiddleAndTheFactoryBuildsIt)
{
    Editor& e = Open({});
    // On a 1024 by 768 screen this gives (1024 - 460) / 2 = 282 and (768 - 342) / 2 - 50 = 163.
    EXPECT_EQ(GUiPoint((m_iWidth - 460) / 2, (m_iHeight - 342) / 2 - 50), e.Rect().TopLeft());
    EXPECT_EQ(460, e.Width());
    EXPECT_EQ(342, e.Height());
    EXPECT_STREQ("UiEMEditor", e.UiName().c_str());
    EXPECT_TRUE(e.IsVisible());
    EXPECT_FALSE(e.GetBubblePreview()->IsVisible()) << "showing the window hides the bubble preview";
    e.OnLClick(e.GetCloseBox());
    EXPECT_FALSE(e.IsVisible());
    // The test's editor and its UI make way first, because the plain game UI below builds an
    // editor with a preview of its own.
    m_pEditor.reset();
    m_pUi.reset();
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    ui.CreateAllUI(0);
    ui.CreateAllUI(1);
    // The cast tells the real editor from the plain TCtUiBase that UiWithoutEditor puts in the
    // same slot.
    EXPECT_NE(nullptr, dynamic_cast<TCtUiEMEditor*>(ui.Get(TCTGAMEUISYSTEM_EMEDITOR)));
}

TEST_F(TCtUiEMEditorTest, TheGridScrollsOverTwentySlotsAndRowsPastTheLastStayEmpty)
{
    // The three values are motion, emotion and phrase, in that order: ALT-0 has motion 2 and
    // emotion 1.
    Editor& e = Open({{"ALT-0", "\"2\",\"1\",\"hi\""}, {"CTL-9", "\"3\",\"4\",\"bye\""}});
    EXPECT_EQ(0, e.GetGridScroll()->MinValue());
    // Five rows are visible, so the last page starts at 20 - 5 = 15.
    EXPECT_EQ(15, e.GetGridScroll()->MaxValue());
    EXPECT_EQ("Alt-0", Text(e.GetKeyCell(0)));
    EXPECT_EQ(qmtest::EmotionName(1), Text(e.GetEmotionCell(0)));
    EXPECT_EQ(qmtest::MotionName(2), Text(e.GetMotionCell(0)));
    EXPECT_EQ("hi", Text(e.GetPhraseEdit(0)));
    e.SetGridPage(15);
    // Slots 0-9 are the Alt keys and 10-19 the CTL keys, so page 15 shows slots 15-19, CTL-5 to
    // CTL-9.
    EXPECT_EQ("CTL-5", Text(e.GetKeyCell(0)));
    EXPECT_EQ("CTL-9", Text(e.GetKeyCell(4)));
    EXPECT_EQ("bye", Text(e.GetPhraseEdit(4)));
    e.SetGridPage(99);
    EXPECT_EQ("CTL-9", Text(e.GetKeyCell(4))) << "the page stays within 0-15";
    // The grid's bar moves the page through its value-changed event.
    e.GetGridScroll()->CurValue(8);
    // Setting the slider's value alone is not relied on; the event is handed over by hand. Page 8
    // puts slot 8 in the first row and slot 12, CTL-2, in the fifth, across the change from Alt to
    // CTL.
    e.OnEvent(e.GetGridScroll(), GUiEvent(GUIEVENT_SLIDER_CHANGED, 0, 0, 0, 0, e.GetGridScroll(), &e));
    EXPECT_EQ("Alt-8", Text(e.GetKeyCell(0)));
    EXPECT_EQ("CTL-2", Text(e.GetKeyCell(4)));
}

TEST_F(TCtUiEMEditorTest, ValuesFromTheFileOutsideTheListsShowEmptyCellsAndTheScrollRangesFollowTheKeptRows)
{
    struct Case
    {
        int iMotions;
        int iMax;
    };
    // At most 40 rows are kept and 12 fit in the list, so 45 rows give 40 - 12 = 28, 20 rows give
    // 8, and 12 or fewer give 0.
    for (const Case& c : {Case{45, 28}, Case{5, 0}, Case{12, 0}, Case{20, 8}})
    {
        SCOPED_TRACE(c.iMotions);
        // Slot 3 points past the end of both lists and slot 4 below their start; both must show
        // empty cells.
        Editor& e = Open({{"ALT-3", "\"77\",\"99\",\"x\""}, {"ALT-4", "\"-2\",\"-1\",\"y\""}}, c.iMotions, c.iMotions);
        EXPECT_EQ(c.iMax, e.GetMotionScrollMax());
        EXPECT_EQ(c.iMax, e.GetEmotionScrollMax());
        EXPECT_EQ(std::min(c.iMotions, 40), e.GetMotionCount());
        EXPECT_EQ("", Text(e.GetEmotionCell(3)));
        EXPECT_EQ("", Text(e.GetMotionCell(3)));
        EXPECT_EQ("", Text(e.GetEmotionCell(4)));
        EXPECT_EQ("", Text(e.GetMotionCell(4)));
        // Five past the maximum has to be held at the maximum, or the row checks below would be
        // off by five.
        e.SetMotionPage(c.iMax + 5);
        e.SetEmotionPage(c.iMax + 5);
        // The last page ends at the last kept row; rows past it are empty and clicks there do nothing.
        const int iLast = std::min(c.iMotions, 40) - 1 - c.iMax;
        EXPECT_EQ(qmtest::MotionName(c.iMax + iLast), Text(e.GetMotionRow(iLast)));
        // This is entered for the five-row list, whose last row is 4. The other cases end at row
        // 11, the bottom of the window, for example 39 - 28.
        if (iLast + 1 < TCtUiEMEditor::kListRows)
        {
            EXPECT_EQ("", Text(e.GetMotionRow(iLast + 1)));
            // A fresh editor has its first slot selected, so slot 0 is where a click on an empty
            // emotion row would show up.
            const int iBefore = m_Data.m_EMHotKey.GetBubble(0);
            e.OnLClick(e.GetEmotionRow(iLast + 1));
            e.OnLClick(e.GetMotionRow(iLast + 1));
            EXPECT_EQ(iBefore, m_Data.m_EMHotKey.GetBubble(0));
            EXPECT_FALSE(e.GetBubblePreview()->IsVisible());
        }
        e.CloseUi();
    }
}

TEST_F(TCtUiEMEditorTest, InRobotFormTheHumanOnlyMotionsUseTheBlackFont)
{
    // The form is set before the editor opens, so the list is first filled for a robot.
    m_Me.SetRobot(1, FALSE);
    Editor& e = Open({}, 20, 5);
    const std::set<int> off = {5, 9, 10, 11, 12, 14, 16, 18};
    // With 12 rows in the window, page 0 covers motions 0-11 and page 8 covers 8-19, which
    // together reach all 20.
    for (int page : {0, 8})
    {
        e.SetMotionPage(page);
        for (int r = 0; r < TCtUiEMEditor::kListRows; ++r)
        {
            SCOPED_TRACE(page + r);
            const GUiFont& f = e.GetMotionRow(r)->Font();
            const GUiFont& want = off.count(page + r) ? *e.GetUnavailableFont() : *e.GetListFont();
            EXPECT_EQ(want.Color(), f.Color());
        }
    }
    // Back in human form, UpdatePreview lets the editor take up the change before page 0 is
    // checked; motions such as 5 and 9 must have the normal colour again.
    m_Me.SetRobot(0, FALSE);
    e.UpdatePreview();
    e.SetMotionPage(0);
    for (int r = 0; r < TCtUiEMEditor::kListRows; ++r)
        EXPECT_EQ(e.GetListFont()->Color(), e.GetMotionRow(r)->Font().Color());
}

TEST_F(TCtUiEMEditorTest, ClicksSetTheSelectedSlotAndShowTheBubbleAndTheMotion)
{
    Editor& e = Open({});
    e.OnLClick(e.GetMotionCell(2));
    EXPECT_EQ(2, e.GetSelectedRow());
    EXPECT_TRUE(e.GetPhraseEdit(2)->HighLight());
    EXPECT_FALSE(e.GetKeyCell(0)->HighLight());
    // The selection is a row of the window, not a slot: row 2 on page 10 now means slot 12, which
    // the clicks below change.
    e.SetGridPage(10);
    e.OnLClick(e.GetEmotionRow(3));
    EXPECT_EQ(3, m_Data.m_EMHotKey.GetBubble(12));
    EXPECT_EQ(qmtest::EmotionName(3), Text(e.GetEmotionCell(2)));
    EXPECT_TRUE(e.GetEmotionRow(3)->HighLight());
    ASSERT_TRUE(e.GetBubblePreview()->IsVisible());
    EXPECT_STREQ(qmtest::EmotionImage(3).c_str(), e.GetBubblePreview()->GetImageName().c_str());
    // The preview bubble goes after 150 steps.
    e.OnControl(150);
    EXPECT_TRUE(e.GetBubblePreview()->IsVisible());
    // The limit is inclusive: the bubble still shows at 150 steps and goes at 151.
    e.OnControl(1);
    EXPECT_FALSE(e.GetBubblePreview()->IsVisible());

    e.SetMotionPage(2);
    // Row 4 on motion page 2 is motion 6.
    e.OnLClick(e.GetMotionRow(4));
    EXPECT_EQ(6, m_Data.m_EMHotKey.GetPoseID(12));
    EXPECT_EQ(qmtest::MotionName(6), Text(e.GetMotionCell(2)));
    ASSERT_NE(nullptr, e.GetPreviewPlayer());
    // The slot keeps the motion number 6, while the preview plays the pose that
    // GetBarehandedPoseID gives for it.
    EXPECT_EQ(m_Me.GetBarehandedPoseID(6), e.GetPreviewPose());
    EXPECT_EQ(m_Me.GetBarehandedPoseID(6), e.GetPreviewPlayer()->CurrentPose());
    e.CloseUi();
    EXPECT_EQ(0, e.GetPreviewPose());
}

TEST_F(TCtUiEMEditorTest, SavingKeepsPhrasesOfEmptyEditsAndWritesEveryLabel)
{
    Editor& e = Open({{"ALT-0", "\"1\",\"1\",\"keep me\""}, {"ALT-1", "\"2\",\"2\",\"old\""}});
    // An empty edit means no change on saving, so "keep me" must survive in slot 0.
    e.GetPhraseEdit(0)->Text(GUtString(""));
    // Semicolon and equals sign are also used by the file's own lines, so this phrase shows that
    // they do not split a value.
    e.GetPhraseEdit(1)->Text(GUtString("a;b=c"));
    e.OnLClick(e.GetSaveButton());
    ASSERT_EQ(1u, e.m_vLines.size());
    EXPECT_EQ("Your emotion settings have been saved!", e.m_vLines[0]);
    const std::string s = UserFile();
    // The file started with two labels; saving must write the other eighteen as well.
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_NE(s.find("ALT-" + std::to_string(i) + " = "), std::string::npos) << i;
        EXPECT_NE(s.find("CTL-" + std::to_string(i) + " = "), std::string::npos) << i;
    }
    EXPECT_NE(s.find("ALT-0 = \"1\",\"1\",\"keep me\";"), std::string::npos) << s;
    // The phrase with separators reads back as typed.
    TCtCommonData again;
    // The global is held across the load and put back, so the editor's second save below still
    // works on m_Data.
    TCtCommonData* pKeep = g_pCommonData;
    ASSERT_TRUE(again.LoadUserConfig(kUserPath));
    g_pCommonData = pKeep;
    EXPECT_STREQ("a;b=c", again.m_EMHotKey.GetPhrase(1).c_str());
    EXPECT_STREQ("keep me", again.m_EMHotKey.GetPhrase(0).c_str());

    // A double quote cannot stand in the file: that phrase is saved empty with a line in the log, the
    // other slots as they are.
    LogCapture log;
    e.GetPhraseEdit(2)->Text(GUtString("say \"hi\""));
    e.OnLClick(e.GetSaveButton());
    // Values are counted from 0, so value 2 is the phrase, the third one.
    EXPECT_TRUE(log.Saw("label ALT-2 value 2 can't be written, saved empty !"));
    const std::string t = UserFile();
    // Slot 2 was not in the file, so its motion and emotion are 0.
    EXPECT_NE(t.find("ALT-2 = \"0\",\"0\",\"\";"), std::string::npos) << t;
    EXPECT_NE(t.find("ALT-1 = \"2\",\"2\",\"a;b=c\";"), std::string::npos) << t;
}

TEST_F(TCtUiEMEditorTest, EnterInAPhraseEditSetsThePhraseAndSavesNothing)
{
    Editor& e = Open({{"ALT-2", "\"1\",\"1\",\"old\""}});
    // The file as loaded is kept to show that Enter changes memory and leaves the disk alone.
    const std::string before = UserFile();
    EXPECT_EQ(0, e.OnKeyDown(13)) << "no phrase edit has the focus";
    e.GetPhraseEdit(2)->Text(GUtString("new"));
    GUiSystem::Focus(e.GetPhraseEdit(2));
    // A return of 1 means the key was used; the edit also loses the focus, so another Enter would
    // find no phrase edit to act on.
    EXPECT_EQ(1, e.OnKeyDown(13));
    EXPECT_EQ(nullptr, GUiSystem::Focus());
    EXPECT_STREQ("new", m_Data.m_EMHotKey.GetPhrase(2).c_str());
    EXPECT_EQ(before, UserFile());
    EXPECT_EQ(0, e.OnKeyDown(27));
}

TEST_F(TCtUiEMEditorTest, LoadDefaultAsksFirstAndOnOkCopiesTheDefaultsAndSaves)
{
    // The defaults are a separate file beside the user's, with the same line format.
    m_Folder.Write("config/usercfgdefault.cfg", qmtest::ConfigText({{"ALT-3", "\"30\",\"2\",\"hello\""}}));
    Editor& e = Open({{"ALT-3", "\"4\",\"4\",\"mine\""}});
    EXPECT_STREQ("mine", m_Data.m_EMHotKey.GetPhrase(3).c_str());
    e.OnLClick(e.GetDefaultButton());
    // The question is put through the UI system's shared dialog, which the editor reaches through
    // the system given to it in Open.
    auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(m_pUi->Get(TCTGAMEUISYSTEM_COMMONDIALOG));
    ASSERT_NE(nullptr, pDialog);
    EXPECT_TRUE(pDialog->IsVisible());
    EXPECT_STREQ("mine", m_Data.m_EMHotKey.GetPhrase(3).c_str()) << "nothing changes before OK";
    pDialog->OnLClick(pDialog->GetOK());
    // OK has to reach three places: the data in memory, the visible edit and the user's file.
    EXPECT_STREQ("hello", m_Data.m_EMHotKey.GetPhrase(3).c_str());
    EXPECT_EQ("hello", Text(e.GetPhraseEdit(3)));
    EXPECT_NE(UserFile().find("ALT-3 = \"30\",\"2\",\"hello\";"), std::string::npos);
}

TEST_F(TCtUiEMEditorTest, ThePreviewHasItsCameraAndLightAndSwingsBackAtFortyFiveDegrees)
{
    Editor& e = Open({});
    MSnCamera* pCamera = e.GetCamera();
    ASSERT_NE(nullptr, pCamera);
    EXPECT_FLOAT_EQ(184.0f / 177.0f, pCamera->AspectRatio());
    EXPECT_FLOAT_EQ(26.0f, pCamera->LengthOfFocus());
    EXPECT_FLOAT_EQ(0.86f, pCamera->Aperture());
    EXPECT_FLOAT_EQ(10.0f, pCamera->NearPlane());
    EXPECT_FLOAT_EQ(10000.0f, pCamera->FarPlane());
    EXPECT_EQ(static_cast<MSnNodeEx*>(e.GetPreviewPlayer()), pCamera->MxSrcTargetNode());
    ASSERT_NO_FATAL_FAILURE(qmtest::ExpectPreviewLight(*e.GetPreviewView()));

    EXPECT_FLOAT_EQ(15.0f, e.GetTurnAngle());
    // A turn takes eleven steps: ten of delay, then the eleventh moves the angle by 3, from 15 to
    // 18.
    for (int i = 0; i < 10; ++i)
        e.OnControl(1);
    EXPECT_FLOAT_EQ(15.0f, e.GetTurnAngle()) << "ten steps are the delay";
    e.OnControl(1);
    EXPECT_FLOAT_EQ(18.0f, e.GetTurnAngle());
    for (int i = 0; i < 11; ++i)
        e.OnControl(1);
    EXPECT_FLOAT_EQ(21.0f, e.GetTurnAngle());
    // Eight more turns of 3 degrees take 21 to 45, where the sign of the step changes.
    for (int i = 0; i < 11 * 8; ++i)
        e.OnControl(1);
    EXPECT_FLOAT_EQ(45.0f, e.GetTurnAngle());
    EXPECT_FLOAT_EQ(-3.0f, e.GetTurnStep()) << "turned back at 45";
    for (int i = 0; i < 11; ++i)
        e.OnControl(1);
    EXPECT_FLOAT_EQ(42.0f, e.GetTurnAngle());
}

TEST_F(TCtUiEMEditorTest, TheFirstBuildMovesTheCameraByTheFormAndAFormChangeMovesItBack)
{
    // Open is not used here, because it shows the window, and the camera's height must be read
    // before the first UpdatePreview.
    m_Folder.Write("config/acct_hero.cfg", qmtest::ConfigText({}));
    ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
    qmtest::LoadEmotionRows(m_Data, 5, 5);
    {
        // The inner block ends this editor before the next one is built, so the two previews do
        // not overlap.
        Editor plain(m_pUi.get(), nullptr);
        ASSERT_NE(nullptr, plain.GetCamera());
        MSnNodeEx* pNode = plain.GetCamera()->MxCameraNode();
        ASSERT_NE(nullptr, pNode);
        const float fZ = pNode->LPosition()[2];
        plain.UpdatePreview();
        EXPECT_FLOAT_EQ(fZ, pNode->LPosition()[2]) << "no own player: nothing";
    }

    Editor e(m_pUi.get(), &m_Me);
    MSnNodeEx* pCam = e.GetCamera()->MxCameraNode();
    const float fStart = pCam->LPosition()[2];
    e.UpdatePreview();
    // With a start height of 100, the steps of this test give 95 after the first build, 115 as a
    // robot and 95 again as a human.
    EXPECT_NEAR(fStart - 5.0f, pCam->LPosition()[2], 1e-3f) << "a human first build moves up -5";
    e.UpdatePreview();
    EXPECT_NEAR(fStart - 5.0f, pCam->LPosition()[2], 1e-3f) << "no change, no rebuild";
    m_Me.SetRobot(1, FALSE);
    e.UpdatePreview();
    EXPECT_NEAR(fStart - 5.0f + 20.0f, pCam->LPosition()[2], 1e-3f) << "to robot: up 20 after a human first build";
    EXPECT_EQ(1, e.GetPreviewPlayer()->IsRobot());
    // The way back must undo exactly the 20 added before, or repeated form changes would make the
    // camera drift.
    m_Me.SetRobot(0, FALSE);
    e.UpdatePreview();
    EXPECT_NEAR(fStart - 5.0f, pCam->LPosition()[2], 1e-3f);
}
} // namespace
