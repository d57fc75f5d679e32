/*
 * Keeps the account-point windows of the login screen as plain contents and routes their clicks
 * into one shared flow object. The flow holds the state and the visibility flags; a window
 * forwards a button press to it, and the flow acts only when its state fits. ShowRecords opens the
 * record window, from which code entry, point transfer or the server list can be reached, and both
 * entry windows lead back to the records. Record text is built by a separate function, as the
 * record window only stores finished lines.
 */
#include "Brookfen/TCtLoginUI.h"

#include "Platform/PfClock.h"

#include <ctime>

namespace
{

GUtString CutToEditLimit(const GUtString& text)
{
    if (text.Length() <= kLoginEditMaxBytes)
        return text;
    // One byte more than the limit leaves room for the terminating zero, so a 20-byte text is cut
    // to its first 16 bytes.
    char acBuf[kLoginEditMaxBytes + 1];
    text.Dump(acBuf, (int)sizeof(acBuf));
    return GUtString(acBuf);
}

// Seconds since 1970 in local time, without leading zeros; "?" when the date cannot be shown.
GUtString RecordDate(int iSeconds)
{
    std::tm t{};
    if (!Pf::ToLocalTime((int64_t)iSeconds, t))
        return GUtString("?");
    GUtString s;
    // tm_year counts from 1900 and tm_mon from 0, so the values 100 and 0 print as 2000-1.
    s.Printf("%d-%d-%d %d:%d:%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return s;
}

} // namespace

// No window is marked visible at first, not even the server list; flags change only through _Swap.
TCtLoginPointFlow::TCtLoginPointFlow() : m_iState(kStateOther), m_iLastPoints(0)
{
    for (BOOL& b : m_abVisible)
        b = FALSE;
}

BOOL TCtLoginPointFlow::IsVisible(int iWindow) const
{
    // Window numbers index the array directly, so its seven entries cover 0 to 6; any other number
    // counts as hidden.
    return iWindow >= 0 && iWindow < 7 ? m_abVisible[iWindow] : FALSE;
}

// Changes both flags and the state together so they stay in step. The indexes are not checked:
// callers must pass window numbers from 0 to 6.
void TCtLoginPointFlow::_Swap(int iHide, int iShow, int iState)
{
    m_abVisible[iHide] = FALSE;
    m_abVisible[iShow] = TRUE;
    m_iState = iState;
}

// The way into the flow: unlike the other steps it does not test the current state.
void TCtLoginPointFlow::ShowRecords()
{
    _Swap(kLoginWindowServerList, kLoginWindowStorePoint, kStateRecordsShown);
}

void TCtLoginPointFlow::OpenCodeEntry()
{
    if (m_iState == kStateRecordsShown)
        _Swap(kLoginWindowStorePoint, kLoginWindowInputSerial, kStateCodeEntry);
}

void TCtLoginPointFlow::OpenPointTransfer()
{
    if (m_iState == kStateRecordsShown)
        _Swap(kLoginWindowStorePoint, kLoginWindowTransferPayment, kStatePointTransfer);
}

void TCtLoginPointFlow::BackToServers()
{
    if (m_iState == kStateRecordsShown)
        _Swap(kLoginWindowStorePoint, kLoginWindowServerList, kStateOther);
}

void TCtLoginPointFlow::ChargeCode(const GUtString& code)
{
    // The state stays at code entry, so the window remains open until LeaveCodeEntry, and a second
    // confirmation replaces the kept code.
    if (m_iState == kStateCodeEntry)
        m_sLastCode = code;
}

void TCtLoginPointFlow::LeaveCodeEntry()
{
    if (m_iState == kStateCodeEntry)
        _Swap(kLoginWindowInputSerial, kLoginWindowStorePoint, kStateRecordsShown);
}

void TCtLoginPointFlow::TransferPoints(int iPoints)
{
    if (m_iState == kStatePointTransfer)
        m_iLastPoints = iPoints;
}

void TCtLoginPointFlow::LeavePointTransfer()
{
    if (m_iState == kStatePointTransfer)
        _Swap(kLoginWindowTransferPayment, kLoginWindowStorePoint, kStateRecordsShown);
}

void TCtBuildBillingRecordLines(TCtLoginUIHost* pHost, const std::vector<TCtBillingRecord>& records,
                                GUtString asLines[8])
{
    // The text below is appended, so old contents must go first; this also blanks the lines that
    // get no record. The caller's array must have eight entries.
    for (int i = 0; i < 8; ++i)
        asLines[i].Empty();
    for (size_t j = 0; j < records.size() && j < 8; ++j)
    {
        const TCtBillingRecord& r = records[j];
        GUtString& line = asLines[j];
        // A record that is neither monthly nor points gets no prefix, just its two dates.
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

// ---------------------------------------------------------------------------------------------------------

const TCtLoginControlDesc TCtUIStorePoint::ms_aControls[] = {
    {kLoginControlFirstButton, 60, 300, 100, 30},
    {kLoginControlSecondButton, 200, 300, 100, 30},
    {kLoginControlThirdButton, 320, 300, 100, 30},
    {kLoginControlRecordLine0 + 0, 5, 35, 360, 20},
    {kLoginControlRecordLine0 + 1, 5, 57, 360, 20},
    {kLoginControlRecordLine0 + 2, 5, 79, 360, 20},
    {kLoginControlRecordLine0 + 3, 5, 101, 360, 20},
    {kLoginControlRecordLine0 + 4, 5, 123, 360, 20},
    {kLoginControlRecordLine0 + 5, 5, 145, 360, 20},
    {kLoginControlRecordLine0 + 6, 5, 167, 360, 20},
    {kLoginControlRecordLine0 + 7, 5, 189, 360, 20},
    {kLoginControlStatusLine, 5, 275, 360, 20},
    {kLoginControlTitle, 5, 5, 360, 20},
};
// The header declares the table without a size, so the count has to be taken here, where the rows
// are known: 13 for this window.
const int TCtUIStorePoint::ms_iControlCount = sizeof(ms_aControls) / sizeof(ms_aControls[0]);

// Host and flow are kept as plain pointers and must outlive the window. The host must already be
// able to supply strings, as the title is fetched once, here.
TCtUIStorePoint::TCtUIStorePoint(TCtLoginUIHost* pHost, TCtLoginPointFlow* pFlow)
    : m_pHost(pHost), m_pFlow(pFlow), m_sTitle(pHost->GameString(911, ""))
{
}

void TCtUIStorePoint::OnLClick(int iControl)
{
    if (iControl == kLoginControlFirstButton)
        m_pFlow->OpenCodeEntry();
    else if (iControl == kLoginControlSecondButton)
        m_pFlow->OpenPointTransfer();
    else if (iControl == kLoginControlThirdButton)
        m_pFlow->BackToServers();
    // Runs for every control, including those without an action here, and after the flow has
    // already changed state.
    m_pHost->OnBaseLClick(kLoginWindowStorePoint, iControl);
}

void TCtUIStorePoint::SetRecordLines(const GUtString* pLines, int iCount)
{
    for (int i = 0; i < kRecordLines && i < iCount; ++i)
        m_asRecordLines[i] = pLines[i];
}

const TCtLoginControlDesc TCtUIInputSerial::ms_aControls[] = {
    {kLoginControlEdit, 10, 30, 230, 20},
    {kLoginControlConfirm, 10, 60, 100, 30},
    {kLoginControlCancel, 140, 60, 100, 30},
};
const int TCtUIInputSerial::ms_iControlCount = sizeof(ms_aControls) / sizeof(ms_aControls[0]);

TCtUIInputSerial::TCtUIInputSerial(TCtLoginUIHost* pHost, TCtLoginPointFlow* pFlow)
    : m_pHost(pHost), m_pFlow(pFlow)
{
}

// Control numbers repeat between windows: 1 is confirm here but the first button in the record
// window, so the base call names the window too.
void TCtUIInputSerial::OnLClick(int iControl)
{
    if (iControl == kLoginControlConfirm)
        m_pFlow->ChargeCode(m_sEdit);
    else if (iControl == kLoginControlCancel)
        m_pFlow->LeaveCodeEntry();
    m_pHost->OnBaseLClick(kLoginWindowInputSerial, iControl);
}

void TCtUIInputSerial::Visible(BOOL bShow)
{
    // Showing only asks for the focus; the visibility flag itself lives in the flow, and hiding
    // needs nothing here.
    if (bShow)
        m_pHost->Focus(kLoginWindowInputSerial);
}

void TCtUIInputSerial::SetEditText(const GUtString& text)
{
    // Cutting before storing means a confirmed code is never longer than the edit limit.
    m_sEdit = CutToEditLimit(text);
}

const TCtLoginControlDesc TCtUITransferPayment::ms_aControls[] = {
    {kLoginControlEdit, 10, 30, 230, 20},
    {kLoginControlHint, 10, 60, 230, 20},
    {kLoginControlConfirm, 10, 90, 100, 30},
    {kLoginControlCancel, 140, 90, 100, 30},
};
const int TCtUITransferPayment::ms_iControlCount = sizeof(ms_aControls) / sizeof(ms_aControls[0]);

TCtUITransferPayment::TCtUITransferPayment(TCtLoginUIHost* pHost, TCtLoginPointFlow* pFlow)
    : m_pHost(pHost), m_pFlow(pFlow), m_sHint(pHost->GameString(912, "Need point "))
{
}

void TCtUITransferPayment::OnLClick(int iControl)
{
    // The typed text becomes a number only on confirmation; the flow keeps it and the window stays
    // open.
    if (iControl == kLoginControlConfirm)
        m_pFlow->TransferPoints(m_sEdit.ToInteger());
    else if (iControl == kLoginControlCancel)
        m_pFlow->LeavePointTransfer();
    m_pHost->OnBaseLClick(kLoginWindowTransferPayment, iControl);
}

void TCtUITransferPayment::Visible(BOOL bShow)
{
    if (bShow)
        m_pHost->Focus(kLoginWindowTransferPayment);
}

void TCtUITransferPayment::SetEditText(const GUtString& text)
{
    m_sEdit = CutToEditLimit(text);
}
