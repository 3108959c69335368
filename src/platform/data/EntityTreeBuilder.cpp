/*
 * Turns the JSON of one scene or template file into detached entity trees in two passes. AddTree
 * and BuildEntity create entities and components from the top down and queue each component's JSON
 * in pending_; SetFields then loads the queued fields, once the trees are there for paths to be
 * resolved in. The builder passes itself to the codecs as their LoadContext, with lookups for
 * entities, templates, layers and resources. Errors carry a DataLocation and either end the build
 * or, when errors_ is set, are gathered step by step. TakeRoots comes last and hands the trees
 * over.
 */
#include "platform/data/EntityTreeBuilder.h"

#include <algorithm>

#include "platform/data/DataLocation.h"
#include "platform/data/JsonText.h"
#include "platform/scene/Engine.h"

namespace tg {
namespace {

[[noreturn]] void Fail(const DataLocation& at, const std::string& reason) { throw DataError(at.Describe(reason)); }

// Runs a codec and puts the place in front of its complaint. The place is
// only worked out when there is a complaint: loading must stay cheap.
template <class Where, class F>
void At(const Where& where, F&& load) {
  try {
    load();
  } catch (const std::exception& e) {  // a DataError of a codec, or whatever a resource loader threw
    Fail(where(), e.what());
  }
}

template <class T, class Where>
T Read(const Where& where, const Json& value, LoadContext& ctx) {
  T out{};
  At(where, [&] { Codec<T>::Load(out, value, ctx); });
  return out;
}

// Levels from the top of the tree down to `e`, `e` included.
int DepthOf(const Entity* e) {
  int depth = 0;
  for (; e; e = e->Parent()) ++depth;
  return depth;
}

// Levels of the tree under `e`, `e` included.
int HeightOf(const Entity& e) {
  int below = 0;
  for (size_t i = 0; i < e.ChildCount(); ++i) below = std::max(below, HeightOf(*e.Child(i)));
  return below + 1;
}

// "[3]": how an unnamed list entry shows in a path.
std::string Index(size_t i) {
  std::string s(1, '[');
  s += std::to_string(i);
  s += ']';
  return s;
}

}  // namespace

EntityTreeBuilder::EntityTreeBuilder(Engine& engine, std::string source, TemplateLookup templates)
    : engine_(engine), source_(std::move(source)), templates_(std::move(templates)) {}

template <class F>
void EntityTreeBuilder::Step(F&& step) {
  // Without a list the first exception ends the whole build. With one, a DataError costs only the
  // rest of the step it came from; other exceptions still pass through.
  if (!errors_) {
    step();
    return;
  }
  try {
    step();
  } catch (const DataError& e) {
    errors_->push_back(e.what());
  }
}

Entity& EntityTreeBuilder::AddTree(const Json& entity, const std::string& defaultName) {
  return BuildEntity(entity, nullptr, Index(roots_.size()), defaultName);
}

Entity& EntityTreeBuilder::BuildEntity(const Json& data, Entity* parent, const std::string& placeholder,
                                       const std::string& defaultName) {
  std::string label = placeholder;  // how the entity shows in errors: its name once known
  // label is captured by reference, so errors found after the name is read show that name instead
  // of a placeholder such as "[3]".
  auto where = [&] { return DataLocation(source_, parent ? parent->Path() + "/" + label : label); };
  if (!data.is_object()) Fail(where(), "expected an entity {\"name\": ..., ...}, got " + ShortJson(data));
  std::string name = defaultName;
  if (auto it = data.find("name"); it != data.end()) {
    if (!it->is_string()) Fail(where(), "expected the name as a text, got " + ShortJson(*it));
    name = it->get<std::string>();
    label = name;
  }
  // {"template": NAME, ...}: an instance of a template, which the other keys
  // rename, place and extend.
  std::unique_ptr<Entity> made;
  if (auto t = data.find("template"); t != data.end()) {
    if (!t->is_string()) Fail(where(), "expected a template name, got " + ShortJson(*t));
    // The template is copied, so the keys applied below change this instance and not the template
    // itself. A failed lookup or copy is reported at this entity.
    At(where, [&] { made = Scene::CopyDetached(templates_(t->get<std::string>())); });
    if (!data.contains("name")) name = made->Name();
    made->SetName(name);
  } else {
    made = std::make_unique<Entity>(name);
  }
  // Checked before attaching and with the full height of a template copy: under a parent at depth
  // 3, a copy 2 levels high counts as 5. For a root the depth above is 0. Listed children are
  // checked in their own BuildEntity call.
  if (DepthOf(parent) + HeightOf(*made) > kMaxEntityDepth)
    Fail(where(), "entities nested deeper than " + std::to_string(kMaxEntityDepth) + " levels");
  Entity* e = made.get();
  if (parent) {
    parent->AddDetachedChild(std::move(made));
  } else {
    owned_.push_back(std::move(made));
    roots_.push_back(e);
  }
  // The entity is attached before its keys are applied, because error locations and nested
  // entities use its Path(), which needs the parent.
  for (auto it = data.begin(); it != data.end(); ++it) Step([&] { ApplyEntityKey(*e, it.key(), it.value()); });
  return *e;
}


void EntityTreeBuilder::ApplyEntityKey(Entity& e, const std::string& key, const Json& value) {
  auto where = [&] { return DataLocation(source_, e.Path(), "", key); };
  // BuildEntity has already used both.
  if (key == "name" || key == "template") return;
  if (key == "active") {
    e.SetActive(Read<bool>(where, value, *this));
  } else if (key == "tag") {
    e.SetTag(Read<std::string>(where, value, *this));
  } else if (key == "layer") {
    At(where, [&] { e.SetLayer(ReadLayer(value)); });
  } else if (key == "position") {
    e.SetLocalPosition(Read<Vec3>(where, value, *this));
  } else if (key == "rotation") {
    e.SetLocalRotation(Read<Quat>(where, value, *this));
  } else if (key == "scale") {
    e.SetLocalScale(Read<Vec3>(where, value, *this));
  } else if (key == "components") {
    if (!value.is_array()) Fail(where(), "expected a list of components, got " + ShortJson(value));
    for (size_t i = 0; i < value.size(); ++i) Step([&] { BuildComponent(value[i], e, i); });
  } else if (key == "children") {
    if (!value.is_array()) Fail(where(), "expected a list of entities, got " + ShortJson(value));
    for (size_t i = 0; i < value.size(); ++i) Step([&] { BuildEntity(value[i], &e, Index(i), "Entity"); });
  } else {
    Fail(DataLocation(source_, e.Path()),
         "unknown key \"" + key +
             "\" (an entity has name, template, active, tag, layer, position, rotation, scale, components, children)");
  }
}

int EntityTreeBuilder::ReadLayer(const Json& value) {
  if (value.is_number_integer()) {
    int layer = value.get<int>();
    if (layer < 0 || layer > 31) throw DataError("layer " + std::to_string(layer) + " is not in 0..31");
    return layer;
  }
  if (value.is_string()) {
    // A negative number means that no layer has this name.
    int layer = LayerFromName(value.get<std::string>());
    if (layer < 0) throw DataError("no layer is named " + ShortJson(value) + " in settings.json");
    return layer;
  }
  ThrowExpected("a layer number or name", value);
}

void EntityTreeBuilder::BuildComponent(const Json& data, Entity& e, size_t index) {
  auto where = [&](const std::string& component, const std::string& field = {}) {
    return DataLocation(source_, e.Path(), component, field);
  };
  if (!data.is_object()) Fail(where(Index(index)), "expected a component {\"type\": ..., ...}, got " + ShortJson(data));
  auto type = data.find("type");
  if (type == data.end() || !type->is_string()) Fail(where(Index(index)), "missing \"type\", the component's type name");
  const std::string& typeName = type->get_ref<const std::string&>();
  const TypeInfo* info = engine_.types.Find(typeName);
  if (!info) Fail(where(typeName), "unknown component type");
  if (!info->create) Fail(where(typeName), "this type cannot be made from data");
  Component& c = e.AddComponent(*info);
  if (auto enabled = data.find("enabled"); enabled != data.end())
    c.SetEnabled(Read<bool>([&] { return where(typeName, "enabled"); }, *enabled, *this));
  // Fields wait for SetFields, as they may refer to entities not built yet. Only pointers are
  // kept, so the JSON document and the component must outlive that call.
  pending_.push_back({&c, &data});
}

void EntityTreeBuilder::SetFields() {
  // Moved into a local list and cleared, so a queued entry is loaded once and a second call does
  // not repeat it.
  std::vector<PendingFields> pending = std::move(pending_);
  pending_.clear();
  for (const PendingFields& p : pending) {
    const TypeInfo& type = p.component->Type();
    for (auto it = p.data->begin(); it != p.data->end(); ++it) {
      const std::string& key = it.key();
      // BuildComponent has already handled these two.
      if (key == "type" || key == "enabled") continue;
      auto where = [&] { return DataLocation(source_, p.component->GetEntity().Path(), type.name, key); };
      // Each field is its own step, so with an error list one bad field does not hide the next.
      Step([&] {
        const FieldInfo* field = type.FindField(key);
        if (!field) Fail(where(), "unknown field of " + type.name);
        // Fields are declared on the component itself: the object is the Component*.
        At(where, [&] { field->load(static_cast<void*>(p.component), it.value(), *this); });
      });
    }
  }
}

// Ownership passes to the caller while roots_ keeps its plain pointers, so later path lookups are
// valid only as long as the caller keeps the trees alive.
std::vector<std::unique_ptr<Entity>> EntityTreeBuilder::TakeRoots() { return std::move(owned_); }

Entity* EntityTreeBuilder::ResolveEntity(const std::string& path) {
  if (Entity* e = Entity::FindFrom(roots_, path)) return e;
  throw DataError("no entity \"" + path + "\" in this file (paths start at the file's top-level entities)");
}

// Hands out the entity the lookup returned, not a copy, unlike the "template" key of an entity,
// which makes an instance.
Entity* EntityTreeBuilder::ResolveTemplate(const std::string& name) { return &templates_(name); }

Resources& EntityTreeBuilder::GetResources() { return engine_.resources; }

int EntityTreeBuilder::LayerFromName(const std::string& name) { return engine_.LayerFromName(name); }

}  // namespace tg
