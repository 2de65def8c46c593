// A device that records what the model kit asks of it: transforms, materials, textures and
// draws, in order. Only for the kit's own tests of Render.
#pragma once

#include <string>
#include <vector>

#include "platform/d3d/d3d.h"

// One recorded draw with the state in force at that moment. Vertices and indices are copies, so
// they outlast the caller's buffers and do not follow later changes such as a rescale. The texture
// is a plain pointer without a reference of its own.
struct KitDraw {
  D3DMATRIX            world;
  D3DMATERIAL7         material;
  IDirectDrawSurface7* texture;
  std::vector<D3DVERTEX> vertices;
  std::vector<WORD>    indices;
};

// A texture stand-in that counts its references.
class KitFakeSurface final : public IDirectDrawSurface7 {
 public:
  // Starts at 1 for the test that owns the object. Code under test that balances its calls brings
  // it back to 1.
  int refs = 1;
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ULONG(++refs); }
  // Reaching 0 does not delete the object, so it can live on the stack and its count can still be
  // read afterwards.
  ULONG Release() override { return ULONG(--refs); }
  HRESULT GetAttachedSurface(DDSCAPS2*, IDirectDrawSurface7**) override { return E_NOTIMPL; }
  HRESULT AddAttachedSurface(IDirectDrawSurface7*) override { return E_NOTIMPL; }
  HRESULT DeleteAttachedSurface(DWORD, IDirectDrawSurface7*) override { return E_NOTIMPL; }
  HRESULT GetSurfaceDesc(DDSURFACEDESC2*) override { return E_NOTIMPL; }
  HRESULT GetPixelFormat(DDPIXELFORMAT*) override { return E_NOTIMPL; }
  HRESULT IsLost() override { return DD_OK; }
  HRESULT Restore() override { return DD_OK; }
  HRESULT Flip(IDirectDrawSurface7*, DWORD) override { return E_NOTIMPL; }
  HRESULT Lock(RECT*, DDSURFACEDESC2*, DWORD, HANDLE) override { return E_NOTIMPL; }
  HRESULT Unlock(RECT*) override { return E_NOTIMPL; }
  HRESULT SetColorKey(DWORD, DDCOLORKEY*) override { return E_NOTIMPL; }
  HRESULT GetDDInterface(void**) override { return E_NOTIMPL; }
};

// Keeps the current world matrix, material and stage 0 texture as plain fields, which a test can
// set before a Render and compare after it. DrawIndexedPrimitive copies them into draws.
class KitFakeDevice final : public IDirect3DDevice7 {
 public:
  // Identity, so a draw made before any SetTransform is recorded with a usable matrix.
  D3DMATRIX            world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  D3DMATERIAL7         material{};
  IDirectDrawSurface7* texture = nullptr;
  std::vector<KitDraw> draws;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The device does not count references: the test owns it, and Release never ends its life.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetCaps(D3DDEVICEDESC7*) override { return E_NOTIMPL; }
  HRESULT GetDirect3D(IDirect3D7**) override { return E_NOTIMPL; }
  HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK, void*) override { return E_NOTIMPL; }
  HRESULT SetRenderTarget(IDirectDrawSurface7*, DWORD) override { return E_NOTIMPL; }
  HRESULT GetRenderTarget(IDirectDrawSurface7**) override { return E_NOTIMPL; }
  HRESULT SetViewport(D3DVIEWPORT7*) override { return S_OK; }
  HRESULT GetViewport(D3DVIEWPORT7*) override { return S_OK; }
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE w, D3DMATRIX* m) override {
    // Only the world transform is kept. Others are accepted and dropped, and GetTransform leaves
    // the caller's matrix untouched for them.
    if (w == D3DTRANSFORMSTATE_WORLD) world = *m;
    return S_OK;
  }
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE w, D3DMATRIX* m) override {
    if (w == D3DTRANSFORMSTATE_WORLD) *m = world;
    return S_OK;
  }
  HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return S_OK; }
  // Reports success without writing the value, as do the other getters here that ignore their out
  // parameter, so the caller's variable keeps what it held.
  HRESULT GetRenderState(D3DRENDERSTATETYPE, DWORD*) override { return S_OK; }
  HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return S_OK; }
  HRESULT GetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*) override { return S_OK; }
  HRESULT SetLight(DWORD, D3DLIGHT7*) override { return S_OK; }
  HRESULT GetLight(DWORD, D3DLIGHT7*) override { return S_OK; }
  HRESULT LightEnable(DWORD, BOOL) override { return S_OK; }
  HRESULT GetLightEnable(DWORD, BOOL*) override { return S_OK; }
  HRESULT SetMaterial(D3DMATERIAL7* m) override { material = *m; return S_OK; }
  HRESULT GetMaterial(D3DMATERIAL7* m) override { *m = material; return S_OK; }
  HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* t) override {
    // Only stage 0 is remembered, and no reference is taken, so a texture's count moves only
    // through GetTexture and the caller's own calls.
    if (stage == 0) texture = t;
    return S_OK;
  }
  HRESULT GetTexture(DWORD stage, IDirectDrawSurface7** out) override {
    *out = stage == 0 ? texture : nullptr;
    // The caller receives a reference and must release it, as with a real device. A Render that
    // saves the old texture and forgets this leaves refs above its starting value.
    if (*out) (*out)->AddRef();
    return S_OK;
  }
  HRESULT Clear(DWORD, D3DRECT*, DWORD, D3DCOLOR, D3DVALUE, DWORD) override { return S_OK; }
  HRESULT BeginScene() override { return S_OK; }
  HRESULT EndScene() override { return S_OK; }
  // Accepted but not recorded; only indexed draws reach the list.
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE, DWORD, void*, DWORD, DWORD) override { return S_OK; }
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, void* v, DWORD nv, WORD* idx,
                               DWORD ni, DWORD) override {
    // Accepts only the form the kit is expected to use, a triangle list of D3DVERTEX. The check
    // also guards the cast below, which would misread any other vertex layout.
    if (type != D3DPT_TRIANGLELIST || fvf != D3DFVF_VERTEX) return D3DERR_INVALIDPRIMITIVETYPE;
    auto* vv = static_cast<D3DVERTEX*>(v);
    // nv and ni count elements, not bytes: a square passed as 4 vertices and 6 indices is stored
    // with exactly those lengths.
    draws.push_back({world, material, texture, {vv, vv + nv}, {idx, idx + ni}});
    return S_OK;
  }
};
