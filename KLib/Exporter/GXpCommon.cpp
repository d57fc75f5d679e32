/*
 * Stores and loads the objects of an exported 3D scene (dummies, materials, models, lights,
 * cameras, groups) as binary records, and turns models, lights and cameras into engine nodes.
 * Model, light, camera and group records begin with the GXpDummy part and then add their own
 * fields, so each Write and its Read must keep the same field order. Reading checks for short
 * records and bad counts first; CreateNode later hands the data to the engine and keeps the node
 * id, universe and scene needed to delete the node. Models can also be built from editable lists,
 * exported to them, transformed and merged. A model with m_iRef >= 0 is stored without geometry
 * and gets no node.
 */
#include "KLib/Exporter/GXpCommon.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/Exporter/GXpRecord.h"
#include "KLib/Graphics/GGxGeometryListData.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtFile.h"
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtLog.h"
#include "engine/world/LFnCamera.h"
#include "engine/world/LFnNode.h"

#include <cmath>
#include <cstring>

namespace
{
const char* const kModelReadTitle = "GXpModel::Read() error !";

// Twelve floats in index order; elements 9 to 11 are the translation, which GXpDummy::Read relies
// on.
void ReadMatrix(GXpRecordReader& in, GMhM12& m)
{
    for (int i = 0; i < 12; ++i)
        m[i] = in.F32();
}

void WriteMatrix(GXpRecordWriter& out, const GMhM12& m)
{
    for (int i = 0; i < 12; ++i)
        out.F32(m[i]);
}

// Has no result of its own: callers read a whole run of fields and then ask the reader's OK()
// once, so a short read shows up there.
void ReadFloats(GXpRecordReader& in, float* p, int n)
{
    for (int i = 0; i < n; ++i)
        p[i] = in.F32();
}

void WriteFloats(GXpRecordWriter& out, const float* p, int n)
{
    for (int i = 0; i < n; ++i)
        out.F32(p[i]);
}

// Tolerant compare for GXpMaterial::operator==: a difference of up to 0.00001 in each value still
// counts as equal, so 0.5 and 0.500005 match while 0.5 and 0.5001 do not.
bool Near(const float* a, const float* b, int n)
{
    for (int i = 0; i < n; ++i)
        if (std::fabs(a[i] - b[i]) > 0.00001f)
            return false;
    return true;
}

// n records of iRecord 4-byte values, kept as their bytes arrive (a count past the end of the file costs
// no more than the file holds). False for a short read.
template <class T> bool ReadArray(GXpRecordReader& in, int32_t iCount, int iRecord, std::vector<T>& out)
{
    // The part size below is computed as n * 4 bytes and copied straight into T, so another value
    // size would break both.
    static_assert(sizeof(T) == 4, "4-byte values");
    out.clear();
    // The product is taken in 64 bits, since a count near the 32-bit limit times 8 would overflow.
    // A zero or negative count skips the loop and gives an empty array with true, so callers
    // refuse negative counts themselves.
    int64_t iLeft = static_cast<int64_t>(iCount) * iRecord;
    T aPart[1024];
    while (iLeft > 0)
    {
        // For example 300 vertices of 8 floats are 2400 values, read as 1024, 1024 and 352.
        const int64_t n = iLeft < 1024 ? iLeft : 1024;
        if (!in.Bytes(aPart, static_cast<unsigned int>(n * 4)))
            return false;
        out.insert(out.end(), aPart, aPart + n);
        iLeft -= n;
    }
    return true;
}

// An id of 0 means there is no node, so destructors and SetNode can call this unconditionally.
void DeleteEngineNode(NODEid idNode, int iUniverse, int iScene)
{
    if (idNode)
        G3DGetScene(iUniverse, iScene).GetHandle().DeleteNode(idNode);
}
} // namespace

// ---------------------------------------------------------------- GXpNode

GXpNode::~GXpNode()
{
    DeleteEngineNode(m_idNode, m_iUniverse, m_iScene);
}

// The new node is taken to live in the universe and scene already stored, as these are not changed
// here. With bDelete FALSE the old node stays in the scene and this object forgets it; passing id
// 0 that way keeps the destructor from deleting it.
void GXpNode::SetNode(NODEid idNode, BOOL bDelete)
{
    if (bDelete)
        DeleteEngineNode(m_idNode, m_iUniverse, m_iScene);
    m_idNode = idNode;
}

// ---------------------------------------------------------------- GXpDummy

GXpDummy::GXpDummy() : m_iID(0), m_pController(nullptr) {}

// The controller is copied, not shared, because each dummy deletes its own in the destructor.
GXpDummy::GXpDummy(const GXpDummy& d)
    : m_iID(d.m_iID), m_sName(d.m_sName), m_sProperty(d.m_sProperty), m_Matrix(d.m_Matrix),
      m_pController(d.m_pController ? new GXpController(*d.m_pController) : nullptr)
{
}

// The id and the controller of the target stay as they were; GXpModel::operator= copies the id
// itself.
GXpDummy& GXpDummy::operator=(const GXpDummy& d)
{
    m_sName = d.m_sName;
    m_sProperty = d.m_sProperty;
    m_Matrix = d.m_Matrix;
    return *this;
}

GXpDummy::~GXpDummy()
{
    delete m_pController;
}

// An id of -1 marks the cleared state, and the matrix becomes the unit matrix. The controller is
// left as it is.
void GXpDummy::Clear()
{
    m_iID = -1;
    m_sName = "";
    m_sProperty = "";
    m_Matrix.Unit();
}

BOOL GXpDummy::Write(GUtFile& file)
{
    GXpRecordWriter out(file);
    out.I32(m_iID);
    out.Str(m_sName);
    out.Str(m_sProperty);
    WriteMatrix(out, m_Matrix);
    // This flag tells Read whether a controller record follows; without it the reader could not
    // find the start of the next field.
    out.I32(m_pController ? 1 : 0);
    if (m_pController)
        m_pController->Write(file);
    return TRUE;
}

BOOL GXpDummy::Read(GUtFile& file)
{
    GXpRecordReader in(file);
    m_iID = in.I32();
    m_sName = in.Str();
    m_sProperty = in.Str();
    ReadMatrix(in, m_Matrix);
    int32_t bController = in.I32();
    // Checked before the flag is used, as a value from a short read must not decide whether a
    // controller is loaded.
    if (!in.OK())
    {
        debug_out.DisplayMsg(1, "GXpDummy::Read() error !", "the record ends early");
        return FALSE;
    }
    if (!bController)
        return TRUE;
    // An object that is read a second time gives up its earlier controller first.
    delete m_pController;
    m_pController = new GXpController;
    if (!m_pController->Read(file))
    {
        // A half-read controller is removed and the pointer cleared, so neither the destructor nor
        // a copy touches it.
        delete m_pController;
        m_pController = nullptr;
        return FALSE;
    }
    // An animation without translation keys stays at the rest position.
    if (m_pController->HasTransformKeys() && m_pController->GetTranslationKeyCount() == 0)
    {
        // The rest position is the translation part of the matrix just read, set as a single key
        // at frame 0. With a translation of (5, 0, 2) the animation rotates or scales while
        // staying at (5, 0, 2).
        m_pController->AddTranslationKey(0, GMhVector(m_Matrix[9], m_Matrix[10], m_Matrix[11]));
        m_pController->SetTranslationKeyCount(1);
    }
    // Comes after the added key, so that the range is worked out from the complete set of keys.
    m_pController->ComputeRange();
    return TRUE;
}

BOOL GXpDummy::ReadFromFile(FILE* pFile)
{
    if (!pFile)
        return FALSE;
    GUtFile file(pFile, GUtFile::MODE_BINARY | GUtFile::MODE_READ, FALSE);
    return Read(file);
}

BOOL GXpDummy::WriteToFile(FILE* pFile)
{
    if (!pFile)
        return FALSE;
    GUtFile file(pFile, GUtFile::MODE_BINARY | GUtFile::MODE_WRITE, FALSE);
    return Write(file);
}

// ---------------------------------------------------------------- GXpMaterial

GXpMaterial::GXpMaterial(const GGxMaterialListData& m)
    : id(m.id), name(m.name), textureName(m.textureName), colourKey(m.colourKey),
      textureFrames(m.textureFrames), param1(m.param1), shininess(m.shininess), opacity(m.opacity),
      blendMode(m.blendMode), param2(m.param2)
{
    std::memcpy(keyColour, m.keyColour, 3);
    std::memcpy(ambient, m.ambient, sizeof(ambient));
    std::memcpy(diffuse, m.diffuse, sizeof(diffuse));
    std::memcpy(specular, m.specular, sizeof(specular));
    std::memcpy(emissive, m.emissive, sizeof(emissive));
}

// The field order and sizes here are the file format: the colour key is one byte, the key colour
// three bytes, and all three sit unpadded between the strings and the integers. Read must follow
// any change.
void GXpMaterial::Write(GUtFile& file) const
{
    GXpRecordWriter out(file);
    out.I32(id);
    out.Str(name);
    out.Str(textureName);
    out.Bytes(&colourKey, 1);
    out.Bytes(keyColour, 3);
    out.I32(textureFrames);
    out.I32(param1);
    out.F32(shininess);
    out.F32(opacity);
    out.I32(blendMode);
    out.I32(param2);
    WriteFloats(out, ambient, 3);
    WriteFloats(out, diffuse, 3);
    WriteFloats(out, specular, 3);
    WriteFloats(out, emissive, 3);
}

BOOL GXpMaterial::Read(GUtFile& file)
{
    GXpRecordReader in(file);
    id = in.I32();
    name = in.Str();
    textureName = in.Str();
    in.Bytes(&colourKey, 1);
    in.Bytes(keyColour, 3);
    textureFrames = in.I32();
    param1 = in.I32();
    shininess = in.F32();
    opacity = in.F32();
    blendMode = in.I32();
    param2 = in.I32();
    ReadFloats(in, ambient, 3);
    ReadFloats(in, diffuse, 3);
    ReadFloats(in, specular, 3);
    ReadFloats(in, emissive, 3);
    // One check covers all the fields above; on FALSE the material holds partly read values, and
    // GXpModel::Read deletes it.
    return in.OK() ? TRUE : FALSE;
}

// Decides whether Merge may reuse a material. The id is left out on purpose of the comparison, so
// the same material under two ids is merged, while two materials that differ just in name stay
// apart. Floats are compared with the tolerance of Near.
bool GXpMaterial::operator==(const GXpMaterial& m) const
{
    return name == m.name && textureName == m.textureName && textureFrames == m.textureFrames &&
           param1 == m.param1 && blendMode == m.blendMode && param2 == m.param2 && colourKey == m.colourKey &&
           std::memcmp(keyColour, m.keyColour, 3) == 0 && Near(&shininess, &m.shininess, 1) &&
           Near(&opacity, &m.opacity, 1) && Near(ambient, m.ambient, 3) && Near(diffuse, m.diffuse, 3) &&
           Near(specular, m.specular, 3) && Near(emissive, m.emissive, 3);
}

// ---------------------------------------------------------------- GXpModel

GXpModel::GXpModel()
    : m_iRef(-1), m_pRefModel(nullptr), m_iVertexCount(0), m_iFaceCount(0), m_bVertexColours(0), m_iParam1(0),
      m_iParam2(0), m_fScrollU(0), m_fScrollV(0), m_fVertexArray(nullptr), m_iPolyArray(nullptr)
{
}

// Starts from a fresh GXpNode instead of copying the one of m, so the copy has no engine node and
// its destructor cannot delete the source's node. The arrays start out null because _CopyGeometry
// fills them only when m has data.
GXpModel::GXpModel(const GXpModel& m) : GXpDummy(m), GXpNode(), m_iRef(m.m_iRef), m_pRefModel(m.m_pRefModel),
    m_iVertexCount(0), m_iFaceCount(0), m_bVertexColours(m.m_bVertexColours), m_iParam1(m.m_iParam1),
    m_iParam2(m.m_iParam2), m_fScrollU(m.m_fScrollU), m_fScrollV(m.m_fScrollV), m_fVertexArray(nullptr),
    m_iPolyArray(nullptr)
{
    _CopyGeometry(m);
}

// Takes name, matrix, controller and flags from source but its geometry from the three lists. The
// delegated copy brings the source's geometry along, which is why it is freed before the lists are
// read.
GXpModel::GXpModel(const GXpModel& source, GUtLList& materials, GUtLList& vertices, GUtLList& faces)
    : GXpModel(source)
{
    _FreeGeometry();
    m_iID = source.m_iID;
    for (GUtListData* p = materials.GetFirst(); p; p = materials.GetNext())
        m_Materials.push_back(new GXpMaterial(*static_cast<GGxMaterialListData*>(p)));
    const int iVertices = vertices.GetCount();
    if (iVertices > 0)
    {
        // Eight floats per vertex: position at 0, normal at 3, texture coordinates at 6, 32 bytes
        // in all. The whole file and the engine call in CreateNode depend on this layout.
        m_fVertexArray = new float[static_cast<size_t>(iVertices) * 8];
        int i = 0;
        for (GUtListData* p = vertices.GetFirst(); p; p = vertices.GetNext(), ++i)
        {
            const GGxVertexListData* v = static_cast<GGxVertexListData*>(p);
            float* pOut = m_fVertexArray + static_cast<size_t>(i) * 8;
            std::memcpy(pOut, v->position, 12);
            std::memcpy(pOut + 3, v->normal, 12);
            std::memcpy(pOut + 6, v->uv, 8);
        }
        m_iVertexCount = iVertices;
    }
    // Five integers per face: material index, a second value that is 0 here, and three vertex
    // indices. Faces are collected first because rejected ones make the final count unknown until
    // the end.
    std::vector<int32_t> kept;
    int iFace = 0;
    for (GUtListData* p = faces.GetFirst(); p; p = faces.GetNext(), ++iFace)
    {
        const GGxFaceListData* f = static_cast<GGxFaceListData*>(p);
        // A face needs at least three indices, and its first three must each lie in 0 .. iVertices
        // - 1; with 8 vertices an index of 8 is refused. The loop stops at the first bad index.
        bool bOK = f->count >= 3;
        for (int k = 0; bOK && k < 3; ++k)
            bOK = f->indices[k] >= 0 && f->indices[k] < iVertices;
        if (!bOK)
        {
            debug_out.DisplayMsg(1, "GXpModel::GXpModel() error !",
                                 "face %d names vertices outside the %d vertices (model:%s)", iFace, iVertices,
                                 m_sName.c_str());
            continue;
        }
        // A material index outside the list becomes -1, meaning no material, rather than costing
        // the face: with 3 materials, 2 stays 2, while 5 and -4 both become -1.
        int32_t iMaterial = f->material < static_cast<int32_t>(m_Materials.size()) ? f->material : -1;
        kept.insert(kept.end(), {iMaterial < 0 ? -1 : iMaterial, 0, f->indices[0], f->indices[1], f->indices[2]});
    }
    if (!kept.empty())
    {
        m_iPolyArray = new int32_t[kept.size()];
        std::memcpy(m_iPolyArray, kept.data(), kept.size() * 4);
        m_iFaceCount = static_cast<int32_t>(kept.size() / 5);
    }
}

// Replaces the geometry and settings but keeps this model's m_iRef, m_pRefModel and engine node.
// The self check is needed because _FreeGeometry would otherwise destroy the data about to be
// copied.
GXpModel& GXpModel::operator=(const GXpModel& m)
{
    if (this == &m)
        return *this;
    GXpDummy::operator=(m);
    m_iID = m.m_iID;
    m_bVertexColours = m.m_bVertexColours;
    m_iParam1 = m.m_iParam1;
    m_iParam2 = m.m_iParam2;
    m_fScrollU = m.m_fScrollU;
    m_fScrollV = m.m_fScrollV;
    _FreeGeometry();
    _CopyGeometry(m);
    return *this;
}

GXpModel::~GXpModel()
{
    _FreeGeometry();
}

// Leaves pointers null and counts at 0, so it can be called repeatedly and _CopyGeometry or Read
// can start from an empty model.
void GXpModel::_FreeGeometry()
{
    for (GXpMaterial* p : m_Materials)
        delete p;
    m_Materials.clear();
    delete[] m_fVertexArray;
    delete[] m_iPolyArray;
    m_fVertexArray = nullptr;
    m_iPolyArray = nullptr;
    m_iVertexCount = m_iFaceCount = 0;
}

// Expects an empty target, since materials are appended and the array pointers overwritten without
// a delete. A count is set only together with its array, so a positive count implies a valid
// pointer.
void GXpModel::_CopyGeometry(const GXpModel& m)
{
    for (const GXpMaterial* p : m.m_Materials)
        m_Materials.push_back(new GXpMaterial(*p));
    if (m.m_iVertexCount > 0 && m.m_fVertexArray)
    {
        m_iVertexCount = m.m_iVertexCount;
        m_fVertexArray = new float[static_cast<size_t>(m_iVertexCount) * 8];
        std::memcpy(m_fVertexArray, m.m_fVertexArray, static_cast<size_t>(m_iVertexCount) * 32);
    }
    if (m.m_iFaceCount > 0 && m.m_iPolyArray)
    {
        m_iFaceCount = m.m_iFaceCount;
        m_iPolyArray = new int32_t[static_cast<size_t>(m_iFaceCount) * 5];
        std::memcpy(m_iPolyArray, m.m_iPolyArray, static_cast<size_t>(m_iFaceCount) * 20);
    }
}

BOOL GXpModel::Write(GUtFile& file)
{
    GXpDummy::Write(file);
    GXpRecordWriter out(file);
    out.I32(m_iRef);
    // A referring model ends here in the file; Read stops at the same point.
    if (m_iRef >= 0)
        return TRUE;
    out.I32(m_bVertexColours);
    out.I32(m_iParam1);
    out.I32(m_iParam2);
    out.F32(m_fScrollU);
    out.F32(m_fScrollV);
    out.I32(m_iVertexCount);
    // Vertices and faces go out as raw memory, 32 and 20 bytes per record, which matches the 8 and
    // 5 values that Read passes to ReadArray.
    if (m_iVertexCount > 0)
        out.Bytes(m_fVertexArray, static_cast<unsigned int>(m_iVertexCount) * 32);
    out.I32(m_iFaceCount);
    if (m_iFaceCount > 0)
        out.Bytes(m_iPolyArray, static_cast<unsigned int>(m_iFaceCount) * 20);
    out.I32(static_cast<int32_t>(m_Materials.size()));
    for (const GXpMaterial* p : m_Materials)
        p->Write(file);
    return TRUE;
}

BOOL GXpModel::Read(GUtFile& file)
{
    // Freed before anything is read, so a failed read leaves no geometry of an earlier model
    // behind.
    _FreeGeometry();
    if (!GXpDummy::Read(file))
        return FALSE;
    GXpRecordReader in(file);
    m_iRef = in.I32();
    // A short read does not return here: it falls through to the common error exit, which reports
    // it.
    if (in.OK() && m_iRef >= 0)
        return TRUE;
    m_bVertexColours = in.I32();
    m_iParam1 = in.I32();
    m_iParam2 = in.I32();
    m_fScrollU = in.F32();
    m_fScrollV = in.F32();
    int32_t iVertices = in.I32();
    std::vector<float> vertices;
    // From here bOK carries any failure forward. Each later count is read only while it holds, and
    // is 0 otherwise, so no loop runs on a value that never arrived.
    bool bOK = in.OK();
    if (bOK && iVertices < 0)
    {
        debug_out.DisplayMsg(1, kModelReadTitle, "negative vertex count %d (model:%s)", iVertices, m_sName.c_str());
        return FALSE;
    }
    bOK = bOK && ReadArray(in, iVertices, 8, vertices);
    int32_t iFaces = bOK ? in.I32() : 0;
    if (bOK && in.OK() && iFaces < 0)
    {
        debug_out.DisplayMsg(1, kModelReadTitle, "negative face count %d (model:%s)", iFaces, m_sName.c_str());
        return FALSE;
    }
    std::vector<int32_t> faces;
    bOK = bOK && in.OK() && ReadArray(in, iFaces, 5, faces);
    int32_t iMaterials = bOK ? in.I32() : 0;
    if (bOK && in.OK() && iMaterials < 0)
    {
        debug_out.DisplayMsg(1, kModelReadTitle, "negative material count %d (model:%s)", iMaterials,
                             m_sName.c_str());
        return FALSE;
    }
    // A huge material count costs little: the loop ends at the first material that cannot be read
    // completely.
    for (int32_t i = 0; bOK && in.OK() && i < iMaterials; ++i)
    {
        GXpMaterial* p = new GXpMaterial;
        if (!p->Read(file))
        {
            delete p;
            bOK = false;
            break;
        }
        m_Materials.push_back(p);
    }
    if (!bOK || !in.OK())
    {
        debug_out.DisplayMsg(1, kModelReadTitle, "the record ends early (model:%s)", m_sName.c_str());
        // Materials read before the failure are already in m_Materials and are deleted here. The
        // vertices and faces are still in local vectors and free themselves.
        _FreeGeometry();
        return FALSE;
    }
    if (iVertices > 0)
    {
        m_fVertexArray = new float[vertices.size()];
        std::memcpy(m_fVertexArray, vertices.data(), vertices.size() * 4);
        m_iVertexCount = iVertices;
    }
    // A face naming a vertex the model does not have never reaches the engine.
    std::vector<int32_t> kept;
    // Only vertex indices are checked at this stage; the material index at f[0] is checked in
    // CreateNode and Merge. In a model of 9 vertices a face with 0, 5, 9 is dropped, as 8 is the
    // last valid index, and the rest of the model still loads.
    for (int32_t i = 0; i < iFaces; ++i)
    {
        const int32_t* f = &faces[static_cast<size_t>(i) * 5];
        bool bInside = true;
        for (int k = 2; k < 5; ++k)
            bInside = bInside && f[k] >= 0 && f[k] < iVertices;
        if (!bInside)
        {
            debug_out.DisplayMsg(1, kModelReadTitle, "face %d names a vertex outside the %d vertices (model:%s)",
                                 i, iVertices, m_sName.c_str());
            continue;
        }
        kept.insert(kept.end(), f, f + 5);
    }
    // If no face is left, the array stays null with a count of 0, and the model still counts as
    // read.
    if (!kept.empty())
    {
        m_iPolyArray = new int32_t[kept.size()];
        std::memcpy(m_iPolyArray, kept.data(), kept.size() * 4);
        m_iFaceCount = static_cast<int32_t>(kept.size() / 5);
    }
    return TRUE;
}

// Adds newly allocated entries for the model's data. Faces refer to vertices by their position in
// the list, so the vertices are added in array order.
void GXpModel::ExportToLists(GUtLList& materials, GUtLList& vertices, GUtLList& faces, BOOL bTransform)
{
    for (const GXpMaterial* p : m_Materials)
        materials.Add(new GGxMaterialListData(*p));
    for (int32_t i = 0; i < m_iVertexCount; ++i)
    {
        // Works on a copy, so that bTransform changes the exported vertex and not the model.
        float v[8];
        std::memcpy(v, m_fVertexArray + static_cast<size_t>(i) * 8, 32);
        if (bTransform)
            GMtV3MultiplyM12(v, v, m_Matrix);
        vertices.Add(new GGxVertexListData(i, v));
    }
    for (int32_t i = 0; i < m_iFaceCount; ++i)
        faces.Add(new GGxFaceListData(m_iPolyArray + static_cast<size_t>(i) * 5));
}

void GXpModel::TransformVertices(const GMhM12& m)
{
    for (int32_t i = 0; i < m_iVertexCount; ++i)
    {
        float* p = m_fVertexArray + static_cast<size_t>(i) * 8;
        GMtV3MultiplyM12(p, p, m);
    }
}

// Bakes the matrix into the vertices and then resets it, so the model keeps its place in the
// scene. The order matters: with the matrix reset first the vertices would not move at all.
void GXpModel::FreezeTransform()
{
    GMhM12 m(m_Matrix);
    TransformVertices(m);
    m_Matrix.Unit();
}

// Appends the materials, vertices and faces of other. Positions are taken as stored and neither
// matrix is applied, so both models must already share one coordinate space, for example after
// FreezeTransform. The checks run before any change, so FALSE leaves this model untouched.
BOOL GXpModel::Merge(const GXpModel& other)
{
    const int32_t iOtherMaterials = static_cast<int32_t>(other.m_Materials.size());
    for (int32_t i = 0; i < other.m_iFaceCount; ++i)
    {
        const int32_t* f = other.m_iPolyArray + static_cast<size_t>(i) * 5;
        bool bOK = f[0] < iOtherMaterials;
        for (int k = 2; k < 5; ++k)
            bOK = bOK && f[k] >= 0 && f[k] < other.m_iVertexCount;
        if (!bOK)
        {
            debug_out.DisplayMsg(1, "GXpModel::Merge() error !", "face %d of model %s is out of range", i,
                                 other.m_sName.c_str());
            return FALSE;
        }
    }
    // Copies first: the other model may be this one.
    std::vector<int32_t> map;
    std::vector<GXpMaterial> otherMaterials;
    for (const GXpMaterial* p : other.m_Materials)
        otherMaterials.push_back(*p);
    // Builds a map from the other model's material index to this one's. If this model has A, B and
    // the other has B, C, then B is found at 1, C is appended at 2, and the map is {1, 2}.
    for (const GXpMaterial& m : otherMaterials)
    {
        int32_t iFound = -1;
        for (size_t j = 0; j < m_Materials.size(); ++j)
            if (*m_Materials[j] == m)
            {
                iFound = static_cast<int32_t>(j);
                break;
            }
        if (iFound < 0)
        {
            m_Materials.push_back(new GXpMaterial(m));
            iFound = static_cast<int32_t>(m_Materials.size() - 1);
        }
        map.push_back(iFound);
    }
    // The appended vertices start at this index, so every vertex index of the other model is
    // raised by it: with 10 vertices here, its face 0, 1, 3 becomes 10, 11, 13.
    const int32_t iBase = m_iVertexCount;
    const int64_t iVertices = static_cast<int64_t>(m_iVertexCount) + other.m_iVertexCount;
    const int64_t iFaces = static_cast<int64_t>(m_iFaceCount) + other.m_iFaceCount;
    float* pVertices = iVertices > 0 ? new float[static_cast<size_t>(iVertices) * 8] : nullptr;
    if (m_iVertexCount > 0)
        std::memcpy(pVertices, m_fVertexArray, static_cast<size_t>(m_iVertexCount) * 32);
    if (other.m_iVertexCount > 0)
        std::memcpy(pVertices + static_cast<size_t>(m_iVertexCount) * 8, other.m_fVertexArray,
                    static_cast<size_t>(other.m_iVertexCount) * 32);
    int32_t* pFaces = iFaces > 0 ? new int32_t[static_cast<size_t>(iFaces) * 5] : nullptr;
    if (m_iFaceCount > 0)
        std::memcpy(pFaces, m_iPolyArray, static_cast<size_t>(m_iFaceCount) * 20);
    for (int32_t i = 0; i < other.m_iFaceCount; ++i)
    {
        const int32_t* f = other.m_iPolyArray + static_cast<size_t>(i) * 5;
        int32_t* g = pFaces + (static_cast<size_t>(m_iFaceCount) + i) * 5;
        // A face without a material keeps -1, as a negative value has no entry in the map.
        g[0] = f[0] < 0 ? -1 : map[static_cast<size_t>(f[0])];
        g[1] = f[1];
        for (int k = 2; k < 5; ++k)
            g[k] = f[k] + iBase;
    }
    // The old arrays and counts may be changed only now: when a model is merged with itself, the
    // loops above were still reading them through other.
    delete[] m_fVertexArray;
    delete[] m_iPolyArray;
    m_fVertexArray = pVertices;
    m_iPolyArray = pFaces;
    m_iVertexCount = static_cast<int32_t>(iVertices);
    m_iFaceCount = static_cast<int32_t>(iFaces);
    return TRUE;
}

void GXpModel::GetBoundingBox(float& rMinX, float& rMaxX, float& rMinY, float& rMaxY, float& rMinZ,
                              float& rMaxZ) const
{
    // A model without vertices reports a box of zeros. Otherwise the first vertex sets both ends,
    // so a model lying at x = 5 .. 7 is not stretched to include 0. The values are those of the
    // stored vertices, before m_Matrix.
    rMinX = rMaxX = rMinY = rMaxY = rMinZ = rMaxZ = 0;
    for (int32_t i = 0; i < m_iVertexCount; ++i)
    {
        const float* p = m_fVertexArray + static_cast<size_t>(i) * 8;
        if (i == 0)
        {
            rMinX = rMaxX = p[0];
            rMinY = rMaxY = p[1];
            rMinZ = rMaxZ = p[2];
            continue;
        }
        rMinX = p[0] < rMinX ? p[0] : rMinX;
        rMaxX = p[0] > rMaxX ? p[0] : rMaxX;
        rMinY = p[1] < rMinY ? p[1] : rMinY;
        rMaxY = p[1] > rMaxY ? p[1] : rMaxY;
        rMinZ = p[2] < rMinZ ? p[2] : rMinZ;
        rMaxZ = p[2] > rMaxZ ? p[2] : rMaxZ;
    }
}

void GXpModel::GetBoundingBoxCorners(float* p24) const
{
    float x0, x1, y0, y1, z0, z1;
    GetBoundingBox(x0, x1, y0, y1, z0, z1);
    // Four corners at the lowest y, going round the box, then the same four at the highest y.
    // GetBoundingExtents uses the third corner, so the order must stay.
    const float a[24] = {x1, y0, z0, x1, y0, z1, x0, y0, z1, x0, y0, z0,
                         x1, y1, z0, x1, y1, z1, x0, y1, z1, x0, y1, z0};
    std::memcpy(p24, a, sizeof(a));
}

// Gives the half size of the box along each axis, measured from its centre, by projecting the half
// diagonal onto the axis.
void GXpModel::GetBoundingExtents(float& rX, float& rY, float& rZ, float* pCentre) const
{
    float c[24];
    GetBoundingBoxCorners(c);
    float centre[3] = {0, 0, 0};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            centre[k] += c[i * 3 + k];
    for (int k = 0; k < 3; ++k)
        centre[k] /= 8;
    if (pCentre)
        std::memcpy(pCentre, centre, 12);
    // The third corner is (x0, y0, z1), so this vector runs from the centre to it and is as long
    // as half the box diagonal.
    float d[3] = {c[6] - centre[0], c[7] - centre[1], c[8] - centre[2]};
    const float fLength = GVtLength(d);
    float* apOut[3] = {&rX, &rY, &rZ};
    for (int k = 0; k < 3; ++k)
    {
        // A flat or empty box has no diagonal to measure.
        if (fLength == 0)
        {
            *apOut[k] = 0;
            continue;
        }
        float axis[3] = {0, 0, 0};
        axis[k] = 1;
        // The angle is in degrees and is folded to at most 90, so the direction of the diagonal
        // does not matter. For a box of 2 x 4 x 4, d is (-1, -2, 2) with length 3; its angle to x
        // is about 109.5, folded to 70.5, and 3 * cos(70.5) gives 1, half the width.
        float fAngle = GVtAngle(d, axis);
        if (fAngle > 90)
            fAngle = 180 - fAngle;
        *apOut[k] = fLength * std::cos(fAngle / 57.29578f);
    }
}

// Finds the lowest material opacity and the blend mode that goes with it. Modes 0 and 1 report a
// fixed 0.38 instead of the value: materials of 0.9 in mode 2 and 0.5 in mode 0 give 0.38. A
// material at full opacity never sets the mode, so a model with only such materials gives 1.
float GXpModel::GetOpacity() const
{
    float fOpacity = 1.0f;
    int32_t iMode = 2;
    for (const GXpMaterial* p : m_Materials)
        if (p->opacity < fOpacity)
        {
            fOpacity = p->opacity;
            iMode = p->blendMode;
        }
    return (iMode == 0 || iMode == 1) ? 0.38f : fOpacity;
}

BOOL GXpModel::HasVertexColours() const
{
    return m_pRefModel ? m_pRefModel->m_bVertexColours : m_bVertexColours;
}

void GXpModel::GetScrollSpeed(float& rU, float& rV) const
{
    const GXpModel* p = m_pRefModel ? m_pRefModel : this;
    rU = p->m_fScrollU;
    rV = p->m_fScrollV;
}

// Does nothing when a node exists, when there are no vertices, or when the model refers to another
// one. The four unnamed parameters are ignored.
void GXpModel::CreateNode(int iUniverse, int iScene, int, int, int, int iFlag)
{
    if (m_idNode || m_iVertexCount <= 0 || m_iRef >= 0)
        return;
    // Kept because the node must later be deleted from the same scene it was created in.
    m_iUniverse = iUniverse;
    m_iScene = iScene;
    LFnGameWorld& world = G3DUniverse::GetUniverse(iUniverse).GetHandle();
    float fOpacity = 1.0f;
    int32_t iMode = 2;
    std::vector<MATERIALid> engineMaterials;
    for (const GXpMaterial* p : m_Materials)
    {
        // The whole node gets one opacity and one blend mode, those of its least opaque material,
        // chosen as in GetOpacity. On a tie the first material wins.
        if (p->opacity < fOpacity)
        {
            fOpacity = p->opacity;
            iMode = p->blendMode;
        }
        engineMaterials.push_back(world.CreateMaterial(
            p->textureName.Length() ? p->textureName.c_str() : nullptr, p->textureFrames, p->ambient, p->diffuse,
            p->specular, p->shininess, p->emissive, p->colourKey, p->keyColour[0], p->keyColour[1],
            p->keyColour[2], nullptr, 0, 0));
    }
    for (int32_t i = 0; i < m_iFaceCount; ++i)
    {
        // A reference into the face array: the model's material index is replaced in place by the
        // engine's material id, which IndexedTriangles then takes. Afterwards the array no longer
        // indexes m_Materials.
        int32_t& riMaterial = m_iPolyArray[static_cast<size_t>(i) * 5];
        if (riMaterial < 0)
            continue;
        if (riMaterial >= static_cast<int32_t>(engineMaterials.size()))
        {
            debug_out.DisplayMsg(1, "GXpModel::CreateNode error !", "Model's material index out of range(model:%s)",
                                 m_sName.c_str());
            // The face is still drawn, but without a material, so one bad index does not cost the
            // model.
            riMaterial = -1;
            continue;
        }
        riMaterial = engineMaterials[static_cast<size_t>(riMaterial)];
    }
    m_idNode = G3DGetScene(iUniverse, iScene).GetHandle().CreateNode(0);
    LFnNode node;
    node.SetObjectID(m_idNode);
    // Vertex colours are asked for only when the model has them and iFlag is 0.
    const uint32_t uColourMode = (m_bVertexColours && iFlag == 0) ? 1 : 0;
    // A model with vertices but no faces still gets a node, just without triangles, so its matrix
    // has a place in the scene.
    if (m_iFaceCount > 0)
    {
        GUT_ASSERT(m_fVertexArray);
        GUT_ASSERT(m_iPolyArray);
        node.IndexedTriangles(m_fVertexArray, m_iVertexCount, 1, m_iPolyArray, m_iFaceCount, iFlag, 1, uColourMode);
    }
    // Blend modes 0 and 1 set the opacity and their own render options even when it is close to 1.
    // In other modes an opacity from 0.95 up is treated as fully opaque and left unset, so 0.97
    // changes nothing while 0.9 does.
    if (iMode == 0)
    {
        node.SetOpaque(fOpacity);
        node.SetRenderOption(11, 1);
        node.SetRenderOption(12, 4);
        node.SetRenderOption(5, 0);
        node.SetRenderOption(2, 0);
    }
    else if (iMode == 1)
    {
        node.SetOpaque(fOpacity);
        node.SetRenderOption(11, 2);
        node.SetRenderOption(12, 2);
        node.SetRenderOption(5, 0);
        node.SetRenderOption(10, 0);
    }
    else if (fOpacity < 0.95f)
        node.SetOpaque(fOpacity);
    // The vertices were passed untransformed, so the node needs the matrix to stand in its place.
    node.SetMatrix(m_Matrix, 0);
}

// ---------------------------------------------------------------- GXpLight

GXpLight& GXpLight::operator=(const GXpLight& l)
{
    GXpDummy::operator=(l);
    m_iType = l.m_iType;
    std::memcpy(m_afColour, l.m_afColour, sizeof(m_afColour));
    m_fIntensity = l.m_fIntensity;
    m_fRange = l.m_fRange;
    m_fSpotInner = l.m_fSpotInner;
    m_fSpotOuter = l.m_fSpotOuter;
    return *this;
}

// Name, property and matrix are written twice, once by the base and once here. The repetition is
// part of the format, so dropping it would shift every field after it.
BOOL GXpLight::Write(GUtFile& file)
{
    GXpDummy::Write(file);
    GXpRecordWriter out(file);
    out.Str(m_sName);
    out.Str(m_sProperty);
    out.I32(m_iType);
    WriteMatrix(out, m_Matrix);
    WriteFloats(out, m_afColour, 3);
    out.F32(m_fIntensity);
    out.F32(m_fRange);
    out.F32(m_fSpotInner);
    out.F32(m_fSpotOuter);
    return TRUE;
}

BOOL GXpLight::Read(GUtFile& file)
{
    if (!GXpDummy::Read(file))
        return FALSE;
    GXpRecordReader in(file);
    // These overwrite the values from the base part, so the second copy in the record is the one
    // that counts. A controller's added rest key was already taken from the first matrix.
    m_sName = in.Str();
    m_sProperty = in.Str();
    m_iType = in.I32();
    ReadMatrix(in, m_Matrix);
    ReadFloats(in, m_afColour, 3);
    m_fIntensity = in.F32();
    m_fRange = in.F32();
    m_fSpotInner = in.F32();
    m_fSpotOuter = in.F32();
    if (!in.OK())
        debug_out.DisplayMsg(1, "GXpLight::Read() error !", "the record ends early");
    return in.OK() ? TRUE : FALSE;
}

// A second call does nothing while a node exists, so the light is not added to the scene twice.
void GXpLight::CreateNode(int iUniverse, int iScene)
{
    if (m_idNode)
        return;
    m_iUniverse = iUniverse;
    m_iScene = iScene;
    m_idNode = G3DGetScene(iUniverse, iScene).GetHandle().CreateLight(0);
    LFnLight light;
    light.SetObjectID(m_idNode);
    // The exporter's types: 1 spot, 2 directional, anything else a point light.
    if (m_iType == 2)
        light.SetType(2);
    else if (m_iType == 1)
    {
        // The engine numbers its light types differently: the exporter's 2 stays 2, 1 becomes 3,
        // and anything else becomes 1. Only a spot light has cone angles to pass on.
        light.SetType(3);
        light.SetSpotCone(m_fSpotInner, m_fSpotOuter, 1.0f);
    }
    else
        light.SetType(1);
    light.SetIntensity(m_fIntensity);
    light.SetColor(m_afColour[0], m_afColour[1], m_afColour[2]);
    light.SetRange(m_fRange);
    light.SetMatrix(m_Matrix, 0);
}

// ---------------------------------------------------------------- GXpCamera

GXpCamera& GXpCamera::operator=(const GXpCamera& c)
{
    GXpDummy::operator=(c);
    m_fFov = c.m_fFov;
    m_fNearPlane = c.m_fNearPlane;
    m_fFarPlane = c.m_fFarPlane;
    m_Target = c.m_Target;
    return *this;
}

// As with lights, name, property and matrix repeat the base part, but here the matrix comes last.
BOOL GXpCamera::Write(GUtFile& file)
{
    GXpDummy::Write(file);
    GXpRecordWriter out(file);
    out.Str(m_sName);
    out.Str(m_sProperty);
    out.F32(m_fFov);
    out.F32(m_fNearPlane);
    out.F32(m_fFarPlane);
    WriteFloats(out, m_Target, 3);
    WriteMatrix(out, m_Matrix);
    return TRUE;
}

BOOL GXpCamera::Read(GUtFile& file)
{
    if (!GXpDummy::Read(file))
        return FALSE;
    GXpRecordReader in(file);
    m_sName = in.Str();
    m_sProperty = in.Str();
    m_fFov = in.F32();
    m_fNearPlane = in.F32();
    m_fFarPlane = in.F32();
    ReadFloats(in, m_Target, 3);
    ReadMatrix(in, m_Matrix);
    if (!in.OK())
        debug_out.DisplayMsg(1, "GXpCamera::Read() error !", "the record ends early");
    return in.OK() ? TRUE : FALSE;
}

// Creates the node once, then sets the lens and the matrix through a wrapper object bound to the
// new id.
void GXpCamera::CreateNode(int iUniverse, int iScene)
{
    if (m_idNode)
        return;
    m_iUniverse = iUniverse;
    m_iScene = iScene;
    m_idNode = G3DGetScene(iUniverse, iScene).GetHandle().CreateCamera(0);
    LFnCamera camera;
    camera.SetObjectID(m_idNode);
    // A lens of 4:3; the exported target is not used.
    camera.SetProjection(0);
    camera.SetAspect(4.0f / 3.0f);
    camera.SetFov(m_fFov);
    camera.SetNear(m_fNearPlane);
    camera.SetFar(m_fFarPlane);
    camera.SetMatrix(m_Matrix, 0);
}

// ---------------------------------------------------------------- GXpGroup

GXpGroup& GXpGroup::operator=(const GXpGroup& g)
{
    GXpDummy::operator=(g);
    m_ChildGroups = g.m_ChildGroups;
    m_ChildDummies = g.m_ChildDummies;
    m_ChildModels = g.m_ChildModels;
    m_ChildLights = g.m_ChildLights;
    m_ChildCameras = g.m_ChildCameras;
    return *this;
}

BOOL GXpGroup::Write(GUtFile& file)
{
    GXpDummy::Write(file);
    GXpRecordWriter out(file);
    // The lists have no label in the file, so their order alone tells them apart, and Read must
    // use the same one. Each is a count followed by its ids, in ascending order because they come
    // from a set.
    for (const std::set<int32_t>* p : {&m_ChildGroups, &m_ChildModels, &m_ChildLights, &m_ChildCameras, &m_ChildDummies})
    {
        out.I32(static_cast<int32_t>(p->size()));
        for (int32_t i : *p)
            out.I32(i);
    }
    return TRUE;
}

BOOL GXpGroup::Read(GUtFile& file)
{
    if (!GXpDummy::Read(file))
        return FALSE;
    GXpRecordReader in(file);
    for (std::set<int32_t>* p : {&m_ChildGroups, &m_ChildModels, &m_ChildLights, &m_ChildCameras, &m_ChildDummies})
    {
        // Emptied first, so reading into a used group does not mix old and new children.
        p->clear();
        int32_t iCount = in.I32();
        if (in.OK() && iCount < 0)
        {
            debug_out.DisplayMsg(1, "GXpGroup::Read() error !", "negative id count %d", iCount);
            return FALSE;
        }
        // The check in the loop condition ends it at the first short read, whatever the count
        // claims. An id that occurs twice in the file is kept once by the set.
        for (int32_t i = 0; in.OK() && i < iCount; ++i)
        {
            int32_t iId = in.I32();
            if (in.OK())
                p->insert(iId);
        }
    }
    if (!in.OK())
        debug_out.DisplayMsg(1, "GXpGroup::Read() error !", "the record ends early");
    return in.OK() ? TRUE : FALSE;
}

// Writes a readable text form for inspection, which Read does not take back. A null file gives
// FALSE.
BOOL GXpGroup::Dump(FILE* pFile)
{
    if (!pFile)
        return FALSE;
    std::fprintf(pFile, "\nGroup %d %s \n{\n", m_iID, m_sName.c_str());
    if (m_sProperty.Length())
        std::fprintf(pFile, "   Property\n   [\n%s\n   ]\n", m_sProperty.c_str());
    std::fprintf(pFile, "\n   Matrix\n");
    // Four rows of three: the first three rows are elements 0 to 8, and the last is the
    // translation, elements 9 to 11.
    for (int r = 0; r < 4; ++r)
        std::fprintf(pFile, "   %10.5f %10.5f %10.5f\n", m_Matrix[r * 3], m_Matrix[r * 3 + 1], m_Matrix[r * 3 + 2]);
    const struct
    {
        const char* pTitle;
        const std::set<int32_t>* pSet;
    } aList[] = {{"ChildGroup", &m_ChildGroups},
                 {"ChildModel", &m_ChildModels},
                 {"ChildLight", &m_ChildLights},
                 {"ChildCamera", &m_ChildCameras},
                 {"ChildDummy", &m_ChildDummies}};
    for (const auto& l : aList)
    {
        std::fprintf(pFile, "\n   %s [", l.pTitle);
        for (int32_t i : *l.pSet)
            std::fprintf(pFile, "%i ", i);
        std::fprintf(pFile, "]\n");
    }
    std::fprintf(pFile, "} # Group %s\n", m_sName.c_str());
    return TRUE;
}
