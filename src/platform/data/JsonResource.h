// Resources that are plain data records in JSON: data/resources/<name>.json
// read into a TG_RECORD type that derives from Resource (the item catalogue
// "Items Database" is one).
//
//   class ItemsList : public Resource {
//     TG_RECORD(ItemsList)
//     std::vector<Item> items; ...
//   };
//   std::shared_ptr<ItemsList> db = LoadJsonResource<ItemsList>(engine.resources, "Items Database");
//
// The file is one object of the record's fields; missing fields keep their
// fresh values. Fields may name templates (loaded through the DataLoader
// service) and other resources, but no entities. A resource is read once and
// shared (Resources caches it). Bad content is a DataError naming the file
// and the field. RegisterJsonResource makes fields of type
// std::shared_ptr<T> loadable from the data by resource name.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/scene/Resources.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

// Reads data/resources/<name>.json into `object`, described by `type`.
void ReadJsonRecordFile(Resources& resources, const std::string& name, const TypeInfo& type, void* object);

template <class T>
void RegisterJsonResource(Resources& resources) {
  static_assert(std::is_base_of_v<Resource, T> && IsRecord<T>::value, "a JSON resource is a TG_RECORD Resource");
  resources.RegisterLoader<T>([](Resources& r, const std::string& name) {
    auto object = std::make_shared<T>();
    ReadJsonRecordFile(r, name, TypeOf<T>(), object.get());
    return object;
  });
}

template <class T>
std::shared_ptr<T> LoadJsonResource(Resources& resources, const std::string& name) {
  if (!resources.HasLoader(typeid(T))) RegisterJsonResource<T>(resources);
  return resources.Load<T>(name);
}

}  // namespace tg
