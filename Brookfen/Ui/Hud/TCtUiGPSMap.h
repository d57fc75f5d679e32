#pragma once
// The mini-map (screen 9): the map image of the quarter of the region the own player stands in, with
// the own mark, party marks, map notes and quest marks, three zoom levels and the world coordinates
// under the pointer.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <map>
#include <vector>

class GUiText;
class GUtConfiguration;
class TCtPlayer;
class TPrPlayer;
class TSnSceneFNTableEntry;

// A note on the mini-map: its quarter and its top-left corner in that quarter's map image pixels.
class TCtGPSNote
{
  public:
    TCtGPSNote(int iQuadrant, int iX, int iY, GUiView* pParent, const GUiColor& color);
    ~TCtGPSNote();
    TCtGPSNote(const TCtGPSNote&) = delete;
    TCtGPSNote& operator=(const TCtGPSNote&) = delete;

    BOOL m_bCreated = FALSE;
    int m_iQuadrant = 0;
    int m_iX = 0;
    int m_iY = 0;
    GUiText* m_pMark = nullptr;
};

class TCtUiGPSMap : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        GPS_WIDTH = 128,
        GPS_HEIGHT = 128,
        GPS_ME_MARK_WIDTH = 8,
        GPS_MARK_WIDTH = 6,
        GPS_MARK_HEIGHT = 6,
        kMaxUserNotes = 20,
        kGroupMarks = 6,
    };
    struct QuestMark
    {
        float fX = 0.0f;
        float fY = 0.0f;
        int iType = 0;
        GUiView* pView = nullptr;
    };

    explicit TCtUiGPSMap(GUiView* pParent);
    ~TCtUiGPSMap() override;

    // The stage reports the scene size; the map takes its sizes from the scene row instead.
    virtual void SetMapSize(float /*fWidth*/, float /*fDepth*/) {}

    void Init();
    int GetZoom() const { return m_iZoom; }
    BOOL IsInit() const { return m_bInit; }
    void SetZoom(int iLevel);
    void ChangeGPSMarkPosition_(int iIndex, TPrPlayer* pPlayer);
    void SetGroupMarkVisible(int iIndex, BOOL bShow);
    void HideGroupMarks();
    virtual void HideGroupMark(int iIndex);
    // The marks of the player's party members in his quarter; with bRenewTips their tips take the names.
    virtual void UpdateGroupMarks(TCtPlayer* pPlayer, BOOL bRenewTips);
    void SetGPSMap();
    void SetMapImage(int iWidth, int iHeight, const GUtString& sImage);
    void WorldToMap(float& rfMX, float& rfMY, float fX, float fY) const;
    int ScreenToWorld(int iSX, int iSY, float* pfPoint);
    void ShowOwnPosition();
    void MoveToMapPoint();
    void Visible(BOOL bShow, BOOL bSecond) override;
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;

    // Notes.
    void LoadNotes();
    int OnRClick(GUiObject* pChild) override;
    void BeginNewNote(GUiObject* pChild);
    void OnTextOK(const GUtString& sName) override;
    int AddUserNote(const GUtString& sName, int iQuadrant, int iX, int iY, BOOL bFromFile);
    int AddDefaultNote(const GUtString& sName, int iQuadrant);
    void DeleteNote(GUiObject* pView);
    void ClearNotes();
    void _MoveNotePositionINGPS(int iHalfWidth, int iHalfHeight);
    BOOL IsEditDefaultNote() const { return m_bEditDefaultNote; }
    void SetEditDefaultNote(BOOL b) { m_bEditDefaultNote = b; }
    int GetUserNoteCount() const { return static_cast<int>(m_vecNote.size()); }
    const std::vector<TCtGPSNote*>& GetNotes() const { return m_vecNote; }
    const std::vector<TCtGPSNote*>& GetDefaultNotes() const { return m_vecDefaultNote; }

    // Quest marks.
    void SetQuestMark(int iID, float fX, float fY, int iType);
    void SetQuestMarkType(int iID, int iType);
    void RemoveQuestMark(int iID);
    void PlaceQuestMark(int iID);
    void PlaceQuestMarks();
    void ClearQuestMarks();

    GUiView* GetMapView() const { return m_pMapView; }
    GUiView* GetMeMark() const { return m_pMeMark; }
    GUiText* GetGroupMark(int i) const { return m_pGroupMark[i]; }
    GUiText* GetCoordText() const { return m_pCoordText; }
    GUiView* GetAspectBar() const { return m_pAspectBar; }
    int GetOffsetX() const { return m_iOffsetX; }
    int GetOffsetY() const { return m_iOffsetY; }
    float GetScaleX() const { return m_fScaleX; }
    float GetScaleY() const { return m_fScaleY; }
    int GetEditX() const { return m_iEditX; }
    int GetEditY() const { return m_iEditY; }
    int GetMeMarkFrame() const { return m_iMeMarkFrame; }
    const GUtString& GetMapImageName() const { return m_sMapImage; }
    BOOL IsShowingPointer() const { return m_bShowPointer; }
    const std::map<int, QuestMark>& GetQuestMarks() const { return m_mapQuestMark; }

    // The frame 0-7 of the own mark for a facing a degrees from north.
    static int MeMarkFrame(float fAngle);

    static int s_iViewLeft;
    static int s_iViewTop;
    static int s_iViewRight;
    static int s_iViewBottom;

  private:
    TCtPlayer* _Me() const;
    const int* _Rect(int iQuadrant) const { return m_pQuadrantRect + 4 * iQuadrant; }
    void _Message(const GUtString& sText);
    GUtString _Label(int iQuadrant, const GUtString& sName) const;
    TCtGPSNote* _NewNote(std::vector<TCtGPSNote*>& vec, const GUtString& sName, int iQuadrant, int iX, int iY,
                         const GUiColor& color);
    void _PlaceMark(GUiView* pMark, int iX, int iY);
    // Checks the name and the label against the file and writes the note; FALSE when refused.
    BOOL _StoreNote(GUtConfiguration& file, const GUtString& sName, int iQuadrant, int iX, int iY);
    void _NewQuestMark(int iID, float fX, float fY, int iType, BOOL bImage);

    BOOL m_bShowPointer = FALSE;
    GUiColor m_aGroupColor[kGroupMarks];
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    const int* m_pQuadrantRect = nullptr;
    int m_iMapWidth = 0;
    int m_iMapHeight = 0;
    int m_iOffsetX = 0;
    int m_iOffsetY = 0;
    int m_iEditX = 0;
    int m_iEditY = 0;
    int m_iZoom = 0;
    BOOL m_bEditDefaultNote = FALSE;
    GUtString m_sMapImage;
    float m_fMyMapX = 0.0f;
    float m_fMyMapY = 0.0f;
    TSnSceneFNTableEntry* m_pSceneFN = nullptr;
    GUiView* m_pMapView = nullptr;
    GUiView* m_pMeMark = nullptr;
    GUiText* m_pGroupMark[kGroupMarks] = {};
    GUiView* m_pAspectBar = nullptr;
    GUiText* m_pCoordText = nullptr;
    BOOL m_bInit = FALSE;
    std::vector<TCtGPSNote*> m_vecNote;
    std::vector<TCtGPSNote*> m_vecDefaultNote;
    std::map<int, QuestMark> m_mapQuestMark;
    int m_iMeMarkFrame = 4;
};

// The quarter 0 to 3 of a region around the world origin in which (x, y) lies: 0 for x > 0 and y > 0,
// then counter-clockwise; 0 on either axis.
int TCtGetQuadrant(float fX, float fY);
