#pragma once
// Flying combat visuals: a point-mass motion model that integrates forces into a velocity and turns
// along it (TCtMeModel), a model with its own scene creature (TCtMechinacsObject), one carrying an effect
// file (TCtMechinacsEffectObject), and systems that move a list of models together, optionally steering
// them at a target and dropping those that have passed it.
#include "Brookfen/Fight/TSFXManager.h"
#include "WLib/MSnCreature.h"
#include "engine/effects/R1Character.h"

#include <list>
#include <map>
#include <string>

// A magnitude and a unit direction.
struct TCtMeVector
{
    float fMagnitude = 0.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
// The sum of the two vectors as a magnitude and a direction; a sum below 1e-7 has no direction.
TCtMeVector MeVectorAdd(const TCtMeVector& a, const TCtMeVector& b);

class TCtMeModel
{
  public:
    TCtMeModel();
    virtual ~TCtMeModel() = default;

    // One update: forces (each scaled by a random 0.95 to 1.05) over the mass give the acceleration,
    // dt of it joins the velocity (clamped to the maximum speed), the position moves by the speed.
    virtual int Update(int iDt);
    // Rows: side, forward, up, position; the forward axis becomes the velocity's direction.
    virtual int SetTransform(const float afM[12]);
    virtual int GetTransform(float afM[12]);

    // A mass of 0 or less counts as 1.
    int SetMass(float fMass);
    int SetMaxSpeed(float fSpeed);
    int SetSpeed(float fSpeed);
    int SetForce(int iID, float fMagnitude, float x, float y, float z);

    const TCtMeVector& GetVelocity() const { return m_Velocity; }
    const TCtMeVector& GetAcceleration() const { return m_Acceleration; }
    const float* GetPosition() const { return m_mTransform + 9; }

  protected:
    float m_fMass;
    float m_fMaxSpeed;
    TCtMeVector m_Velocity;
    TCtMeVector m_Acceleration;
    std::map<int, TCtMeVector> m_Forces;
    float m_mTransform[12];
};

class TCtMechinacsObject : public TCtMeModel, public MSnCreature, public R1Character
{
  public:
    explicit TCtMechinacsObject(int iUniverseIdx);
    ~TCtMechinacsObject() override = default;

    int Update(int iDt) override;
    int SetTransform(const float afM[12]) override;

    int GetNumBones() override { return 0; }
    void GetBoneName(int iIndex, char* pName) override;
    int GetBoneNode(int) override { return 0; }
    float GetPoseTime() override { return 0.0f; }
    int GetNumPoses() override { return 0; }
    int UsePose(int) override { return 1; }
    // A plain model has no poses to play.
    void Play(float) override {}
    int GetNumWeapon() override { return 0; }
    int GetSkeletonBaseNode() override { return 0; }
    int GetWeaponID(int) override { return 0; }
    EffectVector QueryWeaponStartPos(int) override { return EffectVector(); }
    EffectVector QueryWeaponEndPos(int) override { return EffectVector(); }
    int Load(const char*) override { return 0; }

  protected:
    void _ApplyTransform();
};

class TCtMechinacsEffectObject : public TCtMechinacsObject
{
  public:
    explicit TCtMechinacsEffectObject(int iUniverseIdx);
    ~TCtMechinacsEffectObject() override;

    int Update(int iDt) override;
    void Show(BOOL bShow, int iA = -1, int iB = 2) override;
    // The same file shown again is not restarted; another replaces it.
    void SetEffect(const char* pFile);
    int GetEffectID() const { return m_iEffectID; }
    TSFXManager& GetSFXManager() { return m_SFXManager; }

  private:
    TSFXManager m_SFXManager;
    std::string m_sEffectFile;
    int m_iEffectID;
};

class TCtMechinacsSystem
{
  public:
    virtual ~TCtMechinacsSystem() = default;

    // 0 when inactive, else 1.
    virtual int Update(int iDt);
    void Add(TCtMeModel* pObject) { m_Objects.push_back(pObject); }
    int Contains(TCtMeModel* pObject) const;
    int Remove(TCtMeModel* pObject);
    void SetActive(BOOL bActive) { m_bActive = bActive; }
    int SetTarget(TCtMeModel* pTarget)
    {
        m_pTarget = pTarget;
        return 1;
    }
    void SetRemoveOnPass(BOOL bOn) { m_bRemoveOnPass = bOn; }
    void SetForce(float fForce) { m_fForce = fForce; }
    int GetCount() const { return static_cast<int>(m_Objects.size()); }

  protected:
    std::list<TCtMeModel*> m_Objects;
    int m_bActive = 0;
    float m_fForce = 0.0f;
    TCtMeModel* m_pTarget = nullptr;
    int m_bRemoveOnPass = 0;
};

// Points force 1 of every object at the target before each update.
class TCtTargetOriented : public TCtMechinacsSystem
{
  public:
    int Update(int iDt) override;
};
