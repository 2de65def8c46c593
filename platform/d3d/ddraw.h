// DirectDraw 7 as the tutor and the model kit call it: the display object, the flip chain,
// the z-buffer and texture surfaces, their descriptions and result codes.
// Implemented in platform/d3d/ over SDL2 and OpenGL (renderer gl) or over nothing (null).
#pragma once

#include "platform/d3d/d3dtypes.h"
#include "platform/win32/win_types.h"

// ---- Results ---------------------------------------------------------------------------

constexpr HRESULT MakeDDResult(uint32_t code) { return MakeHResult(1, 0x876, code); }

constexpr HRESULT DD_OK                          = S_OK;
constexpr HRESULT DDERR_GENERIC                  = E_FAIL;
constexpr HRESULT DDERR_INVALIDPARAMS            = E_INVALIDARG;
constexpr HRESULT DDERR_OUTOFMEMORY              = E_OUTOFMEMORY;
constexpr HRESULT DDERR_UNSUPPORTED              = E_NOTIMPL;
constexpr HRESULT DDERR_ALREADYINITIALIZED       = MakeDDResult(5);
constexpr HRESULT DDERR_CANNOTATTACHSURFACE      = MakeDDResult(10);
constexpr HRESULT DDERR_CANNOTDETACHSURFACE      = MakeDDResult(20);
constexpr HRESULT DDERR_INVALIDCAPS              = MakeDDResult(100);
constexpr HRESULT DDERR_INVALIDMODE              = MakeDDResult(120);
constexpr HRESULT DDERR_INVALIDOBJECT            = MakeDDResult(130);
constexpr HRESULT DDERR_INVALIDPIXELFORMAT       = MakeDDResult(145);
constexpr HRESULT DDERR_INVALIDRECT              = MakeDDResult(150);
constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET    = MakeDDResult(212);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE          = MakeDDResult(225);
constexpr HRESULT DDERR_NODIRECTDRAWHW           = MakeDDResult(250);
constexpr HRESULT DDERR_NOTFOUND                 = MakeDDResult(255);
constexpr HRESULT DDERR_NOZBUFFERHW              = MakeDDResult(290);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY         = MakeDDResult(380);
constexpr HRESULT DDERR_SURFACEALREADYATTACHED   = MakeDDResult(410);
constexpr HRESULT DDERR_SURFACEBUSY              = MakeDDResult(430);
constexpr HRESULT DDERR_SURFACELOST              = MakeDDResult(450);
constexpr HRESULT DDERR_SURFACENOTATTACHED       = MakeDDResult(460);
constexpr HRESULT DDERR_INVALIDDIRECTDRAWGUID    = MakeDDResult(561);
constexpr HRESULT DDERR_DIRECTDRAWALREADYCREATED = MakeDDResult(562);
constexpr HRESULT DDERR_NOTLOCKED                = MakeDDResult(584);

// ---- Flags -----------------------------------------------------------------------------

// Surface capabilities (DDSCAPS2::dwCaps).
constexpr DWORD DDSCAPS_ALPHA          = 0x00000002;
constexpr DWORD DDSCAPS_BACKBUFFER     = 0x00000004;
constexpr DWORD DDSCAPS_COMPLEX        = 0x00000008;
constexpr DWORD DDSCAPS_FLIP           = 0x00000010;
constexpr DWORD DDSCAPS_FRONTBUFFER    = 0x00000020;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x00000040;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY   = 0x00000800;
constexpr DWORD DDSCAPS_TEXTURE        = 0x00001000;
constexpr DWORD DDSCAPS_3DDEVICE       = 0x00002000;
constexpr DWORD DDSCAPS_VIDEOMEMORY    = 0x00004000;
constexpr DWORD DDSCAPS_ZBUFFER        = 0x00020000;
constexpr DWORD DDSCAPS_MIPMAP         = 0x00400000;
constexpr DWORD DDSCAPS_LOCALVIDMEM    = 0x10000000;
// DDSCAPS2::dwCaps2.
constexpr DWORD DDSCAPS2_TEXTUREMANAGE    = 0x00000010;
constexpr DWORD DDSCAPS2_D3DTEXTUREMANAGE = 0x00020000;

// Which members of a DDSURFACEDESC2 are valid.
constexpr DWORD DDSD_CAPS            = 0x00000001;
constexpr DWORD DDSD_HEIGHT          = 0x00000002;
constexpr DWORD DDSD_WIDTH           = 0x00000004;
constexpr DWORD DDSD_PITCH           = 0x00000008;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x00000020;
constexpr DWORD DDSD_LPSURFACE       = 0x00000800;
constexpr DWORD DDSD_PIXELFORMAT     = 0x00001000;
constexpr DWORD DDSD_CKSRCBLT        = 0x00010000;
constexpr DWORD DDSD_MIPMAPCOUNT     = 0x00020000;
constexpr DWORD DDSD_REFRESHRATE     = 0x00040000;
constexpr DWORD DDSD_TEXTURESTAGE    = 0x00100000;

// DDPIXELFORMAT::dwFlags.
constexpr DWORD DDPF_ALPHAPIXELS = 0x00000001;
constexpr DWORD DDPF_ALPHA       = 0x00000002;
constexpr DWORD DDPF_FOURCC      = 0x00000004;
constexpr DWORD DDPF_RGB         = 0x00000040;
constexpr DWORD DDPF_ZBUFFER     = 0x00000400;
constexpr DWORD DDPF_LUMINANCE   = 0x00020000;

// SetCooperativeLevel.
constexpr DWORD DDSCL_FULLSCREEN  = 0x00000001;
constexpr DWORD DDSCL_ALLOWREBOOT = 0x00000002;
constexpr DWORD DDSCL_NORMAL      = 0x00000008;
constexpr DWORD DDSCL_EXCLUSIVE   = 0x00000010;

constexpr DWORD DDFLIP_WAIT = 0x00000001;

// Lock.
constexpr DWORD DDLOCK_SURFACEMEMORYPTR = 0x00000000;
constexpr DWORD DDLOCK_WAIT             = 0x00000001;
constexpr DWORD DDLOCK_READONLY         = 0x00000010;
constexpr DWORD DDLOCK_WRITEONLY        = 0x00000020;

// Enumeration callbacks' verdicts.
constexpr HRESULT DDENUMRET_CANCEL = 0;
constexpr HRESULT DDENUMRET_OK     = 1;

// ---- Records ---------------------------------------------------------------------------

struct DDPIXELFORMAT {
  DWORD dwSize;  // 32
  DWORD dwFlags;
  DWORD dwFourCC;
  union { DWORD dwRGBBitCount; DWORD dwZBufferBitDepth; DWORD dwAlphaBitDepth; DWORD dwLuminanceBitCount; };
  union { DWORD dwRBitMask; DWORD dwStencilBitDepth; };
  union { DWORD dwGBitMask; DWORD dwZBitMask; };
  union { DWORD dwBBitMask; DWORD dwStencilBitMask; };
  union { DWORD dwRGBAlphaBitMask; DWORD dwRGBZBitMask; };
};
static_assert(sizeof(DDPIXELFORMAT) == 32);

struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue;
  DWORD dwColorSpaceHighValue;
};
static_assert(sizeof(DDCOLORKEY) == 8);

struct DDSCAPS2 {
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwCaps3;
  DWORD dwCaps4;
};
static_assert(sizeof(DDSCAPS2) == 16);

// The pixel address that Lock hands out, held in 32 bits as the record's layout wants:
// a handle the layer resolves, read like a pointer ((BYTE*)desc.lpSurface, or
// static_cast<WORD*>(desc.lpSurface)). Null until a Lock fills it.
struct DDSurfacePointer {
  uint32_t handle = 0;
  void* get() const;
  template <typename T>
  operator T*() const { return static_cast<T*>(get()); }
  explicit operator bool() const { return get() != nullptr; }
};
static_assert(sizeof(DDSurfacePointer) == 4);

struct DDSURFACEDESC2 {
  DWORD dwSize;  // 124
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  union { LONG lPitch; DWORD dwLinearSize; };
  union { DWORD dwBackBufferCount; DWORD dwDepth; };
  union { DWORD dwMipMapCount; DWORD dwRefreshRate; };
  DWORD dwAlphaBitDepth;
  DWORD dwReserved;
  DDSurfacePointer lpSurface;
  DDCOLORKEY ddckCKDestOverlay;
  DDCOLORKEY ddckCKDestBlt;
  DDCOLORKEY ddckCKSrcOverlay;
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS2 ddsCaps;
  DWORD dwTextureStage;
};
static_assert(sizeof(DDSURFACEDESC2) == 124);

// The driver's capabilities; only what the tutor and the kit read.
struct DDCAPS {
  DWORD dwSize;
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwVidMemTotal;  // bytes
  DWORD dwVidMemFree;
  DDSCAPS2 ddsCaps;
};

// ---- Interfaces ------------------------------------------------------------------------

inline constexpr GUID IID_IDirectDraw7 = {0x5d4c1a01, 0x7e2b, 0x4c11, {0x9a, 0x30, 0x53, 0x55, 0x4d, 0x52, 0x44, 0x07}};
inline constexpr GUID IID_IDirectDrawSurface7 = {0x5d4c1a02, 0x7e2b, 0x4c11, {0x9a, 0x30, 0x53, 0x55, 0x4d, 0x52, 0x53, 0x07}};

// Reference-counted objects: Release drops one reference and frees at zero.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

struct IDirectDrawSurface7;

struct IDirectDraw7 : IUnknown {
  // The layer keeps full-screen exclusive and normal alike; the window is the one drawn into.
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  // Accepts a mode the card lists (DDERR_INVALIDMODE otherwise); sizes the back buffer.
  virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate, DWORD flags) = 0;
  virtual HRESULT RestoreDisplayMode() = 0;
  // Primary flip chain (DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX, one back
  // buffer), z-buffer (DDSCAPS_ZBUFFER, DDPF_ZBUFFER depth 16/24/32), texture
  // (DDSCAPS_TEXTURE, 16-bit 565/555/1555/4444 or 32-bit ARGB/XRGB masks) or plain surface.
  virtual HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out, IUnknown* outer) = 0;
  virtual HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) = 0;
  virtual HRESULT GetDisplayMode(DDSURFACEDESC2* desc) = 0;

 protected:
  ~IDirectDraw7() = default;
};

struct IDirectDrawSurface7 : IUnknown {
  virtual HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) = 0;
  virtual HRESULT AddAttachedSurface(IDirectDrawSurface7* surface) = 0;
  // flags 0 and a null surface detach every attached z-buffer.
  virtual HRESULT DeleteAttachedSurface(DWORD flags, IDirectDrawSurface7* surface) = 0;
  virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc) = 0;
  virtual HRESULT GetPixelFormat(DDPIXELFORMAT* format) = 0;
  virtual HRESULT IsLost() = 0;   // DD_OK, or DDERR_SURFACELOST
  virtual HRESULT Restore() = 0;
  // On the primary: presents the back buffer in the window with its aspect kept.
  virtual HRESULT Flip(IDirectDrawSurface7* target, DWORD flags) = 0;
  // Texture and plain surfaces: the pixels, rows lPitch bytes apart, top row first.
  virtual HRESULT Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event) = 0;
  virtual HRESULT Unlock(RECT* rect) = 0;
  virtual HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key) = 0;
  // The DirectDraw object that made the surface (AddRef'd), as IID_IDirectDraw7.
  virtual HRESULT GetDDInterface(void** out) = 0;

 protected:
  ~IDirectDrawSurface7() = default;
};

using LPDIRECTDRAW7        = IDirectDraw7*;
using LPDIRECTDRAWSURFACE7 = IDirectDrawSurface7*;
using LPDDSURFACEDESC2     = DDSURFACEDESC2*;
using LPDDPIXELFORMAT      = DDPIXELFORMAT*;

constexpr DWORD DDCKEY_SRCBLT = 0x00000008;

// Creates the DirectDraw object on a driver (null: the primary display driver).
HRESULT DirectDrawCreateEx(GUID* driver, void** out, REFIID iid, IUnknown* outer);
