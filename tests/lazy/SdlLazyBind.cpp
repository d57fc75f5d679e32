// The test programs' SDL calls go through the generated entry points of qm_sdl_lazy.S, which bind on first
// use: a test program then loads SDL and the forty libraries it needs only when a test calls into it,
// instead of at each of its thousands of starts.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C"
{
extern void* qm_sdl_slots[];
extern const char* const qm_sdl_names[];
extern const char qm_sdl_library[];

// Called by the entry points' common stub with the entry's number; returns SDL's function for it.
void* qm_sdl_bind(long iEntry)
{
    static void* const s_pLibrary = []
    {
        void* p = ::dlopen(qm_sdl_library, RTLD_NOW | RTLD_GLOBAL);
        if (!p)
        {
            std::fprintf(stderr, "cannot load %s: %s\n", qm_sdl_library, ::dlerror());
            std::abort();
        }
        return p;
    }();
    void* pFunction = ::dlsym(s_pLibrary, qm_sdl_names[iEntry]);
    if (!pFunction)
    {
        std::fprintf(stderr, "%s has no %s\n", qm_sdl_library, qm_sdl_names[iEntry]);
        std::abort();
    }
    __atomic_store_n(&qm_sdl_slots[iEntry], pFunction, __ATOMIC_RELEASE);
    return pFunction;
}
}
