#include "engine/world/LFnNode.h"

#include "engine/objects/iL3DLight.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyShader.h"

iL3DNode* LFnNode::FindNodeOfKind(uint32_t uID, int iKind)
{
    iL3DNode* p = KxFindNode(uID);
    return p && (iKind == 0 || p->m_iKind == iKind) ? p : nullptr;
}

namespace
{
template <typename R, typename F> R WithNode(uint32_t uID, R stale, F f)
{
    iL3DNode* p = KxFindNode(uID);
    return p ? f(p) : stale;
}

template <typename F> void WithNode(uint32_t uID, F f)
{
    if (iL3DNode* p = KxFindNode(uID))
        f(p);
}
} // namespace

// ---------------------------------------------------------------- hierarchy, visibility, rendering

SCENEid LFnNode::GetHost()
{
    return WithNode(m_uObjectID, 0u, [](iL3DNode* p) { return KxGetSceneID(p->GetHost()); });
}

NODEid LFnNode::GetParent()
{
    return WithNode(m_uObjectID, 0u, [](iL3DNode* p) { return p->GetParent(); });
}

void LFnNode::SetParent(NODEid uParent)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->SetParent(uParent); });
}

void LFnNode::ChangeScene(SCENEid uScene)
{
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
    WithNode(m_uObjectID,
             [&](iL3DNode* p) { p->SetRenderOption(static_cast<int>(uOption), static_cast<int>(uValue)); });
}

void LFnNode::SetViewCheck(int bCheck)
{
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->m_iViewCheck = bCheck; });
}

void LFnNode::GetBoundingBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                             float* pMaxZ, float* pCentre, float* pRadius)
{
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
    auto* pLight = static_cast<iL3DLight*>(FindNodeOfKind(uLight, KX_NODE_LIGHT));
    if (!pLight)
        return;
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->ApplyLocalLight(pLight); });
}

void LFnNode::RemoveLocalLight(NODEid uLight)
{
    auto* pLight = static_cast<iL3DLight*>(FindNodeOfKind(uLight, KX_NODE_LIGHT));
    if (!pLight)
        return;
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->RemoveLocalLight(pLight); });
}

void LFnNode::ApplyVertexShader(VERTEXSHADERid uShader)
{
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
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->GetGlobalFrame(pPosition, pFacing, pUp); });
}

void LFnNode::SetProbe(float fFirst, float fSecond)
{
    WithNode(m_uObjectID,
             [&](iL3DNode* p)
             {
                 p->m_afProbe[0] = fFirst;
                 p->m_afProbe[1] = fSecond;
             });
}

// ---------------------------------------------------------------- display elements

NODEid LFnNode::Clone()
{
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
    return WithNode(m_uObjectID, 0, [](iL3DNode* p) { return p->GetMaterials(nullptr); });
}

void LFnNode::GetMaterials(MATERIALid* pOut)
{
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
    return WithNode(m_uObjectID, -1,
                    [&](iL3DNode* p)
                    {
                        return p->Board(pPosition, fWidth, fHeight, pTexture, iTextureWord, bAlpha, keyRed,
                                        keyGreen, keyBlue, bRecomputeBounds);
                    });
}

void LFnNode::IndexedTriangles(const float* pVertices, int iVertexCount, int iFrames,
                               const int32_t* pTriangles, int iTriangleCount, int bSmooth,
                               int bRecomputeBounds, uint32_t uFormat)
{
    WithNode(m_uObjectID,
             [&](iL3DNode* p)
             {
                 if (p->IndexedTriangles(pVertices, iVertexCount, iFrames, pTriangles, iTriangleCount,
                                         bSmooth, bRecomputeBounds, static_cast<int>(uFormat)))
                     p->CheckTransparency(1);
             });
}

void LFnNode::AppendTriangles(const float* pVertices, int iVertexCount, const int32_t* pTriangles,
                              int iTriangleCount, int bSmooth, int bUpdate)
{
    WithNode(m_uObjectID,
             [&](iL3DNode* p)
             {
                 p->AppendTriangles(pVertices, iVertexCount, pTriangles, iTriangleCount, bSmooth, bUpdate);
                 if (bUpdate)
                     p->CheckTransparency(1);
             });
}

void* LFnNode::GetTriangleData(int iField)
{
    return WithNode(m_uObjectID, static_cast<void*>(nullptr),
                    [&](iL3DNode* p) { return p->GetTriangleData(iField); });
}

void LFnNode::AppendExtraTextureCoordinates(const float* pValues, const int32_t* pSizes, int iSets)
{
    WithNode(m_uObjectID,
             [&](iL3DNode* p) { p->AddElementTextureCoordinates(p->GetCurrentElement(), pValues, pSizes, iSets); });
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
    WithNode(m_uObjectID, [&](iL3DNode* p) { p->m_fMass = fMass; });
}

void LFnNode::NextStep(float, int) {}
