// Every catalogue's messages written and read through the one-pass field archives and through the
// stream's own single-field calls, for random field values: the same bits, the same reads.

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Client/TCtGMToolSystem.h"
#include "Brookfen/Client/TCtMsgFields.h"
#include "Brookfen/Client/TGcGmCommandMsg.h"
#include "Brookfen/Creature/TMbMonsterSystem.h"
#include "Brookfen/Creature/TMbNPCSystem.h"
#include "Brookfen/Creature/TPtPetMsg.h"
#include "Brookfen/Event/TCtEventSystem.h"
#include "Brookfen/Event/TCtNewPlayerTipMsg.h"
#include "Brookfen/Fight/TFsFightingMsg.h"
#include "Brookfen/Fight/TPkPKSystemMsg.h"
#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/Item/TCtFortuneSystemMsg.h"
#include "Brookfen/Item/TCtMarketSystemMsg.h"
#include "Brookfen/Item/TCtPayBankSystemMsg.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "Brookfen/Item/TTdTradeSystemMsg.h"
#include "Brookfen/Login/TEgMsg.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Social/Qm_GroupMsg.h"
#include "Brookfen/Social/TGdGuildMsg.h"
#include "Brookfen/Social/TGpGroupMsg.h"
#include "Brookfen/Social/TNGdGuildMsg.h"
#include "KLib/Utility/GUtMsg.h"
#include "support/FieldPassFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
template <class... M> void Add(GUtSerializableFactory& f)
{
    (f.Register(new GUtSerialFactEntryT<M>), ...);
}
} // namespace

TEST(TCtFieldPassTest, EveryCatalogueWritesAndReadsTheSameBitsThroughThePassAsFieldByField)
{
    const std::vector<std::pair<std::string, std::function<void(GUtSerializableFactory&)>>> catalogues = {
        {"PK", TPkRegisterPKMsgs},
        {"skill", TSsRegisterSkillMsgs},
        {"fighting", TFsRegisterFightingMsgs},
        {"player", TPrRegisterPlayerMsgs},
        {"house replies", THsRegisterHouseReplies},
        {"house notices", THsRegisterHouseNotices},
        {"house messages", THsRegisterHouseMessages},
        {"monster", TMbRegisterMonsterMsgs},
        {"NPC", TMbRegisterNPCMsgs},
        {"pet", TPtRegisterPetMsgs},
        {"group", TGpRegisterGroupMsgs},
        {"group recruit", Qm::RegisterGroupRecruitMsgs},
        {"new guild", TNGdRegisterGuildMsgs},
        {"guild", TGdRegisterGuildMsgs},
        {"pay bank", TPBIsRegisterPayBankMessages},
        {"trade", TTdRegisterTradeMessages},
        {"fortune", TFortuneRegisterMessages},
        {"market", TMsRegisterMarketMessages},
        {"item system", Add<TIsMsgQueryItemsResult, TIsMsgMoveItem, TIsMsgUpdateItem, TIsMsgDeleteItem, TIsMsgChangeOwner, TIsMsgInsertItem, TIsMsgDropItem, TIsMsgGrabItemResult, TIsMsgSplitItem, TIsMsgOpenBank, TIsMsgUseItemResult, TIsMsgCloseContainer, TIsMsgMonsterDropItem, TIsMsgItemCodeResult, TIsMsgResultOption, TIsMsgOpenAccountBankResult, TIsMsgDeleteGroundItem, TIsMsgManipulateItemFail>},
        {"gateway stage", Add<TEgMsgCheck, TEgMsgCheckResult, TEgMsgPlayerData, TEgMsgSelectedChar, TEgMsgChangeRgn, TEgMsgSelectedCharError, TEgMsgCreatePlayerRslt, TEgMsgDeletePlayerRslt, TEgMsgAskCreatePlayerRslt>},
        {"talk system", Add<TAtsMsgEnterTalk, TAtsMsgFinishTalk, TAtsMsgAsk>},
        {"GM commands", Add<TGcMsgOnlinePlayerResult, TGcMsgSendWhoDataToGM, TGcMsgSetConcurrentMaxResult, TGcMsgGetConcurrentMaxResult, TGcMsgSendTextMsgToClient, TGcMsgConcurrent, TGcMsgRsummonResult, TGcMsgRegionPlayer, TGcMsgSendIntMsgToClient, TGcMsgSendWhoquanDataToGM, TGcMsgSendWhoTeamToGM, TGcMsgSendWhoTeamDToGM>},
        {"GM tool", Add<TGmMsgAddPetitionResult>},
        {"events", Add<CEventMsgAcceptEventResponse, CEventMsgAbandonEventResponse, CEventMsgFinishEventResponse, CEventMsgShowMarquee, CEventMsgUpdateEvent, CEventMsgUpdateEventFinished, CEventMsgEventStarted>},
        {"new player tips", Add<TMegSetData, TMegSendMessageFromRegion>},
        {"quest system", Add<Quest::CQsBkMsgUpdateQuestCounter, Quest::CQsBkMsgRemoveQuestCounter, Quest::CQsBkMsgSetQuestCounter, Quest::CQsBkMsgUpdateQuestRecord, Quest::CQsBkMsgSetQuestRecord, Quest::CQsBkMsgRemoveQuestRecord, Quest::CQsBkMsgAddQuestAchievement, Quest::CQsBkMsgUpdateQuestAchievement, Quest::CQsBkMsgRemoveQuestAchievement, Quest::CQsBkMsgSetQuestAchievement, Quest::CQsBkMsgCleanUpQuestAchievement, Quest::CQsMsgAcceptQuestResponse, Quest::CQsMsgAbandonQuestResponse, Quest::CQsMsgAbandonQuestRequest, Quest::CQsMsgFinishQuestResponse, Quest::CQsBkMsgUpdateQuestClose, Quest::CQsBkMsgAddQuestClose, Quest::CQsBkMsgRemoveQuestClose, Quest::CQsMsgUpdateClientTimer, Quest::CQsMsgUpdateEventDramaTimer, Quest::CQsMsgUpdateNDramaPeriod>},
    };
    int iFilled = 0;
    for (const auto& [name, add] : catalogues)
    {
        GUtSerializableFactory factory;
        add(factory);
        iFilled += ExpectBothWaysAgree(factory, name);
    }
    {
        TGW_CMsgFactory gateway;
        iFilled += ExpectBothWaysAgree(gateway, "gateway client");
        TRGN_CMsgFactory region;
        iFilled += ExpectBothWaysAgree(region, "region client");
    }
    // Most messages take every random value somewhere in their seeds.
    EXPECT_GT(iFilled, 1000);
}

namespace
{
// A list entry whose width depends on its values: two numbers only when it says so. With them and the
// stream's kind tags it is wider than a piece takes, so it then goes field by field.
struct VaryingEntry
{
    int iKind = 0;
    BOOL bMore = FALSE;
    int iFirst = 0;
    int iSecond = 0;
    int iTail = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(iKind, 5);
        a.Flag(bMore);
        if (bMore)
        {
            a.Int(iFirst, 32);
            a.Int(iSecond, 30);
        }
        a.Int(iTail, 20);
    }
};

// The same entry with a destructor of its own: its list is emptied and appended to, as any list's.
struct KeptEntry : VaryingEntry
{
    ~KeptEntry() {}
};

template <class Entry> struct VaryingListBodyT
{
    int iHead = 0;
    std::vector<Entry> entries;
    template <class A> void Fields(A& a)
    {
        a.Int(iHead, 7);
        TCtList(a, entries, 8, 26, 255, "varying entry", [](auto& a, Entry& e) { e.Fields(a); });
    }
};
using VaryingListBody = VaryingListBodyT<VaryingEntry>;

// Keeps the framing each case sets on the stream.
struct VaryingListMsg : public GUtMsgT<VaryingListMsg, 902, 4096>, public VaryingListBody
{
    void SerializeTo(GUtStream* pStream) override { TCtWriteFields(static_cast<VaryingListBody&>(*this), pStream, FALSE); }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        return TCtReadFields(static_cast<VaryingListBody&>(*this), pStream, FALSE);
    }
};
// Reads body from the first iBytes of a write's bytes, from bit iLead on, in the framing given; the
// position the stream is left at.
template <class Body> int ReadBody(Body& body, BOOL& bOk, const FieldPassWrite& from, int iBytes, int iLead, BOOL bChecked)
{
    std::vector<char> bytes(from.buffer.begin(), from.buffer.begin() + iBytes);
    GUtMemoryStream s(bytes.data(), iBytes);
    s.MarkFull();
    s.SetBitPosition(iLead, FALSE);
    if (bChecked)
        s.EnableTypeCheck();
    else
        s.DisableTypeCheck();
    bOk = TCtReadFields(body, &s, FALSE);
    return s.GetBitPosition();
}

std::vector<int> EntryValues(const std::vector<VaryingEntry>& v)
{
    std::vector<int> values;
    for (const VaryingEntry& e : v)
        values.insert(values.end(), {e.iKind, e.bMore, e.iFirst, e.iSecond, e.iTail});
    return values;
}
} // namespace

// Lists whose entries change width from entry to entry (one of them a value too wide for its field), at
// bit offsets across a word, in both framings: the pass writes the bits of the single-field calls into a
// roomy buffer and into every buffer that ends inside the list's last entries, and reads back what they
// read from the whole bytes and from bytes cut inside the list, also into a list that holds entries.
TEST(TCtFieldPassTest, ListEntriesOfVaryingWidthNearTheBufferEndGiveTheBitsOfTheSingleFieldCalls)
{
    int iCases = 0;
    for (int iEntries : {1, 2, 3, 8, 25})
        for (int iLead = 0; iLead < 64; iLead += 3)
            for (BOOL bChecked : {FALSE, TRUE})
            {
                VaryingListMsg msg;
                msg.iHead = 93;
                for (int i = 0; i < iEntries; ++i)
                {
                    VaryingEntry e;
                    e.iKind = i == 6 ? 40 : (i * 7 + iLead) % 32;
                    e.bMore = (i + iLead) % 3 == 0 ? TRUE : FALSE;
                    e.iFirst = -1 - i * 1000003;
                    e.iSecond = (int)((0x2AAAAAAAu >> (i % 5)) & 0x3FFFFFFFu);
                    e.iTail = 0xFFFFF - i;
                    msg.entries.push_back(e);
                }
                const std::string where = std::to_string(iEntries) + " entries, lead " + std::to_string(iLead) +
                                          (bChecked ? ", checked" : "");
                const FieldPassWrite byPass = WriteMessageWay(msg, true, 5, 4096, iLead, bChecked);
                ASSERT_TRUE(byPass == WriteMessageWay(msg, false, 5, 4096, iLead, bChecked)) << where;
                const int iBytes = byPass.iBitSize / 8 + 1;
                for (int iTight = std::max(1, iBytes - 8); iTight <= iBytes + 40; ++iTight)
                    ASSERT_TRUE(WriteMessageWay(msg, true, 3, iTight, iLead, bChecked) ==
                                WriteMessageWay(msg, false, 3, iTight, iLead, bChecked))
                        << where << ", " << iTight << " bytes";
                GUtSerialFactEntryT<VaryingListMsg> entry;
                entry.GetPrototype();
                for (int iCut = iBytes; iCut >= std::max(iBytes - 40, iLead / 8 + 1); --iCut)
                {
                    const FieldPassRead a = ReadMessageWay(entry, true, byPass, iCut, iLead, bChecked);
                    const FieldPassRead b = ReadMessageWay(entry, false, byPass, iCut, iLead, bChecked);
                    ASSERT_TRUE(a == b) << where << ", read from " << iCut << " bytes: " << a.bOk << " / " << b.bOk;
                    if (iCut == iBytes)
                    {
                        ASSERT_TRUE(a.bOk) << where;
                    }
                    // Into a message that holds entries already (fewer, as many or more): the list read is the
                    // one an emptied list gets.
                    const int iHeld = iCut % 3 == 0 ? 0 : iCut % 3 == 1 ? iEntries / 2 + 1 : iEntries + 9;
                    VaryingListBody held;
                    VaryingListBodyT<KeptEntry> kept;
                    for (int i = 0; i < iHeld; ++i)
                    {
                        KeptEntry e;
                        e.iKind = 17;
                        e.bMore = i % 2 == 0 ? TRUE : FALSE;
                        e.iFirst = 1000 + i;
                        e.iSecond = 2000 + i;
                        e.iTail = 3000 + i;
                        held.entries.push_back(e);
                        kept.entries.push_back(e);
                    }
                    BOOL bHeld = FALSE, bKept = FALSE;
                    ASSERT_EQ(ReadBody(kept, bKept, byPass, iCut, iLead, bChecked),
                              ReadBody(held, bHeld, byPass, iCut, iLead, bChecked))
                        << where << ", read from " << iCut << " bytes over " << iHeld << " entries";
                    ASSERT_EQ(bKept, bHeld) << where << ", read from " << iCut << " bytes over " << iHeld;
                    ASSERT_EQ(EntryValues({kept.entries.begin(), kept.entries.end()}), EntryValues(held.entries))
                        << where << ", read from " << iCut << " bytes over " << iHeld << " entries";
                }
                ++iCases;
            }
    EXPECT_EQ(5 * 22 * 2, iCases);
}
