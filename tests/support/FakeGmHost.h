#pragma once
// A stand-in for the game stage as the GM systems see it: records the chat-board lines and the instant
// messages, answers every game string with its default and names jobs "job<n>".
#include "Brookfen/Client/TCtGmCommandSystem.h"

#include <string>
#include <vector>

class FakeGmHost : public TCtGmHost
{
  public:
    struct InstantMessage
    {
        int iTarget;
        std::string sText;
        int iKind;
        int iFrom;
        std::string sFromName;
    };

    BOOL GetMe(Player& me) override
    {
        if (!m_bHasMe)
            return FALSE;
        me = m_Me;
        return TRUE;
    }
    GUtString GameString(int iID, const char* pDefault) override
    {
        for (const auto& entry : m_Strings)
            if (entry.first == iID)
                return GUtString(entry.second.c_str());
        return GUtString(pDefault);
    }
    void AddMessage(const GUtString& text, int iDisplay) override
    {
        m_Lines.push_back(text.c_str());
        m_Displays.push_back(iDisplay);
    }
    GUtString GetJobName(int iJob) override { return GUtString("job") + GUtString(iJob); }
    void SendInstantMessage(int iTargetOID, const GUtString& text, int iKind, int iFromOID,
                            const GUtString& fromName) override
    {
        m_Instant.push_back({iTargetOID, text.c_str(), iKind, iFromOID, fromName.c_str()});
    }

    BOOL m_bHasMe = TRUE;
    Player m_Me;
    std::vector<std::pair<int, std::string>> m_Strings;
    std::vector<std::string> m_Lines;
    std::vector<int> m_Displays;
    std::vector<InstantMessage> m_Instant;
};
