#pragma once
// The system's input languages and input method editors for one window: the active keyboard layout
// and whether it is an IME, its name and properties, switching to the next layout, and the window's
// input context with its conversion mode, candidate lists and composition strings. Strings are in the
// system's multibyte code page. Numbers (conversion bits, properties, string kinds, notifications) are
// the ones the engine keeps. Backends: the scripted one (PfScriptedIme) and SDL2 text input (PfSdlInput).
#include <cstdint>
#include <memory>

namespace Pf
{
using KeyboardLayout = uintptr_t;

constexpr uint32_t kImeConversionFullShape = 0x8;
constexpr uint32_t kImeConversionSymbol = 0x400;

constexpr uint32_t kImePropertyIndex = 0x4; // GetProperty: the property bits
constexpr uint32_t kImePropertyCandidatesFromOne = 0x40000;

// Composition string kinds (also the flags of a composition message).
constexpr uint32_t kImeCompReadString = 0x1;
constexpr uint32_t kImeCompString = 0x8;
constexpr uint32_t kImeCursorPosition = 0x80;
constexpr uint32_t kImeResultString = 0x800;
constexpr int32_t kImeErrorNoData = -1;
constexpr int32_t kImeErrorGeneral = -2;

// Notification commands.
constexpr uint32_t kImeNotifyChangeCandidate = 3;
constexpr uint32_t kImeNotifyCloseCandidate = 4;
constexpr uint32_t kImeNotifyOpenCandidate = 5;
constexpr uint32_t kImeNotifySetConversionMode = 6;

// A candidate list is one block: six 32-bit words (size, style, count, selection, page start, page
// size), count offsets from the block's start, then the zero-terminated candidate texts.
constexpr uint32_t kImeCandidateListHeader = 24;

class ImeContext
{
  public:
    // The IME's name, zero-terminated and cut to the buffer; bytes written without the zero.
    virtual int GetImeName(KeyboardLayout layout, char* pBuffer, int iSize) = 0;
    virtual bool GetConversionStatus(uint32_t& uConversion, uint32_t& uSentence) = 0;
    // Copies at most uSize bytes of candidate list uIndex; with uSize 0 the bytes it needs; 0 for none.
    virtual uint32_t GetCandidateList(uint32_t uIndex, void* pBuffer, uint32_t uSize) = 0;
    // Bytes of the string of the kind copied (not zero-terminated, at most uSize), or a negative error;
    // the cursor position for kImeCursorPosition.
    virtual int32_t GetCompositionString(uint32_t uKind, void* pBuffer, uint32_t uSize) = 0;
    // The open state and the modes set are kept as a record where the system cannot take them.
    virtual bool GetOpenStatus() { return m_bOpen; }
    virtual void SetOpenStatus(bool bOpen) { m_bOpen = bOpen; }
    virtual void SetConversionStatus(uint32_t uConversion, uint32_t uSentence)
    {
        m_uKeptConversion = uConversion;
        m_uKeptSentence = uSentence;
    }
    // Drops the composition under way.
    virtual void CancelComposition() {}

  protected:
    ~ImeContext() = default;
    bool m_bOpen = true;
    uint32_t m_uKeptConversion = 0, m_uKeptSentence = 0;
};

// A layout's load flag: a substitute the user configured may be loaded in its place.
constexpr uint32_t kLoadLayoutSubstituteOk = 0x00000002;

class InputMethods
{
  public:
    virtual ~InputMethods() = default;
    virtual KeyboardLayout GetKeyboardLayout() = 0;
    virtual bool IsIme(KeyboardLayout layout) = 0;
    virtual uint32_t GetProperty(KeyboardLayout layout, uint32_t uIndex) = 0;
    // False when no layout could be switched to.
    virtual bool ActivateNextLayout() = 0;
    // Loads the layout named by its eight hex digits ("00000404") with the load flags (kLoadLayout*).
    // False when the backend cannot load layouts.
    virtual bool LoadKeyboardLayout(const char* /*pLayoutId*/, uint32_t /*uFlags*/) { return false; }
    // The window's input context, null when it has none; given back with ReleaseContext.
    virtual ImeContext* GetContext(void* pWindow) = 0;
    virtual void ReleaseContext(void* pWindow, ImeContext* pContext) = 0;
    // Attaches the window's context or detaches it (no IME input while detached). Text input itself
    // stays on, so plain edits still type; the attachment is a record the IME edits keep.
    virtual void AssociateContext(void* /*pWindow*/, bool bAttach) { m_bAssociated = bAttach; }
    virtual bool IsContextAssociated() { return m_bAssociated; }

  protected:
    bool m_bAssociated = true;
};

using InputMethodsFactory = std::unique_ptr<InputMethods> (*)();
std::unique_ptr<InputMethods> CreateInputMethods();
// Null puts back the default: the scripted backend over ScriptedImeScript().
void SetInputMethodsFactory(InputMethodsFactory factory);
} // namespace Pf
