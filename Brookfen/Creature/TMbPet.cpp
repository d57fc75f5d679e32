/*
 * Keeps a pet's state in two synchronised objects and copies it to and from a plain record. The
 * constructors of these objects give the elements their range, index and start value, then add
 * them in a fixed order. Setters on the pet write into the elements, through either a check that
 * logs and clamps or a silent clamp to 0..100. Arriving data runs the other way: callbacks of the
 * sync objects mark the pet's data as complete and hand changes to its virtual handlers, using a
 * plain pointer back to the pet that owns them.
 */
#include "Brookfen/Creature/TMbPet.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TPtPetTable.h"
#include "KLib/Utility/GUtLog.h"

#include <climits>
#include <cmath>

namespace
{
enum
{
    kClamp = 1,
    kInterval4 = 2,
};

// The start value defaults to 0, so an element with another resting value has to pass it, as the
// learn-pose order does with -1.
void Int(GScInteger& e, int iIndex, int iMin, int iMax, int iFlags = 0, int iInitial = 0)
{
    e.SetClamp((iFlags & kClamp) ? TRUE : FALSE);
    e.SetRange(iMin, iMax, (iFlags & kClamp) ? TRUE : FALSE);
    e = iInitial;
    e.SetIndex(iIndex);
    if (iFlags & kInterval4)
        e.SetUpdatePeriod(4);
}

void Float(GScFloat& e, int iIndex, float fMin, float fMax, int iFlags = 0, float fInitial = 0.0f)
{
    e.SetClamp((iFlags & kClamp) ? TRUE : FALSE);
    e.SetRange(fMin, fMax, (iFlags & kClamp) ? TRUE : FALSE);
    e = fInitial;
    e.SetIndex(iIndex);
    if (iFlags & kInterval4)
        e.SetUpdatePeriod(4);
}

// Values from scripts, tables and the server are clamped into the element's range with a log line.
void Checked(GScInteger& rField, int iValue, const char* pName)
{
    if (iValue < rField.MinValue() || iValue > rField.MaxValue())
    {
        debug_out.DisplayMsg(1, "Error", "pet data: %s %d outside %d..%d, clamped\n", pName, iValue,
                             rField.MinValue(), rField.MaxValue());
        // Only a value already known to be outside gets here, so one comparison picks the bound:
        // with the face's range 0..15, -3 becomes 0 and 20 becomes 15.
        iValue = iValue < rField.MinValue() ? rField.MinValue() : rField.MaxValue();
    }
    rField = iValue;
}

void Checked(GScFloat& rField, float fValue, const char* pName)
{
    // NaN fails both comparisons, so without its own test it would pass as in range and be stored.
    if (std::isnan(fValue) || fValue < rField.MinValue() || fValue > rField.MaxValue())
    {
        debug_out.DisplayMsg(1, "Error", "pet data: %s %f outside %f..%f, clamped\n", pName, (double)fValue,
                             (double)rField.MinValue(), (double)rField.MaxValue());
        // The negated comparison sends NaN to the minimum; a plain less-than would give it the
        // maximum. For a speed in 0..20, NaN becomes 0 and 25 becomes 20.
        fValue = !(fValue >= rField.MinValue()) ? rField.MinValue() : rField.MaxValue();
    }
    rField = fValue;
}

const TPtPetTableEntry* FindPetRow(int iTypeID)
{
    // Without loaded data the answer is null, the same as for a type that has no row, so callers
    // have to test the result.
    if (!g_pCommonData || !g_pCommonData->m_pPetTable)
        return nullptr;
    return static_cast<const TPtPetTableEntry*>(g_pCommonData->m_pPetTable->FindEntry(iTypeID));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// TMbPetAppAttrObj

TMbPetAppAttrObj::TMbPetAppAttrObj(TMbPet* pPet) : m_scsName("", 16), m_scsModel("", 16), m_pPet(pPet)
{
    // These calls do not run in index order: index 2 comes after 9, and 4 and 5 after 10. The
    // order in which elements are added is set by aWire below.
    Int(m_sciOID, 0, 0, 0x1FFFFFF);
    Int(m_sciID, 1, 0, 0xFFFF);
    Int(m_sciFace, 3, 0, 15, kInterval4);
    Float(m_scfSpeed, 6, 0.0f, 20.0f, kClamp, 3.0f);
    Float(m_scfSrcSpeed, 7, 0.0f, 20.0f, kClamp, 3.0f);
    Int(m_sciOwner, 8, 0, 0x1FFFFFF);
    m_scsName.SetIndex(9);
    Int(m_sciSpaceId, 2, 0, 255, kInterval4);
    Int(m_sciLearnPlayPoseOrder, 10, -1, 15, 0, -1);
    Int(m_sciPose, 4, 0, 255, kInterval4);
    Int(m_sciState, 5, 0, 3, kInterval4);
    const float afRange[3] = {9000.0f, 9000.0f, 2500.0f};
    for (int i = 0; i < 3; ++i)
    {
        // The three coordinates share index 0 with the object id, so the index cannot tell them
        // apart; the group number marks them as parts of one position.
        Float(m_scfPos[i], 0, -afRange[i], afRange[i], kInterval4);
        m_scfPos[i].SetGroup(kPosGroup);
    }
    // Moving, adding or dropping an entry shifts the ones behind it for the receiver.
    // kElementCount must match the list, here 11 single elements and 3 coordinates: with fewer
    // entries the rest of the array would be null and still be passed to AddElement().
    GScElement* aWire[kElementCount] = {&m_sciOID,      &m_sciID,      &m_sciFace,    &m_scfSpeed,
                                        &m_scfSrcSpeed, &m_sciOwner,   &m_scsName,    &m_sciSpaceId,
                                        &m_sciLearnPlayPoseOrder,      &m_sciPose,    &m_sciState,
                                        &m_scfPos[0],   &m_scfPos[1],  &m_scfPos[2]};
    for (GScElement* p : aWire)
        AddElement(p);
}

TMbPetAppAttrObj::~TMbPetAppAttrObj() = default;

void TMbPetAppAttrObj::OnFirstTimeReceiveCompleteData()
{
    // The flag is set before the handler runs, so an override can already rely on
    // IsAppearanceDataOK().
    m_pPet->SetAppearanceDataOK();
    m_pPet->OnReceiveCompleteAppearanceData();
}

void TMbPetAppAttrObj::OnGroupChanged(int iGroup)
{
    m_pPet->OnAppearanceAttrGroupChanged(iGroup);
}

void TMbPetAppAttrObj::OnChanged(int, GScElement* pElement)
{
    if (pElement)
        m_pPet->OnAppearanceAttrChanged(pElement);
}

void TMbPetAppAttrObj::OnActiveUpdate(BOOL bActive)
{
    // Both sync objects end in this one handler, and the argument does not tell which of them
    // became active or inactive.
    m_pPet->OnActiveUpdate(bActive);
}

int TMbPetAppAttrObj::CanUpdateChanged(GScSyncStub* pStub)
{
    // The pet's default answer comes back to this object through BaseCanUpdateChanged(), which
    // names the base class explicitly. Calling the virtual CanUpdateChanged() there would land
    // here again and recurse without end.
    return m_pPet->CanUpdateAppearanceChanged(pStub);
}

// ---------------------------------------------------------------------------------------------------------
// TMbPetPerAttrObj

TMbPetPerAttrObj::TMbPetPerAttrObj(TMbPet* pPet) : m_pPet(pPet)
{
    // A fresh object starts with hunger level 100 and rate 1.0; the other elements start at 0.
    Int(m_sciHungerLevel, 1, 0, 100, kClamp, 100);
    Float(m_scfHungerSpeedRate, 2, 0.0f, 10.0f, kClamp, 1.0f);
    Int(m_sciFamiliarization, 3, 0, 0xFFFF, kClamp);
    Int(m_sciHappiness, 4, 0, 100, kClamp);
    // The range covers every int, which is why SetDBID() can assign without a check.
    Int(m_sciDBID, 5, INT_MIN, INT_MAX);
    Int(m_sciTP, 6, 0, 100, kClamp);
    // The abilities take indexes 7..9 and the pose experience starts at 10, so a fourth ability
    // would collide with it. aWire also names each array slot singly and has to grow with the
    // counts.
    for (int i = 0; i < MB_PET_EXTRA_ABILITY_NUM; ++i)
        Int(m_sciExtraAbility[i], 7 + i, 0, 100, kClamp);
    for (int i = 0; i < MB_PET_LEARN_POSE_NUM; ++i)
        Int(m_sciLearnPoseExp[i], 10 + i, 0, 100, kClamp);
    GScElement* aWire[kElementCount] = {&m_sciHungerLevel,     &m_scfHungerSpeedRate, &m_sciFamiliarization,
                                        &m_sciHappiness,       &m_sciDBID,            &m_sciTP,
                                        &m_sciExtraAbility[0], &m_sciExtraAbility[1], &m_sciExtraAbility[2],
                                        &m_sciLearnPoseExp[0], &m_sciLearnPoseExp[1], &m_sciLearnPoseExp[2],
                                        &m_sciLearnPoseExp[3], &m_sciLearnPoseExp[4]};
    for (GScElement* p : aWire)
        AddElement(p);
}

TMbPetPerAttrObj::~TMbPetPerAttrObj() = default;

void TMbPetPerAttrObj::OnFirstTimeReceiveCompleteData()
{
    m_pPet->SetPersonalDataOK();
    m_pPet->OnReceiveCompletePersonalData();
}

void TMbPetPerAttrObj::OnGroupChanged(int iGroup)
{
    m_pPet->OnPersonalAttrGroupChanged(iGroup);
}

void TMbPetPerAttrObj::OnChanged(int, GScElement* pElement)
{
    if (pElement)
        m_pPet->OnPersonalAttrChanged(pElement);
}

void TMbPetPerAttrObj::OnActiveUpdate(BOOL bActive)
{
    m_pPet->OnActiveUpdate(bActive);
}

int TMbPetPerAttrObj::CanUpdateChanged(GScSyncStub* pStub)
{
    return m_pPet->CanUpdatePersonalChanged(pStub);
}

// ---------------------------------------------------------------------------------------------------------
// TMbPet

TMbPet::TMbPet()
    : m_pApp(std::make_unique<TMbPetAppAttrObj>(this)), m_pPer(std::make_unique<TMbPetPerAttrObj>(this))
{
}

// Delegating first makes sure both sync objects exist before MbOID() writes into one of them.
TMbPet::TMbPet(int iOID) : TMbPet()
{
    MbOID(iOID);
}

TMbPet::~TMbPet() = default;

void TMbPet::SetSpeedRatio(float fRatio)
{
    // The current speed is derived from the source speed each time, so ratios do not pile up: with
    // source 6, ratio 1.5 gives 9, and a following 0.5 gives 3, not 4.5.
    if (fRatio == 1.0f)
        m_pApp->m_scfSpeed = m_pApp->m_scfSrcSpeed.GetValue();
    else
        Checked(m_pApp->m_scfSpeed, m_pApp->m_scfSrcSpeed.GetValue() * fRatio, "speed");
    // The ratio is kept as given even if the speed was clamped: source 6 with ratio 5 stores speed
    // 20 and ratio 5.
    m_pApp->m_fSpeedRatio = fRatio;
}

void TMbPet::MbOID(int iOID)
{
    Checked(m_pApp->m_sciOID, iOID, "object id");
}

void TMbPet::MbID(int iID)
{
    Checked(m_pApp->m_sciID, iID, "type id");
}

void TMbPet::SetHungerLevel(int i)
{
    // This clamp is silent, unlike Checked(): 130 becomes 100 without a log line.
    m_pPer->m_sciHungerLevel = TMbPetInfo::Clamp100(i);
}

void TMbPet::SetHungerSpeedRate(float f)
{
    Checked(m_pPer->m_scfHungerSpeedRate, f, "hunger speed rate");
}

void TMbPet::SetFamiliarization(int i)
{
    Checked(m_pPer->m_sciFamiliarization, i, "familiarization");
}

void TMbPet::SetHappiness(int i)
{
    m_pPer->m_sciHappiness = TMbPetInfo::Clamp100(i);
}

void TMbPet::SetTP(int i)
{
    m_pPer->m_sciTP = TMbPetInfo::Clamp100(i);
}

int TMbPet::GetExAbility(int i) const
{
    return i >= 0 && i < MB_PET_EXTRA_ABILITY_NUM ? m_pPer->m_sciExtraAbility[i].GetValue() : 0;
}

void TMbPet::SetExAbility(int i, int iValue)
{
    if (i >= 0 && i < MB_PET_EXTRA_ABILITY_NUM)
        Checked(m_pPer->m_sciExtraAbility[i], iValue, "extra ability");
}

int TMbPet::GetLearnPoseExp(int i) const
{
    return i >= 0 && i < MB_PET_LEARN_POSE_NUM ? m_pPer->m_sciLearnPoseExp[i].GetValue() : 0;
}

void TMbPet::SetLearnPoseExp(int i, int iValue)
{
    if (i >= 0 && i < MB_PET_LEARN_POSE_NUM)
        m_pPer->m_sciLearnPoseExp[i] = TMbPetInfo::Clamp100(iValue);
}

// The caller provides room for three floats.
void TMbPet::GetMbPosition(float* pfOut) const
{
    for (int i = 0; i < 3; ++i)
        pfOut[i] = m_pApp->m_scfPos[i].GetValue();
}

void TMbPet::SetMbPosition(const float* pfPos)
{
    // Each axis is checked by itself, so a bad coordinate does not discard the others: 9500, 10,
    // 3000 is stored as 9000, 10, 2500.
    for (int i = 0; i < 3; ++i)
        Checked(m_pApp->m_scfPos[i], pfPos[i], "position");
}

void TMbPet::SetMbFace(int i)
{
    Checked(m_pApp->m_sciFace, i, "face");
}

void TMbPet::SetMbSpaceId(int i)
{
    Checked(m_pApp->m_sciSpaceId, i, "space id");
}

void TMbPet::SetMbSpeed(float f)
{
    Checked(m_pApp->m_scfSrcSpeed, f, "speed");
    // Copies the checked source value rather than the argument. The current speed is then without
    // any ratio until SetSpeedRatio() is called again.
    m_pApp->m_scfSpeed = m_pApp->m_scfSrcSpeed.GetValue();
}

void TMbPet::SetMbOwner(int i)
{
    Checked(m_pApp->m_sciOwner, i, "owner");
}

void TMbPet::SetMbLearnPlayPoseOrder(int i)
{
    Checked(m_pApp->m_sciLearnPlayPoseOrder, i, "learn-pose order");
}

void TMbPet::SetMbPose(int i)
{
    Checked(m_pApp->m_sciPose, i, "pose");
}

void TMbPet::SetMbState(int i)
{
    Checked(m_pApp->m_sciState, i, "state");
}

const TPtPetTableEntry* TMbPet::GetPetTableEntry() const
{
    return FindPetRow(MbID());
}

int TMbPet::GetLastLearnPoseIndex() const
{
    const TPtPetTableEntry* pRow = GetPetTableEntry();
    if (!pRow || pRow->GetPoseDataSize() == 0)
        return -1;
    int iCount = pRow->GetPoseDataSize();
    // A row may list more poses than the pet has experience slots; the surplus is left out.
    if (iCount > MB_PET_LEARN_POSE_NUM)
        iCount = MB_PET_LEARN_POSE_NUM;
    // With three records, experience 100, 40, 0 gives index 1. With 100, 100, 100 the loop finds
    // nothing and the last index, 2, is returned.
    for (int i = 0; i < iCount; ++i)
        if (GetLearnPoseExp(i) < 100)
            return i;
    return iCount - 1;
}

// ---------------------------------------------------------------------------------------------------------
// TMbPetInfo

void TMbPetInfo::SetExtraAbility(int i, int iValue)
{
    if (i >= 0 && i < MB_PET_EXTRA_ABILITY_NUM)
        m_auExtraAbility[i] = (uint16_t)iValue;
}

int TMbPetInfo::GetExtraAbility(int i) const
{
    return i >= 0 && i < MB_PET_EXTRA_ABILITY_NUM ? m_auExtraAbility[i] : 0;
}

int TMbPetInfo::GetExtraAbilitySize() const
{
    // Counting stops at the first zero, so 5, 0, 7 gives 1 and the entry behind the gap is not
    // counted.
    int n = 0;
    while (n < MB_PET_EXTRA_ABILITY_NUM && m_auExtraAbility[n] != 0)
        ++n;
    return n;
}

void TMbPetInfo::SetLearnPoseExp(int i, int iValue)
{
    // The clamp has to come before the cast: -1 becomes 0 here, while the cast alone would turn it
    // into 65535.
    if (i >= 0 && i < MB_PET_LEARN_POSE_NUM)
        m_auLearnPoseExp[i] = (uint16_t)Clamp100(iValue);
}

int TMbPetInfo::GetLearnPoseExp(int i) const
{
    return i >= 0 && i < MB_PET_LEARN_POSE_NUM ? m_auLearnPoseExp[i] : 0;
}

int TMbPetInfo::GetLearnPoseSize() const
{
    int n = 0;
    while (n < MB_PET_LEARN_POSE_NUM && m_auLearnPoseExp[n] != 0)
        ++n;
    return n;
}

const TPtPetTableEntry* TMbPetInfo::GetEntry() const
{
    // Only a row that was found is kept; a failed lookup is repeated on the next call, so asking
    // before the table is loaded does not fix the answer at null. The type id has to be set before
    // the first successful lookup.
    if (!m_pEntry)
        m_pEntry = FindPetRow(m_uTypeID);
    return m_pEntry;
}

void TMbPetInfo::SyncFromMbPet(const TMbPet& pet)
{
    // Type id, DBID and name are not read back; the record keeps its own.
    SetHungerLevel(pet.GetHungerLevel());
    SetHungerSpeedRate(pet.GetHungerSpeedRate());
    SetFamiliarization(pet.GetFamiliarization());
    SetHappiness(pet.GetHappiness());
    SetTP(pet.GetTP());
    for (int i = 0; i < MB_PET_EXTRA_ABILITY_NUM; ++i)
        SetExtraAbility(i, pet.GetExAbility(i));
    for (int i = 0; i < MB_PET_LEARN_POSE_NUM; ++i)
        SetLearnPoseExp(i, pet.GetLearnPoseExp(i));
}

void TMbPetInfo::SyncToMbPet(TMbPet& pet) const
{
    // The type id is not passed on, so the pet needs MbID() set separately. The pet's setters
    // apply their own limits again, which matters for familiarization: the record stores it
    // unchecked, and 70000 would be logged and stored as 65535.
    pet.SetDBID(m_iDBID);
    pet.SetName(m_sName);
    pet.SetHungerLevel(m_iHungerLevel);
    pet.SetHungerSpeedRate(m_fHungerSpeedRate);
    pet.SetFamiliarization(m_iFamiliarization);
    pet.SetHappiness(m_iHappiness);
    pet.SetTP(m_iTP);
    for (int i = 0; i < MB_PET_EXTRA_ABILITY_NUM; ++i)
        pet.SetExAbility(i, m_auExtraAbility[i]);
    for (int i = 0; i < MB_PET_LEARN_POSE_NUM; ++i)
        pet.SetLearnPoseExp(i, m_auLearnPoseExp[i]);
}
