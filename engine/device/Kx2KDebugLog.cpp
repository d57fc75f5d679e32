/*
 * Appends lines to a debug log, reports how many objects the engine's tables hold, and copies out
 * texts about the adapter in use. Two statics carry the state: a flag telling whether this run has
 * written to the log yet, and an array of counter callbacks indexed by kind. Counts come straight
 * from the device layer's handle tables or, for tables outside it, from those callbacks; adapter
 * texts come from the shared enumeration, so it has to be filled first.
 */
#include "engine/device/Kx2KDebugLog.h"

#include "Platform/PfFile.h"
#include "engine/device/Kx2KGraphicDDK.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
bool s_bWritten = false;
Kx2KMemoryCounter s_aCounters[7] = {};
} // namespace

void Kx2KDebugLog(const char* pText)
{
    // "w+" empties the file and "a+" adds to its end, so just the first call of a run clears old
    // text.
    FILE* pFile = Pf::OpenStream("DebugLog", s_bWritten ? "a+" : "w+");
    s_bWritten = true;
    // A log that cannot be opened loses the line; the device layer goes on.
    if (!pFile)
        return;
    std::fputs(pText ? pText : "", pFile);
    std::fputc('\n', pFile);
    std::fclose(pFile);
}

void Kx2KResetDebugLogRun()
{
    s_bWritten = false;
}

// Kinds outside 0 to 6 are ignored, which keeps the array index in range. Passing null removes a
// counter, and its kind then counts as 0.
void Kx2KSetMemoryCounter(int iKind, Kx2KMemoryCounter counter)
{
    if (iKind >= 0 && iKind <= 6)
        s_aCounters[iKind] = counter;
}

int Kx2KCheckMemory(int iKind)
{
    int n = 0;
    switch (iKind)
    {
    case 0:
        n = Kx2KViewports().UsedSlots();
        break;
    case 2:
        n = Kx2KRenderSlotSets().UsedSlots();
        break;
    case 3:
        n = Kx2KMaterials().UsedSlots();
        break;
    case 4:
        n = Kx2KTextures().UsedSlots();
        Kx2KDebugLog("--------------------------");
        break;
    case 1:
    case 5:
    case 6:
        n = s_aCounters[iKind] ? s_aCounters[iKind]() : 0;
        break;
    default:
        return 0;
    }
    return n;
}

void Kx2KGetAdapterDesc(char* pOut, size_t uOutSize, int iWhich)
{
    if (!pOut || uOutSize == 0)
        return;
    std::string s;
    const Kx2KEnumeration& e = Kx2KGetEnumeration();
    if (e.iSelectedAdapter >= 0 && e.iSelectedAdapter < Kx2KEnumeration::kMaxAdapters)
    {
        const Kx2KAdapterInfo& a = e.aAdapters[e.iSelectedAdapter];
        if (iWhich == 0)
            s = a.sDriver;
        else if (iWhich == 1)
            s = a.sDescription;
        else if (iWhich == 2)
            s = std::to_string(a.uDriverVersionHigh) + std::to_string(a.uDriverVersionLow);
    }
    // Assembled in 51 characters; longer texts are cut, and so is anything past the caller's buffer.
    const size_t uLength = std::min({s.size(), static_cast<size_t>(50), uOutSize - 1});
    // uOutSize is at least 1 here, so uOutSize - 1 cannot wrap and the terminator fits: a
    // 60-character text into 20 bytes leaves 19 characters and the zero.
    std::memcpy(pOut, s.data(), uLength);
    pOut[uLength] = '\0';
}
