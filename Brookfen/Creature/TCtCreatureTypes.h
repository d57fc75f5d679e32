#pragma once
// Creature damage digits, pet attribute slots, pet pose kinds and pet states.

// Creature damage digits and pet attributes.
enum
{
    TCTCREATURE_DMG_DIGIT_CNT = 5,
    TCTCREATURE_DMG_DIGIT_MISS = 0,
    TCTCREATURE_DMG_DIGIT_COMBO = 65535,
    PET_APPEARANCE_OID = 0,
    PET_APPEARANCE_ID = 1,
    PET_APPEARANCE_SPACEID = 2,
    PET_APPEARANCE_FACE = 3,
    PET_APPEARANCE_POSE = 4,
    PET_APPEARANCE_STATE = 5,
    PET_APPEARANCE_SPEED = 6,
    PET_APPEARANCE_SRCSPEED = 7,
    PET_APPEARANCE_OWNER = 8,
    PET_APPEARANCE_NAME = 9,
    PET_APPEARANCE_LEARNPLAYPOSE_ORDER = 10,
    PET_APPEARANCE_POSITION = 11,
    PET_PERSONAL_BOUNDSIZE = 0,
    PET_PERSONAL_HUNGERLEVEL = 1,
    PET_PERSONAL_HUNGERSPEEDRATE = 2,
    PET_PERSONAL_FAMILIARIZATION = 3,
    PET_PERSONAL_HAPPINESS = 4,
    PET_PERSONAL_DBID = 5,
    PET_PERSONAL_TP = 6,
    PET_PERSONAL_EXABILITY = 7,
    PET_PERSONAL_LEARNPOSEEXP = 10,
    PET_PERSONAL_FINAL = 15,
};

// Pet poses and states.
enum
{
    PetPoseType_Once = 0,
    PetPoseType_Loop = 1,
    PetPoseType_ContinuePose = 2,
    PetState_Follow = 0,
    PetState_LearnPose = 1,
    PetState_Work = 2,
    PetState_Idle = 3,
    PetState_Num = 4,
};
