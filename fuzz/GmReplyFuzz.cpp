// Arbitrary bytes as the body of a GM reply, a petition result, a card-code result or a registration
// answer. The first byte chooses the message; the rest is its body. No read may leave the body, and no
// list may hold more records than the body has bits for.
#include "Brookfen/Client/TCtGMToolSystem.h"
#include "Brookfen/Client/TGcGmCommandMsg.h"
#include "KLib/GDS/GDsMetaServerServerProtocol.h"
#include "KLib/GSY/CSyDvCardSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// Turns one fuzz input into one message read. The entry point silences the log, copies everything
// after the selector byte into a zero-terminated buffer, and lets the selector pick a message
// type. Most types go through Read, where only the memory checks of the build can notice a fault.
// The three types that carry lists are read inline instead, because their record counts must be
// compared with the body's bit count afterwards.
void Quiet(int, const char*, const char*) {}

template <class M> void Read(char* pBody, int iSize, BOOL bPlain)
{
    GUtMemoryStream stream(pBody, iSize);
    if (bPlain)
        stream.DisableTypeCheck();
    M msg;
    msg.SerializeFrom(&stream);
}

void Check(bool bOK)
{
    // Traps rather than returns, so the fuzzer stops on the input that broke the rule and can save
    // it.
    if (!bOK)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    debug_out.SetDisplayCallback(Quiet);
    debug_out.SetErrorFileOutput(FALSE);
    debug_out.SetWarningFileOutput(FALSE);
    if (uSize < 1)
        return 0;
    std::vector<char> body(pData + 1, pData + uSize);
    // The added zero keeps the buffer non-empty when the input is only a selector byte. It counts
    // towards the size, so such an input gives iSize 1 and iBits 8.
    body.push_back(0);
    char* p = body.data();
    int iSize = (int)body.size();
    int iBits = iSize * 8;
    // Remainders 0 to 14 have their own case and 15 falls to the default: a first byte of 31 reads
    // TGcMsgRsummonResult.
    switch (pData[0] % 16)
    {
    case 0:
        Read<TGcMsgOnlinePlayerResult>(p, iSize, FALSE);
        break;
    case 1:
        Read<TGcMsgSendWhoDataToGM>(p, iSize, FALSE);
        break;
    case 2:
        Read<TGcMsgSendTextMsgToClient>(p, iSize, FALSE);
        break;
    case 3:
        Read<TGcMsgSendIntMsgToClient>(p, iSize, FALSE);
        break;
    case 4:
    {
        GUtMemoryStream stream(p, iSize);
        TGcMsgSendWhoTeamToGM msg;
        msg.SerializeFrom(&stream);
        Check((int)msg.m_Groups.size() * TGcGroupInfo::kMinBits <= iBits);
        break;
    }
    case 5:
    {
        GUtMemoryStream stream(p, iSize);
        TGcMsgSendWhoTeamDToGM msg;
        msg.SerializeFrom(&stream);
        // A group counts as one record plus one per member, so groups with 3 and 0 members make 5.
        size_t uRecords = 0;
        for (const TGcGroupDetail& g : msg.m_Groups)
            uRecords += 1 + g.m_Members.size();
        Check((int)uRecords * TGcGroupDetail::kMinBits <= iBits + 31);
        break;
    }
    case 6:
    {
        GUtMemoryStream stream(p, iSize);
        TGcMsgSendWhoquanDataToGM msg;
        msg.SerializeFrom(&stream);
        Check((int)msg.m_Players.size() * TGcRegionPlayerInfo::kMinBits <= iBits);
        break;
    }
    case 7:
        Read<TGmMsgAddPetitionResult>(p, iSize, FALSE);
        break;
    case 8:
        Read<TGmMsgAddPetition>(p, iSize, FALSE);
        break;
    case 9:
        Read<CheckCodeResultMsg>(p, iSize, FALSE);
        break;
    case 10:
        Read<ChargeCodeMsg>(p, iSize, FALSE);
        break;
    case 11:
        Read<GDsMRegisterServiceResult>(p, iSize, FALSE);
        break;
    case 12:
        Read<GDsMRegisterService>(p, iSize, FALSE);
        break;
    case 13:
        Read<TGcMsgGetConcurrentMaxResult>(p, iSize, FALSE);
        break;
    case 14:
        Read<TGcMsgRegionPlayer>(p, iSize, FALSE);
        break;
    default:
        Read<TGcMsgRsummonResult>(p, iSize, FALSE);
        break;
    }
    return 0;
}
