#pragma once
// The pet window (78): a frame, the named child views the game's scripts build in it and the entry points
// through which the window and the pet code call those scripts by function name. Two update objects let a
// script animate a pet model shown in the window.
#include "Brookfen/Ui/TCtUiBase.h"
#include "VLib/Python/PyArg.h"

#include <map>
#include <string>
#include <vector>

class G3DMSCreature;
class SPySystem;
class TCtPet;

class TCtUiPet : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 78,
    };
    // The screen id is not kept.
    explicit TCtUiPet(GUiView* pParent = nullptr, int iScreenID = kScreenID);
    ~TCtUiPet() override;
    // The game stage's pet window, or null.
    static TCtUiPet* StageWindow();
    // The script host the window calls; null leaves every call failed.
    static void SetScriptHost(SPySystem* pHost);
    static SPySystem* GetScriptHost();

    int OnLClick(GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;

    virtual bool IsOpened() { return m_bOpened; }
    // 0 under a new name; -1 for a name taken, a null view or a view already held (nothing changes).
    int InsertUI(const GUtString& sName, GUiObject* pView);
    // 0 when the view under the name was deleted; -1 when no view has the name.
    int RemoveUI(const GUtString& sName);
    GUiObject* GetUI(const GUtString& sName) const;
    void _ClearAllUI();
    virtual void Refresh();
    virtual void NotifyCurrentPetEnable(bool bEnable);
    virtual void UpdateAttrBar();
    virtual void UpdateLearnPose();

  private:
    // The script function with the window first; false when the call failed.
    bool _Call(const char* pName, std::vector<SPyArg> vMore = {});
    void _DeleteViews();

    bool m_bOpened = false;
    std::map<std::string, GUiObject*> m_UIMap;
};

// Runs the held creature half a frame per update step.
class TCtUiPetCreatureUpdateFun : public UpdateObj
{
  public:
    explicit TCtUiPetCreatureUpdateFun(G3DMSCreature* pCreature) : m_pCreature(pCreature) {}
    void Update(int iSteps) override;

  private:
    G3DMSCreature* m_pCreature;
};

// Holds a pet for the scripts; its update does nothing.
class TCtUiPetCreatureUpdateFun1 : public UpdateObj
{
  public:
    explicit TCtUiPetCreatureUpdateFun1(TCtPet* pPet) : m_pPet(pPet) {}
    // The scripts read the pet; nothing runs per step.
    void Update(int) override {}
    TCtPet* GetPet() const { return m_pPet; }

  private:
    TCtPet* m_pPet;
};
