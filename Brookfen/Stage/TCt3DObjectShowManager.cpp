/*
 * Fades or hides the scene objects named in a block list and brings them back once they drop off
 * it. Update only sets directions: entries missing from the list are told to restore, listed ones
 * to block, and newly listed objects may get an entry. Step then moves the entries on by one
 * frame, passes opacity or visibility to the engine object through the target, and erases those
 * that have come back. A change made by Update therefore shows only after the next Step.
 */
#include "Brookfen/Stage/TCt3DObjectShowManager.h"

#include "KLib/3D/G3DCreature.h"
#include "KLib/3D/G3DNode.h"
#include "KLib/Utility/GUtAssert.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnModel.h"

const float MIN_OPAQUE_VALUE = 0.5f;

namespace
{
// Five steps of 0.1 in floats end a hair off the target; within this the step lands on it, so a fade
// takes five frames and never overshoots.
const float kStepSlack = 1e-4f;
} // namespace

void TCt3DShowTarget::SetOpacity(float fOpacity) const
{
    if (m_iKind == kModel && m_pModel && m_pModel->Object())
        m_pModel->Object()->ISetOpaque(fOpacity);
    else if (m_iKind == kCreature && m_pCreature && m_pCreature->Object())
        m_pCreature->Object()->ISetOpaque(fOpacity);
}

void TCt3DShowTarget::Show(int bShow) const
{
    if (m_iKind == kModel && m_pModel && m_pModel->Object())
        m_pModel->Object()->IShow(bShow);
    else if (m_iKind == kCreature && m_pCreature && m_pCreature->Object())
        m_pCreature->Object()->IShow(bShow);
}

// A missing engine object also reads as 0, so Update takes it for see-through and makes no entry.
float TCt3DShowTarget::GetOpacity() const
{
    if (m_iKind == kModel && m_pModel && m_pModel->Object())
        return m_pModel->Object()->IGetOpaque();
    if (m_iKind == kCreature && m_pCreature && m_pCreature->Object())
        return m_pCreature->Object()->IGetOpaque();
    return 0.0f;
}

TCt3DShow2StateObject::TCt3DShow2StateObject(const TCt3DShowTarget& node, int iHideType, float fMaxOpaque,
                                             float fMinOpaque)
    : m_Node(node), m_fMaxOpaque(fMaxOpaque), m_fValue(1.0f), m_fTarget(1.0f), m_iState(kIdle), m_bDone(0),
      m_bRestoring(0), m_iHideType(iHideType), m_fMinOpaque(fMinOpaque)
{
    const float value = fMaxOpaque;
    GUT_ASSERT(value >= 0.f && value <= 1.f);
    // m_iState is still kIdle here, so _Enter accepts the change.
    Block();
}

void TCt3DShow2StateObject::_Enter(int iState, float fTarget)
{
    // Update repeats the same request on every check; returning early keeps m_bDone set, so a
    // finished fade does not run again.
    if (m_iState == iState)
        return;
    m_iState = iState;
    m_bDone = 0;
    if (iState == kFadeIn || iState == kFadeOut)
        m_fTarget = fTarget;
}

void TCt3DShow2StateObject::Block()
{
    m_bRestoring = 0;
    if (m_iHideType == 1)
        _Enter(kHide, m_fTarget);
    else
        _Enter(kFadeOut, m_fMinOpaque);
}

void TCt3DShow2StateObject::Restore()
{
    // m_fValue is left alone, so a fade-out turned round at 0.7 goes on to 0.8 instead of jumping.
    m_bRestoring = 1;
    if (m_iHideType == 1)
        _Enter(kShow, m_fTarget);
    else
        _Enter(kFadeIn, 1.0f);
}

void TCt3DShow2StateObject::Step()
{
    if (m_bDone)
        return;
    switch (m_iState)
    {
    case kFadeIn:
        m_fValue += 0.1f;
        if (m_fValue >= m_fTarget - kStepSlack)
        {
            m_fValue = m_fTarget;
            m_bDone = 1;
        }
        m_Node.SetOpacity(m_fValue * m_fMaxOpaque);
        break;
    case kFadeOut:
        m_fValue -= 0.1f;
        // From 1.0 with a target of 0.5 the values run 0.9, 0.8, 0.7, 0.6, 0.5, and the last is
        // set exactly.
        if (m_fValue <= m_fTarget + kStepSlack)
        {
            m_fValue = m_fTarget;
            m_bDone = 1;
        }
        // m_fValue is a share of the maximum: 0.5 with a maximum of 0.8 sends 0.4.
        m_Node.SetOpacity(m_fMaxOpaque * m_fValue);
        break;
    case kShow:
        m_Node.Show(1);
        m_bDone = 1;
        break;
    case kHide:
        m_Node.Show(0);
        m_bDone = 1;
        break;
    default:
        break;
    }
}

void TCt3DObjectShowManager::Update(const TCt3DBlockList& list)
{
    for (auto& entry : m_Objects)
    {
        bool bListed = false;
        for (const auto& item : list)
            if (item.first == entry.first)
            {
                bListed = true;
                break;
            }
        if (!bListed)
            entry.second->Restore();
    }
    for (const auto& item : list)
    {
        // Must come before the opacity test, as an object faded here may itself read below 1. A
        // known entry keeps its first hide type, whatever item.second says now.
        auto it = m_Objects.find(item.first);
        if (it != m_Objects.end())
        {
            it->second->Block();
            continue;
        }
        // Something else already made it see-through: leave it to that.
        if (item.first.GetOpacity() < 1.0f)
            continue;
        m_Objects.emplace(item.first, std::make_unique<TCt3DShow2StateObject>(item.first, item.second, 1.0f,
                                                                              MIN_OPAQUE_VALUE));
    }
}

void TCt3DObjectShowManager::Step()
{
    for (auto it = m_Objects.begin(); it != m_Objects.end();)
    {
        // Stepping before the check lets the final opacity or Show(1) reach the object before its
        // entry is destroyed.
        it->second->Step();
        if (it->second->IsFinished())
            it = m_Objects.erase(it);
        else
            ++it;
    }
}

const TCt3DShow2StateObject* TCt3DObjectShowManager::Find(const TCt3DShowTarget& node) const
{
    auto it = m_Objects.find(node);
    return it == m_Objects.end() ? nullptr : it->second.get();
}
