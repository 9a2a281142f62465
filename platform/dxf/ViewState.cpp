/*
 * Keeps a drawing control's view. Show and Pan change the requested window, each first saving the
 * old one through push, and derive then recomputes the displayed window from it with WidenToAspect
 * and the pixel aspect. Previous pops the saved windows, and Forget makes the next change skip
 * saving. The pixel mappings read only the displayed window and treat a control with no pixel size
 * as 1 by 1 pixel.
 */
#include "platform/dxf/ViewState.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Error.h"

namespace dxf {

// Only the short side grows, so the result always contains w. For w = 0..12 by 0..9 and aspect 2,
// width 12 < 9 × 2, so width becomes 18 and x runs from -3 to 15 about centre 6. An aspect that is
// zero, negative, NaN or infinite counts as 1.
Window WidenToAspect(const Window& w, double aspect) {
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1;
  Window out = w;
  double width = w.Width(), height = w.Height();
  double cx = (w.MinX + w.MaxX) / 2, cy = (w.MinY + w.MaxY) / 2;
  if (width < height * aspect) {
    width = height * aspect;
  } else {
    height = width / aspect;
  }
  out.MinX = cx - width / 2;
  out.MaxX = cx + width / 2;
  out.MinY = cy - height / 2;
  out.MaxY = cy + height / 2;
  return out;
}

void ViewState::SetPixelSize(double width, double height) {
  width_ = std::max(0.0, width);
  height_ = std::max(0.0, height);
  derive();
}

// Show, Pan, Previous and SetPixelSize all end here, so displayed_ keeps up with the requested
// window and the size.
void ViewState::derive() {
  double aspect = (width_ > 0 && height_ > 0) ? width_ / height_ : 1;
  displayed_ = WidenToAspect(requested_, aspect);
}

// The first change after Forget, or after construction, does not save the window it replaces. Once
// more than kHistoryDepth windows are held, the oldest is dropped.
void ViewState::push() {
  if (fresh_) {
    fresh_ = false;
    return;
  }
  history_.push_back(requested_);
  if (history_.size() > static_cast<size_t>(kHistoryDepth)) history_.pop_front();
}

void ViewState::Show(double x1, double y1, double x2, double y2) {
  Window w{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  bool finite = std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
  // All checks come before push, so a rejected window leaves the history and the view untouched.
  // Finite corners such as ±1.7e308 still fail here, because their difference overflows.
  if (!finite || !(w.Width() > 0) || !(w.Height() > 0) || !std::isfinite(w.Width()) ||
      !std::isfinite(w.Height())) {
    vb::Raise(vb::err::InvalidCall, "Invalid view window: it must have a width and a height");
  }
  push();
  requested_ = w;
  derive();
}

void ViewState::Pan(double dx, double dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) {
    vb::Raise(vb::err::InvalidCall, "Invalid pan distance");
  }
  // Returns before push, so a zero move adds no history entry.
  if (dx == 0 && dy == 0) return;
  push();
  requested_.MinX += dx;
  requested_.MaxX += dx;
  requested_.MinY += dy;
  requested_.MaxY += dy;
  derive();
}

// Restoring does not push, so repeated calls walk back through at most kHistoryDepth windows.
bool ViewState::Previous() {
  if (history_.empty()) return false;
  requested_ = history_.back();
  history_.pop_back();
  derive();
  return true;
}

void ViewState::Forget() {
  history_.clear();
  fresh_ = true;
}

// This is a linear map over the displayed window with y flipped. With 400 × 400 pixels and the
// default 0..12 by -1.5..10.5, pixel (200, 100) gives x = 0 + 0.5 × 12 = 6 and y = 10.5 - 0.25 ×
// 12 = 7.5.
Point ViewState::PixelToDrawing(double px, double py) const {
  double w = width_ > 0 ? width_ : 1, h = height_ > 0 ? height_ : 1;
  return {displayed_.MinX + px / w * displayed_.Width(),
          displayed_.MaxY - py / h * displayed_.Height()};
}

Point ViewState::DrawingToPixel(double x, double y) const { return ToPixels()(x, y); }

Affine ViewState::ToPixels() const {
  double w = width_ > 0 ? width_ : 1, h = height_ > 0 ? height_ : 1;
  // derive gives the displayed window the pixel aspect, so sx equals sy when a size is set. The
  // constant terms send the displayed top-left corner to pixel (0, 0).
  double sx = w / displayed_.Width(), sy = h / displayed_.Height();
  return {sx, 0, 0, -sy, -displayed_.MinX * sx, displayed_.MaxY * sy};
}

}  // namespace dxf
