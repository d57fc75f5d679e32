/*
 * Switches a gate and the rooms of its inner space on and off together, and brings each registered
 * node's visibility up to date before rendering.
 */
#include "WLib/MSnGate.h"

#include "WLib/MSnGxSlots.h"

MSnGate::MSnGate(MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp, BOOL bFloor,
                 int iUniverseIdx, int iNodeExNumber)
    : MSnNodeEx(pSpace, pfPos, pfFace, pfUp, bFloor, iUniverseIdx, iNodeExNumber), m_pInnerSpace(nullptr),
      m_iInnerRoom(0)
{
}

void MSnGate::Show(BOOL bShow, int, int)
{
    bShow = bShow ? TRUE : FALSE;
    if (m_bShowFlag)
    {
        if (bShow == m_bShow)
            return;
        m_bShow = bShow;
        if (m_pInnerSpace)
            m_pInnerSpace->ShowRooms(bShow, m_iInnerRoom, 0);
        return;
    }
    // With the show flag off the gate can only become hidden, whatever bShow asks, and ShowRooms
    // gets room -1 instead of m_iInnerRoom.
    if (!m_bShow)
        return;
    m_bShow = FALSE;
    if (m_pInnerSpace)
        m_pInnerSpace->ShowRooms(FALSE, -1, 0);
}

void MSnGate::RenderPreProcess(int iUniverseIdx, int, int iClassNumber)
{
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, iClassNumber))
        p->ApplyBSPShow();
}
