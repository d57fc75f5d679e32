#pragma once
// The process-wide registry of engine game worlds with their scenes and viewports: 8 universe slots of
// 16 scene and 16 viewport slots each. It holds engine ids only; registrants create and delete the
// engine objects and free their slots. Also the universe that the login and game stages hand to each
// other, deleted by whoever holds it last.
#include "KLib/Utility/GUtString.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnScene.h"

class G3DScene
{
  public:
    virtual ~G3DScene() = default;
    // FALSE (with a log line) for a zero id or a slot in use.
    BOOL Set(SCENEid uScene, const GUtString& sName, int iGroups);
    void Reset();
    SCENEid GetSceneID() const { return _m_idScene; }
    const GUtString& GetName() const { return m_sName; }
    int GetGroupCount() const { return m_iGroups; }
    LFnScene& Handle() { return m_Handle; }

  private:
    LFnScene m_Handle;
    SCENEid _m_idScene = 0;
    GUtString m_sName;
    int m_iGroups = 1;
};

class G3DViewport
{
  public:
    virtual ~G3DViewport() = default;
    BOOL Set(VIEWPORTid uViewport, const GUtString& sName, int iX, int iY, int iW, int iH);
    void Reset();
    void SetPosition(int iX, int iY)
    {
        m_iX = iX;
        m_iY = iY;
    }
    VIEWPORTid GetViewportID() const { return _m_idViewport; }
    const GUtString& GetName() const { return m_sName; }
    int X() const { return m_iX; }
    int Y() const { return m_iY; }
    int Width() const { return m_iW; }
    int Height() const { return m_iH; }
    LFnViewport& Handle() { return m_Handle; }

  private:
    LFnViewport m_Handle;
    VIEWPORTid _m_idViewport = 0;
    GUtString m_sName;
    int m_iX = 0;
    int m_iY = 0;
    int m_iW = 640;
    int m_iH = 480;
};

class G3DGameWorld
{
  public:
    enum
    {
        SLOTS = 16
    };
    virtual ~G3DGameWorld() = default;
    // Also registers the world's default scene and viewport in slots 0.
    BOOL Set(uint32_t uWorld, const GUtString& sName, void* pWindow, int iX, int iY, int iW, int iH,
             int iDepth, BOOL bSwitch1, BOOL bSwitch2, int iGroups);
    // Frees the world and slots 0; other slots stay as their registrants left them.
    void Reset();
    uint32_t GetGameWorldID() const { return _m_idGameworld; }
    // Null outside 0..15.
    G3DScene* GetScene(int iIdx);
    G3DViewport* GetViewport(int iIdx);
    // The first free slot, -1 when all 16 are taken.
    int FindFreeScene() const;
    int FindFreeViewport() const;
    LFnGameWorld& Handle() { return m_Handle; }

  private:
    LFnGameWorld m_Handle;
    uint32_t _m_idGameworld = 0;
    GUtString m_sName;
    void* m_pWindow = nullptr;
    int m_iX = 0;
    int m_iY = 0;
    int m_iW = 640;
    int m_iH = 480;
    int m_iDepth = 16;
    int m_iGroups = 1;
    BOOL m_bSwitch1 = FALSE;
    BOOL m_bSwitch2 = TRUE;
    G3DScene m_aScenes[SLOTS];
    G3DViewport m_aViewports[SLOTS];
};

class G3DUniverse
{
  public:
    enum
    {
        UNIVERSES = 8
    };
    G3DUniverse() {}
    virtual ~G3DUniverse() {}
    G3DUniverse(const G3DUniverse&) = delete;
    G3DUniverse& operator=(const G3DUniverse&) = delete;

    // Null outside 0..7.
    static G3DGameWorld* GetUniverse(int iIdx);
    // The first universe slot of this game world, -1 when none.
    static int FindUniverse(uint32_t uWorld);
};
