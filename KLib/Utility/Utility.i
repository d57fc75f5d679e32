// Strings, buffers, tables and events for scripts.
%{
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtStream.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "KLib/Utility/GUtTypes.h"
%}

%include "KLib/Utility/GUtTypes.h"

// Raw writes through a script's pointer of unknown size are not offered.
%ignore GUtString::Dump;
%ignore GUtString::_AllocMemory;
%ignore GUtString::Write;
%ignore GUtString::Read;
%ignore GUtString::operator const char*;
%ignore GUtCopyShortBytes;
%ignore GUtBuffer::Read;
%ignore GUtBuffer::Write;
// Walks its list until an end mark that a script's single record does not carry.
%ignore GUtTableLoader::BatchLoadTable;

%ignore GUtStream;
%ignore GUtMemoryStream;
%ignore GUtStringStream;
%ignore GUtBitArray;
%ignore GUtBitCount;
%ignore g_iNetErrorCode;

// The native names of these values; scripts know them by their EVENT_ and EV_ names.
%ignore GUtEvent::ID_NONE;
%ignore GUtEvent::ID_BROADCAST;
%ignore GUT_EVENT_DONE;
%ignore GUT_EVENT_QUEUED;
%ignore GUT_EVENT_NOT_HANDLED;
%ignore GUT_EVENT_BROADCAST;
%ignore GUT_EVENT_NO_RECEIVER;
%ignore GUT_EVENT_NO_ID;
%ignore GUtEventSystem::kFirstID;
%ignore GUtEventSystem::kLastID;
%ignore GUtEventSystem::kInvalidID;
%ignore GUtTableLoader::MIN_CELL_POSITIONS;

%immutable GUtString::BLANK;
%immutable EV_FAILID;
%immutable EV_UNKNOWID;
%immutable EV_ALLID;
%immutable EV_IDMIN;
%immutable EV_IDMAX;
%immutable EVENT_BLOCK;
%immutable EVENT_NOBLOCK;

%include "KLib/Utility/GUtString.h"
%include "KLib/Utility/GUtStream.h"
%include "KLib/Utility/GUtTableLoader.h"
%include "KLib/Utility/GUtEventSystem.h"
