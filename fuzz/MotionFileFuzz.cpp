// Arbitrary bytes as a text motion file and as a binary one, read into a character in replace and in
// append mode. Nothing may crash, hang or over-read, and the frame count must stay within what a file
// may ask for.
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize > 1 << 16)
        return 0;
    iLSyGameWorld world;
    {
        iL3DScene scene(&world, 1);
        iL3DCharacter* c = KxFindCharacter(scene.CreateCharacter());
        const uint32_t uBase = scene.CreateNode(0);
        c->SetBase(uBase);
        c->SetPartTranslation(c->AddPart(scene.CreateNode(uBase)), 1);
        c->AddPart(scene.CreateNode(uBase));
        const char* p = reinterpret_cast<const char*>(pData);
        const int n = static_cast<int>(uSize);
        for (int bAppend = 0; bAppend < 2; ++bAppend)
        {
            c->ReadMotionText(p, n, bAppend);
            c->ReadMotionBinary(p, n, bAppend);
            if (c->GetTotalFrames() < 0 || c->GetTotalFrames() > 2000000)
                __builtin_trap();
            c->NextFrame(1.0f, 2, 1);
        }
    }
    return 0;
}
