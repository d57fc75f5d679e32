#pragma once
// Our own reader of ".cur" cursor files: the icon directory (type 2), the first image as a bitmap of 1,
// 4, 8, 24 or 32 bits a pixel with its AND mask, the hot spot from the directory entry. Every size is
// checked against the file; anything else is refused with the reason.
#include "Platform/PfWindow.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Pf
{
bool ReadCursorFile(const uint8_t* pData, size_t uSize, CursorImage& out, std::string* pWhy = nullptr);
} // namespace Pf
