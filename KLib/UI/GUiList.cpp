#include "KLib/UI/GUiList.h"

#include "KLib/UI/GUiSystem.h"

#include <algorithm>

namespace
{
// "(empty)" in full-width brackets, code page 932.
const char kEmptyItem[] = "\x81\x69\x8B\xF3\x81\x6A";

enum
{
    kKeyReturn = 0x0D,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
};
} // namespace

int GUiListItemEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    auto* pItem = dynamic_cast<GUiButton*>(pView);
    auto* pList = pItem ? dynamic_cast<GUiList*>(pItem->Parent()) : nullptr;
    if (pList)
    {
        if (e.EventID() == GUIEVENT_L_MOUSE_UP)
            pList->OnItemCheck(pItem);
        else if (e.EventID() == GUIEVENT_MOUSE_IN)
            pList->OnItemFocus(pItem);
    }
    return GUiButtonEventHandler::OnEvent(pView, e);
}

GUiList::GUiList(int iX, int iY, int iWidth, int iHeight, int iColumns, int iRows, BOOL bMultiCheck,
                 GUiView* pParent)
    : GUiControl(iX, iY, iWidth, iHeight, pParent), m_iColumns(std::max(1, iColumns)),
      m_iRows(std::max(1, iRows)), m_bMultiCheck(bMultiCheck)
{
    Enable(TRUE, FALSE);
    Movable(FALSE);
    BackgroundColor(GUiColor(0, 0, 128));
    m_pEventHandler = &GUiViewEventHandler::Shared();
}

GUiList::~GUiList()
{
    for (GUiButton* p : m_Items)
        delete p;
    m_Items.clear();
}

BOOL GUiList::Create()
{
    if (m_Items.empty())
    {
        m_iItemWidth = (Width() - 2 * BorderWidth() - (m_iColumns - 1) * m_iSeparateSpace) / m_iColumns;
        m_iItemHeight = (Height() - 2 * BorderHeight() - (m_iRows - 1) * m_iSeparateSpace) / m_iRows;
        m_Items.reserve(static_cast<size_t>(m_iColumns) * static_cast<size_t>(m_iRows));
        for (int c = 0; c < m_iColumns; ++c)
            for (int r = 0; r < m_iRows; ++r)
            {
                auto* p = new GUiButton(BorderWidth() + c * (m_iItemWidth + m_iSeparateSpace),
                                        BorderHeight() + r * (m_iItemHeight + m_iSeparateSpace), m_iItemWidth,
                                        m_iItemHeight, this, kEmptyItem, GUiText::ALIGN_CENTER);
                p->BorderWidth(m_iItemBorderWidth);
                p->BorderHeight(m_iItemBorderHeight);
                p->Font(m_Font);
                p->BackgroundColor(m_BackgroundColor);
                p->EventHandler(&m_ItemHandler);
                m_Items.push_back(p);
            }
    }
    BOOL bResult = GUiControl::Create();
    if (!m_bMultiCheck)
        Check(0, 0, TRUE);
    return bResult;
}

void GUiList::Font(const GUiFont& font)
{
    GUiControl::Font(font);
    if (!IsCreated())
        return;
    for (GUiButton* p : m_Items)
        p->Font(font);
}

GUiButton* GUiList::ItemButton(int iIndex) const
{
    if (iIndex < 0 || iIndex >= static_cast<int>(m_Items.size()))
        return nullptr;
    return m_Items[static_cast<size_t>(iIndex)];
}

GUiButton* GUiList::_At(int iColumn, int iRow) const
{
    if (iColumn < 0 || iColumn >= m_iColumns || iRow < 0 || iRow >= m_iRows)
        return nullptr;
    return ItemButton(iColumn * m_iRows + iRow);
}

int GUiList::_IndexOf(const GUiObject* pItem) const
{
    for (size_t i = 0; i < m_Items.size(); ++i)
        if (m_Items[i] == pItem)
            return static_cast<int>(i);
    return -1;
}

GUtString GUiList::Item(int iColumn, int iRow) const
{
    if (iColumn < 0 || iColumn >= m_iColumns)
        iColumn = 0;
    if (iRow < 0 || iRow >= m_iRows)
        iRow = 0;
    GUiButton* p = _At(iColumn, iRow);
    return p ? p->Caption() : GUtString();
}

void GUiList::Item(int iColumn, int iRow, const GUtString& sText)
{
    if (GUiButton* p = _At(iColumn, iRow))
        p->Caption(sText);
}

void GUiList::ItemHelpView(int iColumn, int iRow, GUiView* pView)
{
    if (GUiButton* p = _At(iColumn, iRow))
        p->HelpView(pView, 0, 0);
}

BOOL GUiList::Check(int iColumn, int iRow) const
{
    GUiButton* p = _At(iColumn, iRow);
    return p ? p->Check() : FALSE;
}

void GUiList::Check(int iColumn, int iRow, BOOL bCheck)
{
    GUiButton* p = _At(iColumn, iRow);
    if (!p)
        return;
    const int i = iColumn * m_iRows + iRow;
    if (!m_bMultiCheck)
    {
        if (i == m_iChecked)
            return;
        if (bCheck)
            if (GUiButton* pOld = ItemButton(m_iChecked))
                pOld->Check(FALSE);
    }
    p->Check(bCheck);
    m_iChecked = i;
}

int GUiList::OnItemCheck(GUiButton* pItem)
{
    const int i = _IndexOf(pItem);
    if (i < 0)
        return 0;
    if (!m_bMultiCheck)
    {
        if (i == m_iChecked)
            // The click toggles it back: the checked item stays checked.
            pItem->Check(!pItem->Check());
        else if (GUiButton* pOld = ItemButton(m_iChecked))
            pOld->Check(FALSE);
    }
    m_iChecked = i;
    return 0;
}

int GUiList::OnItemFocus(GUiButton* pItem)
{
    const int i = _IndexOf(pItem);
    if (i >= 0)
        m_iFocused = i;
    return 0;
}

int GUiList::OnMouseOut(const GUiEvent& e)
{
    GUiControl::OnMouseOut(e);
    m_iFocused = -1;
    return 0;
}

int GUiList::OnKeyDown(const GUiEvent& e)
{
    const int iCount = static_cast<int>(m_Items.size());
    if (m_iFocused == -1)
        m_iFocused = 0;
    else
    {
        switch (e.Argu2())
        {
        case kKeyUp:
            m_iFocused = std::max(m_iFocused - 1, 0);
            break;
        case kKeyDown:
            m_iFocused = std::min(m_iFocused + 1, iCount - 1);
            break;
        case kKeyLeft:
            if (m_iFocused >= m_iRows)
                m_iFocused -= m_iRows;
            break;
        case kKeyRight:
            if (m_iFocused < (m_iColumns - 1) * m_iRows)
                m_iFocused += m_iRows;
            break;
        case kKeyReturn:
            if (GUiButton* p = ItemButton(m_iFocused))
            {
                Check(m_iFocused / m_iRows, m_iFocused % m_iRows, !p->Check());
                return 1;
            }
            break;
        default:
            break;
        }
    }
    GUiButton* p = ItemButton(m_iFocused);
    if (!p)
        return 0;
    // Window coordinates in every mode: the window layer takes client coordinates, so no caption or
    // frame is added.
    int iX = 0, iY = 0;
    p->GetScreenPosition(&iX, &iY);
    GUiPoint target(iX + m_iItemWidth - 4, iY + m_iItemHeight - 4);
    GUiSystem::CursorPos(target);
    return 1;
}
