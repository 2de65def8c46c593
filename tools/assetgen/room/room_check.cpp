/*
 * Validates the generated models of a room, gathering readable complaints instead of stopping at
 * the first fault. The entry point opens each model file, compares its first 16 bytes with the
 * expected header, parses it and hands the scene to a check that applies common rules first and
 * then the rules for that id. In between, a Model flattens the frame tree into a list with
 * model-space matrices, and the checks query it by name, by bounds or mesh by mesh. Model keeps
 * references and raw pointers into the scene, so the scene must outlive it. Complaints land in the
 * caller's list, and success means that the list did not grow.
 */
#include "tools/assetgen/room/room_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "platform/res/content_ids.h"
#include "platform/xfile/x_reader.h"
#include "tools/assetgen/geom/shape.h"
#include "tools/assetgen/room/room_models.h"

namespace assetgen {
namespace room {
namespace {

using namespace geom;

// The bitmaps the tutor registers again after deleting the station, so the only ones the
// robot and the station may name besides the station's own.
const std::set<std::string> kRestoreList = {"whitegray.bmp", "robotextra.bmp", "robotextra2.bmp", "yellow.bmp",
                                             "door.bmp",      "robotbody.bmp",  "gold.bmp",        "wallside1.bmp",
                                             "red.bmp",       "cake.bmp",       "ceiling.bmp",     "charcolour.bmp",
                                             "table.bmp",     "feet.bmp"};

// Names are compared exactly, including case, so these entries must match the spelling stored in
// the models.
std::set<std::string> AllowedTextures(int id) {
  std::set<std::string> s;
  switch (id) {
    case IDX_ROBOT: return kRestoreList;
    case IDX_STATION: s = kRestoreList; s.insert("Sstation.bmp"); return s;
    case IDX_CLOCK: return {"whitegray.bmp", "robotextra.bmp", "red.bmp"};
    case IDX_SCALES: return {"gold.bmp", "whitegray.bmp", "robotextra.bmp"};  // robotextra: the dark post
    case IDX_TABLE: return {"table.bmp", "feet.bmp"};
    case IDX_COMPUTER: return {"whitegray.bmp", "scrnshot1.bmp", "robotextra.bmp", "green.bmp"};
    case IDX_PENNY: return {"gold.bmp"};
  }
  // An unknown id falls through to an empty set, so CheckCommon then rejects whatever texture the
  // model names.
  return s;
}

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, so a char above 127 has to pass
  // through unsigned char first.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Formats at most three numbers, and the format may use only floating-point conversions because
// the arguments are passed as doubles. Arguments the format does not use are ignored, and text
// beyond 199 characters is cut off. Callers with more values join several calls, as CheckBox does.
std::string Fmt(const char* f, double a = 0, double b = 0, double c = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return buf;
}

// The frame tree flattened: each frame with its parent and its matrix into model space.
struct Node {
  // Both pointers refer into the scene's own tree and are not owned. The parent is null for a
  // top-level frame.
  const xfile::Frame* frame;
  const xfile::Frame* parent;
  Mat toModel;
};

class Model {
 public:
  // The whole tree is walked here and the node list does not change afterwards, which is what
  // keeps the pointers returned by Find and Need valid for the life of the Model.
  Model(int id, const xfile::Scene& scene, std::vector<std::string>& problems)
      : scene_(scene), problems_(problems), who_("model " + std::to_string(id) + ": ") {
    for (const auto& f : scene.frames) Walk(*f, nullptr, xfile::kIdentity);
  }

  void Fail(const std::string& what) { problems_.push_back(who_ + what); }
  // The lookup ignores case and returns the first match in tree order, parents before children.
  // CheckCommon reports names that differ only in case, because the later one could not be reached
  // through here.
  const Node* Find(const std::string& name) const {
    for (const auto& n : nodes_)
      if (Lower(n.frame->name) == Lower(name)) return &n;
    return nullptr;
  }
  const std::vector<Node>& Nodes() const { return nodes_; }

  // A named frame that must exist; reports it when missing.
  const Node* Need(const std::string& name) {
    const Node* n = Find(name);
    if (!n) Fail("no frame \"" + name + "\"");
    return n;
  }
  // A missing child passes silently, since Need is what reports it. Unlike Find, the parent's name
  // is compared with its case.
  void NeedParent(const std::string& child, const std::string& parent) {
    const Node* c = Find(child);
    if (c && (!c->parent || c->parent->name != parent))
      Fail("frame \"" + child + "\" is not a child of \"" + parent + "\"");
  }
  // Returns null both for a top-level frame and for a frame that is not in the list, so callers
  // can climb until null.
  const xfile::Frame* ParentOf(const xfile::Frame* f) const {
    for (const auto& n : nodes_)
      if (n.frame == f) return n.parent;
    return nullptr;
  }

  // Bounds of every vertex in model space, or of the frames under root only.
  Bounds BoundsUnder(const xfile::Frame* root = nullptr) const {
    // Frame meshes are moved by their node's matrix. Meshes outside any frame count only when no
    // root is given, and their positions are taken as already being in model space. With nothing
    // to add, the result stays empty, and callers test for that before they trust the limits.
    Bounds b;
    for (const auto& n : nodes_) {
      if (root && !IsUnder(n.frame, root)) continue;
      for (const auto& m : n.frame->meshes)
        for (const auto& p : m.positions) b.Add(TransformPoint(n.toModel, p));
    }
    if (!root)
      for (const auto& m : scene_.meshes)
        for (const auto& p : m.positions) b.Add(p);
    return b;
  }
  // A frame counts as being under itself, so BoundsUnder(frame) includes that frame's own meshes
  // as well as those of its descendants.
  bool IsUnder(const xfile::Frame* f, const xfile::Frame* root) const {
    for (const xfile::Frame* p = f; p; p = ParentOf(p))
      if (p == root) return true;
    return false;
  }
  void ForEachMesh(const std::function<void(const xfile::Mesh&, const Mat&)>& fn) const {
    for (const auto& n : nodes_)
      for (const auto& m : n.frame->meshes) fn(m, n.toModel);
    for (const auto& m : scene_.meshes) fn(m, xfile::kIdentity);
  }

 private:
  void Walk(const xfile::Frame& f, const xfile::Frame* parent, const Mat& parentToModel) {
    // The frame's own matrix is applied first and its parent's after it, with offsets held in
    // elements 12 to 14. A child offset by y 0.5 in a parent offset by y 1 therefore ends with 1.5
    // in element 13. Swapping the operands would give wrong places as soon as a parent is turned.
    Mat m = Mul(f.transform, parentToModel);
    nodes_.push_back({&f, parent, m});
    for (const auto& c : f.children) Walk(*c, &f, m);
  }

  const xfile::Scene& scene_;
  std::vector<std::string>& problems_;
  std::string who_;
  std::vector<Node> nodes_;
};

// The limit itself counts as near. A NaN is near nothing, so the checks written as !Near report
// it.
bool Near(float a, float b, float tol) { return std::fabs(a - b) <= tol; }
// Ignores the offset in elements 12 to 14 but tests the other thirteen, so scaling or mirroring
// fails as well as turning. Joints use this because they may be displaced but not turned.
bool RotationIsIdentity(const Mat& m, float tol = 1e-5f) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (!Near(m[r * 4 + c], r == c ? 1.0f : 0.0f, tol)) return false;
  return Near(m[3], 0, tol) && Near(m[7], 0, tol) && Near(m[11], 0, tol) && Near(m[15], 1, tol);
}
bool IsIdentity(const Mat& m, float tol = 1e-6f) {
  return RotationIsIdentity(m, tol) && Near(m[12], 0, tol) && Near(m[13], 0, tol) && Near(m[14], 0, tol);
}
// Origin gives a frame's place in model space, after its ancestors' matrices. Offset gives its
// place relative to its parent. The two agree only when the matrices above are the identity, so
// choose by what the expected constant is measured from.
V3 Origin(const Node* n) { return {n->toModel[12], n->toModel[13], n->toModel[14]}; }
V3 Offset(const xfile::Frame* f) { return {f->transform[12], f->transform[13], f->transform[14]}; }

// Tests containment only: a model far smaller than the box passes, which is why callers add Near
// tests for the sides that must be reached. Empty bounds are reported separately, as their limits
// mean nothing.
void CheckBox(Model& m, const Bounds& b, V3 lo, V3 hi, const char* what, float tol = 1e-4f) {
  if (b.Empty()) return m.Fail(std::string(what) + ": no geometry");
  if (b.lo.x < lo.x - tol || b.lo.y < lo.y - tol || b.lo.z < lo.z - tol || b.hi.x > hi.x + tol ||
      b.hi.y > hi.y + tol || b.hi.z > hi.z + tol)
    m.Fail(std::string(what) + Fmt(" outside its box: x %.4f", b.lo.x) + Fmt("..%.4f y %.4f", b.hi.x, b.lo.y) +
           Fmt("..%.4f z %.4f", b.hi.y, b.lo.z) + Fmt("..%.4f", b.hi.z));
}

void CheckCommon(int id, Model& m, const xfile::Scene& scene) {
  std::set<std::string> seen;
  for (const auto& n : m.Nodes()) {
    const std::string& name = n.frame->name;
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
      m.Fail("frame name \"" + name + "\" is not an identifier");
    if (Lower(name) == "d3dfile_root") m.Fail("a frame is named D3DFile_Root");
    // Names are lowered before the insert so that uniqueness follows the same rule as Find.
    if (!seen.insert(Lower(name)).second) m.Fail("frame name \"" + name + "\" is not unique");
  }
  // These three models carry matrices below an identity root. In the others every frame must be
  // the identity, which makes mesh positions equal to model-space positions. CheckStation's door
  // test and CheckComputer's screen test read raw positions and depend on that.
  bool posed = id == IDX_ROBOT || id == IDX_CLOCK || id == IDX_SCALES;
  if (posed) {
    // The count is tested first so that frames[0] is read only when it exists, here and in the
    // branch below.
    if (scene.frames.size() != 1 || !scene.meshes.empty() || scene.frames[0]->name != FRAME_SCENE_ROOT)
      m.Fail("the only top-level object must be the frame \"Cinema4D_Scene\"");
    else if (!IsIdentity(scene.frames[0]->transform))
      m.Fail("\"Cinema4D_Scene\" has a matrix other than the identity");
  } else {
    if (scene.frames.size() != 1 || !scene.meshes.empty()) m.Fail("must be one top-level frame");
    for (const auto& n : m.Nodes())
      if (!IsIdentity(n.frame->transform)) m.Fail("frame \"" + n.frame->name + "\" has a matrix other than the identity");
  }
  const auto allowed = AllowedTextures(id);
  size_t triangles = 0;
  m.ForEachMesh([&](const xfile::Mesh& mesh, const Mat&) {
    // The mesh messages are collected in a local list first, so that Fail can put the model's
    // prefix on each of them.
    std::vector<std::string> p;
    CheckMesh(mesh, p);
    for (const auto& s : p) m.Fail(s);
    triangles += mesh.faces.size();
    for (const auto& mat : mesh.materials) {
      const std::string& t = mat.textureFilename;
      // An empty file name means an untextured material, which is allowed and may have any opaque
      // colour. A textured one must be plain white.
      if (!t.empty() && !allowed.count(t)) m.Fail("texture \"" + t + "\" is not allowed here");
      const auto& c = mat.faceColor;
      if (!t.empty() && (c.r != 1 || c.g != 1 || c.b != 1 || c.a != 1)) m.Fail("textured material \"" + t + "\" is not white");
      if (c.a != 1 || mat.power != 0 || mat.specular.r != 0 || mat.specular.g != 0 || mat.specular.b != 0)
        m.Fail("a material has alpha, power or highlight");
      // Only the robot's eyes glow.
      bool glows = mat.emissive.r != 0 || mat.emissive.g != 0 || mat.emissive.b != 0;
      if (glows && !(id == IDX_ROBOT && t == "yellow.bmp")) m.Fail("material \"" + t + "\" glows");
    }
  });
  if (triangles == 0) m.Fail("no triangles");
}

// ---- robot -------------------------------------------------------------------------------

void CheckRobot(Model& m) {
  const char* joints[] = {
      ROBOT_FRAME_BODY,          ROBOT_FRAME_UPPER_BODY,   ROBOT_FRAME_NECK,         ROBOT_FRAME_HEAD,
      ROBOT_FRAME_SHOULDER_RIGHT, ROBOT_FRAME_ELBOW_RIGHT, ROBOT_FRAME_WRIST_RIGHT,  ROBOT_FRAME_SHOULDER_LEFT,
      ROBOT_FRAME_ELBOW_LEFT,    ROBOT_FRAME_WRIST_LEFT,   ROBOT_FRAME_HIP_RIGHT,    ROBOT_FRAME_KNEE_RIGHT,
      ROBOT_FRAME_ANKLE_RIGHT,   ROBOT_FRAME_HIP_LEFT,     ROBOT_FRAME_KNEE_LEFT,    ROBOT_FRAME_ANKLE_LEFT,
      ROBOT_FRAME_POINTER_RIGHT, ROBOT_FRAME_POINTER_LEFT};
  const char* spinners[] = {ROBOT_FRAME_RADAR, ROBOT_FRAME_EARRING, ROBOT_FRAME_DISC, ROBOT_FRAME_EYELID_LEFT,
                            ROBOT_FRAME_EYELID_RIGHT};
  // Need reports a missing joint, and the rotation is looked at only when the joint was found.
  for (const char* j : joints)
    if (const Node* n = m.Need(j); n && !RotationIsIdentity(n->frame->transform))
      m.Fail(std::string("joint \"") + j + "\" is turned in the file");
  for (const char* s : spinners) m.Need(s);
  m.NeedParent(ROBOT_FRAME_BODY, FRAME_SCENE_ROOT);
  for (const char* c : {ROBOT_FRAME_UPPER_BODY, ROBOT_FRAME_HIP_RIGHT, ROBOT_FRAME_HIP_LEFT}) m.NeedParent(c, ROBOT_FRAME_BODY);
  for (const char* c : {ROBOT_FRAME_NECK, ROBOT_FRAME_SHOULDER_RIGHT, ROBOT_FRAME_SHOULDER_LEFT}) m.NeedParent(c, ROBOT_FRAME_UPPER_BODY);
  m.NeedParent(ROBOT_FRAME_HEAD, ROBOT_FRAME_NECK);
  // Each row runs from the top joint outwards. Legs have three joints and end in nullptr, which
  // stops the parent loop below and later makes the length check skip them.
  const char* chains[][4] = {{ROBOT_FRAME_SHOULDER_RIGHT, ROBOT_FRAME_ELBOW_RIGHT, ROBOT_FRAME_WRIST_RIGHT, ROBOT_FRAME_POINTER_RIGHT},
                             {ROBOT_FRAME_SHOULDER_LEFT, ROBOT_FRAME_ELBOW_LEFT, ROBOT_FRAME_WRIST_LEFT, ROBOT_FRAME_POINTER_LEFT},
                             {ROBOT_FRAME_HIP_RIGHT, ROBOT_FRAME_KNEE_RIGHT, ROBOT_FRAME_ANKLE_RIGHT, nullptr},
                             {ROBOT_FRAME_HIP_LEFT, ROBOT_FRAME_KNEE_LEFT, ROBOT_FRAME_ANKLE_LEFT, nullptr}};
  for (const auto& c : chains)
    for (int i = 1; i < 4 && c[i]; ++i) m.NeedParent(c[i], c[i - 1]);
  // Spinning parts: identity, each below its own pivot, which hangs from the right place.
  auto grandParentIs = [&](const char* part, const char* who) {
    const Node* n = m.Find(part);
    if (!n) return;
    // The part itself must be the identity, so its placement has to come from the pivot frame
    // above it. The pivot may have any name; only the frame above the pivot is compared with who.
    if (!IsIdentity(n->frame->transform)) m.Fail(std::string("\"") + part + "\" is not the identity in the file");
    const xfile::Frame* pivot = n->parent;
    const xfile::Frame* above = pivot ? m.ParentOf(pivot) : nullptr;
    if (!above || above->name != who) m.Fail(std::string("\"") + part + "\" is not under a pivot frame of \"" + who + "\"");
  };
  grandParentIs(ROBOT_FRAME_RADAR, ROBOT_FRAME_HEAD);
  grandParentIs(ROBOT_FRAME_EARRING, ROBOT_FRAME_HEAD);
  grandParentIs(ROBOT_FRAME_DISC, ROBOT_FRAME_UPPER_BODY);
  const Node* lidL = m.Find(ROBOT_FRAME_EYELID_LEFT);
  const Node* lidR = m.Find(ROBOT_FRAME_EYELID_RIGHT);
  if (lidL && lidR) {
    V3 l = Offset(lidL->frame), r = Offset(lidR->frame);
    if (lidL->parent != lidR->parent || m.ParentOf(lidL->parent) == nullptr || m.ParentOf(lidL->parent)->name != ROBOT_FRAME_HEAD)
      m.Fail("the eyelids do not hang from one eye pivot under \"head\"");
    // The two lids must mirror each other along x in their shared parent: with t = 0.02 the left
    // one is at (0.02, 0, 0) and the right one at (-0.02, 0, 0). A left lid at zero or negative x
    // is refused even if the pair mirrors.
    if (!RotationIsIdentity(lidL->frame->transform) || !RotationIsIdentity(lidR->frame->transform) || l.x <= 0 ||
        !Near(l.x, -r.x, 1e-5f) || !Near(l.y, 0, 1e-6f) || !Near(l.z, 0, 1e-6f) || !Near(r.y, 0, 1e-6f) || !Near(r.z, 0, 1e-6f))
      m.Fail("eyelid frames are not at (±t, 0, 0) with \"eyeballouterL\" at +x");
    if (const Node* eye = m.Find(lidL->parent->name)) {
      V3 e = Origin(eye);
      if (!Near(e.y, ROBOT_EYE_Y, 0.01f) || !Near(e.z, ROBOT_EYE_Z, 0.03f) || !Near(e.x, 0, 1e-4f))
        m.Fail(Fmt("eye pivot at (%.3f, %.3f, %.3f), not at eye height and depth", e.x, e.y, e.z));
    }
  }
  if (const Node* n = m.Find(ROBOT_FRAME_NECK); n && (!Near(Offset(n->frame).x, 0, 1e-6f) || !Near(Offset(n->frame).z, 0, 1e-6f)))
    m.Fail("\"Neck\" is off its parent's y axis");
  if (const Node* n = m.Find(ROBOT_FRAME_BODY); n && !Near(Origin(n).y, ROBOT_WAIST_Y, 1e-4f))
    m.Fail("\"kestrobot\" is not at the waist");
  // The left side is +x and the right side is -x. Hips are measured from their parent frame, while
  // the shoulders below are measured in model space because more frames lie between them and the
  // root.
  for (auto [hip, side] : {std::pair{ROBOT_FRAME_HIP_LEFT, 1.0f}, std::pair{ROBOT_FRAME_HIP_RIGHT, -1.0f}})
    if (const Node* n = m.Find(hip)) {
      V3 o = Offset(n->frame);
      if (!Near(o.x, side * ROBOT_HIP_X, 1e-4f) || !Near(o.y, 0, 1e-4f) || !Near(o.z, 0, 1e-4f))
        m.Fail(std::string("hip \"") + hip + "\" is not at (±0.18, 0, 0)");
    }
  for (auto [top, side] : {std::pair{ROBOT_FRAME_SHOULDER_LEFT, 1.0f}, std::pair{ROBOT_FRAME_SHOULDER_RIGHT, -1.0f}})
    if (const Node* n = m.Find(top)) {
      V3 o = Origin(n);
      if (!Near(o.x, side * ROBOT_SHOULDER_X, 0.01f) || !Near(o.y, ROBOT_SHOULDER_Y, 0.01f) || !Near(o.z, ROBOT_SHOULDER_Z, 0.01f))
        m.Fail(std::string("shoulder \"") + top + Fmt("\" at (%.3f, %.3f, %.3f)", o.x, o.y, o.z));
    }
  for (const auto& c : chains) {
    if (!c[3]) continue;
    // Entry i - 1 is the distance from joint i - 1 to joint i. So c[1], the elbow, is expected at
    // minus the upper arm on its parent's y axis, c[2], the wrist, at minus the forearm, and c[3],
    // the pointer joint, at plus the hand. Along y the tolerance is 0.005, and sideways it is only
    // 0.0001.
    const float lengths[] = {ROBOT_UPPER_ARM, ROBOT_FOREARM, ROBOT_HAND};
    const float signs[] = {-1, -1, 1};  // elbow and wrist below, the pointer joint at the folded hand's tip
    for (int i = 1; i < 4; ++i)
      if (const Node* n = m.Find(c[i])) {
        V3 o = Offset(n->frame);
        if (!Near(o.x, 0, 1e-4f) || !Near(o.z, 0, 1e-4f) || !Near(o.y, signs[i - 1] * lengths[i - 1], 0.005f))
          m.Fail(std::string("\"") + c[i] + Fmt("\" offset (%.3f, %.3f, %.3f) from its parent", o.x, o.y, o.z));
      }
  }
  Bounds b = m.BoundsUnder();
  if (!b.Empty()) {
    if (!Near(b.lo.y, ROBOT_SOLE_Y, 0.001f)) m.Fail(Fmt("soles at y %.4f", b.lo.y));
    // A robot that is too tall by more than the box tolerance is reported twice, here with its
    // height and again by CheckBox with its full extent.
    if (b.hi.y > ROBOT_MAX_HEIGHT) m.Fail(Fmt("taller than 3.60 (%.3f)", b.hi.y));
    CheckBox(m, b, {-ROBOT_FOOTPRINT, 0, -ROBOT_FOOTPRINT}, {ROBOT_FOOTPRINT, ROBOT_MAX_HEIGHT, ROBOT_FOOTPRINT}, "robot");
  }
  // The pointer folds back along the hand: down from its joint at the hand's tip.
  for (const char* pointer : {ROBOT_FRAME_POINTER_LEFT, ROBOT_FRAME_POINTER_RIGHT})
    if (const Node* p = m.Find(pointer)) {
      Bounds pb = m.BoundsUnder(p->frame);
      V3 o = Origin(p);
      // The reach is the joint's height less the lowest vertex under it, both in model space. A
      // joint at y 1.00 with its lowest vertex at 0.90 reaches 0.10.
      if (!pb.Empty() && !Near(o.y - pb.lo.y, ROBOT_POINTER, 0.04f))
        m.Fail(std::string("pointer under \"") + pointer + Fmt("\" reaches %.3f below its joint", o.y - pb.lo.y));
    }
}

// ---- clock ---------------------------------------------------------------------------------

void CheckClock(Model& m) {
  // The number is the expected tip height on the y axis. The hour hand, for example, passes with
  // its highest vertex anywhere from 0.29 to 0.31.
  const std::pair<const char*, float> hands[] = {{CLOCK_FRAME_HOUR, 0.30f}, {CLOCK_FRAME_MINUTE, 0.45f}, {CLOCK_FRAME_SECOND, 0.50f}};
  for (auto [name, length] : hands) {
    const Node* n = m.Need(name);
    if (!n) continue;
    m.NeedParent(name, FRAME_SCENE_ROOT);
    if (!IsIdentity(n->frame->transform)) m.Fail(std::string("hand \"") + name + "\" has a matrix");
    Bounds b = m.BoundsUnder(n->frame);
    if (b.Empty()) { m.Fail(std::string("hand \"") + name + "\" has no geometry"); continue; }
    // Twelve is +y. A tail of up to 0.05 behind the axis is accepted, and so is a width of 0.05 to
    // either side in z.
    if (b.lo.y < -0.05f || b.lo.z < -0.05f || b.hi.z > 0.05f)
      m.Fail(std::string("hand \"") + name + "\" does not point at twelve");
    if (!Near(b.hi.y, length, 0.01f)) m.Fail(std::string("hand \"") + name + Fmt("\" is %.3f long", b.hi.y));
    // The front of the clock is +x, so the hand's rearmost vertex must be at least 0.005 out from
    // the origin.
    if (b.lo.x < 0.005f) m.Fail(std::string("hand \"") + name + "\" is not in front of the dial");
  }
  CheckBox(m, m.BoundsUnder(), {-0.082f, -0.6f, -0.6f}, {0.04f, 0.6f, 0.6f}, "clock");
}

// ---- scales --------------------------------------------------------------------------------

// Whether every vertex has a partner turned by 2π/k about z at the same radius and height.
bool SymmetricAboutZ(const xfile::Mesh& mesh, int k) {
  // Positions are rounded to a grid of 0.00005 (x 0.5 becomes 10000) so that turned vertices can
  // be looked up instead of compared pairwise. A turned vertex may round into a neighbouring cell,
  // so the search also tries one cell either way on each axis: 9999, 10000 and 10001 would all
  // match. Only positions count, not faces or normals, and a mesh without vertices passes.
  std::set<std::tuple<long, long, long>> keys;
  auto key = [](V3 p) { return std::tuple{std::lround(p.x * 2e4), std::lround(p.y * 2e4), std::lround(p.z * 2e4)}; };
  for (const auto& p : mesh.positions) keys.insert(key(p));
  Mat turn = RotZ(2 * kPi / k);
  for (const auto& p : mesh.positions) {
    V3 q = TransformPoint(turn, p);
    bool found = false;
    for (int dx = -1; dx <= 1 && !found; ++dx)
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dz = -1; dz <= 1 && !found; ++dz) {
          auto [x, y, z] = key(q);
          found = keys.count({x + dx, y + dy, z + dz}) > 0;
        }
    if (!found) return false;
  }
  return true;
}

void CheckScales(Model& m) {
  const Node* beam = m.Need(SCALES_FRAME_BEAM);
  if (beam) {
    if (!IsIdentity(beam->frame->transform)) m.Fail("\"balance\" has a matrix");
    const xfile::Frame* pivot = beam->parent;
    if (!pivot || m.ParentOf(pivot) == nullptr || m.ParentOf(pivot)->name != FRAME_SCENE_ROOT ||
        !RotationIsIdentity(pivot->transform) || !Near(Offset(pivot).x, 0, 1e-5f) ||
        !Near(Offset(pivot).y, SCALES_PIVOT_Y, 1e-5f) || !Near(Offset(pivot).z, 0, 1e-5f))
      m.Fail("\"balance\" is not under a pivot frame at (0, 1.375, 0)");
    // Only the beam's own meshes are measured, in the beam's own space. BoundsUnder would also
    // include the pans, which are its children, and would add the pivot's height to y.
    Bounds bb;
    for (const auto& mesh : beam->frame->meshes)
      for (const auto& p : mesh.positions) bb.Add(p);
    if (bb.Empty() || bb.lo.z > -1.24f || bb.hi.z < 1.24f || bb.lo.y < -0.11f || bb.hi.y > 0.4f)
      m.Fail("the beam does not run from z -1.25 to 1.25 just below the pans");
  }
  for (auto [name, z] : {std::pair{SCALES_FRAME_PAN_LEFT, -SCALES_PAN_Z}, std::pair{SCALES_FRAME_PAN_RIGHT, SCALES_PAN_Z}}) {
    const Node* pan = m.Need(name);
    if (!pan) continue;
    m.NeedParent(name, SCALES_FRAME_BEAM);
    // The turn makes the pan's own z axis the vertical one, and the offset then moves it along the
    // beam. That is why the checks below measure radius in the pan's x and y and height in its z.
    Mat want = Mul(RotX(-kPi / 2), Translate(0, 0, z));
    for (int i = 0; i < 16; ++i)
      if (!Near(pan->frame->transform[i], want[i], 1e-4f)) {
        m.Fail(std::string("pan \"") + name + "\" matrix is not RX(-pi/2) T(0, 0, -+1.1875)");
        break;
      }
    // The starting height is absurdly low so that a pan with no vertices inside the rim fails the
    // floor test instead of passing by default.
    float floorTop = -1e9f, radius = 0;
    for (const auto& mesh : pan->frame->meshes) {
      bool sym = false;
      // One matching count is enough. Evenly spaced bodies of 32, 48 or 64 segments already match
      // at 16, since that turn is a whole number of their segments; a body of 24 segments needs
      // its own entry.
      for (int k : {16, 24, 32, 48, 64}) sym = sym || SymmetricAboutZ(mesh, k);
      if (!sym) m.Fail(std::string("pan \"") + name + "\" is not a body of revolution about its z axis");
      for (const auto& p : mesh.positions) {
        float r = std::hypot(p.x, p.y);
        radius = std::max(radius, r);
        // Vertices within 0.1 of the nominal radius belong to the rim and are left out, as a
        // raised rim would otherwise be taken for the floor.
        if (r < SCALES_PAN_RADIUS - 0.1f) floorTop = std::max(floorTop, p.z);
      }
    }
    if (!Near(floorTop, 0, 0.002f)) m.Fail(std::string("pan \"") + name + Fmt("\" floor top at own z %.4f", floorTop));
    if (!Near(radius, SCALES_PAN_RADIUS, 0.03f)) m.Fail(std::string("pan \"") + name + Fmt("\" radius %.3f", radius));
    V3 o = Origin(pan);
    // The beam adds no offset, so the pan's origin is the pivot plus its own z: (0, 1.375,
    // -1.1875) for the left pan.
    if (!Near(o.y, SCALES_PIVOT_Y, 1e-4f) || !Near(o.z, z, 1e-4f)) m.Fail(std::string("pan \"") + name + "\" is not at its drop point");
  }
  CheckBox(m, m.BoundsUnder(), {-0.75f, 0, -1.8f}, {0.75f, 1.75f, 1.8f}, "scales");
}

// ---- station, table, computer, penny -------------------------------------------------------

// Every triangle of the model in model space, with its texture name.
struct Tri3 { V3 a, b, c, n; std::string texture; };
std::vector<Tri3> Triangles(const Model& m) {
  std::vector<Tri3> out;
  m.ForEachMesh([&](const xfile::Mesh& mesh, const Mat& toModel) {
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
      if (mesh.faces[f].size() != 3) continue;
      Tri3 t;
      t.a = TransformPoint(toModel, mesh.positions[mesh.faces[f][0]]);
      t.b = TransformPoint(toModel, mesh.positions[mesh.faces[f][1]]);
      t.c = TransformPoint(toModel, mesh.positions[mesh.faces[f][2]]);
      // The normal follows the vertex order after the move into model space. Corners (0,0,0),
      // (0,0,1), (1,0,0) give (0,1,0), an upward face; swapping the last two turns it downward.
      t.n = Normalize(Cross(t.b - t.a, t.c - t.a));
      // A face without a material entry falls back to material 0. If that does not exist either,
      // the texture name stays empty.
      uint32_t mi = f < mesh.faceMaterials.size() ? mesh.faceMaterials[f] : 0;
      if (mi < mesh.materials.size()) t.texture = mesh.materials[mi].textureFilename;
      out.push_back(std::move(t));
    }
  });
  return out;
}

// Calls fn with points spread over the triangle, for clearance tests.
void Sample(const Tri3& t, const std::function<void(V3)>& fn) {
  // Steps of one twelfth along two edges give 91 points, corners and edges included. The spacing
  // grows with the triangle.
  const int N = 12;
  for (int i = 0; i <= N; ++i)
    for (int j = 0; i + j <= N; ++j) fn(t.a + (t.b - t.a) * (float(i) / N) + (t.c - t.a) * (float(j) / N));
}

// Whether (x, z) lies on one of the faces, taken as facing up at height y within tolY.
bool OnUpFace(const std::vector<Tri3>& tris, float x, float y, float z, float tolY, const char* texture = nullptr) {
  for (const auto& t : tris) {
    // The face must be level to within about 2.6 degrees, and its three corners must all lie
    // within tolY of the wanted height.
    if (t.n.y < 0.999f || std::fabs(t.a.y - y) > tolY || std::fabs(t.b.y - y) > tolY || std::fabs(t.c.y - y) > tolY) continue;
    if (texture && t.texture != texture) continue;
    auto side = [&](V3 p, V3 q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
    // Each value tells on which side of an edge the point lies, seen in the xz plane. Equal signs
    // mean inside, whichever way the corners run: for (x, z) corners (0,0), (0,1), (1,0) and the
    // point (0.25, 0.25) they are -0.25, -0.5 and -0.25. The small margin lets points on a shared
    // edge count, so a seam between two triangles is not seen as a gap.
    float s1 = side(t.a, t.b), s2 = side(t.b, t.c), s3 = side(t.c, t.a);
    const float e = 1e-7f;
    if ((s1 >= -e && s2 >= -e && s3 >= -e) || (s1 <= e && s2 <= e && s3 <= e)) return true;
  }
  return false;
}

void CheckStation(Model& m) {
  const auto tris = Triangles(m);
  float far = 0;
  int blocked = 0;
  bool namesHull = false;
  std::vector<Tri3> up;
  for (const auto& t : tris) {
    namesHull |= t.texture == "Sstation.bmp";
    // Corners are enough here, because no point of a triangle is farther from the origin than its
    // farthest corner.
    for (V3 p : {t.a, t.b, t.c}) far = std::max(far, Length(p));
    if (t.n.y > 0.999f) up.push_back(t);
    // Only triangles whose box reaches the channel need sampling.
    Bounds b;
    for (V3 p : {t.a, t.b, t.c}) b.Add(p);
    if (b.hi.y <= -0.49f || b.lo.x > 0.5f || b.hi.x < -0.5f || b.lo.z > 0.5f || b.hi.z < -0.5f) continue;
    Sample(t, [&](V3 p) {
      // The channel is a cylinder of radius 0.5 round the y axis, open upwards from y -0.49. The
      // end wall lies at or below that height, so it does not block it.
      if (p.y > -0.49f && std::hypot(p.x, p.z) < 0.5f) ++blocked;
    });
  }
  if (!namesHull) m.Fail("does not name \"Sstation.bmp\"");
  if (far > 5.0f) m.Fail(Fmt("reaches %.3f from the origin", far));
  if (blocked) m.Fail("geometry inside the docking channel round the y axis");
  // The end wall: faces looking along +y at y -0.52..-0.49 across the channel; the door
  // marking over its rectangle, with the picture's top towards +z.
  auto onWall = [&](float x, float z, const char* tex) {
    // Each try accepts 0.0013 above and below, which spans 0.0026 and so overlaps the next step of
    // 0.0025. A wall lying between two steps is therefore still found.
    for (float y = -0.52f; y <= -0.49f; y += 0.0025f)
      if (OnUpFace(up, x, y, z, 0.0013f, tex)) return true;
    return false;
  };
  for (float x = -0.45f; x <= 0.45f; x += 0.15f)
    for (float z = -0.45f; z <= 0.45f; z += 0.15f)
      if (std::hypot(x, z) < 0.5f && !onWall(x, z, nullptr)) {
        // The first gap ends the whole station check, so the door marking is not examined until
        // the wall is complete.
        m.Fail(Fmt("no end wall facing +y at (%.2f, %.2f)", x, z));
        return;
      }
  // The limits sit 0.0001 past the last wanted point because adding 0.1 repeatedly gathers
  // rounding error, which could otherwise drop the final row at x 0.2 or z 0.1.
  for (float x = -0.4f; x <= 0.2001f; x += 0.1f)
    for (float z = -0.3f; z <= 0.1001f; z += 0.1f)
      if (!onWall(x, z, "door.bmp")) {
        m.Fail(Fmt("door marking does not cover (%.2f, %.2f)", x, z));
        return;
      }
  bool upright = true;
  m.ForEachMesh([&](const xfile::Mesh& mesh, const Mat&) {
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
      uint32_t mi = f < mesh.faceMaterials.size() ? mesh.faceMaterials[f] : 0;
      if (mi >= mesh.materials.size() || mesh.materials[mi].textureFilename != "door.bmp") continue;
      if (mesh.texCoords.size() != mesh.positions.size()) continue;
      // Compares each pair of corners within a door face. The one with the larger z must have the
      // smaller v, as v grows down the picture: z 0.1 with v 0 and z -0.3 with v 1 is upright.
      // Corners within 0.0001 in z are at the same level and prove nothing.
      for (uint32_t i : mesh.faces[f])
        for (uint32_t j : mesh.faces[f])
          if (i < mesh.positions.size() && j < mesh.positions.size() && mesh.positions[i].z > mesh.positions[j].z + 1e-4f &&
              mesh.texCoords[i].v >= mesh.texCoords[j].v)
            upright = false;
    }
  });
  if (!upright) m.Fail("the door marking's top is not towards +z");
}

void CheckTable(Model& m) {
  Bounds b = m.BoundsUnder();
  CheckBox(m, b, {-0.86f, 0, 0.06f}, {0.46f, 0.56f, 0.72f}, "table");
  if (!Near(b.hi.y, TABLE_TOP_Y, 0.0005f)) m.Fail(Fmt("highest vertex at y %.4f, not 0.552", b.hi.y));
  if (!Near(b.lo.y, 0, 0.0005f)) m.Fail("legs do not reach the floor");
  const auto tris = Triangles(m);
  // A grid of 21 by 11 points, from -0.82 to 0.42 in x and 0.10 to 0.68 in z, with the same small
  // allowance in the limits for accumulated rounding. One gap is enough to report, so the check
  // stops there.
  for (float x = -0.82f; x <= 0.4201f; x += 0.062f)
    for (float z = 0.10f; z <= 0.6801f; z += 0.058f)
      if (!OnUpFace(tris, x, TABLE_TOP_Y, z, 0.0005f)) {
        m.Fail(Fmt("the top does not cover (%.2f, %.2f)", x, z));
        return;
      }
}

void CheckComputer(Model& m) {
  Bounds b = m.BoundsUnder();
  CheckBox(m, b, {-0.5f, 0, -0.5f}, {0.5f, 1.4f, 0.5f}, "computer");
  if (!Near(b.lo.y, 0, 0.0005f)) m.Fail("does not stand on its base");
  int screen = 0, away = 0;
  bool caseTex = false;
  m.ForEachMesh([&](const xfile::Mesh& mesh, const Mat&) {
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
      uint32_t mi = f < mesh.faceMaterials.size() ? mesh.faceMaterials[f] : 0;
      if (mi >= mesh.materials.size() || mesh.faces[f].size() != 3) continue;
      caseTex |= mesh.materials[mi].textureFilename == "whitegray.bmp";
      if (mesh.materials[mi].textureFilename != "scrnshot1.bmp") continue;
      ++screen;
      V3 a = mesh.positions[mesh.faces[f][0]], bb = mesh.positions[mesh.faces[f][1]], c = mesh.positions[mesh.faces[f][2]];
      // A screen triangle must look almost straight along -z. Its direction comes from the vertex
      // order, so a reversed triangle in the right place is also counted as turned away.
      if (Normalize(Cross(bb - a, c - a)).z > -0.99f) ++away;
    }
  });
  if (!screen) m.Fail("no screen face with \"scrnshot1.bmp\"");
  if (away) m.Fail("the screen does not face -z");
  if (!caseTex) m.Fail("the case does not use \"whitegray.bmp\"");
}

void CheckPenny(Model& m) {
  Bounds b = m.BoundsUnder();
  // The box sets the upper limit and the Near tests below set the lower one, so the reach along +x
  // and -z has to be between 0.177 and 0.1802. The 0.003 leaves room for a polygonal rim.
  CheckBox(m, b, {-0.18f, 0, -0.18f}, {0.18f, 0.05f, 0.18f}, "penny", 2e-4f);
  if (!Near(b.lo.y, 0, 1e-4f) || !Near(b.hi.y, 0.05f, 1e-4f)) m.Fail("not 0.05 thick from its bottom centre");
  if (!Near(b.hi.x, 0.18f, 0.003f) || !Near(b.lo.z, -0.18f, 0.003f)) m.Fail("radius is not 0.18");
}

}  // namespace

void CheckRoomModel(int id, const xfile::Scene& scene, std::vector<std::string>& problems) {
  Model m(id, scene, problems);
  // Runs before the specific check but does not stop it, so one structural fault may be followed
  // by related messages from the switch below.
  CheckCommon(id, m, scene);
  switch (id) {
    case IDX_ROBOT: CheckRobot(m); break;
    case IDX_CLOCK: CheckClock(m); break;
    case IDX_SCALES: CheckScales(m); break;
    case IDX_STATION: CheckStation(m); break;
    case IDX_TABLE: CheckTable(m); break;
    case IDX_COMPUTER: CheckComputer(m); break;
    case IDX_PENNY: CheckPenny(m); break;
    default: m.Fail("not one of the room's models");
  }
}

}  // namespace room

bool CheckRoomModels(const std::filesystem::path& outDir, std::vector<std::string>& problems) {
  using namespace room;
  // The list may already hold problems from earlier checks, so only growth from this point on
  // decides the result.
  size_t before = problems.size();
  for (int id : {IDX_STATION, IDX_ROBOT, IDX_COMPUTER, IDX_TABLE, IDX_CLOCK, IDX_PENNY, IDX_SCALES}) {
    char name[16];
    // The id is padded to four digits: 7 would give 0007.x.
    std::snprintf(name, sizeof name, "%04d.x", id);
    const auto path = outDir / "resources" / "xfile" / name;
    // Binary mode keeps the bytes as stored; newline translation on Windows would damage the
    // binary models.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      problems.push_back("model " + std::to_string(id) + ": cannot open " + path.string());
      continue;
    }
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The same three ids that CheckCommon treats as posed must be text files with 64-bit floats;
    // the rest must be binary with 32-bit floats.
    bool text = id == IDX_ROBOT || id == IDX_CLOCK || id == IDX_SCALES;
    const std::string head = text ? "xof 0302txt 0064" : "xof 0303bin 0032";
    // The length is tested first so that the 16-byte copy stays inside the buffer, which also
    // covers an empty file.
    if (bytes.size() < 16 || std::string(bytes.begin(), bytes.begin() + 16) != head) {
      problems.push_back("model " + std::to_string(id) + ": does not start with \"" + head + "\"");
      continue;
    }
    xfile::Scene scene;
    xfile::Status st = xfile::Read(bytes, scene);
    if (!st.ok()) {
      problems.push_back("model " + std::to_string(id) + ": unreadable: " + st.message);
      continue;
    }
    CheckRoomModel(id, scene, problems);
  }
  return problems.size() == before;
}

}  // namespace assetgen
