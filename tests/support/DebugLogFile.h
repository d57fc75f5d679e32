#pragma once
// Gives debug_out a main log file in a fresh temporary folder, so that a test can read back the plain
// lines the program writes to it. The log keeps the (deleted) file after the test.
#include "KLib/Utility/GUtLog.h"
#include "support/TempFolder.h"

#include <fstream>
#include <sstream>
#include <string>

class DebugLogFile
{
public:
    DebugLogFile() : m_sPath(m_Dir / "debug.log") { debug_out.SetLogFile(GUtString(m_sPath.c_str()), FALSE); }

    // Everything written since the start.
    std::string Text() const
    {
        std::ifstream in(m_sPath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // The main file and the files it was rotated to once it grew past the log's size limit.
    std::string AllText() const
    {
        std::stringstream ss;
        for (int i = -1; i < 100; ++i)
        {
            std::ifstream in(i < 0 ? m_sPath : m_sPath + std::to_string(i), std::ios::binary);
            if (in)
                ss << in.rdbuf();
        }
        return ss.str();
    }

private:
    TempFolder m_Dir;
    std::string m_sPath;
};
