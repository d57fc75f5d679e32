// Writes the sample data's region scene: the scene files of "rgn1701" (data/scene) and the scene-file-name
// table (data/table/scenefn.tab) that names it for region 17. The scene is one square room of ground with
// one collision cell over the same floor, written by the scene-file writer the tests use. It also writes
// the sample character's body: a one-segment skeleton with one pose (data/creature) and the default skins
// of a female player without equipment, each a flat-coloured box (data/model), and the sample session's
// monster and ground item, boxes as well. With --check nothing is
// written: the files are compared with the folder's and the differing ones named (exit 1).
//
//     qm_sample_scene SAMPLE_DIR [--check]
#include "support/SceneFileFixtures.h"
#include "support/TableFixtures.h"
#include "tools/sampledata/SampleSceneTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

using qmsample::kSceneStem;
const float kHalf = 1500.0f; // the ground runs from -kHalf to kHalf on x and y, at height 0

qmtest::SceneFiles Scene()
{
    qmtest::SceneFiles s;
    s.sName = s.sFileStem = kSceneStem;
    const qmtest::CellBox box{-kHalf, kHalf, -kHalf, kHalf, -1.0f, 1000.0f};
    s.spaceBox = box;
    s.fDefaultRenderDistance = 2000.0f;
    qmtest::SceneRoom room;
    room.box = box;
    // The room is its own neighbour, so the switch at a point inside shows it.
    room.neighbours = {{0, 0}};
    // The sample run's screenshot check looks for this colour.
    room.geometry.emissive = {0.30f, 0.55f, 0.25f};
    room.geometry.vertices = {{-kHalf, -kHalf, 0, 0, 0, 1, 0, 0},
                              {kHalf, -kHalf, 0, 0, 0, 1, 1, 0},
                              {-kHalf, kHalf, 0, 0, 0, 1, 0, 1},
                              {kHalf, kHalf, 0, 0, 0, 1, 1, 1}};
    room.geometry.faces = {{0, {0, 1, 2}}, {0, {1, 3, 2}}};
    s.rooms.push_back(room);
    qmtest::SceneBlockRoom cell;
    cell.box = box;
    cell.floor = {0, 1};
    s.blockRooms.push_back(cell);
    s.vertices = {{-kHalf, -kHalf, 0}, {kHalf, -kHalf, 0}, {-kHalf, kHalf, 0}, {kHalf, kHalf, 0}};
    s.triangles = {{5, {0, 1, 2}}, {6, {1, 3, 2}}};
    s.materials = {{"ground", "grass"}};
    s.roomTree = {qmtest::TreeLeaf(0)};
    s.blockRoomTree = {qmtest::TreeLeaf(0)};
    return s;
}

// A box from (x0, y0, z0) to (x1, y1, z1) in the engine's text model format, one material that only
// emits, so lighting leaves its colour flat.
struct Box
{
    const char* pName;
    float x0, y0, z0, x1, y1, z1;
    float rgb[3];
};

std::string Fixed(float f)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%g", f);
    return sz;
}

std::string BoxModel(const Box& b)
{
    std::string s = "Material 0 NULL AMBIENT 0 0 0 DIFFUSE 0 0 0 SPECULAR 0 0 0 EMISSIVE " + Fixed(b.rgb[0]) +
                    " " + Fixed(b.rgb[1]) + " " + Fixed(b.rgb[2]) + "\n";
    const float x[2] = {b.x0, b.x1}, y[2] = {b.y0, b.y1}, z[2] = {b.z0, b.z1};
    for (int k = 0; k < 2; ++k)
        for (int j : {0, 1, 3, 2}) // around the bottom, then the top: 0..3 and 4..7
            s += "v " + Fixed(x[j & 1]) + " " + Fixed(y[j >> 1]) + " " + Fixed(z[k]) + "\n";
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces)
        s += "f 4 0 " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + std::to_string(f[2]) + " " +
             std::to_string(f[3]) + "\n";
    return s;
}

// Hair, face, then the default body parts (upper body, legs, hands, feet); the body's red is the colour the
// sample run's screenshot check looks for.
const Box kBody[] = {
    {"pfha0101", -10, -10, 160, 10, 10, 180, {0.10f, 0.08f, 0.05f}},
    {"pfface01", -9, -9, 140, 9, 9, 160, {0.85f, 0.70f, 0.55f}},
    {"pfa01_02", -20, -12, 90, 20, 12, 140, {0.80f, 0.20f, 0.20f}},
    {"pfa01_03", -16, -10, 45, 16, 10, 90, {0.20f, 0.25f, 0.60f}},
    {"pfa01_04", -28, -6, 100, 28, 6, 112, {0.85f, 0.70f, 0.55f}},
    {"pfa01_05", -16, -12, 0, 16, 12, 45, {0.30f, 0.20f, 0.10f}},
};

// The sample session's monster, one box skin on a skeleton of its own named as its table row names it, and
// the item it drops as it lies on the ground.
const Box kMonster = {"smon01", -25, -25, 0, 25, 25, 70, {0.55f, 0.20f, 0.65f}};
const Box kGroundItem = {"smgem01", -10, -10, 0, 10, 10, 20, {0.95f, 0.75f, 0.10f}};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes everything into the folder (its data/scene and data/table).
void WriteAll(const fs::path& folder)
{
    fs::create_directories(folder / "data" / "scene");
    fs::create_directories(folder / "data" / "table");
    qmtest::WriteSceneFiles(Scene(), (folder / "data" / "scene").string());
    std::ofstream(folder / "data" / "table" / "scenefn.tab", std::ios::binary) << qmtest::TabTable(
        0, {qmsample::kSceneTableRows, qmsample::kSceneTableColumns}, qmsample::SceneTableCells());
    fs::create_directories(folder / "data" / "creature");
    fs::create_directories(folder / "data" / "model");
    std::ofstream(folder / "data" / "creature" / "pc_woman.lsk", std::ios::binary)
        << "Segment hip\r\nParent NULL\r\nUseMotion pc_woman\r\n";
    std::ofstream(folder / "data" / "creature" / "pc_woman.lmt", std::ios::binary)
        << "Frames 20\r\nDefinePose 0 0 19 0 19 0 0 1.000000 0\r\n";
    std::ofstream(folder / "data" / "creature" / "smon01.lsk", std::ios::binary)
        << "Segment hip\r\nParent NULL\r\nUseMotion smon01\r\n";
    std::ofstream(folder / "data" / "creature" / "smon01.lmt", std::ios::binary)
        << "Frames 20\r\nDefinePose 0 0 19 0 19 0 0 1.000000 0\r\n";
    for (const Box& b : kBody)
        std::ofstream(folder / "data" / "model" / (std::string(b.pName) + ".kx3"), std::ios::binary)
            << BoxModel(b);
    for (const Box* p : {&kMonster, &kGroundItem})
        std::ofstream(folder / "data" / "model" / (std::string(p->pName) + ".kx3"), std::ios::binary)
            << BoxModel(*p);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--check"))
    {
        std::fprintf(stderr, "usage: qm_sample_scene SAMPLE_DIR [--check]\n");
        return 2;
    }
    const fs::path sample = argv[1];
    if (argc == 2)
    {
        WriteAll(sample);
        return 0;
    }
    const fs::path tmp =
        fs::temp_directory_path() / ("qm_sample_scene." + std::to_string(std::random_device{}()));
    WriteAll(tmp);
    int iDiffer = 0;
    for (const auto& entry : fs::recursive_directory_iterator(tmp))
    {
        if (!entry.is_regular_file())
            continue;
        const fs::path rel = fs::relative(entry.path(), tmp);
        if (ReadAll(entry.path()) != ReadAll(sample / rel))
        {
            std::fprintf(stderr, "qm_sample_scene: %s differs from what the writer makes\n", rel.c_str());
            ++iDiffer;
        }
    }
    fs::remove_all(tmp);
    return iDiffer ? 1 : 0;
}
