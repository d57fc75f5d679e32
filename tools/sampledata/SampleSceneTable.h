#pragma once
// The sample data's scene-file-name table: region 1 with no scene (the login stage's row) and region 17
// naming the sample scene "rgn1701"; every other text cell empty, every other number 0. Both the scene
// writer and the sample data's tree test lay it out from here, so they write the same file.
#include <string>
#include <vector>

namespace qmsample
{
constexpr int kSceneTableRows = 2;
constexpr int kSceneTableColumns = 84;
constexpr int kRegion = 17;
constexpr const char kSceneStem[] = "rgn1701";

inline std::vector<std::string> SceneTableCells()
{
    std::vector<std::string> row(kSceneTableColumns, "0");
    for (int c : {1, 2, 3, 4, 5, 14, 70})
        row[c].clear();
    std::vector<std::string> login = row, region = row;
    login[0] = "1";
    login[1] = "x";
    region[0] = std::to_string(kRegion);
    region[1] = "Sample";
    region[2] = kSceneStem;
    std::vector<std::string> cells = login;
    cells.insert(cells.end(), region.begin(), region.end());
    return cells;
}
} // namespace qmsample
