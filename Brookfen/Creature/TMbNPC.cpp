/*
 * Builds an NPC's appearance block and links it to its TMbNPC. The block's constructor sets ranges
 * and indices and registers the wire fields; sync events then go through the back pointer to the
 * NPC's virtual hooks. Setters that take ids or table values share MbSetChecked with the monster
 * code.
 */
#include "Brookfen/Creature/TMbNPC.h"

#include "Brookfen/Creature/TMbMonster.h"

TMbNPCAppearanceAttrObj::TMbNPCAppearanceAttrObj() : m_sName("", 16), m_sModelName("", 16)
{
    auto Int = [](GScInteger& e, int iIndex, int iMin, int iMax, int iInitial = 0)
    {
        // No clamping is switched on for these fields, so values from callers have to pass
        // MbSetChecked first.
        e = iInitial;
        e.SetRange(iMin, iMax, FALSE);
        e.SetIndex(iIndex);
    };
    Int(m_iOID, 0, 0, 0x1FFFFFF);
    Int(m_iGlobalNPCID, 2, 0, 0xFFFF);
    Int(m_iValue1, 1, 0, 255);
    Int(m_iBoundSizeID, 3, 0, 2);
    Int(m_iFlag8, 8, 0, 1, 1);
    m_fMoveSpeed.SetRange(0.0f, 10.0f, FALSE);
    m_fMoveSpeed.SetIndex(9);
    Int(m_iTalk, 10, 0, 1);
    Int(m_iDirection, 5, 0, 15);
    m_iDirection.SetUpdatePeriod(4);
    const float afRange[3] = {9000.0f, 9000.0f, 2500.0f};
    for (int i = 0; i < 3; ++i)
    {
        m_fPos[i].SetRange(-afRange[i], afRange[i], FALSE);
        m_fPos[i].SetIndex(0);
        m_fPos[i].SetGroup(kPosGroup);
        m_fPos[i].SetUpdatePeriod(4);
    }
    // This order is the wire order and differs from the indices: the global NPC id has index 2 but
    // goes before m_iValue1 with index 1. The count must stay equal to kElementCount, or
    // AddElement receives null pointers.
    GScElement* aWire[kElementCount] = {&m_iOID,    &m_iGlobalNPCID, &m_iValue1, &m_iBoundSizeID,
                                        &m_iFlag8,  &m_fMoveSpeed,   &m_iTalk,   &m_iDirection,
                                        &m_fPos[0], &m_fPos[1],      &m_fPos[2]};
    for (GScElement* p : aWire)
        AddElement(p);

    m_sName.SetIndex(11);
    m_sModelName.SetIndex(12);
    Int(m_iBodyType, 13, 0, 3);
    for (int i = 0; i < MB_NPC_APPEARANCE_VALUE_NUM; ++i)
        Int(m_iAppearanceValue[i], 14 + i, 0, 0xFFFF);
}

TMbNPCAppearanceAttrObj::~TMbNPCAppearanceAttrObj() = default;

void TMbNPCAppearanceAttrObj::OnFirstTimeReceiveCompleteData()
{
    if (m_pNPC)
        m_pNPC->OnReceiveCompleteData();
}

void TMbNPCAppearanceAttrObj::OnGroupChanged(int iGroup)
{
    if (m_pNPC)
        m_pNPC->OnAppearanceAttrGroupChanged(iGroup);
}

void TMbNPCAppearanceAttrObj::OnChanged(int, GScElement* pElement)
{
    if (m_pNPC && pElement)
        m_pNPC->OnAppearanceAttrChanged(this, pElement);
}

void TMbNPCAppearanceAttrObj::OnActiveUpdate(BOOL bActive)
{
    if (m_pNPC)
        m_pNPC->OnActiveUpdate(bActive);
}

int TMbNPCAppearanceAttrObj::CanUpdateChanged(GScSyncStub* pStub)
{
    return m_pNPC ? m_pNPC->CanUpdateAppearanceChanged(pStub) : BaseCanUpdateChanged(pStub);
}

// ---------------------------------------------------------------------------------------------------------

TMbNPC::TMbNPC()
{
    m_Appearance.SetNPC(this);
}

// Delegating to the default constructor sets the back pointer before the fields are written.
TMbNPC::TMbNPC(int iOID, int iGlobalNPCID, BOOL bTalkNPC) : TMbNPC()
{
    MbSetChecked(m_Appearance.m_iOID, iOID, "NPC object id");
    MbSetChecked(m_Appearance.m_iGlobalNPCID, iGlobalNPCID, "global NPC id");
    // The field holds 0..1, so a BOOL such as 2 is reduced to 1.
    m_Appearance.m_iTalk = bTalkNPC ? 1 : 0;
}

TMbNPC::~TMbNPC() = default;

int TMbNPC::CanUpdateAppearanceChanged(GScSyncStub* pStub)
{
    // Has to call the base version: the block's own CanUpdateChanged leads back to this method.
    return m_Appearance.BaseCanUpdateChanged(pStub);
}

int TMbNPC::GetWornItem(int i) const
{
    // Worn items are the first seven appearance values, so slot 7 gives 0 here while
    // GetAppearanceValue(7) reads the stored value.
    return i >= 0 && i < MB_NPC_WORN_ITEM_NUM ? m_Appearance.m_iAppearanceValue[i].GetValue() : 0;
}

int TMbNPC::GetAppearanceValue(int i) const
{
    return i >= 0 && i < MB_NPC_APPEARANCE_VALUE_NUM ? m_Appearance.m_iAppearanceValue[i].GetValue() : 0;
}

void TMbNPC::SetOID(int iOID)
{
    MbSetChecked(m_Appearance.m_iOID, iOID, "NPC object id");
}

void TMbNPC::SetBodyType(int iType)
{
    MbSetChecked(m_Appearance.m_iBodyType, iType, "body type");
}

void TMbNPC::SetAppearanceValue(int i, int iValue)
{
    if (i >= 0 && i < MB_NPC_APPEARANCE_VALUE_NUM)
        MbSetChecked(m_Appearance.m_iAppearanceValue[i], iValue, "NPC appearance value");
}
