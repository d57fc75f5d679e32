/*
 * Checks the order in which Pf::GetSetting looks for a value: a set override, the QM_-prefixed
 * environment variable, then the caller's default.
 */
#include "Platform/PfSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(PfSettingsTest, OverrideThenEnvironmentThenDefault)
{
    ::unsetenv("QM_TEST_SETTING");
    EXPECT_EQ("dflt", Pf::GetSetting("TEST_SETTING", "dflt"));
    ::setenv("QM_TEST_SETTING", "env", 1);
    EXPECT_EQ("env", Pf::GetSetting("TEST_SETTING", "dflt"));
    Pf::SetSetting("TEST_SETTING", "mine");
    EXPECT_EQ("mine", Pf::GetSetting("TEST_SETTING", "dflt"));
    // An empty text drops the override, so the environment shows through again.
    Pf::SetSetting("TEST_SETTING", "");
    EXPECT_EQ("env", Pf::GetSetting("TEST_SETTING", "dflt"));
    ::unsetenv("QM_TEST_SETTING");
}
