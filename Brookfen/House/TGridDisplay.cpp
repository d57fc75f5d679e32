/*
 * Builds a flat field of separate square tiles as one geometry node and hangs it into a scene
 * model. Both ways in, the colour constructor and InitGrid, follow the same order: set the gap,
 * create the material, build the node from them, then wrap it for the model. The tile loops share
 * a maker sized in advance, which AddGridQuad fills and _FinishMaker turns into a node and
 * deletes. Later colour changes work through the stored node and material ids and leave the
 * geometry alone.
 */
#include "Brookfen/House/TGridDisplay.h"

#include <algorithm>

#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DKxUtil.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnMaterial.h"
#include "engine/world/LFnNode.h"

namespace
{
const char* const kSourcePath = "Brookfen/House/TGridDisplay.cpp";
const float kShininess = 32.0f;

// Maps 0 to 255 onto 0 to 1 and clamps the rest: 51 gives 0.2, 300 gives 1 and -5 gives 0.
float Unit(int iComponent)
{
    return std::clamp(static_cast<float>(iComponent) / 255.0f, 0.0f, 1.0f);
}

LFnGameWorld& World()
{
    return G3DUniverse::GetUniverse(0).GetHandle();
}
} // namespace

TGridDisplay::TGridDisplay() : MSnModel(static_cast<G3DNode*>(nullptr), 0, MCLSNUM_MODEL) {}

TGridDisplay::TGridDisplay(int iXLen, int iYLen, float fCell, int iRed, int iGreen, int iBlue,
                           const float afShift[3])
    : MSnModel(static_cast<G3DNode*>(nullptr), 0, MCLSNUM_MODEL)
{
    m_fGap = 1.0f;
    m_iMaterial = CreateColorMaterial(iRed, iGreen, iBlue);
    // Reads m_fGap, so the gap must be set above. A virtual call in a constructor runs this
    // class's version; a derived class's override is not used here.
    m_NodeId = CreateShiftedGridNode(iXLen, iYLen, fCell, m_iMaterial, afShift);
    _WrapNode();
}

TGridDisplay::~TGridDisplay()
{
    delete m_pG3DNode1;
    m_pG3DNode1 = nullptr;
    // The model only borrowed it.
    m_p3DModel = nullptr;
}

void TGridDisplay::_WrapNode()
{
    // The base constructor was given a null node, so the model has nothing to show until this
    // wrapper is attached. The display owns the wrapper and deletes it in the destructor.
    m_pG3DNode1 = GUtCheckNewPtr(new G3DDfNode(m_NodeId, 0, 0, FALSE, nullptr), "G3DDfNode( m_NodeId )",
                                 kSourcePath, __LINE__);
    if (m_pG3DNode1)
        Object(m_pG3DNode1, false, false);
}

void TGridDisplay::InitGrid(int iXLen, int iYLen, float fCell, const char* pTextureName, float fGap)
{
    // clang-format off
    GUT_ASSERT(m_pG3DNode1==0);
    // clang-format on
    m_fGap = fGap;
    m_iMaterial = CreateTextureMaterial(pTextureName);
    m_NodeId = CreateGridNode(iXLen, iYLen, fCell, m_iMaterial);
    _WrapNode();
}

MATERIALid TGridDisplay::CreateColorMaterial(int iRed, int iGreen, int iBlue)
{
    const float afColor[3] = {Unit(iRed), Unit(iGreen), Unit(iBlue)};
    return World().CreateMaterial(nullptr, 0, afColor, afColor, afColor, kShininess, afColor, 0, 0, 0, 0);
}

MATERIALid TGridDisplay::CreateTextureMaterial(const char* pTextureName)
{
    const float afWhite[3] = {1.0f, 1.0f, 1.0f};
    return World().CreateMaterial(pTextureName, 0, afWhite, afWhite, afWhite, kShininess, afWhite, 0, 0, 0,
                                  0);
}

void TGridDisplay::SetColor(int iRed, int iGreen, int iBlue)
{
    Opaque(1.0f);
    const MATERIALid iNew = CreateColorMaterial(iRed, iGreen, iBlue);
    LFnNode node;
    node.SetObjectID(m_NodeId);
    node.ReplaceMaterial(m_iMaterial, iNew, 1);
    // The next SetColor names this id as the material to replace, so it must follow the one now on
    // the node.
    m_iMaterial = iNew;
}

// Edits the present material in place, where SetColor makes a new one and swaps it in; the
// material id stays the same.
void TGridDisplay::SetMaterialColors(const float* pAmbient, const float* pDiffuse, const float* pSpecular,
                                     const float* pEmissive)
{
    LFnMaterial material;
    material.SetObjectID(static_cast<uint32_t>(m_iMaterial));
    const float fShininess = kShininess;
    material.SetBasicData(pAmbient, pDiffuse, pSpecular, &fShininess, pEmissive);
}

G3DGeometryMaker* TGridDisplay::_NewMaker(int iXLen, int iYLen)
{
    // Negative lengths count as 0. A field of 3 by 2 has 6 cells, so the maker gets room for 24
    // vertices and 12 triangles.
    const int iCells = std::max(0, iXLen) * std::max(0, iYLen);
    // The closing 8 and 5 match the lengths of the vertex and polygon records in AddGridQuad and
    // must change with them.
    return new G3DGeometryMaker(4 * iCells, 2 * iCells, 0, 0, nullptr, 0, nullptr, 8, 5);
}

NODEid TGridDisplay::_FinishMaker(G3DGeometryMaker* pMaker)
{
    const NODEid id = pMaker->CreateNode(1, 0, 0);
    delete pMaker;
    return id;
}

NODEid TGridDisplay::CreateShiftedGridNode(int iXLen, int iYLen, float c, MATERIALid iMaterial,
                                           const float afShift[3])
{
    G3DGeometryMaker* pMaker = _NewMaker(iXLen, iYLen);
    // The gap is left on both sides of a tile: with cell 10, gap 1 and no shift, column 2 runs
    // from 21 to 29.
    for (int j = 0; j < iYLen; ++j)
        for (int i = 0; i < iXLen; ++i)
            AddGridQuad(*pMaker, static_cast<float>(i) * c + m_fGap + afShift[0],
                        static_cast<float>(j) * c + m_fGap + afShift[1], afShift[2], iMaterial,
                        c - 2 * m_fGap);
    return _FinishMaker(pMaker);
}

NODEid TGridDisplay::CreateGridNode(int iXLen, int iYLen, float c, MATERIALid iMaterial)
{
    G3DGeometryMaker* pMaker = _NewMaker(iXLen, iYLen);
    // Here the gap is left only at the low side: with cell 10 and gap 1, column 2 runs from 21 to
    // 30, right up to the next cell.
    for (int j = 0; j < iYLen; ++j)
        for (int i = 0; i < iXLen; ++i)
            AddGridQuad(*pMaker, static_cast<float>(i) * c + m_fGap, static_cast<float>(j) * c + m_fGap, 0.0f,
                        iMaterial, c - m_fGap);
    return _FinishMaker(pMaker);
}

void TGridDisplay::AddGridQuad(G3DGeometryMaker& maker, float x, float y, float z, MATERIALid iMaterial,
                               float s)
{
    // Each row is position, normal and texture coordinates. The normal points up z, and the
    // coordinates run from 0 to 1, so every tile shows the whole texture.
    const float afCorner[4][8] = {
        {x, y, z, 0, 0, 1, 0, 0},
        {x + s, y, z, 0, 0, 1, 1, 0},
        {x + s, y + s, z, 0, 0, 1, 1, 1},
        {x, y + s, z, 0, 0, 1, 0, 1},
    };
    // -1 marks a corner the maker had no room for; a triangle that needs such a corner is left out
    // below.
    int aiIndex[4] = {-1, -1, -1, -1};
    for (int k = 0; k < 4; ++k)
        if (!maker.IsVertexBufferFull())
            aiIndex[k] = maker.AddVertex(afCorner[k], TRUE);
    // The two triangles share the diagonal from corner 0 to corner 2 and turn the same way round.
    const int aiTriangle[2][3] = {{0, 1, 2}, {2, 3, 0}};
    for (const auto& t : aiTriangle)
    {
        const int p = aiIndex[t[0]], q = aiIndex[t[1]], r = aiIndex[t[2]];
        if (maker.IsPolygonBufferFull() || p == -1 || q == -1 || r == -1)
            continue;
        const int aiRecord[5] = {iMaterial, 0, p, q, r};
        maker.AddPolygon(aiRecord, FALSE);
    }
}
