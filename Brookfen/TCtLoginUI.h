#pragma once
// The account-point windows of the login screen (windows 4, 5 and 6): the point and monthly records, the
// prepaid-code entry and the point transfer. Until the UI toolkit is there they are kept as their
// controls' contents and visibility; every action goes to the login flow through TCtLoginPointFlow.
#include "Brookfen/TCtClientMsg.h"
#include "KLib/Utility/GUtString.h"

#include <vector>

class TCtLoginUIHost
{
  public:
    virtual ~TCtLoginUIHost() = default;
    virtual GUtString GameString(int iID, const char* pDefault) = 0;
    // The keyboard focus moves into a window's edit box.
    virtual void Focus(int iWindow) = 0;
    // A click every window passes on to its base after its own handling.
    virtual void OnBaseLClick(int iWindow, int iControl) = 0;
};

// One control of a window: where it sits, relative to the window.
struct TCtLoginControlDesc
{
    int iControl;
    int iX;
    int iY;
    int iWidth;
    int iHeight;
};

enum
{
    kLoginWindowServerList = 3,
    kLoginWindowStorePoint = 4,
    kLoginWindowInputSerial = 5,
    kLoginWindowTransferPayment = 6,
};

// Controls: 0 is the window's background.
enum
{
    kLoginControlBackground = 0,
    kLoginControlFirstButton = 1,
    kLoginControlSecondButton = 2,
    kLoginControlThirdButton = 3,
    kLoginControlConfirm = 1,
    kLoginControlCancel = 2,
    kLoginControlEdit = 10,
    kLoginControlHint = 11,
    kLoginControlRecordLine0 = 20, // 20-27
    kLoginControlStatusLine = 30,
    kLoginControlTitle = 31,
};

// The login flow's states in which these windows act, and their operations.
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

    TCtLoginPointFlow();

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

    int GetState() const { return m_iState; }
    void SetState(int iState) { m_iState = iState; }
    BOOL IsVisible(int iWindow) const;
    const GUtString& GetLastCode() const { return m_sLastCode; }
    int GetLastPoints() const { return m_iLastPoints; }

  private:
    void _Swap(int iHide, int iShow, int iState);

    int m_iState;
    BOOL m_abVisible[7];
    GUtString m_sLastCode;
    int m_iLastPoints;
};

// The eight record lines built from the records of a SendBillingRecordMsg; records past the eighth are
// not shown.
void TCtBuildBillingRecordLines(TCtLoginUIHost* pHost, const std::vector<TCtBillingRecord>& records,
                                GUtString asLines[8]);

// Edit boxes hold at most 16 bytes.
const int kLoginEditMaxBytes = 16;

class TCtUIStorePoint
{
  public:
    enum
    {
        kRecordLines = 8,
    };
    static const TCtLoginControlDesc ms_aControls[];
    static const int ms_iControlCount;

    TCtUIStorePoint(TCtLoginUIHost* pHost, TCtLoginPointFlow* pFlow);

    void OnLClick(int iControl);
    void SetRecordLines(const GUtString* pLines, int iCount);
    const GUtString& GetRecordLine(int i) const { return m_asRecordLines[i]; }
    const GUtString& GetTitle() const { return m_sTitle; }

  private:
    TCtLoginUIHost* m_pHost;
    TCtLoginPointFlow* m_pFlow;
    GUtString m_asRecordLines[kRecordLines];
    GUtString m_sStatusLine;
    GUtString m_sTitle;
};

class TCtUIInputSerial
{
  public:
    static const TCtLoginControlDesc ms_aControls[];
    static const int ms_iControlCount;

    TCtUIInputSerial(TCtLoginUIHost* pHost, TCtLoginPointFlow* pFlow);

    void OnLClick(int iControl);
    void Visible(BOOL bShow);
    // Typed text beyond 16 bytes is not taken.
    void SetEditText(const GUtString& text);
    const GUtString& GetEditText() const { return m_sEdit; }

  private:
    TCtLoginUIHost* m_pHost;
    TCtLoginPointFlow* m_pFlow;
    GUtString m_sEdit;
};

class TCtUITransferPayment
{
  public:
    static const TCtLoginControlDesc ms_aControls[];
    static const int ms_iControlCount;

    TCtUITransferPayment(TCtLoginUIHost* pHost, TCtLoginPointFlow* pFlow);

    void OnLClick(int iControl);
    void Visible(BOOL bShow);
    void SetEditText(const GUtString& text);
    const GUtString& GetEditText() const { return m_sEdit; }
    const GUtString& GetHint() const { return m_sHint; }

  private:
    TCtLoginUIHost* m_pHost;
    TCtLoginPointFlow* m_pFlow;
    GUtString m_sEdit;
    GUtString m_sHint;
};
