#pragma once
// The data of an NPC that the client and the server share: its synchronised appearance. The order in
// which the fields are added and their ranges are the wire contract with the server.
#include "Brookfen/Player/TScSyncObj.h"
#include "KLib/Sync/GScElement.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class TMbNPC;
class GScSyncStub;

enum
{
    MB_NPC_APPEARANCE_VALUE_NUM = 9,
    MB_NPC_WORN_ITEM_NUM = 7,
    // Sync id of an NPC's appearance: the object id with this bit flipped.
    MB_NPC_APPEARANCE_SYNC_BIT = 0x6000000,
};

class TMbNPCAppearanceAttrObj : public TScSyncObj
{
  public:
    enum
    {
        kElementCount = 11,
        kPosGroup = 4,
    };

    TMbNPCAppearanceAttrObj();
    ~TMbNPCAppearanceAttrObj() override;

    void SetNPC(TMbNPC* pNPC) { m_pNPC = pNPC; }

    void OnFirstTimeReceiveCompleteData() override;
    void OnGroupChanged(int iGroup) override;
    void OnChanged(int iPosition, GScElement* pElement) override;
    void OnActiveUpdate(BOOL bActive) override;
    int CanUpdateChanged(GScSyncStub* pStub) override;
    int BaseCanUpdateChanged(GScSyncStub* pStub) { return TScSyncObj::CanUpdateChanged(pStub); }

    // Synchronised, in wire order.
    GScInteger m_iOID;         // [0]
    GScInteger m_iGlobalNPCID; // [2] key of the global NPC table
    GScInteger m_iValue1;      // [1]
    GScInteger m_iBoundSizeID; // [3]
    GScInteger m_iFlag8;       // [8]
    GScFloat m_fMoveSpeed;     // [9]
    GScInteger m_iTalk;        // [10] 1: offers a talk of the AI talk system
    GScInteger m_iDirection;   // [5]
    GScFloat m_fPos[3];        // [0] group 4

    // Local to the client, filled from the global NPC table.
    GScString m_sName;                                          // [11]
    GScString m_sModelName;                                     // [12]
    GScInteger m_iBodyType;                                     // [13]
    GScInteger m_iAppearanceValue[MB_NPC_APPEARANCE_VALUE_NUM]; // [14..22]; the first seven worn items
    GScInteger m_iExtra[2];

  private:
    TMbNPC* m_pNPC = nullptr;
};

class TMbNPC
{
  public:
    TMbNPC();
    // The object id, the global NPC id and the talk flag set at once (tools and tests).
    TMbNPC(int iOID, int iGlobalNPCID, BOOL bTalkNPC);
    virtual ~TMbNPC();
    TMbNPC(const TMbNPC&) = delete;
    TMbNPC& operator=(const TMbNPC&) = delete;

    virtual void OnReceiveCompleteData() {}
    virtual void OnAppearanceAttrChanged(GScSyncObj* /*pObj*/, GScElement* /*pElement*/) {}
    virtual void OnAppearanceAttrGroupChanged(int /*iGroup*/) {}
    virtual int CanUpdateAppearanceChanged(GScSyncStub* pStub);
    virtual void OnActiveUpdate(BOOL /*bActive*/) {}

    int GetOID() const { return m_Appearance.m_iOID.GetValue(); }
    int GetGlobalNPCID() const { return m_Appearance.m_iGlobalNPCID.GetValue(); }
    // The value the target frame shows in debug mode.
    int GetDebugValue() const { return m_Appearance.m_iValue1.GetValue(); }
    BOOL IsTalkNPC() const { return m_Appearance.m_iTalk.GetValue(); }
    int GetValue1() const { return m_Appearance.m_iValue1.GetValue(); }
    const GUtString& GetName() const { return m_Appearance.m_sName.GetValue(); }
    const GUtString& GetModelName() const { return m_Appearance.m_sModelName.GetValue(); }
    int GetBodyType() const { return m_Appearance.m_iBodyType.GetValue(); }
    int GetBoundSizeID() const { return m_Appearance.m_iBoundSizeID.GetValue(); }
    // 0 for a slot outside 0..6.
    int GetWornItem(int i) const;
    int GetAppearanceValue(int i) const;

    // Out-of-range ids are clamped with a log line.
    void SetOID(int iOID);
    void SetName(const GUtString& sName) { m_Appearance.m_sName = sName; }
    void SetModelName(const GUtString& sName) { m_Appearance.m_sModelName = sName; }
    // Out-of-range values are clamped with a log line.
    void SetBodyType(int iType);
    void SetAppearanceValue(int i, int iValue);

    TMbNPCAppearanceAttrObj* GetAppearanceAttrObj() { return &m_Appearance; }

    // The fighting code's target of the NPC; the server does not send one.
    int GetTarget() const { return m_iTarget; }
    void SetTarget(int iOID) { m_iTarget = iOID; }

  protected:
    GUtString m_sUnused1;
    GUtString m_sUnused1List[8];
    GUtString m_sUnused2;
    GUtString m_sUnused2List[8];
    float m_fUnused = 0.0f;
    TMbNPCAppearanceAttrObj m_Appearance;
    int m_iTarget = 0;
};
