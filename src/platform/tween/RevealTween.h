// RevealTween: reveals a label's target text left to right.
//
// At fraction f of the tween the first round-down(f x n) characters of the
// n-character target are shown. The rest is either scrambled numerals (one
// random digit per hidden character, redrawn every update: the counting-up
// look of the score screens) or what remains of the text the label had when
// the tween began. Characters are UTF-8 code points; rich-text tags are not
// interpreted, so a tag in the target is revealed like any other text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/tween/TimedTween.h"

namespace tg {

class RevealTween final : public TimedTween {
 public:
  RevealTween(std::function<std::string()> get, std::function<void(std::string)> set)
      : get_(std::move(get)), set_(std::move(set)) {}

  std::string text;      // the target text
  bool scramble = false; // numerals for the hidden characters

 protected:
  void OnBegin() override;
  void Show(int increments, float eased) override;

 private:
  std::function<std::string()> get_;
  std::function<void(std::string)> set_;
  std::string start_;
  std::vector<size_t> targetStarts_;  // byte offset of each code point, plus the end
  std::vector<size_t> startStarts_;
};

}  // namespace tg
