// The two sound channels and the wave reader (sound_engine.h).
#include "sumroom/shell/sound_engine.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/win32/clock.h"

// The restore retry gives up after this many attempts 10 ms apart.
#define SND_RESTORE_ATTEMPTS 100
// The first 16 bytes of a fmt chunk are the WAVEFORMATEX fields up to wBitsPerSample; cbSize lies
// behind them and is not read from the file.
#define PCM_FORMAT_BYTES 16

static const FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
static const FOURCC FOURCC_WAVE = mmioFOURCC('W', 'A', 'V', 'E');
static const FOURCC FOURCC_FMT  = mmioFOURCC('f', 'm', 't', ' ');
static const FOURCC FOURCC_DATA = mmioFOURCC('d', 'a', 't', 'a');

static int ValidChannel(int channel) { return channel >= 0 && channel < SND_CHANNEL_COUNT; }

// Expects a checked channel number. A null pointer is what marks a channel as empty for the
// functions below, so pointer and size are cleared together.
static void ReleaseChannel(int channel) {
  if (g_soundChannels[channel]) {
    g_soundChannels[channel]->Release();
    g_soundChannels[channel] = nullptr;
  }
  g_channelBufferSize[channel] = 0;
}

// After results 3 to 5 the device stays in g_directSound, and ShutdownSound releases it.
int CreateSoundDevice(HWND window) {
  if (FAILED(DirectSoundCreate(nullptr, &g_directSound, nullptr))) {
    g_directSound = nullptr;
    return 2;
  }
  // DirectSound lets an application set the primary buffer's format only from the priority level
  // up, so this has to come before SetFormat below.
  if (FAILED(g_directSound->SetCooperativeLevel(window, DSSCL_PRIORITY))) return 3;

  DSBUFFERDESC desc;
  std::memset(&desc, 0, sizeof(desc));
  desc.dwSize = DSBUFFERDESC_SIZE;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  LPDIRECTSOUNDBUFFER primary = nullptr;
  if (FAILED(g_directSound->CreateSoundBuffer(&desc, &primary, nullptr))) return 4;

  WAVEFORMATEX format;
  std::memset(&format, 0, sizeof(format));
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = 22050;
  format.wBitsPerSample = 16;
  format.nBlockAlign = format.wBitsPerSample / 8 * format.nChannels;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  HRESULT hr = primary->SetFormat(&format);
  primary->Release();
  return FAILED(hr) ? 5 : 1;
}

// The channel buffers go before the device that made them. Each pointer is cleared once released,
// so a second call finds nothing to do.
int ShutdownSound() {
  delete g_waveReader;
  g_waveReader = nullptr;
  for (int channel = 0; channel < SND_CHANNEL_COUNT; ++channel) ReleaseChannel(channel);
  if (g_directSound) {
    g_directSound->Release();
    g_directSound = nullptr;
  }
  return 0;
}

// One reader serves both channels and holds the file opened last, so FillChannelBuffer has to
// follow for the same channel before another file is opened. The old buffer is dropped before
// anything can fail: a request with valid arguments that fails leaves the channel empty, not
// playing its former sound.
HRESULT CreateChannelBuffer(const char* fileName, int channel) {
  if (!ValidChannel(channel) || !fileName) return E_FAIL;
  delete g_waveReader;
  g_waveReader = nullptr;
  ReleaseChannel(channel);
  if (!g_directSound) return E_FAIL;

  g_waveReader = new (std::nothrow) CWaveReader;
  if (!g_waveReader) return E_FAIL;
  HRESULT hr = g_waveReader->Open(fileName);
  if (FAILED(hr)) {
    delete g_waveReader;
    g_waveReader = nullptr;
    return hr;
  }

  DSBUFFERDESC desc;
  std::memset(&desc, 0, sizeof(desc));
  desc.dwSize = DSBUFFERDESC_SIZE;
  desc.dwFlags = DSBCAPS_STATIC;
  // Open has just ended in Reset, so cksize is still the size of the whole data chunk. Once bytes
  // have been read it would be too small.
  desc.dwBufferBytes = g_waveReader->m_dataChunk.cksize;
  desc.lpwfxFormat = g_waveReader->m_format;
  hr = g_directSound->CreateSoundBuffer(&desc, &g_soundChannels[channel], nullptr);
  if (FAILED(hr)) {
    g_soundChannels[channel] = nullptr;
    return hr;
  }
  char traceName[300];
  std::snprintf(traceName, sizeof(traceName), "%d %s", channel, fileName);
  SetSoundBufferTraceName(g_soundChannels[channel], traceName);
  g_channelBufferSize[channel] = desc.dwBufferBytes;
  return S_OK;
}

// Reads the samples into heap memory first and locks the sound buffer just for the copy, so a
// failing read leaves the buffer untouched.
HRESULT FillChannelBuffer(int channel) {
  if (!ValidChannel(channel) || !g_soundChannels[channel] || !g_waveReader) return E_FAIL;
  // Taken before Read, which counts cksize down as it goes. For a chunk of 5000 bytes, cksize is 0
  // after the read and 5000 again after Reset, ready for another fill.
  const UINT wanted = g_waveReader->m_dataChunk.cksize;
  BYTE* data = new (std::nothrow) BYTE[wanted > 0 ? wanted : 1];
  if (!data) return E_OUTOFMEMORY;

  UINT got = 0;
  HRESULT hr = g_waveReader->Read(wanted, data, &got);
  if (SUCCEEDED(hr)) hr = g_waveReader->Reset();
  if (SUCCEEDED(hr)) {
    LPVOID region = nullptr;
    DWORD regionBytes = 0;
    hr = g_soundChannels[channel]->Lock(0, g_channelBufferSize[channel], &region, &regionBytes, nullptr, nullptr, 0);
    if (SUCCEEDED(hr)) {
      // Copies the smallest of three sizes: the buffer, the bytes read and the locked region.
      // Neither the source nor the destination can be overrun when they differ.
      DWORD copy = g_channelBufferSize[channel];
      if (copy > got) copy = got;
      if (copy > regionBytes) copy = regionBytes;
      std::memcpy(region, data, copy);
      g_soundChannels[channel]->Unlock(region, copy, nullptr, 0);
    }
  }
  delete[] data;
  return FAILED(hr) ? hr : S_OK;
}

// Create and fill belong together: filling uses the reader that creating has just opened.
int LoadSoundChannel(const char* fileName, int channel) {
  if (FAILED(CreateChannelBuffer(fileName, channel))) return 0;
  if (FAILED(FillChannelBuffer(channel))) {
    // An unfilled buffer would play silence and report "playing": drop it.
    if (ValidChannel(channel)) ReleaseChannel(channel);
    return 0;
  }
  return 1;
}

// An empty channel counts as success here; PlaySoundChannel has refused it before calling.
HRESULT RestoreChannelBuffer(int channel) {
  if (!ValidChannel(channel) || !g_soundChannels[channel]) return S_OK;
  DWORD status = 0;
  HRESULT hr = g_soundChannels[channel]->GetStatus(&status);
  if (FAILED(hr)) return hr;
  if (status & DSBSTATUS_BUFFERLOST) {
    // While the buffer stays lost, each round sleeps 10 ms between its two Restore calls, so 100
    // rounds hold up the calling thread for about a second before it gives up.
    int attempts = 0;
    for (;;) {
      hr = g_soundChannels[channel]->Restore();
      if (hr == DSERR_BUFFERLOST) Sleep(10);
      hr = g_soundChannels[channel]->Restore();
      if (hr == DS_OK) break;
      if (++attempts >= SND_RESTORE_ATTEMPTS) return DSERR_BUFFERLOST;
    }
    hr = FillChannelBuffer(channel);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// Play goes on from the buffer's current position. A newly made buffer starts at 0; one stopped
// without rewind resumes where it stood.
HRESULT PlaySoundChannel(int loop, int channel) {
  if (!ValidChannel(channel) || !g_soundChannels[channel]) return E_FAIL;
  HRESULT hr = RestoreChannelBuffer(channel);
  if (FAILED(hr)) return hr;
  hr = g_soundChannels[channel]->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
  return FAILED(hr) ? hr : S_OK;
}

void StopSoundChannel(int rewind, int channel) {
  if (!ValidChannel(channel) || !g_soundChannels[channel]) return;
  g_soundChannels[channel]->Stop();
  if (rewind) g_soundChannels[channel]->SetCurrentPosition(0);
}

int IsSoundChannelPlaying(int channel) {
  if (!ValidChannel(channel) || !g_soundChannels[channel]) return 0;
  DWORD status = 0;
  // If GetStatus fails, status keeps its 0 and the channel counts as not playing, so a caller
  // waiting for silence does not wait for good.
  g_soundChannels[channel]->GetStatus(&status);
  return (status & DSBSTATUS_PLAYING) ? 1 : 0;
}

// ---- the reader ----

CWaveReader::CWaveReader() : m_format(nullptr), m_file(nullptr) {
  std::memset(&m_dataChunk, 0, sizeof(m_dataChunk));
  std::memset(&m_riffChunk, 0, sizeof(m_riffChunk));
}

CWaveReader::~CWaveReader() {
  Close();
  // The format was allocated as a BYTE array in ReadWaveHeader and has to be freed as one.
  delete[] reinterpret_cast<BYTE*>(m_format);
  m_format = nullptr;
}

// Drops the former file and format first, so a reader can be opened again. On success the reader
// stands at the first sample byte with m_dataChunk filled in; if Reset fails, the file stays open
// until Close or the destructor.
HRESULT CWaveReader::Open(const char* fileName) {
  delete[] reinterpret_cast<BYTE*>(m_format);
  m_format = nullptr;
  Close();
  HRESULT hr = OpenWaveFile(fileName, &m_file, &m_format, &m_riffChunk);
  if (FAILED(hr)) return hr;
  return Reset();
}

HRESULT CWaveReader::Reset() { return StartWaveDataRead(&m_file, &m_dataChunk, &m_riffChunk); }

HRESULT CWaveReader::Read(UINT count, BYTE* destination, UINT* bytesRead) {
  return ReadWaveData(m_file, count, destination, &m_dataChunk, bytesRead);
}

int CWaveReader::Close() {
  if (m_file) {
    mmioClose(m_file, 0);
    m_file = nullptr;
  }
  return 0;
}

// The caller owns the handle only after S_OK; each failure path behind the open closes it here and
// leaves *file unchanged. A file of exactly 32 << 20 = 33554432 bytes still passes.
HRESULT OpenWaveFile(const char* fileName, HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riffChunk) {
  HMMIO handle = mmioOpenA(fileName, nullptr, MMIO_ALLOCBUF | MMIO_READ);
  if (!handle) return E_FAIL;
  // A longer file is no clip of ours: its chunks are never walked (a huge or sparse file's
  // could take minutes). The end's offset is -1 past 2 GiB.
  const LONG size = mmioSeek(handle, 0, SEEK_END);
  if (size < 0 || static_cast<DWORD>(size) > WAVE_FILE_MAX || mmioSeek(handle, 0, SEEK_SET) != 0) {
    mmioClose(handle, 0);
    return E_FAIL;
  }
  HRESULT hr = ReadWaveHeader(handle, riffChunk, format);
  if (FAILED(hr)) {
    mmioClose(handle, 0);
    return hr;
  }
  *file = handle;
  return S_OK;
}

// Enters the RIFF chunk, searches it for the fmt chunk, copies the format and steps out again. On
// success the caller owns *format and frees it as a BYTE array; on failure it is null.
HRESULT ReadWaveHeader(HMMIO file, MMCKINFO* riffChunk, WAVEFORMATEX** format) {
  *format = nullptr;
  if (mmioDescend(file, riffChunk, nullptr, 0) != 0) return E_FAIL;
  if (riffChunk->ckid != FOURCC_RIFF || riffChunk->fccType != FOURCC_WAVE) return E_FAIL;

  MMCKINFO fmtChunk;
  std::memset(&fmtChunk, 0, sizeof(fmtChunk));
  fmtChunk.ckid = FOURCC_FMT;
  if (mmioDescend(file, &fmtChunk, riffChunk, MMIO_FINDCHUNK) != 0) return E_FAIL;
  // A longer fmt chunk is accepted: its first 16 bytes are used, and the ascend below skips the
  // rest.
  if (fmtChunk.cksize < PCM_FORMAT_BYTES) return E_FAIL;

  BYTE fields[PCM_FORMAT_BYTES];
  if (mmioRead(file, reinterpret_cast<HPSTR>(fields), PCM_FORMAT_BYTES) != PCM_FORMAT_BYTES) return E_FAIL;
  // The tag is stored low byte first: bytes 1 and 0 give 1 | (0 << 8) = 1, which is
  // WAVE_FORMAT_PCM.
  WORD tag = static_cast<WORD>(fields[0] | (fields[1] << 8));
  // Only PCM can be mixed; compressed formats are refused here rather than by the device.
  if (tag != WAVE_FORMAT_PCM) return E_FAIL;

  BYTE* memory = new (std::nothrow) BYTE[sizeof(WAVEFORMATEX)];
  if (!memory) return E_FAIL;
  WAVEFORMATEX* wave = reinterpret_cast<WAVEFORMATEX*>(memory);
  std::memcpy(wave, fields, PCM_FORMAT_BYTES);
  // The copy above ends before cbSize, and new leaves the memory unset. PCM has no extra format
  // bytes, so the field is 0.
  wave->cbSize = 0;

  if (mmioAscend(file, &fmtChunk, 0) != 0) {
    delete[] memory;
    return E_FAIL;
  }
  *format = wave;
  return S_OK;
}

HRESULT StartWaveDataRead(HMMIO* file, MMCKINFO* dataChunk, MMCKINFO* riffChunk) {
  if (!*file) return E_FAIL;
  // dwDataOffset points at the form type, and the search starts behind those four bytes. With the
  // RIFF chunk at the start of the file that is 8 + 4 = 12, the first inner chunk, so a data chunk
  // lying before the fmt chunk is found too.
  if (mmioSeek(*file, static_cast<LONG>(riffChunk->dwDataOffset + sizeof(FOURCC)), SEEK_SET) == -1) return E_FAIL;
  dataChunk->ckid = FOURCC_DATA;
  if (mmioDescend(*file, dataChunk, riffChunk, MMIO_FINDCHUNK) != 0) return E_FAIL;
  if (dataChunk->cksize < WAVE_DATA_MIN || dataChunk->cksize > WAVE_DATA_MAX) return E_FAIL;
  return S_OK;
}

// Copies straight out of the multimedia I/O buffer instead of calling mmioRead. *bytesRead stays 0
// on every failure.
HRESULT ReadWaveData(HMMIO file, UINT count, BYTE* destination, MMCKINFO* dataChunk, UINT* bytesRead) {
  *bytesRead = 0;
  if (!file) return E_FAIL;
  MMIOINFO info;
  if (mmioGetInfo(file, &info, 0) != 0) return E_FAIL;

  // Cuts the request to what is left of the chunk: with 1000 bytes left, two requests for 600 give
  // 600 and then 400, and a third gives 0 with S_OK. The count is lowered before the copy, so
  // after a failed read only Reset makes it right again.
  UINT n = count < dataChunk->cksize ? count : dataChunk->cksize;
  dataChunk->cksize -= n;
  UINT done = 0;
  while (done < n) {
    // The I/O buffer is used up, so the next part of the file is loaded. If it is still empty
    // after that, the file is shorter than its data chunk claims.
    if (info.pchNext == info.pchEndRead) {
      if (mmioAdvance(file, &info, MMIO_READ) != 0) return E_FAIL;
      if (info.pchNext == info.pchEndRead) return E_FAIL;
    }
    UINT chunk = static_cast<UINT>(info.pchEndRead - info.pchNext);
    if (chunk > n - done) chunk = n - done;
    std::memcpy(destination + done, info.pchNext, chunk);
    info.pchNext += chunk;
    done += chunk;
  }
  // Hands the moved pchNext back to the file; without this the next read would start at the old
  // position.
  if (mmioSetInfo(file, &info, 0) != 0) return E_FAIL;
  *bytesRead = n;
  return S_OK;
}
