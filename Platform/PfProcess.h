#pragma once
// Starting other programs and facts about our own process. Programs are started without a shell: each
// argument reaches the new process exactly as given, so no text from data or the network can add a command.
#include <string>
#include <vector>

namespace Pf
{
// Starts sProgram (looked up in PATH when it has no '/') with argv[0] = sProgram followed by vArgs, in the
// caller's environment and folder (or sFolder when not empty), with no descriptors beyond 0..2 inherited.
// Returns the process id, or 0 when the program could not be started. The caller owns the id and reaps it
// with WaitProcess.
int StartProcess(const std::string& sProgram, const std::vector<std::string>& vArgs,
                 const std::string& sFolder = std::string());

// Waits for a started process to end. Returns its exit code, 128 + the signal number when a signal ended
// it, or -1 when the id is not a child of ours.
int WaitProcess(int iProcess);

// Ends a started process at once (it gets no chance to clean up, as on a crash).
bool KillProcess(int iProcess);

// Full path of the running executable; "" when the system does not tell.
std::string GetExecutablePath();

// Id of the running process.
int GetProcessId();

// An end asked for from outside (SIGUSR1), for a program that then ends as at its own end: WatchEndRequest
// starts watching for it, EndRequested says whether it came.
void WatchEndRequest();
bool EndRequested();
} // namespace Pf
