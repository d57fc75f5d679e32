#include "Brookfen/Creature/TPtPetMsg.h"

#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

namespace
{
// The integer part plus the offset, kept inside the field so a far value cannot spill into the next one.
int PosField(float f, int iOffset, int iBits)
{
    long long ll = (long long)(int)f + iOffset;
    const long long llMax = (1LL << iBits) - 1;
    return (int)(ll < 0 ? 0 : (ll > llMax ? llMax : ll));
}

// A field that sends only the value's low bits, so a far value cannot spill into the next one.
template <class A> void LowBits(A& a, int& iValue, int iBits)
{
    int v = iValue & (int)((1u << iBits) - 1u);
    a.Int(v, iBits);
    if constexpr (A::kReading)
        iValue = v;
}

template <class A> void Position(A& a, float& f, int iOffset, int iBits)
{
    int v = PosField(f, iOffset, iBits);
    a.Int(v, iBits);
    if constexpr (A::kReading)
        f = (float)(v - iOffset);
}

// One property of a pet record through its getter and setter (the setter keeps its own range).
template <class A>
void Property(A& a, TMbPetInfo& info, int iBits, int (TMbPetInfo::*pGet)() const,
              void (TMbPetInfo::*pSet)(int))
{
    int v = (info.*pGet)();
    LowBits(a, v, iBits);
    if constexpr (A::kReading)
        (info.*pSet)(v);
}

// A counted run of a record's small values; every sent value is read so the next record stays aligned,
// the setter keeps those the record has room for.
template <class A>
void Values(A& a, TMbPetInfo& info, int iCountBits, int iBits, int (TMbPetInfo::*pSize)() const,
            int (TMbPetInfo::*pGet)(int) const, void (TMbPetInfo::*pSet)(int, int))
{
    int n = (info.*pSize)();
    a.Int(n, iCountBits);
    for (int i = 0; i < n && a.Good(); ++i)
    {
        int v = (info.*pGet)(i);
        LowBits(a, v, iBits);
        if constexpr (A::kReading)
            (info.*pSet)(i, v);
    }
}

template <class A> void PetInfoFields(A& a, TMbPetInfo& info)
{
    Property(a, info, 10, &TMbPetInfo::GetTypeID, &TMbPetInfo::SetTypeID);
    Property(a, info, 31, &TMbPetInfo::GetDBID, &TMbPetInfo::SetDBID);
    GUtString sName = info.GetName();
    a.Str(sName);
    if constexpr (A::kReading)
        info.SetName(sName);
    Property(a, info, 7, &TMbPetInfo::GetHungerLevel, &TMbPetInfo::SetHungerLevel);
    Property(a, info, 16, &TMbPetInfo::GetFamiliarization, &TMbPetInfo::SetFamiliarization);
    Property(a, info, 7, &TMbPetInfo::GetHappiness, &TMbPetInfo::SetHappiness);
    Property(a, info, 7, &TMbPetInfo::GetTP, &TMbPetInfo::SetTP);
    Values(a, info, 3, 3, &TMbPetInfo::GetExtraAbilitySize, &TMbPetInfo::GetExtraAbility,
           &TMbPetInfo::SetExtraAbility);
    Values(a, info, 4, 7, &TMbPetInfo::GetLearnPoseSize, &TMbPetInfo::GetLearnPoseExp,
           &TMbPetInfo::SetLearnPoseExp);
}
} // namespace

template <class A>
void TPtMsgPetAskPlayPose::Fields(A& a)
{
    LowBits(a, m_iLearnPoseIndex, 4);
}
TCT_MSG_FIELDS_SERIALIZE(TPtMsgPetAskPlayPose, FALSE)

template <class A>
void TPtMsgPetPosFace::Fields(A& a)
{
    LowBits(a, m_iOID, 25);
    LowBits(a, m_iSpaceID, 8);
    Position(a, m_afPos[0], 9000, 16);
    Position(a, m_afPos[1], 9000, 16);
    Position(a, m_afPos[2], 3000, 14);
    LowBits(a, m_iFace, 4);
}
TCT_MSG_FIELDS_SERIALIZE(TPtMsgPetPosFace, FALSE)

template <class A>
void TPtMsgPlayEmotion::Fields(A& a)
{
    LowBits(a, m_iOID, 25);
    LowBits(a, m_iEmotion, 8);
}
TCT_MSG_FIELDS_SERIALIZE(TPtMsgPlayEmotion, FALSE)

template <class A>
void TPtMsgLearnPoseSucceed::Fields(A& a)
{
    LowBits(a, m_iOID, 25);
}
TCT_MSG_FIELDS_SERIALIZE(TPtMsgLearnPoseSucceed, FALSE)

template <class A>
void TPtMsgAskSummonPet::Fields(A& a)
{
    LowBits(a, m_iDBID, 31);
}
TCT_MSG_FIELDS_SERIALIZE(TPtMsgAskSummonPet, FALSE)

template <class A>
void TPtMsgUpdatePetInfoList::Fields(A& a)
{
    int iCount = m_vList.size() > 511 ? 511 : (int)m_vList.size();
    if constexpr (A::kReading)
    {
        m_vList.clear();
        a.Int(iCount, kCountBits);
        // A received payload fills the stream's capacity; its written size is not kept.
        const int iLeft = a.BitsLeft();
        if (a.Good() && iLeft >= 0 && (long long)iCount * kMinRecordBits > iLeft)
        {
            debug_out.DisplayMsg(1, "Error",
                                 "TPtMsgUpdatePetInfoList::SerializeFrom(), %d records do not fit %d bits\n",
                                 iCount, iLeft);
            a.Fail();
        }
    }
    else
        a.Int(iCount, kCountBits);
    for (int r = 0; r < iCount && a.Good(); ++r)
    {
        // A record is kept only when it was read whole.
        TMbPetInfo info = A::kReading ? TMbPetInfo() : m_vList[r];
        PetInfoFields(a, info);
        if (A::kReading && a.Good())
            m_vList.push_back(info);
    }
}
TCT_MSG_FIELDS_SERIALIZE(TPtMsgUpdatePetInfoList, FALSE)

void TPtRegisterPetMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TPtMsgPetPosFace>);
    factory.Register(new GUtSerialFactEntryT<TPtMsgPlayEmotion>);
    factory.Register(new GUtSerialFactEntryT<TPtMsgLearnPoseSucceed>);
    factory.Register(new GUtSerialFactEntryT<TPtMsgUpdatePetInfoList>);
}
