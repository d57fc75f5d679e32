// Checks the sample run's screenshots: each shot the table names (FOLDER/sample-run-SHOT.xwd) is read,
// kept as FOLDER/sample-run-SHOT.png, and its checks run (the table's format is in ShotCheck.h). A
// missing or unreadable shot fails its checks and is named. Exit 0 when every check holds.
// --png writes every FOLDER/sample-run-*.xwd as a PNG beside it (exit 1 when one cannot be read);
// --find prints "X Y", where the colour is drawn in the dump (within the area when given), or exits 1.
//
//     qm_shot_check TABLE FOLDER
//     qm_shot_check --png FOLDER
//     qm_shot_check --find XWD RRGGBB TOLERANCE [X0 Y0 X1 Y1]
#include "tools/sampledata/ShotCheck.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace
{
bool ReadFile(const std::string& sPath, std::string& sBytes)
{
    // A folder opens as a stream on Linux and throws on its first read.
    std::error_code error;
    if (!std::filesystem::is_regular_file(sPath, error))
        return false;
    std::ifstream in(sPath, std::ios::binary);
    if (!in)
        return false;
    sBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
bool ReadShot(const std::string& sPath, qmshot::Shot& shot)
{
    std::string sBytes;
    if (!ReadFile(sPath, sBytes))
    {
        shot.sError = "no shot";
        return false;
    }
    shot = qmshot::ReadXwd(sBytes);
    return shot.sError.empty();
}

void WritePng(const std::string& sPath, const qmshot::Shot& shot)
{
    const std::string sPng = qmshot::PngBytes(shot);
    std::ofstream(sPath, std::ios::binary).write(sPng.data(), static_cast<std::streamsize>(sPng.size()));
}

int PngAll(const std::string& sFolder)
{
    int iFailed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sFolder, error))
    {
        const std::string sName = entry.path().filename().string();
        if (sName.rfind("sample-run-", 0) != 0 || entry.path().extension() != ".xwd")
            continue;
        qmshot::Shot shot;
        if (!ReadShot(entry.path().string(), shot))
        {
            std::fprintf(stderr, "qm_shot_check: %s: %s\n", entry.path().c_str(), shot.sError.c_str());
            ++iFailed;
            continue;
        }
        WritePng(entry.path().parent_path().string() + "/" + entry.path().stem().string() + ".png", shot);
    }
    return iFailed || error ? 1 : 0;
}

int Find(int argc, char** argv)
{
    qmshot::Shot shot;
    if (!ReadShot(argv[2], shot))
    {
        std::fprintf(stderr, "qm_shot_check: %s: %s\n", argv[2], shot.sError.c_str());
        return 2;
    }
    const uint32_t uColour = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 16));
    const int iTolerance = std::atoi(argv[4]);
    int a[4] = {0, 0, shot.iWidth - 1, shot.iHeight - 1};
    for (int i = 0; i < 4 && argc == 9; ++i)
        a[i] = std::atoi(argv[5 + i]);
    int x = 0, y = 0;
    if (!qmshot::FindColour(shot, uColour, iTolerance, a[0], a[1], a[2], a[3], x, y))
        return 1;
    std::printf("%d %d\n", x, y);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--png")
        return PngAll(argv[2]);
    if ((argc == 5 || argc == 9) && std::string(argv[1]) == "--find")
        return Find(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: qm_shot_check TABLE FOLDER | --png FOLDER | --find XWD RRGGBB TOLERANCE [X0 Y0 X1 Y1]\n");
        return 2;
    }
    std::string sTable, sError;
    if (!ReadFile(argv[1], sTable))
    {
        std::fprintf(stderr, "qm_shot_check: cannot read %s\n", argv[1]);
        return 2;
    }
    const std::vector<qmshot::Check> checks = qmshot::ReadChecks(sTable, sError);
    if (!sError.empty())
    {
        std::fprintf(stderr, "qm_shot_check: %s: %s\n", argv[1], sError.c_str());
        return 2;
    }
    const std::string sFolder = argv[2];
    std::map<std::string, qmshot::Shot> shots;
    int iFailed = 0;
    for (const qmshot::Check& c : checks)
    {
        auto it = shots.find(c.sShot);
        if (it == shots.end())
        {
            const std::string sStem = sFolder + "/sample-run-" + c.sShot;
            qmshot::Shot shot;
            if (ReadShot(sStem + ".xwd", shot))
                WritePng(sStem + ".png", shot);
            else
                std::printf("FAIL %s.xwd: %s\n", sStem.c_str(), shot.sError.c_str());
            it = shots.emplace(c.sShot, shot).first;
        }
        if (!it->second.sError.empty())
        {
            ++iFailed;
            continue;
        }
        for (const std::string& s : qmshot::RunCheck(c, it->second))
        {
            std::printf("FAIL %s\n", s.c_str());
            ++iFailed;
        }
    }
    std::printf("qm_shot_check: %d of %zu checks on %zu shots failed\n", iFailed, checks.size(),
                shots.size());
    return iFailed ? 1 : 0;
}
