#include "Brookfen/Item/TCtFortuneSystemMsg.h"

namespace
{
// Box id, an empty title (tag, length, end mark), need item and need count, all typed.
const int kMinBoxBits = (3 + 12) + (3 + 11 + 3) + (16 + 12) + (11 + 12);
} // namespace

void TFortunePrize::Write(TCtFieldWriter& w) const
{
    w.Int(m_iPrizeNo, 8);
    w.Int(m_iItemID, 16);
    w.Int(m_iCount, 11);
}

void TFortunePrize::Read(TCtFieldReader& r)
{
    r.Int(m_iPrizeNo, 8);
    r.Int(m_iItemID, 16);
    r.Int(m_iCount, 11);
}

void TFortuneBoxListFields::Write(TCtFieldWriter& w) const
{
    w.Int(m_iResult, 4);
    w.Int((int)m_Boxes.size(), 3);
    for (const auto& kv : m_Boxes)
    {
        w.Int(kv.first, 3);
        w.Str(kv.second.m_sTitle);
        w.Int(kv.second.m_iNeedItemID, 16);
        w.Int(kv.second.m_iNeedCount, 11);
    }
}

void TFortuneBoxListFields::Read(TCtFieldReader& r)
{
    m_Boxes.clear();
    r.Int(m_iResult, 4);
    int iCount = 0;
    if (!r.Count(iCount, 3, kMinBoxBits, 7, "fortune box"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        int iBoxID = 0, iNeed = 0;
        TFortuneBoxInfo box;
        r.Int(iBoxID, 3);
        r.Str(box.m_sTitle);
        r.Int(box.m_iNeedItemID, 16);
        r.Int(iNeed, 11);
        box.m_iNeedCount = (uint16_t)iNeed;
        if (r.Good())
            m_Boxes.emplace(iBoxID, box); // a repeated id keeps the first
    }
}

void TFortuneListRequestFields::Write(TCtFieldWriter& w) const
{
    w.Int(m_iBoxID, 3);
    w.Int(m_iVersion, 32);
}

void TFortuneListRequestFields::Read(TCtFieldReader& r)
{
    r.Int(m_iBoxID, 3);
    r.Int(m_iVersion, 32);
}

void TFortunePrizeListFields::Write(TCtFieldWriter& w) const
{
    w.Int(m_iResult, 4);
    w.Int(m_iBoxID, 3);
    w.Int(m_iVersion, 32);
    w.Int((int)m_vPrizes.size(), 8);
    for (const TFortunePrize& p : m_vPrizes)
        p.Write(w);
}

void TFortunePrizeListFields::Read(TCtFieldReader& r)
{
    m_vPrizes.clear();
    r.Int(m_iResult, 4);
    r.Int(m_iBoxID, 3);
    r.Int(m_iVersion, 32);
    int iCount = 0;
    if (!r.Count(iCount, 8, TFortunePrize::kTypedBits, 255, "fortune prize"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        TFortunePrize p;
        p.Read(r);
        if (r.Good())
            m_vPrizes.push_back(p);
    }
}

void TFortuneChallengeFields::Write(TCtFieldWriter& w) const
{
    w.Int(m_iBoxID, 3);
    w.Int(m_iVersion, 32);
    w.Int(m_iButton, 32);
}

void TFortuneChallengeFields::Read(TCtFieldReader& r)
{
    r.Int(m_iBoxID, 3);
    r.Int(m_iVersion, 32);
    r.Int(m_iButton, 32);
}

void TFortuneChallengeReplyFields::Write(TCtFieldWriter& w) const
{
    w.Int(m_iResult, 4);
    w.Int(m_iBoxID, 3);
    m_Prize.Write(w);
}

void TFortuneChallengeReplyFields::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 4);
    r.Int(m_iBoxID, 3);
    m_Prize.Read(r);
}

void TFortuneRegisterMessages(GUtSerializableFactory& f)
{
    f.Register(new GUtSerialFactEntryT<TFortuneMsgAskRepRCGetFirst>);
    f.Register(new GUtSerialFactEntryT<TFortuneMsgAskRepRCGetItemList>);
    f.Register(new GUtSerialFactEntryT<TFortuneMsgAskRepRCChallenge>);
}
