// Writing RGBA images as PNG files (screenshots).
//
// PngWriter streams an image row by row, top row first, so an image far
// larger than the screen never has to be held whole: each row is filtered
// and fed to the compressor, which writes the file as its output fills.
//
//   PngWriter png(path, width, height);
//   for (each row, top first) png.AddRow(row);   // width x 4 bytes
//   bool saved = png.Finish();
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tg {

class PngWriter {
 public:
  PngWriter(std::string path, int width, int height);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Ignored once something failed or every row is in.
  void AddRow(const uint8_t* rgba);
  // Ends the file; false (logged) when it could not be written whole or a
  // row is missing. An unfinished file is removed.
  bool Finish();

 private:
  struct Stream;
  void Fail(const std::string& why);
  void Deflate(int flush);
  void WriteChunk(const char type[4], const uint8_t* data, size_t size);

  std::string path_;
  int width_ = 0, height_ = 0, rows_ = 0;
  std::FILE* file_ = nullptr;
  std::unique_ptr<Stream> stream_;
  std::vector<uint8_t> filtered_, out_;
  bool failed_ = false;
};

// `rgba` is width x height x 4 bytes, top row first. False (logged) when
// the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace tg
