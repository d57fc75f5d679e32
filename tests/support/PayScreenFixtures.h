/*
 * Runs the pay screens against real client systems with the network cut out on both sides. The
 * factory makes the two systems with their sending replaced, so each request ends up as bytes in
 * one shared list. The fixture plays the other end: it packs a reply bit by bit and delivers it to
 * the system, and Update then lets the screens react. Field widths and order in the packing
 * helpers must match what the systems read, since a wrong width shifts everything after it.
 */
#pragma once
// The fortune box and the warehouse over the game stage's real screens, with a real fortune system and a
// real pay bank system whose requests are kept as link payloads and whose replies arrive as bit strings
// packed here; item rows of our own, and updates run as the stage runs them (the UI system's control
// pass, then one toolkit tick).
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Item/TCtFortuneSystem.h"
#include "Brookfen/Item/TCtPayBankSystem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtTable.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ChatFixtures.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qmtest
{
// A system whose requests are kept; with the link down it sends nothing.
template <class S> class KeptRequests : public S
{
  public:
    // The list is held by reference, so it must outlive the system. Both systems are given the
    // factory's list, which therefore keeps their requests in the order they were sent.
    KeptRequests(GDsApp* pApp, Payloads& sent) : S(pApp), m_Sent(sent) {}
    // Set to false to make _Send fail, as on a lost connection; nothing is recorded then.
    bool m_bLink = true;

  protected:
    BOOL _Send(GUtMsg* pMsg) override
    {
        if (!m_bLink)
            return FALSE;
        // The message is written out at once, so the test compares bytes and needs no hold on the
        // message object.
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }

  private:
    Payloads& m_Sent;
};

class PayScreenFactory : public ScreenStageFactory
{
  public:
    // The pointer is kept with its derived type so that tests can reach m_bLink as well as the
    // system.
    TCtFortuneSystem* CreateFortuneSystem(TCtClient* p) override
    {
        return m_pFortune = new KeptRequests<TCtFortuneSystem>(p, m_Sent);
    }
    TCtPayBankSystem* CreatePayBankSystem(TCtClient* p) override
    {
        return m_pPayBank = new KeptRequests<TCtPayBankSystem>(p, m_Sent);
    }
    KeptRequests<TCtFortuneSystem>* m_pFortune = nullptr;
    KeptRequests<TCtPayBankSystem>* m_pPayBank = nullptr;
};

struct FortunePrizeRow
{
    int iRank, iItemNo, iCount;
};

class PayScreenTest : public ScreenStageTest<PayScreenFactory>
{
  protected:
    enum
    {
        kOwnID = 5002,
        kStone = 7001,  // 1 x 1, the need item
        kRing = 7002,   // 1 x 1
        kHelm = 7003,   // 2 x 2
        kStaff = 7004,  // 2 x 4
        kArmour = 7005, // 2 x 3
        // Has no row in the item table, for cases where an item number cannot be found.
        kMissing = 7999,
    };
    // The table is filled here so that the item rows are there before the screens.
    void BeforeScreens() override
    {
        auto row = [](int iID, const char* pName, int w, int h, const char* pIcon)
        { return ValidItem(iID).Set("m_sName", pName).Set("m_iWidth", w).Set("m_iHeight", h).Set("m_sIconName", pIcon); };
        std::vector<RowWriter> rows = {row(kStone, "Stone", 1, 1, "stone"), row(kRing, "Ring", 1, 1, "ring"),
                                       row(kHelm, "Helm", 2, 2, "helm"), row(kStaff, "Staff", 2, 4, "staff"),
                                       row(kArmour, "Armour", 2, 3, "armour")};
        std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, rows));
        ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pRows.get()));
    }
    void SetUp() override
    {
        // The base set-up has to come first, as the factory pointers are null until the systems
        // have been created. The checks stop the set-up before a null pointer is used.
        ScreenStageTest<PayScreenFactory>::SetUp();
        ASSERT_NE(nullptr, m_Factory.m_pFortune);
        ASSERT_NE(nullptr, m_Factory.m_pPayBank);
        m_Factory.m_pFortune->OnInitialize();
        m_Factory.m_pPayBank->OnInitialize();
    }

    // One game update: the screens' control pass, then the toolkit's tick.
    void Update(int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            // The control pass runs before the tick within each round, so n = 3 alternates the two
            // three times and does not run three passes and then three ticks.
            m_pUi->OnControl(1);
            GUiSystem::OnTick(1);
        }
    }
    // Puts the item straight into the inventory, with no message from the region.
    void Hold(int iItemNo, int iCount)
    {
        TIsItemRecord r;
        // Ids follow the inventory size, 9000 for the first item and 9001 for the second, so they
        // stay distinct as long as items are only added.
        r.m_iUniqueID = 9000 + static_cast<int>(m_Factory.m_pItems->GetInventory().size());
        r.m_iItemNo = iItemNo;
        r.m_iCount = iCount;
        m_Factory.m_pItems->GetInventory().push_back(r);
    }
    // A game string of the test's own; gone again after the test.
    void String(int iID, const char* pText)
    {
        // Removes an entry already under this id, so that the test's text takes its place.
        g_GameStringTable.DeleteEntry(iID);
        // Noted before the load, so TearDown still clears the id if the assertion below ends this
        // function early.
        m_vStrings.push_back(iID);
        std::unique_ptr<GUtTableListData> pRows(MakeTable(0, {1, 2}, {std::to_string(iID), pText}));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
    }
    void TearDown() override
    {
        // The string table is global and outlives the fixture, so entries left in it would show up
        // in later tests.
        for (int iID : m_vStrings)
            g_GameStringTable.DeleteEntry(iID);
        ScreenStageTest<PayScreenFactory>::TearDown();
    }
    std::vector<int> m_vStrings;

    // Replies as the region packs them.
    struct Kind
    {
        int iKind;
        const char* pName;
        int iNeedItem, iNeedCount;
    };
    // The number of kinds and each kind id have 3 bits, so up to 7 kinds fit, with ids 0 to 7.
    // Need counts have 11 bits and reach 2047.
    void FortuneKinds(const std::vector<Kind>& kinds)
    {
        BitPacker p;
        p.PutTypeID(14745).PutTypedInt(0, 4).PutTypedInt(static_cast<uint32_t>(kinds.size()), 3);
        for (const Kind& k : kinds)
            p.PutTypedInt(static_cast<uint32_t>(k.iKind), 3)
                .PutTypedString(k.pName)
                .PutTypedInt(static_cast<uint32_t>(k.iNeedItem), 16)
                .PutTypedInt(static_cast<uint32_t>(k.iNeedCount), 11);
        // A failed expectation is reported but lets the test go on.
        EXPECT_EQ(1, DeliverLinkPayload(*m_Factory.m_pFortune, p.LinkPayload()));
    }
    // The prize count has 8 bits, so a list can hold up to 255 prizes. The version takes a full 32
    // bits, the same width ChallengeRequest gives it.
    void FortunePrizes(int iKind, int iVersion, const std::vector<FortunePrizeRow>& prizes)
    {
        BitPacker p;
        p.PutTypeID(14749)
            .PutTypedInt(0, 4)
            .PutTypedInt(static_cast<uint32_t>(iKind), 3)
            .PutTypedInt(static_cast<uint32_t>(iVersion), 32)
            .PutTypedInt(static_cast<uint32_t>(prizes.size()), 8);
        for (const FortunePrizeRow& e : prizes)
            p.PutTypedInt(static_cast<uint32_t>(e.iRank), 8)
                .PutTypedInt(static_cast<uint32_t>(e.iItemNo), 16)
                .PutTypedInt(static_cast<uint32_t>(e.iCount), 11);
        EXPECT_EQ(1, DeliverLinkPayload(*m_Factory.m_pFortune, p.LinkPayload()));
    }
    // The result fills the 4 bits that the other two fortune replies set to zero, so a test can
    // send a refusal as well as a win.
    void FortuneChallenge(int iResult, int iKind, int iItemNo, int iCount)
    {
        BitPacker p;
        p.PutTypeID(14753)
            .PutTypedInt(static_cast<uint32_t>(iResult), 4)
            .PutTypedInt(static_cast<uint32_t>(iKind), 3)
            .PutTypedInt(1, 8)
            .PutTypedInt(static_cast<uint32_t>(iItemNo), 16)
            .PutTypedInt(static_cast<uint32_t>(iCount), 11);
        EXPECT_EQ(1, DeliverLinkPayload(*m_Factory.m_pFortune, p.LinkPayload()));
    }
    // Gives the expected bytes of a challenge, to compare with an entry of the kept requests. The
    // box takes 32 bits, although the kind has only 3.
    static std::vector<unsigned char> ChallengeRequest(int iKind, uint32_t uVersion, int iBox)
    {
        return BitPacker()
            .PutTypeID(14750)
            .PutTypedInt(static_cast<uint32_t>(iKind), 3)
            .PutTypedInt(uVersion, 32)
            .PutTypedInt(static_cast<uint32_t>(iBox), 32)
            .LinkPayload();
    }

    struct Entry
    {
        int iItemNo, iEntryId, iCount, iSort;
    };
    // iTotal is packed apart from the number of entries, so a reply can announce 20 items and
    // carry only 8 of them. The bank replies use Put for their fields where the fortune replies
    // use PutTypedInt, and the two must not be swapped.
    void BankList(int iTotal, const std::vector<Entry>& entries)
    {
        BitPacker p;
        p.PutTypeID(14614).Put(static_cast<uint32_t>(iTotal), 32).Put(0, 32).Put(
            static_cast<uint32_t>(entries.size()), 32);
        for (const Entry& e : entries)
            p.Put(static_cast<uint32_t>(e.iItemNo), 16)
                .Put(static_cast<uint32_t>(e.iEntryId), 32)
                .Put(static_cast<uint32_t>(e.iCount), 11)
                .Put(static_cast<uint32_t>(e.iSort), 32);
        EXPECT_EQ(1, DeliverLinkPayload(*m_Factory.m_pPayBank, p.LinkPayload()));
    }
    // 14616 (confirm) or 14618 (received).
    void BankItemReply(int iType, int iItemNo, int iEntryId)
    {
        BitPacker p;
        p.PutTypeID(iType).Put(0, 32).Put(static_cast<uint32_t>(iItemNo), 16).Put(static_cast<uint32_t>(iEntryId), 32);
        EXPECT_EQ(1, DeliverLinkPayload(*m_Factory.m_pPayBank, p.LinkPayload()));
    }
};
} // namespace qmtest
