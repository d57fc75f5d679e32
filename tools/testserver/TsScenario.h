#pragma once
// The test server's scenario: accounts, the server list with its characters, the points of a server
// choice and how long the server runs. The text format is described in docs/test-server.md.
#include <string>
#include <vector>

struct TsAccount
{
    std::string sName;
    std::string sPassword;
    int iAccountNo = 0;
    int iLoginCode = 0;
};

struct TsServer
{
    int iID = 0;
    int iSecondValue = 0;
    int iOrder = 0;
    int iNewFlag = 0;
    std::string sName;
    std::vector<std::string> vCharacters;
};

struct TsScenario
{
    enum
    {
        kDefaultSeconds = 30,
        kMaxSeconds = 600,
        kMaxServers = 255,
        kMaxCharacters = 15,
        kMaxName = 63,
    };

    std::vector<TsAccount> vAccounts;
    std::vector<TsServer> vServers;
    int iPoints = 0;
    int iRegionID = 0;
    int iSeconds = kDefaultSeconds;

    const TsAccount* FindAccount(const std::string& sName) const;
    const TsServer* FindServer(int iID) const;
};

// False with the line number and reason in sError when a line is not understood.
bool TsParseScenario(const std::string& sText, TsScenario& out, std::string& sError);
bool TsLoadScenario(const std::string& sPath, TsScenario& out, std::string& sError);
