/*
 * Implements the BASIC string functions over byte views. Each 1-based position becomes a 0-based
 * offset for std::string_view's find and substr. A start past the end gives 0 or an empty string,
 * and a negative start or length raises InvalidCall through Raise. Case handling changes the ASCII
 * letters only.
 */
#include "platform/runtime/Strings.h"

#include <algorithm>

#include "platform/runtime/Error.h"

namespace vb {

namespace {
// Only 'a' to 'z' change; any other byte, including each byte of a UTF-8 multibyte sequence,
// passes through as it is.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

long InStr(long start, std::string_view text, std::string_view find) {
  if (start < 1) Raise(err::InvalidCall);
  // This guard keeps an empty `find` from matching at the very end: "abc" from start 4 gives 0,
  // where find alone would give offset 3, that is 4.
  if (static_cast<size_t>(start) > text.size()) return 0;
  // InStr(2, "abcab", "ab"): the search from offset 1 finds offset 3, which is returned as 4.
  size_t at = text.find(find, static_cast<size_t>(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<long>(at + 1);
}

std::string Left(std::string_view text, long length) {
  if (length < 0) Raise(err::InvalidCall);
  return std::string(text.substr(0, static_cast<size_t>(length)));
}

std::string Right(std::string_view text, long length) {
  if (length < 0) Raise(err::InvalidCall);
  // The clamp keeps text.size() - n from wrapping below zero: Right("abc", 5) gives n = 3 and the
  // whole text.
  size_t n = std::min(text.size(), static_cast<size_t>(length));
  return std::string(text.substr(text.size() - n));
}

std::string Mid(std::string_view text, long start) {
  if (start < 1) Raise(err::InvalidCall);
  if (static_cast<size_t>(start) > text.size()) return {};
  return std::string(text.substr(static_cast<size_t>(start - 1)));
}

std::string Mid(std::string_view text, long start, long length) {
  if (start < 1 || length < 0) Raise(err::InvalidCall);
  if (static_cast<size_t>(start) > text.size()) return {};
  // substr clamps the length to the bytes that remain: Mid("abcdef", 5, 10) gives "ef".
  return std::string(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length)));
}

std::string LTrim(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(text.substr(i));
}

std::string RTrim(std::string_view text) {
  size_t i = text.find_last_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(text.substr(0, i + 1));
}

// An all-blank text becomes empty in RTrim's npos case, so LTrim gets an empty view.
std::string Trim(std::string_view text) { return LTrim(RTrim(text)); }

std::string UCase(std::string_view text) {
  std::string s(text);
  std::transform(s.begin(), s.end(), s.begin(), upper);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first, so std::equal never reads past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace vb
