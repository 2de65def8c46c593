// Direct3D 7 as the tutor and the model kit call it: the device, its fixed-function
// states, lights, materials, textures and drawing, with their records and result codes.
// Implemented in platform/d3d/ (renderers gl and null); see ddraw.h for the surfaces.
#pragma once

#include "platform/d3d/d3dtypes.h"
#include "platform/d3d/ddraw.h"

// ---- Results ---------------------------------------------------------------------------

constexpr HRESULT D3D_OK                       = S_OK;
constexpr HRESULT D3DERR_INVALID_DEVICE        = MakeDDResult(705);
constexpr HRESULT D3DERR_INITFAILED            = MakeDDResult(706);
constexpr HRESULT D3DERR_SCENE_IN_SCENE        = MakeDDResult(730);
constexpr HRESULT D3DERR_SCENE_NOT_IN_SCENE    = MakeDDResult(731);
constexpr HRESULT D3DERR_SCENE_BEGIN_FAILED    = MakeDDResult(732);
constexpr HRESULT D3DERR_SCENE_END_FAILED      = MakeDDResult(733);
constexpr HRESULT D3DERR_LIGHT_SET_FAILED      = MakeDDResult(750);
constexpr HRESULT D3DERR_LIGHTNOTENABLED       = MakeDDResult(752);
constexpr HRESULT D3DERR_INVALIDPRIMITIVETYPE  = MakeDDResult(2060);
constexpr HRESULT D3DERR_INVALIDVERTEXTYPE     = MakeDDResult(2061);
constexpr HRESULT D3DERR_VIEWPORTHASNODEVICE   = MakeDDResult(2063);
constexpr HRESULT D3DERR_NOCURRENTVIEWPORT     = MakeDDResult(2057);
constexpr HRESULT D3DERR_ZBUFFER_NOTPRESENT    = MakeDDResult(2070);

// The Direct3D names carry DirectDraw's own values, so a callback may return either pair.
constexpr HRESULT D3DENUMRET_CANCEL = DDENUMRET_CANCEL;
constexpr HRESULT D3DENUMRET_OK     = DDENUMRET_OK;

// ---- Device identities -----------------------------------------------------------------

inline constexpr GUID IID_IDirect3D7 = {0x5d4c1a03, 0x7e2b, 0x4c11, {0x9a, 0x30, 0x53, 0x55, 0x4d, 0x33, 0x44, 0x07}};
inline constexpr GUID IID_IDirect3DDevice7 = {0x5d4c1a04, 0x7e2b, 0x4c11, {0x9a, 0x30, 0x53, 0x55, 0x4d, 0x44, 0x56, 0x07}};
// The device kinds a driver can offer: software (RGB), reference, hardware, hardware T&L.
inline constexpr GUID IID_IDirect3DRGBDevice = {0x5d4c1a10, 0x7e2b, 0x4c11, {0x9a, 0x30, 0x53, 0x55, 0x4d, 0x52, 0x47, 0x42}};
inline constexpr GUID IID_IDirect3DRefDevice = {0x5d4c1a11, 0x7e2b, 0x4c11, {0x9a, 0x30, 0x53, 0x55, 0x4d, 0x52, 0x45, 0x46}};
// The kind the simulated card in d3d_hooks.h reports by default, through Card::deviceKind.
inline constexpr GUID IID_IDirect3DHALDevice = {0x5d4c1a12, 0x7e2b, 0x4c11, {0x9a, 0x30, 0x53, 0x55, 0x4d, 0x48, 0x41, 0x4c}};
inline constexpr GUID IID_IDirect3DTnLHalDevice = {0x5d4c1a13, 0x7e2b, 0x4c11, {0x9a, 0x30, 0x53, 0x55, 0x4d, 0x54, 0x4e, 0x4c}};
using REFCLSID = const GUID&;

// ---- States ----------------------------------------------------------------------------

enum D3DRENDERSTATETYPE : DWORD {
  D3DRENDERSTATE_TEXTUREPERSPECTIVE = 4,
  // Takes a D3DZBUFFERTYPE, not a plain flag; the states after it likewise take the enums declared
  // below.
  D3DRENDERSTATE_ZENABLE            = 7,
  D3DRENDERSTATE_FILLMODE           = 8,
  D3DRENDERSTATE_SHADEMODE          = 9,
  D3DRENDERSTATE_ZWRITEENABLE       = 14,
  D3DRENDERSTATE_ALPHATESTENABLE    = 15,
  // Blending adds source times this factor to destination times the next one. With
  // D3DBLEND_SRCALPHA and D3DBLEND_INVSRCALPHA, a source alpha of 0.25 gives a quarter of the new
  // colour plus three quarters of the old.
  D3DRENDERSTATE_SRCBLEND           = 19,
  D3DRENDERSTATE_DESTBLEND          = 20,
  D3DRENDERSTATE_CULLMODE           = 22,
  D3DRENDERSTATE_ZFUNC              = 23,
  // The alpha test keeps a pixel when its alpha, compared by D3DRENDERSTATE_ALPHAFUNC with this
  // reference, passes.
  D3DRENDERSTATE_ALPHAREF           = 24,
  D3DRENDERSTATE_ALPHAFUNC          = 25,
  D3DRENDERSTATE_DITHERENABLE       = 26,
  D3DRENDERSTATE_ALPHABLENDENABLE   = 27,
  D3DRENDERSTATE_FOGENABLE          = 28,
  D3DRENDERSTATE_SPECULARENABLE     = 29,
  D3DRENDERSTATE_FOGCOLOR           = 34,
  D3DRENDERSTATE_COLORKEYENABLE     = 41,
  D3DRENDERSTATE_ZBIAS              = 47,
  // The constant colour a texture stage reads through D3DTA_TFACTOR.
  D3DRENDERSTATE_TEXTUREFACTOR      = 60,
  D3DRENDERSTATE_CLIPPING           = 136,
  D3DRENDERSTATE_LIGHTING           = 137,
  D3DRENDERSTATE_AMBIENT            = 139,
  D3DRENDERSTATE_COLORVERTEX        = 141,
  D3DRENDERSTATE_LOCALVIEWER        = 142,
  D3DRENDERSTATE_NORMALIZENORMALS   = 143,
  // These four take a D3DMATERIALCOLORSOURCE and matter while lighting and
  // D3DRENDERSTATE_COLORVERTEX are on.
  D3DRENDERSTATE_DIFFUSEMATERIALSOURCE  = 145,
  D3DRENDERSTATE_SPECULARMATERIALSOURCE = 146,
  D3DRENDERSTATE_AMBIENTMATERIALSOURCE  = 147,
  D3DRENDERSTATE_EMISSIVEMATERIALSOURCE = 148,
};
// Sizes DeviceState::render. The highest state above is 148, so the gaps in the numbering cost
// unused slots and nothing else; a number of 256 or more would index past the array.
constexpr DWORD D3D_MAX_RENDERSTATES = 256;  // states are stored by number below this

enum D3DZBUFFERTYPE : DWORD { D3DZB_FALSE = 0, D3DZB_TRUE = 1, D3DZB_USEW = 2 };
enum D3DFILLMODE : DWORD { D3DFILL_POINT = 1, D3DFILL_WIREFRAME = 2, D3DFILL_SOLID = 3 };
enum D3DSHADEMODE : DWORD { D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2 };
// Names the winding that is thrown away, not the one kept: D3DCULL_CCW leaves the clockwise faces.
enum D3DCULL : DWORD { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum D3DCMPFUNC : DWORD {
  D3DCMP_NEVER = 1, D3DCMP_LESS, D3DCMP_EQUAL, D3DCMP_LESSEQUAL,
  D3DCMP_GREATER, D3DCMP_NOTEQUAL, D3DCMP_GREATEREQUAL, D3DCMP_ALWAYS,
};
enum D3DBLEND : DWORD {
  D3DBLEND_ZERO = 1, D3DBLEND_ONE, D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCCOLOR, D3DBLEND_SRCALPHA,
  D3DBLEND_INVSRCALPHA, D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA, D3DBLEND_DESTCOLOR,
  D3DBLEND_INVDESTCOLOR, D3DBLEND_SRCALPHASAT,
};
enum D3DMATERIALCOLORSOURCE : DWORD { D3DMCS_MATERIAL = 0, D3DMCS_COLOR1 = 1, D3DMCS_COLOR2 = 2 };

enum D3DTEXTURESTAGESTATETYPE : DWORD {
  D3DTSS_COLOROP       = 1,
  D3DTSS_COLORARG1     = 2,
  D3DTSS_COLORARG2     = 3,
  D3DTSS_ALPHAOP       = 4,
  D3DTSS_ALPHAARG1     = 5,
  D3DTSS_ALPHAARG2     = 6,
  // Chooses which of the vertex's texture coordinate sets the stage samples with, so two stages
  // can share one set.
  D3DTSS_TEXCOORDINDEX = 11,
  // Sets the addressing of both directions at once; the next two set U and V apart.
  D3DTSS_ADDRESS       = 12,
  D3DTSS_ADDRESSU      = 13,
  D3DTSS_ADDRESSV      = 14,
  D3DTSS_BORDERCOLOR   = 15,
  D3DTSS_MAGFILTER     = 16,
  D3DTSS_MINFILTER     = 17,
  D3DTSS_MIPFILTER     = 18,
};
// With the stage count below it shapes DeviceState::stage, 8 rows of 32 values. The highest stage
// state above is 18.
constexpr DWORD D3D_MAX_STAGESTATES   = 32;  // per stage
// Valid stages are 0 to 7; DeviceState::texture has one slot for each.
constexpr DWORD D3D_MAX_TEXTURESTAGES = 8;

// Each operation combines the stage's two arguments. For 0.5 and 0.5, D3DTOP_MODULATE gives 0.25,
// D3DTOP_MODULATE2X gives 0.5 and D3DTOP_ADD gives 1; D3DTOP_ADDSIGNED takes 0.5 off the sum and
// gives 0.5. A colour operation of D3DTOP_DISABLE ends the chain, so later stages have no effect.
enum D3DTEXTUREOP : DWORD {
  D3DTOP_DISABLE = 1, D3DTOP_SELECTARG1, D3DTOP_SELECTARG2, D3DTOP_MODULATE, D3DTOP_MODULATE2X,
  D3DTOP_MODULATE4X, D3DTOP_ADD, D3DTOP_ADDSIGNED, D3DTOP_ADDSIGNED2X, D3DTOP_SUBTRACT,
  D3DTOP_ADDSMOOTH, D3DTOP_BLENDDIFFUSEALPHA, D3DTOP_BLENDTEXTUREALPHA, D3DTOP_BLENDFACTORALPHA,
};
// Texture stage arguments.
constexpr DWORD D3DTA_SELECTMASK     = 0x0000000f;
constexpr DWORD D3DTA_DIFFUSE        = 0x00000000;
// The result of the stage before; in stage 0, which has none before it, this reads the diffuse
// colour.
constexpr DWORD D3DTA_CURRENT        = 0x00000001;
constexpr DWORD D3DTA_TEXTURE        = 0x00000002;
constexpr DWORD D3DTA_TFACTOR        = 0x00000003;
constexpr DWORD D3DTA_SPECULAR       = 0x00000004;
// This and the next are modifiers outside D3DTA_SELECTMASK, to be or'd onto a source. 0x12 is the
// texture inverted: masking with 0x0f leaves 2, D3DTA_TEXTURE. Mask before comparing an argument
// with a source.
constexpr DWORD D3DTA_COMPLEMENT     = 0x00000010;
constexpr DWORD D3DTA_ALPHAREPLICATE = 0x00000020;

// Anisotropic is 5 here but 3 in the minification enum, so a value must not be carried from one
// filter state to the other.
enum D3DTEXTUREMAGFILTER : DWORD { D3DTFG_POINT = 1, D3DTFG_LINEAR = 2, D3DTFG_ANISOTROPIC = 5 };
enum D3DTEXTUREMINFILTER : DWORD { D3DTFN_POINT = 1, D3DTFN_LINEAR = 2, D3DTFN_ANISOTROPIC = 3 };
enum D3DTEXTUREMIPFILTER : DWORD { D3DTFP_NONE = 1, D3DTFP_POINT = 2, D3DTFP_LINEAR = 3 };
enum D3DTEXTUREADDRESS : DWORD { D3DTADDRESS_WRAP = 1, D3DTADDRESS_MIRROR, D3DTADDRESS_CLAMP, D3DTADDRESS_BORDER };

enum D3DTRANSFORMSTATETYPE : DWORD {
  D3DTRANSFORMSTATE_WORLD      = 1,
  D3DTRANSFORMSTATE_VIEW       = 2,
  D3DTRANSFORMSTATE_PROJECTION = 3,
};

// The type decides how many primitives a vertex count makes: six vertices are two triangles as a
// list, but four as a strip or a fan.
enum D3DPRIMITIVETYPE : DWORD {
  D3DPT_POINTLIST = 1, D3DPT_LINELIST, D3DPT_LINESTRIP, D3DPT_TRIANGLELIST, D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLEFAN,
};

// Flexible vertex formats: the layout of a vertex, in this order.
constexpr DWORD D3DFVF_XYZ            = 0x002;
// The position is already in screen space, with a fourth float after it, so the transforms and
// lighting do not apply.
constexpr DWORD D3DFVF_XYZRHW         = 0x004;
// The position is a field of several bits: mask first, then compare with D3DFVF_XYZ or
// D3DFVF_XYZRHW.
constexpr DWORD D3DFVF_POSITION_MASK  = 0x00e;
constexpr DWORD D3DFVF_NORMAL         = 0x010;
constexpr DWORD D3DFVF_RESERVED1      = 0x020;
constexpr DWORD D3DFVF_DIFFUSE        = 0x040;
constexpr DWORD D3DFVF_SPECULAR       = 0x080;
// The number of texture coordinate sets is a count, not a set of flags: 0x112 masked gives 0x100,
// shifted right by 8 gives 1.
constexpr DWORD D3DFVF_TEXCOUNT_MASK  = 0xf00;
constexpr DWORD D3DFVF_TEXCOUNT_SHIFT = 8;
constexpr DWORD D3DFVF_TEX0           = 0x000;
constexpr DWORD D3DFVF_TEX1           = 0x100;
constexpr DWORD D3DFVF_TEX2           = 0x200;
constexpr DWORD D3DFVF_VERTEX   = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;                      // 0x112
// The reserved bit adds the DWORD that D3DLVERTEX holds as dwReserved: 12 bytes of position, 4
// reserved, 8 of colours and 8 of texture make 32.
constexpr DWORD D3DFVF_LVERTEX  = D3DFVF_XYZ | D3DFVF_RESERVED1 | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
constexpr DWORD D3DFVF_TLVERTEX = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

// D3DFVF_LVERTEX: position, colours (already lit), one texture pair.
struct D3DLVERTEX {
  D3DVALUE x, y, z;
  DWORD dwReserved;
  D3DCOLOR color, specular;
  D3DVALUE tu, tv;
};
// Vertices are read as raw bytes at a stride taken from the format, so padding or a reordered
// field would shift everything read after it.
static_assert(sizeof(D3DLVERTEX) == 32);

// D3DFVF_TLVERTEX: screen position in pixels, z 0..1, 1/w, colours, one texture pair.
struct D3DTLVERTEX {
  D3DVALUE sx, sy, sz, rhw;
  D3DCOLOR color, specular;
  D3DVALUE tu, tv;
};
static_assert(sizeof(D3DTLVERTEX) == 32);

constexpr DWORD D3DCLEAR_TARGET  = 0x1;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;
constexpr DWORD D3DCLEAR_STENCIL = 0x4;

// Two corners, unlike D3DVIEWPORT7, which holds an origin and a size.
struct D3DRECT {
  LONG x1, y1, x2, y2;
};

// Clip coordinates of -1..1 map onto the rectangle with y turned over: in a 640 by 480 viewport at
// the origin, x 0.5 lands at 480 and y 0.5 at 120. Depth 0..1 maps onto dvMinZ..dvMaxZ, as
// ExtentOf computes it.
struct D3DVIEWPORT7 {
  DWORD dwX, dwY, dwWidth, dwHeight;
  D3DVALUE dvMinZ, dvMaxZ;
};
static_assert(sizeof(D3DVIEWPORT7) == 24);

struct D3DMATERIAL7 {
  D3DCOLORVALUE diffuse;   // dcvDiffuse
  D3DCOLORVALUE ambient;   // dcvAmbient
  D3DCOLORVALUE specular;  // dcvSpecular
  D3DCOLORVALUE emissive;  // dcvEmissive
  D3DVALUE power;          // dvPower
};
// Four colours of four floats and the power: 4 * 16 + 4 bytes.
static_assert(sizeof(D3DMATERIAL7) == 68);

enum D3DLIGHTTYPE : DWORD { D3DLIGHT_POINT = 1, D3DLIGHT_SPOT = 2, D3DLIGHT_DIRECTIONAL = 3 };
// The square root of the largest float: a light that reaches everything.
inline constexpr D3DVALUE D3DLIGHT_RANGE_MAX = 1.84467440737e19f;

// Lights are in world space; attenuation is 1 / (a0 + a1 d + a2 d^2).
struct D3DLIGHT7 {
  D3DLIGHTTYPE dltType;
  D3DCOLORVALUE dcvDiffuse;
  D3DCOLORVALUE dcvSpecular;
  D3DCOLORVALUE dcvAmbient;
  D3DVECTOR dvPosition;
  // Used by spot and directional lights; the position above is used by point and spot lights.
  D3DVECTOR dvDirection;
  D3DVALUE dvRange;
  D3DVALUE dvFalloff;
  // With 1, 0 and 0.25, a light at distance 2 is halved: 1 / (1 + 0 + 0.25 * 4). The three must
  // not all be zero, or the division has no finite result.
  D3DVALUE dvAttenuation0;
  D3DVALUE dvAttenuation1;
  D3DVALUE dvAttenuation2;
  // Spot lights only: theta is the full angle of the bright inner cone and phi that of the outer
  // one, in radians, with theta no larger than phi. dvFalloff shapes the fade between them.
  D3DVALUE dvTheta;
  D3DVALUE dvPhi;
};
static_assert(sizeof(D3DLIGHT7) == 104);

// ---- Capabilities ----------------------------------------------------------------------

constexpr DWORD D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x00010000;
constexpr DWORD D3DDEVCAPS_HWRASTERIZATION     = 0x00080000;

constexpr DWORD D3DVTXPCAPS_TEXGEN            = 0x00000001;
constexpr DWORD D3DVTXPCAPS_MATERIALSOURCE7   = 0x00000002;
constexpr DWORD D3DVTXPCAPS_DIRECTIONALLIGHTS = 0x00000008;
constexpr DWORD D3DVTXPCAPS_POSITIONALLIGHTS  = 0x00000010;
constexpr DWORD D3DVTXPCAPS_LOCALVIEWER       = 0x00000020;

// This and D3DPTEXTURECAPS_SQUAREONLY state limits, not abilities: when set, texture sides must be
// powers of two, or equal.
constexpr DWORD D3DPTEXTURECAPS_POW2       = 0x00000002;
constexpr DWORD D3DPTEXTURECAPS_ALPHA      = 0x00000004;
constexpr DWORD D3DPTEXTURECAPS_SQUAREONLY = 0x00000020;

struct D3DPRIMCAPS {
  DWORD dwTextureCaps;
  DWORD dwTextureFilterCaps;
};

struct D3DDEVICEDESC7 {
  DWORD dwDevCaps;
  D3DPRIMCAPS dpcTriCaps;
  DWORD dwDeviceRenderBitDepth;  // DDBD_16 | DDBD_32
  DWORD dwDeviceZBufferBitDepth;
  DWORD dwMinTextureWidth, dwMinTextureHeight;
  DWORD dwMaxTextureWidth, dwMaxTextureHeight;
  DWORD dwMaxTextureAspectRatio;
  WORD wMaxTextureBlendStages;
  WORD wMaxSimultaneousTextures;
  DWORD dwMaxActiveLights;
  DWORD dwVertexProcessingCaps;
  GUID deviceGUID;
};

// The bits run against the depths, 16 being the largest number, so test them with a mask and never
// by order. 16 and 32 together are 0x500.
constexpr DWORD DDBD_16 = 0x00000400;
constexpr DWORD DDBD_24 = 0x00000200;
constexpr DWORD DDBD_32 = 0x00000100;

// ---- Interfaces ------------------------------------------------------------------------

using LPD3DENUMPIXELFORMATSCALLBACK = HRESULT (*)(DDPIXELFORMAT* format, void* context);

// Declared ahead because the two interfaces name each other.
struct IDirect3DDevice7;

struct IDirect3D7 : IUnknown {
  // A device of the kind (IID_IDirect3DHALDevice, ...) that renders into target.
  virtual HRESULT CreateDevice(REFCLSID kind, IDirectDrawSurface7* target, IDirect3DDevice7** out) = 0;
  // Offers each z-buffer format of the device kind until the callback returns D3DENUMRET_CANCEL.
  virtual HRESULT EnumZBufferFormats(REFCLSID kind, LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) = 0;

 protected:
  // Protected and not virtual, so an object cannot be deleted through the interface; its life ends
  // through Release.
  ~IDirect3D7() = default;
};

struct IDirect3DDevice7 : IUnknown {
  virtual HRESULT GetCaps(D3DDEVICEDESC7* desc) = 0;
  virtual HRESULT GetDirect3D(IDirect3D7** out) = 0;  // AddRef'd
  // Offers each texture format the device takes until the callback cancels.
  virtual HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) = 0;
  virtual HRESULT SetRenderTarget(IDirectDrawSurface7* target, DWORD flags) = 0;
  virtual HRESULT GetRenderTarget(IDirectDrawSurface7** out) = 0;  // AddRef'd

  virtual HRESULT SetViewport(D3DVIEWPORT7* viewport) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT7* viewport) = 0;
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE which, D3DMATRIX* matrix) = 0;
  virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE which, D3DMATRIX* matrix) = 0;
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
  virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
  virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) = 0;
  virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD* value) = 0;

  // The index is a key in the map DeviceState::lights, not an array position, so indices may have
  // gaps. A slot keeps being set and being enabled as separate facts.
  virtual HRESULT SetLight(DWORD index, D3DLIGHT7* light) = 0;
  virtual HRESULT GetLight(DWORD index, D3DLIGHT7* light) = 0;  // fails for a light never set
  virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
  virtual HRESULT GetLightEnable(DWORD index, BOOL* enable) = 0;
  virtual HRESULT SetMaterial(D3DMATERIAL7* material) = 0;
  virtual HRESULT GetMaterial(D3DMATERIAL7* material) = 0;
  // A texture surface (DDSCAPS_TEXTURE) for a stage, or null for none; the device holds a reference.
  virtual HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) = 0;
  virtual HRESULT GetTexture(DWORD stage, IDirectDrawSurface7** out) = 0;  // AddRef'd, may be null

  // rects null (count 0): the whole viewport.
  virtual HRESULT Clear(DWORD count, D3DRECT* rects, DWORD flags, D3DCOLOR color, D3DVALUE z, DWORD stencil) = 0;
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  // The vertices come untyped, so fvf alone gives their layout and must match the array.
  // vertexCount counts vertices, not primitives.
  virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, void* vertices, DWORD vertexCount, DWORD flags) = 0;
  // Indices are 16 bits wide and reach vertices 0 to 65535. indexCount counts indices: a cube of
  // 12 triangles with 24 vertices passes 36.
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, void* vertices, DWORD vertexCount,
                                       WORD* indices, DWORD indexCount, DWORD flags) = 0;

 protected:
  ~IDirect3DDevice7() = default;
};

using LPDIRECT3D7       = IDirect3D7*;
using LPDIRECT3DDEVICE7 = IDirect3DDevice7*;
using LPD3DLIGHT7       = D3DLIGHT7*;
using LPD3DMATERIAL7    = D3DMATERIAL7*;
using LPD3DVIEWPORT7    = D3DVIEWPORT7*;
