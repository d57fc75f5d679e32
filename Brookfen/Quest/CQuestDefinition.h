#pragma once
// The quest system's record of one quest, as far as the common data's drama maps need it.
namespace Quest
{
class CQuestDefinition
{
  public:
    CQuestDefinition() {}
    virtual ~CQuestDefinition() {}
    CQuestDefinition(const CQuestDefinition&) = delete;
    CQuestDefinition& operator=(const CQuestDefinition&) = delete;

    int ID = 0;
    int InitialRegion = 0;
};
} // namespace Quest
