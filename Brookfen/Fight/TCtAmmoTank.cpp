/*
 * Flies projectiles and beams from a start point to a target and shows the hit on arrival.
 * TCtAmmoTank::Fire finds or makes the template for a kind and source, takes an idle _Ammo from it
 * or a new one, and launches it. TCtAmmoTank::Update drives those in flight until their own Update
 * returns 0, then hands them back to their template. Since objects are used again, Launch has to
 * set anew whatever the last flight changed. The subclasses differ in movement and share target
 * lookup and arrival from _Ammo.
 */
#include "Brookfen/Fight/TCtAmmoTank.h"

#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DKxUtil.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/3D/G3DSFXNode.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtAssert.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnScene.h"

#include <algorithm>

namespace
{
// Start and target closer than this give no usable direction, so the launch is refused before
// anything is divided by the length.
const float kTiny = 0.00001f;

// An empty name gives null, as in the two makers below; the code that uses the nodes tests for it.
G3DNode* MakeModel(const GUtString& sName)
{
    return sName.IsEmpty() ? nullptr : new G3DDfNode(sName.c_str(), TRUE, 0, 0);
}

// Skeleton, motion and the one skin all carry the row's name.
G3DMSCreature* MakeCreature(const GUtString& sName)
{
    if (sName.IsEmpty())
        return nullptr;
    G3DMSData data;
    data.SkeletonFile(sName);
    data.MotionFile(sName);
    data.AddSkinFile(sName);
    return new G3DMSCreature(&data, TRUE, 0, 0, TRUE, FALSE);
}

G3DNode* MakeSFX(const GUtString& sName)
{
    return sName.IsEmpty() ? nullptr : new G3DSFXNode(sName.c_str(), TRUE, 0, 0);
}

LFnScene& Scene0()
{
    return G3DGetScene(0, 0).GetHandle();
}
} // namespace

// --- _Ammo ---

_Ammo::_Ammo(const _AmmoID& id) : m_ID(id)
{
    m_bDeleteNext = FALSE;
    // An item row gives a model, or a creature if it names no model, plus an effect; a skill row
    // gives only an effect. If the row is missing the ammo has no nodes, but it can still fly and
    // arrive.
    if (id.m_iSource == _AmmoID::kSourceItem)
    {
        if (const TIsItemTableEntry* pRow = TPrPlayer::GetTables()->GetItemRow(id.m_iSourceID))
        {
            m_pModel = MakeModel(pRow->m_sModelName);
            if (!m_pModel)
                m_pCreature = MakeCreature(pRow->m_sModelName2);
            m_pSFX = MakeSFX(pRow->m_sSFXName);
        }
    }
    else if (id.m_iSource == _AmmoID::kSourceSkill)
    {
        const TFsSkillTable1Entry* pRow = TFsFightingSystem::ms_pSkillTable1
                                              ? TFsFightingSystem::ms_pSkillTable1->Find(id.m_iSourceID)
                                              : nullptr;
        if (pRow)
            m_pSFX = MakeSFX(pRow->m_sHitSFX);
    }
    // Nodes stay hidden until Launch has placed them, so an idle ammo is not seen in the scene.
    _ShowNodes(FALSE);
}

_Ammo::~_Ammo()
{
    delete m_pModel;
    delete m_pCreature;
    delete m_pSFX;
}

void _Ammo::Hide()
{
    _ShowNodes(FALSE);
}

void _Ammo::_ShowNodes(BOOL bShow)
{
    for (G3DNode* p : {m_pModel, m_pSFX})
        if (p)
            p->IShow(bShow ? 1 : 0);
    if (m_pCreature)
        m_pCreature->IShow(bShow);
}

// Target id 0 means the fixed point in m_Desc, so _TakeDesc has to run first. Otherwise the point
// is the creature's present position, raised by the third value of its bound. FALSE means the
// creature is no longer in the world.
BOOL _Ammo::_TargetPoint(int iTargetOID, GMhVector& out) const
{
    if (!iTargetOID)
    {
        out = m_Desc.m_TargetPos;
        return TRUE;
    }
    TCtCreature* pCreature = TFsWorld::Get().FindCreature(iTargetOID);
    if (!pCreature)
        return FALSE;
    out = GMhVector(pCreature->Position());
    out.z += pCreature->GetRealBound()[2];
    return TRUE;
}

// Turns and moves the nodes to the given pose. A zero forward vector returns FALSE and changes
// nothing.
BOOL _Ammo::_Place(const GMhVector& forwardIn, const GMhVector& position)
{
    GMhVector forward = forwardIn;
    if (forward.SquareOfLength() <= 0.0f)
        return FALSE;
    forward.Normalize();
    // These axes stay for a forward vector along z, where the cross product with (0, 0, 1) would
    // be zero and could not be normalized.
    GMhVector side(1, 0, 0), up(0, -1, 0);
    if (forward.x != 0.0f || forward.y != 0.0f)
    {
        side = forward.Cross(GMhVector(0, 0, 1));
        side.Normalize();
        up = side.Cross(forward);
    }
    m_Position = position;
    // Four rows of three: side, forward, up and position. A forward of (0, 1, 0) gives side (1, 0,
    // 0) and up (0, 0, 1).
    const float m[12] = {side.x, side.y, side.z, forward.x,  forward.y,  forward.z,
                         up.x,   up.y,   up.z,   position.x, position.y, position.z};
    for (G3DNode* p : {m_pModel, m_pSFX})
        if (p)
            p->ITransform(m, REPLACE);
    if (m_pCreature)
        m_pCreature->ITransform(m, REPLACE);
    return TRUE;
}

// Shifts m_Position along with the nodes; the homing and arcing updates compute from it, so the
// two must not drift apart.
void _Ammo::_Move(const GMhVector& v)
{
    m_Position += v;
    for (G3DNode* p : {m_pModel, m_pSFX})
        if (p)
            p->ITranslate(v, GLOBAL);
    if (m_pCreature)
        m_pCreature->ITranslate(v, GLOBAL);
}

void _Ammo::_Advance(int iSteps)
{
    if (m_pSFX)
        m_pSFX->IXONextFrame(iSteps, TRUE);
}

// Notes the creature's id beside its pointer, because the pointer may be stale by the time the
// ammo arrives.
void _Ammo::_TakeDesc(const TCtHitDesc& desc)
{
    m_Desc = desc;
    m_iHitCreatureOID = desc.m_pHitCreature ? static_cast<int>(desc.m_pHitCreature->CreatureOID()) : 0;
}

// Shows the result of the hit. The stored creature pointer is only tested for null; the creature
// itself is looked up again by id. Without a hit creature, a record in the description goes to the
// fighting system instead.
void _Ammo::_Arrive()
{
    if (m_Desc.m_pHitCreature)
    {
        // The creature may have left the world during the flight: its queue went with it.
        TCtCreature* pHit = TFsWorld::Get().FindCreature(m_iHitCreatureOID);
        if (!pHit)
            return;
        pHit->FlushBoardInfo();
        if (!m_Desc.m_sHitSFX.IsEmpty())
            pHit->CreateMsnSFX(m_Desc.m_sHitSFX, m_Desc.m_TargetPos, 1);
    }
    else if (m_Desc.m_bHasRecord)
        if (TCtFightingSystem* pFighting = TCtFightingSystem::ForCreatures())
        {
            TFsBoardInfo record = m_Desc.m_Record;
            pFighting->ShowHit(record, nullptr);
        }
}

// Places the ammo and shows it, returning 1 if it is under way and 0 if there is no target or
// direction. The forward axis points backwards, from target to start, which is why a given
// direction is negated.
int _Ammo::Launch(int iTargetOID, const TCtHitDesc& desc, const float* pStart, const float* pDirection, int)
{
    _TakeDesc(desc);
    GUT_ASSERT(pStart);
    const GMhVector start(pStart);
    GMhVector forward;
    if (pDirection)
        forward = GMhVector(pDirection) * -1.0f;
    else
    {
        GMhVector target;
        if (!_TargetPoint(iTargetOID, target))
            return 0;
        forward = start - target;
    }
    if (!_Place(forward, start))
        return 0;
    _ShowNodes(TRUE);
    return 1;
}

// --- AmmoFastFlatly ---

int AmmoFastFlatly::Launch(int iTargetOID, const TCtHitDesc& desc, const float* pStart,
                           const float* pDirection, int iFlag)
{
    // Comes before _TargetPoint, which reads the description when the target id is 0.
    _TakeDesc(desc);
    GMhVector target;
    if (!pStart || !_TargetPoint(iTargetOID, target))
        return 0;
    GMhVector v = target - pStart;
    const float fLength = v.Length();
    if (fLength < kTiny)
        return 0;
    v = v / fLength;
    m_Velocity = v * m_fSpeed;
    // Whole steps only: a length of 95 at speed 10 gives 9. A length below the speed gives 0, and
    // the first Update then ends the flight.
    m_iSteps = static_cast<int>(fLength / m_fSpeed);
    (void)pDirection;
    return _Ammo::Launch(iTargetOID, desc, pStart, v, iFlag);
}

// Keeps the velocity from the launch, so a target that moves on is not followed. Arrival depends
// on the step count alone, not on the distance left.
int AmmoFastFlatly::Update(int iSteps)
{
    for (int i = 0; i < iSteps; ++i)
        _Move(m_Velocity);
    _Advance(iSteps);
    m_iSteps -= iSteps;
    if (m_iSteps > 0)
        return 1;
    _Arrive();
    return 0;
}

// --- AmmoArcing ---

int AmmoArcing::Launch(int iTargetOID, const TCtHitDesc& desc, const float* pStart, const float* pDirection,
                       int iFlag)
{
    _TakeDesc(desc);
    GMhVector target;
    if (!pStart || !_TargetPoint(iTargetOID, target))
        return 0;
    const GMhVector v = target - pStart;
    const float fLength = v.Length();
    if (fLength < kTiny)
        return 0;
    m_Velocity = v / fLength * m_fSpeed;
    m_iSteps = static_cast<int>(fLength / m_fSpeed);
    const float n = static_cast<float>(m_iSteps);
    // Raised so that the arc comes back to the target's height.
    m_Velocity.z += (m_fGravity * n * n / 2.0f) * m_fSpeed / fLength;
    GMhVector direction = m_Velocity;
    direction.Normalize();
    (void)pDirection;
    return _Ammo::Launch(iTargetOID, desc, pStart, direction, iFlag);
}

int AmmoArcing::Update(int iSteps)
{
    for (int i = 0; i < iSteps; ++i)
    {
        // Turns the nodes along the velocity of the next step, so the ammo tips over as it falls.
        // A purely vertical flight is only moved and keeps its orientation.
        if (m_Velocity.x != 0.0f || m_Velocity.y != 0.0f)
            _Place((m_Velocity - GMhVector(0, 0, m_fGravity)) * -1.0f, m_Position + m_Velocity);
        else
            _Move(m_Velocity);
        m_Velocity.z -= m_fGravity;
    }
    _Advance(iSteps);
    m_iSteps -= iSteps;
    if (m_iSteps > 0)
        return 1;
    _Arrive();
    return 0;
}

// --- AmmoMissile ---

int AmmoMissile::Launch(int iTargetOID, const TCtHitDesc& desc, const float* pStart, const float* pDirection,
                        int iFlag)
{
    _TakeDesc(desc);
    // Kept because Update looks the target up again on each call.
    m_iTargetOID = iTargetOID;
    GMhVector target;
    if (!pStart || !_TargetPoint(iTargetOID, target))
        return 0;
    GMhVector d = target - pStart;
    const float fLength = d.Length();
    if (fLength < kTiny)
        return 0;
    d = d / fLength;
    // Resets the speed, which the previous flight of a reused missile had raised.
    m_fSpeed = 1.0f;
    m_Velocity = d * m_fSpeed;
    (void)pDirection;
    return _Ammo::Launch(iTargetOID, desc, pStart, d, iFlag);
}

// Aims afresh at the target's present position on each call, so the missile has no step count and
// ends when it comes within m_fRadius.
int AmmoMissile::Update(int iSteps)
{
    GMhVector target;
    // A vanished target ends the missile without a hit.
    if (!_TargetPoint(m_iTargetOID, target))
        return 0;
    const GMhVector d = target - m_Position;
    const float fLength = d.Length();
    if (fLength < m_fRadius)
    {
        _Arrive();
        return 0;
    }
    m_Velocity = d / fLength * m_fSpeed;
    // Speeds up until the speed reaches the radius: with a radius of 2 it goes 1.0, 1.4, 1.8, 2.2
    // and then stays.
    if (m_fSpeed < m_fRadius)
        m_fSpeed += 0.4f;
    _Move(m_Velocity);
    _Advance(iSteps);
    return 1;
}

// --- AmmoLaser ---

const char* AmmoLaser::StyleTexture(int iStyle)
{
    static const char* const s_apTextures[6] = {"light603_5", "light02mod", "liaofeng",
                                                "lightd00",   "light603_1", "light603_2"};
    return s_apTextures[std::clamp(iStyle, 0, 5)];
}

AmmoLaser::~AmmoLaser()
{
    _DeleteNode();
}

// An id of 0 stands for no node, so repeated calls do no harm.
void AmmoLaser::_DeleteNode()
{
    if (m_iNodeID)
        Scene0().DeleteNode(static_cast<NODEid>(m_iNodeID));
    m_iNodeID = 0;
}

// Builds the beam as a scene node of two crossed rectangles between the start and the target
// point. Both ends are fixed here; Update does not follow the target.
int AmmoLaser::Launch(int iTargetOID, const TCtHitDesc& desc, const float* pStart, const float*, int)
{
    _TakeDesc(desc);
    GMhVector far;
    if (!pStart || !_TargetPoint(iTargetOID, far))
        return 0;
    // A reused beam may still hold a node, whose id would be lost when the new one is stored.
    _DeleteNode();
    m_iSteps = desc.m_iBeamSteps;
    m_iStyle = std::clamp(desc.m_iBeamStyle, 0, 5);
    // A half width of 1 becomes 3 and one of 20 becomes 15.
    m_fHalfWidth = std::clamp(desc.m_fBeamHalfWidth, 3.0f, 15.0f);
    const GMhVector start(pStart);
    m_Position = start;
    const float w = m_fHalfWidth;
    const GMhVector up(0, 0, w);
    // The beam's direction turned by 90 degrees in the xy plane. It is zero for a vertical beam,
    // hence the test before normalizing.
    GMhVector h(-(far.y - start.y), far.x - start.x, 0);
    if (h.SquareOfLength() > 0.0f)
    {
        h.Normalize();
        h = h * w;
    }
    // Corners 0 to 3 form the upright rectangle, 4 to 7 the level one, each going round from start
    // to far end and back.
    const GMhVector corners[kVertices] = {start + up, far + up, far - up, start - up,
                                          start + h,  far + h,  far - h,  start - h};
    // The first coordinate runs across the beam and the second along it, which lets Update slide
    // the texture lengthwise.
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float white[3] = {1, 1, 1};
    LFnGameWorld& world = G3DUniverse::GetUniverse(0).GetHandle();
    const MATERIALid material =
        world.CreateMaterial(StyleTexture(m_iStyle), 0, white, white, white, 1.0f, white, 0, 0, 0, 0);
    G3DGeometryMaker maker(kVertices, 4, 0, 0, nullptr, 0, nullptr, kVertexLength, 5);
    for (int i = 0; i < kVertices; ++i)
    {
        const float v[kVertexLength] = {corners[i].x, corners[i].y, corners[i].z, 1, 1, 1,
                                        uv[i % 4][0], uv[i % 4][1]};
        maker.AddVertex(v, FALSE);
    }
    // Two triangles for each rectangle, the second pair using the same pattern with 4 added.
    const int triangles[4][3] = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}};
    for (const auto& t : triangles)
    {
        const int record[5] = {static_cast<int>(material), 0, t[0], t[1], t[2]};
        maker.AddPolygon(record, FALSE);
    }
    m_iNodeID = static_cast<int>(maker.CreateNode(1, 0, 0));
    if (m_iNodeID)
    {
        LFnNode node;
        node.SetObjectID(static_cast<NODEid>(m_iNodeID));
        node.SetRenderOption(11, 5);
        node.SetRenderOption(12, 2);
        node.SetRenderOption(13, 0);
        node.SetRenderOption(10, 0);
    }
    return 1;
}

// Counts the steps down while sliding and fading the beam. At the end the hit is shown and the
// node deleted; a beam without a node ends at once.
int AmmoLaser::Update(int iSteps)
{
    if (!m_iNodeID)
        return 0;
    m_iSteps -= iSteps;
    if (m_iSteps <= 0)
    {
        _Arrive();
        _DeleteNode();
        return 0;
    }
    LFnNode node;
    node.SetObjectID(static_cast<NODEid>(m_iNodeID));
    const int* piCount = static_cast<const int*>(node.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
    const int* piLength = static_cast<const int*>(node.GetTriangleData(TRIANGLE_VERTEX_LENGTH));
    // Element 7 of a vertex is its second texture coordinate. The stride comes from the node, and
    // shorter vertices are left alone so that the write stays inside each one.
    if (float* pVertices = static_cast<float*>(node.GetTriangleData(TRIANGLE_VERTEX)))
        if (piCount && piLength && *piLength >= kVertexLength)
            for (int i = 0; i < *piCount; ++i)
                pVertices[i * *piLength + 7] -= 0.1f;
    // Fades towards the end: 40 steps left give 0.9, 16 give 0.5 and 8 give 0.25.
    const float fShare = static_cast<float>(m_iSteps) / 32.0f;
    m_fOpacity = fShare >= 1.0f ? 0.9f : fShare;
    node.SetOpaque(m_fOpacity);
    node.Update(8, 0);
    return 1;
}

// --- _AmmoTemplate ---

_AmmoTemplate::~_AmmoTemplate() = default;

// Prefers an idle ammo over a new one, which saves loading its nodes again. An unknown kind gives
// null.
_Ammo* _AmmoTemplate::Take()
{
    if (m_Idle.GetCount() > 0)
        return static_cast<_Ammo*>(m_Idle.Remove(0));
    switch (m_ID.m_iKind)
    {
    case _AmmoID::kFast:
        return new AmmoFastFlatly(m_ID);
    case _AmmoID::kArcing:
        return new AmmoArcing(m_ID);
    case _AmmoID::kMissile:
        return new AmmoMissile(m_ID);
    case _AmmoID::kBeam:
        return new AmmoLaser(m_ID);
    default:
        return nullptr;
    }
}

// Hides the ammo before it becomes available again; it must no longer be in flight, or two flights
// could share it.
void _AmmoTemplate::Return(_Ammo* pAmmo)
{
    GUT_ASSERT(pAmmo);
    pAmmo->Hide();
    m_Idle.Add(pAmmo);
}

// --- TCtAmmoTank ---

TCtAmmoTank::~TCtAmmoTank() = default;

_AmmoTemplate* TCtAmmoTank::FindTemplate(const _AmmoID& id)
{
    // Uses find rather than the index operator, which would add an empty entry for an unknown id.
    auto it = m_Templates.find(id);
    return it == m_Templates.end() ? nullptr : it->second.get();
}

void TCtAmmoTank::Fire(int iKind, int iSourceID, const float* pStart, const float* pDirection, int iTargetOID,
                       const TCtHitDesc& desc, int iSource)
{
    // Tested before the map is touched, so a kind out of range leaves no template behind.
    if (iKind < _AmmoID::kFast || iKind > _AmmoID::kBeam)
        return;
    const _AmmoID id{iKind, iSourceID, iSource};
    // The index operator adds an empty pointer for a new id, and the template is then made on
    // first use.
    std::unique_ptr<_AmmoTemplate>& pTemplate = m_Templates[id];
    if (!pTemplate)
        pTemplate = std::make_unique<_AmmoTemplate>(id);
    _Ammo* pAmmo = pTemplate->Take();
    if (!pAmmo)
        return;
    // A refused launch sends the ammo straight back to the idle list, so it is neither lost nor
    // updated.
    if (pAmmo->Launch(iTargetOID, desc, pStart, pDirection, 0) == 1)
        m_Flying.Add(pAmmo);
    else
        pTemplate->Return(pAmmo);
}

void TCtAmmoTank::Update(int iSteps)
{
    // Done ones are taken out after the pass: an arrival may fire again.
    std::vector<_Ammo*> done;
    // The count is taken once, so ammo fired by an arrival during the pass waits for the next
    // Update.
    const int n = m_Flying.GetCount();
    for (int i = 0; i < n; ++i)
    {
        auto* pAmmo = static_cast<_Ammo*>(m_Flying.GetAt(i));
        if (pAmmo && pAmmo->Update(iSteps) == 0)
            done.push_back(pAmmo);
    }
    for (_Ammo* pAmmo : done)
    {
        // Leaves the flying list before the template gets it back, so an ammo is never in flight
        // and idle together.
        m_Flying.Remove(pAmmo);
        if (_AmmoTemplate* pTemplate = FindTemplate(pAmmo->GetID()))
            pTemplate->Return(pAmmo);
        else
            delete pAmmo;
    }
}
