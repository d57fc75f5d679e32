/*
 * Answers questions about a material by its index, each time looking the material up afresh and
 * going through its current texture to a layer. Every step that finds nothing yields null, which
 * the public functions turn into 0, so callers need no checks of their own.
 */
#include "engine/objects/KxMaterialQuery.h"

#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"

namespace
{
// The current texture of the material, or null. A current index past the texture count names none.
const iL3DMaterialTexture* CurrentTexture(int iMaterial)
{
    const iL3DMaterial* pMaterial = KxFindMaterial(iMaterial);
    // The index must be tested against both ends and the array pointer for null before it is used.
    if (!pMaterial || pMaterial->m_iCurrentTexture < 0 ||
        pMaterial->m_iCurrentTexture >= pMaterial->m_iTextureCount || !pMaterial->m_ppTexture)
        return nullptr;
    return pMaterial->m_ppTexture[pMaterial->m_iCurrentTexture];
}

const iL3DTextureLayer* Layer(int iMaterial, int iLayer)
{
    const iL3DMaterialTexture* pTexture = CurrentTexture(iMaterial);
    // The layer count alone doesn't bound the index: it must also stay below
    // KX_MAX_TEXTURE_LAYERS. The slot returned may itself be null.
    if (!pTexture || iLayer < 0 || iLayer >= pTexture->m_iLayerCount || iLayer >= KX_MAX_TEXTURE_LAYERS)
        return nullptr;
    return pTexture->m_apLayer[iLayer];
}
} // namespace

// A negative delta releases references. Reaching 0 triggers nothing here; acting on the count is
// left to the caller.
iL3DMaterial* KxAddMaterialReference(int iMaterial, int iDelta)
{
    iL3DMaterial* pMaterial = KxFindMaterial(iMaterial);
    if (pMaterial)
        pMaterial->m_iRefCount += iDelta;
    return pMaterial;
}

int KxGetMaterialDeviceID(int iMaterial)
{
    const iL3DMaterial* pMaterial = KxFindMaterial(iMaterial);
    return pMaterial ? pMaterial->m_iDeviceMaterialID : 0;
}

int KxGetMaterialLayerCount(int iMaterial)
{
    const iL3DMaterialTexture* pTexture = CurrentTexture(iMaterial);
    return pTexture ? pTexture->m_iLayerCount : 0;
}

int KxGetMaterialLayerTexture(int iMaterial, int iLayer)
{
    const iL3DTextureLayer* pLayer = Layer(iMaterial, iLayer);
    return pLayer ? pLayer->m_iTextureID : 0;
}

int KxGetMaterialLayerTexture(int iMaterial)
{
    return KxGetMaterialLayerTexture(iMaterial, 0);
}

int KxGetMaterialLayerBlend(int iMaterial, int iLayer)
{
    const iL3DTextureLayer* pLayer = Layer(iMaterial, iLayer);
    return pLayer ? pLayer->m_iKind : 0;
}
