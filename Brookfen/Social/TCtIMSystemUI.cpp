/*
 * Holds the reply to one add-friend question and sends it through the asking system's host on OK
 * or Cancel; Prepare fills it, SetOpen(TRUE) arms it, and the first answer disarms it.
 */
#include "Brookfen/Social/TCtIMSystemUI.h"

#include "Brookfen/Social/TCtIMSystem.h"

TCtIMSystemUI& TCtIMSystemUI::Instance()
{
    static TCtIMSystemUI s_UI;
    return s_UI;
}

void TCtIMSystemUI::Prepare(TCtIMSystem* pSystem, const AskAddFriendMsg& ask)
{
    m_pSystem = pSystem;
    m_Reply.m_iValue1 = ask.m_iValue1;
    m_Reply.m_iValue2 = ask.m_iValue2;
    m_Reply.m_iValue3 = ask.m_iValue3;
    m_Reply.m_sAskerName = ask.m_sAskerName;
    m_Reply.m_iFlag = ask.m_iFlag;
    m_Reply.m_iValue4 = ask.m_iValue4;
    m_Reply.m_iAnswer = ask.m_iAnswer;
    // Until SetOpen(TRUE) a Cancel from the dialog is dropped, so it cannot refuse the new
    // question.
    m_bOpen = FALSE;
}

void TCtIMSystemUI::Forget(TCtIMSystem* pSystem)
{
    if (m_pSystem == pSystem)
    {
        m_pSystem = nullptr;
        m_bOpen = FALSE;
    }
}

void TCtIMSystemUI::_Answer(int iAnswer)
{
    // The dialog also cancels a question it still holds; each question is answered once.
    if (!m_bOpen)
        return;
    m_bOpen = FALSE;
    m_Reply.m_iAnswer = iAnswer;
    if (m_pSystem && m_pSystem->GetHost())
        m_pSystem->GetHost()->SendToServer(&m_Reply);
}
