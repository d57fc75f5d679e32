#include "KLib/UI/GUiMenu.h"

#include "KLib/UI/GUiSystem.h"

#include <algorithm>

namespace
{
constexpr int kDecorationLayer = 0xFFFC;
constexpr int kItemLayer = 0xFFFE;

GUtString Padded(const GUtString& sName)
{
    GUtString s(" ");
    s += sName;
    s += " ";
    return s;
}
} // namespace

int GUiMenuEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    if (e.EventID() == GUIEVENT_L_MOUSE_DOWN)
        return 1;
    if (e.EventID() == GUIEVENT_TOUCH_UP)
        if (auto* pMenu = dynamic_cast<GUiMenu*>(pView))
            return pMenu->OnItemClick(e);
    return GUiViewEventHandler::OnEvent(pView, e);
}

GUiMenuEventHandler& GUiMenuEventHandler::Shared()
{
    static GUiMenuEventHandler s_Handler;
    return s_Handler;
}

// GUiMenu -------------------------------------------------------------------------------------------------

GUiMenu::GUiMenu(int iOrientation, GUiView* pParent)
    : GUiControl(0, 0, 0, 0, pParent), m_iOrientation(iOrientation)
{
    m_pEventHandler = &GUiMenuEventHandler::Shared();
}

BOOL GUiMenu::Create()
{
    // The child list holds the latest addition first.
    std::vector<GUiView*> order;
    for (GUiObject* p : Children())
        if (auto* pView = dynamic_cast<GUiView*>(p))
            order.insert(order.begin(), pView);
    _Layout(order);
    return GUiControl::Create();
}

void GUiMenu::_Layout(const std::vector<GUiView*>& order)
{
    int iPos = 0, iMaxW = 0, iMaxH = 0;
    for (GUiView* p : order)
    {
        if (m_iOrientation == STYLE_HORIZONTAL)
        {
            p->MoveTo(iPos, 0);
            iPos += p->Width();
        }
        else
        {
            p->MoveTo(0, iPos);
            iPos += p->Height();
        }
        iMaxW = std::max(iMaxW, p->Width());
        iMaxH = std::max(iMaxH, p->Height());
    }
    const int iFinalX = m_iOrientation == STYLE_HORIZONTAL ? iPos : 0;
    const int iFinalY = m_iOrientation == STYLE_HORIZONTAL ? 0 : iPos;
    SetSize(std::max(iFinalX, iMaxW), std::max(iFinalY, iMaxH));
}

// GUiPopupMenu --------------------------------------------------------------------------------------------

GUiPopupMenu::GUiPopupMenu(GUiView* pParent, const GUtString& sFontFace) : GUiMenu(2, pParent)
{
    m_pNormalFont = new GUiFont(sFontFace, m_iFontSize, m_iFontSize, 1, 1, GUiColor(15, 15, 15),
                                GUiColor_White, FALSE, FALSE);
    m_pSelectFont =
        new GUiFont(sFontFace, m_iFontSize, m_iFontSize, 1, 1, GUiColor_White, GUiColor_White, FALSE, FALSE);
    Create();
}

GUiPopupMenu::~GUiPopupMenu()
{
    ClearMenu();
    _DeleteRetired();
    delete m_pCaption;
    delete m_pTopDecoration;
    delete m_pItemDecoration;
    delete m_pBottomDecoration;
    delete m_pNormalFont;
    delete m_pSelectFont;
}

const GUiPopupMenuItem* GUiPopupMenu::GetMenuItem(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_Items.size()))
        return nullptr;
    return m_Items[static_cast<size_t>(i)];
}

GUiTouch* GUiPopupMenu::GetMenuTouch(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_Touches.size()))
        return nullptr;
    return m_Touches[static_cast<size_t>(i)];
}

int GUiPopupMenu::_TouchIndex(const GUiObject* p) const
{
    for (size_t i = 0; i < m_Touches.size(); ++i)
        if (m_Touches[i] == p)
            return static_cast<int>(i);
    return -1;
}

GUiTouch* GUiPopupMenu::_MakeTouch()
{
    GUiSystem::Font(*m_pNormalFont, TRUE);
    int iWidth = 0;
    for (const GUiPopupMenuItem* p : m_Items)
        iWidth = std::max(iWidth, GUiSystem::StringWidth(Padded(p->ItemName)));
    const int iHeight = m_iFontSize + 5;
    GUiTouch* t = nullptr;
    if (m_pItemDecoration)
    {
        t = new GUiTouch(*m_pItemDecoration);
        t->Parent(this);
    }
    else
        t = new GUiTouch(0, 0, iWidth, iHeight, this, GUtString(), GUiText::ALIGN_CENTER);
    t->BackgroundColor(m_KeyColor);
    t->SetImageColorKey(m_KeyColor, TRUE);
    t->Font(*m_pNormalFont);
    t->Mediator(this);
    t->BorderHeight((t->Height() - m_iFontSize) / 2);
    t->Visible(FALSE, TRUE);
    t->SetLayer(kItemLayer);
    t->Create();
    return t;
}

void GUiPopupMenu::_Retire(GUiTouch* pTouch)
{
    RemoveChild(pTouch);
    pTouch->Visible(FALSE, TRUE);
    m_Retired.push_back(pTouch);
    _Forget(pTouch);
}

void GUiPopupMenu::_DeleteRetired()
{
    for (GUiTouch* p : m_Retired)
        delete p;
    m_Retired.clear();
}

void GUiPopupMenu::_Changed()
{
    if (m_bAutoRefresh)
        _Relayout();
    else
        m_bNeedsRefresh = TRUE;
}

BOOL GUiPopupMenu::InsertMenuItem(unsigned int uPosition, const GUiPopupMenuItem& item)
{
    if (uPosition > m_Items.size())
        return FALSE;
    for (const GUiPopupMenuItem* p : m_Items)
        if (p->ItemID == item.ItemID && p->ItemID != GUIPOPUPMENU_UP_ARROW &&
            p->ItemID != GUIPOPUPMENU_DOWN_ARROW)
            return FALSE;
    m_Items.insert(m_Items.begin() + uPosition, new GUiPopupMenuItem(item));
    m_Touches.insert(m_Touches.begin() + uPosition, _MakeTouch());
    _Changed();
    return TRUE;
}

BOOL GUiPopupMenu::AppendMenuItem(const GUiPopupMenuItem& item)
{
    // Before a down arrow, which stays last.
    size_t uPosition = m_Items.size();
    if (uPosition && m_Items.back()->ItemID == GUIPOPUPMENU_DOWN_ARROW)
        --uPosition;
    return InsertMenuItem(static_cast<unsigned int>(uPosition), item);
}

BOOL GUiPopupMenu::RemoveMenuItem(unsigned int uPosition)
{
    if (uPosition >= m_Items.size())
        return FALSE;
    delete m_Items[uPosition];
    m_Items.erase(m_Items.begin() + uPosition);
    GUiTouch* t = m_Touches[uPosition];
    m_Touches.erase(m_Touches.begin() + uPosition);
    _Forget(t);
    RemoveChild(t);
    delete t;
    _Changed();
    return TRUE;
}

BOOL GUiPopupMenu::ModifyMenuItem(unsigned int uPosition, const GUiPopupMenuItem& item)
{
    if (uPosition >= m_Items.size())
        return FALSE;
    *m_Items[uPosition] = item;
    return TRUE;
}

BOOL GUiPopupMenu::EnableMenuItem(unsigned int uPosition, BOOL bEnable)
{
    if (uPosition >= m_Items.size())
        return FALSE;
    m_Items[uPosition]->ItemEnable = bEnable;
    return TRUE;
}

void GUiPopupMenu::ClearMenu()
{
    for (GUiTouch* t : m_Touches)
    {
        RemoveChild(t);
        delete t;
    }
    for (GUiPopupMenuItem* p : m_Items)
        delete p;
    m_Touches.clear();
    m_Items.clear();
    m_Shown.clear();
}

void GUiPopupMenu::AutoRefresh(BOOL bOn)
{
    m_bAutoRefresh = bOn;
    if (m_bNeedsRefresh)
        _Relayout();
}

void GUiPopupMenu::RefreshMenu()
{
    if (!m_bAutoRefresh)
        _Relayout();
}

void GUiPopupMenu::_Relayout()
{
    _DeleteRetired();
    const BOOL bPaged = static_cast<size_t>(std::max(m_iPerPage, 0)) < m_Touches.size();
    for (GUiObject* p : Children())
        RemoveChild(p);
    m_Shown.clear();
    if (m_pTopDecoration)
        m_Shown.push_back(m_pTopDecoration);

    int iStart = 0, iLimit = m_iPerPage;
    if (bPaged && m_iFirstVisible > 0)
    {
        if (m_Items.front()->ItemID != GUIPOPUPMENU_UP_ARROW)
        {
            m_Items.insert(m_Items.begin(), new GUiPopupMenuItem{m_sUpCaption, GUIPOPUPMENU_UP_ARROW, TRUE});
            m_Touches.insert(m_Touches.begin(), _MakeTouch());
            m_Touches.front()->Caption(Padded(m_sUpCaption));
        }
        m_Shown.push_back(m_Touches.front());
        iStart = m_iFirstVisible + 1;
        iLimit = m_iPerPage + 1;
    }
    else if (!m_Items.empty() && m_Items.front()->ItemID == GUIPOPUPMENU_UP_ARROW)
    {
        delete m_Items.front();
        m_Items.erase(m_Items.begin());
        _Retire(m_Touches.front());
        m_Touches.erase(m_Touches.begin());
    }

    for (int i = std::max(iStart, 0); i < static_cast<int>(m_Touches.size()) && i - m_iFirstVisible < iLimit;
         ++i)
    {
        GUiTouch* t = m_Touches[static_cast<size_t>(i)];
        m_Shown.push_back(t);
        t->Caption(Padded(m_Items[static_cast<size_t>(i)]->ItemName));
    }

    const BOOL bLastIsDown = !m_Items.empty() && m_Items.back()->ItemID == GUIPOPUPMENU_DOWN_ARROW;
    if (bPaged && static_cast<int>(m_Items.size()) >= m_iFirstVisible + m_iPerPage)
    {
        if (!bLastIsDown)
        {
            m_Items.push_back(new GUiPopupMenuItem{m_sDownCaption, GUIPOPUPMENU_DOWN_ARROW, TRUE});
            m_Touches.push_back(_MakeTouch());
            m_Touches.back()->Caption(Padded(m_sDownCaption));
        }
        if (std::find(m_Shown.begin(), m_Shown.end(), m_Touches.back()) == m_Shown.end())
            m_Shown.push_back(m_Touches.back());
    }
    else if (bLastIsDown)
    {
        delete m_Items.back();
        m_Items.pop_back();
        _Retire(m_Touches.back());
        m_Touches.pop_back();
    }
    if (m_pBottomDecoration)
        m_Shown.push_back(m_pBottomDecoration);

    // The child list holds the top-most first: add from the bottom up. The caption lies over the top
    // decoration and shows with the menu.
    if (m_pCaption)
        AddChild(m_pCaption);
    for (auto it = m_Shown.rbegin(); it != m_Shown.rend(); ++it)
        AddChild(*it);
    // Items paged away stay hidden; those paged in show with the menu.
    for (GUiTouch* t : m_Touches)
        if (std::find(m_Shown.begin(), m_Shown.end(), t) == m_Shown.end() && t->IsVisible())
            t->Visible(FALSE, TRUE);
    if (IsVisible())
        for (GUiView* v : m_Shown)
            v->Visible(TRUE, TRUE);
    _Layout(m_Shown);
    m_bNeedsRefresh = FALSE;
}

void GUiPopupMenu::Visible(BOOL bVisible, BOOL bRecursive)
{
    if (m_Items.empty())
        bVisible = FALSE;
    if (bVisible && m_bNeedsRefresh && m_bAutoRefresh)
        _Relayout();
    GUiMenu::Visible(bVisible, bRecursive);
}

int GUiPopupMenu::WidgetChanged(GUiWidget* pWidget)
{
    auto* t = dynamic_cast<GUiTouch*>(pWidget);
    const int i = _TouchIndex(t);
    if (i < 0 || !t->ChangedEvent())
        return 0;
    const GUiPopupMenuItem& item = *m_Items[static_cast<size_t>(i)];
    switch (t->ChangedEvent()->EventID())
    {
    case GUIEVENT_MOUSE_IN:
        if (!m_pItemDecoration)
            t->BackgroundColor(m_IndicatorColor);
        t->Font(*m_pSelectFont);
        t->Caption(Padded(item.ItemName));
        return 0;
    case GUIEVENT_MOUSE_OUT:
        if (!m_pItemDecoration)
            t->BackgroundColor(m_KeyColor);
        t->Font(*m_pNormalFont);
        t->Caption(Padded(item.ItemName));
        return 0;
    case GUIEVENT_L_MOUSE_UP:
        if (item.ItemID == GUIPOPUPMENU_UP_ARROW)
            m_iFirstVisible = std::max(m_iFirstVisible - m_iPerPage, 0);
        else if (item.ItemID == GUIPOPUPMENU_DOWN_ARROW)
            m_iFirstVisible += m_iPerPage;
        else
            return 0;
        // The arrow may leave the menu here; it is deleted at the next relayout.
        _Relayout();
        if (m_iNotifyID != 0)
            GUiSystem::PostEvent(GUiEvent(GUIEVENT_MENU_PAGED, 0, 0, m_iNotifyID, 0, nullptr, Parent()));
        return 1;
    default:
        return 0;
    }
}

int GUiPopupMenu::OnItemClick(const GUiEvent& e)
{
    const int i = _TouchIndex(e.Sender());
    if (i < 0)
        return 0;
    GUiEvent chosen(GUIEVENT_MENU_ITEM, 0, 0, m_Items[static_cast<size_t>(i)]->ItemID, 0,
                    m_Touches[static_cast<size_t>(i)], Parent());
    if (NotifyChanged(chosen))
        return 1;
    GUiSystem::PostEvent(chosen);
    return 0;
}

void GUiPopupMenu::NormalColor(const GUiColor& c)
{
    m_pNormalFont->Color(c);
}

void GUiPopupMenu::SelectColor(const GUiColor& c)
{
    m_pSelectFont->Color(c);
}

GUiView* GUiPopupMenu::_MakeDecoration(int iWidth, int iHeight, const GUtString& sImage)
{
    auto* v = new GUiView(0, 0, iWidth, iHeight, this);
    v->SetLayer(kDecorationLayer);
    v->SetImage(sImage);
    v->BackgroundColor(m_KeyColor);
    v->SetImageColorKey(m_KeyColor, TRUE);
    v->Create();
    return v;
}

void GUiPopupMenu::_Forget(GUiView* pView)
{
    m_Shown.erase(std::remove(m_Shown.begin(), m_Shown.end(), pView), m_Shown.end());
}

void GUiPopupMenu::TopDecoration(int iWidth, int iHeight, const GUtString& sImage)
{
    _Forget(m_pTopDecoration);
    delete m_pTopDecoration;
    m_pTopDecoration = _MakeDecoration(iWidth, iHeight, sImage);
    m_bNeedsRefresh = TRUE;
}

void GUiPopupMenu::BottomDecoration(int iWidth, int iHeight, const GUtString& sImage)
{
    _Forget(m_pBottomDecoration);
    delete m_pBottomDecoration;
    m_pBottomDecoration = _MakeDecoration(iWidth, iHeight, sImage);
    m_bNeedsRefresh = TRUE;
}

void GUiPopupMenu::ItemDecoration(int iWidth, int iHeight, const GUtString& sImage)
{
    delete m_pItemDecoration;
    m_pItemDecoration = new GUiTouch(0, 0, iWidth, iHeight, nullptr, GUtString(), GUiText::ALIGN_CENTER);
    m_pItemDecoration->SetLayer(kDecorationLayer);
    m_pItemDecoration->SetImage(sImage);
    m_pItemDecoration->Visible(FALSE, TRUE);
    m_pItemDecoration->Create();
    m_bNeedsRefresh = FALSE;
}

void GUiPopupMenu::SetCaption(const GUtString& sText)
{
    if (!m_pTopDecoration)
        return;
    delete m_pCaption;
    m_pCaption = new GUiText(0, 0, m_pTopDecoration->Width(), m_pTopDecoration->Height(), this, sText,
                             GUiText::ALIGN_CENTER);
    m_pCaption->Font(*m_pNormalFont);
    if (IsCreated())
        m_pCaption->Create();
}

int GUiPopupMenu::MenuWidth() const
{
    return m_pItemDecoration ? m_pItemDecoration->Width() : Width();
}

int GUiPopupMenu::MenuHeight() const
{
    int a = 0;
    if (m_pTopDecoration)
        a += m_pTopDecoration->Height();
    if (m_pBottomDecoration)
        a += m_pBottomDecoration->Height();
    if (!m_pItemDecoration)
        return a + Height();
    const int h = m_pItemDecoration->Height();
    const int n = static_cast<int>(m_Items.size());
    if (m_iPerPage < n)
    {
        const int e = (m_iFirstVisible < m_iPerPage || m_iFirstVisible + m_iPerPage >= n) ? 2 : 3;
        return a + h * m_iPerPage + h * e;
    }
    return a + h * n;
}

void GUiPopupMenu::SetOpaque(float f)
{
    SetTopOpaque(f);
    SetItemOpaque(f);
    SetBottomOpaque(f);
    GUiView::SetOpaque(f);
}

void GUiPopupMenu::SetTopOpaque(float f)
{
    if (m_pTopDecoration)
        m_pTopDecoration->SetOpaque(f);
}

void GUiPopupMenu::SetItemOpaque(float f)
{
    if (m_pItemDecoration)
        m_pItemDecoration->SetOpaque(f);
}

void GUiPopupMenu::SetBottomOpaque(float f)
{
    if (m_pBottomDecoration)
        m_pBottomDecoration->SetOpaque(f);
}
