#pragma once
// A tiny "loginfly": one room and one block room whose floor is the square 0..1000 at height 23, where the
// character-selection showcase stands and walks. Written into <folder>/data/scene.
#include <string>

namespace qmtest
{
void WriteLoginflyScene(const std::string& sFolder);
} // namespace qmtest
