#pragma once
// The handle of a material and those of the world's vertex (type 0x12) and pixel (0x13) shaders. A
// material's id is its plain index in the material table, so 0 names the first material and a default
// handle holds -1, which names none. Each call looks its object up first; a stale id does nothing and
// gives the result listed.
#include "engine/objects/LFnFunction.h"

class LFnMaterial : public LFnFunction
{
  public:
    LFnMaterial() { m_uObjectID = 0xFFFFFFFFu; }

    // Colours are r, g, b triples; null outputs are skipped.
    void GetBasicData(float* pAmbient, float* pDiffuse, float* pSpecular, float* pShininess, float* pEmissive);
    // A null input leaves its group; every colour and the shininess then go to the device material.
    // 1, or 0 for a stale id.
    int SetBasicData(const float* pAmbient, const float* pDiffuse, const float* pSpecular,
                     const float* pShininess, const float* pEmissive);
    int IsAlpha();
    int GetTextureNumber();
    // 0 for a texture index out of range.
    int GetTextureLayerNumber(int iTexture);
    // Null when either index is out of range.
    const char* GetTextureLayerName(int iTexture, int iLayer);
    // The device recolours the layer's texture (colours as the device layer reads them, r, g, b); its
    // result is kept in the layer and returned. 0 for an index out of range or a stale id.
    int ReplaceTextureColor(int iTexture, int iLayer, const uint8_t* pFrom, const uint8_t* pTo);
    // ONCE: up to the last texture, 0 once the end is reached; LOOP: round to the first. 0 steps go back
    // to the first texture. 0 for another mode or a material without current texture.
    int NextTexture(int iSteps, uint32_t uMode);
    // Same owner, colours and alpha switch; Clone shares the textures, Copy loads them again. -1 for a
    // stale id or a material without owner.
    MATERIALid Clone();
    MATERIALid Copy();
    // Drawing on level 0 of the first layer of the first texture; -1 for a stale id or no owner.
    int LockFirstTexture();
    // pRgba: red, green, blue, alpha per texel, the whole texture row by row.
    int DrawOnFirstTexture(const uint8_t* pRgba);
    // Components red, green, blue, alpha (dropped where the format has none). 0.
    int DrawPixelOnFirstTexture(int iX, int iY, int iRed, int iGreen, int iBlue, int iAlpha);
    int UnlockFirstTexture();
};

class LFnVertexShader : public LFnFunction
{
  public:
    // The constant-setting callback the frame calls before a node wearing the shader is drawn; null
    // clears it.
    void BindCallBack(void (*pCallBack)());
};

class LFnPixelShader : public LFnFunction
{
  public:
    void BindCallBack(void (*pCallBack)());
};
