#pragma once
// The scenario lines of the region's NPCs and pets (see docs/test-server.md): the objects the sync region
// hosts and their timed messages.
#include <string>
#include <vector>

struct TsNpc
{
    int iOID = 0;
    int iGlobalID = 0;
    float afPos[3] = {};
    int iFacing = 0;
    float fSpeed = 0.0f;
};

struct TsPet
{
    int iOID = 0;
    int iOwner = 0;
    int iType = 0;
    float afPos[3] = {};
    std::string sName;
};

// One record of a pet-info list.
struct TsPetInfo
{
    int iType = 0, iDBID = 0, iHunger = 0, iFamiliarization = 0, iHappiness = 0, iTP = 0;
    std::vector<int> vAbilities;   // at most 3, each 0-7
    std::vector<int> vExperiences; // at most 5, each 0-100
    std::string sName;
};

struct TsNpcPetLine
{
    enum
    {
        kNpcPose = 0,  // 12038, after the NPC's first full update
        kNpcEffect,    // 12039, likewise
        kNpcSpeed,     // the NPC's synchronised move speed, likewise
        kNpcLeave,     // 11391 naming every NPC, after the first region connection
        kPetPosFace,   // 13970, after the pet's first full update
        kPetEmotion,   // 13972, likewise
        kPetLearn,     // 13974, likewise
        kPetInfo,      // one record of 13976, after the first region connection
        kPetLeave,     // 11391 naming every pet, after the first region connection
    };
    int iKind = kNpcPose;
    int iAfterMs = 0;
    int iOID = 0;
    int iValue = 0; // pose state, emotion
    int iSpace = 0;
    float afPos[3] = {};
    int iFace = 0;
    float fSpeed = 0.0f;
    std::string sText; // effect name
    TsPetInfo info;
};

struct TsNpcPetScenario
{
    enum
    {
        kMaxNpcs = 64,
        kMaxPets = 64,
        kMaxLines = 128,
        kFirstNpcOID = 0x1800000,
        kLastNpcOID = 0x19FFFFF,
        kFirstPetOID = 0x1A00000,
        kLastPetOID = 0x1FFFFFF,
    };
    std::vector<TsNpc> vNpcs;
    std::vector<TsPet> vPets;
    std::vector<TsNpcPetLine> vLines;
    bool Empty() const { return vNpcs.empty() && vPets.empty(); }
};

// True when the line's keyword is one of these; sWhy is set when the line is bad.
bool TsParseNpcPetLine(const std::vector<std::string>& v, TsNpcPetScenario& out, std::string& sWhy);
