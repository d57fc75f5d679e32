/*
 * Relinks the nodes of a doubly linked list, keeping the head without a previous node and the tail
 * without a next one. Where a neighbour is missing, the end pointer is changed in its place. Clear
 * empties the list through RemoveTail and Remove, and both moves swap two adjacent nodes.
 */
#include "engine/objects/iLSyList.h"

iLSyList::~iLSyList()
{
    Clear();
}

bool iLSyList::IsLinked(const iLSyListNode* pNode) const
{
    // A node of this list has a neighbour on each side or is the end of the list on that side.
    return (pNode->m_pPrevious || m_pHead == pNode) && (pNode->m_pNext || m_pTail == pNode);
}

void iLSyList::Append(iLSyListNode* pNode)
{
    // The head test catches a list's only node, whose two links are both null.
    if (!pNode || pNode->m_pPrevious || pNode->m_pNext || m_pHead == pNode)
        return;
    pNode->m_pPrevious = m_pTail;
    if (m_pTail)
        m_pTail->m_pNext = pNode;
    else
        m_pHead = pNode;
    m_pTail = pNode;
}

iLSyList* iLSyList::Prepend(iLSyListNode* pNode)
{
    if (!pNode || pNode->m_pPrevious || pNode->m_pNext || m_pHead == pNode)
        return this;
    pNode->m_pNext = m_pHead;
    if (m_pHead)
        m_pHead->m_pPrevious = pNode;
    else
        m_pTail = pNode;
    m_pHead = pNode;
    return this;
}

iLSyListNode* iLSyList::Find(const void* pItem) const
{
    for (iLSyListNode* p = m_pHead; p; p = p->m_pNext)
        if (p->m_pItem == pItem)
            return p;
    return nullptr;
}

void iLSyList::Remove(iLSyListNode* pNode)
{
    // A node removed twice, or never linked here, would otherwise cut the list's ends loose.
    if (!pNode || !IsLinked(pNode))
        return;
    if (pNode->m_pPrevious)
        pNode->m_pPrevious->m_pNext = pNode->m_pNext;
    else
        m_pHead = pNode->m_pNext;
    if (pNode->m_pNext)
        pNode->m_pNext->m_pPrevious = pNode->m_pPrevious;
    else
        m_pTail = pNode->m_pPrevious;
    // Null links let Append or Prepend take the node again.
    pNode->m_pPrevious = nullptr;
    pNode->m_pNext = nullptr;
}

iLSyListNode* iLSyList::RemoveTail()
{
    iLSyListNode* pNode = m_pTail;
    Remove(pNode);
    return pNode;
}

int iLSyList::Clear()
{
    // An empty list has a null tail, which Remove ignores, so RemoveTail returns null and the loop
    // ends.
    while (iLSyListNode* pNode = RemoveTail())
        delete pNode;
    return 1;
}

// The callers make sure that n has a next node, as m is used unchecked. The order a, n, m, b
// becomes a, m, n, b; without a, m becomes the head, and without b, n becomes the tail.
void iLSyList::SwapWithNext(iLSyListNode* n)
{
    iLSyListNode* m = n->m_pNext;
    iLSyListNode* pBefore = n->m_pPrevious;
    iLSyListNode* pAfter = m->m_pNext;
    n->m_pNext = pAfter;
    m->m_pPrevious = pBefore;
    m->m_pNext = n;
    n->m_pPrevious = m;
    if (pBefore)
        pBefore->m_pNext = m;
    else
        m_pHead = m;
    if (pAfter)
        pAfter->m_pPrevious = n;
    else
        m_pTail = n;
}

void iLSyList::MoveTowardTail(iLSyListNode* pNode)
{
    if (!pNode || !IsLinked(pNode) || !pNode->m_pNext)
        return;
    SwapWithNext(pNode);
}

void iLSyList::MoveTowardHead(iLSyListNode* pNode)
{
    if (!pNode || !IsLinked(pNode) || !pNode->m_pPrevious)
        return;
    SwapWithNext(pNode->m_pPrevious);
}
