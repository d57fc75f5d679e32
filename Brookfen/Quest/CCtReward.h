#pragma once
// Quest rewards as the client knows them: each only describes itself, as one reward line in the quest log
// or the quest dialog, among the rewards always given or among those of which the player picks one.
#include <vector>

namespace Quest
{
class TCtQuestSystem;

class CCtReward
{
  public:
    explicit CCtReward(int iKind) : m_iKind(iKind) {}
    virtual ~CCtReward() = default;
    CCtReward(const CCtReward&) = delete;
    CCtReward& operator=(const CCtReward&) = delete;

    // The entry's parameters; false when they make no reward (the loader then deletes it).
    virtual bool Init(const std::vector<int>& /*vParams*/) { return false; }
    // Appends the reward's line to screen 77 or 81; whether a line was written.
    virtual bool Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable) = 0;

    int GetKind() const { return m_iKind; }
    int GetQuestID() const { return m_iQuestID; }
    void SetQuestID(int iQuestID) { m_iQuestID = iQuestID; }

    int m_iKind;
    int m_iQuestID = 0;

  protected:
    // Appends {text, item number} to the chosen list of the screen; false without the screen or entry.
    bool _AppendLine(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable, const char* pText,
                     int iItemNo);
};

class CCtItemReward : public CCtReward
{
  public:
    CCtItemReward() : CCtReward(0) {}
    bool Init(const std::vector<int>& vParams) override;
    bool Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable) override;

    int m_iItemID = 0;
    int m_iItemCount = 0;
};

class CCtPlayerAttrReward : public CCtReward
{
  public:
    CCtPlayerAttrReward(int iKind, int iAttr) : CCtReward(iKind), m_iAttr(iAttr) {}
    bool Init(const std::vector<int>& vParams) override;
    virtual bool Apply(int, int, int) { return false; }

    int m_iValue = 0;
    int m_iAttr; // the player attribute raised; kept, not read on the client

  protected:
    // The kind's game string with the value as its one integer.
    bool _DescribeAmount(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable, int iTextID,
                         const char* pDefault);
};

class CCtPlayerExpReward : public CCtPlayerAttrReward
{
  public:
    CCtPlayerExpReward() : CCtPlayerAttrReward(1, 2) {}
    bool Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable) override;
};

class CCtRobotExpReward : public CCtPlayerAttrReward
{
  public:
    CCtRobotExpReward() : CCtPlayerAttrReward(2, 12) {}
    bool Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable) override;
};

class CCtSkillReward : public CCtReward
{
  public:
    CCtSkillReward() : CCtReward(3) {}
    bool Init(const std::vector<int>& vParams) override;
    // Skills are not shown.
    bool Describe(TCtQuestSystem*, int, bool) override { return false; }

    int m_iSkillID = 0;
};

class CCtMoneyReward : public CCtPlayerAttrReward
{
  public:
    CCtMoneyReward() : CCtPlayerAttrReward(4, 7) {}
    bool Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable) override;
};

class CCtJobReward : public CCtPlayerAttrReward
{
  public:
    CCtJobReward() : CCtPlayerAttrReward(5, 1) {}
    bool Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable) override;
    // The game string that names a job; 0 while there is no own player.
    static int JobNameString(TCtQuestSystem* pSystem, int iJob);
};

class CCtApReward : public CCtPlayerAttrReward
{
  public:
    CCtApReward() : CCtPlayerAttrReward(6, 4) {}
    bool Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable) override;
};

class CCtLvLimitBreakReward : public CCtPlayerAttrReward
{
  public:
    CCtLvLimitBreakReward() : CCtPlayerAttrReward(7, 31) {}
    bool Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable) override;
};

} // namespace Quest
