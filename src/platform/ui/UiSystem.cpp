/*
 * Holds the scene's canvases and layout groups as Refs, which read as null once the target is
 * freed and are purged before use. Refresh works in a fixed order: canvases take their size and
 * camera, layout groups then arrange their children, and finally the trees are realigned to the
 * resulting rectangles. DrawInto, hooked into the render system by the constructor, refreshes
 * again and then draws the canvases in list order.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRenderer.h"

namespace tg {

namespace {

// An item already listed keeps its place, so adding a canvas twice neither draws it twice nor
// changes its order.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  for (const Ref<T>& r : list)
    if (r.Get() == &item) return;
  list.emplace_back(&item);
}

// Freed entries go along with the item; passing nullptr purges just those.
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, const T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r.Get() || r.Get() == item; });
}

int Depth(const Entity& e) {
  int d = 0;
  for (const Entity* p = e.Parent(); p; p = p->Parent()) ++d;
  return d;
}

// Nested groups can change each other's rectangles; a few rounds settle them.
constexpr int kLayoutRounds = 4;

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
  scene.System<RenderSystem>().AddUiDrawHook([this](Batch2D& batch) { DrawInto(batch); });
}

void UiSystem::Add(Canvas& canvas) {
  AddOnce(canvases_, canvas);
  // Placed at once, so the canvas has its size and camera before the next Refresh.
  Place(canvas);
}

void UiSystem::Remove(Canvas& canvas) { RemoveFrom(canvases_, &canvas); }
void UiSystem::Add(LayoutGroup& group) { AddOnce(groups_, group); }
void UiSystem::Remove(LayoutGroup& group) { RemoveFrom(groups_, &group); }

std::vector<Canvas*> UiSystem::Canvases() {
  RemoveFrom<Canvas>(canvases_, nullptr);
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& r : canvases_)
    if (r->IsActiveAndEnabled()) out.push_back(r.Get());
  return out;
}

void UiSystem::Place(Canvas& canvas) {
  const Engine& engine = scene_.GetEngine();
  canvas.Refresh(Vec2(engine.screenWidth, engine.screenHeight));
  if (const Camera* camera = Camera::Main(scene_)) canvas.FollowCamera(camera->Projection());
  else canvas.ForgetCamera();
}

// Stops at the first round with nothing due, so an unchanged UI costs one scan. Groups still due
// after the last round wait for the next Refresh.
void UiSystem::RunLayout() {
  for (int round = 0; round < kLayoutRounds; ++round) {
    RemoveFrom<LayoutGroup>(groups_, nullptr);
    std::vector<LayoutGroup*> due;
    for (const Ref<LayoutGroup>& r : groups_)
      if (r->IsActiveAndEnabled() && r->NeedsLayout()) due.push_back(r.Get());
    if (due.empty()) return;
    // Outer groups come first; walking the same list backwards gives inner groups first.
    std::stable_sort(due.begin(), due.end(),
                     [](LayoutGroup* a, LayoutGroup* b) { return Depth(a->GetEntity()) < Depth(b->GetEntity()); });
    // Refs rather than raw pointers, because a dispatched step may free a group; each later step
    // checks again and passes over it.
    std::vector<Ref<LayoutGroup>> order(due.begin(), due.end());
    auto step = [&](bool innerFirst, const char* operation, void (LayoutGroup::*fn)()) {
      auto run = [&](const Ref<LayoutGroup>& g) {
        if (LayoutGroup* p = g.Get()) scene_.Dispatch(*p, operation, [&] { (p->*fn)(); });
      };
      if (innerFirst) std::for_each(order.rbegin(), order.rend(), run);
      else std::for_each(order.begin(), order.end(), run);
    };
    // Inputs are gathered from the inside out, then applied from the outside in. The horizontal
    // axis is finished before the vertical starts, so heights can depend on the widths just set.
    step(true, "layout input horizontal", &LayoutGroup::CalculateLayoutInputHorizontal);
    step(false, "layout horizontal", &LayoutGroup::SetLayoutHorizontal);
    step(true, "layout input vertical", &LayoutGroup::CalculateLayoutInputVertical);
    step(false, "layout vertical", &LayoutGroup::SetLayoutVertical);
    // Marked only after all four steps, once the round's changes to the group are done.
    for (const Ref<LayoutGroup>& g : order)
      if (LayoutGroup* p = g.Get()) p->MarkLaidOut();
  }
}

void UiSystem::Refresh() {
  std::vector<Canvas*> canvases = Canvases();
  for (Canvas* c : canvases) Place(*c);
  RunLayout();
  for (Canvas* c : canvases) c->Rect().RealignTree();
}

void UiSystem::DrawInto(Batch2D& batch) {
  Refresh();
  for (Canvas* c : Canvases()) UiRenderer::Draw(*c, batch);
}

}  // namespace tg
