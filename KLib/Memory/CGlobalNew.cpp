// The program's global new and delete. They live in the executable (KLib is a static library, pulled in
// for every program that links it), so they also serve libstdc++ and every shared library the process
// loads. The aligned forms stay with the runtime, which pairs them with its own release.
#include "KLib/Memory/CSystem.h"
#include "KLib/Utility/GUtTrap.h"

#include <new>

#if QM_MEMORY_MODE_ID != 2

using KLib::Memory::CSystem;

// Named by the link options of every program, so that this file is linked in even where a sanitizer's
// runtime already offers new and delete.
extern "C" const int qm_memory_global_operators = 1;

namespace
{
inline void* NewBlock(size_t size)
{
    if (CSystem::IsRecording())
    {
        GUtStackStart start;
        GUtTrap::CaptureContext(start);
        return CSystem::AllocateWithStack(size, start);
    }
    return CSystem::Allocate(size, nullptr, -1);
}

// Null for a request the memory system cannot serve, as the nothrow forms promise.
inline void* NewBlockNoThrow(size_t size)
{
    if (CSystem::IsRecording())
    {
        GUtStackStart start;
        GUtTrap::CaptureContext(start);
        return CSystem::AllocateNoThrow(size, &start);
    }
    return CSystem::AllocateNoThrow(size, nullptr);
}
} // namespace

void* operator new(size_t size)
{
    return NewBlock(size);
}

void* operator new[](size_t size)
{
    return NewBlock(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return NewBlockNoThrow(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return NewBlockNoThrow(size);
}

void operator delete(void* p) noexcept
{
    CSystem::Deallocate(p);
}

void operator delete[](void* p) noexcept
{
    CSystem::Deallocate(p);
}

void operator delete(void* p, size_t) noexcept
{
    CSystem::Deallocate(p);
}

void operator delete[](void* p, size_t) noexcept
{
    CSystem::Deallocate(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    CSystem::Deallocate(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    CSystem::Deallocate(p);
}

#endif
