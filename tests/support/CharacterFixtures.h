#pragma once
// Characters for tests: a world and scene with a character whose skeleton is a base node and named
// parts, tracks whose keys tell their frame, skin nodes with weighted vertices, and writers of the two
// motion file formats.
#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qmtest
{
// The world is declared first so that it outlives the scene and its characters.
struct CharacterScene : ::testing::Test
{
    CharacterScene() : scene(&world, 1) {}

    iL3DNode* NewNode(const char* pName = nullptr, uint32_t uParent = 0);
    // A character with a base node and one part per name (the first with the translation flag when asked),
    // each part a child of the base node.
    iL3DCharacter* NewCharacter(const std::vector<std::string>& parts, bool bFirstTranslated = true);
    // Tracks of n frames: every part's key i has rotation identity and, for translated parts, translation
    // (i, 0, 0); the base node's root keys carry (0, rootY(i), 0). Total frames n, a fresh pose set.
    static void FillTracks(iL3DCharacter* c, int n, float fRootPerFrame = 0.0f);
    // A part key: rotation about Z by a degrees and translation t.
    static void SetPartKey(iL3DCharacter* c, int iSlot, int iFrame, float fDegrees, float tx, float ty, float tz);
    // A skin node with one mesh element: positions (three floats each), influences (parts and weights per
    // vertex), ready for deformation.
    iL3DNode* NewSkin(const std::vector<float>& positions, const std::vector<iL3DInfluence>& influences);
    static iL3DMesh* MeshOf(iL3DNode* pSkin);

    iLSyGameWorld world;
    iL3DScene scene;
};

// A binary motion file: header, then the chunk area with one "LMT " chunk of the sub-chunks given.
struct LssSubChunk
{
    std::string sTag; // four bytes
    std::vector<uint8_t> bytes;
};
std::vector<uint8_t> LssWords(const std::vector<int32_t>& words);
std::vector<uint8_t> LssFloats(const std::vector<float>& values);
std::vector<uint8_t> BuildLss(uint32_t uUpDirection, int32_t iFrames, uint32_t uKeyFormat,
                              const std::vector<LssSubChunk>& subChunks, const char* pMagic = "LSS ");

// A skeleton file ("LSS "): the 24-byte header, then the chunk area (at offset 24) holding the chunks
// in order. Records: a segment (name, parent, pivot; 76 bytes) and a skin (its file name; 32 bytes).
std::vector<uint8_t> BuildLssChunks(const std::vector<LssSubChunk>& chunks, const char* pMagic = "LSS ");
std::vector<uint8_t> LssSegmentRecord(const std::string& sName, const std::string& sParent, float x, float y,
                                      float z);
std::vector<uint8_t> LssSkinRecord(const std::string& sName);

// A text motion file from its lines (joined with CR LF, as the writer writes them).
std::string BuildLmt(const std::vector<std::string>& lines);
} // namespace qmtest

namespace qmtest
{
// The body of an "OBJ " chunk of a character model ("DBC ", written with BuildLssChunks): the 72-byte
// object header (plain vertices, smooth normals), then the sub-chunks in order.
std::vector<uint8_t> DbcObject(const std::string& sName, int32_t iVertices, int32_t iTriangles, int32_t iMorphFrames,
                               const std::vector<LssSubChunk>& subChunks, int32_t iTextures = 0,
                               int32_t iMaterials = 0);
// A segment's motion ("FRM "): frame count, floats per key (7 with translation, 4 without), pivot, keys.
std::vector<uint8_t> DbcFrames(int32_t iFrames, int32_t iPerKey, float px, float py, float pz,
                               const std::vector<float>& keys);
} // namespace qmtest

namespace qmtest
{
// The robot body the screens' previews load, written into a folder: skeleton and motion "g_man" (a root and
// a left forearm; pose 2 over frames 0..9) and a quad skin file ("<name>.kx3") for each name given.
void WriteRobotBody(const std::string& sFolder, const std::vector<std::string>& skins);
} // namespace qmtest
