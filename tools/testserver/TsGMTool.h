#pragma once
// The region's side of the petitions: a new petition and a withdrawal are recorded with their fields
// ("region recv 13071 oid=<id> text=<hex UTF-8>", "region recv 13073 oid=<id> petition=<id>"). The answer
// to a petition is a scenario "reply 13071" line.
#include "TsFlow.h"

#include <string>

// True when the payload was a petition message recorded here.
bool TsGMToolOnPayload(const TsPayload& in, const TsRecordFn& record);
// The record line of a petition message; false when the payload is not one or does not read whole.
bool TsGMToolDescribe(const TsPayload& in, std::string& sLine);
