/*
 * Files the sprites of a scene in two doubly linked lists, visible and hidden, and sorts, lays
 * out, hit-tests and looks them up by walking those lists. A sprite points to its node and a node
 * to its list, so membership is checked without a search; every move between lists must keep both
 * pointers right. Hit tests compare against the screen rectangles stored in the sprites. The dirty
 * flags are only stored here: sorting and layout do not clear them.
 */
#include "engine/objects/iL2DScene.h"

#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyGameWorld.h"

#include <strings.h>

#include <cctype>
#include <vector>

namespace
{
// All four edges count as inside: a rectangle from 10 to 20 is hit at x = 20.
bool IsHit(const iL2DSprite* p, int x, int y)
{
    return p->m_rcScreen.left <= x && x <= p->m_rcScreen.right && p->m_rcScreen.top <= y &&
           y <= p->m_rcScreen.bottom;
}

// Gives the id of the first match in list order, or 0. pName must not be null; FindSprite checks
// that.
int FindByName(const iL2DSpriteList& list, const char* pName)
{
    // The first letters decide most names (strcasecmp folds each letter with tolower).
    const int iFirst = std::tolower(static_cast<unsigned char>(*pName));
    for (iL2DSpriteNode* n = list.Head(); n; n = n->m_pNext)
    {
        const char* pSpriteName = n->m_pSprite->GetName();
        if (std::tolower(static_cast<unsigned char>(*pSpriteName)) == iFirst && strcasecmp(pSpriteName, pName) == 0)
            return static_cast<int>(n->m_pSprite->m_uID);
    }
    return 0;
}
} // namespace

void iL2DSpriteList::Append(iL2DSpriteNode* p)
{
    p->m_pList = this;
    p->m_pNext = nullptr;
    p->m_pPrev = m_pTail;
    if (m_pTail)
        m_pTail->m_pNext = p;
    else
        m_pHead = p;
    m_pTail = p;
}

void iL2DSpriteList::Push(iL2DSpriteNode* p)
{
    p->m_pList = this;
    p->m_pPrev = nullptr;
    p->m_pNext = m_pHead;
    if (m_pHead)
        m_pHead->m_pPrev = p;
    else
        m_pTail = p;
    m_pHead = p;
}

// Null on an empty list, which ends the destructor's loop.
iL2DSpriteNode* iL2DSpriteList::PopTail()
{
    iL2DSpriteNode* p = m_pTail;
    Unlink(p);
    return p;
}

// The node must be in this list, because a missing neighbour means that this list's head or tail
// is rewritten. The links are cleared at the end, so a caller walking the list has to fetch the
// next node beforehand.
void iL2DSpriteList::Unlink(iL2DSpriteNode* p)
{
    if (!p)
        return;
    if (p->m_pPrev)
        p->m_pPrev->m_pNext = p->m_pNext;
    else
        m_pHead = p->m_pNext;
    if (p->m_pNext)
        p->m_pNext->m_pPrev = p->m_pPrev;
    else
        m_pTail = p->m_pPrev;
    p->m_pPrev = p->m_pNext = nullptr;
    p->m_pList = nullptr;
}

void iL2DSpriteList::InsertAfter(iL2DSpriteNode* pAfter, iL2DSpriteNode* p)
{
    // With the tail handled here, pAfter is sure to have a next node below.
    if (pAfter == m_pTail)
    {
        Append(p);
        return;
    }
    p->m_pList = this;
    p->m_pPrev = pAfter;
    p->m_pNext = pAfter->m_pNext;
    pAfter->m_pNext->m_pPrev = p;
    pAfter->m_pNext = p;
}

// Takes one step through the sprite's own node pointer. A sprite filed in the other list gives
// null, which lets RemoveSprite try both lists in turn.
iL2DSpriteNode* iL2DSpriteList::Find(const iL2DSprite* pSprite) const
{
    iL2DSpriteNode* n = pSprite ? pSprite->m_pNode : nullptr;
    return n && n->m_pList == this && n->m_pSprite == pSprite ? n : nullptr;
}

iL2DScene::iL2DScene(iLSyGameWorld* pWorld) : m_pWorld(pWorld)
{
    m_Font.SetFace(kKx2KDefaultFace, 1);
}

// Frees the sprites as well as the nodes. Each sprite loses its node pointer and its id before it
// is deleted.
iL2DScene::~iL2DScene()
{
    m_Font.Release();
    for (iL2DSpriteList* pList : {&m_VisibleList, &m_HiddenList})
        while (iL2DSpriteNode* n = pList->PopTail())
        {
            n->m_pSprite->m_pNode = nullptr;
            KxUnregisterSprite(n->m_pSprite);
            delete n->m_pSprite;
            delete n;
        }
}

// The new sprite goes to the head of the visible list, ahead of older ones until the next sort,
// whatever its flags say.
SPRITEid iL2DScene::CreateSprite(SPRITEid uParent)
{
    auto* p = new iL2DSprite(this);
    p->SetParent(uParent);
    auto* n = new iL2DSpriteNode;
    n->m_pSprite = p;
    p->m_pNode = n;
    m_VisibleList.Push(n);
    return KxRegisterSprite(p);
}

// The sprite's node pointer is overwritten, so the sprite must already be off both lists;
// otherwise its old node would stay linked.
void iL2DScene::AppendNode(iL2DSprite* pSprite)
{
    auto* n = new iL2DSpriteNode;
    n->m_pSprite = pSprite;
    pSprite->m_pNode = n;
    (pSprite->m_uFlags & kL2DVisible ? m_VisibleList : m_HiddenList).Append(n);
}

void iL2DScene::DeleteSprite(SPRITEid uSprite)
{
    iL2DSprite* p = KxFindSprite(uSprite);
    if (!p)
        return;
    // A sprite of another scene leaves its own scene, so no node is left pointing at it.
    (p->m_pScene ? p->m_pScene : this)->RemoveSprite(p);
    KxUnregisterSprite(p);
    delete p;
}

// Takes the sprite off its list and frees the node, but neither deletes the sprite nor gives up
// its id; DeleteSprite does that afterwards. Children in other scenes keep their parent.
void iL2DScene::RemoveSprite(iL2DSprite* pSprite)
{
    // Its children in this scene lose their parent; SetParent changes the list, so a copy is walked.
    const std::vector<iL2DSprite*> children = pSprite->Children();
    for (iL2DSprite* c : children)
        if (c->m_pScene == this)
            c->SetParent(0);
    iL2DSpriteNode* n = m_VisibleList.Find(pSprite);
    if (n)
        m_VisibleList.Unlink(n);
    else if ((n = m_HiddenList.Find(pSprite)) != nullptr)
        m_HiddenList.Unlink(n);
    // The pointer is cleared only if the node was found here, so a sprite filed elsewhere keeps
    // its own node.
    if (n)
        pSprite->m_pNode = nullptr;
    delete n;
}

// Returns 1 if any rectangle contains the point. With pOut it goes on to find the hit that is
// greatest in draw order; without it the first hit ends the search. *pOut is left alone when
// nothing is hit. A null pIDs means the visible list, and iCount is then ignored.
int iL2DScene::HitTestSprite(const SPRITEid* pIDs, int iCount, int iX, int iY, SPRITEid* pOut, int bPixelTest,
                             int bSecondPass)
{
    iL2DSprite* pStored = nullptr;
    bool bHit = false;
    auto consider = [&](iL2DSprite* p) -> bool {
        if (!IsHit(p, iX, iY))
            return false;
        bHit = true;
        if (!pOut)
            return true;
        if (!pStored)
        {
            pStored = p;
            return false;
        }
        // Only a strictly greater draw order replaces the candidate, so of equals the one met
        // first stays.
        if (iL2DSprite::CompareDrawOrder(p, pStored) <= 0)
            return false;
        if (bPixelTest && (p->m_uFlags & kL2DColorKey) && p->m_fScaleX != 0.0f && p->m_fScaleY != 0.0f)
        {
            // Screen offsets become image pixels by undoing the scale: x 30 with left 10 and scale
            // 2 is pixel 10. A zero scale was excluded above because it divides here. A
            // key-coloured pixel leaves the former candidate in place.
            int px = static_cast<int>(static_cast<float>(iX - p->m_rcScreen.left) / p->m_fScaleX);
            int py = static_cast<int>(static_cast<float>(iY - p->m_rcScreen.top) / p->m_fScaleY);
            uint32_t uDevice = m_pWorld ? m_pWorld->GetGraphicDevice() : 0;
            if (Kx2KIsKeyPixel(uDevice, p, px, py))
                return false;
        }
        pStored = p;
        return false;
    };
    if (pIDs)
    {
        for (int i = 0; i < iCount; ++i)
            if (iL2DSprite* p = KxFindSprite(pIDs[i]))
                if (consider(p))
                    return 1;
    }
    else
    {
        for (int iPass = 0; iPass < (bSecondPass ? 2 : 1); ++iPass)
            for (iL2DSpriteNode* n = m_VisibleList.Head(); n; n = n->m_pNext)
                if (consider(n->m_pSprite))
                    return 1;
    }
    if (pOut && pStored)
        *pOut = pStored->m_uID;
    return bHit ? 1 : 0;
}

SPRITEid iL2DScene::FindSprite(const char* pName) const
{
    if (!pName)
        return 0;
    // A visible sprite wins over a hidden one of the same name.
    if (int id = FindByName(m_VisibleList, pName))
        return static_cast<SPRITEid>(id);
    return static_cast<SPRITEid>(FindByName(m_HiddenList, pName));
}

int iL2DScene::DefaultFontSet(const char* pFace)
{
    return m_Font.SetFace(pFace, m_pWorld ? m_pWorld->GetFontCharSet() : 1);
}

int iL2DScene::GetMessagePixelLength(const char* pText, int iHeight, int iUnused, const char* pFace)
{
    // The spacing call names no scene or font, so this scene's values are set before every
    // measurement.
    Kx2KSetTextSpacing(m_iFontSpace1, m_iFontSpace2);
    int iKind = m_pWorld ? m_pWorld->GetFontCharSet() : 1;
    if (pFace)
        return Kx2KTextPixelLength(nullptr, pText, pFace, iHeight, iUnused, iKind);
    return Kx2KTextPixelLength(nullptr, pText, m_Font.GetFace(), iHeight, iUnused, iKind);
}

void iL2DScene::GetFontSpace(int* pFirst, int* pSecond) const
{
    if (pFirst)
        *pFirst = m_iFontSpace1;
    if (pSecond)
        *pSecond = m_iFontSpace2;
}

void iL2DScene::SetFontSpace(int iFirst, int iSecond)
{
    m_iFontSpace1 = iFirst;
    m_iFontSpace2 = iSecond;
}

// Insertion sort into a local list, searching from its tail, so a list already in order costs one
// comparison per sprite. Keys 2, 1, 2 grow as 2, then 1 2, then 1 2 2 with the later 2 last.
void iL2DScene::SortSprites()
{
    // Taken from the head so that, inserting after the last node of an equal or smaller key, equal keys
    // keep their order.
    iL2DSpriteList sorted;
    while (iL2DSpriteNode* q = m_VisibleList.Head())
    {
        m_VisibleList.Unlink(q);
        iL2DSpriteNode* p = sorted.Tail();
        while (p && iL2DSprite::CompareDrawOrder(q->m_pSprite, p->m_pSprite) < 0)
            p = p->m_pPrev;
        if (p)
            sorted.InsertAfter(p, q);
        else
            sorted.Push(q);
    }
    // The copy takes over head and tail, but the nodes still name the local list. Without the loop
    // below, Find would reject them all and RemoveSprite would leave their nodes linked.
    m_VisibleList = sorted;
    for (iL2DSpriteNode* n = m_VisibleList.Head(); n; n = n->m_pNext)
        n->m_pList = &m_VisibleList;
}

// Hidden sprites are not marked.
void iL2DScene::MarkPositionsStale()
{
    for (iL2DSpriteNode* n = m_VisibleList.Head(); n; n = n->m_pNext)
        n->m_pSprite->m_uFlags |= kL2DPositionStale;
}

void iL2DScene::UpdateLayout()
{
    for (iL2DSpriteNode* n = m_VisibleList.Head(); n; n = n->m_pNext)
    {
        // Positions are brought up to date before the geometry of the same sprite, in list order.
        n->m_pSprite->UpdateAbsolutePosition();
        n->m_pSprite->UpdateGeometry(1, 1);
    }
}
