#pragma once
// The pet messages between the client and the server. They write in whatever framing the stream is in.
// Id 13970 goes both ways: the client asks a learned pose with it and receives positions with it.
#include "Brookfen/Client/TCtMsgFields.h"
#include "Brookfen/Creature/TMbPet.h"
#include "KLib/Utility/GUtMsg.h"

#include <vector>

class GUtSerializableFactory;

// A message without fields.
template <class T, int ID> class TPtEmptyMsg : public GUtMsgT<T, ID, 128>
{
  public:
    void SerializeTo(GUtStream*) override {}
    BOOL SerializeFrom(GUtStream*) override { return TRUE; }
};

class TPtMsgEnterIdle : public TPtEmptyMsg<TPtMsgEnterIdle, 13968>
{
};
class TPtMsgEnterFollow : public TPtEmptyMsg<TPtMsgEnterFollow, 13969>
{
};
class TPtMsgPetPraise : public TPtEmptyMsg<TPtMsgPetPraise, 13973>
{
};
class TPtMsgAskPetInfoList : public TPtEmptyMsg<TPtMsgAskPetInfoList, 13975>
{
};
class TPtMsgAskPetGoHome : public TPtEmptyMsg<TPtMsgAskPetGoHome, 13977>
{
};

class TPtMsgPetAskPlayPose : public GUtMsgT<TPtMsgPetAskPlayPose, 13970, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;
    int m_iLearnPoseIndex = 0; // 4 bits
};

// Server to client: where the pet stands. Whole units only: fractions are dropped toward zero.
class TPtMsgPetPosFace : public GUtMsgT<TPtMsgPetPosFace, 13970, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;
    int m_iOID = 0;
    int m_iSpaceID = 0;
    float m_afPos[3] = {};
    int m_iFace = 0;
};

class TPtMsgPlayEmotion : public GUtMsgT<TPtMsgPlayEmotion, 13972, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;
    int m_iOID = 0;
    int m_iEmotion = 0;
};

class TPtMsgLearnPoseSucceed : public GUtMsgT<TPtMsgLearnPoseSucceed, 13974, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;
    int m_iOID = 0;
};

class TPtMsgUpdatePetInfoList : public GUtMsgT<TPtMsgUpdatePetInfoList, 13976, 32768>
{
  public:
    enum
    {
        kCountBits = 9,
        // A record's fields without the name's characters: the least a record can take.
        kMinRecordBits = 10 + 31 + 11 + 7 + 16 + 7 + 7 + 3 + 4,
    };

    void SerializeTo(GUtStream* pStream) override;
    // A count the remaining bits cannot hold is refused; every sent ability and experience is read so the
    // next record stays aligned, the first three and five are kept.
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A> void Fields(A& a);
    std::vector<TMbPetInfo> m_vList;
};

class TPtMsgAskSummonPet : public GUtMsgT<TPtMsgAskSummonPet, 13978, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;
    int m_iDBID = 0; // 31 bits
};

// The received pet messages: 13970 (position), 13972, 13974, 13976.
void TPtRegisterPetMsgs(GUtSerializableFactory& factory);
