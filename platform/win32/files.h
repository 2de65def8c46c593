// Files with Win32 calls: CreateFileA over open(2) with Windows names resolved by
// platform::ResolvePath, share mode 0 as flock(LOCK_EX | LOCK_NB) (any other share mode
// takes LOCK_SH | LOCK_NB), so a lock held elsewhere fails the open as a sharing
// violation. Once locked, the open checks that the name still names the file it locked
// (a whole-file rewrite is renamed over the old file) and opens again if not. Only regular
// files open, and the open never blocks: a FIFO, device or folder of that name is refused
// with ERROR_ACCESS_DENIED, as an unreadable file is, and so is a symbolic link whose file
// is not there (never created through it). A file the open creates gets 0666 less the umask.
// A full disk or quota is ERROR_DISK_FULL; the file-size limit ERROR_FILE_TOO_LARGE.
// The tutor's settings and results code call these. Every open is traced:
//   file open name="<as given>" path="<resolved>" access=<r|w|rw> share=<n> disp=<n> result=ok
//   file open name="<as given>" path="<resolved>" access=<..> share=<n> disp=<n> result=fail error=<n>
//   file open name="<as given>" path="<resolved>" access=<..> share=<n> disp=<n> result=fail error=5 dangling-link
//   file delete name="<as given>" path="<resolved>" result=<ok|fail>
//   file move from="<resolved>" to="<resolved>" result=ok by=<rename|link|renameat2|copy>
//   file move from="<resolved>" to="<resolved>" result=fail
//   file temp name="<as given>" path="<temporary file>" result=<ok|fail error=<n>>
//   file delete stale path="<leftover temporary>" result=<ok|fail>
#pragma once

#include "platform/win32/win_types.h"

constexpr DWORD GENERIC_READ  = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;

constexpr DWORD FILE_SHARE_READ   = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE  = 0x00000002;
constexpr DWORD FILE_SHARE_DELETE = 0x00000004;

constexpr DWORD CREATE_NEW        = 1;
constexpr DWORD CREATE_ALWAYS     = 2;
constexpr DWORD OPEN_EXISTING     = 3;
constexpr DWORD OPEN_ALWAYS       = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

// Attributes and hints: kept, not acted on (the page cache does its own read-ahead).
constexpr DWORD FILE_ATTRIBUTE_READONLY  = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_NORMAL    = 0x00000080;
constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;
constexpr DWORD FILE_FLAG_RANDOM_ACCESS   = 0x10000000;
constexpr DWORD FILE_FLAG_WRITE_THROUGH   = 0x80000000u;

constexpr DWORD FILE_BEGIN   = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END     = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
constexpr DWORD INVALID_FILE_SIZE        = 0xFFFFFFFFu;

constexpr DWORD ERROR_SUCCESS             = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND      = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND      = 3;
constexpr DWORD ERROR_ACCESS_DENIED       = 5;
constexpr DWORD ERROR_INVALID_HANDLE      = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY   = 8;
constexpr DWORD ERROR_WRITE_FAULT         = 29;
constexpr DWORD ERROR_READ_FAULT          = 30;
constexpr DWORD ERROR_SHARING_VIOLATION   = 32;
constexpr DWORD ERROR_HANDLE_DISK_FULL    = 39;
constexpr DWORD ERROR_FILE_EXISTS         = 80;
constexpr DWORD ERROR_INVALID_PARAMETER   = 87;
constexpr DWORD ERROR_DISK_FULL           = 112;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_NEGATIVE_SEEK       = 131;
constexpr DWORD ERROR_ALREADY_EXISTS      = 183;
constexpr DWORD ERROR_FILE_TOO_LARGE      = 223;  // past the file-size limit (ulimit -f)

constexpr DWORD MAX_PATH = 260;

struct SECURITY_ATTRIBUTES;
struct OVERLAPPED;

// INVALID_HANDLE_VALUE on failure, with GetLastError telling why. A sharing violation
// (lock held) leaves the file as it was, also with CREATE_ALWAYS.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES* security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
// Reads up to toRead bytes (fewer only at the end of the file); TRUE with *read = 0 at the end.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, DWORD* read, OVERLAPPED* overlapped);
// Writes all bytes or returns FALSE; *written is what reached the file.
// The failure points "WriteFile" and "FlushFileBuffers" fail with the armed errno when it is
// one (below 4096), else as an I/O error.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, DWORD* written, OVERLAPPED* overlapped);
// Returns the new position's low 32 bits (high in *distanceHigh when given), or
// INVALID_SET_FILE_POINTER with GetLastError set.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
// Closes a file (releasing its lock); FALSE for a handle that names none.
BOOL CloseHandle(HANDLE handle);
BOOL DeleteFileA(LPCSTR name);
// Renames from over to (the way a whole file is replaced at once); without
// MOVEFILE_REPLACE_EXISTING an existing target fails with ERROR_ALREADY_EXISTS and is
// never touched: a hard link then the old name's removal, or where the file system has no
// hard links (FAT, exFAT, network shares) a non-replacing rename, or where that too is
// refused a copy into the exclusively created new name. With MOVEFILE_REPLACE_EXISTING, a
// `to` that is a symbolic link is replaced at the file it points to and stays a link.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);

// Opens a new temporary file for writing, for a whole-file rewrite of name: created
// exclusively (mkstemp) as the hidden ".<file>.tmp-XXXXXX" in the folder of name's file (of
// the file it points to when it is a symbolic link), never through a link, locked, with
// the owner, group and mode of name's file when it exists (else 0666 less the umask).
// ERROR_ACCESS_DENIED when the folder takes no new file, that owner, group or mode cannot
// be given (another user's file), or the file has an ACL or other extended attributes or a
// second hard link: a rename would not keep the file as it was, so the caller writes in place.
// tempName gets the name to hand to MoveFileExA or DeleteFileA. First removes what a run
// killed mid-rewrite left of that exact pattern: regular files of this user that no one
// holds locked, and any that is a second name of name's file. The caller holds the lock
// on name's file, so no other rewrite of it is under way.
HANDLE CreateTempFileBeside(LPCSTR name, LPSTR tempName, DWORD tempNameSize);

// The program's path from /proc/self/exe, written with backslashes (as the tutor cuts
// the folder at the last '\'); ResolvePath turns it back. Returns the length copied
// (size with ERROR_INSUFFICIENT_BUFFER when cut), always NUL-terminated when size > 0.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

DWORD GetLastError();
void SetLastError(DWORD error);
