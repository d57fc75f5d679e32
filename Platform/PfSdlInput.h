#pragma once
// The real input devices and input methods over SDL2. SDL's events are watched as they arrive (whoever
// pumps them, usually the window layer's loop), so nothing here takes events away from it:
// - the keyboard block is kept from key events, indexed by the PC keyboard's scan codes (set 1, 0x80
//   added for the extended keys), 0x80 while a key is down;
// - the mouse block holds the motion and wheel (120 a notch) gathered since the last read, and the
//   buttons left, right, middle, X1, X2;
// - game controllers are SDL joysticks (axes X, Y, Z, rotations X, Y, Z, then two sliders; hats as
//   points of view in hundredths of a degree; buttons), force feedback through SDL's haptic constant
//   effect; they are numbered from kSdlFirstController by SDL's instance id;
// - text input: the composition being edited and the last result are kept as composition strings in
//   the system code page, the cursor in bytes of that text; a listener learns of each change with the
//   composition flags it brings (kImeCompString | kImeCursorPosition, or kImeResultString).
// SDL tells nothing of the input method's conversion mode or candidates: the system's own IME window
// shows those, so the context has no candidate list and no conversion status.
#include "Platform/PfIme.h"
#include "Platform/PfInputDevices.h"

#include <memory>

namespace Pf
{
constexpr uint32_t kSdlFirstController = 0x100;

// Null when SDL's event subsystem cannot start or the version is not kInputVersion.
std::unique_ptr<InputSystem> CreateSdlInputSystem(void* pInstance, uint32_t uVersion);
std::unique_ptr<InputMethods> CreateSdlInputMethods();

// Called from the thread that pumps SDL's events with the composition flags of each change; null
// removes it. The window layer turns these into its composition messages.
using ImeCompositionListener = void (*)(uint32_t uFlags, void* pUser);
void SetImeCompositionListener(ImeCompositionListener pListener, void* pUser);

// The set-1 scan code of a USB HID keyboard usage (SDL's scan codes are those usages); 0 for none.
uint8_t ScanCodeOfUsage(uint32_t uUsage);
} // namespace Pf
