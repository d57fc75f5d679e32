#include "KLib/Utility/GUtTimer.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfClock.h"

#include <cstdio>
#include <limits>

namespace
{
int64_t s_llFrequency = 0;
bool s_bFrequencyRead = false;
// The frequency is read again whenever another clock is installed (tests install their own).
uint32_t s_uFrequencyGeneration = 0;

void ReadFrequency()
{
    uint32_t uGeneration = Pf::GetClockGeneration();
    if (s_bFrequencyRead && s_uFrequencyGeneration == uGeneration)
        return;
    Pf::Clock& clock = Pf::GetClock();
    int64_t llFrequency = 0;
    bool bOK = clock.QueryCounterFrequency(llFrequency) && llFrequency > 0;
    if (!bOK)
        GUtAssertFailed("bOK", "GUtTimer", 699);
    s_llFrequency = llFrequency;
    s_bFrequencyRead = true;
    s_uFrequencyGeneration = uGeneration;
}

std::tm LocalTimeOf(int64_t llTime)
{
    std::tm t{};
    if (!Pf::ToLocalTime(llTime, t))
        t = std::tm{};
    return t;
}

void AppendOrSet(GUtString& sOut, BOOL bAppend, const char* pFormat, const std::tm& t)
{
    GUtString sText;
    sText.Printf(pFormat, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    if (bAppend)
        sOut += sText;
    else
        sOut = sText;
}

const char* const kPlainFormat = "%d-%d-%d %d:%d:%d";
const char* const kPaddedFormat = "%04d-%02d-%02d %02d:%02d:%02d";
} // namespace

GUtTimer::GUtTimer(float fInterval) : m_llStart(0), m_fInterval(fInterval), m_bEnabled(1)
{
    ReadFrequency();
    Reset(FALSE);
}

GUtTimer::GUtTimer(const GUtTimer& other)
    : m_llStart(other.m_llStart), m_fInterval(other.m_fInterval), m_bEnabled(other.m_bEnabled)
{
    Reset(FALSE);
}

GUtTimer& GUtTimer::operator=(const GUtTimer& other)
{
    m_llStart = other.m_llStart;
    m_fInterval = other.m_fInterval;
    m_bEnabled = other.m_bEnabled;
    return *this;
}

GUtTimer::~GUtTimer()
{
}

void GUtTimer::Reset(BOOL bKeepPhase)
{
    ReadFrequency();
    if (bKeepPhase)
    {
        m_llStart += static_cast<int64_t>(static_cast<double>(s_llFrequency) * m_fInterval);
        return;
    }
    int64_t llNow = 0;
    bool bOK = Pf::GetClock().QueryCounter(llNow);
    if (!bOK)
        GUtAssertFailed("bOK", "GUtTimer", 795);
    m_llStart = llNow;
}

float GUtTimer::GetElapsedTime() const
{
    ReadFrequency();
    int64_t llNow = 0;
    // Without a counter reading no time has passed.
    if (!Pf::GetClock().QueryCounter(llNow) || s_llFrequency <= 0)
        return 0.0f;
    int64_t llCounts = llNow - m_llStart;
    int64_t llWhole = llCounts / s_llFrequency;
    int64_t llRest = llCounts % s_llFrequency;
    return static_cast<float>(static_cast<double>(llWhole) +
                              static_cast<double>(llRest) / static_cast<double>(s_llFrequency));
}

BOOL GUtTimer::IsTimeUp() const
{
    if (!m_bEnabled)
        return FALSE;
    if (m_fInterval < 0.0f)
        return FALSE;
    if (m_fInterval == 0.0f)
        return TRUE;
    return GetElapsedTime() >= m_fInterval ? TRUE : FALSE;
}

void GUtGetDateTime(GUtString& sOut, BOOL bAppend)
{
    GUtTimeToText(sOut, GUtGetTime(), bAppend);
}

void GUtTimeToText(GUtString& sOut, int64_t llTime, BOOL bAppend)
{
    AppendOrSet(sOut, bAppend, kPlainFormat, LocalTimeOf(llTime));
}

void GUtTimeToPaddedText(GUtString& sOut, int64_t llTime, BOOL bAppend)
{
    AppendOrSet(sOut, bAppend, kPaddedFormat, LocalTimeOf(llTime));
}

void GUtGetDateTimeStamp(GUtString& sOut, BOOL bAppend, BOOL bYear, BOOL bMonth, BOOL bDay, BOOL bDash,
                         BOOL bHour, BOOL bMinute, BOOL bSecond)
{
    std::tm t = LocalTimeOf(GUtGetTime());
    if (!bAppend)
        sOut.Empty();
    if (bYear)
        sOut.PrintfAppend("%02d", t.tm_year + 1900);
    if (bMonth)
        sOut.PrintfAppend("%02d", t.tm_mon + 1);
    if (bDay)
        sOut.PrintfAppend("%02d", t.tm_mday);
    if (bDash)
        sOut += "-";
    if (bHour)
        sOut.PrintfAppend("%02d", t.tm_hour);
    if (bMinute)
        sOut.PrintfAppend("%02d", t.tm_min);
    if (bSecond)
        sOut.PrintfAppend("%02d", t.tm_sec);
}

std::tm* GUtGetLocalTime()
{
    static std::tm s_Local;
    s_Local = LocalTimeOf(GUtGetTime());
    return &s_Local;
}

int GUtGetWeekDay()
{
    return LocalTimeOf(GUtGetTime()).tm_wday;
}

int64_t GUtGetTime()
{
    return Pf::GetClock().GetCalendarTime();
}

int64_t GUtMakeTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond)
{
    std::tm t{};
    t.tm_year = iYear - 1900;
    t.tm_mon = iMonth - 1;
    t.tm_mday = iDay;
    t.tm_hour = iHour;
    t.tm_min = iMinute;
    t.tm_sec = iSecond;
    t.tm_isdst = -1;
    return Pf::FromLocalTime(t);
}

namespace
{
// February has 29 days every fourth year; years are counted from 1900.
int DaysInMonth(int iMonth, int iYear)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (iMonth == 1 && iYear % 4 == 0)
        return 29;
    return kDays[iMonth];
}
} // namespace

int32_t GUtLocalToTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, int iDaylight)
{
    if (iYear < 70 || iYear > 138)
        return -1;
    // A negative month names no month of the year; no time for it.
    if (iMonth < 0)
        return -1;
    int64_t llYear = iYear;
    int64_t llMinute = iMinute + iSecond / 60;
    int64_t llSecond = iSecond % 60;
    int64_t llHour = iHour + llMinute / 60;
    llMinute %= 60;
    int64_t llDay = iDay + llHour / 24;
    llHour %= 24;
    llYear += iMonth / 12;
    int iMonthInYear = iMonth % 12;
    // A date past the last year the 32-bit time can hold is refused before the day walk.
    if (llYear > 138 || llDay > 60 * 366)
        return -1;
    int iY = static_cast<int>(llYear);
    while (llDay > DaysInMonth(iMonthInYear, iY))
    {
        llDay -= DaysInMonth(iMonthInYear, iY);
        if (++iMonthInYear > 11)
        {
            iMonthInYear = 0;
            ++iY;
        }
    }
    int64_t llDays = static_cast<int64_t>(iY - 70) * 365 + (iY - 1) / 4 - 69 / 4;
    for (int m = 0; m < iMonthInYear; ++m)
        llDays += DaysInMonth(m, iY);
    llDays += llDay - 1;
    int64_t llTime = llDays * 86400 + llHour * 3600 + llMinute * 60 + llSecond;
    llTime += Pf::GetTimeZoneBias();
    bool bSummer = iDaylight == 1;
    if (iDaylight == -1)
    {
        std::tm local{};
        local.tm_year = iY;
        local.tm_mon = iMonthInYear;
        local.tm_mday = static_cast<int>(llDay);
        local.tm_hour = static_cast<int>(llHour);
        local.tm_min = static_cast<int>(llMinute);
        local.tm_sec = static_cast<int>(llSecond);
        bSummer = Pf::IsSummerTime(local);
    }
    if (bSummer)
        llTime -= 3600;
    if (llTime <= 0 || llTime > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(llTime);
}

int64_t GUtParseTime(const GUtString& sText)
{
    int iYear = 0, iMonth = 0, iDay = 0, iHour = 0, iMinute = 0, iSecond = 0;
    int n = std::sscanf(sText.c_str(), "%d:%d:%d %d:%d:%d", &iYear, &iMonth, &iDay, &iHour, &iMinute, &iSecond);
    // A text without all six numbers gives no time rather than a made-up date.
    if (n != 6)
    {
        debug_out.DisplayMsg(0, "GUtParseTime() warning !", "no date and time in \"%s\"", sText.c_str());
        return -1;
    }
    return GUtMakeTime(iYear, iMonth, iDay, iHour, iMinute, iSecond);
}

void GUtParseDateTime(const GUtString& sText, int& iYear, int& iMonth, int& iDay, int& iHour, int& iMinute,
                      int& iSecond)
{
    GUtString sCopy = sText;
    sCopy.ReplaceChar('-', ':');
    iYear = iMonth = iDay = iHour = iMinute = iSecond = 0;
    std::sscanf(sCopy.c_str(), "%d:%d:%d %d:%d:%d", &iYear, &iMonth, &iDay, &iHour, &iMinute, &iSecond);
}
