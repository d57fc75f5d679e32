#pragma once
// The region's side of the own player's reports: a pose-state report is recorded with its fields
// ("region recv 11477 oid=<id> state=<n>").
#include "TsFlow.h"

// True when the payload was a report recorded here.
bool TsOwnPlayerOnPayload(const TsPayload& in, const TsRecordFn& record);
// The record line of a report; false when the payload is not one or does not read whole.
bool TsOwnPlayerDescribe(const TsPayload& in, std::string& sLine);
