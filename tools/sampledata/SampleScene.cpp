// Writes the sample data's region scene: the scene files of "rgn1701" (data/scene) and the scene-file-name
// table (data/table/scenefn.tab) that names it for region 17. The scene is one square room of ground with
// one collision cell over the same floor, written by the scene-file writer the tests use. With --check
// nothing is written: the files are compared with the folder's and the differing ones named (exit 1).
//
//     qm_sample_scene SAMPLE_DIR [--check]
#include "support/SceneFileFixtures.h"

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

const char kStem[] = "rgn1701";
const int kRegion = 17;
const float kHalf = 1500.0f; // the ground runs from -kHalf to kHalf on x and y, at height 0
const int kTableCells = 84;

qmtest::SceneFiles Scene()
{
    qmtest::SceneFiles s;
    s.sName = s.sFileStem = kStem;
    const qmtest::CellBox box{-kHalf, kHalf, -kHalf, kHalf, -1.0f, 1000.0f};
    s.spaceBox = box;
    s.fDefaultRenderDistance = 2000.0f;
    qmtest::SceneRoom room;
    room.box = box;
    // The room is its own neighbour, so the switch at a point inside shows it.
    room.neighbours = {{0, 0}};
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

// The table as text: region 1 with no scene (the login stage's row) and region 17 naming the scene;
// every other text cell empty, every other number 0.
std::string SceneTable()
{
    std::vector<std::string> blank(kTableCells, "0");
    for (int c : {1, 2, 3, 4, 5, 14, 70})
        blank[c].clear();
    std::vector<std::vector<std::string>> rows(2, blank);
    rows[0][0] = "1";
    rows[0][1] = "x";
    rows[1][0] = std::to_string(kRegion);
    rows[1][1] = "Sample";
    rows[1][2] = kStem;
    std::string s = "TABLE: 0\nDIMENSION: 2," + std::to_string(rows.size()) + "," + std::to_string(kTableCells) +
                    "\nRAWDATA: ";
    for (size_t r = 0; r < rows.size(); ++r)
    {
        for (size_t c = 0; c < rows[r].size(); ++c)
            s += (c ? ",\"" : "\"") + rows[r][c] + "\"";
        s += r + 1 < rows.size() ? ",\n" : "\n";
    }
    return s;
}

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
    std::ofstream(folder / "data" / "table" / "scenefn.tab", std::ios::binary) << SceneTable();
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
    const fs::path tmp = fs::temp_directory_path() / ("qm_sample_scene." + std::to_string(std::random_device{}()));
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
