// The user settings file and the run-time settings beside it (settings.h).
#include "sumroom/shell/settings.h"

#include <cstdlib>
#include <cstring>

#include "platform/win32/windows.h"
#include "sumroom/shell/app_state.h"

// The buffer and file of the load or save in progress.
static UserDataRecord* g_userDataRecord = nullptr;
static HANDLE          g_userDataFile = INVALID_HANDLE_VALUE;

static const char USERDATA_FILE_NAME[] = "userdata.dat";
// Room for the name of the temporary file a whole-file write goes to first; it lies in the
// folder of the file a linked "userdata.dat" points to, so it can be a long path.
static const int USERDATA_TEMP_NAME_SIZE = 4096;
// Another tutor holds the file's lock only while it reads or saves the record, so an open
// refused as locked is tried again this many times, this far apart, before it counts.
static const int   USERDATA_LOCK_TRIES   = 100;
static const DWORD USERDATA_LOCK_WAIT_MS = 2;

static const char DEFAULT_USER_NAME[]  = "Free slot      ";
static const char BUILT_IN_USER_NAME[] = "Free Slot No 1";
static const char UNKNOWN_USER_NAME[]  = "Unknown User";

// Filler texts of the reserved areas: upper-case letters and blanks, each with its NUL.
struct FillerText {
  int offset;
  int length;
};
static const FillerText DEFAULT_FILLERS[] = {
    {148, 18}, {178, 20}, {248, 16}, {282, 19}, {318, 18}, {395, 18}, {431, 16}, {721, 19}, {767, 18},
};
static const FillerText BUILT_IN_FILLERS[] = {
    {148, 22}, {178, 21}, {238, 9}, {248, 22}, {282, 22}, {318, 21},
    {364, 14}, {395, 21}, {431, 22}, {721, 23}, {767, 21},
};
static const char FILLER_PATTERN[] = "RESERVED FOR THE SETUP PROGRAM ";

// A number field of the record with its load range and the value taken outside it.
struct SettingsField {
  int32_t UserDataRecord::*record;
  int32_t UserSettings::*settings;
  int32_t low, high, loadDefault;
};
static const SettingsField SETTINGS_FIELDS[] = {
    {&UserDataRecord::testFolder,    &UserSettings::testFolder,    0, 2,  0},
    {&UserDataRecord::displayMode,   &UserSettings::displayMode,   0, 2,  0},
    {&UserDataRecord::reservedFlag,  &UserSettings::reservedFlag,  0, 1,  0},
    {&UserDataRecord::answerSeconds, &UserSettings::answerSeconds, 1, 10, 2},
    {&UserDataRecord::detailLevel,   &UserSettings::detailLevel,   0, 2,  0},
    {&UserDataRecord::boardDepth,    &UserSettings::boardDepth,    0, 12, 2},
    {&UserDataRecord::colourScheme,  &UserSettings::colourScheme,  0, 11, 0},
    {&UserDataRecord::insertMode,    &UserSettings::insertMode,    0, 1,  0},
    {&UserDataRecord::manualAnswer,  &UserSettings::manualAnswer,  0, 1,  0},
    {&UserDataRecord::lightsOff,     &UserSettings::lightsOff,     0, 1,  0},
    {&UserDataRecord::userSlot,      &UserSettings::userSlot,      1, 32, 1},
    {&UserDataRecord::storeResults,  &UserSettings::storeResults,  0, 1,  1},
};

// The fields a save copies from the run; the last three only once the run has them.
static int32_t UserSettings::*const SAVED_FIELDS[] = {
    &UserSettings::version,       &UserSettings::testFolder, &UserSettings::reservedFlag,
    &UserSettings::answerSeconds, &UserSettings::boardDepth,
};
static int32_t UserSettings::*const SAVED_WHEN_APPLIED[] = {
    &UserSettings::colourScheme, &UserSettings::insertMode, &UserSettings::manualAnswer,
};
static int32_t UserDataRecord::*recordFieldOf(int32_t UserSettings::*field) {
  if (field == &UserSettings::version) return &UserDataRecord::version;
  for (const SettingsField& f : SETTINGS_FIELDS)
    if (f.settings == field) return f.record;
  return nullptr;
}

static char* recordBytes() { return reinterpret_cast<char*>(g_userDataRecord); }

static void writeFillers(const FillerText* fillers, int count) {
  for (int i = 0; i < count; ++i) {
    char* at = recordBytes() + fillers[i].offset;
    for (int c = 0; c < fillers[i].length; ++c) at[c] = FILLER_PATTERN[c % (sizeof FILLER_PATTERN - 1)];
    at[fillers[i].length] = '\0';
  }
}

static void copyName(char* to, const char* from) {
  std::memset(to, 0, USER_NAME_SIZE);
  std::memcpy(to, from, std::strlen(from));
}

static void closeUserDataFile() {
  if (g_userDataFile != INVALID_HANDLE_VALUE) CloseHandle(g_userDataFile);
  g_userDataFile = INVALID_HANDLE_VALUE;
}

int AllocUserDataRecord() {
  FreeUserDataRecord();
  g_userDataRecord = static_cast<UserDataRecord*>(std::calloc(1, sizeof(UserDataRecord)));
  return g_userDataRecord ? 1 : 0;
}

void FreeUserDataRecord() {
  std::free(g_userDataRecord);
  g_userDataRecord = nullptr;
}

// Opens the existing file alone into g_userDataFile, waiting a moment while another
// tutor holds it; 1 when open.
static int openUserDataFile(DWORD access) {
  closeUserDataFile();
  for (int attempt = 1;; ++attempt) {
    g_userDataFile = CreateFileA(USERDATA_FILE_NAME, access, 0, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                                 nullptr);
    if (g_userDataFile != INVALID_HANDLE_VALUE) return 1;
    if (GetLastError() != ERROR_SHARING_VIOLATION || attempt == USERDATA_LOCK_TRIES) return 0;
    WaitForOtherProcess(USERDATA_LOCK_WAIT_MS);
  }
}

int OpenUserDataForRead() { return openUserDataFile(GENERIC_READ); }

int ReadUserDataRecord() {
  std::memset(g_userDataRecord, 0, sizeof(UserDataRecord));
  SetLastError(ERROR_SUCCESS);  // stays so for an empty file, which is no read error
  DWORD got = 0;
  if (!ReadFile(g_userDataFile, g_userDataRecord, sizeof(UserDataRecord), &got, nullptr)) return 0;
  return got > 0 ? 1 : 0;
}

void BuildDefaultUserDataRecord() {
  std::memset(g_userDataRecord, 0, sizeof(UserDataRecord));
  g_userDataRecord->version = 2;
  g_userDataRecord->answerSeconds = 2;
  g_userDataRecord->boardDepth = 2;
  g_userDataRecord->userSlot = 1;
  g_userDataRecord->storeResults = 1;
  copyName(g_userDataRecord->userName, DEFAULT_USER_NAME);
  writeFillers(DEFAULT_FILLERS, sizeof DEFAULT_FILLERS / sizeof DEFAULT_FILLERS[0]);
}

// What writeRecordBeside gives back: written, or not, or no temporary that could stand for
// the file (the folder takes no new file, the file is another user's or has an ACL or a
// second link, or the disk has no room for a second record).
static const int RECORD_NOT_WRITTEN = 0;
static const int RECORD_WRITTEN     = 1;
static const int RECORD_NO_TEMP     = 2;

// Writes the buffer to a new temporary file, flushes it and renames it into place: the
// name never stands for a part-written record, also when the run is killed or the disk
// is full. replace 0 only fills a missing name.
static int writeRecordBeside(int replace) {
  char temp[USERDATA_TEMP_NAME_SIZE];
  HANDLE file = CreateTempFileBeside(USERDATA_FILE_NAME, temp, sizeof temp);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_ACCESS_DENIED ? RECORD_NO_TEMP : RECORD_NOT_WRITTEN;
  DWORD written = 0;
  int ok = WriteFile(file, g_userDataRecord, sizeof(UserDataRecord), &written, nullptr) &&
           written == sizeof(UserDataRecord) && FlushFileBuffers(file);
  // A full disk or quota may still take the record over the old one's own blocks.
  const int noRoom = !ok && GetLastError() == ERROR_DISK_FULL;
  // Held (locked) until it is moved: another tutor's clean-up takes an unlocked temporary
  // for one left by a killed run.
  ok = ok && MoveFileExA(temp, USERDATA_FILE_NAME, replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (!ok) DeleteFileA(temp);
  CloseHandle(file);
  return ok ? RECORD_WRITTEN : noRoom ? RECORD_NO_TEMP : RECORD_NOT_WRITTEN;
}

// Writes the buffer over the record of the open, locked file, for a file this run may
// write but not replace (a shared class folder). The record is one write, so a kill
// leaves the old record or the new one; a longer file is then cut to the record.
static int writeRecordInPlace() {
  DWORD written = 0;
  return SetFilePointer(g_userDataFile, 0, nullptr, FILE_BEGIN) == 0 &&
         WriteFile(g_userDataFile, g_userDataRecord, sizeof(UserDataRecord), &written, nullptr) &&
         written == sizeof(UserDataRecord) && SetEndOfFile(g_userDataFile) && FlushFileBuffers(g_userDataFile);
}

int WriteUserDataFile(int buildDefaults) {
  if (buildDefaults) {
    BuildDefaultUserDataRecord();
    // Only a missing file is created: an existing one is never replaced by the defaults.
    return writeRecordBeside(0) == RECORD_WRITTEN;
  }
  // The file stays locked while the new record is written beside it and renamed over it,
  // so a failed write leaves the old settings whole. It is not created to be locked: a
  // save that then failed would leave an empty file.
  if (!openUserDataFile(GENERIC_WRITE))
    return GetLastError() == ERROR_FILE_NOT_FOUND && writeRecordBeside(0) == RECORD_WRITTEN;
  int result = writeRecordBeside(1);
  // A rename would not keep the file as it is (its owner, group, mode, ACL or second link),
  // cannot be made here, or finds no room: the file takes the record where it is.
  if (result == RECORD_NO_TEMP) result = writeRecordInPlace() ? RECORD_WRITTEN : RECORD_NOT_WRITTEN;
  closeUserDataFile();
  return result == RECORD_WRITTEN;
}

// Opens and reads the file's record into the buffer and closes the file; 1 when read.
static int readFileRecord() {
  if (!OpenUserDataForRead()) return 0;
  int ok = ReadUserDataRecord();
  // Closed before anything writes: the exclusive open would refuse the write.
  closeUserDataFile();
  return ok;
}

int LoadUserSettings(UserSettings* settings) {
  g_userDataUnreadable = 0;
  if (!settings || !AllocUserDataRecord()) return 0;
  if (!OpenUserDataForRead()) {
    // Only a file that is not there is created; one that is there but cannot be opened
    // (locked, no permission, not a regular file) is left as it is, for the whole run,
    // and the built-in defaults are used.
    const bool missing = GetLastError() == ERROR_FILE_NOT_FOUND;
    if (!missing) g_userDataUnreadable = 1;
    // A tutor started at the same moment may have made it first (this creation then finds
    // the name taken): the file that is there now is read, whoever made it.
    if (missing) WriteUserDataFile(1);
    if (!missing || !OpenUserDataForRead()) {
      // One that appeared but cannot be read is another run's record: this run keeps off it.
      if (missing && GetLastError() != ERROR_FILE_NOT_FOUND) g_userDataUnreadable = 1;
      FreeUserDataRecord();
      return 0;
    }
  }
  int read = ReadUserDataRecord();
  // A read error keeps the file from this run's save; an empty file is repaired by it.
  if (!read && GetLastError() != ERROR_SUCCESS) g_userDataUnreadable = 1;
  closeUserDataFile();
  if (!read) {
    FreeUserDataRecord();
    return 0;
  }

  UserSettings loaded = *settings;
  loaded.version = 2;
  for (const SettingsField& f : SETTINGS_FIELDS) {
    const int32_t v = g_userDataRecord->*f.record;
    loaded.*f.settings = v >= f.low && v <= f.high ? v : f.loadDefault;
  }
  // Bounded to the field: a name without its NUL is out of range, never read past.
  const char* name = g_userDataRecord->userName;
  const void* nul = std::memchr(name, '\0', USER_NAME_SIZE);
  const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - name) : USER_NAME_SIZE;
  std::memset(loaded.userName, 0, USER_NAME_SIZE);
  if (nul && length >= 1 && length <= USER_NAME_MAX_CHARS)
    std::memcpy(loaded.userName, name, length);
  else
    copyName(loaded.userName, UNKNOWN_USER_NAME);
  *settings = loaded;
  FreeUserDataRecord();
  return 1;
}

int SaveUserSettings(UserSettings* settings, int loadStatus) {
  if (!settings) return 0;
  if (loadStatus != SETTINGS_FROM_FILE && loadStatus != SETTINGS_BUILT_IN) return 0;
  // The record this run could not read is the user's (name, slot, the setup program's
  // text): the built-in one never replaces it.
  if (loadStatus == SETTINGS_BUILT_IN && g_userDataUnreadable) return 0;
  if (!AllocUserDataRecord()) return 0;
  if (loadStatus == SETTINGS_FROM_FILE && !readFileRecord()) {
    FreeUserDataRecord();
    return 0;
  }
  for (auto field : SAVED_FIELDS) g_userDataRecord->*recordFieldOf(field) = settings->*field;
  if (g_runSettingsApplied)
    for (auto field : SAVED_WHEN_APPLIED) g_userDataRecord->*recordFieldOf(field) = settings->*field;
  if (loadStatus == SETTINGS_BUILT_IN) {
    g_userDataRecord->displayMode = 0;
    g_userDataRecord->detailLevel = 0;
    g_userDataRecord->lightsOff = 0;
    g_userDataRecord->storeResults = 1;
    g_userDataRecord->userSlot = 1;
    copyName(g_userDataRecord->userName, BUILT_IN_USER_NAME);
    writeFillers(BUILT_IN_FILLERS, sizeof BUILT_IN_FILLERS / sizeof BUILT_IN_FILLERS[0]);
  }
  int written = WriteUserDataFile(0);
  FreeUserDataRecord();
  return written;
}

void MarkRunSettingsApplied() { g_runSettingsApplied = 1; }

void SetBoardDepth(int n) { g_boardDepth = n >= 0 && n <= BOARD_DEPTH_MAX ? -static_cast<float>(n) : -2.0f; }

float GetBoardDepth() { return g_boardDepth; }

void CycleBoardDepth() {
  g_boardDepth -= 1.0f;
  if (g_boardDepth < -static_cast<float>(BOARD_DEPTH_MAX)) g_boardDepth = 0.0f;
}

int GetTestFolder() { return g_testFolder; }

void SetTestFolder(int n) { g_testFolder = n >= 0 && n < TEST_FOLDER_COUNT ? n : 0; }

int GetModelDetailLevel() { return g_modelDetail; }

void SetModelDetailLevel(int flag) { g_modelDetail = flag; }
