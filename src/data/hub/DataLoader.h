#pragma once
// A loader of one or more shipped tables: LoadData() reads them, builds the records and registers
// each list in BaseData under its LocalDataType. DataStorage runs every loader in list order.
class DataLoader {
public:
    virtual ~DataLoader() = default;
    virtual void LoadData() = 0;
};
