// The DirectX File interfaces the kit's loader walks: sources, enumeration order, types.
#include <gtest/gtest.h>

#include <string>

#include "platform/xfile/dxfile.h"

namespace {

// The path is joined at compile time from the SUMROOM_FIXTURES macro, so the tests do not depend
// on the working directory.
std::string Fixture(const char* name) { return std::string(SUMROOM_FIXTURES) + "/xfile/" + name; }

TEST(DxFile, EnumeratesTopLevelObjectsInFileOrderWithTheirTypes) {
  IDirectXFile* file = nullptr;
  ASSERT_EQ(DirectXFileCreate(&file), DXFILE_OK);
  ASSERT_EQ(file->RegisterTemplates(D3DRM_XTEMPLATES, D3DRM_XTEMPLATE_BYTES), DXFILE_OK);
  std::string path = Fixture("two_frames.x");
  IDirectXFileEnumObject* en = nullptr;
  ASSERT_EQ(file->CreateEnumObject(path.data(), DXFILELOAD_FROMFILE, &en), DXFILE_OK);
  // One entry per object in file order; the header object is enumerated like the rest and has an
  // empty name.
  const GUID* want[] = {&xfile::TID_DXFILEHeader, &TID_D3DRMMaterial, &TID_D3DRMFrame, &TID_D3DRMFrame};
  const char* names[] = {"", "Shiny", "Body", "HAND"};
  IDirectXFileData* data = nullptr;
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(en->GetNextDataObject(&data), DXFILE_OK) << i;
    const GUID* type = nullptr;
    ASSERT_EQ(data->GetType(&type), DXFILE_OK);
    EXPECT_TRUE(*type == *want[i]) << i;
    char buf[16];
    // GetName takes the size by pointer, so the full capacity is set afresh for each object.
    DWORD size = sizeof buf;
    ASSERT_EQ(data->GetName(buf, &size), DXFILE_OK);
    EXPECT_STREQ(buf, names[i]);
    // Two bytes cannot hold even "Body" or "HAND", which need five with the terminator. An empty
    // name needs just one, so the header object is left out of this check.
    DWORD small = 2;
    if (names[i][0]) {
      EXPECT_EQ(data->GetName(buf, &small), DXFILEERR_BADVALUE);
    }
    data->Release();
  }
  // At the end of the list the call must also null the pointer, which until then still holds the
  // address of the object released in the last pass.
  EXPECT_EQ(en->GetNextDataObject(&data), DXFILEERR_NOMOREOBJECTS);
  EXPECT_EQ(data, nullptr);
  en->Release();
  file->Release();
}

TEST(DxFile, SourcesThatFail) {
  IDirectXFile* file = nullptr;
  ASSERT_EQ(DirectXFileCreate(&file), DXFILE_OK);
  IDirectXFileEnumObject* en = nullptr;
  // Without registered templates even a good file has no template for its objects.
  std::string path = Fixture("two_frames.x");
  EXPECT_LT(file->CreateEnumObject(path.data(), DXFILELOAD_FROMFILE, &en), 0);
  // The template is cut off after its brace. The length passed is sizeof minus one, so the
  // terminating NUL is not part of the source.
  char junk[] = "xof 0302txt 0064 template {";
  EXPECT_LT(file->RegisterTemplates(junk, sizeof junk - 1), 0);
  // The same object accepts good templates after a failed registration, so the errors below come
  // from the sources and not from missing templates.
  ASSERT_EQ(file->RegisterTemplates(D3DRM_XTEMPLATES, D3DRM_XTEMPLATE_BYTES), DXFILE_OK);
  std::string missing = Fixture("no_such.x");
  EXPECT_EQ(file->CreateEnumObject(missing.data(), DXFILELOAD_FROMFILE, &en), DXFILEERR_FILENOTFOUND);
  DXFILELOADMEMORY mem{junk, sizeof junk - 1};
  EXPECT_LT(file->CreateEnumObject(&mem, DXFILELOAD_FROMMEMORY, &en), 0);
  EXPECT_EQ(en, nullptr);
  // The resource name is an integer id carried in the pointer, as Win32's MAKEINTRESOURCE does;
  // the next case uses a real string instead.
  DXFILELOADRESOURCE wrongType{nullptr, reinterpret_cast<LPCSTR>(uintptr_t(124)), "BITMAP"};
  EXPECT_EQ(file->CreateEnumObject(&wrongType, DXFILELOAD_FROMRESOURCE, &en), DXFILEERR_RESOURCENOTFOUND);
  DXFILELOADRESOURCE byName{nullptr, "robot", "XFILE"};
  EXPECT_EQ(file->CreateEnumObject(&byName, DXFILELOAD_FROMRESOURCE, &en), DXFILEERR_RESOURCENOTFOUND);
  file->Release();
}

}  // namespace
