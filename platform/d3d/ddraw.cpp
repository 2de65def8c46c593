// DirectDraw 7: the display object, the flip chain, z-buffers and texture surfaces.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/d3d/d3d_internal.h"
#include "platform/d3d/d3d_layer.h"
#include "platform/win32/layer.h"

namespace platform::d3d {
namespace {

// Surfaces by id, for the 32-bit pixel handles that Lock hands out.
struct SurfaceRegistry {
  // Raw pointers that own nothing: each surface enters itself in its constructor and leaves in its
  // destructor, so a handle to a freed surface finds no entry.
  std::map<uint32_t, SurfaceImpl*> byId;
  // Starts at 1 because DDSurfacePointer::get reads handle 0 as null.
  uint32_t next = 1;
};
SurfaceRegistry& registry() {
  static SurfaceRegistry r;
  return r;
}

// Limit on each side of z-buffers, textures and plain surfaces; a primary takes the display mode's
// size and does not pass this check. At 4 bytes a pixel, 4096 x 4096 is 64 MiB, so the size sums
// stay well within 32 bits.
constexpr DWORD kMaxSurfaceSide = 4096;

// Only the exact value "1" counts; unset or any other text means full screen.
bool windowedRun() {
  const char* v = std::getenv("SUMROOM_WINDOWED");
  return v && std::strcmp(v, "1") == 0;
}

}  // namespace

// The context is shared by the DirectDraw object and its surfaces, so this runs when the last of
// them lets go. The active pointer is cleared only if it still names this context, since a later
// DirectDraw object may have put its own there.
DisplayContext::~DisplayContext() {
  renderer.reset();
  if (ActiveContext() == this) SetActiveContext(nullptr);
}

// ---- DirectDraw ------------------------------------------------------------------------

DirectDrawImpl::DirectDrawImpl(GUID*) : context_(std::make_shared<DisplayContext>()) {
  // The active pointer holds no reference; ~DisplayContext takes it back. The newest DirectDraw
  // object wins.
  SetActiveContext(context_.get());
}

DirectDrawImpl::~DirectDrawImpl() {
  // Releasing the DirectDraw object frees every surface it made, as the tutor's
  // shutdown relies on for the back buffer and the detached z-buffer.
  std::vector<SurfaceImpl*> all(context_->surfaces.begin(), context_->surfaces.end());
  // The loops run over a copy because each destructor erases itself from the context's set. All
  // surfaces are orphaned before the first is deleted: otherwise a primary would delete its back
  // buffer, which is also in the list, and a surface could release a z-buffer already gone.
  for (SurfaceImpl* s : all) s->Orphan();
  for (SurfaceImpl* s : all) delete s;
  platform::Trace("d3d", "release DirectDraw");
}

HRESULT DirectDrawImpl::QueryInterface(REFIID iid, void** out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (auto f = Fault("IDirectDraw7::QueryInterface")) return *f;
  if (iid == IID_IDirectDraw7) {
    AddRef();
    *out = static_cast<IDirectDraw7*>(this);
    return DD_OK;
  }
  if (iid == IID_IDirect3D7) {
    *out = MakeDirect3D(this);
    return DD_OK;
  }
  return E_NOINTERFACE;
}

ULONG DirectDrawImpl::AddRef() { return ++refs_; }

ULONG DirectDrawImpl::Release() {
  // refs_ must not be read after the delete, hence the literal 0 below.
  if (--refs_ > 0) return refs_;
  delete this;
  return 0;
}

HRESULT DirectDrawImpl::SetCooperativeLevel(HWND window, DWORD flags) {
  if (auto f = Fault("IDirectDraw7::SetCooperativeLevel")) return *f;
  // Exclusive needs both flags; either of them alone, without DDSCL_NORMAL, is refused.
  const bool exclusive = (flags & DDSCL_EXCLUSIVE) && (flags & DDSCL_FULLSCREEN);
  if (!exclusive && !(flags & DDSCL_NORMAL)) return DDERR_INVALIDPARAMS;
  if (exclusive && !window) return DDERR_INVALIDPARAMS;
  SDL_Window* sdl = window ? platform::SdlWindowOf(window) : nullptr;
  // A null window, or one without an SDL window behind it, gets the fallback.
  context_->window = sdl ? sdl : hooks::FallbackWindow();
  // SetDisplayMode and the creation of a primary surface both refuse to work until this is set.
  context_->cooperative = true;
  return DD_OK;
}

HRESULT DirectDrawImpl::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD, DWORD) {
  if (auto f = Fault("IDirectDraw7::SetDisplayMode")) return *f;
  if (!context_->cooperative) return DDERR_NOEXCLUSIVEMODE;
  bool listed = false;
  for (const hooks::ModeDesc& m : hooks::CurrentCard().modes)
    if (m.width == width && m.height == height && m.bitsPerPixel == bitsPerPixel) listed = true;
  // Width, height and depth must all match one listed mode; a refusal leaves the earlier mode as
  // it was.
  if (!listed) return DDERR_INVALIDMODE;
  // CreateSurface copies these into a primary when it is made, so a chain that already exists
  // keeps its old size.
  context_->width = width;
  context_->height = height;
  context_->bitsPerPixel = bitsPerPixel;
  context_->modeSet = true;
  // Full screen keeps the desktop's size and scales the picture; a window takes the mode's.
  if (context_->window && windowedRun()) SDL_SetWindowSize(context_->window, static_cast<int>(width), static_cast<int>(height));
  platform::Trace("d3d", "display mode " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                             std::to_string(bitsPerPixel));
  return DD_OK;
}

// Succeeds without touching the context: the mode set last stays in force.
HRESULT DirectDrawImpl::RestoreDisplayMode() { return DD_OK; }

// Decides the kind in a fixed order: primary first, then z-buffer, then texture or plain. It works
// on a copy of the description, so the caller's record is never changed.
HRESULT DirectDrawImpl::CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out, IUnknown* outer) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (auto f = Fault("IDirectDraw7::CreateSurface")) return *f;
  if (!desc || desc->dwSize != sizeof(DDSURFACEDESC2) || outer) return DDERR_INVALIDPARAMS;
  DDSURFACEDESC2 d = *desc;
  // A handle left in the caller's record must not end up in the surface's stored description.
  d.lpSurface = {};
  // Caps count only when flagged as valid; without the flag the request falls through to a plain
  // surface.
  const DWORD caps = (d.dwFlags & DDSD_CAPS) ? d.ddsCaps.dwCaps : 0;
  const DisplayContext& c = *context_;

  if (caps & DDSCAPS_PRIMARYSURFACE) {
    if (!c.cooperative) return DDERR_NOCOOPERATIVELEVELSET;
    const bool chain = (caps & DDSCAPS_FLIP) != 0;
    // A flip chain must also be marked complex and ask for at least one back buffer; any count
    // from 1 up yields a single one.
    if (chain && (!(caps & DDSCAPS_COMPLEX) || !(d.dwFlags & DDSD_BACKBUFFERCOUNT) || d.dwBackBufferCount < 1))
      return DDERR_INVALIDCAPS;
    // Any size or format the caller gave is overwritten by the display mode's.
    d.dwFlags |= DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.dwWidth = c.width;
    d.dwHeight = c.height;
    d.ddpfPixelFormat = DisplayFormat(c.bitsPerPixel);
    d.ddsCaps.dwCaps = caps | DDSCAPS_FRONTBUFFER | DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
    auto* primary = new SurfaceImpl(this, context_, SurfaceKind::Primary, d);
    if (chain) {
      DDSURFACEDESC2 b = d;
      b.dwFlags &= ~DDSD_BACKBUFFERCOUNT;
      b.dwBackBufferCount = 0;
      // The caller's other caps carry over, above all DDSCAPS_3DDEVICE, without which
      // AddAttachedSurface would refuse a z-buffer here. For example 0x2218 (3D device, primary,
      // flip, complex) becomes 0x1000601C.
      b.ddsCaps.dwCaps = (caps & ~(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER)) | DDSCAPS_BACKBUFFER |
                         DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
      // The primary owns the back buffer from here on; callers reach it through
      // GetAttachedSurface.
      primary->AttachBackBuffer(new SurfaceImpl(this, context_, SurfaceKind::BackBuffer, b));
    }
    *out = primary;
    return DD_OK;
  }

  if (!(d.dwFlags & DDSD_WIDTH) || !(d.dwFlags & DDSD_HEIGHT) || d.dwWidth == 0 || d.dwHeight == 0 ||
      d.dwWidth > kMaxSurfaceSide || d.dwHeight > kMaxSurfaceSide)
    return DDERR_INVALIDPARAMS;

  if (caps & DDSCAPS_ZBUFFER) {
    if (!(d.dwFlags & DDSD_PIXELFORMAT) || !(d.ddpfPixelFormat.dwFlags & DDPF_ZBUFFER)) return DDERR_INVALIDPIXELFORMAT;
    bool offered = false;
    for (DWORD depth : hooks::CurrentCard().zBufferDepths)
      if (depth == d.ddpfPixelFormat.dwZBufferBitDepth) offered = true;
    if (!offered) return DDERR_INVALIDPIXELFORMAT;
    // Only the depth is taken from the caller; the rest of the format is rebuilt from it.
    d.ddpfPixelFormat = ZBufferFormat(d.ddpfPixelFormat.dwZBufferBitDepth);
    *out = new SurfaceImpl(this, context_, SurfaceKind::ZBuffer, d);
    return DD_OK;
  }

  if (d.dwFlags & DDSD_PIXELFORMAT) {
    const DDPIXELFORMAT& f = d.ddpfPixelFormat;
    // Refuses formats without a known pixel size and those whose three colour masks are all zero,
    // such as alpha only.
    if (BytesPerPixel(f) == 0 || (f.dwRBitMask | f.dwGBitMask | f.dwBBitMask) == 0) return DDERR_INVALIDPIXELFORMAT;
  } else {
    d.dwFlags |= DDSD_PIXELFORMAT;
    d.ddpfPixelFormat = DisplayFormat(c.bitsPerPixel);
  }
  d.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
  if (!(caps & (DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY))) d.ddsCaps.dwCaps |= DDSCAPS_VIDEOMEMORY;
  const SurfaceKind kind = (caps & DDSCAPS_TEXTURE) ? SurfaceKind::Texture : SurfaceKind::Plain;
  d.dwFlags |= DDSD_CAPS;
  if (kind == SurfaceKind::Plain && !(caps & DDSCAPS_OFFSCREENPLAIN)) d.ddsCaps.dwCaps |= DDSCAPS_OFFSCREENPLAIN;
  *out = new SurfaceImpl(this, context_, kind, d);
  return DD_OK;
}

HRESULT DirectDrawImpl::GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) {
  if (auto f = Fault("IDirectDraw7::GetCaps")) return *f;
  const hooks::Card& card = hooks::CurrentCard();
  // Either pointer may be null. The emulation record stays zero apart from its size.
  for (DDCAPS* caps : {driverCaps, emulationCaps}) {
    if (!caps) continue;
    *caps = DDCAPS{};
    caps->dwSize = sizeof(DDCAPS);
  }
  if (driverCaps) {
    driverCaps->dwVidMemTotal = card.vidMemTotal;
    // Free memory is reported equal to the total, however many surfaces are alive.
    driverCaps->dwVidMemFree = card.vidMemTotal;
    driverCaps->ddsCaps.dwCaps = DDSCAPS_3DDEVICE | DDSCAPS_TEXTURE | DDSCAPS_ZBUFFER | DDSCAPS_FLIP |
                                 DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
  }
  return DD_OK;
}

HRESULT DirectDrawImpl::GetDisplayMode(DDSURFACEDESC2* desc) {
  if (!desc || desc->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
  *desc = DDSURFACEDESC2{};
  desc->dwSize = sizeof(DDSURFACEDESC2);
  desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH;
  desc->dwWidth = context_->width;
  desc->dwHeight = context_->height;
  desc->ddpfPixelFormat = DisplayFormat(context_->bitsPerPixel);
  // Bytes in a row without padding: 640 pixels at 16 bits give 1280.
  desc->lPitch = static_cast<LONG>(context_->width * (context_->bitsPerPixel / 8));
  return DD_OK;
}

// ---- Surfaces --------------------------------------------------------------------------

SurfaceImpl::SurfaceImpl(DirectDrawImpl* owner, std::shared_ptr<DisplayContext> context, SurfaceKind kind,
                         const DDSURFACEDESC2& desc)
    : owner_(owner), context_(std::move(context)), kind_(kind), desc_(desc), id_(registry().next++) {
  // Ids count up and are not handed back, so an old handle does not come to mean a newer surface.
  registry().byId[id_] = this;
  context_->surfaces.insert(this);
  ++MutableCounts().liveSurfaces;
  // The other kinds get no pixel bytes here, and Lock refuses them.
  if (kind_ == SurfaceKind::Texture || kind_ == SurfaceKind::Plain) {
    pixels_.width = desc_.dwWidth;
    pixels_.height = desc_.dwHeight;
    pixels_.format = desc_.ddpfPixelFormat;
    // Rows are rounded up to a multiple of 4 bytes: 5 pixels of 2 bytes make 10, and (10 + 3) & ~3
    // gives 12.
    pixels_.pitch = (desc_.dwWidth * BytesPerPixel(desc_.ddpfPixelFormat) + 3u) & ~3u;
    pixels_.bytes.assign(static_cast<size_t>(pixels_.pitch) * pixels_.height, 0);
    setHeldBytes(pixels_.bytes.size());
  }
  desc_.lPitch = static_cast<LONG>(pixels_.pitch);
  if (desc_.dwFlags & DDSD_CKSRCBLT) {
    pixels_.hasColorKey = true;
    pixels_.colorKey = desc_.ddckCKSrcBlt.dwColorSpaceLowValue;
  }
}

SurfaceImpl::~SurfaceImpl() {
  // Gives back the reference that AddAttachedSurface took.
  if (attachedZ_) attachedZ_->Release();
  // Deleted outright, since Release on a back buffer only forwards to the primary. After Orphan
  // both pointers are null and nothing happens here.
  delete backBuffer_;
  if (kind_ == SurfaceKind::Texture && context_->renderer) context_->renderer->ForgetTexture(id_);
  context_->surfaces.erase(this);
  registry().byId.erase(id_);
  --MutableCounts().liveSurfaces;
  setHeldBytes(0);
}

// Replaces this surface's share of the global total. The min keeps the unsigned total from
// wrapping if it is lower than the share: with a total of 10, a share of 40 and 64 new bytes the
// result is 10 - 10 + 64 = 64.
void SurfaceImpl::setHeldBytes(size_t bytes) {
  uint64_t& held = MutableCounts().surfacePixelBytes;
  held = held - std::min<uint64_t>(held, heldBytes_) + bytes;
  heldBytes_ = bytes;
}

bool SurfaceImpl::managed() const {
  return kind_ == SurfaceKind::Texture &&
         (desc_.ddsCaps.dwCaps2 & (DDSCAPS2_TEXTUREMANAGE | DDSCAPS2_D3DTEXTUREMANAGE)) != 0;
}

// Frees the memory copy of the pixels; restorePixels later reads them back from the renderer's
// texture. Refused while locked, because the caller may hold a pointer into the bytes, and for
// pixels that would not survive the trip through RGBA8.
void SurfaceImpl::DropPixels() {
  if (pixelsDropped_ || locked_ || keptAtGeneration_ == pixels_.generation) return;
  if (!RoundTripsThroughRgba8(pixels_)) {
    keptAtGeneration_ = pixels_.generation;  // not looked at again until they change
    return;
  }
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(pixels_.bytes);
  pixelsDropped_ = true;
  setHeldBytes(0);
}

// Must run before anything needs the bytes. On failure the surface stays marked as dropped, so a
// later call tries again.
HRESULT SurfaceImpl::restorePixels() {
  if (!pixelsDropped_) return DD_OK;
  std::vector<uint8_t> rgba;
  if (!context_->renderer || !context_->renderer->ReadTexture(*this, rgba)) return DDERR_SURFACELOST;
  FromRgba8(rgba, pixels_);
  pixelsDropped_ = false;
  setHeldBytes(pixels_.bytes.size());
  return DD_OK;
}

void SurfaceImpl::AttachBackBuffer(SurfaceImpl* back) {
  backBuffer_ = back;
  back->front_ = this;
}

// Clears the links without releasing anything, so that the destructor leaves the other surfaces
// alone. Used only when DirectDrawImpl deletes them all.
void SurfaceImpl::Orphan() {
  attachedZ_ = nullptr;
  backBuffer_ = nullptr;
  front_ = nullptr;
  owner_ = nullptr;
}

// Valid only for surfaces this layer made, as the cast is unchecked; null stays null.
SurfaceImpl* SurfaceImpl::FromInterface(IDirectDrawSurface7* surface) { return static_cast<SurfaceImpl*>(surface); }

SurfaceImpl* SurfaceImpl::root() { return front_ ? front_ : this; }

HRESULT SurfaceImpl::QueryInterface(REFIID iid, void** out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (iid != IID_IDirectDrawSurface7) return E_NOINTERFACE;
  AddRef();
  *out = static_cast<IDirectDrawSurface7*>(this);
  return DD_OK;
}

// The flip chain lives and dies as one: its back buffer counts on the primary.
ULONG SurfaceImpl::AddRef() { return front_ ? front_->AddRef() : ++refs_; }

ULONG SurfaceImpl::Release() {
  // The last release may come through the back buffer: the primary then deletes itself and this
  // object too, so no member may be touched after the call.
  if (front_) return front_->Release();
  if (--refs_ > 0) return refs_;
  delete this;
  return 0;
}

HRESULT SurfaceImpl::GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) {
  if (!out || !caps) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (auto f = Fault("IDirectDrawSurface7::GetAttachedSurface")) return *f;
  SurfaceImpl* found = nullptr;
  // With both bits asked for, the back buffer wins if there is one.
  if ((caps->dwCaps & DDSCAPS_BACKBUFFER) && backBuffer_) found = backBuffer_;
  else if ((caps->dwCaps & DDSCAPS_ZBUFFER) && attachedZ_) found = attachedZ_;
  if (!found) return DDERR_NOTFOUND;
  // The caller owns this reference and must release it; for a back buffer it counts on the
  // primary.
  found->AddRef();
  *out = found;
  return DD_OK;
}

HRESULT SurfaceImpl::AddAttachedSurface(IDirectDrawSurface7* surface) {
  if (auto f = Fault("IDirectDrawSurface7::AddAttachedSurface")) return *f;
  SurfaceImpl* z = FromInterface(surface);
  if (!z) return DDERR_INVALIDPARAMS;
  // The target must have been created with DDSCAPS_3DDEVICE, and the z-buffer must match its size
  // exactly.
  if (z->kind_ != SurfaceKind::ZBuffer || !(desc_.ddsCaps.dwCaps & DDSCAPS_3DDEVICE)) return DDERR_CANNOTATTACHSURFACE;
  if (z->desc_.dwWidth != desc_.dwWidth || z->desc_.dwHeight != desc_.dwHeight) return DDERR_CANNOTATTACHSURFACE;
  if (attachedZ_) return DDERR_SURFACEALREADYATTACHED;
  // Keeps the z-buffer alive after the caller releases its own reference.
  z->AddRef();
  attachedZ_ = z;
  return DD_OK;
}

HRESULT SurfaceImpl::DeleteAttachedSurface(DWORD, IDirectDrawSurface7* surface) {
  if (auto f = Fault("IDirectDrawSurface7::DeleteAttachedSurface")) return *f;
  SurfaceImpl* z = FromInterface(surface);
  // Null means whichever z-buffer is attached; having none is no error.
  if (z && z != attachedZ_) return DDERR_SURFACENOTATTACHED;
  if (attachedZ_) {
    SurfaceImpl* old = attachedZ_;
    // Cleared before the release, which may delete the z-buffer.
    attachedZ_ = nullptr;
    old->Release();
  }
  return DD_OK;
}

HRESULT SurfaceImpl::GetSurfaceDesc(DDSURFACEDESC2* desc) {
  if (!desc || desc->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
  if (auto f = Fault("IDirectDrawSurface7::GetSurfaceDesc")) return *f;
  *desc = desc_;
  // Only Lock hands out a pixel handle.
  desc->lpSurface = {};
  desc->dwFlags |= DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  if (pixels_.pitch) desc->dwFlags |= DDSD_PITCH;
  return DD_OK;
}

HRESULT SurfaceImpl::GetPixelFormat(DDPIXELFORMAT* format) {
  if (!format) return DDERR_INVALIDPARAMS;
  *format = desc_.ddpfPixelFormat;
  return DD_OK;
}

// Surfaces are never reported lost here unless Fault supplies a result.
HRESULT SurfaceImpl::IsLost() {
  if (auto f = Fault("IDirectDrawSurface7::IsLost")) return *f;
  return DD_OK;
}

HRESULT SurfaceImpl::Restore() {
  if (auto f = Fault("IDirectDrawSurface7::Restore")) return *f;
  return DD_OK;
}

// Returned by reference so that Flip can add to it.
uint64_t& PresentMicrosTotal() {
  static uint64_t total = 0;
  return total;
}

uint64_t PresentMicros() { return PresentMicrosTotal(); }

namespace {
// These switches hold for the whole process, not for one display context.
bool s_finishEachFrame = false;
bool s_frameReuse = true;
bool s_drawReorder = true;
}
void SetFinishEachFrame(bool on) { s_finishEachFrame = on; }
bool FinishEachFrame() { return s_finishEachFrame; }
void SetFrameReuse(bool on) { s_frameReuse = on; }
bool FrameReuse() { return s_frameReuse; }
void SetDrawReorder(bool on) { s_drawReorder = on; }
bool DrawReorder() { return s_drawReorder; }

// Works only on a primary with a back buffer; target and flags are ignored. Without a renderer the
// flip is still counted and succeeds.
HRESULT SurfaceImpl::Flip(IDirectDrawSurface7*, DWORD) {
  if (kind_ != SurfaceKind::Primary || !backBuffer_) return DDERR_INVALIDOBJECT;
  if (auto f = Fault("IDirectDrawSurface7::Flip")) return *f;
  ++MutableCounts().flips;
  if (context_->renderer) {
    const uint64_t start = platform::NowMicros();
    context_->renderer->Present();
    PresentMicrosTotal() += platform::NowMicros() - start;
  }
  // After the clock is read, so that screenshots do not count as presenting time.
  TakeScreenshotsDue();
  return DD_OK;
}

HRESULT SurfaceImpl::Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD, HANDLE) {
  if (!desc || desc->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
  if (auto f = Fault("IDirectDrawSurface7::Lock")) return *f;
  if (kind_ != SurfaceKind::Texture && kind_ != SurfaceKind::Plain) return DDERR_UNSUPPORTED;
  if (locked_) return DDERR_SURFACEBUSY;
  // The bytes may have been dropped, and the pointer handed out needs them in memory.
  if (HRESULT hr = restorePixels(); FAILED(hr)) return hr;
  lockOffset_ = 0;
  if (rect) {
    // Right and bottom are exclusive, so they may equal the surface's size; empty rectangles are
    // refused.
    if (rect->left < 0 || rect->top < 0 || rect->right > static_cast<LONG>(pixels_.width) ||
        rect->bottom > static_cast<LONG>(pixels_.height) || rect->left >= rect->right || rect->top >= rect->bottom)
      return DDERR_INVALIDRECT;
    // Offset of the rectangle's first pixel: top 2, left 3, pitch 12 and 2 bytes a pixel give 2 *
    // 12 + 3 * 2 = 30.
    lockOffset_ = static_cast<size_t>(rect->top) * pixels_.pitch +
                  static_cast<size_t>(rect->left) * BytesPerPixel(pixels_.format);
  }
  // Set only after every check, so a refused Lock leaves the surface unlocked.
  locked_ = true;
  *desc = desc_;
  desc->dwFlags |= DDSD_LPSURFACE | DDSD_PITCH | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_CAPS;
  desc->lPitch = static_cast<LONG>(pixels_.pitch);
  // The id stands in for an address, which would not fit in 32 bits on a 64-bit machine; it
  // resolves only until Unlock.
  desc->lpSurface.handle = id_;
  return DD_OK;
}

HRESULT SurfaceImpl::Unlock(RECT*) {
  if (!locked_) return DDERR_NOTLOCKED;
  locked_ = false;
  // Counts as a change even if the caller only read. It also lets DropPixels examine the pixels
  // again.
  ++pixels_.generation;
  // The texture manager sends a managed texture as soon as it is written, so a first frame
  // does not pay for every texture loaded before it.
  if (managed() && context_->renderer) context_->renderer->Preload(*this);
  return DD_OK;
}

HRESULT SurfaceImpl::SetColorKey(DWORD flags, DDCOLORKEY* key) {
  // Other kinds of key are accepted and have no effect.
  if (!(flags & DDCKEY_SRCBLT)) return DD_OK;
  // The renderer sends the pixels again under the new key: they must be here.
  if (HRESULT hr = restorePixels(); FAILED(hr)) return hr;
  pixels_.hasColorKey = key != nullptr;
  // Only the low value is used for drawing data; a null key removes the key.
  pixels_.colorKey = key ? key->dwColorSpaceLowValue : 0;
  if (key) {
    desc_.dwFlags |= DDSD_CKSRCBLT;
    desc_.ddckCKSrcBlt = *key;
  } else {
    desc_.dwFlags &= ~DDSD_CKSRCBLT;
  }
  ++pixels_.generation;
  return DD_OK;
}

HRESULT SurfaceImpl::GetDDInterface(void** out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  // Orphan clears the owner while the DirectDraw object is being destroyed.
  if (!owner_) return DDERR_INVALIDOBJECT;
  owner_->AddRef();
  *out = static_cast<IDirectDraw7*>(owner_);
  return DD_OK;
}

// The address stays valid while locked because DropPixels leaves a locked surface alone.
void* SurfaceImpl::lockedPointer() const {
  if (!locked_) return nullptr;
  return const_cast<uint8_t*>(pixels_.bytes.data()) + lockOffset_;
}

}  // namespace platform::d3d

// Looks the surface up again at every read, so it gives null for handle 0, for a freed surface and
// for one no longer locked.
void* DDSurfacePointer::get() const {
  if (handle == 0) return nullptr;
  auto& byId = platform::d3d::registry().byId;
  auto it = byId.find(handle);
  return it == byId.end() ? nullptr : it->second->lockedPointer();
}

HRESULT DirectDrawCreateEx(GUID* driver, void** out, REFIID iid, IUnknown* outer) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (auto f = platform::d3d::Fault("DirectDrawCreateEx")) return *f;
  if (iid != IID_IDirectDraw7 || outer) return DDERR_INVALIDPARAMS;
  // Null stands for the primary driver; otherwise only the layer's own GUID is accepted.
  if (driver && !(*driver == platform::d3d::kDriverGuid)) return DDERR_INVALIDDIRECTDRAWGUID;
  *out = static_cast<IDirectDraw7*>(new platform::d3d::DirectDrawImpl(driver));
  return DD_OK;
}
