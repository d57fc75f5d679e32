#pragma once
// A monster of the scenario and one timed change of it (the monster block, TsMonsters).
#include <string>

struct TsMonster
{
    int iOID = 0;
    int iType = 0;
    float afPos[3] = {};
    int iFacing = 0;
    int iHPPercent = 31;
};

struct TsMonsterChange
{
    enum
    {
        kMove = 0,
        kHP = 1,
        kPose = 2,   // TMbMsgMonsterPose (11909)
        kEffect = 3, // TMbMsgMonsterEffect (11910)
        kLeave = 4,  // TPrMsgBatchDeleteCreature (11391) of every monster, timed from the connection
    };
    int iKind = kMove;
    int iAfterMs = 0;
    int iOID = 0;
    float afPos[3] = {};
    int iHPPercent = 0;
    int iPoseState = 0;
    std::string sEffect;
};
