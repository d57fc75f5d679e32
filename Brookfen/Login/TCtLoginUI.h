#pragma once
// The login flow behind the account-point windows (login windows 4, 5 and 6): the point and monthly
// records, the prepaid-code entry and the point transfer. The windows themselves are in TCtLoginUISystem.h.
#include "Brookfen/Client/TCtClientMsg.h"
#include "KLib/Utility/GUtString.h"

#include <vector>

// What the point flow needs of the login stage.
class TCtLoginUIHost
{
  public:
    virtual ~TCtLoginUIHost() = default;
    virtual GUtString GameString(int iID, const char* pDefault) = 0;
    virtual void ShowWindow(int iWindow, BOOL bShow) = 0;
    // The windows act only while the stage shows its server list.
    virtual BOOL IsServerListShown() = 0;
    // Asks the login server for the eight newest records.
    virtual void RequestRecords() = 0;
};

enum
{
    kLoginWindowServerList = 3,
    kLoginWindowStorePoint = 4,
    kLoginWindowInputSerial = 5,
    kLoginWindowTransferPayment = 6,
};

// The login flow's states in which the point windows act, and their operations.
class TCtLoginPointFlow
{
  public:
    enum
    {
        kStateOther = 0,
        kStateRecordsShown = 1,
        kStateCodeEntry = 2,
        kStatePointTransfer = 3,
    };

    explicit TCtLoginPointFlow(TCtLoginUIHost* pHost);

    // From the server list: the records are requested and window 4 replaces window 3.
    void ShowRecords();
    void OpenCodeEntry();
    void OpenPointTransfer();
    void BackToServers();
    // What a confirmed code or transfer does is not settled: they are kept, nothing is sent.
    void ChargeCode(const GUtString& code);
    void LeaveCodeEntry();
    void TransferPoints(int iPoints);
    void LeavePointTransfer();
    // A server list shown anew starts without a point window.
    void Reset();

    int GetState() const { return m_iState; }
    const GUtString& GetLastCode() const { return m_sLastCode; }
    int GetLastPoints() const { return m_iLastPoints; }

  private:
    BOOL _Acts(int iState) const;
    void _Swap(int iHide, int iShow, int iState);

    TCtLoginUIHost* m_pHost;
    int m_iState;
    GUtString m_sLastCode;
    int m_iLastPoints;
};

// The eight record lines built from the records of a SendBillingRecordMsg; records past the eighth are
// not shown.
void TCtBuildBillingRecordLines(TCtLoginUIHost* pHost, const std::vector<TCtBillingRecord>& records,
                                GUtString asLines[8]);
