/*
 * Holds the drawing control's document, view, current layer and report flags, and carries out its
 * file, layer, view and pick commands. A load reads into a fresh Document and only then replaces
 * the old one through install(), so a failed read leaves the shown drawing as it was. A merge
 * reads the same way and folds the result into the current document. Both paths end in
 * afterChange(), which reports newly missing blocks and asks for a repaint. Repainting, the
 * overlay, the cursor and visibility are left to the callbacks the owner sets; view commands
 * change view_ and then ask for a repaint.
 */
#include "platform/dxfcontrol/DrawingControl.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "platform/dxf/EntityViews.h"
#include "platform/dxf/Merge.h"
#include "platform/dxf/Reader.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Trap.h"

namespace dxf {

namespace {

// Adds to out the block names that INSERT and DIMENSION entities of list refer to but doc does not
// hold; entities with an empty block name are skipped, and the set keeps each name once.
void FindMissing(const Document& doc, const EntityCollection& list, std::set<std::string>& out) {
  for (const Entity& e : list) {
    if ((e.EntityType == "INSERT" || e.EntityType == "DIMENSION") && !e.Extra().BlockName.empty() &&
        !doc.Blocks.Find(e.Extra().BlockName)) {
      out.insert(e.Extra().BlockName);
    }
  }
}

}  // namespace

DrawingControl::DrawingControl(std::filesystem::path baseFolder)
    : baseFolder_(std::move(baseFolder)) {
  // The view starts with whatever pixel size width_ and height_ hold before any SetSize call.
  view_.SetPixelSize(width_, height_);
}

// A file to read is looked up by its name as given, then without regard to letter case.
std::filesystem::path DrawingControl::resolve(std::string_view file) const {
  std::filesystem::path p{std::string(file)};
  if (p.is_absolute()) return vb::ResolveName(p.parent_path(), p.filename().string());
  std::filesystem::path folder = baseFolder_.empty() ? vb::CurDir() : baseFolder_;
  return vb::ResolveName(folder, std::string(file));
}

std::filesystem::path DrawingControl::fileToWrite(std::string_view file) const {
  // Exactly the file named: a name that differs from an existing file's only in letter case is
  // another file (Top.dxf, a page template, is not "top.dxf").
  std::filesystem::path p{std::string(file)};
  if (p.empty()) vb::Raise(vb::err::PathFileAccess, "Path/File access error: no file name");
  if (p.is_absolute()) return p;
  return (baseFolder_.empty() ? vb::CurDir() : baseFolder_) / p;
}

std::filesystem::path DrawingControl::fileToRead(std::string_view file) const {
  // An empty name fails before any lookup. The checks use error_code forms, so a check that cannot
  // be made counts as false: an unreadable path reports "not found" rather than throwing a
  // filesystem error.
  if (file.empty()) vb::Raise(vb::err::FileNotFound);
  std::filesystem::path p = resolve(file);
  std::error_code ec;
  if (!std::filesystem::exists(p, ec)) {
    vb::Raise(vb::err::FileNotFound, "File not found: " + p.string());
  }
  if (std::filesystem::is_directory(p, ec)) {
    vb::Raise(vb::err::PathFileAccess, "Path/File access error: " + p.string());
  }
  // Only a regular file is read: a device or a pipe (a link to /dev/zero) would never end.
  if (!std::filesystem::is_regular_file(p, ec)) {
    vb::Raise(vb::err::PathFileAccess, "Path/File access error: " + p.string() + " is not a file");
  }
  return p;
}

void DrawingControl::afterChange() {
  // The missing set is rebuilt from scratch on each change, covering model space and every block.
  std::set<std::string> missing;
  FindMissing(doc_, doc_.Entities, missing);
  for (const Block& b : doc_.Blocks) FindMissing(doc_, b.Entities, missing);
  // A missing block is reported once, through the common handler when one is installed; the
  // load itself has succeeded and the INSERT draws nothing.
  vb::TrapHandler* handler = vb::CurrentTrapHandler();
  for (const std::string& name : missing) {
    // Only names absent from the previous set are reported. install() clears that set first, so a
    // load reports every missing block, while a merge that leaves block B missing again reports
    // nothing new about B.
    if (missingBlocks_.count(name)) continue;
    if (handler && handler->HandlingOn()) {
      handler->HandleError("DXFReader", "LoadDrawing",
                           vb::Error{vb::err::SubscriptOutOfRange,
                                     "Block \"" + name + "\" not found in the drawing"});
    }
  }
  // Replacing the set means a block that is found and later goes missing again is reported a
  // second time.
  missingBlocks_ = std::move(missing);
  // Lets the next redraw that runs out of time report again, now for the changed drawing.
  tooBigReported_ = false;
  if (ReadStatus) ReadStatus();
  Redraw();
}

void DrawingControl::ClearDrawing() {
  doc_.Clear();
  view_.Forget();
  currentLayer_ = "0";
  missingBlocks_.clear();
  tooBigReported_ = false;
  Redraw();
}

// Files are read in pieces (ReadDxfFile): a large drawing is never held whole beside the
// document built from it.
void DrawingControl::LoadDrawingFile(std::string_view file, std::uintmax_t maxBytes) {
  const std::filesystem::path p = fileToRead(file);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(p, ec);
  // When the size cannot be read, the limit is not checked and the read still goes ahead. With
  // maxBytes 1000, a 1500-byte file raises before anything is read.
  if (!ec && size > maxBytes) {
    vb::Raise(vb::err::PathFileAccess, "Path/File access error: " + p.string() + " is " +
                                           std::to_string(size) + " bytes, more than the " +
                                           std::to_string(maxBytes) + " it may have");
  }
  Document fresh;
  ReadDxfFile(p, fresh);  // raises with the old drawing untouched
  install(std::move(fresh));
}

void DrawingControl::LoadDrawingText(std::string_view dxfText) {
  Document fresh;
  ReadDxf(dxfText, fresh);  // raises with the old drawing untouched
  install(std::move(fresh));
}

void DrawingControl::install(Document fresh) {
  // The view's history and the current layer go back to their starting state for the new drawing;
  // the cleared set makes afterChange() treat every missing block as new.
  doc_ = std::move(fresh);
  view_.Forget();
  currentLayer_ = "0";
  missingBlocks_.clear();
  afterChange();
}

void DrawingControl::MergeDrawingFile(std::string_view file) { MergeDrawingFile(file, 0, 1, 1, 0, 0); }

void DrawingControl::MergeDrawingFile(std::string_view file, float rotation, float scaleX,
                                      float scaleY, float offsetX, float offsetY) {
  const std::filesystem::path p = fileToRead(file);
  // The transform is checked before the file is read, so a bad argument raises without any
  // reading.
  checkTransform(rotation, scaleX, scaleY, offsetX, offsetY);
  Document incoming;
  ReadDxfFile(p, incoming);
  merge(std::move(incoming), rotation, scaleX, scaleY, offsetX, offsetY);
}

void DrawingControl::MergeDrawingText(std::string_view dxfText, float rotation, float scaleX,
                                      float scaleY, float offsetX, float offsetY) {
  checkTransform(rotation, scaleX, scaleY, offsetX, offsetY);
  Document incoming;
  ReadDxf(dxfText, incoming);
  merge(std::move(incoming), rotation, scaleX, scaleY, offsetX, offsetY);
}

void DrawingControl::checkTransform(float rotation, float scaleX, float scaleY, float offsetX,
                                    float offsetY) {
  // Any NaN or infinite value is refused, and so is a zero scale on either axis; negative scales
  // pass.
  const float values[] = {rotation, scaleX, scaleY, offsetX, offsetY};
  for (float v : values) {
    if (!std::isfinite(v)) vb::Raise(vb::err::InvalidCall, "Invalid merge transform");
  }
  if (scaleX == 0 || scaleY == 0) vb::Raise(vb::err::InvalidCall, "Invalid merge scale 0");
}

void DrawingControl::merge(Document incoming, float rotation, float scaleX, float scaleY,
                           float offsetX, float offsetY) {
  // The current layer name goes to MergeDocument along with the transform; afterChange() then
  // reports only blocks that became missing through the merge.
  MergeDocument(doc_, std::move(incoming),
                MergeTransform{rotation, scaleX, scaleY, offsetX, offsetY}, currentLayer_);
  afterChange();
}

void DrawingControl::Redraw() {
  if (onRepaint) onRepaint();
}

// Only asks for a repaint; nothing is drawn here.
void DrawingControl::CompleteDrawing() { Redraw(); }

void DrawingControl::overlay() {
  if (onOverlay) onOverlay();
}

void DrawingControl::AddLayer(std::string_view name, int aci) {
  if (name.empty()) vb::Raise(vb::err::InvalidCall, "A layer needs a name");
  Layer& l = doc_.Layers.Add(name, aci);
  // The colour is set again on the layer Add returned, so that layer carries aci whatever Add did
  // with the number.
  l.Color = aci;
}

void DrawingControl::SetCurrentLayerName(std::string_view name) {
  if (name.empty()) vb::Raise(vb::err::InvalidCall, "A layer needs a name");
  // The stored name is the one the returned layer reports, not the argument as given; a new layer
  // gets colour 7.
  currentLayer_ = doc_.Layers.Add(name, 7).Name();
}

Entity& DrawingControl::AppendEntity() {
  Entity e;
  // Starts with an empty type and the current layer and colour; the caller fills in the rest
  // through the returned reference.
  e.EntityType = "";
  e.LayerName = currentLayer_;
  e.Color = CurrentColor;
  return doc_.Entities.Add(std::move(e));
}

void DrawingControl::ApplyViewWindow() {
  view_.Show(WindowMinX, WindowMinY, WindowMaxX, WindowMaxY);
  Redraw();
}

void DrawingControl::ZoomToWindow(double x1, double y1, double x2, double y2) {
  view_.Show(x1, y1, x2, y2);
  Redraw();
}

void DrawingControl::PanView(double x1, double y1, double x2, double y2) {
  // Pans by the difference of the two points: from (0, 0) to (3, -1) pans by (3, -1).
  view_.Pan(x2 - x1, y2 - y1);
  Redraw();
}

void DrawingControl::PreviousView() {
  // Repaints only when Previous() reports that it changed the view.
  if (view_.Previous()) Redraw();
}

void DrawingControl::SetPickMode(int mode) {
  pickMode_ = mode;
  // Mode 0 removes any rubber line or box; other modes keep the one shown.
  if (mode == 0) rubber_ = Rubber::None;
  if (onCursor) onCursor();
  overlay();
}

void DrawingControl::DrawRubberLine(double x1, double y1, double x2, double y2) {
  // The rubber line and box only redraw the overlay, never the whole drawing.
  rubber_ = Rubber::Line;
  rubberPts_ = {x1, y1, x2, y2};
  overlay();
}

void DrawingControl::DrawRubberBox(double x1, double y1, double x2, double y2) {
  rubber_ = Rubber::Box;
  rubberPts_ = {x1, y1, x2, y2};
  overlay();
}

// The upper corner of the limits; without limits, of the extents (from the header, else from
// the entities' points); (12, 9) for an empty drawing.
Point DrawingControl::upperCorner() const {
  const Header& h = doc_.Head;
  if (h.HasLimits) return {h.LimMaxX, h.LimMaxY};
  if (h.HasExtents) return {h.ExtMaxX, h.ExtMaxY};
  // The first finite point replaces the starting (12, 9), so a lone LINE from (1, 1) to (3, 2)
  // gives (3, 2). Only model-space entities are scanned, and an INSERT adds just its own point.
  bool any = false;
  Point p{12, 9};
  auto add = [&](double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!any) p = {x, y};
    p.x = std::max(p.x, x);
    p.y = std::max(p.y, y);
    any = true;
  };
  for (const Entity& e : doc_.Entities) {
    const std::string& t = e.EntityType;
    if (t == "CIRCLE" || t == "ARC") {
      const CircleView c(e);
      add(c.CentreX + c.Radius, c.CentreY + c.Radius);
    } else if (!e.Vertices.items().empty() && t != "DIMENSION") {
      for (const Vertex& v : e.Vertices) add(v.X0, v.Y0);
    } else if (!t.empty()) {
      add(e.X0, e.Y0);
      if (t == "LINE" || t == "SOLID" || t == "TRACE" || t == "3DFACE") add(e.X1, e.Y1);
      if (t == "SOLID" || t == "TRACE" || t == "3DFACE") {
        add(e.Extra().X2, e.Extra().Y2), add(e.Extra().X3, e.Extra().Y3);
      }
    }
  }
  return p;
}

double DrawingControl::MaxX() const { return upperCorner().x; }
double DrawingControl::MaxY() const { return upperCorner().y; }

void DrawingControl::SetSize(int width, int height) {
  // Negative sizes become 0 before the view receives them.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  view_.SetPixelSize(width_, height_);
}

void DrawingControl::SetVisible(bool visible) {
  visible_ = visible;
  if (onVisibility) onVisibility(visible);
}

}  // namespace dxf
