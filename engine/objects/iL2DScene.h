#pragma once
// A 2D scene: the sprites drawn together, in a visible and a hidden list, their draw order, hit tests,
// lookup by name, and the default font and spacing of the texts drawn into them.
#include "engine/device/Kx2KText.h"
#include "engine/objects/iL2DSprite.h"

#include <cstdint>

class iLSyGameWorld;

struct iL2DSpriteNode
{
    iL2DSprite* m_pSprite = nullptr;
    iL2DSpriteNode* m_pPrev = nullptr;
    iL2DSpriteNode* m_pNext = nullptr;
    class iL2DSpriteList* m_pList = nullptr; // the list holding the node
};

// Holds nodes, never the sprites; the scene allocates and frees the nodes.
class iL2DSpriteList
{
  public:
    void Append(iL2DSpriteNode* pNode);
    void Push(iL2DSpriteNode* pNode);
    iL2DSpriteNode* PopTail();
    // Null is ignored.
    void Unlink(iL2DSpriteNode* pNode);
    // pNode goes right after pAfter.
    void InsertAfter(iL2DSpriteNode* pAfter, iL2DSpriteNode* pNode);
    iL2DSpriteNode* Find(const iL2DSprite* pSprite) const;
    bool IsEmpty() const { return m_pHead == nullptr; }
    iL2DSpriteNode* Head() const { return m_pHead; }
    iL2DSpriteNode* Tail() const { return m_pTail; }

  private:
    iL2DSpriteNode* m_pHead = nullptr;
    iL2DSpriteNode* m_pTail = nullptr;
};

class iL2DScene
{
  public:
    explicit iL2DScene(iLSyGameWorld* pWorld);
    ~iL2DScene();
    iL2DScene(const iL2DScene&) = delete;
    iL2DScene& operator=(const iL2DScene&) = delete;

    SPRITEid CreateSprite(SPRITEid uParent);
    // A live sprite of another scene is taken out of its own scene.
    void DeleteSprite(SPRITEid uSprite);
    void RemoveSprite(iL2DSprite* pSprite);
    int HitTestSprite(const SPRITEid* pIDs, int iCount, int iX, int iY, SPRITEid* pOut, int bPixelTest,
                      int bSecondPass);
    SPRITEid FindSprite(const char* pName) const;
    int DefaultFontSet(const char* pFace);
    int GetMessagePixelLength(const char* pText, int iHeight, int iUnused, const char* pFace);
    void GetFontSpace(int* pFirst, int* pSecond) const;
    void SetFontSpace(int iFirst, int iSecond);
    void RenderOrderDirty(bool bDirty) { m_iRenderOrderDirty = bDirty ? 1 : 0; }
    void LayoutDirty(int iDirty) { m_iLayoutDirty = iDirty; }
    int IsRenderOrderDirty() const { return m_iRenderOrderDirty; }
    int IsLayoutDirty() const { return m_iLayoutDirty; }
    // Stable: sprites of equal keys keep their order.
    void SortSprites();
    void MarkPositionsStale();
    void UpdateLayout();
    iLSyGameWorld* GetHost() const { return m_pWorld; }
    Kx2KFont* GetFont() { return &m_Font; }
    iL2DSpriteList& GetVisibleList() { return m_VisibleList; }
    iL2DSpriteList& GetHiddenList() { return m_HiddenList; }
    // Files a new node of the sprite at the tail of the list its visible flag names.
    void AppendNode(iL2DSprite* pSprite);

  private:
    iLSyGameWorld* m_pWorld;
    iL2DSpriteList m_VisibleList;
    iL2DSpriteList m_HiddenList;
    int m_iLayoutDirty = 1;
    int m_iRenderOrderDirty = 1;
    Kx2KFont m_Font;
    int m_iFontSpace1 = 1;
    int m_iFontSpace2 = 2;
};

// The 2D scene id table (type 0x04, 8 slots, growing by 4).
SCENE2Did KxRegisterScene2D(iL2DScene* pScene);
void KxUnregisterScene2D(iL2DScene* pScene);
iL2DScene* KxFindScene2D(SCENE2Did uID);
SCENE2Did KxGetScene2DID(const iL2DScene* pScene);
