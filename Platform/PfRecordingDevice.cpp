/*
 * Implements a render device that draws no primitives: calls are checked against the device's
 * state, answered with a result code and written to the shared log of a RecordingCore. RecDevice
 * creates the surfaces, textures, buffers and other objects, and each of them is also a RecObject,
 * which gives it a serial, a reference count and a place in the core's live set. Memory budget,
 * leak checks and bindings are worked out from that set and from each object's owner pointer.
 * Failures can be injected into creations and locks, and a device loss can be played from a
 * script.
 */
#include "Platform/PfRecordingDevice.h"

#include "Platform/PfRecordingCore.h"
#include "Platform/PfStepTrace.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace Pf
{
// Returns the bytes per pixel for the formats whose pixels can be stored here, and 0 for any
// other. The create methods treat 0 as a refusal, so a format added to this switch also becomes
// creatable as a surface or texture, unless IsDepthFormat claims it.
int FormatBytes(RenderFormat format)
{
    switch (format)
    {
    case kFmtR8G8B8:
        return 3;
    case kFmtA8R8G8B8:
    case kFmtX8R8G8B8:
    case kFmtA8B8G8R8:
    case kFmtX8B8G8R8:
        return 4;
    case kFmtR5G6B5:
    case kFmtX1R5G5B5:
    case kFmtA1R5G5B5:
    case kFmtA4R4G4B4:
    case kFmtA8R3G3B2:
    case kFmtX4R4G4B4:
    case kFmtD15S1:
    case kFmtD16:
        return 2;
    default:
        return 0;
    }
}

namespace
{
// Depth formats have a size in FormatBytes but are kept apart by this test: plain surfaces, render
// targets and textures refuse them, and LockRect gives no access to their bytes.
bool IsDepthFormat(RenderFormat f)
{
    return f == kFmtD16 || f == kFmtD15S1;
}

} // namespace

namespace RecordingImpl
{
// Builds log text in a fixed buffer. vsnprintf cuts the result to 511 characters plus the
// terminator, so a long string argument also pushes out whatever follows it. Callers with much to
// print append several short pieces, as SetTransform does row by row.
std::string Format(const char* pFormat, ...)
{
    char aBuffer[512];
    va_list args;
    va_start(args, pFormat);
    std::vsnprintf(aBuffer, sizeof(aBuffer), pFormat, args);
    va_end(args);
    return aBuffer;
}

const char* PoolName(RenderPool pool)
{
    switch (pool)
    {
    case kPoolDefault:
        return "DEFAULT";
    case kPoolManaged:
        return "MANAGED";
    case kPoolSystemMem:
        return "SYSTEMMEM";
    case kPoolScratch:
        return "SCRATCH";
    default:
        return "?";
    }
}

// Common part of every recorded object: a serial, a reference count and its place in video memory.
class RecObject
{
  public:
    // The serial is read through m_Core, so m_Core has to stay declared before m_uSerial: members
    // are initialised in the order of declaration. Serials start at 1 in the core, which leaves 0
    // free to mean no object in the log.
    RecObject(std::shared_ptr<RecordingCore> core, const char* pKind, RenderPool pool, uint64_t uBytes)
        : m_Core(std::move(core)), m_pKind(pKind), m_Pool(pool), m_uBytes(uBytes),
          m_uSerial(m_Core->uNextSerial++)
    {
        m_Core->live.insert(this);
    }
    // Runs after the derived part is gone, so devices can only compare the address passed to
    // Unbind and must not cast or call it. The core itself is still there, because m_Core is
    // released after this body.
    virtual ~RecObject()
    {
        m_Core->live.erase(this);
        m_Core->Unbind(this);
    }
    // The log's result column holds the new reference count here, not a status code. RecRelease
    // does the same with the count that is left.
    uint32_t RecAddRef()
    {
        ++m_uRefs;
        m_Core->Log("AddRef", m_uSerial, static_cast<RenderResult>(m_uRefs),
                    Format("#%u %s", m_uSerial, m_pKind));
        return m_uRefs;
    }
    uint32_t RecRelease()
    {
        // A count of zero is reported and left alone, because decrementing it would wrap the
        // unsigned value round to its maximum.
        if (m_uRefs == 0)
        {
            m_Core->Error(Format("Release of #%u %s with no reference", m_uSerial, m_pKind));
            return 0;
        }
        uint32_t uLeft = --m_uRefs;
        // The entry is written before the delete because it reads members. After the delete only
        // the local uLeft may be used.
        m_Core->Log("Release", m_uSerial, static_cast<RenderResult>(uLeft),
                    Format("#%u %s %s", m_uSerial, m_pKind, PoolName(m_Pool)));
        if (uLeft == 0)
            delete this;
        return uLeft;
    }

    uint32_t Serial() const { return m_uSerial; }
    const char* Kind() const { return m_pKind; }
    RenderPool Pool() const { return m_Pool; }
    uint64_t Bytes() const { return m_uBytes; }
    uint32_t Refs() const { return m_uRefs; }
    RecordingCore& Core() { return *m_Core; }
    // Device-owned surfaces keep a reference of their own; the application holds the rest.
    bool m_bImplicit = false;
    // The device this object is charged to, set by RecDevice::Own or when the implicit surfaces
    // are made. It is a plain pointer: an object may outlive its device, so the device's
    // destructor sets it to null. A device has no owner itself.
    RecDevice* m_pOwner = nullptr;

  protected:
    // Shared ownership keeps the log and the live set valid until the last object has gone,
    // whatever order the application releases things in.
    std::shared_ptr<RecordingCore> m_Core;
    const char* m_pKind;
    RenderPool m_Pool;
    // Size charged against the video-memory budget. A texture carries the sum of its whole level
    // chain here and its levels carry 0, so nothing is counted twice.
    uint64_t m_uBytes;
    uint32_t m_uSerial;
    // A new object starts with the reference that belongs to its creator, so a create method hands
    // out the pointer without calling AddRef.
    uint32_t m_uRefs = 1;
};

// Pixels of one surface or texture level, rows of pitch bytes.
struct PixelStore
{
    uint32_t uWidth = 0, uHeight = 0;
    RenderFormat format = kFmtUnknown;
    int32_t iPitch = 0;
    std::vector<uint8_t> bytes;
    bool bLocked = false;

    // Sets the size and fills the pixels with zero. The pitch is the row size rounded up to a
    // multiple of 4: a row of 5 pixels at 3 bytes is 15 bytes, and (15 + 3) & ~3 gives 16. Code
    // that addresses pixels must therefore step by iPitch and not by width times pixel size.
    void Make(uint32_t w, uint32_t h, RenderFormat f)
    {
        uWidth = w;
        uHeight = h;
        format = f;
        iPitch = static_cast<int32_t>((w * FormatBytes(f) + 3u) & ~3u);
        bytes.assign(static_cast<size_t>(iPitch) * h, 0);
    }
};

// A null rectangle means the whole surface and passes. Otherwise it must be non-empty and lie
// fully inside w by h; nothing is clipped. The casts to unsigned are sound because left and top
// were found to be at least 0 and right and bottom to be greater than them.
bool CheckRect(const RenderRect* pRect, uint32_t w, uint32_t h)
{
    if (!pRect)
        return true;
    return pRect->left >= 0 && pRect->top >= 0 && pRect->left < pRect->right && pRect->top < pRect->bottom &&
           static_cast<uint32_t>(pRect->right) <= w && static_cast<uint32_t>(pRect->bottom) <= h;
}

std::string RectText(const RenderRect* p)
{
    return p ? Format("(%d,%d,%d,%d)", p->left, p->top, p->right, p->bottom) : std::string("null");
}

// Surface and texture refer to each other. RecSurface holds just a pointer to its parent, and its
// methods that need the full type are defined after RecTexture.
class RecTexture;

// A surface is either an object of its own or one level of a texture, told apart by m_pParent. A
// level keeps its own pixels and lock flag, but reference counting and the serial shown in lock
// entries are those of the texture.
class RecSurface : public RenderSurface, public RecObject
{
  public:
    // A level is created with 0 bytes because its texture is already charged for the whole chain.
    // A surface without a parent is charged width times height times pixel size, without the
    // padding of the pitch.
    RecSurface(std::shared_ptr<RecordingCore> core, uint32_t w, uint32_t h, RenderFormat f, RenderPool pool,
               uint32_t uUsage, bool bLockable, RecTexture* pParent, uint32_t uLevel)
        : RecObject(std::move(core),
                    pParent ? "SurfaceLevel" : (uUsage & kUsageRenderTarget ? "RenderTarget" : "Surface"),
                    pool, pParent ? 0 : static_cast<uint64_t>(w) * h * FormatBytes(f)),
          m_uUsage(uUsage), m_bLockable(bLockable), m_pParent(pParent), m_uLevel(uLevel)
    {
        m_Pixels.Make(w, h, f);
    }
    uint32_t AddRef() override;
    uint32_t Release() override;
    RenderResult GetDesc(SurfaceDesc& desc) override
    {
        desc.format = m_Pixels.format;
        desc.type = kRTypeSurface;
        desc.uUsage = m_uUsage;
        desc.pool = Pool();
        desc.uWidth = m_Pixels.uWidth;
        desc.uHeight = m_Pixels.uHeight;
        return kRenderOk;
    }
    RenderResult LockRect(LockedRect& locked, const RenderRect* pRect, uint32_t uFlags) override;
    RenderResult UnlockRect() override;

    PixelStore m_Pixels;
    uint32_t m_uUsage;
    // Checked by LockRect. Plain surfaces are lockable, render targets as asked for at creation,
    // the back buffer according to its present flag, and texture levels when the texture is
    // outside the default pool.
    bool m_bLockable;
    // Null for a surface of its own. The texture owns its levels through m_Levels, so the parent
    // is there for as long as the level is and no reference is held on it.
    RecTexture* m_pParent;
    uint32_t m_uLevel;
};

class RecTexture : public RenderTexture, public RecObject
{
  public:
    // The core is copied and not moved into the base, since the loop still needs it for the
    // levels. Each level is a RecObject too and takes a serial: a texture with four levels uses up
    // five numbers, so the next object's serial jumps accordingly.
    RecTexture(std::shared_ptr<RecordingCore> core, uint32_t w, uint32_t h, uint32_t uLevels, uint32_t uUsage,
               RenderFormat f, RenderPool pool, uint64_t uBytes)
        : RecObject(core, "Texture", pool, uBytes), m_uUsage(uUsage)
    {
        for (uint32_t i = 0; i < uLevels; ++i)
        {
            m_Levels.push_back(
                std::make_unique<RecSurface>(core, w, h, f, pool, uUsage, pool != kPoolDefault, this, i));
            m_Levels.back()->m_bImplicit = true; // counted through the texture
            // Each side is halved separately and stops at 1, so 8x2 is followed by 4x1, 2x1 and
            // 1x1. CreateTexture sums the bytes with the same steps; the two loops must stay alike
            // or the budget no longer matches the levels.
            w = std::max(1u, w / 2);
            h = std::max(1u, h / 2);
        }
    }
    uint32_t AddRef() override { return RecAddRef(); }
    uint32_t Release() override { return RecRelease(); }
    uint32_t GetLevelCount() override { return static_cast<uint32_t>(m_Levels.size()); }
    RenderResult GetLevelDesc(uint32_t uLevel, SurfaceDesc& desc) override
    {
        if (uLevel >= m_Levels.size())
            return kRenderInvalidCall;
        m_Levels[uLevel]->GetDesc(desc);
        desc.type = kRTypeTexture;
        return kRenderOk;
    }
    // The new reference is taken on the texture, and the surface's Release gives it back there.
    // Holding a level thus keeps the whole texture alive, and the log shows an AddRef entry for
    // the texture right after this one.
    RenderResult GetSurfaceLevel(uint32_t uLevel, RenderSurface** ppSurface) override
    {
        RenderResult r = uLevel < m_Levels.size() && ppSurface ? kRenderOk : kRenderInvalidCall;
        Core().Log("GetSurfaceLevel", Serial(), r, Format("#%u %u", Serial(), uLevel));
        if (r != kRenderOk)
            return r;
        RecAddRef();
        *ppSurface = m_Levels[uLevel].get();
        return kRenderOk;
    }
    RenderResult LockRect(uint32_t uLevel, LockedRect& locked, const RenderRect* pRect,
                          uint32_t uFlags) override
    {
        if (uLevel >= m_Levels.size())
        {
            Core().Log("LockRect", Serial(), kRenderInvalidCall, Format("#%u level %u", Serial(), uLevel));
            return kRenderInvalidCall;
        }
        RenderResult r = m_Levels[uLevel]->LockRect(locked, pRect, uFlags);
        // Locking level 0 marks the texture for the next UpdateTexture already at lock time and
        // whatever the flags say. Locking a lower level leaves m_bDirty as it was; AddDirtyRect
        // sets it without a lock.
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
    // Dirtiness is one flag for the whole texture. The rectangle goes into the log but does not
    // limit what UpdateTexture copies.
    RenderResult AddDirtyRect(const RenderRect* pRect) override
    {
        m_bDirty = true;
        Core().Log("AddDirtyRect", Serial(), kRenderOk, Format("#%u %s", Serial(), RectText(pRect).c_str()));
        return kRenderOk;
    }

    // Level 0 is the largest. The levels are destroyed together with the texture and not through
    // Release, so their own counts stay at 1 throughout.
    std::vector<std::unique_ptr<RecSurface>> m_Levels;
    uint32_t m_uUsage;
    // Starts as true so that the first UpdateTexture from a new texture copies its contents.
    bool m_bDirty = true;
};

// References on a level go to its texture. The level's own count must not move, because
// LiveObjects reads a count above 1 on an implicit object as a reference held by the application.
uint32_t RecSurface::AddRef()
{
    return m_pParent ? m_pParent->AddRef() : RecAddRef();
}
uint32_t RecSurface::Release()
{
    return m_pParent ? m_pParent->Release() : RecRelease();
}

// Vertex and index buffers share this one class and differ in interface, kind text and
// description. Lock is defined further down because it needs the complete RecDevice for the
// injected failures.
template <class Base> class RecBuffer : public Base, public RecObject
{
  public:
    // The byte store gets its full size here and is not resized by Lock or Unlock, so the pointer
    // that Lock hands out keeps pointing at the buffer's contents.
    RecBuffer(std::shared_ptr<RecordingCore> core, const char* pKind, uint32_t uLength, uint32_t uUsage,
              RenderFormat format, uint32_t uFvf, RenderPool pool)
        : RecObject(std::move(core), pKind, pool, uLength), m_Bytes(uLength, 0)
    {
        m_Desc.format = format;
        m_Desc.uUsage = uUsage;
        m_Desc.pool = pool;
        m_Desc.uSize = uLength;
        m_Desc.uFvf = uFvf;
    }
    uint32_t AddRef() override { return RecAddRef(); }
    uint32_t Release() override { return RecRelease(); }
    RenderResult Lock(uint32_t uOffset, uint32_t uSize, void** ppData, uint32_t uFlags) override;
    RenderResult Unlock() override
    {
        RenderResult r = m_bLocked ? kRenderOk : kRenderInvalidCall;
        // An unlock without a lock gets an invalid-call result and also an entry in the error
        // list. The flag ends up cleared in both cases.
        if (!m_bLocked)
            Core().Error(Format("Unlock of #%u %s that is not locked", Serial(), Kind()));
        m_bLocked = false;
        Core().Log("Unlock", Serial(), r, Format("#%u", Serial()));
        return r;
    }
    RenderResult GetDesc(BufferDesc& desc) override
    {
        desc = m_Desc;
        return kRenderOk;
    }

    std::vector<uint8_t> m_Bytes;
    BufferDesc m_Desc;
    bool m_bLocked = false;
};
using RecVertexBuffer = RecBuffer<RenderVertexBuffer>;
using RecIndexBuffer = RecBuffer<RenderIndexBuffer>;

// Holds the vertex elements without their end marker, which CreateVertexDeclaration strips. Like
// shaders, fonts and sprite batches it is managed with 0 bytes, so it neither uses the budget nor
// stands in the way of Reset.
class RecDeclaration : public RenderVertexDeclaration, public RecObject
{
  public:
    RecDeclaration(std::shared_ptr<RecordingCore> core, std::vector<VertexElement> elements)
        : RecObject(std::move(core), "VertexDeclaration", kPoolManaged, 0), m_Elements(std::move(elements))
    {
    }
    uint32_t AddRef() override { return RecAddRef(); }
    uint32_t Release() override { return RecRelease(); }
    std::vector<VertexElement> GetElements() override { return m_Elements; }
    std::vector<VertexElement> m_Elements;
};

// Keeps both the source text and the program assembled from it, so either can be read back from
// the shader later.
class RecShader : public RenderVertexShader, public RecObject
{
  public:
    RecShader(std::shared_ptr<RecordingCore> core, std::string sText, ShaderProgram program)
        : RecObject(std::move(core), "VertexShader", kPoolManaged, 0), m_sText(std::move(sText)),
          m_Program(std::move(program))
    {
    }
    uint32_t AddRef() override { return RecAddRef(); }
    uint32_t Release() override { return RecRelease(); }
    std::string GetText() override { return m_sText; }
    const ShaderProgram& GetProgram() override { return m_Program; }
    std::string m_sText;
    ShaderProgram m_Program;
};

class RecFont : public RenderFont, public RecObject
{
  public:
    RecFont(std::shared_ptr<RecordingCore> core, FontDesc desc)
        : RecObject(std::move(core), "Font", kPoolManaged, 0), m_Desc(std::move(desc))
    {
    }
    uint32_t AddRef() override { return RecAddRef(); }
    uint32_t Release() override { return RecRelease(); }
    // Only records the text. A negative length means a zero-terminated string, and a null pointer
    // is logged as empty text. The return value is the height from the font's description,
    // whatever the text or rectangle, so line breaks do not make it larger.
    int DrawText(const char* pText, int iLength, const RenderRect& rect, uint32_t uFormat,
                 uint32_t uColor) override
    {
        std::string s =
            pText ? (iLength < 0 ? std::string(pText) : std::string(pText, static_cast<size_t>(iLength)))
                  : std::string();
        Core().Log("DrawText", Serial(), m_Desc.iHeight,
                   Format("#%u \"%s\" %s 0x%X 0x%08X", Serial(), s.c_str(), RectText(&rect).c_str(), uFormat,
                          uColor));
        return m_Desc.iHeight;
    }
    RenderResult OnLostDevice() override
    {
        Core().Log("OnLostDevice", Serial(), kRenderOk, Format("#%u", Serial()));
        return kRenderOk;
    }
    RenderResult OnResetDevice() override
    {
        Core().Log("OnResetDevice", Serial(), kRenderOk, Format("#%u", Serial()));
        return kRenderOk;
    }
    FontDesc m_Desc;
};

// Every call is logged; the transform is logged as its 2D part (m11 m12 m21 m22 m41 m42).
class RecSpriteBatch : public RenderSpriteBatch, public RecObject
{
  public:
    explicit RecSpriteBatch(std::shared_ptr<RecordingCore> core)
        : RecObject(std::move(core), "SpriteBatch", kPoolManaged, 0)
    {
    }
    uint32_t AddRef() override { return RecAddRef(); }
    uint32_t Release() override { return RecRelease(); }
    // A second Begin is refused but the batch stays begun, so a single End closes it again.
    RenderResult Begin(uint32_t uFlags) override
    {
        RenderResult r = m_bBegun ? kRenderInvalidCall : kRenderOk;
        if (m_bBegun)
            Core().Error(Format("SpriteBegin of #%u inside Begin", Serial()));
        m_bBegun = true;
        Core().Log("SpriteBegin", Serial(), r, Format("#%u 0x%X", Serial(), uFlags));
        return r;
    }
    RenderResult SetTransform(const RenderMatrix& m) override
    {
        m_Transform = m;
        Core().Log("SpriteSetTransform", Serial(), kRenderOk,
                   Format("#%u %g %g %g %g %g %g", Serial(), m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1],
                          m.m[3][0], m.m[3][1]));
        return kRenderOk;
    }
    RenderResult Draw(RenderTexture* pTexture, const RenderRect* pSource, const RenderVector* pCentre,
                      const RenderVector* pPosition, uint32_t uColor) override
    {
        // A missing texture gives an invalid-call result without an entry in the error list;
        // drawing outside Begin gives both.
        RenderResult r = m_bBegun && pTexture ? kRenderOk : kRenderInvalidCall;
        if (!m_bBegun)
            Core().Error(Format("SpriteDraw of #%u outside Begin", Serial()));
        // Prints x and y of an optional vector, or a dash when the pointer is null, so that an
        // absent centre or position can be told from one at (0,0).
        auto vec = [](const RenderVector* v) { return v ? Format("(%g,%g)", v->x, v->y) : std::string("-"); };
        Core().Log("SpriteDraw", Serial(), r,
                   Format("#%u #%u %s %s %s 0x%08X", Serial(), RecordingSerialOf(pTexture),
                          RectText(pSource).c_str(), vec(pCentre).c_str(), vec(pPosition).c_str(), uColor));
        return r;
    }
    RenderResult End() override
    {
        RenderResult r = m_bBegun ? kRenderOk : kRenderInvalidCall;
        if (!m_bBegun)
            Core().Error(Format("SpriteEnd of #%u without Begin", Serial()));
        m_bBegun = false;
        Core().Log("SpriteEnd", Serial(), r, Format("#%u", Serial()));
        return r;
    }
    bool m_bBegun = false;
    RenderMatrix m_Transform;
};

// Counts down to an injected failure.
struct FailCounter
{
    int iLeft = 0;
    // Returns true exactly once, on the call that brings the count to 0, and is then off until
    // iLeft is set again. With iLeft = 3 two calls return false and the third returns true; with 0
    // or less nothing fails.
    bool Hit()
    {
        if (iLeft <= 0)
            return false;
        return --iLeft == 0;
    }
};

// Declared early because RecDevice takes the record of each object it binds.
RecObject* AsRec(RenderObject* p);

// The device keeps the state it is given and checks later calls against it. Bindings hold no
// reference on the bound object: when an object is destroyed, Unbind clears it from the device.
// The device is a RecObject as well and sits in the same live set as its resources, so loops over
// that set have to leave it out.
class RecDevice : public RecordingDevice, public RecObject
{
  public:
    RecDevice(std::shared_ptr<RecordingCore> core, uint32_t uAdapter, RenderDeviceType type, void* pWindow,
              uint32_t uBehaviour, const PresentParameters& params, const RenderCaps& caps)
        : RecObject(core, "Device", kPoolManaged, 0), m_Caps(caps), m_Params(params)
    {
        m_Creation.uAdapter = uAdapter;
        m_Creation.deviceType = type;
        m_Creation.pWindow = pWindow;
        m_Creation.uBehaviour = uBehaviour;
        // Budget and gamma ramp are copied from the machine at creation. Later changes to the
        // machine's values do not reach this device; SetTextureMemory and SetGammaRamp change its
        // own copies.
        m_uTextureMemory = Core().machine.uTextureMemory;
        m_Gamma = Core().machine.gamma;
        // The device must be listed before it has objects that can be destroyed, because
        // RecordingCore::Unbind reaches only the devices in this list.
        Core().devices.push_back(this);
        m_RenderStates.fill(0);
        for (auto& s : m_SamplerStates)
            s.fill(0);
        for (auto& s : m_StageStates)
            s.fill(0);
        // Four floats per register, with at least 96 registers even when the caps report fewer.
        // Caps of 256 give 1024 floats, and the size of this store is what SetConstants checks
        // against.
        m_VsConstants.assign(static_cast<size_t>(std::max(caps.uMaxVertexShaderConst, 96u)) * 4, 0.0f);
        m_PsConstants.assign(32 * 4, 0.0f);
        m_bSoftware = (uBehaviour & kCreateSoftwareVertexProcessing) != 0;
        // Has to follow the clearing of the render states, since it sets the depth-test state
        // according to whether there is a depth surface.
        MakeImplicitSurfaces();
    }
    ~RecDevice() override
    {
        // The implicit surfaces go first, while the device is still in the core's list, so that
        // their destruction clears the render target here. They also lose their owner and are
        // therefore left out of the count below.
        DropImplicitSurfaces();
        int iAlive = 0;
        // Objects still alive lose their owner pointer, which would otherwise point at freed
        // memory on their next lock. Texture levels are cleared too but not counted, so a leaked
        // texture with five levels is reported as one object.
        for (RecObject* p : Core().live)
            if (p->m_pOwner == this && p != this)
            {
                iAlive += p->m_bImplicit ? 0 : 1;
                p->m_pOwner = nullptr;
            }
        if (iAlive)
            Core().Error(Format("%d objects alive at device release", iAlive));
        auto& d = Core().devices;
        // Takes the device out of the list before the base destructor runs, so that Unbind is not
        // called on a half-destroyed device.
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }

    void MakeImplicitSurfaces()
    {
        // Called at creation and again after a successful Reset. An unknown back buffer format
        // becomes X8R8G8B8 and a width or height of 0 becomes 1, so there are pixels to render to
        // even when the parameters leave these open.
        RenderFormat f = m_Params.backBufferFormat == kFmtUnknown ? kFmtX8R8G8B8 : m_Params.backBufferFormat;
        m_pBackBuffer =
            new RecSurface(m_Core, std::max(1u, m_Params.uBackBufferWidth),
                           std::max(1u, m_Params.uBackBufferHeight), f, kPoolDefault, kUsageRenderTarget,
                           (m_Params.uFlags & kPresentFlagLockableBackBuffer) != 0, nullptr, 0);
        // Implicit surfaces stay out of the memory budget, and LiveObjects counts them just when
        // somebody besides the device holds a reference.
        m_pBackBuffer->m_bImplicit = true;
        m_pBackBuffer->m_pOwner = this;
        if (m_Params.bAutoDepthStencil)
        {
            m_pDepth = new RecSurface(
                m_Core, std::max(1u, m_Params.uBackBufferWidth), std::max(1u, m_Params.uBackBufferHeight),
                m_Params.autoDepthStencilFormat, kPoolDefault, kUsageDepthStencil, false, nullptr, 0);
            m_pDepth->m_bImplicit = true;
            m_pDepth->m_pOwner = this;
        }
        // Rendering starts on the back buffer with a viewport that covers it. A target or viewport
        // set before a Reset is replaced here.
        m_pRenderTarget = m_pBackBuffer;
        m_Viewport =
            RenderViewport{0, 0, m_pBackBuffer->m_Pixels.uWidth, m_pBackBuffer->m_Pixels.uHeight, 0.0f, 1.0f};
        m_RenderStates[kRsZEnable] = m_Params.bAutoDepthStencil ? 1 : 0;
    }
    // Gives up the device's own reference. The pointers are set to null only after the release,
    // because Unbind compares the dying surface with m_pBackBuffer to know that it cannot fall
    // back to it. A surface the application still holds lives on without an owner.
    void DropImplicitSurfaces()
    {
        if (m_pBackBuffer)
        {
            m_pBackBuffer->m_pOwner = nullptr;
            m_pBackBuffer->RecRelease();
        }
        if (m_pDepth)
        {
            m_pDepth->m_pOwner = nullptr;
            m_pDepth->RecRelease();
        }
        m_pBackBuffer = nullptr;
        m_pDepth = nullptr;
    }

    void Unbind(RecObject* p)
    {
        // Bindings are compared by the record taken when they were set: p is being destroyed.
        for (int i = 0; i < kMaxTextureStages; ++i)
            if (m_TextureRecs[i] == p)
            {
                m_Textures[i] = nullptr;
                m_TextureRecs[i] = nullptr;
            }
        // Stream, indices, declaration and shader follow the same pattern: the interface pointer
        // and its record are cleared together, so CheckDraw later finds nothing bound instead of a
        // freed object.
        if (m_pStreamRec == p)
            m_pStream = nullptr, m_pStreamRec = nullptr;
        if (m_pIndicesRec == p)
            m_pIndices = nullptr, m_pIndicesRec = nullptr;
        if (m_pDeclarationRec == p)
            m_pDeclaration = nullptr, m_pDeclarationRec = nullptr;
        if (m_pShaderRec == p)
            m_pShader = nullptr, m_pShaderRec = nullptr;
        // When the current target is destroyed, rendering falls back to the back buffer. When the
        // back buffer itself goes, there is no target left until MakeImplicitSurfaces sets a new
        // one.
        if (m_pRenderTarget && static_cast<RecObject*>(m_pRenderTarget) == p)
            m_pRenderTarget = static_cast<RecObject*>(m_pBackBuffer) == p ? nullptr : m_pBackBuffer;
    }

    void Log(const char* pName, RenderResult r, const std::string& sArgs)
    {
        Core().Log(pName, Serial(), r, sArgs);
    }

    // Creation checks shared by every resource: injected failure, then the video-memory budget.
    RenderResult Admit(const char* pName, RenderPool pool, uint64_t uBytes, const std::string& sArgs)
    {
        // The injected failure is tried first and for all pools, so each creation that reaches
        // this point uses up one count; calls refused for bad arguments return earlier and use
        // none. The budget applies to the default pool alone: with 300 bytes left, 300 are
        // admitted and 301 are not. Only a refusal is logged here, as the caller logs success with
        // the new serial.
        RenderResult r = kRenderOk;
        if (m_FailCreate.Hit())
            r = kRenderOutOfMemory;
        else if (pool == kPoolDefault && uBytes > Available())
            r = kRenderOutOfVideoMemory;
        if (r != kRenderOk)
            Log(pName, r, sArgs);
        return r;
    }
    // Must be called for each object that a create method makes. Without an owner it would be
    // missing from the budget, from the leak count and from injected lock failures.
    void Own(RecObject* p) { p->m_pOwner = this; }

    // The sum is worked out from the live set on each call, so no running total has to be kept in
    // step with creations and releases.
    uint64_t Used() const
    {
        uint64_t u = 0;
        for (RecObject* p : m_Core->live)
            if (p->m_pOwner == this && p->Pool() == kPoolDefault && !p->m_bImplicit)
                u += p->Bytes();
        return u;
    }
    uint64_t Available() const
    {
        uint64_t u = Used();
        // Stops at 0 instead of wrapping, because SetTextureMemory can lower the budget below what
        // is already in use.
        return u >= m_uTextureMemory ? 0 : m_uTextureMemory - u;
    }

    // RenderObject
    uint32_t AddRef() override { return RecAddRef(); }
    uint32_t Release() override { return RecRelease(); }

    // RecordingDevice
    void SetTextureMemory(uint32_t uBytes) override { m_uTextureMemory = uBytes; }
    uint32_t DefaultPoolBytes() const override { return static_cast<uint32_t>(Used()); }
    // Counts the objects of one pool that the application still holds. The back buffer and depth
    // surface count from their second reference on, the first being the device's own. Texture
    // levels stay at one reference, so a texture counts once however many levels it has.
    int LiveObjects(RenderPool pool) const override
    {
        int n = 0;
        for (RecObject* p : m_Core->live)
            if (p->m_pOwner == this && p->Pool() == pool && p != this && (!p->m_bImplicit || p->Refs() > 1))
                ++n;
        return n;
    }
    // From here Present answers that the device is lost, and each TestCooperativeLevel call
    // returns the next script entry. The state ends with a successful Reset and not by running out
    // of script.
    void LoseDevice(const std::vector<RenderResult>& script) override
    {
        m_bLost = true;
        m_LossScript = script;
        m_uLossStep = 0;
        Core().Log("(device lost)", Serial(), kRenderDeviceLost, Format("#%u", Serial()));
    }
    // Counts from now: 1 fails the next creation that passes its argument checks, 2 the one after
    // it, and 0 turns the injection off.
    void FailNthCreate(int iN) override { m_FailCreate.iLeft = iN; }
    void FailNthLock(int iN) override { m_FailLock.iLeft = iN; }
    uint32_t RenderStateValue(uint32_t uState) const override
    {
        // Out-of-range numbers read as 0, just like a state that was cleared and not set since.
        // The sampler and stage readers below do the same.
        return uState < kRenderStateLimit ? m_RenderStates[uState] : 0;
    }
    uint32_t SamplerStateValue(uint32_t uSampler, uint32_t uState) const override
    {
        return uSampler < kMaxTextureStages && uState < kSamplerStateLimit ? m_SamplerStates[uSampler][uState]
                                                                           : 0;
    }
    uint32_t StageStateValue(uint32_t uStage, uint32_t uState) const override
    {
        return uStage < kMaxTextureStages && uState < kStageStateLimit ? m_StageStates[uStage][uState] : 0;
    }
    RenderMatrix TransformValue(uint32_t uState) const override
    {
        auto it = m_Transforms.find(uState);
        // A transform that was not set reads as a default-constructed matrix, and reading it adds
        // no entry to the map.
        return it == m_Transforms.end() ? RenderMatrix() : it->second;
    }
    RenderTexture* BoundTexture(uint32_t uStage) const override
    {
        return uStage < kMaxTextureStages ? m_Textures[uStage] : nullptr;
    }
    const float* VertexConstant(uint32_t uRegister) const override
    {
        // Points at the four floats of the register inside the store, or is null past its end. The
        // store keeps its size after construction, so the pointer then shows later changes as
        // well.
        return static_cast<size_t>(uRegister) * 4 < m_VsConstants.size() ? &m_VsConstants[uRegister * 4]
                                                                         : nullptr;
    }
    const float* PixelConstant(uint32_t uRegister) const override
    {
        return static_cast<size_t>(uRegister) * 4 < m_PsConstants.size() ? &m_PsConstants[uRegister * 4]
                                                                         : nullptr;
    }
    uint32_t FvfValue() const override { return m_uFvf; }
    bool InScene() const override { return m_bInScene; }
    bool DialogBoxMode() const override { return m_bDialogBoxMode; }
    bool SoftwareVertexProcessing() const override { return m_bSoftware; }
    const GammaRamp& CurrentGammaRamp() const override { return m_Gamma; }
    uint32_t GammaFlags() const override { return m_uGammaFlags; }
    const PresentParameters& CurrentPresentParameters() const override { return m_Params; }
    int PresentCount() const override { return m_iPresents; }
    int DrawCount() const override { return m_iDraws; }

    // RenderDevice: lifecycle
    RenderResult TestCooperativeLevel() override
    {
        RenderResult r = kRenderOk;
        if (m_bLost)
        {
            if (m_LossScript.empty())
                r = kRenderDeviceNotReset;
            else
            {
                // Once the script is used up its last entry repeats: with two entries, the first
                // call gets entry 0 and all later calls get entry 1. An empty script asks for a
                // Reset at once.
                r = m_LossScript[std::min<size_t>(m_uLossStep, m_LossScript.size() - 1)];
                ++m_uLossStep;
            }
            // Kept for Reset, which refuses to work while the last answer given to the caller was
            // that the device is still lost.
            m_LastCooperative = r;
        }
        Log("TestCooperativeLevel", r, Format("#%u", Serial()));
        return r;
    }
    // Refused in two cases: the last cooperative test during a loss still answered lost, or the
    // application holds objects in the default pool. The second also goes to the error list, and a
    // back buffer that was fetched and not released is enough to cause it. On refusal the device
    // keeps its surfaces and parameters.
    RenderResult Reset(PresentParameters& params) override
    {
        RenderResult r = kRenderOk;
        int iAlive = LiveObjects(kPoolDefault);
        if (m_bLost && m_LastCooperative == kRenderDeviceLost)
            r = kRenderDeviceLost;
        else if (iAlive > 0)
        {
            r = kRenderInvalidCall;
            Core().Error(Format("Reset with %d default-pool objects alive", iAlive));
        }
        // Logged before the surfaces are exchanged, so the Release entries of the old ones follow
        // the Reset entry in the log.
        Log("Reset", r,
            Format("#%u %ux%u fmt %u", Serial(), params.uBackBufferWidth, params.uBackBufferHeight,
                   params.backBufferFormat));
        if (r != kRenderOk)
            return r;
        DropImplicitSurfaces();
        // The new parameters must be stored between the drop and the rebuild, since
        // MakeImplicitSurfaces reads the size, formats and flags from m_Params. The new surfaces
        // get new serials.
        m_Params = params;
        MakeImplicitSurfaces();
        m_bLost = false;
        m_LastCooperative = kRenderOk;
        m_bInScene = false;
        return kRenderOk;
    }
    RenderResult Present() override
    {
        RenderResult r = m_bLost ? kRenderDeviceLost : kRenderOk;
        // Presenting inside a scene is put on the error list but does not change the result, so
        // the frame still counts when the device is not lost.
        if (m_bInScene)
            Core().Error("Present inside BeginScene/EndScene");
        // A present on a lost device neither raises the frame counter nor reaches the step trace.
        if (r == kRenderOk)
        {
            ++m_iPresents;
            TracePresent();
        }
        Log("Present", r, Format("#%u", Serial()));
        return r;
    }
    RenderResult SetDialogBoxMode(bool bOn) override
    {
        // Only switching on can be refused, namely for a windowed device whose present flags are
        // 0. Switching off succeeds in any mode.
        RenderResult r = bOn && m_Params.bWindowed && m_Params.uFlags == 0 ? kRenderInvalidCall : kRenderOk;
        if (r == kRenderOk)
            m_bDialogBoxMode = bOn;
        Log("SetDialogBoxMode", r, Format("#%u %d", Serial(), bOn ? 1 : 0));
        return r;
    }
    uint32_t GetAvailableTextureMem() override
    {
        // The budget is kept in 64 bits and capped to the largest 32-bit value here, as a plain
        // cast would drop the high bits and report too little. The amount itself is logged as the
        // result.
        uint32_t u = static_cast<uint32_t>(std::min<uint64_t>(Available(), 0xFFFFFFFFu));
        Log("GetAvailableTextureMem", static_cast<RenderResult>(u), Format("#%u", Serial()));
        return u;
    }
    RenderResult SetSoftwareVertexProcessing(bool bSoftware) override
    {
        // A device created with the software flag cannot be switched to hardware processing;
        // switching to software is accepted on any device.
        RenderResult r = bSoftware || (m_Creation.uBehaviour & kCreateSoftwareVertexProcessing) == 0
                             ? kRenderOk
                             : kRenderInvalidCall;
        if (r == kRenderOk)
            m_bSoftware = bSoftware;
        Log("SetSoftwareVertexProcessing", r, Format("#%u %d", Serial(), bSoftware ? 1 : 0));
        return r;
    }
    RenderResult GetDeviceCaps(RenderCaps& caps) override
    {
        caps = m_Caps;
        Log("GetDeviceCaps", kRenderOk, Format("#%u", Serial()));
        return kRenderOk;
    }
    RenderResult GetCreationParameters(CreationParameters& params) override
    {
        params = m_Creation;
        return kRenderOk;
    }
    RenderResult GetBackBuffer(uint32_t uSwapChain, uint32_t uIndex, RenderSurface** ppSurface) override
    {
        // There is one swap chain with one back buffer, so both numbers must be 0. The caller gets
        // a reference of its own and has to release it before a Reset.
        RenderResult r =
            uSwapChain == 0 && uIndex == 0 && ppSurface && m_pBackBuffer ? kRenderOk : kRenderInvalidCall;
        Log("GetBackBuffer", r, Format("#%u %u %u", Serial(), uSwapChain, uIndex));
        if (r == kRenderOk)
        {
            m_pBackBuffer->RecAddRef();
            *ppSurface = m_pBackBuffer;
        }
        return r;
    }
    RenderResult GetDepthStencilSurface(RenderSurface** ppSurface) override
    {
        // A missing depth surface and a null output pointer both give not-available here, where
        // GetBackBuffer answers with an invalid call.
        RenderResult r = ppSurface && m_pDepth ? kRenderOk : kRenderNotAvailable;
        Log("GetDepthStencilSurface", r, Format("#%u", Serial()));
        if (r == kRenderOk)
        {
            m_pDepth->RecAddRef();
            *ppSurface = m_pDepth;
        }
        return r;
    }
    void GetGammaRamp(uint32_t uSwapChain, GammaRamp& ramp) override
    {
        ramp = m_Gamma;
        Log("GetGammaRamp", kRenderOk, Format("#%u %u", Serial(), uSwapChain));
    }
    void SetGammaRamp(uint32_t uSwapChain, uint32_t uFlags, const GammaRamp& ramp) override
    {
        m_Gamma = ramp;
        m_uGammaFlags = uFlags;
        Log("SetGammaRamp", kRenderOk, Format("#%u %u %u", Serial(), uSwapChain, uFlags));
    }
    RenderResult SetCursorProperties(uint32_t uHotX, uint32_t uHotY, RenderSurface* pImage) override
    {
        RenderResult r = pImage ? kRenderOk : kRenderInvalidCall;
        Log("SetCursorProperties", r,
            Format("#%u %u %u #%u", Serial(), uHotX, uHotY, RecordingSerialOf(pImage)));
        return r;
    }
    bool ShowCursor(bool bShow) override
    {
        // Returns the previous visibility, which is also what the log shows as the result; the new
        // value is in the arguments.
        bool bWas = m_bCursorShown;
        m_bCursorShown = bShow;
        Log("ShowCursor", bWas ? 1 : 0, Format("#%u %d", Serial(), bShow ? 1 : 0));
        return bWas;
    }
    void SetCursorPosition(int iX, int iY, uint32_t uFlags) override
    {
        Log("SetCursorPosition", kRenderOk, Format("#%u %d %d %u", Serial(), iX, iY, uFlags));
    }

    // Resources
    RenderResult CreateOffscreenPlainSurface(uint32_t w, uint32_t h, RenderFormat f, RenderPool pool,
                                             RenderSurface** pp) override
    {
        std::string sArgs = Format("%u %u %u %s", w, h, f, PoolName(pool));
        // The check on size and format comes before Admit, so a malformed call is reported as
        // invalid and does not use up an injected failure. The managed pool is refused for plain
        // surfaces. On any refusal the caller's pointer is left unwritten, as in the other create
        // methods.
        if (!pp || w == 0 || h == 0 || FormatBytes(f) == 0 || IsDepthFormat(f) || pool == kPoolManaged)
        {
            Log("CreateOffscreenPlainSurface", kRenderInvalidCall, sArgs);
            return kRenderInvalidCall;
        }
        RenderResult r =
            Admit("CreateOffscreenPlainSurface", pool, static_cast<uint64_t>(w) * h * FormatBytes(f), sArgs);
        if (r != kRenderOk)
            return r;
        auto* p = new RecSurface(m_Core, w, h, f, pool, 0, true, nullptr, 0);
        Own(p);
        *pp = p;
        Log("CreateOffscreenPlainSurface", kRenderOk, sArgs + Format(" -> #%u", p->Serial()));
        return kRenderOk;
    }
    RenderResult CreateRenderTarget(uint32_t w, uint32_t h, RenderFormat f, uint32_t uMultiSample,
                                    bool bLockable, RenderSurface** pp) override
    {
        std::string sArgs = Format("%u %u %u %u %d", w, h, f, uMultiSample, bLockable ? 1 : 0);
        // Multisampled targets are not supported, so any sample value other than 0 is refused.
        if (!pp || w == 0 || h == 0 || FormatBytes(f) == 0 || IsDepthFormat(f) || uMultiSample != 0)
        {
            Log("CreateRenderTarget", kRenderInvalidCall, sArgs);
            return kRenderInvalidCall;
        }
        RenderResult r =
            Admit("CreateRenderTarget", kPoolDefault, static_cast<uint64_t>(w) * h * FormatBytes(f), sArgs);
        if (r != kRenderOk)
            return r;
        auto* p = new RecSurface(m_Core, w, h, f, kPoolDefault, kUsageRenderTarget, bLockable, nullptr, 0);
        Own(p);
        *pp = p;
        Log("CreateRenderTarget", kRenderOk, sArgs + Format(" -> #%u", p->Serial()));
        return kRenderOk;
    }
    RenderResult CreateTexture(uint32_t w, uint32_t h, uint32_t uLevels, uint32_t uUsage, RenderFormat f,
                               RenderPool pool, RenderTexture** pp) override
    {
        std::string sArgs = Format("%u %u %u %u %u %s", w, h, uLevels, uUsage, f, PoolName(pool));
        // Length of the full chain down to 1x1, taken from the longer side: 64x16 goes 64, 32, 16,
        // 8, 4, 2, 1 and gives 7. Asking for more levels than this is refused.
        uint32_t uChain = 1;
        for (uint32_t m = std::max(w, h); m > 1; m /= 2)
            ++uChain;
        bool bBad = !pp || w == 0 || h == 0 || w > m_Caps.uMaxTextureWidth || h > m_Caps.uMaxTextureHeight ||
                    FormatBytes(f) == 0 || IsDepthFormat(f) || uLevels > uChain ||
                    ((uUsage & kUsageRenderTarget) && pool != kPoolDefault);
        if (bBad)
        {
            Log("CreateTexture", kRenderInvalidCall, sArgs);
            return kRenderInvalidCall;
        }
        // A level count of 0 asks for the full chain. It is replaced after the checks and after
        // sArgs was built, so the log shows the 0 that the caller passed.
        if (uLevels == 0)
            uLevels = uChain;
        // Sums the chain without pitch padding. An 8x8 texture with 4 bytes per pixel and all 4
        // levels takes 256 + 64 + 16 + 4 = 340 bytes.
        uint64_t uBytes = 0;
        for (uint32_t i = 0, lw = w, lh = h; i < uLevels;
             ++i, lw = std::max(1u, lw / 2), lh = std::max(1u, lh / 2))
            uBytes += static_cast<uint64_t>(lw) * lh * FormatBytes(f);
        RenderResult r = Admit("CreateTexture", pool, uBytes, sArgs);
        if (r != kRenderOk)
            return r;
        auto* p = new RecTexture(m_Core, w, h, uLevels, uUsage, f, pool, uBytes);
        Own(p);
        // The levels get the owner as well so that the device's destructor can clear it. Being
        // implicit, they add nothing to the budget or the leak count.
        for (auto& l : p->m_Levels)
            Own(l.get());
        *pp = p;
        Log("CreateTexture", kRenderOk, sArgs + Format(" -> #%u", p->Serial()));
        return kRenderOk;
    }
    RenderResult CreateVertexBuffer(uint32_t uLength, uint32_t uUsage, uint32_t uFvf, RenderPool pool,
                                    RenderVertexBuffer** pp) override
    {
        std::string sArgs = Format("%u %u 0x%X %s", uLength, uUsage, uFvf, PoolName(pool));
        if (!pp || uLength == 0 || pool == kPoolScratch)
        {
            Log("CreateVertexBuffer", kRenderInvalidCall, sArgs);
            return kRenderInvalidCall;
        }
        RenderResult r = Admit("CreateVertexBuffer", pool, uLength, sArgs);
        if (r != kRenderOk)
            return r;
        auto* p = new RecVertexBuffer(m_Core, "VertexBuffer", uLength, uUsage, kFmtUnknown, uFvf, pool);
        Own(p);
        *pp = p;
        Log("CreateVertexBuffer", kRenderOk, sArgs + Format(" -> #%u", p->Serial()));
        return kRenderOk;
    }
    RenderResult CreateIndexBuffer(uint32_t uLength, uint32_t uUsage, RenderFormat f, RenderPool pool,
                                   RenderIndexBuffer** pp) override
    {
        std::string sArgs = Format("%u %u %u %s", uLength, uUsage, f, PoolName(pool));
        // The index format has to be one of these two because CheckDraw derives the size of an
        // index from it: 4 bytes for the 32-bit format, 2 otherwise.
        if (!pp || uLength == 0 || (f != kFmtIndex16 && f != kFmtIndex32) || pool == kPoolScratch)
        {
            Log("CreateIndexBuffer", kRenderInvalidCall, sArgs);
            return kRenderInvalidCall;
        }
        RenderResult r = Admit("CreateIndexBuffer", pool, uLength, sArgs);
        if (r != kRenderOk)
            return r;
        auto* p = new RecIndexBuffer(m_Core, "IndexBuffer", uLength, uUsage, f, 0, pool);
        Own(p);
        *pp = p;
        Log("CreateIndexBuffer", kRenderOk, sArgs + Format(" -> #%u", p->Serial()));
        return kRenderOk;
    }
    // Copies a system-memory texture into a default-pool one of the same format. The source may be
    // larger, as long as one of its levels has the size of the destination's top level and enough
    // levels follow it. A source that is not dirty still gives success, but nothing is copied.
    RenderResult UpdateTexture(RenderTexture* pSource, RenderTexture* pDestination) override
    {
        auto* s = dynamic_cast<RecTexture*>(pSource);
        auto* d = dynamic_cast<RecTexture*>(pDestination);
        RenderResult r = kRenderOk;
        if (!s || !d || s->Pool() != kPoolSystemMem || d->Pool() != kPoolDefault ||
            s->m_Levels[0]->m_Pixels.format != d->m_Levels[0]->m_Pixels.format ||
            s->m_Levels.size() < d->m_Levels.size())
            r = kRenderInvalidCall;
        else
        {
            // The source's top levels must match the destination's sizes.
            size_t uSkip = 0;
            // Finds the source level as wide as the destination's top. From a 64x64 source with 7
            // levels to a 16x16 destination with 5, uSkip becomes 2 and 2 + 5 levels just fit.
            while (uSkip < s->m_Levels.size() &&
                   s->m_Levels[uSkip]->m_Pixels.uWidth != d->m_Levels[0]->m_Pixels.uWidth)
                ++uSkip;
            // The count must be tested first: when no width matched, uSkip equals the number of
            // source levels, and the height test would then index past the end.
            if (uSkip + d->m_Levels.size() > s->m_Levels.size() ||
                s->m_Levels[uSkip]->m_Pixels.uHeight != d->m_Levels[0]->m_Pixels.uHeight)
                r = kRenderInvalidCall;
            else if (s->m_bDirty)
            {
                for (size_t i = 0; i < d->m_Levels.size(); ++i)
                    d->m_Levels[i]->m_Pixels.bytes = s->m_Levels[uSkip + i]->m_Pixels.bytes;
                // The flag belongs to the source and not to the pair. After this copy, further
                // calls copy nothing, even to another destination, until level 0 is locked or
                // AddDirtyRect is called.
                s->m_bDirty = false;
            }
        }
        Log("UpdateTexture", r,
            Format("#%u #%u", RecordingSerialOf(pSource), RecordingSerialOf(pDestination)));
        return r;
    }
    RenderResult CreateVertexDeclaration(const VertexElement* pElements,
                                         RenderVertexDeclaration** pp) override
    {
        std::vector<VertexElement> elements;
        bool bEnded = false;
        // Reads up to an element whose stream is 0xFF and looks at 65 entries at most, which
        // allows 64 elements and the end marker. An array without a marker in that range is
        // refused, as is one that starts with the marker.
        for (int i = 0; pElements && i < 65; ++i)
        {
            if (pElements[i].uStream == 0xFF)
            {
                bEnded = true;
                break;
            }
            elements.push_back(pElements[i]);
        }
        std::string sArgs = Format("%zu elements", elements.size());
        if (!pp || !bEnded || elements.empty())
        {
            Log("CreateVertexDeclaration", kRenderInvalidCall, sArgs);
            return kRenderInvalidCall;
        }
        RenderResult r = Admit("CreateVertexDeclaration", kPoolManaged, 0, sArgs);
        if (r != kRenderOk)
            return r;
        auto* p = new RecDeclaration(m_Core, std::move(elements));
        Own(p);
        *pp = p;
        Log("CreateVertexDeclaration", kRenderOk, sArgs + Format(" -> #%u", p->Serial()));
        return kRenderOk;
    }
    RenderResult CreateVertexShader(const std::string& sText, RenderVertexShader** pp) override
    {
        std::string sArgs = Format("%zu bytes", sText.size());
        ShaderProgram program;
        std::string sError;
        // The text is assembled at creation, so a syntax error shows up here with the assembler's
        // message in the log. When there is no message, as for a program that assembles but is a
        // pixel shader, the log says that it is not a vertex shader.
        if (!pp || !AssembleShader(sText, program, sError) || program.bPixel)
        {
            Log("CreateVertexShader", kRenderInvalidCall,
                sArgs + " " + (sError.empty() ? std::string("not a vertex shader") : sError));
            return kRenderInvalidCall;
        }
        RenderResult r = Admit("CreateVertexShader", kPoolManaged, 0, sArgs);
        if (r != kRenderOk)
            return r;
        auto* p = new RecShader(m_Core, sText, std::move(program));
        Own(p);
        *pp = p;
        Log("CreateVertexShader", kRenderOk, sArgs + Format(" -> #%u", p->Serial()));
        return kRenderOk;
    }
    RenderResult CreateFont(const FontDesc& desc, RenderFont** pp) override
    {
        std::string sArgs =
            Format("\"%s\" %d %d %d", desc.sFace.c_str(), desc.iHeight, desc.iWidth, desc.iWeight);
        if (!pp)
        {
            Log("CreateFont", kRenderInvalidCall, sArgs);
            return kRenderInvalidCall;
        }
        RenderResult r = Admit("CreateFont", kPoolManaged, 0, sArgs);
        if (r != kRenderOk)
            return r;
        auto* p = new RecFont(m_Core, desc);
        Own(p);
        *pp = p;
        Log("CreateFont", kRenderOk, sArgs + Format(" -> #%u", p->Serial()));
        return kRenderOk;
    }

    RenderResult CreateSpriteBatch(RenderSpriteBatch** pp) override
    {
        if (!pp)
        {
            Log("CreateSpriteBatch", kRenderInvalidCall, "");
            return kRenderInvalidCall;
        }
        RenderResult r = Admit("CreateSpriteBatch", kPoolManaged, 0, "");
        if (r != kRenderOk)
            return r;
        auto* p = new RecSpriteBatch(m_Core);
        Own(p);
        *pp = p;
        Log("CreateSpriteBatch", kRenderOk, Format("-> #%u", p->Serial()));
        return kRenderOk;
    }

    // Drawing
    RenderResult BeginScene() override
    {
        // A nested call is refused and put on the error list, but the scene stays open and one
        // EndScene closes it.
        RenderResult r = m_bInScene ? kRenderInvalidCall : kRenderOk;
        if (m_bInScene)
            Core().Error("BeginScene inside a scene");
        m_bInScene = true;
        Log("BeginScene", r, Format("#%u", Serial()));
        return r;
    }
    RenderResult EndScene() override
    {
        RenderResult r = m_bInScene ? kRenderOk : kRenderInvalidCall;
        if (!m_bInScene)
            Core().Error("EndScene without BeginScene");
        m_bInScene = false;
        Log("EndScene", r, Format("#%u", Serial()));
        return r;
    }
    RenderResult Clear(uint32_t uCount, const RenderRect* pRects, uint32_t uFlags, uint32_t uColor, float fZ,
                       uint32_t uStencil) override
    {
        // Refused when rectangles are announced but not given, or when the depth buffer is to be
        // cleared and the device has none. Depth and stencil values are only logged; the colour is
        // the one part that is written to memory.
        RenderResult r = (uCount > 0 && !pRects) || ((uFlags & kClearZBuffer) && !m_pDepth)
                             ? kRenderInvalidCall
                             : kRenderOk;
        if (r == kRenderOk && (uFlags & kClearTarget) && m_pRenderTarget)
            FillTarget(uCount, pRects, uColor);
        Log("Clear", r,
            Format("#%u %u %s 0x%X 0x%08X %g %u", Serial(), uCount,
                   RectText(uCount ? pRects : nullptr).c_str(), uFlags, uColor, fZ, uStencil));
        return r;
    }
    // Clearing writes the colour into 32-bit targets so that saved frames show it.
    void FillTarget(uint32_t uCount, const RenderRect* pRects, uint32_t uColor)
    {
        PixelStore& px = m_pRenderTarget->m_Pixels;
        // The colour is a 32-bit value and is copied as it stands, so targets with another pixel
        // size keep their contents.
        if (FormatBytes(px.format) != 4)
            return;
        auto fill = [&](int l, int t, int rr, int b)
        {
            // Clipping to the target keeps the writes inside the pixel store. A rectangle fully
            // outside ends up with its end before its start, and the loops then do nothing.
            l = std::max(l, 0);
            t = std::max(t, 0);
            rr = std::min<int>(rr, static_cast<int>(px.uWidth));
            b = std::min<int>(b, static_cast<int>(px.uHeight));
            for (int y = t; y < b; ++y)
                for (int x = l; x < rr; ++x)
                    std::memcpy(&px.bytes[static_cast<size_t>(y) * px.iPitch + static_cast<size_t>(x) * 4],
                                &uColor, 4);
        };
        // Without rectangles the viewport is cleared, not the whole target. With rectangles each
        // one is clipped to the target alone and the viewport plays no part.
        if (uCount == 0)
            fill(static_cast<int>(m_Viewport.uX), static_cast<int>(m_Viewport.uY),
                 static_cast<int>(m_Viewport.uX + m_Viewport.uWidth),
                 static_cast<int>(m_Viewport.uY + m_Viewport.uHeight));
        for (uint32_t i = 0; i < uCount; ++i)
            fill(pRects[i].left, pRects[i].top, pRects[i].right, pRects[i].bottom);
    }
    RenderResult SetViewport(const RenderViewport& v) override
    {
        uint32_t w = m_pRenderTarget ? m_pRenderTarget->m_Pixels.uWidth : 0;
        uint32_t h = m_pRenderTarget ? m_pRenderTarget->m_Pixels.uHeight : 0;
        // The viewport must lie inside the current target. The sums are made in 64 bits because a
        // large offset plus a size could wrap in 32 bits and pass. With no target, w and h are 0
        // and just an empty viewport at 0,0 fits.
        RenderResult r =
            static_cast<uint64_t>(v.uX) + v.uWidth <= w && static_cast<uint64_t>(v.uY) + v.uHeight <= h
                ? kRenderOk
                : kRenderInvalidCall;
        if (r == kRenderOk)
            m_Viewport = v;
        Log("SetViewport", r,
            Format("#%u %u %u %u %u %g %g", Serial(), v.uX, v.uY, v.uWidth, v.uHeight, v.fMinZ, v.fMaxZ));
        return r;
    }
    RenderResult GetViewport(RenderViewport& v) override
    {
        v = m_Viewport;
        return kRenderOk;
    }
    RenderResult SetRenderTarget(uint32_t uIndex, RenderSurface* pSurface) override
    {
        auto* s = dynamic_cast<RecSurface*>(pSurface);
        // Only index 0 exists, and the surface must have been made as a render target; a level of
        // a render-target texture qualifies as well, since it inherits the usage. Null is refused,
        // so a target cannot be switched off.
        RenderResult r =
            uIndex == 0 && s && (s->m_uUsage & kUsageRenderTarget) ? kRenderOk : kRenderInvalidCall;
        if (r == kRenderOk)
        {
            m_pRenderTarget = s;
            // A new target resets the viewport to its full size, so a caller who wants a smaller
            // one has to set it after this call.
            m_Viewport = RenderViewport{0, 0, s->m_Pixels.uWidth, s->m_Pixels.uHeight, 0.0f, 1.0f};
        }
        Log("SetRenderTarget", r, Format("#%u %u #%u", Serial(), uIndex, RecordingSerialOf(pSurface)));
        return r;
    }
    RenderResult GetRenderTarget(uint32_t uIndex, RenderSurface** pp) override
    {
        RenderResult r = uIndex == 0 && pp && m_pRenderTarget ? kRenderOk : kRenderNotAvailable;
        Log("GetRenderTarget", r, Format("#%u %u", Serial(), uIndex));
        if (r == kRenderOk)
        {
            // Goes through the virtual AddRef and not RecAddRef, because the target may be a
            // texture level, whose references are counted on the texture.
            m_pRenderTarget->AddRef();
            *pp = m_pRenderTarget;
        }
        return r;
    }
    RenderResult SetTransform(uint32_t uState, const RenderMatrix& m) override
    {
        m_Transforms[uState] = m;
        std::string s = Format("#%u %u", Serial(), uState);
        for (const auto& row : m.m)
            s += Format(" %g %g %g %g", row[0], row[1], row[2], row[3]);
        Log("SetTransform", kRenderOk, s);
        return kRenderOk;
    }
    RenderResult GetTransform(uint32_t uState, RenderMatrix& m) override
    {
        m = TransformValue(uState);
        return kRenderOk;
    }
    RenderResult SetRenderState(uint32_t uState, uint32_t uValue) override
    {
        RenderResult r = uState < kRenderStateLimit ? kRenderOk : kRenderInvalidCall;
        if (r == kRenderOk)
            m_RenderStates[uState] = uValue;
        Log("SetRenderState", r, Format("#%u %u %u", Serial(), uState, uValue));
        return r;
    }
    RenderResult GetRenderState(uint32_t uState, uint32_t& uValue) override
    {
        uValue = RenderStateValue(uState);
        return uState < kRenderStateLimit ? kRenderOk : kRenderInvalidCall;
    }
    RenderResult SetSamplerState(uint32_t uSampler, uint32_t uState, uint32_t uValue) override
    {
        RenderResult r =
            uSampler < kMaxTextureStages && uState < kSamplerStateLimit ? kRenderOk : kRenderInvalidCall;
        if (r == kRenderOk)
            m_SamplerStates[uSampler][uState] = uValue;
        Log("SetSamplerState", r, Format("#%u %u %u %u", Serial(), uSampler, uState, uValue));
        return r;
    }
    RenderResult SetTextureStageState(uint32_t uStage, uint32_t uState, uint32_t uValue) override
    {
        RenderResult r =
            uStage < kMaxTextureStages && uState < kStageStateLimit ? kRenderOk : kRenderInvalidCall;
        if (r == kRenderOk)
            m_StageStates[uStage][uState] = uValue;
        Log("SetTextureStageState", r, Format("#%u %u %u %u", Serial(), uStage, uState, uValue));
        return r;
    }
    RenderResult SetTexture(uint32_t uStage, RenderTexture* pTexture) override
    {
        RenderResult r = uStage < kMaxTextureStages ? kRenderOk : kRenderInvalidCall;
        auto* t = dynamic_cast<RecTexture*>(pTexture);
        // System-memory textures serve as a source for UpdateTexture and cannot be bound. The
        // attempt is also put on the error list, and the previous texture stays bound.
        if (t && t->Pool() == kPoolSystemMem)
        {
            r = kRenderInvalidCall;
            Core().Error(Format("SetTexture of system-memory texture #%u", t->Serial()));
        }
        if (r == kRenderOk)
        {
            m_Textures[uStage] = pTexture;
            // The record is looked up now, while the object is whole. During its destruction the
            // cast would no longer work, and Unbind needs an address to compare.
            m_TextureRecs[uStage] = AsRec(pTexture);
        }
        Log("SetTexture", r, Format("#%u %u #%u", Serial(), uStage, RecordingSerialOf(pTexture)));
        return r;
    }
    RenderResult SetMaterial(const RenderMaterial& m) override
    {
        m_Material = m;
        Log("SetMaterial", kRenderOk,
            Format("#%u d(%g %g %g %g) a(%g %g %g %g) s(%g %g %g %g) e(%g %g %g %g) %g", Serial(),
                   m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a, m.ambient.r, m.ambient.g, m.ambient.b,
                   m.ambient.a, m.specular.r, m.specular.g, m.specular.b, m.specular.a, m.emissive.r,
                   m.emissive.g, m.emissive.b, m.emissive.a, m.fPower));
        return kRenderOk;
    }
    RenderResult GetMaterial(RenderMaterial& m) override
    {
        m = m_Material;
        return kRenderOk;
    }
    RenderResult SetLight(uint32_t uIndex, const RenderLight& l) override
    {
        // The type must lie between the point and directional values, which takes those constants
        // to be the ends of the range. Setting a light does not switch it on; LightEnable does
        // that separately.
        RenderResult r = uIndex < kMaxLights && l.uType >= kLightPoint && l.uType <= kLightDirectional
                             ? kRenderOk
                             : kRenderInvalidCall;
        if (r == kRenderOk)
            m_Lights[uIndex] = l;
        Log("SetLight", r, Format("#%u %u type %u", Serial(), uIndex, l.uType));
        return r;
    }
    RenderResult LightEnable(uint32_t uIndex, bool bEnable) override
    {
        RenderResult r = uIndex < kMaxLights ? kRenderOk : kRenderInvalidCall;
        if (r == kRenderOk)
            m_LightOn[uIndex] = bEnable;
        Log("LightEnable", r, Format("#%u %u %d", Serial(), uIndex, bEnable ? 1 : 0));
        return r;
    }
    RenderResult SetFVF(uint32_t uFvf) override
    {
        m_uFvf = uFvf;
        // Vertex format code and declaration replace each other: a non-zero code drops the
        // declaration, and SetVertexDeclaration with an object sets the code to 0. Passing 0 or
        // null clears just its own side. CheckDraw needs one of the two.
        if (uFvf)
            m_pDeclaration = nullptr, m_pDeclarationRec = nullptr;
        Log("SetFVF", kRenderOk, Format("#%u 0x%X", Serial(), uFvf));
        return kRenderOk;
    }
    RenderResult SetVertexDeclaration(RenderVertexDeclaration* p) override
    {
        m_pDeclaration = p;
        m_pDeclarationRec = AsRec(p);
        if (p)
            m_uFvf = 0;
        Log("SetVertexDeclaration", kRenderOk, Format("#%u #%u", Serial(), RecordingSerialOf(p)));
        return kRenderOk;
    }
    RenderResult SetVertexShader(RenderVertexShader* p) override
    {
        m_pShader = p;
        m_pShaderRec = AsRec(p);
        Log("SetVertexShader", kRenderOk, Format("#%u #%u", Serial(), RecordingSerialOf(p)));
        return kRenderOk;
    }
    RenderResult SetPixelShader(RenderPixelShader* p) override
    {
        // Nothing makes pixel shaders on this device; only none can be set.
        RenderResult r = p ? kRenderInvalidCall : kRenderOk;
        Log("SetPixelShader", r, Format("#%u #%u", Serial(), RecordingSerialOf(p)));
        return r;
    }
    // Shared by the vertex and pixel constants, which differ in store and log name. A range is
    // written completely or not at all: with 96 registers, register 95 with count 1 ends at 384
    // floats and fits, while count 2 would need 388 and is refused.
    RenderResult SetConstants(const char* pName, std::vector<float>& store, uint32_t uRegister,
                              const float* pData, uint32_t uCount)
    {
        RenderResult r = pData && (static_cast<size_t>(uRegister) + uCount) * 4 <= store.size()
                             ? kRenderOk
                             : kRenderInvalidCall;
        std::string s = Format("#%u c%u %u", Serial(), uRegister, uCount);
        if (r == kRenderOk)
        {
            std::copy(pData, pData + static_cast<size_t>(uCount) * 4,
                      store.begin() + static_cast<size_t>(uRegister) * 4);
            // The values are logged only after the range was accepted, since pData may be null
            // otherwise.
            for (uint32_t i = 0; i < uCount * 4; ++i)
                s += Format(" %g", pData[i]);
        }
        Log(pName, r, s);
        return r;
    }
    RenderResult SetVertexShaderConstantF(uint32_t uRegister, const float* pData, uint32_t uCount) override
    {
        return SetConstants("SetVertexShaderConstantF", m_VsConstants, uRegister, pData, uCount);
    }
    RenderResult SetPixelShaderConstantF(uint32_t uRegister, const float* pData, uint32_t uCount) override
    {
        return SetConstants("SetPixelShaderConstantF", m_PsConstants, uRegister, pData, uCount);
    }
    RenderResult SetStreamSource(uint32_t uStream, RenderVertexBuffer* pBuffer, uint32_t uOffset,
                                 uint32_t uStride) override
    {
        // Only stream 0 exists. A call for another stream is refused and leaves the current
        // buffer, offset and stride as they were.
        RenderResult r = uStream == 0 ? kRenderOk : kRenderInvalidCall;
        if (r == kRenderOk)
        {
            m_pStream = pBuffer;
            m_pStreamRec = AsRec(pBuffer);
            m_uStreamOffset = uOffset;
            m_uStride = uStride;
        }
        Log("SetStreamSource", r,
            Format("#%u %u #%u %u %u", Serial(), uStream, RecordingSerialOf(pBuffer), uOffset, uStride));
        return r;
    }
    RenderResult SetIndices(RenderIndexBuffer* pBuffer) override
    {
        m_pIndices = pBuffer;
        m_pIndicesRec = AsRec(pBuffer);
        Log("SetIndices", kRenderOk, Format("#%u #%u", Serial(), RecordingSerialOf(pBuffer)));
        return kRenderOk;
    }
    // Draws no pixels. The call is checked against the bound state, and a fault is logged as an
    // invalid call with its reason in the error list; calls without a fault raise the draw
    // counter.
    RenderResult DrawIndexedPrimitive(uint32_t uType, int32_t iBase, uint32_t uMin, uint32_t uVerts,
                                      uint32_t uStart, uint32_t uPrims) override
    {
        std::string sArgs =
            Format("#%u %u %d %u %u %u %u", Serial(), uType, iBase, uMin, uVerts, uStart, uPrims);
        std::string sFault = CheckDraw(uType, iBase, uMin, uVerts, uStart, uPrims);
        RenderResult r = sFault.empty() ? kRenderOk : kRenderInvalidCall;
        if (!sFault.empty())
            Core().Error("DrawIndexedPrimitive: " + sFault);
        else
            ++m_iDraws;
        Log("DrawIndexedPrimitive", r, sArgs);
        return r;
    }
    // Returns the first fault found as text, or an empty string when the draw is valid. The order
    // matters: the buffers must be known to exist before their sizes are used, and the index range
    // must be proven before the loop at the end reads the indices.
    std::string CheckDraw(uint32_t uType, int32_t iBase, uint32_t uMin, uint32_t uVerts, uint32_t uStart,
                          uint32_t uPrims)
    {
        if (!m_bInScene)
            return "outside a scene";
        auto* vb = dynamic_cast<RecVertexBuffer*>(m_pStream);
        auto* ib = dynamic_cast<RecIndexBuffer*>(m_pIndices);
        if (!vb || m_uStride == 0)
            return "no vertex stream";
        if (!ib)
            return "no index buffer";
        if (vb->m_bLocked || ib->m_bLocked)
            return "buffer locked while drawing";
        if (m_uFvf == 0 && !m_pDeclaration)
            return "no vertex format";
        if (uPrims == 0)
            return "no primitives";
        // Number of indices the primitives consume. Two triangles need 3 * 2 = 6 as a list but 2 +
        // 2 = 4 as a strip or fan. The 64-bit arithmetic keeps huge counts from wrapping to small
        // ones that would pass the size check.
        uint64_t uIndices = 0;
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
            return Format("primitive type %u", uType);
        }
        const uint32_t uIndexSize = ib->m_Desc.format == kFmtIndex32 ? 4 : 2;
        // Example: start 6 with 6 indices of 2 bytes needs (6 + 6) * 2 = 24 bytes in the buffer.
        if ((uStart + uIndices) * uIndexSize > ib->m_Bytes.size())
            return Format("indices %u..%llu past the index buffer (%zu bytes)", uStart,
                          static_cast<unsigned long long>(uStart + uIndices), ib->m_Bytes.size());
        // The base may be negative, hence the signed 64-bit sum: a base of -4 with uMin 4 starts
        // at vertex 0 and is valid, with uMin 3 it starts at -1 and is refused.
        int64_t iFirst = static_cast<int64_t>(iBase) + uMin;
        int64_t iEnd = iFirst + uVerts;
        // The whole announced range must fit, used or not. Vertices 0 to 4 with a stride of 32 and
        // offset 0 need 4 * 32 = 128 bytes.
        if (iFirst < 0 || static_cast<uint64_t>(iEnd) * m_uStride + m_uStreamOffset > vb->m_Bytes.size())
            return Format("vertices %lld..%lld past the vertex buffer (%zu bytes, stride %u)",
                          static_cast<long long>(iFirst), static_cast<long long>(iEnd), vb->m_Bytes.size(),
                          m_uStride);
        for (uint64_t i = uStart; i < uStart + uIndices; ++i)
        {
            // Must start at 0, because a 16-bit index fills just two of the four bytes. The low
            // half receives them on a little-endian machine.
            uint32_t uIndex = 0;
            std::memcpy(&uIndex, &ib->m_Bytes[i * uIndexSize], uIndexSize);
            // Indices are compared as they stand in the buffer, before the base is added, so the
            // allowed range is uMin up to but not including uMin + uVerts.
            if (uIndex < uMin || uIndex >= static_cast<uint64_t>(uMin) + uVerts)
                return Format("index %u at %llu outside %u..%u", uIndex, static_cast<unsigned long long>(i),
                              uMin, uMin + uVerts);
        }
        return std::string();
    }

    // Public because LockFails, which serves surfaces and buffers, reaches it through the object's
    // owner pointer.
    FailCounter m_FailLock;

  private:
    RenderCaps m_Caps;
    PresentParameters m_Params;
    CreationParameters m_Creation;
    uint64_t m_uTextureMemory = 0;
    RecSurface* m_pBackBuffer = nullptr;
    RecSurface* m_pDepth = nullptr;
    // The current target, held without a reference. It is the back buffer, a surface set by the
    // application or a texture level.
    RecSurface* m_pRenderTarget = nullptr;
    bool m_bLost = false;
    std::vector<RenderResult> m_LossScript;
    size_t m_uLossStep = 0;
    // The last answer of TestCooperativeLevel during a loss; it stays at OK until the first such
    // call and returns to OK with a successful Reset.
    RenderResult m_LastCooperative = kRenderOk;
    FailCounter m_FailCreate;
    std::array<uint32_t, kRenderStateLimit> m_RenderStates{};
    std::array<std::array<uint32_t, kSamplerStateLimit>, kMaxTextureStages> m_SamplerStates{};
    std::array<std::array<uint32_t, kStageStateLimit>, kMaxTextureStages> m_StageStates{};
    std::map<uint32_t, RenderMatrix> m_Transforms;
    RenderTexture* m_Textures[kMaxTextureStages] = {};
    // The same objects as in m_Textures, seen as RecObject. The two are different base parts of
    // one object and usually have different addresses, so both are stored and must be changed
    // together.
    RecObject* m_TextureRecs[kMaxTextureStages] = {};
    RecObject* m_pStreamRec = nullptr;
    RecObject* m_pIndicesRec = nullptr;
    RecObject* m_pDeclarationRec = nullptr;
    RecObject* m_pShaderRec = nullptr;
    RenderMaterial m_Material;
    RenderLight m_Lights[kMaxLights];
    bool m_LightOn[kMaxLights] = {};
    uint32_t m_uFvf = 0;
    RenderVertexDeclaration* m_pDeclaration = nullptr;
    RenderVertexShader* m_pShader = nullptr;
    std::vector<float> m_VsConstants;
    std::vector<float> m_PsConstants;
    RenderVertexBuffer* m_pStream = nullptr;
    uint32_t m_uStreamOffset = 0;
    uint32_t m_uStride = 0;
    RenderIndexBuffer* m_pIndices = nullptr;
    RenderViewport m_Viewport;
    bool m_bInScene = false;
    bool m_bDialogBoxMode = false;
    bool m_bSoftware = false;
    bool m_bCursorShown = false;
    GammaRamp m_Gamma;
    uint32_t m_uGammaFlags = 0;
    int m_iPresents = 0;
    int m_iDraws = 0;
};

// Crosses from the interface to the recording part of the same object. Null, and an object that is
// not one of this backend's, both give null.
RecObject* AsRec(RenderObject* p)
{
    return p ? dynamic_cast<RecObject*>(p) : nullptr;
}

// Counts one lock attempt on the owner's failure counter. An object whose device has gone has no
// counter and does not fail here.
bool LockFails(RecObject& o)
{
    return o.m_pOwner && o.m_pOwner->m_FailLock.Hit();
}

// Each level is locked on its own, so two levels of a texture can be locked at once but one level
// not twice. The tests run in order, and the failure counter comes last so that only locks which
// would otherwise succeed use it up. On refusal the caller's LockedRect stays unwritten.
RenderResult RecSurface::LockRect(LockedRect& locked, const RenderRect* pRect, uint32_t uFlags)
{
    RecObject& self = m_pParent ? static_cast<RecObject&>(*m_pParent) : static_cast<RecObject&>(*this);
    RenderResult r = kRenderOk;
    if (m_Pixels.bLocked)
    {
        r = kRenderInvalidCall;
        Core().Error(Format("LockRect of #%u that is already locked", self.Serial()));
    }
    else if (!m_bLockable || !CheckRect(pRect, m_Pixels.uWidth, m_Pixels.uHeight) ||
             IsDepthFormat(m_Pixels.format))
        r = kRenderInvalidCall;
    else if (LockFails(self))
        r = kRenderFail;
    if (r == kRenderOk)
    {
        m_Pixels.bLocked = true;
        // Byte offset of the rectangle's top left pixel. With a pitch of 16 and 3 bytes per pixel,
        // left 2 and top 1 give 1 * 16 + 2 * 3 = 22. The pitch returned is still that of the full
        // surface.
        size_t uOffset = pRect ? static_cast<size_t>(pRect->top) * m_Pixels.iPitch +
                                     static_cast<size_t>(pRect->left) * FormatBytes(m_Pixels.format)
                               : 0;
        locked.iPitch = m_Pixels.iPitch;
        locked.pBits = m_Pixels.bytes.data() + uOffset;
    }
    Core().Log("LockRect", self.Serial(), r,
               Format("#%u level %u %s 0x%X", self.Serial(), m_uLevel, RectText(pRect).c_str(), uFlags));
    return r;
}

RenderResult RecSurface::UnlockRect()
{
    RecObject& self = m_pParent ? static_cast<RecObject&>(*m_pParent) : static_cast<RecObject&>(*this);
    RenderResult r = m_Pixels.bLocked ? kRenderOk : kRenderInvalidCall;
    if (!m_Pixels.bLocked)
        Core().Error(Format("UnlockRect of #%u that is not locked", self.Serial()));
    m_Pixels.bLocked = false;
    Core().Log("UnlockRect", self.Serial(), r, Format("#%u level %u", self.Serial(), m_uLevel));
    return r;
}

// A size of 0 skips the test on the end of the range, leaving the offset alone to be checked; the
// pointer then serves up to the end of the buffer. The sum is made in 64 bits so that it cannot
// wrap. As with surfaces, an injected failure is tried only when the arguments are valid.
template <class Base>
RenderResult RecBuffer<Base>::Lock(uint32_t uOffset, uint32_t uSize, void** ppData, uint32_t uFlags)
{
    RenderResult r = kRenderOk;
    if (m_bLocked)
    {
        r = kRenderInvalidCall;
        Core().Error(Format("Lock of #%u %s that is already locked", Serial(), Kind()));
    }
    else if (!ppData || uOffset > m_Bytes.size() ||
             (uSize && static_cast<uint64_t>(uOffset) + uSize > m_Bytes.size()))
        r = kRenderInvalidCall;
    else if (LockFails(*this))
        r = kRenderFail;
    if (r == kRenderOk)
    {
        m_bLocked = true;
        *ppData = m_Bytes.data() + uOffset;
    }
    Core().Log("Lock", Serial(), r, Format("#%u %u %u 0x%X", Serial(), uOffset, uSize, uFlags));
    return r;
}

// The device comes back with one reference, which belongs to the caller; releasing it destroys the
// device.
RecordingDevice* NewDevice(std::shared_ptr<RecordingCore> core, uint32_t uAdapter, RenderDeviceType type,
                           void* pWindow, uint32_t uBehaviour, const PresentParameters& params,
                           const RenderCaps& caps)
{
    return new RecDevice(std::move(core), uAdapter, type, pWindow, uBehaviour, params, caps);
}

// Compares addresses without touching pDevice, so it can be asked about a pointer whose device may
// already be destroyed.
bool IsLiveDevice(const RecordingCore& core, const RecordingDevice* pDevice)
{
    for (RecDevice* p : core.devices)
        if (p == pDevice)
            return true;
    return false;
}
} // namespace RecordingImpl

using RecordingImpl::AsRec;
using RecordingImpl::RecDevice;
using RecordingImpl::RecIndexBuffer;
using RecordingImpl::RecObject;
using RecordingImpl::RecSurface;
using RecordingImpl::RecVertexBuffer;

// Tells each device in the list to forget the object. Bindings are not tied to the owner, so all
// devices are asked and not just the one that made it.
void RecordingCore::Unbind(RecObject* p)
{
    for (RecDevice* d : devices)
        if (d != p)
            d->Unbind(p);
}

// Gives 0 for null or for an object of another kind, which log lines show as #0. No real object
// has that number.
uint32_t RecordingSerialOf(RenderObject* pObject)
{
    RecObject* p = AsRec(pObject);
    return p ? p->Serial() : 0;
}

// Returns a copy of the contents, so it stays as it was when the object changes later. Surface
// bytes include the padding at the end of each row. A texture gives an empty result; its pixels
// are read through one of its level surfaces.
std::vector<uint8_t> RecordingBytesOf(RenderObject* pObject)
{
    if (auto* p = dynamic_cast<RecSurface*>(pObject))
        return p->m_Pixels.bytes;
    if (auto* p = dynamic_cast<RecVertexBuffer*>(pObject))
        return p->m_Bytes;
    if (auto* p = dynamic_cast<RecIndexBuffer*>(pObject))
        return p->m_Bytes;
    return {};
}

} // namespace Pf
