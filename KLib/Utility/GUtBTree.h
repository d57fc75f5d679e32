#pragma once
// Binary tree of GUtBTreeElement objects, as the scene's space partition uses it. The tree owns its
// elements (deleting an element deletes its subtree), orders and balances nothing, walks in pre-, in- or
// post-order through one cursor, and is stored as a pre-order stream of element heads and leaf flags
// followed by the element bodies. Trees are full: every element has no child or two.
#include "KLib/Utility/GUtTypes.h"

#include <cstdio>

class GUtBTreeElement
{
  public:
    GUtBTreeElement();
    // Deletes the left and then the right subtree.
    virtual ~GUtBTreeElement();
    // What the reading side's factory needs to create the right element.
    virtual void WriteHead(FILE* pFile);
    virtual void Write(FILE* pFile);
    virtual void Read(FILE* pFile);

    GUtBTreeElement(const GUtBTreeElement&) = delete;
    GUtBTreeElement& operator=(const GUtBTreeElement&) = delete;

    // Links a single element as the left child; FALSE, changing nothing, when a left child exists.
    BOOL SetLeft(GUtBTreeElement* pChild);
    BOOL SetRight(GUtBTreeElement* pChild);
    // The new child takes over the old child's place and children; the old child is deleted.
    void ReplaceLeft(GUtBTreeElement* pChild);
    void ReplaceRight(GUtBTreeElement* pChild);
    // Unlinks this element (and its subtree) from its parent.
    void Detach();

    void* m_pKey;
    GUtBTreeElement* m_pParent;
    GUtBTreeElement* m_pLeft;
    GUtBTreeElement* m_pRight;
    BOOL m_bLeaf;

  private:
    friend class GUtBTree;
    void _ResetToLeaf(GUtBTreeElement* pParent);
    void _TakeOver(GUtBTreeElement* pOld);
};

// Compare (element key word, key): 1 greater, 0 equal, -1 smaller.
typedef int (*GUtBTreeCompareFunc)(const void* pFirst, const void* pSecond);
// Clone for Copy: stores a new element made from pSource in rpNew.
typedef void (*GUtBTreeCloneFunc)(GUtBTreeElement*& rpNew, GUtBTreeElement* pSource);
// Factory for Read: creates the element whose head is next in the file.
typedef GUtBTreeElement* (*GUtBTreeFactory)(FILE* pFile);

int GUtBTreeCompareInt(const void* pFirst, const void* pSecond);
int GUtBTreeCompareFloat(const void* pFirst, const void* pSecond);

class GUtBTree
{
  public:
    enum
    {
        ORDER_PRE = 0,
        ORDER_IN = 1,
        ORDER_POST = 2,
    };
    // Deepest tree Read accepts; deeper files are refused.
    static const int kMaxReadDepth = 4096;

    GUtBTree();
    ~GUtBTree();
    GUtBTree(const GUtBTree&) = delete;
    GUtBTree& operator=(const GUtBTree&) = delete;

    BOOL SetRoot(GUtBTreeElement* pElement);
    void ReplaceRoot(GUtBTreeElement* pElement);
    // A null parent means SetRoot.
    BOOL AddLeft(GUtBTreeElement* pParent, GUtBTreeElement* pElement);
    BOOL AddRight(GUtBTreeElement* pParent, GUtBTreeElement* pElement);
    void ReplaceLeft(GUtBTreeElement* pParent, GUtBTreeElement* pElement);
    void ReplaceRight(GUtBTreeElement* pParent, GUtBTreeElement* pElement);
    // Whole subtrees; a null parent means AttachRoot.
    BOOL AttachRoot(GUtBTreeElement* pSubtree);
    BOOL AttachLeft(GUtBTreeElement* pParent, GUtBTreeElement* pSubtree);
    BOOL AttachRight(GUtBTreeElement* pParent, GUtBTreeElement* pSubtree);
    // Only into an empty tree.
    void Copy(const GUtBTree& source, GUtBTreeCloneFunc pClone);
    void Clear();
    int Recount();
    // Deletes the element with its subtree.
    void Delete(GUtBTreeElement* pElement);
    // Unlinks the element's subtree without deleting it; the caller owns it afterwards.
    void Detach(GUtBTreeElement* pElement);
    GUtBTreeElement* FindParent(GUtBTreeElement* pElement) const;

    int GetCount() const { return m_iCount; }
    GUtBTreeElement* GetRoot() const { return m_pRoot; }

    void SetOrder(int iOrder) { m_iOrder = iOrder; }
    int GetOrder() const { return m_iOrder; }
    GUtBTreeElement* First();
    GUtBTreeElement* Next();
    // Tests the cursor element and those after it; call First before.
    GUtBTreeElement* Find(const void* pKey, GUtBTreeCompareFunc pCompare);
    GUtBTreeElement* FindNext(const void* pKey, GUtBTreeCompareFunc pCompare);

    void Write(FILE* pFile);
    // Into an empty tree. FALSE, with a log line and an empty tree, for a file that is short, deeper
    // than kMaxReadDepth or has a head the factory refuses.
    BOOL Read(GUtBTreeFactory pFactory, FILE* pFile);

  private:
    void _DropCursorInside(GUtBTreeElement* pSubtree);
    BOOL _ReadShape(GUtBTreeFactory pFactory, FILE* pFile);

    int m_iCount;
    GUtBTreeElement* m_pRoot;
    int m_iOrder;
    GUtBTreeElement* m_pCur;
};
