#include "CharacterFixtures.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DMotionData.h"
#include "support/G3DNodeFixtures.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace qmtest
{
iL3DNode* CharacterScene::NewNode(const char* pName, uint32_t uParent)
{
    iL3DNode* p = KxFindNode(scene.CreateNode(uParent));
    if (pName)
        p->SetName(pName);
    return p;
}

iL3DCharacter* CharacterScene::NewCharacter(const std::vector<std::string>& parts, bool bFirstTranslated)
{
    iL3DCharacter* c = KxFindCharacter(scene.CreateCharacter());
    iL3DNode* pBase = NewNode("base");
    c->SetBase(KxGetNodeID(pBase));
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        iL3DNode* p = NewNode(parts[i].c_str(), KxGetNodeID(pBase));
        const int iSlot = c->AddPart(KxGetNodeID(p));
        c->SetPartBone(iSlot, 0);
        if (i == 0 && bFirstTranslated)
            c->SetPartTranslation(iSlot, 1);
    }
    return c;
}

void CharacterScene::FillTracks(iL3DCharacter* c, int n, float fRootPerFrame)
{
    iLSyGameWorld* pWorld = c->GetHost()->GetHost();
    c->SetPoseSet(pWorld->CreatePoseSet());
    c->m_pBase->FreeMotion();
    c->m_pBase->AllocateMotion(QUATERNION | POSITION | SPEED, n, 1);
    for (int f = 0; f < n; ++f)
    {
        const float root[7] = {0, 0, 0, 0, 0, fRootPerFrame * static_cast<float>(f), 0};
        c->m_pBase->ModifyMotionData(f, root);
    }
    for (int i = 0; i < c->m_iPartCount; ++i)
    {
        iL3DNode* p = c->GetPartNode(i);
        if (!p)
            continue;
        const bool bTranslated = c->m_PartTranslation[static_cast<std::size_t>(i)] != 0;
        p->FreeMotion();
        p->AllocateMotion(bTranslated ? QUATERNION | POSITION : QUATERNION, n, 1);
        for (int f = 0; f < n; ++f)
        {
            const float key[7] = {1, 0, 0, 0, static_cast<float>(f), 0, 0};
            p->ModifyMotionData(f, key);
        }
    }
    c->m_iTotalFrames = n;
}

void CharacterScene::SetPartKey(iL3DCharacter* c, int iSlot, int iFrame, float fDegrees, float tx, float ty, float tz)
{
    const float axis[3] = {0, 0, 1};
    float q[4];
    KxAxisAngleToQuaternion(fDegrees, axis, q);
    const float key[7] = {q[0], q[1], q[2], q[3], tx, ty, tz};
    c->GetPartNode(iSlot)->ModifyMotionData(iFrame, key);
}

iL3DNode* CharacterScene::NewSkin(const std::vector<float>& positions, const std::vector<iL3DInfluence>& influences)
{
    iL3DNode* p = NewNode("skin");
    auto* pMesh = new iL3DMesh;
    pMesh->m_iVertexCount = static_cast<int32_t>(positions.size() / 3);
    for (std::size_t v = 0; v < positions.size() / 3; ++v)
    {
        const float* q = &positions[v * 3];
        pMesh->m_Frames.insert(pMesh->m_Frames.end(), {q[0], q[1], q[2], 0, 0, 1, 0.25f, 0.75f});
    }
    pMesh->m_pVertices = pMesh->m_Frames.data();
    pMesh->m_Influences = influences;
    pMesh->m_Deformed.assign(pMesh->m_Frames.size(), 0.0f);
    pMesh->m_uVertexType = 0x1000000;
    auto* e = new iL3DElement;
    e->m_iKind = INDEXED_TRIANGLE;
    e->m_pData = pMesh;
    p->AppendElement(e);
    return p;
}

iL3DMesh* CharacterScene::MeshOf(iL3DNode* pSkin)
{
    return static_cast<iL3DMesh*>(pSkin->GetFirstElement()->m_pData);
}

std::vector<uint8_t> LssWords(const std::vector<int32_t>& words)
{
    std::vector<uint8_t> out;
    for (int32_t w : words)
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * k)));
    return out;
}

std::vector<uint8_t> LssFloats(const std::vector<float>& values)
{
    std::vector<int32_t> words;
    for (float f : values)
    {
        int32_t w;
        std::memcpy(&w, &f, sizeof w);
        words.push_back(w);
    }
    return LssWords(words);
}

namespace
{
void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

void AppendTag(std::vector<uint8_t>& out, const std::string& sTag)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<uint8_t>(k < static_cast<int>(sTag.size()) ? sTag[static_cast<std::size_t>(k)] : ' '));
}
} // namespace

std::vector<uint8_t> BuildLss(uint32_t uUpDirection, int32_t iFrames, uint32_t uKeyFormat,
                              const std::vector<LssSubChunk>& subChunks, const char* pMagic)
{
    std::vector<uint8_t> payload = LssWords({static_cast<int32_t>(uUpDirection), iFrames, static_cast<int32_t>(uKeyFormat)});
    for (const LssSubChunk& s : subChunks)
    {
        AppendTag(payload, s.sTag);
        Append(payload, LssWords({static_cast<int32_t>(s.bytes.size())}));
        Append(payload, s.bytes);
    }
    std::vector<uint8_t> area;
    // A chunk of another kind first: readers skip it.
    AppendTag(area, "SKIP");
    Append(area, LssWords({4, 0x12345678}));
    AppendTag(area, "LMT ");
    Append(area, LssWords({static_cast<int32_t>(payload.size())}));
    Append(area, payload);
    std::vector<uint8_t> file;
    AppendTag(file, pMagic);
    Append(file, LssWords({0, 16, static_cast<int32_t>(area.size())}));
    Append(file, area);
    return file;
}

std::vector<uint8_t> BuildLssChunks(const std::vector<LssSubChunk>& chunks, const char* pMagic)
{
    std::vector<uint8_t> area;
    for (const LssSubChunk& c : chunks)
    {
        AppendTag(area, c.sTag);
        Append(area, LssWords({static_cast<int32_t>(c.bytes.size())}));
        Append(area, c.bytes);
    }
    std::vector<uint8_t> file;
    AppendTag(file, pMagic);
    Append(file, LssWords({0, 24, static_cast<int32_t>(area.size()), 0, 0}));
    Append(file, area);
    return file;
}

namespace
{
void AppendField(std::vector<uint8_t>& out, const std::string& s, std::size_t uField)
{
    for (std::size_t i = 0; i < uField; ++i)
        out.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
}
} // namespace

std::vector<uint8_t> LssSegmentRecord(const std::string& sName, const std::string& sParent, float x, float y, float z)
{
    std::vector<uint8_t> r;
    AppendField(r, sName, 32);
    AppendField(r, sParent, 32);
    Append(r, LssFloats({x, y, z}));
    return r;
}

std::vector<uint8_t> LssSkinRecord(const std::string& sName)
{
    std::vector<uint8_t> r;
    AppendField(r, sName, 32);
    return r;
}

std::string BuildLmt(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& line : lines)
        s += line + "\r\n";
    return s;
}
} // namespace qmtest

namespace qmtest
{
std::vector<uint8_t> DbcObject(const std::string& sName, int32_t iVertices, int32_t iTriangles, int32_t iMorphFrames,
                               const std::vector<LssSubChunk>& subChunks, int32_t iTextures, int32_t iMaterials)
{
    std::vector<uint8_t> out;
    AppendField(out, sName, 36);
    Append(out, LssWords({iVertices, iTriangles, iTextures, iMaterials, 0, 0, 1, 0, iMorphFrames}));
    for (const LssSubChunk& c : subChunks)
    {
        AppendTag(out, c.sTag);
        Append(out, LssWords({static_cast<int32_t>(c.bytes.size())}));
        Append(out, c.bytes);
    }
    return out;
}

std::vector<uint8_t> DbcFrames(int32_t iFrames, int32_t iPerKey, float px, float py, float pz,
                               const std::vector<float>& keys)
{
    std::vector<uint8_t> out = LssWords({iFrames, iPerKey});
    Append(out, LssFloats({px, py, pz}));
    Append(out, LssFloats(keys));
    return out;
}
} // namespace qmtest

namespace qmtest
{
void WriteRobotBody(const std::string& sFolder, const std::vector<std::string>& skins)
{
    auto write = [&](const std::string& sName, const std::string& sText)
    { std::ofstream(sFolder + "/" + sName, std::ios::binary) << sText; };
    write("g_man.lsk", "Segment b_root\nParent NULL\nSegment b_L_Forearm\nParent b_root\nUseMotion g_man\n");
    write("g_man.lmt", BuildLmt({"Frames 10", "DefinePose 2 0 9 0 9 0 0 1.000000 0"}));
    for (const std::string& s : skins)
        write(s + ".kx3", QuadModel(1.0f));
}
} // namespace qmtest
