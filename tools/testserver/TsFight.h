#pragma once
// The region's fighting side: the client's attack, cancel, attack-mode and area requests are recorded
// field by field ("region recv 11260 attacker=<id> target=<id> skill=<id>" and so on).
#include "TsFlow.h"

// True when the payload was a fighting request recorded here.
bool TsFightOnPayload(const TsPayload& in, const TsRecordFn& record);
// The record line's fields of a fighting request; false when the payload is not one or does not read whole.
bool TsFightDescribe(const TsPayload& in, std::string& sLine);
