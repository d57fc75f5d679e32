#pragma once
// The client side of a quest check: it owns the evaluator that decides it and writes the check's target
// line, a pattern text with its keys filled, into the quest log or the quest dialog.
#include "KLib/Utility/GUtString.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Quest
{
class CBookkeeper;
class CCheckImpl;
class TCtQuestSystem;

// Cuts a pattern at '<' and '>' into pieces; the positions of the key pieces (those between the two) go
// to vKeys. No piece is empty; an unmatched '<' is dropped and the rest stays plain text.
void SplitPattern(const GUtString& sPattern, std::vector<GUtString>& vPieces, std::vector<int>& vKeys);
// The remaining time of a count-down as shown: "0" at or past the end, else days, hours, minutes and
// seconds from the first non-zero unit on.
GUtString CountDownText(TCtQuestSystem* pSystem, int64_t llRemaining);

class CCtCheck
{
  public:
    enum
    {
        kGuideNone = 0,
        kGuideNPC = 1,
        kGuideMonster = 2,
        kGuideTrigger = 3,
        kGuideGiven = 4,
    };

    CCtCheck() = default;
    virtual ~CCtCheck();
    CCtCheck(const CCtCheck&) = delete;
    CCtCheck& operator=(const CCtCheck&) = delete;

    // Takes ownership of the evaluator; a guide id above 0 becomes the guide target (4, id).
    virtual void Init(CCheckImpl* pImpl, int iDisplayMode, int iPatternID, int iGuideID);
    virtual GUtString GetDescription() const { return GUtString(""); }
    // Writes the target line into screen 77 or 81; false when the check has none there.
    virtual bool MakeTargetText(TCtQuestSystem* pSystem, int iScreenID, bool bFlag) = 0;

    bool IsPassed(CBookkeeper& bookkeeper) const;
    int GetKind() const;
    int GetQuestId() const;
    int GetCheckIndex() const;
    int GetParam(int iIndex) const;
    void SetParam(int iIndex, int iValue);
    int GetDisplayMode() const { return m_iDisplayMode; }
    int GetPatternId() const { return m_iPatternID; }
    std::pair<int, int> GetGuideTarget() const { return m_GuideTarget; }
    bool HasGuideTarget() const { return m_GuideTarget.first >= 1 && m_GuideTarget.first <= 4; }
    CCheckImpl* GetImpl() const { return m_pImpl; }

  protected:
    // The value of one key of the pattern; false when the kind has no such key.
    virtual bool _KeyValue(TCtQuestSystem* pSystem, const GUtString& sKey, GUtString& sValue);
    virtual bool _IsTimed() const { return false; }
    // The target line of the text-writing kinds.
    bool _MakeLine(TCtQuestSystem* pSystem, int iScreenID);

    CCheckImpl* m_pImpl = nullptr;
    int m_iDisplayMode = 2;
    int m_iPatternID = 0;
    std::pair<int, int> m_GuideTarget{0, 0};
};

#define QUEST_DECLARE_SILENT_CHECK(Name)                                                                     \
    class Name : public CCtCheck                                                                             \
    {                                                                                                        \
      public:                                                                                                \
        bool MakeTargetText(TCtQuestSystem*, int, bool) override { return false; }                           \
    };

QUEST_DECLARE_SILENT_CHECK(CCtPlayerLevelCheck)
QUEST_DECLARE_SILENT_CHECK(CCtRobotLevelCheck)
QUEST_DECLARE_SILENT_CHECK(CCtGuildLevelCheck)
QUEST_DECLARE_SILENT_CHECK(CCtPlayerJobCheck)
QUEST_DECLARE_SILENT_CHECK(CCtQuestAchievementCheck)
QUEST_DECLARE_SILENT_CHECK(CCtPlayerHPCheck)
QUEST_DECLARE_SILENT_CHECK(CCtPlayerOfflineCheck)
QUEST_DECLARE_SILENT_CHECK(CCtTimerCheck)
QUEST_DECLARE_SILENT_CHECK(CCtFormCheck)
QUEST_DECLARE_SILENT_CHECK(CCtAttrCheck)
QUEST_DECLARE_SILENT_CHECK(CCtSexCheck)
QUEST_DECLARE_SILENT_CHECK(CCtCountryCheck)
QUEST_DECLARE_SILENT_CHECK(CCtFameCheck)
QUEST_DECLARE_SILENT_CHECK(CCtExclusionItemCount)

#undef QUEST_DECLARE_SILENT_CHECK

class CCtPlayerActiveTriggerCheck : public CCtCheck
{
  public:
    void Init(CCheckImpl* pImpl, int iDisplayMode, int iPatternID, int iGuideID) override;
    bool MakeTargetText(TCtQuestSystem*, int, bool) override { return false; }
};

class CCtMonsterKillCheck : public CCtCheck
{
  public:
    void Init(CCheckImpl* pImpl, int iDisplayMode, int iPatternID, int iGuideID) override;
    bool MakeTargetText(TCtQuestSystem* pSystem, int iScreenID, bool bFlag) override;

  protected:
    bool _KeyValue(TCtQuestSystem* pSystem, const GUtString& sKey, GUtString& sValue) override;
};

class CCtItemCountCheck : public CCtCheck
{
  public:
    bool MakeTargetText(TCtQuestSystem* pSystem, int iScreenID, bool bFlag) override;

  protected:
    bool _KeyValue(TCtQuestSystem* pSystem, const GUtString& sKey, GUtString& sValue) override;
};

class CCtPlayerTalkToNPCCheck : public CCtCheck
{
  public:
    void Init(CCheckImpl* pImpl, int iDisplayMode, int iPatternID, int iGuideID) override;
    bool MakeTargetText(TCtQuestSystem* pSystem, int iScreenID, bool bFlag) override;

  protected:
    bool _KeyValue(TCtQuestSystem* pSystem, const GUtString& sKey, GUtString& sValue) override;
};

class CCtCountDownCheck : public CCtCheck
{
  public:
    bool MakeTargetText(TCtQuestSystem* pSystem, int iScreenID, bool bFlag) override;

  protected:
    bool _KeyValue(TCtQuestSystem* pSystem, const GUtString& sKey, GUtString& sValue) override;
    bool _IsTimed() const override { return true; }
};

} // namespace Quest
