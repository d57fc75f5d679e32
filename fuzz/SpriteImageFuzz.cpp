// Arbitrary bytes as the 2D layer's own image files: a BMP, an LB image at offset 0 and every entry of
// an image list, each turned into a page surface on the recording device. Nothing may crash or read
// outside the input; a surface that is made has the size reported.
#include "KLib/Utility/GUtLog.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KSpriteFile.h"
#include "Platform/PfRecordingDevice.h"

#include <cstddef>
#include <cstdint>

namespace
{
void Quiet(int, const char*, const char*) {}

void Check(Pf::RenderSurface* p, int w, int h)
{
    if (!p)
        return;
    Pf::SurfaceDesc d;
    p->GetDesc(d);
    if (d.uWidth != static_cast<uint32_t>(w) || d.uHeight != static_cast<uint32_t>(h))
        __builtin_trap();
    p->Release();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const uint32_t s_uDevice = [] {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        return Kx2KCreateGraphicDevice(nullptr, 0, 0, 64, 64, 32, 0);
    }();
    if (uSize > 200000 || !s_uDevice)
        return 0;
    // The device's call log would otherwise keep every input's calls for the whole run.
    if (Pf::RecordingSystem* pSystem = Pf::GetLastRecordingSystem())
        pSystem->ClearLog();
    int w = 0, h = 0;
    Check(Kx2KBmpToSurface(s_uDevice, pData, uSize, &w, &h), w, h);
    w = h = 0;
    Check(Kx2KLbToSurface(s_uDevice, pData, uSize, 0, &w, &h), w, h);
    for (int i = 0; i < 8; ++i)
    {
        w = h = 0;
        Check(Kx2KListEntryToSurface(s_uDevice, pData, uSize, i, &w, &h), w, h);
    }
    return 0;
}
