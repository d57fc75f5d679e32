#pragma once
// A vertex or pixel shader of a game world: the device layer's shader made from a shader file, shared by
// the nodes that wear it and counted. Registered in the vertex (0x12) or pixel (0x13) shader table. The
// nodes hold it as their shader binding, which the scene pass reads (device shader id, callback).
#include "engine/objects/iL3DNode.h"

#include <cstdint>

class iLSyGameWorld;

class iLSyShader : public iL3DShaderBinding
{
  public:
    iLSyShader() { m_iRefCount = 0; }

    int m_iIndex = -1; // slot in its table, -1 before registration
    iLSyGameWorld* m_pOwner = nullptr;
    int m_bPixel = 0;

    uint32_t GetID() const;
};
