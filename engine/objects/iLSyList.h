#pragma once
// The engine's object list: a doubly linked list of object pointers. The list owns its nodes, never the
// objects they name. The game world keeps its object sets in such lists.

class iLSyListNode
{
  public:
    explicit iLSyListNode(void* pItem) : m_pItem(pItem) {}
    iLSyListNode(const iLSyListNode&) = delete;
    iLSyListNode& operator=(const iLSyListNode&) = delete;

    void* GetItem() const { return m_pItem; }
    iLSyListNode* GetNext() const { return m_pNext; }
    iLSyListNode* GetPrevious() const { return m_pPrevious; }

  private:
    friend class iLSyList;
    void* m_pItem;
    iLSyListNode* m_pPrevious = nullptr;
    iLSyListNode* m_pNext = nullptr;
};

class iLSyList
{
  public:
    iLSyList() = default;
    ~iLSyList();
    iLSyList(const iLSyList&) = delete;
    iLSyList& operator=(const iLSyList&) = delete;

    // Links the node after the tail. A null node, or one already linked, is ignored.
    void Append(iLSyListNode* pNode);
    // Links the node before the head; the same nodes are ignored. Returns this list.
    iLSyList* Prepend(iLSyListNode* pNode);
    // The first node from the head whose item is pItem, or null.
    iLSyListNode* Find(const void* pItem) const;
    // Unlinks the node (not freed; its links become null). A null node, or one that is not linked in
    // this list, is ignored.
    void Remove(iLSyListNode* pNode);
    // Unlinks and returns the tail node; null when empty.
    iLSyListNode* RemoveTail();
    // Deletes every node from the tail on; the items stay. Always 1.
    int Clear();
    int IsEmpty() const { return m_pHead == nullptr ? 1 : 0; }
    // Swaps the node with its next neighbour; nothing for the tail.
    void MoveTowardTail(iLSyListNode* pNode);
    // Swaps the node with its previous neighbour; nothing for the head.
    void MoveTowardHead(iLSyListNode* pNode);

    iLSyListNode* GetHead() const { return m_pHead; }
    iLSyListNode* GetTail() const { return m_pTail; }

  private:
    bool IsLinked(const iLSyListNode* pNode) const;
    // Swaps n with its next neighbour m.
    void SwapWithNext(iLSyListNode* n);

    iLSyListNode* m_pHead = nullptr;
    iLSyListNode* m_pTail = nullptr;
};
