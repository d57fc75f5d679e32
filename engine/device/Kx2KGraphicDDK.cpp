/*
 * Turns a window into a working render device and holds the tables and settings the device layer
 * shares. Kx2KCreateGraphicDevice fills a record, Kx2KInitGraphicDevice enumerates adapters,
 * creates the device and sets up its formats, states, gamma, font and viewport, and the record
 * then gets an id. Later calls find the record by that id and do nothing or return a plain failure
 * value when it is unknown. Enumeration, texture formats and pixel layouts live in one
 * process-wide state that outlasts a single device, so a second device reuses or overwrites what
 * the first left there.
 */
#include "engine/device/Kx2KGraphicDDK.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfRenderUtil.h"
#include "engine/device/Kx2KMaterial.h"
#include "engine/device/Kx2KRenderState.h"
#include "engine/device/Kx2KViewport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace
{
// Shared by all devices of the process. The handle tables map ids to objects; the rest is found
// out while a device is being set up and read through the accessors further down.
struct DeviceProcessState
{
    Kx2KHandleTable<Kx2KGraphicDDK> devices{0x01, 16, 16};
    Kx2KHandleTable<Kx2KViewport> viewports{0x02, 24, 16};
    Kx2KHandleTable<Kx2KImageSurface> imageSurfaces{0x03, 64, 16};
    Kx2KHandleTable<Kx2KRenderSlotSet> renderSlotSets{0x04, 1024, 512};
    Kx2KHandleTable<Kx2KMaterial> materials{0x05, 64, 16};
    Kx2KHandleTable<Kx2KTexture> textures{0x06, 256, 128};
    Kx2KHandleTable<Kx2KVertexShader> vertexShaders{0x07, 16, 16};
    Kx2KHandleTable<Kx2KPixelShader> pixelShaders{0x08, 16, 16};
    Kx2KEnumeration enumeration;
    std::vector<Kx2KTextureFormat> textureFormats;
    Kx2KPixelFormat displayFormat;
    Kx2KPixelFormat textureFormat;
    int iMaxTextureStages = 0;
    int bNoIndexedVertexBlend = 0;
    // The first ramp read decides whether the driver uses 8-bit or 16-bit gamma entries, and the
    // answer is kept for later reads.
    bool bGammaInspected = false;
    bool bGamma8Bit = true;
    Kx2KDiagnosticHook diagnosticHook = nullptr;

    // Device records point into textureFormats, and FillTextureFormats adds at most four entries.
    // The reserve keeps the vector from moving them while those pointers are being taken; a fifth
    // format needs a larger number here.
    DeviceProcessState() { textureFormats.reserve(4); }
};

DeviceProcessState& State()
{
    // Allocated once and never deleted, so it can still be used while other static objects are
    // destroyed at exit.
    static DeviceProcessState* s_pState = new DeviceProcessState;
    return *s_pState;
}

constexpr int kFwNormal = 400;
constexpr int kDefaultCharSet = 1;
constexpr uint32_t kDtNoClip = 0x100;

// Fills a channel layout: first the bit positions of alpha, red, green and blue, then how many low
// bits each loses from 8. R5G6B5 puts red at bit 11 with 3 bits lost, so a red of 0x80 becomes
// (0x80 >> 3) << 11 = 0x8000. Returns false and leaves p alone for a format it does not know.
bool PixelFormatRow(Pf::RenderFormat f, bool bDisplay, Kx2KPixelFormat& p)
{
    switch (f)
    {
    case Pf::kFmtR8G8B8:
    case Pf::kFmtX8R8G8B8:
        p = {0, 16, 8, 0, 0, 0, 0, 0};
        return true;
    case Pf::kFmtA8R8G8B8:
        p = {24, 16, 8, 0, 0, 0, 0, 0};
        return true;
    case Pf::kFmtR5G6B5:
        p = {0, 11, 5, 0, 0, 3, 2, 3};
        return true;
    case Pf::kFmtX1R5G5B5:
        p = {0, 10, 5, 0, 0, 3, 3, 3};
        return true;
    case Pf::kFmtA1R5G5B5:
        p = {15, 10, 5, 0, 7, 3, 3, 3};
        return true;
    case Pf::kFmtA4R4G4B4:
        p = {12, 8, 4, 0, 4, 4, 4, 4};
        return true;
    case Pf::kFmtA8R3G3B2:
        // This format and X4R4G4B4 are accepted for the display alone; as a texture format they
        // send Kx2KSetTexturePixelFormat to its fallback.
        if (!bDisplay)
            return false;
        p = {8, 5, 2, 0, 0, 5, 5, 6};
        return true;
    case Pf::kFmtX4R4G4B4:
        if (!bDisplay)
            return false;
        p = {0, 8, 4, 0, 0, 4, 4, 4};
        return true;
    default:
        return false;
    }
}

// Depth of a display format as the device reports it.
int DepthOf(Pf::RenderFormat f)
{
    if (f == Pf::kFmtX8R8G8B8 || f == Pf::kFmtA8R8G8B8)
        return 32;
    if (f == Pf::kFmtR8G8B8)
        return 24;
    // Formats not named above, unknown ones included, count as 16 bits.
    return 16;
}

// A mode without its refresh rate, so modes that differ in nothing else become one.
struct KeptMode
{
    uint32_t uWidth, uHeight;
    Pf::RenderFormat format;
};

// qsort passes no context to its comparison, so the direction travels through this variable;
// Kx2KEnumerateAdapters sets it before sorting.
bool s_bSortWindowed = true;
// Orders by format, then width, then height. Sizes ascend in both cases, but formats descend for a
// windowed device and ascend for full screen. The order decides which 640 x 480 mode the
// enumeration finds first or last.
int CompareModes(const void* pA, const void* pB)
{
    const auto* a = static_cast<const KeptMode*>(pA);
    const auto* b = static_cast<const KeptMode*>(pB);
    if (a->format != b->format)
    {
        bool bLess = a->format < b->format;
        return (s_bSortWindowed ? !bLess : bLess) ? -1 : 1;
    }
    if (a->uWidth != b->uWidth)
        return a->uWidth < b->uWidth ? -1 : 1;
    if (a->uHeight != b->uHeight)
        return a->uHeight < b->uHeight ? -1 : 1;
    return 0;
}

// Tries plain 16-bit depth before 15-bit depth with one stencil bit. A format must be usable as a
// depth surface and also match the colour format; kFmtUnknown means neither candidate did.
Pf::RenderFormat DepthFormatFor(Pf::RenderSystem* pD3D, uint32_t uAdapter, Pf::RenderDeviceType type,
                                Pf::RenderFormat f)
{
    for (Pf::RenderFormat depth : {Pf::kFmtD16, Pf::kFmtD15S1})
        if (Pf::RenderSucceeded(pD3D->CheckDeviceFormat(uAdapter, type, f, Pf::kUsageDepthStencil,
                                                        Pf::kRTypeSurface, depth)) &&
            Pf::RenderSucceeded(pD3D->CheckDepthStencilMatch(uAdapter, type, f, f, depth)))
            return depth;
    return Pf::kFmtUnknown;
}

bool IsOpaqueTextureFormat(Pf::RenderFormat f)
{
    return f == Pf::kFmtX8R8G8B8 || f == Pf::kFmtR5G6B5 || f == Pf::kFmtX1R5G5B5;
}

// Opaque and alpha formats of a device: the opaque entry that equals the desktop format, and the entry
// before it.
void ChooseTextureFormats(Kx2KGraphicDDK* pDDK, Pf::RenderFormat desktop)
{
    // For a device made when the table is already filled. If no opaque entry equals the desktop
    // format, the record's pointers stay as they were.
    const std::vector<Kx2KTextureFormat>& table = State().textureFormats;
    for (size_t i = 0; i < table.size(); ++i)
        if (IsOpaqueTextureFormat(table[i].format) && table[i].format == desktop)
        {
            pDDK->pOpaqueFormat = &table[i];
            // Works because FillTextureFormats puts each opaque format directly behind the alpha
            // format of the same depth.
            pDDK->pAlphaFormat = i > 0 ? &table[i - 1] : nullptr;
        }
}

// Builds the table in pairs: 32-bit alpha and opaque, then 16-bit alpha and opaque, with up to two
// formats tried for each 16-bit place. An opaque format is tried only after its alpha partner
// passed, so it never stands first. Needs the selected adapter, so enumeration must have run.
void FillTextureFormats(Kx2KGraphicDDK* pDDK, Pf::RenderFormat desktop)
{
    std::vector<Kx2KTextureFormat>& table = State().textureFormats;
    const uint32_t uAdapter = static_cast<uint32_t>(State().enumeration.iSelectedAdapter);
    auto passes = [&](Pf::RenderFormat f)
    {
        return Pf::RenderSucceeded(
            pDDK->pD3D->CheckDeviceFormat(uAdapter, Pf::kDevTypeHal, desktop, 0, Pf::kRTypeTexture, f));
    };
    auto add = [&](int iBits, Pf::RenderFormat f)
    {
        table.push_back(Kx2KTextureFormat{iBits, f});
        if (IsOpaqueTextureFormat(f) && f == desktop)
        {
            // These addresses lead into the vector itself and hold only while it does not
            // reallocate.
            pDDK->pOpaqueFormat = &table.back();
            pDDK->pAlphaFormat = table.size() > 1 ? &table[table.size() - 2] : nullptr;
        }
    };
    if (passes(Pf::kFmtA8R8G8B8))
    {
        add(32, Pf::kFmtA8R8G8B8);
        if (passes(Pf::kFmtX8R8G8B8))
            add(32, Pf::kFmtX8R8G8B8);
    }
    bool bAlpha16 = false;
    if (passes(Pf::kFmtA4R4G4B4))
    {
        add(16, Pf::kFmtA4R4G4B4);
        bAlpha16 = true;
    }
    else if (passes(Pf::kFmtA1R5G5B5))
    {
        add(16, Pf::kFmtA1R5G5B5);
        bAlpha16 = true;
    }
    if (bAlpha16)
    {
        if (passes(Pf::kFmtR5G6B5))
            add(16, Pf::kFmtR5G6B5);
        else if (passes(Pf::kFmtX1R5G5B5))
            add(16, Pf::kFmtX1R5G5B5);
    }
}

void ReleaseObject(Pf::RenderObject*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

// Drops the interfaces a record holds, those made from the device before the device and the render
// system last. Null ones are skipped, so it also serves a record whose set-up stopped halfway.
void ReleaseRecord(Kx2KGraphicDDK* pDDK)
{
    // ReleaseObject takes a reference to a base pointer, to which the record's own typed pointers
    // cannot bind. The copies are released instead, and the fields are cleared by hand below so
    // that a second call does no harm.
    Pf::RenderObject* pFont = pDDK->pFont;
    Pf::RenderObject* pBatch = pDDK->pSpriteBatch;
    Pf::RenderObject* pBack = pDDK->pBackBuffer;
    Pf::RenderObject* pDepth = pDDK->pDepthSurface;
    Pf::RenderObject* pDevice = pDDK->pDevice;
    Pf::RenderObject* pD3D = pDDK->pD3D;
    ReleaseObject(pFont);
    ReleaseObject(pBatch);
    ReleaseObject(pBack);
    ReleaseObject(pDepth);
    ReleaseObject(pDevice);
    ReleaseObject(pD3D);
    pDDK->pFont = nullptr;
    pDDK->pSpriteBatch = nullptr;
    pDDK->pBackBuffer = nullptr;
    pDDK->pDepthSurface = nullptr;
    pDDK->pDevice = nullptr;
    pDDK->pD3D = nullptr;
}

// The extension of a path is what follows the first dot after the last separator.
bool HasBmpExtension(const char* pPath)
{
    // "shots.v2/pic.BMP" passes, because the dot in the folder name lies before the separator;
    // "a.b.bmp" has the extension "b.bmp" and is refused.
    std::string s = pPath;
    size_t uSlash = s.find_last_of("\\/");
    size_t uStart = uSlash == std::string::npos ? 0 : uSlash + 1;
    size_t uDot = s.find('.', uStart);
    if (uDot == std::string::npos)
        return false;
    std::string sExt = s.substr(uDot + 1);
    // std::tolower is undefined for negative values, hence the step through unsigned char for
    // bytes above 127.
    for (char& c : sExt)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return sExt == "bmp";
}
} // namespace

// The accessors from here on hand out references into the shared state, not copies, so a change
// made through one is seen by the other users. Kx2KResetDeviceProcessState replaces the contents
// but leaves the references valid.
Kx2KHandleTable<Kx2KGraphicDDK>& Kx2KDevices()
{
    return State().devices;
}
Kx2KHandleTable<Kx2KViewport>& Kx2KViewports()
{
    return State().viewports;
}
Kx2KHandleTable<Kx2KImageSurface>& Kx2KImageSurfaces()
{
    return State().imageSurfaces;
}
Kx2KHandleTable<Kx2KRenderSlotSet>& Kx2KRenderSlotSets()
{
    return State().renderSlotSets;
}
Kx2KHandleTable<Kx2KMaterial>& Kx2KMaterials()
{
    return State().materials;
}
Kx2KHandleTable<Kx2KTexture>& Kx2KTextures()
{
    return State().textures;
}
Kx2KHandleTable<Kx2KVertexShader>& Kx2KVertexShaders()
{
    return State().vertexShaders;
}
Kx2KHandleTable<Kx2KPixelShader>& Kx2KPixelShaders()
{
    return State().pixelShaders;
}
Kx2KEnumeration& Kx2KGetEnumeration()
{
    return State().enumeration;
}
const std::vector<Kx2KTextureFormat>& Kx2KGetTextureFormats()
{
    return State().textureFormats;
}
Kx2KPixelFormat& Kx2KDisplayPixelFormat()
{
    return State().displayFormat;
}
Kx2KPixelFormat& Kx2KTexturePixelFormat()
{
    return State().textureFormat;
}
// Stays 0 until a device has been set up.
int Kx2KGetMaxTextureStages()
{
    return State().iMaxTextureStages;
}
int Kx2KNoIndexedVertexBlend()
{
    return State().bNoIndexedVertexBlend;
}

// A format without a row leaves the previous display layout in force.
void Kx2KSetDisplayPixelFormat(Pf::RenderFormat format)
{
    Kx2KPixelFormat p;
    if (PixelFormatRow(format, true, p))
        State().displayFormat = p;
}

// A format that is no texture format falls back to A8R8G8B8, which has a row, so p is filled in
// either case before it is stored.
void Kx2KSetTexturePixelFormat(Pf::RenderFormat format)
{
    Kx2KPixelFormat p;
    if (!PixelFormatRow(format, false, p))
        PixelFormatRow(Pf::kFmtA8R8G8B8, false, p);
    State().textureFormat = p;
}

// Puts the shared state back to its starting values. No device may be in use across this call: its
// id goes with the old table, and its format pointers lead into the table replaced here.
void Kx2KResetDeviceProcessState()
{
    // Saved first, because the assignment would wipe the hook; it is put back at the end.
    Kx2KDiagnosticHook hook = State().diagnosticHook;
    State() = DeviceProcessState();
    Kx2KResetRenderStateProcessState();
    State().diagnosticHook = hook;
}

// Does nothing without a hook or with a null text, so callers need not check either.
void Kx2KDiagnostic(const char* pText)
{
    if (State().diagnosticHook && pText)
        State().diagnosticHook(pText);
}

void Kx2KSetDiagnosticHook(Kx2KDiagnosticHook hook)
{
    State().diagnosticHook = hook;
}

// Collects each adapter's modes, keeps those its HAL and REF devices confirm, and selects an
// adapter and a device for this record. Returns 1 once one is selected and 0 when nothing fits.
// Reads bFullScreen and bUseDepthBuffer, which must be set beforehand.
int Kx2KEnumerateAdapters(Kx2KGraphicDDK* pDDK)
{
    Kx2KEnumeration& e = State().enumeration;
    Pf::RenderSystem* pD3D = pDDK->pD3D;
    uint32_t uCount = pD3D->GetAdapterCount();
    if (uCount == 0)
        return 0;
    e.iAdapterCount = static_cast<int>(std::min<uint32_t>(uCount, Kx2KEnumeration::kMaxAdapters));
    static const Pf::RenderFormat s_aFormats[] = {Pf::kFmtX1R5G5B5, Pf::kFmtR8G8B8, Pf::kFmtA8R8G8B8,
                                                  Pf::kFmtX8R8G8B8, Pf::kFmtR5G6B5, Pf::kFmtA8B8G8R8,
                                                  Pf::kFmtX8B8G8R8};
    s_bSortWindowed = !pDDK->bFullScreen;
    int iKept = 0;
    // Entries are cleared beyond the present count too, so an earlier enumeration leaves nothing
    // behind.
    for (int a = 0; a < Kx2KEnumeration::kMaxAdapters; ++a)
        e.aAdapters[a] = Kx2KAdapterInfo();
    for (int a = 0; a < e.iAdapterCount; ++a)
    {
        Kx2KAdapterInfo& info = e.aAdapters[a];
        const uint32_t uAdapter = static_cast<uint32_t>(a);
        Pf::AdapterIdentifier id;
        Pf::DisplayMode desktop;
        // An adapter that does not answer keeps an entry without devices, which the selection at
        // the end passes over.
        if (!Pf::RenderSucceeded(pD3D->GetAdapterIdentifier(uAdapter, 0, id)) ||
            !Pf::RenderSucceeded(pD3D->GetAdapterDisplayMode(uAdapter, desktop)))
            continue;
        std::memcpy(info.aGuid, id.aDeviceGuid, sizeof(info.aGuid));
        info.sDriver = id.sDriver;
        info.sDescription = id.sDescription;
        info.uDriverVersionHigh = id.uDriverVersionHigh;
        info.uDriverVersionLow = id.uDriverVersionLow;
        info.desktop = desktop;

        // The desktop format goes in first, and confirmed[0] below depends on that place to tell
        // whether the device can run in a window.
        std::vector<Pf::RenderFormat> formats{desktop.format};
        std::vector<KeptMode> kept;
        for (Pf::RenderFormat f : s_aFormats)
        {
            uint32_t uModes = pD3D->GetAdapterModeCount(uAdapter, f);
            for (uint32_t m = 0; m < uModes; ++m)
            {
                Pf::DisplayMode mode;
                if (!Pf::RenderSucceeded(pD3D->EnumAdapterModes(uAdapter, f, m, mode)))
                    continue;
                if (mode.uWidth < 640 || mode.uHeight < 480)
                    continue;
                // The refresh rate is not compared, so 800 x 600 at 60 Hz and at 75 Hz in one
                // format is kept once. The limit on kept modes bounds the list.
                bool bListed = std::any_of(kept.begin(), kept.end(),
                                           [&](const KeptMode& k) {
                                               return k.uWidth == mode.uWidth && k.uHeight == mode.uHeight &&
                                                      k.format == mode.format;
                                           });
                if (bListed || kept.size() >= static_cast<size_t>(Kx2KEnumeration::kMaxKeptModes))
                    continue;
                kept.push_back(KeptMode{mode.uWidth, mode.uHeight, mode.format});
                // Collects each format of a kept mode once, so that the device checks below run
                // per format and not per mode.
                if (std::find(formats.begin(), formats.end(), mode.format) == formats.end())
                    formats.push_back(mode.format);
            }
        }
        if (!kept.empty())
            std::qsort(kept.data(), kept.size(), sizeof(KeptMode), CompareModes);
        // Blanked first, so a shorter list does not leave entries of a longer one behind it.
        for (auto& entry : e.aDisplayModes)
            entry = Kx2KDisplayModeEntry();
        for (size_t i = 0; i < kept.size() && i < static_cast<size_t>(Kx2KEnumeration::kDisplayModes); ++i)
            e.aDisplayModes[i] = Kx2KDisplayModeEntry{kept[i].uWidth, kept[i].uHeight, kept[i].format};

        for (Pf::RenderDeviceType type : {Pf::kDevTypeHal, Pf::kDevTypeRef})
        {
            Kx2KDeviceInfo dev;
            dev.type = type;
            dev.sName = type == Pf::kDevTypeHal ? "HAL" : "REF";
            if (!Pf::RenderSucceeded(pD3D->GetDeviceCaps(uAdapter, type, dev.caps)))
                continue;
            struct Confirmed
            {
                bool bOk = false;
                uint32_t uBehaviour = 0;
                Pf::RenderFormat depth = Pf::kFmtUnknown;
            };
            // Runs parallel to formats: the same index means the same format in both.
            std::vector<Confirmed> confirmed(formats.size());
            for (size_t i = 0; i < formats.size(); ++i)
            {
                Confirmed& c = confirmed[i];
                c.bOk =
                    Pf::RenderSucceeded(pD3D->CheckDeviceType(uAdapter, type, formats[i], formats[i], false));
                if (!c.bOk)
                    continue;
                // Set before the depth check, so it says that a HAL device accepts some format,
                // not that it has a usable mode.
                if (type == Pf::kDevTypeHal)
                    info.bHasHal = 1;
                // Hardware transform and lighting gives mixed processing, which can be switched at
                // run time; without it just the software path is left.
                c.uBehaviour = (dev.caps.uDevCaps & Pf::kDevCapsHwTransformAndLight)
                                   ? Pf::kCreateMixedVertexProcessing
                                   : Pf::kCreateSoftwareVertexProcessing;
                if (pDDK->bUseDepthBuffer)
                {
                    c.depth = DepthFormatFor(pD3D, uAdapter, type, formats[i]);
                    // When a depth buffer is wanted, a format without a matching depth format is
                    // dropped along with its modes.
                    c.bOk = c.depth != Pf::kFmtUnknown;
                }
            }
            for (const KeptMode& k : kept)
            {
                // Each kept mode's format was added to the list above, so the search finds it and
                // its index leads to the confirmed entry.
                size_t i = static_cast<size_t>(std::find(formats.begin(), formats.end(), k.format) -
                                               formats.begin());
                if (i < formats.size() && confirmed[i].bOk)
                    dev.modes.push_back(Kx2KModeInfo{k.uWidth, k.uHeight, k.format, confirmed[i].uBehaviour,
                                                     confirmed[i].depth});
            }
            // The starting mode is the first 640 x 480 one in a 16-bit format, else the last 640 x
            // 480 one, else index 0. With 640 x 480 X8R8G8B8, 800 x 600 R5G6B5 and 640 x 480
            // R5G6B5 in that order, index 2 is taken.
            int iFirst640 = -1, iLast640 = -1;
            for (size_t m = 0; m < dev.modes.size(); ++m)
            {
                const Kx2KModeInfo& mi = dev.modes[m];
                if (mi.uWidth != 640 || mi.uHeight != 480)
                    continue;
                iLast640 = static_cast<int>(m);
                if (iFirst640 < 0 && (mi.format == Pf::kFmtR5G6B5 || mi.format == Pf::kFmtX1R5G5B5 ||
                                      mi.format == Pf::kFmtA1R5G5B5))
                    iFirst640 = static_cast<int>(m);
            }
            dev.iCurrentMode = iFirst640 >= 0 ? iFirst640 : iLast640 >= 0 ? iLast640 : 0;
            // Index 0 is the desktop format, the one a window has to share.
            if (confirmed[0].bOk)
            {
                dev.bCanWindow = 1;
                dev.bWindowed = 1;
            }
            // A device without modes is left out, so the current mode index of a stored one points
            // at a real mode. dev is moved from here and must not be read afterwards.
            if (!dev.modes.empty() && info.devices.size() < 16)
                info.devices.push_back(std::move(dev));
        }
        if (!info.devices.empty())
            ++iKept;
    }
    if (iKept == 0)
        return 0;

    Pf::DisplayMode desktop0;
    // The desktop figures come from adapter 0, whichever adapter is selected below.
    if (Pf::RenderSucceeded(pD3D->GetAdapterDisplayMode(0, desktop0)))
    {
        e.iDesktopWidth = static_cast<int>(desktop0.uWidth);
        e.iDesktopHeight = static_cast<int>(desktop0.uHeight);
        e.iDesktopRefresh = static_cast<int>(desktop0.uRefreshRate);
        e.iDesktopDepth = DepthOf(desktop0.format);
        if (!pDDK->bFullScreen)
            pDDK->iColorDepth = e.iDesktopDepth;
    }

    // The device type is the outer loop, so a HAL device on a later adapter wins over a REF device
    // on the first. Without full screen the device must also be able to run in a window.
    for (Pf::RenderDeviceType type : {Pf::kDevTypeHal, Pf::kDevTypeRef})
        for (int a = 0; a < e.iAdapterCount; ++a)
        {
            Kx2KAdapterInfo& info = e.aAdapters[a];
            for (size_t d = 0; d < info.devices.size(); ++d)
                if (info.devices[d].type == type && (pDDK->bFullScreen || info.devices[d].bWindowed))
                {
                    e.iSelectedAdapter = a;
                    info.iCurrentDevice = static_cast<int>(d);
                    return 1;
                }
        }
    // Leaves a valid index even though nothing was chosen.
    e.iSelectedAdapter = 0;
    return 0;
}

// Builds up the record's device step by step. A failure releases the interfaces taken so far and
// returns 0; the record itself stays with the caller, which deletes it. The back buffer, depth
// surface and font are optional: without them the pointer stays null and set-up goes on.
int Kx2KInitGraphicDevice(Kx2KGraphicDDK* pDDK)
{
    Kx2KEnumeration& e = State().enumeration;
    pDDK->pD3D = Pf::CreateRenderSystem(32);
    if (!pDDK->pD3D)
        return 0;
    if (!Kx2KEnumerateAdapters(pDDK))
    {
        ReleaseRecord(pDDK);
        return 0;
    }
    Kx2KAdapterInfo& adapter = e.aAdapters[e.iSelectedAdapter];
    if (adapter.devices.empty() || adapter.devices[static_cast<size_t>(adapter.iCurrentDevice)].modes.empty())
    {
        ReleaseRecord(pDDK);
        return 0;
    }
    const Kx2KDeviceInfo& device = adapter.devices[static_cast<size_t>(adapter.iCurrentDevice)];
    // The mode supplies the vertex processing and the depth format only. The back buffer takes its
    // size from the record and its format from the desktop.
    const Kx2KModeInfo& mode = device.modes[static_cast<size_t>(device.iCurrentMode)];
    // Replaces the depth the caller or the enumeration put in, so Kx2KGetColorDepth gives 32 for a
    // device set up here.
    pDDK->iColorDepth = 32;
    e.desktopFormat = adapter.desktop.format;

    if (pDDK->bFullScreen)
    {
        // The whole screen; the window itself is made borderless and topmost by the window layer.
        pDDK->iWidth = e.iDesktopWidth;
        pDDK->iHeight = e.iDesktopHeight;
    }

    Pf::PresentParameters& pp = pDDK->presentParameters;
    pp = Pf::PresentParameters();
    pp.uBackBufferWidth = static_cast<uint32_t>(pDDK->iWidth);
    pp.uBackBufferHeight = static_cast<uint32_t>(pDDK->iHeight);
    pp.backBufferFormat = e.desktopFormat;
    pp.uBackBufferCount = 1;
    pp.uMultiSample = 0;
    pp.uSwapEffect = Pf::kSwapEffectDiscard;
    pp.pWindow = pDDK->pWindow;
    // True for full screen as well, which is a window of the desktop's size and not an exclusive
    // display mode.
    pp.bWindowed = true;
    pp.bAutoDepthStencil = pDDK->bUseDepthBuffer != 0;
    pp.autoDepthStencilFormat = mode.depthFormat;
    pp.uFlags = Pf::kPresentFlagLockableBackBuffer;
    pp.uRefreshRate = 0;
    pp.uPresentationInterval = 0;

    Kx2KSetDisplayPixelFormat(e.desktopFormat);
    if (!Pf::RenderSucceeded(pDDK->pD3D->CreateDevice(static_cast<uint32_t>(e.iSelectedAdapter),
                                                      Pf::kDevTypeHal, pDDK->pWindow, mode.uBehaviour, pp,
                                                      &pDDK->pDevice)))
    {
        // Cleared so that ReleaseRecord does not release whatever the failed call may have left in
        // the pointer.
        pDDK->pDevice = nullptr;
        ReleaseRecord(pDDK);
        return 0;
    }
    pDDK->uBehaviour = mode.uBehaviour;
    pDDK->pDevice->GetDeviceCaps(pDDK->caps);
    // The surface is a reference held by the record and given back in ReleaseRecord. Without it
    // Kx2KSaveFrameBufferToFile returns 0.
    if (Pf::RenderSucceeded(pDDK->pDevice->GetBackBuffer(0, 0, &pDDK->pBackBuffer)))
        pDDK->pBackBuffer->GetDesc(pDDK->backBufferDesc);
    else
        pDDK->pBackBuffer = nullptr;
    if (!Pf::RenderSucceeded(pDDK->pDevice->GetDepthStencilSurface(&pDDK->pDepthSurface)))
        pDDK->pDepthSurface = nullptr;

    // The table is filled once per process. A later device only picks its two pointers from it, so
    // the formats stay those the first device was asked about.
    if (State().textureFormats.empty())
        FillTextureFormats(pDDK, e.desktopFormat);
    else
        ChooseTextureFormats(pDDK, e.desktopFormat);
    if (State().textureFormats.empty())
    {
        ReleaseRecord(pDDK);
        return 0;
    }

    // Without an opaque format equal to the desktop's, the texture layout stays as it was.
    if (pDDK->pOpaqueFormat)
        Kx2KSetTexturePixelFormat(pDDK->pOpaqueFormat->format);
    // Taken from the first device that reports stages; 0 means not set yet. The blend flag below
    // is overwritten by each device instead.
    if (State().iMaxTextureStages == 0)
        State().iMaxTextureStages = static_cast<int>(pDDK->caps.uMaxSimultaneousTextures);
    State().bNoIndexedVertexBlend = pDDK->caps.uMaxVertexBlendMatrixIndex == 0;
    // Two forms of "no pixel shaders" are ruled out: version 0.0 in its encoded form and a plain
    // 0.
    pDDK->bHasPixelShaders =
        pDDK->caps.uPixelShaderVersion != Pf::PixelShaderVersion(0, 0) && pDDK->caps.uPixelShaderVersion != 0;
    pDDK->bHardwareTnL = (pDDK->caps.uDevCaps & Pf::kDevCapsHwTransformAndLight) != 0;
    pDDK->bSoftwareVertexProcessing = !pDDK->bHardwareTnL;
    // A mixed device has to be told which side to use; this puts it on hardware when it has it and
    // on software otherwise.
    pDDK->pDevice->SetSoftwareVertexProcessing(pDDK->bSoftwareVertexProcessing != 0);

    pDDK->stateCache = Kx2KStateCache();
    // Must follow the fresh cache, which would overwrite it, and comes before the default states
    // are applied.
    pDDK->stateCache.iDepthTest = pDDK->bUseDepthBuffer;
    pDDK->bMultiTexture = 0;
    Kx2KSetDefaultRenderStates(pDDK);

    // Keeps the ramp found at start, before this record can change it; Kx2KResetGammaRamp puts it
    // back on release.
    Kx2KGetGammaRamp(pDDK, pDDK->aSavedGamma[0], pDDK->aSavedGamma[1], pDDK->aSavedGamma[2]);
    pDDK->pDevice->SetTransform(Pf::kTsView, Pf::RenderMatrix());

    pDDK->iLightSlotCount = 8;
    // The array length and iLightSlotCount must agree. The record owns the array, which
    // Kx2KReleaseGraphicDevice deletes.
    pDDK->pLightSlots = new Pf::RenderLight[8]();
    pDDK->iLightsUsed = 0;

    Pf::FontDesc font;
    font.iHeight = 16;
    font.iWidth = 0;
    font.iWeight = kFwNormal;
    font.iMipLevels = 1;
    font.bItalic = false;
    font.iCharSet = kDefaultCharSet;
    font.iPitchAndFamily = 0x20;
    font.sFace = "Terminal";
    // With no font Kx2KMessageOnScreen draws nothing, but the device is still usable.
    if (!Pf::RenderSucceeded(pDDK->pDevice->CreateFont(font, &pDDK->pFont)))
        pDDK->pFont = nullptr;

    // Made with plain new and not through the viewport handle table; the record owns it and
    // deletes it itself.
    pDDK->pWindowViewport = new Kx2KViewport;
    pDDK->pWindowViewport->pDevice = pDDK;
    Kx2KSetViewportRect(pDDK->pWindowViewport, 0, 0, pDDK->iWidth, pDDK->iHeight);
    pDDK->pDevice->SetVertexDeclaration(nullptr);
    pDDK->pDevice->SetVertexShader(nullptr);
    pDDK->bDialogBoxMode = 0;
    return 1;
}

// Makes the record, sets up its device and returns the id for later calls, or 0 when set-up
// failed.
uint32_t Kx2KCreateGraphicDevice(void* pWindow, int iX, int iY, int iWidth, int iHeight, int iColorDepth,
                                 int bFullScreen)
{
    auto* pDDK = new Kx2KGraphicDDK;
    pDDK->pWindow = pWindow;
    pDDK->iWindowX = iX;
    pDDK->iWindowY = iY;
    pDDK->iWidth = iWidth;
    pDDK->iHeight = iHeight;
    pDDK->iColorDepth = iColorDepth;
    pDDK->bUseDepthBuffer = 1;
    pDDK->bFullScreen = bFullScreen;
    // An earlier enumeration that selected an adapter other than the first forces full screen on
    // this device.
    if (State().enumeration.iSelectedAdapter > 0)
        pDDK->bFullScreen = 1;
    if (!Kx2KInitGraphicDevice(pDDK))
    {
        // Set-up has already released the interfaces, so only the record's plain memory is left to
        // free.
        delete[] pDDK->pLightSlots;
        delete pDDK->pWindowViewport;
        delete pDDK;
        return 0;
    }
    // The id comes before the default material because Kx2KCreateMaterial is given the device by
    // id.
    uint32_t uId = State().devices.Create(pDDK);
    const float aAmbient[3] = {0.7f, 0.7f, 0.7f}, aDiffuse[3] = {0.7f, 0.7f, 0.7f};
    const float aSpecular[3] = {0.4f, 0.4f, 0.4f}, aEmissive[3] = {0.0f, 0.0f, 0.0f};
    pDDK->uDefaultMaterial = Kx2KCreateMaterial(uId, aAmbient, aDiffuse, aSpecular, aEmissive, 20.0f);
    return uId;
}

// The functions that take a device id resolve it here and rely on null for one that is not
// registered.
Kx2KGraphicDDK* Kx2KFindGraphicDevice(uint32_t uDevice)
{
    return State().devices.Find(uDevice);
}

// Takes the device down in reverse dependence: what needs the live device first, then the
// interfaces, then the record. An unknown id does nothing.
void Kx2KReleaseGraphicDevice(uint32_t uDevice)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK)
        return;
    if (pDDK->bFullScreen && pDDK->bDialogBoxMode && pDDK->pDevice)
        pDDK->pDevice->SetDialogBoxMode(false);
    // Needs the device alive and the id still registered, as the ramp is put back through a lookup
    // by id; this is why the id is removed at the very end.
    Kx2KResetGammaRamp(uDevice, 1);
    delete[] pDDK->pLightSlots;
    pDDK->pLightSlots = nullptr;
    Kx2KDeleteMaterial(uDevice, pDDK->uDefaultMaterial);
    delete pDDK->pWindowViewport;
    pDDK->pWindowViewport = nullptr;
    ReleaseRecord(pDDK);
    delete pDDK;
    State().devices.Delete(uDevice);
}

// An unknown device gives -1 here, where the other queries give 0.
int Kx2KGetColorDepth(uint32_t uDevice)
{
    Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice);
    return p ? p->iColorDepth : -1;
}

// The first value is the height and the second the width. Either pointer may be null; an unknown
// device gives 0 for both.
void Kx2KGetMaxTextureSize(uint32_t uDevice, int* pFirst, int* pSecond)
{
    Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice);
    if (pFirst)
        *pFirst = p ? static_cast<int>(p->caps.uMaxTextureHeight) : 0;
    if (pSecond)
        *pSecond = p ? static_cast<int>(p->caps.uMaxTextureWidth) : 0;
}

uint32_t Kx2KGetAvailableTextureMemory(uint32_t uDevice)
{
    Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice);
    return p && p->pDevice ? p->pDevice->GetAvailableTextureMem() : 0;
}

// The pointer is borrowed: the record keeps the reference, so the caller must not release it or
// use it after Kx2KReleaseGraphicDevice.
Pf::RenderDevice* Kx2KGetGraphicDevice(uint32_t uDevice)
{
    Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice);
    return p ? p->pDevice : nullptr;
}

void Kx2KGetBenchMark(uint32_t uDevice, int* pFirst, int* pSecond)
{
    Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice);
    if (pFirst)
        *pFirst = p ? p->aBenchMark[0] : 0;
    if (pSecond)
        *pSecond = p ? p->aBenchMark[1] : 0;
}

// Records the position only; neither the window nor the device is told.
void Kx2KUpdateWindowPosition(uint32_t uDevice, int iX, int iY)
{
    if (Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice))
    {
        p->iWindowX = iX;
        p->iWindowY = iY;
    }
}

// The result is the device's own answer to the call, not a success flag; 0 also stands for a
// missing device.
int Kx2KShowCursor(uint32_t uDevice, int bShow)
{
    Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice);
    return p && p->pDevice ? (p->pDevice->ShowCursor(bShow != 0) ? 1 : 0) : 0;
}

int Kx2KSetCursorPosition(uint32_t uDevice, int iX, int iY)
{
    constexpr uint32_t kCursorImmediateUpdate = 1;
    Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice);
    if (!p || !p->pDevice)
        return 0;
    p->pDevice->SetCursorPosition(iX, iY, kCursorImmediateUpdate);
    return 1;
}

// Gives the ramp in 16-bit scale whatever the driver uses, writing 256 entries to each array. An
// 8-bit 255 comes out as 255 << 8 = 65,280, while 16-bit entries pass unchanged.
int Kx2KGetGammaRamp(Kx2KGraphicDDK* pDDK, uint16_t* pRed, uint16_t* pGreen, uint16_t* pBlue)
{
    if (!pDDK || !pDDK->pDevice || !pRed || !pGreen || !pBlue)
        return 0;
    Pf::GammaRamp ramp;
    pDDK->pDevice->GetGammaRamp(0, ramp);
    // Done on the first ramp of the process only; one entry above 256 in any channel marks the
    // driver as 16-bit, and later devices follow that answer.
    if (!State().bGammaInspected)
    {
        State().bGammaInspected = true;
        for (int i = 0; i < 256; ++i)
            if (ramp.aRed[i] > 256 || ramp.aGreen[i] > 256 || ramp.aBlue[i] > 256)
                State().bGamma8Bit = false;
    }
    const int iShift = State().bGamma8Bit ? 8 : 0;
    for (int i = 0; i < 256; ++i)
    {
        pRed[i] = static_cast<uint16_t>(ramp.aRed[i] << iShift);
        pGreen[i] = static_cast<uint16_t>(ramp.aGreen[i] << iShift);
        pBlue[i] = static_cast<uint16_t>(ramp.aBlue[i] << iShift);
    }
    return 1;
}

int Kx2KGetGammaRamp(uint32_t uDevice, uint16_t* pRed, uint16_t* pGreen, uint16_t* pBlue)
{
    return Kx2KGetGammaRamp(Kx2KFindGraphicDevice(uDevice), pRed, pGreen, pBlue);
}

// Each array must hold 256 entries in 16-bit scale, as Kx2KGetGammaRamp delivers them. Returns 0
// when the device or an array is missing or full screen gamma is not supported.
int Kx2KSetGammaRamp(uint32_t uDevice, const uint16_t* pRed, const uint16_t* pGreen, const uint16_t* pBlue,
                     int bCalibrate)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pRed || !pGreen || !pBlue || !pDDK || !pDDK->pDevice)
        return 0;
    Pf::GammaRamp ramp;
    for (int i = 0; i < 256; ++i)
    {
        // Keeps the high byte and repeats it in the low one: 0x80FF becomes 0x8080, and 0xFF00
        // becomes 0xFFFF, so full brightness reaches the top of the range.
        ramp.aRed[i] = static_cast<uint16_t>((pRed[i] >> 8) * 257);
        ramp.aGreen[i] = static_cast<uint16_t>((pGreen[i] >> 8) * 257);
        ramp.aBlue[i] = static_cast<uint16_t>((pBlue[i] >> 8) * 257);
    }
    // The capability is asked for only in full screen; a windowed device goes on to set the ramp.
    if (pDDK->bFullScreen && !(pDDK->caps.uCaps2 & Pf::kCaps2FullScreenGamma))
        return 0;
    // Calibration needs both the caller's wish and the device's support, and is silently left off
    // otherwise.
    uint32_t uFlags = bCalibrate && (pDDK->caps.uCaps2 & Pf::kCaps2CanCalibrateGamma)
                          ? Pf::kGammaCalibrate
                          : Pf::kGammaNoCalibration;
    pDDK->pDevice->SetGammaRamp(0, uFlags, ramp);
    return 1;
}

int Kx2KResetGammaRamp(uint32_t uDevice, int bCalibrate)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK)
        return 0;
    return Kx2KSetGammaRamp(uDevice, pDDK->aSavedGamma[0], pDDK->aSavedGamma[1], pDDK->aSavedGamma[2],
                            bCalibrate);
}

// Draws one line of text at once, in a scene of its own, so it must be called outside another
// BeginScene and EndScene pair.
void Kx2KMessageOnScreen(uint32_t uDevice, int iX, int iY, const char* pText, uint8_t red, uint8_t green,
                         uint8_t blue)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pFont || !pText || !pDDK->pDevice)
        return;
    const int iLength = static_cast<int>(std::strlen(pText));
    // The box is one pixel wide per character, far narrower than the text; kDtNoClip lets the text
    // run past it, so just the top left corner matters.
    Pf::RenderRect rect{iX, iY, iX + iLength, iY + 12};
    if (pDDK->pWindowViewport)
        pDDK->pDevice->SetViewport(pDDK->pWindowViewport->viewport);
    if (!Pf::RenderSucceeded(pDDK->pDevice->BeginScene()))
        return;
    // The colour is packed as alpha, red, green, blue with full alpha: 255, 128, 0 becomes
    // 0xFFFF8000.
    pDDK->pFont->DrawText(pText, iLength, rect, kDtNoClip,
                          0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
                              blue);
    pDDK->pDevice->EndScene();
}

// The extension is checked before writing because BMP is the one format written here; another
// extension returns 0 and makes no file.
int Kx2KSaveFrameBufferToFile(uint32_t uDevice, const char* pFileName)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pBackBuffer || !pFileName || !HasBmpExtension(pFileName))
        return 0;
    return Pf::RenderSucceeded(Pf::SaveSurfaceToBmpFile(pFileName, pDDK->pBackBuffer, nullptr)) ? 1 : 0;
}

// Adds to the caller's list without clearing it and returns the same list. Only sizes from 800 x
// 600 to 1440 x 1024 pass, so 1920 x 1080 is left out.
std::vector<std::pair<int, int>>& Kx2KGetDisplayModes(std::vector<std::pair<int, int>>& modes)
{
    for (const Kx2KDisplayModeEntry& m : State().enumeration.aDisplayModes)
    {
        if (m.uWidth == 0 || m.uHeight == 0 || m.uWidth < 800 || m.uWidth > 1440 || m.uHeight < 600 ||
            m.uHeight > 1024)
            continue;
        std::pair<int, int> size(static_cast<int>(m.uWidth), static_cast<int>(m.uHeight));
        // The same size can be listed in several formats, or be in the caller's list already, and
        // is added once.
        if (std::find(modes.begin(), modes.end(), size) == modes.end())
            modes.push_back(size);
    }
    return modes;
}

namespace
{
// Sets one register, so pData must hold four floats. The vertex limit comes from the device's
// capabilities and the pixel limit is a fixed 32.
void SetShaderConstant(uint32_t uDevice, int iRegister, const float* pData, bool bVertex)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pDevice)
        return;
    // Registers come from scripts: one past the device's constants is refused.
    const int iLimit = bVertex ? static_cast<int>(pDDK->caps.uMaxVertexShaderConst) : 32;
    // With a limit of 96, registers 0 to 95 pass; a refused one is logged and the device is not
    // called.
    if (iRegister < 0 || iRegister >= iLimit)
    {
        debug_out.DisplayMsg(1, "ERROR", "Kx2KSet%sShaderConstant: register %d outside 0..%d",
                             bVertex ? "Vertex" : "Pixel", iRegister, iLimit - 1);
        return;
    }
    if (bVertex)
        pDDK->pDevice->SetVertexShaderConstantF(static_cast<uint32_t>(iRegister), pData, 1);
    else
        pDDK->pDevice->SetPixelShaderConstantF(static_cast<uint32_t>(iRegister), pData, 1);
}
} // namespace

void Kx2KSetVertexShaderConstant(uint32_t uDevice, int iRegister, float f0, float f1, float f2, float f3)
{
    const float a[4] = {f0, f1, f2, f3};
    SetShaderConstant(uDevice, iRegister, a, true);
}

void Kx2KSetPixelShaderConstant(uint32_t uDevice, int iRegister, float f0, float f1, float f2, float f3)
{
    const float a[4] = {f0, f1, f2, f3};
    SetShaderConstant(uDevice, iRegister, a, false);
}
