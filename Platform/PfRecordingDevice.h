#pragma once
// The recording backend of the render device: every object lives in CPU memory, every call is logged
// with its arguments and result, draws are checked against the bound buffers instead of rasterised, and
// the machine (adapters, modes, caps, texture memory) is a description the test gives. It can lose the
// device on request, and fail the Nth create or lock.
#include "Platform/PfRecordingLog.h"
#include "Platform/PfRenderDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace Pf
{
// One device type of a fake adapter: absent, or present with its caps and the formats its checks pass.
struct FakeDeviceKind
{
    bool bPresent = false;
    RenderCaps caps;
    std::vector<RenderFormat> displayFormats; // CheckDeviceType passes with display = back buffer format
    std::vector<RenderFormat> textureFormats; // CheckDeviceFormat on textures (and plain surfaces)
    std::vector<RenderFormat> depthFormats;   // depth-stencil formats; each matches every display format
};

struct FakeAdapter
{
    AdapterIdentifier identifier;
    DisplayMode desktop;
    std::vector<DisplayMode> modes; // as the adapter lists them, any format
    FakeDeviceKind hal;
    FakeDeviceKind ref;
    bool bIdentifierFails = false;
    bool bDisplayModeFails = false;
};

struct RecordingMachine
{
    std::vector<FakeAdapter> adapters;
    uint32_t uTextureMemory = 64u << 20; // bytes of default-pool objects the card holds
    GammaRamp gamma;                     // what the driver reports before anything is set
    bool bCreateDeviceFails = false;
};

// Caps of a plain fixed-function card with hardware transform: 2048 x 2048 textures, 8 stages, 8 lights,
// vs 1.1, ps 1.4, full-screen gamma.
RenderCaps FakeHalCaps();
// One adapter: desktop 1024 x 768 X8R8G8B8 at 60 Hz, modes 640 x 480 to 1280 x 1024 in X8R8G8B8 and
// R5G6B5, a HAL device that windows in X8R8G8B8 and R5G6B5 with the common texture formats and D16.
FakeAdapter DefaultFakeAdapter();
RecordingMachine DefaultRecordingMachine();

struct RecordedCall
{
    std::string sName;
    std::string sArgs;
    RenderResult result = kRenderOk; // for Release and AddRef: the count left
    uint32_t uObject = 0;            // serial of the object called, 0 for the system
};

class RecordingSystem;
class RecordingDevice;
struct RecordingCore;

// The serial number a recorded object carries in the log (0 for anything else).
uint32_t RecordingSerialOf(RenderObject* pObject);
// The bytes a recorded surface, texture level or buffer holds (rows of its pitch), whatever its pool;
// empty for anything else.
std::vector<uint8_t> RecordingBytesOf(RenderObject* pObject);
// A new recording system over the machine; the caller holds its one reference.
RecordingSystem* CreateRecordingSystem(const RecordingMachine& machine);
// The system a factory made most recently (null before the first); tests reach its log through it.
RecordingSystem* GetLastRecordingSystem();

// What the tests ask of the system and its devices.
class RecordingSystem : public RenderSystem
{
  public:
    virtual const std::vector<RecordedCall>& Calls() const = 0;
    // Faults of the caller found by checks: draws out of range, locks not paired, Reset with live
    // default-pool objects, objects alive at device release.
    virtual const std::vector<std::string>& Errors() const = 0;
    virtual void ClearLog() = 0;
    // Calls and errors each keep at most this many entries (0: no limit); at the limit the older half goes.
    virtual void SetLogLimit(size_t uEntries) = 0;
    // Calls dropped at the limit since the last ClearLog.
    virtual size_t DroppedCalls() const = 0;
    virtual RecordingMachine& Machine() = 0;
    // The device made last (null before the first, and after it is gone).
    virtual RecordingDevice* LastDevice() = 0;
    // Number of recorded calls of the name (on the object when uObject is not 0).
    size_t CountCalls(const std::string& sName, uint32_t uObject = 0) const;
    // Serials of objects whose final release was recorded, in order.
    std::vector<uint32_t> FinalReleases() const;
};

class RecordingDevice : public RenderDevice
{
  public:
    // Texture memory of the card (bytes); objects already made stay.
    virtual void SetTextureMemory(uint32_t uBytes) = 0;
    virtual uint32_t DefaultPoolBytes() const = 0;
    // Live objects of a pool that the application holds (the device's own back buffer and depth
    // surface count only while the application holds them).
    virtual int LiveObjects(RenderPool pool) const = 0;
    // The device is lost; TestCooperativeLevel then answers the script's values in turn and keeps the
    // last (an empty script answers kRenderDeviceNotReset). Reset clears the loss.
    virtual void LoseDevice(const std::vector<RenderResult>& script) = 0;
    // The Nth create (surface, texture, buffer, declaration, shader, font) or lock from now fails (1 the
    // next one); 0 cancels.
    virtual void FailNthCreate(int iN) = 0;
    virtual void FailNthLock(int iN) = 0;

    // The state as set.
    virtual uint32_t RenderStateValue(uint32_t uState) const = 0;
    virtual uint32_t SamplerStateValue(uint32_t uSampler, uint32_t uState) const = 0;
    virtual uint32_t StageStateValue(uint32_t uStage, uint32_t uState) const = 0;
    virtual RenderMatrix TransformValue(uint32_t uState) const = 0;
    virtual RenderTexture* BoundTexture(uint32_t uStage) const = 0;
    virtual const float* VertexConstant(uint32_t uRegister) const = 0; // four floats, null past the caps
    virtual const float* PixelConstant(uint32_t uRegister) const = 0;
    virtual uint32_t FvfValue() const = 0;
    virtual bool InScene() const = 0;
    virtual bool DialogBoxMode() const = 0;
    virtual bool SoftwareVertexProcessing() const = 0;
    virtual const GammaRamp& CurrentGammaRamp() const = 0;
    virtual uint32_t GammaFlags() const = 0;
    virtual const PresentParameters& CurrentPresentParameters() const = 0;
    virtual int PresentCount() const = 0;
    virtual int DrawCount() const = 0;
};
} // namespace Pf
