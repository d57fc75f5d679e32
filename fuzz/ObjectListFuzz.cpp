// Arbitrary bytes as an object-list file of a scene. The load either keeps every record or fails whole;
// nothing may read outside the input, allocate by an unchecked count or leave a missing record in a list.
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnObjectListData.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static bool s_bQuiet = [] {
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        debug_out.SetDisplayCallback([](int, const char*, const char*) {});
        return true;
    }();
    (void)s_bQuiet;
    FILE* pFile = std::tmpfile();
    if (!pFile)
        return 0;
    if (nSize)
        std::fwrite(pData, 1, nSize, pFile);
    std::rewind(pFile);
    GUtLList list;
    const BOOL bOK = MSnObjectListData::ReadObjectList(&list, pFile);
    if (!bOK && list.GetCount() != 0)
        std::abort();
    for (GUtListData* p = list.GetFirst(); p; p = list.GetNext())
    {
        MSnObjectListData* pRecord = static_cast<MSnObjectListData*>(p);
        // Names stay terminated inside their fields.
        if (pRecord->m_szFileName[MX_OBJ_NAME_LENGTH - 1] || pRecord->m_szNodeName[MX_OBJ_NAME_LENGTH - 1])
            std::abort();
    }
    std::fclose(pFile);
    return 0;
}
