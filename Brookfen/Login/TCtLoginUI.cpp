/*
 * Steps the account-point windows through a small state machine and turns billing records into
 * text lines. An operation acts only if _Acts finds the flow in the state it starts from and the
 * stage still showing its server list; _Swap then exchanges two windows and stores the new state.
 * Windows and messages are reached through the host alone. The answer to the record request
 * bypasses the flow: the stage passes the records to TCtBuildBillingRecordLines.
 */
#include "Brookfen/Login/TCtLoginUI.h"

#include "Platform/PfClock.h"

#include <ctime>

namespace
{

// Seconds since 1970 in local time, without leading zeros; "?" when the date cannot be shown.
GUtString RecordDate(int iSeconds)
{
    std::tm t{};
    if (!Pf::ToLocalTime((int64_t)iSeconds, t))
        return GUtString("?");
    GUtString s;
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2, 5 and 9:07:03 give "2024-3-5 9:7:3".
    s.Printf("%d-%d-%d %d:%d:%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return s;
}

} // namespace

TCtLoginPointFlow::TCtLoginPointFlow(TCtLoginUIHost* pHost)
    : m_pHost(pHost), m_iState(kStateOther), m_iLastPoints(0)
{
}

BOOL TCtLoginPointFlow::_Acts(int iState) const
{
    return m_iState == iState && m_pHost->IsServerListShown();
}

void TCtLoginPointFlow::_Swap(int iHide, int iShow, int iState)
{
    m_pHost->ShowWindow(iHide, FALSE);
    m_pHost->ShowWindow(iShow, TRUE);
    m_iState = iState;
}

// Hides all three windows without asking which one is open, and does not show window 3; that is
// left to the caller. The last code and points are kept.
void TCtLoginPointFlow::Reset()
{
    if (m_iState != kStateOther)
        for (int i : {kLoginWindowStorePoint, kLoginWindowInputSerial, kLoginWindowTransferPayment})
            m_pHost->ShowWindow(i, FALSE);
    m_iState = kStateOther;
}

void TCtLoginPointFlow::ShowRecords()
{
    if (!_Acts(kStateOther))
        return;
    m_pHost->RequestRecords();
    _Swap(kLoginWindowServerList, kLoginWindowStorePoint, kStateRecordsShown);
}

void TCtLoginPointFlow::OpenCodeEntry()
{
    if (_Acts(kStateRecordsShown))
        _Swap(kLoginWindowStorePoint, kLoginWindowInputSerial, kStateCodeEntry);
}

void TCtLoginPointFlow::OpenPointTransfer()
{
    if (_Acts(kStateRecordsShown))
        _Swap(kLoginWindowStorePoint, kLoginWindowTransferPayment, kStatePointTransfer);
}

void TCtLoginPointFlow::BackToServers()
{
    if (_Acts(kStateRecordsShown))
        _Swap(kLoginWindowStorePoint, kLoginWindowServerList, kStateOther);
}

// The state does not change, so window 5 stays open and a further code replaces this one.
void TCtLoginPointFlow::ChargeCode(const GUtString& code)
{
    if (_Acts(kStateCodeEntry))
        m_sLastCode = code;
}

void TCtLoginPointFlow::LeaveCodeEntry()
{
    if (_Acts(kStateCodeEntry))
        _Swap(kLoginWindowInputSerial, kLoginWindowStorePoint, kStateRecordsShown);
}

void TCtLoginPointFlow::TransferPoints(int iPoints)
{
    if (_Acts(kStatePointTransfer))
        m_iLastPoints = iPoints;
}

void TCtLoginPointFlow::LeavePointTransfer()
{
    if (_Acts(kStatePointTransfer))
        _Swap(kLoginWindowTransferPayment, kLoginWindowStorePoint, kStateRecordsShown);
}

void TCtBuildBillingRecordLines(TCtLoginUIHost* pHost, const std::vector<TCtBillingRecord>& records,
                                GUtString asLines[8])
{
    for (int i = 0; i < 8; ++i)
        asLines[i].Empty();
    for (size_t j = 0; j < records.size() && j < 8; ++j)
    {
        const TCtBillingRecord& r = records[j];
        GUtString& line = asLines[j];
        // A record that is neither monthly nor points gets no prefix, but still its two dates.
        if (r.IsMonthly())
            line += pHost->GameString(617, "[Mon] ");
        else if (r.IsPoints())
        {
            line += pHost->GameString(618, "[Pnt] ");
            line += pHost->GameString(619, "New add points: ");
            line += GUtString(r.m_iNewPoints);
            line += pHost->GameString(620, "Left points: ");
            line += GUtString(r.m_iLeftPoints);
        }
        line += pHost->GameString(621, "Store Date: ");
        line += RecordDate(r.m_iStoreDate);
        line += pHost->GameString(622, "Expire Date: ");
        line += RecordDate(r.m_iExpireDate);
    }
}

