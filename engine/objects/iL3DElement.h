#pragma once
// A node's display elements: the chain records and the payloads they point at. Payloads start with a
// reference count and are shared between node clones; the element builders fill them, the node
// operations read the fields below.
#include "engine/objects/KxEngineConstants.h"

#include <cstdint>
#include <vector>

// Pending device updates of an element, consumed and cleared by the node's render slot refresh.
const uint32_t KX_ELEMENT_REWRITE_NORMALS = 0x1;
const uint32_t KX_ELEMENT_REWRITE_POSITIONS = 0x2;
const uint32_t KX_ELEMENT_REWRITE_TEXCOORDS = 0x4;
const uint32_t KX_ELEMENT_REWRITE_COLOURS = 0x8;
const uint32_t KX_ELEMENT_REWRITE_BOARD_SIZE = 0x10;
const uint32_t KX_ELEMENT_REWRITE_BOARD_COLOUR = 0x20;
const uint32_t KX_ELEMENT_REWRITE_BOARD_POSITION = 0x40;
const uint32_t KX_ELEMENT_REBUILD = 0x1000000;
const uint32_t KX_ELEMENT_WIREFRAME = 0x2000000; // build the render-mode-3 variant

// Bounds record: min x, max x, min y, max y, min z, max z, centre x, y, z.
const int KX_BOUNDS_FLOATS = 9;
const int KX_MAX_EXTRA_SETS = 8;

struct iL3DFace
{
    int32_t m_iMaterial = -1;
    int32_t m_iTwoSided = 0;
    int32_t m_aiVertex[3] = {};
};

// Skin influence of one vertex: part slots with their weights (the two arrays have the same length).
struct iL3DInfluence
{
    std::vector<int32_t> m_Parts;
    std::vector<float> m_Weights;
};

struct iL3DElementData
{
    int32_t m_iRefCount = 1;
};

struct iL3DMesh : iL3DElementData
{
    uint32_t m_uVertexType = 0; // low 24 bits the vertex kind (2 screen space); 0x1000000 skinned
    int32_t m_iVertexCount = 0; // per frame
    int32_t m_iFaceCount = 0;
    int32_t m_iStride = 8; // floats per vertex: 9 for vertex kind 2, else 8
    int32_t m_iExtraSetCount = 0;
    int32_t m_aiExtraSetSize[KX_MAX_EXTRA_SETS] = {};
    float* m_pVertices = nullptr;     // the current frame inside m_Frames
    std::vector<float> m_ExtraCoords; // per vertex the floats of every extra set
    std::vector<iL3DFace> m_Faces;
    std::vector<float> m_FaceNormals;
    int32_t m_iMaterialCount = 0; // distinct materials, kept by iL3DNode::GetMaterials
    int32_t m_iFrameCount = 1;
    std::vector<float> m_Frames;             // every frame's vertices, frame after frame
    std::vector<iL3DInfluence> m_Influences; // skinned meshes: one per vertex of every frame
    std::vector<float> m_Deformed;           // skinned meshes: one frame's vertices
    std::vector<int32_t> m_HalfEdges;

    // Vertex normals (floats 3..5) as the average of the unit normals of the faces that use the vertex;
    // (0, 0, 1) for a vertex no face uses. Faces naming a vertex outside the vertex count are skipped.
    void ComputeNormals();
};

struct iL3DLabel : iL3DElementData
{
    int32_t m_iLabel = 0;
};

struct iL3DBoard : iL3DElementData
{
    float m_afPosition[3] = {};
    float m_afColour[3] = {1.0f, 1.0f, 1.0f};
    int32_t m_iColourChanged = 0;
    float m_fOpacity = 1.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    int32_t m_iMaterial = -1;
};

struct iL3DLines : iL3DElementData
{
    int32_t m_iLineType = 1;
    std::vector<float> m_Points; // three floats each
    int32_t m_iPointCount = 0;   // kept with m_Points, for readers through the line data query
    int32_t m_iMaterial = -1;
};

struct iL3DCurve : iL3DElementData
{
    int32_t m_iMaterial = -1;
    std::vector<float> m_Points; // control points, three floats each
    std::vector<float> m_Knots;
    std::vector<float> m_Weights;
    int32_t m_iRational = 0;
    int32_t m_iDegree = 3;
    int32_t m_iOpen = 1;         // uniform cubic curves: 0 closed (the last segments wrap round)
    int32_t m_iSegmentCount = 0; // control count - degree; a closed cubic curve: control count
    std::vector<float> m_WeightedPoints; // NURBS: weight x control point, three floats each
    std::vector<float> m_Segments;       // cubic spline: 12 floats each, x y z of t^3, t^2, t, 1
    int32_t m_iSteps = 10;
};

struct iL3DSurface : iL3DElementData
{
    int32_t m_iMaterial = -1;
    int32_t m_iRows = 0;    // control rows (v)
    int32_t m_iColumns = 0; // control points per row (u)
    std::vector<float> m_Points; // rows x columns control points, three floats each
    std::vector<float> m_Knots;  // in u
    std::vector<float> m_Weights;
    int32_t m_iRational = 0;
    int32_t m_iTwoSided = 0;
    int32_t m_iDegreeU = 3, m_iDegreeV = 3;
    std::vector<float> m_KnotsV;
    std::vector<float> m_WeightedPoints;
    // Cubic patches, row by row: x, y, z coefficient matrices (4 x 4 each, 48 floats a patch). The
    // counts are the segment counts (control count - degree) in u and v for every surface.
    int32_t m_iPatchesU = 0, m_iPatchesV = 0;
    std::vector<float> m_Patches;
    int32_t m_iStepsU = 4, m_iStepsV = 4;
};

struct iL3DElement
{
    int32_t m_iKind = UNKNOWN;
    int32_t m_iVisible = 1;
    uint32_t m_uFlags = 0;
    iL3DElementData* m_pData = nullptr;
    int32_t m_iCurrentFrame = 0;
    std::vector<float> m_Bounds; // KX_BOUNDS_FLOATS per vertex frame
    iL3DElement* m_pNext = nullptr;
    iL3DElement* m_pPrevious = nullptr;

    int GetBoundsCount() const { return static_cast<int>(m_Bounds.size() / KX_BOUNDS_FLOATS); }
};

// Smooth vertex normals of an indexed-triangle element: face normals (made once, kept in the mesh), each
// vertex the mean of its faces' normals ((0, 0, 1) when unused), then vertices at exactly the same
// position share the mean of their normals. Other kinds and empty meshes: nothing.
void KxComputeVertexNormals(iL3DElement* pElement);
