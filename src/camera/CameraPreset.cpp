/*
 * Ties the preset record's fields to the names they go by in data, so that presets can be authored
 * there.
 */
#include "camera/CameraPreset.h"

namespace tg {

void CameraPreset::Describe(TypeBuilder<CameraPreset>& t) {
  t.Name("CameraPreset")
      .Field("name", &CameraPreset::name)
      .Field("followOffset", &CameraPreset::followOffset)
      .Field("followSpeed", &CameraPreset::followSpeed)
      .Field("lookOffset", &CameraPreset::lookOffset)
      .Field("enabled", &CameraPreset::enabled);
}

}  // namespace tg
