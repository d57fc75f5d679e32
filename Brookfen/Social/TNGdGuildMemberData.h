#pragma once
// One member of a guild of the second kind. Member id 0 marks an empty record.
#include "KLib/Utility/GUtString.h"

enum
{
    NGD_GUILD_LEADER = 0,
    NGD_GUILD_CADRE = 1,
    NGD_GUILD_MEMBER = 2,
    NGD_GUILD_PAGE_MEMBERS = 8,
    NGD_GUILD_MAX_CADRES = 10,
};

class TNGdGuildMemberData
{
  public:
    TNGdGuildMemberData() = default;
    virtual ~TNGdGuildMemberData() = default;

    unsigned int m_uID = 0;
    GUtString m_sName;
    int m_iPosition = NGD_GUILD_MEMBER;
    int m_iJob = 0;
    int m_iLevel = 0;
    int m_iRegion = 0;
    int m_iOnline = 0;
};
