#pragma once
// Render state through the device's state cache (a state is sent only when its cached value differs),
// node render options, device materials bound with their texture layers and the alpha rules of node
// opacity, texture blend kinds, the lights of a render pass, ambient colour, viewport fog and the mipmap
// settings.
#include "Platform/PfRenderDevice.h"

#include <cstdint>

struct Kx2KGraphicDDK;
struct Kx2KViewport;
class iL3DNode;

// What the render path takes from a light node of the world.
struct Kx2KLightSource
{
    int iType = 1; // 1 point, 2 directional, 3 spot
    float afColor[3] = {1, 1, 1};
    float fIntensity = 1.0f;
    float fRange = 0.0f;
    float fInner = 0.0f, fOuter = 0.0f; // degrees
    float fFalloff = 0.0f;
    int bOn = 1;
    float afGlobal[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float afWorldView[16] = {}; // written by Kx2KSetLight
};

// The fog settings of a viewport of the world; iMode 1 linear, 2 exponential, 3 exponential squared.
struct Kx2KViewportFog
{
    int bOn = 0;
    float afColor[3] = {0, 0, 0};
    float fStart = 0.0f, fEnd = 0.0f, fDensity = 0.0f;
    int iMode = 1;
    uint32_t uBackground = 0; // the viewport's clear colour without fog
};

// Cached setters (they ignore the card's results).
void Kx2KSetCachedStageState(Kx2KGraphicDDK* pDDK, int iStage, uint32_t uState, uint32_t uValue);
void Kx2KSetCachedSamplerState(Kx2KGraphicDDK* pDDK, int iStage, uint32_t uState, uint32_t uValue);

void Kx2KSetDefaultRenderStates(Kx2KGraphicDDK* pDDK);
void Kx2KApplyNodeRenderOptions(Kx2KGraphicDDK* pDDK, Pf::RenderDevice* pDevice, const iL3DNode* pNode);
// Writes the colours (r, g, b triples) and power into a device material; the packed colours stay. 1.
int Kx2KSetMaterialData(uint32_t uMaterial, const float* pAmbient, const float* pDiffuse, const float* pSpecular,
                        const float* pEmissive, float fPower);
// iMaterial is a material index of the world (-1 the default material, which needs no node).
void Kx2KBindMaterial(Kx2KGraphicDDK* pDDK, int iMaterial, int bTextures, const iL3DNode* pNode);
void Kx2KSetTextureBlend(Kx2KGraphicDDK* pDDK, Pf::RenderDevice* pDevice, int iStage, int iKind);
void Kx2KSetLight(Kx2KGraphicDDK* pDDK, Kx2KViewport* pViewport, int iSlot, Kx2KLightSource* pLight,
                  const float* pView);
void Kx2KSetAmbient(uint32_t uDevice, float fRed, float fGreen, float fBlue);
void Kx2KApplyViewportFog(const Kx2KViewportFog& fog, Kx2KViewport* pViewport, Kx2KGraphicDDK* pDDK,
                          Pf::RenderDevice* pDevice);
void Kx2KSetMipmapFilter(uint32_t uDevice, int iKind);
void Kx2KSetMipmapLODBias(uint32_t uDevice, uint32_t uBias);
void Kx2KResetShaderCaches(uint32_t uDevice);

// The device restore sets this so the next fog pass sends every fog state again.
void Kx2KSetFogResetFlag();
int Kx2KGetFogResetFlag();
// The last (stage, kind) given to Kx2KSetTextureBlend.
void Kx2KGetLastTextureBlend(int* pStage, int* pKind);
// Back to the state at start (called with the device layer's process state).
void Kx2KResetRenderStateProcessState();
