#include "KLib/Utility/GUtBTree.h"

#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtLog.h"

#include <cstdint>
#include <vector>

namespace
{
int CountSubtree(GUtBTreeElement* pTop)
{
    int iCount = 0;
    std::vector<GUtBTreeElement*> stack;
    if (pTop)
        stack.push_back(pTop);
    while (!stack.empty())
    {
        GUtBTreeElement* p = stack.back();
        stack.pop_back();
        ++iCount;
        if (p->m_pRight)
            stack.push_back(p->m_pRight);
        if (p->m_pLeft)
            stack.push_back(p->m_pLeft);
    }
    return iCount;
}

bool IsInside(GUtBTreeElement* p, GUtBTreeElement* pTop)
{
    for (; p; p = p->m_pParent)
        if (p == pTop)
            return true;
    return false;
}

// The element after p in pre-order within the subtree of pTop, or null.
GUtBTreeElement* PreOrderNext(GUtBTreeElement* p, GUtBTreeElement* pTop)
{
    if (p->m_pLeft)
        return p->m_pLeft;
    if (p->m_pRight)
        return p->m_pRight;
    while (p != pTop && p->m_pParent)
    {
        GUtBTreeElement* pParent = p->m_pParent;
        if (p == pParent->m_pLeft && pParent->m_pRight)
            return pParent->m_pRight;
        p = pParent;
    }
    return nullptr;
}

GUtBTreeElement* Leftmost(GUtBTreeElement* p)
{
    while (p->m_pLeft)
        p = p->m_pLeft;
    return p;
}

GUtBTreeElement* FirstLeafDown(GUtBTreeElement* p)
{
    for (;;)
    {
        if (p->m_pLeft)
            p = p->m_pLeft;
        else if (p->m_pRight)
            p = p->m_pRight;
        else
            return p;
    }
}

void PutInt32(FILE* pFile, int32_t v)
{
    uint32_t u = static_cast<uint32_t>(v);
    unsigned char ab[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                           static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    std::fwrite(ab, 1, 4, pFile);
}

bool GetInt32(FILE* pFile, int32_t& v)
{
    unsigned char ab[4];
    if (std::fread(ab, 1, 4, pFile) != 4)
        return false;
    v = static_cast<int32_t>(uint32_t(ab[0]) | uint32_t(ab[1]) << 8 | uint32_t(ab[2]) << 16 |
                             uint32_t(ab[3]) << 24);
    return true;
}
} // namespace

int GUtBTreeCompareInt(const void* pFirst, const void* pSecond)
{
    return GUtCompareInt(pFirst, pSecond);
}

int GUtBTreeCompareFloat(const void* pFirst, const void* pSecond)
{
    return GUtCompareFloat(pFirst, pSecond);
}

// ---------------------------------------------------------------------------------------------------------

GUtBTreeElement::GUtBTreeElement()
    : m_pKey(nullptr), m_pParent(nullptr), m_pLeft(nullptr), m_pRight(nullptr), m_bLeaf(TRUE)
{
}

GUtBTreeElement::~GUtBTreeElement()
{
    // The subtree is taken apart with a stack of its own, so a deep tree cannot exhaust the call stack.
    std::vector<GUtBTreeElement*> stack;
    if (m_pRight)
        stack.push_back(m_pRight);
    if (m_pLeft)
        stack.push_back(m_pLeft);
    m_pLeft = m_pRight = nullptr;
    while (!stack.empty())
    {
        GUtBTreeElement* p = stack.back();
        stack.pop_back();
        if (p->m_pRight)
            stack.push_back(p->m_pRight);
        if (p->m_pLeft)
            stack.push_back(p->m_pLeft);
        p->m_pLeft = p->m_pRight = nullptr;
        delete p;
    }
}

void GUtBTreeElement::WriteHead(FILE*) {}
void GUtBTreeElement::Write(FILE*) {}
void GUtBTreeElement::Read(FILE*) {}

void GUtBTreeElement::_ResetToLeaf(GUtBTreeElement* pParent)
{
    m_pParent = pParent;
    m_pLeft = nullptr;
    m_pRight = nullptr;
    m_bLeaf = TRUE;
}

void GUtBTreeElement::_TakeOver(GUtBTreeElement* pOld)
{
    m_pParent = pOld->m_pParent;
    m_pLeft = pOld->m_pLeft;
    m_pRight = pOld->m_pRight;
    m_bLeaf = pOld->m_bLeaf;
    if (m_pLeft)
        m_pLeft->m_pParent = this;
    if (m_pRight)
        m_pRight->m_pParent = this;
    pOld->m_pLeft = pOld->m_pRight = nullptr;
    pOld->m_pParent = nullptr;
}

BOOL GUtBTreeElement::SetLeft(GUtBTreeElement* pChild)
{
    // An occupied side changes nothing, so the refused element never claims a parent it is not under.
    if (!pChild || m_pLeft)
        return FALSE;
    pChild->_ResetToLeaf(this);
    m_bLeaf = FALSE;
    m_pLeft = pChild;
    return TRUE;
}

BOOL GUtBTreeElement::SetRight(GUtBTreeElement* pChild)
{
    if (!pChild || m_pRight)
        return FALSE;
    pChild->_ResetToLeaf(this);
    m_bLeaf = FALSE;
    m_pRight = pChild;
    return TRUE;
}

void GUtBTreeElement::ReplaceLeft(GUtBTreeElement* pChild)
{
    if (!pChild || pChild == m_pLeft)
        return;
    if (!m_pLeft)
    {
        SetLeft(pChild);
        return;
    }
    GUtBTreeElement* pOld = m_pLeft;
    pChild->_TakeOver(pOld);
    m_pLeft = pChild;
    delete pOld;
}

void GUtBTreeElement::ReplaceRight(GUtBTreeElement* pChild)
{
    if (!pChild || pChild == m_pRight)
        return;
    if (!m_pRight)
    {
        SetRight(pChild);
        return;
    }
    GUtBTreeElement* pOld = m_pRight;
    pChild->_TakeOver(pOld);
    m_pRight = pChild;
    delete pOld;
}

void GUtBTreeElement::Detach()
{
    GUtBTreeElement* pParent = m_pParent;
    if (!pParent)
        return;
    if (pParent->m_pLeft == this)
        pParent->m_pLeft = nullptr;
    else if (pParent->m_pRight == this)
        pParent->m_pRight = nullptr;
    if (!pParent->m_pLeft && !pParent->m_pRight)
        pParent->m_bLeaf = TRUE;
    m_pParent = nullptr;
}

// ---------------------------------------------------------------------------------------------------------

GUtBTree::GUtBTree() : m_iCount(0), m_pRoot(nullptr), m_iOrder(ORDER_PRE), m_pCur(nullptr) {}

GUtBTree::~GUtBTree()
{
    Clear();
}

void GUtBTree::_DropCursorInside(GUtBTreeElement* pSubtree)
{
    // A cursor on an element that leaves the tree would go on walking outside it.
    if (m_pCur && IsInside(m_pCur, pSubtree))
        m_pCur = nullptr;
}

BOOL GUtBTree::SetRoot(GUtBTreeElement* pElement)
{
    if (!pElement || m_pRoot)
        return FALSE;
    pElement->_ResetToLeaf(nullptr);
    m_pRoot = pElement;
    ++m_iCount;
    return TRUE;
}

void GUtBTree::ReplaceRoot(GUtBTreeElement* pElement)
{
    if (!pElement || pElement == m_pRoot)
        return;
    if (!m_pRoot)
    {
        SetRoot(pElement);
        return;
    }
    GUtBTreeElement* pOld = m_pRoot;
    pElement->_TakeOver(pOld);
    m_pRoot = pElement;
    if (m_pCur == pOld)
        m_pCur = pElement;
    delete pOld;
}

BOOL GUtBTree::AddLeft(GUtBTreeElement* pParent, GUtBTreeElement* pElement)
{
    if (!pParent)
        return SetRoot(pElement);
    if (!pParent->SetLeft(pElement))
        return FALSE;
    ++m_iCount;
    return TRUE;
}

BOOL GUtBTree::AddRight(GUtBTreeElement* pParent, GUtBTreeElement* pElement)
{
    if (!pParent)
        return SetRoot(pElement);
    if (!pParent->SetRight(pElement))
        return FALSE;
    ++m_iCount;
    return TRUE;
}

void GUtBTree::ReplaceLeft(GUtBTreeElement* pParent, GUtBTreeElement* pElement)
{
    if (!pParent)
    {
        SetRoot(pElement);
        return;
    }
    if (!pParent->m_pLeft)
    {
        AddLeft(pParent, pElement);
        return;
    }
    if (m_pCur == pParent->m_pLeft)
        m_pCur = pElement;
    pParent->ReplaceLeft(pElement);
}

void GUtBTree::ReplaceRight(GUtBTreeElement* pParent, GUtBTreeElement* pElement)
{
    if (!pParent)
    {
        SetRoot(pElement);
        return;
    }
    if (!pParent->m_pRight)
    {
        AddRight(pParent, pElement);
        return;
    }
    if (m_pCur == pParent->m_pRight)
        m_pCur = pElement;
    pParent->ReplaceRight(pElement);
}

BOOL GUtBTree::AttachRoot(GUtBTreeElement* pSubtree)
{
    if (!pSubtree || m_pRoot)
        return FALSE;
    pSubtree->m_pParent = nullptr;
    m_pRoot = pSubtree;
    m_iCount += CountSubtree(pSubtree);
    return TRUE;
}

BOOL GUtBTree::AttachLeft(GUtBTreeElement* pParent, GUtBTreeElement* pSubtree)
{
    if (!pParent)
        return AttachRoot(pSubtree);
    if (!pSubtree || pParent->m_pLeft)
        return FALSE;
    pSubtree->m_pParent = pParent;
    pParent->m_pLeft = pSubtree;
    pParent->m_bLeaf = FALSE;
    m_iCount += CountSubtree(pSubtree);
    return TRUE;
}

BOOL GUtBTree::AttachRight(GUtBTreeElement* pParent, GUtBTreeElement* pSubtree)
{
    if (!pParent)
        return AttachRoot(pSubtree);
    if (!pSubtree || pParent->m_pRight)
        return FALSE;
    pSubtree->m_pParent = pParent;
    pParent->m_pRight = pSubtree;
    pParent->m_bLeaf = FALSE;
    m_iCount += CountSubtree(pSubtree);
    return TRUE;
}

void GUtBTree::Copy(const GUtBTree& source, GUtBTreeCloneFunc pClone)
{
    if (m_pRoot || !source.m_pRoot || !pClone)
        return;
    GUtBTreeElement* pNewRoot = nullptr;
    pClone(pNewRoot, source.m_pRoot);
    if (!SetRoot(pNewRoot))
        return;
    struct Pending
    {
        GUtBTreeElement* pSource;
        GUtBTreeElement* pCopy;
    };
    std::vector<Pending> stack{{source.m_pRoot, pNewRoot}};
    while (!stack.empty())
    {
        Pending p = stack.back();
        stack.pop_back();
        GUtBTreeElement* pLeft = nullptr;
        GUtBTreeElement* pRight = nullptr;
        if (p.pSource->m_pLeft)
        {
            pClone(pLeft, p.pSource->m_pLeft);
            if (!p.pCopy->SetLeft(pLeft))
                pLeft = nullptr;
        }
        if (p.pSource->m_pRight)
        {
            pClone(pRight, p.pSource->m_pRight);
            if (!p.pCopy->SetRight(pRight))
                pRight = nullptr;
        }
        if (pRight)
            stack.push_back({p.pSource->m_pRight, pRight});
        if (pLeft)
            stack.push_back({p.pSource->m_pLeft, pLeft});
    }
    Recount();
}

void GUtBTree::Clear()
{
    delete m_pRoot;
    m_pRoot = nullptr;
    m_pCur = nullptr;
    m_iCount = 0;
}

int GUtBTree::Recount()
{
    m_iCount = CountSubtree(m_pRoot);
    return m_iCount;
}

void GUtBTree::Delete(GUtBTreeElement* pElement)
{
    if (!pElement)
        return;
    if (pElement == m_pRoot)
    {
        Clear();
        return;
    }
    if (!pElement->m_pParent)
        return;
    _DropCursorInside(pElement);
    pElement->Detach();
    delete pElement;
    Recount();
}

void GUtBTree::Detach(GUtBTreeElement* pElement)
{
    if (!pElement)
        return;
    _DropCursorInside(pElement);
    if (pElement == m_pRoot)
    {
        m_pRoot = nullptr;
        m_iCount = 0;
        return;
    }
    pElement->Detach();
    Recount();
}

GUtBTreeElement* GUtBTree::FindParent(GUtBTreeElement* pElement) const
{
    if (!pElement || !m_pRoot || pElement == m_pRoot)
        return nullptr;
    for (GUtBTreeElement* p = m_pRoot; p; p = PreOrderNext(p, m_pRoot))
        if (p->m_pLeft == pElement || p->m_pRight == pElement)
            return p;
    return nullptr;
}

GUtBTreeElement* GUtBTree::First()
{
    m_pCur = nullptr;
    if (!m_pRoot)
        return nullptr;
    switch (m_iOrder)
    {
    case ORDER_IN:
        m_pCur = Leftmost(m_pRoot);
        break;
    case ORDER_POST:
        m_pCur = FirstLeafDown(m_pRoot);
        break;
    default:
        m_pCur = m_pRoot;
        break;
    }
    return m_pCur;
}

GUtBTreeElement* GUtBTree::Next()
{
    if (!m_pCur)
        return nullptr;
    GUtBTreeElement* p = m_pCur;
    switch (m_iOrder)
    {
    case ORDER_IN:
        if (p->m_pRight)
            p = Leftmost(p->m_pRight);
        else
        {
            while (p->m_pParent && p == p->m_pParent->m_pRight)
                p = p->m_pParent;
            p = p->m_pParent;
        }
        break;
    case ORDER_POST:
    {
        GUtBTreeElement* pParent = p->m_pParent;
        if (!pParent)
            p = nullptr;
        else if (p == pParent->m_pRight || !pParent->m_pRight)
            p = pParent;
        else
            p = FirstLeafDown(pParent->m_pRight);
        break;
    }
    default:
        p = PreOrderNext(p, m_pRoot);
        break;
    }
    m_pCur = p;
    return m_pCur;
}

GUtBTreeElement* GUtBTree::Find(const void* pKey, GUtBTreeCompareFunc pCompare)
{
    if (!m_pRoot || !m_pCur || !pCompare)
        return nullptr;
    for (GUtBTreeElement* p = m_pCur; p; p = Next())
        if (pCompare(p->m_pKey, pKey) == 0)
            return p;
    return nullptr;
}

GUtBTreeElement* GUtBTree::FindNext(const void* pKey, GUtBTreeCompareFunc pCompare)
{
    if (!m_pRoot || !m_pCur || !pCompare)
        return nullptr;
    if (!Next())
        return nullptr;
    return Find(pKey, pCompare);
}

// ---------------------------------------------------------------------------------------------------------

void GUtBTree::Write(FILE* pFile)
{
    if (!pFile || !m_pRoot)
        return;
    for (GUtBTreeElement* p = m_pRoot; p; p = PreOrderNext(p, m_pRoot))
    {
        p->WriteHead(pFile);
        PutInt32(pFile, p->m_bLeaf);
    }
    for (GUtBTreeElement* p = m_pRoot; p; p = PreOrderNext(p, m_pRoot))
        p->Write(pFile);
}

BOOL GUtBTree::_ReadShape(GUtBTreeFactory pFactory, FILE* pFile)
{
    struct Pending
    {
        GUtBTreeElement* pParent; // null: the root
        bool bLeft;
        int iDepth;
    };
    // Pre-order with a stack of its own: a file of nested inner flags cannot exhaust the call stack.
    std::vector<Pending> stack{{nullptr, true, 0}};
    while (!stack.empty())
    {
        Pending p = stack.back();
        stack.pop_back();
        if (p.iDepth > kMaxReadDepth)
        {
            debug_out.DisplayMsg(1, 1, "GUtBTree::Read() error !", "tree deeper than %d", kMaxReadDepth);
            return FALSE;
        }
        GUtBTreeElement* pElement = pFactory(pFile);
        if (!pElement)
        {
            debug_out.DisplayMsg(1, 1, "GUtBTree::Read() error !", "no element for head %d", m_iCount);
            return FALSE;
        }
        BOOL bLinked = !p.pParent ? SetRoot(pElement)
                                  : (p.bLeft ? AddLeft(p.pParent, pElement) : AddRight(p.pParent, pElement));
        if (!bLinked)
        {
            delete pElement;
            return FALSE;
        }
        int32_t iLeaf = 1;
        if (std::ferror(pFile) || !GetInt32(pFile, iLeaf))
        {
            debug_out.DisplayMsg(1, 1, "GUtBTree::Read() error !", "file ends after %d heads", m_iCount);
            return FALSE;
        }
        if (iLeaf == 0)
        {
            stack.push_back({pElement, false, p.iDepth + 1});
            stack.push_back({pElement, true, p.iDepth + 1});
        }
    }
    return TRUE;
}

BOOL GUtBTree::Read(GUtBTreeFactory pFactory, FILE* pFile)
{
    if (!pFactory || !pFile || m_pRoot)
        return FALSE;
    if (!_ReadShape(pFactory, pFile))
    {
        Clear();
        return FALSE;
    }
    for (GUtBTreeElement* p = m_pRoot; p; p = PreOrderNext(p, m_pRoot))
        p->Read(pFile);
    if (std::ferror(pFile) || std::feof(pFile))
    {
        debug_out.DisplayMsg(1, 1, "GUtBTree::Read() error !", "file ends inside the elements");
        Clear();
        return FALSE;
    }
    return TRUE;
}
