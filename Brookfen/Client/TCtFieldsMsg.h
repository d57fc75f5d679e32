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

// A body without fields.
struct TCtNoFields
{
    template <class A> void Fields(A&) {}
};
