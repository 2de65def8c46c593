// The gl renderer: Direct3D 7's fixed-function pipeline on OpenGL's compatibility profile.
// Draws straight into a window of the display-mode size (24-bit depth), else into a
// framebuffer of its own that Flip scales into the window with its aspect kept. Arrays the
// caller draws again and again live in GL buffers; draws wholly outside the view are skipped;
// a frame that equals the last one in every clear and draw is not drawn again. The calls of
// a frame are recorded, compared and ordered in renderer_gl_frame.cpp; here they are drawn.
#include <SDL2/SDL.h>
#define GL_GLEXT_PROTOTYPES 0
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>

#include "platform/d3d/d3d_internal.h"
#include "platform/d3d/d3d_layer.h"
#include "platform/d3d/renderer_gl_frame.h"
#include "platform/input/input_script.h"
#include "platform/win32/layer.h"

namespace platform::d3d {
namespace {

// The frame record holds GL names as uint32_t.
static_assert(std::is_same_v<GLuint, uint32_t> && std::is_same_v<GLint, int32_t>);

struct GlFunctions {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
  PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC getFramebufferAttachmentParameteriv = nullptr;
  PFNGLGENBUFFERSPROC genBuffers = nullptr;
  PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
  PFNGLBINDBUFFERPROC bindBuffer = nullptr;
  PFNGLBUFFERDATAPROC bufferData = nullptr;
  PFNGLBUFFERSUBDATAPROC bufferSubData = nullptr;
  PFNGLCLIPCONTROLPROC clipControl = nullptr;          // optional: else the projection is adjusted
  PFNGLPROVOKINGVERTEXPROC provokingVertex = nullptr;  // optional: flat shading takes the last vertex

  template <typename T>
  static bool load(T& fn, const char* name) {
    fn = reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
    return fn != nullptr;
  }
  bool loadAll() {
    bool ok = load(genFramebuffers, "glGenFramebuffers") && load(deleteFramebuffers, "glDeleteFramebuffers") &&
              load(bindFramebuffer, "glBindFramebuffer") &&
              load(framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
              load(checkFramebufferStatus, "glCheckFramebufferStatus") &&
              load(genRenderbuffers, "glGenRenderbuffers") && load(deleteRenderbuffers, "glDeleteRenderbuffers") &&
              load(bindRenderbuffer, "glBindRenderbuffer") && load(renderbufferStorage, "glRenderbufferStorage") &&
              load(blitFramebuffer, "glBlitFramebuffer") &&
              load(getFramebufferAttachmentParameteriv, "glGetFramebufferAttachmentParameteriv") && load(genBuffers, "glGenBuffers") &&
              load(deleteBuffers, "glDeleteBuffers") && load(bindBuffer, "glBindBuffer") &&
              load(bufferData, "glBufferData") && load(bufferSubData, "glBufferSubData");
    load(clipControl, "glClipControl");
    load(provokingVertex, "glProvokingVertex");
    return ok;
  }
};

void colorOf(D3DCOLOR c, GLfloat out[4]) {
  out[0] = static_cast<GLfloat>((c >> 16) & 0xff) / 255.0f;
  out[1] = static_cast<GLfloat>((c >> 8) & 0xff) / 255.0f;
  out[2] = static_cast<GLfloat>(c & 0xff) / 255.0f;
  out[3] = static_cast<GLfloat>((c >> 24) & 0xff) / 255.0f;
}

void valueOf(const D3DCOLORVALUE& c, GLfloat out[4]) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

GLenum compareOf(DWORD f) {
  switch (f) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

GLenum blendOf(DWORD b) {
  switch (b) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
  }
}

GLenum primitiveOf(D3DPRIMITIVETYPE t) {
  switch (t) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLELIST: return GL_TRIANGLES;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    default: return GL_TRIANGLE_FAN;
  }
}

GLint addressOf(DWORD a) {
  switch (a) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
  }
}

// A texture-stage argument as a combiner source and operand.
void argumentOf(DWORD arg, bool alpha, GLint& source, GLint& operand) {
  switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_TEXTURE: source = GL_TEXTURE; break;
    case D3DTA_TFACTOR: source = GL_CONSTANT; break;
    case D3DTA_DIFFUSE: source = GL_PRIMARY_COLOR; break;
    default: source = GL_PREVIOUS; break;  // current: on stage 0 the diffuse colour
  }
  const bool complement = (arg & D3DTA_COMPLEMENT) != 0;
  if (alpha || (arg & D3DTA_ALPHAREPLICATE))
    operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
  else
    operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

// Stage 0's colour or alpha operation as GL_COMBINE; returns false for DISABLE.
bool setCombine(DWORD op, DWORD arg1, DWORD arg2, bool alpha) {
  const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
  const GLenum src[3] = {static_cast<GLenum>(alpha ? GL_SOURCE0_ALPHA : GL_SOURCE0_RGB),
                         static_cast<GLenum>(alpha ? GL_SOURCE1_ALPHA : GL_SOURCE1_RGB),
                         static_cast<GLenum>(alpha ? GL_SOURCE2_ALPHA : GL_SOURCE2_RGB)};
  const GLenum opd[3] = {static_cast<GLenum>(alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB),
                         static_cast<GLenum>(alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB),
                         static_cast<GLenum>(alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB)};
  const GLenum scale = alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE;
  GLint s1, o1, s2, o2;
  argumentOf(arg1, alpha, s1, o1);
  argumentOf(arg2, alpha, s2, o2);
  GLint mode = GL_MODULATE;
  GLfloat factor = 1.0f;
  auto blendBy = [&](GLint source) {
    mode = GL_INTERPOLATE;
    glTexEnvi(GL_TEXTURE_ENV, src[2], source);
    glTexEnvi(GL_TEXTURE_ENV, opd[2], GL_SRC_ALPHA);
  };
  switch (op) {
    case D3DTOP_DISABLE: return false;
    case D3DTOP_SELECTARG1: mode = GL_REPLACE; break;
    case D3DTOP_SELECTARG2:
      mode = GL_REPLACE;
      s1 = s2;
      o1 = o2;
      break;
    case D3DTOP_MODULATE2X: factor = 2.0f; break;
    case D3DTOP_MODULATE4X: factor = 4.0f; break;
    case D3DTOP_ADD: mode = GL_ADD; break;
    case D3DTOP_ADDSIGNED: mode = GL_ADD_SIGNED; break;
    case D3DTOP_ADDSIGNED2X:
      mode = GL_ADD_SIGNED;
      factor = 2.0f;
      break;
    case D3DTOP_SUBTRACT: mode = GL_SUBTRACT; break;
    case D3DTOP_BLENDDIFFUSEALPHA: blendBy(GL_PRIMARY_COLOR); break;
    case D3DTOP_BLENDTEXTUREALPHA: blendBy(GL_TEXTURE); break;
    case D3DTOP_BLENDFACTORALPHA: blendBy(GL_CONSTANT); break;
    default: break;  // MODULATE and the operations without a GL match
  }
  glTexEnvi(GL_TEXTURE_ENV, combine, mode);
  glTexEnvi(GL_TEXTURE_ENV, src[0], s1);
  glTexEnvi(GL_TEXTURE_ENV, opd[0], o1);
  glTexEnvi(GL_TEXTURE_ENV, src[1], s2);
  glTexEnvi(GL_TEXTURE_ENV, opd[1], o2);
  glTexEnvf(GL_TEXTURE_ENV, scale, factor);
  return true;
}

class GlRenderer final : public Renderer {
 public:
  ~GlRenderer() override {
    if (!context_) return;
    // Only touch GL objects while our context is current: the window may already be gone,
    // and deleting the context frees its objects anyway.
    if (SDL_GL_GetCurrentContext() == context_) {
      for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
      for (auto& [key, b] : buffers_)
        if (b.name) gl_.deleteBuffers(1, &b.name);
      if (fbo_) gl_.deleteFramebuffers(1, &fbo_);
      if (colour_) gl_.deleteRenderbuffers(1, &colour_);
      if (depth_) gl_.deleteRenderbuffers(1, &depth_);
    }
    MutableCounts().liveGlTextures -= textures_.size();
    SDL_DelEventWatch(&GlRenderer::onWindowEvent, this);
    SDL_GL_DeleteContext(context_);
  }

  bool Open(SDL_Window* window, DWORD width, DWORD height) override {
    if (!window) {
      platform::Trace("d3d", "gl renderer: no window to draw into");
      return false;
    }
    window_ = window;
    width_ = static_cast<GLsizei>(width);
    height_ = static_cast<GLsizei>(height);
    // One reference to the GL library for the whole process, so the driver stays mapped until
    // exit and leak checkers can still name (and skip) what it keeps.
    static const bool libraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)libraryHeld;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    context_ = SDL_GL_CreateContext(window);
    if (!context_) {
      platform::Trace("d3d", std::string("gl renderer: ") + SDL_GetError());
      return false;
    }
    if (!gl_.loadAll()) {
      platform::Trace("d3d", "gl renderer: framebuffer objects missing");
      return false;
    }
    SDL_GL_SetSwapInterval(0);
    SDL_AddEventWatch(&GlRenderer::onWindowEvent, this);
    // Where the window's drawable is the back buffer's size and has a deep enough z-buffer,
    // draw straight into it: no second full-screen pass at every Flip. Else draw into a
    // framebuffer of our own, scaled into the window.
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    GLint depthBits = 0;
    gl_.getFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    direct_ = dw == width_ && dh == height_ && depthBits >= 24 && !std::getenv("SUMROOM_GL_OFFSCREEN");
    if (!direct_ && !makeOffscreen()) return false;
    // A window's front buffer cannot be read back everywhere (under X it reads black), so a
    // run whose script takes screenshots keeps a copy of each frame it shows, wherever the
    // pictures go. The script is read when the window is shown, before the display is made.
    keepShownFrame_ = direct_ && platform::InputScriptTakesScreenshots();
    // Depth runs 0..1 as in Direct3D, so its projection matrices load unchanged.
    if (gl_.clipControl) gl_.clipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    if (gl_.provokingVertex) gl_.provokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glGetIntegerv(GL_MAX_LIGHTS, &maxLights_);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    platform::Trace("d3d", std::string("gl renderer ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
                               (direct_ ? ", drawing into the window" : ", drawing offscreen"));
    return true;
  }

  void Clear(const DeviceState& s, std::span<const D3DRECT> rects, DWORD flags, D3DCOLOR color, float z) override {
    if (!current()) return;
    record_.AddClear(s, rects, flags, color, z);
  }

  // Draws the calls recorded and not yet drawn, near opaque things first where that cannot
  // change a pixel.
  void flush() {
    for (const size_t i : record_.TakePending()) execute(record_.call(i));
  }

  // A window uncovered, resized or shown again may have lost its picture: the next frame
  // is drawn even if it equals the last.
  static int onWindowEvent(void* self, SDL_Event* e) {
    auto* r = static_cast<GlRenderer*>(self);
    if (e->type != SDL_WINDOWEVENT || !r->window_ || e->window.windowID != SDL_GetWindowID(r->window_)) return 0;
    switch (e->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: r->shownValid_ = false; break;
      default: break;
    }
    return 0;
  }

  void execute(const Recorded& r) {
    if (r.in.kind == Kind::Clear) executeClear(r);
    else executeDraw(r);
  }

  // Before the back buffer is read, the calls so far are drawn.
  void beforeChange() {
    if (record_.count()) flush();
  }
  // Before a GL buffer or texture changes or goes, the calls so far are drawn if one not yet
  // drawn uses it; a name no call holds (a new object) draws nothing.
  void beforeBufferChange(GLuint name) {
    if (record_.PendingUsesBuffer(name)) flush();
  }
  void beforeTextureChange(GLuint name) {
    if (record_.PendingUsesTexture(name)) flush();
  }

  void executeClear(const Recorded& r) {
    drawnSinceSwap_ = true;
    const DrawInput& s = r.in;
    const DWORD flags = s.clearFlags;
    const float z = s.clearZ;
    const std::span<const D3DRECT> rects(reinterpret_cast<const D3DRECT*>(r.bytes.data()), s.clearRects);
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
      GLfloat c[4];
      colorOf(s.clearColor, c);
      glClearColor(c[0], c[1], c[2], c[3]);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
      glClearDepth(std::clamp(z, 0.0f, 1.0f));
      glDepthMask(GL_TRUE);
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (!mask) return;
    glEnable(GL_SCISSOR_TEST);
    const D3DVIEWPORT7& v = s.viewport;
    const LONG vx1 = static_cast<LONG>(v.dwX), vy1 = static_cast<LONG>(v.dwY);
    const LONG vx2 = vx1 + static_cast<LONG>(v.dwWidth), vy2 = vy1 + static_cast<LONG>(v.dwHeight);
    auto clearRect = [&](LONG x1, LONG y1, LONG x2, LONG y2) {
      x1 = std::max(x1, vx1);
      y1 = std::max(y1, vy1);
      x2 = std::min(x2, vx2);
      y2 = std::min(y2, vy2);
      if (x2 <= x1 || y2 <= y1) return;
      glScissor(x1, height_ - y2, x2 - x1, y2 - y1);
      glClear(mask);
    };
    if (rects.empty()) clearRect(vx1, vy1, vx2, vy2);
    for (const D3DRECT& r : rects) clearRect(r.x1, r.y1, r.x2, r.y2);
    glDisable(GL_SCISSOR_TEST);
  }

  void Draw(const DeviceState& s, const DrawCall& call) override {
    if (!current()) return;
    const VertexLayout& L = call.layout;

    // Untransformed arrays live in GL buffers, sent again only when their bytes change; a
    // draw whose vertices all lie outside the view volume is skipped.
    const size_t vertexBytes = static_cast<size_t>(call.vertexCount) * L.stride;
    const size_t indexBytes = call.indices ? call.indexCount * sizeof(WORD) : 0;
    Buffer* vertexBuffer = nullptr;
    Buffer* indexBuffer = nullptr;
    if (!L.transformed && call.vertexCount) {
      vertexBuffer = &buffer(call.vertices, vertexBytes, GL_ARRAY_BUFFER, &L);
      if (OutsideView(vertexBuffer->bounds, Multiply(Multiply(s.world, s.view), s.projection))) {
        ++MutableCounts().culledDraws;
        return;
      }
      if (indexBytes)
        indexBuffer = &buffer(reinterpret_cast<const uint8_t*>(call.indices), indexBytes, GL_ELEMENT_ARRAY_BUFFER,
                              nullptr);
    }
    SurfaceImpl* texture = s.texture[0];
    // Sent before the draw is recorded: a texture sent again must not change what earlier
    // draws of this frame, not yet drawn, show.
    const bool textured = texture && call.layout.texcoord >= 0 && s.stage[0][D3DTSS_COLOROP] != D3DTOP_DISABLE;
    const GLuint textureName = textured ? upload(*texture) : 0;

    HeldArrays held;
    held.textureName = textureName;
    if (vertexBuffer) {
      held.vertexBounds = &vertexBuffer->bounds;
      held.vertexName = vertexBuffer->name;
      held.vertexVersion = vertexBuffer->version;
    }
    if (indexBuffer) {
      held.indexName = indexBuffer->name;
      held.indexVersion = indexBuffer->version;
    }
    record_.AddDraw(s, call, held, maxLights_);
  }

  void executeDraw(const Recorded& r) {
    drawnSinceSwap_ = true;
    const DrawInput& s = r.in;
    const VertexLayout& L = s.layout;
    const auto& R = s.render;
    const D3DVIEWPORT7& v = s.viewport;

    // Transforms. Direct3D's row-vector matrices are GL's column-major ones as stored.
    if (L.transformed) {
      glViewport(0, 0, width_, height_);
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(v.dwX), height_ - static_cast<GLint>(v.dwY + v.dwHeight),
                static_cast<GLsizei>(v.dwWidth), static_cast<GLsizei>(v.dwHeight));
      D3DMATRIX p{};
      p._11 = 2.0f / static_cast<float>(width_);
      p._22 = -2.0f / static_cast<float>(height_);
      p._33 = 1.0f;
      p._41 = -1.0f;
      p._42 = 1.0f;
      p._44 = 1.0f;
      loadProjection(p);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
    } else {
      glDisable(GL_SCISSOR_TEST);
      glViewport(static_cast<GLint>(v.dwX), height_ - static_cast<GLint>(v.dwY + v.dwHeight),
                 static_cast<GLsizei>(v.dwWidth), static_cast<GLsizei>(v.dwHeight));
      loadProjection(s.projection);
      glMatrixMode(GL_MODELVIEW);
      glLoadMatrixf(&s.view._11);
    }
    glDepthRange(v.dvMinZ, v.dvMaxZ);

    // Lights are placed with only the view loaded, so they stay in world space.
    const bool lit = R[D3DRENDERSTATE_LIGHTING] && !L.transformed;
    const bool specular = R[D3DRENDERSTATE_SPECULARENABLE] != 0;
    if (lit && !lightingAsLast(s, specular, L.diffuse >= 0)) setLighting(s, specular, L.diffuse >= 0);
    else if (lit) glEnable(GL_LIGHTING);
    else glDisable(GL_LIGHTING);
    if (!L.transformed) glMultMatrixf(&s.world._11);

    // Depth: only when the render target has a z-buffer attached.
    const bool depth = s.depthAttached && R[D3DRENDERSTATE_ZENABLE] != D3DZB_FALSE;
    if (depth) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(compareOf(R[D3DRENDERSTATE_ZFUNC]));
      glDepthMask(R[D3DRENDERSTATE_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    } else {
      glDisable(GL_DEPTH_TEST);
    }

    // Direct3D culls by on-screen winding: CCW removes counter-clockwise triangles.
    switch (R[D3DRENDERSTATE_CULLMODE]) {
      case D3DCULL_NONE: glDisable(GL_CULL_FACE); break;
      case D3DCULL_CW:
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        break;
      default:
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        break;
    }

    if (R[D3DRENDERSTATE_ALPHABLENDENABLE]) {
      glEnable(GL_BLEND);
      glBlendFunc(blendOf(R[D3DRENDERSTATE_SRCBLEND]), blendOf(R[D3DRENDERSTATE_DESTBLEND]));
    } else {
      glDisable(GL_BLEND);
    }
    const bool keyed = s.textureKeyed && R[D3DRENDERSTATE_COLORKEYENABLE];
    if (R[D3DRENDERSTATE_ALPHATESTENABLE]) {
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(compareOf(R[D3DRENDERSTATE_ALPHAFUNC]), static_cast<GLfloat>(R[D3DRENDERSTATE_ALPHAREF] & 0xff) / 255.0f);
    } else if (keyed) {
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GREATER, 0.0f);
    } else {
      glDisable(GL_ALPHA_TEST);
    }
    glPolygonMode(GL_FRONT_AND_BACK, R[D3DRENDERSTATE_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                                     : R[D3DRENDERSTATE_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                                       : GL_FILL);
    glShadeModel(R[D3DRENDERSTATE_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    if (R[D3DRENDERSTATE_DITHERENABLE]) glEnable(GL_DITHER);
    else glDisable(GL_DITHER);

    setTextureStage(s);

    // Vertex arrays from their GL buffer, or from the copy taken when the draw came.
    const bool inBuffer = s.vertexName != 0;
    gl_.bindBuffer(GL_ARRAY_BUFFER, s.vertexName);
    const uint8_t* base = inBuffer ? nullptr : r.bytes.data();
    const GLsizei stride = static_cast<GLsizei>(L.stride);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, base + L.position);
    if (L.normal >= 0) {
      glEnableClientState(GL_NORMAL_ARRAY);
      glNormalPointer(GL_FLOAT, stride, base + L.normal);
    } else {
      glDisableClientState(GL_NORMAL_ARRAY);
      glNormal3f(0, 0, 0);
    }
    if (L.diffuse >= 0) {
      glEnableClientState(GL_COLOR_ARRAY);
      glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, base + L.diffuse);
    } else {
      glDisableClientState(GL_COLOR_ARRAY);
      glColor4f(1, 1, 1, 1);  // unlit vertices without a colour are white
    }
    if (L.texcoord >= 0) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(L.texcoordSize, GL_FLOAT, stride, base + L.texcoord);
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    const GLenum mode = primitiveOf(s.type);
    if (s.indexCount) {
      gl_.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexName);
      glDrawElements(mode, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_SHORT,
                     s.indexName ? nullptr : r.bytes.data() + r.indexOffset);
    } else {
      glDrawArrays(mode, 0, static_cast<GLsizei>(s.vertexCount));
    }
  }

  void Present() override {
    if (!current()) return;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const bool unchanged = record_.RepeatsLast() && shownValid_ && dw == shownWidth_ && dh == shownHeight_;
    if (!unchanged) flush();
    record_.EndFrame();
    dropUnusedBuffers();
    if (unchanged) {
      ++MutableCounts().reusedFrames;
      return;
    }
    shownValid_ = true;
    shownWidth_ = dw;
    shownHeight_ = dh;
    if (direct_) {
      if (keepShownFrame_) {
        shownFrame_.resize(static_cast<size_t>(width_) * 4 * static_cast<size_t>(height_));
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, shownFrame_.data());
      }
      SDL_GL_SwapWindow(window_);
      if (FinishEachFrame()) glFinish();
      drawnSinceSwap_ = false;
      // The window changed size under us: from the next frame on, draw offscreen and scale.
      if ((dw != width_ || dh != height_) && makeOffscreen()) direct_ = false;
      return;
    }
    gl_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl_.bindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, dw, dh);
    // The picture keeps its own aspect; the bars beside it are black.
    const double scale = std::min(static_cast<double>(dw) / width_, static_cast<double>(dh) / height_);
    const int w = static_cast<int>(width_ * scale), h = static_cast<int>(height_ * scale);
    const int x = (dw - w) / 2, y = (dh - h) / 2;
    if (w != dw || h != dh) {
      glClearColor(0, 0, 0, 1);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glEnable(GL_SCISSOR_TEST);
      auto bar = [](GLint bx, GLint by, GLsizei bw, GLsizei bh) {
        if (bw <= 0 || bh <= 0) return;
        glScissor(bx, by, bw, bh);
        glClear(GL_COLOR_BUFFER_BIT);
      };
      bar(0, 0, x, dh);
      bar(x + w, 0, dw - x - w, dh);
      bar(x, 0, w, y);
      bar(x, y + h, w, dh - y - h);
      glDisable(GL_SCISSOR_TEST);
    }
    const bool same = w == width_ && h == height_;
    gl_.blitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    if (FinishEachFrame()) glFinish();
    gl_.bindFramebuffer(GL_FRAMEBUFFER, fbo_);
  }

  bool ReadBack(std::vector<uint8_t>& rgba, int& width, int& height) override {
    if (!current()) return false;
    beforeChange();  // the frame so far goes into the back buffer
    width = width_;
    height = height_;
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> upsideDown(row * static_cast<size_t>(height_));
    gl_.bindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    GLint drawBuffer = GL_BACK;
    if (direct_ && !drawnSinceSwap_ && shownFrame_.size() == upsideDown.size()) {
      upsideDown = shownFrame_;
    } else if (direct_) {
      // Drawn straight into the window: after a swap the last frame is the front buffer (a
      // window of one buffer draws into its front buffer anyway).
      glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
      glReadBuffer(drawnSinceSwap_ ? static_cast<GLenum>(drawBuffer) : GL_FRONT);
      glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
      glReadBuffer(static_cast<GLenum>(drawBuffer));
    } else {
      glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    }
    rgba.resize(upsideDown.size());
    for (GLsizei y = 0; y < height_; ++y)
      std::copy_n(upsideDown.data() + static_cast<size_t>(height_ - 1 - y) * row, row,
                  rgba.data() + static_cast<size_t>(y) * row);
    return true;
  }

  void ForgetTexture(uint32_t surfaceId) override {
    auto it = textures_.find(surfaceId);
    if (it == textures_.end()) return;
    if (current()) beforeTextureChange(it->second.name);
    if (current()) glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
    --MutableCounts().liveGlTextures;
  }

  void Preload(SurfaceImpl& texture) override {
    if (current()) upload(texture);
  }

  bool ReadTexture(const SurfaceImpl& texture, std::vector<uint8_t>& rgba) override {
    auto it = textures_.find(texture.id());
    if (it == textures_.end() || it->second.generation != texture.pixels().generation || !current()) return false;
    const PixelBlock& block = texture.pixels();
    rgba.assign(static_cast<size_t>(block.width) * block.height * 4, 0);
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }  // errors of earlier calls are not this read's
    glBindTexture(GL_TEXTURE_2D, it->second.name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
  }

 private:
  struct Texture {
    GLuint name = 0;
    uint64_t generation = ~0ull;
  };

  // A caller's array as a GL buffer: keyed by where it lies and its length, checked against
  // a copy of its bytes at every draw. An array that changes draw after draw is left in
  // the caller's memory (name 0), where sending it costs no more than a buffer would.
  struct BufferKey {
    const uint8_t* data;
    size_t bytes;
    GLenum target;
    bool operator==(const BufferKey&) const = default;
  };
  struct BufferKeyHash {
    size_t operator()(const BufferKey& k) const {
      return std::hash<const void*>()(k.data) ^ (k.bytes * 0x9e3779b97f4a7c15ull) ^ k.target;
    }
  };
  struct Buffer {
    GLuint name = 0;
    std::vector<uint8_t> copy;
    Bounds bounds;
    uint64_t lastUsed = 0;
    int changedInARow = 0;
    uint64_t version = 0;  // of the bytes in the GL buffer, unique over all buffers
  };
  static constexpr int kStreamAfterChanges = 4;
  static constexpr uint64_t kUnusedFrames = 300;

  Buffer& buffer(const uint8_t* data, size_t bytes, GLenum target, const VertexLayout* layout) {
    Buffer& b = buffers_[BufferKey{data, bytes, target}];
    b.lastUsed = frame_;
    const bool fresh = b.copy.empty() && b.changedInARow == 0 && b.name == 0;
    if (b.changedInARow >= kStreamAfterChanges) {
      // Streamed: only its bounds, from the bytes as they are now.
      if (layout) b.bounds = BoundsOf(data, static_cast<DWORD>(bytes / layout->stride), layout->stride, layout->position);
      return b;
    }
    if (!fresh && std::memcmp(b.copy.data(), data, bytes) == 0) {
      b.changedInARow = 0;
      return b;
    }
    if (!fresh && ++b.changedInARow >= kStreamAfterChanges) {
      beforeBufferChange(b.name);
      if (b.name) gl_.deleteBuffers(1, &b.name);
      b.name = 0;
      std::vector<uint8_t>().swap(b.copy);
      if (layout) b.bounds = BoundsOf(data, static_cast<DWORD>(bytes / layout->stride), layout->stride, layout->position);
      return b;
    }
    beforeBufferChange(b.name);
    b.copy.assign(data, data + bytes);
    if (layout) b.bounds = BoundsOf(data, static_cast<DWORD>(bytes / layout->stride), layout->stride, layout->position);
    b.version = ++bufferVersions_;
    if (!b.name) gl_.genBuffers(1, &b.name);
    gl_.bindBuffer(target, b.name);
    gl_.bufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    ++MutableCounts().bufferUploads;
    return b;
  }

  // Arrays not drawn for a while are gone or moved: their buffers go.
  void dropUnusedBuffers() {
    if (++frame_ % kUnusedFrames) return;
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (frame_ - it->second.lastUsed > kUnusedFrames) {
        if (it->second.name) gl_.deleteBuffers(1, &it->second.name);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The back buffer as a framebuffer object of its own (colour and 24-bit depth).
  bool makeOffscreen() {
    gl_.genRenderbuffers(1, &colour_);
    gl_.bindRenderbuffer(GL_RENDERBUFFER, colour_);
    gl_.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    gl_.genRenderbuffers(1, &depth_);
    gl_.bindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl_.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    gl_.genFramebuffers(1, &fbo_);
    gl_.bindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    gl_.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (gl_.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      platform::Trace("d3d", "gl renderer: back buffer incomplete");
      return false;
    }
    return true;
  }

  bool current() {
    if (!context_) return false;
    if (SDL_GL_GetCurrentContext() != context_ && SDL_GL_MakeCurrent(window_, context_) != 0) return false;
    return true;
  }

  void loadProjection(const D3DMATRIX& p) {
    glMatrixMode(GL_PROJECTION);
    if (gl_.clipControl) {
      glLoadMatrixf(&p._11);
      return;
    }
    // Without clip control, map Direct3D's 0..w depth onto GL's -w..w.
    D3DMATRIX f{};
    f._11 = f._22 = f._44 = 1.0f;
    f._33 = 2.0f;
    f._43 = -1.0f;
    D3DMATRIX q = Multiply(p, f);
    glLoadMatrixf(&q._11);
  }

  // True when GL already holds the lighting this draw asks for, as the last lit draw set it
  // (lights placed under the same view); else it becomes the lighting on record.
  bool lightingAsLast(const DrawInput& s, bool specular, bool vertexColour) {
    LightingKey k;
    std::memset(static_cast<void*>(&k), 0, sizeof k);  // padding too: keys compare as bytes
    const auto& R = s.render;
    k.view = s.view;
    k.material = s.material;
    k.lightCount = s.lightCount;
    std::copy_n(s.lights.begin(), std::min<GLint>(s.lightCount, kMaxLights), k.lights.begin());
    k.ambient = R[D3DRENDERSTATE_AMBIENT];
    k.localViewer = R[D3DRENDERSTATE_LOCALVIEWER];
    k.normalize = R[D3DRENDERSTATE_NORMALIZENORMALS];
    k.colorVertex = R[D3DRENDERSTATE_COLORVERTEX];
    k.diffuseSource = R[D3DRENDERSTATE_DIFFUSEMATERIALSOURCE];
    k.ambientSource = R[D3DRENDERSTATE_AMBIENTMATERIALSOURCE];
    k.specular = specular;
    k.vertexColour = vertexColour;
    if (lightingValid_ && std::memcmp(&k, &lighting_, sizeof k) == 0) return true;
    lighting_ = k;
    lightingValid_ = true;
    return false;
  }

  void setLighting(const DrawInput& s, bool specular, bool vertexColour) {
    const auto& R = s.render;
    glEnable(GL_LIGHTING);
    GLfloat c[4];
    colorOf(R[D3DRENDERSTATE_AMBIENT], c);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, R[D3DRENDERSTATE_LOCALVIEWER] ? GL_TRUE : GL_FALSE);
    if (R[D3DRENDERSTATE_NORMALIZENORMALS]) glEnable(GL_NORMALIZE);
    else glDisable(GL_NORMALIZE);

    glDisable(GL_COLOR_MATERIAL);
    const D3DMATERIAL7& m = s.material;
    valueOf(m.ambient, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, c);
    valueOf(m.diffuse, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, c);
    const GLfloat none[4] = {0, 0, 0, 0};
    if (specular) valueOf(m.specular, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular ? c : none);
    valueOf(m.emissive, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, c);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
    if (vertexColour && R[D3DRENDERSTATE_COLORVERTEX] && R[D3DRENDERSTATE_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1) {
      glColorMaterial(GL_FRONT_AND_BACK,
                      R[D3DRENDERSTATE_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1 ? GL_AMBIENT_AND_DIFFUSE : GL_DIFFUSE);
      glEnable(GL_COLOR_MATERIAL);
    }

    GLint n = 0;
    for (; n < s.lightCount; ++n) {
      const D3DLIGHT7& l = s.lights[n];
      const GLenum id = static_cast<GLenum>(GL_LIGHT0 + n);
      glEnable(id);
      valueOf(l.dcvAmbient, c);
      glLightfv(id, GL_AMBIENT, c);
      valueOf(l.dcvDiffuse, c);
      glLightfv(id, GL_DIFFUSE, c);
      valueOf(l.dcvSpecular, c);
      glLightfv(id, GL_SPECULAR, specular ? c : none);
      if (l.dltType == D3DLIGHT_DIRECTIONAL) {
        // GL's directional "position" points towards the light; Direct3D gives where it shines.
        const GLfloat p[4] = {-l.dvDirection.x, -l.dvDirection.y, -l.dvDirection.z, 0.0f};
        glLightfv(id, GL_POSITION, p);
        glLightf(id, GL_SPOT_CUTOFF, 180.0f);
        glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
        glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
        glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
        continue;
      }
      const GLfloat p[4] = {l.dvPosition.x, l.dvPosition.y, l.dvPosition.z, 1.0f};
      glLightfv(id, GL_POSITION, p);
      const bool none0 = l.dvAttenuation0 == 0 && l.dvAttenuation1 == 0 && l.dvAttenuation2 == 0;
      glLightf(id, GL_CONSTANT_ATTENUATION, none0 ? 1.0f : l.dvAttenuation0);
      glLightf(id, GL_LINEAR_ATTENUATION, l.dvAttenuation1);
      glLightf(id, GL_QUADRATIC_ATTENUATION, l.dvAttenuation2);
      if (l.dltType == D3DLIGHT_SPOT) {
        const GLfloat d[3] = {l.dvDirection.x, l.dvDirection.y, l.dvDirection.z};
        glLightfv(id, GL_SPOT_DIRECTION, d);
        glLightf(id, GL_SPOT_CUTOFF, std::clamp(l.dvPhi * 0.5f * 57.29578f, 0.0f, 90.0f));
        glLightf(id, GL_SPOT_EXPONENT, std::clamp(l.dvFalloff, 0.0f, 128.0f));
      } else {
        glLightf(id, GL_SPOT_CUTOFF, 180.0f);
      }
    }
    for (GLint i = n; i < maxLights_; ++i) glDisable(static_cast<GLenum>(GL_LIGHT0 + i));
  }

  void setTextureStage(const DrawInput& s) {
    const auto& t = s.stage0;
    if (!s.textureName) {
      // No texture on stage 0: the diffuse colour passes, as Direct3D's stage does.
      glDisable(GL_TEXTURE_2D);
      return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, s.textureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t[D3DTSS_MAGFILTER] == D3DTFG_POINT ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t[D3DTSS_MINFILTER] == D3DTFN_POINT ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, addressOf(t[D3DTSS_ADDRESSU]));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, addressOf(t[D3DTSS_ADDRESSV]));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    GLfloat factor[4];
    colorOf(s.render[D3DRENDERSTATE_TEXTUREFACTOR], factor);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
    setCombine(t[D3DTSS_COLOROP], t[D3DTSS_COLORARG1], t[D3DTSS_COLORARG2], false);
    if (!setCombine(t[D3DTSS_ALPHAOP], t[D3DTSS_ALPHAARG1], t[D3DTSS_ALPHAARG2], true)) {
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
      glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PREVIOUS);
      glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    }
  }

  // The GL texture of a surface, sent again whenever its pixels changed. A managed
  // texture's own copy of its pixels goes once GL holds them.
  GLuint upload(SurfaceImpl& surface) {
    Texture& t = textures_[surface.id()];
    if (t.name == 0) {
      glGenTextures(1, &t.name);
      ++MutableCounts().liveGlTextures;
    }
    const PixelBlock& block = surface.pixels();
    if (t.generation != block.generation && !surface.pixelsDropped()) {
      beforeTextureChange(t.name);
      std::vector<uint8_t> rgba = ToRgba8(block);
      glBindTexture(GL_TEXTURE_2D, t.name);
      // Rows go up top row first, so texture v 0 is the image's top row.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(block.width), static_cast<GLsizei>(block.height),
                   0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
      t.generation = block.generation;
      ++MutableCounts().textureUploads;
    }
    if (surface.managed()) surface.DropPixels();
    return t.name;
  }

  GlFunctions gl_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLsizei width_ = 0, height_ = 0;
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  GLint maxLights_ = 8;
  bool direct_ = false;          // drawing into the window's own back buffer
  bool drawnSinceSwap_ = false;  // the window's back buffer holds a frame not yet shown
  bool keepShownFrame_ = false;  // a copy of each frame shown is kept for screenshots
  std::vector<uint8_t> shownFrame_;
  std::unordered_map<uint32_t, Texture> textures_;
  std::unordered_map<BufferKey, Buffer, BufferKeyHash> buffers_;
  uint64_t frame_ = 0;
  uint64_t bufferVersions_ = 0;
  FrameRecord record_;
  struct LightingKey {
    D3DMATRIX view;
    D3DMATERIAL7 material;
    std::array<D3DLIGHT7, kMaxLights> lights;
    GLint lightCount;
    DWORD ambient, localViewer, normalize, colorVertex, diffuseSource, ambientSource;
    bool specular, vertexColour;
  };
  static_assert(std::is_trivially_copyable_v<LightingKey>);
  LightingKey lighting_{};
  bool lightingValid_ = false;
  std::atomic<bool> shownValid_ = false;  // the window shows the last frame's calls
  int shownWidth_ = 0, shownHeight_ = 0;
};

// llvmpipe starts a rasterizer thread for every core by default; on a frame this small most
// of them wait on the others, and their hand-offs cost more CPU than they save time. Unless
// the user chose a count, take one from the cores, before any GL library reads it (this
// runs before main).
const bool kRasterThreadsChosen = [] {
  if (!std::getenv("LP_NUM_THREADS"))
    setenv("LP_NUM_THREADS", std::to_string(RasterThreadsFor(std::thread::hardware_concurrency())).c_str(), 0);
  return true;
}();

}  // namespace

int RasterThreadsFor(unsigned cores) { return static_cast<int>(std::clamp(cores / 2, 1u, 4u)); }

std::unique_ptr<Renderer> MakeGlRenderer() { return std::make_unique<GlRenderer>(); }

}  // namespace platform::d3d
