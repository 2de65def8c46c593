// The generic layer of the .x reader: templates, and data objects parsed by their templates
// from text or binary files. x_reader.h builds Scenes from it; the kit's DirectX File
// interfaces enumerate it. Input is untrusted: every count is checked against the bytes left.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/win_types.h"

namespace xfile {

// Data objects nest at most this deep (0 = top level), in text and binary files alike.
inline constexpr int kMaxObjectDepth = 64;
// What a frame holds reaches this far below it (mesh, material list, material, texture
// name), also when the file only references the mesh: frames nest that much shallower, so
// that every scene the builder makes can be written and read again.
inline constexpr int kFrameContentDepth = 4;
inline constexpr int kMaxFrameDepth = kMaxObjectDepth - kFrameContentDepth;

struct Status {
  int32_t     code = 0;  // 0, or one of x_errors.h
  std::string message;   // what and where, for logs and tests
  bool ok() const { return code >= 0; }
};

enum class Prim : uint8_t { None, Word, Dword, Float, Double, Char, Uchar, Byte, String, Sword, Sdword };

struct Dim {
  uint32_t fixed = 0;    // used when memberIndex < 0
  int      memberIndex = -1;  // an earlier scalar integer member holding the size
};

struct Template;

struct Member {
  Prim                 prim = Prim::None;  // None: a template type
  const Template*      type = nullptr;
  std::string          name;
  std::vector<Dim>     dims;               // empty: a scalar
};

struct Template {
  std::string         name;
  GUID                guid{};
  std::vector<Member> members;
};

// Templates by name and GUID. Names match without regard to case, as exporters write them
// either way ("TextureFileName"). A second declaration of a known name or GUID is ignored,
// so that a file cannot change the layout of the templates the scene builder relies on.
class TemplateSet {
 public:
  // Registers the templates declared in a whole .x file (text or binary).
  Status Register(std::span<const uint8_t> bytes);
  const Template* Find(std::string_view name) const;
  // Takes t unless its name or GUID is known; returns the template kept under that name.
  const Template* Add(Template t);

 private:
  struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const;
  };
  // Indexed, so that a file declaring many templates costs no more than linear work.
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> byName_;  // lower case
  std::map<GUID, std::shared_ptr<const Template>, GuidLess>           byGuid_;
};

struct Value {
  enum class Kind : uint8_t { Int, Float, String };
  Kind     kind = Kind::Int;
  double   num = 0;     // Int and Float
  uint32_t str = 0;     // String: index into DataObject::strings
};

struct DataObject;

struct Child {
  std::unique_ptr<DataObject> object;  // a nested object, or
  std::string                 reference;  // a reference "{ name }" (object null)
};

struct DataObject {
  const Template*          tmpl = nullptr;
  std::string              name;
  std::vector<Value>       values;   // the members' primitives, flattened in order
  std::vector<std::string> strings;
  std::vector<Child>       children;
};

struct Document {
  TemplateSet                              templates;  // owns what objects point to
  std::vector<std::unique_ptr<DataObject>> objects;    // top level, in file order

  // The first object of this name anywhere in the file (depth first), or null. Looks names
  // up in an index made at the first call, so a file of many references stays cheap.
  const DataObject* FindByName(std::string_view name) const;
  // Name comparisons FindByName has made, its index included (tests check it grows
  // linearly with the file, give or take a logarithm).
  uint64_t NameCompares() const { return nameCompares_; }

 private:
  mutable std::vector<std::pair<std::string_view, const DataObject*>> names_;  // sorted
  mutable bool     indexed_ = false;
  mutable uint64_t nameCompares_ = 0;
};

// Parses a whole file. Templates it declares are added to a copy of base.
Status ParseDocument(std::span<const uint8_t> bytes, const TemplateSet& base, Document& out);

}  // namespace xfile
