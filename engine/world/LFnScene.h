#pragma once
// The handles of a 3D scene (type 0x03), a 2D scene (0x04) and a viewport (0x02). Each call looks its
// object up first; a stale id does nothing and gives 0.
#include "engine/objects/LFnFunction.h"

class LFnScene : public LFnFunction
{
  public:
    // The id of the game world that owns the scene.
    uint32_t GetHost();
    void SetCurrentRenderGroup(int iGroup);
    // A parent of another scene (or none) gives a node without parent.
    NODEid CreateNode(NODEid uParent);
    NODEid CreateCamera(NODEid uParent);
    NODEid CreateLight(NODEid uParent);
    NODEid CreateEmitter2(NODEid uParent);
    NODEid CreateForceField(NODEid uParent);
    NODEid CreateForceField2(NODEid uParent);
    // An emitter with its particle node.
    NODEid CreateEmitter(NODEid uParent);
    // A terrain node (no parent); with a depth of 0 or more its adjacency is built.
    NODEid CreateTerrain(const char* pFile, int iDepth);
    // Any node of this scene; nodes of other scenes are left alone.
    void DeleteNode(NODEid uNode);
    // A node of the named kind of this scene.
    void DeleteCamera(NODEid uNode);
    void DeleteLight(NODEid uNode);
    void DeleteEmitter2(NODEid uNode);
    void DeleteForceField(NODEid uNode);
    void DeleteForceField2(NODEid uNode);
    // 3D sound nodes, their factors (kept by the scene for later nodes) and the commit of the sound
    // device's deferred 3D settings.
    NODEid CreateAudio(NODEid uParent);
    void DeleteAudio(NODEid uNode);
    void Set3DAudioDistanceFactor(float f);
    void Set3DAudioDopplerFactor(float f);
    void Set3DAudioRolloffFactor(float f);
    void Perform3DAudio();
    void DeleteTerrain(NODEid uNode);
    // The emitter and its particle node.
    void DeleteEmitter(NODEid uNode);

    // Characters of this scene: loaded by file name (all parts with LoadCharacterAll) or in the
    // background, the completion called with the user data; the loads still pending. A character of
    // another scene is not deleted.
    CHARACTERid LoadCharacter(const char* pFile);
    CHARACTERid LoadCharacterAll(const char* pFile);
    CHARACTERid BatchLoadCharacter(const char* pFile, void* pUser, void (*pDone)(void*));
    int CheckBatchLoadStatus();
    void DeleteCharacter(CHARACTERid uCharacter);

    // --- picking; candidates are the ids given (null: the scene's visible nodes). Outputs may be null.
    int RayCast(VIEWPORTid uViewport, NODEid uCamera, float fDepth, int x, int y, float* pOut);
    int HitTestNode(VIEWPORTid uViewport, NODEid uCamera, const NODEid* pNodes, int iCount, int x, int y,
                    NODEid* pHit);
    int HitTestNodePrimitive(VIEWPORTid uViewport, NODEid uCamera, const NODEid* pNodes, int iCount, int x,
                             int y, NODEid* pHit, float* pPoint);
    int HitTestNodeVertex(VIEWPORTid uViewport, NODEid uCamera, const NODEid* pNodes, int iCount, int x, int y,
                          int iTolerance, NODEid* pHit, float* pVertex);
    int RayIntersectNode(const NODEid* pNodes, int iCount, const float* pOrigin, const float* pDirection,
                         NODEid* pHit);
    int RayIntersectNodePrimitive(const NODEid* pNodes, int iCount, const float* pOrigin,
                                  const float* pDirection, NODEid* pHit, float* pPoint);
};

class LFnScene2D : public LFnFunction
{
  public:
    SPRITEid CreateSprite(SPRITEid uParent);
    void DeleteSprite(SPRITEid uSprite);
    int HitTestSprite(SPRITEid* pCandidates, int iCount, int iX, int iY, SPRITEid* pHit, int bPixelTest,
                      int bBothLists);
    // Case is ignored.
    SPRITEid FindSprite(const char* pName);
    int DefaultFontSet(const char* pFont);
    // Null font: the scene's default font.
    int GetMessagePixelLength(const char* pText, int iHeight, int iUnused, const char* pFont = nullptr);
    void GetFontSpace(int* pX, int* pY);
    void SetFontSpace(int iX, int iY);
    void RenderOrderDirty(bool bDirty);
};

class LFnViewport : public LFnFunction
{
  public:
    void SetSize(int iWidth, int iHeight);
    void SetPosition(int iX, int iY);
    void GetPositionSize(int* pX, int* pY, int* pWidth, int* pHeight);
    // The id of the game world that owns the viewport.
    uint32_t GetHost();
    // The camera's scene.
    void Render(NODEid uCamera, int bClearTarget, int bClearDepth);
    // A 2D scene.
    void Render(SCENE2Did uScene2D, int bClear);
    void SetBackground(float fRed, float fGreen, float fBlue);
    // Slots 0 to 3; others are ignored (0 from the getter).
    void SetBackdrop(int iSlot, IMAGEid uImage, int iX, int iY, int iMode);
    IMAGEid GetBackdrop(int iSlot);
    void SetBackdropPosition(int iSlot, int iX, int iY);
    void GetBackdropPosition(int iSlot, int* pX, int* pY);
    // The first id names a render-target sprite; any other id draws nothing.
    void RenderToSurface(SPRITEid uTarget, NODEid uCamera, int bClearTarget, int bClearDepth);
    int RenderShadow(NODEid uCamera, MATERIALid iMaterial, const NODEid* pNodes, int iCount, int bClear);
    // A world point through the camera to the screen (LOGICAL_SCREEN or PHYSICAL_SCREEN).
    int GetScreenPosition(NODEid uCamera, const float* pPoint, float* pOut, uint32_t uType, int bWantDepth);
    // The fog setters only store; the viewport applies them when it draws.
    void SetFog(int bOn);
    void SetFogMode(uint32_t uMode);
    void SetFogColor(float fRed, float fGreen, float fBlue);
    void SetFogDensity(float fDensity);
    void SetFogRange(float fStart, float fEnd);
};
