#pragma once
// The handle of a game world (type 0x01): its folders, device settings and frame, and the factory of
// its viewports, scenes, 2D scenes, materials, sound objects and input. Every call looks the world up
// by the id first; a stale id does nothing and gives 0 (null for texts and pointers, -1 for materials).
#include "engine/objects/LFnFunction.h"

#include <utility>
#include <vector>

class LFnGameWorld : public LFnFunction
{
  public:
    // Search folders: setters copy at most 127 characters, getters give the folder's text.
    void SetTexturePath(const char* pPath);
    void SetAudioPath(const char* pPath);
    void SetModelPath(const char* pPath);
    void SetImagePath(const char* pPath);
    void SetCharacterPath(const char* pPath);
    void SetMediaPath(const char* pPath);
    void SetShaderPath(const char* pPath);
    void SetExtraPath(const char* pPath);
    const char* GetTexturePath();
    const char* GetAudioPath();
    const char* GetModelPath();
    const char* GetImagePath();
    const char* GetCharacterPath();
    const char* GetMediaPath();
    const char* GetShaderPath();
    const char* GetExtraPath();

    // Packed archives of a kind (OMNIFILE_MODEL, _TEXTURE, _IMAGE, _EXTRA), read at once or in the
    // background; the name of the one open for the kind, null when none.
    int LoadOmniFile(const char* pFile, int iKind);
    int CloseOmniFile(int iKind);
    const char* QueryOmniFileName(int iKind);
    int LoadBatchOmniFile(const char* pFile, int iKind);
    int CloseBatchOmniFile(int iKind);
    const char* QueryBatchOmniFileName(int iKind);

    // Display and frame.
    int GetColorDepth();
    void SwapBuffers();
    void UpdateWindowPosition(int iX, int iY);
    void RestoreVideoMemory();
    void MessageOnScreen(int iX, int iY, const char* pText, uint8_t red, uint8_t green, uint8_t blue);
    void GetBenchMark(int* pFirst, int* pSecond);
    // 256 entries per channel.
    int SetGammaRamp(const uint16_t* pRed, const uint16_t* pGreen, const uint16_t* pBlue, int bCalibrate);
    int GetGammaRamp(uint16_t* pRed, uint16_t* pGreen, uint16_t* pBlue);
    int ResetGammaRamp(int bCalibrate);
    void SetEnvironmentLighting(float fRed, float fGreen, float fBlue);
    void SetMipmapFilter(uint32_t uFilter);
    void SetMipmapLODBias(float fBias);
    // The first output gets the largest texture height, the second the width; nothing unless both
    // outputs are given.
    void GetMaxTextureSize(int* pHeight, int* pWidth);
    int SaveFrameBufferToFile(const char* pFileName);
    void* GetWindowHandle();
    void SetFontCharSet(int iCharSet);
    // The device layer's display modes as (width, height); empty for a stale id.
    std::vector<std::pair<int, int>> GetSystemDisplayMode();

    // Objects made and deleted through the world; a delete ignores ids of another type or world.
    VIEWPORTid CreateViewport(int iX, int iY, int iWidth, int iHeight);
    VIEWPORTid GetDefaultViewport();
    // Writes the viewports whose rectangle strictly contains the point, in list order; pOut must have
    // room for every viewport of the world. Their number.
    int HitViewport(VIEWPORTid* pOut, int iX, int iY);
    void DeleteViewport(VIEWPORTid uViewport);
    SCENEid CreateScene(int iRenderGroups = 0);
    SCENEid GetDefaultScene();
    void DeleteScene(SCENEid uScene);
    SCENE2Did CreateScene2D();
    SCENE2Did GetDefaultScene2D();
    void DeleteScene2D(SCENE2Did uScene2D);
    // A blank image; its pages are image surfaces of the device.
    IMAGEid CreateImage(int iWidth, int iHeight, int iPages, int bKeepVideo);
    // 0 when the file cannot be loaded.
    IMAGEid LoadImage(const char* pFile, int bKeepVideo);
    // This form loads nothing.
    IMAGEid LoadImage(const char* pFile, int iPages, int bKeepVideo);
    MATERIALid CreateMaterial(const char* pName, int iTextures, const float* pAmbient, const float* pDiffuse,
                              const float* pSpecular, float fShininess, const float* pEmissive, int bAlpha,
                              uint8_t keyRed, uint8_t keyGreen, uint8_t keyBlue,
                              const char* pTexture = nullptr, int iFirst = 0, int iSecond = 0);
    // A material whose one texture the script draws on (LFnMaterial::LockFirstTexture).
    MATERIALid CreateWritableMaterial(const char* pName, int iWidth, int iHeight, const float* pAmbient,
                                      const float* pDiffuse, const float* pSpecular, float fShininess,
                                      const float* pEmissive, int iFirst = 0, int iSecond = 0);
    // A further layer (TEXTUREMAP, LIGHTMAP, ...) on each texture of a material, or one layer replaced.
    int AddTextureLayer(MATERIALid iMaterial, const char* pTexture, int iTextures, uint32_t uKind, int bColorKey,
                        uint8_t keyRed, uint8_t keyGreen, uint8_t keyBlue, const char* pAlphaMap = nullptr,
                        int iFirst = 0, int iSecond = 0);
    int ReplaceTextureLayer(MATERIALid iMaterial, int iTexture, int iLayer, const char* pTexture, uint32_t uKind,
                            int bColorKey, uint8_t keyRed, uint8_t keyGreen, uint8_t keyBlue,
                            const char* pAlphaMap = nullptr, int iFirst = 0, int iSecond = 0);
    void DeleteMaterial(MATERIALid iMaterial);
    // -1 for a stale id.
    int CreateShadowMap(int iWidth, int iHeight, const float* pFirst, const float* pSecond);
    // 0 when the shader file is not found or not built. Deleting takes the shader off every node.
    VERTEXSHADERid CreateVertexShader(const char* pFile);
    void DeleteVertexShader(VERTEXSHADERid uShader);
    PIXELSHADERid CreatePixelShader(const char* pFile);
    void DeletePixelShader(PIXELSHADERid uShader);
    // Pose sets, blend nodes and blend-tree sets; a delete drops one reference.
    POSESETid CreatePoseSet();
    void DeletePoseSet(POSESETid uPoseSet);
    BLENDNODEid CreateBlendNode();
    void DeleteBlendNode(BLENDNODEid uBlendNode);
    BLENDTREESETid CreateBlendTreeSet();
    void DeleteBlendTreeSet(BLENDTREESETid uSet);
    AUDIOid CreateAudio();
    void DeleteAudio(AUDIOid uAudio);
    INPUTid CreateInput(void* pInstance);
    void DeleteInput(INPUTid uInput);
    MEDIAid OpenMedia(const char* pFile, int iX, int iY, int iWidth, int iHeight);
    void CloseMedia(MEDIAid uMedia);
    NETSOCKETid CreateNetSocket();
    void DeleteNetSocket(NETSOCKETid uSocket);

    // The device's cursor: the previous visibility; 1 when moved.
    int ShowCursor(int bShow);
    int UpdateCursorPosition(int iX, int iY);
    // The sprite's first page becomes the cursor; 0 for a sprite without pages or unknown.
    int SetCursorProperty(int iHotX, int iHotY, SPRITEid uSprite);
};
