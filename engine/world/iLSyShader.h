#pragma once
// A vertex or pixel shader of a game world: the device layer's shader made from a shader file, shared by
// the nodes that wear it and counted. Registered in the vertex (0x12) or pixel (0x13) shader table.
#include <cstdint>

class iLSyGameWorld;

class iLSyShader
{
  public:
    int m_iIndex = -1;  // slot in its table, -1 before registration
    int m_iRefCount = 0;
    iLSyGameWorld* m_pOwner = nullptr;
    uint32_t m_uDeviceShader = 0;
    int m_bPixel = 0;

    uint32_t GetID() const;
};
