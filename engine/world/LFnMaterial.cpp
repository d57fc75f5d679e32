/*
 * Gives scripts access to a material by its id: its colours, its current texture, its texture
 * layers and the texels of its first texture. Plain reads come from the material record, while
 * colour changes, recolouring and drawing also go to the device layer under the device's own ids.
 * TextureAt and LayerAt hold the index checks for the layer calls, and FirstTexture picks the
 * target for lock, draw and unlock, looked up afresh in each call. The two shader handles at the
 * end only store a callback in the shader record.
 */
#include "engine/world/LFnMaterial.h"

#include "engine/device/Kx2KRenderState.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyShader.h"

#include <algorithm>

namespace
{
// The whole id is the index; ids past the int range are negative and so name nothing.
iL3DMaterial* Find(uint32_t uID)
{
    return KxFindMaterial(static_cast<int32_t>(uID));
}

// Accepts a null material, so callers can pass the result of Find straight in. The slot itself may
// also be null, so the result needs a test even for a valid index.
iL3DMaterialTexture* TextureAt(const iL3DMaterial* p, int iTexture)
{
    if (!p || !p->m_ppTexture || iTexture < 0 || iTexture >= p->m_iTextureCount)
        return nullptr;
    return p->m_ppTexture[iTexture];
}

iL3DTextureLayer* LayerAt(const iL3DMaterial* p, int iTexture, int iLayer)
{
    const iL3DMaterialTexture* pTexture = TextureAt(p, iTexture);
    // The layer count is not enough on its own: the index must also stay below
    // KX_MAX_TEXTURE_LAYERS, whatever count the texture holds.
    if (!pTexture || iLayer < 0 || iLayer >= pTexture->m_iLayerCount || iLayer >= KX_MAX_TEXTURE_LAYERS)
        return nullptr;
    return pTexture->m_apLayer[iLayer];
}

// The device texture of the first layer of the first texture, 0 without one.
uint32_t FirstTexture(const iL3DMaterial* p)
{
    const iL3DTextureLayer* pLayer = LayerAt(p, 0, 0);
    // Lock, unlock and the single-pixel call pass this 0 on to the device layer; they do not stop
    // on it themselves.
    return pLayer ? static_cast<uint32_t>(pLayer->m_iTextureID) : 0;
}

// Copies three floats, or nothing when either side is null. This one test gives GetBasicData its
// optional outputs and SetBasicData its optional inputs.
void Copy3(float* pOut, const float* pIn)
{
    if (pOut && pIn)
        std::copy(pIn, pIn + 3, pOut);
}

uint8_t Component(int i)
{
    // Clamping comes before the cast, because a bare cast would wrap: 300 becomes 255 here rather
    // than 44, and -5 becomes 0.
    return static_cast<uint8_t>(std::clamp(i, 0, 255));
}
} // namespace

void LFnMaterial::GetBasicData(float* pAmbient, float* pDiffuse, float* pSpecular, float* pShininess,
                               float* pEmissive)
{
    const iL3DMaterial* p = Find(m_uObjectID);
    if (!p)
        return;
    Copy3(pAmbient, p->m_afAmbient);
    Copy3(pDiffuse, p->m_afDiffuse);
    Copy3(pSpecular, p->m_afSpecular);
    Copy3(pEmissive, p->m_afEmissive);
    if (pShininess)
        *pShininess = p->m_fShininess;
}

int LFnMaterial::SetBasicData(const float* pAmbient, const float* pDiffuse, const float* pSpecular,
                              const float* pShininess, const float* pEmissive)
{
    iL3DMaterial* p = Find(m_uObjectID);
    if (!p)
        return 0;
    Copy3(p->m_afAmbient, pAmbient);
    Copy3(p->m_afDiffuse, pDiffuse);
    Copy3(p->m_afSpecular, pSpecular);
    Copy3(p->m_afEmissive, pEmissive);
    if (pShininess)
        p->m_fShininess = *pShininess;
    // Sends the stored values, not the arguments, so a group whose input was null reaches the
    // device with the value it already had.
    Kx2KSetMaterialData(static_cast<uint32_t>(p->m_iDeviceMaterialID), p->m_afAmbient, p->m_afDiffuse,
                        p->m_afSpecular, p->m_afEmissive, p->m_fShininess);
    return 1;
}

int LFnMaterial::IsAlpha()
{
    const iL3DMaterial* p = Find(m_uObjectID);
    return p ? p->m_iAlpha : 0;
}

int LFnMaterial::GetTextureNumber()
{
    const iL3DMaterial* p = Find(m_uObjectID);
    return p ? p->m_iTextureCount : 0;
}

int LFnMaterial::GetTextureLayerNumber(int iTexture)
{
    const iL3DMaterialTexture* pTexture = TextureAt(Find(m_uObjectID), iTexture);
    return pTexture ? pTexture->m_iLayerCount : 0;
}

const char* LFnMaterial::GetTextureLayerName(int iTexture, int iLayer)
{
    const iL3DTextureLayer* pLayer = LayerAt(Find(m_uObjectID), iTexture, iLayer);
    return pLayer ? pLayer->m_szName : nullptr;
}

int LFnMaterial::ReplaceTextureColor(int iTexture, int iLayer, const uint8_t* pFrom, const uint8_t* pTo)
{
    iL3DTextureLayer* pLayer = LayerAt(Find(m_uObjectID), iTexture, iLayer);
    if (!pLayer)
        return 0;
    pLayer->m_iRecolorResult = Kx2KReplaceTextureColor(static_cast<uint32_t>(pLayer->m_iTextureID), pFrom, pTo);
    return pLayer->m_iRecolorResult;
}

int LFnMaterial::NextTexture(int iSteps, uint32_t uMode)
{
    iL3DMaterial* p = Find(m_uObjectID);
    if (!p)
        return 0;
    const int n = p->m_iTextureCount;
    // A reference, so every change below moves the material's current texture directly. It may
    // hold n for a moment, but each path brings it back below n before returning.
    int& c = p->m_iCurrentTexture;
    // Also turns away a material with no textures, so n is at least 1 from here on and n - 1 is a
    // valid index.
    if (!p->m_ppTexture || c < 0 || c >= n || !p->m_ppTexture[c])
        return 0;
    // Tested before the mode, so 0 steps rewind under any mode value.
    if (iSteps == 0)
    {
        c = 0;
        return 1;
    }
    if (uMode == LOOP)
    {
        // A step from the last texture reaches n, which the next step or the end turns into 0.
        for (int i = 0; i < iSteps; ++i)
            c = c < n ? c + 1 : 0;
        // With 3 textures and texture 2 current, one step gives 3, and this turns it into 0.
        if (c == n)
            c = 0;
        return 1;
    }
    if (uMode == ONCE)
    {
        // Stops at n even if steps remain. With 3 textures and texture 1 current, one step gives 2
        // and returns 1; two steps reach 3, which is set back to 2 with result 0.
        for (; iSteps > 0 && c < n; --iSteps)
            ++c;
        if (c < n)
            return 1;
        c = n - 1;
        return 0;
    }
    return 0;
}

MATERIALid LFnMaterial::Clone()
{
    const iL3DMaterial* p = Find(m_uObjectID);
    return p && p->m_pOwner ? p->m_pOwner->CloneMaterial(p->m_iIndex) : -1;
}

MATERIALid LFnMaterial::Copy()
{
    const iL3DMaterial* p = Find(m_uObjectID);
    // The copy loads its layers again, unshared, so that drawing on it leaves the original alone.
    return p && p->m_pOwner ? p->m_pOwner->CopyMaterial(p->m_iIndex, 0) : -1;
}

int LFnMaterial::LockFirstTexture()
{
    const iL3DMaterial* p = Find(m_uObjectID);
    if (!p || !p->m_pOwner)
        return -1;
    return Kx2KLockFirstTexture(FirstTexture(p)) ? 1 : 0;
}

int LFnMaterial::DrawOnFirstTexture(const uint8_t* pRgba)
{
    const iL3DMaterial* p = Find(m_uObjectID);
    if (!p || !p->m_pOwner)
        return -1;
    const uint32_t uTexture = FirstTexture(p);
    const Kx2KTexture* pTexture = Kx2KFindTexture(uTexture);
    if (!pTexture || !pTexture->pData)
        return 0;
    // Four bytes per texel, so a 64 by 32 texture takes 8192 bytes. The cast on the width makes
    // the whole product a size_t instead of an int.
    const size_t uBytes = static_cast<size_t>(pTexture->pData->iWidth) * pTexture->pData->iHeight * 4;
    return Kx2KDrawOnFirstTexture(pRgba, uBytes, uTexture);
}

int LFnMaterial::DrawPixelOnFirstTexture(int iX, int iY, int iRed, int iGreen, int iBlue, int iAlpha)
{
    const iL3DMaterial* p = Find(m_uObjectID);
    if (!p || !p->m_pOwner)
        return -1;
    Kx2KDrawPixelOnFirstTexture(FirstTexture(p), iX, iY, Component(iRed), Component(iGreen), Component(iBlue),
                                Component(iAlpha));
    // The 0 means only that the material and its owner were found; it tells nothing about whether
    // the pixel was drawn.
    return 0;
}

int LFnMaterial::UnlockFirstTexture()
{
    const iL3DMaterial* p = Find(m_uObjectID);
    if (!p || !p->m_pOwner)
        return -1;
    return Kx2KUnlockFirstTexture(FirstTexture(p));
}

void LFnVertexShader::BindCallBack(void (*pCallBack)())
{
    // Only the pointer is stored, so the function must stay valid for as long as it is bound.
    if (iLSyShader* p = KxFindVertexShader(m_uObjectID))
        p->m_pCallBack = pCallBack;
}

void LFnPixelShader::BindCallBack(void (*pCallBack)())
{
    if (iLSyShader* p = KxFindPixelShader(m_uObjectID))
        p->m_pCallBack = pCallBack;
}
