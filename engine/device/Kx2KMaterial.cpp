/*
 * Creates and deletes materials kept by id in a shared table, storing the colours both packed and
 * as floats; a valid device id is needed, but the material does not record it.
 */
#include "engine/device/Kx2KMaterial.h"

#include "engine/device/Kx2KRenderState.h"

#include "engine/device/Kx2KGraphicDDK.h"

#include <cstring>

namespace
{
uint32_t Pack(const float* p)
{
    // Truncates, so 0.5 becomes 127 and {1, 0.5, 0} packs to 0xFFFF7F00. Values above 1 wrap
    // instead of clamping: 1.01 gives 257, masked to 1.
    auto c = [](float v) { return static_cast<uint32_t>(static_cast<int>(v * 255.0f)) & 0xFF; };
    return 0xFF000000u | c(p[0]) << 16 | c(p[1]) << 8 | c(p[2]);
}

Pf::ColorValue Colour(const float* p)
{
    return Pf::ColorValue{p[0], p[1], p[2], 1.0f};
}
} // namespace

uint32_t Kx2KCreateMaterial(uint32_t uDevice, const float* pAmbient, const float* pDiffuse,
                            const float* pSpecular, const float* pEmissive, float fPower)
{
    if (!Kx2KFindGraphicDevice(uDevice) || !pAmbient || !pDiffuse || !pSpecular || !pEmissive)
        return 0;
    auto* p = new Kx2KMaterial;
    p->uAmbient = Pack(pAmbient);
    p->uDiffuse = Pack(pDiffuse);
    p->uSpecular = Pack(pSpecular);
    p->uEmissive = Pack(pEmissive);
    p->iPower = static_cast<int32_t>(fPower);
    p->material.ambient = Colour(pAmbient);
    p->material.diffuse = Colour(pDiffuse);
    p->material.specular = Colour(pSpecular);
    p->material.emissive = Colour(pEmissive);
    p->material.fPower = fPower;
    return Kx2KMaterials().Create(p);
}

void Kx2KDeleteMaterial(uint32_t uDevice, uint32_t uMaterial)
{
    if (!Kx2KFindGraphicDevice(uDevice))
        return;
    Kx2KMaterial* p = Kx2KMaterials().Find(uMaterial);
    if (!p)
        return;
    delete p;
    Kx2KMaterials().Delete(uMaterial);
}

void Kx2KSetMipmapLODBias(uint32_t uDevice, float fBias)
{
    uint32_t uValue = 0;
    std::memcpy(&uValue, &fBias, sizeof uValue);
    // The unsigned argument selects the other overload, so this is no recursion; -1.0f arrives as
    // 0xBF800000.
    Kx2KSetMipmapLODBias(uDevice, uValue);
}
