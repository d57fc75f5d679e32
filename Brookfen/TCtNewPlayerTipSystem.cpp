/*
 * Turns the server's state text into tip lists, one character per tip, and joins the kept
 * characters back into text on request.
 */
#include "Brookfen/TCtNewPlayerTipSystem.h"

#include "Brookfen/TCtNewPlayerTipMsg.h"

#include <string>

TCtNewPlayerTipSystem::TCtNewPlayerTipSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtNewPlayerTipSystem::~TCtNewPlayerTipSystem() = default;

void TCtNewPlayerTipSystem::OnInitialize()
{
    Enable();
}

void TCtNewPlayerTipSystem::ApplySetData(const TMegSetData& data)
{
    // Set before the mode test, so this flag follows the server in every mode.
    m_bEnabled = data.m_bEnabled != FALSE;
    if (data.m_sMode != "Past")
    {
        m_bActive = false;
        return;
    }
    m_bActive = true;
    m_vPendingTips.clear();
    m_vSeenTips.clear();
    m_vTipStates.clear();
    const std::string s = data.m_sState.c_str();
    // The position is the tip id: "012" makes tip 1 seen and tip 2 pending, while tip 0 appears
    // only in the states.
    for (size_t i = 0; i < s.size(); ++i)
    {
        GUtString sID;
        sID.Printf("%d", (int)i);
        if (s[i] == '1')
            m_vSeenTips.push_back(sID);
        else if (s[i] == '2')
            m_vPendingTips.push_back(sID);
        m_vTipStates.push_back(GUtString(std::string(1, s[i]).c_str()));
    }
}

GUtString TCtNewPlayerTipSystem::StateText() const
{
    std::string s;
    for (const GUtString& c : m_vTipStates)
        s += c.c_str();
    return GUtString(s.c_str());
}
