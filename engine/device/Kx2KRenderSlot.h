#pragma once
// Render slots: the unit the renderer draws, one vertex and one index buffer for the part of one display
// element that uses one material. A node's slots form its render slot set (id in the node's device-record
// field, 0 none). Sets are built from the elements, refreshed in place when elements change and rebuilt
// when the slot structure no longer matches the node.
//
// What the nodes ask of their sets (show, drop, delete, alpha) is also told to an installed sink, so that
// tests can watch the node side without a device.
#include "Platform/PfRenderDevice.h"

#include <cstdint>
#include <vector>

struct iL3DElement;
struct Kx2KGraphicDDK;
class iL3DNode;
class iL3DParticle;

struct Kx2KRenderSlot
{
    int32_t iMaterial = -1;
    iL3DElement* pElement = nullptr;
    int32_t iVisible = 1;
    int32_t bLighting = 1; // 1 unless the format carries diffuse colour
    uint32_t uFvf = 0;
    int32_t iPrimitiveType = 0;
    int32_t iStride = 0; // bytes
    Pf::RenderVertexBuffer* pVertexBuffer = nullptr;
    Pf::RenderIndexBuffer* pIndexBuffer = nullptr;
    int32_t iVertexCount = 0;
    int32_t iVertexCapacity = 0;
    std::vector<uint16_t> vertexMap; // source vertex of each buffer vertex
    std::vector<uint8_t> vertexCopy; // stride x capacity bytes while building; a billboard's placement
    int32_t iPrimitiveCount = 0;
    int32_t iIndexCapacity = 0;
    std::vector<uint16_t> indexCopy;
};

struct Kx2KRenderSlotSet
{
    int32_t iSlotCount = 0;
    std::vector<Kx2KRenderSlot*> slots; // null = free
    int32_t iRenderMode = 1;
};

// Vertex format bits.
constexpr uint32_t KX2K_FVF_XYZ = 0x2;
constexpr uint32_t KX2K_FVF_XYZRHW = 0x4;
constexpr uint32_t KX2K_FVF_NORMAL = 0x10;
constexpr uint32_t KX2K_FVF_DIFFUSE = 0x40;
constexpr uint32_t KX2K_FVF_TEX1 = 0x100;

class Kx2KRenderSlotSink
{
  public:
    virtual ~Kx2KRenderSlotSink() = default;
    virtual void ShowElementSlots(uint32_t uSet, const iL3DElement* pElement, int iVisible) = 0;
    virtual void DropElementSlots(uint32_t uSet, const iL3DElement* pElement) = 0;
    virtual void DeleteRenderSlotSet(uint32_t uSet) = 0;
    virtual int SetRenderSlotAlpha(uint32_t uSet, int iAlpha) = 0;
};

// Null uninstalls. The sink is not owned.
void Kx2KSetRenderSlotSink(Kx2KRenderSlotSink* pSink);

// The slot count a node's elements need: per mesh or geometry its distinct materials, per other element
// what iL3DNode::GetMaterials gives.
int Kx2KCountNodeSlots(iL3DNode* pNode);
uint32_t Kx2KCreateRenderSlots(Kx2KGraphicDDK* pDDK, iL3DNode* pNode);
Kx2KRenderSlotSet* Kx2KFindRenderSlotSet(uint32_t uSet);
void Kx2KFillElementSlots(Pf::RenderDevice* pDevice, Kx2KGraphicDDK* pDDK, iL3DElement* pElement,
                          Kx2KRenderSlotSet* pSet, int iAlpha);
Kx2KRenderSlot* Kx2KGetSlot(iL3DElement* pElement, Kx2KRenderSlotSet* pSet, int iMaterial, int iStrideWords,
                            int iVertexCapacity, int iIndexRows, int iIndexColumns, int bKeepCopies, uint32_t uFvf,
                            int iPrimitiveType);
uint32_t Kx2KMakeSlotFVF(uint32_t uBase, int iExtraSets, const int32_t* pSizes);
uint32_t Kx2KPackBlendIndices(const int32_t* pIndices, int iCount);
void Kx2KFillBlendWeights(float* pOut, const float* pWeights, int iCount);
void Kx2KReleaseElementSlots(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet);

// With an element every slot of that element gets the visible value; with null every slot of the set.
void Kx2KShowElementSlots(uint32_t uSet, const iL3DElement* pElement, int iVisible);
void Kx2KDropElementSlots(uint32_t uSet, const iL3DElement* pElement);
void Kx2KDeleteRenderSlotSet(uint32_t uSet);
// iAlpha 0..255 into the vertex colours of every slot; the number of slot positions visited.
int Kx2KSetRenderSlotAlpha(uint32_t uSet, int iAlpha);

void Kx2KDrawSlot(Kx2KGraphicDDK* pDDK, Kx2KRenderSlot* pSlot, int bTextures, const iL3DNode* pNode,
                  int bBindMaterial);
void Kx2KDrawShaderSlot(Kx2KGraphicDDK* pDDK, Kx2KRenderSlot* pSlot, int bTextures, const iL3DNode* pNode,
                        int bBindMaterial);

// A particle node's boards in one batch: each board placed facing the camera through the node's
// world-view matrix, drawn with the node's material, alpha blending and no lighting.
void Kx2KDrawParticles(Kx2KGraphicDDK* pDDK, iL3DParticle* pNode, const float* pWorldView);

// The node's bounding box as 12 lines with the default material; the buffers live for this one drawing.
void Kx2KDrawBoundingBox(Kx2KGraphicDDK* pDDK, const iL3DNode* pNode, int iClipping);

// Builders by element kind.
void Kx2KBuildMeshSlots(Pf::RenderDevice* pDevice, Kx2KGraphicDDK* pDDK, iL3DElement* pElement,
                        Kx2KRenderSlotSet* pSet, int iAlpha);
void Kx2KBuildMeshEdgeSlots(Pf::RenderDevice* pDevice, Kx2KGraphicDDK* pDDK, iL3DElement* pElement,
                            Kx2KRenderSlotSet* pSet, int iAlpha);
void Kx2KBuildBillboardSlot(Pf::RenderDevice* pDevice, Kx2KGraphicDDK* pDDK, iL3DElement* pElement,
                            Kx2KRenderSlotSet* pSet);
void Kx2KBuildBillboardOutlineSlot(Pf::RenderDevice* pDevice, Kx2KGraphicDDK* pDDK, iL3DElement* pElement,
                                   Kx2KRenderSlotSet* pSet);
void Kx2KBuildLineSetSlot(Pf::RenderDevice* pDevice, Kx2KGraphicDDK* pDDK, iL3DElement* pElement,
                          Kx2KRenderSlotSet* pSet);
void Kx2KPlaceBillboard(Kx2KRenderSlot* pSlot, Kx2KGraphicDDK* pDDK, const float* pMatrix);
void Kx2KPlaceBillboardAndColour(Kx2KRenderSlot* pSlot, Kx2KGraphicDDK* pDDK, const float* pMatrix);

// Refresh before drawing: the same set id when it still matches the node (changed elements rewritten in
// place), else a new set.
uint32_t Kx2KRefreshRenderSlots(Kx2KGraphicDDK* pDDK, uint32_t uSet, iL3DNode* pNode);
void Kx2KRewritePositions(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KRewriteNormals(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KRewriteColours(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet, int iAlpha);
void Kx2KRewriteTexCoords(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KRewriteBillboardSize(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KRewriteBillboardPosition(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KRewriteBillboardColour(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet);

// Curves and surfaces sampled into one slot each; the grid variants draw a surface as lines.
void Kx2KBuildCubicCurveSlot(Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KBuildBSplineCurveSlot(Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KBuildNurbsCurveSlot(Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KBuildCubicSurfaceSlot(Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KBuildCubicSurfaceGridSlot(Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KBuildBSplineSurfaceSlot(Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KBuildBSplineSurfaceGridSlot(Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KBuildNurbsSurfaceSlot(Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
void Kx2KBuildNurbsSurfaceGridSlot(Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet);
