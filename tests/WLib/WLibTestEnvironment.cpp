// Scene nodes need the dominator initialised before the first one is made; every test starts with
// empty registries.
#include "WLib/MSnDominator.h"

#include <gtest/gtest.h>

namespace
{
class SceneRegistryReset : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { MSnDominator::ResetForTests(); }
    void OnTestEnd(const ::testing::TestInfo&) override { MSnDominator::ResetForTests(); }
};

const bool s_bInstalled = [] {
    MSnDominator::Initialize();
    ::testing::UnitTest::GetInstance()->listeners().Append(new SceneRegistryReset);
    return true;
}();
} // namespace
