#pragma once
// What the object builders of a space share.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class GXpDummy;
class MSnSpace;

// The last component of a name read from a scene file (after any folder or drive); empty for "." and
// "..", so that what it names stays in the folder it is looked up in.
GUtString MSnNameWithoutFolder(const char* pName);
// The record at an offset of the space's numbered scene-model file; FALSE when the file does not open
// or the record cannot be read.
BOOL MSnReadSolidObject(MSnSpace* pSpace, int iSlot, int iOffset, GXpDummy& record);
