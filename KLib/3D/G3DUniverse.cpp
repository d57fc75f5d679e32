/*
 * Keeps a fixed table of game world slots and translates slot numbers into engine ids and handles.
 * CreateGameWorld makes the engine world first and then fills the slot, which also binds the
 * world's default scene and viewport to their slot 0; EndGameWorld undoes both. An id of 0 marks a
 * slot as free throughout, and a slot has to be reset before it is filled again. The Get functions
 * assert on a bad index, while the Find functions return null or -1.
 */
#include "KLib/3D/G3DUniverse.h"

#include "KLib/Utility/GUtAssert.h"
#include "engine/world/KxEngine.h"

namespace
{
// Every slot free before the program's entry runs; destroyed at exit.
G3DGameWorld s_aUniverse[G3DUniverse::kUniverses];
} // namespace

void G3DScene::Set(SCENEid idScene, const GUtString& sName, int iGroupCount)
{
    // An id of 0 would leave the slot looking free after it was filled, and overwriting a used
    // slot would lose the id it holds.
    GUT_ASSERT(idScene != 0);
    GUT_ASSERT(_m_idScene == 0);
    _m_idScene = idScene;
    m_sName = sName;
    m_iGroupCount = iGroupCount;
    m_Scene.SetObjectID(idScene);
}

void G3DScene::Reset()
{
    _m_idScene = 0;
    m_sName = "";
    m_iGroupCount = 1;
    m_Scene.SetObjectID(0);
}

void G3DViewport::Set(VIEWPORTid idVp, const GUtString& sName, int iX, int iY, int iWidth, int iHeight)
{
    GUT_ASSERT(idVp != 0);
    GUT_ASSERT(_m_idViewport == 0);
    _m_idViewport = idVp;
    m_sName = sName;
    m_iX = iX;
    m_iY = iY;
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    m_Viewport.SetObjectID(idVp);
}

void G3DViewport::Reset()
{
    _m_idViewport = 0;
    m_sName = "";
    m_iX = 0;
    m_iY = 0;
    // The values here repeat the member initialisers in the class, so a reset slot looks like one
    // never used; change both together.
    m_iWidth = 640;
    m_iHeight = 480;
    m_Viewport.SetObjectID(0);
}

void G3DViewport::GetRect(int* pX, int* pY, int* pWidth, int* pHeight) const
{
    if (pX)
        *pX = m_iX;
    if (pY)
        *pY = m_iY;
    if (pWidth)
        *pWidth = m_iWidth;
    if (pHeight)
        *pHeight = m_iHeight;
}

void G3DGameWorld::Set(uint32_t idGameworld, const GUtString& sName, void* pWindow, int iX, int iY, int iWidth,
                       int iHeight, int iColourDepth, BOOL bSwitch1, BOOL bSwitch2, int iGroupCount)
{
    GUT_ASSERT(idGameworld != 0);
    GUT_ASSERT(_m_idGameworld == 0);
    _m_idGameworld = idGameworld;
    m_sName = sName;
    m_pWindow = pWindow;
    m_iX = iX;
    m_iY = iY;
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    m_iColourDepth = iColourDepth;
    m_bSwitch1 = bSwitch1;
    m_bSwitch2 = bSwitch2;
    m_iGroupCount = iGroupCount;
    m_GameWorld.SetObjectID(idGameworld);
    // The handle has to be bound to the new world before this line, because the default scene and
    // viewport are asked from it.
    m_aScene[0].Set(m_GameWorld.GetDefaultScene(), "DEFAULT_SCENE", iGroupCount);
    m_aViewport[0].Set(m_GameWorld.GetDefaultViewport(), "DEFAULT_VIEWPORT", iX, iY, iWidth, iHeight);
}

void G3DGameWorld::Reset()
{
    _m_idGameworld = 0;
    m_sName = "";
    m_pWindow = nullptr;
    m_iX = 0;
    m_iY = 0;
    m_iWidth = 640;
    m_iHeight = 480;
    m_iColourDepth = 16;
    m_iGroupCount = 1;
    m_bSwitch1 = 0;
    m_bSwitch2 = 1;
    m_GameWorld.SetObjectID(0);
    m_aScene[0].Reset();
    m_aViewport[0].Reset();
}

void G3DGameWorld::GetRect(int* pX, int* pY, int* pWidth, int* pHeight) const
{
    if (pX)
        *pX = m_iX;
    if (pY)
        *pY = m_iY;
    if (pWidth)
        *pWidth = m_iWidth;
    if (pHeight)
        *pHeight = m_iHeight;
}

G3DScene& G3DGameWorld::GetScene(int iIdx)
{
    // The literal 16 matches kScenes and kViewports and has to change with them. A free slot is
    // returned like a used one, so callers check its id for 0.
    GUT_ASSERT(iIdx >= 0 && iIdx < 16);
    return m_aScene[iIdx];
}

G3DViewport& G3DGameWorld::GetViewport(int iIdx)
{
    GUT_ASSERT(iIdx >= 0 && iIdx < 16);
    return m_aViewport[iIdx];
}

G3DGameWorld& G3DUniverse::GetUniverse(int iIdx)
{
    GUT_ASSERT(iIdx >= 0 && iIdx < 8);
    return s_aUniverse[iIdx];
}

int G3DUniverse::CreateGameWorld(int iIdx, const GUtString& sName, void* pWindow, int iX, int iY, int iWidth,
                                 int iHeight, int iColourDepth, BOOL bSwitch1, BOOL bSwitch2, int iGroupCount)
{
    GUT_ASSERT(iIdx >= 0 && iIdx < 8);
    G3DGameWorld& world = s_aUniverse[iIdx];
    // Checked before the engine is called: the assertion in Set would come only after a second
    // engine world had been made.
    if (world.GetGameWorldID() != 0)
        GUT_ASSERT(0);
    uint32_t uWorld =
        KxCreateGameWorld(pWindow, iX, iY, iWidth, iHeight, iColourDepth, bSwitch1, bSwitch2, iGroupCount);
    if (uWorld == 0)
        return 0;
    world.Set(uWorld, sName, pWindow, iX, iY, iWidth, iHeight, iColourDepth, bSwitch1, bSwitch2, iGroupCount);
    return 1;
}

int G3DUniverse::EndGameWorld(int iIdx)
{
    GUT_ASSERT(iIdx >= 0 && iIdx < 8);
    G3DGameWorld& world = s_aUniverse[iIdx];
    if (world.GetGameWorldID() != 0)
    {
        // The engine call needs the id that Reset sets to 0, so the order matters.
        KxEndGameWorld(world.GetGameWorldID());
        world.Reset();
    }
    return 1;
}

G3DScene& G3DGetScene(int iUniverse, int iScene)
{
    return G3DUniverse::GetUniverse(iUniverse).GetScene(iScene);
}

G3DViewport& G3DGetViewport(int iUniverse, int iViewport)
{
    return G3DUniverse::GetUniverse(iUniverse).GetViewport(iViewport);
}

G3DScene* G3DGameWorld::FindScene(int iIdx)
{
    return (iIdx >= 0 && iIdx < kScenes) ? &m_aScene[iIdx] : nullptr;
}

G3DViewport* G3DGameWorld::FindViewport(int iIdx)
{
    return (iIdx >= 0 && iIdx < kViewports) ? &m_aViewport[iIdx] : nullptr;
}

int G3DGameWorld::FindFreeScene() const
{
    // Slot 0 holds the default scene once the world is set, so extra scenes normally start at slot
    // 1.
    for (int j = 0; j < kScenes; ++j)
        if (m_aScene[j].GetSceneID() == 0)
            return j;
    return -1;
}

int G3DGameWorld::FindFreeViewport() const
{
    for (int j = 0; j < kViewports; ++j)
        if (m_aViewport[j].GetViewportID() == 0)
            return j;
    return -1;
}

G3DGameWorld* G3DUniverse::FindSlot(int iIdx)
{
    // The range is tested first, so the assertion in GetUniverse cannot fire from here.
    return (iIdx >= 0 && iIdx < kUniverses) ? &GetUniverse(iIdx) : nullptr;
}

int G3DUniverse::FindUniverse(uint32_t idGameworld)
{
    // Free slots hold 0, so without this test a search for 0 would return the first free slot as
    // if it held a world.
    if (idGameworld == 0)
        return -1;
    for (int i = 0; i < kUniverses; ++i)
        if (GetUniverse(i).GetGameWorldID() == idGameworld)
            return i;
    return -1;
}
