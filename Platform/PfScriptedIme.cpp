#include "Platform/PfScriptedIme.h"

#include <cstring>

namespace Pf
{
namespace
{
void Put32(std::vector<uint8_t>& v, size_t uAt, uint32_t u)
{
    for (int i = 0; i < 4; ++i)
        v[uAt + static_cast<size_t>(i)] = static_cast<uint8_t>(u >> (8 * i));
}

class ScriptedContext final : public ImeContext
{
  public:
    explicit ScriptedContext(ScriptedIme& script) : m_Script(script) {}
    int GetImeName(KeyboardLayout, char* pBuffer, int iSize) override
    {
        if (iSize <= 0)
            return 0;
        size_t n = m_Script.sName.size() < static_cast<size_t>(iSize - 1) ? m_Script.sName.size()
                                                                          : static_cast<size_t>(iSize - 1);
        std::memcpy(pBuffer, m_Script.sName.data(), n);
        pBuffer[n] = '\0';
        return static_cast<int>(n);
    }
    bool GetConversionStatus(uint32_t& uConversion, uint32_t& uSentence) override
    {
        uConversion = m_Script.uConversion;
        uSentence = m_Script.uSentence;
        return true;
    }
    uint32_t GetCandidateList(uint32_t uIndex, void* pBuffer, uint32_t uSize) override
    {
        const auto& list = m_Script.candidates;
        if (uIndex != 0 || list.empty())
            return 0;
        if (uSize == 0)
            return static_cast<uint32_t>(list.size());
        uint32_t n = uSize < list.size() ? uSize : static_cast<uint32_t>(list.size());
        std::memcpy(pBuffer, list.data(), n);
        return n;
    }
    int32_t GetCompositionString(uint32_t uKind, void* pBuffer, uint32_t uSize) override
    {
        auto e = m_Script.errors.find(uKind);
        if (e != m_Script.errors.end())
            return e->second;
        if (uKind == kImeCursorPosition)
            return m_Script.iCursor;
        auto s = m_Script.strings.find(uKind);
        if (s == m_Script.strings.end())
            return 0;
        uint32_t n = uSize < s->second.size() ? uSize : static_cast<uint32_t>(s->second.size());
        std::memcpy(pBuffer, s->second.data(), n);
        return static_cast<int32_t>(n);
    }
    bool GetOpenStatus() override { return m_Script.bOpen; }
    void SetOpenStatus(bool bOpen) override { m_Script.bOpen = bOpen; }
    void SetConversionStatus(uint32_t uConversion, uint32_t uSentence) override
    {
        m_Script.uConversion = uConversion;
        m_Script.uSentence = uSentence;
    }
    void CancelComposition() override
    {
        ++m_Script.iCancels;
        m_Script.strings.erase(kImeCompString);
        m_Script.iCursor = 0;
    }

  private:
    ScriptedIme& m_Script;
};

class ScriptedMethods final : public InputMethods
{
  public:
    explicit ScriptedMethods(std::shared_ptr<ScriptedIme> script)
        : m_Script(std::move(script)), m_Context(*m_Script)
    {
    }
    KeyboardLayout GetKeyboardLayout() override { return m_Script->layout; }
    bool IsIme(KeyboardLayout layout) override { return layout == m_Script->layout && m_Script->bIsIme; }
    uint32_t GetProperty(KeyboardLayout, uint32_t uIndex) override
    {
        return uIndex == kImePropertyIndex ? m_Script->uProperty : 0;
    }
    bool ActivateNextLayout() override
    {
        ++m_Script->iNextLayouts;
        return !m_Script->bNextLayoutFails;
    }
    bool LoadKeyboardLayout(const char* pLayoutId, uint32_t uFlags) override
    {
        m_Script->loadedLayouts.emplace_back(pLayoutId ? pLayoutId : "", uFlags);
        return !m_Script->bLoadLayoutFails;
    }
    ImeContext* GetContext(void*) override
    {
        if (!m_Script->bHasContext)
            return nullptr;
        ++m_Script->iOpenContexts;
        return &m_Context;
    }
    void ReleaseContext(void*, ImeContext* pContext) override
    {
        if (pContext == &m_Context)
            --m_Script->iOpenContexts;
    }
    void AssociateContext(void*, bool bAttach) override
    {
        m_Script->bAssociated = bAttach;
        ++(bAttach ? m_Script->iAssociations : m_Script->iDetaches);
    }
    bool IsContextAssociated() override { return m_Script->bAssociated; }

  private:
    std::shared_ptr<ScriptedIme> m_Script;
    ScriptedContext m_Context;
};

InputMethodsFactory s_Factory = nullptr;
} // namespace

std::vector<uint8_t> MakeCandidateList(const std::vector<std::string>& texts, uint32_t uSelection,
                                       uint32_t uPageSize, uint32_t uPageStart)
{
    size_t uHead = kImeCandidateListHeader + 4 * texts.size();
    std::vector<uint8_t> v(uHead);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        Put32(v, kImeCandidateListHeader + 4 * i, static_cast<uint32_t>(v.size()));
        v.insert(v.end(), texts[i].begin(), texts[i].end());
        v.push_back(0);
    }
    Put32(v, 0, static_cast<uint32_t>(v.size()));
    Put32(v, 4, 1);
    Put32(v, 8, static_cast<uint32_t>(texts.size()));
    Put32(v, 12, uSelection);
    Put32(v, 16, uPageStart);
    Put32(v, 20, uPageSize);
    return v;
}

std::unique_ptr<InputMethods> CreateScriptedInputMethods(std::shared_ptr<ScriptedIme> script)
{
    return std::make_unique<ScriptedMethods>(std::move(script));
}

std::shared_ptr<ScriptedIme>& ScriptedImeScript()
{
    static std::shared_ptr<ScriptedIme> s_Script = std::make_shared<ScriptedIme>();
    return s_Script;
}

std::unique_ptr<InputMethods> CreateInputMethods()
{
    return s_Factory ? s_Factory() : CreateScriptedInputMethods(ScriptedImeScript());
}

void SetInputMethodsFactory(InputMethodsFactory factory)
{
    s_Factory = factory;
}
} // namespace Pf
