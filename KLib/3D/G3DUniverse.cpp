#include "KLib/3D/G3DUniverse.h"

#include "KLib/Utility/GUtLog.h"

BOOL G3DScene::Set(SCENEid uScene, const GUtString& sName, int iGroups)
{
    if (uScene == 0 || _m_idScene != 0)
    {
        debug_out.DisplayMsg(1, "G3DScene::Set() error !!", "scene slot refused (id %u, in use %u)", uScene,
                             _m_idScene);
        return FALSE;
    }
    _m_idScene = uScene;
    m_sName = sName;
    m_iGroups = iGroups;
    m_Handle.SetObjectID(uScene);
    return TRUE;
}

void G3DScene::Reset()
{
    _m_idScene = 0;
    m_sName = "";
    m_iGroups = 1;
    m_Handle.SetObjectID(0);
}

BOOL G3DViewport::Set(VIEWPORTid uViewport, const GUtString& sName, int iX, int iY, int iW, int iH)
{
    if (uViewport == 0 || _m_idViewport != 0)
    {
        debug_out.DisplayMsg(1, "G3DViewport::Set() error !!", "viewport slot refused (id %u, in use %u)",
                             uViewport, _m_idViewport);
        return FALSE;
    }
    _m_idViewport = uViewport;
    m_sName = sName;
    m_iX = iX;
    m_iY = iY;
    m_iW = iW;
    m_iH = iH;
    m_Handle.SetObjectID(uViewport);
    return TRUE;
}

void G3DViewport::Reset()
{
    _m_idViewport = 0;
    m_sName = "";
    m_iX = 0;
    m_iY = 0;
    m_iW = 640;
    m_iH = 480;
    m_Handle.SetObjectID(0);
}

BOOL G3DGameWorld::Set(uint32_t uWorld, const GUtString& sName, void* pWindow, int iX, int iY, int iW, int iH,
                       int iDepth, BOOL bSwitch1, BOOL bSwitch2, int iGroups)
{
    if (uWorld == 0 || _m_idGameworld != 0)
    {
        debug_out.DisplayMsg(1, "G3DGameWorld::Set() error !!", "universe slot refused (id %u, in use %u)",
                             uWorld, _m_idGameworld);
        return FALSE;
    }
    _m_idGameworld = uWorld;
    m_sName = sName;
    m_pWindow = pWindow;
    m_iX = iX;
    m_iY = iY;
    m_iW = iW;
    m_iH = iH;
    m_iDepth = iDepth;
    m_bSwitch1 = bSwitch1;
    m_bSwitch2 = bSwitch2;
    m_iGroups = iGroups;
    m_Handle.SetObjectID(uWorld);
    m_aScenes[0].Reset();
    m_aViewports[0].Reset();
    m_aScenes[0].Set(m_Handle.GetDefaultScene(), "DEFAULT_SCENE", iGroups);
    m_aViewports[0].Set(m_Handle.GetDefaultViewport(), "DEFAULT_VIEWPORT", iX, iY, iW, iH);
    return TRUE;
}

void G3DGameWorld::Reset()
{
    _m_idGameworld = 0;
    m_sName = "";
    m_pWindow = nullptr;
    m_iX = 0;
    m_iY = 0;
    m_iW = 640;
    m_iH = 480;
    m_iDepth = 16;
    m_iGroups = 1;
    m_bSwitch1 = FALSE;
    m_bSwitch2 = TRUE;
    m_Handle.SetObjectID(0);
    m_aScenes[0].Reset();
    m_aViewports[0].Reset();
}

G3DScene* G3DGameWorld::GetScene(int iIdx)
{
    return (iIdx >= 0 && iIdx < SLOTS) ? &m_aScenes[iIdx] : nullptr;
}

G3DViewport* G3DGameWorld::GetViewport(int iIdx)
{
    return (iIdx >= 0 && iIdx < SLOTS) ? &m_aViewports[iIdx] : nullptr;
}

int G3DGameWorld::FindFreeScene() const
{
    for (int j = 0; j < SLOTS; ++j)
        if (m_aScenes[j].GetSceneID() == 0)
            return j;
    return -1;
}

int G3DGameWorld::FindFreeViewport() const
{
    for (int j = 0; j < SLOTS; ++j)
        if (m_aViewports[j].GetViewportID() == 0)
            return j;
    return -1;
}

namespace
{
G3DGameWorld* Universes()
{
    static G3DGameWorld s_a[G3DUniverse::UNIVERSES];
    return s_a;
}
} // namespace

G3DGameWorld* G3DUniverse::GetUniverse(int iIdx)
{
    return (iIdx >= 0 && iIdx < UNIVERSES) ? &Universes()[iIdx] : nullptr;
}

int G3DUniverse::FindUniverse(uint32_t uWorld)
{
    if (uWorld == 0)
        return -1;
    for (int i = 0; i < UNIVERSES; ++i)
        if (Universes()[i].GetGameWorldID() == uWorld)
            return i;
    return -1;
}
