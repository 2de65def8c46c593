// The Win32 base types, result codes and records the tutor's code is written against.
// Every other header of the layer includes this one; sizes are those of 32-bit Windows.
#pragma once

#include <cstdint>
#include <cstring>

using BYTE      = uint8_t;
using WORD      = uint16_t;
using DWORD     = uint32_t;
using LONG      = int32_t;
using ULONG     = uint32_t;
using INT       = int;
using UINT      = unsigned int;
using BOOL      = int;
using CHAR      = char;
using FLOAT     = float;
using HRESULT   = int32_t;
using LPSTR     = char*;
using LPCSTR    = const char*;
using LPVOID    = void*;
using LPCVOID   = const void*;
using LONGLONG  = int64_t;
using ULONGLONG = uint64_t;
using WPARAM    = uintptr_t;
using LPARAM    = intptr_t;
using LRESULT   = intptr_t;
using UINT_PTR  = uintptr_t;
using DWORD_PTR = uintptr_t;

#ifndef TRUE
#define TRUE  1
#define FALSE 0
#endif

// Handles are opaque pointers to distinct incomplete types so that they cannot be mixed.
struct HWND__;      using HWND      = HWND__*;
struct HINSTANCE__; using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HICON__;     using HICON     = HICON__*;
using HCURSOR = HICON;
struct HBRUSH__;    using HBRUSH    = HBRUSH__*;
struct HMENU__;     using HMENU     = HMENU__*;
struct HGDIOBJ__;   using HGDIOBJ   = HGDIOBJ__*;
using HANDLE = void*;

// All bits set, so a test for null does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// Views of the same eight bytes. LowPart comes first, which matches QuadPart on a little-endian
// machine: LowPart 0 with HighPart 1 reads as 4294967296.
union LARGE_INTEGER {
  struct { DWORD LowPart; LONG HighPart; } u;
  struct { DWORD LowPart; LONG HighPart; };
  LONGLONG QuadPart;
};
static_assert(sizeof(LARGE_INTEGER) == 8);

struct GUID {
  DWORD Data1;
  WORD  Data2;
  WORD  Data3;
  BYTE  Data4[8];
};
// 4 + 2 + 2 + 8 bytes leave no padding, which operator== relies on when it compares raw bytes.
static_assert(sizeof(GUID) == 16);
using REFGUID = const GUID&;
using REFIID  = const GUID&;
using IID     = GUID;
inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

struct POINT { LONG x; LONG y; };
struct RECT  { LONG left; LONG top; LONG right; LONG bottom; };

// PeekMessage fills this and DispatchMessage reads it. For WM_TIMER, wParam is the timer's id and
// lParam its TIMERPROC, or 0.
struct MSG {
  HWND   hwnd;
  UINT   message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD  time;
  POINT  pt;
};

// HRESULT helpers and the generic codes.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
// The cast to a signed type matters: an unsigned 0x80004005 would never be below zero.
#define FAILED(hr)    (static_cast<HRESULT>(hr) < 0)
// Severity 1, facility 7 and code 0x57 give 0x80070057, the value of E_INVALIDARG. The parts are
// not masked, so code must fit in 16 bits.
constexpr HRESULT MakeHResult(uint32_t sev, uint32_t fac, uint32_t code) {
  return static_cast<HRESULT>((sev << 31) | (fac << 16) | code);
}
constexpr HRESULT S_OK          = 0;
// SUCCEEDED holds for this too; only a comparison with S_OK tells the two apart.
constexpr HRESULT S_FALSE       = 1;
constexpr HRESULT E_FAIL        = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG  = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_NOTIMPL     = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_POINTER     = static_cast<HRESULT>(0x80004003u);

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
// Masking after the shift drops bits 32 and up of a 64-bit value: 0x00050003 gives 5. The result
// is unsigned, so a signed coordinate needs a further cast.
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define WINAPI
#define CALLBACK
