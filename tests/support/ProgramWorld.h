#pragma once
// The game world and universe 0 that the program makes before its first stage (on the recording
// device), for stage tests whose cameras need a viewport and whose effects need a scene.
#include "support/G3DNodeFixtures.h"

namespace qmtest
{
struct ProgramWorld : G3DSceneFixture
{
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    void TestBody() override {}
};
} // namespace qmtest
