#pragma once
// The mentor-brigade screens: the list (screen 107), the application dialog (108), the settings dialog
// (109) and the reply dialog (110). Until the screens are built they hold their slots and take what the
// guild system hands them.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Social/TGdGuildMsg.h"

#include <vector>

class TCtUiEnthuGuild : public TCtUiBase
{
  public:
    explicit TCtUiEnthuGuild(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Replaces the list with these rows.
    virtual void SetEnthuList(const std::vector<TGdEnthuGuildEntry>& entries) { m_Entries = entries; }
    const std::vector<TGdEnthuGuildEntry>& GetEnthuList() const { return m_Entries; }

  protected:
    std::vector<TGdEnthuGuildEntry> m_Entries;
};

class TCtUiEnthuGuildRequest : public TCtUiBase
{
  public:
    explicit TCtUiEnthuGuildRequest(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
};

class TCtUiEnthuGuildSetting : public TCtUiBase
{
  public:
    explicit TCtUiEnthuGuildSetting(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Opens with the brigade's current flag and text.
    virtual void OpenSetting(int /*iFlag*/, const GUtString& /*sText*/) {}
};

class TCtUiEnthuGuildReply : public TCtUiBase
{
  public:
    explicit TCtUiEnthuGuildReply(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Opens for one application; the answer goes out with EnthuJoinReply for that applicant.
    virtual void OpenReply(const GUtString& /*sName*/, int /*iApplicantID*/, const GUtString& /*sText*/) {}
};
