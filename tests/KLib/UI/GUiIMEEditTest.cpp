/*
 * Checks the edit control that draws input-method text itself: composition, candidate line,
 * reading and history. Two fixtures share the job. The first feeds window messages to the GUiWin32
 * driver while a scripted input method supplies the strings; the second pushes SDL text events and
 * lets the message queue carry them to the same driver. Text services are tested through a
 * scripted framework whose sink is called directly. Much of the state is static in GUiIMEEdit and
 * CTsfUiLessMode, so it is reset around the tests, and edits are destroyed before the UI system
 * and the driver.
 */
#include "KLib/UI/GUiIMEEdit.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/CTsfUiLessMode.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiWin32.h"
#include "KLib/Utility/GUtCodePage.h"
#include "Platform/PfMessageQueue.h"
#include "Platform/PfScriptedIme.h"
#include "Platform/PfSettings.h"
#include "support/FakeClock.h"
#include "support/HandleFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
GUiFont Font16()
{
    return GUiFont("", 16, 16, 0, 0, GUiColor(255, 255, 255), GUiColor(255, 0, 0), FALSE, FALSE);
}

// Converts to the code page in force at the time of the call, so a test that needs a certain one
// must set CODEPAGE first.
std::string Local(const char* pUtf8)
{
    std::string s;
    GUtConvertCodePage(s, pUtf8, GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
    return s;
}

// Builds the lParam of a Windows key message: repeat count 1 in the low 16 bits, the scan code
// from bit 16 up. Scan code 0x1E gives 0x1E0001.
intptr_t ScanParam(int iScan)
{
    return static_cast<intptr_t>(1 | (iScan << 16));
}

// The UI system over the window-message driver in full screen, the input methods scripted.
class GUiIMEEditTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        Pf::ScriptedImeScript() = std::make_shared<Pf::ScriptedIme>();
        // Shared with the script slot, so a test can change what the input method reports between
        // two messages.
        m_pIme = Pf::ScriptedImeScript();
        m_pIme->bIsIme = true;
        GUiIMEEdit::ResetClassState();
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        // Registers the world in slot 0 with the same 800 x 600 size that GUiSystem::Init gets
        // below.
        G3DUniverse::FindSlot(0)->Set(m_uWorld, "DEFAULT_GAMWORLD", nullptr, 0, 0, 800, 600, 16, FALSE, TRUE, 2);
        m_uCursorScene = world.CreateScene2D();
        // The address of m_iWindow serves as the window handle; the int behind it holds no data
        // for the tests.
        m_pDriver = std::make_unique<GUiWin32>(&m_iWindow);
        // TRUE selects full screen, which the edit needs in order to install its input hooks. One
        // test closes the system and starts it again with FALSE.
        GUiSystem::Init(m_pDriver.get(), m_uWorld, world.GetDefaultViewport(), world.GetDefaultScene2D(),
                        m_uCursorScene, TRUE, 800, 600);
        GUiSystem::Font(Font16(), TRUE);
    }
    void TearDown() override
    {
        // The edits go while the UI system still runs. The system is closed next, then the scenes,
        // viewports and slot are reset, and the driver is released last because the system was
        // given a raw pointer to it.
        m_pEdits.clear();
        GUiSystem::Close();
        for (int j = 0; j < G3DGameWorld::kScenes; ++j)
        {
            G3DUniverse::FindSlot(0)->FindScene(j)->Reset();
            G3DUniverse::FindSlot(0)->FindViewport(j)->Reset();
        }
        G3DUniverse::FindSlot(0)->Reset();
        m_pDriver.reset();
        // Sinks, flag and services are static and would otherwise carry over into the next test.
        CTsfUiLessMode::ReleaseSinks();
        CTsfUiLessMode::m_bCandList = false;
        Pf::SetTextServices(nullptr);
        GUiIMEEdit::ResetClassState();
        HandleWorldFixture::TearDown();
    }
    // The edits are held by pointer, so a returned reference stays valid when the vector grows.
    GUiIMEEdit& NewEdit()
    {
        m_pEdits.push_back(std::make_unique<GUiIMEEdit>(10, 40, 200, 20, nullptr, GUtString(), GUiText::ALIGN_LEFT,
                                                        Font16(), FALSE));
        EXPECT_TRUE(m_pEdits.back()->Create());
        return *m_pEdits.back();
    }
    // 0 means that the message was taken. Any other value leaves it to default processing.
    int Send(uint32_t uMessage, uintptr_t wParam = 0, intptr_t lParam = 0)
    {
        return m_pDriver->HandleMessage(&m_iWindow, uMessage, wParam, lParam);
    }
    // Reads the fixed ten bytes, five roots of two bytes each, with spaces where a root is empty.
    static std::string Roots() { return std::string(GUiIMEEdit::m_sIMERoots, 10); }

    FakeClock m_Clock;
    int m_iWindow = 0;
    std::unique_ptr<GUiWin32> m_pDriver;
    std::shared_ptr<Pf::ScriptedIme> m_pIme;
    SCENE2Did m_uCursorScene = 0;
    std::vector<std::unique_ptr<GUiIMEEdit>> m_pEdits;
};
} // namespace

TEST_F(GUiIMEEditTest, TheCompositionShowsAtTheTextEndAndTheResultGoesInAtTheCaretWithinTheLimit)
{
    GUiIMEEdit& edit = NewEdit();
    ASSERT_NE(GUiIMEEdit::GetInputID(), 0u);
    edit.Text("ab");
    GUiSystem::Focus(&edit);
    m_pIme->strings[Pf::kImeCompString] = "xyz";
    m_pIme->iCursor = 2;
    EXPECT_EQ(Send(Pf::WM_IME_STARTCOMPOSITION), 0);
    // The lParam bits tell which parts changed, here the composition string and the cursor
    // position.
    EXPECT_EQ(Send(Pf::WM_IME_COMPOSITION, 0, Pf::kImeCompString | Pf::kImeCursorPosition), 0);
    EXPECT_STREQ(edit.CompositionView()->Text().c_str(), "xyz");
    EXPECT_TRUE(edit.CompositionView()->IsVisible());
    EXPECT_EQ(edit.CompositionView()->LX(), edit.TextEndPoint().X());
    // In this font a single byte takes 6 + 1 = 7 pixels, so cursor position 2 gives 14.
    EXPECT_EQ(edit.CompositionCaret()->LX(), 14) << "the two bytes before the cursor in the 12-wide font";
    EXPECT_TRUE(edit.IsContainUnEnglishKey());

    // With the caret after 'a', inserting the five result bytes before 'b' makes 7 bytes. A cut at
    // 5 would split the second double-byte character, so the text ends at 4 bytes.
    edit.MaxStringByte(5);
    edit.SetIndicatorPos(1);
    m_pIme->strings[Pf::kImeCompString] = "";
    m_pIme->strings[Pf::kImeResultString] = "c\xA4\x40\xA4\x41";
    EXPECT_EQ(Send(Pf::WM_IME_COMPOSITION, 0, Pf::kImeResultString), 0);
    // Cut to five bytes at a whole character: the tail goes.
    EXPECT_STREQ(edit.Text().c_str(), "ac\xA4\x40");
    EXPECT_STREQ(edit.CompositionView()->Text().c_str(), "");
    EXPECT_FALSE(edit.IsContainUnEnglishKey());
    EXPECT_EQ(Send(Pf::WM_IME_NOTIFY, 15, 0), 0);
    // A plain letter key gets a non-zero answer, so it still goes on to default processing.
    EXPECT_EQ(Send(Pf::WM_KEYDOWN, 'A', ScanParam(0x1E)), GUiIMEEdit::E_FAIL);
}

TEST_F(GUiIMEEditTest, TheHooksNeedTheWindowDriverAndFullScreenOrJapanese)
{
    // The fixture has started the UI in full screen, so it is closed and started again as a window
    // before any edit exists.
    GUiSystem::Close();
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    GUiSystem::Init(m_pDriver.get(), m_uWorld, world.GetDefaultViewport(), world.GetDefaultScene2D(),
                    m_uCursorScene, FALSE, 800, 600);
    GUiIMEEdit& edit = NewEdit();
    // No input id: the hooks were not installed for this edit.
    EXPECT_EQ(GUiIMEEdit::GetInputID(), 0u);
    GUiSystem::Focus(&edit);
    m_pIme->strings[Pf::kImeCompString] = "xyz";
    // The system's own windows show the composition; the message goes on to default processing.
    EXPECT_NE(Send(Pf::WM_IME_COMPOSITION, 0, Pf::kImeCompString), 0);
    EXPECT_STREQ(edit.CompositionView()->Text().c_str(), "");
}

TEST_F(GUiIMEEditTest, TheJapaneseCandidateLineIsNumberedTabSeparatedAndCutAt255Bytes)
{
    GUiIMEEdit& edit = NewEdit();
    GUiIMEEdit::m_iSystemLanguage = GUiIMEEdit::JAPANESE;
    GUiSystem::Focus(&edit);
    std::vector<std::string> texts;
    for (char c = 'a'; c < 'a' + 12; ++c)
        texts.push_back(std::string(1, c));
    // Twelve candidates with nine to a page: candidate 10 is on the second page, which holds
    // indexes 9 to 11, 'j' to 'l'. The numbering starts again at 1 on each page.
    m_pIme->candidates = Pf::MakeCandidateList(texts, 10, 9);
    EXPECT_EQ(Send(Pf::WM_IME_NOTIFY, Pf::kImeNotifyOpenCandidate, 0), 0);
    EXPECT_STREQ(edit.CandidateView()->Text().c_str(), "1.j\t2.k\t3.l");
    EXPECT_TRUE(edit.CandidateView()->IsVisible());

    // Nine entries of 2 + 40 bytes and eight tabs come to 386 bytes, well over the limit.
    texts.assign(9, std::string(40, 'x'));
    m_pIme->candidates = Pf::MakeCandidateList(texts, 0, 9);
    Send(Pf::WM_IME_NOTIFY, Pf::kImeNotifyChangeCandidate, 0);
    const GUtString& s = edit.CandidateView()->Text();
    EXPECT_EQ(s.Length(), 255);
    EXPECT_EQ(std::string(s.c_str(), 3), "1.x");

    Send(Pf::WM_IME_NOTIFY, Pf::kImeNotifyCloseCandidate, 0);
    EXPECT_STREQ(edit.CandidateView()->Text().c_str(), "");
    EXPECT_FALSE(edit.CandidateView()->IsVisible());
}

TEST_F(GUiIMEEditTest, TwoEditsHoldTheKeyboardLayoutOnce)
{
    NewEdit();
    NewEdit();
    EXPECT_EQ(GUiIMEEdit::KeyboardLayoutRefCount(), 2);
    // The second edit only raises the count. The layout is loaded for the first edit and unloaded
    // with the last one.
    EXPECT_EQ(GUiIMEEdit::KeyboardLayoutLoads(), 1);
    m_pEdits.pop_back();
    EXPECT_EQ(GUiIMEEdit::KeyboardLayoutUnloads(), 0);
    m_pEdits.pop_back();
    EXPECT_EQ(GUiIMEEdit::KeyboardLayoutRefCount(), 0);
    EXPECT_EQ(GUiIMEEdit::KeyboardLayoutUnloads(), 1);
}

TEST_F(GUiIMEEditTest, ChangJieTakesFourRadicalsSpaceClearsBackspaceRemovesTheLast)
{
    GUiIMEEdit& edit = NewEdit();
    GUiSystem::Focus(&edit);
    GUiIMEEdit::m_iSpecialIME = GUiIMEEdit::NEW_TUAJYE;
    // Five keys are sent, but the fifth leaves no trace: four radicals of two bytes fill 8 of the
    // 10 bytes and the last two stay blank.
    for (int iScan : {0x10, 0x11, 0x12, 0x13, 0x14})
        edit.OnIMEKeyDown(0, ScanParam(iScan));
    const std::string sFour = Local("手田水口");
    // The offsets below count two bytes to a radical, so the test stops here if the code page
    // gives another length.
    ASSERT_EQ(sFour.size(), 8u);
    EXPECT_EQ(Roots(), sFour + "  ");
    // Scan code 0x0E is Backspace and removes one whole radical, two bytes, leaving spaces in its
    // place.
    edit.OnIMEKeyDown(0, ScanParam(0x0E));
    EXPECT_EQ(Roots(), sFour.substr(0, 6) + "    ");
    // The view shows the radicals without the padding that the buffer keeps.
    EXPECT_STREQ(edit.ReadingView()->Text().c_str(), sFour.substr(0, 6).c_str());
    EXPECT_TRUE(edit.ReadingView()->IsVisible());
    // Scan code 0x39 is the space bar. It empties the buffer, and an empty reading hides its view.
    edit.OnIMEKeyDown(0, ScanParam(0x39));
    EXPECT_EQ(Roots(), std::string(10, ' '));
    EXPECT_FALSE(edit.ReadingView()->IsVisible());
    // A repeated key (its previous-state bit set) is not a reading key.
    edit.OnIMEKeyDown(0, ScanParam(0x10) | (1 << 30));
    EXPECT_EQ(Roots(), std::string(10, ' '));
}

TEST_F(GUiIMEEditTest, PhoneticKeysFillTheirSlots)
{
    const std::string sPage = Pf::GetSetting("CODEPAGE", "");
    // These symbols are expected as two bytes each, which needs the traditional Chinese code page
    // both for the roots and for Local().
    Pf::SetSetting("CODEPAGE", "950");
    GUiIMEEdit& edit = NewEdit();
    GUiIMEEdit::m_iSpecialIME = GUiIMEEdit::NEW_PHONETICS;
    edit.OnIMEKeyDown(0, ScanParam(0x10)); // an initial
    edit.OnIMEKeyDown(0, ScanParam(0x02)); // another initial replaces it
    edit.OnIMEKeyDown(0, ScanParam(0x04)); // a tone
    const std::string sRoots = Roots();
    const std::string sInitial = Local("ㄅ"), sTone = Local("ˇ");
    // Restored before the assertions, because a failing ASSERT leaves the test at once and the
    // setting would stay changed.
    Pf::SetSetting("CODEPAGE", sPage);
    ASSERT_EQ(sInitial.size(), 2u);
    // Ten bytes in five slots: the initial, two empty slots of two spaces each, the tone, and one
    // more empty slot. The second initial took the slot of the first.
    EXPECT_EQ(sRoots, sInitial + "    " + sTone + "  ");
}

TEST_F(GUiIMEEditTest, TheHistoryKeepsTenAndBrowsesRoundTheEnds)
{
    GUiIMEEdit& edit = NewEdit();
    GUiSystem::Focus(&edit);
    // Confirms "0" to "10", eleven entries. Only ten are kept, so "0" drops out and "1" becomes
    // the oldest.
    for (int i = 0; i < 11; ++i)
    {
        edit.Text(GUtString(i));
        GUiSystem::OnChar(13);
    }
    EXPECT_EQ(edit.CurStringListSize(), 10);
    ASSERT_NE(edit.GetFirstStringInStringList(), nullptr);
    EXPECT_STREQ(edit.GetFirstStringInStringList()->c_str(), "1");
    // An index equal to the list size means that no entry is being browsed.
    EXPECT_EQ(edit.StringListIndex(), 10);
    // One step back from 10 lands on index 9, the newest entry "10". A step forward from there
    // wraps to index 0.
    ASSERT_NE(edit.LastString(), nullptr);
    EXPECT_STREQ(edit.GetStringInStringList(edit.StringListIndex())->c_str(), "10");
    ASSERT_NE(edit.NextString(), nullptr);
    EXPECT_STREQ(edit.GetStringInStringList(edit.StringListIndex())->c_str(), "1") << "wraps to the oldest";
    edit.Text(GUtString());
    // Confirming an empty text adds no entry but puts the index back to 10, where a lookup finds
    // nothing.
    GUiSystem::OnChar(13);
    EXPECT_EQ(edit.CurStringListSize(), 10);
    EXPECT_EQ(edit.StringListIndex(), 10);
    EXPECT_EQ(edit.GetStringInStringList(10), nullptr);
}

TEST_F(GUiIMEEditTest, FocusDetachesTheContextAndRestoresItsOpenStateAndModes)
{
    GUiIMEEdit& edit = NewEdit();
    GUiSystem::Focus(&edit);
    // Set while the edit has the focus, so that this is the state to be remembered when the focus
    // goes.
    m_pIme->uConversion = 0x9;
    m_pIme->strings[Pf::kImeCompString] = "x";
    GUiSystem::Focus(nullptr);
    EXPECT_FALSE(m_pIme->bAssociated);
    EXPECT_EQ(m_pIme->iCancels, 1);
    EXPECT_FALSE(edit.CompositionView()->IsVisible());
    // Changes mode and open state while the edit is out of focus, so the values after refocusing
    // can only come from what the edit saved.
    m_pIme->uConversion = 0;
    m_pIme->bOpen = false;
    GUiSystem::Focus(&edit);
    EXPECT_TRUE(m_pIme->bAssociated);
    EXPECT_TRUE(m_pIme->bOpen);
    EXPECT_EQ(m_pIme->uConversion, 0x9u);
}

TEST_F(GUiIMEEditTest, TextServicesShowTheReadingUntilTheLastCandidateListEnds)
{
    auto script = std::make_shared<Pf::ScriptedTextServicesScript>();
    script->elements[1].kind = Pf::TsfElementKind::CandidateList;
    script->elements[1].candidates = {u"a", u"b"};
    script->elements[2].kind = Pf::TsfElementKind::CandidateList;
    script->elements[3].kind = Pf::TsfElementKind::ReadingInformation;
    script->elements[3].sReading = u"ab ";
    // The services must be in place before the edit is made, since creating it is what connects
    // the thread manager and the sink.
    Pf::SetTextServices(Pf::CreateScriptedTextServices(script));
    GUiIMEEdit& edit = NewEdit();
    ASSERT_TRUE(CTsfUiLessMode::HasThreadManager());
    ASSERT_NE(script->pSink, nullptr);
    GUiSystem::Focus(&edit);
    Pf::TsfSink& sink = *script->pSink;
    int32_t bShow = TRUE;
    EXPECT_EQ(sink.BeginUIElement(3, &bShow), CTsfUiLessMode::S_OK);
    // FALSE tells the service not to draw its own element, because the edit shows it.
    EXPECT_EQ(bShow, FALSE);
    // The trailing space of the scripted reading is trimmed.
    EXPECT_STREQ(edit.ReadingView()->Text().c_str(), "ab");
    sink.BeginUIElement(1, &bShow);
    sink.BeginUIElement(2, &bShow);
    // Two candidate lists are open, so ending the first leaves the reading in place. Ending the
    // second brings the count to zero and clears it.
    sink.EndUIElement(1);
    EXPECT_STREQ(edit.ReadingView()->Text().c_str(), "ab");
    sink.EndUIElement(2);
    EXPECT_STREQ(edit.ReadingView()->Text().c_str(), "");
    EXPECT_FALSE(edit.ReadingView()->IsVisible());
    // The script has no element 9, so the sink can't look it up and reports a bad argument.
    EXPECT_EQ(sink.BeginUIElement(9, &bShow), CTsfUiLessMode::E_INVALIDARG);

    CTsfUiLessMode::m_bCandList = true;
    sink.BeginUIElement(3, &bShow);
    EXPECT_STREQ(edit.ReadingView()->Text().c_str(), "") << "reading elements are ignored";
    sink.BeginUIElement(1, &bShow);
    // Candidate lists are still counted while the flag makes reading elements ignored.
    EXPECT_EQ(CTsfUiLessMode::OpenCandidateLists(), 1);
}

TEST_F(GUiIMEEditTest, TheSinkServesItsThreeInterfacesAndUiUpdatesSwitchOnce)
{
    auto script = std::make_shared<Pf::ScriptedTextServicesScript>();
    Pf::SetTextServices(Pf::CreateScriptedTextServices(script));
    // Sets up the sinks directly, so no edit is needed here.
    ASSERT_TRUE(CTsfUiLessMode::SetupSinks());
    CTsfUiLessMode::CUIElementSink* pSink = CTsfUiLessMode::ElementSink();
    ASSERT_NE(pSink, nullptr);
    void* p = nullptr;
    // A refused interface must null the out pointer and leave the reference count alone.
    EXPECT_EQ(pSink->QueryInterface(CTsfUiLessMode::IID_Other, &p), CTsfUiLessMode::E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(pSink->RefCount(), 1u);
    EXPECT_EQ(pSink->QueryInterface(CTsfUiLessMode::IID_ITfCompartmentEventSink, nullptr),
              CTsfUiLessMode::E_INVALIDARG);
    EXPECT_EQ(pSink->QueryInterface(CTsfUiLessMode::IID_ITfUIElementSink, &p), CTsfUiLessMode::S_OK);
    // A successful query adds a reference, which the Release below gives back.
    EXPECT_EQ(pSink->RefCount(), 2u);
    pSink->Release();
    // The counters also include setup work, so the checks compare differences. The second call to
    // disable must not unadvise again.
    const int iUnadvises = script->iUnadvises;
    CTsfUiLessMode::EnableUiUpdates(false);
    CTsfUiLessMode::EnableUiUpdates(false);
    EXPECT_EQ(script->iUnadvises, iUnadvises + 1);
    const int iAdvises = script->iAdvises;
    CTsfUiLessMode::EnableUiUpdates(true);
    EXPECT_EQ(script->iAdvises, iAdvises + 1);
    CTsfUiLessMode::ReleaseSinks();
    EXPECT_FALSE(CTsfUiLessMode::HasThreadManager());
    // Releasing must withdraw every sink that was advised, or the framework would go on holding
    // it.
    EXPECT_TRUE(script->advised.empty());
    Pf::SetTextServices(nullptr);
    EXPECT_FALSE(CTsfUiLessMode::SetupSinks()) << "no framework on this system";
}

#if __has_include(<SDL.h>)
#include "Platform/PfSdlInput.h"
#include "Platform/PfSdlWindow.h"
#include "Platform/PfWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace
{
// The window procedure of the game window: what the driver does not take gets default processing.
void WindowProcedure(const Pf::Message& m, void* pUser)
{
    // Non-zero is the driver's sign that it did not take the message.
    if (static_cast<GUiWin32*>(pUser)->HandleMessage(m.hWnd, m.uMessage, m.wParam, m.lParam) != 0)
        Pf::DefWindowProc(m.hWnd, m.uMessage, m.wParam, m.lParam);
}

// The same UI over the SDL window of the dummy video driver and SDL's own text-input events.
class GUiIMEEditSdl : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        m_sPage = Pf::GetSetting("CODEPAGE", "");
        // Code page 936 must be in force before the edit converts text, since the tests expect its
        // byte pairs.
        Pf::SetSetting("CODEPAGE", "936");
        // SDL picks its video driver when video starts, so the variable must be set before the
        // window system is created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        HandleWorldFixture::SetUp();
        Pf::SetInputMethodsFactory(&Pf::CreateSdlInputMethods);
        GUiIMEEdit::ResetClassState();
        Pf::SetWindowSystem(Pf::CreateSdlWindowSystem());
        std::string sWhy;
        m_hWnd = Pf::GetWindowSystem().CreateMainWindow("t", 320, 240, &sWhy);
        ASSERT_NE(m_hWnd, nullptr) << sWhy;
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        G3DUniverse::FindSlot(0)->Set(m_uWorld, "DEFAULT_GAMWORLD", nullptr, 0, 0, 800, 600, 16, FALSE, TRUE, 2);
        m_uCursorScene = world.CreateScene2D();
        m_pDriver = std::make_unique<GUiWin32>(m_hWnd);
        GUiSystem::Init(m_pDriver.get(), m_uWorld, world.GetDefaultViewport(), world.GetDefaultScene2D(),
                        m_uCursorScene, TRUE, 800, 600);
        // The queue keeps a raw pointer to the driver, so TearDown clears the dispatcher before it
        // releases the driver.
        Pf::GetThreadMessageQueue().SetDispatcher(&WindowProcedure, m_pDriver.get());
        // Drains the messages from opening the window, so that none of them reach the edit created
        // next.
        Run();
        m_pEdit = std::make_unique<GUiIMEEdit>(10, 40, 200, 20, nullptr, GUtString(), GUiText::ALIGN_LEFT,
                                               Font16(), FALSE);
        ASSERT_TRUE(m_pEdit->Create());
        GUiSystem::Focus(m_pEdit.get());
    }
    void TearDown() override
    {
        m_pEdit.reset();
        Pf::GetThreadMessageQueue().SetDispatcher(nullptr, nullptr);
        GUiSystem::Close();
        for (int j = 0; j < G3DGameWorld::kScenes; ++j)
        {
            G3DUniverse::FindSlot(0)->FindScene(j)->Reset();
            G3DUniverse::FindSlot(0)->FindViewport(j)->Reset();
        }
        G3DUniverse::FindSlot(0)->Reset();
        m_pDriver.reset();
        GUiIMEEdit::ResetClassState();
        HandleWorldFixture::TearDown();
        Pf::SetWindowSystem(nullptr);
        Pf::SetInputMethodsFactory(nullptr);
        unsetenv("SDL_VIDEODRIVER");
        Pf::SetSetting("CODEPAGE", m_sPage);
    }
    // Works in two stages: pumping turns SDL events into window messages, then the loop removes
    // and dispatches each one until the queue is empty.
    static void Run()
    {
        Pf::GetWindowSystem().PumpEvents();
        Pf::Message m;
        while (Pf::GetThreadMessageQueue().Peek(m, true))
            Pf::GetThreadMessageQueue().Dispatch(m);
    }
    // Only queues the event; nothing reaches the edit before Run(). The text is copied into a
    // fixed-size array in the event, so it must be short. iStart counts characters, not bytes.
    static void Editing(const char* pUtf8, int iStart)
    {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        std::strcpy(e.edit.text, pUtf8);
        e.edit.start = iStart;
        SDL_PushEvent(&e);
    }
    static void TextInput(const char* pUtf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strcpy(e.text.text, pUtf8);
        SDL_PushEvent(&e);
    }

    std::string m_sPage;
    void* m_hWnd = nullptr;
    std::unique_ptr<GUiWin32> m_pDriver;
    SCENE2Did m_uCursorScene = 0;
    std::unique_ptr<GUiIMEEdit> m_pEdit;
};

const char kMiddle[] = "\xE4\xB8\xAD"; // a character that is D6 D0 in code page 936
} // namespace

TEST_F(GUiIMEEditSdl, AnEditingEventShowsTheCompositionAndTheCommitGoesInAtTheCaret)
{
    ASSERT_NE(GUiIMEEdit::GetInputID(), 0u);
    m_pEdit->Text("ab");
    // Leaves exactly two bytes of room after "ab", enough for one double-byte character.
    m_pEdit->MaxStringByte(4);
    Editing((std::string(kMiddle) + "x").c_str(), 1);
    Run();
    EXPECT_STREQ(m_pEdit->CompositionView()->Text().c_str(), "\xD6\xD0x");
    EXPECT_TRUE(m_pEdit->CompositionView()->IsVisible());
    EXPECT_EQ(m_pEdit->CompositionView()->LX(), m_pEdit->TextEndPoint().X());
    // The caret stands after the first character: one double-byte cell of the 12-wide font.
    EXPECT_EQ(m_pEdit->CompositionCaret()->LX(), 13);

    TextInput(kMiddle);
    Run();
    EXPECT_STREQ(m_pEdit->Text().c_str(), "ab\xD6\xD0");
    EXPECT_STREQ(m_pEdit->CompositionView()->Text().c_str(), "");

    m_pEdit->Text("ab");
    m_pEdit->MaxStringByte(3);
    // Both events are queued before one Run(), so the commit follows its composition directly. The
    // result would need 2 + 2 = 4 bytes against a limit of 3.
    Editing(kMiddle, 1);
    TextInput(kMiddle);
    Run();
    EXPECT_STREQ(m_pEdit->Text().c_str(), "ab") << "a character that does not fit is left out whole";
}

TEST_F(GUiIMEEditSdl, PlainTextInputTypesTheSameBytesThroughCharacters)
{
    m_pEdit->Text("ab");
    // No editing event comes first, so this text does not end a composition and arrives as two
    // single-byte characters.
    TextInput(kMiddle);
    Run();
    EXPECT_STREQ(m_pEdit->Text().c_str(), "ab\xD6\xD0");
}
#endif
