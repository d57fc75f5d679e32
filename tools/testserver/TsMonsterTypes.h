#pragma once
// A monster of the scenario and one timed change of it (the monster block, TsMonsters).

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
    };
    int iKind = kMove;
    int iAfterMs = 0;
    int iOID = 0;
    float afPos[3] = {};
    int iHPPercent = 0;
};
