#pragma once
// Call stacks of the calling thread as raw code addresses, and their later resolution to function,
// source file and line from the executable's debug information. Capturing never allocates and never
// resolves; resolving is for reports.
#include <cstdint>
#include <string>

namespace Pf
{
// A point on the calling thread's stack: a code address and the frame's canonical stack address.
struct StackPoint
{
    uint64_t uInstruction = 0;
    uint64_t uFrame = 0;
    uint64_t uStack = 0;
};

// The point of the function iUp frames above the caller of this function (0: the caller itself).
void CaptureStackPoint(StackPoint& point, int iUp);

// Code addresses of the calling thread's frames, the caller of this function first, after dropping
// iSkip frames. With pFrom, the walk starts at the frame of that point (which must be on the current
// stack, above this call): its own address first. Each address of a caller points into its call
// instruction. Returns the number filled, 0 when pFrom is not on the stack.
int CaptureStack(uint64_t* pAddresses, int iMaxAddresses, int iSkip, const StackPoint* pFrom = nullptr);

// Reads the executable's symbols once; false when they cannot be read. Safe to call again.
bool LoadSymbols();
bool HasSymbols();

// Function name (demangled), source file and line of a code address. Outputs that cannot be found are
// left as they are; false when neither a function nor a file was found.
bool DescribeCodeAddress(uint64_t uAddress, char* pFunction, int iFunctionSize, char* pFile, int iFileSize,
                         int* pLine);

// A mangled C++ name (a symbol, or a type's typeid name) as the source writes it; the name itself when it
// is not one.
std::string DemangledName(const char* pName);
} // namespace Pf
