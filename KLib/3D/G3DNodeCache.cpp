/*
 * Shares loaded engine objects between users by file name and scene, and deletes an object from
 * its scene when its user count falls to zero. A lookup goes from the slot pair's list item to its
 * name map and then to the element holding the engine id and the count. Find does not count a
 * user: a caller that gets an id registers itself with Add or AddUser, and each registration is
 * balanced by one Release. The engine object goes in the element's destructor, so erasing an
 * element from the owning name map is what deletes it.
 */
#include "KLib/3D/G3DNodeCache.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtLog.h"
#include "engine/world/LFnScene.h"

namespace
{
// The scene of a slot pair; a pair outside the universe (scripts set these fields) deletes nothing.
LFnScene* SceneOfSlots(int iGameworldIdx, int iSceneIdx, const char* pTitle)
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(iGameworldIdx);
    G3DScene* pScene = pWorld ? pWorld->FindScene(iSceneIdx) : nullptr;
    if (!pScene)
    {
        debug_out.DisplayMsg(1, pTitle, "slot pair (%d, %d) is outside the universe", iGameworldIdx,
                             iSceneIdx);
        return nullptr;
    }
    return &pScene->GetHandle();
}
} // namespace

_G3DNodeElement::_G3DNodeElement(const GUtString& sFile, uint32_t idNode, int iGameworldIdx, int iSceneIdx)
    : m_FileString(sFile), m_idNode(idNode), m_iGameworldIdx(iGameworldIdx), m_iSceneIdx(iSceneIdx)
{
}

_G3DNodeElement::~_G3DNodeElement()
{
    // Id 0 stands for no node. With m_bDelete cleared, the element goes but its node stays in the
    // scene.
    if (m_idNode != 0 && m_bDelete)
        G3DGetScene(m_iGameworldIdx, m_iSceneIdx).GetHandle().DeleteNode(m_idNode);
}

_G3DNodeListData::_G3DNodeListData(int iGameworldIdx, int iSceneIdx)
    : m_iGameworldIdx(iGameworldIdx), m_iSceneIdx(iSceneIdx)
{
}

_G3DSkeletonElement::_G3DSkeletonElement(const GUtString& sFile, uint32_t idSkeleton, int iGameworldIdx,
                                         int iSceneIdx)
    : m_FileString(sFile), m_idSkeleton(idSkeleton), m_iGameworldIdx(iGameworldIdx), m_iSceneIdx(iSceneIdx)
{
}

_G3DSkeletonElement::~_G3DSkeletonElement()
{
    // A skeleton is an engine character, so it goes through DeleteCharacter, where skins and nodes
    // use DeleteNode.
    if (m_idSkeleton != 0)
        if (LFnScene* pScene = SceneOfSlots(m_iGameworldIdx, m_iSceneIdx, "_G3DSkeletonElement warning !"))
            pScene->DeleteCharacter(m_idSkeleton);
}

_G3DSkeletonListData::_G3DSkeletonListData(int iGameworldIdx, int iSceneIdx)
    : m_iGameworldIdx(iGameworldIdx), m_iSceneIdx(iSceneIdx)
{
}

_G3DSkinElement::_G3DSkinElement(const GUtString& sFile, uint32_t idSkin, int iGameworldIdx, int iSceneIdx)
    : m_FileString(sFile), m_idSkin(idSkin), m_iGameworldIdx(iGameworldIdx), m_iSceneIdx(iSceneIdx)
{
}

_G3DSkinElement::~_G3DSkinElement()
{
    if (m_idSkin != 0)
        if (LFnScene* pScene = SceneOfSlots(m_iGameworldIdx, m_iSceneIdx, "_G3DSkinElement warning !"))
            pScene->DeleteNode(m_idSkin);
}

_G3DSkinListData::_G3DSkinListData(int iGameworldIdx, int iSceneIdx)
    : m_iGameworldIdx(iGameworldIdx), m_iSceneIdx(iSceneIdx)
{
}

// Both indexes must match, so (0, 1) and (1, 0) are separate items. The walk uses the list's own
// cursor, so do not call this from inside another walk of m_List. Null means nothing was ever
// added for the pair since the last Clear.
template <class ListData> ListData* G3DSharedCache<ListData>::_FindItem(int iGameworldIdx, int iSceneIdx)
{
    for (GUtListData* p = m_List.GetFirst(); p; p = m_List.GetNext())
    {
        auto* pItem = static_cast<ListData*>(p);
        if (pItem->m_iGameworldIdx == iGameworldIdx && pItem->m_iSceneIdx == iSceneIdx)
            return pItem;
    }
    return nullptr;
}

template <class ListData>
uint32_t G3DSharedCache<ListData>::Find(const GUtString& sFile, int iGameworldIdx, int iSceneIdx)
{
    if (sFile.IsEmpty())
        return 0;
    ListData* pItem = _FindItem(iGameworldIdx, iSceneIdx);
    if (!pItem)
        return 0;
    Element* pElement = pItem->NameMap().Find(sFile);
    return pElement ? pElement->GetObjectID() : 0;
}

template <class ListData>
void G3DSharedCache<ListData>::Add(uint32_t idObject, const GUtString& sFile, int iGameworldIdx, int iSceneIdx)
{
    if (sFile.IsEmpty())
        return;
    ListData* pItem = _FindItem(iGameworldIdx, iSceneIdx);
    if (pItem)
    {
        if (Element* pElement = pItem->NameMap().Find(sFile))
        {
            // The name already has a master, so idObject is dropped here. If it differs from the
            // master's id, that object stays with the caller, as this cache will not delete it.
            ++pElement->Users();
            return;
        }
    }
    else
    {
        // The item is made with the pair's first file and stays after its last element is
        // released, ready for the next Add.
        pItem = new ListData(iGameworldIdx, iSceneIdx);
        m_List.Add(pItem);
    }
    auto* pElement = new Element(sFile, idObject, iGameworldIdx, iSceneIdx);
    // The caller that brings the master is its first user, so a single Release without further
    // users deletes it.
    pElement->Users() = 1;
    pItem->NameMap().Insert(sFile, pElement);
    // The second index serves AddUser, which knows the engine id but not the file name.
    pItem->IDMap().Insert(idObject, pElement);
}

template <class ListData>
void G3DSharedCache<ListData>::Release(const GUtString& sFile, int iGameworldIdx, int iSceneIdx)
{
    ListData* pItem = _FindItem(iGameworldIdx, iSceneIdx);
    if (!pItem)
        return;
    Element* pElement = pItem->NameMap().Find(sFile);
    if (!pElement)
        return;
    // The comparison sees the count before the decrement: with 2 users it becomes 1 and the
    // element stays, with 1 it becomes 0 and the element is removed.
    if (pElement->Users()-- == 1)
    {
        // The id map only points at the element; the name map owns and deletes it.
        pItem->IDMap().Erase(pElement->GetObjectID());
        // Has to follow the id map's erase, which still reads the id from pElement; this call
        // destroys the element.
        pItem->NameMap().Erase(sFile);
    }
}

template <class ListData>
void G3DSharedCache<ListData>::AddUser(uint32_t idObject, int iGameworldIdx, int iSceneIdx)
{
    ListData* pItem = _FindItem(iGameworldIdx, iSceneIdx);
    if (!pItem)
        return;
    if (Element* pElement = pItem->IDMap().Find(idObject))
        ++pElement->Users();
}

template <class ListData>
int G3DSharedCache<ListData>::GetUsers(const GUtString& sFile, int iGameworldIdx, int iSceneIdx)
{
    ListData* pItem = _FindItem(iGameworldIdx, iSceneIdx);
    if (!pItem)
        return 0;
    Element* pElement = pItem->NameMap().Find(sFile);
    return pElement ? pElement->Users() : 0;
}

// The template's bodies are in this source file, so other sources can link only to the kinds
// instantiated here. A new list data type needs its own line.
template class G3DSharedCache<_G3DNodeListData>;
template class G3DSharedCache<_G3DSkeletonListData>;
template class G3DSharedCache<_G3DSkinListData>;

// Made at first use, after the engine's tables, so they go before them at exit.
G3DNodeCache& G3DGetModelNodeCache()
{
    static G3DNodeCache s_Cache;
    return s_Cache;
}

// Same type as the model cache but a separate object, so a sound and a model with the same file
// name never share an entry.
G3DNodeCache& G3DGetAudioNodeCache()
{
    static G3DNodeCache s_Cache;
    return s_Cache;
}

G3DSkeletonCache& G3DGetSkeletonCache()
{
    static G3DSkeletonCache s_Cache;
    return s_Cache;
}

G3DSkinCache& G3DGetSkinCache()
{
    static G3DSkinCache s_Cache;
    return s_Cache;
}
