#pragma once
// The thread's text services in UI-less mode: input methods that support it report their reading and
// candidate windows to the client, which passes them to the focused IME edit. Class operations over
// program-wide state; CUIElementSink is the one callback object the framework holds.
#include "KLib/Utility/GUtTypes.h"
#include "Platform/PfTextServices.h"

#include <cstdint>

class CTsfUiLessMode
{
  public:
    // Interface ids the sink answers for; anything else is refused.
    enum InterfaceId
    {
        IID_IUnknown,
        IID_ITfUIElementSink,
        IID_ITfInputProcessorProfileActivationSink,
        IID_ITfCompartmentEventSink,
        IID_Other
    };
    static constexpr int32_t S_OK = 0;
    static constexpr int32_t E_NOINTERFACE = static_cast<int32_t>(0x80004002u);
    static constexpr int32_t E_INVALIDARG = static_cast<int32_t>(0x80070057u);

    class CUIElementSink final : public Pf::TsfSink
    {
      public:
        int32_t QueryInterface(InterfaceId iid, void** ppOut);
        uint32_t AddRef() { return ++m_uRef; }
        uint32_t Release();
        int32_t BeginUIElement(uint32_t uElementId, int32_t* pbShow) override;
        int32_t UpdateUIElement(uint32_t uElementId) override;
        int32_t EndUIElement(uint32_t uElementId) override;
        int32_t OnActivated() override { return S_OK; }
        int32_t OnChange(Pf::TsfCompartment) override { return S_OK; }
        uint32_t RefCount() const { return m_uRef; }

      private:
        friend class CTsfUiLessMode;
        CUIElementSink() = default;
        ~CUIElementSink() = default;
        // Reading or candidate element: to the focused IME edit; bCount counts a begun candidate list.
        void _Pass(const Pf::TsfElement& element, bool bCount);
        uint32_t m_uRef = 1;
    };

    static BOOL SetupSinks();
    static void ReleaseSinks();
    static void UpdateImeState(BOOL bReadvise);
    static BOOL CurrentInputLocaleIsIme();
    static void EnableUiUpdates(bool bOn);

    static bool m_bCandList;
    static bool m_bChineseIME;
    static unsigned int m_uCodePage;

    // State for tests and scripts.
    static bool HasThreadManager();
    static int OpenCandidateLists();
    static CUIElementSink* ElementSink();

  private:
    static BOOL _SetupCompartmentSinks(BOOL bRemoveOnly);
};
