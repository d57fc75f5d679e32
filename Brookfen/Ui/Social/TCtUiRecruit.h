#pragma once
// The recruitment entry editor (screen 94): the own party's entry with its wanted count and a comment of
// up to three lines. The board opens it for a leader of a party that is not full; create hands count and
// comment to the recruitment system, which checks them and sends the entry.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiFont;
class GUiIMEEdit;
class GUiText;
class GUiTouch;
class GUiUltraEdit;

class TCtUiRecruit : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 262,
        kHeight = 268,
        OUTPUT_TEXT_NUM = 6,
        kLabels = 8,
        kCommentLines = 3,
        kCommentLineBytes = 30,
        kMaxMembers = 6,
    };

    TCtUiRecruit(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiRecruit() override;

    // uWanted: the party's entry's wanted count on the board (0 without one); uFree: free places.
    void OpenRecruit(unsigned int uWanted, unsigned int uFree);
    // One wanted place was filled by an accepted applicant.
    void DecreaseRecruitCount();
    // The party's entry was deleted.
    void ClearRecruitCount();
    // Into 1 .. 6 - members; 0 for a full party; unchanged without a party.
    void ClampRecruitCount(unsigned int& uCount);
    int CountPartyMembers();
    void RefreshPartyInfo();
    // Non-empty lines joined by line feeds; an empty line before or between them stays a line feed.
    static GUtString JoinComment(const GUtString* psLines, int iCount);

    int OnLClick(GUiObject* pView) override;
    int OnKeyUp(BYTE) override { return 1; }
    int OnKeyDown(BYTE uKey) override;
    int OnMouseIn(const GUiObject*) override { return 1; }
    int OnMouseOut(const GUiObject*) override { return 1; }
    int OnLDBClick(const GUiObject*) override { return 0; }
    void ResetUI() override;
    void OnUiClose() override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;

    unsigned int GetWantedCount() const { return m_uWanted; }
    unsigned int GetLastSentCount() const { return m_uLastSent; }
    const GUtString& GetComment() const { return m_sComment; }
    GUiText* GetValue(int i) const { return i >= 0 && i < OUTPUT_TEXT_NUM ? m_pValue[i] : nullptr; }
    GUiText* GetKeptLine(int i) const { return i >= 0 && i < kCommentLines ? m_pKept[i] : nullptr; }
    GUiIMEEdit* GetCountEdit() const { return m_pCount; }
    GUiUltraEdit* GetCommentEdit() const { return m_pCommentEdit; }
    GUiTouch* GetCreateButton() const { return m_pCreate; }
    GUiTouch* GetCancelButton() const { return m_pCancel; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    GUiTouch* GetClearButton() const { return m_pClear; }

  private:
    void ResetInput();
    void _ShowCount();

    GUiFont* m_pNormalFont = nullptr;
    GUiFont* m_pBlackFont = nullptr;
    GUiView* m_pBG = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pLabel[kLabels] = {};
    GUiText* m_pValue[OUTPUT_TEXT_NUM] = {};
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_pCreate = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pClear = nullptr;
    GUiIMEEdit* m_pCount = nullptr;
    GUiUltraEdit* m_pCommentEdit = nullptr;
    GUiText* m_pKept[kCommentLines] = {};
    char* m_pIllegal = nullptr;
    char* m_pReplace = nullptr;
    unsigned int m_uWanted = 0;
    unsigned int m_uLastSent = 0;
    GUtString m_sComment;
};
