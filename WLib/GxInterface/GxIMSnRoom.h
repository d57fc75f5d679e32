#pragma once
// The engine side of a room: one engine node with an indexed triangle list in the scene of the room's
// universe, and the room's base vertex colours, kept so that the lighting can be applied again.
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

class MSnRoomGeometryListData;

class GxIMSnRoom
{
  public:
    GxIMSnRoom();
    virtual ~GxIMSnRoom();
    GxIMSnRoom(const GxIMSnRoom&) = delete;
    GxIMSnRoom& operator=(const GxIMSnRoom&) = delete;

    // The number of triangles handed to the engine; 0 when the room already has a node.
    int _GxICreateRoom(MSnRoomGeometryListData* pGeometry);
    void _GxIReleaseRoom();

    void SetVisible(BOOL bVisible);
    void SetMatrix(const GMhM12& matrix);
    void SetMatrix(const float* pfMatrix16, int iMode);
    void SetViewCheck(BOOL bCheck);
    void SetRenderOption(int iOption, int iValue);
    void SetVertexLighting(float fSubR, float fSubG, float fSubB, float fAddR, float fAddG, float fAddB);
    void ScaleVertexColour(float fR, float fG, float fB);

    uint32_t GxINodeID() const { return m_idRoomNode; }
    const BYTE* GxIVertexColours() const { return m_pbtVertexColour; }
    int GxIVertexColourCount() const { return m_iNumVertexColour; }

  protected:
    uint32_t m_idRoomNode;
    GUtString m_sName;
    // Three bytes per vertex; the count is kept so that a node with other vertices is never over-read.
    BYTE* m_pbtVertexColour;
    int m_iNumVertexColour;
};
