// Arbitrary bytes as a payload the region server sends to a game system (the player system and the
// fighting system): each system's factory builds the message from them (every count checked against what
// the payload holds), and a message that reads back is written out again. Nothing may read outside the
// buffer or loop over a count it cannot back.
#include "Brookfen/Fight/TFsFightingMsg.h"
#include "Brookfen/Player/TPrMsg.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
GUtSerializableFactory* Make(void (*pRegister)(GUtSerializableFactory&))
{
    GUtSerializableFactory* f = new GUtSerializableFactory;
    pRegister(*f);
    return f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static GUtSerializableFactory* s_apFactories[] = {Make(TPrRegisterPlayerMsgs), Make(TFsRegisterFightingMsgs)};
    static bool s_bQuiet = [] {
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        return true;
    }();
    (void)s_bQuiet;
    if (uSize == 0 || uSize > 32768)
        return 0;
    for (GUtSerializableFactory* pFactory : s_apFactories)
    {
        std::vector<char> bytes(pData, pData + uSize);
        GUtMemoryStream in(bytes.data(), (int)bytes.size());
        in.SetUTF8(TRUE);
        GUtSerializable* p = pFactory->Construct(&in, FALSE);
        if (!p)
            continue;
        GUtMemoryStream out(32768, TRUE);
        out.SetRefuseOverflow(TRUE);
        p->SerializeTo(&out);
    }
    return 0;
}
