/*
 * Turns input-language and IME messages into strings and flags that a UI can read at any time.
 * OnImeChange takes the name, modes and numbering of the active IME, OnImeNotify copies the
 * candidate list and has BuildCandidateString format it, and OnImeComposition copies the strings
 * its flags announce. A context is fetched for each message and handed back before the handler
 * returns. The handlers run whether or not the object is enabled.
 */
#include "engine/device/Kx2KImeDDK.h"

#include "KLib/Utility/GUtLog.h"

#include <cstring>
#include <string>

namespace
{
// Assembles the value byte by byte, so alignment does not matter: 34 12 00 00 gives 0x1234. The
// caller must ensure that uAt + 3 lies inside the vector.
uint32_t Le32(const std::vector<uint8_t>& v, size_t uAt)
{
    return static_cast<uint32_t>(v[uAt]) | static_cast<uint32_t>(v[uAt + 1]) << 8 |
           static_cast<uint32_t>(v[uAt + 2]) << 16 | static_cast<uint32_t>(v[uAt + 3]) << 24;
}

// Reads a string of the kind into a 256-byte field; an IMM error leaves it empty.
int32_t ReadString(Pf::ImeContext& context, uint32_t uKind, char* pField)
{
    int32_t n = context.GetCompositionString(uKind, pField, Kx2KImeDDK::kStringBytes - 1);
    if (n < 0)
        n = 0;
    // The reported length is clamped as well as the requested one, so the terminator lands inside
    // the field.
    if (n > Kx2KImeDDK::kStringBytes - 1)
        n = Kx2KImeDDK::kStringBytes - 1;
    pField[n] = '\0';
    return n;
}
} // namespace

Kx2KImeDDK::Kx2KImeDDK(void* pWindow) : m_pWindow(pWindow), m_pMethods(Pf::CreateInputMethods())
{
    Enable(0);
}

Kx2KImeDDK::~Kx2KImeDDK()
{
    Enable(0);
    FreeList();
}

void Kx2KImeDDK::ClearStrings()
{
    std::memset(m_sCandidates, 0, sizeof m_sCandidates);
    std::memset(m_sComposition, 0, sizeof m_sComposition);
    std::memset(m_sReading, 0, sizeof m_sReading);
    std::memset(m_sResult, 0, sizeof m_sResult);
    m_iCursor = 0;
}

void Kx2KImeDDK::FreeList()
{
    m_List.clear();
    m_List.shrink_to_fit();
    m_bHasList = false;
}

// Zero also wipes the name and the strings, while the modes and the raw candidate list stay. A
// nonzero value only sets the flag, which NextIme requires.
void Kx2KImeDDK::Enable(int iValue)
{
    m_iEnabled = iValue;
    if (iValue)
        return;
    std::memset(m_sName, 0, sizeof m_sName);
    ClearStrings();
}

int Kx2KImeDDK::NextIme()
{
    if (!m_iEnabled || !m_pMethods)
        return 0;
    return m_pMethods->ActivateNextLayout() ? 1 : 0;
}

void Kx2KImeDDK::ReadConversion(Pf::ImeContext& context)
{
    uint32_t uConversion = 0, uSentence = 0;
    // On failure the previous modes stand.
    if (!context.GetConversionStatus(uConversion, uSentence))
        return;
    m_iFullShape = (uConversion & Pf::kImeConversionFullShape) ? 1 : 0;
    m_iSymbol = (uConversion & Pf::kImeConversionSymbol) ? 1 : 0;
}

void Kx2KImeDDK::OnImeChange()
{
    Pf::ImeContext* pContext = nullptr;
    Pf::KeyboardLayout layout = 0;
    if (m_pMethods)
    {
        layout = m_pMethods->GetKeyboardLayout();
        if (m_pMethods->IsIme(layout))
            pContext = m_pMethods->GetContext(m_pWindow);
    }
    // Null when there are no input methods, the layout is no IME or the window has no context. The
    // name is then emptied, which makes GetImeName return null.
    if (pContext)
    {
        std::memset(m_sName, 0, sizeof m_sName);
        pContext->GetImeName(layout, m_sName, kNameBytes);
        m_sName[kNameBytes - 1] = '\0';
        ReadConversion(*pContext);
        m_pMethods->ReleaseContext(m_pWindow, pContext);
        bool bFromOne =
            (m_pMethods->GetProperty(layout, Pf::kImePropertyIndex) & Pf::kImePropertyCandidatesFromOne) != 0;
        bool bZeroIme =
            std::strncmp(m_sName, kImeNameNumberedFromZero, sizeof kImeNameNumberedFromZero - 1) == 0;
        m_iNumberedFromOne = bFromOne && !bZeroIme ? 1 : 0;
    }
    else
        std::memset(m_sName, 0, sizeof m_sName);
    // Text from the previous layout must not show under the new one.
    ClearStrings();
}

int Kx2KImeDDK::OnImeNotify(uint32_t uCommand, uint32_t)
{
    switch (uCommand)
    {
    case Pf::kImeNotifyCloseCandidate:
        if (m_bHasList)
        {
            FreeList();
            std::memset(m_sCandidates, 0, sizeof m_sCandidates);
        }
        break;
    case Pf::kImeNotifySetConversionMode:
        if (Pf::ImeContext* pContext = m_pMethods ? m_pMethods->GetContext(m_pWindow) : nullptr)
        {
            ReadConversion(*pContext);
            m_pMethods->ReleaseContext(m_pWindow, pContext);
        }
        break;
    case Pf::kImeNotifyChangeCandidate:
    case Pf::kImeNotifyOpenCandidate:
    {
        // The old list goes first, so a failed or refused fetch leaves no list behind.
        FreeList();
        Pf::ImeContext* pContext = m_pMethods ? m_pMethods->GetContext(m_pWindow) : nullptr;
        if (!pContext)
            break;
        // The first call, without a buffer, asks for the size; the second fills a buffer of that
        // size.
        uint32_t uSize = pContext->GetCandidateList(0, nullptr, 0);
        if (uSize > kMaxCandidateListBytes)
            debug_out.DisplayMsg(1, "ERROR", "candidate list of %u bytes not taken", uSize);
        else if (uSize)
        {
            m_List.assign(uSize, 0);
            pContext->GetCandidateList(0, m_List.data(), uSize);
            m_bHasList = true;
        }
        m_pMethods->ReleaseContext(m_pWindow, pContext);
        // Works on the copy in m_List, so the context can already be released.
        if (m_bHasList)
            BuildCandidateString();
        break;
    }
    default:
        break;
    }
    return 1;
}

// Formats candidates as tab-separated numbered entries. With numbering from one, AB and CD become
// 1.AB, a tab, then 2.CD.
void Kx2KImeDDK::BuildCandidateString()
{
    std::memset(m_sCandidates, 0, sizeof m_sCandidates);
    const size_t uListSize = m_List.size();
    if (!m_bHasList || uListSize < Pf::kImeCandidateListHeader)
        return;
    // These are the count, selection and page size fields of the Windows CANDIDATELIST, whose
    // array of text offsets follows the header.
    const uint32_t uCount = Le32(m_List, 8);
    const uint32_t uSelection = Le32(m_List, 12);
    const uint32_t uPageSize = Le32(m_List, 20);
    // The offsets must lie inside the block the IME gave.
    if (uCount > (uListSize - Pf::kImeCandidateListHeader) / 4)
    {
        debug_out.DisplayMsg(1, "ERROR", "candidate list of %u entries does not fit its %zu bytes", uCount,
                             uListSize);
        return;
    }
    std::string s;
    // Starts at the selected candidate: count 10, selection 7 and page size 9 give the three
    // entries 7 to 9. Testing the selection first keeps the unsigned subtraction from wrapping.
    for (uint32_t i = 0; uSelection < uCount && i < uCount - uSelection && i < uPageSize; ++i)
    {
        uint32_t uOffset =
            Le32(m_List, Pf::kImeCandidateListHeader + 4 * static_cast<size_t>(uSelection + i));
        std::string sText;
        // The offset comes from the IME, so the scan is bounded by the block as well as by the
        // zero byte; an offset past the end gives an empty text.
        for (size_t u = uOffset; u < uListSize && m_List[u]; ++u)
            sText += static_cast<char>(m_List[u]);
        std::string sEntry = std::to_string(i + (m_iNumberedFromOne ? 1u : 0u)).substr(0, 1) + "." + sText;
        // Candidates that do not fit the 255 characters are left out.
        if (s.size() + sEntry.size() > kStringBytes - 1)
            break;
        s += sEntry;
        s += '\t';
    }
    // A tab after a full 255 characters makes 256. Removing it brings the text back to 255, and
    // the zeroed field supplies the terminator.
    if (!s.empty() && s.back() == '\t')
        s.pop_back();
    std::memcpy(m_sCandidates, s.data(), s.size());
}

// Only strings flagged in the message are refreshed; the others keep their earlier text.
int Kx2KImeDDK::OnImeComposition(uint16_t, uint32_t uFlags)
{
    Pf::ImeContext* pContext = m_pMethods ? m_pMethods->GetContext(m_pWindow) : nullptr;
    if (!pContext)
        return 1;
    if (uFlags & Pf::kImeCompString)
    {
        ReadString(*pContext, Pf::kImeCompString, m_sComposition);
        if (std::strncmp(m_sComposition, kImeBig5FullWidthSpace, sizeof kImeBig5FullWidthSpace - 1) == 0)
        {
            // Blanks the composition and returns early, so the other flags of this message are not
            // handled.
            std::memset(m_sComposition, 0, sizeof m_sComposition);
            m_pMethods->ReleaseContext(m_pWindow, pContext);
            return 1;
        }
    }
    if (uFlags & Pf::kImeCompReadString)
    {
        int32_t n = ReadString(*pContext, Pf::kImeCompReadString, m_sReading);
        // Keeps the last 8 bytes: with n = 12 it moves 9 bytes from offset 4, terminator included.
        // The ranges overlap, hence memmove.
        if (n > kReadingKeep)
            std::memmove(m_sReading, m_sReading + n - kReadingKeep, kReadingKeep + 1);
    }
    // The position comes back in the low 16 bits of the return value, so no buffer is passed.
    if (uFlags & Pf::kImeCursorPosition)
        m_iCursor = pContext->GetCompositionString(Pf::kImeCursorPosition, nullptr, 0) & 0xFFFF;
    if (uFlags & Pf::kImeResultString)
        ReadString(*pContext, Pf::kImeResultString, m_sResult);
    m_pMethods->ReleaseContext(m_pWindow, pContext);
    return 1;
}
