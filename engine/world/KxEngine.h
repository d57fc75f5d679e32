#pragma once
// The engine's free functions: game worlds, counters, materials by index, shader constants, the device
// census and adapter text, and the device queries. The file search is in KxFileSearch.h.
#include "Platform/PfRenderDevice.h"

#include <cstddef>
#include <cstdint>

// Makes a world on the window and registers it; 0 when its device cannot be made or seven worlds
// exist already (nothing stays allocated then). The eighth argument is not used.
uint32_t KxCreateGameWorld(void* pWindow, int iX, int iY, int iWidth, int iHeight, int iColorDepth,
                           int bFullScreen, int iUnused, int iRenderGroups);
// Unregisters, shuts down and deletes the world; nothing for a stale id.
void KxEndGameWorld(uint32_t uWorld);
// The engine-wide buffer-flip switch read by the full-screen present (1 at start).
void KxEnableBufferFlip(int bOn);
// The live node count (nothing for a null output).
void KxGetNodeNumber(int* pCount);
// The live sprite and character counts (nothing for a null output).
void KxGetSpriteNumber(int* pCount);
void KxGetCharacterNumber(int* pCount);
// Selector 0: the live node count; 1-10 the registered nodes of one kind; anything else 0.
int KxGetNumberOfNodes(int iSelector);
// Drops one reference through the material's own world; nothing for an index that names none.
void KxDeleteMaterial(int iMaterial);
// One constant register on the world's device; nothing for a stale world id.
void KxSetVertexShaderConstant(uint32_t uWorld, int iRegister, float f0, float f1, float f2, float f3);
void KxSetPixelShaderConstant(uint32_t uWorld, int iRegister, float f0, float f1, float f2, float f3);
// Live device-layer objects of a kind 0-6; other kinds 0.
int KxCheckDDKMemory(int iKind);
// The adapter's driver name (0), description (1) or driver version (2); anything else an empty text.
void KxGetAdapterDesc(char* pOut, size_t uOutSize, int iWhich);
// The render device of the world's graphics device, null for a stale world or device.
Pf::RenderDevice* KxGetGraphicDevice(uint32_t uWorld);
// The device's free texture memory in bytes, 0 for a stale world or device.
uint32_t KxGetFreeVideoMemory(uint32_t uWorld);
