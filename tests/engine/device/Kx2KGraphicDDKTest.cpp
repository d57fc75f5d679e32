/*
 * Runs device creation, queries, gamma, frame saving and shader constants against a fake machine
 * instead of real hardware. A test describes the adapters, formats and caps first, because
 * creation enumerates them, and then calls CreateDevice. Results are read from the enumeration,
 * from the device's record, and from the recording device and system, whose call log shows what
 * reached the driver side and in which order. The handle table is tested last, by itself and
 * without a device.
 */
#include "engine/device/Kx2KGraphicDDK.h"

#include "engine/device/Kx2KMaterial.h"
#include "engine/device/Kx2KViewport.h"
#include "support/DeviceFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace
{
using Pf::DisplayMode;

// An adapter with 16- and 32-bit modes: two refresh rates of one size, and one size below 640 x 480.
Pf::FakeAdapter MixedAdapter(Pf::RenderFormat desktop)
{
    Pf::FakeAdapter a = Pf::DefaultFakeAdapter();
    a.desktop = DisplayMode{1024, 768, 60, desktop};
    // The entries are deliberately out of order, so a sorted result is the work of the
    // enumeration. Of these eight, 320 x 240 is dropped and the two 800 x 600 rates become one,
    // which leaves the six modes the tests expect.
    a.modes = {{640, 480, 60, Pf::kFmtX8R8G8B8}, {1024, 768, 60, Pf::kFmtX8R8G8B8},
               {800, 600, 60, Pf::kFmtX8R8G8B8}, {800, 600, 75, Pf::kFmtX8R8G8B8},
               {1024, 768, 60, Pf::kFmtR5G6B5},  {640, 480, 60, Pf::kFmtR5G6B5},
               {320, 240, 60, Pf::kFmtR5G6B5},   {1600, 1200, 60, Pf::kFmtR5G6B5}};
    return a;
}

using ModeList = std::vector<std::tuple<uint32_t, uint32_t, Pf::RenderFormat>>;

// Copies the enumerated modes in table order, so a comparison checks the sorting as well as the
// contents. Entries of width zero are unfilled places and are skipped.
ModeList DisplayModeList()
{
    ModeList out;
    for (const Kx2KDisplayModeEntry& m : Kx2KGetEnumeration().aDisplayModes)
        if (m.uWidth)
            out.emplace_back(m.uWidth, m.uHeight, m.format);
    return out;
}

class GraphicDeviceTest : public DeviceFixture
{
};

TEST_F(GraphicDeviceTest, WindowedCreationListsModesByFormatDescending)
{
    Machine().adapters = {MixedAdapter(Pf::kFmtX8R8G8B8)};
    ASSERT_EQ(0x01000000u, CreateDevice(0));
    // Format 23 is the 16-bit one here, as 1600 x 1200 is offered in no other. It comes before 22,
    // and inside a format the sizes rise.
    EXPECT_EQ((ModeList{{640, 480, 23},
                        {1024, 768, 23},
                        {1600, 1200, 23},
                        {640, 480, 22},
                        {800, 600, 22},
                        {1024, 768, 22}}),
              DisplayModeList());
    std::vector<std::pair<int, int>> sizes;
    Kx2KGetDisplayModes(sizes);
    // Sizes come out once each, in the order the mode table first shows them: 1024 x 768 is met
    // under format 23, ahead of 800 x 600 under 22. 640 x 480 and 1600 x 1200 are left out.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1024, 768}, {800, 600}}), sizes);

    const Kx2KAdapterInfo& a = Kx2KGetEnumeration().aAdapters[0];
    ASSERT_EQ(1u, a.devices.size());
    const Kx2KDeviceInfo& d = a.devices[0];
    EXPECT_EQ("HAL", d.sName);
    EXPECT_EQ(1, d.bWindowed);
    ASSERT_EQ(6u, d.modes.size());
    EXPECT_EQ(0, d.iCurrentMode); // the first 640 x 480 in a 16-bit format
    EXPECT_EQ(Pf::kCreateMixedVertexProcessing, d.modes[0].uBehaviour);
    EXPECT_EQ(Pf::kFmtD16, d.modes[0].depthFormat);
    EXPECT_EQ(0, Kx2KGetEnumeration().iSelectedAdapter);
}

TEST_F(GraphicDeviceTest, FullScreenCreationListsModesByFormatAscendingAtScreenSize)
{
    Machine().adapters = {MixedAdapter(Pf::kFmtX8R8G8B8)};
    ASSERT_NE(0u, CreateDevice(1, 800, 600));
    EXPECT_EQ((ModeList{{640, 480, 22},
                        {800, 600, 22},
                        {1024, 768, 22},
                        {640, 480, 23},
                        {1024, 768, 23},
                        {1600, 1200, 23}}),
              DisplayModeList());
    std::vector<std::pair<int, int>> sizes;
    Kx2KGetDisplayModes(sizes);
    // The same two sizes as in the windowed test, turned round because the table now begins with
    // format 22, where 800 x 600 comes before 1024 x 768.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{800, 600}, {1024, 768}}), sizes);
    // The same mode as index 0 in the windowed test: three modes of format 22 now stand before the
    // 640 x 480 one of format 23.
    EXPECT_EQ(3, Kx2KGetEnumeration().aAdapters[0].devices[0].iCurrentMode);
    // The 800 x 600 asked for gives way to the desktop's 1024 x 768. The present parameters stay
    // windowed and take the desktop format, so full screen here means a window of desktop size.
    EXPECT_EQ(1024, Record()->iWidth);
    EXPECT_EQ(768, Record()->iHeight);
    const Pf::PresentParameters& pp = Device()->CurrentPresentParameters();
    EXPECT_TRUE(pp.bWindowed);
    EXPECT_EQ(1024u, pp.uBackBufferWidth);
    EXPECT_EQ(Pf::kFmtX8R8G8B8, pp.backBufferFormat);
    EXPECT_EQ(Pf::kFmtD16, pp.autoDepthStencilFormat);
    EXPECT_EQ(Pf::kPresentFlagLockableBackBuffer, pp.uFlags);
}

// One row of the format test: the desktop and the texture formats the adapter offers, then the
// table and the opaque and alpha pair expected from them.
struct FormatCase
{
    // Also becomes the test's name suffix, so it must be unique and hold only characters
    // googletest accepts in names.
    const char* pName;
    Pf::RenderFormat desktop;
    std::vector<Pf::RenderFormat> textureFormats;
    std::vector<Kx2KTextureFormat> table;
    Pf::RenderFormat opaque; // kFmtUnknown: no pair chosen
    Pf::RenderFormat alpha;
};

// Names the case in the test list (its bytes hold addresses, which change from run to run).
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.pName; }

// DeviceFixture already brings the googletest base class, so only the parameter interface is
// added, not TestWithParam, which would bring that base in a second time.
class TextureFormatTableTest : public DeviceFixture, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P(TextureFormatTableTest, FirstDeviceFillsTheTableAndPicksThePair)
{
    const FormatCase& c = GetParam();
    Pf::FakeAdapter a = MixedAdapter(c.desktop);
    // MixedAdapter lists no mode in this format, so one is added, together with its display
    // format, to let the same adapter serve the desktop555 cases.
    a.modes.push_back(DisplayMode{640, 480, 60, Pf::kFmtX1R5G5B5});
    a.hal.displayFormats = {Pf::kFmtX8R8G8B8, Pf::kFmtR5G6B5, Pf::kFmtX1R5G5B5};
    a.hal.textureFormats = c.textureFormats;
    Machine().adapters = {a};
    ASSERT_NE(0u, CreateDevice(0));
    const std::vector<Kx2KTextureFormat>& table = Kx2KGetTextureFormats();
    // Stops the test on a size mismatch, because the loop below indexes both tables with the same
    // i.
    ASSERT_EQ(c.table.size(), table.size()) << c.pName;
    for (size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_EQ(c.table[i].iBits, table[i].iBits) << c.pName << i;
        EXPECT_EQ(c.table[i].format, table[i].format) << c.pName << i;
    }
    Kx2KGraphicDDK* p = Record();
    if (c.opaque == Pf::kFmtUnknown)
        EXPECT_EQ(nullptr, p->pOpaqueFormat) << c.pName;
    else
    {
        ASSERT_NE(nullptr, p->pOpaqueFormat);
        ASSERT_NE(nullptr, p->pAlphaFormat);
        EXPECT_EQ(c.opaque, p->pOpaqueFormat->format) << c.pName;
        EXPECT_EQ(c.alpha, p->pAlphaFormat->format) << c.pName;
    }
    EXPECT_EQ(32, Kx2KGetColorDepth(m_uDevice)); // whatever the desktop runs at
}

const std::vector<Pf::RenderFormat> kAllTextureFormats = {
    Pf::kFmtA8R8G8B8, Pf::kFmtX8R8G8B8, Pf::kFmtA4R4G4B4, Pf::kFmtA1R5G5B5, Pf::kFmtR5G6B5, Pf::kFmtX1R5G5B5};

// Each expected table has one alpha and one opaque format per depth. Where both 16-bit kinds are
// offered, A4R4G4B4 wins over A1R5G5B5 and R5G6B5 over X1R5G5B5. The opaque half of the pair
// equals the desktop format and the alpha half has the same depth. In the last case the table
// holds R5G6B5 while the desktop is X1R5G5B5, so no pair is chosen, yet the device is still
// created.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureFormatTableTest,
    ::testing::Values(
        FormatCase{
            "desktop32",
            Pf::kFmtX8R8G8B8,
            kAllTextureFormats,
            {{32, Pf::kFmtA8R8G8B8}, {32, Pf::kFmtX8R8G8B8}, {16, Pf::kFmtA4R4G4B4}, {16, Pf::kFmtR5G6B5}},
            Pf::kFmtX8R8G8B8,
            Pf::kFmtA8R8G8B8},
        FormatCase{
            "desktop565",
            Pf::kFmtR5G6B5,
            kAllTextureFormats,
            {{32, Pf::kFmtA8R8G8B8}, {32, Pf::kFmtX8R8G8B8}, {16, Pf::kFmtA4R4G4B4}, {16, Pf::kFmtR5G6B5}},
            Pf::kFmtR5G6B5,
            Pf::kFmtA4R4G4B4},
        FormatCase{
            "desktop555",
            Pf::kFmtX1R5G5B5,
            {Pf::kFmtA8R8G8B8, Pf::kFmtX8R8G8B8, Pf::kFmtA1R5G5B5, Pf::kFmtX1R5G5B5},
            {{32, Pf::kFmtA8R8G8B8}, {32, Pf::kFmtX8R8G8B8}, {16, Pf::kFmtA1R5G5B5}, {16, Pf::kFmtX1R5G5B5}},
            Pf::kFmtX1R5G5B5,
            Pf::kFmtA1R5G5B5},
        FormatCase{
            "desktop555WithoutIt",
            Pf::kFmtX1R5G5B5,
            kAllTextureFormats,
            {{32, Pf::kFmtA8R8G8B8}, {32, Pf::kFmtX8R8G8B8}, {16, Pf::kFmtA4R4G4B4}, {16, Pf::kFmtR5G6B5}},
            Pf::kFmtUnknown,
            Pf::kFmtUnknown}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.pName); });

TEST_F(GraphicDeviceTest, NoTextureFormatMeansNoDevice)
{
    Machine().adapters[0].hal.textureFormats = {Pf::kFmtX8R8G8B8, Pf::kFmtR5G6B5}; // no alpha format at all
    EXPECT_EQ(0u, CreateDevice(0));
    EXPECT_EQ(0, Kx2KDevices().UsedSlots());
    ASSERT_NE(nullptr, System());
    // One call shows that the refusal came after a device had been made, not during the
    // enumeration of adapters.
    EXPECT_EQ(1u, System()->CountCalls("CreateDevice"));
    EXPECT_EQ(nullptr, Device()); // made and released again
}

TEST_F(GraphicDeviceTest, CreationFailsWithoutAUsableAdapter)
{
    // Two separate reasons for a zero id: no adapter at all, then an adapter whose display formats
    // lack that of its desktop.
    Machine().adapters.clear();
    EXPECT_EQ(0u, CreateDevice(0));
    Machine().adapters = {Pf::DefaultFakeAdapter()};
    Machine().adapters[0].hal.displayFormats = {Pf::kFmtR5G6B5}; // cannot window on the 32-bit desktop
    EXPECT_EQ(0u, CreateDevice(0));
}

TEST_F(GraphicDeviceTest, ReferenceDeviceIsChosenButCreatedAsHal)
{
    Pf::FakeAdapter a = Pf::DefaultFakeAdapter();
    // Copied before bPresent is cleared, so the reference device stays present while the HAL one
    // disappears.
    a.ref = a.hal;
    a.hal.bPresent = false;
    Machine().adapters = {a};
    EXPECT_EQ(0u, CreateDevice(0));
    EXPECT_EQ("REF", Kx2KGetEnumeration().aAdapters[0].devices[0].sName);
    // A single attempt is logged, and its result is "not available": the enumeration settled on
    // REF, but the creation asks for the absent HAL device and does not try again with another
    // type.
    EXPECT_EQ(1u, System()->CountCalls("CreateDevice"));
    EXPECT_EQ(Pf::kRenderNotAvailable, System()->Calls()[System()->Calls().size() - 1].result);
}

TEST_F(GraphicDeviceTest, ASecondAdapterChosenOnceForcesFullScreenLater)
{
    Pf::FakeAdapter refOnly = Pf::DefaultFakeAdapter();
    refOnly.ref = refOnly.hal;
    refOnly.hal.bPresent = false;
    // Adapter 0 has only a reference device, so the selection passes over it to adapter 1, which
    // has a HAL one.
    Machine().adapters = {refOnly, Pf::DefaultFakeAdapter()};
    ASSERT_NE(0u, CreateDevice(0));
    EXPECT_EQ(1, Kx2KGetEnumeration().iSelectedAdapter);
    EXPECT_EQ(0, Record()->bFullScreen);
    // Releasing the device does not undo the choice of adapter 1, so the same CreateDevice(0) that
    // gave a window before now gives full screen.
    ReleaseDevice();
    ASSERT_NE(0u, CreateDevice(0));
    EXPECT_EQ(1, Record()->bFullScreen);
}

TEST_F(GraphicDeviceTest, InvalidIdsGiveNeutralResults)
{
    // Started at 7 so that the zeros checked below prove the query writes its outputs even for an
    // invalid id.
    int iFirst = 7, iSecond = 7;
    EXPECT_EQ(-1, Kx2KGetColorDepth(0x01000005));
    EXPECT_EQ(0u, Kx2KGetAvailableTextureMemory(0));
    Kx2KGetMaxTextureSize(0x01000003, &iFirst, &iSecond);
    EXPECT_EQ(0, iFirst);
    EXPECT_EQ(0, iSecond);
    EXPECT_EQ(nullptr, Kx2KGetGraphicDevice(0x01000001));
    // These last two calls return nothing to check; the test passes if they come back without
    // touching a device.
    Kx2KReleaseGraphicDevice(0x01000009);
    Kx2KSetVertexShaderConstant(0x01000002, 0, 1, 2, 3, 4);
}

TEST_F(GraphicDeviceTest, QueriesReadTheDevice)
{
    // Caps and memory must be set before CreateDevice, which is when the device takes them from
    // the machine.
    Machine().adapters[0].hal.caps.uMaxTextureWidth = 2048;
    Machine().adapters[0].hal.caps.uMaxTextureHeight = 1024;
    Machine().uTextureMemory = 3u << 20;
    ASSERT_NE(0u, CreateDevice(0));
    int iFirst = 0, iSecond = 0;
    Kx2KGetMaxTextureSize(m_uDevice, &iFirst, &iSecond);
    EXPECT_EQ(1024, iFirst); // the height first
    EXPECT_EQ(2048, iSecond);
    EXPECT_EQ(3u << 20, Kx2KGetAvailableTextureMemory(m_uDevice));
    EXPECT_EQ(Device(), Kx2KGetGraphicDevice(m_uDevice));
    Kx2KGetBenchMark(m_uDevice, &iFirst, &iSecond);
    // Both variables still held 1024 and 2048 from the size query, so the zeros were written by
    // this call.
    EXPECT_EQ(0, iFirst);
    EXPECT_EQ(0, iSecond);
    Kx2KUpdateWindowPosition(m_uDevice, 30, 40);
    EXPECT_EQ(30, Record()->iWindowX);
    EXPECT_EQ(40, Record()->iWindowY);
    EXPECT_FALSE(Device()->SoftwareVertexProcessing());
    EXPECT_EQ(8, Kx2KGetMaxTextureStages());
    EXPECT_EQ(1, Record()->bHasPixelShaders);
    // The default material and the window viewport.
    Kx2KMaterial* pMaterial = Kx2KMaterials().Find(Record()->uDefaultMaterial);
    ASSERT_NE(nullptr, pMaterial);
    // 0xB2 is 178, about 0.7 of 255, and 0x66 is 102, exactly 0.4 of it; the alpha byte is full in
    // both.
    EXPECT_EQ(0xFFB2B2B2u, pMaterial->uAmbient);
    EXPECT_EQ(0xFF666666u, pMaterial->uSpecular);
    EXPECT_EQ(20, pMaterial->iPower);
    EXPECT_EQ(600, Record()->pWindowViewport->iBottom);
    EXPECT_TRUE(System()->Errors().empty());
}

TEST_F(GraphicDeviceTest, EightBitGammaIsShiftedAndRampsAreSetWithTheHighByte)
{
    // A ramp that uses only the low byte, 0 to 255. Reading it back moves each value up eight
    // bits, so 1 becomes 0x0100 and 255 becomes 0xFF00.
    for (int i = 0; i < 256; ++i)
        Machine().gamma.aRed[i] = Machine().gamma.aGreen[i] = Machine().gamma.aBlue[i] =
            static_cast<uint16_t>(i);
    ASSERT_NE(0u, CreateDevice(0));
    uint16_t r[256], g[256], b[256];
    ASSERT_EQ(1, Kx2KGetGammaRamp(m_uDevice, r, g, b));
    EXPECT_EQ(0x0100, r[1]);
    EXPECT_EQ(0xFF00, b[255]);
    // A null channel makes the whole read fail with 0.
    EXPECT_EQ(0, Kx2KGetGammaRamp(m_uDevice, r, nullptr, b));
    for (int i = 0; i < 256; ++i)
        r[i] = g[i] = b[i] = static_cast<uint16_t>(0x12FF);
    ASSERT_EQ(1, Kx2KSetGammaRamp(m_uDevice, r, g, b, 1));
    // Setting keeps the high byte and repeats it in the low one: 0x12FF becomes 0x1212, and the
    // 0xFF is lost.
    EXPECT_EQ(0x1212, Device()->CurrentGammaRamp().aRed[0]);
    EXPECT_EQ(Pf::kGammaCalibrate, Device()->GammaFlags());
    // With the caps cleared, the same final argument of 1 no longer gets calibration in a window,
    // and full screen is refused altogether.
    Record()->caps.uCaps2 = 0;
    ASSERT_EQ(1, Kx2KSetGammaRamp(m_uDevice, r, g, b, 1));
    EXPECT_EQ(Pf::kGammaNoCalibration, Device()->GammaFlags());
    Record()->bFullScreen = 1;
    EXPECT_EQ(0, Kx2KSetGammaRamp(m_uDevice, r, g, b, 1)); // full screen without the gamma cap
    Record()->bFullScreen = 0;
    // The release puts back what was read at creation.
    Pf::RecordingDevice* pDevice = Device();
    // The extra reference keeps the device object alive through ReleaseDevice, so its ramp can
    // still be read; the Release at the end gives it back.
    pDevice->AddRef();
    ReleaseDevice();
    // Entry 1 was read at creation as 0x0100, and setting it repeats the high byte, which gives
    // 0x0101.
    EXPECT_EQ(0x0101, pDevice->CurrentGammaRamp().aRed[1]);
    pDevice->Release();
}

TEST_F(GraphicDeviceTest, ADriverThatOnceReportsWideValuesSwitchesTheShiftOff)
{
    ASSERT_NE(0u, CreateDevice(0)); // the default ramp holds i x 257
    uint16_t r[256], g[256], b[256];
    Kx2KGetGammaRamp(m_uDevice, r, g, b);
    // 257 does not fit in eight bits, which marks the driver as reporting full 16-bit values, so
    // nothing is shifted.
    EXPECT_EQ(257, r[1]);
    ReleaseDevice();
    for (int i = 0; i < 256; ++i)
        Machine().gamma.aRed[i] = Machine().gamma.aGreen[i] = Machine().gamma.aBlue[i] =
            static_cast<uint16_t>(i);
    // This ramp alone would be shifted to 0x0100, as in the test above. The switch outlives the
    // device, so it has to be reset between tests or that one would depend on the order they run
    // in.
    ASSERT_NE(0u, CreateDevice(0));
    Kx2KGetGammaRamp(m_uDevice, r, g, b);
    EXPECT_EQ(1, r[1]); // no shift for the rest of the run
}

TEST_F(GraphicDeviceTest, ReleaseGivesEverythingBackAndLeavesNothingAlive)
{
    ASSERT_NE(0u, CreateDevice(1));
    // The device and its record are both put in dialog mode, so that the release has something to
    // switch off; the loop at the end looks for that call.
    Device()->SetDialogBoxMode(true);
    Record()->bDialogBoxMode = 1;
    // Taken now, because after the release the serial is the only way left to recognise the device
    // in the list of final releases.
    const uint32_t uSerial = Pf::RecordingSerialOf(Device());
    ReleaseDevice();
    EXPECT_EQ(0, Kx2KDevices().UsedSlots());
    EXPECT_EQ(0, Kx2KDevices().Capacity()); // the table is given back when empty
    EXPECT_EQ(0, Kx2KMaterials().UsedSlots());
    const std::vector<uint32_t> released = System()->FinalReleases();
    EXPECT_NE(released.end(), std::find(released.begin(), released.end(), uSerial));
    // The streamed part is evaluated only when the check fails, so Errors()[0] is not read from an
    // empty list.
    EXPECT_TRUE(System()->Errors().empty()) << System()->Errors()[0];
    bool bDialogOff = false;
    // The call with true is in the log as well, so the last argument has to be '0' for the call to
    // count.
    for (const Pf::RecordedCall& c : System()->Calls())
        if (c.sName == "SetDialogBoxMode" && c.sArgs.back() == '0')
            bDialogOff = true;
    EXPECT_TRUE(bDialogOff);
}

TEST_F(GraphicDeviceTest, MessageLineIsDrawnInItsOwnScene)
{
    ASSERT_NE(0u, CreateDevice(0));
    // Drops the calls made during creation, so that the list below holds the message's own calls
    // alone.
    System()->ClearLog();
    Kx2KMessageOnScreen(m_uDevice, 10, 20, "hello", 0x10, 0x20, 0x30);
    std::vector<std::string> names;
    for (const Pf::RecordedCall& c : System()->Calls())
        names.push_back(c.sName);
    EXPECT_EQ((std::vector<std::string>{"SetViewport", "BeginScene", "DrawText", "EndScene"}), names);
    // The text's box runs from (10,20) to five further right and twelve further down. The three
    // colour arguments 0x10, 0x20 and 0x30 are packed behind a full alpha byte as 0xFF102030.
    EXPECT_NE(std::string::npos, System()->Calls()[2].sArgs.find("\"hello\" (10,20,15,32) 0x100 0xFF102030"));
}

TEST_F(GraphicDeviceTest, FrameBufferIsSavedOnlyUnderABmpName)
{
    TempFolder dir;
    ASSERT_NE(0u, CreateDevice(0, 4, 2));
    Device()->Clear(0, nullptr, Pf::kClearTarget, 0xFF0000FF, 1.0f, 0);
    EXPECT_EQ(1, Kx2KSaveFrameBufferToFile(m_uDevice, (dir / "shot.Bmp").c_str()));
    const std::string s = dir.Read("shot.Bmp");
    // The two BMP headers take 14 + 40 = 54 bytes. A row of four pixels is 12 bytes, already a
    // multiple of four, so there is no padding: 54 + 24 = 78.
    ASSERT_EQ(54u + 2u * 12u, s.size());
    EXPECT_EQ(std::string("\xFF\x00\x00", 3), s.substr(54, 3)); // blue, green, red
    // The extension decides, in any mix of case as "Bmp" shows; another one or none at all gives
    // 0, and no file is left behind.
    EXPECT_EQ(0, Kx2KSaveFrameBufferToFile(m_uDevice, (dir / "shot.png").c_str()));
    EXPECT_EQ(0, Kx2KSaveFrameBufferToFile(m_uDevice, (dir / "shot").c_str()));
    EXPECT_FALSE(dir.Exists("shot.png"));
}

TEST_F(GraphicDeviceTest, ShaderConstantRegistersFromScriptsAreChecked)
{
    ASSERT_NE(0u, CreateDevice(0));
    LogCapture log;
    Kx2KSetVertexShaderConstant(m_uDevice, 41, 1, 2, 3, 4);
    EXPECT_EQ(2.0f, Device()->VertexConstant(41)[1]);
    Kx2KSetPixelShaderConstant(m_uDevice, 3, 5, 6, 7, 8);
    EXPECT_EQ(8.0f, Device()->PixelConstant(3)[3]);
    // The count is taken after the two valid calls, so an unchanged count shows that the three
    // refused ones never reached the device.
    const size_t uCalls = System()->Calls().size();
    // 96 and 32 are the first registers past each range, and -1 is the one just below it.
    Kx2KSetVertexShaderConstant(m_uDevice, 96, 1, 2, 3, 4);
    Kx2KSetVertexShaderConstant(m_uDevice, -1, 1, 2, 3, 4);
    Kx2KSetPixelShaderConstant(m_uDevice, 32, 1, 2, 3, 4);
    EXPECT_EQ(uCalls, System()->Calls().size());
    EXPECT_TRUE(log.Saw("register 96 outside 0..95"));
    EXPECT_TRUE(log.Saw("register 32 outside 0..31"));
}

// Ids carry the type in the top byte and the position below it. The table stores plain pointers to
// records that belong to the caller, so local objects are enough here.
TEST(HandleTable, ReusesTheFirstEmptyPositionAndGrowsByItsStep)
{
    struct Rec
    {
    };
    Rec a, b, c, d;
    // Type 5, a first capacity of 2 and a growth step of 3, which is why the capacity goes from 2
    // to 5.
    Kx2KHandleTable<Rec> table(0x05, 2, 3);
    EXPECT_EQ(0x05000000u, table.Create(&a));
    EXPECT_EQ(2, table.Capacity());
    EXPECT_EQ(0x05000001u, table.Create(&b)); // count + 1 reached the capacity: grown first
    EXPECT_EQ(5, table.Capacity());
    EXPECT_EQ(0x05000002u, table.Create(&c));
    table.Delete(0x05000001u);
    // Position 1 was just freed and is taken before position 3, which has never been used, so an
    // old id can come to mean a new record.
    EXPECT_EQ(0x05000001u, table.Create(&d));
    EXPECT_EQ(&d, table.Find(0x07000001u)); // the type byte is not checked
    // Position 0 is occupied by a, so the null comes from id 0 itself being treated as no handle.
    EXPECT_EQ(nullptr, table.Find(0));
    // Position 5 equals the capacity, the first one outside the table.
    EXPECT_EQ(nullptr, table.Find(0x05000005u));
    EXPECT_EQ(nullptr, table.Find(0x05000004u)); // below the capacity, never used
    table.Delete(0x05000000u);
    table.Delete(0x05000001u);
    EXPECT_EQ(1, table.UsedSlots());
    table.Delete(0x05000002u);
    // Deleting the last record gives the storage back, and the next Create starts again at
    // position 0.
    EXPECT_EQ(0, table.Capacity());
    EXPECT_EQ(0x05000000u, table.Create(&a));
}
} // namespace
