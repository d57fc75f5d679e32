#pragma once
// Petitions: a player's written request for help, carried to the region server, and the server's answer.
// The three petition messages keep the stream's typed framing.
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtString.h"

class TGmMsgAddPetition : public GUtMsgT<TGmMsgAddPetition, 13071, 2048>
{
  public:
    const char* GetName() const override { return "<TGmMsgAddPetition>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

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
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iOID = 0; // not used by the client
    int m_iResult = 0;
    int m_iPetitionID = 0;
};

class TGmMsgCancelPetition : public GUtMsgT<TGmMsgCancelPetition, 13073, 128>
{
  public:
    const char* GetName() const override { return "<TGmMsgCancelPetition>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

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

class TGmGMToolSystem : public GUtMsgHandler
{
  public:
    enum
    {
        kFirstMsgID = 13064,
        kLastMsgID = 13192,
    };

    TGmGMToolSystem() = default;
    ~TGmGMToolSystem() override = default;
    virtual void OnInitialize() = 0;

    GUtSerializableFactory& GetMsgFactory() { return m_MsgFactory; }

  protected:
    GUtSerializableFactory m_MsgFactory;
};

class TCtGMToolSystem : public TGmGMToolSystem
{
    GUT_DECLARE_MSG_MAP(TCtGMToolSystem)

  public:
    explicit TCtGMToolSystem(TCtGMToolHost* pHost);
    ~TCtGMToolSystem() override;

    void OnInitialize() override;
    int OnParseCommand(int iOID, const GUtString& command, int iArgCount, const GUtString* pArgs,
                       GUtString& output);

    void AddPetition(const GUtString& text);
    void CancelPetition();
    void OnAddPetitionResult(GUtMsg* pMsg, GUtMsgSource pSource);

    int GetCurrentPetitionID() const { return m_iCurrentPetitionID; }

  private:
    TCtGMToolHost* m_pHost;
    int m_iCurrentPetitionID;
};
