// DirectX File as the model kit's loader calls it: create the file object, register
// templates, enumerate a file's top-level data objects. Sources are a resource of the
// program (platform/res), a file, or memory. Objects are released with Release().
#pragma once

#include "platform/win32/win_types.h"
#include "platform/xfile/x_document.h"
#include "platform/xfile/x_errors.h"
#include "platform/xfile/x_templates.h"

using DXFILELOADOPTIONS = DWORD;
constexpr DXFILELOADOPTIONS DXFILELOAD_FROMFILE     = 0x00;
constexpr DXFILELOADOPTIONS DXFILELOAD_FROMRESOURCE = 0x01;
constexpr DXFILELOADOPTIONS DXFILELOAD_FROMMEMORY   = 0x02;

constexpr HRESULT DXFILE_OK                   = S_OK;
constexpr HRESULT DXFILEERR_BADVALUE          = xfile::kErrBadValue;
constexpr HRESULT DXFILEERR_NOTFOUND          = xfile::kErrNotFound;
constexpr HRESULT DXFILEERR_FILENOTFOUND      = xfile::kErrFileNotFound;
constexpr HRESULT DXFILEERR_RESOURCENOTFOUND  = xfile::kErrResourceNotFound;
constexpr HRESULT DXFILEERR_BADRESOURCE       = xfile::kErrBadResource;
constexpr HRESULT DXFILEERR_PARSEERROR        = xfile::kErrParseError;
constexpr HRESULT DXFILEERR_NOMOREOBJECTS     = xfile::kErrNoMoreObjects;

// lpName is MAKEINTRESOURCE(id) or a name; lpType "XFILE". hModule 0: the program itself.
struct DXFILELOADRESOURCE {
  HMODULE hModule;
  LPCSTR  lpName;
  LPCSTR  lpType;
};

struct DXFILELOADMEMORY {
  LPVOID lpMemory;
  DWORD  dSize;
};

class IDirectXFileData {
 public:
  HRESULT GetType(const GUID** type);
  // Copies the object's name with its NUL; *size in: buffer size, out: bytes needed.
  HRESULT GetName(LPSTR name, DWORD* size);
  ULONG   Release();

  // The parsed object and the file it came from (valid while the enumerator lives).
  const xfile::DataObject& Object() const { return *object_; }
  const xfile::Document&   Document() const { return *doc_; }

 private:
  friend class IDirectXFileEnumObject;
  IDirectXFileData(const xfile::DataObject* o, const xfile::Document* d) : object_(o), doc_(d) {}
  const xfile::DataObject* object_;
  const xfile::Document*   doc_;
};

class IDirectXFileEnumObject {
 public:
  // The next top-level data object; DXFILEERR_NOMOREOBJECTS after the last.
  HRESULT GetNextDataObject(IDirectXFileData** out);
  ULONG   Release();

 private:
  friend class IDirectXFile;
  IDirectXFileEnumObject() = default;
  xfile::Document doc_;
  size_t          next_ = 0;
};

class IDirectXFile {
 public:
  // Registers the templates declared in a .x file image (text or binary).
  HRESULT RegisterTemplates(LPVOID data, DWORD size);
  // Parses the whole source; a malformed file fails here with its negative result.
  HRESULT CreateEnumObject(LPVOID source, DXFILELOADOPTIONS options, IDirectXFileEnumObject** out);
  ULONG   Release();

 private:
  friend HRESULT DirectXFileCreate(IDirectXFile** out);
  IDirectXFile() = default;
  xfile::TemplateSet templates_;
};

using LPDIRECTXFILE           = IDirectXFile*;
using LPDIRECTXFILEENUMOBJECT = IDirectXFileEnumObject*;
using LPDIRECTXFILEDATA       = IDirectXFileData*;

// The failure point "DirectXFileCreate" of the test seam applies.
HRESULT DirectXFileCreate(IDirectXFile** out);

// Our standard template text, for RegisterTemplates.
#define D3DRM_XTEMPLATES      (const_cast<char*>(xfile::kStandardTemplates.data()))
#define D3DRM_XTEMPLATE_BYTES (static_cast<DWORD>(xfile::kStandardTemplates.size()))

using xfile::TID_D3DRMFrame;
using xfile::TID_D3DRMMesh;
using xfile::TID_D3DRMFrameTransformMatrix;
using xfile::TID_D3DRMMaterial;
