#pragma once
// A game world made through KxCreateGameWorld on a recording device, with the sprite image store and the
// fixed-width font rule, for tests that reach engine objects through their handles. Worlds made here are
// ended at tear-down.
#include "Platform/PfFont.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxObjectTable.h"
#include "support/DeviceFixture.h"

#include <cstdio>
#include <string>
#include <vector>

class HandleWorldFixture : public DeviceFixture
{
  protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        Pf::SetTextFontFactory(&Pf::CreateFixedWidthFont);
        Kx2KInitImageStore();
        m_uWorld = NewWorld();
        ASSERT_NE(0u, m_uWorld);
    }
    void TearDown() override
    {
        for (uint32_t uWorld : m_Worlds)
            KxEndGameWorld(uWorld);
        Kx2KResetImageStore();
        Kx2KResetSpriteDrawState();
        Pf::SetTextFontFactory(nullptr);
        DeviceFixture::TearDown();
    }
    uint32_t NewWorld(int iGroups = 2)
    {
        uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, iGroups);
        if (uWorld)
            m_Worlds.push_back(uWorld);
        return uWorld;
    }

    // Formats for comparing results: "null" or "ptr" for pointers, numbers as printed.
    static std::string Text(const void* p) { return p ? "ptr" : "null"; }
    static std::string Text(int i) { return std::to_string(i); }
    static std::string Text(uint32_t u) { return std::to_string(u); }
    static std::string Text(float f)
    {
        char ac[32];
        std::snprintf(ac, sizeof ac, "%g", f);
        return ac;
    }

    uint32_t m_uWorld = 0;
    std::vector<uint32_t> m_Worlds;
};
