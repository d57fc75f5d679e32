/*
 * Copies the six calendar fields by name between the message struct and SQuestTime, unchanged and
 * without range checks, so both count years and months alike.
 */
#include "Brookfen/Quest/CQsMsg.h"

namespace Quest
{
SQuestTime SQsMsgTime::ToQuestTime() const
{
    SQuestTime t;
    t.iSecond = iSecond;
    t.iMinute = iMinute;
    t.iHour = iHour;
    t.iDay = iDay;
    t.iMonth = iMonth;
    t.iYear = iYear;
    return t;
}

SQsMsgTime SQsMsgTime::FromQuestTime(const SQuestTime& time)
{
    SQsMsgTime t;
    t.iYear = time.iYear;
    t.iMonth = time.iMonth;
    t.iDay = time.iDay;
    t.iHour = time.iHour;
    t.iMinute = time.iMinute;
    t.iSecond = time.iSecond;
    return t;
}

} // namespace Quest
