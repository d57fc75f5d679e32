#include "TestMessages.h"

std::vector<int>& TestMsgLog::Clones()
{
    static std::vector<int> s_Clones;
    return s_Clones;
}

int& TestMsgLog::Destroyed()
{
    static int s_iDestroyed = 0;
    return s_iDestroyed;
}

void TestMsgLog::Clear()
{
    Clones().clear();
    Destroyed() = 0;
}
