#pragma once
// The start-up data step: every table loader once, in list order, then the counts of the
// configuration records. Loaders whose keys another loader reads come first (the upgrade
// loader after the hero and tower loaders; the premium-reward loader last).
#include <memory>
#include <vector>

#include "data/hub/DataLoader.h"

class DataStorage {
public:
    // The shipped run list. Add a new loader here, with one line, in dependency order.
    static std::vector<std::unique_ptr<DataLoader>> DefaultLoaders();

    DataStorage();
    explicit DataStorage(std::vector<std::unique_ptr<DataLoader>> loaders);

    const std::vector<std::unique_ptr<DataLoader>>& DataLoaders() const { return dataLoaders_; }
    void LoadData();
    // Fills the counts of the configuration records from the registry.
    void ConfigData();

    template <class T>
    T* GetDataLoader() const {
        for (const auto& l : dataLoaders_)
            if (auto* t = dynamic_cast<T*>(l.get())) return t;
        return nullptr;
    }
    template <class T>
    void ReloadData() {
        if (auto* t = GetDataLoader<T>()) t->LoadData();
    }

private:
    std::vector<std::unique_ptr<DataLoader>> dataLoaders_;
};
