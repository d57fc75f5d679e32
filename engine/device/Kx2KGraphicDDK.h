#pragma once
// The graphics device: one render device per game window, the adapter and mode enumeration that
// decides how it is made, the device layer's handle tables, and the small queries the world and the
// scripts reach through it.
#include "Platform/PfRenderDevice.h"
#include "engine/device/Kx2KHandleTable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct Kx2KViewport;
struct Kx2KImageSurface;
struct Kx2KRenderSlotSet;
struct Kx2KMaterial;
struct Kx2KTexture;
struct Kx2KVertexShader;
struct Kx2KPixelShader;

// Channel placement of a pixel format: a value v (0-255) goes to (v >> loss) << shift in 16-bit
// formats and to v << shift in wider ones.
struct Kx2KPixelFormat
{
    int iAShift = 24, iRShift = 16, iGShift = 8, iBShift = 0;
    int iALoss = 0, iRLoss = 0, iGLoss = 0, iBLoss = 0;
};

struct Kx2KTextureFormat
{
    int iBits = 0; // 32 or 16
    Pf::RenderFormat format = Pf::kFmtUnknown;
};

struct Kx2KModeInfo
{
    uint32_t uWidth = 0;
    uint32_t uHeight = 0;
    Pf::RenderFormat format = Pf::kFmtUnknown;
    uint32_t uBehaviour = 0;
    Pf::RenderFormat depthFormat = Pf::kFmtUnknown;
};

struct Kx2KDeviceInfo
{
    Pf::RenderDeviceType type = Pf::kDevTypeHal;
    Pf::RenderCaps caps;
    std::string sName; // "HAL" or "REF"
    int bCanWindow = 0;
    std::vector<Kx2KModeInfo> modes; // at most 200
    int iCurrentMode = 0;
    int bWindowed = 0;
    int aMultiSample[2] = {0, 0};
};

struct Kx2KAdapterInfo
{
    uint8_t aGuid[16] = {};
    std::string sDriver;
    std::string sDescription;
    std::vector<Kx2KDeviceInfo> devices; // at most 16
    int iCurrentDevice = 0;
    Pf::DisplayMode desktop;
    uint32_t uDriverVersionHigh = 0;
    uint32_t uDriverVersionLow = 0;
    int bHasHal = 0;
};

struct Kx2KDisplayModeEntry
{
    uint32_t uWidth = 0;
    uint32_t uHeight = 0;
    Pf::RenderFormat format = Pf::kFmtUnknown;
};

// Process-wide results of the last enumeration.
struct Kx2KEnumeration
{
    static constexpr int kMaxAdapters = 4;
    static constexpr int kMaxKeptModes = 200;
    static constexpr int kDisplayModes = 64;
    int iAdapterCount = 0;
    Kx2KAdapterInfo aAdapters[kMaxAdapters];
    int iSelectedAdapter = -1;
    Pf::RenderFormat desktopFormat = Pf::kFmtA8R8G8B8;
    int iDesktopWidth = 0, iDesktopHeight = 0, iDesktopRefresh = 0, iDesktopDepth = 0;
    Kx2KDisplayModeEntry aDisplayModes[kDisplayModes];
};

// The state cache's starting values, set at creation: a state goes to the card only when it differs
// from its word here (Kx2KRenderState.h).
struct Kx2KStateCache
{
    int iDepthTest = 1, iDepthWrite = 0;
    int iTextureFilter = 1, iSpecular = 1, iClipping = 1, iAlphaBlend = 0;
    uint32_t uSrcBlend = 5, uDestBlend = 6;
    int iAddressMode = 1, iLighting = 0, iFog = 0;
    uint32_t uAlphaRef = 191;
    int iFogMode = 0;
    float afFogColor[3] = {0, 0, 0};
    float fFogStart = -1.0f, fFogEnd = -1.0f, fFogDensity = 0.5f;
    int iAlphaTest = 1;
    uint32_t uFvf = 0;
    uint32_t uPixelShader = 0;
    Pf::RenderVertexShader* pVertexShader = nullptr;
    int bReset = 0; // the cached states are sent again before the next draw
    uint32_t aStage[Pf::kMaxTextureStages][Pf::kStageStateLimit] = {};
    uint32_t aSampler[Pf::kMaxTextureStages][Pf::kStageStateLimit] = {};
};

struct Kx2KGraphicDDK
{
    int iWindowX = 0, iWindowY = 0;
    int iWidth = 0, iHeight = 0;
    void* pWindow = nullptr;
    int bFullScreen = 0;
    int iColorDepth = 0;
    int bUseDepthBuffer = 0;
    Pf::RenderSystem* pD3D = nullptr;
    Pf::RenderDevice* pDevice = nullptr;
    Pf::RenderCaps caps;
    uint32_t uBehaviour = 0;
    Pf::SurfaceDesc backBufferDesc;
    Pf::RenderSurface* pBackBuffer = nullptr;
    Pf::RenderSurface* pDepthSurface = nullptr;
    Pf::PresentParameters presentParameters;
    uint16_t aSavedGamma[3][256] = {};
    Kx2KViewport* pWindowViewport = nullptr;
    uint32_t uAmbient = 0;
    Pf::RenderFont* pFont = nullptr;
    Pf::RenderSpriteBatch* pSpriteBatch = nullptr; // made by the 2D layer
    int bMultiTexture = 0;
    int bSoftwareVertexProcessing = 0;
    int bHardwareTnL = 0;
    int bHasPixelShaders = 0;
    uint32_t uDefaultMaterial = 0;
    const Kx2KTextureFormat* pOpaqueFormat = nullptr;
    const Kx2KTextureFormat* pAlphaFormat = nullptr;
    int iLightsUsed = 0;
    int iLightSlotCount = 0;
    Pf::RenderLight* pLightSlots = nullptr;
    const Pf::RenderViewport* pCurrentViewport = nullptr;
    Kx2KStateCache stateCache;
    uint8_t bDialogBoxMode = 0;
    int aBenchMark[2] = {0, 0};
};

// Handle tables, with their type bytes.
Kx2KHandleTable<Kx2KGraphicDDK>& Kx2KDevices();
Kx2KHandleTable<Kx2KViewport>& Kx2KViewports();
Kx2KHandleTable<Kx2KImageSurface>& Kx2KImageSurfaces();
Kx2KHandleTable<Kx2KRenderSlotSet>& Kx2KRenderSlotSets();
Kx2KHandleTable<Kx2KMaterial>& Kx2KMaterials();
Kx2KHandleTable<Kx2KTexture>& Kx2KTextures();
Kx2KHandleTable<Kx2KVertexShader>& Kx2KVertexShaders();
Kx2KHandleTable<Kx2KPixelShader>& Kx2KPixelShaders();

Kx2KEnumeration& Kx2KGetEnumeration();
// The texture format table (at most 4 entries), filled by the first device of the process.
const std::vector<Kx2KTextureFormat>& Kx2KGetTextureFormats();
// The display description (from the desktop format) and the texture description (from the format of
// the texture being converted).
Kx2KPixelFormat& Kx2KDisplayPixelFormat();
Kx2KPixelFormat& Kx2KTexturePixelFormat();
// Sets a description from a format's row; formats without a row give the texture description the
// A8R8G8B8 row and leave the display description as it is.
void Kx2KSetDisplayPixelFormat(Pf::RenderFormat format);
void Kx2KSetTexturePixelFormat(Pf::RenderFormat format);
// Capability words of the process, set by the first device.
int Kx2KGetMaxTextureStages();
int Kx2KNoIndexedVertexBlend();
// Puts every process-wide record back to its state at start (a new process).
void Kx2KResetDeviceProcessState();

// Device messages ("Kx2K Error ...", "Kx2K [INFO] ...") go here and are dropped; a hook may watch them.
void Kx2KDiagnostic(const char* pText);
using Kx2KDiagnosticHook = void (*)(const char* pText);
void Kx2KSetDiagnosticHook(Kx2KDiagnosticHook hook);

uint32_t Kx2KCreateGraphicDevice(void* pWindow, int iX, int iY, int iWidth, int iHeight, int iColorDepth,
                                 int bFullScreen);
void Kx2KReleaseGraphicDevice(uint32_t uDevice);
Kx2KGraphicDDK* Kx2KFindGraphicDevice(uint32_t uDevice);
int Kx2KInitGraphicDevice(Kx2KGraphicDDK* pDDK);
// Enumerates the adapters of the render system for the device record (step of the initialisation).
int Kx2KEnumerateAdapters(Kx2KGraphicDDK* pDDK);

int Kx2KGetColorDepth(uint32_t uDevice);
void Kx2KGetMaxTextureSize(uint32_t uDevice, int* pFirst, int* pSecond);
uint32_t Kx2KGetAvailableTextureMemory(uint32_t uDevice);
Pf::RenderDevice* Kx2KGetGraphicDevice(uint32_t uDevice);
void Kx2KGetBenchMark(uint32_t uDevice, int* pFirst, int* pSecond);
void Kx2KUpdateWindowPosition(uint32_t uDevice, int iX, int iY);
// The previous show state of the device cursor (0 without a device).
int Kx2KShowCursor(uint32_t uDevice, int bShow);
// Moves the device cursor at once; 1, or 0 without a device.
int Kx2KSetCursorPosition(uint32_t uDevice, int iX, int iY);

int Kx2KGetGammaRamp(Kx2KGraphicDDK* pDDK, uint16_t* pRed, uint16_t* pGreen, uint16_t* pBlue);
int Kx2KGetGammaRamp(uint32_t uDevice, uint16_t* pRed, uint16_t* pGreen, uint16_t* pBlue);
int Kx2KSetGammaRamp(uint32_t uDevice, const uint16_t* pRed, const uint16_t* pGreen, const uint16_t* pBlue,
                     int bCalibrate);
int Kx2KResetGammaRamp(uint32_t uDevice, int bCalibrate);

void Kx2KMessageOnScreen(uint32_t uDevice, int iX, int iY, const char* pText, uint8_t red, uint8_t green,
                         uint8_t blue);
int Kx2KSaveFrameBufferToFile(uint32_t uDevice, const char* pFileName);
std::vector<std::pair<int, int>>& Kx2KGetDisplayModes(std::vector<std::pair<int, int>>& modes);
// The register must be below the device's constant count (scripts choose it).
void Kx2KSetVertexShaderConstant(uint32_t uDevice, int iRegister, float f0, float f1, float f2, float f3);
void Kx2KSetPixelShaderConstant(uint32_t uDevice, int iRegister, float f0, float f1, float f2, float f3);
