/*
 * Finds a unit's object id by casting its untyped pointer back to the class that its kind names.
 */
#include "Brookfen/TFsUnit.h"

#include "Brookfen/TMbMonster.h"
#include "Brookfen/TMbNPC.h"
#include "Brookfen/TPrPlayer.h"

int TFsUnit::GetOID() const
{
    if (!m_pData)
        return 0;
    switch (m_iKind)
    {
    case kKindPlayer:
        // The cast from void* is unchecked, so each case must name the type its constructor
        // stored.
        return static_cast<TPrPlayer*>(m_pData)->GetOID();
    case kKindMonster:
        return static_cast<TMbMonster*>(m_pData)->GetOID();
    case kKindNPC:
        return static_cast<TMbNPC*>(m_pData)->GetOID();
    default:
        return 0;
    }
}
