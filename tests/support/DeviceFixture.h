#pragma once
// A graphics device over the recording render device on a fake machine the test describes. Every
// test starts from a fresh process state; the system stays reachable after the device is released,
// so its log can be read to the end. Textures and images left over are deleted at the end.
#include "Platform/PfRecordingDevice.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KTexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DeviceFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Kx2KResetDeviceProcessState();
        Machine() = Pf::DefaultRecordingMachine();
        Pf::SetRenderSystemFactory(&Factory);
    }
    void TearDown() override
    {
        DeleteLeftovers();
        ReleaseDevice();
        for (Pf::RecordingSystem* p : Made())
            p->Release();
        Made().clear();
        Pf::SetRenderSystemFactory(nullptr);
        Kx2KResetDeviceProcessState();
    }

    static Pf::RecordingMachine& Machine()
    {
        static Pf::RecordingMachine s_Machine;
        return s_Machine;
    }

    uint32_t CreateDevice(int bFullScreen = 0, int iWidth = 800, int iHeight = 600)
    {
        m_uDevice = Kx2KCreateGraphicDevice(nullptr, 0, 0, iWidth, iHeight, 16, bFullScreen);
        return m_uDevice;
    }
    void ReleaseDevice()
    {
        if (m_uDevice)
            Kx2KReleaseGraphicDevice(m_uDevice);
        m_uDevice = 0;
    }
    void DeleteLeftovers()
    {
        for (int i = Kx2KTextures().Count() - 1; i >= 0; --i)
            if (Kx2KTextures().At(i))
                Kx2KDeleteTexture(m_uDevice, static_cast<uint32_t>(i) | 0x06000000u);
        for (int i = Kx2KImageSurfaces().Count() - 1; i >= 0; --i)
            if (Kx2KImageSurfaces().At(i))
                Kx2KDeleteImageSurface(static_cast<uint32_t>(i) | 0x03000000u);
    }

    Kx2KGraphicDDK* Record() const { return Kx2KFindGraphicDevice(m_uDevice); }
    // The system made last; each one the factory made stays alive until the end of the test.
    Pf::RecordingSystem* System() const { return Made().empty() ? nullptr : Made().back(); }
    Pf::RecordingDevice* Device() const { return System() ? System()->LastDevice() : nullptr; }
    bool SawError(const std::string& s) const
    {
        for (const std::string& e : System()->Errors())
            if (e.find(s) != std::string::npos)
                return true;
        return false;
    }

    uint32_t m_uDevice = 0;

  private:
    static std::vector<Pf::RecordingSystem*>& Made()
    {
        static std::vector<Pf::RecordingSystem*> s_Made;
        return s_Made;
    }
    static Pf::RenderSystem* Factory(uint32_t uVersion)
    {
        if (uVersion != 32)
            return nullptr;
        Pf::RecordingSystem* p = Pf::CreateRecordingSystem(Machine());
        p->AddRef();
        Made().push_back(p);
        return p;
    }
};
