// Arbitrary bytes as each character file kind (skeleton text and chunks, character model text and
// chunks), each built into a fresh character of a scene. Nothing may crash, hang or over-read, and every
// part slot must name a node.
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <cstddef>
#include <cstdint>

namespace
{
void Check(const iL3DCharacter* c, bool bNeedsBase)
{
    if (bNeedsBase && !c->GetBaseNode())
        __builtin_trap();
    for (int i = 0; i < c->GetPartNumber(); ++i)
        if (!c->GetPartNode(i))
            __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize > 1 << 16)
        return 0;
    iLSyGameWorld world;
    {
        iL3DScene scene(&world, 1);
        const int n = static_cast<int>(uSize);
        const char* pText = reinterpret_cast<const char*>(pData);
        iL3DCharacter* a = KxFindCharacter(scene.CreateCharacter());
        if (scene.ParseSkeletonText(a, "", pText, n) != 1)
            __builtin_trap();
        Check(a, true);
        iL3DCharacter* b = KxFindCharacter(scene.CreateCharacter());
        if (scene.ParseSkeletonBinary(b, "", pData, n) == 1)
        {
            Check(b, true);
            b->NextFrame(1.0f, 2, 1);
        }
        iL3DCharacter* c = KxFindCharacter(scene.CreateCharacter());
        if (scene.ParseCharacterModelText(c, pText, n) != 1)
            __builtin_trap();
        Check(c, false);
        c->NextFrame(1.0f, 2, 1);
        iL3DCharacter* d = KxFindCharacter(scene.CreateCharacter());
        if (scene.ParseCharacterModelBinary(d, pData, n) == 1)
        {
            Check(d, false);
            d->NextFrame(1.0f, 2, 1);
        }
    }
    return 0;
}
