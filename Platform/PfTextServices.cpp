/*
 * Keeps the process's one text-services backend and the two kinds it can be. One refuses every
 * request that can fail, so a client gets no further than creating the thread manager. The other
 * answers from a script object shared with the test, which sets the failures, elements and
 * compartment values beforehand and reads counters and live cookies afterwards. Clients reach the
 * backend through GetTextServices; SetTextServices destroys the one before it, so a reference
 * obtained earlier must not be used after that.
 */
#include "Platform/PfTextServices.h"

#include <algorithm>

namespace Pf
{
namespace
{
class NoTextServices final : public TextServices
{
  public:
    bool CreateThreadManager() override { return false; }
    bool ActivateUiLess(uint32_t&) override { return false; }
    void Deactivate() override {}
    void ReleaseThreadManager() override {}
    bool AdviseElementSink(TsfSink*, uint32_t& uCookie) override { return Fail(uCookie); }
    bool AdviseProfileSink(TsfSink*, uint32_t& uCookie) override { return Fail(uCookie); }
    bool AdviseCompartmentSink(TsfCompartment, TsfSink*, uint32_t& uCookie) override { return Fail(uCookie); }
    bool HasCompartmentSource(TsfCompartment) override { return false; }
    void Unadvise(uint32_t) override {}
    bool ReadCompartment(TsfCompartment, uint32_t&) override { return false; }
    const TsfElement* GetUIElement(uint32_t) override { return nullptr; }
    bool CurrentProfileIsInputProcessor() override { return false; }

  private:
    // Writes the cookie although the advise failed, so the caller's variable cannot keep an older
    // value that looks live.
    static bool Fail(uint32_t& uCookie)
    {
        uCookie = kTsfNoCookie;
        return false;
    }
};

// Nearly all state sits in the shared script and so outlives the backend: a test can still read
// the counters after another backend is installed. Only the cookie counter belongs to the object.
class ScriptedTextServices final : public TextServices
{
  public:
    explicit ScriptedTextServices(std::shared_ptr<ScriptedTextServicesScript> script) : m_Script(std::move(script))
    {
    }
    bool CreateThreadManager() override
    {
        if (m_Script->bCreateFails)
            return false;
        m_Script->bHasThreadManager = true;
        return true;
    }
    bool ActivateUiLess(uint32_t& uClientId) override
    {
        // Activation needs a thread manager first; on failure uClientId stays as the caller had
        // it.
        if (!m_Script->bHasThreadManager || m_Script->bActivateFails)
            return false;
        ++m_Script->iActivations;
        uClientId = m_Script->uClientId;
        return true;
    }
    void Deactivate() override { ++m_Script->iDeactivations; }
    // Cookies still in the advised list stay there, so a test can see which sinks were not
    // unadvised.
    void ReleaseThreadManager() override { m_Script->bHasThreadManager = false; }
    bool AdviseElementSink(TsfSink* pSink, uint32_t& uCookie) override
    {
        return Advise(pSink, m_Script->bElementAdviseFails, uCookie);
    }
    bool AdviseProfileSink(TsfSink* pSink, uint32_t& uCookie) override
    {
        return Advise(pSink, m_Script->bProfileAdviseFails, uCookie);
    }
    bool AdviseCompartmentSink(TsfCompartment, TsfSink* pSink, uint32_t& uCookie) override
    {
        return Advise(pSink, m_Script->bCompartmentAdviseFails, uCookie);
    }
    bool HasCompartmentSource(TsfCompartment) override { return m_Script->bHasThreadManager; }
    void Unadvise(uint32_t uCookie) override
    {
        auto& v = m_Script->advised;
        auto it = std::find(v.begin(), v.end(), uCookie);
        // A cookie that is not live, such as one given back twice, changes nothing; iUnadvises
        // counts real removals only.
        if (it == v.end())
            return;
        v.erase(it);
        ++m_Script->iUnadvises;
    }
    bool ReadCompartment(TsfCompartment compartment, uint32_t& uValue) override
    {
        auto it = m_Script->compartments.find(compartment);
        if (!m_Script->bHasThreadManager || it == m_Script->compartments.end())
            return false;
        uValue = it->second;
        return true;
    }
    const TsfElement* GetUIElement(uint32_t uElementId) override
    {
        auto it = m_Script->elements.find(uElementId);
        // Points into the script's map, so it holds until that element is erased or the script
        // goes.
        return it == m_Script->elements.end() ? nullptr : &it->second;
    }
    bool CurrentProfileIsInputProcessor() override { return m_Script->bInputProcessor; }

  private:
    // The three sink kinds share one counter: advising element, profile and compartment in turn
    // gives 1, 2 and 3. Unadvise therefore needs no kind.
    bool Advise(TsfSink* pSink, bool bFails, uint32_t& uCookie)
    {
        if (!m_Script->bHasThreadManager || bFails)
        {
            uCookie = kTsfNoCookie;
            return false;
        }
        uCookie = m_uNextCookie++;
        m_Script->advised.push_back(uCookie);
        m_Script->pSink = pSink;
        ++m_Script->iAdvises;
        return true;
    }

    std::shared_ptr<ScriptedTextServicesScript> m_Script;
    uint32_t m_uNextCookie = 1;
};

// Built on first use, so it also works during static initialisation; the pointer is never null
// because SetTextServices replaces null.
std::unique_ptr<TextServices>& Installed()
{
    static std::unique_ptr<TextServices> s_pServices = CreateNoTextServices();
    return s_pServices;
}
} // namespace

std::unique_ptr<TextServices> CreateNoTextServices()
{
    return std::make_unique<NoTextServices>();
}

std::unique_ptr<TextServices> CreateScriptedTextServices(std::shared_ptr<ScriptedTextServicesScript> script)
{
    return std::make_unique<ScriptedTextServices>(std::move(script));
}

TextServices& GetTextServices()
{
    return *Installed();
}

void SetTextServices(std::unique_ptr<TextServices> pServices)
{
    Installed() = pServices ? std::move(pServices) : CreateNoTextServices();
}
} // namespace Pf
