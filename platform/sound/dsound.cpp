// DirectSound buffers mixed in an SDL2 audio callback (see dsound.h).
#include "platform/sound/dsound.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/alsa_quiet.h"
#include "platform/sound/sound_hooks.h"
#include "platform/win32/layer.h"

namespace platform::sound {

// The device format that convert resamples every buffer to, so the callback only has to add
// samples. One output frame is two int16_t samples, 4 bytes.
constexpr int    kOutputRate     = 22050;
constexpr int    kOutputChannels = 2;
constexpr Uint16 kCallbackFrames = 512;

// One secondary buffer's sound, kept as two separate sides. The clock side works out status and
// position from elapsed time at the buffer's own rate, so it gives answers even with no audio
// device. The mixer side walks the converted samples at the output rate. Play starts both
// together, but either may reach the end first, so neither flag may be taken for the other. Both
// sides are read and changed under the mixer's lock.
struct Voice {
  uint64_t             id = 0;
  std::string          name;
  WAVEFORMATEX         format{};
  std::vector<uint8_t> data;   // the buffer's memory as Lock hands it out
  std::vector<int16_t> mixed;  // data at the output rate, interleaved stereo
  // While set, Lock and Play fail with DSERR_BUFFERLOST; Restore clears it.
  bool                 lost = false;
  // Clock side: what GetStatus and GetCurrentPosition report.
  bool     playing = false;
  bool     looping = false;
  uint64_t startMicros = 0;
  DWORD    startFrame = 0;   // position when Play (or SetCurrentPosition while playing) happened
  DWORD    restFrame = 0;    // position while not playing
  // Mixer side.
  bool     mixing = false;
  size_t   mixCursor = 0;    // output frame
  uint64_t mixedFrames = 0;

  // Whole frames only; a trailing partial frame is not counted. The division relies on validPcm
  // having refused a zero nBlockAlign before the voice was made.
  DWORD frames() const { return static_cast<DWORD>(data.size() / format.nBlockAlign); }
};

namespace {

struct Mixer;
void closeDevice(Mixer& m);

// The one shared state behind all sound objects. The voices are not owned here: each belongs to
// its IDirectSoundBuffer, which takes it off the list before deleting it.
struct Mixer {
  std::mutex          lock;
  std::vector<Voice*> voices;
  SDL_AudioDeviceID   device = 0;
  int                 users = 0;  // live IDirectSound objects
  uint64_t            outputFrames = 0;
  uint64_t            nextId = 1;
  std::string         driver;
  std::vector<int32_t> scratch;  // the callback's mix
  int                  peak = 0;  // largest output sample magnitude so far

  // A program may exit without releasing its sound object: the device (and with it the
  // audio thread, which uses the members) is closed before the members are destroyed.
  ~Mixer() { closeDevice(*this); }
};
Mixer& mixer() {
  static Mixer m;
  return m;
}

// Frames played since startMicros at the voice's own rate (floor).
uint64_t elapsedFrames(const Voice& v, uint64_t now) {
  // Multiplies before dividing to keep the fraction until the end: 500000 microseconds at 11025 Hz
  // give 5512 frames (5512.5 rounded down).
  return (now - v.startMicros) * v.format.nSamplesPerSec / 1000000u;
}

// Brings the clock side up to now: a one-shot whose time is over has stopped and rewound.
void refresh(Voice& v, uint64_t now) {
  // Nothing runs in the background to end a one-shot, so the methods that read or change the clock
  // side call this first, under the lock.
  if (!v.playing || v.looping) return;
  uint64_t remaining = v.frames() - std::min(v.startFrame, v.frames());
  // Compares products rather than a rounded frame count, so the sound ends only when its full time
  // is over: 11025 frames at 11025 Hz last exactly 1000000 microseconds. An empty rest ends at
  // once.
  if ((now - v.startMicros) * v.format.nSamplesPerSec >= remaining * 1000000u) {
    v.playing = false;
    v.restFrame = 0;
  }
}

DWORD positionFrames(const Voice& v, uint64_t now) {
  if (!v.playing) return v.restFrame;
  uint64_t f = v.startFrame + elapsedFrames(v, now);
  DWORD n = v.frames();
  if (n == 0) return 0;
  // A loop wraps: started at frame 900 of 1000, after 250 more frames it stands at 1150 % 1000 =
  // 150. A one-shot stops at the end instead.
  return static_cast<DWORD>(v.looping ? f % n : std::min<uint64_t>(f, n));
}

// Converts a position at the buffer's rate into one in the mixed samples: frame 100 at 11025 Hz
// becomes 200. The result is capped at the converted length, which rounding can make differ from
// the computed one, and is 0 while nothing is converted.
size_t toOutputFrame(const Voice& v, DWORD frame) {
  size_t out = static_cast<size_t>(static_cast<uint64_t>(frame) * kOutputRate / v.format.nSamplesPerSec);
  return std::min(out, v.mixed.size() / kOutputChannels);
}

// Runs on SDL's audio thread. It sums every mixing voice into 32-bit accumulators and clips only
// at the end, so loud voices can cancel each other out before any limit applies. With no voice
// mixing it writes silence. The lock is held throughout, so anything that holds it for long delays
// the sound.
void SDLCALL mixCallback(void*, Uint8* stream, int len) {
  Mixer& m = mixer();
  const size_t frames = static_cast<size_t>(len) / (sizeof(int16_t) * kOutputChannels);
  auto* out = reinterpret_cast<int16_t*>(stream);
  std::lock_guard g(m.lock);
  // Only the audio thread touches the scratch buffer; it grows once, to the callback's size.
  std::vector<int32_t>& acc = m.scratch;
  acc.assign(frames * kOutputChannels, 0);
  {
    for (Voice* v : m.voices) {
      if (!v->mixing) continue;
      const size_t total = v->mixed.size() / kOutputChannels;
      size_t done = 0;
      while (done < frames && v->mixing) {
        if (v->mixCursor >= total) {
          // The total > 0 test matters: a looping voice with no converted samples would otherwise
          // rewind forever without filling a frame.
          if (v->looping && total > 0) {
            v->mixCursor = 0;
          } else {
            // Ends the mixer side only; playing is left for refresh to clear when the clock says
            // so.
            v->mixing = false;
            break;
          }
        }
        // Copies up to the end of the block or of the voice, whichever is nearer. A 300-frame loop
        // in a 512-frame block gives 300 frames, rewinds, then 212 more.
        size_t n = std::min(frames - done, total - v->mixCursor);
        const int16_t* src = v->mixed.data() + v->mixCursor * kOutputChannels;
        for (size_t i = 0; i < n * kOutputChannels; ++i) acc[done * kOutputChannels + i] += src[i];
        v->mixCursor += n;
        v->mixedFrames += n;
        done += n;
      }
    }
    m.outputFrames += frames;
  }
  for (size_t i = 0; i < acc.size(); ++i) {
    // Two voices at 20000 sum to 40000 and are written as 32767; a plain cast would wrap to a
    // negative sample.
    out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
    m.peak = std::max(m.peak, std::abs(static_cast<int>(out[i])));
  }
}

bool openDevice(Mixer& m, std::string& error) {
  QuietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{}, have{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = kCallbackFrames;
    want.callback = mixCallback;
    // The zero for allowed changes makes SDL convert to the hardware's format itself, so the
    // callback gets exactly the format asked for and have needs no check.
    m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m.device != 0) {
      const char* d = SDL_GetCurrentAudioDriver();
      m.driver = d ? d : "";
      // SDL opens a device paused; the callback does not run until this call.
      SDL_PauseAudioDevice(m.device, 0);
      return true;
    }
    // Balances the successful SDL_InitSubSystem above, so that a later attempt starts the
    // subsystem afresh and can choose another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  error = SDL_GetError();
  return false;
}

// Must be called without the mixer's lock: SDL waits for a running callback to finish, and that
// callback may be waiting for the lock. Does nothing when no device is open.
void closeDevice(Mixer& m) {
  if (m.device == 0) return;
  SDL_CloseAudioDevice(m.device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m.device = 0;
  m.driver.clear();
}

// The buffer's bytes at the output rate and layout.
std::vector<int16_t> convert(const WAVEFORMATEX& f, const std::vector<uint8_t>& data) {
  std::vector<int16_t> out;
  // Cuts the input to whole frames: 1027 bytes of 4-byte frames become 1024.
  const size_t bytes = data.size() / f.nBlockAlign * f.nBlockAlign;
  if (bytes == 0) return out;
  SDL_AudioStream* s = SDL_NewAudioStream(f.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB, static_cast<Uint8>(f.nChannels),
                                          static_cast<int>(f.nSamplesPerSec), AUDIO_S16SYS, kOutputChannels, kOutputRate);
  if (!s) return out;
  // The flush pushes out the samples the resampler still holds back; without it the end of the
  // clip would be missing. If the stream fails, the result stays empty and the buffer is silent,
  // though its clock side still runs.
  if (SDL_AudioStreamPut(s, data.data(), static_cast<int>(bytes)) == 0 && SDL_AudioStreamFlush(s) == 0) {
    int avail = SDL_AudioStreamAvailable(s);
    out.resize(static_cast<size_t>(avail) / sizeof(int16_t));
    int got = SDL_AudioStreamGet(s, out.data(), avail);
    out.resize(got > 0 ? static_cast<size_t>(got) / sizeof(int16_t) : 0);
    out.resize(out.size() / kOutputChannels * kOutputChannels);
  }
  SDL_FreeAudioStream(s);
  return out;
}

// Guards the arithmetic elsewhere: frame counts divide by nBlockAlign and positions by
// nSamplesPerSec. Stereo 16-bit, for example, must have nBlockAlign 2 * 16 / 8 = 4.
bool validPcm(const WAVEFORMATEX& f) {
  return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
         (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) && f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8 &&
         f.nSamplesPerSec >= DSBFREQUENCY_MIN && f.nSamplesPerSec <= DSBFREQUENCY_MAX;
}

}  // namespace
}  // namespace platform::sound

using platform::sound::Voice;
using platform::sound::mixer;

// ---- IDirectSoundBuffer ----

IDirectSoundBuffer::IDirectSoundBuffer(Voice* voice, bool primary) : primary_(primary), voice_(voice) {}

IDirectSoundBuffer::~IDirectSoundBuffer() {
  // A primary buffer has no voice.
  if (!voice_) return;
  auto& m = mixer();
  {
    std::lock_guard g(m.lock);
    // Off the list under the lock before the delete, so the callback can't meet a freed voice.
    std::erase(m.voices, voice_);
  }
  delete voice_;
}

ULONG IDirectSoundBuffer::AddRef() { return ++refs_; }

ULONG IDirectSoundBuffer::Release() {
  // Kept in a local because refs_ is gone once the object has deleted itself.
  ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT IDirectSoundBuffer::GetStatus(DWORD* status) {
  if (!status) return DSERR_INVALIDPARAM;
  if (auto f = platform::TakeFault("IDirectSoundBuffer::GetStatus")) return *f;
  *status = 0;
  if (!voice_) return DS_OK;
  auto& m = mixer();
  std::lock_guard g(m.lock);
  // Without this a one-shot would be reported as playing long after its end.
  platform::sound::refresh(*voice_, platform::NowMicros());
  if (voice_->playing) *status |= DSBSTATUS_PLAYING | (voice_->looping ? DSBSTATUS_LOOPING : 0);
  if (voice_->lost) *status |= DSBSTATUS_BUFFERLOST;
  return DS_OK;
}

// Hands out pointers straight into data. What the caller writes there is not heard until Unlock
// converts it.
HRESULT IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* part1, DWORD* bytes1, LPVOID* part2, DWORD* bytes2,
                                 DWORD flags) {
  if (!voice_) return DSERR_INVALIDCALL;
  if (!part1 || !bytes1) return DSERR_INVALIDPARAM;
  if (auto f = platform::TakeFault("IDirectSoundBuffer::Lock")) return *f;
  if (voice_->lost) return DSERR_BUFFERLOST;
  const DWORD size = static_cast<DWORD>(voice_->data.size());
  if (flags & DSBLOCK_ENTIREBUFFER) bytes = size;
  if (flags & DSBLOCK_FROMWRITECURSOR) offset = 0;
  if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
  // A range past the end wraps to the start: 300 bytes at offset 800 of 1000 give 200 in the first
  // part and 100 in the second.
  const DWORD first = std::min(bytes, size - offset);
  *part1 = voice_->data.data() + offset;
  *bytes1 = first;
  if (part2) *part2 = first < bytes ? voice_->data.data() : nullptr;
  if (bytes2) *bytes2 = bytes - first;
  return DS_OK;
}

// Ignores its arguments and converts the whole buffer again, so even a small change costs a full
// conversion.
HRESULT IDirectSoundBuffer::Unlock(LPVOID, DWORD, LPVOID, DWORD) {
  if (!voice_) return DSERR_INVALIDCALL;
  // Done before taking the lock, so that a long clip doesn't hold up the audio thread.
  std::vector<int16_t> mixed = platform::sound::convert(voice_->format, voice_->data);
  auto& m = mixer();
  std::lock_guard g(m.lock);
  // The old samples end up in the local vector, declared before the guard, and so are freed after
  // the lock is released.
  voice_->mixed.swap(mixed);
  voice_->mixCursor = std::min(voice_->mixCursor, voice_->mixed.size() / platform::sound::kOutputChannels);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
  if (!voice_) return DSERR_INVALIDCALL;
  if (reserved != 0 || priority != 0) return DSERR_INVALIDPARAM;
  if (auto f = platform::TakeFault("IDirectSoundBuffer::Play")) return *f;
  std::string name;
  {
    auto& m = mixer();
    std::lock_guard g(m.lock);
    Voice& v = *voice_;
    if (v.lost) return DSERR_BUFFERLOST;
    const uint64_t now = platform::NowMicros();
    platform::sound::refresh(v, now);
    const bool loop = (flags & DSBPLAY_LOOPING) != 0;
    if (v.playing) {
      // A playing buffer only takes the new looping flag, from where it is now.
      v.startFrame = platform::sound::positionFrames(v, now);
      v.startMicros = now;
      v.looping = loop;
    } else {
      // Resumes where Stop or SetCurrentPosition left the buffer; a rest position at the very end
      // starts again from 0.
      v.startFrame = v.restFrame < v.frames() ? v.restFrame : 0;
      v.startMicros = now;
      v.looping = loop;
      v.playing = v.frames() > 0;
      v.mixCursor = platform::sound::toOutputFrame(v, v.startFrame);
      v.mixing = v.playing;
      v.mixedFrames = 0;
    }
    // Copied under the lock so that the trace can be written after it is released.
    name = v.name + (loop ? " loop" : "");
  }
  platform::Trace("wave", "play " + name);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
  if (!voice_) return DSERR_INVALIDCALL;
  bool wasPlaying = false;
  {
    auto& m = mixer();
    std::lock_guard g(m.lock);
    Voice& v = *voice_;
    const uint64_t now = platform::NowMicros();
    platform::sound::refresh(v, now);
    if (v.playing) {
      // Must come before playing is cleared, since positionFrames returns the old restFrame for a
      // stopped voice.
      v.restFrame = platform::sound::positionFrames(v, now);
      v.playing = false;
      wasPlaying = true;
    }
    // Outside the test because the mixer can lag behind the clock: refresh may already have ended
    // the sound while its tail is still being mixed.
    v.mixing = false;
  }
  if (wasPlaying) platform::Trace("wave", "stop " + voice_->name);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD position) {
  if (!voice_) return DSERR_INVALIDCALL;
  auto& m = mixer();
  std::lock_guard g(m.lock);
  Voice& v = *voice_;
  const uint64_t now = platform::NowMicros();
  platform::sound::refresh(v, now);
  // Bytes round down to a whole frame: position 1027 with 4-byte frames is frame 256. Positions
  // past the end become the end.
  DWORD frame = std::min<DWORD>(position / v.format.nBlockAlign, v.frames());
  if (v.playing) {
    v.startFrame = frame;
    v.startMicros = now;
    v.mixCursor = platform::sound::toOutputFrame(v, frame);
  } else {
    // mixCursor can stay as it is, because the next Play sets it from restFrame.
    v.restFrame = frame;
  }
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetCurrentPosition(DWORD* play, DWORD* write) {
  if (!voice_) return DSERR_INVALIDCALL;
  auto& m = mixer();
  std::lock_guard g(m.lock);
  Voice& v = *voice_;
  const uint64_t now = platform::NowMicros();
  platform::sound::refresh(v, now);
  // The play and write cursors are reported as the same point, in bytes of the buffer's own
  // format.
  DWORD bytes = platform::sound::positionFrames(v, now) * v.format.nBlockAlign;
  if (play) *play = bytes;
  if (write) *write = bytes;
  return DS_OK;
}

// Only checks the format; nothing is stored.
HRESULT IDirectSoundBuffer::SetFormat(const WAVEFORMATEX* format) {
  if (!primary_) return DSERR_INVALIDCALL;
  if (!format) return DSERR_INVALIDPARAM;
  if (auto f = platform::TakeFault("IDirectSoundBuffer::SetFormat")) return *f;
  // The device always runs at 22050 Hz 16-bit stereo; other PCM formats are converted.
  return platform::sound::validPcm(*format) ? DS_OK : DSERR_BADFORMAT;
}

HRESULT IDirectSoundBuffer::Restore() {
  if (auto f = platform::TakeFault("IDirectSoundBuffer::Restore")) return *f;
  if (!voice_) return DS_OK;
  auto& m = mixer();
  std::lock_guard g(m.lock);
  // Brings back the right to lock and play, not the contents: the caller has to fill the buffer
  // again through Lock and Unlock.
  voice_->lost = false;
  return DS_OK;
}

// Replaces the default "buffer" plus id in the play and stop trace lines. A primary buffer has no
// voice to name and is ignored.
void SetSoundBufferTraceName(LPDIRECTSOUNDBUFFER buffer, LPCSTR name) {
  if (!buffer || !buffer->voice() || !name) return;
  auto& m = mixer();
  std::lock_guard g(m.lock);
  buffer->voice()->name = name;
}

// ---- IDirectSound ----

IDirectSound::IDirectSound() = default;

IDirectSound::~IDirectSound() {
  auto& m = mixer();
  bool last = false;
  {
    std::lock_guard g(m.lock);
    last = --m.users == 0;
  }
  // The callback takes the lock: the device is closed outside it.
  if (last) platform::sound::closeDevice(m);
}

ULONG IDirectSound::AddRef() { return ++refs_; }

ULONG IDirectSound::Release() {
  ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT IDirectSound::SetCooperativeLevel(HWND, DWORD level) {
  if (auto f = platform::TakeFault("IDirectSound::SetCooperativeLevel")) return *f;
  if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
  level_ = level;
  return DS_OK;
}

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* desc, LPDIRECTSOUNDBUFFER* out, void* outer) {
  if (!out) return DSERR_INVALIDPARAM;
  *out = nullptr;
  if (!desc || outer || (desc->dwSize != DSBUFFERDESC_SIZE && desc->dwSize != sizeof(DSBUFFERDESC)))
    return DSERR_INVALIDPARAM;
  if (auto f = platform::TakeFault("IDirectSound::CreateSoundBuffer")) return *f;
  if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
    // The primary buffer stands for the device's own output, so a size or format given here is
    // refused.
    if (desc->dwBufferBytes != 0 || desc->lpwfxFormat) return DSERR_INVALIDPARAM;
    *out = new IDirectSoundBuffer(nullptr, true);
    return DS_OK;
  }
  if (!desc->lpwfxFormat) return DSERR_INVALIDPARAM;
  if (!platform::sound::validPcm(*desc->lpwfxFormat)) return DSERR_BADFORMAT;
  if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX) return DSERR_INVALIDPARAM;
  auto* v = new Voice;
  v->format = *desc->lpwfxFormat;
  v->format.cbSize = 0;
  // Starts as silence, which is 0x80 for unsigned 8-bit samples and 0 for signed 16-bit ones.
  v->data.assign(desc->dwBufferBytes, static_cast<uint8_t>(v->format.wBitsPerSample == 8 ? 0x80 : 0));
  auto& m = mixer();
  {
    std::lock_guard g(m.lock);
    v->id = m.nextId++;
    v->name = "buffer" + std::to_string(v->id);
    m.voices.push_back(v);
  }
  *out = new IDirectSoundBuffer(v, false);
  return DS_OK;
}

HRESULT DirectSoundCreate(const GUID* device, LPDIRECTSOUND* out, void* outer) {
  if (!out) return DSERR_INVALIDPARAM;
  *out = nullptr;
  if (outer) return DSERR_NOINTERFACE;
  // Only the default device, a null GUID, can be opened.
  if (device) return DSERR_NODRIVER;
  if (auto f = platform::TakeFault("DirectSoundCreate")) return *f;
  auto& m = mixer();
  {
    std::lock_guard g(m.lock);
    ++m.users;
  }
  // Later sound objects share the open device. If earlier attempts all failed, this one tries
  // again.
  if (m.device == 0) {
    std::string error;
    if (!platform::sound::openDevice(m, error)) {
      platform::Trace("sound", "no audio device (" + error + "): mixing silently");
      // SDL's dummy driver still calls the callback but discards the output, so mixing and its
      // counters go on without a sound card. If that fails too, creation still succeeds, and
      // status and position keep working from the clock.
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      std::string again;
      if (!platform::sound::openDevice(m, again)) platform::Trace("sound", "dummy driver failed too (" + again + ")");
    }
    if (m.device != 0) platform::Trace("sound", "device " + m.driver + " 22050 Hz s16 stereo");
  }
  *out = new IDirectSound;
  return DS_OK;
}

// ---- seam read-outs ----

namespace platform::sound::hooks {

// Puts every buffer in the state of a lost one: stopped, contents wiped, and refusing Lock and
// Play until Restore.
void LoseAllBuffers() {
  auto& m = mixer();
  std::lock_guard g(m.lock);
  for (Voice* v : m.voices) {
    v->lost = true;
    v->playing = false;
    v->mixing = false;
    std::fill(v->data.begin(), v->data.end(), 0);
    v->mixed.clear();
  }
}

// Output frames mixed since Play last started the buffer from rest; a loop's repeats keep adding
// to it.
uint64_t MixedFrames(IDirectSoundBuffer* buffer) {
  if (!buffer || !buffer->voice()) return 0;
  auto& m = mixer();
  std::lock_guard g(m.lock);
  return buffer->voice()->mixedFrames;
}

// Counts every frame the callback has produced, silent ones included, so it shows whether the
// device is running.
uint64_t OutputFrames() {
  auto& m = mixer();
  std::lock_guard g(m.lock);
  return m.outputFrames;
}

uint32_t CallbackFrames() { return kCallbackFrames; }

// Reading resets the peak, so each call covers only the time since the one before.
int TakeOutputPeak() {
  auto& m = mixer();
  std::lock_guard g(m.lock);
  int p = m.peak;
  m.peak = 0;
  return p;
}

std::string DriverName() {
  auto& m = mixer();
  std::lock_guard g(m.lock);
  return m.driver;
}

}  // namespace platform::sound::hooks
