// A Direct3D device for tests that records, in order, every draw (with the world matrix,
// material, texture and vertices it was made with), every light switch and every render state
// set; and a texture stand-in that counts its references. Used by the board, kit and room tests.
#pragma once

#include <vector>

#include "platform/d3d/d3d.h"

struct DeviceEvent {
  enum Kind { DRAW, LIGHT, STATE } kind = DRAW;
  // A draw: what it was drawn with.
  D3DPRIMITIVETYPE     type = D3DPT_POINTLIST;
  DWORD                fvf = 0;
  bool                 indexed = false;
  D3DMATRIX            world{};
  D3DMATERIAL7         material{};
  IDirectDrawSurface7* texture = nullptr;
  const void*          vertices = nullptr;  // as handed in, to tell which list or model was drawn
  DWORD                vertexCount = 0;
  DWORD                indexCount = 0;
  // A light switch (index, TRUE/FALSE) or a render state (state, value).
  DWORD index = 0;
  DWORD value = 0;
};

// A texture stand-in that counts its references.
class FakeSurface final : public IDirectDrawSurface7 {
 public:
  int refs = 1;
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ULONG(++refs); }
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

class RecordingDevice final : public IDirect3DDevice7 {
 public:
  // The device's current state, which a test may also set or read directly.
  D3DMATRIX            world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  D3DMATERIAL7         material{};
  IDirectDrawSurface7* texture = nullptr;

  std::vector<DeviceEvent> events;  // every draw, light switch and render state, in order
  std::vector<DeviceEvent> draws;   // the draws alone, in order

  void Clear() {
    events.clear();
    draws.clear();
  }
  // Index in events of the first draw of these vertices; -1 when none.
  int FirstDrawOf(const void* v) const {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].kind == DeviceEvent::DRAW && events[i].vertices == v) return static_cast<int>(i);
    return -1;
  }
  // Index in events of the first switch of this light on (or off); -1 when none.
  int FirstLight(DWORD i, BOOL on) const {
    for (size_t k = 0; k < events.size(); ++k)
      if (events[k].kind == DeviceEvent::LIGHT && events[k].index == i && events[k].value == DWORD(on))
        return static_cast<int>(k);
    return -1;
  }

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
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
    if (w == D3DTRANSFORMSTATE_WORLD) world = *m;
    return S_OK;
  }
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE w, D3DMATRIX* m) override {
    if (w == D3DTRANSFORMSTATE_WORLD) *m = world;
    return S_OK;
  }
  HRESULT SetRenderState(D3DRENDERSTATETYPE s, DWORD v) override {
    DeviceEvent e{DeviceEvent::STATE};
    e.index = s;
    e.value = v;
    events.push_back(e);
    return S_OK;
  }
  HRESULT GetRenderState(D3DRENDERSTATETYPE, DWORD*) override { return S_OK; }
  HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return S_OK; }
  HRESULT GetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*) override { return S_OK; }
  HRESULT SetLight(DWORD, D3DLIGHT7*) override { return S_OK; }
  HRESULT GetLight(DWORD, D3DLIGHT7*) override { return S_OK; }
  HRESULT LightEnable(DWORD i, BOOL on) override {
    DeviceEvent e{DeviceEvent::LIGHT};
    e.index = i;
    e.value = static_cast<DWORD>(on);
    events.push_back(e);
    return S_OK;
  }
  HRESULT GetLightEnable(DWORD, BOOL*) override { return S_OK; }
  HRESULT SetMaterial(D3DMATERIAL7* m) override {
    material = *m;
    return S_OK;
  }
  HRESULT GetMaterial(D3DMATERIAL7* m) override {
    *m = material;
    return S_OK;
  }
  HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* t) override {
    if (stage == 0) texture = t;
    return S_OK;
  }
  HRESULT GetTexture(DWORD stage, IDirectDrawSurface7** out) override {
    *out = stage == 0 ? texture : nullptr;
    if (*out) (*out)->AddRef();
    return S_OK;
  }
  HRESULT Clear(DWORD, D3DRECT*, DWORD, D3DCOLOR, D3DVALUE, DWORD) override { return S_OK; }
  HRESULT BeginScene() override { return S_OK; }
  HRESULT EndScene() override { return S_OK; }
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, void* v, DWORD n, DWORD) override {
    Record(type, fvf, false, v, n, 0);
    return S_OK;
  }
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, void* v, DWORD n, WORD*, DWORD ni,
                               DWORD) override {
    Record(type, fvf, true, v, n, ni);
    return S_OK;
  }

 private:
  void Record(D3DPRIMITIVETYPE type, DWORD fvf, bool indexed, const void* v, DWORD n, DWORD ni) {
    DeviceEvent e{DeviceEvent::DRAW};
    e.type = type;
    e.fvf = fvf;
    e.indexed = indexed;
    e.world = world;
    e.material = material;
    e.texture = texture;
    e.vertices = v;
    e.vertexCount = n;
    e.indexCount = ni;
    events.push_back(e);
    draws.push_back(e);
  }
};
