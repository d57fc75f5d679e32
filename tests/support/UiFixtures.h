/*
 * Runs the UI system without a window. The driver stores the callbacks installed in it, and the
 * Fire methods call them back with the input a test chooses, while focus and cursor requests are
 * written to m_Calls in order. The fixture builds the game world first, then starts the UI system
 * on it with this driver, and takes both down in the reverse order. Press, Release and Tick skip
 * the driver and talk to the UI system directly.
 */
#pragma once
// The UI system over a game world of the recording device: a recording window driver, the fixed-width
// font rule and the installable clock. The world is universe 0; the UI is closed and the universe freed
// at tear-down.
#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiDriver.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "support/FakeClock.h"
#include "support/HandleFixtures.h"

#include <string>
#include <vector>

// Holds the latest callback for each slot, so installing one again replaces the former. The
// callbacks run synchronously, inside the Fire call.
class RecordingUiDriver final : public GUiDriver
{
  public:
    void TakeFocus() override { m_Calls.push_back("TakeFocus"); }
    const char* Name() override { return "RECORDING"; }
    void* WindowHandle() override { return nullptr; }
    void SetKeyCallback(int iKey, GUiKeyCallback pCallback, BOOL bRepeat) override
    {
        // The mask keeps the index within the 256 slots, so codes that differ only above the low
        // byte share one: 0x141 lands in the slot of 0x41.
        m_aKeys[iKey & 0xFF] = Key{pCallback, bRepeat};
    }
    void SetTickCallback(float fRate, GUiTickCallback pCallback, int iMaxSteps) override
    {
        m_fTickRate = fRate;
        m_pTick = pCallback;
        m_iTickMaxSteps = iMaxSteps;
    }
    void SetMouseCallbacks(int iButton, GUiMouseCallback pDown, GUiMouseCallback pDrag, GUiMouseCallback pUp,
                           GUiMouseCallback pDoubleClick, GUiWheelCallback pWheel) override
    {
        // Buttons other than 0 to 2 are ignored.
        if (iButton >= 0 && iButton < 3)
            m_aMouse[iButton] = Mouse{pDown, pDrag, pUp, pDoubleClick, pWheel};
    }
    void SetCharCallback(GUiCharCallback pCallback) override { m_pChar = pCallback; }
    void SetInputLangCallback(GUiNotifyCallback pCallback) override { m_pInputLang = pCallback; }
    void CursorPosition(int* pX, int* pY) override
    {
        // Either pointer may be null when only one coordinate is wanted.
        if (pX)
            *pX = m_iCursorX;
        if (pY)
            *pY = m_iCursorY;
    }
    void SetCursorPosition(int iX, int iY) override
    {
        // The position is kept for CursorPosition to return; no mouse callback is fired for the
        // move.
        m_iCursorX = iX;
        m_iCursorY = iY;
        m_Calls.push_back("SetCursorPosition " + std::to_string(iX) + "," + std::to_string(iY));
    }
    void ShowSystemCursor(BOOL bShow) override { m_Calls.push_back(bShow ? "Show" : "Hide"); }
    int IsKeyDown(int iKey) override { return m_abKeys[iKey & 0xFF]; }

    // Fire the installed callbacks as the window layer would; a missing one does nothing.
    void FireKey(int iKey, int iDown)
    {
        // Only the lookup is masked; the callback receives the key code as given.
        if (m_aKeys[iKey & 0xFF].pCallback)
            m_aKeys[iKey & 0xFF].pCallback(iKey, iDown);
    }
    enum MouseAction
    {
        kDown,
        kDrag,
        kUp,
        kDoubleClick
    };
    void FireMouse(int iButton, MouseAction action, int iX, int iY)
    {
        // The index is used as it is, so iButton must be 0 to 2 here.
        const Mouse& m = m_aMouse[iButton];
        GUiMouseCallback p = action == kDown   ? m.pDown
                             : action == kDrag ? m.pDrag
                             : action == kUp   ? m.pUp
                                               : m.pDoubleClick;
        if (p)
            p(iX, iY);
    }
    void FireWheel(int iX, int iY, int iDelta)
    {
        // The wheel callback is stored along with each button's callbacks; the one used here is
        // that of button 2.
        if (m_aMouse[2].pWheel)
            m_aMouse[2].pWheel(iX, iY, iDelta);
    }
    void FireChar(uint16_t uChar)
    {
        if (m_pChar)
            m_pChar(uChar);
    }
    void FireInputLang()
    {
        if (m_pInputLang)
            m_pInputLang();
    }
    void FireTick(int iSteps)
    {
        // The step count is passed on unchanged: m_iTickMaxSteps is recorded for tests to look at
        // and does not limit it.
        if (m_pTick)
            m_pTick(iSteps);
    }

    struct Key
    {
        GUiKeyCallback pCallback = nullptr;
        BOOL bRepeat = FALSE;
    };
    struct Mouse
    {
        GUiMouseCallback pDown = nullptr, pDrag = nullptr, pUp = nullptr, pDoubleClick = nullptr;
        GUiWheelCallback pWheel = nullptr;
    };
    Key m_aKeys[256];
    Mouse m_aMouse[3];
    GUiCharCallback m_pChar = nullptr;
    GUiNotifyCallback m_pInputLang = nullptr;
    GUiTickCallback m_pTick = nullptr;
    float m_fTickRate = 0.0f;
    int m_iTickMaxSteps = 0;
    std::vector<std::string> m_Calls;
    int m_iCursorX = 0;
    int m_iCursorY = 0;
    // A test sets these to choose what IsKeyDown answers; FireKey leaves them alone.
    bool m_abKeys[256] = {};
};

class UiFixture : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        // Has to come first, since m_uWorld is used right after it.
        HandleWorldFixture::SetUp();
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        // The world's slot is filled before the world is asked for a scene or viewport. The world
        // stays at 800 x 600, while m_iWidth and m_iHeight, which a test can change before this,
        // go to the UI system alone.
        G3DUniverse::FindSlot(0)->Set(m_uWorld, "DEFAULT_GAMWORLD", nullptr, 0, 0, 800, 600, 16, FALSE, TRUE,
                                      2);
        m_uCursorScene = world.CreateScene2D();
        GUiSystem::Init(&m_Driver, m_uWorld, world.GetDefaultViewport(), world.GetDefaultScene2D(),
                        m_uCursorScene, FALSE, m_iWidth, m_iHeight);
    }
    void TearDown() override
    {
        // The UI was started on this world's viewport and scenes, so it is closed before they are
        // reset. The slot itself is reset after its scenes and viewports.
        GUiSystem::Close();
        for (int j = 0; j < G3DGameWorld::kScenes; ++j)
        {
            G3DUniverse::FindSlot(0)->FindScene(j)->Reset();
            G3DUniverse::FindSlot(0)->FindViewport(j)->Reset();
        }
        G3DUniverse::FindSlot(0)->Reset();
        HandleWorldFixture::TearDown();
    }

    // One mouse event through the driver callbacks.
    static void Press(int iX, int iY) { GUiSystem::OnLMouseDown(iX, iY); }
    static void Release(int iX, int iY) { GUiSystem::OnLMouseUp(iX, iY); }
    static void Tick(int iTicks = 1)
    {
        GUiEvent e(GUIEVENT_TICK, iTicks);
        GUiSystem::HandleEvent(e);
    }

    static void SpritePosition(GUiView& v, int* pX, int* pY) { v.GetPosition(pX, pY); }
    static int SpriteDepth(GUiView& v)
    {
        // The depth is the third value of the hot spot; the other two are read only because the
        // call returns them together.
        int iX = 0, iY = 0, iZ = 0;
        v.GetHotSpot(&iX, &iY, &iZ);
        return iZ;
    }

    FakeClock m_Clock;
    RecordingUiDriver m_Driver;
    SCENE2Did m_uCursorScene = 0;
    int m_iWidth = 800;
    int m_iHeight = 600;
};
