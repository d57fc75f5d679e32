#pragma once
// The engine side of a camera node: the engine camera under the engine node of the camera's object, the
// board's node and material, and the view node whose z axis is the viewing axis.
#include "KLib/Utility/GUtTypes.h"
#include "engine/world/LFnCamera.h"

class MSnNodeEx;

class GxIMSnCamera
{
  public:
    GxIMSnCamera() = default;
    virtual ~GxIMSnCamera();
    GxIMSnCamera(const GxIMSnCamera&) = delete;
    GxIMSnCamera& operator=(const GxIMSnCamera&) = delete;

    NODEid CameraNode() const { return m_idCamera; }
    NODEid CameraBoardNode() const { return m_idBoard; }
    int CameraMaterial() const { return m_iBoardMaterial; }
    float CameraBoardOpacity() const { return m_fBoardOpacity; }
    MSnNodeEx* ViewNode() const { return m_pViewNode; }

  protected:
    void GxICameraBoardOpacity(float fOpacity);
    // A screen quad over the viewport rectangle, with a material when a texture is named; the old board
    // goes first. FALSE without a game world, scene or viewport.
    BOOL GxIBuildBoard(const char* pTexture, int iFrames, const float* pfValues, BYTE bFlag, const BYTE* pKey,
                       int iViewportIdx);
    void GxIReleaseCamera();

    NODEid m_idCamera = 0;
    NODEid m_idBoard = 0;
    int m_iBoardMaterial = -1;
    float m_fBoardOpacity = 1.0f;
    MSnNodeEx* m_pViewNode = nullptr;
    int m_iGxGameWorldIdx = 0;
    int m_iGxSceneIdx = 0;
};
