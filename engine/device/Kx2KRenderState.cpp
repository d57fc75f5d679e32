/*
 * Turns engine settings (node options, materials, lights, fog, mipmapping) into render-device
 * state calls. Much of it goes through the state cache in Kx2KGraphicDDK, which mirrors what the
 * device was last told, so a value that has not changed costs no call. Kx2KSetDefaultRenderStates
 * brings cache and device into agreement; Kx2KApplyNodeRenderOptions and Kx2KBindMaterial then
 * adjust the same words, so the later call wins where both write one. A small process-wide record,
 * shared by all devices, holds the last texture blend and a request to resend fog. A state sent
 * past the cache must have its word updated too, or later comparisons go wrong.
 */
#include "engine/device/Kx2KRenderState.h"

#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KMaterial.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/device/Kx2KViewport.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMaterialQuery.h"
#include "engine/objects/iL3DNode.h"

#include <algorithm>
#include <cmath>

namespace
{
// State kept outside the per-device cache. The starting stage 0 and kind 1 match the colour
// operations Kx2KSetDefaultRenderStates puts on stage 0, texture times diffuse, so asking for that
// blend first needs no device call.
struct RenderStateProcess
{
    int bFogReset = 0;
    int iLastStage = 0;
    int iLastKind = 1;
};

RenderStateProcess& Process()
{
    static RenderStateProcess s_State;
    return s_State;
}

// Node option slots in word order.
enum
{
    kOptDepthTest = 0,
    kOptDepthWrite = 1,
    kOptFilter = 2,
    kOptFog = 3,
    kOptSpecular = 5,
    kOptAddress = 6,
    kOptLighting = 7,
    kOptSrcBlend = 8,
    kOptDestBlend = 9,
    kOptAlphaTest = 10,
};

// Bounds the device's reported stage count by the size of the cache arrays, so loops over it can
// index aStage and aSampler without a further check.
int StageCount()
{
    return std::clamp(Kx2KGetMaxTextureStages(), 0, Pf::kMaxTextureStages);
}

// Sends a render state only when it differs from the cached word. The word must be the one that
// mirrors uState. T makes the word and the value share a type, which is why callers cast option
// values for the unsigned words.
template <class T> void Cached(Kx2KGraphicDDK* pDDK, uint32_t uState, T& word, T value)
{
    if (word == value)
        return;
    word = value;
    pDDK->pDevice->SetRenderState(uState, static_cast<uint32_t>(value));
}

// Packs three floats as 0x00RRGGBB, leaving the alpha byte zero for the caller to fill. Components
// are meant to be 0..1 and are truncated: 0.5 becomes 127, 1.0 becomes 255. The mask keeps a
// component from spilling into its neighbour.
uint32_t PackColour(const float* p)
{
    auto c = [](float v) { return static_cast<uint32_t>(static_cast<int>(v * 255.0f)) & 0xFF; };
    return c(p[0]) << 16 | c(p[1]) << 8 | c(p[2]);
}

// The tolerance keeps rounding noise in fog values from causing device calls.
bool Changed(float a, float b)
{
    return std::fabs(a - b) > 0.00001f;
}
} // namespace

// Ignores a null device and any stage or state index outside the cache arrays, so callers may pass
// stage i + 1 without knowing how many stages the device has.
void Kx2KSetCachedStageState(Kx2KGraphicDDK* pDDK, int iStage, uint32_t uState, uint32_t uValue)
{
    if (!pDDK || !pDDK->pDevice || iStage < 0 || iStage >= Pf::kMaxTextureStages || uState >= Pf::kStageStateLimit)
        return;
    uint32_t& word = pDDK->stateCache.aStage[iStage][uState];
    if (word == uValue)
        return;
    word = uValue;
    pDDK->pDevice->SetTextureStageState(static_cast<uint32_t>(iStage), uState, uValue);
}

void Kx2KSetCachedSamplerState(Kx2KGraphicDDK* pDDK, int iStage, uint32_t uState, uint32_t uValue)
{
    if (!pDDK || !pDDK->pDevice || iStage < 0 || iStage >= Pf::kMaxTextureStages || uState >= Pf::kStageStateLimit)
        return;
    uint32_t& word = pDDK->stateCache.aSampler[iStage][uState];
    if (word == uValue)
        return;
    word = uValue;
    pDDK->pDevice->SetSamplerState(static_cast<uint32_t>(iStage), uState, uValue);
}

// Puts the device into a known state. Depth, blend factors, fog, specular and alpha test are taken
// from the cache as it stands, while the stage and sampler caches are wiped first so that the
// nonzero values set below really reach the device.
void Kx2KSetDefaultRenderStates(Kx2KGraphicDDK* pDDK)
{
    if (!pDDK || !pDDK->pDevice)
        return;
    Pf::RenderDevice* d = pDDK->pDevice;
    Kx2KStateCache& c = pDDK->stateCache;
    // After the wipe a cached 0 means "not sent yet", but a request for the value 0 also compares
    // equal and sends nothing.
    std::fill(&c.aStage[0][0], &c.aStage[0][0] + sizeof(c.aStage) / sizeof(uint32_t), 0u);
    std::fill(&c.aSampler[0][0], &c.aSampler[0][0] + sizeof(c.aSampler) / sizeof(uint32_t), 0u);
    // These go straight to the device: Cached would compare each word with itself and send
    // nothing.
    d->SetRenderState(Pf::kRsZEnable, static_cast<uint32_t>(c.iDepthTest));
    d->SetRenderState(Pf::kRsFillMode, Pf::kFillSolid);
    d->SetRenderState(Pf::kRsShadeMode, Pf::kShadeGouraud);
    d->SetRenderState(Pf::kRsZWriteEnable, static_cast<uint32_t>(c.iDepthWrite));
    d->SetRenderState(Pf::kRsSrcBlend, c.uSrcBlend);
    d->SetRenderState(Pf::kRsDestBlend, c.uDestBlend);
    d->SetRenderState(Pf::kRsBlendOp, Pf::kBlendOpAdd);
    d->SetRenderState(Pf::kRsCullMode, Pf::kCullCcw);
    d->SetRenderState(Pf::kRsZFunc, Pf::kCmpLessEqual);
    d->SetRenderState(Pf::kRsDitherEnable, 1);
    // Blending is forced off rather than taken from the cache, so the word is corrected right
    // after. The alpha reference below is handled the same way.
    d->SetRenderState(Pf::kRsAlphaBlendEnable, 0);
    c.iAlphaBlend = 0;
    d->SetRenderState(Pf::kRsFogEnable, static_cast<uint32_t>(c.iFog));
    d->SetRenderState(Pf::kRsSpecularEnable, static_cast<uint32_t>(c.iSpecular));
    d->SetRenderState(Pf::kRsFogColor, 0xFF000000u);
    d->SetRenderState(Pf::kRsClipping, 1);
    d->SetRenderState(Pf::kRsColorVertex, 1);
    d->SetRenderState(Pf::kRsLighting, 0);
    d->SetRenderState(Pf::kRsAlphaTestEnable, static_cast<uint32_t>(c.iAlphaTest));
    d->SetRenderState(Pf::kRsAlphaRef, 191);
    d->SetRenderState(Pf::kRsAlphaFunc, Pf::kCmpGreater);
    c.uAlphaRef = 191;
    const uint32_t uAddress = c.iAddressMode == 1 ? Pf::kAddressWrap : Pf::kAddressClamp;
    for (int s = 0; s < StageCount(); ++s)
    {
        Kx2KSetCachedSamplerState(pDDK, s, Pf::kSampMinFilter, Pf::kTexFilterLinear);
        Kx2KSetCachedSamplerState(pDDK, s, Pf::kSampMagFilter, Pf::kTexFilterLinear);
        Kx2KSetCachedSamplerState(pDDK, s, Pf::kSampAddressU, uAddress);
        Kx2KSetCachedSamplerState(pDDK, s, Pf::kSampAddressV, uAddress);
        Kx2KSetCachedStageState(pDDK, s, Pf::kTssColorArg1, Pf::kTaTexture);
        Kx2KSetCachedStageState(pDDK, s, Pf::kTssColorArg2, Pf::kTaDiffuse);
        Kx2KSetCachedStageState(pDDK, s, Pf::kTssColorOp, Pf::kTopModulate);
        Kx2KSetCachedStageState(pDDK, s, Pf::kTssAlphaArg1, Pf::kTaTexture);
        Kx2KSetCachedStageState(pDDK, s, Pf::kTssAlphaArg2, Pf::kTaCurrent);
        Kx2KSetCachedStageState(pDDK, s, Pf::kTssAlphaOp, Pf::kTopSelectArg2);
        Kx2KSetCachedSamplerState(pDDK, s, Pf::kSampMipFilter, Pf::kTexFilterLinear);
    }
    // Undoes the loop's modulate on stage 1. A disabled colour operation ends the texture cascade,
    // so by default only stage 0 contributes.
    Kx2KSetCachedStageState(pDDK, 1, Pf::kTssColorOp, Pf::kTopDisable);
}

// Brings the device to one node's options, sending what differs from the previous node. The device
// must be the one the cache belongs to, otherwise the comparisons would describe another device.
void Kx2KApplyNodeRenderOptions(Kx2KGraphicDDK* pDDK, Pf::RenderDevice* pDevice, const iL3DNode* pNode)
{
    if (!pDDK || !pDDK->pDevice || !pNode || pDevice != pDDK->pDevice)
        return;
    const int32_t* o = pNode->m_aiRenderOption;
    Kx2KStateCache& c = pDDK->stateCache;
    // The node can opt out of fog only while the viewport has it on. This bypasses the cache on
    // purpose: c.iFog stays the viewport's setting, so the next node can switch fog on again.
    if (c.iFog)
        pDevice->SetRenderState(Pf::kRsFogEnable, o[kOptFog] != 0 ? 1u : 0u);
    Cached(pDDK, Pf::kRsAlphaBlendEnable, c.iAlphaBlend, pNode->m_iAlphaBlend != 0 ? 1 : 0);
    Cached(pDDK, Pf::kRsSrcBlend, c.uSrcBlend, static_cast<uint32_t>(o[kOptSrcBlend]));
    Cached(pDDK, Pf::kRsDestBlend, c.uDestBlend, static_cast<uint32_t>(o[kOptDestBlend]));
    if (o[kOptFilter] != c.iTextureFilter)
    {
        c.iTextureFilter = o[kOptFilter];
        const uint32_t uFilter = o[kOptFilter] ? Pf::kTexFilterLinear : Pf::kTexFilterPoint;
        for (int s = 0; s < StageCount(); ++s)
        {
            Kx2KSetCachedSamplerState(pDDK, s, Pf::kSampMinFilter, uFilter);
            Kx2KSetCachedSamplerState(pDDK, s, Pf::kSampMagFilter, uFilter);
        }
    }
    Cached(pDDK, Pf::kRsSpecularEnable, c.iSpecular, o[kOptSpecular]);
    Cached(pDDK, Pf::kRsZEnable, c.iDepthTest, o[kOptDepthTest]);
    // Also restores depth writing for a node that wants it after Kx2KBindMaterial turned it off
    // for a texture with alpha.
    Cached(pDDK, Pf::kRsZWriteEnable, c.iDepthWrite, o[kOptDepthWrite]);
    if (o[kOptAddress] != c.iAddressMode)
    {
        c.iAddressMode = o[kOptAddress];
        const uint32_t uAddress = o[kOptAddress] == 2 ? Pf::kAddressClamp : Pf::kAddressWrap;
        Kx2KSetCachedSamplerState(pDDK, 0, Pf::kSampAddressU, uAddress);
        Kx2KSetCachedSamplerState(pDDK, 0, Pf::kSampAddressV, uAddress);
    }
}

// Changes the stored material only; the device sees it at the next Kx2KBindMaterial. A null colour
// keeps the old one, but the power is overwritten on each call. The result is 1 even when the
// material is not found.
int Kx2KSetMaterialData(uint32_t uMaterial, const float* pAmbient, const float* pDiffuse, const float* pSpecular,
                        const float* pEmissive, float fPower)
{
    Kx2KMaterial* p = Kx2KMaterials().Find(uMaterial);
    if (!p)
        return 1;
    // Alpha is left alone because Kx2KBindMaterial derives it from the node's opacity.
    auto set = [](Pf::ColorValue& c, const float* v) {
        if (v)
        {
            c.r = v[0];
            c.g = v[1];
            c.b = v[2];
        }
    };
    set(p->material.ambient, pAmbient);
    set(p->material.diffuse, pDiffuse);
    set(p->material.specular, pSpecular);
    set(p->material.emissive, pEmissive);
    p->material.fPower = fPower;
    return 1;
}

// Binds a material with its texture layers, one stage per layer, then settles blending, alpha test
// and depth writing from the textures' alpha and the node's opacity. It overrides some of what
// Kx2KApplyNodeRenderOptions set, so it has its effect when called after it.
void Kx2KBindMaterial(Kx2KGraphicDDK* pDDK, int iMaterial, int bTextures, const iL3DNode* pNode)
{
    if (!pDDK || !pDDK->pDevice)
        return;
    Pf::RenderDevice* d = pDDK->pDevice;
    Kx2KStateCache& c = pDDK->stateCache;
    Kx2KMaterial* pMaterial =
        iMaterial == -1 ? nullptr : Kx2KMaterials().Find(static_cast<uint32_t>(KxGetMaterialDeviceID(iMaterial)));
    // Without a material or a node there is no opacity or layer list to work from, so the default
    // material is used untextured.
    if (!pMaterial || !pNode)
    {
        if (Kx2KMaterial* pDefault = Kx2KMaterials().Find(pDDK->uDefaultMaterial))
            d->SetMaterial(pDefault->material);
        d->SetTexture(0, nullptr);
        return;
    }
    // Opacity as 0..255, truncated and capped above: 0.5 gives 127, and anything from 1.0 up gives
    // 255, which the code below treats as opaque.
    const int a = std::min(static_cast<int>(pNode->m_fOpacity * 255.0f), 255);
    const int n = std::min(KxGetMaterialLayerCount(iMaterial), Pf::kMaxTextureStages);
    // k is the colour-key flag and h the alpha flag. Each textured layer overwrites them, so after
    // the loop they describe the last layer that had a texture.
    int k = 0, h = 0;
    if (bTextures && n > 0)
    {
        for (int i = 0; i < n; ++i)
        {
            Kx2KTexture* pTexture = Kx2KFindTexture(static_cast<uint32_t>(KxGetMaterialLayerTexture(iMaterial, i)));
            Kx2KTextureData* pData = pTexture ? pTexture->pData : nullptr;
            if (!pData)
            {
                d->SetTexture(static_cast<uint32_t>(i), nullptr);
                continue;
            }
            // Recovers the device texture on demand. pVideo is read again afterwards, so a texture
            // restored by the call is used for this very drawing.
            if (!pData->pVideo)
                Kx2KRecoverTexture(pDDK, pData);
            d->SetTexture(static_cast<uint32_t>(i), pData->pVideo);
            // Closes the cascade behind this layer, so nothing bound there by an earlier material
            // shows through. If another textured layer follows, its own pass binds a texture and
            // sets the stage up again.
            if (i + 1 < Pf::kMaxTextureStages)
                d->SetTexture(static_cast<uint32_t>(i + 1), nullptr);
            const int iBlend = KxGetMaterialLayerBlend(iMaterial, i);
            Kx2KSetTextureBlend(pDDK, d, i, iBlend);
            if (i + 1 < Pf::kMaxTextureStages)
                Kx2KSetCachedStageState(pDDK, i + 1, Pf::kTssColorOp, Pf::kTopDisable);
            k = pData->bColorKeyed != 0;
            h = pData->bHasAlpha != 0;
            // An opaque node with a plain texture keeps the current alpha, and so does blend kind
            // 7, which already spends the texture's alpha on mixing colours. Otherwise texture
            // alpha and current alpha are multiplied.
            const bool bSelect = (!k && !h && a == 255) || iBlend == 7;
            Kx2KSetCachedStageState(pDDK, i, Pf::kTssAlphaOp, bSelect ? Pf::kTopSelectArg2 : Pf::kTopModulate);
            pData->iAge = 0;
        }
        // Remembers that stages above 0 may hold textures, so the next untextured binding clears
        // them once instead of each time.
        if (n > 1)
            pDDK->bMultiTexture = 1;
    }
    else
    {
        d->SetTexture(0, nullptr);
        if (pDDK->bMultiTexture)
        {
            for (int i = 1; i < StageCount(); ++i)
                d->SetTexture(static_cast<uint32_t>(i), nullptr);
            pDDK->bMultiTexture = 0;
        }
    }
    // An opaque node blends only if its last texture has a colour key or alpha, whatever the
    // node's own blend option said. The reference of 191 makes the greater-than test drop the
    // softer pixels of a colour-keyed texture. A translucent node keeps its blend setting and gets
    // a reference below its own alpha: opacity 0.5 gives a = 127, so the reference is 63 and its
    // pixels can still pass.
    if (a == 255)
    {
        Cached(pDDK, Pf::kRsAlphaBlendEnable, c.iAlphaBlend, (k || h) ? 1 : 0);
        Cached(pDDK, Pf::kRsAlphaRef, c.uAlphaRef, k ? 191u : 0u);
    }
    else
        Cached(pDDK, Pf::kRsAlphaRef, c.uAlphaRef, a > 127 ? 127u : a > 63 ? 63u : 0u);
    // Stops see-through texels from filling the depth buffer and hiding what is drawn behind them
    // later. Kind 7 is exempt, since there the texture's alpha mixes layers rather than making the
    // surface transparent.
    if (h && Process().iLastKind != 7 && c.iDepthWrite)
        Cached(pDDK, Pf::kRsZWriteEnable, c.iDepthWrite, 0);
    Cached(pDDK, Pf::kRsAlphaTestEnable, c.iAlphaTest, pNode->m_aiRenderOption[kOptAlphaTest]);
    // Compared in 0..255 steps, so opacities 0.500 and 0.501, both 127, do not rewrite the
    // material. The stored alpha belongs to whichever node bound the material last.
    if (a != pMaterial->iLastAlpha)
    {
        const float f = pNode->m_fOpacity;
        pMaterial->material.diffuse.a = pMaterial->material.ambient.a = f;
        pMaterial->material.specular.a = pMaterial->material.emissive.a = f;
        pMaterial->iLastAlpha = a;
        pMaterial->fLastOpacity = f;
    }
    d->SetMaterial(pMaterial->material);
}

// Sets how a stage combines its texture with what came before. A repeat of the last stage and kind
// returns at once, which relies on the stage still holding that kind's operations.
void Kx2KSetTextureBlend(Kx2KGraphicDDK* pDDK, Pf::RenderDevice* pDevice, int iStage, int iKind)
{
    if (!pDDK || !pDevice || iStage < 0 || iStage >= Pf::kMaxTextureStages)
        return;
    RenderStateProcess& p = Process();
    if (iStage == p.iLastStage)
    {
        if (iKind == p.iLastKind)
            return;
        // Kind 6 generates its texture coordinates, so leaving it on the same stage must bring
        // back ordinary coordinates before the new kind is set.
        if (p.iLastKind == 6)
        {
            pDevice->SetRenderState(Pf::kRsNormalizeNormals, 0);
            Kx2KSetCachedStageState(pDDK, iStage, Pf::kTssTexCoordIndex, 0);
            Kx2KSetCachedStageState(pDDK, iStage, Pf::kTssTextureTransformFlags, 0);
        }
    }
    auto ops = [&](uint32_t uOp, uint32_t uArg2) {
        Kx2KSetCachedStageState(pDDK, iStage, Pf::kTssColorOp, uOp);
        Kx2KSetCachedStageState(pDDK, iStage, Pf::kTssColorArg1, Pf::kTaTexture);
        Kx2KSetCachedStageState(pDDK, iStage, Pf::kTssColorArg2, uArg2);
    };
    switch (iKind)
    {
    case 2:
    case 3: ops(Pf::kTopModulate, Pf::kTaCurrent); break;
    // Leaves the stage's colour operations as they are, yet is still recorded as the last kind.
    case 4: break;
    case 5: ops(Pf::kTopAdd, Pf::kTaCurrent); break;
    case 6:
    {
        // Adds a texture looked up by the camera-space normal, as for a reflection map. Normals
        // must have unit length for that, hence the normalising, which scaled nodes would
        // otherwise upset.
        ops(Pf::kTopAdd, Pf::kTaCurrent);
        pDevice->SetRenderState(Pf::kRsNormalizeNormals, 1);
        Kx2KSetCachedStageState(pDDK, iStage, Pf::kTssTexCoordIndex, Pf::kTciCameraSpaceNormal);
        Kx2KSetCachedStageState(pDDK, iStage, Pf::kTssTextureTransformFlags, Pf::kTtffCount2);
        Pf::RenderMatrix m;
        m.m[0][0] = 0.5f;
        m.m[1][0] = -0.5f;
        m.m[1][3] = 0.5f;
        m.m[2][0] = 0.5f;
        pDevice->SetTransform(Pf::kTsTexture0 + static_cast<uint32_t>(iStage), m);
        break;
    }
    case 7:
        ops(Pf::kTopBlendTextureAlpha, Pf::kTaCurrent);
        Kx2KSetCachedStageState(pDDK, iStage, Pf::kTssTexCoordIndex, 0);
        break;
    // Kind 1 and unknown kinds multiply the texture by the vertex colour instead of the previous
    // stage's result.
    default: ops(Pf::kTopModulate, Pf::kTaDiffuse); break;
    }
    p.iLastStage = iStage;
    p.iLastKind = iKind;
}

// Sends one light in view space and enables its slot. The slot must lie within both the DDK's own
// slot count and the device limit. The light's afWorldView is updated as a side effect.
void Kx2KSetLight(Kx2KGraphicDDK* pDDK, Kx2KViewport*, int iSlot, Kx2KLightSource* pLight, const float* pView)
{
    if (!pDDK || !pDDK->pDevice || !pLight || !pView || iSlot < 0 || iSlot >= pDDK->iLightSlotCount ||
        iSlot >= Pf::kMaxLights || !pDDK->pLightSlots)
        return;
    // Global times view, with row vectors: the light's position ends up in elements 12 to 14 and
    // its z axis in 8 to 10. The light shines along the negative z axis.
    float* M = pLight->afWorldView;
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
        {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += pLight->afGlobal[r * 4 + k] * pView[k * 4 + col];
            M[r * 4 + col] = s;
        }
    Pf::RenderLight l;
    l.uType = pLight->iType == 2 ? Pf::kLightDirectional : pLight->iType == 3 ? Pf::kLightSpot : Pf::kLightPoint;
    // Intensity scales the colour, and a fifth of the result serves as ambient: colour 0.5 at
    // intensity 2 gives diffuse 1.0 and ambient 0.2.
    const float i = pLight->fIntensity;
    l.diffuse = {pLight->afColor[0] * i, pLight->afColor[1] * i, pLight->afColor[2] * i, 0.0f};
    l.specular = l.diffuse;
    l.ambient = {l.diffuse.r * 0.2f, l.diffuse.g * 0.2f, l.diffuse.b * 0.2f, 0.0f};
    l.position = {M[12], M[13], M[14]};
    float dx = -M[8], dy = -M[9], dz = -M[10];
    const float fLength = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A matrix with a collapsed z axis keeps its near-zero direction rather than being divided by
    // zero.
    if (fLength > 0.00001f)
    {
        dx /= fLength;
        dy /= fLength;
        dz /= fLength;
    }
    l.direction = {dx, dy, dz};
    l.fRange = pLight->fRange;
    // Brightness falls as 1 / (1 + d² / range²). With range 10 the quadratic term is 0.01, so at
    // distance 10 half the light is left.
    l.fAttenuation0 = 1.0f;
    l.fAttenuation1 = 0.0f;
    // A light of no range would divide by zero: it gets no distance term.
    l.fAttenuation2 = pLight->fRange != 0.0f ? 1.0f / (pLight->fRange * pLight->fRange) : 0.0f;
    if (l.uType == Pf::kLightSpot)
    {
        l.fTheta = pLight->fInner * 3.14159f / 180.0f;
        l.fPhi = pLight->fOuter * 3.14159f / 180.0f;
        l.fFalloff = pLight->fFalloff;
    }
    pDDK->pDevice->SetLight(static_cast<uint32_t>(iSlot), l);
    pDDK->pDevice->LightEnable(static_cast<uint32_t>(iSlot), true);
    pDDK->pLightSlots[iSlot] = l;
}

void Kx2KSetAmbient(uint32_t uDevice, float fRed, float fGreen, float fBlue)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pDevice)
        return;
    const float a[3] = {fRed, fGreen, fBlue};
    pDDK->uAmbient = PackColour(a);
    pDDK->pDevice->SetRenderState(Pf::kRsAmbient, pDDK->uAmbient);
}

// Brings the device's fog in line with the viewport, sending only what changed, or everything for
// the active mode's values when a reset was requested. A call for the wrong device returns early
// and leaves that request pending.
void Kx2KApplyViewportFog(const Kx2KViewportFog& fog, Kx2KViewport* pViewport, Kx2KGraphicDDK* pDDK,
                          Pf::RenderDevice* pDevice)
{
    if (!pDDK || !pDevice || pDevice != pDDK->pDevice)
        return;
    Kx2KStateCache& c = pDDK->stateCache;
    RenderStateProcess& p = Process();
    const uint32_t uCaps = pDDK->caps.uRasterCaps;
    const bool bVertex = (uCaps & Pf::kRasterCapsFogVertex) != 0;
    const bool bTable = (uCaps & Pf::kRasterCapsFogTable) != 0;
    const bool bRange = (uCaps & Pf::kRasterCapsFogRange) != 0;
    const bool bReset = p.bFogReset != 0;
    if (fog.bOn && (bVertex || bTable))
    {
        // The background is cleared in the fog colour, opaque, so that fogged geometry fades into
        // it without a visible edge.
        if (pViewport)
            pViewport->uClearColor = 0xFF000000u | PackColour(fog.afColor);
        if (!c.iFog)
        {
            c.iFog = 1;
            pDevice->SetRenderState(Pf::kRsFogEnable, 1);
            pDevice->SetRenderState(Pf::kRsRangeFogEnable, 1);
        }
        bool bColour = bReset;
        for (int i = 0; i < 3; ++i)
            bColour = bColour || Changed(fog.afColor[i], c.afFogColor[i]);
        if (bColour)
        {
            std::copy(fog.afColor, fog.afColor + 3, c.afFogColor);
            pDevice->SetRenderState(Pf::kRsFogColor, PackColour(fog.afColor));
        }
        const uint32_t uMode = fog.iMode == 1   ? Pf::kFogModeLinear
                               : fog.iMode == 2 ? Pf::kFogModeExp
                                                : Pf::kFogModeExp2;
        // All three comparisons are taken before any cache word is updated, because the steps
        // below overwrite the values they compare with.
        const bool bModeChanged = fog.iMode != c.iFogMode || bReset;
        const bool bRangeChanged = Changed(fog.fStart, c.fFogStart) || Changed(fog.fEnd, c.fFogEnd) || bReset;
        const bool bDensityChanged = Changed(fog.fDensity, c.fFogDensity) || bReset;
        // Render states are 32-bit integers, so the floats travel as their raw bits. The cache is
        // updated only here, when values are really sent: a density changed during linear fog
        // still counts as changed once the mode turns exponential.
        auto sendRange = [&]() {
            c.fFogStart = fog.fStart;
            c.fFogEnd = fog.fEnd;
            pDevice->SetRenderState(Pf::kRsFogStart, Pf::FloatBits(fog.fStart));
            pDevice->SetRenderState(Pf::kRsFogEnd, Pf::FloatBits(fog.fEnd));
        };
        auto sendDensity = [&]() {
            c.fFogDensity = fog.fDensity;
            pDevice->SetRenderState(Pf::kRsFogDensity, Pf::FloatBits(fog.fDensity));
        };
        if (bModeChanged)
            c.iFogMode = fog.iMode;
        // Vertex fog is preferred when the device offers both kinds; table fog is the fallback.
        if (bVertex)
        {
            if (bModeChanged)
                pDevice->SetRenderState(Pf::kRsFogVertexMode, uMode);
            if (fog.iMode == 1 && bRangeChanged)
                sendRange();
            else if (fog.iMode != 1 && bDensityChanged)
                sendDensity();
            if (bRange)
                pDevice->SetRenderState(Pf::kRsRangeFogEnable, 1);
        }
        else
        {
            if (bModeChanged)
                pDevice->SetRenderState(Pf::kRsFogTableMode, uMode);
            if (fog.iMode == 1 && bRangeChanged && bRange)
                sendRange();
            else if (fog.iMode != 1 && bDensityChanged)
                sendDensity();
        }
    }
    else if (c.iFog || bReset)
    {
        // Reached when fog is off or unsupported, and only acts if it was on before or a reset is
        // pending. The clear colour is given back here too, after having followed the fog colour.
        pDevice->SetRenderState(Pf::kRsFogEnable, 0);
        if (bRange)
            pDevice->SetRenderState(Pf::kRsRangeFogEnable, 0);
        c.iFog = 0;
        if (pViewport)
            pViewport->uClearColor = fog.uBackground;
    }
    p.bFogReset = 0;
}

void Kx2KSetMipmapFilter(uint32_t uDevice, int iKind)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK)
        return;
    const uint32_t uFilter = iKind == 1 ? Pf::kTexFilterNone : iKind == 3 ? Pf::kTexFilterLinear : Pf::kTexFilterPoint;
    for (int s = 0; s < StageCount(); ++s)
        Kx2KSetCachedSamplerState(pDDK, s, Pf::kSampMipFilter, uFilter);
}

// The bias is passed on unconverted, so the caller supplies the bits in the form the sampler state
// takes.
void Kx2KSetMipmapLODBias(uint32_t uDevice, uint32_t uBias)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK)
        return;
    for (int s = 0; s < StageCount(); ++s)
        Kx2KSetCachedSamplerState(pDDK, s, Pf::kSampMipMapLodBias, uBias);
}

// Clears only the remembered values; the device keeps its format and shader. A nonzero one
// compared with the cache afterwards then counts as a change.
void Kx2KResetShaderCaches(uint32_t uDevice)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK)
        return;
    pDDK->stateCache.uFvf = 0;
    pDDK->stateCache.uPixelShader = 0;
}

// Makes the next successful Kx2KApplyViewportFog treat its colour, mode and values as changed,
// even if the cache agrees. That call clears the flag.
void Kx2KSetFogResetFlag()
{
    Process().bFogReset = 1;
}

int Kx2KGetFogResetFlag()
{
    return Process().bFogReset;
}

void Kx2KGetLastTextureBlend(int* pStage, int* pKind)
{
    if (pStage)
        *pStage = Process().iLastStage;
    if (pKind)
        *pKind = Process().iLastKind;
}

// Touches neither a device nor its cache. Since the record returns to stage 0 and kind 1, a
// request for exactly that blend is skipped afterwards, so stage 0 should hold the default
// operations by then.
void Kx2KResetRenderStateProcessState()
{
    Process() = RenderStateProcess();
}
