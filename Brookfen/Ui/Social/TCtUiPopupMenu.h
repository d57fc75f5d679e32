#pragma once
// The context menus (screen 62): an invisible owner screen that keeps one menu per kind, made the first
// time the kind is shown, and the menus of the own avatar, other players, the own pet, houses, plots
// and house items. A menu lives from the right click that opens it to the next button release.
#include "Brookfen/Ui/Social/TCtUiPopupMenuTypes.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/UI/GUiMenu.h"

#include <vector>

class TCtGameStage;
class TCtHouseSystem;
class TPrPlayer;
class SPySystem;

// The common look; kinds override CreateMenu and OnItemClick.
class TCtUiPUMenuBase : public GUiPopupMenu
{
  public:
    explicit TCtUiPUMenuBase(GUiView* pParent);
    ~TCtUiPUMenuBase() override = default;

    int OnItemClick(const GUiEvent& e) override;
    // Each kind of menu adds its own entries.
    virtual void CreateMenu() {}

  protected:
    // The entry id of the item view that sent the event; 0 (no action) when none matches.
    int _ChosenID(const GUiEvent& e) const;
    // Clears the menu unless it is shown; FALSE when it is shown and must stay as it is.
    BOOL _StartMenu();
    void _Append(int iID, const GUtString& sName);
    // What the menus reach; the game stage's by default.
    virtual TCtGameStage* _Stage();
    virtual TPrPlayer* _OwnPlayer();
    virtual TCtHouseSystem* _HouseSystem();
};

// Every kind but the own avatar's is about one object: a player, the pet, a house or plot, or a house
// item key, set before each showing.
#define QM_PUMENU_TARGET                                                                                     \
  public:                                                                                                    \
    void SetTargetOID(unsigned int uOID) { m_uiTargetOID = uOID; }                                           \
    unsigned int GetTargetOID() const { return m_uiTargetOID; }                                              \
                                                                                                             \
  protected:                                                                                                 \
    unsigned int m_uiTargetOID = 0;                                                                          \
                                                                                                             \
  public:

// The two house item kinds decode the key each time they are built: bits 13 and up the house (10 bits),
// bit 12 inside, bits 0 to 11 the item index.
#define QM_PUMENU_HOUSE_ITEM                                                                                 \
  public:                                                                                                    \
    int GetHouseID() const { return m_iHouseID; }                                                            \
    int GetInside() const { return m_bInside; }                                                              \
    int GetItemIndex() const { return m_iItemIndex; }                                                        \
    int GetValue() const { return m_iValue; }                                                                \
                                                                                                             \
  protected:                                                                                                 \
    int m_iHouseID = 0;                                                                                      \
    int m_bInside = 0;                                                                                       \
    int m_iItemIndex = 0;                                                                                    \
    int m_iValue = 0;                                                                                        \
    /* Tip removed, menu cleared, key decoded, value fetched. */                                             \
    void _StartItemMenu();                                                                                   \
                                                                                                             \
  public:

// The house item key's three parts.
void TCtDecodeHouseItemKey(unsigned int uKey, int& iHouse, int& bInside, int& iItem);

class TCtUiPUMenuSelf : public TCtUiPUMenuBase, public TCtUiCBInterFace
{
  public:
    explicit TCtUiPUMenuSelf(GUiView* pParent) : TCtUiPUMenuBase(pParent) {}
    void CreateMenu() override;
    int OnItemClick(const GUiEvent& e) override;
    void OnTextOK(const GUtString& sText) override;
    void OnTextFail() override;
    int GetTextMode() const { return m_iTextMode; }

  private:
    void _AskText(int iMode);
    int m_iTextMode = TEXT_OK_NICKNAME;
};

class TCtUiPUMenuPC : public TCtUiPUMenuBase
{
    QM_PUMENU_TARGET
    explicit TCtUiPUMenuPC(GUiView* pParent) : TCtUiPUMenuBase(pParent) {}
    void CreateMenu() override;
    int OnItemClick(const GUiEvent& e) override;
};

// Reached only from scripts; no entries and no actions.
class TCtUiPUMenuNPC : public TCtUiPUMenuBase
{
    QM_PUMENU_TARGET
    explicit TCtUiPUMenuNPC(GUiView* pParent) : TCtUiPUMenuBase(pParent) {}
};

class TCtUiPUMenuMonster : public TCtUiPUMenuBase
{
    QM_PUMENU_TARGET
    explicit TCtUiPUMenuMonster(GUiView* pParent) : TCtUiPUMenuBase(pParent) {}
};

class TCtUiPUMenuItem : public TCtUiPUMenuBase
{
    QM_PUMENU_TARGET
    explicit TCtUiPUMenuItem(GUiView* pParent) : TCtUiPUMenuBase(pParent) {}
};

// Entries and actions come from the scripts' "OnPetPopupMenuCreate" and "OnPetPopupMenuClick".
class TCtUiPUMenuPet : public TCtUiPUMenuBase
{
    QM_PUMENU_TARGET
    explicit TCtUiPUMenuPet(GUiView* pParent) : TCtUiPUMenuBase(pParent) {}
    void CreateMenu() override;
    int OnItemClick(const GUiEvent& e) override;

  protected:
    virtual SPySystem* _ScriptHost();
};

class TCtUiPUMenuHouse : public TCtUiPUMenuBase
{
    QM_PUMENU_TARGET
    explicit TCtUiPUMenuHouse(GUiView* pParent) : TCtUiPUMenuBase(pParent) {}
    void CreateMenu() override;
    int OnItemClick(const GUiEvent& e) override;
};

class TCtUiPUMenuBuildArea : public TCtUiPUMenuBase
{
    QM_PUMENU_TARGET
    explicit TCtUiPUMenuBuildArea(GUiView* pParent) : TCtUiPUMenuBase(pParent) {}
    void CreateMenu() override;
    int OnItemClick(const GUiEvent& e) override;
};

class TCtUiPUMenuHouseItemUse : public TCtUiPUMenuBase
{
    QM_PUMENU_TARGET
    QM_PUMENU_HOUSE_ITEM
    explicit TCtUiPUMenuHouseItemUse(GUiView* pParent) : TCtUiPUMenuBase(pParent) {}
    void CreateMenu() override;
    int OnItemClick(const GUiEvent& e) override;

  protected:
    // The item's function names, in order.
    virtual std::vector<GUtString> _UseNames();
};

class TCtUiPUMenuHouseItemSell : public TCtUiPUMenuBase
{
    QM_PUMENU_TARGET
    QM_PUMENU_HOUSE_ITEM
    explicit TCtUiPUMenuHouseItemSell(GUiView* pParent) : TCtUiPUMenuBase(pParent) {}
    void CreateMenu() override;
    int OnItemClick(const GUiEvent& e) override;
};

class TCtUiPopupMenu : public TCtUiBase
{
  public:
    enum
    {
        kMenus = POPUP_TOTAL_NUM,
    };
    explicit TCtUiPopupMenu(GUiView* pParent);
    ~TCtUiPopupMenu() override;

    // Kinds 2, 3, 5 and any outside 0 to 9 show nothing.
    virtual void ShowPopupMenu(unsigned int uTargetOID, int iKind, int iX, int iY);
    void ResetUI() override;
    // Whether the menu of that index exists and is shown.
    virtual BOOL IsMenuVisible(int iIndex) const;
    // The menu of that index once made; null before, and for an index outside 0 to 9.
    TCtUiPUMenuBase* GetMenu(int iIndex) const
    {
        return iIndex >= 0 && iIndex < kMenus ? m_pPUMenu[iIndex] : nullptr;
    }

  protected:
    virtual TCtUiPUMenuBase* _MakeMenu(int iKind);
    static void _SetTarget(TCtUiPUMenuBase* pMenu, unsigned int uTargetOID);
    void _DeleteMenus();

    TCtUiPUMenuBase* m_pPUMenu[kMenus] = {};
};
