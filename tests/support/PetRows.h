#pragma once
// Rows of the pet table (43 columns) for tests: the columns by field name ("poseG.<field>" for pose
// group G), and a row with a model and a number of learn-pose records.
#include "RowWriter.h"

class TPtPetTable;

namespace qmtest
{
const RowSchema& PetTableSchema();
// Pose records 1..iPoses get ids 100 + g, names "pose<g>", type 1 and succeed rate 1.
RowWriter PetTableRow(int iID, const char* pModel, int iPoses);
// A pet table holding the rows; the caller owns it.
TPtPetTable* MakePetTable(const std::vector<RowWriter>& rows);
} // namespace qmtest
