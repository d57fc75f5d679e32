/*
 * Streams a background item through its record and keeps the list that owns such items. Lookups
 * are linear, and FindIndex answers the count for an absent id; adding, removing and finding all
 * rest on that.
 */
#include "Brookfen/House/CHouseBackgroundItem.h"

#include "Brookfen/Client/TCtMsgFields.h"

void CHouseBackgroundItem::WriteTo(GUtStream* pStream) const
{
    TCtFieldWriter w(pStream, FALSE);
    m_Record.Write(w, FALSE);
}

BOOL CHouseBackgroundItem::ReadFrom(GUtStream* pStream)
{
    TCtFieldReader r(pStream, FALSE);
    m_Record.Read(r, FALSE);
    return r.Ok();
}

int CHouseBackgroundItemList::FindIndex(uint64_t uID) const
{
    const int n = GetCount();
    for (int i = 0; i < n; ++i)
        if (static_cast<uint64_t>(m_vItem[i]->GetID()) == uID)
            return i;
    return n;
}

CHouseBackgroundItem* CHouseBackgroundItemList::GetAt(int iIndex) const
{
    if (iIndex < 0 || iIndex >= GetCount())
        return nullptr;
    return m_vItem[iIndex];
}

int CHouseBackgroundItemList::AddItem(CHouseBackgroundItem* pItem)
{
    // Comparing with the count is the test for a duplicate: in a list of 3, only a result of 3
    // means the id is new.
    if (!pItem || FindIndex(pItem->GetID()) != GetCount())
        return 0;
    m_vItem.push_back(pItem);
    return 1;
}

int CHouseBackgroundItemList::RemoveItem(uint64_t uID)
{
    const int i = FindIndex(uID);
    if (i == GetCount())
        return 0;
    delete m_vItem[i];
    // Later entries move down one, so indexes taken before the removal no longer fit.
    m_vItem.erase(m_vItem.begin() + i);
    return 1;
}

void CHouseBackgroundItemList::Clear()
{
    for (CHouseBackgroundItem* p : m_vItem)
        delete p;
    m_vItem.clear();
}
