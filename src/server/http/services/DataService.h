#pragma once
// The version gate of the online features, and the count of the title screen's data loads.
#include <functional>
#include <optional>
#include <string>

#include "foundation/core/Singleton.h"
#include "foundation/time/DateTime.h"

class DataService : public Singleton<DataService> {
public:
    enum class VerifyResponseCode : int { Normal = 0, ShouldUpdate = 1, ForceUpdate = 2, None = 3 };
    struct ParseVerifyGameVersionData {
        std::string message, storeUrl, dateTime;
    };
    struct ParseVerifyGameVersion {
        VerifyResponseCode code = VerifyResponseCode::Normal;
        ParseVerifyGameVersionData data;
        // Nothing when the text holds no record with a known code.
        static std::optional<ParseVerifyGameVersion> Parse(const std::string& json);
    };
    static constexpr const char* VERIFY_CLIENT_CODE = "verify_client_code";
    static constexpr const char* VERIFY_CLIENT_VERSION = "verify_client_version";

    VerifyResponseCode GameVerifyResponseCode = VerifyResponseCode::Normal;
    int NumberLoadMainMenu = 0;
    std::string RootPath() const;

    void VerifyTournamentVersion(std::function<void(const ParseVerifyGameVersion*)> callback, bool isShowLoading);
    void CheckVerifyVersion(std::function<void(bool)> callback);
    bool CheckCanUpdateClient() const;
    bool CanSkipUpdate() const;
    bool CheckVerifyTournamentSuccess() const { return GameVerifyResponseCode == VerifyResponseCode::Normal; }
    void AddNumberLoadMainMenu(int number) { NumberLoadMainMenu += number; }
    bool CheckFirstLoadData() const { return NumberLoadMainMenu == 0; }

    // Shows a notice (the standard notice popup; tests replace it).
    static std::function<void(const std::string& key)> showNotice;

private:
    friend class Singleton<DataService>;
    DataService() = default;
};
