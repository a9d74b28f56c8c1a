#pragma once
// A static record that fills itself from one table row. Every record the hub registers derives
// from it, which also gives the registry one polymorphic root to cast from.
class DataRow;

class IParseData {
public:
    virtual ~IParseData() = default;
    virtual void ParseData(const DataRow& row) = 0;
};
