// The OpenGL backend's device and its objects. Every object keeps its bytes in memory as the card's
// formats lay them out (what a lock hands out); textures, targets and buffers are mirrored to OpenGL
// objects when they are unlocked. The card's state is kept as set and applied whole before each draw.
#include "Platform/PfGlCore.h"

#include "Platform/PfFont.h"
#include "Platform/PfGlShader.h"
#include "Platform/PfSdlWindow.h"
#include "Platform/PfStepTrace.h"
#include "Platform/PfRenderUtil.h"
#include "Platform/PfSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <set>

#ifdef QM_HAVE_GL
#include "Platform/PfGlState.h"

#include <SDL.h>

namespace Pf
{
namespace GlImpl
{

class GlDev;

// With QM_FRAME_TRACE naming a file, each present adds a line to it: the monotonic time and the calling
// thread's processor time, both in microseconds (scripts/idle-measure.sh reads it).
void TraceFrame()
{
    // Opened once, on the first present, and kept open for the life of the process. An empty
    // setting leaves it null, and each later call then returns at once.
    static FILE* s_pTrace = []() -> FILE*
    {
        const std::string sPath = GetSetting("FRAME_TRACE", "");
        return sPath.empty() ? nullptr : std::fopen(sPath.c_str(), "w");
    }();
    if (!s_pTrace)
        return;
    timespec wall{}, cpu{};
    clock_gettime(CLOCK_MONOTONIC, &wall);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    // Both clocks are turned into whole microseconds: 2 s and 500000 ns give 2000500. The flush
    // after each line lets the file be read while the program still runs.
    std::fprintf(s_pTrace, "%lld %lld\n", (long long)wall.tv_sec * 1000000 + wall.tv_nsec / 1000,
                 (long long)cpu.tv_sec * 1000000 + cpu.tv_nsec / 1000);
    std::fflush(s_pTrace);
}

// Common part of every object: a reference count, its pool and bytes in video memory, and its device.
class GlObj
{
  public:
    // The object enters the device's live set here and leaves it in the destructor. Through that
    // set the device adds up memory, finds what stands in the way of a Reset and cuts its link to
    // objects that outlive it.
    GlObj(GlDev* pDev, RenderPool pool, uint64_t uBytes);
    virtual ~GlObj();
    uint32_t Ref() { return ++m_uRefs; }
    // Deletes the object when the count reaches zero. The new count is taken into a local first,
    // since no member may be read after the delete; a count already at zero stays there instead of
    // wrapping round.
    uint32_t Unref()
    {
        if (m_uRefs == 0)
            return 0;
        uint32_t u = --m_uRefs;
        if (u == 0)
            delete this;
        return u;
    }
    // Makes the device's context current; false once the device is gone (the names went with it).
    bool Current();

    // Null once the device has ended, which its destructor sets for every object still alive.
    // Current then returns false, and the destructors leave the OpenGL names alone.
    GlDev* m_pDev;
    RenderPool m_Pool;
    // Counts against the texture memory for the default pool alone, and not for implicit objects
    // (see Used).
    uint64_t m_uBytes;
    // Starts at 1, the reference of whoever created the object.
    uint32_t m_uRefs = 1;
    // Also set on the levels of a texture, whose memory and lifetime are counted through the
    // texture. Such objects are left out of Used, and LiveDefaultPool counts them just when they
    // have an extra reference.
    bool m_bImplicit = false; // the device's own back buffer and depth surface
};

class GlTexture;

// Either a surface of its own (plain, target or depth) or one level of a texture. A level has
// m_pParent set, owns no OpenGL texture and shares the reference count of its texture; Texture()
// gives the name to use in both cases.
class GlSurface : public RenderSurface, public GlObj
{
  public:
    // A level reports no bytes because its texture already counts the whole chain. No OpenGL names
    // are made here: the device fills them in after construction, and Framebuffer makes its own on
    // first use.
    GlSurface(GlDev* pDev, uint32_t w, uint32_t h, RenderFormat f, RenderPool pool, uint32_t uUsage,
              bool bLockable, GlTexture* pParent, uint32_t uLevel)
        : GlObj(pDev, pool, pParent ? 0 : static_cast<uint64_t>(w) * h * FormatBytes(f)), m_uUsage(uUsage),
          m_bLockable(bLockable), m_pParent(pParent), m_uLevel(uLevel)
    {
        m_Pixels.Make(w, h, f);
    }
    ~GlSurface() override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    RenderResult GetDesc(SurfaceDesc& desc) override
    {
        desc.format = m_Pixels.format;
        desc.type = kRTypeSurface;
        desc.uUsage = m_uUsage;
        desc.pool = m_Pool;
        desc.uWidth = m_Pixels.uWidth;
        desc.uHeight = m_Pixels.uHeight;
        return kRenderOk;
    }
    RenderResult LockRect(LockedRect& locked, const RenderRect* pRect, uint32_t uFlags) override;
    RenderResult UnlockRect() override;

    bool IsTarget() const { return (m_uUsage & kUsageRenderTarget) != 0; }
    // 0 when no OpenGL texture stands behind the surface, as for plain and depth surfaces and for
    // the levels of textures in system or scratch memory.
    GLuint Texture() const;
    // The framebuffer that draws into this target (made on first use), 0 for anything else.
    GLuint Framebuffer();
    // The target's pixels read back into the store.
    void ReadBack();

    // The bytes a lock hands out. Drawing into a target does not touch them; LockRect brings them
    // up to date through ReadBack.
    PixelStore m_Pixels;
    uint32_t m_uUsage;
    bool m_bLockable;
    GlTexture* m_pParent;
    uint32_t m_uLevel;
    GLuint m_uTexture = 0;     // own colour texture of a render target surface
    GLuint m_uFramebuffer = 0;
    GLuint m_uRenderbuffer = 0; // depth surface
};

// A mip chain of GlSurface levels with, for the default and managed pools, one OpenGL texture
// behind them. Locks work on a level's bytes in memory, and the unlock uploads that level. The
// levels belong to the texture: their own counts stay at 1, because AddRef and Release on a level
// go to the texture.
class GlTexture : public RenderTexture, public GlObj
{
  public:
    GlTexture(GlDev* pDev, uint32_t w, uint32_t h, uint32_t uLevels, uint32_t uUsage, RenderFormat f,
              RenderPool pool, uint64_t uBytes)
        : GlObj(pDev, pool, uBytes), m_uUsage(uUsage)
    {
        // Each level halves both sides and stops at 1: 8 x 2 is followed by 4 x 1, 2 x 1 and 1 x
        // 1. Levels of the default pool cannot be locked; they get their content from
        // UpdateTexture or by being drawn into.
        for (uint32_t i = 0; i < uLevels; ++i)
        {
            m_Levels.push_back(std::make_unique<GlSurface>(pDev, w, h, f, pool, uUsage, pool != kPoolDefault, this, i));
            m_Levels.back()->m_bImplicit = true;
            w = std::max(1u, w / 2);
            h = std::max(1u, h / 2);
        }
        // Only video and managed textures are drawn with; the others stay in memory.
        if (pool == kPoolDefault || pool == kPoolManaged)
        {
            const PixelStore& top = m_Levels[0]->m_Pixels;
            m_uTexture = MakeTexture(top.uWidth, top.uHeight, uLevels, f);
            // The initial bytes of every level go up at once, so that memory and card agree before
            // the first lock.
            for (uint32_t i = 0; i < uLevels; ++i)
                UploadLevel(m_uTexture, i, m_Levels[i]->m_Pixels);
        }
    }
    ~GlTexture() override
    {
        // The levels go first: one that was drawn into owns a framebuffer with this texture
        // attached, and that is deleted while the texture still exists.
        m_Levels.clear();
        if (m_uTexture && Current())
            glDeleteTextures(1, &m_uTexture);
    }
    uint32_t AddRef() override { return Ref(); }
    uint32_t Release() override { return Unref(); }
    uint32_t GetLevelCount() override { return static_cast<uint32_t>(m_Levels.size()); }
    RenderResult GetLevelDesc(uint32_t uLevel, SurfaceDesc& desc) override
    {
        if (uLevel >= m_Levels.size())
            return kRenderInvalidCall;
        m_Levels[uLevel]->GetDesc(desc);
        desc.type = kRTypeTexture;
        return kRenderOk;
    }
    RenderResult GetSurfaceLevel(uint32_t uLevel, RenderSurface** ppSurface) override
    {
        if (uLevel >= m_Levels.size() || !ppSurface)
            return kRenderInvalidCall;
        // The reference is taken on the texture and not on the level, because GlSurface::Release
        // passes on to the texture. The level thus stays valid for as long as the caller holds it.
        Ref();
        *ppSurface = m_Levels[uLevel].get();
        return kRenderOk;
    }
    RenderResult LockRect(uint32_t uLevel, LockedRect& locked, const RenderRect* pRect, uint32_t uFlags) override
    {
        if (uLevel >= m_Levels.size())
            return kRenderInvalidCall;
        RenderResult r = m_Levels[uLevel]->LockRect(locked, pRect, uFlags);
        // Level 0 stands for the whole chain: locking it marks the texture as changed for the next
        // UpdateTexture. The mark is set at the lock whatever the flags say, so a read-only lock
        // sets it too.
        if (r == kRenderOk && uLevel == 0)
            m_bDirty = true;
        return r;
    }
    RenderResult UnlockRect(uint32_t uLevel) override
    {
        if (uLevel >= m_Levels.size())
            return kRenderInvalidCall;
        return m_Levels[uLevel]->UnlockRect();
    }
    RenderResult AddDirtyRect(const RenderRect*) override
    {
        m_bDirty = true;
        return kRenderOk;
    }

    std::vector<std::unique_ptr<GlSurface>> m_Levels;
    uint32_t m_uUsage;
    // Starts true so that the first UpdateTexture from this texture copies; a copy clears it.
    bool m_bDirty = true;
    GLuint m_uTexture = 0;
};

uint32_t GlSurface::AddRef()
{
    return m_pParent ? m_pParent->AddRef() : Ref();
}
uint32_t GlSurface::Release()
{
    return m_pParent ? m_pParent->Release() : Unref();
}
GLuint GlSurface::Texture() const
{
    return m_pParent ? m_pParent->m_uTexture : m_uTexture;
}

// Vertex and index buffers share this code and differ in the base interface and the binding
// target. m_Bytes is the complete content in memory: locks hand out pointers into it, Unlock sends
// the locked range on to OpenGL, and CheckDraw reads the indices from it.
template <class Base> class GlBuffer : public Base, public GlObj
{
  public:
    GlBuffer(GlDev* pDev, GLenum target, uint32_t uLength, uint32_t uUsage, RenderFormat format, uint32_t uFvf,
             RenderPool pool)
        : GlObj(pDev, pool, uLength), m_Bytes(uLength, 0), m_Target(target)
    {
        m_Desc.format = format;
        m_Desc.uUsage = uUsage;
        m_Desc.pool = pool;
        m_Desc.uSize = uLength;
        m_Desc.uFvf = uFvf;
        // The context is already current here, since both Create functions for buffers pass
        // through Admit first.
        glGenBuffers(1, &m_uBuffer);
        glBindBuffer(m_Target, m_uBuffer);
        glBufferData(m_Target, static_cast<GLsizeiptr>(uLength), m_Bytes.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(m_Target, 0);
    }
    ~GlBuffer() override
    {
        if (m_uBuffer && Current())
            glDeleteBuffers(1, &m_uBuffer);
    }
    uint32_t AddRef() override { return Ref(); }
    uint32_t Release() override { return Unref(); }
    RenderResult Lock(uint32_t uOffset, uint32_t uSize, void** ppData, uint32_t uFlags) override
    {
        // Size 0 means up to the end: offset 40 in a buffer of 100 bytes locks 60. The sum is
        // taken in 64 bits so that a huge size cannot wrap round and pass, and a second lock
        // before Unlock is refused.
        if (m_bLocked || !ppData || uOffset > m_Bytes.size() ||
            (uSize && static_cast<uint64_t>(uOffset) + uSize > m_Bytes.size()))
            return kRenderInvalidCall;
        m_bLocked = true;
        m_uLockOffset = uOffset;
        m_uLockSize = uSize ? uSize : static_cast<uint32_t>(m_Bytes.size()) - uOffset;
        m_uLockFlags = uFlags;
        *ppData = m_Bytes.data() + uOffset;
        return kRenderOk;
    }
    RenderResult Unlock() override
    {
        if (!m_bLocked)
            return kRenderInvalidCall;
        m_bLocked = false;
        // Just the locked range is sent, and nothing after a read-only lock. When the device has
        // gone the bytes stay in memory and the call still succeeds.
        if (!(m_uLockFlags & kLockReadOnly) && m_uLockSize && Current())
        {
            glBindBuffer(m_Target, m_uBuffer);
            glBufferSubData(m_Target, m_uLockOffset, m_uLockSize, m_Bytes.data() + m_uLockOffset);
            glBindBuffer(m_Target, 0);
        }
        return kRenderOk;
    }
    RenderResult GetDesc(BufferDesc& desc) override
    {
        desc = m_Desc;
        return kRenderOk;
    }

    std::vector<uint8_t> m_Bytes;
    BufferDesc m_Desc;
    GLenum m_Target;
    GLuint m_uBuffer = 0;
    bool m_bLocked = false;
    uint32_t m_uLockOffset = 0, m_uLockSize = 0, m_uLockFlags = 0;
};
using GlVertexBuffer = GlBuffer<RenderVertexBuffer>;
using GlIndexBuffer = GlBuffer<RenderIndexBuffer>;

// Holds the elements without their end marker. They are turned into a Layout anew at each draw.
class GlDeclaration : public RenderVertexDeclaration, public GlObj
{
  public:
    GlDeclaration(GlDev* pDev, std::vector<VertexElement> elements)
        : GlObj(pDev, kPoolManaged, 0), m_Elements(std::move(elements))
    {
    }
    uint32_t AddRef() override { return Ref(); }
    uint32_t Release() override { return Unref(); }
    std::vector<VertexElement> GetElements() override { return m_Elements; }
    std::vector<VertexElement> m_Elements;
};

// Keeps one shader in three forms: the text as given, the assembled program, whose definitions are
// loaded at each draw, and the translation, whose inputs tell which stream element feeds which
// attribute. The OpenGL program is made by CreateVertexShader and owned from here on.
class GlShader : public RenderVertexShader, public GlObj
{
  public:
    GlShader(GlDev* pDev, std::string sText, ShaderProgram program, GlVertexProgram translated, GLuint uProgram)
        : GlObj(pDev, kPoolManaged, 0), m_sText(std::move(sText)), m_Program(std::move(program)),
          m_Translated(std::move(translated)), m_uProgram(uProgram)
    {
    }
    ~GlShader() override
    {
        if (m_uProgram && Current())
            Arb().DeleteProgramsARB(1, &m_uProgram);
    }
    uint32_t AddRef() override { return Ref(); }
    uint32_t Release() override { return Unref(); }
    std::string GetText() override { return m_sText; }
    const ShaderProgram& GetProgram() override { return m_Program; }
    std::string m_sText;
    ShaderProgram m_Program;
    GlVertexProgram m_Translated;
    GLuint m_uProgram;
};

class GlFont;
class GlSpriteBatch;


// The Set functions record state, and the draws put it into effect. Bound textures, buffers,
// shader, declaration and target are held as plain pointers without a reference, which works
// because Forget clears such a pointer when its object ends.
class GlDev : public GlRenderDevice
{
  public:
    // Needs the window's context to be current, as OpenGlWindow leaves it, because samplers,
    // textures and surfaces are made at once.
    GlDev(const GlWindow& window, uint32_t uAdapter, RenderDeviceType type, void* pWindow, uint32_t uBehaviour,
          const PresentParameters& params)
        : m_Window(window), m_Caps(GlCaps()), m_Params(params)
    {
        m_Creation.uAdapter = uAdapter;
        m_Creation.deviceType = type;
        m_Creation.pWindow = pWindow;
        m_Creation.uBehaviour = uBehaviour;
        m_bSoftware = (uBehaviour & kCreateSoftwareVertexProcessing) != 0;
        // In MiB and held to 1..4095. The default of 128 gives 134217728 bytes; text that is no
        // number reads as 0 and becomes 1; 4095 MiB still fits in 32 bits.
        long lMiB = std::strtol(GetSetting("TEXTURE_MEMORY", "128").c_str(), nullptr, 10);
        m_uTextureMemory = static_cast<uint64_t>(std::clamp(lMiB, 1L, 4095L)) << 20;
        // The number of the present after which the device counts as lost; with 0 this does not
        // happen.
        m_iLoseAt = static_cast<int>(std::strtol(GetSetting("GL_LOSE_DEVICE_AT", "0").c_str(), nullptr, 10));
        m_VsConstants.assign(static_cast<size_t>(kGlShaderConstants) * 4, 0.0f);
        m_PsConstants.assign(32 * 4, 0.0f);
        // A straight ramp over the full 16 bits: the factor 257 takes 1 to 257 and 255 to 65535.
        for (int i = 0; i < 256; ++i)
            m_Gamma.aRed[i] = m_Gamma.aGreen[i] = m_Gamma.aBlue[i] = static_cast<uint16_t>(i * 257);

        glGenSamplers(kMaxTextureStages, m_aSamplers);
        // Sprites have a sampler of their own, so their linear filter and clamped edges depend
        // neither on the sampler states nor on what the texture holds.
        glGenSamplers(1, &m_uSpriteSampler);
        glSamplerParameteri(m_uSpriteSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(m_uSpriteSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(m_uSpriteSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(m_uSpriteSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const uint32_t uWhite = 0xFFFFFFFFu;
        glGenTextures(1, &m_uWhite);
        glBindTexture(GL_TEXTURE_2D, m_uWhite);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &uWhite);
        // Just level 0 exists. Without this limit a stage sampler with a mipmap filter would find
        // the texture incomplete, and the stage would not read white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Flat shading takes the first vertex's colour, as on the card.
        glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        m_sRenderer = Machine().sRenderer + " / " + Machine().sVersion;
        MakeImplicitSurfaces();
        DefaultState();
    }
    // The order matters. The device's own surfaces are released while they can still delete their
    // names. Then each object the program still holds is cut loose, so that a later Release
    // neither calls Forget on a dead device nor deletes names in a closed context. The window with
    // its context closes last.
    ~GlDev() override
    {
        MakeCurrent(m_Window);
        DropImplicitSurfaces();
        for (GlObj* p : std::set<GlObj*>(m_Live))
            p->m_pDev = nullptr; // their names go with the context
        m_Live.clear();
        glDeleteSamplers(kMaxTextureStages, m_aSamplers);
        glDeleteSamplers(1, &m_uSpriteSampler);
        glDeleteTextures(1, &m_uWhite);
        if (m_uTextTexture)
            glDeleteTextures(1, &m_uTextTexture);
        if (m_pCursor)
            SDL_FreeCursor(static_cast<SDL_Cursor*>(m_pCursor));
        CloseGlWindow(m_Window);
    }

    // Objects
    void Enter(GlObj* p) { m_Live.insert(p); }
    // Called from ~GlObj, when the derived part of the object has already ended. The bound
    // pointers are therefore compared as GlObj addresses, which can differ from the derived ones
    // because these classes have two bases.
    void Forget(GlObj* p)
    {
        m_Live.erase(p);
        for (int i = 0; i < kMaxTextureStages; ++i)
            if (m_apTextures[i] && static_cast<GlObj*>(m_apTextures[i]) == p)
                m_apTextures[i] = nullptr;
        if (m_pStream && static_cast<GlObj*>(m_pStream) == p)
            m_pStream = nullptr;
        if (m_pIndices && static_cast<GlObj*>(m_pIndices) == p)
            m_pIndices = nullptr;
        if (m_pDeclaration && static_cast<GlObj*>(m_pDeclaration) == p)
            m_pDeclaration = nullptr;
        if (m_pShader && static_cast<GlObj*>(m_pShader) == p)
            m_pShader = nullptr;
        // A target that ends gives way to the back buffer. When the back buffer itself ends there
        // is no target until MakeImplicitSurfaces sets the new one.
        if (m_pTarget && static_cast<GlObj*>(m_pTarget) == p)
            m_pTarget = m_pBackBuffer && static_cast<GlObj*>(m_pBackBuffer) != p ? m_pBackBuffer : nullptr;
    }
    const GlWindow& Window() const { return m_Window; }
    GLuint DepthRenderbuffer() const { return m_pDepth ? m_pDepth->m_uRenderbuffer : 0; }

    // Builds the depth surface and the back buffer from m_Params and writes the size and format
    // really used back into it, which Reset passes on to its caller. Width 0 becomes 640 and
    // height 0 becomes 480. Target and viewport then cover the whole new back buffer.
    void MakeImplicitSurfaces()
    {
        const uint32_t w = m_Params.uBackBufferWidth ? m_Params.uBackBufferWidth : 640;
        const uint32_t h = m_Params.uBackBufferHeight ? m_Params.uBackBufferHeight : 480;
        m_Params.uBackBufferWidth = w;
        m_Params.uBackBufferHeight = h;
        if (m_Params.backBufferFormat == kFmtUnknown)
            m_Params.backBufferFormat = kFmtX8R8G8B8;
        SDL_SetWindowSize(m_Window.pWindow, static_cast<int>(w), static_cast<int>(h));
        if (m_Params.bAutoDepthStencil)
        {
            m_pDepth = new GlSurface(this, w, h, m_Params.autoDepthStencilFormat, kPoolDefault, kUsageDepthStencil,
                                     false, nullptr, 0);
            m_pDepth->m_bImplicit = true;
            glGenRenderbuffers(1, &m_pDepth->m_uRenderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, m_pDepth->m_uRenderbuffer);
            // The buffer has 24 bits of depth whatever format the surface reports in GetDesc.
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, static_cast<GLsizei>(w),
                                  static_cast<GLsizei>(h));
        }
        m_pBackBuffer = NewTargetSurface(w, h, m_Params.backBufferFormat,
                                         (m_Params.uFlags & kPresentFlagLockableBackBuffer) != 0);
        m_pBackBuffer->m_bImplicit = true;
        m_pTarget = m_pBackBuffer;
        m_Viewport = RenderViewport{0, 0, w, h, 0.0f, 1.0f};
    }
    // Gives up the device's own references. Reset comes here after LiveDefaultPool has found no
    // other holder, so both surfaces end; when the device ends, a surface someone still holds
    // survives without a device.
    void DropImplicitSurfaces()
    {
        if (m_pBackBuffer)
            m_pBackBuffer->Unref();
        if (m_pDepth)
            m_pDepth->Unref();
        m_pBackBuffer = nullptr;
        m_pDepth = nullptr;
    }
    GlSurface* NewTargetSurface(uint32_t w, uint32_t h, RenderFormat f, bool bLockable)
    {
        // Used for the back buffer and for CreateRenderTarget. The texture has a single level and
        // belongs to the surface; the framebuffer waits until something is drawn or read.
        auto* p = new GlSurface(this, w, h, f, kPoolDefault, kUsageRenderTarget, bLockable, nullptr, 0);
        p->m_uTexture = MakeTexture(w, h, 1, f);
        return p;
    }

    // The card's defaults (a reset puts them back).
    void DefaultState()
    {
        m_RenderStates.fill(0);
        m_RenderStates[kRsZEnable] = m_Params.bAutoDepthStencil ? 1 : 0;
        m_RenderStates[kRsFillMode] = kFillSolid;
        m_RenderStates[kRsShadeMode] = kShadeGouraud;
        m_RenderStates[kRsZWriteEnable] = 1;
        m_RenderStates[kRsSrcBlend] = 2;
        m_RenderStates[kRsDestBlend] = 1;
        m_RenderStates[kRsCullMode] = kCullCcw;
        m_RenderStates[kRsZFunc] = kCmpLessEqual;
        m_RenderStates[kRsAlphaFunc] = 8;
        // States with a float value hold the bits of that float, here 1.0, and are turned back
        // with BitsFloat when they are applied.
        m_RenderStates[kRsFogEnd] = FloatBits(1.0f);
        m_RenderStates[kRsFogDensity] = FloatBits(1.0f);
        m_RenderStates[kRsClipping] = 1;
        m_RenderStates[kRsLighting] = 1;
        m_RenderStates[kRsColorVertex] = 1;
        m_RenderStates[kRsBlendOp] = kBlendOpAdd;
        for (uint32_t s = 0; s < kMaxTextureStages; ++s)
        {
            auto& st = m_StageStates[s];
            st.fill(0);
            // Stage 0 alone is on: the disabled operation of stage 1 ends the chain in
            // ApplyStages.
            st[kTssColorOp] = s == 0 ? kTopModulate : kTopDisable;
            st[kTssAlphaOp] = s == 0 ? kTopSelectArg1 : kTopDisable;
            st[kTssColorArg1] = kTaTexture;
            st[kTssColorArg2] = kTaCurrent;
            st[kTssAlphaArg1] = kTaTexture;
            st[kTssAlphaArg2] = kTaCurrent;
            st[kTssTexCoordIndex] = s;
            auto& sa = m_SamplerStates[s];
            sa.fill(0);
            sa[kSampAddressU] = kAddressWrap;
            sa[kSampAddressV] = kAddressWrap;
            sa[3] = kAddressWrap;
            sa[kSampMagFilter] = kTexFilterPoint;
            sa[kSampMinFilter] = kTexFilterPoint;
            sa[kSampMipFilter] = kTexFilterNone;
            m_apTextures[s] = nullptr;
        }
        // Transform answers a default RenderMatrix for a state that is not in the map, so clearing
        // the map resets all matrices.
        m_Transforms.clear();
        m_Material = RenderMaterial();
        for (int i = 0; i < kMaxLights; ++i)
        {
            m_Lights[i] = RenderLight();
            m_Lights[i].diffuse = ColorValue{1, 1, 1, 0};
            m_Lights[i].direction = RenderVector{0, 0, 1};
            m_LightOn[i] = false;
        }
        m_uFvf = 0;
        // Nothing to release here or below, since a binding holds no reference.
        m_pDeclaration = nullptr;
        m_pShader = nullptr;
        m_pStream = nullptr;
        m_pIndices = nullptr;
        m_uStreamOffset = m_uStride = 0;
    }

    uint64_t Used() const
    {
        uint64_t u = 0;
        for (GlObj* p : m_Live)
            if (p->m_Pool == kPoolDefault && !p->m_bImplicit)
                u += p->m_uBytes;
        return u;
    }
    uint64_t Available() const
    {
        const uint64_t u = Used();
        // Stops at 0: SetTextureMemory may set a limit below what is already in use, and the plain
        // difference would wrap round to a huge number.
        return u >= m_uTextureMemory ? 0 : m_uTextureMemory - u;
    }
    // Counts what stands in the way of a Reset. The back buffer and the depth surface count when
    // someone besides the device holds them, for example after GetBackBuffer without a Release.
    int LiveDefaultPool() const
    {
        int n = 0;
        for (GlObj* p : m_Live)
            if (p->m_Pool == kPoolDefault && (!p->m_bImplicit || p->m_uRefs > 1))
                ++n;
        return n;
    }
    // Keeps the reason for LastError and hands the code through, so that a refusal is a single
    // return statement.
    RenderResult Refuse(RenderResult r, const std::string& s)
    {
        m_sLastError = s;
        return r;
    }
    // The gate for everything that takes video memory; the limit applies to the default pool
    // alone. On success the old error text is gone and the context is current, which the
    // constructors called next rely on.
    RenderResult Admit(RenderPool pool, uint64_t uBytes, const char* pWhat)
    {
        if (pool == kPoolDefault && uBytes > Available())
            return Refuse(kRenderOutOfVideoMemory, std::string(pWhat) + ": texture memory exhausted");
        m_sLastError.clear();
        MakeCurrent(m_Window);
        return kRenderOk;
    }

    // RenderObject
    uint32_t AddRef() override { return ++m_uRefs; }
    uint32_t Release() override
    {
        uint32_t u = --m_uRefs;
        if (u == 0)
            delete this;
        return u;
    }

    // GlRenderDevice
    void SimulateDeviceLoss(const std::vector<RenderResult>& script) override
    {
        // The script is the row of answers that TestCooperativeLevel gives from now on. With an
        // empty one it answers device-not-reset from the first call.
        m_bLost = true;
        m_LossScript = script;
        m_uLossStep = 0;
    }
    void SetTextureMemory(uint32_t uBytes) override { m_uTextureMemory = uBytes; }
    std::string LastError() const override { return m_sLastError; }
    std::string RendererText() const override { return m_sRenderer; }

    // Lifecycle
    RenderResult TestCooperativeLevel() override
    {
        if (!m_bLost)
            return kRenderOk;
        RenderResult r = kRenderDeviceNotReset;
        // Steps through the script and then repeats its last entry: {lost, not reset} answers lost
        // once and not reset from then on, until a Reset succeeds.
        if (!m_LossScript.empty())
            r = m_LossScript[std::min(m_uLossStep++, m_LossScript.size() - 1)];
        m_LastCooperative = r;
        return r;
    }
    // All refusals come before the first change, so a failed Reset leaves the surfaces and the
    // recorded state as they were. On success params holds the size and format really used, and
    // the caller has to set its states and bindings again.
    RenderResult Reset(PresentParameters& params) override
    {
        // The last answer of TestCooperativeLevel decides: after lost the caller has to ask again
        // until the answer changes, and may reset then.
        if (m_bLost && m_LastCooperative == kRenderDeviceLost)
            return Refuse(kRenderDeviceLost, "Reset while the device is lost");
        // Such objects belong to the surfaces about to go: the framebuffer of a render target has
        // the old depth buffer attached. The caller has to release them first and make them again
        // afterwards.
        if (const int n = LiveDefaultPool())
            return Refuse(kRenderInvalidCall, "Reset with " + std::to_string(n) + " default-pool objects alive");
        if (params.bAutoDepthStencil && params.autoDepthStencilFormat != kFmtD16)
            return Refuse(kRenderInvalidCall, "Reset with an unknown depth format");
        MakeCurrent(m_Window);
        DropImplicitSurfaces();
        if (params.backBufferFormat == kFmtUnknown)
            params.backBufferFormat = kFmtX8R8G8B8;
        m_Params = params;
        MakeImplicitSurfaces();
        params = m_Params;
        DefaultState();
        m_bLost = false;
        m_LastCooperative = kRenderOk;
        m_bInScene = false;
        m_sLastError.clear();
        return kRenderOk;
    }
    RenderResult Present() override
    {
        if (m_bLost)
            return kRenderDeviceLost;
        // A scene still open is a mistake in the caller's order of calls. It is refused before
        // anything reaches the window.
        if (m_bInScene)
            return Refuse(kRenderInvalidCall, "Present inside a scene");
        MakeCurrent(m_Window);
        // The back buffer is kept upside down; turned over on its way to the window.
        const GLint w = static_cast<GLint>(m_pBackBuffer->m_Pixels.uWidth);
        const GLint h = static_cast<GLint>(m_pBackBuffer->m_Pixels.uHeight);
        // Framebuffer() may have to make the framebuffer, which changes the binding. It is called
        // as the argument, so the right bindings for reading and drawing are set after that.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_pBackBuffer->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The scissor test cuts a blit too, so it has to be off for the whole picture to arrive.
        glDisable(GL_SCISSOR_TEST);
        // The swapped rows of the destination do the turning: row 0 of the back buffer, the top of
        // the picture, lands at the window's upper edge h, since the window's rows count upwards.
        glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        SDL_GL_SwapWindow(m_Window.pWindow);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        TraceFrame();
        TracePresent();
        ++m_iPresents;
        // The count is raised first, so with a setting of 3 the third present still succeeds and
        // the fourth reports the loss. The test is for equality, so this happens once.
        if (m_iLoseAt > 0 && m_iPresents == m_iLoseAt)
            SimulateDeviceLoss({kRenderDeviceLost, kRenderDeviceNotReset});
        return kRenderOk;
    }
    RenderResult SetDialogBoxMode(bool bOn) override
    {
        // Keeps no state. Turning the mode on is refused for a windowed device whose present flags
        // are all zero, and every other call succeeds.
        if (bOn && m_Params.bWindowed && m_Params.uFlags == 0)
            return kRenderInvalidCall;
        return kRenderOk;
    }
    uint32_t GetAvailableTextureMem() override
    {
        // The limit and the sum are kept in 64 bits, the answer has 32: larger values are cut to
        // the highest one instead of losing their upper half.
        return static_cast<uint32_t>(std::min<uint64_t>(Available(), 0xFFFFFFFFu));
    }
    RenderResult SetSoftwareVertexProcessing(bool bSoftware) override
    {
        // A device created with software processing cannot be switched to hardware later.
        if (!bSoftware && (m_Creation.uBehaviour & kCreateSoftwareVertexProcessing))
            return kRenderInvalidCall;
        m_bSoftware = bSoftware;
        return kRenderOk;
    }
    RenderResult GetDeviceCaps(RenderCaps& caps) override
    {
        caps = m_Caps;
        caps.uAdapter = m_Creation.uAdapter;
        return kRenderOk;
    }
    RenderResult GetCreationParameters(CreationParameters& params) override
    {
        params = m_Creation;
        return kRenderOk;
    }
    RenderResult GetBackBuffer(uint32_t uSwapChain, uint32_t uIndex, RenderSurface** pp) override
    {
        if (uSwapChain != 0 || uIndex != 0 || !pp || !m_pBackBuffer)
            return kRenderInvalidCall;
        // The caller gets a reference of its own and has to release it before a Reset, which
        // otherwise counts the back buffer as still in use.
        m_pBackBuffer->Ref();
        *pp = m_pBackBuffer;
        return kRenderOk;
    }
    RenderResult GetDepthStencilSurface(RenderSurface** pp) override
    {
        if (!pp || !m_pDepth)
            return kRenderNotAvailable;
        m_pDepth->Ref();
        *pp = m_pDepth;
        return kRenderOk;
    }
    // The ramp is kept, not sent to the display: the caps promise no gamma.
    void GetGammaRamp(uint32_t, GammaRamp& ramp) override { ramp = m_Gamma; }
    void SetGammaRamp(uint32_t, uint32_t, const GammaRamp& ramp) override { m_Gamma = ramp; }
    RenderResult SetCursorProperties(uint32_t uHotX, uint32_t uHotY, RenderSurface* pImage) override
    {
        auto* s = dynamic_cast<GlSurface*>(pImage);
        // A null or foreign surface fails the cast and is refused here, together with images of
        // more than 256 pixels a side.
        if (!s || s->m_Pixels.uWidth == 0 || s->m_Pixels.uWidth > 256 || s->m_Pixels.uHeight > 256)
            return kRenderInvalidCall;
        std::vector<uint32_t> argb = s->m_Pixels.Argb();
        // SDL uses the pixels in argb where they are, without a copy, so this surface must be
        // freed before the vector ends. The pitch is the width times four bytes.
        SDL_Surface* pSurface = SDL_CreateRGBSurfaceWithFormatFrom(
            argb.data(), static_cast<int>(s->m_Pixels.uWidth), static_cast<int>(s->m_Pixels.uHeight), 32,
            static_cast<int>(s->m_Pixels.uWidth * 4), SDL_PIXELFORMAT_ARGB8888);
        if (!pSurface)
            return kRenderFail;
        SDL_Cursor* pCursor = SDL_CreateColorCursor(pSurface, static_cast<int>(uHotX), static_cast<int>(uHotY));
        SDL_FreeSurface(pSurface);
        // Drivers without a pointer (offscreen) have no cursors; the image is then only kept.
        if (pCursor)
        {
            // The new cursor is put in place before the old one is freed, so the cursor in use is
            // not the one that goes.
            SDL_SetCursor(pCursor);
            if (m_pCursor)
                SDL_FreeCursor(static_cast<SDL_Cursor*>(m_pCursor));
            m_pCursor = pCursor;
        }
        return kRenderOk;
    }
    bool ShowCursor(bool bShow) override
    {
        // Returns what was last asked for, not what is on the screen: the wish is remembered even
        // while there is no cursor image.
        const bool bWas = m_bCursorShown;
        m_bCursorShown = bShow;
        if (m_pCursor)
            SDL_ShowCursor(bShow ? SDL_ENABLE : SDL_DISABLE);
        return bWas;
    }
    // Moves only the cursor's image on the card; the system pointer stays where the user put it.
    void SetCursorPosition(int, int, uint32_t) override {}

    // Resources
    RenderResult CreateOffscreenPlainSurface(uint32_t w, uint32_t h, RenderFormat f, RenderPool pool,
                                             RenderSurface** pp) override
    {
        if (!pp || w == 0 || h == 0 || FormatBytes(f) == 0 || IsDepthFormat(f) || pool == kPoolManaged)
            return Refuse(kRenderInvalidCall, "CreateOffscreenPlainSurface: bad arguments");
        RenderResult r = Admit(pool, static_cast<uint64_t>(w) * h * FormatBytes(f), "CreateOffscreenPlainSurface");
        if (r != kRenderOk)
            return r;
        *pp = new GlSurface(this, w, h, f, pool, 0, true, nullptr, 0);
        return kRenderOk;
    }
    RenderResult CreateRenderTarget(uint32_t w, uint32_t h, RenderFormat f, uint32_t uMultiSample, bool bLockable,
                                    RenderSurface** pp) override
    {
        // A texture backs the target, so its size is held to the largest texture. Multisampling is
        // not offered, and a depth format cannot be a colour target.
        if (!pp || w == 0 || h == 0 || FormatBytes(f) == 0 || IsDepthFormat(f) || uMultiSample != 0 ||
            w > m_Caps.uMaxTextureWidth || h > m_Caps.uMaxTextureHeight)
            return Refuse(kRenderInvalidCall, "CreateRenderTarget: bad arguments");
        RenderResult r = Admit(kPoolDefault, static_cast<uint64_t>(w) * h * FormatBytes(f), "CreateRenderTarget");
        if (r != kRenderOk)
            return r;
        *pp = NewTargetSurface(w, h, f, bLockable);
        return kRenderOk;
    }
    RenderResult CreateTexture(uint32_t w, uint32_t h, uint32_t uLevels, uint32_t uUsage, RenderFormat f,
                               RenderPool pool, RenderTexture** pp) override
    {
        // Length of the full chain down to 1 x 1: the longer side counts, so 256 x 64 halves eight
        // times and gives 9 levels. More than that is refused, and 0 levels asks for the full
        // chain.
        uint32_t uChain = 1;
        for (uint32_t m = std::max(w, h); m > 1; m /= 2)
            ++uChain;
        if (!pp || w == 0 || h == 0 || w > m_Caps.uMaxTextureWidth || h > m_Caps.uMaxTextureHeight ||
            FormatBytes(f) == 0 || IsDepthFormat(f) || uLevels > uChain ||
            ((uUsage & kUsageRenderTarget) && pool != kPoolDefault))
            return Refuse(kRenderInvalidCall, "CreateTexture: bad arguments");
        if (uLevels == 0)
            uLevels = uChain;
        // Adds up the chain with sides that stop at 1: 4 x 2 in three levels at four bytes a pixel
        // is 32 + 8 + 4 = 44 bytes.
        uint64_t uBytes = 0;
        for (uint32_t i = 0, lw = w, lh = h; i < uLevels; ++i, lw = std::max(1u, lw / 2), lh = std::max(1u, lh / 2))
            uBytes += static_cast<uint64_t>(lw) * lh * FormatBytes(f);
        RenderResult r = Admit(pool, uBytes, "CreateTexture");
        if (r != kRenderOk)
            return r;
        *pp = new GlTexture(this, w, h, uLevels, uUsage, f, pool, uBytes);
        return kRenderOk;
    }
    RenderResult CreateVertexBuffer(uint32_t uLength, uint32_t uUsage, uint32_t uFvf, RenderPool pool,
                                    RenderVertexBuffer** pp) override
    {
        if (!pp || uLength == 0 || pool == kPoolScratch)
            return Refuse(kRenderInvalidCall, "CreateVertexBuffer: bad arguments");
        RenderResult r = Admit(pool, uLength, "CreateVertexBuffer");
        if (r != kRenderOk)
            return r;
        *pp = new GlVertexBuffer(this, GL_ARRAY_BUFFER, uLength, uUsage, kFmtUnknown, uFvf, pool);
        return kRenderOk;
    }
    RenderResult CreateIndexBuffer(uint32_t uLength, uint32_t uUsage, RenderFormat f, RenderPool pool,
                                   RenderIndexBuffer** pp) override
    {
        // The format decides whether an index takes 2 or 4 bytes, in CheckDraw and in the draw
        // call, so nothing but the two index formats is let through.
        if (!pp || uLength == 0 || (f != kFmtIndex16 && f != kFmtIndex32) || pool == kPoolScratch)
            return Refuse(kRenderInvalidCall, "CreateIndexBuffer: bad arguments");
        RenderResult r = Admit(pool, uLength, "CreateIndexBuffer");
        if (r != kRenderOk)
            return r;
        *pp = new GlIndexBuffer(this, GL_ELEMENT_ARRAY_BUFFER, uLength, uUsage, f, 0, pool);
        return kRenderOk;
    }
    RenderResult UpdateTexture(RenderTexture* pSource, RenderTexture* pDestination) override
    {
        // Copies from system memory into a default-pool texture, both its bytes in memory and the
        // OpenGL texture. The formats must be equal because the bytes are copied as they are; the
        // source may have more levels than the destination.
        auto* s = dynamic_cast<GlTexture*>(pSource);
        auto* d = dynamic_cast<GlTexture*>(pDestination);
        if (!s || !d || s->m_Pool != kPoolSystemMem || d->m_Pool != kPoolDefault ||
            s->m_Levels[0]->m_Pixels.format != d->m_Levels[0]->m_Pixels.format ||
            s->m_Levels.size() < d->m_Levels.size())
            return Refuse(kRenderInvalidCall, "UpdateTexture: bad textures");
        // The source's top levels must match the destination's sizes.
        size_t uSkip = 0;
        // Passes over source levels that are too large: a source 256 wide and a destination 64
        // wide give a skip of 2. When no width matches, the skip reaches the number of levels and
        // the next check refuses before any level is read.
        while (uSkip < s->m_Levels.size() && s->m_Levels[uSkip]->m_Pixels.uWidth != d->m_Levels[0]->m_Pixels.uWidth)
            ++uSkip;
        if (uSkip + d->m_Levels.size() > s->m_Levels.size() ||
            s->m_Levels[uSkip]->m_Pixels.uHeight != d->m_Levels[0]->m_Pixels.uHeight)
            return Refuse(kRenderInvalidCall, "UpdateTexture: level sizes differ");
        // An unchanged source needs no copy. The sizes have been compared by then, so a mismatch
        // is reported in any case.
        if (!s->m_bDirty)
            return kRenderOk;
        MakeCurrent(m_Window);
        for (size_t i = 0; i < d->m_Levels.size(); ++i)
        {
            d->m_Levels[i]->m_Pixels.bytes = s->m_Levels[uSkip + i]->m_Pixels.bytes;
            UploadLevel(d->m_uTexture, static_cast<uint32_t>(i), d->m_Levels[i]->m_Pixels);
        }
        s->m_bDirty = false;
        return kRenderOk;
    }
    RenderResult CreateVertexDeclaration(const VertexElement* pElements, RenderVertexDeclaration** pp) override
    {
        std::vector<VertexElement> elements;
        bool bEnded = false;
        // Reads at most 65 entries, enough for 64 elements and the end marker, so a list without
        // its end is not followed without limit. A null list leaves the loop at once and is
        // refused below for want of an end.
        for (int i = 0; pElements && i < 65; ++i)
        {
            if (pElements[i].uStream == 0xFF)
            {
                bEnded = true;
                break;
            }
            elements.push_back(pElements[i]);
        }
        if (!pp || !bEnded || elements.empty())
            return Refuse(kRenderInvalidCall, "CreateVertexDeclaration: no end or no elements");
        *pp = new GlDeclaration(this, std::move(elements));
        return kRenderOk;
    }
    RenderResult CreateVertexShader(const std::string& sText, RenderVertexShader** pp) override
    {
        ShaderProgram program;
        GlVertexProgram translated;
        std::string sError;
        // The text passes through three steps: it is assembled, translated into an ARB vertex
        // program and loaded into OpenGL. Each step can refuse, and its reason goes to LastError.
        if (!pp || !AssembleShader(sText, program, sError) || program.bPixel)
            return Refuse(kRenderInvalidCall,
                          "CreateVertexShader: " + (sError.empty() ? std::string("not a vertex shader") : sError));
        if (!TranslateVertexShader(program, translated, sError))
            return Refuse(kRenderInvalidCall, "CreateVertexShader: " + sError);
        MakeCurrent(m_Window);
        GLuint uProgram = 0;
        Arb().GenProgramsARB(1, &uProgram);
        Arb().BindProgramARB(GL_VERTEX_PROGRAM_ARB, uProgram);
        // Takes away an error left by an earlier call, so that the check after loading the text
        // speaks of this program.
        glGetError();
        Arb().ProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB,
                           static_cast<GLsizei>(translated.sText.size()), translated.sText.data());
        if (glGetError() != GL_NO_ERROR)
        {
            const char* pWhy = reinterpret_cast<const char*>(glGetString(GL_PROGRAM_ERROR_STRING_ARB));
            // A refused program has no GlShader to own its name, so it is deleted here.
            Arb().DeleteProgramsARB(1, &uProgram);
            return Refuse(kRenderInvalidCall, std::string("CreateVertexShader: OpenGL refused the program: ") +
                                                  (pWhy ? pWhy : ""));
        }
        // The program is bound again by ApplyProgram at each draw that uses it.
        Arb().BindProgramARB(GL_VERTEX_PROGRAM_ARB, 0);
        *pp = new GlShader(this, sText, std::move(program), std::move(translated), uProgram);
        return kRenderOk;
    }
    RenderResult CreateFont(const FontDesc& desc, RenderFont** pp) override;
    RenderResult CreateSpriteBatch(RenderSpriteBatch** pp) override;

    // Drawing
    RenderResult BeginScene() override
    {
        // Scenes do not nest. CheckDraw asks for an open scene and Present for a closed one.
        if (m_bInScene)
            return Refuse(kRenderInvalidCall, "BeginScene inside a scene");
        m_bInScene = true;
        return kRenderOk;
    }
    RenderResult EndScene() override
    {
        if (!m_bInScene)
            return Refuse(kRenderInvalidCall, "EndScene without BeginScene");
        m_bInScene = false;
        // Sends the queued commands on their way without waiting for them to finish.
        glFlush();
        return kRenderOk;
    }
    // The start of Clear and of each draw. Lock read-backs, Present and the making of framebuffers
    // all change the binding in between, so context, framebuffer, viewport and depth range are set
    // anew each time.
    void BindTarget()
    {
        MakeCurrent(m_Window);
        glBindFramebuffer(GL_FRAMEBUFFER, m_pTarget ? m_pTarget->Framebuffer() : 0);
        // Rows downwards: the target's top row is OpenGL's row 0.
        glViewport(static_cast<GLint>(m_Viewport.uX), static_cast<GLint>(m_Viewport.uY),
                   static_cast<GLsizei>(m_Viewport.uWidth), static_cast<GLsizei>(m_Viewport.uHeight));
        glDepthRange(m_Viewport.fMinZ, m_Viewport.fMaxZ);
    }
    RenderResult Clear(uint32_t uCount, const RenderRect* pRects, uint32_t uFlags, uint32_t uColor, float fZ,
                       uint32_t) override
    {
        if ((uCount > 0 && !pRects) || ((uFlags & kClearZBuffer) && !m_pDepth))
            return Refuse(kRenderInvalidCall, "Clear: bad arguments");
        // A lost card takes the call and does nothing, as with the draws. Bad arguments have been
        // reported before this.
        if (m_bLost || !m_pTarget)
            return kRenderOk;
        BindTarget();
        float c[4];
        ColorOf(uColor, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        glClearDepth(fZ);
        // glClear obeys the write masks, so both are opened here; after a draw without z writes
        // the depth would otherwise keep its old values. ApplyCommon sets them again from the
        // states.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        GLbitfield uBits = ((uFlags & kClearTarget) ? GL_COLOR_BUFFER_BIT : 0u) |
                           ((uFlags & kClearZBuffer) ? GL_DEPTH_BUFFER_BIT : 0u);
        // glClear takes no notice of the viewport, so the scissor rectangle does that work.
        glEnable(GL_SCISSOR_TEST);
        const int l0 = static_cast<int>(m_Viewport.uX), t0 = static_cast<int>(m_Viewport.uY);
        const int r0 = l0 + static_cast<int>(m_Viewport.uWidth), b0 = t0 + static_cast<int>(m_Viewport.uHeight);
        auto clearRect = [&](int l, int t, int r, int b)
        {
            // Each rectangle is cut to the viewport: with one from 0 to 640, a rectangle from 600
            // to 700 clears 600 to 640, and one wholly outside clears nothing. The rows need no
            // turning, since row 0 is the top of the target.
            l = std::max(l, l0), t = std::max(t, t0), r = std::min(r, r0), b = std::min(b, b0);
            if (l >= r || t >= b)
                return;
            glScissor(l, t, r - l, b - t);
            glClear(uBits);
        };
        if (uCount == 0)
            clearRect(l0, t0, r0, b0);
        for (uint32_t i = 0; i < uCount; ++i)
            clearRect(pRects[i].left, pRects[i].top, pRects[i].right, pRects[i].bottom);
        glDisable(GL_SCISSOR_TEST);
        return kRenderOk;
    }
    RenderResult SetViewport(const RenderViewport& v) override
    {
        const uint32_t w = m_pTarget ? m_pTarget->m_Pixels.uWidth : 0;
        const uint32_t h = m_pTarget ? m_pTarget->m_Pixels.uHeight : 0;
        // The sums are taken in 64 bits so that large offsets cannot wrap round and pass. A
        // viewport that ends exactly at the target's edge is accepted.
        if (static_cast<uint64_t>(v.uX) + v.uWidth > w || static_cast<uint64_t>(v.uY) + v.uHeight > h)
            return Refuse(kRenderInvalidCall, "SetViewport: outside the target");
        m_Viewport = v;
        return kRenderOk;
    }
    RenderResult GetViewport(RenderViewport& v) override
    {
        v = m_Viewport;
        return kRenderOk;
    }
    RenderResult SetRenderTarget(uint32_t uIndex, RenderSurface* pSurface) override
    {
        auto* s = dynamic_cast<GlSurface*>(pSurface);
        // Any surface with the render target usage and an OpenGL texture will do, a level of a
        // texture included. Null fails the cast, so the way back to the back buffer is to set it
        // as the target again.
        if (uIndex != 0 || !s || !s->IsTarget() || !s->Texture())
            return Refuse(kRenderInvalidCall, "SetRenderTarget: not a render target");
        m_pTarget = s;
        // The viewport goes back to the whole of the new target, so a caller's own viewport has to
        // be set after the target.
        m_Viewport = RenderViewport{0, 0, s->m_Pixels.uWidth, s->m_Pixels.uHeight, 0.0f, 1.0f};
        return kRenderOk;
    }
    RenderResult GetRenderTarget(uint32_t uIndex, RenderSurface** pp) override
    {
        if (uIndex != 0 || !pp || !m_pTarget)
            return kRenderNotAvailable;
        // AddRef and not Ref: when the target is a level of a texture, the reference has to go to
        // the texture.
        m_pTarget->AddRef();
        *pp = m_pTarget;
        return kRenderOk;
    }
    RenderResult SetTransform(uint32_t uState, const RenderMatrix& m) override
    {
        m_Transforms[uState] = m;
        return kRenderOk;
    }
    RenderResult GetTransform(uint32_t uState, RenderMatrix& m) override
    {
        m = Transform(uState);
        return kRenderOk;
    }
    RenderMatrix Transform(uint32_t uState) const
    {
        auto it = m_Transforms.find(uState);
        return it == m_Transforms.end() ? RenderMatrix() : it->second;
    }
    RenderResult SetRenderState(uint32_t uState, uint32_t uValue) override
    {
        if (uState >= kRenderStateLimit)
            return kRenderInvalidCall;
        m_RenderStates[uState] = uValue;
        return kRenderOk;
    }
    RenderResult GetRenderState(uint32_t uState, uint32_t& uValue) override
    {
        if (uState >= kRenderStateLimit)
            return kRenderInvalidCall;
        uValue = m_RenderStates[uState];
        return kRenderOk;
    }
    RenderResult SetSamplerState(uint32_t uSampler, uint32_t uState, uint32_t uValue) override
    {
        if (uSampler >= kMaxTextureStages || uState >= kSamplerStateLimit)
            return kRenderInvalidCall;
        m_SamplerStates[uSampler][uState] = uValue;
        return kRenderOk;
    }
    RenderResult SetTextureStageState(uint32_t uStage, uint32_t uState, uint32_t uValue) override
    {
        if (uStage >= kMaxTextureStages || uState >= kStageStateLimit)
            return kRenderInvalidCall;
        m_StageStates[uStage][uState] = uValue;
        return kRenderOk;
    }
    RenderResult SetTexture(uint32_t uStage, RenderTexture* pTexture) override
    {
        auto* t = dynamic_cast<GlTexture*>(pTexture);
        // Textures in system or scratch memory have no OpenGL name and are refused. Null clears
        // the stage, which then reads white if it is in use.
        if (uStage >= kMaxTextureStages || (pTexture && (!t || !t->m_uTexture)))
            return Refuse(kRenderInvalidCall, "SetTexture: not a video or managed texture");
        m_apTextures[uStage] = t;
        return kRenderOk;
    }
    RenderResult SetMaterial(const RenderMaterial& m) override
    {
        m_Material = m;
        return kRenderOk;
    }
    RenderResult GetMaterial(RenderMaterial& m) override
    {
        m = m_Material;
        return kRenderOk;
    }
    RenderResult SetLight(uint32_t uIndex, const RenderLight& l) override
    {
        if (uIndex >= kMaxLights || l.uType < kLightPoint || l.uType > kLightDirectional)
            return kRenderInvalidCall;
        m_Lights[uIndex] = l;
        return kRenderOk;
    }
    RenderResult LightEnable(uint32_t uIndex, bool bEnable) override
    {
        if (uIndex >= kMaxLights)
            return kRenderInvalidCall;
        m_LightOn[uIndex] = bEnable;
        return kRenderOk;
    }
    RenderResult SetFVF(uint32_t uFvf) override
    {
        m_uFvf = uFvf;
        // The vertex code and the declaration exclude each other: setting one drops the other, so
        // a draw has at most one format to go by. Zero leaves a declaration in place.
        if (uFvf)
            m_pDeclaration = nullptr;
        return kRenderOk;
    }
    RenderResult SetVertexDeclaration(RenderVertexDeclaration* p) override
    {
        auto* d = dynamic_cast<GlDeclaration*>(p);
        if (p && !d)
            return kRenderInvalidCall;
        m_pDeclaration = d;
        if (d)
            m_uFvf = 0;
        return kRenderOk;
    }
    RenderResult SetVertexShader(RenderVertexShader* p) override
    {
        auto* s = dynamic_cast<GlShader*>(p);
        if (p && !s)
            return kRenderInvalidCall;
        m_pShader = s;
        return kRenderOk;
    }
    RenderResult SetPixelShader(RenderPixelShader* p) override
    {
        // Nothing makes pixel shaders on this device; only none can be set.
        return p ? kRenderInvalidCall : kRenderOk;
    }
    RenderResult SetConstants(std::vector<float>& store, uint32_t uRegister, const float* pData, uint32_t uCount)
    {
        // A register is four floats. With the 32 pixel registers (128 floats), register 30 and a
        // count of 2 end exactly at 128 and pass; a count of 3 needs 132 and is refused.
        if (!pData || (static_cast<size_t>(uRegister) + uCount) * 4 > store.size())
            return kRenderInvalidCall;
        std::copy(pData, pData + static_cast<size_t>(uCount) * 4, store.begin() + static_cast<size_t>(uRegister) * 4);
        return kRenderOk;
    }
    RenderResult SetVertexShaderConstantF(uint32_t uRegister, const float* pData, uint32_t uCount) override
    {
        return SetConstants(m_VsConstants, uRegister, pData, uCount);
    }
    RenderResult SetPixelShaderConstantF(uint32_t uRegister, const float* pData, uint32_t uCount) override
    {
        return SetConstants(m_PsConstants, uRegister, pData, uCount);
    }
    RenderResult SetStreamSource(uint32_t uStream, RenderVertexBuffer* pBuffer, uint32_t uOffset,
                                 uint32_t uStride) override
    {
        auto* b = dynamic_cast<GlVertexBuffer*>(pBuffer);
        // Stream 0 is the one stream there is. A null buffer unbinds, and CheckDraw refuses draws
        // until another is set.
        if (uStream != 0 || (pBuffer && !b))
            return kRenderInvalidCall;
        m_pStream = b;
        m_uStreamOffset = uOffset;
        m_uStride = uStride;
        return kRenderOk;
    }
    RenderResult SetIndices(RenderIndexBuffer* pBuffer) override
    {
        auto* b = dynamic_cast<GlIndexBuffer*>(pBuffer);
        if (pBuffer && !b)
            return kRenderInvalidCall;
        m_pIndices = b;
        return kRenderOk;
    }
    RenderResult DrawIndexedPrimitive(uint32_t uType, int32_t iBase, uint32_t uMin, uint32_t uVerts,
                                      uint32_t uStart, uint32_t uPrims) override;

    // The sprite batch's rectangle: texture coordinates from the source rectangle, corners through the
    // batch transform, edges on pixel boundaries so that texel i covers pixel i.
    RenderResult DrawSprite(GlTexture* pTexture, const RenderRect* pSource, const RenderVector* pCentre,
                            const RenderVector* pPosition, uint32_t uColor, const RenderMatrix& m, bool bBlend);
    RenderResult DrawTextQuad(const std::vector<uint32_t>& argb, int w, int h, int x, int y);

  private:
    std::string CheckDraw(uint32_t uType, int32_t iBase, uint32_t uMin, uint32_t uVerts, uint32_t uStart,
                          uint32_t uPrims, uint64_t& uIndices) const;
    void ApplyCommon(bool bTransformed);
    void ApplyFixed(const Layout& l);
    void ApplyProgram();
    void ApplyStages(bool bProgram);
    void ApplyFog(bool bTransformed, bool bProgram);
    RenderMatrix ClipFix() const;

    GlWindow m_Window;
    RenderCaps m_Caps;
    PresentParameters m_Params;
    CreationParameters m_Creation;
    uint32_t m_uRefs = 1;
    // The objects made on this device and still alive, none of them owned. GlObj's constructor and
    // destructor keep the set.
    std::set<GlObj*> m_Live;
    uint64_t m_uTextureMemory = 0;
    GlSurface* m_pBackBuffer = nullptr;
    GlSurface* m_pDepth = nullptr;
    GlSurface* m_pTarget = nullptr;
    bool m_bLost = false;
    std::vector<RenderResult> m_LossScript;
    size_t m_uLossStep = 0;
    RenderResult m_LastCooperative = kRenderOk;
    int m_iLoseAt = 0;
    std::array<uint32_t, kRenderStateLimit> m_RenderStates{};
    std::array<std::array<uint32_t, kSamplerStateLimit>, kMaxTextureStages> m_SamplerStates{};
    std::array<std::array<uint32_t, kStageStateLimit>, kMaxTextureStages> m_StageStates{};
    std::map<uint32_t, RenderMatrix> m_Transforms;
    GlTexture* m_apTextures[kMaxTextureStages] = {};
    RenderMaterial m_Material;
    RenderLight m_Lights[kMaxLights];
    bool m_LightOn[kMaxLights] = {};
    uint32_t m_uFvf = 0;
    GlDeclaration* m_pDeclaration = nullptr;
    GlShader* m_pShader = nullptr;
    std::vector<float> m_VsConstants;
    std::vector<float> m_PsConstants;
    GlVertexBuffer* m_pStream = nullptr;
    uint32_t m_uStreamOffset = 0;
    uint32_t m_uStride = 0;
    GlIndexBuffer* m_pIndices = nullptr;
    RenderViewport m_Viewport;
    bool m_bInScene = false;
    bool m_bSoftware = false;
    bool m_bCursorShown = false;
    void* m_pCursor = nullptr;
    GammaRamp m_Gamma;
    int m_iPresents = 0;
    GLuint m_aSamplers[kMaxTextureStages] = {};
    GLuint m_uSpriteSampler = 0;
    GLuint m_uWhite = 0;
    GLuint m_uTextTexture = 0;
    std::string m_sLastError;
    std::string m_sRenderer;
};

GlObj::GlObj(GlDev* pDev, RenderPool pool, uint64_t uBytes) : m_pDev(pDev), m_Pool(pool), m_uBytes(uBytes)
{
    if (m_pDev)
        m_pDev->Enter(this);
}

GlObj::~GlObj()
{
    if (m_pDev)
        m_pDev->Forget(this);
}

bool GlObj::Current()
{
    if (!m_pDev)
        return false;
    MakeCurrent(m_pDev->Window());
    return true;
}

GlSurface::~GlSurface()
{
    if (!Current())
        return;
    if (m_uFramebuffer)
        glDeleteFramebuffers(1, &m_uFramebuffer);
    if (m_uRenderbuffer)
        glDeleteRenderbuffers(1, &m_uRenderbuffer);
    // A level of a texture has 0 here, so the shared texture is left for GlTexture to delete.
    if (m_uTexture)
        glDeleteTextures(1, &m_uTexture);
}

GLuint GlSurface::Framebuffer()
{
    // Gives the name that exists already, or 0 for a surface that cannot be drawn into. The first
    // real use makes the framebuffer and leaves it bound, so a caller has to bind what it needs
    // after this call.
    if (m_uFramebuffer || !IsTarget() || !Texture() || !Current())
        return m_uFramebuffer;
    glGenFramebuffers(1, &m_uFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFramebuffer);
    // Attaches this one level, so each mip level of a texture can be a target with a framebuffer
    // of its own.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Texture(),
                           static_cast<GLint>(m_uLevel));
    // Every target draws with the device's one depth surface, as on the card.
    if (GLuint uDepth = m_pDev->DepthRenderbuffer())
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, uDepth);
    return m_uFramebuffer;
}

void GlSurface::ReadBack()
{
    const GLuint uFramebuffer = Framebuffer();
    if (!uFramebuffer)
        return;
    // The way back goes through 32-bit pixels: OpenGL delivers them as packed ARGB whatever the
    // target's format, and FromArgb converts them into the store. The read waits for the drawing
    // queued so far, which makes locking a target costly.
    std::vector<uint32_t> argb(static_cast<size_t>(m_Pixels.uWidth) * m_Pixels.uHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, uFramebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Row length 0 means rows as wide as the area read, which is how argb is laid out. The rows
    // stay in order, because a target keeps its top row first.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, static_cast<GLsizei>(m_Pixels.uWidth), static_cast<GLsizei>(m_Pixels.uHeight), GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    m_Pixels.FromArgb(argb);
}

RenderResult GlSurface::LockRect(LockedRect& locked, const RenderRect* pRect, uint32_t uFlags)
{
    // Refuses a second lock, depth formats, rectangles that fail CheckRect and surfaces made
    // without locking, such as the levels of default-pool textures.
    if (m_Pixels.bLocked || !m_bLockable || !CheckRect(pRect, m_Pixels.uWidth, m_Pixels.uHeight) ||
        IsDepthFormat(m_Pixels.format))
        return kRenderInvalidCall;
    // A target's pixels live in OpenGL: read back for the lock.
    if (IsTarget() && Texture())
        ReadBack();
    m_Pixels.bLocked = true;
    m_Pixels.uLockFlags = uFlags;
    // First byte of the rectangle: top 2 and left 3 with a pitch of 256 and four bytes a pixel
    // give 2 * 256 + 3 * 4 = 524. The pitch handed out stays that of the whole surface.
    const size_t uOffset = pRect ? static_cast<size_t>(pRect->top) * m_Pixels.iPitch +
                                       static_cast<size_t>(pRect->left) * FormatBytes(m_Pixels.format)
                                 : 0;
    locked.iPitch = m_Pixels.iPitch;
    locked.pBits = m_Pixels.bytes.data() + uOffset;
    return kRenderOk;
}

RenderResult GlSurface::UnlockRect()
{
    if (!m_Pixels.bLocked)
        return kRenderInvalidCall;
    m_Pixels.bLocked = false;
    // The whole level goes up, not just the locked rectangle. A surface without an OpenGL texture
    // keeps the change in memory alone.
    if (!(m_Pixels.uLockFlags & kLockReadOnly) && Texture() && Current())
        UploadLevel(Texture(), m_uLevel, m_Pixels);
    return kRenderOk;
}

RenderMatrix GlDev::ClipFix() const
{
    // v * P * fix: y downwards, z from 0..w to -w..w, and half a pixel so that centres sit on integers.
    RenderMatrix c;
    c.m[1][1] = -1.0f;
    c.m[2][2] = 2.0f;
    // Clip space is 2 wide, so 1/640 is half a pixel of a viewport 640 wide. The offsets stand in
    // the last row and are thus multiplied by w, which the division by w takes out again. The
    // viewport enters here, so the matrix is worked out anew for each draw.
    c.m[3][0] = 1.0f / static_cast<float>(std::max(1u, m_Viewport.uWidth));
    c.m[3][1] = 1.0f / static_cast<float>(std::max(1u, m_Viewport.uHeight));
    c.m[3][2] = -1.0f;
    return c;
}

// Checks a draw against the copies in memory before OpenGL sees it. Returns the fault as text, or
// an empty text when the draw may go ahead; uIndices is then the number of indices the primitives
// use.
std::string GlDev::CheckDraw(uint32_t uType, int32_t iBase, uint32_t uMin, uint32_t uVerts, uint32_t uStart,
                             uint32_t uPrims, uint64_t& uIndices) const
{
    if (!m_bInScene)
        return "outside a scene";
    if (!m_pStream || m_uStride == 0)
        return "no vertex stream";
    if (!m_pIndices)
        return "no index buffer";
    // A locked buffer may hold bytes that Unlock has not sent yet, so OpenGL's copy could be
    // behind.
    if (m_pStream->m_bLocked || m_pIndices->m_bLocked)
        return "buffer locked while drawing";
    if (m_uFvf == 0 && !m_pDeclaration)
        return "no vertex format";
    if (uPrims == 0)
        return "no primitives";
    // Lists take a full set of indices for each primitive, while strips and fans share them: 4
    // triangles need 12 indices as a list and 6 as a strip.
    switch (uType)
    {
    case kPrimPointList:
        uIndices = uPrims;
        break;
    case kPrimLineList:
        uIndices = 2ull * uPrims;
        break;
    case kPrimLineStrip:
        uIndices = uPrims + 1ull;
        break;
    case kPrimTriangleList:
        uIndices = 3ull * uPrims;
        break;
    case kPrimTriangleStrip:
    case kPrimTriangleFan:
        uIndices = uPrims + 2ull;
        break;
    default:
        return "primitive type " + std::to_string(uType);
    }
    const uint32_t uIndexSize = m_pIndices->m_Desc.format == kFmtIndex32 ? 4 : 2;
    if ((uStart + uIndices) * uIndexSize > m_pIndices->m_Bytes.size())
        return "indices past the index buffer";
    // The base may be negative as long as the first vertex is not: base -4 with a lowest index of
    // 4 starts at vertex 0. The sum is taken in signed 64 bits so that it stays exact.
    const int64_t iFirst = static_cast<int64_t>(iBase) + uMin;
    const int64_t iEnd = iFirst + uVerts;
    if (iFirst < 0 || static_cast<uint64_t>(iEnd) * m_uStride + m_uStreamOffset > m_pStream->m_Bytes.size())
        return "vertices past the vertex buffer";
    // Looks at each index used, so the cost grows with the size of the draw. Each has to lie in
    // the range that glDrawRangeElementsBaseVertex is promised, from uMin to uMin + uVerts - 1; a
    // vertex count of 0 therefore fails at the first index.
    for (uint64_t i = uStart; i < uStart + uIndices; ++i)
    {
        uint32_t uIndex = 0;
        // Copies 2 or 4 bytes into a zeroed 32-bit value. For 16-bit indices this counts on the
        // low byte coming first in memory.
        std::memcpy(&uIndex, &m_pIndices->m_Bytes[i * uIndexSize], uIndexSize);
        if (uIndex < uMin || uIndex >= static_cast<uint64_t>(uMin) + uVerts)
            return "index " + std::to_string(uIndex) + " outside the vertex range";
    }
    return std::string();
}

// Applies the recorded states that hold for fixed and programmed vertices alike, and loads the
// matrices. Each switch is set both ways, on or off, because Clear, sprites and texts change
// OpenGL's state between draws.
void GlDev::ApplyCommon(bool bTransformed)
{
    const auto& rs = m_RenderStates;
    // Without a depth surface the test stays off even when the state asks for it.
    if (rs[kRsZEnable] && m_pDepth)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(CompareOf(rs[kRsZFunc]));
    }
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(rs[kRsZWriteEnable] ? GL_TRUE : GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (rs[kRsAlphaTestEnable])
    {
        // The card compares 8-bit alphas: a quarter step towards the safe side keeps a float comparison,
        // and one that rounds the reference to 8 bits, on the card's side of equality.
        const float fRef = static_cast<float>(rs[kRsAlphaRef] & 0xFF);
        const uint32_t uFunc = rs[kRsAlphaFunc];
        const GLenum func = CompareOf(uFunc);
        float f = fRef;
        // With a reference of 128, greater compares with 128.25, so 128 fails and 129 passes; less
        // compares with 127.75, so 127 passes and 128 fails. The functions not named here use the
        // plain value.
        if (uFunc == 5 || uFunc == 4) // greater, less or equal
            f = fRef + 0.25f;
        else if (uFunc == 7 || uFunc == 2) // greater or equal, less
            f = fRef - 0.25f;
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(func, f / 255.0f);
    }
    else
        glDisable(GL_ALPHA_TEST);
    if (rs[kRsAlphaBlendEnable])
    {
        GLenum src = BlendOf(rs[kRsSrcBlend]), dst = BlendOf(rs[kRsDestBlend]);
        // The two "both" values set the destination too.
        if (rs[kRsSrcBlend] == 12)
            src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
        else if (rs[kRsSrcBlend] == 13)
            src = GL_ONE_MINUS_SRC_ALPHA, dst = GL_SRC_ALPHA;
        glEnable(GL_BLEND);
        glBlendFunc(src, dst);
        glBlendEquation(BlendEquationOf(rs[kRsBlendOp]));
    }
    else
        glDisable(GL_BLEND);
    // Targets are drawn upside down, which turns the card's clockwise into OpenGL's counter-clockwise.
    glFrontFace(GL_CCW);
    // Mode 3 removes the card's counter-clockwise faces. Drawn upside down these are clockwise,
    // which is OpenGL's back with the front face set above; mode 2 removes the front. Any other
    // value draws both sides.
    if (rs[kRsCullMode] == 2 || rs[kRsCullMode] == 3)
    {
        glEnable(GL_CULL_FACE);
        glCullFace(rs[kRsCullMode] == 3 ? GL_BACK : GL_FRONT);
    }
    else
        glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, rs[kRsFillMode] == 1 ? GL_POINT : rs[kRsFillMode] == 2 ? GL_LINE : GL_FILL);
    glShadeModel(rs[kRsShadeMode] == 1 ? GL_FLAT : GL_SMOOTH);
    if (rs[kRsDitherEnable])
        glEnable(GL_DITHER);
    else
        glDisable(GL_DITHER);
    if (bTransformed)
    {
        // Screen positions: pixels of the target, centres on integers, z as depth.
        const float W = static_cast<float>(std::max(1u, m_Viewport.uWidth));
        const float H = static_cast<float>(std::max(1u, m_Viewport.uHeight));
        RenderMatrix p;
        // The scale takes one pixel to 2/W, since clip space is 2 wide, and depth 0..1 to -1..1
        // together with the -1 in the last row.
        p.m[0][0] = 2.0f / W;
        p.m[1][1] = 2.0f / H;
        p.m[2][2] = 2.0f;
        // Puts a whole number at the centre of its pixel: for a viewport at 0 and 640 wide, x = 0
        // becomes 1/640 - 1, which is window position 0.5. The viewport's corner is taken off
        // because positions count from the corner of the target.
        p.m[3][0] = 2.0f * (0.5f - static_cast<float>(m_Viewport.uX)) / W - 1.0f;
        p.m[3][1] = 2.0f * (0.5f - static_cast<float>(m_Viewport.uY)) / H - 1.0f;
        p.m[3][2] = -1.0f;
        LoadMatrix(GL_PROJECTION, p);
        LoadMatrix(GL_MODELVIEW, RenderMatrix());
    }
    else
    {
        // Vectors stand on the left, so the products apply from left to right: the projection and
        // then its correction, world and then view.
        LoadMatrix(GL_PROJECTION, Mul(Transform(kTsProjection), ClipFix()));
        LoadMatrix(GL_MODELVIEW, Mul(Transform(kTsWorld), Transform(kTsView)));
    }
}

void GlDev::ApplyFog(bool bTransformed, bool bProgram)
{
    const auto& rs = m_RenderStates;
    // Table fog wins over vertex fog when both are set. Fog stays off for a mode of 0, even when
    // it is enabled, and for vertices already in screen space.
    const uint32_t uMode = rs[kRsFogTableMode] ? rs[kRsFogTableMode] : rs[kRsFogVertexMode];
    if (!rs[kRsFogEnable] || uMode == 0 || bTransformed)
    {
        glDisable(GL_FOG);
        return;
    }
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, uMode == kFogModeExp ? GL_EXP : uMode == kFogModeExp2 ? GL_EXP2 : GL_LINEAR);
    glFogf(GL_FOG_START, BitsFloat(rs[kRsFogStart]));
    glFogf(GL_FOG_END, BitsFloat(rs[kRsFogEnd]));
    glFogf(GL_FOG_DENSITY, BitsFloat(rs[kRsFogDensity]));
    float c[4];
    ColorOf(rs[kRsFogColor], c);
    glFogfv(GL_FOG_COLOR, c);
    glHint(GL_FOG_HINT, rs[kRsFogTableMode] ? GL_NICEST : GL_FASTEST);
    // The fog distance comes from the depth of the fragment and not from a coordinate in the
    // vertices, which supply none.
    glFogi(GL_FOG_COORD_SRC, GL_FRAGMENT_DEPTH);
    // Range fog measures from the eye; otherwise the depth in front of it.
    if (Machine().bFogDistance && !bProgram)
        glFogi(GL_FOG_DISTANCE_MODE_NV,
               !rs[kRsFogTableMode] && rs[kRsRangeFogEnable] ? GL_EYE_RADIAL_NV : GL_EYE_PLANE_ABSOLUTE_NV);
}

void GlDev::ApplyFixed(const Layout& l)
{
    const auto& rs = m_RenderStates;
    glDisable(GL_VERTEX_PROGRAM_ARB);
    // Vertices in screen space are not lit. Without lighting the vertex colour goes straight to
    // the texture stages, or white when there is none, and the matrices from ApplyCommon stay as
    // they are.
    const bool bLighting = rs[kRsLighting] && !l.bTransformed;
    if (!bLighting)
    {
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_NORMALIZE);
        return;
    }
    glEnable(GL_LIGHTING);
    // Lights are placed in world space: through the view alone.
    LoadMatrix(GL_MODELVIEW, Transform(kTsView));
    for (int i = 0; i < kMaxLights; ++i)
    {
        const GLenum light = static_cast<GLenum>(GL_LIGHT0 + i);
        if (!m_LightOn[i] || static_cast<uint32_t>(i) >= Machine().uLights)
        {
            glDisable(light);
            continue;
        }
        const RenderLight& L = m_Lights[i];
        glEnable(light);
        const float afDiffuse[4] = {L.diffuse.r, L.diffuse.g, L.diffuse.b, L.diffuse.a};
        const float afSpecular[4] = {L.specular.r, L.specular.g, L.specular.b, L.specular.a};
        const float afAmbient[4] = {L.ambient.r, L.ambient.g, L.ambient.b, L.ambient.a};
        glLightfv(light, GL_DIFFUSE, afDiffuse);
        glLightfv(light, GL_SPECULAR, afSpecular);
        glLightfv(light, GL_AMBIENT, afAmbient);
        if (L.uType == kLightDirectional)
        {
            // A position with w = 0 is the direction towards the light, the reverse of the
            // recorded direction in which it shines. Cut-off and attenuation are written too,
            // because the same light may have been a spot before.
            const float afTo[4] = {-L.direction.x, -L.direction.y, -L.direction.z, 0.0f};
            glLightfv(light, GL_POSITION, afTo);
            glLightf(light, GL_SPOT_CUTOFF, 180.0f);
            glLightf(light, GL_CONSTANT_ATTENUATION, 1.0f);
            glLightf(light, GL_LINEAR_ATTENUATION, 0.0f);
            glLightf(light, GL_QUADRATIC_ATTENUATION, 0.0f);
            continue;
        }
        const float afAt[4] = {L.position.x, L.position.y, L.position.z, 1.0f};
        glLightfv(light, GL_POSITION, afAt);
        // With all three factors at 0 the attenuation would divide by zero. A constant factor of 1
        // gives such a light its full strength at any distance.
        const bool bNone = L.fAttenuation0 == 0.0f && L.fAttenuation1 == 0.0f && L.fAttenuation2 == 0.0f;
        glLightf(light, GL_CONSTANT_ATTENUATION, bNone ? 1.0f : L.fAttenuation0);
        glLightf(light, GL_LINEAR_ATTENUATION, L.fAttenuation1);
        glLightf(light, GL_QUADRATIC_ATTENUATION, L.fAttenuation2);
        if (L.uType == kLightSpot)
        {
            // The outer cone as the cut-off and the fall-off as the exponent: OpenGL has no inner cone.
            const float afDir[3] = {L.direction.x, L.direction.y, L.direction.z};
            glLightfv(light, GL_SPOT_DIRECTION, afDir);
            // Turns the full cone in radians into half of it in degrees: 1.0472 gives 30. OpenGL
            // takes 0 to 90 besides the special 180, hence the clamp.
            glLightf(light, GL_SPOT_CUTOFF, std::clamp(L.fPhi * 0.5f * 57.29578f, 0.0f, 90.0f));
            glLightf(light, GL_SPOT_EXPONENT, std::clamp(L.fFalloff, 0.0f, 128.0f));
        }
        else
            glLightf(light, GL_SPOT_CUTOFF, 180.0f);
    }
    // Back to world and view for the vertices. The lights keep their places, since OpenGL
    // transforms a light's position at the moment it is set.
    LoadMatrix(GL_MODELVIEW, Mul(Transform(kTsWorld), Transform(kTsView)));
    const RenderMaterial& m = m_Material;
    const bool bSpecular = rs[kRsSpecularEnable] != 0;
    const float afDiffuse[4] = {m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a};
    const float afAmbient[4] = {m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a};
    // With specular off the material's specular colour is black, so the lights add no highlights
    // whatever their own specular colour is.
    const float afSpecular[4] = {bSpecular ? m.specular.r : 0.0f, bSpecular ? m.specular.g : 0.0f,
                                 bSpecular ? m.specular.b : 0.0f, bSpecular ? m.specular.a : 0.0f};
    const float afEmissive[4] = {m.emissive.r, m.emissive.g, m.emissive.b, m.emissive.a};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, afDiffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, afAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, afSpecular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, afEmissive);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.fPower, 0.0f, 128.0f));
    float afGlobal[4];
    ColorOf(rs[kRsAmbient], afGlobal);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, afGlobal);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    // The separate colour is added after texturing, so a dark texture does not swallow the
    // highlights.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, bSpecular ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    // A vertex colour stands for the material's diffuse colour.
    if (l.diffuse.Present() && rs[kRsColorVertex])
    {
        // Set before tracking is enabled: otherwise the current colour could overwrite whichever
        // material colour was tracked before.
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
    else
        glDisable(GL_COLOR_MATERIAL);
    if (rs[kRsNormalizeNormals])
        glEnable(GL_NORMALIZE);
    else
        glDisable(GL_NORMALIZE);
}

void GlDev::ApplyProgram()
{
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_VERTEX_PROGRAM_ARB);
    Arb().BindProgramARB(GL_VERTEX_PROGRAM_ARB, m_pShader->m_uProgram);
    // All registers are loaded at each draw, because OpenGL's environment parameters are shared by
    // all vertex programs and the definitions of the last shader may still stand in them.
    for (int i = 0; i < kGlShaderConstants; ++i)
        Arb().ProgramEnvParameter4fvARB(GL_VERTEX_PROGRAM_ARB, static_cast<GLuint>(i), &m_VsConstants[static_cast<size_t>(i) * 4]);
    // Constants the shader defines win over those set.
    for (const ShaderDefinition& d : m_pShader->m_Program.definitions)
        if (d.file == ShaderRegister::Const && d.iIndex >= 0 && d.iIndex < kGlShaderConstants)
            Arb().ProgramEnvParameter4fvARB(GL_VERTEX_PROGRAM_ARB, static_cast<GLuint>(d.iIndex), d.afValues);
    // The same offsets as in the last row of ClipFix, half a pixel in x and y and -1 for z: a
    // vertex program takes the place of the fixed transform, so the projection matrix does not
    // bring them in.
    Arb().ProgramLocalParameter4fARB(GL_VERTEX_PROGRAM_ARB, 0, 1.0f / static_cast<float>(std::max(1u, m_Viewport.uWidth)),
                                 1.0f / static_cast<float>(std::max(1u, m_Viewport.uHeight)), -1.0f, 0.0f);
}


void GlDev::ApplyStages(bool bProgram)
{
    // Stages count up to the first disabled colour operation: when stage 1 is disabled, stage 2
    // stays off however it is set.
    int iActive = 0;
    while (iActive < static_cast<int>(Machine().uTextureUnits) && m_StageStates[iActive][kTssColorOp] != kTopDisable)
        ++iActive;
    for (int i = 0; i < static_cast<int>(Machine().uTextureUnits); ++i)
    {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        const auto& st = m_StageStates[i];
        // Coordinate generation and the texture matrix are put back for each unit first, since an
        // earlier draw may have left them set.
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        if (i >= iActive)
        {
            glDisable(GL_TEXTURE_2D);
            glBindSampler(static_cast<GLuint>(i), 0);
            continue;
        }
        // A stage without a texture reads white.
        glBindTexture(GL_TEXTURE_2D, m_apTextures[i] ? m_apTextures[i]->m_uTexture : m_uWhite);
        glEnable(GL_TEXTURE_2D);
        const auto& sa = m_SamplerStates[i];
        // Filters and addressing go into a sampler object for each stage, which overrides the
        // texture's own settings. One texture can thus serve two stages with different filters.
        const GLuint s = m_aSamplers[i];
        const bool bMinLinear = sa[kSampMinFilter] >= kTexFilterLinear;
        // OpenGL joins the filter within a level and the one between levels in a single value:
        // linear with a point mip filter is GL_LINEAR_MIPMAP_NEAREST. Without a mip filter just
        // the top level is read.
        GLint iMin = bMinLinear ? GL_LINEAR : GL_NEAREST;
        if (sa[kSampMipFilter] == kTexFilterPoint)
            iMin = bMinLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else if (sa[kSampMipFilter] >= kTexFilterLinear)
            iMin = bMinLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, iMin);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, sa[kSampMagFilter] >= kTexFilterLinear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, AddressOf(sa[kSampAddressU]));
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, AddressOf(sa[kSampAddressV]));
        glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, BitsFloat(sa[kSampMipMapLodBias]));
        glBindSampler(static_cast<GLuint>(i), s);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        SetCombine(false, st[kTssColorOp], st[kTssColorArg1], st[kTssColorArg2]);
        SetCombine(true, st[kTssAlphaOp], st[kTssAlphaArg1], st[kTssAlphaArg2]);
        // A vertex program writes its texture coordinates itself, so neither generation nor the
        // texture matrix applies.
        if (bProgram)
            continue;
        // The upper half of this state selects generated coordinates; the lower half is the
        // vertex's coordinate set, which DrawIndexedPrimitive reads.
        if ((st[kTssTexCoordIndex] & 0xFFFF0000u) == kTciCameraSpaceNormal)
        {
            glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
            glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
            glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
            glEnable(GL_TEXTURE_GEN_S);
            glEnable(GL_TEXTURE_GEN_T);
            glEnable(GL_TEXTURE_GEN_R);
        }
        if (st[kTssTextureTransformFlags] != 0)
            LoadMatrix(GL_TEXTURE, Transform(kTsTexture0 + static_cast<uint32_t>(i)));
    }
    // Goes back to unit 0 and the modelview matrix, so that later texture and matrix calls do not
    // land on the last unit.
    glActiveTexture(GL_TEXTURE0);
    glMatrixMode(GL_MODELVIEW);
}

// Checks the call, finds the vertex layout, binds the target, applies the recorded states, points
// OpenGL at the vertex data and draws. Faults in the arguments are reported even while the device
// is lost.
RenderResult GlDev::DrawIndexedPrimitive(uint32_t uType, int32_t iBase, uint32_t uMin, uint32_t uVerts,
                                         uint32_t uStart, uint32_t uPrims)
{
    uint64_t uIndices = 0;
    const std::string sFault = CheckDraw(uType, iBase, uMin, uVerts, uStart, uPrims, uIndices);
    if (!sFault.empty())
        return Refuse(kRenderInvalidCall, "DrawIndexedPrimitive: " + sFault);
    // A lost card drops what it is given.
    if (m_bLost || !m_pTarget)
        return kRenderOk;
    Layout l;
    // One of the two is set, or CheckDraw would have refused the draw; the declaration comes
    // first.
    const bool bLayout = m_pDeclaration ? LayoutFromDeclaration(m_pDeclaration->m_Elements, l)
                                        : LayoutFromFvf(m_uFvf, l);
    if (!bLayout)
        return Refuse(kRenderInvalidCall, "DrawIndexedPrimitive: vertex format not drawn by this device");
    BindTarget();
    // Vertices already in screen space pass by the shader and take the fixed path.
    const bool bProgram = m_pShader != nullptr && !l.bTransformed;
    // This has to come before ApplyFixed, which changes the modelview matrix to place the lights
    // and then loads world and view again.
    ApplyCommon(l.bTransformed);
    if (bProgram)
        ApplyProgram();
    else
        ApplyFixed(l);
    ApplyStages(bProgram);
    ApplyFog(l.bTransformed, bProgram);

    // The pointer calls below remember the buffer bound at that moment and take byte offsets in
    // place of addresses, so the vertex buffer has to be bound first.
    glBindBuffer(GL_ARRAY_BUFFER, m_pStream->m_uBuffer);
    auto at = [&](const Attr& a)
    { return reinterpret_cast<const void*>(static_cast<uintptr_t>(m_uStreamOffset + static_cast<uint32_t>(a.iOffset))); };
    const GLsizei iStride = static_cast<GLsizei>(m_uStride);
    std::vector<GLuint> attribs;
    if (bProgram)
    {
        for (const GlShaderInput& in : m_pShader->m_Translated.inputs)
        {
            // Elements are matched by usage and usage index, so their order in the stream does not
            // matter to the shader.
            auto it = l.byUsage.find({in.uUsage, in.uUsageIndex});
            const GLuint uAttrib = static_cast<GLuint>(in.iAttribute);
            if (it == l.byUsage.end())
            {
                // An input the stream lacks reads (0, 0, 0, 1).
                glVertexAttrib4f(uAttrib, 0.0f, 0.0f, 0.0f, 1.0f);
                continue;
            }
            glVertexAttribPointer(uAttrib, it->second.iSize, it->second.type, it->second.bNormalized, iStride,
                                  at(it->second));
            glEnableVertexAttribArray(uAttrib);
            // Noted so that exactly these attributes are switched off after the draw.
            attribs.push_back(uAttrib);
        }
    }
    else
    {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(l.position.iSize, GL_FLOAT, iStride, at(l.position));
        // A stream without normals gets a zero one. The lights' diffuse part then comes out as 0,
        // and ambient and emitted light remain.
        if (l.normal.Present())
        {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, iStride, at(l.normal));
        }
        else
            glNormal3f(0.0f, 0.0f, 0.0f);
        if (l.diffuse.Present())
        {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(l.diffuse.iSize, l.diffuse.type, iStride, at(l.diffuse));
        }
        else
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        for (int i = 0; i < static_cast<int>(Machine().uTextureUnits); ++i)
        {
            // The stage's index chooses the set, so several stages can read the same one; by
            // default stage i reads set i. When the vertices lack that set, the array of the unit
            // is switched off.
            const uint32_t uSet = m_StageStates[i][kTssTexCoordIndex] & 0xFFFF;
            glClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
            if (uSet < 8 && l.tex[uSet].Present())
            {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(l.tex[uSet].iSize, GL_FLOAT, iStride, at(l.tex[uSet]));
            }
            else
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        glClientActiveTexture(GL_TEXTURE0);
    }
    // Indexed by the primitive type, with slot 0 unused. CheckDraw lets just the six types
    // through.
    static const GLenum kModes[] = {0, GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP,
                                    GL_TRIANGLE_FAN};
    const bool b32 = m_pIndices->m_Desc.format == kFmtIndex32;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pIndices->m_uBuffer);
    // The range is that of the indices before iBase is added. The start becomes a byte offset into
    // the bound index buffer: start 6 is byte 12 with 16-bit indices and byte 24 with 32-bit ones.
    glDrawRangeElementsBaseVertex(kModes[uType], uMin, uMin + uVerts - 1, static_cast<GLsizei>(uIndices),
                                  b32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                  reinterpret_cast<const void*>(static_cast<uintptr_t>(uStart) * (b32 ? 4 : 2)),
                                  iBase);
    // Arrays left on would be read by the next draw through pointers that no longer fit, so they
    // all go off again.
    for (GLuint u : attribs)
        glDisableVertexAttribArray(u);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    for (int i = 0; i < static_cast<int>(Machine().uTextureUnits); ++i)
    {
        glClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glClientActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_sLastError.clear();
    return kRenderOk;
}


RenderResult GlDev::DrawSprite(GlTexture* pTexture, const RenderRect* pSource, const RenderVector* pCentre,
                               const RenderVector* pPosition, uint32_t uColor, const RenderMatrix& m, bool bBlend)
{
    if (!pTexture || !pTexture->m_uTexture)
        return Refuse(kRenderInvalidCall, "sprite Draw: not a video or managed texture");
    // Level 0 gives the size that turns texels into texture coordinates. Without a source
    // rectangle all of it is drawn.
    const PixelStore& top = pTexture->m_Levels[0]->m_Pixels;
    RenderRect src{0, 0, static_cast<int32_t>(top.uWidth), static_cast<int32_t>(top.uHeight)};
    if (pSource)
        src = *pSource;
    if (m_bLost || !m_pTarget)
        return kRenderOk;
    BindTarget();
    Begin2D(m_Viewport, bBlend);
    glBindTexture(GL_TEXTURE_2D, pTexture->m_uTexture);
    glBindSampler(0, m_uSpriteSampler);
    const float cx = pCentre ? pCentre->x : 0.0f, cy = pCentre ? pCentre->y : 0.0f;
    const float px = pPosition ? pPosition->x : 0.0f, py = pPosition ? pPosition->y : 0.0f;
    const float w = static_cast<float>(src.right - src.left), h = static_cast<float>(src.bottom - src.top);
    const float tw = static_cast<float>(top.uWidth), th = static_cast<float>(top.uHeight);
    const float aCorners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // The colour is 0xAARRGGBB, and each cast keeps the lowest byte of its shift: 0x80FF0000 gives
    // red 255, green 0, blue 0 and alpha 128.
    glColor4ub(static_cast<GLubyte>(uColor >> 16), static_cast<GLubyte>(uColor >> 8), static_cast<GLubyte>(uColor),
               static_cast<GLubyte>(uColor >> 24));
    glBegin(GL_QUADS);
    for (const auto& c : aCorners)
    {
        // The centre is taken off and the position added before the transform, so a scaling
        // transform moves the position as well. A 16 x 16 sprite with centre (8, 8) at (100, 50)
        // spans 92..108 by 42..58 before it.
        const float x = c[0] - cx + px, y = c[1] - cy + py;
        glTexCoord2f((static_cast<float>(src.left) + c[0]) / tw, (static_cast<float>(src.top) + c[1]) / th);
        // The transform is applied here, for two dimensions: the vertex counts as (x, y, 0, 1),
        // and the results for z and w are not used.
        glVertex2f(x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]);
    }
    glEnd();
    glBindSampler(0, 0);
    return kRenderOk;
}

RenderResult GlDev::DrawTextQuad(const std::vector<uint32_t>& argb, int w, int h, int x, int y)
{
    if (m_bLost || !m_pTarget || w <= 0 || h <= 0)
        return kRenderOk;
    BindTarget();
    // One texture serves all texts. It gets a new size and content for each quad, so no text needs
    // an OpenGL object of its own.
    if (!m_uTextTexture)
        glGenTextures(1, &m_uTextTexture);
    glBindTexture(GL_TEXTURE_2D, m_uTextTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    Begin2D(m_Viewport, true);
    // Bound once more so that the quad reads this texture whatever Begin2D left bound. With no
    // sampler on the unit the nearest filters set above count, and each texel lands on one pixel
    // unblended.
    glBindTexture(GL_TEXTURE_2D, m_uTextTexture);
    glBindSampler(0, 0);
    glColor4f(1, 1, 1, 1);
    const float l = static_cast<float>(x), t = static_cast<float>(y);
    const float r = l + static_cast<float>(w), b = t + static_cast<float>(h);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(l, t);
    glTexCoord2f(1, 0);
    glVertex2f(r, t);
    glTexCoord2f(1, 1);
    glVertex2f(r, b);
    glTexCoord2f(0, 1);
    glVertex2f(l, b);
    glEnd();
    return kRenderOk;
}

// Collects nothing: each Draw goes straight to the device with the flags and the transform of the
// moment, so sprites appear in the order of the calls. Begin and End bracket the draws and do not
// draw themselves.
class GlSpriteBatch : public RenderSpriteBatch, public GlObj
{
  public:
    explicit GlSpriteBatch(GlDev* pDev) : GlObj(pDev, kPoolManaged, 0) {}
    uint32_t AddRef() override { return Ref(); }
    uint32_t Release() override { return Unref(); }
    RenderResult Begin(uint32_t uFlags) override
    {
        if (m_bBegun)
            return kRenderInvalidCall;
        m_bBegun = true;
        m_uFlags = uFlags;
        // Each Begin starts with a fresh transform, so SetTransform has to come after it.
        m_Transform = RenderMatrix();
        return kRenderOk;
    }
    RenderResult SetTransform(const RenderMatrix& m) override
    {
        m_Transform = m;
        return kRenderOk;
    }
    RenderResult Draw(RenderTexture* pTexture, const RenderRect* pSource, const RenderVector* pCentre,
                      const RenderVector* pPosition, uint32_t uColor) override
    {
        // The batch may outlive the device; m_pDev is null then and the draw is refused.
        if (!m_bBegun || !m_pDev)
            return kRenderInvalidCall;
        return m_pDev->DrawSprite(dynamic_cast<GlTexture*>(pTexture), pSource, pCentre, pPosition, uColor,
                                  m_Transform, (m_uFlags & kSpriteAlphaBlend) != 0);
    }
    RenderResult End() override
    {
        if (!m_bBegun)
            return kRenderInvalidCall;
        m_bBegun = false;
        return kRenderOk;
    }

  private:
    bool m_bBegun = false;
    uint32_t m_uFlags = 0;
    RenderMatrix m_Transform;
};


// The message-line font: texts drawn by the 2D layer's font backend and laid over the target.
class GlFont : public RenderFont, public GlObj
{
  public:
    GlFont(GlDev* pDev, FontDesc desc) : GlObj(pDev, kPoolManaged, 0), m_Desc(std::move(desc))
    {
        // When no font can be made m_pFont stays null: CreateFont still succeeds, and DrawText
        // draws nothing. The sign of the height is dropped and a height of 0 becomes 1.
        m_pFont.reset(CreateTextFont(m_Desc.sFace, std::max(1, std::abs(m_Desc.iHeight)), m_Desc.iCharSet));
    }
    uint32_t AddRef() override { return Ref(); }
    uint32_t Release() override { return Unref(); }
    // Draws the text in white into a buffer in memory, turns that into coloured pixels with alpha
    // and lays them over the target at the rectangle's top-left corner. The rectangle does not cut
    // the text. The font's height is returned in each case, also when nothing is drawn.
    int DrawText(const char* pText, int iLength, const RenderRect& rect, uint32_t, uint32_t uColor) override
    {
        const int iHeight = std::max(1, std::abs(m_Desc.iHeight));
        if (!pText || !m_pDev || !m_pFont)
            return iHeight;
        // A negative length means that the text runs up to its terminating zero; otherwise exactly
        // iLength bytes are taken.
        const std::string s = iLength < 0 ? std::string(pText) : std::string(pText, static_cast<size_t>(iLength));
        const std::u32string text = Utf32FromSystemText(s);
        // The picture is at most 4096 pixels wide, and what a longer text has beyond that is cut
        // off.
        const int w = std::clamp(m_pFont->MeasureText(text, 0), 0, 4096);
        if (w == 0)
            return iHeight;
        // Starts at zero, so pixels that no glyph touches end with alpha 0 and leave the target as
        // it is. A pixel covered to 0x808080 in the colour 0xFFFF0000 ends as 0x80FF0000: the
        // alpha of the colour itself is not used.
        std::vector<uint32_t> coverage(static_cast<size_t>(w) * iHeight, 0);
        m_pFont->DrawText(coverage.data(), w, iHeight, 0, 0, text, 0xFFFFFF, 0);
        // Coverage (any channel of the white text) becomes the alpha of the text's colour.
        for (uint32_t& p : coverage)
            p = ((p & 0xFF) << 24) | (uColor & 0xFFFFFF);
        m_pDev->DrawTextQuad(coverage, w, iHeight, rect.left, rect.top);
        return iHeight;
    }
    // Nothing to let go or rebuild: the font works in memory, and the texture used for texts
    // belongs to the device.
    RenderResult OnLostDevice() override { return kRenderOk; }
    RenderResult OnResetDevice() override { return kRenderOk; }

  private:
    FontDesc m_Desc;
    std::unique_ptr<TextFont> m_pFont;
};

RenderResult GlDev::CreateFont(const FontDesc& desc, RenderFont** pp)
{
    if (!pp)
        return Refuse(kRenderInvalidCall, "CreateFont: no result");
    *pp = new GlFont(this, desc);
    return kRenderOk;
}

RenderResult GlDev::CreateSpriteBatch(RenderSpriteBatch** pp)
{
    if (!pp)
        return Refuse(kRenderInvalidCall, "CreateSpriteBatch: no result");
    *pp = new GlSpriteBatch(this);
    return kRenderOk;
}

RenderDevice* NewGlDevice(RenderSystem*, uint32_t uAdapter, RenderDeviceType type, void* pWindow,
                          uint32_t uBehaviour, const PresentParameters& params, std::string& sWhy)
{
    // OpenGlWindow leaves the context current, as the constructor of GlDev needs it. The fallback
    // of 640 x 480 is the one MakeImplicitSurfaces uses; on failure sWhy has the reason.
    GlWindow window;
    // The window layer's window when the device is made for it; a window of the device's own otherwise.
    if (!OpenGlWindow(params.uBackBufferWidth ? params.uBackBufferWidth : 640,
                      params.uBackBufferHeight ? params.uBackBufferHeight : 480, window, sWhy, SdlWindowOf(pWindow)))
        return nullptr;
    return new GlDev(window, uAdapter, type, pWindow, uBehaviour, params);
}
} // namespace GlImpl
} // namespace Pf

#else

namespace Pf
{
namespace GlImpl
{
RenderDevice* NewGlDevice(RenderSystem*, uint32_t, RenderDeviceType, void*, uint32_t, const PresentParameters&,
                          std::string& sWhy)
{
    // This build has no device to offer, so the caller gets null and a reason, as with any other
    // failure.
    sWhy = "built without OpenGL or SDL";
    return nullptr;
}
} // namespace GlImpl
} // namespace Pf
#endif
