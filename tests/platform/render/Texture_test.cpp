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

// The font atlases keep one byte a pixel: they read as white with that
// byte as alpha, a colour written into them keeps only its alpha, and a
// whole image must come in their size.
TEST(Texture, WhiteAlphaTexturesHoldOnlyCoverage) {
  Texture atlas(3, 2, "atlas", PixelFormat::WhiteAlpha8);
  EXPECT_EQ(atlas.Pixels().size(), 6u);
  EXPECT_EQ(atlas.GetPixel(2, 1), Color(1)) << "made opaque white, like an RGBA texture";

  atlas.SetPixel(1, 0, Color(0.2f, 0.4f, 0.6f, 0.0f));
  EXPECT_EQ(atlas.GetPixel(1, 0), Color(1, 1, 1, 0));
  atlas.SetPixels({0, 51, 102, 153, 204, 255});
  EXPECT_EQ(atlas.GetPixel(1, 0), Color(1, 1, 1, 0.2f));
  EXPECT_EQ(atlas.GetPixel(0, 1), Color(1, 1, 1, 0.6f));

  const uint64_t version = atlas.Version();
  atlas.SetPixels(std::vector<uint8_t>(6 * 4, 0));
  EXPECT_EQ(atlas.Version(), version) << "RGBA bytes for a one-byte texture are refused";
  EXPECT_EQ(atlas.GetPixel(0, 1), Color(1, 1, 1, 0.6f));

  const Texture copy(atlas);
  EXPECT_EQ(copy.Format(), PixelFormat::WhiteAlpha8);
  EXPECT_EQ(copy.GetPixel(0, 1), Color(1, 1, 1, 0.6f));
}

}  // namespace
}  // namespace tg
