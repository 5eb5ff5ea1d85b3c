// Category: the category tree of the GenApi document builder.
#include "framework/GenApiCategory.h"

#include <algorithm>

Category* Category::addChild(std::string childName) {
  // Each child is held by its own unique_ptr, so the returned pointer stays valid when the vector
  // grows.
  childCategories.push_back(std::make_unique<Category>(std::move(childName)));
  return childCategories.back().get();
}

Category* Category::getChild(unsigned index) const {
  // An index past the end gives null.
  return index < childCategories.size() ? childCategories[index].get() : nullptr;
}

Category* Category::getChild(const std::string& childName) const {
  // Names are not kept unique; the first child with the name is returned.
  for (const auto& child : childCategories)
    if (child->name == childName) return child.get();
  return nullptr;
}

std::string Category::getFeature(unsigned index) const {
  // An index past the end gives an empty string.
  return index < features.size() ? features[index] : std::string();
}

bool Category::hasFeature(const std::string& feature) const {
  return std::find(features.begin(), features.end(), feature) != features.end();
}
