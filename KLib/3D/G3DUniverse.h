#pragma once
// The process-wide registry of engine game worlds: 8 universe slots, each with up to 16 scene and 16
// viewport slots of that world. Everything above the engine names a scene by (universe, scene slot) and
// looks the engine id up here. Only ids are kept; the registry creates and ends game worlds, never scenes
// or viewports. Bad slot indices and double fills are program errors (assertions).
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnScene.h"

#include <cstdint>

class G3DScene
{
  public:
    G3DScene() = default;
    virtual ~G3DScene() {}

    void Set(SCENEid idScene, const GUtString& sName, int iGroupCount);
    void Reset();
    SCENEid GetSceneID() const { return _m_idScene; }
    const GUtString& GetName() const { return m_sName; }
    int GetGroupCount() const { return m_iGroupCount; }
    LFnScene& GetHandle() { return m_Scene; }

  private:
    LFnScene m_Scene;
    SCENEid _m_idScene = 0; // 0: the slot is free
    GUtString m_sName;
    int m_iGroupCount = 1;
};

class G3DViewport
{
  public:
    G3DViewport() = default;
    virtual ~G3DViewport() {}

    void Set(VIEWPORTid idVp, const GUtString& sName, int iX, int iY, int iWidth, int iHeight);
    void Reset();
    VIEWPORTid GetViewportID() const { return _m_idViewport; }
    const GUtString& GetName() const { return m_sName; }
    void GetRect(int* pX, int* pY, int* pWidth, int* pHeight) const;
    LFnViewport& GetHandle() { return m_Viewport; }
    // A render layer moving its viewport keeps the slot's rectangle in step.
    void SetPosition(int iX, int iY)
    {
        m_iX = iX;
        m_iY = iY;
    }

  private:
    LFnViewport m_Viewport;
    VIEWPORTid _m_idViewport = 0; // 0: the slot is free
    GUtString m_sName;
    int m_iX = 0, m_iY = 0, m_iWidth = 640, m_iHeight = 480;
};

class G3DGameWorld
{
  public:
    static const int kScenes = 16;
    static const int kViewports = 16;

    G3DGameWorld() = default;
    virtual ~G3DGameWorld() {}

    // Also registers the world's default scene in scene slot 0 ("DEFAULT_SCENE", iGroupCount) and its
    // default viewport in viewport slot 0 ("DEFAULT_VIEWPORT", the world's rectangle).
    void Set(uint32_t idGameworld, const GUtString& sName, void* pWindow, int iX, int iY, int iWidth,
             int iHeight, int iColourDepth, BOOL bSwitch1, BOOL bSwitch2, int iGroupCount);
    // Frees this slot and scene and viewport slot 0; other slots stay with whoever filled them.
    void Reset();

    uint32_t GetGameWorldID() const { return _m_idGameworld; }
    const GUtString& GetName() const { return m_sName; }
    void* GetWindow() const { return m_pWindow; }
    void GetRect(int* pX, int* pY, int* pWidth, int* pHeight) const;
    int GetColourDepth() const { return m_iColourDepth; }
    int GetGroupCount() const { return m_iGroupCount; }
    BOOL GetSwitch1() const { return m_bSwitch1; }
    BOOL GetSwitch2() const { return m_bSwitch2; }
    LFnGameWorld& GetHandle() { return m_GameWorld; }

    G3DScene& GetScene(int iIdx);
    G3DViewport& GetViewport(int iIdx);
    // For callers that a script reaches (no assertion): null outside the slots; the first free slot,
    // -1 when all are taken.
    G3DScene* FindScene(int iIdx);
    G3DViewport* FindViewport(int iIdx);
    int FindFreeScene() const;
    int FindFreeViewport() const;

  private:
    LFnGameWorld m_GameWorld;
    uint32_t _m_idGameworld = 0; // 0: the slot is free
    GUtString m_sName;
    void* m_pWindow = nullptr;
    int m_iX = 0, m_iY = 0, m_iWidth = 640, m_iHeight = 480;
    int m_iColourDepth = 16;
    int m_iGroupCount = 1;
    BOOL m_bSwitch1 = 0;
    BOOL m_bSwitch2 = 1;
    G3DScene m_aScene[kScenes];
    G3DViewport m_aViewport[kViewports];
};

class G3DUniverse
{
  public:
    static const int kUniverses = 8;

    G3DUniverse() {}
    virtual ~G3DUniverse() {}
    G3DUniverse(const G3DUniverse&) = delete;
    G3DUniverse& operator=(const G3DUniverse&) = delete;

    static G3DGameWorld& GetUniverse(int iIdx);
    // For callers that a script reaches (no assertion): null outside the slots; the slot holding the
    // world, -1 for none.
    static G3DGameWorld* FindSlot(int iIdx);
    static int FindUniverse(uint32_t idGameworld);
    // 1 with the slot filled; 0 when the engine makes no world (the slot stays free).
    static int CreateGameWorld(int iIdx, const GUtString& sName, void* pWindow, int iX, int iY, int iWidth,
                               int iHeight, int iColourDepth, BOOL bSwitch1, BOOL bSwitch2, int iGroupCount);
    // Ends the slot's world when there is one; 1 in every case.
    static int EndGameWorld(int iIdx);
};

G3DScene& G3DGetScene(int iUniverse, int iScene);
G3DViewport& G3DGetViewport(int iUniverse, int iViewport);
