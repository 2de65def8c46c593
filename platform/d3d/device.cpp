// Direct3D 7: the Direct3D object and the device. The device keeps every state a draw
// depends on and hands draws to the renderer (gl or null).
#include <cmath>

#include "platform/d3d/d3d_internal.h"
#include "platform/win32/layer.h"

namespace platform::d3d {
namespace {

// Lets a caller create a device on a render-target surface and then checks each request before it
// changes that device's state. Direct3DImpl opens a renderer into the display context when the
// context has none, and later devices on that context share it. DeviceImpl stores accepted
// settings in one DeviceState; Clear and the two draw calls pass that state on, the draws only
// between BeginScene and EndScene. Lifetimes are chained by reference counts: the device holds its
// Direct3D object, render target and textures, and the Direct3D object holds its DirectDraw owner.
D3DMATRIX identity() {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

// CreateDevice and EnumZBufferFormats share this gate. The RGB and reference kinds pass on every
// card; beyond those, only the kind the current card names does.
bool knownDeviceKind(REFCLSID kind) {
  return kind == hooks::CurrentCard().deviceKind || kind == IID_IDirect3DRGBDevice || kind == IID_IDirect3DRefDevice;
}

bool hardwareKind(REFCLSID kind) { return kind == IID_IDirect3DHALDevice || kind == IID_IDirect3DTnLHalDevice; }

// Zeroes every state first, so one not listed here reads back as 0. depthAttached must already be
// set, because the starting ZENABLE is taken from it.
void setDefaults(DeviceState& s) {
  s.render.fill(0);
  auto r = [&](D3DRENDERSTATETYPE state, DWORD value) { s.render[state] = value; };
  r(D3DRENDERSTATE_TEXTUREPERSPECTIVE, TRUE);
  r(D3DRENDERSTATE_ZENABLE, s.depthAttached ? D3DZB_TRUE : D3DZB_FALSE);
  r(D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID);
  r(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
  r(D3DRENDERSTATE_ZWRITEENABLE, TRUE);
  r(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
  r(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ZERO);
  r(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
  r(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
  r(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_ALWAYS);
  r(D3DRENDERSTATE_TEXTUREFACTOR, 0xffffffffu);
  r(D3DRENDERSTATE_CLIPPING, TRUE);
  r(D3DRENDERSTATE_LIGHTING, TRUE);
  r(D3DRENDERSTATE_AMBIENT, 0);
  r(D3DRENDERSTATE_COLORVERTEX, TRUE);
  r(D3DRENDERSTATE_LOCALVIEWER, TRUE);
  r(D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
  r(D3DRENDERSTATE_SPECULARMATERIALSOURCE, D3DMCS_COLOR2);
  r(D3DRENDERSTATE_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
  r(D3DRENDERSTATE_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
  for (DWORD i = 0; i < D3D_MAX_TEXTURESTAGES; ++i) {
    auto& t = s.stage[i];
    t.fill(0);
    // Only stage 0 starts active: its colour is texture times current, its alpha the texture's
    // own. The later stages start disabled.
    t[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    t[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    t[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    t[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    t[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    t[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // Stage i starts on texture coordinate set i, so stage 2 reads set 2.
    t[D3DTSS_TEXCOORDINDEX] = i;
    t[D3DTSS_ADDRESS] = t[D3DTSS_ADDRESSU] = t[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
    t[D3DTSS_MAGFILTER] = D3DTFG_POINT;
    t[D3DTSS_MINFILTER] = D3DTFN_POINT;
    t[D3DTSS_MIPFILTER] = D3DTFP_NONE;
  }
  s.world = s.view = s.projection = identity();
}

// The primitive types are consecutive, from 1 for points to 6 for fans, so the two bounds reject 0
// and anything from 7 up.
bool validPrimitive(D3DPRIMITIVETYPE type) { return type >= D3DPT_POINTLIST && type <= D3DPT_TRIANGLEFAN; }

class DeviceImpl;

class Direct3DImpl final : public IDirect3D7 {
 public:
  // Holds a reference on the DirectDraw object, so owner_ stays valid until Release gives it back.
  explicit Direct3DImpl(DirectDrawImpl* owner) : owner_(owner) { owner_->AddRef(); }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (iid == IID_IDirect3D7) {
      AddRef();
      *out = static_cast<IDirect3D7*>(this);
      return D3D_OK;
    }
    // Any other interface is looked up on the DirectDraw owner, so Direct3D and DirectDraw answer
    // as one object. A reference gained this way is counted on whatever the owner returns, not
    // here.
    return owner_->QueryInterface(iid, out);
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    if (--refs_ > 0) return refs_;
    owner_->Release();
    platform::Trace("d3d", "release Direct3D");
    delete this;
    return 0;
  }

  HRESULT CreateDevice(REFCLSID kind, IDirectDrawSurface7* target, IDirect3DDevice7** out) override;

  HRESULT EnumZBufferFormats(REFCLSID kind, LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) override {
    // Fault can supply a result to return in place of the work. Throughout these classes it is
    // asked before any device state changes, so a call ended this way leaves the state as it was.
    if (auto f = Fault("IDirect3D7::EnumZBufferFormats")) return *f;
    if (!callback) return DDERR_INVALIDPARAMS;
    if (!knownDeviceKind(kind)) return DDERR_INVALIDPARAMS;
    // Offers one format for each depth the card lists, in the card's order, until the callback
    // cancels. Cancelling still counts as success.
    for (DWORD depth : hooks::CurrentCard().zBufferDepths) {
      DDPIXELFORMAT format = ZBufferFormat(depth);
      if (callback(&format, context) == D3DENUMRET_CANCEL) break;
    }
    return D3D_OK;
  }

  DirectDrawImpl* owner() const { return owner_; }

 private:
  // Private, so the object can end only through its own Release, after the count reaches zero.
  ~Direct3DImpl() = default;
  DirectDrawImpl* owner_;
  ULONG refs_ = 1;
};

class DeviceImpl final : public IDirect3DDevice7 {
 public:
  // The order matters: bindTarget fills in depthAttached and the target's size, setDefaults reads
  // the first, and the starting viewport covers the whole target using the second. A 640x480
  // target gives the viewport 0, 0, 640, 480 with depth 0 to 1.
  DeviceImpl(Direct3DImpl* d3d, const GUID& kind, SurfaceImpl* target)
      : d3d_(d3d), context_(d3d->owner()->context()), kind_(kind) {
    d3d_->AddRef();
    bindTarget(target);
    setDefaults(state_);
    state_.viewport = {0, 0, state_.targetWidth, state_.targetHeight, 0.0f, 1.0f};
  }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (iid != IID_IDirect3DDevice7) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IDirect3DDevice7*>(this);
    return D3D_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    if (--refs_ > 0) return refs_;
    // Every bound texture holds a reference taken by SetTexture, so each stage must give its own
    // back, even when two stages share a surface.
    for (SurfaceImpl*& t : state_.texture)
      if (t) {
        t->Release();
        t = nullptr;
      }
    if (target_) target_->Release();
    platform::Trace("d3d", "release Direct3DDevice");
    // d3d_ is copied out because it can't be read after the delete. The Direct3D object is
    // released last, so it and its DirectDraw owner outlive the device's destructor, which also
    // drops the device's share of the display context.
    Direct3DImpl* d3d = d3d_;
    delete this;
    d3d->Release();
    return 0;
  }

  // Starts from a zeroed description, so a capability not filled in below reads as absent. The
  // device kind decides the hardware bits; the card supplies the depths, light count and vertex
  // processing.
  HRESULT GetCaps(D3DDEVICEDESC7* desc) override {
    if (!desc) return DDERR_INVALIDPARAMS;
    const hooks::Card& card = hooks::CurrentCard();
    *desc = D3DDEVICEDESC7{};
    // A TnL device gets both bits, a HAL device only rasterization, and the RGB and reference
    // kinds neither.
    if (hardwareKind(kind_)) desc->dwDevCaps |= D3DDEVCAPS_HWRASTERIZATION;
    if (kind_ == IID_IDirect3DTnLHalDevice) desc->dwDevCaps |= D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    desc->dpcTriCaps.dwTextureCaps = D3DPTEXTURECAPS_ALPHA;
    desc->dwDeviceRenderBitDepth = DDBD_16 | DDBD_32;
    // Folds the card's depths into one bit mask: 16 and 24 give DDBD_16 | DDBD_24. A depth other
    // than 16, 24 or 32 adds nothing.
    for (DWORD depth : card.zBufferDepths)
      desc->dwDeviceZBufferBitDepth |= depth == 16 ? DDBD_16 : depth == 24 ? DDBD_24 : depth == 32 ? DDBD_32 : 0;
    desc->dwMinTextureWidth = desc->dwMinTextureHeight = 1;
    desc->dwMaxTextureWidth = desc->dwMaxTextureHeight = 2048;
    // One blend stage is reported, in line with the gl renderer, which draws with texture and
    // stage 0 alone. The other stages can still be set and read back.
    desc->wMaxTextureBlendStages = 1;
    desc->wMaxSimultaneousTextures = 1;
    desc->dwMaxActiveLights = card.maxActiveLights;
    desc->dwVertexProcessingCaps = card.vertexProcessingCaps;
    desc->deviceGUID = kind_;
    return D3D_OK;
  }

  HRESULT GetDirect3D(IDirect3D7** out) override {
    if (!out) return DDERR_INVALIDPARAMS;
    d3d_->AddRef();
    *out = d3d_;
    return D3D_OK;
  }

  HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) override {
    if (!callback) return DDERR_INVALIDPARAMS;
    // The callback gets a pointer to a copy, so writing through it can't alter the shared format
    // table.
    for (DDPIXELFORMAT format : TextureFormats())
      if (callback(&format, context) == D3DENUMRET_CANCEL) break;
    return D3D_OK;
  }

  HRESULT SetRenderTarget(IDirectDrawSurface7* target, DWORD) override {
    if (auto f = Fault("IDirect3DDevice7::SetRenderTarget")) return *f;
    SurfaceImpl* t = SurfaceImpl::FromInterface(target);
    if (!t || !(t->desc().ddsCaps.dwCaps & DDSCAPS_3DDEVICE)) return DDERR_INVALIDPARAMS;
    // The extra reference comes before the old target is released. If both are the same surface,
    // releasing first could destroy it while it is still needed.
    t->AddRef();
    if (target_) target_->Release();
    target_ = nullptr;
    bindTarget(t);
    t->Release();  // bindTarget took its own reference
    return D3D_OK;
  }

  // The caller receives a reference of its own and must release it.
  HRESULT GetRenderTarget(IDirectDrawSurface7** out) override {
    if (!out) return DDERR_INVALIDPARAMS;
    target_->AddRef();
    *out = target_;
    return D3D_OK;
  }

  HRESULT SetViewport(D3DVIEWPORT7* v) override {
    if (auto f = Fault("IDirect3DDevice7::SetViewport")) return *f;
    if (!v || v->dwWidth == 0 || v->dwHeight == 0) return DDERR_INVALIDPARAMS;
    // The sum is made in 64 bits so it can't wrap. With dwX 0xffffffff and dwWidth 2, a 32-bit sum
    // would be 1 and pass; here it is 4294967297 and is refused.
    if (static_cast<uint64_t>(v->dwX) + v->dwWidth > state_.targetWidth ||
        static_cast<uint64_t>(v->dwY) + v->dwHeight > state_.targetHeight)
      return DDERR_INVALIDPARAMS;
    // Written as a negated "all hold" test so that a NaN depth, for which every comparison is
    // false, is refused too.
    if (!(v->dvMinZ >= 0.0f && v->dvMaxZ <= 1.0f && v->dvMinZ <= v->dvMaxZ)) return DDERR_INVALIDPARAMS;
    state_.viewport = *v;
    return D3D_OK;
  }

  HRESULT GetViewport(D3DVIEWPORT7* v) override {
    if (!v) return DDERR_INVALIDPARAMS;
    *v = state_.viewport;
    return D3D_OK;
  }

  HRESULT SetTransform(D3DTRANSFORMSTATETYPE which, D3DMATRIX* matrix) override {
    if (auto f = Fault("IDirect3DDevice7::SetTransform")) return *f;
    // A null slot means a transform this device doesn't keep, and is refused like a null matrix.
    D3DMATRIX* slot = transformSlot(which);
    if (!slot || !matrix) return DDERR_INVALIDPARAMS;
    *slot = *matrix;
    return D3D_OK;
  }

  HRESULT GetTransform(D3DTRANSFORMSTATETYPE which, D3DMATRIX* matrix) override {
    D3DMATRIX* slot = transformSlot(which);
    if (!slot || !matrix) return DDERR_INVALIDPARAMS;
    *matrix = *slot;
    return D3D_OK;
  }

  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
    if (auto f = Fault("IDirect3DDevice7::SetRenderState")) return *f;
    // The state number indexes the array directly, so this bound keeps the write inside it. State
    // 0 is refused as well. Values aren't checked: an unknown one is stored and returned as given.
    if (state == 0 || state >= D3D_MAX_RENDERSTATES) return DDERR_INVALIDPARAMS;
    state_.render[state] = value;
    return D3D_OK;
  }

  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override {
    if (!value || state == 0 || state >= D3D_MAX_RENDERSTATES) return DDERR_INVALIDPARAMS;
    *value = state_.render[state];
    return D3D_OK;
  }

  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) override {
    if (auto f = Fault("IDirect3DDevice7::SetTextureStageState")) return *f;
    if (stage >= D3D_MAX_TEXTURESTAGES || state == 0 || state >= D3D_MAX_STAGESTATES) return DDERR_INVALIDPARAMS;
    auto& t = state_.stage[stage];
    t[state] = value;
    // ADDRESS is shorthand for both axes, and the gl renderer reads only ADDRESSU and ADDRESSV.
    // Setting one axis later leaves the stored ADDRESS value alone.
    if (state == D3DTSS_ADDRESS) t[D3DTSS_ADDRESSU] = t[D3DTSS_ADDRESSV] = value;
    return D3D_OK;
  }

  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD* value) override {
    if (!value || stage >= D3D_MAX_TEXTURESTAGES || state == 0 || state >= D3D_MAX_STAGESTATES)
      return DDERR_INVALIDPARAMS;
    *value = state_.stage[stage][state];
    return D3D_OK;
  }

  HRESULT SetLight(DWORD index, D3DLIGHT7* light) override {
    if (auto f = Fault("IDirect3DDevice7::SetLight")) return *f;
    if (!light || !validLight(*light)) return DDERR_INVALIDPARAMS;
    // Creates the slot if the index is new. The enabled flag isn't touched, so redefining a light
    // that is on leaves it on.
    LightSlot& slot = state_.lights[index];
    slot.light = *light;
    slot.set = true;
    return D3D_OK;
  }

  HRESULT GetLight(DWORD index, D3DLIGHT7* light) override {
    if (auto f = Fault("IDirect3DDevice7::GetLight")) return *f;
    // Uses find rather than the index operator, so asking about an unknown light doesn't add an
    // entry.
    auto it = state_.lights.find(index);
    if (!light || it == state_.lights.end() || !it->second.set) return DDERR_INVALIDPARAMS;
    *light = it->second.light;
    return D3D_OK;
  }

  // The default is filled in even when enable is FALSE, so GetLight succeeds for this index
  // afterwards. A light already set keeps its values and only its flag changes.
  HRESULT LightEnable(DWORD index, BOOL enable) override {
    if (auto f = Fault("IDirect3DDevice7::LightEnable")) return *f;
    LightSlot& slot = state_.lights[index];
    if (!slot.set) {
      // Enabling a light never set gives the default: white, directional, along +z.
      slot.light = D3DLIGHT7{};
      slot.light.dltType = D3DLIGHT_DIRECTIONAL;
      slot.light.dcvDiffuse = {1.0f, 1.0f, 1.0f, 0.0f};
      slot.light.dvDirection = {0.0f, 0.0f, 1.0f};
      slot.set = true;
    }
    slot.enabled = enable != FALSE;
    return D3D_OK;
  }

  HRESULT GetLightEnable(DWORD index, BOOL* enable) override {
    auto it = state_.lights.find(index);
    if (!enable || it == state_.lights.end() || !it->second.set) return DDERR_INVALIDPARAMS;
    *enable = it->second.enabled ? TRUE : FALSE;
    return D3D_OK;
  }

  HRESULT SetMaterial(D3DMATERIAL7* material) override {
    if (auto f = Fault("IDirect3DDevice7::SetMaterial")) return *f;
    if (!material) return DDERR_INVALIDPARAMS;
    state_.material = *material;
    return D3D_OK;
  }

  HRESULT GetMaterial(D3DMATERIAL7* material) override {
    if (!material) return DDERR_INVALIDPARAMS;
    *material = state_.material;
    return D3D_OK;
  }

  HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) override {
    if (auto f = Fault("IDirect3DDevice7::SetTexture")) return *f;
    if (stage >= D3D_MAX_TEXTURESTAGES) return DDERR_INVALIDPARAMS;
    SurfaceImpl* t = SurfaceImpl::FromInterface(texture);
    if (t && t->kind() != SurfaceKind::Texture) return DDERR_INVALIDPARAMS;
    // The new texture is referenced before the old one is released, so binding the same surface
    // again can't destroy it. A null t simply empties the stage.
    if (t) t->AddRef();
    if (state_.texture[stage]) state_.texture[stage]->Release();
    state_.texture[stage] = t;
    return D3D_OK;
  }

  HRESULT GetTexture(DWORD stage, IDirectDrawSurface7** out) override {
    if (!out || stage >= D3D_MAX_TEXTURESTAGES) return DDERR_INVALIDPARAMS;
    *out = state_.texture[stage];
    if (*out) (*out)->AddRef();
    return D3D_OK;
  }

  HRESULT Clear(DWORD count, D3DRECT* rects, DWORD flags, D3DCOLOR color, D3DVALUE z, DWORD) override {
    if (auto f = Fault("IDirect3DDevice7::Clear")) return *f;
    if (count > 0 && !rects) return DDERR_INVALIDPARAMS;
    // Refused before anything is counted or cleared, so a call asking for colour and depth on a
    // target without a z-buffer clears neither.
    if ((flags & D3DCLEAR_ZBUFFER) && !state_.depthAttached) return D3DERR_ZBUFFER_NOTPRESENT;
    ++MutableCounts().clears;
    // An empty span stands for "no rectangles", for which the gl renderer clears the whole
    // viewport.
    if (context_->renderer)
      context_->renderer->Clear(state_, std::span<const D3DRECT>(rects, rects ? count : 0), flags, color, z);
    return D3D_OK;
  }

  HRESULT BeginScene() override {
    if (auto f = Fault("IDirect3DDevice7::BeginScene")) return *f;
    // Scenes don't nest: a second BeginScene fails and leaves the first one open.
    if (inScene_) return D3DERR_SCENE_IN_SCENE;
    inScene_ = true;
    ++MutableCounts().beginScenes;
    return D3D_OK;
  }

  HRESULT EndScene() override {
    if (auto f = Fault("IDirect3DDevice7::EndScene")) return *f;
    if (!inScene_) return D3DERR_SCENE_NOT_IN_SCENE;
    inScene_ = false;
    ++MutableCounts().endScenes;
    return D3D_OK;
  }

  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, void* vertices, DWORD vertexCount, DWORD) override {
    if (auto f = Fault("IDirect3DDevice7::DrawPrimitive")) return *f;
    return draw(type, fvf, vertices, vertexCount, nullptr, 0);
  }

  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, void* vertices, DWORD vertexCount, WORD* indices,
                               DWORD indexCount, DWORD) override {
    if (auto f = Fault("IDirect3DDevice7::DrawIndexedPrimitive")) return *f;
    // Null indices are accepted only with a count of 0. The index check below runs before draw's
    // scene check, so a bad index is reported as such even outside a scene.
    if (!indices && indexCount > 0) return DDERR_INVALIDPARAMS;
    // An index past the vertices would make the renderer read outside the caller's array.
    for (DWORD i = 0; i < indexCount; ++i)
      if (indices[i] >= vertexCount) return DDERR_INVALIDPARAMS;
    // In draw a null index pointer means "not indexed". With 4 vertices, null indices and
    // indexCount 0, passing null on would draw all 4; kNoIndices keeps the call indexed, so it
    // submits 0 and returns D3D_OK.
    return draw(type, fvf, vertices, vertexCount, indices ? indices : kNoIndices, indexCount);
  }

 private:
  static constexpr WORD kNoIndices[1] = {0};

  ~DeviceImpl() = default;

  // Takes its own reference but doesn't release an earlier target; the caller does that first.
  // Size and depthAttached are copied here, so a z-buffer attached later shows up only after the
  // target is bound again.
  void bindTarget(SurfaceImpl* t) {
    t->AddRef();
    target_ = t;
    state_.depthAttached = t->attachedZ() != nullptr;
    state_.targetWidth = t->desc().dwWidth;
    state_.targetHeight = t->desc().dwHeight;
  }

  D3DMATRIX* transformSlot(D3DTRANSFORMSTATETYPE which) {
    switch (which) {
      case D3DTRANSFORMSTATE_WORLD: return &state_.world;
      case D3DTRANSFORMSTATE_VIEW: return &state_.view;
      case D3DTRANSFORMSTATE_PROJECTION: return &state_.projection;
    }
    return nullptr;
  }

  // SetLight calls this before storing, so a refused light leaves the old one in place.
  static bool validLight(const D3DLIGHT7& l) {
    if (l.dltType != D3DLIGHT_POINT && l.dltType != D3DLIGHT_SPOT && l.dltType != D3DLIGHT_DIRECTIONAL) return false;
    // The small factor lets through a maximum range that was rounded slightly upwards. The negated
    // form also refuses NaN.
    if (!(l.dvRange >= 0.0f && l.dvRange <= D3DLIGHT_RANGE_MAX * 1.0001f)) return false;
    if (l.dvAttenuation0 < 0.0f || l.dvAttenuation1 < 0.0f || l.dvAttenuation2 < 0.0f) return false;
    // Spot and directional lights need a direction, so a zero vector is refused. A point light
    // shines all round and its direction isn't looked at.
    if (l.dltType != D3DLIGHT_POINT) {
      const D3DVECTOR& d = l.dvDirection;
      if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) return false;
    }
    return true;
  }

  // Both draw calls end here. The checks run in a fixed order that decides which error a call with
  // several mistakes gets: scene, primitive type, vertex format, then vertices.
  HRESULT draw(D3DPRIMITIVETYPE type, DWORD fvf, void* vertices, DWORD vertexCount, const WORD* indices,
               DWORD indexCount) {
    if (!inScene_) return D3DERR_SCENE_NOT_IN_SCENE;
    if (!validPrimitive(type)) return D3DERR_INVALIDPRIMITIVETYPE;
    DrawCall call{type, {}, static_cast<const uint8_t*>(vertices), vertexCount, indices, indexCount};
    if (!DecodeFvf(fvf, call.layout)) return D3DERR_INVALIDVERTEXTYPE;
    if (!vertices && vertexCount > 0) return DDERR_INVALIDPARAMS;
    // Counts what is submitted, not what is stored: 4 vertices with 6 indices add 6. An empty draw
    // succeeds without being counted or sent to the renderer.
    const DWORD submitted = indices ? indexCount : vertexCount;
    if (submitted == 0) return D3D_OK;
    hooks::Counts& counts = MutableCounts();
    ++counts.draws;
    counts.vertices += submitted;
    if (context_->renderer) context_->renderer->Draw(state_, call);
    return D3D_OK;
  }

  Direct3DImpl* d3d_;
  // Shared ownership keeps the display context, and the renderer it holds, alive for as long as
  // the device.
  std::shared_ptr<DisplayContext> context_;
  GUID kind_;
  // A counted reference, set by the constructor and swapped only in SetRenderTarget.
  SurfaceImpl* target_ = nullptr;
  ULONG refs_ = 1;
  bool inScene_ = false;
  DeviceState state_;
};

HRESULT Direct3DImpl::CreateDevice(REFCLSID kind, IDirectDrawSurface7* target, IDirect3DDevice7** out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (auto f = Fault("IDirect3D7::CreateDevice")) return *f;
  SurfaceImpl* t = SurfaceImpl::FromInterface(target);
  // The surface must have been made as a 3D render target. CreateDevice reports this as
  // DDERR_INVALIDCAPS, while SetRenderTarget gives DDERR_INVALIDPARAMS.
  if (!t || !(t->desc().ddsCaps.dwCaps & DDSCAPS_3DDEVICE)) return DDERR_INVALIDCAPS;
  if (!knownDeviceKind(kind)) return D3DERR_INVALID_DEVICE;
  DisplayContext& c = *owner_->context();
  // The renderer belongs to the display context, not the device. It is opened at the size of the
  // target that first needs it and is reused by later devices.
  if (!c.renderer) {
    const bool gl = hooks::ActiveRenderer() == hooks::RendererKind::Gl;
    std::unique_ptr<Renderer> r = gl ? MakeGlRenderer() : MakeNullRenderer();
    if (!r->Open(c.window, t->desc().dwWidth, t->desc().dwHeight)) {
      platform::Trace("d3d", "renderer could not start");
      return D3DERR_INITFAILED;
    }
    // Stored only after Open succeeds. After a failure the context still has no renderer, so the
    // next CreateDevice tries again.
    c.renderer = std::move(r);
  }
  *out = new DeviceImpl(this, kind, t);
  return D3D_OK;
}

}  // namespace

IDirect3D7* MakeDirect3D(DirectDrawImpl* owner) { return new Direct3DImpl(owner); }

}  // namespace platform::d3d
