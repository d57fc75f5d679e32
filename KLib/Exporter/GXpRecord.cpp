/*
 * Reads and writes the basic fields of exported records, with one sticky failure flag so that a
 * caller can read a whole record and ask OK() once at the end.
 */
#include "KLib/Exporter/GXpRecord.h"

#include <string>

bool GXpRecordReader::Bytes(void* pOut, unsigned int uSize)
{
    if (!m_bOK)
        return false;
    if (uSize > 0 && m_File.Read(pOut, uSize) != static_cast<int>(uSize))
        m_bOK = false;
    return m_bOK;
}

int32_t GXpRecordReader::I32()
{
    int32_t i = 0;
    // 0 also stands for a failed read, so only OK() tells the two apart.
    return Bytes(&i, 4) ? i : 0;
}

float GXpRecordReader::F32()
{
    float f = 0;
    return Bytes(&f, 4) ? f : 0.0f;
}

GUtString GXpRecordReader::Str()
{
    uint32_t uLength = 0;
    if (!Bytes(&uLength, 4))
        return GUtString();
    // Read in pieces so that a length past the end of the file costs no more than the file holds.
    std::string s;
    char ac[4096];
    // A length of 10000 is taken as 4096, 4096 and 1808 bytes.
    while (m_bOK && uLength > 0)
    {
        unsigned int uPart = uLength < sizeof(ac) ? uLength : static_cast<unsigned int>(sizeof(ac));
        if (!Bytes(ac, uPart))
            break;
        s.append(ac, uPart);
        uLength -= uPart;
    }
    // c_str() ends the result at the first zero byte in the data.
    return m_bOK ? GUtString(s.c_str()) : GUtString();
}

void GXpRecordWriter::Str(const GUtString& s)
{
    uint32_t uLength = static_cast<uint32_t>(s.Length());
    Bytes(&uLength, 4);
    if (uLength)
        Bytes(s.c_str(), uLength);
}
