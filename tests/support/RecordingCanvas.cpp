/*
 * Records every drawing call and every change of pen, brush, font, background mode or text colour
 * as a Record holding a copy of the DC state at that moment, then turns the records into text
 * lines that tests compare. Each setter lets the base Canvas update its state first and records
 * afterwards, so the snapshot already holds the new value. Primitives draw nothing, and text
 * metrics come from arithmetic on the current font's cell height.
 */
#include "support/RecordingCanvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace gdi {

std::string ShortNumber(double value) {
  // Negative zero compares equal to zero, so this assignment turns -0 into +0 and it prints as
  // "0".
  if (value == 0) value = 0;  // no "-0"
  char buffer[32];
  // to_chars with no format writes the shortest text that reads back as the same double;
  // result.ptr marks where that text ends.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

RecordingCanvas::RecordingCanvas(TargetKind kind, double width, double height, int logPixelsY)
    : Canvas(logPixelsY), kind_(kind), width_(width), height_(height) {}

// The state is stored by value in the record, so later setter calls leave earlier records as they
// were.
void RecordingCanvas::add(Op op, std::vector<Point> points, std::string text) {
  records_.push_back(Record{op, std::move(points), std::move(text), state_});
}

void RecordingCanvas::clear() { add(Op::Clear, {}); }

void RecordingCanvas::selectPen(const Pen& pen) {
  // The base call comes first so that the recorded state shows the pen just selected, not the
  // previous one.
  Canvas::selectPen(pen);
  add(Op::Pen, {});
}

void RecordingCanvas::selectBrush(const Brush& brush) {
  Canvas::selectBrush(brush);
  add(Op::Brush, {});
}

void RecordingCanvas::selectFont(const Font& font) {
  Canvas::selectFont(font);
  add(Op::Font, {});
}

void RecordingCanvas::setBkMode(int mode) {
  Canvas::setBkMode(mode);
  add(Op::BkMode, {});
}

void RecordingCanvas::setTextColor(Rgb color) {
  Canvas::setTextColor(color);
  add(Op::TextColor, {});
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2) {
  add(Op::Line, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::rectangle(double x1, double y1, double x2, double y2) {
  add(Op::Rect, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::ellipse(double x1, double y1, double x2, double y2) {
  add(Op::Ellipse, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::polygon(const std::vector<Point>& points) { add(Op::Polygon, points); }

void RecordingCanvas::textOut(double x, double y, std::string_view text) {
  add(Op::Text, {{x, y}}, std::string(text));
}

Extent RecordingCanvas::textExtent(std::string_view text) {
  const std::vector<std::string_view> lines = TextLines(text);
  size_t widest = 0;
  for (std::string_view l : lines) widest = std::max(widest, l.size());
  // Example: a 20-unit font and two lines, the wider one five characters long, give a width of
  // nearbyint(0.55 x 20 x 5) = 55 and a height of 20 x 2 = 40.
  const double cell = state_.font.height;
  return {std::nearbyint(0.55 * cell * static_cast<double>(widest)),
          cell * static_cast<double>(lines.size())};
}

// Returns copies in recording order; records of other kinds are skipped.
std::vector<RecordingCanvas::Record> RecordingCanvas::only(Op op) const {
  std::vector<Record> out;
  for (const Record& r : records_)
    if (r.op == op) out.push_back(r);
  return out;
}

// Each line is written from its own record's snapshot, so a TEXT line shows the text colour in
// effect when that text was drawn.
std::vector<std::string> RecordingCanvas::lines() const {
  std::vector<std::string> out;
  auto points = [](const Record& r) {
    std::string s;
    for (const Point& p : r.points) s += " " + ShortNumber(p.x) + " " + ShortNumber(p.y);
    return s;
  };
  for (const Record& r : records_) {
    const DcState& s = r.state;
    switch (r.op) {
      case Op::Clear:
        out.push_back("CLEAR");
        break;
      case Op::Pen:
        // A solid pen writes only width and colour; any other style appends its numeric value.
        out.push_back("PEN " + std::to_string(s.pen.width) + " " + HexText(s.pen.color) +
                      (s.pen.style == PenStyle::Solid
                           ? ""
                           : " style " + std::to_string(static_cast<int>(s.pen.style))));
        break;
      case Op::Brush:
        // A hollow brush prints no colour; a solid one prints its colour; any other style prints
        // colour and hatch number.
        if (s.brush.style == Brush::Style::Hollow)
          out.push_back("BRUSH hollow");
        else if (s.brush.style == Brush::Style::Solid)
          out.push_back("BRUSH " + HexText(s.brush.color) + " solid");
        else
          out.push_back("BRUSH " + HexText(s.brush.color) + " hatch " +
                        std::to_string(s.brush.hatch));
        break;
      case Op::Font:
        out.push_back("FONT " + s.font.face + " " + std::to_string(s.font.height) + " " +
                      std::to_string(s.font.weight) + " " + std::to_string(s.font.italic) + " " +
                      std::to_string(s.font.underline) + " " + std::to_string(s.font.strikeout) +
                      " " + std::to_string(s.font.escapement));
        break;
      case Op::BkMode:
        out.push_back("BKMODE " + std::to_string(s.bkMode));
        break;
      case Op::TextColor:
        out.push_back("TEXTCOLOR " + HexText(s.textColor));
        break;
      case Op::Line:
        out.push_back("LINE" + points(r));
        break;
      case Op::Rect:
        out.push_back("RECT" + points(r));
        break;
      case Op::Ellipse:
        out.push_back("ELLIPSE" + points(r));
        break;
      case Op::Polygon:
        out.push_back("POLYGON" + points(r));
        break;
      case Op::Text:
        out.push_back("TEXT" + points(r) + " \"" + r.text + "\" " + HexText(s.textColor));
        break;
    }
  }
  return out;
}

}  // namespace gdi
