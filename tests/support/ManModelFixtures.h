#pragma once
// The robot's "g_man" character written into a folder: the skeleton (hip, root and the two weapon dummies),
// its motion with pose 53 over frames 0..19, and a quad skin of its own size for each name given; and a
// game world told to read characters and models from that folder.
#include "engine/world/LFnGameWorld.h"
#include "support/CharacterFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qmtest
{
inline void WriteManModel(const TempFolder& folder, const std::vector<std::string>& skins)
{
    folder.Write("g_man.lsk", "Segment hip\nParent NULL\nSegment b_root\nParent hip\nSegment d_wpn_00_p\n"
                              "Parent hip\nSegment d_wpn_01_p\nParent hip\nUseMotion g_man\n");
    folder.Write("g_man.lmt", BuildLmt({"Frames 20", "DefinePose 53 0 19 0 19 0 0 1.000000 0"}));
    for (size_t i = 0; i < skins.size(); ++i)
        folder.Write(skins[i] + ".kx3", QuadModel(1.0f + static_cast<float>(i)));
}

inline void ReadModelsFrom(uint32_t uWorld, const TempFolder& folder)
{
    LFnGameWorld world;
    world.SetObjectID(uWorld);
    world.SetCharacterPath(folder.Path().c_str());
    world.SetModelPath(folder.Path().c_str());
}
} // namespace qmtest
