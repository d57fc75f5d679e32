/*
 * Turns the sector and portal boxes of a loaded area into line nodes in a scene, for viewing the
 * navigation data. The constructor does all the building: it transforms boxes into vertex lists,
 * cuts the lists into batches and gives a new scene node to each batch. Nothing refers back to the
 * source data afterwards, so later changes to it do not show until a new view is built. The view
 * owns its nodes and removes them from the scene when it is destroyed.
 */
#include "VLib/Pathfind/SPathFindBaseVisualData.h"

#include "KLib/Math/GMhMatrix.h"
#include "VLib/Pathfind/SPathFindBaseData.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnGameWorld.h"

TPathFindUtil::TPathFindUtil(SCENEid uScene, BOOL bOwnScene) : m_bOwnScene(bOwnScene)
{
    m_Scene.SetObjectID(uScene);
}

TPathFindUtil::~TPathFindUtil()
{
    if (m_bOwnScene != TRUE)
        return;
    // Deletion goes through the world that hosts the scene, so the world's id is taken from
    // m_Scene while it is still bound.
    LFnGameWorld world;
    world.SetObjectID(m_Scene.GetHost());
    world.DeleteScene(m_Scene.GetObjectID());
}

MATERIALid TPathFindUtil::CreateLineMaterial(float fRed, float fGreen, float fBlue)
{
    LFnGameWorld world;
    world.SetObjectID(m_Scene.GetHost());
    const float afBlack[3] = {0.0f, 0.0f, 0.0f};
    const float afEmissive[3] = {fRed, fGreen, fBlue};
    return world.CreateMaterial(nullptr, 0, afBlack, afBlack, afBlack, 32.0f, afEmissive, 0, 0, 0, 0);
}

// Takes over the node: ownership is set here without a choice, so the destructor removes uNode
// from uScene. The scene is kept as an id, independent of the TPathFindUtil that supplied it.
TPathFindNode::TPathFindNode(NODEid uNode, SCENEid uScene) : m_bOwnNode(TRUE), m_uScene(uScene)
{
    m_Node.SetObjectID(uNode);
}

TPathFindNode::~TPathFindNode()
{
    if (m_bOwnNode != TRUE)
        return;
    LFnScene scene;
    scene.SetObjectID(m_uScene);
    scene.DeleteNode(m_Node.GetObjectID());
}

namespace
{
void Push(std::vector<float>& v, float x, float y, float z)
{
    v.push_back(x);
    v.push_back(y);
    v.push_back(z);
}

void Segment(std::vector<float>& v, float x0, float y0, float z0, float x1, float y1, float z1)
{
    Push(v, x0, y0, z0);
    Push(v, x1, y1, z1);
}

// The four edges of the rectangle (ax..bx, ay..by) at height z.
void Rectangle(std::vector<float>& v, float ax, float ay, float bx, float by, float z)
{
    Segment(v, ax, ay, z, bx, ay, z);
    Segment(v, bx, ay, z, bx, by, z);
    Segment(v, bx, by, z, ax, by, z);
    Segment(v, ax, by, z, ax, ay, z);
}

void EmitLines(LFnNode& node, MATERIALid iMaterial, const std::vector<float>& v)
{
    node.Lines(LINE_SEGMENTS, iMaterial, v.data(), static_cast<int>(v.size() / 3), 1);
}
} // namespace

// Transforms just the low and high corners and combines their coordinates for the other corners.
// Vertices are appended to v, so one list can gather many boxes.
void SPathFindBaseVisualData::AppendBoxLines(std::vector<float>& v, const float* pBox, const float* pfMatrix12)
{
    const float afLow[3] = {pBox[0], pBox[2], pBox[4] + 3.0f};
    const float afHigh[3] = {pBox[1], pBox[3], pBox[5] + 3.0f};
    float a[3];
    float b[3];
    GMtV3MultiplyM12(a, afLow, pfMatrix12);
    GMtV3MultiplyM12(b, afHigh, pfMatrix12);
    // A negative difference also takes this branch. A flat box adds 4 edges, which is 24 floats,
    // against 72 for a full one.
    if (b[2] - a[2] < 0.000001f)
    {
        Rectangle(v, a[0], a[1], b[0], b[1], b[2]);
        return;
    }
    Rectangle(v, a[0], a[1], b[0], b[1], b[2]);
    Rectangle(v, a[0], a[1], b[0], b[1], a[2]);
    Segment(v, a[0], a[1], a[2], a[0], a[1], b[2]);
    Segment(v, b[0], a[1], a[2], b[0], a[1], b[2]);
    Segment(v, b[0], b[1], a[2], b[0], b[1], b[2]);
    Segment(v, a[0], b[1], a[2], a[0], b[1], b[2]);
}

SPathFindBaseVisualData::SPathFindBaseVisualData(SCENEid uScene, const SPathFindBaseData& data,
                                                 const float* pfMatrix12)
    : m_bVisible(1), m_pUtil(new TPathFindUtil(uScene, FALSE))
{
    const MATERIALid iSector = m_pUtil->CreateLineMaterial(0.0f, 0.0f, 1.0f);

    const int iSectors = static_cast<int>(data.m_Sectors.size());
    if (iSectors > 0)
    {
        std::vector<float> v;
        // Reserves for the worst case of all boxes in one list. Clearing a vector keeps its
        // capacity, so the appends never reallocate, even across batches.
        v.reserve(static_cast<size_t>(kFloatsPerBox) * static_cast<size_t>(iSectors));
        int iFirst = 0;
        for (int i = 0; i < iSectors; ++i)
        {
            AppendBoxLines(v, data.m_Sectors[i]->m_Box, pfMatrix12);
            // The current box is already in v when this is tested. The first batch therefore
            // closes at i = 2601 with 2602 boxes (0 to 2601); iFirst then becomes 2601, and the
            // next closes at i = 5202 with 2601 boxes.
            if (i - iFirst > kBatchLimit)
            {
                TPathFindNode* pNode = _NewNode();
                m_SectorNodes.push_back(pNode);
                EmitLines(pNode->GetNode(), iSector, v);
                v.clear();
                iFirst = i;
            }
        }
        if (!v.empty())
        {
            TPathFindNode* pNode = _NewNode();
            m_SectorNodes.push_back(pNode);
            EmitLines(pNode->GetNode(), iSector, v);
        }
    }

    const int iPortals = static_cast<int>(data.m_Portals.size());
    if (iPortals <= 0)
        return;
    const MATERIALid iTypeZero = m_pUtil->CreateLineMaterial(1.0f, 0.0f, 1.0f);
    const MATERIALid iOther = m_pUtil->CreateLineMaterial(0.0f, 1.0f, 1.0f);
    std::vector<float> vZero;
    std::vector<float> vOther;
    vZero.reserve(static_cast<size_t>(kFloatsPerBox) * static_cast<size_t>(iPortals));
    vOther.reserve(static_cast<size_t>(kFloatsPerBox) * static_cast<size_t>(iPortals));
    // Puts both colours of a batch into one node, with a separate line set for each non-empty
    // list, then empties the lists for the next batch.
    auto emit = [&]() {
        TPathFindNode* pNode = _NewNode();
        m_PortalNodes.push_back(pNode);
        if (!vZero.empty())
            EmitLines(pNode->GetNode(), iTypeZero, vZero);
        if (!vOther.empty())
            EmitLines(pNode->GetNode(), iOther, vOther);
        vZero.clear();
        vOther.clear();
    };
    int iFirst = 0;
    for (int i = 0; i < iPortals; ++i)
    {
        const SPathPortal* pPortal = data.m_Portals[i];
        AppendBoxLines(pPortal->m_cType == 0 ? vZero : vOther, pPortal->m_Box, pfMatrix12);
        // Counts portals of both types together, so the two lists share one limit however the
        // types are mixed.
        if (i - iFirst > kBatchLimit)
        {
            emit();
            iFirst = i;
        }
    }
    // Emits what the last full batch left over; without the test, a portal count that ends exactly
    // on a batch would add an empty node.
    if (!vZero.empty() || !vOther.empty())
        emit();
}

SPathFindBaseVisualData::~SPathFindBaseVisualData()
{
    // Nodes go before m_pUtil, since their destructors delete them from the scene. The scene
    // itself stays, because the helper was created without ownership of it.
    for (TPathFindNode* p : m_PortalNodes)
        delete p;
    m_PortalNodes.clear();
    for (TPathFindNode* p : m_SectorNodes)
        delete p;
    m_SectorNodes.clear();
    delete m_pUtil;
}

TPathFindNode* SPathFindBaseVisualData::_NewNode()
{
    return new TPathFindNode(m_pUtil->GetScene().CreateNode(0), m_pUtil->GetSceneID());
}

void SPathFindBaseVisualData::SetVisible(BOOL bVisible)
{
    m_bVisible = bVisible;
    for (TPathFindNode* p : m_SectorNodes)
        p->GetNode().SetVisible(bVisible);
    for (TPathFindNode* p : m_PortalNodes)
        p->GetNode().SetVisible(bVisible);
}
