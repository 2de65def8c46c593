// The one table of the tutor's content ids and names: the model resources (type "XFILE")
// by integer id, at high and low detail, the frame names of the jointed models, and the
// wave clips of each sound folder. The generator (tools/assetgen) writes the content under
// these ids and names, its checker checks them, and the tutor's loaders (sumroom/room,
// sumroom/shell's sound clips) and posers load and find them.
#pragma once

// Models with one file for both detail levels.
constexpr int IDX_STATION         = 124;
constexpr int IDX_BLANK           = 135;  // the blank and decimal point of every glyph set
constexpr int IDX_ROBOT           = 169;
constexpr int IDX_POINTER_CURSOR  = 170;
constexpr int IDX_COMPUTER        = 171;
constexpr int IDX_TABLE           = 172;
constexpr int IDX_KEYBOARD_CURSOR = 173;
constexpr int IDX_CLOCK           = 174;
constexpr int IDX_PENNY           = 189;
constexpr int IDX_SCALES          = 190;

// Models with a high- and a low-detail file. Digits 0..9 and letters run on in order from
// the first id of their range: A..M from A, N..Z from N.
struct ModelIdPair {
  int high;
  int low;
};
constexpr ModelIdPair IDX_DIGIT_0       = {125, 193};
constexpr ModelIdPair IDX_LETTER_A      = {141, 203};
constexpr ModelIdPair IDX_LETTER_N      = {156, 216};
constexpr ModelIdPair IDX_PLUS          = {136, 234};
constexpr ModelIdPair IDX_TIMES         = {137, 235};
constexpr ModelIdPair IDX_DIVIDE        = {138, 236};
constexpr ModelIdPair IDX_EQUALS        = {139, 237};
constexpr ModelIdPair IDX_MINUS         = {140, 238};
constexpr ModelIdPair IDX_COUNTER       = {175, 239};
constexpr ModelIdPair IDX_COUNTER2      = {176, 240};
constexpr ModelIdPair IDX_QUESTION_MARK = {177, 229};
constexpr ModelIdPair IDX_TICK          = {178, 230};
constexpr ModelIdPair IDX_CROSS         = {179, 231};
constexpr ModelIdPair IDX_COMMA         = {180, 191};
constexpr ModelIdPair IDX_GREATER       = {181, 232};
constexpr ModelIdPair IDX_LESS          = {182, 233};
constexpr ModelIdPair IDX_APOSTROPHE    = {183, 184};
constexpr ModelIdPair IDX_BOARD_PENNY   = {192, 241};

constexpr int DIGIT_MODEL_COUNT  = 10;
constexpr int LETTER_A_M_COUNT   = 13;
constexpr int LETTER_N_Z_COUNT   = 13;

// Every model id lies in FIRST..LAST; the ids of the two gaps name no model.
constexpr int IDX_FIRST = 124;
constexpr int IDX_LAST  = 241;
constexpr bool IsModelId(int id) {
  return id >= IDX_FIRST && id <= IDX_LAST && !(id >= 154 && id <= 155) && !(id >= 185 && id <= 188);
}

// Letter 0..25 (A..Z) and digit 0..9 at high (low 0) or low detail.
constexpr int LetterModelId(int letter, int low) {
  return letter < LETTER_A_M_COUNT ? (low ? IDX_LETTER_A.low : IDX_LETTER_A.high) + letter
                                   : (low ? IDX_LETTER_N.low : IDX_LETTER_N.high) + letter - LETTER_A_M_COUNT;
}
constexpr int DigitModelId(int digit, int low) { return (low ? IDX_DIGIT_0.low : IDX_DIGIT_0.high) + digit; }

// The jointed models' frames.
constexpr const char* FRAME_SCENE_ROOT = "Cinema4D_Scene";  // the one top-level frame of robot, clock, scales

constexpr const char* ROBOT_FRAME_BODY           = "kestrobot";
constexpr const char* ROBOT_FRAME_UPPER_BODY     = "Upper_Body";
constexpr const char* ROBOT_FRAME_NECK           = "Neck";
constexpr const char* ROBOT_FRAME_HEAD           = "head";
constexpr const char* ROBOT_FRAME_EYE_PIVOT      = "eyepivot";
constexpr const char* ROBOT_FRAME_EYELID_LEFT    = "eyeballouterL";
constexpr const char* ROBOT_FRAME_EYELID_RIGHT   = "eyeballouterR";
constexpr const char* ROBOT_FRAME_RADAR_PIVOT    = "radarpivot";
constexpr const char* ROBOT_FRAME_RADAR          = "radar";
constexpr const char* ROBOT_FRAME_EAR_PIVOT      = "earpivot";
constexpr const char* ROBOT_FRAME_EARRING        = "earring";
constexpr const char* ROBOT_FRAME_DISC_PIVOT     = "discpivot";
constexpr const char* ROBOT_FRAME_DISC           = "frontdisc";
constexpr const char* ROBOT_FRAME_SHOULDER_RIGHT = "JointTopright";
constexpr const char* ROBOT_FRAME_ELBOW_RIGHT    = "JointElbowright";
constexpr const char* ROBOT_FRAME_WRIST_RIGHT    = "JointWristright";
constexpr const char* ROBOT_FRAME_POINTER_RIGHT  = "pointerjointR";
constexpr const char* ROBOT_FRAME_SHOULDER_LEFT  = "JointTopleft";
constexpr const char* ROBOT_FRAME_ELBOW_LEFT     = "JointElbowleft";
constexpr const char* ROBOT_FRAME_WRIST_LEFT     = "JointWristleft";
constexpr const char* ROBOT_FRAME_POINTER_LEFT   = "pointerjointL";
constexpr const char* ROBOT_FRAME_HIP_RIGHT      = "Jointright";
constexpr const char* ROBOT_FRAME_KNEE_RIGHT     = "KneeJointright";
constexpr const char* ROBOT_FRAME_ANKLE_RIGHT    = "ankleJointright";
constexpr const char* ROBOT_FRAME_HIP_LEFT       = "Jointleft";
constexpr const char* ROBOT_FRAME_KNEE_LEFT      = "kneeJointleft";
constexpr const char* ROBOT_FRAME_ANKLE_LEFT     = "ankleJointleft";

constexpr const char* CLOCK_FRAME_HOUR   = "hourhand";
constexpr const char* CLOCK_FRAME_MINUTE = "minhand";
constexpr const char* CLOCK_FRAME_SECOND = "sechand";

constexpr const char* SCALES_FRAME_PIVOT     = "beampivot";
constexpr const char* SCALES_FRAME_BEAM      = "balance";
constexpr const char* SCALES_FRAME_PAN_LEFT  = "ScaleL";
constexpr const char* SCALES_FRAME_PAN_RIGHT = "scaleR";

// Wave clips by folder: the ids that have a file of their own (any other id plays the
// default clip), the looped sounds' clips, and the custom clips' question numbers.
constexpr int GENERAL_CLIP_IDS[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,
    19,  20,  21,  22,  23,  24,  25,  30,  40,  50,  60,  70,  80,  90,  100, 210, 211, 212, 215,
    223, 226, 227, 228, 229, 230, 801, 802, 803, 812, 814, 815, 816, 817, 819, 820, 824, 846, 848,
    850, 852, 854, 855, 857, 858, 859, 861, 863, 866, 868, 870, 871, 890, 891, 892, 893, 894};
constexpr int TEST_CLIP_IDS[] = {2, 3, 9, 500, 501, 502, 503, 504, 510, 511, 512, 513, 514, 540, 541};
constexpr int HELP_CLIP_IDS[] = {3000, 3002, 3008, 3090, 3091, 3220, 3222};
constexpr int LEARN_CLIP_IDS[] = {
    3122, 3222, 3224, 3226, 3228, 3230, 3232, 3234, 3236, 3238, 3240, 3250, 3252, 3254, 3256, 3258, 3260,
    3280, 3282, 3284, 3286, 3290, 3292, 3294, 3322, 3324, 3326, 3328, 3330, 3332, 3336, 3338, 3340, 3342,
    3344, 3346, 3350, 3352, 3412, 3414, 3416, 3418, 3420, 3422, 3424, 3426, 3428, 3430, 3432, 3434, 3436,
    3440, 3528, 3530, 3532, 3534, 3536, 3538, 3540, 3542, 3544, 3552, 3554, 3622, 3624, 3625, 3626, 3628,
    3630, 3634, 3636, 3638, 3640, 3642, 3646, 3650, 3652, 3653, 3654, 3656, 3662, 3666, 3712, 3714, 3716,
    3717, 3718, 3720, 3722, 3724, 3726, 3728, 3729, 3730, 3734, 3736, 3738, 3740, 3742, 3822, 3922};

constexpr int DEFAULT_CLIP_ID = 873;  // general clip of every id without a file, and loop 0's

struct LoopClip {
  int loop;
  int clip;  // general clip played for it
};
constexpr LoopClip LOOP_CLIPS[] = {{0, 873}, {1, 874}, {4, 229}, {5, 230}};

// Custom clip ids are folder digit x 1000 + question, for the test folders 1..3.
constexpr int CUSTOM_CLIP_QUESTIONS[] = {801, 802, 803, 804, 805, 806, 910, 918, 920};
