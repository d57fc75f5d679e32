#pragma once
// The interval timer on the performance counter, and the calendar time as text and back (local time).
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <ctime>

class GUtTimer
{
public:
    // A negative interval is never up, 0 is always up.
    explicit GUtTimer(float fInterval = 0.0f);
    GUtTimer(const GUtTimer& other);
    GUtTimer& operator=(const GUtTimer& other);
    ~GUtTimer();

    // With bKeepPhase the next interval starts where the last one ended, not now.
    void Reset(BOOL bKeepPhase = FALSE);
    float GetElapsedTime() const;
    BOOL IsTimeUp() const;
    void SetInterval(float fSeconds) { m_fInterval = fSeconds; }
    float GetInterval() const { return m_fInterval; }
    void Enable(BOOL bOn) { m_bEnabled = bOn ? 1 : 0; }

private:
    int64_t m_llStart;
    float m_fInterval;
    BYTE m_bEnabled;
};

// Now as "year-month-day hour:minute:second" without zero padding ("%d-%d-%d %d:%d:%d").
void GUtGetDateTime(GUtString& sOut, BOOL bAppend = FALSE);
void GUtTimeToText(GUtString& sOut, int64_t llTime, BOOL bAppend = FALSE);
// "%04d-%02d-%02d %02d:%02d:%02d".
void GUtTimeToPaddedText(GUtString& sOut, int64_t llTime, BOOL bAppend = FALSE);
// Now from the selected parts, each at least two digits: with all of them "20240105-030405".
void GUtGetDateTimeStamp(GUtString& sOut, BOOL bAppend = FALSE, BOOL bYear = TRUE, BOOL bMonth = TRUE,
                         BOOL bDay = TRUE, BOOL bDash = TRUE, BOOL bHour = TRUE, BOOL bMinute = TRUE,
                         BOOL bSecond = TRUE);
// The broken-down local time of now, in one record shared by every caller.
std::tm* GUtGetLocalTime();
// 0 = Sunday.
int GUtGetWeekDay();
int64_t GUtGetTime();
// Month 1-12; daylight saving as the zone's rules say. -1 when the date cannot be represented.
int64_t GUtMakeTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond);
// Years since 1900 (70..138), month 0-11; out-of-range fields carry into the next larger one.
// iDaylight: 1 summer time, 0 not, -1 as the zone's rules say. -1 for a time it cannot give.
int32_t GUtLocalToTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, int iDaylight);
// "year:month:day hour:minute:second"; -1 unless all six numbers are there.
int64_t GUtParseTime(const GUtString& sText);
// Also takes the "-" between the date's numbers; numbers that are not there come out as 0.
void GUtParseDateTime(const GUtString& sText, int& iYear, int& iMonth, int& iDay, int& iHour, int& iMinute,
                      int& iSecond);
