#pragma once
// The text-services framework in UI-less mode, as far as the client uses it: a thread manager activated
// so that input methods report their reading and candidate windows instead of drawing them, advise
// cookies for the client's element, profile and compartment sinks, the elements by id and the keyboard
// compartments. Linux has no such framework: the "none" backend fails at the first step; the scripted
// backend lets tests drive the callbacks.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pf
{
constexpr uint32_t kTsfNoCookie = 0xFFFFFFFFu;

enum class TsfCompartment
{
    OpenClose,
    InputModeConversion
};

enum class TsfElementKind
{
    Other,
    ReadingInformation,
    CandidateList
};

// One UI element as the framework reports it; strings are UTF-16.
struct TsfElement
{
    TsfElementKind kind = TsfElementKind::Other;
    std::u16string sReading;
    std::vector<std::u16string> candidates;
};

// What the framework calls back; the client's sink implements it.
class TsfSink
{
  public:
    virtual int32_t BeginUIElement(uint32_t uElementId, int32_t* pbShow) = 0;
    virtual int32_t UpdateUIElement(uint32_t uElementId) = 0;
    virtual int32_t EndUIElement(uint32_t uElementId) = 0;
    virtual int32_t OnActivated() = 0;
    virtual int32_t OnChange(TsfCompartment compartment) = 0;

  protected:
    ~TsfSink() = default;
};

class TextServices
{
  public:
    virtual ~TextServices() = default;
    // Creates the thread manager; false when there is no framework.
    virtual bool CreateThreadManager() = 0;
    // Activates it with UI elements enabled only; the client id on success.
    virtual bool ActivateUiLess(uint32_t& uClientId) = 0;
    virtual void Deactivate() = 0;
    virtual void ReleaseThreadManager() = 0;
    // Cookies are kTsfNoCookie on failure.
    virtual bool AdviseElementSink(TsfSink* pSink, uint32_t& uCookie) = 0;
    virtual bool AdviseProfileSink(TsfSink* pSink, uint32_t& uCookie) = 0;
    virtual bool AdviseCompartmentSink(TsfCompartment compartment, TsfSink* pSink, uint32_t& uCookie) = 0;
    // False when the compartment's source cannot be reached.
    virtual bool HasCompartmentSource(TsfCompartment compartment) = 0;
    virtual void Unadvise(uint32_t uCookie) = 0;
    virtual bool ReadCompartment(TsfCompartment compartment, uint32_t& uValue) = 0;
    // Null when the framework does not know the id.
    virtual const TsfElement* GetUIElement(uint32_t uElementId) = 0;
    // The active keyboard profile is an input processor (an IME); false when it cannot be asked.
    virtual bool CurrentProfileIsInputProcessor() = 0;
};

// What a test sets and reads.
struct ScriptedTextServicesScript
{
    bool bCreateFails = false;
    bool bActivateFails = false;
    bool bElementAdviseFails = false;
    bool bProfileAdviseFails = false;
    bool bCompartmentAdviseFails = false;
    bool bInputProcessor = false;
    uint32_t uClientId = 7;
    std::map<uint32_t, TsfElement> elements;
    std::map<TsfCompartment, uint32_t> compartments;

    TsfSink* pSink = nullptr;          // the last sink advised
    std::vector<uint32_t> advised;     // live cookies
    int iAdvises = 0, iUnadvises = 0;
    int iActivations = 0, iDeactivations = 0;
    bool bHasThreadManager = false;
};

std::unique_ptr<TextServices> CreateNoTextServices();
std::unique_ptr<TextServices> CreateScriptedTextServices(std::shared_ptr<ScriptedTextServicesScript> script);

// The installed backend; the "none" one until another is installed. Null puts it back.
TextServices& GetTextServices();
void SetTextServices(std::unique_ptr<TextServices> pServices);
} // namespace Pf
