#include "Platform/PfSettings.h"
#include "Platform/PfStepTrace.h"

#include "support/QmChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Names the trace file (first argument), traces "before" when asked (second argument "open"), turns the
// trace off, traces "after" and says whether the trace is still on.
int TraceThenTurnOff(const std::vector<std::string>& vArgs)
{
    if (vArgs.size() != 2)
        return 2;
    Pf::SetSetting("STEP_TRACE", vArgs[0]);
    if (vArgs[1] == "open")
        Pf::TraceStep("before");
    Pf::TurnOffStepTrace();
    Pf::TraceStep("after");
    Pf::ReopenStepTrace();
    Pf::TraceStep("reopened");
    return Pf::StepTraceOn() ? 1 : 0;
}
const bool s_bRoles = QmRegisterChildRole("pf-trace-off", TraceThenTurnOff);

std::string ReadAll(const std::string& sPath)
{
    std::ifstream in(sPath);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

// A program that turns the trace off never writes the named file again: before it was opened the file
// keeps what another program wrote there; after, what this one wrote up to then.
TEST(PfStepTraceTest, TurnedOffTheNamedFileIsNoLongerWritten)
{
    ASSERT_TRUE(s_bRoles);
    TempFolder tmp;
    const std::string sPath = tmp.Path() + "/steps.txt";
    for (const char* pMode : {"fresh", "open"})
    {
        SCOPED_TRACE(pMode);
        std::ofstream(sPath) << "1 key Return\n";
        QmChildProcess child;
        ASSERT_TRUE(child.Start("pf-trace-off", {sPath, pMode}));
        EXPECT_EQ(0, child.Wait());
        const std::string sText = ReadAll(sPath);
        if (std::string(pMode) == "fresh")
            EXPECT_EQ("1 key Return\n", sText);
        else
            EXPECT_NE(std::string::npos, sText.find(" before\n")) << sText;
        EXPECT_EQ(std::string::npos, sText.find("after")) << sText;
        EXPECT_EQ(std::string::npos, sText.find("reopened")) << sText;
    }
}
