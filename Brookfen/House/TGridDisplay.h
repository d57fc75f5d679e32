#pragma once
// A flat field of square tiles in the scene, one per grid cell, built at run time and shown as a scene
// model: in a colour (the mark under a house item being edited, shifted to centre on the item) or with a
// texture (the free cells of a house container in edit mode, through a derived class that skips cells).
// Materials live in universe 0's game world.
#include "WLib/MSnModel.h"
#include "engine/objects/LFnFunction.h"

class G3DDfNode;
class G3DGeometryMaker;

class TGridDisplay : public MSnModel
{
  public:
    // Empty until InitGrid.
    TGridDisplay();
    // Colour form: components 0 to 255, tiles 1 unit inside each cell, moved by the shift.
    TGridDisplay(int iXLen, int iYLen, float fCell, int iRed, int iGreen, int iBlue, const float afShift[3]);
    ~TGridDisplay() override;
    TGridDisplay(const TGridDisplay&) = delete;
    TGridDisplay& operator=(const TGridDisplay&) = delete;

    // Texture form, once: tiles of side cell - gap at gap from each cell's corner.
    void InitGrid(int iXLen, int iYLen, float fCell, const char* pTextureName, float fGap);
    // A new colour material for the whole field.
    void SetColor(int iRed, int iGreen, int iBlue);
    // Four r, g, b colours for the field's material, shininess 32.
    void SetMaterialColors(const float* pAmbient, const float* pDiffuse, const float* pSpecular,
                           const float* pEmissive);

    virtual NODEid CreateShiftedGridNode(int iXLen, int iYLen, float fCell, MATERIALid iMaterial,
                                         const float afShift[3]);
    virtual NODEid CreateGridNode(int iXLen, int iYLen, float fCell, MATERIALid iMaterial);

    static MATERIALid CreateColorMaterial(int iRed, int iGreen, int iBlue);
    static MATERIALid CreateTextureMaterial(const char* pTextureName);
    // One tile: four corners and two triangles, each only while the builder has room.
    static void AddGridQuad(G3DGeometryMaker& maker, float fX, float fY, float fZ, MATERIALid iMaterial,
                            float fSize);

    NODEid GetNodeId() const { return m_NodeId; }
    G3DDfNode* GetG3DNode() const { return m_pG3DNode1; }
    MATERIALid GetMaterial() const { return m_iMaterial; }
    float GetGap() const { return m_fGap; }

  protected:
    // A builder sized for the field: 4 vertices and 2 triangles a cell.
    static G3DGeometryMaker* _NewMaker(int iXLen, int iYLen);
    // The builder's node in universe 0's default scene; the builder goes.
    static NODEid _FinishMaker(G3DGeometryMaker* pMaker);

    NODEid m_NodeId = 0;
    G3DDfNode* m_pG3DNode1 = nullptr;
    MATERIALid m_iMaterial = -1;
    float m_fGap = 0.0f;

  private:
    void _WrapNode();
};
