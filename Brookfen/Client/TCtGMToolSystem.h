#pragma once
// Petitions: a player's written request for help, carried to the region server, and the server's answer.
// The three petition messages keep the stream's typed framing.
#include "Brookfen/Client/TCtMsgFields.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtString.h"

class TGmMsgAddPetition : public GUtMsgT<TGmMsgAddPetition, 13071, 2048>
{
  public:
    const char* GetName() const override { return "<TGmMsgAddPetition>"; }
    TCT_MSG_FIELDS(FALSE)
    {
        a.Int(m_iOID, 32);
        a.Str(m_sText);
    }

    int m_iOID = 0;
    GUtString m_sText;
};

class TGmMsgAddPetitionResult : public GUtMsgT<TGmMsgAddPetitionResult, 13072, 128>
{
  public:
    enum
    {
        kAccepted = 6,
        kAlreadyInProcess = 7,
    };

    const char* GetName() const override { return "<TGmMsgAddPetitionResult>"; }
    TCT_MSG_FIELDS(FALSE)
    {
        a.Int(m_iOID, 32);
        a.Int(m_iResult, 32);
        a.Int(m_iPetitionID, 32);
    }

    int m_iOID = 0; // not used by the client
    int m_iResult = 0;
    int m_iPetitionID = 0;
};

class TGmMsgCancelPetition : public GUtMsgT<TGmMsgCancelPetition, 13073, 128>
{
  public:
    const char* GetName() const override { return "<TGmMsgCancelPetition>"; }
    TCT_MSG_FIELDS(FALSE)
    {
        a.Int(m_iOID, 32);
        a.Int(m_iPetitionID, 32);
    }

    int m_iOID = 0;
    int m_iPetitionID = 0;
};

// What the GM tool system needs of the client and the game stage.
class TCtGMToolHost
{
  public:
    virtual ~TCtGMToolHost() = default;
    virtual int GetOwnOID() = 0;
    // Through the current stub (flag 1: guaranteed and ordered); FALSE when there is none.
    virtual BOOL SendToServer(GUtMsg* pMsg, int iFlag) = 0;
    // The help-request screen (screen 28): FALSE when it does not exist; else it is told the outcome.
    virtual BOOL TellHelpScreen(int iAccepted) = 0;
    virtual GUtString GameString(int iID, const char* pDefault) = 0;
    virtual void AddMessage(const GUtString& text, int iDisplay) = 0;
};

// The client's side of the host: the own object id from the common data and the current stub of the
// client application's multi-connector; the screen and the board stay the game stage's.
class TCtGMToolClientHost : public TCtGMToolHost
{
  public:
    int GetOwnOID() override;
    BOOL SendToServer(GUtMsg* pMsg, int iFlag) override;
};

class TGmGMToolSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 13064,
        kLastMsgID = 13192,
    };

    explicit TGmGMToolSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
    ~TGmGMToolSystem() override = default;
};

class TCtGMToolSystem : public TGmGMToolSystem
{
    GUT_DECLARE_MSG_MAP(TCtGMToolSystem)

  public:
    TCtGMToolSystem(GDsApp* pApp, TCtGMToolHost* pHost);
    ~TCtGMToolSystem() override;

    void OnInitialize() override;
    int OnParseCommand(int iOID, const GUtString& command, int iArgCount, const GUtString* pArgs,
                       GUtString& output) override;

    void AddPetition(const GUtString& text);
    void CancelPetition();
    void OnAddPetitionResult(GUtMsg* pMsg, GUtMsgSource pSource);

    int GetCurrentPetitionID() const { return m_iCurrentPetitionID; }

  private:
    TCtGMToolHost* m_pHost;
    int m_iCurrentPetitionID;
};
