#pragma once
// The one-line edit for input-method text: the composition drawn inline over the edit, the candidate
// list above it, a reading window of its own for three Chinese input methods whose reading it makes from
// the keys pressed, the result inserted at the caret, a history of entered lines. The input-method
// traffic reaches it as window messages hooked into the window driver; the engine's input object reads
// the strings. The IME context is attached to the game window only while an IME edit has the focus.
#include "KLib/UI/GUiEdit.h"
#include "KLib/Utility/GUtLList.h"
#include "Platform/PfIme.h"
#include "Platform/PfTextServices.h"

#include <cstdint>

class GUiIndicator;

class GUiIMEEdit : public GUiEdit
{
  public:
    static constexpr uint32_t CLASS_ID = 0x2000007;
    static constexpr int HKL_ENU = 0x409;
    enum
    {
        NEW_PHONETICS = 0,
        NEW_TUAJYE = 1,
        SC_PHONETICS = 2,
        SPECIAL_CHINESE_KEYIN_TYPE_NUM = 3
    };
    enum
    {
        TRADITIONAL_CHINESE = 0,
        SIMPLIFIED_CHINESE = 1,
        JAPANESE = 2,
        LANGUAGE_NUM = 3
    };
    // The window procedure's "not handled".
    static constexpr int E_FAIL = static_cast<int>(0x80004005u);

    GUiIMEEdit(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr,
               const GUtString& sText = GUtString(), int iAlign = ALIGN_LEFT);
    GUiIMEEdit(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText, int iAlign,
               const GUiFont& font, BOOL bTransparent);
    ~GUiIMEEdit() override;

    uint32_t ClassID() const override { return CLASS_ID; }
    BOOL Create() override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void Enable(BOOL bEnable, BOOL bRecursive) override;
    int Layer() const override { return GUiEdit::Layer(); }
    void Layer(int iDelta) override { GUiEdit::Layer(iDelta); }
    void OnFocus(BOOL bFocus) override;
    void FadeIn(float fStart, float fEnd, BOOL bRecursive) override;
    void OnFadeInFinished() override {}
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;

    void EnableIME(BOOL bOn);
    BOOL EnableIME() const { return m_bEnableIME; }
    void OnIMEChange(BOOL bResult, BOOL bImeChanged);
    void OnIMEKeyDown(uintptr_t wParam, intptr_t lParam);
    void SwitchKeyBoardLayout(uintptr_t layout, uint32_t uFlags = 0);
    BOOL IsContainUnEnglishKey() const;

    void MaxStringListSize(int i) { m_iMaxStringListSize = i; }
    int MaxStringListSize() const { return m_iMaxStringListSize; }
    int CurStringListSize() const { return m_StringList.GetCount(); }
    const GUtString* GetFirstStringInStringList();
    const GUtString* GetNextStringInStringList();
    const GUtString* GetStringInStringList(int iIndex);
    const GUtString* LastString();
    const GUtString* NextString();
    int StringListIndex() const { return m_iStringListIndex; }

    void SetMaxIMENameCharSize(int i) { m_iMaxIMENameCharSize = i; }
    int MaxIMENameCharSize() const { return m_iMaxIMENameCharSize; }

    void OnTsfMakeCandidateStrings(const Pf::TsfElement& /*element*/) {}
    void OnTsfMakeReadingInformationString(const Pf::TsfElement& element);
    void OnTsfCloseCandidateList();

    GUiText* CompositionView() const { return m_pCompositionView; }
    GUiText* CandidateView() const { return m_pCandidateView; }
    GUiText* ReadingView() const { return m_pReadingView; }
    GUiIndicator* CompositionCaret() const { return m_pCompositionCaret; }

    static uint32_t GetInputID();
    // What the driver calls for the hooked messages: 0 handled, E_FAIL not.
    static int IMEWindowProc(void* hWnd, uint32_t uMessage, uintptr_t wParam, intptr_t lParam);

    static int m_iSystemLanguage;
    static int m_iSpecialIME;
    static char m_sIMERoots[12];
    static int m_iIMERootLen;

    // The keyboard layout held for all IME edits (loads nothing on this system).
    static int KeyboardLayoutRefCount();
    static int KeyboardLayoutLoads();
    static int KeyboardLayoutUnloads();
    // Program-wide state back to its start (tests).
    static void ResetClassState();

  private:
    void _InitIME(int iWidth, int iHeight);
    void _ShowRoots();
    void _ShowReading(const GUtString& s);
    void _HideIMEViews();
    void _JapaneseChange(BOOL bResult);
    void _ChineseChange(BOOL bResult, BOOL bImeChanged);
    GUtString _CandidateLine();
    static void _InstallHooks();
    static void _SetupFramework();
    static void _DetectSystemLanguage();
    static void _HoldKeyboardLayout();
    static void _ReleaseKeyboardLayout();

    BOOL m_bEnableIME = TRUE;
    GUiFont* m_pCompositionFont = nullptr;
    GUiFont* m_pWhiteFont = nullptr;
    GUiFont* m_pListFont = nullptr;
    GUiText* m_pCompositionView = nullptr;
    GUiText* m_pCandidateView = nullptr;
    GUiText* m_pReadingView = nullptr;
    GUiIndicator* m_pCompositionCaret = nullptr;
    int m_iMaxIMENameCharSize = 100;
    GUtLList m_StringList;
    int m_iMaxStringListSize = 10;
    int m_iStringListIndex = 0;
};
