#pragma once
// The boxes of the texts a chart writes: the cell of each text as the canvas measures it (turned
// with its font), its colour and, on a picture, the ink of its letters; and a picture that keeps
// the boxes of everything written on it. Shared by the chart tests and the window's.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gdi/QtCanvas.h"

namespace charttest {

struct Box {
  Box(std::string t = {}, double l = 0, double tp = 0, double r = 0, double b = 0)
      : text(std::move(t)), left(l), top(tp), right(r), bottom(b) {}
  std::string text;
  double left = 0, top = 0, right = 0, bottom = 0;
  gdi::Rgb color = 0;   // the text colour it was written in
  bool hasInk = false;  // the ink of its letters, where the canvas knows it
  gdi::Box ink;
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << std::setprecision(10) << "\"" << b.text << "\" [" << b.left << ", " << b.top << " - "
            << b.right << ", " << b.bottom << "]";
}

// The box of a text cell written with its top-left corner at (x, y) and turned about that
// corner, counter-clockwise, by the font's escapement.
inline Box BoxOf(std::string_view text, double x, double y, gdi::Extent e, int escapement) {
  const double a = escapement / 10.0 * std::numbers::pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  Box b{std::string(text), 1e300, 1e300, -1e300, -1e300};
  for (auto [dx, dy] :
       {std::pair{0.0, 0.0}, {e.width, 0.0}, {0.0, e.height}, {e.width, e.height}}) {
    const double px = x + dx * c + dy * s, py = y - dx * s + dy * c;
    b.left = std::min(b.left, px);
    b.right = std::max(b.right, px);
    b.top = std::min(b.top, py);
    b.bottom = std::max(b.bottom, py);
  }
  // Rounding of the turn's sine and cosine.
  for (double* v : {&b.left, &b.top, &b.right, &b.bottom}) *v = std::round(*v * 1e6) / 1e6;
  return b;
}

inline bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool Inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// A picture that keeps the box of every text written on it since it was last cleared.
class MeasuredPicture final : public gdi::PictureCanvas {
 public:
  using PictureCanvas::PictureCanvas;
  std::vector<Box> boxes;
  void textOut(double x, double y, std::string_view text) override {
    if (!text.empty()) {
      boxes.push_back(BoxOf(text, x, y, textExtent(text), state().font.escapement));
      boxes.back().color = state().textColor;
      if (state().font.escapement == 0) {
        boxes.back().hasInk = true;
        boxes.back().ink = textInk(text);
        boxes.back().ink.x += x;
        boxes.back().ink.y += y;
      }
    }
    PictureCanvas::textOut(x, y, text);
  }
  void clear() override {
    boxes.clear();
    PictureCanvas::clear();
  }
};

}  // namespace charttest
