/*
 * Checks that the engine's handle classes, which hold just an id, give a fixed harmless result
 * when that id names no suitable object. A table pairs each operation with the text expected for a
 * stale id, and a fixture builds live objects beside deleted and wrong-type ids for the same
 * classes. One test runs the table with bad ids, and a second runs it with live ids to prove that
 * the table can tell the difference. The remaining tests cover node kinds, reuse of a freed slot,
 * and delete calls that are given unsuitable ids.
 */
#include "engine/objects/LFnFunction.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL2DImage.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnAudio3D.h"
#include "engine/world/LFnCharacter.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnMaterial.h"
#include "engine/world/LFnMedia.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnScene.h"
#include "engine/world/LFnPose.h"
#include "engine/world/LFnSprite.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyShader.h"
#include "support/HandleFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

TEST(LFnFunctionTest, HandleHoldsOnlyAnIdThatStartsAtZero)
{
    LFnFunction handle;
    EXPECT_EQ(0u, handle.GetObjectID());
    handle.SetObjectID(0x09000003u);
    LFnFunction copy = handle;
    EXPECT_EQ(0x09000003u, copy.GetObjectID());
    {
        // Destroying a copy must leave the other handles as they were, since a handle carries a
        // number and does not own what the number names.
        LFnFunction* pTemp = new LFnFunction(copy);
        delete pTemp;
    }
    EXPECT_EQ(0x09000003u, handle.GetObjectID());
    // Equal sizes rule out a virtual table or any further member, so a handle can be copied and
    // passed as cheaply as the id itself.
    EXPECT_EQ(sizeof(uint32_t), sizeof(LFnFunction));
}

// ---------------------------------------------------------------- stale ids across the handle classes

namespace
{
// One call of a handle with the given id; the text is the result followed by every output, which stays
// at its sentinel when the call wrote nothing.
struct StaleCase
{
    // The class name as text is also the key into the fixture's m_Bad and m_Valid maps, so a new
    // class in the table needs an entry in both.
    const char* pClass;
    const char* pOperation;
    // Takes the id as a parameter, so the same row can be run with id 0, a deleted id, a
    // wrong-type id and a live one.
    std::function<std::string(uint32_t)> call;
    // The expected text for a stale id. For example "0-7" means that the call returned 0 and left
    // its output at the sentinel.
    const char* pStale;
};

// Negative and unlike the usual failure results 0, -1 and -3, so an untouched output cannot be
// mistaken for one that was written with an error value.
constexpr int kSentinel = -7;

// H cannot be deduced from the id, so callers name it, as in Handle<LFnNode>(uID). No check is
// made here: a stale id gives a handle just as readily as a live one.
template <typename H> H Handle(uint32_t uID)
{
    H h;
    h.SetObjectID(uID);
    return h;
}

// Pointers are reduced to null or not null because addresses differ between runs. Strings land
// here as well, so a row with GetName tests whether there is a name and not what it says.
std::string T(const void* p)
{
    return p ? "ptr" : "null";
}
// The overloads cover int, uint32_t and float, so a size_t argument would be ambiguous; the row
// that counts display modes casts to int for that reason.
std::string T(int i)
{
    return std::to_string(i);
}
std::string T(uint32_t u)
{
    return std::to_string(u);
}
// Cutting to a whole number makes an untouched float print as "-7", like the int sentinel, where
// std::to_string on the float itself would give "-7.000000".
std::string T(float f)
{
    return std::to_string(static_cast<int>(f));
}

// Builds one table row whose lambda makes a fresh handle and fresh sentinels on each call, so no
// local value carries over from one id to the next. Body is a single macro argument, and a comma
// outside parentheses would split it, even inside braces. That is why rows fill arrays by
// assignment, as in p[0] = p[1] = p[2] = -7, and not with a list of values. The casts to void
// silence warnings in rows that leave some sentinels unused.
#define STALE(Class, Op, Body, Stale)                                                                        \
    StaleCase                                                                                                \
    {                                                                                                        \
#Class, Op, [](uint32_t uID) -> std::string {                                                        \
            Class h = Handle<Class>(uID);                                                                    \
            int a = kSentinel, b = kSentinel, c = kSentinel, d = kSentinel;                                  \
            float fa = kSentinel, fb = kSentinel, fc = kSentinel;                                            \
            (void)a, (void)b, (void)c, (void)d, (void)fa, (void)fb, (void)fc;                                \
            Body                                                                                             \
        },                                                                                                   \
            Stale       \
    }

// Serves both as a twelve-float matrix and as plain vectors: kVec reads as (1, 0, 0) and kVec + 3
// as (0, 1, 0). Being at namespace scope, it can be named in the table's lambdas, which capture
// nothing.
const float kVec[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 6, 7};

// The shaders in slot 0 of both tables that got this callback; each is cleared again.
void StaleMark() {}
// The shader handles have no getter for their callback in these rows, so the effect of a bind is
// read from the shader objects themselves. A bind through a stale id must give "0", while one
// through the live vertex or pixel shader gives "1".
std::string BoundMarks()
{
    int n = 0;
    // Both tables are searched whichever class is under test, so a vertex shader handle that
    // wrongly marked a pixel shader would be counted too. AddContent asserts that the live shaders
    // have exactly these two ids.
    for (iLSyShader* p : {KxFindVertexShader(0x12000000u), KxFindPixelShader(0x13000000u)})
        if (p && p->m_pCallBack == &StaleMark)
        {
            // Clearing the mark keeps one call from being counted again by the next, which would
            // make a correct stale call look like a successful bind.
            p->m_pCallBack = nullptr;
            ++n;
        }
    return T(n);
}
const uint8_t kColour[3] = {1, 2, 3};

// Several rows call a setter before the getter, so they show both that the setter tolerates a bad
// id and that the getter still reports its stale value. Results are joined without separators:
// "07" is a return of 0 followed by an output still at 7, and "-1keep7" is -1, an unchanged name
// and an unchanged port. With live ids the rows act on the same objects in table order, so what an
// early row changes is seen by later rows of that test.
const StaleCase kStaleCases[] = {
    STALE(LFnCharacter, "GetBase", return T(h.GetBase());, "0"),
    STALE(LFnCharacter, "GetPartNumber", return T(h.GetPartNumber());, "-1"),
    STALE(LFnCharacter, "GetSkinNumber", return T(h.GetSkinNumber());, "-1"),
    STALE(LFnCharacter, "GetSegmentNumber", return T(h.GetSegmentNumber());, "-1"),
    STALE(LFnCharacter, "ApplySkin", return T(h.ApplySkin(0));, "-1"),
    STALE(LFnCharacter, "Copy", return T(h.Copy());, "0"),
    STALE(LFnCharacter, "NextFrame", return T(h.NextFrame(1, 1, 0));, "-1"),
    STALE(LFnCharacter, "GetCurrentPose", return T(h.GetCurrentPose());, "-1"),
    STALE(LFnCharacter, "GetCurrentFrame", return T(h.GetCurrentFrame());, "-1"),
    STALE(LFnCharacter, "GetComposeMotionNumber", return T(h.GetComposeMotionNumber());, "-1"),
    STALE(LFnCharacter, "MoveForward", return T(h.MoveForward(1, 0, 0, 0, 0));, "-3"),
    STALE(LFnCharacter, "TurnRight", return T(h.TurnRight(1, 0));, "-3"),
    STALE(LFnCharacter, "UseNodeBlend", h.UseNodeBlend(1); return T(h.UseNodeBlend());, "0"),
    STALE(LFnPose, "GetPoseNumber", h.DefinePose(2, 0, 9, -1, -1, 0, 0, 1, 0); return T(h.GetPoseNumber());, "0"),
    STALE(LFnPose, "NewPose", return T(h.NewPose(0, 9, -1, -1, 0, 0, 1, 0));, "-1"),
    STALE(LFnPose, "QueryPose", h.DefinePose(0, 0, 9, -1, -1, 0, 0, 1, 0);
          return T(h.QueryPose(0, &a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) +
                 T(a);
          , "0-7"),
    STALE(LFnPose, "GetPlaySpeed", h.DefinePose(0, 0, 9, -1, -1, 0, 0, 3, 0); return T(h.GetPlaySpeed(0));, "1"),
    STALE(LFnPose, "Clone", return T(h.Clone());, "0"),
    STALE(LFnBlendTree, "GetBlendTreeNum", return T(h.GetBlendTreeNum());, "-1"),
    STALE(LFnBlendTree, "NewTree", return T(h.NewTree(0));, "-1"),
    STALE(LFnBlendTree, "QueryTree", return T(h.QueryTree(0));, "0"),
    STALE(LFnBlendNode, "GetType", h.SetAnimation(2, 0, 5); return T(h.GetType());, "-1"),
    STALE(LFnBlendNode, "GetAnimation", h.SetAnimation(2, 0, 5); return T(h.GetAnimation());, "-1"),
    STALE(LFnBlendNode, "GetName", h.SetName("n"); return T(h.GetName());, "null"),
    STALE(LFnBlendNode, "GetChild", return T(h.GetChild(0));, "0"),
    STALE(LFnBlendNode, "SetCrossFadeBlend", return T(h.SetCrossFadeBlend(0, 0, 1));, "0"),
    STALE(LFnBlendNode, "GetWieght", h.SetWeight(2, 2); h.GetWieght(&fa, &fb); return T(fa) + T(fb);, "-7-7"),
    STALE(LFnBlendNode, "GetRange", h.GetRange(&fa, &fb); return T(fa) + T(fb);, "-7-7"),
    STALE(LFnBlendNode, "GetBlendTime", h.GetBlendTime(&fa, &fb); return T(fa) + T(fb);, "-7-7"),
    STALE(LFnGameWorld, "GetTexturePath", return T(h.GetTexturePath());, "null"),
    STALE(LFnGameWorld, "SetModelPath/GetModelPath", h.SetModelPath("m"); return T(h.GetModelPath());
          , "null"),
    STALE(LFnGameWorld, "GetColorDepth", return T(h.GetColorDepth());, "0"),
    STALE(LFnGameWorld, "GetBenchMark", h.GetBenchMark(&a, &b); return T(a) + T(b);, "-7-7"),
    STALE(LFnGameWorld, "GetMaxTextureSize", h.GetMaxTextureSize(&a, &b); return T(a) + T(b);, "-7-7"),
    STALE(LFnGameWorld, "ResetGammaRamp", return T(h.ResetGammaRamp(0));, "0"),
    STALE(LFnGameWorld, "SaveFrameBufferToFile", return T(h.SaveFrameBufferToFile("frame.txt"));, "0"),
    STALE(LFnGameWorld, "GetWindowHandle", return T(h.GetWindowHandle());, "null"),
    STALE(LFnGameWorld, "GetSystemDisplayMode", return T(static_cast<int>(h.GetSystemDisplayMode().size()));
          , "0"),
    STALE(LFnGameWorld, "CreateViewport", return T(h.CreateViewport(0, 0, 10, 10));, "0"),
    STALE(LFnGameWorld, "GetDefaultViewport", return T(h.GetDefaultViewport());, "0"),
    STALE(LFnGameWorld, "HitViewport", uint32_t out[4]; out[0] = out[1] = out[2] = out[3] = 7;
          return T(h.HitViewport(out, 5, 5)) + T(out[0]);, "07"),
    STALE(LFnGameWorld, "CreateScene", return T(h.CreateScene(2));, "0"),
    STALE(LFnGameWorld, "GetDefaultScene", return T(h.GetDefaultScene());, "0"),
    STALE(LFnGameWorld, "CreateScene2D", return T(h.CreateScene2D());, "0"),
    STALE(LFnGameWorld, "GetDefaultScene2D", return T(h.GetDefaultScene2D());, "0"),
    STALE(LFnGameWorld, "CreateImage", return T(h.CreateImage(8, 8, 1, 0));, "0"),
    STALE(LFnGameWorld, "LoadImage", return T(h.LoadImage("title.bmp", 0));, "0"),
    STALE(LFnGameWorld, "CreateMaterial",
          return T(h.CreateMaterial("m", 0, nullptr, nullptr, nullptr, 1, nullptr, 0, 0, 0, 0));
          , "-1"),
    STALE(LFnGameWorld, "CreateAudio", return T(h.CreateAudio());, "0"),
    STALE(LFnGameWorld, "CreateInput", return T(h.CreateInput(nullptr));, "0"),
    STALE(LFnGameWorld, "ShowCursor", return T(h.ShowCursor(1));, "0"),
    STALE(LFnGameWorld, "SetCursorProperty", return T(h.SetCursorProperty(0, 0, 0x0a000000u));, "0"),
    STALE(LFnGameWorld, "UpdateCursorPosition", return T(h.UpdateCursorPosition(1, 2));, "0"),
    STALE(LFnGameWorld, "LoadOmniFile", return T(h.LoadOmniFile("missing.pak", OMNIFILE_MODEL));, "0"),
    STALE(LFnGameWorld, "CloseOmniFile", return T(h.CloseOmniFile(OMNIFILE_MODEL));, "0"),
    STALE(LFnGameWorld, "QueryOmniFileName", return T(h.QueryOmniFileName(OMNIFILE_MODEL));, "null"),
    STALE(LFnGameWorld, "LoadBatchOmniFile", return T(h.LoadBatchOmniFile("missing.pak", OMNIFILE_EXTRA));, "0"),
    STALE(LFnGameWorld, "CloseBatchOmniFile", return T(h.CloseBatchOmniFile(OMNIFILE_EXTRA));, "0"),
    STALE(LFnGameWorld, "QueryBatchOmniFileName", return T(h.QueryBatchOmniFileName(OMNIFILE_EXTRA));, "null"),
    STALE(LFnGameWorld, "CreateShadowMap", return T(h.CreateShadowMap(16, 16, kVec, kVec));, "-1"),
    STALE(LFnGameWorld, "CreateVertexShader", return T(h.CreateVertexShader("missing"));, "0"),
    STALE(LFnGameWorld, "CreatePixelShader", return T(h.CreatePixelShader("missing"));, "0"),
    STALE(LFnGameWorld, "CreatePoseSet", return T(h.CreatePoseSet());, "0"),
    STALE(LFnGameWorld, "CreateBlendNode", return T(h.CreateBlendNode());, "0"),
    STALE(LFnGameWorld, "CreateBlendTreeSet", return T(h.CreateBlendTreeSet());, "0"),

    STALE(LFnScene, "GetHost", return T(h.GetHost());, "0"),
    STALE(LFnScene, "CreateNode", return T(h.CreateNode(0));, "0"),
    STALE(LFnScene, "CreateCamera", return T(h.CreateCamera(0));, "0"),
    STALE(LFnScene, "CreateLight", return T(h.CreateLight(0));, "0"),
    STALE(LFnScene, "CreateEmitter2", return T(h.CreateEmitter2(0));, "0"),
    STALE(LFnScene, "CreateForceField", return T(h.CreateForceField(0));, "0"),
    STALE(LFnScene, "CreateForceField2", return T(h.CreateForceField2(0));, "0"),
    STALE(LFnScene, "CreateEmitter", return T(h.CreateEmitter(0));, "0"),
    STALE(LFnScene, "CreateTerrain", return T(h.CreateTerrain(nullptr, -1));, "0"),
    STALE(LFnScene, "RayIntersectNode", uint32_t hit = 7;
          return T(h.RayIntersectNode(nullptr, 0, kVec, kVec + 3, &hit)) + T(hit);, "07"),
    STALE(LFnScene, "RayIntersectNodePrimitive", uint32_t hit = 7;
          return T(h.RayIntersectNodePrimitive(nullptr, 0, kVec, kVec + 3, &hit, &fa)) + T(hit) + T(fa);, "07-7"),
    STALE(LFnScene, "HitTestNode", uint32_t hit = 7; return T(h.HitTestNode(0, 0, nullptr, 0, 1, 1, &hit)) + T(hit);
          , "07"),
    STALE(LFnScene, "RayCast", return T(h.RayCast(0, 0, 1, 1, 1, &fa)) + T(fa);, "0-7"),
    STALE(LFnScene, "LoadCharacter", return T(h.LoadCharacter("missing"));, "0"),
    STALE(LFnScene, "LoadCharacterAll", return T(h.LoadCharacterAll("missing"));, "0"),
    STALE(LFnScene, "BatchLoadCharacter", return T(h.BatchLoadCharacter("missing", nullptr, nullptr));, "0"),
    STALE(LFnScene, "CheckBatchLoadStatus", return T(h.CheckBatchLoadStatus());, "0"),

    STALE(LFnScene2D, "CreateSprite", return T(h.CreateSprite(0));, "0"),
    STALE(LFnScene2D, "FindSprite", return T(h.FindSprite("one"));, "0"),
    STALE(LFnScene2D, "DefaultFontSet", return T(h.DefaultFontSet("Arial"));, "0"),
    STALE(LFnScene2D, "GetMessagePixelLength", return T(h.GetMessagePixelLength("abc", 12, 0));, "0"),
    STALE(LFnScene2D, "GetFontSpace", h.GetFontSpace(&a, &b); return T(a) + T(b);, "-7-7"),
    STALE(LFnScene2D, "HitTestSprite", uint32_t in[1] = {0x0a000000u}; uint32_t hit = 7;
          return T(h.HitTestSprite(in, 1, 1, 1, &hit, 0, 1)) + T(hit);, "07"),

    STALE(LFnViewport, "GetPositionSize", h.GetPositionSize(&a, &b, &c, &d); return T(a) + T(b) + T(c) + T(d);
          , "-7-7-7-7"),
    STALE(LFnViewport, "GetHost", return T(h.GetHost());, "0"),
    STALE(LFnViewport, "GetBackdrop", return T(h.GetBackdrop(0));, "0"),
    STALE(LFnViewport, "GetBackdropPosition", h.GetBackdropPosition(0, &a, &b); return T(a) + T(b);, "-7-7"),
    STALE(LFnViewport, "RenderShadow", return T(h.RenderShadow(0, -1, nullptr, 0, 1));, "0"),
    STALE(LFnViewport, "GetScreenPosition", float out[3]; out[0] = -7;
          return T(h.GetScreenPosition(0, kVec, out, 0, 0)) + T(out[0]);, "0-7"),

    STALE(LFnNode, "GetHost", return T(h.GetHost());, "0"),
    STALE(LFnNode, "GetParent", return T(h.GetParent());, "0"),
    STALE(LFnNode, "IsVisible", return T(h.IsVisible());, "0"),
    STALE(LFnNode, "GetName", h.SetName("n"); return T(h.GetName());, "null"),
    STALE(LFnNode, "GetBoundingBox",
          h.GetBoundingBox(&fa, &fb, &fc, nullptr, nullptr, nullptr, nullptr, nullptr);
          return T(fa) + T(fb) + T(fc);, "-7-7-7"),
    STALE(LFnNode, "GetMatrix", h.Translate(1, 2, 3, 0); return T(h.GetMatrix());, "null"),
    STALE(LFnNode, "GetGlobalMatrix", h.SetMatrix(kVec, 0); return T(h.GetGlobalMatrix());, "null"),
    STALE(LFnNode, "GetPosition", float p[3]; p[0] = p[1] = p[2] = -7; h.GetPosition(p, nullptr, nullptr);
          return T(p[0]) + T(p[1]) + T(p[2]);, "-7-7-7"),
    STALE(LFnNode, "Clone", return T(h.Clone());, "0"),
    STALE(LFnNode, "Copy", return T(h.Copy());, "0"),
    STALE(LFnNode, "GotoLabel", return T(h.GotoLabel(static_cast<uint32_t>(-2), 0));, "0"),
    STALE(LFnNode, "GetElementType", return T(h.GetElementType());, "0"),
    STALE(LFnNode, "GetMaterials", return T(h.GetMaterials());, "0"),
    STALE(LFnNode, "GetMaterials out", int32_t out[2]; out[0] = out[1] = -7; h.GetMaterials(out);
          return T(out[0]);, "-7"),
    STALE(LFnNode, "ReplaceMaterial", return T(h.ReplaceMaterial(-2, 0));, "0"),
    STALE(LFnNode, "Board", return T(h.Board(kVec, 1, 1, nullptr, 0, 0, 0, 0, 0, 1));, "-1"),
    STALE(LFnNode, "GetTriangleData", return T(h.GetTriangleData(0));, "null"),
    STALE(LFnNode, "GetBoardData", return T(h.GetBoardData(BOARD_WIDTH));, "null"),
    STALE(LFnNode, "GetLineData", return T(h.GetLineData(LINE_TYPE));, "null"),
    STALE(LFnNode, "NextVertexArray", return T(h.NextVertexArray(1, LOOP, 1));, "0"),
    STALE(LFnNode, "GetBlendTreeSet", return T(h.GetBlendTreeSet());, "0"),
    STALE(LFnNode, "SetLODFactor", return T(h.SetLODFactor(0.5f, 0));, "0"),
    STALE(LFnNode, "MoveForward", return T(h.MoveForward(1, 0, 0, 0, 0));, "-3"),
    STALE(LFnNode, "MoveRight", return T(h.MoveRight(1, 0, 0, 0, 0));, "-3"),
    STALE(LFnNode, "MoveUp", return T(h.MoveUp(1, 0));, "-3"),
    STALE(LFnNode, "TurnRight", return T(h.TurnRight(1, 0));, "-3"),
    STALE(LFnNode, "TiltUp", return T(h.TiltUp(1, 0));, "-3"),
    STALE(LFnNode, "Roll", return T(h.Roll(1, 0));, "-3"),
    STALE(LFnNode, "PutOnTerrain", return T(h.PutOnTerrain(0, 0));, "0"),
    STALE(LFnNode, "GetSuggestDirection", float dir[3]; dir[0] = -7; return T(h.GetSuggestDirection(dir, 1)) + T(dir[0]);
          , "0-7"),
    STALE(LFnNode, "GetTerrainID", return T(h.GetTerrainID());, "0"),
    STALE(LFnNode, "Load", return T(h.Load("missing"));, "0"),
    STALE(LFnNode, "BatchLoad", return T(h.BatchLoad("missing", nullptr, nullptr));, "0"),
    STALE(LFnNode, "CheckBatchLoadStatus", return T(h.CheckBatchLoadStatus());, "0"),
    STALE(LFnNode, "SetPoseContinuous", return T(h.SetPoseContinuous(0, 1, 0, 0, 1, 0));, "0"),
    STALE(LFnNode, "SetPoseCrossBlending", return T(h.SetPoseCrossBlending(0, 1, 0));, "0"),
    STALE(LFnNode, "NextFrame", return T(h.NextFrame(1, LOOP));, "-1"),
    STALE(LFnNode, "GotoFrame/GetFrame", h.SetPose(0, 0); h.GotoFrame(2); return T(h.GetFrame());, "-1"),
    STALE(LFnNode, "ShowBoundingBox", h.ShowBoundingBox(1); iL3DNode* p = KxFindNode(uID);
          return T(p ? p->m_Bounds.m_iShowBox : -7);, "-7"),
    STALE(LFnNode, "GetTerrainTriangleIndex", return T(h.GetTerrainTriangleIndex());, "0"),
    STALE(LFnNode, "PerformCollision", return T(h.PerformCollision());, "0"),
    STALE(LFnNode, "QueryLastCollision", float p[3]; p[0] = -7; h.QueryLastCollision(p, nullptr); return T(p[0]);
          , "-7"),

    STALE(LFnSprite, "GetHost", return T(h.GetHost());, "0"),
    STALE(LFnSprite, "GetParent", return T(h.GetParent());, "0"),
    STALE(LFnSprite, "GetName", h.SetName("s"); return T(h.GetName());, "null"),
    STALE(LFnSprite, "GetPosition", h.SetPosition(1, 1); h.GetPosition(&a, &b); return T(a) + T(b);, "-7-7"),
    STALE(LFnSprite, "GetScreenPosition", h.GetScreenPosition(&a, &b); return T(a) + T(b);, "-7-7"),
    STALE(LFnSprite, "GetHotSpot", h.GetHotSpot(&a, &b, &c); return T(a) + T(b) + T(c);, "-7-7-7"),
    STALE(LFnSprite, "GetSize", h.SetSize(4, 4); h.GetSize(&a, &b); return T(a) + T(b);, "-7-7"),
    STALE(LFnSprite, "GetScale", h.SetScale(2, 2); h.GetScale(&fa, &fb); return T(fa) + T(fb);, "-7-7"),
    STALE(LFnSprite, "GetRotate", h.GetRotate(&fa, &fb, &fc); return T(fa) + T(fb) + T(fc);, "-7-7-7"),
    STALE(LFnSprite, "GetVisible", h.SetVisible(1); return T(h.GetVisible());, "0"),
    STALE(LFnSprite, "Load", return T(h.Load("", 2, 8, 8, 0));, "0"),
    STALE(LFnSprite, "LoadFromMemory", const uint8_t px[3] = {}; return T(h.LoadFromMemory(px, 1, 1, 1, 0));,
          "0"),
    STALE(LFnSprite, "CreateAsRenderTarget", return T(h.CreateAsRenderTarget(8, 8));, "0"),
    STALE(LFnSprite, "GetClip", h.GetClip(&a, &b, &c); return T(a) + T(b) + T(c);, "-7-7-7"),
    STALE(LFnSprite, "GetClipAmount", h.GetClipAmount(&a, &b, &c); return T(a) + T(b) + T(c);, "-7-7-7"),
    STALE(LFnSprite, "NextPage", return T(h.NextPage(1, 1));, "0"),
    STALE(LFnSprite, "NextColumn", return T(h.NextColumn(1, 1));, "0"),
    STALE(LFnSprite, "NextRow", return T(h.NextRow(1, 1));, "0"),
    STALE(LFnSprite, "LockImage", return T(h.LockImage(0, &a, &b, &c, nullptr)) + T(a);, "null-7"),
    STALE(LFnSprite, "Copy", return T(h.Copy());, "0"),
    STALE(LFnSprite, "Clone", return T(h.Clone());, "0"),

    STALE(LFnImage, "QuerySize", h.QuerySize(&a, &b); return T(a) + T(b);, "-7-7"),

    STALE(LFnMedia, "Play", return T(h.Play(1));, "0"),
    STALE(LFnMedia, "Stop", return T(h.Stop());, "0"),
    STALE(LFnMedia, "Pause", return T(h.Pause());, "0"),
    STALE(LFnMedia, "SetDrawRectangle", return T(h.SetDrawRectangle(0, 0, 8, 8));, "0"),
    STALE(LFnMedia, "OnMediaEvent", return T(h.OnMediaEvent());, "0"),
    STALE(LFnMedia, "GetState", return T(h.GetState());, "0"),
    STALE(LFnMedia, "SetVolume", return T(h.SetVolume(1.5f));, "0"),

    STALE(LFnAudio, "Load", return T(h.Load("missing"));, "0"),
    STALE(LFnAudio, "IsPlaying", h.Play(2); return T(h.IsPlaying());, "0"),
    STALE(LFnAudio, "IsLoop", return T(h.IsLoop());, "0"),
    STALE(LFnAudio, "Clone", return T(h.Clone());, "0"),

    STALE(LFnInput, "Init", return T(h.Init(1));, "0"),
    STALE(LFnInput, "Update", return T(h.Update(1));, "0"),
    STALE(LFnInput, "GetKeyboardState", uint8_t keys[256]; return T(h.GetKeyboardState(keys));, "0"),
    STALE(LFnInput, "GetMouseState", int32_t axes[3]; axes[0] = -7; return T(h.GetMouseState(axes, nullptr)) + T(axes[0]);
          , "0-7"),
    STALE(LFnInput, "GetNumJoySticks", return T(h.GetNumJoySticks());, "0"),
    STALE(LFnInput, "IsImeEnable", h.EnableIme(1); return T(h.IsImeEnable());, "0"),
    STALE(LFnInput, "GetImeName", return T(h.GetImeName());, "null"),
    STALE(LFnInput, "GetIme", const char* p = nullptr; h.GetIme(nullptr, &p, nullptr, nullptr, &c);
          return T(p) + T(c);, "null-7"),

    STALE(LFnNetSocket, "Bind", return T(h.Bind("127.0.0.1", 0));, "0"),
    STALE(LFnNetSocket, "Listen", return T(h.Listen());, "0"),
    STALE(LFnNetSocket, "Accept", return T(h.Accept("", 0));, "0"),
    STALE(LFnNetSocket, "Send", return T(h.Send("x", 1));, "-1"),
    STALE(LFnNetSocket, "Receive", char buf[4]; return T(h.Receive(buf, 4));, "-1"),
    STALE(LFnNetSocket, "ReceiveFrom", char buf[4]; char name[16] = "keep"; uint16_t port = 7;
          int r = h.ReceiveFrom(buf, 4, name, &port); return T(r) + name + T(int(port));, "-1keep7"),
    STALE(LFnNetSocket, "GetAddress", char text[16] = "keep"; uint16_t port = 7; h.GetAddress(text, 16, &port);
          return std::string(text) + T(int(port));, "keep7"),
    STALE(LFnNetSocket, "GetHostName", char name[64]; return T(h.GetHostName(name, 64));, "0"),
    STALE(LFnNetSocket, "GetErrorString", h.Wait(0); return T(h.GetErrorString());, "null"),

    STALE(LFnAudio3D, "LoadAudio", return T(h.LoadAudio("missing"));, "0"),
    STALE(LFnAudio3D, "IsLoop", h.Play(2); return T(h.IsLoop());, "0"),
    STALE(LFnAudio3D, "IsPlaying", return T(h.IsPlaying());, "0"),
    STALE(LFnMaterial, "GetBasicData", float out[3]; out[0] = -7;
          h.GetBasicData(nullptr, out, nullptr, nullptr, nullptr); return T(out[0]);, "-7"),
    STALE(LFnMaterial, "SetBasicData", return T(h.SetBasicData(nullptr, kVec, nullptr, nullptr, nullptr));, "0"),
    STALE(LFnMaterial, "IsAlpha", return T(h.IsAlpha());, "0"),
    STALE(LFnMaterial, "GetTextureNumber", return T(h.GetTextureNumber());, "0"),
    STALE(LFnMaterial, "GetTextureLayerNumber", return T(h.GetTextureLayerNumber(0));, "0"),
    STALE(LFnMaterial, "GetTextureLayerName", return T(h.GetTextureLayerName(0, 0));, "null"),
    STALE(LFnMaterial, "ReplaceTextureColor", return T(h.ReplaceTextureColor(0, 0, kColour, kColour));, "0"),
    STALE(LFnMaterial, "NextTexture", return T(h.NextTexture(0, ONCE));, "0"),
    STALE(LFnMaterial, "Clone", return T(h.Clone());, "-1"),
    STALE(LFnMaterial, "Copy", return T(h.Copy());, "-1"),
    STALE(LFnMaterial, "LockFirstTexture", int r = h.LockFirstTexture(); h.UnlockFirstTexture(); return T(r);
          , "-1"),
    STALE(LFnMaterial, "DrawPixelOnFirstTexture", return T(h.DrawPixelOnFirstTexture(0, 0, 1, 2, 3, 4));, "-1"),
    STALE(LFnMaterial, "UnlockFirstTexture", return T(h.UnlockFirstTexture());, "-1"),

    STALE(LFnVertexShader, "BindCallBack", h.BindCallBack(&StaleMark); return BoundMarks();, "0"),
    STALE(LFnPixelShader, "BindCallBack", h.BindCallBack(&StaleMark); return BoundMarks();, "0"),

    STALE(LFnAudio3D, "GetSoundCone", h.GetSoundCone(&a, &b, nullptr, &fa); return T(a) + T(b);, "-7-7"),
};
#undef STALE

// The bad ids of each class: none, a deleted object's (its table still holding another object), and
// an id of another type whose slot is live in both tables.
class StaleHandleTest : public HandleWorldFixture
{
  protected:
    // Builds the objects in a fixed pattern: the live one of a type first, so that it takes slot
    // 0, then a second one that is deleted to leave a stale id. Changing that order would move the
    // live objects out of slot 0, on which the wrong-type ids depend.
    void SetUp() override
    {
        // The base set-up must come first, because the next lines look up m_uWorld and build a
        // handle from it.
        HandleWorldFixture::SetUp();
        iLSyGameWorld* pWorld = KxFindGameWorld(m_uWorld);
        LFnGameWorld world = Handle<LFnGameWorld>(m_uWorld);
        const uint32_t uScene = world.GetDefaultScene();
        const uint32_t uScene2D = world.GetDefaultScene2D();
        LFnScene scene = Handle<LFnScene>(uScene);
        LFnScene2D scene2D = Handle<LFnScene2D>(uScene2D);
        m_uNode = scene.CreateNode(0);
        m_uSprite = scene2D.CreateSprite(0);
        // An arbitrary width that the live-id test reads back through the handle, to show that the
        // id reaches this very image.
        m_Image.m_iWidth = 3;
        m_uImage = KxRegisterImage(&m_Image);
        // Checked before the pose sets, blend trees and blend nodes below are created through this
        // pointer.
        ASSERT_NE(nullptr, pWorld);

        // The ended world leaves its slot free. AddSystemObjects later starts another world in it
        // and ends that one as well, so the id is stale again when the tests run.
        const uint32_t uGoneWorld = NewWorld();
        KxEndGameWorld(uGoneWorld);
        // Each object from here on is created while the live one of its type still exists, so it
        // gets a slot of its own. Deleting it then empties that slot without emptying the table.
        const uint32_t uGoneViewport = world.CreateViewport(0, 0, 8, 8);
        world.DeleteViewport(uGoneViewport);
        const uint32_t uGoneScene = world.CreateScene(1);
        world.DeleteScene(uGoneScene);
        const uint32_t uGoneScene2D = world.CreateScene2D();
        world.DeleteScene2D(uGoneScene2D);
        const uint32_t uGoneNode = scene.CreateNode(0);
        scene.DeleteNode(uGoneNode);
        const uint32_t uGoneSprite = scene2D.CreateSprite(0);
        scene2D.DeleteSprite(uGoneSprite);
        // Static storage lets the image outlive this function, although it is registered only long
        // enough to obtain an id that has gone stale.
        static iL2DImage s_GoneImage;
        const uint32_t uGoneImage = KxRegisterImage(&s_GoneImage);
        KxUnregisterImage(&s_GoneImage);

        // The three live objects come before the three that are deleted, so each live one holds
        // slot 0 of its table when the ids are combined below.
        const uint32_t uPoses = pWorld->CreatePoseSet();
        const uint32_t uTrees = pWorld->CreateBlendTreeSet();
        const uint32_t uBlendNode = pWorld->CreateBlendNode();
        const uint32_t uGonePoses = pWorld->CreatePoseSet();
        pWorld->DeletePoseSet(uGonePoses);
        const uint32_t uGoneTrees = pWorld->CreateBlendTreeSet();
        pWorld->DeleteBlendTreeSet(uGoneTrees);
        const uint32_t uGoneBlendNode = pWorld->CreateBlendNode();
        pWorld->ReleaseBlendNode(uGoneBlendNode);

        // Characters are made through the scene object itself here, so no character file has to be
        // loaded to get a live id and a deleted one.
        iL3DScene* pScene = KxFindScene(uScene);
        const uint32_t uCharacter = pScene->CreateCharacter();
        const uint32_t uGoneCharacter = pScene->CreateCharacter();
        pScene->DeleteCharacter(uGoneCharacter);

        // Slot 0 of every table here is live, so only the type byte tells a wrong-type id apart.
        m_Bad["LFnCharacter"] = {uGoneCharacter, (uCharacter & 0xFFFFFFu) | 0x07000000u};
        // The low 24 bits of an id are the slot and the top byte is the type. The character's slot
        // 0 with type 0x07 gives 0x07000000, which must name the live pose set; if it named
        // nothing, the row would only test an empty slot.
        ASSERT_NE(nullptr, KxFindPoseSet(m_Bad["LFnCharacter"].uWrongType));
        // These classes borrow each other's types in a ring: a pose set id is turned into a blend
        // tree set's, that one into a blend node's, and a blend node's into a pose set's. The
        // assertions below look up each result in the table it now points to.
        m_Bad["LFnPose"] = {uGonePoses, (uPoses & 0xFFFFFFu) | 0x10000000u};
        m_Bad["LFnBlendTree"] = {uGoneTrees, (uTrees & 0xFFFFFFu) | 0x11000000u};
        m_Bad["LFnBlendNode"] = {uGoneBlendNode, (uBlendNode & 0xFFFFFFu) | 0x07000000u};
        ASSERT_NE(nullptr, KxFindBlendTreeSet(m_Bad["LFnPose"].uWrongType));
        ASSERT_NE(nullptr, KxFindBlendNode(m_Bad["LFnBlendTree"].uWrongType));
        ASSERT_NE(nullptr, KxFindPoseSet(m_Bad["LFnBlendNode"].uWrongType));
        // Confirms that deletion really emptied the slot while the pose set in slot 0 stayed
        // alive.
        ASSERT_EQ(nullptr, KxFindPoseSet(uGonePoses));
        // The same masking for the world objects: the world's id becomes a viewport's, the
        // viewport's a scene's, and the scene's a 2D scene's. The two scene types are thus tested
        // against each other, as are nodes and sprites.
        m_Bad["LFnGameWorld"] = {uGoneWorld, (m_uWorld & 0xFFFFFFu) | 0x02000000u};
        m_Bad["LFnViewport"] = {uGoneViewport, (world.GetDefaultViewport() & 0xFFFFFFu) | 0x03000000u};
        m_Bad["LFnScene"] = {uGoneScene, (uScene & 0xFFFFFFu) | 0x04000000u};
        m_Bad["LFnScene2D"] = {uGoneScene2D, (uScene2D & 0xFFFFFFu) | 0x03000000u};
        m_Bad["LFnNode"] = {uGoneNode, (m_uNode & 0xFFFFFFu) | 0x0a000000u};
        m_Bad["LFnSprite"] = {uGoneSprite, (m_uSprite & 0xFFFFFFu) | 0x09000000u};
        m_Bad["LFnImage"] = {uGoneImage, (m_uImage & 0xFFFFFFu) | 0x0a000000u};
        // Every valid id sits in slot 0 and every wrong-type id names a live object of its own type.
        ASSERT_NE(nullptr, KxFindViewport(m_Bad["LFnGameWorld"].uWrongType));
        ASSERT_NE(nullptr, KxFindScene(m_Bad["LFnViewport"].uWrongType));
        ASSERT_NE(nullptr, KxFindScene2D(m_Bad["LFnScene"].uWrongType));
        ASSERT_NE(nullptr, KxFindScene(m_Bad["LFnScene2D"].uWrongType));
        ASSERT_NE(nullptr, KxFindSprite(m_Bad["LFnNode"].uWrongType));
        ASSERT_NE(nullptr, KxFindNode(m_Bad["LFnSprite"].uWrongType));
        ASSERT_NE(nullptr, KxFindSprite(m_Bad["LFnImage"].uWrongType));
        // Filled by assignment, which replaces the whole map, so it has to come before the helpers
        // that insert their own entries.
        m_Valid = {{"LFnGameWorld", m_uWorld}, {"LFnViewport", world.GetDefaultViewport()},
                   {"LFnScene", uScene},       {"LFnScene2D", uScene2D},
                   {"LFnNode", m_uNode},       {"LFnSprite", m_uSprite},
                   {"LFnImage", m_uImage},     {"LFnPose", uPoses},
                   {"LFnBlendTree", uTrees},   {"LFnBlendNode", uBlendNode},
                   {"LFnCharacter", uCharacter}};
        // The wrong-type ids above keep the slot of the live id, so they name a live object of the
        // other type only if that slot is 0 in both tables. The material added later is not part
        // of this check and sits in slot 2.
        for (const auto& [sClass, uID] : m_Valid)
            ASSERT_EQ(0u, uID & 0xFFFFFFu) << sClass;
        // Runs last because it reuses the deleted node's id and m_uNode for the 3D sound entry,
        // and because it adds to the maps filled above.
        AddSystemObjects(world, scene);
    }
    // The media, sound, input and socket objects, each first in its table, and a 3D sound node whose
    // wrong-kind id is the plain node.
    void AddSystemObjects(LFnGameWorld& world, LFnScene& scene)
    {
        // The file must exist and the media path must be set before OpenMedia is called. The call
        // gets the bare name "intro", while the file is called intro.avi.
        m_Temp.Write("media/intro.avi", "x");
        world.SetMediaPath((m_Temp / "media").c_str());
        const uint32_t uMedia = world.OpenMedia("intro", 0, 0, 8, 8);
        const uint32_t uAudio = world.CreateAudio();
        const uint32_t uInput = world.CreateInput(nullptr);
        const uint32_t uSocket = world.CreateNetSocket();
        Handle<LFnNetSocket>(uSocket).Create(1);
        // The sound node must not take the deleted node's slot, which stays the stale node id.
        const uint32_t uFiller = scene.CreateNode(0);
        const uint32_t uSound = scene.CreateAudio(0);
        // The filler goes only once the sound node has its own slot. That empties the deleted
        // node's slot again, so the id kept in m_Bad for LFnNode still names nothing.
        scene.DeleteNode(uFiller);
        // An id of 0 would pass the slot check further down, since its low 24 bits are 0 as well,
        // so these two are first checked to be real ids.
        ASSERT_NE(0u, uMedia);
        ASSERT_NE(0u, uInput);
        // Opened while the first clip is still open, so it cannot take the live clip's slot.
        const uint32_t uGoneMedia = world.OpenMedia("intro", 0, 0, 8, 8);
        const uint32_t uGoneAudio = world.CreateAudio();
        // The second world takes the slot of the ended one; it ends again below.
        const uint32_t uOther = KxCreateGameWorld(nullptr, 0, 0, 64, 64, 16, 0, 0, 1);
        LFnGameWorld other = Handle<LFnGameWorld>(uOther);
        // The input that goes stale belongs to the second world, while the live one belongs to the
        // fixture's world. The check for a non-zero slot below proves that the two did not share
        // one.
        const uint32_t uGoneInput = other.CreateInput(nullptr);
        const uint32_t uGoneSocket = world.CreateNetSocket();
        world.CloseMedia(uGoneMedia);
        world.DeleteAudio(uGoneAudio);
        // The input has to be deleted before its world ends, because the handle used for the call
        // needs that world to be alive.
        other.DeleteInput(uGoneInput);
        KxEndGameWorld(uOther);
        world.DeleteNetSocket(uGoneSocket);
        m_Bad["LFnMedia"] = {uGoneMedia, (uMedia & 0xFFFFFFu) | 0x0c000000u};
        m_Bad["LFnAudio"] = {uGoneAudio, (uAudio & 0xFFFFFFu) | 0x0e000000u};
        m_Bad["LFnInput"] = {uGoneInput, (uInput & 0xFFFFFFu) | 0x0c000000u};
        m_Bad["LFnNetSocket"] = {uGoneSocket, (uSocket & 0xFFFFFFu) | 0x0c000000u};
        // A 3D sound is a node and shares the node table, so the deleted node's id serves here
        // too. The second id has the right type byte and a live slot, and can be refused only
        // because the node is not of the sound kind.
        m_Bad["LFnAudio3D"] = {m_Bad["LFnNode"].uDeleted, m_uNode};
        for (uint32_t uID : {uMedia, uAudio, uInput, uSocket})
            ASSERT_EQ(0u, uID & 0xFFFFFFu);
        // Were this slot 0, the id would be the live input's and the rows would run on a working
        // object.
        ASSERT_NE(0u, uGoneInput & 0xFFFFFFu);
        AddContent(world);
        m_Valid.insert({{"LFnMedia", uMedia},
                        {"LFnAudio", uAudio},
                        {"LFnInput", uInput},
                        {"LFnNetSocket", uSocket},
                        {"LFnAudio3D", uSound}});
    }
    // Materials: slot 0 stays empty so that id 0 is stale too, slot 1 is a deleted material's and the
    // live one in slot 2 has a texture. Shaders: both kinds in slot 0, a deleted one in slot 1.
    void AddContent(LFnGameWorld& world)
    {
        // Three materials are made before any is deleted, as a freed slot could otherwise be taken
        // by the next one. The third is a writable 4 x 4 canvas, which gives the texture rows
        // something to lock and draw on in the live test.
        const int iFirst = world.CreateMaterial(nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0);
        const int iGone = world.CreateMaterial(nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0);
        const int iMaterial = world.CreateWritableMaterial("canvas", 4, 4, kVec, kVec, kVec, 0, kVec);
        world.DeleteMaterial(iFirst);
        world.DeleteMaterial(iGone);
        // Material ids are plain indices with no type byte, so the three must be 0, 1 and 2. The
        // numbers can still be compared after the deletions because they are only ints.
        ASSERT_EQ((std::vector<int>{0, 1, 2}), (std::vector<int>{iFirst, iGone, iMaterial}));
        // For the other classes id 0 fails on its type byte, but for a material it would name slot
        // 0. The slot therefore has to be empty, or the "id 0" case would reach a live material.
        ASSERT_EQ(nullptr, KxFindMaterial(0));
        // Both shader files must be on disk and the path set before the shaders are created. The
        // create calls name them without an extension: "glow" stands for glow.vsh and "tint" for
        // tint.psh.
        m_Temp.Write("shaders/tint.psh", "ShaderVersion PS 1.4\nShaderAssemblyBegin\ntexld r0, t0\nShaderAssemblyEnd\n");
        m_Temp.Write("shaders/glow.vsh", "VertexType position normal\nMatrix 0 LocalToScreen\nShaderVersion VS 1.1\n"
                                         "ShaderAssemblyBegin\ndcl_position v0\nm4x4 oPos, v0, c0\nShaderAssemblyEnd\n");
        world.SetShaderPath((m_Temp / "shaders").c_str());
        const uint32_t uVertex = world.CreateVertexShader("glow");
        const uint32_t uPixel = world.CreatePixelShader("tint");
        // The same two sources are loaded again while the first shaders are alive, which puts the
        // second pair in other slots; deleting them gives the stale ids.
        const uint32_t uGoneVertex = world.CreateVertexShader("glow");
        const uint32_t uGonePixel = world.CreatePixelShader("tint");
        world.DeleteVertexShader(uGoneVertex);
        world.DeletePixelShader(uGonePixel);
        // The exact ids matter, because BoundMarks looks up these two constants and would miss a
        // callback bound to a shader in another slot.
        ASSERT_EQ(0x12000000u, uVertex);
        ASSERT_EQ(0x13000000u, uPixel);
        // The live material 2 with the node type byte becomes 0x09000002, so a lookup that ignored
        // the top byte would find the canvas and give the wrong answer.
        m_Bad["LFnMaterial"] = {static_cast<uint32_t>(iGone), static_cast<uint32_t>(iMaterial) | 0x09000000u};
        // Each shader class gets the other's live id. Both shaders are in slot 0, so only the type
        // byte keeps a vertex shader handle away from the vertex shader.
        m_Bad["LFnVertexShader"] = {uGoneVertex, uPixel};
        m_Bad["LFnPixelShader"] = {uGonePixel, uVertex};
        m_Valid.insert({{"LFnMaterial", static_cast<uint32_t>(iMaterial)},
                        {"LFnVertexShader", uVertex},
                        {"LFnPixelShader", uPixel}});
    }
    void TearDown() override
    {
        // The table was given the address of a member that dies with the fixture, so the image is
        // taken out before anything is torn down.
        KxUnregisterImage(&m_Image);
        HandleWorldFixture::TearDown();
    }

    // Id 0 is not stored here, because it is the same for every class and the test passes it
    // directly.
    struct BadIDs
    {
        // Never 0 in a usable entry: the test asserts this, as 0 would only repeat the case of a
        // handle that was never set.
        uint32_t uDeleted;
        // For most classes this differs from the live id in its type byte; for LFnAudio3D it is a
        // node of another kind.
        uint32_t uWrongType;
    };
    // Keyed by class name exactly as the table macro spells it.
    std::map<std::string, BadIDs> m_Bad;
    // The live id for each class, under the same keys. The second test also walks this map to make
    // sure that no class was left out of the table.
    std::map<std::string, uint32_t> m_Valid;
    uint32_t m_uNode = 0, m_uSprite = 0, m_uImage = 0;
    // Registered by address in SetUp, so it must stay in place until TearDown has unregistered it.
    iL2DImage m_Image;
    TempFolder m_Temp;
};
} // namespace

TEST_F(StaleHandleTest, EveryOperationGivesItsStaleResultForEachKindOfBadID)
{
    for (const StaleCase& c : kStaleCases)
    {
        // Adds the class and operation to any failure message; without it a failed comparison in
        // this loop would show only two short texts.
        SCOPED_TRACE(std::string(c.pClass) + "::" + c.pOperation);
        // Checked before the index operator is used, because that operator would insert an entry
        // of two zero ids for a missing class, and the row would then test id 0 three times.
        ASSERT_EQ(1u, m_Bad.count(c.pClass));
        const BadIDs& bad = m_Bad[c.pClass];
        // The slot of the deleted object really is empty and the wrong-type id's slot is live in the
        // class's own table.
        ASSERT_NE(0u, bad.uDeleted);
        // This is the id of a handle that has not been given one yet, so it is the state a caller
        // meets before any object is created.
        EXPECT_EQ(c.pStale, c.call(0)) << "id 0";
        EXPECT_EQ(c.pStale, c.call(bad.uDeleted)) << "deleted id";
        // For LFnNode this id is 0x0a000000, a live sprite. A lookup that used only the low 24
        // bits would find the node in slot 0, and the result would differ from the stale text.
        EXPECT_EQ(c.pStale, c.call(bad.uWrongType)) << "wrong-type id";
    }
}

TEST_F(StaleHandleTest, TheSameOperationsOnALiveIdDoNotAllGiveTheStaleResult)
{
    // Guards the table itself: a lookup that always failed would pass the test above.
    std::map<std::string, int> differing;
    // Rows are counted and not asserted one by one, since a live object may rightly give the same
    // text as a stale id. One differing row per class is enough to show that its lookup can
    // succeed.
    for (const StaleCase& c : kStaleCases)
        if (c.call(m_Valid[c.pClass]) != c.pStale)
            ++differing[c.pClass];
    for (const auto& [sClass, uID] : m_Valid)
    {
        (void)uID;
        // The loop goes over m_Valid and not over the counts, so a class with no differing row is
        // still visited: the index operator gives it 0 and the check fails.
        EXPECT_GT(differing[sClass], 0) << sClass;
    }
    // A direct check that a live handle returns real data: 3 is the width set in SetUp. The height
    // is not wanted, so null is passed for it.
    int iWidth = 0;
    Handle<LFnImage>(m_uImage).QuerySize(&iWidth, nullptr);
    EXPECT_EQ(3, iWidth);
}

TEST_F(StaleHandleTest, AWrongKindNodeOnlyFailsAKindCheck)
{
    // The lookup by kind is reached through a class derived from LFnNode, and it works on a bare
    // id, so no handle object is needed.
    struct KindHandle : LFnNode
    {
        static iL3DNode* Find(uint32_t uID, int iKind) { return FindNodeOfKind(uID, iKind); }
    };
    LFnScene scene = Handle<LFnScene>(Handle<LFnGameWorld>(m_uWorld).GetDefaultScene());
    const uint32_t uLight = scene.CreateLight(0);
    EXPECT_NE(nullptr, KindHandle::Find(uLight, KX_NODE_LIGHT));
    // The id is live and has the right type byte, so only the comparison of kinds can refuse it.
    EXPECT_EQ(nullptr, KindHandle::Find(uLight, KX_NODE_CAMERA));
    EXPECT_EQ(nullptr, KindHandle::Find(m_uNode, KX_NODE_LIGHT));
    // Kind 0 finds the plain node that the request for a light has just refused.
    EXPECT_NE(nullptr, KindHandle::Find(m_uNode, 0));
    // The plain node handle takes a node of any kind.
    LFnNode node = Handle<LFnNode>(uLight);
    node.SetName("lamp");
    EXPECT_STREQ("lamp", node.GetName());
    // REPLACE sets the translation afresh and does not add to what was there; element 11 of the
    // matrix then holds the z part, 3.
    node.Translate(1, 2, 3, REPLACE);
    EXPECT_EQ(3.0f, node.GetMatrix()[11]);
}

TEST_F(StaleHandleTest, AStaleIdDesignatesTheNextObjectThatTakesItsSlot)
{
    LFnScene scene = Handle<LFnScene>(Handle<LFnGameWorld>(m_uWorld).GetDefaultScene());
    // The slot is taken and freed inside this test, so the fixture's own nodes are not touched by
    // the reuse.
    const uint32_t uOld = scene.CreateNode(0);
    LFnNode stale = Handle<LFnNode>(uOld);
    stale.SetName("old");
    scene.DeleteNode(uOld);
    // The handle was not told about the deletion. It reports no name because each call looks the
    // id up anew.
    EXPECT_EQ(nullptr, stale.GetName());
    const uint32_t uNew = scene.CreateNode(0);
    // An id is only a type and a slot, with no count of how often the slot was used. The new node
    // therefore gets the very id of the deleted one, and the old handle comes back to life on it.
    ASSERT_EQ(uOld, uNew);
    EXPECT_EQ(nullptr, stale.GetName()); // the new node has no name yet
    // The write goes through the old handle and is read through a new one, which proves that both
    // reach the same node. Code that keeps an id after deleting its object can change an unrelated
    // object this way.
    stale.SetName("new");
    EXPECT_STREQ("new", Handle<LFnNode>(uNew).GetName());
}

TEST_F(StaleHandleTest, DeleteMethodsIgnoreIdsOfAnotherTypeOrStaleOnes)
{
    LFnGameWorld world = Handle<LFnGameWorld>(m_uWorld);
    const uint32_t uScene = world.GetDefaultScene();
    const uint32_t uViewport = world.GetDefaultViewport();
    // The viewport's id has the same slot as the default scene, so a delete that skipped the type
    // check would remove that scene. The next two calls mix up the types in the same way.
    world.DeleteScene(uViewport);
    world.DeleteViewport(uScene);
    world.DeleteScene2D(uScene);
    // The low bits of id 0 match the default scene's slot as well, so a handle that was never set
    // must not delete it.
    world.DeleteScene(0);
    EXPECT_NE(nullptr, KxFindScene(uScene));
    EXPECT_NE(nullptr, KxFindViewport(uViewport));
    LFnScene scene = Handle<LFnScene>(uScene);
    // The sprite and the node both sit in slot 0 of their tables, so a mistaken match here would
    // remove the node that is checked below.
    scene.DeleteNode(m_uSprite);
    scene.DeleteLight(m_uNode); // a plain node is not a light
    EXPECT_NE(nullptr, KxFindNode(m_uNode));
    // The reverse mix-up, a node's id given to the 2D scene; the sprite in the same slot has to
    // survive it.
    Handle<LFnScene2D>(world.GetDefaultScene2D()).DeleteSprite(m_uNode);
    EXPECT_NE(nullptr, KxFindSprite(m_uSprite));
}
