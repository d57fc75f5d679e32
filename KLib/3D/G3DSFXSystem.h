#pragma once
// The process-wide link between the scene and the effect runtime: which game world and scene effects
// live in, the camera and the elapsed time every frame, and whether effect nodes may step at all.
// Main thread only.
#include "KLib/Utility/GUtTypes.h"
#include "engine/objects/LFnFunction.h"

#include <cstdint>

class G3DSFXSystem
{
  public:
    G3DSFXSystem() = delete;

    // The game world of the universe slot and the engine scene of the scene slot become the effects'.
    static void Initialize(int iUniverseIdx, int iSceneIdx);
    static void Terminate();
    static BOOL IsActive();
    // Runs whether active or not; only the effect nodes' own step looks at the flag. A camera node that
    // does not exist leaves the runtime's camera as it was.
    static void UpdateFrame(NODEid idCameraNode);

  private:
    static BOOL _m_bActive;
    static uint32_t _m_uLastTime; // ms of the Platform clock
};
