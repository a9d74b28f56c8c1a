#pragma once
// A single scene component kept across scene loads, found in the loaded scenes or made from the
// object template "Managers/" + its class name. Once any instance has been destroyed the class
// hands out none for the rest of the run.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

template <class T>
class SingletonMonoDontDestroy : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::mutex> lock(lock_);
        if (applicationIsQuitting_) return nullptr;
        if (!instance_) {
            engine::Runtime* rt = engine::Runtime::Current();
            if (!rt) return nullptr;
            auto all = rt->FindObjectsOfType<T>();
            if (!all.empty()) instance_ = all.front();
            if (all.size() < 2 && !instance_) {
                std::string name = ClassName();
                auto tpl = engine::Resources::LoadTemplate("Managers/" + name);
                if (!tpl) return nullptr;
                engine::Object* o = engine::Resources::Instantiate(tpl.get());
                T* c = o ? o->GetComponent<T>() : nullptr;
                if (!c) {
                    if (o) engine::Object::Destroy(o);
                    return nullptr;
                }
                instance_ = c;
                o->SetName("(singleton) " + name);
                o->DontDestroyOnLoad();
            }
        }
        return instance_.Get();
    }

    void OnDestroy() override { applicationIsQuitting_ = true; }
    const std::string& GetClassName() const { return className; }

    // The class name used for the template path ("Managers/" + name).
    static std::string ClassName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                 std::free);
        std::string n = status == 0 && d ? d.get() : typeid(T).name();
        auto pos = n.rfind("::");
        return pos == std::string::npos ? n : n.substr(pos + 2);
    }

    // For tests: forget the instance and the quitting flag.
    static void ResetForTests() {
        instance_.Reset();
        applicationIsQuitting_ = false;
    }

    std::string className;

private:
    static inline engine::Ref<T> instance_;
    static inline std::mutex lock_;
    static inline bool applicationIsQuitting_ = false;
};
