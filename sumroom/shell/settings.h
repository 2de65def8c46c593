// The user settings file "userdata.dat" (one 804-byte record) and the run-time settings
// kept beside it: board depth, test folder, model detail. WinMain loads the settings,
// the window procedure saves them at WM_DESTROY, the key handlers change the run values.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

constexpr int USERDATA_RECORD_SIZE   = 804;
constexpr int USER_NAME_SIZE         = 80;
constexpr int USER_NAME_MAX_CHARS    = 26;
constexpr int USERDATA_TEXT_OFFSET   = 461;
constexpr int USERDATA_TEXT_SIZE     = 260;
constexpr int BOARD_DEPTH_MAX        = 12;
constexpr int TEST_FOLDER_COUNT      = 3;

// The file's record: 32-bit little-endian integers and text, no padding.
struct UserDataRecord {
  int32_t version;                         //   0: the tutor always writes 2
  int32_t testFolder;                      //   4
  uint8_t reserved8[12];                   //   8
  int32_t displayMode;                     //  20
  int32_t reservedFlag;                    //  24: carried through, not used
  int32_t answerSeconds;                   //  28
  int32_t detailLevel;                     //  32
  int32_t boardDepth;                      //  36
  int32_t colourScheme;                    //  40
  int32_t insertMode;                      //  44
  int32_t manualAnswer;                    //  48
  int32_t lightsOff;                       //  52
  int32_t reserved56;                      //  56
  int32_t userSlot;                        //  60
  int32_t storeResults;                    //  64
  char    userName[USER_NAME_SIZE];        //  68
  char    reserved148[313];                // 148: filler texts
  char    text[USERDATA_TEXT_SIZE];        // 461: kept by a save from the file's record
  char    reserved721[83];                 // 721: filler texts
};
static_assert(sizeof(UserDataRecord) == USERDATA_RECORD_SIZE);
static_assert(offsetof(UserDataRecord, displayMode) == 20 && offsetof(UserDataRecord, userSlot) == 60);
static_assert(offsetof(UserDataRecord, userName) == 68 && offsetof(UserDataRecord, text) == USERDATA_TEXT_OFFSET);
static_assert(std::endian::native == std::endian::little, "the record is read and written as it lies in memory");

// The settings in memory, in the record's field order.
struct UserSettings {
  int32_t version, testFolder, displayMode, reservedFlag, answerSeconds, detailLevel, boardDepth,
      colourScheme, insertMode, manualAnswer, lightsOff, userSlot, storeResults;
  char userName[USER_NAME_SIZE];
};

extern UserSettings g_userSettings;
extern float g_boardDepth;   // 0.0 down to -12.0: z offset of the board's glyphs
extern int   g_testFolder;   // 0..2
extern int   g_modelDetail;  // 1 high-detail models, 0 low
// 1 once the first room entry has applied the file's insert mode, answer option and
// colour scheme to the run; until then a save keeps the file's own values of the three.
extern int   g_runSettingsApplied;

// Settings file left alone
// 1 when "userdata.dat" exists but the load could not open or read it (locked, no
// permission, not a regular file, an I/O error): no save of this run writes it.
extern int   g_userDataUnreadable;

// Fills settings from "userdata.dat", creating the file with the default record when it
// does not exist. Returns 1 when filled; 0 leaves settings untouched (file unreadable).
int LoadUserSettings(UserSettings* settings);
// Writes the run's settings back; loadStatus is SETTINGS_FROM_FILE (2: only the copied
// fields of the file's record change) or SETTINGS_BUILT_IN (1: the built-in record).
// Returns 1 when the record was written.
int SaveUserSettings(UserSettings* settings, int loadStatus);
// Called by the first room entry once the settings are the run's (g_runSettingsApplied).
void MarkRunSettingsApplied();

// The inner steps of a load or save, on g_userDataRecord and g_userDataFile.
int  AllocUserDataRecord();          // 1 when it got a zero-filled buffer
void FreeUserDataRecord();
int  OpenUserDataForRead();          // 1 when open
int  ReadUserDataRecord();           // 1 when at least one byte was read
void BuildDefaultUserDataRecord();
int  WriteUserDataFile(int buildDefaults);  // 1 when written

void  SetBoardDepth(int n);          // -n for n in 0..12, else -2
float GetBoardDepth();
void  CycleBoardDepth();             // one step deeper; below -12 back to 0
int   GetTestFolder();
void  SetTestFolder(int n);          // n for 0..2, else 0
int   GetModelDetailLevel();
void  SetModelDetailLevel(int flag);
