/*
 * Turns colour texts into RGB values with red in the low byte. A text is looked up first in a
 * fixed name table, then read as a number. From the four INI colour texts it builds a scheme,
 * filling in missing colours by darkening. It also picks black or white text for a background by
 * comparing relative luminance contrast.
 */
#include "mainwindow/ColorScheme.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/General.h"
#include "platform/runtime/Number.h"

namespace MainForm {

namespace {

struct Named {
  std::string_view name;
  int32_t rgb;
};

// Packs the channels as red + green·256 + blue·65536; for example, Rgb(255, 128, 0) is 255 + 32768
// = 0x0080FF.
constexpr int32_t Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

// Looked up in this order; the first match wins ("Purple" and "Magenta" are the same colour).
constexpr Named kNames[] = {
    {"White", Rgb(255, 255, 255)},
    {"LightGray", Rgb(224, 224, 224)},
    {"Gray", Rgb(192, 192, 192)},
    {"MediumGray", Rgb(128, 128, 128)},
    {"DarkGray", Rgb(64, 64, 64)},
    {"Black", Rgb(0, 0, 0)},
    {"PaleRed", Rgb(255, 192, 192)},
    {"LightRed", Rgb(255, 128, 128)},
    {"Red", Rgb(255, 0, 0)},
    {"MediumRed", Rgb(192, 0, 0)},
    {"DarkRed", Rgb(128, 0, 0)},
    {"BlackRed", Rgb(64, 0, 0)},
    {"PaleOrange", Rgb(255, 224, 192)},
    {"LightOrange", Rgb(255, 192, 128)},
    {"Orange", Rgb(255, 128, 0)},
    {"MediumOrange", Rgb(192, 64, 0)},
    {"DarkOrange", Rgb(128, 64, 0)},
    {"BlackOrange", Rgb(128, 64, 64)},
    {"PaleYellow", Rgb(255, 255, 192)},
    {"LightPaleYellow", Rgb(255, 255, 224)},
    {"LightYellow", Rgb(255, 255, 128)},
    {"Yellow", Rgb(255, 255, 0)},
    {"MediumYellow", Rgb(192, 192, 0)},
    {"DarkYellow", Rgb(128, 128, 0)},
    {"BlackYellow", Rgb(64, 64, 0)},
    {"PaleGreen", Rgb(192, 255, 192)},
    {"LightGreen", Rgb(128, 255, 128)},
    {"Green", Rgb(0, 255, 0)},
    {"MediumGreen", Rgb(0, 192, 0)},
    {"DarkGreen", Rgb(0, 128, 0)},
    {"BlackGreen", Rgb(0, 64, 0)},
    {"PaleCyan", Rgb(192, 255, 255)},
    {"LightCyan", Rgb(128, 255, 255)},
    {"Cyan", Rgb(0, 255, 255)},
    {"MediumCyan", Rgb(0, 192, 192)},
    {"DarkCyan", Rgb(0, 128, 128)},
    {"BlackCyan", Rgb(0, 64, 64)},
    {"PaleBlue", Rgb(206, 235, 255)},
    {"LightBlue", Rgb(128, 128, 255)},
    {"Blue", Rgb(0, 0, 255)},
    {"MediumBlue", Rgb(0, 0, 192)},
    {"DarkBlue", Rgb(0, 0, 128)},
    {"BlackBlue", Rgb(0, 0, 64)},
    {"PalePurple", Rgb(255, 192, 255)},
    {"LightPurple", Rgb(255, 128, 255)},
    {"Purple", Rgb(255, 0, 255)},
    {"Magenta", Rgb(255, 0, 255)},
    {"MediumPurple", Rgb(192, 0, 192)},
    {"DarkPurple", Rgb(128, 0, 128)},
    {"BlackPurple", Rgb(64, 0, 64)},
    {"Transparent", -1},
};

// Negative values are no usable colour; the rest keep their 24 colour bits.
int32_t Given(int32_t colour) { return colour <= 0 ? 0 : colour & 0xFFFFFF; }

}  // namespace

// The match is exact and case-sensitive. Only a text that names no entry is read as a number.
int32_t ColorFromName(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.rgb;
  const double value = std::nearbyint(vb::Val(name));  // the default rounding: half to even
  // The negated form also sends a NaN to 0, since both comparisons are false for it.
  if (!(value >= -2147483648.0 && value <= 2147483647.0)) return 0;
  return static_cast<int32_t>(value);
}

std::vector<std::string_view> ColorNames() {
  std::vector<std::string_view> names;
  for (const Named& n : kNames) names.push_back(n.name);
  return names;
}

int32_t DarkenColor(int32_t colour) {
  const int32_t red = colour & 0xFF;
  const int32_t green = (colour >> 8) & 0xFF;
  // Blue is taken by division rather than a mask. The values passed in here are already limited to
  // 24 bits, so it stays within 0 to 255.
  const int32_t blue = colour / 65536;
  // Channels at 10 or below go to 0, never negative. For example, 0x0080FF becomes red 245, green
  // 118 and blue 0, which is 0x0076F5.
  auto down = [](int32_t channel) { return channel > 10 ? channel - 10 : 0; };
  return down(red) + down(green) * 256 + down(blue) * 65536;
}

namespace {

// The relative luminance of an RGB colour (red in the low byte), 0 to 1.
double Luminance(int32_t colour) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    // The sRGB transfer curve turns each 0–255 channel into linear light before the channels are
    // weighted.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights sum to 1, so white has luminance 1 and black has 0.
  return 0.2126 * linear(colour & 0xFF) + 0.7152 * linear((colour >> 8) & 0xFF) +
         0.0722 * linear((colour >> 16) & 0xFF);
}

}  // namespace

double ContrastRatio(int32_t a, int32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The 0.05 keeps the divisor positive. Black against white gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int32_t ReadableTextColor(int32_t background) {
  constexpr int32_t kBlack = 0, kWhite = 0xFFFFFF;
  // On a tie, black is chosen.
  return ContrastRatio(background, kBlack) >= ContrastRatio(background, kWhite) ? kBlack : kWhite;
}

std::optional<ColorScheme> ResolveColorScheme(std::string_view form, std::string_view bar,
                                              std::string_view heading, std::string_view menu) {
  if (form.empty()) return std::nullopt;
  ColorScheme s;
  const int32_t formColour = ColorFromName(form);
  // A zero form colour, which is black, is kept. Only the bar, heading and menu treat 0 as not
  // given, through Given.
  if (formColour < 0) return std::nullopt;
  s.form = formColour & 0xFFFFFF;
  s.heading = Given(ColorFromName(heading));
  s.bar = Given(ColorFromName(bar));
  s.menu = Given(ColorFromName(menu));
  // The bar must be settled before the heading, because the heading falls back to the darkened
  // bar. For example, white gives a bar of 0xF5F5F5 and a heading of 0xEBEBEB.
  if (s.bar == 0) s.bar = DarkenColor(s.form);
  if (s.heading == 0) s.heading = DarkenColor(s.bar);
  if (s.menu == 0) s.menu = s.form;
  return s;
}

std::optional<ColorScheme> IniColorScheme() {
  const std::string form = General::IniStr("Settings", "FormColor");
  const std::string heading = General::IniStr("Settings", "HeadingColor");
  const std::string bar = General::IniStr("Settings", "BarColor");
  const std::string menu = General::IniStr("Settings", "MenuColor");
  // ResolveColorScheme takes bar before heading, which is not the order in which the keys are
  // read.
  return ResolveColorScheme(form, bar, heading, menu);
}

}  // namespace MainForm
