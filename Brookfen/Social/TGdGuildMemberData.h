#pragma once
// One member of a guild's member page, and the guild position codes shared by the guild system and its
// screens.
#include "KLib/Utility/GUtString.h"

enum
{
    // Guild positions; the title of a position is game string 56 plus the code.
    GD_GUILD_LEADER = 0,
    GD_GUILD_CADRE = 1,
    GD_GUILD_MEMBER = 2,
    GD_GUILD_POSITION_TITLE = 56,
    // Members sent in one page, and the most members a guild takes on the client side.
    GD_GUILD_PAGE_MEMBERS = 8,
    GD_GUILD_MAX_MEMBERS = 128,
};

class TGdGuildMemberData
{
  public:
    virtual ~TGdGuildMemberData() = default;

    // 0 marks an empty slot.
    int m_iID = 0;
    GUtString m_sName;
    int m_iPosition = GD_GUILD_MEMBER;
    int m_iJob = 0;
    int m_iLevel = 0;
    int m_iRegion = 0;
    int m_iRegionNameIndex = 0;
    int m_iOnline = 0;
    int m_iSubLevel = 0;
    // Non-zero male.
    int m_iGender = 0;
    // Percent, 0 to 50; the factor is the rate / 100.
    int m_iAidRate = 0;
    float m_fAidRate = 0.0f;
};
