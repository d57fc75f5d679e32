#pragma once
// The client half of the online account's prepaid-code service: the four card-code messages (ids
// 851-900), which keep the stream's typed framing, and the system that hands the login server's answers
// on to the application's own message map.
#include "KLib/GDS/GDsApp.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtString.h"

class SendCodeMsg : public GUtMsgT<SendCodeMsg, 852, 128>
{
  public:
    const char* GetName() const override { return "<SendCodeMsg>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    GUtString m_sCode;
};

class ChargeCodeMsg : public GUtMsgT<ChargeCodeMsg, 853, 128>
{
  public:
    const char* GetName() const override { return "<ChargeCodeMsg>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iFirstValue = 0;
    int m_iSecondValue = 0; // goes on the wire first
    GUtString m_sCode;
};

class CheckCodeResultMsg : public GUtMsgT<CheckCodeResultMsg, 872, 128>
{
  public:
    const char* GetName() const override { return "<CheckCodeResultMsg>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_aiValues[3] = {0, 0, 0};
};

class ChargeCodeResultMsg : public GUtMsgT<ChargeCodeResultMsg, 873, 128>
{
  public:
    const char* GetName() const override { return "<ChargeCodeResultMsg>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iResult = 0;
};

class GSyDvCardSystem : public GDsSystem
{
  public:
    enum
    {
        kFirstMsgID = 851,
        kLastMsgID = 900,
    };

    explicit GSyDvCardSystem(GDsApp* pApp);
    ~GSyDvCardSystem() override;
};

class CSyDvCardSystem : public GSyDvCardSystem
{
    GUT_DECLARE_MSG_MAP(CSyDvCardSystem)

  public:
    explicit CSyDvCardSystem(GDsApp* pApp);
    ~CSyDvCardSystem() override;

    // The client defines no reaction: the application's own map gets the result.
    void OnCodeResult(GUtMsg* pMsg, GUtMsgSource pSource);
};
