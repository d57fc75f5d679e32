/*
 * Points debug_out's log at capture.log in m_Folder while capturing; the first All() restores the
 * old log file, then gathers messages and file text once, and the destructor calls it too.
 */
#include "ReportCapture.h"

namespace qmtest
{
ReportCapture::ReportCapture() : m_sOldLogFile(debug_out.GetLogFileName()), m_bCapturing(true)
{
    debug_out.SetLogFile(GUtString((m_Folder / "capture.log").c_str()), FALSE);
}

ReportCapture::~ReportCapture()
{
    All();
}

const std::string& ReportCapture::All()
{
    if (m_bCapturing)
    {
        m_bCapturing = false;
        debug_out.SetLogFile(m_sOldLogFile, FALSE);
        for (const LogCapture::Message& m : m_Log.Messages())
            m_sAll += m.sTitle + "\n" + m.sText;
        m_sAll += m_Folder.Read("capture.log");
    }
    return m_sAll;
}
} // namespace qmtest
