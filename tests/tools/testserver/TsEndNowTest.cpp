// The test server's end on request: SIGUSR1 ends the scenario as its time's end does, with the record's
// last line, exit code 0 and every link closed, long before the scenario's duration.
#include "TsServer.h"

#include "support/QmChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{
const char* const kScenario = "duration 600\n"
                              "account alice pw 1000001 305419896\n"
                              "server 10 4 1 0 One\n";

int ConnectTo(int iPort)
{
    const int iSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons((uint16_t)iPort);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (iSocket < 0 || ::connect(iSocket, (const sockaddr*)&addr, sizeof addr) != 0)
    {
        if (iSocket >= 0)
            ::close(iSocket);
        return -1;
    }
    return iSocket;
}
} // namespace

TEST(TsEndNowTest, SigusrEndsTheScenarioAsItsTimeWould)
{
    TempFolder tmp;
    const std::string sScenario = tmp.Path() + "/scenario.txt";
    std::ofstream(sScenario) << kScenario;
    QmChildProcess server;
    ASSERT_TRUE(server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
    std::string sLine;
    ASSERT_TRUE(server.ReadLine(sLine));
    ASSERT_EQ(0, sLine.compare(0, 13, "listen login ")) << sLine;
    const int iLink = ConnectTo(std::stoi(sLine.substr(13)));
    ASSERT_GE(iLink, 0);
    for (bool bConnected = false; !bConnected;)
    {
        ASSERT_TRUE(server.ReadLine(sLine));
        bConnected = sLine == "login connected";
    }

    ASSERT_EQ(0, ::kill(server.GetPid(), SIGUSR1));
    // The duration is ten minutes: the end comes from the request.
    std::string sRest;
    EXPECT_TRUE(server.ReadToEnd(sRest, 20000));
    EXPECT_EQ(0, server.Wait());
    ASSERT_GE(sRest.size(), 5u);
    EXPECT_EQ("stop\n", sRest.substr(sRest.size() - 5)) << sRest;
    // The server's end closed the link: its end of stream (or a reset) comes, not the read's time limit.
    timeval limit = {10, 0};
    ::setsockopt(iLink, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char buffer[256];
    ssize_t iRead = 0;
    while ((iRead = ::recv(iLink, buffer, sizeof buffer, 0)) > 0)
    {
    }
    EXPECT_TRUE(iRead == 0 || errno == ECONNRESET) << errno;
    ::close(iLink);
}
