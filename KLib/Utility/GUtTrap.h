#pragma once
// Call stacks and symbols: the symbol library with its use count, capture of a thread's call stack as
// raw code addresses, and resolution of an address to function, source file and line.
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

// A point on the calling thread's stack: instruction, frame and stack address (64-bit here).
struct GUtStackStart
{
    GUtStackStart() : m_uInstruction(0), m_uFrame(0), m_uStack(0) {}
    ~GUtStackStart() {}

    uint64_t m_uInstruction;
    uint64_t m_uFrame;
    uint64_t m_uStack;
};

class GUtTrap
{
public:
    enum
    {
        SYMBOL_TEXT_SIZE = 512,
        FILE_TEXT_SIZE = 256,
        LINE_TEXT_SIZE = 256
    };

    // Symbol library.
    static bool LoadSymbolLibrary();
    static bool AcquireSymbolLibrary();
    static void ReleaseSymbolLibrary();
    static bool IsSymbolLibraryLoaded();
    static int GetSymbolLibraryUseCount();

    // Fills start with the point of the caller of this function.
    static void CaptureContext(GUtStackStart& start);

    // Symbol name, source file ("%s") and line ("%i") of a code address into the 512-, 256- and 256-byte
    // buffers; outputs that cannot be found are left as they were. Always 1.
    static int DescribeAddress(uint64_t uAddress, char* pcSymbol, char* pcFile, char* pcLine);
    // File (at most 255 characters) and line of a code address, and its symbol when pcSymbol is given
    // (at most 511 characters); "" and -1 and false when it cannot be found.
    static bool GetSourceLine(uint64_t uAddress, char* pcSrcFile, int& iLine, char* pcSymbol);

    // Capture and resolve; layer 0 is the caller of the operation (or the frame of start) after iSkip
    // frames. Each returns the number of layers filled.
    static int CaptureStackAddresses(int iSkip, int iNumLayers, uint64_t* pdwStackFrameAddrs);
    static int CaptureStackAddressesFrom(const GUtStackStart& start, int iSkip, int iNumLayers,
                                         uint64_t* pdwStackFrameAddrs);
    static int GetCallStack(int iSkip, int iNumLayers, char (*pcaFiles)[FILE_TEXT_SIZE], int* piLines,
                            char (*pcaSymbols)[SYMBOL_TEXT_SIZE]);
    static int GetCallStackFrom(const GUtStackStart& start, int iSkip, int iNumLayers,
                                char (*pcaFiles)[FILE_TEXT_SIZE], int* piLines, char (*pcaSymbols)[SYMBOL_TEXT_SIZE]);
    static int GetCallStackLines(int iSkip, int iNumLayers, char (*pcaFiles)[FILE_TEXT_SIZE], int* piLines);

private:
    static int _Resolve(const uint64_t* pAddresses, int iFound, int iNumLayers, char (*pcaFiles)[FILE_TEXT_SIZE],
                        int* piLines, char (*pcaSymbols)[SYMBOL_TEXT_SIZE]);
};
