#pragma once
// The GM console commands: the client checks that a command line is well formed enough to go to the
// region server (which executes it), answers a malformed one with its usage text, runs TELLOID itself,
// and shows the server's answers (TGcGmCommandMsg.h) on the chat board.
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtString.h"

// What the GM systems need of the game stage, the own player, the game strings and the instant messages.
class TCtGmHost
{
  public:
    struct Player
    {
        int iOID = 0;
        int iGMLevel = 0;       // attribute 0
        int iInteriorSpace = 0; // 0 in the open region, 1 or more in a house or player store
        GUtString sName;
    };

    virtual ~TCtGmHost() = default;
    // FALSE when the player system has no own player.
    virtual BOOL GetMe(Player& me) = 0;
    virtual GUtString GameString(int iID, const char* pDefault) = 0;
    // A line on the chat message board with the given display value.
    virtual void AddMessage(const GUtString& text, int iDisplay) = 0;
    virtual GUtString GetJobName(int iJob) = 0;
    virtual void SendInstantMessage(int iTargetOID, const GUtString& text, int iKind, int iFromOID,
                                    const GUtString& fromName) = 0;
};

class TGcGmCommandSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 12548,
        kLastMsgID = 12676,
    };

    explicit TGcGmCommandSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
    ~TGcGmCommandSystem() override = default;
};

class TCtGmCommandSystem : public TGcGmCommandSystem
{
    GUT_DECLARE_MSG_MAP(TCtGmCommandSystem)

  public:
    TCtGmCommandSystem(GDsApp* pApp, TCtGmHost* pHost);
    ~TCtGmCommandSystem() override;

    void OnInitialize() override;
    // 1 when the line is answered here (shown, not sent); 0 when it goes on toward the server.
    int OnParseCommand(int iOID, const GUtString& command, int iArgCount, const GUtString* pArgs,
                       GUtString& output) override;

    void OnOnlinePlayerResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendWhoDataToGM(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSetConcurrentMaxResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGetConcurrentMaxResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendTextMsgToClient(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnConcurrent(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRsummonResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRegionPlayer(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendIntMsgToClient(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendWhoquanDataToGM(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendWhoTeamToGM(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendWhoTeamDToGM(GUtMsg* pMsg, GUtMsgSource pSource);

    // Blocks left by MEMORYLEAK so far.
    static int GetLeakedBlockCount();

  private:
    void _AddLine(const GUtString& text);

    TCtGmHost* m_pHost;
};
