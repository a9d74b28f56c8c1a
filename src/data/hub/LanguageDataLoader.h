#pragma once
// The shipped language table (texts/language: "code" and the language's own name) into its
// records (key Language 24), handed to the language picker as well.
#include <string>

#include "data/hub/DataLoader.h"
#include "data/items/BaseItemData.h"

class LanguageItemData : public BaseItemData {
public:
    std::string code;
    std::string language;
    // The item columns, "code" and "language".
    void ParseData(const DataRow& row) override;
};

class LanguageDataLoader : public DataLoader {
public:
    std::string languageTable = "texts/language";
    void LoadData() override;
};
