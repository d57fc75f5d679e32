#pragma once
// The UI toolkit's shared constants: object states, text conversion, layers, fades, alignment, clipping,
// nine-grid parts, message boards, input methods and window layers.

// UI object states count.
enum
{
    ST_TOTAL = 8,
};

// Text conversion, UI layers, fades, alignment, clipping.
enum
{
    CONVERT_NONE = 0,
    CONVERT_BIG52GB = 1,
    CONVERT_GB2BIG5 = 2,
    LAYER_BG = 0,
    LAYER_BASE = 8,
    LAYER_TEXT = 16,
    LAYER_MENU = 24,
    LAYER_SUBMENU = 32,
    LAYER_POPMENU = 40,
    LAYER_DIALOG = 48,
    LAYER_MSGBOX = 56,
    LAYER_HELP = 64,
    LAYER_FG = 72,
    LAYER_CURSOR = 65535,
    GUI_FADE_OUT = 1,
    GUI_FADE_IN = 2,
    UI_ALIGN_NONE = 0,
    UI_ALIGN_TOPLEFT = 1,
    UI_ALIGN_TOPCENTER = 2,
    UI_ALIGN_TOPRIGHT = 3,
    UI_ALIGN_MIDDLELEFT = 4,
    UI_ALIGN_MIDDLECENTER = 5,
    UI_ALIGN_MIDDLERIGHT = 6,
    UI_ALIGN_BOTTOMLEFT = 7,
    UI_ALIGN_BOTTOMCENTER = 8,
    UI_ALIGN_BOTTOMRIGHT = 9,
    GUiView_CLIPSTATE_OUTSIDE = 0,
    GUiView_CLIPSTATE_INIDE = 1,
    GUiView_CLIPSTATE_OVERLAP = 2,
    GUiView_MAX_CLIP_STATE = 3,
};

// Nine-grid views.
enum
{
    GUiNineGridView_CORNER_TOPLEFT = 0,
    GUiNineGridView_CORNER_TOPRIGHT = 1,
    GUiNineGridView_CORNER_BOTTOMLEFT = 2,
    GUiNineGridView_CORNER_BOTTOMRIGHT = 3,
    GUiNineGridView_MAX_CORNERVIEW = 4,
    GUiNineGridView_BORDER_TOP = 0,
    GUiNineGridView_BORDER_RIGHT = 1,
    GUiNineGridView_BORDER_BOTTOM = 2,
    GUiNineGridView_BORDER_LEFT = 3,
    GUiNineGridView_MAX_BORDERVIEW = 4,
};

// Message boards and input methods.
enum
{
    MSG_SCROLL_UP = 0,
    MSG_SCROLL_DOWN = 1,
    MSG_BEGIN_AT_TOP = 2,
    HKL_ENU = 1033,
    NEW_PHONETICS = 0,
    NEW_TUAJYE = 1,
    SC_PHONETICS = 2,
    SPECIAL_CHINESE_KEYIN_TYPE_NUM = 3,
    TRADITIONAL_CHINESE = 0,
    SIMPLIFIED_CHINESE = 1,
    JAPANESE = 2,
    LANGUAGE_NUM = 3,
};

// Window layers and popup arrows.
enum
{
    LAYER_WINDOW_RANGE = 256,
    WINDOW_LAYER_BASE = 5,
    TOP_WINDOW_LAYER_BASE = 0,
    TOP_WINDOW_LAYER_1 = 1,
    TOP_WINDOW_LAYER_2 = 2,
    TOP_WINDOW_LAYER_3 = 3,
    TOP_WINDOW_LAYER_4 = 4,
    GUIPOPUPMENU_UP_ARROW = -2,
    GUIPOPUPMENU_DOWN_ARROW = -3,
};
