/*
 * Cuts the target and the old text at character offsets that OnBegin measures once, so Show must
 * run after it and does not split a valid UTF-8 sequence.
 */
#include "platform/tween/RevealTween.h"

#include <algorithm>
#include <cmath>

namespace tg {
namespace {

std::vector<size_t> CodePointStarts(const std::string& s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

}  // namespace

void RevealTween::OnBegin() {
  start_ = get_();
  targetStarts_ = CodePointStarts(text);
  startStarts_ = CodePointStarts(start_);
}

void RevealTween::Show(int, float eased) {
  size_t count = targetStarts_.size() - 1;
  if (eased >= 1) {
    set_(text);
    return;
  }
  // The lower bound of 0 keeps an undershooting curve from becoming a huge unsigned index.
  size_t shown = static_cast<size_t>(std::floor(std::max(0.0f, eased) * static_cast<float>(count)));
  shown = std::min(shown, count);
  std::string out = text.substr(0, targetStarts_[shown]);
  if (scramble) {
    const TweenRandom* random = Context().random;
    for (size_t i = shown; i < count; ++i) {
      int digit = random ? static_cast<int>((*random)(0, 10)) : 0;
      out += static_cast<char>('0' + std::clamp(digit, 0, 9));
    }
  } else if (shown + 1 < startStarts_.size()) {
    // Target "120" over "abcd" at 0.5: floor(1.5) is 1, which gives "1bcd".
    out += start_.substr(startStarts_[shown]);
  }
  set_(out);
}

}  // namespace tg
