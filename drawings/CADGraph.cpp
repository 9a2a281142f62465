// Module CADGraph: the AutoCAD colour-index palette both ways, and the chart primitives as
// entities of a drawing control.
#include "drawings/CADGraph.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "drawings/CadServices.h"
#include "platform/dxfcontrol/DrawingControl.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/StateReset.h"
#include "platform/runtime/Trap.h"

namespace CADGraph {

namespace {

constexpr std::string_view kModule = "CadGraph";

// One palette row: a colour index and the RGB values drawn in it. PaletteIndex scans the rows in
// array order, so the earlier row wins for a colour listed twice. IndexColor returns only the
// first listed value.
struct ColourRow {
  int index;
  std::initializer_list<int32_t> colours;  // RGB, red in the low byte; the first is the index's own
};

// The colours the program offers and the index each is drawn in; the first row that lists a
// colour wins.
const ColourRow kPalette[] = {
    {7, {0x000000}},
    {1, {0x0000FF, 0x0000C0, 0x000080, 0x000040}},
    {3, {0x00FF00, 0x00C000, 0x008000, 0x004000}},
    {5, {0xFF0000, 0xC00000, 0x800000, 0x400000}},
    {6, {0xFF00FF, 0xC000C0, 0x800080, 0x400040}},
    {4, {0xFFFF00, 0xC0C000, 0x808000, 0x404000}},
    {2, {0x00FFFF, 0x00C0C0, 0x008080, 0x004040}},
    {9, {0x808080, 0xE0E0E0, 0xC0C0C0, 0x404040}},
    {30, {0x0080FF, 0xC0E0FF, 0x80C0FF, 0x0040C0, 0x004080, 0x404080}},
    {231, {0x8080FF, 0xC0C0FF}},
    {91, {0x80FF80, 0xC0FFC0}},
    {171, {0xFF8080, 0xFFEBCE}},
    {51, {0x80FFFF, 0xC0FFFF}},
    {211, {0xFF80FF, 0xFFC0FF}},
    {131, {0xFFFF80, 0xFFFFC0}},
    {254, {0xFFFFFF}},
};

// This is the fallback index for any colour no row lists. It is also black's own row, which
// IndexColor answers with 0 without scanning.
constexpr int kDefaultIndex = 7;

// Characters, not bytes: a UTF-8 sequence ("°") is one character of the text.
long CharacterCount(std::string_view text) {
  long n = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "5°" is 0x35
  // 0xC2 0xB0; 0xB0 & 0xC0 is 0x80, so it gives 2.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// The one module-wide target. Every primitive reaches it inside a g.step, so an unbound control
// raises ObjectNotSet within that step only.
dxf::DrawingControl& Bound() {
  dxf::DrawingControl* c = vars().Target;
  if (!c) vb::Raise(vb::err::ObjectNotSet);
  return *c;
}

// A new entity of the bound drawing, on its current layer.
dxf::Entity& Append(std::string_view type) {
  // The entity is appended at once with only its type set; callers fill in the coordinates and
  // colour afterwards.
  dxf::Entity& e = Bound().AppendEntity();
  e.EntityType = type;
  return e;
}

// Linear scan of every row. For example, 0x0000C0 is the second entry of row 1, so it gives 1; an
// unlisted colour such as 0x123456 gives 7.
int PaletteIndex(int32_t colour) {
  for (const ColourRow& row : kPalette) {
    for (int32_t listed : row.colours) {
      if (listed == colour) return row.index;
    }
  }
  return kDefaultIndex;
}

int DimIndex(int32_t colour, int plane, int32_t planeColor1, int32_t planeColor2) {
  return PaletteIndex(CadFunctions::ShownDimColor(colour, plane, planeColor1, planeColor2));
}

}  // namespace

int CADColor(int32_t colour) {
  vb::Proc g(kModule, "CADColor");
  return PaletteIndex(colour);
}

int CADDimColor(int32_t colour, int plane, int32_t planeColor1, int32_t planeColor2) {
  vb::Proc g(kModule, "CADDimColor");
  // Starts at the default so that a raise inside the step returns 7.
  int index = kDefaultIndex;
  g.step([&] { index = DimIndex(colour, plane, planeColor1, planeColor2); });
  return index;
}

int CADDimColor(int32_t colour, int plane) {
  vb::Proc g(kModule, "CADDimColor");
  int index = kDefaultIndex;
  g.step([&] {
    // Reads the plane colours from the current drawing inputs, then maps as the four-argument
    // overload does.
    const CadFunctions::DrawingInputs inputs = CadFunctions::CurrentInputs();
    index = DimIndex(colour, plane, inputs.PlaneColor1, inputs.PlaneColor2);
  });
  return index;
}

// Reverse lookup by the first row with that index. For example, 30 gives 0x0080FF and 254 gives
// 0xFFFFFF; an index without a row, such as 8, gives 0.
int32_t IndexColor(int colourIndex) {
  if (colourIndex == kDefaultIndex) return 0;
  for (const ColourRow& row : kPalette) {
    if (row.index == colourIndex) return *row.colours.begin();
  }
  return 0;
}

using State = vb::ModuleState<Vars, vb::ResetOrder::Drawings>;

Vars& vars() { return State::Get(); }

void BindTarget(dxf::DrawingControl* control) { vars().Target = control; }

void InitCADGraphics(bool clear) {
  vb::Proc g(kModule, "InitCADGraphics");
  Vars& v = vars();
  // Each control access is its own step, so the flag and brush assignments between them are still
  // made when a step raises.
  g.step([&] {
    const dxf::DrawingControl& c = Bound();
    // A zero height gives aspect 0 instead of dividing by zero. For example, 800 x 600 gives
    // 1.333.
    v.CADAspect = c.Height() > 0 ? static_cast<double>(c.Width()) / c.Height() : 0;
  });
  g.step([&] {
    dxf::DrawingControl& c = Bound();
    if (c.EntityList().Count() == 0 || clear) c.NewDrawing();
  });
  v.InvertY = true;
  g.step([&] {
    const dxf::DrawingControl& c = Bound();
    // Read after NewDrawing, so CADY flips against the extent of the drawing the chart goes into.
    v.GraphWidth = c.MaxX();
    v.GraphHeight = c.MaxY();
  });
  g.step([&] {
    dxf::DrawingControl& c = Bound();
    c.SetCurrentLayerName("0");
    c.FILLMODE = false;
  });
  v.CADBrushColor = -1;
  // Pen colour 0 maps to index 7 for the control's ForeColor and for every LINE until another pen
  // is set.
  SetCADPen(1, 0);
}

void SetCADPen(double width, int32_t colour) {
  vb::Proc g(kModule, "SetCADPen");
  Vars& v = vars();
  // Stored before the step, so later LINEs use this pen even if the control could not be updated.
  v.CADPenWidth = width;
  v.CADPenColor = colour;
  g.step([&] {
    dxf::DrawingControl& c = Bound();
    c.PlotPenWidth = static_cast<float>(width);
    // The control takes a colour index, not RGB.
    c.ForeColor = PaletteIndex(colour);
  });
}

void NoOpRemove() {}

void SetCADBrush(int32_t colour) {
  vb::Proc g(kModule, "SetCADBrush");
  vars().CADBrushColor = colour;
  g.step([&] {
    dxf::DrawingControl& c = Bound();
    c.CurrentColor = PaletteIndex(colour);
    c.FILLMODE = true;
  });
}

void RemoveCADBrush() {
  vb::Proc g(kModule, "RemoveCADBrush", vb::Trap::Silent, true);
  // Only the module state changes; the control's CurrentColor and FILLMODE stay as SetCADBrush
  // left them.
  vars().CADBrushColor = -1;
}

void CADMoveTo(double x, double y) {
  vb::Proc g(kModule, "CADMoveTo");
  // Kept unflipped; CADLineTo flips when it writes the entity, so y is never flipped twice.
  vars().CADPosX = x;
  vars().CADPosY = y;
}

void CADLineTo(double x, double y) {
  vb::Proc g(kModule, "CADLineTo");
  Vars& v = vars();
  g.step([&] {
    dxf::Entity& e = Append("LINE");
    e.X0 = v.CADPosX;
    e.Y0 = CADY(v.CADPosY);
    e.X1 = x;
    e.Y1 = CADY(y);
    e.Color = PaletteIndex(v.CADPenColor);
    e.LineType = "SOLID";
    // The Thickness is written only for a nonzero width.
    if (v.CADPenWidth != 0) e.EditExtra().Thickness = v.CADPenWidth;  // else the default
  });
  // The current point moves even when the LINE could not be added.
  v.CADPosX = x;
  v.CADPosY = y;
}

void CADLine(double x1, double y1, double x2, double y2) {
  vb::Proc g(kModule, "CADLine", vb::Trap::Silent, true);
  CADMoveTo(x1, y1);
  CADLineTo(x2, y2);
}

void CADRectangle(double x1, double y1, double x2, double y2) {
  vb::Proc g(kModule, "CADRectangle");
  const Vars& v = vars();
  if (v.CADBrushColor != -1) {
    // The fill colour reaches the SOLID as the control's CurrentColor, which SetCADBrush set.
    g.step([&] {
      // The corners are (x1,y1), (x1,y2), (x2,y1), (x2,y2): the fourth is diagonal to the first,
      // so 1-2-4-3 walks round the box. The SOLID is added before the outline, so the outline
      // follows it in the entity list.
      dxf::Entity& e = Append("SOLID");
      e.X0 = x1;
      e.Y0 = CADY(y1);
      e.X1 = x1;
      e.Y1 = CADY(y2);
      dxf::EntityExtra& corners = e.EditExtra();
      corners.X2 = x2;
      corners.Y2 = CADY(y1);
      corners.X3 = x2;
      corners.Y3 = CADY(y2);
    });
  }
  // Each CADLine moves the current point, which ends back at (x1,y1).
  CADLine(x1, y1, x2, y1);
  CADLine(x2, y1, x2, y2);
  CADLine(x2, y2, x1, y2);
  CADLine(x1, y2, x1, y1);
}

void CADEllipse(double x1, double y1, double x2, double y2) {
  vb::Proc g(kModule, "CADEllipse");
  // Normalising lets any two opposite corners, in any order, describe the box.
  const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
  const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
  // A box without width or height has no axis ratio: there is no ellipse to add.
  if (!(xmax > xmin) || !(ymax > ymin)) return;
  g.step([&] {
    const double a = (xmax - xmin) / 2, b = (ymax - ymin) / 2;
    // r = height / width picks the major axis. For example, 10 wide by 4 high gives r = 0.4, major
    // axis (5, 0) and ratio 0.4. 4 wide by 10 high gives r = 2.5, major axis (0, 5) and ratio 0.4.
    const double r = (ymax - ymin) / (xmax - xmin);
    dxf::Entity& e = Append("ELLIPSE");
    e.X0 = (xmin + xmax) / 2;
    e.Y0 = CADY((ymin + ymax) / 2);
    if (r <= 1) {
      e.X1 = a;
      e.Y1 = 0;
      e.g40 = r;
    } else {
      e.X1 = 0;
      e.Y1 = b;
      e.g40 = 1 / r;
    }
    e.g41 = 0;
    // Parameters 0 to 2π give a closed ellipse. No fill is drawn, even with a brush set.
    e.EditExtra().g42 = 2 * std::numbers::pi;
    e.Color = PaletteIndex(vars().CADPenColor);
  });
}

void SetCADTextBgMode(int mode) {
  vb::Proc g(kModule, "SetCADTextBgMode", vb::Trap::Silent, true);
  vars().CADTextBgMode = mode;
}

void SetCADTextColor(int32_t colour) {
  vb::Proc g(kModule, "SetCADTextColor", vb::Trap::Silent, true);
  // Stores the colour index, not the RGB.
  vars().CADTextACI = PaletteIndex(colour);
}

void CADText(double x, double y, std::string_view text) {
  vb::Proc g(kModule, "CADText");
  const Vars& v = vars();
  g.step([&] {
    const double h = CADTextHt(text);
    const double t = v.CADTextAngle * std::numbers::pi / 180;
    dxf::Entity& e = Append("TEXT");
    // For example, with size 0.2, angle 0, point (1,1) and GraphHeight 10: X0 = 1 and Y0 = 10 -
    // 1.2 = 8.8.
    e.X0 = x + h * std::sin(t);
    e.Y0 = CADY(y + h * std::cos(t));
    e.EditExtra().TextStyle = v.CADTextStyle;
    e.g40 = v.CADTextSize;
    e.g50 = v.CADTextAngle;
    e.Color = v.CADTextACI;
    e.Text = text;
  });
}

double CADTextWd(std::string_view text) {
  vb::Proc g(kModule, "CADTextWd");
  // For example, "5°" at size 0.2 gives 0.75 x 2 x 0.2 = 0.3.
  return 0.75 * static_cast<double>(CharacterCount(text)) * vars().CADTextSize;
}

double CADTextHt(std::string_view /*text*/) {
  vb::Proc g(kModule, "CADTextHt");
  return vars().CADTextSize;
}

double CADY(double y) {
  const Vars& v = vars();
  // Before InitCADGraphics, InvertY is false and y passes through unchanged.
  return v.InvertY ? v.GraphHeight - y : y;
}

double AngPP(double x1, double y1, double x2, double y2) {
  vb::Proc g(kModule, "AngPP");
  const double dx = x1 - x2, dy = y1 - y2;
  if (std::abs(dx) < 0.01) return y1 > y2 ? 90 : 270;
  if (std::abs(dy) < 0.01) return x1 > x2 ? 0 : 180;
  // For example, AngPP(0,0,1,1) has dx = dy = -1; atan2 gives -135, and adding 360 gives 225.
  double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
  if (degrees < 0) degrees += 360;
  // A tiny negative angle plus 360 can round to exactly 360; that case is returned as 0.
  return degrees >= 360 ? 0 : degrees;
}

// The value recorded by InitCADGraphics. DrawingCanvas::aspect reads the control live instead.
double CADAspect() { return vars().CADAspect; }

// --- DrawingCanvas ---

DrawingCanvas::DrawingCanvas(dxf::DrawingControl& control, int logPixelsY)
    : gdi::Canvas(logPixelsY), control_(control) {}

// Rebinds the module-wide target before each primitive, because one module state serves every
// canvas.
void DrawingCanvas::bind() { BindTarget(&control_); }

double DrawingCanvas::width() const { return width_; }
double DrawingCanvas::height() const { return height_; }

double DrawingCanvas::aspect() const {
  // Computed from the control's current size, with 0 for a zero height.
  return control_.Height() > 0 ? static_cast<double>(control_.Width()) / control_.Height() : 0;
}

void DrawingCanvas::begin(bool clear) {
  gdi::Canvas::begin(clear);
  bind();
  InitCADGraphics(clear);
  width_ = vars().GraphWidth;
  height_ = vars().GraphHeight;
  // The back end starts like the canvas: black text in the surface's default font.
  SetCADTextColor(state_.textColor);
  selectFont(state_.font);
}

void DrawingCanvas::selectPen(const gdi::Pen& pen) {
  gdi::Canvas::selectPen(pen);
  bind();
  // Records the width and colour in the module state and sets the control's pen.
  SetCADPen(pen.width, static_cast<int32_t>(pen.color));
}

void DrawingCanvas::selectBrush(const gdi::Brush& brush) {
  gdi::Canvas::selectBrush(brush);
  bind();
  // A hollow brush sets the fill to -1, so rectangles and polygons are only outlined.
  if (brush.style == gdi::Brush::Style::Hollow)
    RemoveCADBrush();
  else
    SetCADBrush(static_cast<int32_t>(brush.color));
}

void DrawingCanvas::selectFont(const gdi::Font& font) {
  gdi::Canvas::selectFont(font);
  Vars& v = vars();
  // For example, a font height of 24 at 96 pixels per inch gives 0.25. An escapement of 450 tenths
  // gives 45 degrees.
  v.CADTextSize = static_cast<double>(font.height) / logPixelsY();
  v.CADTextAngle = font.escapement / 10.0;
}

void DrawingCanvas::setBkMode(int mode) {
  gdi::Canvas::setBkMode(mode);
  // Recorded only; no entity reads it.
  SetCADTextBgMode(mode);
}

void DrawingCanvas::setTextColor(gdi::Rgb color) {
  gdi::Canvas::setTextColor(color);
  SetCADTextColor(static_cast<int32_t>(color));
}

void DrawingCanvas::rectangle(double x1, double y1, double x2, double y2) {
  bind();
  CADRectangle(x1, y1, x2, y2);
}

void DrawingCanvas::ellipse(double x1, double y1, double x2, double y2) {
  bind();
  CADEllipse(x1, y1, x2, y2);
}

void DrawingCanvas::polygon(const std::vector<gdi::Point>& points) {
  bind();
  // With two points, the closing loop adds two LINEs, one each way.
  if (points.size() < 2) return;
  // Only a triangle or quadrilateral gets a SOLID; polygons with more corners are outlined only.
  if (vars().CADBrushColor != -1 && (points.size() == 3 || points.size() == 4)) {
    vb::Proc g(kModule, "CADPolygon");
    g.step([&] {
      // SOLID corners go 1-2-4-3 round the outline; a triangle repeats its last corner.
      const gdi::Point& p1 = points[0];
      const gdi::Point& p2 = points[1];
      const gdi::Point& p3 = points[2];
      const gdi::Point& p4 = points.size() == 4 ? points[3] : points[2];
      dxf::Entity& e = Append("SOLID");
      e.X0 = p1.x;
      e.Y0 = CADY(p1.y);
      e.X1 = p2.x;
      e.Y1 = CADY(p2.y);
      dxf::EntityExtra& corners = e.EditExtra();
      // For example, the square (0,0), (1,0), (1,1), (0,1) becomes the corners (0,0), (1,0),
      // (0,1), (1,1).
      corners.X2 = p4.x;
      corners.Y2 = CADY(p4.y);
      corners.X3 = p3.x;
      corners.Y3 = CADY(p3.y);
    });
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const gdi::Point& a = points[i];
    // The modulo wraps the last point back to the first, which closes the outline.
    const gdi::Point& b = points[(i + 1) % points.size()];
    CADLine(a.x, a.y, b.x, b.y);
  }
}

void DrawingCanvas::textOut(double x, double y, std::string_view text) {
  bind();
  CADText(x, y, text);
}

gdi::Extent DrawingCanvas::textExtent(std::string_view text) {
  // Needs no binding: it reads only the module's text size.
  return {CADTextWd(text), CADTextHt(text)};
}

void DrawingCanvas::line(double x1, double y1, double x2, double y2) {
  bind();
  // CADLine leaves the current point at (x2, y2).
  CADLine(x1, y1, x2, y2);
}

}  // namespace CADGraph
