#pragma once
// The client's quest system: the own player's quests and the quest talks of the NPCs.
#include "Brookfen/TNwSubSystem.h"

namespace Quest
{

class TCtQuestSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 14096,
        kLastMsgID = 14224,
    };

    explicit TCtQuestSystem(GDsApp* pApp);
    ~TCtQuestSystem() override;

    void OnInitialize() override;
    // TRUE when a quest concerns the NPC of that global id.
    virtual BOOL HasQuestForNPC(int) { return FALSE; }
    // (global NPC id, object id, talk flag) opens the quest talk.
    virtual void TalkToNPC(int, int, int) {}
};

} // namespace Quest
