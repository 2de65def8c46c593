// The sound engine: the DirectSound device, two channels (0 voice and effect clips played
// once, 1 background loops) each holding one static buffer made anew from a wave file for
// every request, and the RIFF WAVE reader that fills them. Set up by InitApplication,
// released by ShutdownApplication; the clip requests (sound_clips.h) build on it.
#pragma once

#include "platform/sound/dsound.h"
#include "platform/sound/mmio.h"
#include "platform/win32/win_types.h"

#define SND_CHANNEL_CLIP 0
#define SND_CHANNEL_LOOP 1
#define SND_CHANNEL_COUNT 2

// A data chunk must fit a sound buffer; anything else is refused before it is allocated.
#define WAVE_DATA_MIN DSBSIZE_MIN
#define WAVE_DATA_MAX DSBSIZE_MAX
// The longest clip the tutor plays is its 8-second loop; this holds over three minutes even
// at 44.1 kHz 16-bit stereo. A wave file past it is refused before its chunks are read.
#define WAVE_FILE_MAX (32u << 20)

// Reads one wave file: PCM only; chunks in any order; sizes checked against the file.
class CWaveReader {
 public:
  WAVEFORMATEX* m_format;     // owned; null until a header was read
  HMMIO         m_file;       // null when no file is open
  MMCKINFO      m_dataChunk;  // cksize counts the bytes not yet read
  MMCKINFO      m_riffChunk;

  CWaveReader();
  ~CWaveReader();
  HRESULT Open(const char* fileName);
  // Back to the first data byte; the data chunk's size is the whole chunk again.
  HRESULT Reset();
  // Copies up to count bytes of sample data; E_FAIL when the file ends first.
  HRESULT Read(UINT count, BYTE* destination, UINT* bytesRead);
  int     Close();
};

extern LPDIRECTSOUND       g_directSound;
extern LPDIRECTSOUNDBUFFER g_soundChannels[SND_CHANNEL_COUNT];
extern DWORD               g_channelBufferSize[SND_CHANNEL_COUNT];
extern CWaveReader*        g_waveReader;

// 1 success; 2 DirectSoundCreate, 3 SetCooperativeLevel, 4 primary buffer, 5 its format failed.
int     CreateSoundDevice(HWND window);
int     ShutdownSound();
HRESULT CreateChannelBuffer(const char* fileName, int channel);
HRESULT FillChannelBuffer(int channel);
// 1 when the channel's buffer was created and filled; else 0 and the channel holds nothing.
int     LoadSoundChannel(const char* fileName, int channel);
HRESULT RestoreChannelBuffer(int channel);
HRESULT PlaySoundChannel(int loop, int channel);
void    StopSoundChannel(int rewind, int channel);
int     IsSoundChannelPlaying(int channel);

// The reader's steps.
HRESULT OpenWaveFile(const char* fileName, HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riffChunk);
HRESULT ReadWaveHeader(HMMIO file, MMCKINFO* riffChunk, WAVEFORMATEX** format);
HRESULT StartWaveDataRead(HMMIO* file, MMCKINFO* dataChunk, MMCKINFO* riffChunk);
HRESULT ReadWaveData(HMMIO file, UINT count, BYTE* destination, MMCKINFO* dataChunk, UINT* bytesRead);
