#pragma once
// The launcher's steps: it puts a fresh copy of the patcher beside itself under a second name and starts
// that copy, so the running patcher is never the file it may replace. Everything is in the launcher's own
// folder, never the caller's current folder, so no other folder can plant a "patcher.exe".
#include <cstddef>
#include <string>

namespace Launcher
{
constexpr const char* kPatcherName = "patcher.exe";
constexpr const char* kCopyName = "_patcher.exe";
constexpr const char* kFailCaption = "Launcher fail !";
constexpr const char* kCopyFailText = "patcher copy fail !!";
// The patcher keeps the "-p" value in 256 bytes with its NUL.
constexpr size_t kMaxPassOnLength = 255;
// Tries at removing an old copy, each after a wait of kRemoveWaitMs on the installed clock.
constexpr int kRemoveTries = 21;
constexpr unsigned kRemoveWaitMs = 1000;

enum ExitCode
{
    EXIT_STARTED = 0,
    EXIT_COPY_FAILED = 1,
    EXIT_START_FAILED = 2,
    EXIT_BAD_COMMAND_LINE = 3,
};

// Removes the old copy at sPath. A missing file counts as removed at once; one that is there gets up to
// kRemoveTries tries, each a wait, the owner's write bit added and a delete (a link goes, not its
// target). False when every try failed.
bool RemoveOldCopy(const std::string& sPath);

// Scans argv[0] to argv[argc - 1]: an argument that is exactly "-p" and has another after it makes that
// one the value (and it is skipped); a later "-p" wins; all else is ignored. sValue is "" without one.
// False when a value is longer than kMaxPassOnLength; sValue is then "".
bool ScanPassOnValue(int argc, const char* const* argv, std::string& sValue);

// The 11-character first argument of the patcher, from its scrambled form.
std::string BuildPatcherArgument();

// The whole run with sFolder as the launcher's own folder; returns the exit code.
int Run(const std::string& sFolder, int argc, const char* const* argv);
} // namespace Launcher
