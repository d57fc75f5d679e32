#pragma once
// The tips shown to new players as they meet things for the first time.
// Enabled by its first OnInitialize.
#include "Brookfen/TNwSubSystem.h"
#include "KLib/Utility/GUtString.h"

#include <deque>

class TMegSetData;

class TCtNewPlayerTipSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 14225,
        kLastMsgID = 14353,
    };

    explicit TCtNewPlayerTipSystem(GDsApp* pApp);
    ~TCtNewPlayerTipSystem() override;

    void OnInitialize() override;

    void SetPlayerID(int iPlayerID) { m_iPlayerID = iPlayerID; }
    int GetPlayerID() const { return m_iPlayerID; }
    bool IsTipEnabled() const { return m_bEnabled; }
    bool IsActive() const { return m_bActive; }

    // The server's state: a mode other than "Past" leaves the system inactive with its lists kept;
    // "Past" reloads the waiting and seen lists from the state text.
    void ApplySetData(const TMegSetData& data);
    // The state positions joined back into one text.
    GUtString StateText() const;

    std::deque<GUtString> m_vPendingTips;
    std::deque<GUtString> m_vSeenTips;
    std::deque<GUtString> m_vTipStates;
    GUtString m_sFirstTip = "NULL";

  private:
    int m_iPlayerID = 0;
    bool m_bActive = false;
    bool m_bEnabled = false;
};
