/*
 * Builds pet table rows and loads them into a real TPtPetTable. PetTableSchema fixes the column
 * order once and PetTableRow writes by column name, so a column moved in the schema moves in the
 * rows too. MakePetTable turns finished rows into table data and runs LoadTable on it.
 */
#include "PetRows.h"

#include "Brookfen/Creature/TPtPetTable.h"
#include "KLib/Utility/GUtTable.h"
#include "TableFixtures.h"

#include <memory>

namespace qmtest
{
const RowSchema& PetTableSchema()
{
    // Built on the first call; later calls return the same object.
    static const RowSchema s = []
    {
        RowSchema schema(1);
        schema.Col("m_sName").Col("m_sIconName").Col("m_sModelName").Col("m_sEnvTexture").Cols("fBounds", 4);
        for (int g = 0; g < 5; ++g)
        {
            const std::string p = "pose" + std::to_string(g) + ".";
            schema.Col(p + "m_iID")
                .Col(p + "m_sName")
                .Col(p + "m_iPoseType")
                .Col(p + "m_iContinuePoseID")
                .Col(p + "m_sSFX")
                .Col(p + "m_fSucceedRate");
        }
        schema.Col("m_iSpAbility").Col("m_iMaxAbilityNum").Col("m_iSatiationReduce").Col("m_iSatiation2Happiness");
        return schema;
    }();
    return s;
}

RowWriter PetTableRow(int iID, const char* pModel, int iPoses)
{
    RowWriter row(PetTableSchema());
    row.Id(iID).Set("m_sName", "Pet").Set("m_sModelName", pModel);
    for (int i = 0; i < 4; ++i)
        row.Set("fBounds", i, 2.0);
    // The schema has five pose groups, so a larger iPoses is cut to 5. With 2, groups 0 and 1 get
    // ids 100 and 101 and the others are not set.
    for (int g = 0; g < iPoses && g < 5; ++g)
    {
        const std::string p = "pose" + std::to_string(g) + ".";
        row.Set(p + "m_iID", 100 + g)
            .Set(p + "m_sName", "pose" + std::to_string(g))
            .Set(p + "m_iPoseType", 1)
            .Set(p + "m_fSucceedRate", 1.0);
    }
    return row;
}

TPtPetTable* MakePetTable(const std::vector<RowWriter>& rows)
{
    auto* pTable = new TPtPetTable;
    // Held only for the load: the row data is freed on return.
    std::unique_ptr<GUtTableListData> pData(MakeRowTable(0, rows));
    pTable->LoadTable(pData.get());
    return pTable;
}
} // namespace qmtest
