/*
 * Declares four dialog windows on a common frame that owns and deletes their child widgets. A
 * derived constructor adds its widgets to the frame's list, keeps plain pointers to them and
 * finishes with _Done, after which the window waits hidden. The setters of the application,
 * settings and answer windows store their values and also show the window, so a caller need not
 * open it separately. Clicks arrive in OnLClick, which compares the child's address with the
 * stored pointers.
 */
#pragma once
// The mentor-brigade screens: the list of brigades (screen 107), the application to one (108), the
// leader's settings (109) and the leader's answer to an application (110). They hold no brigade data
// beyond what they show; the guild system sends and fills them.
#include "Brookfen/Social/TGdGuildMsg.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <vector>

class GUiIMEEdit;
class GUiText;
class GUiTouch;

// The frame the four share: centred window, two backgrounds, close box and title.
class TCtUiEnthuFrame : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    ~TCtUiEnthuFrame() override;
    // Nothing to run per step.
    void OnControl(int) override {}
    void OnUiClose() override;
    GUiTouch* CloseButton() const { return m_pClose; }

  protected:
    TCtUiEnthuFrame(int iScreenW, int iScreenH, int iW, int iH, const GUiColor& colorKey, BOOL bUseColorKey,
                    BOOL bVisible, GUiView* pParent, const char* pBack0, const char* pBack1, const GUtString& sTitle);
    // This and the two helpers below return widgets that are already created and owned by the
    // frame; callers must not delete them. iLayerAdd counts from the window's own layer.
    GUiText* _Text(int x, int y, int w, const GUtString& s, int iLayerAdd = 2);
    GUiTouch* _Button(int x, int y, int w, const char* pImage, const GUtString& sCaption);
    GUiIMEEdit* _Edit(int iMaxBytes);
    TCtUiBase* _Screen(int iID) const;
    // Finishes the frame: hidden.
    void _Done();

    GUiFont m_BodyFont;
    // Owns the widgets, in creation order. A widget made without the helpers has to be added by
    // hand, as the setting marks are, for the destructor to delete it.
    std::vector<GUiView*> m_Owned;
    GUiTouch* m_pClose = nullptr;
};

// Shows the received brigades and keeps one row selected as the target of the join and talk
// buttons.
class TCtUiEnthuGuild : public TCtUiEnthuFrame
{
  public:
    enum
    {
        kScreenID = 107,
        kWidth = 440,
        kHeight = 194,
        // Rows on screen; a longer list is stored whole, but its ninth and later entries cannot be
        // selected.
        kRows = 8,
        // The texts of a brigade entry.
        kLeaderName = 0,
        // This is the order inside the entry's m_sText, not on screen, where the name column comes
        // first, then leader, then comment.
        kGuildName = 1,
        kComment = 2,
    };
    TCtUiEnthuGuild(int iScreenW, int iScreenH, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                    GUiView* pParent);
    ~TCtUiEnthuGuild() override;

    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override;
    void OnUiOpen() override;

    virtual void SetEnthuList(const std::vector<TGdEnthuGuildEntry>& entries);
    void RefreshSelection();
    const std::vector<TGdEnthuGuildEntry>& GetEnthuList() const { return m_vecEnthuList; }
    // Can be -1 or name an empty row, so check it against the size of GetEnthuList() before
    // indexing.
    int GetSelectIndex() const { return m_iSelectIndex; }

    GUiText* NameCell(int i) const { return i >= 0 && i < kRows ? m_apName[i] : nullptr; }
    GUiText* LeaderCell(int i) const { return i >= 0 && i < kRows ? m_apLeader[i] : nullptr; }
    GUiText* CommentCell(int i) const { return i >= 0 && i < kRows ? m_apComment[i] : nullptr; }
    GUiTouch* JoinButton() const { return m_pJoin; }
    GUiTouch* TalkButton() const { return m_pTalk; }
    const GUiFont& SelectedFont() const { return m_SelectedFont; }
    const GUiFont& BodyFont() const { return m_BodyFont; }

  private:
    // The selected row names a received brigade.
    bool _HasSelection() const;

    std::vector<TGdEnthuGuildEntry> m_vecEnthuList;
    // Serves as row index and entry index in one; -1 until a list arrives or a row is clicked.
    int m_iSelectIndex = -1;
    GUiFont m_SelectedFont;
    GUiTouch* m_pJoin = nullptr;
    GUiTouch* m_pTalk = nullptr;
    GUiText* m_apName[kRows] = {};
    GUiText* m_apComment[kRows] = {};
    GUiText* m_apLeader[kRows] = {};
};

class TCtUiEnthuGuildRequest : public TCtUiEnthuFrame
{
  public:
    enum
    {
        kScreenID = 108,
        kWidth = 270,
        kHeight = 112,
        kMessageBytes = 40,
    };
    TCtUiEnthuGuildRequest(int iScreenW, int iScreenH, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                           GUiView* pParent);

    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override;

    void SetTarget(const GUtString& sGuildName, const GUtString& sLeaderName, uint32_t uGuildID, int iLeaderID);

    GUiText* AddresseeLine() const { return m_pAddressee; }
    GUiIMEEdit* MessageEdit() const { return m_pMessage; }
    GUiTouch* ApplyButton() const { return m_pApply; }
    GUiTouch* CancelButton() const { return m_pCancel; }
    uint32_t GetGuildID() const { return m_iGuildID; }
    int GetLeaderID() const { return m_iLeaderID; }
    const GUtString& GetLeaderName() const { return m_sLeaderName; }

  private:
    // Zero until SetTarget runs; unsigned here, cast to int when sent.
    uint32_t m_iGuildID = 0;
    int m_iLeaderID = 0;
    GUtString m_sLeaderName;
    GUiText* m_pAddressee = nullptr;
    GUiIMEEdit* m_pMessage = nullptr;
    GUiTouch* m_pApply = nullptr;
    GUiTouch* m_pCancel = nullptr;
};

// Edits a local copy of the leader's flag and comment; only OK passes them on.
class TCtUiEnthuGuildSetting : public TCtUiEnthuFrame
{
  public:
    enum
    {
        kScreenID = 109,
        kWidth = 270,
        kHeight = 112,
        kCommentBytes = 36,
    };
    TCtUiEnthuGuildSetting(int iScreenW, int iScreenH, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                           GUiView* pParent);

    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override;

    virtual void SetSetting(int iFlag, GUtString sComment);
    int GetEnthuOn() const { return m_bEnthuOn; }

    GUiView* OnMark() const { return m_pOnMark; }
    GUiView* OffMark() const { return m_pOffMark; }
    GUiIMEEdit* CommentEdit() const { return m_pComment; }
    GUiTouch* OkButton() const { return m_pOk; }
    GUiTouch* CancelButton() const { return m_pCancel; }

  private:
    void _Mark(bool bOn);

    // Held as 0 or 1, the value OK sends. It follows a click on a mark at once, even if the user
    // then cancels.
    uint8_t m_bEnthuOn = 0;
    GUiView* m_pOnMark = nullptr;
    GUiView* m_pOffMark = nullptr;
    GUiIMEEdit* m_pComment = nullptr;
    GUiTouch* m_pOk = nullptr;
    GUiTouch* m_pCancel = nullptr;
};

class TCtUiEnthuGuildReply : public TCtUiEnthuFrame
{
  public:
    enum
    {
        kScreenID = 110,
        kWidth = 310,
        kHeight = 112,
    };
    TCtUiEnthuGuildReply(int iScreenW, int iScreenH, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                         GUiView* pParent);

    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override;

    // Has to run before the window is answered, since the ID sent back is the one stored here. The
    // message is only displayed, not kept in a field.
    virtual void SetRequest(GUtString sName, int iRequesterID, GUtString sMessage);

    GUiText* ApplicationLine() const { return m_pApplication; }
    GUiText* MessageLine() const { return m_pMessage; }
    GUiTouch* OkButton() const { return m_pOk; }
    GUiTouch* CancelButton() const { return m_pCancel; }
    GUiTouch* PMButton() const { return m_pPM; }
    int GetRequesterID() const { return m_iRequesterID; }
    const GUtString& GetRequesterName() const { return m_sRequesterName; }

  private:
    int m_iRequesterID = 0;
    // The plain name for the PM button; the application line holds it only inside a formatted
    // sentence that may be cut.
    GUtString m_sRequesterName;
    GUiText* m_pApplication = nullptr;
    GUiText* m_pMessage = nullptr;
    GUiTouch* m_pOk = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pPM = nullptr;
};
