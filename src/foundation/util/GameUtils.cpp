/*
 * Wraps file access, HTTPS downloads and a few text and scene helpers. Whole-file reads and writes
 * run through SafeRead and SafeWrite, which catch exceptions and log them. Downloads pass
 * CheckDownloadUrl, get their libcurl handle from MakeEasy and gather the body in a Transfer,
 * either blocking in Fetch or one step per frame in IDownloadFile. Both bundle loaders name their
 * file with BundlePath, so a bundle stored by one is found on disk by the other. The data folder
 * is looked up anew for each path, so SetDataDir belongs before the first bundle request.
 */
#include "foundation/util/GameUtils.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeFormat.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"

namespace fs = std::filesystem;

namespace {
// Base of the downloads folder. While it is empty, DownloadDir falls back to a folder under the
// system's temp directory. Changing it later makes bundles stored under the old base invisible to
// the cache lookup.
std::string g_dataDir;

// The separator follows "with err" directly: the default gives "with err = text", while ":" gives
// "with err: text".
std::string Msg(const char* op, const std::string& path, const std::string& err, const char* sep = " =") {
    return std::string(op) + " failed! path = " + path + " with err" + sep + " " + err;
}

// Adds the owner's write permission and keeps the other bits. The error code is dropped on
// purpose: if the permission can't be changed, the write, delete or rename that follows reports
// the failure itself.
void ClearReadOnly(const fs::path& p) {
    std::error_code ec;
    fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
}

// Case-sensitive match of the whole text, where '*' stands for any run of characters, even none,
// and '?' for exactly one.
bool Wildcard(const char* pattern, const char* text) {
    if (*pattern == '\0') return *text == '\0';
    // Tries the star as empty first, then lets it take one more character and tries again. For
    // "a*c" on "abbc" the star grows from nothing to "bb" before 'c' fits. The check on *text
    // stops the growth at the terminator.
    if (*pattern == '*') return Wildcard(pattern + 1, text) || (*text && Wildcard(pattern, text + 1));
    if (*text && (*pattern == '?' || *pattern == *text)) return Wildcard(pattern + 1, text + 1);
    return false;
}

// Shared frame of the SafeWrite methods: makes the parent folder, lifts a read-only flag,
// truncates the file and hands the open stream to the writer. An empty path gives false without a
// log entry, while a failure after that is logged under the caller's name.
template <class F>
bool SafeWrite(const char* op, const std::string& outFile, F write) {
    if (outFile.empty()) return false;
    try {
        GameUtils::CheckFileAndCreateDirWhenNeeded(outFile);
        if (fs::exists(outFile)) ClearReadOnly(outFile);
        // Binary mode keeps bytes and '\n' exactly as given on each platform.
        std::ofstream out(outFile, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot open for writing");
        write(out);
        // Closing flushes the buffer, so a full disk may show up only here. The stream state
        // therefore has to be tested after the close, not before it.
        out.close();
        if (!out) throw std::runtime_error("write failed");
        return true;
    } catch (const std::exception& e) {
        Log::Error(Msg(op, outFile, e.what()));
        return false;
    }
}

// Shared frame of the SafeRead methods. An empty path or a missing file is an ordinary "nothing"
// and isn't logged; a file that exists but can't be opened is. Callers name T explicitly because
// it can't be deduced from a lambda passed as a std::function.
template <class T>
std::optional<T> SafeRead(const char* op, const std::string& inFile, const std::function<T(std::ifstream&)>& read) {
    std::error_code ec;
    if (inFile.empty() || !fs::exists(inFile, ec)) return std::nullopt;
    try {
        ClearReadOnly(inFile);
        std::ifstream in(inFile, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open for reading");
        return read(in);
    } catch (const std::exception& e) {
        Log::Error(Msg(op, inFile, e.what()));
        return std::nullopt;
    }
}

// ---- the one place where downloads are made ----
struct Transfer {
    // State of one download, filled by OnBody through the pointer given to libcurl. It must stay
    // at the same address until the transfer has ended.
    std::vector<uint8_t> body;
    int64_t limit = 0;
    // Set when OnBody refuses data, because libcurl itself then reports only a general write
    // error.
    bool tooLarge = false;
};

// Called by libcurl for each piece of the body. Returning a count other than the one received
// makes libcurl stop the transfer.
size_t OnBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * n;
    // Checks before appending, so the body never grows past the limit. With a limit of 100 and 90
    // bytes held, a piece of 20 would make 110 and is refused whole, leaving 90.
    if (static_cast<int64_t>(t->body.size() + bytes) > t->limit) {
        t->tooLarge = true;
        return 0; // aborts the transfer
    }
    t->body.insert(t->body.end(), data, data + bytes);
    return bytes;
}

// Returns a handle the caller must clean up, or null. The handle keeps a pointer to t, so t has to
// outlive it; t.limit must be set before the call because it is copied into the options here.
CURL* MakeEasy(const std::string& url, Transfer& t) {
    CURL* c = curl_easy_init();
    if (!c) return nullptr;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // HTTPS only, redirects included, with the peer checked.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects have their own protocol list. CheckDownloadUrl sees only the first address, so
    // this option is what keeps later hops on HTTPS.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Lets libcurl refuse early when the server announces the size. OnBody still counts the bytes,
    // for answers that come without a known length.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
    // Keeps libcurl from using signals for its timeouts, which would be a problem in a program
    // with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    // Turns HTTP statuses of 400 and above into an error code. Without it the body of an error
    // page would count as a successful download.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    return c;
}

// Needs t as well as the code, since an overrun noticed in OnBody arrives as a write error and one
// noticed from the announced size as CURLE_FILESIZE_EXCEEDED. Both get the same text.
std::string ErrorOf(CURLcode code, const Transfer& t, const std::string& url) {
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "the download of " + url + " is larger than " + std::to_string(t.limit) + " bytes";
    return std::string(curl_easy_strerror(code));
}

// Builds the cache file name from the address and, if given, the content hash. For hash "ab" and
// address "u" the hashed key is "ab|u"; without a hash it is "u". A new hash for the same address
// thus leads to a different key and a fresh download. The result is a path only; nothing is
// created.
std::string BundlePath(const std::string& url, const std::string& hash) {
    const size_t h = std::hash<std::string>{}(hash.empty() ? url : hash + "|" + url);
    std::ostringstream name;
    name << std::hex << h << ".bundle";
    return (fs::path(GameUtils::DownloadDir()) / "bundles" / name.str()).string();
}

// Writes downloaded bytes into the downloads folder, owner read/write only.
bool StoreDownload(const std::string& path, const std::vector<uint8_t>& data) {
    if (!GameUtils::SafeWriteAllBytes(path, data)) return false;
    std::error_code ec;
    // Replaces the whole permission set, so group and others lose access. An error here is ignored
    // and the stored file still counts as a success.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    return true;
}
} // namespace

// Copied into each Transfer as it starts, so a change affects later downloads and not one already
// running.
int64_t GameUtils::maxDownloadBytes = GameUtils::DEFAULT_MAX_DOWNLOAD_BYTES;

std::string GameUtils::FormatToAssetPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string GameUtils::FormatToSysFilePath(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Returns the extension in lower case with its dot: "Icon.PNG" gives ".png". A name without an
// extension gives an empty string, and so does one whose only dot comes first.
std::string GameUtils::GetFileExtension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Walks all subfolders and returns the files sorted, so the order doesn't depend on the file
// system. An empty path gives nothing, but a folder that can't be opened gives an empty list.
// Entries in extensions must be lower case with the dot, as GetFileExtension returns them; null
// takes all files.
std::optional<std::vector<std::string>> GameUtils::GetSpecifyFilesInFolder(const std::string& path,
                                                                           const std::vector<std::string>* extensions,
                                                                           bool exclude) {
    if (path.empty()) return std::nullopt;
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string file = it->path().string();
        if (extensions) {
            const bool listed = std::find(extensions->begin(), extensions->end(), GetFileExtension(file)) != extensions->end();
            // One test serves both modes. With exclude false, unlisted files are skipped; with
            // exclude true, listed ones are.
            if (listed == exclude) continue;
        }
        out.push_back(file);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The pattern is matched against the file name alone, so folder names play no part: "*.txt" also
// finds files deep in subfolders.
std::optional<std::vector<std::string>> GameUtils::GetSpecifyFilesInFolder(const std::string& path, const std::string& pattern) {
    auto all = GetSpecifyFilesInFolder(path, nullptr, false);
    if (!all) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& f : *all)
        if (Wildcard(pattern.c_str(), fs::path(f).filename().string().c_str())) out.push_back(f);
    return out;
}

std::optional<std::vector<std::string>> GameUtils::GetAllFilesInFolder(const std::string& path) {
    return GetSpecifyFilesInFolder(path, nullptr, false);
}

std::optional<std::vector<std::string>> GameUtils::GetAllDirsInFolder(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) out.push_back(it->path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Creates the missing parent folders of a file path. A bare file name has no parent and needs
// none. Errors aren't reported here; they surface when the file is opened or copied.
void GameUtils::CheckFileAndCreateDirWhenNeeded(const std::string& filePath) {
    if (filePath.empty()) return;
    const fs::path dir = fs::path(filePath).parent_path();
    std::error_code ec;
    if (!dir.empty() && !fs::exists(dir, ec)) fs::create_directories(dir, ec);
}

void GameUtils::CheckDirAndCreateWhenNeeded(const std::string& folderPath) {
    std::error_code ec;
    if (!folderPath.empty() && !fs::exists(folderPath, ec)) fs::create_directories(folderPath, ec);
}

bool GameUtils::SafeWriteAllBytes(const std::string& outFile, const std::vector<uint8_t>& bytes) {
    return SafeWrite("SafeWriteAllBytes", outFile,
                     [&](std::ofstream& o) { o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())); });
}

// Ends each line, including the last, with '\n'. {"a", "b"} becomes "a\nb\n", which
// SafeReadAllLines reads back as the same two lines.
bool GameUtils::SafeWriteAllLines(const std::string& outFile, const std::vector<std::string>& lines) {
    return SafeWrite("SafeWriteAllLines", outFile, [&](std::ofstream& o) {
        for (const auto& l : lines) o << l << '\n';
    });
}

bool GameUtils::SafeWriteAllText(const std::string& outFile, const std::string& text) {
    return SafeWrite("SafeWriteAllText", outFile, [&](std::ofstream& o) { o << text; });
}

std::optional<std::vector<uint8_t>> GameUtils::SafeReadAllBytes(const std::string& inFile) {
    return SafeRead<std::vector<uint8_t>>("SafeReadAllBytes", inFile, [](std::ifstream& in) {
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
}

std::optional<std::vector<std::string>> GameUtils::SafeReadAllLines(const std::string& inFile) {
    return SafeRead<std::vector<std::string>>("SafeReadAllLines", inFile, [](std::ifstream& in) {
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) {
            // The file is read in binary, so the '\r' of a Windows line end is still there and is
            // removed by hand. Only one is taken.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(std::move(l));
        }
        return lines;
    });
}

std::optional<std::string> GameUtils::SafeReadAllText(const std::string& inFile) {
    return SafeRead<std::string>("SafeReadAllText", inFile, [](std::ifstream& in) {
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
}

// Throws on failure, unlike the Safe methods that call it and catch the exception.
void GameUtils::DeleteDirectory(const std::string& dirPath) {
    for (const auto& e : fs::directory_iterator(dirPath)) {
        if (e.is_directory()) {
            DeleteDirectory(e.path().string());
        } else {
            ClearReadOnly(e.path());
            fs::remove(e.path());
        }
    }
    // fs::remove takes a directory only when it is empty, so this has to come after the loop.
    fs::remove(dirPath);
}

// Leaves an existing but empty folder behind, creating it if it was missing. An empty path does
// nothing and counts as success.
bool GameUtils::SafeClearDir(const std::string& folderPath) {
    if (folderPath.empty()) return true;
    try {
        if (fs::exists(folderPath)) DeleteDirectory(folderPath);
        fs::create_directories(folderPath);
        return true;
    } catch (const std::exception& e) {
        Log::Error(Msg("SafeClearDir", folderPath, e.what()));
        return false;
    }
}

bool GameUtils::SafeDeleteDir(const std::string& folderPath) {
    try {
        if (!folderPath.empty() && fs::exists(folderPath)) DeleteDirectory(folderPath);
        return true;
    } catch (const std::exception& e) {
        Log::Error(Msg("SafeDeleteDir", folderPath, e.what(), ":"));
        return false;
    }
}

// True means nothing is left to delete, so an empty path or a missing file succeeds too.
// SafeRenameFile and SafeCopyFile rely on this when the target doesn't exist yet.
bool GameUtils::SafeDeleteFile(const std::string& filePath) {
    try {
        if (!filePath.empty() && fs::exists(filePath)) {
            ClearReadOnly(filePath);
            fs::remove(filePath);
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error(Msg("SafeDeleteFile", filePath, e.what(), ":"));
        return false;
    }
}

// A missing source returns true and leaves the target alone, so the result doesn't prove that a
// file was moved. The target's folder must already exist, since it isn't created here.
bool GameUtils::SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName) {
    if (sourceFileName.empty()) return false;
    try {
        if (fs::exists(sourceFileName)) {
            // Clears the target first; if that fails, the source stays where it is.
            if (!SafeDeleteFile(destFileName)) return false;
            ClearReadOnly(sourceFileName);
            fs::rename(sourceFileName, destFileName);
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error(Msg("SafeRenameFile", sourceFileName, e.what(), ":"));
        return false;
    }
}

// Unlike SafeRenameFile, a missing source is a failure here, returned without a log entry. The
// target's folder is created when needed.
bool GameUtils::SafeCopyFile(const std::string& fromFile, const std::string& toFile) {
    std::error_code ec;
    if (fromFile.empty() || !fs::exists(fromFile, ec)) return false;
    try {
        CheckFileAndCreateDirWhenNeeded(toFile);
        if (!SafeDeleteFile(toFile)) return false;
        fs::copy_file(fromFile, toFile, fs::copy_options::overwrite_existing);
        return true;
    } catch (const std::exception& e) {
        Log::Error("SafeCopyFile failed! formFile = " + fromFile + ", toFile = " + toFile + ", with err = " + e.what());
        return false;
    }
}

// ---- downloads ----

void GameUtils::SetDataDir(const std::string& dataDir) { g_dataDir = dataDir; }

std::string GameUtils::DownloadDir() {
    const fs::path base = g_dataDir.empty() ? fs::temp_directory_path() / "gatewatch" : fs::path(g_dataDir);
    return (base / "downloads").string();
}

std::string GameUtils::CheckDownloadUrl(const std::string& url) {
    const std::string scheme = "https://";
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return "only https:// addresses are fetched";
    const char host = url[scheme.size()];
    if (host == '/' || host == ':' || host == '@') return "the address has no host";
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return "the address holds spaces or control characters";
    return {};
}

// Reduces a name to its last path part and replaces characters other than letters, digits, '.',
// '_' and '-' with '_'. Leading dots are dropped: "dir/..my file.txt" becomes "my_file.txt". A
// name with nothing left, such as "..", gives an empty string, which callers must handle.
std::string GameUtils::SafeFileName(const std::string& name) {
    std::string base = fs::path(name).filename().string();
    std::string out;
    for (unsigned char c : base) out += (std::isalnum(c) || c == '.' || c == '_' || c == '-') ? static_cast<char>(c) : '_';
    while (!out.empty() && out.front() == '.') out.erase(out.begin());
    if (out.empty() || out == "." || out == "..") return {};
    return out;
}

// Blocks the calling thread until the transfer ends, which the timeout allows to take up to 120
// seconds. Success is told by an empty error and not by the data, since an empty body is a valid
// answer.
GameUtils::DownloadResult GameUtils::Fetch(const std::string& url) {
    DownloadResult r;
    if (std::string why = CheckDownloadUrl(url); !why.empty()) {
        r.error = why + ": " + url;
        return r;
    }
    Transfer t;
    t.limit = maxDownloadBytes;
    CURL* c = MakeEasy(url, t);
    if (!c) {
        r.error = "no transfer could be made";
        return r;
    }
    const CURLcode code = curl_easy_perform(c);
    curl_easy_cleanup(c);
    if (code != CURLE_OK) r.error = ErrorOf(code, t, url);
    else r.data = std::move(t.body);
    return r;
}

// Coroutine counterpart of Fetch that spreads the transfer over frames. Strings and callbacks are
// taken by value so that they live in the coroutine's frame across suspensions. Either callback
// may be empty.
engine::Routine GameUtils::IDownloadFile(std::string url, std::function<void(const std::vector<uint8_t>&)> onSuccess,
                                         std::function<void(const std::string&)> onError) {
    if (std::string why = CheckDownloadUrl(url); !why.empty()) {
        if (onError) onError(why + ": " + url);
        co_return;
    }
    Transfer t;
    t.limit = maxDownloadBytes;
    CURL* easy = MakeEasy(url, t);
    CURLM* multi = curl_multi_init();
    // Either handle may be missing while the other was made, so each is released on its own.
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        if (onError) onError("no transfer could be made");
        co_return;
    }
    curl_multi_add_handle(multi, easy);
    // Starts at 1 only to enter the loop; curl_multi_perform then writes the real number of
    // unfinished transfers.
    int running = 1;
    while (running > 0) {
        // Does the work that is possible now and returns without waiting, so the game keeps
        // running between steps.
        curl_multi_perform(multi, &running);
        if (running > 0) co_await engine::NextFrame{};
    }
    CURLcode code = CURLE_OK;
    int left = 0;
    // The result of a multi transfer arrives as a message. It is copied out before the handle is
    // removed, because the message is no longer valid after that.
    while (CURLMsg* m = curl_multi_info_read(multi, &left))
        if (m->msg == CURLMSG_DONE) code = m->data.result;
    // The easy handle has to leave the multi handle before either is cleaned up.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    if (code != CURLE_OK) {
        if (onError) onError(ErrorOf(code, t, url));
        co_return;
    }
    // Runs after the cleanup, so an exception from the callback can't leak the handles. Such an
    // exception goes to onError, which means both callbacks can run for one download.
    try {
        if (onSuccess) onSuccess(t.body);
    } catch (const std::exception& e) {
        if (onError) onError(e.what());
    }
}

// Calls onSuccess with the caller's index once the bundle is on disk, at once if it was stored
// before. As in IDownloadFile, an exception thrown by onSuccess is passed to the failure callback.
engine::Routine GameUtils::IDownAssetBundle(int index, std::string url, std::string hash, std::function<void(int)> onSuccess,
                                            std::function<void(std::string)> onFailed) {
    const std::string path = BundlePath(url, hash);
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        bool ok = false;
        std::string error;
        // The lambdas hold references to locals of this coroutine, which stay alive because it
        // waits here until the download is done.
        co_await IDownloadFile(
            url, [&](const std::vector<uint8_t>& data) { ok = StoreDownload(path, data); },
            [&](const std::string& e) { error = e; });
        // Covers a failed download and a failed store. In the second case error is empty, so the
        // message has no bracketed reason; SafeWriteAllBytes has already logged it.
        if (!ok) {
            if (onFailed) onFailed("Download Error: " + url + (error.empty() ? "" : " (" + error + ")"));
            co_return;
        }
    }
    try {
        if (onSuccess) onSuccess(index);
    } catch (const std::exception& e) {
        if (onFailed) onFailed(e.what());
    }
}

// Returns the path of the stored bundle, not its contents. assetBundleName is used as the download
// address. When the file isn't there yet, the call blocks in Fetch.
std::optional<std::string> GameUtils::LoadAssetBundle(const std::string& assetBundleName, const std::string& hashString) {
    const std::string path = BundlePath(assetBundleName, hashString);
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    DownloadResult r = Fetch(assetBundleName);
    if (!r.error.empty()) {
        engine::Console::Error("Load asset bundle " + assetBundleName + " failed: " + r.error);
        return std::nullopt;
    }
    if (!StoreDownload(path, r.data)) return std::nullopt;
    return path;
}

std::optional<std::string> GameUtils::LoadAssetBundle2(const std::string& assetBundleName) {
    return LoadAssetBundle(assetBundleName, "");
}

// ---- GlobalFunction ----

std::function<bool()> GlobalFunction::reachability = [] {
    // Looks through the network interfaces Linux lists and accepts the first one in use. If the
    // folder can't be read, the loop doesn't run and the answer is false.
    std::error_code ec;
    for (fs::directory_iterator it("/sys/class/net", ec), end; !ec && it != end; it.increment(ec)) {
        // The loopback interface says nothing about an outside connection.
        if (it->path().filename() == "lo") continue;
        std::ifstream state(it->path() / "operstate");
        std::string s;
        // Some drivers don't report a state and show "unknown" even while they work, so that
        // counts as up.
        if (state >> s && (s == "up" || s == "unknown")) return true;
    }
    return false;
};

// An empty reachability function counts as not connected. The popup appears only when showNotify
// is set.
bool GlobalFunction::IsConnect(bool showNotify) {
    if (reachability && reachability()) return true;
    if (showNotify) PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/connect_internet"));
    return false;
}

// A bad format is logged and the text comes back with its placeholders unfilled, so the caller
// still has something to show.
std::string GlobalFunction::Format(const std::string& text, const std::vector<FormatArg>& input) {
    try {
        return FormatCompositeStrict(text, input);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
        Log::Error("[String] Format string error:" + text);
        return text;
    }
}

// Lists one row of values separated by slashes, with the current level in red. A missing table, a
// type out of range or an empty row gives an empty string.
std::string GlobalFunction::GetDetailsFrom(int type, int level, const std::vector<std::vector<float>>* args) {
    if (!args || type < 0 || type >= static_cast<int>(args->size())) return {};
    const auto& v = (*args)[static_cast<size_t>(type)];
    if (v.empty()) return {};
    // Equal values are written once and without colour: {5, 5, 5} gives "5".
    if (v.size() >= 3 && v[0] == v[1] && v[1] == v[2]) return FormatUtils::ToString(v[0]);
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += "/";
        const std::string value = FormatUtils::ToString(v[i]);
        // Levels count from 1 and indices from 0. For {5, 10, 15} at level 2 the result is
        // "5/<color=red>10</color>/15"; a level outside the row colours nothing.
        out += static_cast<int>(i) == level - 1 ? "<color=red>" + value + "</color>" : value;
    }
    return out;
}

// ---- SceneObjectUtils ----

engine::Object* SceneObjectUtils::AddChildren(const engine::ObjectTemplate* prefab, engine::Object* parent) {
    if (!prefab) return nullptr;
    engine::Object* copy = engine::Resources::Instantiate(prefab, parent);
    if (!copy) return nullptr;
    // Resets the local transform, so the copy sits at its parent's origin unscaled and unrotated,
    // whatever the prefab had stored.
    copy->SetLocalScale({1, 1});
    copy->SetLocalRotation(0);
    copy->SetLocalPosition({0, 0, 0});
    return copy;
}

// Only the children are handed to Destroy; the object itself is kept, and null is ignored.
void SceneObjectUtils::DestroyAllChildren(engine::Object* gameObject) {
    if (!gameObject) return;
    for (engine::Object* child : gameObject->children()) engine::Object::Destroy(child);
}
