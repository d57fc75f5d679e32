#pragma once
// What the trade screens build alike: texts and pictures keyed out on purple at a layer, and keys whose
// four states show the rows given.
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace TCtUiTrade
{
inline void Rows(GUiTouch* p, int iIdle, int iMouseIn, int iIdleCheck, int iMouseInCheck)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, iIdle, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, iMouseIn, 0.0f);
    p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, iIdleCheck, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, iMouseInCheck, 0.0f);
}

inline GUiText* Text(GUiView* pParent, int x, int y, int w, int h, const GUtString& s, const GUiFont& font,
                     int iAlign, int iLayer, BOOL bVisible)
{
    auto* p = new GUiText(x, y, w, h, pParent, s, iAlign, font, FALSE);
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(iLayer);
    p->Visible(bVisible, TRUE);
    p->Create();
    return p;
}
// Rows of the idle, mouse-in, mouse-in-checked and pressed states.
inline void PressRows(GUiTouch* p, int iIdle, int iMouseIn, int iMouseInCheck, int iDown)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, iIdle, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, iMouseIn, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, iMouseInCheck, 0.0f);
    p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, iDown, 0.0f);
}

// A text the window's creation creates, at the layer offset given.
inline GUiText* Label(GUiView* pParent, int x, int y, int w, int h, const GUtString& s, int iAlign,
                      const GUiFont& font, int iOffset)
{
    auto* p = new GUiText(x, y, w, h, pParent, s, iAlign, font, FALSE);
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(iOffset);
    return p;
}

// A picture (none for an empty name) the window's creation creates.
inline GUiView* Picture(GUiView* pParent, int x, int y, int w, int h, const GUtString& sImage, int iOffset)
{
    auto* p = new GUiView(x, y, w, h, pParent);
    if (!sImage.IsEmpty())
        p->SetImage(sImage);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(iOffset);
    return p;
}

// A key with one image, its state rows given.
inline GUiTouch* Key(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iOffset)
{
    auto* p = new GUiTouch(x, y, w, h, pParent, GUtString(""), GUiText::ALIGN_CENTER);
    p->SetImage(GUtString(pImage));
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(iOffset);
    return p;
}
} // namespace TCtUiTrade

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "KLib/UI/GUiSystem.h"

namespace TCtUiTrade
{
// A picture under purple at a layer, shown with the window.
inline GUiView* Picture(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iLayer)
{
    auto* p = new GUiView(x, y, w, h, pParent);
    p->SetImage(GUtString(pImage));
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

// A key showing frame 0 idle and frame 1 under the mouse.
inline GUiTouch* Button(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iLayer)
{
    auto* p = new GUiTouch(x, y, w, h, pParent, GUtString(""), GUiText::ALIGN_CENTER);
    p->SetImage(GUtString(pImage));
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

// Whether an item of w x h cells at (x, y) lies inside the grid; the sums cannot overflow.
inline bool FitsGrid(long long x, long long y, long long w, long long h, int iColumns, int iRows)
{
    return x >= 0 && y >= 0 && w >= 1 && h >= 1 && x + w - 1 < iColumns && y + h - 1 < iRows;
}

// One item of a trade grid, 28 pixels a cell from the grid's origin: the icon, its mask and, from two
// pieces up, the count in the icon's lower right corner. The caller keeps what iItemID means.
inline TCtUiItemSlot MakeCell(GUiView* pOwner, int iOriginX, int iOriginY, int x, int y, int w, int h, int iCount,
                              const GUtString& sIcon, int iIconLayer, int iCountLayer)
{
    TCtUiItemSlot cell;
    auto* pIcon = new GUiView(x * TCTUIITEM_GRID_SIZE + iOriginX, y * TCTUIITEM_GRID_SIZE + iOriginY,
                              w * TCTUIITEM_GRID_SIZE, h * TCTUIITEM_GRID_SIZE, pOwner);
    pIcon->SetLayerOffset(iIconLayer);
    pIcon->SetImage(sIcon);
    pIcon->SetImageColorKey(GUiColor_Purple, TRUE);
    pIcon->Create();
    auto* pMask = new GUiView(0, 0, pIcon->Width(), pIcon->Height(), pIcon);
    pMask->SetImage(GUtString("uiitemmaskbk"));
    pMask->Enable(FALSE, FALSE);
    pMask->SetOpaque(0.5f);
    pMask->Movable(TRUE);
    pMask->SetLayerOffset(iIconLayer - 1);
    pMask->Create();
    cell.pView = pIcon;
    cell.pMask = pMask;
    cell.btGridX = static_cast<uint8_t>(x);
    cell.btGridY = static_cast<uint8_t>(y);
    if (iCount >= 2)
    {
        const GUiFont font(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, TRUE, FALSE);
        const GUtString s(std::to_string(iCount).c_str());
        if (GUiSystem::IsInit())
            GUiSystem::Font(font, 1);
        const int iWidth = GUiSystem::IsInit() ? GUiSystem::StringWidth(s) : 7 * s.Length();
        auto* pText = new GUiText(pIcon->Width() - iWidth, pIcon->Height() - 12, iWidth, 14, pIcon, s,
                                  GUiText::ALIGN_LEFT, font, FALSE);
        pText->BackgroundColor(GUiColor_Purple);
        pText->SetImageColorKey(GUiColor_Purple, TRUE);
        pText->SetLayerOffset(iCountLayer);
        pText->Create();
        cell.pCount = pText;
    }
    return cell;
}

// The view's place and size on the screen, as the item tip takes it.
inline GUiRect ScreenRect(GUiView* p)
{
    const GUiPoint at = p->GPosition();
    return GUiRect(at.X(), at.Y(), at.X() + p->Width(), at.Y() + p->Height());
}

inline void DeleteCells(TCtUiItemSlotList& cells)
{
    for (TCtUiItemSlot& cell : cells)
    {
        delete cell.pCount;
        delete cell.pMask;
        delete cell.pView;
    }
    cells.clear();
}

// The recycle shops' pairs of an item row: what handing one in gives, and what buying one costs.
struct RecyclePair
{
    int iItemNo;
    int iCount;
};
inline RecyclePair RecycleProduct(const TIsItemTableEntry& row)
{
    return {row.m_iRecycleItemNo, row.m_iRecycleCount};
}
// Cost 0 and cost 1; the second is the row's extra item, which the recycle-buy result also names.
inline RecyclePair RecycleCost(const TIsItemTableEntry& row, int i)
{
    return i == 0 ? RecyclePair{row.m_iRecycleCostNo, row.m_iRecycleCostCount}
                  : RecyclePair{row.m_iRelatedItemNo, row.m_iRelatedItemCount};
}
} // namespace TCtUiTrade
