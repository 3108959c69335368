#include "platform/render/Texture.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/PngFile.h"

namespace tg {
namespace {

// A texture's row 0 is the image's bottom row, while every other reader of
// PNG files (screenshots checked by tests, icons) expects the top row first:
// loading a texture must not turn the images those readers see.
TEST(Texture, PngsLoadBottomRowFirstWithoutTurningOtherImageReads) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("tg_texture_rows_" + std::to_string(::getpid()) + ".png");
  const std::vector<uint8_t> redOverBlue = {255, 0, 0, 255, 0, 0, 255, 255};
  ASSERT_TRUE(WritePng(path.string(), 1, 2, redOverBlue));

  auto texture = Texture::LoadPng(path.string());
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->GetPixel(0, 0), Color(0, 0, 1, 1));
  EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1));

  int w = 0, h = 0, n = 0;
  stbi_uc* rgb = stbi_load(path.string().c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb[0], 255) << "the top row, red, comes first";
  EXPECT_EQ(rgb[2], 0);
  stbi_image_free(rgb);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tg
