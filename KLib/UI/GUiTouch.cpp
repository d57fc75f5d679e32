#include "KLib/UI/GUiTouch.h"

#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"

namespace
{
enum
{
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
};
} // namespace

// Handlers ------------------------------------------------------------------------------------------------

int GUiButtonEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    int r = GUiTouchEventHandler::OnEvent(pView, e);
    if (r || !pView || e.EventID() != GUIEVENT_L_MOUSE_CLICK)
        return r;
    auto* pButton = dynamic_cast<GUiButton*>(pView);
    if (!pButton)
        return r;
    GUiEvent c = e;
    c.EventID(pButton->Check() ? GUIEVENT_BUTTON_CHECKED : GUIEVENT_BUTTON_UNCHECKED);
    c.Sender(pButton);
    c.Receiver(pButton->Parent());
    GUiSystem::PostEvent(c);
    return r;
}

GUiButtonEventHandler& GUiButtonEventHandler::Shared()
{
    static GUiButtonEventHandler s_Handler;
    return s_Handler;
}

int GUiBtnGroupEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    auto* pGroup = dynamic_cast<GUiButtonGroup*>(pView);
    if (pGroup && e.EventID() == GUIEVENT_KEY_DOWN)
    {
        int iStep = 0;
        if (e.Argu2() == kKeyLeft || e.Argu2() == kKeyUp)
            iStep = -1;
        else if (e.Argu2() == kKeyRight || e.Argu2() == kKeyDown)
            iStep = 1;
        if (iStep)
        {
            if (pGroup->CheckedButton())
                pGroup->ChangeCheck(iStep);
            else
                pGroup->SetCheck(nullptr);
            return 1;
        }
    }
    int r = GUiViewEventHandler::OnEvent(pView, e);
    if (!pGroup)
        return r;
    // Only live buttons of this group are touched: a posted event may outlive its sender.
    GUiObject* pSender = e.Sender();
    if (!GUiObject::IsLiveObject(pSender) || pSender->Parent() != pGroup)
        return r;
    auto* pButton = dynamic_cast<GUiButton*>(pSender);
    if (!pButton)
        return r;
    if (e.EventID() == GUIEVENT_BUTTON_CHECKED)
        pGroup->SetCheck(pButton);
    else if (e.EventID() == GUIEVENT_BUTTON_UNCHECKED)
        pButton->Check(TRUE);
    return r;
}

GUiBtnGroupEventHandler& GUiBtnGroupEventHandler::Shared()
{
    static GUiBtnGroupEventHandler s_Handler;
    return s_Handler;
}

// GUiTouch ------------------------------------------------------------------------------------------------

GUiTouch::GUiTouch(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sCaption,
                   int iCaptionAlign)
    : GUiControl(iX, iY, iWidth, iHeight, pParent), m_iCaptionAlign(iCaptionAlign)
{
    m_pEventHandler = &GUiTouchEventHandler::Shared();
    if (!sCaption.IsEmpty())
    {
        m_pCaption = new GUiText(0, 0, iWidth, iHeight, this, sCaption, iCaptionAlign);
        m_pCaption->SetLayer(GetLayer() + 1);
    }
}

GUiTouch::GUiTouch(const GUiTouch& o)
    : GUiControl(o), GUiAudio(), m_iCaptionAlign(o.m_iCaptionAlign), m_sMouseInAudio(o.m_sMouseInAudio),
      m_sMouseDownAudio(o.m_sMouseDownAudio)
{
    m_bEnable = o.m_bEnable;
    if (o.m_pCaption)
    {
        m_pCaption = static_cast<GUiText*>(o.m_pCaption->Clone());
        m_pCaption->Parent(this);
    }
    GUiAudio::AddRef(m_sMouseInAudio);
    GUiAudio::AddRef(m_sMouseDownAudio);
}

GUiTouch::~GUiTouch()
{
    delete m_pCaption;
    m_pCaption = nullptr;
    GUiAudio::Release(m_sMouseInAudio);
    GUiAudio::Release(m_sMouseDownAudio);
    GUiSlider::ForgetTouch(this);
}

void GUiTouch::_StyleCaption()
{
    if (!m_pCaption)
        return;
    m_pCaption->SetImageColorKey(m_ColorKey, m_bColorKey);
    m_pCaption->BackgroundColor(m_BackgroundColor);
    m_pCaption->Font(m_Font);
    m_pCaption->BorderWidth(m_iBorderWidth);
    m_pCaption->BorderHeight(m_iBorderHeight);
    m_pCaption->SetLayer(GetLayer() + 1);
    // Above the control for good: a window's layer sort gives each view its window's layer plus its own
    // offset, and a caption left at offset 0 would sink under its own button.
    m_pCaption->SetLayerOffset(GetLayerOffset() + 1);
}

BOOL GUiTouch::Create()
{
    _StyleCaption();
    return GUiControl::Create();
}

void GUiTouch::Caption(const GUtString& sText)
{
    if (m_pCaption)
    {
        m_pCaption->Text(sText);
        return;
    }
    m_pCaption = new GUiText(0, 0, Width(), Height(), this, sText, m_iCaptionAlign);
    m_pCaption->SetRenderLayer(m_iRenderLayer);
    _StyleCaption();
    if (IsCreated())
        m_pCaption->Create();
}

GUtString GUiTouch::Caption() const
{
    return m_pCaption ? m_pCaption->Text() : GUtString();
}

void GUiTouch::MouseInAudio(const GUtString& sName)
{
    if (sName.IsEmpty())
        return;
    GUiAudio::Release(m_sMouseInAudio);
    m_sMouseInAudio = static_cast<int16_t>(GUiAudio::Load(sName.c_str()));
}

void GUiTouch::MouseDownAudio(const GUtString& sName)
{
    if (sName.IsEmpty())
        return;
    GUiAudio::Release(m_sMouseDownAudio);
    m_sMouseDownAudio = static_cast<int16_t>(GUiAudio::Load(sName.c_str()));
}

void GUiTouch::CaptionHighLight(int iOn, BOOL bRedraw)
{
    if (m_pCaption)
        m_pCaption->HighLight(iOn, bRedraw);
}

void GUiTouch::Font(const GUiFont& font)
{
    GUiControl::Font(font);
    if (m_pCaption)
        m_pCaption->Font(font);
}

void GUiTouch::SetImageColorKey(const GUiColor& color, BOOL bOn)
{
    GUiControl::SetImageColorKey(color, bOn);
    if (m_pCaption)
        m_pCaption->SetImageColorKey(color, bOn);
}

void GUiTouch::BackgroundColor(const GUiColor& c)
{
    GUiControl::BackgroundColor(c);
    if (m_pCaption)
        m_pCaption->BackgroundColor(c);
}

void GUiTouch::BorderWidth(int i)
{
    GUiControl::BorderWidth(i);
    if (m_pCaption)
        m_pCaption->BorderWidth(i);
}

void GUiTouch::BorderHeight(int i)
{
    GUiControl::BorderHeight(i);
    if (m_pCaption)
        m_pCaption->BorderHeight(i);
}

void GUiTouch::SetImage(const GUtString& sName, int iParameter, BOOL bInVideo)
{
    GUiControl::SetImage(sName, iParameter, bInVideo);
    // Re-attached so that the caption stays above the new image.
    if (IsCreated() && m_pCaption)
        m_pCaption->Parent(this);
}

void GUiTouch::Enable(BOOL bEnable, BOOL bRecursive)
{
    GUiControl::Enable(bEnable, bRecursive);
    // The caption never takes input.
    if (m_pCaption)
        m_pCaption->Enable(FALSE, FALSE);
}

void GUiTouch::OnFocus(BOOL bFocus)
{
    GUiControl::OnFocus(bFocus);
    if (!m_pCaption)
        return;
    m_pCaption->BackgroundColor(bFocus ? m_BGFocusColor : m_BackgroundColor);
    m_pCaption->Redraw();
}

void GUiTouch::_ApplySequence(int iState, BOOL bKeepLoop)
{
    const GUiSequence& s = m_aSequence[iState & 7];
    if (!s.IsEnable())
        return;
    if (bKeepLoop)
        m_fLoopFPS = s.FPS();
    else
        ImageLoopType(1, s.FPS(), FALSE);
    if (m_uObjectID)
        SetClip(s.Page(), 0, s.Row());
}

void GUiTouch::UpdateStateImage()
{
    if (m_bIn)
        m_iState = GUiSystem::IsLMouseDown() ? GUiObject_ST_MOUSE_IN_CHECK : GUiObject_ST_MOUSE_IN;
    else
        m_iState = GUiObject_ST_IDLE;
    _ApplySequence(m_iState, FALSE);
}

void GUiTouch::SetState(int iState)
{
    if (iState < 0 || iState > 7)
        return;
    m_iState = iState;
    _ApplySequence(iState, FALSE);
}

int GUiTouch::OnMouseIn(const GUiEvent& e)
{
    if (m_sMouseInAudio)
        GUiAudio::Play(m_sMouseInAudio);
    return GUiControl::OnMouseIn(e);
}

int GUiTouch::OnLMouseDown(const GUiEvent& e)
{
    if (m_sMouseDownAudio)
        GUiAudio::Play(m_sMouseDownAudio);
    UpdateStateImage();
    return GUiControl::OnLMouseDown(e);
}

int GUiTouch::OnLMouseUp(const GUiEvent& e)
{
    UpdateStateImage();
    return GUiControl::OnLMouseUp(e);
}

int GUiTouch::OnLMouseClick(const GUiEvent& e)
{
    return NotifyChanged(e);
}

// GUiButton -----------------------------------------------------------------------------------------------

GUiButton::GUiButton(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sCaption,
                     int iCaptionAlign)
    : GUiTouch(iX, iY, iWidth, iHeight, pParent, sCaption, iCaptionAlign)
{
    m_pEventHandler = &GUiButtonEventHandler::Shared();
}

void GUiButton::UpdateStateImage()
{
    if (m_bIn)
        m_iState = m_bCheck ? GUiObject_ST_MOUSE_IN_CHECK : GUiObject_ST_MOUSE_IN;
    else
        m_iState = m_bCheck ? GUiObject_ST_IDLE_CHECK : GUiObject_ST_IDLE;
    _ApplySequence(m_iState, TRUE);
}

void GUiButton::Check(BOOL bCheck)
{
    if (m_bCheck == bCheck)
        return;
    m_bCheck = bCheck;
    UpdateStateImage();
}

int GUiButton::OnLMouseClick(const GUiEvent& /*e*/)
{
    m_bCheck = m_bCheck ? FALSE : TRUE;
    UpdateStateImage();
    return 0;
}

// GUiCheckBox ---------------------------------------------------------------------------------------------

GUiCheckBox::GUiCheckBox(int iX, int iY, int iWidth, int iHeight, GUiView* pParent)
    : GUiButton(iX, iY, iWidth, iHeight, pParent, GUtString(), GUiText::ALIGN_CENTER)
{
}

void GUiCheckBox::Caption(const GUtString& sText)
{
    if (m_pCaption && m_pCaption->Text().Length() == sText.Length())
    {
        m_pCaption->Text(sText);
        return;
    }
    delete m_pCaption;
    m_pCaption = nullptr;
    GUiSystem::Font(m_Font, TRUE);
    const int iFontHeight = GUiSystem::FontHeight();
    m_pCaption = new GUiText(Width() + 1, (Height() - iFontHeight) / 2, GUiSystem::StringWidth(sText) + 10,
                             iFontHeight + 1, this, sText, m_iCaptionAlign);
    m_pCaption->SetRenderLayer(m_iRenderLayer);
    _StyleCaption();
    m_pCaption->Create();
}

// GUiButtonGroup ------------------------------------------------------------------------------------------

GUiButtonGroup::GUiButtonGroup(int iX, int iY, int iWidth, int iHeight, GUiView* pParent)
    : GUiView(iX, iY, iWidth, iHeight, pParent)
{
    m_pEventHandler = &GUiBtnGroupEventHandler::Shared();
    Enable(TRUE, FALSE);
}

void GUiButtonGroup::SetCheck(GUiButton* pButton)
{
    if (!pButton)
        pButton = dynamic_cast<GUiButton*>(LastChild());
    if (!pButton || pButton == m_pChecked)
        return;
    m_pChecked = pButton;
    for (GUiObject* pChild : Children())
        if (auto* p = dynamic_cast<GUiButton*>(pChild))
            p->Check(p == pButton ? TRUE : FALSE);
}

void GUiButtonGroup::ChangeCheck(int iStep)
{
    if (iStep == 0 || !m_pChecked)
        return;
    std::vector<GUiObject*> children = Children();
    for (size_t i = 0; i < children.size(); ++i)
    {
        if (children[i] != m_pChecked)
            continue;
        size_t j = i;
        if (iStep > 0)
        {
            if (i == 0)
                return;
            j = i - 1;
        }
        else
        {
            if (i + 1 >= children.size())
                return;
            j = i + 1;
        }
        auto* pNext = dynamic_cast<GUiButton*>(children[j]);
        if (!pNext)
            return;
        m_pChecked->Check(FALSE);
        pNext->Check(TRUE);
        m_pChecked = pNext;
        return;
    }
}

// UTouchGroup ---------------------------------------------------------------------------------------------

UTouchGroup::UTouchGroup(int iX, int iY, int iWidth, int iHeight, GUiView* pParent)
    : GUiView(iX, iY, iWidth, iHeight, pParent)
{
    m_pEventHandler = &m_Handler;
}

void UTouchGroup::_PointAt(GUiObject* pMember)
{
    auto* pView = dynamic_cast<GUiView*>(pMember);
    if (!pView)
        return;
    GUiPoint p = pView->ScreenPosition();
    GUiSystem::CursorPos(p.X() + pView->Width() - 1, p.Y() + pView->Height() - 1);
}

BOOL UTouchGroup::Create()
{
    BOOL b = GUiView::Create();
    _PointAt(LastChild());
    return b;
}

void UTouchGroup::Visible(BOOL bVisible, BOOL bRecursive)
{
    GUiView::Visible(bVisible, bRecursive);
    if (bVisible)
        _PointAt(LastChild());
}

int UTouchGroup::OnKeyDown(const GUiEvent& e)
{
    const int iKey = e.Argu2();
    const BOOL bBack = iKey == kKeyUp || iKey == kKeyLeft;
    const BOOL bOn = iKey == kKeyDown || iKey == kKeyRight;
    if (!bBack && !bOn)
        return 0;
    std::vector<GUiObject*> children = Children();
    GUiObject* pTarget = nullptr;
    size_t i = 0;
    while (i < children.size() && !children[i]->IsMouseIn())
        ++i;
    if (i == children.size())
        pTarget = children.empty() ? nullptr : children.back();
    else if (bBack)
        pTarget = i + 1 < children.size() ? children[i + 1] : nullptr;
    else
        pTarget = i > 0 ? children[i - 1] : nullptr;
    if (pTarget)
        _PointAt(pTarget);
    return 1;
}

int UTouchGroup::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    const uint32_t uID = e.EventID();
    if (pView == this && (uID == GUIEVENT_TOUCH_DOWN || uID == GUIEVENT_TOUCH_UP) && e.Sender() &&
        GUiObject::IsLiveObject(e.Sender()) && e.Sender()->Parent() == this)
    {
        GUiEvent c = e;
        c.Receiver(Parent());
        GUiSystem::PostEvent(c);
        return 1;
    }
    return m_Handler.BaseEvent(pView, e);
}
