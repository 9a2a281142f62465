/*
 * Turns a Document into the text of an ASCII R12 (AC1009) DXF file: a header with limits, extents
 * and linetype scale, the LTYPE, LAYER and STYLE tables, the blocks and the entities. Out
 * accumulates each group code line and value line in one string. EntityOut writes the kinds that
 * R12 has as they are. It rewrites LWPOLYLINE, SPLINE, LEADER, ELLIPSE and hatch loops as POLYLINE
 * with VERTEX entities, turns MTEXT into TEXT lines, and drops the other kinds. Tables is built
 * before anything is written, so every linetype and style name in use has a table entry.
 */
#include "platform/dxf/Writer.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/dxf/EntityViews.h"
#include "platform/dxf/Render.h"

namespace dxf {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Decodes one UTF-8 sequence at s[i]; invalid bytes read as themselves (Latin-1).
char32_t NextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80             ? 1
            : (c & 0xE0) == 0xC0 ? 2
            : (c & 0xF0) == 0xE0 ? 3
            : (c & 0xF8) == 0xF0 ? 4
                                 : 0;
  if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return c;
  }
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return c;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<size_t>(len);
  return cp;
}

// Makes text fit one line of an ASCII file. Line breaks become spaces, and degree, plus-minus and
// diameter (U+2300 or U+2205) become %%d, %%p and %%c. Other characters up to U+FFFF become \U+
// with four upper-case hex digits, so é gives \U+00E9. Characters above U+FFFF, which that form
// cannot hold, become '?'.
std::string EncodeText(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t cp = NextCodePoint(s, i);
    if (cp == '\r' || cp == '\n') {
      out += ' ';
    } else if (cp == 0) {
      // A NUL byte would make the file binary: left out.
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp == 0xB0) {
      out += "%%d";
    } else if (cp == 0xB1) {
      out += "%%p";
    } else if (cp == 0x2300 || cp == 0x2205) {
      out += "%%c";
    } else if (cp <= 0xFFFF) {
      static const char* hex = "0123456789ABCDEF";
      out += "\\U+";
      for (int shift = 12; shift >= 0; shift -= 4) out += hex[(cp >> shift) & 0xF];
    } else {
      out += '?';
    }
  }
  return out;
}

class Out {
 public:
  // Writes the value verbatim. User text goes through text, which encodes it first.
  void str(int code, std::string_view value) {
    num(code);
    s_ += value;
    s_ += '\n';
  }
  void text(int code, const std::string& value) { str(code, EncodeText(value)); }
  // Non-finite values are written as 0. std::to_chars gives the shortest form that reads back to
  // the same double, and ".0" is added when that form has no point or exponent, so 3 is written
  // 3.0 and 0.1 stays 0.1.
  void real(int code, double v) {
    num(code);
    if (!std::isfinite(v)) v = 0;
    // -0.0 compares equal to 0, and this assignment replaces it with +0.0.
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    s_.append(buf, static_cast<size_t>(p - buf));
    if (std::string_view(buf, static_cast<size_t>(p - buf)).find_first_of(".e") ==
        std::string_view::npos) {
      s_ += ".0";
    }
    s_ += '\n';
  }
  void integer(int code, long v) {
    num(code);
    s_ += std::to_string(v);
    s_ += '\n';
  }
  // Writes x and y under code and code+10 and a z of 0 under code+20, as in 10, 20, 30.
  void point(int code, double x, double y) {
    real(code, x);
    real(code + 10, y);
    real(code + 20, 0);
  }
  std::string& result() { return s_; }

 private:
  // Right-aligns the code in three columns: 0 gives "  0", 62 gives " 62", and 999 gets no
  // padding.
  void num(int code) {
    if (code < 10)
      s_ += "  ";
    else if (code < 100)
      s_ += ' ';
    s_ += std::to_string(code);
    s_ += '\n';
  }
  std::string s_;
};

// Writes the type and the properties entities share, leaving out the defaults: linetype BYLAYER,
// colour BYLAYER, thickness 0 and model space. An empty layer becomes "0", and a colour outside
// 0..255 is left out.
void Common(Out& o, const char* type, const Entity& e, const std::string& layer) {
  o.str(0, type);
  o.text(8, layer.empty() ? std::string("0") : layer);
  if (!e.LineType.empty() && e.LineType != "BYLAYER") o.text(6, e.LineType);
  if (e.Color != kByLayer && e.Color >= 0 && e.Color <= 255) o.integer(62, e.Color);
  if (e.Extra().Thickness != 0) o.real(39, e.Extra().Thickness);
  if (e.PaperSpace) o.integer(67, 1);
}

struct Pt {
  double x, y, bulge;
};

// Group 66 announces that VERTEX entities follow, and the header's own point is 0,0. Each point
// gets one VERTEX, with its bulge when that is nonzero, and SEQEND closes the list. Bit 1 of flags
// is replaced by closed.
void PolylineOut(Out& o, const Entity& e, const std::vector<Pt>& pts, bool closed, int flags) {
  Common(o, "POLYLINE", e, e.LayerName);
  o.integer(66, 1);
  o.point(10, 0, 0);
  o.integer(70, (flags & ~1) | (closed ? 1 : 0));
  for (const Pt& p : pts) {
    o.str(0, "VERTEX");
    o.text(8, e.LayerName);
    o.point(10, p.x, p.y);
    if (p.bulge != 0) o.real(42, p.bulge);
  }
  o.str(0, "SEQEND");
  o.text(8, e.LayerName);
}

// Shared by TEXT, ATTDEF and ATTRIB, and a height of 0 or less is written as 0.2. Attributes get a
// tag ("TAG" when it is empty) and bit 1 from Invisible, while only TEXT gets the mirror flags.
// Vertical justification goes under 74 for attributes and 73 for TEXT. The alignment point is
// written only when a justification is set.
void TextOut(Out& o, const char* type, const Entity& e) {
  const TextView text(e);
  Common(o, type, e, e.LayerName);
  o.point(10, text.X, text.Y);
  o.real(40, text.Height > 0 ? text.Height : 0.2);
  o.text(1, e.Text);
  if (text.Rotation != 0) o.real(50, text.Rotation);
  if (text.WidthFactor != 1 && text.WidthFactor > 0) o.real(41, text.WidthFactor);
  if (text.Oblique != 0) o.real(51, text.Oblique);
  if (!e.Extra().TextStyle.empty() && e.Extra().TextStyle != "STANDARD")
    o.text(7, e.Extra().TextStyle);
  bool attr = std::string_view(type) != "TEXT";
  if (attr) {
    o.text(2, text.Tag.empty() ? std::string("TAG") : text.Tag.str());
    o.integer(70, text.AttributeFlags | (e.Invisible ? 1 : 0));
  } else if (text.Mirror != 0) {
    o.integer(71, text.Mirror);
  }
  if (text.HJust != 0) o.integer(72, static_cast<long>(text.HJust));
  if (text.HJust != 0 || text.VJust != 0) o.point(11, text.AlignX, text.AlignY);
  if (text.VJust != 0) o.integer(attr ? 74 : 73, static_cast<long>(text.VJust));
}

void EntityOut(Out& o, const Entity& e);

// Line spacing is 5/3 of the height times the spacing factor. Attachment 1..9, with anything else
// counting as 1, gives the horizontal justification (att-1)%3 and the row: top, middle or bottom.
// Offsets run along the up direction (-sin r, cos r), so rotated text stacks along its own axis.
void MTextOut(Out& o, const Entity& e) {
  const MTextView mt(e);
  std::vector<std::string> lines = MTextLines(e.Text);
  double height = mt.Height > 0 ? mt.Height : 0.2;
  double spacing = height * 5.0 / 3.0 * (mt.LineSpacing > 0 ? mt.LineSpacing : 1);
  int att = mt.Attachment >= 1 && mt.Attachment <= 9 ? mt.Attachment : 1;
  int hjust = (att - 1) % 3, row = (att - 1) / 3;
  double block = height + spacing * (lines.empty() ? 0 : static_cast<double>(lines.size() - 1));
  // For height 1, factor 1, 3 lines and attachment 5: spacing is 5/3, block is 1 + 2 × 5/3 = 13/3
  // and top is 13/6 ≈ 2.17. The lines then sit at offsets 2.17, 0.5 and -1.17, each top-justified.
  double top = row == 0 ? 0 : row == 1 ? block / 2 : block;
  double rad = mt.Rotation * kPi / 180;
  double ux = -std::sin(rad), uy = std::cos(rad);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Empty lines write nothing, but they still take their spacing, because i counts them.
    if (lines[i].empty()) continue;
    // One TEXT per line, at the line's top, with the MTEXT's rotation.
    Entity t = e;
    t.EntityType = "TEXT";
    t.Text = lines[i];
    TextView text(t);
    text.Height = height;
    text.WidthFactor = 1;
    text.Oblique = 0;
    text.Mirror = 0;
    double off = top - spacing * static_cast<double>(i);
    text.X = text.AlignX = mt.X + ux * off;
    text.Y = text.AlignY = mt.Y + uy * off;
    text.HJust = hjust;
    text.VJust = 3;
    TextOut(o, "TEXT", t);
  }
}

// Writes one entity in the R12 form of its type; both the BLOCKS and the ENTITIES sections come
// here.
void EntityOut(Out& o, const Entity& e) {
  const std::string& t = e.EntityType;
  if (t == "LINE") {
    Common(o, "LINE", e, e.LayerName);
    o.point(10, e.X0, e.Y0);
    o.point(11, e.X1, e.Y1);
  } else if (t == "POINT") {
    Common(o, "POINT", e, e.LayerName);
    o.point(10, e.X0, e.Y0);
  } else if (t == "CIRCLE" || t == "ARC") {
    const ArcView a(e);
    Common(o, t.c_str(), e, e.LayerName);
    o.point(10, a.CentreX, a.CentreY);
    o.real(40, a.Radius);
    if (t == "ARC") {
      o.real(50, a.StartAngle);
      o.real(51, a.EndAngle);
    }
  } else if (t == "SOLID" || t == "TRACE" || t == "3DFACE") {
    Common(o, t.c_str(), e, e.LayerName);
    o.point(10, e.X0, e.Y0);
    o.point(11, e.X1, e.Y1);
    o.point(12, e.Extra().X2, e.Extra().Y2);
    o.point(13, e.Extra().X3, e.Extra().Y3);
  } else if (t == "TEXT") {
    TextOut(o, "TEXT", e);
  } else if (t == "ATTDEF") {
    TextOut(o, "ATTDEF", e);
    o.text(3, e.Extra().BlockName);
  } else if (t == "MTEXT") {
    MTextOut(o, e);
  } else if (t == "LWPOLYLINE" || t == "POLYLINE") {
    std::vector<Pt> pts;
    for (const Vertex& v : e.Vertices) {
      // Vertices with flag bit 16 are left out, and bits 16 and 64 are cleared from the polyline
      // flags. An LWPOLYLINE keeps only its closed bit.
      if (v.Flags & 16) continue;
      pts.push_back({v.X0, v.Y0, v.Bulge});
    }
    int flags = t == "POLYLINE" ? e.Flags : (e.Flags & 1);
    PolylineOut(o, e, pts, (e.Flags & 1) != 0, flags & ~(16 | 64));
  } else if (t == "SPLINE" || t == "LEADER") {
    std::vector<Pt> pts;
    for (const Vertex& v : e.Vertices) pts.push_back({v.X0, v.Y0, 0});
    // The vertex points are joined by straight segments with no bulges, and only a SPLINE with bit
    // 1 set closes.
    PolylineOut(o, e, pts, t == "SPLINE" && (e.Flags & 1), 0);
  } else if (t == "ELLIPSE") {
    const EllipseView el(e);
    double t0, t1;
    el.Range(t0, t1);  // at most once round, as the renderer draws it
    bool whole = t1 - t0 >= kTwoPi - 1e-9;
    // The curve is sampled at 72 points per full turn, with at least 8. A half ellipse (t1 - t0 =
    // π) gives n = 36 segments and 37 points. A whole one gives 72 points in a closed polyline, so
    // the start point is not repeated.
    int n = std::max(8, static_cast<int>(std::ceil((t1 - t0) / kTwoPi * 72)));
    double ratio = el.Ratio > 0 ? el.Ratio : 1;
    std::vector<Pt> pts;
    for (int i = 0; i < (whole ? n : n + 1); ++i) {
      double p = t0 + (t1 - t0) * i / n, c = std::cos(p), s = std::sin(p);
      // Each point is the centre plus cos p times the major axis plus sin p times the major axis
      // turned 90° and scaled by the ratio. A ratio of 0 or less counts as 1.
      pts.push_back({el.CentreX + c * el.MajorX - s * el.MajorY * ratio,
                     el.CentreY + c * el.MajorY + s * el.MajorX * ratio, 0});
    }
    PolylineOut(o, e, pts, whole, 0);
  } else if (t == "INSERT") {
    const InsertView ins(e);
    Common(o, "INSERT", e, e.LayerName);
    if (!e.Extra().Children.empty()) o.integer(66, 1);
    o.text(2, ins.Block);
    o.point(10, ins.X, ins.Y);
    // Default values are left out: scales of 1, rotation 0, a single column or row, and zero
    // spacing.
    if (ins.XScale != 1) o.real(41, ins.XScale);
    if (ins.YScale != 1) o.real(42, ins.YScale);
    if (ins.ZScale != 1) o.real(43, ins.ZScale);
    if (ins.Rotation != 0) o.real(50, ins.Rotation);
    if (ins.Columns > 1) o.integer(70, ins.Columns);
    if (ins.Rows > 1) o.integer(71, ins.Rows);
    if (ins.ColumnSpacing != 0) o.real(44, ins.ColumnSpacing);
    if (ins.RowSpacing != 0) o.real(45, ins.RowSpacing);
    // Group 66, written above, announces the attributes, which follow as ATTRIB entities closed by
    // SEQEND.
    if (!e.Extra().Children.empty()) {
      for (const Entity& a : e.Extra().Children) TextOut(o, "ATTRIB", a);
      o.str(0, "SEQEND");
      o.text(8, e.LayerName);
    }
  } else if (t == "DIMENSION") {
    // Every group an R12 dimension has that the drawing kept; the dimension style is not (the
    // file has no table of them).
    const DimensionView dim(e);
    Common(o, "DIMENSION", e, e.LayerName);
    o.text(2, dim.Block);
    o.point(10, dim.DefX, dim.DefY);
    o.point(11, dim.TextX, dim.TextY);
    o.point(12, dim.InsertX, dim.InsertY);
    o.integer(70, e.Flags);
    if (!e.Text.empty()) o.text(1, e.Text);
    o.point(13, dim.Def2X, dim.Def2Y);
    // Definition points 14 to 16 are written only where the dimension has them.
    for (int code : {14, 15, 16})
      if (const Vertex* p = dim.DefPoint(code)) o.point(code, p->X0, p->Y0);
    if (dim.LeaderLength != 0) o.real(40, dim.LeaderLength);
    o.real(50, dim.Rotation);
    if (dim.HorizontalDirection != 0) o.real(51, dim.HorizontalDirection);
    if (dim.Oblique != 0) o.real(52, dim.Oblique);
    if (dim.TextRotation != 0) o.real(53, dim.TextRotation);
  } else if (t == "HATCH") {
    // Each boundary loop becomes its own closed POLYLINE with the hatch's layer, colour and
    // linetype; the fill itself is not written.
    for (const Entity& loop : e.Extra().Children) {
      Entity l = loop;
      l.LayerName = e.LayerName;
      l.Color = e.Color;
      l.LineType = e.LineType;
      std::vector<Pt> pts;
      for (const Vertex& v : loop.Vertices) pts.push_back({v.X0, v.Y0, v.Bulge});
      PolylineOut(o, l, pts, true, 0);
    }
  }
  // Other kinds have no R12 form and are left out.
}

// The linetype and style tables as written: those of the document, and for every name an entity
// or a layer uses that neither table holds (a drawing read with a dangling reference) an entry
// that draws as the reference did: a solid linetype, a style in the default face. Other readers
// then find every reference resolved instead of mending or dropping it.
struct Tables {
  std::vector<LineType> lineTypes;
  std::vector<TextStyle> styles;

  // Starts from copies of the document's tables and adds CONTINUOUS and STANDARD when they are
  // absent. It then walks the layers, the block entities and the top-level entities, children
  // included.
  explicit Tables(const Document& doc)
      : lineTypes(doc.LineTypes.items()), styles(doc.TextStyles.items()) {
    needLineType("CONTINUOUS");
    needStyle("STANDARD");
    for (const Layer& l : doc.Layers) needLineType(l.LineType);
    for (const Block& b : doc.Blocks)
      for (const Entity& e : b.Entities) need(e);
    for (const Entity& e : doc.Entities) need(e);
  }

 private:
  void need(const Entity& e) {
    needLineType(e.LineType);
    if (e.EntityType == "TEXT" || e.EntityType == "MTEXT" || e.EntityType == "ATTDEF" ||
        e.EntityType == "ATTRIB")
      needStyle(e.Extra().TextStyle);
    for (const Entity& child : e.Extra().Children) need(child);
  }
  void needLineType(const std::string& name) {
    // Names compare through SameName, so a reference that SameName matches to a table entry adds
    // nothing. An added entry takes the UpperName form and has no pattern elements. BYLAYER and
    // BYBLOCK are not table entries.
    if (name.empty() || SameName(name, "BYLAYER") || SameName(name, "BYBLOCK")) return;
    for (const LineType& lt : lineTypes)
      if (SameName(lt.Name, name)) return;
    lineTypes.push_back(
        LineType{UpperName(name), SameName(name, "CONTINUOUS") ? "Solid line" : "", 0, {}});
  }
  void needStyle(const std::string& name) {
    if (name.empty()) return;
    for (const TextStyle& s : styles)
      if (SameName(s.StyleName, name)) return;
    styles.push_back(TextStyle{UpperName(name), "txt", "", 0, 1, 0});
  }
};

}  // namespace

// Builds the whole file in memory in R12 order: HEADER, TABLES (LTYPE, LAYER, STYLE), BLOCKS,
// ENTITIES, then EOF. The header declares code page ANSI_1252, but every name and text passes
// through EncodeText, so non-ASCII characters reach the file only as escapes.
std::string WriteDxfR12(const Document& doc) {
  const Tables tables(doc);
  Out o;
  o.str(999, "Tolvane");
  o.str(0, "SECTION");
  o.str(2, "HEADER");
  o.str(9, "$ACADVER");
  o.str(1, "AC1009");
  o.str(9, "$DWGCODEPAGE");
  o.str(3, "ANSI_1252");
  const Header& h = doc.Head;
  o.str(9, "$LIMMIN");
  o.real(10, h.LimMinX);
  o.real(20, h.LimMinY);
  o.str(9, "$LIMMAX");
  o.real(10, h.LimMaxX);
  o.real(20, h.LimMaxY);
  if (h.HasExtents) {
    o.str(9, "$EXTMIN");
    o.point(10, h.ExtMinX, h.ExtMinY);
    o.str(9, "$EXTMAX");
    o.point(10, h.ExtMaxX, h.ExtMaxY);
  }
  o.str(9, "$LTSCALE");
  o.real(40, h.LtScale);
  o.str(0, "ENDSEC");

  o.str(0, "SECTION");
  o.str(2, "TABLES");
  o.str(0, "TABLE");
  o.str(2, "LTYPE");
  // The counts in group 70 are the sizes of the lists as written, the added entries included.
  o.integer(70, static_cast<long>(tables.lineTypes.size()));
  for (const LineType& lt : tables.lineTypes) {
    o.str(0, "LTYPE");
    o.text(2, lt.Name);
    o.integer(70, 0);
    o.text(3, lt.Description);
    o.integer(72, 65);
    o.integer(73, static_cast<long>(lt.Elements.size()));
    o.real(40, lt.PatternLength);
    for (double el : lt.Elements) o.real(49, el);
  }
  o.str(0, "ENDTAB");
  o.str(0, "TABLE");
  o.str(2, "LAYER");
  o.integer(70, doc.Layers.Count());
  for (const Layer& l : doc.Layers) {
    o.str(0, "LAYER");
    o.text(2, l.Name());
    o.integer(70, l.Frozen ? 1 : 0);
    // An off layer is written with its colour negated, and a frozen one gets flag 1.
    o.integer(62, l.Off ? -l.Color : l.Color);
    o.text(6, l.LineType.empty() ? std::string("CONTINUOUS") : l.LineType);
  }
  o.str(0, "ENDTAB");
  o.str(0, "TABLE");
  o.str(2, "STYLE");
  o.integer(70, static_cast<long>(tables.styles.size()));
  for (const TextStyle& s : tables.styles) {
    o.str(0, "STYLE");
    o.text(2, s.StyleName);
    o.integer(70, s.Flags);
    o.real(40, s.FixedHeight);
    o.real(41, s.WidthFactor);
    o.real(50, 0);
    o.integer(71, 0);
    o.real(42, 0.2);
    o.text(3, s.FontFileName);
    o.text(4, s.BigFont);
  }
  o.str(0, "ENDTAB");
  o.str(0, "ENDSEC");

  o.str(0, "SECTION");
  o.str(2, "BLOCKS");
  for (const Block& b : doc.Blocks) {
    o.str(0, "BLOCK");
    // The block name goes under both 2 and 3, and ENDBLK is put on layer "0".
    o.text(8, b.LayerName.empty() ? std::string("0") : b.LayerName);
    o.text(2, b.Name);
    o.integer(70, b.Flags);
    o.point(10, b.BaseX, b.BaseY);
    o.text(3, b.Name);
    for (const Entity& e : b.Entities) EntityOut(o, e);
    o.str(0, "ENDBLK");
    o.str(8, "0");
  }
  o.str(0, "ENDSEC");

  o.str(0, "SECTION");
  o.str(2, "ENTITIES");
  for (const Entity& e : doc.Entities) EntityOut(o, e);
  o.str(0, "ENDSEC");
  o.str(0, "EOF");
  // Moves the accumulated string out instead of copying it.
  return std::move(o.result());
}

}  // namespace dxf
