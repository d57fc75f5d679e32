/*
 * Loads the item-extension tables one by one from a single file and deletes them with the object.
 * A failed load undoes nothing: earlier tables stay filled, and later ones are left as they were.
 */
#include "Brookfen/TIsItemExtInfo.h"

#include "Brookfen/TIsItemExtTable.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtString.h"

namespace
{
template <typename T> bool Load(T*& pTable, const GUtString& sPath, int iTableID)
{
    // A table object that already exists is loaded into again, so a repeated load does not leak
    // it.
    if (!pTable)
        pTable = new T;
    // The object stays allocated when its load fails, so a non-null pointer does not prove that
    // the table was loaded.
    if (pTable->LoadTable(sPath.c_str(), iTableID))
        return true;
    debug_out.DisplayMsg(1, "ERROR", "LoadItemExtTable can't load itemext table %d", iTableID);
    return false;
}
} // namespace

TIsItemExtInfo::~TIsItemExtInfo()
{
    delete m_pOptionGrowthTable;
    delete m_pOptionRemovalProbTable;
    delete m_pOptionLimitBreakTable;
    delete m_pOptionExpTable;
    delete m_pOptionCostTable;
    delete m_pOptionMaterialTable;
    delete m_pEquipPrefixTable;
    delete m_pEquipPostfixTable;
    delete m_pEquipProbabilityTable;
    delete m_pOptionEffectTable;
    delete m_pOptionJobLimitTable;
    delete m_pOptionExpRateTable;
}

BOOL TIsItemExtInfo::LoadItemExtTable(const char* pFolder)
{
    // The folder is joined as it stands and must bring its own separator: "data/" gives
    // "data/itemext", but "data" gives "dataitemext".
    const GUtString sPath = GUtString(pFolder) + "itemext";
    // The first table that does not load ends the loading.
    const bool bLoaded = Load(m_pOptionGrowthTable, sPath, 0) && Load(m_pOptionRemovalProbTable, sPath, 1) &&
                         Load(m_pOptionLimitBreakTable, sPath, 2) && Load(m_pOptionExpTable, sPath, 3) &&
                         Load(m_pOptionCostTable, sPath, 4) && Load(m_pOptionMaterialTable, sPath, 5) &&
                         Load(m_pEquipPrefixTable, sPath, 6) && Load(m_pEquipPostfixTable, sPath, 7) &&
                         Load(m_pEquipProbabilityTable, sPath, 8) && Load(m_pOptionEffectTable, sPath, 10) &&
                         Load(m_pOptionJobLimitTable, sPath, 11) && Load(m_pOptionExpRateTable, sPath, 12);
    return bLoaded ? TRUE : FALSE;
}
