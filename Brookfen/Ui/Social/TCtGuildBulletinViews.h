#pragma once
// What the two guild kinds' bulletin screens share: their views (topic and bulletin, each as a read-only
// view and as an editor in the same place, Send and Clear for the leader, the tab bar), the two looks
// (leader edits, member reads) and the cutting of a bulletin text into its lines.
#include "Brookfen/Ui/Social/TCtGuildTabs.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class GUiIMEEdit;
class GUiMessageBoardEx;
class GUiText;
class GUiTouch;
class GUiUltraEdit;

class TCtGuildBulletinViews
{
  public:
    enum
    {
        WIDTH = 448,
        HEIGHT = 284,
        BULLETIN_EDIT_LINE = 10,
        kTopicBytes = 32,
        kMaxBulletinBytes = 300,
    };
    struct Look
    {
        const char* pTitleDefault;
        bool bTabTips;
        int iSendX;
        int iClearX;
        int iButtonWidth;
    };

    void Create(TCtUiBase* pScreen, const Look& look);
    void Release(TCtUiBase* pScreen);

    // The leader edits: editors, Send and Clear shown, the read-only views hidden; a member the reverse.
    void ShowLook(bool bLeader);
    // The own tab (2) pressed, the two others with the check rows.
    void ShowTabs();
    int TabIndex(const GUiObject* pView) const { return m_Tabs.IndexOf(pView); }
    // The topic editor or one of the bulletin editor's lines.
    bool IsInputView(const GUiView* pView) const;
    // Every editor line in order.
    std::vector<GUtString> EditorLines() const;
    // Fills editor lines from 0 on; lines past the pieces keep their text.
    void FillEditor(const std::vector<GUtString>& pieces);
    // The read-only bulletin, one message per piece.
    void FillBoard(const std::vector<GUtString>& pieces);

    // The clicks both bulletins answer alike: close, the leader's Send and Clear, the two other tabs.
    template <class Screen> int OnLClick(Screen& screen, GUiObject* pChild, bool bLeader)
    {
        switch (_Classify(pChild))
        {
        case kCloseClick:
            screen.CloseUi();
            break;
        case kSendClick:
            if (bLeader)
                screen.SendBulletin();
            break;
        case kClearClick:
            if (bLeader)
                screen.ClearBulletin();
            break;
        case kInfoTabClick:
            screen.SwitchTab(TCtGuildTabs::kInfo);
            break;
        case kMemberTabClick:
            screen.SwitchTab(TCtGuildTabs::kMember);
            break;
        default:
            break;
        }
        return 1;
    }

    // The pieces before each line feed; the rest after the last one too when bKeepRest and not empty.
    static std::vector<GUtString> Pieces(const GUtString& sText, bool bKeepRest);

    GUiTouch* m_pClose = nullptr;
    GUiText* m_pTopicView = nullptr;
    GUiMessageBoardEx* m_pBoard = nullptr;
    GUiIMEEdit* m_pTopicEdit = nullptr;
    GUiUltraEdit* m_pEditor = nullptr;
    GUiTouch* m_pSend = nullptr;
    GUiTouch* m_pClear = nullptr;
    TCtGuildTabs m_Tabs;

  private:
    enum Click
    {
        kNoClick,
        kCloseClick,
        kSendClick,
        kClearClick,
        kInfoTabClick,
        kMemberTabClick,
    };
    Click _Classify(const GUiObject* pChild) const;

    std::vector<GUiView*> m_Owned;
};
