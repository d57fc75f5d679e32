/*
 * Holds one sound node for a parent node and deletes it when the slot is emptied or destroyed. An
 * empty slot answers FALSE to queries and ignores Show.
 */
#include "WLib/MSn3DAudioData.h"

#include "KLib/3D/G3DAudioNode.h"
#include "KLib/Utility/GUtAssert.h"
#include "WLib/MSn3DAudio.h"

_MSn3DAudioData::~_MSn3DAudioData()
{
    Reset();
}

void _MSn3DAudioData::Reset()
{
    m_iIndex = -1;
    m_iUnUsedCount = 0;
    delete m_p3DAudio;
    m_p3DAudio = nullptr;
}

BOOL _MSn3DAudioData::IsPlaying() const
{
    G3DAudioNode* p = m_p3DAudio ? m_p3DAudio->AudioNode() : nullptr;
    return p && p->IIsPlaying() ? TRUE : FALSE;
}

BOOL _MSn3DAudioData::IsLooping() const
{
    G3DAudioNode* p = m_p3DAudio ? m_p3DAudio->AudioNode() : nullptr;
    return p && p->IIsLoop() ? TRUE : FALSE;
}

// Takes ownership of the sound. The slot must be empty, as an earlier pointer is overwritten, not
// deleted. A null sound leaves it unchanged.
void _MSn3DAudioData::InsertData(int iIndex, MSn3DAudio* p3DAudio, MSnNode* pParent)
{
    GUT_ASSERT(p3DAudio);
    if (!p3DAudio)
        return;
    m_iIndex = iIndex;
    m_p3DAudio = p3DAudio;
    m_p3DAudio->ParentNode(pParent, false, 1, TRUE);
}

void _MSn3DAudioData::Show(BOOL bShow, int iMode)
{
    if (m_p3DAudio)
        m_p3DAudio->Show(bShow, -1, iMode);
}
