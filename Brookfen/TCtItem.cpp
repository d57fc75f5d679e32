/*
 * Ties an item id to a scene model, its shown state and an optional blink control.
 */
#include "Brookfen/TCtItem.h"

#include "Brookfen/TCtBlinkControl.h"

TCtItem::TCtItem(int iID, MSnCreature* pModel) : m_iID(iID), m_pModel(pModel), m_bShown(FALSE) {}

TCtItem::~TCtItem()
{
    // The blink control holds a pointer to this item, so it is detached before the item goes.
    if (m_pBlink)
        m_pBlink->Detach();
}

void TCtItem::GetModelParts(std::vector<int>&) const {}

void TCtItem::ShowModel(BOOL bShow)
{
    m_bShown = bShow ? TRUE : FALSE;
    if (m_pModel)
        m_pModel->Show(m_bShown);
}

void TCtItem::SetBlink(BOOL bOn)
{
    if (bOn && !m_pBlink)
    {
        m_pBlink = std::make_unique<TCtBlinkControl<TCtItem>>(this);
        return;
    }
    if (m_pBlink)
    {
        m_pBlink->Detach();
        m_pBlink.reset();
    }
}
