/*
 * Turns calls on a node handle into calls on the node that its id names. A handle keeps just the
 * id in m_uObjectID, and calls that reach a node look it up again through one of the two WithNode
 * helpers, so no node pointer outlives a call and a node that has gone is noticed at the next use.
 * Ids of scenes, lights, shaders and force fields are resolved here before the node sees them,
 * while parents, terrains, collision partners and pose sets are passed on as ids. The real work is
 * done in iL3DNode; what is decided here is the stale result, some conversions and checks, and the
 * upkeep of the local force list.
 */
#include "engine/world/LFnNode.h"

#include "engine/objects/iL3DLight.h"
#include "engine/objects/iL3DNode.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyShader.h"

// Resolves an id and accepts the node only if its m_iKind is the one asked for; kind 0 accepts any
// node. The id of a light asked for as KX_NODE_FORCEFIELD gives null, just as an unknown id does.
// Callers that cast the result to a derived class depend on this test.
iL3DNode* LFnNode::FindNodeOfKind(uint32_t uID, int iKind)
{
    iL3DNode* p = KxFindNode(uID);
    // The null test has to come first, since m_iKind is read through the pointer.
    return p && (iKind == 0 || p->m_iKind == iKind) ? p : nullptr;
}

namespace
{
// Runs f on the node and returns its result, or returns stale when the id finds nothing. R is
// deduced from stale alone and the result of f is converted to it, so the type of that argument
// matters: 0u for ids, -1.0f for frames, and a cast null for pointers, as a bare nullptr would
// give R the wrong type.
template <typename R, typename F> R WithNode(uint32_t uID, R stale, F f)
{
    iL3DNode* p = KxFindNode(uID);
    return p ? f(p) : stale;
}

// The form for calls without a result, picked because it takes two arguments instead of three. A
// stale id skips f altogether, so output arguments that f would fill keep what the caller had in
// them.
template <typename F> void WithNode(uint32_t uID, F f)
{
    if (iL3DNode* p = KxFindNode(uID))
        f(p);
}
} // namespace

// ---------------------------------------------------------------- hierarchy, visibility, rendering

SCENEid LFnNode::GetHost()
{
    // The node gives its host as an object, which is turned into an id here so that the caller
    // holds no scene pointer.
    return WithNode(m_uObjectID, 0u, [](iL3DNode* p) { return KxGetSceneID(p->GetHost()); });
}

NODEid LFnNode::GetParent()
{
    // Unlike the host, the parent comes from the node as an id already and needs no conversion.
    return WithNode(m_uObjectID, 0u, [](iL3DNode* p) { return p->GetParent(); });
}

void LFnNode::SetParent(NODEid uParent)
{
    // uParent is not looked up here; the node receives whatever id was given, 0 included.
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetParent(uParent); });
}

void LFnNode::ChangeScene(SCENEid uScene)
{
    // The scene is resolved before the node is touched, so an unknown scene id leaves the node in
    // its present scene.
    iL3DScene* pScene = KxFindScene(uScene);
    if (!pScene)
        return;
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->ChangeScene(pScene, 1); });
}

void LFnNode::SetVisible(int bVisible)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetVisible(bVisible); });
}

int LFnNode::IsVisible()
{
    // A stale id and a hidden node both give 0. For a live node this is the stored flag itself.
    return WithNode(m_uObjectID, 0, [](iL3DNode* p) { return p->m_iVisible; });
}

void LFnNode::SetOpaque(float fOpacity)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetOpaque(fOpacity); });
}

void LFnNode::SetRenderMode(int iMode)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetRenderMode(iMode); });
}

void LFnNode::SetRenderOption(uint32_t uOption, uint32_t uValue)
{
    // Both numbers are reinterpreted as signed, so a value with the top bit set reaches the node
    // as a negative int: 0xFFFFFFFF arrives as -1.
    WithNode(m_uObjectID,
             [&](iL3DNode* p) { p->SetRenderOption(static_cast<int>(uOption), static_cast<int>(uValue)); });
}

void LFnNode::SetViewCheck(int bCheck)
{
    // Written straight to the field with the caller's value kept as it is, whereas ShowBoundingBox
    // reduces its flag to 0 or 1.
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->m_iViewCheck = bCheck; });
}

void LFnNode::ShowBoundingBox(int bShow)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->m_Bounds.m_iShowBox = bShow ? 1 : 0; });
}

void LFnNode::GetBoundingBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                             float* pMaxZ, float* pCentre, float* pRadius)
{
    // Box and sphere are read under one lookup, so both describe the same node. With a stale id
    // none of the eight outputs is written; a caller that cannot rule this out must preset them.
    WithNode(m_uObjectID,
             [&](iL3DNode* p)
             {
                 p->GetBoundingBox(pMinX, pMaxX, pMinY, pMaxY, pMinZ, pMaxZ);
                 p->GetBoundingSphere(pCentre, pRadius);
             });
}

void LFnNode::SetName(const char* pName)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetName(pName); });
}

const char* LFnNode::GetName()
{
    return WithNode(m_uObjectID, static_cast<const char*>(nullptr), [](iL3DNode* p) { return p->GetName(); });
}

void LFnNode::ApplyLocalLight(NODEid uLight)
{
    // The kind test is what makes the cast valid: an id that names a node of another kind gives
    // null and the call ends without effect.
    auto* pLight = static_cast<iL3DLight*>(FindNodeOfKind(uLight, KX_NODE_LIGHT));
    if (!pLight)
        return;
    // A second lookup, this time for the handle's own node; both ids must be live for the light to
    // be applied.
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->ApplyLocalLight(pLight); });
}

void LFnNode::RemoveLocalLight(NODEid uLight)
{
    // Same test as in ApplyLocalLight. Once the light's id no longer resolves, this returns before
    // the node's own lights are looked at.
    auto* pLight = static_cast<iL3DLight*>(FindNodeOfKind(uLight, KX_NODE_LIGHT));
    if (!pLight)
        return;
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->RemoveLocalLight(pLight); });
}

void LFnNode::ApplyVertexShader(VERTEXSHADERid uShader)
{
    // The shader is looked up only when the node exists, and the outcome is handed on as it is, so
    // the case of an id that names no shader is left to the node's method.
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->ApplyVertexShader(KxFindVertexShader(uShader)); });
}

void LFnNode::TakeOffVertexShader()
{
    WithNode(m_uObjectID, [](iL3DNode* p) { p->TakeOffVertexShader(); });
}

void LFnNode::ApplyPixelShader(PIXELSHADERid uShader)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->ApplyPixelShader(KxFindPixelShader(uShader)); });
}

void LFnNode::TakeOffPixelShader()
{
    WithNode(m_uObjectID, [](iL3DNode* p) { p->TakeOffPixelShader(); });
}

// ---------------------------------------------------------------- transform

void LFnNode::Translate(float x, float y, float z, uint32_t uMode)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->Translate(x, y, z, static_cast<int>(uMode)); });
}

// Axis codes 0 to 5 reach the node unchanged; 6 and above become -1. The limit is applied before
// the cast, so a huge code such as 0xFFFFFFFF and a small wrong one such as 6 end up alike.
void LFnNode::Rotate(uint32_t uAxis, float fDegrees, uint32_t uMode)
{
    // An axis code past the int range is no axis, as any other unknown code.
    const int iAxis = uAxis > 5 ? -1 : static_cast<int>(uAxis);
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->Rotate(iAxis, fDegrees, static_cast<int>(uMode)); });
}

void LFnNode::Quaternion(float w, float x, float y, float z, uint32_t uMode)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->Quaternion(w, x, y, z, static_cast<int>(uMode)); });
}

void LFnNode::Scale(float x, float y, float z, uint32_t uMode)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->Scale(x, y, z, static_cast<int>(uMode)); });
}

void LFnNode::SetMatrix(const float* pMatrix, uint32_t uMode)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetMatrix(pMatrix, static_cast<int>(uMode)); });
}

const float* LFnNode::GetMatrix()
{
    // This is the local matrix; GetGlobalMatrix gives the global one. Null means a stale id, so
    // test the pointer before reading through it.
    return WithNode(m_uObjectID, static_cast<const float*>(nullptr),
                    [](iL3DNode* p) { return p->GetLocalMatrix(); });
}

const float* LFnNode::GetGlobalMatrix()
{
    return WithNode(m_uObjectID, static_cast<const float*>(nullptr),
                    [](iL3DNode* p) { return p->GetGlobalMatrix(); });
}

void LFnNode::ApplyTransformToVertex()
{
    WithNode(m_uObjectID, [](iL3DNode* p) { p->ApplyTransformToVertex(); });
}

void LFnNode::GetPosition(float* pPosition, float* pFacing, float* pUp)
{
    // The three vectors come from the node's global frame, not its local matrix. They stay
    // unwritten for a stale id.
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->GetGlobalFrame(pPosition, pFacing, pUp); });
}

void LFnNode::SetProbe(float fFirst, float fSecond)
{
    WithNode(m_uObjectID,
             [&](iL3DNode* p)
             {
                 // The pair is stored without clamping or reordering, and no other node state is
                 // updated here.
                 p->m_afProbe[0] = fFirst;
                 p->m_afProbe[1] = fSecond;
             });
}

// ---------------------------------------------------------------- display elements

NODEid LFnNode::Clone()
{
    // The result is again a node id, to be used through a handle of its own; 0 means that this
    // handle was stale.
    return WithNode(m_uObjectID, 0u, [](iL3DNode* p) { return p->Clone(); });
}

NODEid LFnNode::Copy()
{
    return WithNode(m_uObjectID, 0u, [](iL3DNode* p) { return p->Copy(); });
}

void LFnNode::Update(int iFlags, int bRecomputeBounds)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->Update(iFlags, bRecomputeBounds); });
}

void LFnNode::SetLabel(uint32_t uLabel)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetLabel(static_cast<int>(uLabel)); });
}

int LFnNode::GotoLabel(uint32_t uLabel, int iSteps)
{
    // The label is cast exactly as in SetLabel, so one such as 0x80000000 is set and sought as the
    // same negative number. Changing one cast without the other would break the match.
    return WithNode(m_uObjectID, 0,
                    [&](iL3DNode* p) { return p->GotoLabel(static_cast<int>(uLabel), iSteps); });
}

void LFnNode::DeleteCurrentElement()
{
    WithNode(m_uObjectID, [](iL3DNode* p) { p->DeleteCurrentElement(); });
}

void LFnNode::ShowElement(int bShow)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->ShowElement(bShow); });
}

uint32_t LFnNode::GetElementType()
{
    return WithNode(m_uObjectID, 0u, [](iL3DNode* p) { return static_cast<uint32_t>(p->GetElementType()); });
}

void LFnNode::MakeDisplayElementDirty()
{
    WithNode(m_uObjectID, [](iL3DNode* p) { p->MakeDisplayElementDirty(); });
}

int LFnNode::GetMaterials()
{
    // A null output asks the node for the number of materials alone; the other overload uses the
    // same query to size its list.
    return WithNode(m_uObjectID, 0, [](iL3DNode* p) { return p->GetMaterials(nullptr); });
}

void LFnNode::GetMaterials(MATERIALid* pOut)
{
    // pOut needs room for as many entries as the overload without arguments returns. The count is
    // taken afresh here, so a buffer sized earlier is too small if the node has gained materials
    // since.
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->ListMaterials(pOut, p->GetMaterials(nullptr)); });
}

int LFnNode::ReplaceMaterial(MATERIALid iOld, MATERIALid iNew, int bRelease)
{
    return WithNode(m_uObjectID, 0, [&](iL3DNode* p) { return p->ReplaceMaterial(iOld, iNew, bRelease); });
}

int LFnNode::Board(const float* pPosition, float fWidth, float fHeight, const char* pTexture,
                   int iTextureWord, int bAlpha, uint8_t keyRed, uint8_t keyGreen, uint8_t keyBlue,
                   int bRecomputeBounds)
{
    // A stale id gives -1 here, not the 0 that other calls returning an int use.
    return WithNode(m_uObjectID, -1,
                    [&](iL3DNode* p)
                    {
                        return p->Board(pPosition, fWidth, fHeight, pTexture, iTextureWord, bAlpha, keyRed,
                                        keyGreen, keyBlue, bRecomputeBounds);
                    });
}

void LFnNode::IndexedTriangles(const float* pVertices, int iVertexCount, int iFrames,
                               const int32_t* pTriangles, int iTriangleCount, int bSmooth,
                               int bRecomputeBounds, uint32_t uFormat, const float* pExtra,
                               const int32_t* pExtraSizes, int iExtraSets)
{
    WithNode(m_uObjectID,
             [&](iL3DNode* p)
             {
                 // Transparency is checked again only if the node reports that it took the new
                 // triangles. The outcome is not returned, so the caller cannot learn from this
                 // call whether they were accepted.
                 if (p->IndexedTriangles(pVertices, iVertexCount, iFrames, pTriangles, iTriangleCount,
                                         bSmooth, bRecomputeBounds, static_cast<int>(uFormat), pExtra,
                                         pExtraSizes, iExtraSets))
                     p->CheckTransparency(1);
             });
}

void LFnNode::AppendTriangles(const float* pVertices, int iVertexCount, const int32_t* pTriangles,
                              int iTriangleCount, int bSmooth, int bUpdate, const float* pExtra)
{
    WithNode(m_uObjectID,
             [&](iL3DNode* p)
             {
                 p->AppendTriangles(pVertices, iVertexCount, pTriangles, iTriangleCount, bSmooth, bUpdate,
                                    pExtra);
                 // The check is tied to bUpdate and not to the result of the append, so a run of
                 // appends can put it off: three batches passed with 0, 0 and 1 check transparency
                 // once, after the last one.
                 if (bUpdate)
                     p->CheckTransparency(1);
             });
}

void* LFnNode::GetTriangleData(int iField)
{
    // The pointer is untyped, so the caller has to cast it to suit the field it asked for. A stale
    // id gives null, as it does for GetBoardData and GetLineData.
    return WithNode(m_uObjectID, static_cast<void*>(nullptr),
                    [&](iL3DNode* p) { return p->GetTriangleData(iField); });
}

void* LFnNode::GetBoardData(int iField)
{
    return WithNode(m_uObjectID, static_cast<void*>(nullptr),
                    [&](iL3DNode* p) { return p->GetBoardData(iField); });
}

void LFnNode::Lines(int iType, MATERIALid iMaterial, const float* pPoints, int iCount, int bUpdateBounds)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->Lines(iType, iMaterial, pPoints, iCount, bUpdateBounds); });
}

void LFnNode::AppendLines(const float* pPoints, int iCount, int bUpdateBounds)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->AppendLines(pPoints, iCount, bUpdateBounds); });
}

void* LFnNode::GetLineData(int iField)
{
    return WithNode(m_uObjectID, static_cast<void*>(nullptr),
                    [&](iL3DNode* p) { return p->GetLineData(iField); });
}

void LFnNode::AppendExtraTextureCoordinates(const float* pExtra, const int32_t* pSizes, int iSets)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->AppendExtraTextureCoordinates(pExtra, pSizes, iSets); });
}

int LFnNode::NextVertexArray(int iStep, int iMode, int bAllElements)
{
    return WithNode(m_uObjectID, 0,
                    [&](iL3DNode* p) { return p->NextVertexArray(iStep, iMode, bAllElements); });
}

// ---------------------------------------------------------------- motion

void LFnNode::SetPoseSet(POSESETid uPoseSet)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetPoseSet(uPoseSet); });
}

void LFnNode::AllocateMotion(uint32_t uKind, int iFrames, int bZeroFill)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->AllocateMotion(uKind, iFrames, bZeroFill); });
}

void LFnNode::ModifyMotionData(int iFrame, const float* pValues)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->ModifyMotionData(iFrame, pValues); });
}

void LFnNode::SetPose(int iPose, float fFrame)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetPose(iPose, fFrame); });
}

void LFnNode::SetPoseConnection(int iPose, int iNextPose, float fFrame)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetPoseConnection(iPose, iNextPose, fFrame); });
}

int LFnNode::SetPoseContinuous(int iPoseA, int iPoseB, float fTime, float fBlendStart, float fBlendEnd, int bMatch)
{
    // A stale id gives 0, as in SetPoseCrossBlending; the other pose setters return nothing and so
    // give no sign of it.
    return WithNode(m_uObjectID, 0, [&](iL3DNode* p) {
        return p->SetPoseContinuous(iPoseA, iPoseB, fTime, fBlendStart, fBlendEnd, bMatch);
    });
}

int LFnNode::SetPoseCrossBlending(int iPoseA, int iPoseB, float fTime)
{
    return WithNode(m_uObjectID, 0, [&](iL3DNode* p) { return p->SetPoseCrossBlending(iPoseA, iPoseB, fTime); });
}

void LFnNode::SetBlendTree(int iTree, float fTime)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetBlendTree(iTree, fTime); });
}

float LFnNode::NextFrame(float fStep, int iMode)
{
    // The stale value must be written as a float. With a plain -1 the helper would return int, and
    // a frame of 12.5 would be cut to 12.
    return WithNode(m_uObjectID, -1.0f, [&](iL3DNode* p) { return p->NextFrame(fStep, iMode); });
}

void LFnNode::GotoFrame(float fFrame)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->GotoFrame(fFrame); });
}

float LFnNode::GetFrame()
{
    // The same -1 as in NextFrame marks a stale id, so one test serves both calls.
    return WithNode(m_uObjectID, -1.0f, [](iL3DNode* p) { return p->GetFrame(); });
}

void LFnNode::UseBlendTreeSet(BLENDTREESETid uSet)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->UseBlendTreeSet(uSet); });
}

BLENDTREESETid LFnNode::GetBlendTreeSet()
{
    return WithNode(m_uObjectID, 0u, [](iL3DNode* p) { return p->GetBlendTreeSet(); });
}

// ---------------------------------------------------------------- forces

void LFnNode::SetForce(int bForce)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->m_iForceEnabled = bForce; });
}

void LFnNode::SetMass(float fMass)
{
    // Stored as given, with zero and negative masses let through; code that divides by the mass
    // has to allow for that.
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->m_fMass = fMass; });
}

void LFnNode::NextStep(float, int) {}

// ---------------------------------------------------------------- level of detail

int LFnNode::SetLODFactor(float fFactor, int bUseMinimum)
{
    return WithNode(m_uObjectID, 0,
                    [&](iL3DNode* p)
                    {
                        // The 1 that follows says only that the node was found; it does not tell
                        // whether the factor changed anything.
                        p->SetLODFactor(fFactor, bUseMinimum);
                        return 1;
                    });
}

void LFnNode::SetAutoLOD(int bAuto, int bUseMinimum)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetAutoLOD(bAuto, bUseMinimum); });
}

// ---------------------------------------------------------------- placement and terrain

void LFnNode::SetPosition(const float* pPosition, const float* pFacing, const float* pUp)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetPosition(pPosition, pFacing, pUp); });
}

int LFnNode::MoveForward(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide)
{
    // A stale handle answers with the code DO_NOTHING, as in the other move and turn calls below,
    // so callers need no separate case for it. The cast fixes the helper's return type as int
    // whatever type the constant has.
    return WithNode(m_uObjectID, static_cast<int>(DO_NOTHING),
                    [&](iL3DNode* p) { return p->MoveForward(fDistance, bOnTerrain, fHeight, bAlign, bCollide); });
}

int LFnNode::MoveRight(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide)
{
    return WithNode(m_uObjectID, static_cast<int>(DO_NOTHING),
                    [&](iL3DNode* p) { return p->MoveRight(fDistance, bOnTerrain, fHeight, bAlign, bCollide); });
}

int LFnNode::MoveUp(float fDistance, int bCollide)
{
    return WithNode(m_uObjectID, static_cast<int>(DO_NOTHING),
                    [&](iL3DNode* p) { return p->MoveUp(fDistance, bCollide); });
}

int LFnNode::TurnRight(float fDegrees, int bCollide)
{
    return WithNode(m_uObjectID, static_cast<int>(DO_NOTHING),
                    [&](iL3DNode* p) { return p->TurnRight(fDegrees, bCollide); });
}

int LFnNode::TiltUp(float fDegrees, int bCollide)
{
    return WithNode(m_uObjectID, static_cast<int>(DO_NOTHING),
                    [&](iL3DNode* p) { return p->TiltUp(fDegrees, bCollide); });
}

int LFnNode::Roll(float fDegrees, int bCollide)
{
    return WithNode(m_uObjectID, static_cast<int>(DO_NOTHING),
                    [&](iL3DNode* p) { return p->Roll(fDegrees, bCollide); });
}

int LFnNode::PutOnTerrain(NODEid uTerrain, float fHeight)
{
    // The terrain is passed as an id and not checked for its kind here; 0 is also the answer for a
    // stale handle.
    return WithNode(m_uObjectID, 0, [&](iL3DNode* p) { return p->PutOnTerrain(uTerrain, fHeight); });
}

int LFnNode::GetSuggestDirection(float* pDirection, int bForward)
{
    // A missing output is refused before the lookup and gives the same 0 as a stale id.
    if (!pDirection)
        return 0;
    return WithNode(m_uObjectID, 0, [&](iL3DNode* p) { return p->GetSuggestDirection(pDirection, bForward); });
}

NODEid LFnNode::GetTerrainID()
{
    // The node keeps its terrain as a pointer, which is translated to an id so that the caller
    // does not hold on to the object.
    return WithNode(m_uObjectID, 0u, [](iL3DNode* p) { return KxGetNodeID(p->m_pTerrain); });
}

int LFnNode::GetTerrainTriangleIndex()
{
    // A stored index of 0 and a stale id look the same here, so this value alone does not prove
    // that the node is live.
    return WithNode(m_uObjectID, 0, [](iL3DNode* p) { return static_cast<int>(p->m_iTerrainTriangle); });
}

// ---------------------------------------------------------------- collision

void LFnNode::SetCollisionWithNode(NODEid uPartner, int iOwnMode, int iPartnerMode, int bOwnFlag,
                                   int bPartnerFlag)
{
    // The partner stays an id, and ReleaseCollisionWithNode takes that same id to end the pairing.
    // Only this handle's node is looked up here.
    WithNode(m_uObjectID,
             [&](iL3DNode* p) { p->SetCollisionWithNode(uPartner, iOwnMode, iPartnerMode, bOwnFlag, bPartnerFlag); });
}

void LFnNode::ReleaseCollisionWithNode(NODEid uPartner)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->ReleaseCollisionWithNode(uPartner); });
}

void LFnNode::SetCollisionWithCharacter(CHARACTERid uCharacter, int iOwnMode, int iCharacterMode, int bOwnFlag,
                                        int bCharacterFlag)
{
    // Characters have their own id type and their own node method, so a character id must not be
    // passed to SetCollisionWithNode.
    WithNode(m_uObjectID, [&](iL3DNode* p) {
        p->SetCollisionWithCharacter(uCharacter, iOwnMode, iCharacterMode, bOwnFlag, bCharacterFlag);
    });
}

void LFnNode::ReleaseCollisionWithCharacter(CHARACTERid uCharacter)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->ReleaseCollisionWithCharacter(uCharacter); });
}

// ---------------------------------------------------------------- model files and shaders

int LFnNode::Load(const char* pFile)
{
    return WithNode(m_uObjectID, 0, [&](iL3DNode* p) { return p->Load(pFile); });
}

int LFnNode::BatchLoad(const char* pFile, void* pUser, void (*pDone)(void*))
{
    // With a stale id nothing is started and pDone is not called from here. A caller that waits
    // for the callback, or frees pUser in it, must therefore look for the 0 returned.
    return WithNode(m_uObjectID, 0, [&](iL3DNode* p) { return p->BatchLoad(pFile, pUser, pDone); });
}

int LFnNode::CheckBatchLoadStatus()
{
    // 0 is also what a stale handle gives, so a polling loop should not take it as news about the
    // load itself.
    return WithNode(m_uObjectID, 0, [](iL3DNode* p) { return p->CheckBatchLoadStatus(); });
}

// The handle resolves the shader id; one that names none only releases the node's current shader.
int LFnNode::PerformCollision()
{
    return WithNode(m_uObjectID, 0, [](iL3DNode* p) { return p->PerformCollision(); });
}

void LFnNode::QueryLastCollision(float* pPoint, float* pSecond)
{
    // The query is a static member and gets no node, so what it reports is not tied to this
    // handle: the id only decides whether the query is made. Read the result right after the
    // PerformCollision it belongs to, before another test can replace it.
    WithNode(m_uObjectID, [&](iL3DNode*) { iL3DNode::QueryLastCollision(pPoint, pSecond); });
}

// ---------------------------------------------------------------- local forces

void LFnNode::ApplyLocalForce(NODEid uField)
{
    // Only a force field node qualifies; any other kind, or an unknown id, ends the call with the
    // list unchanged.
    iL3DNode* pField = FindNodeOfKind(uField, KX_NODE_FORCEFIELD);
    if (!pField)
        return;
    WithNode(m_uObjectID,
             [&](iL3DNode* p)
             {
                 // The search keeps each field in the list at most once. Applying the same field
                 // twice leaves one entry, so a single RemoveLocalForce undoes both calls, and
                 // that function relies on this by removing just the first match.
                 if (!p->m_pLocalForceFields->Find(pField))
                     p->m_pLocalForceFields->Append(new iLSyListNode(pField));
             });
}

void LFnNode::RemoveLocalForce(NODEid uField)
{
    iL3DNode* pField = FindNodeOfKind(uField, KX_NODE_FORCEFIELD);
    if (!pField)
        return;
    WithNode(m_uObjectID,
             [&](iL3DNode* p)
             {
                 // A field that was not applied is simply not found, and nothing happens.
                 if (iLSyListNode* e = p->m_pLocalForceFields->Find(pField))
                 {
                     // The entry was allocated in ApplyLocalForce and is freed here. It must be
                     // unlinked first, or the list would still point at freed memory.
                     p->m_pLocalForceFields->Remove(e);
                     delete e;
                 }
             });
}
