// Skill and group cool-downs: one timer per key; only the own player's are shown, on the shortcut bar and
// (groups) the inventory window.
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"

namespace
{
void SetEntry(std::map<int, TCtCoolDown>& map, int iKey, float fSeconds, float fExtra)
{
    // The index operator creates the entry on first use; a key that is already running is
    // restarted with the new length.
    TCtCoolDown& entry = map[iKey];
    entry.timer.SetInterval(fSeconds);
    entry.timer.Reset();
    entry.fExtra = fExtra;
}

float Remaining(const std::map<int, TCtCoolDown>& map, int iKey)
{
    auto it = map.find(iKey);
    // -1 marks an unknown key, but a finished entry that Update has not removed can also give zero
    // or less. Callers should therefore test for a positive remainder.
    if (it == map.end())
        return -1.0f;
    return it->second.timer.GetInterval() - it->second.timer.GetElapsedTime();
}

// Reports each entry's progress (extra + elapsed, extra + length) to the shortcut bar (skill or item
// groups) and, for groups, the inventory; a finished one reports (1, 1) and goes.
void Update(std::map<int, TCtCoolDown>& map, bool bGroups)
{
    TCtPlayerHost& host = TCtPlayerHost::Get();
    for (auto it = map.begin(); it != map.end();)
    {
        const float fElapsed = it->second.timer.GetElapsedTime();
        const float fInterval = it->second.timer.GetInterval();
        std::vector<float> args;
        const bool bDone = fInterval - fElapsed <= 0.0f;
        // fExtra shifts both ends of the bar: with extra 2, length 8 and 3 elapsed, the report is
        // 5 of 10.
        if (bDone)
            args = {static_cast<float>(it->first), 1.0f, 1.0f};
        else
            args = {static_cast<float>(it->first), it->second.fExtra + fElapsed,
                    it->second.fExtra + fInterval};
        if (TCtUiShortcut* pBar = host.ShortcutBar())
        {
            if (bGroups)
                pBar->UpdateItemCoolDown(it->first, args[1], args[2]);
            else
                pBar->UpdateSkillCoolDown(it->first, args[1], args[2]);
        }
        if (bGroups)
            host.SetItemCoolDown(args[0], args[1], args[2]);
        // erase returns the following iterator; advancing the erased one would be undefined
        // behaviour.
        it = bDone ? map.erase(it) : std::next(it);
    }
}
} // namespace

void TCtPlayer::SetSkillCoolDown(int iSkill, float fSeconds, float fExtra)
{
    SetEntry(m_SkillCoolDowns, iSkill, fSeconds, fExtra);
}

void TCtPlayer::SetGroupCoolDown(int iGroup, float fSeconds, float fExtra)
{
    SetEntry(m_GroupCoolDowns, iGroup, fSeconds, fExtra);
}

float TCtPlayer::GetSkillCoolDownRemaining(int iSkill) const
{
    return Remaining(m_SkillCoolDowns, iSkill);
}

float TCtPlayer::GetGroupCoolDownRemaining(int iGroup) const
{
    return Remaining(m_GroupCoolDowns, iGroup);
}

void TCtPlayer::UpdateSkillCoolDown()
{
    TCtPlayerHost& host = TCtPlayerHost::Get();
    // Entries are neither reported nor removed while this returns early, so a finished one is
    // reported at the next full pass. The call below needs its leading colons, since the member
    // Update would otherwise hide the helper.
    if (!IsOwnPlayer() || !host.ScreenExists(TCTGAMEUISYSTEM_SHORTCUT))
        return;
    ::Update(m_SkillCoolDowns, false);
}

void TCtPlayer::UpdateGroupCoolDown()
{
    TCtPlayerHost& host = TCtPlayerHost::Get();
    // Both screens must exist, because a finished group is erased after one report and a missing
    // window would never hear of it.
    if (!IsOwnPlayer() || !host.ScreenExists(TCTGAMEUISYSTEM_SHORTCUT) ||
        !host.ScreenExists(TCTGAMEUISYSTEM_ITEM))
        return;
    ::Update(m_GroupCoolDowns, true);
}

void TCtPlayer::ClearSkillCoolDown()
{
    // Clearing skips the final (1, 1) report, so the own player's bar is updated directly instead.
    // Other players only lose their timers.
    m_SkillCoolDowns.clear();
    TCtPlayerHost& host = TCtPlayerHost::Get();
    if (IsOwnPlayer() && host.HasGameStage())
        if (TCtUiShortcut* pBar = host.ShortcutBar())
            pBar->EnableSlotsByKind(1, 12);
}

void TCtPlayer::ClearGroupCoolDown()
{
    // Works as for skills, but with the slot kind used for item groups.
    m_GroupCoolDowns.clear();
    TCtPlayerHost& host = TCtPlayerHost::Get();
    if (IsOwnPlayer() && host.HasGameStage())
        if (TCtUiShortcut* pBar = host.ShortcutBar())
            pBar->EnableSlotsByKind(1, 2);
}
