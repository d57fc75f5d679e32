/*
 * Moves point-mass models by summed forces and groups them into systems that advance a list
 * together. Each model update turns the stored forces into acceleration, velocity and a new
 * transform, and the scene-object variants then pass that transform to their creature and effects.
 * A system reads a model's position before and after its update to tell whether it has gone past
 * the target, while the target-oriented system first rewrites a steering force and then runs the
 * same pass. The lists hold plain pointers that are never deleted here, so a model must be removed
 * before it is destroyed.
 */
#include "Brookfen/Creature/TCtModel.h"

#include "Brookfen/Stage/TBase.h"
#include "KLib/3D/G3DCreature.h"
#include "KLib/Utility/GUtAssert.h"

#include <algorithm>
#include <cmath>

TCtMeVector MeVectorAdd(const TCtMeVector& a, const TCtMeVector& b)
{
    const float x = a.fMagnitude * a.x + b.fMagnitude * b.x;
    const float y = a.fMagnitude * a.y + b.fMagnitude * b.y;
    const float z = a.fMagnitude * a.z + b.fMagnitude * b.z;
    TCtMeVector r;
    // Magnitude 3 along x plus magnitude 4 along y gives length 5 and direction (0.6, 0.8, 0).
    const float fLength = std::sqrt(x * x + y * y + z * z);
    r.fMagnitude = fLength;
    // Dividing by a length near zero would blow up the direction, so it stays (0, 0, 0) and adds
    // nothing to later sums.
    if (fLength >= 0.0000001f)
    {
        r.x = x / fLength;
        r.y = y / fLength;
        r.z = z / fLength;
    }
    return r;
}

TCtMeModel::TCtMeModel() : m_fMass(0.0f), m_fMaxSpeed(0.0f)
{
    const float afUnit[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::copy(afUnit, afUnit + 12, m_mTransform);
}

int TCtMeModel::Update(int iDt)
{
    // A mass never set (or not positive) would divide by zero: it counts as 1.
    const float fMass = m_fMass > 0.0f ? m_fMass : 1.0f;
    TCtMeVector sum;
    for (const auto& entry : m_Forces)
    {
        TCtMeVector f = entry.second;
        f.fMagnitude = f.fMagnitude * UniformRandom(0.95f, 1.05f) / fMass;
        sum = MeVectorAdd(sum, f);
    }
    m_Acceleration = sum;
    TCtMeVector step = m_Acceleration;
    step.fMagnitude *= static_cast<float>(iDt);
    m_Velocity = MeVectorAdd(m_Velocity, step);
    // Only the magnitude is cut, so the model still turns. The constructor leaves the maximum at
    // 0, so a model stays in place until SetMaxSpeed is called.
    if (m_Velocity.fMagnitude > m_fMaxSpeed)
        m_Velocity.fMagnitude = m_fMaxSpeed;
    const float dx = m_Velocity.x, dy = m_Velocity.y, dz = m_Velocity.z;
    // Side is the heading turned a quarter in the xy plane, and up is side cross forward. Heading
    // (0, 1, 0) gives side (1, 0, 0) and up (0, 0, 1).
    m_mTransform[0] = dy;
    m_mTransform[1] = -dx;
    m_mTransform[2] = 0.0f;
    m_mTransform[3] = dx;
    m_mTransform[4] = dy;
    m_mTransform[5] = dz;
    m_mTransform[6] = -dx * dz;
    m_mTransform[7] = -dy * dz;
    m_mTransform[8] = dx * dx + dy * dy;
    // The speed is a distance per call: iDt has already acted on the velocity and is not applied
    // again.
    m_mTransform[9] += m_Velocity.fMagnitude * dx;
    m_mTransform[10] += m_Velocity.fMagnitude * dy;
    m_mTransform[11] += m_Velocity.fMagnitude * dz;
    return 1;
}

int TCtMeModel::SetTransform(const float afM[12])
{
    std::copy(afM, afM + 12, m_mTransform);
    // The speed is left alone, so the next Update carries on equally fast from the new heading.
    m_Velocity.x = afM[3];
    m_Velocity.y = afM[4];
    m_Velocity.z = afM[5];
    return 1;
}

int TCtMeModel::GetTransform(float afM[12])
{
    std::copy(m_mTransform, m_mTransform + 12, afM);
    return 1;
}

int TCtMeModel::SetMass(float fMass)
{
    m_fMass = fMass;
    return 1;
}

int TCtMeModel::SetMaxSpeed(float fSpeed)
{
    m_fMaxSpeed = fSpeed;
    return 1;
}

int TCtMeModel::SetSpeed(float fSpeed)
{
    m_Velocity.fMagnitude = fSpeed;
    return 1;
}

int TCtMeModel::SetForce(int iID, float fMagnitude, float x, float y, float z)
{
    TCtMeVector f;
    f.fMagnitude = fMagnitude;
    f.x = x;
    f.y = y;
    f.z = z;
    // An id holds one force, which keeps acting on each update until the same id is set again;
    // magnitude 0 silences it.
    m_Forces[iID] = f;
    return 1;
}

TCtMechinacsObject::TCtMechinacsObject(int iUniverseIdx) : MSnCreature(iUniverseIdx, MCLSNUM_CREATURE) {}

void TCtMechinacsObject::GetBoneName(int, char* pName)
{
    GUT_ASSERT(pName);
    pName[0] = 0;
}

void TCtMechinacsObject::_ApplyTransform()
{
    // Without a scene object the motion still runs and only the display is skipped.
    if (G3DCreature* pCreature = Object())
        pCreature->ITransform(m_mTransform, 0);
}

int TCtMechinacsObject::Update(int iDt)
{
    TCtMeModel::Update(iDt);
    _ApplyTransform();
    return 1;
}

int TCtMechinacsObject::SetTransform(const float afM[12])
{
    TCtMeModel::SetTransform(afM);
    _ApplyTransform();
    return 1;
}

TCtMechinacsEffectObject::TCtMechinacsEffectObject(int iUniverseIdx)
    : TCtMechinacsObject(iUniverseIdx), m_iEffectID(-1)
{
    m_SFXManager.SetOwner(this);
}

TCtMechinacsEffectObject::~TCtMechinacsEffectObject()
{
    m_SFXManager.DeleteSFx(m_iEffectID);
}

int TCtMechinacsEffectObject::Update(int iDt)
{
    // The model moves first, so the effects update against the new position.
    TCtMechinacsObject::Update(iDt);
    m_SFXManager.Update(iDt);
    return 1;
}

void TCtMechinacsEffectObject::Show(BOOL bShow, int iA, int iB)
{
    MSnCreature::Show(bShow, iA, iB);
    m_SFXManager.ShowSFx(m_iEffectID, bShow, 1);
}

void TCtMechinacsEffectObject::SetEffect(const char* pFile)
{
    const std::string sFile = pFile ? pFile : "";
    if (m_SFXManager.GetSFx(m_iEffectID))
    {
        if (sFile == m_sEffectFile)
        {
            m_SFXManager.ShowSFx(m_iEffectID, 1, 1);
            return;
        }
        // The old effect goes and the id returns to -1 before AddSFx receives it, so the
        // replacement starts from the no-effect state.
        m_SFXManager.DeleteSFx(m_iEffectID);
        m_iEffectID = -1;
    }
    m_iEffectID = m_SFXManager.AddSFx(m_iEffectID, sFile.c_str(), 1, 1, 1);
    m_sEffectFile = sFile;
}

int TCtMechinacsSystem::Contains(TCtMeModel* pObject) const
{
    return std::find(m_Objects.begin(), m_Objects.end(), pObject) != m_Objects.end() ? 1 : 0;
}

int TCtMechinacsSystem::Remove(TCtMeModel* pObject)
{
    // Add accepts duplicates, and this takes out only the first match.
    auto it = std::find(m_Objects.begin(), m_Objects.end(), pObject);
    if (it == m_Objects.end())
        return 0;
    m_Objects.erase(it);
    return 1;
}

int TCtMechinacsSystem::Update(int iDt)
{
    if (!m_bActive)
        return 0;
    const bool bPass = m_bRemoveOnPass && m_pTarget;
    for (auto it = m_Objects.begin(); it != m_Objects.end();)
    {
        TCtMeModel* p = *it;
        float afBefore[12];
        if (bPass)
            p->GetTransform(afBefore);
        p->Update(iDt);
        if (bPass)
        {
            float afAfter[12], afTarget[12];
            p->GetTransform(afAfter);
            m_pTarget->GetTransform(afTarget);
            const float* p0 = afBefore + 9;
            const float* p1 = afAfter + 9;
            const float* t = afTarget + 9;
            const float m[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
            // Both values project the way to the target onto this step's movement, from the start
            // and from the end. Moving from 4 to 6 past a target at 5 gives 2 and -2, and the
            // negative product means it was passed. A model that did not move gives 0 and stays.
            const float a = (t[0] - p0[0]) * m[0] + (t[1] - p0[1]) * m[1] + (t[2] - p0[2]) * m[2];
            const float b = (t[0] - p1[0]) * m[0] + (t[1] - p1[1]) * m[1] + (t[2] - p1[2]) * m[2];
            if (a * b < 0.0f)
            {
                // The iterator from erase is already the next entry, so the increment below must
                // be skipped.
                it = m_Objects.erase(it);
                continue;
            }
        }
        ++it;
    }
    return 1;
}

int TCtTargetOriented::Update(int iDt)
{
    if (m_pTarget)
    {
        float afTarget[12];
        m_pTarget->GetTransform(afTarget);
        for (TCtMeModel* p : m_Objects)
        {
            float afM[12];
            p->GetTransform(afM);
            float d[3] = {afTarget[9] - afM[9], afTarget[10] - afM[10], afTarget[11] - afM[11]};
            const float fLength = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            // At the target itself the direction stays zero, so the force has no pull.
            if (fLength > 0.0f)
            {
                d[0] /= fLength;
                d[1] /= fLength;
                d[2] /= fLength;
            }
            // Reusing id 1 replaces the previous pull instead of adding to it and leaves forces
            // under other ids alone.
            p->SetForce(1, m_fForce, d[0], d[1], d[2]);
        }
    }
    return TCtMechinacsSystem::Update(iDt);
}
