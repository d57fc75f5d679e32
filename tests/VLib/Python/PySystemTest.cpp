/*
 * Drives SPySystem, the wrapper around an embedded Python interpreter, from both sides: scripts
 * call into C++, and C++ runs scripts, calls functions and exchanges globals as SPyArg values. The
 * tests that need Python run inside RunInOwnInterpreter and call Init before they use it, so
 * modules, callbacks and globals do not carry over. Failures are judged by the return value and in
 * places by the title and text that LogCapture caught. A harmless RunStr after a failure shows
 * that no Python error was left pending.
 */
#include "VLib/Python/PySystem.h"

#include "support/LogCapture.h"
#include "support/ScriptHostFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>
#include <vector>

using qmtest::RunInOwnInterpreter;

namespace
{
// Needs one message whose title and text both match in full, whereas LogCapture's Saw is used
// below with only a part of the text.
bool SawTitled(const LogCapture& log, const std::string& sTitle, const std::string& sText)
{
    for (const LogCapture::Message& m : log.Messages())
        if (m.sTitle == sTitle && m.sText == sText)
            return true;
    return false;
}

// GetGlobal leaves the variable alone when the name is missing or holds no int, so the result is
// then iDefault. The odd default keeps a failed read from passing for a value set by a script.
int GlobalInt(SPySystem& sys, const char* pName, int iDefault = -12345)
{
    int iValue = iDefault;
    sys.GetGlobal(pName, iValue);
    return iValue;
}

// A default SPyArg is an int, so a none value has to be made with SetNone.
SPyArg NoneArg()
{
    SPyArg none;
    none.SetNone();
    return none;
}

// A native function for the registration tests. It ignores its arguments, and a script that calls
// it gets None.
PyObject* ReturnNothing(PyObject*, PyObject*)
{
    return SPySystem::ReturnNone();
}
} // namespace

TEST(SPySystemTest, InitRegistersPyLinkCAndImportFindsItInTheCache)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        EXPECT_FALSE(sys.IsRunning());
        ASSERT_EQ(0, sys.Init());
        EXPECT_NE(nullptr, sys.GetMainModule());
        EXPECT_NE(nullptr, sys.GetModule("PyLinkC"));
        // The result 1 means the module was already in the cache; a first import from a file gives
        // 0 and a failure -1, as the helpmod test shows.
        EXPECT_EQ(1, sys.ImportModule("PyLinkC"));
        EXPECT_EQ(1, sys.IsPyModuleFunCallable("PyLinkC", "RegisterPyFunction"));
        EXPECT_EQ(0, sys.RunStr("import PyLinkC\nok = PyLinkC.RegisterPyFunction.__doc__ == 'RegisterPyFunction'"));
        bool bOk = false;
        EXPECT_TRUE(sys.GetGlobal("ok", bOk));
        EXPECT_TRUE(bOk);
        // GetModule only looks a name up. One that was neither registered nor imported gives null.
        EXPECT_EQ(nullptr, sys.GetModule("COMMON"));
    });
}

TEST(SPySystemTest, InitWithFunctionsAddsThemAfterRegisterPyFunction)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        std::vector<SPyFunData> vFunctions = {SPyFunData("Extra", ReturnNothing, "Extra")};
        ASSERT_EQ(0, sys.Init(vFunctions));
        // The script keeps those names that PyLinkC has as callables. Both appear only if the
        // extra function was added without replacing RegisterPyFunction. Their order is that of
        // the tuple in the script, not the order of registration.
        EXPECT_EQ(0, sys.RunStr("import PyLinkC\nnames = [n for n in ('RegisterPyFunction', 'Extra') "
                                "if callable(getattr(PyLinkC, n, None))]\nr = PyLinkC.Extra() is None"));
        std::vector<SPyArg> vNames;
        EXPECT_TRUE(sys.GetGlobal("names", vNames));
        EXPECT_EQ((std::vector<SPyArg>{"RegisterPyFunction", "Extra"}), vNames);
    });
}

TEST(SPySystemTest, LongFunctionNamesAndDocsAreCut)
{
    std::string sLong(100, 'n');
    std::string sDoc(300, 'd');
    SPyFunData data(sLong.c_str(), ReturnNothing, sDoc.c_str());
    // The comparison reads up to the terminating zero, so it also shows that the cut text is
    // terminated: 100 letters become 63, and 300 become 127.
    EXPECT_EQ(std::string(63, 'n'), data.m_szName);
    EXPECT_EQ(std::string(127, 'd'), data.m_szDoc);
}

TEST(SPySystemTest, ModulesImportReloadAndCallableChecks)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        dir.Write("helpmod.py", "VALUE = 3\ndef f():\n    return 1\nNUMBER = 5\n");
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        // helpmod is found through '.', so the temporary folder has to be the working directory
        // while the test runs.
        EXPECT_EQ(0, sys.RunStr("import sys\nsys.path.insert(0, '.')"));
        LogCapture log(debug_out, false);
        EXPECT_EQ(-1, sys.ImportModule("no_such_module_here"));
        EXPECT_TRUE(SawTitled(log, "", "SPySystem::ImportModule import(no_such_module_here) fail!"));
        // A failed import is not cached; it is tried again.
        log.Clear();
        EXPECT_EQ(-1, sys.ImportModule("no_such_module_here"));
        EXPECT_TRUE(log.Saw("import(no_such_module_here) fail!"));

        // The file exists on disk but has not been imported yet. The check does not import it; it
        // logs the missing module and gives 0.
        EXPECT_EQ(0, sys.IsPyModuleFunCallable("helpmod", "f"));
        EXPECT_TRUE(SawTitled(log, "PYSYS", "SPySystem::IsPyModuleFunCallable can't get module obj(helpmod)"));
        // Reload needs a module that was imported before. Here -1 says there is none, while -2
        // further down says that the reload itself failed.
        EXPECT_EQ(-1, sys.ReloadModule("helpmod"));
        EXPECT_EQ(0, sys.ImportModule("helpmod"));
        EXPECT_EQ(1, sys.ImportModule("helpmod"));
        EXPECT_EQ(1, sys.IsPyModuleFunCallable("helpmod", "f"));
        EXPECT_EQ(0, sys.IsPyModuleFunCallable("helpmod", "missing"));
        // NUMBER exists but is an int: an attribute has to be callable, not just present.
        EXPECT_EQ(0, sys.IsPyModuleFunCallable("helpmod", "NUMBER"));

        // The new text also differs in length. Python's bytecode cache compares the source's time
        // in whole seconds and its size, so a text of equal length written within the same second
        // could be taken for the old one.
        dir.Write("helpmod.py", "VALUE = 4\n");
        EXPECT_EQ(0, sys.ReloadModule("helpmod"));
        // Reads VALUE by calling the module's own __getattribute__ with one string argument.
        // Getting 4 instead of 3 proves that the reload ran the new text.
        PyObject* pReloaded = sys.CallPyFunction(sys.GetModule("helpmod"), "__getattribute__", "(s)", "VALUE");
        SPyArg value;
        EXPECT_TRUE(sys._ConvertToSPyArg(pReloaded, value));
        EXPECT_EQ(4, value.GetInt(0));
        // Reloading a module whose file went away fails with -2 and leaves nothing pending.
        std::filesystem::remove(dir / "helpmod.py");
        EXPECT_EQ(-2, sys.ReloadModule("helpmod"));
        EXPECT_EQ(0, sys.RunStr("x = 1"));
    });
}

TEST(SPySystemTest, RunPyFileSetsTheExtensionByRunMode)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        dir.Write("data/script/Init.py", "ran = 'init'\n");
        dir.Write("data/script/client/clientmain.py", "ran = 'main'\n");
        dir.Write("notes.py", "ran = 'py of txt'\n");
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        struct Case
        {
            int iMode;
            const char* pPath;
            int iResult;
            const char* pRan;
            const char* pCommand; // in the failure line
        };
        // Mode 0 runs .py, mode 1 .pyc and mode 2 .pyo. An extension already in the path is
        // replaced, so notes.txt runs notes.py. Only .py files were written, so modes 1 and 2
        // fail. Slashes and backslashes are taken alike, and the logged command shows the path as
        // a Python literal with each backslash doubled.
        const Case cases[] = {
            {0, ".\\data\\script/Init", 0, "init", nullptr},
            {0, ".\\data\\script\\client\\clientmain.py", 0, "main", nullptr},
            {0, "notes.txt", 0, "py of txt", nullptr},
            {1, ".\\data\\script/Init", -1, nullptr, "execfile('.\\\\data\\\\script/Init.pyc')"},
            {2, "notes", -1, nullptr, "execfile('notes.pyo')"},
            {0, "missing", -1, nullptr, "execfile('missing.py')"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.pPath);
            LogCapture log(debug_out, false);
            // Set anew for each row; otherwise a run that did nothing would leave the former row's
            // value and seem to have worked.
            sys.SetGlobal("ran", std::string("nothing"));
            sys.SetRunMode(c.iMode);
            EXPECT_EQ(c.iResult, sys.RunPyFile(c.pPath));
            std::string sRan;
            EXPECT_TRUE(sys.GetGlobal("ran", sRan));
            EXPECT_EQ(c.pRan ? c.pRan : "nothing", sRan);
            if (c.pCommand)
            {
                EXPECT_TRUE(SawTitled(log, "PYSYS",
                                      std::string("SPySystem::RunPyFile(") + c.pCommand + ") PyRun_SimpleFile fail!"));
            }
        }
    });
}

TEST(SPySystemTest, RunPyFileOfANameWithAQuoteRunsThatFileAndNothingElse)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        dir.Write("x'y.py", "ran = 'quoted'\n");
        // This is the file that would run if the name were cut at its quote. The last check finds
        // injected missing, so neither this file nor the crafted name had any effect.
        dir.Write("x.py", "injected = 1\n");
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        // Put unescaped between the quotes of an execfile command, this name would end the literal
        // after x, so the quote has to be escaped on the way.
        EXPECT_EQ(0, sys.RunPyFile("x'y.py"));
        std::string sRan;
        EXPECT_TRUE(sys.GetGlobal("ran", sRan));
        EXPECT_EQ("quoted", sRan);
        // A name built to close the literal runs nothing of its own.
        EXPECT_EQ(-1, sys.RunPyFile("x');injected=2;('.py"));
        EXPECT_TRUE(sys.IsGlobalMissing("injected"));
    });
}

TEST(SPySystemTest, SystemExitFromAScriptFailsTheRunAndTheProcessGoesOn)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        dir.Write("quit.py", "import sys\nsys.exit(3)\n");
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        LogCapture log(debug_out, false);
        // sys.exit raises SystemExit, and Python's simple run functions end the whole process on
        // it. The run must turn it into an ordinary failure with a log line instead.
        EXPECT_EQ(-1, sys.RunPyFile("quit.py"));
        EXPECT_TRUE(log.Saw("script requested exit"));
        // An exit code of 0 counts as a failed run as well.
        EXPECT_EQ(-1, sys.RunStr("raise SystemExit(0)"));
        EXPECT_EQ(0, sys.RunStr("def leave():\n    raise SystemExit\n"));
        // A failed call must not touch the result, so the 7 put in here has to survive.
        SPyArg result(7);
        EXPECT_FALSE(sys.CallFunction("leave", result));
        EXPECT_EQ(7, result.GetInt(0));
        EXPECT_EQ(0, sys.RunStr("after = 1"));
        EXPECT_EQ(1, GlobalInt(sys, "after"));
    });
}

TEST(SPySystemTest, RunStrLogsTheTextAsItStandsOnFailure)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        LogCapture log(debug_out, false);
        // The percent signs must reach the log unchanged. If the script text were used as a format
        // string, %s and %n would read arguments that nobody passed.
        EXPECT_EQ(-1, sys.RunStr("raise ValueError('%s%s%n')"));
        EXPECT_TRUE(SawTitled(log, "PYSYS", "SPySystem::RunStr(raise ValueError('%s%s%n')) PyRun_SimpleFile fail!"));
        EXPECT_EQ(0, sys.RunStr("y = 2"));
        EXPECT_EQ(2, GlobalInt(sys, "y"));
        // The execfile builtin is there for scripts too.
        EXPECT_EQ(-1, sys.RunStr("execfile('nowhere.py')"));
    });
}

TEST(SPySystemTest, CallbackTableHoldsFiveAndRefusesASixth)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        // Nothing is registered yet, so even slot 0 gives null.
        EXPECT_EQ(nullptr, sys.CallCallback(0, nullptr));
        // The script first offers a number, which is refused with a TypeError and takes up no
        // slot, since five lambdas still fit after it. Each lambda binds its own i as a default
        // argument; a plain closure would see the last i, 4, in all of them. The sixth
        // registration raises a RuntimeError, and both messages are kept in globals for the C++
        // side.
        EXPECT_EQ(0, sys.RunStr("import PyLinkC\n"
                                "try:\n    PyLinkC.RegisterPyFunction(3)\nexcept TypeError as e:\n    err = str(e)\n"
                                "for i in range(5):\n    PyLinkC.RegisterPyFunction(lambda *a, i=i: [i] + list(a))\n"
                                "try:\n    PyLinkC.RegisterPyFunction(len)\nexcept RuntimeError as e:\n"
                                "    full = str(e)\n"));
        std::string sErr, sFull;
        EXPECT_TRUE(sys.GetGlobal("err", sErr));
        EXPECT_EQ("parameter must be callable", sErr);
        EXPECT_TRUE(sys.GetGlobal("full", sFull));
        EXPECT_EQ("callback table full", sFull);
        EXPECT_EQ(5, SPySystem::GetCallbackCount());

        for (int i = 0; i < 5; ++i)
        {
            SPyArg result;
            // Slot i must hold the lambda registered as number i. For i = 2 the format passes 12
            // and "t", and the answer is [2, 12, "t"].
            ASSERT_TRUE(sys._ConvertToSPyArg(sys.CallCallbackFormat(i, "(is)", 10 + i, "t"), result));
            EXPECT_EQ((std::vector<SPyArg>{i, 10 + i, "t"}), result.GetList());
        }
        // With five callbacks the valid slots are 0 to 4, so 5 and -1 are both out of range.
        EXPECT_EQ(nullptr, sys.CallCallback(5, nullptr));
        EXPECT_EQ(nullptr, sys.CallCallback(-1, nullptr));
        sys.Finalize();
        // The count is static and does not belong to one SPySystem object, so Finalize has to
        // clear it; otherwise callbacks of an ended interpreter would still be counted.
        EXPECT_EQ(0, SPySystem::GetCallbackCount());
    });
}

TEST(SPySystemTest, FormatCallsBuildTheirArgumentsAndReportFailures)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        // join gives its arguments back as a list, which shows exactly how a format was split into
        // arguments. Returned as a tuple they would not convert to SPyArg.
        ASSERT_EQ(0, sys.RunStr("def join(*a):\n    return list(a)\n"
                                "def boom():\n    raise KeyError('x')\n"
                                "class Holder:\n    def Init(self):\n        return 5\n"
                                "holder = Holder()\n"));
        PyObject* pJoin = sys.GetGlobalCallable("join");
        ASSERT_NE(nullptr, pJoin);
        SPyArg result;
        // Several units without brackets become separate arguments, just as "(ii)" would give.
        ASSERT_TRUE(sys._ConvertToSPyArg(sys.CallPyObject(pJoin, "ii", 1, 2), result));
        EXPECT_EQ((std::vector<SPyArg>{1, 2}), result.GetList());
        ASSERT_TRUE(sys._ConvertToSPyArg(sys.CallPyObject(pJoin, "(i)", 4), result));
        EXPECT_EQ((std::vector<SPyArg>{4}), result.GetList());
        ASSERT_TRUE(sys._ConvertToSPyArg(sys.CallPyObject(pJoin, "()"), result));
        EXPECT_TRUE(result.GetList().empty());
        // K reads a 64-bit unsigned value from the variable arguments, which are not converted to
        // fit, hence the ull suffixes.
        ASSERT_TRUE(sys._ConvertToSPyArg(sys.CallPyObject(pJoin, "KK", 1ull, 2ull), result));
        EXPECT_EQ((std::vector<SPyArg>{1, 2}), result.GetList());
        ASSERT_TRUE(sys._ConvertToSPyArg(sys.CallPyObject(pJoin, "(sd)", "a\x82\xa0", 0.5), result));
        EXPECT_EQ((std::vector<SPyArg>{"a\x82\xa0", 0.5}), result.GetList());
        // A single item is passed as the one argument.
        ASSERT_TRUE(sys._ConvertToSPyArg(sys.CallPyObject(pJoin, "s", "one"), result));
        EXPECT_EQ((std::vector<SPyArg>{"one"}), result.GetList());

        LogCapture log(debug_out, false);
        // An unknown unit such as q builds no arguments, so no call takes place and the result is
        // null.
        EXPECT_EQ(nullptr, sys.CallPyObject(pJoin, "(q)", 1));
        EXPECT_EQ(nullptr, sys.GetGlobalCallable("holder"));
        EXPECT_EQ(nullptr, sys.CallPyFunction(nullptr, "Init", "()"));
        EXPECT_EQ(nullptr, sys.CallPyFunction(sys.GetMainModule(), "missing", "()"));
        // Here the arguments are fine and the function itself raises; the caller sees the same
        // null as for a call that could not be made.
        EXPECT_EQ(nullptr, sys.CallPyObject(sys.GetGlobalCallable("boom"), "()"));
        // An instance without __call__ is not callable.
        EXPECT_EQ(nullptr, sys.CallPyAttr(sys.GetMainModule(), "holder", "()"));
        // This start symbol makes RunString take a single expression and give back its value,
        // instead of running statements.
        const int kEvalInput = 258;
        ASSERT_TRUE(sys._ConvertToSPyArg(
            sys.RunString("holder.Init()", kEvalInput, sys.GetModuleDict(sys.GetMainModule()), nullptr), result));
        EXPECT_EQ(5, result.GetInt(0));
        // Nothing stays pending after the failures.
        EXPECT_EQ(0, sys.RunStr("z = 1"));
    });
}

TEST(SPySystemTest, FinalizeEmptiesTheCacheAndARestartWorks)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        EXPECT_EQ(0, sys.RunStr("a = 1"));
        sys.Finalize();
        EXPECT_FALSE(sys.IsRunning());
        // From here to the next Init every request must be answered without an interpreter:
        // lookups give null, runs -1 and calls false.
        EXPECT_EQ(nullptr, sys.GetModule("PyLinkC"));
        EXPECT_EQ(nullptr, sys.GetMainModule());
        EXPECT_EQ(-1, sys.RunStr("a = 2"));
        EXPECT_EQ(-1, sys.RunPyFile("x"));
        SPyArg result;
        EXPECT_FALSE(sys.CallFunction("f", result));
        // The second start begins with a fresh main module, so the global a is gone, while PyLinkC
        // is registered again.
        ASSERT_EQ(0, sys.Init());
        EXPECT_TRUE(sys.IsGlobalMissing("a"));
        EXPECT_NE(nullptr, sys.GetModule("PyLinkC"));
    });
}

TEST(SPySystemTest, CallFunctionConvertsResultsAsATable)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        // The functions cover both sides of the 32-bit int range: -2**31 still fits, while 2**31
        // and 10**20 do not. A tuple has no SPyArg kind and fails as a result, a str is encoded to
        // code page 932, and bytes are taken as they are.
        ASSERT_EQ(0, sys.RunStr("def nothing():\n    pass\n"
                                "def pair():\n    return (1, 2)\n"
                                "def huge():\n    return 10**20\n"
                                "def mixed():\n    return [1, 2.5, 'a', True, None]\n"
                                "def nested():\n    return [[1], (2, 3)]\n"
                                "def neg():\n    return -2**31\n"
                                "def over():\n    return 2**31\n"
                                "def echo(*a):\n    return list(a)\n"
                                "def text():\n    return '\\u3042b'\n"
                                "def raw():\n    return b'\\x82\\xa0'\n"
                                "def fails():\n    raise ValueError('no')\n"
                                "three = 3\n"));
        struct Case
        {
            const char* pName;
            bool bResult;
            SPyArg expected; // the result after the call (the old value 99 when the call fails)
            // Null means that the row checks no log line, not that none is written.
            const char* pLogged;
        };
        // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so
        // its negation would have a wider type. The text literal is split before b because b is a
        // hex digit and would be read as part of the \xa0 escape.
        const Case cases[] = {
            {"nothing", true, NoneArg(), nullptr},
            {"pair", false, SPyArg(99), "return type convert fail"},
            {"huge", false, SPyArg(99), "return type convert fail"},
            {"mixed", true, SPyArg(std::vector<SPyArg>{1, 2.5, "a", true, NoneArg()}), nullptr},
            // The tuple inside a list does not convert and keeps its place as none.
            {"nested", true, SPyArg(std::vector<SPyArg>{std::vector<SPyArg>{1}, NoneArg()}), nullptr},
            {"neg", true, SPyArg(-2147483647 - 1), nullptr},
            {"over", false, SPyArg(99), "return type convert fail"},
            {"text", true, SPyArg("\x82\xa0" "b"), nullptr},
            {"raw", true, SPyArg("\x82\xa0"), nullptr},
            {"fails", false, SPyArg(99), nullptr},
            {"missing", false, SPyArg(99), "function missing is invalid"},
            {"three", false, SPyArg(99), "function three is invalid(1)"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.pName);
            // Each row starts from 99, so a failed call that stored something anyway would show
            // up.
            SPyArg result(99);
            LogCapture log(debug_out, false);
            EXPECT_EQ(c.bResult, sys.CallFunction(c.pName, result));
            EXPECT_EQ(c.expected, result);
            if (c.pLogged)
            {
                EXPECT_TRUE(SawTitled(log, "SPySystem::CallFunction", c.pLogged));
            }
        }

        SPyArg mixed;
        ASSERT_TRUE(sys.CallFunction("mixed", mixed));
        // Pins the numbers behind the kinds: int 0, float 1, string 5, bool 2 and none 3.
        // Renumbering them breaks this check and also the logged GetType()=5 in the next test.
        std::vector<int> vKinds;
        for (const SPyArg& item : mixed.GetList())
            vKinds.push_back(item.GetType());
        EXPECT_EQ((std::vector<int>{0, 1, 5, 2, 3}), vKinds);
        EXPECT_TRUE(sys.CallFunctionNoResult("nothing"));
        EXPECT_FALSE(sys.CallFunctionNoResult("missing"));
    });
}

TEST(SPySystemTest, CallFunctionPassesArgumentsAndTracesThem)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        ASSERT_EQ(0, sys.RunStr("def echo(*a):\n    return list(a)\n"
                                "def kinds(*a):\n    return [type(x).__name__ for x in a]\n"));
        // Japanese text in the system code page goes over as one character and comes back as the same bytes.
        const std::vector<SPyArg> vArgs = {SPyArg(true), SPyArg(-5), SPyArg(2.25), SPyArg("\x82\xa0z"),
                                           SPyArg(std::vector<SPyArg>{1, "b"}), NoneArg()};
        const std::vector<SPyArg>& vWithNone = vArgs;
        LogCapture log(debug_out, false);
        SPyArg result;
        ASSERT_TRUE(sys.CallFunction("echo", vWithNone, result));
        // echo returns its arguments as a list, so the result must equal the argument vector
        // wrapped as one list value. All six values thus survive the way into Python and back.
        EXPECT_EQ(SPyArg(vWithNone), result);
        // 1 + 3n trace lines for n arguments.
        int iTraces = 0;
        // Searching from position 0 only makes rfind a prefix test, so titles with a suffix such
        // as CallFunction2 count too. Six arguments give 1 + 18 = 19 lines.
        for (const LogCapture::Message& m : log.Messages())
            if (m.sTitle.rfind("SPySystem::CallFunction", 0) == 0)
                ++iTraces;
        EXPECT_EQ(1 + 3 * 6, iTraces);
        EXPECT_TRUE(SawTitled(log, "SPySystem::CallFunction", "argu size=6"));
        EXPECT_TRUE(SawTitled(log, "SPySystem::CallFunction2", "(*p).GetType()=5"));

        // The type names are read on the Python side, which shows that true arrives as a real bool
        // and not as an int.
        ASSERT_TRUE(sys.CallFunction("kinds", vWithNone, result));
        EXPECT_EQ(SPyArg(std::vector<SPyArg>{"bool", "int", "float", "str", "list", "NoneType"}), result);
        ASSERT_EQ(0, sys.RunStr("def length(s):\n    return len(s)\n"));
        // The bytes 82 A0 are one character in code page 932, so with the z the length is 2 and
        // not 3.
        ASSERT_TRUE(sys.CallFunction("length", {SPyArg("\x82\xa0z")}, result));
        EXPECT_EQ(2, result.GetInt(0));
    });
}

TEST(SPySystemTest, UnknownPointerTypeFailsTheCallWithItsLogLine)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        // take records that it ran. A 0 in called afterwards proves that the bad argument stopped
        // the call before the function was entered.
        ASSERT_EQ(0, sys.RunStr("called = 0\ndef take(*a):\n    global called\n    called = 1\n"));
        int iObject = 0;
        LogCapture log(debug_out, false);
        SPyArg result(4);
        // The first argument converts, but one failure among the arguments is enough to fail the
        // whole call and leave result at 4.
        EXPECT_FALSE(sys.CallFunction("take", {SPyArg(1), SPyArg(&iObject, "NoSuchType*")}, result));
        EXPECT_TRUE(SawTitled(log, "SPySystem::_ConvertPyObject", "pointer type NoSuchType* is invalid"));
        EXPECT_EQ(4, result.GetInt(0));
        EXPECT_EQ(0, GlobalInt(sys, "called"));
        // Inside a list the whole list fails.
        EXPECT_FALSE(sys.CallFunction("take", {SPyArg(std::vector<SPyArg>{SPyArg(&iObject, "X*")})}, result));
        EXPECT_FALSE(sys.SetGlobal("p", std::vector<SPyArg>{SPyArg(&iObject, "X*")}));
        // The value is converted before it is stored, so a failed SetGlobal leaves no global
        // behind.
        EXPECT_TRUE(sys.IsGlobalMissing("p"));
        EXPECT_EQ(0, sys.RunStr("fine = 1"));
    });
}

TEST(SPySystemTest, GlobalsAcceptOnlyTheirOwnKinds)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        // F, S and L are subclasses: the float, string and list getters accept them, while the int
        // getter refuses a bool although Python derives bool from int.
        ASSERT_EQ(0, sys.RunStr("class F(float):\n    pass\n"
                                "class S(str):\n    pass\n"
                                "class L(list):\n    pass\n"
                                "i = 7\nb = True\nf = 1.5\nsub_f = F(2.5)\ns = 'txt'\nsub_s = S('sub')\n"
                                "l = [1, (2,), 'x']\nsub_l = L([3])\nbig = 2**40\nfn = len\n"));
        int iValue = -1;
        EXPECT_TRUE(sys.GetGlobal("i", iValue));
        EXPECT_EQ(7, iValue);
        // Set back to -1 so that the four refused reads below can be seen to leave the variable
        // alone. big is an int in Python but lies beyond 32 bits.
        iValue = -1;
        EXPECT_FALSE(sys.GetGlobal("b", iValue)); // a bool is not exactly an int
        EXPECT_FALSE(sys.GetGlobal("big", iValue));
        EXPECT_FALSE(sys.GetGlobal("f", iValue));
        EXPECT_FALSE(sys.GetGlobal("nope", iValue));
        EXPECT_EQ(-1, iValue);
        bool bValue = false;
        EXPECT_TRUE(sys.GetGlobal("b", bValue));
        EXPECT_TRUE(bValue);
        EXPECT_FALSE(sys.GetGlobal("i", bValue));
        double dValue = 0;
        EXPECT_TRUE(sys.GetGlobal("sub_f", dValue));
        EXPECT_EQ(2.5, dValue);
        // An int global is not widened to a double.
        EXPECT_FALSE(sys.GetGlobal("i", dValue));
        float fValue = 0;
        EXPECT_TRUE(sys.GetGlobal("f", fValue));
        EXPECT_EQ(1.5f, fValue);
        std::string sValue;
        EXPECT_TRUE(sys.GetGlobal("sub_s", sValue));
        EXPECT_EQ("sub", sValue);
        EXPECT_FALSE(sys.GetGlobal("i", sValue));
        // Elements that fail are skipped; the vector is appended to.
        std::vector<SPyArg> vList = {SPyArg(0)};
        EXPECT_TRUE(sys.GetGlobal("l", vList));
        // The vector began with 0. The list adds 1 and "x", and its tuple (2,) is skipped; sub_l
        // then appends 3, which makes four elements.
        EXPECT_EQ((std::vector<SPyArg>{0, 1, "x"}), vList);
        EXPECT_TRUE(sys.GetGlobal("sub_l", vList));
        EXPECT_EQ(4u, vList.size());
        // A Python string can be iterated, yet it is not accepted as a list.
        EXPECT_FALSE(sys.GetGlobal("s", vList));

        EXPECT_TRUE(sys.SetGlobal("n1", 12));
        EXPECT_TRUE(sys.SetGlobal("n2", false));
        EXPECT_TRUE(sys.SetGlobal("n3", 0.25));
        EXPECT_TRUE(sys.SetGlobal("n4", std::string("\x82\xa0")));
        EXPECT_TRUE(sys.SetGlobal("n5", std::vector<SPyArg>{1, "two"}));
        // Checked from the script's side. "n2 is False" asks for the bool itself, since a plain
        // comparison would accept 0 as well, and n4 shows that two bytes went over as one
        // character.
        ASSERT_EQ(0, sys.RunStr("ok = (n1 == 12 and n2 is False and n3 == 0.25 and n4 == '\\u3042' and "
                                "n5 == [1, 'two'])"));
        EXPECT_TRUE(sys.GetGlobal("ok", bValue));
        EXPECT_TRUE(bValue);
        EXPECT_FALSE(sys.IsGlobalMissing("n1"));
        EXPECT_TRUE(sys.IsGlobalMissing("n9"));
        EXPECT_NE(nullptr, sys.GetGlobalCallable("fn"));
        EXPECT_EQ(nullptr, sys.GetGlobalCallable("i"));
        EXPECT_EQ(nullptr, sys.GetGlobalCallable("n9"));
    });
}

namespace
{
// A module init function that fails: it returns null and sets no Python error.
PyObject* FailingInit()
{
    return nullptr;
}
} // namespace

TEST(SPySystemTest, RefusedRegistrationsReturnMinusOne)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        // Without a running interpreter there is nothing to add a module to, so even a
        // registration by the static method is refused.
        EXPECT_EQ(-1, SPySystem::AddBuiltModule("Early", FailingInit));
        ASSERT_EQ(0, sys.Init());
        LogCapture log(debug_out, false);
        // A module without functions is refused, and the lookup below shows that the refusal
        // leaves no entry behind.
        EXPECT_EQ(-1, sys.RegisterModule("Empty", {}));
        EXPECT_TRUE(log.Saw("SPySystem::RegisterModule(Empty)"));
        EXPECT_EQ(nullptr, sys.GetModule("Empty"));
        EXPECT_EQ(-1, SPySystem::AddBuiltModule("Broken", FailingInit));
        // A module whose init function failed must not be importable afterwards.
        EXPECT_EQ(-1, sys.RunStr("import Broken"));
        // Registration still works after Init, and a script can import the new module by name
        // without a file.
        EXPECT_EQ(0, sys.RegisterModule("Later", {SPyFunData("Nothing", ReturnNothing, "Nothing")}));
        EXPECT_EQ(0, sys.RunStr("import Later\nLater.Nothing()"));
    });
}

TEST(SPySystemTest, ExecfileBuiltinRunsInTheGivenOrCallingNamespace)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        dir.Write("scripts/part.py", "value = 'part'\n");
        // The text holds the raw bytes 82 A0. Since 82 cannot begin a UTF-8 character, the file
        // loads only if its coding line is followed.
        dir.Write("scripts/cp.py", "# -*- coding: cp932 -*-\ntext = '\x82\xa0'\n");
        // The length 6 is given because the content ends in a zero byte; built from the literal
        // alone the string would stop after the 1.
        dir.Write("scripts/nul.py", std::string("x = 1\0", 6));
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        // Five uses of execfile: with a dict at top level, with a dict inside a function, without
        // one so that the caller's globals are filled, on a file with a zero byte, and with a
        // number as the path. The last two raise errors that the script catches and records.
        ASSERT_EQ(0, sys.RunStr("d = {}\nexecfile('scripts\\\\part.py', d)\ninside = d['value']\n"
                                "def run():\n    own = {}\n    execfile('scripts/part.py', own)\n    return own['value']\n"
                                "from_function = run()\n"
                                "execfile('scripts/cp.py')\n"
                                "try:\n    execfile('scripts/nul.py')\nexcept ValueError:\n    nul = 'refused'\n"
                                "try:\n    execfile(5)\nexcept TypeError:\n    bad = 'refused'\n"));
        std::string sValue;
        EXPECT_TRUE(sys.GetGlobal("inside", sValue));
        EXPECT_EQ("part", sValue);
        // The assignments in part.py went into d and own, so the main module has no such name.
        EXPECT_TRUE(sys.IsGlobalMissing("value"));
        EXPECT_TRUE(sys.GetGlobal("from_function", sValue));
        EXPECT_EQ("part", sValue);
        EXPECT_TRUE(sys.GetGlobal("text", sValue));
        EXPECT_EQ("\x82\xa0", sValue);
        EXPECT_TRUE(sys.GetGlobal("nul", sValue));
        EXPECT_EQ("refused", sValue);
        // This global exists only if the TypeError branch ran.
        EXPECT_TRUE(sys.GetGlobal("bad", sValue));
    });
}

TEST(SPySystemTest, ValueFormatsBuildTheirKinds)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        // kinds turns each argument into its type name and its value, with bytes as hex, so one
        // list of strings shows how every unit of a format arrived.
        ASSERT_EQ(0, sys.RunStr("def kinds(*a):\n"
                                "    return [type(x).__name__ + ':' + (x.hex() if type(x) is bytes else repr(x))"
                                " for x in a]\n"
                                "def one(*a):\n    return len(a)\n"));
        PyObject* pKinds = sys.GetGlobalCallable("kinds");
        ASSERT_NE(nullptr, pKinds);
        SPyArg result;
        // A null for z gives None, s# takes 3 of the 6 letters, y# gives bytes and [ii] a list.
        // The c unit gives one byte, 71 being the hex code of q. H keeps 16 bits: 70000 - 65536 =
        // 4464. The ssize_t casts are needed because variable arguments are not converted to the
        // size that is read.
        ASSERT_TRUE(sys._ConvertToSPyArg(sys.CallPyObject(pKinds, "(zs#y#[ii]ncH)", nullptr, "abcdef", ssize_t(3),
                                                          "\x01\x02", ssize_t(2), 4, 5, ssize_t(-7), 'q', 70000),
                                         result));
        EXPECT_EQ(SPyArg(std::vector<SPyArg>{"NoneType:None", "str:'abc'", "bytes:0102", "list:[4, 5]", "int:-7",
                                             "bytes:71", "int:4464"}),
                  result);
        // "#" lengths and "n" are Py_ssize_t, which is ssize_t here. Values beyond 32 bits go over whole.
        ASSERT_TRUE(sys._ConvertToSPyArg(sys.CallPyObject(pKinds, "LKI", -5000000000LL, 6000000000ULL, 4000000000u),
                                         result));
        EXPECT_EQ(SPyArg(std::vector<SPyArg>{"int:-5000000000", "int:6000000000", "int:4000000000"}), result);
        // "N" hands over the reference it is given; "O" takes one of its own.
        PyObject* pList = sys.RunString("[1]", 258, sys.GetModuleDict(sys.GetMainModule()), nullptr);
        ASSERT_NE(nullptr, pList);
        // N passes on the reference that RunString gave, so pList no longer belongs to the test
        // after this call and is neither released nor read again.
        ASSERT_TRUE(sys._ConvertToSPyArg(sys.CallPyObject(pKinds, "(ON)", pList, pList), result));
        EXPECT_EQ(SPyArg(std::vector<SPyArg>{"list:[1]", "list:[1]"}), result);
        // Unmatched brackets and unknown units build nothing and leave nothing pending.
        EXPECT_EQ(nullptr, sys.CallPyObject(pKinds, "(ii", 1, 2));
        EXPECT_EQ(nullptr, sys.CallPyObject(pKinds, "i)", 1));
        // Braces build a dict in Python's own Py_BuildValue, but here they are refused.
        EXPECT_EQ(nullptr, sys.CallPyObject(pKinds, "{ii}", 1, 2));
        // The cast gives the null the full type and size of a pointer, as a variable argument
        // needs. A null object for O means that no call is made.
        EXPECT_EQ(nullptr, sys.CallPyObject(pKinds, "O", static_cast<PyObject*>(nullptr)));
        ASSERT_TRUE(sys._ConvertToSPyArg(sys.CallPyObject(sys.GetGlobalCallable("one"), ""), result));
        EXPECT_EQ(1, result.GetInt(0)); // an empty format gives one None
        EXPECT_EQ(0, sys.RunStr("fine = 1"));
    });
}
