#pragma once
// An item lying in the world: its model, whether the model is shown, and the blink that marks it.
#include "KLib/Utility/GUtTypes.h"
#include "WLib/MSnCreature.h"

#include <memory>
#include <vector>

class TCtBlinkControlBase;

class TCtItem
{
  public:
    // The item takes the model; null when it has none yet.
    TCtItem(int iID, MSnCreature* pModel);
    virtual ~TCtItem();
    TCtItem(const TCtItem&) = delete;
    TCtItem& operator=(const TCtItem&) = delete;

    int GetID() const { return m_iID; }
    MSnCreature* GetModel() const { return m_pModel.get(); }
    // Appends the node ids of the model's visible pieces.
    virtual void GetModelParts(std::vector<int>& ids) const;
    virtual void ShowModel(BOOL bShow);
    BOOL IsModelShown() const { return m_bShown; }

    // On while not blinking starts the blink; any other call stops it.
    void SetBlink(BOOL bOn);
    BOOL IsBlinking() const { return m_pBlink != nullptr; }
    TCtBlinkControlBase* GetBlinkControl() const { return m_pBlink.get(); }

  private:
    int m_iID;
    std::unique_ptr<MSnCreature> m_pModel;
    BOOL m_bShown;
    std::unique_ptr<TCtBlinkControlBase> m_pBlink;
};
