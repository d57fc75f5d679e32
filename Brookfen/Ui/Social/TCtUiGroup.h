#pragma once
// The party window (screen 65): the own party's name, its six members and the experience mode, with the
// party requests. Without a party the name and mode are chosen and the party created; the leader may
// disband it and remove a selected member; any member may leave. The party system does the rest.
#include "Brookfen/Social/TGpGroupMsg.h"
#include "Brookfen/Ui/TCtUiBase.h"

class GUiFont;
class GUiIMEEdit;
class GUiText;
class GUiTouch;
class TCtGroupSystem;

class TCtUiGroup : public TCtUiBase
{
  public:
    enum
    {
        UI_GROUP_WIDTH = 194,
        UI_GROUP_HEIGHT = 186,
        kMembers = 6,
        kNameBytes = 16,
    };
    TCtUiGroup(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiGroup() override;

    int OnLClick(GUiObject* pView) override;
    // Showing with the children keeps the action buttons of the last refresh.
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void OnUiOpen() override;
    void OnUiClose() override;
    // Re-reads the own party and sets every view; nothing while hidden.
    virtual void RefreshGroupInfo();
    void RefreshMembers();

    int GetExpMode() const { return m_iExpMode; }
    int GetSelected() const { return m_iSelected; }
    BOOL IsLeader() const { return m_bLeader; }
    const TGpGroupInfo& GetGroupInfo() const { return m_Info; }
    GUiIMEEdit* GetNameEdit() const { return m_pName; }
    GUiText* GetMemberLine(int i) const { return i >= 0 && i < kMembers ? m_pMember[i] : nullptr; }
    GUiView* GetModeMark(int iMode) const { return iMode ? m_pMark1 : m_pMark0; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    GUiTouch* GetDismissButton() const { return m_pDismiss; }
    GUiTouch* GetKickButton() const { return m_pKick; }
    GUiTouch* GetQuitButton() const { return m_pQuit; }
    GUiTouch* GetCreateButton() const { return m_pCreate; }

  protected:
    virtual TCtGroupSystem* _GroupSystem();

  private:
    void _ShowMode(int iMode);
    void _RecruitCaption();
    void _ShowButtons(int iButtons);

    enum
    {
        kDismiss = 1,
        kKick = 2,
        kQuit = 4,
        kCreate = 8,
    };

    TGpGroupInfo m_Info;
    BOOL m_bLeader = FALSE;
    int m_iExpMode = 1;
    int m_iSelected = -1;
    // The action buttons the last refresh showed; all four before the first.
    int m_iButtons = kDismiss | kKick | kQuit | kCreate;
    GUiFont* m_pNormalFont = nullptr;
    GUiFont* m_pBlackFont = nullptr;
    GUiFont* m_pSelectFont = nullptr;
    GUiView* m_pBG = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiIMEEdit* m_pName = nullptr;
    GUiText* m_pModeLabel = nullptr;
    GUiText* m_pMode0Label = nullptr;
    GUiText* m_pMode1Label = nullptr;
    GUiText* m_pMember[kMembers] = {};
    GUiView* m_pMark0 = nullptr;
    GUiView* m_pMark1 = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_pDismiss = nullptr;
    GUiTouch* m_pKick = nullptr;
    GUiTouch* m_pQuit = nullptr;
    GUiTouch* m_pCreate = nullptr;
};
