#pragma once
// The data of a pet that the client and the server share: its appearance (sent to everyone who sees the
// pet) and its personal data (sent to the owner only), and the record of one of the owner's pets. The
// order in which the elements are added and their ranges are the wire contract with the server.
#include "Brookfen/Player/TScSyncObj.h"
#include "KLib/Sync/GScElement.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <memory>

class GScSyncStub;
class TMbPet;
class TPtPetTableEntry;

enum
{
    MB_PET_EXTRA_ABILITY_NUM = 3,
    MB_PET_LEARN_POSE_NUM = 5,
    // Sync ids: the object id with these bits flipped.
    MB_PET_APPEARANCE_SYNC_BIT = 0x0D000000,
    MB_PET_PERSONAL_SYNC_BIT = 0x0E000000,
};

// The pet numbers scripts know by these names.
enum
{
    PET_EXTRA_ABILITY_MAX = MB_PET_EXTRA_ABILITY_NUM,
    PET_LEARNPOSE_MAX = MB_PET_LEARN_POSE_NUM,
    PET_ATTR_UPDATE_COUNT = 300,
    PET_LEARPOSE_EXP_MAX = 100,
    PET_LEARNPOSE_TYPE_ONCE = 0,
    PET_LEARNPOSE_TYPE_LOOP = 1,
    POSE_MAX_NUM = 5,
};
// An idle own pet follows again once its moving owner is farther than this, squared (200 units).
const float NEEDFOLLOWRANGESQRT = 40000.0f;

class TMbPetAppAttrObj : public TScSyncObj
{
  public:
    enum
    {
        kElementCount = 14,
        kPosGroup = 11,
    };

    explicit TMbPetAppAttrObj(TMbPet* pPet);
    ~TMbPetAppAttrObj() override;

    void OnFirstTimeReceiveCompleteData() override;
    void OnGroupChanged(int iGroup) override;
    void OnChanged(int iPosition, GScElement* pElement) override;
    void OnActiveUpdate(BOOL bActive) override;
    int CanUpdateChanged(GScSyncStub* pStub) override;
    int BaseCanUpdateChanged(GScSyncStub* pStub) { return TScSyncObj::CanUpdateChanged(pStub); }

    // Synchronised, in wire order; [index].
    GScInteger m_sciOID;                 // [0]
    GScInteger m_sciID;                  // [1] the pet table's key
    GScInteger m_sciFace;                // [3]
    GScFloat m_scfSpeed;                 // [6] current speed
    GScFloat m_scfSrcSpeed;              // [7] source speed
    GScInteger m_sciOwner;               // [8]
    GScString m_scsName;                 // [9]
    GScInteger m_sciSpaceId;             // [2]
    GScInteger m_sciLearnPlayPoseOrder;  // [10] -1 none
    GScInteger m_sciPose;                // [4]
    GScInteger m_sciState;               // [5] 1 plays a learned pose, 3 back to idle
    GScFloat m_scfPos[3];                // group 11

    // Kept locally, never sent.
    GScString m_scsModel;
    GScInteger m_sciBoundSize;
    GScInteger m_sciVisible;
    float m_fSpeedRatio = 1.0f;
    float m_fSpeedMdf = 0.0f;

  private:
    TMbPet* m_pPet;
};

class TMbPetPerAttrObj : public TScSyncObj
{
  public:
    enum
    {
        kElementCount = 14,
    };

    explicit TMbPetPerAttrObj(TMbPet* pPet);
    ~TMbPetPerAttrObj() override;

    void OnFirstTimeReceiveCompleteData() override;
    void OnGroupChanged(int iGroup) override;
    void OnChanged(int iPosition, GScElement* pElement) override;
    void OnActiveUpdate(BOOL bActive) override;
    int CanUpdateChanged(GScSyncStub* pStub) override;
    int BaseCanUpdateChanged(GScSyncStub* pStub) { return TScSyncObj::CanUpdateChanged(pStub); }

    GScInteger m_sciHungerLevel;                             // [1]
    GScFloat m_scfHungerSpeedRate;                           // [2]
    GScInteger m_sciFamiliarization;                         // [3]
    GScInteger m_sciHappiness;                               // [4]
    GScInteger m_sciDBID;                                    // [5]
    GScInteger m_sciTP;                                      // [6]
    GScInteger m_sciExtraAbility[MB_PET_EXTRA_ABILITY_NUM];  // [7..9]
    GScInteger m_sciLearnPoseExp[MB_PET_LEARN_POSE_NUM];     // [10..14] 100: learned

    GScInteger m_sciBoundSize; // local

  private:
    TMbPet* m_pPet;
};

class TMbPet
{
  public:
    TMbPet();
    // The object id set at once (tools and tests).
    explicit TMbPet(int iOID);
    virtual ~TMbPet();
    TMbPet(const TMbPet&) = delete;
    TMbPet& operator=(const TMbPet&) = delete;

    virtual void SetSpeedRatio(float fRatio);
    virtual void OnReceiveCompleteAppearanceData() {}
    virtual void OnAppearanceAttrChanged(GScElement* /*pElement*/) {}
    virtual void OnAppearanceAttrGroupChanged(int /*iGroup*/) {}
    virtual int CanUpdateAppearanceChanged(GScSyncStub* pStub) { return m_pApp->BaseCanUpdateChanged(pStub); }
    virtual void OnReceiveCompletePersonalData() {}
    virtual void OnPersonalAttrChanged(GScElement* /*pElement*/) {}
    virtual void OnPersonalAttrGroupChanged(int /*iGroup*/) {}
    virtual int CanUpdatePersonalChanged(GScSyncStub* pStub) { return m_pPer->BaseCanUpdateChanged(pStub); }
    virtual void OnActiveUpdate(BOOL /*bActive*/) {}

    // Out-of-range values are clamped with a log line.
    int MbOID() const { return m_pApp->m_sciOID.GetValue(); }
    void MbOID(int iOID);
    int MbID() const { return m_pApp->m_sciID.GetValue(); }
    void MbID(int iID);
    int GetDBID() const { return m_pPer->m_sciDBID.GetValue(); }
    void SetDBID(int iID) { m_pPer->m_sciDBID = iID; }
    const GUtString& GetName() const { return m_pApp->m_scsName.GetValue(); }
    void SetName(const GUtString& sName) { m_pApp->m_scsName = sName; }
    int GetHungerLevel() const { return m_pPer->m_sciHungerLevel.GetValue(); }
    void SetHungerLevel(int i);
    float GetHungerSpeedRate() const { return m_pPer->m_scfHungerSpeedRate.GetValue(); }
    void SetHungerSpeedRate(float f);
    int GetFamiliarization() const { return m_pPer->m_sciFamiliarization.GetValue(); }
    void SetFamiliarization(int i);
    int GetHappiness() const { return m_pPer->m_sciHappiness.GetValue(); }
    void SetHappiness(int i);
    int GetTP() const { return m_pPer->m_sciTP.GetValue(); }
    void SetTP(int i);
    // 0 outside 0..2; writes outside are ignored.
    int GetExAbility(int i) const;
    void SetExAbility(int i, int iValue);
    // 0 outside 0..4; writes outside are ignored.
    int GetLearnPoseExp(int i) const;
    void SetLearnPoseExp(int i, int iValue);

    TMbPetAppAttrObj* GetAppAttr() { return m_pApp.get(); }
    TMbPetPerAttrObj* GetPerAttr() { return m_pPer.get(); }
    const TMbPetAppAttrObj* GetAppAttr() const { return m_pApp.get(); }
    const TMbPetPerAttrObj* GetPerAttr() const { return m_pPer.get(); }

    void GetMbPosition(float* pfOut) const;
    void SetMbPosition(const float* pfPos);
    int GetMbFace() const { return m_pApp->m_sciFace.GetValue(); }
    void SetMbFace(int i);
    int GetMbSpaceId() const { return m_pApp->m_sciSpaceId.GetValue(); }
    void SetMbSpaceId(int i);
    float GetMbSpeed() const { return m_pApp->m_scfSrcSpeed.GetValue(); }
    void SetMbSpeed(float f);
    float GetCurrentSpeed() const { return m_pApp->m_scfSpeed.GetValue(); }
    int GetMbOwner() const { return m_pApp->m_sciOwner.GetValue(); }
    void SetMbOwner(int i);
    int GetMbBoundSize() const { return m_pPer->m_sciBoundSize.GetValue(); }
    void SetMbBoundSize(int i) { m_pPer->m_sciBoundSize = i; }
    int GetMbLearnPlayPoseOrder() const { return m_pApp->m_sciLearnPlayPoseOrder.GetValue(); }
    void SetMbLearnPlayPoseOrder(int i);
    int GetMbPose() const { return m_pApp->m_sciPose.GetValue(); }
    void SetMbPose(int i);
    int GetMbState() const { return m_pApp->m_sciState.GetValue(); }
    void SetMbState(int i);

    BOOL IsActiveUpdate() const { return m_pApp->GetReceivedActive(); }
    BOOL IsConnectionOn() const { return m_pApp->GetConnectionMode() == 152; }
    void SetPersonalDataOK() { m_bPersonalDataOK = 1; }
    void SetAppearanceDataOK() { m_bAppearanceDataOK = 1; }
    BOOL IsPersonalDataOK() const { return m_bPersonalDataOK; }
    BOOL IsAppearanceDataOK() const { return m_bAppearanceDataOK; }

    // The first learn-pose record (of the pet table's row, at most five) not yet learned, or the last one
    // when all are; -1 without a row or records.
    int GetLastLearnPoseIndex() const;
    // The pet table's row of the type, null without one.
    const TPtPetTableEntry* GetPetTableEntry() const;

  private:
    std::unique_ptr<TMbPetAppAttrObj> m_pApp;
    std::unique_ptr<TMbPetPerAttrObj> m_pPer;
    int m_bPersonalDataOK = 0;
    int m_bAppearanceDataOK = 0;
};

// One of the owner's pets, out or at home.
class TMbPetInfo
{
  public:
    TMbPetInfo() = default;

    void SetTypeID(int i) { m_uTypeID = (uint16_t)i; }
    int GetTypeID() const { return m_uTypeID; }
    void SetDBID(int i) { m_iDBID = i; }
    int GetDBID() const { return m_iDBID; }
    void SetName(const GUtString& s) { m_sName = s; }
    const GUtString& GetName() const { return m_sName; }
    void SetHungerLevel(int i) { m_iHungerLevel = Clamp100(i); }
    int GetHungerLevel() const { return m_iHungerLevel; }
    void SetHungerSpeedRate(float f) { m_fHungerSpeedRate = f; }
    float GetHungerSpeedRate() const { return m_fHungerSpeedRate; }
    void SetFamiliarization(int i) { m_iFamiliarization = i; }
    int GetFamiliarization() const { return m_iFamiliarization; }
    void SetHappiness(int i) { m_iHappiness = Clamp100(i); }
    int GetHappiness() const { return m_iHappiness; }
    void SetTP(int i) { m_iTP = Clamp100(i); }
    int GetTP() const { return m_iTP; }
    // Indexes outside the arrays read 0 and are not written.
    void SetExtraAbility(int i, int iValue);
    int GetExtraAbility(int i) const;
    // The number of leading non-zero entries.
    int GetExtraAbilitySize() const;
    void SetLearnPoseExp(int i, int iValue);
    int GetLearnPoseExp(int i) const;
    int GetLearnPoseSize() const;
    // Looked up on first use and kept.
    const TPtPetTableEntry* GetEntry() const;

    void SyncFromMbPet(const TMbPet& pet);
    void SyncToMbPet(TMbPet& pet) const;

    static int Clamp100(int i) { return i < 0 ? 0 : (i > 100 ? 100 : i); }

  private:
    uint16_t m_uTypeID = 0;
    int m_iDBID = 0;
    GUtString m_sName;
    int m_iHungerLevel = 0;
    float m_fHungerSpeedRate = 0.0f;
    int m_iFamiliarization = 0;
    int m_iHappiness = 0;
    int m_iTP = 0;
    uint16_t m_auExtraAbility[MB_PET_EXTRA_ABILITY_NUM] = {};
    uint16_t m_auLearnPoseExp[MB_PET_LEARN_POSE_NUM] = {};
    mutable const TPtPetTableEntry* m_pEntry = nullptr;
};
