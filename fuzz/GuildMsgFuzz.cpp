// Arbitrary bytes as a payload the region server sends to either guild system: its factory builds the message
// from them (member pages, icon pixels and mentor rows only as far as the payload backs them), and a
// message that reads back is written out again. Nothing may read outside the buffer.
#include "Brookfen/Social/TGdGuildMsg.h"
#include "Brookfen/Social/TNGdGuildMsg.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static GUtSerializableFactory* s_pFactory = []
    {
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        GUtSerializableFactory* f = new GUtSerializableFactory;
        TGdRegisterGuildMsgs(*f);
        TNGdRegisterGuildMsgs(*f);
        return f;
    }();
    if (uSize == 0 || uSize > 32768)
        return 0;
    std::vector<char> bytes(pData, pData + uSize);
    GUtMemoryStream in(bytes.data(), (int)bytes.size());
    in.SetUTF8(TRUE);
    GUtSerializable* p = s_pFactory->Construct(&in, FALSE);
    if (!p)
        return 0;
    GUtMemoryStream out(32768, TRUE);
    out.SetRefuseOverflow(TRUE);
    p->SerializeTo(&out);
    return 0;
}
