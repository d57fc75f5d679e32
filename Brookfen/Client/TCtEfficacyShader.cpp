/*
 * Puts a second texture layer on a node's materials and, where the device runs vertex shaders,
 * applies one of two shaders to the node. Load tests the device and creates the shaders, and Apply
 * and ApplyEffectTexture refuse to work until it has succeeded. Update moves the camera, scroll
 * and phase values held at file level, and the two callbacks copy them into shader registers, so
 * all nodes share one animation state. m_Node is a single handle aimed at one node after another,
 * so a method must set its object before using it.
 */
#include "Brookfen/Client/TCtEfficacyShader.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfRenderDevice.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnNodeEx.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnMaterial.h"
#include "engine/world/LFnScene.h"

#include <cstdio>
#include <new>
#include <vector>

namespace
{
TCtEfficacyShader* s_pManager = nullptr;

// The callbacks are plain functions without an instance, so Load leaves the world here for Set to
// use.
uint32_t s_uWorld = 0;
float s_afCamera[4] = {0, 0, 1, 1};
float s_afScroll[2] = {0, 0};
float s_afPhase[2] = {0, 0};

constexpr int kKindPlain = 5;
constexpr int kKindShader = 6;
constexpr int kMaxParts = 100;

void Set(int iRegister, float a, float b, float c, float d)
{
    KxSetVertexShaderConstant(s_uWorld, iRegister, a, b, c, d);
}

// Adds the step and starts again at 0 once 1 is reached.
void Advance(float& f, float fStep)
{
    f += fStep;
    if (f >= 1.0f)
        f = 0.0f;
}

std::vector<MATERIALid> MaterialsOf(LFnNode& node)
{
    // Asked twice: first for the count alone, then to fill a buffer of that size. A negative count
    // is taken as 0, since as a size_t it would become enormous.
    const int iCount = node.GetMaterials();
    std::vector<MATERIALid> v(static_cast<size_t>(iCount > 0 ? iCount : 0));
    if (!v.empty())
        node.GetMaterials(v.data());
    return v;
}
} // namespace

// Bound to "qm_00.lvs" and "qm_01.lvs"; registers in the order the shaders were written for.
void SetEfficacyShaderConstants0()
{
    Set(20, s_afCamera[0], s_afCamera[1], s_afCamera[2], 1);
    Set(21, 0.5f, 0.5f, -0.5f, 1);
    Set(22, 0, 10, 25, 50);
    Set(23, 0.6f, 0.6f, 0.6f, 1);
    Set(24, 0.8f, 0.8f, 0.8f, 1);
    Set(25, 1, 1, 1, 1);
    Set(31, 0, 0, 200, 1);
    Set(32, 1, 1, 1, 1);
    Set(33, s_afScroll[0], s_afScroll[1], 0, 0);
    Set(40, 0.5f, 0, 0, 0);
}

// The register layout differs from the other callback: the camera direction goes to 22 instead of
// 20, and the moving pair is the phase in 41 instead of the scroll in 33. A callback must
// therefore stay bound to its own shader.
void SetEfficacyShaderConstants1()
{
    Set(21, 0, 1, 0, 1);
    Set(22, s_afCamera[0], s_afCamera[1], s_afCamera[2], 1);
    Set(23, 0.5f, 0.5f, -0.5f, 1);
    Set(24, 1, 1, 1, 1);
    Set(25, 1, 1, 1, 1);
    Set(41, s_afPhase[0], s_afPhase[1], 0, 0);
}

TCtEfficacyShader::~TCtEfficacyShader()
{
    m_bLoaded = 0;
    // The same two conditions let Load go on to create the holders, so nothing is deleted where
    // none were made.
    if (m_bModelEffects && m_bVertexShaders)
    {
        LFnScene scene;
        scene.SetObjectID(m_World.GetDefaultScene());
        scene.DeleteNode(m_uHolder1);
        scene.DeleteNode(m_uHolder2);
    }
}

void TCtEfficacyShader::Load(uint32_t uWorld, BOOL bModelEffects, int iValue)
{
    s_uWorld = uWorld;
    Pf::RenderDevice* pDevice = KxGetGraphicDevice(uWorld);
    Pf::RenderCaps caps;
    Pf::CreationParameters params;
    if (!pDevice || !Pf::RenderSucceeded(pDevice->GetDeviceCaps(caps)) ||
        !Pf::RenderSucceeded(pDevice->GetCreationParameters(params)))
    {
        debug_out.DisplayMsg(1, "ERROR", "TCtEfficacyShader::Load(): world %u has no device", uWorld);
        return;
    }
    m_bMultiTexture = caps.uMaxSimultaneousTextures > 1 ? 1 : 0;
    if (!m_bMultiTexture)
        return;
    m_bHardwareVertexProcessing = (params.uBehaviour & Pf::kCreateSoftwareVertexProcessing) ? 0 : 1;
    if (!m_bHardwareVertexProcessing)
        return;
    m_bVertexShaders = caps.uVertexShaderVersion >= Pf::VertexShaderVersion(1, 0) ? 1 : 0;
    m_iPath = m_bVertexShaders ? 2 : 1;
    // Set even when model effects are off: Update then still runs and GetMode reports the path,
    // while Apply and ApplyEffectTexture return false.
    m_bLoaded = 1;
    m_bModelEffects = bModelEffects ? 1 : 0;
    m_byValue = static_cast<BYTE>(iValue);
    m_World.SetObjectID(uWorld);
    if (!m_bModelEffects || !m_bVertexShaders)
        return;
    m_uShader1 = m_World.CreateVertexShader(".\\Data\\efficacy\\qm_00.lvs");
    m_uShader2 = m_World.CreateVertexShader(".\\Data\\efficacy\\qm_01.lvs");
    LFnVertexShader shader;
    shader.SetObjectID(m_uShader1);
    shader.BindCallBack(&SetEfficacyShaderConstants0);
    shader.SetObjectID(m_uShader2);
    shader.BindCallBack(&SetEfficacyShaderConstants1);
    // The holders keep each shader worn, so it lives while the skins put it on and off.
    LFnScene scene;
    scene.SetObjectID(m_World.GetDefaultScene());
    m_uHolder1 = scene.CreateNode(0);
    m_uHolder2 = scene.CreateNode(0);
    m_Node.SetObjectID(m_uHolder1);
    m_Node.ApplyVertexShader(m_uShader1);
    m_Node.SetVisible(0);
    m_Node.SetObjectID(m_uHolder2);
    m_Node.ApplyVertexShader(m_uShader2);
    m_Node.SetVisible(0);
}

bool TCtEfficacyShader::Apply(NODEid uNode, const char* pTexture, uint32_t, BOOL bUseExistingLayer)
{
    if (!m_bLoaded || !m_bModelEffects)
        return false;
    const int iKind = m_iPath == 1 ? kKindPlain : kKindShader;
    m_Node.SetObjectID(uNode);
    const std::vector<MATERIALid> materials = MaterialsOf(m_Node);
    LFnMaterial first;
    if (!materials.empty())
        first.SetObjectID(static_cast<uint32_t>(materials[0]));
    // The first material decides for the whole node. If it has 2 layers and bUseExistingLayer is
    // FALSE, LayerTexture changes nothing, yet the shader is still applied below and the result is
    // true.
    const bool bHasSecond = first.GetTextureLayerNumber(0) > 1;
    LayerTexture(uNode, 1, pTexture, iKind, bUseExistingLayer, bHasSecond);
    if (m_bVertexShaders)
    {
        // LayerTexture walks m_Node through the parts, so it must be aimed at the node again or
        // the shader would go to a part.
        m_Node.SetObjectID(uNode);
        m_Node.ApplyVertexShader(m_uShader1);
    }
    return true;
}

bool TCtEfficacyShader::ApplyEffectTexture(NODEid uNode, int iNumber)
{
    if (!m_bLoaded || !m_bModelEffects || iNumber < 1 || iNumber > 10)
        return false;
    char szName[16];
    std::snprintf(szName, sizeof szName, "eftex%02d", iNumber);
    // Passing false for the second layer gets past the early return in LayerTexture, so a repeated
    // call replaces the earlier texture material by material. The kind stays 5 even with vertex
    // shaders, unlike in Apply.
    LayerTexture(uNode, 1, szName, kKindPlain, FALSE, false);
    if (m_bVertexShaders)
    {
        m_Node.SetObjectID(uNode);
        m_Node.ApplyVertexShader(m_uShader2);
    }
    return true;
}

void TCtEfficacyShader::LayerTexture(NODEid uNode, int iLayer, const char* pTexture, int iKind,
                                     BOOL bUseExistingLayer, bool bHasSecondLayer)
{
    if (bHasSecondLayer && !bUseExistingLayer)
        return;
    m_Node.SetObjectID(uNode);
    // Each step looks up part i from the head again; the walk ends at the first index without a
    // part, or after 100 parts.
    for (int i = 0; i < kMaxParts && m_Node.GotoLabel(static_cast<uint32_t>(NODE_HEAD), i); ++i)
    {
        if (!bHasSecondLayer)
        {
            // The second layer reads a copy of the first coordinate set (floats 6 and 7 of a vertex).
            const auto* pVertices = static_cast<const float*>(m_Node.GetTriangleData(TRIANGLE_VERTEX));
            const auto* pCount = static_cast<const int*>(m_Node.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
            const auto* pStride = static_cast<const int*>(m_Node.GetTriangleData(TRIANGLE_VERTEX_LENGTH));
            // The stride counts floats, not bytes, and must be at least 8 because index 7 is read.
            // With a stride of 8, vertex 2 supplies floats 22 and 23, which land in uv[4] and
            // uv[5]. A part failing this test gets no extra coordinates, but its materials are
            // still layered.
            if (pVertices && pCount && pStride && *pCount > 0 && *pStride >= 8)
            {
                std::vector<float> uv(static_cast<size_t>(*pCount) * 2);
                for (int v = 0; v < *pCount; ++v)
                {
                    uv[static_cast<size_t>(v) * 2] = pVertices[static_cast<size_t>(v) * *pStride + 6];
                    uv[static_cast<size_t>(v) * 2 + 1] = pVertices[static_cast<size_t>(v) * *pStride + 7];
                }
                const int32_t sizes[1] = {2};
                m_Node.AppendExtraTextureCoordinates(uv.data(), sizes, 1);
            }
        }
        for (MATERIALid iMaterial : MaterialsOf(m_Node))
        {
            if (bHasSecondLayer)
            {
                m_World.ReplaceTextureLayer(iMaterial, 0, iLayer, pTexture, static_cast<uint32_t>(iKind), 0, 0, 0, 0);
                continue;
            }
            // The texture becomes the material's second one: a material that has one already (applied
            // before, or shared with a part or clone done first) gets it replaced, never another layer.
            LFnMaterial material;
            material.SetObjectID(static_cast<uint32_t>(iMaterial));
            // Layers count from 0: a count of 2 means layers 0 and 1, so layer 1 is replaced,
            // while a count of 1 leads to an added layer.
            if (material.GetTextureLayerNumber(0) > 1)
                m_World.ReplaceTextureLayer(iMaterial, 0, 1, pTexture, static_cast<uint32_t>(iKind), 0, 0, 0, 0);
            else
                m_World.AddTextureLayer(iMaterial, pTexture, 0, static_cast<uint32_t>(iKind), 0, 0, 0, 0);
        }
    }
}

void TCtEfficacyShader::Update()
{
    if (!m_bLoaded)
        return;
    // Only the shaders need the camera and scroll, so they stand still without them. When there is
    // no active camera or camera node, the last direction is kept.
    if (m_bVertexShaders)
    {
        // The game's active camera, whatever a render layer last drew with.
        if (MSnCamera* pCamera = MSnCamera::ActiveCamera())
            if (MSnNodeEx* pNode = pCamera->MxCameraNode())
                pNode->QueryFaceDir(s_afCamera);
        s_afCamera[3] = 1;
        // At 0.0015 a call, the scroll takes about 667 calls to start over.
        Advance(s_afScroll[0], 0.0015f);
        Advance(s_afScroll[1], 0.0015f);
    }
    // The phases move on both paths, starting over after about 25 calls.
    Advance(s_afPhase[0], 0.04f);
    Advance(s_afPhase[1], 0.04f);
}

// The caller's array must hold four floats; GetScroll and GetPhase write two each.
void TCtEfficacyShader::GetCameraDirection(float* pOut)
{
    for (int i = 0; i < 4; ++i)
        pOut[i] = s_afCamera[i];
}

void TCtEfficacyShader::GetScroll(float* pOut)
{
    pOut[0] = s_afScroll[0];
    pOut[1] = s_afScroll[1];
}

void TCtEfficacyShader::GetPhase(float* pOut)
{
    pOut[0] = s_afPhase[0];
    pOut[1] = s_afPhase[1];
}

void TCtEfficacyShader::ResetConstants()
{
    s_afCamera[0] = s_afCamera[1] = 0;
    s_afCamera[2] = s_afCamera[3] = 1;
    s_afScroll[0] = s_afScroll[1] = s_afPhase[0] = s_afPhase[1] = 0;
}

TCtEfficacyShader* GetEfficacyManager()
{
    if (!s_pManager)
        s_pManager = new (std::nothrow) TCtEfficacyShader;
    return s_pManager;
}

void ReleaseEfficacyManager()
{
    // Deleting null does nothing, so a second release is harmless. Pointers handed out earlier
    // become invalid, and the destructor still reaches into the scene when holders were made.
    delete s_pManager;
    s_pManager = nullptr;
}
