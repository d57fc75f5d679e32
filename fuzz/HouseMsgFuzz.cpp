// Arbitrary bytes as a payload the region server sends to the housing system: the factory of all
// sixty-two inbound house messages builds the message from them (every count checked against what
// the payload holds, a refused read leaving the prototype as it was), and a message that reads back is
// written out again. Nothing may read outside the buffer or loop over a count it cannot back.
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
GUtSerializableFactory* MakeHouseFactory()
{
    GUtSerializableFactory* f = new GUtSerializableFactory;
    THsRegisterHouseMessages(*f);
    return f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static GUtSerializableFactory* s_pFactory = MakeHouseFactory();
    static bool s_bQuiet = []
    {
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        return true;
    }();
    (void)s_bQuiet;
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
