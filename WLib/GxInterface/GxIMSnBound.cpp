/*
 * Draws a bound as twelve box edges and three axes. MakeDisplayLines computes the segments from
 * the derived class's sizes, the current maker turns them into a display, and the bound's matrix
 * then places it. GxIMSnBound owns that display and deletes it on hiding, rebuilding and
 * destruction. The default maker builds one engine node with three materials; SetDisplayMaker can
 * put another maker in its place.
 */
#include "WLib/GxInterface/GxIMSnBound.h"

#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DUniverse.h"
#include "WLib/MSnDominator.h"
#include "engine/objects/KxEngineConstants.h"
#include "WLib/MSnUniverse.h"

namespace
{
// A G3DDfNode over an engine node of line elements in the red, green and blue materials it made.
class GxIEngineBoundDisplay : public GxIBoundDisplay
{
  public:
    // Takes over the node and copies the three material ids, which the destructor deletes.
    GxIEngineBoundDisplay(G3DDfNode* pNode, int iGameWorldIdx, const MATERIALid* pMaterials)
        : m_pNode(pNode), m_iGameWorldIdx(iGameWorldIdx)
    {
        for (int i = 0; i < 3; ++i)
            m_aMaterial[i] = pMaterials[i];
    }
    ~GxIEngineBoundDisplay() override
    {
        // The node goes before the materials that its line elements were given.
        delete m_pNode;
        LFnGameWorld& world = G3DUniverse::GetUniverse(m_iGameWorldIdx).GetHandle();
        for (MATERIALid m : m_aMaterial)
            if (m >= 0)
                world.DeleteMaterial(m);
    }
    void SetMatrix(const GMhM12& globalMatrix) override { m_pNode->ITransform(globalMatrix, REPLACE); }
    void Show(BOOL bShow) override { m_pNode->IShow(bShow); }

  private:
    G3DDfNode* m_pNode;
    int m_iGameWorldIdx;
    MATERIALid m_aMaterial[3];
};

// Shared by all bounds; a change affects only displays made afterwards.
GxIBoundDisplayMaker s_pMaker = &GxIMSnBound::MakeEngineDisplay;
} // namespace

GxIBoundDisplay* GxIMSnBound::MakeEngineDisplay(int iUniverseIdx, const float* pfLines, const int* piColours)
{
    if (iUniverseIdx < 0 || iUniverseIdx >= MX_MAX_UNIVERSE)
        return nullptr;
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(iUniverseIdx, FALSE);
    if (!pUniverse)
        return nullptr;
    const int iWorld = pUniverse->GxGameWorldIdx();
    const int iScene = pUniverse->GxSceneIdx();
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(iWorld);
    G3DScene* pScene = pWorld ? pWorld->FindScene(iScene) : nullptr;
    if (!pScene || pScene->GetSceneID() == 0)
        return nullptr;
    // Created before the materials, so a failure here returns with nothing to delete.
    const NODEid idNode = pScene->GetHandle().CreateNode(0);
    if (idNode == 0)
        return nullptr;
    static const float s_afAmbient[3] = {0.7f, 0.7f, 0.7f};
    static const float s_afColour[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    MATERIALid aMaterial[3];
    for (int i = 0; i < 3; ++i)
        aMaterial[i] = pWorld->GetHandle().CreateMaterial(nullptr, 0, s_afAmbient, s_afColour[i], s_afColour[i],
                                                          64.0f, s_afColour[i], FALSE, 0, 0, 0);
    LFnNode node;
    node.SetObjectID(idNode);
    // One line element per colour: the red edges and x axis, then the y and the z axis.
    int iElementColour = -1;
    for (int i = 0; i < GXI_BOUND_LINE_COUNT; ++i)
    {
        const float* p = pfLines + i * GXI_BOUND_LINE_FLOATS;
        const int bLast = i == GXI_BOUND_LINE_COUNT - 1;
        // Equal colours must lie next to each other to share an element. From MakeDisplayLines,
        // segments 0 to 12 are red, 13 is green and 14 is blue, so Lines runs three times. The
        // colour also indexes aMaterial and must be 0 to 2.
        if (piColours[i] != iElementColour)
        {
            iElementColour = piColours[i];
            node.Lines(1, aMaterial[iElementColour], p, 2, bLast);
        }
        else
            node.AppendLines(p, 2, bLast);
    }
    return new GxIEngineBoundDisplay(new G3DDfNode(idNode, iWorld, iScene, FALSE, nullptr), iWorld, aMaterial);
}

GxIMSnBound::~GxIMSnBound()
{
    _DeleteDisplay();
}

void GxIMSnBound::SetDisplayMaker(GxIBoundDisplayMaker pMaker)
{
    // Null brings back the engine maker.
    s_pMaker = pMaker ? pMaker : &GxIMSnBound::MakeEngineDisplay;
}

// The sizes are half extents around the origin. Each segment takes six floats, start point then
// end point.
void GxIMSnBound::MakeDisplayLines(const float* pfSize, float fAxisScale, float* pfLines, int* piColours)
{
    const float s[3] = {pfSize[0], pfSize[1], pfSize[2]};
    int iLine = 0;
    for (int iAxis = 0; iAxis < 3; ++iAxis)
    {
        // The two other axes, wrapping round: axis 1 gives a = 2 and b = 0.
        const int a = (iAxis + 1) % 3;
        const int b = (iAxis + 2) % 3;
        for (int i = 0; i < 4; ++i)
        {
            float* p = pfLines + iLine * GXI_BOUND_LINE_FLOATS;
            // The two low bits of i pick one of four parallel edges. With sizes 1, 2, 3, axis 0
            // and i = 2, the edge runs from (-1, -2, 3) to (1, -2, 3).
            float fA = (i & 1) ? s[a] : -s[a];
            float fB = (i & 2) ? s[b] : -s[b];
            p[iAxis] = -s[iAxis];
            p[a] = fA;
            p[b] = fB;
            p[3 + iAxis] = s[iAxis];
            p[3 + a] = fA;
            p[3 + b] = fB;
            piColours[iLine++] = GXI_BOUND_RED;
        }
    }
    static const int s_aiAxisColours[3] = {GXI_BOUND_RED, GXI_BOUND_GREEN, GXI_BOUND_BLUE};
    for (int iAxis = 0; iAxis < 3; ++iAxis)
    {
        float* p = pfLines + iLine * GXI_BOUND_LINE_FLOATS;
        for (int i = 0; i < GXI_BOUND_LINE_FLOATS; ++i)
            p[i] = 0.0f;
        // Starts at the centre; a half size of 3 with scale 2 ends at 6, outside the box, and with
        // scale 0.5 at 1.5, inside it.
        p[3 + iAxis] = s[iAxis] * fAxisScale;
        piColours[iLine++] = s_aiAxisColours[iAxis];
    }
}

// Overwrites m_pDisplayNode without deleting it, so callers make sure it is null first. It stays
// null when the maker fails.
void GxIMSnBound::_CreateDisplay(float fAxisScale)
{
    if (!s_pMaker)
        return;
    float afLines[GXI_BOUND_LINE_COUNT * GXI_BOUND_LINE_FLOATS];
    int aiColours[GXI_BOUND_LINE_COUNT];
    MakeDisplayLines(_GxBoundSize(), fAxisScale, afLines, aiColours);
    m_pDisplayNode = s_pMaker(_GxBoundUniverseIndex(), afLines, aiColours);
}

void GxIMSnBound::_DeleteDisplay()
{
    delete m_pDisplayNode;
    // Cleared so that a later call or the destructor does not delete it again.
    m_pDisplayNode = nullptr;
}

void GxIMSnBound::ShowBound(BOOL bShow, int iMode)
{
    if (!bShow)
    {
        _DeleteDisplay();
        return;
    }
    // The mode counts only when the display is made; one already shown keeps its axis length.
    if (!m_pDisplayNode)
        _CreateDisplay(iMode == -1 ? 2.0f : 0.5f);
    if (m_pDisplayNode)
    {
        m_pDisplayNode->SetMatrix(_GxBoundGM());
        m_pDisplayNode->Show(TRUE);
    }
}

void GxIMSnBound::UpdateBoundMatrix()
{
    if (m_pDisplayNode)
        m_pDisplayNode->SetMatrix(_GxBoundGM());
}

void GxIMSnBound::RebuildDisplay()
{
    // A hidden bound needs no rebuild, since the next ShowBound reads the current size.
    if (!m_pDisplayNode)
        return;
    _DeleteDisplay();
    _CreateDisplay(2.0f);
    if (m_pDisplayNode)
    {
        m_pDisplayNode->SetMatrix(_GxBoundGM());
        m_pDisplayNode->Show(TRUE);
    }
}
