#pragma once
// A message whose body is a fields struct F with one list, `template <class A> void Fields(A& a)`. A read
// goes into a fresh F and is handed over only when every field was read, so a cut or lying message
// leaves the prototype as it was.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"

template <class T, class F, int ID, int MAXSIZE = 128, BOOL PLAIN = FALSE>
class TCtFieldsMsgT : public GUtMsgT<T, ID, MAXSIZE>, public F
{
  public:
    void SerializeTo(GUtStream* pStream) override { TCtWriteFields(static_cast<F&>(*this), pStream, PLAIN); }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        return TCtReadFieldsFresh(static_cast<F&>(*this), pStream, PLAIN);
    }
};

// The same, with the receiver's fields made empty before a read, so a cut or lying body leaves them empty
// instead of as they were.
template <class T, class F, int ID, int MAXSIZE = 128, BOOL PLAIN = FALSE>
class TCtResetFieldsMsgT : public TCtFieldsMsgT<T, F, ID, MAXSIZE, PLAIN>
{
  public:
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        static_cast<F&>(*this) = F();
        return TCtFieldsMsgT<T, F, ID, MAXSIZE, PLAIN>::SerializeFrom(pStream);
    }
};

// A message without a body: neither direction touches the stream, not even to switch its kind tags.
template <class T, int ID, int MAXSIZE = 128> class TCtEmptyMsgT : public GUtMsgT<T, ID, MAXSIZE>
{
  public:
    void SerializeTo(GUtStream*) override {}
    BOOL SerializeFrom(GUtStream*) override { return TRUE; }
};

// A body without fields.
struct TCtNoFields
{
    template <class A> void Fields(A&) {}
};
