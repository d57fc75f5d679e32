/*
 * Adds input-method entry to the edit: child views show the composition, the candidates and the
 * reading, and finished text goes in at the caret. Hooked window messages reach IMEWindowProc,
 * which passes them to one shared LFnInput and then has the focused edit read the strings back in
 * OnIMEChange and redraw. Key presses take a second path, OnIMEKeyDown, which collects the typed
 * roots for three input methods known by name. The hooks, input object, saved context and layout
 * count live in one ImeState used by all edits; constructors set it up and OnFocus saves and
 * restores the context.
 */
#include "KLib/UI/GUiIMEEdit.h"

#include "KLib/UI/CTsfUiLessMode.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiWin32.h"
#include "KLib/Utility/GUtCodePage.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtUtil.h"
#include "Platform/PfCodePage.h"
#include "Platform/PfMessageQueue.h"
#include "Platform/PfSettings.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnMedia.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// The names the edit compares with the system's locale and input-method names. Each may be overridden
// by its setting; values are UTF-8 and compared in the system code page, except the lossy forms, which
// are the bytes a system without the characters reports.
struct NameSetting
{
    const char* pSetting;
    const char* pDefault;
    // False means that the default and its setting are already bytes of the system code page, so
    // NameOf returns them without conversion.
    bool bUtf8;
};
// Each value is an index into kNameSettings, so the two lists must keep the same order.
enum NameIndex
{
    kLanguageTraditional,
    kLanguageTraditionalLossy,
    kLanguageSimplified,
    kLanguageJapanese,
    kLanguageJapaneseLossy,
    kImeNewPhonetics,
    kImeNewTuajye,
    kImeScPhonetics,
};
const NameSetting kNameSettings[] = {
    {"IME_LANGUAGE_TRADITIONAL", "中文(繁體)", true},
    {"IME_LANGUAGE_TRADITIONAL_LOSSY", "?\?(?\?)", false},
    {"IME_LANGUAGE_SIMPLIFIED", "中文(簡體)", true},
    {"IME_LANGUAGE_JAPANESE", "日本語", true},
    {"IME_LANGUAGE_JAPANESE_LOSSY", "\xF9\x5E\x3F\x3F", false},
    {"IME_NAME_NEW_PHONETICS", "新注音", true},
    {"IME_NAME_NEW_TUAJYE", "新倉頡", true},
    {"IME_NAME_SC_PHONETICS", "微軟?音輸入法", true},
};

GUtString NameOf(NameIndex i)
{
    // The setting is looked up on each call, so a changed setting takes effect at the next
    // comparison.
    const NameSetting& n = kNameSettings[i];
    const std::string s = Pf::GetSetting(n.pSetting, n.pDefault);
    if (!n.bUtf8)
        return GUtString(s.c_str());
    std::string out;
    GUtConvertCodePage(out, s, GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
    return GUtString(out.c_str());
}

// Byte-for-byte, letters of single-byte characters without regard to case.
bool EqualsNoCase(const GUtString& a, const GUtString& b)
{
    if (a.Length() != b.Length())
        return false;
    for (int i = 0; i < a.Length(); ++i)
    {
        const unsigned char x = static_cast<unsigned char>(a.GetAt(i)), y = static_cast<unsigned char>(b.GetAt(i));
        // A byte with the high bit set starts a double-byte character, and both of its bytes must
        // match exactly. The second byte can fall in the range of ASCII letters: trail bytes 0x41
        // and 0x61 belong to different characters and must not be folded together.
        if (x & 0x80)
        {
            // A lead byte at the very end has no second byte to compare, so the names count as
            // different.
            if (x != y || i + 1 >= a.Length() || a.GetAt(i + 1) != b.GetAt(i + 1))
                return false;
            ++i;
            continue;
        }
        if (std::tolower(x) != std::tolower(y))
            return false;
    }
    return true;
}

// Reading keys by set-1 scan code (the high word of a key message's lParam).
struct RootKey
{
    uint16_t uScan;
    // Slot n owns bytes 2n and 2n+1 of m_sIMERoots. Only the phonetic table uses it.
    int iSlot;
    const char* pRoot; // UTF-8
};
// A syllable has one place for each kind of sign, so a later key of the same slot replaces the
// earlier one. Scan code 0x10 has slot 0 and writes bytes 0 and 1; 0x25 has slot 2 and writes
// bytes 4 and 5.
const RootKey kPhoneticKeys[] = {
    {0x02, 0, "ㄅ"}, {0x03, 0, "ㄉ"}, {0x06, 0, "ㄓ"}, {0x10, 0, "ㄆ"}, {0x11, 0, "ㄊ"}, {0x12, 0, "ㄍ"},
    {0x13, 0, "ㄐ"}, {0x14, 0, "ㄔ"}, {0x15, 0, "ㄗ"}, {0x1E, 0, "ㄇ"}, {0x1F, 0, "ㄋ"}, {0x20, 0, "ㄎ"},
    {0x21, 0, "ㄑ"}, {0x22, 0, "ㄕ"}, {0x23, 0, "ㄘ"}, {0x2C, 0, "ㄈ"}, {0x2D, 0, "ㄌ"}, {0x2E, 0, "ㄏ"},
    {0x2F, 0, "ㄒ"}, {0x30, 0, "ㄖ"}, {0x31, 0, "ㄙ"}, {0x16, 1, "ㄧ"}, {0x24, 1, "ㄨ"}, {0x32, 1, "ㄩ"},
    {0x09, 2, "ㄚ"}, {0x0A, 2, "ㄞ"}, {0x0B, 2, "ㄢ"}, {0x0C, 2, "ㄦ"}, {0x17, 2, "ㄛ"}, {0x18, 2, "ㄟ"},
    {0x19, 2, "ㄣ"}, {0x25, 2, "ㄜ"}, {0x26, 2, "ㄠ"}, {0x27, 2, "ㄤ"}, {0x33, 2, "ㄝ"}, {0x34, 2, "ㄡ"},
    {0x35, 2, "ㄥ"}, {0x04, 3, "ˇ"},  {0x05, 3, "ˋ"},  {0x07, 3, "ˊ"},  {0x08, 3, "˙"},
};
// The slots are all 0 and are not read: these roots fill the cells in the order they are typed.
const RootKey kChangJieKeys[] = {
    {0x10, 0, "手"}, {0x11, 0, "田"}, {0x12, 0, "水"}, {0x13, 0, "口"}, {0x14, 0, "廿"}, {0x15, 0, "卜"},
    {0x16, 0, "山"}, {0x17, 0, "戈"}, {0x18, 0, "人"}, {0x19, 0, "心"}, {0x1E, 0, "日"}, {0x1F, 0, "尸"},
    {0x20, 0, "木"}, {0x21, 0, "火"}, {0x22, 0, "土"}, {0x23, 0, "竹"}, {0x24, 0, "十"}, {0x25, 0, "大"},
    {0x26, 0, "中"}, {0x2D, 0, "難"}, {0x2E, 0, "金"}, {0x2F, 0, "女"}, {0x30, 0, "月"}, {0x31, 0, "弓"},
    {0x32, 0, "一"},
};
// Letter keys of the pinyin reading, by scan code.
const struct
{
    uint16_t uScan;
    char c;
} kPinyinKeys[] = {
    {0x1E, 'a'}, {0x30, 'b'}, {0x2E, 'c'}, {0x20, 'd'}, {0x12, 'e'}, {0x21, 'f'}, {0x22, 'g'},
    {0x23, 'h'}, {0x17, 'i'}, {0x24, 'j'}, {0x25, 'k'}, {0x26, 'l'}, {0x32, 'm'}, {0x31, 'n'},
    {0x18, 'o'}, {0x19, 'p'}, {0x10, 'q'}, {0x13, 'r'}, {0x1F, 's'}, {0x14, 't'}, {0x16, 'u'},
    {0x2F, 'v'}, {0x11, 'w'}, {0x2D, 'x'}, {0x15, 'y'}, {0x2C, 'z'},
};

// A root as two bytes of the system code page; false for a key without one or a character the page lacks.
bool RootOf(const RootKey* pTable, size_t n, uint16_t uScan, int* pSlot, char acOut[2])
{
    for (size_t i = 0; i < n; ++i)
        if (pTable[i].uScan == uScan)
        {
            std::string s;
            GUtConvertCodePage(s, pTable[i].pRoot, GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
            // The root cells are two bytes wide, so a character that the system code page stores
            // in another length is refused. A leading question mark is the substitute for a
            // character that the page lacks.
            if (s.size() != 2 || s[0] == '?')
                return false;
            acOut[0] = s[0];
            acOut[1] = s[1];
            // Slot and bytes are written only on success; after false the caller's values are
            // unchanged.
            if (pSlot)
                *pSlot = pTable[i].iSlot;
            return true;
        }
    return false;
}

// Installing the hooks and switching them on or off both walk this list. A message added here also
// needs a case in IMEWindowProc, or it ends in the default there.
constexpr uint32_t kHookedMessages[] = {Pf::WM_IME_SETCONTEXT,  Pf::WM_IME_STARTCOMPOSITION,
                                        Pf::WM_IME_ENDCOMPOSITION, Pf::WM_INPUTLANGCHANGEREQUEST,
                                        Pf::WM_INPUTLANGCHANGE, Pf::WM_IME_NOTIFY,
                                        Pf::WM_IME_COMPOSITION, Pf::WM_KEYDOWN};
// Tested in the lParam of WM_IME_COMPOSITION; when set, the message brings finished text.
constexpr uint32_t kResultFlag = Pf::kImeResultString;
constexpr int kCandidateLineBytes = 255;
constexpr int kReadingBytes = 63;
// The reading the player types is logged only this far above the normal level.
constexpr int kTraceLogLevel = 3;
constexpr uintptr_t kTraditionalLayout = 0x04040404;

struct ImeState
{
    LFnInput input;
    bool bHooksInstalled = false;
    // Kept apart from bFramework so that a failed setup is not tried again by each new edit.
    bool bFrameworkTried = false;
    bool bFramework = false;
    // Set when an edit loses the focus and cleared when the next one gains it and restores the
    // context.
    bool bContextSaved = false;
    bool bSavedOpen = false;
    uint32_t uSavedConversion = 0, uSavedSentence = 0;
    // 0 means that no layout is recorded.
    uintptr_t layout = 0;
    // Counts edits: each constructor adds one and each destructor takes one off.
    int iLayoutRefs = 0;
    bool bLayoutByUs = false;
    int iLayoutLoads = 0, iLayoutUnloads = 0;
    std::unique_ptr<Pf::InputMethods> pMethods;
};

ImeState& S()
{
    // Built on first use, so it does not depend on the order in which static objects of other
    // units are constructed.
    static ImeState s_State;
    return s_State;
}

Pf::InputMethods* Methods()
{
    ImeState& s = S();
    // A null result is not remembered as a failure: the next call tries to create the object
    // again, and callers must test for null.
    if (!s.pMethods)
        s.pMethods = Pf::CreateInputMethods();
    return s.pMethods.get();
}

void* GameWindow()
{
    LFnGameWorld world;
    world.SetObjectID(GUiSystem::GetGameWorldID());
    return world.GetWindowHandle();
}

bool IsWin32Driver()
{
    GUiDriver* p = GUiSystem::GetDriver();
    // False also when there is no driver, so code behind this test may use GetDriver() without a
    // null check.
    return p && std::strcmp(p->Name(), "WIN32") == 0;
}

GUiIMEEdit* FocusedImeEdit()
{
    GUiView* p = GUiSystem::Focus();
    // The class id makes the static cast valid. A focused view with a different id, even one
    // derived from this class, gives null.
    return p && p->ClassID() == GUiIMEEdit::CLASS_ID ? static_cast<GUiIMEEdit*>(p) : nullptr;
}

struct ImeStrings
{
    GUtString sCandidates, sComposition, sReading, sResult;
    int iCursor = 0;
};

ImeStrings ReadIme()
{
    const char* apText[4] = {nullptr, nullptr, nullptr, nullptr};
    ImeStrings r;
    // The texts are copied and null becomes empty, so the result does not depend on the input's
    // own buffers when a later message changes them.
    S().input.GetIme(&apText[0], &apText[1], &apText[2], &apText[3], &r.iCursor);
    r.sCandidates = apText[0] ? apText[0] : "";
    r.sComposition = apText[1] ? apText[1] : "";
    r.sReading = apText[2] ? apText[2] : "";
    r.sResult = apText[3] ? apText[3] : "";
    return r;
}

GUtString ConvertedBack(const GUtString& s)
{
    // Without an active converter the text is already in its original form. With one, the length
    // may change, so lengths and positions must be taken from the converted text.
    if (!GUiSystem::ConverterType())
        return s;
    GUtString out;
    GUiSystem::ConvertBackTo(s, out);
    return out;
}

void ResetRoots()
{
    // Five cells of two bytes, blank when both are spaces, followed by zeros, because _ShowRoots
    // reads the array as a C string.
    std::memset(GUiIMEEdit::m_sIMERoots, ' ', 10);
    GUiIMEEdit::m_sIMERoots[10] = GUiIMEEdit::m_sIMERoots[11] = 0;
}

uint32_t Read32(const std::vector<uint8_t>& v, size_t uAt)
{
    // Little-endian and byte by byte, so the offset needs no alignment: 2C 01 00 00 gives 300. The
    // caller must make sure that four bytes exist at uAt.
    return static_cast<uint32_t>(v[uAt]) | static_cast<uint32_t>(v[uAt + 1]) << 8 |
           static_cast<uint32_t>(v[uAt + 2]) << 16 | static_cast<uint32_t>(v[uAt + 3]) << 24;
}
} // namespace

int GUiIMEEdit::m_iSystemLanguage = GUiIMEEdit::TRADITIONAL_CHINESE;
// -1 stands for none of the named input methods; otherwise it is the index of the match in
// _ChineseChange.
int GUiIMEEdit::m_iSpecialIME = -1;
char GUiIMEEdit::m_sIMERoots[12] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0, 0};
// Length in bytes of the composition at which the roots were last cleared; _ChineseChange uses it
// to clear once for each new length.
int GUiIMEEdit::m_iIMERootLen = 0;

GUiIMEEdit::GUiIMEEdit(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText,
                       int iAlign)
    : GUiEdit(iX, iY, iWidth, iHeight, pParent, sText, iAlign)
{
    _InitIME(iWidth, iHeight);
}

GUiIMEEdit::GUiIMEEdit(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText,
                       int iAlign, const GUiFont& font, BOOL bTransparent)
    : GUiEdit(iX, iY, iWidth, iHeight, pParent, sText, iAlign, font, bTransparent)
{
    _InitIME(iWidth, iHeight);
}

void GUiIMEEdit::_InitIME(int iWidth, int iHeight)
{
    const GUtString sFace = GUiSystem::Font() ? GUiSystem::Font()->Name() : GUtString();
    // The edit owns these three fonts and deletes them in its destructor.
    auto MakeFont = [&](const GUiColor& c) { return new GUiFont(sFace, 12, 12, 0, 12, c, c, FALSE, FALSE); };
    m_pCompositionFont = MakeFont(GUiColor(108, 0, 14));
    m_pWhiteFont = MakeFont(GUiColor(255, 255, 255));
    m_pListFont = MakeFont(GUiColor(30, 42, 99));

    // Must exist before the caret and the reading view, which are its children and are placed
    // relative to it.
    m_pCompositionView = new GUiText(0, -iHeight, 2 * iWidth, iHeight, this, GUtString(), ALIGN_LEFT);
    m_pCompositionView->Font(*m_pWhiteFont);
    m_pCompositionView->BackgroundColor(GUiColor(29, 73, 107));
    m_pCompositionView->SetLayer(GetLayer() + 20);
    m_pCompositionView->Visible(FALSE, TRUE);

    m_pCompositionCaret = new GUiIndicator(0, 0, 4, m_pCompositionFont->H(), m_pCompositionView);
    m_pCompositionCaret->Color(GUiColor(255, 255, 255));
    m_pCompositionCaret->SetLayer(m_pCompositionView->GetLayer() + 1);
    m_pCompositionCaret->Enable(FALSE, FALSE);
    m_pCompositionCaret->Visible(FALSE, TRUE);

    m_pReadingView = new GUiText(0, 0, 150, iHeight, m_pCompositionView, GUtString(), ALIGN_LEFT);
    m_pReadingView->Font(*m_pListFont);
    m_pReadingView->BackgroundColor(GUiColor(230, 230, 230));
    // Two above the composition, which leaves the layer between them for the composition caret.
    m_pReadingView->SetLayer(GetLayer() + 22);
    m_pReadingView->Visible(FALSE, TRUE);

    m_pCandidateView = new GUiText(0, -iHeight, 700, iHeight, this, GUtString(), ALIGN_LEFT);
    m_pCandidateView->Font(*m_pListFont);
    m_pCandidateView->BackgroundColor(GUiColor(230, 230, 230));
    m_pCandidateView->SetLayer(GetLayer() + 20);
    m_pCandidateView->Visible(FALSE, TRUE);

    // Has to come before the hooks and the framework, because both depend on whether the language
    // is Japanese.
    _DetectSystemLanguage();
    _InstallHooks();
    ResetRoots();
    _SetupFramework();
    _HoldKeyboardLayout();
}

GUiIMEEdit::~GUiIMEEdit()
{
    // The caret and the reading view are children of the composition view and are deleted before
    // it.
    delete m_pCompositionCaret;
    delete m_pReadingView;
    delete m_pCandidateView;
    delete m_pCompositionView;
    delete m_pCompositionFont;
    delete m_pWhiteFont;
    delete m_pListFont;
    _ReleaseKeyboardLayout();
    CTsfUiLessMode::ReleaseSinks();
}

void GUiIMEEdit::_DetectSystemLanguage()
{
    // A name that matches none of the settings leaves m_iSystemLanguage as it was, which is
    // Traditional Chinese at the start and after ResetClassState.
    const GUtString sName = GUtGetLocaleLanguageName(GUT_LOCALE_SYSTEM_DEFAULT);
    if (sName == NameOf(kLanguageTraditional) || sName == NameOf(kLanguageTraditionalLossy))
        m_iSystemLanguage = TRADITIONAL_CHINESE;
    else if (sName == NameOf(kLanguageSimplified))
        m_iSystemLanguage = SIMPLIFIED_CHINESE;
    else if (sName == NameOf(kLanguageJapanese) || sName == NameOf(kLanguageJapaneseLossy))
        m_iSystemLanguage = JAPANESE;
}

void GUiIMEEdit::_InstallHooks()
{
    ImeState& s = S();
    // The flag is still clear when the driver, screen mode or language rules the hooks out, so a
    // later edit can install them once that has changed.
    if (s.bHooksInstalled || !IsWin32Driver() || !(GUiSystem::IsFullscreen() || m_iSystemLanguage == JAPANESE))
        return;
    // Set before the input is created: if that fails, no later edit tries again until
    // ResetClassState.
    s.bHooksInstalled = true;
    GUiWin32* pDriver = dynamic_cast<GUiWin32*>(GUiSystem::GetDriver());
    LFnGameWorld world;
    world.SetObjectID(GUiSystem::GetGameWorldID());
    const INPUTid uInput = world.CreateInput(pDriver ? pDriver->WindowHandle() : nullptr);
    if (!uInput || !pDriver)
        return;
    s.input.SetObjectID(uInput);
    s.input.EnableIme(TRUE);
    for (uint32_t u : kHookedMessages)
        pDriver->AddMessageHook(u, 1, &GUiIMEEdit::IMEWindowProc);
}

void GUiIMEEdit::_SetupFramework()
{
    ImeState& s = S();
    if (s.bFrameworkTried)
        return;
    // Set before the conditions are tested, unlike the hook flag, so the first edit decides for
    // all: one made in a window on a non-Japanese system ends the attempts until ResetClassState.
    s.bFrameworkTried = true;
    if (!IsWin32Driver() || !(GUiSystem::IsFullscreen() || m_iSystemLanguage == JAPANESE))
        return;
    LFnGameWorld world;
    world.SetObjectID(GUiSystem::GetGameWorldID());
    if (world.CreateInput(GUiSystem::GetDriver()->WindowHandle()))
        s.bFramework = CTsfUiLessMode::SetupSinks() != FALSE;
}

void GUiIMEEdit::_HoldKeyboardLayout()
{
    ImeState& s = S();
    ++s.iLayoutRefs;
    // Only the first holder records the layout; later edits just raise the count.
    if (s.layout)
        return;
    // Nothing is loaded here: the session's input method serves every layout, so the held layout is a
    // record that follows the same count.
    Pf::InputMethods* pMethods = Methods();
    const bool bInstalled = pMethods && pMethods->GetKeyboardLayout() == kTraditionalLayout;
    s.layout = kTraditionalLayout;
    // A layout that was already current is not counted as taken by the edits, so the last release
    // leaves its record in place.
    s.bLayoutByUs = !bInstalled;
    ++s.iLayoutLoads;
}

void GUiIMEEdit::_ReleaseKeyboardLayout()
{
    ImeState& s = S();
    // An edit that outlives ResetClassState may find the count at 0 already; it must not go
    // negative.
    if (s.iLayoutRefs <= 0)
        return;
    // Two edits created and destroyed while another layout is current give one load and one
    // unload, the unload coming with the second release.
    if (--s.iLayoutRefs == 0 && s.layout && s.bLayoutByUs)
    {
        ++s.iLayoutUnloads;
        s.layout = 0;
        s.bLayoutByUs = false;
    }
}

int GUiIMEEdit::KeyboardLayoutRefCount()
{
    return S().iLayoutRefs;
}

int GUiIMEEdit::KeyboardLayoutLoads()
{
    return S().iLayoutLoads;
}

int GUiIMEEdit::KeyboardLayoutUnloads()
{
    return S().iLayoutUnloads;
}

void GUiIMEEdit::ResetClassState()
{
    ImeState& s = S();
    s.input.SetObjectID(0);
    s.bHooksInstalled = s.bFrameworkTried = s.bFramework = false;
    s.bContextSaved = s.bSavedOpen = false;
    s.uSavedConversion = s.uSavedSentence = 0;
    s.layout = 0;
    s.iLayoutRefs = s.iLayoutLoads = s.iLayoutUnloads = 0;
    s.bLayoutByUs = false;
    s.pMethods.reset();
    m_iSystemLanguage = TRADITIONAL_CHINESE;
    m_iSpecialIME = -1;
    m_iIMERootLen = 0;
    ResetRoots();
}

uint32_t GUiIMEEdit::GetInputID()
{
    return S().input.GetObjectID();
}

BOOL GUiIMEEdit::Create()
{
    if (!GUiEdit::Create())
        return FALSE;
    if (m_pIndicator && m_pCompositionCaret)
    {
        // The edit's own caret takes the layer and offset of the composition caret, so both are
        // drawn at the same depth.
        m_pIndicator->SetLayer(m_pCompositionCaret->GetLayer());
        m_pIndicator->SetLayerOffset(m_pCompositionCaret->GetLayerOffset());
    }
    return TRUE;
}

void GUiIMEEdit::_HideIMEViews()
{
    // Only visibility changes. The texts stay, and IsContainUnEnglishKey, which looks at the
    // texts, gives the same answer as before.
    if (m_pCompositionCaret)
    {
        m_pCompositionCaret->Enable(FALSE, FALSE);
        m_pCompositionCaret->Visible(FALSE, TRUE);
    }
    if (m_pCompositionView)
        m_pCompositionView->Visible(FALSE, TRUE);
    if (m_pCandidateView)
        m_pCandidateView->Visible(FALSE, TRUE);
}

void GUiIMEEdit::Visible(BOOL bVisible, BOOL bRecursive)
{
    GUiEdit::Visible(bVisible, bRecursive);
    // Comes after the base call, because showing the edit recursively would also show its
    // input-method children; they appear only when OnIMEChange has something to display.
    _HideIMEViews();
}

void GUiIMEEdit::Enable(BOOL bEnable, BOOL bRecursive)
{
    GUiEdit::Enable(bEnable, bRecursive);
    // A recursive enable would reach the composition caret as well; it is switched on only while a
    // composition with a cursor is shown.
    if (m_pCompositionCaret)
        m_pCompositionCaret->Enable(FALSE, FALSE);
}

void GUiIMEEdit::FadeIn(float fStart, float fEnd, BOOL bRecursive)
{
    _HideIMEViews();
    GUiEdit::FadeIn(fStart, fEnd, bRecursive);
}

void GUiIMEEdit::EnableIME(BOOL bOn)
{
    // Remembered for this edit, because OnFocus applies it again; the input and the hooks changed
    // below are shared, so they follow the edit that called last.
    m_bEnableIME = bOn;
    S().input.EnableIme(bOn);
    if (!IsWin32Driver())
        return;
    if (GUiWin32* pDriver = dynamic_cast<GUiWin32*>(GUiSystem::GetDriver()))
        for (uint32_t u : kHookedMessages)
            pDriver->EnableMessageHook(u, bOn ? 1 : 0);
}

void GUiIMEEdit::OnFocus(BOOL bFocus)
{
    GUiEdit::OnFocus(bFocus);
    ImeState& s = S();
    Pf::InputMethods* pMethods = Methods();
    void* pWindow = GameWindow();
    auto CancelComposition = [](Pf::ImeContext& c) {
        // The text itself is not wanted, only whether there is any, so a one-byte buffer is
        // enough. An empty composition is not cancelled.
        char b[1];
        if (c.GetCompositionString(Pf::kImeCompString, b, sizeof b) > 0)
            c.CancelComposition();
    };
    if (bFocus)
    {
        // Without an earlier loss of focus there is nothing to restore, and the window keeps the
        // context it has.
        if (s.bContextSaved && pMethods)
        {
            // The loss of focus detached the context from the window, so it must be attached again
            // before GetContext can find it.
            pMethods->AssociateContext(pWindow, true);
            if (Pf::ImeContext* pContext = pMethods->GetContext(pWindow))
            {
                CancelComposition(*pContext);
                // The conversion modes are put back only if the input method was open when the
                // focus was lost.
                if (s.bSavedOpen)
                {
                    pContext->SetOpenStatus(true);
                    pContext->SetConversionStatus(s.uSavedConversion, s.uSavedSentence);
                }
                pMethods->ReleaseContext(pWindow, pContext);
            }
            s.bContextSaved = false;
        }
        // The input method may have been switched while another view had the focus, so its name is
        // compared afresh.
        OnIMEChange(FALSE, TRUE);
        EnableIME(m_bEnableIME);
        return;
    }
    if (pMethods)
    {
        if (Pf::ImeContext* pContext = pMethods->GetContext(pWindow))
        {
            // A half-typed composition is dropped and the state is read while the context is still
            // attached; after AssociateContext below, the window has none to ask.
            CancelComposition(*pContext);
            s.bSavedOpen = pContext->GetOpenStatus();
            if (!pContext->GetConversionStatus(s.uSavedConversion, s.uSavedSentence))
                s.uSavedConversion = s.uSavedSentence = 0;
            pMethods->ReleaseContext(pWindow, pContext);
        }
        pMethods->AssociateContext(pWindow, false);
        // Set even if no context was found, since the window is detached in either case and the
        // next focus must attach it again.
        s.bContextSaved = true;
    }
    _HideIMEViews();
    if (m_pReadingView)
        m_pReadingView->Visible(FALSE, TRUE);
}

BOOL GUiIMEEdit::IsContainUnEnglishKey() const
{
    return (m_pCompositionView && !m_pCompositionView->Text().IsEmpty()) ||
                   (m_pCandidateView && !m_pCandidateView->Text().IsEmpty())
               ? TRUE
               : FALSE;
}

void GUiIMEEdit::SwitchKeyBoardLayout(uintptr_t layout, uint32_t /*uFlags*/)
{
    // The session's input method switches layouts; only the request to move on is passed.
    if (layout && Methods())
        Methods()->ActivateNextLayout();
}

GUtString GUiIMEEdit::_CandidateLine()
{
    Pf::InputMethods* pMethods = Methods();
    void* pWindow = GameWindow();
    Pf::ImeContext* pContext = pMethods ? pMethods->GetContext(pWindow) : nullptr;
    if (!pContext)
        return GUtString();
    // The first call, without a buffer, returns the size needed; the second fills the block, which
    // is then cut to the size reported.
    std::vector<uint8_t> block(pContext->GetCandidateList(0, nullptr, 0));
    if (!block.empty())
        block.resize(pContext->GetCandidateList(0, block.data(), static_cast<uint32_t>(block.size())));
    pMethods->ReleaseContext(pWindow, pContext);
    // The block comes from the input method: every count and offset is checked against its size.
    const size_t uSize = block.size();
    if (uSize < Pf::kImeCandidateListHeader)
        return GUtString();
    // Count, selection and page size are 32-bit fields at bytes 8, 12 and 20 of the header.
    const uint32_t uCount = Read32(block, 8), uSelection = Read32(block, 12), uPageSize = Read32(block, 20);
    // A page size of 0 would divide by zero below. The count is compared with the number of 4-byte
    // offsets that fit behind the header; dividing the size instead of multiplying the count
    // avoids an overflow.
    if (uPageSize == 0 || uCount > (uSize - Pf::kImeCandidateListHeader) / 4)
        return GUtString();
    // Rounds the selection down to the start of its page: selection 11 with page size 9 gives 9,
    // so entries 9 to 17 are shown and numbered from 1.
    const uint32_t uPageStart = uSelection / uPageSize * uPageSize;
    GUtString sLine;
    for (uint32_t i = 0; uPageStart + i < uCount && i < uPageSize; ++i)
    {
        const uint32_t uOffset = Read32(block, Pf::kImeCandidateListHeader + 4 * (uPageStart + i));
        if (uOffset >= uSize)
            break;
        const uint8_t* p = block.data() + uOffset;
        // The text must end inside the block; otherwise the append below would read past it. The
        // entries gathered so far are kept.
        const void* pEnd = std::memchr(p, 0, uSize - uOffset);
        if (!pEnd)
            break;
        sLine.PrintfAppend("%u.", i + 1);
        sLine += reinterpret_cast<const char*>(p);
        sLine += '\t';
        // Stops once the line is over the limit even without its last tab; the rest would be cut
        // off anyway.
        if (sLine.Length() > kCandidateLineBytes + 1)
            break;
    }
    // Each entry ends in a tab, so the last one is dropped. This comes before the cut, so that the
    // tab does not use up a byte of the limit.
    if (!sLine.IsEmpty() && sLine.GetAt(sLine.Length() - 1) == '\t')
        sLine = sLine.Length() > 1 ? sLine.SubString(0, sLine.Length() - 1) : GUtString();
    if (sLine.Length() > kCandidateLineBytes)
        sLine = sLine.SubString(0, kCandidateLineBytes, TRUE);
    return sLine;
}

void GUiIMEEdit::OnIMEChange(BOOL bResult, BOOL bImeChanged)
{
    if (!m_pCompositionView || !m_pCandidateView || !m_pReadingView || !m_pCompositionCaret)
        return;
    if (m_iSystemLanguage == JAPANESE)
        _JapaneseChange(bResult);
    else
        _ChineseChange(bResult, bImeChanged);
}

void GUiIMEEdit::_JapaneseChange(BOOL bResult)
{
    m_pCompositionView->Text(GUtString());
    m_pCompositionView->Visible(TRUE, TRUE);
    ImeStrings ime = ReadIme();
    if (!ime.sCandidates.IsEmpty())
    {
        // The input's candidate string only tells that there is a list; the line shown is built
        // from the context's own list.
        const GUtString sLine = _CandidateLine();
        m_pCandidateView->SetCrop(0, 0, GUiSystem::StringWidth(sLine) + 2, m_pCandidateView->Height());
        m_pCandidateView->Text(sLine);
        m_pCandidateView->Visible(TRUE, TRUE);
    }
    else
    {
        m_pCandidateView->Text(GUtString());
        m_pCandidateView->Visible(FALSE, TRUE);
    }
    m_pReadingView->Visible(FALSE, TRUE);
    m_pReadingView->Enable(FALSE, FALSE);
    m_pCompositionCaret->Visible(FALSE, TRUE);
    m_pCompositionCaret->Enable(FALSE, FALSE);
    if (bResult)
    {
        // Has the input take in the composition string once more, and the strings are then read
        // again, so the text inserted comes from this second reading.
        S().input.OnImeComposition(0, Pf::kImeCompString);
        ime = ReadIme();
        _InsertAtCaret(ime.sResult, FALSE);
        m_pCompositionView->SetCrop(0, 0, 1, 1);
        m_pCompositionView->Text(GUtString());
    }
    else
    {
        m_pCompositionView->SetCrop(0, 0, GUiSystem::StringWidth(ime.sComposition), m_pCompositionView->Height());
        m_pCompositionView->Text(ime.sComposition);
        // Puts the composition right behind the edit's own text.
        m_pCompositionView->MoveTo(m_TextEndPoint.X(), 0);
    }
}

void GUiIMEEdit::_ChineseChange(BOOL bResult, BOOL bImeChanged)
{
    const char* pName = S().input.GetImeName();
    GUtString sName = pName ? pName : "";
    ImeStrings ime = ReadIme();
    // No name and no text at all means that no input method is at work: everything is hidden and
    // the special method forgotten.
    if (sName.IsEmpty() && ime.sCandidates.IsEmpty() && ime.sComposition.IsEmpty() && ime.sReading.IsEmpty() &&
        ime.sResult.IsEmpty())
    {
        m_pCompositionView->Text(GUtString());
        m_pCandidateView->Text(GUtString());
        m_pCompositionView->Visible(FALSE, TRUE);
        m_pCandidateView->Visible(FALSE, TRUE);
        m_pReadingView->Visible(FALSE, TRUE);
        m_pCompositionCaret->Visible(FALSE, TRUE);
        m_iSpecialIME = -1;
        return;
    }
    m_pCompositionView->Text(GUtString());
    m_pCompositionView->Visible(TRUE, TRUE);
    sName = ConvertedBack(sName);
    // The name is compared only on a change of input method; composition and candidate updates
    // keep the earlier match.
    if (bImeChanged)
    {
        m_iSpecialIME = -1;
        // The position in this array becomes m_iSpecialIME, which OnIMEKeyDown compares with
        // NEW_PHONETICS and NEW_TUAJYE, so the order must agree with those constants.
        const NameIndex aSpecial[SPECIAL_CHINESE_KEYIN_TYPE_NUM] = {kImeNewPhonetics, kImeNewTuajye,
                                                                    kImeScPhonetics};
        for (int i = 0; i < SPECIAL_CHINESE_KEYIN_TYPE_NUM; ++i)
            if (EqualsNoCase(sName, NameOf(aSpecial[i])))
                m_iSpecialIME = i;
    }
    const bool bSpecial = m_iSpecialIME >= 0 && m_iSpecialIME < SPECIAL_CHINESE_KEYIN_TYPE_NUM;
    if (!ime.sCandidates.IsEmpty())
    {
        GUtString sList = ime.sCandidates;
        if (GUiSystem::ConverterType())
        {
            sList = ConvertedBack(sList);
            sList.ReplaceChar('\t', ' ');
        }
        m_pCandidateView->SetCrop(0, 0, GUiSystem::StringWidth(sList) + 2, m_pCandidateView->Height());
        m_pCandidateView->Text(sList);
        m_pCandidateView->Visible(TRUE, TRUE);
    }
    else
    {
        m_pCandidateView->Text(GUtString());
        m_pCandidateView->Visible(FALSE, TRUE);
        m_pCompositionCaret->Visible(FALSE, TRUE);
        m_pReadingView->Visible(FALSE, TRUE);
    }
    if (bResult)
    {
        const GUtString sResult = ConvertedBack(ime.sResult);
        m_pCompositionCaret->MoveTo(0, 0);
        m_pReadingView->MoveTo(0, 0);
        // The result was converted back just above, so the insert is told not to convert it a
        // second time.
        _InsertAtCaret(sResult, FALSE);
        m_pCompositionView->Text(GUtString());
        m_pCompositionView->SetCrop(0, 0, 0, 0);
        m_pCompositionCaret->Visible(FALSE, TRUE);
        m_pCompositionCaret->Enable(FALSE, FALSE);
        m_pReadingView->Visible(FALSE, TRUE);
        // The composition is finished; going on would draw it again behind the text just inserted.
        return;
    }
    const GUtString sComposition = ConvertedBack(ime.sComposition);
    m_pCompositionView->SetCrop(0, 0, GUiSystem::StringWidth(sComposition), m_pCompositionView->Height());
    // -1 means no cursor. The cursor was counted on the text before conversion, so it is limited
    // to the converted length: 6 with a 4-byte composition becomes 4.
    const int iCursor = std::clamp(ime.iCursor, -1, sComposition.Length());
    // The roots are cleared once for each new length. If 2 is stored and the composition is now 4
    // bytes long, 4 is stored and the cells are blanked; further updates at length 4 leave newly
    // typed roots alone. The range test on the cursor comes first so that GetAt is not called
    // outside the text.
    if (bSpecial && sComposition.Length() > 1 &&
        (iCursor < 0 || iCursor >= sComposition.Length() ||
         static_cast<unsigned char>(sComposition.GetAt(iCursor)) != 0xA1) &&
        sComposition.Length() != m_iIMERootLen)
    {
        m_iIMERootLen = sComposition.Length();
        ResetRoots();
    }
    m_pCompositionView->Text(sComposition);
    m_pCompositionView->MoveTo(m_TextEndPoint.X(), 0);
    if (!sComposition.IsEmpty() && iCursor >= 0)
    {
        // StringWidth takes no font, so the font of the composition view is selected first; the
        // caret would otherwise be placed by the widths of another font.
        GUiSystem::Font(*m_pWhiteFont, TRUE);
        const int iWidth = iCursor > 0 ? GUiSystem::StringWidth(sComposition.SubString(0, iCursor)) : 0;
        m_pCompositionCaret->MoveTo(iWidth, m_pCompositionView->LY());
        // Only the named input methods show the reading and the caret at the cursor.
        if (bSpecial)
        {
            m_pReadingView->MoveTo(iWidth, m_pCompositionView->LY());
            m_pCompositionCaret->Enable(TRUE, FALSE);
            m_pCompositionCaret->Visible(TRUE, TRUE);
        }
    }
    if (bSpecial)
        _ShowRoots();
}

void GUiIMEEdit::OnIMEKeyDown(uintptr_t /*wParam*/, intptr_t lParam)
{
    // The high word holds more than the scan code: bit 30 of lParam is set while a key repeats.
    // The first press of scan code 0x1E gives 0x001E, a repeat gives 0x401E, which the limit of
    // 0x35 below drops, so holding a key adds one root only.
    const uint16_t uKey = static_cast<uint16_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF);
    // The space bar lies above the limit tested below, so it has to be handled first.
    if (uKey == 0x39 && m_iSpecialIME == NEW_TUAJYE)
    {
        ResetRoots();
        _ShowRoots();
        return;
    }
    // While candidates are on screen the keys no longer change the roots.
    if ((m_pCandidateView && m_pCandidateView->IsVisible()) || uKey > 0x35)
        return;
    if (m_iSystemLanguage == JAPANESE)
    {
        S().input.OnImeComposition(0, Pf::kImeCompString);
        OnIMEChange(FALSE, FALSE);
    }
    if (m_iSpecialIME < 0 || m_iSpecialIME >= SPECIAL_CHINESE_KEYIN_TYPE_NUM)
        return;
    char ac[2];
    int iSlot = 0;
    if (m_iSpecialIME == NEW_PHONETICS)
    {
        if (RootOf(kPhoneticKeys, std::size(kPhoneticKeys), uKey, &iSlot, ac))
        {
            // Written by slot, not by typing order, so a second key of the same kind corrects the
            // first.
            m_sIMERoots[2 * iSlot] = ac[0];
            m_sIMERoots[2 * iSlot + 1] = ac[1];
        }
    }
    else
    {
        bool bFound = false;
        if (m_iSpecialIME == NEW_TUAJYE)
            bFound = RootOf(kChangJieKeys, std::size(kChangJieKeys), uKey, nullptr, ac);
        else
            for (const auto& k : kPinyinKeys)
                if (k.uScan == uKey)
                {
                    ac[0] = k.c;
                    // A space fills the cell up to two bytes; it still counts as used, because a
                    // blank cell has spaces in both.
                    ac[1] = ' ';
                    bFound = true;
                }
        if (bFound)
            for (int i = 0; i <= 6; i += 2)
                if (m_sIMERoots[i] == ' ' && m_sIMERoots[i + 1] == ' ')
                {
                    m_sIMERoots[i] = ac[0];
                    m_sIMERoots[i + 1] = ac[1];
                    break;
                }
    }
    // Backspace clears the last cell in use, by position. With phonetic slots 0 and 2 filled, slot
    // 2 goes first even if slot 0 was typed later.
    if (uKey == 0x0E)
    {
        for (int i = 8; i >= 0; i -= 2)
            if (m_sIMERoots[i] != ' ' || m_sIMERoots[i + 1] != ' ')
            {
                m_sIMERoots[i] = m_sIMERoots[i + 1] = ' ';
                break;
            }
        _ShowRoots();
    }
    else if (uKey == 0x01)
    {
        ResetRoots();
        _ShowRoots();
        if (m_pCompositionCaret)
            m_pCompositionCaret->MoveTo(0, 0);
        if (m_pReadingView)
            m_pReadingView->MoveTo(0, 0);
    }
}

void GUiIMEEdit::_ShowReading(const GUtString& sIn)
{
    if (!m_pReadingView)
        return;
    int n = sIn.Length();
    // Only trailing blanks go. Phonetic roots in slots 0 and 2 keep the empty slot 1 between them,
    // so 6 of the 10 bytes are shown.
    while (n > 0 && sIn.GetAt(n - 1) == ' ')
        --n;
    const GUtString s = n > 0 ? sIn.SubString(0, n) : GUtString();
    // An empty reading hides the view, which is how cleared roots disappear from the screen.
    m_pReadingView->Visible(s.IsEmpty() ? FALSE : TRUE, TRUE);
    m_pReadingView->SetCrop(0, 0, GUiSystem::StringWidth(s), m_pReadingView->Height());
    m_pReadingView->Text(s);
}

void GUiIMEEdit::_ShowRoots()
{
    _ShowReading(GUtString(m_sIMERoots));
}

void GUiIMEEdit::OnTsfMakeReadingInformationString(const Pf::TsfElement& element)
{
    // The reading is a row of 16-bit units, and the converter takes bytes, hence twice the element
    // count.
    std::string sWide(reinterpret_cast<const char*>(element.sReading.data()), element.sReading.size() * 2);
    std::string sOut;
    Pf::ConvertCodePage(sOut, sWide, Pf::CODEPAGE_SYSTEM, Pf::CODEPAGE_UTF16);
    GUtString s(sOut.c_str());
    if (s.Length() > kReadingBytes)
        s = s.SubString(0, kReadingBytes, TRUE);
    // What the player types stays out of the normal log.
    if (debug_out.GetLevel() >= kTraceLogLevel)
        debug_out.DisplayMsg(0, "GUiIMEEdit::OnTsfMakeReadingInformationString", "%s", s.c_str());
    // An empty reading leaves the view as it is; OnTsfCloseCandidateList is what clears it.
    if (!s.IsEmpty())
        _ShowReading(s);
}

void GUiIMEEdit::OnTsfCloseCandidateList()
{
    if (!m_pReadingView)
        return;
    m_pReadingView->Text(GUtString());
    m_pReadingView->Visible(FALSE, TRUE);
}

int GUiIMEEdit::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    // The base edit handles the event first, and its result is returned unchanged; keeping the
    // history does not affect whether the event counts as consumed.
    const int r = GUiEdit::OnEvent(pView, e);
    if (e.EventID() == GUIEVENT_CHAR && e.Argu2() == 13 && IsOnFocus())
    {
        if (!m_sText.IsEmpty())
        {
            m_StringList.Add(new GUtStringListData(m_sText));
            // One entry is added at a time, so removing the oldest one is enough to return to the
            // limit.
            if (m_StringList.GetCount() > m_iMaxStringListSize && m_StringList.GetCount() > 0)
                m_StringList.Delete(0);
        }
        // One past the newest entry, so the next LastString steps back onto the line just entered.
        // An empty line is not stored but still resets the position.
        m_iStringListIndex = m_StringList.GetCount();
    }
    return r;
}

const GUtString* GUiIMEEdit::GetFirstStringInStringList()
{
    GUtListData* p = m_StringList.GetFirst();
    // The pointer leads into the list entry itself and holds only as long as that entry stays in
    // the list.
    return p ? &static_cast<GUtStringListData*>(p)->m_String : nullptr;
}

const GUtString* GUiIMEEdit::GetNextStringInStringList()
{
    GUtListData* p = m_StringList.GetNext();
    return p ? &static_cast<GUtStringListData*>(p)->m_String : nullptr;
}

const GUtString* GUiIMEEdit::GetStringInStringList(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_StringList.GetCount())
        return nullptr;
    GUtListData* p = m_StringList.GetAt(iIndex);
    return p ? &static_cast<GUtStringListData*>(p)->m_String : nullptr;
}

const GUtString* GUiIMEEdit::LastString()
{
    const int n = m_StringList.GetCount();
    if (n == 0)
        return nullptr;
    // Steps towards older entries and wraps to the newest: with 3 entries, index 3 gives 2, then
    // 1, 0 and 2 again.
    if (--m_iStringListIndex < 0 || m_iStringListIndex >= n)
        m_iStringListIndex = n - 1;
    return GetStringInStringList(m_iStringListIndex);
}

const GUtString* GUiIMEEdit::NextString()
{
    const int n = m_StringList.GetCount();
    if (n == 0)
        return nullptr;
    // Steps towards newer entries and wraps to the oldest: right after Enter, with 3 entries, the
    // index goes from 3 to 4 and is set to 0.
    if (++m_iStringListIndex >= n || m_iStringListIndex < 0)
        m_iStringListIndex = 0;
    return GetStringInStringList(m_iStringListIndex);
}

int GUiIMEEdit::IMEWindowProc(void* /*hWnd*/, uint32_t uMessage, uintptr_t wParam, intptr_t lParam)
{
    LFnInput& input = S().input;
    // May be null. The shared input is still told of language, notify and composition messages
    // then; only the redraw is left out.
    GUiIMEEdit* pEdit = FocusedImeEdit();
    switch (uMessage)
    {
    case Pf::WM_KEYDOWN:
        if (pEdit)
            pEdit->OnIMEKeyDown(wParam, lParam);
        return E_FAIL;
    case Pf::WM_IME_SETCONTEXT:
    case Pf::WM_IME_STARTCOMPOSITION:
    case Pf::WM_IME_ENDCOMPOSITION:
        return 0;
    case Pf::WM_INPUTLANGCHANGEREQUEST:
        // The edit is refreshed here only when the input returns zero for the request.
        if (!input.OnImeChangeRequest() && pEdit)
            pEdit->OnIMEChange(FALSE, TRUE);
        return E_FAIL;
    case Pf::WM_INPUTLANGCHANGE:
        input.OnImeChange();
        if (pEdit)
            pEdit->OnIMEChange(FALSE, TRUE);
        return E_FAIL;
    case Pf::WM_IME_NOTIFY:
        if (wParam > 14)
            return 0;
        if (!input.OnImeNotify(static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam)))
            return E_FAIL;
        if (pEdit)
            pEdit->OnIMEChange(FALSE, FALSE);
        return 0;
    case Pf::WM_IME_COMPOSITION:
        if (!input.OnImeComposition(static_cast<uint16_t>(wParam), static_cast<uint32_t>(lParam)))
            return E_FAIL;
        // The result flag decides between inserting finished text and just redrawing the
        // composition in progress.
        if (pEdit)
            pEdit->OnIMEChange((static_cast<uint32_t>(lParam) & kResultFlag) ? TRUE : FALSE, FALSE);
        return 0;
    default:
        return E_FAIL;
    }
}
