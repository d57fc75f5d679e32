// Arbitrary bytes as a received payload: the factory builds messages from it, and a second pass drives the
// stream reader with operations chosen by a control prefix. Nothing may read outside the buffer.
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
// A message with a count-prefixed byte block and a string: the shape of most received messages.
class FuzzBlockMsg : public GUtMsgT<FuzzBlockMsg, 7>
{
public:
    void SerializeTo(GUtStream*) override {}
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        pStream->DisableTypeCheck();
        GUtMemoryStream* s = static_cast<GUtMemoryStream*>(pStream);
        int iCount = 0;
        if (!s->ReadInt(iCount, 10))
            return FALSE;
        if (iCount > (int)sizeof m_acData)
            return FALSE;
        if (!s->ReadData(m_acData, iCount))
            return FALSE;
        GUtString text;
        return s->ReadString(text);
    }
    char m_acData[600];
};

class FuzzNumbersMsg : public GUtMsgT<FuzzNumbersMsg, 300>
{
public:
    void SerializeTo(GUtStream*) override {}
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        // Typed framing: every field checked.
        int i = 0;
        float f = 0;
        return pStream->ReadInt(i, 20) && pStream->ReadFloat(f, 32) && pStream->ReadFloat(f, 14);
    }
};
// The readers log every refusal: no side files, no titled messages, and stdio's stderr pointed elsewhere
// (the fuzzer keeps its own handle and the sanitisers write to the descriptor directly).
void IgnoreMessage(int, const char*, const char*)
{
}

struct QuietLog
{
    QuietLog()
    {
        debug_out.SetErrorFileOutput(FALSE);
        debug_out.SetWarningFileOutput(FALSE);
        debug_out.SetDisplayCallback(IgnoreMessage);
        if (FILE* pNull = std::fopen("/dev/null", "w"))
            stderr = pNull;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static QuietLog s_Quiet;
    static GUtSerializableFactory* s_pFactory = [] {
        GUtSerializableFactory* f = new GUtSerializableFactory;
        f->Register(new GUtSerialFactEntryT<FuzzBlockMsg>);
        f->Register(new GUtSerialFactEntryT<FuzzNumbersMsg>);
        return f;
    }();
    if (uSize > 70000)
        return 0;

    // An exact-size copy, so that the address sanitiser sees any read past the end.
    std::vector<char> payload(pData, pData + uSize);
    {
        GUtMemoryStream s(0, FALSE);
        s.Attach(payload.data(), (int)payload.size());
        s.SetUTF8(TRUE);
        s_pFactory->Construct(&s, FALSE);
        s.Reset();
        delete s_pFactory->Construct(&s, TRUE);
        s.Detach();
    }

    // Control prefix: the first byte says how many of the following bytes are operations.
    if (uSize < 1)
        return 0;
    size_t uOps = std::min<size_t>(pData[0], uSize - 1);
    std::vector<char> body(pData + 1 + uOps, pData + uSize);
    GUtMemoryStream s(0, FALSE);
    s.Attach(body.data(), (int)body.size());
    for (size_t n = 0; n < uOps; ++n)
    {
        uint8_t op = pData[1 + n];
        int iArg = op >> 3;
        int i = 0;
        float f = 0;
        BOOL b = FALSE;
        const char* pText = nullptr;
        int iLength = 0;
        char acData[32];
        switch (op & 7)
        {
        case 0:
            s.ReadInt(i, iArg + 1 > 32 ? 32 : iArg + 1);
            break;
        case 1:
            s.ReadFloat(f, iArg + 8);
            break;
        case 2:
            if (iArg & 1)
                s._ReadStringBytes(pText, iLength);
            else
            {
                // Received text goes through the UTF-8 conversion like every network string.
                GUtString text;
                s.SetUTF8(iArg & 2);
                s.ReadString(text);
            }
            break;
        case 3:
            s.ReadData(acData, iArg);
            break;
        case 4:
            s.ReadBit(b);
            break;
        case 5:
            s.AlignToByte();
            break;
        case 6:
            if (iArg & 1)
                s.EnableTypeCheck();
            else
                s.DisableTypeCheck();
            break;
        default:
            s.IsAllZero();
            s.GetByteSize();
            break;
        }
    }
    s.Detach();
    return 0;
}
