#pragma once
// The housing region's scene spaces by the key the server uses: 0 for the region's own space, and
// ((size class + 1) << 24) | n for the n-th interior sub-space of a size class, in the region's object
// list order (sub-spaces named "h0...", "h1...", "h2...", any other "h..." class 3).
#include <map>

#include "KLib/Utility/GUtTypes.h"

class MSnSpace;

class THouseSpace
{
  public:
    // The space is the scene's, not owned.
    THouseSpace(MSnSpace* pSpace, int aFlag, int aID) : m_iFlag(aFlag), m_iID(aID), m_pSpace(pSpace) {}

    MSnSpace* GetSpace() const { return m_pSpace; }
    // -1 for the region's own space, else (size class + 1) << 24.
    int GetFlag() const { return m_iFlag; }
    int GetID() const { return m_iID; }

  private:
    int m_iFlag;
    int m_iID;
    MSnSpace* m_pSpace;
};

class THouseSpaceManager
{
  public:
    enum
    {
        kSizeClasses = 4,
    };

    static THouseSpaceManager* Inst();
    ~THouseSpaceManager();
    THouseSpaceManager(const THouseSpaceManager&) = delete;
    THouseSpaceManager& operator=(const THouseSpaceManager&) = delete;

    // Rebuilds every entry from the region's scene; 0.
    int InitialSpace(MSnSpace* pRegion);
    // Null (logged) for a key no InitialSpace made: keys come from server messages, whose handlers
    // drop a message naming an unknown space.
    THouseSpace* GetSpace(int iKey) const;
    int GetSpaceCount(int iSizeClass) const;

  private:
    THouseSpaceManager() = default;
    void _Clear();

    int m_iSpaceCount[kSizeClasses] = {};
    std::map<int, THouseSpace*> m_mapSpace;
};
