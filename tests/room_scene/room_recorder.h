// A device that records, in order, every draw (with its world matrix, texture and vertex
// pointer), every light switch and every render state set, for the room render's tests.
#pragma once

#include <vector>

#include "platform/d3d/d3d.h"

// Stands in for a Direct3D 7 device and turns the calls of a render into one flat list that a test
// can search. SetTransform and SetTexture only change the current world matrix and texture; a draw
// call then copies both into its event, so a draw keeps the state of its own moment. Draws, light
// switches and render states share the list, so the positions found by the two searches can be
// compared to show which call came first.
struct RoomEvent {
  enum Kind { DRAW, LIGHT, STATE } kind;
  D3DPRIMITIVETYPE     type = D3DPT_POINTLIST;
  D3DMATRIX            world{};
  IDirectDrawSurface7* texture = nullptr;
  const void*          vertices = nullptr;
  DWORD                count = 0;
  DWORD                index = 0;  // light index or render state
  DWORD                value = 0;  // TRUE/FALSE or the state's value
};

class RoomRecorder final : public IDirect3DDevice7 {
 public:
  // Starts as the identity, so a draw made before the first SetTransform still carries a valid
  // matrix.
  D3DMATRIX              world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Texture of stage 0. The pointer is borrowed: SetTexture adds no reference, so the surface has
  // to outlive its use here.
  IDirectDrawSurface7*   texture = nullptr;
  std::vector<RoomEvent> events;

  // Returns copies in call order. A position in this result is not an index into events, because
  // lights and states are left out.
  std::vector<RoomEvent> Draws() const {
    std::vector<RoomEvent> d;
    for (const RoomEvent& e : events)
      if (e.kind == RoomEvent::DRAW) d.push_back(e);
    return d;
  }
  // Index in events of the first draw of these vertices; -1 when none.
  int FirstDrawOf(const void* vertices) const {
    // Compares addresses only and does not read the vertices. A draw that began at vertices + 4 is
    // found only when asked for with that same pointer.
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].kind == RoomEvent::DRAW && events[i].vertices == vertices) return static_cast<int>(i);
    return -1;
  }
  // The switch value is compared as a number: TRUE finds an event holding exactly 1. Returns -1
  // when there is none.
  int FirstLight(DWORD index, BOOL on) const {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].kind == RoomEvent::LIGHT && events[i].index == index && events[i].value == DWORD(on))
        return static_cast<int>(i);
    return -1;
  }

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The count stays at 1 and Release deletes nothing, so the recorder's lifetime belongs to
  // whoever declared it.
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
    // Other transforms, such as view and projection, are accepted but not kept.
    if (w == D3DTRANSFORMSTATE_WORLD) world = *m;
    return S_OK;
  }
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE w, D3DMATRIX* m) override {
    if (w == D3DTRANSFORMSTATE_WORLD) *m = world;
    return S_OK;
  }
  HRESULT SetRenderState(D3DRENDERSTATETYPE s, DWORD v) override {
    RoomEvent e{RoomEvent::STATE};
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
    RoomEvent e{RoomEvent::LIGHT};
    e.index = i;
    e.value = static_cast<DWORD>(on);
    events.push_back(e);
    return S_OK;
  }
  HRESULT GetLightEnable(DWORD, BOOL*) override { return S_OK; }
  HRESULT SetMaterial(D3DMATERIAL7*) override { return S_OK; }
  HRESULT GetMaterial(D3DMATERIAL7* m) override {
    *m = {};
    return S_OK;
  }
  HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* t) override {
    if (stage == 0) texture = t;
    return S_OK;
  }
  HRESULT GetTexture(DWORD stage, IDirectDrawSurface7** out) override {
    *out = nullptr;
    if (stage == 0 && texture) {
      // A COM getter hands out a reference that the caller releases, so one is added here to
      // balance that Release.
      texture->AddRef();
      *out = texture;
    }
    return S_OK;
  }
  HRESULT Clear(DWORD, D3DRECT*, DWORD, D3DCOLOR, D3DVALUE, DWORD) override { return S_OK; }
  HRESULT BeginScene() override { return S_OK; }
  HRESULT EndScene() override { return S_OK; }
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, DWORD, void* v, DWORD n, DWORD) override {
    record(type, v, n);
    return S_OK;
  }
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD, void* v, DWORD n, WORD*, DWORD, DWORD) override {
    record(type, v, n);
    return S_OK;
  }

 private:
  void record(D3DPRIMITIVETYPE type, void* v, DWORD n) {
    RoomEvent e{RoomEvent::DRAW};
    e.type = type;
    // Copied by value, since the next SetTransform overwrites world.
    e.world = world;
    e.texture = texture;
    e.vertices = v;
    // For an indexed draw this is still the number of vertices; the indices and their count are
    // dropped.
    e.count = n;
    events.push_back(e);
  }
};
