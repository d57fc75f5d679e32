/*
 * Checks what camera and light handles do when their id names no node, a deleted node or a node of
 * another kind, and that the same calls answer on a live one. A table drives the first two tests:
 * each row builds a handle from an id, makes its calls and returns the outcome as text, to be
 * compared with the row's stale text. SetUp makes the nodes anew for each test and files their ids
 * by class name. The last two tests mix handle calls with direct reads of the engine objects, to
 * see which node a setter reached.
 */
#include "engine/world/LFnCamera.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DCamera.h"
#include "engine/objects/iL3DLight.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnScene.h"
#include "engine/world/iL3DScene.h"
#include "support/HandleFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace
{
// The handle's class comes from the template argument alone, not from the node, so a test can aim
// a camera handle at a light.
template <typename H> H Handle(uint32_t uID)
{
    H h;
    h.SetObjectID(uID);
    return h;
}

// One call on a handle holding the id; the text is the result and every output (sentinel -7 when unwritten).
struct KindCase
{
    // Doubles as the key into m_Bad and m_Valid. A row for a new class needs an entry in both
    // maps, because at() throws without one.
    const char* pClass;
    const char* pOperation;
    std::function<std::string(uint32_t)> call;
    const char* pStale;
};

// %g drops trailing zeros, so -1.0f becomes "-1", the same text as the int -1, and float and int
// getters can share one stale text.
std::string T(float f)
{
    char ac[32];
    std::snprintf(ac, sizeof ac, "%g", f);
    return ac;
}
std::string T(int i)
{
    return std::to_string(i);
}

// Class serves both as the handle type and, stringised, as the map key. A comma in Body must sit
// inside parentheses, or the preprocessor takes what follows as the next argument.
#define KIND_CASE(Class, Op, Body, Stale)                                                                    \
    KindCase                                                                                                 \
    {                                                                                                        \
#Class, Op, [](uint32_t uID) -> std::string {                                                         \
            Class h = Handle<Class>(uID);                                                                     \
            float fa = -7, fb = -7, fc = -7, fd = -7;                                                         \
            (void)fa, (void)fb, (void)fc, (void)fd;                                                           \
            Body                                                                                              \
        },                                                                                                    \
            Stale      \
    }

// Setter rows read the value back, since a setter alone gives no text: SetFov(90) gives "90" on a
// live camera and "-1" on a stale handle. GetScreenRange joins four outputs, so "-7-7-7-7" means
// that none was written. SetColor is read from the node itself, with "-" when the id finds no
// light.
const KindCase kCases[] = {
    KIND_CASE(LFnCamera, "GetProjection", return T(h.GetProjection());, "-1"),
    KIND_CASE(LFnCamera, "SetProjection", h.SetProjection(ORTHOGONAL); return T(h.GetProjection());, "-1"),
    KIND_CASE(LFnCamera, "GetFov", return T(h.GetFov());, "-1"),
    KIND_CASE(LFnCamera, "SetFov", h.SetFov(90); return T(h.GetFov());, "-1"),
    KIND_CASE(LFnCamera, "GetAspect", return T(h.GetAspect());, "-1"),
    KIND_CASE(LFnCamera, "GetLof", return T(h.GetLof());, "-1"),
    KIND_CASE(LFnCamera, "GetAperture", return T(h.GetAperture());, "-1"),
    KIND_CASE(LFnCamera, "GetNear", h.SetNear(2); return T(h.GetNear());, "-1"),
    KIND_CASE(LFnCamera, "GetFar", return T(h.GetFar());, "-1"),
    KIND_CASE(LFnCamera, "GetScaleFactor", return T(h.GetScaleFactor());, "-1"),
    KIND_CASE(LFnCamera, "GetScreenRange", h.GetScreenRange(&fa, &fb, &fc, &fd);
              return T(fa) + T(fb) + T(fc) + T(fd);, "-7-7-7-7"),
    KIND_CASE(LFnCamera, "GetPlaneEquation", float planes[6][4]; planes[0][0] = -7;
              h.GetPlaneEquation(planes); return T(planes[0][0]);, "-7"),
    KIND_CASE(LFnLight, "SetColor", h.SetColor(0.5f, 0.5f, 0.5f); iL3DNode* p = KxFindNode(uID);
              if (!p || p->m_iKind != KX_NODE_LIGHT) return std::string("-");
              static_cast<iL3DLight*>(p)->GetColor(&fa, nullptr, nullptr); return T(fa);, "-"),
};
#undef KIND_CASE

class CameraHandleTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        m_Scene = Handle<LFnScene>(Handle<LFnGameWorld>(m_uWorld).GetDefaultScene());
        m_uCamera = m_Scene.CreateCamera(0);
        m_uLight = m_Scene.CreateLight(0);
        // The nodes to be deleted are made after the live ones, so even a reused id could not
        // belong to m_uCamera or m_uLight.
        const uint32_t uGoneCamera = m_Scene.CreateCamera(0);
        m_Scene.DeleteCamera(uGoneCamera);
        const uint32_t uGoneLight = m_Scene.CreateLight(0);
        m_Scene.DeleteLight(uGoneLight);
        // Deleted ids, then live nodes of another kind.
        m_Bad["LFnCamera"] = {uGoneCamera, m_uLight};
        m_Bad["LFnLight"] = {uGoneLight, m_uCamera};
        m_Valid = {{"LFnCamera", m_uCamera}, {"LFnLight", m_uLight}};
    }
    struct BadIDs
    {
        uint32_t uDeleted, uWrongKind;
    };
    LFnScene m_Scene;
    uint32_t m_uCamera = 0, m_uLight = 0;
    std::map<std::string, BadIDs> m_Bad;
    std::map<std::string, uint32_t> m_Valid;
};
} // namespace

TEST_F(CameraHandleTest, EveryCallGivesItsStaleResultForAMissingDeletedOrWrongKindNode)
{
    for (const KindCase& c : kCases)
    {
        SCOPED_TRACE(std::string(c.pClass) + "::" + c.pOperation);
        const BadIDs& bad = m_Bad.at(c.pClass);
        EXPECT_EQ(c.pStale, c.call(0)) << "id 0";
        EXPECT_EQ(c.pStale, c.call(bad.uDeleted)) << "deleted id";
        EXPECT_EQ(c.pStale, c.call(bad.uWrongKind)) << "wrong-kind id";
    }
}

TEST_F(CameraHandleTest, TheSameCallsOnALiveNodeOfTheRightKindAnswer)
{
    std::map<std::string, int> answered;
    for (const KindCase& c : kCases)
        if (c.call(m_Valid.at(c.pClass)) != c.pStale)
            ++answered[c.pClass];
    // A row counts when its text differs from the stale text. These are the full row counts per
    // class, so a new row means raising them.
    EXPECT_EQ(12, answered["LFnCamera"]);
    EXPECT_EQ(1, answered["LFnLight"]);
}

TEST_F(CameraHandleTest, ACameraHandleOnALightChangesNothingAndTheNodeCallsStillWork)
{
    LFnCamera onLight = Handle<LFnCamera>(m_uLight);
    onLight.SetFov(10);
    EXPECT_EQ(-1, onLight.GetProjection());
    EXPECT_EQ(-1.0f, onLight.GetFov());
    onLight.SetName("lamp"); // a node call: any kind
    EXPECT_STREQ("lamp", KxFindNode(m_uLight)->GetName());

    LFnCamera camera = Handle<LFnCamera>(m_uCamera);
    camera.SetFov(90);
    EXPECT_NEAR(10.922f, camera.GetLof(), 1e-3f);
    // Repeated now that the camera holds 90, so that a write landing on the wrong node would show
    // in the next check.
    onLight.SetFov(20);
    EXPECT_FLOAT_EQ(90.0f, camera.GetFov());
    float x = -7, y = -7;
    camera.SetScreenRange(1, 2, 3, 4);
    // Outputs may be null: of the four values set, just the first and last are asked for, giving 1
    // and 4.
    camera.GetScreenRange(&x, nullptr, nullptr, &y);
    EXPECT_EQ(1.0f, x);
    EXPECT_EQ(4.0f, y);
    camera.Render(0x02000000u | 5, 1, 1); // an unknown viewport: nothing, no failure
}

TEST_F(CameraHandleTest, LightSettersReachOnlyLights)
{
    LFnLight light = Handle<LFnLight>(m_uLight);
    // The cast is unchecked and relies on SetUp having made this node with CreateLight. Reading
    // through p shows what reached the node, not what the handle reports.
    auto* p = static_cast<iL3DLight*>(KxFindNode(m_uLight));
    light.SetType(SPOT_LIGHT);
    light.SetIntensity(0.25f);
    light.SetRange(40);
    light.SetSpotCone(10, 20, 1);
    light.TurnLight(0);
    EXPECT_EQ(SPOT_LIGHT, p->GetType());
    EXPECT_FLOAT_EQ(0.25f, p->GetIntensity());
    EXPECT_FLOAT_EQ(40.0f, p->GetRange());
    EXPECT_EQ(0, p->IsOn());
    light.SetScope(LOCAL);
    // The scene's global list follows the scope: the light is gone from it after LOCAL and found
    // again after GLOBAL.
    EXPECT_EQ(nullptr, KxFindScene(m_Scene.GetObjectID())->GetGlobalLightList()->Find(p));
    light.SetScope(GLOBAL);
    EXPECT_NE(nullptr, KxFindScene(m_Scene.GetObjectID())->GetGlobalLightList()->Find(p));

    LFnLight onCamera = Handle<LFnLight>(m_uCamera);
    onCamera.SetScope(LOCAL); // not a light: no list change, no cast
    onCamera.SetIntensity(3);
    EXPECT_FLOAT_EQ(0.25f, p->GetIntensity());
}
