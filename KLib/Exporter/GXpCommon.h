#pragma once
// The exported scene model: dummies (named transforms), models (triangle meshes with materials), lights,
// cameras and groups, each optionally animated by a GXpController, with their binary records. Models,
// lights and cameras build an engine node in one scene slot of one universe slot (G3DUniverse).
#include "KLib/Exporter/GXpController.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"
#include "engine/objects/LFnFunction.h"

#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>

class GUtFile;
class GUtLList;

// The engine-node part: the node it holds is deleted from its scene with the object.
class GXpNode
{
  public:
    GXpNode() = default;
    virtual ~GXpNode();
    GXpNode(const GXpNode&) : GXpNode() {}
    GXpNode& operator=(const GXpNode&) { return *this; }

    virtual void CreateNode(int iUniverse, int iScene) = 0;
    // With bDelete the node held so far is deleted first; (0, FALSE) hands the node over to the caller.
    void SetNode(NODEid idNode, BOOL bDelete);
    NODEid GetNode() const { return m_idNode; }
    int GetUniverseIndex() const { return m_iUniverse; }
    int GetSceneIndex() const { return m_iScene; }

  protected:
    NODEid m_idNode = 0;
    int m_iUniverse = 0;
    int m_iScene = 0;
};

class GXpDummy
{
  public:
    GXpDummy();
    GXpDummy(const GXpDummy& d);
    // Name, property and matrix only.
    GXpDummy& operator=(const GXpDummy& d);
    virtual ~GXpDummy();

    virtual void Clear();
    virtual BOOL Write(GUtFile& file);
    // FALSE, with a log line, for a record that is cut short or holds counts or keys it cannot have.
    virtual BOOL Read(GUtFile& file);
    // The record at the stream's position; the stream stays open after it.
    BOOL ReadFromFile(FILE* pFile);
    BOOL WriteToFile(FILE* pFile);

    int32_t m_iID;
    GUtString m_sName;
    GUtString m_sProperty;
    GMhM12 m_Matrix;
    GXpController* m_pController; // owned; null when not animated
};

class GXpMaterial
{
  public:
    GXpMaterial() = default;
    explicit GXpMaterial(const class GGxMaterialListData& m);
    virtual ~GXpMaterial() {}

    void Write(GUtFile& file) const;
    // FALSE when the record is cut short.
    BOOL Read(GUtFile& file);
    // Names, settings and colours (within 0.00001); the id is not compared.
    bool operator==(const GXpMaterial& m) const;

    int32_t id = -1;
    GUtString name;
    GUtString textureName;
    BYTE colourKey = 0;
    BYTE keyColour[3] = {0, 0, 0};
    int32_t textureFrames = 0;
    int32_t param1 = 0;
    float shininess = 0;
    float opacity = 1.0f;
    int32_t blendMode = -1;
    int32_t param2 = 0;
    float ambient[3] = {0, 0, 0};
    float diffuse[3] = {0, 0, 0};
    float specular[3] = {0, 0, 0};
    float emissive[3] = {0, 0, 0};
};

class GXpModel : public GXpDummy, public GXpNode
{
  public:
    GXpModel();
    GXpModel(const GXpModel& m);
    // Faces naming vertices outside the lists' vertices are dropped with a log line.
    GXpModel(const GXpModel& source, GUtLList& materials, GUtLList& vertices, GUtLList& faces);
    GXpModel& operator=(const GXpModel& m);
    ~GXpModel() override;

    BOOL Write(GUtFile& file) override;
    BOOL Read(GUtFile& file) override;
    // Only the sixth argument, a flag for the engine's triangle call, is used.
    virtual void CreateNode(int iUniverse, int iScene, int iUnused1, int iUnused2, int iUnused3, int iFlag);
    void CreateNode(int iUniverse, int iScene) override { CreateNode(iUniverse, iScene, 0, 0, 0, 0); }

    void ExportToLists(GUtLList& materials, GUtLList& vertices, GUtLList& faces, BOOL bTransform);
    void TransformVertices(const GMhM12& m);
    void FreezeTransform();
    // FALSE, with a log line and nothing changed, when the other model's faces name vertices or
    // materials it does not have.
    BOOL Merge(const GXpModel& other);
    void GetBoundingBox(float& rMinX, float& rMaxX, float& rMinY, float& rMaxY, float& rMinZ, float& rMaxZ) const;
    void GetBoundingBoxCorners(float* p24) const;
    void GetBoundingExtents(float& rX, float& rY, float& rZ, float* pCentre = nullptr) const;
    float GetOpacity() const;
    BOOL HasVertexColours() const;
    void GetScrollSpeed(float& rU, float& rV) const;

    int32_t m_iRef;
    GXpModel* m_pRefModel; // not owned
    int32_t m_iVertexCount;
    int32_t m_iFaceCount;
    int32_t m_bVertexColours;
    int32_t m_iParam1, m_iParam2;
    float m_fScrollU, m_fScrollV;
    std::vector<GXpMaterial*> m_Materials; // owned
    float* m_fVertexArray;                 // 8 floats per vertex: position, normal (or colour), uv
    int32_t* m_iPolyArray;                 // 5 per face: material, flag word, three vertex indices

  private:
    void _FreeGeometry();
    void _CopyGeometry(const GXpModel& m);
};

class GXpLight : public GXpDummy, public GXpNode
{
  public:
    GXpLight() = default;
    GXpLight(const GXpLight& l) = default;
    GXpLight& operator=(const GXpLight& l);
    BOOL Write(GUtFile& file) override;
    BOOL Read(GUtFile& file) override;
    void CreateNode(int iUniverse, int iScene) override;

    int32_t m_iType = -1; // 1 spot, 2 directional, other values point
    float m_afColour[3] = {0, 0, 0};
    float m_fIntensity = 0, m_fRange = 0;
    float m_fSpotInner = 0, m_fSpotOuter = 0;
};

class GXpCamera : public GXpDummy, public GXpNode
{
  public:
    GXpCamera() = default;
    GXpCamera(const GXpCamera& c) = default;
    GXpCamera& operator=(const GXpCamera& c);
    BOOL Write(GUtFile& file) override;
    BOOL Read(GUtFile& file) override;
    void CreateNode(int iUniverse, int iScene) override;

    float m_fFov = 0, m_fNearPlane = 0, m_fFarPlane = 0;
    GMhVector m_Target;
};

class GXpGroup : public GXpDummy
{
  public:
    GXpGroup() = default;
    GXpGroup(const GXpGroup& g) = default;
    GXpGroup& operator=(const GXpGroup& g);
    BOOL Write(GUtFile& file) override;
    BOOL Read(GUtFile& file) override;
    virtual BOOL Dump(FILE* pFile);
    BOOL HasChildModel(int32_t iId) const { return m_ChildModels.count(iId) != 0; }

    std::set<int32_t> m_ChildGroups, m_ChildDummies, m_ChildModels, m_ChildLights, m_ChildCameras;
};
