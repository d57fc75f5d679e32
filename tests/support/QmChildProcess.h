#pragma once
// Runs this test program again as a helper child ("<exe> --qm-child=<role> args..."), for tests that need
// a second real process. A test file registers its roles from a static initializer; in a child the role
// runs before main and its result is the exit code.
#include <string>
#include <vector>

typedef int (*QmChildRole)(const std::vector<std::string>& vArgs);
// In a child started for sRole: runs it and ends the process. Elsewhere returns true and does nothing.
bool QmRegisterChildRole(const char* pRole, QmChildRole pRun);
// The flag that starts a role, as first argument of the child.
std::string QmChildRoleFlag(const char* pRole);
// Path of the running test program.
std::string QmSelfPath();

// A child with its standard input and output on pipes. Reads wait at most the given time.
class QmChildProcess
{
  public:
    QmChildProcess() = default;
    ~QmChildProcess();
    QmChildProcess(const QmChildProcess&) = delete;
    QmChildProcess& operator=(const QmChildProcess&) = delete;

    bool Start(const char* pRole, const std::vector<std::string>& vArgs);
    // Another program of ours, with the same pipes.
    bool StartProgram(const std::string& sProgram, const std::vector<std::string>& vArgs);
    // For the next start: the child's working folder ("" keeps ours), and its standard error on the
    // output pipe too.
    void SetFolder(const std::string& sFolder) { m_sFolder = sFolder; }
    void SetErrorToOutput(bool bOn) { m_bErrorToOutput = bOn; }
    // One line of the child's output without its line break; false on timeout or end of output.
    bool ReadLine(std::string& sLine, int iTimeoutMs = 10000);
    // Everything up to the end of the output (every holder of the pipe has closed it) appended to sAll;
    // false when the end has not come within the time.
    bool ReadToEnd(std::string& sAll, int iTimeoutMs = 10000);
    // Closes the child's input, which a role may take as its signal to end.
    void CloseInput();
    void Kill();
    // Exit code, or 128 + signal; -1 when not started.
    int Wait();
    int GetPid() const { return m_iPid; }

  private:
    int m_iPid = -1;
    int m_iIn = -1;
    int m_iOut = -1;
    std::string m_sBuffer;
    std::string m_sFolder;
    bool m_bErrorToOutput = false;
};
