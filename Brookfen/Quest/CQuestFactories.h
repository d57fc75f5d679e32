/*
 * Declares three factories that are each a singleton as well: SingletonT supplies the one instance
 * and its release, FactoryT the map from int keys to creators. The private constructors leave
 * Instance as the way to get one.
 */
#pragma once

#include "Brookfen/Quest/QuestDesignPattern.h"

namespace Quest
{

class CCtCheck;
class CCheckImpl;
class CCtReward;

class CCtCheckFactory : public DesignPattern::SingletonT<CCtCheckFactory>,
                        public DesignPattern::FactoryT<int, CCtCheck>
{
  public:
    // An exclusive bound: the destructor unregisters keys 0 to 18. A class added under key 19
    // needs 20 here to be covered by that loop.
    static constexpr int kKeyCount = 19;
    ~CCtCheckFactory() override;

  private:
    friend class DesignPattern::SingletonT<CCtCheckFactory>;
    CCtCheckFactory();
};

class CCheckImplFactory : public DesignPattern::SingletonT<CCheckImplFactory>,
                          public DesignPattern::FactoryT<int, CCheckImpl>
{
  public:
    static constexpr int kKeyCount = 19;
    ~CCheckImplFactory() override;

  private:
    friend class DesignPattern::SingletonT<CCheckImplFactory>;
    CCheckImplFactory();
};

class CCtRewardFactory : public DesignPattern::SingletonT<CCtRewardFactory>,
                         public DesignPattern::FactoryT<int, CCtReward>
{
  public:
    static constexpr int kKeyCount = 8;
    ~CCtRewardFactory() override;

  private:
    friend class DesignPattern::SingletonT<CCtRewardFactory>;
    CCtRewardFactory();
};

// Released in this order when the quest system goes away; made again on the next Instance.
void ReleaseQuestFactories();

} // namespace Quest
