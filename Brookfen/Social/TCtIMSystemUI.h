#pragma once
// The add-friend question on the common dialog: it holds the reply to the asking player and answers it
// once, with agreement on OK and refusal on Cancel. One object serves the whole program.
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/GSY/GSyIMMsg.h"

class TCtIMSystem;

class TCtIMSystemUI : public TCtUiCBInterFace
{
  public:
    static TCtIMSystemUI& Instance();

    // Takes the question's fields and the system to answer through; the answer is not yet given.
    void Prepare(TCtIMSystem* pSystem, const AskAddFriendMsg& ask);
    // Whether a question is shown and not yet answered.
    BOOL IsOpen() const { return m_bOpen; }
    void SetOpen(BOOL bOpen) { m_bOpen = bOpen; }
    // A system going away answers nothing more.
    void Forget(TCtIMSystem* pSystem);

    void OnOK() override { _Answer(1); }
    void OnCancel() override { _Answer(0); }

    const AskAddFriendResultMsg& GetReply() const { return m_Reply; }

  private:
    void _Answer(int iAnswer);

    AskAddFriendResultMsg m_Reply;
    TCtIMSystem* m_pSystem = nullptr;
    BOOL m_bOpen = FALSE;
};
