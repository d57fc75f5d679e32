#pragma once
// Rows of the global monster table (179 columns) and the global NPC table (20 columns) for tests, their
// columns by field name.
#include "RowWriter.h"

namespace qmtest
{
// "name", "flag", "efficacytexture", "model", "defaultsfx", "efficacy", "value9", "robot",
// "appearance[0..8]", "maxhp", "level", "value26", "kind", "bound[0..3]", "scale", "dropgroup[i]",
// "dropitem[i]", "droprate[i]" (i 0..40), the others by position.
const RowSchema& GlobalMonsterSchema();
// A row with a name, a model and 100 HP, level 5, scale 1.
RowWriter GlobalMonster(int iID, const char* pModel = "wolf01");
// "name", "model", "body", "appearance[0..8]", "value13", "bound[0..3]", "talk", "questmark".
const RowSchema& GlobalNPCSchema();
} // namespace qmtest
