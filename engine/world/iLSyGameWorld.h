#pragma once
// The root of everything the engine draws or plays: the graphics device, the sound device, the window,
// the search folders of the loaders and the lists of viewports, scenes, 2D scenes, images, texture
// layers, sound objects, media and sockets. The material and pose-set operations are virtual so that
// tests can watch what nodes give back.
#include "engine/objects/iLSyList.h"
#include "engine/world/KxEngineTypes.h"

#include "Platform/PfFile.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct iL3DMaterial;
struct iL3DMaterialTexture;
struct iL3DTextureLayer;
class iLSyOmniFile;
class iLSyBatchOmniFile;
class iLSyShader;
class iLSyInput;

// The search folders, in the order the world keeps them.
enum KxWorldFolder
{
    KX_FOLDER_TEXTURE,
    KX_FOLDER_AUDIO,
    KX_FOLDER_MODEL,
    KX_FOLDER_IMAGE,
    KX_FOLDER_CHARACTER,
    KX_FOLDER_MEDIA,
    KX_FOLDER_SHADER,
    KX_FOLDER_EXTRA,
    KX_FOLDER_COUNT,
};

// How a world opens and closes its sound device: the device layer's by default (a world without a sound
// system gets id 0); tests install their own.
struct KxSoundDeviceHooks
{
    int32_t (*pCreate)(void* pWindow) = nullptr; // the sound device id, negative on failure
    void (*pDestroy)(int32_t iSoundDevice) = nullptr;
};
void KxSetSoundDeviceHooks(const KxSoundDeviceHooks& hooks);
// The device layer's hooks, the default.
KxSoundDeviceHooks KxDefaultSoundDeviceHooks();

class iLSyGameWorld
{
  public:
    static constexpr int kFolderSize = 128; // a folder holds at most 127 characters

    iLSyGameWorld();
    virtual ~iLSyGameWorld();
    iLSyGameWorld(const iLSyGameWorld&) = delete;
    iLSyGameWorld& operator=(const iLSyGameWorld&) = delete;

    // Creates the graphics device, the default viewport (0, 0, width, height), the default scene with
    // the render-group count, the default 2D scene and the sound device; ambient 0.3, 0.3, 0.3. 0 when
    // already initialised or when the device cannot be made.
    int Initialize(void* pWindow, int iX, int iY, int iWidth, int iHeight, int iColorDepth, int bFullScreen,
                   int iRenderGroups);
    // Empties every list (each from its last entry), releases the sound device and the graphics device
    // and leaves the world table. 0 when not initialised.
    int Shutdown();
    int IsInitialized() const { return m_bInitialized; }

    virtual uint32_t GetGraphicDevice() const { return m_uDevice; }
    int32_t GetSoundDevice() const { return m_iSoundDevice; }
    void* GetWindow() const { return m_pWindow; }
    int IsFullScreen() const { return m_bFullScreen; }

    // Device operations; neutral (0, nothing) when not initialised or without a device.
    int GetColorDepth() const;
    int SwapBuffers();
    void MessageOnScreen(int iX, int iY, const char* pText, uint8_t red, uint8_t green, uint8_t blue);
    void UpdateWindowPosition(int iX, int iY);
    void SetEnvironmentLighting(float fRed, float fGreen, float fBlue);
    void GetEnvironmentLighting(float* pRed, float* pGreen, float* pBlue) const;
    void RestoreVideoMemory();
    void GetBenchMark(int* pFirst, int* pSecond);
    int SetGammaRamp(const uint16_t* pRed, const uint16_t* pGreen, const uint16_t* pBlue, int bCalibrate);
    int GetGammaRamp(uint16_t* pRed, uint16_t* pGreen, uint16_t* pBlue);
    int ResetGammaRamp(int bCalibrate);
    // The name is the script's: one that would leave the current folder (absolute, a drive, "..") is
    // refused with a log line.
    int SaveFrameBufferToFile(const char* pFileName);
    // The cursor's previous visibility; 1 when the cursor moved.
    int ShowCursor(int bShow);
    int UpdateCursorPosition(int iX, int iY);
    // The first page of the sprite becomes the device cursor with the hot spot; 0 for an unknown sprite,
    // one without pages or a device that refuses.
    int SetCursorProperty(int iHotX, int iHotY, uint32_t uSprite);
    void SetMipmapFilter(int iFilter);
    void SetMipmapLODBias(float fBias);
    // FONT_BIG5, FONT_GB or FONT_JIS; other values are ignored. No device needed.
    void SetFontCharSet(int iCharSet);
    virtual int GetFontCharSet() const { return m_iFontCharSet; }

    // Viewports, scenes and 2D scenes: made, appended to their list and registered; 0 when not
    // initialised or without a device. Deleting takes the object out of its list, unregisters and
    // deletes it; ids of other worlds' objects do nothing. The first of each list is the default.
    uint32_t CreateViewport(int iX, int iY, int iWidth, int iHeight);
    void DeleteViewport(uint32_t uViewport);
    uint32_t GetDefaultViewport() const;
    // Ids of the viewports whose rectangle strictly contains the point, in list order; at most
    // iCapacity are written. The count written.
    int HitViewport(uint32_t* pOut, int iCapacity, int iX, int iY) const;
    // A count of 1 or more also becomes the stored count; 0 or less uses the stored count.
    uint32_t CreateScene(int iRenderGroups);
    void DeleteScene(uint32_t uScene);
    uint32_t GetDefaultScene() const;
    uint32_t CreateScene2D();
    void DeleteScene2D(uint32_t uScene2D);
    uint32_t GetDefaultScene2D() const;
    int GetRenderGroupCount() const { return m_iRenderGroups; }
    // 2D images of this world, appended and registered; no device needed. LoadImage searches the extra
    // folder, then the image folder, and gives 0 when the file cannot be loaded. Deleting ignores ids of
    // other worlds' images.
    uint32_t CreateImage(int iWidth, int iHeight, int iPages, int bKeepVideo);
    uint32_t LoadImage(const char* pFile, int bKeepVideo);
    void DeleteImage(uint32_t uImage);

    // The world's one input object: made and registered at the first call, its id at every later one;
    // 0 when it cannot be made. Deleting takes only the world's own input object's id.
    uint32_t CreateInput(void* pInstance);
    void DeleteInput(uint32_t uInput);

    // A sound object of this world (kind nonzero: a 3D sound), appended and registered; 0 when not
    // initialised. Deleting releases its slot; ids of other worlds' sound objects do nothing.
    uint32_t CreateAudio(int iKind);
    void DeleteAudio(uint32_t uAudio);
    iLSyList& GetAudioList() { return m_Audio; }

    // A media file (a name without folder or extension is searched in the extra, then the media folder
    // as "mpg", "avi", "mp3") opened in the rectangle of the window, appended and registered; 0 when not
    // initialised, without a device or when the file is not found. Closing takes this world's own.
    uint32_t OpenMedia(const char* pFileName, int iX, int iY, int iWidth, int iHeight);
    void CloseMedia(uint32_t uMedia);
    // A closed script socket, appended and registered. Deleting takes this world's own (or one made by
    // Accept, which belongs to no world) and closes it.
    uint32_t CreateNetSocket();
    void DeleteNetSocket(uint32_t uSocket);

    // Folder setters copy at most 127 characters (a longer text is cut); null leaves the folder.
    void SetFolder(KxWorldFolder folder, const char* pPath);
    const char* GetFolder(KxWorldFolder folder) const;
    void SetTexturePath(const char* p) { SetFolder(KX_FOLDER_TEXTURE, p); }
    void SetAudioPath(const char* p) { SetFolder(KX_FOLDER_AUDIO, p); }
    void SetModelPath(const char* p) { SetFolder(KX_FOLDER_MODEL, p); }
    void SetImagePath(const char* p) { SetFolder(KX_FOLDER_IMAGE, p); }
    void SetCharacterPath(const char* p) { SetFolder(KX_FOLDER_CHARACTER, p); }
    void SetMediaPath(const char* p) { SetFolder(KX_FOLDER_MEDIA, p); }
    void SetShaderPath(const char* p) { SetFolder(KX_FOLDER_SHADER, p); }
    void SetExtraPath(const char* p) { SetFolder(KX_FOLDER_EXTRA, p); }
    const char* GetTexturePath() const { return GetFolder(KX_FOLDER_TEXTURE); }
    const char* GetAudioPath() const { return GetFolder(KX_FOLDER_AUDIO); }
    const char* GetModelPath() const { return GetFolder(KX_FOLDER_MODEL); }
    virtual const char* GetImagePath() const { return GetFolder(KX_FOLDER_IMAGE); }
    const char* GetCharacterPath() const { return GetFolder(KX_FOLDER_CHARACTER); }
    const char* GetMediaPath() const { return GetFolder(KX_FOLDER_MEDIA); }
    const char* GetShaderPath() const { return GetFolder(KX_FOLDER_SHADER); }
    virtual const char* GetExtraPath() const { return GetFolder(KX_FOLDER_EXTRA); }
    // Packed data archives, one of each reader per kind 1, 2, 3 and 5. Loading opens a new archive and
    // puts it in the kind's slot (the one that held it is closed and deleted); 0 when it does not open
    // or for another kind. Closing empties the slot; 0 when it was empty.
    int LoadOmniFile(const char* pPath, int iKind);
    int CloseOmniFile(int iKind);
    virtual iLSyOmniFile* GetOmniFile(int iKind) const;
    int LoadBatchOmniFile(const char* pPath, int iKind);
    int CloseBatchOmniFile(int iKind);
    virtual iLSyBatchOmniFile* GetBatchOmniFile(int iKind) const;

    iLSyList& GetViewportList() { return m_Viewports; }
    iLSyList& GetSceneList() { return m_Scenes; }
    iLSyList& GetScene2DList() { return m_Scenes2D; }

    // Materials (iLSyGameWorldContent.cpp). Colours are r, g, b triples (null: ambient 0.2, the others
    // 0.8; the shininess only counts with a specular colour). The texture name may name a texture list
    // ("ifl"); a texture count n > 0 loads name00 ... name(n-1), each a texture of its own. The alpha
    // word is set by the colour key or an alpha-map name. Never fails: the material index. The
    // reference count starts at 0 (users beyond the first).
    virtual int CreateMaterial(const char* pName, int iTextureCount, const float* pAmbient,
                               const float* pDiffuse, const float* pSpecular, float fShininess,
                               const float* pEmissive, int iColorKey, int iKeyRed, int iKeyGreen, int iKeyBlue,
                               const char* pAlphaMap, int iDevice1, int iDevice2);
    int CreateWritableMaterial(const char* pName, int iWidth, int iHeight, const float* pAmbient,
                               const float* pDiffuse, const float* pSpecular, float fShininess,
                               const float* pEmissive, int iDevice1, int iDevice2);
    int CreateShadowMap(int iWidth, int iHeight, const float* pFirst, const float* pSecond);
    // A new material with the same colours, flags and (shared, counted) textures; -1 for an unknown index.
    virtual int CloneMaterial(int iMaterial);
    // As CloneMaterial, with every layer loaded again; -1 for an unknown index or a layer that fails.
    virtual int CopyMaterial(int iMaterial, int iShare);
    int AddTextureLayer(int iMaterial, const char* pName, int iTextureCount, int iKind, int iColorKey,
                        int iKeyRed, int iKeyGreen, int iKeyBlue, const char* pAlphaMap, int iDevice1,
                        int iDevice2);
    int ReplaceTextureLayer(int iMaterial, int iTexture, int iLayer, const char* pName, int iKind,
                            int iColorKey, int iKeyRed, int iKeyGreen, int iKeyBlue, const char* pAlphaMap,
                            int iDevice1, int iDevice2);
    // Drops one reference (not below 0); at 0 the material is freed.
    virtual void DeleteMaterial(int iMaterial);
    // Frees the listed materials (every one of this world's when pIndices is null) whose count is 0.
    void ReleaseUnusedMaterials(const int* pIndices, int iCount);
    // Texture layers of the world's texture list; null when the file is not found or not an image.
    iL3DTextureLayer* LoadTexture(const char* pFileName, int iKind, int iColorKey, int iKeyRed, int iKeyGreen,
                                  int iKeyBlue, const char* pAlphaMap, int iShare, int iDevice1, int iDevice2);
    iL3DTextureLayer* CreateRenderTexture(const char* pName, int iWidth, int iHeight);
    iL3DTextureLayer* CreateWritableTexture(const char* pName, int iWidth, int iHeight, int iDevice1, int iDevice2);
    iLSyList& GetTextureList() { return m_TextureLayers; }
    // Searches of the archives and folders for a texture's file so far. A name not found is not sought
    // again while the archives are the same and the folders it was sought in have not changed.
    int GetTextureSearches() const { return m_iTextureSearches; }

    // Shaders from shader files (the name's own folder and extension, else the extra then the shader
    // folder with "lvs", "lvs", "vsh" or "lps", "lps", "psh"): the id, 0 when not found or not built.
    // Deleting takes the shader off every node that wears it and frees it at once, whatever its count.
    uint32_t CreateVertexShader(const char* pFileName);
    uint32_t CreatePixelShader(const char* pFileName);
    void DeleteVertexShader(uint32_t uShader);
    void DeletePixelShader(uint32_t uShader);
    // Take or drop a node's reference on a pose set or blend tree set (0: nothing). Taking one gives 0
    // when the id names no set; dropping the last reference frees the set.
    virtual int ReferencePoseSet(uint32_t uPoseSet);
    virtual int ReferenceBlendTreeSet(uint32_t uBlendTreeSet);
    virtual void DeletePoseSet(uint32_t uPoseSet);
    virtual void DeleteBlendTreeSet(uint32_t uBlendTreeSet);
    // New empty pose sets, blend tree sets and blend nodes of this world, registered with no reference;
    // released with the world at the latest.
    uint32_t CreatePoseSet();
    uint32_t CreateBlendTreeSet();
    uint32_t CreateBlendNode();
    // Drops one reference of a blend node; the last one releases its children the same way.
    void ReleaseBlendNode(uint32_t uBlendNode);

  private:
    int Adopt(iL3DMaterial* pMaterial);
    void FreeMaterial(iL3DMaterial* pMaterial);
    void ReleaseMaterialTexture(iL3DMaterialTexture* pTexture);
    void DeleteLayer(iL3DTextureLayer* pLayer);
    // Steps 3-6 of material creation: the textures of a name, appended to textures.
    void LoadMaterialTextures(iL3DMaterial* pMaterial, std::vector<iL3DMaterialTexture*>& textures,
                              const char* pName, int iTextureCount, int iKind, int iColorKey, int iRed,
                              int iGreen, int iBlue, const char* pAlphaMap, int iDevice1, int iDevice2);
    void SetTextures(iL3DMaterial* pMaterial, const std::vector<iL3DMaterialTexture*>& textures);
    uint32_t CreateShader(const char* pFileName, int bPixel);
    void DeleteShader(iLSyShader* pShader);
    // Closes the archives, frees the shaders and the layers left in the texture list.
    void ReleaseContent();
    bool HasDevice() const { return m_bInitialized && m_uDevice != 0; }
    static void Append(iLSyList& list, void* pObject);
    static bool TakeOut(iLSyList& list, void* pObject);

    int m_bInitialized = 0;
    void* m_pWindow = nullptr;
    uint32_t m_uDevice = 0;
    int32_t m_iSoundDevice = 0;
    int m_bFullScreen = 0;
    iLSyList m_Viewports;
    iLSyList m_Scenes;
    iLSyList m_Scenes2D;
    iLSyList m_Images;
    iLSyList m_TextureLayers;
    iLSyList m_Audio;
    iLSyList m_Media;
    iLSyList m_Sockets;
    float m_afAmbient[3] = {0.0f, 0.0f, 0.0f};
    iLSyInput* m_pInput = nullptr;
    char m_aszFolders[KX_FOLDER_COUNT][kFolderSize];
    int m_iRenderGroups = 1;
    int m_iFontCharSet = FONT_BIG5;

    std::vector<iL3DMaterial*> m_Materials; // the records this world made and still owns
    iLSyOmniFile* m_apOmniFile[4] = {};       // kinds 1, 2, 3, 5
    iLSyBatchOmniFile* m_apBatchOmniFile[4] = {};
    std::vector<iLSyShader*> m_Shaders;

    // Texture names not found, with where they were sought and how those folders stood.
    struct MissedTexture
    {
        std::string sPlaces;
        std::vector<Pf::FolderStamp> stamps;
        int iArchiveChanges = 0;
    };
    bool StillMissing(const std::string& sName, const std::string& sFolder) const;
    void NoteMissing(const std::string& sName, const std::string& sFolder);
    std::string TexturePlaces(const std::string& sFolder) const;
    bool StampTexturePlaces(const std::string& sFolder, std::vector<Pf::FolderStamp>& stamps) const;
    std::unordered_map<std::string, MissedTexture> m_MissedTextures;
    int m_iArchiveChanges = 0;
    int m_iTextureSearches = 0;
};
