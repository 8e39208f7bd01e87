/*
 * Computes where elements land on the screen by starting from an outermost canvas and composing
 * one child step per level. LayoutOf climbs from a single object to that canvas and walks back
 * down, while ForEachElement sorts the shown root canvases and recurses through their trees. Both
 * share the same root and child steps, so they agree on an element's place. No layout is cached;
 * each call reads the current transforms.
 */
#include "engine/ui/CanvasLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Vec2 Apply(const glm::mat3& m, Vec2 p) { return Vec2(m * glm::vec3(p, 1)); }

// The canvas covers the screen: canvas units up from the bottom-left corner.
ElementLayout RootLayout(const Canvas& canvas, const Screen& screen) {
  float k = canvas.ScaleFactor(screen);
  ElementLayout out;
  out.max = canvas.Size(screen);
  // The three vectors are columns: x scales by k, y by -k and then shifts by the screen height. On
  // a screen 1080 pixels high, canvas y = 0 lands on pixel 1080 and the canvas's top edge on 0.
  out.toScreen = glm::mat3(glm::vec3(k, 0, 0), glm::vec3(0, -k, 0), glm::vec3(0, float(screen.height), 1));
  return out;
}

// A child placed in its parent's rectangle; an object without a RectTransform passes its
// parent's rectangle on unchanged.
ElementLayout ChildLayout(const ElementLayout& parent, const GameObject& object) {
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return parent;
  Vec2 parentSize = parent.max - parent.min;
  Vec2 anchorLow = parent.min + rt->anchorMin * parentSize;
  Vec2 anchorHigh = parent.min + rt->anchorMax * parentSize;
  // sizeDelta adds to the span between the anchors. Equal anchors make it the whole size; anchors
  // at 0 and 1 in a parent 200 wide with a delta of -20 give 180.
  Vec2 size = anchorHigh - anchorLow + rt->sizeDelta;
  Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition;

  float angle = glm::radians(object.transform.localEulerAngles().z);
  Vec3 scale = object.transform.localScale();
  float c = std::cos(angle), s = std::sin(angle);
  // Translate to the pivot, then rotate, then scale (applied right to left).
  glm::mat3 local(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                  glm::vec3(pivotAt, 1));

  ElementLayout out;
  // The origin is the pivot, so a width of 100 with a pivot of 0.5 runs from -50 to 50. Rotation
  // and scale therefore turn about the pivot.
  out.min = -rt->pivot * size;
  out.max = (Vec2(1) - rt->pivot) * size;
  out.toScreen = parent.toScreen * local;
  return out;
}

bool HasDisabledCanvas(const GameObject& o) {
  for (Canvas* c : o.GetComponents<Canvas>())
    if (!c->enabled()) return true;
  return false;
}

// The outermost canvas holding the object, with the objects from there down to it.
const Canvas* TopCanvas(const GameObject& object, std::vector<const GameObject*>* chain) {
  const Canvas* top = nullptr;
  size_t topAt = 0;
  std::vector<const GameObject*> up;
  // The climb goes on past the first canvas found, so a nested canvas is laid out as an ordinary
  // child and its own scale factor is not applied.
  for (const GameObject* o = &object; o; o = o->parent()) {
    up.push_back(o);
    if (const Canvas* c = o->GetComponent<Canvas>()) {
      top = c;
      topAt = up.size();
    }
  }
  // The list runs from the object upwards, so the entries after topAt lie above the canvas. With
  // five entries and topAt at 3, the reversed copy skips two and keeps three, canvas first and
  // object last.
  if (top && chain) chain->assign(up.rbegin() + long(up.size() - topAt), up.rend());
  return top;
}

void Visit(GameObject& o, const ElementLayout& layout,
           const std::function<void(GameObject&, const ElementLayout&)>& visit) {
  // Returning here drops the whole subtree, not just this object.
  if (!o.activeInHierarchy() || o.destroyPending() || HasDisabledCanvas(o)) return;
  visit(o, layout);
  // Index loop: a visitor may add children.
  for (size_t i = 0; i < o.children().size(); ++i) {
    GameObject& child = *o.children()[i];
    Visit(child, ChildLayout(layout, child), visit);
  }
}

}  // namespace

std::array<Vec2, 4> ElementLayout::Corners() const {
  return {Apply(toScreen, min), Apply(toScreen, {min.x, max.y}), Apply(toScreen, max), Apply(toScreen, {max.x, min.y})};
}

PixelRect ElementLayout::Bounds() const {
  auto corners = Corners();
  Vec2 low = corners[0], high = corners[0];
  for (const Vec2& c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vec2 ElementLayout::Center() const { return Apply(toScreen, (min + max) * 0.5f); }

std::optional<Vec2> ElementLayout::ToLocal(Vec2 screenPixel) const {
  // A zero scale on either axis, here or in a parent, leaves no inverse to take.
  if (std::abs(glm::determinant(toScreen)) < 1e-12f) return std::nullopt;
  return Apply(glm::inverse(toScreen), screenPixel);
}

bool ElementLayout::Contains(Vec2 screenPixel) const {
  auto p = ToLocal(screenPixel);
  return p && p->x >= min.x && p->x <= max.x && p->y >= min.y && p->y <= max.y;
}

std::optional<ElementLayout> LayoutOf(const GameObject& object, const Screen& screen) {
  std::vector<const GameObject*> chain;
  const Canvas* canvas = TopCanvas(object, &chain);
  if (!canvas) return std::nullopt;
  ElementLayout layout = RootLayout(*canvas, screen);
  // Starts at 1 because entry 0 is the canvas's own object, which RootLayout has already placed.
  for (size_t i = 1; i < chain.size(); ++i) layout = ChildLayout(layout, *chain[i]);
  return layout;
}

bool IsShown(const GameObject& object) {
  if (!object.activeInHierarchy() || object.destroyPending()) return false;
  for (const GameObject* o = &object; o; o = o->parent())
    if (HasDisabledCanvas(*o)) return false;
  return true;
}

void ForEachElement(const World& world, const std::function<void(GameObject&, const ElementLayout&)>& visit) {
  std::vector<Canvas*> roots;
  // Nested canvases are left out here because Visit reaches them through their root; listing them
  // too would visit their elements twice.
  for (Canvas* c : world.FindComponents<Canvas>())
    if (TopCanvas(c->gameObject(), nullptr) == c && IsShown(c->gameObject())) roots.push_back(c);
  // The stable sort keeps canvases with equal sortOrder in the order they were found.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : roots) Visit(c->gameObject(), RootLayout(*c, world.screen), visit);
}

}  // namespace engine
