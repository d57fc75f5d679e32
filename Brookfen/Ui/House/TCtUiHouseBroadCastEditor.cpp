#include "Brookfen/Ui/House/TCtUiHouseBroadCastEditor.h"

#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Platform/PfCodePage.h"

#include <string_view>

namespace
{
// A field holds at most its bytes, cut before a character of the internal code page that would not fit
// whole.
GUtString FieldText(const GUtString& s)
{
    const size_t uMax = TCtUiHouseBroadCastEditor::kLineBytes;
    if (static_cast<size_t>(s.Length()) <= uMax)
        return s;
    const size_t uKeep =
        Pf::WholeCharacterLength(std::string_view(s.c_str(), s.Length()), uMax, Pf::CODEPAGE_SYSTEM);
    return uKeep > 0 ? s.SubString(0, static_cast<int>(uKeep)) : GUtString();
}
} // namespace

void TCtUiHouseBroadCastEditor::SetLines(const std::vector<GUtString>& vLines)
{
    for (int i = 0; i < kLines; ++i)
    {
        m_vLines[i] = i < static_cast<int>(vLines.size()) ? FieldText(vLines[i]) : GUtString();
        // What the field shows is the start: a text cut to fit is no change of the player's.
        m_vStart[i] = m_vLines[i];
    }
}

BOOL TCtUiHouseBroadCastEditor::SetLineText(int iLine, const GUtString& sText)
{
    if (iLine < 0 || iLine >= kLines)
        return FALSE;
    m_vLines[iLine] = FieldText(sText);
    return TRUE;
}

void TCtUiHouseBroadCastEditor::OnOK(int)
{
    std::vector<THsBroadCastLine> vChanged;
    for (int i = 0; i < kLines; ++i)
        if (m_vLines[i] != m_vStart[i])
            vChanged.push_back({i, m_vLines[i]});
    if (m_pSystem)
        m_pSystem->AskCloseBroadCastEditor(vChanged);
    Visible(FALSE, TRUE);
}

void TCtUiHouseBroadCastEditor::OnCancel()
{
    if (m_pSystem)
        m_pSystem->CancelBroadCastEditor();
    Visible(FALSE, TRUE);
}
