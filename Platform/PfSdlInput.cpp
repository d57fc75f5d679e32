/*
 * Turns SDL's events and joystick calls into polled input devices and an input method interface.
 * An event watch writes key, mouse and text events into one process-wide hub behind a mutex;
 * keyboard, mouse and composition reads copy from that hub, while controllers are read straight
 * from SDL. Systems, devices and input method objects each hold a share of the hub, and the watch
 * runs while any share exists. A device must be given its data format, then be acquired, before it
 * can be polled or read. Controllers, force feedback and effects hold their own subsystem shares,
 * so they may outlive the system that created them.
 */
#include "Platform/PfSdlInput.h"

#include "Platform/PfCodePage.h"
#include "Platform/PfDebugOutput.h"
#include "Platform/PfSdl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#if __has_include(<SDL.h>)
#include <SDL.h>
#define QM_HAVE_SDL 1
#endif

namespace Pf
{
namespace
{
// Set-1 scan codes by USB HID usage, 0x04 (A) up to 0x8B.
constexpr uint8_t kUsageToScan[] = {
    0,    0,    0,    0,    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, // 0x00
    0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x02, 0x03, // 0x10
    0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x1C, 0x01, 0x0E, 0x0F, 0x39, 0x0C, 0x0D, 0x1A, // 0x20
    0x1B, 0x2B, 0x2B, 0x27, 0x28, 0x29, 0x33, 0x34, 0x35, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, // 0x30
    0x41, 0x42, 0x43, 0x44, 0x57, 0x58, 0xB7, 0x46, 0xC5, 0xD2, 0xC7, 0xC9, 0xD3, 0xCF, 0xD1, 0xCD, // 0x40
    0xCB, 0xD0, 0xC8, 0x45, 0xB5, 0x37, 0x4A, 0x4E, 0x9C, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, // 0x50
    0x48, 0x49, 0x52, 0x53, 0x56, 0xDD, 0,    0x8D, 0x64, 0x65, 0x66, 0,    0,    0,    0,    0,    // 0x60
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    // 0x70
    0,    0,    0,    0,    0,    0xB3, 0,    0x73, 0x70, 0x7D, 0x79, 0x7B,                         // 0x80
};
// The modifiers, usages 0xE0 to 0xE7: left control, shift, alt, logo, then the right ones.
constexpr uint8_t kModifierScan[] = {0x1D, 0x2A, 0x38, 0xDB, 0x9D, 0x36, 0xB8, 0xDC};

// What the event watch gathers; one for the process, shared by every device and context.
struct InputHub
{
    // Guards every other member; SDL may run the watch on a different thread from the one reading.
    std::mutex mutex;
    int iUsers = 0;
    // Indexed by set-1 scan code, 0x80 while down. Extended keys lie in the upper half: left
    // control is 0x1D, right control 0x9D.
    uint8_t aKeys[256] = {};
    // Sums since the last mouse read or acquire, not positions; lDz is the wheel at 120 a notch.
    int32_t lDx = 0, lDy = 0, lDz = 0;
    uint8_t aButtons[8] = {};
    std::string sComposition; // UTF-8
    int iCursor = 0;          // characters into the composition
    std::string sResult;      // UTF-8
    ImeCompositionListener pListener = nullptr;
    void* pListenerUser = nullptr;
};

// The static is built on first use, which the language makes safe between threads.
InputHub& Hub()
{
    static InputHub s_Hub;
    return s_Hub;
}

// The bytes of the first iChars UTF-8 characters of s.
size_t Utf8Prefix(const std::string& s, int iChars)
{
    // Bytes of the form 10xxxxxx continue a character, so each round takes a lead byte and all
    // that follow it. For a one-byte character followed by a two-byte one, iChars 1 gives 1 and
    // iChars 2 gives 3. A count past the end gives the whole size, and zero or less gives 0.
    size_t u = 0;
    for (int n = 0; n < iChars && u < s.size(); ++n)
        for (++u; u < s.size() && (static_cast<uint8_t>(s[u]) & 0xC0) == 0x80; ++u)
        {
        }
    return u;
}

// Readers expect text, and lengths in bytes, in the system code page, while the hub keeps UTF-8.
std::string ToSystem(const std::string& sUtf8)
{
    std::string s;
    ConvertCodePage(s, sUtf8, CODEPAGE_SYSTEM, CODEPAGE_UTF8);
    return s;
}

#ifdef QM_HAVE_SDL
// SDL numbers the middle button before the right one; the state array has right at 1 and middle at
// 2. Any other button gives -1, which the watch ignores.
int MouseButtonIndex(uint8_t uButton)
{
    switch (uButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

// SDL calls this as events are added, before the program takes them from the queue. The hub is
// updated under its mutex, but the listener is called after the mutex is free: it may well ask for
// the composition string, which takes the same non-recursive mutex and would otherwise deadlock.
int SDLCALL Watch(void*, SDL_Event* e)
{
    InputHub& h = Hub();
    uint32_t uNotify = 0;
    {
        std::lock_guard<std::mutex> lock(h.mutex);
        switch (e->type)
        {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL scan codes are USB HID usages, so they go straight into the table lookup: A is
            // usage 0x04 and sets entry 0x1E. A key without a scan code yields 0 and is dropped,
            // so entry 0 stays clear.
            if (uint8_t u = ScanCodeOfUsage(static_cast<uint32_t>(e->key.keysym.scancode)))
                h.aKeys[u] = e->type == SDL_KEYDOWN ? 0x80 : 0;
            break;
        case SDL_MOUSEMOTION:
            // Added up rather than stored, since several motions can arrive between two reads.
            h.lDx += e->motion.xrel;
            h.lDy += e->motion.yrel;
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, which is turned back here. One notch up
            // gives 120, two down give -240.
            h.lDz += (e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e->wheel.y : e->wheel.y) * 120;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (int i = MouseButtonIndex(e->button.button); i >= 0)
                h.aButtons[i] = e->type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0;
            break;
        case SDL_TEXTEDITING:
            // The event's text is a fixed array, so strnlen keeps the copy inside it even without
            // a terminator.
            h.sComposition.assign(e->edit.text, strnlen(e->edit.text, sizeof e->edit.text));
            h.iCursor = std::max(0, e->edit.start);
            uNotify = kImeCompString | kImeCursorPosition;
            break;
        case SDL_TEXTEDITING_EXT:
            // Here the text is a pointer, and a null one is taken as an empty composition.
            h.sComposition = e->editExt.text ? e->editExt.text : "";
            h.iCursor = std::max(0, e->editExt.start);
            uNotify = kImeCompString | kImeCursorPosition;
            break;
        case SDL_TEXTINPUT:
            // Committed text ends the composition, so the listener hears of the result and the
            // emptied composition in a single call. The result stays readable until the next
            // commit replaces it.
            h.sResult.assign(e->text.text, strnlen(e->text.text, sizeof e->text.text));
            h.sComposition.clear();
            h.iCursor = 0;
            uNotify = kImeResultString | kImeCompString | kImeCursorPosition;
            break;
        default:
            break;
        }
    }
    if (uNotify)
    {
        ImeCompositionListener pListener;
        void* pUser;
        {
            std::lock_guard<std::mutex> lock(h.mutex);
            // Both are copied under one lock, so the function and its user pointer belong to the
            // same registration.
            pListener = h.pListener;
            pUser = h.pListenerUser;
        }
        if (pListener)
            pListener(uNotify, pUser);
    }
    // SDL ignores what an event watch returns; it cannot filter the event out.
    return 1;
}

// One user of the hub: the first starts SDL's events and the watch, the last stops them.
class HubUser
{
  public:
    HubUser()
    {
        // On failure m_bOk stays false, and the destructor then gives nothing back.
        if (!AcquireSdlSubsystems(SDL_INIT_EVENTS))
            return;
        m_bOk = true;
        InputHub& h = Hub();
        std::lock_guard<std::mutex> lock(h.mutex);
        // Only the step from zero users resets the hub. A second user joining later must not wipe
        // keys that are held down for the first.
        if (h.iUsers++ == 0)
        {
            // Whatever happened while nobody watched is not known to be current.
            std::memset(h.aKeys, 0, sizeof h.aKeys);
            std::memset(h.aButtons, 0, sizeof h.aButtons);
            h.lDx = h.lDy = h.lDz = 0;
            h.sComposition.clear();
            h.sResult.clear();
            h.iCursor = 0;
            // Compositions longer than an event's 32 bytes come whole.
            SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
            SDL_AddEventWatch(&Watch, nullptr);
        }
    }
    ~HubUser()
    {
        if (!m_bOk)
            return;
        InputHub& h = Hub();
        {
            std::lock_guard<std::mutex> lock(h.mutex);
            // The watch goes before the events subsystem is released below, while SDL's event
            // system is still held.
            if (--h.iUsers == 0)
                SDL_DelEventWatch(&Watch, nullptr);
        }
        ReleaseSdlSubsystems(SDL_INIT_EVENTS);
    }
    // A copy would give back the same share twice.
    HubUser(const HubUser&) = delete;
    HubUser& operator=(const HubUser&) = delete;
    bool Ok() const { return m_bOk; }

  private:
    bool m_bOk = false;
};

// Hat directions become hundredths of a degree, clockwise from up: right is 90 degrees, so 9000.
// Combinations outside the eight directions read as centred.
uint32_t PointOfView(uint8_t uHat)
{
    switch (uHat)
    {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return 0xFFFFFFFFu; // centred
    }
}

// The number of axis fields ReadJoystick can fill: three positions, three rotations and two
// sliders.
constexpr int kMaxAxes = 8;

// SDL's indices shift when controllers come and go, while an instance id stays with one
// connection. The index is therefore looked up just before it is used; -1 means the controller is
// gone.
int DeviceIndexOf(SDL_JoystickID id)
{
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
            return i;
    return -1;
}

// Accepts null, so the result of a failed open can be passed in unchecked.
bool HasConstantForce(SDL_Haptic* p)
{
    return p && (SDL_HapticQuery(p) & SDL_HAPTIC_CONSTANT) != 0;
}

// A share of SDL subsystems for an object that may outlive the one that started them.
class Subsystems
{
  public:
    // The flags are kept only if the start succeeded. Zero flags start nothing and leave nothing
    // to release, which is what keyboards and mice use.
    explicit Subsystems(uint32_t uFlags) : m_uFlags(AcquireSdlSubsystems(uFlags) ? uFlags : 0) {}
    ~Subsystems()
    {
        if (m_uFlags)
            ReleaseSdlSubsystems(m_uFlags);
    }
    Subsystems(const Subsystems&) = delete;
    Subsystems& operator=(const Subsystems&) = delete;

  private:
    uint32_t m_uFlags;
};

// A controller's force feedback, closed when its device and its last effect are gone.
class Haptic
{
  public:
    explicit Haptic(SDL_Haptic* p) : m_pHaptic(p) {}
    // The body runs before the members are destroyed, so the device closes while m_Share still
    // holds the haptic subsystem.
    ~Haptic() { SDL_HapticClose(m_pHaptic); }
    Haptic(const Haptic&) = delete;
    Haptic& operator=(const Haptic&) = delete;
    SDL_Haptic* Get() const { return m_pHaptic; }

  private:
    Subsystems m_Share{SDL_INIT_HAPTIC};
    SDL_Haptic* m_pHaptic;
};

class SdlEffect final : public InputEffect
{
  public:
    SdlEffect(std::shared_ptr<Haptic> haptic, int iEffect) : m_Haptic(std::move(haptic)), m_iEffect(iEffect) {}
    // m_Haptic is dropped only after this body, so the haptic device is still open when its effect
    // is destroyed.
    ~SdlEffect() override { SDL_HapticDestroyEffect(m_Haptic->Get(), m_iEffect); }

  private:
    std::shared_ptr<Haptic> m_Haptic;
    int m_iEffect;
};

// One class serves keyboard, mouse and controller; Expected tells which from the joystick pointer
// and the instance number. The device owns the joystick it is given and closes it.
class SdlDevice final : public InputDevice
{
  public:
    SdlDevice(uint32_t uInstance, SDL_Joystick* pJoystick, bool bHaptic)
        : m_Joysticks(pJoystick ? SDL_INIT_JOYSTICK : 0), m_uInstance(uInstance), m_pJoystick(pJoystick)
    {
        // Until SetAxisRange is called an axis reports 0 to 65535, SDL's raw values shifted up by
        // 32768.
        for (auto& r : m_aRanges)
            r = {0, 65535};
        if (m_pJoystick && bHaptic && SDL_JoystickIsHaptic(m_pJoystick) == 1)
        {
            SDL_Haptic* p = SDL_HapticOpenFromJoystick(m_pJoystick);
            // Haptics without constant force are closed at once. A non-null m_Haptic therefore
            // means CreateConstantForce has something to work with, and EnumObjects uses it to
            // flag actuators.
            if (HasConstantForce(p))
                m_Haptic = std::make_shared<Haptic>(p);
            else if (p)
                SDL_HapticClose(p);
        }
    }
    ~SdlDevice() override
    {
        // The haptic was opened from this joystick, so the device's share goes first. An effect
        // still alive holds a share of its own and keeps the haptic open.
        m_Haptic.reset();
        if (m_pJoystick)
            SDL_JoystickClose(m_pJoystick);
    }
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    // Both arguments are ignored; any level is accepted.
    InputResult SetCooperativeLevel(void*, uint32_t) override { return kInputOk; }
    InputResult SetDataFormat(InputDataFormat format) override
    {
        // Only the format that fits this kind of device is taken, and Acquire refuses until one
        // has been.
        if (format != Expected())
            return kInputFail;
        m_bFormatSet = true;
        return kInputOk;
    }
    InputResult Acquire() override
    {
        if (!m_bFormatSet)
            return kInputFail;
        // Only a controller can be lost; keyboard and mouse have no joystick to check.
        if (m_pJoystick && !SDL_JoystickGetAttached(m_pJoystick))
            return kInputLost;
        // Acquiring again while already acquired skips this, so motion not yet read is kept.
        if (m_uInstance == kInputSysMouse && !m_bAcquired)
        {
            // Motion from before the mouse was taken is not this reader's.
            std::lock_guard<std::mutex> lock(Hub().mutex);
            Hub().lDx = Hub().lDy = Hub().lDz = 0;
        }
        m_bAcquired = true;
        return kInputOk;
    }
    InputResult Unacquire() override
    {
        // The format stays set, so Acquire can follow directly.
        m_bAcquired = false;
        return kInputOk;
    }
    InputResult Poll() override
    {
        if (!m_bAcquired)
            return kInputNotAcquired;
        if (m_pJoystick)
        {
            // Refreshes the values SDL holds for ReadJoystick. Keyboard and mouse need nothing
            // here, as the watch fills the hub when events arrive.
            SDL_JoystickUpdate();
            if (!SDL_JoystickGetAttached(m_pJoystick))
            {
                // After a loss, further calls report not acquired until Acquire succeeds again.
                m_bAcquired = false;
                return kInputLost;
            }
        }
        return kInputOk;
    }
    InputResult GetDeviceState(uint32_t uSize, void* pState) override
    {
        if (!m_bAcquired)
            return kInputNotAcquired;
        if (!pState)
            return kInputFail;
        InputHub& h = Hub();
        switch (Expected())
        {
        case InputDataFormat::Keyboard:
        {
            // The size must match exactly, here 256 bytes, which catches a caller reading with
            // another format's structure.
            if (uSize != sizeof h.aKeys)
                return kInputFail;
            std::lock_guard<std::mutex> lock(h.mutex);
            std::memcpy(pState, h.aKeys, sizeof h.aKeys);
            return kInputOk;
        }
        case InputDataFormat::Mouse2:
        {
            if (uSize != sizeof(InputMouseState))
                return kInputFail;
            InputMouseState m;
            {
                std::lock_guard<std::mutex> lock(h.mutex);
                m.lX = h.lDx;
                m.lY = h.lDy;
                m.lZ = h.lDz;
                // Reading consumes the motion. The sums are shared by the process, so a second
                // mouse device reading straight after gets zero. Buttons are levels and stay.
                h.lDx = h.lDy = h.lDz = 0;
                std::memcpy(m.aButtons, h.aButtons, sizeof m.aButtons);
            }
            std::memcpy(pState, &m, sizeof m);
            return kInputOk;
        }
        case InputDataFormat::Joystick2:
            if (uSize != sizeof(InputJoyState))
                return kInputFail;
            // The same check as in Poll, since a controller can vanish between the two calls.
            if (!SDL_JoystickGetAttached(m_pJoystick))
            {
                m_bAcquired = false;
                return kInputLost;
            }
            ReadJoystick(*static_cast<InputJoyState*>(pState));
            return kInputOk;
        }
        return kInputFail;
    }
    InputResult GetCapabilities(InputCapabilities& caps) override
    {
        caps = InputCapabilities();
        if (m_pJoystick)
        {
            caps.uAxes = static_cast<uint32_t>(Axes());
            // The clamp turns SDL's negative error result into 0 and caps the count at the 128
            // buttons ReadJoystick fills; hats are capped at four for the same reason.
            caps.uButtons = static_cast<uint32_t>(std::clamp(SDL_JoystickNumButtons(m_pJoystick), 0, 128));
            caps.uPovs = static_cast<uint32_t>(std::clamp(SDL_JoystickNumHats(m_pJoystick), 0, 4));
        }
        else if (m_uInstance == kInputSysMouse)
        {
            // X, Y and the wheel. A keyboard falls through with the default capabilities.
            caps.uAxes = 3;
            caps.uButtons = 8;
        }
        return kInputOk;
    }
    InputResult EnumObjects(uint32_t uTypeMask, std::vector<InputObject>& objects) override
    {
        objects.clear();
        // Having no axes to list is not an error: the caller gets an empty list and success.
        if (!m_pJoystick || !(uTypeMask & kInputObjectAxis))
            return kInputOk;
        // The axis index sits above the low eight bits of the type, where SetAxisRange finds it
        // again: axis 2 adds 0x200. Only the first two axes are flagged as actuators, and only
        // with force feedback present.
        for (int i = 0; i < Axes(); ++i)
            objects.push_back(InputObject{kInputObjectAxis | static_cast<uint32_t>(i) << 8,
                                          m_Haptic && i < 2 ? kInputObjectFlagActuator : 0u});
        return kInputOk;
    }
    InputResult SetAxisRange(uint32_t uObjectType, int32_t iMin, int32_t iMax) override
    {
        // Undoes the packing of EnumObjects: the shift binds before the mask, so 0x200 in the type
        // gives axis 2.
        uint32_t uAxis = uObjectType >> 8 & 0xFFFF;
        // The null test comes first, so Axes is asked only of a real joystick. Empty and reversed
        // ranges are refused, which keeps the span in ReadJoystick positive.
        if (!m_pJoystick || !(uObjectType & kInputObjectAxis) || uAxis >= static_cast<uint32_t>(Axes()) ||
            iMin >= iMax)
            return kInputFail;
        m_aRanges[uAxis] = {iMin, iMax};
        return kInputOk;
    }
    InputResult CreateConstantForce(const InputEffectParameters& params,
                                    std::unique_ptr<InputEffect>& effect) override
    {
        // Cleared first, so each failure below leaves the caller with no effect.
        effect.reset();
        if (!m_Haptic)
            return kInputFail;
        SDL_HapticEffect e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_HAPTIC_CONSTANT;
        e.constant.direction.type = SDL_HAPTIC_CARTESIAN;
        // SDL takes three components; any that are not given stay zero from the memset.
        for (size_t i = 0; i < params.direction.size() && i < 3; ++i)
            e.constant.direction.dir[i] = params.direction[i];
        // Durations in microseconds; the largest one lasts for ever.
        e.constant.length = params.uDuration == 0xFFFFFFFFu ? SDL_HAPTIC_INFINITY
                                                             : std::min<uint32_t>(params.uDuration / 1000, 32767);
        // Microseconds become milliseconds: 1500000 gives 1500. The cap fits the 16-bit field;
        // without it 70000 ms would wrap to 4464.
        e.constant.delay = static_cast<Uint16>(std::min<uint32_t>(params.uStartDelay / 1000, 65535));
        // Clamping first bounds the result to SDL's -32767 to 32767 and keeps the product within
        // 32 bits. A magnitude of 5000 gives 16383.
        int32_t iLevel = std::clamp(params.iMagnitude, -10000, 10000) * 32767 / 10000;
        e.constant.level = static_cast<Sint16>(iLevel);
        int iEffect = SDL_HapticNewEffect(m_Haptic->Get(), &e);
        if (iEffect < 0)
            return kInputFail;
        // The effect takes its own share of the haptic, so it may outlive this device.
        effect = std::make_unique<SdlEffect>(m_Haptic, iEffect);
        return kInputOk;
    }

  private:
    InputDataFormat Expected() const
    {
        // A joystick pointer decides first; without one, any instance other than the mouse is a
        // keyboard.
        return m_pJoystick ? InputDataFormat::Joystick2
                           : m_uInstance == kInputSysMouse ? InputDataFormat::Mouse2 : InputDataFormat::Keyboard;
    }
    // SDL reports an error as a negative count, which becomes 0 here; axes past the eighth are
    // ignored.
    int Axes() const { return std::clamp(SDL_JoystickNumAxes(m_pJoystick), 0, kMaxAxes); }
    void ReadJoystick(InputJoyState& s) const
    {
        s = InputJoyState();
        // SDL's axis order maps onto the fields in this order, so axis 3 is lRx and axis 6 the
        // first slider.
        int32_t* aAxis[kMaxAxes] = {&s.lX, &s.lY, &s.lZ, &s.lRx, &s.lRy, &s.lRz, &s.aSlider[0], &s.aSlider[1]};
        for (int i = 0; i < kMaxAxes; ++i)
        {
            const auto& r = m_aRanges[i];
            // Widened to 64 bits because the distance between two 32-bit limits may not fit in 32.
            int64_t iSpan = static_cast<int64_t>(r.second) - r.first;
            // An axis the controller lacks rests at the middle of its range, 32767 by default, so
            // that it does not look pushed to one end.
            if (i >= Axes())
            {
                *aAxis[i] = static_cast<int32_t>(r.first + iSpan / 2);
                continue;
            }
            // The raw -32768 to 32767 becomes 0 to 65535, then scales to the range; adding 32767
            // rounds to nearest. With -1000 to 1000, raw -32768 gives -1000, raw 0 gives 0
            // (65568767 / 65535 is 1000, less 1000) and raw 32767 gives 1000.
            int64_t v = static_cast<int64_t>(SDL_JoystickGetAxis(m_pJoystick, i)) + 32768;
            *aAxis[i] = static_cast<int32_t>(r.first + (v * iSpan + 32767) / 65535);
        }
        // Hats the controller lacks read as centred, not as 0, which would mean up.
        for (int i = 0; i < 4; ++i)
            s.aPov[i] = i < SDL_JoystickNumHats(m_pJoystick) ? PointOfView(SDL_JoystickGetHat(m_pJoystick, i))
                                                              : 0xFFFFFFFFu;
        for (int i = 0, n = std::min(SDL_JoystickNumButtons(m_pJoystick), 128); i < n; ++i)
            s.aButtons[i] = SDL_JoystickGetButton(m_pJoystick, i) ? 0x80 : 0;
    }

    // Declared first, so that they go last.
    HubUser m_Hub;
    // Keeps the joystick subsystem running for m_pJoystick even after the system object is gone.
    Subsystems m_Joysticks;
    uint32_t m_uInstance;
    // Owned; null for keyboard and mouse.
    SDL_Joystick* m_pJoystick;
    std::shared_ptr<Haptic> m_Haptic;
    // Minimum and maximum of each axis, with the minimum below the maximum.
    std::pair<int32_t, int32_t> m_aRanges[kMaxAxes];
    bool m_bFormatSet = false;
    bool m_bAcquired = false;
};

class SdlSystem final : public InputSystem
{
  public:
    // Must succeed before the system is used. Only missing events make it fail: without joysticks,
    // keyboard and mouse still work, and without haptics, controllers merely lose force feedback.
    bool Start()
    {
        if (!m_Hub.Ok())
            return false;
        m_bJoysticks = AcquireSdlSubsystems(SDL_INIT_JOYSTICK);
        m_bHaptic = m_bJoysticks && AcquireSdlSubsystems(SDL_INIT_HAPTIC);
        return true;
    }
    // Gives back only what Start obtained, haptics before the joysticks they build on.
    ~SdlSystem() override
    {
        if (m_bHaptic)
            ReleaseSdlSubsystems(SDL_INIT_HAPTIC);
        if (m_bJoysticks)
            ReleaseSdlSubsystems(SDL_INIT_JOYSTICK);
    }

    InputResult EnumDevices(uint32_t uClass, uint32_t uFlags, std::vector<InputDeviceInstance>& devices) override
    {
        devices.clear();
        // Only controllers are listed. Other classes yield an empty list and success, though
        // keyboard and mouse can be created by their fixed instance numbers.
        if (uClass != kInputClassGameController || !m_bJoysticks)
            return kInputOk;
        for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i)
        {
            SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            // A negative id is SDL's error value, as when the controller has just been unplugged.
            if (id < 0)
                continue;
            if (uFlags & kInputEnumForceFeedback)
            {
                // Constant force shows only on an opened controller, so it is opened for the
                // question and closed again. SDL counts opens, so a device already using this
                // controller keeps it.
                SDL_Joystick* p = SDL_JoystickOpen(i);
                bool bForce = false;
                if (p && m_bHaptic && SDL_JoystickIsHaptic(p) == 1)
                {
                    SDL_Haptic* h = SDL_HapticOpenFromJoystick(p);
                    bForce = HasConstantForce(h);
                    if (h)
                        SDL_HapticClose(h);
                }
                if (p)
                    SDL_JoystickClose(p);
                if (!bForce)
                    continue;
            }
            const char* pName = SDL_JoystickNameForIndex(i);
            // The instance number is built from the id, not the index, so it still names the same
            // controller in CreateDevice after others come or go.
            devices.push_back(
                InputDeviceInstance{kSdlFirstController + static_cast<uint32_t>(id), pName ? pName : ""});
        }
        return kInputOk;
    }
    InputResult CreateDevice(uint32_t uInstance, std::unique_ptr<InputDevice>& device) override
    {
        device.reset();
        if (uInstance == kInputSysKeyboard || uInstance == kInputSysMouse)
        {
            device = std::make_unique<SdlDevice>(uInstance, nullptr, false);
            return kInputOk;
        }
        // The lower bound is tested before the subtraction, which would otherwise wrap. The upper
        // one keeps the id within SDL's signed 32-bit type.
        if (!m_bJoysticks || uInstance < kSdlFirstController || uInstance - kSdlFirstController > 0x7FFFFFFFu)
            return kInputFail;
        // A controller unplugged since it was listed has no index any more, and creation fails.
        int iIndex = DeviceIndexOf(static_cast<SDL_JoystickID>(uInstance - kSdlFirstController));
        SDL_Joystick* p = iIndex >= 0 ? SDL_JoystickOpen(iIndex) : nullptr;
        if (!p)
            return kInputFail;
        device = std::make_unique<SdlDevice>(uInstance, p, m_bHaptic);
        return kInputOk;
    }

  private:
    HubUser m_Hub;
    bool m_bJoysticks = false;
    bool m_bHaptic = false;
};

// Serves composition text out of the hub. It holds no share itself; the SdlMethods that owns it
// does.
class SdlContext final : public ImeContext
{
  public:
    int GetImeName(KeyboardLayout, char* pBuffer, int iSize) override
    {
        if (!pBuffer || iSize <= 0)
            return 0;
        std::string s = ToSystem(ImeName());
        // One byte is kept for the terminator, which the returned length leaves out: a size of 4
        // turns "fcitx" into "fci" and returns 3.
        size_t n = std::min(s.size(), static_cast<size_t>(iSize - 1));
        std::memcpy(pBuffer, s.data(), n);
        pBuffer[n] = '\0';
        return static_cast<int>(n);
    }
    bool GetConversionStatus(uint32_t&, uint32_t&) override { return false; }
    uint32_t GetCandidateList(uint32_t, void*, uint32_t) override { return 0; }
    void CancelComposition() override
    {
        InputHub& h = Hub();
        std::lock_guard<std::mutex> lock(h.mutex);
        // Only the hub's copy is emptied. The last result stays, and the listener is not called.
        h.sComposition.clear();
        h.iCursor = 0;
    }
    // A null buffer asks for the size in bytes. Otherwise at most uSize bytes are copied, without
    // a terminator, and the number copied is returned. The cursor position is the return value
    // itself and leaves the buffer alone.
    int32_t GetCompositionString(uint32_t uKind, void* pBuffer, uint32_t uSize) override
    {
        std::string s;
        {
            InputHub& h = Hub();
            std::lock_guard<std::mutex> lock(h.mutex);
            switch (uKind)
            {
            case kImeCursorPosition:
                // The hub counts the cursor in characters, but callers want bytes of the system
                // code page, so the text before the cursor is converted and measured. With two
                // kana and the cursor after the first, the prefix is 3 bytes of UTF-8 and 2 in
                // code page 932, so the result is 2.
                return static_cast<int32_t>(
                    ToSystem(h.sComposition.substr(0, Utf8Prefix(h.sComposition, h.iCursor))).size());
            case kImeCompString:
                s = h.sComposition;
                break;
            case kImeResultString:
                s = h.sResult;
                break;
            case kImeCompReadString:
                return 0;
            default:
                return kImeErrorGeneral;
            }
        }
        // Works on the copy, after the mutex is released.
        s = ToSystem(s);
        if (!pBuffer)
            return static_cast<int32_t>(s.size());
        uint32_t n = static_cast<uint32_t>(std::min<size_t>(uSize, s.size()));
        std::memcpy(pBuffer, s.data(), n);
        return static_cast<int32_t>(n);
    }

  private:
    // The input method framework the session names, as SDL finds it.
    static std::string ImeName()
    {
        // The first variable that is set and not empty wins.
        for (const char* pVar : {"SDL_IM_MODULE", "GTK_IM_MODULE", "QT_IM_MODULE"})
            if (const char* p = std::getenv(pVar); p && *p)
                return p;
        // The name follows the "@im=" prefix: "@im=fcitx" gives "fcitx". A bare prefix counts as
        // no name.
        if (const char* p = std::getenv("XMODIFIERS"); p && std::strncmp(p, "@im=", 4) == 0 && p[4])
            return p + 4;
        return "IME";
    }
};

class SdlMethods final : public InputMethods
{
  public:
    bool Ok() const { return m_Hub.Ok(); }
    // The layout of the system code page's language; its pages' languages type through an IME.
    KeyboardLayout GetKeyboardLayout() override
    {
        // US English, for code pages without a case below. The cases are Japanese, simplified
        // Chinese, Korean and traditional Chinese.
        uint32_t uLanguage = 0x0409;
        switch (GetSystemCodePage())
        {
        case 932:
            uLanguage = 0x0411;
            break;
        case 936:
            uLanguage = 0x0804;
            break;
        case 949:
            uLanguage = 0x0412;
            break;
        case 950:
            uLanguage = 0x0404;
            break;
        default:
            break;
        }
        // The language fills both halves of the layout, so Japanese gives 0x04110411; IsIme looks
        // at the low half.
        return static_cast<KeyboardLayout>(uLanguage << 16 | uLanguage);
    }
    bool IsIme(KeyboardLayout layout) override
    {
        // Only the session's own layout can be an IME, and only when its language is not the US
        // English default.
        return layout == GetKeyboardLayout() && (layout & 0xFFFF) != 0x0409;
    }
    uint32_t GetProperty(KeyboardLayout, uint32_t) override { return 0; }
    // The session's input method switches and loads layouts itself.
    bool ActivateNextLayout() override { return false; }
    bool LoadKeyboardLayout(const char*, uint32_t) override { return false; }
    // Every window gets the same context. It belongs to this object, so ReleaseContext has nothing
    // to free and the pointer is valid only as long as this object lives.
    ImeContext* GetContext(void*) override { return &m_Context; }
    void ReleaseContext(void*, ImeContext*) override {}

  private:
    HubUser m_Hub;
    SdlContext m_Context;
};
#endif
} // namespace

uint8_t ScanCodeOfUsage(uint32_t uUsage)
{
    // Usages between the end of the table and the modifiers, and those past 0xE7, give 0, as do
    // the table's own gaps. Usage 0xE4, right control, takes entry 4 of the modifiers and gives
    // 0x9D.
    if (uUsage < sizeof kUsageToScan)
        return kUsageToScan[uUsage];
    if (uUsage >= 0xE0 && uUsage <= 0xE7)
        return kModifierScan[uUsage - 0xE0];
    return 0;
}

// There is one listener for the process, so a new one replaces the old; null turns notification
// off.
void SetImeCompositionListener(ImeCompositionListener pListener, void* pUser)
{
    InputHub& h = Hub();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.pListener = pListener;
    h.pListenerUser = pUser;
}

std::unique_ptr<InputSystem> CreateSdlInputSystem(void*, uint32_t uVersion)
{
#ifdef QM_HAVE_SDL
    // A caller built for another interface version gets null before any part of SDL is started.
    if (uVersion != kInputVersion)
        return nullptr;
    auto system = std::make_unique<SdlSystem>();
    if (!system->Start())
        return nullptr;
    return system;
#else
    (void)uVersion;
    return nullptr;
#endif
}

std::unique_ptr<InputMethods> CreateSdlInputMethods()
{
#ifdef QM_HAVE_SDL
    auto methods = std::make_unique<SdlMethods>();
    // Without SDL's events no text would arrive, so the caller gets null rather than an object
    // that stays silent.
    if (!methods->Ok())
        return nullptr;
    return methods;
#else
    return nullptr;
#endif
}
} // namespace Pf
