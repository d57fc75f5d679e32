/*
 * Builds the list of tips that suit the own player and hands them one by one to the game stage as
 * messages. Load filters the table rows into m_vTips and ends in Shuffle, which sets m_vOrder, the
 * position and the clock that Tick works from. Tick has no effect until a Load has succeeded with
 * at least one fitting tip.
 */
#include "Brookfen/Client/TCtAutoTip.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/Utility/GUtLog.h"

#include <numeric>
#include <utility>

TCtAutoTip::TCtAutoTip(TCtPlayerSystem* pPlayers, TCtClientStageHooks* pStage)
    : m_pPlayers(pPlayers), m_pStage(pStage)
{
}

int TCtAutoTip::Load()
{
    const GUtString sPath = g_sTableFolder + "autotip";
    TCtAutoTipTable1 tips;
    tips.AutoAssignID(TRUE);
    if (!tips.LoadTable(sPath.c_str(), 0))
        return -1;
    TCtAutoTipTable2 groups;
    if (!groups.LoadTable(sPath.c_str(), 1))
        return -2;

    // Reached with both tables loaded, so a failed load leaves the earlier tips and their order in
    // place.
    m_vTips.clear();
    const int iRegion = g_pCommonData ? g_pCommonData->m_iRegionID : 0;
    const int iOID = g_pCommonData ? g_pCommonData->m_iOID : 0;
    TCtPlayer* pPlayer = m_pPlayers ? m_pPlayers->GetPlayer(iOID) : nullptr;
    if (!pPlayer)
        debug_out.DisplayMsg(1, "ERROR", "TCtAutoTip::Load(): no own player %d, no tip fits", iOID);
    const int iAttr = pPlayer ? pPlayer->GetBasicAttr(0) : 0;
    for (GUtTableEntry* p = pPlayer ? tips.GetFirstEntry() : nullptr; p; p = tips.GetNextEntry())
    {
        const auto* pTip = static_cast<TCtAutoTipTable1Entry*>(p);
        for (int iGroup : pTip->m_setValue)
        {
            const auto* pGroup = static_cast<TCtAutoTipTable2Entry*>(groups.FindEntry(iGroup));
            if (pGroup && pGroup->m_setValue.count(iRegion) && pTip->m_iValue1 <= iAttr &&
                iAttr <= pTip->m_iValue2)
            {
                m_vTips.push_back(pTip->m_sText);
                // One fitting group is enough; going on would list the tip once for each further
                // group that fits.
                break;
            }
        }
    }
    m_bLoaded = TRUE;
    Shuffle();
    return 0;
}

int TCtAutoTip::NextRandom()
{
    m_uRandom = m_uRandom * 214013u + 2531011u;
    // Bits 16 to 30 of the state, so a result lies in 0..32767 and can't be negative.
    return static_cast<int>((m_uRandom >> 16) & 0x7FFF);
}

void TCtAutoTip::Shuffle()
{
    if (m_vTips.empty())
        return;
    m_vOrder.resize(m_vTips.size());
    std::iota(m_vOrder.begin(), m_vOrder.end(), 0);
    m_uRandom = static_cast<uint32_t>(GUtGetTime());
    // Each place, from the last down, swaps with a random one at or below it. The return on an
    // empty list also keeps size() - 1 from wrapping round.
    for (size_t i = m_vOrder.size() - 1; i > 0; --i)
        std::swap(m_vOrder[i], m_vOrder[static_cast<size_t>(NextRandom()) % (i + 1)]);
    m_iPosition = 0;
    m_Clock.SetInterval(static_cast<float>(kIntervalSeconds));
    m_Clock.Reset();
}

void TCtAutoTip::Tick()
{
    if (!m_bLoaded || m_vTips.empty() || !m_Clock.IsTimeUp())
        return;
    // With three tips the positions run 0, 1, 2, then 0 again: the same order repeats without a
    // new shuffle.
    if (m_iPosition >= static_cast<int>(m_vOrder.size()))
        m_iPosition = 0;
    if (m_pStage)
        m_pStage->AddMessage(m_vTips[static_cast<size_t>(m_vOrder[static_cast<size_t>(m_iPosition)])], kMessageKind);
    m_Clock.Reset();
    ++m_iPosition;
}
