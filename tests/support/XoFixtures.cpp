/*
 * Lays out scene-model records as little-endian bytes in memory and moves whole files to and from
 * disk. Each record writer appends to one XoBytes, whose calls return the object itself, so the
 * order of a chain is the order of the fields in the file. A count left at kXoGiven comes from the
 * data at write time; another value goes out untouched, even when it contradicts the data.
 * XoHeader builds the scrambled header on its own, and nothing here joins it to a record.
 */
#include "XoFixtures.h"

#include "KLib/Exporter/GXpFileHeader.h"

#include <cstdio>
#include <cstring>

namespace qmtest
{
XoBytes& XoBytes::I32(int32_t i)
{
    // Shifting an unsigned copy puts the low byte first whatever the host's byte order: 0x01020304
    // goes out as 04 03 02 01.
    uint32_t u = static_cast<uint32_t>(i);
    for (int k = 0; k < 4; ++k)
        m_Bytes.push_back(static_cast<uint8_t>(u >> (8 * k)));
    return *this;
}

XoBytes& XoBytes::F32(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return I32(static_cast<int32_t>(u));
}

XoBytes& XoBytes::U8(uint8_t b)
{
    m_Bytes.push_back(b);
    return *this;
}

XoBytes& XoBytes::Str(const std::string& s)
{
    I32(static_cast<int32_t>(s.size()));
    m_Bytes.insert(m_Bytes.end(), s.begin(), s.end());
    return *this;
}

XoBytes& XoBytes::Raw(const std::vector<uint8_t>& v)
{
    m_Bytes.insert(m_Bytes.end(), v.begin(), v.end());
    return *this;
}

std::vector<uint8_t> XoHeader(const std::string& sMagic, uint8_t btMajor, uint8_t btMinor,
                              const std::string& sName)
{
    std::vector<uint8_t> out(60, 0);
    for (size_t i = 0; i < 4 && i < sMagic.size(); ++i)
        out[i] = static_cast<uint8_t>(sMagic[i]);
    out[4] = btMajor;
    out[5] = btMinor;
    // The name field has 22 bytes but takes at most 21, so its last byte is still zero when the
    // scrambling starts.
    for (size_t i = 0; i < 21 && i < sName.size(); ++i)
        out[6 + i] = static_cast<uint8_t>(sName[i]);
    // field offset, size, base, step
    const int aField[4][4] = {{0, 4, kGXpHeaderBaseA, kGXpHeaderStep1},
                              {4, 2, kGXpHeaderBaseA, kGXpHeaderStep2},
                              {6, 22, kGXpHeaderBaseA, kGXpHeaderStep1},
                              {28, 32, kGXpHeaderBaseB, kGXpHeaderStep2}};
    // The key restarts at each field's base and grows by its step, cut to 8 bits: byte 8 of the
    // header is i = 2 of the third field. The fields cover all 60 bytes, padding included.
    for (const auto& f : aField)
        for (int i = 0; i < f[1]; ++i)
            out[f[0] + i] ^= static_cast<uint8_t>((f[2] + f[3] * i) & 0xFF);
    return out;
}

namespace
{
void Head(XoBytes& out, const XoTrackHead& h, size_t uKeys)
{
    out.I32(h.iFirst).I32(h.iLast).I32(h.iCount == kXoGiven ? static_cast<int32_t>(uKeys) : h.iCount);
}
void Vectors(XoBytes& out, const XoTrackHead& h, const std::vector<XoVectorKey>& keys)
{
    Head(out, h, keys.size());
    for (const XoVectorKey& k : keys)
        out.I32(k.iFrame).F32(k.v[0]).F32(k.v[1]).F32(k.v[2]);
}
void Floats(XoBytes& out, const XoTrackHead& h, const std::vector<XoFloatKey>& keys)
{
    Head(out, h, keys.size());
    for (const XoFloatKey& k : keys)
        out.I32(k.iFrame).F32(k.f);
}
void Colour(XoBytes& out, const float* p)
{
    out.F32(p[0]).F32(p[1]).F32(p[2]);
}
} // namespace

void XoController::Write(XoBytes& out) const
{
    // The file order differs from the order of the members: scale comes after turn, and aHead is
    // indexed in file order.
    Vectors(out, aHead[0], translation);
    Vectors(out, aHead[1], target);
    Head(out, aHead[2], rotation.size());
    for (const XoQuatKey& k : rotation)
        out.I32(k.iFrame).F32(k.s).F32(k.x).F32(k.y).F32(k.z);
    Floats(out, aHead[3], turn);
    Vectors(out, aHead[4], scale);
    Floats(out, aHead[5], value);
    // Three integers make one pose, so 6 entries give a count of 2.
    out.I32(iPoseCount == kXoGiven ? static_cast<int32_t>(poses.size() / 3) : iPoseCount);
    for (int32_t i : poses)
        out.I32(i);
}

void XoMaterial::Write(XoBytes& out) const
{
    out.I32(id).Str(name).Str(textureName).U8(colourKey).U8(key[0]).U8(key[1]).U8(key[2]);
    out.I32(textureFrames).I32(param1).F32(shininess).F32(opacity).I32(blendMode).I32(param2);
    Colour(out, ambient);
    Colour(out, diffuse);
    Colour(out, specular);
    Colour(out, emissive);
}

void XoDummy::Write(XoBytes& out) const
{
    out.I32(id).Str(name).Str(property);
    for (float f : matrix)
        out.F32(f);
    out.I32(bController ? 1 : 0);
    if (bController)
        controller.Write(out);
}

std::vector<uint8_t> XoModel::Bytes() const
{
    XoBytes out;
    XoDummy::Write(out);
    out.I32(ref);
    // A reference of zero or more ends the record here; the mesh fields are not written even when
    // filled.
    if (ref >= 0)
        return out.m_Bytes;
    out.I32(vertexColours).I32(param1).I32(param2).F32(scrollU).F32(scrollV);
    out.I32(iVertexCount == kXoGiven ? static_cast<int32_t>(vertices.size() / 8) : iVertexCount);
    for (float f : vertices)
        out.F32(f);
    out.I32(iFaceCount == kXoGiven ? static_cast<int32_t>(faces.size() / 5) : iFaceCount);
    for (int32_t i : faces)
        out.I32(i);
    out.I32(iMaterialCount == kXoGiven ? static_cast<int32_t>(materials.size()) : iMaterialCount);
    for (const XoMaterial& m : materials)
        m.Write(out);
    return out.m_Bytes;
}

bool WriteXoFile(const std::string& sPath, const std::vector<uint8_t>& bytes)
{
    FILE* p = std::fopen(sPath.c_str(), "wb");
    if (!p)
        return false;
    // The file is closed even after a short write, and a failed close counts too, since buffered
    // bytes may reach the disk only then.
    bool bOK = std::fwrite(bytes.data(), 1, bytes.size(), p) == bytes.size();
    return std::fclose(p) == 0 && bOK;
}

std::vector<uint8_t> ReadWholeFile(const std::string& sPath)
{
    std::vector<uint8_t> out;
    FILE* p = std::fopen(sPath.c_str(), "rb");
    if (!p)
        return out;
    // An int keeps the byte 0xFF apart from EOF.
    int c;
    while ((c = std::fgetc(p)) != EOF)
        out.push_back(static_cast<uint8_t>(c));
    std::fclose(p);
    return out;
}
} // namespace qmtest
