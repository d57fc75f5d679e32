#pragma once
// The tips shown to new players as they meet things for the first time: the tip table's rows become
// waiting on a level, a region message or an event, the tip button announces them and a click shows the
// next one. The server keeps the state text; every change goes back to it whole.
// Enabled by its first OnInitialize.
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtString.h"

#include <deque>

class GUtMsg;
class TCtNewPlayerTipTable;
class TCtNewPlayerTipTableEntry;
class TCtUiBase;
class TMegSetData;

class TCtNewPlayerTipSystem : public TNwSubSystem, public GUtEventHandler
{
    GUT_DECLARE_MSG_MAP(TCtNewPlayerTipSystem)

  public:
    enum
    {
        kFirstMsgID = 14225,
        kLastMsgID = 14353,
        kLevelEvent = 10028,
    };

    explicit TCtNewPlayerTipSystem(GDsApp* pApp);
    ~TCtNewPlayerTipSystem() override;

    void OnInitialize() override;
    int HandleEvent(GUtEvent* pEvent) override { return OnEvent(pEvent); }

    void SetPlayerID(int iPlayerID) { m_iPlayerID = iPlayerID; }
    int GetPlayerID() const { return m_iPlayerID; }
    bool IsTipEnabled() const { return m_bEnabled; }
    bool IsActive() const { return m_bActive; }

    // The server's state: a mode other than "Past" leaves the system inactive with its lists kept;
    // "Past" reloads the waiting and seen lists from the state text.
    void ApplySetData(const TMegSetData& data);
    // The state positions joined back into one text.
    GUtString StateText() const;

    void OnSetData(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendMessageFromRegion(GUtMsg* pMsg, GUtMsgSource pSource);
    // The level change (10028, new level in argu1) and events 3 and 4 (value -1); always 0.
    int OnEvent(GUtEvent* pEvent);

    // Whether tips are waiting after matching the rows against the value text.
    bool MatchTips(const GUtString& sValue);
    void SendPendingTips();
    void SendSeenTips();
    void ShowNextTip();
    bool ShowTip(int iTipID);
    void EnableTips();
    void DisableTips();
    void ShowButtonIfPending();
    void SetTipButton(bool bShow);

    std::deque<GUtString> m_vPendingTips;
    std::deque<GUtString> m_vSeenTips;
    std::deque<GUtString> m_vTipStates;
    GUtString m_sFirstTip = "NULL";

  protected:
    // Reaching the table, the link and the screens; tests replace these.
    virtual const TCtNewPlayerTipTable* _Table();
    virtual BOOL _Send(GUtMsg* pMsg);
    virtual GUtString _GameString(int iID);
    virtual void _SetButtonVisible(bool bShow);
    virtual bool _AddPicture(const GUtString& sName);
    virtual void _OpenPictures();
    virtual void _OpenText(const GUtString& sText);
    TCtUiBase* _GetScreen(int iID);

  private:
    const TCtNewPlayerTipTableEntry* _Row(int iTipID);
    int _TableSize();
    void _PadStates();
    void _SendStates(const std::deque<GUtString>& ids, const char* pState);
    void _ShowText(const GUtString& sText);
    static bool _Contains(const std::deque<GUtString>& ids, const GUtString& sID);

    int m_iPlayerID = 0;
    bool m_bActive = false;
    bool m_bEnabled = false;
};
