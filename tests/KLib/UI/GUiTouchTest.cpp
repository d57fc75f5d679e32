#include "KLib/UI/GUiTouch.h"

#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct Seen
{
    uint32_t uID;
    GUiObject* pSender;
};

// Records every event delivered to the view it handles, then dispatches as usual.
class RecordingHandler : public GUiViewEventHandler
{
  public:
    int OnEvent(GUiObject* pView, const GUiEvent& e) override
    {
        m_Seen.push_back(Seen{e.EventID(), e.Sender()});
        return GUiViewEventHandler::OnEvent(pView, e);
    }
    std::vector<uint32_t> Ids(uint32_t uMask) const
    {
        std::vector<uint32_t> v;
        for (const Seen& s : m_Seen)
            if (s.uID & uMask)
                v.push_back(s.uID);
        return v;
    }
    std::vector<Seen> m_Seen;
};

class CountingAudio : public GUiAudioDevice
{
  public:
    uint32_t CreateAudio() override { return uNext++; }
    void DeleteAudio(uint32_t u) override { m_Deleted.push_back(u); }
    void Load(uint32_t, const char*) override {}
    BOOL IsPlaying(uint32_t) override { return FALSE; }
    void Stop(uint32_t) override {}
    void Play(uint32_t u, int) override { ++m_Plays[u]; }
    uint32_t uNext = 7;
    std::map<uint32_t, int> m_Plays;
    std::vector<uint32_t> m_Deleted;
};

constexpr uint32_t kTouchEvents = GUIEVENT_TOUCH_DOWN | GUIEVENT_TOUCH_UP;
constexpr uint32_t kButtonEvents = GUIEVENT_BUTTON_CHECKED | GUIEVENT_BUTTON_UNCHECKED;

class GUiTouchTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pParent = std::make_unique<GUiView>(10, 10, 300, 200, nullptr);
        m_pParent->EventHandler(&m_Record);
        // No window mediates these controls: what they report is what reaches the parent.
        m_pParent->Mediator(nullptr);
    }
    void TearDown() override
    {
        m_Owned.clear();
        m_pParent.reset();
        UiFixture::TearDown();
    }
    template <class T> T* Make(int x, int y, int w, int h, GUiView* pParent = nullptr)
    {
        m_Owned.emplace_back(new T(x, y, w, h, pParent ? pParent : m_pParent.get()));
        return static_cast<T*>(m_Owned.back().get());
    }
    void MoveMouse(int x, int y)
    {
        m_Driver.m_iCursorX = x;
        m_Driver.m_iCursorY = y;
        GUiSystem::OnTick(1);
    }

    RecordingHandler m_Record;
    std::unique_ptr<GUiView> m_pParent;
    std::vector<std::unique_ptr<GUiObject>> m_Owned;
};
} // namespace

TEST_F(GUiTouchTest, TwoClicksOnAButtonCheckThenUncheckAndTellTheParent)
{
    GUiButton* pButton = Make<GUiButton>(5, 5, 40, 20);
    m_pParent->Create();
    EXPECT_EQ(0x2000006u, pButton->ClassID());
    EXPECT_EQ(nullptr, pButton->Clone());
    Press(20, 20);
    Release(20, 20);
    EXPECT_TRUE(pButton->Check());
    Press(20, 20);
    Release(20, 20);
    EXPECT_FALSE(pButton->Check());
    EXPECT_EQ((std::vector<uint32_t>{GUIEVENT_BUTTON_CHECKED, GUIEVENT_BUTTON_UNCHECKED}),
              m_Record.Ids(kButtonEvents));
    for (const Seen& s : m_Record.m_Seen)
        EXPECT_EQ(pButton, s.pSender);
    EXPECT_EQ((std::vector<uint32_t>{GUIEVENT_TOUCH_DOWN, GUIEVENT_TOUCH_UP, GUIEVENT_TOUCH_DOWN,
                                     GUIEVENT_TOUCH_UP}),
              m_Record.Ids(kTouchEvents));
}

TEST_F(GUiTouchTest, HeldButtonShowsState3AndMovingOffShows0WithoutATouchUp)
{
    GUiTouch* pTouch = Make<GUiTouch>(5, 5, 40, 20);
    pTouch->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    m_pParent->Create();
    EXPECT_EQ(GUiObject_ST_IDLE, pTouch->State());
    MoveMouse(20, 20);
    EXPECT_EQ(GUiObject_ST_MOUSE_IN, pTouch->State());
    Press(20, 20);
    EXPECT_EQ(GUiObject_ST_MOUSE_IN_CHECK, pTouch->State());
    MoveMouse(200, 150);
    EXPECT_EQ(GUiObject_ST_IDLE, pTouch->State());
    Release(200, 150);
    EXPECT_EQ((std::vector<uint32_t>{GUIEVENT_TOUCH_DOWN}), m_Record.Ids(kTouchEvents));

    // Entering and releasing on it: the pressed image, then the hover image.
    MoveMouse(20, 20);
    Press(20, 20);
    Release(20, 20);
    EXPECT_EQ(GUiObject_ST_MOUSE_IN, pTouch->State());
    pTouch->SetState(9);
    EXPECT_EQ(GUiObject_ST_MOUSE_IN, pTouch->State()) << "outside 0..7 ignored";
    pTouch->SetState(GUiObject_ST_R_MOUSE_DRAG);
    EXPECT_EQ(GUiObject_ST_R_MOUSE_DRAG, pTouch->State());
}

TEST_F(GUiTouchTest, PressOnOneTouchAndReleaseOnItsNeighbourGivesNoTouchUp)
{
    GUiTouch* pLeft = Make<GUiTouch>(5, 5, 40, 20);
    GUiTouch* pRight = Make<GUiTouch>(60, 5, 40, 20);
    m_pParent->Create();
    Press(20, 20);
    Release(80, 20);
    ASSERT_EQ(1u, m_Record.m_Seen.size());
    EXPECT_EQ(GUIEVENT_TOUCH_DOWN, m_Record.m_Seen[0].uID);
    EXPECT_EQ(pLeft, m_Record.m_Seen[0].pSender);
    (void)pRight;
}

TEST_F(GUiTouchTest, ButtonStatesFollowCheckAndHover)
{
    GUiButton* pButton = Make<GUiButton>(5, 5, 40, 20);
    m_pParent->Create();
    struct Case
    {
        BOOL bCheck;
        bool bIn;
        int iState;
    } cases[] = {{FALSE, false, 0}, {TRUE, false, 1}, {FALSE, true, 2}, {TRUE, true, 3}};
    for (const Case& c : cases)
    {
        MoveMouse(c.bIn ? 20 : 250, 20);
        pButton->Check(c.bCheck);
        pButton->UpdateStateImage();
        EXPECT_EQ(c.iState, pButton->State()) << c.bCheck << c.bIn;
    }
}

TEST_F(GUiTouchTest, GroupArrowKeysMoveTheCheckAndAClickKeepsTheCheckedButton)
{
    GUiButtonGroup* pGroup = Make<GUiButtonGroup>(0, 0, 200, 40);
    GUiButton* b[3];
    for (int i = 0; i < 3; ++i)
        b[i] = Make<GUiButton>(10 + 50 * i, 5, 40, 20, pGroup);
    m_pParent->Create();
    auto Key = [&](int iKey)
    {
        GUiEvent e(GUIEVENT_KEY_DOWN, 0, 0, iKey);
        return pGroup->EventHandler()->OnEvent(pGroup, e);
    };
    auto Checked = [&]
    {
        std::string s;
        for (GUiButton* p : b)
            s += p->Check() ? '1' : '0';
        return s;
    };
    // Children are listed newest first: b[2], b[1], b[0].
    EXPECT_EQ(1, Key(37)) << "nothing checked: the last child";
    EXPECT_EQ(b[0], pGroup->CheckedButton());
    EXPECT_EQ("100", Checked());
    EXPECT_EQ(1, Key(37));
    EXPECT_EQ("100", Checked()) << "no child after the last";
    EXPECT_EQ(1, Key(39));
    EXPECT_EQ("010", Checked());
    Key(40);
    EXPECT_EQ("001", Checked());
    Key(39);
    EXPECT_EQ("001", Checked()) << "ChangeCheck(1) on the first child changes nothing";
    Key(38);
    EXPECT_EQ("010", Checked());
    EXPECT_EQ(0, Key(65));

    // Clicking the checked button keeps it; clicking another moves the check.
    Press(20 + 60, 20);
    Release(20 + 60, 20);
    EXPECT_EQ("010", Checked());
    Press(20, 20);
    Release(20, 20);
    EXPECT_EQ("100", Checked());
    EXPECT_EQ(b[0], pGroup->CheckedButton());
}

TEST_F(GUiTouchTest, CheckBoxCaptionOfTheSameLengthKeepsItsView)
{
    GUiCheckBox* pBox = Make<GUiCheckBox>(5, 5, 16, 20);
    m_pParent->Create();
    EXPECT_EQ(nullptr, pBox->TextPtr());
    pBox->Caption("Sound");
    GUiText* pFirst = pBox->TextPtr();
    ASSERT_NE(nullptr, pFirst);
    EXPECT_TRUE(pFirst->IsCreated());
    EXPECT_EQ(GUiRect(17, 2, 17 + 45 + 10 - 1, 2 + 17 - 1), pFirst->Rect());
    EXPECT_EQ(GUiText::ALIGN_CENTER, pFirst->Align());
    pBox->Caption("Music");
    EXPECT_EQ(pFirst, pBox->TextPtr());
    EXPECT_STREQ("Music", pBox->Caption().c_str());
    pBox->Caption("Ok");
    ASSERT_NE(nullptr, pBox->TextPtr());
    EXPECT_EQ(GUiRect(17, 2, 17 + 18 + 10 - 1, 18), pBox->TextPtr()->Rect());
    EXPECT_EQ(1, pBox->NumChildren());
}

// A screen puts its buttons above its background by layer offsets; the window's layer sort then gives each
// view the window's layer plus its offset, and the caption must still lie above its button, both for a
// caption made with the touch and for one given later.
TEST_F(GUiTouchTest, CaptionStaysAboveItsButtonThroughTheWindowsLayerSort)
{
    GUiView* pBackground = Make<GUiView>(0, 0, 80, 40);
    pBackground->SetLayerOffset(30);
    GUiTouch* pLater = Make<GUiTouch>(5, 5, 40, 20);
    pLater->Caption("Return");
    auto* pMade = new GUiTouch(5, 25, 40, 20, m_pParent.get(), GUtString("Exit"), GUiText::ALIGN_CENTER);
    m_Owned.emplace_back(pMade);
    for (GUiTouch* p : {pLater, pMade})
        p->SetLayerOffset(32);
    m_pParent->Create();
    m_pParent->SetViewLayer(20);
    for (GUiTouch* p : {pLater, pMade})
    {
        ASSERT_NE(nullptr, p->TextPtr());
        EXPECT_EQ(52, p->GetLayer());
        EXPECT_GT(p->TextPtr()->GetLayer(), p->GetLayer()) << p->Caption().c_str();
        EXPECT_GT(p->TextPtr()->GetLayer(), pBackground->GetLayer()) << p->Caption().c_str();
    }
}

TEST_F(GUiTouchTest, CaptionIsMadeOnDemandAndNeverTakesInput)
{
    GUiTouch* pTouch = Make<GUiTouch>(5, 5, 40, 20);
    EXPECT_EQ(nullptr, pTouch->TextPtr());
    EXPECT_STREQ("", pTouch->Caption().c_str());
    m_pParent->Create();
    pTouch->Caption("OK");
    ASSERT_NE(nullptr, pTouch->TextPtr());
    EXPECT_TRUE(pTouch->TextPtr()->IsCreated());
    EXPECT_EQ(pTouch->GetLayer() + 1, pTouch->TextPtr()->GetLayer());
    pTouch->Enable(TRUE, TRUE);
    EXPECT_FALSE(pTouch->TextPtr()->IsEnable());
    pTouch->BackgroundColor(GUiColor(1, 2, 3));
    EXPECT_EQ(GUiColor(1, 2, 3), pTouch->TextPtr()->BackgroundColor());
    pTouch->CaptionHighLight(1);
    EXPECT_EQ(1, pTouch->TextPtr()->HighLight());

    GUiTouch made(0, 0, 40, 20, m_pParent.get(), "Go");
    ASSERT_NE(nullptr, made.TextPtr());
    GUiTouch copy(made);
    ASSERT_NE(nullptr, copy.TextPtr());
    EXPECT_NE(made.TextPtr(), copy.TextPtr());
    EXPECT_EQ(&copy, copy.TextPtr()->Parent());
    EXPECT_STREQ("Go", copy.Caption().c_str());
}

TEST_F(GUiTouchTest, SoundsPlayOnHoverAndPressAndAreSharedByCopies)
{
    CountingAudio audio;
    GUiAudio::SetDevice(&audio);
    {
        GUiTouch* pTouch = Make<GUiTouch>(5, 5, 40, 20);
        pTouch->MouseInAudio("hover.wav");
        pTouch->MouseDownAudio("press.wav");
        const int iIn = pTouch->MouseInAudioID(), iDown = pTouch->MouseDownAudioID();
        ASSERT_NE(0, iIn);
        ASSERT_NE(0, iDown);
        pTouch->MouseInAudio("");
        EXPECT_EQ(iIn, pTouch->MouseInAudioID()) << "an empty name changes nothing";
        m_pParent->Create();
        MoveMouse(20, 20);
        Press(20, 20);
        EXPECT_EQ(1, audio.m_Plays[7]);
        EXPECT_EQ(1, audio.m_Plays[8]);
        auto pCopy = std::make_unique<GUiTouch>(*pTouch);
        m_Owned.clear();
        EXPECT_TRUE(audio.m_Deleted.empty()) << "the copy still holds both sounds";
        pCopy.reset();
        EXPECT_EQ(2u, audio.m_Deleted.size());
    }
    GUiAudio::SetDevice(nullptr);
}

TEST_F(GUiTouchTest, TouchGroupPointsAtItsMembersAndPassesTouchesOn)
{
    UTouchGroup* pGroup = Make<UTouchGroup>(100, 100, 120, 40);
    GUiTouch* pFirst = Make<GUiTouch>(0, 0, 20, 10, pGroup);
    Make<GUiTouch>(30, 0, 20, 10, pGroup);
    m_Driver.m_Calls.clear();
    m_pParent->Create();
    // The group sits at (110, 110) on screen; children are listed newest first, so the last child is the
    // first member, whose bottom-right pixel is (129, 119).
    ASSERT_FALSE(m_Driver.m_Calls.empty());
    EXPECT_EQ("SetCursorPosition 129,119", m_Driver.m_Calls.back());
    MoveMouse(129, 119);
    GUiEvent up(GUIEVENT_KEY_DOWN, 0, 0, 38);
    m_Driver.m_Calls.clear();
    EXPECT_EQ(1, pGroup->OnKeyDown(up));
    EXPECT_TRUE(m_Driver.m_Calls.empty()) << "no member after the last";
    GUiEvent down(GUIEVENT_KEY_DOWN, 0, 0, 40);
    EXPECT_EQ(1, pGroup->OnKeyDown(down));
    ASSERT_FALSE(m_Driver.m_Calls.empty());
    EXPECT_EQ("SetCursorPosition 159,119", m_Driver.m_Calls.back());
    EXPECT_EQ(0, pGroup->OnKeyDown(GUiEvent(GUIEVENT_KEY_DOWN, 0, 0, 13)));

    Press(115, 115);
    Release(115, 115);
    ASSERT_EQ((std::vector<uint32_t>{GUIEVENT_TOUCH_DOWN, GUIEVENT_TOUCH_UP}), m_Record.Ids(kTouchEvents));
    for (const Seen& seen : m_Record.m_Seen)
    {
        if (seen.uID & kTouchEvents)
        {
            EXPECT_EQ(pFirst, seen.pSender) << "passed on with the member as sender";
        }
    }
}

TEST(GUiLineTraceTest, HalfWayIsTheMidpoint)
{
    GUiLineTrace trace(0, 0, 0, 10, 20, 30);
    trace.Update(0.5f);
    EXPECT_FLOAT_EQ(5.0f, trace.X());
    EXPECT_FLOAT_EQ(10.0f, trace.Y());
    EXPECT_FLOAT_EQ(15.0f, trace.Z());
    std::unique_ptr<GUiTrace> pCopy(trace.Clone());
    EXPECT_FLOAT_EQ(0.5f, pCopy->T());
}
