#include "Brookfen/Item/TCtFortuneSystemMsg.h"

namespace
{
// Box id, an empty title (tag, length, end mark), need item and need count, all typed.
const int kMinBoxBits = (3 + 12) + (3 + 11 + 3) + (16 + 12) + (11 + 12);
} // namespace

template <class A> void TFortuneBoxListFields::Fields(A& a)
{
    a.Int(m_iResult, 4);
    // The boxes as (id, box) pairs in id order.
    std::vector<std::pair<int, TFortuneBoxInfo>> v;
    if constexpr (!A::kReading)
        v.assign(m_Boxes.begin(), m_Boxes.end());
    TCtList(a, v, 3, kMinBoxBits, 7, "fortune box",
            [](A& a, std::pair<int, TFortuneBoxInfo>& box)
            {
                a.Int(box.first, 3);
                a.Str(box.second.m_sTitle);
                a.Int(box.second.m_iNeedItemID, 16);
                a.IntAs(box.second.m_iNeedCount, 11);
            });
    if constexpr (A::kReading)
        m_Boxes.insert(v.begin(), v.end()); // a repeated id keeps the first
}

template void TFortuneBoxListFields::Fields(TCtFieldWriter&);
template void TFortuneBoxListFields::Fields(TCtFieldReader&);

void TFortuneRegisterMessages(GUtSerializableFactory& f)
{
    f.Register(new GUtSerialFactEntryT<TFortuneMsgAskRepRCGetFirst>);
    f.Register(new GUtSerialFactEntryT<TFortuneMsgAskRepRCGetItemList>);
    f.Register(new GUtSerialFactEntryT<TFortuneMsgAskRepRCChallenge>);
}
