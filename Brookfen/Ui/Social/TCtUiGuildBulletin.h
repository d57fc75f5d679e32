#pragma once
// The guild bulletin (screen 17): the guild's topic and up to ten bulletin lines. The leader edits and
// sends them, every other member reads them.
#include "Brookfen/Ui/Social/TCtGuildBulletinViews.h"
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiGuildBulletin : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 17,
        UI_GUILD_BULLETIN_WIDTH = TCtGuildBulletinViews::WIDTH,
        UI_GUILD_BULLETIN_HEIGHT = TCtGuildBulletinViews::HEIGHT,
    };
    TCtUiGuildBulletin(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    // As the game UI system makes it.
    explicit TCtUiGuildBulletin(GUiView* pParent) : TCtUiGuildBulletin(GUiColor_Purple, TRUE, TRUE, pParent) {}
    ~TCtUiGuildBulletin() override;

    int OnLClick(GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;

    virtual void RefreshBulletin();
    virtual void SetRefreshPending(bool b) { m_bRefreshPending = b; }
    bool IsRefreshPending() const { return m_bRefreshPending; }
    void SendBulletin();
    void ClearBulletin();
    void SwitchTab(int iTab);
    // The stage's question, so that typing into the editors does not trigger hot keys.
    virtual BOOL IsInputView(const GUiView* pView) const;

    const TCtGuildBulletinViews& Views() const { return m_Views; }

  private:
    bool _IsLeader() const;

    bool m_bRefreshPending = false;
    bool m_bLoaded = false;
    TCtGuildBulletinViews m_Views;
};
