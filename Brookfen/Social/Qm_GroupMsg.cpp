#include "Brookfen/Social/Qm_GroupMsg.h"

#include "KLib/Utility/GUtSerializable.h"

// Readers stop at their first failed read, so no handler sees fields left from an earlier message.

namespace Qm
{

namespace
{
const int kOIDBits = 25;
} // namespace

void SGroupRecruit::Write(GUtStream* s) const
{
    s->WriteInt(m_Key.m_iRecruitID, 32);
    s->WriteInt((int)m_Key.m_uVersion, 32);
    s->WriteInt(m_iWantedCount, 32);
    s->WriteInt((int)m_uLeaderID, kOIDBits);
    s->WriteInt(m_iRank1, 8);
    s->WriteInt(m_iRank2, 8);
    s->WriteInt(m_iJob, 6);
    s->WriteInt(m_iRegion, 8);
    s->WriteInt(m_iSceneIndex, 2);
    s->WriteString(m_sGroupName);
    s->WriteString(m_sLeaderName);
    s->WriteString(m_sComment);
}

BOOL SGroupRecruit::Read(GUtStream* s)
{
    int iVersion = 0;
    int iLeader = 0;
    if (!s->ReadInt(m_Key.m_iRecruitID, 32) || !s->ReadInt(iVersion, 32) || !s->ReadInt(m_iWantedCount, 32) ||
        !s->ReadInt(iLeader, kOIDBits) || !s->ReadInt(m_iRank1, 8) || !s->ReadInt(m_iRank2, 8) ||
        !s->ReadInt(m_iJob, 6) || !s->ReadInt(m_iRegion, 8) || !s->ReadInt(m_iSceneIndex, 2) ||
        !s->ReadString(m_sGroupName) || !s->ReadString(m_sLeaderName) || !s->ReadString(m_sComment))
        return FALSE;
    m_Key.m_uVersion = (unsigned int)iVersion;
    m_uLeaderID = (unsigned int)iLeader;
    return TRUE;
}

void SGroupMessageTestToCT::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iTestValue, kOIDBits);
}

BOOL SGroupMessageTestToCT::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iTestValue, kOIDBits);
}

void SGroupMessageTestToGW::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
}

BOOL SGroupMessageTestToGW::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return TRUE;
}

void SGroupMessageGetAllRecruitRequest::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
}

BOOL SGroupMessageGetAllRecruitRequest::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return TRUE;
}

void SGroupMessageGetAllRecruit::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt((int)m_vValues.size(), 32);
    for (int v : m_vValues)
        s->WriteInt(v, 32);
}

BOOL SGroupMessageGetAllRecruit::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    int iCount = 0;
    if (!s->ReadInt(iCount, 32))
        return FALSE;
    // A count beyond what the message can hold is refused before anything is reserved.
    if (iCount < 0 || iCount > kMaxValues)
        return FALSE;
    m_vValues.assign((size_t)iCount, 0);
    for (int& v : m_vValues)
        if (!s->ReadInt(v, 32))
            return FALSE;
    return TRUE;
}

void SGroupMessageGetRecruitPageRequest::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iPage, 32);
}

BOOL SGroupMessageGetRecruitPageRequest::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iPage, 32);
}

void SGroupMessageGetRecruitPage::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt((int)m_uTotal, 32);
    s->WriteInt(m_iPage, 32);
    for (const SGroupRecruitKey& key : m_aKeys)
    {
        s->WriteInt(key.m_iRecruitID, 32);
        s->WriteInt((int)key.m_uVersion, 32);
    }
}

BOOL SGroupMessageGetRecruitPage::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    int iTotal = 0;
    if (!s->ReadInt(iTotal, 32) || !s->ReadInt(m_iPage, 32))
        return FALSE;
    m_uTotal = (unsigned int)iTotal;
    for (SGroupRecruitKey& key : m_aKeys)
    {
        int iVersion = 0;
        if (!s->ReadInt(key.m_iRecruitID, 32) || !s->ReadInt(iVersion, 32))
            return FALSE;
        key.m_uVersion = (unsigned int)iVersion;
    }
    return TRUE;
}

void SGroupMessageGetRecruitRequest::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iRecruitID, 32);
}

BOOL SGroupMessageGetRecruitRequest::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iRecruitID, 32);
}

void SGroupMessageGetRecruit::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    m_Recruit.Write(s);
}

BOOL SGroupMessageGetRecruit::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return m_Recruit.Read(s);
}

void SGroupMessageUpdateRecruit::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iLeaderID, kOIDBits);
    s->WriteInt(m_iWantedCount, 32);
    s->WriteString(m_sComment);
}

BOOL SGroupMessageUpdateRecruit::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iLeaderID, kOIDBits) && s->ReadInt(m_iWantedCount, 32) && s->ReadString(m_sComment);
}

void SGroupMessageUpdateRecruitResult::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iPlayerID, kOIDBits);
    s->WriteInt(m_iResult, 32);
}

BOOL SGroupMessageUpdateRecruitResult::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iPlayerID, kOIDBits) && s->ReadInt(m_iResult, 32);
}

void SGroupMessageDeleteRecruit::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iLeaderID, kOIDBits);
}

BOOL SGroupMessageDeleteRecruit::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iLeaderID, kOIDBits);
}

void SGroupMessageDeleteRecruitResult::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iPlayerID, kOIDBits);
    s->WriteInt(m_iResult, 32);
    s->WriteInt(m_iRecruitID, 32);
}

BOOL SGroupMessageDeleteRecruitResult::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iPlayerID, kOIDBits) && s->ReadInt(m_iResult, 32) && s->ReadInt(m_iRecruitID, 32);
}

void SGroupMessageInductionMotion::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iApplicantID, kOIDBits);
    s->WriteInt(m_iRecruitID, 32);
}

BOOL SGroupMessageInductionMotion::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iApplicantID, kOIDBits) && s->ReadInt(m_iRecruitID, 32);
}

void SGroupMessageInductionMotionResult::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iPlayerID, kOIDBits);
    s->WriteInt(m_iResult, 32);
}

BOOL SGroupMessageInductionMotionResult::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iPlayerID, kOIDBits) && s->ReadInt(m_iResult, 32);
}

void SGroupMessageInductionMotionNotice::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iLeaderID, kOIDBits);
    s->WriteInt(m_iApplicantID, kOIDBits);
    s->WriteString(m_sApplicantName);
}

BOOL SGroupMessageInductionMotionNotice::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iLeaderID, kOIDBits) && s->ReadInt(m_iApplicantID, kOIDBits) &&
           s->ReadString(m_sApplicantName);
}

void SGroupMessageInductionMotionCancel::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iLeaderID, kOIDBits);
    s->WriteInt(m_iApplicantID, kOIDBits);
}

BOOL SGroupMessageInductionMotionCancel::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iLeaderID, kOIDBits) && s->ReadInt(m_iApplicantID, kOIDBits);
}

void SGroupMessageInductionOpinion::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iLeaderID, kOIDBits);
    s->WriteInt(m_iApplicantID, kOIDBits);
    s->WriteInt(m_iOpinion, 32);
}

BOOL SGroupMessageInductionOpinion::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iLeaderID, kOIDBits) && s->ReadInt(m_iApplicantID, kOIDBits) &&
           s->ReadInt(m_iOpinion, 32);
}

void SGroupMessageInductionOpinionResult::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iPlayerID, kOIDBits);
    s->WriteString(m_sName);
    s->WriteInt(m_iResult, 32);
}

BOOL SGroupMessageInductionOpinionResult::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iPlayerID, kOIDBits) && s->ReadString(m_sName) && s->ReadInt(m_iResult, 32);
}

void SGroupMessageRecruitFinish::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iPlayerID, kOIDBits);
}

BOOL SGroupMessageRecruitFinish::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iPlayerID, kOIDBits);
}

void RegisterGroupRecruitMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<SGroupMessageTestToCT>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageGetRecruitPage>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageGetRecruit>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageUpdateRecruitResult>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageDeleteRecruitResult>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageInductionMotionResult>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageInductionMotionNotice>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageInductionMotionCancel>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageInductionOpinionResult>);
    factory.Register(new GUtSerialFactEntryT<SGroupMessageRecruitFinish>);
}

} // namespace Qm
