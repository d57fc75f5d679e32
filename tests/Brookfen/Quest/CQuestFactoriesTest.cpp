/*
 * Checks the three quest factories, which turn an integer key into a new check, check evaluator or
 * reward. The first tests walk the key tables and compare the dynamic type of each product, then
 * try keys just outside them. The others change the registrations and release the factories to see
 * what persists. Factories are single shared objects created on demand, so a change made by one
 * test would reach the next; the fixture releases them before and after each test for that reason.
 */
#include "Brookfen/Quest/CQuestFactories.h"

#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtCheck.h"
#include "Brookfen/Quest/CCtReward.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace Quest;

namespace
{

class QuestFactoriesTest : public ::testing::Test
{
  protected:
    // Each test starts from freshly made factories, whatever an earlier test unregistered.
    void SetUp() override { ReleaseQuestFactories(); }
    // Releasing here as well keeps a changed table from reaching tests outside this fixture.
    void TearDown() override { ReleaseQuestFactories(); }
};

TEST_F(QuestFactoriesTest, CheckKeysMakeTheirKindsInTableOrder)
{
    // The position in the array is the key, so the order of the entries is what is being tested.
    // Key 3, for example, must give the player job check.
    const std::type_info* checks[] = {&typeid(CCtPlayerLevelCheck),
                                      &typeid(CCtRobotLevelCheck),
                                      &typeid(CCtGuildLevelCheck),
                                      &typeid(CCtPlayerJobCheck),
                                      &typeid(CCtQuestAchievementCheck),
                                      &typeid(CCtMonsterKillCheck),
                                      &typeid(CCtItemCountCheck),
                                      &typeid(CCtPlayerActiveTriggerCheck),
                                      &typeid(CCtPlayerTalkToNPCCheck),
                                      &typeid(CCtCountDownCheck),
                                      &typeid(CCtPlayerHPCheck),
                                      &typeid(CCtPlayerOfflineCheck),
                                      &typeid(CCtTimerCheck),
                                      &typeid(CCtFormCheck),
                                      &typeid(CCtAttrCheck),
                                      &typeid(CCtSexCheck),
                                      &typeid(CCtCountryCheck),
                                      &typeid(CCtFameCheck),
                                      &typeid(CCtExclusionItemCount)};
    // Runs parallel to the array above and is indexed by the same key, so an entry inserted in one
    // needs its partner at the same place in the other. The names do not always match: key 18
    // pairs CCtExclusionItemCount with CExclusiveItemCountCheck.
    const std::type_info* impls[] = {&typeid(CPlayerLevelCheck),
                                     &typeid(CRobotLevelCheck),
                                     &typeid(CGuildLevelCheck),
                                     &typeid(CPlayerJobCheck),
                                     &typeid(CQuestAchievementCheck),
                                     &typeid(CMonsterKillCheck),
                                     &typeid(CItemCountCheck),
                                     &typeid(CPlayerActiveTriggerCheck),
                                     &typeid(CPlayerTalkToNPCCheck),
                                     &typeid(CCountDownCheck),
                                     &typeid(CPlayerHPCheck),
                                     &typeid(CPlayerOfflineCheck),
                                     &typeid(CTimerCheck),
                                     &typeid(CFormCheck),
                                     &typeid(CAttrCheck),
                                     &typeid(CSexCheck),
                                     &typeid(CCountryCheck),
                                     &typeid(CFameCheck),
                                     &typeid(CExclusiveItemCountCheck)};
    // Stops the build when a key is added to the factory without extending the array.
    static_assert(sizeof(checks) / sizeof(checks[0]) == CCtCheckFactory::kKeyCount);
    for (int iKey = 0; iKey < CCtCheckFactory::kKeyCount; ++iKey)
    {
        SCOPED_TRACE(iKey);
        std::unique_ptr<CCtCheck> pCheck(CCtCheckFactory::Instance().Create(iKey));
        std::unique_ptr<CCheckImpl> pImpl(CCheckImplFactory::Instance().Create(iKey));
        // Must come before the typeid checks, because typeid on a dereferenced null pointer
        // throws.
        ASSERT_TRUE(pCheck && pImpl);
        // Applied to the object and not the pointer, typeid yields the class that was really
        // created.
        EXPECT_EQ(typeid(*pCheck), *checks[iKey]);
        EXPECT_EQ(typeid(*pImpl), *impls[iKey]);
        // The two check factories pair by key: the evaluator carries the same kind.
        EXPECT_EQ(pImpl->GetKind(), iKey);
    }
}

TEST_F(QuestFactoriesTest, RewardKeysMakeTheirKinds)
{
    // Again indexed by key, reading each row from left to right: item is 0, player experience 1,
    // and the level limit break 7.
    const std::type_info* rewards[] = {&typeid(CCtItemReward),     &typeid(CCtPlayerExpReward),
                                       &typeid(CCtRobotExpReward), &typeid(CCtSkillReward),
                                       &typeid(CCtMoneyReward),    &typeid(CCtJobReward),
                                       &typeid(CCtApReward),       &typeid(CCtLvLimitBreakReward)};
    for (int iKey = 0; iKey < CCtRewardFactory::kKeyCount; ++iKey)
    {
        SCOPED_TRACE(iKey);
        std::unique_ptr<CCtReward> pReward(CCtRewardFactory::Instance().Create(iKey));
        ASSERT_TRUE(pReward);
        EXPECT_EQ(typeid(*pReward), *rewards[iKey]);
        EXPECT_EQ(pReward->GetKind(), iKey);
    }
}

TEST_F(QuestFactoriesTest, KeysOutsideTheTablesMakeNothing)
{
    // Valid check keys run from 0 to 18, so -1 and 19 are the nearest misses. For rewards the
    // range is 0 to 7, which makes 8 the first key outside.
    for (int iKey : {-1, 19, 1000})
    {
        EXPECT_EQ(CCtCheckFactory::Instance().Create(iKey), nullptr) << iKey;
        EXPECT_EQ(CCheckImplFactory::Instance().Create(iKey), nullptr) << iKey;
    }
    for (int iKey : {-1, 8})
        EXPECT_EQ(CCtRewardFactory::Instance().Create(iKey), nullptr) << iKey;
}

TEST_F(QuestFactoriesTest, EachCreateAnswersANewObject)
{
    std::unique_ptr<CCtReward> pFirst(CCtRewardFactory::Instance().Create(4));
    // The first object is still alive here. Had it been deleted, the second could have received
    // the same address and the comparison would prove nothing.
    std::unique_ptr<CCtReward> pSecond(CCtRewardFactory::Instance().Create(4));
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_NE(pFirst.get(), pSecond.get());
}

// Unregister answers whether there was something to remove, so the second call is false. In
// between the key makes nothing, and once freed it accepts a new registration.
TEST_F(QuestFactoriesTest, UnregisterThenRegisterAgain)
{
    CCtCheckFactory& factory = CCtCheckFactory::Instance();
    EXPECT_TRUE(factory.Unregister(3));
    EXPECT_FALSE(factory.Unregister(3));
    EXPECT_EQ(factory.Create(3), nullptr);
    EXPECT_TRUE(factory.Register<CCtPlayerJobCheck>(3));
    std::unique_ptr<CCtCheck> pCheck(factory.Create(3));
    ASSERT_TRUE(pCheck);
    EXPECT_EQ(typeid(*pCheck), typeid(CCtPlayerJobCheck));
}

TEST_F(QuestFactoriesTest, TakenKeyKeepsItsCreator)
{
    CCtRewardFactory& factory = CCtRewardFactory::Instance();
    // Registering on an occupied key is refused, not treated as a replacement: key 0 still makes
    // the item reward and not the money reward. Changing a creator takes an Unregister first.
    EXPECT_FALSE(factory.Register<CCtMoneyReward>(0));
    std::unique_ptr<CCtReward> pReward(factory.Create(0));
    ASSERT_TRUE(pReward);
    EXPECT_EQ(typeid(*pReward), typeid(CCtItemReward));
}

TEST_F(QuestFactoriesTest, InstanceIsOneObjectUntilReleased)
{
    CCtCheckFactory* pFirst = &CCtCheckFactory::Instance();
    EXPECT_EQ(&CCtCheckFactory::Instance(), pFirst);
    // Marks the old factory. After the release, key 5 tells a new factory from the old one, which
    // an address could not do reliably because memory may be reused.
    pFirst->Unregister(5);
    // Objects made before a release live on.
    std::unique_ptr<CCtReward> pKept(CCtRewardFactory::Instance().Create(1));
    ReleaseQuestFactories();
    // Asked before the next call to Instance(), which would create the factory again.
    EXPECT_FALSE(CCtCheckFactory::HasInstance());
    EXPECT_FALSE(CCheckImplFactory::HasInstance());
    EXPECT_FALSE(CCtRewardFactory::HasInstance());
    EXPECT_EQ(pKept->GetKind(), 1);
    // A fresh factory has its whole table again.
    std::unique_ptr<CCtCheck> pCheck(CCtCheckFactory::Instance().Create(5));
    EXPECT_TRUE(pCheck);
}

} // namespace
