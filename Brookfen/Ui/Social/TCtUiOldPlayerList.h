/*
 * Declares three windows that share a base and a layout but hold separate state. The search form
 * keeps the chosen conditions and the counters that limit searches, the list keeps the OIDs behind
 * its rows and the one picked, and the notice keeps nothing but its controls. Each window owns its
 * controls through raw pointers, which is why copying is deleted. The notice reaches the form by
 * its screen id, and calls the public Search for a default search.
 */
#pragma once
// The advisor search: the conditions (screen 31), the answer's list of up to ten experienced players
// (screen 30) and the notice that none was found (screen 32). Picking a player asks him to be a friend.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiEdit;
class GUiText;
class GUiTouch;

#define UI_OLDPLAYERLIST_WIDTH 284
#define UI_OLDPLAYERLIST_HEIGHT 194
#define UI_SEARCHOLDPLAYER_WIDTH 284
#define UI_SEARCHOLDPLAYER_HEIGHT 194
#define UI_SEARCHOLDPLAYER_FAIL_WIDTH 284
#define UI_SEARCHOLDPLAYER_FAIL_HEIGHT 194

// One window with two views over the same area: the table of rows, and after a pick the result
// line with its two buttons. ShowOldPlayers starts the first view and _Pick changes to the second.
class TCtUiOldPlayerList : public TCtUiBase
{
  public:
    enum
    {
        kRows = 10,
        kHeaders = 4,
        kResultLabels = 2,
        // The id OnLClick uses to look up the friend list window.
        kScreenFriendList = 52,
    };

    explicit TCtUiOldPlayerList(GUiView* pParent);
    ~TCtUiOldPlayerList() override;
    TCtUiOldPlayerList(const TCtUiOldPlayerList&) = delete;
    TCtUiOldPlayerList& operator=(const TCtUiOldPlayerList&) = delete;

    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override { return GUtString("UI_OLDPLAYERLIST"); }
    // Goes through the override of Visible, so closing clears the rows and the pick too.
    void OnUiClose() override { Visible(FALSE, TRUE); }
    // Hiding clears the list.
    void Visible(BOOL bShow, BOOL bRecursive) override;
    using TCtUiBase::Visible;

    // The arrays hold ten entries each; a count outside 0..10 is clamped.
    void ShowOldPlayers(int iCount, const int* piOID, const GUtString* psName, const int* piLevel,
                        const int* piJob);

    // 0 until a row is picked, and 0 again once the window is hidden.
    int GetPickedOID() const { return m_iPickedOID; }
    // The indexed getters answer 0 or null for an index out of range. A null pointer can also mean
    // that the control could not be allocated.
    int GetRowOID(int i) const { return i >= 0 && i < kRows ? m_aiRowOID[i] : 0; }
    GUiText* GetName(int i) const { return i >= 0 && i < kRows ? m_apName[i] : nullptr; }
    GUiText* GetLevel(int i) const { return i >= 0 && i < kRows ? m_apLevel[i] : nullptr; }
    GUiText* GetJob(int i) const { return i >= 0 && i < kRows ? m_apJob[i] : nullptr; }
    GUiTouch* GetPick(int i) const { return i >= 0 && i < kRows ? m_apPick[i] : nullptr; }
    GUiText* GetHeader(int i) const { return i >= 0 && i < kHeaders ? m_apHeader[i] : nullptr; }
    GUiText* GetResultLabel(int i) const { return i >= 0 && i < kResultLabels ? m_apResultLabel[i] : nullptr; }
    GUiText* GetResultName() const { return m_pResultName; }
    GUiTouch* GetChatButton() const { return m_pChat; }
    GUiTouch* GetFriendListButton() const { return m_pFriendList; }
    GUiTouch* GetCloseButton() const { return m_pClose; }

  private:
    // Expects a row index from 0 to kRows - 1 and does not check it; OnLClick passes only the
    // index of a touch it has matched.
    void _Pick(int i);
    void _HideResult();

    GUiView* m_pBg = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_apHeader[kHeaders] = {};
    GUiText* m_apName[kRows] = {};
    GUiText* m_apLevel[kRows] = {};
    GUiText* m_apJob[kRows] = {};
    GUiTouch* m_apPick[kRows] = {};
    GUiText* m_apResultLabel[kResultLabels] = {};
    GUiText* m_pResultName = nullptr;
    GUiTouch* m_pChat = nullptr;
    GUiTouch* m_pFriendList = nullptr;
    int m_iPickedOID = 0;
    // Parallel to the name, level, job and pick arrays: entry i belongs to row i.
    int m_aiRowOID[kRows] = {};
};

// Remembers its conditions and search counters while hidden, so closing and reopening the form
// does not lift the limit on searches.
class TCtUiSearchOldPlayer : public TCtUiBase
{
  public:
    enum
    {
        kFirstChoices = 2,
        kSecondChoices = 4,
        kLevelEdits = 2,
        kConditionLabels = 3,
        // At most kSearchesPerCoolDown searches within kCoolDownSteps of the last one.
        kCoolDownSteps = 3600,
        // Together with the step values around it: 3600 steps at 30 per second make a pause of 120
        // seconds after two searches.
        kSearchesPerCoolDown = 2,
        kStepsPerSecond = 30,
    };

    explicit TCtUiSearchOldPlayer(GUiView* pParent);
    ~TCtUiSearchOldPlayer() override;
    TCtUiSearchOldPlayer(const TCtUiSearchOldPlayer&) = delete;
    TCtUiSearchOldPlayer& operator=(const TCtUiSearchOldPlayer&) = delete;

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UI_FINDOLDERPLAYERCONDITION"); }
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    void OnUiClose() override { Visible(FALSE, TRUE); }

    // Kind 0 with the chosen conditions, 1 with the default ones.
    void Search(int iKind);
    // Both selectors update the radio pictures and the stored index together; setting the member
    // alone would leave the picture behind.
    void SelectFirstChoice(int k);
    void SelectSecondChoice(int k);

    int GetSearchCount() const { return m_iSearchCount; }
    int GetCoolDownSteps() const { return m_iCoolDownSteps; }
    int GetFirstChoice() const { return m_iFirstChoice; }
    int GetSecondChoice() const { return m_iSecondChoice; }
    GUiTouch* GetFirstRadio(int i) const { return i >= 0 && i < kFirstChoices ? m_apFirstRadio[i] : nullptr; }
    GUiTouch* GetSecondRadio(int i) const { return i >= 0 && i < kSecondChoices ? m_apSecondRadio[i] : nullptr; }
    GUiEdit* GetLevelEdit(int i) const { return i >= 0 && i < kLevelEdits ? m_apLevel[i] : nullptr; }
    GUiTouch* GetSearchButton(int i) const { return i >= 0 && i < 2 ? m_apSearch[i] : nullptr; }
    GUiText* GetHint() const { return m_pHint; }
    GUiTouch* GetCloseButton() const { return m_pClose; }

  private:
    GUiView* m_pBg = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pHeading = nullptr;
    GUiText* m_apConditionLabel[kConditionLabels] = {};
    GUiText* m_apFirstText[kFirstChoices] = {};
    GUiTouch* m_apFirstRadio[kFirstChoices] = {};
    GUiText* m_apSecondText[kSecondChoices] = {};
    GUiTouch* m_apSecondRadio[kSecondChoices] = {};
    GUiEdit* m_apLevel[kLevelEdits] = {};
    GUiText* m_pHint = nullptr;
    GUiTouch* m_apSearch[2] = {};
    // Accepted searches since the last full pause. It goes back to 0 only in Search, so it can
    // still read 2 after the pause has run out.
    int m_iSearchCount = 0;
    // Starts expired: the first search is always allowed.
    int m_iCoolDownSteps = kCoolDownSteps;
    // These two starting values equal the conditions that the default search sends.
    int m_iFirstChoice = 1;
    int m_iSecondChoice = 0;
};

class TCtUiSearchOldPlayerFail : public TCtUiBase
{
  public:
    enum
    {
        // Must be the id under which the form is registered as a screen, because the default
        // search casts what it finds there to TCtUiSearchOldPlayer.
        kScreenSearchOldPlayer = 31,
    };

    explicit TCtUiSearchOldPlayerFail(GUiView* pParent);
    ~TCtUiSearchOldPlayerFail() override;
    TCtUiSearchOldPlayerFail(const TCtUiSearchOldPlayerFail&) = delete;
    TCtUiSearchOldPlayerFail& operator=(const TCtUiSearchOldPlayerFail&) = delete;

    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override { return GUtString("UI_FINDOLDERPLAYER_FAIL"); }

    GUiTouch* GetChangeButton() const { return m_pChange; }
    GUiTouch* GetDefaultButton() const { return m_pDefault; }
    GUiTouch* GetCloseButton() const { return m_pClose; }

  private:
    GUiView* m_pBg = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pNotice = nullptr;
    GUiTouch* m_pChange = nullptr;
    GUiTouch* m_pDefault = nullptr;
};
