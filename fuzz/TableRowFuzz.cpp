// Arbitrary text as a data table file, loaded into one of the row tables. The first byte picks the table
// class (low bits) and whether ids are auto-assigned (bit 7). Rows read fixed positions and take counts
// from their cells: nothing may crash, read outside the row's cells or allocate without bound.
#include "Brookfen/Creature/TCtCreatureSoundTable.h"
#include "Brookfen/House/THsHouseTable.h"
#include "Brookfen/Item/TIsItemExtTable.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Creature/TPrPoseTable.h"
#include "Brookfen/Creature/TPtPetTable.h"
#include "Brookfen/Item/TSynthesisTable.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace
{
void Quiet(int, const char*, const char*) {}

std::unique_ptr<GUtTableLoader> MakeTable(int iKind)
{
    switch (iKind)
    {
    case 0:
        return std::make_unique<TIsItemTable>();
    case 1:
        return std::make_unique<TIsSaleListTable>();
    case 2:
        return std::make_unique<TIsRecycleListTable>();
    case 3:
        return std::make_unique<TIsLimitationItemTable>();
    case 4:
        return std::make_unique<TOptionJobLimitTable>();
    case 5:
        return std::make_unique<TOptionMaterialTable>();
    case 6:
        return std::make_unique<TOptionCostTable>();
    case 7:
        return std::make_unique<TPrPoseTable>();
    case 8:
        return std::make_unique<TPrPoseSFXTable>();
    case 9:
        return std::make_unique<TCtCreatureSoundTable>();
    case 10:
        return std::make_unique<THsHouseOutsideTable>();
    case 11:
        return std::make_unique<THsHouseGrowthInfoTable>();
    case 12:
        return std::make_unique<TSynthesisBaseTable>();
    case 13:
        return std::make_unique<TSynthesisCollectionTable>();
    case 14:
        return std::make_unique<TPtPetTable>();
    default:
        return std::make_unique<TEquipPrefixTable>();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const bool s_bQuiet = []
    {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        return true;
    }();
    (void)s_bQuiet;
    if (uSize < 1 || uSize > 100000)
        return 0;
    FILE* pFile = std::tmpfile();
    if (!pFile)
        return 0;
    std::fwrite(pData + 1, 1, uSize - 1, pFile);
    std::rewind(pFile);
    GUtTable file;
    file._ReadText(pFile);
    std::fclose(pFile);
    for (GUtTableListData* p = file.GetFirstTable(); p; p = file.GetNextTable())
    {
        std::unique_ptr<GUtTableLoader> pTable = MakeTable(pData[0] & 0x0F);
        pTable->AutoAssignID((pData[0] & 0x80) ? TRUE : FALSE);
        pTable->LoadTable(p);
        for (GUtTableEntry* pRow = pTable->GetFirstEntry(); pRow; pRow = pTable->GetNextEntry())
            if (auto* pSteps = dynamic_cast<TSynthesisBaseTableEntry*>(pRow))
                for (int s = -1; s <= pSteps->m_iCount && s < 1000; ++s)
                    (void)pSteps->GetValue(s);
    }
    return 0;
}
