#pragma once
// The data model of a pet as the server describes it.

class TMbPet
{
  public:
    explicit TMbPet(int iOID) : m_iOID(iOID) {}
    virtual ~TMbPet() = default;

    int MbOID() const { return m_iOID; }

  private:
    int m_iOID;
};
