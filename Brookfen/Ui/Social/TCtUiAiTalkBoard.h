#pragma once
// The NPC talk board (screen 48): the NPC's text and the player's answers of a question-and-answer talk,
// with the NPC's name and portrait. It holds what it is given; the talk system owns the talk.
// Until the board's own screen is built it keeps its texts and state and draws nothing of its own.
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/Utility/GUtString.h"

#include <vector>

class TCtAiTalkSystem;
class TCtCreature;

class TCtUiAiTalkBoard : public TCtUiBase
{
  public:
    explicit TCtUiAiTalkBoard(GUiView* pParent);
    ~TCtUiAiTalkBoard() override;

    // One text is the question alone; with more, the first is the question and the rest the answers.
    virtual void SetTalk(const std::vector<GUtString>& texts);
    virtual int IsOpened() const { return m_bOpened; }
    virtual void SetTalkSystem(TCtAiTalkSystem* pSystem) { m_pAiTalkSystem = pSystem; }
    virtual void SetNpcName(const GUtString& sName) { m_sNpcName = sName; }
    // A null creature leaves the portrait without a model.
    virtual void SetCharacter(TCtCreature* pCreature, int iGlobalNPCID);
    // Shows the board, sets the UI lock mode and stops picking in the 3D world.
    virtual void Open();
    // Picking and the lock mode come back; the board hides.
    virtual void Close();
    virtual void PlayMotion(int iMotion);

    // An answer line was clicked: through the talk system.
    void Answer(int iIndex);
    // The close box or ESC: the talk system cancels, then the board closes.
    void CancelTalk();

    const GUtString& GetQuestion() const { return m_sQuestion; }
    const std::vector<GUtString>& GetAnswers() const { return m_Answers; }
    const GUtString& GetNpcName() const { return m_sNpcName; }
    TCtCreature* GetCharacter() const { return m_pCharacter; }
    int GetGlobalNPCID() const { return m_iGlobalNPCID; }
    int GetMotion() const { return m_iMotion; }
    TCtAiTalkSystem* GetTalkSystem() const { return m_pAiTalkSystem; }

  private:
    void _SetWorldLocked(BOOL bLocked);

    TCtAiTalkSystem* m_pAiTalkSystem;
    int m_bOpened;
    GUtString m_sQuestion;
    std::vector<GUtString> m_Answers;
    GUtString m_sNpcName;
    TCtCreature* m_pCharacter;
    int m_iGlobalNPCID;
    int m_iMotion;
};
