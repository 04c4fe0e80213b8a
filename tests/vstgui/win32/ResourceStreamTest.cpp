// The read-only stream over a resource (Windows only), and the "DATA"
// fallback that GDI+ decodes through it.
#include <gtest/gtest.h>

#include <cstring>

#include "vstgui/CBitmap.h"
#include "vstgui/platform/win32/ResourceStream.h"

namespace VSTGUI {
namespace testing {
namespace {

using platform::ResourceStream;

// Each test gets a new stream opened on resource 131 of type "PNG" in the test program itself, and
// its length taken from Stat; a failed ASSERT in SetUp skips the test body.
class ResourceStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stream = new ResourceStream();
    ASSERT_TRUE(stream->open(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(131), "PNG"));
    STATSTG statistics;
    ASSERT_EQ(stream->Stat(&statistics, STATFLAG_NONAME), S_OK);
    size = statistics.cbSize.QuadPart;
    // Over 16 bytes, so the eight-byte signature, the four-byte length after it and the seeks to
    // positions 4 and size - 1 all fall inside the resource.
    ASSERT_GT(size, 16u);
  }
  // Release rather than delete: the stream is a COM object, and this drops the reference that the
  // fixture holds.
  void TearDown() override { stream->Release(); }

  HRESULT seek(int64_t move, DWORD origin, uint64_t* position = nullptr) {
    LARGE_INTEGER distance;
    distance.QuadPart = move;
    ULARGE_INTEGER newPosition;
    // A preset value, so a Seek that never writes the new position shows up as 12345 instead of an
    // unset number.
    newPosition.QuadPart = 12345;
    const HRESULT result = stream->Seek(distance, origin, &newPosition);
    if (position != nullptr) {
      *position = newPosition.QuadPart;
    }
    return result;
  }

  ResourceStream* stream = nullptr;
  uint64_t size = 0;
};

TEST_F(ResourceStreamTest, ReadsWholeRequestsOrNothing) {
  unsigned char signature[8] = {};
  // Preset to 99 so a Read that leaves the count unwritten fails the check.
  ULONG read = 99;
  ASSERT_EQ(stream->Read(signature, 8, &read), S_OK);
  EXPECT_EQ(read, 8u);
  EXPECT_EQ(std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8), 0);

  unsigned char rest[8] = {};
  // After 8 bytes are read, a request for size bytes would run 8 past the end, so Read must refuse
  // it whole: S_FALSE, a count of 0, and nothing copied into the 8-byte buffer.
  EXPECT_EQ(stream->Read(rest, static_cast<ULONG>(size), &read), S_FALSE);
  EXPECT_EQ(read, 0u);
  // A count that would wrap a 32-bit sum around reads nothing either.
  EXPECT_EQ(stream->Read(rest, 0xFFFFFFF8u, nullptr), S_FALSE);
  // Nothing moved: the next bytes are the header chunk's length, 13.
  ASSERT_EQ(stream->Read(rest, 4, nullptr), S_OK);
  // A PNG chunk length is big-endian, so the 13 is in the fourth byte.
  EXPECT_EQ(rest[3], 13);
}

// Only positions 0 to size - 1 are valid. From 4, a move of -2 reaches 2. From 2, -3 would give -1
// and size - 2 would give size, so both fail. A failed Seek leaves the position where it was.
TEST_F(ResourceStreamTest, SeeksOnlyToPositionsBeforeTheEnd) {
  uint64_t position = 0;
  EXPECT_EQ(seek(static_cast<int64_t>(size) - 1, STREAM_SEEK_SET, &position), S_OK);
  EXPECT_EQ(position, size - 1);
  EXPECT_EQ(seek(static_cast<int64_t>(size), STREAM_SEEK_SET), S_FALSE);
  EXPECT_EQ(seek(-1, STREAM_SEEK_SET), S_FALSE);
  EXPECT_EQ(seek(4, STREAM_SEEK_SET), S_OK);
  EXPECT_EQ(seek(-2, STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(position, 2u);
  EXPECT_EQ(seek(-3, STREAM_SEEK_CUR), S_FALSE);
  EXPECT_EQ(seek(static_cast<int64_t>(size) - 2, STREAM_SEEK_CUR), S_FALSE);
  EXPECT_EQ(seek(0, STREAM_SEEK_END), S_FALSE);
  // 7 is none of the three STREAM_SEEK origins.
  EXPECT_EQ(seek(0, 7), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->Revert(), S_OK);
  // After Revert the stream is back at position 0.
  EXPECT_EQ(seek(0, STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(position, 0u);
}

TEST_F(ResourceStreamTest, AnswersOnlyTheStreamInterfacesAndNoWriting) {
  // Every one of the three interfaces gives the same IStream pointer and adds a reference, which
  // the Release in the loop gives back.
  for (REFIID iid : {IID_IUnknown, IID_IStream, IID_ISequentialStream}) {
    void* object = nullptr;
    ASSERT_EQ(stream->QueryInterface(iid, &object), S_OK);
    EXPECT_EQ(object, static_cast<IStream*>(stream));
    stream->Release();
  }
  // Non-null to start with, so the check below shows that a refused query clears the out pointer.
  void* object = &object;
  EXPECT_EQ(stream->QueryInterface(IID_IDispatch, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  ULARGE_INTEGER any{};
  EXPECT_EQ(stream->Write("x", 1, nullptr), E_NOTIMPL);
  EXPECT_EQ(stream->SetSize(any), E_NOTIMPL);
  EXPECT_EQ(stream->Commit(0), E_NOTIMPL);
  EXPECT_EQ(stream->LockRegion(any, any, 0), E_NOTIMPL);
  IStream* clone = nullptr;
  EXPECT_EQ(stream->Clone(&clone), E_NOTIMPL);
}

// Resource 300 is decoded into a 40 x 50 platform image, and no pixel buffer is made.
TEST(DataResourceFallback, GdiplusDecodesTheImageThroughTheStream) {
  auto* bitmap = new CBitmap(300);
  EXPECT_EQ(bitmap->getWidth(), 40);
  EXPECT_EQ(bitmap->getHeight(), 50);
  EXPECT_EQ(bitmap->getPixels(), nullptr);
  EXPECT_NE(bitmap->getPlatformImage(), nullptr);
  // release, not delete: CBitmap is reference-counted.
  bitmap->release();
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
