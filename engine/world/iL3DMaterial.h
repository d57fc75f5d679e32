#pragma once
// A material: four colours, a shininess and the textures of which one is current (several make an
// animated material), each of up to 8 layers (one per device texture stage). Layers are records of the
// game world's texture list, shared by name and counted. Materials are named by their plain index in the
// material table (KxObjectTable.h); -1 names none. Creation, loading and release belong to the world.
#include <string>

class iLSyGameWorld;

const int KX_MAX_TEXTURE_LAYERS = 8;

struct iL3DTextureLayer
{
    int m_iRefCount = 0; // users beyond the first
    char m_szName[25] = {};
    std::string m_sAlphaMap; // the separate alpha map's name, when one was given
    int m_iHasAlpha = 0;
    int m_iPrivate = 0; // never shared by name
    // Interpreted by the device layer: 1 texture map, 2 light map, 3 shadow map (render targets), ...
    int m_iKind = 0;
    int m_iTextureID = 0; // device texture record, 0 none
    int m_iRecolorResult = 0; // what the device answered to the last recolouring
};

struct iL3DMaterialTexture
{
    int m_iRefCount = 0;
    int m_iLayerCount = 0;
    iL3DTextureLayer* m_apLayer[KX_MAX_TEXTURE_LAYERS] = {};
};

struct iL3DMaterial
{
    int m_iIndex = -1;
    int m_iRefCount = 0; // users beyond the first
    float m_afAmbient[3] = {};
    float m_afDiffuse[3] = {};
    float m_afSpecular[3] = {};
    float m_afEmissive[3] = {};
    float m_fShininess = 0.0f;
    int m_iTextureCount = 0;
    int m_iCurrentTexture = -1;                  // negative: none
    iL3DMaterialTexture** m_ppTexture = nullptr; // m_iTextureCount entries, owned by the world
    int m_iDeviceMaterialID = 0;
    int m_iAlpha = 0;                  // drawn with alpha blending (LFnMaterial::IsAlpha)
    int m_iColorKey = 0;               // the colour-key flag it was created with
    iLSyGameWorld* m_pOwner = nullptr; // the world that made it and frees it
};
