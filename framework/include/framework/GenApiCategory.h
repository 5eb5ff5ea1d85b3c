// Category: one GenApi category of the document builder, with its child categories and features.
#pragma once

#include <memory>
#include <string>
#include <vector>

// A category owns its child categories; children and features keep their order of addition.
class Category {
 public:
  explicit Category(std::string name) : name(std::move(name)) {}

  // Appends a new child category and returns it.
  Category* addChild(std::string childName);
  void addFeature(const std::string& feature) { features.push_back(feature); }

  std::string getName() const { return name; }
  const std::string& nameRef() const { return name; }
  unsigned getChildCount() const { return static_cast<unsigned>(childCategories.size()); }
  Category* getChild(unsigned index) const;                // null past the last child
  Category* getChild(const std::string& childName) const;  // the first of that name, or null
  bool hasChild(const std::string& childName) const { return getChild(childName) != nullptr; }
  unsigned getFeatureCount() const { return static_cast<unsigned>(features.size()); }
  std::string getFeature(unsigned index) const;  // empty past the last feature
  bool hasFeature(const std::string& feature) const;

  const std::vector<std::unique_ptr<Category>>& children() const { return childCategories; }
  const std::vector<std::string>& featureList() const { return features; }

 private:
  std::string name;
  std::vector<std::unique_ptr<Category>> childCategories;
  std::vector<std::string> features;
};
