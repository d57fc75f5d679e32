#pragma once
// Device materials: the colours a node's surfaces are lit with.
#include "Platform/PfRenderDevice.h"

#include <cstdint>

struct Kx2KMaterial
{
    uint32_t uAmbient = 0, uDiffuse = 0, uSpecular = 0, uEmissive = 0; // 0xFF000000 | r << 16 | g << 8 | b
    int32_t iPower = 0;
    float fLastOpacity = 1.0f;
    int32_t iLastAlpha = 255;
    Pf::RenderMaterial material;
};

// Colours are r, g, b triples in 0..1. 0 for an invalid device.
uint32_t Kx2KCreateMaterial(uint32_t uDevice, const float* pAmbient, const float* pDiffuse,
                            const float* pSpecular, const float* pEmissive, float fPower);
void Kx2KDeleteMaterial(uint32_t uDevice, uint32_t uMaterial);

// The ambient colour and the mipmap filter go through the state cache (Kx2KRenderState.h); the bias as
// the world gives it, a float, goes there as its bits.
void Kx2KSetMipmapLODBias(uint32_t uDevice, float fBias);
