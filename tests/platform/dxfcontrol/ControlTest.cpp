/*
 * Exercises the drawing control through its public calls: clearing, the layer and entity
 * collections, loading and merging DXF text or files, the merge transform, block renaming,
 * missing-block reports, and the view window with its history and pixel mapping. Each test builds
 * its own DrawingControl. DXF input is assembled from group-code pairs with the dxftest helpers.
 * Errors are read as numbers through ErrorOf or through a counting trap handler. The assertions
 * show that collections are indexed from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/dxf/DxfTestSupport.h"
#include "platform/dxf/Merge.h"
#include "platform/dxfcontrol/DrawingControl.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trap.h"
#include "support/TestSupport.h"

namespace {

using dxf::DrawingControl;
using dxftest::File;
using dxftest::Groups;

// Builds a complete DXF text holding one LINE on the given layer from (x0, y0) to (x1, y1);
// std::to_string writes each coordinate with six decimals, so whole values such as 0, 10 or 5 read
// back exactly.
std::string LineFile(const std::string& layer, double x0, double y0, double x1, double y1) {
  return File(Groups({{0, "LINE"},
                      {8, layer},
                      {10, std::to_string(x0)},
                      {20, std::to_string(y0)},
                      {11, std::to_string(x1)},
                      {21, std::to_string(y1)}}));
}

using testsupport::ErrorOf;

// A layer, an entity and a current layer are set up first, so the checks show that ClearDrawing
// resets each of them: only layer 0 remains and is current, the STANDARD text style is present
// again, and the maximum corner is the 12 by 9 the control reports for an empty drawing.
TEST(DxfControl, ClearDrawingLeavesLayerZero) {
  DrawingControl cad;
  cad.AddLayer("Plane1", 1);
  cad.AppendEntity().EntityType = "LINE";
  cad.SetCurrentLayerName("Plane1");
  cad.ClearDrawing();
  ASSERT_EQ(cad.Layers().Count(), 1);
  EXPECT_EQ(cad.Layers().Item(1).Name(), "0");
  EXPECT_EQ(cad.EntityList().Count(), 0);
  EXPECT_EQ(cad.CurrentLayerName(), "0");
  EXPECT_NE(cad.TextStyles().Find("STANDARD"), nullptr);
  EXPECT_DOUBLE_EQ(cad.MaxX(), 12);
  EXPECT_DOUBLE_EQ(cad.MaxY(), 9);
}

TEST(DxfControl, LayersUpperCaseAndFoundInAnyCase) {
  DrawingControl cad;
  cad.AddLayer("Grid", 253);
  cad.AddLayer("Dim1", 7);
  cad.AddLayer("plane1", 1);
  cad.AddLayer("PLANE1", 3);  // present: takes the colour only
  // Count 4 is the default layer 0 plus Grid, Dim1 and plane1, stored upper-cased; adding PLANE1
  // again found the fourth layer in any case and made no fifth.
  ASSERT_EQ(cad.Layers().Count(), 4);
  EXPECT_EQ(cad.Layers().Item(4).Name(), "PLANE1");
  EXPECT_EQ(cad.Layers().Item("Plane1").Color, 3);
  // Item by name returns a reference into the collection, so Frozen set through a mixed-case name
  // is seen again through the index.
  cad.Layers().Item("pLaNe1").Frozen = true;
  EXPECT_TRUE(cad.Layers().Item(4).Frozen);
  // Indices run from 1 to Count; 0, Count + 1 and an unknown name all raise SubscriptOutOfRange.
  EXPECT_EQ(ErrorOf([&] { cad.Layers().Item(5); }), vb::err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { cad.Layers().Item(0); }), vb::err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { cad.Layers().Item("nope"); }), vb::err::SubscriptOutOfRange);
  cad.SetCurrentLayerName("NewOne");  // unknown: created with ACI 7
  // The created layer is stored upper-cased, becomes current and is appended as the fifth entry.
  EXPECT_EQ(cad.CurrentLayerName(), "NEWONE");
  EXPECT_EQ(cad.Layers().Item(5).Color, 7);
}

TEST(DxfControl, AppendAndRemoveEntities) {
  DrawingControl cad;
  cad.SetCurrentLayerName("Plane2");
  // Each new entity starts with an empty type, the current layer name upper-cased and colour 256
  // while CurrentColor is untouched; X0 takes 0, 1 and 2 so the removal below can be traced.
  for (int i = 0; i < 3; ++i) {
    dxf::Entity& e = cad.AppendEntity();
    EXPECT_EQ(e.EntityType, "");
    EXPECT_EQ(e.LayerName, "PLANE2");
    EXPECT_EQ(e.Color, 256);
    e.EntityType = "LINE";
    e.X0 = i;
  }
  // Removal is 1-based: removing item 2 drops X0 = 1 and leaves X0 values 0 and 2, so item 2 now
  // holds the entity that was third.
  cad.EntityList().Remove(2);
  ASSERT_EQ(cad.EntityList().Count(), 2);
  EXPECT_DOUBLE_EQ(cad.EntityList().Item(2).X0, 2);  // the later one moved down
  // With two entities left, index 3 is out of range.
  EXPECT_EQ(ErrorOf([&] { cad.EntityList().Remove(3); }), vb::err::SubscriptOutOfRange);
  // Once CurrentColor is set, new entities take it in place of 256.
  cad.CurrentColor = 5;
  EXPECT_EQ(cad.AppendEntity().Color, 5);
}

TEST(DxfControl, LoadFromFolderAndFailuresKeepTheDrawing) {
  testsupport::TempDir dir;
  {
    std::ofstream(dir / "Top.dxf") << LineFile("Dim", 1, 2, 3, 4);
    std::ofstream(dir / "bad.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n";
  }
  // Relative file names passed to the load and merge calls are resolved in the folder given here.
  DrawingControl cad(dir.path());
  int status = 0;
  // The counter records the ReadStatus callback; after the one successful load it holds 1.
  cad.ReadStatus = [&] { ++status; };
  cad.LoadDrawingFile("top.DXF");  // found without regard to case
  EXPECT_EQ(status, 1);
  ASSERT_EQ(cad.EntityList().Count(), 1);
  // The entity's layer name comes back upper-cased, and layer 0 stays first in the layer list
  // after loading.
  EXPECT_EQ(cad.EntityList().Item(1).LayerName, "DIM");
  EXPECT_EQ(cad.Layers().Item(1).Name(), "0");
  // A missing file, a truncated file (the number 321 expected here), a failing merge and an empty
  // name each raise; the last two checks show the drawing already loaded is left as it was.
  EXPECT_EQ(ErrorOf([&] { cad.LoadDrawingFile("missing.dxf"); }), vb::err::FileNotFound);
  EXPECT_EQ(ErrorOf([&] { cad.LoadDrawingFile("bad.dxf"); }), 321);
  EXPECT_EQ(ErrorOf([&] { cad.MergeDrawingFile("bad.dxf", 0, 1, 1, 0, 0); }), 321);
  EXPECT_EQ(ErrorOf([&] { cad.LoadDrawingFile(""); }), vb::err::FileNotFound);
  EXPECT_EQ(cad.EntityList().Count(), 1);
  EXPECT_DOUBLE_EQ(cad.EntityList().Item(1).X1, 3);
}

TEST(DxfControl, MergeTransformPlacesPoints) {
  // Each case merges a line from (0,0) to (10,5) with a rotation in degrees, X and Y scales and an
  // offset. The expected points fit scaling the offset together with the point: for "page origin"
  // (0 + 8)·0.5 = 4, for "interior double" (10 + 3)·2 = 26 and (5 + 1)·2 = 12, and for "rotated a
  // quarter" (10,5) turns to (−5,10) and the offset 20 moves it to (15,10).
  struct Case {
    const char* name;
    float rot, sx, sy, ox, oy;
    double x0, y0, x1, y1;  // where (0,0) and (10,5) land
  };
  const Case cases[] = {
      {"identity", 0, 1, 1, 0, 0, 0, 0, 10, 5},
      // A page merge (0, f, f, X/f, Y/f) puts the file's origin at (X, Y) = (4, 2).
      {"page origin", 0, 0.5f, 0.5f, 8, 4, 4, 2, 9, 4.5},
      {"rotated a quarter", 90, 1, 1, 20, 0, 20, 0, 15, 10},
      {"interior double", 0, 2, 2, 3, 1, 6, 2, 26, 12},
  };
  for (const Case& c : cases) {
    DrawingControl cad;
    // A fresh control per case keeps entities from earlier cases out of Item(1).
    cad.MergeDrawingText(LineFile("0", 0, 0, 10, 5), c.rot, c.sx, c.sy, c.ox, c.oy);
    ASSERT_EQ(cad.EntityList().Count(), 1) << c.name;
    const dxf::Entity& e = cad.EntityList().Item(1);
    EXPECT_NEAR(e.X0, c.x0, 1e-9) << c.name;
    EXPECT_NEAR(e.Y0, c.y0, 1e-9) << c.name;
    EXPECT_NEAR(e.X1, c.x1, 1e-9) << c.name;
    EXPECT_NEAR(e.Y1, c.y1, 1e-9) << c.name;
  }
}

TEST(DxfControl, MergeTransformsEachKind) {
  // One entity of each kind that carries sizes or angles, merged with a quarter turn and scale 2,
  // so each check shows both rotation and scaling.
  std::string ents =
      Groups({{0, "CIRCLE"}, {10, "1"}, {20, "0"}, {40, "2"}}) +
      Groups({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}}) +
      Groups({{0, "TEXT"}, {10, "1"}, {20, "1"}, {40, "2"}, {50, "10"}, {1, "T"}}) +
      Groups({{0, "INSERT"}, {2, "B"}, {10, "1"}, {20, "0"}, {41, "2"}, {50, "5"}}) +
      Groups(
          {{0, "LWPOLYLINE"}, {90, "2"}, {10, "1"}, {20, "0"}, {42, "1"}, {10, "2"}, {20, "0"}}) +
      Groups({{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "0"}, {40, "0.5"}});
  std::string blocks =
      Groups({{0, "BLOCK"}, {2, "B"}, {10, "0"}, {20, "0"}}) + Groups({{0, "ENDBLK"}});
  DrawingControl cad;
  // File takes entities, then tables, then blocks; the blocks section supplies the block B that
  // the INSERT names.
  cad.MergeDrawingText(File(ents, "", blocks), 90, 2, 2, 0, 0);
  const auto& l = cad.EntityList();
  // The circle centre (1,0) turns to (0,1) and scales to (0,2), and radius 2 becomes 4. The arc
  // angles 0 and 90 gain the quarter turn. The text height 2 becomes 4 and its angle 10 becomes
  // 100. The insert's X scale 2 becomes 4, its Y scale (not given in the file) comes out as 2, and
  // its angle is 95. The polyline vertex (2,0) lands at (0,4) with its bulge kept. The ellipse's
  // major axis end (2,0) lands at (0,4) while the ratio 0.5 stays.
  EXPECT_NEAR(l.Item(1).X0, 0, 1e-9);
  EXPECT_NEAR(l.Item(1).Y0, 2, 1e-9);
  EXPECT_NEAR(l.Item(1).g40, 4, 1e-9);
  EXPECT_NEAR(l.Item(2).g50, 90, 1e-9);
  EXPECT_NEAR(l.Item(2).g51, 180, 1e-9);
  EXPECT_NEAR(l.Item(3).g40, 4, 1e-9);
  EXPECT_NEAR(l.Item(3).g50, 100, 1e-9);
  EXPECT_NEAR(l.Item(4).g41, 4, 1e-9);
  EXPECT_NEAR(l.Item(4).Extra().g42, 2, 1e-9);
  EXPECT_NEAR(l.Item(4).g50, 95, 1e-9);
  EXPECT_NEAR(l.Item(5).Vertices.Item(2).Y0, 4, 1e-9);
  EXPECT_NEAR(l.Item(5).Vertices.Item(1).Bulge, 1, 1e-9);
  EXPECT_NEAR(l.Item(6).X1, 0, 1e-9);
  EXPECT_NEAR(l.Item(6).Y1, 4, 1e-9);
  EXPECT_NEAR(l.Item(6).g40, 0.5, 1e-9);

  // A mirroring scale negates bulges; unequal scales turn a circle into an ellipse.
  dxf::Entity poly = l.Item(5);
  dxf::TransformEntity(poly, dxf::MergeTransform{0, -1, 1, 0, 0});
  EXPECT_NEAR(poly.Vertices.Item(1).Bulge, -1, 1e-12);
  dxf::Entity circle;
  circle.EntityType = "CIRCLE";
  circle.g40 = 1;
  // A unit circle scaled 3 in X and 1 in Y becomes an ellipse whose major axis end is at X1 = 3
  // and whose ratio is 1 / 3.
  dxf::TransformEntity(circle, dxf::MergeTransform{0, 3, 1, 0, 0});
  EXPECT_EQ(circle.EntityType, "ELLIPSE");
  EXPECT_NEAR(circle.X1, 3, 1e-12);
  EXPECT_NEAR(circle.g40, 1.0 / 3, 1e-12);
}

TEST(DxfControl, MergeLayerRules) {
  // The file's layer table defines 0, Dim with colour 4, and plane1 with colour 2 and flag 70 = 1.
  // The entities use the layers 0, dim and Extra, and Extra is not in the table.
  std::string tables =
      Groups({{0, "TABLE"}, {2, "LAYER"}}) + Groups({{0, "LAYER"}, {2, "0"}, {62, "7"}}) +
      Groups({{0, "LAYER"}, {2, "Dim"}, {62, "4"}, {70, "0"}}) +
      Groups({{0, "LAYER"}, {2, "plane1"}, {62, "2"}, {70, "1"}}) + Groups({{0, "ENDTAB"}});
  std::string ents = Groups({{0, "LINE"}, {8, "0"}}) + Groups({{0, "TEXT"}, {8, "dim"}}) +
                     Groups({{0, "LINE"}, {8, "Extra"}});
  DrawingControl cad;
  const char* standard[] = {"Grid", "Dim1", "Dim2", "Plane1", "Plane2", "DimA", "DimB"};
  // Seven layers with colour 5 exist before the merge, so the checks can show their order and
  // settings kept.
  for (const char* n : standard) cad.AddLayer(n, 5);
  cad.SetCurrentLayerName("Plane2");
  cad.MergeDrawingText(File(ents, tables), 0, 1, 1, 0, 0);
  const auto& l = cad.EntityList();
  EXPECT_EQ(l.Item(1).LayerName, "PLANE2");  // layer 0 -> current layer
  EXPECT_EQ(l.Item(2).LayerName, "DIM");     // others keep their layer
  EXPECT_EQ(l.Item(3).LayerName, "EXTRA");
  // Ten layers: layer 0, the seven added, then DIM and EXTRA appended after them; the file's
  // layers 0 and plane1 match existing layers and add nothing.
  ASSERT_EQ(cad.Layers().Count(), 10);
  const char* want[] = {"0",      "GRID", "DIM1", "DIM2", "PLANE1",
                        "PLANE2", "DIMA", "DIMB", "DIM",  "EXTRA"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(cad.Layers().Item(i + 1).Name(), want[i]);
  EXPECT_EQ(cad.Layers().Item("Plane1").Color, 5);  // existing layer keeps colour and flag
  EXPECT_FALSE(cad.Layers().Item("Plane1").Frozen);
  EXPECT_EQ(cad.Layers().Item("Dim").Color, 4);  // new layer brings the file's colour
}

TEST(DxfControl, MergeRenamesCollidingBlocks) {
  // Builds a cabin file with blocks SEAT (holding the given entity), *D1 and ROW, where ROW nests
  // an INSERT of SEAT; its entities insert SEAT and ROW and reference *D1 through a DIMENSION.
  auto cabin = [](const std::string& seatLine) {
    std::string blocks =
        Groups({{0, "BLOCK"}, {2, "SEAT"}, {10, "0"}, {20, "0"}}) + seatLine +
        Groups({{0, "ENDBLK"}}) + Groups({{0, "BLOCK"}, {2, "*D1"}, {10, "0"}, {20, "0"}}) +
        Groups({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}}) +
        Groups({{0, "ENDBLK"}}) + Groups({{0, "BLOCK"}, {2, "ROW"}, {10, "0"}, {20, "0"}}) +
        Groups({{0, "INSERT"}, {2, "SEAT"}, {10, "0"}, {20, "0"}}) + Groups({{0, "ENDBLK"}});
    std::string ents = Groups({{0, "INSERT"}, {2, "SEAT"}, {10, "2"}, {20, "3"}}) +
                       Groups({{0, "DIMENSION"}, {2, "*D1"}, {10, "35"}, {20, "10"}}) +
                       Groups({{0, "INSERT"}, {2, "ROW"}, {10, "0"}, {20, "0"}});
    return File(ents, "", blocks);
  };
  DrawingControl cad;
  // The first merge uses the default arguments. The second file reuses the same block names, so
  // its blocks and every reference to them take the suffix $2, while the first file's names stay
  // unchanged.
  cad.MergeDrawingText(cabin(Groups({{0, "LINE"}, {11, "1"}, {21, "1"}})));
  cad.MergeDrawingText(cabin(Groups({{0, "CIRCLE"}, {40, "1"}})), 0, 2, 2, 10, 0);
  // Each file adds three entities, so items 4 to 6 come from the second merge.
  ASSERT_EQ(cad.EntityList().Count(), 6);
  EXPECT_EQ(cad.EntityList().Item(1).Extra().BlockName, "SEAT");
  EXPECT_EQ(cad.EntityList().Item(4).Extra().BlockName, "SEAT$2");
  EXPECT_EQ(cad.EntityList().Item(5).Extra().BlockName, "*D1$2");
  EXPECT_EQ(cad.Blocks().Item("SEAT").Entities.Item(1).EntityType, "LINE");
  EXPECT_EQ(cad.Blocks().Item("SEAT$2").Entities.Item(1).EntityType, "CIRCLE");
  // A nested INSERT follows the rename.
  EXPECT_EQ(cad.Blocks().Item("ROW$2").Entities.Item(1).Extra().BlockName, "SEAT$2");
  // The first file's dimension block is untouched; the second took the transform.
  EXPECT_DOUBLE_EQ(cad.Blocks().Item("*D1").Entities.Item(1).X1, 1);
  // The dimension block's line from (0,0) to (1,0), under scale 2 and offset (10,0), becomes (0 +
  // 10)·2 = 20 and (1 + 10)·2 = 22.
  EXPECT_DOUBLE_EQ(cad.Blocks().Item("*D1$2").Entities.Item(1).X0, 20);
  EXPECT_DOUBLE_EQ(cad.Blocks().Item("*D1$2").Entities.Item(1).X1, 22);
  EXPECT_EQ(ErrorOf([&] { cad.Blocks().Item("nope"); }), vb::err::SubscriptOutOfRange);
  // So far every INSERT named a block its own file defined, so nothing is missing; an INSERT of an
  // undefined name is then recorded by that name in MissingBlocks.
  EXPECT_TRUE(cad.MissingBlocks().empty());
  cad.MergeDrawingText(File(Groups({{0, "INSERT"}, {2, "NONE"}, {10, "5"}, {20, "5"}})));
  EXPECT_EQ(cad.MissingBlocks().count("NONE"), 1u);
}

TEST(DxfControl, ViewWindowNormalisingAndHistory) {
  DrawingControl cad;
  cad.SetSize(300, 100);  // aspect 3
  cad.WindowMinX = 10;
  cad.WindowMaxX = 0;  // reversed corners are swapped
  cad.WindowMinY = 0;
  cad.WindowMaxY = 10;
  // After the swap the asked box is 10 by 10, but the control's aspect is 3, so the width grows to
  // 30 about the centre x = 5, giving −10 to 20, while the height stays 0 to 10.
  cad.ApplyViewWindow();
  EXPECT_DOUBLE_EQ(cad.ViewMinX(), -10);  // widened to the aspect about the centre
  EXPECT_DOUBLE_EQ(cad.ViewMaxX(), 20);
  EXPECT_DOUBLE_EQ(cad.ViewMinY(), 0);
  EXPECT_DOUBLE_EQ(cad.ViewMaxY(), 10);
  cad.SetSize(100, 100);  // a resize derives the window again from the asked box
  EXPECT_DOUBLE_EQ(cad.ViewMinX(), 0);
  EXPECT_DOUBLE_EQ(cad.ViewMaxX(), 10);
  // Corners (4,6) and (2,2) give x from 2 to 4 and y from 2 to 6; at aspect 1 the width 2 widens
  // to the height 4 about x = 3, so x runs from 1 to 5.
  cad.ZoomToWindow(4, 6, 2, 2);
  EXPECT_DOUBLE_EQ(cad.ViewMinX(), 1);
  EXPECT_DOUBLE_EQ(cad.ViewMaxX(), 5);
  EXPECT_DOUBLE_EQ(cad.ViewMinY(), 2);
  EXPECT_DOUBLE_EQ(cad.ViewMaxY(), 6);
  cad.PanView(0, 0, 0, 0);  // only redisplays: no history entry
  // The first window applied: the control's initial one, which showed no drawing, is not kept.
  EXPECT_EQ(cad.View().HistorySize(), 1u);
  // Panning from (1,1) to (3,0) moves the window by (+2, −1): x from 1 to 5 becomes 3 to 7, and y
  // from 2 to 6 becomes 1 to 5.
  cad.PanView(1, 1, 3, 0);
  EXPECT_DOUBLE_EQ(cad.ViewMinX(), 3);
  EXPECT_DOUBLE_EQ(cad.ViewMaxY(), 5);
  // PreviousView goes back to the zoomed window, then to the first applied one; the last two calls
  // find the history empty.
  cad.PreviousView();
  EXPECT_DOUBLE_EQ(cad.ViewMinX(), 1);
  cad.PreviousView();
  EXPECT_DOUBLE_EQ(cad.ViewMaxX(), 10);
  cad.PreviousView();
  cad.PreviousView();  // empty history: nothing
  // Zero-size and non-finite windows are refused and change nothing.
  dxf::Window before = cad.View().Displayed();
  EXPECT_EQ(ErrorOf([&] { cad.ZoomToWindow(1, 1, 1, 5); }), vb::err::InvalidCall);
  EXPECT_EQ(ErrorOf([&] { cad.ZoomToWindow(0, 0, NAN, 5); }), vb::err::InvalidCall);
  EXPECT_EQ(cad.View().Displayed(), before);
  // Thirty different zooms follow, but the history stops at 20 entries.
  for (int i = 0; i < 30; ++i) cad.ZoomToWindow(0, 0, i + 1, i + 1);
  EXPECT_EQ(cad.View().HistorySize(), 20u);
  cad.SetSize(0, 0);  // a 0 x 0 control takes aspect 1
  EXPECT_DOUBLE_EQ(cad.ViewMaxX() - cad.ViewMinX(), cad.ViewMaxY() - cad.ViewMinY());
}

// A 20 by 10 window on 200 by 100 pixels gives 10 pixels per unit, with pixel y growing downwards
// from the top edge y = 10; pixel (50,25) is x = 5, y = 10 − 2.5 = 7.5, and each case maps back to
// its pixel.
TEST(DxfControl, PixelToDrawingMapping) {
  DrawingControl cad;
  cad.SetSize(200, 100);
  cad.ZoomToWindow(0, 0, 20, 10);
  struct Case {
    double px, py, x, y;
  };
  const Case cases[] = {{0, 0, 0, 10}, {200, 100, 20, 0}, {50, 25, 5, 7.5}, {100, 50, 10, 5}};
  for (const Case& c : cases) {
    dxf::Point p = cad.View().PixelToDrawing(c.px, c.py);
    EXPECT_DOUBLE_EQ(p.x, c.x);
    EXPECT_DOUBLE_EQ(p.y, c.y);
    dxf::Point back = cad.View().DrawingToPixel(c.x, c.y);
    EXPECT_NEAR(back.x, c.px, 1e-9);
    EXPECT_NEAR(back.y, c.py, 1e-9);
  }
}

// A control just constructed, with nothing loaded or resized, reports a 3:2 size and the defaults
// checked here.
TEST(DxfControl, MeasuringControlHasAspectOneAndAHalf) {
  DrawingControl cad0;
  EXPECT_DOUBLE_EQ(static_cast<double>(cad0.Width()) / cad0.Height(), 1.5);
  EXPECT_EQ(cad0.ZoomStep, 15);
  EXPECT_EQ(cad0.PlotMode, 4);
  EXPECT_EQ(cad0.PlotPenWidth, 1);
  EXPECT_EQ(cad0.PlotScale, 1);
}

}  // namespace

namespace {

// Turns trapping on and stores every error passed to HandleError, so a test can count reports that
// do not surface as exceptions.
class CountingHandler : public vb::TrapHandler {
 public:
  bool HandlingOn() override { return true; }
  void TraceEntry(std::string_view, std::string_view) override {}
  void HandleError(std::string_view, std::string_view, const vb::Error& e) override {
    errors.push_back(e);
  }
  std::vector<vb::Error> errors;
};

// Loading and then merging the same file, which inserts an undefined block, reports the missing
// block through the trap handler only once, with the block name in the description.
TEST(DxfControl, MissingBlockReportedOnceAndMaxCorner) {
  CountingHandler handler;
  vb::SetTrapHandler(&handler);
  DrawingControl cad;
  std::string file = File(Groups({{0, "INSERT"}, {2, "NONE"}, {10, "5"}, {20, "5"}}) +
                          Groups({{0, "LINE"}, {10, "-3"}, {20, "1"}, {11, "30"}, {21, "2"}}));
  cad.LoadDrawingText(file);
  cad.MergeDrawingText(file);
  // The handler is detached before any ASSERT can return from the test, so the global trap handler
  // is not left pointing at this local object.
  vb::SetTrapHandler(nullptr);
  ASSERT_EQ(handler.errors.size(), 1u);
  EXPECT_NE(handler.errors[0].description.find("NONE"), std::string::npos);
  // No limits in the file: the upper corner of the extents.
  EXPECT_DOUBLE_EQ(cad.MaxX(), 30);
  EXPECT_DOUBLE_EQ(cad.MaxY(), 5);
  // A header $LIMMAX takes precedence over the extents and sets the maximum corner to (8.5, 11).
  cad.LoadDrawingText(File("", "", "", Groups({{9, "$LIMMAX"}, {10, "8.5"}, {20, "11"}})));
  EXPECT_DOUBLE_EQ(cad.MaxX(), 8.5);
  EXPECT_DOUBLE_EQ(cad.MaxY(), 11);
}

}  // namespace
