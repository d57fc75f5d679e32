/*
 * Keeps one slot's item values and state and draws them through three sibling views. SetItem only
 * stores; the change shows at the next Refresh, which SetSlotState runs when bRedraw is set, so
 * callers set the item first and the state second.
 */
#include "Brookfen/Ui/Craft/TCtSlotIcon.h"

#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiView.h"

#include <string>

namespace
{
GUiView* Hidden(GUiView* p, int iLayer)
{
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(iLayer);
    p->Create();
    p->Visible(FALSE, TRUE);
    return p;
}
} // namespace

TCtSlotIcon::TCtSlotIcon(int iX, int iY, int iLayer, GUiView* pParent, const GUiFont& font)
{
    m_pFrame = new GUiView(iX, iY, 30, 30, pParent);
    m_pFrame->SetImage(GUtString(""));
    Hidden(m_pFrame, iLayer);
    // The icon sits one pixel inside the 30-pixel frame on each side and one layer above it.
    m_pIcon = new GUiView(iX + 1, iY + 1, 28, 28, pParent);
    m_pIcon->SetImage(GUtString(""));
    Hidden(m_pIcon, iLayer + 1);
    m_pName = new GUiText(iX + 33, iY + 8, kNameWidth, 11, pParent, GUtString(""), GUiText::ALIGN_LEFT);
    m_pName->Font(font);
    Hidden(m_pName, iLayer);
}

TCtSlotIcon::~TCtSlotIcon()
{
    delete m_pName;
    delete m_pIcon;
    delete m_pFrame;
}

void TCtSlotIcon::SetItem(uint32_t uItemID, int iItemNo, int iLevel, int iValue, int iValue2, uint32_t uExpireTime)
{
    m_Data.uItemID = uItemID;
    m_Data.iItemNo = iItemNo;
    m_Data.iLevel = iLevel;
    m_Data.iValue = iValue;
    m_Data.iValue2 = iValue2;
    m_Data.uExpireTime = uExpireTime;
}

void TCtSlotIcon::ClearItem()
{
    // Clearing also puts the state back to normal, so a caller that wants an empty slot
    // unavailable must set that state afterwards.
    m_Data = ItemData();
    SetSlotState(kNormal, TRUE);
}

void TCtSlotIcon::SetSlotState(int iState, BOOL bRedraw)
{
    m_iState = iState;
    if (bRedraw)
        Refresh();
}

void TCtSlotIcon::Refresh()
{
    m_pFrame->SetImage(GUtString(("slot" + std::to_string(m_iState)).c_str()));
    // Without a table row the icon and name go blank, while the frame still shows the state.
    const TIsItemTableEntry* pRow = m_Data.iItemNo > 0 ? TCtUiStage::ItemRow(m_Data.iItemNo) : nullptr;
    m_pIcon->SetImage(pRow ? pRow->m_sIconName : GUtString(""));
    m_pName->Text(pRow ? pRow->m_sName : GUtString(""));
}

void TCtSlotIcon::Visible(BOOL bShow)
{
    m_pFrame->Visible(bShow, TRUE);
    m_pIcon->Visible(bShow, TRUE);
    m_pName->Visible(bShow, TRUE);
}
