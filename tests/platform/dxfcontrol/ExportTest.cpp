/*
 * Checks what the drawing control writes out. DXF output must reload through ReadDxf with the same
 * tables, blocks and geometry, and a dimension must keep every point through a merge transform and
 * a write. Unwritable paths must raise their error numbers, and Windows metafiles are walked
 * record by record. The DXF text for tables, blocks and entities is built once from group-code
 * pairs and shared by several tests. The little-endian readers W16, W32 and S16 decode the
 * metafile bytes, and the metafile tests call EnsureGuiApp before drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/dxf/DxfTestSupport.h"
#include "platform/dxf/EntityViews.h"
#include "platform/dxf/Merge.h"
#include "platform/dxf/Reader.h"
#include "platform/dxf/Wmf.h"
#include "platform/dxf/Writer.h"
#include "platform/dxfcontrol/DrawingControl.h"
#include "platform/dxfcontrol/DxfControlTestSupport.h"
#include "platform/dxfcontrol/PainterSink.h"
#include "platform/runtime/Error.h"
#include "support/TestSupport.h"

namespace {

using dxftest::File;
using dxftest::Groups;

// Tables shared by the tests: a DASHED line type with two dash elements; the layers 0, PLANE1
// (using DASHED) and HIDE (with a negative colour and flag 1); and a text style tied to a font
// file name. The round trip therefore compares settings that are not defaults.
const std::string kTables =
    Groups({{0, "TABLE"}, {2, "LTYPE"}}) +
    Groups({{0, "LTYPE"},
            {2, "DASHED"},
            {3, "__ __"},
            {73, "2"},
            {40, "0.75"},
            {49, "0.5"},
            {49, "-0.25"}}) +
    Groups({{0, "ENDTAB"}}) + Groups({{0, "TABLE"}, {2, "LAYER"}}) +
    Groups({{0, "LAYER"}, {2, "0"}, {62, "7"}}) +
    Groups({{0, "LAYER"}, {2, "PLANE1"}, {62, "1"}, {70, "0"}, {6, "DASHED"}}) +
    Groups({{0, "LAYER"}, {2, "HIDE"}, {62, "-3"}, {70, "1"}}) + Groups({{0, "ENDTAB"}}) +
    Groups({{0, "TABLE"}, {2, "STYLE"}}) +
    Groups({{0, "STYLE"}, {2, "ARIALSTY"}, {3, "arial.ttf"}, {41, "1"}}) + Groups({{0, "ENDTAB"}});

// SEAT has a base point of (0.5, 0) that the reload must keep; *D1 carries flag 1 and one line,
// and it is the block named by the DIMENSION among the entities.
const std::string kBlocks =
    Groups({{0, "BLOCK"}, {2, "SEAT"}, {10, "0.5"}, {20, "0"}}) +
    Groups({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}) +
    Groups({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}}) +
    Groups({{0, "ENDBLK"}}) + Groups({{0, "BLOCK"}, {2, "*D1"}, {70, "1"}, {10, "0"}, {20, "0"}}) +
    Groups({{0, "LINE"}, {10, "-35"}, {20, "10"}, {11, "35"}, {21, "10"}}) +
    Groups({{0, "ENDBLK"}});

// One entity of each kind the writer handles, including LWPOLYLINE, MTEXT and ELLIPSE, which the
// output must express with other entity types. The LINE's end Y of 1e-7 tests how numbers are
// written, and the text's %%d and non-ASCII bytes test how text is encoded.
const std::string kEntities =
    Groups({{0, "LINE"},
            {8, "PLANE1"},
            {62, "3"},
            {10, "0.1"},
            {20, "-5"},
            {11, "100"},
            {21, "1e-7"}}) +
    Groups({{0, "LWPOLYLINE"},
            {8, "PLANE1"},
            {90, "3"},
            {70, "1"},
            {10, "0"},
            {20, "0"},
            {42, "0.5"},
            {10, "100"},
            {20, "0"},
            {10, "100"},
            {20, "20"}}) +
    Groups({{0, "CIRCLE"}, {10, "45"}, {20, "-30"}, {40, "3"}}) +
    Groups({{0, "TEXT"},
            {8, "DIM"},
            {10, "50"},
            {20, "-72"},
            {40, "4"},
            {72, "1"},
            {11, "50"},
            {21, "-72"},
            {7, "ARIALSTY"},
            {1, "8.3%%d \xC2\xB1"},
            {50, "15"}}) +
    Groups({{0, "SOLID"},
            {10, "-1"},
            {20, "0"},
            {11, "1"},
            {21, "0"},
            {12, "-1"},
            {22, "1"},
            {13, "1"},
            {23, "1"}}) +
    Groups({{0, "INSERT"}, {2, "SEAT"}, {10, "2"}, {20, "3"}, {41, "2"}, {42, "0.5"}, {50, "90"}}) +
    Groups({{0, "DIMENSION"}, {2, "*D1"}, {10, "35"}, {20, "10"}, {70, "32"}}) +
    Groups({{0, "ELLIPSE"},
            {10, "30"},
            {20, "0"},
            {11, "8"},
            {21, "0"},
            {40, "0.5"},
            {41, "0"},
            {42, "3.141592653589793"}}) +
    Groups({{0, "MTEXT"}, {10, "20"}, {20, "4"}, {40, "1"}, {71, "1"}, {1, "Galley\\PAft"}}) +
    Groups({{0, "LINE"}, {8, "HIDE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});

TEST(DxfExport, SaveDxfReloadsWithTheSameGeometry) {
  testsupport::TempDir dir;
  dxf::DrawingControl cad(dir.path());
  cad.LoadDrawingText(File(kEntities, kTables, kBlocks));
  cad.SaveDxf("out.dxf");
  std::string text = testsupport::ReadText(dir / "out.dxf");
  // The written text must hold the AC1009 version string and no byte of 0x80 or above, and it must
  // not contain the three newer entity type names.
  EXPECT_NE(text.find("AC1009"), std::string::npos);
  for (unsigned char c : text) ASSERT_LT(c, 0x80) << "R12 output is plain ASCII";
  EXPECT_EQ(text.find("LWPOLYLINE"), std::string::npos);
  EXPECT_EQ(text.find("MTEXT"), std::string::npos);
  EXPECT_EQ(text.find("ELLIPSE"), std::string::npos);

  // Reading the output into a separate Document lets each table and entity be compared against the
  // control's own document.
  dxf::Document back;
  dxf::ReadDxf(text, back);
  const dxf::Document& orig = cad.Drawing();
  ASSERT_EQ(back.Layers.Count(), orig.Layers.Count());
  for (long i = 1; i <= orig.Layers.Count(); ++i) {
    EXPECT_EQ(back.Layers.Item(i).Name(), orig.Layers.Item(i).Name());
    EXPECT_EQ(back.Layers.Item(i).Color, orig.Layers.Item(i).Color);
    EXPECT_EQ(back.Layers.Item(i).Frozen, orig.Layers.Item(i).Frozen);
    EXPECT_EQ(back.Layers.Item(i).Off, orig.Layers.Item(i).Off);
    EXPECT_EQ(back.Layers.Item(i).LineType, orig.Layers.Item(i).LineType);
  }
  ASSERT_NE(back.LineTypes.Find("DASHED"), nullptr);
  EXPECT_EQ(back.LineTypes.Find("DASHED")->Elements, orig.LineTypes.Find("DASHED")->Elements);
  EXPECT_EQ(back.TextStyles.Find("ARIALSTY")->FontFileName, "arial.ttf");
  EXPECT_DOUBLE_EQ(back.Blocks.Item("SEAT").BaseX, 0.5);
  EXPECT_EQ(back.Blocks.Item("SEAT").Entities.Count(), 2);
  EXPECT_EQ(back.Blocks.Item("*D1").Entities.Count(), 1);

  // The MTEXT became two TEXTs, so one more entity.
  ASSERT_EQ(back.Entities.Count(), orig.Entities.Count() + 1);
  // Compares the geometric and naming fields the kinds below share; fields a kind does not use
  // must also match.
  auto same = [](const dxf::Entity& a, const dxf::Entity& b, const char* what) {
    EXPECT_EQ(a.LayerName, b.LayerName) << what;
    EXPECT_EQ(a.Color, b.Color) << what;
    EXPECT_DOUBLE_EQ(a.X0, b.X0) << what;
    EXPECT_DOUBLE_EQ(a.Y0, b.Y0) << what;
    EXPECT_DOUBLE_EQ(a.X1, b.X1) << what;
    EXPECT_DOUBLE_EQ(a.Y1, b.Y1) << what;
    EXPECT_DOUBLE_EQ(a.Extra().X2, b.Extra().X2) << what;
    EXPECT_DOUBLE_EQ(a.Extra().X3, b.Extra().X3) << what;
    EXPECT_DOUBLE_EQ(a.g40, b.g40) << what;
    EXPECT_DOUBLE_EQ(a.g41, b.g41) << what;
    EXPECT_DOUBLE_EQ(a.Extra().g42, b.Extra().g42) << what;
    EXPECT_DOUBLE_EQ(a.g50, b.g50) << what;
    EXPECT_EQ(a.Text, b.Text) << what;
    EXPECT_EQ(a.Extra().BlockName, b.Extra().BlockName) << what;
  };
  same(back.Entities.Item(1), orig.Entities.Item(1), "line");
  // The LWPOLYLINE comes back as a POLYLINE that keeps its closed bit, its three vertices and its
  // first bulge.
  const dxf::Entity& poly = back.Entities.Item(2);
  EXPECT_EQ(poly.EntityType, "POLYLINE");
  EXPECT_EQ(poly.Flags & 1, 1);
  ASSERT_EQ(poly.Vertices.Count(), 3);
  EXPECT_DOUBLE_EQ(poly.Vertices.Item(1).Bulge, 0.5);
  EXPECT_DOUBLE_EQ(poly.Vertices.Item(3).Y0, 20);
  same(back.Entities.Item(3), orig.Entities.Item(3), "circle");
  same(back.Entities.Item(4), orig.Entities.Item(4), "text");
  // The %%d code comes back as a two-byte character and the non-ASCII bytes are kept, although the
  // file itself was pure ASCII: the writer encodes them and the reader decodes them again.
  EXPECT_EQ(back.Entities.Item(4).Text, "8.3\xC2\xB0 \xC2\xB1");
  EXPECT_EQ(back.Entities.Item(4).Extra().TextStyle, "ARIALSTY");
  EXPECT_DOUBLE_EQ(back.Entities.Item(4).Extra().g72, 1);
  same(back.Entities.Item(5), orig.Entities.Item(5), "solid");
  same(back.Entities.Item(6), orig.Entities.Item(6), "insert");
  same(back.Entities.Item(7), orig.Entities.Item(7), "dimension");
  // The half ellipse centred at (30,0), with major axis (8,0) and parameters 0 to π, becomes an
  // open polyline running from 30 + 8·cos 0 = 38 to 30 + 8·cos π = 22.
  const dxf::Entity& ell = back.Entities.Item(8);
  EXPECT_EQ(ell.EntityType, "POLYLINE");
  EXPECT_EQ(ell.Flags & 1, 0);  // a partial ellipse stays open
  EXPECT_NEAR(ell.Vertices.Item(1).X0, 38, 1e-9);
  EXPECT_NEAR(ell.Vertices.items().back().X0, 22, 1e-9);
  // The MTEXT's \P break splits it into two TEXTs, Galley and Aft, which moves the HIDE line to
  // item 11.
  EXPECT_EQ(back.Entities.Item(9).Text, "Galley");
  EXPECT_EQ(back.Entities.Item(10).Text, "Aft");
  EXPECT_EQ(back.Entities.Item(11).LayerName, "HIDE");
}

// A dimension of a view drawing as CAD programs write it: its block, its definition points 10
// and 13 to 16, the text's middle 11, the insertion point 12 its block is moved by, the leader
// length, its angle and its oblique and text angles. Merged onto a view turned, scaled and moved
// (as the interior's floor plans are) and written out, every one of them is kept, moved with
// the drawing; the block takes the move into its geometry, so the insertion point only turns
// and scales: a reader that moves the block by it draws the block where the dimension measures.
TEST(DxfExport, ADimensionKeepsEveryPointThroughMergeAndWrite) {
  // The block holds three lines: extension lines running down from (−2,−3) and (38,−3), and the
  // dimension line at y = −18.
  const std::string blocks =
      Groups({{0, "BLOCK"}, {2, "*D7"}, {70, "1"}, {10, "0"}, {20, "0"}}) +
      Groups({{0, "LINE"}, {10, "-2"}, {20, "-3"}, {11, "-2"}, {21, "-20"}}) +
      Groups({{0, "LINE"}, {10, "38"}, {20, "-3"}, {11, "38"}, {21, "-20"}}) +
      Groups({{0, "LINE"}, {10, "-2"}, {20, "-18"}, {11, "38"}, {21, "-18"}}) +
      Groups({{0, "ENDBLK"}});
  const std::string dimension =
      Groups({{0, "DIMENSION"}, {8, "DIM"},  {2, "*D7"}, {10, "39"}, {20, "-18"}, {11, "19"},
              {21, "-17"},      {12, "1"},   {22, "0"},  {70, "0"},  {1, "40.0"}, {13, "-1"},
              {23, "0"},        {14, "39"},  {24, "0"},  {15, "5"},  {25, "6"},   {16, "7"},
              {26, "8"},        {40, "2.5"}, {50, "10"}, {52, "60"}, {53, "15"}});
  const std::string file = File(dimension, "", blocks);
  struct Case {
    const char* name;
    float rotation, scale, x, y;
  };
  // The three merges are none, a plain move, and a quarter turn with scale 2 plus a move, so the
  // expected points differ in each case.
  const Case cases[] = {{"as drawn", 0, 1, 0, 0},
                        {"moved", 0, 1, 668, 0},
                        {"turned a quarter, twice as large and moved", 90, 2, -120, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    dxf::DrawingControl view(dir.path());
    // A fresh folder and control per case keep each written file down to this case's single
    // dimension.
    view.MergeDrawingText(file, c.rotation, c.scale, c.scale, c.x, c.y);
    view.SaveDxf("view.dxf");
    dxf::Document back;
    dxf::ReadDxf(testsupport::ReadText(dir / "view.dxf"), back);
    ASSERT_EQ(back.Entities.Count(), 1);
    const dxf::Entity& out = back.Entities.Item(1);
    ASSERT_EQ(out.EntityType, "DIMENSION");
    const dxf::DimensionView dim(out);
    // m maps a point as the merge maps it, so each expectation is the source point sent through m;
    // m.Linear leaves out the move, as the insertion point requires. In the third case, Linear(1,
    // 0) turned a quarter and doubled is (0, 2).
    const dxf::Affine m = dxf::MergeTransform{c.rotation, c.scale, c.scale, c.x, c.y}.ToAffine();
    auto expectAt = [&](const char* what, double x, double y, dxf::Point want) {
      EXPECT_NEAR(x, want.x, 1e-9) << what;
      EXPECT_NEAR(y, want.y, 1e-9) << what;
    };
    expectAt("10", dim.DefX, dim.DefY, m(39, -18));
    expectAt("11", dim.TextX, dim.TextY, m(19, -17));
    expectAt("12", dim.InsertX, dim.InsertY, m.Linear(1, 0));
    expectAt("13", dim.Def2X, dim.Def2Y, m(-1, 0));
    const dxf::Point others[] = {m(39, 0), m(5, 6), m(7, 8)};
    for (int code : {14, 15, 16}) {
      const dxf::Vertex* p = dim.DefPoint(code);
      ASSERT_NE(p, nullptr) << code;
      expectAt(std::to_string(code).c_str(), p->X0, p->Y0, others[code - 14]);
    }
    // The leader length scales, and the dimension and oblique angles gain the merge rotation,
    // while the text rotation stays at 15 in every case.
    EXPECT_DOUBLE_EQ(dim.LeaderLength, 2.5 * c.scale);
    EXPECT_NEAR(dim.Rotation, 10 + c.rotation, 1e-9);
    EXPECT_NEAR(dim.Oblique, 60 + c.rotation, 1e-9);
    EXPECT_DOUBLE_EQ(dim.TextRotation, 15);
    EXPECT_EQ(out.Text, "40.0");
    // The block drawn moved by the insertion point (1, 0), as other readers draw it: its
    // extension lines start 3 below the definition points 13 and 14, turned and scaled with the
    // drawing.
    const dxf::Block& block = back.Blocks.Item(std::string(dim.Block));
    ASSERT_EQ(block.Entities.Count(), 3);
    const dxf::Entity& first = block.Entities.Item(1);
    expectAt("the first extension line", first.X0 + dim.InsertX, first.Y0 + dim.InsertY, m(-1, -3));
    const dxf::Entity& second = block.Entities.Item(2);
    expectAt("the second extension line", second.X0 + dim.InsertX, second.Y0 + dim.InsertY,
             m(39, -3));
  }
}

TEST(DxfExport, WriteFailuresRaise) {
  testsupport::TempDir dir;
  dxf::DrawingControl cad(dir.path());
  // The path lies inside a folder that was never created, so opening the output file fails for
  // both save calls.
  const std::string bad = (dir / "missing-folder" / "x").string();
  // Both writers are called through member function pointers with the same path; err stays 0 if no
  // vb::Error is thrown, which the check then catches.
  for (auto save : {&dxf::DrawingControl::SaveDxf, &dxf::DrawingControl::SaveMetafile}) {
    long err = 0;
    try {
      (cad.*save)(bad);
    } catch (const vb::Error& e) {
      err = e.number;
    }
    EXPECT_EQ(err, vb::err::PathFileAccess);
  }
}

// Reads a little-endian 16-bit word at byte offset at; each byte is cast to unsigned char first,
// so a byte of 0x80 or more does not sign-extend into the high bits.
uint16_t W16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               (static_cast<unsigned char>(b[at + 1]) << 8));
}
// Joins two 16-bit words, low word first, into a 32-bit value.
uint32_t W32(const std::string& b, size_t at) {
  return W16(b, at) | (uint32_t{W16(b, at + 2)} << 16);
}
// Reads the same 16-bit word as signed, for coordinates that can be negative.
int16_t S16(const std::string& b, size_t at) { return static_cast<int16_t>(W16(b, at)); }

// Walks the metafile: first the 22-byte placeable header and the 18-byte header, then each record
// by its 32-bit size in words and its 16-bit function number. Along the way it checks sizes and
// coordinate ranges, and that every object created is deleted.
TEST(DxfExport, MetafileRecordWalk) {
  dxfcontroltest::EnsureGuiApp();
  testsupport::TempDir dir;
  dxf::DrawingControl cad(dir.path());
  cad.SetSize(300, 200);
  // A far-off line (clamped to 16 bits), a frozen layer, texts, fills and arcs.
  cad.LoadDrawingText(
      File(kEntities + Groups({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1e9"}, {21, "1e9"}}),
           kTables, kBlocks));
  cad.ZoomToWindow(-80, -80, 120, 60);
  cad.SaveMetafile("view.wmf");
  std::string b = testsupport::ReadText(dir / "view.wmf");
  ASSERT_GT(b.size(), 22u + 18u);
  // In the placeable header, a fixed key fills the first 32 bits. The bounding box's left and top,
  // at bytes 6 and 8, are 0. Units per inch sit at byte 14, and byte 20 holds the XOR of the ten
  // words before it.
  EXPECT_EQ(W32(b, 0), 0x9AC6CDD7u);
  uint16_t sum = 0;
  for (size_t i = 0; i < 20; i += 2) sum ^= W16(b, i);
  EXPECT_EQ(W16(b, 20), sum) << "checksum of the first ten words";
  int16_t right = S16(b, 10), bottom = S16(b, 12);
  EXPECT_EQ(S16(b, 6), 0);
  EXPECT_EQ(S16(b, 8), 0);
  EXPECT_LE(std::max(right, bottom), dxf::kWmfMaxExtent);
  // The 200 by 140 window is widened to the control's aspect 300 / 200 = 1.5, that is 210 by 140,
  // and the box's right and bottom keep that ratio.
  EXPECT_NEAR(static_cast<double>(right) / bottom, 1.5, 0.01);  // the displayed window's aspect
  EXPECT_EQ(W16(b, 14), dxf::kWmfUnitsPerInch);
  const size_t h = 22;
  // The standard header follows the placeable one: type 1, a header size of 9 words, version
  // 0x0300, the file size in words, the object count and the largest record size. The file size
  // leaves out the 22 placeable bytes.
  EXPECT_EQ(W16(b, h), 1);
  EXPECT_EQ(W16(b, h + 2), 9);
  EXPECT_EQ(W16(b, h + 4), 0x0300);
  uint32_t totalWords = W32(b, h + 6);
  uint16_t objects = W16(b, h + 10);
  uint32_t maxRecord = W32(b, h + 12);
  EXPECT_EQ(totalWords * 2, b.size() - h);
  size_t at = h + 18;
  bool sawEof = false, sawText = false, sawPolygon = false, sawMapMode = false;
  int polylines = 0, live = 0;
  // Each record starts with its size in words (at least 3, covering the size itself and the
  // function) and its function. The walk advances by size · 2 bytes and must end exactly at the
  // end of the file.
  while (at < b.size()) {
    uint32_t size = W32(b, at);
    uint16_t fn = W16(b, at + 4);
    ASSERT_GE(size, 3u);
    ASSERT_LE(at + size * 2, b.size());
    EXPECT_LE(size, maxRecord);
    if (fn == 0x0000) {
      sawEof = true;
      EXPECT_EQ(at + size * 2, b.size()) << "EOF is the last record";
    }
    if (fn == 0x0103) sawMapMode = W16(b, at + 6) == 8;
    // Polyline and polygon records hold a point count n and then n (x, y) pairs, so their size is
    // 3 + 1 + 2n words; every coordinate must stay at least 700 above the 16-bit minimum.
    if (fn == 0x0325 || fn == 0x0324) {
      uint16_t n = W16(b, at + 6);
      EXPECT_EQ(size, 3u + 1u + 2u * n);
      for (uint16_t k = 0; k < n; ++k) {
        int16_t x = S16(b, at + 8 + 4 * k), y = S16(b, at + 10 + 4 * k);
        EXPECT_GE(x, -32768 + 700);
        EXPECT_GE(y, -32768 + 700);
      }
      if (fn == 0x0325)
        ++polylines;
      else
        sawPolygon = true;
    }
    // A text record's character count sits at byte 10, after its y and x. With four words before
    // the string and the string padded to whole words, the size is 3 + 4 + (len + 1) / 2.
    if (fn == 0x0A32) {
      uint16_t len = W16(b, at + 10);
      EXPECT_EQ(size, 3u + 4u + (len + 1u) / 2u);
      sawText = true;
    }
    // The three create functions raise the live count and the delete function lowers it, so a file
    // that frees all it makes ends at 0.
    if (fn == 0x02FA || fn == 0x02FB || fn == 0x02FC) ++live;
    if (fn == 0x01F0) --live;
    at += size * 2;
  }
  EXPECT_TRUE(sawEof);
  EXPECT_TRUE(sawMapMode);
  EXPECT_TRUE(sawText);
  EXPECT_TRUE(sawPolygon);
  EXPECT_GE(polylines, 6);
  EXPECT_EQ(live, 0) << "every object created is deleted";
  EXPECT_GE(objects, 3);
}

// The metafile's texts stand on the baselines the screen draws them on: by the measures of the
// screen's face, not by proportions of the metafile's own.
TEST(DxfExport, MetafileTextsStandWhereTheScreenShowsThem) {
  dxfcontroltest::EnsureGuiApp();
  testsupport::TempDir dir;
  dxf::DrawingControl cad(dir.path());
  cad.SetSize(300, 200);
  // Texts 4 high at x 50: by their bottom at y 20, by their middle at y 40.
  auto text = [](const char* y, const char* vjust) {
    return Groups({{0, "TEXT"}, {10, "50"}, {20, y}, {11, "50"}, {21, y}, {40, "4"},
                   {1, "Text"}, {73, vjust}});
  };
  cad.LoadDrawingText(File(text("20", "1") + text("40", "2")));
  cad.ZoomToWindow(0, 0, 150, 100);
  cad.SaveMetafile("texts.wmf");
  const std::string b = testsupport::ReadText(dir / "texts.wmf");
  std::vector<std::pair<int, int>> at;  // (x, y) of each text record
  // Collects each text record's position, read as x at offset 8 and y at offset 6; the loop stops
  // at a record smaller than 3 words, so a size of 0 cannot stall it.
  for (size_t i = 22 + 18; i + 6 <= b.size() && W32(b, i) >= 3; i += W32(b, i) * 2) {
    if (W16(b, i + 4) == 0x0A32) at.emplace_back(S16(b, i + 8), S16(b, i + 6));
  }
  ASSERT_EQ(at.size(), 2u);
  // k turns drawing units into metafile units by scaling the larger side of the view to
  // kWmfMaxExtent; metafile y is measured down from the view's top.
  const double k = dxf::kWmfMaxExtent / std::max(cad.ViewMaxX() - cad.ViewMinX(),
                                                 cad.ViewMaxY() - cad.ViewMinY());
  // The expected offsets use the measures ScreenFonts gives for the face chosen when there is no
  // font file.
  const dxf::FaceMeasures face = dxf::ScreenFonts().Measure(dxf::FontFaceForFile(""));
  EXPECT_NEAR(at[0].first, (50 - cad.ViewMinX()) * k, 1);
  // For the text aligned by its bottom at y 20, the baseline lies 4 · descent / capHeight higher,
  // with the height 4 taken as the face's cap height.
  EXPECT_NEAR(at[0].second, (cad.ViewMaxY() - 20 - 4 * face.descent / face.capHeight) * k, 1)
      << "the baseline of a text by its bottom lies the face's descent above its point";
  // For the text aligned by its middle at y 40, half of the height 4 puts the baseline at y 38,
  // which is ViewMaxY − 40 + 2 down from the top.
  EXPECT_NEAR(at[1].second, (cad.ViewMaxY() - 40 + 2) * k, 1)
      << "the baseline of a text by its middle lies half its height below its point";
}

}  // namespace
