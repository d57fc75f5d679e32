// The recording backend's system: the fake machine's adapters, modes and checks, and device creation.
#include "Platform/PfRecordingDevice.h"

#include "Platform/PfRecordingCore.h"

#include <algorithm>

namespace Pf
{
namespace
{
using RecordingImpl::Format;
using RecordingImpl::IsLiveDevice;
using RecordingImpl::NewDevice;

// Not owned: no reference is held, and the system's destructor clears it.
RecordingSystem* s_pLastSystem = nullptr;
// While set, it takes over CreateRenderSystem completely.
RenderSystemFactory s_Factory = nullptr;

// The fake system: it answers from the machine description in the core and logs each query with
// its result and arguments. The core is shared with the devices it makes, so their calls and the
// system's land in one log.
class RecSystem : public RecordingSystem
{
  public:
    // Works on its own copy of the machine. Later changes go through Machine() and take effect
    // from the next query.
    explicit RecSystem(const RecordingMachine& machine) : m_Core(std::make_shared<RecordingCore>())
    {
        m_Core->machine = machine;
    }
    ~RecSystem() override
    {
        // A newer system may have taken the place meanwhile; then its pointer must stay.
        if (s_pLastSystem == this)
            s_pLastSystem = nullptr;
    }
    uint32_t AddRef() override { return ++m_uRefs; }
    uint32_t Release() override
    {
        // The count is copied because the member is gone after delete. It starts at 1, so the
        // creator owes one Release; the call itself is not logged.
        uint32_t u = --m_uRefs;
        if (u == 0)
            delete this;
        return u;
    }

    const std::vector<RecordedCall>& Calls() const override { return m_Core->calls; }
    const std::vector<std::string>& Errors() const override { return m_Core->errors; }
    void ClearLog() override
    {
        m_Core->calls.clear();
        m_Core->errors.clear();
        m_Core->uDroppedCalls = 0;
    }
    void SetLogLimit(size_t uEntries) override { m_Core->uLogLimit = uEntries; }
    size_t DroppedCalls() const override { return m_Core->uDroppedCalls; }
    RecordingMachine& Machine() override { return m_Core->machine; }
    RecordingDevice* LastDevice() override
    {
        // m_pLastDevice is not reset when the device is destroyed, so the core is asked whether it
        // still lives before the pointer is handed out.
        return IsLiveDevice(*m_Core, m_pLastDevice) ? m_pLastDevice : nullptr;
    }

    void Log(const char* pName, RenderResult r, const std::string& s) { m_Core->Log(pName, 0, r, s); }
    // Points into the machine's adapter list, so it must not be kept across a change to that list.
    // An index past the end gives null, which callers turn into a failure or an empty answer.
    const FakeAdapter* Adapter(uint32_t u) const
    {
        return u < m_Core->machine.adapters.size() ? &m_Core->machine.adapters[u] : nullptr;
    }
    const FakeDeviceKind* Kind(uint32_t u, RenderDeviceType t) const
    {
        const FakeAdapter* a = Adapter(u);
        if (!a)
            return nullptr;
        // Device types other than these two give null, as does a kind the machine does not have,
        // so callers need a single test.
        const FakeDeviceKind* k = t == kDevTypeHal ? &a->hal : t == kDevTypeRef ? &a->ref : nullptr;
        return k && k->bPresent ? k : nullptr;
    }
    // Keeps the adapter's order and needs an exact format match; an unknown adapter gives an empty
    // list. The count and the enumeration both use it, so their indices agree.
    std::vector<DisplayMode> Modes(uint32_t u, RenderFormat f) const
    {
        std::vector<DisplayMode> out;
        if (const FakeAdapter* a = Adapter(u))
            for (const DisplayMode& m : a->modes)
                if (m.format == f)
                    out.push_back(m);
        return out;
    }

    uint32_t GetAdapterCount() override
    {
        uint32_t n = static_cast<uint32_t>(m_Core->machine.adapters.size());
        // A query that answers a count logs it in the place of the result code.
        Log("GetAdapterCount", static_cast<RenderResult>(n), "");
        return n;
    }
    RenderResult GetAdapterIdentifier(uint32_t u, uint32_t uFlags, AdapterIdentifier& id) override
    {
        const FakeAdapter* a = Adapter(u);
        // On failure the caller's id is left untouched, and the call is logged all the same.
        RenderResult r = a && !a->bIdentifierFails ? kRenderOk : kRenderInvalidCall;
        if (r == kRenderOk)
            id = a->identifier;
        Log("GetAdapterIdentifier", r, Format("%u %u", u, uFlags));
        return r;
    }
    RenderResult GetAdapterDisplayMode(uint32_t u, DisplayMode& mode) override
    {
        const FakeAdapter* a = Adapter(u);
        RenderResult r = a && !a->bDisplayModeFails ? kRenderOk : kRenderInvalidCall;
        if (r == kRenderOk)
            mode = a->desktop;
        Log("GetAdapterDisplayMode", r, Format("%u", u));
        return r;
    }
    uint32_t GetAdapterModeCount(uint32_t u, RenderFormat f) override
    {
        uint32_t n = static_cast<uint32_t>(Modes(u, f).size());
        Log("GetAdapterModeCount", static_cast<RenderResult>(n), Format("%u %u", u, f));
        return n;
    }
    RenderResult EnumAdapterModes(uint32_t u, RenderFormat f, uint32_t uMode, DisplayMode& mode) override
    {
        std::vector<DisplayMode> modes = Modes(u, f);
        // uMode counts within the filtered list, not within all modes. On the default adapter,
        // index 0 with kFmtR5G6B5 is the fifth stored mode, 640x480, and index 4 is refused.
        RenderResult r = uMode < modes.size() ? kRenderOk : kRenderInvalidCall;
        if (r == kRenderOk)
            mode = modes[uMode];
        Log("EnumAdapterModes", r, Format("%u %u %u", u, f, uMode));
        return r;
    }
    RenderResult GetDeviceCaps(uint32_t u, RenderDeviceType t, RenderCaps& caps) override
    {
        const FakeDeviceKind* k = Kind(u, t);
        RenderResult r = k ? kRenderOk : kRenderNotAvailable;
        if (k)
        {
            // The type and adapter come from the query, so they are right even if the machine's
            // description leaves them unset.
            caps = k->caps;
            caps.deviceType = t;
            caps.uAdapter = u;
        }
        Log("GetDeviceCaps", r, Format("%u %u", u, t));
        return r;
    }
    static bool Has(const std::vector<RenderFormat>& v, RenderFormat f)
    {
        return std::find(v.begin(), v.end(), f) != v.end();
    }
    RenderResult CheckDeviceType(uint32_t u, RenderDeviceType t, RenderFormat display, RenderFormat back,
                                 bool bWindowed) override
    {
        const FakeDeviceKind* k = Kind(u, t);
        // The back buffer must have exactly the display format. bWindowed is logged but does not
        // affect the answer.
        RenderResult r =
            k && display == back && Has(k->displayFormats, display) ? kRenderOk : kRenderNotAvailable;
        Log("CheckDeviceType", r, Format("%u %u %u %u %d", u, t, display, back, bWindowed ? 1 : 0));
        return r;
    }
    RenderResult CheckDeviceFormat(uint32_t u, RenderDeviceType t, RenderFormat adapterFormat,
                                   uint32_t uUsage, RenderResourceType type, RenderFormat f) override
    {
        const FakeDeviceKind* k = Kind(u, t);
        bool bOk = false;
        if (k && Has(k->displayFormats, adapterFormat))
        {
            // Depth formats are looked up for surfaces alone; without the depth usage bit,
            // textures and surfaces share the texture list. Other usage bits make no difference.
            if (uUsage & kUsageDepthStencil)
                bOk = type == kRTypeSurface && Has(k->depthFormats, f);
            else
                bOk = (type == kRTypeTexture || type == kRTypeSurface) && Has(k->textureFormats, f);
        }
        RenderResult r = bOk ? kRenderOk : kRenderNotAvailable;
        Log("CheckDeviceFormat", r, Format("%u %u %u %u %u %u", u, t, adapterFormat, uUsage, type, f));
        return r;
    }
    RenderResult CheckDepthStencilMatch(uint32_t u, RenderDeviceType t, RenderFormat adapterFormat,
                                        RenderFormat target, RenderFormat depth) override
    {
        const FakeDeviceKind* k = Kind(u, t);
        // The target format is logged only; the depth format is judged by itself.
        RenderResult r = k && Has(k->displayFormats, adapterFormat) && Has(k->depthFormats, depth)
                             ? kRenderOk
                             : kRenderNotAvailable;
        Log("CheckDepthStencilMatch", r, Format("%u %u %u %u %u", u, t, adapterFormat, target, depth));
        return r;
    }
    RenderResult CreateDevice(uint32_t u, RenderDeviceType t, void* pWindow, uint32_t uBehaviour,
                              PresentParameters& params, RenderDevice** pp) override
    {
        const FakeDeviceKind* k = Kind(u, t);
        RenderResult r = kRenderOk;
        // The first failing test decides the result. This one must come first: past it, k and the
        // adapter are known to exist, and the later tests use both without checking.
        if (!pp || !k || m_Core->machine.bCreateDeviceFails)
            r = kRenderNotAvailable;
        else if (!params.bWindowed && !Has(k->displayFormats, params.backBufferFormat))
            r = kRenderInvalidCall;
        else if (params.bWindowed && params.backBufferFormat != kFmtUnknown &&
                 params.backBufferFormat != Adapter(u)->desktop.format)
            r = kRenderInvalidCall;
        else if (params.bAutoDepthStencil && !Has(k->depthFormats, params.autoDepthStencilFormat))
            r = kRenderInvalidCall;
        else if ((uBehaviour & (kCreateMixedVertexProcessing | kCreateHardwareVertexProcessing)) &&
                 !(k->caps.uDevCaps & kDevCapsHwTransformAndLight))
            r = kRenderInvalidCall;
        // Built before the format is filled in, so the log shows what the caller asked for.
        std::string sArgs =
            Format("%u %u 0x%X %ux%u fmt %u windowed %d depth %d/%u flags 0x%X", u, t, uBehaviour,
                   params.uBackBufferWidth, params.uBackBufferHeight, params.backBufferFormat,
                   params.bWindowed ? 1 : 0, params.bAutoDepthStencil ? 1 : 0, params.autoDepthStencilFormat,
                   params.uFlags);
        if (r != kRenderOk)
        {
            Log("CreateDevice", r, sArgs);
            return r;
        }
        // An open format becomes the desktop's, written back into the caller's params. A windowed
        // request may leave it open or name the desktop format: on the default machine, windowed
        // kFmtR5G6B5 is refused although full screen accepts it.
        if (params.backBufferFormat == kFmtUnknown)
            params.backBufferFormat = Adapter(u)->desktop.format;
        RenderCaps caps = k->caps;
        caps.deviceType = t;
        caps.uAdapter = u;
        RecordingDevice* p = NewDevice(m_Core, u, t, pWindow, uBehaviour, params, caps);
        // Remembered without a reference, so the system does not keep the device alive.
        m_pLastDevice = p;
        *pp = p;
        Log("CreateDevice", kRenderOk, sArgs + Format(" -> #%u", RecordingSerialOf(p)));
        return kRenderOk;
    }

  private:
    std::shared_ptr<RecordingCore> m_Core;
    uint32_t m_uRefs = 1;
    RecordingDevice* m_pLastDevice = nullptr;
};

} // namespace

// The name must match in full, and a uObject of 0 matches every object. Only entries still in the
// log are counted, so ClearLog restarts the count.
size_t RecordingSystem::CountCalls(const std::string& sName, uint32_t uObject) const
{
    size_t n = 0;
    for (const RecordedCall& c : Calls())
        if (c.sName == sName && (uObject == 0 || c.uObject == uObject))
            ++n;
    return n;
}

// Lists, in log order, the objects with a Release entry whose result is 0. The system's own
// Release is not logged and does not appear.
std::vector<uint32_t> RecordingSystem::FinalReleases() const
{
    std::vector<uint32_t> out;
    for (const RecordedCall& c : Calls())
        if (c.sName == "Release" && c.result == 0)
            out.push_back(c.uObject);
    return out;
}

RenderCaps FakeHalCaps()
{
    RenderCaps caps;
    caps.uCaps2 = kCaps2FullScreenGamma | kCaps2CanCalibrateGamma;
    // CreateDevice refuses hardware and mixed vertex processing without this bit.
    caps.uDevCaps = kDevCapsHwTransformAndLight;
    caps.uRasterCaps = kRasterCapsFogVertex | kRasterCapsFogTable | kRasterCapsFogRange;
    caps.uMaxTextureWidth = 2048;
    caps.uMaxTextureHeight = 2048;
    caps.uMaxSimultaneousTextures = 8;
    caps.uMaxActiveLights = 8;
    caps.uMaxVertexBlendMatrixIndex = 0;
    caps.uMaxPrimitiveCount = 0xFFFFF;
    caps.uMaxVertexIndex = 0xFFFFF;
    caps.uVertexShaderVersion = VertexShaderVersion(1, 1);
    caps.uMaxVertexShaderConst = 96;
    caps.uPixelShaderVersion = PixelShaderVersion(1, 4);
    return caps;
}

FakeAdapter DefaultFakeAdapter()
{
    FakeAdapter a;
    a.identifier.sDriver = "recording";
    a.identifier.sDescription = "Recording render device";
    a.identifier.uDriverVersionHigh = 6;
    a.identifier.uDriverVersionLow = 14;
    a.desktop = DisplayMode{1024, 768, 60, kFmtX8R8G8B8};
    // Four sizes in two formats make eight modes, grouped by format with the sizes rising in each
    // group.
    const uint32_t aSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    for (RenderFormat f : {kFmtX8R8G8B8, kFmtR5G6B5})
        for (const auto& s : aSizes)
            a.modes.push_back(DisplayMode{s[0], s[1], 60, f});
    a.hal.bPresent = true;
    a.hal.caps = FakeHalCaps();
    a.hal.displayFormats = {kFmtX8R8G8B8, kFmtR5G6B5};
    a.hal.textureFormats = {kFmtA8R8G8B8, kFmtX8R8G8B8, kFmtR5G6B5, kFmtX1R5G5B5, kFmtA1R5G5B5, kFmtA4R4G4B4};
    // The one depth format on offer: CreateDevice refuses an automatic depth buffer of another.
    a.hal.depthFormats = {kFmtD16};
    return a;
}

RecordingMachine DefaultRecordingMachine()
{
    RecordingMachine m;
    m.adapters.push_back(DefaultFakeAdapter());
    // A straight ramp over the full 16 bits: 0 gives 0, 128 gives 32896 and 255 gives 65535.
    for (int i = 0; i < 256; ++i)
        m.gamma.aRed[i] = m.gamma.aGreen[i] = m.gamma.aBlue[i] = static_cast<uint16_t>(i * 257);
    return m;
}

// The caller owns the one reference the system starts with.
RecordingSystem* CreateRecordingSystem(const RecordingMachine& machine)
{
    RecordingSystem* p = new RecSystem(machine);
    s_pLastSystem = p;
    return p;
}

// Null before the first system and once the latest one is destroyed, even if an older one still
// lives.
RecordingSystem* GetLastRecordingSystem()
{
    return s_pLastSystem;
}

// An installed factory sees every version, including those the built-in path answers with null.
RenderSystem* CreateRenderSystem(uint32_t uVersion)
{
    if (s_Factory)
        return s_Factory(uVersion);
    if (uVersion != 32)
        return nullptr;
    return CreateRecordingSystem(DefaultRecordingMachine());
}

// Passing null brings the built-in path back.
void SetRenderSystemFactory(RenderSystemFactory factory)
{
    s_Factory = factory;
}
} // namespace Pf
