#include "engine/device/Kx2KMaterial.h"

#include "engine/device/Kx2KGraphicDDK.h"

#include <cstring>

namespace
{
uint32_t Pack(const float* p)
{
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

namespace
{
// The card's texture filter types for the sampler states.
constexpr uint32_t kTexFilterNone = 0;
constexpr uint32_t kTexFilterPoint = 1;
constexpr uint32_t kTexFilterLinear = 2;

uint32_t AmbientByte(float f)
{
    return static_cast<uint32_t>(static_cast<int>(f * 255.0f)) & 0xFFu;
}

int SamplerStages(const Kx2KGraphicDDK* pDDK)
{
    int n = static_cast<int>(pDDK->caps.uMaxSimultaneousTextures);
    return n < 0 ? 0 : (n > 8 ? 8 : n);
}
} // namespace

void Kx2KSetAmbient(uint32_t uDevice, float fRed, float fGreen, float fBlue)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pDevice)
        return;
    pDDK->uAmbient = AmbientByte(fRed) << 16 | AmbientByte(fGreen) << 8 | AmbientByte(fBlue);
    pDDK->pDevice->SetRenderState(Pf::kRsAmbient, pDDK->uAmbient);
}

void Kx2KSetMipmapFilter(uint32_t uDevice, int iFilter)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pDevice)
        return;
    uint32_t uValue = iFilter == 1 ? kTexFilterNone : (iFilter == 3 ? kTexFilterLinear : kTexFilterPoint);
    for (int i = 0; i < SamplerStages(pDDK); ++i)
        if (pDDK->stateCache.auMipFilter[i] != uValue)
        {
            pDDK->stateCache.auMipFilter[i] = uValue;
            pDDK->pDevice->SetSamplerState(static_cast<uint32_t>(i), Pf::kSampMipFilter, uValue);
        }
}

void Kx2KSetMipmapLODBias(uint32_t uDevice, float fBias)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pDevice)
        return;
    uint32_t uValue = 0;
    std::memcpy(&uValue, &fBias, sizeof uValue);
    for (int i = 0; i < SamplerStages(pDDK); ++i)
        if (pDDK->stateCache.auMipLodBias[i] != uValue)
        {
            pDDK->stateCache.auMipLodBias[i] = uValue;
            pDDK->pDevice->SetSamplerState(static_cast<uint32_t>(i), Pf::kSampMipMapLodBias, uValue);
        }
}
