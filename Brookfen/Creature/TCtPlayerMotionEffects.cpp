// Motion effects of a player avatar: named groups of small effect objects that fly from the avatar to a
// target and back. A fill sends them out (state 1), a restart turns them back (state 3), and once all
// have passed the avatar again the group ends (state 2).
#include "Brookfen/Stage/TBase.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"

#include <cmath>

namespace
{
TCtPlayerHost& Host()
{
    return TCtPlayerHost::Get();
}

const float kTwoPi = 6.28318530718f;

// Adds the object unless the holder already steps it.
void AddOnce(TCtMechinacsSystem& holder, TCtMeModel* p)
{
    if (!holder.Contains(p))
        holder.Add(p);
}

void EndFlight(TCtMechinacsEffectObject& object)
{
    object.Show(FALSE);
    object.SetSpeed(0.0f);
}
} // namespace

// Copies the owner's frame row by row: U fills 0 to 2, V 3 to 5, W 6 to 8 and the position 9 to
// 11. The owner's matrix is read at the time of the call, so a group that targets this part comes
// back to where the avatar is now.
int TCtPlayerMotionPart::GetTransform(float afM[12])
{
    const GMhM12& m = m_pOwner->GM();
    const float* rows[4] = {m.U(), m.V(), m.W(), m.Position()};
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 3; ++i)
            afM[3 * r + i] = rows[r][i];
    return 1;
}

// Looks the name up without creating an entry; an unknown name gives null, which the callers test
// for.
TCtMotionEffectGroup* TCtPlayer::GetMotionEffectGroup(const GUtString& sName)
{
    auto it = m_MotionEffects.find(sName.c_str());
    return it == m_MotionEffects.end() ? nullptr : it->second.get();
}

void TCtPlayer::_OrientMotionObject(TCtMechinacsEffectObject& object)
{
    const float a = UniformRandom(0.0f, kTwoPi);
    const float b = UniformRandom(0.0f, kTwoPi);
    // Two random angles give a unit vector; a = 0 and b = 0 give (1, 0, 0). The matrix takes its
    // reverse as second row, a horizontal perpendicular as first and the cross product of those
    // two as third.
    const float d[3] = {std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)};
    const float* p = Position();
    const float afM[12] = {-d[1],
                           d[0],
                           0.0f,
                           -d[0],
                           -d[1],
                           -d[2],
                           -d[0] * d[2],
                           -d[1] * d[2],
                           d[0] * d[0] + d[1] * d[1],
                           p[0] * UniformRandom(0.95f, 1.05f),
                           p[1] * UniformRandom(0.95f, 1.05f),
                           p[2] * UniformRandom(0.95f, 1.05f)};
    object.SetTransform(afM);
    object.SetSpeed(2.0f);
}

// The group owns the object and the holder later gets a plain pointer to it. Growing the vector
// moves the unique_ptrs but not the objects, so pointers already in the holder stay valid.
void TCtPlayer::_NewMotionObject(TCtMotionEffectGroup& group, const GUtString& sName)
{
    auto p = std::make_unique<TCtMechinacsEffectObject>(BelongUniverseIndex());
    p->SetEffect(sName.c_str());
    p->SetMaxSpeed(10.0f);
    p->SetMass(1.0f);
    _OrientMotionObject(*p);
    group.objects.push_back(std::move(p));
}

void TCtPlayer::AddMotionEffect(const GUtString& sName)
{
    if (GetMotionEffectGroup(sName))
        return;
    auto p = std::make_unique<TCtMotionEffectGroup>();
    p->holder.SetForce(1.0f);
    _NewMotionObject(*p, sName);
    m_MotionEffects[sName.c_str()] = std::move(p);
}

// The state is one value for the whole player, not one per group: while it is 1, a fill under any
// name is ignored. A count of -1 stands for m_iMissileNumber, and other negative counts do
// nothing.
void TCtPlayer::FillMotionEffect(const GUtString& sName, int iCount)
{
    if (m_iMotionEffectState == 1)
        return;
    if (iCount == -1)
        iCount = m_iMissileNumber;
    if (iCount < 0)
        return;
    AddMotionEffect(sName);
    TCtMotionEffectGroup& g = *GetMotionEffectGroup(sName);
    g.holder.SetActive(TRUE);
    const int iHave = static_cast<int>(g.objects.size());
    // With 3 objects and a count of 5, these three get a new direction and two more are created
    // below, already oriented by _NewMotionObject. With a count of 2 the third object is left as
    // it is.
    for (int i = 0; i < iCount && i < iHave; ++i)
        _OrientMotionObject(*g.objects[i]);
    while (static_cast<int>(g.objects.size()) < iCount)
        _NewMotionObject(g, sName);
    for (int i = 0; i < iCount; ++i)
    {
        g.objects[i]->Show(TRUE);
        AddOnce(g.holder, g.objects[i].get());
    }
    m_iMotionEffectState = 1;
}

void TCtPlayer::SetMotionEffectTarget(const GUtString& sName, int iOID)
{
    // The target is noted even when the group or the target model is unknown. An OID the host
    // still cannot find at the next UpdateMotionEffects counts as lost there, and the group is
    // turned back.
    m_MotionEffectTargets[sName.c_str()] = iOID;
    TCtMotionEffectGroup* g = GetMotionEffectGroup(sName);
    if (!g)
        return;
    if (TCtMeModel* pTarget = Host().MotionTarget(iOID))
        g->holder.SetTarget(pTarget);
}

void TCtPlayer::RestartMotionEffect(const GUtString& sName)
{
    TCtMotionEffectGroup* g = GetMotionEffectGroup(sName);
    if (!g)
        return;
    // Objects the holder has dropped on passing the target must be put back, or they would not fly
    // home.
    for (auto& p : g->objects)
        AddOnce(g->holder, p.get());
    // The own avatar as a target is its motion part, whoever the host knows.
    m_MotionEffectTargets[sName.c_str()] = GetOID();
    g->holder.SetTarget(&m_MotionPart);
    m_iMotionEffectState = 3;
    ShowMotionEffects(1);
}

void TCtPlayer::RestartAllMotionEffects()
{
    for (auto& [name, g] : m_MotionEffects)
    {
        for (auto& p : g->objects)
            AddOnce(g->holder, p.get());
        m_MotionEffectTargets[name] = GetOID();
        g->holder.SetTarget(&m_MotionPart);
    }
    m_iMotionEffectState = 3;
    ShowMotionEffects(1);
}

// Shows and hides nothing itself: it switches the end-of-flight check in UpdateMotionEffects and,
// for all groups together, whether a holder drops an object that passes its target.
void TCtPlayer::ShowMotionEffects(int bFlag)
{
    m_bMotionEffectWatch = bFlag;
    for (auto& [name, g] : m_MotionEffects)
        g->holder.SetRemoveOnPass(bFlag);
}

void TCtPlayer::SetMotionEffectParam(const GUtString& sName, const GUtString& sFile)
{
    TCtMotionEffectGroup* g = GetMotionEffectGroup(sName);
    if (!g)
        return;
    for (auto& p : g->objects)
        p->SetEffect(sFile.c_str());
}

void TCtPlayer::UpdateMotionEffects(int iSteps)
{
    TCtPlayerHost& host = Host();
    // The names are collected first, because the restart and the erase below both change the map
    // that this loop walks.
    std::vector<std::string> lost;
    for (const auto& [name, iOID] : m_MotionEffectTargets)
        // The own avatar is always there to come back to.
        if (iOID != GetOID() && !host.MotionTarget(iOID))
            lost.push_back(name);
    for (const std::string& name : lost)
    {
        const GUtString sName(name.c_str());
        if (TCtMotionEffectGroup* g = GetMotionEffectGroup(sName))
        {
            g->holder.SetTarget(nullptr);
            RestartMotionEffect(sName);
        }
        // The restart has just entered the own OID under this name, so the erase removes that
        // entry, or the old one when no group exists.
        m_MotionEffectTargets.erase(name);
    }
    // Lost targets have been replaced by now, so the holders do not step towards a model the host
    // no longer knows.
    for (auto& [name, g] : m_MotionEffects)
        g->holder.Update(iSteps);
    if (!m_bMotionEffectWatch)
        return;
    for (auto& [name, g] : m_MotionEffects)
    {
        BOOL bFlying = FALSE;
        for (auto& p : g->objects)
        {
            // Being in the holder is the sign of still flying. On the way back, objects that have
            // left it are hidden one by one while the others go on.
            if (g->holder.Contains(p.get()))
                bFlying = TRUE;
            else if (m_iMotionEffectState == 3)
                EndFlight(*p);
        }
        if (bFlying)
            continue;
        if (m_iMotionEffectState == 3)
        {
            for (auto& p : g->objects)
            {
                EndFlight(*p);
                g->holder.Remove(p.get());
            }
            m_iMotionEffectState = 2;
            g->holder.SetActive(FALSE);
        }
        else
            RestartMotionEffect(GUtString(name.c_str()));
    }
}
