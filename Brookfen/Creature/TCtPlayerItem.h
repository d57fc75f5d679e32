#pragma once
// The holder of one model that hangs on a player's body (a weapon, the forearm item, the robot back item):
// what it loaded, where it is attached, whether model and effect are shown, its opacity, its effect dummy
// and the effects started on it.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <map>
#include <memory>

class MSnCreature;
class MSnNodeEx;
class TCtItem;

class TCtPlayerItem
{
  public:
    TCtPlayerItem();
    ~TCtPlayerItem();
    TCtPlayerItem(const TCtPlayerItem&) = delete;
    TCtPlayerItem& operator=(const TCtPlayerItem&) = delete;

    // The body the model hangs on; its space and universe take the model. Without one only the names are
    // kept.
    void SetOwner(MSnCreature* pOwner) { m_pOwner = pOwner; }
    // Model kind 1 is a creature model, 0 a plain one. An empty name removes the model and answers 0;
    // the same name with the same effect setting answers 2; otherwise 1. The model shares its geometry
    // with the cache only without the effect (the efficacy changes its own copy).
    int LoadModel(const GUtString& sName, int iModelKind, BOOL bEffectOff);
    void RemoveModel();
    BOOL HasModel() const { return !m_sModel.IsEmpty(); }
    const GUtString& GetModelName() const { return m_sModel; }
    int GetModelKind() const { return m_iModelKind; }
    // The dummy or bone of the body the model hangs on; empty while loose.
    void AttachTo(const GUtString& sName);
    const GUtString& GetAttach() const { return m_sAttach; }

    void ShowModel(BOOL bModel, BOOL bEffect);
    BOOL IsModelShown() const { return m_bModelShown; }
    BOOL IsEffectShown() const { return m_bEffectShown; }
    void SetOpacity(float f);
    // The loaded engine model (creature or plain); null without one.
    MSnNodeEx* GetEngineModel() const;
    TCtItem* GetItem() const { return m_pItem.get(); }
    float GetOpacity() const { return m_fOpacity; }
    void SetDummyName(const GUtString& s) { m_sDummy = s; }
    const GUtString& GetDummyName() const { return m_sDummy; }

    // Starts the effect on the item model's own effects (looping, shown); id -1 starts a new one. The
    // effect's id, or -1 when it did not start (no model item yet, or a file that does not load).
    int AddSFx(int iID, const GUtString& sName);
    void RemoveSFx(int iID);
    // The name of a running effect, or null.
    const GUtString* GetSFx(int iID) const;
    int GetSFxCount() const { return static_cast<int>(m_Effects.size()); }
    void UpdateSFx(int iSteps);
    // A trail step of the item model behind its blade; the reset takes the drawn trail away.
    void UpdateTrail();
    void ResetTrail();
    int GetTrailSteps() const { return m_iTrailSteps; }

  private:
    MSnCreature* m_pOwner = nullptr;
    std::unique_ptr<TCtItem> m_pItem;
    GUtString m_sModel;
    int m_iModelKind = 0;
    BOOL m_bEffectOff = FALSE;
    GUtString m_sAttach;
    int m_bModelShown = 0;
    int m_bEffectShown = 0;
    float m_fOpacity = 1.0f;
    GUtString m_sDummy;
    std::map<int, GUtString> m_Effects;
    int m_iEffectSteps = 0;
    int m_iTrailSteps = 0;
};
