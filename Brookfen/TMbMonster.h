#pragma once
// The data model of a monster as the server describes it.

class TMbMonster
{
  public:
    explicit TMbMonster(int iOID) : m_iOID(iOID) {}
    virtual ~TMbMonster() = default;

    int GetOID() const { return m_iOID; }

  private:
    int m_iOID;
};
