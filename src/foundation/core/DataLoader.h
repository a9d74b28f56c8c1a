#pragma once
// A loader of one or more shipped tables: LoadData() reads them, builds the records and hands
// them on (the static-data hub registers each list under its LocalDataType). DataStorage runs
// every loader of its list in order during the data step.
class DataLoader {
public:
    virtual ~DataLoader() = default;
    virtual void LoadData() = 0;
};
