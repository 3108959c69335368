/*
 * Writes an RGBA image as a PNG file while its rows arrive. The constructor writes the signature
 * and header and starts zlib; AddRow filters a row and passes it to Deflate, which sends
 * compressed bytes on to WriteChunk. Finish flushes the rest and closes the file. The first
 * failure sets failed_, which turns later rows and chunks into no-ops and makes Finish delete the
 * file.
 */
#include "platform/render/PngFile.h"

#include <zlib.h>

#include <array>
#include <cstring>

#include "platform/render/RenderLog.h"

namespace tg {
namespace {

// Size of the output buffer and so the most data one IDAT chunk carries.
constexpr size_t kChunkBytes = 1 << 16;
// Screenshots are large (4x the screen): fast compression keeps F12 quick,
// and the flat colours of the game still pack well.
constexpr int kCompressionLevel = 1;
constexpr uint8_t kSubFilter = 1;

// PNG stores integers with the high byte first: 800 becomes 0, 0, 3, 32.
void PutBigEndian(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v >> 24);
  at[1] = static_cast<uint8_t>(v >> 16);
  at[2] = static_cast<uint8_t>(v >> 8);
  at[3] = static_cast<uint8_t>(v);
}

}  // namespace

struct PngWriter::Stream {
  z_stream z{};
  // Set once deflateInit succeeded, as only then is there a zlib state to end.
  bool open = false;
  ~Stream() {
    if (open) deflateEnd(&z);
  }
};

PngWriter::PngWriter(std::string path, int width, int height)
    : path_(std::move(path)), width_(width), height_(height), stream_(std::make_unique<Stream>()) {
  if (width < 1 || height < 1) {
    Fail("has no pixels");
    return;
  }
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) {
    Fail("cannot be opened");
    return;
  }
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::fwrite(kSignature, 1, sizeof kSignature, file_) != sizeof kSignature) Fail("cannot be written");
  // The last three bytes stay zero: standard compression, standard filtering, no interlacing.
  std::array<uint8_t, 13> header{};
  PutBigEndian(&header[0], static_cast<uint32_t>(width));
  PutBigEndian(&header[4], static_cast<uint32_t>(height));
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  WriteChunk("IHDR", header.data(), header.size());
  if (deflateInit(&stream_->z, kCompressionLevel) != Z_OK) {
    Fail("cannot be compressed");
    return;
  }
  stream_->open = true;
  filtered_.resize(1 + static_cast<size_t>(width) * 4);
  out_.resize(kChunkBytes);
  stream_->z.next_out = out_.data();
  stream_->z.avail_out = static_cast<uInt>(out_.size());
}

PngWriter::~PngWriter() {
  // Never finished: what was written is no image.
  if (file_) {
    std::fclose(file_);
    std::remove(path_.c_str());
  }
}

void PngWriter::Fail(const std::string& why) {
  // Only the first reason is logged; later ones tend to follow from it.
  if (!failed_) RenderLog("image '" + path_ + "' " + why + "; not written");
  failed_ = true;
}

void PngWriter::WriteChunk(const char type[4], const uint8_t* data, size_t size) {
  if (failed_) return;
  uint8_t head[8];
  PutBigEndian(head, static_cast<uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  // The checksum covers the type and the data but not the length.
  uLong crc = crc32(0, head + 4, 4);
  // For a null buffer crc32 returns its start value, which would discard the type's checksum in
  // the empty IEND chunk.
  if (size) crc = crc32(crc, data, static_cast<uInt>(size));
  uint8_t tail[4];
  PutBigEndian(tail, static_cast<uint32_t>(crc));
  if (std::fwrite(head, 1, 8, file_) != 8 || (size && std::fwrite(data, 1, size, file_) != size) ||
      std::fwrite(tail, 1, 4, file_) != 4)
    Fail("cannot be written");
}

// Calls deflate until the input is used up or, with Z_FINISH, the stream has ended. A full buffer
// may hide more pending output, so it is written out and the loop goes round again. That extra
// call may find nothing to do and return Z_BUF_ERROR, which is harmless and not treated as a
// failure.
void PngWriter::Deflate(int flush) {
  z_stream& z = stream_->z;
  for (;;) {
    const int status = deflate(&z, flush);
    if (status == Z_STREAM_ERROR) return Fail("cannot be compressed");
    const bool full = z.avail_out == 0;
    const bool done = flush == Z_FINISH ? status == Z_STREAM_END : z.avail_in == 0 && !full;
    if (full || done) {
      const size_t bytes = out_.size() - z.avail_out;
      if (bytes) WriteChunk("IDAT", out_.data(), bytes);
      z.next_out = out_.data();
      z.avail_out = static_cast<uInt>(out_.size());
    }
    if (done || failed_) return;
  }
}

void PngWriter::AddRow(const uint8_t* rgba) {
  if (failed_ || rows_ == height_) return;
  // Each byte minus the same channel of the pixel to its left.
  filtered_[0] = kSubFilter;
  const size_t bytes = static_cast<size_t>(width_) * 4;
  // The first pixel has no left neighbour and is stored as it is.
  std::memcpy(&filtered_[1], rgba, 4);
  // Differences wrap modulo 256: 10 after 250 is stored as 16, and a reader adding 250 gets 10
  // again.
  for (size_t i = 4; i < bytes; ++i) filtered_[1 + i] = static_cast<uint8_t>(rgba[i] - rgba[i - 4]);
  z_stream& z = stream_->z;
  z.next_in = filtered_.data();
  z.avail_in = static_cast<uInt>(filtered_.size());
  Deflate(Z_NO_FLUSH);
  ++rows_;
}

bool PngWriter::Finish() {
  if (!failed_ && rows_ < height_) Fail("lacks " + std::to_string(height_ - rows_) + " rows");
  if (!failed_) Deflate(Z_FINISH);
  WriteChunk("IEND", nullptr, 0);
  if (!file_) return false;
  // Closing flushes buffered bytes, so a full disk may show up only here.
  if (std::fclose(file_) != 0) Fail("cannot be written");
  file_ = nullptr;
  if (failed_) std::remove(path_.c_str());
  return !failed_;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The cast comes first so the product is computed in size_t: 30000 x 20000 x 4 exceeds a 32-bit
  // int.
  if (width < 1 || height < 1 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    RenderLog("image for '" + path + "' has no pixels; not written");
    return false;
  }
  PngWriter png(path, width, height);
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) png.AddRow(&rgba[y * stride]);
  return png.Finish();
}

}  // namespace tg
