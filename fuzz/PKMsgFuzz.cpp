// Arbitrary bytes as a payload the region server sends to the PK system: its factory builds the message
// from them (a read that fails refuses it), a message that reads back is written out again, and the
// ranking's row count, whatever it says, stays within the hundred rows the message carries.
#include "Brookfen/Fight/TPkPKSystemMsg.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static GUtSerializableFactory* s_pFactory = []
    {
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        GUtSerializableFactory* f = new GUtSerializableFactory;
        TPkRegisterPKMsgs(*f);
        return f;
    }();
    if (uSize == 0 || uSize > 4096)
        return 0;
    std::vector<char> bytes(pData, pData + uSize);
    GUtMemoryStream in(bytes.data(), (int)bytes.size());
    GUtSerializable* p = s_pFactory->Construct(&in, FALSE);
    if (!p)
        return 0;
    if (auto* pRanking = dynamic_cast<TPkMsgRankingResultMsg*>(p))
        if (pRanking->GetUsedRows() < 0 || pRanking->GetUsedRows() > TPkMsgRankingResultMsg::kRows)
            std::abort();
    GUtMemoryStream out(32768, TRUE);
    out.SetRefuseOverflow(TRUE);
    p->SerializeTo(&out);
    return 0;
}
