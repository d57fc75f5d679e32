/*
 * Connects the thread's text services to the focused IME edit, so that the program can draw
 * reading and candidate windows itself. SetupSinks creates the thread manager, activates it in
 * UI-less mode and registers one shared sink object for elements, profiles and compartments. The
 * framework then calls the sink with an element id; the sink looks the element up and hands it to
 * the edit that has the focus at that moment. All calls work on one program-wide state, which
 * ReleaseSinks takes down again.
 */
#include "KLib/UI/CTsfUiLessMode.h"

#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"

namespace
{
// A cookie equal to kTsfNoCookie means that this registration does not exist; the functions below
// decide by it what to register or remove. The state holds one reference to the sink.
struct TsfState
{
    bool bThreadManager = false;
    uint32_t uClientId = 0;
    CTsfUiLessMode::CUIElementSink* pSink = nullptr;
    uint32_t uElementCookie = Pf::kTsfNoCookie;
    uint32_t uProfileCookie = Pf::kTsfNoCookie;
    uint32_t uOpenModeCookie = Pf::kTsfNoCookie;
    uint32_t uConvModeCookie = Pf::kTsfNoCookie;
    int iOpenCandidateLists = 0;
};

TsfState& State()
{
    // Created at the first call, so it is ready even if it is needed during the initialisation of
    // other statics.
    static TsfState s_State;
    return s_State;
}

// Gives null before the UI system is up, without a focus, or when the focused view has another
// class id. The id must match exactly, which is what makes the static_cast valid.
GUiIMEEdit* FocusedImeEdit()
{
    GUiView* p = GUiSystem::IsInit() ? GUiSystem::Focus() : nullptr;
    return p && p->ClassID() == GUiIMEEdit::CLASS_ID ? static_cast<GUiIMEEdit*>(p) : nullptr;
}
} // namespace

bool CTsfUiLessMode::m_bCandList = false;
bool CTsfUiLessMode::m_bChineseIME = false;
unsigned int CTsfUiLessMode::m_uCodePage = 0;

int32_t CTsfUiLessMode::CUIElementSink::QueryInterface(InterfaceId iid, void** ppOut)
{
    if (!ppOut)
        return E_INVALIDARG;
    switch (iid)
    {
    case IID_IUnknown:
    case IID_ITfUIElementSink:
    case IID_ITfInputProcessorProfileActivationSink:
    case IID_ITfCompartmentEventSink:
        // One object serves all three parts.
        *ppOut = this;
        // The pointer handed out carries its own reference, which the receiver has to give back
        // through Release.
        AddRef();
        return S_OK;
    default:
        *ppOut = nullptr;
        return E_NOINTERFACE;
    }
}

uint32_t CTsfUiLessMode::CUIElementSink::Release()
{
    // The count is copied first because the member no longer exists after the delete. The
    // destructor is private, so outside code can end the object only through this call.
    const uint32_t u = --m_uRef;
    if (u == 0)
        delete this;
    return u;
}

void CTsfUiLessMode::CUIElementSink::_Pass(const Pf::TsfElement& element, bool bCount)
{
    // Readings are delivered only while m_bCandList is off; otherwise they fall through to the
    // next test and are dropped.
    if (!m_bCandList && element.kind == Pf::TsfElementKind::ReadingInformation)
    {
        if (GUiIMEEdit* pEdit = FocusedImeEdit())
            pEdit->OnTsfMakeReadingInformationString(element);
        return;
    }
    if (element.kind != Pf::TsfElementKind::CandidateList)
        return;
    // Counted before delivery and regardless of focus, so that the matching EndUIElement finds its
    // list. A list without candidates is counted too, although the edit gets no call for it.
    if (bCount)
        ++State().iOpenCandidateLists;
    for (size_t i = 0; i < 2 && i < element.candidates.size(); ++i)
        if (GUiIMEEdit* pEdit = FocusedImeEdit())
            pEdit->OnTsfMakeCandidateStrings(element);
}

int32_t CTsfUiLessMode::CUIElementSink::BeginUIElement(uint32_t uElementId, int32_t* pbShow)
{
    // FALSE tells the input method not to show its own window. It is set before the lookup, so it
    // holds for an unknown element as well.
    if (pbShow)
        *pbShow = FALSE;
    const Pf::TsfElement* p = Pf::GetTextServices().GetUIElement(uElementId);
    if (!p)
        return E_INVALIDARG;
    _Pass(*p, true);
    return S_OK;
}

int32_t CTsfUiLessMode::CUIElementSink::UpdateUIElement(uint32_t uElementId)
{
    const Pf::TsfElement* p = Pf::GetTextServices().GetUIElement(uElementId);
    if (!p)
        return E_INVALIDARG;
    // The list was counted when it began; counting it again on each update would keep it from ever
    // closing.
    _Pass(*p, false);
    return S_OK;
}

int32_t CTsfUiLessMode::CUIElementSink::EndUIElement(uint32_t uElementId)
{
    const Pf::TsfElement* p = Pf::GetTextServices().GetUIElement(uElementId);
    if (!p)
        return E_INVALIDARG;
    if (p->kind == Pf::TsfElementKind::CandidateList)
    {
        TsfState& s = State();
        // Never below 0: an end without a begin closes nothing.
        if (s.iOpenCandidateLists > 0 && --s.iOpenCandidateLists == 0)
            if (GUiIMEEdit* pEdit = FocusedImeEdit())
                pEdit->OnTsfCloseCandidateList();
    }
    return S_OK;
}

BOOL CTsfUiLessMode::SetupSinks()
{
    Pf::TextServices& tsf = Pf::GetTextServices();
    TsfState& s = State();
    if (!tsf.CreateThreadManager())
        return FALSE;
    // Set at once, so that ReleaseSinks can clean up even if a later step fails.
    s.bThreadManager = true;
    if (!tsf.ActivateUiLess(s.uClientId))
        return FALSE;
    if (!s.pSink)
        s.pSink = new CUIElementSink();
    // Each registration is tried only if the one before it succeeded. A FALSE result leaves the
    // earlier ones in place until ReleaseSinks.
    const bool bElement = tsf.AdviseElementSink(s.pSink, s.uElementCookie);
    const bool bProfile = bElement && tsf.AdviseProfileSink(s.pSink, s.uProfileCookie);
    const bool bCompartments = bProfile && _SetupCompartmentSinks(FALSE);
    return bElement && bProfile && bCompartments ? TRUE : FALSE;
}

// Removes the old registration of both compartments and, unless bRemoveOnly is set, makes new
// ones. A compartment without a source turns the result to FALSE, but the other one is still
// handled.
BOOL CTsfUiLessMode::_SetupCompartmentSinks(BOOL bRemoveOnly)
{
    Pf::TextServices& tsf = Pf::GetTextServices();
    TsfState& s = State();
    bool bOk = true;
    const Pf::TsfCompartment aWhich[2] = {Pf::TsfCompartment::OpenClose, Pf::TsfCompartment::InputModeConversion};
    uint32_t* apCookie[2] = {&s.uOpenModeCookie, &s.uConvModeCookie};
    for (int i = 0; i < 2; ++i)
    {
        if (!tsf.HasCompartmentSource(aWhich[i]))
        {
            bOk = false;
            continue;
        }
        if (*apCookie[i] != Pf::kTsfNoCookie)
        {
            tsf.Unadvise(*apCookie[i]);
            *apCookie[i] = Pf::kTsfNoCookie;
        }
        if (!bRemoveOnly && !tsf.AdviseCompartmentSink(aWhich[i], s.pSink, *apCookie[i]))
            bOk = false;
    }
    return bOk ? TRUE : FALSE;
}

// The sinks are unregistered before deactivation, and the state's reference to the sink goes last,
// so the object outlives its registrations. A second call finds no thread manager and does
// nothing.
void CTsfUiLessMode::ReleaseSinks()
{
    TsfState& s = State();
    if (!s.bThreadManager)
        return;
    Pf::TextServices& tsf = Pf::GetTextServices();
    if (s.uElementCookie != Pf::kTsfNoCookie)
        tsf.Unadvise(s.uElementCookie);
    if (s.uProfileCookie != Pf::kTsfNoCookie)
        tsf.Unadvise(s.uProfileCookie);
    s.uElementCookie = s.uProfileCookie = Pf::kTsfNoCookie;
    _SetupCompartmentSinks(TRUE);
    tsf.Deactivate();
    tsf.ReleaseThreadManager();
    s.bThreadManager = false;
    if (s.pSink)
        s.pSink->Release();
    s.pSink = nullptr;
    s.iOpenCandidateLists = 0;
}

void CTsfUiLessMode::UpdateImeState(BOOL bReadvise)
{
    TsfState& s = State();
    if (!s.bThreadManager)
        return;
    uint32_t uOpen = 0, uConversion = 0;
    Pf::GetTextServices().ReadCompartment(Pf::TsfCompartment::OpenClose, uOpen);
    Pf::GetTextServices().ReadCompartment(Pf::TsfCompartment::InputModeConversion, uConversion);
    if (bReadvise)
        _SetupCompartmentSinks(FALSE);
}

BOOL CTsfUiLessMode::CurrentInputLocaleIsIme()
{
    return Pf::GetTextServices().CurrentProfileIsInputProcessor() ? TRUE : FALSE;
}

// Switches only the element sink; profile and compartment registrations stay.
void CTsfUiLessMode::EnableUiUpdates(bool bOn)
{
    TsfState& s = State();
    if (!s.bThreadManager || !s.pSink)
        return;
    const bool bAdvised = s.uElementCookie != Pf::kTsfNoCookie;
    // Registering twice would overwrite the first cookie, and that registration could no longer be
    // removed.
    if (bOn == bAdvised)
        return;
    Pf::TextServices& tsf = Pf::GetTextServices();
    if (bOn)
        tsf.AdviseElementSink(s.pSink, s.uElementCookie);
    else
    {
        tsf.Unadvise(s.uElementCookie);
        s.uElementCookie = Pf::kTsfNoCookie;
    }
}

bool CTsfUiLessMode::HasThreadManager()
{
    return State().bThreadManager;
}

int CTsfUiLessMode::OpenCandidateLists()
{
    return State().iOpenCandidateLists;
}

// Null before setup and after release. No reference is added, so a caller that keeps the pointer
// must call AddRef itself.
CTsfUiLessMode::CUIElementSink* CTsfUiLessMode::ElementSink()
{
    return State().pSink;
}
