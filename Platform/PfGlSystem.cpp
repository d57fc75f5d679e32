// The OpenGL backend's system: the one adapter (the context's renderer on SDL's display), its modes and
// format checks, windows with their contexts, and the choice of backend at start-up.
#include "Platform/PfGlCore.h"

#include "Platform/PfSdl.h"
#include "Platform/PfSettings.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#ifdef QM_HAVE_GL
// Has to stand before glext.h, which declares the extension functions' prototypes only when this
// is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#endif

namespace Pf
{
namespace GlImpl
{
namespace
{
// Filled by Probe, then only read, through Machine(). Until a probe has run it holds its default
// values.
GlMachine s_Machine;
bool s_bProbed = false;
bool s_bAvailable = false;
// The probe's reason for failing, kept so that later callers of IsGlRenderAvailable get it without
// a second probe.
std::string s_sWhyNot;
std::mutex s_ProbeLock;
} // namespace

#ifdef QM_HAVE_GL
// Makes a context on pExisting when that window was created for OpenGL, otherwise on a new window
// of its own. On success the context is current and the caller must hand the window to
// CloseGlWindow. On failure whatever was made here is undone and sWhy holds the reason.
bool OpenGlWindow(uint32_t uWidth, uint32_t uHeight, GlWindow& window, std::string& sWhy, SDL_Window* pExisting)
{
    window = GlWindow();
    if (pExisting && (SDL_GetWindowFlags(pExisting) & SDL_WINDOW_OPENGL))
    {
        window.pWindow = pExisting;
        // Marks the window as the caller's: CloseGlWindow then deletes just the context. This path
        // takes no hold on SDL video either, so there is none to give back.
        window.bBorrowed = true;
        window.pContext = SDL_GL_CreateContext(pExisting);
        if (!window.pContext)
        {
            sWhy = std::string("OpenGL context: ") + SDL_GetError();
            window = GlWindow();
            return false;
        }
        SDL_GL_MakeCurrent(window.pWindow, window.pContext);
        SDL_GL_SetSwapInterval(0);
        KeepLoadedLibraries();
        return true;
    }
    if (!AcquireSdlVideo(&sWhy))
        return false;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both. The compatibility profile keeps the fixed-function calls, which a core profile
    // drops.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window shows only where a display is there and the setting GL_SHOW_WINDOW asks for it.
    uint32_t uFlags = SDL_WINDOW_OPENGL;
    if (!(HasWindowDisplay() && GetSetting("GL_SHOW_WINDOW", "0") == "1"))
        uFlags |= SDL_WINDOW_HIDDEN;
    // A size of 0 is raised to 1, so 0 x 0 asks for a 1 x 1 window.
    window.pWindow = SDL_CreateWindow("game_qm", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                      static_cast<int>(std::max(1u, uWidth)),
                                      static_cast<int>(std::max(1u, uHeight)), uFlags);
    if (!window.pWindow)
    {
        sWhy = std::string("window: ") + SDL_GetError();
        // Pairs with the AcquireSdlVideo above; each failure after that point has to give the hold
        // back.
        ReleaseSdlVideo();
        return false;
    }
    window.pContext = SDL_GL_CreateContext(window.pWindow);
    if (!window.pContext)
    {
        sWhy = std::string("OpenGL context: ") + SDL_GetError();
        SDL_DestroyWindow(window.pWindow);
        window.pWindow = nullptr;
        ReleaseSdlVideo();
        return false;
    }
    SDL_GL_MakeCurrent(window.pWindow, window.pContext);
    // Interval 0 makes buffer swaps return without waiting for the display's vertical retrace.
    SDL_GL_SetSwapInterval(0);
    KeepLoadedLibraries();
    return true;
}

// The context goes before its window. Resetting the struct at the end makes a second call on it
// harmless, since both pointers are null by then.
void CloseGlWindow(GlWindow& window)
{
    if (window.pContext)
        SDL_GL_DeleteContext(window.pContext);
    if (window.pWindow && !window.bBorrowed)
    {
        SDL_DestroyWindow(window.pWindow);
        ReleaseSdlVideo();
    }
    window = GlWindow();
}

// Compares with the thread's current context first, so repeated calls for the same window skip the
// switch. A window without a context leaves the current one in place.
void MakeCurrent(const GlWindow& window)
{
    if (window.pContext && SDL_GL_GetCurrentContext() != window.pContext)
        SDL_GL_MakeCurrent(window.pWindow, window.pContext);
}

namespace
{
// Opens a small window just to ask the context for its limits and extensions, stores the answers
// in s_Machine and closes it again. It returns false when no context can be made or a required
// extension is absent.
bool Probe(std::string& sWhy)
{
    GlWindow w;
    if (!OpenGlWindow(16, 16, w, sWhy))
        return false;
    const char* pRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* pVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString can return null, which a std::string must not be built from. The text is copied
    // here because the context is gone by the end of the probe.
    s_Machine.sRenderer = pRenderer ? pRenderer : "";
    s_Machine.sVersion = pVersion ? pVersion : "";
    GLint i = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &i);
    // Clamped at both ends: a card reporting 16384 is passed on as 2048.
    s_Machine.uMaxTextureSize = static_cast<uint32_t>(std::clamp(i, 64, 2048));
    // Cleared before each query because glGetIntegerv leaves the variable alone on an error; the
    // clamp then yields the lower bound instead of the previous answer.
    i = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &i);
    s_Machine.uTextureUnits = static_cast<uint32_t>(std::clamp(i, 1, kMaxTextureStages));
    i = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &i);
    s_Machine.uLights = static_cast<uint32_t>(std::clamp(i, 0, kMaxLights));
    // Optional: without it the caps merely leave out range fog, while the three extensions below
    // are required.
    s_Machine.bFogDistance = SDL_GL_ExtensionSupported("GL_NV_fog_distance") == SDL_TRUE;
    const bool bProgram = SDL_GL_ExtensionSupported("GL_ARB_vertex_program") == SDL_TRUE;
    const bool bFramebuffer = SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object") == SDL_TRUE;
    const bool bSamplers = SDL_GL_ExtensionSupported("GL_ARB_sampler_objects") == SDL_TRUE;
    SDL_DisplayMode mode;
    // Stands in when SDL can't report a desktop mode. A reported refresh rate of 0 means
    // unspecified and becomes 60.
    s_Machine.desktop = DisplayMode{1024, 768, 60, kFmtX8R8G8B8};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        s_Machine.desktop = DisplayMode{static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h),
                                        static_cast<uint32_t>(mode.refresh_rate > 0 ? mode.refresh_rate : 60),
                                        kFmtX8R8G8B8};
    // Closed before the extensions are judged, so both outcomes below leave no window or context
    // behind.
    CloseGlWindow(w);
    if (!bProgram || !bFramebuffer || !bSamplers)
    {
        sWhy = "OpenGL lacks vertex programs, framebuffer objects or sampler objects (" + s_Machine.sRenderer +
               ")";
        return false;
    }
    return true;
}
} // namespace
#else
bool OpenGlWindow(uint32_t, uint32_t, GlWindow& window, std::string& sWhy, SDL_Window*)
{
    window = GlWindow();
    sWhy = "built without OpenGL or SDL";
    return false;
}
void CloseGlWindow(GlWindow& window)
{
    window = GlWindow();
}
void MakeCurrent(const GlWindow&) {}
namespace
{
// Failing here makes IsGlRenderAvailable false, so SelectRenderBackend never picks OpenGL in such
// a build.
bool Probe(std::string& sWhy)
{
    sWhy = "built without OpenGL or SDL";
    return false;
}
} // namespace
#endif

const GlMachine& Machine()
{
    return s_Machine;
}

// Joins the probed limits with fixed ones, so it is meaningful only after a successful probe.
// Texture size, texture units, lights and range fog depend on the card; the rest is the same
// everywhere.
RenderCaps GlCaps()
{
    const GlMachine& m = Machine();
    RenderCaps caps;
    caps.uDevCaps = kDevCapsHwTransformAndLight;
    caps.uRasterCaps = kRasterCapsFogVertex | kRasterCapsFogTable | (m.bFogDistance ? kRasterCapsFogRange : 0u);
    caps.uMaxTextureWidth = m.uMaxTextureSize;
    caps.uMaxTextureHeight = m.uMaxTextureSize;
    caps.uMaxSimultaneousTextures = m.uTextureUnits;
    caps.uMaxActiveLights = m.uLights;
    caps.uMaxVertexBlendMatrixIndex = 0;
    caps.uMaxPrimitiveCount = 0xFFFFF;
    // The highest index that 16 bits can hold, 65535.
    caps.uMaxVertexIndex = 0xFFFF;
    caps.uVertexShaderVersion = VertexShaderVersion(1, 1);
    caps.uMaxVertexShaderConst = 96;
    // Pixel shaders are only ever checked, never bound.
    caps.uPixelShaderVersion = PixelShaderVersion(1, 4);
    return caps;
}

namespace
{
// Formats accepted for the display and for a full-screen back buffer. The wider list below is for
// textures and plain surfaces.
const RenderFormat kDisplayFormats[] = {kFmtX8R8G8B8, kFmtR5G6B5};
const RenderFormat kTextureFormats[] = {kFmtA8R8G8B8, kFmtX8R8G8B8, kFmtR5G6B5,  kFmtX1R5G5B5, kFmtA1R5G5B5,
                                        kFmtA4R4G4B4, kFmtX4R4G4B4, kFmtA8B8G8R8, kFmtX8B8G8R8};

template <size_t N> bool Has(const RenderFormat (&a)[N], RenderFormat f)
{
    return std::find(std::begin(a), std::end(a), f) != std::end(a);
}

// Keeps no state but its reference count: the answers come from Machine() and the tables above.
// Adapter 0 and the hardware device type are the ones it accepts.
class GlSystem : public RenderSystem
{
  public:
    uint32_t AddRef() override { return ++m_uRefs; }
    uint32_t Release() override
    {
        // The count is copied first because the member no longer exists after delete.
        uint32_t u = --m_uRefs;
        if (u == 0)
            delete this;
        return u;
    }
    uint32_t GetAdapterCount() override { return 1; }
    RenderResult GetAdapterIdentifier(uint32_t u, uint32_t, AdapterIdentifier& id) override
    {
        if (u != 0)
            return kRenderInvalidCall;
        id = AdapterIdentifier();
        id.sDriver = "opengl";
        id.sDescription = Machine().sRenderer;
        int iMajor = 0, iMinor = 0;
        // Reads the leading numbers of the version text, so "4.6 ..." gives 4 and 6. Text that
        // doesn't start with a number leaves both at 0.
        std::sscanf(Machine().sVersion.c_str(), "%d.%d", &iMajor, &iMinor);
        id.uDriverVersionHigh = static_cast<uint32_t>(iMajor);
        id.uDriverVersionLow = static_cast<uint32_t>(iMinor);
        return kRenderOk;
    }
    RenderResult GetAdapterDisplayMode(uint32_t u, DisplayMode& mode) override
    {
        if (u != 0)
            return kRenderInvalidCall;
        mode = Machine().desktop;
        return kRenderOk;
    }
    // Builds the mode list afresh from the desktop size; GetAdapterModeCount and EnumAdapterModes
    // both use it, so count and indices agree. Another adapter or a non-display format gives an
    // empty list.
    std::vector<DisplayMode> Modes(uint32_t u, RenderFormat f) const
    {
        std::vector<DisplayMode> out;
        if (u != 0 || !Has(kDisplayFormats, f))
            return out;
        const DisplayMode& d = Machine().desktop;
        const uint32_t aSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
        for (const auto& s : aSizes)
            if (s[0] <= d.uWidth && s[1] <= d.uHeight)
                out.push_back(DisplayMode{s[0], s[1], d.uRefreshRate, f});
        // Adds the desktop's own size unless the table supplied it. A 1920 x 1080 desktop gets all
        // four table sizes plus its own, five modes; a 1024 x 768 one gets three and no extra.
        if (std::none_of(out.begin(), out.end(),
                         [&](const DisplayMode& m) { return m.uWidth == d.uWidth && m.uHeight == d.uHeight; }))
            out.push_back(DisplayMode{d.uWidth, d.uHeight, d.uRefreshRate, f});
        return out;
    }
    uint32_t GetAdapterModeCount(uint32_t u, RenderFormat f) override
    {
        return static_cast<uint32_t>(Modes(u, f).size());
    }
    RenderResult EnumAdapterModes(uint32_t u, RenderFormat f, uint32_t uMode, DisplayMode& mode) override
    {
        std::vector<DisplayMode> modes = Modes(u, f);
        // Also catches a bad adapter or format, whose list is empty, so even mode 0 is refused.
        if (uMode >= modes.size())
            return kRenderInvalidCall;
        mode = modes[uMode];
        return kRenderOk;
    }
    RenderResult GetDeviceCaps(uint32_t u, RenderDeviceType t, RenderCaps& caps) override
    {
        if (u != 0 || t != kDevTypeHal)
            return kRenderNotAvailable;
        caps = GlCaps();
        return kRenderOk;
    }
    RenderResult CheckDeviceType(uint32_t u, RenderDeviceType t, RenderFormat display, RenderFormat back,
                                 bool) override
    {
        // No conversion between back buffer and display is offered: the two formats must be equal.
        // The unnamed windowed flag plays no part.
        return u == 0 && t == kDevTypeHal && display == back && Has(kDisplayFormats, display) ? kRenderOk
                                                                                             : kRenderNotAvailable;
    }
    RenderResult CheckDeviceFormat(uint32_t u, RenderDeviceType t, RenderFormat adapterFormat, uint32_t uUsage,
                                   RenderResourceType type, RenderFormat f) override
    {
        if (u != 0 || t != kDevTypeHal || !Has(kDisplayFormats, adapterFormat))
            return kRenderNotAvailable;
        // Depth usage is decided first, because kFmtD16 isn't in the texture list and would be
        // refused below.
        if (uUsage & kUsageDepthStencil)
            return type == kRTypeSurface && f == kFmtD16 ? kRenderOk : kRenderNotAvailable;
        return (type == kRTypeTexture || type == kRTypeSurface) && Has(kTextureFormats, f) ? kRenderOk
                                                                                          : kRenderNotAvailable;
    }
    RenderResult CheckDepthStencilMatch(uint32_t u, RenderDeviceType t, RenderFormat adapterFormat, RenderFormat,
                                        RenderFormat depth) override
    {
        return u == 0 && t == kDevTypeHal && Has(kDisplayFormats, adapterFormat) && depth == kFmtD16
                   ? kRenderOk
                   : kRenderNotAvailable;
    }
    RenderResult CreateDevice(uint32_t u, RenderDeviceType t, void* pWindow, uint32_t uBehaviour,
                              PresentParameters& params, RenderDevice** pp) override
    {
        // Every check comes before *pp is written, so a refused call leaves the caller's pointer
        // as it was.
        if (!pp || u != 0 || t != kDevTypeHal)
            return kRenderNotAvailable;
        if (params.bAutoDepthStencil && params.autoDepthStencilFormat != kFmtD16)
            return kRenderInvalidCall;
        // Runs before the unknown format is filled in, so a full-screen request must name its
        // format, while a windowed one may leave it open.
        if (!params.bWindowed && !Has(kDisplayFormats, params.backBufferFormat))
            return kRenderInvalidCall;
        // Written into the caller's own parameters, which therefore show the format chosen.
        if (params.backBufferFormat == kFmtUnknown)
            params.backBufferFormat = Machine().desktop.format;
        std::string sWhy;
        RenderDevice* p = NewGlDevice(this, u, t, pWindow, uBehaviour, params, sWhy);
        if (!p)
            return kRenderNotAvailable;
        *pp = p;
        return kRenderOk;
    }

  private:
    uint32_t m_uRefs = 1;
};
} // namespace
} // namespace GlImpl

// Probes once and keeps the answer, good or bad, for the life of the process. The lock makes
// threads calling at the same time wait for that one probe.
bool IsGlRenderAvailable(std::string* pWhy)
{
    std::lock_guard<std::mutex> lock(GlImpl::s_ProbeLock);
    if (!GlImpl::s_bProbed)
    {
        GlImpl::s_bProbed = true;
        GlImpl::s_bAvailable = GlImpl::Probe(GlImpl::s_sWhyNot);
    }
    if (pWhy)
        *pWhy = GlImpl::s_sWhyNot;
    return GlImpl::s_bAvailable;
}

// The caller owns the single reference the new system starts with and ends it with Release. Any
// other version, or a machine that fails the probe, gives null.
RenderSystem* CreateGlRenderSystem(uint32_t uVersion)
{
    if (uVersion != 32 || !IsGlRenderAvailable())
        return nullptr;
    return new GlImpl::GlSystem();
}

namespace
{
RenderSystem* CreateNoRenderSystem(uint32_t)
{
    return nullptr;
}
} // namespace

// Sets the factory and returns the name of the backend chosen. "none" and "recording" are matched
// exactly; any other value, a misspelt one included, acts like "auto".
std::string SelectRenderBackend()
{
    const std::string sChoice = GetSetting("RENDER_DEVICE", "auto");
    if (sChoice == "none")
    {
        SetRenderSystemFactory(&CreateNoRenderSystem);
        return "none";
    }
    // The test for "recording" comes first, so that choice never opens a probe window.
    if (sChoice != "recording" && IsGlRenderAvailable())
    {
        SetRenderSystemFactory(&CreateGlRenderSystem);
        return "opengl";
    }
    SetRenderSystemFactory(nullptr);
    return "recording";
}
} // namespace Pf
