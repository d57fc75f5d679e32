#include "launcher/Launcher.h"

#include "support/FakeClock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::string FromHex(const std::string& sHex)
{
    std::string s;
    for (size_t i = 0; i + 1 < sHex.size(); i += 2)
        s += static_cast<char>(std::stoi(sHex.substr(i, 2), nullptr, 16));
    return s;
}

struct RemoveCase
{
    const char* pName;
    std::function<void(const TempFolder&)> prepare;
    bool bRemoved;
    uint32_t uSleptMs;
};

const fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
} // namespace

TEST(LauncherTest, RemoveOldCopyWaitsOnlyForAFileThatIsThere)
{
    const RemoveCase cases[] = {
        {"missing", [](const TempFolder&) {}, true, 0},
        {"plain", [](const TempFolder& d) { d.Write("_patcher.exe", "old"); }, true, 1000},
        {"read-only", [](const TempFolder& d) { fs::permissions(d.Write("_patcher.exe", "old"), kReadOnly); },
         true, 1000},
        {"dangling link", [](const TempFolder& d) { fs::create_symlink(d / "nowhere", d / "_patcher.exe"); },
         true, 1000},
        // A folder in its place cannot be deleted: every try fails, one wait each.
        {"folder", [](const TempFolder& d) { fs::create_directory(d / "_patcher.exe"); }, false,
         Launcher::kRemoveTries * Launcher::kRemoveWaitMs},
    };
    for (const RemoveCase& c : cases)
    {
        SCOPED_TRACE(c.pName);
        TempFolder dir;
        c.prepare(dir);
        FakeClock clock;
        EXPECT_EQ(c.bRemoved, Launcher::RemoveOldCopy(dir / "_patcher.exe"));
        EXPECT_EQ(c.uSleptMs, clock.GetSleptMilliseconds());
        EXPECT_EQ(!c.bRemoved, fs::exists(fs::symlink_status(dir / "_patcher.exe")));
    }
}

TEST(LauncherTest, RemoveOldCopyTakesALinkAndLeavesItsTarget)
{
    TempFolder dir;
    std::string sOutside = dir.Write("outside", "outside content");
    fs::permissions(sOutside, kReadOnly);
    fs::create_symlink(sOutside, dir / "_patcher.exe");
    FakeClock clock;
    EXPECT_TRUE(Launcher::RemoveOldCopy(dir / "_patcher.exe"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "_patcher.exe")));
    EXPECT_EQ("outside content", dir.Read("outside"));
    EXPECT_EQ(kReadOnly, fs::status(sOutside).permissions());
}

TEST(LauncherTest, ScanTakesTheValueAfterTheLastDashP)
{
    struct Case
    {
        std::vector<const char*> vArgs;
        const char* pValue;
    };
    const Case cases[] = {
        {{"launcher", "-p", "abc"}, "abc"},
        {{"launcher", "-p", "a", "-p", "b"}, "b"},
        {{"launcher", "-p", "-p", "x"}, "-p"},
        {{"launcher", "x", "-p"}, ""},
        {{"launcher", "-p", "a", "-p"}, "a"},
        {{"launcher"}, ""},
        {{"launcher", "-p", "a b"}, "a b"},
        {{"launcher", "-p", ""}, ""},
        {{"launcher", "-P", "x", "-pp", "y", "p", "z"}, ""},
        {{"-p", "first"}, "first"},
    };
    for (const Case& c : cases)
    {
        std::string sValue = "stale";
        EXPECT_TRUE(Launcher::ScanPassOnValue(static_cast<int>(c.vArgs.size()), c.vArgs.data(), sValue));
        EXPECT_EQ(c.pValue, sValue) << c.vArgs.size() << " arguments, last " << c.vArgs.back();
    }
}

TEST(LauncherTest, ScanRefusesAValueThePatcherCannotHold)
{
    std::string s255(255, 'v'), s256(256, 'v'), s300(300, 'v');
    struct Case
    {
        std::vector<const char*> vArgs;
        bool bAccepted;
    };
    const Case cases[] = {
        {{"launcher", "-p", s255.c_str()}, true},
        {{"launcher", "-p", s256.c_str()}, false},
        {{"launcher", "-p", s300.c_str()}, false},
        {{"launcher", "-p", s300.c_str(), "-p", "short"}, false},
        // Not a value: it follows no "-p".
        {{"launcher", s300.c_str()}, true},
    };
    for (const Case& c : cases)
    {
        std::string sValue = "stale";
        EXPECT_EQ(c.bAccepted,
                  Launcher::ScanPassOnValue(static_cast<int>(c.vArgs.size()), c.vArgs.data(), sValue));
        if (!c.bAccepted)
        {
            EXPECT_EQ("", sValue);
        }
    }
}

TEST(LauncherTest, PatcherArgumentIsTheBuildSetting)
{
    std::string sExpected = FromHex(QM_PATCHER_ARGUMENT_HEX);
    ASSERT_EQ(11u, sExpected.size());
    EXPECT_EQ(sExpected, Launcher::BuildPatcherArgument());
}
