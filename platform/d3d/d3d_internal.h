// Inside the 3D layer: the objects behind the DirectDraw and Direct3D interfaces, the
// device state both renderers read, and the renderer interface (gl, null).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "platform/d3d/d3d.h"
#include "platform/d3d/d3d_hooks.h"
#include "platform/d3d/ddraw.h"

struct SDL_Window;

namespace platform::d3d {

class SurfaceImpl;

// The one display driver's identity (DeviceInfo::driverGuid).
inline constexpr GUID kDriverGuid = {0x5d4c1a20, 0x7e2b, 0x4c11, {0x9a, 0x30, 0x53, 0x55, 0x4d, 0x44, 0x52, 0x56}};

// Writes the screenshots of the input script that are due (at each Flip).
void TakeScreenshotsDue();

// An armed failure for operation, if any (the seam's FailCall).
std::optional<HRESULT> Fault(std::string_view operation);
hooks::Counts& MutableCounts();
// Microseconds spent in the renderer's Present since the process started.
uint64_t& PresentMicrosTotal();
bool FinishEachFrame();
bool FrameReuse();
bool DrawReorder();

// Pixels of a texture or plain surface, top row first, pitch bytes per row.
struct PixelBlock {
  DWORD width = 0;
  DWORD height = 0;
  DWORD pitch = 0;
  DDPIXELFORMAT format{};
  std::vector<uint8_t> bytes;
  uint64_t generation = 0;   // bumped by every Unlock, so a renderer knows to upload again
  bool hasColorKey = false;
  DWORD colorKey = 0;
};

// Converts a block to RGBA8, top row first; keyed texels get alpha 0.
std::vector<uint8_t> ToRgba8(const PixelBlock& block);
// True when FromRgba8 of ToRgba8 gives the block's bytes back exactly: channels of at most
// 8 bits, no alpha under a colour key, and zero in every bit no channel holds.
bool RoundTripsThroughRgba8(const PixelBlock& block);
// Fills block.bytes (its size, pitch and format already set) from RGBA8, top row first.
void FromRgba8(std::span<const uint8_t> rgba, PixelBlock& block);
// The display's RGB format at 16 (565) or 32 (X888) bits, and a z-buffer format of a depth.
DDPIXELFORMAT DisplayFormat(DWORD bits);
DDPIXELFORMAT ZBufferFormat(DWORD depth);
// The texture formats the device offers: 16-bit 565, 555, 1555, 4444; 32-bit 8888, X888.
std::span<const DDPIXELFORMAT> TextureFormats();
// Bytes per pixel of a format the layer takes for textures, 0 for one it refuses.
DWORD BytesPerPixel(const DDPIXELFORMAT& format);

// Everything a draw depends on, kept by the device whatever the renderer.
struct LightSlot {
  D3DLIGHT7 light{};
  bool set = false;
  bool enabled = false;
};

struct DeviceState {
  std::array<DWORD, D3D_MAX_RENDERSTATES> render{};
  std::array<std::array<DWORD, D3D_MAX_STAGESTATES>, D3D_MAX_TEXTURESTAGES> stage{};
  D3DMATRIX world{}, view{}, projection{};
  D3DVIEWPORT7 viewport{};
  D3DMATERIAL7 material{};
  std::map<DWORD, LightSlot> lights;
  std::array<SurfaceImpl*, D3D_MAX_TEXTURESTAGES> texture{};
  bool depthAttached = false;  // the render target has a z-buffer
  DWORD targetWidth = 0, targetHeight = 0;
};

// The layout of one vertex of a flexible vertex format; offsets in bytes, -1 when absent.
struct VertexLayout {
  DWORD stride = 0;
  bool transformed = false;  // D3DFVF_XYZRHW
  int position = -1, normal = -1, diffuse = -1, specular = -1, texcoord = -1;
  int texcoordSize = 2;
};
// False for a format the layer cannot draw (no position).
bool DecodeFvf(DWORD fvf, VertexLayout& layout);

// The box around a vertex array's positions; not valid for an empty array or one with a
// coordinate that is not a number.
struct Bounds {
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool valid = false;
};
Bounds BoundsOf(const uint8_t* vertices, DWORD count, DWORD stride, int position);
// True when the box, under world x view x projection m, lies wholly outside the view volume.
bool OutsideView(const Bounds& box, const D3DMATRIX& m);

// Where a box can put fragments: a window rectangle (pixels, y down) and a window depth
// range. Not known when a corner lies on or behind the eye's plane.
struct Extent {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float z0 = 0, z1 = 0;
  bool known = false;
};
Extent ExtentOf(const Bounds& box, const D3DMATRIX& m, const D3DVIEWPORT7& viewport);
// True when two opaque depth-tested draws give the same pixels in either order: no pixel
// they could share, or every depth of one in front of every depth of the other by more
// than the depth buffer and the rasterizer's rounding could close.
bool DrawnInEitherOrder(const Extent& a, const Extent& b);

struct DrawCall {
  D3DPRIMITIVETYPE type;
  VertexLayout layout;
  const uint8_t* vertices;
  DWORD vertexCount;
  const WORD* indices;  // null: not indexed
  DWORD indexCount;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Prepares drawing into a back buffer of width x height in window (may be null for null).
  virtual bool Open(SDL_Window* window, DWORD width, DWORD height) = 0;
  virtual void Clear(const DeviceState& state, std::span<const D3DRECT> rects, DWORD flags, D3DCOLOR color,
                     float z) = 0;
  virtual void Draw(const DeviceState& state, const DrawCall& call) = 0;
  virtual void Present() = 0;
  virtual bool ReadBack(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  // The surface with this id is gone: free what the renderer made of it.
  virtual void ForgetTexture(uint32_t surfaceId) = 0;
  // A managed texture was unlocked: send it now rather than at its first draw. A renderer
  // that keeps its own copy may let the surface drop its pixels (SurfaceImpl::DropPixels).
  virtual void Preload(SurfaceImpl& texture) { (void)texture; }
  // The texels the renderer holds for a texture, RGBA8 top row first; false if it has none.
  virtual bool ReadTexture(const SurfaceImpl& texture, std::vector<uint8_t>& rgba) {
    (void)texture;
    (void)rgba;
    return false;
  }
};

std::unique_ptr<Renderer> MakeGlRenderer();
std::unique_ptr<Renderer> MakeNullRenderer();

// What a DirectDraw object shares with its surfaces and device: the window, the mode,
// the renderer and the list of live surfaces.
struct DisplayContext {
  SDL_Window* window = nullptr;
  bool cooperative = false;
  bool modeSet = false;
  DWORD width = 640, height = 480, bitsPerPixel = 16;
  std::unique_ptr<Renderer> renderer;
  std::set<SurfaceImpl*> surfaces;
  ~DisplayContext();
};

// The layer's one display, for screenshots and the seam: the context of the newest
// DirectDraw object still alive.
DisplayContext* ActiveContext();
void SetActiveContext(DisplayContext* context);

enum class SurfaceKind { Primary, BackBuffer, ZBuffer, Texture, Plain };

class DirectDrawImpl;

class SurfaceImpl final : public IDirectDrawSurface7 {
 public:
  SurfaceImpl(DirectDrawImpl* owner, std::shared_ptr<DisplayContext> context, SurfaceKind kind, const DDSURFACEDESC2& desc);
  ~SurfaceImpl();

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) override;
  HRESULT AddAttachedSurface(IDirectDrawSurface7* surface) override;
  HRESULT DeleteAttachedSurface(DWORD flags, IDirectDrawSurface7* surface) override;
  HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc) override;
  HRESULT GetPixelFormat(DDPIXELFORMAT* format) override;
  HRESULT IsLost() override;
  HRESULT Restore() override;
  HRESULT Flip(IDirectDrawSurface7* target, DWORD flags) override;
  HRESULT Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event) override;
  HRESULT Unlock(RECT* rect) override;
  HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key) override;
  HRESULT GetDDInterface(void** out) override;

  SurfaceKind kind() const { return kind_; }
  uint32_t id() const { return id_; }
  const PixelBlock& pixels() const { return pixels_; }
  // A texture the layer manages (DDSCAPS2_TEXTUREMANAGE): sent to the renderer as it is
  // unlocked, its pixels then kept by the renderer alone.
  bool managed() const;
  // The renderer holds these pixels exactly: the surface lets its own copy go, and gets it
  // back from the renderer at the next Lock. Does nothing unless the copy would come back
  // byte for byte.
  void DropPixels();
  bool pixelsDropped() const { return pixelsDropped_; }
  const DDSURFACEDESC2& desc() const { return desc_; }
  SurfaceImpl* attachedZ() const { return attachedZ_; }
  void* lockedPointer() const;  // the pixels while locked, else null
  void AttachBackBuffer(SurfaceImpl* back);
  // The DirectDraw object is going: drop links without releasing (every surface goes too).
  void Orphan();
  static SurfaceImpl* FromInterface(IDirectDrawSurface7* surface);

 private:
  SurfaceImpl* root();
  // The pixels back from the renderer after DropPixels; DDERR_SURFACELOST if it has none.
  HRESULT restorePixels();
  void setHeldBytes(size_t bytes);
  DirectDrawImpl* owner_;
  std::shared_ptr<DisplayContext> context_;
  SurfaceKind kind_;
  DDSURFACEDESC2 desc_;
  uint32_t id_;
  ULONG refs_ = 1;
  PixelBlock pixels_;
  bool locked_ = false;
  bool pixelsDropped_ = false;
  uint64_t keptAtGeneration_ = ~0ull;  // the pixels of this generation would not come back exactly
  size_t heldBytes_ = 0;  // counted in hooks::Counts::surfacePixelBytes
  size_t lockOffset_ = 0;
  SurfaceImpl* backBuffer_ = nullptr;  // primary: the chain's back buffer (owned)
  SurfaceImpl* front_ = nullptr;       // back buffer: its primary
  SurfaceImpl* attachedZ_ = nullptr;   // back buffer: the attached z-buffer (one reference)
};

class DirectDrawImpl final : public IDirectDraw7 {
 public:
  explicit DirectDrawImpl(GUID* driver);
  ~DirectDrawImpl();

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate, DWORD flags) override;
  HRESULT RestoreDisplayMode() override;
  HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out, IUnknown* outer) override;
  HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) override;
  HRESULT GetDisplayMode(DDSURFACEDESC2* desc) override;

  const std::shared_ptr<DisplayContext>& context() const { return context_; }

 private:
  ULONG refs_ = 1;
  std::shared_ptr<DisplayContext> context_;
};

// The IDirect3D7 behind a DirectDraw object (its QueryInterface makes one).
IDirect3D7* MakeDirect3D(DirectDrawImpl* owner);

}  // namespace platform::d3d
