/*
 * Builds and owns the table of house spaces for a scene, looked up by an integer key. InitialSpace
 * fills it and has to run before lookups can succeed: key 0 is the whole scene, and the sub-spaces
 * follow, grouped into size classes by the second character of their scene name.
 */
#include "Brookfen/House/THouseSpaceManager.h"

#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtString.h"
#include "WLib/MSnNodeEx.h"
#include "WLib/MSnSpace.h"

namespace
{
const char* const kSourcePath = "Brookfen/House/THouseSpaceManager.cpp";
}

THouseSpaceManager* THouseSpaceManager::Inst()
{
    static THouseSpaceManager s_Manager;
    return &s_Manager;
}

THouseSpaceManager::~THouseSpaceManager()
{
    _Clear();
}

void THouseSpaceManager::_Clear()
{
    // Pointers handed out by GetSpace are invalid after this.
    for (auto& entry : m_mapSpace)
        delete entry.second;
    m_mapSpace.clear();
}

int THouseSpaceManager::InitialSpace(MSnSpace* space1)
{
    _Clear();
    if (THouseSpace* pRegion = GUtCheckNewPtr(new THouseSpace(space1, -1, 0), "THouseSpace(space1, -1, 0)",
                                              kSourcePath, __LINE__))
        m_mapSpace[0] = pRegion;
    int aiCount[kSizeClasses] = {};
    if (space1)
        for (MSnNodeEx* pNode = space1->GetFirstObject(MCLSNUM_SPACE); pNode;
             pNode = space1->GetNextObject(MCLSNUM_SPACE))
        {
            if (!pNode->IsSpace())
                continue;
            MSnSpace* space = static_cast<MSnSpace*>(pNode);
            const GUtString sName = GUtString(space->GetSceneName()).ToLower();
            const char* p = sName.c_str();
            if (p[0] != 'h')
                continue;
            // Any other second character, or none at all, falls into class 3.
            const int iClass = p[1] == '0' ? 0 : p[1] == '1' ? 1 : p[1] == '2' ? 2 : 3;
            // The class plus one fills the bits from 24 up, which keeps class 0 clear of key 0.
            // The second space of class 1 gets 0x02000001.
            const int aFlag = (iClass + 1) << 24;
            const int aID = aFlag | aiCount[iClass];
            if (THouseSpace* pSpace = GUtCheckNewPtr(new THouseSpace(space, aFlag, aID),
                                                     "THouseSpace(space, aFlag, aID)", kSourcePath, __LINE__))
                m_mapSpace[aID] = pSpace;
            // Counted even if the allocation failed, so a key below the count can still be absent
            // from the map.
            ++aiCount[iClass];
        }
    for (int i = 0; i < kSizeClasses; ++i)
        m_iSpaceCount[i] = aiCount[i];
    debug_out.DisplayMsg(0, "House subSpace num", "%d %d %d %d", aiCount[0], aiCount[1], aiCount[2],
                         aiCount[3]);
    return 0;
}

THouseSpace* THouseSpaceManager::GetSpace(int iKey) const
{
    auto it = m_mapSpace.find(iKey);
    if (it == m_mapSpace.end())
    {
        debug_out.DisplayMsg(0, 1, "", "THouseSpaceManager::GetSpace index is invalid");
        return nullptr;
    }
    return it->second;
}

int THouseSpaceManager::GetSpaceCount(int iSizeClass) const
{
    // A class outside the range has no spaces, so loops over the count simply do nothing.
    return iSizeClass >= 0 && iSizeClass < kSizeClasses ? m_iSpaceCount[iSizeClass] : 0;
}
