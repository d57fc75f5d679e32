/*
 * Supplies the two sides of a quest check: player values that a test sets as plain fields, and
 * Python functions to compare them with. The script must have run in the main module before
 * QuestFunction can look a function up there by name.
 */
#pragma once
// A bookkeeper whose answers are fields of the test, and the compare functions the check tests judge
// with, run by the real interpreter.
#include "Brookfen/Quest/CBookkeeper.h"
#include "VLib/Python/PyCallable.h"
#include "VLib/Python/PyObject.h"
#include "VLib/Python/PySystem.h"

#include <map>

class ScriptedBookkeeper : public Quest::CBookkeeper
{
  public:
    int GetItemCount(int iItemNo) override
    {
        // An item without an entry counts as 0, and find keeps the question from adding one.
        auto it = m_Items.find(iItemNo);
        return it == m_Items.end() ? 0 : it->second;
    }
    int GetPlayerLevel() override { return m_iLevel; }
    int GetPlayerHP() override { return m_iHP; }
    int GetGuildLevel() override { return m_iGuildLevel; }
    int GetPlayerJob() override { return m_iJob; }
    int GetRobotLevel() override { return m_iRobotLevel; }
    int GetPlayerForm() override { return m_iForm; }
    // Indexes 1 to 6 give 101 to 106 and others 0, so the result tells which attribute was asked
    // for.
    int GetPlayerAttr(int iIndex) override { return iIndex >= 1 && iIndex <= 6 ? 100 + iIndex : 0; }
    int GetPlayerSex() override { return m_iSex; }
    int GetPlayerCountry() override { return m_iCountry; }
    int GetPlayerFame() override { return m_iFame; }
    // The pointer leads to the field itself, so a later change to m_Now shows through it.
    const Quest::SQuestTime* GetCurrentTime() override { return &m_Now; }
    int GetQuestType(int) override { return 0; }
    bool GetQuestPeriodFlag(int) override { return false; }

    void SetRecordTime(int iQuestID, const Quest::SQuestTime& time) { m_Records[iQuestID].Time = time; }
    void SetAchievement(int iQuestID, unsigned uCount)
    {
        Quest::SQuestAchievement a;
        a.Count = uCount;
        AddAchievement(iQuestID, a);
    }

    std::map<int, int> m_Items;
    int m_iLevel = 10;
    int m_iHP = 300;
    int m_iGuildLevel = 4;
    int m_iJob = 3;
    int m_iRobotLevel = 21;
    int m_iForm = 2;
    int m_iSex = 1;
    int m_iCountry = 5;
    int m_iFame = 77;
    Quest::SQuestTime m_Now;
};

// Functions of the checks' tests; "calls" counts the calls of ge and lt.
inline const char* QuestCompareScript()
{
    // The counter is a global of the module and keeps growing until a test resets it. After two
    // calls of ge or lt, calls_are(2, x) is true.
    return "calls = 0\n"
           "def ge(a, b):\n    global calls\n    calls += 1\n    return a >= b\n"
           "def lt(a, b):\n    global calls\n    calls += 1\n    return a < b\n"
           "def eq(a, b):\n    return a == b\n"
           "def one(a, b):\n    return 1\n"
           "def boom(a, b):\n    raise ValueError('compare failed')\n"
           "def flag(x):\n    return x == 1\n"
           "def calls_are(n, unused):\n    return calls == n\n";
}

inline SPyCallable* QuestFunction(SPySystem& sys, const char* pName)
{
    // Nothing here deletes the callable; it passes to the caller.
    return new SPyCallable(SPyObject(sys.GetModuleDict(sys.GetMainModule())).GetDictItem(pName));
}
