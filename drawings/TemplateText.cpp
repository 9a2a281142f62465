// The placeholder texts of a page template filled with the data of the compared aircraft.
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawings/CadFunctions.h"
#include "drawings/PageDrawing.h"
#include "foundation/DBase.h"
#include "foundation/General.h"
#include "foundation/Globals.h"
#include "platform/dxfcontrol/DrawingControl.h"
#include "platform/gdi/QtCanvas.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trap.h"

namespace CadFunctions {

namespace {

constexpr std::string_view kModule = "CadFunctions";
constexpr std::string_view kCrLf = "\r\n";
// Database texts are wrapped at this many characters,
constexpr int kFieldWidth = 44;
// and take at most this many lines: what the longest value (General::kValueChars) takes in words.
constexpr size_t kFieldLines = (General::kValueChars + kFieldWidth - 1) / kFieldWidth + 1;
// DXF group 72 of a text fitted between its two points.
constexpr int kFitText = 5;
constexpr const char* kQualifierSql = "SELECT * FROM \"Graph Qualifier\" WHERE GRAPH = ?1";

std::function<PageInputs()>& pageSource() {
  static std::function<PageInputs()> source;
  return source;
}

std::string TextOf(const vb::Variant& value) {
  return value.isNull() || value.isEmpty() ? std::string() : value.toString();
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// The characters of a UTF-8 text, each as its bytes, so that widths count characters.
std::vector<std::string_view> Characters(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string Join(const std::vector<std::string_view>& chars, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to && i < chars.size(); ++i) out += chars[i];
  return out;
}

// The joined records of the aircraft whose fields a page fills, each opened once for the page
// rather than once per field: a page template holds up to a hundred fields, the planes' fields
// side by side, and each opening is a connection and a query. The record a field reads is the
// module's (DBase::vars().DBRecordset); the other plane's waits here, read whole, until its next
// field. The names and the qualifiers read the database through the same module objects, so the
// records are given up before them and opened again by the next field; a record that failed to
// open is tried again, and reported again, by the next field of its plane.
class FieldRecords {
 public:
  FieldRecords() = default;
  FieldRecords(const FieldRecords&) = delete;
  FieldRecords& operator=(const FieldRecords&) = delete;
  ~FieldRecords() { Close(); }

  void Use(vb::Proc& g, const std::string& acNum) {
    DBase::Vars& v = DBase::vars();
    if (open_ && !current_.empty() && current_ == acNum) return;
    if (open_ && current_.empty()) {
      // The last field's record failed to open: it is closed, as after that field alone.
      g.step([] { DBase::CloseDatabase(); });
      open_ = false;
    }
    if (open_) std::swap(waiting_[current_], v.DBRecordset);
    if (auto kept = waiting_.find(acNum); kept != waiting_.end()) {
      std::swap(v.DBRecordset, kept->second);
      waiting_.erase(kept);
      open_ = true;
      current_ = acNum;
      return;
    }
    g.step([&] { DBase::OpenDatabase(acNum); });
    open_ = true;
    current_ = v.DBRecordset.isOpen() ? acNum : std::string();
  }
  void Close() {
    if (!open_) return;
    open_ = false;
    current_.clear();
    waiting_.clear();
    vb::Proc g(kModule, "UpdateCADText");
    g.step([] { DBase::CloseDatabase(); });
  }

 private:
  bool open_ = false;     // the module's record opened here and not closed since
  std::string current_;   // the aircraft of the module's record; empty when its open failed
  std::map<std::string, adodb::Recordset> waiting_;  // the other planes' records
};

// How wide a text prints in a face at a text height, in inches (the page prints a text in a font
// cell 1.5 heights high), measured at a printer's resolution, where the advances of the face are
// those it prints.
class PageFace {
 public:
  PageFace(const std::string& face, double height) : device_(1, 1, QImage::Format_Mono) {
    gdi::Font font;
    font.face = face;
    font.height = static_cast<int>(std::lround(1.5 * height * kDpi));
    device_.setDotsPerMeterX(static_cast<int>(std::lround(kDpi / 0.0254)));
    device_.setDotsPerMeterY(static_cast<int>(std::lround(kDpi / 0.0254)));
    metrics_.emplace(gdi::ToQFont(font, kDpi), &device_);
  }
  double Width(const std::string& s) const {
    return metrics_->horizontalAdvance(QString::fromStdString(s)) / kDpi;
  }

 private:
  static constexpr int kDpi = 1200;
  QImage device_;
  std::optional<QFontMetricsF> metrics_;
};

// The words of a text broken into lines no wider than `room` (inches) as `measure` gives them;
// a word wider than the room stands alone on its line. Line breaks in the text count as blanks.
std::string WrapToRoom(const std::string& text, double room, const PageFace& measure) {
  auto width = [&](const std::string& s) { return measure.Width(s); };
  std::istringstream words(text);  // split at blanks, tabs and line breaks alike
  std::string result, line, word;
  while (words >> word) {
    if (!line.empty() && width(line + " " + word) > room) {
      result += (result.empty() ? "" : std::string(kCrLf)) + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) result += (result.empty() ? "" : std::string(kCrLf)) + line;
  return result;
}

// The face a TEXT entity prints in: its style's font file without the extension, or the style's
// name where the drawing has no such style (as the page's texts are collected).
std::string FaceOf(dxf::DrawingControl& c, const dxf::Entity& e) {
  for (const dxf::TextStyle& s : c.TextStyles())
    if (dxf::SameName(s.StyleName, e.Extra().TextStyle))
      return s.FontFileName.substr(0, s.FontFileName.find('.'));
  return e.Extra().TextStyle;
}

// The lines of a text: the parts between its CR LF pairs.
std::vector<std::string> LinesOf(std::string text) {
  std::vector<std::string> lines;
  while (!text.empty()) lines.push_back(General::TakeLeft(text, kCrLf));
  return lines;
}

// Where the texts of a template stand before its placeholders are filled: the point each is
// aligned on (the left end of a left-aligned text, the right end or middle of one aligned so) and
// its baseline, nearest the top of the sheet first. A filled field keeps within its cell: left of
// the next text on its row and above the next text in its column.
struct TextSpot {
  double x = 0, y = 0, h = 0;
};

// How many of the template's texts, nearest a field in height, bound its cell: more than any
// page holds near one field, and a bound on a careless template of many thousand texts, where a
// field further off is kept within the sheet alone.
constexpr size_t kMostSpots = 2000;

// The point a TEXT entity is aligned on and its baseline, as TextSpot keeps them.
TextSpot SpotOf(const dxf::Entity& e) {
  const int hjust = static_cast<int>(e.Extra().g72);
  const int vjust = static_cast<int>(e.Extra().g73);
  const bool fromLeft = hjust == 0 || hjust == 3 || hjust == 5;
  return {fromLeft ? e.X0 : e.X1, vjust == 0 ? e.Y0 : e.Y1, e.g40};
}

std::vector<TextSpot> SpotsOf(const dxf::DrawingControl& c, long count) {
  std::vector<TextSpot> spots;
  for (long item = 1; item <= count; ++item) {
    const dxf::Entity& e = c.EntityList().Item(item);
    if (e.EntityType == "TEXT" && !e.Text.empty() && e.g40 > 0) spots.push_back(SpotOf(e));
  }
  std::stable_sort(spots.begin(), spots.end(),
                   [](const TextSpot& a, const TextSpot& b) { return a.y > b.y; });
  return spots;
}

// The cell of a left-aligned field standing at `at`: its width up to the next text on its row
// (a text height short of it, so that the columns stay apart), or to `right`; and the lines it
// may take above the next text below it whose point lies within that width (at least one).
struct Cell {
  double width;
  size_t lines;
};
Cell CellOf(const std::vector<TextSpot>& spots, const TextSpot& at, double right) {
  const double h = at.h;
  // The spots nearest the field in height: those of its row and those just below it.
  const auto first = std::partition_point(spots.begin(), spots.end(),
                                          [&](const TextSpot& s) { return s.y > at.y + h; });
  const auto last = first + static_cast<std::ptrdiff_t>(std::min<size_t>(
                                kMostSpots, static_cast<size_t>(spots.end() - first)));
  double width = right - at.x;
  for (auto s = first; s != last; ++s)
    if (std::abs(s->y - at.y) < 0.5 * std::max(h, s->h) && s->x > at.x + 0.5 * h)
      width = std::min(width, s->x - h - at.x);
  double floor = -1e300;  // the top of the nearest text below, in the field's column
  for (auto s = first; s != last; ++s)
    if (s->y + s->h < at.y - 0.5 * h && s->x > at.x - 0.5 * h && s->x < at.x + width)
      floor = std::max(floor, s->y + s->h);
  // Each further line stands 1.5 heights below the one before (SetCADText); a line's letters
  // reach about 0.3 heights below its baseline.
  const double lines = std::floor((at.y - 0.3 * h - floor) / (1.5 * h)) + 1;
  return {width, static_cast<size_t>(std::clamp(lines, 1.0, 1e6))};
}

// A filled placeholder kept on the sheet (UpdateCADText): its lines within the room from where
// the text stands to the text margin, at most `most` of them and none below the margin at the
// foot of the sheet. A left-aligned field is kept within its cell among `spots` too. A text of
// the sheet's own size comes back as it is.
std::string KeepOnSheet(dxf::DrawingControl& c, const dxf::Entity& e, const std::string& text,
                        size_t most, const std::vector<TextSpot>& spots = {}) {
  const double h = e.g40;
  const int hjust = static_cast<int>(e.Extra().g72);
  const double right = kPageWidth - kPageTextMargin;
  double room = hjust == 1 || hjust == 4   ? 2 * std::min(e.X1 - kPageTextMargin, right - e.X1)
                : hjust == 2               ? e.X1 - kPageTextMargin
                : hjust == 3 || hjust == 5 ? e.X1 - e.X0
                                           : right - e.X0;
  if (!(h > 0) || !(room > 0) || text.empty()) return text;
  // Each further line stands 1.5 heights below the one before (SetCADText).
  const int vjust = static_cast<int>(e.Extra().g73);
  const double y = vjust == 0 || vjust == 3 ? e.Y0 : e.Y1;
  const double below = std::floor((y - kPageTextMargin) / (1.5 * h));
  most = std::min(most, static_cast<size_t>(std::clamp(below + 1, 1.0, 1e6)));
  if (hjust == 0 && vjust == 0 && !spots.empty()) {
    const Cell cell = CellOf(spots, SpotOf(e), right);
    if (cell.width > 0) room = std::min(room, cell.width);
    most = std::min(most, cell.lines);
  }
  const PageFace measure(FaceOf(c, e), h);  // one for the field: its fit and its wrapping
  const double stretch = e.g41 > 0 ? e.g41 : 1;
  auto fits = [&](const std::string& s) { return measure.Width(s) * stretch <= room; };
  std::vector<std::string> kept;
  bool more = false;  // lines are left out
  auto keep = [&](std::string line) {
    if (kept.size() == most) return more = true, false;
    kept.push_back(std::move(line));
    return true;
  };
  // A word wider than the room, broken where the room ends (a character at least a line).
  auto breakWord = [&](const std::string& word) {
    std::string line;
    for (std::string_view ch : Characters(word)) {
      if (!line.empty() && !fits(line + std::string(ch)) && !keep(std::exchange(line, "")))
        return false;
      line += ch;
    }
    return keep(line);
  };
  for (const std::string& line : LinesOf(text)) {
    if (fits(line)) {
      if (!keep(line)) break;
      continue;
    }
    bool going = true;
    for (const std::string& part : LinesOf(WrapToRoom(line, room / stretch, measure))) {
      going = fits(part) ? keep(part) : breakWord(part);
      if (!going) break;
    }
    if (!going) break;
  }
  if (more && !kept.empty()) {
    // The last line kept says that the text goes on.
    std::vector<std::string_view> chars = Characters(kept.back());
    while (!chars.empty() && !fits(Join(chars, 0, chars.size()) + "\u2026")) chars.pop_back();
    kept.back() = Join(chars, 0, chars.size()) + "\u2026";
  }
  std::string out;
  for (const std::string& line : kept) out += (out.empty() ? "" : std::string(kCrLf)) + line;
  return out;
}

// The field spec of a "[1]" / "[2]" placeholder for the plane's aircraft.
void FillField(dxf::DrawingControl& c, long item, const std::string& text, const std::string& acNum,
               FieldRecords& record, const std::vector<TextSpot>& spots) {
  vb::Proc g(kModule, "UpdateCADText");
  if (acNum.empty()) {
    SetCADText(item, "");
    return;
  }
  record.Use(g, acNum);
  std::string value;
  g.step([&] { value = DBase::DisplayDataValue(text.substr(0, text.size() - 3)); });
  value = MultiLine(value, kFieldWidth);
  ReplaceAll(value, "&&", "&");
  g.step([&] { value = KeepOnSheet(c, c.EntityList().Item(item), value, kFieldLines, spots); });
  SetCADText(item, value);
}

std::string ModelName(vb::Proc& g, const std::string& acNum) {
  std::string name;
  g.step([&] { DBase::OpenDatabase(acNum); });
  g.step([&] { name = TextOf(DBase::DatabaseValue("AcName")); });
  return General::OneLine(name, General::kValueChars);
}

// The model names of the chosen planes; Plane 2's alone when Plane 1 has no aircraft. One line,
// cut to the room the sheet gives it.
void FillNames(dxf::DrawingControl& c, long item, const DrawingInputs& planes) {
  vb::Proc g(kModule, "UpdateCADText");
  std::string names;
  if (!planes.Aircraft1.empty()) names = ModelName(g, planes.Aircraft1);
  if (!planes.Aircraft2.empty()) {
    const std::string second = ModelName(g, planes.Aircraft2);
    names = planes.Aircraft1.empty() ? second : names + ", " + second;
  }
  if (!planes.Aircraft1.empty() || !planes.Aircraft2.empty())
    g.step([&] { DBase::CloseDatabase(); });
  g.step([&] { names = KeepOnSheet(c, c.EntityList().Item(item), names, 1); });
  SetCADText(item, names);
}

// The qualifier text of a chart key; the key is bound as a parameter of the query, whatever
// characters it holds. A qualifier that cannot be read is reported and leaves the placeholder
// empty, as every other placeholder is left when the database fails: the template's own text
// never reaches the page.
// A note that the template gives a room, as a fit text (its baseline from its first point to its
// second: the width of its chart), is wrapped within it.
void FillQualifier(dxf::DrawingControl& c, long item, const std::string& text) {
  vb::Proc g(kModule, "UpdateCADText");
  std::string key = text.substr(10);
  if (Globals::vars().AircraftClass == Globals::Class::Helicopter) key = "Heli" + key;
  DBase::Vars& d = DBase::vars();
  d.DBConnection = adodb::Connection();
  d.DBRecordset = adodb::Recordset();
  std::string notes;
  const bool connected = g.step([&] { d.DBConnection.open(DBase::ConnectionString(d.DBPath)); });
  const bool queried = connected && g.step([&] {
    d.DBRecordset.open(kQualifierSql, d.DBConnection, {vb::Variant(key)});
  });
  if (queried) {
    g.step([&] {
      if (!d.DBRecordset.eof()) notes = TextOf(d.DBRecordset.fields("Notes").value());
    });
  }
  // One line of a sane length, as beside the chart on the screen; a fit text wraps it below.
  notes = General::OneLine(notes, General::kQualifierChars);
  g.step([&] {
    const dxf::Entity& e = c.EntityList().Item(item);
    if (e.Extra().g72 == kFitText && e.X1 > e.X0 && e.g40 > 0)
      notes = WrapToRoom(notes, e.X1 - e.X0, PageFace(FaceOf(c, e), e.g40));
  });
  SetCADText(item, notes);
  if (queried)
    g.step([&] { DBase::CloseDatabase(); });
  else if (connected)
    d.DBConnection.close();
}

void FillPlaceholder(dxf::DrawingControl& c, long item, const PageInputs& page,
                     const DrawingInputs& planes, FieldRecords& record,
                     const std::vector<TextSpot>& spots) {
  const dxf::Entity& e = c.EntityList().Item(item);
  if (e.EntityType != "TEXT") return;
  const std::string t = e.Text;
  if (t.ends_with("[1]")) {
    FillField(c, item, t, planes.Aircraft1, record, spots);
  } else if (t.ends_with("[2]")) {
    FillField(c, item, t, planes.Aircraft2, record, spots);
  } else if (t == "Page n of Pages") {
    SetCADText(item, "Page " + std::to_string(page.PrintPageNumber) + " of " +
                         std::to_string(page.PrintPageCount));
  } else if (t == "AcNames") {
    record.Close();
    FillNames(c, item, planes);
  } else if (t.starts_with("Qualifier:")) {
    record.Close();
    FillQualifier(c, item, t);
  } else if (t == "(WAT)" || t == "(CAT)") {
    const bool available = page.WATAAvailable || page.WATBAvailable;
    const std::string kind = t == "(WAT)" ? "WAT" : "CAT";
    SetCADText(item, available ? "(" + kind + (Globals::vars().WATChart == 1 ? " A)" : " B)") : "");
  } else if (t == "(CORP/EMS/UTIL)") {
    std::string label;
    if (planes.EMSInteriorAvailable || planes.UtilityInteriorAvailable) {
      label = planes.InteriorConfig == 2   ? "(EMS)"
              : planes.InteriorConfig == 3 ? "(Utility)"
                                           : "(Corporate)";
    }
    SetCADText(item, label);
  } else if (DBase::vars().MetricUnits) {
    const std::string metric = General::MetricString(t);
    if (metric != t) SetCADText(item, metric);
  }
}

}  // namespace

void SetPageInputsSource(std::function<PageInputs()> source) { pageSource() = std::move(source); }

const std::function<PageInputs()>& PageInputsSource() { return pageSource(); }

PageInputs CurrentPageInputs() {
  const auto& source = pageSource();
  return source ? source() : PageInputs{};
}

std::string MultiLine(const std::string& text, int width) {
  vb::Proc g(kModule, "MultiLine");
  std::string flat = text;
  ReplaceAll(flat, kCrLf, " ");
  for (char& ch : flat)
    if (ch == '\r' || ch == '\n') ch = ' ';
  if (width < 1) return flat;
  const size_t w = static_cast<size_t>(width);
  std::vector<std::string_view> s = Characters(flat);
  std::string result;
  size_t start = 0;  // s[start..] is what is left to wrap
  while (s.size() - start > w) {
    // The last space within the width, else the first one after it (0-based, from start).
    size_t p = std::string::npos;
    for (size_t i = w; i-- > 0;) {
      if (s[start + i] == " ") {
        p = i;
        break;
      }
    }
    if (p == std::string::npos) {
      for (size_t i = w - 1; start + i < s.size(); ++i) {
        if (s[start + i] == " ") {
          p = i;
          break;
        }
      }
    }
    if (p == std::string::npos) break;
    // The first line leaves its breaking space off; each later one keeps it at its end.
    if (result.empty())
      result = Join(s, start, start + p);
    else
      result += std::string(kCrLf) + Join(s, start, start + p + 1);
    start += p;
    while (start < s.size() && s[start] == " ") ++start;
  }
  const std::string rest = Join(s, start, s.size());
  return result.empty() ? rest : result + std::string(kCrLf) + rest;
}

void SetCADText(long item, const std::string& text) {
  vb::Proc g(kModule, "SetCADText");
  g.step([&] {
    dxf::DrawingControl& c = services().Control(kMeasuringView);
    dxf::Entity& e = c.EntityList().Item(item);
    const double h = e.g40, x = e.X0, x1 = e.X1, widthFactor = e.g41;
    double y0 = e.Y0, y1 = e.Y1;
    const double hjust = e.Extra().g72, vjust = e.Extra().g73;
    const std::string style = e.Extra().TextStyle, layer = e.LayerName;
    const int colour = e.Color;
    std::string rest = text;
    e.Text = General::TakeLeft(rest, kCrLf);
    // Each further line is a new TEXT below the last, looking like the first: the same layer
    // and colour too, so that a wrapped text prints in one colour.
    while (!rest.empty()) {
      y0 -= 1.5 * h;
      y1 -= 1.5 * h;
      dxf::Entity& n = c.AppendEntity();
      n.EntityType = "TEXT";
      n.Text = General::TakeLeft(rest, kCrLf);
      n.X0 = x;
      n.Y0 = y0;
      n.X1 = x1;
      n.Y1 = y1;
      n.EditExtra().TextStyle = style;
      n.g40 = h;
      n.g41 = widthFactor;
      n.EditExtra().g72 = hjust;
      n.EditExtra().g73 = vjust;
      n.LayerName = layer;
      n.Color = colour;
    }
  });
}

void UpdateCADText() {
  vb::Proc g(kModule, "UpdateCADText");
  dxf::DrawingControl* c = nullptr;
  if (!g.step([&] { c = &services().Control(kMeasuringView); })) return;
  const PageInputs page = CurrentPageInputs();
  const DrawingInputs planes = CurrentInputs();
  // The entities there were at the start: the lines SetCADText appends are data, never
  // placeholders to expand again.
  const long count = c->EntityList().Count();
  std::vector<TextSpot> spots;
  g.step([&] { spots = SpotsOf(*c, count); });
  {
    FieldRecords record;
    for (long item = 1; item <= count; ++item)
      g.step([&] { FillPlaceholder(*c, item, page, planes, record, spots); });
  }
  g.step([&] { c->Redraw(); });
}

}  // namespace CadFunctions
