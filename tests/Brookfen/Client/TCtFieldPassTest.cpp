// Every catalogue's messages written and read through the one-pass field archives and through the
// stream's own single-field calls, for random field values: the same bits, the same reads.

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Client/TCtGMToolSystem.h"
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
#include "support/FieldPassFixtures.h"

#include <gtest/gtest.h>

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
