#pragma once
// The NPC talk system: the conversations an NPC holds with the own player, question by question.
#include "Brookfen/TNwSubSystem.h"

class TCtAiTalkSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 12419,
        kLastMsgID = 12547,
    };

    explicit TCtAiTalkSystem(GDsApp* pApp);
    ~TCtAiTalkSystem() override;

    void OnInitialize() override;
    // Asks the NPC of that object id for a talk.
    virtual void AskTalk(int) {}
};
