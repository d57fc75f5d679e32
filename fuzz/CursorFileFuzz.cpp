// Arbitrary bytes as a ".cur" file: the reader either refuses them or gives an image whose pixels and
// hot spot lie inside its size; it never reads outside the bytes.
#include "Platform/PfCursorFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    Pf::CursorImage image;
    if (!Pf::ReadCursorFile(pData, uSize, image))
        return 0;
    if (image.iWidth <= 0 || image.iHeight <= 0 ||
        image.aPixels.size() != static_cast<size_t>(image.iWidth) * static_cast<size_t>(image.iHeight) ||
        image.iHotX < 0 || image.iHotX >= image.iWidth || image.iHotY < 0 || image.iHotY >= image.iHeight)
        __builtin_trap();
    return 0;
}
