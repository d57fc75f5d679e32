#pragma once
// A game world with one scene, for tests of engine nodes, and a render slot sink that records what the
// nodes ask of their device records.
#include "engine/device/Kx2KRenderSlot.h"
#include "engine/objects/KxMaterialQuery.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qmtest
{
class RecordingSlotSink : public Kx2KRenderSlotSink
{
  public:
    RecordingSlotSink() { Kx2KSetRenderSlotSink(this); }
    ~RecordingSlotSink() override { Kx2KSetRenderSlotSink(nullptr); }

    void ShowElementSlots(uint32_t uSet, const iL3DElement* pElement, int iVisible) override
    {
        calls.push_back("show " + std::to_string(uSet) + (pElement ? " element " : " all ") +
                        std::to_string(iVisible));
    }
    void DropElementSlots(uint32_t uSet, const iL3DElement*) override
    {
        calls.push_back("drop " + std::to_string(uSet));
    }
    void DeleteRenderSlotSet(uint32_t uSet) override { calls.push_back("delete " + std::to_string(uSet)); }
    int SetRenderSlotAlpha(uint32_t uSet, int iAlpha) override
    {
        calls.push_back("alpha " + std::to_string(uSet) + " " + std::to_string(iAlpha));
        return 1;
    }

    std::vector<std::string> calls;
};

// The world is declared first so that it outlives the scene (whose nodes give materials back to it).
struct NodeScene : ::testing::Test
{
    explicit NodeScene(int iGroups = 1) : scene(&world, iGroups) {}

    iL3DNode* NewNode(uint32_t uParent = 0) { return KxFindNode(scene.CreateNode(uParent)); }
    template <typename T> T* Find(uint32_t uID) { return static_cast<T*>(KxFindNode(uID)); }

    // A mesh element of one frame as a builder makes it: 8 floats per vertex (position, normal, u v),
    // one face per material listed (vertices 0, 1, 2), each face holding a reference on its material.
    static iL3DElement* AddMesh(iL3DNode* pNode, const std::vector<float>& positions,
                                const std::vector<int>& faceMaterials, int iFrames = 1)
    {
        auto* pMesh = new iL3DMesh;
        pMesh->m_iVertexCount = static_cast<int32_t>(positions.size() / 3);
        pMesh->m_iFrameCount = iFrames;
        for (int f = 0; f < iFrames; ++f)
            for (std::size_t v = 0; v < positions.size() / 3; ++v)
            {
                const float* p = &positions[v * 3];
                pMesh->m_Frames.insert(pMesh->m_Frames.end(), {p[0] + f, p[1], p[2], 0, 0, 1, 0, 0});
            }
        pMesh->m_pVertices = pMesh->m_Frames.data();
        for (int m : faceMaterials)
        {
            iL3DFace face;
            face.m_iMaterial = m;
            face.m_aiVertex[0] = 0;
            face.m_aiVertex[1] = 1;
            face.m_aiVertex[2] = 2;
            pMesh->m_Faces.push_back(face);
            KxAddMaterialReference(m, 1);
        }
        pMesh->m_iFaceCount = static_cast<int32_t>(pMesh->m_Faces.size());
        auto* e = new iL3DElement;
        e->m_iKind = INDEXED_TRIANGLE;
        e->m_pData = pMesh;
        e->m_Bounds.assign(static_cast<std::size_t>(iFrames) * KX_BOUNDS_FLOATS, 0.0f);
        pNode->AppendElement(e);
        return e;
    }

    int NewMaterial(int iAlpha = 0)
    {
        return world.CreateMaterial("tex", 0, nullptr, nullptr, nullptr, 0.0f, nullptr, iAlpha, 0, 0, 0,
                                    nullptr, 0, 0);
    }

    iLSyGameWorld world;
    iL3DScene scene;
};
} // namespace qmtest
