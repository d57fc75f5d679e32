#pragma once
// The NPC talk board (screen 48): the NPC's text and the player's answers of a question-and-answer talk,
// with the NPC's name and portrait (a 3D model in its idle pose, or the NPC's picture). It shows what it
// is given; the talk system owns the talk and is called back for answers and cancelling.
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/Utility/GUtString.h"

#include <vector>

class G3DMSCreature;
class GUiMessageBoardEx;
class GUiTouch;
class TCt3DControl;
class TCtAiTalkSystem;
class TCtCreature;

class TCtUiAiTalkBoard : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 384,
        kHeight = 382,
        NPCIMAGE_POSX = 32,
        NPCIMAGE_POSY = 8,
        NPCIMAGE_WIDTH = 102,
        NPCIMAGE_HEIGHT = 326,
        MSGBOARD_SHIFT = 6,
    };

    explicit TCtUiAiTalkBoard(GUiView* pParent);
    ~TCtUiAiTalkBoard() override;
    TCtUiAiTalkBoard(const TCtUiAiTalkBoard&) = delete;
    TCtUiAiTalkBoard& operator=(const TCtUiAiTalkBoard&) = delete;

    // One text is the question alone; with more, the first is the question and the rest the answers.
    virtual void SetTalk(const std::vector<GUtString>& texts);
    virtual int IsOpened() const { return m_bOpened; }
    virtual void SetTalkSystem(TCtAiTalkSystem* pSystem) { m_pAiTalkSystem = pSystem; }
    virtual void SetNpcName(const GUtString& sName);
    // The NPC's picture when its global row names one, else a 3D copy of its model; a null creature is
    // logged and keeps the old portrait.
    virtual void SetCharacter(TCtCreature* pCreature, int iGlobalNPCID);
    void SetCharacter(TCtCreature* pCreature);
    // Shows the board as the UI's exclusive window in lock mode and stops picking in the 3D world.
    virtual void Open();
    // Picking and the lock mode come back; the board and its picture hide.
    virtual void Close();
    // Once on the 3D portrait, then the idle pose again; nothing without one.
    virtual void PlayMotion(int iMotion);

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    int OnKeyDown(BYTE uKey) override;
    void ResetUI() override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void MoveTo(const GUiPoint& p) override;
    using GUiView::MoveTo;

    // What the boards show: the NPC's text, the answers by group id, the name.
    GUtString GetQuestion() const;
    std::vector<GUtString> GetAnswers() const;
    GUtString GetNpcName() const;
    const GUtString& GetPictureName() const { return m_sPictureName; }
    G3DMSCreature* GetCharacter() const { return m_pCharacter; }
    int GetIdlePose() const { return m_iIdlePose; }
    int IsMotionPlaying() const { return m_bMotionPlaying; }
    TCtAiTalkSystem* GetTalkSystem() const { return m_pAiTalkSystem; }
    GUiMessageBoardEx* GetTextBoard() const { return m_pTextBoard; }
    GUiMessageBoardEx* GetAnswerBoard() const { return m_pAnswerBoard; }
    GUiMessageBoardEx* GetNameBoard() const { return m_pNameBoard; }
    GUiTouch* GetCloseBox() const { return m_pCloseBox; }
    GUiView* GetPictureView() const { return m_pPicture; }
    GUi3DView* GetCharacterImage() const { return m_pCharacterImage; }

  protected:
    // Picking in the 3D world goes through the game stage's control; null without one.
    virtual TCt3DControl* _Get3DControl();

  private:
    void _Setup3D();
    void _SetWorldLocked(BOOL bLocked);

    GUiView* m_pBackground = nullptr;
    GUi3DView* m_pCharacterImage = nullptr;
    GUiView* m_pPicture = nullptr;
    GUiMessageBoardEx* m_pTextBoard = nullptr;
    GUiMessageBoardEx* m_pAnswerBoard = nullptr;
    GUiMessageBoardEx* m_pNameBoard = nullptr;
    GUiTouch* m_pCloseBox = nullptr;

    TCtAiTalkSystem* m_pAiTalkSystem = nullptr;
    G3DMSCreature* m_pCharacter = nullptr;
    int m_bOpened = 0;
    int m_b3DReady = 0;
    int m_bMotionPlaying = 0;
    int m_iIdlePose = 0;
    GUtString m_sPictureName;
};
