/*
 * Provides a factory that creates objects by key and a holder for a single shared instance.
 * Register stores a small creator object under a key, and Create finds it and has it make a new
 * product on each call. SingletonT builds its instance on the first Instance call and keeps it
 * until Release.
 */
#pragma once

#include <map>
#include <memory>

namespace DesignPattern
{

template <class Product> class CreatorBaseT
{
  public:
    // FactoryT deletes creators through this base, which needs the virtual destructor.
    virtual ~CreatorBaseT() = default;
    virtual Product* Create() const = 0;
};

template <class Product, class Concrete> class CreatorT : public CreatorBaseT<Product>
{
  public:
    Product* Create() const override { return new Concrete(); }
};

template <class Key, class Product> class FactoryT
{
  public:
    FactoryT() = default;
    // The map owns raw pointers, so a copied factory would delete the same creators twice.
    FactoryT(const FactoryT&) = delete;
    FactoryT& operator=(const FactoryT&) = delete;
    ~FactoryT()
    {
        for (auto& entry : m_mapCreators)
            delete entry.second;
        m_mapCreators.clear();
    }

    // A taken key keeps its creator; nothing new is made.
    template <class Concrete> bool Register(const Key& key)
    {
        // Checked before the new, because emplace on a taken key would drop the pointer and leak
        // the creator.
        if (m_mapCreators.find(key) != m_mapCreators.end())
            return false;
        m_mapCreators.emplace(key, new CreatorT<Product, Concrete>());
        return true;
    }

    bool Unregister(const Key& key)
    {
        auto it = m_mapCreators.find(key);
        if (it == m_mapCreators.end())
            return false;
        delete it->second;
        m_mapCreators.erase(it);
        return true;
    }

    // The caller owns the result.
    Product* Create(const Key& key) const
    {
        // An unknown key yields null, so callers must test the result.
        auto it = m_mapCreators.find(key);
        return it == m_mapCreators.end() ? nullptr : it->second->Create();
    }

  private:
    std::map<Key, CreatorBaseT<Product>*> m_mapCreators;
};

template <class Derived> class SingletonT
{
  public:
    virtual ~SingletonT() = default;

    static Derived& Instance()
    {
        std::unique_ptr<Derived>& holder = Holder();
        if (!holder)
            holder.reset(new Derived());
        return *holder;
    }

    // Takes the instance out of its holder and deletes it; the next Instance makes a fresh one.
    static void Release()
    {
        // The holder is already empty while the destructor runs, so HasInstance is false there and
        // a call to Instance would build a second object.
        Derived* pTaken = Holder().release();
        delete pTaken;
    }

    static bool HasInstance() { return Holder() != nullptr; }

  protected:
    SingletonT() = default;

  private:
    static std::unique_ptr<Derived>& Holder()
    {
        static std::unique_ptr<Derived> s_holder;
        return s_holder;
    }
};

} // namespace DesignPattern
