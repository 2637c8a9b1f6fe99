/*
 * Turns raw pointer input into handler callbacks and touch surface events. Events are raycast
 * against the frame passed in, and the handler is looked up from the hit object through its
 * parents. A press goes to the interface or, when nothing is hit, to the active touch surfaces,
 * and stored handles keep that choice for later moves and the release. Deltas are worked out from
 * the shared last position.
 */
#include "engine/ui/pointer_router.h"

#include "engine/core/host.h"

namespace engine::ui {
namespace {

IPointerHandler* AsHandler(Component* c) { return dynamic_cast<IPointerHandler*>(c); }

Component* HandlerAt(const UiFrame& frame, glm::vec2 p) {
  const UiHit hit = RaycastUi(frame, p);
  return hit ? FindPointerHandler(hit.object) : nullptr;
}

}  // namespace

Component* FindPointerHandler(SceneObject* object) {
  for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
    for (const auto& c : t->Object().Components())
      if (AsHandler(c.get()) && c->IsActiveAndEnabled()) return c.get();
  return nullptr;
}

void PointerRouter::Route(const InputEvent& e, const UiFrame& frame) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: Down(e.position, frame); break;
    case InputEvent::Kind::PointerMove: Move(e.position, frame); break;
    case InputEvent::Kind::PointerUp: Up(e.position, frame); break;
    default: break;
  }
}

void PointerRouter::Hover(Component* handler, glm::vec2 p) {
  Component* old = hovered_.Get();
  if (old == handler) return;
  // Stored before the callbacks, so a handler asking for HoveredHandler() already sees the new
  // one.
  hovered_ = handler;
  const PointerEvent e = MakeEvent(p);
  if (old) AsHandler(old)->OnPointerExit(e);
  if (handler) AsHandler(handler)->OnPointerEnter(e);
}

void PointerRouter::Down(glm::vec2 p, const UiFrame& frame) {
  if (down_) Release(last_, nullptr);  // a second press without a release ends the first, with no click
  const UiHit hit = RaycastUi(frame, p);
  Component* handler = hit ? FindPointerHandler(hit.object) : nullptr;
  Hover(handler, p);
  down_ = true;
  // Set before the event is made, which gives the press a delta of 0.
  pressPosition_ = last_ = p;
  if (hit) {
    pressed_ = handler;
    if (handler) AsHandler(handler)->OnPointerDown(MakeEvent(p));
    return;
  }
  Host* host = Host::CurrentOrNull();
  if (!host) return;
  for (TouchSurface* s : host->FindObjectsOfType<TouchSurface>())
    if (s->IsActiveAndEnabled()) surfaces_.emplace_back(s);
  for (const Handle<TouchSurface>& h : surfaces_)
    if (TouchSurface* s = h.Get()) {
      s->pressed_ = true;
      s->OnPointerDown.Raise(p);
    }
}

void PointerRouter::Move(glm::vec2 p, const UiFrame& frame) {
  Hover(HandlerAt(frame, p), p);
  if (!down_ || p == last_) return;
  // Made before last_ changes: from (10, 10) to (14, 10) the delta is (4, 0), while afterwards it
  // would be 0.
  const PointerEvent e = MakeEvent(p);
  last_ = p;
  if (Component* handler = pressed_.Get(); handler && handler->IsActiveAndEnabled()) AsHandler(handler)->OnDrag(e);
  for (const Handle<TouchSurface>& h : surfaces_)
    if (TouchSurface* s = h.Get()) s->OnDrag.Raise(p);
}

void PointerRouter::Up(glm::vec2 p, const UiFrame& frame) {
  if (!down_) return;  // a release whose press this router never saw
  Component* over = HandlerAt(frame, p);
  // The release and click come before the hover change, so a handler left at release gets
  // OnPointerUp before OnPointerExit.
  Release(p, over);
  Hover(over, p);
}

void PointerRouter::Release(glm::vec2 p, Component* over) {
  down_ = false;
  if (Component* handler = pressed_.Get()) {
    const PointerEvent e = MakeEvent(p);
    AsHandler(handler)->OnPointerUp(e);
    // OnPointerUp may have disabled the handler, so its state is read only now.
    if (over == handler && handler->IsActiveAndEnabled()) AsHandler(handler)->OnPointerClick(e);
  }
  pressed_.Reset();
  ReleaseSurfaces(p);
  last_ = p;
}

void PointerRouter::ReleaseSurfaces(glm::vec2 p) {
  // Moved out first, so the callbacks find the member list already empty.
  auto surfaces = std::move(surfaces_);
  surfaces_.clear();
  for (const Handle<TouchSurface>& h : surfaces)
    if (TouchSurface* s = h.Get()) {
      s->pressed_ = false;
      s->OnPointerUp.Raise(p);
    }
}

}  // namespace engine::ui
