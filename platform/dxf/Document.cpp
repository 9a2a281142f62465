/*
 * Implements the drawing model's collections: 1-based lookups that raise subscript out of range,
 * name matching that ignores the case of ASCII letters, child lists allocated on first use, and
 * the starting values of a new entity and document. Layers, blocks, text styles and linetypes are
 * found by a linear scan with SameName. Adding a layer or a named item keeps an existing one of
 * that name, while adding a block replaces it. The Document constructor calls Clear, which empties
 * all five collections, adds back layer "0", the STANDARD style and the CONTINUOUS linetype, and
 * resets the header.
 */
#include "platform/dxf/Document.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "platform/runtime/Error.h"

namespace dxf {

namespace {

[[noreturn]] void OutOfRange() { vb::Raise(vb::err::SubscriptOutOfRange); }

template <class V>
auto& At(V& items, long index) {
  // For three items, indexes 1 to 3 map to slots 0 to 2, and 0, a negative index or 4 raise.
  // Comparing as long keeps a negative index from wrapping to a huge size_t.
  if (index < 1 || index > static_cast<long>(items.size())) OutOfRange();
  return items[static_cast<size_t>(index - 1)];
}

}  // namespace

std::string UpperName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    // Only ASCII a-z change; every other byte, including UTF-8, passes through as it is.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool SameName(std::string_view a, std::string_view b) {
  // Folds letters the way UpperName does, pair by pair, so "layer1" matches "LAYER1" without
  // building a string.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string FontFaceForFile(std::string_view fontFileName) {
  std::string_view base = fontFileName;
  // Either separator ends the directory part.
  size_t slash = base.find_last_of("/\\");
  if (slash != std::string_view::npos) base = base.substr(slash + 1);
  // Cut at the first dot: "a.b.ttf" gives "a". Without a dot, npos keeps the whole name.
  size_t dot = base.find('.');
  std::string face(base.substr(0, dot));
  static const char* const kShapeFonts[] = {
      "TXT",     "SIMPLEX", "ROMANS",  "ROMAND",  "ROMANC",  "ROMANT",   "ISOCP",    "ISOCP2",
      "ISOCP3",  "ISOCT",   "ISOCT2",  "ISOCT3",  "MONOTXT", "COMPLEX",  "ITALIC",   "SCRIPTS",
      "SCRIPTC", "GOTHICE", "GOTHICG", "GOTHICI", "GREEKC",  "GREEKS",   "SYASTRO",  "SYMAP",
      "SYMATH",  "SYMETEO", "SYMUSIC", "ITALICC", "ITALICT", "CYRILLIC", "CYRILTLC", "GDT"};
  std::string upper = UpperName(face);
  // Matching uses the upper-case copy, so "romans.shx" matches ROMANS. Any other face comes back
  // in its own case.
  if (face.empty()) return "DejaVu Sans";
  for (const char* shx : kShapeFonts) {
    if (upper == shx) return "DejaVu Sans";
  }
  return face;
}

Vertex& VertexList::Item(long index) { return At(items(), index); }
const Vertex& VertexList::Item(long index) const { return At(items(), index); }
const std::vector<Vertex>& VertexList::None() {
  static const std::vector<Vertex> none;
  return none;
}

ChildList::ChildList(const ChildList& o)
    : items_(o.empty() ? nullptr : std::make_unique<std::vector<Entity>>(*o.items_)) {}
ChildList& ChildList::operator=(const ChildList& o) {
  // Copies into a temporary and takes its pointer, so an empty source leaves items_ null.
  if (this != &o) items_ = std::move(ChildList(o).items_);
  return *this;
}
ChildList::~ChildList() = default;
size_t ChildList::size() const { return items_ ? items_->size() : 0; }
// No check here: callers must test size first, since an empty list has no vector to index.
Entity& ChildList::operator[](size_t i) { return (*items_)[i]; }
const Entity& ChildList::operator[](size_t i) const { return (*items_)[i]; }
void ChildList::push_back(Entity e) {
  if (!items_) items_ = std::make_unique<std::vector<Entity>>();
  items_->push_back(std::move(e));
}
Entity& ChildList::emplace_back() {
  if (!items_) items_ = std::make_unique<std::vector<Entity>>();
  return items_->emplace_back();
}
// Null begin and end on an empty list make a range-for run zero times.
Entity* ChildList::begin() { return items_ ? items_->data() : nullptr; }
Entity* ChildList::end() { return items_ ? items_->data() + items_->size() : nullptr; }
const Entity* ChildList::begin() const { return items_ ? items_->data() : nullptr; }
const Entity* ChildList::end() const { return items_ ? items_->data() + items_->size() : nullptr; }

namespace {
// The default names of a new entity, shared by all of them.
struct DefaultNames {
  SharedText layer = SharedText::Lasting("0"), lineType = SharedText::Lasting("BYLAYER"),
             style = SharedText::Lasting("STANDARD");
};
const DefaultNames& NewEntityNames() {
  static const DefaultNames names;
  return names;
}
}  // namespace

EntityExtra::EntityExtra() : TextStyle(NewEntityNames().style) {}

const EntityExtra& EntityExtra::Defaults() {
  static const EntityExtra none;
  return none;
}

// A drawing holds hundreds of thousands of entities: the common one stays within two cache lines.
static_assert(sizeof(void*) != 8 || sizeof(Entity) <= 128);
// Entities move, never copy, when a collection grows.
static_assert(std::is_nothrow_move_constructible_v<Entity>);

// Layer and linetype share the "0" and "BYLAYER" texts built once by NewEntityNames.
Entity::Entity() : LayerName(NewEntityNames().layer), LineType(NewEntityNames().lineType) {}

Entity& EntityCollection::Item(long index) { return At(items_, index); }
const Entity& EntityCollection::Item(long index) const { return At(items_, index); }

void EntityCollection::Remove(long index) {
  // Validates the index (raising when it is out of range) before erasing, so erase never sees a
  // bad position.
  At(items_, index);
  items_.erase(items_.begin() + (index - 1));
}

Entity& EntityCollection::Add(Entity e) {
  items_.push_back(std::move(e));
  // The reference lasts only until the next Add grows the vector.
  return items_.back();
}

Layer::Layer(std::string_view name, int color) : Color(color), name_(UpperName(name)) {}

Layer& LayerList::Item(long position) { return At(items_, position); }
const Layer& LayerList::Item(long position) const { return At(items_, position); }

Layer* LayerList::Find(std::string_view name) {
  for (Layer& l : items_) {
    if (SameName(l.Name(), name)) return &l;
  }
  return nullptr;
}
const Layer* LayerList::Find(std::string_view name) const {
  // The const overload reuses the scan, which changes nothing.
  return const_cast<LayerList*>(this)->Find(name);
}
Layer& LayerList::Item(std::string_view name) {
  Layer* l = Find(name);
  if (!l) OutOfRange();
  return *l;
}
const Layer& LayerList::Item(std::string_view name) const {
  return const_cast<LayerList*>(this)->Item(name);
}

Layer& LayerList::Add(std::string_view name, int color) {
  // An existing layer comes back unchanged; the colour argument is then ignored.
  if (Layer* l = Find(name)) return *l;
  items_.emplace_back(name, color);
  return items_.back();
}

Block* BlockList::Find(std::string_view name) {
  for (Block& b : items_) {
    if (SameName(b.Name, name)) return &b;
  }
  return nullptr;
}
const Block* BlockList::Find(std::string_view name) const {
  return const_cast<BlockList*>(this)->Find(name);
}
Block& BlockList::Item(std::string_view name) {
  Block* b = Find(name);
  if (!b) OutOfRange();
  return *b;
}

Block& BlockList::Add(Block b) {
  // The block keeps its position, and its stored name takes the new block's spelling.
  if (Block* old = Find(b.Name)) {
    *old = std::move(b);
    return *old;
  }
  items_.push_back(std::move(b));
  return items_.back();
}

namespace {
// These give NamedList the key field of each item type.
const std::string& NameOf(const TextStyle& s) { return s.StyleName; }
const std::string& NameOf(const LineType& l) { return l.Name; }
}  // namespace

template <class T>
T& NamedList<T>::Item(long index) {
  return At(items_, index);
}
template <class T>
const T& NamedList<T>::Item(long index) const {
  return At(items_, index);
}
template <class T>
T* NamedList<T>::Find(std::string_view name) {
  for (T& item : items_) {
    if (SameName(NameOf(item), name)) return &item;
  }
  return nullptr;
}
template <class T>
const T* NamedList<T>::Find(std::string_view name) const {
  return const_cast<NamedList<T>*>(this)->Find(name);
}
template <class T>
T& NamedList<T>::Add(T item) {
  if (T* old = Find(NameOf(item))) return *old;
  items_.push_back(std::move(item));
  return items_.back();
}
// The members are defined only in this file, so these two types are the only ones the template can
// be used with.
template class NamedList<TextStyle>;
template class NamedList<LineType>;

Document::Document() { Clear(); }

void Document::Clear() {
  Layers.Clear();
  // Layer "0" gets colour 7.
  Layers.Add("0", 7);
  Entities.Clear();
  Blocks.Clear();
  TextStyles.Clear();
  // Fields in declaration order: font "txt", no big font, fixed height 0, width factor 1, flags 0.
  TextStyles.Add(TextStyle{"STANDARD", "txt", "", 0, 1, 0});
  LineTypes.Clear();
  LineTypes.Add(LineType{"CONTINUOUS", "Solid line", 0, {}});
  // Limits go back to 0,0 to 12,9, with HasLimits false.
  Head = Header{};
}

}  // namespace dxf
