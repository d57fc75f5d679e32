#include "KLib/UI/GUiMessageBox.h"

#include "KLib/UI/GUiSystem.h"

namespace
{
int CountCharacters(const GUtString& s)
{
    const char* p = s.c_str();
    const int n = s.Length();
    int iCount = 0;
    for (int i = 0; i < n;)
    {
        if (p[i] == '<')
        {
            while (i < n && p[i] != '>')
                ++i;
            ++i;
            continue;
        }
        i += ((static_cast<uint8_t>(p[i]) & 0x80) && i + 1 < n) ? 2 : 1;
        ++iCount;
    }
    return iCount;
}

BOOL IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

int GUiMsgBoxEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    if (auto* pBox = dynamic_cast<GUiMessageBox*>(pView))
    {
        switch (e.EventID())
        {
        case GUIEVENT_L_MOUSE_DOWN:
        case GUIEVENT_KEY_DOWN:
            return pBox->Skip();
        case GUIEVENT_TOUCH_DOWN:
            pBox->ClearPage();
            return 1;
        default:
            break;
        }
    }
    return GUiViewEventHandler::OnEvent(pView, e);
}

GUiMsgBoxEventHandler& GUiMsgBoxEventHandler::Shared()
{
    static GUiMsgBoxEventHandler s_Handler;
    return s_Handler;
}

GUiMessageBox::GUiMessageBox(int iX, int iY, int iWidth, int iHeight, GUiView* pParent)
    : GUiView(iX, iY, iWidth, iHeight, pParent)
{
    Movable(TRUE);
    Enable(TRUE, FALSE);
    GUiView::Layer(LAYER_MSGBOX);
    m_pEventHandler = &GUiMsgBoxEventHandler::Shared();
    m_pPageButton = new GUiTouch(iWidth - 24, iHeight - 24, 24, 24, this, GUtString(), GUiText::ALIGN_CENTER);
    // A missing image leaves an empty button; the box works without it.
    m_pPageButton->SetImage("but001", 1, FALSE);
    m_pPageButton->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 4.0f);
    m_pPageButton->SetImageColorKey(GUiColor(0, 0, 0), TRUE);
    m_pPageButton->Visible(FALSE, TRUE);
    // The typing is paced by the UI tick.
    RegisterTickEvent();
}

GUiMessageBox::~GUiMessageBox()
{
    if (m_uTextSprite)
        GUiSystem::DeleteSprite(m_uTextSprite, m_iRenderLayer);
    m_uTextSprite = 0;
    delete m_pPageButton;
    m_pPageButton = nullptr;
    if (m_sTypeSound > 0)
        GUiAudio::Release(m_sTypeSound);
    if (m_sPageSound > 0)
        GUiAudio::Release(m_sPageSound);
}

BOOL GUiMessageBox::Create()
{
    if (!GUiView::Create())
        return FALSE;
    if (!m_uTextSprite)
    {
        m_uTextSprite = GUiSystem::CreateSprite(ResID(), m_iRenderLayer);
        LFnSprite text;
        text.SetObjectID(m_uTextSprite);
        text.Load(nullptr, 1, Width(), Height(), m_bImageInVideo);
        text.SetClip(0, 0, 0);
        text.SetSize(Width(), Height());
        text.SetVisible(IsVisible());
        text.SetColorKey(0, 0, 0, TRUE);
        text.SetHotSpot(0, 0, GetLayer() + 1);
    }
    return TRUE;
}

void GUiMessageBox::Visible(BOOL bVisible, BOOL bRecursive)
{
    GUiView::Visible(bVisible, bRecursive);
    if (IsCreated() && m_uTextSprite)
    {
        LFnSprite text;
        text.SetObjectID(m_uTextSprite);
        text.SetVisible(bVisible);
    }
    if (m_pPageButton)
        m_pPageButton->Visible(FALSE, TRUE);
}

void GUiMessageBox::Layer(int iDelta)
{
    GUiView::Layer(iDelta);
    if (IsCreated() && m_uTextSprite)
    {
        LFnSprite text;
        text.SetObjectID(m_uTextSprite);
        text.SetHotSpot(0, 0, GetLayer() + 1);
    }
}

void GUiMessageBox::TypeSound(const char* pName)
{
    if (m_sTypeSound > 0)
        GUiAudio::Release(m_sTypeSound);
    m_sTypeSound = static_cast<int16_t>(GUiAudio::Load(pName));
}

void GUiMessageBox::PageSound(const char* pName)
{
    if (m_sPageSound > 0)
        GUiAudio::Release(m_sPageSound);
    m_sPageSound = static_cast<int16_t>(GUiAudio::Load(pName));
}

void GUiMessageBox::ShowMessage(const GUtString& sText, BOOL bShowFullPage)
{
    m_sMessage = sText;
    m_iReadPos = 0;
    m_iLength = m_sMessage.Length();
    m_iCharsRead = 0;
    m_iCharTotal = CountCharacters(m_sMessage);
    m_acCurrent[0] = m_acCurrent[1] = m_acCurrent[2] = 0;
    ClearPage();
    m_Font.MaxSpaceW(Width() - BorderWidth());
    m_Font.MaxSpaceH(Height() - BorderHeight());
    GUiSystem::Font(m_Font, TRUE);
    Visible(TRUE, TRUE);
    if (m_pPageButton)
        m_pPageButton->Visible(FALSE, TRUE);
    m_bShowFullPage = bShowFullPage;
    OnTick(0);
}

void GUiMessageBox::ClearPage()
{
    if (m_uTextSprite)
    {
        LFnSprite text;
        text.SetObjectID(m_uTextSprite);
        text.Clear(0, 0, 0, 0);
    }
    m_Pen = GUiPoint(0, m_Font.H());
    m_iTypedOnPage = 0;
    m_bShowFullPage = FALSE;
    m_TypeTimer.Reset(FALSE);
    if (m_pPageButton)
        m_pPageButton->Visible(FALSE, TRUE);
}

void GUiMessageBox::_ApplyTag(const GUtString& sTag)
{
    const char* p = sTag.c_str();
    const int n = sTag.Length();
    int i = 0;
    while (i < n && IsBlank(p[i]))
        ++i;
    const int iStart = i;
    while (i < n && !IsBlank(p[i]) && p[i] != '=')
        ++i;
    GUtString sKey;
    sKey.Assign(p + iStart, i - iStart);
    if (sKey == "COLOR")
    {
        while (i < n && IsBlank(p[i]))
            ++i;
        if (i >= n || p[i] != '=')
            return;
        ++i;
        // Three numbers split by commas; what follows the third belongs to it.
        int aiValue[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k)
        {
            int iEnd = i;
            while (iEnd < n && (k == 2 || p[iEnd] != ','))
                ++iEnd;
            GUtString sNumber;
            sNumber.Assign(p + i, iEnd - i);
            aiValue[k] = sNumber.ToInteger();
            i = iEnd < n ? iEnd + 1 : n;
        }
        m_Font.Color(GUiColor(aiValue[0], aiValue[1], aiValue[2]));
    }
    else if (sKey == "BOLD")
        m_Font.Bold(TRUE);
    else if (sKey == "SHADOW")
        m_Font.Shadow(TRUE);
    else if (sKey == "NORMAL")
    {
        m_Font.Bold(FALSE);
        m_Font.Shadow(FALSE);
    }
    else if (sKey == "DEFAULT")
    {
        m_Font.Color(GUiColor_White);
        m_Font.Bold(FALSE);
        m_Font.Shadow(TRUE);
    }
}

BOOL GUiMessageBox::_ReadNext()
{
    const char* p = m_sMessage.c_str();
    while (m_iReadPos < m_iLength)
    {
        if (p[m_iReadPos] == '<')
        {
            // An unclosed tag runs to the end of the message.
            int iEnd = m_iReadPos + 1;
            while (iEnd < m_iLength && p[iEnd] != '>')
                ++iEnd;
            GUtString sTag;
            sTag.Assign(p + m_iReadPos + 1, iEnd - m_iReadPos - 1);
            m_iReadPos = iEnd < m_iLength ? iEnd + 1 : m_iLength;
            _ApplyTag(sTag.ToUpper());
            continue;
        }
        const BOOL bDouble = (static_cast<uint8_t>(p[m_iReadPos]) & 0x80) && m_iReadPos + 1 < m_iLength;
        m_acCurrent[0] = p[m_iReadPos];
        m_acCurrent[1] = bDouble ? p[m_iReadPos + 1] : 0;
        m_acCurrent[2] = 0;
        m_iReadPos += bDouble ? 2 : 1;
        ++m_iCharsRead;
        return TRUE;
    }
    m_iCharsRead = m_iCharTotal + 1;
    return FALSE;
}

void GUiMessageBox::_DrawCurrent()
{
    if (IsEndOfMsg() || !m_acCurrent[0])
        return;
    // Measured in the face it is drawn in.
    GUiSystem::Font(m_Font, _CurrentIsDouble());
    const int w = GUiSystem::StringWidth(m_acCurrent);
    if (m_Font.MaxSpaceW() < w + m_Pen.X() - m_Font.SpaceW())
    {
        m_Pen = GUiPoint(0, m_Pen.Y() + m_Font.H() + m_Font.SpaceH());
        if (m_Font.MaxSpaceH() < m_Pen.Y())
            return;
    }
    if (m_uTextSprite)
    {
        LFnSprite text;
        text.SetObjectID(m_uTextSprite);
        const int X = m_Pen.X() + BorderWidth(), Y = m_Pen.Y() + BorderHeight();
        const char* pFace = m_Font.Name().c_str();
        auto Draw = [&](int x, int y, const GUiColor& c)
        {
            text.DrawText(0, x, y, m_acCurrent, static_cast<uint8_t>(c.R()), static_cast<uint8_t>(c.G()),
                          static_cast<uint8_t>(c.B()), pFace, m_Font.W(), m_Font.H());
        };
        if (m_Font.Shadow())
        {
            const GUiColor shadow(16, 16, 16);
            Draw(X + 1, Y, shadow);
            Draw(X + 1, Y + 1, shadow);
        }
        if (m_Font.Bold())
        {
            Draw(X - 1, Y - 1, m_Font.Color());
            Draw(X, Y - 1, m_Font.Color());
        }
        Draw(X, Y, m_Font.Color());
    }
    m_Pen.X() += w;
    if (m_sTypeSound > 0)
        GUiAudio::Play(m_sTypeSound);
}

BOOL GUiMessageBox::IsPageFull()
{
    GUiSystem::Font(m_Font, _CurrentIsDouble());
    const int w = GUiSystem::StringWidth(m_acCurrent);
    const int b = m_pPageButton ? m_pPageButton->Width() : 0;
    if (w + m_Pen.X() + b - m_Font.SpaceW() <= m_Font.MaxSpaceW())
        return FALSE;
    return m_Font.MaxSpaceH() < m_Font.H() + m_Pen.Y() + m_Font.SpaceH() ? TRUE : FALSE;
}

int GUiMessageBox::OnTick(int /*iTicks*/)
{
    if (!IsVisible() || IsEndOfMsg() || IsPageFull())
        return 0;
    const int iTarget = static_cast<int>(m_TypeTimer.GetElapsedTime() * m_fCPS);
    while ((m_iTypedOnPage < iTarget || m_bShowFullPage) && _ReadNext())
    {
        _DrawCurrent();
        ++m_iTypedOnPage;
        if (IsPageFull() && m_iCharsRead != m_iCharTotal)
        {
            if (m_pPageButton)
                m_pPageButton->Visible(TRUE, TRUE);
            break;
        }
    }
    return 0;
}

BOOL GUiMessageBox::Skip()
{
    if (IsEndOfMsg())
        return FALSE;
    if (m_sPageSound > 0)
        GUiAudio::Play(m_sPageSound);
    if (IsPageFull())
        ClearPage();
    else
        m_bShowFullPage = TRUE;
    return TRUE;
}
