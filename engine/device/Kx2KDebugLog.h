#pragma once
// The device layer's plain-text debug log "DebugLog" in the current folder, the object counts behind
// the memory check, and the texts of the adapter in use.
#include <cstddef>

// Appends the text and a newline; the first line of a run empties the file. The file is closed after
// every line, so a crash loses nothing logged before it.
void Kx2KDebugLog(const char* pText);
// Entries holding an object in the kind's table: 0 viewports, 1 2D image textures, 2 render slot sets,
// 3 materials, 4 textures (then a separator line in the debug log), 5 sprite image slots, 6 sprites;
// 0 for any other kind.
int Kx2KCheckMemory(int iKind);
// Counters of the tables kept outside the device layer (kinds 1, 5 and 6), installed by their owners.
using Kx2KMemoryCounter = int (*)();
void Kx2KSetMemoryCounter(int iKind, Kx2KMemoryCounter counter);
// 0 the driver name, 1 the description, 2 the driver version's high half then its low half in decimal;
// anything else an empty text. At most 50 characters and never more than uOutSize - 1 are written.
void Kx2KGetAdapterDesc(char* pOut, size_t uOutSize, int iWhich);
// The next line starts a new run (the file is emptied again).
void Kx2KResetDebugLogRun();
