// Fluent def of a text reveal:
//   Tween::Reveal(get, set).To("120").Over(1).Scramble().Delay(0.5f)
#pragma once

#include <string>

#include "platform/tween/RevealTween.h"
#include "platform/tween/TweenDef.h"

namespace tg {

class RevealDef final : public TimedOptions<RevealDef, RevealTween> {
 public:
  RevealDef(std::function<std::string()> get, std::function<void(std::string)> set)
      : TimedOptions(std::make_shared<RevealTween>(std::move(get), std::move(set))) {}

  RevealDef& To(std::string text) {
    node().text = std::move(text);
    return *this;
  }
  // Hidden characters show as random numerals.
  RevealDef& Scramble(bool on = true) {
    node().scramble = on;
    return *this;
  }
};

}  // namespace tg
