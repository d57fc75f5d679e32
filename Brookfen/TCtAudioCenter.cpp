/*
 * Reads the sound tables and defines the global pointer that GetAudioCenter returns, null until it
 * is set.
 */
#include "Brookfen/TCtAudioCenter.h"

#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"
#include "KLib/Utility/GUtTableLoader.h"

TCtAudioCenter* g_pAudioCenter = nullptr;

TCtAudioCenter* GetAudioCenter()
{
    return g_pAudioCenter;
}

BOOL TCtAudioCenter::LoadSoundList(const GUtString& sPath)
{
    GUtTable file;
    // The table is local, so only the success of the load is kept.
    return file.Load(sPath.c_str());
}

BOOL TCtAudioCenter::_LoadMP3Table(const GUtString& sPath, int iTableID)
{
    GUtStringTableLoader table(1);
    if (!table.LoadTable(sPath.c_str(), iTableID))
    {
        debug_out.DisplayMsg(1, "ERROR", "TCtAudioCenter::_LoadMP3Table() Couldn't find %s !", sPath.c_str());
        return FALSE;
    }
    // Only the size outlives the loader; a failed load keeps the earlier count.
    m_iMP3Count = table.Size();
    return TRUE;
}
