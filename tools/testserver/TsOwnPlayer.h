#pragma once
// The region's side of the own player's reports: a pose-state report, the attribute reset values, the
// revival choice, the limit-over skill choice, a point request, the form change request and the position
// report are recorded with their fields ("region recv 11477 oid=<id> state=<n>", "region recv 11432
// values=<STR>,<VIT>,<AGI>,<DEX>,<INT>,<WIS>,<can-add>", "region recv 11393 oid=<id>", "region recv 11451
// oid=<id> skill=<id>", "region recv 11409 attr=<1 to 6>", "region recv 11448 oid=<id> form=<form>",
// "region recv 11474 oid=<id> x=<n> y=<n> z=<n>", the place only when the report has one).
#include "TsFlow.h"

// True when the payload was a report recorded here.
bool TsOwnPlayerOnPayload(const TsPayload& in, const TsRecordFn& record);
// The record line of a report; false when the payload is not one or does not read whole.
bool TsOwnPlayerDescribe(const TsPayload& in, std::string& sLine);
