// Checks the sample run's screenshots: each shot the table names (FOLDER/sample-run-SHOT.xwd) is read,
// kept as FOLDER/sample-run-SHOT.png, and its checks run (the table's format is in ShotCheck.h). A
// missing or unreadable shot fails its checks and is named. Exit 0 when every check holds.
//
//     qm_shot_check TABLE FOLDER
#include "tools/sampledata/ShotCheck.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace
{
bool ReadFile(const std::string& sPath, std::string& sBytes)
{
    std::ifstream in(sPath, std::ios::binary);
    if (!in)
        return false;
    sBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: qm_shot_check TABLE FOLDER\n");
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
            std::string sBytes;
            qmshot::Shot shot;
            if (!ReadFile(sStem + ".xwd", sBytes))
                shot.sError = "no shot";
            else
                shot = qmshot::ReadXwd(sBytes);
            if (shot.sError.empty())
            {
                const std::string sPng = qmshot::PngBytes(shot);
                std::ofstream(sStem + ".png", std::ios::binary)
                    .write(sPng.data(), static_cast<std::streamsize>(sPng.size()));
            }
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
