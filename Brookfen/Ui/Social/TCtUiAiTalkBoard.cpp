#include "Brookfen/Ui/Social/TCtUiAiTalkBoard.h"

#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"

TCtUiAiTalkBoard::TCtUiAiTalkBoard(GUiView* pParent)
    : TCtUiBase(0, 0, 384, 382, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent),
      m_pAiTalkSystem(nullptr), m_bOpened(0), m_pCharacter(nullptr), m_iGlobalNPCID(0), m_iMotion(-1)
{
}

TCtUiAiTalkBoard::~TCtUiAiTalkBoard() = default;

void TCtUiAiTalkBoard::SetTalk(const std::vector<GUtString>& texts)
{
    m_sQuestion = texts.empty() ? GUtString() : texts[0];
    m_Answers.clear();
    for (size_t i = 1; i < texts.size(); ++i)
        m_Answers.push_back(texts[i]);
}

void TCtUiAiTalkBoard::SetCharacter(TCtCreature* pCreature, int iGlobalNPCID)
{
    m_pCharacter = pCreature;
    m_iGlobalNPCID = iGlobalNPCID;
}

void TCtUiAiTalkBoard::Open()
{
    if (m_bOpened)
        return;
    m_bOpened = 1;
    OnShow(TRUE, TRUE);
    _SetWorldLocked(TRUE);
}

void TCtUiAiTalkBoard::Close()
{
    if (!m_bOpened)
        return;
    _SetWorldLocked(FALSE);
    m_bOpened = 0;
    OnShow(FALSE, TRUE);
}

void TCtUiAiTalkBoard::PlayMotion(int iMotion)
{
    if (m_pCharacter && iMotion >= 0)
        m_iMotion = iMotion;
}

void TCtUiAiTalkBoard::Answer(int iIndex)
{
    if (m_pAiTalkSystem)
        m_pAiTalkSystem->ReplyAnswer(iIndex);
}

void TCtUiAiTalkBoard::CancelTalk()
{
    if (m_pAiTalkSystem)
        m_pAiTalkSystem->CancelAsk();
    Close();
}

void TCtUiAiTalkBoard::_SetWorldLocked(BOOL bLocked)
{
    TCtUiSystem* pUI = GetUISystem();
    if (pUI)
        pUI->SetLockMode(bLocked);
    auto* pGameUI = dynamic_cast<TCtGameUiSystem*>(pUI);
    TCtGameStage* pStage = pGameUI ? pGameUI->GetGameStage() : nullptr;
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->EnablePick(bLocked ? FALSE : TRUE);
}
