#pragma once
// The game UI system's lock modes, cursors, UI universes and the render layers of 3D screens.

// UI system lock, cursors, UI universes and render layers.
enum
{
    UISYSTEM_NORMAL = 0,
    UISYSTEM_LOCK = 1,
    CURSOR_NULL = 0,
    CURSOR_NORMAL = 1,
    CURSOR_IDLE = 2,
    CURSOR_DRAG = 3,
    CURSOR_ATTACK = 4,
    CURSOR_TALK = 5,
    CURSOR_FINGER = 6,
    CURSOR_KICK = 7,
    CURSOR_SKILL = 8,
    eUiUniverseIndex_Equipment = 1,
    eUiUniverseIndex_TreasureBox = 2,
    eUiUniverseIndex_Pet = 3,
    eUiUniverseIndex_QuestDialog = 4,
    eUiUniverseIndex_Fashion = 5,
    eUiUniverseIndex_Emotion = 6,
    eUiUniverseIndex_FormChange = 8,
    eUiRenderLayer_TreasureBox = -7,
    eUiRenderLayer_Pet = -8,
    eUiRenderLayer_QuestDialog = -9,
    eUiRenderLayer_Fashion = -10,
};
