// The DirectSound subset the tutor's sound engine calls: the device, its cooperative
// level, the primary buffer's format, and static secondary buffers that are locked,
// filled, played once or looped, stopped, positioned and queried.
// Mixed by an SDL2 audio callback at 22050 Hz, 16-bit stereo (dsound.cpp).
//
// "Playing" is a function of the layer clock (platform::NowMicros): a buffer plays from a
// successful Play until its remaining frames have lasted their time at the buffer's own
// rate (one-shot) or until Stop (looping); the mixer plays the same frames meanwhile.
//
// Trace lines (kind "wave"): "play <name>" and "play <name> loop" for every successful
// Play, "stop <name>" for a Stop of a playing buffer; <name> is what
// SetSoundBufferTraceName gave the buffer ("buffer<N>" otherwise). Kind "sound": "device
// <driver> 22050 Hz s16 stereo" when the device opens, "no audio device (<why>): mixing
// silently" before falling back to SDL's dummy driver.
#pragma once

#include "platform/win32/win_types.h"

// Results.
constexpr HRESULT DS_OK                 = 0;
constexpr HRESULT DSERR_GENERIC         = E_FAIL;
constexpr HRESULT DSERR_INVALIDPARAM    = E_INVALIDARG;
constexpr HRESULT DSERR_OUTOFMEMORY     = E_OUTOFMEMORY;
constexpr HRESULT DSERR_NOINTERFACE     = E_NOINTERFACE;
constexpr HRESULT DSERR_ALLOCATED       = static_cast<HRESULT>(0x8878000Au);
constexpr HRESULT DSERR_INVALIDCALL     = static_cast<HRESULT>(0x88780032u);
constexpr HRESULT DSERR_PRIOLEVELNEEDED = static_cast<HRESULT>(0x88780046u);
constexpr HRESULT DSERR_BADFORMAT       = static_cast<HRESULT>(0x88780064u);
constexpr HRESULT DSERR_NODRIVER        = static_cast<HRESULT>(0x88780078u);
constexpr HRESULT DSERR_BUFFERLOST      = static_cast<HRESULT>(0x88780096u);

// Cooperative levels.
constexpr DWORD DSSCL_NORMAL       = 1;
constexpr DWORD DSSCL_PRIORITY     = 2;
constexpr DWORD DSSCL_EXCLUSIVE    = 3;
constexpr DWORD DSSCL_WRITEPRIMARY = 4;

// Buffer capabilities.
constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC        = 0x00000002;
constexpr DWORD DSBCAPS_LOCHARDWARE   = 0x00000004;
constexpr DWORD DSBCAPS_LOCSOFTWARE   = 0x00000008;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

constexpr DWORD DSBSTATUS_PLAYING    = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING    = 0x00000004;

constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
constexpr DWORD DSBLOCK_ENTIREBUFFER    = 0x00000002;

// Sizes a secondary buffer may have, and the rates it may play at.
constexpr DWORD DSBSIZE_MIN       = 4;
constexpr DWORD DSBSIZE_MAX       = 0x0FFFFFFF;
constexpr DWORD DSBFREQUENCY_MIN  = 100;
constexpr DWORD DSBFREQUENCY_MAX  = 100000;

constexpr WORD WAVE_FORMAT_PCM = 1;

// The wave format record as stored in a "fmt " chunk, followed by cbSize extra bytes.
#pragma pack(push, 1)
struct WAVEFORMATEX {
  WORD  wFormatTag;
  WORD  nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD  nBlockAlign;
  WORD  wBitsPerSample;
  WORD  cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
using LPWAVEFORMATEX = WAVEFORMATEX*;

// dwSize is 36, the record's size on the 32-bit system it comes from (sizeof is accepted too).
struct DSBUFFERDESC {
  DWORD         dwSize;
  DWORD         dwFlags;
  DWORD         dwBufferBytes;
  DWORD         dwReserved;
  WAVEFORMATEX* lpwfxFormat;
  GUID          guid3DAlgorithm;
};
constexpr DWORD DSBUFFERDESC_SIZE = 36;

namespace platform::sound { struct Voice; }

class IDirectSoundBuffer {
 public:
  ULONG   AddRef();
  ULONG   Release();
  HRESULT GetStatus(DWORD* status);
  // The whole buffer is one region: a request is clipped to its end, the second region empty.
  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, DWORD* bytes1, LPVOID* part2, DWORD* bytes2, DWORD flags);
  HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2);
  // Plays from the current position; reserved and priority must be 0.
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
  HRESULT Stop();
  HRESULT SetCurrentPosition(DWORD position);
  HRESULT GetCurrentPosition(DWORD* play, DWORD* write);
  // Primary buffer only.
  HRESULT SetFormat(const WAVEFORMATEX* format);
  // A buffer is never lost on this system unless a test makes it so; then this gives the
  // memory back (contents to be refilled).
  HRESULT Restore();

  // Internal.
  explicit IDirectSoundBuffer(platform::sound::Voice* voice, bool primary);
  ~IDirectSoundBuffer();
  IDirectSoundBuffer(const IDirectSoundBuffer&) = delete;
  IDirectSoundBuffer& operator=(const IDirectSoundBuffer&) = delete;
  platform::sound::Voice* voice() const { return voice_; }

 private:
  ULONG                   refs_ = 1;
  bool                    primary_;
  platform::sound::Voice* voice_;  // null for the primary buffer
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

class IDirectSound {
 public:
  ULONG   AddRef();
  ULONG   Release();
  HRESULT SetCooperativeLevel(HWND window, DWORD level);
  // Primary: dwBufferBytes 0 and no format. Secondary: PCM 8 or 16 bits, 1 or 2 channels,
  // DSBFREQUENCY_MIN..MAX Hz, size DSBSIZE_MIN..MAX; else DSERR_BADFORMAT / DSERR_INVALIDPARAM.
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, LPDIRECTSOUNDBUFFER* out, void* outer);

  // Internal.
  IDirectSound();
  ~IDirectSound();
  IDirectSound(const IDirectSound&) = delete;
  IDirectSound& operator=(const IDirectSound&) = delete;

 private:
  ULONG refs_ = 1;
  DWORD level_ = 0;
};
using LPDIRECTSOUND = IDirectSound*;

// Opens the audio device (22050 Hz, S16, stereo) on the first call. guid must be null
// (the default device) and outer null. When no audio device can be opened the layer
// mixes into SDL's dummy driver, so that a machine without sound still runs.
HRESULT DirectSoundCreate(const GUID* device, LPDIRECTSOUND* out, void* outer);

// Layer extension: the name a buffer carries in the trace (e.g. "0 .\waveform\x.wav").
void SetSoundBufferTraceName(LPDIRECTSOUNDBUFFER buffer, LPCSTR name);
