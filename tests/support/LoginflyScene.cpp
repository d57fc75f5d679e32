/*
 * Describes a minimal scene in memory, one flat square floor inside a single room and a single
 * block room, and writes it below the given folder. Drawing geometry and block triangles are
 * separate data that describe the same floor.
 */
#include "LoginflyScene.h"

#include "SceneFileFixtures.h"

#include <filesystem>

namespace qmtest
{
void WriteLoginflyScene(const std::string& sFolder)
{
    SceneFiles s;
    s.sName = "loginfly";
    s.sFileStem = "loginfly";
    const float kSize = 1000.0f, kFloor = 23.0f;
    const CellBox box{0, kSize, 0, kSize, 0, 200};
    s.spaceBox = box;
    SceneRoom room;
    room.box = box;
    room.geometry.vertices = {{0, 0, kFloor, 0, 0, 1, 0, 0},
                              {kSize, 0, kFloor, 0, 0, 1, 1, 0},
                              {0, kSize, kFloor, 0, 0, 1, 0, 1},
                              {kSize, kSize, kFloor, 0, 0, 1, 1, 1}};
    room.geometry.faces = {{0, {0, 1, 2}}, {0, {1, 3, 2}}};
    s.rooms.push_back(room);
    SceneBlockRoom cell;
    cell.box = box;
    cell.floor = {0, 1};
    s.blockRooms.push_back(cell);
    // The same four corners in the same order as the room's vertices, so both triangle lists use
    // the same indexes; change them together.
    s.vertices = {{0, 0, kFloor}, {kSize, 0, kFloor}, {0, kSize, kFloor}, {kSize, kSize, kFloor}};
    s.triangles = {{5, {0, 1, 2}}, {6, {1, 3, 2}}};
    s.materials = {{"ground", "grass"}};
    s.roomTree = {TreeLeaf(0)};
    s.blockRoomTree = {TreeLeaf(0)};
    const std::string sScene = sFolder + "/data/scene";
    // Creates missing parent folders too, and accepts a folder that already exists.
    std::filesystem::create_directories(sScene);
    WriteSceneFiles(s, sScene);
}
} // namespace qmtest
