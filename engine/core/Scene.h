#pragma once
// A loaded scene: a name and its root objects.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::vector<Object*> GetRootObjects() const;
    size_t rootCount() const { return roots_.size(); }
    // Finds a root by name.
    Object* FindRoot(const std::string& name) const;

private:
    friend class Runtime;
    friend class Object;
    std::string name_;
    int handle_;
    bool loaded_ = false;
    bool rootsDirty_ = false; // a root is freed by the running destroy flush
    std::vector<std::unique_ptr<Object>> roots_;
};

enum class LoadSceneMode { Single, Additive };

} // namespace engine
