/*
 * Turns label markup into styled spans in one pass from left to right. Parse finds the next '<',
 * emits the text before it in the current style, then changes the style, adds a sprite or emits
 * the bracketed part as literal text. The style is a bold depth and a stack of colours, local to
 * the call and tracked separately, so bold and colour tags may close in either order. AddText and
 * AddSprite copy the style into the span, and only AddText feeds the plain text.
 */
#include "platform/text/RichText.h"

#include <algorithm>
#include <cctype>

namespace tg {
namespace {

// Only s is lowercased, so the prefix must be passed in lower case; a capital letter in it would
// never match.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool EqualsNoCase(std::string_view s, std::string_view word) {
  return s.size() == word.size() && StartsWithNoCase(s, word);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// An attribute value, with or without quotes.
std::string_view Unquote(std::string_view v) {
  v = Trim(v);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

void RichText::AddText(std::string_view text, bool bold, const std::optional<Color>& color) {
  if (text.empty()) return;
  plain_ += text;
  if (!spans_.empty()) {
    RichSpan& last = spans_.back();
    // Equal style extends the last span, so "a<x>b" makes three AddText calls (the unknown tag is
    // literal text) but ends as one span.
    if (!last.IsSprite() && last.bold == bold && last.color == color) {
      last.text += text;
      return;
    }
  }
  spans_.push_back(RichSpan{std::string(text), {}, bold, color});
}

void RichText::AddSprite(std::string name, bool bold, const std::optional<Color>& color) {
  spans_.push_back(RichSpan{{}, std::move(name), bold, color});
}

RichText RichText::Parse(std::string_view s) {
  RichText out;
  int boldDepth = 0;
  std::vector<Color> colors;
  auto color = [&]() -> std::optional<Color> {
    if (colors.empty()) return std::nullopt;
    return colors.back();
  };

  size_t i = 0;
  while (i < s.size()) {
    size_t open = s.find('<', i);
    if (open == std::string_view::npos) {
      out.AddText(s.substr(i), boldDepth > 0, color());
      break;
    }
    out.AddText(s.substr(i, open - i), boldDepth > 0, color());
    size_t close = s.find_first_of("<>", open + 1);
    if (close == std::string_view::npos || s[close] == '<') {
      // No '>' before the next '<' (or the end): this '<' is plain text.
      out.AddText(s.substr(open, 1), boldDepth > 0, color());
      i = open + 1;
      continue;
    }
    std::string_view tag = Trim(s.substr(open + 1, close - open - 1));
    bool known = true;
    if (EqualsNoCase(tag, "b")) {
      ++boldDepth;
    } else if (EqualsNoCase(tag, "/b")) {
      // Clamped at 0, or a stray closing tag would cancel the next opening one.
      boldDepth = std::max(0, boldDepth - 1);
    } else if (EqualsNoCase(tag, "/color")) {
      if (!colors.empty()) colors.pop_back();
    } else if (StartsWithNoCase(tag, "color=")) {
      Color c;
      known = ParseHtmlColor(std::string(Unquote(tag.substr(6))), c);
      if (known) colors.push_back(c);
    } else if (StartsWithNoCase(tag, "sprite") && tag.size() > 6 && std::isspace(static_cast<unsigned char>(tag[6]))) {
      std::string_view attrs = Trim(tag.substr(6));
      known = StartsWithNoCase(attrs, "name=");
      if (known) {
        // For "gold coin" in quotes followed by x=1, the closing quote is found at index 10 and 11
        // characters are kept, so Unquote yields gold coin. With no closing quote, npos + 1 wraps
        // to 0, the name comes out empty and the whole tag is shown as text.
        std::string_view value = attrs.substr(5);
        // Further attributes (after a space outside quotes) are not ours.
        if (!value.empty() && value.front() != '"' && value.front() != '\'')
          value = value.substr(0, value.find_first_of(" \t"));
        else if (!value.empty())
          value = value.substr(0, value.find(value.front(), 1) + 1);
        std::string_view name = Unquote(value);
        known = !name.empty();
        if (known) out.AddSprite(std::string(name), boldDepth > 0, color());
      }
    } else {
      known = false;
    }
    // Taken from s and not from the trimmed tag, so a rejected tag appears with its brackets and
    // spaces as typed.
    if (!known) out.AddText(s.substr(open, close - open + 1), boldDepth > 0, color());
    i = close + 1;
  }
  return out;
}

}  // namespace tg
