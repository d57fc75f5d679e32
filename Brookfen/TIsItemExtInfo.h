#pragma once
// The item-extension data: the twelve option and equipment tables and their queries. The common data
// creates it while loading and deletes it with itself.
class TIsItemExtInfo
{
  public:
    TIsItemExtInfo() {}
    virtual ~TIsItemExtInfo() {}
    TIsItemExtInfo(const TIsItemExtInfo&) = delete;
    TIsItemExtInfo& operator=(const TIsItemExtInfo&) = delete;
};
