#pragma once
// The tab bar every guild screen carries (Info, Member, Bulletin), for both guild kinds: the three tabs
// at the window's top-left, the pressed look of the screen's own tab, and the hand-over that shows the
// next screen at the previous one's corner so the window seems to stay in place. Also what the guild
// screens reach of the stage.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class GUiIMEEdit;
class GUiObject;
class GUiText;
class GUiTouch;
class GUiView;
class TCtGuildSystem;
class TCtNGuildSystem;
class TPrPlayer;

class TCtGuildTabs
{
  public:
    enum
    {
        kTabs = 3,
        kInfo = 0,
        kMember = 1,
        kBulletin = 2,
        UI_TAG_X = 13,
        UI_TAG_Y = 18,
        UI_TAG_WIDTH = 26,
        UI_TAG_HEIGHT = 22,
        // Guild positions, both kinds.
        kPosLeader = 0,
        kPosCadre = 1,
        kPosCommon = 2,
    };

    // A member screen's action button: its place, image and tip.
    struct ActionButton
    {
        int x;
        const char* pImage;
        int iTip;
        const char* pDefault;
    };

    // The tabs "UiGuBu0"i at window layer + iLayerAdd; the first kind's tabs show their screens' titles
    // as tips.
    void Create(TCtUiBase* pScreen, int iLayerAdd, bool bTips);
    // The screens delete the views they make themselves: the tabs go with their tips.
    void Release(TCtUiBase* pScreen);
    // The screen's own views, newest first, then the tabs.
    void ReleaseWithViews(TCtUiBase* pScreen, std::vector<GUiView*>& vOwned);
    // The own tab looks pressed whatever the mouse does; the other two take the standard rows.
    void ShowCurrent(int iOwn);
    // Which tab the view is, -1 for none.
    int IndexOf(const GUiObject* pView) const;
    GUiTouch* Tab(int i) const { return i >= 0 && i < kTabs ? m_apTabs[i] : nullptr; }

    // Idle row 0, mouse-in rows 1, pressed row 2, no animation.
    static void StandardRows(GUiView* pView);
    // The dialogs' buttons: the same without a mouse-in row for the checked state.
    static void DialogRows(GUiView* pView);
    // Hides the screen with its children, moves the target to its top-left corner and shows it.
    static void HandOver(TCtUiBase* pFrom, TCtUiBase* pTarget);
    // The guild key: closes the screen when shown, shows it otherwise.
    static void Toggle(TCtUiBase* pScreen);
    // The screen the group's current tab names, seen from an information screen: the member or bulletin
    // screen (null when the UI system has none), the information screen itself for any other tab.
    static TCtUiBase* TabScreen(TCtUiBase& info, int iTab, int iMemberScreen, int iBulletinScreen);
    // An information screen opened or closed while the member or bulletin tab is current passes it on to that
    // screen; false for the information tab, which the screen handles itself.
    static bool PassToTab(TCtUiBase& info, int iTab, int iMemberScreen, int iBulletinScreen, bool bOpen);
    // Where a view sits in an array of views, -1 for none.
    template <class V, size_t N> static int IndexIn(V* const (&apViews)[N], const GUiObject* pView)
    {
        for (size_t i = 0; i < N; ++i)
            if (pView && pView == apViews[i])
                return (int)i;
        return -1;
    }
    static bool HasFocus(const GUiView* pView);

    // The guild screens' views, created at once, keyed with purple, at window layer + iLayerAdd: the
    // background picture (layer + 1), a text on purple, and a button with the standard rows.
    static GUiView* Background(TCtUiBase* pScreen, int iWidth, int iHeight, const char* pImage);
    static GUiText* Text(TCtUiBase* pScreen, int x, int y, int w, int h, const GUtString& s, int iAlign,
                         const GUiFont& font, int iLayerAdd);
    static GUiTouch* Button(TCtUiBase* pScreen, int x, int y, int w, int h, const char* pImage, int iLayerAdd);
    // The member lists' 12-pixel font in a colour, on black.
    static GUiFont ListFont(const GUiColor& colour);
    // The button beside the tabs that switches to the other guild kind ("uihmbu04"), at layer + 2.
    static GUiTouch* KindButton(TCtUiBase* pScreen);
    // The redoubt's click area and its hidden edit of iMaxBytes over the redoubt text, at layer + 3.
    static GUiTouch* RedoubtButton(TCtUiBase* pScreen, int x, int y, int w, int h);
    static GUiIMEEdit* RedoubtEdit(TCtUiBase* pScreen, int x, int y, int w, int h, int iAlign, const GUiFont& font,
                                   const GUiColor& background, int iMaxBytes);

    // The stage's guild systems (both kinds) and own player, null before they exist; a screen of the screen's UI system.
    static TCtGuildSystem* GuildSystem();
    static TCtNGuildSystem* NGuildSystem();
    static TPrPlayer* OwnPlayer();
    static TCtUiBase* Screen(const TCtUiBase& from, int iID);
    // The widgets a screen builds on opening go again on closing.
    template <class T> static void DeleteAndClear(T*& p)
    {
        delete p;
        p = nullptr;
    }

  private:
    GUiTouch* m_apTabs[kTabs] = {};
};
