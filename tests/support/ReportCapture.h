#pragma once
// Everything the program log reports while it lives: the titled messages handed to the display callback
// (LogCapture) and the plain lines of debug_out's main log file (DebugLogFile).
#include "support/DebugLogFile.h"
#include "support/LogCapture.h"

#include <string>

namespace qmtest
{
class ReportCapture
{
public:
    // Each displayed message as its title, a line feed and its text, then the main log's lines.
    std::string All() const
    {
        std::string s;
        for (const LogCapture::Message& m : m_Log.Messages())
            s += m.sTitle + "\n" + m.sText;
        return s + m_File.Text();
    }
    bool Contains(const std::string& sText) const { return All().find(sText) != std::string::npos; }

private:
    DebugLogFile m_File;
    LogCapture m_Log;
};
} // namespace qmtest
