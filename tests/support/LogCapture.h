#pragma once
// Records what reaches a log's display callback while it lives, then puts the default back. Unless asked
// to keep them, the log's "Er" and "Wr" side files are off meanwhile, so tests leave no files behind.
#include "KLib/Utility/GUtLog.h"

#include <string>
#include <vector>

class LogCapture
{
public:
    struct Message
    {
        int iType;
        std::string sTitle;
        std::string sText;
    };

    explicit LogCapture(GUtLog& log = debug_out, bool bSideFiles = false) : m_Log(log), m_bSideFiles(bSideFiles)
    {
        s_pActive = this;
        m_Log.SetDisplayCallback(&LogCapture::Record);
        if (!m_bSideFiles)
        {
            m_Log.SetErrorFileOutput(FALSE);
            m_Log.SetWarningFileOutput(FALSE);
        }
    }
    ~LogCapture()
    {
        m_Log.SetDefaultDisplayCallback();
        if (!m_bSideFiles)
        {
            m_Log.SetErrorFileOutput(TRUE);
            m_Log.SetWarningFileOutput(TRUE);
        }
        s_pActive = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Message>& Messages() const { return m_Messages; }
    // TRUE when some message's text contains the given text.
    bool Saw(const std::string& sText) const
    {
        for (const Message& m : m_Messages)
            if (m.sText.find(sText) != std::string::npos)
                return true;
        return false;
    }
    void Clear() { m_Messages.clear(); }

private:
    static void Record(int iType, const char* pTitle, const char* pText)
    {
        if (s_pActive)
            s_pActive->m_Messages.push_back(Message{iType, pTitle ? pTitle : "", pText ? pText : ""});
    }

    GUtLog& m_Log;
    bool m_bSideFiles;
    std::vector<Message> m_Messages;
    static inline LogCapture* s_pActive = nullptr;
};
