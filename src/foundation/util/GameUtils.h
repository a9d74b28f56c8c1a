#pragma once
// Small shared helpers that are not about numbers or paths of resources.
//
// GameUtils: file and folder work that never throws (each Safe operation catches the failure,
// logs it and answers false or none), and downloads. Downloads are made for content only: the
// address must be HTTPS (redirects too), the body is limited in size, and a file lands only in
// the downloads folder under the data folder, under a plain file name, without execute rights;
// nothing downloaded is ever run or loaded as code. None retries and none keeps a cache of its
// own, except the bundle store, which keeps a bundle under its version hash.
//
// GlobalFunction: the connection check with an optional notice, safe formatting, paging of lists
// and per-level value texts. SceneObjectUtils: copies of templates under a parent in a clean
// local pose. GameStatic: which game modes count as campaign modes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/util/FormatUtils.h"

namespace engine {
class Object;
struct ObjectTemplate;
} // namespace engine

class GameUtils {
public:
    // ---- paths ----
    static std::string FormatToAssetPath(std::string path);
    static std::string FormatToSysFilePath(std::string path);
    // The extension with its dot, lower case (".png"); empty when there is none.
    static std::string GetFileExtension(const std::string& path);
    static std::optional<std::vector<std::string>> GetSpecifyFilesInFolder(const std::string& path,
                                                                           const std::vector<std::string>* extensions,
                                                                           bool exclude);
    // Names matching a wildcard pattern ("*" any run, "?" one character).
    static std::optional<std::vector<std::string>> GetSpecifyFilesInFolder(const std::string& path, const std::string& pattern);
    static std::optional<std::vector<std::string>> GetAllFilesInFolder(const std::string& path);
    static std::optional<std::vector<std::string>> GetAllDirsInFolder(const std::string& path);
    static void CheckFileAndCreateDirWhenNeeded(const std::string& filePath);
    static void CheckDirAndCreateWhenNeeded(const std::string& folderPath);

    // ---- safe file operations ----
    static bool SafeWriteAllBytes(const std::string& outFile, const std::vector<uint8_t>& bytes);
    static bool SafeWriteAllLines(const std::string& outFile, const std::vector<std::string>& lines);
    static bool SafeWriteAllText(const std::string& outFile, const std::string& text);
    static std::optional<std::vector<uint8_t>> SafeReadAllBytes(const std::string& inFile);
    static std::optional<std::vector<std::string>> SafeReadAllLines(const std::string& inFile);
    static std::optional<std::string> SafeReadAllText(const std::string& inFile);
    // Deletes the folder's files, then its subfolders, then the folder; throws on failure.
    static void DeleteDirectory(const std::string& dirPath);
    static bool SafeClearDir(const std::string& folderPath);
    static bool SafeDeleteDir(const std::string& folderPath);
    static bool SafeDeleteFile(const std::string& filePath);
    static bool SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName);
    static bool SafeCopyFile(const std::string& fromFile, const std::string& toFile);

    // ---- downloads ----
    // The folder every download lands in: "downloads" under the data folder.
    static void SetDataDir(const std::string& dataDir);
    static std::string DownloadDir();
    static constexpr int64_t DEFAULT_MAX_DOWNLOAD_BYTES = 32 * 1024 * 1024;
    static int64_t maxDownloadBytes;
    // Why an address may not be fetched (empty when it may): it must be https:// with a host.
    static std::string CheckDownloadUrl(const std::string& url);
    // A plain file name for the downloads folder, or empty when the text has none to give.
    static std::string SafeFileName(const std::string& name);

    struct DownloadResult {
        std::vector<uint8_t> data;
        std::string error; // empty on success
    };
    // A GET whose body is kept in memory, polled once a frame; onSuccess gets the body.
    static engine::Routine IDownloadFile(std::string url, std::function<void(const std::vector<uint8_t>&)> onSuccess,
                                         std::function<void(const std::string&)> onError);
    // Stores the bundle at `url` under its version hash in the downloads folder (a stored one is
    // served as it is), then onSuccess(index); failures to onFailed.
    static engine::Routine IDownAssetBundle(int index, std::string url, std::string hash,
                                            std::function<void(int)> onSuccess, std::function<void(std::string)> onFailed);
    // The stored bundle's path, fetched now (waiting in place) when missing; none on failure.
    static std::optional<std::string> LoadAssetBundle(const std::string& assetBundleName, const std::string& hashString);
    static std::optional<std::string> LoadAssetBundle2(const std::string& assetBundleName);
    // The blocking fetch under the same rules.
    static DownloadResult Fetch(const std::string& url);
};

class GlobalFunction {
public:
    // Whether the device has a network connection (a hook; by default any network interface
    // other than loopback that is up).
    static std::function<bool()> reachability;
    static bool IsConnect(bool showNotify);
    // The composite format of text; a bad pattern comes back unchanged, logged.
    static std::string Format(const std::string& text, const std::vector<FormatArg>& input);

    template <class T>
    static std::vector<std::vector<T>> SplitList(const std::vector<T>& values, int groupSize,
                                                 std::optional<int> maxCount = std::nullopt) {
        std::vector<std::vector<T>> out;
        if (groupSize <= 0 || values.empty()) return out;
        const int count = static_cast<int>(values.size());
        if (groupSize >= count) {
            out.push_back(values);
            return out;
        }
        for (int start = 0; start < count;) {
            if (maxCount && start >= *maxCount) break;
            const int size = std::min(groupSize, count - start);
            out.emplace_back(values.begin() + start, values.begin() + start + size);
            start += size;
        }
        return out;
    }
    // The values of args[type] joined by "/", the value of `level` (from 1) in red; one value
    // alone when the first three are equal; empty for a missing list.
    static std::string GetDetailsFrom(int type, int level, const std::vector<std::vector<float>>* args);
    template <class T>
    static std::vector<T> ConvertToList(const T& data) {
        return {data};
    }
};

class SceneObjectUtils {
public:
    // A copy of the template under the parent at local scale 1, no rotation, the origin.
    static engine::Object* AddChildren(const engine::ObjectTemplate* prefab, engine::Object* parent);
    // The same for a template that carries a T: the copy's T (none when the copy has none).
    template <class T>
    static T* AddChildren(const engine::ObjectTemplate* prefab, engine::Object* parent) {
        engine::Object* copy = AddChildren(prefab, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    // Walking the objects in order, the first T on an object or its active children; none for
    // no objects or when none has one.
    template <class T>
    static T* GetComponentFromObjects(const std::vector<engine::Object*>* objects) {
        if (!objects) return nullptr;
        for (engine::Object* o : *objects)
            if (o)
                if (T* t = o->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    static void DestroyAllChildren(engine::Object* gameObject);
};

class GameStatic {
public:
    // CAMPAIGN (0) and CHALLENGE (5).
    static bool IsCampaignMode(int gameMode) { return gameMode == 0 || gameMode == 5; }
};
