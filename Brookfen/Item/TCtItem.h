#pragma once
// A thing with a model in the world that is no creature: a ground item, a weapon hung on a character, a
// house or house item, a build-area sign. It owns at most one model (a creature model or a plain one),
// its own effects, a blink highlight and the trail a swung weapon leaves.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnModel.h"
#include "engine/effects/R1Character.h"

#include <array>
#include <deque>
#include <memory>
#include <vector>

class MSnSpace;
class TCtBlinkControlBase;
class TCtItem;
class TSFXManager;

// Creature model that knows its item; it hangs itself on the item's owner once loaded.
class _TCtKXCItem : public MSnCreature
{
  public:
    _TCtKXCItem(TCtItem* pItem, const char* pFile, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
                const float* pfUp, BOOL bFloor, BOOL bLoadNow, int iUniverseIdx, BOOL bShare);
    void Show(BOOL bShow, int iA = -1, int iB = 2) override;
    void OnObjectLoaded() override;
    TCtItem* m_pBelongItem;
};

// Plain model that knows its item.
class _TCtKX3Item : public MSnModel
{
  public:
    _TCtKX3Item(TCtItem* pItem, const char* pFile, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
                const float* pfUp, BOOL bFloor, BOOL bLoadNow, int iUniverseIdx, BOOL bShare);
    void OnObjectLoaded() override;
    TCtItem* m_pBelongItem;
};

class TCtItem : public R1Character
{
  public:
    enum
    {
        kLoadNone = 0,
        kLoadDone = 1,
        kLoadSame = 2,
        kTrailKept = 3,
        kTrailSamples = 15,
        kTrailVertices = kTrailSamples + 2,
        kTrailFloats = 8,
    };

    // The id names a ground item; an adopted model (may be null) becomes the creature model.
    explicit TCtItem(int iID = 0, MSnCreature* pModel = nullptr);
    ~TCtItem() override;
    TCtItem(const TCtItem&) = delete;
    TCtItem& operator=(const TCtItem&) = delete;

    int GetID() const { return m_iID; }
    void SetID(int iID) { m_iID = iID; }

    // R1Character: one bone, the model.
    int GetNumBones() override { return 1; }
    void GetBoneName(int iIndex, char* pName) override;
    int GetBoneNode(int iIndex) override;
    float GetPoseTime() override { return 0.0f; }
    int GetNumPoses() override { return 0; }
    int UsePose(int) override { return 1; }
    void Play(float) override {}
    int GetNumWeapon() override { return 0; }
    int GetSkeletonBaseNode() override;
    int GetWeaponID(int) override { return 0; }
    EffectVector QueryWeaponStartPos(int) override { return EffectVector(); }
    EffectVector QueryWeaponEndPos(int) override { return EffectVector(); }
    int Load(const char*) override { return 0; }

    // 0 unloaded (empty name), 1 loaded, 2 the same file and sharing flag already.
    int LoadModel(const GUtString& sFile, int iSpaceID, const float* pfPos, BOOL bCreature, BOOL bLoadNow,
                  BOOL bShare, int iUniverseIdx);
    void UnloadModel();
    // The creature model when there is one, else the plain model; may be null.
    MSnNodeEx* GetModel() const;
    MSnCreature* GetCreatureModel() const { return m_pCreature.get(); }
    MSnModel* GetPlainModel() const { return m_pPlain.get(); }
    void GetModelFileName(GUtString& sOut) const { sOut = m_sModelFile; }
    const GUtString& GetAttachPartName() const { return m_sAttachPart; }
    BOOL GetGeometrySharing() const { return m_bGeometrySharing; }

    void AttachTo(MSnCreature* pOwner, const GUtString& sPart);
    MSnCreature* GetOwnerCharacter() const { return m_pOwner; }
    // Hangs the model on the owner's part (or the owner itself); called again once the model loads.
    void _AttachToOwner();

    virtual void ShowModel(BOOL bModel, BOOL bEffects = FALSE);
    BOOL IsModelShown() const { return m_bModelShown; }
    BOOL IsEffectsShown() const { return m_bEffectsShown; }

    BOOL HasNode(NODEid idNode) const;
    // Appends the node ids of the model's shown pieces.
    virtual void GetModelParts(std::vector<int>& ids) const;

    TSFXManager* GetSFXManager();
    int AddSFx(int iID, const GUtString& sFile, BOOL bA, BOOL bB);
    int PlayEffect(const GUtString& sFile);
    int ShowSFx(int iID, BOOL bShow);
    int DelSFx(int iID);
    void UpdateSFx(int iSteps);
    BOOL HasSFXManager() const { return m_pSFX != nullptr; }

    // On creates the one blink control, off deletes it; repeated calls change nothing.
    void SetBlink(BOOL bOn);
    BOOL IsBlinking() const { return m_pBlink != nullptr; }
    TCtBlinkControlBase* GetBlinkControl() const { return m_pBlink.get(); }
    void SetBlinkColorFactor(float fR, float fG, float fB);
    const float* GetBlinkColorFactor() const { return m_afBlinkFactor; }
    // The model's basic material (four colours), or FALSE without a model.
    BOOL GetMaterial(float (*pafColors)[3]) const;
    void SetMaterial(const float (*pafColors)[3]);
    float (*SavedMaterial())[3] { return m_afSavedMaterial; }

    // Draws the trail behind the blade; 0 when the model lacks its blade points or no trail node exists.
    int UpdateTrail();
    void StopTrail();
    const std::deque<std::array<float, 3>>& GetTrailPoints() const { return m_TrailPoints; }
    NODEid GetTrailNode() const { return m_idTrailNode; }

    // Spline helpers (the dropped items' flight arc uses them too).
    static void BuildKnotVector(int* piKnots, int n, int iOrder);
    static void SampleBSpline(const float (*pafControl)[3], int n, const int* piKnots, int iOrder,
                              float (*pafOut)[3], int iSamples);
    static float BSplineBasis(int i, int iOrder, const int* piKnots, float t);
    // The trail mesh for blade start s, tip e and the kept tips (newest first, 2 or 3); the triangle count.
    static int BuildTrailMesh(const float* pfStart, const float* pfTip,
                              const std::deque<std::array<float, 3>>& points, int iMaterial,
                              float* pfVertices, int32_t* piTriangles);

  protected:
    // Engine seams: the scene calls the item makes, which a test records.
    virtual void _SetNodeVisible(NODEid idNode, int iVisible);
    virtual BOOL _GetNodePosition(NODEid idNode, float* pfPos);
    virtual void _SetNodeParent(NODEid idNode, NODEid idParent);
    virtual NODEid _CreateTrailNode();
    virtual int _CreateTrailMaterial();
    // Drops the node's current mesh (label -2).
    virtual void _ClearTrailMesh(NODEid idNode);
    virtual void _SetTrailMesh(NODEid idNode, const float* pfVertices, int iVertices,
                               const int32_t* piTriangles, int iTriangles);
    virtual void _DeleteTrail(NODEid idNode, int iMaterial);

    friend class _TCtKXCItem;
    NODEid _FindCreaturePart(const char* pName) const;

  private:
    int m_iID;
    GUtString m_sAttachPart;
    GUtString m_sModelFile;
    MSnCreature* m_pOwner;
    std::unique_ptr<MSnModel> m_pPlain;
    std::unique_ptr<MSnCreature> m_pCreature;
    NODEid m_idTrailNode;
    int m_iTrailMaterial;
    std::deque<std::array<float, 3>> m_TrailPoints;
    std::unique_ptr<TSFXManager> m_pSFX;
    std::unique_ptr<TCtBlinkControlBase> m_pBlink;
    float m_afSavedMaterial[4][3];
    float m_afBlinkFactor[3];
    BOOL m_bModelShown;
    BOOL m_bEffectsShown;
    BOOL m_bGeometrySharing;
};
