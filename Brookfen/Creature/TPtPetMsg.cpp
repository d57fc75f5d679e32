#include "Brookfen/Creature/TPtPetMsg.h"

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
} // namespace

void TPtMsgPetAskPlayPose::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iLearnPoseIndex & 0xF, 4);
}

BOOL TPtMsgPetAskPlayPose::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iLearnPoseIndex, 4);
}

void TPtMsgPetPosFace::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iOID & 0x1FFFFFF, 25);
    pStream->WriteInt(m_iSpaceID & 0xFF, 8);
    pStream->WriteInt(PosField(m_afPos[0], 9000, 16), 16);
    pStream->WriteInt(PosField(m_afPos[1], 9000, 16), 16);
    pStream->WriteInt(PosField(m_afPos[2], 3000, 14), 14);
    pStream->WriteInt(m_iFace & 0xF, 4);
}

BOOL TPtMsgPetPosFace::SerializeFrom(GUtStream* pStream)
{
    int iX = 0, iY = 0, iZ = 0;
    if (!pStream->ReadInt(m_iOID, 25) || !pStream->ReadInt(m_iSpaceID, 8) || !pStream->ReadInt(iX, 16) ||
        !pStream->ReadInt(iY, 16) || !pStream->ReadInt(iZ, 14) || !pStream->ReadInt(m_iFace, 4))
        return FALSE;
    m_afPos[0] = (float)(iX - 9000);
    m_afPos[1] = (float)(iY - 9000);
    m_afPos[2] = (float)(iZ - 3000);
    return TRUE;
}

void TPtMsgPlayEmotion::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iOID & 0x1FFFFFF, 25);
    pStream->WriteInt(m_iEmotion & 0xFF, 8);
}

BOOL TPtMsgPlayEmotion::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iOID, 25) && pStream->ReadInt(m_iEmotion, 8);
}

void TPtMsgLearnPoseSucceed::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iOID & 0x1FFFFFF, 25);
}

BOOL TPtMsgLearnPoseSucceed::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iOID, 25);
}

void TPtMsgAskSummonPet::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iDBID & 0x7FFFFFFF, 31);
}

BOOL TPtMsgAskSummonPet::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iDBID, 31);
}

void TPtMsgUpdatePetInfoList::SerializeTo(GUtStream* pStream)
{
    const int iCount = m_vList.size() > 511 ? 511 : (int)m_vList.size();
    pStream->WriteInt(iCount, kCountBits);
    for (int r = 0; r < iCount; ++r)
    {
        const TMbPetInfo& info = m_vList[r];
        pStream->WriteInt(info.GetTypeID() & 0x3FF, 10);
        pStream->WriteInt(info.GetDBID() & 0x7FFFFFFF, 31);
        pStream->WriteString(info.GetName(), 32);
        pStream->WriteInt(info.GetHungerLevel(), 7);
        pStream->WriteInt(info.GetFamiliarization() & 0xFFFF, 16);
        pStream->WriteInt(info.GetHappiness(), 7);
        pStream->WriteInt(info.GetTP(), 7);
        const int n = info.GetExtraAbilitySize();
        pStream->WriteInt(n, 3);
        for (int i = 0; i < n; ++i)
            pStream->WriteInt(info.GetExtraAbility(i) & 7, 3);
        const int m = info.GetLearnPoseSize();
        pStream->WriteInt(m, 4);
        for (int i = 0; i < m; ++i)
            pStream->WriteInt(info.GetLearnPoseExp(i), 7);
    }
}

BOOL TPtMsgUpdatePetInfoList::SerializeFrom(GUtStream* pStream)
{
    m_vList.clear();
    int iCount = 0;
    if (!pStream->ReadInt(iCount, kCountBits))
        return FALSE;
    // A received payload fills the stream's capacity; its written size is not kept.
    if (pStream->StreamType() == GUtStream::kMemoryStream)
    {
        const GUtMemoryStream* pMem = static_cast<const GUtMemoryStream*>(pStream);
        const int iPos = pMem->GetBitPosition();
        const long long llLeft = iPos < 0 ? 0 : (long long)pMem->GetBitCapacity() - iPos;
        if ((long long)iCount * kMinRecordBits > llLeft)
        {
            debug_out.DisplayMsg(1, "Error",
                                 "TPtMsgUpdatePetInfoList::SerializeFrom(), %d records do not fit %lld bits\n",
                                 iCount, llLeft);
            return FALSE;
        }
    }
    m_vList.reserve(iCount);
    for (int r = 0; r < iCount; ++r)
    {
        TMbPetInfo info;
        int iType = 0, iDBID = 0, iHunger = 0, iFam = 0, iHappy = 0, iTP = 0, n = 0, m = 0;
        GUtString sName;
        if (!pStream->ReadInt(iType, 10) || !pStream->ReadInt(iDBID, 31) || !pStream->ReadString(sName, 32) ||
            !pStream->ReadInt(iHunger, 7) || !pStream->ReadInt(iFam, 16) || !pStream->ReadInt(iHappy, 7) ||
            !pStream->ReadInt(iTP, 7) || !pStream->ReadInt(n, 3))
            return FALSE;
        info.SetTypeID(iType);
        info.SetDBID(iDBID);
        info.SetName(sName);
        info.SetHungerLevel(iHunger);
        info.SetFamiliarization(iFam);
        info.SetHappiness(iHappy);
        info.SetTP(iTP);
        for (int i = 0; i < n; ++i)
        {
            int v = 0;
            if (!pStream->ReadInt(v, 3))
                return FALSE;
            info.SetExtraAbility(i, v); // past the third: read, not kept
        }
        if (!pStream->ReadInt(m, 4))
            return FALSE;
        for (int i = 0; i < m; ++i)
        {
            int v = 0;
            if (!pStream->ReadInt(v, 7))
                return FALSE;
            info.SetLearnPoseExp(i, v); // past the fifth: read, not kept
        }
        m_vList.push_back(info);
    }
    return TRUE;
}

void TPtRegisterPetMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TPtMsgPetPosFace>);
    factory.Register(new GUtSerialFactEntryT<TPtMsgPlayEmotion>);
    factory.Register(new GUtSerialFactEntryT<TPtMsgLearnPoseSucceed>);
    factory.Register(new GUtSerialFactEntryT<TPtMsgUpdatePetInfoList>);
}
