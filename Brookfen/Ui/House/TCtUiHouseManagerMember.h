#pragma once
// The house member manager (screen 39): the vice owners of the house the player stands in (tab 0) and
// the friends of his own house, five a page (tab 1). A friend is added by name and the chosen member
// removed through the house system, which checks the rights; the boards change only when the server's
// notices come back, so the window keeps no member data of its own.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiIMEEdit;
class GUiMessageBoardEx;
class GUiText;
class GUiTouch;
class TCtHouseSystem;

class TCtUiHouseManagerMember : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 262,
        kHeight = 188,
        kTabViceOwners = 0,
        kTabFriends = 1,
        kFriendsPerPage = 5,
        kNameBytes = 80,
    };
    TCtUiHouseManagerMember(GUiView* pParent, int iScreenID);
    ~TCtUiHouseManagerMember() override;

    virtual void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    // Always on the vice-owner tab; nothing while open.
    void Open();
    // The current tab, the dirty flags and the selections are kept.
    void Close();
    int IsOpened() const { return m_bOpen; }
    int GetCurrentTab() const { return m_iTab; }

    void ClearViceOwnerList();
    void AddViceOwner(const GUtString& sName, int iOID);
    void RemoveViceOwner(int iOID);
    // The friend page again from the own house's list.
    void RefreshFriendPage();
    void RemoveFriend(int iOID);
    // The tab's list is rebuilt at the next click on its tab button.
    void SetListDirty(int iTab);

    void Visible(BOOL bVisible, BOOL bRecursive) override;
    int OnLClick(GUiObject* pChild) override;
    void ResetUI() override;
    void OnUiClose() override;

    int GetScreenID() const { return m_iScreenID; }
    int GetFriendPage() const { return m_iFriendPage; }
    int GetFriendPageCount() const { return m_iFriendPages; }
    int GetSelectedLine(int iTab) const { return iTab == 0 || iTab == 1 ? m_aiSelected[iTab] : -1; }
    GUiMessageBoardEx* GetViceOwnerBoard() const { return m_pViceBoard; }
    GUiMessageBoardEx* GetFriendBoard() const { return m_pFriendBoard; }
    GUiTouch* GetViceOwnerTabButton() const { return m_pViceTab; }
    GUiTouch* GetFriendTabButton() const { return m_pFriendTab; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    GUiTouch* GetAddButton() const { return m_pAdd; }
    GUiTouch* GetDeleteButton() const { return m_pDelete; }
    GUiTouch* GetPageUpButton() const { return m_pPageUp; }
    GUiTouch* GetPageDownButton() const { return m_pPageDown; }
    GUiIMEEdit* GetNameEdit() const { return m_pNameEdit; }
    GUiText* GetTitle() const { return m_pTitle; }
    GUiText* GetHint() const { return m_pHint; }
    GUiText* GetNewCaption() const { return m_pNewCaption; }
    GUiText* GetListCaption() const { return m_pListCaption; }
    GUiText* GetPageText() const { return m_pPageText; }

  private:
    TCtHouseSystem* _System() const;
    void _SetBarButton(int bDown);
    GUtString _OwnershipHint() const;
    // The tab's board, captions and buttons; the friend page rebuilt first when it is dirty.
    void _ShowTab(int iTab);

    int m_iScreenID;
    int m_bOpen = 0;
    int m_iTab = kTabViceOwners;
    GUiView* m_pFace = nullptr;
    GUiTouch* m_pViceTab = nullptr;
    GUiTouch* m_pFriendTab = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_pAdd = nullptr;
    GUiTouch* m_pDelete = nullptr;
    GUiIMEEdit* m_pNameEdit = nullptr;
    GUiText* m_pNewCaption = nullptr;
    GUiText* m_pListCaption = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pHint = nullptr;
    GUiMessageBoardEx* m_pViceBoard = nullptr;
    GUiMessageBoardEx* m_pFriendBoard = nullptr;
    int m_abDirty[2] = {1, 1};
    int m_aiSelected[2] = {-1, -1};
    GUiText* m_pPageText = nullptr;
    GUiTouch* m_pPageUp = nullptr;
    GUiTouch* m_pPageDown = nullptr;
    int m_iFriendPage = 0;
    int m_iFriendPages = 0;
    TCtHouseSystem* m_pSystem = nullptr;
};
