/*
 * Enables the item system when it is initialized and files ground items under their own id.
 */
#include "Brookfen/TCtItemSystem.h"

TCtItemSystem::TCtItemSystem(GDsApp* pApp) : TIsItemSystem(pApp) {}

TCtItemSystem::~TCtItemSystem() = default;

void TCtItemSystem::OnInitialize()
{
    Enable();
}

BOOL TCtItemSystem::AddGroundItem(TCtItem* pItem)
{
    return pItem ? m_GroundItems.Add(pItem->GetID(), pItem) : FALSE;
}
