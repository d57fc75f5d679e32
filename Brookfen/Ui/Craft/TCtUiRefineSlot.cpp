/*
 * Holds what the refining screen needs to know about one dropped support item and draws its icon
 * and count. SetItem copies the flags and rate bonus from the item table, so the screen can read
 * them without another lookup. UpdateCount later redraws the slot from the current inventory, and
 * Clear returns it to empty.
 */
#include "Brookfen/Ui/Craft/TCtUiRefineSlot.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiView.h"

#include <string>

namespace
{
const int kIconSize = 28;

const TIsItemTableEntry* ItemRow(int iItemNo)
{
    TIsItemTable* pTable = GetItemTable();
    return pTable ? pTable->Find(iItemNo) : nullptr;
}

// The 1 is the single piece a refine takes: with 7 held the text is "1/7".
GUtString OneOf(int iCount)
{
    return GUtString(("1/" + std::to_string(iCount)).c_str());
}

// The background is painted in the same colour that is keyed out, so both calls must use one
// colour for the area to show through.
void Transparent(GUiView* p)
{
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
}
} // namespace

TCtUiRefineSlot::TCtUiRefineSlot(int iX, int iY, int iLayer, GUiView* pParent, const GUiFont& font)
{
    m_pItemIcon = new GUiView(iX, iY, kIconSize, kIconSize, pParent);
    m_pItemIcon->SetImage(GUtString());
    Transparent(m_pItemIcon);
    m_pItemIcon->Layer(iLayer);
    m_pItemIcon->Create();
    m_pItemIcon->Visible(FALSE, TRUE);

    // Starts directly under the icon: a slot at y 176 has its text at 204.
    m_pCountText = new GUiText(iX - 2, iY + m_pItemIcon->Height(), 35, 12, pParent, GUtString(""),
                               GUiText::ALIGN_CENTER);
    Transparent(m_pCountText);
    m_pCountText->Font(font);
    m_pCountText->Layer(iLayer);
    m_pCountText->Create();
    m_pCountText->Visible(FALSE, TRUE);
}

TCtUiRefineSlot::~TCtUiRefineSlot()
{
    Release();
}

// Nulling the pointers lets the destructor call this again and makes Visible, SetIconImage and
// SetCountText skip the missing views.
void TCtUiRefineSlot::Release()
{
    delete m_pItemIcon;
    m_pItemIcon = nullptr;
    delete m_pCountText;
    m_pCountText = nullptr;
}

void TCtUiRefineSlot::Visible(int bVisible)
{
    if (m_pItemIcon)
        m_pItemIcon->Visible(bVisible, TRUE);
    if (m_pCountText)
        m_pCountText->Visible(bVisible, TRUE);
}

void TCtUiRefineSlot::SetItem(const int& iFirstValue, const int& iItemNo, const int& iCount)
{
    GUtString sImage;
    GUtString sText;
    if (const TIsItemTableEntry* pRow = ItemRow(iItemNo))
    {
        m_iFirstValue = iFirstValue;
        m_iItemNo = iItemNo;
        m_iCount = iCount;
        m_iSupportFlag1 = pRow->m_bRefineFlag1;
        m_iSupportFlag2 = pRow->m_bRefineFlag2;
        m_fRateBonus = pRow->m_fRefineValue;
        sImage = pRow->m_sIconName;
        // Shows the count that came with the drag until UpdateCount replaces the text with the
        // inventory's count.
        sText = OneOf(iCount);
    }
    SetIconImage(sImage);
    SetCountText(sText);
}

// Each target may be null when the caller does not want that value.
void TCtUiRefineSlot::GetItem(int* pFirstValue, int* pItemNo, int* pCount) const
{
    if (pFirstValue)
        *pFirstValue = m_iFirstValue;
    if (pItemNo)
        *pItemNo = m_iItemNo;
    if (pCount)
        *pCount = m_iCount;
}

// Item number 0 marks the slot empty. Flags and bonus go to zero as well, so the screen can scan
// flags and add bonuses without first testing for an empty slot.
void TCtUiRefineSlot::Clear()
{
    m_iFirstValue = m_iItemNo = m_iCount = 0;
    m_iSupportFlag1 = m_iSupportFlag2 = 0;
    m_fRateBonus = 0.0f;
    SetIconImage(GUtString());
    SetCountText(GUtString());
}

void TCtUiRefineSlot::SetIcon(const int& iItemNo)
{
    const TIsItemTableEntry* pRow = ItemRow(iItemNo);
    // An item without a table row gets an empty image name.
    SetIconImage(pRow ? pRow->m_sIconName : GUtString());
}

void TCtUiRefineSlot::SetIconImage(const GUtString& sImage)
{
    if (m_pItemIcon)
        m_pItemIcon->SetImage(sImage, 0, 0);
}

void TCtUiRefineSlot::SetCountText(const GUtString& sText)
{
    if (m_pCountText)
        m_pCountText->Text(sText);
}

void TCtUiRefineSlot::UpdateCount(const TIsItemList& items)
{
    if (m_iItemNo == 0)
    {
        Clear();
        return;
    }
    SetIcon(m_iItemNo);
    // Only the text changes; m_iCount keeps the dropped count, which GetItem hands to a new drag.
    SetCountText(OneOf(TCtItemSystem::GetItemCount(items, m_iItemNo)));
}
