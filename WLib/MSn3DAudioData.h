#pragma once
// One sound slot of a node: the index of the sound in the audio centre's 3D list and the sound node
// (owned) that plays it as a child of the node, with the frames it has lain idle.
#include "KLib/Utility/GUtTypes.h"

class MSn3DAudio;
class MSnNode;

class _MSn3DAudioData
{
  public:
    _MSn3DAudioData() = default;
    virtual ~_MSn3DAudioData();
    _MSn3DAudioData(const _MSn3DAudioData&) = delete;
    _MSn3DAudioData& operator=(const _MSn3DAudioData&) = delete;

    // Empties the slot and deletes the sound node.
    void Reset();
    int Index() const { return m_iIndex; }
    int UnUsedCount() const { return m_iUnUsedCount; }
    BOOL IsInUsed() const { return m_p3DAudio ? TRUE : FALSE; }
    MSn3DAudio* Get3DAudio() const { return m_p3DAudio; }
    BOOL IsPlaying() const;
    BOOL IsLooping() const;
    // The node moves with pParent from now on.
    void InsertData(int iIndex, MSn3DAudio* p3DAudio, MSnNode* pParent);
    void Show(BOOL bShow, int iMode = 2);
    void CountUnUsedCount(int iFrames) { m_iUnUsedCount += iFrames; }

    int m_iIndex = -1;
    int m_iUnUsedCount = 0;
    MSn3DAudio* m_p3DAudio = nullptr;
};
