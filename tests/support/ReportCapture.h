#pragma once
// Everything the program log reports while it lives: the titled messages handed to the display callback
// (through LogCapture) and the lines of debug_out's main log file, which is pointed at a temporary file
// for the capture's lifetime.
#include <string>

#include "LogCapture.h"
#include "TempFolder.h"

namespace qmtest
{
class ReportCapture
{
public:
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    // Each displayed message as its title, a line feed and its text, then the main log's lines. The first
    // call ends the capture.
    const std::string& All();
    bool Contains(const std::string& sText) { return All().find(sText) != std::string::npos; }

private:
    TempFolder m_Folder;
    LogCapture m_Log;
    GUtString m_sOldLogFile;
    bool m_bCapturing;
    std::string m_sAll;
};
} // namespace qmtest
