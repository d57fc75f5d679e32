// The SDL input backend fed with events pushed into SDL's own queue, as the system would send them.
#include "Platform/PfSdlInput.h"

#include "Platform/PfSettings.h"

#include <gtest/gtest.h>

#if __has_include(<SDL.h>)
#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Queues one key event. Nothing is delivered here: the keyboard takes it in at its next state
// read.
void Key(SDL_Scancode code, bool bDown)
{
    SDL_Event e{};
    e.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// The event starts zeroed and the copy stops one byte short, so the text stays terminated even
// when it is cut. iStart counts characters, not bytes.
void Editing(const char* pUtf8, int iStart)
{
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, pUtf8, sizeof e.edit.text - 1);
    e.edit.start = iStart;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void Text(const char* pUtf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, pUtf8, sizeof e.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Brings a device to the point where it can be read: the data format is set first, then the device
// is acquired. Callers keep the system in an earlier local, so the device is destroyed before it.
std::unique_ptr<Pf::InputDevice> Open(Pf::InputSystem& system, uint32_t uInstance, Pf::InputDataFormat format)
{
    std::unique_ptr<Pf::InputDevice> d;
    EXPECT_EQ(system.CreateDevice(uInstance, d), Pf::kInputOk);
    EXPECT_EQ(d->SetDataFormat(format), Pf::kInputOk);
    EXPECT_EQ(d->Acquire(), Pf::kInputOk);
    return d;
}

class PfSdlInput : public testing::Test
{
  protected:
    // SDL's queue is shared by the whole process, so events that a test left unread would reach
    // the next one.
    void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
};

// Keys that set one sends with an E0 prefix have the top bit added: up is 0x48 with the prefix and
// so 0xC8, keypad enter is 0x1C and so 0x9C. Usages without a code give 0, and so must values
// beyond the keyboard range, up to 0xFFFFFFFF, without reading past a table.
TEST(PfSdlInputScanCodes, UsagesMapToSetOneCodes)
{
    struct Case
    {
        uint32_t uUsage;
        uint8_t uScan;
    } cases[] = {
        {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_Z, 0x2C},       {SDL_SCANCODE_1, 0x02},
        {SDL_SCANCODE_0, 0x0B},      {SDL_SCANCODE_RETURN, 0x1C},  {SDL_SCANCODE_ESCAPE, 0x01},
        {SDL_SCANCODE_SPACE, 0x39},  {SDL_SCANCODE_F1, 0x3B},      {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_UP, 0xC8},     {SDL_SCANCODE_LEFT, 0xCB},    {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_KP_0, 0x52},   {SDL_SCANCODE_LCTRL, 0x1D},   {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_GRAVE, 0x29},   {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
        {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_UNKNOWN, 0},    {SDL_SCANCODE_AUDIOPLAY, 0},
        {0xE8, 0},                   {0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pf::ScanCodeOfUsage(c.uUsage), c.uScan) << c.uUsage;
}

TEST_F(PfSdlInput, KeyEventsReachTheKeyboardBlock)
{
    auto system = Pf::CreateSdlInputSystem(nullptr, Pf::kInputVersion);
    ASSERT_TRUE(system);
    auto keyboard = Open(*system, Pf::kInputSysKeyboard, Pf::InputDataFormat::Keyboard);
    uint8_t aKeys[256];
    Key(SDL_SCANCODE_A, true);
    Key(SDL_SCANCODE_RIGHT, true);
    // The array was not initialised, so the zero expected for an untouched key shows that the read
    // fills the entire block.
    ASSERT_EQ(keyboard->GetDeviceState(256, aKeys), Pf::kInputOk);
    EXPECT_EQ(aKeys[0x1E], 0x80);
    EXPECT_EQ(aKeys[0xCD], 0x80);
    EXPECT_EQ(aKeys[0x30], 0);
    // Only A is released. The right arrow had no new event and must still read as held, because
    // key state lasts from one read to the next.
    Key(SDL_SCANCODE_A, false);
    ASSERT_EQ(keyboard->GetDeviceState(256, aKeys), Pf::kInputOk);
    EXPECT_EQ(aKeys[0x1E], 0);
    EXPECT_EQ(aKeys[0xCD], 0x80);
    Key(SDL_SCANCODE_RIGHT, false);

    // The size must match the 256-byte block, and one byte less is refused. A keyboard does not
    // accept a mouse format either.
    EXPECT_EQ(keyboard->GetDeviceState(255, aKeys), Pf::kInputFail);
    EXPECT_EQ(keyboard->SetDataFormat(Pf::InputDataFormat::Mouse2), Pf::kInputFail);
    keyboard->Unacquire();
    EXPECT_EQ(keyboard->GetDeviceState(256, aKeys), Pf::kInputNotAcquired);
    EXPECT_EQ(keyboard->Poll(), Pf::kInputNotAcquired);
}

TEST_F(PfSdlInput, MouseGathersMotionAndWheelBetweenReads)
{
    auto system = Pf::CreateSdlInputSystem(nullptr, Pf::kInputVersion);
    ASSERT_TRUE(system);
    auto mouse = Open(*system, Pf::kInputSysMouse, Pf::InputDataFormat::Mouse2);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = 5;
    e.motion.yrel = -3;
    // Pushed twice so that motion has to add up: 2 * 5 = 10 across and 2 * -3 = -6 down.
    SDL_PushEvent(&e);
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    // One wheel notch counts as 120, so this reads as -120.
    e.wheel.y = -1;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&e);
    Pf::InputMouseState m;
    ASSERT_EQ(mouse->GetDeviceState(sizeof m, &m), Pf::kInputOk);
    EXPECT_EQ(m.lX, 10);
    EXPECT_EQ(m.lY, -6);
    EXPECT_EQ(m.lZ, -120);
    EXPECT_EQ(m.aButtons[1], 0x80);
    EXPECT_EQ(m.aButtons[0], 0);
    // Reading uses up the motion and the wheel, but a held button stays down until its release
    // arrives.
    ASSERT_EQ(mouse->GetDeviceState(sizeof m, &m), Pf::kInputOk);
    EXPECT_EQ(m.lX, 0);
    EXPECT_EQ(m.lZ, 0);
    EXPECT_EQ(m.aButtons[1], 0x80);
    // The event still names the right button from the push above, so only its type has to change.
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    ASSERT_EQ(mouse->GetDeviceState(sizeof m, &m), Pf::kInputOk);
    EXPECT_EQ(m.aButtons[1], 0);
}

// Collects the flags of each notification. The listener is a plain function, so the object to fill
// travels through pUser.
struct Heard
{
    std::vector<uint32_t> flags;
    static void Listen(uint32_t uFlags, void* pUser) { static_cast<Heard*>(pUser)->flags.push_back(uFlags); }
};

// Gives an empty string both for no text and for a negative error code. The length comes from the
// return value, so no terminator is needed.
std::string Read(Pf::ImeContext& c, uint32_t uKind)
{
    char a[64];
    int32_t n = c.GetCompositionString(uKind, a, sizeof a);
    return n > 0 ? std::string(a, static_cast<size_t>(n)) : std::string();
}

TEST_F(PfSdlInput, CompositionAndResultReachTheContextInTheSystemPage)
{
    // Set before the input methods are created; page 932 makes the layout Japanese, language
    // 0x0411 in its low 16 bits.
    Pf::SetSetting("CODEPAGE", "932");
    auto methods = Pf::CreateSdlInputMethods();
    ASSERT_TRUE(methods);
    Heard heard;
    Pf::SetImeCompositionListener(&Heard::Listen, &heard);
    Pf::KeyboardLayout layout = methods->GetKeyboardLayout();
    EXPECT_EQ(layout & 0xFFFF, 0x0411u);
    EXPECT_TRUE(methods->IsIme(layout));
    Pf::ImeContext* c = methods->GetContext(nullptr);
    ASSERT_NE(c, nullptr);

    Editing("\xE3\x81\x8B\xE3\x81\xAA", 1); // "kana" in hiragana, cursor after the first
    // Nobody reads the queue between the push and this check, so the listener must have run during
    // the push itself.
    ASSERT_EQ(heard.flags.size(), 1u);
    EXPECT_EQ(heard.flags[0], Pf::kImeCompString | Pf::kImeCursorPosition);
    EXPECT_EQ(Read(*c, Pf::kImeCompString), "\x82\xA9\x82\xC8");
    // The context counts in bytes of the system page. Each kana takes 3 bytes in UTF-8 but 2 in
    // page 932, so a cursor after one character is 2 and the whole text is 4.
    EXPECT_EQ(c->GetCompositionString(Pf::kImeCursorPosition, nullptr, 0), 2);
    // A null buffer asks for the length only.
    EXPECT_EQ(c->GetCompositionString(Pf::kImeCompString, nullptr, 0), 4);
    char aShort[3];
    // A short buffer is filled to its size, even though that cuts the second character in half.
    EXPECT_EQ(c->GetCompositionString(Pf::kImeCompString, aShort, 3), 3);

    Text("\xE4\xBB\xAE"); // the committed kanji
    ASSERT_EQ(heard.flags.size(), 2u);
    EXPECT_TRUE(heard.flags[1] & Pf::kImeResultString);
    EXPECT_EQ(Read(*c, Pf::kImeResultString), "\x89\xBC");
    // Committing text ends the composition, so its string is empty and the cursor is back at 0.
    EXPECT_EQ(Read(*c, Pf::kImeCompString), "");
    EXPECT_EQ(c->GetCompositionString(Pf::kImeCursorPosition, nullptr, 0), 0);
    EXPECT_EQ(c->GetCompositionString(0x4000, nullptr, 0), Pf::kImeErrorGeneral);
    uint32_t uConv = 0, uSent = 0;
    EXPECT_FALSE(c->GetConversionStatus(uConv, uSent));
    EXPECT_EQ(c->GetCandidateList(0, nullptr, 0), 0u);
    char aName[8];
    EXPECT_GT(c->GetImeName(layout, aName, sizeof aName), 0);

    // A composition longer than an event's 32 bytes comes in the extended event, whole.
    std::string sLong;
    // Twenty characters make 60 bytes in UTF-8 and 40 in page 932.
    for (int i = 0; i < 20; ++i)
        sLong += "\xE3\x81\x8B";
    SDL_Event ext{};
    ext.type = SDL_TEXTEDITING_EXT;
    // The extended event carries a heap pointer that whoever takes it from the queue must free, so
    // the test takes the event back out and frees the text.
    ext.editExt.text = SDL_strdup(sLong.c_str());
    ext.editExt.start = 20;
    ASSERT_EQ(SDL_PushEvent(&ext), 1);
    ASSERT_EQ(SDL_PeepEvents(&ext, 1, SDL_GETEVENT, SDL_TEXTEDITING_EXT, SDL_TEXTEDITING_EXT), 1);
    SDL_free(ext.editExt.text);
    EXPECT_EQ(heard.flags.size(), 3u);
    EXPECT_EQ(c->GetCompositionString(Pf::kImeCompString, nullptr, 0), 40);
    EXPECT_EQ(c->GetCompositionString(Pf::kImeCursorPosition, nullptr, 0), 40);

    // Detached before heard goes out of scope. The context keeps following events without a
    // listener, as the cursor check after the next push shows, while the count stays at 3.
    Pf::SetImeCompositionListener(nullptr, nullptr);
    Editing("a", 9); // a cursor past the text stops at its end
    EXPECT_EQ(heard.flags.size(), 3u);
    EXPECT_EQ(c->GetCompositionString(Pf::kImeCursorPosition, nullptr, 0), 1);
    methods->ReleaseContext(nullptr, c);
    Pf::SetSetting("CODEPAGE", "");
}

TEST_F(PfSdlInput, VirtualControllerReadsInTheSetRanges)
{
    auto system = Pf::CreateSdlInputSystem(nullptr, Pf::kInputVersion);
    ASSERT_TRUE(system);
    // Three axes, four buttons and one hat, the counts that the capabilities must report below.
    int iIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 4, 1);
    ASSERT_GE(iIndex, 0) << SDL_GetError();
    std::vector<Pf::InputDeviceInstance> found;
    ASSERT_EQ(system->EnumDevices(Pf::kInputClassGameController, Pf::kInputEnumAttachedOnly, found), Pf::kInputOk);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_GE(found[0].uInstance, Pf::kSdlFirstController);
    {
        auto pad = Open(*system, found[0].uInstance, Pf::InputDataFormat::Joystick2);
        // The instance number is the SDL joystick id plus a fixed base, so taking the base off
        // leads back to the joystick. SDL finds only opened joysticks by id, so the pad has to be
        // open first.
        SDL_Joystick* pVirtual = SDL_JoystickFromInstanceID(
            static_cast<SDL_JoystickID>(found[0].uInstance - Pf::kSdlFirstController));
        ASSERT_NE(pVirtual, nullptr);
        std::vector<Pf::InputObject> axes;
        pad->EnumObjects(Pf::kInputObjectAxis, axes);
        ASSERT_EQ(axes.size(), 3u);
        for (const auto& o : axes)
            EXPECT_EQ(pad->SetAxisRange(o.uType, -1000, 1000), Pf::kInputOk);
        // The axis index sits above the low byte. The axes are 0 to 2, so index 3 names none.
        EXPECT_EQ(pad->SetAxisRange(Pf::kInputObjectAxis | 3 << 8, -1000, 1000), Pf::kInputFail);
        // The raw range is uneven, -32768 to 32767, yet both ends must land exactly on -1000 and
        // 1000.
        SDL_JoystickSetVirtualAxis(pVirtual, 0, 32767);
        SDL_JoystickSetVirtualAxis(pVirtual, 1, -32768);
        SDL_JoystickSetVirtualButton(pVirtual, 2, 1);
        SDL_JoystickSetVirtualHat(pVirtual, 0, SDL_HAT_RIGHT);
        // SDL applies the virtual values at its next joystick update, so the pad is polled before
        // its state is read.
        ASSERT_EQ(pad->Poll(), Pf::kInputOk);
        Pf::InputJoyState s;
        ASSERT_EQ(pad->GetDeviceState(sizeof s, &s), Pf::kInputOk);
        EXPECT_EQ(s.lX, 1000);
        EXPECT_EQ(s.lY, -1000);
        EXPECT_EQ(s.aButtons[2], 0x80);
        EXPECT_EQ(s.aButtons[0], 0);
        // Hats read in hundredths of a degree clockwise from up, so right is 9000. A hat that the
        // device lacks reads as centred, 0xFFFFFFFF.
        EXPECT_EQ(s.aPov[0], 9000u);
        EXPECT_EQ(s.aPov[1], 0xFFFFFFFFu);
        Pf::InputCapabilities caps;
        pad->GetCapabilities(caps);
        EXPECT_EQ(caps.uAxes, 3u);
        EXPECT_EQ(caps.uButtons, 4u);
        EXPECT_EQ(caps.uPovs, 1u);
        std::unique_ptr<Pf::InputEffect> effect;
        EXPECT_EQ(pad->CreateConstantForce(Pf::InputEffectParameters(), effect), Pf::kInputFail);
        // Unplugs the controller while the pad is still open; the next poll reports the loss, and
        // its old instance number no longer creates a device.
        SDL_JoystickDetachVirtual(iIndex);
        EXPECT_EQ(pad->Poll(), Pf::kInputLost);
    }
    std::unique_ptr<Pf::InputDevice> none;
    EXPECT_EQ(system->CreateDevice(found[0].uInstance, none), Pf::kInputFail);
    EXPECT_EQ(system->CreateDevice(7, none), Pf::kInputFail);
    // A version other than the expected one gives no system at all.
    EXPECT_EQ(Pf::CreateSdlInputSystem(nullptr, 0x0700), nullptr);
}
} // namespace
#endif
