#pragma once
// The render device the engine draws through: adapters and their modes, one device per window,
// surfaces, textures, vertex and index buffers, declarations, vertex shader text, fixed-function state
// and indexed drawing. Numbers (formats, pools, usages, states, results) are the ones the engine keeps in
// its records and files, so every backend speaks them. Backends: the recording device (PfRecordingDevice)
// and OpenGL (PfGlDevice).
//
// Objects are reference counted: every Create and Get that hands out an object adds a reference that
// the caller gives back with Release. Locked memory is addressed by its pitch (bytes per row).
#include "Platform/PfShaderAssembly.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pf
{
// Results: 0 and above succeed.
using RenderResult = int32_t;
constexpr RenderResult kRenderOk = 0;
constexpr RenderResult kRenderFail = static_cast<int32_t>(0x80004005u);
constexpr RenderResult kRenderOutOfMemory = static_cast<int32_t>(0x8007000Eu);
constexpr RenderResult kRenderNotAvailable = static_cast<int32_t>(0x8876086Au);
constexpr RenderResult kRenderInvalidCall = static_cast<int32_t>(0x8876086Cu);
constexpr RenderResult kRenderDeviceLost = static_cast<int32_t>(0x88760868u);
constexpr RenderResult kRenderDeviceNotReset = static_cast<int32_t>(0x88760869u);
constexpr RenderResult kRenderOutOfVideoMemory = static_cast<int32_t>(0x8876017Cu);
inline bool RenderSucceeded(RenderResult r)
{
    return r >= 0;
}

// Pixel, depth and index formats.
using RenderFormat = uint32_t;
constexpr RenderFormat kFmtUnknown = 0;
constexpr RenderFormat kFmtR8G8B8 = 20;
constexpr RenderFormat kFmtA8R8G8B8 = 21;
constexpr RenderFormat kFmtX8R8G8B8 = 22;
constexpr RenderFormat kFmtR5G6B5 = 23;
constexpr RenderFormat kFmtX1R5G5B5 = 24;
constexpr RenderFormat kFmtA1R5G5B5 = 25;
constexpr RenderFormat kFmtA4R4G4B4 = 26;
constexpr RenderFormat kFmtA8R3G3B2 = 29;
constexpr RenderFormat kFmtX4R4G4B4 = 30;
constexpr RenderFormat kFmtA8B8G8R8 = 32;
constexpr RenderFormat kFmtX8B8G8R8 = 33;
constexpr RenderFormat kFmtD15S1 = 73;
constexpr RenderFormat kFmtD16 = 80;
constexpr RenderFormat kFmtIndex16 = 101;
constexpr RenderFormat kFmtIndex32 = 102;
// Bytes per pixel of a colour or depth format (0 for formats the device does not hold).
int FormatBytes(RenderFormat format);

using RenderPool = uint32_t;
constexpr RenderPool kPoolDefault = 0; // video memory: lost with the device
constexpr RenderPool kPoolManaged = 1;
constexpr RenderPool kPoolSystemMem = 2;
constexpr RenderPool kPoolScratch = 3;

constexpr uint32_t kUsageRenderTarget = 0x1;
constexpr uint32_t kUsageDepthStencil = 0x2;
constexpr uint32_t kUsageWriteOnly = 0x8;
constexpr uint32_t kUsageDoNotClip = 0x20;

using RenderDeviceType = uint32_t;
constexpr RenderDeviceType kDevTypeHal = 1;
constexpr RenderDeviceType kDevTypeRef = 2;

using RenderResourceType = uint32_t;
constexpr RenderResourceType kRTypeSurface = 1;
constexpr RenderResourceType kRTypeTexture = 3;
constexpr RenderResourceType kRTypeVertexBuffer = 6;
constexpr RenderResourceType kRTypeIndexBuffer = 7;

// Device creation behaviour.
constexpr uint32_t kCreateSoftwareVertexProcessing = 0x20;
constexpr uint32_t kCreateHardwareVertexProcessing = 0x40;
constexpr uint32_t kCreateMixedVertexProcessing = 0x80;

// Capability bits the engine reads.
constexpr uint32_t kDevCapsHwTransformAndLight = 0x10000;
constexpr uint32_t kCaps2FullScreenGamma = 0x20000;
constexpr uint32_t kCaps2CanCalibrateGamma = 0x100000;
constexpr uint32_t kRasterCapsFogVertex = 0x80;
constexpr uint32_t kRasterCapsFogTable = 0x100;
constexpr uint32_t kRasterCapsFogRange = 0x10000;
constexpr uint32_t PixelShaderVersion(uint32_t uMajor, uint32_t uMinor)
{
    return 0xFFFF0000u | uMajor << 8 | uMinor;
}
constexpr uint32_t VertexShaderVersion(uint32_t uMajor, uint32_t uMinor)
{
    return 0xFFFE0000u | uMajor << 8 | uMinor;
}

// Lock flags.
constexpr uint32_t kLockReadOnly = 0x10;
constexpr uint32_t kLockNoSysLock = 0x800;

constexpr uint32_t kPresentFlagLockableBackBuffer = 0x1;
constexpr uint32_t kSwapEffectDiscard = 1;

constexpr uint32_t kClearTarget = 0x1;
constexpr uint32_t kClearZBuffer = 0x2;

constexpr uint32_t kGammaNoCalibration = 0;
constexpr uint32_t kGammaCalibrate = 1;

constexpr uint32_t kCursorImmediateUpdate = 1;

// Transforms.
constexpr uint32_t kTsView = 2;
constexpr uint32_t kTsProjection = 3;
constexpr uint32_t kTsTexture0 = 16;
constexpr uint32_t kTsWorld = 256;

// Render states.
constexpr uint32_t kRsZEnable = 7;
constexpr uint32_t kRsFillMode = 8;
constexpr uint32_t kRsShadeMode = 9;
constexpr uint32_t kRsZWriteEnable = 14;
constexpr uint32_t kRsAlphaTestEnable = 15;
constexpr uint32_t kRsSrcBlend = 19;
constexpr uint32_t kRsDestBlend = 20;
constexpr uint32_t kRsCullMode = 22;
constexpr uint32_t kRsZFunc = 23;
constexpr uint32_t kRsAlphaRef = 24;
constexpr uint32_t kRsAlphaFunc = 25;
constexpr uint32_t kRsDitherEnable = 26;
constexpr uint32_t kRsAlphaBlendEnable = 27;
constexpr uint32_t kRsFogEnable = 28;
constexpr uint32_t kRsSpecularEnable = 29;
constexpr uint32_t kRsFogColor = 34;
constexpr uint32_t kRsFogTableMode = 35;
constexpr uint32_t kRsFogStart = 36;
constexpr uint32_t kRsFogEnd = 37;
constexpr uint32_t kRsFogDensity = 38;
constexpr uint32_t kRsRangeFogEnable = 48;
constexpr uint32_t kRsClipping = 136;
constexpr uint32_t kRsLighting = 137;
constexpr uint32_t kRsAmbient = 139;
constexpr uint32_t kRsFogVertexMode = 140;
constexpr uint32_t kRsColorVertex = 141;
constexpr uint32_t kRsNormalizeNormals = 143;
constexpr uint32_t kRsBlendOp = 171;
constexpr uint32_t kRenderStateLimit = 256; // every state number is below this

// Sampler states.
constexpr uint32_t kSampAddressU = 1;
constexpr uint32_t kSampAddressV = 2;
constexpr uint32_t kSampMagFilter = 5;
constexpr uint32_t kSampMinFilter = 6;
constexpr uint32_t kSampMipFilter = 7;
constexpr uint32_t kSampMipMapLodBias = 8;
constexpr uint32_t kSamplerStateLimit = 14;

// Texture stage states.
constexpr uint32_t kTssColorOp = 1;
constexpr uint32_t kTssColorArg1 = 2;
constexpr uint32_t kTssColorArg2 = 3;
constexpr uint32_t kTssAlphaOp = 4;
constexpr uint32_t kTssAlphaArg1 = 5;
constexpr uint32_t kTssAlphaArg2 = 6;
constexpr uint32_t kTssTexCoordIndex = 11;
constexpr uint32_t kTssTextureTransformFlags = 24;
constexpr uint32_t kStageStateLimit = 33;
constexpr int kMaxTextureStages = 8;
constexpr int kMaxLights = 8;

// State values: fill, shade, blend, cull, compare, fog modes, sampler filters and address modes,
// texture operations and arguments, texture coordinate sources and transform flags.
constexpr uint32_t kFillSolid = 3;
constexpr uint32_t kShadeGouraud = 2;
constexpr uint32_t kBlendSrcAlpha = 5;
constexpr uint32_t kBlendInvSrcAlpha = 6;
constexpr uint32_t kBlendOpAdd = 1;
constexpr uint32_t kCullCcw = 3;
constexpr uint32_t kCmpLessEqual = 4;
constexpr uint32_t kCmpGreater = 5;
constexpr uint32_t kFogModeExp = 1;
constexpr uint32_t kFogModeExp2 = 2;
constexpr uint32_t kFogModeLinear = 3;
constexpr uint32_t kTexFilterNone = 0;
constexpr uint32_t kTexFilterPoint = 1;
constexpr uint32_t kTexFilterLinear = 2;
constexpr uint32_t kAddressWrap = 1;
constexpr uint32_t kAddressClamp = 3;
constexpr uint32_t kTopDisable = 1;
constexpr uint32_t kTopSelectArg1 = 2;
constexpr uint32_t kTopSelectArg2 = 3;
constexpr uint32_t kTopModulate = 4;
constexpr uint32_t kTopAdd = 7;
constexpr uint32_t kTopBlendTextureAlpha = 13;
constexpr uint32_t kTaDiffuse = 0;
constexpr uint32_t kTaCurrent = 1;
constexpr uint32_t kTaTexture = 2;
constexpr uint32_t kTciCameraSpaceNormal = 0x10000;
constexpr uint32_t kTtffCount2 = 2;
inline uint32_t FloatBits(float f)
{
    uint32_t u = 0;
    __builtin_memcpy(&u, &f, sizeof(u));
    return u;
}

// Primitives.
constexpr uint32_t kPrimPointList = 1;
constexpr uint32_t kPrimLineList = 2;
constexpr uint32_t kPrimLineStrip = 3;
constexpr uint32_t kPrimTriangleList = 4;
constexpr uint32_t kPrimTriangleStrip = 5;
constexpr uint32_t kPrimTriangleFan = 6;

// Vertex declaration element types, methods and usages; kDeclEnd ends a list.
constexpr uint8_t kDeclTypeFloat2 = 1;
constexpr uint8_t kDeclTypeFloat3 = 2;
constexpr uint8_t kDeclTypeColor = 4;
constexpr uint8_t kDeclTypeUnused = 17;
constexpr uint8_t kDeclMethodDefault = 0;
constexpr uint8_t kDeclUsagePosition = 0;
constexpr uint8_t kDeclUsageNormal = 3;
constexpr uint8_t kDeclUsageTexCoord = 5;
constexpr uint8_t kDeclUsageColor = 10;

// Surface filters and the "whatever the image has" value of the image helpers.
constexpr uint32_t kFilterNone = 1;
constexpr uint32_t kFilterPoint = 2;
constexpr uint32_t kFilterLinear = 3;
constexpr uint32_t kFilterBox = 5;
constexpr uint32_t kRenderDefault = 0xFFFFFFFFu;

struct RenderRect
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct DisplayMode
{
    uint32_t uWidth = 0;
    uint32_t uHeight = 0;
    uint32_t uRefreshRate = 0;
    RenderFormat format = kFmtUnknown;
};

struct AdapterIdentifier
{
    std::string sDriver;
    std::string sDescription;
    uint32_t uDriverVersionHigh = 0;
    uint32_t uDriverVersionLow = 0;
    uint8_t aDeviceGuid[16] = {};
};

struct RenderCaps
{
    RenderDeviceType deviceType = kDevTypeHal;
    uint32_t uAdapter = 0;
    uint32_t uCaps2 = 0;
    uint32_t uDevCaps = 0;
    uint32_t uRasterCaps = 0;
    uint32_t uMaxTextureWidth = 0;
    uint32_t uMaxTextureHeight = 0;
    uint32_t uMaxSimultaneousTextures = 0;
    uint32_t uMaxActiveLights = 0;
    uint32_t uMaxVertexBlendMatrixIndex = 0;
    uint32_t uMaxPrimitiveCount = 0;
    uint32_t uMaxVertexIndex = 0;
    uint32_t uVertexShaderVersion = 0;
    uint32_t uMaxVertexShaderConst = 0;
    uint32_t uPixelShaderVersion = 0;
};

struct CreationParameters
{
    uint32_t uAdapter = 0;
    RenderDeviceType deviceType = kDevTypeHal;
    void* pWindow = nullptr;
    uint32_t uBehaviour = 0;
};

struct PresentParameters
{
    uint32_t uBackBufferWidth = 0;
    uint32_t uBackBufferHeight = 0;
    RenderFormat backBufferFormat = kFmtUnknown;
    uint32_t uBackBufferCount = 1;
    uint32_t uMultiSample = 0;
    uint32_t uSwapEffect = kSwapEffectDiscard;
    void* pWindow = nullptr; // the backend's window handle
    bool bWindowed = true;
    bool bAutoDepthStencil = false;
    RenderFormat autoDepthStencilFormat = kFmtUnknown;
    uint32_t uFlags = 0;
    uint32_t uRefreshRate = 0;
    uint32_t uPresentationInterval = 0;
};

struct SurfaceDesc
{
    RenderFormat format = kFmtUnknown;
    RenderResourceType type = kRTypeSurface;
    uint32_t uUsage = 0;
    RenderPool pool = kPoolDefault;
    uint32_t uWidth = 0;
    uint32_t uHeight = 0;
};

struct BufferDesc
{
    RenderFormat format = kFmtUnknown; // index format of an index buffer
    uint32_t uUsage = 0;
    RenderPool pool = kPoolDefault;
    uint32_t uSize = 0;
    uint32_t uFvf = 0;
};

struct LockedRect
{
    int32_t iPitch = 0;
    void* pBits = nullptr;
};

struct RenderViewport
{
    uint32_t uX = 0, uY = 0, uWidth = 0, uHeight = 0;
    float fMinZ = 0.0f, fMaxZ = 1.0f;
};

struct ColorValue
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

struct RenderVector
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Row-major, row vectors multiplied on the left.
struct RenderMatrix
{
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

struct RenderMaterial
{
    ColorValue diffuse, ambient, specular, emissive;
    float fPower = 0.0f;
};

constexpr uint32_t kLightPoint = 1;
constexpr uint32_t kLightSpot = 2;
constexpr uint32_t kLightDirectional = 3;
struct RenderLight
{
    uint32_t uType = kLightDirectional;
    ColorValue diffuse, specular, ambient;
    RenderVector position, direction;
    float fRange = 0.0f, fFalloff = 0.0f;
    float fAttenuation0 = 0.0f, fAttenuation1 = 0.0f, fAttenuation2 = 0.0f;
    float fTheta = 0.0f, fPhi = 0.0f;
};

struct VertexElement
{
    uint16_t uStream = 0;
    uint16_t uOffset = 0;
    uint8_t uType = kDeclTypeFloat3;
    uint8_t uMethod = kDeclMethodDefault;
    uint8_t uUsage = kDeclUsagePosition;
    uint8_t uUsageIndex = 0;
};
constexpr VertexElement kDeclEnd = {0xFF, 0, kDeclTypeUnused, 0, 0, 0};

// 256 entries per channel, 16 bits each.
struct GammaRamp
{
    uint16_t aRed[256] = {};
    uint16_t aGreen[256] = {};
    uint16_t aBlue[256] = {};
};

class RenderObject
{
  public:
    virtual uint32_t AddRef() = 0;
    // The count left; at 0 the object is gone.
    virtual uint32_t Release() = 0;

  protected:
    virtual ~RenderObject() = default;
};

class RenderSurface : public RenderObject
{
  public:
    virtual RenderResult GetDesc(SurfaceDesc& desc) = 0;
    // pRect null locks the whole surface.
    virtual RenderResult LockRect(LockedRect& locked, const RenderRect* pRect, uint32_t uFlags) = 0;
    virtual RenderResult UnlockRect() = 0;
};

class RenderTexture : public RenderObject
{
  public:
    virtual uint32_t GetLevelCount() = 0;
    virtual RenderResult GetLevelDesc(uint32_t uLevel, SurfaceDesc& desc) = 0;
    virtual RenderResult GetSurfaceLevel(uint32_t uLevel, RenderSurface** ppSurface) = 0;
    virtual RenderResult LockRect(uint32_t uLevel, LockedRect& locked, const RenderRect* pRect,
                                  uint32_t uFlags) = 0;
    virtual RenderResult UnlockRect(uint32_t uLevel) = 0;
    // pRect null marks the whole texture for the next UpdateTexture.
    virtual RenderResult AddDirtyRect(const RenderRect* pRect) = 0;
};

class RenderVertexBuffer : public RenderObject
{
  public:
    // uSize 0 locks from uOffset to the end.
    virtual RenderResult Lock(uint32_t uOffset, uint32_t uSize, void** ppData, uint32_t uFlags) = 0;
    virtual RenderResult Unlock() = 0;
    virtual RenderResult GetDesc(BufferDesc& desc) = 0;
};

class RenderIndexBuffer : public RenderObject
{
  public:
    virtual RenderResult Lock(uint32_t uOffset, uint32_t uSize, void** ppData, uint32_t uFlags) = 0;
    virtual RenderResult Unlock() = 0;
    virtual RenderResult GetDesc(BufferDesc& desc) = 0;
};

class RenderVertexDeclaration : public RenderObject
{
  public:
    // The elements without the end marker.
    virtual std::vector<VertexElement> GetElements() = 0;
};

// A vertex shader from its assembly text ("vs_1_1" ... ): creation assembles it (PfShaderAssembly) and
// fails on any error; the backend keeps the program and translates it.
class RenderVertexShader : public RenderObject
{
  public:
    virtual std::string GetText() = 0;
    virtual const ShaderProgram& GetProgram() = 0;
};

// Pixel shaders are only checked, never bound: the device is only ever told to use none.
class RenderPixelShader : public RenderObject
{
  public:
    virtual std::string GetText() = 0;
};

// The message-line font.
class RenderFont : public RenderObject
{
  public:
    virtual int DrawText(const char* pText, int iLength, const RenderRect& rect, uint32_t uFormat,
                         uint32_t uColor) = 0;
    virtual RenderResult OnLostDevice() = 0;
    virtual RenderResult OnResetDevice() = 0;
};

// The 2D batch: textured rectangles drawn in screen pixels, each through the batch's 2D transform.
constexpr uint32_t kSpriteAlphaBlend = 0x10;
class RenderSpriteBatch : public RenderObject
{
  public:
    virtual RenderResult Begin(uint32_t uFlags) = 0;
    virtual RenderResult SetTransform(const RenderMatrix& matrix) = 0;
    // pSource null draws the whole texture; pCentre and pPosition null mean the origin.
    virtual RenderResult Draw(RenderTexture* pTexture, const RenderRect* pSource, const RenderVector* pCentre,
                              const RenderVector* pPosition, uint32_t uColor) = 0;
    virtual RenderResult End() = 0;
};

struct FontDesc
{
    int iHeight = 0;
    int iWidth = 0;
    int iWeight = 0;
    int iMipLevels = 1;
    bool bItalic = false;
    int iCharSet = 0;
    int iPitchAndFamily = 0;
    std::string sFace;
};

class RenderDevice : public RenderObject
{
  public:
    // Lifecycle: kRenderOk, kRenderDeviceLost (wait) or kRenderDeviceNotReset (Reset may succeed now).
    virtual RenderResult TestCooperativeLevel() = 0;
    // Fails while any default-pool object is alive.
    virtual RenderResult Reset(PresentParameters& params) = 0;
    virtual RenderResult Present() = 0;
    virtual RenderResult SetDialogBoxMode(bool bOn) = 0;
    virtual uint32_t GetAvailableTextureMem() = 0;
    virtual RenderResult SetSoftwareVertexProcessing(bool bSoftware) = 0;
    virtual RenderResult GetDeviceCaps(RenderCaps& caps) = 0;
    virtual RenderResult GetCreationParameters(CreationParameters& params) = 0;
    virtual RenderResult GetBackBuffer(uint32_t uSwapChain, uint32_t uIndex, RenderSurface** ppSurface) = 0;
    virtual RenderResult GetDepthStencilSurface(RenderSurface** ppSurface) = 0;
    virtual void GetGammaRamp(uint32_t uSwapChain, GammaRamp& ramp) = 0;
    virtual void SetGammaRamp(uint32_t uSwapChain, uint32_t uFlags, const GammaRamp& ramp) = 0;
    virtual RenderResult SetCursorProperties(uint32_t uHotX, uint32_t uHotY, RenderSurface* pImage) = 0;
    virtual bool ShowCursor(bool bShow) = 0;
    virtual void SetCursorPosition(int iX, int iY, uint32_t uFlags) = 0;

    // Resources.
    virtual RenderResult CreateOffscreenPlainSurface(uint32_t uWidth, uint32_t uHeight, RenderFormat format,
                                                     RenderPool pool, RenderSurface** ppSurface) = 0;
    virtual RenderResult CreateRenderTarget(uint32_t uWidth, uint32_t uHeight, RenderFormat format,
                                            uint32_t uMultiSample, bool bLockable,
                                            RenderSurface** ppSurface) = 0;
    // uLevels 0 makes the whole chain down to 1 x 1.
    virtual RenderResult CreateTexture(uint32_t uWidth, uint32_t uHeight, uint32_t uLevels, uint32_t uUsage,
                                       RenderFormat format, RenderPool pool, RenderTexture** ppTexture) = 0;
    virtual RenderResult CreateVertexBuffer(uint32_t uLength, uint32_t uUsage, uint32_t uFvf, RenderPool pool,
                                            RenderVertexBuffer** ppBuffer) = 0;
    virtual RenderResult CreateIndexBuffer(uint32_t uLength, uint32_t uUsage, RenderFormat format,
                                           RenderPool pool, RenderIndexBuffer** ppBuffer) = 0;
    // From a system-memory texture to a default-pool one of the same format and levels.
    virtual RenderResult UpdateTexture(RenderTexture* pSource, RenderTexture* pDestination) = 0;
    // pElements ends with kDeclEnd.
    virtual RenderResult CreateVertexDeclaration(const VertexElement* pElements,
                                                 RenderVertexDeclaration** ppDeclaration) = 0;
    virtual RenderResult CreateVertexShader(const std::string& sText, RenderVertexShader** ppShader) = 0;
    virtual RenderResult CreateFont(const FontDesc& desc, RenderFont** ppFont) = 0;
    virtual RenderResult CreateSpriteBatch(RenderSpriteBatch** ppBatch) = 0;

    // Drawing.
    virtual RenderResult BeginScene() = 0;
    virtual RenderResult EndScene() = 0;
    virtual RenderResult Clear(uint32_t uCount, const RenderRect* pRects, uint32_t uFlags, uint32_t uColor,
                               float fZ, uint32_t uStencil) = 0;
    virtual RenderResult SetViewport(const RenderViewport& viewport) = 0;
    virtual RenderResult GetViewport(RenderViewport& viewport) = 0;
    virtual RenderResult SetRenderTarget(uint32_t uIndex, RenderSurface* pSurface) = 0;
    virtual RenderResult GetRenderTarget(uint32_t uIndex, RenderSurface** ppSurface) = 0;
    virtual RenderResult SetTransform(uint32_t uState, const RenderMatrix& matrix) = 0;
    virtual RenderResult GetTransform(uint32_t uState, RenderMatrix& matrix) = 0;
    virtual RenderResult SetRenderState(uint32_t uState, uint32_t uValue) = 0;
    virtual RenderResult GetRenderState(uint32_t uState, uint32_t& uValue) = 0;
    virtual RenderResult SetSamplerState(uint32_t uSampler, uint32_t uState, uint32_t uValue) = 0;
    virtual RenderResult SetTextureStageState(uint32_t uStage, uint32_t uState, uint32_t uValue) = 0;
    virtual RenderResult SetTexture(uint32_t uStage, RenderTexture* pTexture) = 0;
    virtual RenderResult SetMaterial(const RenderMaterial& material) = 0;
    virtual RenderResult GetMaterial(RenderMaterial& material) = 0;
    virtual RenderResult SetLight(uint32_t uIndex, const RenderLight& light) = 0;
    virtual RenderResult LightEnable(uint32_t uIndex, bool bEnable) = 0;
    virtual RenderResult SetFVF(uint32_t uFvf) = 0;
    virtual RenderResult SetVertexDeclaration(RenderVertexDeclaration* pDeclaration) = 0;
    virtual RenderResult SetVertexShader(RenderVertexShader* pShader) = 0;
    virtual RenderResult SetPixelShader(RenderPixelShader* pShader) = 0;
    virtual RenderResult SetVertexShaderConstantF(uint32_t uRegister, const float* pData,
                                                  uint32_t uCount) = 0;
    virtual RenderResult SetPixelShaderConstantF(uint32_t uRegister, const float* pData, uint32_t uCount) = 0;
    virtual RenderResult SetStreamSource(uint32_t uStream, RenderVertexBuffer* pBuffer, uint32_t uOffset,
                                         uint32_t uStride) = 0;
    virtual RenderResult SetIndices(RenderIndexBuffer* pBuffer) = 0;
    virtual RenderResult DrawIndexedPrimitive(uint32_t uType, int32_t iBaseVertex, uint32_t uMinIndex,
                                              uint32_t uVertexCount, uint32_t uStartIndex,
                                              uint32_t uPrimitiveCount) = 0;
};

// The adapters of the machine and device creation.
class RenderSystem : public RenderObject
{
  public:
    virtual uint32_t GetAdapterCount() = 0;
    virtual RenderResult GetAdapterIdentifier(uint32_t uAdapter, uint32_t uFlags, AdapterIdentifier& id) = 0;
    virtual RenderResult GetAdapterDisplayMode(uint32_t uAdapter, DisplayMode& mode) = 0;
    virtual uint32_t GetAdapterModeCount(uint32_t uAdapter, RenderFormat format) = 0;
    virtual RenderResult EnumAdapterModes(uint32_t uAdapter, RenderFormat format, uint32_t uMode,
                                          DisplayMode& mode) = 0;
    virtual RenderResult GetDeviceCaps(uint32_t uAdapter, RenderDeviceType type, RenderCaps& caps) = 0;
    virtual RenderResult CheckDeviceType(uint32_t uAdapter, RenderDeviceType type, RenderFormat displayFormat,
                                         RenderFormat backBufferFormat, bool bWindowed) = 0;
    virtual RenderResult CheckDeviceFormat(uint32_t uAdapter, RenderDeviceType type,
                                           RenderFormat adapterFormat, uint32_t uUsage,
                                           RenderResourceType resourceType, RenderFormat format) = 0;
    virtual RenderResult CheckDepthStencilMatch(uint32_t uAdapter, RenderDeviceType type,
                                                RenderFormat adapterFormat, RenderFormat renderTargetFormat,
                                                RenderFormat depthFormat) = 0;
    virtual RenderResult CreateDevice(uint32_t uAdapter, RenderDeviceType type, void* pWindow,
                                      uint32_t uBehaviour, PresentParameters& params,
                                      RenderDevice** ppDevice) = 0;
};

// The render system of the installed backend (null when none can be made). uVersion is the interface
// version the caller was built against (32).
using RenderSystemFactory = RenderSystem* (*)(uint32_t uVersion);
RenderSystem* CreateRenderSystem(uint32_t uVersion);
// Installs the backend's factory; null puts back the default (the recording device on a fake machine).
void SetRenderSystemFactory(RenderSystemFactory factory);
} // namespace Pf
