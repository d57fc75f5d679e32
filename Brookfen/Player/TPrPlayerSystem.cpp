/*
 * Connects two replicated objects, the ticker text and the scene show flags, to the player system
 * that holds them, and checks names for forbidden characters. Both objects register their elements
 * on construction and hand the sync callbacks they override to their owner, whose virtual handlers
 * a derived system can replace. The system makes itself the owner before it gives the objects
 * their ids. The name check is static and uses none of this state.
 */
#include "Brookfen/Player/TPrPlayerSystem.h"

#include "Platform/PfCodePage.h"

#include <cstring>
#include <string_view>

TPrRunHorseObj::TPrRunHorseObj() : m_sContent("", 16), m_pOwner(nullptr)
{
    m_sContent.SetIndex(0);
    m_sContent.SetMaxLength(kMaxContent);
    AddElement(&m_sContent);
    m_iPlayCount.SetRange(0, 255, FALSE);
    m_iPlayCount.SetIndex(1);
    m_iPlayCount.SetClamp(TRUE);
    AddElement(&m_iPlayCount);
    m_iInterval.SetRange(0, 65535, FALSE);
    m_iInterval.SetIndex(1);
    m_iInterval.SetClamp(TRUE);
    AddElement(&m_iInterval);
}

TPrRunHorseObj::~TPrRunHorseObj() = default;

void TPrRunHorseObj::OnFirstTimeReceiveCompleteData()
{
    if (m_pOwner)
        m_pOwner->OnRunHorseDataComplete();
}

void TPrRunHorseObj::OnChanged(int iPosition, GScElement* pElement)
{
    if (m_pOwner)
        m_pOwner->OnRunHorseChanged(iPosition, pElement);
}

int TPrRunHorseObj::CanUpdateChanged(GScSyncStub* pStub)
{
    return m_pOwner ? m_pOwner->OnRunHorseCanUpdate(pStub) : TScSyncObj::CanUpdateChanged(pStub);
}

TPrOtherSyncObj::TPrOtherSyncObj() : m_iShowAll(1), m_pOwner(nullptr)
{
    for (int i = 0; i < kObjectCount; ++i)
    {
        // Flags start set, as m_iShowAll does, so nothing is marked hidden before the first server
        // data.
        m_iShowFlag[i] = 1;
        m_iShowFlag[i].SetRange(0, 1, FALSE);
        m_iShowFlag[i].SetIndex(i);
        m_iShowFlag[i].SetClamp(TRUE);
        AddElement(&m_iShowFlag[i]);
        m_aiObjectID[i] = 0;
    }
    m_iShowAll.SetRange(0, 1, FALSE);
    m_iShowAll.SetIndex(0);
    m_iShowAll.SetClamp(TRUE);
    AddElement(&m_iShowAll);
}

TPrOtherSyncObj::~TPrOtherSyncObj() = default;

void TPrOtherSyncObj::OnFirstTimeReceiveCompleteData()
{
    if (m_pOwner)
        m_pOwner->OnOtherSyncDataComplete();
}

void TPrOtherSyncObj::OnChanged(int iPosition, GScElement* pElement)
{
    if (m_pOwner)
        m_pOwner->OnOtherSyncChanged(iPosition, pElement);
}

TPrPlayerSystem::TPrPlayerSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID)
{
    m_RunHorse.SetOwner(this);
    m_OtherSync.SetOwner(this);
    // The ids live in the updater's registry; a system built without one (tools, tests) keeps them unset.
    if (GScSyncObjUpdater::SyncUpdater())
    {
        m_RunHorse.SetID(TPrRunHorseObj::kSyncID);
        m_OtherSync.SetID(TPrOtherSyncObj::kSyncID);
    }
}

TPrPlayerSystem::~TPrPlayerSystem() = default;

int TPrPlayerSystem::OnRunHorseCanUpdate(GScSyncStub* pStub)
{
    // The qualified call bypasses virtual dispatch; a plain CanUpdateChanged would enter the
    // object's override, which calls this method again without end.
    return m_RunHorse.TScSyncObj::CanUpdateChanged(pStub);
}

int TPrPlayerSystem::IsIllegalName(const GUtString& sName)
{
    return IsIllegalName(sName, Pf::GetSystemCodePage());
}

int TPrPlayerSystem::IsIllegalName(const GUtString& sName, int iCodePage)
{
    static const char kSingles[] = " ~!@#$%^&*(){}'\"/.";
    const std::string_view text(sName.c_str(), (size_t)sName.Length());
    size_t u = 0;
    while (u < text.size())
    {
        const std::string_view rest = text.substr(u);
        size_t uChar = Pf::WholeCharacterLength(rest, 1, iCodePage);
        if (uChar == 1)
        {
            // strchr also finds the terminating zero of kSingles, so without the first test an
            // embedded zero byte would make the name illegal.
            if (rest[0] != '\0' && std::strchr(kSingles, rest[0]))
                return 1;
        }
        else
        {
            // The shortest start that ends at a whole character is this character.
            uChar = 1;
            // With a double-byte code page such as 932, the bytes 0x83 0x40 match at n = 2 and u
            // skips both, so 0x40 is never compared as '@'. If no length fits, as with a lead byte
            // cut off at the end, uChar stays 1 and the loop still advances.
            for (size_t n = 2; n <= 4 && n <= rest.size(); ++n)
                if (Pf::WholeCharacterLength(rest, n, iCodePage) == n)
                {
                    uChar = n;
                    break;
                }
            if (uChar == 2 && (unsigned char)rest[0] == 0x81 && (unsigned char)rest[1] == 0x40)
                return 1;
        }
        u += uChar;
    }
    return 0;
}
