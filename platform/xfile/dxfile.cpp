/*
 * Implements the DirectX File entry points on top of the xfile parser. DirectXFileCreate makes the
 * file object, RegisterTemplates fills its template set, and CreateEnumObject parses a whole
 * source with those templates into an enumerator. The enumerator then hands out one small wrapper
 * per top-level object. Wrappers point into the enumerator's document, so they must not be used
 * after it is released.
 */
#include "platform/xfile/dxfile.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/res/resources.h"
#include "platform/win32/file_read.h"
#include "platform/win32/layer.h"

namespace {

// The room's largest model is a 2.4 MiB text .x; a file past this is no model of ours, and
// refusing it keeps a bad path from reading a whole disk image into memory.
constexpr size_t kMaxModelFileBytes = 16 << 20;

}  // namespace

HRESULT IDirectXFileData::GetType(const GUID** type) {
  if (!type) return DXFILEERR_BADVALUE;
  *type = &object_->tmpl->guid;
  return DXFILE_OK;
}

HRESULT IDirectXFileData::GetName(LPSTR name, DWORD* size) {
  if (!size) return DXFILEERR_BADVALUE;
  // The count includes the NUL: a three-letter name needs 4 bytes, an unnamed object 1.
  DWORD need = DWORD(object_->name.size() + 1);
  if (name) {
    if (*size < need) return DXFILEERR_BADVALUE;
    std::memcpy(name, object_->name.c_str(), need);
  }
  *size = need;
  return DXFILE_OK;
}

ULONG IDirectXFileData::Release() {
  // There is no reference count: the first Release destroys the object, so call it exactly once.
  delete this;
  return 0;
}

HRESULT IDirectXFileEnumObject::GetNextDataObject(IDirectXFileData** out) {
  if (!out) return DXFILEERR_BADVALUE;
  *out = nullptr;
  if (next_ >= doc_.objects.size()) return DXFILEERR_NOMOREOBJECTS;
  *out = new (std::nothrow) IDirectXFileData(doc_.objects[next_].get(), &doc_);
  if (!*out) return E_OUTOFMEMORY;
  // Advances only once the wrapper exists, so a call that ran out of memory can be repeated for
  // the same object.
  ++next_;
  return DXFILE_OK;
}

ULONG IDirectXFileEnumObject::Release() {
  delete this;
  return 0;
}

HRESULT IDirectXFile::RegisterTemplates(LPVOID data, DWORD size) {
  if (!data) return DXFILEERR_BADVALUE;
  xfile::Status s = templates_.Register({static_cast<const uint8_t*>(data), size});
  if (!s.ok()) platform::Trace("xfile", "templates: " + s.message);
  return s.code;
}

HRESULT IDirectXFile::CreateEnumObject(LPVOID source, DXFILELOADOPTIONS options,
                                       IDirectXFileEnumObject** out) {
  if (!source || !out) return DXFILEERR_BADVALUE;
  *out = nullptr;
  // Declared outside the switch because bytes may view it until ParseDocument has finished.
  std::vector<uint8_t> fileBytes;
  std::span<const uint8_t> bytes;
  std::string what;
  switch (options) {
    case DXFILELOAD_FROMRESOURCE: {
      auto* r = static_cast<DXFILELOADRESOURCE*>(source);
      uintptr_t id = reinterpret_cast<uintptr_t>(r->lpName);
      // Only integer ids are accepted: a value with bits above the low 16 is a string pointer and
      // is refused.
      if (r->hModule || !r->lpType || std::strcmp(r->lpType, "XFILE") != 0 || id >> 16)
        return DXFILEERR_RESOURCENOTFOUND;
      bytes = platform::res::FindModel(int(id));
      if (bytes.empty()) return DXFILEERR_RESOURCENOTFOUND;
      what = "resource " + std::to_string(id);
      break;
    }
    case DXFILELOAD_FROMMEMORY: {
      auto* m = static_cast<DXFILELOADMEMORY*>(source);
      if (!m->lpMemory) return DXFILEERR_BADVALUE;
      bytes = {static_cast<const uint8_t*>(m->lpMemory), m->dSize};
      what = "memory";
      break;
    }
    case DXFILELOAD_FROMFILE:
      if (const platform::FileRead read = platform::ReadBoundedFile(platform::ResolvePath(static_cast<const char*>(source)),
                                                                    kMaxModelFileBytes, fileBytes);
          read != platform::FileRead::Ok) {
        if (read == platform::FileRead::TooLong)
          platform::Trace("xfile", std::string(static_cast<const char*>(source)) + ": longer than " +
                                       std::to_string(kMaxModelFileBytes) + " bytes");
        return DXFILEERR_FILENOTFOUND;
      }
      bytes = fileBytes;
      what = static_cast<const char*>(source);
      break;
    default:
      return DXFILEERR_BADVALUE;
  }
  auto* e = new (std::nothrow) IDirectXFileEnumObject();
  if (!e) return E_OUTOFMEMORY;
  // Parses straight into the enumerator's own document, which takes a copy of templates_.
  // Templates registered later do not reach this enumerator, and it does not depend on this object
  // staying alive.
  xfile::Status s = xfile::ParseDocument(bytes, templates_, e->doc_);
  if (!s.ok()) {
    platform::Trace("xfile", what + ": " + s.message);
    delete e;
    return s.code;
  }
  *out = e;
  return DXFILE_OK;
}

ULONG IDirectXFile::Release() {
  delete this;
  return 0;
}

HRESULT DirectXFileCreate(IDirectXFile** out) {
  if (!out) return DXFILEERR_BADVALUE;
  *out = nullptr;
  // Taken after *out is nulled, so a forced failure looks to the caller like a real one.
  if (auto fault = platform::TakeFault("DirectXFileCreate")) return *fault;
  *out = new (std::nothrow) IDirectXFile();
  return *out ? DXFILE_OK : E_OUTOFMEMORY;
}
