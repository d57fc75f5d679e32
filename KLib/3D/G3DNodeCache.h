#pragma once
// The shared engine-object caches. The first on-demand node that needs a file in a scene loads it into a
// master engine object; a cache keeps that master under the file name, counts its users and deletes it
// from the scene when the last one lets go. One list item per (universe slot, scene slot) pair ever used;
// names compare byte by byte (case matters). Process-wide, main thread only, not locked.
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

// A master model or 3D-audio node.
class _G3DNodeElement
{
  public:
    _G3DNodeElement(const GUtString& sFile, uint32_t idNode, int iGameworldIdx, int iSceneIdx);
    // The only place a master model or audio node is deleted (LFnScene::DeleteNode).
    virtual ~_G3DNodeElement();

    uint32_t GetObjectID() const { return m_idNode; }
    int& Users() { return m_ReferenceCount; }

    GUtString m_FileString;
    int m_ReferenceCount = 0;
    uint32_t m_idNode;
    int m_iGameworldIdx;
    int m_iSceneIdx;
    int m_bDelete = 1;
};

class _G3DNodeListData : public GUtListData
{
  public:
    typedef _G3DNodeElement Element;
    _G3DNodeListData(int iGameworldIdx, int iSceneIdx);
    ~_G3DNodeListData() override {}

    GUtSafePtrMap<GUtString, _G3DNodeElement>& NameMap() { return m_NodeMap; }
    GUtSafePtrMap<unsigned, _G3DNodeElement>& IDMap() { return m_NodeIDMap; }

    int m_iGameworldIdx;
    int m_iSceneIdx;
    // Owns the elements; the id map only points at them.
    GUtSafePtrMap<GUtString, _G3DNodeElement> m_NodeMap{TRUE};
    GUtSafePtrMap<unsigned, _G3DNodeElement> m_NodeIDMap{FALSE};
};

// A master engine character.
class _G3DSkeletonElement
{
  public:
    _G3DSkeletonElement(const GUtString& sFile, uint32_t idSkeleton, int iGameworldIdx, int iSceneIdx);
    // Deletes the character (LFnScene::DeleteCharacter).
    virtual ~_G3DSkeletonElement();

    uint32_t GetObjectID() const { return m_idSkeleton; }
    int& Users() { return m_ReferenceCount; }

    GUtString m_FileString;
    uint32_t m_idSkeleton;
    int m_iGameworldIdx;
    int m_iSceneIdx;
    int m_ReferenceCount = 0;
};

class _G3DSkeletonListData : public GUtListData
{
  public:
    typedef _G3DSkeletonElement Element;
    _G3DSkeletonListData(int iGameworldIdx, int iSceneIdx);
    ~_G3DSkeletonListData() override {}

    GUtSafePtrMap<GUtString, _G3DSkeletonElement>& NameMap() { return m_SkeletonMap; }
    GUtSafePtrMap<unsigned, _G3DSkeletonElement>& IDMap() { return m_SkeletonIDMap; }

    int m_iGameworldIdx;
    int m_iSceneIdx;
    GUtSafePtrMap<GUtString, _G3DSkeletonElement> m_SkeletonMap{TRUE};
    GUtSafePtrMap<unsigned, _G3DSkeletonElement> m_SkeletonIDMap{FALSE};
};

// A master skin node.
class _G3DSkinElement
{
  public:
    _G3DSkinElement(const GUtString& sFile, uint32_t idSkin, int iGameworldIdx, int iSceneIdx);
    // Deletes the skin node (LFnScene::DeleteNode).
    virtual ~_G3DSkinElement();

    uint32_t GetObjectID() const { return m_idSkin; }
    int& Users() { return m_ReferenceCount; }

    GUtString m_FileString;
    uint32_t m_idSkin;
    int m_iGameworldIdx;
    int m_iSceneIdx;
    int m_ReferenceCount = 0;
};

class _G3DSkinListData : public GUtListData
{
  public:
    typedef _G3DSkinElement Element;
    _G3DSkinListData(int iGameworldIdx, int iSceneIdx);
    ~_G3DSkinListData() override {}

    GUtSafePtrMap<GUtString, _G3DSkinElement>& NameMap() { return m_SkinMap; }
    GUtSafePtrMap<unsigned, _G3DSkinElement>& IDMap() { return m_SkinIDMap; }

    int m_iGameworldIdx;
    int m_iSceneIdx;
    GUtSafePtrMap<GUtString, _G3DSkinElement> m_SkinMap{TRUE};
    GUtSafePtrMap<unsigned, _G3DSkinElement> m_SkinIDMap{FALSE};
};

// One cache: find, add and release by name in a slot pair, and add a user by engine id.
template <class ListData> class G3DSharedCache
{
  public:
    typedef typename ListData::Element Element;

    G3DSharedCache() = default;
    G3DSharedCache(const G3DSharedCache&) = delete;
    G3DSharedCache& operator=(const G3DSharedCache&) = delete;

    // The master's engine id; 0 for an empty name, an unused slot pair or a name not cached.
    uint32_t Find(const GUtString& sFile, int iGameworldIdx, int iSceneIdx);
    // Registers the id as master of the name, or counts one more user when the name is cached (the id
    // given is then not stored). Nothing for an empty name.
    void Add(uint32_t idObject, const GUtString& sFile, int iGameworldIdx, int iSceneIdx);
    // One user less; the last one's release removes the element and so deletes the master.
    void Release(const GUtString& sFile, int iGameworldIdx, int iSceneIdx);
    // One more user of the element holding the id; nothing when none does.
    void AddUser(uint32_t idObject, int iGameworldIdx, int iSceneIdx);
    // The users of the name's master; 0 when not cached.
    int GetUsers(const GUtString& sFile, int iGameworldIdx, int iSceneIdx);
    // Every slot pair's item with its masters goes (the masters are deleted): a fresh start.
    void Clear() { m_List.Clear(); }

  private:
    ListData* _FindItem(int iGameworldIdx, int iSceneIdx);
    GUtLList m_List;
};

typedef G3DSharedCache<_G3DNodeListData> G3DNodeCache;
typedef G3DSharedCache<_G3DSkeletonListData> G3DSkeletonCache;
typedef G3DSharedCache<_G3DSkinListData> G3DSkinCache;

// The four process-wide caches: masters of model nodes, of 3D-audio nodes (the effect runtime's sounds
// too), engine characters and skin nodes of creatures.
G3DNodeCache& G3DGetModelNodeCache();
G3DNodeCache& G3DGetAudioNodeCache();
G3DSkeletonCache& G3DGetSkeletonCache();
G3DSkinCache& G3DGetSkinCache();
